-- The applicants' enrolment-fee coupon books (one book of one coupon per guardian and admission
-- year), the guardians whose coupon book is to be reviewed after a change in their fee plan, and
-- each unit's bank current account.

CREATE TABLE IF NOT EXISTS fnza_cuponeras_postulantes (
  folio_cuponera INT         NOT NULL AUTO_INCREMENT,
  colegio        VARCHAR(15) NOT NULL DEFAULT '',
  rut_apo        VARCHAR(10) NOT NULL DEFAULT '',
  agno           SMALLINT    NOT NULL,
  mes_1          SMALLINT    NOT NULL DEFAULT 2,
  banco          VARCHAR(10) NOT NULL DEFAULT '',
  fecha_gen      DATE        NULL,
  can_cupon      INT         NOT NULL DEFAULT 1,
  esta_fin       VARCHAR(2)  NOT NULL DEFAULT 'GE',
  concepto       VARCHAR(10) NOT NULL DEFAULT 'ct00',
  loginusuario   VARCHAR(50) NOT NULL DEFAULT '',
  PRIMARY KEY (folio_cuponera),
  UNIQUE KEY fnza_cuponeras_postulantes_apoderado (rut_apo, agno),
  KEY fnza_cuponeras_postulantes_pendientes (loginusuario, esta_fin, colegio, agno)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS fnza_deta_cupones_postulantes (
  folio_cupon    INT         NOT NULL AUTO_INCREMENT,
  numero         VARCHAR(30) NOT NULL DEFAULT '',
  mes            SMALLINT    NOT NULL DEFAULT 2,
  vcto           DATE        NULL,
  valor          INT         NOT NULL DEFAULT 0,
  estado         VARCHAR(2)  NOT NULL DEFAULT 'GE',
  ubicacion      INT         NOT NULL DEFAULT 0,
  folio_cuponera INT         NOT NULL,
  loginusuario   VARCHAR(50) NOT NULL DEFAULT '',
  PRIMARY KEY (folio_cupon),
  KEY fnza_deta_cupones_postulantes_cuponera (folio_cuponera),
  KEY fnza_deta_cupones_postulantes_usuario (loginusuario, estado, folio_cuponera)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Filled outside the program; the pending coupon books list reads it.
CREATE TABLE IF NOT EXISTS fnza_apoderado_revisar (
  id                BIGINT      NOT NULL AUTO_INCREMENT INVISIBLE,
  run_apo           VARCHAR(15) NOT NULL DEFAULT '',
  folio_mens        INT         NOT NULL DEFAULT 0,
  forma_pago        VARCHAR(30) NOT NULL DEFAULT '',
  fech_modificacion DATE        NULL,
  PRIMARY KEY (id),
  KEY run_apo (run_apo)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Maintained outside the program.
CREATE TABLE IF NOT EXISTS fnza_cod_cta_cte (
  colegio VARCHAR(15) NOT NULL,
  cta_cte VARCHAR(20) NOT NULL DEFAULT '',
  PRIMARY KEY (colegio)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
