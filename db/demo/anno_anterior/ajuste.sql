-- The demo campus's database of the year before (2025), which the year switch of the main window
-- reaches: the rows of db/demo/ moved a year back, so that it holds a school year of its own.

UPDATE cfg SET valor = '2025' WHERE param = 'ANNO';
UPDATE cursos SET agno = 2025;
UPDATE vac_x_nivel SET agno = 2025;
UPDATE matriculas SET anno_mat = 2025, fec_mat = DATE_SUB(fec_mat, INTERVAL 1 YEAR);
UPDATE alu_x_cur SET agno = 2025, fec_mat = DATE_SUB(fec_mat, INTERVAL 1 YEAR);
UPDATE periodos SET fec_ini_per = DATE_SUB(fec_ini_per, INTERVAL 1 YEAR),
                    fec_ter_per = DATE_SUB(fec_ter_per, INTERVAL 1 YEAR);
