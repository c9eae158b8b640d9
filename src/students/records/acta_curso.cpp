/*
 * Works out a course's final record in memory and then writes it to the record tables.
 * GeneraActaCurso reads the school, then runs construyeCurso as one repeatable transaction: lock
 * the header, compute the student rows from R, check saved situations, write on W, count, and
 * write the header last. RevisaActaCurso runs the same construyeAlumnos, so a rule changed there
 * changes both the build and the check. Grades travel as whole tenths, with 0 meaning no grade. In
 * a situation row, "Y" marks a withdrawn student and "x" one without a saved situation; neither
 * takes part in the promotion check.
 */
#include "students/records/acta_curso.h"

#include "academic/grades/calculo_notas.h"
#include "common/cursos.h"
#include "data/alumnos_vigentes.h"
#include "platform/retry.h"
#include "platform/values.h"
#include "students/records/conexion_acta.h"

#include <QHash>
#include <QSet>

#include <map>
#include <optional>

namespace kalmeo::students {

using platform::Connection;
using platform::Params;
using platform::RecordSet;

namespace {

// Tenths of a grade read from the server's decimal text ("6.5" gives 65, NULL 0).
int decimasDeCampo(const platform::Field& f)
{
    // A missing grade becomes 0, which the averaging in construyeAlumnos leaves out of both sum
    // and count.
    if (f.isNull())
        return 0;
    const QString t = f.toString().trimmed();
    const qsizetype punto = t.indexOf(QLatin1Char('.'));
    if (punto < 0)
        return t.toInt() * 10;
    // Only the first decimal is read and nothing is rounded: "6.58" gives 60 + 5 = 65. The empty
    // check covers a text ending in the point ("6." gives 60), where front() would have no
    // character to return.
    const QString dec = t.mid(punto + 1);
    return t.left(punto).toInt() * 10 + (dec.isEmpty() ? 0 : dec.front().digitValue());
}

// Turns an invalid date into an empty optional, so the rows carry "no date" explicitly and never
// an invalid QDate.
std::optional<QDate> fechaDeCampo(const platform::Field& f)
{
    const QDate d = f.toDate();
    return d.isValid() ? std::optional<QDate>(d) : std::nullopt;
}

// A course's subject as the build reads it, with the grade's plan.
struct AsignaturaActa {
    // The sector stays text because its leading zeros count in comparisons and keys, while the
    // subject is a number. codPpp joins decres_plan with agno_decres, and codPla joins plan_est
    // with agno_plan.
    QString codSec;
    int codAsi = 0;
    QString codPpp, codPla;
};

// The science subjects that a grouping campus records as one (sector 0011, subjects 3, 7 and 8 of
// the first two grades of secondary education).
bool esCienciaAgrupada(const CursoActa& c, const AsignaturaActa& a)
{
    // The sector is compared as text, so "11" would not match "0011".
    return c.codEns == QLatin1String("310") && (c.numGra == QLatin1String("1") || c.numGra == QLatin1String("2")) &&
           a.codSec == QLatin1String("0011") && (a.codAsi == 3 || a.codAsi == 7 || a.codAsi == 8);
}

// The evaluation decree of the course's grade: the four-character code of a criterion's decree
// marked "SI" joined with its year.
QString decretoEvaluacion(const CursoActa& c, Connection& R)
{
    // The grade must be a single digit from 1 to 8 because it is used below to compute a position
    // in niveles_crit. The size test also refuses "01", which toInt would accept as 1.
    const int g = c.numGra.toInt();
    if (g < 1 || g > 8 || c.numGra.size() != 1)
        throw ErrorActa(QStringLiteral("Ocurrio un error al recuperar el decreto de Evaluacion"));
    // niveles_crit is read as three characters of teaching code followed by two per grade: the
    // grade's digit and a "1" when the criterion applies. Grade 3 looks at position 2 * 3 + 2 = 8
    // for "31", grade 1 at position 4 for "11". Several criteria can match, so the ORDER BY makes
    // LIMIT 1 pick the same one each time.
    const RecordSet rs = R.query(
        QStringLiteral("SELECT c.cod_dec, c.agno_dec FROM criterios a JOIN decretos_crit b ON a.cod_crit = b.cod_crit "
                       "JOIN decretos_eva c ON LEFT(b.cod_dec, 4) = c.cod_dec "
                       "WHERE SUBSTRING(b.cod_dec, 5, 2) = 'SI' AND LEFT(a.niveles_crit, 3) = ? "
                       "AND SUBSTRING(a.niveles_crit, ?, 2) = ? ORDER BY a.cod_crit, b.cod_dec LIMIT 1"),
        {c.codEns, 2 * g + 2, c.numGra + QLatin1Char('1')});
    if (rs.isEmpty())
        throw ErrorActa(QStringLiteral("No se encontró el decreto de evaluación de los criterios de promoción para %1º "
                                       "de la enseñanza %2.")
                            .arg(c.numGra, c.codEns));
    return rs.field(0).toString() + rs.field(1).toString();
}

// The assignments of the course with their teacher, subject, sector, plan and teacher situation, in
// subject order: what the build and "Profes y sub sec" write into the subject and teacher rows.
RecordSet leeAsignaturasDocentes(const CursoActa& c, Connection& R)
{
    // The joins are all inner ones: an assignment lacking its teacher, subject, sector, plan or
    // teacher situation drops out without notice. An empty result therefore means that no
    // assignment is complete, which callers treat as missing information. A subject with two
    // teachers comes back as two rows.
    return R.query(
        QStringLiteral(
            "SELECT ax.cod_asi, s.ord_asi, s.cod_sec, s.Nom_Asi, se.nom_sec, p.rut_prof, p.ape1_prof, p.ape2_prof, "
            "p.noms_prof, pe.decres_plan, pe.agno_decres, pe.plan_est, pe.agno_plan, sp.DES_SIT_PROF "
            "FROM asi_x_cur_prof ax JOIN profesores p ON p.rut_prof = ax.rut_prof "
            "JOIN subsectores s ON s.cod_ens = ax.cod_ens AND s.num_gra = ax.num_gra AND s.cod_asi = ax.cod_asi "
            "JOIN sectores se ON se.cod_sec = s.cod_sec "
            "JOIN plan_estudio pe ON pe.agno = ax.agno AND pe.cod_ens = ax.cod_ens AND pe.num_gra = ax.num_gra "
            "JOIN sitprof_x_asi sx ON sx.agno = ax.agno AND sx.cod_ens = ax.cod_ens AND sx.num_gra = ax.num_gra "
            "AND sx.cod_asi = ax.cod_asi AND sx.rut_prof = ax.rut_prof "
            "JOIN sit_prof sp ON sp.COD_SIT_PROF = sx.COD_SIT_PROF "
            "WHERE ax.agno = ? AND ax.cod_ens = ? AND ax.num_gra = ? AND ax.let_cur = ? "
            "ORDER BY s.ord_asi, ax.cod_asi, p.rut_prof"),
        {c.agno, c.codEns, c.numGra, c.letra});
}

// Builds one subject row and one teacher row from each assignment and saves both lists. It must
// run inside the caller's transaction on W, as it opens none. The record set is left at its end,
// so a caller that reads fields afterwards has to rewind it first.
void escribeAsignaturasDocentes(const data::ClaveActa& clave, RecordSet& rs, Connection& W)
{
    std::vector<data::FilaSubSec> sub;
    std::vector<data::FilaDocSub> doc;
    // Starting with moveFirst lets the same record set be written again when ProfesYSubSec's
    // transaction is repeated; without it a second attempt would find no rows and save empty
    // lists.
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        sub.push_back({rs["ord_asi"].toInt(), rs["cod_sec"].toInt(), rs["cod_asi"].toInt(), rs["nom_sec"].toString(),
                       rs["Nom_Asi"].toString()});
        doc.push_back({rs["decres_plan"].toString() + rs["agno_decres"].toString(),
                       rs["plan_est"].toString() + rs["agno_plan"].toString(), rs["cod_asi"].toString(),
                       rs["rut_prof"].toString(), rs["ape1_prof"].toString(), rs["ape2_prof"].toString(),
                       rs["noms_prof"].toString(), rs["DES_SIT_PROF"].toString()});
    }
    data::GuardaSubSectoresActa(clave, sub, W);
    data::GuardaDocentesActa(clave, doc, W);
}

// The course's head teacher's row (`cursos`.`rut_prof` in `profesores`), empty when there is none,
// and what each mode of TraeProfesorJefe makes of it.
RecordSet filaProfesorJefe(Connection& cn, const QString& codEns, const QString& numGra, const QString& letra, int agno)
{
    // The inner LIMIT 1 keeps the subquery down to a single value. A course that is absent or has
    // a NULL teacher matches nobody, which gives the empty result.
    return cn.query(
        QStringLiteral("SELECT p.rut_prof, p.noms_prof, p.ape1_prof, p.ape2_prof FROM profesores p "
                       "WHERE p.rut_prof = (SELECT c.rut_prof FROM cursos c WHERE c.cod_ens = ? AND c.num_gra = ? "
                       "AND c.let_cur = ? AND c.agno = ? LIMIT 1) LIMIT 1"),
        {codEns, numGra, letra, agno});
}

// Works on a row already read, so the build gets both the RUT and the name from one query. Only
// "N" is recognised; the "R" the build passes is simply one of the other modes.
QString profesorJefeSegun(const RecordSet& rs, const QString& modo)
{
    if (modo.compare(QLatin1String("N"), Qt::CaseInsensitive) == 0) {
        if (rs.isEmpty())
            return QStringLiteral("Sin Profesor Informado");
        return rs["noms_prof"].toString().trimmed() + QLatin1Char(' ') + rs["ape1_prof"].toString().trimmed() +
               QLatin1Char(' ') + rs["ape2_prof"].toString();
    }
    return rs.isEmpty() ? QStringLiteral("xxxxxxxx-x") : rs["rut_prof"].toString();
}

// The counts of the summary (boxes 2 to 9) over the record's rows of the course.
std::array<int, 8> cuentaResumen(const data::ClaveActa& k, Connection& W)
{
    // Read on W because the rows were written in the transaction still open there, and R would not
    // see them. Each SUM adds up a comparison worth 1 or 0, and COALESCE turns the NULL sum of a
    // course without rows into 0. A NULL date yields NULL and is not counted; the MONTH(...) = 0
    // test matches only a zero date.
    const RecordSet rs = W.query(
        QStringLiteral(
            "SELECT COALESCE(SUM(MONTH(n.FEC_MAT) <= 4), 0), "
            "COALESCE(SUM(MONTH(n.FEC_MAT) > 4 AND MONTH(n.FEC_MAT) < 12), 0), "
            "COALESCE(SUM(MONTH(n.FEC_RET) > 4 AND MONTH(n.FEC_RET) <= 11), 0), "
            "COALESCE(SUM(MONTH(n.FEC_RET) = 0), 0), COALESCE(SUM(s.SIT_FIN = 'P'), 0), "
            "COALESCE(SUM(s.SIT_FIN = 'R'), 0), "
            "COALESCE(SUM(s.SIT_FIN = 'R' AND EXISTS (SELECT 1 FROM matriculas m WHERE m.ci_alu = n.run_alu "
            "AND m.cod_ens = s.COD_ENS AND m.num_gra = s.COD_GRA AND m.anno_mat = n.AGNO AND m.reprueva_nota = 'SI')), 0) "
            "FROM acta_nomina n JOIN acta_sit_pro s ON s.run_alu = n.run_alu AND s.AGNO = n.AGNO AND s.RBD = n.RBD "
            "WHERE s.COD_ENS = ? AND s.COD_GRA = ? AND s.LET_CUR = ? AND n.AGNO = ? AND n.RBD = ?"),
        {k.codEns, k.codGra, k.letCur, k.agno, k.rbd});
    std::array<int, 8> t{};
    t[0] = rs.field(0).toInt();
    t[1] = rs.field(1).toInt();
    t[2] = rs.field(2).toInt();
    t[3] = rs.field(3).toInt();
    t[4] = rs.field(4).toInt();
    // Taken before t[5], which subtracts it. Field 5 counts all the failed and field 6 those of
    // them flagged as failed for grades: with 5 and 2, t[5] becomes 3 (attendance), t[6] stays 2
    // and t[7] is 5.
    t[6] = rs.field(6).toInt();
    t[5] = std::abs(rs.field(5).toInt() - t[6]);
    t[7] = t[5] + t[6];
    return t;
}

// What the build writes of the course's students.
struct FilasAlumnos {
    // Each student who is not excluded gets one row in hist, one in nomina and one in situaciones;
    // notas has rows only for those not treated as withdrawn.
    std::vector<data::FilaHistAlumno> hist;
    std::vector<data::FilaNomina> nomina;
    std::vector<data::FilaAntAca> notas;
    std::vector<data::FilaSitPro> situaciones;
};

// A student's saved outcome: situation code, closing remark and attendance percentage. All three
// stay text, so that an empty one can be told apart and given its default when the row is built.
struct SituacionAlumno {
    QString codSit, desObsFin, asiP;
};

// Reads everything for the course first, in sets keyed by RUN, and then goes through the students
// without further queries. It writes nothing and takes no lock, which is why the check can use it
// as well as the build; clave serves only to choose the rounding.
FilasAlumnos construyeAlumnos(const CursoActa& c, const data::ClaveActa& clave, const AjustesActa& ajustes,
                              Connection& R)
{
    // Grouping needs both a campus that does not keep sciences apart and one of the two grades.
    // When it is on, the three science subjects leave a single row under subject 6.
    const bool agrupa = !ReglasCampusDeActa(ajustes.campus).cienciasSeparadas && c.codEns == QLatin1String("310") &&
                        (c.numGra == QLatin1String("1") || c.numGra == QLatin1String("2"));
    // How the general average is rounded depends on the school's RBD; it matters only when the sum
    // does not divide evenly, such as 347 tenths over 6 subjects (57.83).
    const academic::RedondeoActa redondeo =
        ajustes.trunca(clave.rbd) ? academic::RedondeoActa::Corta : academic::RedondeoActa::MitadArriba;

    const SentenciaActa lista = ConsultaListaAlumnos(2, c.codEns, c.numGra, c.letra, {}, c.agno);
    RecordSet alumnos = R.query(lista.sql, lista.valores);

    // Saved situations come from a separate list, so a student absent from it still gets a record
    // row, with the defaults set below. If a RUN came twice, insert would keep the last row.
    const SentenciaActa s7 = ConsultaListaAlumnos(7, c.codEns, c.numGra, c.letra, {}, c.agno);
    QHash<QString, SituacionAlumno> situaciones;
    for (RecordSet rs = R.query(s7.sql, s7.valores); !rs.eof(); rs.moveNext())
        situaciones.insert(rs["ci_alu"].toString(),
                           {rs["cod_sit"].toString(), rs["des_obs_fin"].toString(), rs["asi_p"].toString()});

    // Limits the two queries below to the course's students, since neither of those tables is
    // filtered by course itself.
    const QString delCurso = QStringLiteral(
        "SELECT ci_alu FROM alu_x_cur WHERE agno = ? AND cod_ens = ? AND num_gra = ? AND let_cur = ?");
    // The order is part of the contract: year, teaching type, grade, letter. It fills the subquery
    // above, where the outer query's own year goes in front, and also the placeholders of the
    // grades and subjects queries. Reordering it would bind values to the wrong columns without
    // any compile error.
    const Params valoresCurso{c.agno, c.codEns, c.numGra, c.letra};

    QHash<QString, ExcusaAsistencia> excusas;
    for (RecordSet rs = R.query(QStringLiteral("SELECT ci_alu, concepto, porcentaje_inasistencias "
                                               "FROM elimina_asistencia_actas WHERE agno = ? AND ci_alu IN (") +
                                    delCurso + QLatin1Char(')'),
                                Params{c.agno} + valoresCurso);
         !rs.eof(); rs.moveNext())
        excusas.insert(rs["ci_alu"].toString(), {rs["concepto"].toString(), rs["porcentaje_inasistencias"].toString()});

    QHash<QString, QString> exenciones;  // "run|cod_asi" -> reason
    for (RecordSet rs = R.query(QStringLiteral("SELECT run_alu, cod_asi, razon_exim FROM acta_alumexi "
                                               "WHERE agno = ? AND run_alu IN (") +
                                    delCurso + QLatin1Char(')'),
                                Params{c.agno} + valoresCurso);
         !rs.eof(); rs.moveNext())
        exenciones.insert(rs["run_alu"].toString() + QLatin1Char('|') + rs["cod_asi"].toString(),
                          rs["razon_exim"].toString());

    // Filled only from rows with tipo_eva = 0. The sector is part of the key here, while
    // exemptions are keyed by subject alone.
    QHash<QString, int> finales;  // "run|cod_sec|cod_asi" -> nf in tenths
    for (RecordSet rs = R.query(QStringLiteral("SELECT ci_alu, cod_sec, cod_asi, nf FROM promedios WHERE agno = ? "
                                               "AND cod_ens = ? AND num_gra = ? AND letra_curso = ? AND tipo_eva = 0"),
                                valoresCurso);
         !rs.eof(); rs.moveNext()) {
        const QString k = rs["ci_alu"].toString() + QLatin1Char('|') + rs["cod_sec"].toString() + QLatin1Char('|') +
                          rs["cod_asi"].toString();
        // Keeps the first row read for a key; a plain insert would replace it with a later one.
        if (!finales.contains(k))
            finales.insert(k, decimasDeCampo(rs["nf"]));
    }

    // The subjects taught, each once, in the record's order.
    std::vector<AsignaturaActa> asignaturas;
    {
        // A subject shared by two teachers has two assignments. Without this set its grade would
        // enter the average twice and its row would be written twice.
        QSet<QString> vistas;
        // The plan is a left join, unlike in leeAsignaturasDocentes, so a course without a plan
        // still gets its grades and averages before the build ends for lack of information.
        for (RecordSet rs = R.query(
                 QStringLiteral("SELECT ax.cod_sec, ax.cod_asi, pe.decres_plan, pe.agno_decres, pe.plan_est, pe.agno_plan "
                                "FROM asi_x_cur_prof ax JOIN subsectores s ON s.cod_ens = ax.cod_ens "
                                "AND s.num_gra = ax.num_gra AND s.cod_sec = ax.cod_sec AND s.cod_asi = ax.cod_asi "
                                "LEFT JOIN plan_estudio pe ON pe.agno = ax.agno AND pe.cod_ens = ax.cod_ens "
                                "AND pe.num_gra = ax.num_gra "
                                "WHERE ax.agno = ? AND ax.cod_ens = ? AND ax.num_gra = ? AND ax.let_cur = ? "
                                "ORDER BY s.ord_asi, ax.cod_asi"),
                 valoresCurso);
             !rs.eof(); rs.moveNext()) {
            const QString k = rs["cod_sec"].toString() + QLatin1Char('|') + rs["cod_asi"].toString();
            if (vistas.contains(k))
                continue;
            vistas.insert(k);
            asignaturas.push_back({rs["cod_sec"].toString(), rs["cod_asi"].toInt(),
                                   rs["decres_plan"].toString() + rs["agno_decres"].toString(),
                                   rs["plan_est"].toString() + rs["agno_plan"].toString()});
        }
    }

    FilasAlumnos f;
    for (; !alumnos.eof(); alumnos.moveNext()) {
        const QString run = alumnos["ci_alu"].toString();
        // Skipped before anything is added, so an excluded student appears in none of the four
        // lists.
        if (ajustes.excluido(c.agno, run))
            continue;
        f.hist.push_back({run, alumnos["ape_pat_alu"].toString(), alumnos["ape_mat_alu"].toString(),
                          alumnos["nom_alu"].toString(), alumnos["Sexo"].toString(),
                          fechaDeCampo(alumnos["fec_nacalu"])});
        const platform::Field fcan = alumnos["fcan"];
        const QDate retiro = fcan.toDate();
        // A valid date is not enough: the platform's "none" date has to be ruled out too, or a
        // student who never left would be recorded as withdrawn.
        const bool retirado = retiro.isValid() && !platform::isNoneDate(retiro);
        f.nomina.push_back({run, fechaDeCampo(alumnos["FMAT"]), retirado ? std::optional<QDate>(retiro) : std::nullopt,
                            alumnos["ind_ext_alu"].toString(), alumnos["Cod_Geo"].toString()});

        // These defaults stand for a student without a saved situation: attendance 0, a blank
        // remark and "x".
        QString asistencia = QStringLiteral("0");
        QString observacion = QStringLiteral(" ");
        QString situacion = QStringLiteral("x");
        const auto s = situaciones.constFind(run);
        if (s != situaciones.cend()) {
            asistencia = s->asiP.isEmpty() ? QStringLiteral("0") : s->asiP;
            // An excuse is looked up only below 85: "84" may be replaced by the excused figure,
            // "85" is kept as it is. An empty percentage has become "0" by now, so it qualifies as
            // well.
            if (asistencia.toDouble() < 85) {
                const auto e = excusas.constFind(run);
                if (e != excusas.cend()) {
                    asistencia = AsistenciaConExcusa(asistencia, *e, UsoExcusa::Construccion);
                    observacion = QString(e->concepto).remove(QStringLiteral("letra C"));
                }
            }
            // Joins the excuse's text and the closing remark, trims the result and ends it with
            // one space, so it is never empty: with neither it is " ", with the remark "Viaje"
            // alone it is "Viaje ". RevisaActaCurso compares this text character by character, so
            // a change in spacing shows up as a difference in records already built.
            observacion = (observacion + QLatin1Char(' ') + (s->desObsFin.isEmpty() ? QStringLiteral(" ") : s->desObsFin))
                              .trimmed() +
                          QLatin1Char(' ');
            situacion = s->codSit.isEmpty() ? QStringLiteral("x") : s->codSit;
        }

        // A withdrawn student gets a zero average, the date as remark and "Y", and no grade rows.
        // "Y" also keeps the student out of the promoted and failed counts. The settings can have
        // a particular student treated as still enrolled, who then follows the normal path below.
        if (retirado && !ajustes.retiradoComoMatriculado(c.agno, run)) {
            f.situaciones.push_back(
                {run, 0, QStringLiteral("0"), QStringLiteral("Retirado(a) ") + platform::dateToText(retiro), QStringLiteral("Y")});
            continue;
        }

        long long suma = 0, cuenta = 0, sumaCiencias = 0, cuentaCiencias = 0;
        QString pppCiencias, plaCiencias, ultimaExencion = QStringLiteral(" ");
        bool hayCiencias = false;
        for (const AsignaturaActa& a : asignaturas) {
            // A subject without a final grade gives 0. The key is rebuilt from the number, so it
            // meets the stored one only if cod_asi reads as text without leading zeros.
            int nota = finales.value(run + QLatin1Char('|') + a.codSec + QLatin1Char('|') + QString::number(a.codAsi), 0);
            QString concepto = QStringLiteral(" ");
            QString exencion = QStringLiteral(" ");
            const auto ex = exenciones.constFind(run + QLatin1Char('|') + QString::number(a.codAsi));
            const bool ciencia = agrupa && esCienciaAgrupada(c, a);
            if (ex != exenciones.cend()) {
                // An exemption comes before everything else: the grade is dropped even if one
                // exists, the row is marked "EX", the reason joins the remark, and the subject
                // stays out of the average.
                nota = 0;
                exencion = QStringLiteral("EX");
                observacion = (observacion + QLatin1Char(' ') + *ex).trimmed();
            } else if (a.codAsi == 13 || a.codAsi == 22) {
                // Subjects 13 and 22 are recorded as a concept and do not count in the average.
                // The concept has to be taken from the grade before the grade is cleared.
                concepto = academic::ConceptoDeNota(nota);
                nota = 0;
            } else if (nota > 0) {
                // Only grades above 0 get here, so 60, none and 50 average as 110 over 2, not over
                // 3. Grouped sciences add up on their own, because together they count as one
                // subject.
                if (ciencia) {
                    sumaCiencias += nota;
                    ++cuentaCiencias;
                } else {
                    suma += nota;
                    ++cuenta;
                }
            }
            ultimaExencion = exencion;
            if (ciencia) {
                // A grouped science writes no row of its own; it only leaves its plan codes for
                // the joint row. They come from the grade's plan, so it does not matter which of
                // the subjects sets them last.
                hayCiencias = true;
                pppCiencias = a.codPpp;
                plaCiencias = a.codPla;
                continue;
            }
            f.notas.push_back({run, a.codAsi, a.codPpp, a.codPla, nota, concepto, exencion});
        }
        if (agrupa) {
            // Sciences of 55, 60 and 62 give 177 over 3, that is 59, stored under subject 6 and
            // added to the general sum as one grade. This average has its own rounding mode,
            // whatever the school's is.
            const int ciencias = academic::PromedioActa(sumaCiencias, cuentaCiencias, academic::RedondeoActa::MitadPar);
            f.notas.push_back({run, 6, hayCiencias ? pppCiencias : QString(), hayCiencias ? plaCiencias : QString(),
                               ciencias, QStringLiteral(" "), ultimaExencion});
            suma += ciencias;
            ++cuenta;
        }
        // Added after the subjects loop because the loop is what completes the sums and appends
        // the exemption reasons to the remark.
        f.situaciones.push_back({run, academic::PromedioActa(suma, cuenta, redondeo), asistencia, observacion, situacion});
    }
    return f;
}

// The students' rows as read on R, outside W's locks, with their master rows then held on W as the
// RUN correction takes them: a RUN corrected after the read would leave the record's rows under a RUN
// that no longer exists. Where one read is gone the course is read again (its new RUN with it); the
// RUNs already held cannot change until the commit.
FilasAlumnos alumnosBajoBloqueo(const CursoActa& c, const data::ClaveActa& clave, const AjustesActa& ajustes,
                                Connection& R, Connection& W)
{
    // Up to four reads: a missing RUN in the first three leads to another read, in the fourth to
    // the error. This needs a transaction already open on W, so that the rows stay held, and an R
    // that sees what others have committed since; inside a fixed snapshot every read would return
    // the same old RUN.
    constexpr int kLecturas = 4;
    for (int lectura = 1;; ++lectura) {
        FilasAlumnos f = construyeAlumnos(c, clave, ajustes, R);
        QStringList runs;
        // hist has one row for every student who will be written, so its RUNs cover the other
        // three lists too.
        for (const data::FilaHistAlumno& h : f.hist)
            runs << h.runAlu;
        const QStringList idos = data::RunsSinAlumno(runs, W);
        if (idos.isEmpty())
            return f;
        if (lectura == kLecturas)
            throw ErrorActa(QStringLiteral("El RUN %1 ya no está en la base de datos: otro puesto lo corrigió "
                                           "mientras se leía el curso. %2; vuelva a generarla.")
                                .arg(idos.front().trimmed(),
                                     DocumentoActa(QStringLiteral("No se generó"), c.codEns, c.numGra, c.letra)));
    }
}

// Surnames first and given names last, the opposite of the order used for the head teacher's name.
QString nombreDirector(const Establecimiento& e)
{
    return e.apePatDir + QLatin1Char(' ') + e.apeMatDir + QLatin1Char(' ') + e.nomDir;
}

// One attempt at the build. It can be run again from the start, so it keeps its whole result in
// local variables and changes nothing outside W. The header row is locked before anything is read
// for the build, so that a record being closed elsewhere cannot be overwritten.
ResultadoActa construyeCurso(const EntradaActa& entrada, const AjustesActa& ajustes, const Establecimiento& est,
                             Connection& R, Connection& W)
{
    const CursoActa& c = entrada.curso;
    const data::ClaveActa clave{est.rbd, c.agno, c.codEns, c.numGra, c.letra};
    ResultadoActa r;
    r.rbd = est.rbd;
    r.nomEst = est.nomEst;
    r.encActa = entrada.encActa;
    r.obsActa = entrada.obsActa;

    platform::Transaction tx(W);
    // The seven counts must stay right after ACT_OK and in box order, because the closed branch
    // reads them by position.
    const RecordSet cabecera = W.query(
        QStringLiteral("SELECT ACT_OK, MAT_ABR, EST_ING, EST_RET, MAT_NOV, EST_PRO, REP_INA, REP_REN, ENC_ACTA, OBS_ACT "
                       "FROM acta_act_cur WHERE RBD = ? AND AGNO = ? AND COD_ENS = ? AND COD_GRA = ? AND LET_CUR = ? "
                       "FOR UPDATE"),
        {clave.rbd, clave.agno, clave.codEns, clave.codGra, clave.letCur});
    if (!cabecera.isEmpty()) {
        // Once a header exists, its stored person and observations replace the ones passed in,
        // which therefore count only on a course's first build. NULL becomes a single space.
        r.encActa = cabecera["ENC_ACTA"].isNull() ? QStringLiteral(" ") : cabecera["ENC_ACTA"].toString();
        r.obsActa = cabecera["OBS_ACT"].isNull() ? QStringLiteral(" ") : cabecera["OBS_ACT"].toString();
    }
    if (!cabecera.isEmpty() && cabecera["ACT_OK"].toInt() == 1) {
        // A closed record returns its stored counts instead of new ones. Field 0 is ACT_OK, hence
        // the shift by one; the eighth total is not stored and is added up from the two kinds of
        // failure.
        for (int i = 0; i < 7; ++i)
            r.totales[static_cast<size_t>(i)] = cabecera.field(i + 1).toInt();
        r.totales[7] = r.totales[5] + r.totales[6];
        r.fin = ResultadoActa::Fin::Cerrada;
        // Nothing was written; the commit just ends the transaction and lets go of the header's
        // lock.
        tx.commit();
        return r;
    }

    // Read before the first write, so a course without a decree fails while the record tables are
    // still untouched.
    const QString decreto = decretoEvaluacion(c, R);
    const FilasAlumnos filas = alumnosBajoBloqueo(c, clave, ajustes, R, W);
    // A situation the record would print that grades or attendance changed since contradict waits
    // for its promotion to be saved again; read under a shared lock, so none is marked unseen
    // before the commit.
    QStringList imprimen;
    for (const data::FilaSitPro& f : filas.situaciones)
        if (f.sitFin != QLatin1String("Y") && f.sitFin != QLatin1String("x"))
            imprimen << f.runAlu;
    if (const std::vector<data::SituacionPorRevisar> p = data::SituacionesPorRevisar(c.agno.toInt(), imprimen, W, true);
        !p.empty()) {
        // Returns without a commit. This attempt has written no record rows yet, so leaving here
        // only gives up the locks.
        r.fin = ResultadoActa::Fin::PorRevisar;
        r.mensaje = MensajeSituacionesPorRevisar(p, DocumentoActa(QStringLiteral("No se generó"), c.codEns, c.numGra, c.letra));
        return r;
    }
    // The earlier build's rows go first; otherwise a subject or student no longer in the course
    // would keep its old ones.
    data::BorraNotasYDocentesActa(clave, W);
    data::GuardaHistAlumnos(filas.hist, W);
    data::GuardaNominaActa(clave, filas.nomina, W);
    data::GuardaNotasActa(clave, filas.notas, W);
    data::GuardaSituacionesActa(clave, filas.situaciones, W);
    // Has to follow the saves above, since it counts the stored rows and not the lists in memory.
    r.totales = cuentaResumen(clave, W);

    RecordSet asignaturas = leeAsignaturasDocentes(c, R);
    if (asignaturas.isEmpty()) {
        // The totals are already filled in, so the caller still gets the counts of this course.
        r.fin = ResultadoActa::Fin::FaltaInformacion;
        tx.commit();
        return r;
    }
    escribeAsignaturasDocentes(clave, asignaturas, W);

    // The grade's plan (one a year, teaching type and grade) came joined to every assignment.
    asignaturas.moveFirst();
    // One row serves twice: its RUT goes into the course information and the full name into the
    // header.
    const RecordSet jefe = filaProfesorJefe(R, c.codEns, c.numGra, c.letra, c.agno.toInt());
    data::GuardaInfoCursoActa(clave, decreto, asignaturas["decres_plan"].toString() + asignaturas["agno_decres"].toString(),
                              asignaturas["plan_est"].toString() + asignaturas["agno_plan"].toString(),
                              profesorJefeSegun(jefe, QStringLiteral("R")), W);

    data::CabeceraActa cab;
    // Boxes in the order cuentaResumen fills them. The eighth total is left out because it is the
    // sum of repIna and repRen.
    cab.matAbr = r.totales[0];
    cab.estIng = r.totales[1];
    cab.estRet = r.totales[2];
    cab.matNov = r.totales[3];
    cab.estPro = r.totales[4];
    cab.repIna = r.totales[5];
    cab.repRen = r.totales[6];
    cab.dirEst = nombreDirector(est);
    cab.proJef = profesorJefeSegun(jefe, QStringLiteral("N"));
    cab.encActa = r.encActa;
    cab.obsActa = r.obsActa;
    data::GuardaCabeceraActa(clave, cab, W);
    tx.commit();
    return r;
}

}  // namespace

Establecimiento LeeEstablecimiento(Connection& cn)
{
    const RecordSet rs = cn.query(QStringLiteral(
        "SELECT rdb, nom_est, localidad_est, num_res_rec_ofi_est, fec_res_rec_ofi_est, nom_dir, ape_pat_dir, ape_mat_dir, "
        "nom_dir_sub, ape_pat_dir_sub, ape_mat_dir_sub FROM establecimientos LIMIT 1"));
    if (rs.isEmpty())
        throw ErrorActa(QStringLiteral("Falta el registro del establecimiento (su RBD y su nombre)."));
    // Filled by position, so the columns have to follow the order of the struct's members. Nearly
    // all are strings, and a swapped pair would compile and put names in the wrong place. The RBD
    // comes from a column spelled rdb.
    return {rs["rdb"].toString(),         rs["nom_est"].toString(),         rs["localidad_est"].toString(),
            rs["num_res_rec_ofi_est"].toString(), rs["fec_res_rec_ofi_est"].toDate(), rs["nom_dir"].toString(),
            rs["ape_pat_dir"].toString(), rs["ape_mat_dir"].toString(),     rs["nom_dir_sub"].toString(),
            rs["ape_pat_dir_sub"].toString(), rs["ape_mat_dir_sub"].toString()};
}

ResultadoActa GeneraActaCurso(const EntradaActa& entrada, const AjustesActa& ajustes, Connection& R, Connection& W)
{
    // Read once, outside the retry: every attempt uses the same school data, and a missing school
    // row fails before any transaction is opened.
    const Establecimiento est = LeeEstablecimiento(R);
    return platform::retryTransaction(W, [&] { return construyeCurso(entrada, ajustes, est, R, W); });
}

QStringList RevisaActaCurso(const CursoActa& c, const AjustesActa& ajustes, Connection& cn)
{
    const Establecimiento est = LeeEstablecimiento(cn);
    const data::ClaveActa clave{est.rbd, c.agno, c.codEns, c.numGra, c.letra};
    // Calls the plain read, without the row locks of the build, so it needs only one connection
    // and holds nobody up.
    const FilasAlumnos filas = construyeAlumnos(c, clave, ajustes, cn);
    QStringList diferencias;
    const Params k{clave.rbd, clave.agno, clave.codEns, clave.codGra, clave.letCur};
    QHash<QString, QString> notas;
    // Each stored row becomes one text, so that a single comparison covers all its values. A grade
    // of 6.5 with blank concept and exemption reads "65| | "; going through tenths makes "6.5" and
    // "6.50" equal.
    for (RecordSet rs = cn.query(QStringLiteral("SELECT run_alu, COD_ASI, NOTA, CONCE, AL_EXI FROM acta_ant_aca WHERE RBD = ? "
                                                "AND AGNO = ? AND COD_ENS = ? AND COD_GRA = ? AND LET_CUR = ?"),
                                 k);
         !rs.eof(); rs.moveNext())
        notas.insert(rs["run_alu"].toString() + QLatin1Char('|') + rs["COD_ASI"].toString(),
                     QString::number(decimasDeCampo(rs["NOTA"])) + QLatin1Char('|') + rs["CONCE"].toString() +
                         QLatin1Char('|') + rs["AL_EXI"].toString());
    for (const data::FilaAntAca& f : filas.notas) {
        const QString clavefila = f.runAlu + QLatin1Char('|') + QString::number(f.codAsi);
        const QString esperada = QString::number(f.notaDecimas) + QLatin1Char('|') + f.conce + QLatin1Char('|') + f.alExi;
        // take also removes the entry, so what is left after the loop are stored rows that a
        // rebuild would not write. A row missing from the record gives an empty text, which never
        // equals the expected one because that always contains separators.
        const QString guardada = notas.take(clavefila);
        if (guardada != esperada)
            diferencias << QStringLiteral("%1: guardado \"%2\", reconstruido \"%3\"").arg(clavefila, guardada, esperada);
    }
    for (auto i = notas.cbegin(); i != notas.cend(); ++i)
        diferencias << QStringLiteral("%1: guardado \"%2\", no se reconstruye").arg(i.key(), i.value());
    QHash<QString, QString> situaciones;
    // The percentage is turned into a number on both sides, so "85" and "85.0" do not count as a
    // difference.
    for (RecordSet rs = cn.query(QStringLiteral("SELECT run_alu, PRO_GEN, POR_ASI, OBSERVA, SIT_FIN FROM acta_sit_pro WHERE "
                                                "RBD = ? AND AGNO = ? AND COD_ENS = ? AND COD_GRA = ? AND LET_CUR = ?"),
                                 k);
         !rs.eof(); rs.moveNext())
        situaciones.insert(rs["run_alu"].toString(), QString::number(decimasDeCampo(rs["PRO_GEN"])) + QLatin1Char('|') +
                                                         QString::number(rs["POR_ASI"].toString().toDouble()) +
                                                         QLatin1Char('|') + rs["OBSERVA"].toString() + QLatin1Char('|') +
                                                         rs["SIT_FIN"].toString());
    QStringList imprimen;
    for (const data::FilaSitPro& f : filas.situaciones)
        if (f.sitFin != QLatin1String("Y") && f.sitFin != QLatin1String("x"))
            imprimen << f.runAlu;
    // Asks the same question as the build, but without the lock argument the build passes.
    for (const data::SituacionPorRevisar& p : data::SituacionesPorRevisar(c.agno.toInt(), imprimen, cn))
        diferencias << QStringLiteral("%1: situación \"%2\" grabada antes de que cambiaran sus %3, por revisar")
                           .arg(p.ciAlu, p.codSit,
                                p.motivo == QLatin1String("asistencia") ? QStringLiteral("asistencias")
                                                                         : QStringLiteral("notas"));
    for (const data::FilaSitPro& f : filas.situaciones) {
        // The rebuilt remark is cut to 255 characters, so a longer one still matches a stored text
        // that ends at that length.
        const QString esperada = QString::number(f.proGenDecimas) + QLatin1Char('|') +
                                 QString::number(f.porAsi.toDouble()) + QLatin1Char('|') + f.observa.left(255) +
                                 QLatin1Char('|') + f.sitFin;
        const QString guardada = situaciones.value(f.runAlu);
        if (guardada != esperada)
            diferencias << QStringLiteral("%1: guardado \"%2\", reconstruido \"%3\"").arg(f.runAlu, guardada, esperada);
    }
    return diferencias;
}

std::vector<data::SituacionPorRevisar> PorRevisarDelActa(const data::ClaveActa& k, Connection& cn)
{
    QStringList imprimen;
    // Takes the students from the stored record, not from a rebuild, because what matters is what
    // the paper would show. The excluded codes are the same two that the build skips.
    for (RecordSet rs = cn.query(QStringLiteral("SELECT run_alu FROM acta_sit_pro WHERE RBD = ? AND AGNO = ? AND COD_ENS = ? "
                                                "AND COD_GRA = ? AND LET_CUR = ? AND SIT_FIN NOT IN ('Y', 'x')"),
                                 {k.rbd, k.agno, k.codEns, k.codGra, k.letCur});
         !rs.eof(); rs.moveNext())
        imprimen << rs.field(0).toString();
    if (imprimen.isEmpty())
        return {};
    return data::SituacionesPorRevisar(k.agno.toInt(), imprimen, cn);
}

QString DocumentoActa(const QString& accion, const QString& codEns, const QString& numGra, const QString& letra)
{
    return QStringLiteral("%1 el acta del %2").arg(accion, common::TextoCurso(numGra, letra, codEns).trimmed());
}

QString TraeProfesorJefe(Connection& cn, const QString& modo, const QString& codEns, const QString& numGra,
                         const QString& letra, int agno)
{
    return profesorJefeSegun(filaProfesorJefe(cn, codEns, numGra, letra, agno), modo);
}

QString MensajeFaltaInformacion()
{
    return QStringLiteral("No es posible continuar con el proceso de este curso, falta ingresar información relativa a\n"
                          "Planes de Estudio y SubSectores para el Grado y la Modalidad");
}

int ProfesYSubSec(const std::vector<CursoActa>& cursos, Connection& R, Connection& W)
{
    // Read once for the whole list; without a school row it throws before any course is touched.
    const QString rbd = LeeEstablecimiento(R).rbd;
    for (size_t i = 0; i < cursos.size(); ++i) {
        const CursoActa& c = cursos[i];
        RecordSet rs = leeAsignaturasDocentes(c, R);
        // The position counts from 0: if the third of four courses has no rows, the result is 2,
        // the first two stay committed and the fourth is not tried.
        if (rs.isEmpty())
            return static_cast<int>(i);
        const data::ClaveActa clave{rbd, c.agno, c.codEns, c.numGra, c.letra};
        // The rows are read once, outside the retry; each attempt opens a new transaction and
        // writes the same record set from its beginning.
        platform::retryTransaction(W, [&] {
            platform::Transaction tx(W);
            escribeAsignaturasDocentes(clave, rs, W);
            tx.commit();
        });
    }
    return -1;
}

bool MarcaActa(const data::ClaveActa& clave, const QString& encActa, const QString& obsActa, bool bloquea,
               Connection& cn)
{
    // The date comes from this workstation's clock, not from the server.
    return data::MarcaCabeceraActa(clave, encActa, obsActa, QDate::currentDate(), bloquea, cn) > 0;
}

}  // namespace kalmeo::students
