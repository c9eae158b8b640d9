-- Scholarships: the applications with their answers and scores, the log of what was done to them,
-- the holders' table as the holders report rebuilds it, and the per-year score tables the
-- applications are scored from (kept outside the program, read only here).
--
-- `becas_fichas` keeps its wider `ci_alumno` (15) and its key (`ci_alumno`, `agno`). The scores
-- that can carry decimals keep four places; the points of a table are whole numbers.

ALTER TABLE becas_fichas
  ADD COLUMN IF NOT EXISTS promedio1s       VARCHAR(10)   NOT NULL DEFAULT '' AFTER agno,
  ADD COLUMN IF NOT EXISTS promedio2s       VARCHAR(10)   NOT NULL DEFAULT '' AFTER promedio1s,
  ADD COLUMN IF NOT EXISTS promediog        VARCHAR(10)   NOT NULL DEFAULT '' AFTER promedio2s,
  ADD COLUMN IF NOT EXISTS ptj_promedio     INT           NOT NULL DEFAULT 0 AFTER promediog,
  ADD COLUMN IF NOT EXISTS jefehogar        VARCHAR(100)  NOT NULL DEFAULT '' AFTER ptj_promedio,
  ADD COLUMN IF NOT EXISTS ptj_jefehogar    INT           NOT NULL DEFAULT 0 AFTER jefehogar,
  ADD COLUMN IF NOT EXISTS situacionlab     VARCHAR(100)  NOT NULL DEFAULT '' AFTER ptj_jefehogar,
  ADD COLUMN IF NOT EXISTS ptj_situacionlab INT           NOT NULL DEFAULT 0 AFTER situacionlab,
  ADD COLUMN IF NOT EXISTS vivienda         VARCHAR(100)  NOT NULL DEFAULT '' AFTER ptj_situacionlab,
  ADD COLUMN IF NOT EXISTS ingresofamiliar  BIGINT        NOT NULL DEFAULT 0 AFTER vivienda,
  ADD COLUMN IF NOT EXISTS ptj_anteco       INT           NOT NULL DEFAULT 0 AFTER ingresofamiliar,
  ADD COLUMN IF NOT EXISTS cantidadfamilia  INT           NOT NULL DEFAULT 0 AFTER ptj_anteco,
  ADD COLUMN IF NOT EXISTS montoarriendodiv BIGINT        NOT NULL DEFAULT 0 AFTER cantidadfamilia,
  ADD COLUMN IF NOT EXISTS ptj_antvivienda  DECIMAL(14,4) NOT NULL DEFAULT 0 AFTER montoarriendodiv,
  ADD COLUMN IF NOT EXISTS enfcatpad        TINYINT       NOT NULL DEFAULT 0 AFTER ptj_antvivienda,
  ADD COLUMN IF NOT EXISTS enfcatmad        TINYINT       NOT NULL DEFAULT 0 AFTER enfcatpad,
  ADD COLUMN IF NOT EXISTS enfcather        TINYINT       NOT NULL DEFAULT 0 AFTER enfcatmad,
  ADD COLUMN IF NOT EXISTS enfcatotro       TINYINT       NOT NULL DEFAULT 0 AFTER enfcather,
  ADD COLUMN IF NOT EXISTS ptj_enfcat       DECIMAL(14,4) NOT NULL DEFAULT 0 AFTER enfcatotro,
  ADD COLUMN IF NOT EXISTS puntaje          DECIMAL(14,4) NOT NULL DEFAULT 0 AFTER ptj_enfcat,
  ADD COLUMN IF NOT EXISTS becapostula      VARCHAR(20)   NOT NULL DEFAULT '' AFTER puntaje,
  ADD COLUMN IF NOT EXISTS becapostula2     VARCHAR(50)   NOT NULL DEFAULT '' AFTER becapostula,
  ADD COLUMN IF NOT EXISTS valorenfcat      BIGINT        NOT NULL DEFAULT 0 AFTER becapostula2,
  ADD COLUMN IF NOT EXISTS valorestuherma   BIGINT        NOT NULL DEFAULT 0 AFTER valorenfcat,
  ADD COLUMN IF NOT EXISTS ptj_esthermano   INT           NOT NULL DEFAULT 0 AFTER valorestuherma,
  ADD COLUMN IF NOT EXISTS ptj_ingresofam   INT           NOT NULL DEFAULT 0 AFTER ptj_esthermano,
  ADD INDEX IF NOT EXISTS becas_fichas_agno (agno, becapostula);

-- One row per operation on the applications. The moment and the user keep a plain key: two
-- actions of one user in the same second are two rows.
CREATE TABLE IF NOT EXISTS becas_log (
  id                 BIGINT        NOT NULL AUTO_INCREMENT,
  LOGIN_USUARIO      VARCHAR(100)  NOT NULL DEFAULT '',
  NOMBRE_USUARIO     VARCHAR(100)  NOT NULL DEFAULT '',
  RUN_ALU            VARCHAR(10)   NOT NULL DEFAULT '',
  AGNO               INT           NOT NULL DEFAULT 0,
  ASIGNADO           DECIMAL(10,0) NOT NULL DEFAULT 0,
  ACCION             VARCHAR(100)  NOT NULL DEFAULT '',
  FECHA_MODIFICACION DATETIME      NOT NULL DEFAULT CURRENT_TIMESTAMP,
  PRIMARY KEY (id),
  KEY becas_log_sec_key (FECHA_MODIFICACION, LOGIN_USUARIO),
  KEY becas_log_index_one (RUN_ALU, AGNO)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- The holders of a year as the holders report rebuilds them from the enrolments.
ALTER TABLE becas
  ADD COLUMN IF NOT EXISTS fec_mat       DATE         NULL AFTER agno,
  ADD COLUMN IF NOT EXISTS observaciones VARCHAR(100) NOT NULL DEFAULT '',
  ADD INDEX IF NOT EXISTS becas_agno (agno);

-- The score tables, one set of rows per year. An answer table's key is the answer's text; a
-- breakpoint table's key and every table's points are numbers. An answer may stand twice in a year
-- (the first row the database gives counts), so a row number is each table's key.
CREATE TABLE IF NOT EXISTS becas_jefehogar (
  id         BIGINT        NOT NULL AUTO_INCREMENT,
  agno      INT           NOT NULL,
  jefehogar VARCHAR(100)  NOT NULL DEFAULT '',
  puntaje   DECIMAL(12,4) NULL,
  PRIMARY KEY (id),
  KEY becas_jefehogar_agno (agno, jefehogar)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
CREATE TABLE IF NOT EXISTS becas_vivienda (
  id         BIGINT        NOT NULL AUTO_INCREMENT,
  agno     INT           NOT NULL,
  vivienda VARCHAR(100)  NOT NULL DEFAULT '',
  puntaje  DECIMAL(12,4) NULL,
  PRIMARY KEY (id),
  KEY becas_vivienda_agno (agno, vivienda)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
CREATE TABLE IF NOT EXISTS becas_situacionlaboral (
  id         BIGINT        NOT NULL AUTO_INCREMENT,
  agno      INT           NOT NULL,
  situacion VARCHAR(100)  NOT NULL DEFAULT '',
  puntaje   DECIMAL(12,4) NULL,
  PRIMARY KEY (id),
  KEY becas_situacionlaboral_agno (agno, situacion)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
CREATE TABLE IF NOT EXISTS becas_EnfermedadCatastrofica (
  id         BIGINT        NOT NULL AUTO_INCREMENT,
  agno       INT           NOT NULL,
  enfermedad VARCHAR(100)  NOT NULL DEFAULT '',
  puntaje    DECIMAL(12,4) NULL,
  PRIMARY KEY (id),
  KEY becas_enfermedad_agno (agno, enfermedad)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
CREATE TABLE IF NOT EXISTS becas_promedio (
  id         BIGINT        NOT NULL AUTO_INCREMENT,
  agno     INT           NOT NULL,
  promedio DECIMAL(14,4) NULL,
  puntaje  DECIMAL(12,4) NULL,
  PRIMARY KEY (id),
  KEY becas_promedio_agno (agno, promedio)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
CREATE TABLE IF NOT EXISTS becas_ingreso_pc (
  id         BIGINT        NOT NULL AUTO_INCREMENT,
  agno       INT           NOT NULL,
  ingreso_pc DECIMAL(14,4) NULL,
  puntaje    DECIMAL(12,4) NULL,
  PRIMARY KEY (id),
  KEY becas_ingreso_pc_agno (agno, ingreso_pc)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
CREATE TABLE IF NOT EXISTS becas_estudio_hermanos (
  id         BIGINT        NOT NULL AUTO_INCREMENT,
  agno    INT           NOT NULL,
  gasto   DECIMAL(14,4) NULL,
  puntaje DECIMAL(12,4) NULL,
  PRIMARY KEY (id),
  KEY becas_estudio_hermanos_agno (agno, gasto)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
CREATE TABLE IF NOT EXISTS becas_ad_monto (
  id         BIGINT        NOT NULL AUTO_INCREMENT,
  agno    INT           NOT NULL,
  monto   DECIMAL(14,4) NULL,
  puntaje DECIMAL(12,4) NULL,
  PRIMARY KEY (id),
  KEY becas_ad_monto_agno (agno, monto)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
CREATE TABLE IF NOT EXISTS becas_ad_porcentaje (
  id         BIGINT        NOT NULL AUTO_INCREMENT,
  agno       INT           NOT NULL,
  Porcentaje DECIMAL(14,4) NULL,
  puntaje    DECIMAL(12,4) NULL,
  PRIMARY KEY (id),
  KEY becas_ad_porcentaje_agno (agno, Porcentaje)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
CREATE TABLE IF NOT EXISTS becas_ec_monto (
  id         BIGINT        NOT NULL AUTO_INCREMENT,
  agno    INT           NOT NULL,
  monto   DECIMAL(14,4) NULL,
  puntaje DECIMAL(12,4) NULL,
  PRIMARY KEY (id),
  KEY becas_ec_monto_agno (agno, monto)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
CREATE TABLE IF NOT EXISTS becas_ec_porcentaje (
  id         BIGINT        NOT NULL AUTO_INCREMENT,
  agno       INT           NOT NULL,
  Porcentaje DECIMAL(14,4) NULL,
  puntaje    DECIMAL(12,4) NULL,
  PRIMARY KEY (id),
  KEY becas_ec_porcentaje_agno (agno, Porcentaje)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
