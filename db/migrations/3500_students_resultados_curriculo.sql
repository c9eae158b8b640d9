-- Application results, withdrawals and the curriculum editor.

-- The results windows find an application by applicant and date, and list a year's shift.
ALTER TABLE postulaciones
  ADD INDEX IF NOT EXISTS postulaciones_fecha (ci_alu, fec_pos),
  ADD INDEX IF NOT EXISTS postulaciones_agno_jornada (anno_pos_alu, cod_jor);

-- Sector codes are typed with up to six characters; a subject is one row per sector, code and
-- level, and its level lists it by position.
ALTER TABLE sectores MODIFY COLUMN cod_sec VARCHAR(6) NOT NULL;
ALTER TABLE subsectores
  MODIFY COLUMN cod_sec VARCHAR(6) NOT NULL DEFAULT '',
  ADD PRIMARY KEY (cod_sec, cod_asi, cod_ens, num_gra),
  ADD INDEX IF NOT EXISTS subsectores_orden (cod_ens, num_gra, ord_asi);

-- Who changed the curriculum and when: one row per action (two actions in one second are two rows).
CREATE TABLE IF NOT EXISTS sectores_subsectores_log (
  id                 BIGINT(20)   NOT NULL AUTO_INCREMENT,
  LOGIN_USUARIO      VARCHAR(100) NOT NULL DEFAULT '',
  NOMBRE_USUARIO     VARCHAR(100) NOT NULL DEFAULT '',
  cod_sec            VARCHAR(10)  NOT NULL DEFAULT '',
  cod_asi            VARCHAR(10)  NOT NULL DEFAULT '0',
  agno               INT(11)      NOT NULL DEFAULT 0,
  ACCION             VARCHAR(100) NOT NULL DEFAULT '',
  FECHA_MODIFICACION DATETIME     NOT NULL DEFAULT '0000-00-00 00:00:00',
  PRIMARY KEY (id),
  KEY sectores_subsectores_log_sec_key (FECHA_MODIFICACION, LOGIN_USUARIO),
  KEY sectores_subsectores_log_index_one (cod_sec, agno, cod_asi)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- The study plan's decree and plan take what a secretary types.
ALTER TABLE plan_estudio
  MODIFY COLUMN decres_plan VARCHAR(100) NOT NULL DEFAULT '',
  MODIFY COLUMN agno_decres VARCHAR(10)  NOT NULL DEFAULT '',
  MODIFY COLUMN plan_est    VARCHAR(100) NOT NULL DEFAULT '',
  MODIFY COLUMN agno_plan   VARCHAR(10)  NOT NULL DEFAULT '';
