-- What the returning students' contracts read of their neighbours, in its least form where the
-- owning windows have not made it yet: the campus's guardian blacklist, and the guardians with
-- amended or rescued cheques.
CREATE TABLE IF NOT EXISTS fnza_lista_negra_apoderados (
  id        INT          NOT NULL AUTO_INCREMENT,
  ci_apo    VARCHAR(15)  NOT NULL,
  motivo    VARCHAR(255) NOT NULL DEFAULT '',
  colegio   VARCHAR(15)  NOT NULL DEFAULT '',
  bloqueado INT          NOT NULL DEFAULT 0,
  PRIMARY KEY (id),
  KEY fnza_lista_negra_apoderados_apoderado (ci_apo)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS fnza_enmendados (
  rut VARCHAR(15) NOT NULL,
  KEY fnza_enmendados_rut (rut)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS fnza_cheques_rescatados (
  rut_apo VARCHAR(15) NOT NULL,
  KEY fnza_cheques_rescatados_apoderado (rut_apo)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
