// The staging of "Libro de ventas Sofland"'s accounting view: a month of the accounting system's
// documents into its per-connection work table (temp_boletas_libro) and the campus receipts' folios
// with their locality and payment form into two campus work tables, at 1,400 and at 14,000
// documents. Ours (data/libro_softland.h: the four tables made again, each list through the
// record-set layer's multi-row inserts) against the least work: the same tables made by hand and
// each list sent as bare multi-row INSERTs of a thousand rows, prepared and bound once, each list
// in one transaction. Aims: at most 1.31 and 1.36 times the bare inserts (0.98 to 1.11 measured, 1.0 and 1.04
// on a quiet machine); one INSERT per batch
// of a thousand rows, and five statements to make the tables again; the 14,000 documents in at
// most 10.1 times the 1,400's time. Exits 1 when an aim is missed.

#include "bench_sizes.h"
#include "bench_support.h"
#include "data/libro_softland.h"
#include "testkit/test_database.h"

#include <QCoreApplication>

#include <cstdio>
#include <map>
#include <memory>

using kalmeo::bench::BareOdbc;
using kalmeo::bench::Comparison;
using kalmeo::common::Pesos;
using kalmeo::platform::Connection;

namespace {

constexpr int kDocumentosLibroSoftland = 14000;
constexpr double kMetaLibroSoftland[2] = {1.31, 1.36};  // at each size
// Rows a statement on both sides: what the record-set layer sends at most, within the markers a
// statement takes.
constexpr size_t kFilasPorSentenciaLibro = 1000;

struct MesLibroSoftland {
    std::vector<kalmeo::data::DocumentoLibroContable> documentos;
    std::vector<std::pair<qint64, QString>> localidades, formasPago;
};

// `n` documents of March: nine receipts for each credit note, a client of thirty-odd characters,
// amounts with and without discount; the campus receipts of the same folios, four of every five
// found in the campus databases.
MesLibroSoftland mesLibroSoftland(int n)
{
    MesLibroSoftland m;
    m.documentos.reserve(size_t(n));
    for (int i = 0; i < n; ++i) {
        const bool nota = i % 10 == 9;
        const qint64 folio = 100000 + i;
        const Pesos monto(85000 + (i % 7) * 1000);
        const bool becado = i % 4 == 0;
        m.documentos.push_back({nota ? QLatin1Char('N') : QLatin1Char('B'), QDate(2026, 3, 1 + i % 28), folio,
                                QStringLiteral("%1-%2").arg(10000000 + i).arg(i % 10),
                                QStringLiteral("APODERADO DE PRUEBA NÚMERO %1").arg(i), monto,
                                nota || becado ? Pesos(0) : monto, nota || !becado ? Pesos(0) : monto,
                                nota || !becado ? Pesos(0) : Pesos(8500), QStringLiteral("CONTADO")});
        if (i % 5 != 4) {
            m.localidades.emplace_back(folio, i % 2 ? QStringLiteral("VORENA") : QStringLiteral("MARQUEL"));
            m.formasPago.emplace_back(folio, i % 3 ? QStringLiteral("Efectivo") : QStringLiteral("Cheques"));
        }
    }
    return m;
}

const char* const kTablasAMano[] = {
    "DROP TEMPORARY TABLE IF EXISTS temp_boletas_libro, temp_colegio, temp_colegio_fp, temp_colegio_nc",
    "CREATE TEMPORARY TABLE temp_boletas_libro (area VARCHAR(255) NULL, fecha DATE NULL, folio BIGINT NOT NULL, "
    "rut VARCHAR(20) NULL, apoderado VARCHAR(255) NULL, monto BIGINT NULL, nobecado BIGINT NULL, becado BIGINT NULL, "
    "exencion BIGINT NULL, forma_pago VARCHAR(255) NULL, tipo CHAR(1) NOT NULL, PRIMARY KEY (tipo, folio)) "
    "ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_spanish_ci",
    "CREATE TEMPORARY TABLE temp_colegio (id BIGINT NOT NULL AUTO_INCREMENT, folio BIGINT UNSIGNED NOT NULL, "
    "AREA VARCHAR(255) NULL, PRIMARY KEY (id), KEY (folio)) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 "
    "COLLATE=utf8mb4_spanish_ci",
    "CREATE TEMPORARY TABLE temp_colegio_fp (id BIGINT NOT NULL AUTO_INCREMENT, folio BIGINT UNSIGNED NOT NULL, "
    "forma_pago VARCHAR(255) NULL, PRIMARY KEY (id), KEY (folio)) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 "
    "COLLATE=utf8mb4_spanish_ci",
    "CREATE TEMPORARY TABLE temp_colegio_nc (id BIGINT NOT NULL AUTO_INCREMENT, folio BIGINT UNSIGNED NOT NULL, "
    "area VARCHAR(255) NULL, PRIMARY KEY (id), KEY (folio)) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 "
    "COLLATE=utf8mb4_spanish_ci",
};

// A multi-row INSERT of `filas` rows with its markers bound once to buffers of its own, which each
// execution fills, prepared when it runs more than once (sent as it is otherwise): what a program
// written to be fast does with ODBC. `tipos` gives each column's kind, 'N' a whole number, 'T' a
// text (a date as its ISO text).
class InsercionAManoLibro {
public:
    InsercionAManoLibro(SQLHDBC dbc, const std::string& cabecera, const std::string& tipos, size_t filas,
                        bool variasVeces)
        : tipos_(tipos), filas_(filas), preparada_(variasVeces), numeros_(filas * tipos.size()), textos_(filas * tipos.size() * kAncho),
          largos_(filas * tipos.size())
    {
        std::string una = "(";
        for (size_t c = 0; c < tipos.size(); ++c)
            una += c ? ",?" : "?";
        una += ")";
        sql_ = cabecera + " VALUES ";
        for (size_t i = 0; i < filas; ++i)
            sql_ += i ? "," + una : una;
        SQLAllocHandle(SQL_HANDLE_STMT, dbc, &st_);
        if (preparada_)
            BareOdbc::check(SQLPrepare(st_, reinterpret_cast<SQLCHAR*>(sql_.data()), SQLINTEGER(sql_.size())),
                            "prepare");
        for (size_t k = 0; k < filas * tipos.size(); ++k) {
            const auto n = static_cast<SQLUSMALLINT>(k + 1);
            if (tipos[k % tipos.size()] == 'N')
                SQLBindParameter(st_, n, SQL_PARAM_INPUT, SQL_C_SBIGINT, SQL_BIGINT, 0, 0, &numeros_[k], 0, &largos_[k]);
            else
                SQLBindParameter(st_, n, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR, kAncho, 0, &textos_[k * kAncho],
                                 kAncho, &largos_[k]);
        }
    }
    ~InsercionAManoLibro() { SQLFreeHandle(SQL_HANDLE_STMT, st_); }
    InsercionAManoLibro(const InsercionAManoLibro&) = delete;
    InsercionAManoLibro& operator=(const InsercionAManoLibro&) = delete;

    void ejecuta(const std::vector<QVariantList>& filas, size_t desde)
    {
        const size_t columnas = tipos_.size();
        for (size_t i = 0; i < filas_; ++i) {
            for (size_t c = 0; c < columnas; ++c) {
                const size_t k = i * columnas + c;
                const QVariant& v = filas[desde + i][qsizetype(c)];
                if (tipos_[c] == 'N') {
                    numeros_[k] = v.toLongLong();
                    largos_[k] = 0;
                } else {
                    const QByteArray t = v.typeId() == QMetaType::QDate ? v.toDate().toString(Qt::ISODate).toUtf8()
                                                                        : v.toString().toUtf8();
                    std::copy(t.begin(), t.end(), textos_.begin() + qsizetype(k * kAncho));
                    largos_[k] = t.size();
                }
            }
        }
        BareOdbc::check(preparada_ ? SQLExecute(st_)
                                   : SQLExecDirect(st_, reinterpret_cast<SQLCHAR*>(sql_.data()), SQLINTEGER(sql_.size())),
                        "insert");
    }

private:
    static constexpr size_t kAncho = 64;
    std::string tipos_;
    size_t filas_;
    bool preparada_;
    std::string sql_;
    SQLHSTMT st_ = SQL_NULL_HSTMT;
    std::vector<SQLBIGINT> numeros_;
    std::vector<char> textos_;
    std::vector<SQLLEN> largos_;
};

// One list by hand: a thousand rows a statement, the rest in a statement of its own, the list in one
// transaction. Each statement is prepared on its first use and kept for the next run, as the
// record-set layer keeps its own.
using PreparadasAManoLibro = std::map<std::pair<std::string, size_t>, std::unique_ptr<InsercionAManoLibro>>;

void insertaAManoLibro(SQLHDBC dbc, PreparadasAManoLibro& preparadas, const std::string& cabecera,
                       const std::string& tipos, const std::vector<QVariantList>& filas)
{
    const auto de = [&](size_t n) -> InsercionAManoLibro& {
        auto& p = preparadas[{cabecera, n}];
        if (!p)
            p = std::make_unique<InsercionAManoLibro>(dbc, cabecera, tipos, n, true);
        return *p;
    };
    SQLSetConnectAttr(dbc, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF), 0);
    const size_t llenas = filas.size() / kFilasPorSentenciaLibro;
    for (size_t k = 0; k < llenas; ++k)
        de(kFilasPorSentenciaLibro).ejecuta(filas, k * kFilasPorSentenciaLibro);
    const size_t resto = llenas * kFilasPorSentenciaLibro;
    if (resto < filas.size())
        de(filas.size() - resto).ejecuta(filas, resto);
    BareOdbc::check(SQLEndTran(SQL_HANDLE_DBC, dbc, SQL_COMMIT), "commit");
    SQLSetConnectAttr(dbc, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON), 0);
}

qsizetype lotesLibro(size_t filas)
{
    return qsizetype((filas + kFilasPorSentenciaLibro - 1) / kFilasPorSentenciaLibro);
}

}  // namespace

int benchmarkMain(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    Comparison compare(argc > 1 ? argv[1] : "");
    const std::string tamanos[2] = {"1,400 documents", "14,000 documents"};
    kalmeo::test::TestDatabase campus{QStringList{}};
    Connection& c = campus.connection();
    BareOdbc bare(kalmeo::test::mariadbConnectionString(campus.account(), campus.name()).toStdString());
    PreparadasAManoLibro preparadas;  // freed before the connection
    bool ok = true;
    kalmeo::bench::AtSize en[2];
    for (int t = 0; t < 2; ++t) {
        const int n = t == 0 ? kDocumentosLibroSoftland / 10 : kDocumentosLibroSoftland;
        const MesLibroSoftland mes = mesLibroSoftland(n);
        const auto nuestro = [&] {
            kalmeo::data::PreparaLibroContable(c);
            kalmeo::data::InsertaDocumentosLibro(mes.documentos, c);
            kalmeo::data::InsertaFoliosColegio(kalmeo::data::TablaColegio::Boletas, mes.localidades, c);
            kalmeo::data::InsertaFoliosColegio(kalmeo::data::TablaColegio::FormasPago, mes.formasPago, c);
        };
        // The bare side's rows as its statements bind them, made once: building them is no part of
        // the least work.
        std::vector<QVariantList> documentos, localidades, formasPago;
        for (const auto& d : mes.documentos)
            documentos.push_back({QString(d.tipo), d.fecha, d.folio, d.rut, d.apoderado, d.monto.valor(),
                                  d.noBecado.valor(), d.becado.valor(), d.exencion.valor(), d.formaPago});
        for (const auto& [folio, area] : mes.localidades)
            localidades.push_back({folio, area});
        for (const auto& [folio, forma] : mes.formasPago)
            formasPago.push_back({folio, forma});
        const auto desnudo = [&] {
            for (const char* sql : kTablasAMano)
                kalmeo::bench::bareRows(bare.dbc(), sql);
            insertaAManoLibro(bare.dbc(), preparadas,
                              "INSERT INTO temp_boletas_libro (tipo, fecha, folio, rut, apoderado, monto, nobecado, "
                              "becado, exencion, forma_pago)",
                              "TTNTTNNNNT", documentos);
            insertaAManoLibro(bare.dbc(), preparadas, "INSERT INTO temp_colegio (folio, AREA)", "NT", localidades);
            insertaAManoLibro(bare.dbc(), preparadas, "INSERT INTO temp_colegio_fp (folio, forma_pago)", "NT", formasPago);
        };
        const std::string al = ", " + tamanos[t];
        const std::string comparacion = "The accounting view's staging / bare multi-row inserts" + al;
        compare.atMost(comparacion, kMetaLibroSoftland[t], {nuestro, desnudo}, {5, 0.3});
        const double sentencias = double(kalmeo::bench::statementsOf(nuestro));
        const qsizetype lotes =
            lotesLibro(mes.documentos.size()) + lotesLibro(mes.localidades.size()) + lotesLibro(mes.formasPago.size());
        std::printf("The accounting view's staging%s: %d documents, %.0f statements (%lld batches)\n", al.c_str(), n,
                    sentencias, static_cast<long long>(lotes));
        const qint64 escritos = c.scalar(QStringLiteral("SELECT COUNT(*) FROM temp_boletas_libro")).toLongLong();
        if (escritos != n) {
            std::printf("FAIL: %lld documents staged of %d\n", static_cast<long long>(escritos), n);
            ok = false;
        }
        // Beyond one INSERT per batch: one statement makes the tables go and four make them again.
        en[t] = {sentencias - double(lotes), kalmeo::bench::oursSeconds(compare, comparacion, nuestro)};
    }
    ok &= kalmeo::bench::holdsAtBothSizes("The accounting view's staging", "staging beyond one INSERT per batch",
                                          tamanos, en, 5, 10.1);
    return compare.exitCode() | (ok ? 0 : 1);
}
