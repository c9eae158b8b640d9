-- The accounting system's rendition workbooks imported into the cheque register: one row per cheque
-- line of a rendition, the lines of one rendition sharing `folio_rendicion`. The rows stay after the
-- import as the record that the folio was taken. The line's own key comes after the workbook's
-- columns and no statement names it, except to tell the file's order of its lines.

CREATE TABLE IF NOT EXISTS fnza_rendicion_contables (
  fecha             VARCHAR(30)   NULL,
  desde             DECIMAL(18,2) NULL,
  hasta             DECIMAL(18,2) NULL,
  monto             DECIMAL(18,2) NULL,
  nombre_apoderado  VARCHAR(100)  NULL,
  rut_apo           VARCHAR(15)   NULL,
  alumno            VARCHAR(100)  NULL,
  rut_alu           VARCHAR(15)   NULL,
  curso             VARCHAR(30)   NULL,
  concepto          VARCHAR(100)  NULL,
  efectivo          DECIMAL(18,2) NULL,
  pat               DECIMAL(18,2) NULL,
  transferencia     DECIMAL(18,2) NULL,
  tarjeta           DECIMAL(18,2) NULL,
  monto_dcto        BIGINT        NULL,
  rut_titular       VARCHAR(15)   NULL,
  nombre_titular    VARCHAR(100)  NULL,
  banco             VARCHAR(60)   NULL,
  cod_banco         VARCHAR(10)   NULL,
  cuenta_corriente  VARCHAR(20)   NULL,
  numero_cheque     VARCHAR(20)   NULL,
  vencimiento       VARCHAR(20)   NULL,
  estado            VARCHAR(60)   NULL,
  cod_estado        INT           NULL,
  folio_rendicion   BIGINT        NOT NULL,
  id_rendicion      BIGINT        NOT NULL AUTO_INCREMENT INVISIBLE,
  PRIMARY KEY (id_rendicion),
  -- The folio test, and a line's earlier twins of the same rendition by account and number.
  INDEX fnza_rendicion_folio (folio_rendicion, cuenta_corriente, numero_cheque)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
