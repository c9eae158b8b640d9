/*
 * Reads the received cheques for the follow-up and management grids, fills the lists and searches
 * used to select them, and writes the same cheques to a workbook. The grid queries share one
 * column list, and each adds its own state columns and condition; the values are bound in the
 * order of their placeholders. Text searches compare by prefix through PatronLike, whose patterns
 * go with ESCAPE '!' in the SQL. The export has its own query, with one row per cheque and
 * student, and depends on temp_che being filled first when it does not go by cheque date.
 */
#include "finance/cheques/seguimiento_cheques.h"

#include "common/patron_like.h"
#include "data/estados_cheques.h"
#include "platform/workbook.h"

namespace kalmeo::finance {

using common::Coincidencia;
using common::PatronLike;
using platform::Connection;

namespace {

// Ends in a comma and names the table c, so each query built on it must add at least one more
// column and use that alias.
const QString kColumnasCheque = QStringLiteral(
    "SELECT c.folio_chq, c.cta_cte AS `Cta. Cte.`, CONCAT(c.chq_serie, ' ', c.chq_numero) AS `Numero Cheque`, "
    "c.monto_chq AS `Monto`, c.chq_fecha AS `Fecha`, c.run_titular AS `Rut.Tit.`, c.nom_titular AS `Titular`, ");

// CONCAT_WS leaves out null parts, so a missing surname does not turn the whole name null. The
// same expression is shown and searched, with the surnames first, and needs postulantes under the
// alias p.
const QString kNombreAlumno = QStringLiteral("CONCAT_WS(' ', p.ape_pat_alu, p.ape_mat_alu, p.nom_alu)");
const QString kNombreApoderado = QStringLiteral("CONCAT_WS(' ', a.ape1_apo, a.ape2_apo, a.noms_apo)");

// The condition is joined to the SQL as it comes, so it must be fixed text with every outside
// value in valores. A cheque whose cod_estado has no row in fnza_estados_cheques is not listed,
// while a missing factoring or return code only shows blank.
platform::RecordSet chequesSeguimiento(const QString& condicion, const platform::Params& valores, Connection& cn)
{
    return cn.query(kColumnasCheque +
                        QStringLiteral("e.estado AS `Estado`, COALESCE(f.factoring, '') AS `Factoring`, "
                                       "COALESCE(d.estado, '') AS `Devuelto` FROM fnza_cheques_recibidos c "
                                       "JOIN fnza_estados_cheques e ON e.cod_est = c.cod_estado "
                                       "LEFT JOIN fnza_factoring f ON f.cod_fac = c.cod_factoring "
                                       "LEFT JOIN fnza_codigos_cheque_devuelto d ON d.cod_est = c.cod_devuelto WHERE ") +
                        condicion,
                    valores);
}

QStringList primeraColumna(const platform::RecordSet& rs)
{
    QStringList l;
    for (qsizetype i = 0; i < rs.recordCount(); ++i)
        l << rs.at(i, 0).toString();
    return l;
}

}  // namespace

platform::RecordSet ChequesSeguimientoPorFecha(const QDate& desde, const QDate& hasta, Connection& cn)
{
    return chequesSeguimiento(QStringLiteral("c.chq_fecha BETWEEN ? AND ?"), {desde, hasta}, cn);
}

platform::RecordSet ChequesSeguimientoPorTitular(const QString& runTitular, const QString& agno, Connection& cn)
{
    return chequesSeguimiento(QStringLiteral("c.run_titular = ? AND YEAR(c.chq_fecha) = ?"), {runTitular, agno}, cn);
}

// The name must match whole, accents and capitals included; any other gives an empty text. The
// codes are texts of three digits, as EnsenanzasGestion pads them.
QString CodigoEnsenanzaGestion(const QString& nombre)
{
    static const std::pair<const char*, const char*> tabla[] = {
        {"Educación Parvularia", "010"},
        {"Educación General Básica", "110"},
        {"Educación Media H/C niños y jóvenes", "310"},
        {"Otros Tipos (Pre Kinder)", "996"},
    };
    for (const auto& [texto, codigo] : tabla)
        if (nombre == QString::fromUtf8(texto))
            return QString::fromLatin1(codigo);
    return {};
}

// Each mode writes a subquery of guardian RUNs together with its values, and the final query lists
// those guardians' cheques of the year. Because it is an IN, a guardian with two students in the
// course does not bring a cheque twice.
platform::RecordSet ChequesGestion(const SeleccionGestion& s, Connection& cn)
{
    QString apoderados;
    platform::Params valores;
    switch (s.modo) {
    case ModoGestion::Curso:
        apoderados = QStringLiteral("SELECT aa.rut_apo FROM alu_x_cur x JOIN apo_x_alu aa ON aa.ci_alu = x.ci_alu "
                                    "AND aa.agno = x.agno WHERE x.num_gra = ? AND x.cod_ens = ? AND x.agno = ?");
        valores = {s.nivel.trimmed(), CodigoEnsenanzaGestion(s.ensenanza), s.agno.trimmed()};
        // Without a letter the whole level is taken, all its courses together.
        if (s.letra) {
            apoderados += QStringLiteral(" AND x.let_cur = ?");
            valores << *s.letra;
        }
        break;
    case ModoGestion::Apoderado:
        // A subquery of one bound value, so that this mode fits the same IN as the others.
        apoderados = QStringLiteral("SELECT ?");
        valores = {s.rut};
        break;
    // The LIMIT sits inside a derived table because MySQL does not accept it directly in an IN
    // subquery.
    case ModoGestion::Alumno:
        // Only the student's first guardian row of the year counts.
        apoderados = QStringLiteral("SELECT * FROM (SELECT rut_apo FROM apo_x_alu WHERE ci_alu = ? AND agno = ? LIMIT 1) g");
        valores = {s.rut, s.agno};
        break;
    }
    // The year's placeholder comes after the subquery, so its value goes last. For a course with a
    // letter the order is level, teaching code, year, letter, year.
    valores << s.agno;
    // The state shown here is the description of estado_chq, a different column and catalogue from
    // the cod_estado that chequesSeguimiento shows.
    return cn.query(kColumnasCheque + QStringLiteral("e.descripcion AS `Estado` FROM fnza_cheques_recibidos c "
                                                     "JOIN fnza_cod_estado_chq e ON e.estado_chq = c.estado_chq "
                                                     "WHERE c.run_apo IN (") +
                        apoderados + QStringLiteral(") AND YEAR(c.chq_fecha) = ?"),
                    valores);
}

// Only the teachings with enrolments in that year. The code is padded to three digits, so 10 comes
// out as "010".
std::vector<common::ItemCodigo> EnsenanzasGestion(int agno, Connection& cn)
{
    const platform::RecordSet rs = cn.query(
        QStringLiteral("SELECT e.des_ens, LPAD(e.cod_ens, 3, '0') FROM codigos_ensenanza e WHERE e.cod_ens IN "
                       "(SELECT m.cod_ens FROM matriculas m WHERE m.anno_mat = ?) ORDER BY e.ord_ens"),
        {agno});
    std::vector<common::ItemCodigo> v;
    for (qsizetype i = 0; i < rs.recordCount(); ++i)
        v.push_back({rs.at(i, 0).toString(), rs.at(i, 1).toString()});
    return v;
}

QStringList NivelesGestion(int agno, const QString& codEns, Connection& cn)
{
    return primeraColumna(cn.query(QStringLiteral("SELECT DISTINCT num_gra FROM matriculas WHERE cod_ens = ? "
                                                  "AND anno_mat = ? ORDER BY num_gra"),
                                   {codEns, agno}));
}

// The letters come from alu_x_cur while the levels come from matriculas, so a level on offer can
// have no letters.
QStringList LetrasGestion(int agno, const QString& codEns, const QString& nivel, Connection& cn)
{
    return primeraColumna(cn.query(QStringLiteral("SELECT DISTINCT let_cur FROM alu_x_cur WHERE cod_ens = ? AND agno = ? "
                                                  "AND num_gra = ? ORDER BY let_cur"),
                                   {codEns, agno, nivel.trimmed()}));
}

QStringList BuscaAlumnosConCheque(const QString& texto, bool porRut, Connection& cn)
{
    // The chosen expression fills both places of %1, so what is listed is exactly what the prefix
    // was compared with. A student appears only if the cheque's guardian was theirs in the year of
    // the cheque's date.
    const QString campo = porRut ? QStringLiteral("p.ci_alu") : kNombreAlumno;
    return primeraColumna(cn.query(QStringLiteral("SELECT DISTINCT %1 FROM fnza_cheques_recibidos c "
                                                  "JOIN apo_x_alu aa ON aa.rut_apo = c.run_apo AND aa.agno = YEAR(c.chq_fecha) "
                                                  "JOIN postulantes p ON p.ci_alu = aa.ci_alu WHERE %1 LIKE ? ESCAPE '!'")
                                       .arg(campo),
                                   {PatronLike(texto, Coincidencia::Prefijo)}));
}

QStringList BuscaApoderadosConCheque(const QString& texto, bool porRut, Connection& cn)
{
    // The RUNs of guardians on record only, as the names: one without its record could not be
    // searched, its name box left empty.
    if (porRut)
        return primeraColumna(cn.query(QStringLiteral("SELECT DISTINCT c.run_apo FROM fnza_cheques_recibidos c "
                                                      "JOIN apoderados a ON a.rut_apo = c.run_apo "
                                                      "WHERE c.run_apo LIKE ? ESCAPE '!'"),
                                       {PatronLike(texto, Coincidencia::Prefijo)}));
    // DISTINCT works on the name alone here, so two guardians with the same full name make one
    // entry.
    return primeraColumna(cn.query(QStringLiteral("SELECT DISTINCT %1 FROM apoderados a WHERE a.rut_apo IN "
                                                  "(SELECT run_apo FROM fnza_cheques_recibidos) AND %1 LIKE ? ESCAPE '!'")
                                       .arg(kNombreApoderado),
                                   {PatronLike(texto, Coincidencia::Prefijo)}));
}

// A prefix can fit several students, and the order decides which is taken. With the same surnames,
// "Ana" also fits "Ana María", but the shorter name sorts first and its RUN is returned.
QString RunAlumnoDeNombre(const QString& nombre, Connection& cn)
{
    return cn.scalar(QStringLiteral("SELECT p.ci_alu FROM postulantes p WHERE %1 LIKE ? ESCAPE '!' "
                                    "ORDER BY p.ape_pat_alu, p.ape_mat_alu, p.nom_alu LIMIT 1")
                         .arg(kNombreAlumno),
                     {PatronLike(nombre, Coincidencia::Prefijo)})
        .toString();
}

QString NombreAlumnoDeRun(const QString& run, Connection& cn)
{
    return cn.scalar(QStringLiteral("SELECT %1 FROM postulantes p WHERE p.ci_alu = ?").arg(kNombreAlumno), {run}).toString();
}

// Returns the number of rows written, not of cheques: a cheque with two students takes two rows,
// each with its full amount. A cheque with no linked student still has one row with the student
// blank, but one whose guardian, bank or state has no record is left out by the inner joins.
qint64 exporta_planilla_cheques(ExportaPor por, const QDate& inicial, const QDate& final_, const QString& ruta,
                                const std::function<void(qint64, qint64)>& avance, Connection& cn)
{
    QString condicion;
    platform::Params valores;
    if (por == ExportaPor::Fechas) {
        data::BorraTempChe(cn);
        condicion = QStringLiteral("c.chq_fecha BETWEEN ? AND ?");
        valores = {inicial, final_};
    } else {
        // Must run before the query and on the same connection, since the condition below takes
        // its folios from temp_che.
        data::ArmaTempChe(inicial, final_, cn);
        condicion = QStringLiteral("c.folio_chq IN (SELECT folio_chq FROM temp_che)");
    }
    // One row per cheque and student of its links (a student with an applicant row), so that no
    // student of a cheque is hidden.
    const platform::RecordSet rs = cn.query(
        QStringLiteral("SELECT e.nom_est, c.run_titular, c.nom_titular, c.run_apo, "
                       "  CONCAT_WS(' ', a.noms_apo, a.ape1_apo, a.ape2_apo), s.run_alu, "
                       "  CONCAT_WS(' ', p.ape_pat_alu, p.ape_mat_alu, p.nom_alu), b.descripcion, c.cta_cte, "
                       "  CONCAT(c.chq_serie, '-', c.chq_numero), c.chq_fecha, c.monto_chq, ec.estado, "
                       "  COALESCE(f.factoring, ''), COALESCE(d.estado, '') "
                       "FROM fnza_cheques_recibidos c "
                       "JOIN apoderados a ON a.rut_apo = c.run_apo "
                       "JOIN fnza_cod_banco b ON b.banco = c.banco "
                       "JOIN fnza_estados_cheques ec ON ec.cod_est = c.cod_estado "
                       "JOIN (SELECT nom_est FROM establecimientos LIMIT 1) e "
                       "LEFT JOIN fnza_codigos_cheque_devuelto d ON d.cod_est = c.cod_devuelto "
                       "LEFT JOIN fnza_factoring f ON f.cod_fac = c.cod_factoring "
                       "LEFT JOIN (SELECT DISTINCT v.folio_chq, v.run_alu FROM fnza_chq_mvto v "
                       "  JOIN postulantes q ON q.ci_alu = v.run_alu) s ON s.folio_chq = c.folio_chq "
                       "LEFT JOIN postulantes p ON p.ci_alu = s.run_alu WHERE ") +
            condicion,
        valores);

    platform::Workbook libro(ruta);
    const platform::CellFormat encabezado{.bold = true, .size = 12};
    platform::CellFormat conBorde = encabezado;
    conBorde.border = 0xFF0000;
    const char* titulos[] = {"Colegio", "Rut. Tit.", "Titular", "Rut. Apo.", "Apoderado", "Rut. Alu.", "Alumno", "Banco",
                             "Cta. Cte.", "Nº Cheque", "Fecha", "Monto", "Estado", "Factoring", "Devuelto"};
    // The first ten headings, up to the cheque number, carry the border; the last five have only
    // the bold type.
    for (int col = 0; col < 15; ++col)
        libro.writeText(0, col, QString::fromUtf8(titulos[col]), col < 10 ? conBorde : encabezado);
    const qint64 total = rs.recordCount();
    platform::CellFormat miles;
    miles.numbers = QStringLiteral("#,##0");
    for (qsizetype i = 0; i < total; ++i) {
        // Row 0 holds the headings, so record i goes to row i + 1. With three records the rows are
        // 1 to 3, and the last progress call is avance(3, 3).
        const int fila = static_cast<int>(i) + 1;
        for (int col = 0; col < 15; ++col) {
            const platform::Field campo = rs.at(i, col);
            if (col == 10) {
                // A cheque without a valid date leaves its cell unwritten.
                if (campo.toDate().isValid())
                    libro.writeDate(fila, col, campo.toDate());
            } else if (col == 11) {
                // Written as a number with thousands separators, so that the sheet can add the
                // column up.
                libro.writeNumber(fila, col, static_cast<double>(campo.toLongLong()), miles);
            } else {
                // Accounts, numbers and RUTs stay text ("00123", "1-5"), and so does a name
                // beginning with "=".
                libro.writeText(fila, col, campo.toString());
            }
        }
        // The progress callback is optional; calling an empty std::function would throw.
        if (avance)
            avance(fila, total);
    }
    libro.close();
    return total;
}

}  // namespace kalmeo::finance
