-- The school year 2004 in a database of its own (cfg BDLegado2004, default kalmeo2004), on the
-- campus server: the legacy fee model (receipts, payments, instalments, monthly fee rows), its list
-- tariff and copies of the admission, enrolment, teaching-type and course tables as they stood that
-- year. Set-up makes it (scripts/run for the demo, the tests a private one); never a campus migration.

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
  KEY bol_apo_x_alu_apoderado (RUT_APO)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS pagos (
  id           INT         NOT NULL AUTO_INCREMENT,
  RUT_APO      VARCHAR(10) NOT NULL DEFAULT '',
  ID_CUOTA     INT         NULL,
  COD_CONV_BCI VARCHAR(10) NOT NULL DEFAULT '',
  FOLIO        VARCHAR(8)  NOT NULL DEFAULT '',
  FEC_PAGO     DATE        NULL,
  CI_ALU       VARCHAR(10) NOT NULL DEFAULT '',
  MONTO        INT         NOT NULL DEFAULT 0,
  PRIMARY KEY (id),
  KEY pagos_cuota (RUT_APO, ID_CUOTA, COD_CONV_BCI, CI_ALU),
  KEY pagos_alumno (CI_ALU)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS anualidad_x_apo (
  rut_apo    VARCHAR(10) NOT NULL,
  id_cuota   INT         NOT NULL,
  fecha_venc DATE        NULL,
  pagado     INT         NOT NULL DEFAULT 0,
  PRIMARY KEY (rut_apo, id_cuota)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS cuotas_x_alu (
  id         INT         NOT NULL AUTO_INCREMENT,
  ci_alu     VARCHAR(10) NOT NULL,
  rut_apo    VARCHAR(10) NOT NULL DEFAULT '',
  mes_cuota  VARCHAR(2)  NOT NULL,
  cuota_alu  INT         NULL,
  exe_alu    INT         NULL,
  cuota_sis  INT         NOT NULL DEFAULT 0,
  cod_bci    VARCHAR(10) NOT NULL DEFAULT '',
  activo_alu VARCHAR(2)  NOT NULL DEFAULT '',
  fec_mov    DATE        NULL,
  PRIMARY KEY (id),
  KEY cuotas_x_alu_alumno (ci_alu, mes_cuota)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS arancel (
  cod_ens VARCHAR(5) NOT NULL,
  mensual INT        NOT NULL DEFAULT 0,
  PRIMARY KEY (cod_ens)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS apoderados (
  rut_apo  VARCHAR(15)  NOT NULL,
  noms_apo VARCHAR(100) NOT NULL DEFAULT '',
  ape1_apo VARCHAR(50)  NOT NULL DEFAULT '',
  ape2_apo VARCHAR(50)  NOT NULL DEFAULT '',
  cod_conv VARCHAR(5)   NOT NULL DEFAULT '',
  fon_c_apo VARCHAR(30) NOT NULL DEFAULT '',
  PRIMARY KEY (rut_apo)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS apo_x_alu (
  id      INT         NOT NULL AUTO_INCREMENT,
  ci_alu  VARCHAR(15) NOT NULL,
  rut_apo VARCHAR(15) NOT NULL DEFAULT '',
  agno    INT         NOT NULL,
  PRIMARY KEY (id),
  KEY apo_x_alu_apoderado (rut_apo, agno)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS postulantes (
  ci_alu      VARCHAR(15)  NOT NULL,
  nom_alu     VARCHAR(100) NOT NULL DEFAULT '',
  ape_pat_alu VARCHAR(50)  NOT NULL DEFAULT '',
  ape_mat_alu VARCHAR(50)  NOT NULL DEFAULT '',
  fec_nacalu  DATE         NULL,
  PRIMARY KEY (ci_alu)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS matriculas (
  id         INT         NOT NULL AUTO_INCREMENT,
  ci_alu     VARCHAR(15) NOT NULL,
  anno_mat   VARCHAR(4)  NOT NULL,
  cod_ens    VARCHAR(5)  NOT NULL DEFAULT '',
  num_gra    INT         NOT NULL DEFAULT 0,
  fec_mat    DATE        NULL,
  activo_alu VARCHAR(2)  NOT NULL DEFAULT '',
  fec_retiro DATE        NULL,
  ind_beca   VARCHAR(1)  NULL,
  ind_mbeca  VARCHAR(1)  NULL,
  reserva    VARCHAR(1)  NULL,
  cuota1     INT         NULL,
  PRIMARY KEY (id),
  KEY matriculas_alumno (ci_alu, anno_mat)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS codigos_ensenanza (
  cod_ens VARCHAR(5)  NOT NULL,
  cod_des VARCHAR(10) NOT NULL DEFAULT '',
  ord_ens INT         NOT NULL DEFAULT 0,
  PRIMARY KEY (cod_ens)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS alu_x_cur (
  id         INT         NOT NULL AUTO_INCREMENT,
  ci_alu     VARCHAR(15) NOT NULL,
  cod_ens    VARCHAR(5)  NOT NULL DEFAULT '',
  num_gra    INT         NOT NULL DEFAULT 0,
  let_cur    VARCHAR(2)  NULL,
  fec_cam    DATE        NULL,
  fec_mat    DATE        NULL,
  activo_alu VARCHAR(2)  NOT NULL DEFAULT '',
  PRIMARY KEY (id),
  KEY alu_x_cur_alumno (ci_alu)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- The school's own agreement code (its first row with one): the "Subvencionado" series.
CREATE TABLE IF NOT EXISTS establecimientos (
  id           INT         NOT NULL AUTO_INCREMENT,
  cod_conv_bci VARCHAR(10) NOT NULL DEFAULT '',
  PRIMARY KEY (id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- A year database made before these: a receipt is its folio and agreement code, once.
ALTER TABLE bol_apo_x_alu DROP KEY IF EXISTS bol_apo_x_alu_folio;
ALTER TABLE bol_apo_x_alu ADD UNIQUE KEY IF NOT EXISTS bol_apo_x_alu_folio (COD_CONV_BCI, FOLIO);
ALTER TABLE apoderados ADD COLUMN IF NOT EXISTS fon_c_apo VARCHAR(30) NOT NULL DEFAULT '';
ALTER TABLE matriculas ADD COLUMN IF NOT EXISTS reserva VARCHAR(1) NULL;
ALTER TABLE matriculas ADD COLUMN IF NOT EXISTS cuota1 INT NULL;
