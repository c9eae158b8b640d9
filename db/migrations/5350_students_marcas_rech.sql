-- The applicant's benefit and programme flags ("SI"/"NO"), which the national student registry run
-- copies to the course row's yes/no indicators, are the record editor's columns (5300).

-- The registry files read a year's enrolments and their course rows by teaching type.
CREATE INDEX IF NOT EXISTS matriculas_anno_alumno ON matriculas (anno_mat, ci_alu);
