-- The personal development report (desaper_*) and the current pre-school evaluation (preeval_*):
-- item catalogues, yearly formats, scales, sheets and their values, and the tables read beside
-- them. A campus database may hold these tables already, filled by an earlier program: they keep
-- their rows, and a sheet table that repeats a sheet (same year, course, student and period) stops
-- the upgrade and names the repeats, since the program finds a sheet by those six values.

CREATE TABLE IF NOT EXISTS desaper_item_des (
  t_item      VARCHAR(3)   NOT NULL,
  n_item      INT          NOT NULL,
  descripcion VARCHAR(150) NOT NULL DEFAULT '',
  PRIMARY KEY (t_item, n_item)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS desaper_formato_inf_agno (
  cod_ens VARCHAR(5) NOT NULL,
  num_gra INT        NOT NULL,
  agno    INT        NOT NULL,
  n_item  INT        NOT NULL,
  t_item  VARCHAR(3) NOT NULL,
  PRIMARY KEY (cod_ens, num_gra, agno, t_item, n_item)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS desaper_crit_eval (
  criterio    VARCHAR(5)  NOT NULL,
  descripcion VARCHAR(50) NOT NULL DEFAULT '',
  orden       INT         NOT NULL DEFAULT 0,
  PRIMARY KEY (criterio)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS desaper_crit_eval_nivel (
  cod_ens  VARCHAR(5) NOT NULL,
  num_gra  INT        NOT NULL,
  criterio VARCHAR(5) NOT NULL,
  PRIMARY KEY (cod_ens, num_gra, criterio)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS desaper_cab (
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
  ob1           VARCHAR(145)  NOT NULL DEFAULT '',
  ob2           VARCHAR(145)  NOT NULL DEFAULT '',
  ob3           VARCHAR(145)  NOT NULL DEFAULT '',
  ob4           VARCHAR(145)  NOT NULL DEFAULT '',
  ob5           VARCHAR(145)  NOT NULL DEFAULT '',
  PRIMARY KEY (folio_persoc),
  KEY desaper_cab_alumno (ci_alu, agno)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

ALTER TABLE desaper_cab
  ADD COLUMN IF NOT EXISTS ob1 VARCHAR(145) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS ob2 VARCHAR(145) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS ob3 VARCHAR(145) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS ob4 VARCHAR(145) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS ob5 VARCHAR(145) NOT NULL DEFAULT '';

-- In strict mode the text cannot go into a number: the upgrade stops with the repeated sheets.
CREATE TEMPORARY TABLE IF NOT EXISTS kalmeo_control_hojas (n INT NOT NULL);
INSERT INTO kalmeo_control_hojas (n)
  SELECT CONCAT('desaper_cab repite las hojas ',
                GROUP_CONCAT(CONCAT(agno, ' ', cod_ens, ' ', num_gra, let_cur, ' ', ci_alu, ' periodo ', periodo)
                             SEPARATOR '; '),
                '; corríjalas antes de actualizar')
  FROM (SELECT agno, cod_ens, num_gra, let_cur, ci_alu, periodo FROM desaper_cab
        GROUP BY agno, cod_ens, num_gra, let_cur, ci_alu, periodo HAVING COUNT(*) > 1) r
  HAVING COUNT(*) > 0;
ALTER TABLE desaper_cab ADD UNIQUE KEY IF NOT EXISTS desaper_cab_hoja (agno, cod_ens, num_gra, let_cur, ci_alu, periodo);

CREATE TABLE IF NOT EXISTS desaper_item_deta (
  folio_persoc INT        NOT NULL,
  t_item       VARCHAR(3) NOT NULL,
  n_item       INT        NOT NULL,
  valor        VARCHAR(5) NOT NULL DEFAULT '',
  PRIMARY KEY (folio_persoc, t_item, n_item)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Students at social risk, loaded from a list of RUTs; nothing reads it back.
CREATE TABLE IF NOT EXISTS riesgo_social (
  id      BIGINT      NOT NULL AUTO_INCREMENT INVISIBLE,
  rut_alu VARCHAR(10) NOT NULL DEFAULT '',
  agno    INT         NOT NULL DEFAULT 0,
  PRIMARY KEY (id),
  KEY riesgo_social_rut (rut_alu, agno)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- The early item table, read by the early item grid only.
CREATE TABLE IF NOT EXISTS desaper_item (
  id             BIGINT       NOT NULL AUTO_INCREMENT INVISIBLE,
  cod_ens        VARCHAR(5)   NOT NULL DEFAULT '',
  num_gra        INT          NOT NULL DEFAULT 0,
  agno           INT          NOT NULL DEFAULT 0,
  posicion_grupo INT          NOT NULL DEFAULT 0,
  posicion_item  INT          NOT NULL DEFAULT 0,
  detalle        VARCHAR(255) NULL,
  PRIMARY KEY (id),
  KEY desaper_item_nivel (cod_ens, num_gra, agno)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- The general inspector of each level, filled outside the program.
CREATE TABLE IF NOT EXISTS inspector_general (
  id      BIGINT       NOT NULL AUTO_INCREMENT INVISIBLE,
  nombre  VARCHAR(100) NOT NULL DEFAULT '',
  num_gra INT          NOT NULL DEFAULT 0,
  cod_ens VARCHAR(5)   NOT NULL DEFAULT '',
  agno    INT          NOT NULL DEFAULT 0,
  PRIMARY KEY (id),
  KEY inspector_general_nivel (cod_ens, num_gra, agno)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS preeval_ambito (
  t_amb       VARCHAR(3)  NOT NULL,
  descripcion VARCHAR(60) NOT NULL DEFAULT '',
  ordenimp    INT         NOT NULL DEFAULT 0,
  PRIMARY KEY (t_amb)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS preeval_titem_des (
  t_item      VARCHAR(3)  NOT NULL,
  t_amb       VARCHAR(3)  NOT NULL DEFAULT '',
  descripcion VARCHAR(60) NOT NULL DEFAULT '',
  ordenimp    INT         NOT NULL DEFAULT 0,
  PRIMARY KEY (t_item)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS preeval_item_des (
  cod_ens     VARCHAR(5)   NOT NULL,
  t_item      VARCHAR(3)   NOT NULL,
  n_item      INT          NOT NULL,
  descripcion VARCHAR(200) NOT NULL DEFAULT '',
  PRIMARY KEY (cod_ens, t_item, n_item)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS preeval_formato_inf_agno (
  cod_ens VARCHAR(5) NOT NULL,
  num_gra INT        NOT NULL,
  agno    INT        NOT NULL,
  n_item  INT        NOT NULL,
  t_item  VARCHAR(3) NOT NULL,
  PRIMARY KEY (cod_ens, num_gra, agno, t_item, n_item)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS preeval_crit_eval (
  criterio    VARCHAR(3)  NOT NULL,
  descripcion VARCHAR(50) NOT NULL DEFAULT '',
  PRIMARY KEY (criterio)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS preeval_crit_eval_nivel (
  cod_ens  VARCHAR(5) NOT NULL,
  num_gra  INT        NOT NULL,
  criterio VARCHAR(3) NOT NULL,
  orden    INT        NOT NULL DEFAULT 0,
  PRIMARY KEY (cod_ens, num_gra, criterio)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS preeval_cab (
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
  PRIMARY KEY (folio_persoc),
  KEY preeval_cab_alumno (ci_alu, agno)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

INSERT INTO kalmeo_control_hojas (n)
  SELECT CONCAT('preeval_cab repite las hojas ',
                GROUP_CONCAT(CONCAT(agno, ' ', cod_ens, ' ', num_gra, let_cur, ' ', ci_alu, ' periodo ', periodo)
                             SEPARATOR '; '),
                '; corríjalas antes de actualizar')
  FROM (SELECT agno, cod_ens, num_gra, let_cur, ci_alu, periodo FROM preeval_cab
        GROUP BY agno, cod_ens, num_gra, let_cur, ci_alu, periodo HAVING COUNT(*) > 1) r
  HAVING COUNT(*) > 0;
DROP TEMPORARY TABLE IF EXISTS kalmeo_control_hojas;
ALTER TABLE preeval_cab ADD UNIQUE KEY IF NOT EXISTS preeval_cab_hoja (agno, cod_ens, num_gra, let_cur, ci_alu, periodo);

CREATE TABLE IF NOT EXISTS preeval_item_deta (
  folio_persoc INT        NOT NULL,
  t_item       VARCHAR(3) NOT NULL,
  n_item       INT        NOT NULL,
  valor        VARCHAR(3) NOT NULL DEFAULT '',
  PRIMARY KEY (folio_persoc, t_item, n_item)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
