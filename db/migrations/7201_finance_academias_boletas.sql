-- An academy inscription is paid once. Every receipt the program issues for one is kept here, the
-- cash desk's ('caja', the academy fee paid there) and the payment gateway's run's ('pasarela', with
-- the payment line it receipted), so that the run receipts no payment twice and no inscription gets
-- a second receipt. Only receipts still in force count.
CREATE TABLE IF NOT EXISTS fnza_academias_boletas (
  fila           BIGINT      NOT NULL AUTO_INCREMENT,
  id_inscripcion INT         NOT NULL,
  folio_blta     BIGINT      NOT NULL,
  origen         VARCHAR(10) NOT NULL DEFAULT '',
  fila_pago      BIGINT      NULL,
  PRIMARY KEY (fila),
  UNIQUE KEY fnza_academias_boletas_pago (fila_pago),
  KEY fnza_academias_boletas_inscripcion (id_inscripcion)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- The gateway's academy payments the run found for an inscription already paid, or paid by another
-- of them: no receipt, the guardian's money to return, each named with why.
CREATE TABLE IF NOT EXISTS fnza_academias_por_devolver (
  fila_pago      BIGINT       NOT NULL,
  id_inscripcion INT          NOT NULL DEFAULT 0,
  rut_apo        VARCHAR(30)  NOT NULL DEFAULT '',
  ci_alu         VARCHAR(33)  NOT NULL DEFAULT '',
  monto          BIGINT       NOT NULL DEFAULT 0,
  fecha_pago     DATE         NULL,
  motivo         VARCHAR(250) NOT NULL DEFAULT '',
  registrado     DATETIME     NULL,
  PRIMARY KEY (fila_pago),
  KEY fnza_academias_por_devolver_inscripcion (id_inscripcion)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- The run's receipt remembers the payment line it receipts, for the booking to keep.
ALTER TABLE temp_boletas_academia ADD COLUMN IF NOT EXISTS fila_pago BIGINT NOT NULL DEFAULT 0 INVISIBLE;
