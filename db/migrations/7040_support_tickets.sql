-- The support tables the two support consoles read and change. Campuses made them outside the
-- program, each its own way: the ones missing are made here (a primary key each), and the ones
-- there get the columns the consoles use, the keys under which a ticket and a request are found (a
-- ticket by its number, a request by its folio) and the indexes the ticket list and the staff
-- lookup join by. Tickets or requests already repeated stop this migration, which names them.

CREATE TABLE IF NOT EXISTS spte_solicitud (
  folio          INT          NOT NULL,
  login_usuario  VARCHAR(50)  NOT NULL DEFAULT '',
  solicitud      TEXT         NULL,
  fecha          DATE         NULL,
  PRIMARY KEY (folio)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS spte_ticket (
  numero_ticket    INT          NOT NULL,
  folio_solicitud  INT          NOT NULL,
  estado_actual    VARCHAR(30)  NOT NULL DEFAULT '',
  PRIMARY KEY (numero_ticket)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS spte_asignacion (
  id                    BIGINT       NOT NULL AUTO_INCREMENT INVISIBLE,
  folio_solicitud       INT          NOT NULL,
  rut_personal_soporte  VARCHAR(10)  NOT NULL DEFAULT '',
  PRIMARY KEY (id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS spte_personal (
  id               BIGINT        NOT NULL AUTO_INCREMENT INVISIBLE,
  rut_personal     VARCHAR(10)   NOT NULL DEFAULT '',
  nombre_personal  VARCHAR(100)  NOT NULL DEFAULT '',
  usuario          VARCHAR(50)   NOT NULL DEFAULT '',
  PRIMARY KEY (id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS spte_respuestas (
  id               BIGINT        NOT NULL AUTO_INCREMENT,
  ticket           INT           NOT NULL,
  fecha_respuesta  DATE          NULL,
  hora_respuesta   TIME          NULL,
  detalle          VARCHAR(500)  NOT NULL DEFAULT '',
  PRIMARY KEY (id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS spte_respuesta (
  id                BIGINT        NOT NULL AUTO_INCREMENT INVISIBLE,
  ticket            INT           NOT NULL,
  fecha_respuesta   DATE          NULL,
  hora_respuesta    TIME          NULL,
  detalle           VARCHAR(500)  NOT NULL DEFAULT '',
  estado_respuesta  VARCHAR(30)   NOT NULL DEFAULT '',
  usuario_confirmo  VARCHAR(2)    NOT NULL DEFAULT 'NO',
  PRIMARY KEY (id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- The columns the consoles use, on tables a campus made before.
ALTER TABLE spte_solicitud
  ADD COLUMN IF NOT EXISTS login_usuario VARCHAR(50) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS solicitud     TEXT        NULL,
  ADD COLUMN IF NOT EXISTS fecha         DATE        NULL;
ALTER TABLE spte_ticket
  ADD COLUMN IF NOT EXISTS estado_actual VARCHAR(30) NOT NULL DEFAULT '';
ALTER TABLE spte_asignacion
  ADD COLUMN IF NOT EXISTS rut_personal_soporte VARCHAR(10) NOT NULL DEFAULT '';
ALTER TABLE spte_personal
  ADD COLUMN IF NOT EXISTS nombre_personal VARCHAR(100) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS usuario         VARCHAR(50)  NOT NULL DEFAULT '';
ALTER TABLE spte_respuestas
  ADD COLUMN IF NOT EXISTS fecha_respuesta DATE         NULL,
  ADD COLUMN IF NOT EXISTS hora_respuesta  TIME         NULL,
  ADD COLUMN IF NOT EXISTS detalle         VARCHAR(500) NOT NULL DEFAULT '';
ALTER TABLE spte_respuesta
  ADD COLUMN IF NOT EXISTS fecha_respuesta  DATE         NULL,
  ADD COLUMN IF NOT EXISTS hora_respuesta   TIME         NULL,
  ADD COLUMN IF NOT EXISTS detalle          VARCHAR(500) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS estado_respuesta VARCHAR(30)  NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS usuario_confirmo VARCHAR(2)   NOT NULL DEFAULT 'NO';

-- The repeats, listed in the error itself: a text that is no number refused by a number column.
DROP TEMPORARY TABLE IF EXISTS kalmeo_control_repetidos;
CREATE TEMPORARY TABLE kalmeo_control_repetidos (hay_repetidos INT NULL);

INSERT INTO kalmeo_control_repetidos (hay_repetidos)
SELECT CONCAT('Tickets de soporte repetidos (NUMERO_TICKET), deje una fila de cada uno: ',
              GROUP_CONCAT(r.numero_ticket SEPARATOR ', '))
FROM (SELECT numero_ticket FROM spte_ticket GROUP BY numero_ticket HAVING COUNT(*) > 1) r
HAVING COUNT(*) > 0;

INSERT INTO kalmeo_control_repetidos (hay_repetidos)
SELECT CONCAT('Solicitudes de soporte repetidas (FOLIO), deje una fila de cada una: ',
              GROUP_CONCAT(r.folio SEPARATOR ', '))
FROM (SELECT folio FROM spte_solicitud GROUP BY folio HAVING COUNT(*) > 1) r
HAVING COUNT(*) > 0;

DROP TEMPORARY TABLE kalmeo_control_repetidos;

-- A ticket by its number and a request by its folio, unless the campus gave the table another
-- primary key (the consoles change a ticket only where exactly one has its number and folio).
-- A table a campus made without a primary key keeps it so: only the campus knows which of its
-- columns tell its rows apart.
ALTER TABLE spte_ticket ADD PRIMARY KEY IF NOT EXISTS (numero_ticket);
ALTER TABLE spte_solicitud ADD PRIMARY KEY IF NOT EXISTS (folio);

-- What the ticket list joins by and the staff console finds its member by.
ALTER TABLE spte_ticket ADD INDEX IF NOT EXISTS spte_ticket_folio (folio_solicitud);
ALTER TABLE spte_asignacion ADD INDEX IF NOT EXISTS spte_asignacion_folio (folio_solicitud);
ALTER TABLE spte_respuestas ADD INDEX IF NOT EXISTS spte_respuestas_ticket (ticket);
ALTER TABLE spte_respuesta ADD INDEX IF NOT EXISTS spte_respuesta_ticket (ticket);
ALTER TABLE spte_personal ADD INDEX IF NOT EXISTS spte_personal_usuario (usuario);
