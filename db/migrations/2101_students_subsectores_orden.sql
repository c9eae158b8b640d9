-- The place of each subject on the report cards; 0 keeps a subject off them. Subjects already
-- kept print in the order they were entered.
ALTER TABLE subsectores ADD COLUMN IF NOT EXISTS ord_asi INT NOT NULL DEFAULT 1;
