-- Cash desk with electronic receipts: the removal list of coupons paid at the desk, the five
-- hand-off tables the receipt connector reads (one prepared row each), the record of claimed
-- electronic folios, and the indexes of the desk's searches and grids.

CREATE TABLE IF NOT EXISTS fnza_elimina_cobranza (
  rut_apo  VARCHAR(10)  NOT NULL DEFAULT '',
  cab_bol  VARCHAR(100) NOT NULL DEFAULT '',
  num_cup  VARCHAR(100) NOT NULL DEFAULT '',
  fech_ven DATE         NOT NULL DEFAULT '0000-00-00',
  monto    BIGINT       NOT NULL DEFAULT 0,
  estado   VARCHAR(100) NOT NULL DEFAULT '',
  PRIMARY KEY (rut_apo, cab_bol, num_cup, fech_ven)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS fnza_temp_boleta_electronica (
  id                  TINYINT      NOT NULL DEFAULT 1,
  sector              VARCHAR(64)  NOT NULL DEFAULT '',
  boleta              MEDIUMTEXT   NULL,
  boleta_64           MEDIUMTEXT   NULL,
  certificado_digital VARCHAR(255) NOT NULL DEFAULT '',
  PRIMARY KEY (id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
CREATE TABLE IF NOT EXISTS fnza_temp_boleta_electronica_2 LIKE fnza_temp_boleta_electronica;
CREATE TABLE IF NOT EXISTS fnza_temp_boleta_electronica_3 LIKE fnza_temp_boleta_electronica;
CREATE TABLE IF NOT EXISTS fnza_temp_boleta_electronica_4 LIKE fnza_temp_boleta_electronica;
CREATE TABLE IF NOT EXISTS fnza_temp_boleta_electronica_5 LIKE fnza_temp_boleta_electronica;
INSERT IGNORE INTO fnza_temp_boleta_electronica (id) VALUES (1);
INSERT IGNORE INTO fnza_temp_boleta_electronica_2 (id) VALUES (1);
INSERT IGNORE INTO fnza_temp_boleta_electronica_3 (id) VALUES (1);
INSERT IGNORE INTO fnza_temp_boleta_electronica_4 (id) VALUES (1);
INSERT IGNORE INTO fnza_temp_boleta_electronica_5 (id) VALUES (1);

-- An electronic folio once a desk has handed its document off: two desks never issue one folio.
CREATE TABLE IF NOT EXISTS fnza_folios_electronicos (
  base_contable VARCHAR(64)  NOT NULL,
  folio         BIGINT       NOT NULL,
  usuario       VARCHAR(50)  NOT NULL DEFAULT '',
  run_apo       VARCHAR(15)  NOT NULL DEFAULT '',
  colegio       VARCHAR(15)  NOT NULL DEFAULT '',
  fecha         DATETIME     NOT NULL,
  PRIMARY KEY (base_contable, folio)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

ALTER TABLE apoderados ADD INDEX IF NOT EXISTS apoderados_nombre_caja (ape1_apo, ape2_apo, noms_apo);
ALTER TABLE fnza_mensualidad ADD INDEX IF NOT EXISTS fnza_mensualidad_apoderado_caja (run_apo, agno, colegio);
ALTER TABLE fnza_detalle_mensualidad ADD INDEX IF NOT EXISTS fnza_detalle_alumno_caja (run_alu, colegio, agno);
ALTER TABLE fnza_detalle_mensualidad ADD INDEX IF NOT EXISTS fnza_detalle_mes_caja (folio_mens);
