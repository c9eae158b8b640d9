/*
 * Runs the cheque state changes, the protests from the list and the documents that undo a payment
 * against a test database, then reads the tables back as short strings and compares them. The
 * first tests call the pure rules with no database. The fixtures then build a paid receipt and
 * link cheques to its movements, so that a protest must reopen exactly the fees those cheques
 * paid. Data is prepared over one connection, while the code under test runs on a workstation's
 * own connection, and on a second one where two desks compete. What the cases share is one rule: a
 * payment is taken back once, whole or not at all, whichever window, desk or document asks first.
 */
#include "finance/cheques/demo_cheques.h"
#include "finance/cheques/estados_cheques.h"
#include "finance/cheques/venta_factoring.h"
#include "finance/cheques/protesta_listado.h"
#include "finance/cheques/ui/form_protestarcheques.h"
#include "platform/ui/grid.h"
#include "testkit/scripted_dialogs.h"

#include "common/claves.h"
#include "common/conexion.h"
#include "common/ini.h"
#include "common/system_folder.h"
#include "finance/cashdesk/anulacion.h"
#include "finance/cashdesk/boletas.h"
#include "finance/cashdesk/devoluciones.h"
#include "finance/cashdesk/ntcr_mantencion.h"
#include "finance/finanzas_fixture.h"
#include "finance/ledger/notas_credito.h"
#include "finance/shared/bloqueo_libro.h"
#include "testkit/falla_sentencia.h"
#include "testkit/source_tree.h"

#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QPushButton>

#include <atomic>
#include <memory>
#include <thread>

using namespace kalmeo;
using namespace kalmeo::finance;
using common::Pesos;
using kalmeo::test::FinanzasTest;

namespace {

// The guardian's number is spelled out again inside many expected strings, such as the shared
// list's row, so changing it here means changing those too.
const QString kApoEstados = QStringLiteral("12345678-5");
const QString kAluEstados = QStringLiteral("22222222-2");

// ---- The rules, from a table -------------------------------------------------------------------

TEST(ReglasCambioEstado, TransicionesDeLaTabla)
{
    // The rule's answer is a fixed opening plus one of these endings. The table names the ending
    // it expects, which tells which condition refused and not merely that something did.
    const QString cartera = QStringLiteral(", el estado anterior debe ser En Cartera");
    const QString vinculo = QStringLiteral(", el cheque debe estar vinculado a algun movimiento");
    const QString protestado = QStringLiteral(", el estado anterior debe ser Protestado");
    const QString lista = QStringLiteral(", el estado anterior debe ser cualquiera de los siguientes En cartera, En "
                                         "Descuento, Endosado, En Factoring, En Garantía o Cobrado Judicialmente");
    // One step from a stored state code to another; `vinculado` says whether the cheque is linked
    // to a movement.
    struct Caso {
        const char* actual;
        const char* destino;
        bool vinculado;
        QString sufijo;  // empty: allowed
    };
    // The pairs with and without a link show which test comes first. From "acla" to "prto" the
    // answer is about the previous state even when the link is absent; the absent link is named
    // only once the state is right, as in "cart" to "prto" unlinked. The step from "prto" to
    // "acla" needs no link at all, and "cart" to "cart" is accepted.
    const Caso casos[] = {
        {"cart", "prto", true, {}},        {"clda", "prto", true, {}},        {"clda", "resc", true, {}},
        {"acla", "prto", true, cartera},   {"prto", "resc", true, cartera},   {"cart", "prto", false, vinculo},
        {"acla", "prto", false, cartera},  {"cart", "acla", true, protestado}, {"prto", "acla", false, {}},
        {"prto", "cjud", false, {}},       {"clda", "cjud", true, protestado}, {"prto", "clda", true, lista},
        {"endo", "clda", false, {}},       {"clda", "cart", false, lista},    {"cart", "cart", false, {}},
        {"cjte", "cart", false, {}},       {"resc", "cart", false, lista},    {"acla", "dsto", false, {}},
        {"prto", "endo", false, {}},       {"clda", "inco", false, {}},
    };
    for (const Caso& c : casos) {
        // The target's display word is passed apart from its code and is only pasted into the
        // message, so a neutral word serves for every row.
        const auto r = valida_cambio_estado(c.actual, c.destino, "Destino", c.vinculado);
        if (c.sufijo.isEmpty()) {
            EXPECT_FALSE(r) << c.actual << " -> " << c.destino;
        } else {
            // Fatal on purpose: the next lines dereference the answer, which is empty when the
            // step is allowed.
            ASSERT_TRUE(r) << c.actual << " -> " << c.destino;
            EXPECT_EQ(r->text, "Para poder cambiar el estado del cheque a Destino" + c.sufijo);
            EXPECT_EQ(r->icon, platform::Icon::Information);
        }
    }
}

// The datum a follow-up change lacks is the same word in the frame (before its question) and in
// the change: only "Factoring" and "Devuelto" need one, and only an empty one is missing.
TEST(ReglasCambioEstado, DatoQueFaltaAlSeguimiento)
{
    // A null `falta` means nothing is lacking. "Cartera" with an empty datum is in the table to
    // show that emptiness alone is not refused.
    const struct {
        const char *destino, *dato, *falta;
    } casos[] = {
        {"Factoring", "", "Antes debe seleccionar factoring"},
        {"Devuelto", "", "Antes debe seleccionar el motivo de la devolución"},
        {"Factoring", "INVERSIONES DEL SUR", nullptr},
        {"Devuelto", "CUENTA CERRADA", nullptr},
        {"Cartera", "", nullptr},
    };
    for (const auto& c : casos) {
        const auto falta = FaltaDatoSeguimiento(QString::fromUtf8(c.destino), QString::fromUtf8(c.dato));
        // Compares presence before text, so a row that should pass but gets a message fails here
        // instead of comparing against a null string.
        ASSERT_EQ(falta.has_value(), c.falta != nullptr) << c.destino << " / " << c.dato;
        if (falta) {
            EXPECT_EQ(falta->text, QString::fromUtf8(c.falta)) << c.destino;
            EXPECT_EQ(falta->icon, platform::Icon::Information);
        }
    }
}

TEST(ReglasCambioEstado, ClavesQuePide)
{
    // How many passwords a change asks for, given the target state's `pass` setting and the code
    // of the present state.
    struct Caso {
        const char* pass;
        const char* actual;
        int cuantas;
    };
    // The two reasons add up: a target marked "SI" asks for one, leaving "clda" asks for another,
    // so "SI" with "clda" gives 2. The mark is compared exactly, since "si" from "endo" gives 0.
    for (const Caso& c : {Caso{"SI", "cart", 1}, Caso{"NO", "clda", 1}, Caso{"SI", "clda", 2}, Caso{"NO", "cart", 0},
                          Caso{"si", "endo", 0}})
        EXPECT_EQ(ClavesRequeridas(c.pass, c.actual).cuantas(), c.cuantas) << c.pass << " " << c.actual;
}

// ---- The database side ---------------------------------------------------------------------------

// A campus with a guardian whose cheque paid two instalments of his child through one receipt of
// two movements (30000 and 20000), and the network's shared database on the same server.
class EstadosChequesTest : public FinanzasTest {
protected:
    // Builds the data from the bottom up: shared database, school, guardian, bank and password,
    // then two fees, the receipt that pays them, the cheque and its links. The links copy rows of
    // the movements, so the receipt has to exist first.
    void SetUp() override
    {
        // The base goes first because the statements below run on the connection it provides.
        FinanzasTest::SetUp();
        // A second database, apart from the campus's own, so a test can tell what was written
        // locally from what reached the network's list.
        comunes_ = std::make_unique<test::TestDatabase>(test::TestDatabase::Comunes{});
        QDir dir(kalmeo::test::sourceDir() + QStringLiteral("/db/comunes"));
        // Sorted by name, so the scripts run in the order their names give and a later one can
        // build on the tables of an earlier one.
        for (const QString& nombre : dir.entryList({"*.sql"}, QDir::Files, QDir::Name)) {
            QFile f(dir.filePath(nombre));
            // A fatal failure during set-up keeps the test body from running, so an unreadable
            // script does not show up later as a confusing mismatch.
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            for (const QString& sentencia : test::splitStatements(QString::fromUtf8(f.readAll())))
                comunes().execute(sentencia);
        }
        // Points the login state at the test server, where the shared database was just created.
        common::loginState().ServidorBD = db.account().server;
        // This name comes back as the last field of a row in the shared list.
        cn.execute("INSERT INTO establecimientos (rdb, nom_est) VALUES ('24917-3', 'COLEGIO BRISA')");
        // The three name columns come back joined as "ROJAS SOTO ANA" in the shared list and in
        // the notices.
        cn.execute("INSERT INTO apoderados (rut_apo, ape1_apo, ape2_apo, noms_apo) VALUES (?, 'ROJAS', 'SOTO', 'ANA')",
                   {kApoEstados});
        cn.execute("INSERT INTO fnza_cod_banco (banco, descripcion) VALUES ('001', 'BANCO DE CHILE')");
        // Kept as a hash, as the setting normally is. The tests type "Llave-9"; the case with a
        // plain value replaces this row itself.
        cn.execute("INSERT INTO cfg (param, valor) VALUES ('password_cheques', ?)", {common::hashSecret("Llave-9")});
        // March for 30000 and April for 20000. The amounts differ so that a reversal applied to
        // the wrong fee shows in the figures.
        marzo = detalle(kAluEstados, kApoEstados, "esco", 3, 30000);
        abril = detalle(kAluEstados, kApoEstados, "esco", 4, 20000);
        // One receipt of 50000, that is 30000 plus 20000, paid by cheque and giving one movement
        // per fee. Its printed number is 10, which the annulment tests use to ask for it.
        const BoletaRegistrada b =
            crear_boleta(10, "QRA001", kApoEstados, kAluEstados, QDate(2024, 3, 8), QDate(2024, 3, 8), Pesos(50000), "caja",
                         "", {{marzo, Pesos(30000), 1}, {abril, Pesos(20000), 1}}, "chqe", "", cn);
        // The internal folio differs from the printed number: credit notes and refunds take this
        // one, annulments take the printed one.
        boleta = b.folioBlta;
        // Kept in the order the fees were passed, so index 0 is March's movement and index 1 is
        // April's.
        movimientos = b.movimientos;
        folio = cheque("cart", QDate(2024, 3, 8));
        // Each link takes its amount from the movement it points to, so the cheque's shares are
        // 30000 and 20000 and together make its full 50000.
        for (Folio m : movimientos)
            cn.execute("INSERT INTO fnza_chq_mvto (folio_chq, folio_mvto, run_apo, run_alu, monto) "
                       "SELECT ?, folio_mvto, ?, ?, monto_pago FROM fnza_movimientos_mensualidad WHERE folio_mvto = ?",
                       {folio, kApoEstados, kAluEstados, m});
        // Checks the starting point: March reads as state, credit and amount, here fully paid.
        // Without it a later "impg 0 30000" could mean that the fee had never been paid.
        ASSERT_EQ(filaDetalle(marzo), "clda 30000 30000");
    }
    void TearDown() override
    {
        // The central connection is a global. Dropping it before the databases go keeps one test's
        // connection from reaching the next.
        common::ConexionCentral.reset();
        FinanzasTest::TearDown();
    }

    // Adds a cheque with no links and returns its folio. `estado` is the state code and
    // `codEstado` the separate follow-up code, whose default 1 is the one shown as "Vigente"; the
    // two move independently, and the follow-up tests rely on that.
    qint64 cheque(const QString& estado, const QDate& fecha, int codEstado = 1)
    {
        // The counter is raised before use, so the set-up's own cheque is number 101 and the next
        // one 102. Several expected messages spell out 101.
        cn.execute("INSERT INTO fnza_cheques_recibidos (run_apo, banco, cta_cte, chq_serie, chq_numero, chq_fecha, "
                   "run_titular, nom_titular, monto_chq, estado_chq, cod_estado) "
                   "VALUES (?, '001', '00123', 'A', ?, ?, '9876543-2', 'PEDRO TITULAR', 50000, ?, ?)",
                   {kApoEstados, QString::number(++numeroCheque_), fecha, estado, codEstado});
        // The last inserted id belongs to the connection that did the insert, so it is read from
        // the same one before anything else runs there.
        return cn.lastInsertId();
    }

    platform::Connection& comunes() { return comunes_->connection(); }
    const QString& nombreComunes() const { return comunes_->name(); }

    // The program's own connection, as a workstation has it.
    std::shared_ptr<platform::Connection> puesto = db.openAnother();

    // Asks for a change of the set-up's cheque as the window would: `actual` is the state the user
    // was looking at, which may be out of date, and `claves` are the answers to type, in order.
    // Runs on the workstation's connection unless `en` names another, and counts the questions
    // when `preguntas` is given.
    ResultadoCambioEstado cambia(const QString& actual, const QString& destino, QStringList claves = {},
                                 platform::Connection* en = nullptr, int* preguntas = nullptr)
    {
        return CambiaEstadoCheque({folio, actual, destino},
                                  [&](const platform::InputRequest& p) {
                                      // Checked on each question, so a password shown in clear
                                      // fails whichever test happened to trigger it.
                                      EXPECT_TRUE(p.masked);
                                      EXPECT_EQ(p.title, "Password");
                                      if (preguntas)
                                          ++*preguntas;
                                      // Takes answers from the front of this call's own copy of
                                      // the list. Once it is used up the answer is an empty
                                      // string, which also stands for a cancelled dialog.
                                      return claves.isEmpty() ? QString() : claves.takeFirst();
                                  },
                                  en ? *en : *puesto);
    }

    QString estado() { return texto("SELECT estado_chq FROM fnza_cheques_recibidos WHERE folio_chq = ?", {folio}); }
    // The log as one string in order of writing, each entry being old state, new state, process,
    // user and address. State changes log letter codes such as "cart prto", follow-up changes log
    // numbers such as "1 2".
    QString logs()
    {
        return texto("SELECT GROUP_CONCAT(CONCAT_WS(' ', estado_anterior, estado_actual, proceso, usuario, ip) ORDER BY id "
                     "SEPARATOR ', ') FROM fnza_chq_log");
    }
    // The credit note's lines as reason code, amount and a flag that is 1 for March's fee and 0
    // otherwise. "1 30000 1, 1 20000 0" therefore reads: reason 1, 30000 for March, then 20000 for
    // another fee.
    QString lineasNota()
    {
        return texto("SELECT GROUP_CONCAT(CONCAT_WS(' ', cod_glosa, monto_pago, folio_dtll_rel = ?) ORDER BY folio_dtll_rel "
                     "SEPARATOR ', ') FROM fnza_detalle_ntcr",
                     {marzo});
    }
    // Reads the network's list over the shared database's connection. With no rows the
    // concatenation is NULL, which becomes an empty string, so comparing with "" means nobody was
    // listed.
    QString compartidos()
    {
        return comunes()
            .scalar("SELECT GROUP_CONCAT(CONCAT_WS('|', ci_apo, apoderado, ci_tit, titular, colegio) SEPARATOR ', ') "
                    "FROM apoderados_cheques_protestados")
            .toString();
    }

    // `marzo` and `abril` are the folios of the two fee details, and `boleta` is the receipt's
    // internal folio.
    Folio marzo = 0, abril = 0, boleta = 0;
    std::vector<Folio> movimientos;
    // The cheque under test, already linked to both movements and in state "cart".
    qint64 folio = 0;
    test::SystemFolder sistema_;

private:
    std::unique_ptr<test::TestDatabase> comunes_;
    // The last cheque number handed out; it belongs to the fixture object, so each test starts
    // again from 100.
    int numeroCheque_ = 100;
};

// The full path of a protest: state, credit note, both fees, log, audit and shared list, all from
// one call.
TEST_F(EstadosChequesTest, ProtestoDeUnChequeDeDosMovimientos)
{
    // No answers are supplied, so the change also has to go through without a password.
    const ResultadoCambioEstado r = cambia("En Cartera", "Protestado");
    ASSERT_TRUE(r.cambiado);
    // The first notice is printed only if there is one, because the text is built even when the
    // check passes.
    EXPECT_TRUE(r.avisos.empty()) << (r.avisos.empty() ? std::string() : r.avisos.front().text.toStdString());
    EXPECT_EQ(estado(), "prto");
    EXPECT_EQ(lineasNota(), "1 30000 1, 1 20000 0");
    // One note heads both lines, for 30000 plus 20000, in the guardian's name.
    EXPECT_EQ(texto("SELECT CONCAT_WS(' ', estado_ntcr, monto_ntcr, run_apo) FROM fnza_ntcr"), "pend 50000 12345678-5");
    EXPECT_EQ(filaDetalle(marzo), "impg 0 30000") << "the instalment is open again";
    EXPECT_EQ(filaDetalle(abril), "impg 0 20000");
    // One entry for the cheque, although two movements were reversed.
    EXPECT_EQ(logs(), "cart prto cambio manual CAJA1 10.0.0.9");
    EXPECT_EQ(compartidos(), "12345678-5|ROJAS SOTO ANA|9876543-2|PEDRO TITULAR|COLEGIO BRISA");
    EXPECT_EQ(filas("fnza_protestados_por_enviar"), 0) << "sent rows leave the queue";
    // The audit goes by link and not by cheque: two links give two rows, and they read the same
    // here because both belong to one student.
    EXPECT_EQ(texto("SELECT GROUP_CONCAT(CONCAT_WS('|', ci_alu, run_apo, accion, accion_detalle) SEPARATOR ', ') "
                    "FROM fnza_historico_log WHERE accion = 'Cambio de Estado'"),
              "22222222-2|12345678-5|Cambio de Estado|El nuevo estado del cheque Cuenta Corriente: 00123 Serie: A Numero: 101 "
              "del banco BANCO DE CHILE es Protestado, "
              "22222222-2|12345678-5|Cambio de Estado|El nuevo estado del cheque Cuenta Corriente: 00123 Serie: A Numero: 101 "
              "del banco BANCO DE CHILE es Protestado");
}

// A rescue reverses the same payments as a protest but with reason 2 in the note, and it neither
// lists nor queues the guardian.
TEST_F(EstadosChequesTest, RescateConGlosaDosYSinListaCompartida)
{
    ASSERT_TRUE(cambia("En Cartera", "Rescatado").cambiado);
    EXPECT_EQ(estado(), "resc");
    EXPECT_EQ(lineasNota(), "2 30000 1, 2 20000 0");
    EXPECT_EQ(compartidos(), "");
    EXPECT_EQ(filas("fnza_protestados_por_enviar"), 0);
}

TEST_F(EstadosChequesTest, UnaFallaTrasLaPrimeraNotaNoDejaNada)
{
    // April's credit was lowered meanwhile below what the movement paid: reversing it would take the
    // detail below zero, after March's line is already written.
    cn.execute("UPDATE fnza_detalle_mensualidad SET monto_abono = 5000, estado_dtll = 'abon' WHERE folio_dtll = ?", {abril});
    // April now has 5000 of credit against a movement of 20000, so taking it back would leave
    // -15000. March comes first and succeeds, which is what makes the empty tables below prove a
    // full rollback and not an early stop.
    const ResultadoCambioEstado r = cambia("En Cartera", "Protestado");
    EXPECT_FALSE(r.cambiado);
    ASSERT_EQ(r.avisos.size(), 1u);
    // A critical icon sets a failure in the middle of the work apart from a refusal by the rules,
    // which comes with an information icon.
    EXPECT_EQ(r.avisos.front().icon, platform::Icon::Critical);
    EXPECT_EQ(estado(), "cart");
    EXPECT_EQ(filas("fnza_detalle_ntcr"), 0);
    EXPECT_EQ(filas("fnza_ntcr"), 0);
    // March's credit had already been lowered inside the transaction, and here it is whole again.
    EXPECT_EQ(filaDetalle(marzo), "clda 30000 30000");
    EXPECT_EQ(filas("fnza_chq_log"), 0);
    EXPECT_EQ(filas("fnza_protestados_por_enviar"), 0);
    EXPECT_EQ(compartidos(), "");
}

TEST_F(EstadosChequesTest, UnEstadoQueCambioEnOtroPuestoSeRechaza)
{
    // The state changes under the user's feet: the call below still claims "En Cartera", while the
    // row says "endo".
    cn.execute("UPDATE fnza_cheques_recibidos SET estado_chq = 'endo' WHERE folio_chq = ?", {folio});
    const ResultadoCambioEstado r = cambia("En Cartera", "Protestado");
    EXPECT_FALSE(r.cambiado);
    ASSERT_EQ(r.avisos.size(), 1u);
    // The refusal names the state found in the database, so the user learns why the list no longer
    // matches.
    EXPECT_TRUE(r.avisos.front().text.contains("Endosado")) << r.avisos.front().text.toStdString();
    EXPECT_EQ(estado(), "endo");
    EXPECT_EQ(filas("fnza_detalle_ntcr"), 0);
    EXPECT_EQ(filas("fnza_chq_log"), 0);
}

// Both desks read the cheque as "En Cartera". One of them has to find, once it gets hold of the
// row, that the other has already changed it.
TEST_F(EstadosChequesTest, DosPuestosProtestanElMismoChequeYSoloUnoRevierte)
{
    // Each thread needs its own connection, both to hold its own transaction and because two
    // threads must not run statements on one connection at the same time.
    auto otro = db.openAnother();
    // Written from both threads, hence atomic.
    std::atomic<int> cambiados{0};
    auto protesta = [&](platform::Connection* c) {
        if (cambia("En Cartera", "Protestado", {}, c).cambiado)
            ++cambiados;
    };
    std::thread a(protesta, puesto.get());
    std::thread b(protesta, otro.get());
    a.join();
    b.join();
    // Which desk wins does not matter, only that exactly one does; the tables below then have to
    // look as after a single protest.
    EXPECT_EQ(cambiados.load(), 1);
    EXPECT_EQ(lineasNota(), "1 30000 1, 1 20000 0") << "the credits are reversed once";
    EXPECT_EQ(filaDetalle(marzo), "impg 0 30000");
    EXPECT_EQ(logs(), "cart prto cambio manual CAJA1 10.0.0.9");
    EXPECT_EQ(comunes().scalar("SELECT COUNT(*) FROM apoderados_cheques_protestados").toLongLong(), 1);
}

TEST_F(EstadosChequesTest, LaBaseCompartidaCaidaSeAvisaYLaFilaSeReenvia)
{
    // Breaks only the shared side by naming a database that does not exist; the campus's own
    // tables stay reachable.
    common::EscribeIni("KALMEO.INI", "Comunes", "Base de Datos", "comunes_que_no_existe");
    const ResultadoCambioEstado r = cambia("En Cartera", "Protestado");
    // Sending to the network comes after the local change and cannot undo it. A failed send leaves
    // a notice and a queued row instead.
    ASSERT_TRUE(r.cambiado) << "the campus's protest stands";
    ASSERT_EQ(r.avisos.size(), 1u);
    EXPECT_TRUE(r.avisos.front().text.contains("12345678-5 ROJAS SOTO ANA")) << r.avisos.front().text.toStdString();
    EXPECT_TRUE(r.avisos.front().text.contains("9876543-2 PEDRO TITULAR"));
    // The queue keeps the row and counts the attempt that has just failed.
    EXPECT_EQ(texto("SELECT CONCAT_WS('|', ci_apo, intentos) FROM fnza_protestados_por_enviar"), "12345678-5|1");
    EXPECT_EQ(filaDetalle(marzo), "impg 0 30000");

    // With the real name back, the queued row can go out without protesting the cheque again.
    common::EscribeIni("KALMEO.INI", "Comunes", "Base de Datos", nombreComunes());
    const EnvioProtestados envio = EnviaProtestadosPendientes(*puesto);
    EXPECT_EQ(envio.enviados, 1);
    EXPECT_TRUE(envio.fallas.empty());
    EXPECT_EQ(compartidos(), "12345678-5|ROJAS SOTO ANA|9876543-2|PEDRO TITULAR|COLEGIO BRISA");
    EXPECT_EQ(filas("fnza_protestados_por_enviar"), 0);
    // A second call finds an empty queue: a row leaves it once it has been delivered.
    EXPECT_EQ(EnviaProtestadosPendientes(*puesto).enviados, 0) << "never sent twice";
    // Sending must not leave the global central connection set behind it.
    EXPECT_FALSE(common::ConexionCentral);
}

TEST_F(EstadosChequesTest, ClavesDeAutorizacion)
{
    // Makes the endorsed state ask for a password, so the table can combine the target's reason
    // with that of leaving a collected cheque.
    cn.execute("UPDATE fnza_cod_estado_chq SET pass = 'SI' WHERE estado_chq = 'endo'");
    // `preguntas` is the number of dialogs expected, and `mensaje` is compared only when the
    // change is refused.
    struct Caso {
        const char* nombre;
        const char* inicial;  // estado_chq before
        const char* destino;
        QStringList claves;
        int preguntas;
        bool cambia;
        const char* mensaje;  // of the refusal
    };
    // From "clda" to "Endosado" both reasons apply, so two passwords are asked; a wrong first one
    // ends it after a single question. Letter case counts, as "llave-9" fails. The last row asks
    // both and is then refused by the transition rule, so the rule is applied after the passwords
    // and they do not replace it.
    const Caso casos[] = {
        {"destino con pass SI", "cart", "Endosado", {"Llave-9"}, 1, true, ""},
        {"desde cobrado", "clda", "En Descuento", {"Llave-9"}, 1, true, ""},
        {"ambas", "clda", "Endosado", {"Llave-9", "Llave-9"}, 2, true, ""},
        {"la segunda mal", "clda", "Endosado", {"Llave-9", "llave-9"}, 2, false, "Password Incorrecta"},
        {"la primera mal no pide la segunda", "clda", "Endosado", {"x"}, 1, false, "Password Incorrecta"},
        {"cancelar es vacía", "cart", "Endosado", {}, 1, false, "Password Incorrecta"},
        {"sin clave no pregunta", "cart", "En Descuento", {}, 0, true, ""},
        {"la clave no exime de las reglas", "clda", "Aclarado", {"Llave-9", "Llave-9"}, 2, false,
         "Para poder cambiar el estado del cheque a Aclarado, el estado anterior debe ser Protestado"},
    };
    for (const Caso& c : casos) {
        // The state is set again for each row, because the rows that succeed leave the cheque in
        // their target state.
        cn.execute("UPDATE fnza_cheques_recibidos SET estado_chq = ? WHERE folio_chq = ?", {c.inicial, folio});
        // The change takes the display word, not the code, so the word is looked up to match the
        // state just stored.
        const QString actual = texto("SELECT descripcion FROM fnza_cod_estado_chq WHERE estado_chq = ?", {c.inicial});
        int preguntas = 0;
        const ResultadoCambioEstado r = cambia(actual, c.destino, c.claves, nullptr, &preguntas);
        EXPECT_EQ(preguntas, c.preguntas) << c.nombre;
        EXPECT_EQ(r.cambiado, c.cambia) << c.nombre;
        if (!c.cambia) {
            ASSERT_EQ(r.avisos.size(), 1u) << c.nombre;
            EXPECT_EQ(r.avisos.front().text, c.mensaje) << c.nombre;
            // A refusal leaves the state exactly as the row set it.
            EXPECT_EQ(estado(), c.inicial) << c.nombre;
        }
    }
    // None of the changes that went through reverses a payment, so no note line may exist after
    // the whole table.
    EXPECT_EQ(filas("fnza_detalle_ntcr"), 0);
}

TEST_F(EstadosChequesTest, ClaveAusenteVaciaOPlana)
{
    // A collected cheque makes the change ask for a password, whatever the target's setting says.
    cn.execute("UPDATE fnza_cheques_recibidos SET estado_chq = 'clda' WHERE folio_chq = ?", {folio});
    // Missing, then empty: whatever is typed (an empty entry included) is refused, naming the setting.
    for (const char* sentencia : {"DELETE FROM cfg WHERE param = 'password_cheques'",
                                  "INSERT INTO cfg (param, valor) VALUES ('password_cheques', '')"}) {
        cn.execute(sentencia);
        // The empty answer is the telling one: compared directly with an empty setting it would
        // match.
        const ResultadoCambioEstado r = cambia("Cobrado", "En Descuento", {""});
        EXPECT_FALSE(r.cambiado) << sentencia;
        ASSERT_EQ(r.avisos.size(), 1u);
        // The message has to name the setting, since the user can only be helped by someone who
        // sets it.
        EXPECT_TRUE(r.avisos.front().text.contains("password_cheques")) << r.avisos.front().text.toStdString();
    }
    // An earlier release's plain value: right once, then kept as its hash only.
    cn.execute("UPDATE cfg SET valor = 'Plana7' WHERE param = 'password_cheques'");
    // The wrong case is tried before the right one, while the value is still plain, because the
    // first correct entry replaces it.
    EXPECT_FALSE(cambia("Cobrado", "En Descuento", {"plana7"}).cambiado) << "letter case counts";
    EXPECT_TRUE(cambia("Cobrado", "En Descuento", {"Plana7"}).cambiado);
    const QString guardada = texto("SELECT valor FROM cfg WHERE param = 'password_cheques'");
    EXPECT_TRUE(common::isPasswordHash(guardada));
    // The stored value changed its form but still accepts the same password.
    EXPECT_TRUE(common::secretMatches("Plana7", guardada));
    EXPECT_FALSE(logs().contains("Plana7"));
}

// The overdue pass touches only the follow-up code and writes nothing to the log, unlike a change
// made by hand.
TEST_F(EstadosChequesTest, SesentaDiasDeUnaVezYSinLog)
{
    // Counting starts on the day after the cheque's date: 2 March plus 60 days is 1 May, and the
    // cheque moves only when that day is past. So a pass dated 1 May leaves it at 1 and one dated
    // 2 May sets it to 3.
    const qint64 marzo1 = cheque("cart", QDate(2024, 3, 1));
    // Dated more than a year earlier, so only its follow-up code 5 can be what keeps it from
    // moving.
    const qint64 factoring = cheque("cart", QDate(2023, 1, 1), 5);
    auto seguimiento = [&](qint64 f) {
        return numero("SELECT cod_estado FROM fnza_cheques_recibidos WHERE folio_chq = ?", {f});
    };
    cambio_masivo_60_dias(*puesto, QDate(2024, 5, 1));
    EXPECT_EQ(seguimiento(marzo1), 1) << "60 days from 2024-03-02";
    cambio_masivo_60_dias(*puesto, QDate(2024, 5, 2));
    EXPECT_EQ(seguimiento(marzo1), 3);
    EXPECT_EQ(seguimiento(factoring), 5) << "factoring never moves";
    EXPECT_EQ(filas("fnza_chq_log"), 0);

    // A pass that lost a deadlock to a desk runs again, unseen by the user.
    const qint64 abril1 = cheque("cart", QDate(2024, 4, 1));
    {
        // Makes the pass's own update fail with a deadlock error. The object lives only in this
        // block, so the injected failure cannot reach later statements.
        test::FallaSentencia falla(
            *puesto, 1, [](const QString& sql) { return sql.contains(QLatin1String("SET cod_estado = 3")); },
            platform::DbError(QStringLiteral("40001"), 1213, QStringLiteral("Deadlock found when trying to get lock")));
        EXPECT_NO_THROW(cambio_masivo_60_dias(*puesto, QDate(2024, 6, 2)));
        // Confirms that the failure really happened; otherwise the test would pass without any
        // retry taking place.
        EXPECT_TRUE(falla.fallo());
    }
    // From 2 April, 60 days end on 1 June, so the pass of 2 June moves it, provided that the
    // second try did its work.
    EXPECT_EQ(seguimiento(abril1), 3);
}

// Two desks run the collection pass at once over the same forty cheques. Each cheque must be moved
// and logged by one of them, however the work is split.
TEST_F(EstadosChequesTest, CobradosDesdeDosPuestosSeRegistranUnaVez)
{
    // Today is taken from the database server, since the pass is given no date; a test machine in
    // another time zone could otherwise disagree about which cheques are due.
    const QDate hoy = QDate::fromString(texto("SELECT CURDATE()"), Qt::ISODate);
    // Clears the set-up's cheque and its links, so the totals below count only the cheques made
    // here.
    cn.execute("DELETE FROM fnza_chq_mvto");
    cn.execute("DELETE FROM fnza_cheques_recibidos");
    std::vector<qint64> vencidos;
    // Dates run from yesterday back to forty days ago, which makes all forty due.
    for (int i = 0; i < 40; ++i)
        vencidos.push_back(cheque("cart", hoy.addDays(-1 - i)));
    // The boundary: a cheque dated today is not yet collected.
    const qint64 deHoy = cheque("cart", hoy);
    auto otro = db.openAnother();
    std::atomic<qint64> movidos{0};
    auto pasa = [&](platform::Connection* c) { movidos += cambio_masivo_cobrados(*c); };
    std::thread a(pasa, puesto.get());
    std::thread b(pasa, otro.get());
    a.join();
    b.join();
    // Adds up what the two passes report. A cheque claimed by both would push the total above 40.
    EXPECT_EQ(movidos.load(), 40);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_cheques_recibidos WHERE estado_chq = 'clda'"), 40);
    EXPECT_EQ(texto("SELECT estado_chq FROM fnza_cheques_recibidos WHERE folio_chq = ?", {deHoy}), "cart");
    EXPECT_EQ(numero("SELECT COUNT(DISTINCT folio_chq) FROM fnza_chq_log"), 40);
    EXPECT_EQ(texto("SELECT GROUP_CONCAT(DISTINCT CONCAT_WS(' ', estado_anterior, estado_actual, proceso)) FROM fnza_chq_log"),
              "cart clda cambio masivo");
    // Read together with the count of distinct folios above: 40 different cheques in 40 rows
    // leaves no room for a repeat.
    EXPECT_EQ(filas("fnza_chq_log"), 40) << "each cheque logged once";
}

TEST_F(EstadosChequesTest, CambiosSinVinculoNiRegla)
{
    // An unlinked cheque may go to endo: state and log, no audit row; a protest of it is refused.
    cn.execute("DELETE FROM fnza_chq_mvto");
    // The state is right, so the refusal can only come from the absent link.
    EXPECT_EQ(cambia("En Cartera", "Protestado").avisos.front().text,
              "Para poder cambiar el estado del cheque a Protestado, el cheque debe estar vinculado a algun movimiento");
    EXPECT_TRUE(cambia("En Cartera", "Endosado").cambiado);
    EXPECT_EQ(estado(), "endo");
    EXPECT_EQ(logs(), "cart endo cambio manual CAJA1 10.0.0.9");
    // Audit rows are written per link, and with no links there are none, while the log still gets
    // its entry.
    EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_historico_log WHERE accion = 'Cambio de Estado'"), 0);
    // An empty target is refused with its own message, before any rule about states is mentioned.
    EXPECT_EQ(cambia("Endosado", "").avisos.front().text, "Debe seleccionar primero un estado");
}

// Walks one cheque through "Devuelto", "Factoring" and "Vencido". Each call passes what the row
// showed before it, because the change is checked against that.
TEST_F(EstadosChequesTest, SeguimientoADevueltoYFactoring)
{
    cn.execute("INSERT INTO fnza_factoring (cod_fac, factoring) VALUES (7, 'FACTOR SUR')");
    cn.execute("INSERT INTO fnza_codigos_cheque_devuelto (cod_est, estado) VALUES (4, 'Cuenta cerrada')");
    // State, follow-up code, return reason and company, with "-" for NULL. CONCAT_WS skips NULLs,
    // so without COALESCE the columns would shift.
    auto fila = [&] {
        return texto("SELECT CONCAT_WS('|', estado_chq, cod_estado, COALESCE(cod_devuelto, '-'), COALESCE(cod_factoring, '-')) "
                     "FROM fnza_cheques_recibidos WHERE folio_chq = ?",
                     {folio});
    };
    // The request holds the folio, the target, its datum and what the list showed: follow-up
    // state, company and return reason, in that order.
    ResultadoSeguimiento r = CambiaSeguimientoCheque({folio, "Devuelto", "Cuenta cerrada", {"Vigente", "", ""}}, *puesto);
    ASSERT_TRUE(r.cambiado);
    EXPECT_EQ(r.devuelto, "Cuenta cerrada");
    EXPECT_EQ(r.factoring, "");
    EXPECT_EQ(fila(), "cart|2|4|-");
    const SeguimientoVisto devuelto{"Devuelto", "", "Cuenta cerrada"};
    r = CambiaSeguimientoCheque({folio, "Factoring", "", devuelto}, *puesto);
    EXPECT_FALSE(r.cambiado);
    EXPECT_EQ(r.aviso->text, "Antes debe seleccionar factoring");
    EXPECT_EQ(fila(), "cart|2|4|-") << "a refusal writes nothing";
    // A company that is not in the table is answered like an empty one, so a name that cannot be
    // resolved to a code never gets written.
    EXPECT_EQ(CambiaSeguimientoCheque({folio, "Factoring", "OTRA", devuelto}, *puesto).aviso->text, "Antes debe seleccionar factoring");
    r = CambiaSeguimientoCheque({folio, "Factoring", "FACTOR SUR", devuelto}, *puesto);
    ASSERT_TRUE(r.cambiado);
    EXPECT_EQ(r.factoring, "FACTOR SUR");
    EXPECT_EQ(fila(), "cart|5|-|7") << "the reason is cleared";
    // The other follow-up that needs a datum; the refused call leaves the cheque in factoring for
    // the next step.
    EXPECT_EQ(CambiaSeguimientoCheque({folio, "Devuelto", "", {"Factoring", "FACTOR SUR", ""}}, *puesto).aviso->text,
              "Antes debe seleccionar el motivo de la devolución");
    // Leaving factoring for a state without a datum clears the company as well, so both columns
    // end empty.
    ASSERT_TRUE(CambiaSeguimientoCheque({folio, "Vencido", "", {"Factoring", "FACTOR SUR", ""}}, *puesto).cambiado);
    EXPECT_EQ(fila(), "cart|3|-|-");
    // Three entries for the three changes that went through, 1 to 2, 2 to 5 and 5 to 3; the
    // refused calls in between left none.
    EXPECT_EQ(logs(), "1 2 cambio manual CAJA1 10.0.0.9, 2 5 cambio manual CAJA1 10.0.0.9, "
                      "5 3 cambio manual CAJA1 10.0.0.9");
    // Three changes times two links make 6.
    EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_historico_log WHERE accion = 'Cambio de Estado' AND accion_detalle = ''"), 6)
        << "one audit row per link and change";
    EXPECT_EQ(compartidos(), "");
}

// A sale by "Cambiar Estado" writes its audit row as the export does, once; confirming the sold
// cheque as "Factoring" with its own company keeps its sale and the sale's date (1 March), writing
// no second sale; sold to another company instead, it is that company's sale of the day, its own row.
TEST_F(EstadosChequesTest, UnaVentaPorCambiarEstadoSeAuditaYSuConfirmacionConservaLaFecha)
{
    cn.execute("INSERT INTO fnza_factoring (cod_fac, factoring) VALUES (7, 'FACTOR SUR'), (8, 'FACTOR NORTE')");
    // Picks only the sale's audit rows by their text, leaving out the per-link rows with an empty
    // detail. The two flags are 1 when the row's first and last folio are this cheque's.
    const auto ventas = [&] {
        return texto("SELECT GROUP_CONCAT(CONCAT_WS('|', ci_alu, run_apo, folio_inicial = ?, folio_final = ?, "
                     "accion_detalle) ORDER BY id SEPARATOR '\n') FROM fnza_historico_log WHERE accion = 'Cambio de Estado' "
                     "AND accion_detalle LIKE 'Se ha cambiado a factoring %'",
                     {folio, folio});
    };
    const auto venta = [&] {
        return texto("SELECT CONCAT_WS('|', cod_estado, cod_factoring, fecha_factoring) FROM fnza_cheques_recibidos "
                     "WHERE folio_chq = ?",
                     {folio});
    };
    ASSERT_TRUE(CambiaSeguimientoCheque({folio, "Factoring", "FACTOR SUR", {"Vigente", "", ""}}, *puesto).cambiado);
    const QString numeroCheque = texto("SELECT chq_numero FROM fnza_cheques_recibidos WHERE folio_chq = ?", {folio});
    // The sale's row carries the cheque holder's number in both the student and the guardian
    // column. `%1` is left open for the company, so one template serves both sales.
    const QString detalle = "9876543-2|9876543-2|1|1|Se ha cambiado a factoring %1 el cheque del titular con rut 9876543-2 "
                            "CTA. CTE. 00123 N° cheque " + numeroCheque + " con fecha 08-marzo-2024 y monto 50000";
    EXPECT_EQ(ventas(), detalle.arg("7 - FACTOR SUR"));
    // Moves the sale into the past. Had the date stayed as today, a confirmation that wrongly
    // rewrote it could not be told from one that kept it.
    cn.execute("UPDATE fnza_cheques_recibidos SET fecha_factoring = '2026-03-01 10:00:00' WHERE folio_chq = ?", {folio});

    // The company asked for is the one the cheque already has. The call still reports a change,
    // but it must not count as a new sale.
    ASSERT_TRUE(CambiaSeguimientoCheque({folio, "Factoring", "FACTOR SUR", {"Factoring", "FACTOR SUR", ""}}, *puesto)
                    .cambiado);
    EXPECT_EQ(venta(), "5|7|2026-03-01 10:00:00");
    EXPECT_EQ(ventas(), detalle.arg("7 - FACTOR SUR")) << "no second sale";

    // The same state with another company is a real sale: its date becomes today's and it gets a
    // second audit row.
    ASSERT_TRUE(CambiaSeguimientoCheque({folio, "Factoring", "FACTOR NORTE", {"Factoring", "FACTOR SUR", ""}}, *puesto)
                    .cambiado);
    EXPECT_EQ(numero("SELECT DATE(fecha_factoring) = CURDATE() FROM fnza_cheques_recibidos WHERE folio_chq = ?", {folio}), 1);
    EXPECT_EQ(ventas(), detalle.arg("7 - FACTOR SUR") + "\n" + detalle.arg("8 - FACTOR NORTE"));
}

// A sale by "Cambiar Estado" writes what the factoring window's export writes: the sold state, the
// company, the sale's date and no return reason; a change away from "Factoring" forgets company and
// date alike.
TEST_F(EstadosChequesTest, UnaVentaPorCambiarEstadoEscribeLoQueEscribeLaExportacion)
{
    // Sells one cheque by each route and compares the stored columns, so a column that only one
    // route fills or clears shows up.
    cn.execute("INSERT INTO fnza_factoring (cod_fac, factoring) VALUES (7, 'FACTOR SUR')");
    cn.execute("INSERT INTO fnza_codigos_cheque_devuelto (cod_est, estado) VALUES (4, 'Cuenta cerrada')");
    // Starts as a returned cheque with a reason, so that the sale has something to clear.
    cn.execute("UPDATE fnza_cheques_recibidos SET cod_estado = 2, cod_devuelto = 4 WHERE folio_chq = ?", {folio});
    // The second cheque of the test, hence number 102 in the cells below.
    const qint64 exportado = cheque("cart", QDate(2024, 3, 8));
    // The sale's date is reduced to whether it is today, since the two sales happen at slightly
    // different times.
    const auto venta = [&](qint64 f) {
        return texto("SELECT CONCAT_WS('|', cod_estado, COALESCE(cod_factoring, '-'), COALESCE(cod_devuelto, '-'), "
                     "COALESCE(DATE(fecha_factoring) = CURDATE(), '-')) FROM fnza_cheques_recibidos WHERE folio_chq = ?",
                     {f});
    };
    ASSERT_TRUE(CambiaSeguimientoCheque({folio, "Factoring", "FACTOR SUR", {"Devuelto", "", "Cuenta cerrada"}}, *puesto)
                    .cambiado);
    ChequeMarcado marcado;
    marcado.folio = exportado;
    // The cells of a marked row, as text and in the order of the factoring window's columns, from
    // the folio to the follow-up state and its datum.
    marcado.celdas = QStringList{QString::number(exportado), "9876543-2", "PEDRO TITULAR", "BANCO DE CHILE", "102",
                                 "Null", "Null", "00123", "08-marzo-2024", "50000", "Vigente", ""};
    ASSERT_EQ(VendeChequesFactoring({marcado}, {7, "7 - FACTOR SUR"}, *puesto).vendidos.size(), 1u);
    EXPECT_EQ(venta(folio), "5|7|-|1");
    // Compared with each other as well as with the literal, so the two routes are held together if
    // the expected values ever change.
    EXPECT_EQ(venta(exportado), venta(folio));

    ASSERT_TRUE(CambiaSeguimientoCheque({folio, "Vencido", "", {"Factoring", "FACTOR SUR", ""}}, *puesto).cambiado);
    // The company, the reason and the date are all NULL once the cheque has left factoring.
    EXPECT_EQ(venta(folio), "3|-|-|-");
}

// Another workstation acts on the cheque between its listing and "Cambiar": sells it to company 123
// (the export) or returns it. The change is refused whatever it was to, names what the cheque is now
// and gives the row its stored state; the cheque keeps it, nothing is logged. A cheque as listed
// changes.
TEST_F(EstadosChequesTest, UnChequeCambiadoDesdeQueSeListoNoSeSobrescribe)
{
    cn.execute("INSERT INTO fnza_factoring (cod_fac, factoring) VALUES (7, 'SIETE'), (123, 'CIENTO VEINTITRES')");
    cn.execute("INSERT INTO fnza_codigos_cheque_devuelto (cod_est, estado) VALUES (4, 'Cuenta cerrada')");
    // What the user's list still shows for each case, although the stored row has moved on.
    const SeguimientoVisto listado{"Vigente", "", ""};
    const auto fila = [&] {
        return texto("SELECT CONCAT_WS('|', cod_estado, COALESCE(cod_factoring, '-'), COALESCE(cod_devuelto, '-')) "
                     "FROM fnza_cheques_recibidos WHERE folio_chq = ?",
                     {folio});
    };
    // Each case gives the statement run by the other desk, the state the user must be told, the
    // columns that must survive, and the change attempted.
    const struct {
        const char* entreTanto;
        SeguimientoVisto ahora;
        const char* guardado;
        const char* destino;
        const char* dato;
    } casos[] = {
        {"UPDATE fnza_cheques_recibidos SET cod_estado = 5, cod_factoring = 123, fecha_factoring = NOW() "
         "WHERE folio_chq = ?",
         {"Factoring", "CIENTO VEINTITRES", ""}, "5|123|-", "Factoring", "SIETE"},
        {"UPDATE fnza_cheques_recibidos SET cod_estado = 5, cod_factoring = 123, fecha_factoring = NOW() "
         "WHERE folio_chq = ?",
         {"Factoring", "CIENTO VEINTITRES", ""}, "5|123|-", "Devuelto", "Cuenta cerrada"},
        {"UPDATE fnza_cheques_recibidos SET cod_estado = 2, cod_devuelto = 4 WHERE folio_chq = ?",
         {"Devuelto", "", "Cuenta cerrada"}, "2|-|4", "Factoring", "SIETE"},
        {"UPDATE fnza_cheques_recibidos SET cod_estado = 3 WHERE folio_chq = ?", {"Vencido", "", ""}, "3|-|-",
         "Vencido", ""},
    };
    // The other desk has a connection of its own, and its update is committed before the user's
    // change begins.
    auto otro = db.openAnother();
    for (const auto& c : casos) {
        // Puts the cheque back as it was listed; otherwise a case would start from what the
        // previous one left.
        cn.execute("UPDATE fnza_cheques_recibidos SET cod_estado = 1, cod_factoring = NULL, cod_devuelto = NULL, "
                   "fecha_factoring = NULL WHERE folio_chq = ?",
                   {folio});
        cn.execute("DELETE FROM fnza_chq_log");
        otro->execute(QString::fromLatin1(c.entreTanto), {folio});
        const ResultadoSeguimiento r = CambiaSeguimientoCheque({folio, c.destino, c.dato, listado}, *puesto);
        EXPECT_FALSE(r.cambiado) << c.guardado << " " << c.destino;
        // Both parts are dereferenced below: the notice for the user and the state with which the
        // list's row is refreshed.
        ASSERT_TRUE(r.aviso && r.ahora) << c.guardado << " " << c.destino;
        // In the last case the cheque already has the state being asked for, and it is refused all
        // the same: what counts is that it differs from what was listed.
        EXPECT_EQ(*r.ahora, c.ahora) << c.guardado;
        // The text must name the present state, the cheque by its number 101 and, when it was
        // sold, the company that has it.
        EXPECT_TRUE(r.aviso->text.contains(c.ahora.estado) && r.aviso->text.contains("101") &&
                    (c.ahora.factoring.isEmpty() || r.aviso->text.contains(c.ahora.factoring)))
            << r.aviso->text.toStdString();
        EXPECT_EQ(fila(), c.guardado) << c.destino;
        EXPECT_EQ(filas("fnza_chq_log"), 0);
    }
    // The same request shape against an unchanged row goes through, which shows that the refusals
    // came from the mismatch and not from the request.
    cn.execute("UPDATE fnza_cheques_recibidos SET cod_estado = 1, cod_factoring = NULL, cod_devuelto = NULL, "
               "fecha_factoring = NULL WHERE folio_chq = ?",
               {folio});
    const ResultadoSeguimiento r = CambiaSeguimientoCheque({folio, "Factoring", "SIETE", listado}, *puesto);
    EXPECT_TRUE(r.cambiado);
    // The present state is reported only with a refusal; after a success the caller already knows
    // what it asked for.
    EXPECT_FALSE(r.ahora);
    EXPECT_EQ(fila(), "5|7|-");
}

}  // namespace

namespace {

TEST_F(EstadosChequesTest, LaClaveDeLaDemostracionSeGuardaSoloComoHash)
{
    // The setting has to be absent, because an existing password is not replaced.
    cn.execute("DELETE FROM cfg WHERE param = 'password_cheques'");
    // The clear text is returned only by this first call; the table keeps just its hash, so a
    // caller that drops the value cannot read it back.
    const QString clave = CreaClaveCheques(cn);
    ASSERT_EQ(clave.size(), 10);
    const QString guardada = texto("SELECT valor FROM cfg WHERE param = 'password_cheques'");
    EXPECT_TRUE(common::isPasswordHash(guardada));
    EXPECT_TRUE(common::secretMatches(clave, guardada));
    // With a password already set the result is an empty string, which a caller can take as
    // nothing to show.
    EXPECT_EQ(CreaClaveCheques(cn), "") << "made once";
}

}  // namespace

// ---- The protest of listed cheques --------------------------------------------------------------

namespace {

// Adds to the base data what the list needs: student names, and one cheque that appears on two
// rows because its movements belong to different students.
class ProtestaListadoTest : public EstadosChequesTest {
protected:
    void SetUp() override
    {
        // The base must run first, since the update below needs the movements it created.
        EstadosChequesTest::SetUp();
        // April's instalment is listed under a second student, so the cheque is listed twice.
        cn.execute("INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu) VALUES (?, 'ROJAS', 'SOTO', 'LUIS'), "
                   "('33333333-3', 'ROJAS', 'SOTO', 'ANA')",
                   {kAluEstados});
        // Only the link changes student; the fee and its movement stay as they were, so the
        // amounts expected after a protest are the same.
        cn.execute("UPDATE fnza_chq_mvto SET run_alu = '33333333-3' WHERE folio_mvto = ?", {movimientos[1]});
    }
    // Three parts split by "|": the cheque's state, the payment state of all movements, and the
    // collection mark of all links. Untouched, it reads "cart|aprb,aprb|,", where the final comma
    // joins two empty marks.
    QString marcas()
    {
        return texto("SELECT CONCAT_WS('|', (SELECT estado_chq FROM fnza_cheques_recibidos WHERE folio_chq = ?), "
                     "(SELECT GROUP_CONCAT(estado_pago ORDER BY folio_mvto) FROM fnza_movimientos_mensualidad), "
                     "(SELECT GROUP_CONCAT(estado_cobro ORDER BY folio_chq, folio_mvto) FROM fnza_chq_mvto))",
                     {folio});
    }
};

// The list's copy of the cheques that lost a deadlock to a desk is made again, not told to the user.
TEST_F(ProtestaListadoTest, LaListaQuePierdeUnInterbloqueoSeArmaDeNuevo)
{
    platform::RecordSet lista;
    {
        // Fails the statement that copies the cheques into the list's working table, which is
        // where a desk's lock could get in the way.
        test::FallaSentencia falla(
            *puesto, 1, [](const QString& sql) { return sql.contains(QLatin1String("INSERT INTO fnza_flujocheques_temp")); },
            platform::DbError(QStringLiteral("40001"), 1213, QStringLiteral("Deadlock found when trying to get lock")));
        ASSERT_NO_THROW(lista = ListaChequesAProtestar(QDate(2024, 3, 1), QDate(2024, 3, 31), *puesto));
        EXPECT_TRUE(falla.fallo());
    }
    // Two rows and not four: the second attempt does not add to what the first one had left.
    EXPECT_EQ(lista.recordCount(), 2);
}

// Follows a cheque listed twice and a second cheque that shares one of its movements, to show what
// a protest marks and what it leaves for the other.
TEST_F(ProtestaListadoTest, UnChequeSeProtestaUnaVezConSusVinculos)
{
    const platform::RecordSet lista = ListaChequesAProtestar(QDate(2024, 3, 1), QDate(2024, 3, 31), *puesto);
    ASSERT_EQ(lista.recordCount(), 2) << "one row per student";
    EXPECT_EQ(lista.columnName(0), "Dia Cobro");
    // The folio is the ninth column here; the window's grid puts a row number in front, so there
    // it is read from column 9.
    EXPECT_EQ(lista.columnName(8), "Folio Cheque");
    // The cheque is dated 8 March, so a range that starts on the 9th leaves it out.
    EXPECT_TRUE(ListaChequesAProtestar(QDate(2024, 3, 9), QDate(2024, 3, 31), *puesto).isEmpty());

    // Another cheque linked to March's movement, with no amount of its own (as the campus variant links).
    const qint64 compartido = cheque("cart", QDate(2024, 3, 9));
    // The amount is left out of this link, so nothing says which part of the movement this cheque
    // paid.
    cn.execute("INSERT INTO fnza_chq_mvto (folio_chq, folio_mvto, run_apo, run_alu) VALUES (?, ?, ?, ?)",
               {compartido, movimientos[0], kApoEstados, kAluEstados});

    ProtestoListado r = ProtestaChequeListado(folio, *puesto);
    EXPECT_TRUE(r.protestado);
    EXPECT_FALSE(r.falla);
    EXPECT_TRUE(r.avisos.empty());
    EXPECT_EQ(filaDetalle(marzo), "impg 0 30000");
    EXPECT_EQ(filaDetalle(abril), "impg 0 20000");
    // Both movements and both of the cheque's own links are marked. The empty last mark is the
    // other cheque's link: it stays unmarked although its movement was reversed.
    EXPECT_EQ(marcas(), "prto|prto,prto|prto,prto,") << "its own links, and the movements its shares took back whole";
    EXPECT_EQ(filas("fnza_detalle_ntcr"), 0) << "no credit note";
    EXPECT_EQ(filas("fnza_chq_log"), 0);
    EXPECT_EQ(compartidos(), "12345678-5|ROJAS SOTO ANA|9876543-2|PEDRO TITULAR|COLEGIO BRISA")
        << "the guardian on the network's list, as the change of state puts him";
    EXPECT_EQ(filas("fnza_protestados_por_enviar"), 0);
    // One audit row for the cheque, where a change of state writes one per link.
    EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_historico_log WHERE accion = 'Protesto de cheque'"), 1);

    // Its second row, afterwards: nothing is written again.
    r = ProtestaChequeListado(folio, *puesto);
    EXPECT_FALSE(r.protestado);
    // A skipped cheque gives a reason in `omitido` and no failure, so a run over several rows can
    // go on.
    EXPECT_EQ(r.omitido, "ya fue protestado");
    EXPECT_FALSE(r.falla);
    EXPECT_EQ(filaDetalle(marzo), "impg 0 30000");
    r = ProtestaChequeListado(compartido, *puesto);
    EXPECT_FALSE(r.protestado);
    // This cheque is refused because of its payment and not its own state, which is still "cart"
    // afterwards. Had it been accepted, March's 30000 would have been taken back twice.
    EXPECT_EQ(r.omitido, QStringLiteral("su pago %1 ya no está vigente").arg(movimientos[0]))
        << "the payment it shares was protested whole";
    EXPECT_EQ(texto("SELECT estado_chq FROM fnza_cheques_recibidos WHERE folio_chq = ?", {compartido}), "cart");
}

TEST_F(ProtestaListadoTest, LoQueNoSeProtesta)
{
    // With no links there is no payment to take back, so the list's protest leaves the cheque
    // alone.
    const qint64 suelto = cheque("cart", QDate(2024, 3, 9));
    EXPECT_FALSE(ProtestaChequeListado(suelto, *puesto).protestado) << "a cheque without links";
    // Protested meanwhile in the management window: the credits are not reversed a second time.
    ASSERT_TRUE(cambia("En Cartera", "Protestado").cambiado);
    EXPECT_FALSE(ProtestaChequeListado(folio, *puesto).protestado);
    // The credit is kept on the fee's detail and on the month. Both totals are zero after one
    // reversal, and a second would have pushed them below.
    EXPECT_EQ(numero("SELECT SUM(monto_abono) FROM fnza_detalle_mensualidad"), 0);
    EXPECT_EQ(numero("SELECT SUM(abono_mens) FROM fnza_mensualidad"), 0);
}

// The receipt of a protested cheque: its credit was given back once, by the list's reversal or by
// the change's credit notes; neither a later note nor the receipt's annulment gives it back again.
TEST_F(ProtestaListadoTest, LaBoletaDeUnChequeProtestadoNoSeDevuelveDosVeces)
{
    // The receipt is asked for by its printed number, 10, and not by its internal folio.
    const finance::PedidoAnulacion anulacion{10, "QRA001", "dete", QDate(2024, 3, 20), "SI"};
    ASSERT_TRUE(ProtestaChequeListado(folio, *puesto).protestado);
    // Just 1000 of March's 30000 is asked for, and it is still refused, since the protest took the
    // movement back whole.
    const Resultado<bool> nota = CreaNTCR(boleta, movimientos[0], Pesos(1000), kApoEstados, 3, *puesto);
    EXPECT_FALSE(nota.valor) << "the protested movement has nothing left to give";
    const finance::ResultadoFolio r = finance::AnulaFolio(anulacion, *puesto);
    // The annulment itself succeeds: the receipt becomes void even though there is no credit left
    // to return.
    EXPECT_TRUE(r.escrito);
    EXPECT_EQ(texto("SELECT estado_blta FROM fnza_boletas WHERE folio_blta = ?", {boleta}), "nula");
    EXPECT_EQ(filaDetalle(marzo), "impg 0 30000") << "the annulment leaves the protest's reversal alone";
    EXPECT_EQ(filaDetalle(abril), "impg 0 20000");
}

TEST_F(ProtestaListadoTest, UnMovimientoConNotaNoSeProtestaDesdeElListado)
{
    // A note of 1000 is enough to keep the cheque out of the list's protest, although 29000 of the
    // movement is still standing.
    ASSERT_TRUE(CreaNTCR(boleta, movimientos[0], Pesos(1000), kApoEstados, 3, *puesto).valor);
    const ProtestoListado r = ProtestaChequeListado(folio, *puesto);
    EXPECT_FALSE(r.protestado);
    EXPECT_FALSE(r.falla) << "the cheque's refusal alone: the list's run goes on";
    EXPECT_TRUE(r.omitido.contains("notas de crédito")) << r.omitido.toStdString();
    // The run's closing message names the skipped cheque once.
    EXPECT_EQ(ResumenProtestoListado({r}).value_or(platform::MessageRequest{}).text.count("- Cheque "), 1);
    // March keeps 30000 less the note's 1000. April is untouched, so the refusal came before
    // either movement was reversed.
    EXPECT_EQ(filaDetalle(marzo), "abon 29000 30000") << "only the note's part was given back";
    EXPECT_EQ(filaDetalle(abril), "clda 20000 20000");
    EXPECT_EQ(estado(), "cart");
}

// The receipt of a cheque protested by a change of state: its annulment takes back what the notes
// left (nothing here), and the notes' lines, once the receipt is annulled, cannot credit the fees
// again.
TEST_F(ProtestaListadoTest, UnaBoletaConNotasDeUnProtestoSeAnulaSinDevolverlasOtraVez)
{
    ASSERT_TRUE(cambia("En Cartera", "Protestado").cambiado);
    // The credit had already been returned through the notes, so the annulment only voids the
    // receipt and writes its own log row.
    const finance::ResultadoFolio r =
        finance::AnulaFolio({10, "QRA001", "dete", QDate(2024, 3, 20), "SI"}, *puesto);
    EXPECT_TRUE(r.escrito);
    EXPECT_EQ(texto("SELECT estado_blta FROM fnza_boletas WHERE folio_blta = ?", {boleta}), "nula");
    EXPECT_EQ(filaDetalle(marzo), "impg 0 30000");
    EXPECT_EQ(filaDetalle(abril), "impg 0 20000");
    EXPECT_EQ(filas("fnza_log_anulacion_boletas"), 1);
    // The lowest folios give the first note and its first line, the one that reversed March.
    const qint64 nota = numero("SELECT MIN(folio_ntcr) FROM fnza_detalle_ntcr");
    const qint64 linea = numero("SELECT MIN(folio_dtll_ntcr) FROM fnza_detalle_ntcr");
    // Annulling a note's line would normally put its credit back on the fee. With the receipt void
    // there is no payment behind that credit, so it is refused.
    const ResultadoAnulacion otra = AnulaLineaNotaCredito(nota, linea, "50000", *puesto);
    EXPECT_FALSE(otra.hecha);
    ASSERT_TRUE(otra.rechazo);
    EXPECT_TRUE(otra.rechazo->text.contains("fue anulada o devuelta")) << otra.rechazo->text.toStdString();
    EXPECT_EQ(filaDetalle(marzo), "impg 0 30000");
}

TEST_F(ProtestaListadoTest, UnaFallaAMitadDelChequeNoDejaNada)
{
    // April's credit of 5000 cannot cover the 20000 its movement paid, so the reversal breaks on
    // the second movement, after March's was done.
    cn.execute("UPDATE fnza_detalle_mensualidad SET monto_abono = 5000, estado_dtll = 'abon' WHERE folio_dtll = ?", {abril});
    const ProtestoListado r = ProtestaChequeListado(folio, *puesto);
    EXPECT_FALSE(r.protestado);
    // Reported in `falla` and not in `omitido`: the attempt broke, and was not a cheque the list
    // simply leaves aside.
    ASSERT_TRUE(r.falla);
    // Names the cheque by series and number, so the user can find it on the list.
    EXPECT_TRUE(r.falla->text.contains("A 101")) << r.falla->text.toStdString();
    EXPECT_EQ(filaDetalle(marzo), "clda 30000 30000");
    // The state, the payments and the link marks are all as before, so the part already done for
    // March was rolled back as well.
    EXPECT_EQ(marcas(), "cart|aprb,aprb|,");
}

// The list's protest under the same race as the change of state: the second desk has to see the
// first one's result before it reverses anything.
TEST_F(ProtestaListadoTest, DosPuestosALaVezReviertenUnaVez)
{
    auto otro = db.openAnother();
    std::atomic<int> protestados{0};
    auto protesta = [&](platform::Connection* c) {
        if (ProtestaChequeListado(folio, *c).protestado)
            ++protestados;
    };
    std::thread a(protesta, puesto.get());
    std::thread b(protesta, otro.get());
    a.join();
    b.join();
    EXPECT_EQ(protestados.load(), 1);
    EXPECT_EQ(filaDetalle(marzo), "impg 0 30000");
    // The losing desk leaves no audit row either.
    EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_historico_log WHERE accion = 'Protesto de cheque'"), 1);
}

TEST_F(ProtestaListadoTest, LaVentanaProtegeLasFilasElegidasHaciaArriba)
{
    // Not linked to the receipt's movements and never selected: it is there to show that rows
    // outside the selection survive.
    const qint64 otro = cheque("cart", QDate(2024, 3, 20));
    // Movement 0 is no real payment; the link exists only to get the cheque onto the list.
    cn.execute("INSERT INTO fnza_chq_mvto (folio_chq, folio_mvto, run_apo, run_alu) VALUES (?, 0, ?, ?)",
               {otro, kApoEstados, kAluEstados});
    common::ConnectionPtr previa = common::ConexionBD;
    // The window takes its connection from this global, so it is swapped for the workstation's and
    // put back at the end. The inner block closes first, which destroys the window before the
    // connection changes again.
    common::ConexionBD = puesto;
    {
        test::ScriptedDialogs dialogs;
        Form_ProtestarCheques v;
        v.dtp_inicio->setDate(QDate(2024, 3, 1));
        v.dtp_termino->setDate(QDate(2024, 3, 31));
        v.cmd_Listar->click();
        platform::FlexGrid& g = *v.MSHFlexGrid_Cheques;
        // One heading, two rows for the first cheque and one for the other. Fatal, because the
        // cells read below must exist.
        ASSERT_EQ(g.rows(), 4);
        // Headed in words, as the collection flow heads its list; the protest reads the folio of column 9.
        const char* titulos[] = {"Nº",          "DIA COBRO", "MONTO",  "BANCO", "NRO. CHEQUE",
                                 "RUT. TITULAR", "TITULAR",   "ALUMNO", "CURSO", "FOLIO CHEQUE"};
        // Also guards the loop, which indexes the ten headings by column.
        ASSERT_EQ(g.cols(), 10);
        for (int c = 0; c < g.cols(); ++c) {
            EXPECT_EQ(g.textMatrix(0, c), QString::fromUtf8(titulos[c]));
            EXPECT_FALSE(g.textMatrix(0, c).contains(QLatin1Char('_'))) << g.textMatrix(0, c).toStdString();
        }
        EXPECT_EQ(g.textMatrix(3, 9), QString::number(otro));
        // The day as the window's own boxes write it, the amount with its thousands.
        EXPECT_EQ(g.textMatrix(3, 1), "20/03/2024");
        EXPECT_EQ(g.textMatrix(3, 2), "50.000");
        // Dragged upwards from the second row to the first: the cheque's two rows.
        g.setRow(2);
        // The selection's end lies above its start, so code that walked only from the start
        // downwards would miss the upper row.
        g.setRowSel(1);
        // Answering No comes first, while the cheque can still be protested, so that a write
        // despite the answer would be seen.
        dialogs.expectMessage("protestar los cheques seleccionados", platform::Answer::No);
        v.cmd_ProtestarCheques->click();
        dialogs.verify();
        EXPECT_EQ(estado(), "cart") << "No writes nothing";
        // The selection is made afresh for the second click and does not rely on the first having
        // kept it.
        g.setRow(2);
        g.setRowSel(1);
        dialogs.expectMessage("protestar los cheques seleccionados", platform::Answer::Yes);
        v.cmd_ProtestarCheques->click();
        dialogs.verify();
        EXPECT_EQ(estado(), "prto");
        // The two selected rows are one cheque: the first is protested and its row removed, while
        // the second is skipped as already protested and so keeps its row. That leaves the heading
        // and two rows.
        ASSERT_EQ(g.rows(), 3) << "the first row left; the cheque's second row stays";
        EXPECT_EQ(g.textMatrix(1, 9), QString::number(folio));
        EXPECT_EQ(g.textMatrix(2, 9), QString::number(otro));
        EXPECT_EQ(texto("SELECT estado_chq FROM fnza_cheques_recibidos WHERE folio_chq = ?", {otro}), "cart")
            << "a row outside the selection is untouched";
    }
    common::ConexionBD = previa;
}

}  // namespace

// ---- A fee paid by two cheques, and one document's reversal after another ------------------------

namespace {

// May (100000) of a student paid by one receipt whose one movement two cheques of 50000 pay, A and
// B, each link with its own amount; every case has a family, a receipt and two cheques of its own.
class DosChequesTest : public EstadosChequesTest {
protected:
    // What one case needs to act and check. `boleta` is the receipt's internal folio and `fisico`
    // its printed number; which of the two is wanted depends on the operation.
    struct Pago {
        QString apoderado;
        Folio detalle = 0, boleta = 0, movimiento = 0;
        qint64 fisico = 0;
        qint64 a = 0, b = 0;  // the cheques
    };
    // Creates a fresh family with May paid by two cheques. Repeated calls within one test do not
    // disturb each other, because the people, the receipt number and the cheques all differ.
    Pago mayoConDosCheques()
    {
        Pago p;
        // The counter goes up here and the next line reuses it, so the order matters. The first
        // call gives student 30000001-K and guardian 10000001-K.
        const QString alumno = QStringLiteral("3%1-K").arg(++alumnos_, 7, 10, QLatin1Char('0'));
        p.apoderado = QStringLiteral("1%1-K").arg(alumnos_, 7, 10, QLatin1Char('0'));
        p.detalle = detalle(alumno, p.apoderado, "esco", 5, 100000);
        // Printed numbers start at 201, clear of the set-up's receipt number 10.
        p.fisico = 200 + alumnos_;
        const BoletaRegistrada b = crear_boleta(p.fisico, "QRA001", p.apoderado, alumno, QDate(2024, 3, 8),
                                                QDate(2024, 3, 8), Pesos(100000), "caja", "", {{p.detalle, Pesos(100000), 1}},
                                                "chqe", "", cn);
        p.boleta = b.folioBlta;
        p.movimiento = b.movimientos.at(0);
        // Goes through pointers so that both folios are stored in the result by the same steps.
        for (qint64* c : {&p.a, &p.b}) {
            *c = cheque("cart", QDate(2024, 3, 12));
            // The helper puts the set-up's guardian on each cheque, so the row is corrected to
            // this family's.
            cn.execute("UPDATE fnza_cheques_recibidos SET run_apo = ? WHERE folio_chq = ?", {p.apoderado, *c});
            // Each link claims 50000 of the one movement of 100000. This amount is what lets a
            // protest take back half a payment.
            cn.execute("INSERT INTO fnza_chq_mvto (folio_chq, folio_mvto, run_apo, run_alu, monto) VALUES (?, ?, ?, ?, 50000)",
                       {*c, p.movimiento, p.apoderado, alumno});
        }
        return p;
    }
    // The base's helper is tied to the set-up's cheque; this one takes any folio. Its password
    // answer is always empty, so it suits only changes that ask for none.
    ResultadoCambioEstado cambiaCheque(qint64 folioChq, platform::Connection& en, const QString& destino = "Protestado")
    {
        return CambiaEstadoCheque({folioChq, "En Cartera", destino}, [](const platform::InputRequest&) { return QString(); },
                                  en);
    }
    QString estadoDe(qint64 folioChq)
    {
        return texto("SELECT estado_chq FROM fnza_cheques_recibidos WHERE folio_chq = ?", {folioChq});
    }
    // The mark on the cheque's link, empty while its share has not been taken back.
    QString marca(qint64 folioChq)
    {
        return texto("SELECT GROUP_CONCAT(estado_cobro) FROM fnza_chq_mvto WHERE folio_chq = ?", {folioChq});
    }
    // The notes of one receipt as reason, amount and whether the line is void. "1 50000 NO" is a
    // standing protest note for one cheque's share.
    QString notasDe(Folio boleta)
    {
        return texto("SELECT GROUP_CONCAT(CONCAT_WS(' ', cod_glosa, monto_pago, nulo) ORDER BY folio_dtll_ntcr) "
                     "FROM fnza_detalle_ntcr WHERE blta_rel = ?",
                     {boleta});
    }
    // Counts the whole shared list and not one family's rows, so callers compare it with an
    // earlier count.
    qint64 enListaCompartida()
    {
        return comunes().scalar("SELECT COUNT(*) FROM apoderados_cheques_protestados").toLongLong();
    }

private:
    int alumnos_ = 0;
};

// Both windows take back only the bounced cheque's 50000 of May, mark only its link, and queue the
// guardian for the network's list; the other cheque, still in portfolio, is protested later from
// either window and takes back the other half.
TEST_F(DosChequesTest, UnoDeDosChequesDevuelveSoloSuParte)
{
    // The two routes to a protest: the list, which writes no credit note, and the change of state,
    // which does.
    enum class Ventana { Listado, Cambio };
    // Hides the difference between the two results, so the same checks run for any order of
    // windows. A failure or an unexpected reason is reported here.
    const auto protesta = [&](Ventana v, qint64 folioChq) {
        if (v == Ventana::Listado) {
            const ProtestoListado r = ProtestaChequeListado(folioChq, *puesto);
            EXPECT_FALSE(r.falla) << (r.falla ? r.falla->text.toStdString() : std::string());
            EXPECT_EQ(r.omitido, "");
            return r.protestado;
        }
        const ResultadoCambioEstado r = cambiaCheque(folioChq, *puesto);
        EXPECT_TRUE(r.avisos.empty()) << (r.avisos.empty() ? std::string() : r.avisos.front().text.toStdString());
        return r.cambiado;
    };
    // All four orders, since the second protest has to understand what the first left behind, and
    // the two routes leave different traces.
    const std::pair<Ventana, Ventana> casos[] = {
        {Ventana::Listado, Ventana::Listado}, {Ventana::Listado, Ventana::Cambio},
        {Ventana::Cambio, Ventana::Listado},  {Ventana::Cambio, Ventana::Cambio}};
    qint64 compartidas = enListaCompartida();
    for (const auto& [primera, segunda] : casos) {
        SCOPED_TRACE(testing::Message() << "first " << int(primera) << ", then " << int(segunda));
        const Pago p = mayoConDosCheques();
        ASSERT_TRUE(protesta(primera, p.a));
        // 100000 less the bounced cheque's 50000 leaves the fee partly paid.
        EXPECT_EQ(filaDetalle(p.detalle), "abon 50000 100000") << "only the bounced cheque's half reopens";
        // The month's row has to follow its detail; a reversal that touched only one would leave
        // them apart.
        EXPECT_EQ(filaMes(p.detalle), "abon 50000 100000");
        EXPECT_EQ(marca(p.a), "prto");
        EXPECT_EQ(marca(p.b), "") << "the other cheque's link is left as it is";
        EXPECT_EQ(notasDe(p.boleta), primera == Ventana::Cambio ? "1 50000 NO" : "") << "the note is for the cheque's 50000";
        // The expected count rises by one here and stays raised for the next check and the next
        // case.
        EXPECT_EQ(enListaCompartida(), ++compartidas) << "either window puts the guardian on the shared list";

        // The first protest must have left both this cheque's state and its link alone, or this
        // would be refused.
        ASSERT_TRUE(protesta(segunda, p.b)) << "the other cheque is still in portfolio";
        EXPECT_EQ(filaDetalle(p.detalle), "impg 0 100000");
        EXPECT_EQ(marca(p.b), "prto");
        // The second cheque adds a row of its own to the list, though the guardian is the same.
        EXPECT_EQ(enListaCompartida(), ++compartidas);
        EXPECT_EQ(filas("fnza_protestados_por_enviar"), 0);
    }
}

// A second protest of a cheque already protested, from either window, takes nothing back again.
TEST_F(DosChequesTest, UnChequeProtestadoNoSeProtestaDeNuevo)
{
    const Pago p = mayoConDosCheques();
    ASSERT_TRUE(ProtestaChequeListado(p.a, *puesto).protestado);
    const ProtestoListado otra = ProtestaChequeListado(p.a, *puesto);
    EXPECT_FALSE(otra.protestado);
    EXPECT_EQ(otra.omitido, "ya fue protestado");
    // The call still says "En Cartera", as a window opened before the protest would, and the
    // stored state refuses it.
    const ResultadoCambioEstado cambio = cambiaCheque(p.a, *puesto);
    EXPECT_FALSE(cambio.cambiado);
    EXPECT_EQ(filaDetalle(p.detalle), "abon 50000 100000");
    // The protest that stood came from the list, so a note here could only have been left by the
    // refused change.
    EXPECT_EQ(notasDe(p.boleta), "");
}

// Two workstations protest the two cheques at once, one from the list and one by a change of state:
// each takes back its own half, once.
TEST_F(DosChequesTest, DosPuestosProtestanLosDosChequesALaVez)
{
    const Pago p = mayoConDosCheques();
    auto otro = db.openAnother();
    std::atomic<int> hechos{0};
    std::thread lista([&] { hechos += ProtestaChequeListado(p.a, *puesto).protestado ? 1 : 0; });
    std::thread cambio([&] { hechos += cambiaCheque(p.b, *otro).cambiado ? 1 : 0; });
    lista.join();
    cambio.join();
    // The counter is raised by each thread, on its own connection, only when its protest was done.
    EXPECT_EQ(hechos.load(), 2);
    EXPECT_EQ(filaDetalle(p.detalle), "impg 0 100000");
    EXPECT_EQ(marca(p.a), "prto");
    EXPECT_EQ(marca(p.b), "prto");
    // A single note, from the change of state; the list's half leaves its trace in the link's
    // mark.
    EXPECT_EQ(notasDe(p.boleta), "1 50000 NO");
}

// A credit note another desk writes on the receipt between the change's first read and its lock
// leaves less than the cheque's share: the protest is refused, naming the receipt and the fee, and
// nothing of it is written.
TEST_F(DosChequesTest, UnaNotaEntreLaLecturaYElBloqueoDejaMenosQueLaParteDelCheque)
{
    const Pago p = mayoConDosCheques();
    auto otro = db.openAnother();
    // The hook runs at the exact gap between the first read and the lock, so the race happens each
    // time and does not depend on thread timing.
    setEntreLecturaYBloqueoParaPruebas([&] {
        // 60000 of 100000 leaves 40000, less than the cheque's 50000.
        ASSERT_TRUE(CreaNTCR(p.boleta, p.movimiento, Pesos(60000), p.apoderado, 3, *otro).valor);
    });
    const ResultadoCambioEstado r = cambiaCheque(p.a, *puesto);
    // Cleared at once: the hook refers to variables of this test and would otherwise run in a
    // later one.
    setEntreLecturaYBloqueoParaPruebas({});
    EXPECT_FALSE(r.cambiado);
    ASSERT_EQ(r.avisos.size(), 1u);
    // The notice's title carries the error number, which tells this refusal from the others
    // without comparing whole sentences.
    EXPECT_EQ(r.avisos.front().title, QString::number(numeroError(531)));
    // The receipt is named by its printed number, which the user can look up, and the fee by its
    // internal folio.
    EXPECT_TRUE(r.avisos.front().text.contains(QStringLiteral("boleta nº%1").arg(p.fisico))) << r.avisos.front().text.toStdString();
    EXPECT_TRUE(r.avisos.front().text.contains(QStringLiteral("folio interno nº%1").arg(p.detalle)));
    EXPECT_EQ(estadoDe(p.a), "cart");
    EXPECT_EQ(marca(p.a), "");
    // The other desk's note stands; only the protest was dropped.
    EXPECT_EQ(notasDe(p.boleta), "3 60000 NO");
    EXPECT_EQ(filaDetalle(p.detalle), "abon 40000 100000");
}

// A cheque still in portfolio whose link a protest of the other cheque marked (as the list's protest
// marked every link of the movement): its share was taken back then, so the change is refused
// (532) and the list leaves it, with nothing written either way.
TEST_F(DosChequesTest, UnaParteYaDevueltaNoSeDevuelveOtraVez)
{
    const Pago p = mayoConDosCheques();
    // Marks the link alone. The cheque stays in "cart", so its state would allow the protest and
    // only the mark can stop it.
    cn.execute("UPDATE fnza_chq_mvto SET estado_cobro = 'prto' WHERE folio_chq = ?", {p.a});
    const ResultadoCambioEstado r = cambiaCheque(p.a, *puesto);
    EXPECT_FALSE(r.cambiado);
    ASSERT_EQ(r.avisos.size(), 1u);
    EXPECT_EQ(r.avisos.front().title, QString::number(numeroError(532)));
    EXPECT_TRUE(r.avisos.front().text.contains(QStringLiteral("folio interno nº%1").arg(p.detalle)))
        << r.avisos.front().text.toStdString();
    // The list answers the same situation by skipping the cheque, where the change of state
    // returns an error.
    const ProtestoListado l = ProtestaChequeListado(p.a, *puesto);
    EXPECT_FALSE(l.protestado);
    EXPECT_EQ(l.omitido, "ya fue protestado");
    EXPECT_EQ(estadoDe(p.a), "cart");
    EXPECT_EQ(notasDe(p.boleta), "");
    // The full 100000 is still credited, so neither attempt touched the fee.
    EXPECT_EQ(filaDetalle(p.detalle), "clda 100000 100000");
}

// A credit note another desk writes between the refund's first read and its lock stays given: the
// refund hands back what the note left, and says so in its row.
TEST_F(DosChequesTest, UnaNotaEscritaMientrasSeDevuelveQuedaDada)
{
    const Pago p = mayoConDosCheques();
    auto otro = db.openAnother();
    // The other desk takes 30000 after the refund has first read the receipt, which makes that
    // first figure out of date.
    setEntreLecturaYBloqueoParaPruebas([&] {
        ASSERT_TRUE(CreaNTCR(p.boleta, p.movimiento, Pesos(30000), p.apoderado, 3, *otro).valor);
    });
    const ResultadoDevolucion r = Devolver({p.boleta, "QRA001", 1, QDate::currentDate()}, *puesto);
    setEntreLecturaYBloqueoParaPruebas({});
    EXPECT_TRUE(r.hecha);
    EXPECT_EQ(filaDetalle(p.detalle), "impg 0 100000");
    // 100000 less the note's 30000. The amount from the first read would have returned the 30000
    // twice.
    EXPECT_EQ(numero("SELECT monto FROM fnza_devoluciones WHERE folio_blta = ?", {p.boleta}), 70000);
}

// One document's reversal after another's: each takes back only what the earlier ones left of the
// payment, once; what has nothing left to take back is refused and writes nothing.
TEST_F(DosChequesTest, CadaDocumentoDevuelveSoloLoQueQueda)
{
    // The steps a case can string together; the suffix A or B says which of the two cheques is
    // meant.
    enum Paso { Nota30, Devolucion, Anulacion, ListadoA, ListadoB, CambioA, AnulaLinea };
    // `abono` is checked after the last step. `devuelto` stays at -1 when the case makes no
    // refund, which skips that check.
    struct Caso {
        const char* nombre;
        std::vector<std::pair<Paso, bool>> pasos;  // each step and whether it is done
        qint64 abono;                              // May's credit at the end
        qint64 devuelto = -1;                      // the refund row's amount, when there is one
    };
    // Each row can be followed from 100000. In "a note leaves less than the second cheque" the
    // note takes 30000 and the first cheque 50000, so 20000 remains, the second cheque's 50000
    // does not fit and 20000 is the final credit. In the last row the annulled line puts 30000
    // back, so the refund is for the full 100000.
    const Caso casos[] = {
        {"a refund after a credit note", {{Nota30, true}, {Devolucion, true}}, 0, 70000},
        {"an annulment after a credit note", {{Nota30, true}, {Anulacion, true}}, 0},
        {"an annulment after a refund", {{Devolucion, true}, {Anulacion, false}}, 0, 100000},
        {"a note, a refund, an annulment", {{Nota30, true}, {Devolucion, true}, {Anulacion, false}}, 0, 70000},
        {"a refund after a cheque's protest", {{ListadoA, true}, {Devolucion, true}}, 0, 50000},
        {"an annulment after a cheque's protest", {{CambioA, true}, {Anulacion, true}}, 0},
        {"the list's protest, then the change's", {{ListadoA, true}, {CambioA, false}}, 50000},
        {"the change's protest, then the list's", {{CambioA, true}, {ListadoA, false}}, 50000},
        {"a note leaves less than the second cheque", {{Nota30, true}, {ListadoA, true}, {ListadoB, false}}, 20000},
        {"a note after an annulment", {{Anulacion, true}, {Nota30, false}}, 0},
        {"a note's line annulled after the receipt", {{Nota30, true}, {Anulacion, true}, {AnulaLinea, false}}, 0},
        {"both cheques protested, then a refund", {{ListadoA, true}, {ListadoB, true}, {Devolucion, false}}, 0},
        {"a note's line annulled, then a refund", {{Nota30, true}, {AnulaLinea, true}, {Devolucion, true}}, 0, 100000},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // A new family for each case, so no credit, note or refund carries over from the one
        // before.
        const Pago p = mayoConDosCheques();
        for (const auto& [paso, hecho] : c.pasos) {
            // Starts false, so a step counts as done only when its own call says so.
            bool r = false;
            switch (paso) {
            case Nota30:
                r = CreaNTCR(p.boleta, p.movimiento, Pesos(30000), p.apoderado, 3, *puesto).valor;
                break;
            case Devolucion:
                r = Devolver({p.boleta, "QRA001", 1, QDate::currentDate()}, *puesto).hecha;
                break;
            case Anulacion:
                // An annulment after a refund is refused, whereas one after a note or a protest
                // still goes through with what is left.
                r = AnulaFolio({p.fisico, "QRA001", "dete", QDate(2024, 3, 20), "SI"}, *puesto).escrito;
                break;
            case ListadoA:
            case ListadoB:
                r = ProtestaChequeListado(paso == ListadoA ? p.a : p.b, *puesto).protestado;
                break;
            case CambioA:
                r = cambiaCheque(p.a, *puesto).cambiado;
                break;
            case AnulaLinea: {
                // Reason 3 is the one this table's own note step uses, which keeps a protest's
                // line, written with reason 1, from being picked.
                const platform::RecordSet linea = cn.query(
                    "SELECT folio_ntcr, folio_dtll_ntcr FROM fnza_detalle_ntcr WHERE blta_rel = ? AND cod_glosa = 3",
                    {p.boleta});
                // The step makes sense only after the note step; without a line there would be no
                // fields to read.
                ASSERT_FALSE(linea.isEmpty());
                r = AnulaLineaNotaCredito(linea.field(0).toLongLong(), linea.field(1).toLongLong(), "30000", *puesto).hecha;
                break;
            }
            }
            // Checked after each step and not only at the end, so a step that wrongly went through
            // is named even if the final sums happen to agree.
            EXPECT_EQ(r, hecho) << "step " << int(paso);
        }
        // The credit on the detail and, below, the one on the month must both end at the same
        // figure, since each reversal has to lower the two together.
        EXPECT_EQ(numero("SELECT monto_abono FROM fnza_detalle_mensualidad WHERE folio_dtll = ?", {p.detalle}), c.abono);
        EXPECT_EQ(numero("SELECT abono_mens FROM fnza_mensualidad m JOIN fnza_detalle_mensualidad d "
                         "ON d.folio_mens = m.folio_mens WHERE d.folio_dtll = ?",
                         {p.detalle}),
                  c.abono);
        // The refund's row keeps the amount actually handed back, which is how a refund that
        // ignored earlier documents would be found.
        if (c.devuelto >= 0)
            EXPECT_EQ(numero("SELECT monto FROM fnza_devoluciones WHERE folio_blta = ?", {p.boleta}), c.devuelto);
    }
}

}  // namespace
