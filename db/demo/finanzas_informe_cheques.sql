-- The cheque reports' families (collection flow and cheque report): three guardians who pay the
-- 2026 monthly fees by cheque, of courses of letter F that hold no other demo student.
--   Valenzuela: two children (Martín 3 F EB, Josefa 5 F EB), one cheque paying both children's May,
--     one paying Josefa's March and April (protested), one Martín's March and enrolment fee
--     (collected), one post-dated in portfolio paying his June, one paying Josefa's September of the
--     annex; two of Martín's instalments paid by cheque without the cheque recorded (July, August).
--   González: Benjamín, who pays in cash ("cont") and has no course row, with an instalment paid by
--     cheque without a cheque; Florencia (3 F EB), who pays by coupon book ("cup"), by a cheque of
--     holder "GONZALEZ PEREZ JUAN".
--   Mardones: Ignacio (3 F EB), without an applicant row, paid by a cheque of another holder named
--     "GONZALEZ PEREZ JUAN" and by one of the 25-character holder "D'ALESSANDRO ZUÑIGA MARIA", and
--     a post-dated cheque linked to no instalment.
-- The post-dated cheques fall due 40 to 60 days after set-up, past the month the intake demo's
-- cheque is listed in.

INSERT INTO apoderados (rut_apo, ape1_apo, ape2_apo, noms_apo, dir_apo, comuna_apo) VALUES
  ('15300011-5', 'VALENZUELA', 'OSORIO', 'CAROLINA ANDREA', 'LOS CARRERA 880', '13201'),
  ('15300022-0', 'GONZALEZ', 'PEREZ', 'JUAN PABLO', 'PASAJE LAS ACACIAS 21', '13201'),
  ('15300033-6', 'MARDONES', 'SOTO', 'LUIS ALBERTO', 'AVENIDA CONCHA Y TORO 3120', '13201');

INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu, sex_alu, fec_nacalu, cod_ens, num_gra, cod_jor,
                         matriculado_alu) VALUES
  ('25300011-2', 'VALENZUELA', 'RIOS', 'MARTIN ALONSO', 'M', '2017-04-11', '110', 3, '1', 1),
  ('25300022-8', 'VALENZUELA', 'RIOS', 'JOSEFA ANTONIA', 'F', '2015-06-23', '110', 5, '1', 1),
  ('25300003-1', 'GONZALEZ', 'LAGOS', 'BENJAMIN ANDRES', 'M', '2018-01-30', '110', 2, '1', 1),
  ('25300044-9', 'GONZALEZ', 'LAGOS', 'FLORENCIA PAZ', 'F', '2017-08-02', '110', 3, '1', 1);

INSERT INTO cursos (agno, cod_ens, num_gra, let_cur, num_sal, rut_prof, cod_jor, vacantes_cur, valida) VALUES
  (2026, '110', 3, 'F', '', '', '1', 45, 'NO'),
  (2026, '110', 5, 'F', '', '', '1', 45, 'NO');

INSERT INTO matriculas (ci_alu, anno_mat, num_mat, cod_ens, num_gra, activo_alu, cod_jor, fec_mat, fec_retiro, confirmado,
                        ind_beca, ind_mbeca, tercio, tercio_por, fec_mat_r, ind_cheq, ind_cup, ind_cont) VALUES
  ('25300011-2', 2026, '09601', '110', 3, 'SI', '1', '2026-01-14', '1111-11-11', 'SI', '0', '0', 'NO', 0, '2026-01-14', 1, 0, 0),
  ('25300022-8', 2026, '09602', '110', 5, 'SI', '1', '2026-01-14', '1111-11-11', 'SI', '0', '0', 'NO', 0, '2026-01-14', 1, 0, 0),
  ('25300003-1', 2026, '09603', '110', 2, 'SI', '1', '2026-01-15', '1111-11-11', 'SI', '0', '0', 'NO', 0, '2026-01-15', 0, 0, 1),
  ('25300044-9', 2026, '09604', '110', 3, 'SI', '1', '2026-01-15', '1111-11-11', 'SI', '0', '0', 'NO', 0, '2026-01-15', 0, 1, 0),
  ('25300055-4', 2026, '09605', '110', 3, 'SI', '1', '2026-01-16', '1111-11-11', 'SI', '0', '0', 'NO', 0, '2026-01-16', 1, 0, 0);

INSERT INTO apo_x_alu (ci_alu, rut_apo, agno) VALUES
  ('25300011-2', '15300011-5', 2026),
  ('25300022-8', '15300011-5', 2026),
  ('25300003-1', '15300022-0', 2026),
  ('25300044-9', '15300022-0', 2026),
  ('25300055-4', '15300033-6', 2026);

-- Benjamín has no course row.
INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, fec_mat, fec_ing_curso, activo_alu) VALUES
  ('25300011-2', 2026, '110', 3, 'F', '2026-01-14', '2026-03-02', 'SI'),
  ('25300022-8', 2026, '110', 5, 'F', '2026-01-14', '2026-03-02', 'SI'),
  ('25300044-9', 2026, '110', 3, 'F', '2026-01-15', '2026-03-02', 'SI'),
  ('25300055-4', 2026, '110', 3, 'F', '2026-01-16', '2026-03-02', 'SI');

-- The instalments paid by cheque: student, concept, month, amount, campus (Josefa's September is
-- the annex's), and the cheque that pays it (none: paid by cheque, the cheque not recorded).
CREATE TEMPORARY TABLE demo_cuotas_cheque (
  alu VARCHAR(15), concepto VARCHAR(10), mes SMALLINT, monto INT, colegio VARCHAR(15), numero VARCHAR(10)
);
INSERT INTO demo_cuotas_cheque VALUES
  ('25300011-2', 'ct00', 2, 185000, 'QRB001', '1003'),
  ('25300011-2', 'esco', 3, 185000, 'QRB001', '1003'),
  ('25300011-2', 'esco', 5, 185000, 'QRB001', '1001'),
  ('25300011-2', 'esco', 6, 185000, 'QRB001', '1004'),
  ('25300011-2', 'esco', 7, 185000, 'QRB001', NULL),
  ('25300011-2', 'esco', 8, 185000, 'QRB001', NULL),
  ('25300022-8', 'esco', 3, 192000, 'QRB001', '1002'),
  ('25300022-8', 'esco', 4, 192000, 'QRB001', '1002'),
  ('25300022-8', 'esco', 5, 192000, 'QRB001', '1001'),
  ('25300022-8', 'esco', 9, 192000, 'QRB001NQX', '1005'),
  ('25300003-1', 'esco', 3, 185000, 'QRB001', NULL),
  ('25300044-9', 'esco', 3, 185000, 'QRB001', '2001'),
  ('25300055-4', 'esco', 3, 185000, 'QRB001', '3001'),
  ('25300055-4', 'esco', 4, 185000, 'QRB001', '3002');

INSERT INTO fnza_detalle_mensualidad (run_alu, colegio, concepto, mes, agno, fech_venc, monto_total, monto_tot_cuota,
                                      monto_tot_cuota_d, monto_abono, fech_pago, estado_dtll)
  SELECT alu, colegio, concepto, mes, 2026, DATE(CONCAT('2026-', LPAD(mes, 2, '0'), '-10')), monto, monto, monto, monto,
         DATE(CONCAT('2026-', LPAD(mes, 2, '0'), '-05')), 'clda'
  FROM demo_cuotas_cheque;

INSERT INTO fnza_movimientos_mensualidad (folio_dtll, fech_pago, proc_pago, tipo_pago, monto_pago, cod_concepto,
                                          estado_pago)
  SELECT d.folio_dtll, d.fech_pago, 'caja', 'chqe', d.monto_tot_cuota, d.concepto, 'aprb'
  FROM fnza_detalle_mensualidad d
  JOIN demo_cuotas_cheque c ON c.alu = d.run_alu AND c.concepto = d.concepto AND c.mes = d.mes AND d.agno = 2026;

INSERT INTO fnza_dtll_mvto (folio_blta, folio_dtll, folio_mvto)
  SELECT 8600 + d.mes, m.folio_dtll, m.folio_mvto
  FROM fnza_movimientos_mensualidad m
  JOIN fnza_detalle_mensualidad d ON d.folio_dtll = m.folio_dtll
  JOIN demo_cuotas_cheque c ON c.alu = d.run_alu AND c.concepto = d.concepto AND c.mes = d.mes AND d.agno = 2026;

-- The cheques: one holder per guardian, the González namesakes, the 25-character holder.
INSERT INTO fnza_cheques_recibidos (run_apo, agno, banco, cta_cte, chq_serie, chq_numero, chq_fecha, run_titular,
                                    nom_titular, tel_titular, monto_chq, fec_ingreso, usuario_ingreso, estado_chq,
                                    cod_estado, cod_devuelto) VALUES
  ('15300011-5', 2026, '016', '71002001', 'CH', '1001', '2026-05-10', '15300011-5', 'VALENZUELA OSORIO CAROLINA',
   '225551001', 377000, '2026-03-02 09:30:00', 'ADMIN', 'cart', 1, NULL),
  ('15300011-5', 2026, '016', '71002001', 'CH', '1002', '2026-04-10', '15300011-5', 'VALENZUELA OSORIO CAROLINA',
   '225551001', 384000, '2026-03-02 09:30:00', 'ADMIN', 'prto', 2, 1),
  ('15300011-5', 2026, '016', '71002001', 'CH', '1003', '2026-03-10', '15300011-5', 'VALENZUELA OSORIO CAROLINA',
   '225551001', 370000, '2026-01-14 11:00:00', 'ADMIN', 'clda', 4, NULL),
  ('15300011-5', 2026, '016', '71002001', 'CH', '1004', DATE_ADD(CURDATE(), INTERVAL 40 DAY), '15300011-5',
   'VALENZUELA OSORIO CAROLINA', '225551001', 185000, '2026-03-02 09:30:00', 'ADMIN', 'cart', 1, NULL),
  ('15300011-5', 2026, '016', '71002001', 'CH', '1005', '2026-09-10', '15300011-5', 'VALENZUELA OSORIO CAROLINA',
   '225551001', 192000, '2026-03-02 09:30:00', 'ADMIN', 'clda', 4, NULL),
  ('15300022-0', 2026, '012', '22004455', 'GZ', '2001', '2026-03-10', '15300022-0', 'GONZALEZ PEREZ JUAN',
   '225552002', 185000, '2026-03-02 10:00:00', 'ADMIN', 'clda', 4, NULL),
  ('15300033-6', 2026, '037', '55001234', 'MS', '3001', '2026-03-10', '17200044-4', 'GONZALEZ PEREZ JUAN',
   '225553003', 185000, '2026-03-03 10:00:00', 'ADMIN', 'clda', 4, NULL),
  ('15300033-6', 2026, '001', '00987650', 'DZ', '3002', DATE_ADD(CURDATE(), INTERVAL 50 DAY), '16400011-7',
   'D''ALESSANDRO ZUÑIGA MARIA', '225553004', 185000, '2026-03-03 10:00:00', 'ADMIN', 'cart', 1, NULL),
  ('15300033-6', 2026, '014', '33007788', 'MS', '3010', DATE_ADD(CURDATE(), INTERVAL 60 DAY), '15300033-6',
   'MARDONES SOTO LUIS', '225553003', 150000, '2026-03-03 10:00:00', 'ADMIN', 'cart', 1, NULL);

INSERT INTO fnza_chq_mvto (folio_chq, folio_mvto, run_apo, run_alu, monto)
  SELECT q.folio_chq, m.folio_mvto, q.run_apo, c.alu, m.monto_pago
  FROM demo_cuotas_cheque c
  JOIN fnza_detalle_mensualidad d ON d.run_alu = c.alu AND d.concepto = c.concepto AND d.mes = c.mes AND d.agno = 2026
  JOIN fnza_movimientos_mensualidad m ON m.folio_dtll = d.folio_dtll
  JOIN fnza_cheques_recibidos q ON q.chq_numero = c.numero AND q.run_apo IN ('15300011-5', '15300022-0', '15300033-6');

DROP TEMPORARY TABLE demo_cuotas_cheque;
