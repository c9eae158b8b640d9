// "Mantención de Letras" searching a range of physical folios, on a campus of 3,000 stored bills and
// one of 30,000, the range taking every bill: the window's search from "Buscar" to its grid filled
// (each bill's eleven cells, the annulled ones coloured, the progress bar run), against the least
// work: the same cells asked by hand in one statement through bare ODBC, by the folio's index with
// the guardian's and the student's names through outer joins on their keys, and every cell fetched.
// Aim at most 1.3 with 3,000 bills and 1.19 with 30,000 (1.3 times its 0.91 there on a quiet
// machine), the tables analysed before anything is timed (after one run of each without).
// Prints the statements per search at both sizes (aim: the 1 it sends) and the search's time on the
// large campus against the small (at most 12 times). Exits 1 when an aim is missed.

#include "bench_sizes.h"
#include "bench_support.h"
#include "common/conexion.h"
#include "common/login_state.h"
#include "finance/bills/ui/form_letras_estado.h"
#include "platform/ui/grid.h"
#include "testkit/test_database.h"

#include <QApplication>
#include <QLineEdit>

#include <cstdio>

using kalmeo::bench::BareOdbc;
using kalmeo::bench::Comparison;
using kalmeo::platform::Connection;

namespace {

// The large campus; the small one a tenth of it.
constexpr int kLetras = 30000;
constexpr double kMetaBusqueda[2] = {1.3, 1.19};  // the small book, the large
constexpr double kMetaSentencias = 1;

// `letras` bills of 2014, three a guardian (June, September, December), physical folio = seq, every
// tenth annulled; each guardian and student with a row, but every hundredth student missing.
void siembraLetras(Connection& c, int letras)
{
    const int apoderados = (letras + 2) / 3;
    c.execute(QStringLiteral("INSERT INTO apoderados (rut_apo, noms_apo, ape1_apo, ape2_apo) SELECT "
                             "CONCAT(LPAD(seq, 8, '0'), '-1'), 'MARÍA JOSÉ', CONCAT('ROJAS', seq), 'PIZARRO' "
                             "FROM seq_1_to_%1")
                  .arg(apoderados));
    c.execute(QStringLiteral("INSERT INTO postulantes (ci_alu, nom_alu, ape_pat_alu, ape_mat_alu) SELECT "
                             "CONCAT(LPAD(seq, 8, '0'), '-2'), 'TOMÁS', CONCAT('ROJAS', seq), 'MUÑOZ' "
                             "FROM seq_1_to_%1 WHERE MOD(seq, 100) <> 0")
                  .arg(apoderados));
    c.execute(QStringLiteral(
                  "INSERT INTO fnza_letra_cab (folio_fisico, agno, colegio, rut_aceptante, fecha_letra, monto_letra, "
                  "run_alu, run_apo, periodo_ini, periodo_fin, fecha_emision, estado_letra, factoring) SELECT seq, 2014, "
                  "'QRA001', CONCAT(LPAD((seq + 2) DIV 3, 8, '0'), '-1'), "
                  "ELT(MOD(seq - 1, 3) + 1, '2014-06-10', '2014-09-10', '2014-12-10'), 450000, "
                  "CONCAT(LPAD((seq + 2) DIV 3, 8, '0'), '-2'), CONCAT(LPAD((seq + 2) DIV 3, 8, '0'), '-1'), "
                  "ELT(MOD(seq - 1, 3) + 1, 3, 7, 10), ELT(MOD(seq - 1, 3) + 1, 6, 9, 12), '2014-03-01', "
                  "IF(MOD(seq, 10) = 0, 'A', 'V'), 'N' FROM seq_1_to_%1")
                  .arg(letras));
}

// The grid's cells as one would ask them by hand, names joined by the server.
const char* const kLetrasAMano =
    "SELECT l.folio_fisico, l.run_apo, CONCAT_WS(' ', NULLIF(a.noms_apo, ''), NULLIF(a.ape1_apo, ''), "
    "NULLIF(a.ape2_apo, '')), l.fecha_letra, l.agno, l.monto_letra, l.run_alu, CONCAT_WS(' ', NULLIF(p.nom_alu, ''), "
    "NULLIF(p.ape_pat_alu, ''), NULLIF(p.ape_mat_alu, '')), l.estado_letra, l.folio_interno, l.colegio "
    "FROM fnza_letra_cab l LEFT JOIN apoderados a ON a.rut_apo = l.run_apo "
    "LEFT JOIN postulantes p ON p.ci_alu = l.run_alu WHERE l.folio_fisico BETWEEN ? AND ? "
    "ORDER BY l.folio_fisico, l.folio_interno";

}  // namespace

int benchmarkMain(int argc, char** argv)
{
    QApplication app(argc, argv);
    Comparison compare(argc > 1 ? argv[1] : "");
    const std::string tamanos[2] = {"3,000 bills", "30,000 bills"};
    kalmeo::bench::AtSize busquedaEn[2];
    bool ok = true;
    auto& sesion = kalmeo::common::loginState();
    sesion.UsuarioActual = QStringLiteral("CAJA1");
    sesion.CargoUsuario = QStringLiteral("#ADM#");
    for (int t = 0; t < 2; ++t) {
        const int letras = t == 0 ? kLetras / 10 : kLetras;
        kalmeo::test::TestDatabase database{QStringList{}};
        Connection& c = database.connection();
        kalmeo::common::ConexionBD = database.shared();
        siembraLetras(c, letras);

        kalmeo::finance::Form_letras_estado ventana;
        ventana.Option1[0]->click();
        ventana.text_desde->setText(QStringLiteral("1"));
        ventana.text_hasta->setText(QString::number(letras));
        const auto nuestro = [&] { ventana.cmb_buscar_Click(); };
        BareOdbc bare(kalmeo::test::mariadbConnectionString(database.account(), database.name()).toStdString());
        const QVariantList rango{1, letras};
        const auto desnudo = [&] { kalmeo::bench::bareRows(bare.dbc(), kLetrasAMano, rango); };

        const std::string en = ", " + tamanos[t];
        kalmeo::bench::onceWithoutAnalyze("Folio search of Mantención de Letras" + en, nuestro, desnudo);
        c.execute("ANALYZE TABLE fnza_letra_cab, apoderados, postulantes");
        // Both sides list the same bills, and the window every one of them.
        nuestro();
        const auto aMano = kalmeo::bench::bareRows(bare.dbc(), kLetrasAMano, rango);
        if (ventana.msh_letras->rows() - 1 != letras || aMano.size() != size_t(letras)) {
            std::printf("FAIL: the grid lists %d bills, the hand-written statement %zu, of %d\n",
                        ventana.msh_letras->rows() - 1, aMano.size(), letras);
            ok = false;
        }
        const std::string comparacion = "Folio search of Mantención de Letras / one hand-written indexed query bare" + en;
        compare.atMost(comparacion, kMetaBusqueda[t], {nuestro, desnudo}, {5, 0.5});
        busquedaEn[t] = {double(kalmeo::bench::statementsOf(nuestro)),
                         kalmeo::bench::oursSeconds(compare, comparacion, nuestro)};
        kalmeo::common::ConexionBD.reset();
    }
    ok &= kalmeo::bench::holdsAtBothSizes("Folio search of Mantención de Letras", "search", tamanos, busquedaEn,
                                          kMetaSentencias);
    return compare.exitCode() | (ok ? 0 : 1);
}
