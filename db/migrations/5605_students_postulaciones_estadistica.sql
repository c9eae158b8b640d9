-- The admission statistics count one year's applications by shift and final situation on the exam
-- day: an index holding those columns after the year lets them read that year's entries alone,
-- without a visit to each row, however many years the table keeps.
ALTER TABLE postulaciones
  ADD INDEX IF NOT EXISTS postulaciones_estadistica (anno_pos_alu, ci_alu, cod_jor, vii_hor_eval, viii_sit_fin_alu);
