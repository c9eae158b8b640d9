-- March 2025 of the demo campus for the collection sheet and the renditions: the folio range
-- 9101-9108 in every payment form. MARÍA JOSÉ ALARCÓN BRAVO pays both her children's March fees on
-- one receipt (9101), TOMÁS's April fee with two cheques on one movement (9102), SOFÍA's April fee
-- through the collection agency (9106) and TOMÁS's May fee by transfer (9107). Two guardians named
-- PEDRO CASTRO DÍAZ: the first pays his son's March and April fees on one receipt, part cash and
-- part cheque (9103); the second pays his daughter's enrolment fee by credit card (9104) and her
-- March fee by bank deposit (9105). 9108 is void.
INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu, fec_nacalu) VALUES
  ('27711011-3', 'ALARCÓN', 'BRAVO', 'TOMÁS IGNACIO', '2016-04-11'),
  ('27711012-1', 'ALARCÓN', 'BRAVO', 'SOFÍA BELÉN', '2020-09-02'),
  ('27711021-0', 'CASTRO', 'PINO', 'MATEO', '2015-06-20'),
  ('27711031-8', 'CASTRO', 'LEIVA', 'JAVIERA', '2012-01-30');

INSERT INTO matriculas (ci_alu, anno_mat, cod_ens, num_gra, activo_alu, fec_mat, fec_retiro) VALUES
  ('27711011-3', 2025, '110', 3, 'SI', '2024-12-10', '1111-11-11'),
  ('27711012-1', 2025, '996', 1, 'SI', '2024-12-10', '1111-11-11'),
  ('27711021-0', 2025, '110', 4, 'SI', '2024-12-12', '1111-11-11'),
  ('27711031-8', 2025, '310', 1, 'SI', '2024-12-15', '1111-11-11');

-- The Castro children have no course place that year: their course text is grade and level.
INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, activo_alu, fec_mat, fec_ing_curso, fec_cam) VALUES
  ('27711011-3', 2025, '110', 3, 'R', 'SI', '2024-12-10', '2025-03-03', '1111-11-11'),
  ('27711012-1', 2025, '996', 1, 'R', 'SI', '2024-12-10', '2025-03-03', '1111-11-11');

INSERT INTO apoderados (rut_apo, noms_apo, ape1_apo, ape2_apo) VALUES
  ('17711001-9', 'MARÍA JOSÉ', 'ALARCÓN', 'BRAVO'),
  ('17711002-7', 'PEDRO', 'CASTRO', 'DÍAZ'),
  ('17711003-5', 'PEDRO', 'CASTRO', 'DÍAZ');

INSERT INTO apo_x_alu (ci_alu, rut_apo, agno) VALUES
  ('27711011-3', '17711001-9', 2025), ('27711012-1', '17711001-9', 2025),
  ('27711021-0', '17711002-7', 2025), ('27711031-8', '17711003-5', 2025);

-- The fee details paid, each paid in full.
INSERT INTO fnza_detalle_mensualidad (colegio, run_alu, agno, mes, concepto, monto_total, monto_tot_cuota,
                                      monto_abono, estado_dtll) VALUES
  ('QRB001', '27711011-3', 2025, 3, 'esco', 120000, 120000, 120000, 'clda'),
  ('QRB001', '27711011-3', 2025, 4, 'esco', 120000, 120000, 120000, 'clda'),
  ('QRB001', '27711011-3', 2025, 5, 'esco', 120000, 120000, 120000, 'clda'),
  ('QRB001', '27711012-1', 2025, 3, 'esco', 95000, 95000, 95000, 'clda'),
  ('QRB001', '27711012-1', 2025, 4, 'esco', 95000, 95000, 95000, 'clda'),
  ('QRB001', '27711021-0', 2025, 3, 'esco', 110000, 110000, 110000, 'clda'),
  ('QRB001', '27711021-0', 2025, 4, 'esco', 110000, 110000, 110000, 'clda'),
  ('QRB001', '27711031-8', 2025, 2, 'ct00', 150000, 150000, 150000, 'clda'),
  ('QRB001', '27711031-8', 2025, 3, 'esco', 110000, 110000, 110000, 'clda');

INSERT INTO fnza_boletas (folio_blta_fisico, colegio, run_apo, run_alu, fecha_blta, fecha_pago, monto_blta,
                          estado_blta, usuario_ingreso) VALUES
  (9101, 'QRB001', '17711001-9', '27711011-3', '2025-03-05', '2025-03-05', 215000, 'aprb', 'Cajera Rojas'),
  (9102, 'QRB001', '17711001-9', '27711011-3', '2025-03-05', '2025-03-05', 120000, 'aprb', 'Cajera Rojas'),
  (9103, 'QRB001', '17711002-7', '27711021-0', '2025-03-06', '2025-03-06', 220000, 'aprb', 'Cajera Rojas'),
  (9104, 'QRB001', '17711003-5', '27711031-8', '2025-03-06', '2025-03-06', 150000, 'aprb', 'Cajera Rojas'),
  (9105, 'QRB001', '17711003-5', '27711031-8', '2025-03-07', '2025-03-07', 110000, 'aprb', 'Cajera Rojas'),
  (9106, 'QRB001', '17711001-9', '27711012-1', '2025-03-07', '2025-03-07', 95000, 'aprb', 'Cajera Rojas'),
  (9107, 'QRB001', '17711001-9', '27711011-3', '2025-03-10', '2025-03-10', 120000, 'aprb', 'Cajera Rojas'),
  (9108, 'QRB001', '', '', '2025-03-10', '2025-03-10', 0, 'nula', 'Cajera Rojas');

-- One movement per fee detail: (physical folio, student, month, payment type).
INSERT INTO fnza_movimientos_mensualidad (folio_dtll, fech_pago, proc_pago, tipo_pago, monto_pago, cod_concepto,
                                          estado_pago)
SELECT d.folio_dtll, b.fecha_blta, 'caja', p.tipo, d.monto_tot_cuota, d.concepto, 'aprb'
  FROM (SELECT 9101 AS fisico, '27711011-3' AS alu, 3 AS mes, 'ctdo' AS tipo
        UNION ALL SELECT 9101, '27711012-1', 3, 'ctdo'
        UNION ALL SELECT 9102, '27711011-3', 4, 'chqe'
        UNION ALL SELECT 9103, '27711021-0', 3, 'ctdo'
        UNION ALL SELECT 9103, '27711021-0', 4, 'chqe'
        UNION ALL SELECT 9104, '27711031-8', 2, 'tcre'
        UNION ALL SELECT 9105, '27711031-8', 3, 'depo'
        UNION ALL SELECT 9106, '27711012-1', 4, 'cobr'
        UNION ALL SELECT 9107, '27711011-3', 5, 'tran') p
  JOIN fnza_boletas b ON b.folio_blta_fisico = p.fisico AND b.colegio = 'QRB001'
  JOIN fnza_detalle_mensualidad d ON d.run_alu = p.alu AND d.agno = 2025 AND d.mes = p.mes
 ORDER BY p.fisico, p.alu, p.mes;
INSERT INTO fnza_dtll_mvto (folio_blta, folio_dtll, folio_mvto)
SELECT b.folio_blta, m.folio_dtll, m.folio_mvto
  FROM fnza_movimientos_mensualidad m
  JOIN fnza_detalle_mensualidad d ON d.folio_dtll = m.folio_dtll AND d.agno = 2025
   AND d.run_alu IN ('27711011-3', '27711012-1', '27711021-0', '27711031-8')
  JOIN fnza_boletas b ON b.colegio = 'QRB001' AND b.folio_blta_fisico BETWEEN 9101 AND 9107
   AND b.fecha_blta = m.fech_pago AND b.run_apo = (SELECT x.rut_apo FROM apo_x_alu x WHERE x.ci_alu = d.run_alu
                                                   AND x.agno = 2025)
   AND ((b.folio_blta_fisico, d.run_alu, d.mes) IN ((9101, '27711011-3', 3), (9101, '27711012-1', 3),
        (9102, '27711011-3', 4), (9103, '27711021-0', 3), (9103, '27711021-0', 4), (9104, '27711031-8', 2),
        (9105, '27711031-8', 3), (9106, '27711012-1', 4), (9107, '27711011-3', 5)));

-- 9102's movement is paid with two cheques of 60000; 9103's cheque movement with one of 110000.
INSERT INTO fnza_cheques_recibidos (run_apo, agno, banco, cta_cte, chq_serie, chq_numero, chq_fecha, run_titular,
                                    nom_titular, monto_chq, estado_chq, fec_ingreso) VALUES
  ('17711001-9', 2025, '001', '00456789', 'AB', '3301', '2025-03-05', '17711001-9', 'MARÍA JOSÉ ALARCÓN BRAVO',
   60000, 'clda', '2025-03-05'),
  ('17711001-9', 2025, '001', '00456789', 'AB', '3302', '2025-04-05', '17711001-9', 'MARÍA JOSÉ ALARCÓN BRAVO',
   60000, 'cart', '2025-03-05'),
  ('17711002-7', 2025, '012', '00778899', 'CD', '5120', '2025-03-06', '17711002-7', 'PEDRO CASTRO DÍAZ',
   110000, 'clda', '2025-03-06');
INSERT INTO fnza_chq_mvto (folio_chq, folio_mvto, run_apo, run_alu, monto)
SELECT c.folio_chq, m.folio_mvto, b.run_apo, b.run_alu, c.monto_chq
  FROM fnza_cheques_recibidos c
  JOIN fnza_boletas b ON b.run_apo = c.run_apo AND b.folio_blta_fisico IN (9102, 9103) AND b.colegio = 'QRB001'
  JOIN fnza_dtll_mvto n ON n.folio_blta = b.folio_blta
  JOIN fnza_movimientos_mensualidad m ON m.folio_mvto = n.folio_mvto AND m.tipo_pago = 'chqe'
 WHERE c.chq_numero IN ('3301', '3302', '5120') AND c.agno = 2025;
