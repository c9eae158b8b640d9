// The stored bills of exchange and the acceptors who are not the guardian, on the private server:
// one live bill per campus, year, acceptor and due date whoever stores it, a physical folio held
// once, annulments and folio changes that happen once, each with its audit row.

#include "data/letras.h"

#include "common/migraciones.h"
#include "finance/finanzas_fixture.h"
#include "platform/database_trace.h"
#include "testkit/falla_sentencia.h"

#include <QThread>

#include <atomic>
#include <thread>

using namespace kalmeo;
using namespace kalmeo::data;
using kalmeo::test::FinanzasTest;

namespace {

const QString kColegioLetra = QStringLiteral("QRA001");
const QString kApoLetra = QStringLiteral("12345678-5");
const QString kOtroAceptante = QStringLiteral("09876543-3");
const QString kAluLetra = QStringLiteral("22222222-2");
const QDate kJunioLetra(2026, 6, 10);

class LetrasGuardadasTest : public FinanzasTest {
protected:
    void SetUp() override
    {
        FinanzasTest::SetUp();
        cn.execute("INSERT INTO codigos__geograficos (cod_geo, comuna, provincia) VALUES ('08110', 'San Pedro de La Paz', "
                   "'Concepción'), ('02203', 'San Pedro de Atacama', 'El Loa')");
        cn.execute("INSERT INTO apoderados (rut_apo, noms_apo, ape1_apo, ape2_apo, dir_apo, comuna_apo) VALUES "
                   "(?, 'Ana María', 'Rojas', 'Díaz', 'Los Aromos 12', '08110')",
                   {kApoLetra});
        cn.execute("INSERT INTO postulantes (ci_alu, nom_alu, ape_pat_alu, ape_mat_alu) VALUES (?, 'Tomás', 'Rojas', 'Peña')",
                   {kAluLetra});
        cn.execute("INSERT INTO fnza_rut_letra (rut_letra, nombre_apo_letra, ape1_apo_letra, ape2_apo_letra, dir_apo_letra, "
                   "comuna_apo_letra) VALUES (?, 'Luis', 'Peña', 'Soto', 'Camino Real 5', '02203')",
                   {kOtroAceptante});
        cn.maxPacketBytes();
    }

    static LetraNueva letra(qint64 folio, const QString& aceptante = kApoLetra, QDate fecha = kJunioLetra,
                            const QString& colegio = kColegioLetra)
    {
        LetraNueva l;
        l.folioFisico = folio;
        l.agno = fecha.year();
        l.colegio = colegio;
        l.rutAceptante = aceptante;
        l.fechaLetra = fecha;
        l.monto = 400000;
        l.runAlu = kAluLetra;
        l.runApo = kApoLetra;
        l.periodoIni = 3;
        l.periodoFin = 6;
        l.fechaEmision = QDate(2026, 3, 2);
        return l;
    }
    static FilaBitacoraFinanzas auditoria(qint64 folio)
    {
        return {kAluLetra, kApoLetra, QStringLiteral("Generación de letra"),
                QStringLiteral("Se ha generado la letra con folio %1").arg(folio), 0, 0};
    }
    qint64 guarda(qint64 folio, const QString& aceptante = kApoLetra, QDate fecha = kJunioLetra)
    {
        const LetraGuardada g = GuardaLetra(letra(folio, aceptante, fecha), auditoria(folio), cn);
        EXPECT_EQ(g.resultado, ResultadoGuardaLetra::Guardada) << folio;
        return g.folioInterno;
    }
    // "physical folio state" of every stored bill, in internal-folio order.
    QString letras()
    {
        return texto("SELECT GROUP_CONCAT(CONCAT(folio_fisico, ' ', estado_letra) ORDER BY folio_interno SEPARATOR ', ') "
                     "FROM fnza_letra_cab");
    }
    qint64 auditorias() { return filas("fnza_historico_log"); }
};

// The generation refuses a range of new folios when any stored bill, of any campus, year or state,
// holds a folio in it: the range is the typed folio and the next two.
TEST_F(LetrasGuardadasTest, UnFolioGuardadoBloqueaElRangoQueLoContiene)
{
    const struct {
        qint64 folio;
        const char* colegio;
        int agno;
        const char* estado;
        bool bloquea;
    } casos[] = {
        {499, "QRA001", 2026, "V", false}, {500, "QRA001", 2026, "V", true}, {501, "QRB001", 2019, "A", true},
        {502, "QRA001", 2025, "A", true},  {503, "QRA001", 2026, "V", false},
    };
    for (const auto& k : casos) {
        cn.execute("DELETE FROM fnza_letra_cab");
        cn.execute("INSERT INTO fnza_letra_cab (folio_fisico, colegio, agno, estado_letra) VALUES (?, ?, ?, ?)",
                   {k.folio, k.colegio, k.agno, k.estado});
        EXPECT_EQ(ExisteFolioFisicoEnRango(500, 502, cn), k.bloquea) << k.folio;
    }
}

TEST_F(LetrasGuardadasTest, UnaLetraSeGuardaVigenteConSuFolioInternoYSuAuditoria)
{
    cn.execute("INSERT INTO fnza_letra_cab (folio_fisico, colegio, agno, estado_letra) VALUES (1, 'QRA001', 2020, 'A')");
    const LetraGuardada g = GuardaLetra(letra(1234), auditoria(1234), cn);
    ASSERT_EQ(g.resultado, ResultadoGuardaLetra::Guardada);
    EXPECT_EQ(g.folioInterno, numero("SELECT MAX(folio_interno) FROM fnza_letra_cab"));
    EXPECT_GT(g.folioInterno, 1);
    EXPECT_EQ(texto("SELECT CONCAT_WS('|', folio_fisico, agno, colegio, rut_aceptante, fecha_letra, monto_letra, run_alu, "
                    "run_apo, periodo_ini, periodo_fin, fecha_emision, estado_letra, factoring) FROM fnza_letra_cab "
                    "WHERE folio_interno = ?",
                    {g.folioInterno}),
              "1234|2026|QRA001|12345678-5|2026-06-10|400000|22222222-2|12345678-5|3|6|2026-03-02|V|N");
    EXPECT_EQ(texto("SELECT CONCAT_WS('|', ci_alu, run_apo, accion, accion_detalle, folio_inicial, folio_final, "
                    "login_usuario) FROM fnza_historico_log"),
              "22222222-2|12345678-5|Generación de letra|Se ha generado la letra con folio 1234|1234|1234|CAJA1")
        << "the audit row's folios are the physical folio when the caller leaves them 0";
}

// What stops a store, each against the one bill already stored; nothing is written for a refused one.
TEST_F(LetrasGuardadasTest, UnaLetraQueYaNoCorrespondeNoSeGuarda)
{
    const qint64 primera = guarda(700);
    const struct {
        const char* caso;
        LetraNueva letra;
        ResultadoGuardaLetra resultado;
    } casos[] = {
        {"the same acceptor and due date", letra(701), ResultadoGuardaLetra::YaVigente},
        {"the folio of another acceptor's bill", letra(700, kOtroAceptante, QDate(2026, 9, 10)),
         ResultadoGuardaLetra::FolioOcupado},
        {"the folio, in another year", letra(700, kApoLetra, QDate(2027, 6, 10)), ResultadoGuardaLetra::FolioOcupado},
        {"the folio, on another campus", letra(700, kApoLetra, QDate(2026, 9, 10), QStringLiteral("QRB001")),
         ResultadoGuardaLetra::FolioOcupado},
    };
    for (const auto& k : casos) {
        EXPECT_EQ(GuardaLetra(k.letra, auditoria(k.letra.folioFisico), cn).resultado, k.resultado) << k.caso;
        EXPECT_EQ(letras(), "700 V") << k.caso;
        EXPECT_EQ(auditorias(), 1) << k.caso;
    }
    // Another due date is another bill, whoever accepts it.
    guarda(702, kApoLetra, QDate(2026, 9, 10));
    guarda(703, kOtroAceptante, QDate(2026, 12, 10));
    // Once annulled, the due date takes a new bill, the annulled row staying, on any campus.
    ASSERT_TRUE(AnulaLetra(primera, auditoria(700), cn));
    EXPECT_EQ(GuardaLetra(letra(705, kApoLetra, kJunioLetra, QStringLiteral("QRB001")), auditoria(705), cn).resultado,
              ResultadoGuardaLetra::Guardada);
    EXPECT_EQ(letras(), "700 A, 702 V, 703 V, 705 V");
}

// A change of the student's guardian between the listing and the print moved the student, and the
// plan the bill was drawn from, to another guardian: the former guardian's bill is not stored, even
// when the change commits while the print waits on the student's guardianship.
TEST_F(LetrasGuardadasTest, LaLetraDeUnAlumnoQueCambioDeApoderadoNoSeGuarda)
{
    const QString otroApo = QStringLiteral("15555555-5");
    struct Vinculo {
        QString rutApo;
        int agno;
    };
    const struct {
        const char* caso;
        std::vector<Vinculo> vinculos;  // the student's guardianships
        ResultadoGuardaLetra resultado;
    } casos[] = {
        {"no guardianship known", {}, ResultadoGuardaLetra::Guardada},
        {"still the guardian's", {{kApoLetra, 2026}}, ResultadoGuardaLetra::Guardada},
        {"under both guardians", {{kApoLetra, 2026}, {otroApo, 2026}}, ResultadoGuardaLetra::Guardada},
        {"another guardian's this year", {{otroApo, 2026}}, ResultadoGuardaLetra::OtroApoderado},
        {"another guardian's another year", {{otroApo, 2025}}, ResultadoGuardaLetra::Guardada},
    };
    for (const auto& k : casos) {
        cn.execute("DELETE FROM fnza_letra_cab");
        cn.execute("DELETE FROM fnza_historico_log");
        cn.execute("DELETE FROM apo_x_alu");
        for (const Vinculo& v : k.vinculos)
            cn.execute("INSERT INTO apo_x_alu (ci_alu, rut_apo, agno) VALUES (?, ?, ?)", {kAluLetra, v.rutApo, v.agno});
        EXPECT_EQ(GuardaLetra(letra(960), auditoria(960), cn).resultado, k.resultado) << k.caso;
        const bool guardada = k.resultado == ResultadoGuardaLetra::Guardada;
        EXPECT_EQ(filas("fnza_letra_cab"), guardada ? 1 : 0) << k.caso;
        EXPECT_EQ(auditorias(), guardada ? 1 : 0) << k.caso;
    }

    // The change of guardian holds the student's guardianship until it commits.
    cn.execute("DELETE FROM fnza_letra_cab");
    cn.execute("DELETE FROM apo_x_alu");
    cn.execute("INSERT INTO apo_x_alu (ci_alu, rut_apo, agno) VALUES (?, ?, 2026)", {kAluLetra, kApoLetra});
    auto otra = db.openAnother();
    LetraGuardada impresa;
    {
        platform::Transaction cambio(*otra);
        otra->execute("UPDATE apo_x_alu SET rut_apo = ? WHERE ci_alu = ? AND agno = 2026", {otroApo, kAluLetra});
        std::thread estacion([&] { impresa = GuardaLetra(letra(961), auditoria(961), cn); });
        QThread::msleep(300);
        AnulaLetrasApoderado(kApoLetra, 2026, *otra);
        cambio.commit();
        estacion.join();
    }
    EXPECT_EQ(impresa.resultado, ResultadoGuardaLetra::OtroApoderado);
    EXPECT_EQ(filas("fnza_letra_cab"), 0);
}

TEST_F(LetrasGuardadasTest, UnMontoFueraDeLaColumnaEsUnErrorYNoSeGuarda)
{
    for (qint64 monto : {qint64(2147483648LL), qint64(-1), qint64(6000000000LL)}) {
        LetraNueva l = letra(800);
        l.monto = monto;
        EXPECT_THROW(GuardaLetra(l, auditoria(800), cn), platform::DbError) << monto;
    }
    EXPECT_EQ(filas("fnza_letra_cab"), 0);
    EXPECT_EQ(auditorias(), 0);
    LetraNueva tope = letra(800);
    tope.monto = 2147483647LL;
    EXPECT_EQ(GuardaLetra(tope, auditoria(800), cn).resultado, ResultadoGuardaLetra::Guardada);
    EXPECT_EQ(numero("SELECT monto_letra FROM fnza_letra_cab"), 2147483647LL);
}

// A RUT or campus wider than its column is refused by name before anything is written, never cut.
TEST_F(LetrasGuardadasTest, UnTextoMasAnchoQueSuColumnaSeRechazaNombrandoElCampo)
{
    const struct {
        const char* campo;
        std::function<void(LetraNueva&)> ensancha;
    } casos[] = {
        {"el colegio", [](LetraNueva& l) { l.colegio = QStringLiteral("QRA001-ANEXO-SUR"); }},
        {"el RUT del aceptante", [](LetraNueva& l) { l.rutAceptante = QStringLiteral("12.345.678-5"); }},
        {"el RUN del alumno", [](LetraNueva& l) { l.runAlu = QStringLiteral("100123456-7"); }},
        {"el RUT del apoderado", [](LetraNueva& l) { l.runApo = QStringLiteral("000012.345.678-5"); }},
    };
    for (const auto& k : casos) {
        LetraNueva l = letra(810);
        k.ensancha(l);
        try {
            GuardaLetra(l, auditoria(810), cn);
            ADD_FAILURE() << k.campo << ": stored";
        } catch (const platform::DbError& e) {
            EXPECT_TRUE(e.message().contains(QLatin1String(k.campo))) << e.message().toStdString();
            EXPECT_TRUE(e.message().contains(QStringLiteral("folio 810"))) << e.message().toStdString();
        }
    }
    EXPECT_EQ(filas("fnza_letra_cab"), 0);
    EXPECT_EQ(auditorias(), 0);
}

// Two workstations printing at once: the second, waiting on the campus's lock while the first's
// bill is not yet committed, finds it once it is and stores nothing.
TEST_F(LetrasGuardadasTest, DosEstacionesAlMismoTiempoDejanUnaSolaLetraYUnFolioUnaVez)
{
    const struct {
        const char* caso;
        LetraNueva segunda;
        ResultadoGuardaLetra resultado;
    } casos[] = {
        {"the same guardian and due date", letra(901, kOtroAceptante, kJunioLetra, QStringLiteral("QRB001")),
         ResultadoGuardaLetra::YaVigente},
        {"the same physical folio", letra(900, kApoLetra, QDate(2026, 9, 10)), ResultadoGuardaLetra::FolioOcupado},
    };
    auto otra = db.openAnother();
    for (const auto& k : casos) {
        cn.execute("DELETE FROM fnza_letra_cab");
        cn.execute("DELETE FROM fnza_historico_log");
        LetraGuardada segunda;
        {
            platform::Transaction tx(cn);
            ASSERT_EQ(GuardaLetra(letra(900), auditoria(900), cn).resultado, ResultadoGuardaLetra::Guardada);
            std::thread estacion([&] { segunda = GuardaLetra(k.segunda, auditoria(k.segunda.folioFisico), *otra); });
            QThread::msleep(300);
            tx.commit();
            estacion.join();
        }
        EXPECT_EQ(segunda.resultado, k.resultado) << k.caso;
        EXPECT_EQ(letras(), "900 V") << k.caso;
        EXPECT_EQ(auditorias(), 1) << k.caso;
    }
}

// A physical folio is used once whatever the campus: a store on one campus waits for another
// campus's store in progress, so that their folio checks decide one after the other (on a cluster of
// servers the row-lock waits of a single server do not hold across nodes; the lock row does).
TEST_F(LetrasGuardadasTest, LasLetrasDeDosColegiosSeDecidenUnaTrasOtra)
{
    // Bills of other years, campuses and guardians on both sides, so that the two stores' reads and
    // inserts fall in index gaps of their own and nothing but the lock row can make the second wait.
    const QString otroApoderado = QStringLiteral("17777777-7");
    cn.execute("INSERT INTO fnza_letra_cab (folio_fisico, agno, colegio, rut_aceptante, fecha_letra, run_alu, run_apo, "
               "estado_letra) VALUES (100, 2020, 'QRA001', ?, '2020-06-10', ?, ?, 'A'), "
               "(2000, 2020, 'QRA999', ?, '2020-06-10', ?, '15555555-5', 'A'), "
               "(6000, 2020, 'QRA999', ?, '2020-06-10', ?, '19999999-9', 'A')",
               {kApoLetra, kAluLetra, kApoLetra, kApoLetra, kAluLetra, kApoLetra, kAluLetra});
    auto otra = db.openAnother();
    std::atomic<bool> terminada{false};
    LetraGuardada segunda;
    {
        platform::Transaction tx(cn);
        ASSERT_EQ(GuardaLetra(letra(900), auditoria(900), cn).resultado, ResultadoGuardaLetra::Guardada);
        std::thread estacion([&] {
            LetraNueva deOtro = letra(5000, kOtroAceptante, kJunioLetra, QStringLiteral("QRB001"));
            deOtro.runApo = otroApoderado;
            deOtro.runAlu = QStringLiteral("23333333-3");
            segunda = GuardaLetra(deOtro, auditoria(5000), *otra);
            terminada = true;
        });
        QThread::msleep(300);
        EXPECT_FALSE(terminada) << "the other campus's store did not wait for this one";
        tx.commit();
        estacion.join();
    }
    EXPECT_EQ(segunda.resultado, ResultadoGuardaLetra::Guardada);
    EXPECT_EQ(letras(), "100 A, 2000 A, 6000 A, 900 V, 5000 V");
}

// On a cluster, a bill stored on another node at the same moment is seen only at the insert, as the
// unique key's refusal: the bill is already live, and nothing of this one stays.
TEST_F(LetrasGuardadasTest, LaClaveUnicaRechazaLaSegundaVigenteComoYaVigente)
{
    {
        test::FallaSentencia falla(
            cn, 1, [](const QString& sql) { return sql.startsWith(QLatin1String("INSERT INTO fnza_letra_cab")); },
            platform::DbError(QStringLiteral("23000"), 1062, QStringLiteral("Duplicate entry")));
        EXPECT_EQ(GuardaLetra(letra(950), auditoria(950), cn).resultado, ResultadoGuardaLetra::YaVigente);
        EXPECT_TRUE(falla.fallo());
    }
    EXPECT_EQ(filas("fnza_letra_cab"), 0);
    EXPECT_EQ(auditorias(), 0);

    // The key itself: one live row per guardian, year and due date, whatever the campus and the
    // acceptor, annulled ones aside.
    const QString inserta = QStringLiteral("INSERT INTO fnza_letra_cab (folio_fisico, colegio, agno, rut_aceptante, "
                                           "run_apo, fecha_letra, estado_letra) VALUES (?, ?, 2026, ?, ?, '2026-06-10', ?)");
    cn.execute(inserta, {1, "QRA001", kApoLetra, kApoLetra, "A"});
    cn.execute(inserta, {2, "QRA001", kApoLetra, kApoLetra, "A"});
    cn.execute(inserta, {3, "QRA001", kApoLetra, kApoLetra, "V"});
    for (const auto& [colegio, aceptante] : {std::pair{"QRA001", kApoLetra}, std::pair{"QRB001", kApoLetra},
                                             std::pair{"QRA001", kOtroAceptante}}) {
        try {
            cn.execute(inserta, {4, colegio, aceptante, kApoLetra, "V"});
            ADD_FAILURE() << "a second live bill was stored: " << colegio << " " << aceptante.toStdString();
        } catch (const platform::DbError& e) {
            EXPECT_TRUE(e.isDuplicateKey()) << e.message().toStdString();
        }
    }
    cn.execute(inserta, {5, "QRA001", kApoLetra, "15555555-5", "V"});
    cn.execute("UPDATE fnza_letra_cab SET estado_letra = 'A' WHERE folio_fisico = 3");
    cn.execute(inserta, {6, "QRB001", kOtroAceptante, kApoLetra, "V"});
    EXPECT_EQ(letras(), "1 A, 2 A, 3 A, 5 V, 6 V");
}

TEST_F(LetrasGuardadasTest, LaAnulacionDesdeDosEstacionesOcurreUnaVez)
{
    const qint64 folio = guarda(600);
    const FilaBitacoraFinanzas anula{kAluLetra, kApoLetra, QStringLiteral("Anular Boleta"),
                                     QStringLiteral("La letra con folio físico 600 a sido anulada"), 0, 0};
    auto otra = db.openAnother();
    bool segunda = true;
    {
        platform::Transaction tx(cn);
        ASSERT_TRUE(AnulaLetra(folio, anula, cn));
        std::thread estacion([&] { segunda = AnulaLetra(folio, anula, *otra); });
        QThread::msleep(300);
        tx.commit();
        estacion.join();
    }
    EXPECT_FALSE(segunda) << "the bill was annulled meanwhile";
    EXPECT_EQ(letras(), "600 A");
    EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_historico_log WHERE accion = 'Anular Boleta'"), 1);
    EXPECT_EQ(texto("SELECT CONCAT_WS('|', accion_detalle, folio_inicial, folio_final) FROM fnza_historico_log "
                    "WHERE accion = 'Anular Boleta'"),
              "La letra con folio físico 600 a sido anulada|0|0")
        << "the caller's texts and folios, as given";
    EXPECT_FALSE(AnulaLetra(folio + 1000, anula, cn)) << "a bill that does not exist";
    EXPECT_EQ(auditorias(), 2);
}

// A reprint under another physical folio: the bill still live, the folio held by no stored bill.
TEST_F(LetrasGuardadasTest, ElCambioDeFolioFisicoSoloDeUnaLetraVigenteAUnFolioLibre)
{
    const struct {
        const char* caso;
        qint64 nuevo;
        bool anulada;
        ResultadoCambioFolio resultado;
        const char* quedan;
    } casos[] = {
        {"the same folio", 100, false, ResultadoCambioFolio::MismoFolio, "100 V, 200 A"},
        {"a free folio", 150, false, ResultadoCambioFolio::Cambiado, "150 V, 200 A"},
        {"an annulled bill's folio", 200, false, ResultadoCambioFolio::FolioOcupado, "100 V, 200 A"},
        {"the bill annulled meanwhile", 150, true, ResultadoCambioFolio::NoVigente, "100 A, 200 A"},
    };
    for (const auto& k : casos) {
        cn.execute("DELETE FROM fnza_letra_cab");
        cn.execute("DELETE FROM fnza_historico_log");
        const qint64 folio = guarda(100);
        cn.execute("INSERT INTO fnza_letra_cab (folio_fisico, colegio, agno, estado_letra) VALUES (200, 'QRB001', 2019, 'A')");
        if (k.anulada)
            cn.execute("UPDATE fnza_letra_cab SET estado_letra = 'A' WHERE folio_interno = ?", {folio});
        EXPECT_EQ(CambiaFolioFisico(folio, k.nuevo, cn), k.resultado) << k.caso;
        EXPECT_EQ(letras(), k.quedan) << k.caso;
        const bool cambiado = k.resultado == ResultadoCambioFolio::Cambiado;
        EXPECT_EQ(auditorias(), cambiado ? 2 : 1) << k.caso;
    }
    cn.execute("DELETE FROM fnza_historico_log");
    cn.execute("UPDATE fnza_letra_cab SET estado_letra = 'V' WHERE folio_fisico = 100");
    ASSERT_EQ(CambiaFolioFisico(numero("SELECT folio_interno FROM fnza_letra_cab WHERE folio_fisico = 100"), 150, cn),
              ResultadoCambioFolio::Cambiado);
    EXPECT_EQ(texto("SELECT CONCAT_WS('|', ci_alu, run_apo, accion, accion_detalle, folio_inicial, folio_final) "
                    "FROM fnza_historico_log"),
              "22222222-2|12345678-5|Generación de letra|Se ha cambiado el folio físico de la letra 100 a 150|100|150");
}

// A folio taken by another workstation while this one waited on the campus's lock is seen under it.
TEST_F(LetrasGuardadasTest, ElFolioTomadoMientrasEsperabaRechazaElCambio)
{
    const qint64 folio = guarda(100);
    auto otra = db.openAnother();
    ResultadoCambioFolio cambio = ResultadoCambioFolio::Cambiado;
    {
        platform::Transaction tx(cn);
        ASSERT_EQ(GuardaLetra(letra(150, kOtroAceptante, QDate(2026, 9, 10)), auditoria(150), cn).resultado,
                  ResultadoGuardaLetra::Guardada);
        std::thread estacion([&] { cambio = CambiaFolioFisico(folio, 150, *otra); });
        QThread::msleep(300);
        tx.commit();
        estacion.join();
    }
    EXPECT_EQ(cambio, ResultadoCambioFolio::FolioOcupado);
    EXPECT_EQ(letras(), "100 V, 150 V");
}

// What another workstation did after the change read the bill and before it took the campus's lock
// is seen under the lock: the bill annulled, or the new folio printed on another bill.
TEST_F(LetrasGuardadasTest, ElCambioDeFolioReleeLaLetraBajoElBloqueo)
{
    auto otra = db.openAnother();
    const struct {
        const char* caso;
        std::function<void(qint64 folio)> entretanto;
        ResultadoCambioFolio resultado;
        const char* quedan;
    } casos[] = {
        {"annulled meanwhile", [&](qint64 folio) { ASSERT_TRUE(AnulaLetra(folio, auditoria(100), *otra)); },
         ResultadoCambioFolio::NoVigente, "100 A"},
        {"the folio printed meanwhile",
         [&](qint64) {
             ASSERT_EQ(GuardaLetra(letra(150, kOtroAceptante, QDate(2026, 9, 10)), auditoria(150), *otra).resultado,
                       ResultadoGuardaLetra::Guardada);
         },
         ResultadoCambioFolio::FolioOcupado, "100 V, 150 V"},
    };
    for (const auto& k : casos) {
        cn.execute("DELETE FROM fnza_letra_cab");
        const qint64 folio = guarda(100);
        bool hecho = false;
        platform::setStatementFault([&](const platform::Connection& c, const QString& sql) -> std::optional<platform::DbError> {
            if (&c == &cn && !hecho && sql.startsWith(QLatin1String("INSERT INTO kalmeo_bloqueos"))) {
                hecho = true;
                k.entretanto(folio);
            }
            return std::nullopt;
        });
        const ResultadoCambioFolio r = CambiaFolioFisico(folio, 150, cn);
        platform::setStatementFault({});
        EXPECT_TRUE(hecho) << k.caso;
        EXPECT_EQ(r, k.resultado) << k.caso;
        EXPECT_EQ(letras(), k.quedan) << k.caso;
        EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_historico_log WHERE accion_detalle LIKE 'Se ha cambiado%'"), 0) << k.caso;
    }
}

// A guardian's live bills are found by the guardian, due date by due date, whichever campus stored
// them and whoever accepted them; an annulled bill, another year's and another guardian's are not.
TEST_F(LetrasGuardadasTest, LasLetrasVigentesSeEncuentranPorSuApoderado)
{
    const qint64 propia = guarda(10);
    LetraNueva deOtroColegio = letra(11, kOtroAceptante, QDate(2026, 9, 10), QStringLiteral("QRB001"));
    const qint64 ajena = GuardaLetra(deOtroColegio, auditoria(11), cn).folioInterno;
    ASSERT_GT(ajena, 0);
    guarda(12, kApoLetra, QDate(2026, 12, 10));
    cn.execute("UPDATE fnza_letra_cab SET estado_letra = 'A' WHERE folio_fisico = 12");
    guarda(13, kApoLetra, QDate(2025, 6, 10));
    const struct {
        const char* caso;
        QString apoderado;
        QDate fecha;
        qint64 folioInterno;  // 0: none
        const char* colegio;
        const char* nombreAceptante;
        const char* domicilio;
        const char* comuna;
        const char* provincia;
    } casos[] = {
        {"the guardian accepts", kApoLetra, kJunioLetra, propia, "QRA001", "Ana María Rojas Díaz", "Los Aromos 12",
         "San Pedro de La Paz", "Concepción"},
        {"another person accepts, on another campus", kApoLetra, QDate(2026, 9, 10), ajena, "QRB001", "Luis Peña Soto",
         "Camino Real 5", "San Pedro de Atacama", "El Loa"},
        {"an annulled bill", kApoLetra, QDate(2026, 12, 10), 0, "", "", "", "", ""},
        {"the acceptor is no guardian of the bill", kOtroAceptante, QDate(2026, 9, 10), 0, "", "", "", "", ""},
        {"a guardian without bills", QStringLiteral("11111111-1"), kJunioLetra, 0, "", "", "", "", ""},
    };
    for (const auto& k : casos) {
        const std::optional<LetraVigente> v = LetraVigenteDe(k.apoderado, 2026, k.fecha, cn);
        ASSERT_EQ(v.has_value(), k.folioInterno != 0) << k.caso;
        if (!v)
            continue;
        EXPECT_EQ(v->folioInterno, k.folioInterno) << k.caso;
        EXPECT_EQ(v->colegio, k.colegio) << k.caso;
        EXPECT_EQ(v->nombreAceptante, k.nombreAceptante) << k.caso;
        EXPECT_EQ(v->domicilio, k.domicilio) << k.caso;
        EXPECT_EQ(v->comuna, k.comuna) << k.caso;
        EXPECT_EQ(v->provincia, k.provincia) << k.caso;
        EXPECT_EQ(v->nombreApoderado, "Ana María Rojas Díaz") << k.caso;
        EXPECT_EQ(v->nombreAlumno, "Tomás Rojas Peña") << k.caso;
        EXPECT_EQ(v->runAlu, kAluLetra) << k.caso;
        EXPECT_EQ(v->runApo, kApoLetra) << k.caso;
        EXPECT_EQ(v->monto, 400000) << k.caso;
        EXPECT_EQ(v->periodoIni, 3) << k.caso;
        EXPECT_EQ(v->periodoFin, 6) << k.caso;
        EXPECT_EQ(v->fechaLetra, k.fecha) << k.caso;
        EXPECT_EQ(v->fechaEmision, QDate(2026, 3, 2)) << k.caso;
    }
    // The many guardians' reading gives the same bills, in internal-folio order.
    const std::vector<LetraVigente> todas = LetrasVigentesDe(2026, {kApoLetra, kOtroAceptante}, cn);
    ASSERT_EQ(todas.size(), 2u);
    EXPECT_EQ(todas[0].folioInterno, propia);
    EXPECT_EQ(todas[1].folioInterno, ajena);
    // A bill whose student left the guardian, or was never an applicant, is still the live one.
    cn.execute("DELETE FROM postulantes");
    const std::optional<LetraVigente> sinAlumno = LetraVigenteDe(kApoLetra, 2026, kJunioLetra, cn);
    ASSERT_TRUE(sinAlumno.has_value());
    EXPECT_EQ(sinAlumno->nombreAlumno, "");
}

// One live bill of a guardian's due date, whatever campus stores it and whoever accepts it: a second
// one is refused as live already, in each store; another guardian's bill of the same acceptor and due
// date is his own and is stored.
TEST_F(LetrasGuardadasTest, UnaSegundaLetraDelApoderadoEnOtroColegioOConOtroAceptanteNoSeGuarda)
{
    const auto otroApoderado = [](LetraNueva l) {
        l.runApo = QStringLiteral("15555555-5");
        return l;
    };
    const struct {
        const char* caso;
        LetraNueva segunda;
        ResultadoGuardaLetra resultado;
    } casos[] = {
        {"the same campus and acceptor", letra(801, kOtroAceptante), ResultadoGuardaLetra::YaVigente},
        {"another campus", letra(801, kOtroAceptante, kJunioLetra, QStringLiteral("QRB001")),
         ResultadoGuardaLetra::YaVigente},
        {"another acceptor", letra(801), ResultadoGuardaLetra::YaVigente},
        {"another campus and acceptor", letra(801, kApoLetra, kJunioLetra, QStringLiteral("QRB001")),
         ResultadoGuardaLetra::YaVigente},
        {"another guardian, the same acceptor", otroApoderado(letra(801, kOtroAceptante)), ResultadoGuardaLetra::Guardada},
    };
    for (const auto& k : casos) {
        for (const bool masiva : {false, true}) {
            cn.execute("DELETE FROM fnza_letra_cab");
            cn.execute("DELETE FROM fnza_historico_log");
            cn.execute("DELETE FROM matriculas");
            guarda(800, kOtroAceptante);
            LetraNueva segunda = k.segunda;
            segunda.masiva = masiva;
            if (masiva)
                cn.execute("INSERT INTO matriculas (ci_alu, anno_mat, activo_alu, fec_retiro, reserva) "
                           "VALUES (?, 2026, 'SI', '1111-11-11', 0)",
                           {kAluLetra});
            EXPECT_EQ(GuardaLetra(segunda, auditoria(801), cn).resultado, k.resultado)
                << k.caso << (masiva ? " (mass run)" : "");
            EXPECT_EQ(filas("fnza_letra_cab"), k.resultado == ResultadoGuardaLetra::Guardada ? 2 : 1) << k.caso;
            EXPECT_EQ(auditorias(), k.resultado == ResultadoGuardaLetra::Guardada ? 2 : 1) << k.caso;
        }
    }
}

TEST_F(LetrasGuardadasTest, ElAceptanteGuardadoDosVecesQuedaUnaVezConLoUltimo)
{
    Aceptante a;
    a.rut = QStringLiteral("07654321-6");
    a.nombres = QStringLiteral("Pedro");
    a.ape1 = QStringLiteral("Lagos");
    a.ape2 = QStringLiteral("Mena");
    a.direccion = QStringLiteral("Pasaje 1");
    a.codGeo = QStringLiteral("08110");
    GuardaAceptante(a, kApoLetra, cn);
    a.nombres = QStringLiteral("Pedro Pablo");
    a.direccion = QStringLiteral("Avenida 2");
    a.codGeo = QStringLiteral("02203");
    GuardaAceptante(a, kApoLetra, cn);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_rut_letra WHERE rut_letra = '07654321-6'"), 1);
    const std::optional<Aceptante> leido = BuscaAceptante(QStringLiteral(" 07654321-6 "), cn);
    ASSERT_TRUE(leido.has_value());
    EXPECT_EQ(QStringList({leido->rut, leido->nombres, leido->ape1, leido->ape2, leido->direccion, leido->codGeo,
                           leido->comuna, leido->provincia})
                  .join('|'),
              "07654321-6|Pedro Pablo|Lagos|Mena|Avenida 2|02203|San Pedro de Atacama|El Loa");
    EXPECT_FALSE(BuscaAceptante(QStringLiteral("07654321-7"), cn).has_value());
}

// The acceptor becomes the acceptor of the guardian's rows of this connection's work table only:
// another guardian's rows and another connection's table stay as they were.
TEST_F(LetrasGuardadasTest, ElAceptanteSeAnotaEnLaTablaDeTrabajoDeLaConexion)
{
    const QString crea = QStringLiteral("CREATE TEMPORARY TABLE matriculas_aux (ci_alu VARCHAR(15), rut_apo VARCHAR(10), "
                                        "rut_aceptante VARCHAR(10))");
    const QString llena = QStringLiteral("INSERT INTO matriculas_aux VALUES ('A1', ?, ?), ('A2', ?, ?), ('B1', 'OTRO', 'OTRO')");
    auto otra = db.openAnother();
    cn.execute(crea);
    cn.execute(llena, {kApoLetra, kApoLetra, kApoLetra, kApoLetra});
    otra->execute(crea);
    otra->execute(llena, {kApoLetra, kApoLetra, kApoLetra, kApoLetra});
    Aceptante a;
    a.rut = kOtroAceptante;
    a.nombres = QStringLiteral("Luis");
    GuardaAceptante(a, kApoLetra, cn);
    const QString aceptantes =
        QStringLiteral("SELECT GROUP_CONCAT(CONCAT(ci_alu, ' ', rut_aceptante) ORDER BY ci_alu) FROM matriculas_aux");
    EXPECT_EQ(texto(aceptantes), "A1 09876543-3,A2 09876543-3,B1 OTRO");
    EXPECT_EQ(otra->scalar(aceptantes).toString(), "A1 12345678-5,A2 12345678-5,B1 OTRO");

    // Without a work table on the connection the acceptor is stored all the same.
    a.nombres = QStringLiteral("Luis Alberto");
    GuardaAceptante(a, kApoLetra, *db.openAnother());
    EXPECT_EQ(texto("SELECT nombre_apo_letra FROM fnza_rut_letra WHERE rut_letra = ?", {kOtroAceptante}), "Luis Alberto");
}

// A failure at any statement of a store or an annulment leaves no bill without its audit row and no
// audit row without its bill (or its annulment).
TEST_F(LetrasGuardadasTest, UnaFallaEnCualquierSentenciaNoDejaNadaAMedias)
{
    const QString libro = QStringLiteral(
        "SELECT CONCAT_WS('/', (SELECT GROUP_CONCAT(CONCAT(folio_fisico, estado_letra) ORDER BY folio_interno) FROM "
        "fnza_letra_cab), (SELECT GROUP_CONCAT(accion ORDER BY id) FROM fnza_historico_log))");
    const int guardar = test::enCadaSentencia(
        cn, [&] { GuardaLetra(letra(300), auditoria(300), cn); },
        [&](int cual) {
            EXPECT_EQ(filas("fnza_letra_cab"), 0) << cual;
            EXPECT_EQ(auditorias(), 0) << cual;
        });
    EXPECT_GE(guardar, 4) << "the lock, the re-check of both conditions, the insert and the audit row";
    EXPECT_EQ(texto(libro), "300V/Generación de letra");

    const qint64 folio = numero("SELECT folio_interno FROM fnza_letra_cab");
    const FilaBitacoraFinanzas anula{kAluLetra, kApoLetra, QStringLiteral("Anular Boleta"), QStringLiteral("anulada"), 0, 0};
    const int anular = test::enCadaSentencia(
        cn, [&] { AnulaLetra(folio, anula, cn); },
        [&](int cual) { EXPECT_EQ(texto(libro), "300V/Generación de letra") << cual; });
    EXPECT_GE(anular, 2);
    EXPECT_EQ(texto(libro), "300A/Generación de letra,Anular Boleta");
}

// A campus database of before: the least bills table of the change of guardian keeps its rows and
// their folios under the new name, and a table of full bills keeps live repeats it already held,
// marked outside the key, while a new repeat is refused.
TEST(LetrasMigracionTest, LasLetrasDeAntesQuedanConSusFolios)
{
    test::TestDatabase db(test::TestDatabase::Version{5609});
    platform::Connection& cn = db.connection();
    cn.execute("INSERT INTO fnza_letra_cab (folio_letra, run_apo, agno, estado_letra) VALUES (7, 'G1', 2026, 'V'), "
               "(9, 'G1', 2026, 'A'), (12, 'G2', 2026, 'V')");
    common::AplicaMigraciones(cn, common::MigracionesDelPrograma());
    EXPECT_EQ(cn.scalar("SELECT GROUP_CONCAT(CONCAT(folio_interno, run_apo, estado_letra) ORDER BY folio_interno) "
                        "FROM fnza_letra_cab")
                  .toString(),
              "7G1V,9G1A,12G2V");
    cn.execute("INSERT INTO fnza_letra_cab (run_apo, agno, estado_letra) VALUES ('G3', 2026, 'V')");
    EXPECT_EQ(cn.scalar("SELECT MAX(folio_interno) FROM fnza_letra_cab").toLongLong(), 13)
        << "the internal folio still counts on from the last";

    test::TestDatabase antigua(test::TestDatabase::Version{5609});
    platform::Connection& c = antigua.connection();
    c.execute("DROP TABLE fnza_letra_cab");
    c.execute("CREATE TABLE fnza_letra_cab (folio_interno INT NOT NULL AUTO_INCREMENT, folio_fisico INT NOT NULL, "
              "agno INT NOT NULL, colegio VARCHAR(15) NOT NULL, rut_aceptante VARCHAR(10) NOT NULL, fecha_letra DATE, "
              "monto_letra INT NOT NULL DEFAULT 0, run_alu VARCHAR(10) NOT NULL DEFAULT '', run_apo VARCHAR(15) NOT NULL "
              "DEFAULT '', periodo_ini SMALLINT, periodo_fin SMALLINT, fecha_emision DATE, estado_letra VARCHAR(2), "
              "factoring CHAR(1), PRIMARY KEY (folio_interno)) ENGINE=InnoDB");
    const QString inserta = QStringLiteral("INSERT INTO fnza_letra_cab (folio_fisico, agno, colegio, rut_aceptante, "
                                           "fecha_letra, estado_letra) VALUES (?, 2014, 'QRA001', 'G1', '2014-06-10', ?)");
    c.execute(inserta, {1, "V"});
    c.execute(inserta, {2, "V"});
    c.execute(inserta, {3, "A"});
    common::AplicaMigraciones(c, common::MigracionesDelPrograma());
    EXPECT_EQ(c.scalar("SELECT GROUP_CONCAT(CONCAT(folio_fisico, estado_letra, letra_repetida) ORDER BY folio_interno) "
                       "FROM fnza_letra_cab")
                  .toString(),
              "1V0,2V1,3A0");
    EXPECT_THROW(c.execute(inserta, {4, "V"}), platform::DbError);
}

// A campus database of before: a guardian's two live bills of one due date under two campus codes and
// acceptors (the old key let them be) stay, the later one marked outside the new key, which then
// refuses a third; a bill of one acceptor and due date for another guardian is his own.
TEST(LetrasMigracionTest, LasLetrasDeUnApoderadoEnDosColegiosQuedanUnaVigenteEnLaClave)
{
    test::TestDatabase db(test::TestDatabase::Version{7090});
    platform::Connection& cn = db.connection();
    const QString inserta = QStringLiteral("INSERT INTO fnza_letra_cab (folio_fisico, agno, colegio, rut_aceptante, "
                                           "run_apo, fecha_letra, estado_letra) VALUES (?, 2026, ?, ?, ?, ?, 'V')");
    cn.execute(inserta, {1, "QRA001", "G1", "G1", QDate(2026, 6, 10)});
    cn.execute(inserta, {2, "QRB001", "X1", "G1", QDate(2026, 6, 10)});
    cn.execute(inserta, {3, "QRA001", "X1", "G2", QDate(2026, 6, 10)});
    common::AplicaMigraciones(cn, common::MigracionesDelPrograma());
    EXPECT_EQ(cn.scalar("SELECT GROUP_CONCAT(CONCAT(folio_fisico, ':', letra_repetida) ORDER BY folio_fisico) "
                        "FROM fnza_letra_cab")
                  .toString(),
              "1:0,2:1,3:0");
    EXPECT_EQ(LetraVigenteDe("G1", 2026, QDate(2026, 6, 10), cn)->folioFisico, 1) << "the lowest internal folio";
    EXPECT_THROW(cn.execute(inserta, {4, "QRC001", "X2", "G1", QDate(2026, 6, 10)}), platform::DbError);
    EXPECT_THROW(cn.execute(inserta, {5, "QRA001", "G2", "G2", QDate(2026, 6, 10)}), platform::DbError);
    cn.execute(inserta, {6, "QRA001", "G1", "G9", QDate(2026, 6, 10)});
    cn.execute(inserta, {7, "QRA001", "G1", "G1", QDate(2026, 9, 10)});
    EXPECT_EQ(cn.scalar("SELECT COUNT(*) FROM fnza_letra_cab").toInt(), 5);
}

// The rows the change of guardian left (no due date, no campus, state 'P', two of one guardian and
// year) go through the upgrade, and through it again after a failure half way: every statement runs
// a second time, the rows and their folios stay, none is held by the one-live-bill key, and the
// guardian's real bills are stored beside them.
TEST(LetrasMigracionTest, LasFilasDelCambioDeApoderadoPasanLaMigracionDosVeces)
{
    test::TestDatabase db(test::TestDatabase::Version{5609});
    platform::Connection& cn = db.connection();
    cn.execute("INSERT INTO fnza_letra_cab (folio_letra, run_apo, agno, estado_letra) VALUES (3, 'G1', 2026, 'P'), "
               "(4, 'G1', 2026, 'P'), (5, 'G1', 2026, 'A')");
    common::AplicaMigraciones(cn, common::MigracionesDelPrograma(), 5610);
    for (const common::Migracion& m : common::MigracionesDelPrograma())
        if (m.version == 5610)
            for (const QString& sentencia : common::SeparaSentencias(m.texto))
                ASSERT_NO_THROW(cn.execute(sentencia)) << sentencia.toStdString();
    EXPECT_EQ(cn.scalar("SELECT GROUP_CONCAT(CONCAT(folio_interno, estado_letra, letra_repetida, "
                        "IFNULL(letra_vigente, '-')) ORDER BY folio_interno) FROM fnza_letra_cab")
                  .toString(),
              "3P01,4P01,5A0-");
    EXPECT_EQ(data::AnulaLetrasApoderado("G1", 2026, cn), 2);
    const QString inserta = QStringLiteral("INSERT INTO fnza_letra_cab (folio_fisico, agno, colegio, rut_aceptante, "
                                           "fecha_letra, run_apo, estado_letra) VALUES (?, 2026, 'QRA001', 'G1', "
                                           "'2026-06-10', 'G1', ?)");
    cn.execute(inserta, {10, "V"});
    EXPECT_THROW(cn.execute(inserta, {11, "V"}), platform::DbError);
    EXPECT_EQ(cn.scalar("SELECT MAX(folio_interno) FROM fnza_letra_cab").toLongLong(), 6);
}

}  // namespace

namespace {

// A mass run's bills of one guardian, stored together: what keeps the student or the acceptor from
// them leaves all unstored; a bill's own clash leaves that bill alone out.
TEST_F(LetrasGuardadasTest, UnApoderadoDeUnaCorridaMasivaSeGuardaEnteroOSeDejaNombrandoPorQue)
{
    const QDate sep(2026, 9, 10), dic(2026, 12, 10);
    const auto tres = [&](const QString& aceptante, qint64 desde) {
        std::vector<LetraNueva> l{letra(desde, aceptante), letra(desde + 1, aceptante, sep), letra(desde + 2, aceptante, dic)};
        for (LetraNueva& b : l)
            b.masiva = true;
        return l;
    };
    const auto auditorias = [&](qint64 desde) {
        return std::vector<FilaBitacoraFinanzas>{auditoria(desde), auditoria(desde + 1), auditoria(desde + 2)};
    };
    using R = ResultadoGuardaLetra;
    const struct {
        const char* caso;
        const char* matriculas;  // the student's enrolments: "year activo fec_retiro reserva; ..."
        QString aceptante;
        bool sinFilaAceptante;
        std::vector<R> esperado;
    } casos[] = {
        {"enrolled", "2026 SI 1111-11-11 0", kApoLetra, false, {R::Guardada, R::Guardada, R::Guardada}},
        {"no enrolment of the year", "2025 SI 1111-11-11 0", kApoLetra, false, {R::SinMatricula, R::SinMatricula, R::SinMatricula}},
        {"inactive", "2026 NO 1111-11-11 0", kApoLetra, false, {R::SinMatricula, R::SinMatricula, R::SinMatricula}},
        {"withdrawn", "2026 NO 2026-04-01 0", kApoLetra, false, {R::Retirado, R::Retirado, R::Retirado}},
        {"renounced", "2026 SI 1111-11-11 2", kApoLetra, false, {R::Renuncio, R::Renuncio, R::Renuncio}},
        {"renounced the year before", "2026 SI 1111-11-11 0;2025 SI 1111-11-11 2", kApoLetra, false,
         {R::Renuncio, R::Renuncio, R::Renuncio}},
        {"a withdrawn row beside an active one", "2026 NO 2026-02-01 0;2026 SI 1111-11-11 0", kApoLetra, false,
         {R::Guardada, R::Guardada, R::Guardada}},
        {"another acceptor with his row", "2026 SI 1111-11-11 0", kOtroAceptante, false,
         {R::Guardada, R::Guardada, R::Guardada}},
        {"another acceptor without a row", "2026 SI 1111-11-11 0", kOtroAceptante, true,
         {R::SinAceptante, R::SinAceptante, R::SinAceptante}},
    };
    qint64 folio = 2000;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        cn.execute("DELETE FROM matriculas");
        int dia = 10;
        for (const QString& m : QString::fromLatin1(c.matriculas).split(u';')) {
            const QStringList v = m.split(u' ');
            cn.execute("INSERT INTO matriculas (ci_alu, anno_mat, activo_alu, fec_mat, fec_retiro, reserva) "
                       "VALUES (?, ?, ?, ?, ?, ?)",
                       {kAluLetra, v[0].toInt(), v[1], QDate(v[0].toInt(), 1, ++dia), v[2], v[3].toInt()});
        }
        if (c.sinFilaAceptante)
            cn.execute("UPDATE fnza_rut_letra SET rut_letra = '1-9' WHERE rut_letra = ?", {kOtroAceptante});
        const qint64 antes = filas("fnza_historico_log");
        const std::vector<LetraGuardada> g = GuardaLetrasApoderado(tres(c.aceptante, folio), auditorias(folio), cn);
        std::vector<R> resultados;
        for (const LetraGuardada& r : g)
            resultados.push_back(r.resultado);
        EXPECT_EQ(resultados, c.esperado);
        const bool guardadas = c.esperado.front() == R::Guardada;
        EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_letra_cab WHERE folio_fisico BETWEEN ? AND ?", {folio, folio + 2}),
                  guardadas ? 3 : 0);
        EXPECT_EQ(filas("fnza_historico_log") - antes, guardadas ? 3 : 0);
        if (guardadas)
            EXPECT_EQ(g[2].folioInterno,
                      numero("SELECT folio_interno FROM fnza_letra_cab WHERE folio_fisico = ?", {folio + 2}));
        cn.execute("UPDATE fnza_letra_cab SET estado_letra = 'A'");
        cn.execute("UPDATE fnza_rut_letra SET rut_letra = ? WHERE rut_letra = '1-9'", {kOtroAceptante});
        folio += 10;
    }

    // Enrolled again: the September bill stored meanwhile and the December folio taken leave those
    // two out, and June is stored alone.
    cn.execute("DELETE FROM matriculas");
    cn.execute("INSERT INTO matriculas (ci_alu, anno_mat, activo_alu, fec_mat, fec_retiro, reserva) "
               "VALUES (?, 2026, 'SI', '2026-01-10', '1111-11-11', 0)",
               {kAluLetra});
    ASSERT_EQ(GuardaLetra(letra(3100, kApoLetra, sep), auditoria(3100), cn).resultado, R::Guardada);
    LetraNueva deOtraFamilia = letra(3002, kOtroAceptante);
    deOtraFamilia.runApo = QStringLiteral("15555555-5");
    ASSERT_EQ(GuardaLetra(deOtraFamilia, auditoria(3002), cn).resultado, R::Guardada);
    const std::vector<LetraGuardada> g = GuardaLetrasApoderado(tres(kApoLetra, 3000), auditorias(3000), cn);
    ASSERT_EQ(g.size(), 3u);
    EXPECT_EQ(g[0].resultado, R::Guardada);
    EXPECT_EQ(g[1].resultado, R::YaVigente);
    EXPECT_EQ(g[2].resultado, R::FolioOcupado);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_letra_cab WHERE folio_fisico = 3000 AND estado_letra = 'V'"), 1);
}

}  // namespace
