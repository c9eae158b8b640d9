-- A week of April 2026 as the demo company's sales book shows it ("Libro de ventas Sofland"): receipts
-- of two warehouses with and without discounts, a void one, one whose client has no row, one paid
-- through the gateway and a credit note; the clients and the payment conditions.
INSERT IGNORE INTO iw_gsaen (tipo, folio, codbode, fecha, nroint, codaux, CondPago, estado) VALUES
  ('B', 3101, '1', '2026-04-06', 9101, '13300100-2', '101', 'V'),
  ('B', 3102, '1', '2026-04-06', 9102, '13300102-9', '102', 'V'),
  ('B', 3103, '2', '2026-04-06', 9103, '13310100-5', '104', 'V'),
  ('B', 3104, '1', '2026-04-07', 9104, '13300101-0', '101', 'N'),
  ('B', 3105, '1', '2026-04-07', 9105, '15999888-7', '108', 'V'),
  ('B', 3106, '4', '2026-04-08', 9106, '13300101-0', '109', 'V'),
  ('N', 4901, '1', '2026-04-08', 9107, '13300100-2', '101', 'V');
INSERT INTO iw_gmovi (nroint, tipo, codprod, TotLinea, TotalDescMov)
SELECT l.nroint, l.tipo, l.codprod, l.total, l.descuento
FROM (SELECT 9101 nroint, 'B' tipo, 'B3' codprod, 85000 total, 0 descuento
      UNION ALL SELECT 9102, 'B', 'B3', 76500, 8500
      UNION ALL SELECT 9103, 'B', 'B3', 92000, 0
      UNION ALL SELECT 9103, 'B', 'B2', 5000, 0
      UNION ALL SELECT 9104, 'B', 'B3', 0, 0
      UNION ALL SELECT 9105, 'B', 'B3', 60000, 0
      UNION ALL SELECT 9106, 'B', 'B3', 45000, 0
      UNION ALL SELECT 9107, 'N', 'B3', 20000, 0) l
WHERE NOT EXISTS (SELECT 1 FROM iw_gmovi g WHERE g.nroint BETWEEN 9101 AND 9107);
INSERT INTO iw_gsaen_tauxi (CodAux, nomaux)
SELECT c.codigo, c.nombre
FROM (SELECT '13300100-2' codigo, 'ARANCIBIA PAZ RODRIGO' nombre
      UNION ALL SELECT '13300101-0', 'LEIVA MORA CAROLINA'
      UNION ALL SELECT '13300102-9', 'CORNEJO SAEZ PATRICIA'
      UNION ALL SELECT '13310100-5', 'DÍAZ ROJAS FERNANDO') c
WHERE NOT EXISTS (SELECT 1 FROM iw_gsaen_tauxi t WHERE t.CodAux = c.codigo);
INSERT IGNORE INTO cwtconv (CveCod, CveDes) VALUES
  ('101', 'CONTADO'), ('102', 'CHEQUE'), ('104', 'BCI'), ('105', 'TARJETA DEBITO'), ('106', 'TARJETA CREDITO'),
  ('107', 'PAT'), ('108', 'TRANSFERENCIA'), ('109', 'UPAGO');
