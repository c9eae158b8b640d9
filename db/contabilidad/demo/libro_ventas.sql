-- The demo company's receipts of August 2026, for the sales book's comparison: 605 was never filed,
-- 699 exists only here, and 604 was filed with 40000 where the campus took 45000.
INSERT IGNORE INTO iw_gsaen (tipo, folio, codbode, fecha, fechavenc, codaux, netoexento) VALUES
  ('B', 601, '1', '2026-08-03', '2026-08-03', '13579246-8', 185000),
  ('B', 602, '1', '2026-08-03', '2026-08-03', '13579246-8', 148000),
  ('B', 603, '1', '2026-08-04', '2026-08-04', '13579246-8', 185000),
  ('B', 604, '2', '2026-08-04', '2026-08-04', '14682579-3', 40000),
  ('B', 651, '1', '2026-08-06', '2026-08-06', '14682579-3', 100000),
  ('B', 652, '1', '2026-08-06', '2026-08-06', '14682579-3', 100000),
  ('B', 654, '3', '2026-08-07', '2026-08-07', '13579246-8', 92500),
  ('B', 699, '1', '2026-08-20', '2026-08-20', '15975348-2', 60000);
INSERT IGNORE INTO dte_doccab (tipo, folio, fchemis, FchVenc)
SELECT tipo, folio, fecha, fechavenc FROM iw_gsaen WHERE folio BETWEEN 601 AND 699;
-- The company's other demo documents carry no exempt amount of their own; the comparison needs one.
UPDATE iw_gsaen SET netoexento = 0 WHERE netoexento IS NULL;
