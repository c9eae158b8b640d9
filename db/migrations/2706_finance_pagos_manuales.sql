-- In-person payments by card or transfer, recorded apart from the receipt book: exactly these
-- thirteen columns in this order, since the list hands every column on to the spreadsheet; the key
-- is invisible, so it is not one of them.
CREATE TABLE IF NOT EXISTS fnza_pagos_manuales (
  id               BIGINT       NOT NULL AUTO_INCREMENT INVISIBLE,
  nombre_apoderado VARCHAR(200) NOT NULL DEFAULT '',
  rut_apo          VARCHAR(15)  NOT NULL DEFAULT '',
  alumno           VARCHAR(200) NOT NULL DEFAULT '',
  ci_alu           VARCHAR(15)  NOT NULL DEFAULT '',
  monto_pagado     BIGINT       NOT NULL DEFAULT 0,
  metodo_pago      VARCHAR(30)  NOT NULL DEFAULT '',
  num_cta_transf   VARCHAR(50)  NOT NULL DEFAULT '',
  num_ope_transf   VARCHAR(50)  NOT NULL DEFAULT '',
  num_cta_tarj     VARCHAR(50)  NOT NULL DEFAULT '',
  num_auto_tarj    VARCHAR(50)  NOT NULL DEFAULT '',
  agno             INT          NOT NULL,
  fecha_pago       DATETIME     NOT NULL,
  glosa_de_pago    VARCHAR(255) NOT NULL DEFAULT '',
  PRIMARY KEY (id),
  KEY fnza_pagos_manuales_fecha (fecha_pago)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
