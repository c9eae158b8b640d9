-- The demo campus's database of the year before (2025), which the year switch of the main window
-- reaches: the rows of db/demo/ of the working year (and the next one's enrolments) moved a year
-- back, so that it holds a school year of its own. Courses of earlier years keep their years.

UPDATE cfg SET valor = '2025' WHERE param = 'ANNO';
UPDATE cursos SET agno = 2025 WHERE agno >= 2026;
UPDATE vac_x_nivel SET agno = 2025 WHERE agno >= 2026;
UPDATE matriculas SET anno_mat = 2025, fec_mat = DATE_SUB(fec_mat, INTERVAL 1 YEAR) WHERE anno_mat >= 2026;
UPDATE alu_x_cur SET agno = 2025, fec_mat = DATE_SUB(fec_mat, INTERVAL 1 YEAR) WHERE agno >= 2026;
UPDATE periodos SET fec_ini_per = DATE_SUB(fec_ini_per, INTERVAL 1 YEAR),
                    fec_ter_per = DATE_SUB(fec_ter_per, INTERVAL 1 YEAR);
