-- Tables written by the school structure and code-table windows.

-- Columns read by the shared helpers so far; the courses tabs complete the table.
CREATE TABLE codigos_ensenanza (
  cod_ens VARCHAR(5)   NOT NULL,
  des_ens VARCHAR(100) NOT NULL DEFAULT '',
  ord_ens INT          NOT NULL DEFAULT 0,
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
