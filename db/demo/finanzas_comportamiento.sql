-- Overdue instalments and debt behaviour ("Cuotas Vencidas", "Comportamiento deuda"): two families
-- with three years of plans.
--   The Morales family: Claudia Morales (15870011-5) pays for Matías (25870011-2, 3rd to 5th basic
--     A from 2023 to 2025) and, since 2025, Isidora (25870022-8, pre-kinder A, under the pre-kinder
--     unit's code). In 2024 Matías also had his father Hernán Rojas (15870022-0) as guardian, so the
--     2024 figures must show once, not twice. Matías left March and April 2025 unpaid, November and
--     December 2024 and December 2023 too, paid the 2024 incorporation fee, May and June 2024 late
--     and the rest on time; Isidora left March to June 2025 unpaid. Claudia has a blocked cheque of
--     2025 on the blacklist; Matías is enrolled for 2026.
--   Camila Fuentes (25870033-3, 5th basic A, under Patricio Fuentes 15870033-6) owes 20,000 of March
--     2025, exactly 13,500 of April (an owed instalment: listed for April) and 13,499 of May (not
--     owed: May lists nothing for her).
-- The details also carry their UF amounts, which the analysis reads once the campus code (cfg CODVQ)
-- is QRA001 and the day has its UF value.

INSERT INTO apoderados (rut_apo, ape1_apo, ape2_apo, noms_apo, dir_apo, comuna_apo, fon_c_apo, empresa_fon, cel_apo,
                        telefono_adicional_1, email) VALUES
  ('15870011-5', 'MORALES', 'ROJAS', 'CLAUDIA ANDREA', 'AVENIDA CONCHA Y TORO 1450', '13201', '228504411',
   '226301100', '987110022', '228504499', 'claudia.morales@correo.cl'),
  ('15870022-0', 'ROJAS', 'PINTO', 'HERNAN ALEJANDRO', 'LOS QUILLAYES 230', '13201', '228507722', '', '976330044',
   '', 'hernan.rojas@correo.cl'),
  ('15870033-6', 'FUENTES', 'SOTO', 'PATRICIO ESTEBAN', 'EL PEUMO 88', '13101', '226661234', '225550000',
   '955447788', '', 'pfuentes@correo.cl');

INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu, sex_alu, fec_nacalu, cod_ens, num_gra, cod_jor,
                         matriculado_alu) VALUES
  ('25870011-2', 'MORALES', 'ROJAS', 'MATIAS BENJAMIN', 'M', '2014-08-19', '110', 5, '1', 1),
  ('25870022-8', 'MORALES', 'ROJAS', 'ISIDORA PAZ', 'F', '2021-02-11', '996', 1, '1', 1),
  ('25870033-3', 'FUENTES', 'SOTO', 'CAMILA FERNANDA', 'F', '2014-04-02', '110', 5, '1', 1);

INSERT INTO apo_x_alu (ci_alu, rut_apo, agno) VALUES
  ('25870011-2', '15870011-5', 2023), ('25870011-2', '15870011-5', 2024), ('25870011-2', '15870022-0', 2024),
  ('25870011-2', '15870011-5', 2025), ('25870022-8', '15870011-5', 2025), ('25870033-3', '15870033-6', 2025);

INSERT INTO matriculas (ci_alu, anno_mat, num_mat, cod_ens, num_gra, activo_alu, cod_jor, fec_mat, fec_retiro,
                        confirmado, fec_mat_r) VALUES
  ('25870011-2', 2023, '23871', '110', 3, 'SI', '1', '2023-01-09', '1111-11-11', 'SI', '2023-01-09'),
  ('25870011-2', 2024, '24871', '110', 4, 'SI', '1', '2024-01-08', '1111-11-11', 'SI', '2024-01-08'),
  ('25870011-2', 2025, '25871', '110', 5, 'SI', '1', '2025-01-07', '1111-11-11', 'SI', '2025-01-07'),
  ('25870022-8', 2025, '25872', '996', 1, 'SI', '1', '2025-01-07', '1111-11-11', 'SI', '2025-01-07'),
  ('25870033-3', 2025, '25873', '110', 5, 'SI', '1', '2025-01-10', '1111-11-11', 'SI', '2025-01-10'),
  ('25870011-2', 2026, '26871', '110', 6, 'SI', '1', '2025-10-15', '1111-11-11', 'SI', '2025-10-15');

INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, fec_mat, fec_cam, activo_alu) VALUES
  ('25870011-2', 2023, '110', 3, 'A', '2023-01-09', '1111-11-11', 'SI'),
  ('25870011-2', 2024, '110', 4, 'A', '2024-01-08', '1111-11-11', 'SI'),
  ('25870011-2', 2025, '110', 5, 'A', '2025-01-07', '1111-11-11', 'SI'),
  ('25870022-8', 2025, '996', 1, 'A', '2025-01-07', '1111-11-11', 'SI'),
  ('25870033-3', 2025, '110', 5, 'A', '2025-01-10', '1111-11-11', 'SI'),
  -- In 2026 he is placed in a course of his own, so the demo's 6º pupils waiting for a course stay
  -- the ones the enrolment walk expects.
  ('25870011-2', 2026, '110', 6, 'K', '2025-10-15', '1111-11-11', 'SI');

INSERT INTO fnza_lista_negra_apoderados (ci_apo, nom_apo, ape_apo_pat, ape_apo_mat, colegio, motivo, agno, mes,
                                         bloqueado, fecha, banco_cheque, numero_cheque, monto_cheque, fecha_cheque)
  VALUES ('15870011-5', 'CLAUDIA ANDREA', 'MORALES', 'ROJAS', 'QRB001', 'Cheque protestado de abril', 2025, 4, 1,
          '2025-05-06 10:15:00', 1, '4455667', 100000, '2025-04-05');

-- The plan of each student and year: its month's fee, in pesos and in UF, and under which campus code.
CREATE TEMPORARY TABLE demo_comportamiento_plan (alu VARCHAR(15), apo VARCHAR(15), colegio VARCHAR(15), agno INT,
                                                 cuota INT, uf DECIMAL(14,4));
INSERT INTO demo_comportamiento_plan VALUES
  ('25870011-2', '15870011-5', 'QRB001', 2023, 90000, 2.3000),
  ('25870011-2', '15870011-5', 'QRB001', 2024, 95000, 2.4500),
  ('25870011-2', '15870011-5', 'QRB001', 2025, 100000, 2.5000),
  ('25870022-8', '15870011-5', 'PKB001', 2025, 80000, 2.0000),
  ('25870033-3', '15870033-6', 'QRB001', 2025, 100000, 2.5000);

-- One detail per student, year and month (the incorporation fee of 2024 only), due on the 5th (the
-- enrolment fee on 5 January), with what each still owes and when it was paid.
CREATE TEMPORARY TABLE demo_comportamiento_detalle AS
  SELECT x.*, x.total - x.pendiente AS abono,
         IF(x.total = x.pendiente, DATE('0000-00-00'), x.fech_venc + INTERVAL x.atraso DAY) AS fech_pago
  FROM (SELECT p.alu, p.apo, p.colegio, p.agno, m.seq AS mes,
               CASE m.seq WHEN 1 THEN 'inco' WHEN 2 THEN 'ct00' ELSE 'esco' END AS concepto,
               IF(m.seq <= 2, MAKEDATE(p.agno, 5), MAKEDATE(p.agno, 1) + INTERVAL (m.seq - 1) MONTH
                                                        + INTERVAL 4 DAY) AS fech_venc,
               IF(m.seq = 1, 50000, p.cuota) AS total, IF(m.seq = 1, 1.25, p.uf) AS uf,
               CASE
                 WHEN p.alu = '25870011-2' AND p.agno = 2025 AND m.seq IN (3, 4) THEN p.cuota
                 WHEN p.alu = '25870011-2' AND p.agno = 2024 AND m.seq IN (11, 12) THEN p.cuota
                 WHEN p.alu = '25870011-2' AND p.agno = 2023 AND m.seq = 12 THEN p.cuota
                 WHEN p.alu = '25870022-8' AND m.seq BETWEEN 3 AND 6 THEN p.cuota
                 WHEN p.alu = '25870033-3' AND m.seq = 3 THEN 20000
                 WHEN p.alu = '25870033-3' AND m.seq = 4 THEN 13500
                 WHEN p.alu = '25870033-3' AND m.seq = 5 THEN 13499
                 ELSE 0 END AS pendiente,
               IF(p.alu = '25870011-2' AND p.agno = 2024 AND m.seq IN (1, 5, 6), 40, 0) AS atraso
        FROM demo_comportamiento_plan p JOIN seq_1_to_12 m
        WHERE m.seq > 1 OR (p.alu = '25870011-2' AND p.agno = 2024)) x;

INSERT INTO fnza_mensualidad (run_apo, colegio, mes, agno, fech_venc, monto_mens, monto_mens_d, abono_mens, fech_pago,
                              estado_mens)
  SELECT apo, colegio, mes, agno, MIN(fech_venc), SUM(total), SUM(total), SUM(abono), MAX(fech_pago),
         IF(SUM(pendiente) = 0, 'clda', IF(SUM(abono) > 0, 'abon', 'impg'))
  FROM demo_comportamiento_detalle GROUP BY apo, colegio, mes, agno;

INSERT INTO fnza_detalle_mensualidad (folio_mens, run_alu, colegio, concepto, mes, agno, fech_venc, monto_total,
                                      monto_tot_cuota, monto_tot_cuota_d, monto_abono, fech_pago, estado_dtll,
                                      monto_total_UF, monto_tot_cuota_UF)
  SELECT m.folio_mens, d.alu, d.colegio, d.concepto, d.mes, d.agno, d.fech_venc, d.total, d.total, d.total, d.abono,
         d.fech_pago, IF(d.pendiente = 0, 'clda', IF(d.abono > 0, 'abon', 'impg')), d.uf, d.uf
  FROM demo_comportamiento_detalle d
  JOIN fnza_mensualidad m ON m.run_apo = d.apo AND m.colegio = d.colegio AND m.mes = d.mes AND m.agno = d.agno;

DROP TEMPORARY TABLE demo_comportamiento_detalle, demo_comportamiento_plan;
