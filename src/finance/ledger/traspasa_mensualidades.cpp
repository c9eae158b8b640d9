#include "finance/ledger/traspasa_mensualidades.h"

#include "data/campus.h"
#include "data/mensualidades.h"
#include "finance/ledger/mensualidades.h"

#include <QList>

#include <map>
#include <set>
#include <utility>

namespace kalmeo::finance {

using platform::Connection;

CasoTraspaso CasoTraspasoMensualidades(int pupilosNuevo, int pupilosAntiguo)
{
    if (pupilosNuevo <= 0)
        return CasoTraspaso::Ninguno;
    if (pupilosAntiguo > 0)
        return CasoTraspaso::MueveDetalles;
    return pupilosNuevo == 1 ? CasoTraspaso::PasaMes : CasoTraspaso::MueveYBorraVacio;
}

namespace {

// A guardian's ward count (CuentaPupilos) as a value of a statement, for the guardian and year given.
const QString kPupilos = QStringLiteral("(SELECT COUNT(*) FROM apo_x_alu x WHERE x.rut_apo = ? AND EXISTS "
                                        "(SELECT 1 FROM matriculas m WHERE m.ci_alu = x.ci_alu AND m.anno_mat = ?))");

}  // namespace

int CuentaPupilos(const QString& rutApo, int agno, Connection& cn)
{
    return cn.scalar(QStringLiteral("SELECT ") + kPupilos, {rutApo, agno}).toInt();
}

void BloqueaTraspaso(const QString& ciAlu, const QString& rutAnterior, const QString& rutNuevo, int agno, Connection& cn)
{
    BloqueaVigente(
        {{false, QStringLiteral("fnza_mensualidad"),
          QStringLiteral("fnza_mensualidad WHERE run_apo IN (?, ?) AND agno = ?"), {rutAnterior, rutNuevo, agno}},
         {true, QStringLiteral("fnza_detalle_mensualidad"),
          QStringLiteral("fnza_detalle_mensualidad WHERE run_alu = ? AND agno = ?"), {ciAlu, agno}},
         {true, QStringLiteral("d"),
          QStringLiteral("fnza_detalle_mensualidad d JOIN fnza_mensualidad m ON m.folio_mens = d.folio_mens "
                         "WHERE m.run_apo IN (?, ?) AND m.agno = ?"),
          {rutAnterior, rutNuevo, agno}},
         // The students' own, wherever they hang: with these the move holds all both plans' rebuilds read.
         {true, QStringLiteral("a"),
          QStringLiteral("apo_x_alu x JOIN matriculas e ON e.ci_alu = x.ci_alu AND e.anno_mat = x.agno "
                         "STRAIGHT_JOIN fnza_detalle_mensualidad a FORCE INDEX (fnza_detalle_alumno) "
                         "ON a.run_alu = x.ci_alu AND a.agno = x.agno WHERE x.rut_apo IN (?, ?) AND x.agno = ?"),
          {rutAnterior, rutNuevo, agno}}},
        cn);
}

Traspaso TraspasaMensualidades(const QString& ciAlu, int agno, const QString& rutAnterior, const QString& rutNuevo,
                               Connection& cn)
{
    Traspaso t;
    if (rutAnterior == rutNuevo)
        return t;
    // Both guardians' ward counts and the campus of the student's fees, in one read.
    const platform::RecordSet cuentas = cn.query(
        QStringLiteral("SELECT %1, %1, (SELECT TRIM(colegio) FROM fnza_detalle_mensualidad WHERE run_alu = ? AND agno = ? "
                       "ORDER BY folio_dtll LIMIT 1)")
            .arg(kPupilos),
        {rutAnterior, agno, rutNuevo, agno, ciAlu, agno});
    t.pupilosAntiguo = cuentas.field(0).toInt();
    t.pupilosNuevo = cuentas.field(1).toInt();
    t.caso = CasoTraspasoMensualidades(t.pupilosNuevo, t.pupilosAntiguo);
    if (t.caso == CasoTraspaso::Ninguno)
        return t;
    const QString colegio = cuentas.field(2).toString();
    if (colegio.isEmpty())
        return t;

    // Both guardians' month rows of the campus and year, and which of the old ones hold the
    // student's detail of their month, in one read.
    const QString campus = data::CodigoCampus(colegio);
    std::map<int, Folio> viejos, nuevos;
    std::set<Folio> delAlumno;
    const auto leeMeses = [&] {
        const platform::RecordSet rs = cn.query(
            QStringLiteral("SELECT m.folio_mens, m.mes, m.run_apo = ?, EXISTS (SELECT 1 FROM fnza_detalle_mensualidad d "
                           "WHERE d.folio_mens = m.folio_mens AND d.mes = m.mes AND d.run_alu = ?) FROM fnza_mensualidad m "
                           "WHERE m.run_apo IN (?, ?) AND m.colegio6 = ? AND m.agno = ? AND m.mes BETWEEN 1 AND 12"),
            {rutAnterior, ciAlu, rutAnterior, rutNuevo, campus, agno});
        viejos.clear();
        nuevos.clear();
        for (qsizetype i = 0; i < rs.recordCount(); ++i) {
            const Folio folio = rs.at(i, 0).toLongLong();
            const bool viejo = rs.at(i, 2).toInt() != 0;
            (viejo ? viejos : nuevos)[rs.at(i, 1).toInt()] = folio;
            if (viejo && rs.at(i, 3).toInt() != 0)
                delAlumno.insert(folio);
        }
    };
    leeMeses();
    if (viejos.empty())
        return t;

    // The months the new guardian lacks a row of, where the student's details go, are created first.
    if (t.caso != CasoTraspaso::PasaMes) {
        QList<int> faltan;
        for (const auto& [mes, f] : viejos) {
            if (delAlumno.count(f) && !nuevos.count(mes))
                faltan << mes;
        }
        if (!faltan.isEmpty()) {
            conOrigen(QStringLiteral("Mod_funcionesFnzas.crear_folio_mens"), [&] {
                for (int mes : faltan) {
                    if (!data::FechaVencimiento(mes, agno).isValid())
                        throw ErrorFinanzas(kErrorArgumento, QStringLiteral("Llamada a procedimiento o argumento no válido"));
                }
                data::CreaMensualidades(rutNuevo, colegio, faltan, agno, cn);
            });
            leeMeses();
        }
    }
    QList<Folio> tocados, pasan, vacios;
    QList<std::pair<Folio, Folio>> juntan;
    QList<data::ApunteAlumno> apuntes;
    for (const auto& [mes, f] : viejos) {
        const auto g = nuevos.find(mes);
        if (t.caso == CasoTraspaso::PasaMes && g == nuevos.end()) {
            pasan << f;
            ++t.meses;
            continue;
        }
        if (t.caso == CasoTraspaso::PasaMes) {
            // He already holds the month: F's details join his row rather than giving him two.
            juntan.append({f, g->second});
            tocados << f << g->second;
            ++t.meses;
        } else if (delAlumno.count(f)) {
            apuntes.append({f, g->second, mes});
            tocados << f << g->second;
            ++t.meses;
        }
        if (t.caso == CasoTraspaso::PasaMes || t.caso == CasoTraspaso::MueveYBorraVacio)
            vacios << f;
    }
    data::PasaMensualidades(pasan, rutNuevo, cn);
    data::ApuntaDetalles(juntan, cn);
    data::ApuntaDetallesAlumno(apuntes, ciAlu, cn);
    data::EliminaMensualidadesVaciasDe(vacios, cn);
    // The rows that gave or took details keep equal to what is under them (a deleted one is simply
    // not found).
    data::RehaceMensualidades(tocados, cn);
    t.cupones = RetiraCuponesSinDeuda(rutAnterior, agno, cn);
    return t;
}

}  // namespace kalmeo::finance
