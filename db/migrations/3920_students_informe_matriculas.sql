-- The enrolment report shows each guardian's blocked cheques with their amount: the blacklist keeps
-- the amount of the cheque that blocked the guardian.
ALTER TABLE fnza_lista_negra_apoderados
  ADD COLUMN IF NOT EXISTS monto_cheque BIGINT NULL;
