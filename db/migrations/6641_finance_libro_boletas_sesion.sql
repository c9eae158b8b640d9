-- The receipt book is built in each session's own table now; the shared work tables of the older
-- runs go, so a report can never read another workstation's month.

DROP TABLE IF EXISTS fnza_libro_boletas_banco, fnza_libro_boletas, fnza_libro_de_boletas;
