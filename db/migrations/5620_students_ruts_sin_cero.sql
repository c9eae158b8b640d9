-- Every column the enrolment's guardian-RUT repair pads carries a hidden flag of its own, set while
-- the value is a RUT body of seven digits stored without its leading zero (nine characters, the ninth
-- not the dash), with an index on it: the repair runs at every enrolment press and finds the few rows
-- to pad through these indexes instead of reading whole tables. Hidden, so no SELECT * or INSERT
-- without a column list sees them.
ALTER TABLE apo_x_alu ADD COLUMN IF NOT EXISTS rut_apo_sin_cero TINYINT
    AS (IF(CHAR_LENGTH(rut_apo) = 9 AND SUBSTRING(rut_apo, 9, 1) <> '-', 1, NULL)) PERSISTENT INVISIBLE,
  ADD INDEX IF NOT EXISTS apo_x_alu_rut_sin_cero (rut_apo_sin_cero);
ALTER TABLE apoderados ADD COLUMN IF NOT EXISTS rut_apo_sin_cero TINYINT
    AS (IF(CHAR_LENGTH(rut_apo) = 9 AND SUBSTRING(rut_apo, 9, 1) <> '-', 1, NULL)) PERSISTENT INVISIBLE,
  ADD INDEX IF NOT EXISTS apoderados_rut_sin_cero (rut_apo_sin_cero);
ALTER TABLE fnza_mensualidad ADD COLUMN IF NOT EXISTS run_apo_sin_cero TINYINT
    AS (IF(CHAR_LENGTH(run_apo) = 9 AND SUBSTRING(run_apo, 9, 1) <> '-', 1, NULL)) PERSISTENT INVISIBLE,
  ADD INDEX IF NOT EXISTS fnza_mensualidad_rut_sin_cero (run_apo_sin_cero);
ALTER TABLE fnza_cuponeras ADD COLUMN IF NOT EXISTS rut_apo_sin_cero TINYINT
    AS (IF(CHAR_LENGTH(rut_apo) = 9 AND SUBSTRING(rut_apo, 9, 1) <> '-', 1, NULL)) PERSISTENT INVISIBLE,
  ADD INDEX IF NOT EXISTS fnza_cuponeras_rut_sin_cero (rut_apo_sin_cero);
ALTER TABLE fnza_cheques_recibidos ADD COLUMN IF NOT EXISTS run_apo_sin_cero TINYINT
    AS (IF(CHAR_LENGTH(run_apo) = 9 AND SUBSTRING(run_apo, 9, 1) <> '-', 1, NULL)) PERSISTENT INVISIBLE,
  ADD INDEX IF NOT EXISTS fnza_cheques_recibidos_rut_sin_cero (run_apo_sin_cero);
ALTER TABLE fnza_boletas ADD COLUMN IF NOT EXISTS run_apo_sin_cero TINYINT
    AS (IF(CHAR_LENGTH(run_apo) = 9 AND SUBSTRING(run_apo, 9, 1) <> '-', 1, NULL)) PERSISTENT INVISIBLE,
  ADD INDEX IF NOT EXISTS fnza_boletas_rut_sin_cero (run_apo_sin_cero);
ALTER TABLE apo_x_ins ADD COLUMN IF NOT EXISTS rut_apo_sin_cero TINYINT
    AS (IF(CHAR_LENGTH(rut_apo) = 9 AND SUBSTRING(rut_apo, 9, 1) <> '-', 1, NULL)) PERSISTENT INVISIBLE,
  ADD INDEX IF NOT EXISTS apo_x_ins_rut_sin_cero (rut_apo_sin_cero);
ALTER TABLE postulantes ADD COLUMN IF NOT EXISTS rut_mad_alu_sin_cero TINYINT
    AS (IF(CHAR_LENGTH(rut_mad_alu) = 9 AND SUBSTRING(rut_mad_alu, 9, 1) <> '-', 1, NULL)) PERSISTENT INVISIBLE,
  ADD COLUMN IF NOT EXISTS rut_pad_alu_sin_cero TINYINT
    AS (IF(CHAR_LENGTH(rut_pad_alu) = 9 AND SUBSTRING(rut_pad_alu, 9, 1) <> '-', 1, NULL)) PERSISTENT INVISIBLE,
  ADD INDEX IF NOT EXISTS postulantes_rut_mad_sin_cero (rut_mad_alu_sin_cero),
  ADD INDEX IF NOT EXISTS postulantes_rut_pad_sin_cero (rut_pad_alu_sin_cero);
