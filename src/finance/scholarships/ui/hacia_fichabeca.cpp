#include "finance/scholarships/ui/hacia_fichabeca.h"

namespace kalmeo::finance {

void AbreFichaDesdeLista(const QString&, const QString&, int, QWidget*) {}

}  // namespace kalmeo::finance
