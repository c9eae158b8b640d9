-- Code tables the cheque windows only read: follow-up states, return reasons and factoring
-- companies. Their maintenance belongs to the cheque-state and factoring windows.

CREATE TABLE IF NOT EXISTS fnza_estados_cheques (
  cod_est INT         NOT NULL,
  estado  VARCHAR(60) NOT NULL DEFAULT '',
  PRIMARY KEY (cod_est)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Every cheque the intake enters takes follow-up code 1.
INSERT IGNORE INTO fnza_estados_cheques (cod_est, estado) VALUES (1, 'Vigente');

CREATE TABLE IF NOT EXISTS fnza_codigos_cheque_devuelto (
  cod_est INT         NOT NULL,
  estado  VARCHAR(60) NOT NULL DEFAULT '',
  PRIMARY KEY (cod_est)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS fnza_factoring (
  cod_fac   INT         NOT NULL,
  factoring VARCHAR(60) NOT NULL DEFAULT '',
  PRIMARY KEY (cod_fac)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
