-- The promotion criteria as far as the final records read them (the evaluation decree of a
-- course), with the code tables of final situations and observations. Columns in the order the
-- criteria editor reads them; the promotion work completes what it needs.
CREATE TABLE IF NOT EXISTS criterios (
  COD_CRIT      VARCHAR(3)  NOT NULL,
  NUM_NOTAS_DEF VARCHAR(2)  NOT NULL DEFAULT '',
  NOTA_RAMO_DEF VARCHAR(3)  NOT NULL DEFAULT '',
  PROM_FIN      VARCHAR(3)  NOT NULL DEFAULT '',
  PROM_AUTO     VARCHAR(2)  NOT NULL DEFAULT '',
  ASIS_CRIT     VARCHAR(6)  NOT NULL DEFAULT '',
  NIVELES_CRIT  VARCHAR(60) NOT NULL DEFAULT '',
  EXC_CRIT      VARCHAR(1)  NOT NULL DEFAULT '',
  PRIMARY KEY (COD_CRIT)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS excepciones_crit (
  COD_CRIT VARCHAR(3)   NOT NULL,
  COD_EXC  VARCHAR(2)   NOT NULL,
  NOM_EXC  VARCHAR(150) NOT NULL DEFAULT '',
  PRIMARY KEY (COD_CRIT, COD_EXC)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS decretos_crit (
  COD_CRIT VARCHAR(3) NOT NULL,
  COD_DEC  VARCHAR(6) NOT NULL,
  PRIMARY KEY (COD_CRIT, COD_DEC)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS decretos_eva (
  cod_dec  VARCHAR(4) NOT NULL,
  agno_dec VARCHAR(4) NOT NULL DEFAULT '',
  PRIMARY KEY (cod_dec)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

INSERT IGNORE INTO decretos_eva (cod_dec, agno_dec) VALUES ('0511', '1997'), ('0112', '1999'), ('0083', '2001');

CREATE TABLE IF NOT EXISTS situaciones_fin (
  cod_sit     VARCHAR(1)  NOT NULL,
  des_sit     VARCHAR(60) NOT NULL DEFAULT '',
  cod_int_sit VARCHAR(2)  NOT NULL DEFAULT '',
  PRIMARY KEY (cod_sit)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

INSERT IGNORE INTO situaciones_fin (cod_sit, des_sit, cod_int_sit) VALUES
  ('P', 'PROMOVIDO', 'PA'), ('R', 'REPROBADO', 'RE');

CREATE TABLE IF NOT EXISTS obserbaciones_fin (
  cod_obs_fin VARCHAR(3)   NOT NULL,
  des_obs_fin VARCHAR(100) NOT NULL DEFAULT '',
  PRIMARY KEY (cod_obs_fin)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

INSERT IGNORE INTO obserbaciones_fin (cod_obs_fin, des_obs_fin) VALUES
  ('01', 'PROMOVIDO POR RENDIMIENTO'), ('02', 'PROMOVIDO CON ASIGNATURA REPROBADA'),
  ('03', 'REPROBADO POR RENDIMIENTO'), ('04', 'REPROBADO POR INASISTENCIA');

-- The final situation the promotion run writes into the enrolment.
ALTER TABLE matriculas ADD COLUMN IF NOT EXISTS cod_sit VARCHAR(1) NOT NULL DEFAULT '';
ALTER TABLE matriculas ADD COLUMN IF NOT EXISTS cod_obs_fin VARCHAR(3) NOT NULL DEFAULT '';
ALTER TABLE matriculas ADD COLUMN IF NOT EXISTS reprueva_nota VARCHAR(2) NOT NULL DEFAULT '';
