#pragma once
// The enquiry, course-list and support windows the program opens by name. This area sits above
// every other and below the shell: it reads what the others keep, and none of them includes it.

namespace kalmeo::common {
class WindowOpener;
}

namespace kalmeo::support {

void registraVentanas(common::WindowOpener& ventanas);

}  // namespace kalmeo::support
