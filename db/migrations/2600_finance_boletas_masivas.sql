-- Mass receipts: the bookings confirmed without printing, the card-payment mandates, the locks
-- table, and the look-ups of a reported payment.

-- Written by the mass receipts and by the full-scholarship receipts alike; read nowhere.
CREATE TABLE IF NOT EXISTS fnza_log_boletas_no_impresas (
  FOLIO          BIGINT UNSIGNED NOT NULL AUTO_INCREMENT,
  USUARIO_LOGIN  VARCHAR(100)    NOT NULL DEFAULT '',
  USUARIO_NOMBRE VARCHAR(100)    NOT NULL DEFAULT '',
  FOLIO_INICIAL  BIGINT          NOT NULL DEFAULT 0,
  FOLIO_FINAL    BIGINT          NOT NULL DEFAULT 0,
  FECHA          DATETIME        NOT NULL,
  IMPRESO        VARCHAR(2)      NOT NULL DEFAULT 'NO',
  PRIMARY KEY (FOLIO)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- One card-payment mandate per guardian and year. The card number is kept enciphered with the
-- campus key of the protected settings (base64 text), never in clear.
CREATE TABLE IF NOT EXISTS fnza_pat (
  id              INT          NOT NULL AUTO_INCREMENT,
  rut_apo         VARCHAR(15)  NOT NULL,
  rut_pat         VARCHAR(15)  NOT NULL DEFAULT '',
  monto           BIGINT       NOT NULL DEFAULT 0,
  fec_inicio      DATE         NULL,
  fec_termino     DATE         NULL,
  nro_tarjeta     VARCHAR(255) NOT NULL DEFAULT '',
  agno            INT          NOT NULL,
  fecha_ingreso   DATE         NULL,
  usuario_ingreso VARCHAR(100) NOT NULL DEFAULT '',
  PRIMARY KEY (id),
  UNIQUE KEY fnza_pat_apoderado_agno (rut_apo, agno)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Named locks as rows (a Galera cluster has no GET_LOCK): an operation that must run alone for a
-- name writes its row inside its transaction and holds it to the commit.
CREATE TABLE IF NOT EXISTS kalmeo_bloqueos (
  nombre  VARCHAR(100) NOT NULL,
  dueno   VARCHAR(100) NOT NULL DEFAULT '',
  tomado  DATETIME     NULL,
  PRIMARY KEY (nombre)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- The campus look-up of every reported payment (guardian and due date); the student's details by
-- month are already indexed (fnza_detalle_alumno: run_alu, agno, mes).
ALTER TABLE fnza_mensualidad ADD INDEX IF NOT EXISTS fnza_mensualidad_apoderado_vencimiento (run_apo, fech_venc);

-- Receipts of the 2004 season copied into the receipt book mirror a legacy receipt: they are left
-- out of the key of physical folios (a real receipt of another series may carry the same number),
-- and are unique among themselves instead. The marker stays when a mirror is annulled.
ALTER TABLE fnza_boletas ADD COLUMN IF NOT EXISTS espejo_2004 TINYINT NOT NULL DEFAULT 0;
ALTER TABLE fnza_boletas ADD COLUMN IF NOT EXISTS folio_fisico_libro INT AS (IF(espejo_2004 = 0, folio_blta_fisico, NULL)) PERSISTENT;
ALTER TABLE fnza_boletas ADD COLUMN IF NOT EXISTS folio_fisico_espejo INT AS (IF(espejo_2004 = 0, NULL, folio_blta_fisico)) PERSISTENT;
ALTER TABLE fnza_boletas DROP INDEX IF EXISTS fnza_boletas_folio_fisico;
ALTER TABLE fnza_boletas ADD UNIQUE KEY IF NOT EXISTS fnza_boletas_folio_fisico (colegio6, tipo_doc, tipo_blta, folio_fisico_libro);
ALTER TABLE fnza_boletas ADD UNIQUE KEY IF NOT EXISTS fnza_boletas_folio_espejo (colegio6, tipo_doc, folio_fisico_espejo);
