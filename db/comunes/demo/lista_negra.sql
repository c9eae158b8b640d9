-- The blacklist window's rows in the network's shared list (the demo campus's copy holds the same,
-- db/demo/finanzas_lista_negra.sql): MARCELA QUIROGA blocked by Ardessa Brisal for March and April
-- 2026, with two protested cheques in March; BENJAMÍN QUIROGA blocked by Brisal and by Tolvena. The
-- network's other campuses, and Brisal's pre-school unit under its nine-character code.
INSERT IGNORE INTO colegios (colegio, nombre) VALUES
  ('QRB001NQX', 'ARDESSA BRISAL PARVULARIO'),
  ('QRM001', 'ARDESSA MARQUEL'),
  ('QRV001', 'ARDESSA VORENA'),
  ('QRC001', 'ARDESSA CELDRA');

INSERT INTO fnza_lista_negra_apoderados (ci_apo, nom_apo, ape_apo_pat, ape_apo_mat, colegio, motivo, ci_tit, nom_tit,
                                         ape_pat_tit, ape_mat_tit, autorizado, mes, agno, bloqueado, fecha, banco_cheque,
                                         numero_cheque, monto_cheque, telefono_cheque, fecha_cheque) VALUES
  ('15938271-0', 'MARCELA ANDREA', 'QUIROGA', 'LEIVA', 'QRB001', 'Cheque protestado por falta de fondos', '5432198-8',
   'RAÚL ERNESTO', 'SALAS', 'MENA', 0, 3, 2026, 1, '2026-03-12 10:15:00', 1, '0004411', 205000, '225551234',
   '2026-03-05'),
  ('15938271-0', 'MARCELA ANDREA', 'QUIROGA', 'LEIVA', 'QRB001', 'Cheque protestado por falta de fondos', '5432198-8',
   'RAÚL ERNESTO', 'SALAS', 'MENA', 0, 3, 2026, 1, '2026-03-12 10:16:00', 37, '0004412', 165000, '225551234',
   '2026-03-05'),
  ('15938271-0', 'MARCELA ANDREA', 'QUIROGA', 'LEIVA', 'QRB001NQX', 'Cheque protestado, cuenta cerrada', '', '', '', '',
   1, 4, 2026, 1, '2026-04-08 09:40:00', 12, '0007730', 165000, '225551234', '2026-04-05');

INSERT INTO fnza_lista_negra_alumnos (ci_alu, nom_alu, ape_pat_alu, ape_mat_alu, colegio, motivo, ci_tit, nom_tit,
                                      ape_pat_tit, ape_mat_tit, autorizado, agno, mes, bloqueado) VALUES
  ('26049382-5', 'BENJAMÍN ANDRÉS', 'QUIROGA', 'SALAS', 'QRB001', 'Alumno con deuda de arancel 2025', '15938271-0',
   'MARCELA ANDREA', 'QUIROGA', 'LEIVA', 0, 2026, 3, 1),
  ('26049382-5', 'BENJAMÍN ANDRÉS', 'QUIROGA', 'SALAS', 'QRT001', 'Deuda de colegiatura en Tolvena', '', '', '', '',
   0, 2025, 11, 1);
