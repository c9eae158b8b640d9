// The final records on a seeded year (4 and then 40 courses x 37 students x 13 subjects; 2 and 20
// under the coarse guard), each case against the least work, timed in interleaved rounds:
//   "Comple&to": every course of the year built                aim: at most 1.40 at 4 courses and
//                                                              1.33 at 40 (about 1.08 and 1.02)
//     vs each course built by hand in one transaction on one bare ODBC connection: its header
//     locked, its grade and teacher rows deleted, then every record table filled by one INSERT ...
//     SELECT from the live tables (students, roll, final grades with the concepts of subjects 13 and
//     22, situations with the general average halved up and the attendance, subjects, teachers,
//     the course's decree and plan, the header with its counts), after its students' situations
//     waiting for their promotion are looked for under lock: twelve statements a course, every
//     row worked out on the server, each prepared on the first course and run again for the next,
//     the connection left out of autocommit so a course costs its commit alone. It leaves out
//     what the seed has none of (withdrawn students' grades aside, which it handles: exemption
//     notes in the observations, excused absences, the grouped sciences of secondary education,
//     the settings' excluded students and cut averages) and the check of a course without
//     subjects; after its first run every course it built is compared with a rebuild by the
//     program's own book check, so both write the same rows.
//   the Ministry files of the year                              aim: at most 1.2
//     vs, in one transaction with a consistent snapshot after the situations waiting for their
//     promotion are looked for, one read a file by hand, of just the columns the file writes, in
//     its order, fetched in blocks of bound columns (whole numbers in binary), each line written
//     straight into the file's bytes with its fields' formats and code page, each file written
//     whole or not at all after the transaction, as the program does; after their first run the
//     eight files of both sides are compared byte for byte. Here the program runs faster than its
//     hand-written form (about 0.85 on a quiet machine), it seems because its layer keeps its reads
//     of one table (most of the eight) prepared from one run to the next, where the hand form has
//     each prepared anew; the aim is held near that figure, so that twice as slow fails.
// Both sides build course after course on connections of their own; the program's eight upserts
// stay prepared from one course to the next, as on any connection that builds several, and so do
// the hand build's statements. The program's own statements replayed bare are printed too, as the
// layer's overhead, without an aim. The seeded tables are analysed before anything is measured,
// after both sides of "Comple&to" are timed once as the seeding left the server's statistics (as
// right after a bulk load or a new year), to show its plans do not depend on them. Statements: a
// course's build sends exactly kSentenciasCurso at both sizes, and as many for 37 students as for
// 5; the files send eleven (the session's level set and put back, the situations waiting, eight
// reads). Time: "Comple&to" a course at 40 courses at most 1.2 times that at 4 (12x the time for
// 10x the courses; the medians of five builds of each year taken in turns, after both years'
// comparisons, as a single year's runs minutes apart read 1.2 on a busy machine).

#include "bench_repeticion.h"
#include "bench_support.h"
#include "common/conexion.h"
#include "platform/cp1252.h"
#include "platform/file_writer.h"
#include "platform/values.h"
#include "students/records/acta_curso.h"
#include "students/records/archivos_ministerio.h"
#include "testkit/test_database.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace {

using namespace kalmeo;
using namespace kalmeo::students;

// Courses of the year; fewer under the coarse guard, to keep it short.
const int kTamanos[] = {bench::coarseGuard() ? 2 : 4, bench::coarseGuard() ? 20 : 40};
int kCursos = kTamanos[0];
constexpr int kAlumnos = 37;
constexpr int kAsignaturas = 13;
// What a course's build sends, at any size.
constexpr int kSentenciasCurso = 24;

void insertaBloques(platform::Connection& cn, const QString& cabecera, const std::vector<platform::Params>& filas)
{
    if (!filas.empty())
        cn.insertRows(cabecera, filas);
}

void siembraAnno(platform::Connection& cn)
{
    for (const char* s : {
             "INSERT INTO establecimientos (rdb, nom_est, localidad_est, nom_dir, ape_pat_dir, ape_mat_dir) VALUES "
             "('24917-3', 'COLEGIO BANCO', 'SANTIAGO', 'ANA', 'ROJAS', 'PAZ')",
             "INSERT INTO cfg (param, valor, agno) VALUES ('CODVQ', 'QRB001', '')",
             "INSERT INTO codigos__geograficos (cod_geo, region, provincia, comuna) VALUES ('13101', 'RM', 'SANTIAGO', "
             "'SANTIAGO')",
             "INSERT INTO codigos_ensenanza (cod_ens, des_ens, num_gra_max, ord_ens) VALUES ('110', 'BASICA', '8', 1)",
             "INSERT INTO criterios (COD_CRIT, NIVELES_CRIT) VALUES ('001', '1101121314151617181')",
             "INSERT INTO decretos_crit (COD_CRIT, COD_DEC) VALUES ('001', '0511SI')",
             "INSERT INTO sit_prof (COD_SIT_PROF, DES_SIT_PROF) VALUES ('01', 'PROFESOR DE ESTADO')",
             "INSERT INTO profesores (rut_prof, noms_prof, ape1_prof, ape2_prof) VALUES ('13456789-9', 'JUAN', 'SOTO', "
             "'DIAZ')",
         })
        cn.execute(s);
    std::vector<platform::Params> sectores, subsectores, planes, situaciones;
    for (int a = 1; a <= kAsignaturas; ++a)
        sectores.push_back({QStringLiteral("%1").arg(a, 4, 10, QLatin1Char('0')), QStringLiteral("SECTOR %1").arg(a)});
    for (int g = 1; g <= 8; ++g) {
        planes.push_back({2026, QStringLiteral("110"), g, QStringLiteral("625"), QStringLiteral("2003"),
                          QStringLiteral("10"), QStringLiteral("2002")});
        for (int a = 1; a <= kAsignaturas; ++a) {
            subsectores.push_back({QStringLiteral("110"), g, QStringLiteral("%1").arg(a, 4, 10, QLatin1Char('0')), a,
                                   QStringLiteral("ASIGNATURA %1").arg(a), a});
            situaciones.push_back({2026, QStringLiteral("110"), g, a, QStringLiteral("13456789-9"), QStringLiteral("01")});
        }
    }
    insertaBloques(cn, "INSERT INTO sectores (cod_sec, nom_sec)", sectores);
    insertaBloques(cn, "INSERT INTO subsectores (cod_ens, num_gra, cod_sec, cod_asi, Nom_Asi, ord_asi)", subsectores);
    insertaBloques(cn, "INSERT INTO plan_estudio (agno, cod_ens, num_gra, decres_plan, agno_decres, plan_est, agno_plan)",
                   planes);
    insertaBloques(cn, "INSERT INTO sitprof_x_asi (agno, cod_ens, num_gra, cod_asi, rut_prof, COD_SIT_PROF)", situaciones);

    int alumno = 30000000;
    const auto curso = [&](int g, const QString& letra, int alumnos) {
        cn.execute("INSERT INTO cursos (agno, cod_ens, num_gra, let_cur, rut_prof) VALUES (2026, '110', ?, ?, "
                   "'13456789-9')",
                   {g, letra});
        std::vector<platform::Params> postulantes, matriculas, clases, asistencias, promedios, asignaciones;
        for (int a = 1; a <= kAsignaturas; ++a)
            asignaciones.push_back({QStringLiteral("13456789-9"), QStringLiteral("110"), g, letra, 2026,
                                    QStringLiteral("%1").arg(a, 4, 10, QLatin1Char('0')), a});
        for (int i = 0; i < alumnos; ++i, ++alumno) {
            const QString ci = QStringLiteral("%1-0").arg(alumno);
            postulantes.push_back({ci, QStringLiteral("APELLIDO%1").arg(i), QStringLiteral("MATERNO"),
                                   QStringLiteral("NOMBRE"), QStringLiteral("F"), QStringLiteral("2015-03-03"),
                                   QStringLiteral("13101"), 0});
            matriculas.push_back({ci, 2026, QStringLiteral("110"), g, QStringLiteral("SI"), QStringLiteral("2025-12-01"),
                                  QStringLiteral("1111-11-11"), i % 9 == 0 ? QStringLiteral("R") : QStringLiteral("P")});
            clases.push_back({ci, 2026, QStringLiteral("110"), g, letra, QStringLiteral("2026-03-02"),
                              QStringLiteral("1111-11-11"), QStringLiteral("2026-03-02"), QStringLiteral("SI")});
            asistencias.push_back({ci, QStringLiteral("110"), g, 2026, 180, 150 + i % 30});
            for (int a = 1; a <= kAsignaturas; ++a)
                promedios.push_back({ci, 2026, QStringLiteral("110"), g, letra,
                                     QStringLiteral("%1").arg(a, 4, 10, QLatin1Char('0')), a,
                                     QStringLiteral("%1.%2").arg(3 + (i + a) % 5).arg((i * a) % 10)});
        }
        insertaBloques(cn, "INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu, sex_alu, fec_nacalu, "
                           "cod_geo, ind_ext_alu)",
                       postulantes);
        insertaBloques(cn, "INSERT INTO matriculas (ci_alu, anno_mat, cod_ens, num_gra, activo_alu, fec_mat, fec_retiro, "
                           "cod_sit)",
                       matriculas);
        insertaBloques(cn, "INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, fec_alta, fec_cam, "
                           "fec_ing_curso, activo_alu)",
                       clases);
        insertaBloques(cn, "INSERT INTO asistencia (ci_alu, cod_ens, num_gra, agno, ASI_R, ASI_T)", asistencias);
        insertaBloques(cn, "INSERT INTO promedios (ci_alu, agno, cod_ens, num_gra, letra_curso, cod_sec, cod_asi, nf)",
                       promedios);
        insertaBloques(cn, "INSERT INTO asi_x_cur_prof (rut_prof, cod_ens, num_gra, let_cur, agno, cod_sec, cod_asi)",
                       asignaciones);
    };
    for (int c = 0; c < kCursos; ++c)
        curso(1 + c % 8, QString(QChar('A' + c / 8)), kAlumnos);
    curso(8, QStringLiteral("F"), 5);
}

std::vector<CursoActa> cursosDelBanco()
{
    std::vector<CursoActa> cursos;
    for (int c = 0; c < kCursos; ++c)
        cursos.push_back({QStringLiteral("110"), QString::number(1 + c % 8), QString(QChar('A' + c / 8)),
                          QStringLiteral("2026")});
    return cursos;
}

// The median of five runs, in seconds.
double mediana(const std::function<void()>& trabajo)
{
    std::vector<double> tiempos;
    for (int i = 0; i < 5; ++i) {
        QElapsedTimer t;
        t.start();
        trabajo();
        tiempos.push_back(static_cast<double>(t.nsecsElapsed()) / 1e9);
    }
    std::sort(tiempos.begin(), tiempos.end());
    return tiempos[2];
}

double segundos(const std::function<void()>& trabajo)
{
    QElapsedTimer t;
    t.start();
    trabajo();
    return static_cast<double>(t.nsecsElapsed()) / 1e9;
}

// --- The least work ---------------------------------------------------------------------------

// The course's students as the record lists them: in the course, not moved out, not withdrawn by
// April; `a` the course row, `p` the applicant, `m` the enrolment, `g` the commune.
const std::string kDeCurso =
    " FROM alu_x_cur a JOIN postulantes p ON p.ci_alu = a.ci_alu "
    "JOIN matriculas m ON m.ci_alu = a.ci_alu AND m.anno_mat = a.agno "
    "JOIN codigos__geograficos g ON g.cod_geo = p.cod_geo";
const std::string kDondeCurso =
    " WHERE a.agno = ? AND a.cod_ens = ? AND a.num_gra = ? AND a.let_cur = ? AND a.fec_cam = '1111-11-11' "
    "AND (m.fec_retiro IS NULL OR MONTH(m.fec_retiro) > 4) AND a.activo_alu = m.activo_alu";
const std::string kListaCurso = kDeCurso + kDondeCurso;
const std::string kRetirado = "(m.fec_retiro IS NOT NULL AND m.fec_retiro <> '1111-11-11')";

// The course's subjects (each once) with the grade's plan.
const char* const kAsignaturasCurso =
    "(SELECT DISTINCT ax.cod_sec, ax.cod_asi, CONCAT_WS('', pe.decres_plan, pe.agno_decres) AS ppp, "
    "CONCAT_WS('', pe.plan_est, pe.agno_plan) AS pla FROM asi_x_cur_prof ax JOIN subsectores s "
    "ON s.cod_ens = ax.cod_ens AND s.num_gra = ax.num_gra AND s.cod_sec = ax.cod_sec AND s.cod_asi = ax.cod_asi "
    "LEFT JOIN plan_estudio pe ON pe.agno = ax.agno AND pe.cod_ens = ax.cod_ens AND pe.num_gra = ax.num_gra "
    "WHERE ax.agno = ? AND ax.cod_ens = ? AND ax.num_gra = ? AND ax.let_cur = ?) s";

// The course's assignments with teacher, subject, sector, plan and the teacher's situation.
const char* const kDocentesCurso =
    " FROM asi_x_cur_prof ax JOIN profesores p ON p.rut_prof = ax.rut_prof "
    "JOIN subsectores s ON s.cod_ens = ax.cod_ens AND s.num_gra = ax.num_gra AND s.cod_asi = ax.cod_asi "
    "JOIN sectores se ON se.cod_sec = s.cod_sec "
    "JOIN plan_estudio pe ON pe.agno = ax.agno AND pe.cod_ens = ax.cod_ens AND pe.num_gra = ax.num_gra "
    "JOIN sitprof_x_asi sx ON sx.agno = ax.agno AND sx.cod_ens = ax.cod_ens AND sx.num_gra = ax.num_gra "
    "AND sx.cod_asi = ax.cod_asi AND sx.rut_prof = ax.rut_prof JOIN sit_prof sp ON sp.COD_SIT_PROF = sx.COD_SIT_PROF "
    "WHERE ax.agno = ? AND ax.cod_ens = ? AND ax.num_gra = ? AND ax.let_cur = ?";

// A student failed for grades: his enrolment says so.
const std::string kPorNotas =
    "EXISTS (SELECT 1 FROM matriculas m WHERE m.ci_alu = n.run_alu AND m.cod_ens = s.COD_ENS "
    "AND m.num_gra = s.COD_GRA AND m.anno_mat = n.AGNO AND m.reprueva_nota = 'SI')";

const char* const kClaveActa = "RBD = ? AND AGNO = ? AND COD_ENS = ? AND COD_GRA = ? AND LET_CUR = ?";

class ActaDesnuda {
public:
    // Each transaction is begun by its first statement and ended by the course's commit.
    ActaDesnuda(const std::string& cadena, const QString& rbd, const QString& director)
        : bare_(cadena), sentencias_(bare_.dbc()), rbd_(rbd), director_(director)
    {
        sentencias_.autocommit(false);
    }

    void completo(const std::vector<CursoActa>& cursos)
    {
        for (const CursoActa& c : cursos)
            curso(c);
    }

private:
    // Each statement is prepared on its first course and run again for the next ones.
    void ejecuta(const std::string& sql, const QVariantList& valores)
    {
        sentencias_.run(QByteArray::fromStdString(sql), valores);
    }

    void curso(const CursoActa& c)
    {
        const QVariantList curso{c.agno, c.codEns, c.numGra, c.letra};
        const QVariantList clave = QVariantList{rbd_} + curso;
        // The header under lock: a closed record is left as it is.
        const auto cabecera = sentencias_.run(
            QByteArray("SELECT ACT_OK FROM acta_act_cur WHERE ") + kClaveActa + " FOR UPDATE", clave);
        const std::string cerrada = cabecera.empty() ? std::string() : cabecera.front().front();
        // No situation it prints waits for its promotion to be saved again (read under lock).
        const auto porRevisar = sentencias_.run(
            QByteArray("SELECT b.ci_alu FROM promocion_grabada b JOIN alu_x_cur a ON a.ci_alu = b.ci_alu "
                       "AND a.agno = b.agno WHERE a.agno = ? AND a.cod_ens = ? AND a.num_gra = ? AND a.let_cur = ? "
                       "AND b.contradicha = 'SI' AND b.cod_sit <> '' LOCK IN SHARE MODE"),
            curso);
        if (cerrada != "1" && porRevisar.empty()) {
            ejecuta("DELETE FROM acta_ant_aca WHERE AGNO = ? AND COD_ENS = ? AND COD_GRA = ? AND LET_CUR = ?", curso);
            ejecuta("DELETE FROM acta_doc_sub WHERE AGNO = ? AND COD_ENS = ? AND COD_GRA = ? AND LET_CUR = ?", curso);
            ejecuta(std::string("INSERT INTO hist_alumno (run_alu, APE_PAT, APE_MAT, NOMBRES, COD_SEX, FEC_NAC) "
                                "SELECT p.ci_alu, p.ape_pat_alu, p.ape_mat_alu, p.nom_alu, p.sex_alu, p.fec_nacalu") +
                        kListaCurso +
                        " ON DUPLICATE KEY UPDATE APE_PAT = VALUES(APE_PAT), APE_MAT = VALUES(APE_MAT), "
                        "NOMBRES = VALUES(NOMBRES), COD_SEX = VALUES(COD_SEX), FEC_NAC = VALUES(FEC_NAC)",
                    curso);
            ejecuta(std::string("INSERT INTO acta_nomina (RBD, AGNO, run_alu, FEC_MAT, FEC_RET, IND_EXT, COD_COM) "
                                "SELECT ?, a.agno, p.ci_alu, a.fec_alta, IF(") +
                        kRetirado + ", m.fec_retiro, '0000-00-00'), p.ind_ext_alu, g.cod_geo" + kListaCurso +
                        " ON DUPLICATE KEY UPDATE FEC_MAT = VALUES(FEC_MAT), FEC_RET = VALUES(FEC_RET), "
                        "IND_EXT = VALUES(IND_EXT), COD_COM = VALUES(COD_COM)",
                    clave);
            // Subjects 13 and 22 as a concept, an exempt subject as 0 "EX", any other its final grade
            // cut to tenths.
            ejecuta(std::string("INSERT INTO acta_ant_aca (RBD, AGNO, COD_ENS, COD_GRA, LET_CUR, run_alu, COD_ASI, "
                                "COD_PPP, COD_PLA, NOTA, CONCE, AL_EXI) "
                                "SELECT ?, a.agno, a.cod_ens, a.num_gra, a.let_cur, p.ci_alu, s.cod_asi, s.ppp, s.pla, "
                                "IF(x.run_alu IS NOT NULL OR s.cod_asi IN (13, 22), 0, COALESCE(TRUNCATE(pr.nf, 1), 0)), "
                                "IF(x.run_alu IS NULL AND s.cod_asi IN (13, 22), CASE WHEN COALESCE(pr.nf, 0) < 4 THEN 'I' "
                                "WHEN pr.nf < 5 THEN 'S' WHEN pr.nf < 6 THEN 'B' ELSE 'MB' END, ' '), "
                                "IF(x.run_alu IS NULL, ' ', 'EX')") +
                        kDeCurso + " JOIN " + kAsignaturasCurso +
                        " LEFT JOIN promedios pr ON pr.ci_alu = p.ci_alu AND pr.agno = a.agno AND pr.cod_ens = a.cod_ens "
                        "AND pr.num_gra = a.num_gra AND pr.letra_curso = a.let_cur AND pr.cod_sec = s.cod_sec "
                        "AND pr.cod_asi = s.cod_asi AND pr.tipo_eva = 0 "
                        "LEFT JOIN acta_alumexi x ON x.agno = a.agno AND x.run_alu = p.ci_alu AND x.cod_asi = s.cod_asi" +
                        kDondeCurso + " AND NOT " +
                        kRetirado,
                    QVariantList{rbd_} + curso + curso);
            // The general average of the grades just written, halved up; the year's attendance.
            ejecuta(std::string("INSERT INTO acta_sit_pro (RBD, AGNO, COD_ENS, COD_GRA, LET_CUR, run_alu, PRO_GEN, "
                                "POR_ASI, OBSERVA, SIT_FIN, TIP_PRO) "
                                "SELECT ?, a.agno, a.cod_ens, a.num_gra, a.let_cur, p.ci_alu, IF(") +
                        kRetirado +
                        ", 0, COALESCE((SELECT FLOOR((2 * SUM(n.NOTA * 10) + COUNT(*)) / (2 * COUNT(*))) / 10 "
                        "FROM acta_ant_aca n WHERE n.RBD = ? AND n.AGNO = a.agno AND n.COD_ENS = a.cod_ens "
                        "AND n.COD_GRA = a.num_gra AND n.LET_CUR = a.let_cur AND n.run_alu = p.ci_alu AND n.NOTA > 0), 0)), "
                        "IF(" + kRetirado +
                        " OR m.activo_alu <> 'SI', 0, COALESCE((SELECT SUM(t.asi_t) * 100 / SUM(t.asi_r) "
                        "FROM asistencia t WHERE t.ci_alu = p.ci_alu AND t.agno = m.anno_mat), 0)), "
                        "CASE WHEN " + kRetirado +
                        " THEN CONCAT('Retirado(a) ', DATE_FORMAT(m.fec_retiro, '%d/%m/%Y')) "
                        "WHEN m.activo_alu <> 'SI' THEN ' ' ELSE CONCAT(TRIM(COALESCE(o.des_obs_fin, '')), ' ') END, "
                        "CASE WHEN " + kRetirado +
                        " THEN 'Y' WHEN m.activo_alu <> 'SI' THEN 'x' ELSE COALESCE(NULLIF(m.cod_sit, ''), 'x') END, 1" +
                        kDeCurso +
                        " LEFT JOIN obserbaciones_fin o ON o.cod_obs_fin = m.cod_obs_fin" +
                        kDondeCurso +
                        " ON DUPLICATE KEY UPDATE PRO_GEN = VALUES(PRO_GEN), POR_ASI = VALUES(POR_ASI), "
                        "OBSERVA = VALUES(OBSERVA), SIT_FIN = VALUES(SIT_FIN), TIP_PRO = VALUES(TIP_PRO)",
                    QVariantList{rbd_, rbd_} + curso);
            ejecuta(std::string("INSERT INTO acta_sub_sec (RBD, AGNO, NUM_GRA, ORD_ASI, COD_SEC, COD_ASI, DES_SEC, "
                                "DES_ASI) SELECT ?, ax.agno, ax.num_gra, s.ord_asi, s.cod_sec, ax.cod_asi, se.nom_sec, "
                                "s.Nom_Asi") +
                        kDocentesCurso +
                        " ON DUPLICATE KEY UPDATE ORD_ASI = VALUES(ORD_ASI), COD_SEC = VALUES(COD_SEC), "
                        "DES_SEC = VALUES(DES_SEC), DES_ASI = VALUES(DES_ASI)",
                    clave);
            ejecuta(std::string("INSERT INTO acta_doc_sub (RBD, AGNO, COD_ENS, COD_GRA, LET_CUR, COD_ASI, RUN_DOC, "
                                "COD_PPP, COD_PLA, APE_PAT, APE_MAT, NOMBRES, COD_SIT) "
                                "SELECT ?, ax.agno, ax.cod_ens, ax.num_gra, ax.let_cur, ax.cod_asi, p.rut_prof, "
                                "CONCAT_WS('', pe.decres_plan, pe.agno_decres), CONCAT_WS('', pe.plan_est, pe.agno_plan), "
                                "p.ape1_prof, p.ape2_prof, p.noms_prof, sp.DES_SIT_PROF") +
                        kDocentesCurso +
                        " ON DUPLICATE KEY UPDATE COD_PPP = VALUES(COD_PPP), COD_PLA = VALUES(COD_PLA), "
                        "APE_PAT = VALUES(APE_PAT), APE_MAT = VALUES(APE_MAT), NOMBRES = VALUES(NOMBRES), "
                        "COD_SIT = VALUES(COD_SIT)",
                    clave);
            const int g = c.numGra.toInt();
            ejecuta("INSERT INTO acta_inf_cur (RBD, AGNO, COD_ENS, COD_GRA, LET_CUR, COD_DEV, COD_PPP, COD_PLA, RUN_DOC) "
                    "SELECT ?, ?, ?, ?, ?, (SELECT CONCAT(d.cod_dec, d.agno_dec) FROM criterios a JOIN decretos_crit b "
                    "ON a.cod_crit = b.cod_crit JOIN decretos_eva d ON LEFT(b.cod_dec, 4) = d.cod_dec "
                    "WHERE SUBSTRING(b.cod_dec, 5, 2) = 'SI' AND LEFT(a.niveles_crit, 3) = ? "
                    "AND SUBSTRING(a.niveles_crit, ?, 2) = ? ORDER BY a.cod_crit, b.cod_dec LIMIT 1), "
                    "CONCAT_WS('', pe.decres_plan, pe.agno_decres), CONCAT_WS('', pe.plan_est, pe.agno_plan), "
                    "COALESCE((SELECT c.rut_prof FROM cursos c WHERE c.cod_ens = pe.cod_ens AND c.num_gra = pe.num_gra "
                    "AND c.let_cur = ? AND c.agno = pe.agno LIMIT 1), 'xxxxxxxx-x') "
                    "FROM plan_estudio pe WHERE pe.agno = ? AND pe.cod_ens = ? AND pe.num_gra = ? "
                    "ON DUPLICATE KEY UPDATE COD_DEV = VALUES(COD_DEV), COD_PPP = VALUES(COD_PPP), "
                    "COD_PLA = VALUES(COD_PLA), RUN_DOC = VALUES(RUN_DOC)",
                    clave + QVariantList{c.codEns, 2 * g + 2, c.numGra + QLatin1Char('1'), c.letra, c.agno, c.codEns,
                                         c.numGra});
            // The header's counts over the rows just written; a rebuilt header keeps its person
            // responsible, its observations and its date.
            ejecuta(std::string("INSERT INTO acta_act_cur (RBD, AGNO, COD_ENS, COD_GRA, LET_CUR, MAT_ABR, EST_ING, "
                                "EST_RET, MAT_NOV, EST_PRO, REP_REN, REP_INA, DIR_EST, PRO_JEF, ACT_OK, ENC_ACTA, OBS_ACT) "
                                "SELECT ?, ?, ?, ?, ?, "
                                "COALESCE(SUM(MONTH(n.FEC_MAT) <= 4), 0), "
                                "COALESCE(SUM(MONTH(n.FEC_MAT) > 4 AND MONTH(n.FEC_MAT) < 12), 0), "
                                "COALESCE(SUM(MONTH(n.FEC_RET) > 4 AND MONTH(n.FEC_RET) <= 11), 0), "
                                "COALESCE(SUM(MONTH(n.FEC_RET) = 0), 0), COALESCE(SUM(s.SIT_FIN = 'P'), 0), "
                                "COALESCE(SUM(s.SIT_FIN = 'R' AND ") + kPorNotas + "), 0), "
                                "ABS(COALESCE(SUM(s.SIT_FIN = 'R'), 0) - COALESCE(SUM(s.SIT_FIN = 'R' AND " + kPorNotas +
                                "), 0)), ?, "
                                "COALESCE((SELECT CONCAT(TRIM(p.noms_prof), ' ', TRIM(p.ape1_prof), ' ', p.ape2_prof) "
                                "FROM profesores p WHERE p.rut_prof = (SELECT c.rut_prof FROM cursos c "
                                "WHERE c.cod_ens = ? AND c.num_gra = ? AND c.let_cur = ? AND c.agno = ? LIMIT 1) LIMIT 1), "
                                "'Sin Profesor Informado'), 0, 'ENCARGADO', ' ' "
                                "FROM acta_nomina n JOIN acta_sit_pro s ON s.run_alu = n.run_alu AND s.AGNO = n.AGNO "
                                "AND s.RBD = n.RBD WHERE s.COD_ENS = ? AND s.COD_GRA = ? AND s.LET_CUR = ? AND n.AGNO = ? "
                                "AND n.RBD = ? ON DUPLICATE KEY UPDATE MAT_ABR = VALUES(MAT_ABR), "
                                "EST_ING = VALUES(EST_ING), EST_RET = VALUES(EST_RET), MAT_NOV = VALUES(MAT_NOV), "
                                "EST_PRO = VALUES(EST_PRO), REP_REN = VALUES(REP_REN), REP_INA = VALUES(REP_INA), "
                                "DIR_EST = VALUES(DIR_EST), PRO_JEF = VALUES(PRO_JEF), ACT_OK = 0",
                    clave + QVariantList{director_, c.codEns, c.numGra, c.letra, c.agno, c.codEns, c.numGra, c.letra,
                                         c.agno, rbd_});
        }
        sentencias_.commit();
    }

    bench::BareOdbc bare_;
    bench::PreparedStatements sentencias_;
    QString rbd_, director_;
};

// The Ministry files by hand. Each file's one read asks for just the columns it writes, in the
// file's order; its rows come in blocks of bound columns (whole numbers in binary), and each line is
// written straight into the file's bytes: an RBD or RUN split in its body and its digit, a grade as
// units and tenths, dates as the file wants them, text in Windows-1252 with a TAB, CR or LF as a
// blank. Each file is written whole or not at all, as the program writes it.
class ArchivosDesnudos {
public:
    explicit ArchivosDesnudos(bench::BareOdbc& bare) : bare_(bare) {}

    void escribe(const QStringList& rutas)
    {
        using F = Forma;
        static const Archivo archivos[] = {
            {"SELECT n.RBD, n.run_alu, h.APE_PAT, h.APE_MAT, h.NOMBRES, h.COD_SEX, h.FEC_NAC, n.IND_EXT "
             "FROM acta_nomina n JOIN hist_alumno h ON h.run_alu = n.run_alu WHERE n.AGNO = '2026' "
             "ORDER BY n.RBD, n.AGNO, n.run_alu",
             {F::Rol, F::Rol, F::Texto, F::Texto, F::Texto, F::Texto, F::FechaCeros, F::Texto}},
            {"SELECT RBD, COD_ENS, COD_GRA, LET_CUR, AGNO, COD_DEV, COD_PPP, COD_PLA, RUN_DOC FROM acta_inf_cur "
             "WHERE AGNO = '2026' ORDER BY RBD, AGNO, COD_ENS, COD_GRA, LET_CUR",
             {F::Rol, F::Texto, F::Texto, F::Texto, F::Texto, F::Texto, F::Texto, F::Texto, F::Rol}},
            {"SELECT n.RBD, s.COD_ENS, s.COD_GRA, s.LET_CUR, n.AGNO, n.run_alu, n.COD_COM FROM acta_nomina n "
             "LEFT JOIN acta_sit_pro s ON s.run_alu = n.run_alu AND s.AGNO = n.AGNO WHERE n.AGNO = '2026' "
             "ORDER BY n.RBD, n.AGNO, n.run_alu, s.RBD, s.COD_ENS, s.COD_GRA, s.LET_CUR",
             {F::Rol, F::Texto, F::Texto, F::Texto, F::Texto, F::Rol, F::Texto}},
            {"SELECT RBD, COD_ENS, COD_GRA, LET_CUR, AGNO, run_alu, COD_PPP, COD_PLA, COD_ASI, NOTA, CONCE, AL_EXI "
             "FROM acta_ant_aca WHERE AGNO = '2026' ORDER BY RBD, AGNO, COD_ENS, COD_GRA, LET_CUR, run_alu, COD_ASI",
             {F::Rol, F::Texto, F::Texto, F::Texto, F::Texto, F::Rol, F::Texto, F::Texto, F::Texto, F::Nota, F::Texto,
              F::Texto}},
            {"SELECT RBD, COD_ENS, COD_GRA, LET_CUR, AGNO, run_alu, PRO_GEN, POR_ASI, OBSERVA, SIT_FIN, TIP_PRO "
             "FROM acta_sit_pro WHERE AGNO = '2026' ORDER BY RBD, AGNO, COD_ENS, COD_GRA, LET_CUR, run_alu",
             {F::Rol, F::Texto, F::Texto, F::Texto, F::Texto, F::Rol, F::Nota, F::Decimal, F::Texto, F::Texto,
              F::Texto}},
            {"SELECT RBD, COD_ENS, COD_GRA, LET_CUR, AGNO, COD_PPP, COD_PLA, COD_ASI, RUN_DOC, APE_PAT, APE_MAT, "
             "NOMBRES FROM acta_doc_sub WHERE AGNO = '2026' "
             "ORDER BY RBD, AGNO, COD_ENS, COD_GRA, LET_CUR, COD_ASI, RUN_DOC",
             {F::Rol, F::Texto, F::Texto, F::Texto, F::Texto, F::Texto, F::Texto, F::Texto, F::Rol, F::Texto,
              F::Texto, F::Texto}},
            {"SELECT RBD, COD_ENS, COD_GRA, LET_CUR, AGNO, MAT_ABR, MAT_NOV, EST_PRO, REP_INA, REP_REN, EST_ING, "
             "EST_RET, ENC_ACTA, FEC_ACT, DIR_EST, PRO_JEF FROM acta_act_cur WHERE AGNO = '2026' "
             "ORDER BY RBD, AGNO, COD_ENS, COD_GRA, LET_CUR",
             {F::Rol, F::Texto, F::Texto, F::Texto, F::Texto, F::Texto, F::Texto, F::Texto, F::Texto, F::Texto,
              F::Texto, F::Texto, F::Texto, F::FechaSimple, F::Texto, F::Texto}},
            {"SELECT DISTINCT RBD, AGNO, COD_ASI, DES_ASI FROM acta_sub_sec WHERE AGNO = '2026' "
             "ORDER BY RBD, AGNO, COD_ASI, DES_ASI",
             {F::Rol, F::Texto, F::Texto, F::Texto}},
        };
        // The eight of one moment, after no situation they print waits for its promotion.
        std::vector<QByteArray> textos;
        bench::bareRows(bare_.dbc(), "START TRANSACTION WITH CONSISTENT SNAPSHOT");
        if (!bench::bareRows(bare_.dbc(), "SELECT b.ci_alu FROM promocion_grabada b WHERE b.agno = 2026 "
                                          "AND b.contradicha = 'SI' AND b.cod_sit <> '' AND EXISTS (SELECT 1 FROM "
                                          "acta_sit_pro s WHERE s.run_alu = b.ci_alu AND s.AGNO = '2026' "
                                          "AND s.SIT_FIN NOT IN ('Y', 'x'))")
                 .empty())
            throw std::runtime_error("a situation waits for its promotion");
        for (int n = 0; n < 8; ++n) {
            texto_.clear();
            lee(archivos[n], static_cast<char>('1' + n));
            textos.push_back(texto_);
        }
        bench::bareRows(bare_.dbc(), "COMMIT");
        for (int n = 0; n < 8; ++n)
            platform::writeFileAtomically(rutas[n], textos[static_cast<size_t>(n)]);
    }

private:
    // How a column is written; an RBD or RUN (Rol) makes two fields.
    enum class Forma { Texto, Rol, Nota, FechaCeros, FechaSimple, Decimal };
    struct Archivo {
        const char* sql;
        std::vector<Forma> formas;
    };
    struct Columna {
        std::vector<char> datos;
        std::vector<SQLLEN> largos;
        SQLLEN ancho = 0;
        bool entero = false;
    };
    static constexpr SQLULEN kBloque = 1024;

    void lee(const Archivo& a, char tipo)
    {
        SQLHSTMT st;
        SQLAllocHandle(SQL_HANDLE_STMT, bare_.dbc(), &st);
        bench::BareOdbc::check(SQLExecDirect(st, (SQLCHAR*)a.sql, SQL_NTS), a.sql);
        const size_t n = a.formas.size();
        columnas_.resize(n);
        for (size_t c = 0; c < n; ++c) {
            SQLCHAR nombre[64];
            SQLSMALLINT largoNombre = 0, tipoSql = 0, decimales = 0, nulos = 0;
            SQLULEN tamano = 0;
            SQLDescribeCol(st, static_cast<SQLUSMALLINT>(c + 1), nombre, sizeof nombre, &largoNombre, &tipoSql,
                           &tamano, &decimales, &nulos);
            Columna& col = columnas_[c];
            col.entero = tipoSql == SQL_TINYINT || tipoSql == SQL_SMALLINT || tipoSql == SQL_INTEGER ||
                         tipoSql == SQL_BIGINT;
            col.ancho = col.entero ? static_cast<SQLLEN>(sizeof(SQLBIGINT)) : static_cast<SQLLEN>(tamano * 4 + 4);
            col.datos.resize(static_cast<size_t>(col.ancho) * kBloque);
            col.largos.resize(kBloque);
            SQLBindCol(st, static_cast<SQLUSMALLINT>(c + 1), col.entero ? SQL_C_SBIGINT : SQL_C_CHAR, col.datos.data(),
                       col.ancho, col.largos.data());
        }
        SQLULEN traidas = 0;
        SQLSetStmtAttr(st, SQL_ATTR_ROW_ARRAY_SIZE, reinterpret_cast<SQLPOINTER>(kBloque), 0);
        SQLSetStmtAttr(st, SQL_ATTR_ROWS_FETCHED_PTR, &traidas, 0);
        while (SQL_SUCCEEDED(SQLFetchScroll(st, SQL_FETCH_NEXT, 0))) {
            for (SQLULEN f = 0; f < traidas; ++f) {
                texto_ += tipo;
                for (size_t c = 0; c < n; ++c)
                    campo(columnas_[c], f, a.formas[c]);
                texto_ += "\r\n";
            }
        }
        SQLFreeHandle(SQL_HANDLE_STMT, st);
    }

    void campo(const Columna& col, SQLULEN fila, Forma forma)
    {
        const char* p = col.datos.data() + fila * static_cast<size_t>(col.ancho);
        const SQLLEN largo = col.largos[fila];
        if (col.entero) {
            char cifras[24];
            const auto fin = std::to_chars(cifras, cifras + sizeof cifras, *reinterpret_cast<const SQLBIGINT*>(p)).ptr;
            texto_ += '\t';
            if (largo != SQL_NULL_DATA)
                texto_.append(cifras, fin - cifras);
            return;
        }
        const std::string_view v = largo == SQL_NULL_DATA ? std::string_view() : std::string_view(p, size_t(largo));
        switch (forma) {
        case Forma::Texto:
            texto_ += '\t';
            cp1252(v);
            return;
        case Forma::Rol:
            rol(v);
            return;
        case Forma::Nota:
            nota(largo == SQL_NULL_DATA, recortado(v));
            return;
        case Forma::FechaCeros:
        case Forma::FechaSimple:
            fecha(v, forma == Forma::FechaCeros);
            return;
        case Forma::Decimal:
            decimal(recortado(v));
            return;
        }
    }

    // UTF-8 as Windows-1252; a TAB, CR or LF as a blank.
    void cp1252(std::string_view v)
    {
        const bool ascii = std::all_of(v.begin(), v.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
        const QByteArray otro =
            ascii ? QByteArray() : platform::toCp1252(QString::fromUtf8(v.data(), qsizetype(v.size())));
        const std::string_view b = ascii ? v : std::string_view(otro.constData(), size_t(otro.size()));
        for (const char c : b)
            texto_ += c == '\t' || c == '\r' || c == '\n' ? ' ' : c;
    }

    // The body (all but the last two characters) and the last character, two fields; both empty
    // under two characters but for the lone one's digit.
    void rol(std::string_view v)
    {
        const bool ascii = std::all_of(v.begin(), v.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
        if (!ascii) {
            const QString t = QString::fromUtf8(v.data(), qsizetype(v.size()));
            const QByteArray cuerpo = t.size() < 2 ? QByteArray() : t.left(t.size() - 2).toUtf8();
            const QByteArray digito = t.right(1).toUtf8();
            texto_ += '\t';
            cp1252({cuerpo.constData(), size_t(cuerpo.size())});
            texto_ += '\t';
            cp1252({digito.constData(), size_t(digito.size())});
            return;
        }
        texto_ += '\t';
        if (v.size() >= 2)
            cp1252(v.substr(0, v.size() - 2));
        texto_ += '\t';
        if (!v.empty())
            cp1252(v.substr(v.size() - 1));
    }

    static std::string_view recortado(std::string_view v)
    {
        while (!v.empty() && std::isspace(static_cast<unsigned char>(v.front())))
            v.remove_prefix(1);
        while (!v.empty() && std::isspace(static_cast<unsigned char>(v.back())))
            v.remove_suffix(1);
        return v;
    }

    // The units digit, ".", the tenths digit; "." alone for none.
    void nota(bool nula, std::string_view v)
    {
        texto_ += '\t';
        if (nula) {
            texto_ += '.';
            return;
        }
        const size_t punto = v.find('.');
        const std::string_view unidades = v.substr(0, punto);
        if (!unidades.empty())
            texto_ += unidades.back();
        texto_ += '.';
        if (punto == std::string_view::npos)
            texto_ += '0';
        else if (punto + 1 < v.size())
            texto_ += v[punto + 1];
    }

    // dd/MM/yyyy, or d/M/yyyy without the zeros; "//" for none.
    void fecha(std::string_view v, bool conCeros)
    {
        texto_ += '\t';
        const auto numero = [&](size_t desde, size_t cuantos) {
            int n = 0;
            for (size_t i = desde; i < desde + cuantos; ++i)
                n = v[i] >= '0' && v[i] <= '9' ? n * 10 + (v[i] - '0') : -1000000;
            return n;
        };
        const int anno = v.size() >= 10 ? numero(0, 4) : 0, mes = v.size() >= 10 ? numero(5, 2) : 0,
                  dia = v.size() >= 10 ? numero(8, 2) : 0;
        if (anno <= 0 || !QDate::isValid(anno, mes, dia)) {
            texto_ += "//";
            return;
        }
        const auto dos = [&](int x) {
            if (conCeros || x >= 10)
                texto_ += char('0' + x / 10);
            texto_ += char('0' + x % 10);
        };
        dos(dia);
        texto_ += '/';
        dos(mes);
        texto_ += '/';
        texto_.append(v.data(), 4);
    }

    // Without trailing zeros after the point (nor a point left alone), the point as the settings'
    // decimal separator.
    void decimal(std::string_view v)
    {
        texto_ += '\t';
        if (v.find('.') != std::string_view::npos) {
            while (!v.empty() && v.back() == '0')
                v.remove_suffix(1);
            if (!v.empty() && v.back() == '.')
                v.remove_suffix(1);
        }
        const char separador = platform::decimalSeparator().toLatin1();
        for (const char c : v)
            texto_ += c == '.' ? separador : c;
    }

    bench::BareOdbc& bare_;
    std::vector<Columna> columnas_;
    QByteArray texto_;
};

QByteArray leeArchivo(const QString& ruta)
{
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + ruta.toStdString());
    return f.readAll();
}

}  // namespace

int benchmarkMain(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    try {
        bench::Comparison comparacion(argc > 1 ? argv[1] : "");
        bool ok = true;
        double porCurso[2] = {};
        // Both years stay, so that the growth times their builds in turns at the end.
        std::unique_ptr<test::TestDatabase> bases[2];
        std::function<void()> completos[2];
        for (int t = 0; t < 2; ++t) {
            kCursos = kTamanos[t];
            std::printf("=== %d courses\n", kCursos);
            bases[t] = std::make_unique<test::TestDatabase>();
            test::TestDatabase& db = *bases[t];
            siembraAnno(db.connection());
            auto R = db.openAnother();
            auto W = db.openAnother();
            const std::string cadena = test::mariadbConnectionString(db.account(), db.name()).toStdString();
            const AjustesActa ajustes = LeeAjustesActa(*R);
            const std::vector<CursoActa> cursos = cursosDelBanco();
            const auto completo = [R, W, ajustes, cursos] {
                for (const CursoActa& c : cursos)
                    if (GeneraActaCurso({c, QStringLiteral("ENCARGADO"), QStringLiteral(" ")}, ajustes, *R, *W).fin !=
                        ResultadoActa::Fin::Construida)
                        throw std::runtime_error("a course was not built");
            };
            const Establecimiento est = LeeEstablecimiento(*R);
            ActaDesnuda desnuda(cadena, est.rbd, est.apePatDir + ' ' + est.apeMatDir + ' ' + est.nomDir);
            const auto completoDesnudo = [&] { desnuda.completo(cursos); };
            completos[t] = completo;

            const double sinAnalizar = segundos(completo);
            const double sinAnalizarDesnudo = segundos(completoDesnudo);
            std::printf("Comple&to before the tables are analysed (once): %.2f ms a course against %.2f ms by hand, "
                        "ratio %.2f\n",
                        sinAnalizar * 1e3 / kCursos, sinAnalizarDesnudo * 1e3 / kCursos, sinAnalizar / sinAnalizarDesnudo);
            // What the hand build wrote is what the program would: its book check finds nothing.
            for (const CursoActa& c : cursos)
                if (const QStringList d = RevisaActaCurso(c, ajustes, *R); !d.isEmpty())
                    throw std::runtime_error("the hand build differs from the program's: " +
                                             d.join(QStringLiteral("; ")).left(600).toStdString());
            db.connection().execute(
                "ANALYZE TABLE postulantes, matriculas, alu_x_cur, asistencia, promedios, asi_x_cur_prof, cursos, "
                "sectores, subsectores, plan_estudio, sitprof_x_asi, acta_nomina, acta_sit_pro, acta_ant_aca, "
                "acta_act_cur");

            const auto unCurso = [&](const CursoActa& c) {
                return bench::sentenciasDe(
                    bench::trazaDe([&] { GeneraActaCurso({c, "E", " "}, ajustes, *R, *W); }, {R.get(), W.get()}));
            };
            const int con37 = unCurso(cursos.front());
            const int con5 =
                unCurso({QStringLiteral("110"), QStringLiteral("8"), QStringLiteral("F"), QStringLiteral("2026")});
            std::printf("Statements of a course's build: %d with 37 students, %d with 5\n", con37, con5);
            ok &= bench::withinAim("Statements a course's build sends beyond those of a 5-student course",
                                   con37 - con5, 0);
            const auto eventos = bench::trazaDe(completo, {R.get(), W.get()});
            const double porUnidad = double(bench::sentenciasDe(eventos)) / kCursos;
            ok &= bench::withinAim("Comple&to, statements a course at " + std::to_string(kCursos) + " courses", porUnidad,
                                   kSentenciasCurso) &&
                  bench::withinAim("Comple&to, statements a course fewer than that (the aim is exact)",
                                   kSentenciasCurso - porUnidad, 0);

            comparacion.atMost("Comple&to, " + std::to_string(kCursos) +
                                   " courses x 37 students x 13 subjects / built by hand, set-based, in bare ODBC",
                               t == 0 ? 1.40 : 1.33, {completo, completoDesnudo});
            porCurso[t] = mediana(completo) / kCursos;
            std::printf("Comple&to: %.2f ms a course\n", porCurso[t] * 1e3);
            {
                bench::Repeticion repeticion(eventos, {}, {{R.get(), cadena}, {W.get(), cadena}});
                const double replay = mediana([&] { repeticion.ejecuta(); }) / kCursos;
                std::printf("Layer's overhead (no aim): Comple&to %.2f ms a course, its statements replayed bare "
                            "%.2f ms, ratio %.2f\n",
                            porCurso[t] * 1e3, replay * 1e3, porCurso[t] / replay);
            }

            QTemporaryDir carpeta(QDir::tempPath() + QStringLiteral("/actas-bench-XXXXXX"));
            const QStringList rutas = *RutasArchivosActas(carpeta.filePath(QStringLiteral("a24917-3.TXT")));
            QTemporaryDir carpetaDesnuda(QDir::tempPath() + QStringLiteral("/actas-bench-XXXXXX"));
            const QStringList rutasDesnudas = *RutasArchivosActas(carpetaDesnuda.filePath(QStringLiteral("a24917-3.TXT")));
            auto E = db.openAnother();
            const auto exporta = [&] {
                for (const ArchivoActa& a : GeneraTxtActas(QStringLiteral("2026"), rutas, *E))
                    if (!a.error.isEmpty())
                        throw std::runtime_error(a.error.toStdString());
            };
            ok &= bench::withinAim("Ministry files, statements at " + std::to_string(kCursos) + " courses",
                                   bench::sentenciasDe(bench::trazaDe(exporta, {E.get()})), 11);
            bench::BareOdbc lector(cadena);
            ArchivosDesnudos desnudos(lector);
            // Both write the same bytes.
            exporta();
            desnudos.escribe(rutasDesnudas);
            for (int n = 0; n < 8; ++n)
                if (leeArchivo(rutas[n]) != leeArchivo(rutasDesnudas[n]))
                    throw std::runtime_error("the hand-written file " + std::to_string(n + 1) +
                                             " differs from the program's");
            comparacion.atMost("Ministry files of the year / their eight reads by hand, block-fetched, each line "
                               "written straight as bytes",
                               1.2, {exporta, [&] { desnudos.escribe(rutasDesnudas); }});
        }
        const bench::Growth crecimiento = bench::growthInTurns({completos[0]}, {completos[1]}, 5);
        std::printf("Comple&to in turns: %.2f ms a course at %d courses, %.2f ms at %d\n",
                    crecimiento.small * 1e3 / kTamanos[0], kTamanos[0], crecimiento.large * 1e3 / kTamanos[1],
                    kTamanos[1]);
        ok &= bench::withinTimeAim("Comple&to's time a course at the larger year against the smaller (x10)",
                                   crecimiento.ratio() * kTamanos[0] / kTamanos[1], 1.2);
        return comparacion.exitCode() | (ok ? 0 : 1);
    } catch (const platform::DbError& e) {
        std::fprintf(stderr, "bench_actas: %s\n", qPrintable(e.message()));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_actas: %s\n", e.what());
    }
    return 2;
}
