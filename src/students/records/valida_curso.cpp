/*
 * Reads a course's subjects with a "SI" or "NO" mark and, on saving, deletes the data of those
 * marked "NO" and records the course as validated. The calls follow the window: the lists and
 * grades give the choice, RevisaCursoValidacion checks that it is whole, CargaAsignaturas fills
 * the grid, and ValidaCurso takes the grid back with the user's marks. No state is kept between
 * calls; the course key and the connection are passed each time. ValidaCurso does not repeat the
 * check of the key, so the caller must make it first.
 */
#include "students/records/valida_curso.h"

#include "common/cursos.h"
#include "common/login_state.h"
#include "data/asignaturas_curso.h"
#include "data/actas.h"
#include "data/bitacoras.h"
#include "data/notas.h"
#include "data/promedios.h"
#include "platform/retry.h"

namespace kalmeo::students {

namespace {

// The second line feed leaves an empty line after each piece of the log.
const QString kSaltoLog = QStringLiteral("\r\n\n");

// With a statement S that changed 3 rows, the entry reads "SQL : S", then "Modificados :3", then a
// rule of 118 underscores, each followed by an empty line.
QString entradaLog(const QString& sentencia, qint64 filas)
{
    return QStringLiteral("SQL : ") + sentencia + kSaltoLog + QStringLiteral("Modificados :") + QString::number(filas) +
           kSaltoLog + QString(118, QLatin1Char('_')) + kSaltoLog;
}

}  // namespace

ListasValidacion LeeListasValidacion(platform::Connection& cn)
{
    ListasValidacion l;
    // Both lists grow in the same pass, so position i in one is the same teaching type as position
    // i in the other. The window can turn a chosen description into its code by index.
    for (platform::RecordSet rs = cn.query(QStringLiteral("SELECT des_ens, cod_ens FROM codigos_ensenanza ORDER BY ord_ens"));
         !rs.eof(); rs.moveNext()) {
        l.descripciones << rs.field(0).toString();
        l.codigos << rs.field(1).toString();
    }
    for (platform::RecordSet rs = cn.query(QStringLiteral("SELECT agno FROM cursos GROUP BY agno")); !rs.eof(); rs.moveNext())
        l.annos << rs.field(0).toString();
    return l;
}

QStringList GradosEnsenanza(const QString& codEns, platform::Connection& cn)
{
    QStringList grados;
    // A type with no highest grade converts to 0, the loop does not run and the list comes back
    // empty. A highest grade of 8 gives "1" to "8".
    const int maximo =
        cn.scalar(QStringLiteral("SELECT num_gra_max FROM codigos_ensenanza WHERE cod_ens = ?"), {codEns}).toInt();
    for (int g = 1; g <= maximo; ++g)
        grados << QString::number(g);
    return grados;
}

std::optional<QString> RevisaCursoValidacion(const CursoValidacion& c)
{
    // Grade 0 and year 0, the defaults of the struct, count as not chosen. Trimming serves only
    // this test: the stored code and letter keep their spaces and reach the queries as they are.
    if (c.codEns.trimmed().isEmpty() || c.numGra <= 0 || c.letra.trimmed().isEmpty() || c.agno <= 0)
        return QStringLiteral("Debe elegir el año, el tipo de enseñanza, el grado y la letra del curso.");
    return std::nullopt;
}

InfoCursoValidacion CargaAsignaturas(const CursoValidacion& c, platform::Connection& cn)
{
    InfoCursoValidacion info;
    // The three queries below share these values, so each must keep its placeholders in this
    // order: type, grade, letter, year.
    const platform::Params curso{c.codEns, c.numGra, c.letra, c.agno};
    info.alumnos = cn.scalar(QStringLiteral("SELECT COUNT(ci_alu) FROM alu_x_cur WHERE cod_ens = ? AND num_gra = ? "
                                            "AND let_cur = ? AND agno = ? AND activo_alu = 'SI' "
                                            "AND fec_cam = '1111-11-11'"),
                             curso)
                       .toInt();
    // The left join keeps the course row when it has no head teacher, so its validation state is
    // still read.
    const platform::RecordSet cur = cn.query(
        QStringLiteral("SELECT c.valida, p.noms_prof FROM cursos c LEFT JOIN profesores p ON p.rut_prof = c.rut_prof "
                       "WHERE c.cod_ens = ? AND c.num_gra = ? AND c.let_cur = ? AND c.agno = ? LIMIT 1"),
        curso);
    info.validado = cur.isEmpty() || cur["valida"].toString().isEmpty() ? QStringLiteral("NO") : cur["valida"].toString();
    info.profesorJefe = cur.isEmpty() ? QString() : cur["noms_prof"].toString();
    // Every subject starts with the same mark, taken from the course. In a course not yet
    // validated that mark is "NO", which ValidaCurso takes as an order to delete: 12 subjects
    // handed back unchanged would all be removed. The user's "SI" must be set before saving.
    const QString marca = info.validado == QLatin1String("SI") ? QStringLiteral("SI") : QStringLiteral("NO");
    // The grades table holds many rows per subject, so DISTINCT reduces them to one before the
    // joins. The teacher comes from a subquery with LIMIT 1: several assigned teachers still give
    // one row, and none gives an empty name.
    for (platform::RecordSet rs = cn.query(
             QStringLiteral(
                 "SELECT s.Nom_Asi, n.cod_sec, n.cod_asi, "
                 "(SELECT CONCAT_WS(' ', p.noms_prof, p.ape1_prof, p.ape2_prof) FROM asi_x_cur_prof a "
                 "JOIN profesores p ON p.rut_prof = a.rut_prof WHERE a.cod_ens = n.cod_ens AND a.num_gra = n.num_gra "
                 "AND a.let_cur = n.letra_curso AND a.cod_sec = n.cod_sec AND a.cod_asi = n.cod_asi AND a.agno = n.agno "
                 "LIMIT 1) AS profesor "
                 "FROM (SELECT DISTINCT cod_ens, num_gra, letra_curso, cod_sec, cod_asi, agno FROM notas "
                 "WHERE cod_ens = ? AND num_gra = ? AND letra_curso = ? AND agno = ?) n "
                 "JOIN subsectores s ON s.cod_ens = n.cod_ens AND s.num_gra = n.num_gra AND s.cod_sec = n.cod_sec "
                 "AND s.cod_asi = n.cod_asi ORDER BY s.ord_asi, n.cod_asi"),
             curso);
         !rs.eof(); rs.moveNext())
        info.asignaturas.push_back({rs["Nom_Asi"].toString(), rs["profesor"].toString(), marca, rs["cod_sec"].toString(),
                                    rs["cod_asi"].toInt()});
    return info;
}

ResultadoValidacion ValidaCurso(const CursoValidacion& c, const std::vector<AsignaturaValidacion>& asignaturas,
                                const QString& profesorJefe, platform::Connection& cn)
{
    // The result, the log and the statement text are declared inside the lambda, so a repeated
    // attempt starts from zero and does not count or log the same deletions twice.
    ResultadoValidacion r = platform::retryTransaction(cn, [&] {
        ResultadoValidacion r;
        QString log;
        QString texto;
        platform::Transaction tx(cn);
        for (const AsignaturaValidacion& a : asignaturas) {
            // Only an exact "NO" deletes; an empty mark or any other text keeps the subject.
            if (a.aprobada != QLatin1String("NO"))
                continue;
            const data::AsignaturaCurso asignatura{c.codEns, c.numGra, c.letra, a.codSec, a.codAsi, c.agno};
            // Each call writes its statement into texto over the previous one, so the log entry
            // has to be added before the next call.
            qint64 filas = data::EliminaNotasAsignatura(c.codEns, c.numGra, c.letra, a.codSec, a.codAsi, c.agno, cn, &texto);
            log += entradaLog(texto, filas);
            filas = data::EliminaPromediosAsignatura(c.codEns, c.numGra, c.letra, a.codSec, a.codAsi, c.agno, cn, &texto);
            log += entradaLog(texto, filas);
            filas = data::EliminaProfesorAsignatura(asignatura, cn, &texto);
            log += entradaLog(texto, filas);
            ++r.eliminadas;
        }
        r.mensaje = QStringLiteral("Un total de %1 Asignaturas fueron eliminadas del curso %2 %3")
                        .arg(r.eliminadas)
                        .arg(c.numGra)
                        .arg(c.letra);
        // This runs even when no subject was removed, so a course with every mark at "SI" is also
        // validated.
        const qint64 filas = data::MarcaCursoValidado(c.codEns, c.numGra, c.letra, c.agno, cn, &texto);
        log += entradaLog(texto, filas);
        log += r.mensaje + kSaltoLog + QString(118, QLatin1Char('_')) + kSaltoLog;

        const QString rutJefe = cn.scalar(QStringLiteral("SELECT rut_prof FROM cursos WHERE cod_ens = ? AND num_gra = ? "
                                                         "AND let_cur = ? AND agno = ? LIMIT 1"),
                                          {c.codEns, c.numGra, c.letra, c.agno})
                                    .toString()
                                    .trimmed();
        // The teacher's name is joined after the placeholders are filled, so a percent sign in it
        // is not taken for one. Trimming drops the space left at the end when the name is empty.
        const QString detalle = (QStringLiteral("Se a validado el curso %1º %2 %3 para el año %4 con profesor jefe ")
                                     .arg(c.numGra)
                                     .arg(c.letra, common::AbreviaturaEnsenanza(c.codEns))
                                     .arg(c.agno) +
                                 profesorJefe)
                                    .trimmed();
        data::BitacoraProfesor(rutJefe, QStringLiteral("Validación de curso"), detalle, cn);
        const common::LoginState& s = common::loginState();
        // The log is written on the same connection before the commit, so it stands or falls with
        // the deletions it describes.
        data::GrabaLogAsignaturas(s.UsuarioActual, s.NombreUsuario, log, cn);
        tx.commit();
        return r;
    });
    return r;
}

}  // namespace kalmeo::students
