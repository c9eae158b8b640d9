/*
 * Builds a course's grade matrix, one row per student and one column per subject plus an average,
 * and prepares it for printing. ConstruyeMatriz loads subjects, students and stored averages in
 * separate queries and joins them in memory; in courses that merge the sciences it recomputes that
 * subject from the raw grades. GuardaMatriz then writes the matrix to two scratch tables, while
 * PlantillaPanorama and FormulasPanorama supply the template name and the heading texts. Grades
 * travel as whole tenths, so 56 is 5.6, and the last cell of a row is its average.
 */
#include "reports/panorama_curso.h"

#include "academic/grades/calculo_notas.h"
#include "common/base_temporal.h"
#include "common/lookups.h"
#include "platform/values.h"
#include "reports/selectores_notas.h"

#include <stdexcept>

namespace kalmeo::reports {

using academic::CocienteCortado;
using academic::CocienteMitadArriba;
using academic::CocientePar;

namespace {

// Compared exactly, in capitals and without accents; another spelling is treated as an ordinary
// subject.
bool esCienciaSeparada(const QString& nomAsi)
{
    return nomAsi == QLatin1String("BIOLOGIA") || nomAsi == QLatin1String("FISICA") || nomAsi == QLatin1String("QUIMICA");
}

// These subjects keep their column and their cell but don't enter the student's average. Both the
// accented and the plain spelling are recognised.
bool fueraDelPromedio(const QString& nomAsi)
{
    return nomAsi == QLatin1String("RELIGION") || nomAsi == QStringLiteral("RELIGIÓN") ||
           nomAsi == QLatin1String("ORIENTACION") || nomAsi == QStringLiteral("ORIENTACIÓN");
}

bool campusEn(const QString& codigo, std::initializer_list<const char*> lista)
{
    for (const char* c : lista)
        if (codigo == QLatin1String(c))
            return true;
    return false;
}

// The number a slot text begins with, blanks skipped; 0 when none.
int valorRanura(const QString& ranura)
{
    // Reading stops at the first character that isn't a digit: " 56" gives 56, "5.6" gives 5 and
    // "-" gives 0.
    int i = 0;
    while (i < ranura.size() && ranura.at(i) == QLatin1Char(' '))
        ++i;
    int valor = 0;
    while (i < ranura.size() && ranura.at(i).isDigit())
        valor = valor * 10 + ranura.at(i++).digitValue();
    return valor;
}

// A stored grade ("5.6") in tenths; nullopt for NULL.
std::optional<int> decimasDeDecimal(const platform::Field& campo)
{
    if (campo.isNull())
        return std::nullopt;
    const QString texto = campo.toString().trimmed();
    const qsizetype punto = texto.indexOf(QLatin1Char('.'));
    const int enteros = (punto < 0 ? texto : texto.left(punto)).toInt();
    const QString fraccion = punto < 0 ? QString() : texto.mid(punto + 1);
    // With at most one decimal the tenths are exact and need no rounding: "5.6" gives 56 and "6"
    // gives 60.
    if (fraccion.size() <= 1)
        return enteros * 10 + (fraccion.isEmpty() ? 0 : fraccion.at(0).digitValue());
    // Longer fractions are kept as a whole-number ratio, avoiding floating point: "5.65" has
    // escala 100 and becomes 5650 over 100.
    long long escala = 1;
    for (int k = 0; k < fraccion.size(); ++k)
        escala *= 10;
    return CocientePar((enteros * escala + fraccion.toLongLong()) * 10, escala);
}

// The name is spliced into the SQL text, since a column can't be a bound parameter. This list is
// what limits it to the four known columns; anything else throws before a query runs.
QString columnaValida(const QString& columna)
{
    if (columna == QLatin1String("p1") || columna == QLatin1String("p2") || columna == QLatin1String("p3") ||
        columna == QLatin1String("nf"))
        return columna;
    throw std::invalid_argument("columna de período desconocida");
}

// A shown value: "#.0" for a whole grade, the digits otherwise (tenths only reach here).
QString textoValor(int decimas)
{
    return academic::TextoDecimas(decimas);
}

}  // namespace

// Decides whether the natural sciences column is recomputed from the separate science grades, and
// by which rules. Only teaching type 310 takes part.
VarianteCiencias varianteCiencias(const QString& nomAsi, const QString& codEns, int grado, const QString& codigoCampus)
{
    if (nomAsi != QLatin1String("CIENCIAS NATURALES") || codEns != QLatin1String("310"))
        return VarianteCiencias::Ninguna;
    // The two lists work in opposite senses: in grade 1 the named campuses are the exceptions, in
    // grade 2 they are the only ones that merge.
    if (grado == 1 && !campusEn(codigoCampus, {"QRA001", "QRC001", "QRD001"}))
        return VarianteCiencias::PrimerAnno;
    if (grado == 2 && campusEn(codigoCampus, {"QRF001", "QRH001", "QRB001"}))
        return VarianteCiencias::SegundoAnno;
    return VarianteCiencias::Ninguna;
}

// Tells whether a separate science is left blank and out of the average. In grade 2 it uses the
// same campuses as varianteCiencias, so skipping and merging go together there; a change to one
// list has to be made in the other.
bool saltaCiencia(const QString& nomAsi, const QString& codEns, int grado, const QString& codigoCampus)
{
    if (!esCienciaSeparada(nomAsi) || codEns != QLatin1String("310"))
        return false;
    // QRD001 skips the three in grade 1 without merging them.
    if (grado == 1)
        return !campusEn(codigoCampus, {"QRA001", "QRC001"});
    return grado == 2 && campusEn(codigoCampus, {"QRF001", "QRH001", "QRB001"});
}

// Computes the merged science grade in tenths for one column, with 0 meaning no grade. It first
// adds up the slots of each period over all the rows given, then derives the column from the sums.
// Rows of different subjects are pooled, so a subject with more grades weighs more.
int CalcPromCiencias(VarianteCiencias variante, bool tresPeriodos, const QString& columna, const NotasCiencias& notas)
{
    if (variante == VarianteCiencias::Ninguna)
        return 0;
    long long S[3] = {0, 0, 0};
    long long N[3] = {0, 0, 0};
    // The third period's sums stay at 0 under two periods, even if rows for it were passed.
    for (int k = 0; k < (tresPeriodos ? 3 : 2); ++k)
        for (const QString& nota : notas[static_cast<size_t>(k)])
            for (int i = 1; i <= 12; ++i) {
                // Slot i takes two characters from position 2 * (i - 1), so slot 11 starts at 20.
                // Past the end of a short text mid returns an empty string, which counts as an
                // unused slot.
                const QString ranura = nota.mid(2 * (i - 1), 2);
                if (ranura.isEmpty() || ranura == QLatin1String("  "))
                    continue;
                // Slot 11 weighs double: thirteen terms a row.
                const int veces = i == 11 ? 2 : 1;
                // A used slot adds to the count even when its value is 0. With "50" in slot 1 and
                // "60" in slot 11, S is 50 + 2 * 60 = 170 and N is 3.
                S[k] += veces * valorRanura(ranura);
                N[k] += veces;
            }
    // Neither quotient checks for N = 0. Each use below first tests that S[k] isn't zero, which
    // implies N[k] isn't either; a new use has to do the same.
    const auto T = [&](int k) { return CocienteCortado(S[k], N[k]); };
    const auto R = [&](int k) { return CocientePar(S[k], N[k]); };
    const bool primero = variante == VarianteCiencias::PrimerAnno;

    // The variants differ in rounding: the first-year one goes through CocienteCortado, the
    // second-year one through CocientePar.
    if (columna == QLatin1String("p1") || columna == QLatin1String("p2")) {
        const int k = columna == QLatin1String("p1") ? 0 : 1;
        if (primero)
            return S[k] != 0 ? T(k) : 0;
        return S[k] > 0 ? R(k) : 0;
    }
    if (columna == QLatin1String("p3")) {
        if (!tresPeriodos)
            return 0;
        // Here both variants use the T quotient, unlike for the first two periods.
        return (primero ? S[2] != 0 : S[2] > 0) ? T(2) : 0;
    }
    if (columna != QLatin1String("nf"))
        return 0;
    if (tresPeriodos) {
        // The final grade averages the period results already reduced to tenths, not the raw sums,
        // so each period weighs the same however many grades it has.
        if (S[0] > 0 && S[1] > 0 && S[2] > 0)
            return CocienteMitadArriba(T(0) + T(1) + T(2), 3);
        if (primero)
            return 0;
        // Only the second-year variant accepts a missing period, and only the second or the third:
        // without grades in the first period the result is 0.
        if (S[0] > 0 && S[1] > 0)
            return CocienteMitadArriba(T(0) + T(1), 2);
        if (S[0] > 0 && S[2] > 0)
            return CocienteMitadArriba(T(0) + T(2), 2);
        return 0;
    }
    // With two periods the first-year variant needs both. The second-year one averages the R
    // quotients, or takes the only period that has grades.
    if (primero)
        return S[0] > 0 && S[1] > 0 ? CocienteMitadArriba(T(0) + T(1), 2) : 0;
    if (S[0] > 0 && S[1] > 0)
        return CocienteMitadArriba(R(0) + R(1), 2);
    if (S[0] > 0)
        return R(0);
    if (S[1] > 0)
        return R(1);
    return 0;
}

// Reads the raw science grades of the listed students in one query, grouped by student and period.
// A student without rows gets no entry, so the caller must handle a missing key.
std::map<QString, NotasCiencias> LeeNotasCiencias(const QStringList& ruts, int anno, int grado, bool tresPeriodos,
                                                  platform::Connection& cn)
{
    std::map<QString, NotasCiencias> porAlumno;
    // An empty list would leave IN without markers.
    if (ruts.isEmpty())
        return porAlumno;
    QStringList marcas;
    // Bound in marker order: grade, year, last period, then the students. Periods are numbered
    // from 0, so the upper bound is 2 or 1, and the same bound keeps the array index used below in
    // range.
    platform::Params valores{grado, anno, tresPeriodos ? 2 : 1};
    for (const QString& run : ruts) {
        marcas << QStringLiteral("?");
        valores.push_back(run);
    }
    const platform::RecordSet rs = cn.query(
        QStringLiteral("SELECT ci_alu, num_per, nota FROM notas WHERE tipo_eva = 0 AND cod_ens = '310' AND num_gra = ? "
                       "AND cod_asi IN (3, 7, 8) AND cod_sec = '0011' AND agno = ? AND num_per BETWEEN 0 AND ? "
                       "AND ci_alu IN (%1)")
            .arg(marcas.join(QLatin1Char(','))),
        valores);
    for (qsizetype r = 0; r < rs.recordCount(); ++r) {
        const int periodo = static_cast<int>(rs.at(r, 1).toLongLong());
        // A NULL string is twelve empty slots.
        porAlumno[rs.at(r, 0).toString()][static_cast<size_t>(periodo)] << rs.at(r, 2).toString();
    }
    return porAlumno;
}

// Subjects fix the columns and active students fix the rows; the stored averages are then placed
// by looking up both. An average whose student or subject has no place is ignored. `avance`, if
// set, is called once per row while the averages are worked out.
MatrizPanorama ConstruyeMatriz(const PeticionMatriz& p, platform::Connection& cn,
                               const std::function<void(int, int)>& avance)
{
    const QString columna = columnaValida(p.columna);
    MatrizPanorama m;

    // One column per subject of the course: two teachers of one subject still make one column.
    struct Columna {
        QString codSec;
        qint64 codAsi;
    };
    std::vector<Columna> columnas;
    // A subject without an order number, or with 0, gets no column. Grouping requires an aggregate
    // for the name and the order, hence the MIN.
    const platform::RecordSet asignaturas = cn.query(
        QStringLiteral("SELECT s.cod_sec, s.cod_asi, MIN(s.Nom_Asi), MIN(s.ord_asi) AS orden "
                       "FROM asi_x_cur_prof a JOIN subsectores s ON s.cod_sec = a.cod_sec AND s.cod_asi = a.cod_asi "
                       "AND s.cod_ens = a.cod_ens AND s.num_gra = a.num_gra "
                       "WHERE a.agno = ? AND a.cod_ens = ? AND a.num_gra = ? AND a.let_cur = ? "
                       "AND s.ord_asi IS NOT NULL AND s.ord_asi <> 0 "
                       "AND EXISTS (SELECT 1 FROM sectores se WHERE se.cod_sec = s.cod_sec) "
                       "GROUP BY s.cod_sec, s.cod_asi ORDER BY orden, s.cod_sec, s.cod_asi"),
        {p.anno, p.codEns, p.grado, p.letra});
    // `columnas` and `m.asignaturas` grow together, so one index serves for both the key and the
    // heading.
    for (qsizetype r = 0; r < asignaturas.recordCount(); ++r) {
        columnas.push_back({asignaturas.at(r, 0).toString(), asignaturas.at(r, 1).toLongLong()});
        m.asignaturas << asignaturas.at(r, 2).toString();
    }

    const platform::RecordSet alumnos = cn.query(
        QStringLiteral("SELECT p.ci_alu, p.ape_pat_alu, p.ape_mat_alu, p.nom_alu FROM postulantes p "
                       "JOIN alu_x_cur c ON c.ci_alu = p.ci_alu WHERE c.agno = ? AND c.activo_alu = 'SI' "
                       "AND c.cod_ens = ? AND c.num_gra = ? AND c.let_cur = ? "
                       "ORDER BY p.ape_pat_alu, p.ape_mat_alu, p.nom_alu"),
        {p.anno, p.codEns, p.grado, p.letra});
    QStringList ruts;
    std::map<QString, size_t> filaDe;
    for (qsizetype r = 0; r < alumnos.recordCount(); ++r) {
        FilaMatriz f;
        f.run = alumnos.at(r, 0).toString();
        // The key is padded or cut to exactly 10 characters; FilasPanCur1 relies on that width to
        // separate the name from it.
        f.alumno = f.run.leftJustified(10, QLatin1Char(' '), true) + QStringLiteral("  ") + alumnos.at(r, 1).toString() +
                   QLatin1Char(' ') + alumnos.at(r, 2).toString() + QLatin1Char(' ') + alumnos.at(r, 3).toString();
        // One cell more than there are subjects: the last one holds the average.
        f.celdas.assign(columnas.size() + 1, {});
        filaDe.emplace(f.run, m.filas.size());
        ruts << f.run;
        m.filas.push_back(std::move(f));
    }

    const bool tres = regimenTresPeriodos(p.codigoCampus, p.anno);
    // Asked once with the merged subject's name to learn whether this course merges at all;
    // otherwise the raw grades aren't read.
    const bool mezcla = varianteCiencias(QStringLiteral("CIENCIAS NATURALES"), p.codEns, p.grado, p.codigoCampus) !=
                        VarianteCiencias::Ninguna;
    const std::map<QString, NotasCiencias> ciencias =
        mezcla ? LeeNotasCiencias(ruts, p.anno, p.grado, tres, cn) : std::map<QString, NotasCiencias>{};

    // Every stored average of the course's students at once, in subject order.
    const platform::RecordSet promedios = cn.query(
        QStringLiteral("SELECT p.ci_alu, p.cod_sec, p.cod_asi, s.Nom_Asi, p.%1 FROM promedios p "
                       "JOIN subsectores s ON s.cod_ens = p.cod_ens AND s.num_gra = p.num_gra "
                       "AND s.cod_sec = p.cod_sec AND s.cod_asi = p.cod_asi "
                       "WHERE p.tipo_eva = 0 AND p.agno = ? AND p.cod_ens = ? AND p.num_gra = ? AND p.letra_curso = ? "
                       "ORDER BY p.ci_alu, s.ord_asi")
            .arg(columna),
        {p.anno, p.codEns, p.grado, p.letra});

    // The running sum, in the units of UnidadesSimple, and the number of grades that count for one
    // student. Entries share their index with `m.filas`.
    struct Acumulado {
        long long suma = 0;
        int cuenta = 0;
    };
    std::vector<Acumulado> acumulados(m.filas.size());
    for (qsizetype r = 0; r < promedios.recordCount(); ++r) {
        const auto fila = filaDe.find(promedios.at(r, 0).toString());
        if (fila == filaDe.end())
            continue;
        const QString codSec = promedios.at(r, 1).toString();
        const qint64 codAsi = promedios.at(r, 2).toLongLong();
        size_t c = 0;
        while (c < columnas.size() && !(columnas[c].codSec == codSec && columnas[c].codAsi == codAsi))
            ++c;
        if (c == columnas.size())
            continue;
        const QString nomAsi = promedios.at(r, 3).toString();
        const std::optional<int> guardado = decimasDeDecimal(promedios.at(r, 4));
        int v = 0;
        // A NULL stored average leaves v at 0, and so an empty cell, even where the sciences are
        // merged. For a merged subject the stored number only opens the way to the calculation and
        // isn't shown.
        if (guardado) {
            const VarianteCiencias variante = varianteCiencias(nomAsi, p.codEns, p.grado, p.codigoCampus);
            if (variante != VarianteCiencias::Ninguna) {
                const auto notas = ciencias.find(fila->first);
                v = CalcPromCiencias(variante, tres, columna, notas == ciencias.end() ? NotasCiencias{} : notas->second);
            } else {
                v = *guardado;
            }
        }
        // Must come before the accumulation: a skipped science leaves its cell empty and adds
        // nothing to the average.
        if (saltaCiencia(nomAsi, p.codEns, p.grado, p.codigoCampus))
            continue;
        Acumulado& a = acumulados[fila->second];
        const bool cuenta = !fueraDelPromedio(nomAsi);
        if (cuenta)
            a.suma += academic::UnidadesSimple(v);
        CeldaMatriz& celda = m.filas[fila->second].celdas[c];
        // Values under 10 tenths, below a grade of 1.0, show as an empty cell. A 56 is shown and
        // coloured by comparing it with the passing grade in tenths.
        if (v >= 10) {
            celda = {textoValor(v), v < academic::kNotaAprobacion ? ColorCelda::Rojo : ColorCelda::Azul};
            if (cuenta)
                ++a.cuenta;
        } else {
            celda = {};
        }
    }

    // The campus is tested first, so QRH001 keeps its own rule in every column. Elsewhere p1 and
    // p2 share one rule, and p3 and nf the other.
    const academic::RedondeoPanorama regla =
        p.codigoCampus == QLatin1String("QRH001") ? academic::RedondeoPanorama::MasCincoQRH
        : (columna == QLatin1String("p1") || columna == QLatin1String("p2")) ? academic::RedondeoPanorama::CortaPeriodo
                                                                              : academic::RedondeoPanorama::RedondeaFinal;
    for (size_t f = 0; f < m.filas.size(); ++f) {
        const Acumulado& a = acumulados[f];
        // Without a counted grade the average cell stays empty, which also avoids dividing by
        // zero. The colour is decided from the sum and the count, not from the rounded text.
        if (a.cuenta > 0)
            m.filas[f].celdas.back() = {academic::TextoDecimas(academic::PromedioPanorama(a.suma, a.cuenta, regla)),
                                        academic::PromedioPanoramaRojo(a.suma, a.cuenta) ? ColorCelda::Rojo
                                                                                         : ColorCelda::Azul};
        if (avance)
            avance(static_cast<int>(f) + 1, static_cast<int>(m.filas.size()));
    }
    return m;
}

namespace {

// A cell's value for PAN_CUR1: NULL when the whole number it begins with is 0 or missing.
QVariant valorPanCur(const QString& texto)
{
    // Only the whole part is tested, so "0.9" becomes NULL as well as an empty cell.
    if (valorRanura(texto) == 0)
        return {};
    const std::optional<double> numero = platform::readNumber(texto);
    return numero ? QVariant(*numero) : QVariant();
}

}  // namespace

// Lays each student out as the 46 values of PAN_CUR1: the name, the subjects, NULL filler, the
// average in C45 and a NULL in C46.
std::vector<QVariantList> FilasPanCur1(const MatrizPanorama& m)
{
    const int n = static_cast<int>(m.asignaturas.size());
    std::vector<QVariantList> filas;
    for (const FilaMatriz& f : m.filas) {
        QVariantList fila;
        // Drops the 10 characters of the key and the blanks after it, leaving the name alone.
        fila << f.alumno.mid(10).trimmed();
        for (int c = 0; c < n; ++c)
            fila << valorPanCur(f.celdas[static_cast<size_t>(c)].texto);
        // Filling up to 44 values keeps the average in C45: 30 subjects and the name make 31, so
        // 13 NULLs follow. With 43 subjects no filler is needed, and one more would push the
        // average out of place.
        while (fila.size() < 44)
            fila << QVariant();
        const QString promedio = f.celdas.back().texto;
        fila << (promedio.isEmpty() ? QVariant() : QVariant(platform::readNumber(promedio).value_or(0)));
        fila << QVariant();
        filas.push_back(fila);
    }
    return filas;
}

// The heading row follows the same layout, so "Prom." lands in C45, above the averages of
// PAN_CUR1. It ends there, one column short of the other table.
QVariantList FilaPanCur2(const MatrizPanorama& m)
{
    QVariantList fila;
    fila << QString(15, QLatin1Char(' '));
    for (const QString& a : m.asignaturas)
        fila << a;
    while (fila.size() < 44)
        fila << QVariant();
    fila << QStringLiteral("Prom.");
    return fila;
}

void GuardaMatriz(const MatrizPanorama& m, const QString& ruta)
{
    // Checked before the rows are built, because both layouts depend on this limit for their fixed
    // average column.
    if (m.asignaturas.size() > kMaxAsignaturasPanorama)
        throw std::length_error("más de 43 asignaturas");
    // C1 holds the name and is text; the other 45 columns are numeric, matching the 46 values of
    // each row.
    common::TablaTemporal cur1{QStringLiteral("PAN_CUR1"), {QStringLiteral("C1 TEXT")}, {}, FilasPanCur1(m)};
    for (int c = 2; c <= 46; ++c)
        cur1.columnas << QStringLiteral("C%1 REAL").arg(c);
    common::TablaTemporal cur2{QStringLiteral("PAN_CUR2"), {}, {}, {FilaPanCur2(m)}};
    for (int c = 1; c <= 45; ++c)
        cur2.columnas << QStringLiteral("C%1 TEXT").arg(c);
    common::CreaBaseConTablas(ruta, {cur1, cur2});
}

// The description is compared whole, accents included, so any other wording falls to the basic
// template. Within that type, grades 3 and 4 have their own template and other grades share the
// last one.
QString PlantillaPanorama(const QString& descripcionEnsenanza, int grado)
{
    if (descripcionEnsenanza != QStringLiteral("Educación Media H/C niños y jóvenes"))
        return QStringLiteral("pan_cur_basica.rpt");
    if (grado == 3 || grado == 4)
        return QStringLiteral("pan_cur_3ros_4tos_medios.rpt");
    return QStringLiteral("pan_cur_1ros_2dos_medios.rpt");
}

// Returns name and value pairs in which the school's three entries and the head teacher's are left
// out when no row is found. A caller can't assume a fixed number or position.
std::vector<std::pair<QString, QString>> FormulasPanorama(const PeticionInforme& p, platform::Connection& cn)
{
    std::vector<std::pair<QString, QString>> formulas;
    const platform::RecordSet colegio =
        cn.query(QStringLiteral("SELECT nom_est, dir_est, localidad_est FROM establecimientos LIMIT 1"));
    if (!colegio.isEmpty()) {
        formulas.emplace_back(QStringLiteral("NomCol"), colegio.at(0, 0).toString());
        formulas.emplace_back(QStringLiteral("DirCol"), colegio.at(0, 1).toString());
        formulas.emplace_back(QStringLiteral("ComunaCol"), colegio.at(0, 2).toString());
    }
    formulas.emplace_back(QStringLiteral("Titulo"),
                          QStringLiteral("PANORAMA DE CURSO %1 %2").arg(p.periodo).arg(p.anno));
    formulas.emplace_back(QStringLiteral("Curso"), QStringLiteral("%1 %2").arg(p.grado).arg(p.letra));
    formulas.emplace_back(QStringLiteral("TipEns"), p.descripcionEnsenanza);
    formulas.emplace_back(QStringLiteral("Hora"), p.hora);
    const platform::RecordSet jefe = cn.query(
        QStringLiteral("SELECT pr.ape1_prof, pr.ape2_prof, pr.noms_prof FROM cursos c "
                       "JOIN profesores pr ON pr.rut_prof = c.rut_prof "
                       "WHERE c.cod_ens = ? AND c.num_gra = ? AND c.let_cur = ? AND c.agno = ? LIMIT 1"),
        {p.codEns, p.grado, p.letra, p.anno});
    if (!jefe.isEmpty())
        formulas.emplace_back(QStringLiteral("ProJef"), jefe.at(0, 0).toString() + QLatin1Char(' ') +
                                                            jefe.at(0, 1).toString() + QLatin1Char(' ') +
                                                            jefe.at(0, 2).toString());
    return formulas;
}

}  // namespace kalmeo::reports
