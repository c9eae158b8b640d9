-- The accounting system's sales documents, as far as the cash desk reads them: a MariaDB stand-in
-- of softland.iw_gsaen in a company database, for tests and the demo (never a campus migration).
CREATE TABLE IF NOT EXISTS iw_gsaen (
  tipo    VARCHAR(1)  NOT NULL,
  folio   BIGINT      NOT NULL,
  codbode VARCHAR(10) NOT NULL DEFAULT '',
  fecha   DATE        NULL,
  PRIMARY KEY (tipo, folio)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
