// The cash desk's payment window against the least work written by hand through bare ODBC, in the
// same run: the fix-ups every opening runs over the whole book (200,000 fee details, 140,000 month
// rows, a share of them out of line before each run; arreglosAMano below) and the guardian search
// by name over 5,000 guardians as a cashier types (busquedaAMano below). Aim: ours at most 1.5
// times the hand-written work; the fix-ups in at most kMaxSentencias statements.
//
// The booking of receipts (crear_boleta and the audit row, one transaction a receipt, as the cash
// desk and every other caller book one) against the least work written by hand: 200 receipts of ten
// months each, at most 1.11 times: the program runs a little faster than that form (about 0.82 to
// 0.85 on a quiet machine, since a receipt's transaction right after another's commit begins without an
// exchange of its own; about 1.03 before), so the aim is held near its figure and a booking twice
// as slow fails. The statements per receipt the same at one month and at ten, and 200 receipts in
// at most twelve times the time of 20 (each size timed three times in turns, the medians compared:
// one run of 20 receipts is a few tens of milliseconds).

#include "bench_support.h"
#include "common/login_state.h"
#include "common/patron_like.h"
#include "data/bitacoras.h"
#include "data/mensualidades.h"
#include "finance/cashdesk/boletas.h"
#include "finance/cashdesk/caja_electronica.h"
#include "finance/cashdesk/pago_caja.h"
#include "platform/database.h"
#include "testkit/test_database.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using namespace kalmeo;
using bench::BareOdbc;
using bench::Comparison;

constexpr double kObjetivo = 1.5;
// The booking's: see the opening comment.
constexpr double kObjetivoReserva = 1.11;
// What the electronic desk's fix-ups send (bench_arreglos_caja holds each window's the same way).
constexpr int kMaxSentencias = 11;
constexpr int kDetalles = 200000;
constexpr int kMeses = 140000;
constexpr int kApoderados = 5000;

// A statement prepared on a bare session with whole numbers or texts bound, its rows fetched as
// text.
std::vector<std::vector<std::string>> ejecuta(SQLHDBC sesion, const std::string& sql, const std::vector<qint64>& numeros,
                                              const std::vector<std::string>& textos = {})
{
    SQLHSTMT st;
    BareOdbc::check(SQLAllocHandle(SQL_HANDLE_STMT, sesion, &st), "stmt");
    BareOdbc::check(SQLPrepare(st, (SQLCHAR*)sql.c_str(), SQL_NTS), "prepare");
    std::vector<SQLBIGINT> valores(numeros.begin(), numeros.end());
    std::vector<SQLLEN> largos(numeros.size() + textos.size());
    SQLUSMALLINT p = 1;
    for (size_t i = 0; i < valores.size(); ++i, ++p)
        BareOdbc::check(SQLBindParameter(st, p, SQL_PARAM_INPUT, SQL_C_SBIGINT, SQL_BIGINT, 0, 0, &valores[i], 0,
                                         &largos[i]),
                        "bind");
    for (size_t i = 0; i < textos.size(); ++i, ++p) {
        largos[valores.size() + i] = static_cast<SQLLEN>(textos[i].size());
        BareOdbc::check(SQLBindParameter(st, p, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR, textos[i].size(), 0,
                                         (SQLPOINTER)textos[i].data(), 0, &largos[valores.size() + i]),
                        "bind");
    }
    BareOdbc::check(SQLExecute(st), "execute");
    auto filas = bench::fetchedRows(st);
    SQLFreeHandle(SQL_HANDLE_STMT, st);
    return filas;
}

// The name search as a person would write it by hand to be fast: the text's first word narrows the
// first surname through its index (a full name that begins with the text has a first surname that
// begins with that word, or none), the whole name is matched on the rows it leaves, and a guardian
// counts only with a month row, looked up by its RUT; the RUT goes with each name. The text's
// wildcards are taken as letters. Prepared once (kSqlBusquedaAMano), run at each keystroke.
const char* const kSqlBusquedaAMano =
    "SELECT a.ape1_apo, a.ape2_apo, a.noms_apo, a.rut_apo FROM apoderados a WHERE (a.ape1_apo LIKE ? ESCAPE '!' "
    "OR a.ape1_apo IS NULL) AND CONCAT_WS(' ', a.ape1_apo, a.ape2_apo, a.noms_apo) LIKE ? ESCAPE '!' AND EXISTS "
    "(SELECT 1 FROM fnza_mensualidad m WHERE m.run_apo = a.rut_apo) ORDER BY 1, 2, 3, 4";
std::vector<std::pair<std::string, std::string>> busquedaAMano(bench::PreparedBare& busqueda, const std::string& texto)
{
    using kalmeo::common::Coincidencia;
    using kalmeo::common::PatronLike;
    std::vector<std::pair<std::string, std::string>> nombres;
    for (const auto& f : busqueda.rows({PatronLike(QString::fromStdString(texto.substr(0, texto.find(' '))),
                                                   Coincidencia::Prefijo),
                                        PatronLike(QString::fromStdString(texto), Coincidencia::Prefijo)}))
        nombres.emplace_back(f[0] + ' ' + f[1] + ' ' + f[2], f[3]);
    return nombres;
}

// The book: guardians with ten month rows each across the years 2018 to 2026, one or two fee
// details under each month row, paid, partly paid, unpaid or over-credited; some in frozen states.
void creaLibro(platform::Connection& c)
{
    c.execute(QStringLiteral(
                  "INSERT INTO fnza_mensualidad (run_apo, colegio, mes, agno, fech_venc, monto_mens, abono_mens, "
                  "estado_mens) SELECT CONCAT(LPAD((seq - 1) DIV 10, 8, '0'), '-K'), 'QRB001', 3 + (seq - 1) MOD 10, "
                  "2018 + ((seq - 1) DIV 10) MOD 9, '2026-03-10', 100000, "
                  "CASE seq MOD 4 WHEN 0 THEN 100000 WHEN 1 THEN 0 WHEN 2 THEN 40000 ELSE 120000 END, "
                  "CASE seq MOD 4 WHEN 0 THEN 'clda' WHEN 1 THEN 'impg' WHEN 2 THEN 'abon' ELSE 'cred' END "
                  "FROM seq_1_to_%1")
                  .arg(kMeses));
    c.execute(QStringLiteral(
                  "INSERT INTO fnza_detalle_mensualidad (folio_mens, run_alu, colegio, concepto, mes, agno, fech_venc, "
                  "monto_total, monto_exen_desc, monto_tot_cuota, monto_abono, estado_dtll) "
                  "SELECT m.folio_mens, CONCAT('A', s.seq), 'QRB001', 'esco', m.mes, m.agno, m.fech_venc, 100000, "
                  "IF(s.seq MOD 50 = 0, 5000, 0), 100000, "
                  "CASE s.seq MOD 4 WHEN 0 THEN 100000 WHEN 1 THEN 0 WHEN 2 THEN 40000 ELSE 120000 END, "
                  "CASE WHEN s.seq MOD 97 = 0 THEN 'reti' WHEN s.seq MOD 4 = 0 THEN 'clda' WHEN s.seq MOD 4 = 1 "
                  "THEN 'impg' WHEN s.seq MOD 4 = 2 THEN 'abon' ELSE 'cred' END "
                  "FROM seq_1_to_%1 s JOIN fnza_mensualidad m ON m.folio_mens = 1 + (s.seq - 1) MOD %2")
                  .arg(kDetalles)
                  .arg(kMeses));
    // Guardians with names a cashier types, the first 5,000 of the book.
    c.execute(QStringLiteral(
                  "INSERT INTO apoderados (rut_apo, ape1_apo, ape2_apo, noms_apo) "
                  "SELECT CONCAT(LPAD(seq - 1, 8, '0'), '-K'), "
                  "ELT(1 + seq MOD 12, 'GONZALEZ', 'MUNOZ', 'ROJAS', 'DIAZ', 'PEREZ', 'SOTO', 'CONTRERAS', 'SILVA', "
                  "'MARTINEZ', 'SEPULVEDA', 'MORALES', 'RODRIGUEZ'), "
                  "ELT(1 + (seq DIV 12) MOD 10, 'LOPEZ', 'FUENTES', 'TORRES', 'ARAYA', 'FLORES', 'ESPINOZA', "
                  "'VALENZUELA', 'CASTILLO', 'TAPIA', 'REYES'), "
                  "ELT(1 + (seq DIV 120) MOD 8, 'MARIA JOSE', 'JUAN PABLO', 'CAROLINA', 'FRANCISCO', 'CONSTANZA', "
                  "'IGNACIO', 'VALENTINA', 'SEBASTIAN') FROM seq_1_to_%1")
                  .arg(kApoderados));
    c.execute("ANALYZE TABLE fnza_mensualidad, fnza_detalle_mensualidad, apoderados");
}

// Before each run: some rows out of line again, as payments and hand corrections leave them.
// The electronic desk's opening fix-ups as a person would write them to be fast: one set-based
// UPDATE each, the rows out of line found through the book's flag indexes (a state flag and the
// year on each table; the exemptions through their own index), the frozen states left out and an
// unchanged row not written.
QStringList arreglosAMano()
{
    const QString detalle = QStringLiteral(
        "CASE WHEN monto_tot_cuota = monto_abono THEN 'clda' "
        "WHEN monto_tot_cuota > monto_abono AND monto_abono > 0 THEN 'abon' "
        "WHEN monto_tot_cuota > monto_abono AND monto_abono = 0 THEN 'impg' "
        "WHEN monto_tot_cuota < monto_abono AND monto_tot_cuota > 0 THEN 'cred' "
        "ELSE estado_dtll END");
    const QString mes = QStringLiteral(
        "CASE WHEN monto_mens = abono_mens THEN 'clda' "
        "WHEN monto_mens > abono_mens AND abono_mens > 0 THEN 'abon' "
        "WHEN monto_mens > abono_mens AND abono_mens = 0 THEN 'impg' "
        "WHEN monto_mens < abono_mens THEN 'cred' "
        "ELSE estado_mens END");
    return {
        QStringLiteral("UPDATE fnza_detalle_mensualidad SET estado_dtll = %1 WHERE arreglo_estado = 1 AND agno >= ? "
                       "AND estado_dtll NOT IN ('nula', 'reti', 'rpto') AND estado_dtll <> %1")
            .arg(detalle),
        QStringLiteral("UPDATE fnza_mensualidad SET estado_mens = %1 WHERE arreglo_estado = 1 AND agno >= ? "
                       "AND estado_mens NOT IN ('nula', 'reti', 'rpto') AND estado_mens <> %1")
            .arg(mes),
        QStringLiteral("UPDATE fnza_detalle_mensualidad SET monto_exen_tipo_pago = monto_exen_tipo_pago "
                       "+ monto_exen_desc, monto_exen_desc = 0 WHERE agno > ? AND monto_exen_desc > 0"),
    };
}

void desordena(platform::Connection& c)
{
    c.execute("UPDATE fnza_detalle_mensualidad SET estado_dtll = 'impg' WHERE folio_dtll MOD 100 = 7 "
              "AND estado_dtll NOT IN ('reti', 'impg')");
    c.execute("UPDATE fnza_detalle_mensualidad SET monto_exen_desc = 2500 WHERE folio_dtll MOD 400 = 11");
    c.execute("UPDATE fnza_mensualidad SET estado_mens = 'impg' WHERE folio_mens MOD 100 = 7 AND estado_mens <> 'impg'");
}

// A family a receipt: guardian G<r>, student A<r>, ten months of 2025 of 50,000 each, one detail a
// month row.
void creaFamilias(platform::Connection& c, int familias)
{
    c.execute(QStringLiteral("INSERT INTO fnza_mensualidad (run_apo, colegio, mes, agno, fech_venc, monto_mens, "
                             "abono_mens, estado_mens) SELECT CONCAT('G', 1 + (seq - 1) DIV 10), 'QRB001', "
                             "3 + (seq - 1) MOD 10, 2025, MAKEDATE(2025, 1) + INTERVAL (2 + (seq - 1) MOD 10) MONTH "
                             "+ INTERVAL 9 DAY, 50000, 0, 'impg' FROM seq_1_to_%1")
                  .arg(familias * 10));
    c.execute("INSERT INTO fnza_detalle_mensualidad (folio_mens, run_alu, colegio, concepto, mes, agno, fech_venc, "
              "monto_total, monto_tot_cuota, monto_abono, estado_dtll) SELECT folio_mens, CONCAT('A', SUBSTRING(run_apo, 2)), "
              "'QRB001', 'esco', mes, agno, fech_venc, 50000, 50000, 0, 'impg' FROM fnza_mensualidad WHERE agno = 2025");
    c.execute("ANALYZE TABLE fnza_mensualidad, fnza_detalle_mensualidad, fnza_boletas, fnza_movimientos_mensualidad");
}

void vaciaLibro(platform::Connection& c)
{
    c.execute("DELETE FROM fnza_boletas");
    c.execute("DELETE FROM fnza_movimientos_mensualidad");
    c.execute("DELETE FROM fnza_dtll_mvto");
    c.execute("DELETE FROM fnza_historico_log");
    c.execute("UPDATE fnza_detalle_mensualidad SET monto_abono = 0, estado_dtll = 'impg', fech_pago = '0000-00-00'");
    c.execute("UPDATE fnza_mensualidad SET abono_mens = 0, estado_mens = 'impg', fech_pago = '0000-00-00'");
}

}  // namespace

const std::string kBoletas = "Receipts of ten months booked, 200 receipts: ours / the least work";

bool midenBoletas(Comparison& compare)
{
    constexpr int kChico = 20, kGrande = 200, kMeses = 10;
    common::loginState().UsuarioActual = "CAJA1";
    common::loginState().NombreUsuario = "CAJERA";
    test::TestDatabase campus;
    platform::Connection& cn = campus.connection();
    creaFamilias(cn, kGrande);
    BareOdbc bare(test::mariadbConnectionString(campus.account(), campus.name()).toStdString());
    std::vector<std::vector<finance::FilaBoleta>> recibos(kGrande);
    const platform::RecordSet rs = cn.query("SELECT folio_dtll, run_alu FROM fnza_detalle_mensualidad ORDER BY folio_dtll");
    for (qsizetype i = 0; i < rs.recordCount(); ++i)
        recibos[static_cast<size_t>(rs.at(i, 1).toString().mid(1).toInt() - 1)].push_back(
            {rs.at(i, 0).toLongLong(), common::Pesos(50000), 1});
    const QDate dia(2025, 3, 8);
    const auto programa = [&](int n, int meses) {
        for (int r = 0; r < n; ++r) {
            const QString apo = QStringLiteral("G%1").arg(r + 1), alu = QStringLiteral("A%1").arg(r + 1);
            std::vector<finance::FilaBoleta> filas = recibos[static_cast<size_t>(r)];
            filas.resize(static_cast<size_t>(meses));
            platform::Transaction tx(cn);
            finance::crear_boleta(r + 1, "QRB001", apo, alu, dia, dia, common::Pesos(50000 * meses), "caja", "ctdo", filas,
                                  {}, {}, cn);
            data::BitacoraFinanzas(alu, apo, "Crear Boleta", "Se a AGREGADO AL LIBRO la boleta", r + 1, r + 1, cn);
            tx.commit();
        }
    };
    // The least work, a receipt as a person would book it by hand to be fast (each statement prepared
    // once and run again with the receipt's values), one transaction each: its details
    // and their month rows locked in one read, the folio checked, the receipt inserted, its movements
    // taken from the locked details in one statement, their links by the receipt's key in another,
    // the month rows and the details credited with their states derived in the statement, the audit
    // row. It leaves out nothing the program writes; the program adds the month rows' lock as a read
    // of its own and decides the states from the rows it locked.
    const QByteArray abonaMeses =
        ("UPDATE fnza_mensualidad m JOIN fnza_detalle_mensualidad d ON d.folio_mens = m.folio_mens SET m.estado_mens = " +
         data::sqlEstadoDerivado("m.estado_mens", "m.monto_mens", "(m.abono_mens + d.monto_tot_cuota - d.monto_abono)") +
         ", m.abono_mens = m.abono_mens + d.monto_tot_cuota - d.monto_abono, m.fech_pago = ?, "
         "m.colegio = LEFT(m.colegio, 6) WHERE d.folio_dtll IN (%1)")
            .toUtf8();
    const QByteArray abonaDetalles =
        ("UPDATE fnza_detalle_mensualidad SET colegio = LEFT(colegio, 6), monto_abono = monto_tot_cuota, "
         "fech_pago = ?, estado_dtll = " + data::sqlEstadoDerivado("estado_dtll", "monto_tot_cuota", "monto_abono") +
         " WHERE folio_dtll IN (%1)")
            .toUtf8();
    const auto enLista = [](QByteArray sql, int n) {
        QByteArray marcas;
        for (int i = 0; i < n; ++i)
            marcas += i == 0 ? "?" : ", ?";
        return sql.replace("%1", marcas);
    };
    bench::PreparedStatements preparadas(bare.dbc());
    const auto minimo = [&](int n, int meses) {
        // Each receipt its own transaction: with autocommit off, its first statement begins it.
        preparadas.autocommit(false);
        for (int r = 0; r < n; ++r) {
            const QString apo = QStringLiteral("G%1").arg(r + 1), alu = QStringLiteral("A%1").arg(r + 1);
            QVariantList folios;
            for (int m = 0; m < meses; ++m)
                folios << recibos[static_cast<size_t>(r)][static_cast<size_t>(m)].folioDtll;
            const QVariant folio = r + 1, fecha = dia;
            preparadas.run(enLista("SELECT d.folio_dtll, d.concepto, d.fech_venc, d.monto_tot_cuota, d.monto_abono, "
                                   "d.estado_dtll, m.monto_mens, m.abono_mens, m.estado_mens FROM "
                                   "fnza_detalle_mensualidad d JOIN fnza_mensualidad m ON m.folio_mens = d.folio_mens "
                                   "WHERE d.folio_dtll IN (%1) ORDER BY d.folio_dtll FOR UPDATE", meses),
                           folios);
            preparadas.run("SELECT folio_blta FROM fnza_boletas WHERE folio_blta_fisico = ? AND colegio6 = "
                           "'QRB001' AND tipo_doc = 'blta' AND tipo_blta = 3 AND espejo_2004 = 0 LIMIT 1",
                           {folio});
            preparadas.run("INSERT INTO fnza_boletas (fecha_ingreso, usuario_ingreso, folio_blta_fisico, "
                           "colegio, run_apo, run_alu, fecha_blta, fecha_pago, monto_blta, estado_blta, "
                           "cod_anulacion_blta, tipo_doc, tipo_blta) VALUES (NOW(), 'CAJERA', ?, 'QRB001', "
                           "?, ?, ?, ?, ?, 'aprb', 'none', 'blta', 3)",
                           {folio, apo, alu, fecha, fecha, 50000 * meses});
            preparadas.run(enLista("INSERT INTO fnza_movimientos_mensualidad (folio_dtll, fech_pago, proc_pago, "
                                   "tipo_pago, monto_pago, cod_concepto, fech_venc_cptos, estado_pago) SELECT folio_dtll, "
                                   "?, 'caja', 'ctdo', monto_tot_cuota - monto_abono, concepto, fech_venc, 'aprb' FROM "
                                   "fnza_detalle_mensualidad WHERE folio_dtll IN (%1) ORDER BY folio_dtll", meses),
                           QVariantList{fecha} + folios);
            preparadas.run(enLista("INSERT INTO fnza_dtll_mvto (folio_blta, folio_dtll, folio_mvto) SELECT b.folio_blta, "
                                   "v.folio_dtll, v.folio_mvto FROM fnza_boletas b JOIN fnza_movimientos_mensualidad v "
                                   "ON v.folio_mvto >= LAST_INSERT_ID() AND v.folio_dtll IN (%1) WHERE "
                                   "b.folio_blta_fisico = ? AND b.colegio6 = 'QRB001' AND b.tipo_doc = 'blta' AND "
                                   "b.tipo_blta = 3 AND b.espejo_2004 = 0", meses),
                           folios + QVariantList{folio});
            preparadas.run(enLista(abonaMeses, meses), QVariantList{fecha} + folios);
            preparadas.run(enLista(abonaDetalles, meses), QVariantList{fecha} + folios);
            preparadas.run("INSERT INTO fnza_historico_log (login_usuario, nombre_usuario, IP, PC, Fecha, "
                           "Hora, ci_alu, run_apo, accion, accion_detalle, folio_inicial, folio_final) VALUES "
                           "('CAJA1', 'CAJERA', '', '', CURDATE(), CURTIME(), ?, ?, 'Crear Boleta', "
                           "'Se a AGREGADO AL LIBRO la boleta', ?, ?)",
                           {alu, apo, folio, folio});
            preparadas.commit();
        }
        preparadas.autocommit(true);
    };
    compare.atMost(kBoletas, kObjetivoReserva,
                   {[&] { programa(kGrande, kMeses); }, [&] { minimo(kGrande, kMeses); }, [&] { vaciaLibro(cn); }},
                   {3, 0.1});

    // Statements per receipt at one month and at ten, and the time of each size, on an empty book.
    // The program's count leaves out its transactions' start and commit, which its layer sends as
    // connection attributes (the baseline's count has its commit).
    const auto sentencias = [&](const std::function<void(int, int)>& reserva, bool propias, int n, int meses) {
        vaciaLibro(cn);
        const quint64 antes = propias ? platform::statementsExecuted() : preparadas.sent();
        reserva(n, meses);
        const quint64 despues = propias ? platform::statementsExecuted() : preparadas.sent();
        return static_cast<double>(despues - antes) / n;
    };
    const double uno = sentencias(programa, true, kChico, 1), diez = sentencias(programa, true, kChico, kMeses);
    const bool constantes = uno == diez;
    std::printf("    statements per receipt: one month %.2f, ten months %.2f (aim: the same)%s; the least work %.2f and "
                "%.2f (commit included)\n",
                uno, diez, constantes ? "" : "  <-- AIM MISSED", sentencias(minimo, false, kChico, 1),
                sentencias(minimo, false, kChico, kMeses));
    const auto reserva = [&](int n) { return bench::Sized{[&, n] { programa(n, kMeses); }, [&] { vaciaLibro(cn); }}; };
    const bench::Growth tiempo = bench::growthInTurns(reserva(kChico), reserva(kGrande));
    const bool crece = bench::withinTimeAim("    time of 200 receipts over 20 receipts", tiempo.ratio(), 12);
    vaciaLibro(cn);
    return constantes && crece;
}

int benchmarkMain(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    Comparison compare(argc > 1 ? argv[1] : "");
    bool sentenciasOk = true;
    try {
        test::TestDatabase campus;
        platform::Connection& cn = campus.connection();
        creaLibro(cn);
        BareOdbc bare(test::mariadbConnectionString(campus.account(), campus.name()).toStdString());

        // Opening fix-ups.
        const QStringList sql = arreglosAMano();
        const finance::AjustesCaja ajustes;
        const std::vector<qint64> annos{ajustes.annoArregloEstados, ajustes.annoArregloEstados,
                                        ajustes.annoArregloExenciones};
        int sentencias = 0;
        // The fix-ups by hand on the program's own session (bench::sessionOf): on a session of their
        // own the ratio compared the two sessions too (medians 1.17 and 1.40 between quiet runs).
        const SQLHDBC sesion = bench::sessionOf(cn);
        const std::string arreglos =
            "Opening fix-ups, 200,000 fee details and 140,000 month rows: ours / its least work by hand";
        compare.atMost(
            arreglos, kObjetivo,
            {[&] {
                 const quint64 antes = platform::statementsExecuted();
                 finance::ArreglaLibroAlAbrir(cn);
                 sentencias = static_cast<int>(platform::statementsExecuted() - antes);
             },
             [&] {
                 for (int i = 0; i < sql.size(); ++i)
                     ejecuta(sesion, sql[i].toStdString(), {annos[static_cast<size_t>(i)]});
             },
             [&] { desordena(cn); }},
            {5, 0.1});
        if (compare.wanted(arreglos)) {
            sentenciasOk = sentencias <= kMaxSentencias;
            std::printf("    statements of the fix-ups: %d (aim: at most %d)%s\n", sentencias, kMaxSentencias,
                        sentenciasOk ? "" : "  <-- AIM MISSED");
        }

        // The name search as a cashier types a surname, a second surname and a name.
        const QStringList tecleos{"G", "GO", "GONZ", "GONZALEZ", "GONZALEZ T", "GONZALEZ TORRES C", "S", "SEP",
                                  "SEPULVEDA R", "M", "MUNOZ", "MUNOZ F"};
        bench::PreparedBare busqueda(bare.dbc(), kSqlBusquedaAMano);
        compare.atMost("Guardian search by name, 5,000 guardians, twelve keystrokes: ours / its least work by hand",
                       kObjetivo,
                       {[&] {
                            for (const QString& t : tecleos)
                                benchmark::DoNotOptimize(finance::BuscaApoderadosPorNombre(t, cn));
                        },
                        [&] {
                            for (const QString& t : tecleos)
                                benchmark::DoNotOptimize(busquedaAMano(busqueda, t.toStdString()));
                        }});
        if (compare.wanted(kBoletas))
            sentenciasOk = midenBoletas(compare) && sentenciasOk;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_caja: %s\n", e.what());
        return 2;
    }
    return compare.exitCode() != 0 || !sentenciasOk ? 1 : 0;
}
