-- Receipt refunds: one row per refunded receipt, written by the refund window in the same
-- transaction that takes the receipt's payments back; the receipt book reads them by campus and
-- date. A receipt is refunded once, so its internal folio is unique.

CREATE TABLE IF NOT EXISTS fnza_devoluciones (
  id_devolucion  INT          NOT NULL AUTO_INCREMENT,
  monto          INT          NOT NULL DEFAULT 0,
  run_apo        VARCHAR(15)  NOT NULL DEFAULT '',
  glosa          INT          NOT NULL DEFAULT 0,
  run_alu        VARCHAR(15)  NOT NULL DEFAULT '',
  folio_blta     INT          NOT NULL,
  colegio        VARCHAR(15)  NOT NULL DEFAULT '',
  usuario        VARCHAR(100) NOT NULL DEFAULT '',
  usuario_nombre VARCHAR(100) NOT NULL DEFAULT '',
  fecha          DATE         NOT NULL,
  PRIMARY KEY (id_devolucion),
  UNIQUE KEY fnza_devoluciones_boleta (folio_blta),
  KEY fnza_devoluciones_colegio (colegio, fecha)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- The refund reasons, maintained outside the program; only 'SI' rows are offered.
CREATE TABLE IF NOT EXISTS fnza_glosa_devo (
  cod_glosa   INT          NOT NULL,
  descripcion VARCHAR(100) NOT NULL DEFAULT '',
  valido      VARCHAR(2)   NOT NULL DEFAULT 'SI',
  PRIMARY KEY (cod_glosa)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
