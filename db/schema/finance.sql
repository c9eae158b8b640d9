-- Tables written by the finance windows: fee plans, payments, receipts, cheques, coupons.

-- The guardians' cheques. Only the columns read so far; cheque intake completes the table.
CREATE TABLE fnza_cheques_recibidos (
  folio_chq  INT         NOT NULL AUTO_INCREMENT,
  run_apo    VARCHAR(15) NOT NULL DEFAULT '',
  agno       INT         NULL,
  estado_chq VARCHAR(4)  NOT NULL DEFAULT '',
  chq_fecha  DATE        NULL,
  PRIMARY KEY (folio_chq),
  KEY cheques_estado (estado_chq, chq_fecha)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Debts: the debt type that the debt-types tab guards.
CREATE TABLE deudas (
  id          BIGINT NOT NULL AUTO_INCREMENT,
  cod_tip_deu INT    NULL,
  PRIMARY KEY (id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
