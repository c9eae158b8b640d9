-- The grade tables completed: a student's grade string per course, subject, period and evaluation
-- type (`notas`), and the averages per course, subject and year (`promedios`). The formative grade
-- window keys both by `tipo_eva` (0 summative, 1 formative), so the unique keys carry it.

-- notas --------------------------------------------------------------------------------------------
-- `nota` is VARCHAR: a slot of two blanks is an empty grade, so trailing blanks are data.
ALTER TABLE notas
  ADD COLUMN IF NOT EXISTS ci_alu      VARCHAR(15)  NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS cod_ens     VARCHAR(5)   NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS num_gra     INT          NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS letra_curso VARCHAR(2)   NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS cod_sec     VARCHAR(5)   NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS cod_asi     INT          NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS agno        INT          NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS nota        VARCHAR(255) NULL,
  ADD COLUMN IF NOT EXISTS cerrado     INT          NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS tipo_eva    INT          NULL DEFAULT 0;

-- A campus database may hold the columns with older types: a fixed-width `nota` would drop the
-- trailing blanks, and a closed flag or kind left NULL would escape the counts that read them.
UPDATE notas SET cerrado = 0 WHERE cerrado IS NULL;
UPDATE notas SET tipo_eva = 0 WHERE tipo_eva IS NULL;
ALTER TABLE notas
  MODIFY COLUMN nota     VARCHAR(255) NULL,
  MODIFY COLUMN cerrado  INT NOT NULL DEFAULT 0,
  MODIFY COLUMN tipo_eva INT NOT NULL DEFAULT 0;

-- Rows written twice by two workstations before the key existed: the later one stays.
DELETE n1 FROM notas n1
  JOIN notas n2 ON n2.ci_alu = n1.ci_alu AND n2.cod_ens = n1.cod_ens AND n2.num_gra = n1.num_gra
                AND n2.letra_curso = n1.letra_curso AND n2.cod_sec = n1.cod_sec AND n2.cod_asi = n1.cod_asi
                AND n2.num_per <=> n1.num_per AND n2.cod_eva <=> n1.cod_eva AND n2.agno = n1.agno
                AND n2.tipo_eva = n1.tipo_eva AND n2.id > n1.id;

ALTER TABLE notas
  ADD UNIQUE INDEX IF NOT EXISTS notas_clave
    (ci_alu, cod_ens, num_gra, letra_curso, cod_sec, cod_asi, num_per, cod_eva, agno, tipo_eva),
  ADD INDEX IF NOT EXISTS notas_curso_asignatura (cod_ens, num_gra, letra_curso, agno, cod_sec, cod_asi, ci_alu);

-- promedios ----------------------------------------------------------------------------------------
-- 0.0 is "no average" for every reader; a NULL left by an older release reads the same.
ALTER TABLE promedios
  ADD COLUMN IF NOT EXISTS id       BIGINT NOT NULL AUTO_INCREMENT PRIMARY KEY FIRST,
  ADD COLUMN IF NOT EXISTS tipo_eva INT    NULL DEFAULT 0;

UPDATE promedios SET p1 = 0.0 WHERE p1 IS NULL;
UPDATE promedios SET p2 = 0.0 WHERE p2 IS NULL;
UPDATE promedios SET p3 = 0.0 WHERE p3 IS NULL;
UPDATE promedios SET pg = 0.0 WHERE pg IS NULL;
UPDATE promedios SET ne = 0.0 WHERE ne IS NULL;
UPDATE promedios SET nf = 0.0 WHERE nf IS NULL;
UPDATE promedios SET tipo_eva = 0 WHERE tipo_eva IS NULL;
ALTER TABLE promedios
  MODIFY COLUMN p1       DECIMAL(3,1) NOT NULL DEFAULT 0.0,
  MODIFY COLUMN p2       DECIMAL(3,1) NOT NULL DEFAULT 0.0,
  MODIFY COLUMN p3       DECIMAL(3,1) NOT NULL DEFAULT 0.0,
  MODIFY COLUMN ne       DECIMAL(3,1) NOT NULL DEFAULT 0.0,
  MODIFY COLUMN nf       DECIMAL(3,1) NOT NULL DEFAULT 0.0,
  MODIFY COLUMN pg       DECIMAL(3,1) NOT NULL DEFAULT 0.0,
  MODIFY COLUMN tipo_eva INT          NOT NULL DEFAULT 0;

DELETE p1 FROM promedios p1
  JOIN promedios p2 ON p2.ci_alu = p1.ci_alu AND p2.cod_ens = p1.cod_ens AND p2.num_gra = p1.num_gra
                    AND p2.letra_curso = p1.letra_curso AND p2.cod_sec = p1.cod_sec
                    AND p2.cod_asi = p1.cod_asi AND p2.agno = p1.agno AND p2.tipo_eva = p1.tipo_eva
                    AND p2.id > p1.id;

ALTER TABLE promedios
  ADD UNIQUE INDEX IF NOT EXISTS promedios_clave
    (ci_alu, cod_ens, num_gra, letra_curso, cod_sec, cod_asi, agno, tipo_eva),
  ADD INDEX IF NOT EXISTS promedios_curso_asignatura (cod_ens, num_gra, letra_curso, cod_sec, cod_asi, agno);
