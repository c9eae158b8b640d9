-- A campus's receipt folios in order, for the runs of folios no receipt carries: read along this
-- key, the walk over the distinct folios needs no sort.
ALTER TABLE fnza_boletas ADD INDEX IF NOT EXISTS fnza_boletas_folios_campus (colegio6, colegio, tipo_doc, folio_blta_fisico);
