-- The campus copy of the debtor blacklist takes every column of the network's shared list, so the
-- blacklist window writes the same row in both; the campuses' table (`colegios`, filled outside the
-- program) stands beside it for the guardian workbook.

ALTER TABLE fnza_lista_negra_apoderados
  ADD COLUMN IF NOT EXISTS nom_apo         VARCHAR(60)  NOT NULL DEFAULT '' AFTER ci_apo,
  ADD COLUMN IF NOT EXISTS ape_apo_pat     VARCHAR(40)  NOT NULL DEFAULT '' AFTER nom_apo,
  ADD COLUMN IF NOT EXISTS ape_apo_mat     VARCHAR(40)  NOT NULL DEFAULT '' AFTER ape_apo_pat,
  ADD COLUMN IF NOT EXISTS ci_tit          VARCHAR(15)  NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS nom_tit         VARCHAR(60)  NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS ape_pat_tit     VARCHAR(40)  NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS ape_mat_tit     VARCHAR(40)  NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS autorizado      INT          NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS fecha           DATETIME     NULL,
  ADD COLUMN IF NOT EXISTS banco_cheque    INT          NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS numero_cheque   VARCHAR(20)  NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS telefono_cheque VARCHAR(20)  NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS fecha_cheque    DATE         NULL,
  -- The name as the search lists show it and match it from its start.
  ADD COLUMN IF NOT EXISTS nombre_busqueda VARCHAR(142)
      AS (CONCAT(ape_apo_pat, ' ', ape_apo_mat, ' ', nom_apo)) VIRTUAL,
  ADD INDEX IF NOT EXISTS fnza_lista_negra_apoderados_nombre (nombre_busqueda),
  ADD INDEX IF NOT EXISTS fnza_lista_negra_apoderados_titular (ci_tit);

ALTER TABLE fnza_lista_negra_alumnos
  ADD COLUMN IF NOT EXISTS nom_alu         VARCHAR(60)  NOT NULL DEFAULT '' AFTER ci_alu,
  ADD COLUMN IF NOT EXISTS ape_pat_alu     VARCHAR(40)  NOT NULL DEFAULT '' AFTER nom_alu,
  ADD COLUMN IF NOT EXISTS ape_mat_alu     VARCHAR(40)  NOT NULL DEFAULT '' AFTER ape_pat_alu,
  ADD COLUMN IF NOT EXISTS ci_tit          VARCHAR(15)  NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS nom_tit         VARCHAR(60)  NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS ape_pat_tit     VARCHAR(40)  NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS ape_mat_tit     VARCHAR(40)  NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS autorizado      INT          NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS agno            INT          NULL,
  ADD COLUMN IF NOT EXISTS mes             INT          NULL,
  ADD COLUMN IF NOT EXISTS nombre_busqueda VARCHAR(142)
      AS (CONCAT(ape_pat_alu, ' ', ape_mat_alu, ' ', nom_alu)) VIRTUAL,
  ADD INDEX IF NOT EXISTS fnza_lista_negra_alumnos_mes (ci_alu, agno, mes),
  ADD INDEX IF NOT EXISTS fnza_lista_negra_alumnos_nombre (nombre_busqueda);

-- The campuses of the network: the code (six characters for a campus, other lengths for annexes)
-- and the name shown.
CREATE TABLE IF NOT EXISTS colegios (
  colegio VARCHAR(15)  NOT NULL,
  nombre  VARCHAR(100) NOT NULL DEFAULT '',
  PRIMARY KEY (colegio)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
