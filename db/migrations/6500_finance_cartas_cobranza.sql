-- The collection letters: the letter formats with their five paragraphs, the labels a paragraph can
-- carry and the explanations of the editor's tabs; the letters written each month with their
-- paragraphs, the generation log, and the two debt statistics by course. utf8mb4 holds the no-break
-- space and the middle dot of the debt tables.

CREATE TABLE IF NOT EXISTS cob_cartaformato (
  nformato    INT          NOT NULL,
  titulo      VARCHAR(60)  NOT NULL DEFAULT '',
  descripcion VARCHAR(80)  NOT NULL DEFAULT '',
  cond_cuotas INT          NOT NULL DEFAULT 0,
  PRIMARY KEY (nformato),
  KEY cob_cartaformato_condicion (cond_cuotas)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS cob_cartacabdeta (
  id       BIGINT      NOT NULL AUTO_INCREMENT INVISIBLE,
  nformato INT         NOT NULL,
  tpar     VARCHAR(3)  NOT NULL,
  texto    MEDIUMTEXT  NOT NULL,
  PRIMARY KEY (id),
  UNIQUE KEY cob_cartacabdeta_parrafo (nformato, tpar)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS cob_labels (
  id          BIGINT       NOT NULL AUTO_INCREMENT INVISIBLE,
  label       VARCHAR(40)  NOT NULL,
  descripcion VARCHAR(100) NOT NULL DEFAULT '',
  campo       VARCHAR(40)  NOT NULL DEFAULT '',
  tabla       VARCHAR(40)  NOT NULL DEFAULT '',
  PRIMARY KEY (id),
  UNIQUE KEY cob_labels_label (label)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS cob_tpar_descripcion (
  posicion    INT           NOT NULL,
  descripcion VARCHAR(1000) NOT NULL DEFAULT '',
  PRIMARY KEY (posicion)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS hist_cobcartacab (
  fol_aut      INT         NOT NULL,
  rut_apo      VARCHAR(15) NOT NULL DEFAULT '',
  fec_gen      DATETIME    NOT NULL,
  nformato     INT         NOT NULL DEFAULT 0,
  total_deuda  BIGINT      NOT NULL DEFAULT 0,
  cursoentrega VARCHAR(12) NOT NULL DEFAULT '',
  PRIMARY KEY (fol_aut),
  KEY hist_cobcartacab_fecha (fec_gen),
  KEY hist_cobcartacab_formato (nformato),
  KEY hist_cobcartacab_apoderado (rut_apo, fec_gen)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS hist_cobcarta (
  id        BIGINT      NOT NULL AUTO_INCREMENT INVISIBLE,
  fol_aut   INT         NOT NULL,
  tpar      VARCHAR(3)  NOT NULL,
  txt_carta MEDIUMTEXT  NOT NULL,
  PRIMARY KEY (id),
  UNIQUE KEY hist_cobcarta_parrafo (fol_aut, tpar)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS hist_deudaxcur (
  id     BIGINT      NOT NULL AUTO_INCREMENT INVISIBLE,
  codenl VARCHAR(12) NOT NULL,
  mes    INT         NOT NULL,
  agno   INT         NOT NULL,
  deuda  BIGINT      NOT NULL DEFAULT 0,
  atraso INT         NOT NULL,
  PRIMARY KEY (id),
  UNIQUE KEY hist_deudaxcur_clave (codenl, mes, agno, atraso),
  KEY hist_deudaxcur_mes (mes, agno)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS hist_cartaimpre (
  id          BIGINT        NOT NULL AUTO_INCREMENT INVISIBLE,
  fechahora   DATETIME      NOT NULL,
  accion      VARCHAR(1000) NOT NULL DEFAULT '',
  responsable VARCHAR(30)   NOT NULL DEFAULT '',
  PRIMARY KEY (id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS hist_deudaxcurxmes (
  id     BIGINT      NOT NULL AUTO_INCREMENT INVISIBLE,
  codenl VARCHAR(12) NOT NULL,
  mes    INT         NOT NULL,
  agno   INT         NOT NULL,
  mesata INT         NOT NULL,
  deuda  BIGINT      NOT NULL DEFAULT 0,
  PRIMARY KEY (id),
  UNIQUE KEY hist_deudaxcurxmes_clave (codenl, mes, agno, mesata),
  KEY hist_deudaxcurxmes_agno (agno, mes)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
