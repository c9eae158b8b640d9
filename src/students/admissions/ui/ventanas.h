#pragma once
// The admission windows, registered by name: the process window and its application frame, the
// test dates, the registration hub and the applicant file's windows, the withdrawals, the CRM board
// and its lists, the interested families and the web applicants search; the results window in its
// process layout.

namespace kalmeo::common {
class WindowOpener;
}

namespace kalmeo::students {

void registraVentanasAdmision(common::WindowOpener& ventanas);

}  // namespace kalmeo::students
