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
