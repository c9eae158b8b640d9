-- The applicant file: the columns the admission windows write into the student master, the
-- guardians and the applications, the siblings and the inscription log. Written so that a campus
-- database that already has some of them takes the rest.

ALTER TABLE postulantes
  ADD COLUMN IF NOT EXISTS ind_ext_alu             INT          NULL,
  ADD COLUMN IF NOT EXISTS dire_alu                VARCHAR(150) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS fon_alu                 VARCHAR(12)  NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS email_alu               VARCHAR(100) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS col_procedencia_alu     VARCHAR(100) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS enfermedades_alu        VARCHAR(255) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS tratamiento_Alu         VARCHAR(255) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS alergico_a_alu          VARCHAR(255) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS contacto_emergencia_alu VARCHAR(100) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS fon_emergencia_alu      VARCHAR(12)  NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS VI_Sol_Car_Esc          INT          NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS indigena                VARCHAR(1)   NOT NULL DEFAULT '2',
  ADD COLUMN IF NOT EXISTS VI_FOR_EXI_REL          INT          NOT NULL DEFAULT -1,
  ADD COLUMN IF NOT EXISTS agno_postulacion        VARCHAR(4)   NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS VII_FEC_INS             DATE         NULL,
  ADD COLUMN IF NOT EXISTS ind_embarazo            VARCHAR(1)   NOT NULL DEFAULT '2',
  ADD COLUMN IF NOT EXISTS dni                     VARCHAR(30)  NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS rut_mad_alu             VARCHAR(15)  NULL,
  ADD COLUMN IF NOT EXISTS rut_pad_alu             VARCHAR(15)  NULL,
  ADD COLUMN IF NOT EXISTS v_cer_nac               INT          NULL,
  ADD COLUMN IF NOT EXISTS v_inf_not_par           INT          NULL,
  ADD COLUMN IF NOT EXISTS v_cer_est_ult_cur       INT          NULL,
  ADD COLUMN IF NOT EXISTS v_fotos                 INT          NULL,
  ADD COLUMN IF NOT EXISTS ind_hermano             VARCHAR(2)   NULL;

ALTER TABLE postulantes
  ADD INDEX IF NOT EXISTS postulantes_madre (rut_mad_alu),
  ADD INDEX IF NOT EXISTS postulantes_padre (rut_pad_alu),
  ADD INDEX IF NOT EXISTS postulantes_agno_postulacion (agno_postulacion),
  ADD INDEX IF NOT EXISTS postulantes_apellidos (ape_pat_alu, ape_mat_alu, nom_alu);

-- A guardian or a parent, one row per RUT.
ALTER TABLE apoderados
  ADD COLUMN IF NOT EXISTS noms_apo             VARCHAR(60)  NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS ape1_apo             VARCHAR(50)  NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS ape2_apo             VARCHAR(50)  NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS fon_c_apo            VARCHAR(12)  NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS cel_apo              VARCHAR(16)  NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS empresa_fon          VARCHAR(12)  NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS telefono_adicional_1 VARCHAR(12)  NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS telefono_adicional_2 VARCHAR(12)  NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS empresa              VARCHAR(50)  NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS profesio_apo         VARCHAR(50)  NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS dir_apo              VARCHAR(150) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS nivel_educ_apo       VARCHAR(60)  NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS email                VARCHAR(150) NOT NULL DEFAULT '';

ALTER TABLE apoderados
  ADD INDEX IF NOT EXISTS apoderados_nombre (ape1_apo, ape2_apo, noms_apo);

-- The application: one row per applicant, replaced whole by each application.
ALTER TABLE postulaciones
  ADD COLUMN IF NOT EXISTS vii_fec_eval     DATE       NULL,
  ADD COLUMN IF NOT EXISTS vii_hor_eval     DATETIME   NULL,
  ADD COLUMN IF NOT EXISTS anno_pos_alu     INT        NULL,
  ADD COLUMN IF NOT EXISTS fec_pos          DATE       NULL,
  ADD COLUMN IF NOT EXISTS viii_res_eval    INT        NULL,
  ADD COLUMN IF NOT EXISTS viii_sit_fin_alu VARCHAR(1) NULL;

ALTER TABLE postulaciones
  ADD INDEX IF NOT EXISTS postulaciones_evaluacion (vii_hor_eval, anno_pos_alu),
  ADD INDEX IF NOT EXISTS postulaciones_agno (anno_pos_alu);

-- Siblings the family declares for an applicant.
CREATE TABLE IF NOT EXISTS hermanos (
  id          BIGINT      NOT NULL AUTO_INCREMENT,
  ci_alu      VARCHAR(15) NOT NULL,
  serial_her  VARCHAR(5)  NOT NULL DEFAULT '',
  nom_her     VARCHAR(60) NOT NULL DEFAULT '',
  ape_pat_her VARCHAR(50) NOT NULL DEFAULT '',
  ape_mat_her VARCHAR(50) NOT NULL DEFAULT '',
  fec_nac_her DATE        NULL,
  PRIMARY KEY (id),
  KEY hermanos_alumno (ci_alu)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- One row per save of an applicant's student data.
CREATE TABLE IF NOT EXISTS log_ins_nuevo (
  id         BIGINT       NOT NULL AUTO_INCREMENT,
  fecha      DATETIME     NOT NULL,
  quien      VARCHAR(50)  NOT NULL DEFAULT '',
  log_accion VARCHAR(255) NOT NULL DEFAULT '',
  PRIMARY KEY (id),
  KEY log_ins_nuevo_fecha (fecha)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Enrolments are looked up by student, year and state by every admission count.
ALTER TABLE matriculas
  ADD INDEX IF NOT EXISTS matriculas_alumno_activo (ci_alu, anno_mat, activo_alu);
