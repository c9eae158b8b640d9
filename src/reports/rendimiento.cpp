/*
 * Builds the grade grids for one teacher, for the courses of a teaching type and for several
 * teachers side by side, as tables of texts, inks and backgrounds. CalculaCorte first turns the
 * chosen period into an averages column and a cut-off date; the grids then read grouped figures,
 * two of them through CalculaMedidas and the course grid through its own statements. Averages
 * travel as whole millionths and become text when a cell is written. Totals are added up from
 * those written texts, so a row has to be complete before it is summed, and the table has to be
 * enlarged before a new row is written.
 */
#include "reports/rendimiento.h"

#include "academic/grades/calculo_notas.h"

#include <QHash>

#include <algorithm>
#include <map>
#include <stdexcept>

namespace kalmeo::reports {

using academic::CentesimasDeTextoNota;
using academic::MillonesimasDeDecimal;
using academic::TextoMediaCentesimas;
using academic::TextoMediaDecimas;
using academic::TextoNotaCortada;
using academic::TextoNotaRoja;
using platform::Connection;
using platform::Params;

// The order runs from the highest band to the lowest and is shared by position with the limits in
// CalculaMedidas and with the `bandas` arrays. Positions 3, 4 and 5 are the bands below 4,0, which
// the grids add up as deficient, so reordering one list means reordering them all.
const std::array<const char*, 6> kBandasRendimiento = {"6,0 y 7,0", "5,0 y 5,9", "4,0 y 4,9",
                                                       "3,0 y 3,9", "2,0 y 2,9", "1,0 y 1,9"};

// --- TablaRendimiento ------------------------------------------------------------------------------

void TablaRendimiento::dimensiona(int filas, int columnas)
{
    // Negative sizes become zero. Cells inside both the old and the new size keep their content,
    // which lets the grids grow row by row while they are being filled; shrinking drops what falls
    // outside. Each row gets the same width, and `en` relies on that when it checks against the
    // two counters alone.
    filas_ = std::max(filas, 0);
    columnas_ = std::max(columnas, 0);
    celdas_.resize(static_cast<size_t>(filas_));
    for (auto& fila : celdas_)
        fila.resize(static_cast<size_t>(columnas_));
}

CeldaRendimiento& TablaRendimiento::en(int fila, int columna)
{
    // Sizes are never extended on access: writing to a row that `dimensiona` has not created yet
    // throws. The grid builders therefore enlarge the table first and move their row counter
    // afterwards.
    if (fila < 0 || fila >= filas_ || columna < 0 || columna >= columnas_)
        throw std::out_of_range("celda fuera de la tabla de rendimiento");
    return celdas_[static_cast<size_t>(fila)][static_cast<size_t>(columna)];
}

const CeldaRendimiento& TablaRendimiento::en(int fila, int columna) const
{
    // Shares the range check with the other overload. The cast only removes the const of the
    // object for the call; that overload modifies nothing and the cell goes back out as const.
    return const_cast<TablaRendimiento*>(this)->en(fila, columna);
}

void TablaRendimiento::pon(int fila, int columna, const QString& texto, Tinta tinta)
{
    // Text and ink are replaced, while `fondoBoton` keeps its value, so a cell can be rewritten
    // without losing its background.
    CeldaRendimiento& c = en(fila, columna);
    c.texto = texto;
    c.tinta = tinta;
}

void TablaRendimiento::ponNota(int fila, int columna, const QString& texto)
{
    // The dash stands for a cell without a grade and is tested first, so that it gets no ink
    // instead of being judged as a grade.
    const Tinta tinta = texto == QLatin1String("-") ? Tinta::Ninguna
                        : TextoNotaRoja(texto)      ? Tinta::Roja
                                                    : Tinta::Azul;
    pon(fila, columna, texto, tinta);
}

std::vector<QStringList> TablaRendimiento::textos() const
{
    // One list per row, headings and blank rows included, with as many entries as the table has
    // columns.
    std::vector<QStringList> filas;
    filas.reserve(celdas_.size());
    for (const auto& fila : celdas_) {
        QStringList t;
        for (const auto& c : fila)
            t << c.texto;
        filas.push_back(t);
    }
    return filas;
}

// --- The period ------------------------------------------------------------------------------------

std::vector<PeriodoLista> LeePeriodos(Connection& cn)
{
    // Periods without an end date are kept in the list; CalculaCorte is the one that skips or
    // refuses them.
    platform::RecordSet rs = cn.query(QStringLiteral("SELECT num_per, des_per, fec_ter_per FROM periodos ORDER BY num_per"));
    std::vector<PeriodoLista> periodos;
    for (; !rs.eof(); rs.moveNext())
        periodos.push_back({rs.field(0).toInt(), rs.field(1).toString(), rs.field(2).toDate()});
    return periodos;
}

int CodigoPeriodo(const QString& texto, int posicion)
{
    // The comparison ignores case and surrounding blanks, so " Anual " also gives -1, the code
    // CalculaCorte takes as the whole year. Other texts are not examined: the position in the list
    // is the code.
    return texto.trimmed().toUpper() == QLatin1String("ANUAL") ? -1 : posicion;
}

// Callers have to look at `falla` before using the result, because a refused period comes back
// without a usable cut-off date.
CortePeriodo CalculaCorte(int codigo, const std::vector<PeriodoLista>& periodos, CorteAnual regla, int annoActual)
{
    static const char* const columnas[] = {"p1", "p2", "p3"};
    CortePeriodo c;
    // The year of this date comes from `annoActual`, not from the periods read.
    const QDate treinta(annoActual, 11, 30);
    QDate ultimo;
    // Finds the latest end date among the periods that have one. It stays invalid when none has,
    // which the annual branch reports as a failure.
    for (const PeriodoLista& p : periodos)
        if (p.fecTer.isValid() && (!ultimo.isValid() || p.fecTer > ultimo))
            ultimo = p.fecTer;
    if (codigo < 0) {
        c.columna = QStringLiteral("pg");
        // Under the thirtieth of November rule the annual figures need no period date at all;
        // under the other rule at least one period must have its end date.
        if (regla == CorteAnual::TreintaNoviembre) {
            c.corte = treinta;
        } else if (ultimo.isValid()) {
            c.corte = ultimo;
        } else {
            c.falla = QStringLiteral("Ningún período tiene fecha de término: ingrésela en la tabla de períodos para "
                                     "calcular el año.");
        }
        return c;
    }
    const auto it = std::find_if(periodos.begin(), periodos.end(), [&](const PeriodoLista& p) { return p.numPer == codigo; });
    // The message uses the period's own description when there is one. Codes start at 0, so an
    // unknown period with code 1 is named as "2".
    const QString nombre = it != periodos.end() ? it->desPer : QString::number(codigo + 1);
    // This test must stay ahead of the lookup in `columnas`, which has entries only for codes 0, 1
    // and 2.
    if (codigo > 2) {
        c.falla = QStringLiteral("El período %1 no tiene promedios propios: las estadísticas se calculan sobre los "
                                 "tres primeros períodos o el año (ANUAL).")
                      .arg(nombre);
        return c;
    }
    if (it == periodos.end() || !it->fecTer.isValid()) {
        c.falla = QStringLiteral("El período %1 no tiene fecha de término: ingrésela en la tabla de períodos.").arg(nombre);
        return c;
    }
    c.columna = QString::fromLatin1(columnas[codigo]);
    // The earlier of the two dates is taken. A period ending on 15 December 2026 is cut at 30
    // November 2026 under the November rule, and one ending on 10 July stays at 10 July. Under the
    // other rule the limit is the latest end date, so the period's own date always results.
    const QDate tope = regla == CorteAnual::TreintaNoviembre ? treinta : ultimo;
    c.corte = it->fecTer >= tope ? tope : it->fecTer;
    return c;
}

QString CaptionCurso(const CursoClave& curso)
{
    // Grade 1, letter A gives "1ºA", and "1ºA em" when the teaching type is 310, which tells apart
    // courses of two teaching types that share grade and letter.
    return QString::number(curso.numGra) + QStringLiteral("º") + curso.letCur +
           (curso.codEns == QLatin1String("310") ? QStringLiteral(" em") : QString());
}

// --- The measures ----------------------------------------------------------------------------------

int Medidas::evaluados() const
{
    // Adds what the bands hold. When bands count rows, a student with two rows is counted twice;
    // when they count distinct students, a student with rows in two different bands still appears
    // once in each.
    int suma = 0;
    for (int b : bandas)
        suma += b;
    return suma;
}

namespace {

const QString& columnaSegura(const QString& columna)
{
    // A column name cannot be bound as a parameter, so it is written into the SQL text. Only these
    // four names get through; anything else, an empty name included, throws before a statement is
    // built.
    static const QStringList validas = {QStringLiteral("p1"), QStringLiteral("p2"), QStringLiteral("p3"), QStringLiteral("pg")};
    if (!validas.contains(columna))
        throw std::invalid_argument("columna de promedios desconocida");
    return columna;
}

// The courses of every group as a derived table (grupo, cod_ens, num_gra, let_cur), a course once per
// group, so that a course assigned twice counts its students once.
QString tablaGruposRend(const std::vector<std::vector<CursoClave>>& grupos, Params& valores)
{
    // An empty group adds no row, but the others keep their own index, so results still land on
    // the right group. With no course at all the text would be just "()", which is not valid SQL;
    // callers check for that before using it.
    QStringList partes;
    for (size_t g = 0; g < grupos.size(); ++g) {
        std::vector<CursoClave> vistos;
        for (const CursoClave& c : grupos[g]) {
            const bool repetido = std::any_of(vistos.begin(), vistos.end(), [&](const CursoClave& v) {
                return v.codEns == c.codEns && v.numGra == c.numGra && v.letCur == c.letCur;
            });
            if (repetido)
                continue;
            vistos.push_back(c);
            // Only the first SELECT names the columns, since a UNION takes its column names from
            // there.
            partes << (partes.isEmpty() ? QStringLiteral("SELECT ? AS grupo, ? AS cod_ens, ? AS num_gra, ? AS let_cur")
                                        : QStringLiteral("SELECT ?, ?, ?, ?"));
            // Four values per course, in the order of the placeholders. They are appended to
            // `valores`, so the caller has to add its own values before or after this call
            // according to where the derived table stands in the statement.
            valores << static_cast<int>(g) << c.codEns << c.numGra << c.letCur;
        }
    }
    return QLatin1Char('(') + partes.join(QStringLiteral(" UNION ALL ")) + QLatin1Char(')');
}

// The students of the courses: active places that never left the course, joined to their enrolment,
// enrolled on or before the cut-off.
QString uneMatricula(bool conAgno)
{
    // Matching on student, active mark and enrolment date ties a place to its own enrolment rather
    // than to another one of the same student. With a year given, the enrolment must belong to the
    // year of the place as well.
    return QStringLiteral(" JOIN matriculas m ON m.ci_alu = a.ci_alu AND m.activo_alu = a.activo_alu AND m.fec_mat = a.fec_mat") +
           (conAgno ? QStringLiteral(" AND m.anno_mat = a.agno") : QString());
}

bool hayCursos(const std::vector<std::vector<CursoClave>>& grupos)
{
    return std::any_of(grupos.begin(), grupos.end(), [](const auto& g) { return !g.empty(); });
}

// The measures of one subject in the year, before their groups are added.
ConsultaMedidas consultaRend(int agno, const CortePeriodo& corte, const QString& codSec, int codAsi, ConteoBandas conteo)
{
    ConsultaMedidas q;
    q.agno = agno;
    q.columna = corte.columna;
    q.corte = corte.corte;
    q.codSec = codSec;
    q.codAsi = codAsi;
    q.conteo = conteo;
    return q;
}

}  // namespace

std::vector<Medidas> CalculaMedidas(Connection& cn, const ConsultaMedidas& q)
{
    // One result per group, in the order of the groups. A group for which the statements return no
    // row keeps its initial values, so callers can index the result without checking.
    std::vector<Medidas> medidas(q.grupos.size());
    if (!hayCursos(q.grupos))
        return medidas;
    const QString col = QStringLiteral("p.") + columnaSegura(q.columna);
    // Without a year neither statement is restricted to one, and the joins stop comparing years
    // too.
    const bool conAgno = q.agno.has_value();

    Params v1;
    const QString grupos1 = tablaGruposRend(q.grupos, v1);
    QString sql = QStringLiteral("SELECT k.grupo, COUNT(*) FROM alu_x_cur a") + uneMatricula(conAgno) + QStringLiteral(" JOIN ") +
                  grupos1 +
                  QStringLiteral(" k ON k.cod_ens = a.cod_ens AND k.num_gra = a.num_gra AND k.let_cur = a.let_cur "
                                 "WHERE UPPER(a.activo_alu) = 'SI' AND a.fec_cam = '1111-11-11' AND m.fec_mat <= ?");
    // Parameters are positional: first the values of the derived table, then the cut-off, then the
    // year if there is one. A condition added to the text needs its value added at the same point
    // of this sequence.
    v1 << q.corte;
    if (conAgno) {
        sql += QStringLiteral(" AND a.agno = ?");
        v1 << *q.agno;
    }
    sql += QStringLiteral(" GROUP BY k.grupo");
    // The group number that went into the derived table comes back as the index of the result.
    for (platform::RecordSet rs = cn.query(sql, v1); !rs.eof(); rs.moveNext())
        medidas.at(static_cast<size_t>(rs.field(0).toInt())).matricula = rs.field(1).toInt();

    // Same order as `kBandasRendimiento`; the limits are literals in the SQL and both ends belong
    // to the band.
    static const char* const limites[6][2] = {{"6.0", "7.0"}, {"5.0", "5.9"}, {"4.0", "4.9"},
                                              {"3.0", "3.9"}, {"2.0", "2.9"}, {"1.0", "1.9"}};
    QString bandas;
    for (const auto& l : limites) {
        const QString cond = col + QStringLiteral(" BETWEEN %1 AND %2").arg(QLatin1String(l[0]), QLatin1String(l[1]));
        // Each band becomes one column of the same statement. With distinct counting, a student
        // with two rows between 6.0 and 7.0 adds one to that band; with row counting, two.
        bandas += q.conteo == ConteoBandas::AlumnosDistintos
                      ? QStringLiteral(", COUNT(DISTINCT CASE WHEN %1 THEN p.ci_alu END)").arg(cond)
                      : QStringLiteral(", COALESCE(SUM(CASE WHEN %1 THEN 1 ELSE 0 END), 0)").arg(cond);
    }
    Params v2;
    const QString grupos2 = tablaGruposRend(q.grupos, v2);
    // Values under 1.0 become NULL, which AVG, MAX and MIN skip. Rows of 6.0, 0.0 and 5.0
    // therefore average 5.5 with a minimum of 5.0, instead of 3.67 and 0.0.
    const QString valido = QStringLiteral("CASE WHEN %1 >= 1.0 THEN %1 END").arg(col);
    sql = QStringLiteral("SELECT k.grupo, AVG(%1), MAX(%1), MIN(%1)").arg(valido) + bandas +
          QStringLiteral(" FROM promedios p JOIN alu_x_cur a ON a.ci_alu = p.ci_alu AND a.cod_ens = p.cod_ens "
                         "AND a.num_gra = p.num_gra AND a.let_cur = p.letra_curso") +
          (conAgno ? QStringLiteral(" AND a.agno = p.agno") : QString()) + uneMatricula(conAgno) + QStringLiteral(" JOIN ") +
          grupos2 +
          QStringLiteral(" k ON k.cod_ens = a.cod_ens AND k.num_gra = a.num_gra AND k.let_cur = a.let_cur "
                         "WHERE UPPER(a.activo_alu) = 'SI' AND m.fec_mat <= ? AND p.tipo_eva = 0 AND p.cod_asi = ?");
    // The derived table stands before the WHERE, so its values are already in `v2`; cut-off and
    // subject follow, then section and year in the same order as their conditions are appended.
    v2 << q.corte << q.codAsi;
    if (q.codSec) {
        sql += QStringLiteral(" AND p.cod_sec = ?");
        v2 << *q.codSec;
    }
    if (conAgno) {
        sql += QStringLiteral(" AND p.agno = ?");
        v2 << *q.agno;
    }
    sql += QStringLiteral(" GROUP BY k.grupo");
    // Field 0 is the group, 1 to 3 are average, highest and lowest, and the six bands start at
    // field 4. Adding a column to the SELECT shifts these positions.
    for (platform::RecordSet rs = cn.query(sql, v2); !rs.eof(); rs.moveNext()) {
        Medidas& m = medidas.at(static_cast<size_t>(rs.field(0).toInt()));
        m.promedio = MillonesimasDeDecimal(rs.field(1).toString());
        m.alto = MillonesimasDeDecimal(rs.field(2).toString());
        m.bajo = MillonesimasDeDecimal(rs.field(3).toString());
        for (int b = 0; b < 6; ++b)
            m.bandas[static_cast<size_t>(b)] = rs.field(4 + b).toInt();
    }
    return medidas;
}

// --- Teacher statistics ----------------------------------------------------------------------------

namespace {

// Label i goes to row i + 1 of the teacher grid. TablaProfesor writes by fixed row numbers (3 to 5
// grades, 7 to 12 bands, 13 to 15 counts), so the order here and the rows there have to change
// together.
const char* const kEtiquetasProfesor[] = {"Cursos que atiende",
                                          "Matrícula",
                                          "Promedio del Curso",
                                          "Promedio más alto",
                                          "Promedio más bajo",
                                          "Distribución alumnos por rango",
                                          "Entre 6,0 y 7,0",
                                          "Entre 5,0 y 5,9",
                                          "Entre 4,0 y 4,9",
                                          "Entre 3,0 y 3,9",
                                          "Entre 2,0 y 2,9",
                                          "Entre 1,0 y 1,9",
                                          "Total alumnos evaluados",
                                          "Alumnos sin promedio",
                                          "Total alumnos nota deficiente"};

void columnasFinalesProfesor(TablaRendimiento& t, int totales)
{
    // Together with the course headings, columns 1 to `totales` + 2 get both heading rows
    // rewritten, so nothing of the initial layout's headings remains under a course.
    t.pon(0, totales, QStringLiteral("Detalles "));
    t.pon(1, totales, QStringLiteral("Totales"));
    t.pon(0, totales + 1, QStringLiteral("Periodo"));
    t.pon(1, totales + 1, QStringLiteral("Anterior"));
    t.pon(0, totales + 2, QStringLiteral("Año"));
    t.pon(1, totales + 2, QStringLiteral("Anterior"));
}

}  // namespace

TablaRendimiento TablaProfesorInicial()
{
    TablaRendimiento t(16, 4);
    for (int r = 1; r <= 15; ++r)
        t.pon(r, 0, QString::fromUtf8(kEtiquetasProfesor[r - 1]));
    t.pon(0, 1, QStringLiteral("Detalles "));
    t.pon(0, 2, QStringLiteral("Periodo"));
    t.pon(1, 2, QStringLiteral("Anterior"));
    t.pon(0, 3, QStringLiteral("Año"));
    t.pon(1, 3, QStringLiteral("Anterior"));
    return t;
}

// Columns are the labels, one per course, the totals and two headed "Anterior". With three courses
// the courses take 1 to 3, the totals 4 and the last two 5 and 6.
TablaRendimiento TablaProfesor(Connection& cn, const PedidoProfesor& pedido)
{
    TablaRendimiento t = TablaProfesorInicial();
    const int n = static_cast<int>(pedido.cursos.size());
    t.dimensiona(16, n + 4);
    for (int i = 1; i <= n; ++i) {
        t.pon(0, i, QString::number(i));
        t.pon(1, i, CaptionCurso(pedido.cursos[static_cast<size_t>(i - 1)]));
    }
    for (int c = 1; c < t.columnas(); ++c) {
        // Row 6 only carries the title of the distribution block, so it gets a background across
        // all columns and no figures.
        t.pon(6, c, QStringLiteral(" "));
        t.en(6, c).fondoBoton = true;
    }
    columnasFinalesProfesor(t, n + 1);

    ConsultaMedidas q = consultaRend(pedido.agno, pedido.corte, pedido.codSec, pedido.codAsi, pedido.conteo);
    // Each course is a group of its own, which is what makes the result at position i - 1 belong
    // to column i.
    for (const CursoClave& c : pedido.cursos)
        q.grupos.push_back({c});
    const std::vector<Medidas> medidas = CalculaMedidas(cn, q);

    // Indexed directly by row number of the grid; the positions of rows without a sum simply stay
    // at zero.
    std::array<long long, 16> sumas{};
    std::array<long long, 3> sumaNotas{}, cuentaNotas{};
    for (int i = 1; i <= n; ++i) {
        const Medidas& m = medidas[static_cast<size_t>(i - 1)];
        t.pon(2, i, QString::number(m.matricula));
        const std::optional<long long> notas[3] = {m.promedio, m.alto, m.bajo};
        for (int k = 0; k < 3; ++k) {
            const QString texto = TextoNotaCortada(notas[k]);
            t.ponNota(3 + k, i, texto);
            // The sum takes the text as written, not the finer value behind it. A course whose
            // text yields no number enters neither the sum nor the count, so it does not lower the
            // mean.
            if (const auto c = CentesimasDeTextoNota(texto)) {
                sumaNotas[static_cast<size_t>(k)] += *c;
                ++cuentaNotas[static_cast<size_t>(k)];
            }
        }
        for (int b = 0; b < 6; ++b)
            t.pon(7 + b, i, QString::number(m.bandas[static_cast<size_t>(b)]));
        t.pon(13, i, QString::number(m.evaluados()));
        t.pon(14, i, QString::number(m.sinPromedio()));
        t.pon(15, i, QString::number(m.deficientes()), Tinta::Roja);
        for (int r : {2, 7, 8, 9, 10, 11, 12, 13, 14, 15})
            sumas[static_cast<size_t>(r)] += t.texto(r, i).toLongLong();
    }
    const int tot = n + 1;
    // All three totals are means over the courses, the highest and lowest rows included: with
    // highest averages of 6,5 and 6,9 the total comes from 1340 / 2 = 670 hundredths, not from
    // 6,9.
    for (int k = 0; k < 3; ++k)
        t.ponNota(3 + k, tot, TextoMediaCentesimas(sumaNotas[static_cast<size_t>(k)], cuentaNotas[static_cast<size_t>(k)], false));
    // Without courses the count rows of the totals column stay blank rather than showing zeros.
    if (n > 0) {
        for (int r : {2, 7, 8, 9, 10, 11, 12, 13, 14})
            t.pon(r, tot, QString::number(sumas[static_cast<size_t>(r)]));
        t.pon(15, tot, QString::number(sumas[15]), Tinta::Roja);
    }
    return t;
}

// --- Course statistics -----------------------------------------------------------------------------

namespace {

const char* const kCabecerasCursos[] = {"  Cursos  ",   " Matrícula",  " General",    " Más alto",   " Más bajo",
                                        " 6,0 y 7,0",   " 5,0 y 5,9",  " 4,0 y 4,9",  " 3,0 y 3,9",  " 2,0 y 2,9",
                                        " 1,0 y 1,9",   " Sin promedio", " Deficientes"};

// The running figures of a level or of the school.
struct AcumuladoCursos {
    // Filled by `sumaFilaCursos` and written by `filaTotalCursos`. The per-subject vectors are
    // sized on construction, so the object has to be built with the same number of subjects as the
    // table it reads.
    int cursos = 0;
    long long matricula = 0;
    std::vector<long long> sumaAsig, cuentaAsig;  // per subject column, in hundredths
    long long sumaGeneral = 0, cuentaGeneral = 0;
    std::optional<int> alto, bajo;  // hundredths of the three-character texts
    std::array<long long, 6> bandas{};
    long long sinPromedio = 0, deficientes = 0;

    explicit AcumuladoCursos(int n) : sumaAsig(static_cast<size_t>(n)), cuentaAsig(static_cast<size_t>(n)) {}
    void tomaAltoBajo(const QString& altoTexto, const QString& bajoTexto)
    {
        // Each extreme is updated on its own and stays empty until a first number arrives, so a
        // row with a dash neither counts as zero nor hides the values of other rows.
        if (const auto a = CentesimasDeTextoNota(altoTexto))
            alto = alto ? std::max(*alto, *a) : *a;
        if (const auto b = CentesimasDeTextoNota(bajoTexto))
            bajo = bajo ? std::min(*bajo, *b) : *b;
    }
};

QString textoAltoBajoCursos(std::optional<int> centesimas)
{
    // The value came from a text with one decimal, so dividing by ten loses nothing: 5,5 is held
    // as 550 and shown from 55 tenths.
    return centesimas ? academic::TextoDecimas(*centesimas / 10) : QStringLiteral("-");
}

void filaTotalCursos(TablaRendimiento& t, int r, int n, const QString& etiqueta, const AcumuladoCursos& a)
{
    t.pon(r, 0, etiqueta);
    t.pon(r, 1, QString::number(a.cursos));
    t.pon(r, 2, QString::number(a.matricula));
    // Each average is a mean over the rows that had a number in that column, so two subjects of
    // the same total row can rest on different counts.
    for (int k = 0; k < n; ++k)
        t.ponNota(r, 3 + k, TextoMediaCentesimas(a.sumaAsig[static_cast<size_t>(k)], a.cuentaAsig[static_cast<size_t>(k)], true));
    t.ponNota(r, n + 3, TextoMediaCentesimas(a.sumaGeneral, a.cuentaGeneral, true));
    t.ponNota(r, n + 4, textoAltoBajoCursos(a.alto));
    t.ponNota(r, n + 5, textoAltoBajoCursos(a.bajo));
    for (int b = 0; b < 6; ++b)
        t.pon(r, n + 6 + b, QString::number(a.bandas[static_cast<size_t>(b)]));
    t.pon(r, n + 12, QString::number(a.sinPromedio));
    t.pon(r, n + 13, QString::number(a.deficientes));
    // The background starts at column 2, leaving out the label and the number of courses.
    for (int c = 2; c < t.columnas(); ++c)
        t.en(r, c).fondoBoton = true;
}

// Adds the written texts of a row (a course to its level, a level to the school).
void sumaFilaCursos(AcumuladoCursos& a, const TablaRendimiento& t, int r, int n, int cursos)
{
    // The number of courses is passed in because column 1 cannot always be read as a count: in a
    // course row it holds a name such as "1 A". A course adds 1, a level the number it has
    // gathered.
    a.cursos += cursos;
    a.matricula += t.texto(r, 2).toLongLong();
    for (int k = 0; k < n; ++k)
        if (const auto c = CentesimasDeTextoNota(t.texto(r, 3 + k))) {
            a.sumaAsig[static_cast<size_t>(k)] += *c;
            ++a.cuentaAsig[static_cast<size_t>(k)];
        }
    if (const auto c = CentesimasDeTextoNota(t.texto(r, n + 3))) {
        a.sumaGeneral += *c;
        ++a.cuentaGeneral;
    }
    a.tomaAltoBajo(t.texto(r, n + 4), t.texto(r, n + 5));
    for (int b = 0; b < 6; ++b)
        a.bandas[static_cast<size_t>(b)] += t.texto(r, n + 6 + b).toLongLong();
    a.sinPromedio += t.texto(r, n + 12).toLongLong();
    a.deficientes += t.texto(r, n + 13).toLongLong();
}

QString placeholdersRend(int n)
{
    // Gives "?, ?, ?" for 3. Zero would give an empty list, which `IN ()` does not accept, so
    // callers use it only with at least one value.
    QStringList marcas;
    for (int i = 0; i < n; ++i)
        marcas << QStringLiteral("?");
    return marcas.join(QStringLiteral(", "));
}

}  // namespace

TablaRendimiento TablaCursosInicial()
{
    // Column 0 has no heading here, hence the shift by one between column and list position.
    TablaRendimiento t(2, 14);
    for (int c = 1; c < 14; ++c)
        t.pon(0, c, QString::fromUtf8(kCabecerasCursos[c - 1]));
    return t;
}

// The subjects read first fix the width of the grid and the courses its rows. Students and
// averages are then read for all courses at once, and the rows are written in one pass that closes
// each level when its last course is reached.
ResultadoCursos TablaCursos(Connection& cn, const PedidoCursos& pedido)
{
    ResultadoCursos res;
    const QString col = columnaSegura(pedido.corte.columna);
    std::vector<int> niveles;
    // Entries that are not whole numbers are dropped. If none is left, no statement is run and the
    // grid consists of the headings and a "Total colegio" row of zeros.
    for (const QString& nivel : pedido.niveles) {
        bool ok = false;
        const int g = nivel.trimmed().toInt(&ok);
        if (ok)
            niveles.push_back(g);
    }

    if (!niveles.empty()) {
        Params v;
        v << pedido.codEns;
        for (int g : niveles)
            v << g;
        v << pedido.agno;
        // One column per subject code and name, limited to subjects with a positive order that
        // have an assignment in the year. A subject placed 3 in one level and 5 in another is
        // sorted by 3.
        platform::RecordSet rs = cn.query(
            QStringLiteral("SELECT s.cod_asi, s.nom_asi, MIN(s.ord_asi) AS orden FROM subsectores s "
                           "WHERE s.cod_ens = ? AND s.num_gra IN (%1) AND s.ord_asi > 0 AND EXISTS (SELECT 1 FROM "
                           "asi_x_cur_prof x WHERE x.cod_ens = s.cod_ens AND x.num_gra = s.num_gra AND x.cod_sec = "
                           "s.cod_sec AND x.cod_asi = s.cod_asi AND x.agno = ?) GROUP BY s.cod_asi, s.nom_asi "
                           "ORDER BY orden, s.cod_asi, s.nom_asi")
                .arg(placeholdersRend(static_cast<int>(niveles.size()))),
            v);
        for (; !rs.eof(); rs.moveNext())
            res.asignaturas.push_back({rs.field(0).toInt(), rs.field(1).toString()});

        Params vc;
        vc << pedido.agno << pedido.codEns;
        for (int g : niveles)
            vc << g;
        rs = cn.query(QStringLiteral("SELECT num_gra, let_cur FROM cursos WHERE agno = ? AND cod_ens = ? AND num_gra IN (%1) "
                                     "ORDER BY num_gra, let_cur")
                          .arg(placeholdersRend(static_cast<int>(niveles.size()))),
                      vc);
        for (; !rs.eof(); rs.moveNext())
            res.cursos.push_back({rs.field(0).toInt(), rs.field(1).toString(), QString()});
        // A course ends its level when it is the last one or the next has another grade. This
        // holds only because the courses were read ordered by grade.
        for (size_t c = 0; c < res.cursos.size(); ++c)
            if (c + 1 == res.cursos.size() || res.cursos[c + 1].numGra != res.cursos[c].numGra)
                res.cursos[c].finNivel = QStringLiteral("SI");
    }
    const int n = static_cast<int>(res.asignaturas.size());
    const int m = static_cast<int>(res.cursos.size());
    res.numAsignaturas = n;

    TablaRendimiento& t = res.tabla;
    t = TablaCursosInicial();
    // Subjects take columns 3 to n + 2, followed by general, highest, lowest, six bands and two
    // counts. With ten subjects the general average is column 13, the bands 16 to 21 and the
    // counts 22 and 23; the row functions repeat these offsets.
    t.dimensiona(2, n + 14);
    for (int c = 3; c < n + 14; ++c)
        t.pon(0, c, QString());
    for (int k = 0; k < n; ++k)
        t.pon(0, 3 + k, res.asignaturas[static_cast<size_t>(k)].nomAsi);
    const char* const cola[] = {"General", "Más alto", "Más bajo"};
    for (int k = 0; k < 3; ++k)
        t.pon(0, n + 3 + k, QString::fromUtf8(cola[k]));
    for (int b = 0; b < 6; ++b)
        t.pon(0, n + 6 + b, QString::fromLatin1(kBandasRendimiento[static_cast<size_t>(b)]));
    t.pon(0, n + 12, QStringLiteral("Sin promedio"));
    t.pon(0, n + 13, QStringLiteral("Deficientes"));

    // The three grouped results: the students of every course with their general average, and the
    // average of every course and subject.
    std::vector<std::vector<CursoClave>> grupos;
    // One group per course in the same order, so the group number in the results is the course's
    // position in `res.cursos`.
    for (const CursoRend& c : res.cursos)
        grupos.push_back({{pedido.codEns, c.numGra, c.letCur}});
    struct AlumnoRend {
        QString ciAlu;
        std::optional<long long> promedio;
    };
    std::vector<std::vector<AlumnoRend>> alumnos(static_cast<size_t>(m));
    QHash<QString, std::optional<long long>> promedioAsignatura;  // "curso|cod_asi"
    if (m > 0) {
        Params v;
        const QString k = tablaGruposRend(grupos, v);
        // The year is bound twice around the cut-off because the subquery of averages stands in
        // the text before the WHERE conditions.
        v << pedido.agno << pedido.corte.corte << pedido.agno;
        // The LEFT JOIN keeps students without a valid average: they still count as enrolled and
        // produce a notice below. The student's average leaves out subject 13 and values under
        // 1.0.
        platform::RecordSet rs = cn.query(
            QStringLiteral("SELECT k.grupo, a.ci_alu, g.promedio FROM alu_x_cur a") + uneMatricula(true) + QStringLiteral(" JOIN ") + k +
                QStringLiteral(" k ON k.cod_ens = a.cod_ens AND k.num_gra = a.num_gra AND k.let_cur = a.let_cur "
                               "LEFT JOIN (SELECT ci_alu, AVG(%1) AS promedio FROM promedios WHERE agno = ? AND cod_asi <> 13 "
                               "AND %1 >= 1.0 AND tipo_eva = 0 GROUP BY ci_alu) g ON g.ci_alu = a.ci_alu "
                               "WHERE UPPER(a.activo_alu) = 'SI' AND a.fec_cam = '1111-11-11' AND m.fec_mat <= ? AND a.agno = ? "
                               "ORDER BY k.grupo, a.ci_alu")
                    .arg(col),
            v);
        for (; !rs.eof(); rs.moveNext())
            alumnos[static_cast<size_t>(rs.field(0).toInt())].push_back(
                {rs.field(1).toString(), MillonesimasDeDecimal(rs.field(2).toString())});

        if (n > 0) {
            Params va;
            const QString ka = tablaGruposRend(grupos, va);
            va << pedido.corte.corte << pedido.agno;
            rs = cn.query(QStringLiteral("SELECT k.grupo, p.cod_asi, AVG(CASE WHEN p.%1 >= 1.0 THEN p.%1 END) FROM promedios p "
                                         "JOIN alu_x_cur a ON a.ci_alu = p.ci_alu AND a.cod_ens = p.cod_ens AND a.num_gra = "
                                         "p.num_gra AND a.let_cur = p.letra_curso AND a.agno = p.agno")
                              .arg(col) +
                              uneMatricula(true) + QStringLiteral(" JOIN ") + ka +
                              QStringLiteral(" k ON k.cod_ens = a.cod_ens AND k.num_gra = a.num_gra AND k.let_cur = a.let_cur "
                                             "WHERE UPPER(a.activo_alu) = 'SI' AND m.fec_mat <= ? AND p.tipo_eva = 0 AND p.agno = ? "
                                             "GROUP BY k.grupo, p.cod_asi"),
                          va);
            // The key joins the course's position and the subject code, for example "0|5"; the
            // lookup further down has to build it in exactly the same form.
            for (; !rs.eof(); rs.moveNext())
                promedioAsignatura.insert(rs.field(0).toString() + QLatin1Char('|') + rs.field(1).toString(),
                                          MillonesimasDeDecimal(rs.field(2).toString()));
        }
    }

    // Two running totals: courses are added to `nivel`, and each finished level to `colegio`. The
    // table always ends at row `r` when a row is about to be written.
    AcumuladoCursos nivel(n), colegio(n);
    int r = 1;
    for (int c = 0; c < m; ++c) {
        const CursoRend& curso = res.cursos[static_cast<size_t>(c)];
        const auto& lista = alumnos[static_cast<size_t>(c)];
        t.pon(r, 0, QStringLiteral(" "));
        t.pon(r, 1, QString::number(curso.numGra) + QLatin1Char(' ') + curso.letCur);
        t.pon(r, 2, QString::number(lista.size()));
        long long sumaGeneral = 0, cuentaGeneral = 0;
        for (int k = 0; k < n; ++k) {
            const AsignaturaRend& asig = res.asignaturas[static_cast<size_t>(k)];
            // A missing key gives an empty value, so a course without rows in the subject shows a
            // dash.
            const auto valor = promedioAsignatura.value(QString::number(c) + QLatin1Char('|') + QString::number(asig.codAsi));
            const QString texto = valor && *valor > 0 ? TextoNotaCortada(valor) : QStringLiteral("-");
            t.ponNota(r, 3 + k, texto);
            // Subject 13 has its own column but stays out of the course's general average, as it
            // does in the statement that averages each student. Changing one exclusion without the
            // other would make the two disagree.
            if (asig.codAsi != 13)
                if (const auto cent = CentesimasDeTextoNota(texto)) {
                    sumaGeneral += *cent;
                    ++cuentaGeneral;
                }
        }
        // This is the mean of the subject averages shown in the row, whereas highest, lowest and
        // bands come from the averages of the individual students.
        t.ponNota(r, n + 3, TextoMediaCentesimas(sumaGeneral, cuentaGeneral, false));

        std::optional<long long> alto, bajo;
        std::array<int, 6> bandas{};
        for (const AlumnoRend& a : lista) {
            // The student is left out of extremes and bands but remains in the list, so the row
            // still counts them under "Sin promedio".
            if (!a.promedio) {
                res.avisos << QStringLiteral("Alumno RUT ") + a.ciAlu + QStringLiteral(" SIN NOTAS ESTE SEMESTRE");
                continue;
            }
            const long long p = *a.promedio;
            // Extremes are taken before the band is checked, so an average that ends up reported
            // as out of range still counts here.
            if (!alto || p >= *alto)
                alto = std::max(p, 0LL);
            if (!bajo || p < *bajo)
                bajo = p;
            int banda = -1;
            // Bands are found on millionths without gaps: 5950000 gives 5 - (5 - 1) = 1, the band
            // from 5,0, and 1000000 gives 5, the lowest. Only the top band includes its upper end,
            // so 7,0 belongs to it and anything above has no band.
            if (p >= 6000000 && p <= 7000000)
                banda = 0;
            else if (p >= 1000000 && p < 6000000)
                banda = static_cast<int>(5 - (p / 1000000 - 1));
            if (banda < 0) {
                // Writes the millionths as a decimal without trailing zeros: 7250000 becomes
                // "7,250000" and then "7,25", while 8000000 ends as "8" once the comma is removed
                // too.
                QString texto = QString::number(p / 1000000) + QLatin1Char(',') +
                                QStringLiteral("%1").arg(p % 1000000, 6, 10, QLatin1Char('0'));
                while (texto.endsWith(QLatin1Char('0')))
                    texto.chop(1);
                if (texto.endsWith(QLatin1Char(',')))
                    texto.chop(1);
                res.avisos << QStringLiteral("promedio ") + texto + QStringLiteral(" fuera de rango para alumno ") + a.ciAlu;
                continue;
            }
            ++bandas[static_cast<size_t>(banda)];
        }
        t.ponNota(r, n + 4, alto && *alto > 0 ? TextoNotaCortada(alto) : QStringLiteral("-"));
        t.ponNota(r, n + 5, bajo && *bajo > 0 ? TextoNotaCortada(bajo) : QStringLiteral("-"));
        int suma = 0;
        for (int b = 0; b < 6; ++b) {
            t.pon(r, n + 6 + b, QString::number(bandas[static_cast<size_t>(b)]), b >= 3 ? Tinta::Roja : Tinta::Ninguna);
            suma += bandas[static_cast<size_t>(b)];
        }
        // Whatever is in no band counts here: students without an average and those whose average
        // was out of range.
        t.pon(r, n + 12, QString::number(static_cast<long long>(lista.size()) - suma));
        t.pon(r, n + 13, QString::number(bandas[3] + bandas[4] + bandas[5]), Tinta::Roja);
        // Reads the row back from the table, so it has to come after the last cell of the row is
        // written and before `r` moves on.
        sumaFilaCursos(nivel, t, r, n, 1);
        t.dimensiona(t.filas() + 1, t.columnas());
        ++r;

        if (curso.finNivel == QLatin1String("SI")) {
            filaTotalCursos(t, r, n, QStringLiteral("Total nivel"), nivel);
            // The school adds levels, not courses. If one level's courses have 5,0 and 6,0 its
            // total is 550 hundredths; with a second level at 6,5 the school gets (550 + 650) / 2
            // = 600, while averaging the three courses would give 583.
            sumaFilaCursos(colegio, t, r, n, nivel.cursos);
            // The level starts again from nothing only after its total has been written and passed
            // on to the school.
            nivel = AcumuladoCursos(n);
            // Two more rows: one stays blank as a separator and the other receives the next course
            // or the school's total.
            t.dimensiona(t.filas() + 2, t.columnas());
            r += 2;
        }
    }
    filaTotalCursos(t, r, n, QStringLiteral("Total colegio"), colegio);
    return res;
}

// --- The teacher comparison ------------------------------------------------------------------------

QString TextoAlumnosPorCurso(long long alumnos, long long cursos)
{
    // A dash instead of a division by zero, and also when there are courses but no students.
    if (alumnos == 0 || cursos == 0)
        return QStringLiteral("-");
    const long long num = alumnos * 10;
    long long q = num / cursos;
    const long long resto = num % cursos;
    // Rounds to tenths, with exact halves going to the even digit: 73 students in 4 courses are
    // 182 tenths and a half, shown as 18,2, while 75 in 4 are 187 and a half, shown as 18,8. A
    // zero decimal is omitted, so 80 in 4 shows 20.
    if (2 * resto > cursos || (2 * resto == cursos && q % 2 == 1))
        ++q;
    return q % 10 == 0 ? QString::number(q / 10) : QString::number(q / 10) + QLatin1Char(',') + QString::number(q % 10);
}

TablaRendimiento TablaComparativaInicial()
{
    static const char* const cabeceras[] = {" Nivel",     " Cursos",    " Alumnos",   " Prom.alumnos", " General",
                                            " Más alto",  " Más bajo",  " 6,0 y 7,0", " 5,0 y 5,9",    " 4,0 y 4,9",
                                            " 3,0 y 3,9", " 2,0 y 2,9", " 1,0 y 1,9", " Sin promedio", " Deficientes"};
    TablaRendimiento t(2, 16);
    t.pon(0, 0, QStringLiteral("Profesor") + QString(45, QLatin1Char(' ')));
    for (int c = 1; c < 16; ++c)
        t.pon(0, c, QString::fromUtf8(cabeceras[c - 1]));
    return t;
}

namespace {

// The figures of one row of the comparison, as they are written.
struct FilaComparativa {
    // Assignment rows found for the teacher in this grade; zero makes the three grade cells show a
    // dash.
    int cursos = 0;
    Medidas medidas;
};

void escribeFilaComparativa(TablaRendimiento& t, int r, const QString& nombre, int grado, const FilaComparativa& f)
{
    t.pon(r, 0, nombre);
    t.pon(r, 1, QString::number(grado));
    t.pon(r, 2, QString::number(f.cursos));
    t.pon(r, 3, QString::number(f.medidas.matricula));
    t.pon(r, 4, TextoAlumnosPorCurso(f.medidas.matricula, f.cursos));
    t.ponNota(r, 5, f.cursos > 0 ? TextoNotaCortada(f.medidas.promedio) : QStringLiteral("-"));
    t.ponNota(r, 6, f.cursos > 0 ? TextoNotaCortada(f.medidas.alto) : QStringLiteral("-"));
    t.ponNota(r, 7, f.cursos > 0 ? TextoNotaCortada(f.medidas.bajo) : QStringLiteral("-"));
    for (int b = 0; b < 6; ++b)
        t.pon(r, 8 + b, QString::number(f.medidas.bandas[static_cast<size_t>(b)]), b >= 3 ? Tinta::Roja : Tinta::Ninguna);
    t.pon(r, 14, QString::number(f.medidas.sinPromedio()));
    t.pon(r, 15, QString::number(f.medidas.deficientes()), Tinta::Roja);
}

void escribeTotalesComparativa(TablaRendimiento& t, int r, int desde, const QString& etiqueta)
{
    // Sums the rows from `desde` up to the one before `r`, reading their texts, so those must be
    // exactly the teacher rows of one block. Highest and lowest are the extremes of the block
    // here, unlike the totals of the teacher grid, which average them.
    long long cursos = 0, alumnos = 0, sumaProm = 0, cuentaProm = 0;
    std::array<long long, 6> bandas{};
    std::optional<int> alto, bajo;
    for (int f = desde; f < r; ++f) {
        cursos += t.texto(f, 2).toLongLong();
        alumnos += t.texto(f, 3).toLongLong();
        if (const auto c = CentesimasDeTextoNota(t.texto(f, 5))) {
            sumaProm += *c;
            ++cuentaProm;
        }
        if (const auto a = CentesimasDeTextoNota(t.texto(f, 6)))
            alto = alto ? std::max(*alto, *a) : *a;
        if (const auto b = CentesimasDeTextoNota(t.texto(f, 7)))
            bajo = bajo ? std::min(*bajo, *b) : *b;
        for (int b = 0; b < 6; ++b)
            bandas[static_cast<size_t>(b)] += t.texto(f, 8 + b).toLongLong();
    }
    t.pon(r, 0, etiqueta);
    t.pon(r, 1, QString());
    t.pon(r, 2, QString::number(cursos));
    t.pon(r, 3, QString::number(alumnos));
    t.pon(r, 4, TextoAlumnosPorCurso(alumnos, cursos));
    // The mean of the rows that hold an average, as the totals of the teacher statistics take it.
    t.ponNota(r, 5, TextoMediaCentesimas(sumaProm, cuentaProm, true));
    t.ponNota(r, 6, alto ? academic::TextoDecimas(*alto / 10) : QStringLiteral("-"));
    t.ponNota(r, 7, bajo ? academic::TextoDecimas(*bajo / 10) : QStringLiteral("-"));
    long long suma = 0;
    for (int b = 0; b < 6; ++b) {
        t.pon(r, 8 + b, QString::number(bandas[static_cast<size_t>(b)]), b >= 3 ? Tinta::Roja : Tinta::Ninguna);
        suma += bandas[static_cast<size_t>(b)];
    }
    // Taken from the summed columns, which gives the same as adding the "Sin promedio" cells of
    // the block.
    t.pon(r, 14, QString::number(alumnos - suma));
    t.pon(r, 15, QString::number(bandas[3] + bandas[4] + bandas[5]), Tinta::Roja);
    for (int c = 1; c < 16; ++c)
        t.en(r, c).fondoBoton = true;
}

// The grades a levels text names: its odd characters, one digit each.
std::vector<bool> marcasNiveles(const QString& niveles, int numGraMax)
{
    // Indexed by the grade itself, so position 0 is never marked. "1,3,8" with a maximum of 8
    // marks 1, 3 and 8; characters that are no digit and grades beyond the maximum are ignored.
    std::vector<bool> marcas(static_cast<size_t>(std::max(numGraMax, 0) + 1));
    for (int i = 0; i < niveles.size(); i += 2) {
        const int g = niveles.at(i).digitValue();
        if (g >= 1 && g <= numGraMax)
            marcas[static_cast<size_t>(g)] = true;
    }
    return marcas;
}

}  // namespace

// The rows are planned first, then all teacher rows are measured together, and only then is the
// grid written from the same plan. That keeps the number of statements fixed however many teachers
// are compared.
TablaRendimiento TablaComparativa(Connection& cn, const PedidoComparativo& p)
{
    TablaRendimiento t = TablaComparativaInicial();
    const int n = static_cast<int>(p.profesores.size());
    std::vector<std::vector<bool>> marcas;
    for (const ProfesorComparado& prof : p.profesores)
        marcas.push_back(marcasNiveles(prof.niveles, p.numGraMax));

    // Every course row of the compared teachers in the subject, in one read.
    std::map<std::pair<QString, int>, std::vector<QString>> letras;  // (rut, grade) -> a letter per row
    if (n > 0) {
        Params v;
        v << p.codEns << p.codSec << p.codAsi << p.agno;
        for (const ProfesorComparado& prof : p.profesores)
            v << prof.rut;
        platform::RecordSet rs = cn.query(QStringLiteral("SELECT rut_prof, num_gra, let_cur FROM asi_x_cur_prof WHERE cod_ens = ? "
                                                         "AND cod_sec = ? AND cod_asi = ? AND agno = ? AND rut_prof IN (%1)")
                                              .arg(placeholdersRend(n)),
                                          v);
        // The teacher's identifier is stored in upper case and looked up the same way, so
        // differences of case between the list and the table do not lose courses.
        for (; !rs.eof(); rs.moveNext())
            letras[{rs.field(0).toString().toUpper(), rs.field(1).toInt()}].push_back(rs.field(2).toString());
    }

    // The teacher rows in the style's order, then their figures in two grouped statements.
    struct Paso {
        int profesor = -1;  // -1: a totals row
        int grado = 0;
        bool ultimo = false;
    };
    std::vector<Paso> pasos;
    // Grouped style goes grade by grade with the teachers inside, and a grade nobody is marked for
    // gets no total. The other style goes teacher by teacher and writes a total for each, even one
    // without marked grades.
    if (p.estilo == EstiloComparativo::Agrupado) {
        for (int g = 1; g <= p.numGraMax; ++g) {
            bool alguno = false;
            for (int k = 0; k < n; ++k)
                if (marcas[static_cast<size_t>(k)][static_cast<size_t>(g)]) {
                    pasos.push_back({k, g, false});
                    alguno = true;
                }
            if (alguno)
                pasos.push_back({-1, g, g == p.numGraMax});
        }
    } else {
        for (int k = 0; k < n; ++k) {
            for (int g = 1; g <= p.numGraMax; ++g)
                if (marcas[static_cast<size_t>(k)][static_cast<size_t>(g)])
                    pasos.push_back({k, g, false});
            pasos.push_back({-1, 0, k == n - 1});
        }
    }

    ConsultaMedidas q = consultaRend(p.agno, p.corte, p.codSec, p.codAsi, ConteoBandas::Filas);
    std::vector<FilaComparativa> filas;
    for (const Paso& paso : pasos) {
        if (paso.profesor < 0)
            continue;
        FilaComparativa f;
        std::vector<CursoClave> cursos;
        // A teacher marked for a grade without assignments finds an empty list here, which gives a
        // row with zero courses and an empty group.
        for (const QString& l : letras[{p.profesores[static_cast<size_t>(paso.profesor)].rut.toUpper(), paso.grado}]) {
            ++f.cursos;
            cursos.push_back({p.codEns, paso.grado, l});
        }
        // Groups and rows are added together and totals are skipped in both, so result i belongs
        // to row i.
        q.grupos.push_back(cursos);
        filas.push_back(f);
    }
    const std::vector<Medidas> medidas = CalculaMedidas(cn, q);
    for (size_t i = 0; i < filas.size(); ++i)
        filas[i].medidas = medidas[i];

    const QString etiqueta = p.estilo == EstiloComparativo::Agrupado ? QStringLiteral("Totales por grupo")
                                                                     : QStringLiteral("Totales por profesor");
    // `desde` marks the first teacher row of the current block and `fila` the next measured row,
    // which advances only when a teacher row is written.
    int r = 1, desde = 1;
    size_t fila = 0;
    for (const Paso& paso : pasos) {
        if (paso.profesor >= 0) {
            escribeFilaComparativa(t, r, p.profesores[static_cast<size_t>(paso.profesor)].nombre, paso.grado, filas[fila++]);
            ++r;
            // Each teacher row makes room for the one after it, so a totals row always finds its
            // place ready.
            t.dimensiona(t.filas() + 1, t.columnas());
            continue;
        }
        escribeTotalesComparativa(t, r, desde, etiqueta);
        if (paso.ultimo) {
            t.dimensiona(t.filas() + 1, t.columnas());
        } else {
            // Leaves a blank row before the next block. With two teachers in rows 1 and 2 the
            // total is row 3 and the next block starts at row 5, where `desde` is set too, so the
            // total just written is not summed again.
            t.dimensiona(t.filas() + 2, t.columnas());
            r += 2;
        }
        desde = r;
    }
    return t;
}

}  // namespace kalmeo::reports
