// The mass receipts on a seeded campus (1,050 guardians, 1,000 of them with three students and ten
// monthly fees each: 30,000 details; 800 reported payments), timed against bare ODBC in interleaved
// rounds:
//  - the download with the matching of 800 payments, against a bare ODBC select of the payments and,
//    per payment, the same reads (its fee month, its students, their details, its coupon): at most
//    1.30 times (about 1.01 measured); and the statements per payment the same for 400 and 800 payments;
//  - booking 900 lines, each line one transaction, against the least work written by hand in bare
//    ODBC (the same rows: receipt, movement, link, detail and month credited, coupon, the month's
//    other coupons and agency debts locked, audit row; one transaction per line; each statement
//    prepared once and run again for every line, as the program's layer keeps prepared the texts it
//    sends again): at most 1.5 times (about 1.2 on a busy machine); the statements per line held at
//    their figure (31 a group of three lines) and the same at 90 and at 900 lines (the rows read per
//    line printed at both), and 900 lines
//    in at most twelve times the time of 90 (the medians of five runs of each, taken in turns);
//    (the coarse guard of the test suite matches and books a quarter as many: 200 payments, 30 and
//    300 lines, the same aims;)
//  - the UF conversion of 300 guardians on 40,000 and on 160,000 details: the larger at most 1.3
//    times the smaller.
// Prints every round's figures and the minimum, median and maximum ratios; exits 1 when an aim is
// missed.

#include "bench_support.h"

#include "common/login_state.h"
#include "data/mensualidades.h"
#include "finance/cashdesk/cuotas_uf.h"
#include "finance/cashdesk/descarga_pagos.h"
#include "finance/cashdesk/desglose_pagos.h"
#include "finance/cashdesk/libro_masivo.h"
#include "testkit/source_tree.h"
#include "testkit/test_database.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>

using namespace kalmeo;
using namespace kalmeo::finance;

namespace {

constexpr int kApoderadosConPlan = 1000;
constexpr int kAlumnos = 3;

QString rutMasivo(int i)
{
    return QStringLiteral("%1-5").arg(10000000 + i);
}

QString rutAlumnoMasivo(int i, int a)
{
    return QStringLiteral("%1-2").arg(20000000 + i * kAlumnos + a);
}

// Guardians, students, month rows, details and coupons, in multi-row inserts; `agnos` years of fees
// (the UF measure grows the book without growing the guardians converted).
void siembraMasivo(platform::Connection& cn, int agnos)
{
    platform::Transaction tx(cn);
    for (int inicio = 0; inicio < kApoderadosConPlan + 50; inicio += 50) {
        QString apos = "INSERT INTO apoderados (rut_apo, noms_apo, ape1_apo, ape2_apo) VALUES ";
        QString alus = "INSERT INTO postulantes (ci_alu, nom_alu, ape_pat_alu, ape_mat_alu) VALUES ";
        QString links = "INSERT INTO apo_x_alu (ci_alu, rut_apo, agno) VALUES ";
        QString cursos = "INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, fec_cam) VALUES ";
        QString meses = "INSERT INTO fnza_mensualidad (folio_mens, run_apo, colegio, mes, agno, fech_venc, monto_mens, "
                        "estado_mens) VALUES ";
        QString dets = "INSERT INTO fnza_detalle_mensualidad (folio_mens, run_alu, colegio, concepto, mes, agno, fech_venc, "
                       "monto_total, monto_tot_cuota, estado_dtll, monto_total_UF, monto_tot_cuota_UF) VALUES ";
        QString libros = "INSERT INTO fnza_cuponeras (folio_cuponera, rut_apo, colegio, agno, banco, esta_fin) VALUES ";
        QString cupones = "INSERT INTO fnza_deta_cupones (numero, mes, vcto, valor, estado, folio_cuponera) VALUES ";
        bool primero = true, primerPlan = true;
        for (int i = inicio; i < inicio + 50; ++i) {
            const QString c = primero ? "" : ",";
            apos += QStringLiteral("%1('%2', 'ANA', 'PEREZ', 'SOTO')").arg(c, rutMasivo(i));
            for (int a = 0; a < kAlumnos; ++a) {
                const QString c2 = primero && a == 0 ? "" : ",";
                alus += QStringLiteral("%1('%2', 'LUIS', 'PEREZ', 'ROJAS')").arg(c2, rutAlumnoMasivo(i, a));
                links += QStringLiteral("%1('%2', '%3', 2024)").arg(c2, rutAlumnoMasivo(i, a), rutMasivo(i));
                cursos += QStringLiteral("%1('%2', 2024, '110', 3, 'A', '1111-11-11')").arg(c2, rutAlumnoMasivo(i, a));
            }
            primero = false;
            if (i >= kApoderadosConPlan)
                continue;
            libros += QStringLiteral("%1(%2, '%3', 'QRB001', 2024, '16', 'PE')").arg(primerPlan ? "" : ",").arg(i + 1).arg(rutMasivo(i));
            for (int y = 0; y < agnos; ++y) {
                const int agno = 2024 - y;
                for (int m = 3; m <= 12; ++m) {
                    const int folioMens = ((i * agnos + y) * 10) + (m - 3) + 1;
                    const QString c3 = primerPlan && y == 0 && m == 3 ? "" : ",";
                    meses += QStringLiteral("%1(%2, '%3', 'QRB001', %4, %5, '%6-%7-10', 300000, 'impg')")
                                 .arg(c3)
                                 .arg(folioMens)
                                 .arg(rutMasivo(i))
                                 .arg(m)
                                 .arg(agno)
                                 .arg(agno)
                                 .arg(m, 2, 10, QLatin1Char('0'));
                    for (int a = 0; a < kAlumnos; ++a)
                        dets += QStringLiteral("%1(%2, '%3', 'QRB001', 'esco', %4, %5, '%6-%7-10', 100000, 100000, "
                                               "'impg', 3.3333, 3.3333)")
                                    .arg(c3.isEmpty() && a == 0 ? "" : ",")
                                    .arg(folioMens)
                                    .arg(rutAlumnoMasivo(i, a))
                                    .arg(m)
                                    .arg(agno)
                                    .arg(agno)
                                    .arg(m, 2, 10, QLatin1Char('0'));
                    if (y == 0)
                        cupones += QStringLiteral("%1('2024%2', %3, '2024-%4-10', 300000, 'PE', %5)")
                                       .arg(c3)
                                       .arg(m - 2, 2, 10, QLatin1Char('0'))
                                       .arg(m)
                                       .arg(m, 2, 10, QLatin1Char('0'))
                                       .arg(i + 1);
                }
            }
            primerPlan = false;
        }
        cn.execute(apos);
        cn.execute(alus);
        cn.execute(links);
        cn.execute(cursos);
        if (!primerPlan) {
            cn.execute(meses);
            cn.execute(dets);
            cn.execute(libros);
            cn.execute(cupones);
        }
    }
    tx.commit();
}

// Statements the baselines sent (their transaction's START and COMMIT included).
quint64 sentenciasBare = 0;

// A baseline statement done bare, its values bound as the record-set layer binds them.
void ejecutaMasivo(SQLHDBC dbc, const char* sql, const QVariantList& valores = {})
{
    ++sentenciasBare;
    SQLHSTMT st;
    bench::BareOdbc::check(SQLAllocHandle(SQL_HANDLE_STMT, dbc, &st), "stmt");
    try {
        bench::executeBound(st, QByteArray(sql), valores);
    } catch (...) {
        SQLFreeHandle(SQL_HANDLE_STMT, st);
        throw;
    }
    SQLFreeHandle(SQL_HANDLE_STMT, st);
}

std::vector<PagoInformado> pagosMasivos(int n)
{
    std::vector<PagoInformado> r;
    for (int i = 0; i < n; ++i) {
        PagoInformado p;
        p.rutCli = rutMasivo(i);
        p.cabBol = "2024";
        p.numCup = "01";
        p.recaudacion = QDate(2024, 3, 8);
        p.vencimiento = QDate(2024, 3, 10);
        p.monto = common::Pesos(300000);
        p.convenio = "600";
        p.colegio = "QRB001";
        r.push_back(p);
    }
    return r;
}

}  // namespace

int benchmarkMain(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    bench::Comparison comparacion(argc > 1 ? argv[1] : "");
    try {
        common::LoginState& s = common::loginState();
        s.UsuarioActual = "BENCH";
        s.NombreUsuario = "BENCH";
        bool bien = true;
        {
            test::TestDatabase campus;
            platform::Connection& cn = campus.connection();
            cn.execute("INSERT IGNORE INTO codigos_ensenanza (cod_ens, cod_des, ord_ens) VALUES ('110', 'EB', 2)");
            siembraMasivo(cn, 1);
            bench::BareOdbc bare(test::mariadbConnectionString(campus.account(), campus.name()).toStdString());

            ParametrosDesglose p;
            p.folioInicial = 1;
            p.banco = "16";
            p.tipoEmpresa = "VLM";
            const int kPagos = bench::coarseGuard() ? 200 : 800;
            const std::vector<PagoInformado> pagos = pagosMasivos(kPagos);
            LectorPlanBD lector(cn);
            comparacion.atMost("desglose de " + std::to_string(kPagos) + " pagos", 1.30,
                               {[&] {
                                    if (Desglosa(pagos, p, lector).lineas.size() !=
                                        static_cast<size_t>(kPagos) * kAlumnos)
                                        throw std::runtime_error("matching lost lines");
                                },
                                [&] {
                                    for (const PagoInformado& pago : pagos) {
                                        const QString& rut = pago.rutCli;
                                        std::vector<std::string> alumnos;
                                        ejecutaMasivo(bare.dbc(),
                                                      "SELECT DISTINCT d.run_alu, a.noms_apo, p.nom_alu FROM fnza_mensualidad m "
                                                      "JOIN fnza_detalle_mensualidad d ON d.folio_mens = m.folio_mens "
                                                      "AND d.colegio = m.colegio JOIN postulantes p ON p.ci_alu = d.run_alu "
                                                      "JOIN apoderados a ON a.rut_apo = m.run_apo WHERE m.run_apo = ? "
                                                      "AND m.agno = 2024 AND m.mes = 3 AND d.colegio = 'QRB001' "
                                                      "AND EXISTS (SELECT 1 FROM alu_x_cur c WHERE c.ci_alu = "
                                                      "d.run_alu AND c.agno = 2024)",
                                                      {rut});
                                        for (int a = 0; a < kAlumnos; ++a) {
                                            const QString alu = rutAlumnoMasivo(rut.left(8).toInt() - 10000000, a);
                                            ejecutaMasivo(bare.dbc(),
                                                          "SELECT folio_dtll, monto_total, monto_tot_cuota, estado_dtll FROM "
                                                          "fnza_detalle_mensualidad WHERE run_alu = ? AND mes = 3 AND agno = 2024 "
                                                          "AND estado_dtll NOT IN ('nula', 'reti', 'rpto')",
                                                          {alu});
                                            ejecutaMasivo(bare.dbc(),
                                                          "SELECT e.cod_des, c.num_gra, c.let_cur FROM alu_x_cur c JOIN "
                                                          "codigos_ensenanza e ON e.cod_ens = c.cod_ens WHERE c.ci_alu = ? "
                                                          "AND c.fec_cam = '1111-11-11' ORDER BY e.ord_ens DESC LIMIT 1",
                                                          {alu});
                                        }
                                        ejecutaMasivo(bare.dbc(),
                                                      "SELECT d.folio_cupon, d.valor FROM fnza_deta_cupones d JOIN "
                                                      "fnza_cuponeras c ON c.folio_cuponera = d.folio_cuponera WHERE "
                                                      "c.rut_apo = ? AND c.colegio = 'QRB001' AND c.agno = 2024 "
                                                      "AND c.banco = '16' AND d.mes = 3 AND UPPER(d.estado) IN ('PE', 'PA', "
                                                      "'GC') LIMIT 1",
                                                      {rut});
                                    }
                                }});
            auto sentencias = [&](int n) {
                const auto lote = pagosMasivos(n);
                const quint64 antes = platform::statementsExecuted();
                Desglosa(lote, p, lector);
                return (platform::statementsExecuted() - antes) / static_cast<quint64>(n);
            };
            const quint64 sMitad = sentencias(kPagos / 2), sTodos = sentencias(kPagos);
            const bool constantes = sMitad == sTodos;
            std::printf("sentencias por pago del desglose: %d pagos %llu, %d pagos %llu (aim: the same) %s\n",
                        kPagos / 2, static_cast<unsigned long long>(sMitad), kPagos,
                        static_cast<unsigned long long>(sTodos),
                        constantes ? "ok" : "MISSED");
            bien = bien && constantes;

            // Booking: the lines of the matching, each booked once per run; the book emptied between runs.
            // Two sizes ten times apart, each a whole number of groups (three students a guardian).
            const int kLineasChico = bench::coarseGuard() ? 30 : 90;
            const int kLineasGrande = 10 * kLineasChico;
            std::vector<LineaMasiva> lineas = Desglosa(pagosMasivos(kLineasGrande / kAlumnos), p, lector).lineas;
            lineas.resize(kLineasGrande);
            for (size_t i = 0; i < lineas.size(); ++i)
                lineas[i].folio = static_cast<qint64>(i) + 1;
            ContextoLibroMasivo c;
            c.colegioEmpresa = "QRB001";
            c.convenioEmpresa = "600";
            c.tipoPago = "icup";
            c.formaPago = "depo";
            c.emision = QDate(2024, 3, 15);
            auto limpia = [&] {
                cn.execute("DELETE FROM fnza_boletas");
                cn.execute("DELETE FROM fnza_movimientos_mensualidad");
                cn.execute("DELETE FROM fnza_dtll_mvto");
                cn.execute("DELETE FROM fnza_historico_log");
                cn.execute("UPDATE fnza_detalle_mensualidad SET monto_abono = 0, estado_dtll = 'impg', "
                           "fech_pago = '0000-00-00' WHERE agno = 2024 AND mes = 3");
                cn.execute("UPDATE fnza_mensualidad SET abono_mens = 0, estado_mens = 'impg', fech_pago = '0000-00-00' "
                           "WHERE agno = 2024 AND mes = 3");
                cn.execute("UPDATE fnza_deta_cupones SET estado = 'PE'");
                cn.execute("UPDATE fnza_cuponeras SET esta_fin = 'PE'");
                cn.execute("DELETE FROM fnza_log_cuponeras");
            };
            const auto libroPrograma = [&](int n) {
                const RangoMasivo rango{0, n - 1};
                for (int f = 0; f < n; ++f)
                    if (AgregaLineaAlLibro(lineas, f, rango, c, cn).estado != EstadoLineaLibro::Agregada)
                        throw std::runtime_error("a line was not booked");
            };
            // The least work, a line as a person would book it by hand, one transaction each: the
            // detail and its month row locked in one read, the folio checked, the receipt inserted,
            // the movement taken from the locked detail, its link to the receipt by the receipt's
            // key, the detail and the month row credited with their states derived in the statement,
            // the group's coupon paid when the line closes the group and then the month's other
            // coupons and agency debts locked (none to take out here), the audit row. It leaves out
            // what the program adds for every receipt: the month row's lock as a read of its own.
            const QString estadoDetalle = data::sqlEstadoDerivado("estado_dtll", "monto_tot_cuota", "monto_abono");
            const QString estadoMes = data::sqlEstadoDerivado("estado_mens", "monto_mens", "abono_mens");
            const QByteArray abonaDetalle =
                ("UPDATE fnza_detalle_mensualidad SET colegio = LEFT(colegio, 6), monto_abono = monto_abono + ?, "
                 "fech_pago = ?, estado_dtll = " + estadoDetalle + " WHERE folio_dtll = ?").toUtf8();
            const QByteArray abonaMes =
                ("UPDATE fnza_mensualidad SET abono_mens = abono_mens + ?, fech_pago = ?, estado_mens = " + estadoMes +
                 ", colegio = LEFT(colegio, 6) WHERE folio_mens = (SELECT folio_mens FROM fnza_detalle_mensualidad "
                 "WHERE folio_dtll = ?)").toUtf8();
            // Each statement is prepared once on the bare connection and run again for every line,
            // as the program's layer keeps prepared the texts it sends again; with autocommit off,
            // a line's first statement begins its transaction.
            bench::PreparedStatements preparadas(bare.dbc());
            const auto libroBare = [&](int n) {
                preparadas.autocommit(false);
                for (int f = 0; f < n; ++f) {
                    const LineaMasiva& l = lineas[static_cast<size_t>(f)];
                    const QVariant folio = l.folio, dtll = l.folioDtll, monto = l.totalAlumno.valor();
                    const QVariant emision = c.emision;
                    preparadas.run("SELECT d.concepto, d.fech_venc, d.monto_tot_cuota, d.monto_abono, "
                                   "d.estado_dtll, m.monto_mens, m.abono_mens, m.estado_mens FROM "
                                   "fnza_detalle_mensualidad d JOIN fnza_mensualidad m ON m.folio_mens = "
                                   "d.folio_mens WHERE d.folio_dtll = ? FOR UPDATE", {dtll});
                    preparadas.run("SELECT folio_blta FROM fnza_boletas WHERE folio_blta_fisico = ? "
                                   "AND colegio6 = 'QRB001' AND tipo_doc = 'blta' AND tipo_blta = 3 "
                                   "AND espejo_2004 = 0 LIMIT 1", {folio});
                    preparadas.run("INSERT INTO fnza_boletas (fecha_ingreso, usuario_ingreso, "
                                   "folio_blta_fisico, colegio, run_apo, run_alu, fecha_blta, fecha_pago, "
                                   "monto_blta, estado_blta, cod_anulacion_blta, tipo_doc, tipo_blta) "
                                   "VALUES (NOW(), 'BENCH', ?, 'QRB001', ?, ?, ?, ?, ?, 'aprb', 'none', "
                                   "'blta', 3)",
                                   {folio, l.rutApo, l.rutAlu, emision, l.recaudacion, monto});
                    preparadas.run("INSERT INTO fnza_movimientos_mensualidad (folio_dtll, fech_pago, "
                                   "proc_pago, tipo_pago, monto_pago, cod_concepto, fech_venc_cptos, "
                                   "estado_pago) SELECT folio_dtll, ?, 'icup', 'depo', ?, concepto, "
                                   "fech_venc, 'aprb' FROM fnza_detalle_mensualidad WHERE folio_dtll = ?",
                                   {emision, monto, dtll});
                    preparadas.run("INSERT INTO fnza_dtll_mvto (folio_blta, folio_dtll, folio_mvto) "
                                   "SELECT folio_blta, ?, LAST_INSERT_ID() FROM fnza_boletas WHERE "
                                   "folio_blta_fisico = ? AND colegio6 = 'QRB001' AND tipo_doc = 'blta' "
                                   "AND tipo_blta = 3 AND espejo_2004 = 0", {dtll, folio});
                    preparadas.run(abonaDetalle, {monto, emision, dtll});
                    preparadas.run(abonaMes, {monto, emision, dtll});
                    if (l.ultimaDelGrupo && l.valorCupon) {
                        const QVariant cupon = l.folioCupon, libro = l.folioCuponera;
                        preparadas.run("UPDATE fnza_deta_cupones SET estado = 'PA' WHERE folio_cupon = ?",
                                       {cupon});
                        preparadas.run("INSERT INTO fnza_log_cuponeras (folio_cuponera, folio_cupon, "
                                       "fecha_hora, usuario, ip, cod_operacion) VALUES (?, ?, NOW(), "
                                       "'BENCH', '', 'PAG')", {libro, cupon});
                        preparadas.run("UPDATE fnza_cuponeras SET esta_fin = 'PA' WHERE folio_cuponera = ? "
                                       "AND NOT EXISTS (SELECT 1 FROM fnza_deta_cupones WHERE "
                                       "folio_cuponera = ? AND estado = 'PE')", {libro, libro});
                        // The month now owes nothing: the guardian's other coupons of the month that
                        // the bank or the agency could still collect, and the agency's debts of the
                        // month, locked after the month row (none on this campus, so nothing is
                        // taken out).
                        const QVariant apo = l.rutApo, mes = l.mes;
                        if (!preparadas.run("SELECT k.folio_cupon FROM fnza_cuponeras c JOIN fnza_deta_cupones k "
                                             "ON k.folio_cuponera = c.folio_cuponera WHERE c.rut_apo = ? AND "
                                             "c.agno = 2024 AND LEFT(c.colegio, 6) = 'QRB001' AND k.mes = ? AND "
                                             "k.estado IN ('GE', 'PE', 'GC', 'RE', 'ME', 'MC', 'EC') ORDER BY "
                                             "k.folio_cupon FOR UPDATE", {apo, mes})
                                 .empty() ||
                            !preparadas.run("SELECT folio FROM fnza_cobranza WHERE rut_cli = LEFT(?, 10) AND "
                                             "agno = 2024 AND mes = ? AND estado IN ('EC', 'GC') ORDER BY folio "
                                             "FOR UPDATE", {apo, mes})
                                 .empty())
                            throw std::runtime_error("the least work met a coupon or a debt to take out");
                    }
                    preparadas.run("INSERT INTO fnza_historico_log (login_usuario, Fecha, Hora, "
                                   "accion, accion_detalle) VALUES ('BENCH', CURDATE(), CURTIME(), "
                                   "'Boletas masivo', CONCAT('Se a generado la boleta con folio ', ?))",
                                   {folio});
                    preparadas.commit();
                }
                preparadas.autocommit(true);
            };
            const std::string libro = "libro de " + std::to_string(kLineasGrande) + " líneas";
            comparacion.atMost(libro, 1.5, {[&] { libroPrograma(kLineasGrande); }, [&] { libroBare(kLineasGrande); }, limpia},
                               bench::Rounds{3, 0.1});
            if (comparacion.wanted(libro)) {
                // Statements per booked line and the time of each size, each side once more on an
                // empty book. The program's count leaves out its transactions' start and commit,
                // which its layer sends as connection attributes (the baseline's count has them).
                struct Medida {
                    double programa = 0, bare = 0, segundos = 0, filas = 0;
                };
                const auto mide = [&](int n) {
                    Medida m;
                    limpia();
                    const double vacia = bench::sessionRowsRead(cn);
                    const double filasAntes = bench::sessionRowsRead(cn);
                    const quint64 antes = platform::statementsExecuted();
                    const auto inicio = std::chrono::steady_clock::now();
                    libroPrograma(n);
                    m.segundos = std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
                    m.programa = static_cast<double>(platform::statementsExecuted() - antes) / n;
                    m.filas = (bench::sessionRowsRead(cn) - filasAntes - (filasAntes - vacia)) / n;
                    limpia();
                    const quint64 antesBare = preparadas.sent();
                    libroBare(n);
                    m.bare = static_cast<double>(preparadas.sent() - antesBare) / n;
                    limpia();
                    return m;
                };
                const Medida chico = mide(kLineasChico), grande = mide(kLineasGrande);
                const bool iguales = chico.programa == grande.programa;
                // Held at its figure: 31 statements a group of three lines (each line's lock of its
                // fee and month row, movement, credits, receipt, link and audit row; the group's last
                // line's check of the others, its coupon and the month's coupons and debts).
                const double kSentenciasLinea = 31.0 / 3;
                const bool enSuCifra = grande.programa <= kSentenciasLinea + 1e-9;
                std::printf("sentencias por línea del libro, %d líneas: %.2f (aim: at most %.2f) %s\n", kLineasGrande,
                            grande.programa, kSentenciasLinea, enSuCifra ? "ok" : "MISSED");
                std::printf("sentencias por línea del libro: %d líneas %.2f, %d líneas %.2f (aim: the same) %s; "
                            "bare %.2f y %.2f (con commit)\n",
                            kLineasChico, chico.programa, kLineasGrande, grande.programa, iguales ? "ok" : "MISSED",
                            chico.bare, grande.bare);
                // What grows faster than the lines shows here whatever the machine does.
                const bool filasIguales = grande.filas - chico.filas <= 0.5;
                std::printf("filas leídas por línea del libro: %d líneas %.1f, %d líneas %.1f (aim: the same) %s\n",
                            kLineasChico, chico.filas, kLineasGrande, grande.filas, filasIguales ? "ok" : "MISSED");
                // The time of each size the median of five runs taken in turns, each on an empty book:
                // one run of 90 lines lasts a fifth of a second, and one busy moment of the machine
                // moved a single pair's ratio from 11 to 15 with the statements and rows read per
                // line the same.
                const bench::Growth g = bench::growthInTurns(bench::Sized{[&] { libroPrograma(kLineasChico); }, limpia},
                                                             bench::Sized{[&] { libroPrograma(kLineasGrande); }, limpia},
                                                             5);
                limpia();
                const double aimTiempo = bench::timeAim(12);
                const bool crece = g.ratio() <= aimTiempo;
                std::printf("libro: %d líneas %.3f s, %d líneas %.3f s (medianas de corridas por turnos; una sola: "
                            "%.3f s y %.3f s), razón %.2f (aim: at most %.1f) %s\n",
                            kLineasChico, g.small, kLineasGrande, g.large, chico.segundos, grande.segundos, g.ratio(),
                            aimTiempo, crece ? "ok" : "MISSED");
                bien = bien && iguales && enSuCifra && filasIguales && crece;
            }
        }

        // UF conversion: 300 guardians (30 under the coarse guard, which times it once), the book
        // four times larger.
        const int apoderados = bench::coarseGuard() ? 30 : 300;
        auto conversion = [&](int agnos) {
            test::TestDatabase campus;
            platform::Connection& cn = campus.connection();
            siembraMasivo(cn, agnos);
            cn.execute("INSERT INTO fnza_valor_uf (fecha, valor) VALUES ('2024-03-08', 37123.45)");
            const auto inicio = std::chrono::steady_clock::now();
            for (int i = 0; i < apoderados; ++i)
                ActualizaCuotasUF(rutMasivo(i), QDate(2024, 3, 8), 2024, cn);
            return std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
        };
        const double chico = conversion(1);   // 30,000 details of the year (40,000 with the seed's spread)
        const double grande = conversion(5);  // 150,000 details over five years
        const double aim = bench::timeAim(1.3);
        const bool escala = grande <= aim * chico;
        std::printf("conversión UF de %d apoderados: libro pequeño %.3f s, grande %.3f s, razón %.2f (aim: at most %.2f) %s\n",
                    apoderados, chico, grande, grande / chico, aim, escala ? "ok" : "MISSED");
        bien = bien && escala;
        return comparacion.exitCode() != 0 || !bien ? 1 : 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_boletas_masivas: %s\n", e.what());
        return 2;
    }
}
