-- The promotion run: the criterion that promoted a student is kept in his enrolment beside the
-- final situation and observation. The review reads a grade's enrolments of the year at once.
ALTER TABLE matriculas ADD COLUMN IF NOT EXISTS cod_crit VARCHAR(3) NOT NULL DEFAULT '';

-- A few more final observations for the staff to choose from.
INSERT IGNORE INTO obserbaciones_fin (cod_obs_fin, des_obs_fin) VALUES
  ('05', 'PROMOVIDO CON ASISTENCIA EXCUSADA'), ('06', 'PROMOVIDO POR DECISION DEL DIRECTOR');
