-- A company's cheques found by its code: the deletion of a company counts them under lock, and the
-- lock then covers only that company's cheques (and the gap where a sale to it would go), not the
-- whole register.
ALTER TABLE fnza_cheques_recibidos ADD INDEX IF NOT EXISTS cheques_factoring (cod_factoring);
