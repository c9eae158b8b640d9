-- Level tests: language and mathematics of 1º A have a level test (`pn` 1), its grades in the eleventh
-- slot of the weight-60 evaluation's grades of the first semester, which "Estadísticas de Prueba de
-- Nivel" averages per course and subject.

UPDATE subsectores SET pn = 1 WHERE cod_ens = '110' AND num_gra = 1 AND cod_asi IN (1, 2);

INSERT INTO notas (ci_alu, cod_ens, num_gra, letra_curso, cod_sec, cod_asi, num_per, cod_eva, agno, tipo_eva, nota) VALUES
  ('23456781-0', '110', 1, 'A', '0010', 1, 0, 1, 2026, 0, '                    62  '),
  ('23456782-9', '110', 1, 'A', '0010', 1, 0, 1, 2026, 0, '                    48  '),
  ('23456783-7', '110', 1, 'A', '0010', 1, 0, 1, 2026, 0, '                    55  '),
  ('23456784-5', '110', 1, 'A', '0010', 1, 0, 1, 2026, 0, '                    39  '),
  ('23456785-3', '110', 1, 'A', '0010', 1, 0, 1, 2026, 0, '                    67  '),
  ('23456781-0', '110', 1, 'A', '0020', 2, 0, 1, 2026, 0, '                    58  '),
  ('23456782-9', '110', 1, 'A', '0020', 2, 0, 1, 2026, 0, '                    41  '),
  ('23456783-7', '110', 1, 'A', '0020', 2, 0, 1, 2026, 0, '                    64  '),
  ('23456784-5', '110', 1, 'A', '0020', 2, 0, 1, 2026, 0, '                    35  ')
ON DUPLICATE KEY UPDATE nota = CONCAT(RPAD(LEFT(COALESCE(notas.nota, ''), 20), 20, ' '), SUBSTRING(VALUES(nota), 21, 4));
