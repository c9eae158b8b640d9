// Coupon maintenance on a seeded campus (1,050 guardians, 150,000 fee details over the debtor years
// 2010 to 2014, 400 applicant families for 2027 and 40 for 2028, 500 books of ten coupons, 1,000
// guardians to review), timed against bare ODBC in interleaved rounds (the files it writes written
// by the baseline too, through the same checked writer). Prints each ratio (at most about 1.3 times
// the highest median measured) and the statements sent:
//  - the applicants' coupon-00 generation with its bank step, one transaction per book, against the
//    same generation written by hand (below), its replay shown as the layer's overhead: two
//    statements a book (the book, its coupon taking the book's folio on the server) and a fixed
//    number for the run, whatever the families (held exactly), at 40 and at 400 families (its time
//    grown at most 1.9 times, the medians of five runs of each size taken in turns). Both keep each book's two statements prepared (sending their text
//    anew book after book, the hand form made the program run at about 0.88 of it at 400
//    families): at most 1.3 at 40 families and 1.29 at 400, 1.3 times the 0.99 and 0.99
//    measured, so that a generation twice as slow fails;
//  - the pending coupon books' fill ("Nuevas Cuponeras") of 100 and of 1,000 guardians to review,
//    its tables analysed, against the same fill by hand (below): its statements per fill the same
//    at both sizes (held exactly) and its time grown at most 7.5 times. Both send the same one
//    statement and fetch its rows in blocks of bound columns (read a value at a time, the hand form
//    made the program run at 0.86 to 0.94 of it): at most 1.26 and 1.09, 1.3 times the medians of a
//    quiet machine (0.97 and 0.84), so that a fill twice as slow fails;
//  - a modification of ten coupons of a book, against the same modification by hand (below): its
//    statements for ten coupons the same as for five (none a coupon, as by hand) and held exactly;
//    its statements replayed bare shown as the layer's overhead; at most 1.42 (0.99 to 1.19 measured,
//    1.09 on a quiet machine).
// Exits 1 when an aim is missed.

#include "bench_repeticion.h"
#include "bench_sizes.h"
#include "bench_support.h"
#include "common/login_state.h"
#include "finance/coupons/cupon00_postulantes.h"
#include "finance/coupons/cuponeras_pendientes.h"
#include "finance/coupons/man_cupon.h"
#include "platform/database_trace.h"
#include "platform/file_writer.h"
#include "platform/marcas_sql.h"
#include "testkit/test_database.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

using namespace kalmeo;
using platform::TraceEvent;

namespace {

constexpr int kApoderadosMc = 1050;
constexpr int kFamiliasPostulantesMc = 400;
constexpr int kLibrosMc = 500;
constexpr int kRevisionMc = 1000;
// What a generation sends besides its books: settings, work tables, the two sources, the bank step.
constexpr int kSentenciasFijas00 = 22;
// A fill of "Nuevas Cuponeras": the guardians with their listed month rows and live coupons.
constexpr int kSentenciasPendientes = 1;
// A modification of a book's coupons, whatever their number, on the program's connection: the
// coupons locked and checked, then their states, the replacements and the log rows in one statement
// a kind, and the coupons changed by hand taken off the list of those a month owed again gets back
// (the files' lock row is claimed and let go on a session the connection lends, made at the first
// claim and kept for the next).
constexpr int kSentenciasModificacion = 5;

QString rutMc(int i) { return QStringLiteral("1%1-5").arg(i, 7, 10, QLatin1Char('0')); }
QString alumnoMc(int i) { return QStringLiteral("2%1-5").arg(i, 7, 10, QLatin1Char('0')); }
QString postulanteMc(int i) { return QStringLiteral("3%1-5").arg(i, 7, 10, QLatin1Char('0')); }

void siembraMc(platform::Connection& c)
{
    c.execute("INSERT INTO cfg (param, valor, descripcion, agno) VALUES ('CODVQ', 'QRA001', '', ''), "
              "('CODPK', 'PKA001', '', ''), ('CodConvBCIVQ', '7301', '', ''), ('CtaCteVQ', '63000123', '', '')");
    c.execute("INSERT INTO hist_cod_colegio (colegio, nombre) VALUES ('QRA001', 'COLEGIO BRISA')");
    for (int anno : {2026, 2027, 2028})
        for (int g = 1; g <= 8; ++g)
            c.execute("INSERT INTO fnza_descuento (colegio, curso, agno, arancel_base) VALUES ('QRA001', ?, ?, 185000)",
                      {QStringLiteral("110%1").arg(g), anno});
    bench::insertaEnLotes(c, "INSERT INTO apoderados (rut_apo, ape1_apo, ape2_apo, noms_apo) VALUES ", kApoderadosMc,
                          [](int i) { return QStringLiteral("('%1', 'PEREZ', 'SOTO', 'ANA MARIA %2')").arg(rutMc(i)).arg(i); });
    // 3,000 students over the five debtor years, ten fees a year: 150,000 details; one family in
    // twenty owes a fee.
    constexpr int alumnos = 3000;
    bench::insertaEnLotes(c, "INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu, cod_ens, num_gra) VALUES ",
                          alumnos, [](int i) { return QStringLiteral("('%1', 'ALUMNO', 'M', 'N', '110', %2)").arg(alumnoMc(i)).arg(1 + i % 8); });
    for (int anno = 2010; anno <= 2014; ++anno) {
        bench::insertaEnLotes(c, "INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, activo_alu) VALUES ",
                              alumnos, [anno](int i) {
                                  return QStringLiteral("('%1', %2, '110', %3, 'A', 'SI')").arg(alumnoMc(i)).arg(anno).arg(1 + i % 8);
                              });
        bench::insertaEnLotes(c, "INSERT INTO apo_x_alu (ci_alu, rut_apo, agno) VALUES ", alumnos, [anno](int i) {
            return QStringLiteral("('%1', '%2', %3)").arg(alumnoMc(i), rutMc(i % kApoderadosMc)).arg(anno);
        });
        bench::insertaEnLotes(c, "INSERT INTO fnza_detalle_mensualidad (run_alu, colegio, concepto, mes, agno, fech_venc, "
                                 "monto_total, monto_tot_cuota, monto_abono, estado_dtll) VALUES ",
                              alumnos * 10, [anno](int k) {
                                  const int i = k / 10, mes = 3 + k % 10;
                                  const int abono = (i % 20 == 0 && mes == 12) ? 0 : 150000;
                                  return QStringLiteral("('%1', 'QRA001', 'esco', %2, %3, '%3-%2-10', 150000, 150000, %4, '%5')")
                                      .arg(alumnoMc(i))
                                      .arg(mes)
                                      .arg(anno)
                                      .arg(abono)
                                      .arg(abono ? QStringLiteral("clda") : QStringLiteral("pend"));
                              });
    }
    // 400 applicant families for 2027, one in four with two applicants.
    const int postulantes = kFamiliasPostulantesMc + kFamiliasPostulantesMc / 4;
    const auto familia = [](int i) { return i < kFamiliasPostulantesMc ? i : (i - kFamiliasPostulantesMc) * 4; };
    bench::insertaEnLotes(c, "INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu, cod_ens, num_gra, "
                             "agno_postulacion) VALUES ",
                          postulantes, [](int i) {
                              return QStringLiteral("('%1', 'POSTULANTE', 'M', 'N', '110', %2, '2027')").arg(postulanteMc(i)).arg(1 + i % 8);
                          });
    bench::insertaEnLotes(c, "INSERT INTO postulaciones (ci_alu, cod_jor, fec_pos, anno_pos_alu, viii_sit_fin_alu) VALUES ",
                          postulantes,
                          [](int i) { return QStringLiteral("('%1', '1', '2026-09-01', 2027, 'A')").arg(postulanteMc(i)); });
    bench::insertaEnLotes(c, "INSERT INTO apo_x_ins (rut_apo, ci_alu, parent_apo) VALUES ", postulantes, [&](int i) {
        return QStringLiteral("('%1', '%2', 'Madre')").arg(rutMc(familia(i)), postulanteMc(i));
    });
    // A tenth as many for 2028, other guardians' (from the 600th), one applicant each.
    bench::insertaEnLotes(c, "INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu, cod_ens, num_gra, "
                             "agno_postulacion) VALUES ",
                          kFamiliasPostulantesMc / 10, [](int i) {
                              return QStringLiteral("('%1', 'POSTULANTE', 'M', 'N', '110', %2, '2028')")
                                  .arg(postulanteMc(5000 + i))
                                  .arg(1 + i % 8);
                          });
    bench::insertaEnLotes(c, "INSERT INTO postulaciones (ci_alu, cod_jor, fec_pos, anno_pos_alu, viii_sit_fin_alu) VALUES ",
                          kFamiliasPostulantesMc / 10, [](int i) {
                              return QStringLiteral("('%1', '1', '2027-09-01', 2028, 'A')").arg(postulanteMc(5000 + i));
                          });
    bench::insertaEnLotes(c, "INSERT INTO apo_x_ins (rut_apo, ci_alu, parent_apo) VALUES ", kFamiliasPostulantesMc / 10,
                          [](int i) { return QStringLiteral("('%1', '%2', 'Madre')").arg(rutMc(600 + i), postulanteMc(5000 + i)); });
    // 500 books of ten coupons for this year's families.
    bench::insertaEnLotes(c, "INSERT INTO fnza_cuponeras (folio_cuponera, colegio, rut_apo, agno, mes_1, banco, can_cupon, "
                             "esta_fin, loginusuario, concepto) VALUES ",
                          kLibrosMc, [](int i) {
                              return QStringLiteral("(%1, 'QRA001', '%2', 2026, 3, '16', 10, 'EN', 'SIEMBRA', 'esco')")
                                  .arg(i + 1)
                                  .arg(rutMc(i));
                          });
    bench::insertaEnLotes(c, "INSERT INTO fnza_deta_cupones (numero, mes, vcto, valor, estado, ubicacion, folio_cuponera, "
                             "loginusuario) VALUES ",
                          kLibrosMc * 10, [](int k) {
                              const int libro = k / 10 + 1, mes = 3 + k % 10;
                              return QStringLiteral("('%1%2', %3, '2026-%4-10', 185000, 'PE', %5, %6, 'SIEMBRA')")
                                  .arg(libro, 8, 10, QLatin1Char('0'))
                                  .arg(mes, 2, 10, QLatin1Char('0'))
                                  .arg(mes)
                                  .arg(mes, 2, 10, QLatin1Char('0'))
                                  .arg(mes - 2)
                                  .arg(libro);
                          });
}

// `n` guardians to review, each with two changed month rows of 2026.
void revisionMc(platform::Connection& c, int n)
{
    c.execute("DELETE FROM fnza_apoderado_revisar");
    c.execute("DELETE FROM fnza_mensualidad");
    bench::insertaEnLotes(c, "INSERT INTO fnza_mensualidad (run_apo, colegio, mes, agno, monto_mens) VALUES ", n * 2,
                          [](int k) {
                              return QStringLiteral("('%1', 'QRA001', %2, 2026, 190000)").arg(rutMc(k / 2)).arg(4 + k % 2);
                          });
    c.execute("INSERT INTO fnza_apoderado_revisar (run_apo, folio_mens, forma_pago, fech_modificacion) "
              "SELECT run_apo, folio_mens, 'Cuponera', '2026-03-20' FROM fnza_mensualidad ORDER BY folio_mens");
}

// The files a run left in the folder, to be written again by its baseline.
std::map<QString, QByteArray> archivosMc(const QString& carpeta)
{
    std::map<QString, QByteArray> r;
    QDir d(carpeta);
    for (const QString& f : d.entryList(QDir::Files)) {
        QFile a(d.filePath(f));
        if (a.open(QIODevice::ReadOnly))
            r[f] = a.readAll();
    }
    return r;
}

// Written as the program writes its files, through the checked writer (each write, the flush and
// the size on disk verified before the rename), under other names.
void escribeArchivosMc(const QString& carpeta, const std::map<QString, QByteArray>& archivos)
{
    for (const auto& [nombre, bytes] : archivos)
        platform::writeFileAtomically(QDir(carpeta).filePath(QStringLiteral("base_") + nombre), bytes);
}

void vaciaCarpetaMc(const QString& carpeta)
{
    QDir d(carpeta);
    d.removeRecursively();
    QDir().mkpath(carpeta);
}

// The generation written by hand through bare ODBC, for the campus of siembraMc: the settings in
// one read; the debtor guardians of 2010 to 2014 (13,500 or more) into a work table by the same
// set-based sum; each source's rows in one read (the web's course texts mapped in the statement);
// the books and amounts by the program's own rules (AgrupaCupon00); each book its own transaction
// of two inserts prepared once for the run, the coupon taking the book's folio on the server; then
// the bank step: the new books' rows read once, the file written (the program's bytes) and both
// tables' states moved in two updates. Leaves out the run's claim on the locks table and the bank step's checks of the
// campus's fee table and names.
void generacionDesnuda(SQLHDBC dbc, int agno, const QString& carpeta, const std::map<QString, QByteArray>& archivos)
{
    const std::string a = std::to_string(agno);
    bench::bareRows(dbc, "SELECT param, valor FROM cfg WHERE agno = '' AND param IN ('CODVQ', 'Cupon00DeudaDesde', "
                         "'Cupon00DeudaHasta', 'Cupon00UmbralDeuda', 'Cupon00Banco', 'Cupon00Vencimiento')");
    bench::bareRows(dbc, "CREATE TEMPORARY TABLE IF NOT EXISTS b_deudores (rut_apo VARCHAR(15) NOT NULL PRIMARY KEY, "
                         "run_alu VARCHAR(15) NOT NULL, KEY (run_alu))");
    bench::bareRows(dbc, "DELETE FROM b_deudores");
    bench::bareRows(dbc, "INSERT INTO b_deudores SELECT x.rut_apo, MIN(d.run_alu) FROM (SELECT agno, run_alu, "
                         "SUM(monto_tot_cuota - monto_abono) AS deuda FROM fnza_detalle_mensualidad WHERE agno BETWEEN "
                         "2010 AND 2014 GROUP BY agno, run_alu) d STRAIGHT_JOIN apo_x_alu x ON x.ci_alu = d.run_alu AND "
                         "x.agno = d.agno STRAIGHT_JOIN alu_x_cur c ON c.ci_alu = d.run_alu AND c.agno = d.agno AND "
                         "c.activo_alu = 'SI' STRAIGHT_JOIN postulantes p ON p.ci_alu = d.run_alu STRAIGHT_JOIN "
                         "apoderados a ON a.rut_apo = x.rut_apo GROUP BY x.rut_apo HAVING SUM(d.deuda) >= 13500");
    std::string casos = "CASE BINARY MIN(curso_pos)";
    for (const auto& [texto, curso] : finance::CursosPostulacionWeb())
        casos += " WHEN '" + texto.toStdString() + "' THEN '" + curso.toStdString() + "'";
    casos += " ELSE '1111' END";
    const std::string fuentes[] = {
        "SELECT i.rut_apo, t.ci_alu, COALESCE(MAX(e.ord_ens), 0), MAX(t.num_gra), MIN(d.arancel_base), "
        "MAX(t.ci_alu IN (SELECT run_alu FROM b_deudores)) FROM postulaciones p JOIN postulantes t ON t.ci_alu = "
        "p.ci_alu AND t.agno_postulacion = '" + a + "' JOIN apo_x_ins i ON i.ci_alu = t.ci_alu JOIN apoderados a ON "
        "a.rut_apo = i.rut_apo JOIN fnza_descuento d ON d.colegio = 'QRA001' AND d.agno = " + a + " AND d.curso = "
        "CONCAT(t.cod_ens, t.num_gra) LEFT JOIN codigos_ensenanza e ON e.cod_ens = t.cod_ens WHERE p.anno_pos_alu = " +
        a + " AND i.rut_apo NOT IN (SELECT rut_apo FROM b_deudores) AND NOT EXISTS (SELECT 1 FROM "
        "fnza_cuponeras_postulantes b WHERE b.rut_apo = i.rut_apo) GROUP BY i.rut_apo, t.ci_alu ORDER BY i.rut_apo, "
        "t.ci_alu",
        "SELECT w.rut_apo, w.rut_pos, COALESCE(e.ord_ens, 0), CAST(SUBSTRING(w.curso, 4, 1) AS UNSIGNED), "
        "d.arancel_base, w.rut_pos IN (SELECT run_alu FROM b_deudores) FROM (SELECT rut_pos, MIN(rut_apo) AS rut_apo, "
        "anio, " + casos + " AS curso FROM postulante_web WHERE anio = " + a + " GROUP BY rut_pos, anio) w JOIN "
        "fnza_descuento d ON d.colegio = 'QRA001' AND d.agno = w.anio AND d.curso = w.curso LEFT JOIN "
        "codigos_ensenanza e ON e.cod_ens = LEFT(w.curso, 3) WHERE w.rut_apo NOT IN (SELECT rut_apo FROM b_deudores) "
        "AND NOT EXISTS (SELECT 1 FROM fnza_cuponeras_postulantes b WHERE b.rut_apo = w.rut_apo AND b.agno = " + a + ") "
        "ORDER BY w.rut_apo, w.rut_pos"};
    // Each book's two inserts prepared once for the run and run again for every book, as the program
    // keeps its own.
    bench::PreparedBare libro(dbc, "INSERT INTO fnza_cuponeras_postulantes (colegio, rut_apo, agno, mes_1, banco, "
                                   "fecha_gen, can_cupon, esta_fin, concepto, loginusuario) VALUES ('QRA001', ?, ?, 2, "
                                   "'16', CURDATE(), 1, 'GE', 'ct00', 'BENCH')");
    bench::PreparedBare cupon(dbc, "INSERT INTO fnza_deta_cupones_postulantes (numero, mes, vcto, valor, estado, "
                                   "ubicacion, folio_cuponera, loginusuario) VALUES (?, 2, ?, ?, 'GE', 0, "
                                   "LAST_INSERT_ID(), 'BENCH')");
    SQLSetConnectAttr(dbc, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF), 0);
    for (const std::string& fuente : fuentes) {
        QList<finance::PostulanteCupon00> filas;
        for (const auto& f : bench::bareRows(dbc, fuente))
            filas.push_back({QString::fromStdString(f[0]), QString::fromStdString(f[1]), std::stoi(f[2]), std::stoi(f[3]),
                             common::Pesos(std::stoll(f[4])), f[5] == "1"});
        for (const finance::LibroCupon00& l : finance::AgrupaCupon00(filas)) {
            libro.run({l.rutApo, agno});
            cupon.run({QString::number(agno) + QStringLiteral("00"), QDate(agno, 3, 5), l.monto.valor()});
            SQLEndTran(SQL_HANDLE_DBC, dbc, SQL_COMMIT);
        }
    }
    bench::bareRows(dbc, "SELECT d.folio_cupon, d.numero, d.valor, d.vcto, c.rut_apo, CONCAT(a.ape1_apo, ' ', "
                         "a.ape2_apo, ' ', a.noms_apo) FROM fnza_cuponeras_postulantes c JOIN fnza_deta_cupones_postulantes "
                         "d ON d.folio_cuponera = c.folio_cuponera LEFT JOIN apoderados a ON a.rut_apo = c.rut_apo WHERE "
                         "c.colegio = 'QRA001' AND c.agno = " + a + " AND d.estado = 'GE' AND d.loginusuario = 'BENCH' "
                         "ORDER BY d.folio_cupon");
    escribeArchivosMc(carpeta, archivos);
    bench::bareRows(dbc, "UPDATE fnza_deta_cupones_postulantes d JOIN fnza_cuponeras_postulantes c ON c.folio_cuponera = "
                         "d.folio_cuponera SET d.estado = 'PE' WHERE d.estado = 'GE' AND d.loginusuario = 'BENCH' AND "
                         "c.colegio = 'QRA001' AND c.agno = " + a);
    bench::bareRows(dbc, "UPDATE fnza_cuponeras_postulantes SET esta_fin = 'PE' WHERE esta_fin = 'GE' AND colegio = "
                         "'QRA001' AND loginusuario = 'BENCH' AND agno = " + a);
    SQLEndTran(SQL_HANDLE_DBC, dbc, SQL_COMMIT);
    SQLSetConnectAttr(dbc, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON), 0);
}

// The modification of a book's coupons written by hand through bare ODBC, as the program must do
// it: the day's files claimed on their lock row (one UPDATE that takes it when free or expired,
// one that lets it go) and written (the program's bytes, through the checked writer); then in one
// transaction the coupons read and locked in key order, each checked still in the state the window
// showed, their states moved in one UPDATE, the replacements inserted in one statement returning
// their folios, and the log rows (a removal and a generation a coupon) in one more.
QList<qint64> modificacionAMano(SQLHDBC dbc, const finance::ContextoCupon& ctx, const finance::NuevosDatosCupon& datos,
                                const QString& carpeta, const std::map<QString, QByteArray>& archivos)
{
    const QList<finance::FilaCuponGrilla> tratados = finance::CuponesTratados(ctx);
    const auto validos = finance::ValidaNuevosDatosCupon(datos);
    if (tratados.isEmpty() || !validos)
        throw std::runtime_error("nothing to modify by hand");
    bench::PreparedBare toma(dbc, "UPDATE kalmeo_bloqueos SET dueno = 'BENCH', equipo = 'BENCH', titular = ?, tomado = "
                                  "NOW(), vence = NOW() + INTERVAL 90 SECOND, vez = vez + 1 WHERE nombre = ? AND (vence "
                                  "IS NULL OR vence <= NOW())");
    const QString titular = QStringLiteral("BENCH/a mano"), candado = QStringLiteral("archivo:cupones");
    if (toma.run({titular, candado}) != 1)
        throw std::runtime_error("the files' lock row is held");
    escribeArchivosMc(carpeta, archivos);
    QList<qint64> nuevos;
    bench::bareTransaction(dbc, [&] {
        QVariantList folios;
        for (const auto& f : tratados)
            folios << f.folioCupon;
        const std::string marcas = platform::marcasSql(folios.size()).toStdString();
        const auto actuales = bench::bareRows(dbc, "SELECT folio_cupon, estado FROM fnza_deta_cupones WHERE folio_cupon "
                                                   "IN (" + marcas + ") ORDER BY folio_cupon FOR UPDATE", folios);
        if (actuales.size() != size_t(tratados.size()))
            throw std::runtime_error("a coupon is gone");
        for (qsizetype i = 0; i < tratados.size(); ++i)
            if (QString::fromStdString(actuales[size_t(i)][1]).trimmed().toUpper() != tratados[i].estado.trimmed().toUpper())
                throw std::runtime_error("a coupon changed its state");
        bench::bareRows(dbc, "UPDATE fnza_deta_cupones SET estado = 'EL' WHERE folio_cupon IN (" + marcas + ")", folios);
        std::string cupones = "INSERT INTO fnza_deta_cupones (numero, mes, vcto, valor, estado, ubicacion, folio_cuponera, "
                              "loginusuario) VALUES ";
        std::string logs = "INSERT INTO fnza_log_cuponeras (folio_cuponera, folio_cupon, fecha_hora, usuario, ip, "
                           "cod_operacion) VALUES ";
        QVariantList valoresCupones, valoresLogs;
        const QString ahora = QDateTime::currentDateTime().toString(QStringLiteral("yyyy/MM/dd HH:mm:ss"));
        for (const char* operacion : {"ELI", "GEN"})
            for (const auto& f : tratados) {
                logs += std::string(valoresLogs.isEmpty() ? "" : ", ") + "(?, ?, ?, 'BENCH', '', ?)";
                valoresLogs << f.folioCuponera << f.folioCupon << ahora << QString::fromLatin1(operacion);
            }
        for (const auto& f : tratados) {
            cupones += std::string(valoresCupones.isEmpty() ? "" : ", ") + "(?, ?, ?, ?, 'PE', ?, ?, 'BENCH')";
            valoresCupones << f.numero << f.mes << QDate(f.vencimiento.year(), f.vencimiento.month(), validos->dia)
                           << validos->monto.valor() << f.ubicacion << f.folioCuponera;
        }
        for (const auto& fila : bench::bareRows(dbc, cupones + " RETURNING folio_cupon", valoresCupones))
            nuevos << std::stoll(fila[0]);
        bench::bareRows(dbc, logs, valoresLogs);
    });
    bench::bareRows(dbc, "UPDATE kalmeo_bloqueos SET vence = NULL, vez = vez + 1 WHERE nombre = ? AND titular = ?",
                    {candado, titular});
    return nuevos;
}

// The pending books' fill by hand: one statement lists each guardian of the review table with
// his changed month rows' lowest and highest month, the row of the lowest month (lowest folio on a
// tie) with the payment form and date of its first review, the campus name and the live coupon of
// that month ('EL' and 'NU' are not), read into the window's rows. Leaves out nothing the grid
// shows.
std::vector<finance::RevisionCuponera> pendientesAMano(SQLHDBC dbc)
{
    // Its rows fetched in blocks, as the program's record set fetches them.
    const auto filas = bench::bareBlockRows(
        dbc,
        "SELECT g.run_apo, CONCAT_WS(' ', a.noms_apo, a.ape1_apo, a.ape2_apo), g.forma_pago, COALESCE(h.nombre, '') AS "
        "empresa, g.fech_modificacion, g.desde, g.hasta, m.agno, m.folio_mens, m.monto_mens, (SELECT d.valor FROM "
        "fnza_cuponeras c JOIN fnza_deta_cupones d ON d.folio_cuponera = c.folio_cuponera WHERE c.rut_apo = m.run_apo "
        "AND c.agno = m.agno AND c.colegio = m.colegio AND d.mes = m.mes AND d.estado NOT IN ('EL', 'NU') ORDER BY "
        "d.folio_cupon LIMIT 1) FROM (SELECT x.run_apo, x.folio_mens, x.forma_pago, x.fech_modificacion, MIN(y.mes) "
        "OVER (PARTITION BY x.run_apo) AS desde, MAX(y.mes) OVER (PARTITION BY x.run_apo) AS hasta, ROW_NUMBER() OVER "
        "(PARTITION BY x.run_apo ORDER BY y.mes, y.folio_mens, x.fech_modificacion) AS n FROM fnza_apoderado_revisar x "
        "JOIN fnza_mensualidad y ON y.folio_mens = x.folio_mens) g JOIN apoderados a ON a.rut_apo = g.run_apo JOIN "
        "fnza_mensualidad m ON m.folio_mens = g.folio_mens LEFT JOIN hist_cod_colegio h ON h.colegio = m.colegio "
        "WHERE g.n = 1 ORDER BY empresa, g.fech_modificacion, g.run_apo, m.folio_mens");
    std::vector<finance::RevisionCuponera> casos;
    for (const auto& f : filas) {
        finance::RevisionCuponera r{.rutApo = QString::fromStdString(f[0]),
                                    .nombre = QString::fromUtf8(f[1].c_str()),
                                    .formaPago = QString::fromStdString(f[2]),
                                    .empresa = QString::fromUtf8(f[3].c_str()),
                                    .fechaModificacion = QDate::fromString(QString::fromStdString(f[4]), Qt::ISODate),
                                    .desde = std::stoi(f[5]),
                                    .hasta = std::stoi(f[6]),
                                    .agno = std::stoi(f[7]),
                                    .folioMens = std::stoll(f[8]),
                                    .montoMens = common::Pesos(std::stoll(f[9]))};
        r.tieneLibro = r.formaPago.trimmed().toUpper() != u"SINALUMNO";
        if (r.tieneLibro && !f[10].empty())
            r.actual = common::Pesos(std::stoll(f[10]));
        casos.push_back(std::move(r));
    }
    return casos;
}

}  // namespace

int benchmarkMain(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    bench::Comparison comparacion(argc > 1 ? argv[1] : "");
    try {
        test::TestDatabase db;
        siembraMc(db.connection());
        std::printf("campus sembrado\n");
        std::fflush(stdout);
        common::loginState().UsuarioActual = QStringLiteral("BENCH");
        const std::shared_ptr<platform::Connection> programa = db.openAnother();
        platform::Connection& c = *programa;
        bench::BareOdbc bare(test::mariadbConnectionString(db.account(), db.name()).toStdString());
        QTemporaryDir dir;
        bool bien = true;
        const QString carpeta = dir.filePath(QStringLiteral("cupon00"));

        // The generation, from no applicant book each time.
        const auto sinLibros00 = [&] {
            db.connection().execute("DELETE FROM fnza_deta_cupones_postulantes");
            db.connection().execute("DELETE FROM fnza_cuponeras_postulantes");
            vaciaCarpetaMc(carpeta);
        };
        // At 40 families (the year 2028) and at 400 (2027), the same campus otherwise.
        struct TamanoGen {
            int agno, familias;
        };
        const TamanoGen tamanos[] = {{2028, kFamiliasPostulantesMc / 10}, {2027, kFamiliasPostulantesMc}};
        // The generation's aims, at 40 families and at 400 (see the opening comment).
        const double objetivosGen[2] = {1.30, 1.29};
        const auto generaAgno = [&](int agno) {
            const finance::ResultadoCupon00 r = finance::GeneraCupon00(agno, c, carpeta);
            if (r.librosKalmeo == 0 || r.banco.registros == 0)
                throw std::runtime_error("the generation wrote no book or no record");
        };
        for (int t = 0; t < 2; ++t) {
            const int agno = tamanos[t].agno;
            const auto generacion = [&] { generaAgno(agno); };
            sinLibros00();
            int librosGen = 0;
            const std::vector<TraceEvent> eventosGen = bench::trazaDe(
                [&] {
                    const finance::ResultadoCupon00 r = finance::GeneraCupon00(agno, c, carpeta);
                    librosGen = r.librosKalmeo + r.librosWeb;
                },
                {&c});
            const auto archivosGen = archivosMc(carpeta);
            const std::string nombreGen = "cupones 00 de " + std::to_string(tamanos[t].familias) +
                                          " familias postulantes con su paso al banco";
            const int sentenciasGen = bench::sentenciasDe(eventosGen);
            std::printf("%s: %d sentencias, %d cuponeras, %zu archivos\n", nombreGen.c_str(), sentenciasGen, librosGen,
                        archivosGen.size());
            // Each book is its own transaction of two statements (the book, its coupon); the rest are
            // the run's own, whatever the families.
            bien = bench::withinAim("sentencias de la generación fuera de las dos de cada cuponera",
                                    sentenciasGen - 2 * librosGen, kSentenciasFijas00) &&
                   bien;
            // The same books by hand, then the program's again: both leave what the other would.
            sinLibros00();
            generacionDesnuda(bare.dbc(), agno, carpeta, archivosGen);
            const qint64 librosDesnudos =
                db.connection().scalar("SELECT COUNT(*) FROM fnza_cuponeras_postulantes WHERE esta_fin = 'PE'").toLongLong();
            if (librosDesnudos != librosGen)
                throw std::runtime_error("the hand-written generation wrote another number of books");
            const std::string comparacionGen = nombreGen + ", the same generation by hand";
            comparacion.atMost(comparacionGen, objetivosGen[t],
                               {generacion, [&] { generacionDesnuda(bare.dbc(), agno, carpeta, archivosGen); }, sinLibros00},
                               {5, 0.5});
            comparacion.shown(nombreGen + ", its statements replayed bare (the layer's overhead)",
                              {generacion,
                               [&] {
                                   bench::repiteSentencias(bare, eventosGen);
                                   escribeArchivosMc(carpeta, archivosGen);
                               },
                               sinLibros00},
                              {3, 0.5});
        }
        // Both sizes in turns, each run from no applicant book: size after size, each in its
        // comparison's rounds, the growth read 1.4 in one quiet run and 1.0 in another.
        const auto generacionDe = [&](int t) {
            return bench::Sized{[&, t] { generaAgno(tamanos[t].agno); }, sinLibros00};
        };
        const bench::Growth crecimientoGen = bench::growthInTurns(generacionDe(0), generacionDe(1), 5);
        const double tiemposGen[2] = {1e3 * crecimientoGen.small, 1e3 * crecimientoGen.large};
        bien = bench::withinTimeAim("tiempo de la generación con 400 familias contra 40 (" +
                                        std::to_string(tiemposGen[0]) + " ms, " + std::to_string(tiemposGen[1]) + " ms)",
                                    tiemposGen[1] / tiemposGen[0], 1.9) &&
               bien;

        // Ten coupons of a book modified: put back as they were before each run.
        const qint64 libro = 250;
        const auto ctxMc = [&] {
            QList<qint64> folios;
            const platform::RecordSet rs =
                c.query("SELECT folio_cupon FROM fnza_deta_cupones WHERE folio_cuponera = ? AND estado = 'PE' "
                        "ORDER BY folio_cupon", {libro});
            for (qsizetype i = 0; i < rs.recordCount(); ++i)
                folios << rs.at(i, 0).toLongLong();
            return finance::LeeContextoCupon(finance::ModoCupon::Modificar, libro, folios, c);
        };
        const QString carpetaMod = dir.filePath(QStringLiteral("modificacion"));
        const auto reponeLibro = [&] {
            platform::Connection& s = db.connection();
            s.execute("DELETE FROM fnza_deta_cupones WHERE folio_cuponera = ? AND loginusuario = 'BENCH'", {libro});
            s.execute("UPDATE fnza_deta_cupones SET estado = 'PE' WHERE folio_cuponera = ?", {libro});
            s.execute("DELETE FROM fnza_log_cuponeras");
            vaciaCarpetaMc(carpetaMod);
        };
        reponeLibro();
        finance::ContextoCupon ctx = ctxMc();
        if (finance::CuponesTratados(ctx).size() != 10)
            throw std::runtime_error("the book has not ten live coupons");
        const finance::NuevosDatosCupon datosMod{QStringLiteral("45000"), 5, QStringLiteral("1")};
        const auto modificaDe = [&](const finance::ContextoCupon& de) {
            const finance::ResultadoAccionCupon r = finance::EjecutaAccionCupon(
                de, datosMod, QDir(carpetaMod).filePath(QStringLiteral("nuevos.bci")), QDate(2026, 4, 15), c);
            if (!r.falla.isEmpty() || r.cupones != int(de.filas.size()) || r.nuevosCupones.size() != de.filas.size())
                throw std::runtime_error("the modification failed: " + r.falla.toStdString());
        };
        const auto modificacion = [&] { modificaDe(ctx); };
        // The statements of ten coupons' modification and of five's: as by hand, none a coupon.
        finance::ContextoCupon ctx5 = ctx;
        ctx5.filas = ctx.filas.mid(0, 5);
        modificaDe(ctx5);  // what a process reads once, left out of the count
        reponeLibro();
        const int sentencias5 = bench::sentenciasDe(bench::trazaDe([&] { modificaDe(ctx5); }, {&c}));
        reponeLibro();
        const std::vector<TraceEvent> eventosMod = bench::trazaDe(modificacion, {&c});
        const auto archivosMod = archivosMc(carpetaMod);
        const std::string nombreMod = "modificación de 10 cupones de una cuponera";
        const int sentencias10 = bench::sentenciasDe(eventosMod);
        std::printf("%s: %d sentencias (%d con 5 cupones)\n", nombreMod.c_str(), sentencias10, sentencias5);
        bien = bench::withinAim("sentencias de la modificación de 10 cupones más allá de las de 5", sentencias10 - sentencias5,
                                0) &&
               bien;
        bien = bench::withinAim("sentencias de la modificación de 10 cupones", sentencias10, kSentenciasModificacion) && bien;
        bench::BareOdbc bareMod(test::mariadbConnectionString(db.account(), db.name()).toStdString());
        comparacion.atMost(nombreMod + ", the same modification by hand", 1.42,
                           {modificacion, [&] { modificacionAMano(bareMod.dbc(), ctx, datosMod, carpetaMod, archivosMod); },
                            reponeLibro});
        comparacion.shown(nombreMod + ", its statements replayed bare (the layer's overhead)",
                          {modificacion,
                           [&] {
                               bench::repiteSentencias(bare, eventosMod);
                               escribeArchivosMc(carpetaMod, archivosMod);
                           },
                           reponeLibro});
        // The pending books' fill at 100 and at 1,000 guardians to review, its tables analysed (last:
        // the figures above are taken as the seeding left the statistics).
        const auto llenado = [&] {
            if (finance::CasosPendientes(c).isEmpty())
                throw std::runtime_error("no guardian to review");
        };
        const int revisiones[2] = {kRevisionMc / 10, kRevisionMc};
        // Near today's figures at each size (see the opening comment).
        const double objetivosPend[2] = {1.26, 1.09};
        const std::string tamanosPend[2] = {std::to_string(revisiones[0]) + " guardians",
                                            std::to_string(revisiones[1]) + " guardians"};
        bench::AtSize pendientes[2];
        for (int t = 0; t < 2; ++t) {
            revisionMc(db.connection(), revisiones[t]);
            const std::string nombrePend = "Nuevas Cuponeras, " + tamanosPend[t] + " to review";
            bench::onceWithoutAnalyze(nombrePend, llenado, [&] { pendientesAMano(bare.dbc()); });
            db.connection().execute("ANALYZE TABLE fnza_apoderado_revisar, fnza_mensualidad, apoderados, "
                                    "hist_cod_colegio, fnza_cuponeras, fnza_deta_cupones");
            if (pendientesAMano(bare.dbc()).size() != size_t(finance::CasosPendientes(c).size()))
                throw std::runtime_error("the fill by hand lists another number of guardians");
            const std::string comparacionPend = nombrePend + " / the same fill by hand";
            comparacion.atMost(comparacionPend, objetivosPend[t], {llenado, [&] { pendientesAMano(bare.dbc()); }});
            pendientes[t] = {double(bench::statementsOf(llenado)),
                             bench::oursSeconds(comparacion, comparacionPend, llenado)};
        }
        bien = bench::holdsAtBothSizes("Nuevas Cuponeras", "fill", tamanosPend, pendientes, kSentenciasPendientes,
                                       7.5) &&
               bien;
        return comparacion.exitCode() != 0 || !bien ? 1 : 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_mantencion_cupones: %s\n", e.what());
        return 2;
    }
}
