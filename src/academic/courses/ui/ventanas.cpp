/*
 * Ties window names to factories, so that a caller who knows only a name can have the matching
 * academic window built. Registration itself builds nothing: the lambdas run when a window is
 * asked for, and read the session, settings and database at that moment. A factory either
 * constructs a window, hands over to a static Abre or a NuevoFormato function, or first asks
 * RechazoHoja and gives up with a message. Tool windows are a second, separate listing that refers
 * back to the same names, so a name has to be spelled alike in both places.
 */
#include "academic/courses/ui/ventanas.h"

#include "academic/sheets/ui/desapersoc_consultasavanzadas.h"
#include "academic/grades/ui/form_consulta_notas.h"
#include "academic/courses/ui/form_consultaprofesores.h"
#include "academic/courses/ui/form_correc.h"
#include "academic/sheets/ui/form_desarrollo_persoc.h"
#include "academic/sheets/ui/form_desapersoc_eval.h"
#include "academic/sheets/ui/form_formato_evaluacion.h"
#include "academic/sheets/ui/form_hoja_evaluacion.h"
#include "academic/workshops/ui/form_asignacion_talleres.h"
#include "academic/courses/ui/form_man_asi_x_prof.h"
#include "academic/workshops/ui/form_mant_tall_x_prof.h"
#include "academic/workshops/ui/form_notas_talleres.h"
#include "academic/workshops/ui/form_talleres.h"
#include "academic/grades/ui/form_notas.h"
#include "academic/courses/ui/form_profesores_por_curso.h"
#include "academic/courses/ui/form_res_pos_asi.h"
#include "academic/grades/seleccion_notas.h"
#include "common/login_state.h"
#include "common/lookups.h"
#include "platform/ui/dialogs.h"
#include "common/ui/placeholder_window.h"
#include "common/ui/window_opener.h"

namespace kalmeo::academic {

using common::guardedFactory;
using common::OpenContext;

// The lambdas capture nothing or a single pointer to a table entry or profile, and never the
// opener, so they do not depend on this call's locals once it returns.
void registraVentanas(common::WindowOpener& ventanas)
{
    // This factory goes to the students' registry of modes under the key "asi", not to the opener,
    // so renaming a window below does not affect it.
    students::registraModoResPos(QStringLiteral("asi"), [](const OpenContext&) { return new Form_Res_Pos_Asi; });
    ventanas.registerWindow(QStringLiteral("Form_Notas"),
                            guardedFactory([](const OpenContext&) { return Form_Notas::Abre(); }));
    ventanas.registerWindow(QStringLiteral("Form_Notas_Formativa"),
                            guardedFactory([](const OpenContext&) { return Form_Notas_Formativa::Abre(); }));
    ventanas.registerWindow(QStringLiteral("Form_Consulta_Notas"),
                            guardedFactory([](const OpenContext&) { return Form_Consulta_Notas::Abre(); }));
    // Form_HojaEvaluacion is one class behind several names, and the profile handed to Abre makes
    // the difference. The next registration and the loop at the end of this function reuse it with
    // other profiles, so a change to that class reaches all of them.
    ventanas.registerWindow(QStringLiteral("Form_Informe_Personalidad"), guardedFactory([](const OpenContext&) {
                                return Form_HojaEvaluacion::Abre(PerfilDesarrollo());
                            }));
    ventanas.registerWindow(QStringLiteral("Form_pre_3_eval_evaluacion"), guardedFactory([](const OpenContext&) {
                                return Form_HojaEvaluacion::Abre(PerfilPreescolar());
                            }));
    ventanas.registerWindow(QStringLiteral("Form_Desa_Persoc_Def"),
                            guardedFactory([](const OpenContext&) { return NuevoFormatoDesarrollo(); }));
    ventanas.registerWindow(QStringLiteral("Form_pre_eval_formato"),
                            guardedFactory([](const OpenContext&) { return new Form_pre_eval_formato; }));
    // One registration per table entry: the name comes from the entry itself, so a new entry gets
    // its window without a change here.
    for (const AmbitoPreescolar& a : AmbitosPreescolar()) {
        // The factory keeps this pointer long after the loop has ended, so AmbitosPreescolar()
        // must hand out a table that stays alive and is not reallocated. A table returned by value
        // would leave each factory with a dangling pointer.
        const AmbitoPreescolar* ambito = &a;
        ventanas.registerWindow(a.ventana, guardedFactory([ambito](const OpenContext&) {
                                    // CODVQ is asked for at each opening and not at registration,
                                    // so the editor gets the value ValorCfg gives at that time.
                                    return NuevoFormatoAmbito(*ambito,
                                                              ValorCfg(QStringLiteral("CODVQ"), common::mainConnection()));
                                }));
    }
    // The same form class as "Form_pre_eval_formato", but with a check before it and the argument
    // true. The explicit QWidget* return type is needed because the lambda returns both nullptr
    // and a form pointer, from which no single type can be deduced.
    ventanas.registerWindow(QStringLiteral("Form_pre_eval_formato_Semestre"),
                            guardedFactory([](const OpenContext&) -> QWidget* {
                                const common::LoginState& l = common::loginState();
                                // RechazoHoja answers with a text when the user may not open the
                                // sheet and with nothing otherwise. The check comes before the
                                // constructor, so a refused user causes no form to be built.
                                if (const auto r = RechazoHoja(PerfilPreSemestre(), OperacionHoja::Abrir,
                                                               l.UsuarioActual, l.CargoUsuario, nullptr,
                                                               common::mainConnection())) {
                                    platform::dialogs().message(*r);
                                    // A null result means that no window was made; the user has
                                    // already been told why.
                                    return nullptr;
                                }
                                return new Form_pre_eval_formato(true);
                            }));
    // Each entry is registered by name, but only those outside the PreSemestre family are listed
    // as tools as well. PreEval2 entries get the 2014-2018 suffix in their title and the remaining
    // ones "hasta 2019", which tells apart editors that share a title.
    for (const AmbitoAnterior& a : AmbitosAnteriores()) {
        // As with the table above, the entry must outlive this function because the factory holds
        // its address.
        const AmbitoAnterior* ambito = &a;
        ventanas.registerWindow(a.ventana, guardedFactory([ambito](const OpenContext&) -> QWidget* {
                                    // The editors delete evaluation values: the refusal list applies.
                                    const common::LoginState& l = common::loginState();
                                    auto& cn = common::mainConnection();
                                    // The refusal is judged with PerfilPreEval for each entry,
                                    // whatever its family.
                                    if (const auto r = RechazoHoja(PerfilPreEval(), OperacionHoja::Abrir,
                                                                   l.UsuarioActual, l.CargoUsuario, nullptr, cn)) {
                                        platform::dialogs().message(*r);
                                        return nullptr;
                                    }
                                    return NuevoFormatoAnterior(*ambito, ValorCfg(QStringLiteral("CODVQ"), cn));
                                }));
        // The first and second generations' editors no menu reaches.
        if (a.familia != data::Familia::PreSemestre)
            ventanas.registerToolWindow({QStringLiteral("Académico"),
                                         a.titulo + (a.familia == data::Familia::PreEval2
                                                         ? QStringLiteral(" (Pre-Básica 2014-2018)")
                                                         : QStringLiteral(" (Pre-Básica hasta 2019)")),
                                         a.ventana,
                                         {}});
    }
    ventanas.registerWindow(QStringLiteral("Form_DesaPerSoc_Eval"),
                            guardedFactory([](const OpenContext&) { return Form_DesaPerSoc_Eval::Abre(); }));
    ventanas.registerWindow(QStringLiteral("DesaPerSoc_ConsutasAvanzadas"),
                            guardedFactory([](const OpenContext&) { return new DesaPerSoc_ConsutasAvanzadas; }));
    ventanas.registerWindow(QStringLiteral("Form_Desarrollo_PerSoc"),
                            guardedFactory([](const OpenContext&) { return new Form_Desarrollo_PerSoc; }));
    ventanas.registerWindow(QStringLiteral("Form_RiesgoSocial"),
                            guardedFactory([](const OpenContext&) -> QWidget* {
                                // It writes: the refusal list of evaluation modules applies.
                                const common::LoginState& l = common::loginState();
                                // The profile used for this check is the one
                                // "Form_Informe_Personalidad" opens with, so a change to its
                                // refusal rules affects this loading window too.
                                if (const auto r = RechazoHoja(PerfilDesarrollo(), OperacionHoja::Abrir, l.UsuarioActual,
                                                               l.CargoUsuario, nullptr, common::mainConnection())) {
                                    platform::dialogs().message(*r);
                                    return nullptr;
                                }
                                return new Form_RiesgoSocial;
                            }));
    ventanas.registerWindow(QStringLiteral("Form_man_asi_x_prof"),
                            guardedFactory([](const OpenContext&) -> QWidget* { return Form_man_asi_x_prof::Abre(); }));
    ventanas.registerWindow(QStringLiteral("Form_Profesores_Por_Curso"), guardedFactory([](const OpenContext&) -> QWidget* {
                                return Form_Profesores_Por_Curso::Abre();
                            }));
    ventanas.registerWindow(QStringLiteral("Form_ConsultaProfesores"), guardedFactory([](const OpenContext&) -> QWidget* {
                                return Form_ConsultaProfesores::Abre();
                            }));
    ventanas.registerWindow(QStringLiteral("Form_Talleres"),
                            guardedFactory([](const OpenContext&) -> QWidget* { return Form_Talleres::Abre(); }));
    // Two names share this class: the policy passed to Abre separates workshops from the electives
    // registered next.
    ventanas.registerWindow(QStringLiteral("Form_Asignacion_Talleres"), guardedFactory([](const OpenContext&) -> QWidget* {
                                return Form_Asignacion_Talleres::Abre(PoliticaAsignacion::Talleres);
                            }));
    ventanas.registerWindow(QStringLiteral("Form_Asignacion_AsigElectivas"),
                            guardedFactory([](const OpenContext&) -> QWidget* {
                                return Form_Asignacion_Talleres::Abre(PoliticaAsignacion::Electivas);
                            }));
    ventanas.registerWindow(QStringLiteral("Form_mant_tall_x_prof"),
                            guardedFactory([](const OpenContext&) -> QWidget* { return Form_mant_tall_x_prof::Abre(); }));
    ventanas.registerWindow(QStringLiteral("Form_Notas_Talleres"),
                            guardedFactory([](const OpenContext&) -> QWidget* { return Form_Notas_Talleres::Abre(); }));
    // The one factory that reads its context: the caller's mode travels through OpenContext to
    // Abre. The others leave the parameter unnamed, so a mode given to them has no effect.
    ventanas.registerWindow(QStringLiteral("Form_correc"), guardedFactory([](const OpenContext& c) -> QWidget* {
                                return Form_correc::Abre(c.mode);
                            }));
    // Windows nothing else opens, for administrators in "Herramientas".
    ventanas.registerToolWindow({QStringLiteral("Académico"), QStringLiteral("Informe de desarrollo Personal y Social"),
                                 QStringLiteral("Form_Desarrollo_PerSoc"), {}});
    // The third field repeats the name registered above. The entry holds no factory of its own, so
    // a mistyped name would point at a window that was never registered here.
    ventanas.registerToolWindow({QStringLiteral("Académico"), QStringLiteral("Carga de alumnos en riesgo social"),
                                 QStringLiteral("Form_RiesgoSocial"), {}});
    // The earlier pre-school evaluations, opened by name from the menu (the semester variant) and
    // from one another's buttons.
    for (const PerfilHoja* p : {&PerfilPreEval(), &PerfilPreSemestre(), &PerfilPreEval2()})
        ventanas.registerWindow(p->ventana,
                                guardedFactory([p](const OpenContext&) { return Form_HojaEvaluacion::Abre(*p); }));
}

}  // namespace kalmeo::academic
