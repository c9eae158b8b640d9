-- The legacy receipt lines per guardian and student, where a campus database lacks them, beside the
-- legacy payments and instalments of 6560: the same columns as the 2004 year database's table of
-- that name (which keeps its own lines), so the RUN and RUT corrections, which list it, find the
-- campus's copy in the shape they know. A line's folio is the printed receipt number as text.

CREATE TABLE IF NOT EXISTS bol_apo_x_alu (
  id               INT          NOT NULL AUTO_INCREMENT,
  RUT_APO          VARCHAR(10)  NOT NULL DEFAULT '',
  CI_ALU           VARCHAR(10)  NOT NULL DEFAULT '',
  FOLIO            VARCHAR(8)   NOT NULL DEFAULT '',
  FEC_EMISION      DATE         NULL,
  FEC_VEN_CUOTA    DATE         NULL,
  FEC_PAGO         DATE         NULL,
  MONTO_ARANCEL    INT          NOT NULL DEFAULT 0,
  MONTO_EXENCION   INT          NOT NULL DEFAULT 0,
  MONTO_CPADRES    INT          NOT NULL DEFAULT 0,
  MONTO_APORTES    INT          NOT NULL DEFAULT 0,
  MONTO_OTROS      INT          NOT NULL DEFAULT 0,
  MONTO_TOTAL      INT          NOT NULL DEFAULT 0,
  NULA             VARCHAR(1)   NOT NULL DEFAULT '0',
  FEC_NULA         DATE         NULL,
  PROCEDENCIA      VARCHAR(1)   NOT NULL DEFAULT '',
  COD_CONV_BCI     VARCHAR(10)  NOT NULL DEFAULT '',
  IND_CHEQUE       VARCHAR(1)   NOT NULL DEFAULT '0',
  CODIGO_ANULACION VARCHAR(10)  NOT NULL DEFAULT '',
  PRIMARY KEY (id),
  UNIQUE KEY bol_apo_x_alu_folio (COD_CONV_BCI, FOLIO),
  KEY bol_apo_x_alu_apoderado (RUT_APO),
  KEY bol_apo_x_alu_alumno (CI_ALU)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
