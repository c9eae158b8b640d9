-- Bank coupon books: a guardian's book for a year and its coupons, one per fee month, the state
-- codes both share, and the log of what was done to them.

CREATE TABLE IF NOT EXISTS fnza_cuponeras (
  folio_cuponera INT         NOT NULL AUTO_INCREMENT,
  rut_apo        VARCHAR(15) NOT NULL DEFAULT '',
  colegio        VARCHAR(15) NOT NULL DEFAULT '',
  agno           SMALLINT    NOT NULL,
  concepto       VARCHAR(10) NOT NULL DEFAULT 'esco',
  banco          VARCHAR(10) NOT NULL DEFAULT '',
  fecha_gen      DATE        NULL,
  esta_fin       VARCHAR(2)  NOT NULL DEFAULT 'GE',
  loginusuario   VARCHAR(50) NOT NULL DEFAULT '',
  PRIMARY KEY (folio_cuponera),
  KEY fnza_cuponeras_apoderado (rut_apo, agno),
  KEY fnza_cuponeras_estado (esta_fin, loginusuario)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- A replacement coupon is inserted without a state: it is with the bank, open ('PE').
CREATE TABLE IF NOT EXISTS fnza_deta_cupones (
  folio_cupon    INT         NOT NULL AUTO_INCREMENT,
  numero         VARCHAR(30) NOT NULL DEFAULT '',
  mes            SMALLINT    NOT NULL DEFAULT 0,
  vcto           DATE        NULL,
  valor          INT         NOT NULL DEFAULT 0,
  estado         VARCHAR(2)  NOT NULL DEFAULT 'PE',
  ubicacion      INT         NOT NULL DEFAULT 0,
  folio_cuponera INT         NOT NULL,
  loginusuario   VARCHAR(50) NOT NULL DEFAULT '',
  PRIMARY KEY (folio_cupon),
  KEY fnza_deta_cupones_cuponera (folio_cuponera, mes),
  KEY fnza_deta_cupones_estado (estado, loginusuario)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS fnza_cod_estadocupon (
  estado      VARCHAR(2)  NOT NULL,
  desc_estado VARCHAR(60) NOT NULL DEFAULT '',
  PRIMARY KEY (estado)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

INSERT IGNORE INTO fnza_cod_estadocupon (estado, desc_estado) VALUES
  ('GE', 'Generado'),
  ('PE', 'Pendiente'),
  ('RE', 'Reimpresión'),
  ('DE', 'Por Eliminar'),
  ('EL', 'Eliminado'),
  ('MC', 'Marcado para Cobranza Externa'),
  ('EC', 'En Cobranza Externa'),
  ('PA', 'Pagado'),
  ('PD', 'Pagado con Diferencia'),
  ('ME', 'Monto Erróneo'),
  ('NU', 'Anulado'),
  ('GC', 'Gestión de Cobranza'),
  ('CC', 'Cobranza Cerrada');

-- Written only by Log_Operacion_Cuponera; read by nothing in the program.
CREATE TABLE IF NOT EXISTS fnza_log_cuponeras (
  id             BIGINT       NOT NULL AUTO_INCREMENT,
  folio_cuponera INT          NOT NULL DEFAULT 0,
  folio_cupon    INT          NOT NULL DEFAULT 0,
  fecha_hora     VARCHAR(30)  NOT NULL DEFAULT '',
  usuario        VARCHAR(100) NOT NULL DEFAULT '',
  ip             VARCHAR(45)  NOT NULL DEFAULT '',
  cod_operacion  VARCHAR(3)   NOT NULL DEFAULT '',
  PRIMARY KEY (id),
  KEY fnza_log_cuponeras_cuponera (folio_cuponera)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
