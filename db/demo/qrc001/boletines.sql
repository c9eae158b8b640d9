-- The demo campus as QRC001, for its two-page period report cards: 6º A of basic education in 2026
-- (the formative card) with two students, two subjects and religion, summative and formative grades
-- with exam cells, their averages and a curricular workshop; 1º B of secondary, for the
-- summative-and-formative card, language with its exam. Applied with notas_formativas.sql, once.

INSERT IGNORE INTO cursos (agno, cod_ens, num_gra, let_cur, num_sal, rut_prof, cod_jor, vacantes_cur, valida) VALUES
  (2026, '110', 6, 'A', '106', '13456789-9', '1', 45, 'NO');

INSERT IGNORE INTO subsectores (cod_ens, num_gra, cod_sec, cod_asi, nom_asi, pn, asi_elec, ord_asi) VALUES
  ('110', 6, '0010', 1, 'LENGUAJE Y COMUNICACIÓN', 0, 'N', 1),
  ('110', 6, '0020', 2, 'MATEMÁTICA', 0, 'N', 2),
  ('110', 6, '0130', 13, 'RELIGIÓN', 0, 'N', 3);

INSERT IGNORE INTO asi_x_cur_prof (rut_prof, cod_ens, num_gra, let_cur, agno, cod_sec, cod_asi) VALUES
  ('13456789-9', '110', 6, 'A', 2026, '0010', 1),
  ('13456789-9', '110', 6, 'A', 2026, '0020', 2),
  ('13456789-9', '110', 6, 'A', 2026, '0130', 13);

INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu, sex_alu, fec_nacalu, cod_ens, num_gra, cod_jor,
                         cod_geo, matriculado_alu) VALUES
  ('24567811-K', 'GALLARDO', 'HERRERA', 'VICENTE', 'M', '2014-05-14', '110', 6, '1', '13201', 1),
  ('24567812-8', 'IBÁÑEZ', 'JARA', 'CATALINA', 'F', '2014-08-21', '110', 6, '1', '13201', 1);

INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, fec_mat, fec_cam, fec_ing_curso, activo_alu) VALUES
  ('24567811-K', 2026, '110', 6, 'A', '2025-12-02', '1111-11-11', '2026-03-02', 'SI'),
  ('24567812-8', 2026, '110', 6, 'A', '2025-12-02', '1111-11-11', '2026-03-02', 'SI');

-- Summative (tipo_eva 0) and formative (1) grades of the first semester; the exam of 6,0 and the
-- partial average of 5,5 in cells 13 and 14.
INSERT IGNORE INTO notas (ci_alu, cod_ens, num_gra, letra_curso, cod_sec, cod_asi, num_per, cod_eva, agno, nota, tipo_eva)
SELECT a.ci_alu, '110', 6, 'A', g.cod_sec, g.cod_asi, 0, 1, 2026, g.nota, g.tipo
FROM alu_x_cur a JOIN (
  SELECT '0010' AS cod_sec, 1 AS cod_asi, CONCAT('605538', REPEAT(' ', 18), '6055') AS nota, 0 AS tipo UNION ALL
  SELECT '0010', 1, '7065', 1 UNION ALL
  SELECT '0020', 2, '50 P45', 0 UNION ALL
  SELECT '0020', 2, '60', 1 UNION ALL
  SELECT '0130', 13, '6570', 0 UNION ALL
  SELECT '0130', 13, '70', 1) g
WHERE a.agno = 2026 AND a.cod_ens = '110' AND a.num_gra = 6 AND a.let_cur = 'A';

INSERT IGNORE INTO promedios (ci_alu, agno, cod_ens, num_gra, letra_curso, cod_sec, cod_asi, p1, p2, tipo_eva)
SELECT a.ci_alu, 2026, '110', 6, 'A', g.cod_sec, g.cod_asi, g.p1, 0.0, g.tipo
FROM alu_x_cur a JOIN (
  SELECT '0010' AS cod_sec, 1 AS cod_asi, 5.1 AS p1, 0 AS tipo UNION ALL
  SELECT '0010', 1, 6.8, 1 UNION ALL
  SELECT '0020', 2, 4.8, 0 UNION ALL
  SELECT '0020', 2, 6.0, 1 UNION ALL
  SELECT '0130', 13, 6.8, 0 UNION ALL
  SELECT '0130', 13, 7.0, 1) g
WHERE a.agno = 2026 AND a.cod_ens = '110' AND a.num_gra = 6 AND a.let_cur = 'A';

INSERT IGNORE INTO talleres (cod_ens, num_gra, tipo_tall, cod_tall, nom_tall) VALUES ('110', 6, 1, 3, 'TALLER DE CIENCIAS');
INSERT INTO notas_talleres (ci_alu, cod_ens, num_gra, let_cur, tipo_tall, cod_tall, num_per, agno, nota) VALUES
  ('24567811-K', '110', 6, 'A', 1, 3, 1, 2026, '6500'), ('24567812-8', '110', 6, 'A', 1, 3, 1, 2026, '58');
INSERT INTO promedios_talleres (ci_alu, cod_ens, num_gra, let_cur, tipo_tall, cod_tall, agno, p1, p2) VALUES
  ('24567811-K', '110', 6, 'A', 1, 3, 2026, 65, 0), ('24567812-8', '110', 6, 'A', 1, 3, 2026, 58, 0);

-- 1º B of secondary: language with its exam (6,0) and partial average (5,5) after the twelfth grade,
-- summative and formative, for the summative-and-formative card, in place of the first semester's
-- language grades of the demo's own grid.
DELETE FROM notas WHERE agno = 2026 AND cod_ens = '310' AND num_gra = 1 AND letra_curso = 'B' AND cod_sec = '0010'
  AND cod_asi = 1 AND num_per = 0;
INSERT IGNORE INTO notas (ci_alu, cod_ens, num_gra, letra_curso, cod_sec, cod_asi, num_per, cod_eva, agno, nota, tipo_eva) VALUES
  ('22333444-1', '310', 1, 'B', '0010', 1, 0, 0, 2026, CONCAT('6055', REPEAT(' ', 20), '6055'), 0),
  ('22333444-1', '310', 1, 'B', '0010', 1, 0, 0, 2026, '70', 1),
  ('22444555-2', '310', 1, 'B', '0010', 1, 0, 0, 2026, CONCAT('4538', REPEAT(' ', 20), '4042'), 0);
