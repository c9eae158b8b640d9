-- Failed logins per account: how many in a row and when the last one came, so that repeated
-- failures are slowed down on every workstation alike. A successful login clears the account's row.
CREATE TABLE IF NOT EXISTS intentos_login (
  aut_nombre_usuario VARCHAR(50) NOT NULL,
  fallidos           INT         NOT NULL DEFAULT 0,
  ultimo_fallo       DATETIME    NULL,
  PRIMARY KEY (aut_nombre_usuario)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
