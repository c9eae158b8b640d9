#include "finance/scholarships/ui/form_listafichabecas.h"

namespace kalmeo::finance {

void Form_listafichabecas::BtnImprimit_Click() {}
void Form_listafichabecas::Command2_Click() {}
void Form_listafichabecas::Command3_Click() {}

}  // namespace kalmeo::finance
