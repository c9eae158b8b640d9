// The accounting journal against the documents the program makes: a month generated again after
// a refund, a protest, a credit note or an annulment of a later month is the same file, and that
// later month carries them; and on a month with every kind of document the journal, the sales book
// and the cash kept agree as the accounting README's rule says.

#include "finance/accounting/centralizacion.h"

#include "common/conexion.h"
#include "common/reloj.h"
#include "finance/accounting/centralizacion_fixture.h"
#include "finance/accounting/libro_ventas.h"
#include "finance/cashdesk/boletas.h"
#include "finance/cashdesk/devoluciones.h"
#include "finance/cashdesk/ntcr_emision.h"
#include "finance/cashdesk/ntcr_ventana.h"
#include "finance/cheques/protesta_listado.h"
#include "finance/ledger/notas_credito.h"
#include "finance/ledger/pagos_devueltos.h"
#include "testkit/source_tree.h"
#include "testkit/test_database.h"

#include <QDir>

#include <memory>

using namespace kalmeo;
using namespace kalmeo::finance;
using common::Pesos;

namespace {

const QString kApoMes = QStringLiteral("12345678-5");
const QString kAluMes = QStringLiteral("22222222-2");

// Campus QRA001 (the full journal), one guardian and child, desk 1 holding folios 100 to 399, the
// network's shared list a protest puts the guardian on. Receipts are booked, annulled, credited,
// refunded and protested by the program's own operations, each on its own fee month of 2024.
class DocumentosCentralizacionTest : public test::CentralizacionTest {
protected:
    void SetUp() override
    {
        CentralizacionTest::SetUp();
        campus("QRA001");
        comunes_ = std::make_unique<test::TestDatabase>(test::TestDatabase::Comunes{});
        test::runSqlFile(comunes_->connection(), test::sourceDir() + "/db/comunes/comunes_kalmeo.sql");
        common::loginState().ServidorBD = db.account().server;
        cn.execute("INSERT INTO establecimientos (rdb, nom_est) VALUES ('1111-1', 'Colegio del Valle')");
        cn.execute("INSERT INTO apoderados (rut_apo, ape1_apo, ape2_apo, noms_apo) VALUES (?, 'ROJAS', 'SOTO', 'ANA')",
                   {kApoMes});
        cn.execute("INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu) VALUES (?, 'ROJAS', 'SOTO', 'LUIS')",
                   {kAluMes});
        cn.execute("INSERT INTO fnza_glosa (cod_glosa, descripcion, valido) VALUES (3, 'DEVOLUCION', 'SI')");
        cn.execute("INSERT INTO fnza_glosa_devo (cod_glosa, descripcion, valido) VALUES (1, 'Pago duplicado', 'SI')");
        cn.execute("INSERT INTO fnza_cod_banco (banco, descripcion) VALUES ('001', 'BANCO DE CHILE')");
        cn.execute("INSERT INTO fnza_cajas_folios (folio, folio_inicial, folio_final, activo, correlativo_caja) "
                   "VALUES (1, 100, 399, 'SI', 1)");
    }
    void TearDown() override
    {
        common::ConexionCentral.reset();
        CentralizacionTest::TearDown();
    }

    struct Pagada {
        Folio folioBlta = 0, folioMvto = 0;
    };
    // A receipt of `fecha` paying the fee of month `mes` whole, in cash or by one cheque in
    // portfolio linked to it (its folio in `cheque`).
    Pagada paga(qint64 fisico, const QDate& fecha, int mes, qint64 monto, const char* tipo = "ctdo",
                qint64* cheque = nullptr)
    {
        const Folio dtll = detalle(kAluMes, kApoMes, "esco", mes, monto, QStringLiteral("QRA001"), 2024);
        const BoletaRegistrada b = crear_boleta(fisico, "QRA001", kApoMes, kAluMes, fecha, fecha, Pesos(monto), "caja",
                                                QString::fromLatin1(tipo), {{dtll, Pesos(monto)}}, {}, {}, cn);
        if (cheque) {
            cn.execute("INSERT INTO fnza_cheques_recibidos (run_apo, banco, cta_cte, chq_serie, chq_numero, chq_fecha, "
                       "run_titular, nom_titular, monto_chq, estado_chq, fec_ingreso) VALUES (?, '001', '00123', 'A', ?, "
                       "?, '9876543-2', 'PEDRO TITULAR', ?, 'cart', ?)",
                       {kApoMes, QString::number(fisico), fecha.addDays(20), monto, QDateTime(fecha, QTime(9, 0))});
            *cheque = cn.lastInsertId();
            cn.execute("INSERT INTO fnza_chq_mvto (folio_chq, folio_mvto, run_apo, run_alu, monto) VALUES (?, ?, ?, ?, ?)",
                       {*cheque, b.movimientos.at(0), kApoMes, kAluMes, monto});
        }
        return {b.folioBlta, b.movimientos.at(0)};
    }
    void anula(qint64 fisico, const QDate& fecha)
    {
        ASSERT_TRUE(AnularBoleta(fisico, fecha, cn, QStringLiteral("dupl"), QStringLiteral("QRA001")).valor);
    }
    // A credit note of one line on the receipt's payment, issued on `fecha` under folio `folio`.
    void acredita(const Pagada& p, qint64 monto, const QDate& fecha, const QString& folio)
    {
        ASSERT_TRUE(CreaNTCR(p.folioBlta, p.folioMvto, Pesos(monto), kApoMes, 3, cn).valor);
        EmisionNota e;
        e.rutApo = kApoMes;
        e.colegio = QStringLiteral("QRA001");
        e.estado = QStringLiteral("pend");
        e.textoFolio = folio;
        e.fecha = fecha;
        e.formaPago = 1;
        e.runAlu = kAluMes;
        e.nota = LeeNotaPendiente(kApoMes, e.colegio, e.estado, cn);
        e.textoTotal = e.nota.total.texto();
        const ResultadoNota r = IngresaNotaLibro(e, ClaseNota::Papel, true, cn);
        ASSERT_TRUE(r.emitida) << (r.rechazo ? r.rechazo->text.toStdString() : std::string());
    }
    void devuelve(const Pagada& p, const QDate& fecha)
    {
        common::RelojFijo dia(fecha);
        const ResultadoDevolucion r = Devolver({p.folioBlta, QStringLiteral("QRA001"), 1, fecha}, cn);
        ASSERT_TRUE(r.hecha) << (r.avisos.mensajes.empty() ? std::string() : r.avisos.mensajes[0].text.toStdString());
    }
    void protesta(qint64 cheque, const QDate& fecha)
    {
        common::RelojFijo dia(fecha);
        const ProtestoListado r = ProtestaChequeListado(cheque, cn);
        ASSERT_TRUE(r.protestado) << r.omitido.toStdString() << (r.falla ? r.falla->text.toStdString() : std::string());
    }

    QByteArray archivo(const QDate& desde, const QDate& hasta)
    {
        const auto r = GeneraCentralizacion(desde, hasta, carpeta.path(), cn);
        return lee(r.ruta);
    }
    // What the file posts net on the payment forms' income accounts (cta_h: 1-01-01 to 1-01-03):
    // column B less column C of their lines.
    static Pesos netoArchivo(const QByteArray& archivo)
    {
        Pesos n;
        for (const QString& l : QString::fromLatin1(archivo).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
            const QStringList c = l.split(QLatin1Char(','));
            if (c.value(0) >= QLatin1String("1-01-01") && c.value(0) < QLatin1String("1-01-04"))
                n += Pesos(c.value(1).toLongLong()) - Pesos(c.value(2).toLongLong());
        }
        return n;
    }

    std::unique_ptr<test::TestDatabase> comunes_;
};

// Receipt 300 (cash) and 301 (a cheque), 302 and 303 of March; March generated on 1 April. Then 300
// is refunded on 10 April, 301's cheque protested from the list on 15 April, a credit note on 302
// issued on 20 April and 303 annulled on 22 April: March generated again is the same file, and
// April carries each of them as its own pair of lines, the other way round, on its own date.
TEST_F(DocumentosCentralizacionTest, AMonthGeneratedAgainIsTheSameAndTheNextOneCarriesWhatChangedIt)
{
    const Pagada b300 = paga(300, {2024, 3, 4}, 3, 100000);
    qint64 cheque = 0;
    paga(301, {2024, 3, 5}, 4, 70000, "chqe", &cheque);
    const Pagada b302 = paga(302, {2024, 3, 6}, 5, 90000);
    paga(303, {2024, 3, 7}, 6, 40000);
    const QByteArray marzo = archivo({2024, 3, 1}, {2024, 3, 31});
    ASSERT_TRUE(marzo.contains("1-01-01-01,100000,,PAGO EN EFECTIVO CAJA,")) << marzo.toStdString();
    EXPECT_EQ(archivo({2024, 4, 1}, {2024, 4, 30}), QByteArray());

    devuelve(b300, {2024, 4, 10});
    protesta(cheque, {2024, 4, 15});
    acredita(b302, 25000, {2024, 4, 20}, QStringLiteral("77"));
    anula(303, {2024, 4, 22});

    EXPECT_EQ(archivo({2024, 3, 1}, {2024, 3, 31}), marzo);
    const QByteArray abril = archivo({2024, 4, 1}, {2024, 4, 30});
    const QStringList esperadas{
        "1-01-01-01,,100000,PAGO EN EFECTIVO CAJA,,,,,,,,,,,,,,,,,,,,,",
        "1-01-01-01,,25000,PAGO EN EFECTIVO CAJA,,,,,,,,,,,,,,,,,,,,,",
        "1-01-01-01,,40000,PAGO EN EFECTIVO CAJA,,,,,,,,,,,,,,,,,,,,,",
        "1-01-05-02,100000,,PAGO EN EFECTIVO CAJA,,,,,,,,,,,,,,,12345678,EF,300,10/04/2024,10/04/2024,B6,300",
        "1-01-05-02,25000,,PAGO EN EFECTIVO CAJA,,,,,,,,,,,,,,,12345678,EF,302,20/04/2024,20/04/2024,B6,302",
        "1-01-05-02,40000,,PAGO EN EFECTIVO CAJA,,,,,,,,,,,,,,,12345678,EF,303,22/04/2024,22/04/2024,B6,303",
        "1-01-03-01,,70000,PAGO CON CHEQUE; AL DIA,,,,,,,,,,,,,,,,,,,,,",
        "1-01-05-04,70000,,PAGO CON CHEQUE; AL DIA,,,,,,,,,,,,,,,12345678,CH,301,15/04/2024,15/04/2024,B6,301"};
    EXPECT_EQ(QString::fromLatin1(abril).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts), esperadas)
        << abril.toStdString();
    // May has none of it.
    EXPECT_EQ(archivo({2024, 5, 1}, {2024, 5, 31}), QByteArray());
}

// March of receipts 101 (100,000), 102 (80,000, annulled on the 20th), 103 (120,000, a credit note
// of 30,000 issued on the 25th), 104 (50,000, refunded on the 28th) and 105 (60,000 by a cheque
// protested from the list on the 29th). The journal posts 410,000 less 80,000, 30,000, 50,000 and
// 60,000: 190,000; the sales book says 300,000 (the annulled receipt out, the note off); the cash
// kept, what the month's payments still hold, is 190,000: the journal is the sales book less the
// refunds and protests, and the cash kept.
TEST_F(DocumentosCentralizacionTest, OnAMonthOfEveryDocumentTheJournalTheSalesBookAndTheCashKeptAgree)
{
    std::vector<Pagada> pagadas;
    pagadas.push_back(paga(101, {2024, 3, 4}, 3, 100000));
    pagadas.push_back(paga(102, {2024, 3, 5}, 4, 80000));
    pagadas.push_back(paga(103, {2024, 3, 6}, 5, 120000));
    pagadas.push_back(paga(104, {2024, 3, 7}, 6, 50000));
    qint64 cheque = 0;
    pagadas.push_back(paga(105, {2024, 3, 8}, 7, 60000, "chqe", &cheque));
    anula(102, {2024, 3, 20});
    acredita(pagadas[2], 30000, {2024, 3, 25}, QStringLiteral("78"));
    devuelve(pagadas[3], {2024, 3, 28});
    protesta(cheque, {2024, 3, 29});

    const QDate desde(2024, 3, 1), hasta(2024, 3, 31);
    const Pesos diario = netoArchivo(archivo(desde, hasta));
    EXPECT_EQ(diario, Pesos(190000));
    EXPECT_EQ(LeeCentralizacion(desde, hasta, cn).neto(), diario);

    const ResultadoLibroVentas libro = LibroVentas({desde, hasta}, cn);
    ASSERT_TRUE(libro.foliosFueraDeCajas.isEmpty());
    const Pesos ventas = Pesos(numero("SELECT SUM(monto) FROM temp_caja_reporte")) - libro.montoNtcr;
    EXPECT_EQ(ventas, Pesos(300000));
    const Pesos devoluciones(numero("SELECT SUM(monto) FROM fnza_devoluciones WHERE fecha BETWEEN ? AND ?", {desde, hasta}));
    const Pesos protestos(numero("SELECT SUM(monto_devuelto) FROM fnza_chq_mvto"));
    EXPECT_EQ(diario, ventas - devoluciones - protestos);

    Pesos caja;
    {
        platform::Transaction tx(cn);
        for (const Pagada& p : pagadas) {
            const Folio dtll = numero("SELECT folio_dtll FROM fnza_movimientos_mensualidad WHERE folio_mvto = ?",
                                      {p.folioMvto});
            caja += RemanentePagoBloqueado(p.folioBlta, p.folioMvto, dtll, cn);
        }
    }
    EXPECT_EQ(caja, Pesos(190000));
    EXPECT_EQ(diario, caja);
}

}  // namespace
