/*
 * Turns cash-desk settings and reported payments into the values, grid cells, totals and printer
 * bytes of a mass receipt run. ajustesMasivo is the one function here that takes a database
 * connection; PerfilMasivo::De then picks the dates of one variant, and MesCuota and
 * VencimientoBusqueda read them from that profile. Grid lines filled elsewhere go through
 * CeldasLinea, the range functions, LibroDelMes and MontosLinea, whose amounts PaginaRecibo
 * prints. The 2004 tariff stands apart: CalMenM looks up fixed rule tables by family make-up and
 * position. Settings that cannot be parsed throw, while most lookups that find nothing return an
 * empty value or zero.
 */
#include "finance/cashdesk/boletas_masivas.h"

#include "common/fechas.h"
#include "finance/shared/ajustes_finanzas.h"
#include "finance/shared/error_finanzas.h"
#include "finance/shared/reglas_campus.h"
#include "platform/cp1252.h"

#include <functional>

namespace kalmeo::finance {

using common::Pesos;

namespace {

// Accepts blanks around the date, but the error quotes the text untrimmed, as it was configured.
// Every date in the mass settings passes through here, so the lists built from it hold valid dates
// only.
QDate fechaAjusteMasivo(const QString& clave, const QString& texto)
{
    const QDate d = QDate::fromString(texto.trimmed(), Qt::ISODate);
    if (!d.isValid())
        throw ErrorFinanzas(kErrorTipos, QStringLiteral("No coinciden los tipos: el parámetro %1 de la configuración "
                                                        "tiene la fecha \"%2\".")
                                             .arg(clave, texto));
    return d;
}

// Parses "from>to" pairs separated by commas: "2023-03-05>2023-02-10" gives the key "2023-03-05"
// with the date 10 February 2023. Blank text gives an empty table, which means no corrections at
// all, not the defaults.
QHash<QString, QDate> correccionesVencimiento(const QString& clave, const QString& texto)
{
    QHash<QString, QDate> r;
    for (const QString& par : texto.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QStringList lados = par.split(QLatin1Char('>'));
        // Exactly one ">" is required; a pair without one splits into one piece, a pair with two
        // into three, and both are refused with the whole setting quoted.
        if (lados.size() != 2)
            throw ErrorFinanzas(kErrorTipos, QStringLiteral("No coinciden los tipos: el parámetro %1 de la "
                                                            "configuración vale \"%2\".")
                                                 .arg(clave, texto));
        // The key is written back from the parsed date, not copied from the text, so stray blanks
        // cannot stop VencimientoBusqueda from finding it. When a source date is repeated, the
        // last pair wins.
        r.insert(fechaAjusteMasivo(clave, lados[0]).toString(Qt::ISODate), fechaAjusteMasivo(clave, lados[1]));
    }
    return r;
}

QList<QDate> listaFechasMasivo(const QString& clave, const QString& texto)
{
    QList<QDate> r;
    for (const QString& f : texto.split(QLatin1Char(','), Qt::SkipEmptyParts))
        r << fechaAjusteMasivo(clave, f);
    return r;
}

}  // namespace

// Starts from the defaults in AjustesMasivo and overwrites only what is configured. The settings
// are fetched in one call and then addressed by their position in claves, so reordering that list
// means changing every index below.
AjustesMasivo ajustesMasivo(platform::Connection& cn)
{
    const QStringList claves{QStringLiteral("MasivoVencImpresa"),          QStringLiteral("MasivoVencElectronica"),
                             QStringLiteral("MasivoMatriculaImpresa"),     QStringLiteral("MasivoMatriculaElectronica"),
                             QStringLiteral("MasivoCabecerasRed"),         QStringLiteral("MasivoAnnoInicial"),
                             QStringLiteral("CorreoBoletasMasivas")};
    const QHash<QString, QString> v = ValoresCfgFinanzas(claves, cn);
    AjustesMasivo a;
    // Testing for presence, not for a value, keeps the default when the setting is absent. A
    // setting that is present replaces the whole default table; its pairs are not merged in.
    if (v.contains(claves[0]))
        a.vencImpresa = correccionesVencimiento(claves[0], v.value(claves[0]));
    if (v.contains(claves[1]))
        a.vencElectronica = correccionesVencimiento(claves[1], v.value(claves[1]));
    if (v.contains(claves[2]))
        a.matriculaImpresa = listaFechasMasivo(claves[2], v.value(claves[2]));
    if (v.contains(claves[3]))
        a.matriculaElectronica = listaFechasMasivo(claves[3], v.value(claves[3]));
    if (v.contains(claves[4])) {
        // The default corrections go first because the loop appends; without this, configured
        // entries would be added to them.
        a.cabecerasRed.clear();
        for (const QString& c : v.value(claves[4]).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            // "8005:24>2024" splits at the first colon into conv "8005" and resto "24>2024", and
            // ends as {8005, "24", "2024"}.
            const QString conv = c.section(QLatin1Char(':'), 0, 0).trimmed();
            const QString resto = c.section(QLatin1Char(':'), 1);
            bool ok = false;
            const qint64 n = conv.toLongLong(&ok);
            // section() returns an empty string for a missing field instead of failing, so the ">"
            // has to be looked for explicitly. An empty or non-numeric agreement code leaves ok
            // false.
            if (!ok || !resto.contains(QLatin1Char('>')))
                throw ErrorFinanzas(kErrorTipos, QStringLiteral("No coinciden los tipos: el parámetro %1 de la "
                                                                "configuración vale \"%2\".")
                                                     .arg(claves[4], v.value(claves[4])));
            a.cabecerasRed.append({n, resto.section(QLatin1Char('>'), 0, 0).trimmed(),
                                   resto.section(QLatin1Char('>'), 1).trimmed()});
        }
    }
    a.annoInicial = static_cast<int>(NumeroCfgFinanzas(v, claves[5], a.annoInicial));
    a.correoPorDefecto = v.value(claves[6]);
    return a;
}

// The profile holds its own copies of the chosen tables, so it stays usable after the settings
// object is gone and does not follow later changes to it.
PerfilMasivo PerfilMasivo::De(VarianteMasivo variante, const AjustesMasivo& a)
{
    PerfilMasivo p;
    p.variante = variante;
    const bool elec = variante == VarianteMasivo::Electronica;
    p.correccionVencimiento = elec ? a.vencElectronica : a.vencImpresa;
    p.fechasMatricula = elec ? a.matriculaElectronica : a.matriculaImpresa;
    return p;
}

std::pair<QString, QString> ParametrosConvenio(VarianteMasivo variante, FuentePagos fuente, bool prekinder,
                                               const QString& campusLista)
{
    // A row with soloCorporacionColegio set applies only when the school side uses the
    // corporation's codes. Such a row must stand before the general row of the same variant and
    // source, or the general one would be taken first.
    struct Fila {
        bool electronica;
        FuentePagos fuente;
        bool soloCorporacionColegio;
        const char* colegio;
        const char* prekinder;
    };
    // First row that applies, as the window's table reads.
    static const Fila tabla[] = {
        {false, FuentePagos::BCI, false, "CodConvBCIVQ", "CodConvBCIPK"},
        {false, FuentePagos::ZUR, false, "CCVQ", "CCPK"},
        {false, FuentePagos::Upago, false, "CCVQ", "CCPK"},
        {true, FuentePagos::BCI, true, "CodConvBCICOR", "CodConvBCIPKC"},
        {true, FuentePagos::BCI, false, "CodConvBCIVQ", "CodConvBCIPK"},
        {true, FuentePagos::ZUR, false, "CCVQ", "CCPK"},
        {true, FuentePagos::Upago, false, "CodConvUPAGOVQ", "CodConvUPAGOVQ"},
    };
    const bool elec = variante == VarianteMasivo::Electronica;
    // Pre-kinder switches the corporation row off: electronic BCI with "Corporacion VQ" gives
    // CodConvBCICOR and CodConvBCIPKC, but with prekinder true it falls to the next row,
    // CodConvBCIVQ and CodConvBCIPK. The list text is compared exactly, capitals and blanks
    // included.
    const bool corporacion = !prekinder && campusLista == QLatin1String("Corporacion VQ");
    for (const Fila& f : tabla) {
        if (f.electronica != elec || f.fuente != fuente || (f.soloCorporacionColegio && !corporacion))
            continue;
        return {QString::fromLatin1(f.colegio), QString::fromLatin1(f.prekinder)};
    }
    // Every pairing of the two variants with the three sources has a general row, so this pair of
    // empty names is reached only by a value outside the enumerations.
    return {};
}

// The stored text is not always the enumerator's name, as ZUR shows, so it cannot be derived from
// the enumeration.
QString OrigenFuente(FuentePagos fuente)
{
    switch (fuente) {
    case FuentePagos::BCI: return QStringLiteral("BCI");
    case FuentePagos::ZUR: return QStringLiteral("RECSA");
    case FuentePagos::Upago: return QStringLiteral("UPAGO");
    }
    return {};
}

// Later assignments override earlier ones. An electronic Upago payment therefore ends as "upag"
// even where the cheque rule applies, while the printed variant keeps "cobr" or "depo" whatever
// the campus.
QString FormaPagoMasivo(VarianteMasivo variante, FuentePagos fuente, const QString& codColegioInstalacion)
{
    QString forma = fuente == FuentePagos::ZUR ? QStringLiteral("cobr") : QStringLiteral("depo");
    if (variante == VarianteMasivo::Electronica) {
        if (aplica(ReglaCampus::MasivoPagoCheque, codColegioInstalacion))
            forma = QStringLiteral("chqe");
        if (fuente == FuentePagos::Upago)
            forma = QStringLiteral("upag");
    }
    return forma;
}

std::pair<QString, QString> BodegaYCodigoPago(FuentePagos fuente)
{
    switch (fuente) {
    case FuentePagos::BCI: return {QStringLiteral("Bodega_BCI"), QStringLiteral("104")};
    case FuentePagos::ZUR: return {QStringLiteral("Bodega_ZUR"), QStringLiteral("103")};
    case FuentePagos::Upago: return {QStringLiteral("Bodega_UPAGO"), QStringLiteral("109")};
    }
    return {};
}

std::optional<int> AnnoCuotaDeCabecera(const QString& cabBol)
{
    const QString t = cabBol.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    // Comparing with '0' to '9' admits ASCII digits only; signs, inner blanks and other scripts'
    // digits yield nullopt.
    for (const QChar c : t) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    }
    // At most four checked digits remain, so the conversion can neither fail nor overflow.
    // "6002024" gives 2024, and a short header "24" gives 24, not 2024.
    return t.right(4).toInt();
}

// Expects the due date as reported, since that is what the enrolment list holds: with the
// electronic defaults 2025-11-06 gives 2, not 11. An invalid date gives 0, QDate's month for no
// date.
int MesCuota(const QDate& vencimiento, const PerfilMasivo& perfil)
{
    if (perfil.fechasMatricula.contains(vencimiento))
        return 2;
    return vencimiento.month();
}

// The electronic default turns 2026-03-05 into 2026-02-10; a date without a correction comes back
// unchanged, and so does an invalid one, whose text matches no key.
QDate VencimientoBusqueda(const QDate& vencimiento, const PerfilMasivo& perfil)
{
    return perfil.correccionVencimiento.value(vencimiento.toString(Qt::ISODate), vencimiento);
}

QString TextoCursoMasivo(const QString& codDes, int numGra, const QString& letCur)
{
    const QString codigo = codDes.trimmed().toUpper();
    const QString letra = letCur.trimmed().toUpper();
    if (codigo == QLatin1String("K") || codigo == QLatin1String("PK"))
        return QStringLiteral("Kº") + letra;
    // Grade 3, letter "a" and code "EB" give "3ºA EB". Letter and code go in through one arg call,
    // so a percent sign in the letter is not taken for a placeholder.
    if (codigo == QLatin1String("EB") || codigo == QLatin1String("EM"))
        return QStringLiteral("%1º%2 %3").arg(numGra).arg(letra, codigo);
    if (codigo == QLatin1String("PG"))
        return QStringLiteral("PGº") + letra;
    return {};
}

// sinDeuda is tested before cancelada, so a line carrying both marks reads "Por devolver". Eight
// digits is a minimum width: 123 shows as "00000123" and a longer folio is shown in full.
QString LineaMasiva::textoFolio() const
{
    if (sinDeuda)
        return QStringLiteral("Por devolver");
    if (cancelada)
        return QStringLiteral("Cancelada");
    return QStringLiteral("%1").arg(folio, 8, 10, QLatin1Char('0'));
}

// The titles are separated by bars and must keep the order of the indexes in CeldasLinea. There
// are 25 of them, for columns 0 to 24; column 25, the scholarship, has no title.
const char* const kCabeceraGrilla =
    " Rut apoderado |Nombre Apoderado  |Mensualidad |Excención   | Total x Alumno  | Total x Grupo  |^ Nº Boleta   "
    "|Pagado   |Nombre Alumnos        |Curso  |Fecha Venc.|Fecha Recaud.|Rut Alumno|AVANCEGRUPO     |NULA |CAB_BOL "
    "|NUM_CUP |CONVENIO|COLEGIO|CODENS|NIVEL|Folio Detalle|Folio Cuponera|Folio Cupon|Valor Cupon";

// The list starts with 26 empty cells, and columns 13, 19 and 20 are left that way.
QStringList CeldasLinea(const LineaMasiva& l)
{
    QStringList c(kColumnasGrilla);
    // An amount that is absent gives an empty cell, which keeps it apart from a real zero.
    const auto pesos = [](const std::optional<Pesos>& p) { return p ? p->texto() : QString(); };
    c[0] = l.rutApo;
    c[1] = l.nombreApo;
    c[2] = l.mensualidad.texto();
    c[3] = l.exencion.texto();
    c[4] = l.totalAlumno.texto();
    c[5] = pesos(l.totalGrupo);
    c[6] = l.textoFolio();
    c[7] = pesos(l.pagado);
    c[8] = l.nombreAlumno;
    c[9] = l.curso;
    c[10] = l.vencimiento.toString(QStringLiteral("dd/MM/yyyy"));
    c[11] = l.recaudacion.toString(QStringLiteral("dd/MM/yyyy"));
    c[12] = l.rutAlu;
    c[14] = QStringLiteral("0");
    // The column titled CAB_BOL receives the fee year, not the line's cabBol text.
    c[15] = QString::number(l.anno);
    c[16] = l.numCup;
    c[17] = l.convenio;
    if (!l.legado) {
        c[18] = l.colegio;
        c[21] = QString::number(l.folioDtll);
        c[25] = pesos(l.beca);
    }
    // Coupon cells are filled only on a group's last line and only when a coupon was found, so the
    // zero default folios do not show as if they were coupon numbers.
    if (l.ultimaDelGrupo && !l.legado && l.valorCupon) {
        c[22] = QString::number(l.folioCuponera);
        c[23] = QString::number(l.folioCupon);
        c[24] = l.valorCupon->texto();
    }
    return c;
}

QStringList GruposConDiferencia(const std::vector<LineaMasiva>& lineas, RangoMasivo rango)
{
    QStringList r;
    if (!rango.valido(static_cast<int>(lineas.size())))
        return r;
    // A group counts when any of its lines is in the range; its figures are on its last line.
    for (int i = rango.desde; i <= rango.hasta; ++i) {
        int ultima = i;
        // The size test stops the search at the last line even if no line there is marked as
        // ending its group.
        while (ultima + 1 < static_cast<int>(lineas.size()) && !lineas[ultima].ultimaDelGrupo)
            ++ultima;
        const LineaMasiva& l = lineas[ultima];
        // A guardian may have several differing groups in the range; the contains test lists the
        // RUT once, in order of first appearance.
        if (l.diferencia && !r.contains(l.rutApo))
            r << l.rutApo;
        // Jumping to the group's last line lets the loop's increment land on the next group, so no
        // group is examined twice.
        i = ultima;
    }
    return r;
}

// Looks at each line by itself and stays within the range, unlike GruposConDiferencia. Paid lines
// are left out because they carry folio 0.
std::vector<qint64> FoliosDelRango(const std::vector<LineaMasiva>& lineas, RangoMasivo rango)
{
    std::vector<qint64> r;
    if (!rango.valido(static_cast<int>(lineas.size())))
        return r;
    for (int i = rango.desde; i <= rango.hasta; ++i) {
        if (!lineas[i].cancelada)
            r.push_back(lineas[i].folio);
    }
    return r;
}

// Groups neighbours and does not sort: a date that returns after another date gets a second row.
// Payments of 10 and 20 on one day and 5 on the next give rows of 30 and 5 and a total of 35. With
// no lines the result is one undated zero row and a zero total.
std::vector<std::pair<QString, Pesos>> LibroDelMes(const std::vector<LineaMasiva>& lineas)
{
    std::vector<std::pair<QString, Pesos>> r;
    const auto fecha = [&](size_t i) {
        return i < lineas.size() ? lineas[i].recaudacion.toString(QStringLiteral("dd/MM/yyyy")) : QString();
    };
    // What a month with nothing left to pay received is to be returned, not paid.
    const auto pagado = [&](size_t i) {
        // Only a group's last line holds an amount, so the other lines count as zero and the
        // payment is added once.
        return i < lineas.size() && !lineas[i].sinDeuda ? lineas[i].pagado.value_or(Pesos()) : Pesos();
    };
    QString actual = fecha(0);
    Pesos dia = pagado(0), mes;
    // The grid's empty row after the last line takes part, as on the window.
    for (size_t i = 1; i <= lineas.size(); ++i) {
        if (fecha(i) == actual) {
            dia = dia + pagado(i);
        } else if (!fecha(i).trimmed().isEmpty()) {
            // A run is closed only when a different, non-empty date appears. An undated line in
            // the middle neither closes the run nor adds its amount, so equal dates on both sides
            // of it stay in one row.
            r.emplace_back(actual, dia);
            mes = mes + dia;
            actual = fecha(i);
            dia = pagado(i);
        }
    }
    // The empty row past the end never closes a run, so the last one has to be written and added
    // to the month here.
    r.emplace_back(actual, dia);
    mes = mes + dia;
    r.emplace_back(QStringLiteral("TOTAL DEL MES"), mes);
    return r;
}

// With zero-fee month 2 in 2005, month 2 reads as March's name with " 1 de 2." and month 3 as
// March's name with " 2 de 2.". The m % 12 + 1 step wraps December round to January, where m + 1
// would give 13.
QString TextoPeriodo(int m, int y, int n)
{
    if (y > 2004 && m == n)
        return common::NombreMes(m % 12 + 1) + QStringLiteral(" 1 de 2.");
    if (y > 2004 && m == n + 1)
        return common::NombreMes(m) + QStringLiteral(" 2 de 2.");
    return common::NombreMes(m);
}

QString CampoPeriodo(const QString& periodo, const QString& anno)
{
    // Only the bare month name matches; a period with a " 1 de 2." or " 2 de 2." ending takes the
    // general form with the year.
    if (periodo == QLatin1String("Febrero"))
        return QStringLiteral("1 de 11 ");
    return periodo + QLatin1Char(' ') + anno;
}

MontosImpresos MontosLinea(const LineaMasiva& l)
{
    MontosImpresos m;
    m.total = l.mensualidad;
    m.beca = l.beca.value_or(Pesos());
    // The line's exemption already includes the scholarship, so it is taken out to avoid printing
    // it twice: 5000 with a scholarship of 3000 leaves 2000. The net is copied from the line, not
    // recalculated here.
    m.exencion = l.exencion - m.beca;
    m.neto = l.totalAlumno;
    return m;
}

QByteArray PaginaRecibo(const PaginaMasiva& p)
{
    // Index i is printed line i + 1. Entries left empty still print as blank lines, and together
    // they fix the page length, so adding or dropping one shifts everything below it and the pages
    // that follow.
    QStringList lineas(51);
    const auto blancos = [](int n) { return QString(n, QLatin1Char(' ')); };
    lineas[0] = QString(QChar(15));
    lineas[18] = blancos(23) + p.nombreApo.left(31) + blancos(11) + p.rutApo;
    lineas[20] = blancos(23) + p.nombreAlumno;
    // The February text is nine characters long, so its wider gap of 40 puts the course where a
    // 15-character period such as "Septiembre 2024" puts it with 34.
    if (p.periodo == QLatin1String("Febrero"))
        lineas[22] = blancos(23) + CampoPeriodo(p.periodo, p.anno) + blancos(40) + p.curso;
    else
        lineas[22] = blancos(23) + CampoPeriodo(p.periodo, p.anno) + blancos(34) + p.curso;
    lineas[24] = blancos(25) + p.montos.neto.texto() + blancos(15) + p.palabras;
    lineas[31] = blancos(51) + p.montos.total.texto();
    // Four more blanks push a zero to the right, since it is narrower than the usual amounts; the
    // exemption line does the same.
    lineas[33] = blancos(51) + (p.montos.beca.valor() == 0 ? blancos(4) : QString()) + p.montos.beca.texto() +
                 blancos(20) + QStringLiteral("0");
    lineas[35] = blancos(51) + (p.montos.exencion.valor() == 0 ? blancos(4) : QString()) +
                 p.montos.exencion.texto() + blancos(20) + p.montos.neto.texto();
    lineas[37] = lineas[39] = lineas[41] = blancos(72);
    lineas[43] = blancos(76) + p.montos.neto.texto();
    lineas[48] = blancos(20) + p.emision.toString(QStringLiteral("dd/MM/yyyy"));
    QByteArray r;
    // Conversion to the single-byte code page is done line by line, and the CR LF is added
    // afterwards as raw bytes, including after the last line.
    for (const QString& l : lineas)
        r += platform::toCp1252(l) + "\r\n";
    return r;
}

QByteArray ReinicioImpresora()
{
    // ESC "@" is the ESC/P command that initialises the printer, clearing modes set while
    // printing. The hex escape ends at "@" because that is not a hex digit; a digit or a letter
    // from a to f there would be absorbed into it.
    return QByteArray("\x1b@\r\n");
}

int MesRetiroContable2004(const QDate& retiro)
{
    // A Null or empty withdrawal date (no date at all) is no withdrawal, like the legacy mark.
    if (!retiro.isValid() || retiro == QDate(1111, 11, 11))
        return 12;
    // This test must come before the day rule, which would give 2 for 20 February. From March on,
    // the 15th still drops the month: 15 May gives 4 and 16 May gives 5. The year is not looked
    // at.
    if (retiro.month() <= 2)
        return 0;
    return retiro.day() <= 15 ? retiro.month() - 1 : retiro.month();
}

// The 15th is again the limit: 15 April gives 4 and 16 April gives 5. Enrolment after 15 December
// gives 13, beyond any month of the year, so callers must not use the result as a month index
// unchecked.
int MesIngresoContable2004(const QDate& ingreso)
{
    if (ingreso.month() == 1)
        return 0;
    return ingreso.day() <= 15 ? ingreso.month() : ingreso.month() + 1;
}

namespace {

// One student seen within the family: T, S and P are the counts the rules compare, and k is the
// position they test. escolar and prekinder are never both true, but both are false for a teaching
// type outside the known codes.
struct Familia2004 {
    int T, S, P, k;
    bool escolar, prekinder;
};

struct Regla2004 {
    std::function<bool(const Familia2004&)> aplica;
    qint64 n;
    qint64 l;  // 0: the group's list fee stays
};

bool esEscolar2004(const QString& t)
{
    return t == QLatin1String("010") || t == QLatin1String("110") || t == QLatin1String("310");
}

// One family rule: T students, S school and P pre-kinder (-1: any), and the student's kind or k.
enum class Quien2004 { Cualquiera, Escolar, Prekinder, OtroQuePrekinder, EscolarOPrekinder };
// Builds a rule whose test needs every condition to hold. T must match exactly, a negative S or P
// matches any count, and an empty ks matches any position.
Regla2004 regla2004(int T, int S, int P, Quien2004 quien, std::initializer_list<int> ks, qint64 n, qint64 l)
{
    // The positions are copied into a vector that the lambda captures by value. An
    // initializer_list only refers to a temporary array, which is gone by the time the rule is
    // evaluated.
    const std::vector<int> posiciones(ks);
    return {[=](const Familia2004& f) {
                if (f.T != T || (S >= 0 && f.S != S) || (P >= 0 && f.P != P))
                    return false;
                switch (quien) {
                case Quien2004::Escolar: if (!f.escolar) return false; break;
                case Quien2004::Prekinder: if (!f.prekinder) return false; break;
                case Quien2004::OtroQuePrekinder: if (f.prekinder) return false; break;
                case Quien2004::EscolarOPrekinder: if (!f.escolar && !f.prekinder) return false; break;
                case Quien2004::Cualquiera: break;
                }
                return posiciones.empty() || std::find(posiciones.begin(), posiciones.end(), f.k) != posiciones.end();
            },
            n, l};
}

// Built on first use and kept for the whole run, so the returned reference stays valid. The last
// two numbers are the amount charged and the list fee: the second of two school children pays
// 15000 against 21000.
const std::vector<Regla2004>& reglasGrupo1()
{
    using Q = Quien2004;
    static const std::vector<Regla2004> r{
        regla2004(1, -1, -1, Q::Prekinder, {}, 25000, 25000),     regla2004(1, -1, -1, Q::OtroQuePrekinder, {}, 21000, 21000),
        regla2004(2, 2, 0, Q::Cualquiera, {1}, 21000, 21000),     regla2004(2, 2, 0, Q::Cualquiera, {2}, 15000, 21000),
        regla2004(2, 1, 1, Q::Escolar, {}, 16000, 21000),         regla2004(2, 1, 1, Q::Prekinder, {}, 25000, 25000),
        regla2004(2, 0, 2, Q::Cualquiera, {1}, 25000, 25000),     regla2004(2, 0, 2, Q::Cualquiera, {2}, 20000, 25000),
        regla2004(3, 3, 0, Q::Cualquiera, {1}, 21000, 21000),     regla2004(3, 3, 0, Q::Cualquiera, {2, 3}, 14000, 21000),
        regla2004(3, 2, 1, Q::Escolar, {}, 14000, 21000),         regla2004(3, 2, 1, Q::Prekinder, {}, 25000, 25000),
        regla2004(3, 1, 2, Q::Escolar, {}, 12000, 21000),         regla2004(3, 1, 2, Q::Prekinder, {}, 25000, 25000),
        regla2004(3, 0, 3, Q::Cualquiera, {1, 2}, 25000, 25000),  regla2004(3, 0, 3, Q::Cualquiera, {3}, 17000, 25000),
        regla2004(4, 4, 0, Q::Cualquiera, {1}, 21000, 21000),     regla2004(4, 4, 0, Q::Cualquiera, {2, 3, 4}, 15000, 21000),
        regla2004(4, 3, 1, Q::Escolar, {}, 15000, 21000),         regla2004(4, 3, 1, Q::Prekinder, {}, 25000, 25000),
        regla2004(4, 2, 2, Q::Escolar, {}, 14000, 21000),         regla2004(4, 2, 2, Q::Prekinder, {}, 25000, 25000),
        regla2004(4, 1, 3, Q::Escolar, {}, 6000, 21000),          regla2004(4, 1, 3, Q::Prekinder, {}, 25000, 25000),
    };
    return r;
}

// The zero in the last place keeps the 28000 list fee set by CalMenM. A lone student matches only
// with a school or pre-kinder type here, whereas the first group also accepts other types.
const std::vector<Regla2004>& reglasGrupo2()
{
    using Q = Quien2004;
    static const std::vector<Regla2004> r{
        regla2004(1, -1, -1, Q::EscolarOPrekinder, {}, 28000, 0),
        regla2004(2, 2, 0, Q::Cualquiera, {1}, 28000, 0),         regla2004(2, 2, 0, Q::Cualquiera, {2}, 21000, 0),
        regla2004(2, 1, 1, Q::Escolar, {}, 21000, 0),             regla2004(2, 1, 1, Q::Prekinder, {}, 28000, 0),
        regla2004(2, 0, 2, Q::Cualquiera, {1}, 28000, 0),         regla2004(2, 0, 2, Q::Cualquiera, {2}, 21000, 0),
        regla2004(3, 3, 0, Q::Cualquiera, {1}, 28000, 0),         regla2004(3, 3, 0, Q::Cualquiera, {2, 3}, 21000, 0),
        regla2004(3, 2, 1, Q::Escolar, {}, 21000, 0),             regla2004(3, 2, 1, Q::Prekinder, {}, 28000, 0),
        regla2004(3, 1, 2, Q::Escolar, {}, 14000, 0),             regla2004(3, 1, 2, Q::Prekinder, {}, 28000, 0),
        regla2004(3, 0, 3, Q::Cualquiera, {1, 2}, 28000, 0),      regla2004(3, 0, 3, Q::Cualquiera, {3}, 14000, 0),
        regla2004(4, 4, 0, Q::Cualquiera, {1}, 28000, 0),         regla2004(4, 4, 0, Q::Cualquiera, {2, 3}, 21000, 0),
        regla2004(4, 4, 0, Q::Cualquiera, {4}, 20000, 0),
        regla2004(4, 3, 1, Q::Escolar, {1, 2}, 21000, 0),         regla2004(4, 3, 1, Q::Escolar, {3}, 20000, 0),
        regla2004(4, 3, 1, Q::Prekinder, {}, 28000, 0),
        regla2004(4, 2, 2, Q::Escolar, {}, 17000, 0),             regla2004(4, 2, 2, Q::Prekinder, {}, 28000, 0),
        regla2004(4, 1, 3, Q::Escolar, {}, 6000, 0),              regla2004(4, 1, 3, Q::Prekinder, {}, 28000, 0),
    };
    return r;
}

// f × N, to the nearest peso with halves to the even one.
qint64 conFactor2004(bool conConvenio, qint64 n)
{
    // Multiplies by 7 and divides by 10 in integers, widened to 128 bits so the product cannot
    // overflow. 21000 gives 14700 exactly; the rounding matters only for amounts not divisible by
    // ten, as 15005 would give 10503.5 and so 10504.
    return conConvenio ? common::Redondea(static_cast<__int128>(n) * 7, 10, common::Redondeo::MitadPar) : n;
}

}  // namespace

// Finds the charge, the list fee and the half fee first, then applies the scholarships, and
// returns the charge with what is left of the list fee. The agreement code is trimmed, but tipoEns
// must match exactly.
std::pair<Pesos, Pesos> CalMenM(const QString& convenio, const QString& tipoEns, int T, int S, int P, bool conConvenio,
                                bool beca, bool mediaBeca, int k)
{
    const QString c = convenio.trimmed();
    const Familia2004 f{T, S, P, k, esEscolar2004(tipoEns), tipoEns == QLatin1String("996")};
    qint64 monto = 0, lista = 0, mitad = 0;
    bool hubo = false;
    // This agreement depends only on the teaching type and on whether k is 1 or higher; the family
    // counts and conConvenio play no part. Type "310" with k 2 is charged 6250 of 12500. An
    // unknown type, or k below 1, gives two zeros.
    if (c == QLatin1String("604")) {
        struct Tarifa { const char* tipo; qint64 l, n1, n2, h; };
        static const Tarifa tarifas[] = {{"010", 11500, 11500, 5750, 5750}, {"110", 12000, 12000, 6000, 6000},
                                         {"310", 12500, 12500, 6250, 6250}, {"996", 15000, 15000, 15000, 7500}};
        for (const Tarifa& t : tarifas) {
            if (tipoEns != QLatin1String(t.tipo) || k < 1)
                continue;
            lista = t.l;
            monto = k == 1 ? t.n1 : t.n2;
            mitad = t.h;
            hubo = true;
        }
    } else if (c == QLatin1String("600") || c == QLatin1String("601") || c == QLatin1String("603") ||
               c == QLatin1String("602")) {
        const bool segundo = c == QLatin1String("602");
        // The list fee is set before the search, so a family that matches no rule gets a charge of
        // 0 and the full 21000 or 28000 as the difference.
        lista = segundo ? 28000 : 21000;
        for (const Regla2004& r : segundo ? reglasGrupo2() : reglasGrupo1()) {
            if (!r.aplica(f))
                continue;
            // The factor lowers the charge but not the list fee, so 21000 becomes 14700 and the
            // remaining 6300 appears in the second amount.
            monto = conFactor2004(conConvenio, r.n);
            if (r.l != 0)
                lista = r.l;
            // Taken after the rule has had its chance to replace the list fee, so a pre-kinder fee
            // of 25000 gives 12500. The agreement factor does not touch this half.
            mitad = lista / 2;
            hubo = true;
            break;
        }
    } else {
        return {Pesos(), Pesos()};
    }
    if (hubo) {
        if (beca)
            monto = 0;
        // Applied after the full scholarship, so with both flags set the half fee is charged.
        if (mediaBeca)
            monto = mitad;
    }
    return {Pesos(monto), Pesos(lista - monto)};
}

}  // namespace kalmeo::finance
