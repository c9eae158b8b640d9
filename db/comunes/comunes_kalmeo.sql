-- The network's shared database `comunes_kalmeo`, as the campus programs read it: debtor students
-- and guardians, guardians and holders with protested cheques, the black lists and the campuses.
-- It is not a campus database and has no migrations of the program: the shared server keeps it.
-- Here it stands in for that server's database in tests and in the demo.

CREATE TABLE IF NOT EXISTS colegios (
  colegio VARCHAR(15)  NOT NULL,
  nombre  VARCHAR(100) NOT NULL DEFAULT '',
  PRIMARY KEY (colegio)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS alumnos_deudores (
  id      INT          NOT NULL AUTO_INCREMENT,
  ci_alu  VARCHAR(15)  NOT NULL,
  colegio VARCHAR(100) NOT NULL DEFAULT '',
  PRIMARY KEY (id),
  KEY alumnos_deudores_alumno (ci_alu)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS apoderados_deudores (
  id      INT          NOT NULL AUTO_INCREMENT,
  ci_apo  VARCHAR(15)  NOT NULL,
  colegio VARCHAR(100) NOT NULL DEFAULT '',
  PRIMARY KEY (id),
  KEY apoderados_deudores_apoderado (ci_apo)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- One row per protest of a cheque in a campus's management window (a guardian protested twice has
-- two); `colegio` holds the name of the campus where the cheque was protested.
CREATE TABLE IF NOT EXISTS apoderados_cheques_protestados (
  id        INT          NOT NULL AUTO_INCREMENT,
  ci_apo    VARCHAR(15)  NOT NULL DEFAULT '',
  apoderado VARCHAR(150) NOT NULL DEFAULT '',
  ci_tit    VARCHAR(15)  NOT NULL DEFAULT '',
  titular   VARCHAR(100) NOT NULL DEFAULT '',
  colegio   VARCHAR(100) NOT NULL DEFAULT '',
  PRIMARY KEY (id),
  KEY apoderados_cheques_protestados_apoderado (ci_apo),
  KEY apoderados_cheques_protestados_titular (ci_tit)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS fnza_lista_negra_apoderados (
  id        INT          NOT NULL AUTO_INCREMENT,
  ci_apo    VARCHAR(15)  NOT NULL,
  motivo    VARCHAR(255) NOT NULL DEFAULT '',
  colegio   VARCHAR(15)  NOT NULL DEFAULT '',
  bloqueado INT          NOT NULL DEFAULT 0,
  PRIMARY KEY (id),
  KEY fnza_lista_negra_apoderados_apoderado (ci_apo)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS fnza_lista_negra_alumnos (
  id        INT          NOT NULL AUTO_INCREMENT,
  ci_alu    VARCHAR(15)  NOT NULL,
  motivo    VARCHAR(255) NOT NULL DEFAULT '',
  colegio   VARCHAR(15)  NOT NULL DEFAULT '',
  bloqueado INT          NOT NULL DEFAULT 0,
  PRIMARY KEY (id),
  KEY fnza_lista_negra_alumnos_alumno (ci_alu)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- The holder of the blacklisted cheques, when not the guardian himself.
ALTER TABLE fnza_lista_negra_apoderados ADD COLUMN IF NOT EXISTS ci_tit VARCHAR(15) NOT NULL DEFAULT '';
ALTER TABLE fnza_lista_negra_apoderados ADD INDEX IF NOT EXISTS fnza_lista_negra_apoderados_titular (ci_tit);

-- The black lists as the blacklist window keeps them (each campus holds a copy of the same columns,
-- written beside these): who, which campus, why, the holder of the cheque, the permission and the
-- block flags, the school year and month concerned and, for guardians, the cheque.
ALTER TABLE fnza_lista_negra_apoderados
  ADD COLUMN IF NOT EXISTS nom_apo         VARCHAR(60)  NOT NULL DEFAULT '' AFTER ci_apo,
  ADD COLUMN IF NOT EXISTS ape_apo_pat     VARCHAR(40)  NOT NULL DEFAULT '' AFTER nom_apo,
  ADD COLUMN IF NOT EXISTS ape_apo_mat     VARCHAR(40)  NOT NULL DEFAULT '' AFTER ape_apo_pat,
  ADD COLUMN IF NOT EXISTS nom_tit         VARCHAR(60)  NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS ape_pat_tit     VARCHAR(40)  NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS ape_mat_tit     VARCHAR(40)  NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS autorizado      INT          NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS agno            INT          NULL,
  ADD COLUMN IF NOT EXISTS mes             INT          NULL,
  ADD COLUMN IF NOT EXISTS fecha           DATETIME     NULL,
  ADD COLUMN IF NOT EXISTS banco_cheque    INT          NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS numero_cheque   VARCHAR(20)  NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS monto_cheque    BIGINT       NULL,
  ADD COLUMN IF NOT EXISTS telefono_cheque VARCHAR(20)  NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS fecha_cheque    DATE         NULL,
  -- The name as the search lists show it and match it from its start. Stored, not computed when
  -- read: on a node of a cluster the server's clean-up of changed rows cannot open a table with an
  -- index on a computed column, and retries without end.
  ADD COLUMN IF NOT EXISTS nombre_busqueda VARCHAR(142)
      AS (CONCAT(ape_apo_pat, ' ', ape_apo_mat, ' ', nom_apo)) PERSISTENT,
  ADD INDEX IF NOT EXISTS fnza_lista_negra_apoderados_mes (ci_apo, agno, mes, bloqueado),
  ADD INDEX IF NOT EXISTS fnza_lista_negra_apoderados_nombre (nombre_busqueda);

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
      AS (CONCAT(ape_pat_alu, ' ', ape_mat_alu, ' ', nom_alu)) PERSISTENT,
  ADD INDEX IF NOT EXISTS fnza_lista_negra_alumnos_mes (ci_alu, agno, mes),
  ADD INDEX IF NOT EXISTS fnza_lista_negra_alumnos_nombre (nombre_busqueda);

-- The rows of a person copied before a deletion took one month of them. A copy is written again
-- only as a whole: `huella` covers every copied column, so an identical earlier copy is replaced and
-- any other is kept beside it.
CREATE TABLE IF NOT EXISTS fnza_lista_negra_apoderados_eliminados (
  id          BIGINT       NOT NULL AUTO_INCREMENT INVISIBLE,
  nom_apo     VARCHAR(60)  NOT NULL DEFAULT '',
  ape_apo_pat VARCHAR(40)  NOT NULL DEFAULT '',
  ape_apo_mat VARCHAR(40)  NOT NULL DEFAULT '',
  colegio     VARCHAR(15)  NOT NULL DEFAULT '',
  motivo      VARCHAR(255) NOT NULL DEFAULT '',
  agno        INT          NULL,
  ci_apo      VARCHAR(15)  NOT NULL,
  ci_tit      VARCHAR(15)  NOT NULL DEFAULT '',
  nom_tit     VARCHAR(60)  NOT NULL DEFAULT '',
  ape_pat_tit VARCHAR(40)  NOT NULL DEFAULT '',
  autorizado  INT          NOT NULL DEFAULT 0,
  ape_mat_tit VARCHAR(40)  NOT NULL DEFAULT '',
  huella      BINARY(32) AS (UNHEX(SHA2(CONCAT_WS(CHAR(31), nom_apo, ape_apo_pat, ape_apo_mat, colegio, motivo,
                  IFNULL(agno, 'NULL'), ci_apo, ci_tit, nom_tit, ape_pat_tit, autorizado, ape_mat_tit), 256))) STORED,
  PRIMARY KEY (id),
  UNIQUE KEY fnza_lista_negra_apoderados_eliminados_huella (huella),
  KEY fnza_lista_negra_apoderados_eliminados_apoderado (ci_apo)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS fnza_lista_negra_alumnos_eliminados (
  id          BIGINT       NOT NULL AUTO_INCREMENT INVISIBLE,
  ci_alu      VARCHAR(15)  NOT NULL,
  nom_alu     VARCHAR(60)  NOT NULL DEFAULT '',
  ape_mat_alu VARCHAR(40)  NOT NULL DEFAULT '',
  colegio     VARCHAR(15)  NOT NULL DEFAULT '',
  motivo      VARCHAR(255) NOT NULL DEFAULT '',
  ape_pat_alu VARCHAR(40)  NOT NULL DEFAULT '',
  agno        INT          NULL,
  ci_tit      VARCHAR(15)  NOT NULL DEFAULT '',
  nom_tit     VARCHAR(60)  NOT NULL DEFAULT '',
  ape_mat_tit VARCHAR(40)  NOT NULL DEFAULT '',
  autorizado  INT          NOT NULL DEFAULT 0,
  ape_pat_tit VARCHAR(40)  NOT NULL DEFAULT '',
  huella      BINARY(32) AS (UNHEX(SHA2(CONCAT_WS(CHAR(31), ci_alu, nom_alu, ape_mat_alu, colegio, motivo, ape_pat_alu,
                  IFNULL(agno, 'NULL'), ci_tit, nom_tit, ape_mat_tit, autorizado, ape_pat_tit), 256))) STORED,
  PRIMARY KEY (id),
  UNIQUE KEY fnza_lista_negra_alumnos_eliminados_huella (huella),
  KEY fnza_lista_negra_alumnos_eliminados_alumno (ci_alu)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- What the blacklist window did: blocks, permissions and deletions, by whom, from which workstation
-- and when (the server's date and time). `ci_alu` and `run_apo` both hold the person's RUT.
CREATE TABLE IF NOT EXISTS fnza_historico_log_bloqueados (
  id             BIGINT        NOT NULL AUTO_INCREMENT INVISIBLE,
  login_usuario  VARCHAR(50)   NOT NULL DEFAULT '',
  nombre_usuario VARCHAR(100)  NOT NULL DEFAULT '',
  IP             VARCHAR(45)   NOT NULL DEFAULT '',
  PC             VARCHAR(100)  NOT NULL DEFAULT '',
  Fecha          DATE          NULL,
  Hora           TIME          NULL,
  ci_alu         VARCHAR(15)   NOT NULL DEFAULT '',
  run_apo        VARCHAR(15)   NOT NULL DEFAULT '',
  accion         VARCHAR(100)  NOT NULL DEFAULT '',
  accion_detalle VARCHAR(1000) NOT NULL DEFAULT '',
  PRIMARY KEY (id),
  KEY fnza_historico_log_bloqueados_persona (ci_alu)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- The lock rows of the shared database: a transaction that must not run beside another on the same
-- person (the blacklist's duplicate test and insertion) writes the person's row first, so the
-- other waits for its commit; a row and not a server lock, so the shared server may be a cluster.
CREATE TABLE IF NOT EXISTS kalmeo_bloqueos (
  nombre  VARCHAR(100)    NOT NULL,
  dueno   VARCHAR(120)    NOT NULL,
  tomado  DATETIME        NOT NULL,
  vez     BIGINT UNSIGNED NOT NULL DEFAULT 0,
  equipo  VARCHAR(100)    NOT NULL DEFAULT '',
  titular VARCHAR(200)    NOT NULL DEFAULT '',
  vence   DATETIME        NULL,
  PRIMARY KEY (nombre)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
