-- The collection agency's agreements, their payments and the coupons each agreement covers, as
-- the agency's files deliver them (loaded by "Carga convenios"). The keys decide what a reload of
-- the same file replaces.

CREATE TABLE IF NOT EXISTS convenios (
  rut_cli             VARCHAR(12)   NOT NULL,
  nom_cli             VARCHAR(100)  NOT NULL DEFAULT '',
  nro_conv            VARCHAR(20)   NOT NULL,
  fecha_conv          DATE          NULL,
  nro_ctas            INT           NOT NULL DEFAULT 0,
  monto_abon          DECIMAL(18,2) NOT NULL DEFAULT 0,
  monto_conv          DECIMAL(18,2) NOT NULL DEFAULT 0,
  nro_cta_conv        INT           NOT NULL,
  fecha_venc_conv_cta DATE          NULL,
  monto_cta           DECIMAL(18,2) NOT NULL DEFAULT 0,
  monto_hon           DECIMAL(18,2) NOT NULL DEFAULT 0,
  cod_id_col          VARCHAR(20)   NOT NULL DEFAULT '',
  id_col              VARCHAR(20)   NOT NULL DEFAULT '',
  PRIMARY KEY (rut_cli, nro_conv, nro_cta_conv)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS pagos (
  rut_cli      VARCHAR(12)   NOT NULL,
  nro_conv     VARCHAR(20)   NOT NULL,
  nro_cta_conv INT           NOT NULL,
  monto_canc   DECIMAL(18,2) NOT NULL DEFAULT 0,
  fecha_canc   DATE          NOT NULL,
  PRIMARY KEY (rut_cli, nro_conv, nro_cta_conv, fecha_canc)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS pagos_cuotas_cuponeras (
  rut_cli     VARCHAR(12)  NOT NULL,
  nom_cli     VARCHAR(100) NOT NULL DEFAULT '',
  nro_conv    BIGINT       NOT NULL,
  nro_cupon   BIGINT       NOT NULL,
  nro_cta_cup VARCHAR(20)  NOT NULL DEFAULT '',
  PRIMARY KEY (rut_cli, nro_conv, nro_cupon)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
