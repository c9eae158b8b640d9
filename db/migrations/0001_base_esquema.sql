-- The campus database as the program first knew it: the tables of the shell, the shared
-- infrastructure, the school structure and the least of the students', finance, academic and
-- attendance tables that those read. Later changes come as migrations of their own.

-- ==== common ====================================================================================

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

-- ==== catalogs ====================================================================================

-- Tables written by the school structure and code-table windows.

-- Teaching types. The teaching-types tab reads the first three columns by position.
CREATE TABLE codigos_ensenanza (
  cod_ens       VARCHAR(5)   NOT NULL,
  des_ens       VARCHAR(100) NOT NULL DEFAULT '',
  num_gra_max   VARCHAR(1)   NOT NULL DEFAULT '',
  ord_ens       INT          NOT NULL DEFAULT 0,
  cod_des       VARCHAR(10)  NOT NULL DEFAULT '',
  des_ens_abrev VARCHAR(20)  NOT NULL DEFAULT '',
  PRIMARY KEY (cod_ens)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- The school a campus database serves: normally one row. The school window writes the identity,
-- the director and the official recognition; the sub-director, owner, legal representative,
-- cooperation decree and the web and bank names come with the database. The unique RBD backs the
-- window's duplicate test.
CREATE TABLE establecimientos (
  rdb                 VARCHAR(15)  NOT NULL DEFAULT '',
  nom_est             VARCHAR(40)  NOT NULL DEFAULT '',
  dir_est             VARCHAR(100) NOT NULL DEFAULT '',
  localidad_est       VARCHAR(100) NOT NULL DEFAULT '',
  NUM_PRE_ST          VARCHAR(1)   NOT NULL DEFAULT '',
  cel_est             VARCHAR(9)   NOT NULL DEFAULT '',
  fon_est             VARCHAR(7)   NOT NULL DEFAULT '',
  mail_est            VARCHAR(100) NOT NULL DEFAULT '',
  nom_dir             VARCHAR(60)  NOT NULL DEFAULT '',
  ape_pat_dir         VARCHAR(40)  NOT NULL DEFAULT '',
  ape_mat_dir         VARCHAR(40)  NOT NULL DEFAULT '',
  rut_director_est    VARCHAR(12)  NOT NULL DEFAULT '',
  num_res_rec_ofi_est VARCHAR(8)   NOT NULL DEFAULT '',
  fec_res_rec_ofi_est DATE         NULL,
  nom_dir_sub         VARCHAR(60)  NOT NULL DEFAULT '',
  ape_pat_dir_sub     VARCHAR(40)  NOT NULL DEFAULT '',
  ape_mat_dir_sub     VARCHAR(40)  NOT NULL DEFAULT '',
  nom_sostenedor      VARCHAR(100) NOT NULL DEFAULT '',
  rut_sostenedor      VARCHAR(12)  NOT NULL DEFAULT '',
  rut_est             VARCHAR(12)  NOT NULL DEFAULT '',
  Rut_Rep_legal       VARCHAR(12)  NOT NULL DEFAULT '',
  Nom_Rep_legal       VARCHAR(60)  NOT NULL DEFAULT '',
  ape_pat_rep_legal   VARCHAR(40)  NOT NULL DEFAULT '',
  ape_mat_rep_legal   VARCHAR(40)  NOT NULL DEFAULT '',
  dec_coop            VARCHAR(20)  NOT NULL DEFAULT '',
  fec_dec_coop        DATE         NULL,
  id_colegio          VARCHAR(100) NOT NULL DEFAULT '',
  cod_conv_bci        VARCHAR(20)  NOT NULL DEFAULT '',
  UNIQUE KEY establecimientos_rdb (rdb),
  KEY establecimientos_nombre (nom_est)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- One row per school and teaching type, reported to the Ministry of Education. The six counts of
-- pupils in practice, graduated and titled are kept too, so they need not be typed at every save.
CREATE TABLE UNID_EDUC (
  RDB                  VARCHAR(15) NOT NULL,
  COD_ENS              VARCHAR(5)  NOT NULL,
  ESTADO_FUNC          VARCHAR(1)  NULL,
  IND_CEN_PAD          VARCHAR(2)  NULL,
  IND_PER_JUR          VARCHAR(2)  NULL,
  NUM_RES_AUT          VARCHAR(8)  NULL,
  FEC_RES_AUT          DATE        NULL,
  NUM_RES_CIERRE       VARCHAR(8)  NULL,
  FEC_RES_CIERRE       DATE        NULL,
  NUM_GRU_DIF          VARCHAR(2)  NULL,
  HOR_INI_JOR_MAN      TIME        NULL,
  HOR_FIN_JOR_MAN      TIME        NULL,
  HOR_INI_JOR_TAR      TIME        NULL,
  HOR_FIN_JOR_TAR      TIME        NULL,
  HOR_INI_JOR_MAN_TAR  TIME        NULL,
  HOR_FIN_JOR_MAN_TAR  TIME        NULL,
  HOR_INI_JOR_VES_NOC  TIME        NULL,
  HOR_FIN_JOR_VES_NOC  TIME        NULL,
  NUM_ALU_HOM_IND_DIF  VARCHAR(4)  NULL,
  NUM_ALU_HOM_IND_INT  VARCHAR(4)  NULL,
  NUM_ALU_MUJ_IND_DIF  VARCHAR(4)  NULL,
  NUM_ALU_MUJ_IND_INT  VARCHAR(4)  NULL,
  NUM_ALU_HOM_IND_PRAC VARCHAR(4)  NULL,
  NUM_ALU_HOM_IND_EGRE VARCHAR(4)  NULL,
  NUM_ALU_HOM_IND_TIT  VARCHAR(4)  NULL,
  NUM_ALU_MUJ_IND_PRAC VARCHAR(4)  NULL,
  NUM_ALU_MUJ_IND_EGRE VARCHAR(4)  NULL,
  NUM_ALU_MUJ_IND_TIT  VARCHAR(4)  NULL,
  PRIMARY KEY (RDB, COD_ENS),
  KEY unid_educ_cod_ens (COD_ENS)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- The UF value of each day; a day without a row has no value.
CREATE TABLE fnza_valor_uf (
  fecha DATE          NOT NULL,
  valor DECIMAL(12,2) NOT NULL,
  PRIMARY KEY (fecha)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Reference tables delivered filled with the database; the program only reads them.
CREATE TABLE paises (
  codigo VARCHAR(5)   NOT NULL,
  pais   VARCHAR(60)  NOT NULL DEFAULT '',
  PRIMARY KEY (codigo),
  KEY paises_pais (pais)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE ciudades (
  idciudades    INT          NOT NULL,
  ciudad        VARCHAR(80)  NOT NULL DEFAULT '',
  paises_codigo VARCHAR(5)   NOT NULL DEFAULT '',
  PRIMARY KEY (idciudades),
  KEY ciudades_pais (paises_codigo, ciudad)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE nivel_educa (
  id    INT         NOT NULL,
  Nivel VARCHAR(60) NOT NULL DEFAULT '',
  PRIMARY KEY (id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE parentezco (
  id         INT         NOT NULL,
  parentezco VARCHAR(40) NOT NULL DEFAULT '',
  PRIMARY KEY (id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE meses (
  num_mes INT         NOT NULL,
  mes     VARCHAR(15) NOT NULL DEFAULT '',
  PRIMARY KEY (num_mes)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- The network's campuses (six-character codes) and their annexes (longer codes that begin with
-- their campus's code).
CREATE TABLE hist_cod_colegio (
  colegio      VARCHAR(15)  NOT NULL,
  nombre       VARCHAR(100) NOT NULL DEFAULT '',
  direccion    VARCHAR(150) NOT NULL DEFAULT '',
  cod_rbd      VARCHAR(15)  NOT NULL DEFAULT '',
  cod_conv_bci VARCHAR(20)  NOT NULL DEFAULT '',
  cod_pac      VARCHAR(20)  NOT NULL DEFAULT '',
  PRIMARY KEY (colegio),
  KEY hist_cod_colegio_rbd (cod_rbd),
  KEY hist_cod_colegio_bci (cod_conv_bci)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- School structure: rooms, courses, places, teachers, grades, shifts, evaluation types and
-- periods. Keys are the ones the tabs look rows up by, so two workstations cannot save the same
-- row twice; codes drawn as "lowest free" are primary keys and the insert retries on a duplicate.
CREATE TABLE salas (
  num_sal       VARCHAR(3) NOT NULL,
  piso_sal      VARCHAR(1) NOT NULL DEFAULT '',
  capacidad_sal INT        NOT NULL DEFAULT 0,
  num_mesa_sal  INT        NOT NULL DEFAULT 0,
  num_silla_sal INT        NOT NULL DEFAULT 0,
  cod_mob       INT        NULL,
  PRIMARY KEY (num_sal)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE cursos (
  agno            INT         NOT NULL,
  cod_ens         VARCHAR(5)  NOT NULL,
  num_gra         INT         NOT NULL,
  let_cur         VARCHAR(2)  NOT NULL,
  num_sal         VARCHAR(3)  NOT NULL DEFAULT '',
  rut_prof        VARCHAR(15) NOT NULL DEFAULT '',
  cod_jor         VARCHAR(1)  NOT NULL DEFAULT '',
  vacantes_cur    INT         NOT NULL DEFAULT 0,
  valida          VARCHAR(2)  NOT NULL DEFAULT 'NO',
  IND_CUR_SIM_COM VARCHAR(2)  NOT NULL DEFAULT '',
  PRIMARY KEY (agno, cod_ens, num_gra, let_cur),
  KEY cursos_sala (num_sal, agno),
  KEY cursos_profesor (rut_prof),
  KEY cursos_jornada (cod_jor)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE vac_x_nivel (
  cod_ens        VARCHAR(5) NOT NULL,
  num_gra        INT        NOT NULL,
  cod_jor        VARCHAR(1) NOT NULL,
  agno           INT        NOT NULL,
  total_vac      INT        NOT NULL DEFAULT 0,
  ocu_vac        INT        NOT NULL DEFAULT 0,
  dis_vac        INT        NOT NULL DEFAULT 0,
  total_vac_prox INT        NOT NULL DEFAULT 0,
  ocu_vac_prox   INT        NOT NULL DEFAULT 0,
  dis_vac_prox   INT        NOT NULL DEFAULT 0,
  PRIMARY KEY (cod_ens, num_gra, cod_jor, agno),
  KEY vac_x_nivel_jornada (cod_jor)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Maintained outside the program; the teachers tab shows the names and stores the codes.
CREATE TABLE perfiles (
  cod_perfil INT         NOT NULL,
  perfil     VARCHAR(50) NOT NULL DEFAULT '',
  PRIMARY KEY (cod_perfil)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE profesores (
  rut_prof     VARCHAR(10) NOT NULL,
  noms_prof    VARCHAR(30) NOT NULL DEFAULT '',
  ape1_prof    VARCHAR(30) NOT NULL DEFAULT '',
  ape2_prof    VARCHAR(30) NOT NULL DEFAULT '',
  dir_prof     VARCHAR(40) NOT NULL DEFAULT '',
  comuna_prof  VARCHAR(5)  NOT NULL DEFAULT '',
  fon_prof     VARCHAR(10) NOT NULL DEFAULT '',
  hor_ate_prof VARCHAR(30) NOT NULL DEFAULT '',
  cod_perfil   INT         NULL,
  PRIMARY KEY (rut_prof),
  KEY profesores_apellido (ape1_prof)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE grados (
  cod_ens VARCHAR(5) NOT NULL,
  num_gra INT        NOT NULL,
  des_gra VARCHAR(8) NOT NULL DEFAULT '',
  PRIMARY KEY (cod_ens, num_gra)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE jornadas (
  cod_jor         VARCHAR(1)  NOT NULL,
  des_jor         VARCHAR(21) NOT NULL DEFAULT '',
  cod_jor_interno VARCHAR(2)  NOT NULL DEFAULT '',
  PRIMARY KEY (cod_jor)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Colours as red + 256 * green + 65536 * blue.
CREATE TABLE evaluaciones (
  cod_eva         INT         NOT NULL,
  des_eva         VARCHAR(15) NOT NULL DEFAULT '',
  porcentaje_eva  INT         NOT NULL DEFAULT 0,
  notas_eva       INT         NOT NULL DEFAULT 0,
  color_fondo_eva BIGINT      NOT NULL DEFAULT 16777215,
  color_texto_eva BIGINT      NOT NULL DEFAULT 0,
  PRIMARY KEY (cod_eva)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE periodos (
  num_per     INT         NOT NULL,
  des_per     VARCHAR(17) NOT NULL DEFAULT '',
  fec_ini_per DATE        NULL,
  fec_ter_per DATE        NULL,
  per_cerrado INT         NOT NULL DEFAULT 0,
  PRIMARY KEY (num_per)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Communes; other tables store cod_geo, so a code names one commune.
CREATE TABLE codigos__geograficos (
  cod_geo   VARCHAR(5)  NOT NULL,
  region    VARCHAR(50) NOT NULL DEFAULT '',
  provincia VARCHAR(17) NOT NULL DEFAULT '',
  comuna    VARCHAR(20) NOT NULL DEFAULT '',
  PRIMARY KEY (cod_geo),
  KEY codigos_geograficos_comuna (comuna)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- The five code catalogues: a lowest-free code and a description.
CREATE TABLE convenios (
  cod_conv INT         NOT NULL,
  des_conv VARCHAR(30) NOT NULL DEFAULT '',
  PRIMARY KEY (cod_conv)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE lugar_accidente (
  cod_lug INT         NOT NULL,
  lug_lug VARCHAR(20) NOT NULL DEFAULT '',
  PRIMARY KEY (cod_lug)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE mobiliario (
  cod_mob INT         NOT NULL,
  des_mob VARCHAR(20) NOT NULL DEFAULT '',
  PRIMARY KEY (cod_mob)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE tipo_deuda (
  cod_tip_deu INT         NOT NULL,
  des_tip_deu VARCHAR(15) NOT NULL DEFAULT '',
  PRIMARY KEY (cod_tip_deu)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE tipo_apo (
  cod_tipo_apo INT         NOT NULL,
  des_tipo_apo VARCHAR(10) NOT NULL DEFAULT '',
  PRIMARY KEY (cod_tipo_apo)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- ==== students ====================================================================================

-- Tables written by admissions, enrolment, student records and course status.

-- Columns read by the shared helpers so far; the owning windows complete these tables.
CREATE TABLE postulantes (
  ci_alu      VARCHAR(15)  NOT NULL,
  ape_pat_alu VARCHAR(50)  NOT NULL DEFAULT '',
  ape_mat_alu VARCHAR(50)  NOT NULL DEFAULT '',
  nom_alu     VARCHAR(100) NOT NULL DEFAULT '',
  sex_alu     VARCHAR(1)   NOT NULL DEFAULT '',
  fec_nacalu  DATE         NULL,
  cod_ens     VARCHAR(5)   NOT NULL DEFAULT '',
  num_gra     INT          NOT NULL DEFAULT 0,
  cod_jor     VARCHAR(1)   NOT NULL DEFAULT '',
  cod_geo     VARCHAR(5)   NOT NULL DEFAULT '',
  matriculado_alu INT      NOT NULL DEFAULT 0,
  est_pad      VARCHAR(30)  NOT NULL DEFAULT '',
  alu_viv_con  VARCHAR(30)  NOT NULL DEFAULT '',
  grupo_viv_en VARCHAR(30)  NOT NULL DEFAULT '',
  ing_fam      VARCHAR(20)  NOT NULL DEFAULT '',
  sit_cas      VARCHAR(30)  NOT NULL DEFAULT '',
  ciudad_ext   VARCHAR(10)  NOT NULL DEFAULT '',
  pais_ext     VARCHAR(10)  NOT NULL DEFAULT '',
  PRIMARY KEY (ci_alu)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE matriculas (
  ci_alu     VARCHAR(15) NOT NULL,
  anno_mat   INT         NOT NULL,
  num_mat    INT         NULL,
  cod_ens    VARCHAR(5)  NOT NULL DEFAULT '',
  num_gra    INT         NOT NULL DEFAULT 0,
  activo_alu VARCHAR(2)  NOT NULL DEFAULT '',
  cod_jor    VARCHAR(1)  NOT NULL DEFAULT '',
  fec_mat    DATE        NULL,
  fec_retiro DATE        NULL,
  confirmado VARCHAR(2)  NOT NULL DEFAULT '',
  ind_beca   VARCHAR(1)  NOT NULL DEFAULT '0',
  ind_mbeca  VARCHAR(1)  NOT NULL DEFAULT '0',
  tercio     VARCHAR(2)  NOT NULL DEFAULT '',
  tercio_por DECIMAL(5,2) NOT NULL DEFAULT 0,
  fec_mat_r  DATE        NULL,
  KEY matriculas_alumno (ci_alu, anno_mat)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE apo_x_alu (
  ci_alu  VARCHAR(15) NOT NULL,
  rut_apo VARCHAR(15) NOT NULL DEFAULT '',
  agno    INT         NOT NULL,
  KEY apo_x_alu_alumno (ci_alu, agno),
  KEY apo_x_alu_apoderado (rut_apo, agno)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE alu_x_cur (
  ci_alu        VARCHAR(15) NOT NULL,
  agno          INT         NOT NULL,
  cod_ens       VARCHAR(5)  NOT NULL DEFAULT '',
  num_gra       INT         NOT NULL DEFAULT 0,
  let_cur       VARCHAR(2)  NULL,
  num_cam       VARCHAR(2)  NULL,
  fec_mat       DATE        NULL,
  fec_cam       DATE        NULL,
  fec_ing_curso DATE        NULL,
  activo_alu    VARCHAR(2)  NOT NULL DEFAULT '',
  KEY alu_x_cur_alumno (ci_alu, agno),
  KEY alu_x_cur_curso (cod_ens, num_gra, let_cur, agno)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Applications and next-year enrolments: the shift columns the shift tab guards and repairs.
CREATE TABLE postulaciones (
  ci_alu  VARCHAR(15) NOT NULL,
  cod_jor VARCHAR(1)  NOT NULL DEFAULT '',
  KEY postulaciones_alumno (ci_alu)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE matriculas_prox (
  ci_alu  VARCHAR(15) NOT NULL,
  cod_ens VARCHAR(5)  NOT NULL DEFAULT '',
  cod_jor VARCHAR(1)  NOT NULL DEFAULT '',
  KEY matriculas_prox_alumno (ci_alu)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Guardians: the codes that the communes, agreements and guardian-types tabs guard.
CREATE TABLE apoderados (
  rut_apo      VARCHAR(15) NOT NULL,
  comuna_apo   VARCHAR(5)  NOT NULL DEFAULT '',
  cod_conv     VARCHAR(5)  NOT NULL DEFAULT '',
  cod_tipo_apo VARCHAR(5)  NOT NULL DEFAULT '',
  PRIMARY KEY (rut_apo)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Nursing visits: the accident place the accident-places tab guards.
CREATE TABLE enfermeria (
  ci_alu  VARCHAR(15) NOT NULL,
  cod_lug INT         NULL,
  KEY enfermeria_alumno (ci_alu)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- ==== finance ====================================================================================

-- Tables written by the finance windows: fee plans, payments, receipts, cheques, coupons.

-- The guardians' cheques. Only the columns read so far; cheque intake completes the table.
CREATE TABLE fnza_cheques_recibidos (
  folio_chq  INT         NOT NULL AUTO_INCREMENT,
  run_apo    VARCHAR(15) NOT NULL DEFAULT '',
  agno       INT         NULL,
  estado_chq VARCHAR(4)  NOT NULL DEFAULT '',
  chq_fecha  DATE        NULL,
  PRIMARY KEY (folio_chq),
  KEY cheques_estado (estado_chq, chq_fecha)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Debts: the debt type that the debt-types tab guards.
CREATE TABLE deudas (
  id          BIGINT NOT NULL AUTO_INCREMENT,
  cod_tip_deu INT    NULL,
  PRIMARY KEY (id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- ==== academic ====================================================================================

-- Tables written by grade entry, subjects and teacher assignment.

-- Teacher and subject per course: the columns the course and teacher deletions guard.
CREATE TABLE asi_x_cur_prof (
  rut_prof VARCHAR(15) NOT NULL DEFAULT '',
  cod_ens  VARCHAR(5)  NOT NULL DEFAULT '',
  num_gra  INT         NOT NULL DEFAULT 0,
  let_cur  VARCHAR(2)  NOT NULL DEFAULT '',
  agno     INT         NOT NULL,
  cod_sec  VARCHAR(5)  NOT NULL DEFAULT '',
  cod_asi  INT         NOT NULL DEFAULT 0,
  KEY asi_x_cur_prof_curso (cod_ens, num_gra, let_cur, agno),
  KEY asi_x_cur_prof_profesor (rut_prof)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Grades: the evaluation type and period that their tabs guard.
CREATE TABLE notas (
  id      BIGINT NOT NULL AUTO_INCREMENT,
  cod_eva INT    NULL,
  num_per INT    NULL,
  PRIMARY KEY (id),
  KEY notas_evaluacion (cod_eva),
  KEY notas_periodo (num_per)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Subjects per grade: the grade that the grades tab guards.
CREATE TABLE subsectores (
  cod_ens VARCHAR(5) NOT NULL DEFAULT '',
  num_gra INT        NOT NULL DEFAULT 0,
  cod_asi INT        NOT NULL DEFAULT 0,
  Nom_Asi VARCHAR(60) NOT NULL DEFAULT '',
  KEY subsectores_grado (cod_ens, num_gra)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Period, exam, final and general averages per student, subject and year.
CREATE TABLE promedios (
  ci_alu      VARCHAR(15)  NOT NULL,
  agno        INT          NOT NULL,
  cod_ens     VARCHAR(5)   NOT NULL DEFAULT '',
  num_gra     INT          NOT NULL DEFAULT 0,
  letra_curso VARCHAR(2)   NOT NULL DEFAULT '',
  cod_sec     VARCHAR(5)   NOT NULL DEFAULT '',
  cod_asi     INT          NOT NULL DEFAULT 0,
  p1          DECIMAL(3,1) NULL,
  p2          DECIMAL(3,1) NULL,
  p3          DECIMAL(3,1) NULL,
  ne          DECIMAL(3,1) NULL,
  nf          DECIMAL(3,1) NULL,
  pg          DECIMAL(3,1) NULL,
  KEY promedios_alumno (ci_alu, agno)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Subjects a student is exempted from in the year's final records.
CREATE TABLE acta_alumexi (
  run_alu    VARCHAR(15)  NOT NULL,
  agno       INT          NOT NULL,
  cod_asi    INT          NOT NULL DEFAULT 0,
  razon_exim VARCHAR(100) NOT NULL DEFAULT '',
  KEY acta_alumexi_alumno (run_alu, agno)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- ==== attendance ====================================================================================

-- Tables written by the attendance register, attendance reports and discipline.

-- Course calendars: one row per course, month (ENE..DIC) and year. Columns read by the shared
-- calendar helpers so far; the attendance register completes the table.
CREATE TABLE CAL_X_CUR (
  COD_ENS VARCHAR(5)   NOT NULL,
  NUM_GRA INT          NOT NULL,
  LET_CUR VARCHAR(2)   NOT NULL,
  MES     CHAR(3)      NOT NULL,
  agno    INT          NOT NULL,
  DIAS    VARCHAR(255) NOT NULL DEFAULT '',
  PRIMARY KEY (COD_ENS, NUM_GRA, LET_CUR, MES, agno)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Monthly attendance of a student in a course: school days (ASI_R) and days attended (ASI_T).
CREATE TABLE asistencia (
  ci_alu  VARCHAR(15) NOT NULL,
  cod_ens VARCHAR(5)  NOT NULL DEFAULT '',
  num_gra INT         NOT NULL DEFAULT 0,
  let_cur VARCHAR(2)  NULL,
  agno    INT         NOT NULL,
  ASI_R   INT         NOT NULL DEFAULT 0,
  ASI_T   INT         NOT NULL DEFAULT 0,
  KEY asistencia_alumno (ci_alu, agno)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
