-- Enrolment records: the enrolment number as five-digit text, the key that refuses a second
-- enrolment of one student, year and date, the guardian link's relationship and key, the
-- accounting snapshots, the enrolment-fee value, the scholarships set aside by an unenrolment, the
-- workstations from which a user may enrol a debtor, and what the campus variant reads.

ALTER TABLE matriculas MODIFY COLUMN num_mat VARCHAR(5) NULL;
UPDATE matriculas SET num_mat = LPAD(RIGHT(num_mat, 5), 5, '0') WHERE num_mat IS NOT NULL AND CHAR_LENGTH(num_mat) <> 5;

ALTER TABLE matriculas ADD COLUMN IF NOT EXISTS usuario_ingreso  VARCHAR(100) NOT NULL DEFAULT '';
ALTER TABLE matriculas ADD COLUMN IF NOT EXISTS destino_retiro   VARCHAR(100) NOT NULL DEFAULT '';
ALTER TABLE matriculas ADD COLUMN IF NOT EXISTS obs_retiro       VARCHAR(255) NOT NULL DEFAULT '';
ALTER TABLE matriculas ADD COLUMN IF NOT EXISTS cancelado        INT          NOT NULL DEFAULT 0;
ALTER TABLE matriculas ADD COLUMN IF NOT EXISTS obs_cancelado    VARCHAR(255) NOT NULL DEFAULT '';
ALTER TABLE matriculas ADD COLUMN IF NOT EXISTS forma_pago       VARCHAR(30)  NOT NULL DEFAULT '';
ALTER TABLE matriculas ADD COLUMN IF NOT EXISTS ens              VARCHAR(3)   NOT NULL DEFAULT '';
ALTER TABLE matriculas ADD COLUMN IF NOT EXISTS gra              VARCHAR(3)   NOT NULL DEFAULT '';
ALTER TABLE matriculas ADD COLUMN IF NOT EXISTS pre              VARCHAR(3)   NOT NULL DEFAULT '';
-- A NULL date (rows written before dates were required) does not clash; every enrolment of the
-- program writes its date.
ALTER TABLE matriculas ADD UNIQUE INDEX IF NOT EXISTS matriculas_clave (ci_alu, anno_mat, fec_mat);
ALTER TABLE matriculas ADD INDEX IF NOT EXISTS matriculas_numero (cod_ens, num_mat);
ALTER TABLE matriculas ADD INDEX IF NOT EXISTS matriculas_curso (anno_mat, cod_ens, num_gra, cod_jor, activo_alu);

ALTER TABLE alu_x_cur ADD COLUMN IF NOT EXISTS ens VARCHAR(3) NOT NULL DEFAULT '';
ALTER TABLE alu_x_cur ADD COLUMN IF NOT EXISTS gra VARCHAR(3) NOT NULL DEFAULT '';
ALTER TABLE alu_x_cur ADD COLUMN IF NOT EXISTS pre VARCHAR(3) NOT NULL DEFAULT '';
ALTER TABLE alu_x_cur ADD COLUMN IF NOT EXISTS fec_ing_curso DATE NULL;
ALTER TABLE alu_x_cur ADD COLUMN IF NOT EXISTS fec_mat DATE NULL;

ALTER TABLE postulantes ADD COLUMN IF NOT EXISTS ape_pat_alu_ord VARCHAR(50) NOT NULL DEFAULT '';
ALTER TABLE postulantes ADD COLUMN IF NOT EXISTS ape_mat_alu_ord VARCHAR(50) NOT NULL DEFAULT '';
ALTER TABLE postulantes ADD INDEX IF NOT EXISTS postulantes_apellido (ape_pat_alu, ape_mat_alu);

ALTER TABLE apo_x_alu ADD COLUMN IF NOT EXISTS parent_apo VARCHAR(40) NOT NULL DEFAULT '';
ALTER TABLE apo_x_alu ADD UNIQUE INDEX IF NOT EXISTS apo_x_alu_clave (ci_alu, rut_apo, agno);

-- The UF amounts of the campus variant's monthly fees.
ALTER TABLE fnza_detalle_mensualidad ADD COLUMN IF NOT EXISTS monto_total_UF     DECIMAL(14,4) NOT NULL DEFAULT 0;
ALTER TABLE fnza_detalle_mensualidad ADD COLUMN IF NOT EXISTS monto_exen_UF      DECIMAL(14,4) NOT NULL DEFAULT 0;
ALTER TABLE fnza_detalle_mensualidad ADD COLUMN IF NOT EXISTS monto_tot_cuota_UF DECIMAL(14,4) NOT NULL DEFAULT 0;

-- Accounting snapshots: a copy of each row as it stood when the enrolment was recorded, replaced
-- by key on a later copy. The copy names its columns, so columns added to the sources later do
-- not break it.
CREATE TABLE IF NOT EXISTS matriculas_contabilidad (
  ci_alu        VARCHAR(15)  NOT NULL,
  anno_mat      INT          NOT NULL,
  fec_mat       DATE         NOT NULL,
  fec_mat_r     DATE         NULL,
  usuario_ingreso VARCHAR(100) NOT NULL DEFAULT '',
  activo_alu    VARCHAR(2)   NOT NULL DEFAULT '',
  num_mat       VARCHAR(5)   NULL,
  cod_ens       VARCHAR(5)   NOT NULL DEFAULT '',
  num_gra       INT          NOT NULL DEFAULT 0,
  cod_jor       VARCHAR(1)   NOT NULL DEFAULT '',
  ind_cup       TINYINT      NOT NULL DEFAULT 0,
  ind_cheq      VARCHAR(1)   NOT NULL DEFAULT '0',
  ind_pac       TINYINT      NOT NULL DEFAULT 0,
  ind_cont      VARCHAR(1)   NOT NULL DEFAULT '0',
  ind_cont_cheq TINYINT      NOT NULL DEFAULT 0,
  ind_cont_tran TINYINT      NOT NULL DEFAULT 0,
  ind_beca      VARCHAR(1)   NOT NULL DEFAULT '0',
  ind_mbeca     VARCHAR(1)   NOT NULL DEFAULT '0',
  fec_retiro    DATE         NULL,
  confirmado    VARCHAR(2)   NOT NULL DEFAULT '',
  forma_pago    VARCHAR(30)  NOT NULL DEFAULT '',
  fp_incorporacion VARCHAR(30) NOT NULL DEFAULT '',
  fp_matricula  VARCHAR(30)  NOT NULL DEFAULT '',
  fp_mensualidad VARCHAR(30) NOT NULL DEFAULT '',
  PRIMARY KEY (ci_alu, anno_mat, fec_mat)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS apo_x_alu_contabilidad (
  ci_alu     VARCHAR(15) NOT NULL,
  rut_apo    VARCHAR(15) NOT NULL DEFAULT '',
  parent_apo VARCHAR(40) NOT NULL DEFAULT '',
  agno       INT         NOT NULL,
  PRIMARY KEY (ci_alu, rut_apo, agno)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS fnza_detalle_mensualidad_contabilidad (
  folio_dtll           INT           NOT NULL,
  folio_mens           INT           NOT NULL DEFAULT 0,
  run_alu              VARCHAR(15)   NOT NULL DEFAULT '',
  colegio              VARCHAR(15)   NOT NULL DEFAULT '',
  concepto             VARCHAR(10)   NOT NULL DEFAULT '',
  mes                  SMALLINT      NOT NULL,
  agno                 SMALLINT      NOT NULL,
  fech_venc            DATE          NULL,
  monto_total          INT           NOT NULL DEFAULT 0,
  monto_exen_hno       INT           NOT NULL DEFAULT 0,
  monto_exen_bca       INT           NOT NULL DEFAULT 0,
  monto_exen_desc      INT           NOT NULL DEFAULT 0,
  monto_exen_conv      INT           NOT NULL DEFAULT 0,
  monto_exen_tipo_pago INT           NOT NULL DEFAULT 0,
  monto_tot_cuota      INT           NOT NULL DEFAULT 0,
  monto_tot_cuota_d    DECIMAL(18,4) NOT NULL DEFAULT 0,
  monto_abono          INT           NOT NULL DEFAULT 0,
  fech_pago            DATE          NOT NULL DEFAULT '0000-00-00',
  estado_dtll          VARCHAR(4)    NOT NULL DEFAULT 'clda',
  cod_convenio         VARCHAR(10)   NOT NULL DEFAULT 'none',
  tercio               VARCHAR(2)    NOT NULL DEFAULT 'NO',
  monto_total_UF       DECIMAL(14,4) NOT NULL DEFAULT 0,
  monto_exen_UF        DECIMAL(14,4) NOT NULL DEFAULT 0,
  monto_tot_cuota_UF   DECIMAL(14,4) NOT NULL DEFAULT 0,
  PRIMARY KEY (folio_dtll),
  KEY fnza_detalle_contabilidad_alumno (run_alu, agno)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Filled outside the program: the workstation ("TODOS" for any) from which a user may enrol a debtor.
CREATE TABLE IF NOT EXISTS usuario_desbloqueo_matricula (
  usuario VARCHAR(50)  NOT NULL,
  equipo  VARCHAR(255) NOT NULL DEFAULT '',
  KEY usuario_desbloqueo_matricula_usuario (usuario)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Scholarships freed by an unenrolment; nothing reads them back.
CREATE TABLE IF NOT EXISTS BECAS_REASIGNAR (
  id              BIGINT      NOT NULL AUTO_INCREMENT,
  tipo_beca       VARCHAR(5)  NOT NULL DEFAULT '',
  agno_escolar    INT         NOT NULL DEFAULT 0,
  monto_excencion VARCHAR(10) NOT NULL DEFAULT '',
  fecha           DATE        NOT NULL,
  run_alu         VARCHAR(15) NOT NULL DEFAULT '',
  PRIMARY KEY (id),
  KEY becas_reasignar_alumno (run_alu, agno_escolar)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- The enrolment fee chosen for a student and year; a later enrolment replaces it.
CREATE TABLE IF NOT EXISTS fnza_valor_matricula (
  ci_alu  VARCHAR(15)  NOT NULL,
  agno    INT          NOT NULL,
  valor   INT          NOT NULL DEFAULT 0,
  usuario VARCHAR(100) NOT NULL DEFAULT '',
  UNIQUE KEY fnza_valor_matricula_alumno (ci_alu, agno)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Students under condition, loaded by the debtor-blocking windows.
CREATE TABLE IF NOT EXISTS fnza_bloqueados_condicionales (
  rut         VARCHAR(15)  NOT NULL,
  condicional VARCHAR(255) NULL,
  KEY fnza_bloqueados_condicionales_rut (rut)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- The discounts as the campus variant applies them: a name and three percentages.
ALTER TABLE descuentos ADD COLUMN IF NOT EXISTS descuento VARCHAR(100) NOT NULL DEFAULT '';
ALTER TABLE descuentos ADD COLUMN IF NOT EXISTS porciento_matricula DECIMAL(7,4) NOT NULL DEFAULT 0;
ALTER TABLE descuentos ADD COLUMN IF NOT EXISTS porciento_mensualidad DECIMAL(7,4) NOT NULL DEFAULT 0;
ALTER TABLE descuentos ADD COLUMN IF NOT EXISTS porciento_cuota_incorporacion DECIMAL(7,4) NOT NULL DEFAULT 0;

ALTER TABLE establecimientos ADD COLUMN IF NOT EXISTS colegio VARCHAR(15) NOT NULL DEFAULT '';

ALTER TABLE fnza_cheques_recibidos ADD INDEX IF NOT EXISTS fnza_cheques_recibidos_apo_agno (run_apo, agno);
