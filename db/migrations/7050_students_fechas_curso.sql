-- The class-list load compares each of the year's course rows with its enrolment's date: the
-- year's enrolments, their state and date now stand together in the year's own part of this index,
-- so the comparison reads only that part of it, whatever the number of earlier years, and never the
-- enrolment rows. Its first two columns are those of the index it replaces, under the same name.
ALTER TABLE matriculas DROP INDEX IF EXISTS matriculas_anno_alumno,
  ADD INDEX matriculas_anno_alumno (anno_mat, ci_alu, activo_alu, fec_mat);
