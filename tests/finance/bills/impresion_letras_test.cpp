// The print run of the bills list on the private server, LPT1 on a file: each new bill stored with
// its audit row in a transaction of its own and printed only once stored, a failing bill rolled
// back alone, a second press storing and printing only what is left, a prepared reprint printed on
// its own key, and two workstations listing one acceptor's due date ending with one live bill.

#include "finance/bills/impresion_letras.h"

#include "common/impresoras.h"
#include "data/letras.h"
#include "finance/finanzas_fixture.h"
#include "finance/shared/error_finanzas.h"
#include "testkit/cuenta_sentencias.h"
#include "testkit/env_scope.h"
#include "testkit/falla_sentencia.h"
#include "testkit/full_disk.h"
#include "testkit/test_database.h"

#include <QFile>
#include <QTemporaryDir>

using namespace kalmeo;
using namespace kalmeo::finance;
using kalmeo::test::FinanzasTest;

namespace {

const QString kColegioImpresion = QStringLiteral("QRA001");
const QString kApoImpresion = QStringLiteral("12345678-5");
const QString kAluImpresion = QStringLiteral("22222222-2");

// Bill x of 3 of 2026 for the guardian, as a generation run lists it: due 10 June, September or
// December, covering months 3-6, 7-9 or 10-12.
FilaLetra filaImpresion(int x, qint64 folio, const QString& aceptante = kApoImpresion)
{
    static const int finales[] = {6, 9, 12};
    FilaLetra f;
    f.item = x;
    f.folio = folio;
    f.rutAceptante = aceptante;
    f.nombreAceptante = QStringLiteral("ANA MARÍA ROJAS DÍAZ");
    f.vencimiento = QDate(2026, finales[x - 1], 10);
    f.agno = 2026;
    f.valor = 400000;
    f.domicilio = QStringLiteral("LOS AROMOS 12");
    f.comuna = QStringLiteral("SAN PEDRO DE LA PAZ");
    f.ciudad = QStringLiteral("CONCEPCIÓN");
    f.rutAlumno = kAluImpresion;
    f.nombreAlumno = QStringLiteral("TOMÁS ROJAS PEÑA");
    f.rutApoderado = kApoImpresion;
    f.nombreApoderado = f.nombreAceptante;
    f.x = x;
    f.nMesIni = x == 1 ? 3 : finales[x - 2] + 1;
    f.nMesFin = finales[x - 1];
    f.fechaEmision = QDate(2026, 3, 2);
    f.colegio = kColegioImpresion;
    return f;
}

std::vector<FilaLetra> tresLetras()
{
    return {filaImpresion(1, 501), filaImpresion(2, 502), filaImpresion(3, 503)};
}

class ImpresionLetrasTest : public FinanzasTest {
protected:
    void SetUp() override
    {
        FinanzasTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        // LPT1 is a setting of the workstation's INI file: this test's own.
        sistema = std::make_unique<test::EnvScope>("KALMEO_SYSTEM_DIR", dir.path());
        common::setLpt1Target(*platform::RawTarget::parse("file:" + dir.filePath("lpt1.prn")));
    }

    // What the last job left on the port, and the file emptied for the next one.
    QByteArray impreso()
    {
        QFile f(dir.filePath("lpt1.prn"));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        const QByteArray bytes = f.readAll();
        f.close();
        f.remove();
        return bytes;
    }
    // The job the rows make, printed as they stand now (with their keys).
    static QByteArray trabajoDe(const std::vector<FilaLetra>& filas)
    {
        QByteArray t = InicioCorridaLetras();
        for (const FilaLetra& f : filas)
            t += BloqueLetra(f, AjustesLetras());
        return t + FinCorridaLetras();
    }
    // "physical folio state" of every stored bill, in internal-folio order.
    QString letras()
    {
        return texto("SELECT GROUP_CONCAT(CONCAT(folio_fisico, ' ', estado_letra) ORDER BY folio_interno SEPARATOR ', ') "
                     "FROM fnza_letra_cab");
    }
    // The audit details, in order.
    QString auditorias()
    {
        return texto("SELECT GROUP_CONCAT(accion_detalle ORDER BY accion_detalle SEPARATOR ', ') FROM fnza_historico_log");
    }

    QTemporaryDir dir;
    std::unique_ptr<test::EnvScope> sistema;
};

}  // namespace

TEST_F(ImpresionLetrasTest, EachBillIsStoredWithItsAuditRowAndPrintedOnItsForm)
{
    std::vector<FilaLetra> filas = tresLetras();
    std::vector<int> avance;
    const CorridaImpresion r = ImprimeLetras(filas, cn, [&](int n) { avance.push_back(n); });
    EXPECT_FALSE(r.fallo) << r.fallaDescripcion.toStdString();
    EXPECT_EQ(r.guardadas, 3);
    EXPECT_TRUE(r.omitidas.isEmpty());
    EXPECT_EQ(r.foliosNuevos, (QList<qint64>{501, 502, 503}));
    EXPECT_EQ(r.foliosReimpresos, QList<qint64>{});
    EXPECT_EQ(r.destino, "archivo " + dir.filePath("lpt1.prn"));
    EXPECT_EQ(avance, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(letras(), "501 V, 502 V, 503 V");
    EXPECT_EQ(auditorias(), "Se ha generado la letra con folio 501, Se ha generado la letra con folio 502, "
                            "Se ha generado la letra con folio 503");
    EXPECT_EQ(texto("SELECT GROUP_CONCAT(CONCAT_WS(' ', folio_inicial, folio_final, accion, ci_alu, run_apo) "
                    "ORDER BY folio_inicial) FROM fnza_historico_log"),
              "501 501 Generación de letra 22222222-2 12345678-5,502 502 Generación de letra 22222222-2 12345678-5,"
              "503 503 Generación de letra 22222222-2 12345678-5");
    EXPECT_EQ(texto("SELECT CONCAT_WS(' ', colegio, agno, rut_aceptante, fecha_letra, monto_letra, run_alu, run_apo, "
                    "periodo_ini, periodo_fin, fecha_emision, factoring) FROM fnza_letra_cab WHERE folio_fisico = 502"),
              "QRA001 2026 12345678-5 2026-09-10 400000 22222222-2 12345678-5 7 9 2026-03-02 N");
    for (const FilaLetra& f : filas) {
        EXPECT_TRUE(f.impresa);
        EXPECT_EQ(f.folioInterno, numero("SELECT folio_interno FROM fnza_letra_cab WHERE folio_fisico = ?", {f.folio}));
        EXPECT_EQ(f.clave, ClaveLetra(f.folio, f.folioInterno, 2026, kColegioImpresion));
    }
    // The run's framing around three forms of 22 lines, each with the key its insert gave it.
    const QByteArray bytes = impreso();
    EXPECT_EQ(bytes, trabajoDe(filas));
    EXPECT_TRUE(bytes.startsWith(QByteArray::fromHex("1b401b43180d0d0a")));
    EXPECT_TRUE(bytes.endsWith(QByteArray::fromHex("0c0d0a1b400d0a")));
    EXPECT_EQ(bytes.count('\x0c'), 3);
    EXPECT_EQ(bytes.count("\r\n"), 2 + 3 * 22);
    EXPECT_TRUE(bytes.contains(filas[1].clave.toLatin1()));

    // Pressed again, nothing is left to store or print.
    const CorridaImpresion otra = ImprimeLetras(filas, cn);
    EXPECT_EQ(otra.guardadas + otra.reimpresas, 0);
    EXPECT_EQ(letras(), "501 V, 502 V, 503 V");
    EXPECT_EQ(impreso(), QByteArray());
}

TEST_F(ImpresionLetrasTest, AFailingBillRollsBackAloneAndASecondPressStoresAndPrintsTheRestOnce)
{
    // The second bill fails at its insert or at its audit row: either way it leaves nothing.
    for (const char* sentencia : {"INSERT INTO fnza_letra_cab", "INSERT INTO fnza_historico_log"}) {
        SCOPED_TRACE(sentencia);
        cn.execute("DELETE FROM fnza_letra_cab");
        cn.execute("DELETE FROM fnza_historico_log");
        std::vector<FilaLetra> filas = tresLetras();
        CorridaImpresion r;
        {
            test::FallaSentencia falla(cn, 2, [&](const QString& sql) { return sql.contains(QLatin1String(sentencia)); });
            r = ImprimeLetras(filas, cn);
        }
        EXPECT_TRUE(r.fallo);
        EXPECT_EQ(r.fallaNumero, "1021");
        EXPECT_EQ(r.fallaFuente, "Form_Letras_Datos.Btn_Imprimir_Click");
        EXPECT_EQ(r.guardadas, 1);
        EXPECT_EQ(letras(), "501 V");
        EXPECT_EQ(auditorias(), "Se ha generado la letra con folio 501");
        // The first bill's form went to the printer; the failing one is unstored, the third untouched.
        EXPECT_EQ(impreso(), trabajoDe({filas[0]}));
        EXPECT_TRUE(filas[0].impresa);
        EXPECT_FALSE(filas[1].guardada());
        EXPECT_FALSE(filas[2].guardada());

        const CorridaImpresion segunda = ImprimeLetras(filas, cn);
        EXPECT_FALSE(segunda.fallo) << segunda.fallaDescripcion.toStdString();
        EXPECT_EQ(segunda.guardadas, 2);
        EXPECT_EQ(letras(), "501 V, 502 V, 503 V");
        EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_historico_log"), 3);
        EXPECT_EQ(impreso(), trabajoDe({filas[1], filas[2]}));
    }
}

TEST_F(ImpresionLetrasTest, AJobThePortRefusedLeavesItsBillsStoredForTheNextPressToPrintOnce)
{
    const auto disco = test::FullDisk::enter();
    if (!disco)
        return;
    common::setLpt1Target(*platform::RawTarget::parse("file:" + disco->filePath("lpt1.prn")));
    disco->fill();
    std::vector<FilaLetra> lista = tresLetras();
    const CorridaImpresion r = ImprimeLetras(lista, cn);
    EXPECT_TRUE(r.fallo);
    EXPECT_EQ(r.fallaNumero, "75");
    EXPECT_EQ(r.guardadas, 3);
    EXPECT_EQ(letras(), "501 V, 502 V, 503 V");
    for (const FilaLetra& f : lista)
        EXPECT_TRUE(f.guardada() && !f.impresa);
    EXPECT_EQ(ResumenImpresion(r), QString()) << "nothing reached the printer";

    // The printer back, the same rows print on the keys they were stored with, none stored again.
    common::setLpt1Target(*platform::RawTarget::parse("file:" + dir.filePath("lpt1.prn")));
    const CorridaImpresion otra = ImprimeLetras(lista, cn);
    EXPECT_FALSE(otra.fallo) << otra.fallaDescripcion.toStdString();
    EXPECT_EQ(otra.guardadas, 0);
    EXPECT_EQ(otra.reimpresas, 3);
    EXPECT_EQ(otra.foliosReimpresos, (QList<qint64>{501, 502, 503}));
    EXPECT_EQ(letras(), "501 V, 502 V, 503 V");
    EXPECT_EQ(filas("fnza_historico_log"), 3);
    EXPECT_EQ(impreso(), trabajoDe(lista));
}

TEST_F(ImpresionLetrasTest, BillsStoredWhoseJobThePortRefusedAreNamedEvenBehindAnEarlierFailure)
{
    const auto disco = test::FullDisk::enter();
    if (!disco)
        return;
    common::setLpt1Target(*platform::RawTarget::parse("file:" + disco->filePath("lpt1.prn")));
    disco->fill();
    struct Caso {
        int fallaInsert;  // the bill whose insert fails (0: none)
        const char* numero;
        QStringList guardadas;
    } const casos[] = {
        {0, "75", {"folio 501", "folio 502", "folio 503"}},
        // The database stops the run at the third bill; the first two were stored and then the
        // job with their forms was refused too.
        {3, "1021", {"folio 501", "folio 502"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.numero);
        cn.execute("DELETE FROM fnza_letra_cab");
        std::vector<FilaLetra> lista = tresLetras();
        CorridaImpresion r;
        {
            std::optional<test::FallaSentencia> falla;
            if (c.fallaInsert > 0)
                falla.emplace(cn, c.fallaInsert,
                              [](const QString& sql) { return sql.contains(QLatin1String("INSERT INTO fnza_letra_cab")); });
            r = ImprimeLetras(lista, cn);
        }
        EXPECT_TRUE(r.fallo);
        EXPECT_EQ(r.fallaNumero, c.numero);
        ASSERT_EQ(r.sinImprimir.size(), c.guardadas.size()) << r.fallaDescripcion.toStdString();
        for (qsizetype i = 0; i < c.guardadas.size(); ++i) {
            EXPECT_TRUE(r.sinImprimir[i].contains(c.guardadas[i])) << r.sinImprimir[i].toStdString();
            // The alert the user sees tells them too.
            EXPECT_TRUE(r.fallaDescripcion.contains(r.sinImprimir[i])) << r.fallaDescripcion.toStdString();
        }
        EXPECT_TRUE(r.fallaDescripcion.contains(QStringLiteral("sin imprimirse"))) << r.fallaDescripcion.toStdString();
    }
}

TEST_F(ImpresionLetrasTest, TheServerLostDuringARunNeverStoresOrPrintsABillTwice)
{
    // The session ends under the run: between two bills (the next bill connects again and the run
    // goes on), or inside the second bill's transaction, after its lock row (the run stops there,
    // and the next press stores and prints what is left).
    QString id;
    const auto termina = [&] {
        platform::Connection verdugo;
        verdugo.open(test::mariadbConnectionString(test::setupServer(), db.name()));
        verdugo.execute("KILL " + id);
    };
    for (const bool dentro : {false, true}) {
        SCOPED_TRACE(dentro ? "inside a bill" : "between bills");
        cn.execute("DELETE FROM fnza_letra_cab");
        cn.execute("DELETE FROM fnza_historico_log");
        std::vector<FilaLetra> lista = tresLetras();
        CorridaImpresion r;
        id = cn.scalar("SELECT CONNECTION_ID()").toString();
        if (dentro) {
            int lecturas = 0;
            bool hecho = false;
            platform::setStatementFault([&](const platform::Connection& c, const QString& sql) -> std::optional<platform::DbError> {
                if (&c == &cn && !hecho && sql.contains(QLatin1String("FROM fnza_letra_cab WHERE run_apo = ? AND agno = ? AND fecha_letra = ?")) && ++lecturas == 2) {
                    hecho = true;
                    termina();
                }
                return std::nullopt;
            });
            r = ImprimeLetras(lista, cn);
            platform::setStatementFault({});
            EXPECT_TRUE(r.fallo);
            EXPECT_EQ(letras(), "501 V");
            EXPECT_EQ(impreso(), trabajoDe({lista[0]}));
            r = ImprimeLetras(lista, cn);
            EXPECT_EQ(r.guardadas, 2);
            EXPECT_EQ(impreso(), trabajoDe({lista[1], lista[2]}));
        } else {
            r = ImprimeLetras(lista, cn, [&](int hechas) {
                if (hechas == 1)
                    termina();
            });
            EXPECT_EQ(r.guardadas, 3);
            EXPECT_EQ(impreso(), trabajoDe(lista));
        }
        EXPECT_FALSE(r.fallo) << r.fallaDescripcion.toStdString();
        EXPECT_EQ(letras(), "501 V, 502 V, 503 V");
        EXPECT_EQ(auditorias(), "Se ha generado la letra con folio 501, Se ha generado la letra con folio 502, "
                                "Se ha generado la letra con folio 503");
    }
}

TEST_F(ImpresionLetrasTest, AnAmountBeyondTheTableStopsTheRunAtItsBillNeverStoredWrapped)
{
    std::vector<FilaLetra> lista = tresLetras();
    lista[1].valor = 3000000000LL;
    const CorridaImpresion r = ImprimeLetras(lista, cn);
    EXPECT_TRUE(r.fallo);
    EXPECT_EQ(r.fallaNumero, "1264");
    EXPECT_EQ(letras(), "501 V");
    EXPECT_EQ(impreso(), trabajoDe({lista[0]}));
    EXPECT_FALSE(lista[1].guardada() || lista[2].guardada());
}

TEST_F(ImpresionLetrasTest, WithoutAPortNothingIsStoredOrPrinted)
{
    common::setLpt1Target(platform::RawTarget{});
    std::vector<FilaLetra> lista = tresLetras();
    const CorridaImpresion r = ImprimeLetras(lista, cn);
    EXPECT_TRUE(r.sinPuerto);
    EXPECT_FALSE(r.fallo);
    EXPECT_EQ(r.guardadas, 0);
    EXPECT_EQ(filas("fnza_letra_cab"), 0);
    EXPECT_EQ(filas("fnza_historico_log"), 0);
    for (const FilaLetra& f : lista)
        EXPECT_FALSE(f.guardada() || f.impresa);
}

TEST_F(ImpresionLetrasTest, TwoWorkstationsPrintingOneAcceptorsDueDateLeaveOneLiveBillAndTheSecondNamesIt)
{
    // Both listed the June bill before either printed; the second also has a September bill.
    std::vector<FilaLetra> primera{filaImpresion(1, 501)};
    std::vector<FilaLetra> segunda{filaImpresion(1, 601), filaImpresion(2, 602)};
    auto otra = db.openAnother();
    EXPECT_EQ(ImprimeLetras(primera, cn).guardadas, 1);
    impreso();

    const CorridaImpresion r = ImprimeLetras(segunda, *otra);
    EXPECT_FALSE(r.fallo);
    EXPECT_EQ(r.guardadas, 1);
    ASSERT_EQ(r.omitidas.size(), 1);
    EXPECT_TRUE(r.omitidas.first().contains(QStringLiteral("folio 601"))) << r.omitidas.first().toStdString();
    EXPECT_TRUE(r.omitidas.first().contains(QStringLiteral("10/06/2026"))) << r.omitidas.first().toStdString();
    EXPECT_EQ(letras(), "501 V, 602 V");
    EXPECT_EQ(auditorias(), "Se ha generado la letra con folio 501, Se ha generado la letra con folio 602");
    EXPECT_FALSE(segunda[0].guardada() || segunda[0].impresa);
    EXPECT_EQ(impreso(), trabajoDe({segunda[1]}));
}

// The student changed guardian after the list was made: the former guardian's bills are skipped by
// name, and the run goes on with the bills of a student still his.
TEST_F(ImpresionLetrasTest, ABillOfAStudentWhoChangedGuardianSinceTheListIsNamedAndNotStored)
{
    const QString otroAlumno = QStringLiteral("23333333-3");
    cn.execute("INSERT INTO apo_x_alu (ci_alu, rut_apo, agno) VALUES (?, '15555555-5', 2026), (?, ?, 2026)",
               {kAluImpresion, otroAlumno, kApoImpresion});
    std::vector<FilaLetra> filas = tresLetras();
    filas[2].rutAlumno = otroAlumno;
    const CorridaImpresion r = ImprimeLetras(filas, cn);
    EXPECT_FALSE(r.fallo) << r.fallaDescripcion.toStdString();
    EXPECT_EQ(r.guardadas, 1);
    ASSERT_EQ(r.omitidas.size(), 2);
    for (const QString& omitida : r.omitidas)
        EXPECT_TRUE(omitida.contains(QStringLiteral("ya no es pupilo de 12345678-5"))) << omitida.toStdString();
    EXPECT_TRUE(r.omitidas[0].contains(QStringLiteral("folio 501"))) << r.omitidas[0].toStdString();
    EXPECT_EQ(letras(), "503 V");
    EXPECT_EQ(auditorias(), "Se ha generado la letra con folio 503");
    EXPECT_FALSE(filas[0].impresa || filas[0].guardada());
    EXPECT_EQ(impreso(), trabajoDe({filas[2]}));
}

TEST_F(ImpresionLetrasTest, APreparedBillIsPrintedOnItsOwnKeyWithoutANewRowUnlessChangedElsewhere)
{
    std::vector<FilaLetra> guardadas = tresLetras();
    ImprimeLetras(guardadas, cn);
    impreso();
    // All three listed as stored bills and prepared for a reprint, the first moved to form 777 by
    // this workstation; before the press another annuls the second and moves the third to 778.
    std::vector<FilaLetra> preparadas = guardadas;
    for (FilaLetra& f : preparadas)
        f.impresa = false;
    ASSERT_EQ(data::CambiaFolioFisico(preparadas[0].folioInterno, 777, cn), data::ResultadoCambioFolio::Cambiado);
    preparadas[0].folio = 777;
    auto otra = db.openAnother();
    ASSERT_TRUE(data::AnulaLetra(preparadas[1].folioInterno,
                                 {kAluImpresion, kApoImpresion, QStringLiteral("Generación de letra"),
                                  QStringLiteral("Se ha anulado la letra con folio 502"), 502, 502},
                                 *otra));
    ASSERT_EQ(data::CambiaFolioFisico(preparadas[2].folioInterno, 778, *otra), data::ResultadoCambioFolio::Cambiado);
    const qint64 auditoriasAntes = filas("fnza_historico_log");

    const CorridaImpresion r = ImprimeLetras(preparadas, cn);
    EXPECT_FALSE(r.fallo);
    EXPECT_EQ(r.guardadas, 0);
    EXPECT_EQ(r.reimpresas, 1);
    EXPECT_EQ(r.foliosNuevos, QList<qint64>{});
    EXPECT_EQ(r.foliosReimpresos, QList<qint64>{777});
    ASSERT_EQ(r.omitidas.size(), 2);
    EXPECT_TRUE(r.omitidas[0].contains(QStringLiteral("folio 502")) && r.omitidas[0].contains(QStringLiteral("anulada")))
        << r.omitidas[0].toStdString();
    EXPECT_TRUE(r.omitidas[1].contains(QStringLiteral("folio 503")) && r.omitidas[1].contains(QStringLiteral("778")))
        << r.omitidas[1].toStdString();
    EXPECT_EQ(letras(), "777 V, 502 A, 778 V");
    EXPECT_EQ(filas("fnza_historico_log"), auditoriasAntes);
    EXPECT_EQ(preparadas[0].clave, ClaveLetra(777, guardadas[0].folioInterno, 2026, kColegioImpresion));
    EXPECT_EQ(impreso(), trabajoDe({preparadas[0]}));
    EXPECT_TRUE(preparadas[0].impresa);
    EXPECT_FALSE(preparadas[1].impresa || preparadas[2].impresa);
}

TEST_F(ImpresionLetrasTest, ABillWhoseFieldHasNoRoomOnTheFormIsNamedAndNotStored)
{
    std::vector<FilaLetra> filas = tresLetras();
    filas[0].domicilio = QString(200, u'X');
    const CorridaImpresion r = ImprimeLetras(filas, cn);
    ASSERT_EQ(r.omitidas.size(), 1);
    EXPECT_TRUE(r.omitidas.first().contains(QStringLiteral("Domicilio"))) << r.omitidas.first().toStdString();
    EXPECT_EQ(letras(), "502 V, 503 V");
    EXPECT_EQ(impreso(), trabajoDe({filas[1], filas[2]}));
}

TEST_F(ImpresionLetrasTest, TheUFRateAndTheLastPesosYearAreCampusSettings)
{
    struct Caso {
        const char* valorUF;
        const char* ultimoAnno;
        qint64 diezmilesimas;
        int anno;
    } const casos[] = {
        {nullptr, nullptr, 368653700, 2015},
        {"40000.5", "2016", 400005000, 2016},
        {"39000,25", " ", 390002500, 2015},
        // The workstation's way, points grouping thousands; never a rate of 36 pesos.
        {"36.865,37", nullptr, 368653700, 2015},
        {" 36.865 ", nullptr, 368650000, 2015},
        {"36865.370", nullptr, 368653700, 2015},
    };
    for (const Caso& c : casos) {
        cn.execute("DELETE FROM cfg WHERE param LIKE 'Letras%'");
        if (c.valorUF)
            cn.execute("INSERT INTO cfg (param, valor) VALUES ('LetrasValorUF', ?)", {QString::fromUtf8(c.valorUF)});
        if (c.ultimoAnno)
            cn.execute("INSERT INTO cfg (param, valor) VALUES ('LetrasUltimoAnnoPesos', ?)",
                       {QString::fromUtf8(c.ultimoAnno)});
        const AjustesLetras a = LeeAjustesLetras(cn);
        EXPECT_EQ(a.valorUF.diezmilesimas(), c.diezmilesimas) << (c.valorUF ? c.valorUF : "none");
        EXPECT_EQ(a.ultimoAnnoPesos, c.anno);
    }
    // The run prints with them; a rate that is no number stops it before anything is stored.
    cn.execute("DELETE FROM cfg WHERE param LIKE 'Letras%'");
    cn.execute("INSERT INTO cfg (param, valor) VALUES ('LetrasValorUF', '40000')");
    std::vector<FilaLetra> filas{filaImpresion(1, 501)};
    ImprimeLetras(filas, cn);
    EXPECT_TRUE(impreso().contains("UF 10,00"));
    cn.execute("UPDATE cfg SET valor = 'cuarenta mil' WHERE param = 'LetrasValorUF'");
    EXPECT_THROW(LeeAjustesLetras(cn), ErrorFinanzas);
    std::vector<FilaLetra> otras{filaImpresion(2, 502)};
    const CorridaImpresion r = ImprimeLetras(otras, cn);
    EXPECT_TRUE(r.fallo);
    EXPECT_TRUE(r.fallaDescripcion.contains(QStringLiteral("LetrasValorUF")));
    EXPECT_EQ(letras(), "501 V");
}

TEST_F(ImpresionLetrasTest, StatementsPerBillStayWithinEightWhateverTheNumberOfBills)
{
    int folio = 1000;
    for (int bills : {3, 30}) {
        std::vector<FilaLetra> filas;
        for (int i = 0; i < bills; ++i) {
            ++folio;
            // Each bill another family's June bill.
            filas.push_back(filaImpresion(1, folio, QStringLiteral("%1-K").arg(folio)));
            filas.back().rutApoderado = filas.back().rutAceptante;
        }
        test::CuentaSentencias cuenta(&cn);
        const CorridaImpresion r = ImprimeLetras(filas, cn);
        ASSERT_EQ(r.guardadas, bills);
        EXPECT_LE(double(cuenta.cuantas()) / bills, 8.0) << bills << " bills:\n"
                                                         << cuenta.textos().join(u'\n').toStdString();
    }
}

// The word after a print: how many bills, where LPT1 led, and which folios were stored by the print
// and which had been stored before, a run of three or more consecutive folios as its ends.
TEST(ResumenImpresionLetras, SaysHowManyBillsWentWhereByFolio)
{
    struct Caso {
        QList<qint64> nuevos, antes;
        const char* texto;
    };
    const Caso casos[] = {
        {{}, {}, ""},
        {{4600}, {}, "Se imprimió 1 letra en LPT1 (archivo /p/lpt1.prn): 1 nueva, guardada (folio 4600)."},
        {{4600, 4601}, {4610},
         "Se imprimieron 3 letras en LPT1 (archivo /p/lpt1.prn): 2 nuevas, guardadas (folios 4600 y 4601) y 1 ya "
         "guardada antes (folio 4610)."},
        {{}, {777, 900},
         "Se imprimieron 2 letras en LPT1 (archivo /p/lpt1.prn): 2 ya guardadas antes (folios 777 y 900)."},
        {{4510, 4511, 4512, 4513, 4520, 4530, 4531, 4532}, {},
         "Se imprimieron 8 letras en LPT1 (archivo /p/lpt1.prn): 8 nuevas, guardadas (folios 4510 a 4513, 4520 y "
         "4530 a 4532)."},
    };
    for (const Caso& c : casos) {
        CorridaImpresion r;
        r.destino = QStringLiteral("archivo /p/lpt1.prn");
        r.foliosNuevos = c.nuevos;
        r.foliosReimpresos = c.antes;
        EXPECT_EQ(ResumenImpresion(r), QString::fromUtf8(c.texto));
    }
}
