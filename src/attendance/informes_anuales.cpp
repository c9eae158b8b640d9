/*
 * Turns the attendance registers into workbooks. The counting is done in SQL, and the C++ side
 * walks the result by column index, so the order of a SELECT and the columns of its sheet must
 * change together. The percentage report is split into a query and a writer that the caller joins;
 * the yearly and the two-date reports query and write in one call and return a result code, before
 * opening a workbook, when a gate fails. Placeholders are positional: each Params list follows the
 * order of the question marks in the finished SQL text, fragments included.
 */
#include "attendance/informes_anuales.h"

#include "data/informes_asistencia.h"
#include "platform/workbook.h"

#include <QStringList>

#include <algorithm>
#include <array>
#include <vector>

namespace kalmeo::attendance {

using platform::CellFormat;
using platform::Connection;
using platform::Field;
using platform::Params;
using platform::RecordSet;
using platform::Workbook;

namespace {

constexpr int kRojo = 0xFF0000;
constexpr int kNegro = 0x000000;

const CellFormat kTitulo{.bold = true, .size = 12};

// A number cell, or nothing for a null.
void numeroInforme(Workbook& libro, int fila, int col, const Field& f, const CellFormat& formato = {})
{
    // Black is 0, so a border or fill counts as set from 0 upwards, not when non-zero. A null in a
    // formatted cell is written as empty text to keep its frame; without a format the cell is not
    // touched.
    if (!f.isNull())
        libro.writeNumber(fila, col, f.toDouble(), formato);
    else if (formato.bold || formato.border >= 0 || formato.fill >= 0)
        libro.writeText(fila, col, {}, formato);
}

const QString kMesesPorcentaje = QStringLiteral("TODOS");

// A table name can't be bound as a parameter, so it goes into the SQL as text; taking it from the
// enum means just these two names can get there.
QString registroDe(RegistroPorcentaje r)
{
    return r == RegistroPorcentaje::Asistencia ? QStringLiteral("asistencia") : QStringLiteral("atrasos");
}

}  // namespace

// --- Percentage per student ---------------------------------------------------------------------

RecordSet ListaPorcentajes(RegistroPorcentaje registro, const QString& anno, const QString& mes, Connection& cn)
{
    Params valores{anno};
    QString filtro;
    // The comparison is exact, so any other spelling of the word would be cut to three letters and
    // looked up as a month.
    if (mes != kMesesPorcentaje) {
        filtro += QStringLiteral(" AND MES_ASIS = ?");
        valores << mes.left(3);
    }
    // The lateness sums take active register rows alone; the attendance sums have no such
    // condition.
    if (registro == RegistroPorcentaje::Atrasos)
        filtro += QStringLiteral(" AND ACTIVO_ALU = 'SI'");
    valores << anno;
    // The LEFT JOIN keeps enrolled students who have no register rows, with null sums, and NULLIF
    // turns zero school days into a null percentage. The seven columns come in the order in which
    // EscribePorcentajes writes them.
    return cn.query(
        QStringLiteral("SELECT %1 AS nivel, %2 AS curso, a.ci_alu, %3 AS alumno, s.dias_trabajados, s.dias_asistidos, "
                       "s.dias_asistidos * 100 / NULLIF(s.dias_trabajados, 0) AS porcentaje "
                       "FROM alu_x_cur a JOIN postulantes p ON p.ci_alu = a.ci_alu "
                       "LEFT JOIN (SELECT ci_alu, SUM(ASI_R) AS dias_trabajados, SUM(ASI_T) AS dias_asistidos FROM %4 "
                       "WHERE agno = ?%5 GROUP BY ci_alu) s ON s.ci_alu = a.ci_alu "
                       "WHERE a.agno = ? AND a.activo_alu = 'SI' ORDER BY a.cod_ens, a.num_gra, a.let_cur, alumno")
            .arg(SqlNivel(QStringLiteral("a.cod_ens")), SqlCurso(QStringLiteral("a")), SqlAlumno(QStringLiteral("p")),
                 registroDe(registro), filtro),
        valores);
}

// `lista` must come from ListaPorcentajes with the same `registro`: here the value merely picks
// the sixth heading and decides on the totals row, and nothing checks that it fits the data.
void EscribePorcentajes(RegistroPorcentaje registro, const RecordSet& lista, const QString& ruta,
                        const AvanceInforme& avance)
{
    const bool asistencia = registro == RegistroPorcentaje::Asistencia;
    Workbook libro(ruta);
    const QStringList titulos{QStringLiteral("Nivel"),          QStringLiteral("Curso"),
                              QStringLiteral("Rut. Alu."),      QStringLiteral("Alumno"),
                              QStringLiteral("Dias Trabajados"), asistencia ? QStringLiteral("Dias Asistidos")
                                                                            : QStringLiteral("Dias Sin Atrasos"),
                              QStringLiteral("Porcentaje")};
    CellFormat encabezado = kTitulo;
    encabezado.border = kRojo;
    for (int c = 0; c < titulos.size(); ++c)
        libro.writeText(0, c, titulos[c], encabezado);
    // The totals add up days, not percentages, so students weigh by their school days: 5 of 10 and
    // 90 of 90 give 95 of 100, that is 95 %, where the mean of 50 % and 100 % would be 75 %.
    qint64 trabajados = 0, asistidos = 0;
    int fila = 1;
    for (qsizetype i = 0; i < lista.recordCount(); ++i, ++fila) {
        for (int c = 0; c < 4; ++c)
            libro.writeText(fila, c, lista.at(i, c).toString());
        // Columns 4 to 6 go through numeroInforme so that a student without register rows gets
        // blank cells instead of zeros.
        for (int c = 4; c < 7; ++c)
            numeroInforme(libro, fila, c, lista.at(i, c));
        trabajados += lista.at(i, 4).toLongLong();
        asistidos += lista.at(i, 5).toLongLong();
        // An empty std::function throws when called, and the callback is optional, hence the test.
        if (avance)
            avance(i + 1, lista.recordCount());
    }
    // The loop leaves `fila` one past the last student, so the totals follow directly; with an
    // empty list they land on row 1, under the headings.
    if (asistencia) {
        const CellFormat negrita{.bold = true};
        for (int c = 0; c < 7; ++c) {
            if (c == 3)
                libro.writeText(fila, c, QStringLiteral("Total"), negrita);
            else if (c == 4)
                libro.writeNumber(fila, c, double(trabajados), negrita);
            else if (c == 5)
                libro.writeNumber(fila, c, double(asistidos), negrita);
            else if (c == 6 && trabajados > 0)
                libro.writeNumber(fila, c, double(asistidos) * 100 / double(trabajados), negrita);
            else
                libro.writeText(fila, c, {}, negrita);
        }
    }
    libro.close();
}

// --- Yearly absence lines -------------------------------------------------------------------------

namespace {

// Days marked so far: the "·" and "X" of a register row's first `dia` positions.
QString marcadosHasta()
{
    // Counts by difference: the length of the first days' text less its length once both marks are
    // removed. For a first five of "·X· ·" that is 5 - 1 = 4. CHAR_LENGTH counts characters, which
    // matters because "·" takes more than one byte in UTF-8. The fragment holds three
    // placeholders, in this order: day, day, dot.
    return QStringLiteral("(CHAR_LENGTH(LEFT(ASIS, ?)) - CHAR_LENGTH(REPLACE(REPLACE(LEFT(ASIS, ?), 'X', ''), ?, '')))");
}

// marcadosHasta takes this as a bound value, while marcasDelRango writes it into its SQL text.
const QString kPuntoInforme = QString(QChar(0x00B7));

}  // namespace

// The order matters: the day, leave and average tables are refilled first because the main query
// joins them, then comes the gate, then the query and the workbook. The refills have therefore
// already happened when SinAsistenciaMes is returned.
ResultadoAnual InformeInasistencias(int anno, const AjustesInformes& ajustes, const QString& ruta, Connection& cn,
                                    const AvanceInforme& avance)
{
    const bool temporada = anno == ajustes.annoTemporada();
    if (temporada)
        ConstruyeAnno(anno, ajustes, cn);
    data::LlenaTempPromedios(anno, cn);

    // The date is the database server's, so the gate and the correction of the current month don't
    // depend on the clock of the user's machine.
    const QDate hoy = cn.scalar(QStringLiteral("SELECT CURDATE()")).toDate();
    // CodigoMesDiario gives an empty text for January, so its register code is supplied here.
    const QString codigoHoy = hoy.month() == 1 ? QStringLiteral("ENE") : CodigoMesDiario(hoy.month());
    if (temporada) {
        // The gate: a register row of the current month of a student in the course since the first
        // day of the school period.
        const QVariant sonda = cn.scalar(
            QStringLiteral("SELECT 1 FROM asistencia s JOIN alu_x_cur a ON a.ci_alu = s.ci_alu AND a.agno = s.agno "
                           "AND a.activo_alu = 'SI' JOIN cfg c ON c.param = 'PerEscIni' AND c.agno = ? "
                           "AND a.fec_ing_curso = c.valor WHERE s.ACTIVO_ALU = 'SI' AND s.agno = ? AND s.MES_ASIS = ? LIMIT 1"),
            {QString::number(hoy.year()), hoy.year(), codigoHoy});
        // Null means that no row matched. The probe goes by today's year and month, not by `anno`.
        if (sonda.isNull())
            return ResultadoAnual::SinAsistenciaMes;
    }

    // Each row of the current month, in the current year only, counts the days held so far: its own
    // school days less those still to come.
    const bool corrige = anno == hoy.year();
    QString sumas = QStringLiteral("SUM(ASI_R) AS dias_trabajados, SUM(ASI_T) AS dias_asistidos");
    Params valores;
    // The days to come are the row's school days less those marked so far, and both sums lose
    // them. With ASI_R 22, ASI_T 20 and 10 days marked, 12 are to come: 10 worked, 8 attended, and
    // the 2 absences stay 2. Rows of other months subtract 0.
    if (corrige) {
        const QString porVenir = QStringLiteral("IF(MES_ASIS = ?, ASI_R - %1, 0)").arg(marcadosHasta());
        sumas = QStringLiteral("SUM(ASI_R - %1) AS dias_trabajados, SUM(ASI_T - %1) AS dias_asistidos").arg(porVenir);
        // `sumas` contains the fragment twice, with four placeholders each time (month, day, day,
        // dot), hence eight values. They go first because the sums stand before the year
        // conditions in the finished SQL; a change to the fragment must be repeated here.
        for (int i = 0; i < 2; ++i)
            valores << codigoHoy << hoy.day() << hoy.day() << kPuntoInforme;
    }
    // One year for the register sums and one for the joined absence days; the third, added below,
    // is for the class list.
    valores << anno << anno;
    // ConstruccionDe asks for leave days just for the season year, so temp_licencias is joined for
    // that year alone. Other years select a constant empty text, which keeps the result at twelve
    // columns.
    const QString licencia = temporada ? QStringLiteral("IF(l.ci_alu IS NULL, '', 'licencia medica')") : QStringLiteral("''");
    const QString joinLicencia = temporada
                                     ? QStringLiteral("LEFT JOIN temp_licencias l ON l.ci_alu = i.ci_alu AND l.fecha = i.fecha ")
                                     : QString();
    valores << anno;
    // The plain JOIN with asistencia_informes makes one line per matching day and leaves out
    // students who have none; the averages and sums are LEFT JOINs, so a missing one gives nulls,
    // not a lost line. The student's yearly sums repeat on each of those lines. DAYOFWEEK starts
    // at 1 for Sunday, which is why the names start with "Domingo".
    const RecordSet rs = cn.query(
        QStringLiteral(
            "SELECT %1 AS nivel, %2 AS curso, a.ci_alu, %3 AS alumno, t.dias_trabajados, t.dias_asistidos, "
            "t.dias_trabajados - t.dias_asistidos AS dias_faltados, "
            "t.dias_asistidos * 100 / NULLIF(t.dias_trabajados, 0) AS porcentaje, tp.promedio, i.fecha, "
            "ELT(DAYOFWEEK(i.fecha), 'Domingo', 'Lunes', 'Martes', 'Miercoles', 'Jueves', 'Viernes', 'Sabado') AS dia, "
            "%4 AS licencia_medica "
            "FROM alu_x_cur a JOIN postulantes p ON p.ci_alu = a.ci_alu "
            "LEFT JOIN temp_promedios tp ON tp.ci_alu = a.ci_alu "
            "LEFT JOIN (SELECT ci_alu, %5 FROM asistencia WHERE agno = ? AND ACTIVO_ALU = 'SI' GROUP BY ci_alu) t "
            "ON t.ci_alu = a.ci_alu "
            "JOIN asistencia_informes i ON i.ci_alu = a.ci_alu AND i.agno = ? %6"
            "WHERE a.agno = ? AND a.activo_alu = 'SI' ORDER BY nivel, curso, alumno, i.fecha")
            .arg(SqlNivel(QStringLiteral("a.cod_ens")), SqlCurso(QStringLiteral("a")), SqlAlumno(QStringLiteral("p")),
                 licencia, sumas, joinLicencia),
        valores);

    Workbook libro(ruta, Workbook::Memory::Streamed);
    const QStringList titulos{QStringLiteral("Nivel"),           QStringLiteral("Curso"),
                              QStringLiteral("Rut Alumno"),      QStringLiteral("Alumno"),
                              QStringLiteral("Dias Trabajados"), QStringLiteral("Dias Asistidos"),
                              QStringLiteral("Dias Faltados"),   QStringLiteral("Porcentaje"),
                              QStringLiteral("Fecha inasistencia"), QStringLiteral("Dia de la semana"),
                              QStringLiteral("Promedio"),        QStringLiteral("Licencia medica")};
    for (int c = 0; c < titulos.size(); ++c) {
        CellFormat f = kTitulo;
        // The last heading, the medical leave, is left without a border.
        if (c < 11)
            f.border = kRojo;
        libro.writeText(0, c, titulos[c], f);
    }
    // The query's columns in the sheet's order: A..H as they come, then the date, the weekday, the
    // average and the leave.
    const std::array<int, 12> orden{0, 1, 2, 3, 4, 5, 6, 7, 9, 10, 8, 11};
    for (qsizetype i = 0; i < rs.recordCount(); ++i) {
        const int fila = int(i) + 1;
        for (int c = 0; c < 12; ++c) {
            const Field f = rs.at(i, orden[size_t(c)]);
            // A null leaves the cell blank, so a student without an average doesn't show 0.0.
            if (f.isNull())
                continue;
            // `c` is the sheet's column, not the query's, so the formats below follow the headings
            // and must move with them and with `orden`.
            if (c >= 4 && c <= 7)
                libro.writeNumber(fila, c, f.toDouble());
            else if (c == 8)
                libro.writeDate(fila, c, f.toDate(), {.numbers = QStringLiteral("yyyy/mm/dd")});
            else if (c == 10)
                libro.writeNumber(fila, c, f.toDouble(), {.numbers = QStringLiteral("0.0")});
            else
                libro.writeText(fila, c, f.toString());
        }
        if (avance)
            avance(i + 1, rs.recordCount());
    }
    libro.close();
    return ResultadoAnual::Hecho;
}

// --- Between two dates ----------------------------------------------------------------------------

QDate InicioPeriodo(int anno, Connection& cn)
{
    // The first ten characters drop a time of day, if the setting has one: "2025-03-03 00:00:00"
    // is read as 2025-03-03. Text that is no ISO date gives an invalid QDate, which the caller has
    // to test.
    const QVariant v = cn.scalar(QStringLiteral("SELECT valor FROM cfg WHERE param = 'PerEscIni' AND agno = ?"),
                                 {QString::number(anno)});
    return QDate::fromString(v.toString().left(10), Qt::ISODate);
}

namespace {

// Each register row's absent ("X") and present ("·") days from the first to the last date bound
// (those of its month), counted in its own text: of year `?`, months `?` to `?`, active rows only.
QString marcasDelRango()
{
    // FIELD gives the position in the list, or 0 for a code that isn't there. "FEB" is 1 + 1 = 2,
    // the calendar month, while "ENE" and unknown codes all become 1, so a range of months that
    // starts at 2 leaves them out.
    const QString mes = QStringLiteral(
        "(FIELD(a.MES_ASIS, 'FEB', 'MAR', 'ABR', 'MAY', 'JUN', 'JUL', 'AGO', 'SEP', 'OCT', 'NOV', 'DIC') + 1)");
    // Character n of ASIS is day n of its month, and each row is cut to the part of the range
    // inside that month. From 10 March to 5 April, the March row gives 22 characters from position
    // 10 and the April row the first 5. A month outside the range has its end before its start and
    // gives an empty text, so zero marks. The five placeholders are first date, last date, year,
    // first month, last month.
    return QStringLiteral(
               "(SELECT ci_alu, cod_ens, num_gra, let_cur, "
               "CHAR_LENGTH(tramo) - CHAR_LENGTH(REPLACE(tramo, 'X', '')) AS faltas, "
               "CHAR_LENGTH(tramo) - CHAR_LENGTH(REPLACE(tramo, '%1', '')) AS presentes FROM ("
               "SELECT ci_alu, cod_ens, num_gra, let_cur, "
               "IF(hasta >= desde, SUBSTRING(ASIS, DAY(desde), DATEDIFF(hasta, desde) + 1), '') AS tramo FROM ("
               "SELECT a.ci_alu, a.cod_ens, a.num_gra, COALESCE(a.let_cur, '') AS let_cur, a.ASIS, "
               "GREATEST(MAKEDATE(a.agno, 1) + INTERVAL (%2 - 1) MONTH, ?) AS desde, "
               "LEAST(LAST_DAY(MAKEDATE(a.agno, 1) + INTERVAL (%2 - 1) MONTH), ?) AS hasta "
               "FROM asistencia a WHERE a.agno = ? AND %2 BETWEEN ? AND ? AND a.ACTIVO_ALU = 'SI') r) d)")
        .arg(kPuntoInforme, mes);
}

// Asks for the same kind of row as the gate of InformeInasistencias, for the month of `dia`: an
// active student whose entry date is the first day of the school period. `dia` must be valid,
// since its month indexes the table, which has "ENE" where CodigoMesDiario has nothing.
bool hayRegistroDelMes(const QDate& dia, Connection& cn)
{
    static const char* const codigos[] = {"ENE", "FEB", "MAR", "ABR", "MAY", "JUN", "JUL", "AGO", "SEP", "OCT", "NOV", "DIC"};
    return !cn.scalar(QStringLiteral("SELECT 1 FROM asistencia s JOIN alu_x_cur a ON a.ci_alu = s.ci_alu AND a.agno = s.agno "
                                     "AND a.activo_alu = 'SI' JOIN cfg c ON c.param = 'PerEscIni' AND c.agno = ? "
                                     "AND a.fec_ing_curso = c.valor "
                                     "WHERE s.MES_ASIS = ? AND s.agno = ? AND s.ACTIVO_ALU = 'SI' LIMIT 1"),
                      {QString::number(dia.year()), QString::fromLatin1(codigos[dia.month() - 1]), dia.year()})
                .isNull();
}

// A student's line between the query and the sheet. The school days are the sum of the attended
// and the missed ones; `porcentaje` and `categoria` are derived from them before the line is
// stored. `categoria.orden` has to be 1 to 5, as the writer uses it as an index.
struct FilaEntre {
    QString nivel, curso, ciAlu, alumno, tipo;
    qint64 escolares = 0, asistidos = 0, inasistidos = 0;
    double porcentaje = 0;
    Categoria categoria;
};

// Indexed by `orden` - 1, so the colours must keep the order of CategoriasRiesgo, from worst to
// best.
constexpr std::array<int, 5> kColoresCategoria{0xFF0000, 0xFFA500, 0xFFFF00, 0x90D5FF, 0x90EE90};

// The list fills columns 0 to 10 from row 3 down, and the legend and summary sit beside it in
// columns 12 to 14. These are written after the list and go back up to row 3, so the workbook must
// accept cells out of row order.
void escribeAlumnos(const std::vector<FilaEntre>& filas, const QDate& desde, const QString& ruta,
                    const AvanceInforme& avance)
{
    Workbook libro(ruta);
    CellFormat titulo = kTitulo;
    titulo.border = kNegro;
    titulo.centre = true;
    libro.mergeRange(0, 0, 0, 10, QStringLiteral("Año %1").arg(desde.year()), titulo);
    libro.mergeRange(1, 5, 1, 7, QStringLiteral("Dias"), titulo);
    CellFormat encabezado = kTitulo;
    encabezado.border = kNegro;
    const QStringList titulos{QStringLiteral("Nº"),        QStringLiteral("Nivel"),     QStringLiteral("Curso"),
                              QStringLiteral("C.I."),      QStringLiteral("Alumno"),    QStringLiteral("Escolares"),
                              QStringLiteral("Asistidos"), QStringLiteral("Faltados"),  QStringLiteral("% Asistencia"),
                              QStringLiteral("Situación"), QStringLiteral("Alumno")};
    for (int c = 0; c < titulos.size(); ++c)
        libro.writeText(2, c, titulos[c], encabezado);
    libro.setColumns(0, 0, 5);
    libro.setColumns(1, 2, 10);
    libro.setColumns(4, 4, 40);
    libro.setColumns(12, 12, 20);

    std::array<qint64, 5> cuentas{};
    int fila = 3;
    for (const FilaEntre& f : filas) {
        // The list starts on row 3, so `fila` - 2 numbers the students from 1.
        libro.writeNumber(fila, 0, fila - 2);
        libro.writeText(fila, 1, f.nivel);
        libro.writeText(fila, 2, f.curso);
        libro.writeText(fila, 3, f.ciAlu);
        libro.writeText(fila, 4, f.alumno);
        libro.writeNumber(fila, 5, double(f.escolares));
        libro.writeNumber(fila, 6, double(f.asistidos));
        libro.writeNumber(fila, 7, double(f.inasistidos));
        libro.writeNumber(fila, 8, f.porcentaje);
        const int i = f.categoria.orden - 1;
        libro.writeText(fila, 9, f.categoria.situacion, {.fill = kColoresCategoria[size_t(i)]});
        ++cuentas[size_t(i)];
        // The second "Alumno" column tells whether the student is "Antiguo" or "Nuevo".
        libro.writeText(fila, 10, f.tipo);
        ++fila;
        // `fila` has already moved on: after the first student it is 4, and 4 - 3 reports one line
        // done.
        if (avance)
            avance(fila - 3, qint64(filas.size()));
    }

    const CellFormat negrita{.bold = true};
    libro.writeText(3, 12, QStringLiteral("Categoria"), negrita);
    // Fixed text: a change to the limits in CategoriaRiesgo has to be repeated here by hand.
    const QStringList leyenda{QStringLiteral("<= 50%    --- Crítico"), QStringLiteral("51% \u2013 69% --- Riesgo"),
                              QStringLiteral("70% \u2013 85% --- Medio"), QStringLiteral("86% \u2013 89% --- Adecuado"),
                              QStringLiteral(">= 90%    --- Óptimo")};
    for (int i = 0; i < leyenda.size(); ++i)
        libro.writeText(4 + i, 12, leyenda[i]);
    const CellFormat borde{.border = kNegro};
    const CellFormat bordeNegrita{.bold = true, .border = kNegro};
    libro.writeText(10, 12, QStringLiteral("Resumen"), bordeNegrita);
    libro.writeText(10, 13, {}, borde);
    libro.writeText(10, 14, {}, borde);
    libro.writeText(11, 12, QStringLiteral("Cantidad Alumnos"), bordeNegrita);
    libro.writeText(11, 13, QStringLiteral("%"), borde);
    libro.writeText(11, 14, QStringLiteral("Categoria"), borde);
    // Counts the students listed, so those the caller dropped for having no marked days are in
    // neither the total nor the percentages.
    const qint64 total = qint64(filas.size());
    // Each share is rounded by itself, so the column need not add up to 100: three categories with
    // one student each show 33,33 % three times. An empty list shows "0 %" in all five rows.
    for (int i = 0; i < 5; ++i) {
        libro.writeNumber(12 + i, 12, double(cuentas[size_t(i)]), borde);
        libro.writeText(12 + i, 13, PorcentajeResumen(cuentas[size_t(i)], total), borde);
        libro.writeText(12 + i, 14, CategoriasRiesgo()[i], borde);
    }
    libro.writeNumber(17, 12, double(total), borde);
    libro.writeText(17, 13, {}, borde);
    libro.writeText(17, 14, QStringLiteral("Total Alumnos"), bordeNegrita);
    libro.close();
}

void escribeCursos(const RecordSet& rs, const QDate& desde, const QDate& hasta, const QString& ruta)
{
    Workbook libro(ruta);
    CellFormat titulo = kTitulo;
    titulo.border = kNegro;
    titulo.centre = true;
    const QString blancos(21, QLatin1Char(' '));
    const QString formato = QStringLiteral("dd/MM/yyyy");
    // The year fills %1 first; the second call then fills %2, %3 and %4 in one go, with the blanks
    // going to both places marked %2. The dates shown are the ones asked for, even where the
    // season cut the days counted.
    libro.mergeRange(0, 0, 0, 7,
                     QStringLiteral("Año %1%2Desde %3%2Hasta %4")
                         .arg(desde.year())
                         .arg(blancos, desde.toString(formato), hasta.toString(formato)),
                     titulo);
    libro.mergeRange(1, 3, 1, 5, QStringLiteral("Dias"), titulo);
    CellFormat encabezado = kTitulo;
    encabezado.border = kNegro;
    const QStringList titulos{QStringLiteral("Nº"),        QStringLiteral("Nivel"),    QStringLiteral("Curso"),
                              QStringLiteral("Escolares"), QStringLiteral("Asistidos"), QStringLiteral("Faltados"),
                              QStringLiteral("Porcentaje"), QStringLiteral("Total alumnos")};
    for (int c = 0; c < titulos.size(); ++c)
        libro.writeText(2, c, titulos[c], encabezado);
    libro.setColumns(0, 0, 5);
    libro.setColumns(1, 2, 10);
    libro.setColumns(4, 4, 10);
    libro.setColumns(7, 7, 14);
    const CellFormat borde{.border = kNegro};
    for (qsizetype i = 0; i < rs.recordCount(); ++i) {
        const int fila = int(i) + 3;
        libro.writeNumber(fila, 0, double(i + 1), borde);
        libro.writeText(fila, 1, rs.at(i, 0).toString(), borde);
        libro.writeText(fila, 2, rs.at(i, 1).toString(), borde);
        // The sheet starts with a running number that the query doesn't have, so sheet column c
        // reads query column c - 1. Column 6 is the percentage of absences, unlike the per-student
        // workbook, which shows attendance.
        for (int c = 3; c < 8; ++c)
            numeroInforme(libro, fila, c, rs.at(i, c - 1), borde);
    }
    libro.close();
}

}  // namespace

ResultadoEntre InformeEntreFechas(const QDate& desde, const QDate& hasta, const AjustesInformes& ajustes,
                                  const RutasEntre& rutas, Connection& cn, const AvanceInforme& avance)
{
    // Equal dates pass and give a report of a single day.
    if (desde > hasta)
        return ResultadoEntre::FechasInvertidas;
    // The days counted are those of the report year's season within the range, on the active rows
    // of the season's months.
    const int anno = hasta.year();
    // With a season from 03-01 to 11-30, a range from 10 February to 15 April 2025 counts from 1
    // March. A start in an earlier year is moved up in the same way. A range wholly outside the
    // season ends with `primero` after `ultimo`, which marcasDelRango turns into empty texts and
    // so into no days.
    const QDate primero = std::max(desde, QDate(anno, ajustes.mesInicio, ajustes.diaInicio));
    const QDate ultimo = std::min(hasta, QDate(anno, ajustes.mesFin, ajustes.diaFin));
    // In the placeholder order of marcasDelRango, and shared by both queries so that they count
    // the same days. The months start at 2 at the earliest because January and unknown codes are
    // numbered 1 there.
    const Params valoresDias{primero, ultimo, anno, std::max(2, ajustes.mesInicio), ajustes.mesFin};

    // The gate uses the dates as asked for, not as cut by the season, and needs register rows in
    // the months of both ends; the months between are not checked.
    if (desde.month() > hasta.month() || !hayRegistroDelMes(desde, cn) || !hayRegistroDelMes(hasta, cn))
        return ResultadoEntre::SinAsistencia;

    // Last year stands first among the values because its EXISTS is in the SELECT list: a student
    // enrolled then is "Antiguo". The five range values follow, then the year of the class list.
    // The loop below reads the eight columns by position.
    const RecordSet rs = cn.query(
        QStringLiteral(
            "SELECT %1 AS nivel, %2 AS curso, a.ci_alu, %3 AS alumno, SUM(t.faltas + t.presentes) AS Escolares, "
            "SUM(t.presentes) AS Asistidos, SUM(t.faltas) AS Inasistidos, "
            "IF(EXISTS (SELECT 1 FROM alu_x_cur b WHERE b.ci_alu = a.ci_alu AND b.agno = ?), 'Antiguo', 'Nuevo') AS tipo "
            "FROM alu_x_cur a JOIN postulantes p ON p.ci_alu = a.ci_alu "
            "JOIN %4 t ON t.ci_alu = a.ci_alu "
            "WHERE a.agno = ? AND a.activo_alu = 'SI' "
            "GROUP BY a.ci_alu, a.cod_ens, a.num_gra, a.let_cur, p.ape_pat_alu, p.ape_mat_alu, p.nom_alu "
            "ORDER BY a.cod_ens, a.num_gra, a.let_cur, alumno")
            .arg(SqlNivel(QStringLiteral("a.cod_ens")), SqlCurso(QStringLiteral("a")), SqlAlumno(QStringLiteral("p")),
                 marcasDelRango()),
        Params{anno - 1} + valoresDias + Params{anno});
    std::vector<FilaEntre> filas;
    for (qsizetype i = 0; i < rs.recordCount(); ++i) {
        FilaEntre f;
        f.nivel = rs.at(i, 0).toString();
        f.curso = rs.at(i, 1).toString();
        f.ciAlu = rs.at(i, 2).toString();
        f.alumno = rs.at(i, 3).toString();
        f.escolares = rs.at(i, 4).toLongLong();
        f.asistidos = rs.at(i, 5).toLongLong();
        f.inasistidos = rs.at(i, 6).toLongLong();
        f.tipo = rs.at(i, 7).toString();
        if (f.escolares <= 0)
            continue;  // only days without a state: nothing to judge
        f.porcentaje = double(f.asistidos) * 100 / double(f.escolares);
        f.categoria = CategoriaRiesgo(f.porcentaje);
        filas.push_back(f);
    }
    // The worst category comes first; the stable sort keeps the query's order by course and name
    // inside each category.
    std::stable_sort(filas.begin(), filas.end(),
                     [](const FilaEntre& a, const FilaEntre& b) { return a.categoria.orden < b.categoria.orden; });
    // Closes the first workbook before the second query runs, so an error from here on leaves the
    // per-student file already written. `avance` hears of the student lines alone.
    escribeAlumnos(filas, desde, rutas.alumnos, avance);

    // Groups by the course stored in the register rows, not by the current enrolment, so a student
    // with marks in two courses is counted in both. HAVING drops courses without marks, which also
    // keeps the division away from zero. The placeholders are just the five of marcasDelRango.
    const RecordSet cursos = cn.query(
        QStringLiteral("SELECT %1 AS nivel, %2 AS curso, SUM(t.faltas + t.presentes) AS dias_escolares, "
                       "SUM(t.presentes) AS asistidos, SUM(t.faltas) AS inasistidos, "
                       "SUM(t.faltas) * 100 / SUM(t.faltas + t.presentes) AS porcentaje_inasistencias, "
                       "COUNT(DISTINCT IF(t.faltas + t.presentes > 0, t.ci_alu, NULL)) AS total_alumnos FROM %3 t "
                       "GROUP BY t.cod_ens, t.num_gra, t.let_cur HAVING SUM(t.faltas + t.presentes) > 0 "
                       "ORDER BY porcentaje_inasistencias DESC, t.cod_ens, t.num_gra, t.let_cur")
            .arg(SqlNivel(QStringLiteral("t.cod_ens")), SqlCurso(QStringLiteral("t")), marcasDelRango()),
        valoresDias);
    escribeCursos(cursos, desde, hasta, rutas.cursos);
    return ResultadoEntre::Hecho;
}

}  // namespace kalmeo::attendance
