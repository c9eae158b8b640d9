-- The Tolvena campus's receipts at the payment window (scripts/run loads these rows once the demo
-- campus is QRA001, after cargos.sql). Paula Vergara's coupon book of 2026 is with the bank: her
-- March coupon is in collection ("GC"), so paying March at the desk drops it from the bank's list;
-- April's is still open there ("PE") and stays. The receipt folios come from the accounting
-- system's stand-in (contable/iw_gsaen.sql).
INSERT INTO fnza_cuponeras (rut_apo, colegio, agno, concepto, banco, fecha_gen, esta_fin, loginusuario)
  VALUES ('15777888-9', 'QRA001', 2026, 'esco', '016', '2026-02-20', 'PE', 'ADMIN');
SET @cuponera = LAST_INSERT_ID();
INSERT INTO fnza_deta_cupones (numero, mes, vcto, valor, estado, folio_cuponera, loginusuario) VALUES
  ('202601', 3, '2026-03-10', 300000, 'GC', @cuponera, 'ADMIN'),
  ('202602', 4, '2026-04-10', 300000, 'PE', @cuponera, 'ADMIN');
-- Her address, as the receipt's import record names it.
UPDATE apoderados SET dir_apo = 'LOS AROMOS 1450', comuna_apo = '13110' WHERE rut_apo = '15777888-9';
-- The campus's other families' addresses: the import record names each guardian's commune, and
-- without one the desk issues them no receipt.
UPDATE apoderados SET dir_apo = 'AV. VICUÑA MACKENNA 7255', comuna_apo = '13110' WHERE rut_apo = '16234567-2';
UPDATE apoderados SET dir_apo = 'LOS CEREZOS 318', comuna_apo = '13201' WHERE rut_apo = '15888999-4';
UPDATE apoderados SET dir_apo = 'PASAJE EL ROBLE 42', comuna_apo = '13119' WHERE rut_apo = '14555666-K';
UPDATE apoderados SET dir_apo = 'CAMINO AGRÍCOLA 990', comuna_apo = '13120' WHERE rut_apo = '14600011-8';
