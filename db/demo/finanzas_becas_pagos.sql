-- Former full-scholarship holders: three students who held a full scholarship in 2024 (confirmed)
-- and hold none in 2025, with their 2025 plans paid in part, for "Deuda alumnos con beca año
-- anterior"; a fourth still holding it in 2025, whom the list leaves out; and a student with a half
-- scholarship of 2026, socio-economic, whose kind "Cambiar tipo de beca" changes. Their courses
-- (letter E) hold no other demo student.

INSERT INTO apoderados (rut_apo, ape1_apo, ape2_apo, noms_apo, dir_apo, comuna_apo) VALUES
  ('12600611-3', 'CORNEJO', 'BRAVO', 'MARCELA ISABEL', 'AVENIDA LOS OLMOS 1420', '13201'),
  ('12600622-9', 'ESPINOZA', 'LEIVA', 'RODRIGO ANDRÉS', 'AVENIDA LOS OLMOS 1420', '13201'),
  ('12600633-4', 'HIDALGO', 'PONCE', 'VERÓNICA DEL CARMEN', 'CALLE NUEVA 310', '13201'),
  ('12600644-K', 'SEPÚLVEDA', 'ARAYA', 'CLAUDIO ESTEBAN', 'PASAJE EL MAITÉN 55', '13201');

INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu, sex_alu, fec_nacalu, cod_ens, num_gra, cod_jor,
                         matriculado_alu) VALUES
  ('24200211-5', 'ESPINOZA', 'CORNEJO', 'MATILDE ANTONIA', 'F', '2014-08-03', '110', 5, '1', 1),
  ('24200222-0', 'HIDALGO', 'PONCE', 'GASPAR IGNACIO', 'M', '2019-11-21', '010', 1, '1', 1),
  ('24200233-6', 'ESPINOZA', 'CORNEJO', 'VICENTE ALONSO', 'M', '2012-02-14', '110', 7, '1', 1),
  ('24200244-1', 'SEPÚLVEDA', 'ROJAS', 'EMILIA FERNANDA', 'F', '2013-05-30', '110', 6, '1', 1),
  ('24200255-7', 'SEPÚLVEDA', 'ROJAS', 'TOMÁS ANDRÉS', 'M', '2015-10-09', '110', 5, '1', 1);

-- The campus keeps the courses of its working year only; the places of 2025 are last year's.
INSERT INTO cursos (agno, cod_ens, num_gra, let_cur, num_sal, rut_prof, cod_jor, vacantes_cur, valida) VALUES
  (2026, '110', 6, 'E', '', '', '1', 45, 'NO');

-- 2024: Matilde, Gaspar, Vicente and Emilia with a confirmed full scholarship. 2025: only Vicente
-- keeps it. 2026: Emilia's half scholarship, socio-economic.
INSERT INTO matriculas (ci_alu, anno_mat, num_mat, cod_ens, num_gra, activo_alu, cod_jor, fec_mat, fec_retiro, confirmado,
                        ind_beca, ind_mbeca, tercio, tercio_por, fec_mat_r, ind_cheq, ind_cont) VALUES
  ('24200211-5', 2024, 9101, '110', 4, 'SI', '1', '2024-01-12', '1111-11-11', 'SI', '1', '0', 'NO', 0, '2024-01-12', '0', '1'),
  ('24200222-0', 2024, 9102, '996', 1, 'SI', '2', '2024-01-12', '1111-11-11', 'SI', '1', '0', 'NO', 0, '2024-01-12', '0', '1'),
  ('24200233-6', 2024, 9103, '110', 6, 'SI', '1', '2024-01-12', '1111-11-11', 'SI', '1', '0', 'NO', 0, '2024-01-12', '0', '1'),
  ('24200244-1', 2024, 9104, '110', 4, 'SI', '1', '2024-01-12', '1111-11-11', 'SI', '1', '0', 'NO', 0, '2024-01-12', '0', '1'),
  ('24200211-5', 2025, 9201, '110', 5, 'SI', '1', '2025-01-14', '1111-11-11', 'SI', '0', '0', 'NO', 0, '2025-01-14', '0', '1'),
  ('24200222-0', 2025, 9202, '010', 1, 'SI', '3', '2025-01-14', '1111-11-11', 'SI', '0', '0', 'NO', 0, '2025-01-14', '0', '1'),
  ('24200233-6', 2025, 9203, '110', 7, 'SI', '1', '2025-01-14', '1111-11-11', 'SI', '1', '0', 'NO', 0, '2025-01-14', '0', '1'),
  ('24200255-7', 2025, 9204, '110', 5, 'SI', '1', '2025-01-14', '1111-11-11', 'SI', '0', '0', 'NO', 0, '2025-01-14', '0', '1'),
  ('24200244-1', 2026, 9301, '110', 6, 'SI', '1', '2026-01-16', '1111-11-11', 'SI', '0', '1', 'NO', 0, '2026-01-16', '0', '1');

-- Emilia's scholarship row of 2026, as the payment-types window keeps it.
INSERT INTO becas (run_alu, agno, tipo_beca, monto_excencion) VALUES ('24200244-1', 2026, 'SOC', '50');

-- Matilde lives with both parents, guardians of 2025 alike: the list shows her once, her fees once.
INSERT INTO apo_x_alu (ci_alu, rut_apo, agno) VALUES
  ('24200211-5', '12600611-3', 2025),
  ('24200211-5', '12600622-9', 2025),
  ('24200233-6', '12600622-9', 2025),
  ('24200222-0', '12600633-4', 2025),
  ('24200255-7', '12600644-K', 2025),
  ('24200244-1', '12600644-K', 2026);

INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, fec_mat, fec_ing_curso, activo_alu) VALUES
  ('24200211-5', 2025, '110', 5, 'E', '2025-01-14', '2025-03-03', 'SI'),
  ('24200222-0', 2025, '010', 1, 'E', '2025-01-14', '2025-03-03', 'SI'),
  ('24200233-6', 2025, '110', 7, 'E', '2025-01-14', '2025-03-03', 'SI'),
  ('24200255-7', 2025, '110', 5, 'E', '2025-01-14', '2025-03-03', 'SI'),
  ('24200244-1', 2026, '110', 6, 'E', '2026-01-16', '2026-03-02', 'SI');

-- The 2025 plans: the monthly fee of each student (Vicente's covered by his scholarship), paid
-- through May by Matilde's family, through March by Gaspar's, and through April by Tomás's, who
-- held no scholarship in 2024 and so is not listed.
INSERT INTO fnza_mensualidad (run_apo, colegio, mes, agno, fech_venc, monto_mens, abono_mens, estado_mens)
  SELECT f.apo, 'QRB001', m.mes, 2025, DATE(CONCAT('2025-', LPAD(m.mes, 2, '0'), '-10')), f.cuota,
         IF(m.mes <= f.hasta, f.cuota, 0), IF(m.mes <= f.hasta, 'clda', 'impg')
  FROM (SELECT '12600611-3' AS apo, 148000 AS cuota, 5 AS hasta UNION ALL SELECT '12600622-9', 0, 12
        UNION ALL SELECT '12600633-4', 132000, 3 UNION ALL SELECT '12600644-K', 148000, 4) f
  JOIN (SELECT 3 AS mes UNION ALL SELECT 4 UNION ALL SELECT 5 UNION ALL SELECT 6 UNION ALL SELECT 7
        UNION ALL SELECT 8 UNION ALL SELECT 9 UNION ALL SELECT 10 UNION ALL SELECT 11 UNION ALL SELECT 12) m;
INSERT INTO fnza_detalle_mensualidad (folio_mens, run_alu, colegio, concepto, mes, agno, fech_venc, monto_total,
                                      monto_exen_bca, monto_tot_cuota, monto_tot_cuota_d, monto_abono, fech_pago,
                                      estado_dtll)
  SELECT m.folio_mens, a.alu, 'QRB001', 'esco', m.mes, 2025, m.fech_venc, a.bruto, a.bruto - m.monto_mens,
         m.monto_mens, m.monto_mens, m.abono_mens, IF(m.abono_mens > 0, DATE_SUB(m.fech_venc, INTERVAL 2 DAY), '0000-00-00'),
         m.estado_mens
  FROM fnza_mensualidad m
  JOIN (SELECT '12600611-3' AS apo, '24200211-5' AS alu, 148000 AS bruto UNION ALL SELECT '12600622-9', '24200233-6', 148000
        UNION ALL SELECT '12600633-4', '24200222-0', 132000 UNION ALL SELECT '12600644-K', '24200255-7', 148000) a
    ON a.apo = m.run_apo
  WHERE m.agno = 2025;

-- Emilia's 2026 plan: half of the monthly fee exempted by her scholarship, nothing paid yet.
INSERT INTO fnza_mensualidad (run_apo, colegio, mes, agno, fech_venc, monto_mens, abono_mens, estado_mens)
  SELECT '12600644-K', 'QRB001', m.mes, 2026, DATE(CONCAT('2026-', LPAD(m.mes, 2, '0'), '-10')), 76000, 0, 'impg'
  FROM (SELECT 3 AS mes UNION ALL SELECT 4 UNION ALL SELECT 5 UNION ALL SELECT 6 UNION ALL SELECT 7
        UNION ALL SELECT 8 UNION ALL SELECT 9 UNION ALL SELECT 10 UNION ALL SELECT 11 UNION ALL SELECT 12) m;
INSERT INTO fnza_detalle_mensualidad (folio_mens, run_alu, colegio, concepto, mes, agno, fech_venc, monto_total,
                                      monto_exen_bca, monto_tot_cuota, monto_tot_cuota_d, monto_abono, estado_dtll, tercio)
  SELECT m.folio_mens, '24200244-1', 'QRB001', 'esco', m.mes, 2026, m.fech_venc, 152000, 76000, 76000, 76000, 0,
         'impg', 'NO'
  FROM fnza_mensualidad m WHERE m.run_apo = '12600644-K' AND m.agno = 2026;
