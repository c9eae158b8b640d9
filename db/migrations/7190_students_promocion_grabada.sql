-- What each saved final situation was decided on, so that one whose grades or attendance change
-- afterwards is known to be contradicted until the promotion is reviewed and saved again.
--
-- The promotion save writes a row per student and year it saves: the situation, a fingerprint of
-- the year's summative averages the review read (`huella_notas`: SHA1 of each average's teaching
-- type, grade, sector, subject, final grade and general average, a zero general average aside, as
-- the review removes those) and the year's attendance sums (`asi_r`, `asi_t`). A change of those
-- averages or sums afterwards, by whatever writes them (a grade save, a closing, a validation, an
-- export, a register, a calendar's recount, a hand-made fix), marks the row `contradicha` = 'SI'
-- through the triggers below; the next save of the student's promotion writes it afresh and clears
-- the mark. While it is marked no document prints the situation (the final record, the certificates,
-- the Ministry's files). A RUN correction moves the row with the student's others and marks nothing.
CREATE TABLE IF NOT EXISTS promocion_grabada (
  ci_alu         VARCHAR(15) NOT NULL,
  agno           INT         NOT NULL,
  cod_sit        VARCHAR(1)  NOT NULL DEFAULT '',
  huella_notas   VARCHAR(40) NOT NULL DEFAULT '',
  asi_r          BIGINT      NOT NULL DEFAULT 0,
  asi_t          BIGINT      NOT NULL DEFAULT 0,
  grabada_en     DATETIME    NOT NULL,
  contradicha    VARCHAR(2)  NOT NULL DEFAULT 'NO',
  contradicha_en DATETIME    NULL DEFAULT NULL,
  motivo         VARCHAR(20) NOT NULL DEFAULT '',
  PRIMARY KEY (ci_alu, agno),
  KEY promocion_grabada_contradicha (agno, contradicha)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- An average counts when it is summative (`tipo_eva` 0) and its general average is not 0 (NULL
-- counts: an exempted subject). Each trigger looks at the row's values first and writes only when
-- they changed what a saved situation rests on (a save of the same values, the year's export of
-- averages stored again, writes nothing); the mark is then written under the row's lock, so a
-- promotion saved a moment before is seen.
CREATE TRIGGER IF NOT EXISTS promedios_contradicen_alta AFTER INSERT ON promedios FOR EACH ROW
  IF NEW.tipo_eva <=> 0 AND NOT (NEW.pg <=> 0) THEN
    UPDATE promocion_grabada SET contradicha = 'SI', contradicha_en = NOW(), motivo = 'notas'
    WHERE ci_alu = NEW.ci_alu AND agno = NEW.agno AND contradicha = 'NO';
  END IF;

CREATE TRIGGER IF NOT EXISTS promedios_contradicen_cambio AFTER UPDATE ON promedios FOR EACH ROW
  IF (OLD.tipo_eva <=> 0 AND NOT (OLD.pg <=> 0)) <> (NEW.tipo_eva <=> 0 AND NOT (NEW.pg <=> 0))
     OR (NEW.tipo_eva <=> 0 AND NOT (NEW.pg <=> 0)
         AND NOT (OLD.cod_ens <=> NEW.cod_ens AND OLD.num_gra <=> NEW.num_gra AND OLD.cod_sec <=> NEW.cod_sec
                  AND OLD.cod_asi <=> NEW.cod_asi AND OLD.nf <=> NEW.nf AND OLD.pg <=> NEW.pg
                  AND OLD.agno <=> NEW.agno)) THEN
    UPDATE promocion_grabada SET contradicha = 'SI', contradicha_en = NOW(), motivo = 'notas'
    WHERE ((ci_alu = OLD.ci_alu AND agno = OLD.agno) OR (ci_alu = NEW.ci_alu AND agno = NEW.agno))
      AND contradicha = 'NO';
  END IF;

CREATE TRIGGER IF NOT EXISTS promedios_contradicen_baja AFTER DELETE ON promedios FOR EACH ROW
  IF OLD.tipo_eva <=> 0 AND NOT (OLD.pg <=> 0) THEN
    UPDATE promocion_grabada SET contradicha = 'SI', contradicha_en = NOW(), motivo = 'notas'
    WHERE ci_alu = OLD.ci_alu AND agno = OLD.agno AND contradicha = 'NO';
  END IF;

CREATE TRIGGER IF NOT EXISTS asistencia_contradice_alta AFTER INSERT ON asistencia FOR EACH ROW
  IF NEW.ASI_R <> 0 OR NEW.ASI_T <> 0 THEN
    UPDATE promocion_grabada SET contradicha = 'SI', contradicha_en = NOW(), motivo = 'asistencia'
    WHERE ci_alu = NEW.ci_alu AND agno = NEW.agno AND contradicha = 'NO';
  END IF;

CREATE TRIGGER IF NOT EXISTS asistencia_contradice_cambio AFTER UPDATE ON asistencia FOR EACH ROW
  IF NOT (OLD.ASI_R <=> NEW.ASI_R AND OLD.ASI_T <=> NEW.ASI_T AND OLD.agno <=> NEW.agno) THEN
    UPDATE promocion_grabada SET contradicha = 'SI', contradicha_en = NOW(), motivo = 'asistencia'
    WHERE ((ci_alu = OLD.ci_alu AND agno = OLD.agno) OR (ci_alu = NEW.ci_alu AND agno = NEW.agno))
      AND contradicha = 'NO';
  END IF;

CREATE TRIGGER IF NOT EXISTS asistencia_contradice_baja AFTER DELETE ON asistencia FOR EACH ROW
  IF OLD.ASI_R <> 0 OR OLD.ASI_T <> 0 THEN
    UPDATE promocion_grabada SET contradicha = 'SI', contradicha_en = NOW(), motivo = 'asistencia'
    WHERE ci_alu = OLD.ci_alu AND agno = OLD.agno AND contradicha = 'NO';
  END IF;
