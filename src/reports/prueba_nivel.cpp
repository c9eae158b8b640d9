/*
 * Builds the level-test performance table of the chosen grades, and refreshes and filters the
 * stored report on the same test. CargaPruebaNivel works out the cutoff date, mark position and
 * evaluation weight, reads subjects, courses, enrolment and averages into maps, then fills the
 * table from top to bottom. Figures climb from course to grade to school as the texts already
 * shown, so each total agrees with the rows above it. ActualizaInformePdN replaces the stored rows
 * of a year, and SeleccionInformePdN writes the formula that selects among them.
 */
#include "reports/prueba_nivel.h"

#include "academic/grades/calculo_notas.h"
#include "data/informe_pdn.h"

#include <QRegularExpression>

#include <algorithm>
#include <map>
#include <tuple>

namespace kalmeo::reports {

using academic::CentesimasDeTextoNota;
using academic::MillonesimasDeDecimal;
using academic::TextoDecimas;
using academic::TextoMediaCentesimas;
using academic::TextoMediaDecimas;
using platform::Connection;
using platform::Params;

namespace {

// The campuses whose level test of the second semester and of the year is in the twelfth slot.
const char* const kCampusPruebaDuodecima[] = {"QRD001"};

// The order is the column order: entry j heads column n + 3 + j, where n is the number of
// subjects. Moving an entry means moving the cells written in CargaPruebaNivel too.
const char* const kResumenPrueba[] = {"General",   "Más alto",  "Más bajo",  "6,0 y 7,0",    "5,0 y 5,9",  "4,0 y 4,9",
                                      "3,0 y 3,9", "2,0 y 2,9", "1,0 y 1,9", "Sin promedio", "Deficientes"};

// One placeholder per grade, for an IN list. With no grades it gives NULL, since IN (NULL) matches
// no row while an empty IN () is a syntax error in MySQL.
QString marcasNiveles(const QList<int>& niveles)
{
    if (niveles.isEmpty())
        return QStringLiteral("NULL");
    QStringList m;
    for (int i = 0; i < niveles.size(); ++i)
        m << QStringLiteral("?");
    return m.join(QLatin1Char(','));
}

QString textoCfgCampus(Connection& cn)
{
    return cn.scalar(QStringLiteral("SELECT valor FROM cfg WHERE param = 'CODVQ' LIMIT 1")).toString();
}

bool esAnnoValido(const QString& agno)
{
    static const QRegularExpression cuatro(QStringLiteral("^[0-9]{4}$"));
    return cuatro.match(agno.trimmed()).hasMatch();
}

}  // namespace

// Gives the 1-based character where the mark starts in the `nota` string. Slots are two characters
// wide, so slot k starts at 2k - 1: 21 is the eleventh slot and 23 the twelfth.
int PosicionNotaPrueba(const QString& campus, bool pib, const QString& periodo)
{
    if (pib)
        return 23;
    const bool duodecima = std::any_of(std::begin(kCampusPruebaDuodecima), std::end(kCampusPruebaDuodecima),
                                       [&](const char* c) { return campus == QLatin1String(c); });
    if (duodecima && (periodo == QLatin1String("SEGUNDO SEMESTRE") || periodo == QLatin1String("ANUAL")))
        return 23;
    return 21;
}

// Turns the SQL average of a slot, in tenths of a grade, into whole tenths. The rounding goes in
// stages and their order shows in the result: 61.4967 becomes 6150, then 615, then 62, where a
// single rounding would give 61. Text that cannot be read, or a negative value, gives no result,
// and the table then shows "-".
std::optional<int> DecimasCursoPrueba(const QString& promedioRanuras)
{
    const std::optional<long long> m = MillonesimasDeDecimal(promedioRanuras);
    if (!m || *m < 0)
        return std::nullopt;
    // a × 10 to one decimal, halves to even: a in hundredths of a tenth.
    const long long entero = *m / 10000, resto = *m % 10000;
    long long a100 = entero;
    if (resto > 5000 || (resto == 5000 && entero % 2 == 1))
        ++a100;
    // Cut to whole hundredths of a grade, then shown with one decimal (halves away from zero).
    const long long centesimas = a100 / 10;
    return static_cast<int>((centesimas + 5) / 10);
}

// Position i stands for grade i + 1, so {false, true, true} gives " and ({informe_pdn.num_gra}='2'
// or {informe_pdn.num_gra}='3')". With nothing selected the text is empty and the grades are not
// restricted. The leading " and " means it can only follow another condition.
QString FiltroNiveles(const std::vector<bool>& seleccionados)
{
    QStringList condiciones;
    for (size_t i = 0; i < seleccionados.size(); ++i)
        if (seleccionados[i])
            condiciones << QStringLiteral("{informe_pdn.num_gra}='%1'").arg(i + 1);
    if (condiciones.isEmpty())
        return {};
    return QStringLiteral(" and (") + condiciones.join(QStringLiteral(" or ")) + QLatin1Char(')');
}

QString TituloPromGenerales(bool pib, const QString& periodo, int agno)
{
    return (pib ? QStringLiteral("ANALISIS P.I.B.") : QStringLiteral("ANALISIS PRUEBA DE NIVEL")) + QLatin1Char(' ') +
           periodo + QStringLiteral(" PERÍODO ESCOLAR ") + QString::number(agno);
}

TablaRendimiento TablaPruebaNivelInicial()
{
    // Fourteen columns are the layout with no subjects: three fixed ones and the eleven of the
    // summary. CargaPruebaNivel starts from this table and keeps its first three headers.
    TablaRendimiento t(2, 14);
    t.pon(0, 0, QString(22, QLatin1Char(' ')));
    t.pon(0, 1, QStringLiteral("  Cursos  "));
    t.pon(0, 2, QStringLiteral(" Matrícula"));
    for (int c = 3; c < 14; ++c)
        t.pon(0, c, QStringLiteral(" "));
    return t;
}

int PesoEvaluacionPrueba(Connection& cn)
{
    const QVariant notas60 =
        cn.scalar(QStringLiteral("SELECT notas_eva FROM evaluaciones WHERE porcentaje_eva = 60 ORDER BY cod_eva LIMIT 1"));
    // Only the 60 % evaluation with the lowest code is looked at. If it is absent or has no marks,
    // the weight of "aprendizaje" is used, and this is 0 when that one is not found either.
    if (!notas60.isNull() && notas60.toInt() != 0)
        return 60;
    return cn.scalar(QStringLiteral("SELECT porcentaje_eva FROM evaluaciones WHERE LOWER(des_eva) = 'aprendizaje' "
                                    "ORDER BY cod_eva LIMIT 1"))
        .toInt();
}

ResultadoPruebaNivel CargaPruebaNivel(Connection& cn, const PedidoPruebaNivel& pedido)
{
    ResultadoPruebaNivel r;
    r.tabla = TablaPruebaNivelInicial();

    const QString campus = textoCfgCampus(cn);
    const QString codEns =
        cn.scalar(QStringLiteral("SELECT cod_ens FROM codigos_ensenanza WHERE des_ens = ? LIMIT 1"), {pedido.desEns}).toString();
    const std::vector<PeriodoLista> periodos = LeePeriodos(cn);
    // Enrolment is counted up to a cutoff date: the latest end date of all periods for "ANUAL",
    // otherwise the end date of the period whose number is posicionPeriodo.
    QDate ultimo;
    for (const PeriodoLista& p : periodos)
        if (p.fecTer.isValid() && (!ultimo.isValid() || p.fecTer > ultimo))
            ultimo = p.fecTer;
    QDate corte = ultimo;
    if (pedido.periodo.trimmed().toUpper() != QLatin1String("ANUAL")) {
        const auto it = std::find_if(periodos.begin(), periodos.end(),
                                     [&](const PeriodoLista& p) { return p.numPer == pedido.posicionPeriodo; });
        corte = it != periodos.end() ? it->fecTer : QDate();
        if (corte.isValid() && ultimo.isValid() && corte >= ultimo)
            corte = ultimo;
    }
    // Without a date the enrolment cannot be counted, so the load stops here. The caller gets the
    // message in falla together with the initial table.
    if (!corte.isValid()) {
        r.falla = QStringLiteral("El período %1 no tiene fecha de término: ingrésela en la tabla de períodos.")
                      .arg(pedido.periodo.trimmed());
        return r;
    }
    const int posicion = PosicionNotaPrueba(campus, pedido.pib, pedido.periodo);
    const int peso = PesoEvaluacionPrueba(cn);

    QList<int> niveles;
    for (const QString& n : pedido.niveles)
        niveles << n.trimmed().toInt();
    const QString enNiveles = marcasNiveles(niveles);
    // The grades are bound in each query below at the place of its IN list. The values must follow
    // the order of the question marks in the SQL text.
    Params base;
    for (int n : niveles)
        base << n;

    // Subjects with a level test.
    struct Asignatura {
        int codAsi;
        QString nombre;
    };
    std::vector<Asignatura> asignaturas;
    {
        Params v{codEns};
        v << base;
        // Grouping gives one column to a subject taught in several of the grades, placed by its
        // lowest ord_asi. The same code under two names still makes two columns.
        platform::RecordSet rs = cn.query(
            QStringLiteral("SELECT cod_asi, nom_asi FROM subsectores WHERE cod_ens = ? AND num_gra IN (%1) AND ord_asi > 0 "
                           "AND pn = 1 GROUP BY cod_asi, nom_asi ORDER BY MIN(ord_asi), cod_asi, nom_asi")
                .arg(enNiveles),
            v);
        for (; !rs.eof(); rs.moveNext())
            asignaturas.push_back({rs.field(0).toInt(), rs.field(1).toString()});
    }
    const int n = static_cast<int>(asignaturas.size());
    r.NumSubsectores = n;

    // Courses.
    std::vector<std::pair<int, QString>> cursos;
    {
        Params v{pedido.agno, codEns};
        v << base;
        platform::RecordSet rs = cn.query(QStringLiteral("SELECT num_gra, let_cur FROM cursos WHERE agno = ? AND cod_ens = ? "
                                                         "AND num_gra IN (%1) ORDER BY num_gra, let_cur")
                                              .arg(enNiveles),
                                          v);
        for (; !rs.eof(); rs.moveNext())
            cursos.emplace_back(rs.field(0).toInt(), rs.field(1).toString());
    }
    // Counts the places where the grade changes, which works because the courses come sorted by
    // grade.
    int grados = 0;
    for (size_t i = 0; i < cursos.size(); ++i)
        if (i + 1 == cursos.size() || cursos[i + 1].first != cursos[i].first)
            ++grados;

    // Enrolment at the period's end, per course.
    std::map<std::pair<int, QString>, long long> matricula;
    {
        Params v{pedido.agno, codEns};
        v << base << corte;
        platform::RecordSet rs = cn.query(
            QStringLiteral("SELECT a.num_gra, a.let_cur, COUNT(*) FROM alu_x_cur a JOIN matriculas m ON m.ci_alu = a.ci_alu "
                           "AND m.activo_alu = a.activo_alu AND m.fec_mat = a.fec_mat WHERE a.agno = ? AND a.cod_ens = ? "
                           "AND a.num_gra IN (%1) AND UPPER(a.activo_alu) = 'SI' AND a.fec_cam = '1111-11-11' "
                           "AND m.fec_mat <= ? GROUP BY a.num_gra, a.let_cur")
                .arg(enNiveles),
            v);
        // Letters are put in capitals in the keys here and in the averages, and again on lookup,
        // so "a" and "A" are the same course.
        for (; !rs.eof(); rs.moveNext())
            matricula[{rs.field(0).toInt(), rs.field(1).toString().toUpper()}] = rs.field(2).toLongLong();
    }

    // Each course's average of the slot per subject.
    std::map<std::tuple<int, QString, int>, int> valores;
    {
        const QString g = data::ExpresionRanuraNota("n");
        // The slot expression appears twice in the SQL, in AVG and in the "<> 0" test that keeps
        // empty marks out of the average. That is why the position is bound both first and last.
        Params v{posicion, pedido.agno, codEns};
        v << base << pedido.posicionPeriodo << peso << posicion;
        platform::RecordSet rs = cn.query(
            QStringLiteral("SELECT n.num_gra, n.letra_curso, n.cod_asi, AVG(%1) FROM notas n JOIN evaluaciones e "
                           "ON e.cod_eva = n.cod_eva WHERE n.agno = ? AND n.cod_ens = ? AND n.num_gra IN (%2) "
                           "AND n.num_per = ? AND n.tipo_eva = 0 AND e.porcentaje_eva = ? AND %1 <> 0 "
                           "GROUP BY n.num_gra, n.letra_curso, n.cod_asi")
                .arg(g, enNiveles),
            v);
        for (; !rs.eof(); rs.moveNext())
            if (const auto d = DecimasCursoPrueba(rs.field(3).toString()))
                valores[{rs.field(0).toInt(), rs.field(1).toString().toUpper(), rs.field(2).toInt()}] = *d;
    }

    TablaRendimiento& t = r.tabla;
    const int columnas = n + 14;
    // A header, a row per course, a total and a blank row per grade, and the school total. Three
    // courses in one grade and two in another need 2 + 5 + 4 = 11 rows, and the school total falls
    // on row 10, the last.
    const int filas = cursos.empty() ? 2 : 2 + static_cast<int>(cursos.size()) + 2 * grados;
    t.dimensiona(filas, columnas);
    for (int c = 3; c < 14; ++c)
        t.pon(0, c, QString());
    for (int k = 0; k < n; ++k) {
        t.pon(0, 3 + k, asignaturas[static_cast<size_t>(k)].nombre);
        r.subsectores << asignaturas[static_cast<size_t>(k)].nombre;
    }
    for (int j = 0; j < 11; ++j)
        t.pon(0, n + 3 + j, QString::fromUtf8(kResumenPrueba[j]));

    // Sums in hundredths of the values as shown one row kind below.
    struct Suma {
        long long suma = 0, cuenta = 0;
        // Reads back the text of a cell, so a total averages what the reader sees and not the
        // finer value behind it. A text that is not a mark adds nothing to the sum or the count.
        void agrega(const QString& texto)
        {
            if (const auto c = CentesimasDeTextoNota(texto)) {
                suma += *c;
                ++cuenta;
            }
        }
    };
    struct Totales {
        std::vector<Suma> asignaturas;
        Suma general;
        long long matricula = 0, sinPromedio = 0, deficientes = 0;
        int cursos = 0;
    };
    // Totals must be made through this function: the subject sums are indexed by column and need
    // their n entries from the start.
    const auto nuevos = [n] {
        Totales x;
        x.asignaturas.resize(static_cast<size_t>(n));
        return x;
    };
    Totales nivel = nuevos(), colegio = nuevos();

    // Writes one total row and, when `arriba` is given, passes its figures up a level. Each grade
    // passes one value per subject whatever its number of courses: three courses at 5,0 in one
    // grade and one at 6,0 in another give a school mean of 5,5, not 5,25.
    const auto filaTotal = [&](int fila, const QString& titulo, const Totales& tot, int cursosFila, Totales* arriba) {
        t.pon(fila, 0, titulo);
        t.pon(fila, 1, QString::number(cursosFila));
        t.pon(fila, 2, QString::number(tot.matricula));
        for (int k = 0; k < n; ++k) {
            const Suma& s = tot.asignaturas[static_cast<size_t>(k)];
            const QString texto = TextoMediaCentesimas(s.suma, s.cuenta, true);
            t.ponNota(fila, 3 + k, texto);
            if (arriba && texto != QLatin1String("-"))
                arriba->asignaturas[static_cast<size_t>(k)].agrega(texto);
        }
        const QString general = TextoMediaCentesimas(tot.general.suma, tot.general.cuenta, true);
        t.ponNota(fila, n + 3, general);
        if (arriba && general != QLatin1String("-"))
            arriba->general.agrega(general);
        t.pon(fila, n + 4, QStringLiteral("-"));
        t.pon(fila, n + 5, QStringLiteral("-"));
        for (int b = 0; b < 6; ++b)
            t.pon(fila, n + 6 + b, QStringLiteral("0"));
        t.pon(fila, n + 12, QString::number(tot.sinPromedio));
        t.pon(fila, n + 13, QString::number(tot.deficientes));
        for (int c = 2; c < columnas; ++c)
            t.en(fila, c).fondoBoton = true;
        if (arriba) {
            arriba->matricula += tot.matricula;
            arriba->sinPromedio += tot.sinPromedio;
            arriba->deficientes += tot.deficientes;
        }
    };

    int fila = 1;
    for (size_t i = 0; i < cursos.size(); ++i) {
        const auto& [grado, letra] = cursos[i];
        t.pon(fila, 0, QStringLiteral(" "));
        t.pon(fila, 1, QString::number(grado) + QLatin1Char(' ') + letra);
        // A course with no enrolled students has no row in the grouped count, so it gets 0.
        const long long mat = matricula.count({grado, letra.toUpper()}) ? matricula[{grado, letra.toUpper()}] : 0;
        t.pon(fila, 2, QString::number(mat));
        long long sumaGeneral = 0, cuentaGeneral = 0;
        for (int k = 0; k < n; ++k) {
            const Asignatura& a = asignaturas[static_cast<size_t>(k)];
            const auto it = valores.find({grado, letra.toUpper(), a.codAsi});
            if (it == valores.end()) {
                t.pon(fila, 3 + k, QStringLiteral("-"));
                continue;
            }
            const QString texto = TextoDecimas(it->second);
            t.ponNota(fila, 3 + k, texto);
            nivel.asignaturas[static_cast<size_t>(k)].agrega(texto);
            // Subject 13 is shown and enters its own column's totals, but not the course's general
            // average. With 55, 62 and a 70 in subject 13, the general is 117 over 2, not 187 over
            // 3.
            if (a.codAsi != 13) {
                sumaGeneral += it->second;
                ++cuentaGeneral;
            }
        }
        const QString general = TextoMediaDecimas(sumaGeneral, cuentaGeneral, false);
        t.ponNota(fila, n + 3, general);
        if (general != QLatin1String("-"))
            nivel.general.agrega(general);
        // Highest, lowest and the bands have no source: "-", empty bands, every student without one.
        t.pon(fila, n + 4, QStringLiteral("-"));
        t.pon(fila, n + 5, QStringLiteral("-"));
        // These are the bands below 4,0, written in red: b = 3 is column n + 9, headed "3,0 y
        // 3,9".
        for (int b = 3; b < 6; ++b)
            t.pon(fila, n + 6 + b, QString(), Tinta::Roja);
        t.pon(fila, n + 12, QString::number(mat));
        t.pon(fila, n + 13, QStringLiteral("0"), Tinta::Roja);
        nivel.matricula += mat;
        nivel.sinPromedio += mat;
        ++nivel.cursos;
        ++fila;
        // The grade ends at the last course or where the next one has another grade. Its total
        // goes to `colegio` before `nivel` is emptied, and the row after it stays blank.
        if (i + 1 == cursos.size() || cursos[i + 1].first != grado) {
            filaTotal(fila, QStringLiteral("Total nivel"), nivel, nivel.cursos, &colegio);
            fila += 2;
            nivel = nuevos();
        }
    }
    // With no courses this lands on row 1, right under the header, with zero counts. The null
    // pointer ends the chain, as there is no level above the school.
    filaTotal(fila, QStringLiteral("Total colegio"), colegio, static_cast<int>(cursos.size()), nullptr);
    return r;
}

// Every check comes before the replacement, so a refusal leaves the stored report untouched and
// returns its message in falla.
ResultadoInformePdN ActualizaInformePdN(Connection& cn, const QString& agno)
{
    ResultadoInformePdN r;
    if (!esAnnoValido(agno)) {
        r.falla = QStringLiteral("Elija un año de cuatro cifras para calcular el informe de Prueba de Nivel.");
        return r;
    }
    platform::RecordSet rs = cn.query(QStringLiteral("SELECT notas_eva, porcentaje_eva FROM evaluaciones "
                                                     "WHERE UPPER(des_eva) = 'APRENDIZAJE' ORDER BY cod_eva LIMIT 1"));
    if (rs.eof()) {
        r.falla = QStringLiteral("No existe la evaluación APRENDIZAJE: no se puede calcular el informe de Prueba de "
                                 "Nivel, que toma de ella la nota y su ponderación. El informe no se modificó.");
        return r;
    }
    const int s = rs.field(0).toInt();
    const int p = rs.field(1).toInt();
    // The test's mark is in the slot before the last, s - 1, which starts at character 2s - 3: 21
    // for 12 marks and 1 for 2. With a single mark the position would be -1.
    if (s < 2) {
        r.falla = QStringLiteral("La evaluación APRENDIZAJE tiene %1 notas: el informe de Prueba de Nivel necesita al "
                                 "menos dos para ubicar la nota de la prueba. El informe no se modificó.")
                      .arg(s);
        return r;
    }
    r.filas = data::ReemplazaInformePdN(agno.trimmed().toInt(), textoCfgCampus(cn), 2 * s - 3, p, cn);
    return r;
}

// Builds the record selection in the report's formula syntax, or an empty text when the year is
// not four digits. The grade filter is added last, since it starts with " and ".
QString SeleccionInformePdN(const QString& agno, int posicionPeriodo, const QString& codEns, const std::vector<bool>& niveles)
{
    if (!esAnnoValido(agno))
        return {};
    QString cod = codEns;
    // The code goes between single quotes in the formula, and a quote inside it would end the
    // literal early.
    cod.remove(QLatin1Char('\''));
    return QStringLiteral("{informe_pdn.agno}=%1 and {informe_pdn.num_per}='%2' and {informe_pdn.cod_ens}='%3'")
               .arg(agno.trimmed().toInt())
               .arg(posicionPeriodo)
               .arg(cod) +
           FiltroNiveles(niveles);
}

}  // namespace kalmeo::reports
