-- Enrolment registers: the parents' names that the registers copy from the guardians into the
-- applicant records, and the indexes of the register selections and of the monthly counts.

ALTER TABLE postulantes
  ADD COLUMN IF NOT EXISTS nom_pad_alu VARCHAR(170) NULL,
  ADD COLUMN IF NOT EXISTS nom_mad_alu VARCHAR(170) NULL;

-- The registers select a year's rows by their register teaching type.
ALTER TABLE alu_x_cur ADD INDEX IF NOT EXISTS alu_x_cur_registro (agno, ens);
ALTER TABLE matriculas ADD INDEX IF NOT EXISTS matriculas_registro (anno_mat, ens);
-- The monthly counts find the students who moved into a course by the course they moved to.
ALTER TABLE alu_x_cur ADD INDEX IF NOT EXISTS alu_x_cur_cambio_a (agno, cod_ens, num_gra_new, let_cur_new);
