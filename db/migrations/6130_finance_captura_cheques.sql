-- Captured cheque renditions: one row per cheque of a rendition workbook that a user captured under
-- its number. The first twenty columns are what a capture copies (and what the listing exports); the
-- company a cheque was marked for comes after them, then the row's own key, which no statement names.

CREATE TABLE IF NOT EXISTS fnza_captura_cheques (
  run_apo          VARCHAR(15)  NULL,
  apoderado        VARCHAR(100) NULL,
  run_tit          VARCHAR(15)  NULL,
  nom_tit          VARCHAR(100) NULL,
  tel_tit          VARCHAR(30)  NULL,
  banco            VARCHAR(60)  NULL,
  cta_cte          VARCHAR(30)  NULL,
  serie            VARCHAR(20)  NULL,
  numero           VARCHAR(30)  NULL,
  fecha            VARCHAR(20)  NULL,
  monto            VARCHAR(30)  NULL,
  verificacion     VARCHAR(50)  NULL,
  banco_plaza      VARCHAR(100) NULL,
  fec_venc         VARCHAR(20)  NULL,
  fec_ingreso      VARCHAR(20)  NULL,
  usuario_ingreso  VARCHAR(100) NULL,
  num_rendicion    SMALLINT     NOT NULL,
  fecha_rendicion  VARCHAR(60)  NULL,
  agno             INT          NOT NULL,
  rendicion        VARCHAR(100) NULL,
  factoring        VARCHAR(60)  NULL,
  id_captura       BIGINT       NOT NULL AUTO_INCREMENT INVISIBLE,
  PRIMARY KEY (id_captura),
  INDEX fnza_captura_rendicion (agno, num_rendicion),
  INDEX fnza_captura_marca (run_tit, banco, cta_cte, numero),
  INDEX fnza_captura_cuenta (run_apo, cta_cte)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
