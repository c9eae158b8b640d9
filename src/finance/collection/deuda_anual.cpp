/*
 * Produces the yearly debt workbook for either a cumulative cut-off date or a range of months.
 * GeneraDeudaAnual checks the request, looks for enrolments, settles the layout and the day's UF
 * value, corrects payment dates, builds two work tables and finally writes them out. The order
 * matters: the refusals that need no work tables come before the first write to the database. The
 * workbook step takes its rows from temp_pagos and temp_boletas_informe, so it depends on the
 * tables just built.
 */
#include "finance/collection/deuda_anual.h"

#include "common/dinero.h"
#include "common/reloj.h"
#include "data/trabajo_deuda_anual.h"
#include "finance/shared/ajustes_finanzas.h"
#include "platform/retry.h"
#include "platform/workbook.h"

#include <QRegularExpression>

#include <vector>

namespace kalmeo::finance {

using platform::Connection;
using platform::RecordSet;

namespace {

// The position plus 1 is the month number, which MesDeudaAnual relies on.
const char* const kMesesDeudaAnual[] = {"ENERO",      "FEBRERO", "MARZO",     "ABRIL",     "MAYO",
                                        "JUNIO",      "JULIO",   "AGOSTO",    "SEPTIEMBRE", "OCTUBRE",
                                        "NOVIEMBRE",  "DICIEMBRE"};

// A workbook column: its heading, the source column, whether range mode shows 0 for a student
// enrolled before the range starts, and whether only the UF layout has it (the plain layout is the
// UF layout without the incorporation fee's five columns).
struct ColumnaDeudaAnual {
    const char* titulo;
    const char* campo;
    bool reglaRango;
    bool soloUF;
};

// The order here is the order of the sheet's columns: 26 in the UF layout, 21 in the plain one.
// Each source name must be a column of the query in escribePlanillaDeudaAnual.
const ColumnaDeudaAnual kColumnasDeudaAnual[] = {
    {"Rut Apo", "Rut_apo", false, false},
    {"Apoderado", "Apoderado", false, false},
    {"Rut Alu", "Rut_Alu", false, false},
    {"Alumno", "Alumno", false, false},
    {"Colegiatura", "Colegiatura", false, false},
    {"Mes matricula", "mes_matricula", false, false},
    {"Incorporacion", "Cuota_inco", true, true},
    {"Matricula", "Matricula", true, false},
    {"Mensualidades", "Mensualidades", true, false},
    {"Total a pagar", "Total_a_pagar", true, false},
    {"Desde", "Desde", false, false},
    {"Hasta", "Hasta", false, false},
    {"Fecha incorporacion", "fecha_inco", false, true},
    {"Tp incorporacion", "tipo_inco", false, true},
    {"Folio incorporacion", "folio_inco", false, true},
    {"Pagado incorporacion", "Pagado_cuota_inco", false, true},
    {"Fecha matricula", "fecha_matri", false, false},
    {"Tp matricula", "tipo_matri", false, false},
    {"Folio matricula", "folio_matri", false, false},
    {"Pagado matricula", "Pagado_matricula", false, false},
    {"Fechas mensualidades", "fecha_esco", false, false},
    {"Tp mensualidades", "tipo_esco", false, false},
    {"Folio mensualidades", "folio_esco", false, false},
    {"Pagado mensualidades", "Pagado_mensualidades", false, false},
    {"Total pagado", "Total_pagado", true, false},
    {"Saldo por pagar", "Saldo_por_pagar", true, false},
};

// Decides which cells are written as numbers; other kinds, dates among them, go out as text.
bool esNumeroDeudaAnual(platform::ColumnKind k)
{
    return k == platform::ColumnKind::Integer || k == platform::ColumnKind::Decimal ||
           k == platform::ColumnKind::Float;
}

// The workbook: headings in row 1, a student per row from row 2, in the order of temp_pagos.
qint64 escribePlanillaDeudaAnual(bool uf, bool rango, const QDate& desde, const QString& ruta,
                                 const AvanceDeudaAnual& avance, Connection& cn)
{
    // Plain layout, range mode: only the students with receipts in the range.
    const RecordSet rs = cn.query(
        QStringLiteral("SELECT p.*, b.fecha_inco, b.tipo_inco, b.folio_inco, b.fecha_matri, b.tipo_matri, "
                       "b.folio_matri, b.fecha_esco, b.tipo_esco, b.folio_esco FROM temp_pagos p "
                       "LEFT JOIN temp_boletas_informe b ON b.run_alu = p.Rut_Alu %1 ORDER BY p.Rut_Alu")
            .arg(!uf && rango ? QStringLiteral("WHERE b.run_alu IS NOT NULL") : QString()));

    // The two vectors grow together, so position c is at once the sheet column, its description
    // and its index in the result. Skipping a UF column in only one of them would put values under
    // the wrong headings.
    std::vector<ColumnaDeudaAnual> columnas;
    std::vector<int> indices;
    for (const ColumnaDeudaAnual& c : kColumnasDeudaAnual)
        if (uf || !c.soloUF) {
            columnas.push_back(c);
            indices.push_back(rs.columnIndex(QLatin1String(c.campo)));
        }
    const int n = static_cast<int>(columnas.size());
    // Looked up only for a range. The -1 is never used as an index, because the test on rango
    // below comes first.
    const int matricula = rango ? rs.columnIndex(QLatin1String("fec_mat_r")) : -1;

    platform::Workbook libro(ruta);
    const platform::CellFormat titulo{.bold = true, .size = 12};
    for (int c = 0; c < n; ++c)
        libro.writeText(0, c, QString::fromUtf8(columnas[c].titulo), titulo);
    const qint64 total = rs.recordCount();
    // The total has one unit more than the students, for the heading: three students report 0 of
    // 4, then 1 to 3 of 4.
    if (avance)
        avance(0, total + 1);
    for (qsizetype i = 0; i < total; ++i) {
        const int fila = static_cast<int>(i) + 1;
        // For a range starting on 1 March, a student enrolled on 15 January gets 0 in the
        // reglaRango columns, while one enrolled on 1 March keeps his amounts. The remaining
        // columns show their stored values for both.
        const bool antes = rango && rs.at(i, matricula).toDate() < desde;
        for (int c = 0; c < n; ++c) {
            if (antes && columnas[c].reglaRango) {
                libro.writeNumber(fila, c, 0);
                continue;
            }
            const platform::Field campo = rs.at(i, indices[c]);
            // A NULL leaves the cell blank, which keeps it apart from the 0 written by the range
            // rule.
            if (campo.isNull())
                continue;
            if (esNumeroDeudaAnual(rs.columnKind(indices[c])))
                libro.writeNumber(fila, c, campo.toDouble());
            else
                libro.writeText(fila, c, campo.toString());
        }
        if (avance)
            avance(fila, total + 1);
    }
    libro.close();
    return total;
}

}  // namespace

// Spaces around the name and letter case do not count: " marzo " is 3. Unknown or empty text gives
// 0, which ValidaDeudaAnual treats as no month chosen.
int MesDeudaAnual(const QString& nombre)
{
    const QString mes = nombre.trimmed().toUpper();
    for (int i = 0; i < 12; ++i)
        if (mes == QLatin1String(kMesesDeudaAnual[i]))
            return i + 1;
    return 0;
}

QDate FinDeMesDeudaAnual(int mes, int agno)
{
    // Built from day 1, which exists in each month, to learn the month's length: month 2 of 2024
    // gives 29 February. A month of 0 makes it invalid, and the result is then a null date.
    const QDate primero(agno, mes, 1);
    return primero.isValid() ? QDate(agno, mes, primero.daysInMonth()) : QDate();
}

CargaDeudaAnual CargaFormDeudaAnual(Connection& cn)
{
    CargaDeudaAnual c;
    c.hoy = common::Reloj::Hoy(cn);
    // A name from this table is accepted later only if it matches kMesesDeudaAnual, so a month
    // spelled differently here could be chosen but would be refused by the validation.
    const RecordSet rs = cn.query(QStringLiteral("SELECT UPPER(mes) FROM meses ORDER BY num_mes"));
    for (qsizetype i = 0; i < rs.recordCount(); ++i)
        c.meses << rs.at(i, 0).toString();
    return c;
}

// Stops at the first failure and returns its message with the name of the control concerned;
// nullopt means the request may go on. Only the fields of the chosen mode are checked, so a
// cumulative request may carry an empty range.
std::optional<FallaDeudaAnual> ValidaDeudaAnual(const PedidoDeudaAnual& pedido)
{
    static const QRegularExpression anno(QStringLiteral("^[0-9]{4}$"));
    if (!anno.match(pedido.agno.trimmed()).hasMatch())
        return FallaDeudaAnual{QStringLiteral("Seleccione la anualidad: un año de cuatro cifras."),
                               QStringLiteral("cb_agno")};
    switch (pedido.modo) {
    case ModoDeudaAnual::Ninguno:
        return FallaDeudaAnual{QStringLiteral("Seleccione una opción: Acumulado o Rango de meses."),
                               QStringLiteral("opt_acumulado")};
    case ModoDeudaAnual::Acumulado:
        if (!pedido.corte.isValid())
            return FallaDeudaAnual{QStringLiteral("Indique la fecha de corte."), QStringLiteral("dtp_fecha")};
        return std::nullopt;
    case ModoDeudaAnual::Rango:
        if (!anno.match(pedido.agnoRango.trimmed()).hasMatch())
            return FallaDeudaAnual{QStringLiteral("Seleccione el año del rango de meses."),
                                   QStringLiteral("cb_agno_rango")};
        if (MesDeudaAnual(pedido.desde) == 0)
            return FallaDeudaAnual{QStringLiteral("Seleccione el mes desde el que se cuenta el rango."),
                                   QStringLiteral("cb_desde")};
        if (MesDeudaAnual(pedido.hasta) == 0)
            return FallaDeudaAnual{QStringLiteral("Seleccione el mes hasta el que se cuenta el rango."),
                                   QStringLiteral("cb_hasta")};
        return std::nullopt;
    }
    // Each case above returns, so only a mode outside those three gets here.
    return std::nullopt;
}

ResultadoDeudaAnual GeneraDeudaAnual(const PedidoDeudaAnual& pedido, const QString& ruta,
                                     const AvanceDeudaAnual& avance, const AvanceDeudaAnual& avancePlanilla,
                                     Connection& cn)
{
    ResultadoDeudaAnual r;
    // The conversions below rest on this check: the years are four digits once trimmed, and in
    // range mode both month names have a number.
    if (const auto falla = ValidaDeudaAnual(pedido)) {
        r.mensaje = falla->mensaje;
        return r;
    }
    const int agno = pedido.agno.trimmed().toInt();
    const bool rango = pedido.modo == ModoDeudaAnual::Rango;
    QDate desde, hasta;
    if (rango) {
        const int agnoRango = pedido.agnoRango.trimmed().toInt();
        // The range covers whole months: MARZO to JUNIO of 2024 runs from 1 March to 30 June. Its
        // year is separate from the annuity's. In cumulative mode both dates stay null and are
        // passed on that way.
        desde = QDate(agnoRango, MesDeudaAnual(pedido.desde), 1);
        hasta = FinDeMesDeudaAnual(MesDeudaAnual(pedido.hasta), agnoRango);
    }

    // An invalid scalar means that no enrolment of the year has a date, so the run ends before any
    // table is touched.
    if (!cn.scalar(QStringLiteral("SELECT 1 FROM matriculas WHERE anno_mat = ? AND fec_mat_r IS NOT NULL LIMIT 1"),
                   {agno})
             .isValid()) {
        r.fin = ResultadoDeudaAnual::Fin::SinInformacion;
        r.mensaje = kSinInformacionDeudaAnual;
        return r;
    }

    // The layout, and at the UF campus the day's UF value, before anything is written.
    const QString rbdUF =
        ValoresCfgFinanzas({QStringLiteral("RBDCampusUF")}, cn).value(QStringLiteral("RBDCampusUF"));
    const QString rbd =
        cn.scalar(QStringLiteral("SELECT rdb FROM establecimientos WHERE rdb <> ? LIMIT 1"), {QString()}).toString();
    // The setting must be present as well as equal: with neither a setting nor an rdb, two empty
    // texts would match and select the UF layout.
    r.uf = !rbdUF.isEmpty() && rbd.trimmed() == rbdUF;
    common::UF valorUF;
    if (r.uf) {
        const QDate hoy = common::Reloj::Hoy(cn);
        const RecordSet uf = cn.query(QStringLiteral("SELECT valor FROM fnza_valor_uf WHERE fecha = ?"), {hoy});
        // Only the value of this very day serves; an earlier one is not taken instead, and a row
        // with NULL counts as missing.
        if (uf.isEmpty() || uf.at(0, 0).isNull()) {
            r.mensaje = QStringLiteral("No hay valor de la UF del día %1. Ingréselo en \"Valores UF\" y genere el "
                                       "informe otra vez.")
                            .arg(hoy.toString(QStringLiteral("dd/MM/yyyy")));
            return r;
        }
        valorUF = common::UF::deCampo(uf.at(0, 0));
    }

    // Runs before the work tables are built, and outside the retried block, so a retry neither
    // repeats it nor alters the count kept in the result.
    r.corregidas = data::CorrigeFechasPagoAnualidad(agno, cn);

    data::FiltroPagosDeudaAnual filtro;
    filtro.agno = agno;
    filtro.uf = r.uf;
    filtro.rango = rango;
    filtro.corte = pedido.corte;
    filtro.desde = desde;
    filtro.hasta = hasta;
    filtro.valorUF = valorUF;
    // The work tables read the receipts and fees with shared locks, which can meet another
    // workstation's fix-ups of the same year: a lost read builds both tables again from the start.
    r.alumnos = platform::retryTransaction(cn, [&] {
        // Emptying belongs inside the block, so that each attempt fills the table without rows of
        // an earlier report.
        data::VaciaBoletasInforme(cn);
        const auto alumnos = data::LlenaBoletasInforme(agno, rango, pedido.corte, desde, hasta, cn);
        // With no students temp_pagos is not rebuilt. The return on zero further down must
        // therefore stay ahead of the workbook, which would otherwise read whatever that table
        // held.
        if (alumnos != 0)
            data::CreaPagosDeudaAnual(filtro, cn);
        return alumnos;
    });
    if (avance)
        avance(r.alumnos, r.alumnos);
    if (r.alumnos == 0) {
        r.fin = ResultadoDeudaAnual::Fin::SinInformacion;
        r.mensaje = kSinInformacionDeudaAnual;
        return r;
    }

    // Written after the retried block, so a repeated build does not write the file again. The row
    // count can be lower than r.alumnos or differ from it, since it counts what the workbook query
    // returns, not what the receipts step reported.
    r.filas = escribePlanillaDeudaAnual(r.uf, rango, desde, ruta, avancePlanilla, cn);
    r.fin = ResultadoDeudaAnual::Fin::Generado;
    r.mensaje = kInformeGeneradoDeudaAnual;
    return r;
}

}  // namespace kalmeo::finance
