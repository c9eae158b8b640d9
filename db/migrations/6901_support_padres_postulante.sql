-- The mother's and father's contact and work data of the applicant file, which the parents'
-- enquiry shows beside their names and RUTs.
ALTER TABLE postulantes
  ADD COLUMN IF NOT EXISTS dir_mad_alu         VARCHAR(150) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS comuna_mad_alu      VARCHAR(5)   NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS fon_mad_alu         VARCHAR(12)  NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS nivel_educ_mad_alu  VARCHAR(60)  NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS profesion_mad_alu   VARCHAR(50)  NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS empresa_mad_alu     VARCHAR(50)  NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS empresa_fon_mad_alu VARCHAR(12)  NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS dir_pad_alu         VARCHAR(150) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS comuna_pad_alu      VARCHAR(5)   NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS fon_pad_alu         VARCHAR(12)  NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS nivel_educ_pad_alu  VARCHAR(60)  NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS profesion_pad_alu   VARCHAR(50)  NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS empresa_pad_alu     VARCHAR(50)  NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS empresa_fon_pad_alu VARCHAR(12)  NOT NULL DEFAULT '';
