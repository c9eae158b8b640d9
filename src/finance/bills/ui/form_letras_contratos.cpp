// "Generar Contratos" and "Cartas Valorización" of the bills window's mass panel.

#include "finance/bills/ui/form_letras_principal.h"

namespace kalmeo::finance {

void Form_Letras_Principal::Btn_Contratos_Click() {}

void Form_Letras_Principal::Btn_Cartas_Click() {}

}  // namespace kalmeo::finance
