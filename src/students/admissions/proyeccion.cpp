/*
 * Projects next year's enrolment level by level for one teaching type and lays it out as a
 * 15-column grid. ArmaCambioNivel builds the path of grade changes, cuentaCamino counts the pupils
 * and applicants along it, ProyectaNivel turns the sums into courses, capacity and vacancies, and
 * CargaEscenario writes the rows. In the grid, `filas` and `tipos` run in parallel, and the row
 * types decide where EditaCursos may change a figure. EditaCursos relies on the row order
 * CargaEscenario leaves, with the school's totals last. The finished grid can also be written to a
 * table for reports.
 */
#include "students/admissions/proyeccion.h"

#include "common/base_temporal.h"
#include "common/dinero.h"
#include "platform/file_writer.h"
#include "platform/values.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <array>

namespace kalmeo::students {

// Codes PG, K and PK stand in for the grade number, so K with letter a gives "KºA", while grade 3
// of EB gives "3ºA EB". `letraComoGuardada` keeps the letter's case in the second form only ("3ºa
// EB").
QString TextoCursoLista(const QString& codDes, const QString& numGra, const QString& letCur, bool letraComoGuardada)
{
    const QString codigo = codDes.toUpper();
    const QString grado = QStringLiteral("º");
    if (codigo == QLatin1String("PG") || codigo == QLatin1String("K") || codigo == QLatin1String("PK"))
        return codigo + grado + letCur.toUpper();
    return numGra + grado + (letraComoGuardada ? letCur : letCur.toUpper()) + QLatin1Char(' ') + codigo;
}

// Builds one step per grade of the type, each leading from the grade below. If EB has 8 grades and
// the type ordered just before it ends at grade 1, step 1 goes from that type's grade 1 to EB 1,
// and step 8 from EB 7 to EB 8. An unknown code gives none, and a maximum of 0 gives a path
// without steps.
std::optional<CambioNivel> ArmaCambioNivel(const std::vector<TipoEnsenanzaNivel>& tipos, const QString& codDes)
{
    const TipoEnsenanzaNivel* propio = nullptr;
    for (const TipoEnsenanzaNivel& t : tipos)
        if (t.codDes == codDes) {
            propio = &t;
            break;
        }
    if (!propio)
        return std::nullopt;
    const TipoEnsenanzaNivel* anterior = nullptr;
    // The type before is the one whose order is exactly one less. A gap in the numbering counts as
    // having none, and the first step then starts from grade "0".
    for (const TipoEnsenanzaNivel& t : tipos)
        if (t.ordEns == propio->ordEns - 1) {
            anterior = &t;
            break;
        }
    CambioNivel c;
    c.codDes = propio->codDes;
    c.codEns = propio->codEns;
    c.numGraMax = static_cast<int>(platform::val(propio->numGraMax));
    for (int k = 1; k <= c.numGraMax; ++k) {
        PasoNivel p{c.codEns, QString::number(k - 1), c.codEns, QString::number(k)};
        if (k == 1) {
            p.codEnsOrigen = anterior ? anterior->codEns : QString();
            p.numGraOrigen = anterior ? QString::number(static_cast<int>(platform::val(anterior->numGraMax)))
                                      : QStringLiteral("0");
        }
        c.pasos.push_back(p);
    }
    return c;
}

// Writes thousandths as a decimal number without trailing zeros: 2250 shows 2 and 25 around the
// decimal separator, 1050 shows 1 and 05, and 3000 just "3".
QString ProyeccionNivel::TextoMilesimas(qint64 milesimas)
{
    // The sign is set aside first because -500 / 1000 is 0 in integer division and would lose it.
    const bool negativo = milesimas < 0;
    const qint64 v = negativo ? -milesimas : milesimas;
    QString texto = QString::number(v / 1000);
    QString decimales = QStringLiteral("%1").arg(v % 1000, 3, 10, QLatin1Char('0'));
    while (decimales.endsWith(QLatin1Char('0')))
        decimales.chop(1);
    if (!decimales.isEmpty())
        texto += platform::decimalSeparator() + decimales;
    return negativo ? QLatin1Char('-') + texto : texto;
}

// Works in whole thousandths of a course, so no floating-point error can tip the rounding up. With
// 46 boys, 44 girls and 40 per course, the total of 90 gives 2250 thousandths, 3 courses, capacity
// 120 and 30 vacancies.
ProyeccionNivel ProyectaNivel(int probableH, int probableM, int alumnosPorCurso)
{
    ProyeccionNivel p;
    p.probableH = probableH;
    p.probableM = probableM;
    p.total = probableH + probableM;
    // The test keeps a course size of 0 from dividing, and a level without pupils needs no
    // courses.
    if (p.total > 0 && alumnosPorCurso > 0)
        p.decMilesimas = common::Redondea(__int128(p.total) * 1000, alumnosPorCurso, common::Redondeo::MitadPar);
    // Adding 999 before the division rounds up: 2250 becomes 3249 and gives 3, while an exact 2000
    // becomes 2999 and stays 2.
    p.aprox = static_cast<int>((p.decMilesimas + 999) / 1000);
    p.capacidad = p.aprox * alumnosPorCurso;
    p.vacantes = p.capacidad - p.total;
    return p;
}

// Reads a figure back from a cell's text, with or without the mark that CeldaProyeccion::mostrada
// appends. In "3  Editado" the E is at index 3, so the first two characters remain and give 3. An
// E at index 0 or 1 is not taken for the mark, and the whole text is read.
qint16 Traecursos(const QString& texto)
{
    const qsizetype e = texto.indexOf(QLatin1Char('E'));
    const QString numero = e >= 2 ? texto.left(e - 1) : texto;
    return platform::roundToInt16(platform::val(numero));
}

Capacidades LeeCapacidades(const QStringList& lineas)
{
    auto linea = [&](int i) -> qint16 {
        if (i >= lineas.size())
            return 0;
        // A line that does not convert counts as 0, as a missing one does, so one bad line does
        // not stop the others from being read.
        try {
            return platform::roundToInt16(platform::val(lineas.at(i)));
        } catch (const platform::ConversionError&) {
            return 0;
        }
    };
    return {linea(0), linea(1), linea(2), linea(3)};
}

Capacidades LeeCapacDat(const QString& carpeta)
{
    const QString ruta = QDir(carpeta).filePath(QStringLiteral("Capac.dat"));
    QFile f(ruta);
    if (!f.exists()) {
        // The first read in a folder leaves an empty file there and answers with default
        // capacities. A file that exists but cannot be opened gives the same answer.
        platform::writeFileAtomically(ruta, QByteArray());
        return {};
    }
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QString texto = QString::fromLatin1(f.readAll());
    // Both line endings are accepted, so a carriage return never stays at the end of a value.
    return LeeCapacidades(texto.split(QRegularExpression(QStringLiteral("\\r?\\n"))));
}

// EB and EM share the school's pair and K has its own. Other codes, PK and PG among them, get
// zeros.
std::pair<qint16, qint16> AutorizadosPara(const Capacidades& c, const QString& codDes)
{
    const QString codigo = codDes.toUpper();
    if (codigo == QLatin1String("K"))
        return {c.hombresKinder, c.mujeresKinder};
    if (codigo == QLatin1String("EB") || codigo == QLatin1String("EM"))
        return {c.hombresColegio, c.mujeresColegio};
    return {0, 0};
}

QString CeldaPromedioRanking(std::optional<double> promedio)
{
    if (!promedio)
        return QStringLiteral("---");
    const QString texto = platform::numberToText(*promedio);
    // A text of one character, such as a whole 6, is formatted with two decimals. Longer texts are
    // cut at four characters, not rounded, so 5.678 shows its first two decimals, 67.
    if (texto.size() == 1)
        return platform::formatNumber(*promedio, QStringLiteral(".00"));
    return texto.left(4);
}

}  // namespace kalmeo::students

// --- The projection grid -----------------------------------------------------------------------

namespace kalmeo::students {

std::vector<TipoEnsenanzaNivel> LeeTiposEnsenanzaNivel(platform::Connection& cn)
{
    std::vector<TipoEnsenanzaNivel> tipos;
    // The order matters to ArmaCambioNivel, which takes the first type that matches: among
    // repeated codes, the lowest `ord_ens` wins.
    platform::RecordSet rs = cn.query(
        QStringLiteral("SELECT cod_ens, cod_des, ord_ens, num_gra_max FROM codigos_ensenanza ORDER BY ord_ens"));
    for (; !rs.eof(); rs.moveNext())
        tipos.push_back({rs.field(0).toString(), rs.field(1).toString(), rs.field(2).toInt(), rs.field(3).toString()});
    return tipos;
}

// The description must match `des_ens` as stored. An empty result means no row was found or the
// row's code is empty; callers cannot tell the two apart.
QString CodigoCortoEnsenanza(platform::Connection& cn, const QString& desEns)
{
    platform::RecordSet rs =
        cn.query(QStringLiteral("SELECT cod_des FROM codigos_ensenanza WHERE des_ens = ? LIMIT 1"), {desEns});
    return rs.eof() ? QString() : rs.field(0).toString();
}

QString CodigoJornada(platform::Connection& cn, const QString& desJor)
{
    platform::RecordSet rs = cn.query(QStringLiteral("SELECT cod_jor FROM jornadas WHERE des_jor = ? LIMIT 1"), {desJor});
    return rs.eof() ? QString() : rs.field(0).toString();
}

// The values follow the field order of TitulosEscenario. The applicants' titles that end in a
// blank are completed with a year: GrillaInicial appends the next one to the heading's title.
// Scenarios other than 1 to 3 have no titles.
std::optional<TitulosEscenario> TitulosDeEscenario(int escenario)
{
    switch (escenario) {
    case 1:
        return TitulosEscenario{QStringLiteral(" (Matrícula actual + Inscritos)"), QStringLiteral("Vacantes Proyectadas"),
                                QStringLiteral("MATRICULA ACTUAL"), QStringLiteral("POSTULANTES AL "),
                                QStringLiteral("MAT. PROBABLE"), QStringLiteral("MATRÍCULA ACTUAL"),
                                QStringLiteral("POSTULANTES "), QStringLiteral("MAT. PROBABLE")};
    case 2:
        return TitulosEscenario{QStringLiteral(" (Reservas proximo año + Nuevos matriculados)"),
                                QStringLiteral("Vacantes Reales"), QStringLiteral("RESERVA ACTUAL"),
                                QStringLiteral("POSTULANTES MAT. "), QStringLiteral("MAT. PROBABLE"),
                                QStringLiteral("RESERVA ACTUAL"), QStringLiteral("POSTULANTES "),
                                QStringLiteral("MAT. PROBABLE")};
    case 3:
        return TitulosEscenario{QStringLiteral(" (Matriculados antiguos + Matriculados nuevos)"),
                                QStringLiteral("Vacantes Finales"), QStringLiteral("RESERVAS MAT."),
                                QStringLiteral("POSTULANTES MAT. "), QStringLiteral("MAT. REAL"),
                                QStringLiteral("RESERVAS MAT."), QStringLiteral("POST.MAT."),
                                QStringLiteral("MATRÍCULA REAL")};
    default:
        return std::nullopt;
    }
}

// Gives the two heading rows and one blank row, the grid before any data. An unknown scenario
// comes back without headings or rows.
GrillaProyeccion GrillaInicial(int escenario, const QString& annoActual)
{
    GrillaProyeccion g;
    const auto t = TitulosDeEscenario(escenario);
    if (!t)
        return g;
    const QString proximo = QString::number(static_cast<int>(platform::val(annoActual)) + 1);
    // Group titles are repeated over the columns they cover, so both heading rows have 15 entries,
    // one per grid column: 2 for the level and its courses, 9 for the counts and 4 for the
    // projection.
    g.encabezado0 = QStringList{QStringLiteral("NIVELES"), QStringLiteral("CURSOS")};
    for (int i = 0; i < 3; ++i)
        g.encabezado0 << t->actual;
    for (int i = 0; i < 3; ++i)
        g.encabezado0 << t->postulantes + proximo;
    for (int i = 0; i < 3; ++i)
        g.encabezado0 << t->probable;
    g.encabezado0 << QStringLiteral("CURSOS ") + proximo << QStringLiteral("CURSOS ") + proximo
                  << QStringLiteral("CAPACIDAD") << QStringLiteral("VACANTES");
    g.encabezado1 = QStringList{proximo, annoActual, "H", "M", "Total", "H", "M", "Total", "H", "M", "Total",
                                QStringLiteral("Dec."), QStringLiteral("Aprox."), QString(), QStringLiteral("Máximas")};
    // A row and its type go in together, here and in CargaEscenario, because EsCeldaCursos looks
    // up `tipos` with an index into `filas`.
    g.filas.push_back(FilaGrillaProyeccion{});
    g.tipos.push_back(FilaProyeccion::Blanca);
    return g;
}

QString CeldaProyeccion::mostrada() const
{
    switch (clase) {
    case Clase::Vacia:
        return {};
    case Clase::Texto:
        return texto;
    // The edited mark belongs to the shown text alone and `numero` stays a plain number.
    // Traecursos strips exactly this suffix, so a change to its wording must be made in both.
    case Clase::Entero:
        return editado ? QString::number(numero) + QStringLiteral("  Editado") : QString::number(numero);
    case Clase::Milesimas:
        return ProyeccionNivel::TextoMilesimas(numero);
    }
    return {};
}

QStringList GrillaProyeccion::textos(size_t fila) const
{
    QStringList t;
    for (const CeldaProyeccion& c : filas.at(fila))
        t << c.mostrada();
    return t;
}

namespace {

struct CursoProyectado {
    QString codEns;
    int numGra = 0;
    QString letCur;
    int h = 0;
    int m = 0;
};

// The counts of a path: each level's source courses with their boys and girls, and its applicants.
struct ConteoCamino {
    std::vector<std::vector<CursoProyectado>> cursos;  // per level
    std::vector<std::pair<int, int>> postulantes;       // per level
};

// Index k of both results is step k of the path, and both are sized to the steps up front, so
// callers can index them without checking even when a level has no course or applicant.
ConteoCamino cuentaCamino(platform::Connection& cn, const CambioNivel& camino, const CriteriosProyeccion& c)
{
    ConteoCamino r;
    r.cursos.resize(camino.pasos.size());
    r.postulantes.resize(camino.pasos.size());
    if (camino.pasos.empty())
        return r;
    // Only the first step can start in another teaching type, so the path's own code and this one
    // cover the source courses.
    const QString feeder = camino.pasos.front().codEnsOrigen;
    const int anno = static_cast<int>(platform::val(c.annoActual));

    // The shift's courses of the path, each with its active students by sex, in one statement that
    // reads those courses' class lists alone (not every shift's); a course nobody is in still shows.
    {
        QString union_;
        // Parameters bind by position. The scenario's join stands before the WHERE clause in the
        // statement, so its year has to be added before the others.
        platform::Params p;
        if (c.escenario == 2) {
            // Scenario 2 narrows the pupils to those with a reservation on this year's enrolment
            // row; scenario 3 below asks for a confirmed, dated enrolment of next year. Scenario 1
            // adds no join and counts the active pupils.
            union_ = QStringLiteral(" JOIN matriculas m ON m.ci_alu = a.ci_alu AND m.anno_mat = ? AND m.reserva = 1");
            p << anno;
        } else if (c.escenario == 3) {
            union_ = QStringLiteral(" JOIN matriculas m ON m.ci_alu = a.ci_alu AND m.anno_mat = ? AND m.confirmado = 'SI'"
                                    " AND m.fec_mat_r IS NOT NULL AND m.fec_mat_r <> '0000-00-00'");
            p << anno + 1;
        }
        p << anno << c.codJor << camino.codEns << feeder;
        // The conditions on pupils stand inside the join and not in WHERE, where they would drop
        // the courses without pupils. COUNT skips the nulls that CASE yields for the other sex, so
        // such a course gives 0 and 0.
        platform::RecordSet rs = cn.query(
            QStringLiteral("SELECT c.cod_ens, c.num_gra, c.let_cur, COUNT(CASE WHEN p.sex_alu = '1' THEN 1 END) AS h,"
                           " COUNT(CASE WHEN p.sex_alu = '2' THEN 1 END) AS m"
                           " FROM cursos c LEFT JOIN (alu_x_cur a JOIN postulantes p ON p.ci_alu = a.ci_alu"
                           " AND p.sex_alu IN ('1', '2')")
                + union_
                + QStringLiteral(") ON a.agno = c.agno AND a.cod_ens = c.cod_ens AND a.num_gra = c.num_gra"
                                 " AND a.let_cur = c.let_cur AND UPPER(a.activo_alu) = 'SI'"
                                 " WHERE c.agno = ? AND c.cod_jor = ? AND c.cod_ens IN (?, ?)"
                                 " GROUP BY c.cod_ens, c.num_gra, c.let_cur ORDER BY c.let_cur"),
            p);
        for (; !rs.eof(); rs.moveNext()) {
            CursoProyectado curso{rs.field(0).toString(), rs.field(1).toInt(), rs.field(2).toString()};
            curso.h = rs.field(3).toInt();
            curso.m = rs.field(4).toInt();
            // A course goes to the level it feeds, not to its own grade: pupils now in grade 3
            // count for level 4. Courses that feed no step, such as the type's last grade, are
            // dropped here.
            for (size_t k = 0; k < camino.pasos.size(); ++k)
                if (camino.pasos[k].codEnsOrigen == curso.codEns
                    && static_cast<int>(platform::val(camino.pasos[k].numGraOrigen)) == curso.numGra)
                    r.cursos[k].push_back(curso);
        }
    }
    {
        QString sql = QStringLiteral(
            "SELECT p.num_gra, p.sex_alu, COUNT(*) AS n FROM postulaciones pc JOIN postulantes p ON p.ci_alu = pc.ci_alu"
            " WHERE p.cod_ens = ? AND pc.cod_jor = ? AND pc.anno_pos_alu = ? AND p.sex_alu IN ('1', '2')");
        // Scenario 1 counts the year's applicants whether enrolled or not; the others take only
        // those already marked as enrolled.
        if (c.escenario != 1)
            sql += QStringLiteral(" AND p.matriculado_alu = 1");
        sql += QStringLiteral(" GROUP BY p.num_gra, p.sex_alu");
        platform::RecordSet rs = cn.query(sql, {camino.codEns, c.codJor, anno + 1});
        for (; !rs.eof(); rs.moveNext()) {
            const int grado = rs.field(0).toInt();
            // The grade comes from the applicant's record and becomes an index below, so one
            // outside the path has to be skipped.
            if (grado < 1 || grado > static_cast<int>(camino.pasos.size()))
                continue;
            // The query lets through sexes '1' and '2' alone, so whatever is not '1' adds to the
            // girls.
            auto& [h, m] = r.postulantes[grado - 1];
            (rs.field(1).toString() == QLatin1String("1") ? h : m) += rs.field(2).toInt();
        }
    }
    return r;
}

// Columns 2 to 14 of the level's first row, and of its subtotal row.
void escribeProyeccionNivel(FilaGrillaProyeccion& fila, int h, int m, int postH, int postM, const ProyeccionNivel& p)
{
    // Nine counts fill columns 2 to 10 in three groups of boys, girls and total: current,
    // applicants and probable. Column 11 holds thousandths and needs its own cell kind to show
    // decimals.
    const qint64 cuentas[] = {h, m, h + m, postH, postM, postH + postM, p.probableH, p.probableM, p.total};
    for (int i = 0; i < 9; ++i)
        fila[2 + i] = CeldaProyeccion::entero(cuentas[i]);
    fila[11] = CeldaProyeccion::milesimas(p.decMilesimas);
    fila[12] = CeldaProyeccion::entero(p.aprox);
    fila[13] = CeldaProyeccion::entero(p.capacidad);
    fila[14] = CeldaProyeccion::entero(p.vacantes);
}

}  // namespace

// Each level yields its course rows (at least one), a subtotal and a blank row, and the school's
// row closes the grid. Three levels with 2, 0 and 1 source courses make 4 + 3 + 3 + 1 = 11 rows.
GrillaProyeccion CargaEscenario(platform::Connection& cn, const std::vector<TipoEnsenanzaNivel>& tipos,
                                const CambioNivel& camino, const CriteriosProyeccion& c)
{
    GrillaProyeccion g = GrillaInicial(c.escenario, c.annoActual);
    // Keeps the headings of the initial grid and drops its blank row.
    g.filas.clear();
    g.tipos.clear();
    const ConteoCamino conteo = cuentaCamino(cn, camino, c);
    auto codDesDe = [&](const QString& codEns) {
        for (const TipoEnsenanzaNivel& t : tipos)
            if (t.codEns == codEns)
                return t.codDes;
        return QString();
    };
    const FilaGrillaProyeccion vacia{};
    std::array<qint64, 15> colegio{};
    qint64 decColegio = 0;
    for (size_t k = 0; k < camino.pasos.size(); ++k) {
        const auto& cursos = conteo.cursos[k];
        const auto [postH, postM] = conteo.postulantes[k];
        int h = 0, m = 0;
        const size_t primera = g.filas.size();
        // A level without source courses still needs a first row, to hold its number, its
        // projection and the cell that EditaCursos changes.
        if (cursos.empty()) {
            g.filas.push_back(vacia);
            g.tipos.push_back(FilaProyeccion::PrimeraDeNivel);
        }
        // Courses are named by the type they come from, so the first level shows the code of the
        // type before.
        const QString codDes = codDesDe(camino.pasos[k].codEnsOrigen);
        for (const CursoProyectado& curso : cursos) {
            FilaGrillaProyeccion fila = vacia;
            fila[1] = CeldaProyeccion::deTexto(TextoCursoLista(codDes, QString::number(curso.numGra), curso.letCur, true));
            fila[2] = CeldaProyeccion::entero(curso.h);
            fila[3] = CeldaProyeccion::entero(curso.m);
            fila[4] = CeldaProyeccion::entero(curso.h + curso.m);
            h += curso.h;
            m += curso.m;
            g.filas.push_back(fila);
            g.tipos.push_back(g.filas.size() - 1 == primera ? FilaProyeccion::PrimeraDeNivel : FilaProyeccion::Curso);
        }
        const ProyeccionNivel p = ProyectaNivel(h + postH, m + postM, c.alumnosPorCurso);
        // The reference is taken after the level's last course row has been added and is not used
        // once the subtotal goes in, since `push_back` may move the rows.
        FilaGrillaProyeccion& primeraFila = g.filas[primera];
        primeraFila[0] = CeldaProyeccion::entero(static_cast<qint64>(k) + 1);
        // The copy saves the first course's figures, because the call below overwrites columns 2
        // to 4 with the level's sums.
        const FilaGrillaProyeccion cursoPrimero = primeraFila;
        escribeProyeccionNivel(primeraFila, h, m, postH, postM, p);
        // The first row keeps its own course's counts; the level's sums go to the subtotal row.
        for (int col = 1; col <= 4; ++col)
            primeraFila[col] = cursoPrimero[col];
        FilaGrillaProyeccion sub = vacia;
        sub[0] = CeldaProyeccion::deTexto(QStringLiteral("TOTALES"));
        sub[1] = CeldaProyeccion::deTexto(QStringLiteral("NIVEL :"));
        escribeProyeccionNivel(sub, h, m, postH, postM, p);
        g.filas.push_back(sub);
        g.tipos.push_back(FilaProyeccion::SubtotalNivel);
        // The positions are the grid's columns. Column 11 stays 0 here because its thousandths are
        // summed apart in `decColegio`.
        const std::array<qint64, 15> valores{0, 0, h, m, h + m, postH, postM, postH + postM, p.probableH, p.probableM,
                                             p.total, 0, p.aprox, p.capacidad, p.vacantes};
        // The school's courses are the sum of the levels' rounded figures, not the rounded sum:
        // levels of 2.25 and 1.5 give 3 + 2 = 5 courses beside a decimal total of 3.75.
        for (size_t col = 2; col < 15; ++col)
            colegio[col] += valores[col];
        decColegio += p.decMilesimas;
        g.filas.push_back(vacia);
        g.tipos.push_back(FilaProyeccion::Blanca);
    }
    FilaGrillaProyeccion total = vacia;
    total[0] = CeldaProyeccion::deTexto(QStringLiteral("TOTALES"));
    total[1] = CeldaProyeccion::deTexto(QStringLiteral("COLEGIO :"));
    for (int col = 2; col < 15; ++col)
        total[col] = CeldaProyeccion::entero(colegio[col]);
    total[11] = CeldaProyeccion::milesimas(decColegio);
    g.filas.push_back(total);
    g.tipos.push_back(FilaProyeccion::Colegio);
    // Columns 8 and 9 are the probable boys and girls, pupils and applicants together, the same
    // two sums that TraeValores gives for these criteria.
    g.actualesH = static_cast<int>(colegio[8]);
    g.actualesM = static_cast<int>(colegio[9]);
    return g;
}

// Gives the path's boys and girls, source courses plus applicants, without building a grid. It
// shares cuentaCamino with CargaEscenario, so both follow the same scenario rules.
std::pair<int, int> TraeValores(platform::Connection& cn, const CambioNivel& camino, const CriteriosProyeccion& c)
{
    const ConteoCamino conteo = cuentaCamino(cn, camino, c);
    int h = 0, m = 0;
    for (size_t k = 0; k < camino.pasos.size(); ++k) {
        for (const CursoProyectado& curso : conteo.cursos[k]) {
            h += curso.h;
            m += curso.m;
        }
        h += conteo.postulantes[k].first;
        m += conteo.postulantes[k].second;
    }
    return {h, m};
}

// Gives the 15 cells of a row as they are shown, with null for an empty one, plus a null at the
// end. That makes the 16 values that the columns of EtapaProyeccion expect.
std::vector<QVariantList> FilasDetallesProyeccion(const GrillaProyeccion& g)
{
    std::vector<QVariantList> filas;
    for (size_t i = 0; i < g.filas.size(); ++i) {
        QVariantList v;
        for (const QString& celda : g.textos(i))
            v << (celda.isEmpty() ? QVariant() : QVariant(celda));
        v << QVariant();
        filas.push_back(v);
    }
    return filas;
}

void EtapaProyeccion(const GrillaProyeccion& g, const QString& ruta)
{
    QStringList columnas;
    // The columns are text because cells go in as shown, with decimal separators and edited marks.
    for (int i = 1; i <= 16; ++i)
        columnas << QStringLiteral("C%1 TEXT").arg(i);
    common::CreaBaseConTablas(ruta, {{QStringLiteral("Detalles"), columnas, {}, FilasDetallesProyeccion(g)}});
}

// Column 12 is the rounded number of courses, and it can be edited only on a level's first row,
// not on further courses, subtotals or the school's row. A row out of range gives false before
// `tipos` is read.
bool EsCeldaCursos(const GrillaProyeccion& g, int fila, int columna)
{
    return columna == 12 && fila >= 0 && fila < static_cast<int>(g.filas.size())
        && g.tipos[fila] == FilaProyeccion::PrimeraDeNivel;
}

// Sets a level's courses by hand and carries the change to its subtotal and the school's row. With
// 90 probable pupils and 40 per course, going from 3 to 4 courses moves capacity from 120 to 160
// and vacancies from 30 to 70, and the school's row gains 1, 40 and 40. A negative number or
// another kind of row changes nothing.
bool EditaCursos(GrillaProyeccion& g, int fila, int cursos, int alumnosPorCurso)
{
    if (cursos < 0 || !EsCeldaCursos(g, fila, 12))
        return false;
    FilaGrillaProyeccion& r = g.filas[fila];
    // The old figures are read back from the cells as shown, the edited mark included.
    const int viejoCursos = Traecursos(r[12].mostrada());
    // These figures must be read before the cells are replaced below, as the school's row is moved
    // by the difference.
    const int viejaCapacidad = Traecursos(r[13].mostrada());
    const int viejasVacantes = Traecursos(r[14].mostrada());
    const int capacidad = cursos * alumnosPorCurso;
    // Column 10 is the level's probable total, which an edit leaves alone; vacancies turn negative
    // when the courses do not hold it.
    const int vacantes = capacidad - static_cast<int>(r[10].numero);
    r[12] = CeldaProyeccion::entero(cursos);
    r[13] = CeldaProyeccion::entero(capacidad);
    r[14] = CeldaProyeccion::entero(vacantes);
    // Further course rows leave column 13 empty, so the next row with a capacity is this level's
    // subtotal.
    for (size_t i = fila + 1; i < g.filas.size(); ++i)
        if (!g.filas[i][13].vacia()) {
            g.filas[i][12] = r[12];
            g.filas[i][13] = r[13];
            g.filas[i][14] = r[14];
            break;
        }
    // Set after the subtotal has taken its copy, so the mark shows on the level's first row and
    // not on the subtotal.
    r[12].editado = true;
    // The school's row is the last one CargaEscenario adds. It moves by new minus old and is not
    // summed again, so repeated edits add up: 3 to 4 and then 4 to 2 leaves it one course lower.
    FilaGrillaProyeccion& colegio = g.filas.back();
    colegio[12] = CeldaProyeccion::entero(Traecursos(colegio[12].mostrada()) + cursos - viejoCursos);
    colegio[13] = CeldaProyeccion::entero(Traecursos(colegio[13].mostrada()) + capacidad - viejaCapacidad);
    colegio[14] = CeldaProyeccion::entero(Traecursos(colegio[14].mostrada()) + vacantes - viejasVacantes);
    return true;
}

}  // namespace kalmeo::students
