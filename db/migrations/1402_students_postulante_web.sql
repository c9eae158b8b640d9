-- Interested families: the web form's applications and the office's, and their follow-up contacts
-- (filled from outside the program). A campus table that already exists keeps its rows; numbers
-- are never renumbered, so a table whose numbers repeat stops the upgrade and names them.

CREATE TABLE IF NOT EXISTS postulante_web (
  numero           INT          NOT NULL,
  rut_pos          VARCHAR(12)  NOT NULL DEFAULT '',
  nombres_pos      VARCHAR(60)  NOT NULL DEFAULT '',
  ape_pat_pos      VARCHAR(50)  NOT NULL DEFAULT '',
  ape_mat_pos      VARCHAR(50)  NOT NULL DEFAULT '',
  fecha_nac        VARCHAR(10)  NOT NULL DEFAULT '',
  direccion        VARCHAR(150) NOT NULL DEFAULT '',
  comuna           VARCHAR(60)  NOT NULL DEFAULT '',
  telefono         VARCHAR(20)  NOT NULL DEFAULT '',
  curso_pos        VARCHAR(40)  NOT NULL DEFAULT '',
  colegio_pos      VARCHAR(60)  NOT NULL DEFAULT '',
  nombres_apo      VARCHAR(60)  NOT NULL DEFAULT '',
  ape_pat_apo      VARCHAR(50)  NOT NULL DEFAULT '',
  ape_mat_apo      VARCHAR(50)  NOT NULL DEFAULT '',
  mail             VARCHAR(100) NOT NULL DEFAULT '',
  preg1            VARCHAR(100) NOT NULL DEFAULT '',
  preg2            VARCHAR(100) NOT NULL DEFAULT '',
  fecha            VARCHAR(10)  NOT NULL DEFAULT '',
  anio             INT          NULL,
  col_pro          VARCHAR(100) NOT NULL DEFAULT '',
  rut_apo          VARCHAR(12)  NOT NULL DEFAULT '',
  telefono_celular VARCHAR(20)  NOT NULL DEFAULT '',
  oficina          INT          NOT NULL DEFAULT 0,
  renuncia         INT          NOT NULL DEFAULT 0,
  colegio          VARCHAR(15)  NOT NULL DEFAULT '',
  eliminado        VARCHAR(2)   NOT NULL DEFAULT 'NO',
  origen           VARCHAR(30)  NOT NULL DEFAULT '',
  KEY postulante_web_rut (rut_pos, anio)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

ALTER TABLE postulante_web
  ADD COLUMN IF NOT EXISTS eliminado VARCHAR(2)  NOT NULL DEFAULT 'NO',
  ADD COLUMN IF NOT EXISTS origen    VARCHAR(30) NOT NULL DEFAULT '';
ALTER TABLE postulante_web ALTER COLUMN eliminado SET DEFAULT 'NO';

-- In strict mode the text cannot go into a number: the upgrade stops with the repeated numbers.
CREATE TEMPORARY TABLE IF NOT EXISTS kalmeo_control_numeros (n INT NOT NULL);
INSERT INTO kalmeo_control_numeros (n)
  SELECT CONCAT('postulante_web repite los números ', GROUP_CONCAT(numero ORDER BY numero SEPARATOR ', '),
                '; corríjalos antes de actualizar')
  FROM (SELECT numero FROM postulante_web GROUP BY numero HAVING COUNT(*) > 1) r
  HAVING COUNT(*) > 0;
DROP TEMPORARY TABLE IF EXISTS kalmeo_control_numeros;

ALTER TABLE postulante_web MODIFY COLUMN numero INT NOT NULL;
ALTER TABLE postulante_web ADD UNIQUE KEY IF NOT EXISTS postulante_web_numero (numero);
ALTER TABLE postulante_web ADD INDEX IF NOT EXISTS postulante_web_rut (rut_pos, anio);

CREATE TABLE IF NOT EXISTS postulante_web_seguimiento (
  id         BIGINT      NOT NULL AUTO_INCREMENT,
  rut_pos    VARCHAR(12) NOT NULL DEFAULT '',
  comentario TEXT        NULL,
  usuario    VARCHAR(50) NOT NULL DEFAULT '',
  fecha      VARCHAR(10) NOT NULL DEFAULT '',
  hora       VARCHAR(8)  NOT NULL DEFAULT '',
  renuncia   INT         NOT NULL DEFAULT 1,
  PRIMARY KEY (id),
  KEY postulante_web_seguimiento_rut (rut_pos)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
