-- The earlier pre-school evaluations, each in its own family of tables: the first generation
-- (pre_eval_*), the semester variant (pre_sem_eval_*) and the second generation (pre_eval_2_*, whose
-- item types hang from nuclei). A campus database may hold them already, filled by an earlier
-- program: they keep their rows and gain the keys the program relies on. A sheet table that repeats
-- a sheet (same year, course, student and period) stops the upgrade and names the repeats. The
-- level's criteria are ordered by `orden`, which an older database keeps in either criteria table;
-- the criteria table always gets one (the program reads the level table's where it exists).

CREATE TEMPORARY TABLE IF NOT EXISTS kalmeo_control_hojas_ant (n INT NOT NULL);

-- First generation.

CREATE TABLE IF NOT EXISTS pre_eval_ambito (
  t_amb       VARCHAR(5)  NOT NULL,
  descripcion VARCHAR(100) NOT NULL DEFAULT '',
  ordenimp    INT         NOT NULL DEFAULT 0,
  PRIMARY KEY (t_amb)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
ALTER TABLE pre_eval_ambito ADD PRIMARY KEY IF NOT EXISTS (t_amb);

CREATE TABLE IF NOT EXISTS pre_eval_titem_des (
  t_item      VARCHAR(3)   NOT NULL,
  t_amb       VARCHAR(5)   NOT NULL DEFAULT '',
  descripcion VARCHAR(100) NOT NULL DEFAULT '',
  ordenimp    INT          NOT NULL DEFAULT 0,
  PRIMARY KEY (t_item)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
ALTER TABLE pre_eval_titem_des ADD PRIMARY KEY IF NOT EXISTS (t_item);

CREATE TABLE IF NOT EXISTS pre_eval_item_des (
  cod_ens     VARCHAR(5)   NOT NULL,
  t_item      VARCHAR(3)   NOT NULL,
  n_item      INT          NOT NULL,
  descripcion VARCHAR(150) NOT NULL DEFAULT '',
  PRIMARY KEY (cod_ens, t_item, n_item)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
ALTER TABLE pre_eval_item_des ADD PRIMARY KEY IF NOT EXISTS (cod_ens, t_item, n_item);

CREATE TABLE IF NOT EXISTS pre_eval_formato_inf_agno (
  cod_ens VARCHAR(5) NOT NULL,
  num_gra INT        NOT NULL,
  agno    INT        NOT NULL,
  n_item  INT        NOT NULL,
  t_item  VARCHAR(3) NOT NULL,
  PRIMARY KEY (cod_ens, num_gra, agno, t_item, n_item)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
ALTER TABLE pre_eval_formato_inf_agno ADD PRIMARY KEY IF NOT EXISTS (cod_ens, num_gra, agno, t_item, n_item);

CREATE TABLE IF NOT EXISTS pre_eval_crit_eval (
  criterio    VARCHAR(5)  NOT NULL,
  descripcion VARCHAR(50) NOT NULL DEFAULT '',
  PRIMARY KEY (criterio)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
ALTER TABLE pre_eval_crit_eval ADD PRIMARY KEY IF NOT EXISTS (criterio);

CREATE TABLE IF NOT EXISTS pre_eval_crit_eval_nivel (
  cod_ens  VARCHAR(5) NOT NULL,
  num_gra  INT        NOT NULL,
  criterio VARCHAR(5) NOT NULL,
  PRIMARY KEY (cod_ens, num_gra, criterio)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
ALTER TABLE pre_eval_crit_eval_nivel ADD PRIMARY KEY IF NOT EXISTS (cod_ens, num_gra, criterio);
-- The level's list is ordered by the level table's `orden` where an older database has it there.
ALTER TABLE pre_eval_crit_eval ADD COLUMN IF NOT EXISTS orden INT NOT NULL DEFAULT 0;


CREATE TABLE IF NOT EXISTS pre_eval_cab (
  folio_persoc  INT           NOT NULL,
  periodo       INT           NOT NULL DEFAULT 1,
  estado        VARCHAR(1)    NOT NULL DEFAULT 'A',
  ci_alu        VARCHAR(15)   NOT NULL DEFAULT '',
  rut_prof      VARCHAR(15)   NOT NULL DEFAULT '',
  cod_ens       VARCHAR(5)    NOT NULL DEFAULT '',
  num_gra       INT           NOT NULL DEFAULT 0,
  let_cur       VARCHAR(2)    NOT NULL DEFAULT '',
  agno          INT           NOT NULL DEFAULT 0,
  observaciones VARCHAR(1000) NOT NULL DEFAULT '',
  PRIMARY KEY (folio_persoc)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
ALTER TABLE pre_eval_cab ADD PRIMARY KEY IF NOT EXISTS (folio_persoc);

-- In strict mode the text cannot go into a number: the upgrade stops with the repeated sheets.
INSERT INTO kalmeo_control_hojas_ant (n)
  SELECT CONCAT('pre_eval_cab repite las hojas ',
                GROUP_CONCAT(CONCAT(agno, ' ', cod_ens, ' ', num_gra, let_cur, ' ', ci_alu, ' periodo ', periodo)
                             SEPARATOR '; '),
                '; corríjalas antes de actualizar')
  FROM (SELECT agno, cod_ens, num_gra, let_cur, ci_alu, periodo FROM pre_eval_cab
        GROUP BY agno, cod_ens, num_gra, let_cur, ci_alu, periodo HAVING COUNT(*) > 1) r
  HAVING COUNT(*) > 0;
ALTER TABLE pre_eval_cab ADD UNIQUE KEY IF NOT EXISTS pre_eval_cab_hoja (agno, cod_ens, num_gra, let_cur, periodo, ci_alu);

CREATE TABLE IF NOT EXISTS pre_eval_item_deta (
  folio_persoc INT        NOT NULL,
  t_item       VARCHAR(3) NOT NULL,
  n_item       INT        NOT NULL,
  valor        VARCHAR(5) NOT NULL DEFAULT '',
  PRIMARY KEY (folio_persoc, t_item, n_item)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
ALTER TABLE pre_eval_item_deta ADD PRIMARY KEY IF NOT EXISTS (folio_persoc, t_item, n_item);
ALTER TABLE pre_eval_item_deta ADD INDEX IF NOT EXISTS pre_eval_item_deta_item (t_item, n_item);

-- Semester variant.

CREATE TABLE IF NOT EXISTS pre_sem_eval_ambito (
  t_amb       VARCHAR(5)  NOT NULL,
  descripcion VARCHAR(100) NOT NULL DEFAULT '',
  ordenimp    INT         NOT NULL DEFAULT 0,
  PRIMARY KEY (t_amb)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
ALTER TABLE pre_sem_eval_ambito ADD PRIMARY KEY IF NOT EXISTS (t_amb);

CREATE TABLE IF NOT EXISTS pre_sem_eval_titem_des (
  t_item      VARCHAR(3)   NOT NULL,
  t_amb       VARCHAR(5)   NOT NULL DEFAULT '',
  descripcion VARCHAR(100) NOT NULL DEFAULT '',
  ordenimp    INT          NOT NULL DEFAULT 0,
  PRIMARY KEY (t_item)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
ALTER TABLE pre_sem_eval_titem_des ADD PRIMARY KEY IF NOT EXISTS (t_item);

CREATE TABLE IF NOT EXISTS pre_sem_eval_item_des (
  cod_ens     VARCHAR(5)   NOT NULL,
  t_item      VARCHAR(3)   NOT NULL,
  n_item      INT          NOT NULL,
  descripcion VARCHAR(150) NOT NULL DEFAULT '',
  PRIMARY KEY (cod_ens, t_item, n_item)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
ALTER TABLE pre_sem_eval_item_des ADD PRIMARY KEY IF NOT EXISTS (cod_ens, t_item, n_item);

CREATE TABLE IF NOT EXISTS pre_sem_eval_formato_inf_agno (
  cod_ens VARCHAR(5) NOT NULL,
  num_gra INT        NOT NULL,
  agno    INT        NOT NULL,
  n_item  INT        NOT NULL,
  t_item  VARCHAR(3) NOT NULL,
  PRIMARY KEY (cod_ens, num_gra, agno, t_item, n_item)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
ALTER TABLE pre_sem_eval_formato_inf_agno ADD PRIMARY KEY IF NOT EXISTS (cod_ens, num_gra, agno, t_item, n_item);

CREATE TABLE IF NOT EXISTS pre_sem_eval_crit_eval (
  criterio    VARCHAR(5)  NOT NULL,
  descripcion VARCHAR(50) NOT NULL DEFAULT '',
  PRIMARY KEY (criterio)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
ALTER TABLE pre_sem_eval_crit_eval ADD PRIMARY KEY IF NOT EXISTS (criterio);

CREATE TABLE IF NOT EXISTS pre_sem_eval_crit_eval_nivel (
  cod_ens  VARCHAR(5) NOT NULL,
  num_gra  INT        NOT NULL,
  criterio VARCHAR(5) NOT NULL,
  PRIMARY KEY (cod_ens, num_gra, criterio)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
ALTER TABLE pre_sem_eval_crit_eval_nivel ADD PRIMARY KEY IF NOT EXISTS (cod_ens, num_gra, criterio);
-- The level's list is ordered by the level table's `orden` where an older database has it there.
ALTER TABLE pre_sem_eval_crit_eval ADD COLUMN IF NOT EXISTS orden INT NOT NULL DEFAULT 0;


CREATE TABLE IF NOT EXISTS pre_sem_eval_cab (
  folio_persoc  INT           NOT NULL,
  periodo       INT           NOT NULL DEFAULT 1,
  estado        VARCHAR(1)    NOT NULL DEFAULT 'A',
  ci_alu        VARCHAR(15)   NOT NULL DEFAULT '',
  rut_prof      VARCHAR(15)   NOT NULL DEFAULT '',
  cod_ens       VARCHAR(5)    NOT NULL DEFAULT '',
  num_gra       INT           NOT NULL DEFAULT 0,
  let_cur       VARCHAR(2)    NOT NULL DEFAULT '',
  agno          INT           NOT NULL DEFAULT 0,
  observaciones VARCHAR(1000) NOT NULL DEFAULT '',
  PRIMARY KEY (folio_persoc)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
ALTER TABLE pre_sem_eval_cab ADD PRIMARY KEY IF NOT EXISTS (folio_persoc);

-- In strict mode the text cannot go into a number: the upgrade stops with the repeated sheets.
INSERT INTO kalmeo_control_hojas_ant (n)
  SELECT CONCAT('pre_sem_eval_cab repite las hojas ',
                GROUP_CONCAT(CONCAT(agno, ' ', cod_ens, ' ', num_gra, let_cur, ' ', ci_alu, ' periodo ', periodo)
                             SEPARATOR '; '),
                '; corríjalas antes de actualizar')
  FROM (SELECT agno, cod_ens, num_gra, let_cur, ci_alu, periodo FROM pre_sem_eval_cab
        GROUP BY agno, cod_ens, num_gra, let_cur, ci_alu, periodo HAVING COUNT(*) > 1) r
  HAVING COUNT(*) > 0;
ALTER TABLE pre_sem_eval_cab ADD UNIQUE KEY IF NOT EXISTS pre_sem_eval_cab_hoja (agno, cod_ens, num_gra, let_cur, periodo, ci_alu);

CREATE TABLE IF NOT EXISTS pre_sem_eval_item_deta (
  folio_persoc INT        NOT NULL,
  t_item       VARCHAR(3) NOT NULL,
  n_item       INT        NOT NULL,
  valor        VARCHAR(5) NOT NULL DEFAULT '',
  PRIMARY KEY (folio_persoc, t_item, n_item)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
ALTER TABLE pre_sem_eval_item_deta ADD PRIMARY KEY IF NOT EXISTS (folio_persoc, t_item, n_item);
ALTER TABLE pre_sem_eval_item_deta ADD INDEX IF NOT EXISTS pre_sem_eval_item_deta_item (t_item, n_item);

-- Second generation: an item type belongs to a nucleus of its ambit.

CREATE TABLE IF NOT EXISTS pre_eval_2_ambito (
  t_amb       VARCHAR(5)  NOT NULL,
  descripcion VARCHAR(100) NOT NULL DEFAULT '',
  ordenimp    INT         NOT NULL DEFAULT 0,
  PRIMARY KEY (t_amb)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
ALTER TABLE pre_eval_2_ambito ADD PRIMARY KEY IF NOT EXISTS (t_amb);

CREATE TABLE IF NOT EXISTS pre_eval_2_nucleo (
  t_amb     VARCHAR(5)   NOT NULL,
  t_cod_nuc VARCHAR(5)   NOT NULL,
  nucleo    VARCHAR(100) NOT NULL DEFAULT '',
  PRIMARY KEY (t_amb, t_cod_nuc)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
ALTER TABLE pre_eval_2_nucleo ADD PRIMARY KEY IF NOT EXISTS (t_amb, t_cod_nuc);

CREATE TABLE IF NOT EXISTS pre_eval_2_titem_des (
  t_item      VARCHAR(3)   NOT NULL,
  t_amb       VARCHAR(5)   NOT NULL DEFAULT '',
  t_cod_nuc   VARCHAR(5)   NOT NULL DEFAULT '',
  descripcion VARCHAR(100) NOT NULL DEFAULT '',
  ordenimp    INT          NOT NULL DEFAULT 0,
  PRIMARY KEY (t_item)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
ALTER TABLE pre_eval_2_titem_des ADD PRIMARY KEY IF NOT EXISTS (t_item);
ALTER TABLE pre_eval_2_titem_des ADD COLUMN IF NOT EXISTS t_cod_nuc VARCHAR(5) NOT NULL DEFAULT '';

CREATE TABLE IF NOT EXISTS pre_eval_2_item_des (
  cod_ens     VARCHAR(5)   NOT NULL,
  t_item      VARCHAR(3)   NOT NULL,
  n_item      INT          NOT NULL,
  descripcion VARCHAR(150) NOT NULL DEFAULT '',
  PRIMARY KEY (cod_ens, t_item, n_item)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
ALTER TABLE pre_eval_2_item_des ADD PRIMARY KEY IF NOT EXISTS (cod_ens, t_item, n_item);

CREATE TABLE IF NOT EXISTS pre_eval_2_formato_inf_agno (
  cod_ens VARCHAR(5) NOT NULL,
  num_gra INT        NOT NULL,
  agno    INT        NOT NULL,
  n_item  INT        NOT NULL,
  t_item  VARCHAR(3) NOT NULL,
  PRIMARY KEY (cod_ens, num_gra, agno, t_item, n_item)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
ALTER TABLE pre_eval_2_formato_inf_agno ADD PRIMARY KEY IF NOT EXISTS (cod_ens, num_gra, agno, t_item, n_item);

CREATE TABLE IF NOT EXISTS pre_eval_2_crit_eval (
  criterio    VARCHAR(5)  NOT NULL,
  descripcion VARCHAR(50) NOT NULL DEFAULT '',
  PRIMARY KEY (criterio)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
ALTER TABLE pre_eval_2_crit_eval ADD PRIMARY KEY IF NOT EXISTS (criterio);

CREATE TABLE IF NOT EXISTS pre_eval_2_crit_eval_nivel (
  cod_ens  VARCHAR(5) NOT NULL,
  num_gra  INT        NOT NULL,
  criterio VARCHAR(5) NOT NULL,
  PRIMARY KEY (cod_ens, num_gra, criterio)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
ALTER TABLE pre_eval_2_crit_eval_nivel ADD PRIMARY KEY IF NOT EXISTS (cod_ens, num_gra, criterio);
-- The level's list is ordered by the level table's `orden` where an older database has it there.
ALTER TABLE pre_eval_2_crit_eval ADD COLUMN IF NOT EXISTS orden INT NOT NULL DEFAULT 0;


CREATE TABLE IF NOT EXISTS pre_eval_2_cab (
  folio_persoc  INT           NOT NULL,
  periodo       INT           NOT NULL DEFAULT 1,
  estado        VARCHAR(1)    NOT NULL DEFAULT 'A',
  ci_alu        VARCHAR(15)   NOT NULL DEFAULT '',
  rut_prof      VARCHAR(15)   NOT NULL DEFAULT '',
  cod_ens       VARCHAR(5)    NOT NULL DEFAULT '',
  num_gra       INT           NOT NULL DEFAULT 0,
  let_cur       VARCHAR(2)    NOT NULL DEFAULT '',
  agno          INT           NOT NULL DEFAULT 0,
  observaciones VARCHAR(1000) NOT NULL DEFAULT '',
  PRIMARY KEY (folio_persoc)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
ALTER TABLE pre_eval_2_cab ADD PRIMARY KEY IF NOT EXISTS (folio_persoc);

-- In strict mode the text cannot go into a number: the upgrade stops with the repeated sheets.
INSERT INTO kalmeo_control_hojas_ant (n)
  SELECT CONCAT('pre_eval_2_cab repite las hojas ',
                GROUP_CONCAT(CONCAT(agno, ' ', cod_ens, ' ', num_gra, let_cur, ' ', ci_alu, ' periodo ', periodo)
                             SEPARATOR '; '),
                '; corríjalas antes de actualizar')
  FROM (SELECT agno, cod_ens, num_gra, let_cur, ci_alu, periodo FROM pre_eval_2_cab
        GROUP BY agno, cod_ens, num_gra, let_cur, ci_alu, periodo HAVING COUNT(*) > 1) r
  HAVING COUNT(*) > 0;
ALTER TABLE pre_eval_2_cab ADD UNIQUE KEY IF NOT EXISTS pre_eval_2_cab_hoja (agno, cod_ens, num_gra, let_cur, periodo, ci_alu);

CREATE TABLE IF NOT EXISTS pre_eval_2_item_deta (
  folio_persoc INT        NOT NULL,
  t_item       VARCHAR(3) NOT NULL,
  n_item       INT        NOT NULL,
  valor        VARCHAR(5) NOT NULL DEFAULT '',
  PRIMARY KEY (folio_persoc, t_item, n_item)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
ALTER TABLE pre_eval_2_item_deta ADD PRIMARY KEY IF NOT EXISTS (folio_persoc, t_item, n_item);
ALTER TABLE pre_eval_2_item_deta ADD INDEX IF NOT EXISTS pre_eval_2_item_deta_item (t_item, n_item);

DROP TEMPORARY TABLE IF EXISTS kalmeo_control_hojas_ant;
