-- School 12345-6 in 2026: students at exactly 85 % and at 84.99 %, one without attendance, one
-- whose months have no school days, one with two active course places, a RUN with a leading zero
-- and check digit K, and a withdrawn student who attended (no line).
INSERT INTO establecimientos (rdb, nom_est, rut_est, rut_sostenedor, dir_est, localidad_est) VALUES
  ('12345-6', 'CENTRO EDUCACIONAL ÑUBLE SUR', '76543210-9', '76543210-9', 'Av. Los Aromos 123', 'Chillán');
INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, activo_alu) VALUES
  ('11111111-1', 2026, '110', 1, 'A', 'SI'),
  ('22222222-2', 2026, '110', 1, 'A', 'SI'),
  ('33333333-3', 2026, '110', 2, 'A', 'SI'),
  ('44444444-4', 2026, '110', 2, 'A', 'SI'),
  ('05555555-K', 2026, '110', 3, 'A', 'SI'),
  ('05555555-K', 2026, '310', 1, 'B', 'SI'),
  ('66666666-6', 2026, '110', 3, 'A', 'NO');
INSERT INTO asistencia (ci_alu, agno, cod_ens, num_gra, ASI_R, ASI_T) VALUES
  ('11111111-1', 2026, '110', 1, 10, 9),
  ('11111111-1', 2026, '110', 1, 10, 8),
  ('22222222-2', 2026, '110', 1, 5000, 4249),
  ('22222222-2', 2026, '110', 1, 5000, 4250),
  ('44444444-4', 2026, '110', 2, 0, 0),
  ('05555555-K', 2026, '110', 3, 20, 20),
  ('66666666-6', 2026, '110', 3, 20, 20),
  ('33333333-3', 2025, '110', 1, 20, 20);
