-- Runs that span several transactions and must not run twice at once on a campus (a mass coupon
-- generation, a collection-file run) hold a row here while they run: a row and not a server lock,
-- so that a network can run on a cluster of servers.
CREATE TABLE IF NOT EXISTS kalmeo_bloqueos (
  nombre VARCHAR(100) NOT NULL,
  dueno  VARCHAR(120) NOT NULL,
  tomado DATETIME     NOT NULL,
  PRIMARY KEY (nombre)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
