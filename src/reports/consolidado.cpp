/*
 * Produces the achievement-band table of one subject, from the choice lists to the finished sheet.
 * SectoresCurso and AsignaturasSector narrow their lists by the role group that grupoRol derives,
 * while SectoresGrado takes no role. ArmaSentenciaBandas leaves the counting and dividing to the
 * database, LeeFilasConsolidado copies the result with its decimals still as text, and
 * HojaConsolidado brings them to tenths only when it fills a cell. Until then a decimal is a whole
 * number with its scale, so binary rounding cannot shift a tenth. The column aliases tie the
 * statement to its reader, so both must change together.
 */
#include "reports/consolidado.h"

#include "academic/grades/calculo_notas.h"
#include "common/listas.h"
#include "common/lookups.h"

namespace kalmeo::reports {

namespace {

const QString kFaltanOpciones = QStringLiteral("Faltan opciones por seleccionar");

// Takes the code from the first column and the name from the second, so a sector query must select
// them in that order. Only the code is trimmed.
std::vector<EntradaSector> sectoresDe(const platform::RecordSet& rs)
{
    std::vector<EntradaSector> lista;
    for (qsizetype r = 0; r < rs.recordCount(); ++r)
        lista.push_back({rs.at(r, 0).toString().trimmed(), rs.at(r, 1).toString()});
    return lista;
}

// The join of a course's subject assignments with their subjects.
const char* const kAsignacionesConAsignatura =
    "asi_x_cur_prof a JOIN subsectores s ON s.cod_ens = a.cod_ens AND s.num_gra = a.num_gra "
    "AND s.cod_sec = a.cod_sec AND s.cod_asi = a.cod_asi";

// A decimal text as a whole number of 10^-escala units.
std::optional<std::pair<long long, long long>> unidadesDecimal(const QString& texto)
{
    // Splits the text at the point: "6.2500" gives 6 and 2500 with escala 10000, so the pair is
    // (62500, 10000); "6" gives (6, 1). Trailing zeros stay in the scale. Blank text gives
    // nullopt, which lets callers tell a missing figure from a zero.
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    const qsizetype punto = t.indexOf(QLatin1Char('.'));
    const QString enteros = punto < 0 ? t : t.left(punto);
    const QString fraccion = punto < 0 ? QString() : t.mid(punto + 1);
    long long escala = 1;
    for (int k = 0; k < fraccion.size(); ++k)
        escala *= 10;
    return std::make_pair(enteros.toLongLong() * escala + fraccion.toLongLong(), escala);
}

// The step from exact tenths to floating point, taken last, for a cell: 54 becomes 5.4.
double decimasANumero(int decimas)
{
    return decimas / 10.0;
}

}  // namespace

// Compares the whole code, case included. A code not listed here, the empty text too, falls to
// Profesor, whose lists hold just the teacher's own assignments.
GrupoRol grupoRol(const QString& cargo)
{
    if (cargo == QLatin1String("#ADM#") || cargo == QLatin1String("#UTP#") || cargo == QLatin1String("#KAL#"))
        return GrupoRol::Administrativo;
    if (cargo == QLatin1String("#PJE#"))
        return GrupoRol::JefeCurso;
    return GrupoRol::Profesor;
}

// The inner joins leave out a sector that has no assignment in the grade that year, or no row in
// sectores.
std::vector<EntradaSector> SectoresGrado(const QString& codEns, int grado, int anno, platform::Connection& cn)
{
    // A sector code with names of several years shows one entry: its first name.
    return sectoresDe(cn.query(QStringLiteral("SELECT a.cod_sec, MIN(se.nom_sec) FROM %1 "
                                              "JOIN sectores se ON se.cod_sec = s.cod_sec "
                                              "WHERE a.cod_ens = ? AND a.num_gra = ? AND a.agno = ? "
                                              "GROUP BY a.cod_sec ORDER BY a.cod_sec")
                                   .arg(QLatin1String(kAsignacionesConAsignatura)),
                               {codEns, grado, anno}));
}

std::vector<EntradaSector> SectoresCurso(const RolSelectores& rol, const QString& codEns, int grado, const QString& letra,
                                         int anno, platform::Connection& cn)
{
    // An administrative role is answered before the RUT is looked at, so it gets the whole course
    // whatever the RUT. For the other two groups a RUT of "0" gives an empty list without a query.
    const GrupoRol grupo = grupoRol(rol.cargo);
    if (grupo == GrupoRol::Administrativo)
        return sectoresDe(cn.query(QStringLiteral("SELECT a.cod_sec, MIN(se.nom_sec) FROM %1 "
                                                  "JOIN sectores se ON se.cod_sec = s.cod_sec "
                                                  "WHERE a.cod_ens = ? AND a.num_gra = ? AND a.agno = ? AND a.let_cur = ? "
                                                  "GROUP BY a.cod_sec ORDER BY a.cod_sec")
                                       .arg(QLatin1String(kAsignacionesConAsignatura)),
                                   {codEns, grado, anno, letra}));
    if (rol.numeroRut == QLatin1String("0"))
        return {};
    QString propia = QStringLiteral("%1").arg(condicionRutProfesor(QStringLiteral("a.rut_prof")));
    // The values follow the order of the question marks. Here the letter comes before the year,
    // the reverse of the administrative statement above.
    platform::Params valores{codEns, grado, letra, anno};
    if (grupo == GrupoRol::JefeCurso) {
        // The head of the course sees all its sectors; for other courses the first half still
        // admits the sectors taught personally. The parentheses hold the OR inside the AND chain;
        // without them rows of other courses and years would match. Both texts go in through one
        // arg call, so neither is searched for the other's marker.
        propia = QStringLiteral("(%1 OR EXISTS (SELECT 1 FROM cursos c WHERE c.agno = a.agno AND c.cod_ens = a.cod_ens "
                                "AND c.num_gra = a.num_gra AND c.let_cur = a.let_cur AND %2))")
                     .arg(propia, condicionRutProfesor(QStringLiteral("c.rut_prof")));
        // The OR tests the RUT against two columns, so it is bound twice, here and just below,
        // after the four course values.
        valores.push_back(rol.numeroRut);
    }
    valores.push_back(rol.numeroRut);
    return sectoresDe(cn.query(QStringLiteral("SELECT a.cod_sec, MIN(se.nom_sec) FROM asi_x_cur_prof a "
                                              "JOIN sectores se ON se.cod_sec = a.cod_sec "
                                              "WHERE a.cod_ens = ? AND a.num_gra = ? AND a.let_cur = ? AND a.agno = ? AND %1 "
                                              "GROUP BY a.cod_sec ORDER BY a.cod_sec")
                                   .arg(propia),
                               valores));
}

QStringList AsignaturasSector(const RolSelectores& rol, const QString& codEns, int grado, const QString& codSec, int anno,
                              platform::Connection& cn)
{
    // The statement is built from this base with its four values, an optional condition with one
    // RUT, and the tail. No course letter is bound, so the list spans all the courses of the grade
    // unless the condition narrows it.
    const QString base = QStringLiteral("SELECT s.Nom_Asi FROM %1 WHERE s.cod_ens = ? AND s.num_gra = ? AND s.cod_sec = ? "
                                        "AND a.agno = ?")
                             .arg(QLatin1String(kAsignacionesConAsignatura));
    // Kept apart from the base because a condition has to land between WHERE and GROUP BY. The
    // grouping shows a subject once even when several courses or teachers have it.
    const QString cola = QStringLiteral(" GROUP BY s.Nom_Asi ORDER BY s.Nom_Asi");
    const platform::Params valores{codEns, grado, codSec, anno};
    // The RUT goes last because the condition follows the marks of the base. conRut has to be true
    // exactly when the condition holds a mark, or marks and values no longer pair up.
    const auto lee = [&](const QString& condicion, bool conRut) {
        platform::Params v = valores;
        if (conRut)
            v.push_back(rol.numeroRut);
        const platform::RecordSet rs = cn.query(base + condicion + cola, v);
        QStringList lista;
        for (qsizetype r = 0; r < rs.recordCount(); ++r)
            lista << rs.at(r, 0).toString();
        return lista;
    };
    const GrupoRol grupo = grupoRol(rol.cargo);
    if (grupo == GrupoRol::Administrativo)
        return lee({}, false);
    if (rol.numeroRut == QLatin1String("0"))
        return {};
    const QString delProfesor = QStringLiteral(" AND ") + condicionRutProfesor(QStringLiteral("a.rut_prof"));
    // Unlike in SectoresCurso, the two sources are not added together. Whoever heads a course in
    // this grade gets the subjects of that course, whoever teaches them, and not those taught in
    // the other courses. Whoever heads none in this grade falls through to the personal
    // assignments.
    if (grupo == GrupoRol::JefeCurso) {
        const QString jefe = condicionRutProfesor(QStringLiteral("c.rut_prof"));
        // This check is a statement of its own with the year first, so its values are listed
        // afresh instead of reusing valores.
        if (common::ExisteRegistro(QStringLiteral("cursos c"),
                                   QStringLiteral("c.agno = ? AND c.cod_ens = ? AND c.num_gra = ? AND ") + jefe,
                                   {anno, codEns, grado, rol.numeroRut}, cn))
            return lee(QStringLiteral(" AND EXISTS (SELECT 1 FROM cursos c WHERE c.agno = a.agno AND c.num_gra = a.num_gra "
                                      "AND c.let_cur = a.let_cur AND c.cod_ens = a.cod_ens AND %1)")
                           .arg(jefe),
                       true);
    }
    return lee(delProfesor, true);
}

// The result is the message to show, so nullopt is the good outcome. Missing choices are tested
// first: a form with an empty year gets the general message, not the one about an invalid year.
std::optional<QString> ValidaConsolidado(const EleccionConsolidado& e)
{
    if (e.codSec.trimmed().isEmpty() || e.asignatura.isEmpty() || e.grado.isEmpty() || e.descripcionEnsenanza.isEmpty() ||
        e.anno.isEmpty() || e.periodo == kSeleccionePeriodo || e.periodo.isEmpty())
        return kFaltanOpciones;
    // ArmaSentenciaBandas has no column for a trimester and would answer nullopt; stopping here
    // tells the user which periods can be chosen. The test looks at the ending alone, so it covers
    // every ordinal.
    if (e.periodo.endsWith(QLatin1String("TRIMESTRE")))
        return QStringLiteral("El consolidado se calcula por semestre o anual: elija \"PRIMER SEMESTRE\", "
                              "\"SEGUNDO SEMESTRE\" o \"ANUAL\".");
    if (!annoDeTexto(e.anno))
        return QStringLiteral("El año \"%1\" no es válido.").arg(e.anno);
    return std::nullopt;
}

std::optional<SentenciaBandas> ArmaSentenciaBandas(const QString& periodo, int anno, const QString& codEns, int grado,
                                                   const QString& codSec, const QString& codAsi)
{
    // A column name cannot be bound as a value, so it is written into the SQL. It comes from these
    // three fixed names and not from the text passed in.
    QString P;
    if (periodo == QLatin1String("PRIMER SEMESTRE"))
        P = QStringLiteral("p.p1");
    else if (periodo == QLatin1String("SEGUNDO SEMESTRE"))
        P = QStringLiteral("p.p2");
    else if (periodo == QLatin1String("ANUAL"))
        P = QStringLiteral("p.nf");
    else
        return std::nullopt;
    // A NULL grade makes the condition NULL, which IF takes as false, so that row adds 0.
    const auto cuenta = [&](const QString& condicion) { return QStringLiteral("SUM(IF(%1, 1, 0))").arg(condicion); };
    // The divisor of the course percentages: rows with a grade, 0.0 included and NULL left out.
    // NULLIF turns a zero count into NULL, so the percentage is NULL too and its cell stays blank.
    const QString conNota = QStringLiteral("NULLIF(COUNT(%1), 0)").arg(P);
    // A grade of 0.0 falls in no band but still counts in the divisor. With 6.5, 5.0, 3.0 and 0.0,
    // adecuado, elemental and insuficiente hold one student and 25 percent each, and aprobado
    // holds two and 50. The first text of each pair becomes the alias that LeeFilasConsolidado
    // looks up.
    const QString bandas[][2] = {
        {QStringLiteral("adecuado"), QStringLiteral("%1 >= 6.0").arg(P)},
        {QStringLiteral("elemental"), QStringLiteral("%1 >= 4.0 AND %1 <= 5.9").arg(P)},
        {QStringLiteral("insuficiente"), QStringLiteral("%1 >= 1.0 AND %1 <= 3.9").arg(P)},
        {QStringLiteral("aprobado"), QStringLiteral("%1 >= 4.0").arg(P)},
        {QStringLiteral("reprobado"), QStringLiteral("%1 >= 1.0 AND %1 <= 3.9").arg(P)},
    };
    QStringList columnas{QStringLiteral("CONCAT(p.num_gra, '° ', p.letra_curso, ' ', ce.cod_des) AS curso")};
    for (const auto& b : bandas)
        columnas << QStringLiteral("%1 AS %2").arg(cuenta(b[1]), b[0])
                 << QStringLiteral("%1 * 100 / %2 AS %3_porcentaje").arg(cuenta(b[1]), conNota, b[0]);
    // The average leaves 0.0 out of its divisor: 6.5, 5.0, 3.0 and 0.0 give 14.5 / 3. When no
    // grade differs from 0.0 the divisor is NULL, and so is the average.
    columnas << QStringLiteral("SUM(%1) / NULLIF(%2, 0) AS promedio").arg(P, cuenta(P + QStringLiteral(" <> 0.0")))
             << QStringLiteral("COUNT(p.ci_alu) AS matricula")
             << QStringLiteral("%1 AS sin_nota").arg(cuenta(P + QStringLiteral(" = 0.0")))
             << QStringLiteral("%1 * 100 / %2 AS sin_nota_procentaje").arg(cuenta(P + QStringLiteral(" = 0.0")), conNota);
    SentenciaBandas s;
    // The values set below must keep the order of these question marks: year, sector, subject,
    // teaching type, grade.
    s.sql = QStringLiteral("SELECT %1 FROM promedios p JOIN alu_x_cur c ON p.agno = c.agno AND p.ci_alu = c.ci_alu "
                           "JOIN codigos_ensenanza ce ON p.cod_ens = ce.cod_ens "
                           "WHERE p.agno = ? AND c.activo_alu = 'SI' AND p.cod_sec = ? AND p.cod_asi = ? "
                           "AND p.cod_ens = ? AND p.num_gra = ? AND p.tipo_eva = 0 GROUP BY curso ORDER BY curso")
                .arg(columnas.join(QStringLiteral(", ")));
    bool numero = false;
    const int asignatura = codAsi.toInt(&numero);
    // A subject name the sector does not carry gives no code and no course.
    s.valores = {anno, codSec, numero ? QVariant(asignatura) : QVariant(-1), codEns, grado};
    return s;
}

// Columns are found by alias, so their order in the statement is free but their spelling is not:
// sin_nota_procentaje has to read the same in both places. Percentages and average stay text so
// that the server's digits reach the rounding unchanged.
std::vector<FilaConsolidado> LeeFilasConsolidado(const SentenciaBandas& s, platform::Connection& cn)
{
    const platform::RecordSet rs = cn.query(s.sql, s.valores);
    std::vector<FilaConsolidado> filas;
    for (qsizetype r = 0; r < rs.recordCount(); ++r) {
        const auto texto = [&](const char* nombre) { return rs.at(r, rs.columnIndex(QLatin1String(nombre))).toString(); };
        const auto entero = [&](const char* nombre) { return rs.at(r, rs.columnIndex(QLatin1String(nombre))).toLongLong(); };
        FilaConsolidado f;
        f.curso = texto("curso");
        f.adecuado = entero("adecuado");
        f.adecuadoPct = texto("adecuado_porcentaje");
        f.elemental = entero("elemental");
        f.elementalPct = texto("elemental_porcentaje");
        f.insuficiente = entero("insuficiente");
        f.insuficientePct = texto("insuficiente_porcentaje");
        f.aprobado = entero("aprobado");
        f.aprobadoPct = texto("aprobado_porcentaje");
        f.reprobado = entero("reprobado");
        f.reprobadoPct = texto("reprobado_porcentaje");
        f.promedio = texto("promedio");
        f.matricula = entero("matricula");
        f.sinNota = entero("sin_nota");
        f.sinNotaPct = texto("sin_nota_procentaje");
        filas.push_back(f);
    }
    return filas;
}

// Multiplies by ten before dividing, so the quotient is already in tenths. "6.2500" is 625000 /
// 10000 = 62.5 and goes to the even 62, while "6.3500" is 63.5 and goes to 64.
std::optional<int> DecimasParDeTexto(const QString& decimal)
{
    const auto u = unidadesDecimal(decimal);
    if (!u)
        return std::nullopt;
    return academic::CocientePar(u->first * 10, u->second);
}

// Row 0 holds the title, rows 1 to 3 the merged block titles, row 4 the column headings; the
// courses start at row 5 and the totals follow the last one. An empty list still gives the
// headings and a totals row with zero counts.
platform::SheetModel HojaConsolidado(const std::vector<FilaConsolidado>& filas, const QString& asignatura,
                                     const QString& periodo)
{
    using platform::CellFormat;
    platform::SheetModel h;
    const CellFormat bloque{.border = 0, .wrap = true, .centre = true, .middle = true};
    const auto destaca = [&](int fila, int col) {
        h.cell(fila, col).format.bold = true;
        h.cell(fila, col).format.size = 12;
    };

    h.setText(0, 0, QStringLiteral("ASIGNATURA: ") + asignatura + QStringLiteral(" PERIODO ") + periodo);
    destaca(0, 0);
    h.merge(0, 0, 0, 15, {.border = 0, .centre = true});

    // desde and hasta are sheet columns, both included. The ranges have to agree with encabezados
    // below and with the columns the course loop fills; columns 12 and 13 carry no heading of
    // their own under the block title.
    const struct {
        int desde, hasta;
        const char* titulo;
    } bloques[] = {
        {0, 1, "INDICADORES"},
        {2, 3, "ALUMNOS(AS) EN NIVEL DE LOGRO ADECUADO (6,0-7,0)"},
        {4, 5, "ALUMNOS(AS) EN NIVEL DE LOGRO ELEMENTAL (4,0-5,9)"},
        {6, 7, "ALUMNOS(AS) EN NIVEL DE LOGRO INSUFICIENTE (1,0-3,9)"},
        {8, 9, "ALUMNOS(AS) APROBADOS"},
        {10, 11, "ALUMNOS(AS) REPROBADOS"},
        {12, 12, "PROMEDIO GENERAL DE LA ASIGNATURA"},
        {13, 13, "MATRÍCULA TOTAL DEL CURSO"},
        {14, 15, "ALUMNOS(AS) SIN NOTA EN LA ASIGNATURA"},
    };
    for (const auto& b : bloques) {
        h.merge(1, b.desde, 3, b.hasta, bloque);
        h.setText(1, b.desde, QString::fromUtf8(b.titulo));
        destaca(1, b.desde);
    }

    const char* const encabezados[16] = {"Nº", "Curso", "N°", "%", "N°", "%", "N°", "%",
                                          "N°", "%", "N°", "%", "",  "",  "N°", "%"};
    for (int c = 0; c < 16; ++c) {
        destaca(4, c);
        if (*encabezados[c])
            h.setText(4, c, QString::fromUtf8(encabezados[c]));
        h.cell(4, c).format.centre = true;
    }
    // A 0 means that no width is set for that column.
    const double anchos[16] = {5, 10, 10, 0, 10, 10, 11, 11, 8, 8, 8, 8, 16, 12, 8, 8};
    for (int c = 0; c < 16; ++c)
        if (anchos[c] > 0)
            h.setWidth(c, anchos[c]);

    // The row being written. porcentaje and total capture it by reference, so they follow each
    // increment. It starts on the heading row: the first course lands on row 5 and is numbered 5 -
    // 4 = 1.
    int fila = 4;
    qint64 sAdecuado = 0, sElemental = 0, sInsuficiente = 0, sAprobado = 0, sReprobado = 0, sMatricula = 0, sSinNota = 0;
    long long sumaPromedio = 0, escalaPromedio = 1;
    bool faltaPromedio = false;
    // A percentage without a value leaves its cell untouched, so it does not read as 0.
    const auto porcentaje = [&](int col, const QString& texto) {
        if (const std::optional<int> d = DecimasParDeTexto(texto))
            h.setNumber(fila, col, decimasANumero(*d));
    };
    for (const FilaConsolidado& f : filas) {
        ++fila;
        h.setNumber(fila, 0, fila - 4);
        h.setTyped(fila, 1, f.curso);
        h.setNumber(fila, 2, static_cast<double>(f.adecuado));
        porcentaje(3, f.adecuadoPct);
        h.setNumber(fila, 4, static_cast<double>(f.elemental));
        porcentaje(5, f.elementalPct);
        h.setNumber(fila, 6, static_cast<double>(f.insuficiente));
        porcentaje(7, f.insuficientePct);
        h.setNumber(fila, 8, static_cast<double>(f.aprobado));
        porcentaje(9, f.aprobadoPct);
        h.setNumber(fila, 10, static_cast<double>(f.reprobado));
        porcentaje(11, f.reprobadoPct);
        // The course's average cut to its first three characters (5.46 shows 5,4).
        if (const auto u = unidadesDecimal(f.promedio)) {
            // Cut, while the percentages and the average of the totals row are rounded. The sum
            // below takes the uncut figure.
            h.setNumber(fila, 12, decimasANumero(academic::CocienteCortado(u->first * 10, u->second)));
            // Every course's average in the sum at one scale (the server gives them all alike).
            if (u->second != escalaPromedio && sumaPromedio == 0)
                escalaPromedio = u->second;
            sumaPromedio += u->first * (escalaPromedio / u->second);
        } else {
            // One course without an average is enough to leave the average of the totals row
            // blank.
            faltaPromedio = true;
        }
        h.setNumber(fila, 13, static_cast<double>(f.matricula));
        h.setNumber(fila, 14, static_cast<double>(f.sinNota));
        porcentaje(15, f.sinNotaPct);
        sAdecuado += f.adecuado;
        sElemental += f.elemental;
        sInsuficiente += f.insuficiente;
        sAprobado += f.aprobado;
        sReprobado += f.reprobado;
        sMatricula += f.matricula;
        sSinNota += f.sinNota;
    }
    // The last course row, or heading row 4 when there are no courses; the border drawn from row 4
    // then frames just the headings.
    const int ultimo = fila;
    ++fila;
    // Works from the sums instead of averaging the course percentages: 7 of 32 is 7000 / 32 =
    // 218.75 tenths, rounded to 219 and shown as 21.9. The divisor is the enrolment, which also
    // counts students whose grade is NULL, unlike the divisor of each course. With no enrolment
    // the percentage cell stays empty and nothing is divided by zero.
    const auto total = [&](int col, qint64 suma, bool conPorcentaje) {
        h.setNumber(fila, col, static_cast<double>(suma));
        if (conPorcentaje && sMatricula > 0)
            h.setNumber(fila, col + 1, decimasANumero(academic::CocientePar(1000 * suma, sMatricula)));
    };
    total(2, sAdecuado, true);
    total(4, sElemental, true);
    total(6, sInsuficiente, true);
    total(8, sAprobado, true);
    total(10, sReprobado, true);
    // The mean of the course averages, each weighing the same whatever the size of the course.
    // "5.4600" and "6.1000" add up to 115600 at scale 10000, and 1156000 / 20000 = 57.8 rounds to
    // 58, shown as 5.8. The test for an empty list keeps the divisor above zero.
    if (!faltaPromedio && !filas.empty())
        h.setNumber(fila, 12,
                    decimasANumero(academic::CocientePar(sumaPromedio * 10, escalaPromedio * static_cast<long long>(filas.size()))));
    h.setNumber(fila, 13, static_cast<double>(sMatricula));
    total(14, sSinNota, true);
    h.merge(fila, 0, fila, 1, bloque);
    h.setText(fila, 0, QStringLiteral("TOTALES"));
    for (int c = 0; c < 16; ++c)
        destaca(fila, c);
    h.border(4, 0, ultimo, 15, 0);
    h.border(fila, 1, fila, 15, 0);
    return h;
}

}  // namespace kalmeo::reports
