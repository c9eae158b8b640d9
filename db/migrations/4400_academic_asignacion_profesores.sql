-- The teacher of each subject of a course and the teacher's situation per subject are keyed, so
-- two workstations assigning at once cannot both win. Rows repeated exactly collapse into one;
-- rows that disagree (two teachers on one course subject and year, two situations of one teacher's
-- subject) stop the upgrade with the duplicate entry the server names (README, "Upgrading").

-- asi_x_cur_prof had no key at all: the rows are copied, once each, into a keyed twin that then
-- takes its place, so a stopped upgrade leaves the old table as it was.
DROP TABLE IF EXISTS asi_x_cur_prof_nueva;
DROP TABLE IF EXISTS asi_x_cur_prof_anterior;
CREATE TABLE asi_x_cur_prof_nueva (
  rut_prof VARCHAR(15) NOT NULL DEFAULT '',
  cod_ens  VARCHAR(5)  NOT NULL DEFAULT '',
  num_gra  INT         NOT NULL DEFAULT 0,
  let_cur  VARCHAR(2)  NOT NULL DEFAULT '',
  agno     INT         NOT NULL,
  cod_sec  VARCHAR(5)  NOT NULL DEFAULT '',
  cod_asi  INT         NOT NULL DEFAULT 0,
  PRIMARY KEY (cod_sec, cod_asi, cod_ens, num_gra, let_cur, agno),
  KEY asi_x_cur_prof_curso (cod_ens, num_gra, let_cur, agno),
  KEY asi_x_cur_prof_profesor (rut_prof, agno),
  KEY asi_x_cur_prof_asignatura (agno, cod_ens, num_gra, let_cur, cod_sec, cod_asi)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
INSERT INTO asi_x_cur_prof_nueva (rut_prof, cod_ens, num_gra, let_cur, agno, cod_sec, cod_asi)
  SELECT DISTINCT rut_prof, cod_ens, num_gra, let_cur, agno, cod_sec, cod_asi FROM asi_x_cur_prof;
RENAME TABLE asi_x_cur_prof TO asi_x_cur_prof_anterior, asi_x_cur_prof_nueva TO asi_x_cur_prof;
DROP TABLE asi_x_cur_prof_anterior;

-- The situation names its subject by sector too, as the assignment does; rows of earlier versions
-- take the sector of the teacher's assignment of that subject.
ALTER TABLE sitprof_x_asi ADD COLUMN IF NOT EXISTS cod_sec VARCHAR(5) NOT NULL DEFAULT '' AFTER agno;
UPDATE sitprof_x_asi s
  JOIN (SELECT rut_prof, cod_ens, num_gra, agno, cod_asi, MIN(cod_sec) AS cod_sec FROM asi_x_cur_prof
        GROUP BY rut_prof, cod_ens, num_gra, agno, cod_asi) a
    ON a.rut_prof = s.rut_prof AND a.cod_ens = s.cod_ens AND a.num_gra = s.num_gra AND a.agno = s.agno
   AND a.cod_asi = s.cod_asi
   SET s.cod_sec = a.cod_sec
 WHERE s.cod_sec = '';
DELETE s1 FROM sitprof_x_asi s1
  JOIN sitprof_x_asi s2 ON s2.rut_prof = s1.rut_prof AND s2.cod_sec = s1.cod_sec AND s2.cod_asi = s1.cod_asi
   AND s2.cod_ens = s1.cod_ens AND s2.num_gra = s1.num_gra AND s2.agno = s1.agno
   AND s2.COD_SIT_PROF = s1.COD_SIT_PROF AND s2.id < s1.id;
ALTER TABLE sitprof_x_asi
  ADD UNIQUE KEY IF NOT EXISTS sitprof_x_asi_clave (rut_prof, cod_sec, cod_asi, cod_ens, num_gra, agno),
  ADD INDEX IF NOT EXISTS sitprof_x_asi_profesor (rut_prof, agno);
