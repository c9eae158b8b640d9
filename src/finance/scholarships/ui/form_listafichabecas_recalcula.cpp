#include "finance/scholarships/ui/form_listafichabecas.h"

namespace kalmeo::finance {

void Form_listafichabecas::BtnRecalcula_Click() {}

}  // namespace kalmeo::finance
