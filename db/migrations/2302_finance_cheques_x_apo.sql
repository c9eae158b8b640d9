-- The older register of cheques per receipt: the receipts it reads, the banks it names and the
-- cheques of each receipt.

CREATE TABLE IF NOT EXISTS bancos (
  cod_banco VARCHAR(10) NOT NULL,
  des_banco VARCHAR(60) NOT NULL DEFAULT '',
  PRIMARY KEY (cod_banco)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS boletas_auxiliar (
  folio_boleta    INT         NOT NULL,
  colegio         VARCHAR(10) NOT NULL DEFAULT '',
  ci_alu          VARCHAR(15) NOT NULL DEFAULT '',
  curso           VARCHAR(10) NOT NULL DEFAULT '',
  Fecha_emision   DATE        NULL,
  cod_conv_bci    VARCHAR(20) NOT NULL DEFAULT '',
  rut_apo_deuda   VARCHAR(15) NOT NULL DEFAULT '',
  monto_excencion BIGINT      NOT NULL DEFAULT 0,
  Monto_Pagado    BIGINT      NOT NULL DEFAULT 0,
  estado_bol      VARCHAR(4)  NOT NULL DEFAULT '',
  KEY boletas_auxiliar_folio (folio_boleta)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS cheques_x_apo (
  rut_apo      VARCHAR(15) NOT NULL DEFAULT '',
  folio        VARCHAR(8)  NOT NULL,
  cod_conv_bci VARCHAR(20) NOT NULL DEFAULT '',
  fecha_cobro  DATE        NULL,
  num_cuenta   VARCHAR(20) NOT NULL DEFAULT '',
  serie_cheque VARCHAR(10) NOT NULL DEFAULT '',
  num_cheque   VARCHAR(10) NOT NULL DEFAULT '',
  cod_banco    VARCHAR(10) NOT NULL DEFAULT '',
  fono_cheque  VARCHAR(20) NOT NULL DEFAULT '',
  prestado     VARCHAR(1)  NOT NULL DEFAULT '0',
  rut_tit      VARCHAR(10) NOT NULL DEFAULT '',
  nom_tit      VARCHAR(40) NOT NULL DEFAULT '',
  monto        BIGINT      NOT NULL DEFAULT 0,
  UNIQUE KEY cheques_x_apo_cheque (folio, cod_conv_bci, cod_banco, num_cuenta, num_cheque),
  KEY cheques_x_apo_apoderado (rut_apo)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
