-- August 2026 of the demo campus for the sales book and its checks: receipts over two desk ranges
-- (601-650 and 651-700) in every payment form, a cheque payment whose cheque was never
-- entered, two cheques that each pay the fees of two brothers, a void receipt made without a payer,
-- credit notes issued, pending and void. The accounting stand-in's documents of the month are in
-- db/contabilidad/demo/libro_ventas.sql (605 missing there, 699 only there, 604 with another
-- amount).
INSERT INTO fnza_cajas_folios (folio, folio_inicial, folio_final, activo, correlativo_caja) VALUES
  (3, 601, 650, 'SI', 1),
  (4, 651, 700, 'SI', 1);

INSERT INTO apoderados (rut_apo, ape1_apo, ape2_apo, noms_apo) VALUES
  ('13579246-8', 'MONTECINOS', 'ARAYA', 'PATRICIA ELENA'),
  ('14682579-3', 'VALDIVIA', 'CORTÉS', 'RODRIGO ANDRÉS');

-- One fee detail per payment: gross, net and paid.
INSERT INTO fnza_detalle_mensualidad (colegio, run_alu, agno, mes, concepto, monto_total, monto_tot_cuota,
                                      monto_abono, estado_dtll) VALUES
  ('QRB001', '26680135-1', 2026, 8, 'esco', 185000, 185000, 185000, 'clda'),
  ('QRB001', '26680136-K', 2026, 8, 'esco', 185000, 148000, 148000, 'clda'),
  ('QRB001', '26680137-8', 2026, 8, 'esco', 185000, 185000, 185000, 'clda'),
  ('QRB001', '26680138-6', 2026, 8, 'esco', 185000, 185000, 45000, 'abon'),
  ('QRB001', '26680139-4', 2026, 8, 'esco', 185000, 185000, 185000, 'clda'),
  ('QRB001', '26680140-8', 2026, 8, 'esco', 100000, 100000, 100000, 'clda'),
  ('QRB001', '26680141-6', 2026, 8, 'esco', 100000, 100000, 100000, 'clda'),
  ('QRB001', '26680142-4', 2026, 8, 'esco', 92500, 92500, 92500, 'clda');

-- The receipts and their movements, each receipt paying its detail.
INSERT INTO fnza_boletas (folio_blta_fisico, colegio, run_apo, run_alu, fecha_blta, fecha_pago, monto_blta,
                          estado_blta, usuario_ingreso) VALUES
  (601, 'QRB001', '13579246-8', '26680135-1', '2026-08-03', '2026-08-03', 185000, 'aprb', 'Cajera Rojas'),
  (602, 'QRB001', '13579246-8', '26680136-K', '2026-08-03', '2026-08-03', 148000, 'aprb', 'Cajera Rojas'),
  (603, 'QRB001', '13579246-8', '26680137-8', '2026-08-04', '2026-08-04', 185000, 'aprb', 'Cajera Rojas'),
  (604, 'QRB001', '14682579-3', '26680138-6', '2026-08-04', '2026-08-04', 45000, 'aprb', 'Cajera Rojas'),
  (605, 'QRB001', '14682579-3', '26680139-4', '2026-08-05', '2026-08-05', 185000, 'aprb', 'Cajera Rojas'),
  (651, 'QRB001', '14682579-3', '26680140-8', '2026-08-06', '2026-08-06', 100000, 'aprb', 'Cajero Soto'),
  (652, 'QRB001', '14682579-3', '26680141-6', '2026-08-06', '2026-08-06', 100000, 'aprb', 'Cajero Soto'),
  (653, 'QRB001', '', '', '2026-08-07', '2026-08-07', 0, 'nula', 'Cajero Soto'),
  (654, 'QRB001', '13579246-8', '26680142-4', '2026-08-07', '2026-08-07', 92500, 'aprb', 'Cajero Soto');

INSERT INTO fnza_movimientos_mensualidad (folio_dtll, fech_pago, proc_pago, tipo_pago, monto_pago, cod_concepto,
                                          estado_pago)
SELECT d.folio_dtll, b.fecha_blta, 'caja',
       ELT(FIELD(b.folio_blta_fisico, 601, 602, 603, 604, 605, 651, 652, 654),
           'ctdo', 'chqe', 'chqe', 'cred', 'tran', 'chqe', 'chqe', 'upag'),
       b.monto_blta, 'esco', 'aprb'
  FROM fnza_boletas b JOIN fnza_detalle_mensualidad d ON d.run_alu = b.run_alu AND d.agno = 2026 AND d.mes = 8
 WHERE b.folio_blta_fisico BETWEEN 601 AND 654 AND b.colegio = 'QRB001' AND b.fecha_blta >= '2026-08-01'
   AND b.run_alu <> '';
INSERT INTO fnza_dtll_mvto (folio_blta, folio_dtll, folio_mvto)
SELECT b.folio_blta, m.folio_dtll, m.folio_mvto
  FROM fnza_boletas b JOIN fnza_detalle_mensualidad d ON d.run_alu = b.run_alu AND d.agno = 2026 AND d.mes = 8
  JOIN fnza_movimientos_mensualidad m ON m.folio_dtll = d.folio_dtll
 WHERE b.folio_blta_fisico BETWEEN 601 AND 654 AND b.colegio = 'QRB001' AND b.fecha_blta >= '2026-08-01';

-- 602's cheque entered and linked; 603's never entered. Two cheques of 100000 each pay half of
-- both brothers' fees (651 and 652).
INSERT INTO fnza_cheques_recibidos (run_apo, banco, cta_cte, chq_numero, chq_fecha, monto_chq, fec_ingreso) VALUES
  ('13579246-8', '001', '00123456', '7001', '2026-08-03', 148000, '2026-08-03'),
  ('14682579-3', '012', '00987654', '8101', '2026-08-06', 100000, '2026-08-06'),
  ('14682579-3', '012', '00987654', '8102', '2026-09-06', 100000, '2026-08-06');
INSERT INTO fnza_chq_mvto (folio_chq, folio_mvto, run_apo, run_alu, monto)
SELECT c.folio_chq, m.folio_mvto, b.run_apo, b.run_alu, IF(b.folio_blta_fisico = 602, 148000, 50000)
  FROM fnza_cheques_recibidos c
  JOIN fnza_boletas b ON b.run_apo = c.run_apo AND b.fecha_blta = '2026-08-03' AND b.folio_blta_fisico = 602
   AND c.chq_numero = '7001'
  JOIN fnza_dtll_mvto n ON n.folio_blta = b.folio_blta
  JOIN fnza_movimientos_mensualidad m ON m.folio_mvto = n.folio_mvto
UNION ALL
SELECT c.folio_chq, m.folio_mvto, b.run_apo, b.run_alu, 50000
  FROM fnza_cheques_recibidos c
  JOIN fnza_boletas b ON b.run_apo = c.run_apo AND b.folio_blta_fisico IN (651, 652) AND b.fecha_blta = '2026-08-06'
   AND c.chq_numero IN ('8101', '8102')
  JOIN fnza_dtll_mvto n ON n.folio_blta = b.folio_blta
  JOIN fnza_movimientos_mensualidad m ON m.folio_mvto = n.folio_mvto;

-- The month's paper credit notes (none of them the electronic ones the accounting company files):
-- issued, pending (no number yet) and void.
INSERT INTO fnza_ntcr (fecha_ntcr, run_apo, folio_fisico_ntcr, tipo_pago, colegio, estado_ntcr, monto_ntcr, tipo_ntcr)
VALUES
  ('2026-08-10', '13579246-8', 501, 'ctdo', 'QRB001', 'aprb', 20000, 0),
  ('2026-08-11', '14682579-3', 0, 'ctdo', 'QRB001', 'pend', 5000, 0),
  ('2026-08-12', '14682579-3', 502, 'ctdo', 'QRB001', 'nula', 3000, 0);
