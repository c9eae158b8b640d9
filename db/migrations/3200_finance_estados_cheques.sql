-- The states of received cheques: the follow-up states the rules name, the log of every state
-- change, the rows bound for the network's list of guardians with protested cheques, and the
-- indexes of the opening passes and the holder searches.

-- 1 on entry, 3 after sixty days, 5 for the factoring export; "Factoring" and "Devuelto" are the
-- names the follow-up change treats apart. A campus that already has a code keeps its name.
INSERT IGNORE INTO fnza_estados_cheques (cod_est, estado) VALUES
  (2, 'Devuelto'),
  (3, 'Vencido'),
  (4, 'Cobrado'),
  (5, 'Factoring');

CREATE TABLE IF NOT EXISTS fnza_chq_log (
  id              BIGINT      NOT NULL AUTO_INCREMENT,
  folio_chq       INT         NOT NULL,
  estado_anterior VARCHAR(10) NOT NULL DEFAULT '',
  estado_actual   VARCHAR(10) NOT NULL DEFAULT '',
  fecha           DATETIME    NOT NULL,
  usuario         VARCHAR(50) NOT NULL DEFAULT '',
  ip              VARCHAR(50) NOT NULL DEFAULT '',
  proceso         VARCHAR(20) NOT NULL DEFAULT '',
  PRIMARY KEY (id),
  KEY fnza_chq_log_cheque (folio_chq)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- A protest queues its row for the shared list inside its own transaction; the row is sent after
-- the commit and deleted once the shared database has it, so a shared server that cannot be reached
-- loses nothing: the next opening of a cheque window sends it again.
CREATE TABLE IF NOT EXISTS fnza_protestados_por_enviar (
  id           BIGINT       NOT NULL AUTO_INCREMENT,
  folio_chq    INT          NOT NULL,
  ci_apo       VARCHAR(15)  NOT NULL DEFAULT '',
  apoderado    VARCHAR(150) NOT NULL DEFAULT '',
  ci_tit       VARCHAR(15)  NOT NULL DEFAULT '',
  titular      VARCHAR(100) NOT NULL DEFAULT '',
  colegio      VARCHAR(100) NOT NULL DEFAULT '',
  creado       DATETIME     NOT NULL,
  intentos     INT          NOT NULL DEFAULT 0,
  ultimo_error VARCHAR(255) NOT NULL DEFAULT '',
  PRIMARY KEY (id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- The sixty-day pass reads by follow-up state and date; the follow-up window finds holders by RUT.
ALTER TABLE fnza_cheques_recibidos
  ADD INDEX IF NOT EXISTS cheques_seguimiento (cod_estado, chq_fecha),
  ADD INDEX IF NOT EXISTS cheques_titular (run_titular);
