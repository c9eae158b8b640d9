#pragma once
// The enrolment windows, registered by name: the enrolment window and its campus variant, the
// enrolment numbers, the enrolment correction, the change of guardian and the payment types of new
// students.

namespace kalmeo::common {
class WindowOpener;
}

namespace kalmeo::students {

void registraVentanasMatricula(common::WindowOpener& ventanas);

}  // namespace kalmeo::students
