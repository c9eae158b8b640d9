-- The edit logs of the next-year re-enrolment saves: one row per enrolment created, updated or
-- removed, and one per payment-flag update. Two saves of one user in one second are two rows.
CREATE TABLE IF NOT EXISTS fnza_log_edicion_maaa_matricula (
  FOLIO_REGEDIT      BIGINT       NOT NULL AUTO_INCREMENT,
  LOGIN_USUARIO      VARCHAR(100) NOT NULL DEFAULT '',
  NOMBRE_USUARIO     VARCHAR(100) NOT NULL DEFAULT '',
  RUN_ALU            VARCHAR(10)  NOT NULL DEFAULT '',
  FEC_MAT            DATE         NOT NULL DEFAULT '0000-00-00',
  ANNO_MAT           INT          NOT NULL DEFAULT 0,
  FECHA_MODIFICACION DATETIME     NOT NULL DEFAULT '0000-00-00 00:00:00',
  ACCION             VARCHAR(50)  NOT NULL DEFAULT '',
  PRIMARY KEY (FOLIO_REGEDIT),
  KEY fnza_log_maaa_matricula_sec_key (FECHA_MODIFICACION, LOGIN_USUARIO),
  KEY fnza_log_maaa_matricula_index_one (RUN_ALU, FEC_MAT, ANNO_MAT)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS fnza_log_edicion_maaa_tpagos (
  FOLIO_REGEDIT      BIGINT        NOT NULL AUTO_INCREMENT,
  LOGIN_USUARIO      VARCHAR(100)  NOT NULL DEFAULT '',
  NOMBRE_USUARIO     VARCHAR(100)  NOT NULL DEFAULT '',
  RUN_ALU            VARCHAR(10)   NOT NULL DEFAULT '',
  FEC_MAT            DATE          NOT NULL DEFAULT '0000-00-00',
  ANNO_MAT           INT           NOT NULL DEFAULT 0,
  IND_BECA           DECIMAL(10,0) NOT NULL DEFAULT 0,
  IND_MBECA          DECIMAL(10,0) NOT NULL DEFAULT 0,
  IND_CUP            DECIMAL(10,0) NOT NULL DEFAULT 0,
  IND_CONT           DECIMAL(10,0) NOT NULL DEFAULT 0,
  IND_CHEQ           DECIMAL(10,0) NOT NULL DEFAULT 0,
  FECHA_MODIFICACION DATETIME      NOT NULL DEFAULT '0000-00-00 00:00:00',
  PRIMARY KEY (FOLIO_REGEDIT),
  KEY fnza_log_maaa_tpagos_sec_key (FECHA_MODIFICACION, LOGIN_USUARIO),
  KEY fnza_log_maaa_tpagos_index_one (RUN_ALU, FEC_MAT, ANNO_MAT)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
