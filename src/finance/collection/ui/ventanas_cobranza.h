#pragma once
// The collection windows the program opens by name: the debtor blacklist and the debt lookups.

namespace kalmeo::common {
class WindowOpener;
}

namespace kalmeo::finance {

void registraVentanasCobranza(common::WindowOpener& ventanas);

}  // namespace kalmeo::finance
