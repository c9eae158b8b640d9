#include "finance/ledger/traspasa_mensualidades.h"

#include "data/mensualidades.h"
#include "finance/ledger/mensualidades.h"

#include <QList>

#include <set>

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

int CuentaPupilos(const QString& rutApo, int agno, Connection& cn)
{
    return cn.scalar(QStringLiteral("SELECT COUNT(*) FROM apo_x_alu x WHERE x.rut_apo = ? AND EXISTS "
                                    "(SELECT 1 FROM matriculas m WHERE m.ci_alu = x.ci_alu AND m.anno_mat = ?)"),
                     {rutApo, agno})
        .toInt();
}

void BloqueaTraspaso(const QString& ciAlu, const QString& rutAnterior, const QString& rutNuevo, int agno, Connection& cn)
{
    BloqueaVigente(cn, [&](Lectura l) {
        FilasLibro f;
        const auto agrega = [&](std::set<Folio>& a, const QString& sql, const platform::Params& valores) {
            const platform::RecordSet rs = cn.query(sql + l.sufijo(), valores);
            for (qsizetype i = 0; i < rs.recordCount(); ++i)
                a.insert(rs.at(i, 0).toLongLong());
        };
        agrega(f.mensualidades,
               QStringLiteral("SELECT folio_mens FROM fnza_mensualidad WHERE run_apo IN (?, ?) AND agno = ? ORDER BY folio_mens"),
               {rutAnterior, rutNuevo, agno});
        agrega(f.detalles, QStringLiteral("SELECT folio_dtll FROM fnza_detalle_mensualidad WHERE run_alu = ? AND agno = ? "
                              "ORDER BY folio_dtll"),
               {ciAlu, agno});
        agrega(f.detalles,
               QStringLiteral("SELECT d.folio_dtll FROM fnza_detalle_mensualidad d JOIN fnza_mensualidad m "
                              "ON m.folio_mens = d.folio_mens WHERE m.run_apo IN (?, ?) AND m.agno = ? ORDER BY d.folio_dtll"),
               {rutAnterior, rutNuevo, agno});
        return f;
    });
}

Traspaso TraspasaMensualidades(const QString& ciAlu, int agno, const QString& rutAnterior, const QString& rutNuevo,
                               Connection& cn)
{
    Traspaso t;
    if (rutAnterior == rutNuevo)
        return t;
    t.pupilosAntiguo = CuentaPupilos(rutAnterior, agno, cn);
    t.pupilosNuevo = CuentaPupilos(rutNuevo, agno, cn);
    t.caso = CasoTraspasoMensualidades(t.pupilosNuevo, t.pupilosAntiguo);
    if (t.caso == CasoTraspaso::Ninguno)
        return t;
    const QString colegio =
        cn.scalar(QStringLiteral("SELECT TRIM(colegio) FROM fnza_detalle_mensualidad WHERE run_alu = ? AND agno = ? "
                                 "ORDER BY folio_dtll LIMIT 1"),
                  {ciAlu, agno})
            .toString();
    if (colegio.isEmpty())
        return t;

    QList<Folio> tocados;
    for (int mes = 1; mes <= 12; ++mes) {
        const Folio f = num_folio_mens(rutAnterior, colegio, mes, agno, cn).valor;
        if (f == 0)
            continue;
        const Folio g = num_folio_mens(rutNuevo, colegio, mes, agno, cn).valor;
        if (t.caso == CasoTraspaso::PasaMes && g == 0) {
            data::PasaMensualidad(f, rutNuevo, cn);
            ++t.meses;
            continue;
        }
        const bool delAlumno = cn.scalar(QStringLiteral("SELECT 1 FROM fnza_detalle_mensualidad WHERE folio_mens = ? "
                                                        "AND run_alu = ? AND mes = ? LIMIT 1"),
                                         {f, ciAlu, mes})
                                   .isValid();
        if (t.caso == CasoTraspaso::PasaMes) {
            // He already holds the month: F's details join his row rather than giving him two.
            data::ApuntaDetalles(f, g, cn);
            tocados << f << g;
            ++t.meses;
        } else if (delAlumno) {
            const Folio destino = g != 0 ? g : crear_folio_mens(rutNuevo, colegio, mes, agno, cn);
            data::ApuntaDetallesAlumno(f, destino, ciAlu, mes, cn);
            tocados << f << destino;
            ++t.meses;
        }
        if (t.caso == CasoTraspaso::PasaMes || t.caso == CasoTraspaso::MueveYBorraVacio)
            data::EliminaMensualidadesVaciasDe({f}, cn);
    }
    // The rows that gave or took details keep equal to what is under them (a deleted one is simply
    // not found).
    data::RehaceMensualidades(tocados, cn);
    return t;
}

}  // namespace kalmeo::finance
