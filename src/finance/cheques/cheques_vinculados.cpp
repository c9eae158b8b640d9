/*
 * Prepares the heading of the linked-cheques report for up to two account holders. The work tables
 * are rebuilt first, then read back through the same connection as one row per holder, and each
 * value becomes a quoted formula. Without holders the result carries a notice and no formulas.
 */
#include "finance/cheques/cheques_vinculados.h"

#include "common/lookups.h"
#include "data/cheques.h"

namespace kalmeo::finance {

QString FormulaCheques(const QString& nombre, const QString& valor)
{
    // The value sits between quotes in the formula text: a quote in it is doubled.
    QString v = valor;
    // Left single, the quote would end the literal early: O'Higgins is written as 'O''Higgins'.
    v.replace(QLatin1Char('\''), QStringLiteral("''"));
    return nombre + QStringLiteral(" = '") + v + QLatin1Char('\'');
}

ImpresionChequesVinculados PreparaChequesVinculados(const QString& runAlumno, int agno, platform::Connection& cn)
{
    const QString colegio = common::TraeDato(QStringLiteral("establecimientos"), QStringLiteral("nom_est"), QString(),
                                             {}, cn);
    // Must run before the query below, which reads the table it fills.
    data::ArmaTablasChequesVinculados(runAlumno, agno, cn);

    ImpresionChequesVinculados r;
    const auto t = cn.query(QStringLiteral(
        "SELECT MIN(run_apo), MIN(Apoderado), MIN(Telefono), MIN(celular), MIN(curso), MIN(alumno), run_titular, "
        "  MIN(nom_titular), MIN(cta_cte), MIN(descripcion), MIN(verificacion), MIN(banco_plaza), MIN(tel_titular) "
        "FROM temp_vinculacion_cheques GROUP BY run_titular ORDER BY run_titular"));
    if (t.isEmpty()) {
        r.aviso = {QStringLiteral("El alumno no tiene cheques vinculados"), {}, platform::Icon::Information,
                   platform::Buttons::Ok, std::nullopt};
        return r;
    }
    r.hayTitulares = true;
    auto campo = [&t](int fila, int col) { return t.at(fila, col).toString(); };
    // These names match the query's columns 0 to 12 by position, so both lists change together.
    const QStringList primeros{"rut_apo", "nom_apo", "telefono", "celular", "curso", "nom_alu", "rut_tit_1",
                               "nom_titular_1", "cta_cte_1", "banco_1", "verificador_1", "plaza_1", "telefono_tit_1"};
    for (int i = 0; i < primeros.size(); ++i)
        r.formulas << FormulaCheques(primeros[i], campo(0, i));
    const QStringList segundos{"rut_tit_2", "nom_tit_2", "cta_cte_2", "banco_2", "verificador_2", "plaza_2", "telefono_2"};
    // The second holder's names take columns 6 to 12 of row 1. Without exactly two holders they
    // are still sent, empty, which keeps the total at 13 + 7 + 1 = 21.
    const bool dos = t.recordCount() == 2;
    for (int i = 0; i < segundos.size(); ++i)
        r.formulas << FormulaCheques(segundos[i], dos ? campo(1, 6 + i) : QString());
    r.formulas << FormulaCheques(QStringLiteral("colegio"), colegio);
    return r;
}

}  // namespace kalmeo::finance
