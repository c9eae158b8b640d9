-- The receipt book: receipts, the payment movements they made on fee details, and the links
-- between receipt, fee detail and movement. Every receipt the finance core writes is of kind 3;
-- spoiled folios and legacy rows take it by default too, so every look-up finds them.
--
-- A physical folio is booked once per campus (first six characters of `colegio`), document type
-- and kind: two cash desks that take the same folio at once get one receipt and one refusal.

CREATE TABLE IF NOT EXISTS fnza_boletas (
  folio_blta         INT          NOT NULL AUTO_INCREMENT,
  fecha_ingreso      DATETIME     NULL,
  usuario_ingreso    VARCHAR(100) NOT NULL DEFAULT '',
  folio_blta_fisico  INT          NOT NULL DEFAULT 0,
  colegio            VARCHAR(15)  NOT NULL DEFAULT '',
  run_apo            VARCHAR(15)  NOT NULL DEFAULT '',
  run_alu            VARCHAR(15)  NOT NULL DEFAULT '',
  fecha_blta         DATE         NULL,
  fecha_pago         DATE         NULL,
  monto_blta         INT          NOT NULL DEFAULT 0,
  estado_blta        VARCHAR(4)   NOT NULL DEFAULT 'aprb',
  cod_anulacion_blta VARCHAR(10)  NOT NULL DEFAULT 'none',
  tipo_doc           VARCHAR(4)   NOT NULL DEFAULT 'blta',
  tipo_blta          SMALLINT     NOT NULL DEFAULT 3,
  colegio6           VARCHAR(6)   AS (LEFT(colegio, 6)) PERSISTENT,
  PRIMARY KEY (folio_blta),
  UNIQUE KEY fnza_boletas_folio_fisico (colegio6, tipo_doc, tipo_blta, folio_blta_fisico),
  KEY fnza_boletas_fisico (folio_blta_fisico),
  KEY fnza_boletas_apoderado (run_apo),
  KEY fnza_boletas_fecha (fecha_blta)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS fnza_movimientos_mensualidad (
  folio_mvto      INT         NOT NULL AUTO_INCREMENT,
  folio_dtll      INT         NOT NULL DEFAULT 0,
  fech_pago       DATE        NULL,
  proc_pago       VARCHAR(4)  NOT NULL DEFAULT '',
  tipo_pago       VARCHAR(4)  NOT NULL DEFAULT '',
  monto_pago      INT         NOT NULL DEFAULT 0,
  cod_concepto    VARCHAR(10) NOT NULL DEFAULT '',
  fech_venc_cptos DATE        NULL,
  estado_pago     VARCHAR(4)  NOT NULL DEFAULT 'aprb',
  PRIMARY KEY (folio_mvto),
  KEY fnza_movimientos_detalle (folio_dtll, fech_pago),
  KEY fnza_movimientos_fecha (fech_pago)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Each movement has exactly one link.
CREATE TABLE IF NOT EXISTS fnza_dtll_mvto (
  folio_blta INT NOT NULL,
  folio_dtll INT NOT NULL,
  folio_mvto INT NOT NULL,
  PRIMARY KEY (folio_mvto),
  KEY fnza_dtll_mvto_boleta (folio_blta),
  KEY fnza_dtll_mvto_detalle (folio_dtll)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Cheques are tied to movements, with the part of the cheque each movement took. Only the columns
-- read so far; cheque intake completes the table.
CREATE TABLE IF NOT EXISTS fnza_chq_mvto (
  folio_chq  INT NOT NULL DEFAULT 0,
  folio_mvto INT NOT NULL DEFAULT 0,
  monto      INT NOT NULL DEFAULT 0,
  KEY fnza_chq_mvto_movimiento (folio_mvto),
  KEY fnza_chq_mvto_cheque (folio_chq)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

ALTER TABLE fnza_cheques_recibidos ADD INDEX IF NOT EXISTS cheques_apoderado (run_apo, estado_chq);
