-- One live bill per guardian, year and due date, whatever campus issued it and whoever accepted it:
-- the bills of a year are drawn from one fee plan, the guardian's, so a second live bill of the same
-- due date under another campus code or another acceptor bills the same months again. The unique
-- key of the live bills moves from campus, year, acceptor and due date to guardian, year and due
-- date; `letra_vigente` (1 while live and not a repeat, NULL otherwise) keeps annulled bills out of
-- it. Live repeats under the new key stored before it existed stay as they are, marked
-- `letra_repetida` beside the lowest internal folio of each (the one the generation lists), outside
-- the key. Every statement may run again after a failure half way.

UPDATE fnza_letra_cab l
  JOIN (SELECT run_apo, agno, fecha_letra, MIN(folio_interno) AS primera
          FROM fnza_letra_cab WHERE estado_letra <> 'A' AND letra_repetida = 0 AND fecha_letra IS NOT NULL
         GROUP BY run_apo, agno, fecha_letra HAVING COUNT(*) > 1) r
    ON r.run_apo = l.run_apo AND r.agno = l.agno AND r.fecha_letra = l.fecha_letra
   SET l.letra_repetida = 1
 WHERE l.estado_letra <> 'A' AND l.letra_repetida = 0 AND l.folio_interno <> r.primera;

ALTER TABLE fnza_letra_cab
  ADD UNIQUE KEY IF NOT EXISTS fnza_letra_cab_vigente_apoderado (run_apo, agno, fecha_letra, letra_vigente);

ALTER TABLE fnza_letra_cab DROP INDEX IF EXISTS fnza_letra_cab_vigente;
