-- The gateway's captured payments: every field of a payment line (as the academies' store keeps
-- them), amounts exact, and an index over the nine fields that tell a line captured before.
ALTER TABLE fnza_upago_recaudado
  ADD COLUMN IF NOT EXISTS cuenta         VARCHAR(150) NULL AFTER concepto,
  ADD COLUMN IF NOT EXISTS cliente        VARCHAR(150) NULL AFTER cuenta,
  ADD COLUMN IF NOT EXISTS deuda          VARCHAR(180) NULL AFTER rut,
  ADD COLUMN IF NOT EXISTS monto          BIGINT       NULL AFTER deuda,
  ADD COLUMN IF NOT EXISTS monto_adeudado BIGINT       NULL AFTER monto,
  ADD COLUMN IF NOT EXISTS estado         VARCHAR(40)  NULL AFTER vencimiento,
  ADD COLUMN IF NOT EXISTS fecha_pago     DATE         NULL AFTER estado,
  ADD COLUMN IF NOT EXISTS deuda_id       VARCHAR(40)  NULL AFTER fecha_pago,
  ADD COLUMN IF NOT EXISTS id             VARCHAR(40)  NULL AFTER deuda_id,
  ADD COLUMN IF NOT EXISTS cliente_id     VARCHAR(40)  NULL AFTER id,
  ADD COLUMN IF NOT EXISTS email          VARCHAR(135) NULL AFTER cliente_id,
  ADD COLUMN IF NOT EXISTS consumo_id     VARCHAR(40)  NULL AFTER email,
  ADD COLUMN IF NOT EXISTS cobrado        BIGINT       NULL AFTER consumo_id,
  ADD COLUMN IF NOT EXISTS pasarela_pago  VARCHAR(60)  NULL AFTER cobrado,
  ADD COLUMN IF NOT EXISTS pago_cliente   DATETIME     NULL AFTER pasarela_pago,
  ADD INDEX IF NOT EXISTS fnza_upago_recaudado_captura
    (rut, fecha_pago, monto, vencimiento, estado, deuda(60), concepto(40), cuenta(40), cliente(60));

-- The payments a capture committed for the network's payments table (`pagos_bci` of the shared
-- server), each row kept until the shared server took it: a server down at the capture gets them
-- at the next capture or opening of the capture window.
CREATE TABLE IF NOT EXISTS fnza_upago_por_enviar (
  id         BIGINT      NOT NULL AUTO_INCREMENT,
  rut_cli    VARCHAR(10) NOT NULL DEFAULT '',
  cab_bol    VARCHAR(20) NOT NULL DEFAULT '',
  num_cup    VARCHAR(10) NOT NULL DEFAULT '',
  convenio   INT         NOT NULL DEFAULT 0,
  fech_rec   DATE        NULL,
  fech_ven   DATE        NULL,
  monto      BIGINT      NOT NULL DEFAULT 0,
  monto_tot  BIGINT      NOT NULL DEFAULT 0,
  tipo_pago  VARCHAR(10) NOT NULL DEFAULT '',
  origen     VARCHAR(10) NOT NULL DEFAULT '',
  colegio    VARCHAR(15) NOT NULL DEFAULT '',
  encolado   DATETIME    NULL DEFAULT CURRENT_TIMESTAMP,
  PRIMARY KEY (id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
