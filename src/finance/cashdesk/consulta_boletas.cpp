/*
 * Runs the receipt search: the criteria become one parameterised SQL statement and its rows become
 * text cells for a grid. ArmaConsultaBoletas joins two or three sub-queries (current and refunded,
 * annulled, legacy) under one column order, and ConsultaBoletas runs the statement and swaps state
 * and origin codes for their descriptions. UsaRecorrido tells whether a search is a plain folio
 * range, and RecorreFolios lays the rows over such a range so that folios without a receipt show;
 * it depends on the statement's order by physical folio. The selector loaders hand out the keys,
 * such as kClaveTodos, that the criteria are compared with.
 */
#include "finance/cashdesk/consulta_boletas.h"

#include "common/fechas.h"
#include "finance/shared/ajustes_finanzas.h"

#include <QHash>

#include <limits>

namespace kalmeo::finance {

using platform::Connection;

namespace {

// The columns of a sub-query, in the order of the union.
const char* const kConsultaBoletasColumnas =
    "folio_blta, run_apo, run_alu, proc_pago, fecha_blta, folio_blta_fisico, estado_blta, estado_pago, colegio, "
    "monto, venc_ini, venc_fin, tipo_pago, usuario_ingreso, fecha_ingreso";

// The Spanish collation the query's text comparisons take, written here so the connection keeps its own.
const char* const kConsultaBoletasCollation = " COLLATE utf8mb4_spanish_ci";

QString consultaBoletasFecha(const platform::Field& f)
{
    return common::FormatoFecha(f.toDate(), QStringLiteral("D"));
}

QString consultaBoletasFechaCorta(const platform::Field& f)
{
    const QDate d = f.toDate();
    // A value that gives no valid date is shown as stored, cut to ten characters, the length of
    // "yyyy-MM-dd", which drops any time after it.
    return d.isValid() ? common::FormatoFecha(d, QStringLiteral("R")) : f.toString().left(10);
}

// Maps the first column to the second, so the SQL must select the code and then its description; a
// repeated code keeps the last description read.
QHash<QString, QString> consultaBoletasCodigos(const QString& sql, Connection& cn)
{
    QHash<QString, QString> h;
    const platform::RecordSet rs = cn.query(sql);
    for (qsizetype i = 0; i < rs.recordCount(); ++i)
        h.insert(rs.at(i, 0).toString(), rs.at(i, 1).toString());
    return h;
}

}  // namespace

std::vector<EntradaSelector> Load_Combo_Colegios(bool conTodos, Connection& cn)
{
    // Gives one entry for each six-character campus code. A code may have several history rows:
    // MIN picks one name among them, and a single row whose RBD matches an establishment is enough
    // to list the code.
    const platform::RecordSet rs = cn.query(
        QStringLiteral("SELECT h.colegio, MIN(h.nombre) FROM hist_cod_colegio h "
                       "WHERE CHAR_LENGTH(h.colegio) = ? AND EXISTS (SELECT 1 FROM hist_cod_colegio h2 "
                       "JOIN establecimientos e ON e.rdb = h2.cod_rbd WHERE h2.colegio = h.colegio) "
                       "GROUP BY h.colegio ORDER BY h.colegio"),
        {6});
    std::vector<EntradaSelector> v;
    for (qsizetype i = 0; i < rs.recordCount(); ++i)
        v.push_back({rs.at(i, 0).toString(), rs.at(i, 1).toString()});
    // The list never comes back empty: with no campus found one entry stands in, and conTodos
    // decides which.
    if (v.empty())
        v.push_back(conTodos ? EntradaSelector{QString::fromLatin1(kClaveTodos), QStringLiteral("Todos")}
                             : EntradaSelector{QStringLiteral("none"), QStringLiteral("No se encontraron Colegios")});
    return v;
}

std::vector<EntradaSelector> Load_Combo_Procedencia(Connection& cn)
{
    const platform::RecordSet rs = cn.query(QStringLiteral("SELECT proc_pago, descripcion FROM fnza_cod_proc_pago"));
    std::vector<EntradaSelector> v;
    for (qsizetype i = 0; i < rs.recordCount(); ++i)
        v.push_back({rs.at(i, 0).toString(), rs.at(i, 1).toString()});
    // This key makes ArmaConsultaBoletas leave the origin condition out.
    v.push_back({QString::fromLatin1(kClaveTodos), QStringLiteral("Todas")});
    return v;
}

std::vector<EntradaSelector> Load_Combo_Estado_Bol(Connection& cn)
{
    const platform::RecordSet rs = cn.query(QStringLiteral("SELECT estado_blta, descripcion FROM fnza_cod_estado_blta"));
    std::vector<EntradaSelector> v;
    for (qsizetype i = 0; i < rs.recordCount(); ++i) {
        const QString codigo = rs.at(i, 0).toString();
        // The '2004' state travels under a key of its own, which ArmaConsultaBoletas turns back
        // into '2004' before binding it; change both places together.
        v.push_back({codigo == QLatin1String("2004") ? QString::fromLatin1(kClaveEstado2004) : codigo,
                     rs.at(i, 1).toString()});
    }
    v.push_back({QString::fromLatin1(kClaveTodos), QStringLiteral("Todos")});
    return v;
}

// Both ends are included; a first year later than agnoActual gives an empty list.
QStringList Load_Combo_Agno(int agnoActual, int desde)
{
    QStringList l;
    for (int a = desde; a <= agnoActual; ++a)
        l << QString::number(a);
    return l;
}

// Entry k describes grid column k + 1, because column 0 holds the row number. The order has to
// match both FormatoGrillaConsulta and the celdas indexes filled in ConsultaBoletas, or widths and
// titles fall on the wrong data.
const std::array<CampoGrilla, kColumnasConsulta - 1>& CamposGrilla()
{
    static const std::array<CampoGrilla, kColumnasConsulta - 1> campos = {{
        {"Folio ", "Folio Boleta", 1000},
        {"Estado", "Estado", 1000},
        {"Colegio", "Colegio", 1200},
        // Wide enough for a whole RUN with its check digit ("11765432-K").
        {"Apoderado", "Apoderado", 1200},
        {"Alumno", "Alumno", 1200},
        {"Procedencia", "Procedencia", 1300},
        {"Fecha Blta.", "Fecha Blta.", 1300},
        {"Monto", "Monto Bol.", 1000},
        {"Venc. Inic.", "Venc. Inic.", 1000},
        {"Venc. Final", "Venc. Final", 1300},
        {"Folio Interno", "Folio Interno", 1300},
        {"Tipo Pago", "Tipo Pago", 1000},
        {"Usuario Ingreso", "Usuario Ingreso", 2000},
        {"Fecha Ingreso", "Fecha Ingreso", 1300},
    }};
    return campos;
}

QString FormatoGrillaConsulta()
{
    // Read as UTF-8 because of the "º", which is not a single byte there.
    return QString::fromUtf8("Nº | Folio Boleta |^Estado |^Colegio |^Apoderado |^  Alumno  |^Procedencia |^ Fecha Blta. "
                             "|> Monto Bol. |^ Venc. Inic. |^ Venc. Final |^Folio Interno|^Tipo Pago|^Usuario Ingreso"
                             "|^Fecha Ingreso");
}

int AnchoColumnaConsulta(int columna, const std::array<bool, kColumnasConsulta - 1>& marcadas)
{
    // Tested before the cast to size_t, where a negative index would wrap to a huge one.
    if (columna <= 0)
        return kAnchoColumnaNumero;
    const auto k = static_cast<size_t>(columna - 1);
    // Column 8 reads index 7, "Monto", and is 1000 wide when marked. An unmarked column, or one
    // past the last, gets width 0.
    return k < marcadas.size() && marcadas[k] ? CamposGrilla()[k].ancho : 0;
}

// Reads the leading digits and drops the rest: "123a5" gives 123, while "-5" and an empty text
// give 0, since no sign is taken.
qint64 NumeroTecleado(const QString& texto)
{
    const QString t = texto.trimmed();
    qint64 n = 0;
    for (const QChar ch : t) {
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
            break;
        // Up to this limit n * 10 + 9 still fits in 64 bits. Twenty nines stop after the
        // eighteenth, and those eighteen are returned.
        if (n > (std::numeric_limits<qint64>::max() - 9) / 10)
            break;  // beyond any folio or amount: what was read stays
        n = n * 10 + (ch.unicode() - '0');
    }
    return n;
}

// The placeholders are positional: each piece of SQL holding a "?" must have its values appended
// in the same order, or every later value binds to the wrong place. Text taken from the criteria
// is bound, never written into the statement.
SentenciaConsulta ArmaConsultaBoletas(const CriteriosConsulta& c, const QString& tablaLegado)
{
    // Inner conditions, on the receipt's own columns: every sub-query takes them with their values.
    QString dentro;
    // Kept apart from the statement's own values because they are appended again for each
    // sub-query that repeats the conditions.
    platform::Params valoresDentro;
    if (c.porFolio) {
        dentro += QStringLiteral(" AND fb.folio_blta_fisico BETWEEN ? AND ?");
        valoresDentro << c.folioDesde << c.folioHasta;
    }
    if (c.porMonto) {
        dentro += QStringLiteral(" AND fb.monto_blta BETWEEN ? AND ?");
        valoresDentro << c.montoDesde << c.montoHasta;
    }
    // Only the dates held on the receipt itself are filtered here. The due dates are aggregates of
    // the movements, and the annulment date has its meaning only in the annulled sub-query, so
    // both wait for the outer WHERE.
    if (c.porFecha && (c.tipoFecha == FechaConsulta::Emision || c.tipoFecha == FechaConsulta::PagoCuota)) {
        dentro += c.tipoFecha == FechaConsulta::Emision ? QStringLiteral(" AND fb.fecha_blta BETWEEN ? AND ?")
                                                        : QStringLiteral(" AND fb.fecha_pago BETWEEN ? AND ?");
        valoresDentro << c.fechaDesde << c.fechaHasta;
    }
    // With the box marked but neither student nor guardian chosen, no condition is added.
    if (c.porRut && c.rutDe != RutConsulta::Ninguno) {
        dentro += c.rutDe == RutConsulta::Alumno ? QStringLiteral(" AND fb.run_alu = ?") : QStringLiteral(" AND fb.run_apo = ?");
        valoresDentro << c.rut;
    }
    if (c.colegio != QLatin1String(kClaveTodos)) {
        dentro += QStringLiteral(" AND fb.colegio = ?");
        valoresDentro << c.colegio;
    }
    if (c.estado != QLatin1String(kClaveTodos)) {
        dentro += QStringLiteral(" AND fb.estado_blta = ?");
        valoresDentro << (c.estado == QLatin1String(kClaveEstado2004) ? QStringLiteral("2004") : c.estado);
    }

    const QString blta = QStringLiteral("blta");
    SentenciaConsulta s;
    QString& q = s.sql;
    platform::Params& v = s.valores;
    // A UNION takes its column names from the first sub-query, so only that one needs aliases; the
    // others match by position alone and must keep the same order.
    q = QStringLiteral("SELECT ") + QLatin1String(kConsultaBoletasColumnas) + QStringLiteral(" FROM (");
    // lib: the current receipts with their movements, and the refunded ones with the movements the
    // refund voided (a refunded receipt keeps its folio, which is neither missing nor free).
    q += QStringLiteral(
        "SELECT fb.folio_blta, fb.run_apo, fb.run_alu, MIN(mvto.proc_pago) AS proc_pago, fb.fecha_blta, "
        "fb.folio_blta_fisico, fb.estado_blta, MIN(mvto.estado_pago) AS estado_pago, fb.colegio, "
        "SUM(mvto.monto_pago) AS monto, MIN(mvto.fech_venc_cptos) AS venc_ini, MAX(mvto.fech_venc_cptos) AS venc_fin, "
        "MIN(mvto.tipo_pago) AS tipo_pago, fb.usuario_ingreso, fb.fecha_ingreso "
        "FROM fnza_boletas fb JOIN fnza_dtll_mvto dtmv ON dtmv.folio_blta = fb.folio_blta "
        "JOIN fnza_movimientos_mensualidad mvto ON mvto.folio_mvto = dtmv.folio_mvto "
        "WHERE fb.estado_blta IN (?, ?) AND fb.tipo_doc = ?");
    v << QStringLiteral("aprb") << QStringLiteral("devo") << blta;
    // The conditions have to go in after the WHERE and before the GROUP BY added below.
    q += dentro;
    v += valoresDentro;
    // One row per receipt: three movements become a single row with their summed amount and their
    // first and last due dates.
    q += QStringLiteral(" GROUP BY fb.folio_blta");
    // nul: the annulled receipts alone; their date is the annulment's.
    q += QStringLiteral(
        " UNION ALL SELECT fb.folio_blta, fb.run_apo, fb.run_alu, ?, fb.fecha_pago, fb.folio_blta_fisico, "
        "fb.estado_blta, ?, fb.colegio, ?, CAST(? AS DATE), CAST(? AS DATE), ?, fb.usuario_ingreso, fb.fecha_ingreso "
        "FROM fnza_boletas fb WHERE fb.estado_blta = ? AND fb.tipo_doc = ?");
    // An annulled receipt is not joined to its movements, so constants fill their columns. As a
    // result it passes an origin filter only as 'caja', and its year-1 due dates keep it out of a
    // search by present-day due dates.
    v << QStringLiteral("caja") << QStringLiteral("nula") << 0 << QStringLiteral("0001-01-01")
      << QStringLiteral("0001-01-01") << QStringLiteral("Null") << QStringLiteral("nula") << blta;
    q += dentro;
    v += valoresDentro;
    // l2004: the receipts carried over from the legacy system, with the legacy lines of their folio.
    if (!tablaLegado.isEmpty()) {
    // A table name cannot be bound, so tablaLegado goes into the text and must arrive as a ready
    // identifier. Adding 0 makes MySQL compare the legacy folio as a number: a stored "00123"
    // matches 123.
    q += QStringLiteral(
        " UNION ALL SELECT fb.folio_blta, fb.run_apo, fb.run_alu, IF(MIN(lg.procedencia) = ?, ?, ?), fb.fecha_blta, "
        "fb.folio_blta_fisico, fb.estado_blta, IF(MIN(lg.nula) = ?, ?, ?), fb.colegio, SUM(lg.monto_total), "
        "MIN(lg.fec_ven_cuota), MAX(lg.fec_ven_cuota), ?, fb.usuario_ingreso, fb.fecha_ingreso "
        "FROM fnza_boletas fb JOIN ") + tablaLegado + QStringLiteral(" lg ON lg.ci_alu = fb.run_alu AND lg.rut_apo = fb.run_apo "
        "AND lg.fec_emision = fb.fecha_blta AND lg.folio + 0 = fb.folio_blta_fisico "
        "WHERE fb.estado_blta = ? AND fb.tipo_doc = ?");
    // The first three values turn a lowest procedencia of 2 into 'icup' and anything else into
    // 'caja'; the next three turn a lowest nula of 0 into 'aprb' and anything else into 'erro'.
    v << 2 << QStringLiteral("icup") << QStringLiteral("caja") << 0 << QStringLiteral("aprb") << QStringLiteral("erro")
      << QStringLiteral("S/I ") << QStringLiteral("2004") << blta;
    q += dentro;
    v += valoresDentro;
    q += QStringLiteral(" GROUP BY fb.folio_blta");
    }
    // The condition that is always true lets each one below start with AND, whichever of them are
    // present.
    q += QStringLiteral(") b WHERE 1 = 1");
    // Outer conditions, on the union's columns: the origin, then the date of the due dates or of
    // the annulment.
    if (c.procedencia != QLatin1String(kClaveTodos)) {
        q += QStringLiteral(" AND b.proc_pago") + QLatin1String(kConsultaBoletasCollation) + QStringLiteral(" = ?");
        v << c.procedencia;
    }
    if (c.porFecha && c.tipoFecha == FechaConsulta::VencimientoCuota) {
        q += QStringLiteral(" AND b.venc_ini <= ? AND b.venc_fin >= ?");
        v << c.fechaDesde << c.fechaHasta;
    } else if (c.porFecha && c.tipoFecha == FechaConsulta::Anulacion) {
        // For annulled receipts the union's fecha_blta carries fecha_pago. The state test is
        // needed because the other sub-queries put their issue date in the same column.
        q += QStringLiteral(" AND b.fecha_blta BETWEEN ? AND ? AND b.estado_blta") +
             QLatin1String(kConsultaBoletasCollation) + QStringLiteral(" = ?");
        v << c.fechaDesde << c.fechaHasta << QStringLiteral("nula");
    }
    // RecorreFolios walks the rows once and needs them by rising physical folio; the internal
    // folio at the end fixes the order of rows that share folio and campus.
    q += QStringLiteral(" ORDER BY b.folio_blta_fisico, b.colegio") + QLatin1String(kConsultaBoletasCollation) +
         QStringLiteral(", b.folio_blta");
    return s;
}

// Under a date, RUN, amount, state or origin filter a folio absent from the result may merely have
// been filtered out, so it could not be shown as missing. The campus is not looked at here.
bool UsaRecorrido(const CriteriosConsulta& c)
{
    return c.porFolio && !c.porFecha && !c.porRut && !c.porMonto && c.estado == QLatin1String(kClaveTodos) &&
           c.procedencia == QLatin1String(kClaveTodos);
}

ResultadoConsulta ConsultaBoletas(const CriteriosConsulta& c, Connection& cn)
{
    // The legacy lines stay in the 2004 year database; a campus without it lists no 2004 receipt.
    const QString base = BaseDatosLegado2004(cn);
    // Looked up first because joining a table that does not exist would fail the whole statement,
    // current receipts included.
    const bool hayLegado = cn.scalar(QStringLiteral("SELECT COUNT(*) FROM information_schema.tables "
                                                    "WHERE table_schema = ? AND table_name = ?"),
                                     {base, QStringLiteral("bol_apo_x_alu")})
                               .toLongLong() > 0;
    const SentenciaConsulta s =
        ArmaConsultaBoletas(c, hayLegado ? TablaLegado2004(base, QStringLiteral("bol_apo_x_alu")) : QString());
    const platform::RecordSet rs = cn.query(s.sql, s.valores);
    const QHash<QString, QString> estados =
        consultaBoletasCodigos(QStringLiteral("SELECT estado_blta, descripcion FROM fnza_cod_estado_blta"), cn);
    const QHash<QString, QString> procedencias =
        consultaBoletasCodigos(QStringLiteral("SELECT proc_pago, descripcion FROM fnza_cod_proc_pago"), cn);
    ResultadoConsulta r;
    r.filas.reserve(static_cast<size_t>(rs.recordCount()));
    for (qsizetype i = 0; i < rs.recordCount(); ++i) {
        FilaConsulta f;
        // The field numbers follow kConsultaBoletasColumnas, counted from 0: 3 is proc_pago and 6
        // is estado_blta. Field 7, estado_pago, is read by no cell, and celdas[0] is left unset
        // here.
        const QString estado = rs.at(i, 6).toString();
        const QString procedencia = rs.at(i, 3).toString();
        f.folioFisico = rs.at(i, 5).toLongLong();
        f.celdas[1] = QString::number(f.folioFisico);
        // A code without a description is shown as the code itself.
        f.celdas[2] = estados.value(estado, estado);
        f.celdas[3] = rs.at(i, 8).toString();
        f.celdas[4] = rs.at(i, 1).toString();
        f.celdas[5] = rs.at(i, 2).toString();
        f.celdas[6] = procedencias.value(procedencia, procedencia);
        f.celdas[7] = consultaBoletasFecha(rs.at(i, 4));
        f.celdas[8] = QString::number(rs.at(i, 9).toLongLong());
        f.celdas[9] = consultaBoletasFechaCorta(rs.at(i, 10));
        f.celdas[10] = consultaBoletasFechaCorta(rs.at(i, 11));
        f.celdas[11] = rs.at(i, 0).toString();
        f.celdas[12] = rs.at(i, 12).toString();
        f.celdas[13] = rs.at(i, 13).toString();
        f.celdas[14] = consultaBoletasFecha(rs.at(i, 14));
        r.filas.push_back(std::move(f));
    }
    return r;
}

// Every folio of the range gets at least one step, with -1 where no row has it. For 10 to 13 and
// rows with folios 10, 12 and 12, the steps are (10, 0), (11, -1), (12, 1), (12, 2), (13, -1). The
// rows must come sorted by physical folio.
std::vector<PasoRecorrido> RecorreFolios(qint64 desde, qint64 hasta, const std::vector<FilaConsulta>& filas)
{
    std::vector<PasoRecorrido> pasos;
    if (hasta < desde)
        return pasos;
    // Space grows with the width of the range and not only with the rows found; LargoRecorrido
    // gives that width beforehand.
    pasos.reserve(static_cast<size_t>(LargoRecorrido(desde, hasta)) + filas.size());
    size_t i = 0;
    // Rows below the range are passed over first; otherwise i would stay on one of them and every
    // folio would come out as missing.
    while (i < filas.size() && filas[i].folioFisico < desde)
        ++i;
    for (qint64 f = desde; f <= hasta; ++f) {
        bool alguna = false;
        for (; i < filas.size() && filas[i].folioFisico == f; ++i) {
            pasos.push_back({f, static_cast<int>(i)});
            alguna = true;
        }
        if (!alguna)
            pasos.push_back({f, -1});
    }
    return pasos;
}

// Both ends count: 10 to 13 is 4, and a reversed range is 0.
qint64 LargoRecorrido(qint64 desde, qint64 hasta) { return hasta < desde ? 0 : hasta - desde + 1; }

// Compares whole descriptions, case included, and not codes such as 'nula'. A text that matches
// none returns nullopt, which leaves the row without a colour from here.
std::optional<ColorFila> ColorEstadoBoleta(const QString& estado)
{
    if (estado == QLatin1String("Cancelada"))
        return ColorFila{192, 255, 192};
    if (estado == QLatin1String("Anulada"))
        return ColorFila{255, 192, 255};
    if (estado == QLatin1String("Pandiente"))
        return ColorFila{192, 255, 255};
    return std::nullopt;
}

}  // namespace kalmeo::finance
