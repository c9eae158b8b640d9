/*
 * Produces the outputs of grade entry: a workbook of the grid, period statistics, the yearly
 * averages export and the ranking text files. The export rebuilds a grid in memory for each
 * subject from its locked grades and stores the averages that grid computes, one transaction per
 * subject. The ranking works the other way round, reading only averages already stored in
 * promedios. Progress callbacks are optional throughout and are called after the step they report.
 */
#include "academic/grades/exporta_notas.h"

#include "academic/grades/carga_notas.h"
#include "academic/grades/graba_notas.h"
#include "academic/grades/politica_notas.h"
#include "common/ini.h"
#include "common/lookups.h"
#include "data/alumnos_vigentes.h"
#include "data/promedios.h"
#include "data/notas.h"
#include "platform/paths.h"
#include "platform/retry.h"
#include "platform/text_file.h"
#include "platform/values.h"
#include "platform/workbook.h"

#include <QDateTime>
#include <QDir>
#include <QStandardPaths>

#include <map>

namespace kalmeo::academic {

using common::textoCampo;

namespace {

// Qt returns an empty string when it cannot determine the documents folder; the home folder then
// takes its place.
QString carpetaDocumentos()
{
    const QString documentos = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return documentos.isEmpty() ? QDir::homePath() : documentos;
}

// "5.650000" as the program writes a number: "5,65"; "6.0000" gives "6".
QString textoNumero(QString decimal)
{
    // Zeros are trimmed only behind a decimal point; without this test "10" would shrink to "1".
    if (decimal.contains(QLatin1Char('.'))) {
        while (decimal.endsWith(QLatin1Char('0')))
            decimal.chop(1);
        if (decimal.endsWith(QLatin1Char('.')))
            decimal.chop(1);
    }
    return decimal.replace(QLatin1Char('.'), QLatin1Char(','));
}

}  // namespace

void EscribeLibroGrilla(const GrillaNotas& grilla, const QString& ruta, const std::function<void(int)>& paso)
{
    platform::Workbook libro(ruta);
    const platform::Workbook::Format encabezado{true, 12};
    // Grid row and column numbers are used unchanged in the sheet, where counting also starts at
    // 0, so the headings land in the sheet's first row.
    for (int c = 1; c < grilla.columnas(); ++c)
        libro.writeText(0, c, grilla.texto(0, c), encabezado);
    for (int f = 1; f < grilla.filas(); ++f) {
        for (int c = 0; c < grilla.columnas(); ++c) {
            const QString texto = grilla.texto(f, c);
            if (texto == QLatin1String("Null"))
                continue;
            // The first column holds the student and is always written as text, even if it could
            // be read as a number. In the others, a text that readNumber does not accept stays
            // text.
            if (const std::optional<double> n = c > 0 ? platform::readNumber(texto) : std::nullopt)
                libro.writeNumber(f, c, *n);
            else
                libro.writeText(f, c, texto);
        }
        // An empty std::function throws when called, so the callback is tested first.
        if (paso)
            paso(f);
    }
    libro.close();
}

QString RutaLibroGrilla(const QString& curso, const QString& asignatura)
{
    const QString carpeta = carpetaDocumentos();
    QDir().mkpath(carpeta);
    // One arg() call fills all three places in a single pass, so a percent sign inside a course or
    // subject name is not taken for a placeholder. The time goes down to the second, so exports
    // made in different seconds get different names.
    const QString nombre =
        QStringLiteral("Notas %1 %2 %3.xlsx")
            .arg(curso, asignatura, QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss")));
    // Only the name goes through safeFileName; the folder is joined afterwards and keeps its
    // separators.
    return QDir(carpeta).filePath(platform::safeFileName(nombre));
}

QString EstadisticaPeriodo(const QString& entrada, const CursoElegido& curso, const QString& codSec, int codAsi,
                           platform::Connection& cn, std::optional<int> tipoEva)
{
    // The first character of the entry becomes part of a column name, which cannot be bound as a
    // value. Only the four names listed here get through; an empty entry gives "P" and returns
    // "0,0" without a query.
    const QString columna = QStringLiteral("P") + entrada.left(1).toUpper();
    if (columna != QLatin1String("PS") && columna != QLatin1String("P1") && columna != QLatin1String("P2") &&
        columna != QLatin1String("P3"))
        return QStringLiteral("0,0");
    QString condicion =
        QStringLiteral("cod_ens = ? AND num_gra = ? AND letra_curso = ? AND cod_sec = ? AND cod_asi = ?");
    platform::Params valores{curso.codEns, curso.numGra, curso.letra, codSec, codAsi};
    // The condition and its value are added together so that placeholders and values stay in step.
    // Without a kind, summative and formative averages are counted together.
    if (tipoEva) {
        condicion += QStringLiteral(" AND tipo_eva = ?");
        valores << *tipoEva;
    }
    return common::MinMaxPromedio(QStringLiteral("promedios"), columna, condicion, valores, cn);
}

ResultadoExportacion ExportaPromediosAnno(const QString& anno, const QString& campus, const QString& annoActual,
                                          const std::function<void(int, int)>& paso, platform::Connection& cn,
                                          int tipoEva)
{
    ResultadoExportacion resultado;
    // The layout, policy, general rule and double-grade year are read once and hold for the whole
    // run; only class lists and grades are read again for each subject.
    const DisenoNotas diseno = LeeDiseno(cn);
    const PoliticaNotas& politica = PoliticaDe(campus);
    const ReglaGeneral regla = LeeReglaGeneral(annoActual, cn);

    // What the management lists offer: every course of the year within its teaching type's grades,
    // and every sector and subject assigned to it.
    const platform::RecordSet rs = cn.query(
        QStringLiteral("SELECT c.cod_ens, c.num_gra, c.let_cur, a.cod_sec, MIN(s.nom_sec), a.cod_asi, MIN(sb.nom_asi), "
                       "MIN(sb.pn), MIN(sb.asi_elec) FROM cursos c "
                       "JOIN codigos_ensenanza ce ON ce.cod_ens = c.cod_ens "
                       "JOIN asi_x_cur_prof a ON a.cod_ens = c.cod_ens AND a.num_gra = c.num_gra "
                       "AND a.let_cur = c.let_cur AND a.agno = c.agno "
                       "JOIN subsectores sb ON sb.cod_ens = a.cod_ens AND sb.num_gra = a.num_gra "
                       "AND sb.cod_sec = a.cod_sec AND sb.cod_asi = a.cod_asi "
                       "JOIN sectores s ON s.cod_sec = a.cod_sec "
                       "WHERE c.agno = ? AND c.num_gra >= 1 AND c.num_gra <= CAST(ce.num_gra_max AS UNSIGNED) "
                       "GROUP BY c.cod_ens, c.num_gra, c.let_cur, a.cod_sec, a.cod_asi "
                       "ORDER BY MIN(ce.ord_ens), c.cod_ens, c.num_gra, c.let_cur, a.cod_sec, a.cod_asi"),
        {anno});
    // Counts course and subject pairs, not courses, and is the total that the progress callback
    // receives.
    const int total = static_cast<int>(rs.recordCount());
    const int annoDoble = LeeAnnoDobleNota(cn);

    // The course's students as last read, and the class-list rows they were read under.
    std::vector<data::FilaListaCurso> listaLeida;
    // Kept outside the transaction so that the subjects of one course share a single read of its
    // students. The query's order puts a course's subjects next to each other, which is what makes
    // remembering just one course enough.
    std::vector<AlumnoNotas> alumnosCurso;
    CursoElegido cursoLeido;
    for (qsizetype i = 0; i < rs.recordCount(); ++i) {
        const CursoElegido curso{textoCampo(rs.at(i, 0)), textoCampo(rs.at(i, 1)), textoCampo(rs.at(i, 2)), anno};
        const QString codSec = textoCampo(rs.at(i, 3));
        const QString nomSec = textoCampo(rs.at(i, 4));
        const int codAsi = rs.at(i, 5).toInt();
        const QString nomAsi = textoCampo(rs.at(i, 6));
        const int pn = static_cast<int>(platform::val(textoCampo(rs.at(i, 7))));
        const bool electiva = textoCampo(rs.at(i, 8)) == QLatin1String("S");
        const SeleccionNotas seleccion{curso.codEns, curso.numGra.toInt(), anno.toInt(), codSec, codAsi, annoDoble};
        const ContextoPromedios ctx = ContextoDe(politica, seleccion, pn, regla, diseno);
        data::CursoAsignatura clave = ClaveDe(curso, codSec, codAsi);
        // The kind of grade is part of the key, so the grades locked below and the averages stored
        // at the end belong to the same kind.
        clave.tipoEva = tipoEva;
        // Each subject's averages come from its grades as stored at that moment, read under lock in
        // the transaction that stores them, for the students the course has at that moment: its
        // class list is read again under the lock a change of course or a withdrawal takes, so a
        // student moved in while the run walks the course is taken, and one moved out gets nothing.
        const QStringList rechazos = platform::retryTransaction(cn, [&] {
            // The list starts empty in each attempt, so a transaction that is run again does not
            // report its rejections twice.
            QStringList rechazados;
            platform::Transaction tx(cn);
            // The class list is locked before anything else is read, so the students taken below
            // are those the course has in this transaction.
            std::vector<data::FilaListaCurso> lista =
                data::BloqueaListaCurso({curso.codEns, curso.numGra.toInt(), curso.letra}, anno.toInt(), cn);
            // The list alone is not enough to compare: two courses without students would have
            // equal lists, so the course itself is checked as well.
            const bool otroCurso = curso.codEns != cursoLeido.codEns || curso.numGra != cursoLeido.numGra ||
                                   curso.letra != cursoLeido.letra;
            if (otroCurso || lista != listaLeida) {
                // Forgotten first: a failure below leaves nothing to trust at the next try.
                cursoLeido = {};
                alumnosCurso = LeeAlumnos(curso, std::nullopt, cn);
                listaLeida = std::move(lista);
                // Set last, once students and list are both in place; until then the empty course
                // forces a new read.
                cursoLeido = curso;
            }
            // The students of an elective depend on the subject as well as the course, so they are
            // read for each such subject and never taken from the shared list.
            const std::vector<AlumnoNotas> alumnos =
                electiva ? LeeAlumnos(curso, Electiva{codSec, codAsi}, cn) : alumnosCurso;
            QStringList ruts;
            for (const AlumnoNotas& a : alumnos)
                ruts << a.ciAlu;
            NotasGuardadas guardadas;
            // Grades are keyed by student, period and type, the form in which CargaNotas looks
            // them up. Only the strings of the students just listed are locked.
            for (data::FilaNota& n : data::BloqueaNotas(clave, ruts, cn))
                guardadas.notas[{n.ciAlu, n.numPer, n.codEva}] = std::move(n.nota);
            // The order matters: the layout gives the columns, the students give the rows, and
            // only then can the grades be placed and averaged. This grid exists only for the
            // calculation and is never shown.
            GrillaNotas grilla(diseno);
            LlenaAlumnos(grilla, alumnos, politica, false);
            CargaNotas(grilla, guardadas, ctx);

            std::vector<data::PromedioExportado> filas;
            // Row 0 holds the headings, so students start at 1.
            for (int f = 1; f < grilla.filas(); ++f) {
                const QString etiqueta = grilla.texto(f, 0);
                data::PromedioExportado e;
                e.ciAlu = grilla.alumno(f).ciAlu;
                // Stops at three periods, the number promedios has columns for, or earlier when
                // the school has fewer.
                for (int p = 0; p < std::min(diseno.numPeriodos(), 3); ++p) {
                    // Averages are whole tenths, so 58 stands for 5,8. A missing one counts as 0
                    // and is passed over, while one above the maximum is told and its period left
                    // unset.
                    const int v = grilla.promedioPeriodo(f, p).value_or(0);
                    if (v > kNotaMaxima)
                        rechazados << RechazoPeriodo(p, v, etiqueta, nomSec, nomAsi);
                    else if (v > 0)
                        e.periodos[static_cast<size_t>(p)] = v;
                }
                // One valid period average is enough to let the row be created: 0, 58, 0 gives
                // true. A student whose period averages are all missing or rejected gives false,
                // even with a general or final one.
                e.crea = e.periodos[0] || e.periodos[1] || e.periodos[2];
                // A missing general average leaves the field at its default, whereas a missing
                // final one below is set to 0.
                if (const std::optional<int> pg = grilla.promedioGeneral(f)) {
                    if (*pg > kNotaMaxima)
                        rechazados << RechazoGeneral(*pg, etiqueta, nomSec, nomAsi);
                    else
                        e.pg = *pg;
                }
                const int nf = grilla.notaFinal(f).value_or(0);
                if (nf > kNotaMaxima)
                    rechazados << RechazoFinal(nf, etiqueta, nomSec, nomAsi);
                else
                    e.nf = nf;
                filas.push_back(e);
            }
            // Stored inside the transaction that holds the locks, so the averages match the grades
            // they were computed from until the commit.
            data::ExportaPromedios(clave, filas, cn);
            tx.commit();
            return rechazados;
        });
        // Reached only after the subject's commit. If a later subject fails for good, the averages
        // of the earlier ones stay stored.
        resultado.rechazos += rechazos;
        ++resultado.asignaturas;
        if (paso)
            paso(resultado.asignaturas, total);
    }
    return resultado;
}

QString CarpetaRanking()
{
    const QString porDefecto = QDir(carpetaDocumentos()).filePath(QStringLiteral("Ranking"));
    return common::LeeIni(QStringLiteral("KALMEO.INI"), QStringLiteral("Notas"), QStringLiteral("CarpetaRanking"),
                          porDefecto);
}

QStringList LineasRanking(const CursoElegido& curso, platform::Connection& cn)
{
    // NULLIF turns a 0 into null, which AVG ignores: 6.0, 0.0 and 5.0 average 5.5, not 3.67.
    // COALESCE gives 0 to a student with no other value, who therefore comes last. ORDER BY 5
    // refers to the average, the fifth column; ties go by name, then RUN.
    const platform::RecordSet rs = cn.query(
        QStringLiteral("SELECT p.ape_pat_alu, p.ape_mat_alu, p.nom_alu, p.ci_alu, COALESCE(AVG(NULLIF(pr.p1, 0)), 0) "
                       "FROM promedios pr JOIN postulantes p ON p.ci_alu = pr.ci_alu "
                       "WHERE pr.cod_ens = ? AND pr.num_gra = ? AND pr.letra_curso = ? AND pr.tipo_eva = 0 "
                       "GROUP BY p.ci_alu, p.ape_pat_alu, p.ape_mat_alu, p.nom_alu "
                       "ORDER BY 5 DESC, p.ape_pat_alu, p.ape_mat_alu, p.nom_alu, p.ci_alu"),
        {curso.codEns, curso.numGra, curso.letra});
    QStringList lineas;
    for (qsizetype i = 0; i < rs.recordCount(); ++i) {
        const QString promedio = (textoNumero(rs.at(i, 4).toString()) + QStringLiteral("0000")).left(7);
        lineas << promedio + QStringLiteral(" - ") + textoCampo(rs.at(i, 0)) + QLatin1Char(' ') +
                      textoCampo(rs.at(i, 1)) + QLatin1Char(' ') + textoCampo(rs.at(i, 2)) + QLatin1Char(' ') +
                      textoCampo(rs.at(i, 3));
    }
    return lineas;
}

QStringList EscribeRanking(const std::vector<CursoElegido>& cursos, const QString& carpeta,
                           const std::function<void(int)>& paso, platform::Connection& cn)
{
    // mkpath also succeeds when the folder already exists, so this throws only if the folder
    // cannot be made, before any course is read.
    if (!QDir().mkpath(carpeta))
        throw platform::FileError(carpeta, QStringLiteral("no se pudo crear la carpeta"));
    QStringList escritos;
    int hechos = 0;
    for (const CursoElegido& curso : cursos) {
        const QStringList lineas = LineasRanking(curso, cn);
        if (!lineas.isEmpty()) {
            // Teaching type, grade and letter make the name. The year is not part of it, as the
            // lines cover every stored year of that course.
            const QString ruta = QDir(carpeta).filePath(platform::safeFileName(
                curso.codEns + QLatin1Char('-') + curso.numGra + curso.letra + QStringLiteral(".txt")));
            platform::writeTextFile(ruta, lineas);
            escritos << ruta;
        }
        // Counts the courses gone through, including those that got no file, so the count can
        // exceed the number of paths returned.
        if (paso)
            paso(++hechos);
    }
    return escritos;
}

}  // namespace kalmeo::academic
