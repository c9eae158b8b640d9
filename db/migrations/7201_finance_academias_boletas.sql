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

-- A gateway payment the run finds for an inscription already paid, or paid by another of them, is
-- the guardian's money to return (`fnza_pagos_por_devolver`, origin 'ACADEMIA', the payment line's
-- number as its header and the inscription's as its coupon).

-- The run's receipt remembers the payment line it receipts, for the booking to keep.
ALTER TABLE temp_boletas_academia ADD COLUMN IF NOT EXISTS fila_pago BIGINT NOT NULL DEFAULT 0 INVISIBLE;
