// The accounting rendition import ("Captura de chueques") of workbooks of 50 and of 500 cheque lines against
// a register of 50,000 cheques, against its least work through bare ODBC in interleaved rounds. An import is
// what "Examinar" runs once both questions are answered yes: the workbook read and checked, the folio tested,
// and the store (the folio's lock row, the folio tested again, the lines, the new portfolio cheques, one
// audit row) in one transaction. The least work is the same job written by hand to be fast, its statements
// prepared once on the bare connection and kept from one import to the next: the workbook read bare and its
// lines checked against the bank and state codes and their holders' RUTs, the folio tested, the register's
// cheques on the lines' accounts read plainly for the question's count of the cheques the save makes, then
// in one transaction the lock row, the
// folio tested again, all the lines in one execution of a single-row insert over a parameter array (sent by
// the driver in one exchange), the register's cheques on the lines' accounts read once under shared locks (as
// the server's own reads for an insert of selected rows lock them) to tell the repeats, the new cheques in
// one more such execution, and the audit row. Each run starts from the register as seeded (the lines, the new
// cheques and the audit rows taken away, untimed). One line in ten repeats a cheque of the register, one more
// repeats an earlier line. Aims: the ratio at most 1.5 (1.34 with 50 lines and 1.18 with 500 measured; before
// the hand form read the register for the question and checked the RUTs, 1.43 to 1.55 and 1.32 to 1.38);
// the statements of an import held at what it sends at each size (13 and 12: set-based, one per line would
// grow; the register's cheques on the lines' accounts are read once to ask the question and once more under
// lock in the save); the time with 500 lines at most 7.1 times the time with 50. Exits 1 when an aim is
// missed.

#include "bench_sizes.h"
#include "bench_support.h"

#include "common/login_state.h"
#include "common/rut.h"
#include "finance/cheques/importar_rendicion.h"
#include "platform/workbook.h"
#include "platform/workbook_reader.h"
#include "testkit/test_database.h"

#include <QCoreApplication>
#include <QDate>
#include <QSet>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

namespace {

using namespace kalmeo;

constexpr int kChequesRegistro = 50000;
constexpr double kSentencias[] = {13, 12};  // of an import of 50 lines, of 500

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
        // The holder under a true RUT: the import refuses one that names nobody.
        const QString titular = QString::number(20000000 + de);
        libro.writeText(fila, 15, titular + QLatin1Char('-') + common::DigitoVerificador(titular));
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

// Values for one marker of a statement run once for many rows (a parameter array): one per row,
// whole numbers bound as BIGINT, the rest as UTF-8 text; an empty value is NULL.
class ColumnaBare {
public:
    explicit ColumnaBare(bool entera = false) : entera_(entera) {}
    void texto(const QString& t)
    {
        textos_.push_back(t.toUtf8());
        nulos_.push_back(false);
    }
    void numero(std::optional<qint64> n)
    {
        numeros_.push_back(n.value_or(0));
        nulos_.push_back(!n);
    }
    void nulo()
    {
        (entera_ ? numeros_.push_back(0) : textos_.push_back({}));
        nulos_.push_back(true);
    }
    // Binds this column's values of every row (column-wise) to marker `n`.
    void liga(SQLHSTMT st, SQLUSMALLINT n)
    {
        const size_t filas = nulos_.size();
        largos_.assign(filas, 0);
        if (entera_) {
            for (size_t i = 0; i < filas; ++i)
                largos_[i] = nulos_[i] ? SQL_NULL_DATA : 0;
            bench::BareOdbc::check(SQLBindParameter(st, n, SQL_PARAM_INPUT, SQL_C_SBIGINT, SQL_BIGINT, 0, 0,
                                                    numeros_.data(), 0, largos_.data()),
                                   "bind");
            return;
        }
        SQLLEN ancho = 1;
        for (const QByteArray& t : textos_)
            ancho = std::max<SQLLEN>(ancho, SQLLEN(t.size()));
        buffer_.assign(size_t(ancho) * filas, '\0');
        for (size_t i = 0; i < filas; ++i) {
            std::memcpy(buffer_.data() + i * size_t(ancho), textos_[i].constData(), size_t(textos_[i].size()));
            largos_[i] = nulos_[i] ? SQL_NULL_DATA : SQLLEN(textos_[i].size());
        }
        bench::BareOdbc::check(SQLBindParameter(st, n, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR, SQLULEN(ancho), 0,
                                                buffer_.data(), ancho, largos_.data()),
                               "bind");
    }
    size_t filas() const { return nulos_.size(); }

private:
    bool entera_;
    std::vector<QByteArray> textos_;
    std::vector<SQLBIGINT> numeros_;
    std::vector<char> nulos_;
    std::vector<char> buffer_;
    std::vector<SQLLEN> largos_;
};

// A number cell as stored: "$45.000" is 45000; empty is none.
std::optional<QString> numeroBare(const platform::SheetCell& c)
{
    if (c.isEmpty())
        return std::nullopt;
    QString t = c.text.trimmed();
    t.remove(QLatin1Char('$')).remove(QLatin1Char('.'));
    return t;
}

// The prepared single-row statement run once for every row of the columns (a parameter array): the
// driver sends the rows in one exchange.
void ejecutaArreglo(SQLHSTMT st, std::vector<ColumnaBare>& columnas, const char* que)
{
    for (size_t c = 0; c < columnas.size(); ++c)
        columnas[c].liga(st, SQLUSMALLINT(c + 1));
    SQLSetStmtAttr(st, SQL_ATTR_PARAMSET_SIZE, reinterpret_cast<SQLPOINTER>(SQLULEN(columnas.front().filas())), 0);
    const SQLRETURN rc = SQLExecute(st);
    SQLFreeStmt(st, SQL_CLOSE);
    SQLFreeStmt(st, SQL_RESET_PARAMS);
    bench::BareOdbc::check(rc, que);
}

// The same import by hand, on statements prepared once on the bare connection and kept from one
// import to the next: the workbook read bare and its cheque lines checked (due date, bank and state
// codes; a text too long for its column fails the insert in strict mode, storing nothing); the
// folio tested; then in one transaction the folio's lock row, the folio tested again, every line in
// one execution over a parameter array, the register's cheques on the lines' accounts read once
// under shared locks, the new cheques (one per line that repeats no cheque of the register nor an
// earlier line of the folio) in one more such execution, and the audit row.
class ImportaBare {
public:
    explicit ImportaBare(SQLHDBC dbc)
        : dbc_(dbc), folio_(dbc, "SELECT 1 FROM fnza_rendicion_contables WHERE folio_rendicion = ? LIMIT 1"),
          codigos_(dbc, "SELECT 'B', banco FROM fnza_cod_banco UNION ALL SELECT 'E', cod_est FROM fnza_estados_cheques"),
          candado_(dbc, "INSERT INTO kalmeo_bloqueos (nombre, dueno, tomado) VALUES (?, ?, NOW()) ON DUPLICATE KEY "
                        "UPDATE dueno = VALUES(dueno), tomado = VALUES(tomado), vez = vez + 1"),
          registro_(dbc, "SELECT r.cta_cte, r.chq_numero, r.monto_chq, r.chq_serie, r.run_titular FROM "
                         "fnza_cheques_recibidos r WHERE r.cta_cte IN (SELECT cuenta_corriente FROM "
                         "fnza_rendicion_contables WHERE folio_rendicion = ?) LOCK IN SHARE MODE"),
          bitacora_(dbc, "INSERT INTO fnza_historico_log (login_usuario, nombre_usuario, IP, PC, Fecha, Hora, accion, "
                         "accion_detalle, folio_inicial, folio_final) VALUES (?, ?, ?, ?, CURDATE(), CURTIME(), ?, ?, ?, ?)")
    {
        bench::BareOdbc::check(SQLAllocHandle(SQL_HANDLE_STMT, dbc, &lineas_), "stmt");
        const QByteArray sql = "INSERT INTO fnza_rendicion_contables (fecha, desde, hasta, monto, nombre_apoderado, "
                               "rut_apo, alumno, rut_alu, curso, concepto, efectivo, pat, transferencia, tarjeta, "
                               "monto_dcto, rut_titular, nombre_titular, banco, cod_banco, cuenta_corriente, "
                               "numero_cheque, vencimiento, estado, cod_estado, folio_rendicion) VALUES (" +
                               QByteArray(bench::marcasIn(25).c_str()) + ")";
        bench::BareOdbc::check(SQLPrepare(lineas_, (SQLCHAR*)sql.constData(), SQL_NTS), sql.constData());
        bench::BareOdbc::check(SQLAllocHandle(SQL_HANDLE_STMT, dbc, &cheques_), "stmt");
        const char* cheques = "INSERT INTO fnza_cheques_recibidos (chq_serie, run_apo, banco, cta_cte, chq_numero, "
                              "chq_fecha, run_titular, nom_titular, monto_chq, estado_chq, cod_estado) VALUES "
                              "('SIN-SERIE', ?, ?, ?, ?, ?, ?, ?, ?, 'cart', ?)";
        bench::BareOdbc::check(SQLPrepare(cheques_, (SQLCHAR*)cheques, SQL_NTS), cheques);
    }
    ~ImportaBare()
    {
        SQLFreeHandle(SQL_HANDLE_STMT, lineas_);
        SQLFreeHandle(SQL_HANDLE_STMT, cheques_);
    }
    ImportaBare(const ImportaBare&) = delete;
    ImportaBare& operator=(const ImportaBare&) = delete;

    void importa(const QString& ruta)
    {
        const auto hoja = platform::readSheet(ruta, QString());
        const qint64 folio = hoja->cell(1, 7).text.toLongLong();
        if (!folio_.rows({folio}).empty())
            throw std::runtime_error("folio taken");
        QSet<QString> bancos, estados;
        for (const auto& r : codigos_.rows())
            (r[0] == "B" ? bancos : estados).insert(QString::fromStdString(r[1]));
        // The 24 columns of the sheet and the folio, as the table takes them; what a new cheque
        // takes of each line.
        std::vector<ColumnaBare> columnas;
        for (int col = 1; col <= 25; ++col)
            columnas.emplace_back(col == 15 || col == 24 || col == 25);
        struct Cheque {
            QString rutApo, banco, cuenta, numero, vence, titular, nombreTitular;
            qint64 monto = 0, estado = 1;
        };
        std::vector<Cheque> lineas;
        for (int fila = 5; fila <= hoja->lastRow(); ++fila) {
            const auto celda = [&](int col) -> const QString& { return hoja->cell(fila, col).text; };
            const std::optional<QString> monto = numeroBare(hoja->cell(fila, 15));
            const QString& vence = celda(22);
            if (!monto || vence.size() <= 8)
                continue;
            bool entero = false;
            Cheque l;
            l.monto = monto->toLongLong(&entero);
            if (!entero || l.monto <= 0 || !bancos.contains(celda(19)) ||
                !QDate(QStringView(vence).mid(6, 4).toInt(), QStringView(vence).mid(3, 2).toInt(),
                       QStringView(vence).left(2).toInt())
                     .isValid())
                throw std::runtime_error("line refused");
            for (int col = 1; col <= 23; ++col) {
                ColumnaBare& c = columnas[size_t(col - 1)];
                if (col == 15) {
                    c.numero(l.monto);
                } else if ((col >= 2 && col <= 4) || (col >= 11 && col <= 14)) {
                    const std::optional<QString> n = numeroBare(hoja->cell(fila, col));
                    n ? c.texto(*n) : c.nulo();
                } else {
                    c.texto(celda(col));
                }
            }
            if (hoja->cell(fila, 24).isEmpty()) {
                columnas[23].nulo();
            } else {
                if (!estados.contains(celda(24)))
                    throw std::runtime_error("line refused");
                l.estado = celda(24).toLongLong();
                columnas[23].numero(l.estado);
            }
            columnas[24].numero(folio);
            l.rutApo = celda(6);
            l.banco = celda(19);
            l.cuenta = celda(20);
            l.numero = celda(21);
            l.vence = vence.mid(6, 4) + QLatin1Char('-') + vence.mid(3, 2) + QLatin1Char('-') + vence.left(2);
            l.titular = celda(16);
            l.nombreTitular = celda(17);
            if (!l.titular.isEmpty() && common::FallaRut(l.titular))
                throw std::runtime_error("line refused");
            lineas.push_back(std::move(l));
        }
        // A line repeats a cheque of the register with its number and amount, or a cheque of no
        // series of the same holder; or an earlier line of the same number and amount or holder.
        const auto clave = [](const QString& a, const QString& b, const QString& c) {
            return a + QChar(0) + b + QChar(0) + c;
        };
        const auto nuevas = [&](const std::vector<std::vector<std::string>>& registro) {
            QSet<QString> porMonto, porTitular;
            for (const auto& r : registro) {
                const QString cuenta = QString::fromStdString(r[0]), numero = QString::fromStdString(r[1]);
                porMonto.insert(clave(cuenta, numero, QString::fromStdString(r[2])));
                if (r[3] == "SIN-SERIE")
                    porTitular.insert(clave(cuenta, numero, QString::fromStdString(r[4])));
            }
            std::vector<bool> nueva;
            for (const Cheque& l : lineas) {
                const QString m = clave(l.cuenta, l.numero, QString::number(l.monto));
                const QString t = clave(l.cuenta, l.numero, l.titular);
                nueva.push_back(!porMonto.contains(m) && !porTitular.contains(t));
                porMonto.insert(m);
                porTitular.insert(t);
            }
            return nueva;
        };
        // The question's count of the cheques the save makes: the register's cheques on the
        // lines' accounts, read plainly.
        QVariantList cuentas;
        {
            QSet<QString> vistas;
            for (const Cheque& l : lineas)
                if (!vistas.contains(l.cuenta)) {
                    vistas.insert(l.cuenta);
                    cuentas << l.cuenta;
                }
        }
        const std::vector<bool> preguntadas = nuevas(pregunta_.run(
            QByteArray("SELECT cta_cte, chq_numero, monto_chq, chq_serie, run_titular FROM fnza_cheques_recibidos "
                       "WHERE cta_cte IN (") +
                bench::marcasIn(cuentas.size()).c_str() + ")",
            cuentas));
        if (std::count(preguntadas.begin(), preguntadas.end(), true) == 0)
            throw std::runtime_error("nothing to import");
        bench::bareTransaction(dbc_, [&] {
            candado_.run({QStringLiteral("rendicion_contable %1").arg(folio), QStringLiteral("bench")});
            if (!folio_.rows({folio}).empty())
                throw std::runtime_error("folio taken");
            ejecutaArreglo(lineas_, columnas, "the lines' insert");
            // The register's cheques on the lines' accounts, locked as read.
            const std::vector<bool> nueva = nuevas(registro_.rows({folio}));
            std::vector<ColumnaBare> nuevos;
            for (int c = 0; c < 9; ++c)
                nuevos.emplace_back(c >= 7);
            for (size_t i = 0; i < lineas.size(); ++i) {
                if (!nueva[i])
                    continue;
                const Cheque& l = lineas[i];
                int c = 0;
                for (const QString* v : {&l.rutApo, &l.banco, &l.cuenta, &l.numero, &l.vence, &l.titular,
                                         &l.nombreTitular})
                    nuevos[size_t(c++)].texto(*v);
                nuevos[7].numero(l.monto);
                nuevos[8].numero(l.estado);
            }
            const size_t creados = nuevos.front().filas();
            if (creados > 0)
                ejecutaArreglo(cheques_, nuevos, "the cheques' insert");
            bitacora_.run({QStringLiteral("BENCH"), QStringLiteral("Bench"), QStringLiteral("127.0.0.1"),
                           QStringLiteral("BENCH"), QStringLiteral("Importacion rendicion contable %1").arg(folio),
                           QStringLiteral("%1 cheques creados").arg(creados), folio, folio});
        });
    }

private:
    SQLHDBC dbc_;
    bench::PreparedBare folio_, codigos_, candado_, registro_, bitacora_;
    bench::PreparedStatements pregunta_{dbc_};
    SQLHSTMT lineas_ = SQL_NULL_HSTMT, cheques_ = SQL_NULL_HSTMT;
};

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
            ImportaBare importaBare(bare.dbc());
            const auto desnuda = [&] { importaBare.importa(ruta); };

            // Both sides store the same lines and create the same cheques.
            limpia();
            importacion[t].statementsPerUnit = double(bench::statementsOf(nuestra));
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
        const bool bien = bench::holdsAtBothSizes("rendition import", "import", tamanos, importacion, kSentencias, 7.1);
        return bien ? comparacion.exitCode() : 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_importar_rendicion: %s\n", e.what());
        return 2;
    }
}
