-- The level-test statistics of a year, per campus, period, course and subject, shared by every
-- workstation of the campus: each recomputation of a year replaces its groups' rows through the
-- unique key. The grade reads pick a year's rows of one evaluation.
CREATE TABLE IF NOT EXISTS informe_PdN (
  id             BIGINT        NOT NULL AUTO_INCREMENT INVISIBLE,
  colegio        VARCHAR(10)   NOT NULL DEFAULT '',
  cod_asi        INT           NOT NULL DEFAULT 0,
  num_per        INT           NOT NULL DEFAULT 0,
  agno           INT           NOT NULL,
  prom_PdN       DECIMAL(10,4) NULL,
  stddev_PdN     DECIMAL(10,4) NULL,
  max_PdN        DECIMAL(10,4) NULL,
  min_PdN        DECIMAL(10,4) NULL,
  mediana_PdN    DECIMAL(10,4) NULL,
  equilibrio_PdN DECIMAL(12,4) NULL,
  `70_a_60`      INT           NOT NULL DEFAULT 0,
  `59_a_50`      INT           NOT NULL DEFAULT 0,
  `49_a_40`      INT           NOT NULL DEFAULT 0,
  `39_a_30`      INT           NOT NULL DEFAULT 0,
  `29_a_20`      INT           NOT NULL DEFAULT 0,
  `19_a_10`      INT           NOT NULL DEFAULT 0,
  num_alu        INT           NOT NULL DEFAULT 0,
  cod_ens        VARCHAR(5)    NOT NULL DEFAULT '',
  num_gra        INT           NOT NULL DEFAULT 0,
  letra_curso    VARCHAR(2)    NOT NULL DEFAULT '',
  porcentaje_eva INT           NOT NULL DEFAULT 0,
  PRIMARY KEY (id),
  UNIQUE KEY informe_pdn_grupo (colegio, agno, num_per, cod_ens, num_gra, letra_curso, cod_asi)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

ALTER TABLE notas ADD INDEX IF NOT EXISTS notas_anno_evaluacion (agno, cod_eva);
