// "Generar Letras" of the bills window's mass panel.

#include "finance/bills/ui/form_letras_principal.h"

namespace kalmeo::finance {

void Form_Letras_Principal::Btn_Procesar_Click() {}

}  // namespace kalmeo::finance
