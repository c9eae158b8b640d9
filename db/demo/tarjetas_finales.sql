-- The annual report cards of the demo campus. 1º B of secondary (2026), whose science components 3, 7
-- and 8 come before the combined subject 6, gains the year's finals: language, mathematics with three
-- evaluations (Bastián exempt from it), history with a grade in the eleventh slot (`pn`), religion,
-- a workshop of each type and both students' final situations. Its two students' 4º B of basic
-- education in 2021, QRH001's trimester year: grades of three trimesters and `periodos_trimestral`.

INSERT IGNORE INTO evaluaciones (cod_eva, des_eva, porcentaje_eva, notas_eva, color_fondo_eva, color_texto_eva) VALUES
  (3, 'EXAMEN', 20, 1, 16777215, 0);

INSERT IGNORE INTO subsectores (cod_ens, num_gra, cod_sec, cod_asi, nom_asi, pn, asi_elec, ord_asi) VALUES
  ('310', 1, '0020', 2, 'MATEMÁTICA', 0, 'N', 6),
  ('310', 1, '0030', 9, 'HISTORIA, GEOGRAFÍA Y CIENCIAS SOCIALES', 1, 'N', 7),
  ('310', 1, '0130', 13, 'RELIGIÓN', 0, 'N', 8);

-- Language and mathematics by three evaluation positions; history's eleventh slot ("70") after eight
-- blank ones; religion as a concept. Position 0 of the campus grid ("APRENDIZAJE") completes each
-- period, so that its average is the stored one the demo's averages export computes again (with
-- mathematics' third position, "EXAMEN" at 20 %, the weights add up to 120 %).
INSERT INTO notas (ci_alu, cod_ens, num_gra, letra_curso, cod_sec, cod_asi, num_per, cod_eva, agno, nota, tipo_eva) VALUES
  ('22333444-1', '310', 1, 'B', '0010', 1, 0, 0, 2026, '5654', 0), ('22333444-1', '310', 1, 'B', '0010', 1, 0, 1, 2026, '5258', 0),
  ('22444555-2', '310', 1, 'B', '0010', 1, 0, 0, 2026, '3840', 0), ('22444555-2', '310', 1, 'B', '0010', 1, 0, 1, 2026, '3642', 0),
  ('22333444-1', '310', 1, 'B', '0010', 1, 1, 0, 2026, '5557', 0), ('22444555-2', '310', 1, 'B', '0010', 1, 1, 0, 2026, '4345', 0),
  ('22333444-1', '310', 1, 'B', '0020', 2, 0, 0, 2026, '4549', 0), ('22333444-1', '310', 1, 'B', '0020', 2, 1, 0, 2026, '4246', 0),
  ('22333444-1', '310', 1, 'B', '0030', 9, 0, 0, 2026, '6563', 0), ('22333444-1', '310', 1, 'B', '0030', 9, 1, 0, 2026, '6569', 0),
  ('22444555-2', '310', 1, 'B', '0030', 9, 0, 0, 2026, '4850', 0), ('22444555-2', '310', 1, 'B', '0030', 9, 1, 0, 2026, '5153', 0),
  ('22333444-1', '310', 1, 'B', '0130', 13, 0, 0, 2026, '6870', 0), ('22333444-1', '310', 1, 'B', '0130', 13, 1, 0, 2026, '7070', 0),
  ('22444555-2', '310', 1, 'B', '0130', 13, 0, 0, 2026, '5860', 0), ('22444555-2', '310', 1, 'B', '0130', 13, 1, 0, 2026, '5759', 0),
  ('22333444-1', '310', 1, 'B', '0010', 1, 1, 1, 2026, '5855', 0), ('22444555-2', '310', 1, 'B', '0010', 1, 1, 1, 2026, '4445', 0),
  ('22333444-1', '310', 1, 'B', '0020', 2, 0, 1, 2026, '6065', 0), ('22333444-1', '310', 1, 'B', '0020', 2, 1, 1, 2026, '6258', 0),
  ('22333444-1', '310', 1, 'B', '0020', 2, 0, 2, 2026, '64', 0),   ('22333444-1', '310', 1, 'B', '0020', 2, 1, 2, 2026, '60', 0),
  ('22333444-1', '310', 1, 'B', '0020', 2, 0, 3, 2026, '70', 0),   ('22333444-1', '310', 1, 'B', '0020', 2, 1, 3, 2026, '66', 0),
  ('22444555-2', '310', 1, 'B', '0020', 2, 0, 1, 2026, '', 0),     ('22444555-2', '310', 1, 'B', '0020', 2, 1, 1, 2026, '', 0),
  ('22333444-1', '310', 1, 'B', '0030', 9, 0, 1, 2026, CONCAT('6050', REPEAT(' ', 16), '70'), 0),
  ('22333444-1', '310', 1, 'B', '0030', 9, 1, 1, 2026, '6668', 0),
  ('22444555-2', '310', 1, 'B', '0030', 9, 0, 1, 2026, '4550', 0), ('22444555-2', '310', 1, 'B', '0030', 9, 1, 1, 2026, '52', 0),
  ('22333444-1', '310', 1, 'B', '0130', 13, 0, 1, 2026, '6570', 0), ('22333444-1', '310', 1, 'B', '0130', 13, 1, 1, 2026, '70', 0),
  ('22444555-2', '310', 1, 'B', '0130', 13, 0, 1, 2026, '5560', 0), ('22444555-2', '310', 1, 'B', '0130', 13, 1, 1, 2026, '58', 0);

INSERT INTO promedios (ci_alu, agno, cod_ens, num_gra, letra_curso, cod_sec, cod_asi, p1, p2, nf) VALUES
  ('22333444-1', 2026, '310', 1, 'B', '0020', 2, 6.5, 6.2, 6.4), ('22333444-1', 2026, '310', 1, 'B', '0030', 9, 6.0, 6.7, 6.4),
  ('22333444-1', 2026, '310', 1, 'B', '0130', 13, 6.8, 7.0, 6.9),
  ('22444555-2', 2026, '310', 1, 'B', '0020', 2, 0.0, 0.0, 0.0), ('22444555-2', 2026, '310', 1, 'B', '0030', 9, 4.8, 5.2, 5.0),
  ('22444555-2', 2026, '310', 1, 'B', '0130', 13, 5.8, 5.8, 5.8);

INSERT INTO acta_alumexi (run_alu, agno, cod_asi, razon_exim) VALUES ('22444555-2', 2026, 2, 'DECRETO');

-- The debate workshop's second semester, and Constanza's volleyball (free choice).
INSERT IGNORE INTO talleres (cod_ens, num_gra, tipo_tall, cod_tall, nom_tall) VALUES ('310', 1, 2, 2, 'VÓLEIBOL');
INSERT INTO notas_talleres (ci_alu, cod_ens, num_gra, let_cur, tipo_tall, cod_tall, num_per, agno, nota) VALUES
  ('22333444-1', '310', 1, 'B', 1, 1, 2, 2026, '6058'), ('22444555-2', '310', 1, 'B', 1, 1, 2, 2026, '50'),
  ('22333444-1', '310', 1, 'B', 2, 2, 1, 2026, '5560'), ('22333444-1', '310', 1, 'B', 2, 2, 2, 2026, '60');
UPDATE promedios_talleres SET p2 = 59 WHERE ci_alu = '22333444-1' AND agno = 2026 AND tipo_tall = 1 AND cod_tall = 1;
UPDATE promedios_talleres SET p2 = 50 WHERE ci_alu = '22444555-2' AND agno = 2026 AND tipo_tall = 1 AND cod_tall = 1;
INSERT INTO promedios_talleres (ci_alu, cod_ens, num_gra, let_cur, tipo_tall, cod_tall, agno, p1, p2) VALUES
  ('22333444-1', '310', 1, 'B', 2, 2, 2026, 58, 60);

UPDATE matriculas SET cod_sit = 'P' WHERE ci_alu = '22333444-1' AND anno_mat = 2026;
UPDATE matriculas SET cod_sit = 'R' WHERE ci_alu = '22444555-2' AND anno_mat = 2026;

-- 2021: QRH001's trimester year (cfg BoletinAnnoTrimestral).
INSERT INTO periodos_trimestral (num_per, des_per) VALUES
  (0, 'PRIMER TRIMESTRE'), (1, 'SEGUNDO TRIMESTRE'), (2, 'TERCER TRIMESTRE');

INSERT IGNORE INTO subsectores (cod_ens, num_gra, cod_sec, cod_asi, nom_asi, pn, asi_elec, ord_asi) VALUES
  ('110', 4, '0010', 1, 'LENGUAJE Y COMUNICACIÓN', 0, 'N', 1),
  ('110', 4, '0020', 2, 'MATEMÁTICA', 0, 'N', 2),
  ('110', 4, '0130', 13, 'RELIGIÓN', 0, 'N', 3);

INSERT INTO cursos (agno, cod_ens, num_gra, let_cur, num_sal, rut_prof, cod_jor, vacantes_cur, valida) VALUES
  (2021, '110', 4, 'B', '104', '09876543-2', '1', 45, 'NO');
INSERT INTO asi_x_cur_prof (rut_prof, cod_ens, num_gra, let_cur, agno, cod_sec, cod_asi) VALUES
  ('09876543-2', '110', 4, 'B', 2021, '0010', 1), ('09876543-2', '110', 4, 'B', 2021, '0020', 2),
  ('09876543-2', '110', 4, 'B', 2021, '0130', 13);
INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, fec_mat, fec_cam, fec_ing_curso, activo_alu) VALUES
  ('22333444-1', 2021, '110', 4, 'B', '2020-12-10', '1111-11-11', '2021-03-01', 'SI'),
  ('22444555-2', 2021, '110', 4, 'B', '2020-12-10', '1111-11-11', '2021-03-01', 'SI');
INSERT INTO matriculas (ci_alu, anno_mat, cod_ens, num_gra, activo_alu, cod_jor, fec_mat, confirmado, cod_sit, fec_retiro) VALUES
  ('22333444-1', 2021, '110', 4, 'SI', '1', '2020-12-10', 'SI', 'P', '1111-11-11'),
  ('22444555-2', 2021, '110', 4, 'SI', '1', '2020-12-10', 'SI', 'P', '1111-11-11');

-- Positions of the campus grid's evaluation types, as grade entry writes them: 0 "APRENDIZAJE", 1 "PRUEBA GLOBAL".
INSERT INTO notas (ci_alu, cod_ens, num_gra, letra_curso, cod_sec, cod_asi, num_per, cod_eva, agno, nota, tipo_eva)
SELECT a.ci_alu, '110', 4, 'B', g.cod_sec, g.cod_asi, g.num_per, g.cod_eva, 2021, g.nota, 0
FROM alu_x_cur a JOIN (
  SELECT '0010' AS cod_sec, 1 AS cod_asi, 0 AS num_per, 0 AS cod_eva, '6055' AS nota UNION ALL
  SELECT '0010', 1, 1, 0, '6266' UNION ALL
  SELECT '0010', 1, 2, 0, '65' UNION ALL
  SELECT '0010', 1, 2, 1, '60' UNION ALL
  SELECT '0020', 2, 0, 0, '5048' UNION ALL
  SELECT '0020', 2, 1, 0, '55' UNION ALL
  SELECT '0020', 2, 2, 0, '5860' UNION ALL
  SELECT '0130', 13, 0, 0, '70' UNION ALL
  SELECT '0130', 13, 1, 0, '6570' UNION ALL
  SELECT '0130', 13, 2, 0, '70') g
WHERE a.agno = 2021 AND a.cod_ens = '110' AND a.num_gra = 4 AND a.let_cur = 'B';

INSERT INTO promedios (ci_alu, agno, cod_ens, num_gra, letra_curso, cod_sec, cod_asi, p1, p2, p3, nf)
SELECT a.ci_alu, 2021, '110', 4, 'B', g.cod_sec, g.cod_asi, g.p1, g.p2, g.p3, g.nf
FROM alu_x_cur a JOIN (
  SELECT '0010' AS cod_sec, 1 AS cod_asi, 5.8 AS p1, 6.4 AS p2, 6.3 AS p3, 6.2 AS nf UNION ALL
  SELECT '0020', 2, 4.9, 5.5, 5.9, 5.4 UNION ALL
  SELECT '0130', 13, 7.0, 6.8, 7.0, 6.9) g
WHERE a.agno = 2021 AND a.cod_ens = '110' AND a.num_gra = 4 AND a.let_cur = 'B';
