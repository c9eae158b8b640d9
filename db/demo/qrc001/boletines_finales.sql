-- The demo campus as QRC001, for its two-page annual card: 1º B's formative grades of the year
-- (tipo_eva 1) beside the summative ones of tarjetas_finales.sql, with their averages. Applied after
-- boletines.sql, once.

INSERT IGNORE INTO notas (ci_alu, cod_ens, num_gra, letra_curso, cod_sec, cod_asi, num_per, cod_eva, agno, nota, tipo_eva) VALUES
  ('22333444-1', '310', 1, 'B', '0010', 1, 1, 0, 2026, '6570', 1),
  ('22333444-1', '310', 1, 'B', '0020', 2, 0, 0, 2026, '70', 1), ('22333444-1', '310', 1, 'B', '0020', 2, 1, 0, 2026, '6570', 1),
  ('22444555-2', '310', 1, 'B', '0010', 1, 1, 0, 2026, '5055', 1), ('22444555-2', '310', 1, 'B', '0010', 1, 1, 0, 2026, '60', 1);

INSERT IGNORE INTO promedios (ci_alu, agno, cod_ens, num_gra, letra_curso, cod_sec, cod_asi, p1, p2, nf, tipo_eva) VALUES
  ('22333444-1', 2026, '310', 1, 'B', '0010', 1, 7.0, 6.8, 6.9, 1),
  ('22333444-1', 2026, '310', 1, 'B', '0020', 2, 7.0, 6.8, 6.9, 1),
  ('22444555-2', 2026, '310', 1, 'B', '0010', 1, 5.3, 6.0, 5.7, 1);
