-- The school year 2025 of the demo campus (QRB001) for the missing-folio report and the income
-- query: a receipt a month from March to December on physical folios 93001 to 93015, each paying
-- its month's fee detail (March with the enrolment fee, on two movements), with the folios 93004,
-- 93008 and 93009 never issued (paper lost outside the system), 93011 annulled (present, and left
-- out of the income), 93012 refunded (left out too; November paid again on 93013) and 93014 a
-- credit note's (missing for the folio report). Income by month: March 370000, then 185000 a month
-- but for October (its receipt annulled).
INSERT INTO apoderados (rut_apo, ape1_apo, ape2_apo, noms_apo) VALUES
  ('11472583-8', 'ARRIAGADA', 'SEPÚLVEDA', 'MARÍA JOSÉ');

INSERT INTO fnza_detalle_mensualidad (colegio, run_alu, agno, mes, concepto, monto_total, monto_tot_cuota,
                                      monto_abono, estado_dtll) VALUES
  ('QRB001', '24971010-5', 2025, 3, 'matr', 185000, 185000, 185000, 'clda'),
  ('QRB001', '24971010-5', 2025, 3, 'esco', 185000, 185000, 185000, 'clda'),
  ('QRB001', '24971010-5', 2025, 4, 'esco', 185000, 185000, 185000, 'clda'),
  ('QRB001', '24971010-5', 2025, 5, 'esco', 185000, 185000, 185000, 'clda'),
  ('QRB001', '24971010-5', 2025, 6, 'esco', 185000, 185000, 185000, 'clda'),
  ('QRB001', '24971010-5', 2025, 7, 'esco', 185000, 185000, 185000, 'clda'),
  ('QRB001', '24971010-5', 2025, 8, 'esco', 185000, 185000, 185000, 'clda'),
  ('QRB001', '24971010-5', 2025, 9, 'esco', 185000, 185000, 185000, 'clda'),
  ('QRB001', '24971010-5', 2025, 10, 'esco', 185000, 185000, 185000, 'clda'),
  ('QRB001', '24971010-5', 2025, 11, 'esco', 185000, 185000, 185000, 'clda'),
  ('QRB001', '24971010-5', 2025, 12, 'esco', 185000, 185000, 185000, 'clda');

-- Folio and month of each receipt; 93012 refunded the November fee paid again on 93013.
CREATE TEMPORARY TABLE demo_folios_ingresos (fisico INT, mes INT, dia INT, estado VARCHAR(4), tipo_doc VARCHAR(4));
INSERT INTO demo_folios_ingresos VALUES
  (93001, 3, 5, 'aprb', 'blta'), (93002, 4, 5, 'aprb', 'blta'), (93003, 5, 5, 'aprb', 'blta'),
  (93005, 6, 5, 'aprb', 'blta'), (93006, 7, 5, 'aprb', 'blta'), (93007, 8, 5, 'aprb', 'blta'),
  (93010, 9, 5, 'aprb', 'blta'), (93011, 10, 5, 'nula', 'blta'), (93012, 11, 5, 'devo', 'blta'),
  (93013, 11, 20, 'aprb', 'blta'), (93014, 12, 5, 'aprb', 'ntcr'), (93015, 12, 5, 'aprb', 'blta');

INSERT INTO fnza_boletas (folio_blta_fisico, colegio, run_apo, run_alu, fecha_blta, fecha_pago, monto_blta, estado_blta,
                          tipo_doc, tipo_blta, fecha_ingreso, usuario_ingreso)
  SELECT d.fisico, 'QRB001', '11472583-8', '24971010-5', MAKEDATE(2025, 1) + INTERVAL (d.mes - 1) MONTH + INTERVAL (d.dia - 1) DAY,
         MAKEDATE(2025, 1) + INTERVAL (d.mes - 1) MONTH + INTERVAL (d.dia - 1) DAY, IF(d.mes = 3, 370000, 185000), d.estado,
         d.tipo_doc, 3, MAKEDATE(2025, 1) + INTERVAL (d.mes - 1) MONTH + INTERVAL (d.dia - 1) DAY + INTERVAL 9 HOUR, 'CAJA1'
  FROM demo_folios_ingresos d ORDER BY d.fisico;

-- The movements of the receipts (not the credit note's), one per fee detail of the receipt's month.
INSERT INTO fnza_movimientos_mensualidad (folio_dtll, fech_pago, proc_pago, tipo_pago, monto_pago, cod_concepto,
                                          fech_venc_cptos, estado_pago)
  SELECT m.folio_dtll, b.fecha_blta, 'caja', 'ctdo', 185000, m.concepto, MAKEDATE(2025, 1) + INTERVAL (m.mes - 1) MONTH + INTERVAL 9 DAY,
         IF(b.estado_blta = 'aprb', 'aprb', 'nula')
  FROM demo_folios_ingresos d
  JOIN fnza_boletas b ON b.folio_blta_fisico = d.fisico AND b.colegio = 'QRB001' AND b.tipo_doc = 'blta'
   AND b.run_alu = '24971010-5'
  JOIN fnza_detalle_mensualidad m ON m.run_alu = '24971010-5' AND m.agno = 2025 AND m.mes = d.mes
  WHERE d.tipo_doc = 'blta'
  ORDER BY d.fisico, m.folio_dtll;
INSERT INTO fnza_dtll_mvto (folio_blta, folio_dtll, folio_mvto)
  SELECT b.folio_blta, m.folio_dtll, m.folio_mvto
  FROM fnza_boletas b
  JOIN fnza_detalle_mensualidad d ON d.run_alu = b.run_alu AND d.agno = 2025
  JOIN fnza_movimientos_mensualidad m ON m.folio_dtll = d.folio_dtll AND m.fech_pago = b.fecha_blta
  WHERE b.run_alu = '24971010-5' AND b.colegio = 'QRB001' AND b.tipo_doc = 'blta' AND b.folio_blta_fisico BETWEEN 93001 AND 93015;
DROP TEMPORARY TABLE demo_folios_ingresos;
