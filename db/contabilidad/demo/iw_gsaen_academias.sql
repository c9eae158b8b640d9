-- Workshop receipts (product "B4") of the campus before and after the corporate company took over
-- its documents (30 June 2018), for "Informe Talleres".
INSERT IGNORE INTO iw_gsaen (tipo, folio, codbode, fecha, nroint, codaux, netoexento, solicitadopor, glosa, total, CondPago) VALUES
  ('B', 801, '3', '2018-06-15', 9001, '10987654-2', 25000, 'BÁSQUETBOL 5º A 8º BÁSICO', 'ROJAS MUÑOZ SOFÍA BELÉN          Curso: BÁSICO 5º ', 25000, '109'),
  ('B', 802, '3', '2018-06-30', 9002, '10987654-2', 30000, 'VÓLEIBOL DAMAS', 'ROJAS MUÑOZ SOFÍA BELÉN          Curso: BÁSICO 5º ', 30000, '109'),
  ('B', 803, '1', '2018-07-02', 9003, '10987654-2', 20000, 'AJEDREZ', 'ROJAS MUÑOZ TOMÁS IGNACIO          Curso: BÁSICO 1º ', 20000, '101'),
  ('B', 804, '1', '2018-08-20', 9004, '10987654-2', 25000, 'BÁSQUETBOL 5º A 8º BÁSICO', 'ROJAS MUÑOZ SOFÍA BELÉN          Curso: BÁSICO 5º ', 25000, '103');
INSERT IGNORE INTO iw_gmovi (nroint, tipo, codprod, preUniMB)
SELECT d.nroint, 'B', p.codprod, IF(p.codprod = 'B4', d.total, 0)
FROM iw_gsaen d JOIN (SELECT 'B1' codprod UNION ALL SELECT 'B2' UNION ALL SELECT 'B3' UNION ALL SELECT 'B4') p
WHERE d.nroint BETWEEN 9001 AND 9004
  AND NOT EXISTS (SELECT 1 FROM iw_gmovi g WHERE g.nroint = d.nroint);
