-- QRH001's trimesters (num_per 0, 1 and 2), which its trimester-year annual card prints; filled
-- outside the program.
CREATE TABLE IF NOT EXISTS periodos_trimestral (
  id      BIGINT      NOT NULL AUTO_INCREMENT INVISIBLE,
  num_per INT         NOT NULL,
  des_per VARCHAR(17) NOT NULL DEFAULT '',
  PRIMARY KEY (id),
  KEY periodos_trimestral_periodo (num_per)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
