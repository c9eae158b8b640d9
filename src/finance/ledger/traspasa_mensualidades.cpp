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
// Its tables, as the move's other reads' and its lock's, each by the index that reaches the family's
// rows: the server would otherwise weigh, at every read, each of the many others that the year alone
// reaches.
const QString kPupilos = QStringLiteral("(SELECT COUNT(*) FROM apo_x_alu x USE INDEX (apo_x_alu_apoderado) WHERE "
                                        "x.rut_apo = ? AND EXISTS (SELECT 1 FROM matriculas m USE INDEX "
                                        "(matriculas_clave) WHERE m.ci_alu = x.ci_alu AND m.anno_mat = ?))");

}  // namespace

int CuentaPupilos(const QString& rutApo, int agno, Connection& cn)
{
    return cn.scalar(QStringLiteral("SELECT ") + kPupilos, {rutApo, agno}).toInt();
}

void BloqueaTraspaso(const QString& ciAlu, const QString& rutAnterior, const QString& rutNuevo, int agno, Connection& cn)
{
    BloqueaVigenteSinLeer(
        {{false, QStringLiteral("fnza_mensualidad"),
          QStringLiteral("fnza_mensualidad USE INDEX (fnza_mensualidad_apoderado_caja) WHERE run_apo IN (?, ?) "
                         "AND agno = ?"),
          {rutAnterior, rutNuevo, agno}},
         {true, QStringLiteral("fnza_detalle_mensualidad"),
          QStringLiteral("fnza_detalle_mensualidad FORCE INDEX (fnza_detalle_alumno) WHERE run_alu = ? AND agno = ?"),
          {ciAlu, agno}},
         {true, QStringLiteral("d"),
          QStringLiteral("fnza_detalle_mensualidad d JOIN fnza_mensualidad m USE INDEX "
                         "(fnza_mensualidad_apoderado_caja) ON m.folio_mens = d.folio_mens WHERE m.run_apo IN (?, ?) "
                         "AND m.agno = ?"),
          {rutAnterior, rutNuevo, agno}},
         // The students' own, wherever they hang: with these the move holds all both plans' rebuilds read.
         {true, QStringLiteral("a"),
          QStringLiteral("apo_x_alu x USE INDEX (apo_x_alu_apoderado) JOIN matriculas e USE INDEX (matriculas_clave) "
                         "ON e.ci_alu = x.ci_alu AND e.anno_mat = x.agno "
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
    // Both guardians' month rows of the campus and year, and which of the old ones hold the
    // student's detail of their month.
    const QString meses = QStringLiteral(
        "SELECT 'm', m.folio_mens, m.mes, m.run_apo = ?, EXISTS (SELECT 1 FROM fnza_detalle_mensualidad d FORCE "
        "INDEX (fnza_detalle_mensualidad_mes) WHERE d.folio_mens = m.folio_mens AND d.mes = m.mes AND d.run_alu = ?) "
        "FROM fnza_mensualidad m USE INDEX (fnza_mensualidad_natural) WHERE m.run_apo IN (?, ?) AND m.colegio6 = %1 "
        "AND m.agno = ? AND m.mes BETWEEN 1 AND 12");
    std::map<int, Folio> viejos, nuevos;
    std::set<Folio> delAlumno;
    const auto tomaMeses = [&](const platform::RecordSet& rs) {
        viejos.clear();
        nuevos.clear();
        for (qsizetype i = 0; i < rs.recordCount(); ++i) {
            if (rs.at(i, 0).toString() != QLatin1String("m"))
                continue;
            const Folio folio = rs.at(i, 1).toLongLong();
            const bool viejo = rs.at(i, 3).toInt() != 0;
            (viejo ? viejos : nuevos)[rs.at(i, 2).toInt()] = folio;
            if (viejo && rs.at(i, 4).toInt() != 0)
                delAlumno.insert(folio);
        }
    };
    // With them, in one read, both guardians' ward counts and the campus of the student's fees, the
    // one whose month rows move.
    const QString colegioSql = QStringLiteral("(SELECT TRIM(colegio) FROM fnza_detalle_mensualidad FORCE INDEX "
                                              "(fnza_detalle_alumno) WHERE run_alu = ? AND agno = ? ORDER BY folio_dtll "
                                              "LIMIT 1)");
    const platform::RecordSet cuentas =
        cn.query(QStringLiteral("SELECT 'n', %1, %1, %2, NULL UNION ALL ").arg(kPupilos, colegioSql) +
                     meses.arg(data::sqlCodigoCampus(colegioSql)),
                 {rutAnterior, agno, rutNuevo, agno, ciAlu, agno, rutAnterior, ciAlu, rutAnterior, rutNuevo, ciAlu, agno,
                  agno});
    qsizetype n = 0;
    while (n < cuentas.recordCount() && cuentas.at(n, 0).toString() != QLatin1String("n"))
        ++n;
    t.pupilosAntiguo = cuentas.at(n, 1).toInt();
    t.pupilosNuevo = cuentas.at(n, 2).toInt();
    t.caso = CasoTraspasoMensualidades(t.pupilosNuevo, t.pupilosAntiguo);
    if (t.caso == CasoTraspaso::Ninguno)
        return t;
    const QString colegio = cuentas.at(n, 3).toString();
    if (colegio.isEmpty())
        return t;
    const QString campus = data::CodigoCampus(colegio);
    tomaMeses(cuentas);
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
            tomaMeses(cn.query(meses.arg(QStringLiteral("?")),
                               {rutAnterior, ciAlu, rutAnterior, rutNuevo, campus, agno}));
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
