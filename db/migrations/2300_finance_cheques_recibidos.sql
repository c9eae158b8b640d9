-- Received cheques, their links to the payment movements they pay, and the bank codes they name.
-- The first migration made the cheque table in part; the rest of its columns come here.

ALTER TABLE fnza_cheques_recibidos
  ADD COLUMN IF NOT EXISTS banco            VARCHAR(10)  NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS cta_cte          VARCHAR(20)  NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS chq_serie        VARCHAR(20)  NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS chq_numero       VARCHAR(20)  NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS chq_fecha_inicio DATE         NULL,
  ADD COLUMN IF NOT EXISTS run_titular      VARCHAR(15)  NULL,
  ADD COLUMN IF NOT EXISTS nom_titular      VARCHAR(100) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS tel_titular      VARCHAR(20)  NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS monto_chq        BIGINT       NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS fec_ingreso      DATETIME     NULL,
  ADD COLUMN IF NOT EXISTS verificacion     VARCHAR(50)  NULL,
  ADD COLUMN IF NOT EXISTS banco_plaza      VARCHAR(100) NULL,
  ADD COLUMN IF NOT EXISTS usuario_ingreso  VARCHAR(100) NULL,
  ADD COLUMN IF NOT EXISTS dicom            VARCHAR(50)  NULL,
  ADD COLUMN IF NOT EXISTS cod_estado       INT          NOT NULL DEFAULT 1,
  ADD COLUMN IF NOT EXISTS cod_devuelto     INT          NULL,
  ADD COLUMN IF NOT EXISTS cod_factoring    INT          NULL,
  ADD COLUMN IF NOT EXISTS fecha_factoring  DATETIME     NULL;

-- Every cheque the intake enters starts in portfolio.
ALTER TABLE fnza_cheques_recibidos MODIFY COLUMN estado_chq VARCHAR(4) NOT NULL DEFAULT 'cart';

-- A cheque is known by its holder, account, series and number: the same one twice is refused. Rows
-- written without a holder (other writers' partial rows) stay outside the key.
ALTER TABLE fnza_cheques_recibidos
  ADD UNIQUE INDEX IF NOT EXISTS cheques_unico (run_titular, cta_cte, chq_serie, chq_numero),
  ADD INDEX IF NOT EXISTS cheques_apoderado_agno (run_apo, agno),
  ADD INDEX IF NOT EXISTS cheques_cuenta (cta_cte),
  ADD INDEX IF NOT EXISTS cheques_ingreso (fec_ingreso);

ALTER TABLE fnza_chq_mvto
  ADD COLUMN IF NOT EXISTS run_apo      VARCHAR(15) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS run_alu      VARCHAR(15) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS estado_cobro VARCHAR(4)  NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS estado_oper  VARCHAR(4)  NOT NULL DEFAULT '';

ALTER TABLE fnza_chq_mvto
  ADD INDEX IF NOT EXISTS fnza_chq_mvto_alumno (run_alu);

CREATE TABLE IF NOT EXISTS fnza_cod_banco (
  banco       VARCHAR(10) NOT NULL,
  descripcion VARCHAR(60) NOT NULL DEFAULT '',
  PRIMARY KEY (banco)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
