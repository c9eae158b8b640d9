-- The captured Valenzuela cheque 1001 marked for factoring company 12, on both renditions that hold
-- it (the marking marks by the company's name every rendition holding the cheque). Loaded after the
-- companies' demo (finanzas_factoring.sql); without company 12 the cheque stays unmarked.

UPDATE fnza_captura_cheques
SET factoring = (SELECT f.factoring FROM fnza_factoring f WHERE f.cod_fac = 12)
WHERE agno = YEAR(CURDATE()) AND num_rendicion IN (101, 102) AND run_tit = '15300011-5' AND banco = 'BANCO ESTADO'
  AND cta_cte = '00012345' AND numero = '1001';
