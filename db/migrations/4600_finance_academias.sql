-- Sports academies: the payments the gateway collected for them, the academies and inscriptions of a
-- season, and the receipts of the last academy run until they are booked.

-- The captured academy payments, one row per payment line of the gateway's workbook. A line's
-- identity is its concept, account, client, RUT, debt, amount, due date, state and payment date.
CREATE TABLE IF NOT EXISTS fnza_upago_recaudado_academias (
  fila           BIGINT       NOT NULL AUTO_INCREMENT INVISIBLE,
  concepto       VARCHAR(150) NULL,
  cuenta         VARCHAR(150) NULL,
  cliente        VARCHAR(150) NULL,
  rut            VARCHAR(12)  NULL,
  deuda          VARCHAR(180) NULL,
  monto          BIGINT       NULL,
  monto_adeudado BIGINT       NULL,
  vencimiento    DATE         NULL,
  estado         VARCHAR(40)  NULL,
  fecha_pago     DATE         NULL,
  deuda_id       VARCHAR(40)  NULL,
  id             VARCHAR(40)  NULL,
  cliente_id     VARCHAR(40)  NULL,
  email          VARCHAR(135) NULL,
  consumo_id     VARCHAR(40)  NULL,
  cobrado        BIGINT       NULL,
  pasarela_pago  VARCHAR(60)  NULL,
  pago_cliente   DATETIME     NULL,
  PRIMARY KEY (fila),
  INDEX fnza_upago_academias_identidad (rut, fecha_pago, monto, vencimiento, estado, deuda(60)),
  INDEX fnza_upago_academias_fecha (fecha_pago)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS academias (
  id     INT          NOT NULL,
  nombre VARCHAR(150) NOT NULL DEFAULT '',
  agno   INT          NOT NULL DEFAULT 0,
  PRIMARY KEY (id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS inscripciones_academias (
  id                INT         NOT NULL,
  rut               VARCHAR(15) NOT NULL DEFAULT '',
  agno              INT         NOT NULL DEFAULT 0,
  academia_id       INT         NOT NULL DEFAULT 0,
  fecha_inscripcion DATETIME    NULL,
  pagado            BIGINT      NOT NULL DEFAULT 0,
  PRIMARY KEY (id),
  INDEX inscripciones_academias_rut (rut)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- The receipts of the campus's last academy run, kept until they are booked. `usuario` is who ran
-- it, so the next run can say whose receipts it replaces.
CREATE TABLE IF NOT EXISTS temp_boletas_academia (
  folio       INT          NOT NULL,
  estado      VARCHAR(15)  NOT NULL DEFAULT 'Impaga',
  fecha_pago  DATE         NULL,
  vencimiento DATE         NULL,
  rut_apo     VARCHAR(30)  NOT NULL DEFAULT '',
  monto       BIGINT       NOT NULL DEFAULT 0,
  apoderado   VARCHAR(216) NOT NULL DEFAULT '',
  ci_alu      VARCHAR(33)  NOT NULL DEFAULT '',
  email       VARCHAR(135) NOT NULL DEFAULT '',
  alumno      VARCHAR(291) NOT NULL DEFAULT '',
  curso       VARCHAR(30)  NOT NULL DEFAULT '',
  deuda       VARCHAR(180) NOT NULL DEFAULT '',
  dir_apo     VARCHAR(300) NOT NULL DEFAULT '',
  ciudad      CHAR(24)     NOT NULL DEFAULT 'SANTIAGO',
  id_academia INT          NOT NULL DEFAULT 0,
  comuna      VARCHAR(60)  NOT NULL DEFAULT '',
  usuario     VARCHAR(50)  NOT NULL DEFAULT '' INVISIBLE,
  PRIMARY KEY (folio)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
