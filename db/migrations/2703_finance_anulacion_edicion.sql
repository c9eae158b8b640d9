-- Receipt annulment and editing: the annulment log and its reasons, and the payment forms told
-- apart by their description (the editing window translates both ways through it).

CREATE TABLE IF NOT EXISTS fnza_log_anulacion_boletas (
  FOLIO_REG        BIGINT(20) UNSIGNED NOT NULL AUTO_INCREMENT,
  LOGIN_USUARIO    VARCHAR(100)        NOT NULL DEFAULT '',
  NOMBRE_USUARIO   VARCHAR(100)        NOT NULL DEFAULT '',
  FOLIO_BOL_FISICO VARCHAR(100)        NOT NULL DEFAULT '',
  FEC_ANUL         DATETIME            NOT NULL DEFAULT '0000-00-00 00:00:00',
  TIENE_COPIA      VARCHAR(100)        NOT NULL DEFAULT '',
  PRIMARY KEY (FOLIO_REG)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Filled outside the program.
CREATE TABLE IF NOT EXISTS fnza_cod_anulacion (
  cod_anul VARCHAR(10)  NOT NULL,
  txt_anul VARCHAR(100) NOT NULL DEFAULT '',
  PRIMARY KEY (cod_anul)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

ALTER TABLE fnza_cod_forma_pago ADD UNIQUE KEY IF NOT EXISTS fnza_cod_forma_pago_descripcion (descripcion);
