-- Next-year re-enrolment: the reservation mark of an enrolment (1 a reservation, 2 a renunciation,
-- 0 neither) and the log of the mass runs, one row a run.
ALTER TABLE matriculas ADD COLUMN IF NOT EXISTS reserva TINYINT NOT NULL DEFAULT 0;

CREATE TABLE IF NOT EXISTS fnza_log_proceso_matricula_masiva (
  FOLIO_REG          BIGINT UNSIGNED NOT NULL AUTO_INCREMENT,
  LOGIN_USUARIO      VARCHAR(100)    NOT NULL DEFAULT '',
  NOMBRE_USUARIO     VARCHAR(100)    NOT NULL DEFAULT '',
  FEC_PROCESO        DATETIME        NOT NULL DEFAULT '0000-00-00 00:00:00',
  AGNO_PROCESADO     BIGINT UNSIGNED NOT NULL DEFAULT 0,
  NUM_REG_PROCESADOS BIGINT UNSIGNED NOT NULL DEFAULT 0,
  PRIMARY KEY (FOLIO_REG)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- The credit check of the mass run reads the year's credited enrolment fees.
ALTER TABLE fnza_detalle_mensualidad ADD INDEX IF NOT EXISTS fnza_detalle_agno_concepto_estado (agno, concepto, estado_dtll);
