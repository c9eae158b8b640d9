-- A school keeps two folio series in the 2004 year database (its own agreement code and any other),
-- and both may book the same folio number: each keeps its own key there (bol_apo_x_alu, agreement
-- code and folio). The receipt book's mirrors of both carry the school's campus code, so a key on
-- the mirror's number alone refused the second series' mirror; it becomes a plain index.
ALTER TABLE fnza_boletas DROP INDEX IF EXISTS fnza_boletas_folio_espejo;
ALTER TABLE fnza_boletas ADD INDEX IF NOT EXISTS fnza_boletas_folio_espejo (colegio6, tipo_doc, folio_fisico_espejo);
