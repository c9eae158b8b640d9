-- The demo company's receipts up to the campus's last one (the desk proposes the next folio above
-- them), with their electronic documents.
INSERT IGNORE INTO iw_gsaen (tipo, folio, codbode, fecha, fechavenc) VALUES
  ('B', 1001, '1', '2026-01-12', '2026-01-12'), ('B', 1002, '1', '2026-03-09', '2026-03-09'),
  ('B', 1003, '1', '2026-04-08', '2026-04-08'), ('B', 1004, '1', '2026-04-09', '2026-04-09'),
  ('B', 1005, '1', '2026-02-25', '2026-02-25'), ('B', 1006, '1', '2026-04-09', '2026-04-09'),
  ('B', 1007, '1', '2026-05-08', '2026-05-08');
INSERT IGNORE INTO dte_doccab (tipo, folio, fchemis, FchVenc)
SELECT tipo, folio, fecha, fechavenc FROM iw_gsaen;
