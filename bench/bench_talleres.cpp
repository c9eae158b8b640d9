// The workshop windows' work against the least work of the same effect, bare ODBC calls on the
// private MariaDB server, timed in interleaved rounds (ours, then the floor) in one run:
//   a grade sheet (every student's two periods of six grades) built and saved with every cell
//   changed, against one SELECT of the course's students with their grades and averages (the
//   workshop type and the grades per period read in it), then in one transaction the students'
//   RUNs held, the catalogue row held with the type and the grades per period read again under it,
//   the sheet's grade and average rows read under lock, and one multi-row upsert of each table.
//   It leaves out the teacher-rights condition, which the office account passes without a row: ours
//   asks it in the statement that reads the type and grades per period, once to build and again,
//   under the catalogue row's lock, to save.
//   a tick grid (the course's students against 29 free-choice workshops, two ticks each) built and
//   saved, against one SELECT of the students, one of the workshops and one of the ticks, then in
//   one transaction the workshops held, the course's ticks read under lock and one multi-row INSERT
//   of the new ones. It leaves out nothing ours does.
// Each on a course of 5 and of 50 students: the seeded tables analysed before anything is measured,
// after both are run once as the seeding left the statistics. The grid's floor keeps its statements
// prepared on a connection of its own kept out of autocommit, so that its save ends with its commit
// and the next build begins with its first read (made anew on a new handle each time, with
// autocommit set off and on around the save, it made the program run at 0.63 to 0.88 of it); the
// grid is held at 1.3 times its figure, at most 1.7 at 5 students (1.3 on a quiet machine) and 1.33
// at 50 (1.02). The sheet's floor does the same, its statements prepared once and its rows fetched
// in blocks of bound columns, as the program's record set does (reading them a value at a time on a
// statement made for each, with autocommit set off and on around the save, it made the program run
// at 0.81 of it at 50 students on a quiet machine): now about 1.25 to 1.3 at 5 students and 1.33 to
// 1.39 at 50, held at 1.62 and 1.75, so that a path twice as slow fails. Prints every round, then ours / floor, each path's
// statements at both sizes (exact aims: none a student) and how its time grows for 10x the students
// (aims 3.7x the sheet, 2.4x the grid, the medians of five runs of each size taken in turns with
// both campuses open); exits 1 when an aim is missed.

#include "academic/workshops/asignacion_talleres.h"
#include "academic/workshops/hoja_talleres.h"
#include "bench_sizes.h"
#include "bench_support.h"
#include "testkit/test_database.h"

#include <QCoreApplication>

#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace {

using namespace kalmeo;
using namespace kalmeo::academic;

constexpr int kTamanos[] = {5, 50};  // students of the course
constexpr int kTalleres = 29;
constexpr int kNotas = 6;
// The aims of ours / floor, by course size (kTamanos): the sheet's and the grid's.
struct Metas {
    double hoja, grilla;
};
Metas metasDe(int alumnos)
{
    return alumnos == kTamanos[1] ? Metas{1.75, 1.33} : Metas{1.62, 1.70};
}
const QString kEnsenanza = QStringLiteral("ENSEÑANZA BÁSICA");
// Statements of a sheet built and saved (the right to grade it with its type and grades per
// period, the sheet's three reads; that check again holding the catalogue row, the RUNs, the
// students' places in the course, the two row sets held, one upsert a table), and of a grid built
// and saved (three reads; the RUNs, the places, two locks, one INSERT): the same for any number of
// students.
constexpr int kSentenciasHoja = 11;
constexpr int kSentenciasGrilla = 8;

void llenaCurso(platform::Connection& c, int alumnos)
{
    c.execute("INSERT INTO codigos_ensenanza (cod_ens, des_ens, ord_ens, num_gra_max) VALUES ('110', 'ENSEÑANZA BÁSICA', 1, 8)");
    c.execute(QStringLiteral("INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu) SELECT CONCAT(seq, '-', MOD(seq, 10)), "
                             "CONCAT('APELLIDO', seq), 'MATERNO', 'NOMBRE' FROM seq_1_to_%1")
                      .arg(alumnos));
    c.execute(QStringLiteral("INSERT INTO matriculas (ci_alu, anno_mat, num_mat, orden_libro, cod_ens, num_gra, activo_alu, fec_mat) "
                             "SELECT CONCAT(seq, '-', MOD(seq, 10)), 2026, seq, seq, '110', 3, 'SI', '2026-03-01' FROM seq_1_to_%1")
                      .arg(alumnos));
    c.execute(QStringLiteral("INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, activo_alu) SELECT CONCAT(seq, '-', "
                             "MOD(seq, 10)), 2026, '110', 3, 'A', 'SI' FROM seq_1_to_%1")
                      .arg(alumnos));
    c.execute(QStringLiteral("INSERT INTO talleres (cod_tall, cod_ens, num_gra, tipo_tall, nom_tall) SELECT seq, '110', 3, "
                             "IF(seq = 0, 1, 2), CONCAT('TALLER ', seq) FROM seq_0_to_%1")
                      .arg(kTalleres));
    c.execute(QStringLiteral("INSERT INTO evaluaciones (cod_eva, des_eva, porcentaje_eva, notas_eva) VALUES (1, 'PRUEBA', 100, %1)")
                      .arg(kNotas));
    c.execute("INSERT INTO usuarios (aut_nombre_usuario, cargo_usu, rut_usu) VALUES ('OFICINA', 'JEFA-#ADM#', '9-9')");
}

// The grade text of a cell in a round: every round changes every cell.
QString notaDe(int vuelta, int k)
{
    return QStringLiteral("%1.%2").arg(1 + (k + vuelta) % 7).arg(vuelta % 10);
}

// The sheet's floor statements, each prepared once on the floor's connection and run again with
// its values, their rows fetched in blocks of bound columns, as the program's record set keeps its
// statements and fetches its rows; the connection kept out of autocommit (the caller sets it so),
// so that a save ends with its commit and the next build begins with its first read.
class HojaPreparada {
public:
    explicit HojaPreparada(SQLHDBC dbc) : dbc_(dbc) {}
    std::vector<std::vector<std::string>> filas(const QString& sql, const QVariantList& valores = {})
    {
        return de(sql).blockRows(valores);
    }
    void escribe(const QString& sql, const QVariantList& valores) { de(sql).run(valores); }
    void confirma() { bench::BareOdbc::check(SQLEndTran(SQL_HANDLE_DBC, dbc_, SQL_COMMIT), "commit"); }

private:
    bench::PreparedBare& de(const QString& sql)
    {
        std::unique_ptr<bench::PreparedBare>& p = preparadas_[sql];
        if (!p)
            p = std::make_unique<bench::PreparedBare>(dbc_, sql.toStdString());
        return *p;
    }

    SQLHDBC dbc_;
    std::map<QString, std::unique_ptr<bench::PreparedBare>> preparadas_;
};

// A multi-row INSERT of `filas` rows of `columnas` markers, with its tail.
QString insercion(const QString& cabecera, int columnas, int filas, const QString& cola = {})
{
    const QString fila = QStringLiteral("(") + QStringList(columnas, QStringLiteral("?")).join(u',') + QStringLiteral(")");
    return cabecera + QStringLiteral(" VALUES ") + QStringList(filas, fila).join(u',') + QLatin1Char(' ') + cola;
}

// The sheet built and saved by hand: its rows in one read, then the save's locks and one upsert a table.
void hojaDesnuda(HojaPreparada& s, int vuelta)
{
    const auto filas = s.filas(
            "SELECT a.ci_alu, p.ape_pat_alu, p.ape_mat_alu, p.nom_alu, n.num_per, n.nota, pr.p1, pr.p2, pr.nf, "
            "(SELECT cod_tipo FROM tipo_talleres WHERE desc_tipo = 'TALLERES CURRICULARES' LIMIT 1), "
            "(SELECT notas_eva FROM evaluaciones ORDER BY cod_eva LIMIT 1) "
            "FROM alu_x_cur a JOIN matriculas m ON m.ci_alu = a.ci_alu AND m.anno_mat = a.agno "
            "JOIN postulantes p ON p.ci_alu = a.ci_alu "
            "LEFT JOIN notas_talleres n ON n.ci_alu = a.ci_alu AND n.cod_ens = a.cod_ens AND n.num_gra = a.num_gra "
            "AND n.let_cur = a.let_cur AND n.agno = a.agno AND n.cod_tall = 0 AND n.tipo_tall = 1 "
            "LEFT JOIN promedios_talleres pr ON pr.ci_alu = a.ci_alu AND pr.cod_ens = a.cod_ens AND pr.num_gra = a.num_gra "
            "AND pr.let_cur = a.let_cur AND pr.agno = a.agno AND pr.cod_tall = 0 AND pr.tipo_tall = 1 "
            "WHERE a.agno = 2026 AND a.cod_ens = '110' AND a.num_gra = 3 AND a.let_cur = 'A' AND a.activo_alu = 'SI' "
            "ORDER BY m.orden_libro, a.ci_alu, n.num_per");
    QStringList ruts;
    for (const auto& f : filas)
        if (ruts.isEmpty() || ruts.back() != QString::fromStdString(f[0]))
            ruts << QString::fromStdString(f[0]);
    QStringList celdas;
    for (int k = 0; k < kNotas; ++k)
        celdas << notaDe(vuelta, k);
    const QString nota = CodificaNotaTaller(celdas);
    const int promedio = PromedioPeriodoTaller(celdas).value_or(0);
    const int general = PromedioGeneralTrasEditar(promedio, promedio).value_or(0);
    QVariantList enRuts;
    for (const QString& r : ruts)
        enRuts << r;
    s.filas("SELECT ci_alu FROM postulantes WHERE ci_alu IN (" + QStringList(ruts.size(), "?").join(u',') +
                    ") ORDER BY ci_alu LOCK IN SHARE MODE",
            enRuts);
    s.filas("SELECT ci_alu, cod_ens, num_gra, let_cur, activo_alu, fec_cam FROM alu_x_cur WHERE agno = 2026 AND ci_alu IN (" +
                    QStringList(ruts.size(), "?").join(u',') + ") ORDER BY ci_alu, id LOCK IN SHARE MODE",
            enRuts);
    s.filas("SELECT e.notas_eva, (SELECT cod_tipo FROM tipo_talleres WHERE desc_tipo = 'TALLERES CURRICULARES' "
            "LIMIT 1) FROM talleres t JOIN evaluaciones e ON e.cod_eva = 1 WHERE t.cod_ens = '110' "
            "AND t.num_gra = 3 AND t.cod_tall = 0 AND t.tipo_tall = 1 LOCK IN SHARE MODE");
    const QString clave = QStringLiteral("WHERE cod_ens = '110' AND num_gra = 3 AND let_cur = 'A' AND cod_tall = 0 "
                                         "AND tipo_tall = 1 AND agno = 2026");
    s.filas("SELECT ci_alu, num_per, nota FROM notas_talleres " + clave + " ORDER BY ci_alu, num_per FOR UPDATE");
    s.filas("SELECT ci_alu FROM promedios_talleres " + clave + " ORDER BY ci_alu FOR UPDATE");
    QVariantList notas, promedios;
    for (const QString& r : ruts) {
        for (int per = 1; per <= 2; ++per)
            notas << QStringLiteral("110") << 3 << QStringLiteral("A") << 0 << 1 << 2026 << r << per << nota;
        promedios << QStringLiteral("110") << 3 << QStringLiteral("A") << 0 << 1 << 2026 << r << promedio << promedio
                  << general;
    }
    s.escribe(insercion("INSERT INTO notas_talleres (cod_ens, num_gra, let_cur, cod_tall, tipo_tall, agno, ci_alu, num_per, nota)",
                        9, int(ruts.size()) * 2, "ON DUPLICATE KEY UPDATE nota = VALUES(nota)"),
              notas);
    s.escribe(insercion("INSERT INTO promedios_talleres (cod_ens, num_gra, let_cur, cod_tall, tipo_tall, agno, ci_alu, p1, p2, nf)",
                        10, int(ruts.size()),
                        "ON DUPLICATE KEY UPDATE p1 = VALUES(p1), p2 = VALUES(p2), nf = VALUES(nf)"),
              promedios);
    s.confirma();
}

// The grid built and saved by hand: students, workshops and ticks read, then the new ticks
// written under the same locks as ours. Each statement prepared once and run again, the connection
// kept out of autocommit (the caller sets it so), so that the save ends with its commit and the
// next build begins with its first read, as a hand-written program run again and again sends them.
void grillaDesnuda(bench::PreparedStatements& s)
{
    const auto alumnos = s.run(
        "SELECT a.ci_alu, CONCAT(a.ci_alu, ' - ', p.ape_pat_alu, ' ', p.ape_mat_alu, ' ', p.nom_alu) FROM alu_x_cur a "
        "JOIN postulantes p ON p.ci_alu = a.ci_alu WHERE a.cod_ens = '110' AND a.num_gra = 3 AND a.let_cur = 'A' "
        "AND a.activo_alu = 'SI' AND a.agno = 2026");
    const auto talleres = s.run(
        "SELECT cod_tall, nom_tall FROM talleres WHERE cod_ens = '110' AND num_gra = 3 AND tipo_tall = 2 ORDER BY cod_tall");
    s.run("SELECT ci_alu, cod_tall FROM alumnos_talleres WHERE cod_ens = '110' AND numgra = 3 AND let_cur = 'A' "
          "AND agno = 2026 AND tipo_tall = 2");
    {
        QVariantList enRuts;
        for (const auto& a : alumnos)
            enRuts << QString::fromStdString(a[0]);
        s.run(("SELECT ci_alu FROM postulantes WHERE ci_alu IN (" + QStringList(enRuts.size(), "?").join(u',') +
               ") ORDER BY ci_alu LOCK IN SHARE MODE")
                  .toUtf8(),
              enRuts);
        s.run(("SELECT ci_alu, cod_ens, num_gra, let_cur, activo_alu, fec_cam FROM alu_x_cur WHERE agno = 2026 AND "
               "ci_alu IN (" +
               QStringList(enRuts.size(), "?").join(u',') + ") ORDER BY ci_alu, id LOCK IN SHARE MODE")
                  .toUtf8(),
              enRuts);
        s.run("SELECT cod_tall FROM talleres WHERE cod_ens = '110' AND num_gra = 3 AND tipo_tall = 2 ORDER BY cod_tall "
              "LOCK IN SHARE MODE");
        s.run("SELECT ci_alu, cod_tall FROM alumnos_talleres WHERE cod_ens = '110' AND numgra = 3 AND let_cur = 'A' "
              "AND agno = 2026 AND tipo_tall = 2 ORDER BY ci_alu, cod_tall FOR UPDATE");
        QVariantList marcas;
        for (size_t i = 0; i < alumnos.size(); ++i)
            for (size_t j = 0; j < 2; ++j)
                marcas << QString::fromStdString(alumnos[i][0])
                       << QString::fromStdString(talleres[(i + j) % talleres.size()][0]).toInt() << QStringLiteral("110") << 3
                       << QStringLiteral("A") << 2026 << 2;
        s.run(insercion("INSERT INTO alumnos_talleres (ci_alu, cod_tall, cod_ens, numgra, let_cur, agno, tipo_tall)", 7,
                        int(alumnos.size()) * 2)
                  .toUtf8(),
              marcas);
        s.commit();
    }
}

struct Resultado {
    bench::AtSize hoja, grilla;
};

// A campus's two timed runs, each with its emptying, for the growth to time in turns with the other's.
struct Corridas {
    bench::Sized hoja, grilla;
};

// `luego` runs at the end with the campus still open, so that the other size can be measured
// inside it and both campuses' runs timed in turns.
Resultado mide(bench::Comparison& comparison, int alumnos, const std::function<void(const Corridas&)>& luego)
{
    test::TestDatabase campus;
    llenaCurso(campus.connection(), alumnos);
    const std::shared_ptr<platform::Connection> cn = campus.openAnother();
    bench::BareOdbc desnuda(test::mariadbConnectionString(campus.account(), campus.name()).toStdString());
    const data::CursoTaller curso{2026, "110", 3, "A"};
    const UsuarioTaller oficina = LeeUsuarioTaller("OFICINA", "#ADM#", curso, *cn);
    cn->maxPacketBytes();  // asked once a session, not a save's work
    int vuelta = 0;

    const auto hoja = [&] {
        FallaHojaTaller falla;
        std::optional<HojaTaller> h = ConstruyeHojaTaller(oficina, curso, kTipoCurricular, {0, 1, "TALLER 0"}, *cn, falla);
        if (!h || int(h->filas.size()) != alumnos)
            throw std::runtime_error("the sheet did not open with its students");
        ++vuelta;
        for (FilaHojaTaller& f : h->filas)
            for (int per = 0; per < 2; ++per)
                for (int k = 0; k < h->n; ++k)
                    f.notas[per][k] = notaDe(vuelta, k);
        if (GuardaHojaTaller(oficina, kTipoCurricular, *h, *cn))
            throw std::runtime_error("the sheet was not saved");
    };
    HojaPreparada hojaPreparada(desnuda.dbc());
    SQLSetConnectAttr(desnuda.dbc(), SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF), 0);
    const auto hojaFloor = [&] { hojaDesnuda(hojaPreparada, ++vuelta); };
    const auto vaciaHoja = [&] {
        campus.connection().execute("DELETE FROM notas_talleres");
        campus.connection().execute("DELETE FROM promedios_talleres");
    };
    const auto grilla = [&] {
        GrillaAsignacion g = ConstruyeAsignacion(PoliticaAsignacion::Talleres, curso, kEnsenanza, *cn);
        for (size_t i = 0; i < g.alumnos.size(); ++i)
            for (size_t j = 0; j < 2 && j < g.columnas.size(); ++j)
                AlternaMarca(g, int(i), int((i + j) % g.columnas.size()));
        if (!GuardaAsignacion(g, *cn).hecho)
            throw std::runtime_error("the ticks were not saved");
    };
    bench::BareOdbc desnudaGrilla(test::mariadbConnectionString(campus.account(), campus.name()).toStdString());
    bench::PreparedStatements grillaPreparada(desnudaGrilla.dbc());
    grillaPreparada.autocommit(false);
    const auto grillaFloor = [&] { grillaDesnuda(grillaPreparada); };
    const auto vaciaMarcas = [&] { campus.connection().execute("DELETE FROM alumnos_talleres"); };

    const std::string tam = " (" + std::to_string(alumnos) + " alumnos)";
    vaciaHoja();
    vaciaMarcas();
    bench::onceWithoutAnalyze("hoja de notas de taller" + tam, hoja, hojaFloor);
    bench::onceWithoutAnalyze("grilla de talleres" + tam, [&] { vaciaMarcas(); grilla(); },
                              [&] { vaciaMarcas(); grillaFloor(); });
    campus.connection().execute("ANALYZE TABLE alu_x_cur, matriculas, postulantes, talleres, evaluaciones, notas_talleres, "
                                "promedios_talleres, alumnos_talleres");

    Resultado r;
    vaciaHoja();
    r.hoja.statementsPerUnit = double(bench::statementsOf(hoja));
    vaciaMarcas();
    r.grilla.statementsPerUnit = double(bench::statementsOf(grilla));
    // The floors are checked to do the work: the same rows stored.
    vaciaHoja();
    hojaFloor();
    vaciaMarcas();
    grillaFloor();
    const QString filas = campus.connection()
                                  .scalar("SELECT CONCAT((SELECT COUNT(*) FROM notas_talleres), '/', (SELECT COUNT(*) FROM "
                                          "promedios_talleres), '/', (SELECT COUNT(*) FROM alumnos_talleres))")
                                  .toString();
    if (filas != QStringLiteral("%1/%2/%1").arg(alumnos * 2).arg(alumnos))
        throw std::runtime_error("a floor did not store the rows ours stores: " + filas.toStdString());

    const Metas metas = metasDe(alumnos);
    comparison.atMost("hoja de notas de taller construida y guardada / la menor obra" + tam, metas.hoja,
                      {hoja, hojaFloor, vaciaHoja});
    comparison.atMost("grilla de talleres construida y guardada / la menor obra" + tam, metas.grilla,
                      {grilla, grillaFloor, vaciaMarcas});
    luego({bench::Sized{[&] { vaciaHoja(); hoja(); }}, bench::Sized{[&] { vaciaMarcas(); grilla(); }}});
    return r;
}

}  // namespace

int benchmarkMain(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    try {
        bench::Comparison comparison(argc > 1 ? argv[1] : "");
        bool ok = true;
        // Each size's sheet and grid timed in turns with the other's, both campuses open: timed campus
        // after campus, the sheet's growth read 2.1 in one quiet run and 2.8 in another.
        Resultado chico, grande;
        bench::Growth enHoja, enGrilla;
        chico = mide(comparison, kTamanos[0], [&](const Corridas& enChico) {
            grande = mide(comparison, kTamanos[1], [&](const Corridas& enGrande) {
                enHoja = bench::growthInTurns(enChico.hoja, enGrande.hoja, 5);
                enGrilla = bench::growthInTurns(enChico.grilla, enGrande.grilla, 5);
            });
        });
        chico.hoja.seconds = enHoja.small;
        grande.hoja.seconds = enHoja.large;
        chico.grilla.seconds = enGrilla.small;
        grande.grilla.seconds = enGrilla.large;
        const std::string tamanos[2] = {std::to_string(kTamanos[0]) + " alumnos", std::to_string(kTamanos[1]) + " alumnos"};
        const bench::AtSize hoja[2] = {chico.hoja, grande.hoja}, grilla[2] = {chico.grilla, grande.grilla};
        ok &= bench::holdsAtBothSizes("hoja de notas de taller", "hoja", tamanos, hoja, kSentenciasHoja, 3.7);
        ok &= bench::holdsAtBothSizes("grilla de talleres", "grilla", tamanos, grilla, kSentenciasGrilla, 2.4);
        // The statement aims are exact: fewer is a change to count, too.
        for (const bench::AtSize* a : {&hoja[0], &hoja[1]})
            ok &= bench::withinAim("hoja de notas de taller, statements fewer than its aim", kSentenciasHoja - a->statementsPerUnit, 0);
        for (const bench::AtSize* a : {&grilla[0], &grilla[1]})
            ok &= bench::withinAim("grilla de talleres, statements fewer than its aim", kSentenciasGrilla - a->statementsPerUnit, 0);
        return comparison.exitCode() != 0 || !ok ? 1 : 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_talleres: %s\n", e.what());
        return 2;
    }
}
