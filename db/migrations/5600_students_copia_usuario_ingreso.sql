-- The accounting copy of an enrolment holds the row as `matriculas` holds it: an enrolment written
-- without its user (the mass re-enrolment's) has none there either, and its copy must not fail.
ALTER TABLE matriculas_contabilidad MODIFY COLUMN usuario_ingreso VARCHAR(100) NULL;
