-- The blacklist's search name is stored with its row rather than computed when read. On a node of
-- a cluster, the server's clean-up of changed rows (purge) must open a table that has an index on a
-- computed column; there it failed to, tried again without end and grew until the machine's memory
-- ran out. A stored column asks nothing of it. Same name, same value, same index.
ALTER TABLE fnza_lista_negra_apoderados
  DROP INDEX fnza_lista_negra_apoderados_nombre,
  DROP COLUMN nombre_busqueda,
  ADD COLUMN nombre_busqueda VARCHAR(142) AS (CONCAT(ape_apo_pat, ' ', ape_apo_mat, ' ', nom_apo)) PERSISTENT,
  ADD INDEX fnza_lista_negra_apoderados_nombre (nombre_busqueda);

ALTER TABLE fnza_lista_negra_alumnos
  DROP INDEX fnza_lista_negra_alumnos_nombre,
  DROP COLUMN nombre_busqueda,
  ADD COLUMN nombre_busqueda VARCHAR(142) AS (CONCAT(ape_pat_alu, ' ', ape_mat_alu, ' ', nom_alu)) PERSISTENT,
  ADD INDEX fnza_lista_negra_alumnos_nombre (nombre_busqueda);
