/*
 * Counts the applications and enrolments of one teaching type and year by grade and shift, and
 * turns the result into an HTML bulletin ready to be mailed. The window's choices become a
 * RangoExamen in RangoSeleccion, and CuentaEstadisticas fills a TablaEstadistica from it.
 * EtapaEstadisticas then stores that table in a temporary database, and LeeEtapaEstadisticas reads
 * it back as texts for LineasBoletin, so the staging has to come before the bulletin. The eighteen
 * counts keep one layout all the way: six groups of three, for the columns H, M and T.
 * PreparaCorreoBoletin also changes the mail settings shared through admin::correo().
 */
#include "students/admissions/estadisticas.h"

#include "common/base_temporal.h"
#include "common/fechas.h"
#include "common/ini.h"
#include "common/lookups.h"
#include "platform/file_writer.h"
#include "platform/text_file.h"
#include "platform/scratch_db.h"
#include "platform/values.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <map>
#include <stdexcept>

namespace kalmeo::students {

int PrimerAnnoEstadisticas(platform::Connection& cn)
{
    return common::AjusteEnteroCfg("PrimerAnnoEstadisticas", 2005, 1901, 9999, cn);
}

namespace {

// Entry 0 is the "all dates" line that ListaFechaUnica puts first, so the earliest real date is
// entry 1. A list without dates gives an empty text, which RangoFechas turns into no range.
QString desdeListaEstadistica(const QStringList& lista)
{
    return lista.size() > 1 ? FechaListaSql(lista.at(1)) : QString();
}

}  // namespace

// Turns a list date into the form the queries compare: "05-03-2018" becomes "2018-03-05". The
// lengths are checked first, so "5-3-2018" gives an empty text, and so does an impossible day such
// as "31-02-2018".
QString FechaListaSql(const QString& texto)
{
    // The zero date passes unchanged, so it can serve as a limit. Compared as text it sorts before
    // every real date.
    if (texto == QLatin1String("0000-00-00"))
        return texto;
    const QStringList partes = texto.split(QLatin1Char('-'));
    if (partes.size() != 3 || partes.at(0).size() != 2 || partes.at(1).size() != 2 || partes.at(2).size() != 4)
        return {};
    const QDate d(partes.at(2).toInt(), partes.at(1).toInt(), partes.at(0).toInt());
    return d.isValid() ? d.toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

// Gives inclusive limits as yyyy-MM-dd, or none when the chosen way of searching is not fully
// filled in.
std::optional<RangoExamen> RangoFechas(const SeleccionFechas& s)
{
    RangoExamen r;
    switch (s.busqueda) {
    case BusquedaFecha::Unica:
        if (s.elegidaUnica.isEmpty())
            return std::nullopt;
        // "All" runs from the first to the last date of the list, which relies on the list being
        // in date order. LeeFechasExamen delivers it that way.
        if (s.elegidaUnica == QLatin1String(kTodasLasFechas)) {
            r.inicio = desdeListaEstadistica(s.listaUnica);
            r.fin = s.listaUnica.size() > 1 ? FechaListaSql(s.listaUnica.last()) : QString();
        } else {
            // One date alone gives a range of a single day. With hastaEstaFecha the range opens at
            // the earliest date of the list: for 05-03-2018, 12-03-2018 and 20-03-2018, choosing
            // the second covers 5 to 12 March.
            r.fin = FechaListaSql(s.elegidaUnica);
            r.inicio = s.hastaEstaFecha ? desdeListaEstadistica(s.listaUnica) : r.fin;
        }
        break;
    case BusquedaFecha::Automatica:
        if (s.del.isEmpty() || s.al.isEmpty())
            return std::nullopt;
        r.inicio = FechaListaSql(s.del);
        r.fin = FechaListaSql(s.al);
        break;
    case BusquedaFecha::Manual:
        if (!s.desde.isValid() || !s.hasta.isValid())
            return std::nullopt;
        r.inicio = s.desde.toString(QStringLiteral("yyyy-MM-dd"));
        r.fin = s.hasta.toString(QStringLiteral("yyyy-MM-dd"));
        break;
    case BusquedaFecha::Ninguna:
        return std::nullopt;
    }
    // Catches the texts FechaListaSql refused and the lists without dates, so a range that is
    // returned has both ends.
    if (r.inicio.isEmpty() || r.fin.isEmpty())
        return std::nullopt;
    return r;
}

// The type, the year and the printer must all be chosen before the dates are looked at. The caller
// gets the same empty answer whichever one is lacking.
std::optional<RangoExamen> RangoSeleccion(const SeleccionEstadistica& s)
{
    if (s.tipoEnsenanza.isEmpty() || s.anno.isEmpty() || s.impresora.isEmpty())
        return std::nullopt;
    return RangoFechas(s.fechas);
}

// `desde` must be yyyy-MM-dd, because the server compares it as text with the formatted exam date.
// When it is given, applications without an exam date drop out, since a NULL does not satisfy the
// comparison.
FechasExamen LeeFechasExamen(platform::Connection& cn, const QString& anno, const QString& desEns,
                             const QString& desde)
{
    QString sql = QStringLiteral(
        "SELECT DISTINCT date_format(pc.vii_hor_eval, '%Y-%m-%d') AS feceval"
        " FROM postulaciones pc JOIN postulantes p ON p.ci_alu = pc.ci_alu"
        " WHERE pc.anno_pos_alu = ?"
        " AND p.cod_ens = (SELECT cod_ens FROM codigos_ensenanza WHERE des_ens = ? LIMIT 1)");
    platform::Params params{anno, desEns};
    if (!desde.isEmpty()) {
        sql += QStringLiteral(" AND date_format(pc.vii_hor_eval, '%Y-%m-%d') >= ?");
        params << desde;
    }
    // Sorting the yyyy-MM-dd form gives date order. The dd-MM-yyyy texts built below would not
    // sort by date, so the order has to come from here.
    sql += QStringLiteral(" ORDER BY feceval");
    platform::RecordSet rs = cn.query(sql, params);
    FechasExamen f;
    // Taken before the NULL dates are skipped: a year whose applications have no exam date yet
    // still has rows, although `fechas` stays empty.
    f.hayFilas = !rs.isEmpty();
    for (; !rs.eof(); rs.moveNext()) {
        const platform::Field campo = rs.field(0);
        if (campo.isNull())
            continue;
        const QString t = campo.toString();
        // The zero date is no valid QDate and would be lost in the conversion below, so it is kept
        // as it came.
        if (t == QLatin1String("0000-00-00")) {
            f.fechas << t;
            continue;
        }
        const QDate d = QDate::fromString(t, QStringLiteral("yyyy-MM-dd"));
        if (d.isValid())
            f.fechas << d.toString(QStringLiteral("dd-MM-yyyy"));
    }
    return f;
}

// The "all" entry goes first and the dates follow in their order, which is what RangoFechas
// expects. The zero date is not offered. When rows exist but none has a date, "all" is the only
// entry and choosing it gives no range.
QStringList ListaFechaUnica(const FechasExamen& f)
{
    QStringList lista;
    if (f.hayFilas)
        lista << QString::fromLatin1(kTodasLasFechas);
    for (const QString& t : f.fechas)
        if (t != QLatin1String("0000-00-00"))
            lista << t;
    return lista;
}

// --- The counts --------------------------------------------------------------------------------

namespace {

// Orders the map by grade and then by shift. Keys have to be built with an upper-cased shift, or a
// count stored under "m" would not be found under "M".
struct ClaveFilaEstadistica {
    int grado;
    QString jornada;  // cod_jor, upper-cased: the server compares it without regard to case
    bool operator<(const ClaveFilaEstadistica& o) const
    {
        return grado != o.grado ? grado < o.grado : jornada < o.jornada;
    }
};

// The answer is the position of the situation's group in the eighteen counts; times three it gives
// the group's first column. "R" gives 3, so columns 9 and 10. Group 0 is everyone registered and
// group 5 the enrolled, and neither is a situation. Any other text gives -1.
int grupoSituacion(const QString& sit)
{
    if (sit == QLatin1String("A"))
        return 1;
    if (sit == QLatin1String("P"))
        return 2;
    if (sit == QLatin1String("R"))
        return 3;
    if (sit == QLatin1String("F"))
        return 4;
    return -1;
}

void sumaCuentas(Cuentas& a, const Cuentas& b)
{
    for (size_t i = 0; i < a.size(); ++i)
        a[i] += b[i];
}

}  // namespace

// Runs two queries, one for the layout and one for the counts, then builds the rows from grades
// and shifts and not from the counts. A combination without students therefore still has its row
// of zeros, and a count whose grade or shift is not in the layout appears in no row or total.
TablaEstadistica CuentaEstadisticas(platform::Connection& cn, const QString& desEns, const QString& anno,
                                    const RangoExamen& rango)
{
    TablaEstadistica t;
    t.desEns = desEns;
    t.anno = anno;
    t.rango = rango;
    // The type and the shifts that lay out the table, in one statement: every shift beside the
    // type's row (a NULL shift when there is none, a NULL type when the description names none).
    QString gradoMax;
    std::vector<std::pair<QString, QString>> jornadas;  // cod_jor, des_jor, both cut to ten
    {
        platform::RecordSet rs = cn.query(
            QStringLiteral("SELECT t.cod_ens, t.num_gra_max, j.cod_jor, j.des_jor FROM (SELECT 1) uno "
                           "LEFT JOIN (SELECT cod_ens, num_gra_max FROM codigos_ensenanza WHERE des_ens = ? LIMIT 1) t "
                           "ON 1 LEFT JOIN jornadas j ON 1 ORDER BY j.des_jor"),
            {desEns});
        for (; !rs.eof(); rs.moveNext()) {
            // The type's columns repeat on every shift's row, so assigning them again changes
            // nothing. They stay empty when the description names no type.
            if (!rs.field(0).isNull()) {
                t.codEns = rs.field(0).toString();
                gradoMax = rs.field(1).toString().trimmed();
            }
            if (rs.field(2).isNull())
                continue;
            jornadas.emplace_back(rs.field(2).toString().left(10), rs.field(3).toString().left(10));
            t.jornadas << jornadas.back().second;
        }
    }
    // The grades to lay out depend on this number, so a maximum that is not numeric ends the count
    // with an exception before the second query.
    if (!platform::isNumeric(gradoMax))
        throw std::runtime_error("13 No coinciden los tipos");
    t.gradoMaximo = static_cast<int>(platform::val(gradoMax));

    // Both counts in one statement, each starting from the chosen year's rows (its applications,
    // its enrolments) and reaching the rest by key, in that order: left to the statistics of a
    // campus holding many years, the server may start from every year's applications instead. Each
    // count's shift has a column of its own, so no two tables' texts meet in one column.
    std::map<ClaveFilaEstadistica, Cuentas> cuentas;
    // The two halves of the UNION use the same four markers in the same order: type, year, first
    // and last date. That is why the list is simply bound twice.
    const platform::Params uno{t.codEns, anno, rango.inicio, rango.fin};
    // QString::arg replaces both %1 with the table's alias and leaves %Y, %m and %d alone, because
    // a place marker needs a digit after the percent sign.
    const auto rangoSql = [](const char* postulacion) {
        return QStringLiteral(" AND date_format(%1.vii_hor_eval, '%Y-%m-%d') >= ? AND date_format(%1.vii_hor_eval, "
                              "'%Y-%m-%d') <= ?")
            .arg(QLatin1String(postulacion));
    };
    platform::RecordSet rs = cn.query(
        QStringLiteral("SELECT 0 AS cuenta, p.num_gra, pc.cod_jor, NULL, p.sex_alu, UPPER(pc.viii_sit_fin_alu) AS sit,"
                       " COUNT(p.nom_alu) AS n"
                       " FROM postulaciones pc STRAIGHT_JOIN postulantes p ON p.ci_alu = pc.ci_alu"
                       " WHERE p.cod_ens = ? AND pc.anno_pos_alu = ? AND p.sex_alu IN ('1', '2')") +
            rangoSql("pc") +
            QStringLiteral(" GROUP BY p.num_gra, pc.cod_jor, p.sex_alu, sit UNION ALL"
                           " SELECT 1, m.num_gra, NULL, m.cod_jor, p.sex_alu, NULL, COUNT(p.nom_alu)"
                           " FROM matriculas m STRAIGHT_JOIN postulantes p ON p.ci_alu = m.ci_alu"
                           " STRAIGHT_JOIN postulaciones pm ON pm.ci_alu = m.ci_alu"
                           " WHERE m.cod_ens = ? AND m.anno_mat = ? AND p.sex_alu IN ('1', '2')") +
            rangoSql("pm") + QStringLiteral(" GROUP BY m.num_gra, m.cod_jor, p.sex_alu"),
        uno + uno);
    for (; !rs.eof(); rs.moveNext()) {
        const bool matricula = rs.field(0).toInt() == 1;
        // Column 2 holds the shift of an application and column 3 that of an enrolment. The entry
        // is created with zeros the first time its grade and shift appear.
        Cuentas& c = cuentas[{rs.field(1).toInt(), rs.field(matricula ? 3 : 2).toString().toUpper()}];
        const int sexo = rs.field(4).toString() == QLatin1String("1") ? 0 : 1;
        const int n = rs.field(6).toInt();
        if (matricula) {
            // Enrolments fill the sixth group, columns 15 and 16, and have no situation to share
            // out.
            c[15 + sexo] += n;
            continue;
        }
        // The server gives one row per situation, so the registered are the sum of them all. With
        // 12 boys in "A" and 5 in "P", column 0 reaches 17, column 3 gets 12 and column 6 gets 5.
        // A situation outside the four groups adds to the registered alone.
        c[sexo] += n;
        if (const int g = grupoSituacion(rs.field(5).toString()); g > 0)
            c[g * 3 + sexo] += n;
    }

    for (int g = 1; g <= t.gradoMaximo; ++g) {
        // The subtotal is gathered while the grade's shifts are added and is stored after them, so
        // it closes its grade in the table.
        FilaEstadistica sub;
        sub.etiqueta = QStringLiteral("Subtotales");
        sub.subtotal = true;
        sub.grado = g;
        for (const auto& [codJor, desJor] : jornadas) {
            FilaEstadistica fila;
            fila.grado = g;
            fila.jornada = desJor;
            fila.etiqueta = QString::number(g) + QLatin1Char(' ') + desJor;
            if (auto it = cuentas.find({g, codJor.toUpper()}); it != cuentas.end())
                fila.cuentas = it->second;
            // Fills the third column of each group, so 7 and 5 give 12. It comes before the sum
            // into the subtotal, which thereby carries the totals as well.
            for (int grupo = 0; grupo < 6; ++grupo)
                fila.cuentas[grupo * 3 + 2] = fila.cuentas[grupo * 3] + fila.cuentas[grupo * 3 + 1];
            sumaCuentas(sub.cuentas, fila.cuentas);
            t.filas.push_back(fila);
        }
        // The grand totals add up the subtotals and not the shift rows, so each student row enters
        // once.
        sumaCuentas(t.totales, sub.cuentas);
        t.filas.push_back(sub);
    }
    return t;
}

namespace {

// C1 is the label and C2 to C19 are the eighteen counts. LeeEtapaEstadisticas selects these names,
// so both have to change together.
QStringList columnasEtapaEstadistica()
{
    QStringList c{QStringLiteral("C1 TEXT")};
    for (int i = 2; i <= 19; ++i)
        c << QStringLiteral("C%1 INTEGER").arg(i);
    return c;
}

// The values go in the order of the columns: the label, then the counts from C2 on.
QVariantList filaEtapaEstadistica(const QString& etiqueta, const Cuentas& cuentas)
{
    QVariantList fila{etiqueta};
    for (int n : cuentas)
        fila << n;
    return fila;
}

QStringList textosEtapa(const QVariantList& fila)
{
    QStringList textos;
    for (const QVariant& v : fila)
        textos << (v.isNull() ? QString() : v.toString());
    return textos;
}

}  // namespace

// With no rows it writes nothing and answers false. Otherwise the rows go to Contenido in table
// order and the grand totals to Totales as a single row.
bool EtapaEstadisticas(const TablaEstadistica& t, const QString& ruta)
{
    if (t.filas.empty())
        return false;
    common::TablaTemporal contenido{QStringLiteral("Contenido"), columnasEtapaEstadistica(), {}, {}};
    for (const FilaEstadistica& f : t.filas)
        contenido.filas.push_back(filaEtapaEstadistica(f.etiqueta, f.cuentas));
    common::TablaTemporal totales{QStringLiteral("Totales"), columnasEtapaEstadistica(), {}, {}};
    totales.filas.push_back(filaEtapaEstadistica(QStringLiteral("TOTALES :"), t.totales));
    common::CreaBaseConTablas(ruta, {contenido, totales});
    return true;
}

// A missing file, a database that cannot be queried and a Totales table without a row all give the
// same empty answer.
std::optional<EtapaLeida> LeeEtapaEstadisticas(const QString& ruta)
{
    if (!QFile::exists(platform::resolveLocalPath(ruta)))
        return std::nullopt;
    QStringList columnas;
    for (int i = 1; i <= 19; ++i)
        columnas << QStringLiteral("C%1").arg(i);
    try {
        platform::ScratchDb db(ruta);
        EtapaLeida e;
        // Ordering by rowid returns the rows as they were inserted, so each subtotal stays below
        // its grade.
        const platform::Rows c =
            db.query(QStringLiteral("SELECT %1 FROM Contenido ORDER BY rowid").arg(columnas.join(QLatin1Char(','))));
        for (const QVariantList& fila : c.rows)
            e.contenido.push_back(textosEtapa(fila));
        // The label column is left out here, so position 0 of the totals is already the first
        // count. In the rows of the contents position 0 is the label and the counts start at 1.
        const platform::Rows tot = db.query(
            QStringLiteral("SELECT %1 FROM Totales ORDER BY rowid LIMIT 1").arg(columnas.mid(1).join(QLatin1Char(','))));
        if (tot.rows.empty())
            return std::nullopt;
        e.totales = textosEtapa(tot.rows.front());
        return e;
    } catch (const platform::ScratchError&) {
        return std::nullopt;
    }
}

// --- The bulletin --------------------------------------------------------------------------------

AjustesBoletin LeeAjustesBoletin()
{
    AjustesBoletin a;
    // The user's documents folder is handed over as the default when the INI names no folder for
    // the bulletin.
    const QString documentos = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    a.carpeta = common::LeeIni(QStringLiteral("KALMEO.INI"), QStringLiteral("Estadisticas"),
                               QStringLiteral("CarpetaBoletin"), documentos);
    // The year in the bulletin's title is a setting of its own and does not follow the year that
    // was counted.
    a.annoTitulo = common::LeeIni(QStringLiteral("KALMEO.INI"), QStringLiteral("Estadisticas"),
                                  QStringLiteral("AnnoBoletin"), QStringLiteral("2004"));
    return a;
}

// Builds the whole page in memory, one list entry per line of the file. It takes the time as a
// parameter and reads neither clock nor database, so the same input gives the same page.
QStringList LineasBoletin(const QString& nombreColegio, const EtapaLeida& etapa, const QDateTime& ahora,
                          const QString& annoTitulo)
{
    // Leaves its cell, bold and font tags open; the loop over the group names closes them. Each
    // cell spans three columns, so the six groups cover the eighteen counts.
    const QString celdaAzul = QStringLiteral(
        "<td width='14%' align='center' colspan='3' bgcolor='#000080' bordercolor='#FFFFFF' "
        "bordercolorlight='#800000'><b><font color='#FFFFFF'>");
    QStringList l{
        QStringLiteral("<html>"),
        QStringLiteral("<head>"),
        QStringLiteral("<meta http-equiv='Content-Language' content='es'>"),
        QStringLiteral("<meta http-equiv='Content-Type' content='text/html; charset=windows-1252'>"),
        QStringLiteral("<meta name='GENERATOR' content='Microsoft FrontPage 4.0'>"),
        QStringLiteral("<meta name='ProgId' content='FrontPage.Editor.Document'>"),
        QStringLiteral("<title>Boletín&nbsp; - Estadísticas de Inscritos %1</title>").arg(annoTitulo),
        QStringLiteral("</head>"),
        QStringLiteral("<body bgcolor='#C0C0C0'>"),
        QStringLiteral("<div align='center'>"),
        QStringLiteral("<center>"),
        QStringLiteral("<table border='1' width='100%'>"),
        QStringLiteral("<tr>"),
        QStringLiteral("<td width='100%' bgcolor='#000080' bordercolorlight='#800000' bordercolor='#FFFFFF'>"),
        QStringLiteral("<p align='center'><font color='#FFFFFF'><b><font size='5'>Boletín&nbsp; - Estadísticas"),
        QStringLiteral("de Inscritos %1</font></b><br><font size='4'>").arg(annoTitulo) + nombreColegio.toHtmlEscaped()
            + QStringLiteral("</font>"),
        QStringLiteral("</font>"),
        QStringLiteral("</td>"),
        QStringLiteral("</tr>"),
        QStringLiteral("</table>"),
        QStringLiteral("</center>"),
        QStringLiteral("</div>"),
        QStringLiteral("<p align='left'><font color='#800000'>Fecha&nbsp;&nbsp; : ")
            + common::FormatoFecha(ahora.date(), QStringLiteral("D"))
            + QStringLiteral("<br>Hora&nbsp;&nbsp;&nbsp;&nbsp; : ") + ahora.time().toString(QStringLiteral("HH:mm:ss"))
            + QStringLiteral("</font></p>"),
        QStringLiteral("<hr>"),
        QStringLiteral("<div align='center'>"),
        QStringLiteral("<center>"),
        QStringLiteral("<table border='1' width='100%' cellspacing='3' bordercolorlight='#FFFFFF'>"),
        QStringLiteral("<tr>"),
        QStringLiteral("<td width='14%' align='center' rowspan='2' bgcolor='#000080' bordercolor='#FFFFFF' "
                       "bordercolorlight='#800000'>"),
        QStringLiteral("<p align='center'><b><font color='#FFFFFF'>Curso</font></b></td>"),
    };
    for (const char* grupo : {"Inscritos", "Aceptados", "Pendientes", "Reprobados", "Ausentes", "Matriculados"})
        l << celdaAzul + QString::fromUtf8(grupo) + QStringLiteral("</font></b></td>");
    l << QStringLiteral("</tr>") << QStringLiteral("<tr>");
    // The letter follows the remainder by three, so the headings repeat H, M, T in the order of
    // the counts: 0 is H, 4 is M and 17 is T.
    for (int i = 0; i < 18; ++i)
        l << QStringLiteral("<td width='5%' align='center' bgcolor='#000080' bordercolor='#FFFFFF' "
                            "bordercolorlight='#800000'><font color='#FFFFFF'>")
                 + QString(QStringLiteral("HMT").at(i % 3)) + QStringLiteral("</font></td>");
    l << QStringLiteral("</tr>") << QStringLiteral("</center>") << QStringLiteral("<!--  DETALLE -->");
    int n = 0;
    for (const QStringList& fila : etapa.contenido) {
        ++n;
        // Every third row is grey and the others blue. With two shifts per grade the grey row is
        // the subtotal.
        const QString color = n % 3 == 0 ? QStringLiteral("'#C0C0C0'") : QStringLiteral("'#99CCFF'");
        l << QStringLiteral("<tr>");
        l << QStringLiteral("<td width='14%' bgcolor=") + color
                 + QStringLiteral("align='center' bordercolor='#FFFFFF' bordercolorlight='#800000'>");
        // The label contains a shift's description from the database, so it is escaped before it
        // enters the page.
        l << QStringLiteral("<p align='left'><font color='#800000'>") + fila.value(0).toHtmlEscaped()
                 + QStringLiteral("</font></td>");
        // The counts are at 1 to 18, after the label. A row with fewer texts gives empty cells,
        // because value() answers an empty text beyond the end.
        for (int c = 1; c <= 18; ++c)
            l << QStringLiteral("<td width='5%' bgcolor=") + color
                     + QStringLiteral(" align='center' bordercolor='#FFFFFF' bordercolorlight='#800000'><font "
                                      "color='#800000'>")
                     + fila.value(c) + QStringLiteral("</font></td>");
        l << QStringLiteral("</tr>");
    }
    l << QStringLiteral("<!--  TOTALES -->") << QStringLiteral("<tr>")
      << QStringLiteral("<td width='14%' bgcolor='#000080' align='center' bordercolor='#FFFFFF' "
                        "bordercolorlight='#800000'>")
      << QStringLiteral("<p align='center'><font color='#FFFFFF'><b>Totales</b></font></td>");
    // Runs from 0 to 17, since the totals were read without their label.
    for (int c = 0; c < 18; ++c)
        l << QStringLiteral("<td width='5%' bgcolor='#000080' align='center' bordercolor='#FFFFFF' "
                            "bordercolorlight='#800000'><font color='#FFFFFF'>")
                 + etapa.totales.value(c) + QStringLiteral("</font></td>");
    l << QStringLiteral("</tr>") << QStringLiteral("</table>") << QStringLiteral("</center>")
      << QStringLiteral("</div>") << QStringLiteral("<hr>")
      << QStringLiteral("<p align='center'><font size='1' color='#800000'>Reporte generado por Kalmeo Ver. "
                        "1.0</font></p>")
      << QStringLiteral("</body>") << QStringLiteral("</html>");
    return l;
}

// The file name is the constant that PreparaCorreoBoletin sets as the attachment, so the two agree
// as long as both use it. The path is returned for the caller to open or attach.
QString EscribeBoletin(const QString& carpeta, const QStringList& lineas)
{
    const QString ruta = QDir(carpeta).filePath(QString::fromLatin1(kArchivoBoletin));
    platform::writeTextFile(ruta, lineas);
    return ruta;
}

// Gives an empty name when the table has no row, and the bulletin is then written without one.
QString NombreColegioBoletin(platform::Connection& cn)
{
    platform::RecordSet rs = cn.query(QStringLiteral("SELECT nom_est FROM establecimientos LIMIT 1"));
    return rs.eof() ? QString() : rs.field(0).toString();
}

// Keeps the stored mail settings when they can be read, starts from defaults when they cannot, and
// in both cases names the bulletin as the attachment. The result goes to the file, to the shared
// settings and to the caller.
CorreoBoletin PreparaCorreoBoletin(const QString& rutaCfg)
{
    CorreoBoletin r;
    QByteArray contenido;
    // The file is open only within this statement, so it is closed again before it is parsed and
    // rewritten below. One that cannot be opened counts as empty.
    if (QFile f(rutaCfg); f.open(QIODevice::ReadOnly))
        contenido = f.readAll();
    std::optional<admin::Correo> leido;
    // A missing or blank file is a normal start and raises no flag. Only content that leeCorreoCfg
    // cannot read sets archivoInvalido.
    if (!contenido.trimmed().isEmpty()) {
        leido = admin::leeCorreoCfg(rutaCfg);
        r.archivoInvalido = !leido.has_value();
    }
    if (leido) {
        r.correo = *leido;
    } else {
        r.correo.CorreoUnidad = QStringLiteral("c:");
        r.correo.CorreoCarpeta = QStringLiteral("c:\\");
        r.correo.CorreoVerAnexo = true;
        r.correo.CorreoConAnexo = true;
    }
    r.correo.CorreoAnexo = QString::fromLatin1(kArchivoBoletin);
    // Written before the shared copy is adjusted, so the file keeps the user's own CorreoVerAnexo.
    admin::escribeCorreoCfg(rutaCfg, r.correo);
    admin::correo() = r.correo;
    // Holds for the running program only: neither the file nor the returned settings carry this
    // forced value.
    admin::correo().CorreoVerAnexo = true;
    return r;
}

}  // namespace kalmeo::students

#include "common/login_state.h"
#include "menu/menu_tree.h"
#include "menu/privilegios.h"

namespace kalmeo::students {

bool AccesoMenuAdmision(const QString& menu)
{
    return menu::AlcanzaMenu(menu);
}

// The mode must match exactly, capitals included. An unknown one gives an empty menu name.
QString MenuDeModoEstadPost(const QString& modo)
{
    if (modo == QLatin1String("estadisticas"))
        return QStringLiteral("informes_92");
    if (modo == QLatin1String("registropostulantes"))
        return QStringLiteral("informes_91");
    if (modo == QLatin1String("ranking"))
        return QStringLiteral("informes_22");
    if (modo == QLatin1String("hmayores"))
        return QStringLiteral("informes_129");
    return {};
}

}  // namespace kalmeo::students

namespace kalmeo::students {

namespace {

// Reads the first column of the query in the order the server returns it and leaves out NULLs, so
// the lists hold no entry for a missing value.
QStringList columnaEstadistica(platform::Connection& cn, const QString& sql)
{
    QStringList r;
    for (platform::RecordSet rs = cn.query(sql); !rs.eof(); rs.moveNext())
        if (!rs.field(0).isNull())
            r << rs.field(0).toString();
    return r;
}

}  // namespace

QStringList DescripcionesEnsenanza(platform::Connection& cn)
{
    return columnaEstadistica(cn, QStringLiteral("SELECT des_ens FROM codigos_ensenanza ORDER BY ord_ens"));
}

QStringList AnnosPostulacion(platform::Connection& cn)
{
    return columnaEstadistica(
        cn, QStringLiteral("SELECT DISTINCT anno_pos_alu FROM postulaciones WHERE anno_pos_alu IS NOT NULL ORDER BY anno_pos_alu"));
}

// No order is asked for, so the shifts come as the server gives them, while CuentaEstadisticas
// sorts its own by description.
QStringList DescripcionesJornada(platform::Connection& cn)
{
    return columnaEstadistica(cn, QStringLiteral("SELECT des_jor FROM jornadas"));
}

// The PDF entry stands in only when the system has no printer, so the list is never empty and
// RangoSeleccion's demand for a printer can be met.
QStringList ImpresorasOfrecidas(const QStringList& delSistema)
{
    return delSistema.isEmpty() ? QStringList{QString::fromLatin1(kImpresoraPdf)} : delSistema;
}

}  // namespace kalmeo::students
