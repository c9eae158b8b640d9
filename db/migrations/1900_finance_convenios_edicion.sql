-- The campus agreements that the fee-detail editing window offers as agreement types. Only the
-- columns read so far; the payment-types subsystem completes the table.
CREATE TABLE IF NOT EXISTS fnza_convenios (
  cod_convenio VARCHAR(10)  NOT NULL,
  colegio      VARCHAR(15)  NOT NULL DEFAULT '',
  descripcion  VARCHAR(100) NOT NULL DEFAULT '',
  KEY fnza_convenios_colegio (colegio, cod_convenio)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- The 2009 early-enrolment tools look up a year's month-3 and month-12 details and a receipt's
-- links by detail; the ledger's keys already serve them, the movements' state by detail does not.
ALTER TABLE fnza_movimientos_mensualidad ADD INDEX IF NOT EXISTS fnza_movimientos_estado (folio_dtll, estado_pago);
