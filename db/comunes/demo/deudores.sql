-- The network's shared lists in the demo: a student who owes at another campus of the network.
INSERT INTO colegios (colegio, nombre) VALUES
  ('QRB001', 'ARDESSA BRISAL'),
  ('QRT001', 'ARDESSA TOLVENA');

INSERT INTO alumnos_deudores (ci_alu, colegio) VALUES
  ('23998877-6', 'ARDESSA TOLVENA');
