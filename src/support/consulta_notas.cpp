/*
 * Turns a student's stored grades, attendance and audit log into the texts, widths and figures
 * that a grid can show. For grades, MuestraNotasAlumno reads the course with its subjects, then
 * the grade rows, and passes both to ArmaGrillaNotas, which needs no database. That function fills
 * the cells through AcumulaNota and FormatoPromedio and then reads the finished NF cells back in
 * tenths, so the general average rests on the averages as displayed. Attendance comes back as
 * month rows, with percentages worked out separately by CalculaTotalesAsistencia. HistorialAlumno
 * reads one of two logs and passes each action through AccionLegible.
 */
#include "support/consulta_notas.h"

#include "finance/shared/reglas_campus.h"

#include <QHash>
#include <QMap>
#include <QRegularExpression>

#include <algorithm>
#include <set>
#include <utility>

namespace kalmeo::support {

using platform::Connection;
using platform::RecordSet;

namespace {

constexpr int kSumativaConsultaNotas = 0;  // tipo_eva of the summative grades (1: formative)

// A year typed in the year list: -1 (no school year) when it is no year.
int agnoConsultaNotas(const QString& texto)
{
    // toInt clears ok for empty text, letters or a number too large for int, and the year becomes
    // -1. A number is taken without a range check, so "19" stays 19.
    bool ok = false;
    const int agno = texto.trimmed().toInt(&ok);
    return ok ? agno : -1;
}

// An average shown "6,5" or "6,0" read back in tenths; nullopt for text that is no such number.
std::optional<qint64> decimasConsultaNotas(const QString& texto)
{
    // split keeps empty parts, so partes[0] exists even for an empty text, which is then rejected.
    // "6,5" gives 6 and 5, hence 65; "6" has no second part and gives 60.
    const QStringList partes = texto.split(QLatin1Char(','));
    if (partes.size() > 2 || partes[0].isEmpty())
        return std::nullopt;
    bool ok = false;
    const qint64 entero = partes[0].toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    qint64 decima = 0;
    if (partes.size() == 2) {
        // The first digit after the comma counts and the rest is cut: "6,58" gives 65.
        const QString d = partes[1];
        if (d.isEmpty() || !d[0].isDigit())
            return std::nullopt;
        decima = d[0].digitValue();
    }
    return entero * 10 + decima;
}

std::optional<QString> decimalConsultaNotas(const platform::Field& campo)
{
    // A NULL average has to stay apart from a zero one: FormatoPromedio leaves the cell blank for
    // nullopt but shows "0,0" for "0".
    return campo.isNull() ? std::nullopt : std::optional<QString>(campo.toString());
}

}  // namespace

QStringList EntradasNota(const QString& nota)
{
    QStringList r;
    // mid past the end gives an empty string, so an odd last digit keeps its comma with nothing
    // after it: "655" gives "6,5" and "5,".
    for (qsizetype i = 0; i < nota.size(); i += 2)
        r << QString(nota[i]) + QLatin1Char(',') + nota.mid(i + 1, 1);
    return r;
}

QString AcumulaNota(const QString& celda, const QString& nota)
{
    // Rows read later start the cell afresh: "65", then an empty grade, then "58" leaves "5,8".
    if (nota.isEmpty())
        return {};
    QString r = celda;
    // Only the first entry of an empty cell goes in without a separator. A cell holding "6,5" that
    // takes "5860" becomes "6,5 - 5,8 - 6,0".
    for (const QString& entrada : EntradasNota(nota))
        r = r.isEmpty() ? entrada : r + QStringLiteral(" - ") + entrada;
    return r;
}

QString FormatoPromedio(const std::optional<QString>& decimal)
{
    if (!decimal || decimal->trimmed().isEmpty())
        return {};
    QString t = decimal->trimmed();
    QString entero = t.section(QLatin1Char('.'), 0, 0);
    QString fraccion = t.contains(QLatin1Char('.')) ? t.section(QLatin1Char('.'), 1) : QString();
    // Trailing zeros go, so "6.50" and "6.5" both show "6,5". "6.00" loses its whole fraction and
    // gets one "0" back below. ArmaGrillaNotas relies on this single spelling when it compares an
    // average with "0,0".
    while (fraccion.endsWith(QLatin1Char('0')))
        fraccion.chop(1);
    // A decimal may come without a digit before its point: ".5" becomes "0,5" and "-.5" becomes
    // "-0,5".
    if (entero.isEmpty() || entero == QLatin1String("-"))
        entero += QLatin1Char('0');
    return entero + QLatin1Char(',') + (fraccion.isEmpty() ? QStringLiteral("0") : fraccion);
}

QString PromedioGeneralTexto(qint64 sumaDecimas, int cuenta)
{
    if (cuenta <= 0)
        return {};
    // The sum is in tenths, so a whole average is one that 10 times the count divides exactly.
    // Over 2 subjects, 120 leaves nothing over 20 and gives "6"; 121 is cut to 60 tenths and gives
    // "6,0"; 123 is cut to 61 and gives "6,1".
    if (sumaDecimas % (10 * qint64(cuenta)) == 0)
        return QString::number(sumaDecimas / (10 * qint64(cuenta)));
    const qint64 decimas = sumaDecimas / cuenta;  // cut, not rounded
    return QStringLiteral("%1,%2").arg(decimas / 10).arg(decimas % 10);
}

int AnchoColumnaNota(int largo, int piso)
{
    // 300 × (L / 3 − 2) twips, which is a whole number for every L.
    int ancho = 100 * largo - 600;
    // The floor is compared with the width of the full length, before any characters are left out
    // below. Over a floor of 1300, 19 characters give exactly 1300 and so the floor, and 21 give
    // 1500.
    if (ancho <= piso)
        return piso;
    // From 22 characters on, two of them are left out of the width: 22 gives 1400.
    if (largo > 21)
        ancho = 100 * (largo - 2) - 600;
    return ancho;
}

// Builds in three passes whose order matters: the rows, then the widths from the longest finished
// text of each column, then the general average from the NF cells. Column order is fixed here: 2
// to 4 are the first semester, 5 to 7 the second and 8 the final average.
GrillaNotas ArmaGrillaNotas(const QString& agno, const std::vector<AsignaturaCurso>& asignaturas,
                            const std::vector<FilaNotaLeida>& notas, bool aprendizajeCompleto)
{
    GrillaNotas g;
    g.titulo = QStringLiteral("Notas ") + agno;
    const QString aprendizaje = aprendizajeCompleto ? QStringLiteral("Aprendizaje 100%") : QStringLiteral("Aprendizaje 60%");
    g.encabezados = {QString(), QStringLiteral("Asignaturas"), aprendizaje, QStringLiteral("Proceso 40%"),
                     QStringLiteral("1ªS"), aprendizaje, QStringLiteral("Proceso 40%"), QStringLiteral("2ªS"),
                     QStringLiteral("NF")};

    // The lists hold pointers into `notas`, which must stay unchanged while they are in use.
    // Pushing in reading order keeps the order of the grades inside each cell.
    QHash<std::pair<QString, int>, std::vector<const FilaNotaLeida*>> porAsignatura;
    for (const FilaNotaLeida& n : notas)
        porAsignatura[{n.codSec, n.codAsi}].push_back(&n);

    for (const AsignaturaCurso& a : asignaturas) {
        FilaNotas f;
        f.codSec = a.codSec;
        f.codAsi = a.codAsi;
        f.celdas[0] = QString::number(static_cast<int>(g.filas.size()) + 1);
        f.celdas[1] = a.nombre;
        // A subject without grade rows still gets its line, with blank grades and averages. A
        // subject assigned twice finds the same list twice and shows the same grades on both
        // lines.
        const auto encontradas = porAsignatura.constFind({a.codSec, a.codAsi});
        if (encontradas != porAsignatura.constEnd()) {
            for (const FilaNotaLeida* n : *encontradas) {
                const bool primerSemestre = n->numPer == 0;
                // Period 0 is the first semester and any other value the second; evaluation 0 is
                // learning and any other value process. Period 1 with evaluation 0 gives 5 + 0,
                // the second learning column; -1 for both gives 5 + 1, the second process column.
                const int columna = (primerSemestre ? 2 : 5) + (n->codEva == 0 ? 0 : 1);
                f.celdas[columna] = AcumulaNota(f.celdas[columna], n->nota);
                // The averages arrive repeated on each grade row, so they are overwritten rather
                // than accumulated, and the last row read decides.
                f.celdas[4] = FormatoPromedio(n->p1);
                f.celdas[7] = FormatoPromedio(n->p2);
                f.celdas[8] = FormatoPromedio(n->pg);
            }
        }
        g.filas.push_back(std::move(f));
    }

    std::array<int, kNotasColumnas> largo{};
    for (const FilaNotas& f : g.filas)
        for (int c = 0; c < kNotasColumnas; ++c)
            largo[c] = std::max(largo[c], static_cast<int>(f.celdas[c].size()));
    g.anchos[0] = 250;
    // One character more than the longest name, at 100 twips each: a longest name of 10 characters
    // gives 1100.
    g.anchos[1] = 100 * (largo[1] + 1);
    g.anchos[4] = g.anchos[7] = g.anchos[8] = 400;
    const int pisoAprendizaje = aprendizajeCompleto ? 2400 : 1300;
    g.anchos[2] = AnchoColumnaNota(largo[2], pisoAprendizaje);
    g.anchos[5] = AnchoColumnaNota(largo[5], pisoAprendizaje);
    // Width 0 is what hides the process columns. Their cells are filled all the same.
    g.anchos[3] = aprendizajeCompleto ? 0 : AnchoColumnaNota(largo[3], 1100);
    g.anchos[6] = aprendizajeCompleto ? 0 : AnchoColumnaNota(largo[6], 1100);

    // Each subject of the course counts once, however often it is assigned.
    std::set<std::pair<QString, int>> contadas;
    qint64 suma = 0;
    for (const FilaNotas& f : g.filas) {
        const QString& nf = f.celdas[8];
        // Left out of both the sum and the count: a subject without a final average, one at zero,
        // and religion, which is recognised by its exact name in capitals.
        if (nf.isEmpty() || nf == QLatin1String("0,0") || f.celdas[1] == QLatin1String("RELIGION"))
            continue;
        const std::optional<qint64> decimas = decimasConsultaNotas(nf);
        // The text is converted before the key is inserted, because the size of `contadas` is the
        // divisor later: a cell that could not be read must not raise the count. insert reports
        // false for a subject already counted.
        if (!decimas || !contadas.insert({f.codSec, f.codAsi}).second)
            continue;
        suma += *decimas;
    }
    // With NF cells "6,5" and "5,8" the sum is 65 + 58 = 123 over 2 subjects, shown as "6,1". When
    // nothing counted, the line stays empty.
    if (!contadas.empty())
        g.promedioGeneral = QStringLiteral("Promedio general del alumno %1 : %2")
                                .arg(agno, PromedioGeneralTexto(suma, static_cast<int>(contadas.size())));
    return g;
}

GrillaNotas MuestraNotasAlumno(const QString& rut, const QString& agnoTexto, Connection& cn)
{
    const int agno = agnoConsultaNotas(agnoTexto);
    // The course of the year (the confirmed enrolment of the latest date, its class-list row of the
    // latest course entry), its subjects and the campus code, read afresh, in one statement: no row
    // is no enrolment, a row without a letter an enrolment without a course.
    const RecordSet subs = cn.query(
        QStringLiteral(
            "SELECT k.num_gra, k.cod_ens, k.let_cur, a.cod_sec, a.cod_asi, s.Nom_Asi, "
            "(SELECT f.valor FROM cfg f WHERE f.param = ?) "
            "FROM (SELECT m.num_gra, l.cod_ens, l.let_cur FROM matriculas m "
            "JOIN codigos_ensenanza e ON e.cod_ens = m.cod_ens "
            "LEFT JOIN alu_x_cur l ON l.ci_alu = m.ci_alu AND l.agno = m.anno_mat AND l.fec_mat = m.fec_mat "
            "AND l.activo_alu = m.activo_alu AND l.cod_ens = m.cod_ens AND l.num_gra = m.num_gra "
            "WHERE m.ci_alu = ? AND m.anno_mat = ? AND m.confirmado = ? "
            "ORDER BY m.fec_mat DESC, l.fec_ing_curso DESC LIMIT 1) k "
            "LEFT JOIN (asi_x_cur_prof a JOIN cursos c ON c.cod_ens = a.cod_ens AND c.num_gra = a.num_gra "
            "AND c.let_cur = a.let_cur AND c.agno = a.agno JOIN sectores se ON se.cod_sec = a.cod_sec "
            "JOIN subsectores s ON s.cod_ens = a.cod_ens AND s.num_gra = a.num_gra AND s.cod_sec = a.cod_sec "
            "AND s.cod_asi = a.cod_asi JOIN codigos_ensenanza e ON e.cod_ens = a.cod_ens) "
            "ON a.agno = ? AND a.num_gra = k.num_gra AND a.let_cur = k.let_cur AND a.cod_ens = k.cod_ens "
            "ORDER BY s.Nom_Asi, a.cod_sec, a.cod_asi"),
        {QStringLiteral("CODVQ"), rut, agno, QStringLiteral("SI"), agno});
    // Both cases return the message with no rows. A course that has a letter but no subjects
    // passes this test, because the outer join still gives it one row.
    if (subs.isEmpty() || subs.at(0, 2).isNull()) {
        GrillaNotas g;
        g.mensaje = QStringLiteral("Alumno no posee asignaturas para el año consultado");
        return g;
    }
    // The campus code is a scalar subquery, so it repeats on each row and the first is enough. It
    // comes first in the statement text, which is why its parameter is bound before the RUT.
    const bool completo = finance::aplica(finance::ReglaCampus::NotasAprendizajeCompleto, subs.at(0, 6).toString());
    const int grado = subs.at(0, 0).toInt();
    const QString ensenanza = subs.at(0, 1).toString();
    const QString letra = subs.at(0, 2).toString();
    std::vector<AsignaturaCurso> asignaturas;
    // The one row of a course without subjects has a NULL subject code and must not become a line
    // of the grid.
    for (qsizetype i = 0; i < subs.recordCount(); ++i)
        if (!subs.at(i, 3).isNull())
            asignaturas.push_back({subs.at(i, 3).toString(), subs.at(i, 4).toInt(), subs.at(i, 5).toString()});

    // All the student's grade rows of the course at once, in a fixed order, so that no cell depends
    // on the order the server happens to return them in. Grades and averages are kept per kind of
    // evaluation: the view shows the summative ones, which the averages weigh.
    const RecordSet ns = cn.query(
        QStringLiteral("SELECT n.cod_sec, n.cod_asi, n.num_per, n.cod_eva, n.nota, p.p1, p.p2, p.pg FROM notas n "
                       "JOIN promedios p ON p.agno = n.agno AND p.cod_ens = n.cod_ens AND p.num_gra = n.num_gra "
                       "AND p.letra_curso = n.letra_curso AND p.cod_sec = n.cod_sec AND p.cod_asi = n.cod_asi "
                       "AND p.ci_alu = n.ci_alu AND p.tipo_eva = n.tipo_eva "
                       "WHERE n.agno = ? AND n.ci_alu = ? AND n.cod_ens = ? AND n.num_gra = ? AND n.letra_curso = ? "
                       "AND n.tipo_eva = ? "
                       "ORDER BY n.cod_sec, n.cod_asi, n.num_per, n.cod_eva, n.id, p.id"),
        {agno, rut, ensenanza, grado, letra, kSumativaConsultaNotas});
    // The join with the averages is an inner one, so a grade row with no matching averages row
    // does not get here.
    std::vector<FilaNotaLeida> notas;
    notas.reserve(static_cast<size_t>(ns.recordCount()));
    for (qsizetype i = 0; i < ns.recordCount(); ++i) {
        FilaNotaLeida n;
        n.codSec = ns.at(i, 0).toString();
        n.codAsi = ns.at(i, 1).toInt();
        // A period or evaluation without a value is "any other" one.
        n.numPer = ns.at(i, 2).isNull() ? -1 : ns.at(i, 2).toInt();
        // Code 0 has a meaning of its own in ArmaGrillaNotas, so a NULL must not turn into 0. With
        // -1 it falls in the process column.
        n.codEva = ns.at(i, 3).isNull() ? -1 : ns.at(i, 3).toInt();
        n.nota = ns.at(i, 4).toString();
        n.p1 = decimalConsultaNotas(ns.at(i, 5));
        n.p2 = decimalConsultaNotas(ns.at(i, 6));
        n.pg = decimalConsultaNotas(ns.at(i, 7));
        notas.push_back(std::move(n));
    }
    return ArmaGrillaNotas(QString::number(agno), asignaturas, notas, completo);
}

qint64 RedondeoPar(qint64 numerador, qint64 denominador)
{
    // A zero denominator gives 0 rather than a division by zero.
    if (denominador == 0)
        return 0;
    // Halves go to the even neighbour on both sides of 0 (more days attended than of class give a
    // negative absence: -6.75 is -7, -62.5 is -62).
    if ((numerador < 0) != (denominador < 0))
        return -RedondeoPar(numerador < 0 ? -numerador : numerador, denominador < 0 ? -denominador : denominador);
    // The signs are equal here, so a negative numerator means a negative denominator too, and
    // turning both leaves the quotient unchanged.
    if (numerador < 0)
        return RedondeoPar(-numerador, -denominador);
    const qint64 q = numerador / denominador;
    // Comparing twice the remainder with the denominator finds the half without fractions. For 625
    // / 10, q is 62 and the doubled remainder 10 equals 10, so the even 62 stays; for 635 / 10, q
    // is 63, odd, and becomes 64.
    const qint64 resto2 = 2 * (numerador % denominador);
    if (resto2 > denominador || (resto2 == denominador && q % 2 != 0))
        return q + 1;
    return q;
}

TotalesAsistencia CalculaTotalesAsistencia(qint64 clases, qint64 asistidos, qint64 inasistencias)
{
    TotalesAsistencia t{clases, asistidos, inasistencias, 0, 0};
    // Without class days both percentages stay 0. When attended and absent days add up to the
    // class days, the rounded percentages add up to 100: 5 of 8 is 62.5 and gives 62, 3 of 8 is
    // 37.5 and gives 38.
    if (clases != 0) {
        t.porcAsistencia = RedondeoPar(asistidos * 100, clases);
        t.porcInasistencia = RedondeoPar(inasistencias * 100, clases);
    }
    return t;
}

RecordSet AsistenciaAlumno(const QString& rut, const QString& agnoTexto, Connection& cn)
{
    static const std::array<std::pair<const char*, const char*>, 9> meses{{
        {"MAR", "MARZO"}, {"ABR", "ABRIL"}, {"MAY", "MAYO"}, {"JUN", "JUNIO"}, {"JUL", "JULIO"},
        {"AGO", "AGOSTO"}, {"SEP", "SEPTIEMBRE"}, {"OCT", "OCTUBRE"}, {"NOV", "NOVIEMBRE"}}};
    // Two CASE expressions over the same code are built, one for the sort number and one for the
    // month name. The values must be appended in the order the marks stand in the final statement:
    // numbers, names, RUT, year.
    QString orden = QStringLiteral("CASE a.MES_ASIS");
    QString nombre = QStringLiteral("CASE a.MES_ASIS");
    platform::Params valores;
    for (size_t i = 0; i < meses.size(); ++i) {
        // The position plus 3 is the calendar month: MAR at 0 gives 3 and NOV at 8 gives 11, which
        // leaves 12 for the other codes.
        orden += QStringLiteral(" WHEN ? THEN ?");
        valores << QString::fromLatin1(meses[i].first) << static_cast<int>(i) + 3;
    }
    orden += QStringLiteral(" ELSE ? END");
    valores << 12;
    for (const auto& [codigo, mes] : meses) {
        nombre += QStringLiteral(" WHEN ? THEN ?");
        valores << QString::fromLatin1(codigo) << QString::fromLatin1(mes);
    }
    nombre += QStringLiteral(" ELSE ? END");
    valores << QStringLiteral("DICIEMBRE") << rut << agnoConsultaNotas(agnoTexto);
    // Grouping is by stored code, not by name, so two different codes that fall to the ELSE branch
    // give two December rows, put in a fixed order by the second sort key.
    return cn.query(QStringLiteral("SELECT %1 AS `orden`, %2 AS `mes`, SUM(a.ASI_R) AS `Dias de clases`, "
                                   "SUM(a.ASI_T) AS `Asistencia`, SUM(a.ASI_R) - SUM(a.ASI_T) AS `Inasistencias` "
                                   "FROM asistencia a WHERE a.ci_alu = ? AND a.agno = ? "
                                   "GROUP BY a.MES_ASIS ORDER BY 1, a.MES_ASIS")
                        .arg(orden, nombre),
                    valores);
}

std::vector<FilaHistorial> HistorialAlumno(const QString& rut, TipoHistorial tipo, Connection& cn)
{
    // Table and column names cannot be bound as parameters, so they are picked from fixed literals
    // and put into the text. Both logs share the remaining columns.
    const QString tabla = tipo == TipoHistorial::Academica ? QStringLiteral("hist_vitacora_alumno")
                                                           : QStringLiteral("fnza_historico_log");
    const QString accion = tipo == TipoHistorial::Academica ? QStringLiteral("accion_realizada")
                                                            : QStringLiteral("accion_detalle");
    const RecordSet rs = cn.query(QStringLiteral("SELECT h.login_usuario, h.nombre_usuario, h.IP, h.PC, "
                                                 "DATE_FORMAT(h.Fecha, ?), h.%2 FROM %1 h WHERE h.ci_alu = ? "
                                                 "ORDER BY h.Fecha, h.Hora, h.id")
                                      .arg(tabla, accion),
                                  {QStringLiteral("%d/%m/%Y"), rut});
    std::vector<FilaHistorial> r(static_cast<size_t>(rs.recordCount()));
    QMap<QString, QString> glosas;  // read when a refund is found
    bool glosasLeidas = false;
    for (qsizetype i = 0; i < rs.recordCount(); ++i) {
        for (int c = 0; c < 6; ++c)
            r[static_cast<size_t>(i)].celdas[static_cast<size_t>(c)] = rs.at(i, c).toString();
        // A reference into the result row, so the assignment at the end of the loop rewrites the
        // cell in place.
        QString& accion = r[static_cast<size_t>(i)].celdas[5];
        // The reason names are read at most once per call, and only when a finance action looks
        // like a refund. The flag is separate from the map because the table may be empty, which
        // would otherwise repeat the query for each refund. For the academic log the map stays
        // empty.
        if (tipo == TipoHistorial::Financiera && accion.startsWith(QStringLiteral("Boleta Nº")) &&
            accion.contains(QLatin1String(", glosa ")) && !glosasLeidas) {
            const RecordSet g = cn.query(QStringLiteral("SELECT cod_glosa, descripcion FROM fnza_glosa_devo"));
            for (qsizetype k = 0; k < g.recordCount(); ++k)
                glosas.insert(g.at(k, 0).toString(), g.at(k, 1).toString());
            glosasLeidas = true;
        }
        accion = AccionLegible(accion, glosas);
    }
    return r;
}

QString AccionLegible(const QString& accion, const QMap<QString, QString>& glosas)
{
    // The log keeps the texts as the program wrote them, which the book's checks read; the history
    // reads them as Spanish is written.
    static const std::pair<QRegularExpression, QString> arreglos[] = {
        {QRegularExpression(QStringLiteral("\\bSe a (?=\\p{L})")), QStringLiteral("Se ha ")},
        {QRegularExpression(QStringLiteral("\\bAGREGADO AL LIBRO\\b")), QStringLiteral("agregado al libro")},
        {QRegularExpression(QStringLiteral("\\bNOOOO AGREGO\\b")), QStringLiteral("no agregó")},
    };
    // Plain replacements come first and the refund pattern is then matched on the corrected text.
    // The lookahead for a letter is not consumed, so "Se a impreso" keeps its "i".
    QString t = accion;
    for (const auto& [patron, por] : arreglos)
        t.replace(patron, por);
    // A refund names its reason by its code: the history names the reason.
    static const QRegularExpression glosa(QStringLiteral("^(Boleta Nº .*, glosa )(\\d+)(, fecha .*)$"));
    // The three captures are the text before the code, the code and the text from ", fecha" on. If
    // code 2 is named X, "glosa 2, fecha" becomes "glosa "X", fecha"; an unknown code stays as it
    // was.
    if (const QRegularExpressionMatch m = glosa.match(t); m.hasMatch() && glosas.contains(m.captured(2)))
        t = m.captured(1) + QLatin1Char('"') + glosas.value(m.captured(2)) + QLatin1Char('"') + m.captured(3);
    return t;
}

}  // namespace kalmeo::support
