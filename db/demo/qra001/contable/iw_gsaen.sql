-- The Tolvena campus's receipts in the accounting system (scripts/run loads these rows into the
-- stand-in company database once the demo campus is QRA001): the campus's electronic receipts of the
-- last days, up to folio 17990, so "Emitir Boleta" proposes 17991.
INSERT IGNORE INTO iw_gsaen (tipo, folio, codbode, fecha, fechavenc) VALUES
  ('B', 17986, '1', CURDATE() - INTERVAL 3 DAY, CURDATE() - INTERVAL 3 DAY),
  ('B', 17987, '1', CURDATE() - INTERVAL 3 DAY, CURDATE() - INTERVAL 3 DAY),
  ('B', 17988, '1', CURDATE() - INTERVAL 2 DAY, CURDATE() - INTERVAL 2 DAY),
  ('B', 17989, '1', CURDATE() - INTERVAL 1 DAY, CURDATE() - INTERVAL 1 DAY),
  ('B', 17990, '1', CURDATE() - INTERVAL 1 DAY, CURDATE() - INTERVAL 1 DAY);
