-- Cash desks and the physical folio ranges handed to them: the desks of a campus code with their
-- cashiers (fnza_caja, fnza_caja_folios), read by the receipt book, and the older numbered desks
-- (fnza_cajas, fnza_cajas_folios), read by the sales book. Bookkeeping only: no window draws its
-- folios from them.

CREATE TABLE IF NOT EXISTS fnza_caja (
  folio_caja INT          NOT NULL AUTO_INCREMENT,
  colegio    VARCHAR(15)  NOT NULL DEFAULT '',
  nombre     VARCHAR(10)  NOT NULL DEFAULT '',
  cajero     VARCHAR(100) NOT NULL DEFAULT '',
  ubicacion  VARCHAR(100) NOT NULL DEFAULT '',
  PRIMARY KEY (folio_caja),
  UNIQUE KEY fnza_caja_nombre (colegio, nombre)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- The ranges of every desk share one folio space; saves test overlaps under the lock row
-- 'fnza_caja_folios' of kalmeo_bloqueos.
CREATE TABLE IF NOT EXISTS fnza_caja_folios (
  folio_asig INT        NOT NULL AUTO_INCREMENT,
  folio_caja INT        NOT NULL,
  folio_ini  INT        NOT NULL,
  folio_fin  INT        NOT NULL,
  fecha_asig DATETIME   NOT NULL,
  fecha_mod  DATETIME   NOT NULL,
  cerrado    VARCHAR(2) NOT NULL DEFAULT 'NO',
  PRIMARY KEY (folio_asig),
  KEY fnza_caja_folios_caja (folio_caja, folio_ini),
  KEY fnza_caja_folios_rango (folio_ini, folio_fin)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Filled outside the program.
CREATE TABLE IF NOT EXISTS fnza_cajas (
  folio INT NOT NULL,
  caja  INT NOT NULL,
  PRIMARY KEY (folio),
  KEY fnza_cajas_caja (caja)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- A range is addressed by its desk and its exact bounds; the sequence is the desk's highest plus
-- one, kept unique per desk.
CREATE TABLE IF NOT EXISTS fnza_cajas_folios (
  id               BIGINT     NOT NULL AUTO_INCREMENT INVISIBLE,
  folio            INT        NOT NULL,
  folio_inicial    INT        NOT NULL,
  folio_final      INT        NOT NULL,
  activo           VARCHAR(2) NOT NULL DEFAULT 'NO',
  correlativo_caja INT        NOT NULL DEFAULT 0,
  PRIMARY KEY (id),
  UNIQUE KEY fnza_cajas_folios_rango (folio, folio_inicial, folio_final),
  UNIQUE KEY fnza_cajas_folios_correlativo (folio, correlativo_caja),
  KEY fnza_cajas_folios_activo (activo, folio_inicial)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
