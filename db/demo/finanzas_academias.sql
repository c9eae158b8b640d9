-- Sports academies of the 2026 season: Tomás and Sofía Rojas (the family of the demo's fee plans,
-- whose monthly fees the booking links to) inscribed and paid through the gateway; the capture
-- reads upago_academias.xlsx, which kalmeo-demo writes beside the settings. Another guardian's RUT
-- has a seven-digit number, so the gateway gives it with nine characters.
INSERT INTO apoderados (rut_apo, ape1_apo, ape2_apo, noms_apo, email, dir_apo, comuna_apo) VALUES
  ('09300003-2', 'NÚÑEZ', 'SALAS', 'PATRICIO', 'pnunez@correo.cl', 'EL ROBLE 45', '13101');
INSERT INTO academias (id, nombre, agno) VALUES
  (1, 'BÁSQUETBOL 5º A 8º BÁSICO - RECREATIVO', 2026), (2, 'VÓLEIBOL DAMAS', 2026), (3, 'AJEDREZ', 2026),
  (4, 'FÚTBOL MIXTO', 2025);
INSERT INTO inscripciones_academias (id, rut, agno, academia_id, fecha_inscripcion, pagado) VALUES
  (101, '22334466-6', 2026, 1, '2026-03-02 09:15:00', 0),
  (102, '22334455-0', 2026, 3, '2026-03-03 10:00:00', 0),
  (90, '22334466-6', 2025, 4, '2025-03-10 09:00:00', 0);
