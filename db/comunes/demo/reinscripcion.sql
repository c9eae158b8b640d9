-- The network's black lists in the demo's re-enrolment: the guardian of NAHUEL OSORIO (Ardessa
-- Brisal, 6º A) has protested cheques at Tolvena, and OLIVIA PARRA is blocked there herself.
INSERT INTO fnza_lista_negra_apoderados (ci_apo, motivo, colegio, bloqueado) VALUES
  ('18700014-9', 'Apoderado con cheque(s) protestado(s) sin regularizar', 'QRT001', 1);

INSERT INTO fnza_lista_negra_alumnos (ci_alu, motivo, colegio, bloqueado) VALUES
  ('26700015-8', 'alumno tiene deuda de arancel 2025', 'QRT001', 1);
