-- The curriculum tables as far as grade entry reads them: the sectors, and a subject's sector, its
-- coefficient-2 mark (`pn`, 1 when the subject has a coefficient-2 test) and whether it is an
-- elective ('S'). The curriculum editor completes them.
CREATE TABLE IF NOT EXISTS sectores (
  cod_sec VARCHAR(5)  NOT NULL,
  nom_sec VARCHAR(60) NOT NULL DEFAULT '',
  PRIMARY KEY (cod_sec)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

ALTER TABLE sectores ADD COLUMN IF NOT EXISTS nom_sec VARCHAR(60) NOT NULL DEFAULT '';

ALTER TABLE subsectores
  ADD COLUMN IF NOT EXISTS cod_sec  VARCHAR(5) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS pn       INT        NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS asi_elec VARCHAR(1) NOT NULL DEFAULT '',
  ADD INDEX IF NOT EXISTS subsectores_sector (cod_ens, num_gra, cod_sec, cod_asi);
