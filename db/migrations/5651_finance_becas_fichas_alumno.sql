-- One application per student: the application form finds, resets and rewrites a student's row by
-- the RUN alone, and a save for another year moves that row, so the RUN is the key.
--
-- A campus database that already holds a student twice is not merged on a guess: the upgrade stops
-- here naming the students (the first ten), and changes nothing, until the office decides which
-- row of each stays.
SET @becas_repetidos = (SELECT GROUP_CONCAT(ci_alumno ORDER BY ci_alumno SEPARATOR ', ' LIMIT 10)
                          FROM (SELECT ci_alumno FROM becas_fichas GROUP BY ci_alumno HAVING COUNT(*) > 1) r);
SET @becas_cuantos = (SELECT COUNT(*)
                        FROM (SELECT ci_alumno FROM becas_fichas GROUP BY ci_alumno HAVING COUNT(*) > 1) r);
IF @becas_cuantos > 0 THEN
  SET @becas_aviso = LEFT(CONCAT('Hay ', @becas_cuantos, ' alumno(s) con más de una postulación a beca (',
                                 @becas_repetidos, IF(@becas_cuantos > 10, ', ...', ''),
                                 '): deje una por alumno en becas_fichas y actualice de nuevo.'), 512);
  SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = @becas_aviso;
END IF;

-- The key also serves the readers of one student and year.
ALTER TABLE becas_fichas
  ADD UNIQUE INDEX IF NOT EXISTS becas_fichas_ci_alumno (ci_alumno),
  DROP INDEX IF EXISTS becas_fichas_alumno;
