-- Students blocked for a year, filled outside the program; the mass contracts leave them out.
CREATE TABLE IF NOT EXISTS fnza_bloqueados_condicionales (
  rut  VARCHAR(15) NOT NULL,
  agno INT         NOT NULL,
  PRIMARY KEY (rut, agno)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
