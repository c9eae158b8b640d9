-- Demo campus, contracts of the campus variant (KALMEO_CAMPUS=QRA001, or QRK001 for its contract
-- alone): the Fuentes family's 2026 monthly fees also in UF (ISIDORA PAZ's enrolment is not yet
-- confirmed, so the printing window leaves her out and says so), and the Morales family paying the
-- enrolment by cheque with the cheques received one peso short of the 1,400,000 the contract needs.

UPDATE fnza_detalle_mensualidad SET monto_tot_cuota_UF = 4.8
 WHERE run_alu IN ('26250101-9', '26250102-7') AND agno = 2026 AND concepto = 'esco';

UPDATE matriculas SET forma_pago = 'Cheque' WHERE ci_alu = '26250103-5' AND anno_mat = 2026;

INSERT INTO fnza_cheques_recibidos (run_apo, agno, monto_chq, estado_chq) VALUES
  ('19250102-4', 2026, 1399999, 'cart');
