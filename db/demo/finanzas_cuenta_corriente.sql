-- The current account ("Cartola de Cuenta Corriente por Apoderado", in Herramientas): the Valenzuela
-- family of 2026, guardian Carolina Valenzuela (15850011-6), two students.
--   Matías (25850011-3, 4º A Básico, campus QRB001) paid the incorporation fee (month 1) and his
--     enrolment fee (month 2), both month rows due in December 2025; March in two payments (20 and
--     3 March), April in one.
--   Emilia (25850022-9, pre-kinder, under the annex's code QRB001A) paid her enrolment fee and March;
--     her April payment was annulled and paid again five days later.
-- From May on nothing is paid. The debt statement shows every month row, coloured by its state.

INSERT INTO apoderados (rut_apo, ape1_apo, ape2_apo, noms_apo, dir_apo, comuna_apo) VALUES
  ('15850011-6', 'VALENZUELA', 'MUÑOZ', 'CAROLINA ANDREA', 'PASAJE LOS CIRUELOS 1288', '13201');

INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu, sex_alu, fec_nacalu, cod_ens, num_gra, cod_jor,
                         matriculado_alu) VALUES
  ('25850011-3', 'VALENZUELA', 'MUÑOZ', 'MATIAS BENJAMIN', 'M', '2016-08-11', '110', 4, '1', 1),
  ('25850022-9', 'VALENZUELA', 'MUÑOZ', 'EMILIA JOSEFA', 'F', '2022-02-03', '996', 1, '1', 1);

INSERT INTO apo_x_alu (ci_alu, rut_apo, agno) VALUES
  ('25850011-3', '15850011-6', 2026), ('25850022-9', '15850011-6', 2026);

INSERT INTO matriculas (ci_alu, anno_mat, num_mat, cod_ens, num_gra, activo_alu, cod_jor, fec_mat, fec_retiro, confirmado,
                        ind_cup, ind_cont) VALUES
  ('25850011-3', 2026, '26851', '110', 4, 'SI', '1', '2025-12-15', '1111-11-11', 'SI', 1, 0),
  ('25850022-9', 2026, '26852', '996', 1, 'SI', '1', '2025-12-15', '1111-11-11', 'SI', 0, 1);

INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, fec_mat, activo_alu) VALUES
  ('25850011-3', 2026, '110', 4, 'A', '2025-12-15', 'SI'),
  ('25850022-9', 2026, '996', 1, 'A', '2025-12-15', 'SI');

-- Each student's fee details of the year: what is due and what is paid.
CREATE TEMPORARY TABLE demo_cta_cte (alu VARCHAR(15), colegio VARCHAR(15), concepto VARCHAR(10), mes SMALLINT,
                                     venc DATE, monto INT, abono INT, pago DATE);
INSERT INTO demo_cta_cte VALUES
  ('25850011-3', 'QRB001', 'inco', 1, '2025-12-15', 50000, 50000, '2025-12-12'),
  ('25850011-3', 'QRB001', 'ct00', 2, '2025-12-20', 100000, 100000, '2025-12-15'),
  ('25850022-9', 'QRB001A', 'ct00', 2, '2025-12-20', 80000, 80000, '2025-12-15'),
  ('25850011-3', 'QRB001', 'esco', 3, '2026-03-05', 120000, 120000, '2026-03-20'),
  ('25850022-9', 'QRB001A', 'esco', 3, '2026-03-05', 90000, 90000, '2026-03-04'),
  ('25850011-3', 'QRB001', 'esco', 4, '2026-04-05', 120000, 120000, '2026-04-05'),
  ('25850022-9', 'QRB001A', 'esco', 4, '2026-04-05', 90000, 90000, '2026-04-08');
INSERT INTO demo_cta_cte
  SELECT a.alu, a.colegio, 'esco', m.seq, DATE(CONCAT('2026-', LPAD(m.seq, 2, '0'), '-05')), a.monto, 0, '0000-00-00'
  FROM (SELECT '25850011-3' AS alu, 'QRB001' AS colegio, 120000 AS monto
        UNION ALL SELECT '25850022-9', 'QRB001A', 90000) a
  JOIN seq_5_to_12 m;

INSERT INTO fnza_mensualidad (run_apo, colegio, mes, agno, fech_venc, monto_mens, abono_mens, estado_mens, fech_pago)
  SELECT '15850011-6', 'QRB001', mes, 2026, MIN(venc), SUM(monto), SUM(abono),
         IF(SUM(abono) = 0, 'impg', IF(SUM(abono) < SUM(monto), 'abon', 'clda')), MAX(pago)
  FROM demo_cta_cte GROUP BY mes;

INSERT INTO fnza_detalle_mensualidad (folio_mens, run_alu, colegio, concepto, mes, agno, fech_venc, monto_total,
                                      monto_tot_cuota, monto_tot_cuota_d, monto_abono, fech_pago, estado_dtll)
  SELECT m.folio_mens, d.alu, d.colegio, d.concepto, d.mes, 2026, d.venc, d.monto, d.monto, d.monto, d.abono, d.pago,
         IF(d.abono = 0, 'impg', 'clda')
  FROM demo_cta_cte d JOIN fnza_mensualidad m ON m.run_apo = '15850011-6' AND m.agno = 2026 AND m.mes = d.mes;

-- The receipts and their payments: March's first 60,000 of Matías, the annulled April payment of
-- Emilia beside the one that replaced it.
INSERT INTO fnza_boletas (folio_blta, folio_blta_fisico, colegio, run_apo, run_alu, fecha_blta, fecha_pago, monto_blta,
                          tipo_doc, tipo_blta) VALUES
  (801, 801, 'QRB001', '15850011-6', '25850011-3', '2025-12-12', '2025-12-12', 50000, 'blta', 3),
  (802, 802, 'QRB001', '15850011-6', '25850011-3', '2025-12-15', '2025-12-15', 180000, 'blta', 3),
  (803, 803, 'QRB001', '15850011-6', '25850011-3', '2026-03-03', '2026-03-03', 60000, 'blta', 3),
  (804, 804, 'QRB001', '15850011-6', '25850022-9', '2026-03-04', '2026-03-04', 90000, 'blta', 3),
  (805, 805, 'QRB001', '15850011-6', '25850011-3', '2026-03-20', '2026-03-20', 60000, 'blta', 3),
  (806, 806, 'QRB001', '15850011-6', '25850022-9', '2026-04-03', '2026-04-03', 90000, 'blta', 3),
  (807, 807, 'QRB001', '15850011-6', '25850011-3', '2026-04-05', '2026-04-05', 120000, 'blta', 3),
  (808, 808, 'QRB001', '15850011-6', '25850022-9', '2026-04-08', '2026-04-08', 90000, 'blta', 3);
UPDATE fnza_boletas SET estado_blta = 'nula' WHERE folio_blta = 806;

CREATE TEMPORARY TABLE demo_cta_cte_pagos (blta INT, alu VARCHAR(15), concepto VARCHAR(10), mes SMALLINT, fecha DATE,
                                           monto INT, tipo VARCHAR(4), estado VARCHAR(4));
INSERT INTO demo_cta_cte_pagos VALUES
  (801, '25850011-3', 'inco', 1, '2025-12-12', 50000, 'ctdo', 'aprb'),
  (802, '25850011-3', 'ct00', 2, '2025-12-15', 100000, 'ctdo', 'aprb'),
  (802, '25850022-9', 'ct00', 2, '2025-12-15', 80000, 'ctdo', 'aprb'),
  (803, '25850011-3', 'esco', 3, '2026-03-03', 60000, 'ctdo', 'aprb'),
  (804, '25850022-9', 'esco', 3, '2026-03-04', 90000, 'tdeb', 'aprb'),
  (805, '25850011-3', 'esco', 3, '2026-03-20', 60000, 'ctdo', 'aprb'),
  (806, '25850022-9', 'esco', 4, '2026-04-03', 90000, 'ctdo', 'nula'),
  (807, '25850011-3', 'esco', 4, '2026-04-05', 120000, 'chqe', 'aprb'),
  (808, '25850022-9', 'esco', 4, '2026-04-08', 90000, 'ctdo', 'aprb');

INSERT INTO fnza_movimientos_mensualidad (folio_dtll, fech_pago, proc_pago, tipo_pago, monto_pago, cod_concepto,
                                          fech_venc_cptos, estado_pago)
  SELECT d.folio_dtll, p.fecha, 'caja', p.tipo, p.monto, p.concepto, d.fech_venc, p.estado
  FROM demo_cta_cte_pagos p
  JOIN fnza_detalle_mensualidad d ON d.run_alu = p.alu AND d.concepto = p.concepto AND d.mes = p.mes AND d.agno = 2026
  ORDER BY p.blta, p.alu;

INSERT INTO fnza_dtll_mvto (folio_blta, folio_dtll, folio_mvto)
  SELECT p.blta, d.folio_dtll, mm.folio_mvto
  FROM demo_cta_cte_pagos p
  JOIN fnza_detalle_mensualidad d ON d.run_alu = p.alu AND d.concepto = p.concepto AND d.mes = p.mes AND d.agno = 2026
  JOIN fnza_movimientos_mensualidad mm ON mm.folio_dtll = d.folio_dtll AND mm.fech_pago = p.fecha
    AND mm.monto_pago = p.monto AND mm.estado_pago = p.estado;

DROP TEMPORARY TABLE demo_cta_cte_pagos;
DROP TEMPORARY TABLE demo_cta_cte;
