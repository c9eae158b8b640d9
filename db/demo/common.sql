-- Demo campus "Ardessa Brisal": the installation parameters the login reads. No user account is
-- made here; the first run creates the administrator.

INSERT INTO cfg (param, valor, descripcion, agno) VALUES
  ('ANNO', '2026', 'Año escolar en curso', ''),
  ('CODVQ', 'QRB001', 'Código del colegio', ''),
  ('CODPK', 'PKB001', 'Código de la empresa de prekínder', ''),
  ('CODCO', 'COR001', 'Código de la corporación', ''),
  ('IP_01', '127.0.0.1', 'Ardessa Brisal', 'brisa_01'),
  -- The campus's refusal lists of grade and evaluation access: nobody is refused.
  ('RutsSinAccesoNotas', '', 'RUT sin acceso al ingreso de notas', ''),
  ('RutsSinAccesoEvaluacion', '', 'RUT sin acceso a la evaluación de personalidad y prebásica', '');

INSERT INTO instalacion (num_instal) VALUES ('1');
