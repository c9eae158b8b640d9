// The enrolment registers on seeded campuses, each against the least work: the same job as a
// person would write it by hand to be fast, through bare ODBC, timed in interleaved rounds, aim at
// most 1.5 each but where the program runs faster (below):
//  - the preparation of the working year (its levels in the class lists and the enrolments, the
//    parents' names copied from their guardian rows), one transaction rolled back each run, against
//    one transaction of three UPDATEs: the two tables' levels and both parents' names in one
//    statement (ours also reads that statement's two counts, the fathers' and the mothers' names
//    changed, which its caller reports apart); and a second launch, which finds nothing to change,
//    against the same;
//  - the monthly statistics of every teaching type (April, every level) written to the scratch
//    file, against, for each type, its course figures in three grouped statements (the month's
//    start, the admissions, the departures) and the same rows inserted into the scratch file
//    directly, each pass's in a transaction of its own as the window writes them. It leaves out
//    the reads of the courses and the school-year start, and the rows' arithmetic;
//  - the report window's closing repair over every year, with nothing out of order, against the
//    least work that finds nothing to repair: one EXISTS written by hand through the class lists'
//    index of dates and the enrolments' key, reading no row whole (kReparacionDesnuda). Both send
//    one read through the same two indexes; on the large campus the program's, sent on a handle its
//    connection keeps where the hand form makes one each run, measures about 0.85 to 1.0 of it on a
//    quiet machine, and is held near that figure, at most 1.2 and 1.21 (1.3 times the 0.92 and 0.93
//    of a quiet machine), so that a repair twice as slow fails.
// Both sides send the same three UPDATEs in one transaction; the hand form keeps them prepared on a
// connection of its own out of autocommit, as the program keeps its two one-table ones prepared
// (sending each text anew on a new handle, with autocommit set off and on around them, the program's
// second launch ran at 0.84 of it on the large campus of a quiet machine, where each UPDATE finds
// nothing to do). The preparation is held at most 1.28 on the campus of 160 students a year and 1.31
// on the large (about 1.0 and 1.07 to 1.14 now), its second launch 1.35 and 1.23 (1.0 to 1.08 and
// 0.91 to 0.99), each near 1.3 times its figure, so that a path twice as slow fails; the statistics
// at most 1.5 on the small campus and 1.22 on the large (1.26 and 0.94 on a quiet machine).
// Each on a campus of ten years of 160 students (800 applicants, 400 guardians) and of ten years of
// 1,600 (8,000 and 4,000), 45 courses in five teaching types in the last year; the seeded tables
// analysed before anything is timed, after each path and its baseline ran once as the seeding left
// the statistics. Prints each path's statements per unit (a preparation, a statistics of every type,
// a repair) at both sizes with an exact aim and its time on the large campus against the small (at
// most 12 times, the preparation 9.5 and the statistics 3.2: the repair's as the medians of fifteen
// runs of each campus taken in turns after
// the comparisons, as one lasts a few milliseconds on the small campus, the statistics' of five runs
// so taken; the preparation's as its comparisons' medians). Exits 1 when an aim is missed.

#include "bench_sizes.h"
#include "bench_support.h"
#include "common/base_temporal.h"
#include "common/login_state.h"
#include "platform/database.h"
#include "platform/scratch_db.h"
#include "students/enrolment/registros_matricula.h"
#include "testkit/test_database.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace kalmeo;
using platform::Connection;

constexpr double kObjetivoRegistros = 1.5;
// The preparation's aims on the small campus and on the large, and those of its second launch: on
// the small one the program runs faster than its hand-written form (see the opening comment).
constexpr double kObjetivoPrepara[2] = {1.28, 1.31};
constexpr double kObjetivoSegunda[2] = {1.35, 1.23};
// The closing repair's, on the small campus and on the large (see the opening comment).
constexpr double kObjetivoRepara[2] = {1.20, 1.21};
constexpr int kAnnoRegistros = 2026;
constexpr int kAnnosRegistros = 10;
// The large campus; the small one has a tenth of the students, applicants and guardians.
constexpr int kAlumnosRegistros = 1600;

QString runRegistros(int i)
{
    return QStringLiteral("3%1-1").arg(i, 7, 10, QLatin1Char('0'));
}

// Ten years of 1,600 students: grades spread over pre-kinder, kinder, basic and secondary, a place
// and an enrolment a year; the last year's levels not yet prepared; 8,000 applicants whose parents
// are guardians; 45 courses in the last year.
void siembraRegistros(Connection& c, int escala)
{
    const int alumnos = kAlumnosRegistros * escala / 10, postulantes_ = 8000 * escala / 10,
              familias = 4000 * escala / 10;
    platform::Transaction tx(c);
    c.execute("INSERT INTO cfg (param, valor, agno) VALUES ('PerEscIni', ?, ?)",
              {QStringLiteral("%1-03-01").arg(kAnnoRegistros), QString::number(kAnnoRegistros)});
    std::vector<platform::Params> postulantes, apoderados, matriculas, filas, cursos;
    const auto nivel = [](int i) {
        // 45 courses: 3 each of pre-kinder, kinder and play group, 24 basic, 12 secondary.
        const int k = i % 45;
        const QChar letra(u'A' + k % 3);
        if (k < 3)
            return std::tuple{QStringLiteral("996"), 1, letra};
        if (k < 6)
            return std::tuple{QStringLiteral("010"), 1, letra};
        if (k < 9)
            return std::tuple{QStringLiteral("111"), 1, letra};
        if (k < 33)
            return std::tuple{QStringLiteral("110"), 1 + (k - 9) / 3, letra};
        return std::tuple{QStringLiteral("310"), 1 + (k - 33) / 3, letra};
    };
    for (int k = 0; k < 45; ++k) {
        const auto [ens, gra, letra] = nivel(k);
        cursos.push_back({kAnnoRegistros, ens, gra, QString(letra), QStringLiteral("1")});
    }
    for (int i = 0; i < postulantes_; ++i) {
        const QString padre = QStringLiteral("4%1-2").arg(i % familias, 7, 10, QLatin1Char('0'));
        postulantes.push_back({runRegistros(i), QString::number(1 + i % 2), padre, padre});
    }
    for (int i = 0; i < familias; ++i)
        apoderados.push_back({QStringLiteral("4%1-2").arg(i, 7, 10, QLatin1Char('0')), QStringLiteral("PATERNO%1").arg(i),
                              QStringLiteral("MATERNO"), QStringLiteral("NOMBRES")});
    for (int a = kAnnoRegistros - kAnnosRegistros + 1; a <= kAnnoRegistros; ++a)
        for (int i = 0; i < alumnos; ++i) {
            const auto [ens, gra, letra] = nivel(i);
            const QDate fecha(a, 1, 10);
            const bool retirado = i % 50 == 0;
            matriculas.push_back({runRegistros(i), a, QStringLiteral("%1").arg(i + 1, 5, 10, QLatin1Char('0')), ens, gra,
                                  retirado ? QStringLiteral("NO") : QStringLiteral("SI"), fecha,
                                  retirado ? QDate(a, 5, 20) : QDate(1111, 11, 11), QStringLiteral("SI")});
            filas.push_back({runRegistros(i), a, ens, gra, QString(letra), retirado ? QStringLiteral("NO") : QStringLiteral("SI"),
                             fecha, QDate(a, 3, 1), i % 40 == 0 ? QDate(a, 4, 15) : fecha});
        }
    c.insertRows("INSERT INTO cursos (agno, cod_ens, num_gra, let_cur, cod_jor)", cursos);
    c.insertRows("INSERT INTO postulantes (ci_alu, sex_alu, rut_pad_alu, rut_mad_alu)", postulantes);
    c.insertRows("INSERT INTO apoderados (rut_apo, ape1_apo, ape2_apo, noms_apo)", apoderados);
    c.insertRows("INSERT INTO matriculas (ci_alu, anno_mat, num_mat, cod_ens, num_gra, activo_alu, fec_mat, fec_retiro, "
                 "confirmado)",
                 matriculas);
    c.insertRows("INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, activo_alu, fec_mat, fec_ing_curso, "
                 "fec_alta)",
                 filas);
    // The years before were prepared long ago; the dates of the placements are in order.
    for (int a = kAnnoRegistros - kAnnosRegistros + 1; a < kAnnoRegistros; ++a)
        students::PreparaRegistros(a, c);
    c.execute("UPDATE postulantes SET nom_pad_alu = NULL, nom_mad_alu = NULL");
    tx.commit();
}


// --- The least work ------------------------------------------------------------------------------

const char* const kNivelesDesnudos =
    "SET ens = CASE cod_ens WHEN '996' THEN '010' ELSE cod_ens END, gra = CASE cod_ens WHEN '111' THEN '3' "
    "WHEN '996' THEN '4' WHEN '010' THEN '5' ELSE CAST(num_gra AS CHAR) END, pre = CASE cod_ens WHEN '111' THEN 'PG' "
    "WHEN '996' THEN 'PK' WHEN '010' THEN 'K' ELSE CAST(num_gra AS CHAR) END "
    "WHERE %1 = 2026 AND cod_ens IN ('010', '110', '310', '996', '111') AND NOT (ens <=> CASE cod_ens WHEN '996' "
    "THEN '010' ELSE cod_ens END AND gra <=> CASE cod_ens WHEN '111' THEN '3' WHEN '996' THEN '4' WHEN '010' THEN '5' "
    "ELSE CAST(num_gra AS CHAR) END AND pre <=> CASE cod_ens WHEN '111' THEN 'PG' WHEN '996' THEN 'PK' "
    "WHEN '010' THEN 'K' ELSE CAST(num_gra AS CHAR) END)";

std::vector<std::string> preparacionDesnuda()
{
    const QString nombre = QStringLiteral("LEFT(CONCAT(COALESCE(%1.ape1_apo, ''), ' ', COALESCE(%1.ape2_apo, ''), ' ', "
                                          "COALESCE(%1.noms_apo, '')), 170)");
    const QString conNombre = QStringLiteral("%1.rut_apo IS NOT NULL AND CONCAT(COALESCE(%1.ape1_apo, ''), "
                                             "COALESCE(%1.ape2_apo, ''), COALESCE(%1.noms_apo, '')) <> ''");
    const QString padre = nombre.arg(QStringLiteral("pa")), madre = nombre.arg(QStringLiteral("ma"));
    const QString conPadre = conNombre.arg(QStringLiteral("pa")), conMadre = conNombre.arg(QStringLiteral("ma"));
    return {
        ("UPDATE alu_x_cur " + QString::fromLatin1(kNivelesDesnudos).arg(QStringLiteral("agno"))).toStdString(),
        ("UPDATE matriculas " + QString::fromLatin1(kNivelesDesnudos).arg(QStringLiteral("anno_mat"))).toStdString(),
        QStringLiteral("UPDATE postulantes p LEFT JOIN apoderados pa ON pa.rut_apo = p.rut_pad_alu "
                       "LEFT JOIN apoderados ma ON ma.rut_apo = p.rut_mad_alu "
                       "SET p.nom_pad_alu = IF(%1, %2, p.nom_pad_alu), p.nom_mad_alu = IF(%3, %4, p.nom_mad_alu) "
                       "WHERE (%1 AND NOT (p.nom_pad_alu <=> %2)) OR (%3 AND NOT (p.nom_mad_alu <=> %4))")
            .arg(conPadre, padre, conMadre, madre)
            .toStdString(),
    };
}

// A type's figures of April by course: the month's start, the admissions, the departures.
std::vector<std::string> estadisticaDesnuda(const char* codEns)
{
    const QString vinculada = QStringLiteral(
        "FROM alu_x_cur a JOIN matriculas m ON m.ci_alu = a.ci_alu AND m.fec_mat = a.fec_mat AND m.anno_mat = a.agno "
        "JOIN postulantes p ON p.ci_alu = a.ci_alu WHERE m.anno_mat = 2026 AND a.cod_ens = '%1' ")
                                  .arg(QLatin1String(codEns));
    const QString union_ = QStringLiteral(
        "SELECT t.g, t.l, COUNT(DISTINCT CASE WHEN t.sex_alu = '1' THEN t.ci_alu END), COUNT(DISTINCT CASE WHEN "
        "t.sex_alu = '2' THEN t.ci_alu END) FROM (SELECT a.num_gra AS g, a.let_cur AS l, a.ci_alu, p.sex_alu %1 "
        "UNION SELECT a.%2, a.%3, a.ci_alu, p.sex_alu FROM alu_x_cur a JOIN postulantes p ON p.ci_alu = a.ci_alu "
        "WHERE a.agno = 2026 AND a.cod_ens = '%4' AND MONTH(a.fec_cam) = 4 AND a.fec_cam <> '1111-11-11') t "
        "GROUP BY t.g, t.l");
    return {
        (QStringLiteral("SELECT a.num_gra, a.let_cur, SUM(p.sex_alu = '1'), SUM(p.sex_alu = '2') ") + vinculada +
         QStringLiteral("AND (MONTH(a.fec_ing_curso) < 4 OR a.fec_ing_curso = '2026-03-01') AND (m.fec_retiro IS NULL "
                        "OR m.fec_retiro = '1111-11-11' OR MONTH(m.fec_retiro) >= 4) AND (a.fec_cam IS NULL OR "
                        "a.fec_cam = '1111-11-11' OR MONTH(a.fec_cam) >= 4) GROUP BY a.num_gra, a.let_cur"))
            .toStdString(),
        union_
            .arg(vinculada + QStringLiteral("AND MONTH(a.fec_alta) = 4 AND a.fec_alta = a.fec_ing_curso "
                                            "AND a.fec_alta > '2026-03-01'"),
                 QStringLiteral("num_gra_new"), QStringLiteral("let_cur_new"), QLatin1String(codEns))
            .toStdString(),
        union_
            .arg(vinculada + QStringLiteral("AND MONTH(m.fec_retiro) = 4 AND m.fec_retiro <> '1111-11-11' AND "
                                            "(a.fec_cam IS NULL OR a.fec_cam = '1111-11-11')"),
                 QStringLiteral("num_gra"), QStringLiteral("let_cur"), QLatin1String(codEns))
            .toStdString(),
    };
}

// Whether any open class-list row's date differs from its open enrolment's, as one writes it by
// hand to be fast: the class-list rows' student, year and date read from their index of dates
// alone, in that order, and each enrolment's date compared within the enrolments' key (student,
// year, date), so that no row is read whole where the dates agree.
const std::string kReparacionDesnuda =
    "SELECT EXISTS (SELECT 1 FROM alu_x_cur c FORCE INDEX (alu_x_cur_fechas) STRAIGHT_JOIN matriculas e "
    "FORCE INDEX (matriculas_clave) ON e.ci_alu = c.ci_alu AND e.anno_mat = c.agno AND NOT (e.fec_mat <=> c.fec_mat) "
    "WHERE c.activo_alu = 'SI' AND e.activo_alu = 'SI')";

// The preparation's UPDATEs in one transaction, rolled back: each prepared once on a bare connection
// of their own kept out of autocommit (the caller sets it so), and run again from one run to the
// next, so that the transaction begins with its first UPDATE, as the program keeps its statements
// and begins its transactions (sent as new texts on new handles, with autocommit set off and on
// around them, they made the program's second launch run at 0.84 of them on a quiet machine).
void transaccionDesnuda(bench::PreparedStatements& preparadas, SQLHDBC dbc, const std::vector<std::string>& sentencias)
{
    for (const std::string& s : sentencias)
        preparadas.run(QByteArray::fromStdString(s));
    bench::BareOdbc::check(SQLEndTran(SQL_HANDLE_DBC, dbc, SQL_ROLLBACK), "rollback");
}

}  // namespace

int benchmarkMain(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    try {
        bench::Comparison comparacion(argc > 1 ? argv[1] : "");
        bool ok = true;
        const std::string tamanos[2] = {"160 students a year", "1,600 students a year"};
        bench::AtSize preparaEn[2], estadisticaEn[2], reparaEn[2];
        const std::pair<const char*, const char*> tipos[] = {{"996", "PK"}, {"010", "K"}, {"110", "EB"}, {"310", "EM"}};
        // Both campuses stay, so that the repair's and the statistics' growth time their runs in turns
        // at the end: the statistics timed campus after campus grew 1.8 times in one quiet run and 2.4
        // in another.
        std::unique_ptr<test::TestDatabase> bases[2];
        std::shared_ptr<Connection> programas[2];
        QTemporaryDir carpetas[2];
        std::vector<students::PasadaEstadistica> pasadasDe[2];
        // "Todas": the four teaching types, every level, April, written to the scratch file.
        const auto generaEstadistica = [](const std::vector<students::PasadaEstadistica>& pasadas, Connection& cn,
                                          std::vector<std::vector<QStringList>>& escritas) {
            const QString ruta = common::rutaAplicacion() + QStringLiteral("\\KalTemp.mdb");
            escritas.clear();
            common::CreaBaseTemporal(ruta);
            common::CreaTablaTemporal(ruta, QStringLiteral("Detalles"), QStringLiteral("20,10"));
            for (const auto& p : pasadas) {
                const std::vector<QStringList> filas = students::GeneraPasadaEstadistica(p, cn);
                common::CopiaFilasTemporal(filas, 20, QStringLiteral("\\KalTemp.mdb"), QStringLiteral("Detalles"));
                escritas.push_back(filas);
            }
        };
        for (int t = 0; t < 2; ++t) {
            bases[t] = std::make_unique<test::TestDatabase>();
            test::TestDatabase& db = *bases[t];
            siembraRegistros(db.connection(), t == 0 ? 1 : 10);
            common::loginState().RutaApp = carpetas[t].path() + QLatin1Char('/');
            common::loginState().AnnoActual = QString::number(kAnnoRegistros);
            programas[t] = db.openAnother();
            Connection& cn = *programas[t];
            bench::BareOdbc bare(test::mariadbConnectionString(db.account(), db.name()).toStdString());
            const std::string en = ", " + tamanos[t];
            std::printf("== Campus: %s filas de cursos, %s matrículas, %s postulantes\n",
                        qPrintable(cn.scalar("SELECT COUNT(*) FROM alu_x_cur").toString()),
                        qPrintable(cn.scalar("SELECT COUNT(*) FROM matriculas").toString()),
                        qPrintable(cn.scalar("SELECT COUNT(*) FROM postulantes").toString()));

            // The preparation of the working year, rolled back so every run has the same to do.
            const auto prepara = [&] {
                platform::Transaction tx(cn);
                if (students::PreparaRegistros(kAnnoRegistros, cn).total() == 0)
                    throw std::runtime_error("the preparation found nothing to do");
                tx.rollback();
            };
            const std::vector<std::string> sqlPrepara = preparacionDesnuda();
            bench::BareOdbc barePrepara(test::mariadbConnectionString(db.account(), db.name()).toStdString());
            bench::PreparedStatements preparadas(barePrepara.dbc());
            preparadas.autocommit(false);
            const auto preparaDesnuda = [&] { transaccionDesnuda(preparadas, barePrepara.dbc(), sqlPrepara); };

            const QString ruta = common::rutaAplicacion() + QStringLiteral("\\KalTemp.mdb");
            std::vector<students::PasadaEstadistica>& pasadas = pasadasDe[t];
            for (const auto& [ens, des] : tipos)
                pasadas.push_back({kAnnoRegistros, 4, QString::fromLatin1(ens), QString::fromLatin1(des), {},
                                   students::GradosEstadistica(QString::fromLatin1(ens), QString::number(kAnnoRegistros), cn)});
            std::vector<std::vector<QStringList>> escritas;  // each pass's rows
            const auto estadistica = [&] { generaEstadistica(pasadas, cn, escritas); };
            estadistica();
            const std::vector<std::vector<QStringList>> pasadasEscritas = escritas;
            std::vector<std::string> sqlEstadistica;
            for (const auto& [ens, des] : tipos)
                for (const std::string& s : estadisticaDesnuda(ens))
                    sqlEstadistica.push_back(s);
            const auto estadisticaDesnudaYFilas = [&] {
                for (const std::string& s : sqlEstadistica)
                    bench::bareRows(bare.dbc(), s);
                platform::ScratchDb::createEmpty(platform::resolveLocalPath(ruta));
                platform::ScratchDb s(platform::resolveLocalPath(ruta));
                QStringList columnas;
                for (int i = 1; i <= 20; ++i)
                    columnas << QStringLiteral("C%1 TEXT").arg(i);
                s.execute(QStringLiteral("CREATE TABLE Detalles (") + columnas.join(", ") + ")");
                // Each pass's rows in a transaction of their own, as the window keeps a pass done.
                for (const std::vector<QStringList>& filas : pasadasEscritas) {
                    s.begin();
                    platform::ScratchDb::Prepared inserta(
                        s, QStringLiteral("INSERT INTO Detalles VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
                    for (const QStringList& f : filas) {
                        QVariantList v;
                        for (const QString& celda : f)
                            v << (celda.isEmpty() ? QVariant() : QVariant(celda));
                        inserta.run(v);
                    }
                    s.commit();
                }
            };
            const auto repara = [&] { students::ReparaFechasCursos(cn); };
            const auto reparaDesnuda = [&] { bench::bareRows(bare.dbc(), kReparacionDesnuda); };

            bench::onceWithoutAnalyze("The preparation" + en, prepara, preparaDesnuda);
            bench::onceWithoutAnalyze("The statistics of every type" + en, estadistica, estadisticaDesnudaYFilas);
            bench::onceWithoutAnalyze("The closing repair" + en, repara, reparaDesnuda);
            db.connection().execute("ANALYZE TABLE postulantes, apoderados, matriculas, alu_x_cur, cursos, cfg");

            const std::string comparacionPrepara =
                "The preparation on ten years / three bare UPDATEs in one transaction" + en;
            comparacion.atMost(comparacionPrepara, kObjetivoPrepara[t], {prepara, preparaDesnuda});
            preparaEn[t] = {double(bench::statementsOf(prepara)),
                            bench::oursSeconds(comparacion, comparacionPrepara, prepara)};
            const std::string comparacionEstadistica =
                "The statistics of every type / three grouped bare counts a type and the rows written directly" + en;
            comparacion.atMost(comparacionEstadistica, t == 0 ? kObjetivoRegistros : 1.22, {estadistica, estadisticaDesnudaYFilas});
            estadisticaEn[t].statementsPerUnit = double(bench::statementsOf(estadistica));

            // A second launch, and the window's closing repair: everything is in order already.
            students::PreparaRegistros(kAnnoRegistros, cn);
            const auto segunda = [&] { students::PreparaRegistros(kAnnoRegistros, cn); };
            comparacion.atMost("A second launch of the preparation / three bare UPDATEs in one transaction" + en,
                               kObjetivoSegunda[t], {segunda, preparaDesnuda});
            const std::string comparacionRepara =
                "The report window's closing repair / one hand-written EXISTS through two indexes bare" + en;
            comparacion.atMost(comparacionRepara, kObjetivoRepara[t], {repara, reparaDesnuda});
            reparaEn[t].statementsPerUnit = double(bench::statementsOf(repara));
        }
        const auto repara = [&](int t) { return bench::Sized{[&, t] { students::ReparaFechasCursos(*programas[t]); }}; };
        const bench::Growth reparacion = bench::growthInTurns(repara(0), repara(1), 15);
        reparaEn[0].seconds = reparacion.small;
        reparaEn[1].seconds = reparacion.large;
        std::vector<std::vector<QStringList>> escritas;
        const auto estadistica = [&](int t) {
            return bench::Sized{[&, t] { generaEstadistica(pasadasDe[t], *programas[t], escritas); },
                                [&, t] { common::loginState().RutaApp = carpetas[t].path() + QLatin1Char('/'); }};
        };
        const bench::Growth estadisticas = bench::growthInTurns(estadistica(0), estadistica(1), 5);
        estadisticaEn[0].seconds = estadisticas.small;
        estadisticaEn[1].seconds = estadisticas.large;
        // The two tables' levels, the parents' names in one pass and the read of its two counts,
        // within a savepoint (taken and released); for each of the four types its courses, the school-year start and the
        // three counts; the check that finds nothing to repair.
        ok &= bench::holdsAtBothSizes("The preparation", "preparation", tamanos, preparaEn, 6, 9.5);
        for (int t = 0; t < 2; ++t)
            ok &= bench::withinAim("The preparation, statements with " + tamanos[t] + " fewer than 6 (the aim is exact)",
                                   6 - preparaEn[t].statementsPerUnit, 0);
        ok &= bench::holdsAtBothSizes("The statistics of every type", "statistics", tamanos, estadisticaEn, 20, 3.2);
        ok &= bench::holdsAtBothSizes("The closing repair", "repair", tamanos, reparaEn, 1);
        return comparacion.exitCode() | (ok ? 0 : 1);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_registros: %s\n", e.what());
        return 2;
    }
}
