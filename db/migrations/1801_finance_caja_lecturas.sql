-- What the payment window reads besides the ledger: the contracted payment type of an enrolment
-- and the kindergarten agreements, which the first schema left out.
ALTER TABLE matriculas ADD COLUMN IF NOT EXISTS ind_cheq VARCHAR(1) NOT NULL DEFAULT '0';
ALTER TABLE matriculas ADD COLUMN IF NOT EXISTS ind_cont VARCHAR(1) NOT NULL DEFAULT '0';

CREATE TABLE IF NOT EXISTS fnza_convenio_jardin (
  run_alu VARCHAR(15)  NOT NULL,
  agno    INT          NOT NULL,
  jardin  VARCHAR(100) NOT NULL DEFAULT '',
  PRIMARY KEY (run_alu, agno)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

