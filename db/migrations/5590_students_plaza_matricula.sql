-- Whether an enrolment took a place of its level (vac_x_nivel): the enrolment window's do, the
-- re-enrolment's and the mass run's do not. An unenrolment gives back only a place that was taken.
-- Enrolments made before this column existed count as not having taken one.
ALTER TABLE matriculas ADD COLUMN IF NOT EXISTS vacante_tomada TINYINT NOT NULL DEFAULT 0;
