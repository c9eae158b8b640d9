-- The payment windows' opening fix-ups: the payment gateway's collections and the IOUs of the
-- reschedulings they settle (only the columns the settlement reads; the gateway's own capture
-- completes them), and the indexes through which each fix-up finds the few rows it changes.

CREATE TABLE IF NOT EXISTS fnza_upago_recaudado (
  fila        BIGINT       NOT NULL AUTO_INCREMENT INVISIBLE,
  rut         VARCHAR(12)  NULL,
  vencimiento DATE         NULL,
  concepto    VARCHAR(150) NULL,
  PRIMARY KEY (fila),
  INDEX fnza_upago_recaudado_concepto (concepto, rut, vencimiento),
  INDEX fnza_upago_recaudado_rut (rut, vencimiento)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS fnza_mensualidad_pagare (
  fila          BIGINT      NOT NULL AUTO_INCREMENT INVISIBLE,
  run_apo       VARCHAR(15) NOT NULL DEFAULT '',
  fech_venc     DATE        NULL,
  monto_pagare  BIGINT      NOT NULL DEFAULT 0,
  pagare_pagado VARCHAR(2)  NOT NULL DEFAULT 'NO',
  PRIMARY KEY (fila),
  INDEX fnza_mensualidad_pagare_apoderado (run_apo, fech_venc)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- The 2023 rescheduling's IOUs: the same, due on their own date.
CREATE TABLE IF NOT EXISTS fnza_mensualidad_pagare_2023 LIKE fnza_mensualidad_pagare;
ALTER TABLE fnza_mensualidad_pagare_2023 CHANGE COLUMN IF EXISTS fech_venc vencimiento DATE NULL;

-- The state fix-ups read these columns alone: the rows whose state their amounts contradict are
-- found in the index, without reading the ledger's rows; the protested details of the years by
-- their state.
ALTER TABLE fnza_detalle_mensualidad
  ADD INDEX IF NOT EXISTS fnza_detalle_estado_montos (agno, estado_dtll, monto_tot_cuota, monto_abono),
  ADD INDEX IF NOT EXISTS fnza_detalle_estado_anno (estado_dtll, agno);
ALTER TABLE fnza_mensualidad
  ADD INDEX IF NOT EXISTS fnza_mensualidad_estado_montos (agno, estado_mens, monto_mens, abono_mens, mes, run_apo);

-- The blacklisted months of a year, and a guardian's months, for the marks and for the derivation
-- that passes over what the marks mark.
ALTER TABLE fnza_lista_negra_apoderados
  ADD INDEX IF NOT EXISTS fnza_lista_negra_apoderados_anno (agno, bloqueado, ci_apo, mes),
  ADD INDEX IF NOT EXISTS fnza_lista_negra_apoderados_mes (ci_apo, agno, mes, bloqueado);
