-- Receipt refunds ("Devoluciones", in Herramientas): the refund reasons, and the Rojas family of
-- 2026, guardian Patricia Rojas (15870044-1) with Tomás (25870044-9, campus QRB001).
--   Receipt 87001 (5 November 2026) paid November in cash and by cheque: two movements on one
--     fee, approved, with no credit note: it can be refunded, and November's receipt book shows it.
--   Receipt 87002 (6 October 2026) was refunded on 20 October: October's book shows it as income
--     and as a refund; its voucher can be printed again.
--   Receipt 873 (7 November 2026) is annulled: it cannot be refunded.

INSERT INTO fnza_glosa_devo (cod_glosa, descripcion, valido) VALUES
  (1, 'Pago duplicado', 'SI'),
  (2, 'Retiro del alumno', 'SI'),
  (3, 'Error en el monto cobrado', 'SI'),
  (4, 'Beca otorgada después del pago', 'SI'),
  (5, 'Motivo antiguo en desuso', 'NO');

INSERT INTO apoderados (rut_apo, ape1_apo, ape2_apo, noms_apo, dir_apo, comuna_apo) VALUES
  ('15870044-1', 'ROJAS', 'PIZARRO', 'PATRICIA ELENA', 'AVENIDA LAS PARCELAS 455', '13201');

INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu, sex_alu, fec_nacalu, cod_ens, num_gra, cod_jor,
                         matriculado_alu) VALUES
  ('25870044-9', 'ROJAS', 'PIZARRO', 'TOMAS IGNACIO', 'M', '2015-05-21', '110', 5, '1', 1);

INSERT INTO apo_x_alu (ci_alu, rut_apo, agno) VALUES ('25870044-9', '15870044-1', 2026);

-- October (refunded: its credit given back), November (paid), December (due).
INSERT INTO fnza_mensualidad (run_apo, colegio, mes, agno, fech_venc, monto_mens, abono_mens, estado_mens, fech_pago) VALUES
  ('15870044-1', 'QRB001', 10, 2026, '2026-10-05', 120000, 0, 'impg', '2026-10-20'),
  ('15870044-1', 'QRB001', 11, 2026, '2026-11-05', 120000, 120000, 'clda', '2026-11-05'),
  ('15870044-1', 'QRB001', 12, 2026, '2026-12-05', 120000, 0, 'impg', '0000-00-00');

INSERT INTO fnza_detalle_mensualidad (folio_mens, run_alu, colegio, concepto, mes, agno, fech_venc, monto_total,
                                      monto_exen_bca, monto_tot_cuota, monto_tot_cuota_d, monto_abono, fech_pago,
                                      estado_dtll)
  SELECT m.folio_mens, '25870044-9', 'QRB001', 'esco', m.mes, 2026, m.fech_venc, 150000, 30000, 120000, 120000,
         m.abono_mens, m.fech_pago, m.estado_mens
  FROM fnza_mensualidad m WHERE m.run_apo = '15870044-1' AND m.agno = 2026;

INSERT INTO fnza_boletas (folio_blta_fisico, colegio, run_apo, run_alu, fecha_blta, fecha_pago, monto_blta, estado_blta,
                          tipo_doc, tipo_blta, usuario_ingreso) VALUES
  (87001, 'QRB001', '15870044-1', '25870044-9', '2026-11-05', '2026-11-05', 120000, 'aprb', 'blta', 3, 'CAJA1'),
  (87002, 'QRB001', '15870044-1', '25870044-9', '2026-10-06', '2026-10-06', 120000, 'devo', 'blta', 3, 'CAJA1'),
  (873, 'QRB001', '15870044-1', '25870044-9', '2026-11-07', '2026-11-07', 120000, 'nula', 'blta', 3, 'CAJA1');

CREATE TEMPORARY TABLE demo_devo_pagos (fisico INT, mes SMALLINT, fecha DATE, monto INT, tipo VARCHAR(4),
                                        estado VARCHAR(4));
INSERT INTO demo_devo_pagos VALUES
  (87001, 11, '2026-11-05', 70000, 'ctdo', 'aprb'),
  (87001, 11, '2026-11-05', 50000, 'chqe', 'aprb'),
  (87002, 10, '2026-10-06', 120000, 'ctdo', 'nula');

INSERT INTO fnza_movimientos_mensualidad (folio_dtll, fech_pago, proc_pago, tipo_pago, monto_pago, cod_concepto,
                                          fech_venc_cptos, estado_pago)
  SELECT d.folio_dtll, p.fecha, 'caja', p.tipo, p.monto, 'esco', d.fech_venc, p.estado
  FROM demo_devo_pagos p
  JOIN fnza_detalle_mensualidad d ON d.run_alu = '25870044-9' AND d.concepto = 'esco' AND d.mes = p.mes AND d.agno = 2026
  ORDER BY p.fisico, p.tipo;

INSERT INTO fnza_dtll_mvto (folio_blta, folio_dtll, folio_mvto)
  SELECT b.folio_blta, mm.folio_dtll, mm.folio_mvto
  FROM fnza_movimientos_mensualidad mm
  JOIN fnza_detalle_mensualidad d ON d.folio_dtll = mm.folio_dtll AND d.run_alu = '25870044-9' AND d.agno = 2026
  JOIN fnza_boletas b ON b.colegio = 'QRB001' AND b.folio_blta_fisico = IF(d.mes = 10, 87002, 87001);

INSERT INTO fnza_devoluciones (monto, run_apo, glosa, run_alu, folio_blta, colegio, usuario, usuario_nombre, fecha)
  SELECT 120000, '15870044-1', 2, '25870044-9', folio_blta, 'QRB001', 'CAJA1', 'Cajera de la demostración', '2026-10-20'
  FROM fnza_boletas WHERE colegio = 'QRB001' AND folio_blta_fisico = 87002;

DROP TEMPORARY TABLE demo_devo_pagos;
