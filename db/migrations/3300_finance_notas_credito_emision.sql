-- Credit notes issued under a folio, their glosses and the searches of the maintenance window.
--
-- A folio is issued once per campus and kind (paper, electronic): `folio_emitido` names campus,
-- folio and kind for an issued note and is NULL for a pending note (folio 0), so the unique key
-- stops two desks that pass the check at the same moment. Repeats already stored before the key
-- existed are kept as they are, marked `folio_repetido`, and stay outside it.

CREATE TABLE IF NOT EXISTS fnza_glosa (
  cod_glosa   INT          NOT NULL AUTO_INCREMENT,
  descripcion VARCHAR(255) NOT NULL DEFAULT '',
  valido      VARCHAR(2)   NOT NULL DEFAULT 'SI',
  PRIMARY KEY (cod_glosa)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
ALTER TABLE fnza_glosa ADD COLUMN IF NOT EXISTS valido VARCHAR(2) NOT NULL DEFAULT 'SI';
ALTER TABLE fnza_glosa ALTER COLUMN valido SET DEFAULT 'SI';

ALTER TABLE fnza_ntcr ADD COLUMN IF NOT EXISTS tipo_ntcr SMALLINT NOT NULL DEFAULT 0;
ALTER TABLE fnza_ntcr ADD COLUMN IF NOT EXISTS folio_repetido TINYINT NOT NULL DEFAULT 0;
UPDATE fnza_ntcr n
  JOIN (SELECT colegio, folio_fisico_ntcr, IF(tipo_ntcr = 3, 1, 0) AS electronica, MIN(folio_ntcr) AS primera
          FROM fnza_ntcr WHERE folio_fisico_ntcr <> 0
         GROUP BY colegio, folio_fisico_ntcr, IF(tipo_ntcr = 3, 1, 0) HAVING COUNT(*) > 1) r
    ON r.colegio = n.colegio AND r.folio_fisico_ntcr = n.folio_fisico_ntcr
   AND r.electronica = IF(n.tipo_ntcr = 3, 1, 0)
   SET n.folio_repetido = 1
 WHERE n.folio_ntcr <> r.primera;
ALTER TABLE fnza_ntcr ADD COLUMN IF NOT EXISTS folio_emitido VARCHAR(40)
  AS (IF(folio_fisico_ntcr = 0 OR folio_repetido = 1, NULL,
         CONCAT(colegio, '|', folio_fisico_ntcr, '|', IF(tipo_ntcr = 3, 'E', 'P')))) PERSISTENT;
ALTER TABLE fnza_ntcr ADD UNIQUE KEY IF NOT EXISTS fnza_ntcr_folio_emitido (folio_emitido);
ALTER TABLE fnza_ntcr ADD INDEX IF NOT EXISTS fnza_ntcr_fecha (fecha_ntcr);
ALTER TABLE fnza_ntcr ADD INDEX IF NOT EXISTS fnza_ntcr_campus_folio (colegio, folio_fisico_ntcr);
ALTER TABLE fnza_detalle_ntcr ADD INDEX IF NOT EXISTS fnza_detalle_ntcr_blta (blta_rel);

-- Electronic folios are claimed per kind of document: a receipt and a credit note of one company
-- database may carry the same number. A credit note's claim names the note, which goes out again
-- only under it.
ALTER TABLE fnza_folios_electronicos ADD COLUMN IF NOT EXISTS tipo_doc CHAR(1) NOT NULL DEFAULT 'B';
ALTER TABLE fnza_folios_electronicos ADD COLUMN IF NOT EXISTS folio_ntcr INT NOT NULL DEFAULT 0;
ALTER TABLE fnza_folios_electronicos DROP PRIMARY KEY, ADD PRIMARY KEY (base_contable, tipo_doc, folio);
ALTER TABLE fnza_folios_electronicos ADD INDEX IF NOT EXISTS fnza_folios_electronicos_nota (folio_ntcr);
