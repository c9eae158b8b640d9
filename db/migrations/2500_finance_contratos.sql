-- Education contracts: the yearly template (a header and numbered clauses), its label catalogue,
-- the guardian's contract data row, the ordinal words of clause numbers and the contract work
-- rows, one set per guardian and year.

CREATE TABLE IF NOT EXISTS cont_formato_cab (
  agno INT  NOT NULL,
  txt  TEXT NULL,
  PRIMARY KEY (agno)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS cont_formato_linea (
  agno  INT      NOT NULL,
  orden SMALLINT NOT NULL,
  txt   TEXT     NULL,
  PRIMARY KEY (agno, orden)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Labels the template texts may carry. `campo` and `Where` are kept as the catalogue holds them,
-- for people to read: the program never runs them; each label it knows has its value in code.
CREATE TABLE IF NOT EXISTS cont_camposlabel (
  id          INT           NOT NULL AUTO_INCREMENT,
  tabla       VARCHAR(50)   NOT NULL DEFAULT '',
  label       VARCHAR(50)   NOT NULL DEFAULT '',
  descripcion VARCHAR(100)  NOT NULL DEFAULT '',
  campo       VARCHAR(2000) NOT NULL DEFAULT '',
  `Where`     VARCHAR(1000) NOT NULL DEFAULT '',
  PRIMARY KEY (id),
  UNIQUE KEY cont_camposlabel_label (label)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- One row per guardian, whatever the year: the latest contract generated.
CREATE TABLE IF NOT EXISTS cont_datos (
  ci_apo         VARCHAR(15)   NOT NULL,
  opcion_pago    VARCHAR(10)   NOT NULL DEFAULT '',
  fecha_contrato DATE          NULL,
  valor_cuota    DECIMAL(14,5) NOT NULL DEFAULT 0,
  total_cuotas   BIGINT        NOT NULL DEFAULT 0,
  num_cuotas     INT           NOT NULL DEFAULT 0,
  encargado      VARCHAR(100)  NOT NULL DEFAULT '',
  PRIMARY KEY (ci_apo)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS cardinales (
  orden    INT         NOT NULL,
  cardinal VARCHAR(50) NOT NULL DEFAULT '',
  PRIMARY KEY (orden)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS tmp_contratocab (
  CI_APO    VARCHAR(15)  NOT NULL DEFAULT '',
  TXT       MEDIUMTEXT   NULL,
  ENCARGADO VARCHAR(100) NOT NULL DEFAULT '',
  CODNUMLET VARCHAR(10)  NULL,
  AGNO      VARCHAR(4)   NOT NULL DEFAULT '',
  PRIMARY KEY (CI_APO, AGNO),
  KEY tmp_contratocab_curso (CODNUMLET, AGNO)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS tmp_contrato (
  CI_APO VARCHAR(15) NOT NULL DEFAULT '',
  ORDEN  SMALLINT    NOT NULL DEFAULT 0,
  TXT    MEDIUMTEXT  NOT NULL,
  AGNO   VARCHAR(4)  NOT NULL DEFAULT '',
  PRIMARY KEY (CI_APO, AGNO, ORDEN)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- The two notice letters: their templates (one row per part), the shared label catalogue and the
-- staged letters, one set of rows per guardian. The year tells last year's letters of a course
-- code apart from this year's.
CREATE TABLE IF NOT EXISTS aviso_formato (
  orden INT         NOT NULL,
  tipo  VARCHAR(10) NOT NULL,
  texto TEXT        NULL,
  PRIMARY KEY (tipo)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS avisotros_formato (
  orden INT         NOT NULL,
  tipo  VARCHAR(10) NOT NULL,
  texto TEXT        NULL,
  PRIMARY KEY (tipo)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS aviso_labels (
  id          INT           NOT NULL AUTO_INCREMENT,
  tabla       VARCHAR(50)   NOT NULL DEFAULT '',
  label       VARCHAR(50)   NOT NULL DEFAULT '',
  descripcion VARCHAR(100)  NOT NULL DEFAULT '',
  campo       VARCHAR(1000) NOT NULL DEFAULT '',
  PRIMARY KEY (id),
  UNIQUE KEY aviso_labels_label (label)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS tmp_aviso (
  texto     MEDIUMTEXT  NULL,
  ci_apo    VARCHAR(15) NOT NULL DEFAULT '',
  tipo      VARCHAR(10) NOT NULL DEFAULT '',
  orden     INT         NOT NULL DEFAULT 0,
  codnumlet VARCHAR(10) NOT NULL DEFAULT '',
  agno      VARCHAR(4)  NOT NULL DEFAULT '',
  PRIMARY KEY (ci_apo, tipo),
  KEY tmp_aviso_curso (codnumlet, agno)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS tmp_aviso2 (
  texto     MEDIUMTEXT  NULL,
  ci_apo    VARCHAR(15) NOT NULL DEFAULT '',
  tipo      VARCHAR(10) NOT NULL DEFAULT '',
  orden     INT         NOT NULL DEFAULT 0,
  codnumlet VARCHAR(10) NOT NULL DEFAULT '',
  agno      VARCHAR(4)  NOT NULL DEFAULT '',
  PRIMARY KEY (ci_apo, tipo),
  KEY tmp_aviso2_curso (codnumlet, agno)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- The promissory note: its template (filled outside the program) and every note produced, each
-- under its own folio. The folio is a plain INT: a SMALLINT would run out.
CREATE TABLE IF NOT EXISTS fnza_pagare (
  cardinal    VARCHAR(100) NOT NULL DEFAULT '',
  txt         TEXT         NULL,
  txt_detalle TEXT         NULL,
  sostenedor  VARCHAR(200) NOT NULL DEFAULT '',
  pie_detalle TEXT         NULL,
  PRIMARY KEY (cardinal)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS fnza_pagare_historial (
  ci_apo      VARCHAR(15)  NOT NULL DEFAULT '',
  txt         MEDIUMTEXT   NULL,
  txt_detalle MEDIUMTEXT   NULL,
  cardinal    VARCHAR(100) NOT NULL DEFAULT '',
  sostenedor  VARCHAR(200) NOT NULL DEFAULT '',
  pie_detalle MEDIUMTEXT   NULL,
  agno        INT          NOT NULL DEFAULT 0,
  folio       INT          NOT NULL,
  UNIQUE KEY fnza_pagare_historial_folio (folio, cardinal),
  KEY fnza_pagare_historial_apoderado (ci_apo, agno)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Contract folios: one per guardian and contract year, counted per year from 1, kept for good.
CREATE TABLE IF NOT EXISTS fnza_contrato (
  folio   INT         NOT NULL,
  rut_apo VARCHAR(15) NOT NULL,
  agno    INT         NOT NULL,
  UNIQUE KEY fnza_contrato_apoderado (agno, rut_apo),
  UNIQUE KEY fnza_contrato_folio (agno, folio)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- The clause rows of the mass contracts, filled outside the program.
CREATE TABLE IF NOT EXISTS temp_contrato_tol (
  id          INT          NOT NULL AUTO_INCREMENT,
  txt         TEXT         NULL,
  encargado   VARCHAR(100) NOT NULL DEFAULT '',
  txt_detalle TEXT         NULL,
  cardinal    VARCHAR(20)  NOT NULL DEFAULT '',
  sostenedor  VARCHAR(200) NOT NULL DEFAULT '',
  PRIMARY KEY (id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Guardians who are staff, for the contract year in the name; filled outside the program.
CREATE TABLE IF NOT EXISTS temp_funcionarios_2026 (
  rut_apo VARCHAR(15) NOT NULL,
  PRIMARY KEY (rut_apo)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
