// The holders report's rebuild of a year's `becas`, on a campus of 150 enrolled students and one of 1,500
// (each enrolled in 2024 and 2025, a third of them holders of some kind, some unconfirmed, some withdrawn,
// last year's holders already in the table): the rebuild of 2025 as "Generar Reporte" runs it (its
// transaction, the year's lock row, the deletion and the insertion), against the least work: the same
// transaction written by hand through bare ODBC, the lock row taken, one DELETE and one INSERT … SELECT,
// each prepared once. Aim at most 1.37 on the small campus and 1.3 on the large (about 1.08 and 1.0
// measured), the tables analysed before anything is timed (after one run of each without). Prints the
// statements per rebuild at both sizes (aim: the 3 it sends, whatever the holders: the lock row, the
// deletion, the insertion) and the rebuild's time on the large campus against the small (at most 8.5 times).
// Exits 1 when an aim is missed.

#include "bench_sizes.h"
#include "bench_support.h"
#include "common/login_state.h"
#include "finance/scholarships/informe_becas.h"
#include "testkit/test_database.h"

#include <QCoreApplication>

#include <cstdio>

using kalmeo::bench::BareOdbc;
using kalmeo::bench::Comparison;
using kalmeo::platform::Connection;

namespace {

constexpr int kAlumnos = 1500;  // the large campus; the small one a tenth of it
// The rebuild's aim on each campus (see above).
constexpr double kMetaReconstruccion[] = {1.37, 1.3};
constexpr double kMetaSentencias = 3;

// Every student enrolled in 2024 and 2025: one in twelve with a full scholarship, one in twelve
// with a half one, one in twelve a third holder, one in twelve vulnerable; one in twenty
// unconfirmed, one in fifteen withdrawn. Last year's holders are in `becas`.
void siembraCampus(Connection& c, int alumnos)
{
    c.execute(QStringLiteral(
                  "INSERT INTO matriculas (ci_alu, anno_mat, fec_mat, fec_retiro, confirmado, activo_alu, ind_beca, "
                  "ind_mbeca, tercio, tercio_por) SELECT CONCAT(LPAD(s.seq, 8, '0'), '-5'), a.seq, "
                  "CONCAT(a.seq, '-03-01'), IF(MOD(s.seq, 15) = 0, CONCAT(a.seq, '-07-15'), '1111-11-11'), "
                  "IF(MOD(s.seq, 20) = 0, 'NO', 'SI'), IF(MOD(s.seq, 15) = 0, 'NO', 'SI'), "
                  "IF(MOD(s.seq, 12) = 1, '1', '0'), IF(MOD(s.seq, 12) = 2, '1', '0'), "
                  "ELT(1 + (MOD(s.seq, 12) = 3) + 2 * (MOD(s.seq, 12) = 4), 'NO', 'SI', 'VU'), "
                  "IF(MOD(s.seq, 12) = 3, 12.5, 0) FROM seq_1_to_%1 s JOIN seq_2024_to_2025 a")
                  .arg(alumnos));
    c.execute(QStringLiteral("INSERT INTO becas (run_alu, agno, tipo_beca, monto_excencion) SELECT ci_alu, 2024, '2', "
                             "'100' FROM matriculas WHERE anno_mat = 2024 AND ind_beca = '1'"));
}

// The rebuild as one would write it by hand: the same lock row and transaction, one DELETE and
// one INSERT … SELECT, each prepared once and run again, as the program's layer keeps the texts it
// sends again.
void aMano(kalmeo::bench::PreparedStatements& ps)
{
    const QVariantList agno{2025};
    ps.autocommit(false);
    ps.run("INSERT INTO kalmeo_bloqueos (nombre, dueno, tomado) VALUES ('becados 2025', 'bench', "
           "NOW()) ON DUPLICATE KEY UPDATE tomado = NOW(), vez = vez + 1");
    ps.run("DELETE FROM becas WHERE agno = ?", agno);
    ps.run(
        "INSERT INTO becas (run_alu, agno, fec_mat, tipo_beca, monto_excencion, observaciones) "
        "SELECT ci_alu, anno_mat, fec_mat, '2', IF(ind_beca = '1', '100', IF(ind_mbeca = '1', '50', "
        "IF(tercio = 'SI', TRIM(TRAILING '.' FROM TRIM(TRAILING '0' FROM tercio_por)), '0'))), "
        "IF(fec_retiro = '1111-11-11', '', CONCAT('Retirado el día ', DATE_FORMAT(fec_retiro, '%d-%m-%Y'), '.')) "
        "FROM matriculas WHERE anno_mat = ? AND confirmado = 'SI' "
        "AND (ind_beca = '1' OR ind_mbeca = '1' OR tercio IN ('SI', 'VU'))",
        agno);
    ps.commit();
    ps.autocommit(true);
}

}  // namespace

int benchmarkMain(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    Comparison compare(argc > 1 ? argv[1] : "");
    const std::string tamanos[2] = {"150 students", "1,500 students"};
    kalmeo::bench::AtSize reconstruccionEn[2];
    bool ok = true;
    auto& sesion = kalmeo::common::loginState();
    sesion.UsuarioActual = QStringLiteral("ADMIN");
    sesion.NombreUsuario = QStringLiteral("Administrador");
    for (int t = 0; t < 2; ++t) {
        const int alumnos = t == 0 ? kAlumnos / 10 : kAlumnos;
        kalmeo::test::TestDatabase database{QStringList{}};
        Connection& c = database.connection();
        siembraCampus(c, alumnos);

        const auto nuestro = [&] { kalmeo::finance::ReconstruyeBecados(2025, false, c); };
        BareOdbc bare(kalmeo::test::mariadbConnectionString(database.account(), database.name()).toStdString());
        kalmeo::bench::PreparedStatements preparadas(bare.dbc());
        const auto desnudo = [&] { aMano(preparadas); };

        const std::string en = ", " + tamanos[t];
        kalmeo::bench::onceWithoutAnalyze("Holders rebuild" + en, nuestro, desnudo);
        c.execute("ANALYZE TABLE matriculas, becas, kalmeo_bloqueos");
        // Both sides leave the same rows.
        nuestro();
        const QString nuestras = c.scalar("SELECT MD5(GROUP_CONCAT(CONCAT_WS('|', run_alu, fec_mat, tipo_beca, "
                                          "monto_excencion, observaciones) ORDER BY run_alu)) FROM becas WHERE agno = 2025")
                                     .toString();
        const qint64 filas = c.scalar("SELECT COUNT(*) FROM becas WHERE agno = 2025").toLongLong();
        desnudo();
        const QString suyas = c.scalar("SELECT MD5(GROUP_CONCAT(CONCAT_WS('|', run_alu, fec_mat, tipo_beca, "
                                       "monto_excencion, observaciones) ORDER BY run_alu)) FROM becas WHERE agno = 2025")
                                  .toString();
        if (nuestras != suyas || filas == 0) {
            std::printf("FAIL: the rebuild and the hand-written one leave other rows (%lld rows)\n",
                        static_cast<long long>(filas));
            ok = false;
        }
        const std::string comparacion = "Holders rebuild / one hand-written INSERT ... SELECT bare" + en;
        compare.atMost(comparacion, kMetaReconstruccion[t], {nuestro, desnudo}, {7, 0.3});
        reconstruccionEn[t] = {double(kalmeo::bench::statementsOf(nuestro)),
                               kalmeo::bench::oursSeconds(compare, comparacion, nuestro)};
        std::printf("Holders rebuild%s: %lld holders\n", en.c_str(), static_cast<long long>(filas));
    }
    ok &= kalmeo::bench::holdsAtBothSizes("Holders rebuild", "rebuild", tamanos, reconstruccionEn, kMetaSentencias,
                                          8.5);
    return compare.exitCode() | (ok ? 0 : 1);
}
