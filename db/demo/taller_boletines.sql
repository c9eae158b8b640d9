-- The period report cards of the demo campus (the default card with its workshop sections): 1º A of
-- basic education with grades of both semesters in every subject, a pending mark, religion and
-- orientation, two exemptions and attendance of this year and the one before; 1º A of secondary
-- with the combined science subject after its three components (each with its own grades), exam
-- cells and a curricular workshop. The report cards' settings with the program's values.

INSERT IGNORE INTO cfg (param, valor, descripcion, agno) VALUES
  ('BoletinRutaLogos', '', 'Carpeta compartida de aguilita.gif (vacía: no se copia)', ''),
  ('BoletinRdbSubdirector', '', 'RDB del colegio cuyos informes firma el subdirector', ''),
  ('BoletinAnnoTrimestral', '2021', 'Año de trimestres de QRH001', '');

INSERT IGNORE INTO sectores (cod_sec, nom_sec) VALUES ('0150', 'ORIENTACIÓN');

INSERT IGNORE INTO subsectores (cod_ens, num_gra, cod_sec, cod_asi, nom_asi, pn, asi_elec, ord_asi) VALUES
  ('110', 1, '0150', 22, 'ORIENTACIÓN', 0, 'N', 5),
  ('310', 1, '0011', 6, 'CIENCIAS NATURALES', 0, 'N', 5);
UPDATE subsectores SET ord_asi = cod_asi WHERE cod_ens = '110' AND num_gra = 1 AND cod_asi IN (1, 2, 3);
UPDATE subsectores SET ord_asi = 4 WHERE cod_ens = '110' AND num_gra = 1 AND cod_asi = 13;

INSERT IGNORE INTO asi_x_cur_prof (rut_prof, cod_ens, num_gra, let_cur, agno, cod_sec, cod_asi) VALUES
  ('13456789-9', '110', 1, 'A', 2026, '0150', 22),
  ('16789012-1', '310', 1, 'A', 2026, '0011', 6);

-- 1º A basic: both semesters (periods 0 and 1) of language, history, religion and orientation.
INSERT IGNORE INTO notas (ci_alu, cod_ens, num_gra, letra_curso, cod_sec, cod_asi, num_per, cod_eva, agno, nota)
SELECT a.ci_alu, '110', 1, 'A', g.cod_sec, g.cod_asi, g.num_per, 0, 2026, g.nota
FROM alu_x_cur a JOIN (
  SELECT '0010' AS cod_sec, 1 AS cod_asi, 0 AS num_per, '6558 P70' AS nota UNION ALL
  SELECT '0010', 1, 1, '606845' UNION ALL
  SELECT '0030', 3, 0, '5538' UNION ALL
  SELECT '0030', 3, 1, '50' UNION ALL
  SELECT '0130', 13, 0, '6070' UNION ALL
  SELECT '0130', 13, 1, '65' UNION ALL
  SELECT '0150', 22, 0, '6570' UNION ALL
  SELECT '0150', 22, 1, '70') g
WHERE a.agno = 2026 AND a.cod_ens = '110' AND a.num_gra = 1 AND a.let_cur = 'A';

INSERT INTO promedios (ci_alu, agno, cod_ens, num_gra, letra_curso, cod_sec, cod_asi, p1, p2)
SELECT a.ci_alu, 2026, '110', 1, 'A', g.cod_sec, g.cod_asi, g.p1, g.p2
FROM alu_x_cur a JOIN (
  SELECT '0010' AS cod_sec, 1 AS cod_asi, 6.4 AS p1, 5.7 AS p2 UNION ALL
  SELECT '0030', 3, 4.6, 5.0 UNION ALL
  SELECT '0130', 13, 6.5, 6.5 UNION ALL
  SELECT '0150', 22, 6.7, 7.0) g
WHERE a.agno = 2026 AND a.cod_ens = '110' AND a.num_gra = 1 AND a.let_cur = 'A'
ON DUPLICATE KEY UPDATE p1 = VALUES(p1), p2 = VALUES(p2);

-- Tomás is exempt from history, Sofía from religion.
INSERT INTO acta_alumexi (run_alu, agno, cod_asi, razon_exim) VALUES
  ('23456782-9', 2026, 3, 'DECRETO'), ('23456781-0', 2026, 13, 'SOLICITUD DEL APODERADO');

-- Attendance of 1º A in 2025 (then in kindergarten) and 2026.
INSERT INTO asistencia (ci_alu, ACTIVO_ALU, cod_ens, num_gra, let_cur, MES_ASIS, agno, ASI_R, ASI_T)
SELECT a.ci_alu, 'SI', '110', 1, 'A', m.mes, m.agno, m.r, m.r - (CAST(RIGHT(a.ci_alu, 1) AS UNSIGNED) % 4)
FROM alu_x_cur a JOIN (
  SELECT 'MAR' AS mes, 2025 AS agno, 20 AS r UNION ALL SELECT 'ABR', 2025, 21 UNION ALL
  SELECT 'NOV', 2025, 19 UNION ALL SELECT 'MAR', 2026, 22 UNION ALL SELECT 'ABR', 2026, 21 UNION ALL
  SELECT 'MAY', 2026, 20) m
WHERE a.agno = 2026 AND a.cod_ens = '110' AND a.num_gra = 1 AND a.let_cur = 'A' AND a.ci_alu REGEXP '[0-9]$';

-- 1º A secondary: the three science components before the combined subject, exam cells after the
-- twelfth grade, both semesters.
INSERT IGNORE INTO notas (ci_alu, cod_ens, num_gra, letra_curso, cod_sec, cod_asi, num_per, cod_eva, agno, nota)
SELECT a.ci_alu, '310', 1, 'A', g.cod_sec, g.cod_asi, g.num_per, 0, 2026, g.nota
FROM alu_x_cur a JOIN (
  SELECT '0010' AS cod_sec, 1 AS cod_asi, 0 AS num_per, CONCAT('6055', REPEAT(' ', 20), '6058') AS nota UNION ALL
  SELECT '0011', 3, 0, '60' UNION ALL
  SELECT '0011', 7, 0, '50' UNION ALL
  SELECT '0011', 8, 0, '6038' UNION ALL
  SELECT '0011', 6, 0, '' UNION ALL
  SELECT '0010', 1, 1, '65' UNION ALL
  SELECT '0011', 3, 1, '55' UNION ALL
  SELECT '0011', 7, 1, '62' UNION ALL
  SELECT '0011', 8, 1, '48' UNION ALL
  SELECT '0011', 6, 1, '') g
WHERE a.agno = 2026 AND a.cod_ens = '310' AND a.num_gra = 1 AND a.let_cur = 'A';

INSERT INTO promedios (ci_alu, agno, cod_ens, num_gra, letra_curso, cod_sec, cod_asi, p1, p2)
SELECT a.ci_alu, 2026, '310', 1, 'A', g.cod_sec, g.cod_asi, g.p1, g.p2
FROM alu_x_cur a JOIN (
  SELECT '0010' AS cod_sec, 1 AS cod_asi, 5.8 AS p1, 6.5 AS p2 UNION ALL
  SELECT '0011', 3, 6.0, 5.5 UNION ALL
  SELECT '0011', 7, 5.0, 6.2 UNION ALL
  SELECT '0011', 8, 4.9, 4.8) g
WHERE a.agno = 2026 AND a.cod_ens = '310' AND a.num_gra = 1 AND a.let_cur = 'A'
ON DUPLICATE KEY UPDATE p1 = VALUES(p1), p2 = VALUES(p2);

INSERT IGNORE INTO talleres (cod_ens, num_gra, tipo_tall, cod_tall, nom_tall) VALUES
  ('310', 1, 1, 1, 'TALLER DE DEBATE'), ('310', 1, 2, 2, 'SELECCIÓN DE VÓLEIBOL');
INSERT INTO alumnos_talleres (ci_alu, cod_ens, numgra, let_cur, tipo_tall, cod_tall, agno) VALUES
  ('22111222-8', '310', 1, 'A', 2, 2, 2026);
INSERT INTO notas_talleres (ci_alu, cod_ens, num_gra, let_cur, tipo_tall, cod_tall, num_per, agno, nota) VALUES
  ('22111222-8', '310', 1, 'A', 1, 1, 1, 2026, '650050'), ('22222333-9', '310', 1, 'A', 1, 1, 1, 2026, '7060'),
  ('22111222-8', '310', 1, 'A', 2, 2, 1, 2026, '600065'), ('22111222-8', '310', 1, 'A', 1, 1, 2, 2026, '68');
INSERT INTO promedios_talleres (ci_alu, cod_ens, num_gra, let_cur, tipo_tall, cod_tall, agno, p1, p2) VALUES
  ('22111222-8', '310', 1, 'A', 1, 1, 2026, 58, 68), ('22222333-9', '310', 1, 'A', 1, 1, 2026, 65, 0),
  ('22111222-8', '310', 1, 'A', 2, 2, 2026, 39, 0);
