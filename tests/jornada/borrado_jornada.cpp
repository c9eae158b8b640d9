/*
 * Deletes a random unpaid monthly fee of a guardian's student and records its folio for later
 * checks. PreparaBorradosJornada must have made the record table before borra succeeds in a
 * deletion, because the insert relies on it. Student and fee are drawn from the same generator as
 * toca and familia, so the order of calls shapes the sequence.
 */
#include "jornada/borrado_jornada.h"

#include "finance/cashdesk/pago_caja.h"
#include "finance/ledger/plan_apoderado.h"
#include "finance/ledger/correcciones_plan.h"
#include "platform/ui/dialogs.h"

#include <vector>

namespace kalmeo::test {

using platform::Connection;

void PreparaBorradosJornada(Connection& cn)
{
    cn.execute("CREATE TABLE IF NOT EXISTS jornada_borrados (folio_dtll BIGINT NOT NULL PRIMARY KEY, "
               "run_apo VARCHAR(12) NOT NULL) ENGINE=InnoDB");
    // The table may already exist with rows in it, and old folios would mix with this run's.
    cn.execute("DELETE FROM jornada_borrados");
}

BorradosJornada::BorradosJornada(quint32 semilla) : azar_(semilla) {}

bool BorradosJornada::toca()
{
    return azar_.bounded(100) < 3;
}

int BorradosJornada::familia(int familias)
{
    // With no families the bound is still 1, which gives index 0.
    return static_cast<int>(azar_.bounded(std::max(1, familias)));
}

bool BorradosJornada::borra(const QString& rutApo, const QString& colegio, int agno, Connection& cn)
{
    // What the window shows the desk when there is nothing to delete: an empty list, an empty grid.
    const auto nada = [](const QString& texto) {
        platform::dialogs().message({texto, {}, platform::Icon::Information, platform::Buttons::Ok, {}});
        return false;
    };
    const auto alumnos = finance::AlumnosApoderado(rutApo, agno, colegio, cn);
    if (alumnos.empty())
        return nada(QStringLiteral("Apoderado sin alumnos en el año"));
    const QString runAlu = alumnos[azar_.bounded(static_cast<int>(alumnos.size()))].run;
    // This list is only a reading: a fee in it may change before the deletion, so the outcome is
    // taken from EliminaMensualidad's result.
    std::vector<finance::Folio> impagas;
    for (const auto& f : finance::DetallesAlumno(runAlu, agno, colegio, cn))
        if (f.concepto == QLatin1String("esco") && f.abonado == common::Pesos() && f.estado == QLatin1String("impg"))
            impagas.push_back(f.folio);
    if (impagas.empty())
        return nada(QStringLiteral("Sin cuotas impagas que borrar"));
    const finance::Folio folio = impagas[azar_.bounded(static_cast<int>(impagas.size()))];
    const finance::ResultadoCorreccion r = finance::EliminaMensualidad(folio, rutApo, cn);
    if (r.rechazo)
        platform::dialogs().message(*r.rechazo);
    for (const auto& m : r.avisos.mensajes)
        platform::dialogs().message(m);
    // Only a deletion that took place is recorded; the folio is the primary key, so it can stand
    // here once.
    if (r.hecho)
        cn.execute("INSERT INTO jornada_borrados (folio_dtll, run_apo) VALUES (?, ?)", {folio, rutApo});
    return r.hecho;
}

}  // namespace kalmeo::test
