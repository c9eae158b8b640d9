-- The bills of exchange, completed from the least the change of guardian made of them, and the
-- acceptors who are not the guardian. A bill is stored when it is printed; afterwards only its
-- physical folio and its state change, and no row of either table is ever deleted.
--
-- One live bill (state other than 'A') per campus, year, acceptor and due date: `letra_vigente` is 1
-- while the bill is live and NULL once annulled, and a NULL leaves a row out of the unique key, so
-- annulled bills pile up freely beside the one live bill. The key's first four columns are also the
-- index the generation looks a due date's live bill up by. Live repeats stored before the key existed
-- are kept as they are, marked `letra_repetida`, and stay outside it (the lowest internal folio of
-- each stays the live one the key holds). A row without a due date is no bill of any due date and is
-- not held either.
--
-- The physical folio is not unique: one folio may be printed in several years. Every statement may
-- run again after a failure half way.

ALTER TABLE fnza_letra_cab CHANGE COLUMN IF EXISTS folio_letra folio_interno INT NOT NULL AUTO_INCREMENT;

ALTER TABLE fnza_letra_cab
  ADD COLUMN IF NOT EXISTS folio_fisico  INT         NOT NULL DEFAULT 0 AFTER folio_interno,
  ADD COLUMN IF NOT EXISTS colegio       VARCHAR(15) NOT NULL DEFAULT '' AFTER agno,
  ADD COLUMN IF NOT EXISTS rut_aceptante VARCHAR(10) NOT NULL DEFAULT '' AFTER colegio,
  ADD COLUMN IF NOT EXISTS fecha_letra   DATE        NULL AFTER rut_aceptante,
  ADD COLUMN IF NOT EXISTS monto_letra   INT         NOT NULL DEFAULT 0 AFTER fecha_letra,
  ADD COLUMN IF NOT EXISTS run_alu       VARCHAR(10) NOT NULL DEFAULT '' AFTER monto_letra,
  ADD COLUMN IF NOT EXISTS periodo_ini   SMALLINT    NOT NULL DEFAULT 0 AFTER run_alu,
  ADD COLUMN IF NOT EXISTS periodo_fin   SMALLINT    NOT NULL DEFAULT 0 AFTER periodo_ini,
  ADD COLUMN IF NOT EXISTS fecha_emision DATE        NULL AFTER periodo_fin,
  ADD COLUMN IF NOT EXISTS factoring     CHAR(1)     NOT NULL DEFAULT 'N' AFTER estado_letra,
  ADD COLUMN IF NOT EXISTS letra_repetida TINYINT    NOT NULL DEFAULT 0 INVISIBLE;

UPDATE fnza_letra_cab l
  JOIN (SELECT colegio, agno, rut_aceptante, fecha_letra, MIN(folio_interno) AS primera
          FROM fnza_letra_cab WHERE estado_letra <> 'A' AND fecha_letra IS NOT NULL
         GROUP BY colegio, agno, rut_aceptante, fecha_letra HAVING COUNT(*) > 1) r
    ON r.colegio = l.colegio AND r.agno = l.agno AND r.rut_aceptante = l.rut_aceptante
   AND r.fecha_letra = l.fecha_letra
   SET l.letra_repetida = 1
 WHERE l.estado_letra <> 'A' AND l.folio_interno <> r.primera;

ALTER TABLE fnza_letra_cab ADD COLUMN IF NOT EXISTS letra_vigente TINYINT
  AS (IF(estado_letra <> 'A' AND letra_repetida = 0, 1, NULL)) PERSISTENT INVISIBLE;
ALTER TABLE fnza_letra_cab
  ADD UNIQUE KEY IF NOT EXISTS fnza_letra_cab_vigente (colegio, agno, rut_aceptante, fecha_letra, letra_vigente),
  ADD INDEX IF NOT EXISTS fnza_letra_cab_folio_fisico (folio_fisico),
  ADD INDEX IF NOT EXISTS fnza_letra_cab_apoderado (run_apo, agno);

-- Widths as `apoderados` holds the same parts of a guardian, so an acceptor copied from a guardian
-- always fits.
CREATE TABLE IF NOT EXISTS fnza_rut_letra (
  rut_letra        VARCHAR(10)  NOT NULL,
  nombre_apo_letra VARCHAR(60)  NOT NULL DEFAULT '',
  ape1_apo_letra   VARCHAR(50)  NOT NULL DEFAULT '',
  ape2_apo_letra   VARCHAR(50)  NOT NULL DEFAULT '',
  dir_apo_letra    VARCHAR(150) NOT NULL DEFAULT '',
  comuna_apo_letra VARCHAR(5)   NOT NULL DEFAULT '',
  PRIMARY KEY (rut_letra)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
