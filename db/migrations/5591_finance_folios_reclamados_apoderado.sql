-- A guardian's RUT change moves his claimed receipt folios along with his receipts: the index lets
-- it find them without reading (and locking) every desk's claims.
ALTER TABLE fnza_folios_electronicos ADD INDEX IF NOT EXISTS fnza_folios_electronicos_apoderado (run_apo);
