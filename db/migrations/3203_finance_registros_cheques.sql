-- The registers of amended and rescued cheques, which block a guardian's next-year enrolment until
-- the release window removes the guardian's rows: their columns, a primary key each, and the keys
-- under which the maintenance windows save (a holder's cheque once; a guardian's cheque of a holder
-- once). Rows already repeated stop this migration, which names them, rather than being lost.

ALTER TABLE fnza_enmendados
  ADD COLUMN IF NOT EXISTS id        BIGINT      NOT NULL AUTO_INCREMENT INVISIBLE PRIMARY KEY FIRST,
  ADD COLUMN IF NOT EXISTS titular   VARCHAR(50) NULL,
  ADD COLUMN IF NOT EXISTS cheque    VARCHAR(20) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS monto     VARCHAR(20) NULL,
  ADD COLUMN IF NOT EXISTS banco     VARCHAR(30) NULL,
  ADD COLUMN IF NOT EXISTS dia_venc  VARCHAR(2)  NULL,
  ADD COLUMN IF NOT EXISTS mes_venc  VARCHAR(2)  NULL,
  ADD COLUMN IF NOT EXISTS agno_venc VARCHAR(4)  NULL,
  ADD COLUMN IF NOT EXISTS motivo    VARCHAR(50) NULL,
  ADD COLUMN IF NOT EXISTS rut_apo   VARCHAR(10) NULL,
  ADD COLUMN IF NOT EXISTS agno      VARCHAR(4)  NULL,
  ADD COLUMN IF NOT EXISTS estado    VARCHAR(10) NULL;

ALTER TABLE fnza_cheques_rescatados
  ADD COLUMN IF NOT EXISTS id           BIGINT      NOT NULL AUTO_INCREMENT INVISIBLE PRIMARY KEY FIRST,
  ADD COLUMN IF NOT EXISTS titular      VARCHAR(50) NULL,
  ADD COLUMN IF NOT EXISTS rut          VARCHAR(10) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS motivo       VARCHAR(50) NULL,
  ADD COLUMN IF NOT EXISTS nro_chq      VARCHAR(20) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS banco        VARCHAR(30) NULL,
  ADD COLUMN IF NOT EXISTS cuenta       VARCHAR(20) NULL,
  ADD COLUMN IF NOT EXISTS agno_entrega VARCHAR(4)  NULL;

-- The repeats, listed in the error itself: a text that is no number refused by a number column.
DROP TEMPORARY TABLE IF EXISTS kalmeo_control_repetidos;
CREATE TEMPORARY TABLE kalmeo_control_repetidos (hay_repetidos INT NULL);

INSERT INTO kalmeo_control_repetidos (hay_repetidos)
SELECT CONCAT('Cheques enmendados repetidos (RUT / CHEQUE), deje una fila de cada uno: ',
              GROUP_CONCAT(CONCAT(r.rut, ' / ', r.cheque) SEPARATOR ', '))
FROM (SELECT rut, cheque FROM fnza_enmendados GROUP BY rut, cheque HAVING COUNT(*) > 1) r
HAVING COUNT(*) > 0;

INSERT INTO kalmeo_control_repetidos (hay_repetidos)
SELECT CONCAT('Cheques rescatados repetidos (RUT_APO / RUT / NRO_CHQ), deje una fila de cada uno: ',
              GROUP_CONCAT(CONCAT(r.rut_apo, ' / ', r.rut, ' / ', r.nro_chq) SEPARATOR ', '))
FROM (SELECT rut_apo, rut, nro_chq FROM fnza_cheques_rescatados GROUP BY rut_apo, rut, nro_chq HAVING COUNT(*) > 1) r
HAVING COUNT(*) > 0;

DROP TEMPORARY TABLE kalmeo_control_repetidos;

ALTER TABLE fnza_enmendados ADD UNIQUE INDEX IF NOT EXISTS fnza_enmendados_cheque (rut, cheque);
ALTER TABLE fnza_cheques_rescatados
  ADD UNIQUE INDEX IF NOT EXISTS fnza_cheques_rescatados_cheque (rut_apo, rut, nro_chq);

-- The blacklist entries the release counts and releases, whatever their year and month.
ALTER TABLE fnza_lista_negra_apoderados
  ADD COLUMN IF NOT EXISTS agno INT NULL,
  ADD COLUMN IF NOT EXISTS mes  INT NULL;
