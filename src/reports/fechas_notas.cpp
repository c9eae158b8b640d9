/*
 * Reads from the database what a report-card form offers and looks up: its lists, the student
 * search, and the course and guardian of one student. Each function runs its own queries on the
 * connection passed in and returns plain texts, so nothing is shared between calls. Two links
 * matter: PeriodoInicialNotas gives a position in the list PeriodosNotas builds, and
 * EligeAlumnoBoletin needs the RUT as the search returns it. Years arrive as text and are turned
 * into numbers before they are bound.
 */
#include "reports/fechas_notas.h"

#include "academic/reportcards/boletin_periodo.h"
#include "common/lookups.h"
#include "common/patron_like.h"

namespace kalmeo::reports {

using common::textoCampo;
using platform::Connection;
using platform::RecordSet;

namespace {

// Empty parts keep their blank: a student without a maternal surname shows two blanks between the
// paternal surname and the given names.
QString junta(const QStringList& partes)
{
    return partes.join(QLatin1Char(' '));
}

}  // namespace

// Checks all the tables before answering, so one message names every empty one.
std::optional<QString> TablasVaciasNotas(Connection& cn)
{
    QString lineas;
    // The table names are plain ASCII, but the lines shown hold accented letters and so are read
    // as UTF-8 below.
    const std::pair<const char*, const char*> tablas[] = {
        {"codigos_ensenanza", "- TIPOS DE ENSEÑANZA"}, {"periodos", "- PERÍODOS"}, {"cursos", "- CURSOS"}};
    for (const auto& [tabla, linea] : tablas)
        if (common::TablaVacia(QString::fromLatin1(tabla), cn))
            lineas += QString::fromUtf8(linea) + QLatin1Char('\n');
    if (lineas.isEmpty())
        return std::nullopt;
    return QStringLiteral("No es posible continuar, las siguientes tablas\nse encuentran vacías : \n\n") + lineas +
           QStringLiteral("\n\nIngrese la información correspondiente.");
}

QStringList AgnosNotas(Connection& cn)
{
    const RecordSet rs = cn.query(QStringLiteral("SELECT DISTINCT anno_mat FROM matriculas ORDER BY anno_mat DESC"));
    QStringList agnos;
    for (qsizetype i = 0; i < rs.recordCount(); ++i)
        agnos << textoCampo(rs.at(i, 0));
    return agnos;
}

QStringList EnsenanzasNotas(Connection& cn)
{
    const RecordSet rs = cn.query(QStringLiteral("SELECT des_ens FROM codigos_ensenanza ORDER BY ord_ens"));
    QStringList lista;
    for (qsizetype i = 0; i < rs.recordCount(); ++i)
        lista << textoCampo(rs.at(i, 0));
    return lista;
}

std::vector<PeriodoNotas> PeriodosNotas(const QString& campus, Connection& cn)
{
    const RecordSet rs =
            cn.query(QStringLiteral("SELECT DISTINCT num_per, des_per FROM periodos ORDER BY num_per"));
    std::vector<PeriodoNotas> lista;
    // Without period rows the list stays empty: neither the third trimester nor ANUAL is added on
    // its own.
    if (rs.isEmpty())
        return lista;
    // Campuses that read their two period rows as trimesters and add the third.
    static const QStringList campusTrimestrales = {QStringLiteral("QRH001")};
    const bool trimestres = campusTrimestrales.contains(campus);
    for (qsizetype i = 0; i < rs.recordCount(); ++i) {
        QString texto = textoCampo(rs.at(i, 1));
        // "PRIMER SEMESTRE" reads "PRIMER TRIMESTRE"; a description too short to hold a
        // "SEMESTRE" is shown whole.
        if (trimestres && texto.size() >= 9)
            texto = texto.left(texto.size() - 9) + QStringLiteral(" TRIMESTRE");
        lista.push_back({texto, textoCampo(rs.at(i, 0))});
    }
    // The third trimester has no row of its own: it follows the campus's rows.
    if (trimestres)
        lista.push_back({QStringLiteral("TERCER TRIMESTRE"), QStringLiteral("2")});
    lista.push_back({QStringLiteral("ANUAL"), academic::kCodigoAnual});
    return lista;
}

// The result is a position from 0, not a period code. With two period rows, position 2 is ANUAL,
// but on a trimester campus it is the third trimester. Any other setting, the empty text included,
// gives 2.
int PeriodoInicialNotas(Connection& cn)
{
    const QString semestre =
            common::TraeDato(QStringLiteral("cfg"), QStringLiteral("valor"), QStringLiteral("param = 'semestre'"), {}, cn)
                    .trimmed();
    if (semestre == QLatin1String("1"))
        return 0;
    if (semestre == QLatin1String("2"))
        return 1;
    return 2;
}

// Returned without the trimming that PeriodoInicialNotas gives its own setting. PeriodosNotas
// matches a campus by its exact text.
QString CampusActual(Connection& cn)
{
    return common::TraeDato(QStringLiteral("cfg"), QStringLiteral("valor"), QStringLiteral("param = 'CODVQ'"), {}, cn);
}

std::vector<AlumnoBuscado> BuscaAlumnosBoletin(const QString& prefijo, Connection& cn)
{
    // EXISTS keeps a student with course rows in several years to one entry, where a join would
    // repeat the row. The ESCAPE character has to be the one PatronLike puts before a typed
    // wildcard.
    const RecordSet rs = cn.query(
            QStringLiteral("SELECT DISTINCT p.ci_alu, p.ape_pat_alu, p.ape_mat_alu, p.nom_alu FROM postulantes p "
                           "WHERE EXISTS (SELECT 1 FROM alu_x_cur a WHERE a.ci_alu = p.ci_alu) "
                           "AND p.ape_pat_alu LIKE ? ESCAPE '!' ORDER BY p.ape_pat_alu, p.ape_mat_alu, p.nom_alu"),
            {common::PatronLike(prefijo, common::Coincidencia::Prefijo)});
    std::vector<AlumnoBuscado> lista;
    for (qsizetype i = 0; i < rs.recordCount(); ++i) {
        const QString paterno = textoCampo(rs.at(i, 1)), materno = textoCampo(rs.at(i, 2)),
                      nombres = textoCampo(rs.at(i, 3));
        lista.push_back({textoCampo(rs.at(i, 0)), junta({paterno, materno, nombres}), junta({nombres, paterno, materno})});
    }
    return lista;
}

// Looks up the guardian first, so those fields are filled even when the student has no course that
// year. Callers must test conCurso before using the course fields.
AlumnoElegido EligeAlumnoBoletin(const QString& rut, const QString& anno, Connection& cn)
{
    AlumnoElegido e;
    const int agno = static_cast<int>(academic::ValorNumero(anno.trimmed()));
    e.rutApoderado = common::TraeDato(QStringLiteral("apo_x_alu"), QStringLiteral("rut_apo"),
                                      QStringLiteral("ci_alu = ? AND agno = ?"), {rut, agno}, cn);
    const RecordSet apo = cn.query(
            QStringLiteral("SELECT noms_apo, ape1_apo, ape2_apo FROM apoderados WHERE rut_apo = ? LIMIT 1"),
            {e.rutApoderado});
    // Two blanks are what junta gives for three empty names, so a missing guardian reads the same
    // as one with no names stored.
    e.apoderado = apo.isEmpty() ? QStringLiteral("  ")
                                : junta({textoCampo(apo.at(0, 0)), textoCampo(apo.at(0, 1)), textoCampo(apo.at(0, 2))});

    // Both course queries select the same four columns in the same order, because the reading
    // further down serves whichever of them found a row.
    RecordSet curso = cn.query(
            QStringLiteral("SELECT ci_alu, cod_ens, num_gra, let_cur FROM alu_x_cur "
                           "WHERE ci_alu = ? AND UPPER(activo_alu) = 'SI' AND agno = ? LIMIT 1"),
            {rut, agno});
    e.estado = QStringLiteral("ACTIVO");
    // Tried only when there is no active row. The fec_cam condition keeps out rows left behind by
    // a change of course, and the ordering takes the latest entry into a course.
    if (curso.isEmpty()) {
        curso = cn.query(QStringLiteral("SELECT ci_alu, cod_ens, num_gra, let_cur FROM alu_x_cur "
                                        "WHERE ci_alu = ? AND agno = ? AND UPPER(activo_alu) = 'NO' "
                                        "AND fec_cam = '1111-11-11' ORDER BY fec_ing_curso DESC LIMIT 1"),
                         {rut, agno});
        e.estado = QStringLiteral("RETIRADO");
    }
    // Clears the RETIRADO set before the second query was known to be empty, so a student without
    // a course carries no state.
    if (curso.isEmpty()) {
        e.estado.clear();
        return e;
    }
    e.conCurso = true;
    // The RUT is taken from the course row, as stored there, and not from the argument.
    e.rut = textoCampo(curso.at(0, 0));
    e.grado = textoCampo(curso.at(0, 2));
    e.letra = textoCampo(curso.at(0, 3));
    e.ensenanza = common::TraeDato(QStringLiteral("codigos_ensenanza"), QStringLiteral("des_ens"),
                                   QStringLiteral("cod_ens = ?"), {textoCampo(curso.at(0, 1))}, cn);
    return e;
}

std::vector<CursoNotas> CursosNotas(const QString& ensenanza, const QString& anno, Connection& cn)
{
    // The form works with descriptions while cursos is keyed by code, so the description is turned
    // into its code first.
    const QString codEns = common::TraeDato(QStringLiteral("codigos_ensenanza"), QStringLiteral("cod_ens"),
                                            QStringLiteral("des_ens = ?"), {ensenanza}, cn);
    const RecordSet rs = cn.query(QStringLiteral("SELECT num_gra, let_cur FROM cursos WHERE agno = ? AND cod_ens = ? "
                                                 "ORDER BY num_gra, let_cur"),
                                  {static_cast<int>(academic::ValorNumero(anno)), codEns});
    std::vector<CursoNotas> lista;
    for (qsizetype i = 0; i < rs.recordCount(); ++i)
        lista.push_back({textoCampo(rs.at(i, 0)), textoCampo(rs.at(i, 1))});
    return lista;
}

}  // namespace kalmeo::reports
