-- The least of the neighbouring tables that the finance core reads: the fee values of each course
-- (the fee schedule completes them), the guardians' names for the bank files and the applicants'
-- sibling mark (admissions completes them).

CREATE TABLE IF NOT EXISTS fnza_descuento (
  colegio             VARCHAR(15)   NOT NULL,
  curso               VARCHAR(6)    NOT NULL,
  agno                SMALLINT      NOT NULL,
  arancel_base        INT           NOT NULL DEFAULT 0,
  arancel_base_UF     DECIMAL(14,4) NOT NULL DEFAULT 0,
  cuota_incorporacion INT           NOT NULL DEFAULT 0,
  matricula           INT           NOT NULL DEFAULT 0,
  matricula_nuevos    INT           NOT NULL DEFAULT 0,
  PRIMARY KEY (colegio, agno, curso)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

ALTER TABLE apoderados ADD COLUMN IF NOT EXISTS ape1_apo VARCHAR(50) NULL;
ALTER TABLE apoderados ADD COLUMN IF NOT EXISTS ape2_apo VARCHAR(50) NULL;
ALTER TABLE apoderados ADD COLUMN IF NOT EXISTS noms_apo VARCHAR(100) NULL;

ALTER TABLE postulantes ADD COLUMN IF NOT EXISTS ind_hermano VARCHAR(2) NOT NULL DEFAULT 'NO';

ALTER TABLE matriculas ADD INDEX IF NOT EXISTS matriculas_anno (anno_mat, ci_alu);
