-- Loaded by the tests only, after db/demo/preescolar_anteriores.sql: logins for the head teachers of
-- its earlier-year courses (Paulina Araya's kinder of 2019, Rodrigo Fuentes's pre-kinder of 2016),
-- without passwords, so that a test logs in as either. The demo gives Paulina Araya an account of
-- her own, with a password, through set-up.

INSERT INTO usuarios (aut_nombre_usuario, nombre_completo_usu, cargo_usu, rut_usu, utp_personalidad, prebasica) VALUES
  ('PARAYA', 'PAULINA ARAYA CASTILLO', 'DOCENTE', '16789012-1', '0', '0'),
  ('RFUENTES', 'RODRIGO ANTONIO FUENTES VALENZUELA', 'DOCENTE', '15678901-1', '0', '0');
