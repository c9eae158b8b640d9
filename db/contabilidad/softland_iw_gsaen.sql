-- The accounting system's sales documents, as far as the cash desk reads them and the receipt
-- editing corrects their dates: a MariaDB stand-in of softland.iw_gsaen and softland.dte_doccab
-- (the electronic documents) in a company database, for tests and the demo (never a campus
-- migration).
CREATE TABLE IF NOT EXISTS iw_gsaen (
  tipo      VARCHAR(1)  NOT NULL,
  folio     BIGINT      NOT NULL,
  codbode   VARCHAR(10) NOT NULL DEFAULT '',
  fecha     DATE        NULL,
  fechavenc DATE        NULL,
  PRIMARY KEY (tipo, folio)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
ALTER TABLE iw_gsaen ADD COLUMN IF NOT EXISTS fechavenc DATE NULL;

CREATE TABLE IF NOT EXISTS dte_doccab (
  tipo    VARCHAR(1) NOT NULL,
  folio   BIGINT     NOT NULL,
  fchemis DATE       NULL,
  FchVenc DATE       NULL,
  PRIMARY KEY (tipo, folio)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- What the academy windows read of a document and of its lines.
ALTER TABLE iw_gsaen ADD COLUMN IF NOT EXISTS nroint BIGINT NULL;
ALTER TABLE iw_gsaen ADD COLUMN IF NOT EXISTS codaux VARCHAR(10) NULL;
ALTER TABLE iw_gsaen ADD COLUMN IF NOT EXISTS netoexento DECIMAL(18,4) NULL;
ALTER TABLE iw_gsaen ADD COLUMN IF NOT EXISTS solicitadopor VARCHAR(30) NULL;
ALTER TABLE iw_gsaen ADD COLUMN IF NOT EXISTS glosa VARCHAR(255) NULL;
ALTER TABLE iw_gsaen ADD COLUMN IF NOT EXISTS total DECIMAL(18,4) NULL;
ALTER TABLE iw_gsaen ADD COLUMN IF NOT EXISTS CondPago VARCHAR(3) NULL;

CREATE TABLE IF NOT EXISTS iw_gmovi (
  id       BIGINT        NOT NULL AUTO_INCREMENT,
  nroint   BIGINT        NOT NULL,
  tipo     VARCHAR(1)    NOT NULL,
  codprod  VARCHAR(20)   NOT NULL DEFAULT '',
  preUniMB DECIMAL(18,4) NOT NULL DEFAULT 0,
  PRIMARY KEY (id),
  INDEX iw_gmovi_documento (nroint, tipo)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
