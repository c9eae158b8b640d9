-- The RUN correction looks a student's RUN up in, and rewrites it in, every table keyed by it: the
-- final records' tables get an index that starts with the RUN.
ALTER TABLE acta_nomina ADD INDEX IF NOT EXISTS acta_nomina_run (run_alu);
ALTER TABLE acta_ant_aca ADD INDEX IF NOT EXISTS acta_ant_aca_run (run_alu);
ALTER TABLE acta_sit_pro ADD INDEX IF NOT EXISTS acta_sit_pro_run (run_alu);
