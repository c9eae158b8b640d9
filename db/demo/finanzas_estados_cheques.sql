-- Cheque states: protected targets ("Aclarado" and "Cobranza Judicial" ask for the authorisation
-- password, which set-up generates and prints once), and cheques of the demo family in several
-- states: one already due (the login takes it as cleared), one more than sixty days past its date
-- (the follow-up window's opening moves it to "Vencido"), one endorsed and one returned.
UPDATE fnza_cod_estado_chq SET pass = 'SI' WHERE estado_chq IN ('acla', 'cjud');

INSERT INTO fnza_cheques_recibidos (run_apo, agno, banco, cta_cte, chq_serie, chq_numero, chq_fecha, run_titular,
                                    nom_titular, tel_titular, monto_chq, fec_ingreso, usuario_ingreso, estado_chq,
                                    cod_estado, cod_devuelto) VALUES
  ('10987654-2', 2026, '016', '63001234', 'AB', '4514', '2026-02-27', '10987654-2', 'ROJAS PIZARRO PATRICIA',
   '225550101', 185000, '2026-01-12 10:00:00', 'ADMIN', 'cart', 1, NULL),
  ('10987654-2', 2025, '016', '63001234', 'AB', '4400', '2025-10-30', '10987654-2', 'ROJAS PIZARRO PATRICIA',
   '225550101', 150000, '2025-03-02 10:00:00', 'ADMIN', 'clda', 1, NULL),
  ('10987654-2', 2026, '001', '00123', '1', '5', '2026-03-30', '12345678-5', '=GARCIA LUIS',
   '225550102', 60000, '2026-01-12 10:05:00', 'ADMIN', 'endo', 1, NULL),
  ('10987654-2', 2025, '001', '00123', '1', '4', '2025-11-30', '12345678-5', '=GARCIA LUIS',
   '225550102', 60000, '2025-03-02 10:05:00', 'ADMIN', 'clda', 2, 1);
