-- The fee ledger: each guardian's month rows and, under them, each student's fee details.
-- Amounts in whole pesos keep their 32-bit columns (strict mode refuses a value out of range, so
-- a credit can never wrap); the decimal twins are exact DECIMAL. A row never credited carries the
-- zero date as pay date, which the readers test for.
--
-- One month row per guardian, campus and month of a year: the campus is its first six characters
-- (a school's annex or pre-kinder unit shares its rows), kept in a generated column for the key.
-- One detail per student, concept and month of a year, whatever the campus.

CREATE TABLE IF NOT EXISTS fnza_mensualidad (
  folio_mens   INT           NOT NULL AUTO_INCREMENT,
  run_apo      VARCHAR(15)   NOT NULL DEFAULT '',
  colegio      VARCHAR(15)   NOT NULL DEFAULT '',
  mes          SMALLINT      NOT NULL,
  agno         SMALLINT      NOT NULL,
  fech_venc    DATE          NULL,
  monto_mens   INT           NOT NULL DEFAULT 0,
  monto_mens_d DECIMAL(18,4) NOT NULL DEFAULT 0,
  abono_mens   INT           NOT NULL DEFAULT 0,
  fech_pago    DATE          NOT NULL DEFAULT '0000-00-00',
  estado_mens  VARCHAR(4)    NOT NULL DEFAULT 'clda',
  colegio6     VARCHAR(6)    AS (LEFT(colegio, 6)) PERSISTENT,
  PRIMARY KEY (folio_mens),
  UNIQUE KEY fnza_mensualidad_natural (run_apo, colegio6, mes, agno),
  KEY fnza_mensualidad_anno (agno, mes)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS fnza_detalle_mensualidad (
  folio_dtll           INT           NOT NULL AUTO_INCREMENT,
  folio_mens           INT           NOT NULL DEFAULT 0,
  run_alu              VARCHAR(15)   NOT NULL DEFAULT '',
  colegio              VARCHAR(15)   NOT NULL DEFAULT '',
  concepto             VARCHAR(10)   NOT NULL DEFAULT '',
  mes                  SMALLINT      NOT NULL,
  agno                 SMALLINT      NOT NULL,
  fech_venc            DATE          NULL,
  monto_total          INT           NOT NULL DEFAULT 0,
  monto_exen_hno       INT           NOT NULL DEFAULT 0,
  monto_exen_bca       INT           NOT NULL DEFAULT 0,
  monto_exen_desc      INT           NOT NULL DEFAULT 0,
  monto_exen_conv      INT           NOT NULL DEFAULT 0,
  monto_exen_tipo_pago INT           NOT NULL DEFAULT 0,
  monto_tot_cuota      INT           NOT NULL DEFAULT 0,
  monto_tot_cuota_d    DECIMAL(18,4) NOT NULL DEFAULT 0,
  monto_abono          INT           NOT NULL DEFAULT 0,
  fech_pago            DATE          NOT NULL DEFAULT '0000-00-00',
  estado_dtll          VARCHAR(4)    NOT NULL DEFAULT 'clda',
  cod_convenio         VARCHAR(10)   NOT NULL DEFAULT 'none',
  tercio               VARCHAR(2)    NOT NULL DEFAULT 'NO',
  motivo_ajuste        VARCHAR(255)  NOT NULL DEFAULT '',
  monto_total_UF       DECIMAL(14,4) NOT NULL DEFAULT 0,
  monto_exen_UF        DECIMAL(14,4) NOT NULL DEFAULT 0,
  monto_tot_cuota_UF   DECIMAL(14,4) NOT NULL DEFAULT 0,
  taller               VARCHAR(60)   NOT NULL DEFAULT '',
  tipo_taller          VARCHAR(30)   NOT NULL DEFAULT '',
  monto_taller         INT           NOT NULL DEFAULT 0,
  tipo_cliente         VARCHAR(30)   NOT NULL DEFAULT '',
  PRIMARY KEY (folio_dtll),
  UNIQUE KEY fnza_detalle_natural (run_alu, concepto, mes, agno),
  KEY fnza_detalle_mensualidad_mes (folio_mens),
  KEY fnza_detalle_alumno (run_alu, agno, mes),
  KEY fnza_detalle_anno (agno, concepto, mes)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
