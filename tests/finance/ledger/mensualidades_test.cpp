#include "finance/ledger/mensualidades.h"

#include "data/mensualidades.h"
#include "finance/ledger/cupones_sin_deuda.h"
#include "finance/ledger/recalcula_cuota.h"
#include "finance/shared/bloqueo_libro.h"
#include "finance/finanzas_fixture.h"
#include "testkit/commit_fault.h"
#include "testkit/cuenta_sentencias.h"

#include <QThread>

#include <optional>
#include <thread>

using namespace kalmeo;
using namespace kalmeo::finance;
using common::Pesos;
using kalmeo::test::FinanzasTest;

namespace {

const QString kApoMensualidades = QStringLiteral("12345678-5");
const QString kAluMensualidades = QStringLiteral("22222222-2");
const QString kAlu2 = QStringLiteral("33333333-3");

TEST(EstadoCuota, LaReglaEnCMasMasYEnSqlDaLoMismo)
{
    struct Caso {
        const char* estado;
        qint64 monto, abono;
        std::optional<const char*> esperado;  // nullopt: no condition holds
    };
    const Caso casos[] = {
        {"impg", 0, 0, "clda"},          {"impg", 600, 600, "clda"},     {"clda", 600, 200, "abon"},
        {"abon", 600, 650, "cred"},      {"clda", 600, 0, "impg"},       {"prot", 600, 600, "clda"},
        {"erro", 0, 0, "clda"},          {"nula", 600, 0, "nula"},       {"RETI", 600, 900, "RETI"},
        {"rpto", 0, -5, "rpto"},         {"abon", 600, -50, std::nullopt}, {"impg", -100, 0, std::nullopt},
        {"clda", -100, -50, std::nullopt}, {"clda", 0, 50, "cred"},
    };
    test::TestDatabase db;
    const QString expresion = data::sqlEstadoDerivado("t.e", "t.a", "t.c");
    for (const Caso& k : casos) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(k.estado).arg(k.monto).arg(k.abono).toStdString());
        const std::optional<QString> puro = data::EstadoDerivado(k.estado, Pesos(k.monto), Pesos(k.abono));
        ASSERT_EQ(puro.has_value(), k.esperado.has_value());
        if (puro) {
            EXPECT_EQ(*puro, QString::fromLatin1(*k.esperado));
        }
        // The statement form leaves a row that matches no condition as it is.
        const QString sql = db.connection()
                                .scalar("SELECT " + expresion + " FROM (SELECT ? AS e, ? AS a, ? AS c) t",
                                        {k.estado, k.monto, k.abono})
                                .toString();
        EXPECT_EQ(sql, puro.value_or(k.estado));
    }
    EXPECT_EQ(db.connection().scalar("SELECT " + expresion + " FROM (SELECT 'abon' AS e, NULL AS a, 5 AS c) t").toString(),
              "abon");
}

TEST_F(FinanzasTest, UnaMensualidadSeGuardaPorLosSeisCaracteresDelCampusYNoSeDuplica)
{
    const Folio mes = crear_folio_mens(kApoMensualidades, "QRA001NQX", 3, 2024, cn);
    ASSERT_GT(mes, 0);
    EXPECT_EQ(texto("SELECT CONCAT_WS('|', colegio, fech_venc, estado_mens, monto_mens, monto_mens_d, abono_mens, "
                    "fech_pago) FROM fnza_mensualidad WHERE folio_mens = ?",
                    {mes}),
              "QRA001|2024-03-10|clda|0|0.0000|0|0000-00-00");
    EXPECT_EQ(num_folio_mens(kApoMensualidades, "QRA001", 3, 2024, cn).valor, mes);
    EXPECT_EQ(num_folio_mens(kApoMensualidades, "QRA001", 4, 2024, cn).valor, 0);
    EXPECT_TRUE(num_folio_mens(kApoMensualidades, "QRA001", 4, 2024, cn).avisos.vacio());

    // Creating it again, with either code, gives the same row untouched.
    cn.execute("UPDATE fnza_mensualidad SET abono_mens = 70 WHERE folio_mens = ?", {mes});
    EXPECT_EQ(crear_folio_mens(kApoMensualidades, "QRA001", 3, 2024, cn), mes);
    EXPECT_EQ(numero("SELECT abono_mens FROM fnza_mensualidad WHERE folio_mens = ?", {mes}), 70);

    // Details of the school and of its annex land under the one month row.
    const Folio d1 = crear_folio_dtll(kAluMensualidades, kApoMensualidades, "esco", "QRA001", 3, 2024, cn);
    const Folio d2 = crear_folio_dtll(kAlu2, kApoMensualidades, "esco", "QRA001NQX", 3, 2024, cn);
    EXPECT_EQ(num_mens_from_dtll(d1, cn), mes);
    EXPECT_EQ(num_mens_from_dtll(d2, cn), mes);
    EXPECT_EQ(filas("fnza_mensualidad"), 1);
    EXPECT_EQ(texto("SELECT CONCAT_WS('|', colegio, concepto, fech_venc, estado_dtll, monto_abono, fech_pago) "
                    "FROM fnza_detalle_mensualidad WHERE folio_dtll = ?",
                    {d2}),
              "QRA001|esco|2024-03-10|clda|0|0000-00-00");
    EXPECT_EQ(num_folio_dtll(kAlu2, "esco", "QRX999", 3, 2024, cn).valor, d2) << "the campus is not compared";

    EXPECT_THROW(crear_folio_dtll(kAluMensualidades, kApoMensualidades, "esco", "QRA001", 13, 2024, cn), ErrorFinanzas);
}

TEST_F(FinanzasTest, AbonosYReversosMuevenElDetalleYSuMes)
{
    const Folio folio = crear_folio_dtll(kAluMensualidades, kApoMensualidades, "esco", "QRA001", 3, 2024, cn);
    MontosDetalle m;
    m.total = Pesos(900);
    m.exencionHermano = Pesos(100);
    m.exencionBeca = Pesos(200);
    const Resultado<bool> fijado = fijar_montos_detalle(cn, folio, m);
    EXPECT_TRUE(fijado.valor);
    EXPECT_TRUE(fijado.avisos.vacio());
    EXPECT_EQ(filaDetalle(folio), "impg 0 600");
    // Another child's fee in the same month row.
    detalle(kAlu2, kApoMensualidades, "esco", 3, 300);
    EXPECT_EQ(filaMes(folio), "impg 0 900");

    struct Paso {
        qint64 monto;
        const char* detalle;
        const char* mes;
        bool rechazado = false;  // a payment above what the fee still owes: nothing moves
    };
    const Paso pasos[] = {
        {200, "abon 200 600", "abon 200 900"},
        {400, "clda 600 600", "abon 600 900"},
        {50, "clda 600 600", "abon 600 900", true},
        {-600, "impg 0 600", "impg 0 900"},
    };
    QDate dia(2024, 3, 4);
    QString pagado;
    for (const Paso& p : pasos) {
        SCOPED_TRACE(p.monto);
        if (p.rechazado) {
            try {
                abonar_detalle(folio, Pesos(p.monto), dia, cn);
                ADD_FAILURE() << "credited above its fee";
            } catch (const ErrorFinanzas& e) {
                EXPECT_TRUE(e.es(errores::kAbonoSobreCuota));
            }
        } else {
            const Resultado<bool> r = abonar_detalle(folio, Pesos(p.monto), dia, cn);
            EXPECT_TRUE(r.valor);
            EXPECT_TRUE(r.avisos.vacio());
            pagado = dia.toString("yyyy-MM-dd");
        }
        EXPECT_EQ(filaDetalle(folio), p.detalle);
        EXPECT_EQ(filaMes(folio), p.mes);
        EXPECT_EQ(texto("SELECT fech_pago FROM fnza_detalle_mensualidad WHERE folio_dtll = ?", {folio}), pagado);
        dia = dia.addDays(1);
    }
}

// The ledger's own transactions lose their first commit to another node (a certification failure
// on a cluster): each runs again from its start, unseen, and every amount counts once.
TEST_F(FinanzasTest, UnaConfirmacionPerdidaCorreDeNuevoYCadaMontoCuentaUnaVez)
{
    test::FirstCommitsLost perdidas(cn);
    const Folio folio = crear_folio_dtll(kAluMensualidades, kApoMensualidades, "esco", "QRA001", 3, 2024, cn);
    MontosDetalle m;
    m.total = Pesos(900);
    m.exencionBeca = Pesos(300);
    EXPECT_TRUE(fijar_montos_detalle(cn, folio, m).valor);
    EXPECT_TRUE(abonar_detalle(folio, Pesos(200), QDate(2024, 3, 4), cn).valor);
    EXPECT_TRUE(abonar_detalle(folio, Pesos(400), QDate(2024, 3, 5), cn).valor);
    EXPECT_EQ(filaDetalle(folio), "clda 600 600");
    EXPECT_EQ(filaMes(folio), "clda 600 600");
    EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_detalle_mensualidad"), 1);
    EXPECT_EQ(perdidas.commits(), 8) << "four transactions, each committed at its second run";
}

TEST_F(FinanzasTest, UnReversoQueDejaElAbonoBajoCeroNoCambiaNada)
{
    const Folio folio = detalle(kAluMensualidades, kApoMensualidades, "esco", 3, 600);
    ASSERT_TRUE(abonar_detalle(folio, Pesos(100), QDate(2024, 3, 1), cn).valor);

    const Resultado<bool> r = abonar_detalle(folio, Pesos(-150), QDate(2024, 3, 9), cn);
    EXPECT_FALSE(r.valor);
    ASSERT_EQ(r.avisos.mensajes.size(), 1u);
    EXPECT_EQ(r.avisos.mensajes[0].text,
              "-2147220990\r\nError desconocido en comparación de montos\r\nMod_funcionesFnzas.actualiza_estado_dtll");
    EXPECT_EQ(filaDetalle(folio), "abon 100 600");
    EXPECT_EQ(filaMes(folio), "abon 100 600");
    EXPECT_EQ(texto("SELECT fech_pago FROM fnza_detalle_mensualidad WHERE folio_dtll = ?", {folio}), "2024-03-01");
}

TEST_F(FinanzasTest, UnMesQueNoSePuedeDerivarEs518YNoDejaNada)
{
    const Folio folio = detalle(kAluMensualidades, kApoMensualidades, "esco", 3, 600);
    cn.execute("UPDATE fnza_mensualidad SET abono_mens = -500");
    try {
        abonar_detalle(folio, Pesos(100), QDate(2024, 3, 1), cn);
        FAIL() << "no error";
    } catch (const ErrorFinanzas& e) {
        EXPECT_EQ(e.numero(), -2147220986);
        EXPECT_EQ(e.descripcion(), "Error desconocido en comparación de montos");
        EXPECT_EQ(e.origen(), "Mod_funcionesFnzas.abonar_detalle");
    }
    EXPECT_EQ(filaDetalle(folio), "impg 0 600");
    EXPECT_EQ(numero("SELECT abono_mens FROM fnza_mensualidad"), -500);
}

TEST_F(FinanzasTest, UnAbonoQueExcederiaLos32BitsEsUnErrorYNoSeGuarda)
{
    const Folio folio = detalle(kAluMensualidades, kApoMensualidades, "esco", 3, 2147483000);
    ASSERT_TRUE(abonar_detalle(folio, Pesos(2147483000), QDate(2024, 3, 1), cn).valor);
    // A credited total beyond the columns would be the server's refusal; a fee paid in full takes
    // no more, so the ledger refuses it first.
    try {
        abonar_detalle(folio, Pesos(1000), QDate(2024, 3, 2), cn);
        ADD_FAILURE() << "credited";
    } catch (const ErrorFinanzas& e) {
        EXPECT_TRUE(e.es(errores::kAbonoSobreCuota));
    }
    EXPECT_EQ(filaDetalle(folio), "clda 2147483000 2147483000");
    EXPECT_EQ(filaMes(folio), "clda 2147483000 2147483000");
    // The server still refuses a month row's credited total beyond its column: another child's fee
    // of the month paid.
    const Folio otro = detalle(kAlu2, kApoMensualidades, "esco", 3, 0);
    cn.execute("UPDATE fnza_detalle_mensualidad SET monto_tot_cuota = 1000 WHERE folio_dtll = ?", {otro});
    EXPECT_THROW(abonar_detalle(otro, Pesos(1000), QDate(2024, 3, 2), cn), platform::DbError);
    EXPECT_EQ(filaDetalle(otro), "clda 0 1000");
    EXPECT_THROW(abonar_detalle(folio, Pesos(qint64(1) << 32), QDate(2024, 3, 2), cn), ErrorFinanzas);
}

TEST_F(FinanzasTest, UnAbonoSobreUnDetalleQueNoExisteNoCambiaNada)
{
    const Resultado<bool> r = abonar_detalle(9999, Pesos(100), QDate(2024, 3, 1), cn);
    EXPECT_FALSE(r.valor);
    ASSERT_EQ(r.avisos.mensajes.size(), 2u);
    EXPECT_EQ(r.avisos.mensajes[0].text, "Folio 9999 no existe");
    EXPECT_EQ(r.avisos.mensajes[1].text, "Folio 0 no existe");
}

// Several month rows' amounts at once: each row's state derived from its new amount and its credit,
// its campus cut, a frozen row taking the amount and keeping its state and campus, a row that no
// longer exists named; the rows read under their lock and written in one statement, however many.
TEST_F(FinanzasTest, VariosMesesTomanSusMontosYEstadosEnDosSentenciasCualquieraSuNumero)
{
    struct Caso {
        const char* estado;
        qint64 abono, monto;
        const char* queda;  // estado|monto|colegio
    };
    const Caso casos[] = {
        {"clda", 0, 500, "impg|500|QRA001"},
        {"impg", 200, 500, "abon|500|QRA001"},
        {"clda", 500, 500, "clda|500|QRA001"},
        {"nula", 0, 700, "nula|700|QRA001NQX"},
    };
    std::vector<MontoMes> meses;
    int mes = 3;
    for (const Caso& c : casos) {
        const Folio folio = crear_folio_mens(kApoMensualidades, "QRA001", mes++, 2024, cn);
        cn.execute("UPDATE fnza_mensualidad SET estado_mens = ?, abono_mens = ?, colegio = 'QRA001NQX' WHERE folio_mens = ?",
                   {QString::fromLatin1(c.estado), c.abono, folio});
        meses.push_back({folio, Pesos(c.monto), common::UF()});
    }
    meses.push_back({99999, Pesos(100), common::UF()});
    for (const size_t cuantos : {size_t(2), meses.size()}) {
        SCOPED_TRACE(cuantos);
        const std::vector<MontoMes> estos(meses.end() - std::ptrdiff_t(cuantos), meses.end());
        platform::Transaction tx(cn);
        test::CuentaSentencias sentencias(&cn);
        const Resultado<bool> r = fijar_mens(estos, cn);
        EXPECT_EQ(sentencias.cuantas(), 2) << sentencias.textos().join("\n").toStdString();
        tx.commit();
        EXPECT_FALSE(r.valor);
        ASSERT_EQ(r.avisos.mensajes.size(), 1u);
        EXPECT_EQ(r.avisos.mensajes[0].text, "Folio 99999 no existe");
    }
    for (size_t k = 0; k < std::size(casos); ++k)
        EXPECT_EQ(texto("SELECT CONCAT_WS('|', estado_mens, monto_mens, colegio) FROM fnza_mensualidad WHERE folio_mens = ?",
                        {meses[k].folioMens}),
                  casos[k].queda)
            << casos[k].estado << ' ' << casos[k].abono;
}

TEST_F(FinanzasTest, FijarMontosGuardaLasExencionesYReconstruyeElMes)
{
    const Folio a = detalle(kAluMensualidades, kApoMensualidades, "esco", 3, 600);
    const Folio b = detalle(kAlu2, kApoMensualidades, "esco", 3, 400);

    // Exemptions above the gross fee: stored as given, net 0, a log line.
    MontosDetalle m;
    m.total = Pesos(500);
    m.exencionHermano = Pesos(300);
    m.exencionBeca = Pesos(300);
    m.codConvenio = "caja";
    Resultado<bool> r = fijar_montos_detalle(cn, a, m);
    EXPECT_TRUE(r.valor);
    EXPECT_EQ(r.avisos.lineasLog, QStringList{QString("Saldo Negativo. El folio interno nº%1 tiene excenciones que "
                                                      "exceden el total de la cuota.")
                                                  .arg(a)});
    EXPECT_EQ(texto("SELECT CONCAT_WS(' ', monto_total, monto_exen_hno, monto_exen_bca, monto_tot_cuota, cod_convenio, "
                    "estado_dtll) FROM fnza_detalle_mensualidad WHERE folio_dtll = ?",
                    {a}),
              "500 300 300 0 caja clda");
    EXPECT_EQ(filaMes(a), "impg 0 400");

    // A frozen detail keeps its state and still counts in the month total; 'prot' is replaced.
    cn.execute("UPDATE fnza_detalle_mensualidad SET estado_dtll = 'nula' WHERE folio_dtll = ?", {a});
    cn.execute("UPDATE fnza_detalle_mensualidad SET estado_dtll = 'prot' WHERE folio_dtll = ?", {b});
    m = MontosDetalle{};
    m.total = Pesos(250);
    m.netoDecimal = common::UF::deTexto("250.5").value();
    EXPECT_TRUE(fijar_montos_detalle(cn, a, m).valor);
    m.total = Pesos(400);
    m.netoDecimal = common::UF::deTexto("400.25").value();
    EXPECT_TRUE(fijar_montos_detalle(cn, b, m).valor);
    EXPECT_EQ(filaDetalle(a), "nula 0 250");
    EXPECT_EQ(filaDetalle(b), "impg 0 400");
    EXPECT_EQ(texto("SELECT CONCAT_WS(' ', monto_mens, monto_mens_d) FROM fnza_mensualidad"), "650 650.7500");

    // 32 bits are the limit of an amount.
    m.total = Pesos(qint64(1) << 31);
    try {
        fijar_montos_detalle(cn, b, m);
        FAIL() << "no error";
    } catch (const ErrorFinanzas& e) {
        EXPECT_EQ(e.numero(), 6);
        EXPECT_EQ(e.origen(), "Mod_funcionesFnzas.fijar_montos_detalle");
    }
    EXPECT_EQ(filaDetalle(b), "impg 0 400");
}

// The ledger's writers take a month's coupon out of collection once the month has nothing left to
// pay, whichever of them left it so: a credit (a payment moved onto it), a detail repriced to what
// was credited; a month still owed keeps its coupon, and so does another month.
TEST_F(FinanzasTest, UnMesQueQuedaSinDeudaSacaSuCuponDeLaCobranza)
{
    const Folio marzo = detalle(kAluMensualidades, kApoMensualidades, "esco", 3, 100000);
    const Folio abril = detalle(kAluMensualidades, kApoMensualidades, "esco", 4, 100000);
    const Folio mayo = detalle(kAluMensualidades, kApoMensualidades, "esco", 5, 100000);
    cuponeraDePrueba(kApoMensualidades, "QRA001", 2024, {{3, "PE", 100000}, {4, "PE", 100000}, {5, "PE", 100000}});
    const auto estados = [&] { return texto("SELECT GROUP_CONCAT(estado ORDER BY mes) FROM fnza_deta_cupones"); };

    ASSERT_TRUE(finance::abonar_detalle(marzo, Pesos(60000), QDate(2024, 3, 8), cn).valor);
    EXPECT_EQ(estados(), "PE,PE,PE") << "March still owes 40,000";
    const Resultado<bool> saldo = finance::abonar_detalle(marzo, Pesos(40000), QDate(2024, 3, 9), cn);
    ASSERT_TRUE(saldo.valor);
    EXPECT_EQ(estados(), "DE,PE,PE");
    ASSERT_EQ(saldo.avisos.mensajes.size(), 1u);
    EXPECT_TRUE(saldo.avisos.mensajes[0].text.startsWith("El cupón 202401 de Marzo 2024"))
        << saldo.avisos.mensajes[0].text.toStdString();

    // April credited 30,000 and then repriced to that: nothing left to pay either.
    ASSERT_TRUE(finance::abonar_detalle(abril, Pesos(30000), QDate(2024, 4, 8), cn).valor);
    MontosDetalle m;
    m.total = Pesos(100000);
    m.exencionBeca = Pesos(70000);
    m.netoDecimal = common::UF::DesdeDiezmilesimas(30000 * common::UF::kEscala);
    ASSERT_TRUE(finance::fijar_montos_detalle(cn, abril, m).valor);
    EXPECT_EQ(estados(), "DE,DE,PE");
    EXPECT_EQ(filaDetalle(mayo), "impg 0 100000");
    EXPECT_EQ(filas("fnza_elimina_cobranza"), 2);
}

// A month paid takes its coupon out of collection, the collection agency's too: one the bank holds
// (marked for the agency among them) is marked for removal there, one never sent or the agency's is
// removed, each with its drop order. Owed again (a payment taken back, a price raised), the month
// gets it back as it was: one the bank still holds (its removal not yet sent) takes its state again
// and its drop order is withdrawn, so the bank is sent nothing twice; one removed (never sent, or
// its removal sent) is generated again for the next order run; the agency's goes back to it. Each
// is logged "RES" and named. A coupon another one stands in for since stays out; taken out once
// more, a coupon's drop order is pending again.
TEST_F(FinanzasTest, UnMesQueVuelveADeberRecuperaSuCuponSinEnviarloDosVeces)
{
    struct Caso {
        const char* nombre;
        const char* antes;        // the coupon's state before its month was paid
        const char* fuera;        // its state once the month was paid
        const char* enviado;      // what the order run made of the removal before the month owed again
        bool reemplazo;           // a user put another coupon in collection for the month meanwhile
        bool subePrecio;          // owed again by a price raised (else by a payment taken back)
        const char* despues;      // the coupon's state once the month owes again
        const char* drop;         // the drop order's state then
        const char* aviso;        // what the message says of it ("" none)
    };
    const Caso casos[] = {
        {"en el banco, pago devuelto", "PE", "DE", "", false, false, "PE", "restituido", "sigue en el banco"},
        {"reimpresión en el banco, precio subido", "RE", "DE", "", false, true, "RE", "restituido", "sigue en el banco"},
        {"nunca enviado", "GE", "EL", "", false, false, "GE", "restituido", "se enviará al banco en el próximo archivo"},
        {"eliminación ya enviada al banco", "PE", "DE", "EL", false, false, "GE", "restituido",
         "se enviará al banco en el próximo archivo"},
        {"marcado para la cobranza externa", "MC", "DE", "", false, false, "MC", "restituido", "sigue en el banco"},
        {"en la cobranza externa", "EC", "EL", "", false, false, "EC", "restituido", "sigue en la cobranza externa"},
        {"reemplazado entretanto", "PE", "DE", "", true, false, "DE", "eliminar", ""},
    };
    int n = 0;
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        const QString apo = QStringLiteral("1%1-5").arg(++n, 7, 10, QLatin1Char('0'));
        const QString alu = QStringLiteral("2%1-2").arg(n, 7, 10, QLatin1Char('0'));
        const Folio marzo = detalle(alu, apo, "esco", 3, 100000);
        detalle(alu, apo, "esco", 4, 100000);
        const qint64 libro = cuponeraDePrueba(apo, "QRA001", 2024, {{3, k.antes, 100000}, {4, "PE", 100000}});
        const qint64 cupon = numero("SELECT MIN(folio_cupon) FROM fnza_deta_cupones WHERE folio_cuponera = ?", {libro});
        const auto estados = [&] {
            return texto("SELECT GROUP_CONCAT(estado ORDER BY folio_cupon) FROM fnza_deta_cupones WHERE folio_cuponera = ?",
                         {libro});
        };
        const auto drop = [&] {
            return texto("SELECT estado FROM fnza_elimina_cobranza WHERE rut_apo = ? AND cab_bol = '202401'", {apo});
        };
        ASSERT_TRUE(finance::abonar_detalle(marzo, Pesos(100000), QDate(2024, 3, 8), cn).valor);
        EXPECT_EQ(texto("SELECT estado FROM fnza_deta_cupones WHERE folio_cupon = ?", {cupon}), k.fuera);
        EXPECT_EQ(drop(), "eliminar");
        if (*k.enviado)
            cn.execute("UPDATE fnza_deta_cupones SET estado = ? WHERE folio_cupon = ?", {k.enviado, cupon});
        if (k.reemplazo)
            cn.execute("INSERT INTO fnza_deta_cupones (numero, mes, vcto, valor, estado, folio_cuponera) "
                       "VALUES ('202401', 3, '2024-03-15', 100000, 'GE', ?)",
                       {libro});

        Resultado<bool> r;
        if (k.subePrecio) {
            MontosDetalle m;
            m.total = Pesos(120000);
            m.netoDecimal = common::UF::DesdeDiezmilesimas(120000 * common::UF::kEscala);
            r = finance::fijar_montos_detalle(cn, marzo, m);
        } else {
            r = finance::abonar_detalle(marzo, Pesos(-40000), QDate(2024, 3, 20), cn);
        }
        ASSERT_TRUE(r.valor);
        EXPECT_EQ(texto("SELECT estado FROM fnza_deta_cupones WHERE folio_cupon = ?", {cupon}), k.despues);
        EXPECT_EQ(drop(), k.drop);
        EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_log_cuponeras WHERE folio_cupon = ? AND cod_operacion = 'RES'", {cupon}),
                  *k.aviso ? 1 : 0);
        QStringList textos;
        for (const auto& m : r.avisos.mensajes)
            textos << m.text;
        if (*k.aviso)
            EXPECT_TRUE(textos.join("\n").contains(QStringLiteral("El cupón 202401 de Marzo 2024 del apoderado %1 (").arg(apo)) &&
                        textos.join("\n").contains("volvió a la cobranza, porque la mensualidad vuelve a tener algo que pagar"))
                << textos.join("\n").toStdString();
        EXPECT_TRUE(textos.join("\n").contains(QString::fromUtf8(k.aviso))) << textos.join("\n").toStdString();
        EXPECT_TRUE(estados().endsWith(k.reemplazo ? ",PE,GE" : ",PE")) << "April's coupon and the replacement stay";

        if (!*k.aviso)
            continue;
        // Paid again: out of collection again, its drop order pending again.
        ASSERT_TRUE(finance::abonar_detalle(marzo, Pesos(k.subePrecio ? 20000 : 40000), QDate(2024, 3, 25), cn).valor);
        EXPECT_EQ(texto("SELECT estado FROM fnza_deta_cupones WHERE folio_cupon = ?", {cupon}),
                  QString::fromLatin1(k.despues) == "GE" || QString::fromLatin1(k.despues) == "EC" ? "EL" : "DE");
        EXPECT_EQ(drop(), "eliminar");
    }
    EXPECT_EQ(filas("fnza_cupones_retirados"), 6) << "the six taken out again; the replaced one forgotten";
}

// A fee frozen from outside the program ('nula', 'reti', 'rpto') keeps its state whatever its amounts,
// but still counts in its month: when a writer changes its price or credits it, the month's coupon is
// judged on what the month row then owes, as for any other fee. Each case its own guardian, whose
// month of March has the frozen fee and a sibling's fee of 0, with a coupon for March and April.
TEST_F(FinanzasTest, UnaCuotaCongeladaQueCambiaDePrecioMueveElCuponDeSuMes)
{
    const auto montos = [](qint64 total, qint64 beca) {
        MontosDetalle m;
        m.total = Pesos(total);
        m.exencionBeca = Pesos(beca);
        m.netoDecimal = common::UF::DesdeDiezmilesimas((total - beca) * common::UF::kEscala);
        return m;
    };
    struct Caso {
        const char* nombre;
        const char* congelado;
        qint64 neto, abono;  // the March fee's before it was frozen
        bool yaFuera;        // March had nothing to pay then, its coupon taken out
        std::function<void(Folio marzo, Folio hermano, const QString& alu)> cambia;
        const char* marzo;     // March's coupon afterwards, its log and its drop order
        const char* bitacora;
        const char* orden;
        const char* abril;
    };
    const Caso casos[] = {
        {"anulada, rebajada a lo abonado", "nula", 100000, 30000, false,
         [&](Folio marzo, Folio, const QString&) {
             ASSERT_TRUE(fijar_montos_detalle(cn, marzo, montos(100000, 70000)).valor);
         },
         "DE", "ELI", "eliminar", "PE"},
        {"repactada, rebajada pero aún debe", "rpto", 100000, 30000, false,
         [&](Folio marzo, Folio, const QString&) {
             ASSERT_TRUE(fijar_montos_detalle(cn, marzo, montos(100000, 50000)).valor);
         },
         "PE", "", "", "PE"},
        {"retirada, abonada hasta su valor", "reti", 100000, 0, false,
         [&](Folio marzo, Folio, const QString&) {
             ASSERT_TRUE(abonar_detalle(marzo, Pesos(100000), QDate(2024, 3, 8), cn).valor);
         },
         "DE", "ELI", "eliminar", "PE"},
        {"repactada, en cero por el retiro del alumno", "rpto", 100000, 0, false,
         [&](Folio marzo, Folio, const QString& alu) {
             RecalculaCuota_Alu_Retiro(alu, QDate(2024, 3, 1), cn);
             EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_detalle_mensualidad WHERE folio_dtll = ?", {marzo}), 0);
         },
         "DE", "ELI", "eliminar", "DE"},
        // The month's two fees rewritten at once (the ten cheques of two brothers): the sibling's
        // stays at 0, the frozen one is raised above what was paid.
        {"anulada, subida junto a la del hermano", "nula", 30000, 30000, true,
         [&](Folio marzo, Folio hermano, const QString&) {
             platform::Transaction tx(cn);
             const LibroBloqueado libro = BloqueaLibro(FilasLibro::DeDetalles({marzo, hermano}), cn);
             for (const Resultado<bool>& r :
                  FijaMontosDetallesBloqueados({{marzo, montos(50000, 0)}, {hermano, montos(100000, 100000)}}, libro, cn))
                 EXPECT_TRUE(r.valor);
             tx.commit();
         },
         "PE", "ELI,RES", "restituido", "PE"},
    };
    int n = 0;
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        ++n;
        const QString apo = QStringLiteral("1%1-5").arg(n, 7, 10, QLatin1Char('0'));
        const QString alu = QStringLiteral("2%1-2").arg(n, 7, 10, QLatin1Char('0'));
        const Folio marzo = detalle(alu, apo, "esco", 3, k.neto);
        detalle(alu, apo, "esco", 4, 100000);
        const Folio hermano = detalle(QStringLiteral("3%1-3").arg(n, 7, 10, QLatin1Char('0')), apo, "esco", 3, 0);
        if (k.abono > 0) {
            ASSERT_TRUE(abonar_detalle(marzo, Pesos(k.abono), QDate(2024, 3, 5), cn).valor);
        }
        data::CongelaDetalles({marzo}, QString::fromLatin1(k.congelado), cn);
        const qint64 libro = cuponeraDePrueba(apo, "QRA001", 2024, {{3, "PE", 100000}, {4, "PE", 100000}});
        const auto cupon = [&](int mes) {
            return texto("SELECT estado FROM fnza_deta_cupones WHERE folio_cuponera = ? AND mes = ?", {libro, mes});
        };
        if (k.yaFuera) {
            platform::Transaction tx(cn);
            RetiraCuponesSinDeuda(apo, 2024, cn);
            tx.commit();
            ASSERT_EQ(cupon(3), "DE");
        }

        k.cambia(marzo, hermano, alu);
        EXPECT_EQ(cupon(3), QString::fromLatin1(k.marzo));
        EXPECT_EQ(texto("SELECT COALESCE(GROUP_CONCAT(l.cod_operacion ORDER BY l.id), '') FROM fnza_log_cuponeras l "
                        "JOIN fnza_deta_cupones d ON d.folio_cupon = l.folio_cupon WHERE d.folio_cuponera = ? AND d.mes = 3",
                        {libro}),
                  QString::fromLatin1(k.bitacora));
        EXPECT_EQ(texto("SELECT COALESCE(MAX(estado), '') FROM fnza_elimina_cobranza WHERE rut_apo = ? AND cab_bol = '202401'",
                        {apo}),
                  QString::fromLatin1(k.orden));
        EXPECT_EQ(cupon(4), QString::fromLatin1(k.abril));
    }
}

TEST_F(FinanzasTest, FijarMontosSinMensualidadEs515YNoCambiaNada)
{
    const Folio folio = detalle(kAluMensualidades, kApoMensualidades, "esco", 3, 600);
    cn.execute("DELETE FROM fnza_mensualidad");
    MontosDetalle m;
    m.total = Pesos(800);
    for (Folio f : {folio, Folio(9999)}) {
        SCOPED_TRACE(f);
        try {
            fijar_montos_detalle(cn, f, m);
            FAIL() << "no error";
        } catch (const ErrorFinanzas& e) {
            EXPECT_EQ(e.numero(), -2147220989);
            EXPECT_EQ(e.descripcion(), "Relación de Folios Detalle-Mensualidad No Existe.\r\nEl folio del detalle dado no "
                                       "existe o no existe el folio de la mensualidad correspondiente al detalle.");
            EXPECT_EQ(e.origen(), "Mod_funcionesFnzas.fijar_montos_detalle");
        }
    }
    EXPECT_EQ(filaDetalle(folio), "impg 0 600");
}

TEST_F(FinanzasTest, LosLectoresDelLibro)
{
    const Folio pagado = detalle(kAluMensualidades, kApoMensualidades, "esco", 3, 600);
    const Folio impago = detalle(kAluMensualidades, kApoMensualidades, "inco", 3, 90);
    const Folio nulo = detalle(kAluMensualidades, kApoMensualidades, "aca1", 3, 50);
    cn.execute("UPDATE fnza_detalle_mensualidad SET estado_dtll = 'nula' WHERE folio_dtll = ?", {nulo});
    cn.execute("UPDATE fnza_detalle_mensualidad SET monto_exen_desc = 7, monto_exen_tipo_pago = 3 WHERE folio_dtll = ?",
               {impago});
    abonar_detalle(pagado, Pesos(600), QDate(2024, 3, 2), cn);

    const std::vector<DetalleMes> mes = DtllMesAlu(kAluMensualidades, "otro", 3, 2024, cn);
    ASSERT_EQ(mes.size(), 2u) << "the frozen detail is left out";
    const DetalleMes& p = mes[0].folioDtll == pagado ? mes[0] : mes[1];
    const DetalleMes& i = mes[0].folioDtll == pagado ? mes[1] : mes[0];
    EXPECT_EQ(p.fechaPago, QDate(2024, 3, 2));
    EXPECT_EQ(p.estado, "clda");
    EXPECT_EQ(p.codConvenio, "none");
    EXPECT_FALSE(i.fechaPago.has_value()) << "never credited";
    EXPECT_EQ(i.exencionDescuento, Pesos(10));
    EXPECT_EQ(i.fechaVencimiento, QDate(2024, 3, 10));
    EXPECT_TRUE(DtllMesAlu(kAluMensualidades, "QRA001", 4, 2024, cn).empty());

    const auto c = concepto_de_detalle(impago, cn);
    ASSERT_TRUE(c.has_value());
    EXPECT_EQ(c->concepto, "inco");
    EXPECT_EQ(c->saldo, Pesos(90));
    EXPECT_FALSE(concepto_de_detalle(9999, cn).has_value());
    EXPECT_EQ(num_mens_from_dtll(9999, cn), 0);

    EXPECT_TRUE(dtll_impago(impago, cn));
    EXPECT_FALSE(dtll_impago(pagado, cn));
    EXPECT_FALSE(dtll_impago(nulo, cn));
    try {
        dtll_impago(9999, cn);
        FAIL() << "no error";
    } catch (const ErrorFinanzas& e) {
        EXPECT_EQ(e.numero(), -2147220882);
        EXPECT_EQ(e.descripcion(), "No se encontro estado para el detalle Folio nº9999");
        EXPECT_EQ(e.origen(), "Mod_Funciones_Fnzas.dtll_impago");
    }

    EXPECT_EQ(actualiza_estado_mens(9999, cn).avisos.mensajes.at(0).text, "Folio 9999 no existe");
}

TEST_F(FinanzasTest, DosEstacionesQueCreanElMismoDetalleQuedanConUnaFilaYElAbono)
{
    auto otra = db.openAnother();
    Folio primero = 0;
    {
        platform::Transaction tx(cn);
        primero = crear_folio_dtll(kAluMensualidades, kApoMensualidades, "esco", "QRA001", 3, 2024, cn);
        MontosDetalle m;
        m.total = Pesos(600);
        ASSERT_TRUE(fijar_montos_detalle(cn, primero, m).valor);
        ASSERT_TRUE(abonar_detalle(primero, Pesos(200), QDate(2024, 3, 1), cn).valor);

        // The second workstation waits for the first's row and then gets it.
        Folio segundo = 0;
        std::thread estacion([&] { segundo = crear_folio_dtll(kAluMensualidades, kApoMensualidades, "esco", "QRA001", 3, 2024, *otra); });
        QThread::msleep(300);
        tx.commit();
        estacion.join();
        EXPECT_EQ(segundo, primero);
    }
    EXPECT_EQ(crear_folio_dtll(kAluMensualidades, kApoMensualidades, "esco", "QRA001NQX", 3, 2024, *otra), primero);
    EXPECT_EQ(filas("fnza_detalle_mensualidad"), 1);
    EXPECT_EQ(filas("fnza_mensualidad"), 1);
    EXPECT_EQ(filaDetalle(primero), "abon 200 600");
}

}  // namespace
