-- Demo campus "Ardessa Brisal", attendance reports: the validations of Monday 6 April 2026 (one
-- course twice), the day's audit rows of both registers, medical leaves of 2026 (one across two
-- months, two of one student with one reason) and 2025 registers of three courses, which the 2025
-- builder expands.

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
