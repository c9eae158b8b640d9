-- Demo campus "Ardessa Brisal", attendance reports: the validations of Monday 6 April 2026 (one
-- course twice), the day's audit rows of both registers, medical leaves of 2026 (one across two
-- months, two of one student with one reason) and 2025 registers of three courses, which the 2025
-- builder expands, with those students' enrolments and class rows of 2025 from its period's first
-- day. The rest of 2026's register (May to December; CATALINA ROJAS absent on Mondays, so under
-- 85 %) lets the season's reports find the month they run in.

INSERT INTO valida_asistencia (fecha, hora, cod_ens, num_gra, let_cur, nombre_usuario) VALUES
  ('2026-04-06', '08:12:40', '110', 1, 'A', 'MARÍA JOSÉ LAGOS'),
  ('2026-04-06', '12:05:03', '110', 1, 'A', 'MARÍA JOSÉ LAGOS'),
  ('2026-04-06', '09:30:00', '996', 1, 'A', 'PAULA ITURRA');

INSERT INTO hist_vitacora_asistencia (login_usuario, nombre_usuario, IP, PC, Fecha, Hora, rut_usu, accion, accion_detalle) VALUES
  ('MLAGOS', 'MARÍA JOSÉ LAGOS', '10.0.0.21', 'SECRETARIA-1', '2026-04-06', '08:10:00', '12345678-5',
   'Ingreso de Asistencia', 'Se ha modificado la asistencia al curso 1º Básica A para el año 2026'),
  ('PITURRA', 'PAULA ITURRA', '10.0.0.22', 'SECRETARIA-2', '2026-04-06', '09:28:00', '9876543-3',
   'Ingreso de Asistencia', 'Se ha modificado la asistencia al curso 1º PreKinder A para el año 2026');

INSERT INTO hist_vitacora_atrasos (login_usuario, nombre_usuario, IP, PC, Fecha, Hora, rut_usu, accion, accion_detalle) VALUES
  ('MLAGOS', 'MARÍA JOSÉ LAGOS', '10.0.0.21', 'SECRETARIA-1', '2026-04-06', '08:20:00', '12345678-5',
   'Ingreso de Atrasos', 'Se ha modificado los atrasos al curso 1º Básica A para el año 2026');

INSERT INTO fnza_licencias (agno, desde, hasta, ci_alu, motivo, folio) VALUES
  (2026, '2026-03-30', '2026-04-03', '25220100-9', 'BRONQUITIS', 5101),
  (2026, '2026-03-10', '2026-03-11', '25220101-7', 'GRIPE', 5102),
  (2026, '2026-04-14', '2026-04-15', '25220101-7', 'GRIPE', 5103),
  (2026, '2026-04-20', '2026-04-24', '25220111-4', 'VARICELA', 5104);

INSERT INTO asistencia (ci_alu, ACTIVO_ALU, cod_ens, num_gra, let_cur, MES_ASIS, ASIS, FEC_MAT, agno, ASI_R, ASI_T) VALUES
  ('25220105-K', 'SI', '110', 1, 'A', 'MAR', '  ·····  ··X··  ·····  ·····  ·', '2025-02-17', 2025, 21, 20),
  ('25220105-K', 'SI', '110', 1, 'A', 'ABR', '·X··  ·····  ····   ·····  ··· ', '2025-02-17', 2025, 21, 20),
  ('25220107-6', 'SI', '110', 1, 'A', 'MAR', '  ·····  ·····  X····  ·····  X', '2025-02-17', 2025, 21, 19),
  ('25220107-6', 'SI', '110', 1, 'A', 'ABR', '····  ·····  ····   ·····  ··· ', '2025-02-17', 2025, 21, 21),
  ('25220100-9', 'SI', '996', 1, 'A', 'MAR', '  ·····  ·····  ·····  ·····  ·', '2025-02-17', 2025, 21, 21),
  ('25220100-9', 'SI', '996', 1, 'A', 'ABR', '····  ··X··  ····   X····  ··· ', '2025-02-17', 2025, 21, 19),
  ('25220101-7', 'SI', '996', 1, 'A', 'MAR', '  X····  ·····  ··X··  ·····  ·', '2025-02-17', 2025, 21, 19),
  ('25220101-7', 'SI', '996', 1, 'A', 'ABR', '····  ·····  ····   ·····  ··· ', '2025-02-17', 2025, 21, 21),
  ('25220110-6', 'SI', '111', 1, 'A', 'MAR', '  ·····  ·····  ·····  ··X··  ·', '2025-02-17', 2025, 21, 20),
  ('25220110-6', 'SI', '111', 1, 'A', 'ABR', '····  ·····  ····   ·····  ·X· ', '2025-02-17', 2025, 21, 20);

INSERT INTO cfg (param, valor, descripcion, agno) VALUES
  ('PerEscIni', '2025-03-03', 'Inicio del periodo escolar', '2025');

INSERT INTO matriculas (ci_alu, anno_mat, num_mat, cod_ens, num_gra, activo_alu, cod_jor, fec_mat, fec_retiro, confirmado) VALUES
  ('25220105-K', 2025, 801, '110', 1, 'SI', '1', '2025-02-17', '1111-11-11', 'SI'),
  ('25220107-6', 2025, 802, '110', 1, 'SI', '1', '2025-02-17', '1111-11-11', 'SI'),
  ('25220100-9', 2025, 803, '996', 1, 'SI', '2', '2025-02-17', '1111-11-11', 'SI'),
  ('25220101-7', 2025, 804, '996', 1, 'SI', '2', '2025-02-17', '1111-11-11', 'SI'),
  ('25220110-6', 2025, 805, '111', 1, 'SI', '2', '2025-02-17', '1111-11-11', 'SI');

INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, fec_mat, fec_cam, fec_ing_curso, activo_alu) VALUES
  ('25220105-K', 2025, '110', 1, 'A', '2025-02-17', '1111-11-11', '2025-03-03', 'SI'),
  ('25220107-6', 2025, '110', 1, 'A', '2025-02-17', '1111-11-11', '2025-03-03', 'SI'),
  ('25220100-9', 2025, '996', 1, 'A', '2025-02-17', '1111-11-11', '2025-03-03', 'SI'),
  ('25220101-7', 2025, '996', 1, 'A', '2025-02-17', '1111-11-11', '2025-03-03', 'SI'),
  ('25220110-6', 2025, '111', 1, 'A', '2025-02-17', '1111-11-11', '2025-03-03', 'SI');

INSERT INTO asistencia (ci_alu, ACTIVO_ALU, cod_ens, num_gra, let_cur, MES_ASIS, ASIS, FEC_MAT, agno, ASI_R, ASI_T)
WITH RECURSIVE dias_demo (d) AS (
  SELECT DATE('2026-05-01') UNION ALL SELECT d + INTERVAL 1 DAY FROM dias_demo WHERE d < '2026-12-31'
)
SELECT a.ci_alu, 'SI', a.cod_ens, a.num_gra, a.let_cur,
       ELT(MONTH(MIN(x.d)), 'ENE', 'FEB', 'MAR', 'ABR', 'MAY', 'JUN', 'JUL', 'AGO', 'SEP', 'OCT', 'NOV', 'DIC'),
       GROUP_CONCAT(IF(WEEKDAY(x.d) >= 5, ' ', IF(WEEKDAY(x.d) = 0 AND a.ci_alu = '25220101-7', 'X', '·'))
                    ORDER BY x.d SEPARATOR ''),
       a.fec_mat, 2026, SUM(WEEKDAY(x.d) < 5), SUM(WEEKDAY(x.d) < 5 AND NOT (WEEKDAY(x.d) = 0 AND a.ci_alu = '25220101-7'))
FROM alu_x_cur a JOIN dias_demo x
WHERE a.agno = 2026 AND a.activo_alu = 'SI' AND a.ci_alu LIKE '252201%'
GROUP BY a.ci_alu, a.cod_ens, a.num_gra, a.let_cur, a.fec_mat, MONTH(x.d);
