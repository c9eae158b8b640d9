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

-- What the reservation panel warns about: Matías González (23456787-K) still owes a fee of last
-- year, so the panel of his brother Benjamín (23456786-1, same guardian) warns too; the guardian of
-- 23456784-5 is on the black list.
INSERT INTO fnza_mensualidad (run_apo, colegio, mes, agno, fech_venc, monto_mens, abono_mens, estado_mens) VALUES
  ('14567123-8', 'QRB001', 12, 2025, '2025-12-10', 85000, 0, 'impg');
INSERT INTO fnza_detalle_mensualidad (folio_mens, run_alu, colegio, concepto, mes, agno, fech_venc, monto_total,
                                      monto_tot_cuota, monto_abono, estado_dtll)
  SELECT folio_mens, '23456787-K', 'QRB001', 'esco', 12, 2025, '2025-12-10', 85000, 85000, 0, 'impg'
  FROM fnza_mensualidad WHERE run_apo = '14567123-8' AND mes = 12 AND agno = 2025;
INSERT INTO fnza_lista_negra_apoderados (ci_apo, motivo, colegio, bloqueado) VALUES
  ('13345678-6', 'Cheques protestados sin regularizar', 'QRB001', 1);
