/*
 * Fills the course tab's lists, works out how many places a room gives a course, and loads, stores
 * and deletes courses. Counts such as alumnosCurso are read first and handed to calculaPlazas,
 * which is plain arithmetic without the database. Adding, changing and deleting each write the
 * course and a teachers' log row inside one retried transaction. CursoEnUso is a separate question
 * that BorraCurso does not ask, so a caller that wants that protection must ask it before
 * deleting.
 */
#include "catalogs/man_tab_cursos.h"

#include "catalogs/mantencion.h"
#include "common/fechas.h"
#include "common/lookups.h"
#include "data/bitacoras.h"
#include "data/usuarios.h"
#include "platform/retry.h"

#include <QRegularExpression>

namespace kalmeo::catalogs {

using platform::Connection;
using platform::RecordSet;
using platform::Transaction;

int letrasEnSala(const QString& agno, const QString& numSal, Connection& cn)
{
    return cn.scalar(QStringLiteral("SELECT COUNT(DISTINCT let_cur) FROM cursos WHERE agno = ? AND num_sal = ?"),
                     {agno, numSal})
        .toInt();
}

int alumnosCurso(const QString& codEns, const QString& numGra, const QString& letra, const QString& agno,
                 Connection& cn)
{
    // The inner join leaves out class list rows whose pupil has no row in postulantes, and
    // activo_alu leaves out the inactive ones. The result may therefore be lower than the number
    // of rows in alu_x_cur.
    return cn.scalar(QStringLiteral("SELECT COUNT(*) FROM alu_x_cur a JOIN postulantes p ON p.ci_alu = a.ci_alu "
                                    "WHERE a.cod_ens = ? AND a.num_gra = ? AND a.let_cur = ? AND a.agno = ? "
                                    "AND a.activo_alu = 'SI'"),
                     {codEns, numGra, letra, agno})
        .toInt();
}

Plazas calculaPlazas(qint64 capacidad, qint64 inicial, qint64 alumnos)
{
    Plazas p;
    // Applies to a course that already has places: with 30 seats and 32 pupils the room is
    // rejected and the zeros in inicial and actual are not meant to be shown. A new course
    // (inicial 0) skips this test.
    if (inicial > 0 && capacidad < alumnos) {
        p.rechazada = true;
        p.cambia = false;
        return p;
    }
    p.limitada = capacidad > kMaximoPlazas;
    // A room of 50 gives 45 places and sets limitada; a room of 40 gives 40.
    const qint64 plazas = p.limitada ? kMaximoPlazas : capacidad;
    if (inicial == 0) {
        // A course being created has all its places free, so both figures are equal and the pupil
        // count is not used.
        p.inicial = p.actual = plazas;
    } else if (inicial > 0) {
        p.inicial = plazas;
        // What is left after the present pupils: 40 places and 32 pupils give inicial 40 and
        // actual 8.
        p.actual = plazas - alumnos;
    } else {
        // A negative inicial is no usable figure, so the boxes stay untouched. limitada may still
        // be set, because the capacity was compared before this point.
        p.cambia = false;
    }
    return p;
}

QString nombreCurso(const QString& numGra, const QString& letra, const QString& codEns)
{
    QString abrev;
    if (codEns == QLatin1String("996"))
        abrev = QStringLiteral("PK");
    else if (codEns == QLatin1String("010"))
        abrev = QStringLiteral("K");
    else if (codEns == QLatin1String("110"))
        abrev = QStringLiteral("EB");
    else if (codEns == QLatin1String("310"))
        abrev = QStringLiteral("EM");
    // For a code without an abbreviation the name ends in the blank that follows the letter.
    return numGra + QStringLiteral("º ") + letra + QLatin1Char(' ') + abrev;
}

std::optional<Fallo> ValidaAnnoCurso(const QString& agno)
{
    const QString t = agno.trimmed();
    if (t.isEmpty())
        return Fallo{QStringLiteral("Ingrese el año de Proceso"), QStringLiteral("cmb_agno")};
    static const QRegularExpression cuatroCifras(QStringLiteral("^[0-9]{4}$"));
    const int anno = t.toInt();
    // The pattern and the range are both needed: "02025" converts to 2025 but has five digits, and
    // "0025" has four digits but is far too early. Text that is not a number converts to 0 and
    // fails the pattern.
    if (!cuatroCifras.match(t).hasMatch() || anno < common::kPrimerAnnoEscolar || anno > common::kUltimoAnnoEscolar)
        return Fallo{QStringLiteral("El año de Proceso debe ser un año de cuatro cifras, entre %1 y %2.")
                         .arg(common::kPrimerAnnoEscolar)
                         .arg(common::kUltimoAnnoEscolar),
                     QStringLiteral("cmb_agno")};
    return std::nullopt;
}

// --- The tab's lists ------------------------------------------------------------------------------------

QStringList AnnosMatricula(Connection& cn)
{
    return common::ValoresColumna(QStringLiteral("matriculas"), QStringLiteral("DISTINCT anno_mat"),
                                  QStringLiteral("ORDER BY anno_mat DESC"), {}, cn);
}

QStringList NumerosSala(Connection& cn)
{
    return common::ValoresColumna(QStringLiteral("salas"), QStringLiteral("num_sal"), QStringLiteral("ORDER BY num_sal"),
                                  {}, cn);
}

QStringList CapacidadesSala(Connection& cn)
{
    // Ordered by num_sal and not by capacity, so that position n here belongs to room n of
    // NumerosSala. Changing the order of one list alone would give rooms the wrong capacity.
    return common::ValoresColumna(QStringLiteral("salas"), QStringLiteral("capacidad_sal"),
                                  QStringLiteral("ORDER BY num_sal"), {}, cn);
}

std::vector<common::ItemCodigo> ProfesoresJefe(Connection& cn)
{
    const RecordSet rs = cn.query(QStringLiteral("SELECT rut_prof, ape1_prof, ape2_prof, noms_prof FROM profesores "
                                                 "ORDER BY ape1_prof, ape2_prof, noms_prof"));
    std::vector<common::ItemCodigo> profesores;
    // Fields are taken by position, so the SELECT order matters: 0 is the RUT, which becomes the
    // code, and 1 to 3 form the visible name.
    for (qsizetype i = 0; i < rs.recordCount(); ++i)
        profesores.push_back({rs.at(i, 1).toString() + QLatin1Char(' ') + rs.at(i, 2).toString() + QLatin1Char(' ') +
                                  rs.at(i, 3).toString(),
                              rs.at(i, 0).toString()});
    return profesores;
}

void AsignaProfesoresJefe(const QString& agno, Connection& cn)
{
    data::AsignaCargoProfesorJefe(agno, cn);
}

// --- The course -------------------------------------------------------------------------------------------

namespace {

QString nombre(const data::ClaveCurso& c)
{
    return nombreCurso(QString::number(c.numGra), c.letra, c.codEns);
}

// The teacher's name and the shift come from the caller as shown on the tab and are not looked up,
// so the log text is only as accurate as those arguments.
QString detalle(const data::Curso& c, const QString& profesor, const QString& jornada)
{
    return nombre(c.clave) + QStringLiteral(" para el año ") + QString::number(c.clave.agno) +
           QStringLiteral(" con profesor jefe ") + profesor + QStringLiteral(" and jornada ") + jornada;
}

}  // namespace

std::optional<data::Curso> LeeCurso(const data::ClaveCurso& clave, Connection& cn)
{
    RecordSet rs = cn.query(QStringLiteral("SELECT cod_jor, rut_prof, num_sal, vacantes_cur FROM cursos "
                                           "WHERE cod_ens = ? AND num_gra = ? AND let_cur = ? AND agno = ?"),
                            {clave.codEns, clave.numGra, clave.letra, clave.agno});
    if (rs.isEmpty())
        return std::nullopt;
    rs.moveFirst();
    // The SELECT order differs from the order of the struct, so the indexes run 2, 1, 0, 3: room,
    // teacher, shift, places. Adding a column in the middle of the query would shift them.
    return data::Curso{clave, rs.field(2).toString(), rs.field(1).toString(), rs.field(0).toString(),
                       rs.field(3).toLongLong()};
}

bool CursoEnUso(const data::ClaveCurso& c, Connection& cn)
{
    // Assigned subjects are matched on the year too, while attendance and class lists are matched
    // on type, grade and letter alone. A 3º B with class lists from an earlier year therefore
    // counts as in use this year.
    return common::ExisteRegistro(QStringLiteral("asi_x_cur_prof"),
                                  QStringLiteral("cod_ens = ? AND num_gra = ? AND let_cur = ? AND agno = ?"),
                                  {c.codEns, c.numGra, c.letra, c.agno}, cn) ||
           tieneAsociados({{QStringLiteral("asistencia"), {"cod_ens", "num_gra", "let_cur"}},
                           {QStringLiteral("alu_x_cur"), {"cod_ens", "num_gra", "let_cur"}}},
                          {c.codEns, c.numGra, c.letra}, cn);
}

void AgregaCurso(const data::Curso& curso, const QString& profesor, const QString& jornada, Connection& cn)
{
    platform::retryTransaction(cn, [&] {
        // Opened inside the lambda so that each attempt has its own transaction covering both the
        // course and its log row. Anything added to the lambda may run more than once.
        Transaction tx(cn);
        data::InsertaCurso(curso, cn);
        data::BitacoraProfesor(curso.rutProf.trimmed(), QStringLiteral("Ingreso de curso"),
                               (QStringLiteral("Se a ingresado el curso ") + detalle(curso, profesor, jornada)).trimmed(),
                               cn);
        tx.commit();
    });
}

bool ModificaCurso(const data::Curso& curso, const QString& profesor, const QString& jornada, Connection& cn)
{
    return platform::retryTransaction(cn, [&] {
        Transaction tx(cn);
        // When no update is reported, the function leaves before the log row and the commit, so
        // the log does not tell of a change that was not made.
        if (!data::ActualizaCurso(curso, cn))
            return false;
        data::BitacoraProfesor(
            curso.rutProf.trimmed(), QStringLiteral("Modificación de curso"),
            (QStringLiteral("Se a modificado el curso ") + detalle(curso, profesor, jornada)).trimmed(), cn);
        tx.commit();
        return true;
    });
}

void BorraCurso(const data::ClaveCurso& clave, Connection& cn)
{
    platform::retryTransaction(cn, [&] {
        Transaction tx(cn);
        // The teacher's RUT must be read before the delete, because the log row needs it and the
        // course row that holds it is about to go. Reading it inside the transaction keeps it with
        // the delete on each attempt.
        const QString rut = cn.scalar(QStringLiteral("SELECT rut_prof FROM cursos WHERE cod_ens = ? AND num_gra = ? "
                                                     "AND let_cur = ? AND agno = ?"),
                                      {clave.codEns, clave.numGra, clave.letra, clave.agno})
                                .toString();
        data::EliminaCurso(clave, cn);
        data::BitacoraProfesor(rut.trimmed(), QStringLiteral("Eliminación de curso"),
                               (QStringLiteral("Se a eliminado el curso ") + nombre(clave) +
                                QStringLiteral(" para el año ") + QString::number(clave.agno))
                                   .trimmed(),
                               cn);
        tx.commit();
    });
}

}  // namespace kalmeo::catalogs
