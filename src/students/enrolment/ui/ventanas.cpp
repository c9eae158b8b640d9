/*
 * Registers the enrolment windows with the program's opener, each under a string name paired with
 * a factory. Registration creates no window: the factories run when one is asked for, so checks on
 * the user see the login state of that moment. Most factories come from templates, which differ in
 * whether they restrict who may open the window or tie it to a menu item; windows that need a
 * variant or the opening mode have their own lambda. The last calls list some of the
 * administrators' windows as tools, by the same names.
 */
#include "students/enrolment/ui/ventanas.h"

#include "catalogs/ui/ventanas.h"
#include "common/login_state.h"
#include "common/ui/window_opener.h"
#include "platform/ui/dialogs.h"
#include "students/enrolment/ui/form_alumnos_patriculados_por_fecha.h"
#include "students/enrolment/ui/form_aluper.h"
#include "students/enrolment/ui/form_begin_proc_mat_mas.h"
#include "students/enrolment/ui/form_cambio_apo_prox.h"
#include "students/enrolment/ui/form_declaracion_jurada.h"
#include "students/enrolment/ui/form_informes_mat_prox_agno.h"
#include "students/enrolment/ui/form_ingreso_sae.h"
#include "students/enrolment/ui/form_inscritos_y_matriculados.h"
#include "students/enrolment/ui/form_listado_alumnos.h"
#include "students/enrolment/ui/form_nomina_matriculados.h"
#include "students/enrolment/ui/form_matri_reserv2.h"
#include "students/enrolment/ui/form_matr_alu_act_prox_agno.h"
#include "students/enrolment/ui/form_modificar_matricula.h"
#include "students/enrolment/ui/form_num_mat.h"
#include "students/enrolment/ui/form_proc_cursos.h"
#include "students/enrolment/ui/form_rech.h"
#include "students/enrolment/ui/form_res_pos_ret.h"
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

// Every request makes a new W, which must be constructible with no arguments; the opening context
// is ignored.
template <typename W>
common::WindowFactory simple()
{
    return guardedFactory([](const OpenContext&) -> QWidget* { return new W; });
}

// A window that nothing in the program opens: "Herramientas" offers it to administrators, and the
// window checks again whoever asks for it.
template <typename W>
common::WindowFactory soloAdministradores()
{
    // The role is read inside the lambda, at each opening. Read outside it, the answer would be
    // fixed at registration, whoever logged in afterwards.
    return guardedFactory([](const OpenContext&) -> QWidget* {
        // An exact, case-sensitive comparison, hash signs included.
        if (common::loginState().CargoUsuario != QLatin1String("#ADM#")) {
            platform::msgBox(QStringLiteral("Esta ventana es solo para administradores."), platform::Icon::Warning,
                             QStringLiteral("Acceso restringido"));
            // A null pointer tells the caller that no window was made; the user has already been
            // told why.
            return nullptr;
        }
        return new W;
    });
}

}  // namespace

// The names are the keys by which windows are asked for, so renaming a class does not require a
// new key, but changing a key requires changing whoever uses it.
void registraVentanasMatricula(common::WindowOpener& ventanas)
{
    // One creator serves two names: the variant is fixed by the name, while the mode comes from
    // whoever opens the window.
    ventanas.registerWindow(QStringLiteral("Form_proc_Cursos"), guardedFactory([](const OpenContext& c) {
                                return creaFormProcCursos(VarianteMatricula::General, c.mode);
                            }));
    ventanas.registerWindow(QStringLiteral("Form_proc_Cursos_tol"), guardedFactory([](const OpenContext& c) {
                                return creaFormProcCursos(VarianteMatricula::Campus, c.mode);
                            }));
    ventanas.registerWindow(QStringLiteral("FormNumMAt"), simple<FormNumMAt>());
    ventanas.registerWindow(QStringLiteral("Form_Begin_Proc_Mat_Mas"), simple<Form_Begin_Proc_Mat_Mas>());
    ventanas.registerWindow(QStringLiteral("Form_Matr_Alu_Act_Prox_Agno"), simple<Form_Matr_Alu_Act_Prox_Agno>());
    // Same class as the entry above in another variant. simple passes no constructor arguments, so
    // this needs a lambda of its own; the null parent is there only to reach the second argument.
    ventanas.registerWindow(QStringLiteral("Form_Matr_Alu_Act_Prox_Agno_tol"), guardedFactory([](const OpenContext&) -> QWidget* {
                                return new Form_Matr_Alu_Act_Prox_Agno(nullptr, VarianteReinscripcion::Campus);
                            }));
    // Not a window name but a mode: "ret" makes the shared results window appear as its withdrawal
    // form, so Form_Res_Pos_Ret has no entry of its own with the opener.
    registraModoResPos(QStringLiteral("ret"), [](const OpenContext&) { return new Form_Res_Pos_Ret; });
    // The argument is the name of a menu item, a different string from the window's own name; the
    // two must not be swapped.
    ventanas.registerWindow(QStringLiteral("frm_cam_cur"), catalogs::VentanaDeItemMenu<frm_cam_cur>("proc_5"));
    ventanas.registerWindow(QStringLiteral("Form_mant_alu_x_cur"), catalogs::VentanaDeItemMenu<Form_mant_alu_x_cur>("proc_4"));
    ventanas.registerWindow(QStringLiteral("Form_ingreso_deserciones"),
                            catalogs::VentanaDeItemMenu<Form_ingreso_deserciones>("deserciones"));
    ventanas.registerWindow(QStringLiteral("Form_terminoant"), catalogs::VentanaDeItemMenu<Form_terminoant>("Proc_2_1"));
    ventanas.registerWindow(QStringLiteral("Form_observacion_registro"),
                            catalogs::VentanaDeItemMenu<Form_observacion_registro>("observacion"));
    ventanas.registerWindow(QStringLiteral("Form_observacion_retiro"), catalogs::VentanaDeItemMenu<Form_observacion_retiro>("observacion1"));
    ventanas.registerWindow(QStringLiteral("Form_Modificar_Matricula"), simple<Form_Modificar_Matricula>());
    ventanas.registerWindow(QStringLiteral("Form_cambio_apo_prox"), simple<Form_cambio_apo_prox>());
    ventanas.registerWindow(QStringLiteral("Frm_declaracion_jurada"), simple<Frm_declaracion_jurada>());
    // The shell's command makes the year's folder first and opens the window only then.
    ventanas.registerWindow(QStringLiteral("Form_Rech"), simple<Form_Rech>());
    ventanas.registerWindow(QStringLiteral("Form_dj"), simple<Form_dj>());
    ventanas.registerWindow(QStringLiteral("Form_nomina_matriculados"), simple<Form_nomina_matriculados>());
    ventanas.registerWindow(QStringLiteral("Form_Informes_mat_prox_agno"), simple<Form_Informes_mat_prox_agno>());
    ventanas.registerWindow(QStringLiteral("Form_Listado_Alumnos"), simple<Form_Listado_Alumnos>());
    // The spelling of the key is that of the class, and requests have to use it letter by letter.
    ventanas.registerWindow(QStringLiteral("Form_alumnos_patriculados_por_fecha"),
                            simple<Form_alumnos_patriculados_por_fecha>());
    // The check sits in the factory, so it holds by whatever route the window is requested.
    ventanas.registerWindow(QStringLiteral("Form_MatriReserv2"), soloAdministradores<Form_MatriReserv2>());
    ventanas.registerWindow(QStringLiteral("Form_AluPer"), soloAdministradores<Form_AluPer>());
    ventanas.registerWindow(QStringLiteral("Form_IngresoSae"), soloAdministradores<Form_IngresoSae>());
    // "Herramientas" lists it among the admission windows.
    ventanas.registerWindow(QStringLiteral("Form_inscritos_y_matriculados"),
                            soloAdministradores<Form_inscritos_y_matriculados>());
    // Group, visible title and registered name, in that order, with the last field left empty. The
    // third has to repeat a name registered above, since the title is only what the user reads.
    ventanas.registerToolWindow({QStringLiteral("Matrículas"), QStringLiteral("Tipos de pago alumnos nuevos"),
                                 QStringLiteral("Form_MatriReserv2"), {}});
    ventanas.registerToolWindow(
        {QStringLiteral("Matrículas"), QStringLiteral("Alumnos perdidos"), QStringLiteral("Form_AluPer"), {}});
    ventanas.registerToolWindow(
        {QStringLiteral("Matrículas"), QStringLiteral("Mantención SAE"), QStringLiteral("Form_IngresoSae"), {}});
}

}  // namespace kalmeo::students
