-- Next-year reservations on the demo's course 1º A: the deadline of the year (the end of the
-- school year), one student reserved with his history, one renounced, the rest NULL (read as
-- unconfirmed).
INSERT INTO cfg (param, valor, descripcion, agno) VALUES
  ('GEN_RES_MAT_READY', '2026-12-31', 'Último día de las reservas de matrícula', '2026')
ON DUPLICATE KEY UPDATE valor = VALUES(valor);

UPDATE matriculas SET reserva = 1, obs_res = 'Confirmado por la madre' WHERE ci_alu = '23456781-0' AND anno_mat = 2026;
UPDATE matriculas SET reserva = 2, obs_res = 'Se cambia de ciudad' WHERE ci_alu = '23456782-9' AND anno_mat = 2026;

INSERT IGNORE INTO hist_reservas (run_alu, agno, agno_reserva, estado, fecha_estado, cod_ens_reserva, num_gra_reserva, observacion) VALUES
  ('23456781-0', 2026, 2027, 'S', '2026-10-01', '110', 2, 'Confirmado por la madre'),
  ('23456782-9', 2026, 2027, 'R', '2026-10-02', 'none', 0, 'Se cambia de ciudad');
