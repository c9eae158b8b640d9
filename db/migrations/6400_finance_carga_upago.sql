-- The gateway's debtor list: the reschedulings' IOUs of each year with what the list reads of them,
-- the lists of guardians kept out of it, the academies' fees, and the fee details' promissory mark.

ALTER TABLE fnza_detalle_mensualidad ADD COLUMN IF NOT EXISTS cuota_pagare VARCHAR(10) NULL;

-- The 2024 rescheduling's IOUs, by guardian and month, and the 2022 one's (a guardian and amount).
CREATE TABLE IF NOT EXISTS fnza_mensualidad_pagare_2024 (
  fila          BIGINT        NOT NULL AUTO_INCREMENT INVISIBLE,
  run_apo       VARCHAR(15)   NOT NULL DEFAULT '',
  agno          INT           NOT NULL DEFAULT 0,
  mes           INT           NOT NULL DEFAULT 0,
  fech_venc     DATE          NULL,
  colegio       VARCHAR(15)   NOT NULL DEFAULT '',
  monto_pagare  DECIMAL(14,4) NOT NULL DEFAULT 0,
  pagare_pagado VARCHAR(2)    NOT NULL DEFAULT 'NO',
  PRIMARY KEY (fila),
  INDEX fnza_mensualidad_pagare_2024_apoderado (run_apo, pagare_pagado, monto_pagare)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS fnza_mensualidad_pagare_2022 (
  fila         BIGINT        NOT NULL AUTO_INCREMENT INVISIBLE,
  run_apo      VARCHAR(15)   NOT NULL DEFAULT '',
  monto_pagare DECIMAL(14,4) NOT NULL DEFAULT 0,
  PRIMARY KEY (fila),
  INDEX fnza_mensualidad_pagare_2022_apoderado (run_apo, monto_pagare)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- The 2023 IOUs keep their own due date (vencimiento) beside the fee's.
ALTER TABLE fnza_mensualidad_pagare_2023
  ADD COLUMN IF NOT EXISTS agno      INT         NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS mes       INT         NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS fech_venc DATE        NULL,
  ADD COLUMN IF NOT EXISTS colegio   VARCHAR(15) NOT NULL DEFAULT '',
  ADD INDEX IF NOT EXISTS fnza_mensualidad_pagare_2023_apoderado (run_apo, pagare_pagado, monto_pagare);
ALTER TABLE fnza_mensualidad_pagare
  ADD INDEX IF NOT EXISTS fnza_mensualidad_pagare_pendiente (run_apo, pagare_pagado, monto_pagare);

CREATE TABLE IF NOT EXISTS fnza_bloqueados_x_pagare (
  fila    BIGINT      NOT NULL AUTO_INCREMENT INVISIBLE,
  rut_apo VARCHAR(15) NOT NULL DEFAULT '',
  PRIMARY KEY (fila),
  INDEX fnza_bloqueados_x_pagare_rut (rut_apo)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS fnza_bloqueados_pagare_2024 (
  fila BIGINT      NOT NULL AUTO_INCREMENT INVISIBLE,
  rut  VARCHAR(15) NOT NULL DEFAULT '',
  PRIMARY KEY (fila),
  INDEX fnza_bloqueados_pagare_2024_rut (rut)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Guardians whose academy fees were paid elsewhere: kept out of the academy list.
CREATE TABLE IF NOT EXISTS temp_bloquear_academias_pagadas (
  fila BIGINT      NOT NULL AUTO_INCREMENT INVISIBLE,
  rut  VARCHAR(15) NOT NULL DEFAULT '',
  PRIMARY KEY (fila),
  INDEX temp_bloquear_academias_pagadas_rut (rut)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

ALTER TABLE academias ADD COLUMN IF NOT EXISTS monto BIGINT NOT NULL DEFAULT 0;
ALTER TABLE inscripciones_academias ADD INDEX IF NOT EXISTS inscripciones_academias_pendientes (agno, pagado, academia_id);

-- The list walks a year's monthly fees by month; the block reasons a year's debts by student.
ALTER TABLE fnza_detalle_mensualidad
  ADD INDEX IF NOT EXISTS fnza_detalle_upago (agno, mes, run_alu, monto_tot_cuota, monto_abono);
