-- The month abbreviations of the attendance rows (`asistencia`.`mes_asis`) with their numbers, so the
-- report cards count the months of a year up to a given one.
CREATE TABLE IF NOT EXISTS fnza_conversion_meses (
  abv_mes CHAR(3) NOT NULL,
  num_mes INT     NOT NULL,
  PRIMARY KEY (abv_mes),
  UNIQUE KEY fnza_conversion_meses_numero (num_mes)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

INSERT IGNORE INTO fnza_conversion_meses (abv_mes, num_mes) VALUES
  ('ENE', 1), ('FEB', 2), ('MAR', 3), ('ABR', 4), ('MAY', 5), ('JUN', 6),
  ('JUL', 7), ('AGO', 8), ('SEP', 9), ('OCT', 10), ('NOV', 11), ('DIC', 12);
