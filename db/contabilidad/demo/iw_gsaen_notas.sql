-- The demo company's electronic credit notes: the ones the demo campus booked
-- (src/finance/cashdesk/demo_ntcr.cpp), so the credit-note window proposes the folio above both.
INSERT IGNORE INTO iw_gsaen (tipo, folio, codbode, fecha) VALUES
  ('N', 4872, '1', '2026-04-15'), ('N', 4873, '1', '2026-04-15');
