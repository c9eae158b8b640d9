-- Coupon books complete: the month of the first coupon and the coupon count, the index the order
-- run and the task list read by, and the collection agency's debts.

ALTER TABLE fnza_cuponeras
  ADD COLUMN IF NOT EXISTS mes_1     SMALLINT NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS can_cupon INT      NOT NULL DEFAULT 0;

ALTER TABLE fnza_cuponeras
  ADD INDEX IF NOT EXISTS fnza_cuponeras_pendientes (loginusuario, esta_fin, colegio, agno);

ALTER TABLE fnza_deta_cupones
  ADD INDEX IF NOT EXISTS fnza_deta_cupones_usuario (loginusuario, estado, folio_cuponera);

-- One row per debt handed to the collection agency; a debt (guardian, due date, reference) is
-- entered once. Amounts are whole pesos.
CREATE TABLE IF NOT EXISTS fnza_cobranza (
  folio             INT          NOT NULL AUTO_INCREMENT,
  rut_cli           VARCHAR(10)  NULL,
  monto_total       BIGINT       NULL,
  moneda            BIGINT       NOT NULL DEFAULT 0,
  producto          CHAR(3)      NOT NULL DEFAULT '',
  num_cuota         BIGINT       NULL,
  fech_venc         DATE         NULL,
  colegio           VARCHAR(15)  NULL,
  nro_cli           VARCHAR(44)  NULL,
  estado            CHAR(2)      NOT NULL DEFAULT '',
  fecha_cobranza    DATETIME     NOT NULL DEFAULT '0000-00-00 00:00:00',
  fecha_eliminacion DATETIME     NOT NULL DEFAULT '0000-00-00 00:00:00',
  agno              BIGINT UNSIGNED NULL,
  mes               BIGINT UNSIGNED NULL,
  PRIMARY KEY (folio),
  UNIQUE KEY fnza_cobranza_deuda (rut_cli, fech_venc, nro_cli),
  KEY fnza_cobranza_estado (estado, agno, mes)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
