/*
 * Builds the requests that launch a guardian's three printed statements. The detailed and debt
 * requests only assemble values: both take the shared four-slot heading and leave the choice of
 * rows to filters on guardian and year. The summary does more, and in order: it sums each
 * student's fees, writes the movements to the scratch file, then fills formula slots from the
 * school, the guardian and those sums. The school data comes from LeeColegioCartola and is passed
 * in, so one read can serve several requests.
 */
#include "finance/collection/cuenta_corriente_impresion.h"

#include "common/base_temporal.h"
#include "common/dinero.h"
#include "finance/cheques/plantillas_cheques.h"
#include "platform/marcas_sql.h"

#include <QHash>

namespace kalmeo::finance {

using platform::Connection;

namespace {

// Assigns the whole list, so slots 0 to 3 are name, hour, address and locality, and anything put
// in p.formulas earlier is lost. The summary builds its own list because its slot order differs.
void cabeceraImpresionCartola(PedidoCartola& p, const QString& hora, const ColegioCartola& colegio)
{
    p.formulas = QStringList{FormulaPlantilla(QStringLiteral("nomcol"), colegio.nombre),
                             FormulaPlantilla(QStringLiteral("Hora"), hora),
                             FormulaPlantilla(QStringLiteral("dircol"), colegio.direccion),
                             FormulaPlantilla(QStringLiteral("comunacol"), colegio.localidad)};
}

}  // namespace

ColegioCartola LeeColegioCartola(Connection& cn)
{
    // The outer SELECT has no FROM, so one row comes back even when establecimientos is empty,
    // with NULL for what was not found. Each subquery picks its row independently, so the three
    // values may come from different establishments.
    auto rs = cn.query(QStringLiteral("SELECT (SELECT nom_est FROM establecimientos WHERE nom_est <> ? LIMIT 1), "
                                      "(SELECT dir_est FROM establecimientos WHERE dir_est <> ? LIMIT 1), "
                                      "(SELECT localidad_est FROM establecimientos WHERE localidad_est <> ? LIMIT 1)"),
                       {QString(), QString(), QString()});
    rs.moveFirst();
    return {rs.field(0).toString(), rs.field(1).toString(), rs.field(2).toString()};
}

PedidoCartola PedidoCartolaDetallada(const QString& rutApo, int agno, const QString& hora, const ColegioCartola& colegio)
{
    PedidoCartola p;
    p.plantilla = QStringLiteral("cartola_movimientos.rpt");
    p.titulo = QStringLiteral("Cartola de Movimientos");
    cabeceraImpresionCartola(p, hora, colegio);
    // This filter on the document type is what the debt statement lacks; guardian and year are
    // common to both.
    p.filtros = {{QStringLiteral("{fnza_boletas.tipo_doc}"), QStringLiteral("blta")},
                 {QStringLiteral("{fnza_mensualidad.run_apo}"), rutApo},
                 {QStringLiteral("{fnza_mensualidad.agno}"), agno}};
    return p;
}

PedidoCartola PedidoCartolaDeuda(const QString& rutApo, int agno, const QString& hora, const ColegioCartola& colegio)
{
    PedidoCartola p;
    // No title is set here, so titulo stays empty in this request.
    p.plantilla = QStringLiteral("cartola_deuda.rpt");
    cabeceraImpresionCartola(p, hora, colegio);
    p.filtros = {{QStringLiteral("{fnza_mensualidad.run_apo}"), rutApo}, {QStringLiteral("{fnza_mensualidad.agno}"), agno}};
    return p;
}

PedidoCartola PreparaCartolaResumida(const QString& rutaTemporal, const DatosResumen& d, const ColegioCartola& colegio,
                                     Connection& cn)
{
    // Bounds both the query and the formula loop below: with 15 students only the first 13 are
    // summed and named.
    const int alumnos = std::min<int>(static_cast<int>(d.alumnos.size()), kAlumnosResumenCartola);
    // Every student's three sums at once; a student listed under two campuses gets the same ones.
    struct Sumas {
        QString arancel, anualidad, pagado;
    };
    QHash<QString, Sumas> sumas;
    // An IN list with nothing in it is not valid SQL, so a summary without students skips the
    // query.
    if (alumnos > 0) {
        // The year goes first because its mark precedes the IN list. Three students make four
        // values, and the marks generated must match the runs appended.
        QVariantList p{d.agno};
        for (int i = 0; i < alumnos; ++i)
            p << d.alumnos[static_cast<size_t>(i)].run;
        // The first sum is what remains owed, and it fills arancel. Fees of 100000 and 80000 with
        // 100000 and 30000 paid give arancel 50000, anualidad 180000 and pagado 130000.
        auto rs = cn.query(QStringLiteral("SELECT run_alu, SUM(monto_tot_cuota) - SUM(monto_abono), SUM(monto_tot_cuota), "
                                          "SUM(monto_abono) FROM fnza_detalle_mensualidad WHERE agno = ? AND run_alu IN (%1) "
                                          "GROUP BY run_alu")
                               .arg(platform::marcasSql(alumnos)),
                           p);
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            sumas.insert(rs.field(0).toString(),
                         {common::Pesos::deCampo(rs.field(1)).texto(), common::Pesos::deCampo(rs.field(2)).texto(),
                          common::Pesos::deCampo(rs.field(3)).texto()});
    }

    common::TablaTemporal detalles;
    detalles.nombre = QStringLiteral("Detalles");
    for (int c = 1; c <= 11; ++c)
        detalles.columnas << QStringLiteral("C%1 TEXT").arg(c);
    for (const QStringList& fila : d.movimientos) {
        QVariantList celdas;
        // value(c) yields an empty string past the end of a short row, so it is padded with NULLs
        // up to C11; cells beyond the eleventh are dropped. The count must match the columns
        // declared above.
        for (int c = 0; c < 11; ++c) {
            const QString t = fila.value(c);
            celdas << (t.isEmpty() ? QVariant() : QVariant(t));
        }
        detalles.filas.push_back(std::move(celdas));
    }
    common::CreaBaseConTablas(rutaTemporal, {detalles});

    PedidoCartola p;
    p.plantilla = QStringLiteral("cartola_movimientos_res.rpt");
    p.titulo = QStringLiteral("CARTOLA RESUMIDA DE MOVIMIENTOS AÑO ") + QString::number(d.agno);
    p.temporal = true;
    // Seven fixed slots come first, then seven per student, so student i (from 0) starts at slot 7
    // + 7i: the second one takes slots 14 to 20. Inserting a formula shifts all those after it.
    p.formulas = QStringList{FormulaPlantilla(QStringLiteral("nomcol"), colegio.nombre),
                             FormulaPlantilla(QStringLiteral("dircol"), colegio.direccion),
                             FormulaPlantilla(QStringLiteral("comunacol"), colegio.localidad),
                             FormulaPlantilla(QStringLiteral("titulo"), p.titulo),
                             FormulaPlantilla(QStringLiteral("hora"), d.hora),
                             FormulaPlantilla(QStringLiteral("nombreapo"), d.nombreApo),
                             FormulaPlantilla(QStringLiteral("rutapo"), d.rutApo)};
    for (int i = 0; i < alumnos; ++i) {
        const AlumnoResumen& a = d.alumnos[static_cast<size_t>(i)];
        const QString n = QString::number(i + 1);
        // A student without fee details that year has no entry, and gets empty texts rather than
        // zeros.
        const Sumas s = sumas.value(a.run);
        p.formulas << FormulaPlantilla(QStringLiteral("alumno") + n, n + QStringLiteral(".-") + a.nombre)
                   << FormulaPlantilla(QStringLiteral("run") + n, a.run)
                   << FormulaPlantilla(QStringLiteral("curso") + n, a.curso)
                   << FormulaPlantilla(QStringLiteral("colegio") + n, a.colegio)
                   << FormulaPlantilla(QStringLiteral("arancel") + n, s.arancel)
                   << FormulaPlantilla(QStringLiteral("anualidad") + n, s.anualidad)
                   << FormulaPlantilla(QStringLiteral("pagado") + n, s.pagado);
    }
    return p;
}

}  // namespace kalmeo::finance
