-- Demo campus, discipline: annotations of 1º A of basic education in 2026 (one student with a
-- 2025 annotation only, so the year's counts show "Null" beside others' zeros), a person barred
-- from two students by one court order, and two users: one who keeps the measures register, one
-- who only sees its listing. The students are attendance.sql's.

INSERT INTO observaciones (ci_alu, fecha, agno, cod_tip_obs, observacion) VALUES
  ('25220100-9', '2026-03-12 10:15:00', 2026, 0, 'Ayuda a sus compañeros en clases de matemática.'),
  ('25220100-9', '2026-04-02 09:00:00', 2026, 1, 'Llega atrasado tres días seguidos.'),
  ('25220101-7', '2026-03-20 11:30:00', 2026, 1, 'No trae materiales.'),
  ('25220101-7', '2026-04-08 12:00:00', 2026, 1, 'Interrumpe la clase.'),
  ('25220101-7', '2026-04-15 08:45:00', 2026, 2, 'Firma compromiso disciplinario con su apoderada.'),
  ('25220102-5', '2025-11-20 10:00:00', 2025, 0, 'Destaca en la feria científica.');

INSERT INTO medidas_cautelares (run_mc, ape_pat_mc, ape_mat_mc, nombres_mc, dir_mc, comuna_mc, tribunal_mc,
  orden_por_mc, fecha_inicio_mc, fecha_termino_mc, dias_hab_mc, observacion_mc, run_alu_mc, permanente) VALUES
  ('9876543-3', 'MORALES', 'PAREDES', 'LUIS ALBERTO', 'Los Olmos 455', '13110', '2º Juzgado de Familia de Santiago',
   'Jueza Carmen Ibáñez', '2026-03-02', NULL, '90', 'No puede acercarse al colegio ni retirar al alumno.',
   '25220100-9', 'NO'),
  ('9876543-3', 'MORALES', 'PAREDES', 'LUIS ALBERTO', 'Los Olmos 455', '13110', '2º Juzgado de Familia de Santiago',
   'Jueza Carmen Ibáñez', '2026-03-02', '2026-12-18', '90', 'No puede retirar a la alumna.', '25220105-K', 'SI');

INSERT INTO usuarios (aut_nombre_usuario, nombre_completo_usu, cargo_usu, rut_usu, MEDIDAS_CAUTELARES) VALUES
  ('MCONVIVENCIA', 'MARÍA JOSÉ CONVIVENCIA ROJAS', 'ENCARGADA CONVIVENCIA', '14567890-3', '1'),
  ('PINSPECTOR', 'PABLO INSPECTOR SOTO', 'INSPECTOR', '13456789-5', '0');
