-- The accounting journal posts each payment form on its two accounts of the accounting system's
-- chart, with the journal line's text and the conciliation document of the payment type; a form
-- without them writes empty columns.
ALTER TABLE fnza_cod_forma_pago
  ADD COLUMN IF NOT EXISTS cta_h                  VARCHAR(20)  NULL,
  ADD COLUMN IF NOT EXISTS cta_d                  VARCHAR(20)  NULL,
  ADD COLUMN IF NOT EXISTS descripcion_movimiento VARCHAR(100) NULL,
  ADD COLUMN IF NOT EXISTS tipo_conciliacion      VARCHAR(10)  NULL,
  ADD COLUMN IF NOT EXISTS nro_conciliacion       VARCHAR(20)  NULL;

-- The provision and auxiliaries files take a school year's enrolments by the day they were recorded.
ALTER TABLE matriculas ADD INDEX IF NOT EXISTS matriculas_registro (anno_mat, fec_mat_r);
