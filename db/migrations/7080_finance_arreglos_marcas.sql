-- Every fee detail and month row carries hidden flags of its own, set while the payment windows'
-- opening fix-ups (src/data/arreglos_libro.cpp) would change it, with an index on each flag and the
-- year: every opening at every workstation finds the few rows out of line through these indexes
-- instead of reading the whole book since the fix-ups' first year. Hidden, so no SELECT * or INSERT
-- without a column list sees them. The fix-ups still judge every row by their own rules; a flag only
-- leaves out rows none of them would change, so each expression here must hold wherever the rule it
-- follows does (a test of the fix-ups checks that over every state and amount).
--
-- arreglo_estado: the state is not frozen (annulled, withdrawn, renegotiated) and is not the one its
-- amount and credit give. The derivation that counts a credit over a net of 0 as over-credited
-- ('cred') differs from the other only where the other keeps the row's own state, so this one
-- flags every row either would change.
ALTER TABLE fnza_detalle_mensualidad ADD COLUMN IF NOT EXISTS arreglo_estado TINYINT
    AS (IF(estado_dtll NOT IN ('nula', 'reti', 'rpto') AND estado_dtll <> (CASE
        WHEN monto_tot_cuota = monto_abono THEN 'clda'
        WHEN monto_tot_cuota > monto_abono AND monto_abono > 0 THEN 'abon'
        WHEN monto_tot_cuota > monto_abono AND monto_abono = 0 THEN 'impg'
        WHEN monto_tot_cuota < monto_abono THEN 'cred'
        ELSE estado_dtll END), 1, NULL)) PERSISTENT INVISIBLE,
  ADD INDEX IF NOT EXISTS fnza_detalle_arreglo_estado (arreglo_estado, agno);

-- The same of a month row; and arreglo_cierre: a month from March on, not frozen, that the QRA001
-- window closes at its credit (marked other than paid or unpaid, or partly paid, or over-credited).
ALTER TABLE fnza_mensualidad ADD COLUMN IF NOT EXISTS arreglo_estado TINYINT
    AS (IF(estado_mens NOT IN ('nula', 'reti', 'rpto') AND estado_mens <> (CASE
        WHEN monto_mens = abono_mens THEN 'clda'
        WHEN monto_mens > abono_mens AND abono_mens > 0 THEN 'abon'
        WHEN monto_mens > abono_mens AND abono_mens = 0 THEN 'impg'
        WHEN monto_mens < abono_mens THEN 'cred'
        ELSE estado_mens END), 1, NULL)) PERSISTENT INVISIBLE,
  ADD COLUMN IF NOT EXISTS arreglo_cierre TINYINT
    AS (IF(mes > 2 AND estado_mens NOT IN ('nula', 'reti', 'rpto') AND (estado_mens NOT IN ('clda', 'impg')
        OR (monto_mens > abono_mens AND abono_mens > 0) OR monto_mens < abono_mens), 1, NULL)) PERSISTENT INVISIBLE,
  ADD INDEX IF NOT EXISTS fnza_mensualidad_arreglo_estado (arreglo_estado, agno),
  ADD INDEX IF NOT EXISTS fnza_mensualidad_arreglo_cierre (arreglo_cierre, agno);
