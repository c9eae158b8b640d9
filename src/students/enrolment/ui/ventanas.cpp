#include "students/enrolment/ui/ventanas.h"

#include "catalogs/ui/ventanas.h"
#include "common/login_state.h"
#include "common/ui/window_opener.h"
#include "platform/ui/dialogs.h"
#include "students/enrolment/ui/form_matri_reserv2.h"
#include "students/enrolment/ui/form_modificar_matricula.h"
#include "students/enrolment/ui/form_num_mat.h"
#include "students/enrolment/ui/form_proc_cursos.h"
#include "students/enrolment/ui/form_ingreso_deserciones.h"
#include "students/enrolment/ui/form_mant_alu_x_cur.h"
#include "students/enrolment/ui/form_observacion_registro.h"
#include "students/enrolment/ui/form_observacion_retiro.h"
#include "students/enrolment/ui/form_terminoant.h"
#include "students/enrolment/ui/frm_cam_cur.h"

namespace kalmeo::students {

using common::guardedFactory;
using common::OpenContext;

namespace {

template <typename W>
common::WindowFactory simple()
{
    return guardedFactory([](const OpenContext&) -> QWidget* { return new W; });
}

}  // namespace

void registraVentanasMatricula(common::WindowOpener& ventanas)
{
    ventanas.registerWindow(QStringLiteral("Form_proc_Cursos"), guardedFactory([](const OpenContext& c) {
                                return creaFormProcCursos(VarianteMatricula::General, c.mode);
                            }));
    ventanas.registerWindow(QStringLiteral("Form_proc_Cursos_tol"), guardedFactory([](const OpenContext& c) {
                                return creaFormProcCursos(VarianteMatricula::Campus, c.mode);
                            }));
    ventanas.registerWindow(QStringLiteral("FormNumMAt"), simple<FormNumMAt>());
    ventanas.registerWindow(QStringLiteral("frm_cam_cur"), catalogs::VentanaDeItemMenu<frm_cam_cur>("proc_5"));
    ventanas.registerWindow(QStringLiteral("Form_mant_alu_x_cur"), catalogs::VentanaDeItemMenu<Form_mant_alu_x_cur>("proc_4"));
    ventanas.registerWindow(QStringLiteral("Form_ingreso_deserciones"),
                            catalogs::VentanaDeItemMenu<Form_ingreso_deserciones>("deserciones"));
    ventanas.registerWindow(QStringLiteral("Form_terminoant"), catalogs::VentanaDeItemMenu<Form_terminoant>("Proc_2_1"));
    ventanas.registerWindow(QStringLiteral("Form_observacion_registro"),
                            catalogs::VentanaDeItemMenu<Form_observacion_registro>("observacion"));
    ventanas.registerWindow(QStringLiteral("Form_observacion_retiro"), catalogs::VentanaDeItemMenu<Form_observacion_retiro>("observacion1"));
    ventanas.registerWindow(QStringLiteral("Form_Modificar_Matricula"), simple<Form_Modificar_Matricula>());
    // Nothing in the program opens the payment types of new students: "Herramientas" offers it to
    // administrators, and the window checks again whoever asks for it.
    ventanas.registerWindow(QStringLiteral("Form_MatriReserv2"), guardedFactory([](const OpenContext&) -> QWidget* {
                                if (common::loginState().CargoUsuario != QLatin1String("#ADM#")) {
                                    platform::msgBox(QStringLiteral("Esta ventana es solo para administradores."),
                                                     platform::Icon::Warning, QStringLiteral("Acceso restringido"));
                                    return nullptr;
                                }
                                return new Form_MatriReserv2;
                            }));
    ventanas.registerToolWindow({QStringLiteral("Matrículas"), QStringLiteral("Tipos de pago alumnos nuevos"),
                                 QStringLiteral("Form_MatriReserv2"), {}});
}

}  // namespace kalmeo::students
