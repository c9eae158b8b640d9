/*
 * Turns typed folio boxes into a checked range and supplies the wording that renditions share,
 * each rule either as a value computed here or as an SQL fragment with bound values. The SQL
 * builders append to the caller's `binds` in the order their placeholders appear, so fragments
 * must enter the statement in the order they were built. The campus functions give the name the
 * reports print, or an empty one that callers treat as a stop.
 */
#include "finance/accounting/rendiciones_comun.h"

#include "finance/cashdesk/informes_boletas.h"
#include "finance/shared/reglas_campus.h"

namespace kalmeo::finance {

namespace {

// A folio typed in a box: digits only (no sign, no thousands point), within the folios' column.
std::optional<qint64> rendicionesEntero(const QString& texto)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    // Comparing with '0' to '9' admits ASCII digits only; a sign, a separator, an inner blank or a
    // digit of another script refuses the whole text.
    for (QChar c : t) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    }
    return FolioDeRango(t);
}

}  // namespace

LecturaRangoFolios LeeRangoFolios(const QString& inicial, const QString& final, const QString& nombreInicial,
                                  const QString& nombreFinal)
{
    // `rango` stays empty until every check has passed, which is how callers recognise a refusal.
    // The first box is checked first, so two bad boxes report only the first.
    LecturaRangoFolios r;
    const auto a = rendicionesEntero(inicial);
    if (!a) {
        r.mensaje = QStringLiteral("\"%1\" debe ser un número de folio entero.").arg(nombreInicial);
        r.caja = 0;
        return r;
    }
    const auto b = rendicionesEntero(final);
    if (!b) {
        r.mensaje = QStringLiteral("\"%1\" debe ser un número de folio entero.").arg(nombreFinal);
        r.caja = 1;
        return r;
    }
    // Equal bounds pass and select a single folio: 120 to 120 is valid, 121 to 120 is refused and
    // sends the focus to the first box.
    if (*a > *b) {
        r.mensaje = QStringLiteral("\"%1\" no puede ser mayor que \"%2\".").arg(nombreInicial, nombreFinal);
        r.caja = 0;
        return r;
    }
    r.rango = RangoFolios{*a, *b};
    return r;
}

QString TablaEtiquetas::etiqueta(const QString& codigo) const
{
    // The match is exact, so codes keep their leading zeros: "010" finds its label, "10" falls
    // through to `otro`.
    for (const EtiquetaCodigo& c : casos) {
        if (codigo == QLatin1String(c.codigo))
            return QString::fromUtf8(c.etiqueta);
    }
    return QString::fromUtf8(otro);
}

QString CasoSql(const QString& expresion, const TablaEtiquetas& tabla, platform::Params& binds)
{
    QString sql = QStringLiteral("CASE ") + expresion;
    // Each case adds two values and the ELSE one more, in placeholder order.
    // kLetraEnsenanzaRendicion, with three cases, therefore appends seven: "996", "PK", "010",
    // "K", "110", "B", "M".
    for (const EtiquetaCodigo& c : tabla.casos) {
        sql += QStringLiteral(" WHEN ? THEN ?");
        binds << QString::fromLatin1(c.codigo) << QString::fromUtf8(c.etiqueta);
    }
    sql += QStringLiteral(" ELSE ? END");
    binds << QString::fromUtf8(tabla.otro);
    return sql;
}

const TablaEtiquetas kNivelPlanilla{
    {{"996", "PreKinder"}, {"010", "Kinder"}, {"110", "Basica"}, {"310", "Media"}}, "PlayGroup"};
const TablaEtiquetas kFormaPagoPlanilla{
    {{"chqe", kEtiquetaCheques}, {"cobr", "Cobranza"}, {"ctdo", "Contado"}, {"depo", "Deposito"}}, ""};
const TablaEtiquetas kConceptoRendicion{{{"ct00", "1/11"}, {"esco", "anualidad"}}, "cuota incorporacion"};
const TablaEtiquetas kLetraEnsenanzaRendicion{{{"996", "PK"}, {"010", "K"}, {"110", "B"}}, "M"};

QString CursoRendicion(const QString& numGra, const QString& codEns)
{
    // Without this check an empty code would take the table's fallback and print a course ending
    // in "M".
    if (codEns.isEmpty())
        return {};
    return numGra + QLatin1Char(' ') + kLetraEnsenanzaRendicion.etiqueta(codEns);
}

namespace {

// The workbook's instalments: the year's fee is paid in eleven, the enrolment fee the first and a
// monthly fee its month less one (March the second).
constexpr char kCuotaConceptoMatricula[] = "ct00";
constexpr char kCuotaMatricula[] = "1 de 11";
constexpr char kCuotaConceptoMensual[] = "esco";
constexpr int kCuotaMesesAntes = 1;
constexpr char kCuotaDeOnce[] = " de 11";
constexpr char kCuotaOtroConcepto[] = "incorporacion";

}  // namespace

// Must give the same text as CuotaRendicionSql; both draw on the constants above. The month
// matters only for "esco": month 3 gives "2 de 11" and month 12 gives "11 de 11".
QString CuotaRendicion(const QString& concepto, int mes)
{
    if (concepto == QLatin1String(kCuotaConceptoMatricula))
        return QString::fromLatin1(kCuotaMatricula);
    if (concepto == QLatin1String(kCuotaConceptoMensual))
        return QString::number(mes - kCuotaMesesAntes) + QLatin1String(kCuotaDeOnce);
    return QString::fromLatin1(kCuotaOtroConcepto);
}

QString CuotaRendicionSql(const QString& concepto, const QString& mes, platform::Params& binds)
{
    // Six values for six placeholders, in the order of the text below; the fourth is the number
    // subtracted from the month and the fifth the suffix CONCAT adds. Reordering either side alone
    // would mislabel the instalments.
    binds << QString::fromLatin1(kCuotaConceptoMatricula) << QString::fromLatin1(kCuotaMatricula)
          << QString::fromLatin1(kCuotaConceptoMensual) << kCuotaMesesAntes << QString::fromLatin1(kCuotaDeOnce)
          << QString::fromLatin1(kCuotaOtroConcepto);
    return QStringLiteral("CASE ") + concepto + QStringLiteral(" WHEN ? THEN ? WHEN ? THEN CONCAT(") + mes +
           QStringLiteral(" - ?, ?) ELSE ? END");
}

// This order fixes both the positions in RepartePorFormaPago's result and the column order of
// ReparteSql.
const QList<ColumnaFormaPago> kFormasPagoRendicion{
    {"chqe", "monto_cheques"}, {"cobr", "monto_cobranza"}, {"ctdo", "monto_efectivo"},
    {"depo", "monto_deposito"}, {"pat", "monto_pat"},      {"tcre", "monto_tcre"},
};

QList<qint64> RepartePorFormaPago(const QList<ColumnaFormaPago>& columnas, const QString& tipoPago, qint64 monto)
{
    QList<qint64> montos;
    montos.reserve(columnas.size());
    // One entry per column even when nothing matches, so positions stay fixed: "ctdo" with 5000
    // gives 0, 0, 5000, 0, 0, 0.
    for (const ColumnaFormaPago& c : columnas)
        montos << (tipoPago == QLatin1String(c.tipoPago) ? monto : 0);
    return montos;
}

QString ReparteSql(const QList<ColumnaFormaPago>& columnas, const QString& tipo, const QString& monto,
                   platform::Params& binds, bool comoSelect)
{
    QStringList partes;
    for (const ColumnaFormaPago& c : columnas) {
        const QString caso = QStringLiteral("CASE WHEN ") + tipo + QStringLiteral(" = ? THEN ") + monto +
                             QStringLiteral(" ELSE ? END");
        // Two values per column, the type and then the zero, so the six rendition columns append
        // twelve. `tipo`, `monto` and the column names go in as SQL text and must be expressions
        // or identifiers, not user input.
        binds << QString::fromLatin1(c.tipoPago) << qint64(0);
        const QString columna = QString::fromLatin1(c.columna);
        // A SELECT list names the expression after it, a SET list assigns it to the column; the
        // bound values are the same in both forms.
        partes << (comoSelect ? caso + QStringLiteral(" AS ") + columna : columna + QStringLiteral(" = ") + caso);
    }
    return partes.join(QStringLiteral(", "));
}

namespace {

QString rendicionesNombreCampus(const QString& campus, platform::Connection& cn)
{
    const QString nombre = NombreCampus(campus, cn);
    // Only the exact full name is shortened; any other, including an empty one, passes through
    // unchanged, which keeps the callers' check for a missing name working.
    if (nombre == QLatin1String("Velmor College Tolvena"))
        return QStringLiteral("Tolvena");
    return nombre;
}

}  // namespace

QString NombreCampusRendicion(platform::Connection& cn)
{
    return rendicionesNombreCampus(CodigoCampus(cn), cn);
}

CampusRendicion CampusDeRendicion(platform::Connection& cn)
{
    // The code is read once and used for both fields, so the name always belongs to the code that
    // AvisoSinCampus would report.
    const QString campus = CodigoCampus(cn);
    return {campus, rendicionesNombreCampus(campus, cn)};
}

QString AvisoSinCampus(const QString& campus)
{
    return QStringLiteral("El colegio de código \"%1\" no tiene nombre en la tabla de colegios (hist_cod_colegio): "
                          "el informe no se puede generar.")
        .arg(campus);
}

QString FormulaEstablo(const QString& nombre)
{
    return QStringLiteral("establo = '") + nombre + QLatin1Char('\'');
}

}  // namespace kalmeo::finance
