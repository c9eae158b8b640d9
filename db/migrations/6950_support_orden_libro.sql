-- The class-book order of a course: each place's number in the book, 0 until the course is first
-- numbered. Places made anywhere else leave it at 0, and a place without a number reads 0.
ALTER TABLE alu_x_cur ADD COLUMN IF NOT EXISTS ordenlibro INT NULL DEFAULT 0;
UPDATE alu_x_cur SET ordenlibro = 0 WHERE ordenlibro IS NULL;
ALTER TABLE alu_x_cur MODIFY ordenlibro INT NOT NULL DEFAULT 0;
