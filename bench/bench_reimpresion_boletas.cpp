// The reprint of a receipt query's rows to LPT1 (a file here): the listed receipts locked and read again,
// their names, courses and zero-fee months, the job and its audit rows, against the least work: in one
// transaction one SELECT locking the receipts alone (as the job must), one SELECT of them with their
// guardian's and student's names and enrolment joined, a plain loop writing each receipt's lines into the
// job, handed to the file as the port hands it, one multi-row INSERT of the audit rows and the commit,
// through bare ODBC. Aim at most 1.37 for 20 rows (about 1.05 measured); at 200 rows the program runs about 0.9 to 1.0 of its
// hand-written form on a quiet machine (its record set fetches the rows in blocks, where the hand form reads
// them a value at a time), and is held near that figure, at most 1.23, so that a reprint twice as slow fails.
// On a campus of 150,000 receipts (12,000 a year), reprints of 20 and of 200 rows; prints the statements of a
// reprint at both sizes (held at what it sends, 3: one per receipt would grow) and the time of 200 rows
// against 20 (at most 5.4 times). Exits 1 when an aim is missed.

#include "bench_sizes.h"
#include "bench_support.h"
#include "common/impresoras.h"
#include "common/login_state.h"
#include "common/num2let.h"
#include "platform/cp1252.h"
#include "platform/file_writer.h"
#include "finance/cashdesk/reimpresion_boletas.h"
#include "testkit/test_database.h"

#include <QCoreApplication>
#include <QFile>
#include <QSysInfo>
#include <QTemporaryDir>

using kalmeo::bench::BareOdbc;
using kalmeo::bench::Comparison;
using kalmeo::platform::Connection;

namespace {

constexpr int kBoletasReimpresion = 150000;
constexpr int kFamiliasReimpresion = 6000;
constexpr int kFilasReimpresion = 200;
// The aims of 20 rows and of 200 (see the opening comment).
constexpr double kReimpresionAim[2] = {1.37, 1.23};
// The statements of a reprint of 20 rows and of 200: what it sends.
constexpr double kSentencias[2] = {3, 3};

}  // namespace

int benchmarkMain(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    Comparison compare(argc > 1 ? argv[1] : "");
    kalmeo::common::loginState().UsuarioActual = QStringLiteral("CAJA1");

    kalmeo::test::TestDatabase database{QStringList{}};
    Connection& c = database.connection();
    c.execute("INSERT INTO cfg (param, valor) VALUES ('CODVQ', 'QRB001')");
    c.execute("INSERT INTO codigos_ensenanza (cod_ens, cod_des) VALUES ('110', 'EB'), ('310', 'EM')");
    c.execute(QStringLiteral("INSERT INTO apoderados (rut_apo, ape1_apo, ape2_apo, noms_apo) "
                             "SELECT CONCAT(10000000 + seq, '-1'), 'PÉREZ', 'SOTO', 'MARÍA JOSÉ' FROM seq_1_to_%1")
                  .arg(kFamiliasReimpresion));
    c.execute(QStringLiteral("INSERT INTO postulantes (ci_alu, nom_alu, ape_pat_alu, ape_mat_alu) "
                             "SELECT CONCAT(20000000 + seq, '-2'), 'JUAN', 'PÉREZ', 'SOTO' FROM seq_1_to_%1")
                  .arg(kFamiliasReimpresion));
    c.execute(QStringLiteral("INSERT INTO matriculas (ci_alu, anno_mat, cod_ens, num_gra, fec_mat) "
                             "SELECT CONCAT(20000000 + s.seq, '-2'), y.seq, IF(MOD(s.seq, 2) = 0, '110', '310'), "
                             "1 + MOD(s.seq, 4), CONCAT(y.seq, '-03-10') FROM seq_1_to_%1 s JOIN seq_2013_to_2025 y")
                  .arg(kFamiliasReimpresion));
    // 12,000 receipts a year from 2013, one family in every 6,000.
    c.execute(QStringLiteral("INSERT INTO fnza_boletas (folio_blta_fisico, colegio, run_apo, run_alu, fecha_blta, "
                             "fecha_pago, monto_blta, estado_blta) "
                             "SELECT seq, 'QRB001', CONCAT(10000000 + 1 + MOD(seq, %2), '-1'), "
                             "CONCAT(20000000 + 1 + MOD(seq, %2), '-2'), "
                             "DATE_ADD('2013-03-01', INTERVAL seq DIV 33 DAY), "
                             "DATE_ADD('2013-03-01', INTERVAL seq DIV 33 DAY), 30000 + MOD(seq, 50) * 1000, "
                             "IF(MOD(seq, 31) = 0, 'nula', 'aprb') FROM seq_1_to_%1")
                  .arg(kBoletasReimpresion)
                  .arg(kFamiliasReimpresion));
    c.execute("ANALYZE TABLE fnza_boletas, apoderados, postulantes, matriculas");

    QTemporaryDir dir;
    const QString archivo = dir.filePath("lpt1.prn");
    kalmeo::common::setLpt1Target(*kalmeo::platform::RawTarget::parse("file:" + archivo));

    BareOdbc bare(kalmeo::test::mariadbConnectionString(database.account(), database.name()).toStdString());
    SQLHSTMT stmt = SQL_NULL_HSTMT;
    BareOdbc::check(SQLAllocHandle(SQL_HANDLE_STMT, bare.dbc(), &stmt), "stmt");

    const std::string tamanos[2] = {"20 rows", "200 rows"};
    kalmeo::bench::AtSize en[2];
    for (int t = 0; t < 2; ++t) {
        const int n = t == 0 ? kFilasReimpresion / 10 : kFilasReimpresion;
        // The year's receipts of the last season, as a query of a month lists them.
        const kalmeo::platform::RecordSet rs = c.query(
            "SELECT folio_blta, folio_blta_fisico, run_apo, run_alu, DATE_FORMAT(fecha_blta, '%d/%m/%Y'), monto_blta, "
            "fecha_blta FROM fnza_boletas WHERE estado_blta = 'aprb' AND fecha_blta >= '2024-03-01' "
            "ORDER BY folio_blta_fisico LIMIT ?",
            {n});
        std::vector<kalmeo::finance::FilaReimpresion> filas;
        QVariantList internos;
        for (qsizetype i = 0; i < rs.recordCount(); ++i) {
            const QString venc = rs.at(i, 6).toString();
            filas.push_back({rs.at(i, 1).toString(), "Cancelada", "QRB001", rs.at(i, 2).toString(),
                             rs.at(i, 3).toString(), rs.at(i, 4).toString(), rs.at(i, 5).toString(), venc, venc,
                             rs.at(i, 0).toString()});
            internos << rs.at(i, 0).toLongLong();
        }
        const auto nuestro = [&] {
            const kalmeo::finance::CorridaReimpresion r = kalmeo::finance::ReimprimeBoletas(filas, c);
            if (r.impresas != n || r.falla)
                throw std::runtime_error("the reprint did not print every row");
        };
        // The same job's locks: the listed receipts only, so that the desks go on writing guardians,
        // applicants and enrolments while the printer runs (a locking read joined to them would hold
        // their rows too); then the names and courses read once, joined, unlocked.
        const QByteArray bloqueo = QStringLiteral("SELECT folio_blta FROM fnza_boletas WHERE folio_blta IN (%1) "
                                                  "ORDER BY folio_blta FOR UPDATE")
                                       .arg(QString::fromStdString(kalmeo::bench::marcasIn(internos.size())))
                                       .toUtf8();
        const QByteArray lectura =
            QStringLiteral("SELECT b.folio_blta, b.folio_blta_fisico, b.estado_blta, "
                           "CONCAT(a.ape1_apo, ' ', a.ape2_apo, ' ', a.noms_apo), "
                           "CONCAT(p.nom_alu, ' ', p.ape_pat_alu, ' ', p.ape_mat_alu), m.num_gra, e.cod_des, m.fec_mat "
                           "FROM fnza_boletas b LEFT JOIN apoderados a ON a.rut_apo = b.run_apo "
                           "LEFT JOIN postulantes p ON p.ci_alu = b.run_alu "
                           "LEFT JOIN matriculas m ON m.ci_alu = b.run_alu AND m.anno_mat = YEAR(b.fecha_blta) "
                           "LEFT JOIN codigos_ensenanza e ON e.cod_ens = m.cod_ens "
                           "WHERE b.folio_blta IN (%1) ORDER BY b.folio_blta")
                .arg(QString::fromStdString(kalmeo::bench::marcasIn(internos.size())))
                .toUtf8();
        // The audit rows as the program writes them: who, from which workstation, what.
        const QString equipo = QSysInfo::machineHostName();
        QString valoresBitacora;
        QVariantList bitacora;
        for (const auto& f : filas) {
            valoresBitacora +=
                QStringLiteral("%1(?, ?, ?, ?, ?, ?, ?, ?, CURDATE(), CURTIME(), 0, 0)").arg(bitacora.isEmpty() ? "" : ", ");
            bitacora << QStringLiteral("CAJA1") << QStringLiteral("") << QStringLiteral("") << equipo << f.runAlu << f.runApo
                     << QStringLiteral("Consulta boletas reimpresión de boletas")
                     << QStringLiteral("La boleta con folio fisico %1 a sido reimpresa").arg(f.folioFisico);
        }
        const QByteArray insercion = ("INSERT INTO fnza_historico_log (login_usuario, nombre_usuario, IP, PC, ci_alu, "
                                      "run_apo, accion, accion_detalle, Fecha, Hora, folio_inicial, folio_final) "
                                      "VALUES " +
                                      valoresBitacora)
                                         .toUtf8();
        const auto desnudo = [&] {
            kalmeo::bench::executeBound(stmt, "START TRANSACTION", {});
            kalmeo::bench::bareRows(bare.dbc(), bloqueo.toStdString(), internos);
            const auto filasLeidas = kalmeo::bench::bareRows(bare.dbc(), lectura.toStdString(), internos);
            QByteArray trabajo;
            kalmeo::common::clsNum2Let palabras;
            for (size_t i = 0; i < filasLeidas.size(); ++i) {
                const auto& r = filasLeidas[i];
                const auto& f = filas[i];
                trabajo += "\x0f";
                trabajo += QByteArray("\r\n").repeated(18);
                trabajo += QByteArray(21, ' ') + QByteArray::fromStdString(r[3]) + QByteArray(11, ' ') +
                           f.runApo.toUtf8() + "\r\n\r\n";
                trabajo += QByteArray(21, ' ') + QByteArray::fromStdString(r[4]) + "\r\n\r\n";
                trabajo += QByteArray(21, ' ') + "Marzo" + QByteArray(37, ' ') + QByteArray::fromStdString(r[5]) +
                           "º " + QByteArray::fromStdString(r[6]) + "\r\n\r\n";
                palabras.setNumero(f.monto.toLongLong());
                trabajo += QByteArray(21, ' ') + f.monto.toUtf8() + QByteArray(19, ' ') +
                           kalmeo::platform::toCp1252(palabras.ALetra()) + "\r\n";
                for (int k = 0; k < 8; ++k)
                    trabajo += QByteArray(72, ' ') + f.monto.toUtf8() + "\r\n\r\n";
                trabajo += QByteArray(20, ' ') + f.fechaBlta.toUtf8() + "\r\n\r\n\r\n\r\n\r\n";
            }
            trabajo += "\x1b@\r\n";
            // The port's hand-over of a job to a file target, as the program's own.
            kalmeo::platform::writeFileAtomically(archivo, trabajo);
            kalmeo::bench::executeBound(stmt, insercion, bitacora);
            kalmeo::bench::executeBound(stmt, "COMMIT", {});
        };
        const std::string comparacion =
            "ReimprimeBoletas, " + tamanos[t] + " / one locked SELECT, a loop and one INSERT bare";
        compare.atMost(comparacion, kReimpresionAim[t], {nuestro, desnudo}, {5, 0.3});
        en[t] = {double(kalmeo::bench::statementsOf(nuestro)),
                 kalmeo::bench::oursSeconds(compare, comparacion, nuestro)};
    }
    SQLFreeHandle(SQL_HANDLE_STMT, stmt);
    const bool ok = kalmeo::bench::holdsAtBothSizes("ReimprimeBoletas", "reprint", tamanos, en, kSentencias, 5.4);
    return compare.exitCode() | (ok ? 0 : 1);
}
