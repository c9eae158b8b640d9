-- The enrolment number is five digits with leading zeros whoever writes it: a writer that still
-- gives a plain number (an older program, a hand-made load) gets it padded, so the numbers sort as
-- text in number order.
CREATE TRIGGER IF NOT EXISTS matriculas_num_mat_alta BEFORE INSERT ON matriculas FOR EACH ROW
  SET NEW.num_mat = IF(NEW.num_mat REGEXP '^[0-9]{1,4}$', LPAD(NEW.num_mat, 5, '0'), NEW.num_mat);
CREATE TRIGGER IF NOT EXISTS matriculas_num_mat_cambio BEFORE UPDATE ON matriculas FOR EACH ROW
  SET NEW.num_mat = IF(NEW.num_mat REGEXP '^[0-9]{1,4}$', LPAD(NEW.num_mat, 5, '0'), NEW.num_mat);
