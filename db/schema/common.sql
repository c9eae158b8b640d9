-- Tables written by the shared infrastructure and the shell.

-- Accounts and permission profiles (a profile has pas_usu = '#P#'). Per-user rights held as text
-- numbers default to '0', so a row created by the users or profiles tab grants none of them.
CREATE TABLE usuarios (
  aut_nombre_usuario    VARCHAR(50)  NOT NULL,
  pas_usu               VARCHAR(255) NOT NULL DEFAULT '',
  nombre_completo_usu   VARCHAR(100) NOT NULL DEFAULT '',
  cargo_usu             VARCHAR(50)  NOT NULL DEFAULT '',
  priv_usu              VARCHAR(255) NOT NULL DEFAULT '',
  Permiso_usu           VARCHAR(3)   NULL,
  Finanzas              INT          NOT NULL DEFAULT 0,
  rut_usu               VARCHAR(15)  NOT NULL DEFAULT '',
  MOSTRAR_ACTUALIZACION INT          NOT NULL DEFAULT 0,
  cfg_impresora         INT          NOT NULL DEFAULT 0,
  ruta_softland         VARCHAR(255) NOT NULL DEFAULT '',
  numero_coordinador    VARCHAR(20)  NOT NULL DEFAULT '',
  certificado_digital   VARCHAR(255) NOT NULL DEFAULT '',
  borrar_mensualidades  VARCHAR(10)  NOT NULL DEFAULT '0',
  matricular_con_deuda  VARCHAR(10)  NOT NULL DEFAULT '0',
  edicion_boletas       VARCHAR(10)  NOT NULL DEFAULT '0',
  liberacion_folios     VARCHAR(10)  NOT NULL DEFAULT '0',
  ANUAL                 VARCHAR(10)  NOT NULL DEFAULT '0',
  MODIFICAR_NOTAS       VARCHAR(10)  NOT NULL DEFAULT '0',
  CRM                   VARCHAR(10)  NOT NULL DEFAULT '0',
  MEDIDAS_CAUTELARES    VARCHAR(10)  NOT NULL DEFAULT '0',
  ajustes               VARCHAR(10)  NOT NULL DEFAULT '0',
  ordenanmiento_alumnos VARCHAR(10)  NOT NULL DEFAULT '0',
  utp_personalidad      VARCHAR(10)  NOT NULL DEFAULT '0',
  prebasica             VARCHAR(10)  NOT NULL DEFAULT '0',
  permisos_vacantes     VARCHAR(10)  NOT NULL DEFAULT '0',
  PRIMARY KEY (aut_nombre_usuario),
  KEY usuarios_nombre (nombre_completo_usu),
  KEY usuarios_rut (rut_usu)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Installation parameters. Keys with one value per year carry the year in agno; the "IP_%" rows
-- carry a campus database name there; every other key has agno ''.
CREATE TABLE cfg (
  param       VARCHAR(50)  NOT NULL,
  valor       VARCHAR(255) NOT NULL DEFAULT '',
  descripcion VARCHAR(255) NOT NULL DEFAULT '',
  agno        VARCHAR(64)  NOT NULL DEFAULT '',
  PRIMARY KEY (param, agno)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Filled from outside the program: the shutdown alert, release notes, newest release number.
CREATE TABLE alerta (
  id          INT          NOT NULL AUTO_INCREMENT,
  mostrar     INT          NOT NULL DEFAULT 0,
  titulo      VARCHAR(255) NOT NULL DEFAULT '',
  descripcion TEXT         NULL,
  PRIMARY KEY (id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE actualizacion (
  id          INT          NOT NULL,
  titulo      VARCHAR(255) NOT NULL DEFAULT '',
  descripcion TEXT         NULL,
  PRIMARY KEY (id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE instalacion (
  id         INT         NOT NULL AUTO_INCREMENT,
  num_instal VARCHAR(20) NULL,
  PRIMARY KEY (id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- RUTs of students with protested documents, loaded from outside the program.
CREATE TABLE fnza_protestados_alumno (
  id  INT         NOT NULL AUTO_INCREMENT,
  rut VARCHAR(15) NOT NULL,
  PRIMARY KEY (id),
  KEY fnza_protestados_alumno_rut (rut)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Work table of the report of students at risk of failing the year: one row per student and year.
CREATE TABLE informe_repro (
  ci_alu      VARCHAR(15)  NOT NULL,
  colegio     VARCHAR(10)  NOT NULL DEFAULT '',
  cod_ens     VARCHAR(5)   NOT NULL DEFAULT '',
  num_gra     INT          NOT NULL DEFAULT 0,
  letra_curso VARCHAR(2)   NOT NULL DEFAULT '',
  agno        INT          NOT NULL,
  prom        INT          NULL,
  rojos       INT          NOT NULL DEFAULT 0,
  morados     INT          NOT NULL DEFAULT 0,
  dias_clases INT          NOT NULL DEFAULT 0,
  dias_asis   INT          NOT NULL DEFAULT 0,
  porc_asis   DECIMAL(9,4) NULL,
  repro_asis  TINYINT      NOT NULL DEFAULT 0,
  danger_asis TINYINT      NOT NULL DEFAULT 0,
  PRIMARY KEY (ci_alu, agno)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Audit logs: rows are only ever inserted. REG_OPE takes the workstation's clock, the others the
-- server's. Widths match the cuts made by the writers.
CREATE TABLE REG_OPE (
  id                 BIGINT       NOT NULL AUTO_INCREMENT,
  aut_nombre_usuario VARCHAR(50)  NOT NULL DEFAULT '',
  FEC_OPE            DATE         NOT NULL,
  HOR_OPE            TIME         NOT NULL,
  COD_OPE            VARCHAR(10)  NOT NULL DEFAULT '',
  DES_OPE            VARCHAR(100) NOT NULL DEFAULT '',
  PC_IP              VARCHAR(45)  NOT NULL DEFAULT '',
  PC_NOM             VARCHAR(100) NOT NULL DEFAULT '',
  PRIMARY KEY (id),
  KEY reg_ope_usuario (aut_nombre_usuario)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE hist_vitacora_alumno (
  id               BIGINT        NOT NULL AUTO_INCREMENT,
  login_usuario    VARCHAR(50)   NOT NULL DEFAULT '',
  nombre_usuario   VARCHAR(100)  NOT NULL DEFAULT '',
  IP               VARCHAR(45)   NOT NULL DEFAULT '',
  PC               VARCHAR(100)  NOT NULL DEFAULT '',
  Fecha            DATE          NOT NULL,
  Hora             TIME          NOT NULL,
  ci_alu           VARCHAR(15)   NOT NULL DEFAULT '',
  accion_realizada VARCHAR(1000) NOT NULL DEFAULT '',
  PRIMARY KEY (id),
  KEY hist_vitacora_alumno_alumno (ci_alu, Fecha)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE fnza_historico_log (
  id             BIGINT        NOT NULL AUTO_INCREMENT,
  login_usuario  VARCHAR(50)   NOT NULL DEFAULT '',
  nombre_usuario VARCHAR(100)  NOT NULL DEFAULT '',
  IP             VARCHAR(45)   NOT NULL DEFAULT '',
  PC             VARCHAR(100)  NOT NULL DEFAULT '',
  Fecha          DATE          NOT NULL,
  Hora           TIME          NOT NULL,
  ci_alu         VARCHAR(15)   NOT NULL DEFAULT '',
  run_apo        VARCHAR(15)   NOT NULL DEFAULT '',
  accion         VARCHAR(100)  NOT NULL DEFAULT '',
  accion_detalle VARCHAR(1000) NOT NULL DEFAULT '',
  folio_inicial  BIGINT        NOT NULL DEFAULT 0,
  folio_final    BIGINT        NOT NULL DEFAULT 0,
  PRIMARY KEY (id),
  KEY fnza_historico_log_alumno (ci_alu, Fecha),
  KEY fnza_historico_log_apoderado (run_apo)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE hist_vitacora_profesores (
  id             BIGINT        NOT NULL AUTO_INCREMENT,
  login_usuario  VARCHAR(50)   NOT NULL DEFAULT '',
  nombre_usuario VARCHAR(100)  NOT NULL DEFAULT '',
  IP             VARCHAR(45)   NOT NULL DEFAULT '',
  PC             VARCHAR(100)  NOT NULL DEFAULT '',
  Fecha          DATE          NOT NULL,
  Hora           TIME          NOT NULL,
  rut_prof       VARCHAR(15)   NOT NULL DEFAULT '',
  accion         VARCHAR(100)  NOT NULL DEFAULT '',
  accion_detalle VARCHAR(1000) NOT NULL DEFAULT '',
  PRIMARY KEY (id),
  KEY hist_vitacora_profesores_profesor (rut_prof)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE hist_vitacora_asistencia (
  id             BIGINT        NOT NULL AUTO_INCREMENT,
  login_usuario  VARCHAR(50)   NOT NULL DEFAULT '',
  nombre_usuario VARCHAR(100)  NOT NULL DEFAULT '',
  IP             VARCHAR(45)   NOT NULL DEFAULT '',
  PC             VARCHAR(100)  NOT NULL DEFAULT '',
  Fecha          DATE          NOT NULL,
  Hora           TIME          NOT NULL,
  rut_usu        VARCHAR(15)   NOT NULL DEFAULT '',
  accion         VARCHAR(100)  NOT NULL DEFAULT '',
  accion_detalle VARCHAR(1000) NOT NULL DEFAULT '',
  PRIMARY KEY (id),
  KEY hist_vitacora_asistencia_fecha (Fecha)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE hist_vitacora_atrasos (
  id             BIGINT        NOT NULL AUTO_INCREMENT,
  login_usuario  VARCHAR(50)   NOT NULL DEFAULT '',
  nombre_usuario VARCHAR(100)  NOT NULL DEFAULT '',
  IP             VARCHAR(45)   NOT NULL DEFAULT '',
  PC             VARCHAR(100)  NOT NULL DEFAULT '',
  Fecha          DATE          NOT NULL,
  Hora           TIME          NOT NULL,
  rut_usu        VARCHAR(15)   NOT NULL DEFAULT '',
  accion         VARCHAR(100)  NOT NULL DEFAULT '',
  accion_detalle VARCHAR(1000) NOT NULL DEFAULT '',
  PRIMARY KEY (id),
  KEY hist_vitacora_atrasos_fecha (Fecha)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
