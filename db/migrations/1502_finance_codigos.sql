-- The finance code tables: the description shown for each lower-case code the finance tables
-- store. The program never writes them; they come filled with the database. Each key column is
-- named as the column that holds the code elsewhere, so reports can join on it.

CREATE TABLE IF NOT EXISTS fnza_cod_concepto_dtll (
  concepto    VARCHAR(10) NOT NULL,
  descripcion VARCHAR(60) NULL,
  PRIMARY KEY (concepto)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS fnza_cod_estado_dtll (
  estado_dtll VARCHAR(4)  NOT NULL,
  descripcion VARCHAR(60) NULL,
  PRIMARY KEY (estado_dtll)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS fnza_cod_estado_mens (
  estado_mens VARCHAR(4)  NOT NULL,
  descripcion VARCHAR(60) NULL,
  PRIMARY KEY (estado_mens)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS fnza_cod_estado_blta (
  estado_blta VARCHAR(4)  NOT NULL,
  descripcion VARCHAR(60) NULL,
  PRIMARY KEY (estado_blta)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS fnza_cod_estado_pago (
  estado_pago VARCHAR(4)  NOT NULL,
  descripcion VARCHAR(60) NULL,
  PRIMARY KEY (estado_pago)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS fnza_cod_proc_pago (
  proc_pago   VARCHAR(4)  NOT NULL,
  descripcion VARCHAR(60) NULL,
  PRIMARY KEY (proc_pago)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS fnza_cod_tipo_pago (
  tipo_pago   VARCHAR(4)  NOT NULL,
  descripcion VARCHAR(60) NULL,
  PRIMARY KEY (tipo_pago)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- `pass` 'SI': a cheque moves into the state only with the cheque authorisation code.
CREATE TABLE IF NOT EXISTS fnza_cod_estado_chq (
  estado_chq  VARCHAR(4)  NOT NULL,
  descripcion VARCHAR(60) NULL,
  pass        VARCHAR(2)  NOT NULL DEFAULT 'NO',
  PRIMARY KEY (estado_chq)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

INSERT IGNORE INTO fnza_cod_concepto_dtll (concepto, descripcion) VALUES
  ('inco', 'Cuota de Incorporación'),
  ('ct00', 'Matrícula'),
  ('esco', 'Mensualidad'),
  ('jard', 'Matrícula Convenio Jardín');

INSERT IGNORE INTO fnza_cod_estado_dtll (estado_dtll, descripcion) VALUES
  ('clda', 'Cancelada'),
  ('abon', 'Abonada'),
  ('cred', 'Con Crédito'),
  ('impg', 'Impaga'),
  ('nula', 'Nula'),
  ('reti', 'Retirado'),
  ('rpto', 'Repactada'),
  ('prot', 'Protestada'),
  ('erro', 'Errónea');

INSERT IGNORE INTO fnza_cod_estado_mens (estado_mens, descripcion) VALUES
  ('clda', 'Cancelada'),
  ('abon', 'Abonada'),
  ('cred', 'Con Crédito'),
  ('impg', 'Impaga'),
  ('nula', 'Nula'),
  ('reti', 'Retirado'),
  ('rpto', 'Repactada'),
  ('prot', 'Bloqueada');

INSERT IGNORE INTO fnza_cod_estado_blta (estado_blta, descripcion) VALUES
  ('aprb', 'Vigente'),
  ('nula', 'Nula'),
  ('devo', 'Devuelta'),
  ('2004', 'Boleta 2004');

INSERT IGNORE INTO fnza_cod_estado_pago (estado_pago, descripcion) VALUES
  ('aprb', 'Aprobado'),
  ('nula', 'Nulo'),
  ('prto', 'Protestado');

INSERT IGNORE INTO fnza_cod_proc_pago (proc_pago, descripcion) VALUES
  ('caja', 'Caja'),
  ('icup', 'Cobranza Externa'),
  ('ipac', 'P.A.C.');

INSERT IGNORE INTO fnza_cod_tipo_pago (tipo_pago, descripcion) VALUES
  ('ctdo', 'Contado'),
  ('chqe', 'Cheques'),
  ('tcre', 'Tarjeta de Crédito'),
  ('tdeb', 'Tarjeta de Débito'),
  ('tran', 'Transferencia'),
  ('upag', 'Upago'),
  ('pat', 'P.A.T.'),
  ('depo', 'Depósito'),
  ('cobr', 'Cobranza');

INSERT IGNORE INTO fnza_cod_estado_chq (estado_chq, descripcion, pass) VALUES
  ('cart', 'En Cartera', 'NO'),
  ('clda', 'Cobrado', 'NO'),
  ('prto', 'Protestado', 'NO'),
  ('resc', 'Rescatado', 'NO'),
  ('acla', 'Aclarado', 'SI'),
  ('cjud', 'Cobranza Judicial', 'NO'),
  ('dsto', 'En Descuento', 'NO'),
  ('endo', 'Endosado', 'NO'),
  ('fact', 'En Factoring', 'NO'),
  ('gtia', 'En Garantía', 'NO'),
  ('cjte', 'Cobrado Judicialmente', 'NO'),
  ('inco', 'Incobrable', 'NO');
