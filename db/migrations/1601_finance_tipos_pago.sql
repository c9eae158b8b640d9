-- What the payment-types, discount and kindergarten-agreement windows keep beyond the fee schedule's
-- tables: the discount catalogue's percentages per concept, the guardian and the day of an
-- agreement, the change logs' own columns, the payment forms the lists compare by name, and the
-- enrolment's entering user.

ALTER TABLE descuentos ADD COLUMN IF NOT EXISTS descuento VARCHAR(100) NOT NULL DEFAULT '';
ALTER TABLE descuentos ADD COLUMN IF NOT EXISTS porciento_matricula DECIMAL(7,4) NULL;
ALTER TABLE descuentos ADD COLUMN IF NOT EXISTS porciento_mensualidad DECIMAL(7,4) NULL;
ALTER TABLE descuentos ADD COLUMN IF NOT EXISTS porciento_cuota_incorporacion DECIMAL(7,4) NULL;

ALTER TABLE fnza_convenio_jardin ADD COLUMN IF NOT EXISTS run_apo VARCHAR(15) NOT NULL DEFAULT '';
ALTER TABLE fnza_convenio_jardin ADD COLUMN IF NOT EXISTS fecha_asignacion DATE NULL;

-- The change logs: the columns each save writes. The moment keeps a plain key, so two saves of one
-- user in the same second are two rows.
ALTER TABLE fnza_log_edicion_tpagos MODIFY COLUMN fecha_hora DATETIME NOT NULL DEFAULT CURRENT_TIMESTAMP;
ALTER TABLE fnza_log_edicion_tpagos
  ADD COLUMN IF NOT EXISTS FEC_MAT   DATE          NULL,
  ADD COLUMN IF NOT EXISTS ANNO_MAT  INT           NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS IND_BECA  DECIMAL(10,0) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS IND_MBECA DECIMAL(10,0) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS IND_CUP   DECIMAL(10,0) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS IND_CONT  DECIMAL(10,0) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS IND_CHEQ  DECIMAL(10,0) NOT NULL DEFAULT 0,
  ADD INDEX IF NOT EXISTS fnza_log_tpagos_index_one (run_alu, FEC_MAT, ANNO_MAT);

ALTER TABLE fnza_log_convenio_jardin MODIFY COLUMN fecha_hora DATETIME NOT NULL DEFAULT CURRENT_TIMESTAMP;
ALTER TABLE fnza_log_convenio_jardin
  ADD COLUMN IF NOT EXISTS NOMBRE_JARDIN VARCHAR(100) NOT NULL DEFAULT '',
  ADD INDEX IF NOT EXISTS becas_log_index_one (run_alu, agno);

-- Payment forms by name, as the movements and credit notes code them.
CREATE TABLE IF NOT EXISTS fnza_cod_forma_pago (
  forma_pago  VARCHAR(4)  NOT NULL,
  descripcion VARCHAR(50) NOT NULL DEFAULT '',
  PRIMARY KEY (forma_pago)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

ALTER TABLE matriculas ADD COLUMN IF NOT EXISTS usuario_ingreso VARCHAR(100) NULL;
