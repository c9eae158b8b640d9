-- The demo company's electronic credit notes: the credit-note window proposes the folio above them.
INSERT IGNORE INTO iw_gsaen (tipo, folio, codbode, fecha) VALUES
  ('N', 4870, '1', '2026-03-20'), ('N', 4871, '1', '2026-04-15');
