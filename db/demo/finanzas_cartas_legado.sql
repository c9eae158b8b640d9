-- The older collection letters on the demo campus: the letter texts for one, two and three unpaid
-- instalments, and four families on the legacy instalments (anualidad_x_apo) and payments (pagos)
-- of 2026. From "Herramientas" > "Emisión Cartas de Cobranza", ENSEÑANZA BÁSICA with every course
-- and Junio: the Carrasco family (its elder in 4ºA EB) owes three instalments, the Fuentes family (3ºA)
-- one; the Herrera child holds a scholarship and is never listed. KINDER lists the González family
-- with two. Their course rows are the legacy run's own, left when they changed course (fec_cam
-- set, no longer active), which the run reads as it always has; this year's class lists stay as
-- they were.

INSERT INTO comunicados (codigo, descripcion, titulo, cuerpo, pie, cuotas_mora) VALUES
  ('AVISO1', 'PRIMER AVISO', 'RECORDATORIO DE PAGO',
   'Junto con saludarle, le recordamos que a la fecha registra una cuota de escolaridad pendiente. Le rogamos regularizar su situación en la oficina de finanzas del colegio.',
   'Si ya realizó el pago, le rogamos no considerar esta carta.', 1),
  ('AVISO2', 'SEGUNDO AVISO', 'SEGUNDO AVISO DE DEUDA',
   'Le informamos que a la fecha registra dos cuotas de escolaridad impagas. Le solicitamos acercarse a la oficina de finanzas para acordar su pago.',
   'Atentamente, Departamento de Finanzas.', 2),
  ('AVISO3', 'TERCER AVISO', 'ÚLTIMO AVISO ANTES DE COBRANZA',
   'Registra tres o más cuotas de escolaridad impagas. De no regularizar en un plazo de diez días, su deuda pasará a cobranza externa.',
   'Gerencia de Administración y Finanzas.', 3);

INSERT INTO apoderados (rut_apo, ape1_apo, ape2_apo, noms_apo) VALUES
  ('16500101-K', 'CARRASCO', 'VIDAL', 'MARTA ELENA'),
  ('16500202-4', 'FUENTES', 'ARAYA', 'PEDRO'),
  ('16500303-9', 'GONZALEZ', 'PINTO', 'CLARA'),
  ('16500404-3', 'HERRERA', 'ROJAS', 'LUIS');

INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu, fec_nacalu) VALUES
  ('25500101-9', 'CARRASCO', 'VIDAL', 'TOMÁS', '2016-08-14'),
  ('25500102-7', 'CARRASCO', 'VIDAL', 'SOFÍA', '2019-11-02'),
  ('25500201-5', 'FUENTES', 'MORA', 'DIEGO', '2018-04-21'),
  ('25500301-1', 'GONZALEZ', 'PINTO', 'EMILIA', '2020-06-30'),
  ('25500401-8', 'HERRERA', 'SOTO', 'MATÍAS', '2017-09-09');

INSERT INTO apo_x_alu (ci_alu, rut_apo, agno) VALUES
  ('25500101-9', '16500101-K', 2026), ('25500102-7', '16500101-K', 2026), ('25500201-5', '16500202-4', 2026),
  ('25500301-1', '16500303-9', 2026), ('25500401-8', '16500404-3', 2026);

INSERT INTO matriculas (ci_alu, anno_mat, cod_ens, num_gra, activo_alu, fec_mat, fec_retiro, confirmado, ind_beca) VALUES
  ('25500101-9', 2026, '110', 4, 'SI', '2025-12-15', '1111-11-11', 'SI', '0'),
  ('25500102-7', 2026, '110', 1, 'SI', '2025-12-15', '1111-11-11', 'SI', '0'),
  ('25500201-5', 2026, '110', 3, 'SI', '2025-12-16', '1111-11-11', 'SI', '0'),
  ('25500301-1', 2026, '010', 1, 'SI', '2025-12-16', '1111-11-11', 'SI', '0'),
  ('25500401-8', 2026, '110', 3, 'SI', '2025-12-17', '1111-11-11', 'SI', '1');

INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, fec_mat, fec_cam, activo_alu) VALUES
  ('25500101-9', 2026, '110', 4, 'A', '2025-12-15', '2026-03-02', 'NO'),
  ('25500102-7', 2026, '110', 1, 'A', '2025-12-15', '2026-03-02', 'NO'),
  ('25500201-5', 2026, '110', 3, 'A', '2025-12-16', '2026-03-02', 'NO'),
  ('25500301-1', 2026, '010', 1, 'A', '2025-12-16', '2026-03-02', 'NO'),
  ('25500401-8', 2026, '110', 3, 'A', '2025-12-17', '2026-03-02', 'NO');

INSERT INTO anualidad_x_apo (rut_apo, id_cuota, monto, fecha_venc, pagado) VALUES
  ('16500101-K', 3, 185000, '2026-03-05', 185000), ('16500101-K', 4, 185000, '2026-04-05', 100000),
  ('16500101-K', 5, 185000, '2026-05-05', 0), ('16500101-K', 6, 185000, '2026-06-05', 0),
  ('16500202-4', 3, 192000, '2026-03-05', 0), ('16500202-4', 4, 192000, '2026-04-05', 192000),
  ('16500303-9', 3, 150000, '2026-03-05', 0), ('16500303-9', 4, 150000, '2026-04-05', 0),
  ('16500404-3', 3, 185000, '2026-03-05', 0);

INSERT INTO pagos (rut_apo, id_cuota, monto, folio, ci_alu) VALUES
  ('16500101-K', 3, 185000, '880101', '25500101-9'),
  ('16500101-K', 4, 100000, '880102', '25500101-9'),
  ('16500202-4', 4, 192000, '880201', '25500201-5');
