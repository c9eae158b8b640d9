-- What the accounting system's own sales book reads of a company database: a document's state,
-- its lines' amounts and discounts, the clients (iw_gsaen_tauxi) and the payment conditions
-- (cwtconv). Stand-ins of Softland's tables for tests and the demo (never a campus migration).
ALTER TABLE iw_gsaen ADD COLUMN IF NOT EXISTS estado VARCHAR(1) NOT NULL DEFAULT 'V';
ALTER TABLE iw_gmovi ADD COLUMN IF NOT EXISTS TotLinea DECIMAL(18,4) NOT NULL DEFAULT 0;
ALTER TABLE iw_gmovi ADD COLUMN IF NOT EXISTS TotalDescMov DECIMAL(18,4) NOT NULL DEFAULT 0;

-- Softland keeps no key on a client's code: a code may stand twice.
CREATE TABLE IF NOT EXISTS iw_gsaen_tauxi (
  id     BIGINT      NOT NULL AUTO_INCREMENT,
  CodAux VARCHAR(10) NOT NULL,
  nomaux VARCHAR(60) NULL,
  PRIMARY KEY (id),
  INDEX iw_gsaen_tauxi_codigo (CodAux)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS cwtconv (
  CveCod VARCHAR(3)  NOT NULL,
  CveDes VARCHAR(60) NULL,
  PRIMARY KEY (CveCod)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
