#include "finance/cashdesk/cuotas_uf.h"

#include "finance/cashdesk/boletas.h"
#include "finance/finanzas_fixture.h"
#include "finance/ledger/edicion_mensualidad.h"
#include "finance/ledger/notas_credito.h"
#include "finance/shared/bloqueo_libro.h"
#include "finance/shared/contabilidad.h"
#include "testkit/source_tree.h"

#include <functional>

using namespace kalmeo;
using namespace kalmeo::finance;
using common::Pesos;
using common::UF;

namespace {

UF uf(const char* texto)
{
    return UF::deTexto(QString::fromLatin1(texto)).value();
}

TEST(CuotasUFReglas, SoloUnaDiferenciaDeRedondeoSeAjusta)
{
    struct Caso {
        const char* que;
        const char* s;
        const char* v;
        qint64 p;
        int alumnos;
        std::optional<qint64> d;
    } casos[] = {
        {"two of 5 UF at 30000.50: T 300005 against 2 x 150003", "10", "30000.50", 300006, 2, -1},
        {"below the threshold", "9.9999", "30000.50", 0, 2, std::nullopt},
        {"at the threshold, nothing to settle", "10", "30000.00", 300000, 2, std::nullopt},
        {"T to the even peso: 100.5 gives 100", "10", "10.05", 101, 1, -1},
        {"T to the even peso: 101.5 gives 102", "10", "10.15", 101, 1, 1},
        {"more than a peso a student is no rounding", "10", "30000.50", 300008, 2, std::nullopt},
        {"no open month's fees: T is no rounding", "10", "30000.50", 0, 2, std::nullopt},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        const std::optional<Pesos> d = AjusteRedondeoUF(uf(c.s), uf(c.v), Pesos(c.p), c.alumnos, 10);
        EXPECT_EQ(d.has_value(), c.d.has_value());
        if (d && c.d)
            EXPECT_EQ(d->valor(), *c.d);
    }
}

const QString kApoUF = QStringLiteral("12345678-5");
// RUN order is the number's: the second student comes last though his text sorts first.
const QString kAluA = QStringLiteral("9999999-9");
const QString kAluB = QStringLiteral("22222222-2");

class CuotasUFDb : public test::FinanzasTest {
protected:
    void SetUp() override
    {
        FinanzasTest::SetUp();
        setAjustesCajaParaPruebas(&ajustes);
        cn.execute("INSERT INTO fnza_valor_uf (fecha, valor) VALUES ('2024-03-08', 30000.50), ('2024-03-11', 30000.00)");
    }
    void TearDown() override
    {
        setAjustesCajaParaPruebas(nullptr);
        FinanzasTest::TearDown();
    }
    // The student's monthly fees of March to May in UF, priced at 100,000 before any repricing.
    std::vector<Folio> alumno(const QString& run, const char* ufNeto = "5", const QString& colegio = "QRA001",
                              int agno = 2024)
    {
        cn.execute("INSERT INTO apo_x_alu (ci_alu, rut_apo, agno) VALUES (?, ?, ?)", {run, kApoUF, agno});
        std::vector<Folio> folios;
        for (int mes = 3; mes <= 5; ++mes) {
            folios.push_back(detalle(run, kApoUF, "esco", mes, 100000, colegio, agno));
            cn.execute("UPDATE fnza_detalle_mensualidad SET monto_total_UF = ?, monto_tot_cuota_UF = ? "
                       "WHERE folio_dtll = ?",
                       {QString::fromLatin1(ufNeto), QString::fromLatin1(ufNeto), folios.back()});
        }
        return folios;
    }
    ResultadoCuotasUF reprecia(const char* fecha = "2024-03-08", int agno = 2024)
    {
        return ActualizaCuotasUF(kApoUF, QDate::fromString(QString::fromLatin1(fecha), Qt::ISODate), agno, cn,
                                 PerfilCuotasUF::Ventana(ajustes));
    }
    // Every month row and detail, as "month:total" and "run month net/discount state".
    QString libro()
    {
        return texto("SELECT GROUP_CONCAT(CONCAT(colegio, ' ', mes, ':', monto_mens, ' ', estado_mens) ORDER BY mes, "
                     "colegio SEPARATOR ', ') FROM fnza_mensualidad") +
               " | " +
               texto("SELECT GROUP_CONCAT(CONCAT(run_alu, ' ', mes, ' ', monto_total, '/', monto_tot_cuota, '/', "
                     "monto_exen_desc, ' ', estado_dtll) ORDER BY run_alu, mes SEPARATOR ', ') "
                     "FROM fnza_detalle_mensualidad");
    }
    QString netos(const QString& run)
    {
        return texto("SELECT GROUP_CONCAT(monto_tot_cuota ORDER BY agno, mes SEPARATOR ' ') FROM fnza_detalle_mensualidad "
                     "WHERE run_alu = ?",
                     {run});
    }
    QString meses()
    {
        return texto("SELECT GROUP_CONCAT(CONCAT(mes, ':', monto_mens) ORDER BY mes, colegio SEPARATOR ' ') "
                     "FROM fnza_mensualidad");
    }
    qint64 auditorias() { return numero("SELECT COUNT(*) FROM fnza_historico_log WHERE accion = 'Cuotas UF'"); }

    AjustesCaja ajustes;
};

TEST_F(CuotasUFDb, DosAlumnosDeCincoUFYElUltimoPorRunLlevaElAjusteUnaSolaVez)
{
    alumno(kAluB);  // linked first: the table's order is not the RUN's
    alumno(kAluA);
    const ResultadoCuotasUF r = reprecia();
    // 5 × 30000.50 = 150002.5 -> 150003 each; T = 10 × 30000.50 = 300005; the earliest month 300006.
    EXPECT_EQ(r.totalUF, uf("10"));
    ASSERT_TRUE(r.ajuste);
    EXPECT_EQ(*r.ajuste, Pesos(-1));
    EXPECT_EQ(netos(kAluA), "150003 150003 150003");
    EXPECT_EQ(netos(kAluB), "150002 150002 150002");
    EXPECT_EQ(meses(), "3:300005 4:300005 5:300005");
    EXPECT_EQ(auditorias(), 1);
    EXPECT_EQ(texto("SELECT accion_detalle FROM fnza_historico_log WHERE accion = 'Cuotas UF'"),
              "Cuotas del año 2024 a la UF del 08/03/2024 (30000.50): 6 cuotas y 3 meses; ajuste de -1 en 22222222-2");

    // Twice is once, and a repricing that changes nothing leaves no trace.
    const QString unaVez = libro();
    const ResultadoCuotasUF otra = reprecia();
    EXPECT_FALSE(otra.cambio());
    EXPECT_EQ(libro(), unaVez);
    EXPECT_EQ(auditorias(), 1);

    // Another day's value prices again from the UF amounts, the settlement included.
    EXPECT_TRUE(reprecia("2024-03-11").cambio());
    EXPECT_EQ(meses(), "3:300000 4:300000 5:300000");
    EXPECT_EQ(netos(kAluB), "150000 150000 150000");
    EXPECT_EQ(auditorias(), 2);
}

TEST_F(CuotasUFDb, SinValorUFDelDiaNadaCambia)
{
    alumno(kAluA);
    const QString antes = libro();
    const ResultadoCuotasUF r = reprecia("2024-03-09");
    EXPECT_TRUE(r.sinValorUF);
    EXPECT_FALSE(r.cambio());
    EXPECT_EQ(libro(), antes);
    EXPECT_EQ(auditorias(), 0);
}

TEST_F(CuotasUFDb, LoPagadoYLosAnnosSinUFNoSeReprecian)
{
    const std::vector<Folio> a = alumno(kAluA);
    ASSERT_TRUE(abonar_detalle(a[0], Pesos(100000), QDate(2024, 3, 5), cn).valor);  // March paid
    const std::vector<Folio> viejo = alumno(kAluA, "5", "QRA001", 2021);
    reprecia();
    EXPECT_EQ(netos(kAluA), "100000 100000 100000 100000 150003 150003");  // 2021, then 2024
    EXPECT_EQ(filaDetalle(a[0]), "clda 100000 100000");
    EXPECT_EQ(filaMes(a[0]), "clda 100000 100000");

    // The window never prices a year before the UF years; the download keeps pricing what it is given.
    const QString antes = libro();
    EXPECT_TRUE(reprecia("2024-03-08", 2021).fueraDeAnnos);
    EXPECT_EQ(libro(), antes);
    EXPECT_TRUE(ActualizaCuotasUF(kApoUF, QDate(2024, 3, 8), 2021, cn, PerfilCuotasUF::Descarga(ajustes)).cambio());
    EXPECT_EQ(texto("SELECT monto_tot_cuota FROM fnza_detalle_mensualidad WHERE folio_dtll = ?", {viejo[0]}), "150003");
}

TEST_F(CuotasUFDb, CadaColegioTieneLaSumaDeSusPropiosDetalles)
{
    alumno(kAluA, "5", "QRA001");
    alumno(kAluB, "5", "QRB001");
    reprecia();
    // Each campus's month row holds its own student's fee, not the sum of both.
    EXPECT_EQ(meses(), "3:150003 3:150002 4:150003 4:150002 5:150003 5:150002");
    EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_mensualidad m WHERE monto_mens <> (SELECT SUM(monto_tot_cuota) "
                     "FROM fnza_detalle_mensualidad d WHERE d.folio_mens = m.folio_mens)"),
              0);
}

TEST_F(CuotasUFDb, ElAjusteSoloMueveLasCuotasAbiertasDelUltimoYNadaMasQueElRedondeo)
{
    using Folios = std::vector<Folio>;
    struct Caso {
        const char* que;
        std::function<void(const Folios& a, const Folios& b)> antes;
        const char* fecha;
        const char* netosB;
        const char* meses;
        const char* otraCuota;  // the third student's fee, not in UF
    } casos[] = {
        {"the last student's April paid: his March and May take the peso",
         [this](const Folios&, const Folios& b) {
             ASSERT_TRUE(abonar_detalle(b[1], Pesos(100000), QDate(2024, 3, 5), cn).valor);
         },
         "2024-03-08", "150002 100000 150002", "3:300005 4:250003 5:300005", ""},
        {"a protested April is an open month: it takes the peso too",
         [this](const Folios&, const Folios&) {
             cn.execute("UPDATE fnza_mensualidad SET estado_mens = 'prot' WHERE mes = 4");
         },
         "2024-03-08", "150002 150002 150002", "3:300005 4:300005 5:300005", ""},
        // Half of the first student's March (100,000 for 5 UF) paid: the 50,000 it still owes, 2.5
        // UF, is 75,000 at 30,000.00.
        {"a credit on the earliest month is not what the UF total converts, nor repriced",
         [this](const Folios& a, const Folios&) {
             ASSERT_TRUE(abonar_detalle(a[0], Pesos(50000), QDate(2024, 3, 5), cn).valor);
         },
         "2024-03-11", "150000 150000 150000", "3:275000 4:300000 5:300000", ""},
        {"the last student's March paid at an older value: it counts at today's, the peso is the rounding alone",
         [this](const Folios&, const Folios& b) {
             cn.execute("INSERT IGNORE INTO fnza_valor_uf (fecha, valor) VALUES ('2024-03-05', 30000.80)");
             reprecia("2024-03-05");  // 5 x 30000.80 = 150004 each
             ASSERT_TRUE(abonar_detalle(b[0], Pesos(150004), QDate(2024, 3, 5), cn).valor);
         },
         "2024-03-08", "150004 150002 150002", "3:300007 4:300005 5:300005", ""},
        {"a fee not in UF keeps its pesos and stays out of the settlement",
         [this](const Folios&, const Folios&) {
             cn.execute("INSERT INTO apo_x_alu (ci_alu, rut_apo, agno) VALUES ('33333333-3', ?, 2024)", {kApoUF});
             detalle("33333333-3", kApoUF, "esco", 3, 80000);
         },
         "2024-03-11", "150000 150000 150000", "3:380000 4:300000 5:300000", "80000"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        cn.execute("DELETE FROM fnza_detalle_mensualidad");
        cn.execute("DELETE FROM fnza_mensualidad");
        cn.execute("DELETE FROM apo_x_alu");
        const Folios a = alumno(kAluA);
        const Folios b = alumno(kAluB);
        c.antes(a, b);
        reprecia(c.fecha);
        EXPECT_EQ(netos(kAluB), c.netosB);
        EXPECT_EQ(meses(), c.meses);
        EXPECT_EQ(netos("33333333-3"), c.otraCuota);
    }
}

TEST_F(CuotasUFDb, UnPagoEnOtraCajaEntreLaLecturaYElBloqueoNoSePierde)
{
    const std::vector<Folio> a = alumno(kAluA);
    alumno(kAluB);
    auto otra = db.openAnother();
    setEntreLecturaYBloqueoParaPruebas([&] {
        ASSERT_TRUE(abonar_detalle(a[0], Pesos(1000), QDate(2024, 3, 8), *otra).valor);
    });
    reprecia();
    setEntreLecturaYBloqueoParaPruebas({});
    // The credit and its states stay; the fee is priced under them: what it still owes of its 100,000
    // for 5 UF, 99,000, is 148,502 at 30,000.50.
    EXPECT_EQ(filaDetalle(a[0]), "abon 1000 149502");
    EXPECT_EQ(filaMes(a[0]), "abon 1000 299504");
    EXPECT_EQ(meses(), "3:299504 4:300005 5:300005");
}

}  // namespace

namespace {

// The Tolvena demo's family of two: priced at the UF of 1 March, settled by a peso at 1 April's.
TEST_F(CuotasUFDb, LaFamiliaDeDosDeLaDemostracionSeAjustaAlUnoDeAbril)
{
    db.loadDemoData();
    test::runSqlFile(cn, test::sourceDir() + "/db/demo/qra001/cuotas_uf.sql");
    cn.execute("INSERT IGNORE INTO fnza_valor_uf (fecha, valor) VALUES ('2026-03-01', 39950.41)");
    const QString fuentes = "15888999-4";
    const auto cuotas = [&](const char* run) {
        return texto("SELECT GROUP_CONCAT(DISTINCT monto_tot_cuota) FROM fnza_detalle_mensualidad WHERE run_alu = ?",
                     {QString::fromLatin1(run)});
    };
    const auto mesesFuentes = [&] {
        return texto("SELECT GROUP_CONCAT(DISTINCT monto_mens) FROM fnza_mensualidad WHERE run_apo = ?", {fuentes});
    };
    const PerfilCuotasUF ventana = PerfilCuotasUF::Ventana(ajustes);
    EXPECT_FALSE(ActualizaCuotasUF(fuentes, QDate(2026, 3, 1), 2026, cn, ventana).cambio()) << "priced at 1 March";
    const ResultadoCuotasUF r = ActualizaCuotasUF(fuentes, QDate(2026, 4, 1), 2026, cn, ventana);
    ASSERT_TRUE(r.ajuste);
    EXPECT_EQ(*r.ajuste, Pesos(-1));
    EXPECT_EQ(cuotas("24919101-9"), "200003");
    EXPECT_EQ(cuotas("24929202-8"), "200002");
    EXPECT_EQ(mesesFuentes(), "400005");
}

}  // namespace

namespace {

// April of a 5 UF fee, 185,000 at 37,000.00 (8 April 2026), beside March and May.
class PrecioUnicoUF : public CuotasUFDb {
protected:
    void SetUp() override
    {
        CuotasUFDb::SetUp();
        cn.execute("INSERT INTO fnza_valor_uf (fecha, valor) VALUES ('2026-04-08', 37000.00), ('2026-05-08', 37500.00)");
        folios = alumno(kAluA, "5", "QRA001", 2026);
        reprecia("2026-04-08", 2026);
    }
    ResultadoCuotasUF dia(const char* fecha) { return reprecia(fecha, 2026); }
    // "gross scholarship discount net UF-gross UF-net" of April.
    QString abril()
    {
        return texto("SELECT CONCAT_WS(' ', monto_total, monto_exen_bca, monto_exen_desc, monto_tot_cuota, "
                     "monto_total_UF, monto_tot_cuota_UF) FROM fnza_detalle_mensualidad WHERE folio_dtll = ?",
                     {folios[1]});
    }
    // The April fee saved in "Mantención de Mensualidades" with these boxes.
    void edita(const char* valor, const char* beca, const char* ajuste)
    {
        const std::vector<FilaEdicion> filas = DetallesEdicion(kAluA, 2026, "QRA001", cn);
        ASSERT_EQ(filas.size(), 3u);
        EdicionDetalle e;
        e.original = filas[1];
        e.valor = QString::fromLatin1(valor);
        e.beca = QString::fromLatin1(beca);
        e.ajuste = QString::fromLatin1(ajuste);
        e.motivo = "rebaja acordada";
        e.runAlu = kAluA;
        e.rutApo = kApoUF;
        e.captionConcepto = "Concepto: Escolaridad";
        e.textoVencimiento = "10/04/2026";
        const ResultadoCorreccion r = GuardaEdicion(e, cn);
        ASSERT_TRUE(r.hecho) << (r.rechazo ? r.rechazo->text.toStdString() : std::string());
    }
    std::vector<Folio> folios;
};

}  // namespace

// At the UF campus a fee's price is one thing: what the fee edit saves in pesos (a lower fee, an
// agreed rebate, a scholarship) is its price in UF too. The next load the same day keeps it to the
// peso, with nothing to log; another day's value prices it from its UF amounts, and the exemptions
// still add up to the gross less the net.
TEST_F(PrecioUnicoUF, LoQueSeGuardaEnPesosEsElPrecioEnUF)
{
    struct Caso {
        const char* nombre;
        const char* valor;
        const char* beca;
        const char* ajuste;
        const char* guardado;
        const char* otroDia;  // at 37,500.00
    } casos[] = {
        {"a rebate agreed", "185.000", "0", "35.000", "185000 0 35000 150000 5.0000 4.0541",
         "187500 0 35471 152029 5.0000 4.0541"},
        {"a lower fee", "150.000", "0", "0", "150000 0 0 150000 4.0541 4.0541", "152029 0 0 152029 4.0541 4.0541"},
        {"a scholarship of half", "185.000", "92.500", "0", "185000 92500 0 92500 5.0000 2.5000",
         "187500 93750 0 93750 5.0000 2.5000"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        cn.execute("DELETE FROM fnza_detalle_mensualidad");
        cn.execute("DELETE FROM fnza_mensualidad");
        cn.execute("DELETE FROM apo_x_alu");
        cn.execute("DELETE FROM fnza_historico_log");
        folios = alumno(kAluA, "5", "QRA001", 2026);
        dia("2026-04-08");
        ASSERT_EQ(abril(), "185000 0 0 185000 5.0000 5.0000");
        edita(c.valor, c.beca, c.ajuste);
        EXPECT_EQ(abril(), c.guardado);

        const ResultadoCuotasUF mismoDia = dia("2026-04-08");
        EXPECT_FALSE(mismoDia.cambio());
        EXPECT_EQ(abril(), c.guardado);
        EXPECT_EQ(auditorias(), 1);

        dia("2026-05-08");
        EXPECT_EQ(abril(), c.otroDia);
        EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_detalle_mensualidad WHERE monto_total - monto_exen_hno - "
                         "monto_exen_bca - monto_exen_desc - monto_exen_conv - monto_exen_tipo_pago <> monto_tot_cuota"),
                  0);
    }
}

// Receipt 800 paid April, 185,000 at 37,000.00; a credit note gives 50,000 of it back. At May's
// 37,500.00 only what April still owes, 1.3514 UF, takes the new value: 50,676, not the whole 5 UF
// again (52,500 owed).
TEST_F(PrecioUnicoUF, UnaNotaDeCreditoSobreUnMesPagadoSoloRepreciaLoQueSeDebe)
{
    const BoletaRegistrada b = crear_boleta(800, "QRA001", kApoUF, kAluA, QDate(2026, 4, 8), QDate(2026, 4, 8),
                                            Pesos(185000), "caja", "ctdo", {{folios[1], Pesos(185000)}}, {}, {}, cn);
    ASSERT_EQ(filaDetalle(folios[1]), "clda 185000 185000");
    ASSERT_TRUE(CreaNTCR(b.folioBlta, b.movimientos[0], Pesos(50000), kApoUF, 3, cn).valor);
    ASSERT_EQ(filaDetalle(folios[1]), "abon 135000 185000");

    dia("2026-05-08");
    EXPECT_EQ(filaDetalle(folios[1]), "abon 135000 185676");
    EXPECT_EQ(texto("SELECT monto_tot_cuota - monto_abono FROM fnza_detalle_mensualidad WHERE folio_dtll = ?",
                    {folios[1]}),
              "50676");
    // The gross moves with what is owed; the exemptions stay as they were.
    EXPECT_EQ(abril(), "185676 0 0 185676 5.0000 5.0000");
    // Twice is once.
    EXPECT_FALSE(dia("2026-05-08").cambio());
    EXPECT_EQ(filaDetalle(folios[1]), "abon 135000 185676");
    // The unpaid months are priced whole.
    EXPECT_EQ(filaDetalle(folios[2]), "impg 0 187500");
}

namespace {

// The guardian's coupon book of 2024 at QRA001 beside his UF plan, each coupon numbered by its
// month ("202401" is March's), and what became of them.
class CuotasUFCupones : public CuotasUFDb {
protected:
    void libroDeCupones(const char* marzo, qint64 valor = 300000)
    {
        cuponeraDePrueba(kApoUF, "QRA001", 2024, {{3, marzo, valor}, {4, "PE", valor}});
    }
    // Each coupon's month and state, in coupon order: "3DE,4PE".
    QString cupones()
    {
        return texto("SELECT GROUP_CONCAT(CONCAT(mes, estado) ORDER BY folio_cupon) FROM fnza_deta_cupones");
    }
    // The drop orders, "202401 eliminar", and the coupon log's codes by month, "ELI3,RES3".
    QString ordenes()
    {
        return texto("SELECT GROUP_CONCAT(CONCAT(cab_bol, ' ', estado) ORDER BY cab_bol) FROM fnza_elimina_cobranza");
    }
    QString bitacora()
    {
        return texto("SELECT GROUP_CONCAT(CONCAT(l.cod_operacion, k.mes) ORDER BY l.id) FROM fnza_log_cuponeras l "
                     "JOIN fnza_deta_cupones k ON k.folio_cupon = l.folio_cupon");
    }
    QString marzo()
    {
        return texto("SELECT CONCAT_WS(' ', estado_mens, abono_mens, monto_mens) FROM fnza_mensualidad WHERE mes = 3");
    }
    static QString dicho(const ResultadoCuotasUF& r)
    {
        QStringList textos;
        for (const platform::MessageRequest& m : r.mensajes())
            textos << m.text;
        return textos.join('\n');
    }
    // March of the first student exempted whole in UF: nothing to pay at any value.
    void marzoExentoEnUF()
    {
        const std::vector<Folio> a = alumno(kAluA);
        cn.execute("UPDATE fnza_detalle_mensualidad SET monto_tot_cuota_UF = 0 WHERE folio_dtll = ?", {a[0]});
    }
    // Both students priced at 30,000.00 (150,000 a fee), March paid at a desk but for the peso the
    // 8 March value's rounding takes from the last student's fees (B, by RUN). `pagaB` pays his part.
    std::vector<Folio> marzoMenosUnPeso()
    {
        const std::vector<Folio> a = alumno(kAluA);
        const std::vector<Folio> b = alumno(kAluB);
        reprecia("2024-03-11");
        EXPECT_TRUE(abonar_detalle(a[0], Pesos(150000), QDate(2024, 3, 9), cn).valor);
        return b;
    }
    void pagaB(Folio marzoB, platform::Connection& caja)
    {
        ASSERT_TRUE(abonar_detalle(marzoB, Pesos(149999), QDate(2024, 3, 9), caja).valor);
    }
    // March of two students of 5 UF at 100,000 (never priced at a value): A paid it all and his fee
    // was then lowered to 90,000, which left the month's 190,000 paid and took its coupon out; B
    // still owes 10,000 of his, which the 8 March value prices at 15,000.
    std::vector<Folio> marzoSaldadoConSaldoDeA()
    {
        const std::vector<Folio> a = alumno(kAluA);
        const std::vector<Folio> b = alumno(kAluB);
        libroDeCupones("PE", 200000);
        EXPECT_TRUE(abonar_detalle(b[0], Pesos(90000), QDate(2024, 3, 5), cn).valor);
        EXPECT_TRUE(abonar_detalle(a[0], Pesos(100000), QDate(2024, 3, 5), cn).valor);
        MontosDetalle m;
        m.total = Pesos(100000);
        m.exencionBeca = Pesos(10000);
        m.netoDecimal = UF::DesdeDiezmilesimas(90000 * UF::kEscala);
        EXPECT_TRUE(fijar_montos_detalle(cn, a[0], m).valor);
        EXPECT_EQ(marzo(), "clda 190000 190000");
        EXPECT_EQ(cupones(), "3DE,4PE");
        return b;
    }
};

// A repricing that leaves a month with nothing to pay takes its coupon out of collection in its own
// transaction, as a payment would: one never sent is removed, one the bank holds is marked for
// removal in the next order file; each has its drop order and its log row, and the cashier is told
// after the commit. The month still owed keeps its coupon, and a second repricing moves nothing.
TEST_F(CuotasUFCupones, LaRepreciacionQueDejaElMesSinDeudaSacaSuCupon)
{
    struct Caso {
        const char* que;
        const char* estadoCupon;  // March's coupon before the repricing
        std::function<void()> prepara;
        const char* marzo;    // March's month row after it, "state credit amount"
        const char* cupones;  // the coupons after it
        const char* aviso;
    } casos[] = {
        {"a fee exempted whole in UF is priced at nothing", "GE", [this] { marzoExentoEnUF(); }, "clda 0 0", "3EL,4PE",
         "se eliminó antes de enviarlo al banco"},
        {"the rounding takes the last peso of a month paid at a desk", "PE",
         [this] { pagaB(marzoMenosUnPeso()[0], cn); }, "clda 299999 299999", "3DE,4PE",
         "quedó por eliminar en el banco, en el próximo archivo de órdenes"},
        {"a month row above its details' sum takes that sum, which was paid", "PE",
         [this] {
             const std::vector<Folio> a = alumno(kAluA);
             ASSERT_TRUE(abonar_detalle(a[0], Pesos(100000), QDate(2024, 3, 5), cn).valor);
             cn.execute("UPDATE fnza_mensualidad SET monto_mens = 150000, estado_mens = 'abon' WHERE mes = 3");
         },
         "clda 100000 100000", "3DE,4PE", "quedó por eliminar en el banco"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        for (const char* tabla : {"fnza_detalle_mensualidad", "fnza_mensualidad", "apo_x_alu", "fnza_deta_cupones",
                                  "fnza_cuponeras", "fnza_elimina_cobranza", "fnza_log_cuponeras",
                                  "fnza_cupones_retirados"})
            cn.execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(tabla)));
        c.prepara();
        libroDeCupones(c.estadoCupon);
        ASSERT_EQ(cupones(), QStringLiteral("3%1,4PE").arg(QLatin1String(c.estadoCupon)));

        const ResultadoCuotasUF r = reprecia();
        EXPECT_EQ(marzo(), c.marzo);
        EXPECT_EQ(cupones(), c.cupones);
        EXPECT_EQ(ordenes(), "202401 eliminar");
        EXPECT_EQ(bitacora(), "ELI3");
        const QString aviso = dicho(r);
        EXPECT_TRUE(aviso.contains("El cupón 202401 de Marzo 2024 del apoderado 12345678-5 ($300.000) salió de la "
                                   "cobranza, porque la mensualidad ya no tiene nada que pagar"))
            << aviso.toStdString();
        EXPECT_TRUE(aviso.contains(QString::fromUtf8(c.aviso))) << aviso.toStdString();
        EXPECT_FALSE(aviso.contains("202402")) << "April is still owed";

        const ResultadoCuotasUF otra = reprecia();
        EXPECT_TRUE(otra.mensajes().empty()) << dicho(otra).toStdString();
        EXPECT_EQ(cupones(), c.cupones);
        EXPECT_EQ(bitacora(), "ELI3");
    }
}

// A month that had nothing to pay (a fee credited above its price beside one still owed) and that
// the repricing leaves owing again gets back the coupon its payment took out, as it was: the bank
// still holds it, so its drop order is withdrawn and nothing is sent twice.
TEST_F(CuotasUFCupones, LaRepreciacionQueVuelveADeudarUnMesSaldadoLeDevuelveSuCupon)
{
    const std::vector<Folio> b = marzoSaldadoConSaldoDeA();
    ASSERT_EQ(ordenes(), "202401 eliminar");

    const ResultadoCuotasUF r = reprecia();
    EXPECT_EQ(filaDetalle(b[0]), "abon 90000 105000");
    EXPECT_EQ(marzo(), "abon 190000 195000");
    EXPECT_EQ(cupones(), "3PE,4PE");
    EXPECT_EQ(ordenes(), "202401 restituido");
    EXPECT_EQ(bitacora(), "ELI3,RES3");
    const QString aviso = dicho(r);
    EXPECT_TRUE(aviso.contains("El cupón 202401 de Marzo 2024 del apoderado 12345678-5 ($200.000) volvió a la cobranza, "
                               "porque la mensualidad vuelve a tener algo que pagar: sigue en el banco, que no llegó a "
                               "eliminarlo."))
        << aviso.toStdString();

    EXPECT_TRUE(reprecia().mensajes().empty());
    EXPECT_EQ(bitacora(), "ELI3,RES3");
}

// Another workstation acts between the repricing's first read and its lock: what becomes of the
// month's coupon is decided on what the lock reads, the payment and the coupon as they are then.
TEST_F(CuotasUFCupones, OtraEstacionEntreLaLecturaYElBloqueoDecideElCupon)
{
    auto otra = db.openAnother();
    struct Caso {
        const char* que;
        std::function<void()> prepara;
        std::function<void()> entretanto;
        const char* marzo;
        const char* cupones;
        const char* bitacora;
        const char* aviso;  // "" nothing said
    };
    Folio marzoB = 0;
    const Caso casos[] = {
        {"a desk pays March but for the peso the rounding then takes",
         [&] {
             marzoB = marzoMenosUnPeso()[0];
             libroDeCupones("PE");
         },
         [&] { pagaB(marzoB, *otra); }, "clda 299999 299999", "3DE,4PE", "ELI3", "quedó por eliminar en el banco"},
        {"the order run sends the coupon of a month left with nothing to pay to the bank",
         [&] {
             marzoExentoEnUF();
             libroDeCupones("GE");
         },
         [&] { otra->execute("UPDATE fnza_deta_cupones SET estado = 'PE' WHERE mes = 3"); }, "clda 0 0", "3DE,4PE",
         "ELI3", "quedó por eliminar en el banco"},
        {"a desk pays the rest of a month the repricing would have left owing again",
         [&] { marzoB = marzoSaldadoConSaldoDeA()[0]; },
         [&] { ASSERT_TRUE(abonar_detalle(marzoB, Pesos(10000), QDate(2024, 3, 8), *otra).valor); },
         "cred 200000 190000", "3DE,4PE", "ELI3", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        for (const char* tabla : {"fnza_detalle_mensualidad", "fnza_mensualidad", "apo_x_alu", "fnza_deta_cupones",
                                  "fnza_cuponeras", "fnza_elimina_cobranza", "fnza_log_cuponeras",
                                  "fnza_cupones_retirados", "fnza_movimientos_mensualidad"})
            cn.execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(tabla)));
        c.prepara();
        setEntreLecturaYBloqueoParaPruebas(c.entretanto);
        const ResultadoCuotasUF r = reprecia();
        setEntreLecturaYBloqueoParaPruebas({});
        EXPECT_EQ(marzo(), c.marzo);
        EXPECT_EQ(cupones(), c.cupones);
        EXPECT_EQ(bitacora(), c.bitacora);
        const QString aviso = dicho(r);
        if (*c.aviso)
            EXPECT_TRUE(aviso.contains(QString::fromUtf8(c.aviso))) << aviso.toStdString();
        else
            EXPECT_FALSE(aviso.contains("cupón")) << aviso.toStdString();
    }
}

// The rounding's settlement moves only what is still owed: a fee paid but for a peso, which a
// settlement of two pesos would leave credited above its price, keeps its price, and its month
// still owes that peso (three students of 5 UF at 30,001.50: 150,008 each, T 450,022, the earliest
// month's fees 450,024).
TEST_F(CuotasUFCupones, ElAjusteNoDejaUnaCuotaBajoLoAbonado)
{
    cn.execute("INSERT INTO fnza_valor_uf (fecha, valor) VALUES ('2024-03-12', 30001.50)");
    const QString aluC = QStringLiteral("33333333-3");
    const std::vector<Folio> a = alumno(kAluA);
    const std::vector<Folio> b = alumno(kAluB);
    const std::vector<Folio> c = alumno(aluC);
    reprecia("2024-03-11");
    ASSERT_EQ(netos(aluC), "150000 150000 150000");
    ASSERT_TRUE(abonar_detalle(a[0], Pesos(150000), QDate(2024, 3, 9), cn).valor);
    ASSERT_TRUE(abonar_detalle(b[0], Pesos(150000), QDate(2024, 3, 9), cn).valor);
    ASSERT_TRUE(abonar_detalle(c[0], Pesos(149999), QDate(2024, 3, 9), cn).valor);
    libroDeCupones("PE");

    const ResultadoCuotasUF r = reprecia("2024-03-12");
    ASSERT_TRUE(r.ajuste);
    EXPECT_EQ(*r.ajuste, Pesos(-2));
    EXPECT_EQ(filaDetalle(c[0]), "abon 149999 150000");
    EXPECT_EQ(netos(aluC), "150000 150006 150006");
    EXPECT_EQ(marzo(), "abon 449999 450000");
    EXPECT_EQ(cupones(), "3PE,4PE");
    EXPECT_TRUE(r.mensajes().empty()) << dicho(r).toStdString();
}

}  // namespace
