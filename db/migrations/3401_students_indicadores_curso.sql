-- The five social indicators of a student's place in a course (1 yes, 2 no), which the indicator
-- capture writes and the national registry export reads.
ALTER TABLE alu_x_cur
  ADD COLUMN IF NOT EXISTS ind_ben_junaeb  VARCHAR(1) NOT NULL DEFAULT '2',
  ADD COLUMN IF NOT EXISTS ind_ben_chi_sol VARCHAR(1) NOT NULL DEFAULT '2',
  ADD COLUMN IF NOT EXISTS ind_alu_int     VARCHAR(1) NOT NULL DEFAULT '2',
  ADD COLUMN IF NOT EXISTS ind_gru_dif     VARCHAR(1) NOT NULL DEFAULT '2',
  ADD COLUMN IF NOT EXISTS ind_rep         VARCHAR(1) NOT NULL DEFAULT '2';
