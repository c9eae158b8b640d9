-- Which document took back how much of a receipt's payment of a fee. A cheque's protest from the
-- portfolio list takes back its link's share itself (`monto_devuelto` of the link); the change of
-- state takes it back through a credit-note line, which now names the cheque whose protest or rescue
-- wrote it (`folio_chq`, NULL for every other line). Links and lines written before keep 0 and NULL:
-- a movement the list protested then was marked protested whole, which already says it holds nothing.
ALTER TABLE fnza_chq_mvto ADD COLUMN IF NOT EXISTS monto_devuelto INT NOT NULL DEFAULT 0;
ALTER TABLE fnza_detalle_ntcr ADD COLUMN IF NOT EXISTS folio_chq INT NULL DEFAULT NULL;
ALTER TABLE fnza_detalle_ntcr ADD INDEX IF NOT EXISTS fnza_detalle_ntcr_cheque (folio_chq);
