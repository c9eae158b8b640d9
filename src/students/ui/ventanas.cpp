/*
 * Registers the admissions, enquiries and enrolment windows by name, each with the factory that
 * builds it. Plain windows go through one template and those of the CRM through another that
 * checks the user's access first. The rest have their own lambdas, because they need the mode in
 * which they are opened, a variant, or a role check. The checks sit inside the factories, so they
 * run at each opening and not at registration. A factory that refuses shows its message and
 * returns null.
 */
#include "students/ui/ventanas.h"

#include "common/lookups.h"
#include "common/ui/window_opener.h"
#include "platform/ui/dialogs.h"
#include "shell/comandos_menus.h"
#include "students/crm.h"
#include "students/ui/form_alerta_postulaciones.h"
#include "students/ui/form_crm_interesados.h"
#include "students/ui/form_ficha_defeval.h"
#include "students/ui/form_informes_postulantes_web.h"
#include "students/ui/form_nficha_alumno.h"
#include "students/ui/form_nficha_apoderado.h"
#include "students/ui/form_nficha_docu.h"
#include "students/ui/form_nficha_inscripcion.h"
#include "students/ui/form_nficha_padres.h"
#include "students/ui/form_nficha_proceso.h"
#include "students/ui/form_nficha_rechazar.h"
#include "students/ui/form_nficha_renuncias.h"
#include "students/ui/form_proc_cursos.h"
#include "students/ui/form_matri_reserv2.h"
#include "students/ui/form_modificar_matricula.h"
#include "students/ui/form_num_mat.h"
#include "common/login_state.h"
#include "students/ui/form_res_pos.h"

namespace kalmeo::students {

using common::guardedFactory;
using common::OpenContext;

namespace {

// The CRM windows check the user's flag again when they open, whatever opened them.
template <typename W>
common::WindowFactory conAccesoCrm()
{
    // Each window type gets its own copy of this lambda, with the same check in front. The stated
    // QWidget* result is needed because one path returns null and the other a W*, which could not
    // be deduced as one type.
    return guardedFactory([](const OpenContext&) -> QWidget* {
        // The flag is asked for over the main connection each time, so a change in the user's
        // access counts from the next opening without registering anything again.
        if (!TieneAccesoCrm(common::mainConnection())) {
            // The text is the shell's own constant, so a refusal here reads the same as wherever
            // else that constant is shown. It is held as UTF-8 bytes and must be converted as such
            // to keep its accents.
            platform::msgBox(QString::fromUtf8(shell::kSinPrivilegios), platform::Icon::Information);
            return nullptr;
        }
        return new W;
    });
}

// For windows that open without conditions. W must derive from QWidget and be constructible with
// no arguments; a window that needs the mode or a variant has to have its own lambda below.
template <typename W>
common::WindowFactory simple()
{
    return guardedFactory([](const OpenContext&) -> QWidget* { return new W; });
}

}  // namespace

// The names are what callers use to ask for a window, so their uneven capitals, as in
// "Form_NFicha_PRoceso" or "FormNumMAt", are part of the key and should not be tidied here alone.
void registraVentanas(common::WindowOpener& ventanas)
{
    ventanas.registerWindow(QStringLiteral("Form_NFicha_PRoceso"), simple<Form_NFicha_PRoceso>());
    ventanas.registerWindow(QStringLiteral("Form_Ficha_DefEval"), simple<Form_Ficha_DefEval>());
    ventanas.registerWindow(QStringLiteral("Form_NFicha_Inscripcion"), simple<Form_NFicha_Inscripcion>());
    ventanas.registerWindow(QStringLiteral("Form_NFicha_Alumno"), simple<Form_NFicha_Alumno>());
    ventanas.registerWindow(QStringLiteral("Form_NFicha_Padres"), simple<Form_NFicha_Padres>());
    ventanas.registerWindow(QStringLiteral("Form_NFicha_Apoderado"), simple<Form_NFicha_Apoderado>());
    ventanas.registerWindow(QStringLiteral("Form_Nficha_Docu"), simple<Form_Nficha_Docu>());
    ventanas.registerWindow(QStringLiteral("Form_NFicha_Rechazar"), simple<Form_NFicha_Rechazar>());
    // This window and the next two carry the CRM check. Moving one to the plain template would
    // drop that check without any error at build time.
    ventanas.registerWindow(QStringLiteral("Form_NFicha_Renuncias"), conAccesoCrm<Form_NFicha_Renuncias>());
    ventanas.registerWindow(QStringLiteral("Form_Alerta_Postulaciones"), conAccesoCrm<Form_Alerta_Postulaciones>());
    ventanas.registerWindow(QStringLiteral("Form_CRM_Interesados"), conAccesoCrm<Form_CRM_Interesados>());
    ventanas.registerWindow(QStringLiteral("Form_Informes_Postulantes_Web"), simple<Form_Informes_Postulantes_Web>());
    ventanas.registerWindow(QStringLiteral("Form_Res_Pos"),
                            guardedFactory([](const OpenContext& c) { return creaFormResPos(c.mode); }));
    // This name and the next share one creator and differ only in the variant passed, General here
    // and Campus there. The mode comes from the opening context, so one registered name can serve
    // several modes.
    ventanas.registerWindow(QStringLiteral("Form_proc_Cursos"), guardedFactory([](const OpenContext& c) {
                                return creaFormProcCursos(VarianteMatricula::General, c.mode);
                            }));
    ventanas.registerWindow(QStringLiteral("Form_proc_Cursos_tol"), guardedFactory([](const OpenContext& c) {
                                return creaFormProcCursos(VarianteMatricula::Campus, c.mode);
                            }));
    ventanas.registerWindow(QStringLiteral("FormNumMAt"), simple<FormNumMAt>());
    ventanas.registerWindow(QStringLiteral("Form_Modificar_Matricula"), simple<Form_Modificar_Matricula>());
    // Nothing in the program opens the payment types of new students: "Herramientas" offers it to
    // administrators, and the window checks again whoever asks for it.
    ventanas.registerWindow(QStringLiteral("Form_MatriReserv2"), guardedFactory([](const OpenContext&) -> QWidget* {
                                // The role is tested before the window is created, so a refusal
                                // builds nothing. The test is an exact match against the current
                                // login, as for the annual certificate.
                                if (common::loginState().CargoUsuario != QLatin1String("#ADM#")) {
                                    platform::msgBox(QStringLiteral("Esta ventana es solo para administradores."),
                                                     platform::Icon::Warning, QStringLiteral("Acceso restringido"));
                                    return nullptr;
                                }
                                return new Form_MatriReserv2;
                            }));
    // The third text must equal the name registered just above, since it is what links the menu
    // entry to its factory. The entry itself carries no role check; the factory does that.
    ventanas.registerToolWindow({QStringLiteral("Matrículas"), QStringLiteral("Tipos de pago alumnos nuevos"),
                                 QStringLiteral("Form_MatriReserv2"), {}});
    // The alert list belongs to the enquiries; until it is built its name opens the stand-in.
    ventanas.registerWindow(QStringLiteral("Form_Lista_Alerta"),
                            [](const OpenContext&) { return ventanaPendiente(QStringLiteral("Form_Lista_Alerta")); });
}

}  // namespace kalmeo::students
