/*
 * Ties window names to the factories that build them, so other code can open an academic window by
 * name through the `WindowOpener` without including its header. Registering builds no window: the
 * factories run later, when a name is asked for. Two names may share one class and differ only in
 * the profile handed to it.
 */
#include "academic/ui/ventanas.h"

#include "academic/ui/form_consulta_notas.h"
#include "academic/ui/form_desapersoc_eval.h"
#include "academic/ui/form_formato_evaluacion.h"
#include "academic/ui/form_hoja_evaluacion.h"
#include "academic/ui/form_notas.h"
#include "academic/seleccion_notas.h"
#include "common/lookups.h"
#include "common/ui/placeholder_window.h"
#include "common/ui/window_opener.h"

namespace kalmeo::academic {

using common::guardedFactory;
using common::OpenContext;

void registraVentanas(common::WindowOpener& ventanas)
{
    ventanas.registerWindow(QStringLiteral("Form_Notas"),
                            guardedFactory([](const OpenContext&) { return Form_Notas::Abre(); }));
    ventanas.registerWindow(QStringLiteral("Form_Consulta_Notas"),
                            guardedFactory([](const OpenContext&) { return Form_Consulta_Notas::Abre(); }));
    // Shares `Form_HojaEvaluacion` with "Form_pre_3_eval_evaluacion" below; the profile passed to
    // `Abre` is what tells the two windows apart.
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
    for (const AmbitoPreescolar& a : AmbitosPreescolar()) {
        // The factory runs long after this loop has ended, so it captures a pointer to the list's
        // element and not the loop variable. The list behind `AmbitosPreescolar()` must therefore
        // outlive the registrations.
        const AmbitoPreescolar* ambito = &a;
        ventanas.registerWindow(a.ventana, guardedFactory([ambito](const OpenContext&) {
                                    // "CODVQ" is looked up inside the factory, at each opening, so
                                    // a change of that setting reaches the next window opened
                                    // without registering again.
                                    return NuevoFormatoAmbito(*ambito,
                                                              ValorCfg(QStringLiteral("CODVQ"), common::mainConnection()));
                                }));
    }
    ventanas.registerWindow(QStringLiteral("Form_DesaPerSoc_Eval"),
                            guardedFactory([](const OpenContext&) { return Form_DesaPerSoc_Eval::Abre(); }));
    // The earlier pre-school evaluations, opened by name from the current one; not built yet.
    for (const char* anterior : {"Form_pre_eval_evaluacion", "Form_pre_2_eval_evaluacion"})
        ventanas.registerWindow(QString::fromLatin1(anterior),
                                [](const OpenContext& c) { return new common::PlaceholderWindow(c); });
}

}  // namespace kalmeo::academic
