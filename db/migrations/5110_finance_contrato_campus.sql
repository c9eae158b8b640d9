-- The yearly choices of the campus contracts (QRA001, QRK001). A year without a row, or a NULL
-- column, takes the program's choice for that year.
CREATE TABLE IF NOT EXISTS contrato_campus_annos (
  agno               INT          NOT NULL,
  pat_permitido      VARCHAR(2)   NULL,   -- 'SI' / 'NO': the card mandate may be chosen
  forma_a            VARCHAR(20)  NULL,   -- the text of payment form "A": 'Cuponera' or 'Cheques'
  clausula3_uf       VARCHAR(2)   NULL,   -- 'SI': clause 3's monthly fees in UF
  documentos_qra001  VARCHAR(2)   NULL,   -- 'SI': promissory note, mandate and annex at QRA001
  formulas           INT          NULL,   -- contract formula slots set: 1, 2 or 12
  plantilla_contrato VARCHAR(60)  NULL,   -- QRA001's contract template, without ".rpt"
  anno_linea_1       VARCHAR(4)   NULL,   -- the year "linea_1" names
  plantilla_mandato  VARCHAR(60)  NULL,
  plantilla_anexo    VARCHAR(60)  NULL,
  PRIMARY KEY (agno)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
