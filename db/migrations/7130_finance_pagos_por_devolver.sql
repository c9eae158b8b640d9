-- Payments the bank, the collection company or the payment gateway collected for a fee month that
-- had nothing left to pay (paid at a desk meanwhile, covered by a scholarship or a discount): the
-- guardian's money to return, never credited to a fee. The mass receipts' matching and the
-- gateway's capture write them, one row per payment however often it is downloaded or captured
-- again; `estado` is 'pend' until someone marks it returned.

CREATE TABLE IF NOT EXISTS fnza_pagos_por_devolver (
  id             INT          NOT NULL AUTO_INCREMENT,
  origen         VARCHAR(10)  NOT NULL DEFAULT '',
  rut_apo        VARCHAR(15)  NOT NULL DEFAULT '',
  colegio        VARCHAR(15)  NOT NULL DEFAULT '',
  agno           SMALLINT     NOT NULL DEFAULT 0,
  mes            SMALLINT     NOT NULL DEFAULT 0,
  monto          INT          NOT NULL DEFAULT 0,
  fech_rec       DATE         NOT NULL DEFAULT '0000-00-00',
  fech_ven       DATE         NOT NULL DEFAULT '0000-00-00',
  cab_bol        VARCHAR(30)  NOT NULL DEFAULT '',
  num_cup        VARCHAR(30)  NOT NULL DEFAULT '',
  convenio       VARCHAR(30)  NOT NULL DEFAULT '',
  folio_cupon    INT          NOT NULL DEFAULT 0,
  estado         VARCHAR(4)   NOT NULL DEFAULT 'pend',
  detalle        VARCHAR(255) NOT NULL DEFAULT '',
  usuario        VARCHAR(100) NOT NULL DEFAULT '',
  fecha_registro DATETIME     NULL,
  PRIMARY KEY (id),
  UNIQUE KEY fnza_pagos_por_devolver_pago (origen, rut_apo, cab_bol, num_cup, fech_ven, fech_rec, monto),
  KEY fnza_pagos_por_devolver_apoderado (rut_apo, agno, mes)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
