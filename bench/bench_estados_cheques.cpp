// The cheque state windows against bare ODBC on the private MariaDB server, timed in interleaved
// rounds on a campus of 50,000 cheques:
//  - the opening passes of the management and follow-up windows (cleared cheques and the sixty-day
//    rule) with 2,000 cheques due, against the same lock, log insert and updates sent through bare
//    ODBC in one transaction; and the statements they send, the same with 20 cheques due as with
//    2,000;
//  - the follow-up workbook of 10,000 cheques, against a bare fetch of the same query writing the
//    same cells in the same kind of workbook;
//  - the follow-up grid of 5,000 cheques, against a bare fetch writing the same cells in the grid.
// Prints the ratios and exits 1 when a median ratio is above its aim.

#include "bench_support.h"

#include "common/conexion.h"
#include "common/login_state.h"
#include "common/ui/listas.h"
#include "finance/cheques/estados_cheques.h"
#include "finance/cheques/seguimiento_cheques.h"
#include "platform/ui/grid.h"
#include "platform/workbook.h"
#include "support/test_database.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <cstdio>
#include <string>
#include <vector>

namespace {

using namespace kalmeo;

constexpr int kCheques = 50000;
constexpr int kVencidos = 2000;  // 1..2000: in portfolio, dated a year and a half ago
// 2001..12000: the workbook's range (June 2025); 12001..17000: the grid's (July 2025).
const QDate kDesdePlanilla(2025, 6, 1), kHastaPlanilla(2025, 6, 30);
const QDate kDesdeGrilla(2025, 7, 1), kHastaGrilla(2025, 7, 31);

QString rutEstados(int i)
{
    return QStringLiteral("%1-2").arg(20000000 + i % 5000);
}

void insertaEstados(platform::Connection& cn, const QString& cabeza, int total, const std::function<QString(int)>& fila)
{
    QStringList lote;
    for (int i = 0; i < total; ++i) {
        lote << fila(i);
        if (lote.size() == 1000 || i == total - 1) {
            cn.execute(cabeza + lote.join(QLatin1Char(',')));
            lote.clear();
        }
    }
}

QString fechaEstados(int folio)
{
    if (folio <= kVencidos)
        return QStringLiteral("2025-05-10");
    if (folio <= 12000)
        return kDesdePlanilla.addDays((folio - kVencidos) % 30).toString(Qt::ISODate);
    if (folio <= 17000)
        return kDesdeGrilla.addDays(folio % 31).toString(Qt::ISODate);
    return QStringLiteral("2027-03-10");  // not due yet
}

void cargaEstados(platform::Connection& cn)
{
    cn.execute("INSERT INTO establecimientos (nom_est) VALUES ('COLEGIO BRISA')");
    cn.execute("INSERT INTO fnza_cod_banco (banco, descripcion) VALUES ('016', 'BCI')");
    insertaEstados(cn, "INSERT INTO apoderados (rut_apo, ape1_apo, ape2_apo, noms_apo) VALUES ", 5000,
                   [](int i) { return QStringLiteral("('%1', 'APELLIDO', 'MATERNO', 'NOMBRE %2')").arg(rutEstados(i)).arg(i); });
    // The due ones in portfolio with follow-up 1; the rest cleared ("Cobrado", 4) or, not due yet, in
    // portfolio.
    insertaEstados(cn, "INSERT INTO fnza_cheques_recibidos (folio_chq, run_apo, banco, cta_cte, chq_serie, chq_numero, "
                       "chq_fecha, run_titular, nom_titular, monto_chq, estado_chq, cod_estado, agno) VALUES ",
                   kCheques, [](int i) {
                       const int folio = i + 1;
                       const bool vencido = folio <= kVencidos, futuro = folio > 17000;
                       return QStringLiteral("(%1, '%2', '016', '%3', 'A', '%1', '%4', '%2', 'TITULAR %1', %5, '%6', %7, 2025)")
                           .arg(folio)
                           .arg(rutEstados(i))
                           .arg(QStringLiteral("%1").arg(i % 997, 5, 10, QLatin1Char('0')))
                           .arg(fechaEstados(folio))
                           .arg(100000 + i)
                           .arg(vencido || futuro ? QStringLiteral("cart") : QStringLiteral("clda"))
                           .arg(vencido || futuro ? 1 : 4);
                   });
}

void reponeVencidos(platform::Connection& cn, int cuantos)
{
    cn.execute("UPDATE fnza_cheques_recibidos SET estado_chq = 'cart', cod_estado = 1 WHERE folio_chq <= ?", {cuantos});
    cn.execute("DELETE FROM fnza_chq_log");
}

// The two passes as a plain program would send them.
void pasesBare(SQLHDBC dbc)
{
    SQLSetConnectAttr(dbc, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF), 0);
    bench::bareRows(dbc, "SELECT folio_chq FROM fnza_cheques_recibidos WHERE estado_chq = 'cart' AND chq_fecha < CURDATE() "
                         "ORDER BY folio_chq FOR UPDATE");
    bench::bareRows(dbc, "INSERT INTO fnza_chq_log (folio_chq, estado_anterior, estado_actual, fecha, usuario, ip, proceso) "
                         "SELECT folio_chq, 'cart', 'clda', NOW(), 'bench', '', 'cambio masivo' FROM fnza_cheques_recibidos "
                         "WHERE estado_chq = 'cart' AND chq_fecha < CURDATE() ORDER BY folio_chq");
    bench::bareRows(dbc, "UPDATE fnza_cheques_recibidos SET estado_chq = 'clda' WHERE estado_chq = 'cart' "
                         "AND chq_fecha < CURDATE()");
    SQLEndTran(SQL_HANDLE_DBC, dbc, SQL_COMMIT);
    SQLSetConnectAttr(dbc, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON), 0);
    bench::bareRows(dbc, "UPDATE fnza_cheques_recibidos SET cod_estado = 3 WHERE cod_estado = 1 "
                         "AND chq_fecha < CURDATE() - INTERVAL 61 DAY");
}

void pasesNuestros(platform::Connection& cn)
{
    finance::cambio_masivo_cobrados(cn);
    finance::cambio_masivo_60_dias(cn);
}

// The workbook's query, as the export sends it, with the range written in.
std::string planillaSql(const QDate& desde, const QDate& hasta)
{
    return "SELECT e.nom_est, c.run_titular, c.nom_titular, c.run_apo, CONCAT_WS(' ', a.noms_apo, a.ape1_apo, a.ape2_apo), "
           "s.run_alu, CONCAT_WS(' ', p.ape_pat_alu, p.ape_mat_alu, p.nom_alu), b.descripcion, c.cta_cte, "
           "CONCAT(c.chq_serie, '-', c.chq_numero), c.chq_fecha, c.monto_chq, ec.estado, COALESCE(f.factoring, ''), "
           "COALESCE(d.estado, '') FROM fnza_cheques_recibidos c JOIN apoderados a ON a.rut_apo = c.run_apo "
           "JOIN fnza_cod_banco b ON b.banco = c.banco JOIN fnza_estados_cheques ec ON ec.cod_est = c.cod_estado "
           "JOIN (SELECT nom_est FROM establecimientos LIMIT 1) e "
           "LEFT JOIN fnza_codigos_cheque_devuelto d ON d.cod_est = c.cod_devuelto "
           "LEFT JOIN fnza_factoring f ON f.cod_fac = c.cod_factoring "
           "LEFT JOIN (SELECT DISTINCT v.folio_chq, v.run_alu FROM fnza_chq_mvto v "
           "JOIN postulantes q ON q.ci_alu = v.run_alu) s ON s.folio_chq = c.folio_chq "
           "LEFT JOIN postulantes p ON p.ci_alu = s.run_alu WHERE c.chq_fecha BETWEEN '" +
           desde.toString(Qt::ISODate).toStdString() + "' AND '" + hasta.toString(Qt::ISODate).toStdString() + "'";
}

qint64 planillaBare(SQLHDBC dbc, const QString& ruta)
{
    const auto filas = bench::bareRows(dbc, planillaSql(kDesdePlanilla, kHastaPlanilla));
    platform::Workbook libro(ruta);
    platform::CellFormat miles;
    miles.numbers = QStringLiteral("#,##0");
    for (int col = 0; col < 15; ++col)
        libro.writeText(0, col, QStringLiteral("Columna"));
    for (size_t i = 0; i < filas.size(); ++i) {
        const int fila = static_cast<int>(i) + 1;
        for (int col = 0; col < 15; ++col) {
            const QString texto = QString::fromStdString(filas[i][static_cast<size_t>(col)]);
            if (col == 10)
                libro.writeDate(fila, col, QDate::fromString(texto, Qt::ISODate));
            else if (col == 11)
                libro.writeNumber(fila, col, texto.toDouble(), miles);
            else
                libro.writeText(fila, col, texto);
        }
    }
    libro.close();
    return static_cast<qint64>(filas.size());
}

std::string grillaSql()
{
    return "SELECT c.folio_chq, c.cta_cte, CONCAT(c.chq_serie, ' ', c.chq_numero), c.monto_chq, c.chq_fecha, "
           "c.run_titular, c.nom_titular, e.estado, COALESCE(f.factoring, ''), COALESCE(d.estado, '') "
           "FROM fnza_cheques_recibidos c JOIN fnza_estados_cheques e ON e.cod_est = c.cod_estado "
           "LEFT JOIN fnza_factoring f ON f.cod_fac = c.cod_factoring "
           "LEFT JOIN fnza_codigos_cheque_devuelto d ON d.cod_est = c.cod_devuelto "
           "WHERE c.chq_fecha BETWEEN '" +
           kDesdeGrilla.toString(Qt::ISODate).toStdString() + "' AND '" + kHastaGrilla.toString(Qt::ISODate).toStdString() +
           "'";
}

void grillaBare(SQLHDBC dbc, platform::FlexGrid& g)
{
    const auto filas = bench::bareRows(dbc, grillaSql());
    g.clear();
    g.setRows(static_cast<int>(filas.size()) + 1);
    g.setCols(11);
    for (size_t i = 0; i < filas.size(); ++i)
        for (int c = 0; c < 10; ++c)
            g.setTextMatrix(static_cast<int>(i) + 1, c + 1, QString::fromStdString(filas[i][static_cast<size_t>(c)]));
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    try {
        test::TestDatabase campus;
        auto& login = common::loginState();
        login.NombreUsuario = QStringLiteral("Bench");
        login.UsuarioActual = QStringLiteral("bench");
        platform::Connection& cn = campus.connection();
        cargaEstados(cn);
        bench::BareOdbc bare(test::mariadbConnectionString(campus.account(), campus.name()).toStdString());
        bench::Comparison comparacion(argc > 1 ? argv[1] : "");
        QTemporaryDir carpeta;

        // The statements the passes send do not grow with the cheques due.
        const auto sentencias = [&](int vencidos) {
            reponeVencidos(cn, vencidos);
            const quint64 antes = platform::statementsExecuted();
            pasesNuestros(cn);
            return platform::statementsExecuted() - antes;
        };
        const quint64 con20 = sentencias(20), con2000 = sentencias(kVencidos);
        const qint64 movidos = cn.scalar("SELECT COUNT(*) FROM fnza_chq_log").toLongLong();
        std::printf("opening passes: %llu statements with 20 cheques due, %llu with %d (%lld logged)\n",
                    static_cast<unsigned long long>(con20), static_cast<unsigned long long>(con2000), kVencidos,
                    static_cast<long long>(movidos));
        const bool constantes = con20 == con2000 && movidos == kVencidos;
        if (!constantes)
            std::printf("  <-- AIM MISSED: the statements grow with the cheques due, or a due cheque was not logged\n");

        comparacion.atMost("opening passes, 2,000 of 50,000 cheques due", 1.5,
                           {[&] { pasesNuestros(cn); }, [&] { pasesBare(bare.dbc()); },
                            [&] { reponeVencidos(cn, kVencidos); }});

        const QString nuestra = QDir(carpeta.path()).filePath(QStringLiteral("nuestra.xlsx"));
        const QString plana = QDir(carpeta.path()).filePath(QStringLiteral("plana.xlsx"));
        const qint64 filas = finance::exporta_planilla_cheques(finance::ExportaPor::Fechas, kDesdePlanilla, kHastaPlanilla,
                                                               nuestra, {}, cn);
        if (filas != planillaBare(bare.dbc(), plana) || filas != 10000)
            throw std::runtime_error("the workbooks differ in rows");
        comparacion.atMost("follow-up workbook, 10,000 cheques", 1.5,
                           {[&] {
                                finance::exporta_planilla_cheques(finance::ExportaPor::Fechas, kDesdePlanilla,
                                                                  kHastaPlanilla, nuestra, {}, cn);
                            },
                            [&] { planillaBare(bare.dbc(), plana); }});

        platform::FlexGrid grilla, grillaPlana;
        const auto llena = [&] {
            common::LlenaGrillaRecordset(grilla, finance::ChequesSeguimientoPorFecha(kDesdeGrilla, kHastaGrilla, cn), true);
        };
        llena();
        grillaBare(bare.dbc(), grillaPlana);
        if (grilla.rows() != 5001 || grillaPlana.rows() != 5001)
            throw std::runtime_error("the grids differ in rows");
        comparacion.atMost("follow-up grid, 5,000 cheques", 2.0, {llena, [&] { grillaBare(bare.dbc(), grillaPlana); }});
        return constantes ? comparacion.exitCode() : 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_estados_cheques: %s\n", e.what());
        return 2;
    }
}
