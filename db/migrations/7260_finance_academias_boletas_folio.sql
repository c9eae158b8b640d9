-- An annulled receipt gives back the academy inscriptions it paid: found by the receipt's folio, so
-- that an annulment reads and locks only its own links, not every inscription's.
ALTER TABLE fnza_academias_boletas ADD INDEX IF NOT EXISTS fnza_academias_boletas_folio (folio_blta);
