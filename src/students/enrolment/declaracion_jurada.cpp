/*
 * Produces the yearly attendance declaration and the certificate drawn from it, both resting on
 * the flags in `dj_asistencia`. GeneraDeclaracion refills those flags and reads them back as
 * lines, which EscribeDeclaracion writes to a text file and a workbook under the name
 * NombreDeclaracion builds. The certificate side reads the stored flags and does not compute them,
 * so the year's declaration has to be generated before its students can be found or certified. The
 * search functions help to settle on a name and a RUN; ImprimeCertificadoDj then checks the
 * student, stores the certificate and returns the values for the template.
 */
#include "students/enrolment/declaracion_jurada.h"

#include "common/anchos.h"
#include "common/lookups.h"
#include "common/patron_like.h"
#include "data/declaracion_jurada.h"
#include "finance/shared/archivo_cobranza.h"
#include "platform/retry.h"
#include "students/enrolment/nomina_matriculados.h"
#include "platform/workbook.h"

#include <QDir>

namespace kalmeo::students {

using platform::Connection;

namespace {

// Shown both for a student without a confirmed active enrolment and for an enrolled one who has no
// flag in the year's declaration.
const QString kNoMatriculadoDj = QStringLiteral("Este alumno no se encuentra matriculado en el año tributado");

// The students a certificate of the year can be for: enrolled in the year, with a flag of its
// declaration.
const QString kAlumnosDj = QStringLiteral(
    "FROM postulantes p WHERE EXISTS (SELECT 1 FROM matriculas m WHERE m.ci_alu = p.ci_alu AND m.anno_mat = ?) "
    "AND EXISTS (SELECT 1 FROM dj_asistencia d WHERE d.ci_alu = p.ci_alu AND d.agno = ?) ");
// Surnames come first. CONCAT_WS skips a NULL part, so a missing maternal surname leaves no double
// blank. The searches and the exact look-ups share this expression: a name picked from
// BuscaNombresDj has to equal, character for character, what RunDeNombreDj compares it with.
const QString kNombreDj = QStringLiteral("CONCAT_WS(' ', p.ape_pat_alu, p.ape_mat_alu, p.nom_alu)");

// Builds one template assignment with the value as quoted text: `ci_alu` and 12700101-4 give
// ci_alu = '12700101-4'. The certificate's number goes without quotes and is therefore put
// together apart.
QString formulaDj(const char* nombre, const QString& valor)
{
    return QString::fromLatin1(nombre) + QStringLiteral(" = '") + valor + QLatin1Char('\'');
}

}  // namespace

int AsistenciaMinimaDj(Connection& cn)
{
    return common::AjusteEnteroCfg("DJAsistenciaMinima", 85, 1, 100, cn);
}

int PrimerAnnoDj(Connection& cn)
{
    return common::AjusteEnteroCfg("DJPrimerAgno", 2005, 1900, 9999, cn);
}

// The refill is committed before the lines are read, so the query sees the new flags. It takes the
// ministry number without its last two characters (1234-5 gives 1234) and puts 'N' for a student
// who has no flag row, so an active course place is not lost for want of one.
std::vector<LineaDeclaracion> GeneraDeclaracion(int agno, Connection& cn)
{
    // Read once, outside the retried block, so that a repeated attempt applies the same minimum.
    const int minimo = AsistenciaMinimaDj(cn);
    // The transaction is opened inside the block: each attempt starts its own and repeats the
    // whole refill.
    platform::retryTransaction(cn, [&] {
        platform::Transaction tx(cn);
        data::RellenaAsistenciaDeclaracion(agno, minimo, cn);
        tx.commit();
    });
    // One line per active course place (two places, two lines), crossed with the school's row.
    const platform::RecordSet rs = cn.query(
        QStringLiteral("SELECT LEFT(e.rdb, GREATEST(CHAR_LENGTH(e.rdb) - 2, 0)), a.ci_alu, "
                       "COALESCE(d.porcentaje, 'N') FROM alu_x_cur a CROSS JOIN establecimientos e "
                       "LEFT JOIN dj_asistencia d ON d.agno = a.agno AND d.ci_alu = a.ci_alu "
                       "WHERE a.agno = ? AND a.activo_alu = 'SI' ORDER BY a.ci_alu, a.cod_ens, a.num_gra, e.rdb"),
        {agno});
    std::vector<LineaDeclaracion> v;
    v.reserve(static_cast<size_t>(rs.recordCount()));
    for (qsizetype i = 0; i < rs.recordCount(); ++i) {
        const QString run = rs.at(i, 1).toString();
        // Drops the dash before the check digit: 12700101-4 has ten characters, the first eight
        // are 12700101 and the last is 4, giving 127001014. This counts on the stored RUN having
        // the dash in the last place but one.
        v.push_back({rs.at(i, 0).toString(), run.left(run.size() - 2) + run.right(1), rs.at(i, 2).toString()});
    }
    return v;
}

QString NombreDeclaracion(const QString& nomEst, const QDateTime& momento)
{
    QString parte;
    // A name of fifteen characters or fewer leaves nothing here, and the file name then has two
    // underscores in a row after "dj".
    for (const QChar c : nomEst.mid(15)) {
        // Accented letters pass, digits must be ASCII, a blank becomes "_" and other characters
        // are dropped: "San José (2)" ends as "San_José_2".
        if (c.isLetter() || (c.unicode() < 128 && c.isDigit()) || c == QLatin1Char('-') || c == QLatin1Char('_'))
            parte += c;
        else if (c == QLatin1Char(' '))
            parte += QLatin1Char('_');
    }
    // In the date "MM" is the month, in the time "mm" is the minutes. 5 March 2026 at 14:07:09
    // gives 05-03-2026_140709; two exports of a school within the same second get the same name.
    return QStringLiteral("dj_") + parte + QLatin1Char('_') + momento.date().toString(QStringLiteral("dd-MM-yyyy")) +
           QLatin1Char('_') + momento.time().toString(QStringLiteral("HHmmss"));
}

QString NombreEstablecimientoDj(Connection& cn)
{
    // The condition also leaves out a row whose `rdb` is NULL, because in SQL that comparison is
    // not true.
    return common::TraeDato(QStringLiteral("establecimientos"), QStringLiteral("nom_est"), QStringLiteral("rdb <> ''"),
                            {}, cn);
}

ArchivosDeclaracion EscribeDeclaracion(const std::vector<LineaDeclaracion>& lineas, const QString& carpeta,
                                       const QString& nombre)
{
    ArchivosDeclaracion a{QDir(carpeta).filePath(nombre + QStringLiteral(".csv")),
                          QDir(carpeta).filePath(nombre + QStringLiteral(".xlsx"))};
    finance::ArchivoCobranza texto;
    texto.Crear_Archivo_Cobranza(a.texto);
    platform::Workbook libro(a.libro);
    // One loop feeds both files, so row i of the workbook and line i of the text hold the same
    // student. Neither gets a heading row: the data starts at row 0.
    for (int i = 0; i < static_cast<int>(lineas.size()); ++i) {
        const LineaDeclaracion& l = lineas[static_cast<size_t>(i)];
        // As text: the RUN keeps its leading zero, as in the file.
        libro.writeText(i, 0, l.rbd);
        libro.writeText(i, 1, l.run);
        libro.writeText(i, 2, l.marca);
        texto.AgregarRegistroCobranza(l.texto());
    }
    // Both files are closed before their paths go back to the caller.
    texto.cierra();
    libro.close();
    return a;
}

QStringList BuscaNombresDj(const QString& texto, int agno, Connection& cn)
{
    // The three name columns are selected because a DISTINCT query sorts by columns it selects;
    // the list takes just the joined name in column 0. Namesakes with equal name parts become one
    // entry. The year is bound twice, for the enrolment and for the flag, and ESCAPE '!' has to
    // agree with the escape character PatronLike writes.
    const platform::RecordSet rs =
        cn.query(QStringLiteral("SELECT DISTINCT ") + kNombreDj + QStringLiteral(", p.ape_pat_alu, p.ape_mat_alu, p.nom_alu ") +
                     kAlumnosDj + QStringLiteral("AND ") + kNombreDj +
                     QStringLiteral(" LIKE ? ESCAPE '!' ORDER BY p.ape_pat_alu, p.ape_mat_alu, p.nom_alu"),
                 {agno, agno, common::PatronLike(texto, common::Coincidencia::Prefijo)});
    QStringList v;
    for (qsizetype i = 0; i < rs.recordCount(); ++i)
        v << rs.at(i, 0).toString();
    return v;
}

QStringList BuscaRunsDj(const QString& texto, int agno, Connection& cn)
{
    // The placeholders run in the same order as in BuscaNombresDj: year of the enrolment, year of
    // the flag, pattern.
    const platform::RecordSet rs =
        cn.query(QStringLiteral("SELECT DISTINCT p.ci_alu ") + kAlumnosDj +
                     QStringLiteral("AND p.ci_alu LIKE ? ESCAPE '!' ORDER BY p.ci_alu"),
                 {agno, agno, common::PatronLike(texto, common::Coincidencia::Prefijo)});
    QStringList v;
    for (qsizetype i = 0; i < rs.recordCount(); ++i)
        v << rs.at(i, 0).toString();
    return v;
}

// Unlike the searches, this asks for an enrolment of the year but no flag. Among namesakes the
// lowest RUN in text order is taken.
QString RunDeNombreDj(const QString& nombre, int agno, Connection& cn)
{
    return cn
        .scalar(QStringLiteral("SELECT p.ci_alu FROM postulantes p WHERE ") + kNombreDj +
                    QStringLiteral(" = ? AND EXISTS (SELECT 1 FROM matriculas m WHERE m.ci_alu = p.ci_alu "
                                   "AND m.anno_mat = ?) ORDER BY p.ci_alu LIMIT 1"),
                {nombre, agno})
        .toString();
}

// Gives the name in the form RunDeNombreDj compares. The way back may lead to another student when
// a namesake enrolled that year has a lower RUN.
QString NombreDeRunDj(const QString& run, int agno, Connection& cn)
{
    return cn
        .scalar(QStringLiteral("SELECT ") + kNombreDj +
                    QStringLiteral(" FROM postulantes p WHERE p.ci_alu = ? AND EXISTS (SELECT 1 FROM matriculas m "
                                   "WHERE m.ci_alu = p.ci_alu AND m.anno_mat = ?)"),
                {run, agno})
        .toString();
}

// The order matters: the refusals come first, then the reads for the template, and the insert that
// yields the number last, so a refused request stores nothing and uses up no number.
CertificadoImpreso ImprimeCertificadoDj(const QString& run, const QString& nombre, int agno, Connection& cn)
{
    CertificadoImpreso c;
    // Without a RUN there is nobody to certify: no numbered certificate for nobody.
    const bool matriculado =
        !run.isEmpty() &&
        !cn.query(QStringLiteral("SELECT 1 FROM matriculas WHERE activo_alu = 'SI' AND fec_mat_r IS NOT NULL "
                                 "AND anno_mat = ? AND ci_alu = ? LIMIT 1"),
                  {agno, run})
             .isEmpty();
    const QString marca = run.isEmpty() ? QString()
                                        : cn.scalar(QStringLiteral("SELECT porcentaje FROM dj_asistencia "
                                                                   "WHERE agno = ? AND ci_alu = ?"),
                                                    {agno, run})
                                              .toString();
    if (!matriculado || marca.isEmpty()) {
        c.aviso = kNoMatriculadoDj;
        return c;
    }
    // Both texts are measured against their columns in `fnza_dj` before the insert, so one that is
    // too long comes back as a notice naming its field.
    if (auto largo = common::BuscaTextoLargo(
            QStringLiteral("fnza_dj"),
            {{QStringLiteral("run_alu"), run, QStringLiteral("R.u.t."), QStringLiteral("txt_RutBusqueda")},
             {QStringLiteral("nombre"), nombre, QStringLiteral("Nombre"), QStringLiteral("txt_NombreCompleto")}},
            cn)) {
        c.aviso = largo->mensaje.text;
        return c;
    }
    const platform::RecordSet est = cn.query(QStringLiteral(
        "SELECT nom_est, rut_est, rut_sostenedor, dir_est, localidad_est FROM establecimientos LIMIT 1"));
    // Columns by position: 0 name, 1 school's RUT, 2 holder's RUT, 3 address, 4 town. Without an
    // establishment row each is empty text.
    auto dato = [&est](int col) { return est.isEmpty() ? QString() : est.at(0, col).toString(); };
    // The printed name is read from the student's record, given names first; the stored
    // certificate keeps `nombre` as the caller passed it.
    const QString alumno =
        cn.scalar(QStringLiteral("SELECT CONCAT_WS(' ', nom_alu, ape_pat_alu, ape_mat_alu) FROM postulantes "
                                 "WHERE ci_alu = ?"),
                  {run})
            .toString();
    // The latest enrolment year, whatever the tax year: a 2024 certificate of a student enrolled
    // in 2024 and 2026 shows 2026.
    const QString annoMatricula =
        cn.scalar(QStringLiteral("SELECT MAX(anno_mat) FROM matriculas WHERE ci_alu = ?"), {run}).toString();
    c.numero = platform::retryTransaction(cn, [&] {
        platform::Transaction tx(cn);
        const qint64 n = data::RegistraCertificadoDj({dato(0), run, nombre, dato(2), agno}, cn);
        tx.commit();
        return n;
    });
    // The position in this list is the formula's index in the template, 0 to 8, so entries must
    // not be reordered. The flag prints as SI for "S" in either case and as NO for anything else.
    c.formulas = {formulaDj("ci_alu", run),
                  formulaDj("establecimiento", QStringLiteral("SOC. EDUC. ") + dato(0) + QStringLiteral(" LTDA.")),
                  formulaDj("rut_establecimiento", dato(1)),
                  formulaDj("direccioncolegio", dato(3)),
                  QStringLiteral("numerocertificado = ") + QString::number(c.numero),
                  formulaDj("ciudad", dato(4)),
                  formulaDj("alumno", alumno),
                  formulaDj("anomatricula", annoMatricula),
                  formulaDj("porcentaje", marca.compare(QLatin1String("S"), Qt::CaseInsensitive) == 0
                                              ? QStringLiteral("SI")
                                              : QStringLiteral("NO"))};
    return c;
}

}  // namespace kalmeo::students
