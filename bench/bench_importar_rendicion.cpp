// The accounting rendition import ("Captura de chueques") of workbooks of 50 and of 500 cheque lines
// against a register of 50,000 cheques, against its least work through bare ODBC in interleaved
// rounds. An import is what "Examinar" runs once both questions are answered yes: the workbook read
// and checked, the folio tested, and the store (the folio's lock row, the folio tested again, the
// lines, the new portfolio cheques, one audit row) in one transaction. The least work is the same job
// written by hand to be fast: the workbook read bare, the folio tested, then in one transaction the
// lock row, the folio tested again, the register's cheques on the file's accounts read once to tell
// the repeats, and multi-row inserts of the lines, of the new cheques and of the audit row. Each run
// starts from the register as seeded (the lines, the new cheques and the audit rows taken away,
// untimed). One line in ten repeats a cheque of the register, one more repeats an earlier line.
// Aims: the ratio at most 1.5; at most 3 statements per line at both sizes; the time with 500 lines
// at most 12 times the time with 50. Exits 1 when an aim is missed.

#include "bench_sizes.h"
#include "bench_support.h"

#include "common/login_state.h"
#include "finance/cheques/importar_rendicion.h"
#include "platform/workbook.h"
#include "platform/workbook_reader.h"
#include "testkit/test_database.h"

#include <QCoreApplication>
#include <QSet>
#include <QTemporaryDir>

#include <cstdio>
#include <string>

namespace {

using namespace kalmeo;

constexpr int kChequesRegistro = 50000;
constexpr double kSentenciasPorLinea = 3;

QString cuentaRegistro(int i)
{
    return QStringLiteral("%1").arg(i % 20000, 8, 10, QLatin1Char('0'));
}

void cargaRegistro(platform::Connection& cn)
{
    cn.execute("INSERT INTO fnza_cod_banco (banco, descripcion) VALUES ('001', 'BANCO DE CHILE'), ('012', 'BANCO ESTADO')");
    bench::insertaEnLotes(cn,
                          "INSERT INTO fnza_cheques_recibidos (folio_chq, run_apo, banco, cta_cte, chq_serie, chq_numero, "
                          "chq_fecha, run_titular, nom_titular, monto_chq, estado_chq, cod_estado) VALUES ",
                          kChequesRegistro, [](int i) {
                              return QStringLiteral("(%1, '%2-K', '001', '%3', 'A', '%1', '2026-05-05', '%2-K', "
                                                    "'TITULAR %1', %4, 'cart', 1)")
                                  .arg(i + 1)
                                  .arg(10000000 + i % 9000)
                                  .arg(cuentaRegistro(i))
                                  .arg(40000 + i % 50 * 1000);
                          });
}

// A workbook of `lineas` cheque lines of folio `folio` (and a cash line in twenty).
void libroBench(const QString& ruta, int folio, int lineas)
{
    platform::Workbook libro(ruta);
    libro.writeNumber(0, 6, folio);
    libro.writeText(3, 21, QStringLiteral("Vencimiento"));
    int fila = 4;
    for (int i = 0; i < lineas; ++i, ++fila) {
        if (i % 20 == 19) {
            libro.writeText(fila, 0, QStringLiteral("04/03/2026"));
            libro.writeNumber(fila, 10, 15000);
            libro.writeText(fila, 21, QStringLiteral("04/03/2026"));
            ++fila;
        }
        // One in ten repeats a cheque of the register, one more the line before it.
        const int registro = i * 37 % kChequesRegistro;
        const bool delRegistro = i % 10 == 3;
        const int de = i % 10 == 7 ? i - 1 : i;
        libro.writeText(fila, 0, QStringLiteral("04/03/2026"));
        libro.writeNumber(fila, 1, 5000 + i);
        libro.writeNumber(fila, 2, 5000 + i);
        libro.writeNumber(fila, 3, 100000);
        libro.writeText(fila, 4, QStringLiteral("APODERADO %1").arg(i));
        libro.writeText(fila, 5, QStringLiteral("%1-K").arg(20000000 + i));
        libro.writeText(fila, 6, QStringLiteral("ALUMNO %1").arg(i));
        libro.writeText(fila, 7, QStringLiteral("%1-5").arg(23000000 + i));
        libro.writeText(fila, 8, QStringLiteral("1 A EB"));
        libro.writeText(fila, 9, QStringLiteral("MENSUALIDAD"));
        libro.writeText(fila, 14, delRegistro ? QStringLiteral("$%1").arg(40000 + registro % 50 * 1000)
                                               : QStringLiteral("$%1").arg(10000 + de));
        libro.writeText(fila, 15, QStringLiteral("%1-K").arg(20000000 + de));
        libro.writeText(fila, 16, QStringLiteral("TITULAR %1").arg(de));
        libro.writeText(fila, 17, QStringLiteral("BANCO DE CHILE"));
        libro.writeText(fila, 18, QStringLiteral("001"));
        libro.writeText(fila, 19, delRegistro ? cuentaRegistro(registro) : QStringLiteral("B%1").arg(de));
        libro.writeText(fila, 20, delRegistro ? QString::number(registro + 1) : QString::number(900000 + de));
        libro.writeText(fila, 21, QStringLiteral("05/%1/2027").arg(1 + de % 12, 2, 10, QLatin1Char('0')));
        libro.writeText(fila, 22, QStringLiteral("VIGENTE"));
        if (i % 4 == 1)
            libro.writeNumber(fila, 23, 3);
    }
    libro.close();
}

void importaNuestra(const QString& ruta, platform::Connection& cn)
{
    const finance::LecturaRendicionContable l = finance::LeeRendicionContable(ruta, cn);
    if (l.rechazo)
        throw std::runtime_error("import refused: " + l.rechazo->text.toStdString());
    if (!finance::GuardaRendicionContable(l, cn).guardado)
        throw std::runtime_error("import not stored");
}

struct LineaBare {
    QVariantList valores;  // the 24 columns
    QString cuenta, numero, titular;
    qint64 monto = 0;
    QString vence;
    QVariant estado;
};

QVariant numeroBare(const platform::SheetCell& c)
{
    if (c.isEmpty())
        return {};
    QString t = c.text.trimmed();
    t.remove(QLatin1Char('$')).remove(QLatin1Char('.'));
    return t;
}

// A statement of many markers prepared on the server and run once, as a hand-written program sends
// its multi-row inserts (the markers travel bound, not as text to parse).
void preparadaBare(SQLHDBC dbc, const QString& sql, const QVariantList& valores)
{
    SQLHSTMT st = SQL_NULL_HSTMT;
    bench::BareOdbc::check(SQLAllocHandle(SQL_HANDLE_STMT, dbc, &st), "stmt");
    const QByteArray texto = sql.toUtf8();
    const SQLRETURN preparada = SQLPrepare(st, (SQLCHAR*)texto.constData(), SQL_NTS);
    SQLRETURN rc = preparada;
    if (SQL_SUCCEEDED(preparada)) {
        const bench::BoundValues ligados(st, valores);
        rc = SQLExecute(st);
    }
    SQLFreeHandle(SQL_HANDLE_STMT, st);
    bench::BareOdbc::check(rc, "multi-row insert");
}

// The same import by hand.
void importaBare(const QString& ruta, SQLHDBC dbc)
{
    const auto hoja = platform::readSheet(ruta, QString());
    const qint64 folio = hoja->cell(1, 7).text.toLongLong();
    std::vector<LineaBare> lineas;
    for (int fila = 5; fila <= hoja->lastRow(); ++fila) {
        const auto celda = [&](int col) -> const platform::SheetCell& { return hoja->cell(fila, col); };
        const QVariant monto = numeroBare(celda(15));
        if (monto.isNull() || celda(22).text.size() <= 8)
            continue;
        LineaBare l;
        for (int col = 1; col <= 24; ++col) {
            const bool numerica = (col >= 2 && col <= 4) || (col >= 11 && col <= 15) || col == 24;
            l.valores << (numerica ? numeroBare(celda(col)) : QVariant(celda(col).text));
        }
        l.cuenta = celda(20).text;
        l.numero = celda(21).text;
        l.titular = celda(16).text;
        l.monto = monto.toLongLong();
        const QString v = celda(22).text;
        l.vence = v.mid(6, 4) + QLatin1Char('-') + v.mid(3, 2) + QLatin1Char('-') + v.mid(0, 2);
        l.estado = celda(24).isEmpty() ? QVariant(qint64(1)) : QVariant(celda(24).text.toLongLong());
        lineas.push_back(std::move(l));
    }
    SQLHSTMT stmt = SQL_NULL_HSTMT;
    bench::BareOdbc::check(SQLAllocHandle(SQL_HANDLE_STMT, dbc, &stmt), "stmt");
    struct Libera {
        SQLHSTMT s;
        ~Libera() { SQLFreeHandle(SQL_HANDLE_STMT, s); }
    } libera{stmt};
    const QString candado = QStringLiteral("rendicion_contable %1").arg(folio);
    bench::executeBound(stmt, "SELECT 1 FROM fnza_rendicion_contables WHERE folio_rendicion = ? LIMIT 1", {folio});
    bench::executeBound(stmt, "START TRANSACTION", {});
    bench::executeBound(stmt, "INSERT INTO kalmeo_bloqueos (nombre, dueno, tomado) VALUES (?, ?, NOW()) "
                              "ON DUPLICATE KEY UPDATE dueno = VALUES(dueno), tomado = VALUES(tomado), vez = vez + 1",
                        {candado, QStringLiteral("bench")});
    const auto repetido = bench::bareRows(dbc, "SELECT 1 FROM fnza_rendicion_contables WHERE folio_rendicion = ? LIMIT 1",
                                          {folio});
    if (!repetido.empty())
        throw std::runtime_error("folio taken");
    // The register's cheques on the file's accounts, once.
    QVariantList cuentas;
    QSet<QString> vistas;
    for (const LineaBare& l : lineas)
        if (!vistas.contains(l.cuenta)) {
            vistas.insert(l.cuenta);
            cuentas << l.cuenta;
        }
    QSet<QString> tripletas, claves;
    const auto clave = [](const QString& a, const QString& b, const QString& c) {
        return a + QChar(0) + b + QChar(0) + c;
    };
    for (const auto& r : bench::bareRows(dbc,
                                         "SELECT cta_cte, chq_numero, monto_chq, chq_serie, run_titular FROM "
                                         "fnza_cheques_recibidos WHERE cta_cte IN (" + bench::marcasIn(cuentas.size()) + ")",
                                         cuentas)) {
        const QString cuenta = QString::fromStdString(r[0]), numero = QString::fromStdString(r[1]);
        tripletas.insert(clave(cuenta, numero, QString::fromStdString(r[2])));
        if (r[3] == "SIN-SERIE")
            claves.insert(clave(cuenta, numero, QString::fromStdString(r[4])));
    }
    QVariantList valoresLineas, valoresCheques;
    QStringList filasLineas, filasCheques;
    const QString marcasLinea = QStringLiteral("(") + QStringList(25, QStringLiteral("?")).join(',') + ')';
    const QString marcasCheque = QStringLiteral("(") + QStringList(11, QStringLiteral("?")).join(',') + ')';
    int creados = 0;
    for (const LineaBare& l : lineas) {
        valoresLineas << l.valores << folio;
        filasLineas << marcasLinea;
        const QString t = clave(l.cuenta, l.numero, QString::number(l.monto));
        const QString k = clave(l.cuenta, l.numero, l.titular);
        const bool repite = tripletas.contains(t) || claves.contains(k);
        tripletas.insert(t);
        claves.insert(k);
        if (repite)
            continue;
        valoresCheques << QStringLiteral("SIN-SERIE") << l.valores[5] << l.valores[18] << l.cuenta << l.numero << l.vence
                       << l.titular << l.valores[16] << l.monto << QStringLiteral("cart") << l.estado;
        filasCheques << marcasCheque;
        ++creados;
    }
    preparadaBare(dbc,
                        ("INSERT INTO fnza_rendicion_contables (fecha, desde, hasta, monto, nombre_apoderado, rut_apo, "
                         "alumno, rut_alu, curso, concepto, efectivo, pat, transferencia, tarjeta, monto_dcto, "
                         "rut_titular, nombre_titular, banco, cod_banco, cuenta_corriente, numero_cheque, vencimiento, "
                         "estado, cod_estado, folio_rendicion) VALUES " +
                         filasLineas.join(',')),
                        valoresLineas);
    if (creados > 0)
        preparadaBare(dbc,
                            ("INSERT INTO fnza_cheques_recibidos (chq_serie, run_apo, banco, cta_cte, chq_numero, "
                             "chq_fecha, run_titular, nom_titular, monto_chq, estado_chq, cod_estado) VALUES " +
                             filasCheques.join(',')),
                            valoresCheques);
    bench::executeBound(stmt,
                        "INSERT INTO fnza_historico_log (login_usuario, nombre_usuario, IP, PC, Fecha, Hora, accion, "
                        "accion_detalle, folio_inicial, folio_final) VALUES (?, ?, ?, ?, CURDATE(), CURTIME(), ?, ?, ?, ?)",
                        {QStringLiteral("BENCH"), QStringLiteral("Bench"), QStringLiteral("127.0.0.1"),
                         QStringLiteral("BENCH"), QStringLiteral("Importacion rendicion contable %1").arg(folio),
                         QStringLiteral("%1 cheques creados").arg(creados), folio, folio});
    bench::executeBound(stmt, "COMMIT", {});
}

const char* kResumenRendicion =
    "SELECT (SELECT COUNT(*) FROM fnza_rendicion_contables), (SELECT COALESCE(SUM(monto_dcto), 0) FROM "
    "fnza_rendicion_contables), (SELECT COUNT(*) FROM fnza_cheques_recibidos WHERE chq_serie = 'SIN-SERIE'), "
    "(SELECT COALESCE(SUM(monto_chq + cod_estado), 0) FROM fnza_cheques_recibidos WHERE chq_serie = 'SIN-SERIE'), "
    "(SELECT COUNT(*) FROM fnza_historico_log)";

}  // namespace

int benchmarkMain(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    try {
        bench::Comparison comparacion(argc > 1 ? argv[1] : "");
        common::loginState().UsuarioActual = QStringLiteral("BENCH");
        common::loginState().NombreUsuario = QStringLiteral("Bench");
        test::TestDatabase base;
        cargaRegistro(base.connection());
        base.connection().execute("ANALYZE TABLE fnza_cheques_recibidos");
        auto cn = base.openAnother();
        bench::BareOdbc bare(test::mariadbConnectionString(base.account(), base.name()).toStdString());
        QTemporaryDir carpeta;

        const int lineas[2] = {50, 500};
        const std::string tamanos[2] = {"50 lines", "500 lines"};
        bench::AtSize importacion[2];
        const auto limpia = [&] {
            auto& c = base.connection();
            c.execute("DELETE FROM fnza_rendicion_contables");
            c.execute("DELETE FROM fnza_cheques_recibidos WHERE folio_chq > ?", {qint64(kChequesRegistro)});
            c.execute("DELETE FROM fnza_historico_log");
        };
        for (int t = 0; t < 2; ++t) {
            std::printf("=== %s against a register of %d cheques\n", tamanos[t].c_str(), kChequesRegistro);
            const QString ruta = carpeta.filePath(QStringLiteral("rendicion_%1.xlsx").arg(lineas[t]));
            libroBench(ruta, 1000 + t, lineas[t]);
            const auto nuestra = [&] { importaNuestra(ruta, *cn); };
            const auto desnuda = [&] { importaBare(ruta, bare.dbc()); };

            // Both sides store the same lines and create the same cheques.
            limpia();
            importacion[t].statementsPerUnit = double(bench::statementsOf(nuestra)) / lineas[t];
            QStringList a, b;
            const platform::RecordSet r = base.connection().query(QString::fromLatin1(kResumenRendicion));
            for (int c = 0; c < r.columnCount(); ++c)
                a << r.field(c).toString();
            limpia();
            desnuda();
            const platform::RecordSet s = base.connection().query(QString::fromLatin1(kResumenRendicion));
            for (int c = 0; c < s.columnCount(); ++c)
                b << s.field(c).toString();
            std::printf("lines, their amounts, cheques created, their amounts and states, audit rows: %s\n",
                        qPrintable(a.join(QLatin1Char(' '))));
            if (a != b || r.field(2).toLongLong() == 0)
                throw std::runtime_error("the two imports differ: " + b.join(QLatin1Char(' ')).toStdString());

            const std::string nombre = "rendition import, " + tamanos[t] + " / least work";
            comparacion.atMost(nombre, 1.5, {nuestra, desnuda, limpia});
            importacion[t].seconds = bench::oursSeconds(comparacion, nombre, nuestra, limpia);
        }
        std::printf("=== %s against %s\n", tamanos[1].c_str(), tamanos[0].c_str());
        const bool bien = bench::holdsAtBothSizes("rendition import", "line", tamanos, importacion, kSentenciasPorLinea);
        return bien ? comparacion.exitCode() : 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_importar_rendicion: %s\n", e.what());
        return 2;
    }
}
