-- The network's black list in the demo: the guardian of an applicant of Ardessa Brisal is blocked
-- for protested cheques at Tolvena; another applicant owes at Tolvena.
INSERT INTO fnza_lista_negra_apoderados (ci_apo, motivo, colegio, bloqueado) VALUES
  ('16200205-8', 'Apoderado con cheque(s) protestado(s) sin regularizar', 'QRT001', 1);

INSERT INTO alumnos_deudores (ci_alu, colegio) VALUES
  ('24300106-4', 'ARDESSA TOLVENA');
