/*
 * Binds the names of the final records, promotion and student file windows to factories, so that a
 * caller needs only the name and the opener to get a window. Each factory is a small lambda that
 * builds a fresh widget when it is called, and nothing is built while the table is filled. Two
 * entries build windows from the admissions area and pass them a hub object, which ties them to
 * the student record. The annual certificate is the one entry with a condition: its factory asks
 * for the user's role and can return null in place of a window.
 */
#include "students/records/ui/ventanas.h"

#include "common/login_state.h"
#include "common/ui/window_opener.h"
#include "platform/ui/dialogs.h"
#include "students/records/ui/form_cambio_rut_apo.h"
#include "students/admissions/ui/form_nficha_docu.h"
#include "students/admissions/ui/form_nficha_padres.h"
#include "students/records/ui/form_captura.h"
#include "students/records/ui/form_ficha_alu.h"
#include "students/records/ui/form_ficha_alu_apoderado.h"
#include "students/records/ui/form_ficha_alu_datos.h"
#include "students/records/ui/form_cert_anual.h"
#include "students/records/ui/form_dec_prom.h"
#include "students/records/ui/form_promalu.h"
#include "students/records/ui/form_valida_curso.h"
#include "students/records/ui/frm_acta_final.h"

namespace kalmeo::students {

namespace {

// The annual certificate window is offered in "Herramientas" only; it asks again who opens it.
bool accesoCertificadoAnual()
{
    // The role is read from the login state at each call, so the answer follows whoever is logged
    // in when the window is asked for, not when the names were registered. The match is exact: a
    // code with other capitals or an added space is refused.
    if (common::loginState().CargoUsuario == QLatin1String("#ADM#"))
        return true;
    // The refusal is told to the user here, so the caller only has to stop and needs no message of
    // its own.
    platform::msgBox(QStringLiteral("Usted no posee los privilegios necesarios para esta opción"), platform::Icon::Critical,
                     QStringLiteral("Acceso Denegado"));
    return false;
}

}  // namespace

void registraVentanasActas(common::WindowOpener& ventanas)
{
    ventanas.registerWindow(QStringLiteral("frmActaFinal"),
                            common::guardedFactory([](const common::OpenContext&) -> QWidget* { return new frmActaFinal; }));
    ventanas.registerWindow(QStringLiteral("Form_valida_curso"), common::guardedFactory([](const common::OpenContext&) -> QWidget* {
                                return new Form_valida_curso;
                            }));
    ventanas.registerWindow(QStringLiteral("Form_PromALu"),
                            common::guardedFactory([](const common::OpenContext&) -> QWidget* { return new Form_PromALu; }));
    ventanas.registerWindow(QStringLiteral("FormDecProm"),
                            common::guardedFactory([](const common::OpenContext&) -> QWidget* { return new FormDecProm; }));
    ventanas.registerWindow(QStringLiteral("Form_Captura"),
                            common::guardedFactory([](const common::OpenContext&) -> QWidget* { return new Form_Captura; }));
    ventanas.registerWindow(QStringLiteral("Form_cambio_rut_apo"), common::guardedFactory([](const common::OpenContext&) -> QWidget* {
                                return new Form_cambio_rut_apo;
                            }));
    ventanas.registerWindow(QStringLiteral("Form_Ficha_Alu"),
                            common::guardedFactory([](const common::OpenContext&) -> QWidget* { return new Form_Ficha_Alu; }));
    ventanas.registerWindow(QStringLiteral("Form_Ficha_Alu_Datos"), common::guardedFactory([](const common::OpenContext&) -> QWidget* {
                                return new Form_Ficha_Alu_Datos;
                            }));
    ventanas.registerWindow(QStringLiteral("Form_Ficha_Alu_Apoderado"),
                            common::guardedFactory([](const common::OpenContext&) -> QWidget* {
                                return new Form_Ficha_Alu_Apoderado;
                            }));
    // The applicant file's parents and documents windows, on the student record hub.
    ventanas.registerWindow(QStringLiteral("Form_Ficha_Alu_Padres"), common::guardedFactory([](const common::OpenContext&) -> QWidget* {
                                // The name given to the hub repeats the name registered for this
                                // entry; change both together. The same class is also registered
                                // under Form_NFicha_Padres, without a hub, so a change in it
                                // reaches both uses.
                                return new Form_NFicha_Padres(nullptr, HubFichaAlumno("Form_Ficha_Alu_Padres",
                                                                                      "Padres del Alumno", "&Grabar"));
                            }));
    ventanas.registerWindow(QStringLiteral("Form_Ficha_Alu_Docu"), common::guardedFactory([](const common::OpenContext&) -> QWidget* {
                                return new Form_Nficha_Docu(nullptr, HubFichaAlumno("Form_Ficha_Alu_Docu",
                                                                                    "Documentos Entregados",
                                                                                    "&Recibir y Grabar"));
                            }));
    ventanas.registerWindow(QStringLiteral("FormCertAnual"), common::guardedFactory([](const common::OpenContext&) -> QWidget* {
                                // The check comes before the constructor, so a refused user never
                                // causes the window to be built or its start-up work to run. The
                                // lambda states QWidget* as its result because the null and the
                                // new window would otherwise deduce different types.
                                if (!accesoCertificadoAnual())
                                    return nullptr;
                                return new FormCertAnual;
                            }));
}

}  // namespace kalmeo::students
