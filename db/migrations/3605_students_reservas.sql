-- Next-year reservations: the state of each enrolment with its observation, one history row per
-- student and year, the black list of students the reservation panel consults, and the course
-- index its lists go by.

ALTER TABLE matriculas ADD COLUMN IF NOT EXISTS reserva INT NULL;
ALTER TABLE matriculas ADD COLUMN IF NOT EXISTS obs_res VARCHAR(255) NULL;

CREATE TABLE IF NOT EXISTS hist_reservas (
  run_alu         VARCHAR(15)  NOT NULL,
  agno            INT          NOT NULL,
  agno_reserva    INT          NOT NULL DEFAULT 0,
  estado          VARCHAR(1)   NOT NULL DEFAULT '',
  fecha_estado    DATE         NULL,
  cod_ens_reserva VARCHAR(5)   NOT NULL DEFAULT '',
  num_gra_reserva INT          NOT NULL DEFAULT 0,
  observacion     VARCHAR(255) NOT NULL DEFAULT '',
  PRIMARY KEY (run_alu, agno)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- The campus's black list of students, as the network's shared one has it (the guardians' twin is
-- in the contracts' migrations).
CREATE TABLE IF NOT EXISTS fnza_lista_negra_alumnos (
  id        INT          NOT NULL AUTO_INCREMENT,
  ci_alu    VARCHAR(15)  NOT NULL,
  motivo    VARCHAR(255) NOT NULL DEFAULT '',
  colegio   VARCHAR(15)  NOT NULL DEFAULT '',
  bloqueado INT          NOT NULL DEFAULT 0,
  PRIMARY KEY (id),
  KEY fnza_lista_negra_alumnos_alumno (ci_alu)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

ALTER TABLE alu_x_cur ADD INDEX IF NOT EXISTS alu_x_cur_agno_curso (agno, cod_ens, num_gra, let_cur);
