-- The students the admission system (SAE) blocks from enrolment, one row per student RUN in its
-- stored ten-character form; the re-enrolment compares AGNO with the year it enrols for. An
-- earlier, smaller form of the table is completed rather than made again.
CREATE TABLE IF NOT EXISTS fnza_sae (
  CI_ALU  VARCHAR(10) NOT NULL,
  PRIMARY KEY (CI_ALU)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
ALTER TABLE fnza_sae ADD COLUMN IF NOT EXISTS NOM_ALU VARCHAR(50) NULL;
ALTER TABLE fnza_sae ADD COLUMN IF NOT EXISTS AGNO VARCHAR(4) NULL;
ALTER TABLE fnza_sae ADD COLUMN IF NOT EXISTS CUR_ALU VARCHAR(15) NULL;
ALTER TABLE fnza_sae ADD UNIQUE KEY IF NOT EXISTS fnza_sae_alumno (CI_ALU);
