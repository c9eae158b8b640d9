-- The demo campus's cash desks: two desks of the school and one of the pre-kinder unit with their
-- folio ranges over the demo receipts (1001 onwards), and the older numbered desks with their
-- ranges, all active.
INSERT INTO fnza_caja (colegio, nombre, cajero, ubicacion) VALUES
  ('QRB001', 'CAJA 1', 'ANA MARÍA ROJAS', 'Hall de entrada'),
  ('QRB001', 'CAJA 2', 'PEDRO SOTO', 'Oficina de finanzas'),
  ('PKB001', 'CAJA PK', 'LUCÍA FUENTES', 'Jardín infantil');

INSERT INTO fnza_caja_folios (folio_caja, folio_ini, folio_fin, fecha_asig, fecha_mod, cerrado)
SELECT folio_caja, 1001, 1100, '2026-01-05 09:00:00', '2026-01-05 09:00:00', 'NO' FROM fnza_caja
 WHERE colegio = 'QRB001' AND nombre = 'CAJA 1';
INSERT INTO fnza_caja_folios (folio_caja, folio_ini, folio_fin, fecha_asig, fecha_mod, cerrado)
SELECT folio_caja, 1101, 1200, '2026-03-02 09:00:00', '2026-03-02 09:00:00', 'NO' FROM fnza_caja
 WHERE colegio = 'QRB001' AND nombre = 'CAJA 2';
INSERT INTO fnza_caja_folios (folio_caja, folio_ini, folio_fin, fecha_asig, fecha_mod, cerrado)
SELECT folio_caja, 5001, 5050, '2026-01-05 09:00:00', '2026-01-05 09:00:00', 'NO' FROM fnza_caja
 WHERE colegio = 'PKB001' AND nombre = 'CAJA PK';

-- The older desks hold every folio the demo's receipts carry and the desks go on proposing, so the
-- sales book finds each receipt a desk: the August book's desks 3 and 4 (finanzas_libro_ventas.sql),
-- the printed desks' series from 87001 on (each proposes the highest folio + 1), the campus
-- families' older receipts (1201 to 1203, 1501 to 1503, 2102, 3003, 3101), the electronic
-- desks' series of the accounting stand-in (to 3106, then 3107 on), the UF desk's from its floor of
-- 17975, and the older receipts and forms. No desk is numbered 9: the sales book marks with 9 the
-- receipts outside every desk.
INSERT INTO fnza_cajas (folio, caja) VALUES (1, 1), (2, 2), (3, 3), (4, 4), (5, 5), (6, 6), (7, 7), (8, 8);
INSERT INTO fnza_cajas_folios (folio, folio_inicial, folio_final, activo, correlativo_caja) VALUES
  (1, 1001, 1100, 'SI', 1),
  (2, 1101, 1200, 'SI', 1),
  (1, 801, 1000, 'SI', 2),
  (5, 1201, 1300, 'SI', 1),
  (5, 1401, 4000, 'SI', 2),
  (6, 4001, 9999, 'SI', 1),
  (7, 17001, 19999, 'SI', 1),
  (8, 87001, 99999, 'SI', 1);

-- The reasons of the annulment window.
INSERT IGNORE INTO fnza_cod_anulacion (cod_anul, txt_anul) VALUES
  ('01', 'Error de digitación'),
  ('02', 'Boleta mal emitida'),
  ('03', 'Boleta deteriorada'),
  ('04', 'Devolución al apoderado');

-- Two in-person payments of the cash desk's family.
INSERT INTO fnza_pagos_manuales (nombre_apoderado, rut_apo, alumno, ci_alu, monto_pagado, metodo_pago, num_cta_transf,
                                 num_ope_transf, num_cta_tarj, num_auto_tarj, agno, fecha_pago, glosa_de_pago) VALUES
  ('CASTRO VILLALOBOS MARCELA ALEJANDRA', '11765432-K', 'CASTRO SEPÚLVEDA MARTINA IGNACIA', '23581470-6', 185000,
   'Tarjeta Débito', '', '', '004512', '778812', 2026, '2026-03-09 10:15:32', 'Mensualidad de marzo'),
  ('CASTRO VILLALOBOS MARCELA ALEJANDRA', '11765432-K', 'CASTRO SEPÚLVEDA MARTINA IGNACIA', '23581470-6', 92500,
   'Transferencia', '000123456789', '9081726', '', '', 2026, '2026-04-08 16:40:05', 'Abono de abril');
