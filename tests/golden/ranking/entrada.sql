-- The stored averages of 1º A (teaching type 110) whose ranking is 110-1A.txt: two subjects, a row
-- without first-period average (0.0), a formative row and a row of another course, which do not count.
INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu) VALUES
  ('11111111-1', 'PÉREZ', 'SOTO', 'ANA'),
  ('22222222-2', 'MUÑOZ', 'ÑANCO', 'JOSÉ'),
  ('33333333-3', 'ROJAS', 'VERA', 'LUIS'),
  ('44444444-4', 'SOTO', 'DÍAZ', 'EVA');
INSERT INTO promedios (ci_alu, cod_ens, num_gra, letra_curso, cod_sec, cod_asi, agno, tipo_eva, p1) VALUES
  ('11111111-1', '110', 1, 'A', '0010', 1, 2026, 0, 6.0),
  ('11111111-1', '110', 1, 'A', '0020', 2, 2026, 0, 6.5),
  ('11111111-1', '110', 1, 'A', '0020', 2, 2026, 1, 1.0),
  ('22222222-2', '110', 1, 'A', '0010', 1, 2026, 0, 5.6),
  ('22222222-2', '110', 1, 'A', '0020', 2, 2026, 0, 5.7),
  ('22222222-2', '110', 1, 'A', '0030', 3, 2026, 0, 0.0),
  ('33333333-3', '110', 1, 'A', '0010', 1, 2025, 0, 4.0),
  ('33333333-3', '110', 2, 'A', '0010', 1, 2026, 0, 7.0),
  ('44444444-4', '110', 1, 'A', '0010', 1, 2026, 0, 0.0);
