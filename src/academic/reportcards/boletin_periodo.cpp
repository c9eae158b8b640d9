/*
 * Picks the layout of a report card, turns stored grade strings into printed cells and averages,
 * and reads a course's students with a number of statements that does not grow with the students.
 * The family that EligeFormatoBoletin returns decides, through CursoBoletin, which tables and
 * columns the readers use. leeCurso reads the footer, then the students, and for cards other than
 * the final ones the subjects, grades, averages and workshops, which it joins in memory through
 * maps keyed by RUT. LeeAlumnosBoletin can read the students beforehand; LecturaDeCorrida then
 * finds that reading and LeeBoletinesCurso takes it instead of repeating those statements.
 * Averages are mostly handled as whole tenths, so 65 stands for 6,5.
 */
#include "academic/reportcards/boletin_periodo.h"

#include "academic/grades/calculo_notas.h"
#include "common/lookups.h"
#include "platform/file_writer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <set>
#include <tuple>

namespace kalmeo::academic {

using platform::Connection;
using platform::Params;
using platform::RecordSet;

// --- Layout choice -----------------------------------------------------------------------------------

namespace {

// Which kind of run a layout row accepts. EligeFormatoBoletin tests the first two values and lets
// Ambas through without a test.
enum class Aplica { Individual, General, Ambas };

// A row's year that stands for the campus's trimester year of the case.
constexpr int kAnnoTrimestral = -1;

// One row of the layout table. An empty campus matches any campus; `soloFormativa` asks teaching
// "110" below grade 7; `anno` 0 matches any year.
struct FilaFormato {
    Aplica corrida;
    bool anual;
    QString campus;
    bool soloFormativa;
    int anno;
    FamiliaBoletin familia;
    OrientacionBoletin orientacion;
};

// The order of the rows is part of the rules, because the first match wins. The QRC001 row limited
// by soloFormativa has to come before the plain QRC001 row, which would otherwise take its cases,
// and the rows with an empty campus close the period half and the annual half of the table. A
// row's position is also returned to the caller as the layout number, so a row inserted in the
// middle renumbers those after it.
const std::vector<FilaFormato>& tablaFormatos()
{
    using F = FamiliaBoletin;
    using O = OrientacionBoletin;
    static const std::vector<FilaFormato> filas = {
            {Aplica::Individual, false, QStringLiteral("QRA001"), false, 0, F::Tol, O::Vertical},
            {Aplica::Individual, false, QStringLiteral("QRK001"), false, 0, F::Qna, O::Vertical},
            {Aplica::General, false, QStringLiteral("QRA001"), false, 0, F::Tol, O::Vertical},
            {Aplica::Ambas, false, QStringLiteral("QRC001"), true, 0, F::Formativa, O::Vertical},
            {Aplica::Ambas, false, QStringLiteral("QRC001"), false, 0, F::Celdra, O::Vertical},
            {Aplica::Ambas, false, QString(), false, 0, F::Taller, O::Vertical},
            {Aplica::General, true, QStringLiteral("QRE001"), false, 0, F::FinalPonderado, O::Horizontal},
            {Aplica::Ambas, true, QStringLiteral("QRC001"), false, 0, F::FinalCeldra, O::Horizontal},
            {Aplica::Ambas, true, QStringLiteral("QRH001"), false, kAnnoTrimestral, F::FinalTrimestre, O::Horizontal},
            {Aplica::Ambas, true, QString(), false, 0, F::Final, O::Horizontal},
    };
    return filas;
}

}  // namespace

// Walks the table and returns the first row that no test rejects, numbered from 1. For a period
// card of campus QRC001, teaching "110" and grade "5", rows 1 to 3 fail on the campus and row 4
// answers Formativa. With grade "7" row 4 fails as well, since the grade must be below 7, and row
// 5 answers Celdra.
FormatoBoletin EligeFormatoBoletin(const CasoBoletin& caso)
{
    const auto& filas = tablaFormatos();
    for (std::size_t i = 0; i < filas.size(); ++i) {
        const FilaFormato& f = filas[i];
        if (f.corrida == Aplica::Individual && caso.corrida != Corrida::Individual)
            continue;
        if (f.corrida == Aplica::General && caso.corrida != Corrida::General)
            continue;
        if (f.anual != caso.anual)
            continue;
        if (!f.campus.isEmpty() && f.campus != caso.campus)
            continue;
        if (f.soloFormativa && !(caso.codEnsenanza == QStringLiteral("110") && ValorNumero(caso.grado) < 7))
            continue;
        // A row marked kAnnoTrimestral is compared with the trimester year that comes in the case,
        // not with a year of its own. A QRH001 annual card of any other year therefore goes on to
        // the last row and gets Final.
        if (f.anno == kAnnoTrimestral ? caso.anno != caso.annoTrimestral : (f.anno != 0 && f.anno != caso.anno))
            continue;
        return {static_cast<int>(i) + 1, f.familia, f.orientacion};
    }
    return {};  // the last row matches every case
}

bool DosPaginas(FamiliaBoletin familia)
{
    return familia == FamiliaBoletin::Celdra || familia == FamiliaBoletin::Formativa ||
           familia == FamiliaBoletin::FinalCeldra;
}

// This group decides how the readers work: for these families leeAlumnos also fetches the final
// rows, and leeCurso returns before it reads period subjects and workshops. A new final family has
// to be added here to take that path.
bool FamiliaFinal(FamiliaBoletin familia)
{
    return familia == FamiliaBoletin::Final || familia == FamiliaBoletin::FinalCeldra ||
           familia == FamiliaBoletin::FinalPonderado || familia == FamiliaBoletin::FinalTrimestre;
}

bool FamiliaImprime(FamiliaBoletin familia)
{
    return familia == FamiliaBoletin::Tol || familia == FamiliaBoletin::Qna;
}

// --- Texts -------------------------------------------------------------------------------------------

double ValorNumero(QStringView texto)
{
    // Reads the number at the start of a text and gives 0 when there is none. Blanks and tabs are
    // skipped even between digits, so "6 5" reads 65, and reading stops at the first character
    // that does not fit. A comma is such a character: "4,5" reads 4, which is why DecimasDeTexto
    // swaps the comma for a point first.
    QString digitos;
    bool punto = false;
    bool signo = false;
    for (QChar c : texto) {
        if (c == QLatin1Char(' ') || c == QLatin1Char('\t'))
            continue;
        if (c.isDigit() && c.unicode() < 128) {
            digitos += c;
        } else if (c == QLatin1Char('.') && !punto) {
            punto = true;
            digitos += c;
        } else if ((c == QLatin1Char('-') || c == QLatin1Char('+')) && digitos.isEmpty() && !signo) {
            // A plus sign is accepted but not copied, so digitos is still empty after it. The flag
            // is what stops a second sign in "+-5", which then reads as 0.
            signo = true;
            if (c == QLatin1Char('-'))
                digitos += c;
        } else {
            break;
        }
    }
    bool ok = false;
    const double v = digitos.toDouble(&ok);
    // A text with only a sign or a point, or with nothing kept, fails the conversion and counts as
    // 0.
    return ok ? v : 0.0;
}

namespace {

// The cells take a lower-case " p" as a mark in addition to what EsMarca accepts. CeldaBoletin,
// CeldaTaller and CeldaReprobada share this test, so a slot that is printed as a mark is not then
// judged as a failing grade.
bool esMarcaBoletin(QStringView ranura)
{
    return EsMarca(ranura) || ranura == u" p";
}

}  // namespace

// Turns one slot into the text of its cell. The blank test comes first and gives a single blank,
// and a mark is copied as it stands. What remains is read as tenths, so it must come after both: a
// blank or a mark with a leading letter would read as 0 and print as a grade.
QString CeldaBoletin(QStringView ranura)
{
    if (ranura.trimmed().isEmpty())
        return QStringLiteral(" ");
    if (esMarcaBoletin(ranura))
        return ranura.toString();
    return TextoDecimas(static_cast<int>(ValorNumero(ranura)));
}

// Works on the printed cell, not on the slot, so it expects decimal text: "3,9" is compared as 39
// tenths. Blanks and marks leave first because they would read as 0 tenths and be compared like a
// grade.
bool CeldaReprobada(const QString& celda)
{
    if (celda.trimmed().isEmpty() || esMarcaBoletin(celda))
        return false;
    return DecimasDeTexto(celda) < kNotaAprobacion;
}

// Cuts the grade string into pairs. A limit of zero or less means the whole string, and "6570"
// with a limit of 2 gives just "65". A string of odd length ends in a slot of one character.
QStringList RanurasBoletin(const QString& nota, int caracteres)
{
    const QString texto = caracteres > 0 ? nota.left(caracteres) : nota;
    QStringList ranuras;
    for (qsizetype i = 0; i < texto.size(); i += 2)
        ranuras << texto.mid(i, 2);
    return ranuras;
}

// The whole string is read as one number. Blank slots are skipped, so "    65" has a value
// although its first two slots are empty, while a string of blanks or zeros has none.
bool NotaConValor(const QString& nota)
{
    return ValorNumero(nota) != 0.0;
}

// Takes the first and third characters of the stored average and ignores the one between them, so
// either a point or a comma may stand there: "6.5" gives "6,5". A stored "6" has no third
// character, which reads as 0 and gives "6,0". The average must have a single digit before its
// decimal mark.
QString TextoPromedioBoletin(const QString& guardado)
{
    if (guardado.isEmpty())
        return {};
    const QString tercero = guardado.mid(2, 1);
    return guardado.left(1) + QLatin1Char(',') + QString::number(static_cast<int>(ValorNumero(tercero)));
}

// Returns whole tenths, cutting what lies beyond them: "6,45" gives 64. The small addition is for
// products that binary arithmetic leaves just under a whole tenth, which the floor would otherwise
// lower by one.
int DecimasDeTexto(const QString& texto)
{
    QString t = texto;
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    return static_cast<int>(std::floor(ValorNumero(t) * 10 + 1e-6));
}

std::optional<QString> ConceptoAsignatura(int d)
{
    if (d >= 0 && d <= 9)
        return QStringLiteral("EX");
    if (d >= 10 && d <= 39)
        return QStringLiteral("I");
    if (d >= 40 && d <= 49)
        return QStringLiteral("S");
    if (d >= 50 && d <= 59)
        return QStringLiteral("B");
    if (d >= 60 && d <= 70)
        return QStringLiteral("MB");
    return std::nullopt;
}

// Uses the same bands as the subjects except the lowest one: 0 to 9 prints a blank for a workshop
// instead of EX. Values outside the bands still return nothing.
std::optional<QString> ConceptoTaller(int decimas)
{
    auto c = ConceptoAsignatura(decimas);
    if (c && *c == QStringLiteral("EX"))
        return QStringLiteral(" ");
    return c;
}

// --- Workshop-family cards ----------------------------------------------------------------------------

ReglasCampusBoletin ReglasCampus(const QString& campus)
{
    // The values are positional, so they depend on the order in which ReglasCampusBoletin declares
    // its fields; a field added in the middle of that type would shift each row here. Rows with
    // five values leave the remaining fields at their defaults, and a campus that is not in the
    // table gets the defaults for every field.
    static const std::map<QString, ReglasCampusBoletin> tabla = {
            {QStringLiteral("QRG001"), {true, true, true, false, false}},
            {QStringLiteral("QRH001"), {false, true, false, true, true}},
            {QStringLiteral("QRF001"), {false, false, false, false, true}},
            {QStringLiteral("QRB001"), {false, false, false, false, true}},
            {QStringLiteral("QRJ001"), {false, false, false, false, true}},
            {QStringLiteral("QRC001"), {false, false, false, false, false, true, false}},
            {QStringLiteral("QRE001"), {false, false, false, false, false, false, true}},
    };
    const auto it = tabla.find(campus);
    return it == tabla.end() ? ReglasCampusBoletin{} : it->second;
}

// Builds the heading. Campuses without tituloTrimestre print the period's name as it comes, and
// the rest depend on whether the card's year is the trimester year.
QString TituloBoletinTaller(const QString& campus, const QString& periodo, const QString& anno, int annoTrimestral)
{
    const QString titulo = QStringLiteral("INFORME DE NOTAS ");
    if (!ReglasCampus(campus).tituloTrimestre)
        return titulo + periodo + QLatin1Char(' ') + anno;
    // TRIMESTRE has nine letters: "PRIMER TRIMESTRE" loses its last nine characters, keeps "PRIMER
    // " and gets the word back with the year. The lower bound of 0 matters for a name shorter than
    // nine, because left() with a negative length returns the whole text.
    if (static_cast<int>(ValorNumero(anno)) == annoTrimestral)
        return titulo + periodo.left(std::max<qsizetype>(0, periodo.size() - 9)) + QStringLiteral("TRIMESTRE ") + anno;
    // In the other years the period is printed as a semester. Just the exact text PRIMER TRIMESTRE
    // becomes the first one; any other name becomes the second.
    return titulo +
           (periodo == QStringLiteral("PRIMER TRIMESTRE") ? QStringLiteral("PRIMER SEMESTRE")
                                                          : QStringLiteral("SEGUNDO SEMESTRE")) +
           QLatin1Char(' ') + anno;
}

// Stricter than CeldaBoletin, which prints the number it finds at the start of a slot. Here a slot
// with any character besides digits and blanks returns nothing, and so does a mark when the caller
// does not admit marks. A blank slot is still a valid cell.
std::optional<QString> CeldaTaller(QStringView ranura, bool admiteMarca)
{
    if (ranura.trimmed().isEmpty())
        return QStringLiteral(" ");
    if (esMarcaBoletin(ranura))
        return admiteMarca ? std::optional<QString>(ranura.toString()) : std::nullopt;
    for (QChar c : ranura)
        if (!(c == QLatin1Char(' ') || (c.isDigit() && c.unicode() < 128)))
            return std::nullopt;
    return TextoDecimas(static_cast<int>(ValorNumero(ranura)));
}

// The combined subject exists in teaching "310", for grade 1 at any campus and for grade 2 just
// where the campus rule combinadaSegundo is set.
bool ConCombinada(const QString& codEnsenanza, const QString& grado, const ReglasCampusBoletin& reglas)
{
    const int g = static_cast<int>(ValorNumero(grado));
    return codEnsenanza == QStringLiteral("310") && (g == 1 || (g == 2 && reglas.combinadaSegundo));
}

// Subject 3 is a component only within sector 11, while 7 and 8 are components in any sector. The
// sector is compared as a number, so "11" and "011" are the same.
bool EsComponente(const QString& codSec, int codAsi)
{
    return codAsi == 7 || codAsi == 8 || (codAsi == 3 && static_cast<int>(ValorNumero(codSec)) == 11);
}

// Unlike EsComponente, this test has no sector to look at, so it takes subject 3 from any sector.
bool ComponentePorPromedio(int codAsi)
{
    return codAsi == 3 || codAsi == 7 || codAsi == 8;
}

// Adding four tenths of a unit before the cut raises a mean whose fraction is 0.6 or more and
// lowers the rest, a half included. 176 over 3 is 58.67 and gives 1772 / 30 = 59, whereas 117 over
// 2 is 58.5 and gives 1178 / 20 = 58.
std::optional<int> MediaCombinada(int suma, int cuenta)
{
    if (suma == 0 || cuenta <= 0)
        return std::nullopt;
    // suma / cuenta + 0.4 tenths, cut: exact in integers.
    return (10 * suma + 4 * cuenta) / (10 * cuenta);
}

// Averages the subjects of a period, in tenths. The combined mean counts as one more subject,
// unless the campus rule soloConteo leaves it out. With 120 over 2 subjects and a combined 59, the
// sum is 179 over 3: most campuses cut it to 59, and the rule sumaCincoCentesimas gives (358 + 3)
// / 6 = 60.
std::optional<int> PromedioFinalPeriodo(int suma, int cuenta, std::optional<int> combinada, bool conCombinada,
                                        const ReglasCampusBoletin& reglas)
{
    // Tested before the combined mean is added, so a student whose only value is the combined one
    // gets no average.
    if (suma == 0 || cuenta == 0)
        return std::nullopt;
    if (!reglas.soloConteo && conCombinada && combinada && *combinada != 0) {
        suma += *combinada;
        ++cuenta;
    }
    // The campus's 0,05 is half a tenth: (suma / cuenta + 0.5) cut, in integers.
    if (reglas.sumaCincoCentesimas)
        return (2 * suma + cuenta) / (2 * cuenta);
    return suma / cuenta;
}

// Gives the column of the averages table for a period: 0 is p1, 1 is p2, and later ones are p3 on
// cards with three periods and p2 on the others. A column name cannot be a bound parameter, so
// leeCurso writes it into the SQL text; the result is one of three fixed literals.
QString ColumnaPromedio(const QString& codPeriodo, bool tresPeriodos)
{
    const int p = static_cast<int>(ValorNumero(codPeriodo));
    if (p == 0)
        return QStringLiteral("p1");
    return p == 1 || !tresPeriodos ? QStringLiteral("p2") : QStringLiteral("p3");
}

// Tenths times a percentage are thousandths, and the division by 10 cuts them to hundredths
// without rounding. 59 at 60 percent gives 354, printed 3,54; 65 at 35 percent gives 2275, cut to
// 227 and printed 2,27. The padding to two digits keeps 305 as 3,05.
QString TextoPonderado(int decimas, int porciento)
{
    const int centesimas = decimas * porciento / 10;
    return QString::number(centesimas / 100) + QLatin1Char(',') +
           QStringLiteral("%1").arg(centesimas % 100, 2, 10, QLatin1Char('0'));
}

// Builds the footer line in three forms: without a sum the percentage is left out, with no
// recorded days the "%" stands alone, and otherwise the share comes before it. For 2 days out of 3
// the tenths are (4000 + 3) / 6 = 667, printed 66,7. The runs of blanks place the closing label,
// so changing either label or a count moves the printed text.
QString TextoAsistencia(const std::optional<SumaAsistencia>& suma)
{
    const QString cierre = QStringLiteral("PROMEDIO FINAL DEL PERIODO");
    if (!suma)
        return QStringLiteral("Porcentaje de Asistencia:") + QString(134, QLatin1Char(' ')) + cierre;
    QString porcentaje;
    bool cien = false;
    if (suma->registrados != 0) {
        // Tenths of a percent, rounded half up, exact in integers.
        const qint64 decimas = (2000 * suma->asistidos + suma->registrados) / (2 * suma->registrados);
        porcentaje = QString::number(decimas / 10) + QLatin1Char(',') + QString::number(decimas % 10);
        cien = suma->asistidos == suma->registrados;
    }
    return QStringLiteral("Porcentaje de Asistencia: ") + porcentaje + QLatin1Char('%') +
           QString(cien ? 124 : 126, QLatin1Char(' ')) + cierre;
}

// --- Readers -------------------------------------------------------------------------------------------

namespace {

// Builds the placeholders of an IN list. For 0 it gives an empty list, which SQL does not accept
// after IN, so the readers return on an empty list of students before they run a statement with
// it.
QString marcas(int n)
{
    QStringList m;
    for (int i = 0; i < n; ++i)
        m << QStringLiteral("?");
    return m.join(QLatin1Char(','));
}

int grado(const CursoBoletin& c)
{
    return static_cast<int>(ValorNumero(c.grado));
}

// Used for the families without a case of their own in columnaDeFamilia: period 0 reads p1 and
// each other period reads p2.
QString columnaPeriodo(const CursoBoletin& c)
{
    return ValorNumero(c.codPeriodo) == 0 ? QStringLiteral("p1") : QStringLiteral("p2");
}

// Three empty parts give two blanks. leePie and leeAlumnos write that same text by hand for a
// missing person, so cards do not differ by the reason a name is absent.
QString unidos(const QString& a, const QString& b, const QString& c)
{
    return a + QLatin1Char(' ') + b + QLatin1Char(' ') + c;
}

using Clave = std::tuple<QString, QString, int>;  // RUT, sector, subject or workshop type

bool familiaTaller(FamiliaBoletin f)
{
    return f == FamiliaBoletin::Taller || f == FamiliaBoletin::Celdra || f == FamiliaBoletin::Formativa;
}

// leeCurso asks once and uses the answer both for the students' averages and for the course's, so
// the two refer to the same period. The two-page cards of this switch have two average columns,
// the default workshop card three.
QString columnaDeFamilia(const CursoBoletin& c)
{
    switch (c.familia) {
    case FamiliaBoletin::Taller: return ColumnaPromedio(c.codPeriodo, true);
    case FamiliaBoletin::Celdra:
    case FamiliaBoletin::Formativa: return ColumnaPromedio(c.codPeriodo, false);
    default: return columnaPeriodo(c);
    }
}

// The final cards' rows of the course's students: grade rows, workshop records, attendance and the
// year's situation, three statements whatever the number of students.
template <typename ConRuts, typename Consulta>
void leeFilasFinales(const CursoBoletin& curso, const QString& enRuts, ConRuts conRuts, Consulta consulta,
                     std::map<QString, AlumnoBoletin>& porRut)
{
    // These two flags shape the statement below. porTipo joins the averages also by evaluation
    // type, so a grade row meets the average of its own type. trimestral changes the table of
    // periods and reads p2 for period 1 and p3 for the later ones, where the other cards read p2
    // for each period after 0.
    const bool porTipo = curso.familia == FamiliaBoletin::FinalCeldra;
    const bool trimestral = curso.familia == FamiliaBoletin::FinalTrimestre;
    {
        // A subject without a final is left out, on the general card outside secondary grades 1 and 2,
        // on QRC001's outside secondary grade 1. A grade row's `cod_eva` is the position of its type in
        // the grade grid (`evaluaciones` in `cod_eva` order, from 0), not the type's code.
        const RecordSet rs = consulta(
                QStringLiteral(
                        "SELECT a.ci_alu, CONCAT(a.cod_ens, a.num_gra), s.cod_asi, s.cod_sec, s.nom_asi, n.num_per, "
                        "e.des_eva, e.porcentaje_eva, n.nota, CASE WHEN n.num_per = 0 THEN p.p1 %5 END, p.nf, "
                        "s.pn, n.tipo_eva FROM alu_x_cur a "
                        "JOIN notas n ON n.ci_alu = a.ci_alu AND n.cod_ens = a.cod_ens AND n.num_gra = a.num_gra "
                        "AND n.letra_curso = a.let_cur AND n.agno = a.agno "
                        "JOIN subsectores s ON s.cod_asi = n.cod_asi AND s.cod_sec = n.cod_sec "
                        "AND s.cod_ens = n.cod_ens AND s.num_gra = n.num_gra AND s.ord_asi <> 0 "
                        "JOIN %4 pe ON pe.num_per = n.num_per "
                        "JOIN promedios p ON p.ci_alu = a.ci_alu AND p.cod_ens = a.cod_ens AND p.num_gra = a.num_gra "
                        "AND p.letra_curso = a.let_cur AND p.cod_sec = n.cod_sec AND p.cod_asi = n.cod_asi "
                        "AND p.agno = n.agno %2 "
                        "JOIN (SELECT des_eva, porcentaje_eva, ROW_NUMBER() OVER (ORDER BY cod_eva) - 1 AS pos "
                        "FROM evaluaciones) e ON e.pos = n.cod_eva "
                        "WHERE UPPER(a.activo_alu) = 'SI' AND a.fec_cam = '1111-11-11' AND n.agno = ? "
                        "AND a.ci_alu IN %1 "
                        "AND (%3 p.nf <> 0) "
                        "ORDER BY a.ci_alu, s.ord_asi, s.cod_asi, n.cod_eva, n.num_per, n.id")
                        .arg(enRuts, porTipo ? QStringLiteral("AND p.tipo_eva = n.tipo_eva") : QString(),
                             curso.familia == FamiliaBoletin::Final || trimestral
                                     ? QStringLiteral("CONCAT(a.cod_ens, a.num_gra) IN ('3101', '3102') OR")
                                     : porTipo ? QStringLiteral("CONCAT(a.cod_ens, a.num_gra) = '3101' OR")
                                               : QString(),
                             trimestral ? QStringLiteral("periodos_trimestral") : QStringLiteral("periodos"),
                             trimestral ? QStringLiteral("WHEN n.num_per = 1 THEN p.p2 ELSE p.p3")
                                        : QStringLiteral("ELSE p.p2")),
                conRuts({curso.anno}));
        // One row is one student, subject, evaluation and period. Rows are appended as they
        // arrive, so the ORDER BY of the statement is the order the card receives, and the
        // averages repeat on each row of a subject.
        for (qsizetype i = 0; i < rs.recordCount(); ++i) {
            AlumnoBoletin& a = porRut[rs.at(i, 0).toString()];
            // The teaching code and the grade are joined without a separator: teaching 310 and
            // grade 1 give "3101", the form the statement above also compares.
            a.cursoAlumno = rs.at(i, 1).toString().toUpper();
            FilaNotaFinal f;
            f.codAsi = rs.at(i, 2).toInt();
            f.codSec = rs.at(i, 3).toString();
            // Here and below, a NULL column is skipped so that the field keeps its initial value
            // instead of an empty or zero conversion.
            if (!rs.at(i, 4).isNull())
                f.nombre = rs.at(i, 4).toString();
            f.numPer = rs.at(i, 5).toInt();
            if (!rs.at(i, 6).isNull())
                f.evaluacion = rs.at(i, 6).toString();
            if (!rs.at(i, 7).isNull())
                f.porcentaje = rs.at(i, 7).toInt();
            f.nota = rs.at(i, 8).toString();
            if (!rs.at(i, 9).isNull())
                f.promedio = rs.at(i, 9).toString();
            if (!rs.at(i, 10).isNull())
                f.promedioFinal = rs.at(i, 10).toString();
            f.pn = rs.at(i, 11).toInt();
            f.tipoEva = rs.at(i, 12).toInt();
            a.notasFinal.push_back(f);
        }
    }
    {
        // Ordered by workshop and period, which the card's grouping expects.
        const RecordSet rs = consulta(
                QStringLiteral(
                        "SELECT a.ci_alu, t.tipo_tall, t.nom_tall, nt.nota, "
                        "CASE WHEN nt.num_per = 1 THEN p.p1 ELSE p.p2 END, ROUND((p.p1 + p.p2) / 2) "
                        "FROM alu_x_cur a "
                        "JOIN notas_talleres nt ON nt.cod_ens = a.cod_ens AND nt.num_gra = a.num_gra "
                        "AND nt.let_cur = a.let_cur AND nt.ci_alu = a.ci_alu AND nt.agno = a.agno "
                        "JOIN promedios_talleres p ON p.cod_ens = nt.cod_ens AND p.num_gra = nt.num_gra "
                        "AND p.let_cur = nt.let_cur AND p.ci_alu = nt.ci_alu AND p.agno = nt.agno "
                        "AND p.cod_tall = nt.cod_tall AND p.tipo_tall = nt.tipo_tall "
                        "JOIN talleres t ON t.cod_tall = p.cod_tall AND t.cod_ens = p.cod_ens "
                        "AND t.num_gra = p.num_gra AND t.tipo_tall = p.tipo_tall "
                        "JOIN periodos pe ON pe.num_per = nt.num_per - 1 "
                        "WHERE a.agno = ? AND UPPER(a.activo_alu) = 'SI' AND t.tipo_tall IN (1, 2) AND a.ci_alu IN %1 "
                        "ORDER BY a.ci_alu, t.tipo_tall, t.cod_tall, nt.num_per")
                        .arg(enRuts),
                conRuts({curso.anno}));
        // Workshop grades number their periods from 1 and the table of periods from 0, hence the
        // join on num_per - 1. The averages are joined strictly, so a workshop grade without its
        // row of averages does not appear on the card.
        for (qsizetype i = 0; i < rs.recordCount(); ++i) {
            FilaTallerFinal t;
            t.tipo = rs.at(i, 1).toInt();
            if (!rs.at(i, 2).isNull())
                t.nombre = rs.at(i, 2).toString();
            t.nota = rs.at(i, 3).toString();
            if (!rs.at(i, 4).isNull())
                t.promedio = rs.at(i, 4).toInt();
            if (!rs.at(i, 5).isNull())
                t.promedioFinal = rs.at(i, 5).toInt();
            porRut[rs.at(i, 0).toString()].talleresFinal.push_back(t);
        }
    }
    {
        // The attendance summed per student and the situation of the card's year (a reprint shows
        // that year's, not the working year's), in one read, each in its own columns. A situation
        // that grades or attendance changed since contradict is not printed until it is saved again.
        const RecordSet rs = consulta(
                QStringLiteral("SELECT 0, ci_alu, CAST(SUM(asi_r) AS SIGNED), CAST(SUM(asi_t) AS SIGNED), NULL "
                               "FROM asistencia WHERE agno = ? AND ci_alu IN %1 GROUP BY ci_alu "
                               "UNION ALL SELECT 1, m.ci_alu, NULL, NULL, IF(b.contradicha = 'SI', '', m.cod_sit) "
                               "FROM matriculas m LEFT JOIN promocion_grabada b ON b.ci_alu = m.ci_alu "
                               "AND b.agno = m.anno_mat WHERE m.anno_mat = ? AND m.ci_alu IN %1")
                        .arg(enRuts),
                conRuts(conRuts({curso.anno}) + Params{curso.anno}));
        // The statement has no order and may hold several enrolments of one student in the year.
        // The set makes the first one received count and ignores the rest.
        std::set<QString> vistos;
        for (qsizetype i = 0; i < rs.recordCount(); ++i) {
            const QString rut = rs.at(i, 1).toString();
            // Column 0 tells the halves of the UNION apart: 0 is an attendance sum, 1 a situation.
            // A student without a saved promotion row has NULL in contradicha, which is not equal
            // to 'SI', so the situation of the enrolment is kept.
            if (rs.at(i, 0).toInt() == 0) {
                // When the sum is NULL the attendance stays unset, which the card's text treats
                // differently from a sum of zero recorded days.
                if (!rs.at(i, 2).isNull())
                    porRut[rut].asistencia = SumaAsistencia{rs.at(i, 2).toLongLong(), rs.at(i, 3).toLongLong()};
            } else if (vistos.insert(rut).second) {
                porRut[rut].situacion = rs.at(i, 4).toString();
            }
        }
    }
}

// What the cards read of each student whatever the course: names, guardian and exemptions, and the
// final cards' rows or the workshop-family cards' attendance; `porRut` holds an entry for each RUT.
template <typename ConRuts, typename Consulta>
void leeAlumnos(const CursoBoletin& curso, const QString& enRuts, ConRuts conRuts, Consulta consulta,
                std::map<QString, AlumnoBoletin>& porRut)
{
    {
        const RecordSet rs = consulta(
                QStringLiteral("SELECT ci_alu, nom_alu, ape_pat_alu, ape_mat_alu FROM postulantes WHERE ci_alu IN %1")
                        .arg(enRuts),
                conRuts({}));
        for (qsizetype i = 0; i < rs.recordCount(); ++i) {
            AlumnoBoletin& a = porRut[rs.at(i, 0).toString()];
            // Filled in from the student's own record, so it stays empty for a RUT that has no row
            // in postulantes and tells such a student apart; rut is set by the callers for each
            // student asked for.
            a.rutFicha = rs.at(i, 0).toString();
            a.nombres = rs.at(i, 1).toString();
            a.apellidoPaterno = rs.at(i, 2).toString();
            a.apellidoMaterno = rs.at(i, 3).toString();
        }
    }
    {
        const RecordSet rs = consulta(
                QStringLiteral("SELECT x.ci_alu, x.rut_apo, a.noms_apo, a.ape1_apo, a.ape2_apo FROM apo_x_alu x "
                               "LEFT JOIN apoderados a ON a.rut_apo = x.rut_apo "
                               "WHERE x.agno = ? AND x.ci_alu IN %1")
                        .arg(enRuts),
                conRuts({curso.anno}));
        // A student can have more than one guardian row in the year; the first one received is
        // printed. A guardian without a personal record still gives a RUT, with two blanks for the
        // name.
        std::set<QString> vistos;
        for (qsizetype i = 0; i < rs.recordCount(); ++i) {
            const QString rut = rs.at(i, 0).toString();
            if (!vistos.insert(rut).second)
                continue;
            AlumnoBoletin& a = porRut[rut];
            a.rutApoderado = rs.at(i, 1).toString();
            a.apoderado = unidos(rs.at(i, 2).toString(), rs.at(i, 3).toString(), rs.at(i, 4).toString());
        }
    }
    // Students without any guardian row get the same two blanks that unidos gives for a guardian
    // without a record.
    for (auto& [rut, a] : porRut)
        if (a.apoderado.isEmpty())
            a.apoderado = QStringLiteral("  ");
    {
        const RecordSet rs = consulta(
                QStringLiteral("SELECT DISTINCT run_alu, cod_asi FROM acta_alumexi WHERE agno = ? AND run_alu IN %1")
                        .arg(enRuts),
                conRuts({curso.anno}));
        for (qsizetype i = 0; i < rs.recordCount(); ++i) {
            // Looks the RUT up instead of indexing the map, so a row that matches no requested
            // student is dropped and does not create one.
            auto it = porRut.find(rs.at(i, 0).toString());
            if (it == porRut.end())
                continue;
            const int asi = rs.at(i, 1).toInt();
            it->second.eximidas.insert(asi);
            // A RUT is longer than five characters: the test the cards have always made.
            if (asi == 13 && it->first.size() > 5)
                it->second.eximidoReligion = true;
        }
    }

    // The final families take attendance and situation from here, the workshop families take
    // attendance from the block below, and no family is in both groups.
    if (FamiliaFinal(curso.familia))
        leeFilasFinales(curso, enRuts, conRuts, consulta, porRut);
    // Attendance of the year: a past year counts all its months, the current one those so far.
    if (familiaTaller(curso.familia)) {
        const RecordSet rs = consulta(
                QStringLiteral("SELECT a.ci_alu, CAST(SUM(a.asi_r) AS SIGNED), CAST(SUM(a.asi_t) AS SIGNED) "
                               "FROM asistencia a JOIN fnza_conversion_meses m ON m.abv_mes = a.mes_asis "
                               "WHERE a.agno = ? AND a.ci_alu IN %1 AND m.num_mes <= CASE WHEN ? < YEAR(CURDATE()) "
                               "THEN 12 ELSE MONTH(CURDATE()) END GROUP BY a.ci_alu")
                        .arg(enRuts),
                [&] {
                    // Parameters follow the order of the question marks: the year, the RUTs of the
                    // IN list, and then the year again for the CASE that chooses the last month.
                    Params p = conRuts({curso.anno});
                    p << curso.anno;
                    return p;
                }());
        for (qsizetype i = 0; i < rs.recordCount(); ++i) {
            auto it = porRut.find(rs.at(i, 0).toString());
            if (it != porRut.end())
                it->second.asistencia = SumaAsistencia{rs.at(i, 1).toLongLong(), rs.at(i, 2).toLongLong()};
        }
    }

}

// Footer: the course's head teacher and the grade's coordinator, and for the workshop-family and
// final cards the director or the sub-director the setting names, in one row.
template <typename Consulta>
PieBoletin leePie(const CursoBoletin& curso, Consulta consulta)
{
    // The statement starts from a one-row subquery and hangs everything else on it with LEFT JOIN,
    // so it returns one row even when the course, its teacher or the school is missing. That is
    // why row 0 is read below without asking whether there is one.
    PieBoletin pie;
    const int g = grado(curso);
    const bool firma = familiaTaller(curso.familia) || FamiliaFinal(curso.familia);
    const RecordSet rs = consulta(
            QStringLiteral("SELECT j.noms_prof, j.ape1_prof, j.ape2_prof, (SELECT nombre FROM principal WHERE nivel = ? "
                           "AND codigo_ensenanza = ? LIMIT 1)%1 FROM (SELECT 1 AS uno) u "
                           "LEFT JOIN (SELECT p.noms_prof, p.ape1_prof, p.ape2_prof FROM cursos c "
                           "LEFT JOIN profesores p ON p.rut_prof = c.rut_prof "
                           "WHERE c.agno = ? AND c.cod_ens = ? AND c.num_gra = ? AND c.let_cur = ? LIMIT 1) j ON 1%2")
                    .arg(firma ? QStringLiteral(", e.hay, e.rdb, e.nom_dir, e.ape_pat_dir, e.ape_mat_dir, e.nom_dir_sub, "
                                                "e.ape_pat_dir_sub, e.ape_mat_dir_sub, e.sub")
                               : QString(),
                         firma ? QStringLiteral(" LEFT JOIN (SELECT 1 AS hay, rdb, nom_dir, ape_pat_dir, ape_mat_dir, "
                                                "nom_dir_sub, ape_pat_dir_sub, ape_mat_dir_sub, (SELECT c.valor FROM cfg c "
                                                "WHERE c.param = 'BoletinRdbSubdirector' LIMIT 1) AS sub "
                                                "FROM establecimientos LIMIT 1) e ON 1")
                               : QString()),
            {g, curso.codEnsenanza, curso.anno, curso.codEnsenanza, g, curso.letra});
    // No course row and a course without a teacher print alike: two blanks.
    pie.profesorJefe = unidos(rs.at(0, 0).toString(), rs.at(0, 1).toString(), rs.at(0, 2).toString());
    // The names in this query are matched by grade and teaching code, not by course, so two
    // letters of one grade share the coordinator.
    pie.coordinadora = rs.at(0, 3).toString();
    if (firma) {
        // Column 4 is the constant 1 of the school's subquery, so NULL here means there is no
        // school row, as opposed to a school with empty names.
        if (rs.at(0, 4).isNull()) {
            pie.director = QStringLiteral("  ");
            pie.directorTitular = QStringLiteral("  ");
        } else {
            // The school's columns from the rdb on: rdb, director, sub-director, the setting.
            const auto e = [&](int i) { return rs.at(0, 5 + i).toString(); };
            // directorTitular holds the director even when the sub-director is the one named in
            // pie.director.
            pie.directorTitular = unidos(e(1), e(2), e(3));
            const QString rdbSub = e(7).trimmed();
            // The names start at 1 for the director and at 4 for the sub-director. The
            // sub-director is taken when the setting equals the school's rdb; an empty setting is
            // ruled out first, since it would match a school whose rdb is empty.
            const int b = !rdbSub.isEmpty() && e(0) == rdbSub ? 4 : 1;
            pie.director = unidos(e(b), e(b + 1), e(b + 2));
        }
    }
    return pie;
}

// Reads a whole course in a fixed order: footer, students, subject lists, grades and averages,
// workshops. The later steps fill in the lists that the earlier ones created, so a subject or
// workshop has to be in a student's list before its grades are looked up. Grades of subjects
// outside the list are read and ignored.
CursoLeido leeCurso(const CursoBoletin& curso, const QStringList& ruts, PromedioCurso promedioCurso,
                    const std::map<QString, AlumnoBoletin>* previos, Connection& cn)
{
    CursoLeido leido;
    const int g = grado(curso);
    const int periodo = static_cast<int>(ValorNumero(curso.codPeriodo));
    const QString pX = columnaDeFamilia(curso);
    const bool deTaller = familiaTaller(curso.familia);
    const bool final = FamiliaFinal(curso.familia);
    const QString enRuts = QStringLiteral("(%1)").arg(marcas(static_cast<int>(ruts.size())));
    // Takes the parameters by value and returns them with the RUTs appended, so calls can be
    // nested for statements that hold the IN list twice.
    auto conRuts = [&](Params p) {
        for (const QString& r : ruts)
            p << r;
        return p;
    };
    // The course's key without the period, for the second half of a read of two tables.
    const Params cuatro{curso.codEnsenanza, g, curso.letra, curso.anno};
    // The readers receive this function instead of the connection, so leido.sentencias counts what
    // leePie and leeAlumnos run as well.
    auto consulta = [&](const QString& sql, const Params& p) {
        ++leido.sentencias;
        return cn.query(sql, p);
    };

    // The footer is read before the test for an empty list, so a course without students still
    // returns it.
    leido.pie = leePie(curso, consulta);
    if (ruts.isEmpty())
        return leido;

    std::map<QString, AlumnoBoletin> porRut;
    for (const QString& r : ruts)
        porRut[r].rut = r;

    // An earlier reading replaces leeAlumnos entirely, so it must have been made for the same year
    // and family: that is what decided which rows it holds. Entries are copied because the
    // subjects added below belong to this course's card. A RUT missing from it keeps nothing but
    // its rut.
    if (previos) {
        for (const QString& r : ruts)
            if (const auto it = previos->find(r); it != previos->end())
                porRut[r] = it->second;
    } else {
        leeAlumnos(curso, enRuts, conRuts, consulta, porRut);
    }
    // The final cards are complete at this point, as leeAlumnos has already brought their grades,
    // workshops, attendance and situation.
    if (final) {
        for (const QString& r : ruts)
            leido.alumnos.push_back(porRut[r]);
        return leido;
    }

    // The subject list: the subjects someone in the course has period-0 grades in, in the working
    // year; third and fourth secondary grades list each student's own.
    const bool propias = curso.codEnsenanza == QStringLiteral("310") && curso.grado >= QStringLiteral("3") &&
                         curso.grado <= QStringLiteral("4");
    const int annoActual = static_cast<int>(ValorNumero(curso.annoActual));
    // primera is the column where the subject starts: 1 when the row begins with the student's
    // RUT, 0 in a list for the whole course.
    auto asignaturaDe = [](const RecordSet& rs, qsizetype i, int primera) {
        AsignaturaBoletin as;
        as.codSec = rs.at(i, primera).toString();
        as.codAsi = rs.at(i, primera + 1).toInt();
        as.nombre = rs.at(i, primera + 2).toString();
        return as;
    };
    // Four cases follow, by family and by whether students have their own subjects. Each must
    // leave the subjects in a.asignaturas, in the order of ord_asi, for the lookups after them.
    if (deTaller && propias) {
        // Each student's own subjects: the default card by period-0 grades of the working year (an
        // elective only when the student takes it), the QRC001 card one row per summative grade row.
        const QString sql =
                curso.familia == FamiliaBoletin::Taller
                        ? QStringLiteral(
                                  "SELECT DISTINCT x.ci_alu, s.cod_sec, s.cod_asi, s.nom_asi, s.ord_asi FROM subsectores s "
                                  "JOIN (SELECT DISTINCT n.ci_alu, n.cod_sec, n.cod_asi FROM notas n WHERE n.cod_ens = ? "
                                  "AND n.num_gra = ? AND n.letra_curso = ? AND n.num_per = 0 AND n.nota <> '' "
                                  "AND n.agno = ? AND n.ci_alu IN %1) x ON (s.asi_elec = 'N' AND x.cod_sec = s.cod_sec "
                                  "AND x.cod_asi = s.cod_asi) OR (s.asi_elec = 'S' AND x.cod_asi = s.cod_asi AND EXISTS "
                                  "(SELECT 1 FROM asignaturas_electivas e WHERE e.cod_ens = s.cod_ens "
                                  "AND e.num_gra = s.num_gra AND e.ci_alu = x.ci_alu AND e.cod_asi = s.cod_asi)) "
                                  "WHERE s.cod_ens = ? AND s.num_gra = ? AND s.ord_asi <> 0 ORDER BY x.ci_alu, s.ord_asi")
                        : QStringLiteral(
                                  "SELECT x.ci_alu, s.cod_sec, s.cod_asi, s.nom_asi FROM subsectores s JOIN notas x "
                                  "ON x.cod_ens = s.cod_ens AND x.num_gra = s.num_gra AND x.cod_sec = s.cod_sec "
                                  "AND x.cod_asi = s.cod_asi WHERE x.cod_ens = ? AND x.num_gra = ? AND x.letra_curso = ? "
                                  "AND x.num_per = 0 AND x.tipo_eva = 0 AND TRIM(x.nota) <> '' AND x.agno = ? "
                                  "AND x.ci_alu IN %1 AND s.cod_ens = ? AND s.num_gra = ? AND s.ord_asi <> 0 "
                                  "ORDER BY x.ci_alu, s.ord_asi, x.id");
        // Both statements above put their question marks in the same order, so one list of
        // parameters serves either: teaching, grade, letter, year, the RUTs, and then teaching and
        // grade of the subject table. Here the year is the working year, not that of the card.
        Params p = conRuts({curso.codEnsenanza, g, curso.letra, annoActual});
        p << curso.codEnsenanza << g;
        const RecordSet rs = consulta(sql.arg(enRuts), p);
        for (qsizetype i = 0; i < rs.recordCount(); ++i)
            porRut[rs.at(i, 0).toString()].asignaturas.push_back(asignaturaDe(rs, i, 1));
    } else if (deTaller) {
        // One list for the course: the default card's subjects with period-0 grades of the working
        // year in the course (the combined subject with any row), the QRC001 cards the grade's.
        QString sql = QStringLiteral("SELECT s.cod_sec, s.cod_asi, s.nom_asi FROM subsectores s "
                                     "WHERE s.cod_ens = ? AND s.num_gra = ? AND s.ord_asi <> 0 ");
        Params p = {curso.codEnsenanza, g};
        if (curso.familia == FamiliaBoletin::Taller) {
            sql += QStringLiteral(
                    "AND EXISTS (SELECT 1 FROM notas n WHERE n.cod_ens = s.cod_ens AND n.num_gra = s.num_gra "
                    "AND n.cod_sec = s.cod_sec AND n.cod_asi = s.cod_asi AND n.letra_curso = ? AND n.num_per = 0 "
                    "AND n.agno = ? AND (n.nota <> '' OR (TRIM(LEADING '0' FROM s.cod_sec) = '11' AND s.cod_asi = 6))) ");
            // Added after teaching and grade because the EXISTS clause is appended after the
            // conditions that use them.
            p << curso.letra << annoActual;
        } else if (curso.familia == FamiliaBoletin::Celdra && curso.codEnsenanza == QStringLiteral("310") &&
                   (g == 1 || g == 2)) {
            // Leaves out of the two-page card the subjects that ComponentePorPromedio recognises,
            // so the two lists of codes have to change together.
            sql += QStringLiteral("AND s.cod_asi NOT IN (3, 7, 8) ");
        }
        const RecordSet rs = consulta(sql + QStringLiteral("ORDER BY s.ord_asi"), p);
        std::vector<AsignaturaBoletin> comunes;
        for (qsizetype i = 0; i < rs.recordCount(); ++i)
            comunes.push_back(asignaturaDe(rs, i, 0));
        // Each student gets a copy of the list, because the grades and averages written into it
        // later are the student's own.
        for (auto& [rut, a] : porRut)
            a.asignaturas = comunes;
    } else {
        // One skeleton serves both lists: its gaps take the RUT column, the join, the extra
        // condition and the leading sort column. A gap that is not needed is filled with an empty
        // text, since an unreplaced marker would reach the server.
        const QString base = QStringLiteral(
                "SELECT %1 s.cod_sec, s.cod_asi, s.nom_asi FROM subsectores s %2 "
                "WHERE s.cod_ens = ? AND s.num_gra = ? AND s.ord_asi <> 0 %3 ORDER BY %4 s.ord_asi");
        const QString notasCurso = QStringLiteral(
                "SELECT %1 n.cod_asi FROM notas n WHERE n.cod_ens = ? AND n.num_gra = ? AND n.letra_curso = ? "
                "AND n.num_per = 0 AND n.nota <> '' AND n.agno = ? %2");
        const Params curso4 = {curso.codEnsenanza, g, curso.letra, static_cast<int>(ValorNumero(curso.annoActual))};
        std::vector<AsignaturaBoletin> comunes;
        if (propias) {
            const QString sql =
                    base.arg(QStringLiteral("a.ci_alu,"),
                             QStringLiteral("JOIN (%1) a ON a.cod_asi = s.cod_asi")
                                     .arg(notasCurso.arg(QStringLiteral("DISTINCT n.ci_alu,"),
                                                         QStringLiteral("AND n.ci_alu IN %1").arg(enRuts))),
                             QString(), QStringLiteral("a.ci_alu,"));
            // In this form the subquery with the grades is a join and comes before WHERE, so its
            // values and the RUTs go first and those of the subject table last.
            Params p = conRuts(curso4);
            p << curso.codEnsenanza << g;
            const RecordSet rs = consulta(sql, p);
            for (qsizetype i = 0; i < rs.recordCount(); ++i) {
                AsignaturaBoletin as;
                as.codSec = rs.at(i, 1).toString();
                as.codAsi = rs.at(i, 2).toInt();
                as.nombre = rs.at(i, 3).toString();
                porRut[rs.at(i, 0).toString()].asignaturas.push_back(as);
            }
        } else {
            const QString sql = base.arg(QString(), QString(),
                                         QStringLiteral("AND s.cod_asi IN (%1)")
                                                 .arg(notasCurso.arg(QStringLiteral("DISTINCT"), QString())),
                                         QString());
            // Here the subquery sits inside the WHERE clause, after the conditions on the subject
            // table, so the parameters go in the opposite order to the branch above.
            Params p = {curso.codEnsenanza, g};
            p << curso4;
            const RecordSet rs = consulta(sql, p);
            for (qsizetype i = 0; i < rs.recordCount(); ++i) {
                AsignaturaBoletin as;
                as.codSec = rs.at(i, 0).toString();
                as.codAsi = rs.at(i, 1).toInt();
                as.nombre = rs.at(i, 2).toString();
                comunes.push_back(as);
            }
            for (auto& [rut, a] : porRut)
                a.asignaturas = comunes;
        }
    }

    // Grades, the students' averages and the course's, for every subject at once; the grades and
    // the averages in one read, each in its own columns.
    // The first row of each subject, and the first of each evaluation type for the two-page cards.
    std::map<Clave, QString> notas;
    std::map<std::pair<Clave, int>, QString> notasEva;
    std::map<Clave, QString> promedios;
    std::map<std::pair<Clave, int>, QString> promediosEva;
    {
        // The statement has two halves, each with its own IN list: the grades take five values and
        // the RUTs, the averages four values and the RUTs again. The averages have no period among
        // their values because the column pX already chooses it.
        const Params p = conRuts(conRuts({curso.codEnsenanza, g, curso.letra, periodo, curso.anno}) + cuatro);
        const RecordSet rs = consulta(
                QStringLiteral("SELECT 0, ci_alu, cod_sec, cod_asi, nota, NULL, tipo_eva, id FROM notas WHERE cod_ens = ? "
                               "AND num_gra = ? AND letra_curso = ? AND num_per = ? AND agno = ? AND ci_alu IN %1 "
                               "UNION ALL SELECT 1, ci_alu, cod_sec, cod_asi, NULL, %2, tipo_eva, id FROM promedios "
                               "WHERE cod_ens = ? AND num_gra = ? AND letra_curso = ? AND agno = ? AND ci_alu IN %1 "
                               "ORDER BY 1, 2, 3, 4, 8")
                        .arg(enRuts, pX),
                p);
        // The rows arrive sorted by half, student, sector, subject and id, and try_emplace keeps
        // the first value stored for a key. Together they make the row with the lowest id win when
        // a subject has several; a plain assignment would keep the last one.
        for (qsizetype i = 0; i < rs.recordCount(); ++i) {
            const Clave k{rs.at(i, 1).toString(), rs.at(i, 2).toString(), rs.at(i, 3).toInt()};
            const int tipo = rs.at(i, 6).toInt();
            if (rs.at(i, 0).toInt() == 0) {
                notas.try_emplace(k, rs.at(i, 4).toString());
                notasEva.try_emplace({k, tipo}, rs.at(i, 4).toString());
                continue;
            }
            // The workshop-family cards print an empty average cell for a NULL, as for no row.
            if (deTaller && rs.at(i, 5).isNull())
                continue;
            // For the other families a NULL is stored as an empty text, and being first it also
            // hides later rows of that subject.
            promedios.try_emplace(k, rs.at(i, 5).toString());
            promediosEva.try_emplace({k, tipo}, rs.at(i, 5).toString());
        }
    }
    std::map<std::pair<QString, int>, QString> deCurso;
    // The workshop families get no course average, so their promedioCurso stays unset and one
    // statement is saved.
    if (!deTaller) {
        // The two variants differ in whose averages count: the first joins the enrolments and
        // takes active students, the second takes each row of the course. Both use the same order
        // of parameters and leave out averages of 0. The sum is made in tenths, so 5.8 and 6.5 add
        // up to 123, and 123 / 2 prints as 61 tenths.
        const QString sql =
                promedioCurso == PromedioCurso::SoloActivos
                        ? QStringLiteral(
                                  "SELECT p.cod_sec, p.cod_asi, CAST(SUM(p.%1 * 10) AS SIGNED), COUNT(p.%1) "
                                  "FROM promedios p JOIN alu_x_cur a ON a.ci_alu = p.ci_alu AND a.agno = p.agno "
                                  "AND a.cod_ens = p.cod_ens AND a.num_gra = p.num_gra AND a.let_cur = p.letra_curso "
                                  "WHERE a.cod_ens = ? AND a.num_gra = ? AND a.agno = ? AND a.activo_alu = 'si' "
                                  "AND p.letra_curso = ? AND p.%1 <> 0 GROUP BY p.cod_sec, p.cod_asi")
                        : QStringLiteral("SELECT p.cod_sec, p.cod_asi, CAST(SUM(p.%1 * 10) AS SIGNED), COUNT(p.%1) "
                                         "FROM promedios p WHERE p.cod_ens = ? AND p.num_gra = ? AND p.agno = ? "
                                         "AND p.letra_curso = ? AND p.%1 <> 0 GROUP BY p.cod_sec, p.cod_asi");
        const RecordSet rs = consulta(sql.arg(pX), {curso.codEnsenanza, g, curso.anno, curso.letra});
        for (qsizetype i = 0; i < rs.recordCount(); ++i) {
            const qint64 cuenta = rs.at(i, 3).toLongLong();
            if (cuenta > 0)  // the mean cut to tenths, as the card has always printed it
                deCurso[{rs.at(i, 0).toString(), rs.at(i, 1).toInt()}] =
                        TextoDecimas(static_cast<int>(rs.at(i, 2).toLongLong() / cuenta));
        }
    }
    for (auto& [rut, a] : porRut)
        for (AsignaturaBoletin& as : a.asignaturas) {
            // The key is built from the subject list and has to equal the one built from the grade
            // rows, with the sector compared as text. When a lookup finds nothing the field is
            // left unset, so a missing grade is not confused with a zero.
            const Clave k{rut, as.codSec, as.codAsi};
            if (auto it = notas.find(k); it != notas.end())
                as.nota = it->second;
            if (auto it = promedios.find(k); it != promedios.end())
                as.promedio = it->second;
            if (auto it = deCurso.find({as.codSec, as.codAsi}); it != deCurso.end())
                as.promedioCurso = it->second;
            // Evaluation types 0 and 1 have a place on the card; rows of another type are not
            // copied here, though they can still supply the general nota and promedio.
            for (int t = 0; t < 2; ++t) {
                if (auto it = notasEva.find({k, t}); it != notasEva.end())
                    as.notaEva[t] = it->second;
                if (auto it = promediosEva.find({k, t}); it != promediosEva.end())
                    as.promedioEva[t] = it->second;
            }
        }

    // Workshops: the grade's curricular ones for everybody (no RUT), the free-choice ones each
    // student takes, in one read.
    std::vector<TallerBoletin> curriculares;
    {
        const RecordSet rs = consulta(
                QStringLiteral("SELECT NULL, tipo_tall, cod_tall, nom_tall FROM talleres WHERE cod_ens = ? AND num_gra = ? "
                               "AND tipo_tall = 1 UNION ALL "
                               "SELECT a.ci_alu, t.tipo_tall, t.cod_tall, t.nom_tall FROM talleres t "
                               "JOIN alumnos_talleres a ON a.cod_ens = t.cod_ens AND a.cod_tall = t.cod_tall "
                               "AND a.numgra = t.num_gra AND a.tipo_tall = t.tipo_tall "
                               "WHERE a.let_cur = ? AND a.cod_ens = ? AND a.numgra = ? AND a.agno = ? "
                               "AND t.tipo_tall = 2 AND a.ci_alu IN %1")
                        .arg(enRuts),
                conRuts({curso.codEnsenanza, g, curso.letra, curso.codEnsenanza, g, curso.anno}));
        // A NULL in the first column marks a workshop of the grade, which goes to the common list;
        // a RUT marks one that the student takes.
        for (qsizetype i = 0; i < rs.recordCount(); ++i) {
            TallerBoletin t{rs.at(i, 1).toInt(), rs.at(i, 2).toInt(), rs.at(i, 3).toString(), {}, {}};
            if (rs.at(i, 0).isNull())
                curriculares.push_back(t);
            else
                porRut[rs.at(i, 0).toString()].talleresLibres.push_back(t);
        }
    }
    // Copied before the grades are looked up, for the same reason as the common subjects: each
    // copy then receives its student's values.
    for (auto& [rut, a] : porRut)
        a.talleresCurriculares = curriculares;
    // When nobody in the course has a workshop, the read of their grades is skipped, so the number
    // of statements can be one lower.
    if (std::any_of(porRut.begin(), porRut.end(), [](const auto& e) {
            return !e.second.talleresCurriculares.empty() || !e.second.talleresLibres.empty();
        })) {
        // Their grades and averages in one read, each in its own columns.
        std::map<Clave, QString> notasTaller;
        std::map<Clave, int> promTaller;
        // Period 0 of the card is period 1 in the workshop grades, so the period is raised by one
        // here. The choice between p1 and p2 further down follows the same shift: card period 0
        // takes p1, a later one p2.
        const Params p = conRuts(conRuts({curso.codEnsenanza, g, curso.letra, periodo + 1, curso.anno}) + cuatro);
        const RecordSet rs = consulta(
                QStringLiteral("SELECT 0, ci_alu, tipo_tall, cod_tall, nota, NULL, NULL FROM notas_talleres WHERE cod_ens = ? "
                               "AND num_gra = ? AND let_cur = ? AND num_per = ? AND agno = ? AND ci_alu IN %1 "
                               "UNION ALL SELECT 1, ci_alu, tipo_tall, cod_tall, NULL, p1, p2 FROM promedios_talleres "
                               "WHERE cod_ens = ? AND num_gra = ? AND let_cur = ? AND agno = ? AND ci_alu IN %1")
                        .arg(enRuts),
                p);
        for (qsizetype i = 0; i < rs.recordCount(); ++i) {
            const Clave k{rs.at(i, 1).toString(), rs.at(i, 2).toString(), rs.at(i, 3).toInt()};
            if (rs.at(i, 0).toInt() == 0)
                notasTaller.try_emplace(k, rs.at(i, 4).toString());
            else
                promTaller.try_emplace(k, periodo + 1 == 1 ? rs.at(i, 5).toInt() : rs.at(i, 6).toInt());
        }
        for (auto& [rut, a] : porRut)
            for (auto* lista : {&a.talleresCurriculares, &a.talleresLibres})
                for (TallerBoletin& t : *lista) {
                    // Clave is reused with the workshop type as text in the place of the sector
                    // and the workshop code in that of the subject. The type must be written as
                    // plain digits, as the text read from the rows is.
                    const Clave k{rut, QString::number(t.tipo), t.codigo};
                    if (auto it = notasTaller.find(k); it != notasTaller.end())
                        t.nota = it->second;
                    if (auto it = promTaller.find(k); it != promTaller.end())
                        t.promedioDecimas = it->second;
                }
        // The default card lists a curricular workshop only where the student has its grades.
        if (curso.familia == FamiliaBoletin::Taller)
            for (auto& [rut, a] : porRut)
                std::erase_if(a.talleresCurriculares, [](const TallerBoletin& t) { return !t.nota; });
    }

    // The map is sorted by RUT, so the result is built from ruts to give the students back in the
    // order the caller asked for.
    for (const QString& r : ruts)
        leido.alumnos.push_back(porRut[r]);
    return leido;
}

}  // namespace

CursoLeido LeeBoletinesCurso(const CursoBoletin& curso, const QStringList& ruts, PromedioCurso promedioCurso,
                             Connection& cn, const std::map<QString, AlumnoBoletin>* previos)
{
    return leeCurso(curso, ruts, promedioCurso, previos, cn);
}

// Reads the part of the students that does not depend on the course. From curso it uses the year
// and the family, so ruts may come from several courses as long as both are shared. The result is
// what LeeBoletinesCurso accepts as previos, and its statements are not included in that
// function's count.
std::map<QString, AlumnoBoletin> LeeAlumnosBoletin(const CursoBoletin& curso, const QStringList& ruts, Connection& cn)
{
    std::map<QString, AlumnoBoletin> porRut;
    for (const QString& r : ruts)
        porRut[r].rut = r;
    if (ruts.isEmpty())
        return porRut;
    const auto conRuts = [&](Params p) {
        for (const QString& r : ruts)
            p << r;
        return p;
    };
    leeAlumnos(curso, QStringLiteral("(%1)").arg(marcas(static_cast<int>(ruts.size()))), conRuts,
               [&](const QString& sql, const Params& p) { return cn.query(sql, p); }, porRut);
    return porRut;
}

// Finds an earlier reading for the course's family, and gives it back just when it holds each
// student asked for; if one is missing the answer is null and the caller reads the course in full.
// The pointer refers to data inside corrida, which must outlive it and stay unchanged while it is
// in use.
const std::map<QString, AlumnoBoletin>* LecturaDeCorrida(const AlumnosDeCorrida& corrida, const CursoBoletin& curso,
                                                         const QStringList& ruts)
{
    const auto it = corrida.find(curso.familia);
    if (it == corrida.end())
        return nullptr;
    for (const QString& r : ruts)
        if (!it->second.count(r))
            return nullptr;
    return &it->second;
}

// Lists the active students of a course, and with conFicha those who also have a personal record.
// The statement sets no order, so a caller that needs one has to sort.
QStringList AlumnosDelCurso(const CursoBoletin& curso, bool conFicha, Connection& cn)
{
    QString sql = QStringLiteral(
            "SELECT a.ci_alu FROM alu_x_cur a WHERE a.agno = ? AND a.cod_ens = ? AND a.let_cur = ? AND a.num_gra = ? "
            "AND UPPER(a.activo_alu) = 'SI'");
    if (conFicha)
        sql += QStringLiteral(" AND EXISTS (SELECT 1 FROM postulantes p WHERE p.ci_alu = a.ci_alu)");
    const RecordSet rs = cn.query(sql, {curso.anno, curso.codEnsenanza, curso.letra, grado(curso)});
    QStringList ruts;
    for (qsizetype i = 0; i < rs.recordCount(); ++i)
        ruts << rs.at(i, 0).toString();
    return ruts;
}

// Subjects assigned to a teacher in this course and year. The join with the subject table is there
// to leave out those with ord_asi 0, which the card lists also skip.
int AsignaturasAsignadas(const CursoBoletin& curso, Connection& cn)
{
    return common::CuentaRegistros(
            QStringLiteral("subsectores s JOIN asi_x_cur_prof a ON a.cod_sec = s.cod_sec AND a.cod_asi = s.cod_asi "
                           "AND a.cod_ens = s.cod_ens AND a.num_gra = s.num_gra"),
            QStringLiteral("a.cod_ens = ? AND a.num_gra = ? AND a.let_cur = ? AND a.agno = ? AND s.ord_asi <> 0"),
            {curso.codEnsenanza, grado(curso), curso.letra, curso.anno}, cn);
}

AlumnosYAsignaturas AlumnosYAsignaturasDelCurso(const CursoBoletin& curso, Connection& cn)
{
    // The count of subjects is a subquery repeated on each student's row, which gives both answers
    // in one trip.
    const RecordSet rs = cn.query(
            QStringLiteral("SELECT a.ci_alu, (SELECT COUNT(*) FROM subsectores s WHERE s.cod_ens = ? AND s.num_gra = ? "
                           "AND s.ord_asi <> 0) FROM alu_x_cur a WHERE a.agno = ? AND a.cod_ens = ? AND a.let_cur = ? "
                           "AND a.num_gra = ? AND UPPER(a.activo_alu) = 'SI'"),
            {curso.codEnsenanza, grado(curso), curso.anno, curso.codEnsenanza, curso.letra, grado(curso)});
    AlumnosYAsignaturas r;
    for (qsizetype i = 0; i < rs.recordCount(); ++i)
        r.ruts << rs.at(i, 0).toString();
    // The count comes from a student row, so a course without active students keeps the initial
    // value of asignaturas even when its grade has subjects.
    if (!rs.isEmpty())
        r.asignaturas = rs.at(0, 1).toInt();
    return r;
}

std::vector<AlumnosYAsignaturas> AlumnosYAsignaturasDeCursos(const std::vector<CursoBoletin>& cursos, Connection& cn)
{
    // Results keep the positions of cursos, and a course without active students keeps its initial
    // entry.
    std::vector<AlumnosYAsignaturas> r(cursos.size());
    if (cursos.empty())
        return r;
    // The year is taken from the first course and applied to the whole statement, so the courses
    // passed together must be of one year.
    Params valores{cursos.front().anno};
    QStringList tuplas;
    // A course's key as the server compares it: the letter without blanks, in either case.
    std::map<std::pair<int, QString>, std::vector<std::size_t>> posiciones;
    for (std::size_t i = 0; i < cursos.size(); ++i) {
        tuplas << QStringLiteral("(?, ?, ?)");
        valores << cursos[i].codEnsenanza << grado(cursos[i]) << cursos[i].letra;
        posiciones[{grado(cursos[i]), cursos[i].letra.trimmed().toUpper()}].push_back(i);
    }
    const RecordSet rs = cn.query(
            QStringLiteral("SELECT a.num_gra, a.let_cur, a.ci_alu, (SELECT COUNT(*) FROM subsectores s WHERE s.cod_ens = "
                           "a.cod_ens AND s.num_gra = a.num_gra AND s.ord_asi <> 0) FROM alu_x_cur a WHERE a.agno = ? "
                           "AND (a.cod_ens, a.num_gra, a.let_cur) IN (%1) AND UPPER(a.activo_alu) = 'SI'")
                    .arg(tuplas.join(QStringLiteral(", "))),
            valores);
    for (qsizetype f = 0; f < rs.recordCount(); ++f) {
        const auto it = posiciones.find({rs.at(f, 0).toInt(), rs.at(f, 1).toString().trimmed().toUpper()});
        if (it == posiciones.end())
            continue;
        for (const std::size_t i : it->second) {
            r[i].ruts << rs.at(f, 2).toString();
            r[i].asignaturas = rs.at(f, 3).toInt();
        }
    }
    return r;
}

// Refreshes the local crest from the shared folder and returns the path of whatever copy exists
// afterwards, new or old. An empty shared path, an unreadable file or a failed write leaves the
// earlier copy in use; the result is empty when there is no copy at all.
QString CopiaLogoLocal(const QString& recurso, const QString& carpeta)
{
    const QString local = QDir(carpeta).filePath(QStringLiteral("aguilita.gif"));
    if (!recurso.trimmed().isEmpty()) {
        QFile origen(QDir(recurso).filePath(QStringLiteral("aguilita.gif")));
        if (origen.open(QIODevice::ReadOnly)) {
            const QByteArray bytes = origen.readAll();
            // The file is read completely and checked before anything is written, so a read that
            // breaks off or an empty file does not replace a good copy.
            if (origen.error() == QFileDevice::NoError && !bytes.isEmpty()) {
                try {
                    platform::writeFileAtomically(local, bytes);
                } catch (const std::exception&) {
                    // The old copy stays: a crest a day old is better than none.
                }
            }
        }
    }
    return QFileInfo::exists(local) ? local : QString();
}

EstablecimientoBoletin LeeEstablecimiento(Connection& cn)
{
    // Takes one school row with a non-empty rdb; without one the three texts come back at their
    // defaults.
    const RecordSet rs = cn.query(QStringLiteral(
            "SELECT nom_est, dir_est, localidad_est FROM establecimientos WHERE rdb <> '' LIMIT 1"));
    if (rs.isEmpty())
        return {};
    return {rs.at(0, 0).toString(), rs.at(0, 1).toString(), rs.at(0, 2).toString()};
}

}  // namespace kalmeo::academic
