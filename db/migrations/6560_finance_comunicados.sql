-- The texts of the older collection letters (one per code; the letter run picks one automatically by
-- its number of overdue instalments), and, where a campus database lacks them, the least of the
-- legacy instalment and payment tables that run reads (a payment keeps its student, whose RUN the
-- RUN correction follows).

CREATE TABLE IF NOT EXISTS comunicados (
  id          BIGINT       NOT NULL AUTO_INCREMENT INVISIBLE,
  codigo      VARCHAR(10)  NOT NULL,
  descripcion VARCHAR(60)  NOT NULL DEFAULT '',
  titulo      VARCHAR(250) NOT NULL DEFAULT '',
  cuerpo      TEXT         NOT NULL,
  pie         VARCHAR(1000) NOT NULL DEFAULT '',
  cuotas_mora INT          NOT NULL DEFAULT 0,
  PRIMARY KEY (id),
  UNIQUE KEY comunicados_codigo (codigo),
  KEY comunicados_cuotas (cuotas_mora)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS anualidad_x_apo (
  rut_apo    VARCHAR(15) NOT NULL,
  id_cuota   INT         NOT NULL,
  monto      INT         NOT NULL DEFAULT 0,
  fecha_venc DATE        NULL,
  pagado     INT         NOT NULL DEFAULT 0,
  PRIMARY KEY (rut_apo, id_cuota)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
ALTER TABLE anualidad_x_apo ADD COLUMN IF NOT EXISTS monto INT NOT NULL DEFAULT 0;

CREATE TABLE IF NOT EXISTS pagos (
  id       BIGINT      NOT NULL AUTO_INCREMENT INVISIBLE,
  rut_apo  VARCHAR(15) NOT NULL DEFAULT '',
  id_cuota INT         NULL,
  monto    INT         NOT NULL DEFAULT 0,
  folio    VARCHAR(8)  NOT NULL DEFAULT '',
  ci_alu   VARCHAR(15) NOT NULL DEFAULT '',
  PRIMARY KEY (id),
  KEY pagos_cuota (rut_apo, id_cuota)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
