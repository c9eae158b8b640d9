-- The default period report card of the demo campus: 2º A of basic education (the attendance demo's
-- course, with this year's attendance) with grades of both semesters, a pending mark, religion and
-- orientation, two exemptions, last year's attendance and its workshops; 1º B of secondary (the grade
-- overview's course, its science components graded in both semesters) with the row of the combined
-- subject that lists it and a curricular workshop. The report cards' settings with the program's
-- values.

INSERT IGNORE INTO cfg (param, valor, descripcion, agno) VALUES
  ('BoletinRutaLogos', '', 'Carpeta compartida de aguilita.gif (vacía: no se copia)', ''),
  ('BoletinRdbSubdirector', '', 'RDB del colegio cuyos informes firma el subdirector', ''),
  ('BoletinAnnoTrimestral', '2021', 'Año de trimestres de QRH001', '');

INSERT IGNORE INTO sectores (cod_sec, nom_sec) VALUES ('0150', 'ORIENTACIÓN');

INSERT IGNORE INTO subsectores (cod_ens, num_gra, cod_sec, cod_asi, nom_asi, pn, asi_elec, ord_asi) VALUES
  ('110', 2, '0010', 1, 'LENGUAJE Y COMUNICACIÓN', 0, 'N', 1),
  ('110', 2, '0020', 2, 'MATEMÁTICA', 0, 'N', 2),
  ('110', 2, '0030', 3, 'HISTORIA, GEOGRAFÍA Y CIENCIAS SOCIALES', 0, 'N', 3),
  ('110', 2, '0130', 13, 'RELIGIÓN', 0, 'N', 4),
  ('110', 2, '0150', 22, 'ORIENTACIÓN', 0, 'N', 5);

INSERT IGNORE INTO asi_x_cur_prof (rut_prof, cod_ens, num_gra, let_cur, agno, cod_sec, cod_asi) VALUES
  ('14567890-0', '110', 2, 'A', 2026, '0010', 1), ('14567890-0', '110', 2, 'A', 2026, '0020', 2),
  ('14567890-0', '110', 2, 'A', 2026, '0030', 3), ('14567890-0', '110', 2, 'A', 2026, '0130', 13),
  ('14567890-0', '110', 2, 'A', 2026, '0150', 22);

-- Both semesters (periods 0 and 1), in both evaluation types of the campus grid (positions 0 and 1:
-- "APRENDIZAJE" 60 %, "PRUEBA GLOBAL" 40 %), so that the averages the grades give are the ones stored
-- below, which set-up's averages export computes again; two characters a grade, " P" a pending mark.
-- The period card shows each subject's first row, position 0's. The mathematics of the performance
-- statistics' students are their own (rendimiento.sql) and stay as they are.
INSERT IGNORE INTO notas (ci_alu, cod_ens, num_gra, letra_curso, cod_sec, cod_asi, num_per, cod_eva, agno, nota)
SELECT a.ci_alu, '110', 2, 'A', g.cod_sec, g.cod_asi, g.num_per, g.cod_eva, 2026, g.nota
FROM alu_x_cur a JOIN (
  SELECT '0010' AS cod_sec, 1 AS cod_asi, 0 AS num_per, 0 AS cod_eva, '6558 P70' AS nota UNION ALL
  SELECT '0010', 1, 0, 1, '64' UNION ALL
  SELECT '0010', 1, 1, 0, '606845' UNION ALL
  SELECT '0010', 1, 1, 1, '57' UNION ALL
  SELECT '0020', 2, 0, 0, '706561' UNION ALL
  SELECT '0020', 2, 0, 1, '65' UNION ALL
  SELECT '0020', 2, 1, 0, '6838' UNION ALL
  SELECT '0020', 2, 1, 1, '53' UNION ALL
  SELECT '0030', 3, 0, 0, '5538' UNION ALL
  SELECT '0030', 3, 0, 1, '46' UNION ALL
  SELECT '0030', 3, 1, 0, '50' UNION ALL
  SELECT '0030', 3, 1, 1, '50' UNION ALL
  SELECT '0130', 13, 0, 0, '6070' UNION ALL
  SELECT '0130', 13, 0, 1, '65' UNION ALL
  SELECT '0130', 13, 1, 0, '65' UNION ALL
  SELECT '0130', 13, 1, 1, '65' UNION ALL
  SELECT '0150', 22, 0, 0, '6570' UNION ALL
  SELECT '0150', 22, 0, 1, '67' UNION ALL
  SELECT '0150', 22, 1, 0, '70' UNION ALL
  SELECT '0150', 22, 1, 1, '70') g
WHERE a.agno = 2026 AND a.cod_ens = '110' AND a.num_gra = 2 AND a.let_cur = 'A'
  AND NOT EXISTS (SELECT 1 FROM notas n WHERE n.ci_alu = a.ci_alu AND n.agno = 2026 AND n.cod_ens = '110'
                  AND n.num_gra = 2 AND n.cod_asi = g.cod_asi)
ORDER BY g.cod_eva, a.ci_alu, g.cod_asi, g.num_per;

INSERT IGNORE INTO promedios (ci_alu, agno, cod_ens, num_gra, letra_curso, cod_sec, cod_asi, p1, p2, pg, nf)
SELECT a.ci_alu, 2026, '110', 2, 'A', g.cod_sec, g.cod_asi, g.p1, g.p2, g.pg, g.pg
FROM alu_x_cur a JOIN (
  SELECT '0010' AS cod_sec, 1 AS cod_asi, 6.4 AS p1, 5.7 AS p2, 6.1 AS pg UNION ALL
  SELECT '0020', 2, 6.5, 5.3, 5.9 UNION ALL
  SELECT '0030', 3, 4.6, 5.0, 4.8 UNION ALL
  SELECT '0130', 13, 6.5, 6.5, 6.5 UNION ALL
  SELECT '0150', 22, 6.7, 7.0, 6.9) g
WHERE a.agno = 2026 AND a.cod_ens = '110' AND a.num_gra = 2 AND a.let_cur = 'A';

-- Matías is exempt from history, Javiera from religion.
INSERT INTO acta_alumexi (run_alu, agno, cod_asi, razon_exim) VALUES
  ('25220107-6', 2026, 3, 'DECRETO'), ('25220105-K', 2026, 13, 'SOLICITUD DEL APODERADO');

-- Last year's attendance, in first grade.
INSERT INTO asistencia (ci_alu, ACTIVO_ALU, cod_ens, num_gra, let_cur, MES_ASIS, agno, ASI_R, ASI_T)
SELECT a.ci_alu, 'SI', '110', 1, 'A', m.mes, 2025, m.r, m.t
FROM alu_x_cur a JOIN (
  SELECT 'MAR' AS mes, 20 AS r, 19 AS t UNION ALL SELECT 'ABR', 21, 21 UNION ALL SELECT 'NOV', 19, 17) m
WHERE a.agno = 2026 AND a.cod_ens = '110' AND a.num_gra = 2 AND a.let_cur = 'A' AND a.activo_alu = 'SI';

INSERT IGNORE INTO talleres (cod_ens, num_gra, tipo_tall, cod_tall, nom_tall) VALUES
  ('110', 2, 1, 1, 'TALLER DE LECTURA'), ('110', 2, 2, 2, 'FÚTBOL'),
  ('310', 1, 1, 1, 'TALLER DE DEBATE');
INSERT INTO alumnos_talleres (ci_alu, cod_ens, numgra, let_cur, tipo_tall, cod_tall, agno) VALUES
  ('25220105-K', '110', 2, 'A', 2, 2, 2026);
INSERT INTO notas_talleres (ci_alu, cod_ens, num_gra, let_cur, tipo_tall, cod_tall, num_per, agno, nota) VALUES
  ('25220105-K', '110', 2, 'A', 1, 1, 1, 2026, '650050'), ('25220107-6', '110', 2, 'A', 1, 1, 1, 2026, '7060'),
  ('25220109-2', '110', 2, 'A', 1, 1, 1, 2026, '58'), ('25220105-K', '110', 2, 'A', 2, 2, 1, 2026, '600065'),
  ('25220105-K', '110', 2, 'A', 1, 1, 2, 2026, '68'),
  ('22333444-1', '310', 1, 'B', 1, 1, 1, 2026, '6570'), ('22444555-2', '310', 1, 'B', 1, 1, 1, 2026, '5538');
INSERT INTO promedios_talleres (ci_alu, cod_ens, num_gra, let_cur, tipo_tall, cod_tall, agno, p1, p2) VALUES
  ('25220105-K', '110', 2, 'A', 1, 1, 2026, 58, 68), ('25220107-6', '110', 2, 'A', 1, 1, 2026, 65, 0),
  ('25220109-2', '110', 2, 'A', 1, 1, 2026, 58, 0), ('25220105-K', '110', 2, 'A', 2, 2, 2026, 39, 0),
  ('22333444-1', '310', 1, 'B', 1, 1, 2026, 68, 0), ('22444555-2', '310', 1, 'B', 1, 1, 2026, 47, 0);

-- 1º B: the combined subject's row of the first semester (no grades of its own) lists it on the card.
INSERT IGNORE INTO notas (ci_alu, cod_ens, num_gra, letra_curso, cod_sec, cod_asi, num_per, cod_eva, agno, nota, tipo_eva) VALUES
  ('22333444-1', '310', 1, 'B', '0011', 6, 0, 1, 2026, '', 0), ('22444555-2', '310', 1, 'B', '0011', 6, 0, 1, 2026, '', 0);
