/*
 * Registers the admission windows with the window opener, each as a name and a factory that runs
 * when the window is asked for. Plain windows are simply constructed; others first check the
 * user's access, and a refusal shows a message and returns null, so the form is never built. A
 * third group receives the opening context, whose content decides what the form's own function
 * returns. The reservations are also listed as a tool window, under the same name as their
 * factory.
 */
#include "students/admissions/ui/ventanas.h"

#include "common/login_state.h"
#include "common/lookups.h"
#include "common/ui/window_opener.h"
#include "menu/comandos_menus.h"
#include "platform/ui/dialogs.h"
#include "students/admissions/crm.h"
#include "students/admissions/ui/form_alerta_postulaciones.h"
#include "students/admissions/ui/form_crm_interesados.h"
#include "students/admissions/ui/form_estadpost.h"
#include "students/admissions/ui/form_proyec_vac.h"
#include "students/admissions/ui/form_ficha_defeval.h"
#include "students/admissions/ui/form_informes_postulantes_web.h"
#include "students/admissions/ui/form_nficha_alumno.h"
#include "students/admissions/ui/form_nficha_apoderado.h"
#include "students/admissions/ui/form_nficha_docu.h"
#include "students/admissions/ui/form_nficha_inscripcion.h"
#include "students/admissions/ui/form_nficha_padres.h"
#include "students/admissions/ui/form_nficha_proceso.h"
#include "students/admissions/ui/form_nficha_rechazar.h"
#include "students/admissions/ui/form_nficha_renuncias.h"
#include "students/admissions/ui/form_res_pos.h"
#include "students/admissions/ui/form_reserva.h"
#include "students/admissions/ui/form_res_pos2.h"

namespace kalmeo::students {

using common::guardedFactory;
using common::OpenContext;

namespace {

// The CRM windows check the user's flag again when they open, whatever opened them.
template <typename W>
common::WindowFactory conAccesoCrm()
{
    // The check sits inside the factory, so it runs at each opening and not once at registration.
    // The explicit QWidget* return type is needed because the lambda returns both nullptr and a
    // W*, which would not deduce to one type.
    return guardedFactory([](const OpenContext&) -> QWidget* {
        if (!TieneAccesoCrm(common::mainConnection())) {
            platform::msgBox(QString::fromUtf8(menu::kSinPrivilegios), platform::Icon::Information);
            return nullptr;
        }
        return new W;
    });
}

template <typename W>
common::WindowFactory simple()
{
    // The context is ignored, so a window registered this way opens the same whatever mode was
    // asked for. W needs a constructor without arguments.
    return guardedFactory([](const OpenContext&) -> QWidget* { return new W; });
}

}  // namespace

// No form is built here and no access is checked; both wait for the factory. The names are the
// strings given to common::openWindow, as the step buttons do, so a name changed here must also be
// changed where it is opened.
void registraVentanasAdmision(common::WindowOpener& ventanas)
{
    ventanas.registerWindow(QStringLiteral("Form_NFicha_PRoceso"), simple<Form_NFicha_PRoceso>());
    ventanas.registerWindow(QStringLiteral("Form_Ficha_DefEval"), simple<Form_Ficha_DefEval>());
    ventanas.registerWindow(QStringLiteral("Form_NFicha_Inscripcion"), simple<Form_NFicha_Inscripcion>());
    ventanas.registerWindow(QStringLiteral("Form_NFicha_Alumno"), simple<Form_NFicha_Alumno>());
    ventanas.registerWindow(QStringLiteral("Form_NFicha_Padres"), simple<Form_NFicha_Padres>());
    ventanas.registerWindow(QStringLiteral("Form_NFicha_Apoderado"), simple<Form_NFicha_Apoderado>());
    ventanas.registerWindow(QStringLiteral("Form_Nficha_Docu"), simple<Form_Nficha_Docu>());
    ventanas.registerWindow(QStringLiteral("Form_NFicha_Rechazar"), simple<Form_NFicha_Rechazar>());
    // The windows registered through conAccesoCrm show the privileges notice to a user without the
    // CRM flag; moving one to simple would drop that check.
    ventanas.registerWindow(QStringLiteral("Form_NFicha_Renuncias"), conAccesoCrm<Form_NFicha_Renuncias>());
    ventanas.registerWindow(QStringLiteral("Form_Alerta_Postulaciones"), conAccesoCrm<Form_Alerta_Postulaciones>());
    ventanas.registerWindow(QStringLiteral("Form_CRM_Interesados"), conAccesoCrm<Form_CRM_Interesados>());
    ventanas.registerWindow(QStringLiteral("Form_Informes_Postulantes_Web"), simple<Form_Informes_Postulantes_Web>());
    // The context is handed on whole, and creaFormResPos chooses the widget to return for it.
    ventanas.registerWindow(QStringLiteral("Form_Res_Pos"),
                            guardedFactory([](const OpenContext& c) { return creaFormResPos(c); }));
    // Nothing in the program opens the reservations: "Herramientas" offers them, and the window
    // checks again whoever asks for it (the roles that may work on reservations).
    ventanas.registerWindow(QStringLiteral("Form_Reserva"), guardedFactory([](const OpenContext&) -> QWidget* {
                                // The role is read from the login state at the moment of opening,
                                // so it is the role of whoever is logged in then.
                                if (!RolAbrePanel(common::loginState().CargoUsuario)) {
                                    platform::msgBox(QString::fromUtf8(menu::kSinPrivilegios), platform::Icon::Information);
                                    return nullptr;
                                }
                                return new Form_Reserva;
                            }));
    // The third text is the window's registered name and must stay equal to the one just above, or
    // the entry would point to no window.
    ventanas.registerToolWindow({QStringLiteral("Matrículas"), QStringLiteral("Reserva de Matrículas"),
                                 QStringLiteral("Form_Reserva"), {}});
    ventanas.registerWindow(QStringLiteral("Form_EstadPost"),
                            guardedFactory([](const OpenContext& c) { return Form_EstadPost::Abre(c); }));
    ventanas.registerWindow(QStringLiteral("Form_Proyec_Vac"),
                            guardedFactory([](const OpenContext& c) { return Form_Proyec_Vac::Abre(c); }));
    ventanas.registerWindow(QStringLiteral("Form_Res_Pos2"), guardedFactory([](const OpenContext& c) -> QWidget* {
                                // This name serves the "masivo" mode alone. Any other mode, an
                                // empty one included, gets null without a message, and it is
                                // tested before the access so that the privileges notice appears
                                // just for a request that could have been served.
                                if (c.mode != QLatin1String("masivo"))
                                    return nullptr;
                                if (!AccesoModoResPos(QStringLiteral("masivo"), false)) {
                                    platform::msgBox(QString::fromUtf8(menu::kSinPrivilegios), platform::Icon::Information);
                                    return nullptr;
                                }
                                return new Form_Res_Pos2;
                            }));
}

}  // namespace kalmeo::students
