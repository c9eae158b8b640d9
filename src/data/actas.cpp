/*
 * Writes the tables that make up a course's record, from student names and marks to teachers and
 * header. The save functions turn their input into rows of values, with most texts cut to column
 * width, and pass them to one shared upsert that pairs columns and values by position. That upsert
 * removes nothing, so marks and teachers have a separate delete. ACT_OK in the header is the lock:
 * one function sets it, saving the header writes it as 0, and moving a student respects it.
 */
#include "data/actas.h"

#include "data/columnas.h"
#include "platform/values.h"

#include <QStringList>

#include <array>
#include <stdexcept>

namespace kalmeo::data {

using platform::Params;

namespace {

// Whole tenths as the DECIMAL(3,1) columns take them.
QString decimalActa(int decimas)
{
    // Without this check -5 would come out as `0.-5` and 1000 as `100.0`, too wide for the column.
    // The callers build all their rows before the upsert, so a throw here leaves that table
    // unwritten.
    if (decimas < 0 || decimas > 999)
        throw std::invalid_argument("nota fuera de la columna");
    // 65 gives `6.5`, 100 gives `10.0`; integer arithmetic avoids any rounding.
    return QString::number(decimas / 10) + QLatin1Char('.') + QString::number(decimas % 10);
}

QVariant fechaActa(const std::optional<QDate>& fecha)
{
    return fecha && fecha->isValid() ? QVariant(*fecha) : QVariant();
}

// Puts the five course values first, in the order of kClaveCurso; callers append the remaining
// columns after them.
void agregaClave(Params& p, const ClaveActa& c)
{
    p << cortaAColumna(c.rbd, 15) << cortaAColumna(c.agno, 4) << cortaAColumna(c.codEns, 5) << cortaAColumna(c.codGra, 2)
      << cortaAColumna(c.letCur, 2);
}

// "a = VALUES(a), b = VALUES(b)" for an upsert of those columns.
QString actualizaColumnas(const QStringList& columnas)
{
    QStringList partes;
    for (const QString& c : columnas)
        partes << c + QStringLiteral(" = VALUES(") + c + QLatin1Char(')');
    return QStringLiteral(" ON DUPLICATE KEY UPDATE ") + partes.join(QStringLiteral(", "));
}

// Each row must hold its values in the order and number of `clave` followed by `datos`. On a
// repeat only `datos` are rewritten. The server detects the repeat by the table's own unique key,
// not by `clave`, so the two must agree.
void upsertActa(const QString& tabla, const QStringList& clave, const QStringList& datos, const std::vector<Params>& filas,
                platform::Connection& cn)
{
    if (filas.empty())
        return;
    const QStringList columnas = clave + datos;
    // A course's rows fit one statement: it takes no savepoint of its own, since the server undoes
    // a failed statement alone and the caller's transaction takes back what the build wrote before.
    platform::BatchInsert lote(cn,
                               QStringLiteral("INSERT INTO ") + tabla + QStringLiteral(" (") +
                                       columnas.join(QStringLiteral(", ")) + QLatin1Char(')'),
                               actualizaColumnas(datos), platform::BatchInsert::OwnTransaction::ForSeveralStatements);
    for (const Params& fila : filas)
        lote.add(fila);
    lote.finish();
}

const QStringList kClaveCurso = {"RBD", "AGNO", "COD_ENS", "COD_GRA", "LET_CUR"};

}  // namespace

// Belongs before GuardaNotasActa and GuardaDocentesActa in a rebuild: their upserts alone would
// leave behind a mark or a teacher that the new lists no longer have.
void BorraNotasYDocentesActa(const ClaveActa& clave, platform::Connection& cn)
{
    const Params p{clave.agno, clave.codEns, clave.codGra, clave.letCur};
    cn.execute(QStringLiteral("DELETE FROM acta_ant_aca WHERE AGNO = ? AND COD_ENS = ? AND COD_GRA = ? AND LET_CUR = ?"), p);
    cn.execute(QStringLiteral("DELETE FROM acta_doc_sub WHERE AGNO = ? AND COD_ENS = ? AND COD_GRA = ? AND LET_CUR = ?"), p);
}

void GuardaHistAlumnos(const std::vector<FilaHistAlumno>& filas, platform::Connection& cn)
{
    std::vector<Params> valores;
    for (const FilaHistAlumno& f : filas)
        valores.push_back({cortaAColumna(f.runAlu, 15), cortaAColumna(f.apePat, 50), cortaAColumna(f.apeMat, 50),
                           cortaAColumna(f.nombres, 100), cortaAColumna(f.codSex, 1), fechaActa(f.fecNac)});
    upsertActa(QStringLiteral("hist_alumno"), {"run_alu"}, {"APE_PAT", "APE_MAT", "NOMBRES", "COD_SEX", "FEC_NAC"}, valores,
               cn);
}

// An absent `fecRet` is stored as platform::kZeroDate, while an absent `fecMat` becomes NULL. The
// key columns hold no course, so saving the student under another course of the same RBD and year
// addresses the same row.
void GuardaNominaActa(const ClaveActa& clave, const std::vector<FilaNomina>& filas, platform::Connection& cn)
{
    std::vector<Params> valores;
    for (const FilaNomina& f : filas)
        valores.push_back({cortaAColumna(clave.rbd, 15), cortaAColumna(clave.agno, 4), cortaAColumna(f.runAlu, 15),
                           fechaActa(f.fecMat),
                           f.fecRet ? QVariant(*f.fecRet) : QVariant(QString::fromLatin1(platform::kZeroDate)),
                           cortaAColumna(f.indExt, 11), cortaAColumna(f.codCom, 5)});
    upsertActa(QStringLiteral("acta_nomina"), {"RBD", "AGNO", "run_alu"}, {"FEC_MAT", "FEC_RET", "IND_EXT", "COD_COM"},
               valores, cn);
}

void GuardaNotasActa(const ClaveActa& clave, const std::vector<FilaAntAca>& filas, platform::Connection& cn)
{
    std::vector<Params> valores;
    for (const FilaAntAca& f : filas) {
        Params p;
        agregaClave(p, clave);
        p << cortaAColumna(f.runAlu, 15) << f.codAsi << cortaAColumna(f.codPpp, 30) << cortaAColumna(f.codPla, 30)
          << decimalActa(f.notaDecimas) << cortaAColumna(f.conce, 2) << cortaAColumna(f.alExi, 2);
        valores.push_back(p);
    }
    upsertActa(QStringLiteral("acta_ant_aca"), kClaveCurso + QStringList{"run_alu", "COD_ASI"},
               {"COD_PPP", "COD_PLA", "NOTA", "CONCE", "AL_EXI"}, valores, cn);
}

void GuardaSituacionesActa(const ClaveActa& clave, const std::vector<FilaSitPro>& filas, platform::Connection& cn)
{
    std::vector<Params> valores;
    for (const FilaSitPro& f : filas) {
        Params p;
        agregaClave(p, clave);
        // The closing 1 is TIP_PRO, the same for every row, and stays last as in the column list.
        p << cortaAColumna(f.runAlu, 15) << decimalActa(f.proGenDecimas) << f.porAsi << cortaAColumna(f.observa, 255)
          << cortaAColumna(f.sitFin, 2) << 1;
        valores.push_back(p);
    }
    upsertActa(QStringLiteral("acta_sit_pro"), kClaveCurso + QStringList{"run_alu"},
               {"PRO_GEN", "POR_ASI", "OBSERVA", "SIT_FIN", "TIP_PRO"}, valores, cn);
}

// The grade goes into NUM_GRA and the letter takes no part, so courses A and B of grade 3 share a
// subject's row and the later save stands.
void GuardaSubSectoresActa(const ClaveActa& clave, const std::vector<FilaSubSec>& filas, platform::Connection& cn)
{
    std::vector<Params> valores;
    for (const FilaSubSec& f : filas)
        valores.push_back({cortaAColumna(clave.rbd, 15), cortaAColumna(clave.agno, 4), cortaAColumna(clave.codGra, 2),
                           f.codAsi, f.ordAsi, f.codSec, cortaAColumna(f.desSec, 60), cortaAColumna(f.desAsi, 60)});
    upsertActa(QStringLiteral("acta_sub_sec"), {"RBD", "AGNO", "NUM_GRA", "COD_ASI"},
               {"ORD_ASI", "COD_SEC", "DES_SEC", "DES_ASI"}, valores, cn);
}

void GuardaDocentesActa(const ClaveActa& clave, const std::vector<FilaDocSub>& filas, platform::Connection& cn)
{
    std::vector<Params> valores;
    for (const FilaDocSub& f : filas) {
        Params p;
        agregaClave(p, clave);
        p << cortaAColumna(f.codAsi, 6) << cortaAColumna(f.runDoc, 15) << cortaAColumna(f.codPpp, 30)
          << cortaAColumna(f.codPla, 30) << cortaAColumna(f.apePat, 30) << cortaAColumna(f.apeMat, 30)
          << cortaAColumna(f.nombres, 30) << cortaAColumna(f.codSit, 100);
        valores.push_back(p);
    }
    // RUN_DOC is part of the key, so a subject can have several teachers in one course.
    upsertActa(QStringLiteral("acta_doc_sub"), kClaveCurso + QStringList{"COD_ASI", "RUN_DOC"},
               {"COD_PPP", "COD_PLA", "APE_PAT", "APE_MAT", "NOMBRES", "COD_SIT"}, valores, cn);
}

void GuardaInfoCursoActa(const ClaveActa& clave, const QString& codDev, const QString& codPpp, const QString& codPla,
                         const QString& runDoc, platform::Connection& cn)
{
    Params p;
    agregaClave(p, clave);
    p << cortaAColumna(codDev, 20) << cortaAColumna(codPpp, 30) << cortaAColumna(codPla, 30) << cortaAColumna(runDoc, 15);
    upsertActa(QStringLiteral("acta_inf_cur"), kClaveCurso, {"COD_DEV", "COD_PPP", "COD_PLA", "RUN_DOC"}, {p}, cn);
}

void GuardaCabeceraActa(const ClaveActa& clave, const CabeceraActa& c, platform::Connection& cn)
{
    Params p;
    agregaClave(p, clave);
    // The literal 0 is ACT_OK. It is among the updated columns, so saving over a closed header
    // opens it again; FEC_ACT is not named and keeps its value.
    p << c.matAbr << c.matNov << c.estPro << c.repIna << c.repRen << c.estIng << c.estRet << cortaAColumna(c.dirEst, 150)
      << cortaAColumna(c.proJef, 100) << 0 << cortaAColumna(c.encActa, 100) << cortaAColumna(c.obsActa, 255);
    upsertActa(QStringLiteral("acta_act_cur"), kClaveCurso,
               {"MAT_ABR", "MAT_NOV", "EST_PRO", "REP_INA", "REP_REN", "EST_ING", "EST_RET", "DIR_EST", "PRO_JEF",
                "ACT_OK", "ENC_ACTA", "OBS_ACT"},
               {p}, cn);
}

// With `bloquea` false ACT_OK keeps its value, be it 0 or 1. A course without a header returns 0,
// since an update creates none.
qint64 MarcaCabeceraActa(const ClaveActa& clave, const QString& encActa, const QString& obsActa, const QDate& hoy,
                         bool bloquea, platform::Connection& cn)
{
    // The SET values come first and the key after them. `ACT_OK = 1` is a literal without a `?`,
    // so the same values serve both forms of the statement.
    Params p{hoy, cortaAColumna(obsActa, 255), cortaAColumna(encActa, 100)};
    agregaClave(p, clave);
    return cn.execute(QStringLiteral("UPDATE acta_act_cur SET FEC_ACT = ?, OBS_ACT = ?, ENC_ACTA = ?") +
                          (bloquea ? QStringLiteral(", ACT_OK = 1") : QString()) +
                          QStringLiteral(" WHERE RBD = ? AND AGNO = ? AND COD_ENS = ? AND COD_GRA = ? AND LET_CUR = ?"),
                      p);
}

// Year and time come from the server's clock within one statement, so they agree even at the turn
// of the year.
void GrabaLogAsignaturas(const QString& login, const QString& nombre, const QString& accion, platform::Connection& cn)
{
    cn.execute(QStringLiteral("INSERT INTO asignaturas_log (LOGIN_USUARIO, NOMBRE_USUARIO, agno, ACCION, FECHA_MODIFICACION) "
                              "VALUES (?, ?, YEAR(NOW()), ?, NOW())"),
               {cortaAColumna(login, 100), cortaAColumna(nombre, 100), accion});
}

// Returns the rows moved, not those deleted. Say the old course has marks in subjects 1 and 2 and
// the new one in 2 and 3: the delete takes the new course's 2, the update brings 1 and 2 over, 3
// stays, and the marks add 2 to the count.
qint64 MueveActaAlumno(const QString& runAlu, int agno, const QString& codEns, int numGra, const QString& letra,
                       int numGraNuevo, const QString& letraNueva, platform::Connection& cn)
{
    const QString anno = QString::number(agno);
    const QString gra = QString::number(numGra);
    const QString graNuevo = QString::number(numGraNuevo);
    // Holds when neither course's header has ACT_OK = 1; a course with no header counts as open.
    // It names the row by the alias `o`, which both statements below must keep.
    const QString sinCandado = QStringLiteral(
        "NOT EXISTS (SELECT 1 FROM acta_act_cur k WHERE k.RBD = o.RBD AND k.AGNO = o.AGNO AND k.COD_ENS = o.COD_ENS "
        "AND ((k.COD_GRA = ? AND k.LET_CUR = ?) OR (k.COD_GRA = ? AND k.LET_CUR = ?)) AND k.ACT_OK = 1)");
    // Old course, then new, as the four `?` of `sinCandado` expect; appended last because that
    // condition ends each statement.
    const Params candado{gra, letra, graNuevo, letraNueva};
    // Most changes come before any record is built: one look says whether there is anything to move.
    const Params delAlumno{runAlu, anno, codEns, gra, letra};
    const platform::RecordSet hay = cn.query(
        QStringLiteral("SELECT 0, COUNT(*) FROM acta_sit_pro WHERE run_alu = ? AND AGNO = ? AND COD_ENS = ? "
                       "AND COD_GRA = ? AND LET_CUR = ? UNION ALL SELECT 1, COUNT(*) FROM acta_ant_aca WHERE run_alu = ? "
                       "AND AGNO = ? AND COD_ENS = ? AND COD_GRA = ? AND LET_CUR = ?"),
        delAlumno + delAlumno);
    std::array<bool, 2> conFilas{};
    // The first column tags each count, so the order in which the two rows arrive does not matter.
    for (qsizetype i = 0; i < hay.recordCount(); ++i)
        conFilas[static_cast<size_t>(hay.at(i, 0).toInt() & 1)] = hay.at(i, 1).toLongLong() > 0;
    qint64 movidas = 0;
    int tabla = 0;
    // Must keep the order of the tags 0 and 1 above. The second text adds the subject to the
    // match, because a student has one marks row for each subject.
    const std::pair<const char*, const char*> tablas[] = {{"acta_sit_pro", ""},
                                                          {"acta_ant_aca", " AND d.COD_ASI = o.COD_ASI"}};
    for (const auto& [tablaActa, claveFila] : tablas) {
        // The increment also happens for a skipped table, so the next one reads its own flag.
        if (!conFilas[static_cast<size_t>(tabla++)])
            continue;
        const QString t = QString::fromLatin1(tablaActa);
        // Must precede the update: a row already in the new course under the same key would make
        // the move fail as a duplicate. It carries the same lock condition, so a closed course
        // loses no row to a move that would not follow.
        cn.execute(QStringLiteral("DELETE d FROM %1 d JOIN %1 o ON o.RBD = d.RBD AND o.AGNO = d.AGNO "
                                  "AND o.COD_ENS = d.COD_ENS AND o.run_alu = d.run_alu%2 WHERE d.run_alu = ? "
                                  "AND d.AGNO = ? AND d.COD_ENS = ? AND d.COD_GRA = ? AND d.LET_CUR = ? "
                                  "AND o.COD_GRA = ? AND o.LET_CUR = ? AND %3")
                       .arg(t, QLatin1String(claveFila), sinCandado),
                   Params{runAlu, anno, codEns, graNuevo, letraNueva, gra, letra} + candado);
        movidas += cn.execute(QStringLiteral("UPDATE %1 o SET o.COD_GRA = ?, o.LET_CUR = ? WHERE o.run_alu = ? "
                                             "AND o.AGNO = ? AND o.COD_ENS = ? AND o.COD_GRA = ? AND o.LET_CUR = ? AND %2")
                                  .arg(t, sinCandado),
                              Params{graNuevo, letraNueva, runAlu, anno, codEns, gra, letra} + candado);
    }
    return movidas;
}

}  // namespace kalmeo::data
