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
