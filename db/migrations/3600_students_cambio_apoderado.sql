-- The change of a student's guardian for a year: its log, the guardianship's change mark, the
-- least of the bills of exchange that a change annuls, and the indexes its moves go by.

-- Plain (not unique) on time and user: two changes by one user within one second are both kept.
CREATE TABLE IF NOT EXISTS cambioapoderado_log (
  id                 BIGINT       NOT NULL AUTO_INCREMENT,
  LOGIN_USUARIO      VARCHAR(100) NOT NULL DEFAULT '',
  NOMBRE_USUARIO     VARCHAR(100) NOT NULL DEFAULT '',
  agno               INT          NOT NULL DEFAULT 0,
  ACCION             TEXT         NOT NULL DEFAULT '',
  FECHA_MODIFICACION DATETIME     NOT NULL DEFAULT '0000-00-00 00:00:00',
  PRIMARY KEY (id),
  KEY cambioapoderado_log_sec_key (FECHA_MODIFICACION, LOGIN_USUARIO)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

ALTER TABLE apo_x_alu ADD COLUMN IF NOT EXISTS cambio_apo VARCHAR(2) NOT NULL DEFAULT 'NO';

-- The bills of exchange as far as a change of guardian reads them; their own area completes the
-- table.
CREATE TABLE IF NOT EXISTS fnza_letra_cab (
  folio_letra  INT         NOT NULL AUTO_INCREMENT,
  run_apo      VARCHAR(15) NOT NULL DEFAULT '',
  agno         INT         NOT NULL DEFAULT 0,
  estado_letra VARCHAR(2)  NOT NULL DEFAULT '',
  PRIMARY KEY (folio_letra)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
ALTER TABLE fnza_letra_cab ADD INDEX IF NOT EXISTS fnza_letra_cab_apoderado (run_apo, agno);

ALTER TABLE fnza_cheques_recibidos ADD INDEX IF NOT EXISTS cheques_apoderado_agno (run_apo, agno);
