-- Rows of a student's year that changes of course made before the change carried them left in the
-- course he left: averages, development and pre-school sheets, workshop grades, averages and ticks,
-- elective subjects, and the final records' rows.
-- Each such row goes to his one open course of that year, once, and only where that course has none
-- of its own with the row's key. Whatever cannot be decided safely stays as it is: a student with
-- no single open course that year (withdrawn, or open in two), a key held in two courses he left,
-- a final record of his in his current course already, and a record locked in either course.
--
-- The work tables are ordinary ones (a query may read them twice) and go at the end.
DROP TABLE IF EXISTS kalmeo_rep_curso_actual;
CREATE TABLE kalmeo_rep_curso_actual (
  ci_alu  VARCHAR(15) NOT NULL,
  agno    INT         NOT NULL,
  cod_ens VARCHAR(5)  NOT NULL,
  num_gra INT         NOT NULL,
  let_cur VARCHAR(2)  NOT NULL,
  PRIMARY KEY (ci_alu, agno)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
INSERT INTO kalmeo_rep_curso_actual (ci_alu, agno, cod_ens, num_gra, let_cur)
SELECT ci_alu, agno, MIN(cod_ens), MIN(num_gra), MIN(IFNULL(let_cur, ''))
FROM alu_x_cur
WHERE activo_alu = 'SI' AND fec_cam = '1111-11-11'
GROUP BY ci_alu, agno
HAVING COUNT(*) = 1;

-- The courses of the same teaching type each such student left by a change that year.
DROP TABLE IF EXISTS kalmeo_rep_curso_dejado;
CREATE TABLE kalmeo_rep_curso_dejado (
  ci_alu  VARCHAR(15) NOT NULL,
  agno    INT         NOT NULL,
  cod_ens VARCHAR(5)  NOT NULL,
  num_gra INT         NOT NULL,
  let_cur VARCHAR(2)  NOT NULL,
  PRIMARY KEY (ci_alu, agno, cod_ens, num_gra, let_cur)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
INSERT IGNORE INTO kalmeo_rep_curso_dejado (ci_alu, agno, cod_ens, num_gra, let_cur)
SELECT x.ci_alu, x.agno, x.cod_ens, x.num_gra, IFNULL(x.let_cur, '')
FROM alu_x_cur x
JOIN kalmeo_rep_curso_actual c ON c.ci_alu = x.ci_alu AND c.agno = x.agno AND c.cod_ens = x.cod_ens
WHERE x.activo_alu = 'NO' AND x.fec_cam IS NOT NULL AND x.fec_cam <> '1111-11-11'
  AND NOT (x.num_gra = c.num_gra AND IFNULL(x.let_cur, '') = c.let_cur);

DROP TABLE IF EXISTS kalmeo_rep_filas;
CREATE TABLE kalmeo_rep_filas (
  id BIGINT NOT NULL,
  PRIMARY KEY (id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Averages, by subject and kind.
INSERT INTO kalmeo_rep_filas (id)
SELECT p.id
FROM promedios p
JOIN kalmeo_rep_curso_dejado d ON d.ci_alu = p.ci_alu AND d.agno = p.agno AND d.cod_ens = p.cod_ens
                              AND d.num_gra = p.num_gra AND d.let_cur = p.letra_curso
JOIN kalmeo_rep_curso_actual c ON c.ci_alu = p.ci_alu AND c.agno = p.agno
WHERE NOT EXISTS (SELECT 1 FROM promedios q
                  WHERE q.ci_alu = p.ci_alu AND q.agno = p.agno AND q.cod_ens = c.cod_ens AND q.num_gra = c.num_gra
                    AND q.letra_curso = c.let_cur AND q.cod_sec = p.cod_sec AND q.cod_asi = p.cod_asi
                    AND q.tipo_eva = p.tipo_eva)
  AND NOT EXISTS (SELECT 1 FROM promedios q
                  JOIN kalmeo_rep_curso_dejado e ON e.ci_alu = q.ci_alu AND e.agno = q.agno AND e.cod_ens = q.cod_ens
                                                AND e.num_gra = q.num_gra AND e.let_cur = q.letra_curso
                  WHERE q.ci_alu = p.ci_alu AND q.agno = p.agno AND q.cod_sec = p.cod_sec AND q.cod_asi = p.cod_asi
                    AND q.tipo_eva = p.tipo_eva AND q.id <> p.id);
UPDATE promedios p
JOIN kalmeo_rep_filas f ON f.id = p.id
JOIN kalmeo_rep_curso_actual c ON c.ci_alu = p.ci_alu AND c.agno = p.agno
SET p.num_gra = c.num_gra, p.letra_curso = c.let_cur;

-- Development sheets, by period; their items follow the sheet's folio.
DELETE FROM kalmeo_rep_filas;
INSERT INTO kalmeo_rep_filas (id)
SELECT h.folio_persoc
FROM desaper_cab h
JOIN kalmeo_rep_curso_dejado d ON d.ci_alu = h.ci_alu AND d.agno = h.agno AND d.cod_ens = h.cod_ens
                              AND d.num_gra = h.num_gra AND d.let_cur = h.let_cur
JOIN kalmeo_rep_curso_actual c ON c.ci_alu = h.ci_alu AND c.agno = h.agno
WHERE NOT EXISTS (SELECT 1 FROM desaper_cab q
                  WHERE q.ci_alu = h.ci_alu AND q.agno = h.agno AND q.periodo <=> h.periodo AND q.cod_ens = c.cod_ens
                    AND q.num_gra = c.num_gra AND q.let_cur = c.let_cur)
  AND NOT EXISTS (SELECT 1 FROM desaper_cab q
                  JOIN kalmeo_rep_curso_dejado e ON e.ci_alu = q.ci_alu AND e.agno = q.agno AND e.cod_ens = q.cod_ens
                                                AND e.num_gra = q.num_gra AND e.let_cur = q.let_cur
                  WHERE q.ci_alu = h.ci_alu AND q.agno = h.agno AND q.periodo <=> h.periodo
                    AND q.folio_persoc <> h.folio_persoc);
UPDATE desaper_cab h
JOIN kalmeo_rep_filas f ON f.id = h.folio_persoc
JOIN kalmeo_rep_curso_actual c ON c.ci_alu = h.ci_alu AND c.agno = h.agno
SET h.num_gra = c.num_gra, h.let_cur = c.let_cur;

-- Pre-school sheets, by period; their items follow the sheet's folio.
DELETE FROM kalmeo_rep_filas;
INSERT INTO kalmeo_rep_filas (id)
SELECT h.folio_persoc
FROM preeval_cab h
JOIN kalmeo_rep_curso_dejado d ON d.ci_alu = h.ci_alu AND d.agno = h.agno AND d.cod_ens = h.cod_ens
                              AND d.num_gra = h.num_gra AND d.let_cur = h.let_cur
JOIN kalmeo_rep_curso_actual c ON c.ci_alu = h.ci_alu AND c.agno = h.agno
WHERE NOT EXISTS (SELECT 1 FROM preeval_cab q
                  WHERE q.ci_alu = h.ci_alu AND q.agno = h.agno AND q.periodo <=> h.periodo AND q.cod_ens = c.cod_ens
                    AND q.num_gra = c.num_gra AND q.let_cur = c.let_cur)
  AND NOT EXISTS (SELECT 1 FROM preeval_cab q
                  JOIN kalmeo_rep_curso_dejado e ON e.ci_alu = q.ci_alu AND e.agno = q.agno AND e.cod_ens = q.cod_ens
                                                AND e.num_gra = q.num_gra AND e.let_cur = q.let_cur
                  WHERE q.ci_alu = h.ci_alu AND q.agno = h.agno AND q.periodo <=> h.periodo
                    AND q.folio_persoc <> h.folio_persoc);
UPDATE preeval_cab h
JOIN kalmeo_rep_filas f ON f.id = h.folio_persoc
JOIN kalmeo_rep_curso_actual c ON c.ci_alu = h.ci_alu AND c.agno = h.agno
SET h.num_gra = c.num_gra, h.let_cur = c.let_cur;

-- Earlier pre-school sheets, by period; their items follow the sheet's folio.
DELETE FROM kalmeo_rep_filas;
INSERT INTO kalmeo_rep_filas (id)
SELECT h.folio_persoc
FROM pre_eval_cab h
JOIN kalmeo_rep_curso_dejado d ON d.ci_alu = h.ci_alu AND d.agno = h.agno AND d.cod_ens = h.cod_ens
                              AND d.num_gra = h.num_gra AND d.let_cur = h.let_cur
JOIN kalmeo_rep_curso_actual c ON c.ci_alu = h.ci_alu AND c.agno = h.agno
WHERE NOT EXISTS (SELECT 1 FROM pre_eval_cab q
                  WHERE q.ci_alu = h.ci_alu AND q.agno = h.agno AND q.periodo <=> h.periodo AND q.cod_ens = c.cod_ens
                    AND q.num_gra = c.num_gra AND q.let_cur = c.let_cur)
  AND NOT EXISTS (SELECT 1 FROM pre_eval_cab q
                  JOIN kalmeo_rep_curso_dejado e ON e.ci_alu = q.ci_alu AND e.agno = q.agno AND e.cod_ens = q.cod_ens
                                                AND e.num_gra = q.num_gra AND e.let_cur = q.let_cur
                  WHERE q.ci_alu = h.ci_alu AND q.agno = h.agno AND q.periodo <=> h.periodo
                    AND q.folio_persoc <> h.folio_persoc);
UPDATE pre_eval_cab h
JOIN kalmeo_rep_filas f ON f.id = h.folio_persoc
JOIN kalmeo_rep_curso_actual c ON c.ci_alu = h.ci_alu AND c.agno = h.agno
SET h.num_gra = c.num_gra, h.let_cur = c.let_cur;

-- Pre-school term sheets, by period; their items follow the sheet's folio.
DELETE FROM kalmeo_rep_filas;
INSERT INTO kalmeo_rep_filas (id)
SELECT h.folio_persoc
FROM pre_sem_eval_cab h
JOIN kalmeo_rep_curso_dejado d ON d.ci_alu = h.ci_alu AND d.agno = h.agno AND d.cod_ens = h.cod_ens
                              AND d.num_gra = h.num_gra AND d.let_cur = h.let_cur
JOIN kalmeo_rep_curso_actual c ON c.ci_alu = h.ci_alu AND c.agno = h.agno
WHERE NOT EXISTS (SELECT 1 FROM pre_sem_eval_cab q
                  WHERE q.ci_alu = h.ci_alu AND q.agno = h.agno AND q.periodo <=> h.periodo AND q.cod_ens = c.cod_ens
                    AND q.num_gra = c.num_gra AND q.let_cur = c.let_cur)
  AND NOT EXISTS (SELECT 1 FROM pre_sem_eval_cab q
                  JOIN kalmeo_rep_curso_dejado e ON e.ci_alu = q.ci_alu AND e.agno = q.agno AND e.cod_ens = q.cod_ens
                                                AND e.num_gra = q.num_gra AND e.let_cur = q.let_cur
                  WHERE q.ci_alu = h.ci_alu AND q.agno = h.agno AND q.periodo <=> h.periodo
                    AND q.folio_persoc <> h.folio_persoc);
UPDATE pre_sem_eval_cab h
JOIN kalmeo_rep_filas f ON f.id = h.folio_persoc
JOIN kalmeo_rep_curso_actual c ON c.ci_alu = h.ci_alu AND c.agno = h.agno
SET h.num_gra = c.num_gra, h.let_cur = c.let_cur;

-- Second pre-school sheets, by period; their items follow the sheet's folio.
DELETE FROM kalmeo_rep_filas;
INSERT INTO kalmeo_rep_filas (id)
SELECT h.folio_persoc
FROM pre_eval_2_cab h
JOIN kalmeo_rep_curso_dejado d ON d.ci_alu = h.ci_alu AND d.agno = h.agno AND d.cod_ens = h.cod_ens
                              AND d.num_gra = h.num_gra AND d.let_cur = h.let_cur
JOIN kalmeo_rep_curso_actual c ON c.ci_alu = h.ci_alu AND c.agno = h.agno
WHERE NOT EXISTS (SELECT 1 FROM pre_eval_2_cab q
                  WHERE q.ci_alu = h.ci_alu AND q.agno = h.agno AND q.periodo <=> h.periodo AND q.cod_ens = c.cod_ens
                    AND q.num_gra = c.num_gra AND q.let_cur = c.let_cur)
  AND NOT EXISTS (SELECT 1 FROM pre_eval_2_cab q
                  JOIN kalmeo_rep_curso_dejado e ON e.ci_alu = q.ci_alu AND e.agno = q.agno AND e.cod_ens = q.cod_ens
                                                AND e.num_gra = q.num_gra AND e.let_cur = q.let_cur
                  WHERE q.ci_alu = h.ci_alu AND q.agno = h.agno AND q.periodo <=> h.periodo
                    AND q.folio_persoc <> h.folio_persoc);
UPDATE pre_eval_2_cab h
JOIN kalmeo_rep_filas f ON f.id = h.folio_persoc
JOIN kalmeo_rep_curso_actual c ON c.ci_alu = h.ci_alu AND c.agno = h.agno
SET h.num_gra = c.num_gra, h.let_cur = c.let_cur;

-- Workshop grades, by workshop and period.
DROP TABLE IF EXISTS kalmeo_rep_taller;
CREATE TABLE kalmeo_rep_taller (PRIMARY KEY (ci_alu, agno, cod_ens, num_gra, let_cur, cod_tall, tipo_tall, num_per)) ENGINE=InnoDB
SELECT h.ci_alu, h.agno, h.cod_ens, h.num_gra, h.let_cur, h.cod_tall, h.tipo_tall, h.num_per, c.num_gra AS gra_nuevo, c.let_cur AS let_nueva
FROM notas_talleres h
JOIN kalmeo_rep_curso_dejado d ON d.ci_alu = h.ci_alu AND d.agno = h.agno AND d.cod_ens = h.cod_ens
                              AND d.num_gra = h.num_gra AND d.let_cur = h.let_cur
JOIN kalmeo_rep_curso_actual c ON c.ci_alu = h.ci_alu AND c.agno = h.agno
WHERE NOT EXISTS (SELECT 1 FROM notas_talleres q
                  WHERE q.ci_alu = h.ci_alu AND q.agno = h.agno AND q.cod_ens = c.cod_ens AND q.num_gra = c.num_gra
                    AND q.let_cur = c.let_cur AND q.cod_tall = h.cod_tall AND q.tipo_tall = h.tipo_tall AND q.num_per = h.num_per)
  AND NOT EXISTS (SELECT 1 FROM notas_talleres q
                  JOIN kalmeo_rep_curso_dejado e ON e.ci_alu = q.ci_alu AND e.agno = q.agno AND e.cod_ens = q.cod_ens
                                                AND e.num_gra = q.num_gra AND e.let_cur = q.let_cur
                  WHERE q.ci_alu = h.ci_alu AND q.agno = h.agno AND q.cod_tall = h.cod_tall AND q.tipo_tall = h.tipo_tall AND q.num_per = h.num_per
                    AND NOT (q.num_gra = h.num_gra AND q.let_cur = h.let_cur));
UPDATE notas_talleres h
JOIN kalmeo_rep_taller m ON m.ci_alu = h.ci_alu AND m.agno = h.agno AND m.cod_ens = h.cod_ens AND m.num_gra = h.num_gra
                        AND m.let_cur = h.let_cur AND m.cod_tall = h.cod_tall AND m.tipo_tall = h.tipo_tall AND m.num_per = h.num_per
SET h.num_gra = m.gra_nuevo, h.let_cur = m.let_nueva;
DROP TABLE kalmeo_rep_taller;

-- Workshop averages, by workshop.
DROP TABLE IF EXISTS kalmeo_rep_taller;
CREATE TABLE kalmeo_rep_taller (PRIMARY KEY (ci_alu, agno, cod_ens, num_gra, let_cur, cod_tall, tipo_tall)) ENGINE=InnoDB
SELECT h.ci_alu, h.agno, h.cod_ens, h.num_gra, h.let_cur, h.cod_tall, h.tipo_tall, c.num_gra AS gra_nuevo, c.let_cur AS let_nueva
FROM promedios_talleres h
JOIN kalmeo_rep_curso_dejado d ON d.ci_alu = h.ci_alu AND d.agno = h.agno AND d.cod_ens = h.cod_ens
                              AND d.num_gra = h.num_gra AND d.let_cur = h.let_cur
JOIN kalmeo_rep_curso_actual c ON c.ci_alu = h.ci_alu AND c.agno = h.agno
WHERE NOT EXISTS (SELECT 1 FROM promedios_talleres q
                  WHERE q.ci_alu = h.ci_alu AND q.agno = h.agno AND q.cod_ens = c.cod_ens AND q.num_gra = c.num_gra
                    AND q.let_cur = c.let_cur AND q.cod_tall = h.cod_tall AND q.tipo_tall = h.tipo_tall)
  AND NOT EXISTS (SELECT 1 FROM promedios_talleres q
                  JOIN kalmeo_rep_curso_dejado e ON e.ci_alu = q.ci_alu AND e.agno = q.agno AND e.cod_ens = q.cod_ens
                                                AND e.num_gra = q.num_gra AND e.let_cur = q.let_cur
                  WHERE q.ci_alu = h.ci_alu AND q.agno = h.agno AND q.cod_tall = h.cod_tall AND q.tipo_tall = h.tipo_tall
                    AND NOT (q.num_gra = h.num_gra AND q.let_cur = h.let_cur));
UPDATE promedios_talleres h
JOIN kalmeo_rep_taller m ON m.ci_alu = h.ci_alu AND m.agno = h.agno AND m.cod_ens = h.cod_ens AND m.num_gra = h.num_gra
                        AND m.let_cur = h.let_cur AND m.cod_tall = h.cod_tall AND m.tipo_tall = h.tipo_tall
SET h.num_gra = m.gra_nuevo, h.let_cur = m.let_nueva;
DROP TABLE kalmeo_rep_taller;

-- Free-choice workshop ticks, by workshop.
DROP TABLE IF EXISTS kalmeo_rep_taller;
CREATE TABLE kalmeo_rep_taller (PRIMARY KEY (ci_alu, agno, cod_ens, numgra, let_cur, cod_tall, tipo_tall)) ENGINE=InnoDB
SELECT h.ci_alu, h.agno, h.cod_ens, h.numgra, h.let_cur, h.cod_tall, h.tipo_tall, c.num_gra AS gra_nuevo, c.let_cur AS let_nueva
FROM alumnos_talleres h
JOIN kalmeo_rep_curso_dejado d ON d.ci_alu = h.ci_alu AND d.agno = h.agno AND d.cod_ens = h.cod_ens
                              AND d.num_gra = h.numgra AND d.let_cur = h.let_cur
JOIN kalmeo_rep_curso_actual c ON c.ci_alu = h.ci_alu AND c.agno = h.agno
WHERE NOT EXISTS (SELECT 1 FROM alumnos_talleres q
                  WHERE q.ci_alu = h.ci_alu AND q.agno = h.agno AND q.cod_ens = c.cod_ens AND q.numgra = c.num_gra
                    AND q.let_cur = c.let_cur AND q.cod_tall = h.cod_tall AND q.tipo_tall = h.tipo_tall)
  AND NOT EXISTS (SELECT 1 FROM alumnos_talleres q
                  JOIN kalmeo_rep_curso_dejado e ON e.ci_alu = q.ci_alu AND e.agno = q.agno AND e.cod_ens = q.cod_ens
                                                AND e.num_gra = q.numgra AND e.let_cur = q.let_cur
                  WHERE q.ci_alu = h.ci_alu AND q.agno = h.agno AND q.cod_tall = h.cod_tall AND q.tipo_tall = h.tipo_tall
                    AND NOT (q.numgra = h.numgra AND q.let_cur = h.let_cur));
UPDATE alumnos_talleres h
JOIN kalmeo_rep_taller m ON m.ci_alu = h.ci_alu AND m.agno = h.agno AND m.cod_ens = h.cod_ens AND m.numgra = h.numgra
                        AND m.let_cur = h.let_cur AND m.cod_tall = h.cod_tall AND m.tipo_tall = h.tipo_tall
SET h.numgra = m.gra_nuevo, h.let_cur = m.let_nueva;
DROP TABLE kalmeo_rep_taller;

-- Elective subjects, by subject.
DROP TABLE IF EXISTS kalmeo_rep_taller;
CREATE TABLE kalmeo_rep_taller (PRIMARY KEY (ci_alu, agno, cod_ens, num_gra, let_cur, cod_sec, cod_asi)) ENGINE=InnoDB
SELECT h.ci_alu, h.agno, h.cod_ens, h.num_gra, h.let_cur, h.cod_sec, h.cod_asi, c.num_gra AS gra_nuevo, c.let_cur AS let_nueva
FROM asignaturas_electivas h
JOIN kalmeo_rep_curso_dejado d ON d.ci_alu = h.ci_alu AND d.agno = h.agno AND d.cod_ens = h.cod_ens
                              AND d.num_gra = h.num_gra AND d.let_cur = h.let_cur
JOIN kalmeo_rep_curso_actual c ON c.ci_alu = h.ci_alu AND c.agno = h.agno
WHERE NOT EXISTS (SELECT 1 FROM asignaturas_electivas q
                  WHERE q.ci_alu = h.ci_alu AND q.agno = h.agno AND q.cod_ens = c.cod_ens AND q.num_gra = c.num_gra
                    AND q.let_cur = c.let_cur AND q.cod_sec = h.cod_sec AND q.cod_asi = h.cod_asi)
  AND NOT EXISTS (SELECT 1 FROM asignaturas_electivas q
                  JOIN kalmeo_rep_curso_dejado e ON e.ci_alu = q.ci_alu AND e.agno = q.agno AND e.cod_ens = q.cod_ens
                                                AND e.num_gra = q.num_gra AND e.let_cur = q.let_cur
                  WHERE q.ci_alu = h.ci_alu AND q.agno = h.agno AND q.cod_sec = h.cod_sec AND q.cod_asi = h.cod_asi
                    AND NOT (q.num_gra = h.num_gra AND q.let_cur = h.let_cur));
UPDATE asignaturas_electivas h
JOIN kalmeo_rep_taller m ON m.ci_alu = h.ci_alu AND m.agno = h.agno AND m.cod_ens = h.cod_ens AND m.num_gra = h.num_gra
                        AND m.let_cur = h.let_cur AND m.cod_sec = h.cod_sec AND m.cod_asi = h.cod_asi
SET h.num_gra = m.gra_nuevo, h.let_cur = m.let_nueva;
DROP TABLE kalmeo_rep_taller;

-- The final records' rows of a student go together, from the one course he left that holds any, when
-- his current course holds none of his and neither course's record is locked.
DROP TABLE IF EXISTS kalmeo_rep_acta;
CREATE TABLE kalmeo_rep_acta (
  RBD       VARCHAR(15) NOT NULL,
  AGNO      VARCHAR(4)  NOT NULL,
  COD_ENS   VARCHAR(5)  NOT NULL,
  run_alu   VARCHAR(15) NOT NULL,
  COD_GRA   VARCHAR(2)  NOT NULL,
  LET_CUR   VARCHAR(2)  NOT NULL,
  gra_nuevo VARCHAR(2)  NOT NULL,
  let_nueva VARCHAR(2)  NOT NULL,
  PRIMARY KEY (RBD, AGNO, COD_ENS, run_alu)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
INSERT INTO kalmeo_rep_acta (RBD, AGNO, COD_ENS, run_alu, COD_GRA, LET_CUR, gra_nuevo, let_nueva)
SELECT r.RBD, r.AGNO, r.COD_ENS, r.run_alu, MIN(r.COD_GRA), MIN(r.LET_CUR), MIN(CAST(c.num_gra AS CHAR)), MIN(c.let_cur)
FROM (SELECT RBD, AGNO, COD_ENS, COD_GRA, LET_CUR, run_alu FROM acta_sit_pro
      UNION SELECT RBD, AGNO, COD_ENS, COD_GRA, LET_CUR, run_alu FROM acta_ant_aca) r
JOIN kalmeo_rep_curso_dejado d ON d.ci_alu = r.run_alu AND CAST(d.agno AS CHAR) = r.AGNO AND d.cod_ens = r.COD_ENS
                              AND CAST(d.num_gra AS CHAR) = r.COD_GRA AND d.let_cur = r.LET_CUR
JOIN kalmeo_rep_curso_actual c ON c.ci_alu = r.run_alu AND CAST(c.agno AS CHAR) = r.AGNO
GROUP BY r.RBD, r.AGNO, r.COD_ENS, r.run_alu
HAVING COUNT(DISTINCT r.COD_GRA, r.LET_CUR) = 1;
DELETE m FROM kalmeo_rep_acta m
WHERE EXISTS (SELECT 1 FROM acta_sit_pro q WHERE q.RBD = m.RBD AND q.AGNO = m.AGNO AND q.COD_ENS = m.COD_ENS
                AND q.run_alu = m.run_alu AND q.COD_GRA = m.gra_nuevo AND q.LET_CUR = m.let_nueva)
   OR EXISTS (SELECT 1 FROM acta_ant_aca q WHERE q.RBD = m.RBD AND q.AGNO = m.AGNO AND q.COD_ENS = m.COD_ENS
                AND q.run_alu = m.run_alu AND q.COD_GRA = m.gra_nuevo AND q.LET_CUR = m.let_nueva)
   OR EXISTS (SELECT 1 FROM acta_act_cur k WHERE k.RBD = m.RBD AND k.AGNO = m.AGNO AND k.COD_ENS = m.COD_ENS
                AND ((k.COD_GRA = m.COD_GRA AND k.LET_CUR = m.LET_CUR) OR (k.COD_GRA = m.gra_nuevo AND k.LET_CUR = m.let_nueva))
                AND k.ACT_OK = 1);
UPDATE acta_sit_pro a
JOIN kalmeo_rep_acta m ON m.RBD = a.RBD AND m.AGNO = a.AGNO AND m.COD_ENS = a.COD_ENS AND m.run_alu = a.run_alu
                      AND m.COD_GRA = a.COD_GRA AND m.LET_CUR = a.LET_CUR
SET a.COD_GRA = m.gra_nuevo, a.LET_CUR = m.let_nueva;
UPDATE acta_ant_aca a
JOIN kalmeo_rep_acta m ON m.RBD = a.RBD AND m.AGNO = a.AGNO AND m.COD_ENS = a.COD_ENS AND m.run_alu = a.run_alu
                      AND m.COD_GRA = a.COD_GRA AND m.LET_CUR = a.LET_CUR
SET a.COD_GRA = m.gra_nuevo, a.LET_CUR = m.let_nueva;

DROP TABLE kalmeo_rep_acta;
DROP TABLE kalmeo_rep_filas;
DROP TABLE kalmeo_rep_curso_dejado;
DROP TABLE kalmeo_rep_curso_actual;
