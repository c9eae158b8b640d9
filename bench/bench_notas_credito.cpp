// The credit-note window on a ledger of 15,000 and of 150,000 fee details (1,500 and 15,000
// guardians, their receipts and movements), the seeded tables analysed, to show how each path grows
// with ten times the data:
//  - loading a guardian (years, campuses, students, receipts, what each movement of a receipt may
//    still give back, the pending note), against the least work: the same rows read by hand in one
//    plain statement each through bare ODBC (the students with their course, the movements with
//    their remainders, the pending note with its lines);
//  - the electronic issue of a 20-line note and its book entry, two transactions as the window
//    makes them (the cashier is asked between them), against the least work with the same
//    guarantees by hand (below); the note put back untimed before every run of either side. Its
//    own statements replayed through bare ODBC (the file written alike) are printed as the layer's
//    overhead, without an aim.
// Each path once before ANALYZE, printed. Prints each ratio (aim: at most 1.5), each path's
// statements at both sizes (exact aims: the ledger does not change them) and how its time grows for
// ten times the ledger (at most 1.9 times the load, as the medians of five runs of ten loads on each
// ledger taken in turns; 1.2 the issue); exits 1 when an aim is missed.

#include "bench_repeticion.h"
#include "bench_sizes.h"
#include "bench_support.h"

#include "common/ini.h"
#include "common/login_state.h"
#include "finance/cashdesk/boletas.h"
#include "finance/cashdesk/ntcr_emision.h"
#include "finance/cashdesk/ntcr_ventana.h"
#include "finance/ledger/mensualidades.h"
#include "finance/ledger/notas_credito.h"
#include "finance/ledger/plan_apoderado.h"
#include "platform/database.h"
#include "platform/database_trace.h"
#include "platform/text_file.h"
#include "testkit/test_database.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using namespace kalmeo;

namespace {

constexpr double kObjetivoNotas = 1.5;
constexpr int kTamanosNotas[] = {15000, 150000};  // fee details of the ledger
int detallesNotas = kTamanosNotas[0];
// Statements of a guardian's load and of the issue with its book entry, whatever the ledger: the
// issue's one read (the cashier's settings, cfg, the folio rule, the guardian), its transaction
// (the note locked with its lines and its claim, the claim, the hand-off), the book entry's (the
// folio rule under its lock, the note locked with its lines, the issue, the journal's rows of its lines).
constexpr double kSentenciasCarga = 8, kSentenciasEmision = 8;
const QString kApoNotasBench = QStringLiteral("09999999-9");
const QString kAluNotasBench = QStringLiteral("08888888-8");

// A tenth as many guardians as details, of one student each, ten months paid by one receipt of ten movements.
void siembraNotas(platform::Connection& c)
{
    const QString n = QString::number(detallesNotas);
    c.execute("INSERT INTO hist_cod_colegio (colegio, nombre) VALUES ('QRB001', 'COLEGIO BRISA')");
    c.execute("INSERT INTO cfg (param, valor) VALUES ('CODVQ', 'QRB001'), ('Bodega_CAJA', '1')");
    c.execute("INSERT INTO fnza_glosa (cod_glosa, descripcion) VALUES (1, 'PROTESTO DE CHEQUE'), (2, 'RESCATE DE CHEQUE')");
    c.execute(QStringLiteral("INSERT INTO apoderados (rut_apo, ape1_apo, ape2_apo, noms_apo) SELECT LPAD(seq, 10, '0'), "
                             "CONCAT('APELLIDO', seq MOD 997), 'OTRO', 'NOMBRE' FROM seq_1_to_%1")
                  .arg(detallesNotas / 10));
    c.execute(QStringLiteral("INSERT INTO fnza_mensualidad (folio_mens, run_apo, colegio, agno, mes, monto_mens, abono_mens, "
                             "estado_mens) SELECT seq, LPAD((seq - 1) DIV 10 + 1, 10, '0'), 'QRB001', 2026, 3 + (seq - 1) MOD 10, "
                             "100000, 100000, 'clda' FROM seq_1_to_%1")
                  .arg(n));
    c.execute(QStringLiteral("INSERT INTO fnza_detalle_mensualidad (folio_dtll, folio_mens, run_alu, colegio, concepto, mes, "
                             "agno, fech_venc, monto_total, monto_tot_cuota, monto_abono, estado_dtll) SELECT seq, seq, "
                             "CONCAT('A', LPAD((seq - 1) DIV 10 + 1, 9, '0')), 'QRB001', 'esco', 3 + (seq - 1) MOD 10, 2026, "
                             "'2026-03-10' + INTERVAL ((seq - 1) MOD 10) MONTH, 100000, 100000, 100000, 'clda' "
                             "FROM seq_1_to_%1")
                  .arg(n));
    c.execute(QStringLiteral("INSERT INTO fnza_boletas (folio_blta, folio_blta_fisico, colegio, run_apo, run_alu, fecha_blta, "
                             "monto_blta, estado_blta, tipo_doc) SELECT seq, seq, 'QRB001', LPAD(seq, 10, '0'), "
                             "CONCAT('A', LPAD(seq, 9, '0')), '2026-03-08', 1000000, 'aprb', 'blta' FROM seq_1_to_%1")
                  .arg(detallesNotas / 10));
    c.execute(QStringLiteral("INSERT INTO fnza_movimientos_mensualidad (folio_mvto, folio_dtll, fech_pago, proc_pago, "
                             "tipo_pago, monto_pago, estado_pago) SELECT seq, seq, '2026-03-08', 'caja', 'ctdo', 100000, "
                             "'aprb' FROM seq_1_to_%1")
                  .arg(n));
    c.execute(QStringLiteral("INSERT INTO fnza_dtll_mvto (folio_blta, folio_mvto, folio_dtll) SELECT (seq - 1) DIV 10 + 1, seq, "
                             "seq FROM seq_1_to_%1")
                  .arg(n));
}

void analizaNotas(platform::Connection& c)
{
    c.execute("ANALYZE TABLE fnza_mensualidad, fnza_detalle_mensualidad, fnza_boletas, fnza_movimientos_mensualidad, "
              "fnza_dtll_mvto, apoderados, fnza_ntcr, fnza_detalle_ntcr, fnza_folios_electronicos");
}

// The guardian of the window: two years of receipts made by the finance core and a pending note of
// 20 lines.
qint64 guardianNotas(platform::Connection& c)
{
    c.execute("INSERT INTO apoderados (rut_apo, ape1_apo, ape2_apo, noms_apo, dir_apo, email) VALUES "
              "(?, 'PEREZ', 'SOTO', 'JUAN', 'LOS AROMOS 1', 'juan@correo.cl')",
              {kApoNotasBench});
    qint64 folioBlta = 0;
    for (int agno : {2025, 2026}) {
        std::vector<finance::FilaBoleta> filas;
        for (int mes = 3; mes <= 12; ++mes) {
            const finance::Folio d =
                finance::crear_folio_dtll(kAluNotasBench, kApoNotasBench, QStringLiteral("esco"), "QRB001", mes, agno, c);
            finance::MontosDetalle m;
            m.total = common::Pesos(100000);
            m.netoDecimal = common::UF::DesdeDiezmilesimas(100000 * common::UF::kEscala);
            finance::fijar_montos_detalle(c, d, m);
            filas.push_back({d, common::Pesos(100000), 1});
        }
        folioBlta = finance::crear_boleta(900000 + agno, "QRB001", kApoNotasBench, kAluNotasBench, QDate(agno, 3, 8),
                                          QDate(agno, 3, 8), common::Pesos(1000000), "caja", "", filas, "ctdo", "chqe", c)
                        .folioBlta;
    }
    const std::vector<finance::MovimientoNota> movs = finance::MovimientosNota(folioBlta, c);
    for (int i = 0; i < 20; ++i)
        if (!finance::CreaNTCR(folioBlta, movs.at(static_cast<size_t>(i % 10)).folioMvto, common::Pesos(1000 + i),
                               kApoNotasBench, 1 + i % 2, c)
                 .valor)
            throw std::runtime_error("a line of the bench's note was refused");
    return folioBlta;
}

// The load by hand: one plain statement for each list the window shows.
void cargaDesnuda(SQLHDBC dbc, qint64 folioBlta)
{
    const std::string apo = kApoNotasBench.toStdString(), alu = kAluNotasBench.toStdString(),
                      blta = std::to_string(folioBlta);
    bench::bareRows(dbc, "SELECT DISTINCT YEAR(fecha_blta) AS a FROM fnza_boletas WHERE run_apo = '" + apo +
                             "' AND estado_blta NOT IN ('nula', 'devo') AND fecha_blta > '0000-00-00' ORDER BY a DESC");
    bench::bareRows(dbc, "SELECT h.colegio, h.nombre FROM hist_cod_colegio h WHERE h.colegio IN (SELECT colegio FROM "
                         "fnza_mensualidad WHERE run_apo = '" + apo + "') ORDER BY h.colegio");
    bench::bareRows(dbc, "SELECT d.run_alu, MIN(CONCAT_WS(' ', p.ape_pat_alu, p.ape_mat_alu, p.nom_alu)), "
                         "(SELECT CONCAT(x.cod_ens, ' ', c.cod_des, ' ', x.num_gra) FROM matriculas x JOIN "
                         "codigos_ensenanza c ON c.cod_ens = x.cod_ens WHERE x.ci_alu = d.run_alu AND x.anno_mat = 2026 "
                         "ORDER BY x.fec_mat DESC LIMIT 1) FROM fnza_detalle_mensualidad d JOIN fnza_mensualidad m "
                         "ON m.folio_mens = d.folio_mens LEFT JOIN postulantes p ON p.ci_alu = d.run_alu WHERE m.run_apo = '" +
                             apo + "' AND m.agno = 2026 AND d.colegio = 'QRB001' AND d.agno = 2026 GROUP BY d.run_alu "
                                   "ORDER BY d.run_alu");
    bench::bareRows(dbc, "SELECT folio_blta_fisico, fecha_blta, monto_blta, folio_blta FROM fnza_boletas WHERE run_apo = '" +
                             apo + "' AND run_alu = '" + alu +
                             "' AND fecha_blta >= '2026-01-01' AND fecha_blta < '2027-01-01' "
                             "AND estado_blta NOT IN ('nula', 'devo') ORDER BY folio_blta");
    bench::bareRows(dbc, "SELECT m.monto_pago - COALESCE(n.credito, 0), m.fech_venc_cptos, m.folio_mvto, l.folio_dtll "
                         "FROM fnza_dtll_mvto l JOIN fnza_movimientos_mensualidad m ON m.folio_mvto = l.folio_mvto "
                         "LEFT JOIN (SELECT folio_dtll_rel, SUM(monto_pago) AS credito FROM fnza_detalle_ntcr WHERE "
                         "blta_rel = " + blta + " AND nulo = 'NO' GROUP BY folio_dtll_rel) n ON n.folio_dtll_rel = l.folio_dtll "
                         "WHERE l.folio_blta = " + blta + " ORDER BY m.folio_mvto");
    bench::bareRows(dbc, "SELECT b.folio_blta_fisico, l.monto_pago, g.descripcion, l.folio_dtll_ntcr, l.folio_dtll_rel, "
                         "l.nulo, DATE_FORMAT(d.fech_venc, '%m / %Y'), l.blta_rel FROM fnza_detalle_ntcr l "
                         "JOIN fnza_glosa g ON g.cod_glosa = l.cod_glosa LEFT JOIN fnza_boletas b ON b.folio_blta = l.blta_rel "
                         "LEFT JOIN fnza_detalle_mensualidad d ON d.folio_dtll = l.folio_dtll_rel WHERE l.folio_ntcr = "
                         "(SELECT MIN(folio_ntcr) FROM fnza_ntcr WHERE run_apo = '" + apo + "' AND colegio = 'QRB001' "
                         "AND folio_fisico_ntcr = 0 AND estado_ntcr = 'pend') ORDER BY l.folio_dtll_ntcr");
}

// The note as the window found it, before each run of either side: pending, no folio, no claim.
void reponeNota(platform::Connection& c, qint64 folioNtcr)
{
    c.execute("UPDATE fnza_ntcr SET folio_fisico_ntcr = 0, estado_ntcr = 'pend', tipo_ntcr = 0 WHERE folio_ntcr = ?",
              {folioNtcr});
    c.execute("DELETE FROM fnza_folios_electronicos WHERE folio_ntcr = ?", {folioNtcr});
    c.execute("DELETE FROM fnza_centralizacion_reversos WHERE folio_ntcr = ?", {folioNtcr});
}

// What the issue by hand needs of the note and its document.
struct IssueDesnudo {
    qint64 folioNtcr = 0;
    qint64 folio = 0;
    QString base;
    QString documento;  // the hand-off's text, as the program made it
    QStringList lineas; // the import file's lines
    QString ruta;
};

void enTransaccion(SQLHDBC dbc, const std::function<void()>& trabajo)
{
    SQLSetConnectAttr(dbc, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF), 0);
    trabajo();
    SQLEndTran(SQL_HANDLE_DBC, dbc, SQL_COMMIT);
    SQLSetConnectAttr(dbc, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON), 0);
}

// The issue and its book entry by hand with the same guarantees: the cashier's path and
// coordinator, the campus settings, the folio rule and the guardian read in one statement; one
// transaction locking the note with its lines and its claim, claiming the folio and handing the
// document off; the import file written; then one transaction with the folio rule under a share
// lock, the note and its lines locked again and the note issued. Leaves out the making of the
// document's text (the program's is written again) and the comparison of the lines in memory.
void emisionDesnuda(SQLHDBC dbc, const IssueDesnudo& n)
{
    SQLHSTMT st;
    SQLAllocHandle(SQL_HANDLE_STMT, dbc, &st);
    const QString apo = kApoNotasBench;
    bench::executeBound(st,
                        "SELECT u.ruta_softland, u.numero_coordinador, u.certificado_digital, "
                        "(SELECT GROUP_CONCAT(CONCAT(param, '=', valor)) FROM cfg WHERE param IN ('CODVQ', 'Bodega_CAJA', "
                        "'NtcrBaseContable', 'NtcrFolioMinimoEmision', 'NtcrFolioMinimoLibro')), "
                        "(SELECT COUNT(*) FROM fnza_ntcr WHERE colegio = 'QRB001' AND folio_fisico_ntcr = ? AND tipo_ntcr = 3), "
                        "a.noms_apo, a.ape1_apo, a.ape2_apo, a.dir_apo, g.comuna, a.email FROM usuarios u "
                        "JOIN apoderados a ON a.rut_apo = ? LEFT JOIN codigos__geograficos g ON g.cod_geo = a.comuna_apo "
                        "WHERE u.aut_nombre_usuario = 'CAJA1'",
                        {n.folio, apo});
    enTransaccion(dbc, [&] {
        bench::executeBound(st,
                            "SELECT n.folio_fisico_ntcr, n.estado_ntcr, n.run_apo, n.colegio, (SELECT MIN(f.folio) FROM "
                            "fnza_folios_electronicos f WHERE f.tipo_doc = 'N' AND f.base_contable = ? AND f.folio_ntcr = "
                            "n.folio_ntcr), d.folio_dtll_ntcr, d.monto_pago, d.nulo FROM fnza_ntcr n LEFT JOIN "
                            "fnza_detalle_ntcr d ON d.folio_ntcr = n.folio_ntcr WHERE n.folio_ntcr = ? FOR UPDATE",
                            {n.base, n.folioNtcr});
        bench::executeBound(st,
                            "INSERT INTO fnza_folios_electronicos (base_contable, tipo_doc, folio, folio_ntcr, usuario, "
                            "run_apo, colegio, fecha) VALUES (?, 'N', ?, ?, 'CAJA1', ?, 'QRB001', NOW())",
                            {n.base, n.folio, n.folioNtcr, apo});
        bench::executeBound(st,
                            "UPDATE fnza_temp_boleta_electronica SET boleta = ?, boleta_64 = ?, certificado_digital = 'CERT'",
                            {n.documento, QString::fromLatin1(n.documento.toUtf8().toBase64())});
    });
    platform::writeTextFile(n.ruta, n.lineas);
    enTransaccion(dbc, [&] {
        bench::executeBound(st,
                            "SELECT COUNT(*) FROM fnza_ntcr WHERE colegio = 'QRB001' AND folio_fisico_ntcr = ? "
                            "AND tipo_ntcr = 3 LOCK IN SHARE MODE",
                            {n.folio});
        bench::executeBound(st,
                            "SELECT n.folio_fisico_ntcr, n.estado_ntcr, n.run_apo, n.colegio, d.folio_dtll_ntcr, "
                            "d.monto_pago, d.nulo FROM fnza_ntcr n LEFT JOIN fnza_detalle_ntcr d ON d.folio_ntcr = "
                            "n.folio_ntcr WHERE n.folio_ntcr = ? FOR UPDATE",
                            {n.folioNtcr});
        bench::executeBound(st,
                            "UPDATE fnza_ntcr SET folio_fisico_ntcr = ?, tipo_pago = 'ctdo', fecha_ntcr = '2026-04-08', "
                            "estado_ntcr = 'aprb', tipo_ntcr = 3 WHERE folio_ntcr = ? AND folio_fisico_ntcr = 0 "
                            "AND estado_ntcr IN ('pend', 'penf')",
                            {n.folio, n.folioNtcr});
        bench::executeBound(st,
                            "INSERT INTO fnza_centralizacion_reversos (fecha, documento, folio_blta, folio_mvto, monto, "
                            "folio_chq, folio_ntcr) SELECT '2026-04-08', 'ntcr', l.blta_rel, m.folio_mvto, l.monto_pago, "
                            "l.folio_chq, l.folio_ntcr FROM fnza_detalle_ntcr l JOIN fnza_dtll_mvto m "
                            "ON m.folio_blta = l.blta_rel AND m.folio_dtll = l.folio_dtll_rel WHERE l.folio_ntcr = ? "
                            "AND l.nulo = 'NO' AND l.monto_pago <> 0",
                            {n.folioNtcr});
    });
    SQLFreeHandle(SQL_HANDLE_STMT, st);
}

}  // namespace

int benchmarkMain(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    try {
        bench::Comparison comparacion(argc > 1 ? argv[1] : "");
        common::LoginState& login = common::loginState();
        login.UsuarioActual = QStringLiteral("CAJA1");
        login.NombreUsuario = QStringLiteral("Cajera de la medición");
        bool bien = true;
        double tiempos[2][2] = {}, sentencias[2][2] = {};  // [load, issue][size]
        // Both ledgers stay, so that the load's growth times it on them in turns at the end: timed
        // ledger after ledger, a load of a few milliseconds grew 1.4 times in one quiet run and 1.0 in
        // another.
        std::unique_ptr<test::TestDatabase> bases[2];
        qint64 foliosBlta[2] = {};
        const auto cargaEn = [](platform::Connection& cn, qint64 folioBlta) {
            const std::vector<int> annos = finance::AnnosBoletasNota(kApoNotasBench, cn);
            finance::ColegiosNota(kApoNotasBench, cn);
            finance::AlumnosApoderado(kApoNotasBench, annos.front(), "QRB001", cn, finance::LetraCurso::SinCambio);
            finance::BoletasNota(kApoNotasBench, kAluNotasBench, annos.front(), cn);
            finance::RemanentesMovimientos(folioBlta, finance::MovimientosNota(folioBlta, cn), cn);
            finance::LeeNotaPendiente(kApoNotasBench, "QRB001", "pend", cn);
        };
        for (int t = 0; t < 2; ++t) {
            detallesNotas = kTamanosNotas[t];
            std::printf("=== %d fee details\n", detallesNotas);
            bases[t] = std::make_unique<test::TestDatabase>();
            test::TestDatabase& db = *bases[t];
            platform::Connection& cn = db.connection();
            siembraNotas(cn);
            const qint64 folioBlta = guardianNotas(cn);
            foliosBlta[t] = folioBlta;
            QTemporaryDir dir;
            const QString base = db.name() + QStringLiteral("_nc");
            cn.execute(QStringLiteral("CREATE DATABASE `%1`").arg(base));
            cn.execute(QStringLiteral("CREATE TABLE `%1`.iw_gsaen (tipo VARCHAR(1) NOT NULL, folio BIGINT NOT NULL, "
                                      "codbode VARCHAR(10) NULL, fecha DATE NULL, PRIMARY KEY (tipo, folio))")
                           .arg(base));
            cn.execute("INSERT INTO cfg (param, valor) VALUES ('NtcrBaseContable', ?)", {base});
            cn.execute("INSERT INTO usuarios (aut_nombre_usuario, ruta_softland, numero_coordinador, certificado_digital) "
                       "VALUES ('CAJA1', ?, '1', 'CERT')",
                       {dir.filePath("ventas.txt")});
            kalmeo::common::EscribeIni("KALMEO.INI", "Finanzas", "CarpetaExportacion", dir.path());
            const std::string cadena = test::mariadbConnectionString(db.account(), db.name()).toStdString();
            bench::BareOdbc bare(cadena);

            auto traza = [&](const std::function<void()>& trabajo) {
                auto eventos = bench::trazaDe(trabajo, {&cn});
                const int n = bench::sentenciasDe(eventos);
                return std::pair{std::move(eventos), n};
            };

            // Loading the guardian as the window does, from the pick in the list to the note shown.
            auto carga = [&] { cargaEn(cn, folioBlta); };
            const auto cargaBare = [&] { cargaDesnuda(bare.dbc(), folioBlta); };

            // The electronic issue of the 20-line note as the window reads it, then its book entry.
            finance::AjustesCaja ajustes;
            ajustes.basesContables = {base};
            finance::EmisionNota e;
            e.rutApo = kApoNotasBench;
            e.colegio = QStringLiteral("QRB001");
            e.estado = QStringLiteral("pend");
            e.textoFolio = QStringLiteral("5000");
            e.fecha = QDate(2026, 4, 8);
            e.formaPago = 1;
            e.runAlu = kAluNotasBench;
            e.agnoBoletas = QStringLiteral("2026");
            e.nota = finance::LeeNotaPendiente(kApoNotasBench, "QRB001", "pend", cn);
            e.textoTotal = e.nota.total.texto();
            auto emite = [&] {
                const finance::EnvioNota envio = finance::EnviaNotaElectronica(e, ajustes, cn);
                if (envio.rechazo)
                    throw std::runtime_error("the issue was refused: " + envio.rechazo->text.toStdString());
                if (!finance::IngresaNotaLibro(e, finance::ClaseNota::Electronica, false, cn).emitida)
                    throw std::runtime_error("the note was not booked");
            };
            const auto repone = [&] { reponeNota(cn, e.nota.folioNtcr); };
            IssueDesnudo desnuda{e.nota.folioNtcr, 5000, base, {}, {}, dir.filePath("ventas_bare.txt")};
            const auto emiteBare = [&] { emisionDesnuda(bare.dbc(), desnuda); };

            repone();
            bench::onceWithoutAnalyze("loading a guardian", carga, cargaBare);
            repone();
            const double sinAnalizar = bench::secondsOf(emite);
            desnuda.documento = cn.scalar("SELECT boleta FROM fnza_temp_boleta_electronica").toString();
            {
                QFile f(dir.filePath("ventas.txt"));
                f.open(QIODevice::ReadOnly);
                desnuda.lineas = QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
            }
            repone();
            const double sinAnalizarBare = bench::secondsOf(emiteBare);
            std::printf("a 20-line electronic issue and its book entry, before ANALYZE (once): %.2f ms against %.2f ms, "
                        "ratio %.2f\n",
                        sinAnalizar * 1e3, sinAnalizarBare * 1e3, sinAnalizar / sinAnalizarBare);
            analizaNotas(cn);

            sentencias[0][t] = traza(carga).second;
            const std::string comparacionCarga = "Loading a guardian / the same lists read by hand in bare ODBC";
            comparacion.atMost(comparacionCarga, kObjetivoNotas, {carga, cargaBare});

            repone();
            const std::string comparacionEmision =
                "A 20-line electronic issue and its book entry / the least work by hand in bare ODBC";
            {
                const auto [eventos, n] = traza(emite);
                sentencias[1][t] = n;
                std::printf("a 20-line electronic issue and its book entry: %d statements, %lld lines in the import "
                            "file\n",
                            n, static_cast<long long>(desnuda.lineas.size()));
                comparacion.atMost(comparacionEmision, kObjetivoNotas, {emite, emiteBare, repone});
                // The layer's overhead over its own statements, printed without an aim.
                bench::Repeticion repeticion(eventos, {}, {{&cn, cadena}});
                comparacion.shown("A 20-line electronic issue and its book entry / its statements in bare ODBC and the "
                                  "file (the layer's overhead)",
                                  {emite, [&] {
                                       repeticion.ejecuta();
                                       platform::writeTextFile(dir.filePath("ventas_bare.txt"), desnuda.lineas);
                                   },
                                   repone});
            }
            tiempos[1][t] = bench::oursSeconds(comparacion, comparacionEmision, emite, repone);
            cn.execute(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(base));
        }
        // Each run ten loads, five runs of each ledger in turns.
        const auto diezCargas = [&](int t) {
            return bench::Sized{[&, t] {
                for (int i = 0; i < 10; ++i)
                    cargaEn(bases[t]->connection(), foliosBlta[t]);
            }};
        };
        const bench::Growth cargas = bench::growthInTurns(diezCargas(0), diezCargas(1), 5);
        tiempos[0][0] = cargas.small / 10;
        tiempos[0][1] = cargas.large / 10;
        std::printf("=== %d fee details against %d\n", kTamanosNotas[1], kTamanosNotas[0]);
        const std::string tamanos[2] = {std::to_string(kTamanosNotas[0]) + " details",
                                        std::to_string(kTamanosNotas[1]) + " details"};
        const char* const nombres[] = {"loading a guardian", "a 20-line electronic issue and its book entry"};
        const double aims[] = {kSentenciasCarga, kSentenciasEmision};
        const double aimsCrecimiento[] = {1.9, 1.2};
        for (int i = 0; i < 2; ++i) {
            const bench::AtSize at[2] = {{sentencias[i][0], tiempos[i][0]}, {sentencias[i][1], tiempos[i][1]}};
            bien &= bench::holdsAtBothSizes(nombres[i], "run", tamanos, at, aims[i], aimsCrecimiento[i]);
        }
        return comparacion.exitCode() != 0 || !bien ? 1 : 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_notas_credito: %s\n", e.what());
        return 2;
    }
}
