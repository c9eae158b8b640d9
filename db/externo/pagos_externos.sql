-- The external payments database as the mass receipts read it: the payments that the bank, the
-- collection company and the payment gateway report (pagos_bci) and the automatic debits
-- (pagos_pac). A MariaDB stand-in for tests and the demo; the real one is outside the program.
CREATE TABLE IF NOT EXISTS pagos_bci (
  id        INT          NOT NULL AUTO_INCREMENT,
  rut_cli   VARCHAR(10)  NOT NULL DEFAULT '',
  cab_bol   VARCHAR(20)  NOT NULL DEFAULT '',
  num_cup   VARCHAR(10)  NOT NULL DEFAULT '',
  convenio  INT          NOT NULL DEFAULT 0,
  fech_rec  DATE         NULL,
  fech_ven  DATE         NULL,
  monto     INT          NOT NULL DEFAULT 0,
  monto_tot INT          NOT NULL DEFAULT 0,
  origen    VARCHAR(10)  NOT NULL DEFAULT '',
  tipo_pago VARCHAR(10)  NOT NULL DEFAULT '',
  colegio   VARCHAR(15)  NOT NULL DEFAULT '',
  PRIMARY KEY (id),
  KEY pagos_bci_convenio (convenio, fech_rec)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS pagos_pac (
  id          INT         NOT NULL AUTO_INCREMENT,
  rut_cli     VARCHAR(10) NOT NULL DEFAULT '',
  fech_rec    DATE        NULL,
  fech_ven    DATE        NULL,
  convenio    INT         NOT NULL DEFAULT 0,
  monto       INT         NOT NULL DEFAULT 0,
  estado      VARCHAR(3)  NOT NULL DEFAULT '',
  mes_abonado VARCHAR(10) NOT NULL DEFAULT '',
  PRIMARY KEY (id),
  KEY pagos_pac_convenio (convenio, fech_rec)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
