-- The student's place in the class book, by which grade entry orders a course.
ALTER TABLE matriculas ADD COLUMN IF NOT EXISTS orden_libro INT NOT NULL DEFAULT 0;
