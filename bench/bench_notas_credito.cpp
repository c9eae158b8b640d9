// The credit-note window on a ledger of 150,000 fee details (15,000 guardians, their receipts and
// movements): loading a guardian (years, campuses, students, receipts, a receipt's movements and the
// pending note), and an electronic issue of a 20-line note (its lines read, the import file, the
// folio claimed with the hand-off row, then the booking), each against its own statements replayed
// through bare ODBC calls (the file written alike). Both sides of the issue run in a transaction
// rolled back, so every run finds the note pending. Prints the ratios (aim: at most 1.5) and the
// statements each sends; exits 1 when an aim is missed.

#include "bench_repeticion.h"
#include "bench_support.h"

#include "common/login_state.h"
#include "finance/cashdesk/boletas.h"
#include "finance/ledger/notas_credito.h"
#include "finance/cashdesk/ntcr_emision.h"
#include "finance/cashdesk/ntcr_ventana.h"
#include "finance/ledger/mensualidades.h"
#include "finance/ledger/plan_apoderado.h"
#include "platform/database.h"
#include "platform/database_trace.h"
#include "platform/text_file.h"
#include "support/test_database.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

using namespace kalmeo;

namespace {

constexpr double kObjetivoNotas = 1.5;
constexpr int kDetallesNotas = 150000;
const QString kApoNotasBench = QStringLiteral("09999999-9");
const QString kAluNotasBench = QStringLiteral("08888888-8");

// Fifteen thousand guardians of one student each, ten months paid by one receipt of ten movements.
void siembraNotas(platform::Connection& c)
{
    const QString n = QString::number(kDetallesNotas);
    c.execute("INSERT INTO hist_cod_colegio (colegio, nombre) VALUES ('QRB001', 'COLEGIO BRISA')");
    c.execute("INSERT INTO cfg (param, valor) VALUES ('CODVQ', 'QRB001'), ('Bodega_CAJA', '1')");
    c.execute("INSERT INTO fnza_glosa (cod_glosa, descripcion) VALUES (1, 'PROTESTO DE CHEQUE'), (2, 'RESCATE DE CHEQUE')");
    c.execute(QStringLiteral("INSERT INTO apoderados (rut_apo, ape1_apo, ape2_apo, noms_apo) SELECT LPAD(seq, 10, '0'), "
                             "CONCAT('APELLIDO', seq MOD 997), 'OTRO', 'NOMBRE' FROM seq_1_to_%1")
                  .arg(kDetallesNotas / 10));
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
                  .arg(kDetallesNotas / 10));
    c.execute(QStringLiteral("INSERT INTO fnza_movimientos_mensualidad (folio_mvto, folio_dtll, fech_pago, proc_pago, "
                             "tipo_pago, monto_pago, estado_pago) SELECT seq, seq, '2026-03-08', 'caja', 'ctdo', 100000, "
                             "'aprb' FROM seq_1_to_%1")
                  .arg(n));
    c.execute(QStringLiteral("INSERT INTO fnza_dtll_mvto (folio_blta, folio_mvto, folio_dtll) SELECT (seq - 1) DIV 10 + 1, seq, "
                             "seq FROM seq_1_to_%1")
                  .arg(n));
    c.execute("ANALYZE TABLE fnza_mensualidad, fnza_detalle_mensualidad, fnza_boletas, fnza_movimientos_mensualidad, "
              "fnza_dtll_mvto, apoderados");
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

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    try {
        bench::Comparison comparacion(argc > 1 ? argv[1] : "");
        test::TestDatabase db;
        platform::Connection& cn = db.connection();
        common::LoginState& login = common::loginState();
        login.UsuarioActual = QStringLiteral("CAJA1");
        login.NombreUsuario = QStringLiteral("Cajera de la medición");
        siembraNotas(cn);
        const qint64 folioBlta = guardianNotas(cn);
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
        const std::string cadena = test::mariadbConnectionString(db.account(), db.name()).toStdString();

        auto traza = [&](const std::function<void()>& trabajo) {
            auto eventos = bench::trazaDe(trabajo, {&cn});
            const int sentencias = bench::sentenciasDe(eventos);
            return std::pair{std::move(eventos), sentencias};
        };

        // Loading the guardian as the window does, from the pick in the list to the note shown.
        auto carga = [&] {
            const std::vector<int> annos = finance::AnnosBoletasNota(kApoNotasBench, cn);
            finance::ColegiosNota(kApoNotasBench, cn);
            finance::AlumnosApoderado(kApoNotasBench, annos.front(), "QRB001", cn, finance::LetraCurso::SinCambio);
            finance::BoletasNota(kApoNotasBench, kAluNotasBench, annos.front(), cn);
            for (const auto& m : finance::MovimientosNota(folioBlta, cn))
                finance::RemanenteMovimiento(folioBlta, m, cn);
            finance::LeeNotaPendiente(kApoNotasBench, "QRB001", "pend", cn);
        };
        {
            const auto [eventos, sentencias] = traza(carga);
            std::printf("loading a guardian: %d statements\n", sentencias);
            bench::Repeticion repeticion(eventos, {}, {{&cn, cadena}});
            comparacion.atMost("Loading a guardian on 150,000 details / its statements in bare ODBC", kObjetivoNotas,
                               {carga, [&] { repeticion.ejecuta(); }});
        }

        // The electronic issue of the 20-line note, booked, all rolled back.
        finance::AjustesCaja ajustes;
        ajustes.basesContables = {base};
        QStringList lineasArchivo;
        auto emite = [&] {
            platform::Transaction tx(cn);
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
            const finance::EnvioNota envio = finance::EnviaNotaElectronica(e, ajustes, cn);
            if (envio.rechazo)
                throw std::runtime_error("the issue was refused: " + envio.rechazo->text.toStdString());
            if (!finance::IngresaNotaLibro(e, finance::ClaseNota::Electronica, false, cn).emitida)
                throw std::runtime_error("the note was not booked");
            tx.rollback();
        };
        {
            const auto [eventos, sentencias] = traza(emite);
            QFile f(dir.filePath("ventas.txt"));
            f.open(QIODevice::ReadOnly);
            lineasArchivo = QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
            std::printf("a 20-line electronic issue: %d statements, %lld lines in the import file\n", sentencias,
                        static_cast<long long>(lineasArchivo.size()));
            bench::Repeticion repeticion(eventos, {}, {{&cn, cadena}});
            comparacion.atMost("A 20-line electronic issue / its statements in bare ODBC and the file", kObjetivoNotas,
                               {emite, [&] {
                                    repeticion.ejecuta();
                                    platform::writeTextFile(dir.filePath("ventas_bare.txt"), lineasArchivo);
                                }});
        }
        cn.execute(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(base));
        return comparacion.exitCode();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_notas_credito: %s\n", e.what());
        return 2;
    }
}
