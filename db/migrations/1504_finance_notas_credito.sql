-- Credit notes and their lines. Lines gather on the guardian's pending note of the campus until a
-- credit-note window issues it under a physical folio.
--
-- A guardian has at most one open pending note per campus (state 'pend', no physical folio yet):
-- `pendiente` names guardian and campus only while that holds and is NULL otherwise, so the
-- unique key lets two workstations adding a first line at once end with one note.

CREATE TABLE IF NOT EXISTS fnza_ntcr (
  folio_ntcr        INT          NOT NULL AUTO_INCREMENT,
  fecha_ingreso     DATETIME     NULL,
  usuario_ingreso   VARCHAR(100) NOT NULL DEFAULT '',
  fecha_ntcr        DATE         NOT NULL DEFAULT '1111-11-11',
  run_apo           VARCHAR(15)  NOT NULL DEFAULT '',
  folio_fisico_ntcr INT          NOT NULL DEFAULT 0,
  tipo_pago         VARCHAR(4)   NOT NULL DEFAULT '',
  colegio           VARCHAR(6)   NOT NULL DEFAULT '',
  estado_ntcr       VARCHAR(4)   NOT NULL DEFAULT 'pend',
  monto_ntcr        INT          NOT NULL DEFAULT 0,
  tipo_ntcr         SMALLINT     NOT NULL DEFAULT 0,
  pendiente         VARCHAR(25)  AS (IF(estado_ntcr = 'pend' AND folio_fisico_ntcr = 0,
                                        CONCAT(run_apo, '|', colegio), NULL)) PERSISTENT,
  PRIMARY KEY (folio_ntcr),
  UNIQUE KEY fnza_ntcr_pendiente (pendiente),
  KEY fnza_ntcr_apoderado (run_apo, colegio),
  KEY fnza_ntcr_folio_fisico (folio_fisico_ntcr)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS fnza_detalle_ntcr (
  folio_dtll_ntcr INT        NOT NULL AUTO_INCREMENT,
  folio_ntcr      INT        NOT NULL,
  blta_rel        INT        NOT NULL DEFAULT 0,
  cod_glosa       INT        NOT NULL DEFAULT 0,
  monto_pago      INT        NOT NULL DEFAULT 0,
  folio_dtll_rel  INT        NOT NULL DEFAULT 0,
  nulo            VARCHAR(2) NOT NULL DEFAULT 'NO',
  PRIMARY KEY (folio_dtll_ntcr),
  KEY fnza_detalle_ntcr_nota (folio_ntcr),
  KEY fnza_detalle_ntcr_detalle (folio_dtll_rel),
  KEY fnza_detalle_ntcr_boleta (blta_rel, folio_dtll_rel)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
