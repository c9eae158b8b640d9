// The scholarship applications list refilled ("Fichas ingresadas postulacion a Becas", the socio-economic
// applications of 2025, all shown) on a campus of 1,500 students whose 2024 enrolments the list reads, with
// 40 and with 400 applications of the year among the others' applications of other years: the window's
// fill, from the query to its grid painted and counted, against the least work: one hand-written joined
// query (the application, the name, the reservation of the year before) read by bare ODBC into a bare table
// model of its texts, the counts summed on the way. Aim at most 1.57 with 40 applications and 1.55 with 400
// (about 1.2 and 1.19 on a quiet machine), the tables analysed before anything is timed (after one run of each
// without). Prints the statements per refill at both sizes (aim: the 1 it sends) and the refill's time with
// 400 applications against 40 (at most 6.7 times). Exits 1 when an aim is missed.

#include "bench_sizes.h"
#include "bench_modelo.h"
#include "bench_support.h"
#include "common/conexion.h"
#include "common/login_state.h"
#include "finance/scholarships/ui/form_listafichabecas.h"
#include "platform/ui/grid.h"
#include "testkit/test_database.h"

#include <QApplication>
#include <QComboBox>

#include <cstdio>

using kalmeo::bench::BareOdbc;
using kalmeo::bench::Comparison;
using kalmeo::platform::Connection;

namespace {

constexpr int kAlumnos = 1500;
constexpr int kFichas[] = {40, 400};
const std::string kTamanos[] = {"40 applications", "400 applications"};
// The refill's aim at each size (see above).
constexpr double kMetaRelleno[] = {1.57, 1.55};
constexpr double kMetaSentencias = 1;

// 1,500 students enrolled in 2024 (every 25th renounced his place for 2025, every 100th without a
// student's row), each with one application: `fichas` of them for 2025, a third of those granted,
// the rest of other years. No renounced student holds a 2025 scholarship, so no message stops the
// refill.
void siembra(Connection& c, int fichas)
{
    c.execute(QStringLiteral("INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu) SELECT "
                             "CONCAT(LPAD(seq, 8, '0'), '-K'), CONCAT('ROJAS', seq), 'MUÑOZ', 'MARÍA JOSÉ' "
                             "FROM seq_1_to_%1 WHERE MOD(seq, 100) <> 0")
                  .arg(kAlumnos));
    c.execute(QStringLiteral("INSERT INTO matriculas (ci_alu, anno_mat, fec_mat, fec_retiro, reserva, activo_alu) "
                             "SELECT CONCAT(LPAD(seq, 8, '0'), '-K'), 2024, '2024-03-01', '1111-11-11', "
                             "IF(MOD(seq, 25) = 0, 2, 1), 'SI' FROM seq_1_to_%1")
                  .arg(kAlumnos));
    c.execute(QStringLiteral(
                  "INSERT INTO becas_fichas (ci_alumno, agno, becapostula, becapostula2, asignada, ptj_promedio, "
                  "puntaje) SELECT CONCAT(LPAD(seq, 8, '0'), '-K'), IF(seq <= %2, 2025, 2020 + MOD(seq, 5)), "
                  "'Socioeconómica', 'Socioeconomica', IF(seq <= %2 AND MOD(seq, 3) = 0 AND MOD(seq, 25) <> 0, "
                  "ELT(MOD(seq, 2) + 1, 50, 100), 0), MOD(seq, 70), MOD(seq * 37, 10000) / 100 FROM seq_1_to_%1")
                  .arg(kAlumnos)
                  .arg(fichas));
}

// The list by hand: the grid's cells and the renunciation, in the list's order.
const char* const kListaAMano =
    "SELECT CONCAT_WS(' ', NULLIF(p.ape_pat_alu, ''), NULLIF(p.ape_mat_alu, ''), NULLIF(p.nom_alu, '')), "
    "bf.ci_alumno, bf.ptj_promedio, bf.puntaje, bf.asignada, m.reserva, p.ci_alu IS NOT NULL "
    "FROM becas_fichas bf LEFT JOIN postulantes p ON p.ci_alu = bf.ci_alumno "
    "LEFT JOIN matriculas m ON m.ci_alu = bf.ci_alumno AND m.anno_mat = ? "
    "WHERE bf.agno = ? AND bf.becapostula = ? ORDER BY bf.asignada DESC, bf.puntaje DESC, bf.ptj_promedio DESC";

struct Conteo {
    int con100 = 0, con50 = 0, ninguna = 0;
};

// The rows into a bare model of five text columns (their texts, no item a cell), a renounced
// student's row red, the counts summed.
Conteo listaDesnuda(SQLHDBC dbc, kalmeo::bench::ModeloTextos& modelo)
{
    const auto filas = kalmeo::bench::bareRows(dbc, kListaAMano,
                                               {2024, 2025, QStringLiteral("Socioeconómica")});
    Conteo n;
    std::vector<kalmeo::bench::ModeloTextos::Fila> texto(filas.size());
    for (size_t i = 0; i < filas.size(); ++i) {
        const auto& f = filas[i];
        const int asignada = std::stoi(f[4]);
        (asignada == 100 ? n.con100 : asignada == 50 ? n.con50 : n.ninguna)++;
        if (f[6] != "1")
            continue;
        const QString beca = asignada == 100 ? QStringLiteral("100%") : asignada == 50 ? QStringLiteral("50%") : QString();
        texto[i].textos = {QString::fromStdString(f[0]), QString::fromStdString(f[1]), QString::fromStdString(f[2]),
                           QString::fromStdString(f[3]), beca};
        if (f[5] == "2")
            texto[i].fondo = QColor(255, 0, 0);
    }
    modelo.pon(std::move(texto), 5);
    return n;
}

}  // namespace

int benchmarkMain(int argc, char** argv)
{
    QApplication app(argc, argv);
    try {
        Comparison compare(argc > 1 ? argv[1] : "");
        kalmeo::bench::AtSize relleno[2];
        bool ok = true;
        auto& sesion = kalmeo::common::loginState();
        sesion.UsuarioActual = QStringLiteral("BECAS1");
        sesion.CargoUsuario = QStringLiteral("#ADM#");
        sesion.AnnoActual = QStringLiteral("2024");
        for (int t = 0; t < 2; ++t) {
            kalmeo::test::TestDatabase database{QStringList{}};
            Connection& c = database.connection();
            kalmeo::common::ConexionBD = database.shared();
            siembra(c, kFichas[t]);

            kalmeo::finance::Form_listafichabecas ventana;
            ventana.Cmb_Agno->setCurrentText(QStringLiteral("2025"));
            const auto nuestro = [&] { ventana.LlenaGrillaFichas(); };
            BareOdbc bare(kalmeo::test::mariadbConnectionString(database.account(), database.name()).toStdString());
            kalmeo::bench::ModeloTextos modelo;
            const auto desnudo = [&] { listaDesnuda(bare.dbc(), modelo); };

            const std::string en = ", " + kTamanos[t];
            kalmeo::bench::onceWithoutAnalyze("Applications list refill" + en, nuestro, desnudo);
            c.execute("ANALYZE TABLE becas_fichas, postulantes, matriculas");
            // Both sides list the same applications with the same counts.
            nuestro();
            const Conteo n = listaDesnuda(bare.dbc(), modelo);
            const auto& r = ventana.lista().resumen;
            if (ventana.grd_tabla_pagos->rows() - 1 != kFichas[t] || modelo.rowCount() != kFichas[t] ||
                r.con100 != n.con100 || r.con50 != n.con50 || r.ninguna != n.ninguna) {
                std::printf("FAIL: the grid lists %d applications (%d/%d/%d), the hand-written statement %d "
                            "(%d/%d/%d), of %d\n",
                            ventana.grd_tabla_pagos->rows() - 1, r.con100, r.con50, r.ninguna, modelo.rowCount(),
                            n.con100, n.con50, n.ninguna, kFichas[t]);
                ok = false;
            }
            const std::string comparacion =
                "Applications list refill / one hand-written joined query into a bare Qt model" + en;
            compare.atMost(comparacion, kMetaRelleno[t], {nuestro, desnudo}, {5, 0.5});
            relleno[t] = {double(kalmeo::bench::statementsOf(nuestro)),
                          kalmeo::bench::oursSeconds(compare, comparacion, nuestro)};
            kalmeo::common::ConexionBD.reset();
        }
        ok &= kalmeo::bench::holdsAtBothSizes("Applications list refill", "refill", kTamanos, relleno,
                                              kMetaSentencias, 6.7);
        return compare.exitCode() | (ok ? 0 : 1);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_becas_lista: %s\n", e.what());
        return 2;
    }
}
