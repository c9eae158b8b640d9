-- What the fee schedule reads and the payment-type windows keep: the rest of the fee values of a
-- course, the payment-form flags of an enrolment, scholarships, the discount catalogue, the
-- kindergarten agreements and the change logs of both windows.

ALTER TABLE fnza_descuento ADD COLUMN IF NOT EXISTS arancel_base_d DECIMAL(14,4) NOT NULL DEFAULT 0;
ALTER TABLE fnza_descuento ADD COLUMN IF NOT EXISTS hermanos DECIMAL(7,4) NOT NULL DEFAULT 0;
ALTER TABLE fnza_descuento ADD COLUMN IF NOT EXISTS convenio1 DECIMAL(7,4) NOT NULL DEFAULT 0;
ALTER TABLE fnza_descuento ADD COLUMN IF NOT EXISTS cuota_cero INT NOT NULL DEFAULT 0;
ALTER TABLE fnza_descuento ADD COLUMN IF NOT EXISTS cuota_cero_d DECIMAL(14,4) NOT NULL DEFAULT 0;
ALTER TABLE fnza_descuento ADD COLUMN IF NOT EXISTS matricula_nuevos INT NOT NULL DEFAULT 0;

ALTER TABLE matriculas ADD COLUMN IF NOT EXISTS ind_cup TINYINT NOT NULL DEFAULT 0;
ALTER TABLE matriculas ADD COLUMN IF NOT EXISTS ind_cont TINYINT NOT NULL DEFAULT 0;
ALTER TABLE matriculas ADD COLUMN IF NOT EXISTS ind_cheq TINYINT NOT NULL DEFAULT 0;
ALTER TABLE matriculas ADD COLUMN IF NOT EXISTS ind_cont_cheq TINYINT NOT NULL DEFAULT 0;
ALTER TABLE matriculas ADD COLUMN IF NOT EXISTS ind_cont_tran TINYINT NOT NULL DEFAULT 0;
ALTER TABLE matriculas ADD COLUMN IF NOT EXISTS ind_pac TINYINT NOT NULL DEFAULT 0;
ALTER TABLE matriculas ADD COLUMN IF NOT EXISTS fp_incorporacion VARCHAR(30) NOT NULL DEFAULT '';
ALTER TABLE matriculas ADD COLUMN IF NOT EXISTS fp_matricula VARCHAR(30) NOT NULL DEFAULT '';
ALTER TABLE matriculas ADD COLUMN IF NOT EXISTS fp_mensualidad VARCHAR(30) NOT NULL DEFAULT '';

CREATE TABLE IF NOT EXISTS becas (
  run_alu         VARCHAR(15) NOT NULL,
  agno            INT         NOT NULL,
  tipo_beca       VARCHAR(5)  NOT NULL DEFAULT '',
  monto_excencion VARCHAR(10) NOT NULL DEFAULT '',
  PRIMARY KEY (run_alu, agno)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- The discount catalogue, loaded outside the program.
CREATE TABLE IF NOT EXISTS descuentos (
  id_descuento INT           NOT NULL AUTO_INCREMENT,
  descripcion  VARCHAR(100)  NOT NULL DEFAULT '',
  porcentaje   DECIMAL(7,4)  NOT NULL DEFAULT 0,
  conflicto    VARCHAR(255)  NOT NULL DEFAULT '',
  PRIMARY KEY (id_descuento)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- One agreement per student and year.
CREATE TABLE IF NOT EXISTS fnza_convenio_jardin (
  run_alu   VARCHAR(15)  NOT NULL,
  agno      INT          NOT NULL,
  jardin    VARCHAR(100) NOT NULL DEFAULT '',
  usuario   VARCHAR(100) NOT NULL DEFAULT '',
  fecha     DATETIME     NULL,
  UNIQUE KEY fnza_convenio_jardin_alumno (run_alu, agno)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Two saves in one second by the same user are two rows: the key on time and user is plain.
CREATE TABLE IF NOT EXISTS fnza_log_edicion_tpagos (
  id             INT          NOT NULL AUTO_INCREMENT,
  fecha_hora     DATETIME     NOT NULL,
  login_usuario  VARCHAR(50)  NOT NULL DEFAULT '',
  nombre_usuario VARCHAR(100) NOT NULL DEFAULT '',
  run_alu        VARCHAR(15)  NOT NULL DEFAULT '',
  agno           INT          NOT NULL DEFAULT 0,
  detalle        VARCHAR(255) NOT NULL DEFAULT '',
  PRIMARY KEY (id),
  KEY fnza_log_edicion_tpagos_momento (fecha_hora, login_usuario)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS fnza_log_convenio_jardin (
  id             INT          NOT NULL AUTO_INCREMENT,
  fecha_hora     DATETIME     NOT NULL,
  login_usuario  VARCHAR(50)  NOT NULL DEFAULT '',
  nombre_usuario VARCHAR(100) NOT NULL DEFAULT '',
  run_alu        VARCHAR(15)  NOT NULL DEFAULT '',
  agno           INT          NOT NULL DEFAULT 0,
  accion         VARCHAR(255) NOT NULL DEFAULT '',
  PRIMARY KEY (id),
  KEY fnza_log_convenio_jardin_momento (fecha_hora, login_usuario)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
