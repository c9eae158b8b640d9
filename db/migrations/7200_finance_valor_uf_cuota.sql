-- The UF value at which a fee's pesos stand: the day's value the UF repricing last priced it at, or
-- the value at which a save turned the pesos it was given into its UF amounts. 0 while it is not
-- known (a fee priced before, or whose UF amounts a save changed without its pesos). A repricing at
-- that same value keeps the fee's pesos as they are, a price typed in pesos among them, which four
-- places of UF cannot always give back to the peso. Hidden, so no SELECT * or INSERT without a
-- column list sees it.
ALTER TABLE fnza_detalle_mensualidad
  ADD COLUMN IF NOT EXISTS valor_uf_cuota DECIMAL(12,2) NOT NULL DEFAULT 0 INVISIBLE;
