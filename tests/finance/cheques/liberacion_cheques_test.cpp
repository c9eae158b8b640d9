/*
 * Tests the release of a guardian's amended, rescued and protested cheques, and the registers that
 * store the first two kinds. The window tests click the form's buttons while scripted dialogs
 * supply the RUT and the answers, then count rows. Protests are kept in two copies, in the campus
 * database and in the shared one, and a block or a release has to leave both alike; the concurrent
 * tests bring in another workstation at a chosen moment, or let two threads race, and then compare
 * the copies. The register tests call save, delete and the migration directly.
 */
#include "finance/cheques/ui/form_enmendados_rescatados.h"

#include "common/conexion.h"
#include "common/ini.h"
#include "common/migraciones.h"
#include "common/system_folder.h"
#include "finance/cheques/liberacion_cheques.h"
#include "finance/cheques/registros_cheques.h"
#include "finance/cheques/ui/cheques_ventanas.h"
#include "finance/collection/lista_negra.h"
#include "jornada/lista_negra_jornada.h"
#include "jornada/revision_libros.h"
#include "platform/database_trace.h"
#include "testkit/scripted_dialogs.h"
#include "testkit/source_tree.h"
#include "testkit/test_database.h"

#include <QDir>
#include <QFile>
#include <QPushButton>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

#include <gtest/gtest.h>

using namespace kalmeo;
using namespace kalmeo::finance;

namespace {

class LiberacionCheques : public ::testing::Test {
protected:
    LiberacionCheques()
    {
        comunes_ = std::make_unique<test::TestDatabase>(test::TestDatabase::Comunes{});
        // The shared database gets its tables from these scripts, applied in name order, so a
        // script can rely on those sorted before it.
        QDir dir(kalmeo::test::sourceDir() + QStringLiteral("/db/comunes"));
        for (const QString& nombre : dir.entryList({"*.sql"}, QDir::Files, QDir::Name)) {
            QFile f(dir.filePath(nombre));
            f.open(QIODevice::ReadOnly);
            for (const QString& sentencia : test::splitStatements(QString::fromUtf8(f.readAll())))
                comunes_->connection().execute(sentencia);
        }
        auto& cn = db.connection();
        // These counts drive the dialog texts: guardian 01111111-1 has one amended row, three
        // rescued ones, and one blocked protest here against two in the shared copy. The rows of
        // 02222222-2 are there to show that a release touches one guardian.
        cn.execute("INSERT INTO fnza_enmendados (rut, cheque) VALUES ('01111111-1', '10'), ('02222222-2', '20')");
        cn.execute("INSERT INTO fnza_cheques_rescatados (rut_apo, rut, nro_chq) VALUES ('01111111-1', 'A', '1'), "
                   "('01111111-1', 'A', '2'), ('01111111-1', 'B', '1'), ('02222222-2', 'A', '1')");
        cn.execute("INSERT INTO fnza_lista_negra_apoderados (ci_apo, bloqueado) VALUES ('01111111-1', 1), ('01111111-1', 0)");
        comunes_->connection().execute("INSERT INTO fnza_lista_negra_apoderados (ci_apo, bloqueado) VALUES "
                                       "('01111111-1', 1), ('01111111-1', 1), ('02222222-2', 1)");
    }
    qint64 n(const char* sql) { return db.connection().scalar(sql).toLongLong(); }
    qint64 nComunes(const char* sql) { return comunes_->connection().scalar(sql).toLongLong(); }

    test::SystemFolder sistema_;
    test::TestDatabase db;
    test::SesionCheques sesion{db};
    test::ScriptedDialogs dialogs;
    std::unique_ptr<test::TestDatabase> comunes_;
};

TEST_F(LiberacionCheques, UnoVariosONingunoConSusTextos)
{
    Form_enmendados_rescatados v;
    // One amended row, answered No: it stays.
    dialogs.expectInput("01111111-1")
        .expectMessageExact("¿Desea eliminar el documento enmendado de este apoderado?", platform::Answer::No);
    v.Command1->click();
    dialogs.verify();
    EXPECT_EQ(n("SELECT COUNT(*) FROM fnza_enmendados"), 2);
    dialogs.expectInput("01111111-1")
        .expectMessageExact("¿Desea eliminar el documento enmendado de este apoderado?", platform::Answer::Yes)
        .expectMessageExact("Se ha eliminado el documento enmendado de este apoderado");
    v.Command1->click();
    dialogs.verify();
    EXPECT_EQ(n("SELECT COUNT(*) FROM fnza_enmendados"), 1);
    // Three rescued rows of the guardian; the other guardian's stay.
    dialogs.expectInput("01111111-1")
        .expectMessageExact("¿Desea eliminar los 3 documentos rescatados de este apoderado?", platform::Answer::Yes)
        .expectMessageExact("Se han eliminado los 3 documento rescatados de este apoderado");
    v.Command3->click();
    dialogs.verify();
    EXPECT_EQ(n("SELECT COUNT(*) FROM fnza_cheques_rescatados"), 1);
    // Cancel looks up an empty RUT.
    dialogs.expectInput(std::nullopt).expectMessageExact("Apoderado no registra cheques rescatados");
    v.Command3->click();
    dialogs.verify();
    // Protests: one here, two in the shared database: the larger count, both released.
    dialogs.expectInput("01111111-1")
        .expectMessageExact("¿Desea eliminar los 2 documentos protestados de este apoderado?", platform::Answer::Yes)
        .expectMessageExact("Se han eliminado los 2 documento protestados de este apoderado");
    v.Command4->click();
    dialogs.verify();
    // The blocked row left in the shared copy belongs to 02222222-2. ConexionCentral is empty
    // again, so the shared connection used for the release does not outlast the click.
    EXPECT_EQ(n("SELECT COUNT(*) FROM fnza_lista_negra_apoderados WHERE bloqueado = 1"), 0);
    EXPECT_EQ(nComunes("SELECT COUNT(*) FROM fnza_lista_negra_apoderados WHERE bloqueado = 1"), 1);
    EXPECT_FALSE(common::ConexionCentral);
}

TEST_F(LiberacionCheques, SinBaseCompartidaNadaCambia)
{
    // The setting has to change before the click, because that is when the shared database is
    // connected. The local block then stays at 1: releasing it alone would leave the two copies
    // different.
    common::EscribeIni("KALMEO.INI", "Comunes", "Base de Datos", "comunes_que_no_existe");
    Form_enmendados_rescatados v;
    dialogs.expectInput("01111111-1").expectMessage("No se pudo conectar con la base de datos compartida");
    v.Command4->click();
    dialogs.verify();
    EXPECT_EQ(n("SELECT COUNT(*) FROM fnza_lista_negra_apoderados WHERE bloqueado = 1"), 1);
    EXPECT_FALSE(common::ConexionCentral);
}

// Another workstation's blacklist window blocking the guardian 12345678-5 for a protested cheque, on
// connections of its own, with the reason the campus day's book check reads.
finance::ResultadoListaNegra BloqueaEnOtraEstacion(test::TestDatabase& campus, test::TestDatabase& comunes,
                                                   const QString& cheque)
{
    auto sc = comunes.openAnother();
    auto cc = campus.openAnother();
    CajasApoderado a;
    a.rut = "12345678";
    a.digito = "5";
    a.nombres = "Ana";
    a.apellidoPaterno = "Soto";
    a.apellidoMaterno = "Rojas";
    a.textoColegio = a.colegio = "QRA001";
    a.agno = "2026";
    a.mes = "Marzo";
    a.motivo = test::MotivoListaNegraJornada("QRA001");
    a.bloqueado = true;
    a.numeroCheque = cheque;
    a.fechaCheque = QDate(2026, 3, 5);
    // The shared connection goes first here, whereas LiberaProtestos takes the campus one first.
    // Both have the same type, so swapping them would still compile.
    return InsertaApoderado(a, *sc, *cc);
}

// Answers as the scripted responder does, but first lets another workstation act when the
// question comes.
class EntretantoOtraEstacion final : public platform::Dialogs {
public:
    // Installs itself as the program's dialogs and keeps the responder that was there, which the
    // destructor puts back, so it has to end before that responder does. previous_ is declared
    // last, which means the text and the action are ready before the object is registered.
    EntretantoOtraEstacion(QString pregunta, std::function<void()> entretanto)
        : pregunta_(std::move(pregunta)), entretanto_(std::move(entretanto)), previous_(platform::setDialogs(this))
    {
    }
    ~EntretantoOtraEstacion() override { platform::setDialogs(previous_); }
    platform::Answer message(const platform::MessageRequest& r) override
    {
        // std::exchange empties the action before it runs, so it happens once even if the same
        // question comes again. The answer itself still comes from the scripted responder.
        if (r.text == pregunta_ && entretanto_)
            std::exchange(entretanto_, {})();
        return previous_->message(r);
    }
    std::optional<QString> input(const platform::InputRequest& r) override { return previous_->input(r); }
    std::optional<QString> file(const platform::FileRequest& r) override { return previous_->file(r); }

private:
    QString pregunta_;
    std::function<void()> entretanto_;
    platform::Dialogs* previous_;
};

// "Quitar protestos" while another user blocks the guardian between the release's two writes: the
// block was stored in both copies and released in the shared list only, and both users were told it
// worked (the gateway's debtor list and the block lookup then disagreed). Now the copies change in
// one order under the guardian's lock: the block waits for the release, here longer than the other
// workstation's lock wait, and is refused whole. A release asked about one protest when there are
// two by then releases nothing and says so.
TEST_F(LiberacionCheques, UnBloqueoEntretantoQuedaIgualEnAmbasCopiasORechazado)
{
    const QString motivo = test::MotivoListaNegraJornada("QRA001");
    const auto revision = [&] { return test::RevisaListaNegraApoderados(comunes_->name(), motivo, db.connection()); };
    // Gives the guardian's cheques as number:flag pairs in number order, so one comparison covers
    // which rows exist and which are blocked: "1:0,2:1" means cheque 1 released and cheque 2
    // blocked.
    const auto cheques = [](platform::Connection& cn) {
        return cn.scalar("SELECT GROUP_CONCAT(numero_cheque, ':', bloqueado ORDER BY numero_cheque) "
                         "FROM fnza_lista_negra_apoderados WHERE ci_apo = '12345678-5'")
            .toString();
    };
    ASSERT_TRUE(BloqueaEnOtraEstacion(db, *comunes_, "1").hecho());

    // The other workstation blocks as the release writes the shared copy; it waits for a row lock a
    // second, not the five a workstation waits.
    std::optional<finance::ResultadoListaNegra> bloqueo;
    // The fault hook serves as a timer here: it returns no error, so the release's own statement
    // goes on. It acts once, on the release's UPDATE over the shared connection; statements of the
    // block itself run on other connections and pass through. The block runs on this same thread,
    // so the release cannot advance while the block waits, and a wait for its lock can end only by
    // timing out.
    platform::setStatementFault([&](const platform::Connection& c, const QString& sql) -> std::optional<platform::DbError> {
        if (bloqueo || &c != common::ConexionCentral.get() ||
            !sql.startsWith("UPDATE fnza_lista_negra_apoderados SET bloqueado = 0"))
            return std::nullopt;
        const platform::SessionLimits antes = platform::defaultSessionLimits();
        platform::SessionLimits breve = antes;
        breve.lockWaitSeconds = 1;
        // BloqueaEnOtraEstacion opens its connections inside the call, so the short wait must be
        // the default before it and be put back after it.
        platform::setDefaultSessionLimits(breve);
        bloqueo = BloqueaEnOtraEstacion(db, *comunes_, "2");
        platform::setDefaultSessionLimits(antes);
        return std::nullopt;
    });
    {
        Form_enmendados_rescatados v;
        dialogs.expectInput("12345678-5")
            .expectMessageExact("¿Desea eliminar el documento protestado de este apoderado?", platform::Answer::Yes)
            .expectMessageExact("Se ha eliminado el documento protestado de este apoderado");
        v.Command4->click();
        dialogs.verify();
    }
    // The hook refers to locals of this test, such as bloqueo, so it must not stay installed
    // beyond it.
    platform::setStatementFault({});
    ASSERT_TRUE(bloqueo);
    EXPECT_EQ(bloqueo->estado, finance::ResultadoListaNegra::Estado::Fallido);
    EXPECT_TRUE(bloqueo->mensajes.front().text.contains("No se cambió nada")) << bloqueo->mensajes.front().text.toStdString();
    const test::Revision r = revision();
    EXPECT_TRUE(r.ok()) << r.fallas.join("\n").toStdString();
    // Cheque 1 is released in both copies and cheque 2 is in neither, so the refused block left no
    // half behind.
    EXPECT_EQ(cheques(db.connection()), "1:0");
    EXPECT_EQ(cheques(comunes_->connection()), "1:0");

    // Blocked again, it stands in both copies.
    ASSERT_TRUE(BloqueaEnOtraEstacion(db, *comunes_, "2").hecho());
    // Asked about one protest, a third cheque blocked meanwhile: nothing released, the user told.
    {
        // The question is worded for one protest, cheque 2, and cheque 3 is blocked in both copies
        // before the Yes arrives. The release is asked for 1, finds 2 and leaves both flags at 1.
        // This object is declared before the window so that it outlives it.
        EntretantoOtraEstacion entretanto("¿Desea eliminar el documento protestado de este apoderado?",
                                          [&] { ASSERT_TRUE(BloqueaEnOtraEstacion(db, *comunes_, "3").hecho()); });
        Form_enmendados_rescatados v;
        dialogs.expectInput("12345678-5")
            .expectMessageExact("¿Desea eliminar el documento protestado de este apoderado?", platform::Answer::Yes)
            .expectMessage("cambiaron desde la pregunta (ahora son 2");
        v.Command4->click();
        dialogs.verify();
    }
    EXPECT_EQ(cheques(db.connection()), "1:0,2:1,3:1");
    EXPECT_EQ(cheques(comunes_->connection()), "1:0,2:1,3:1");
    EXPECT_TRUE(revision().ok());
    EXPECT_FALSE(common::ConexionCentral);
}

// Blocks and releases of one guardian crossing again and again, each workstation on connections of
// its own: the campus day's check reads the two copies alike after them.
TEST_F(LiberacionCheques, BloqueosYLiberacionesCruzadosDejanLasCopiasIguales)
{
    const QString motivo = test::MotivoListaNegraJornada("QRA001");
    std::atomic<int> liberadas{0}, rechazadas{0}, fallas{0};
    // The threads report through atomic counters, which are checked after both have joined. Each
    // block opens its own connections and the releasing thread has its own pair, so no connection
    // is used by two threads.
    std::thread bloqueos([&] {
        for (int i = 1; i <= 15; ++i)
            if (!BloqueaEnOtraEstacion(db, *comunes_, QStringLiteral("C%1").arg(i)).hecho())
                ++fallas;
    });
    std::thread liberaciones([&] {
        auto sc = comunes_->openAnother();
        auto cc = db.openAnother();
        for (int i = 0; i < 15; ++i) {
            const QString sql =
                "SELECT COUNT(*) FROM fnza_lista_negra_apoderados WHERE ci_apo = '12345678-5' AND bloqueado = 1";
            // The count is read before the release, so a block can land in between. Such a release
            // is turned away with an Information notice, which is a normal result here; any other
            // refusal counts as a failure.
            const qint64 preguntados = std::max(sc->scalar(sql).toLongLong(), cc->scalar(sql).toLongLong());
            const ResultadoLiberacion r = LiberaProtestos("12345678-5", preguntados, *cc, *sc);
            if (r.liberado)
                ++liberadas;
            else if (r.aviso && r.aviso->icon == platform::Icon::Information)
                ++rechazadas;
            else
                ++fallas;
        }
    });
    bloqueos.join();
    liberaciones.join();
    EXPECT_EQ(fallas, 0);
    // How many releases go through depends on timing, so only the sum is fixed. Cheques C1 to C15
    // stand in two copies, which makes the 30 rows checked.
    EXPECT_EQ(liberadas + rechazadas, 15);
    const test::Revision r = test::RevisaListaNegraApoderados(comunes_->name(), motivo, db.connection());
    EXPECT_TRUE(r.ok()) << r.fallas.join("\n").toStdString();
    EXPECT_EQ(r.revisadas, 30);
}

TEST(RegistrosCheques, LasFilasRepetidasDetienenLaMigracionYSeNombran)
{
    // Starts from schema version 3202, where the table still accepts equal rows. The two rows of
    // 01111111-1 have no cheque number, so they collide under the key of RUT and cheque, and the
    // error must name them but not the row that appears once.
    test::TestDatabase db(test::TestDatabase::Version{3202});
    auto& cn = db.connection();
    cn.execute("INSERT INTO fnza_enmendados (rut) VALUES ('01111111-1'), ('01111111-1'), ('02222222-2')");
    try {
        common::AplicaMigraciones(cn, common::MigracionesDelPrograma());
        FAIL() << "the repeats must stop the migration";
    } catch (const common::ErrorMigracion& e) {
        EXPECT_TRUE(e.mensaje().contains("01111111-1 / ")) << e.mensaje().toStdString();
        EXPECT_FALSE(e.mensaje().contains("02222222-2")) << e.mensaje().toStdString();
    }
    // Mended, it completes and the key holds.
    cn.execute("DELETE FROM fnza_enmendados WHERE rut = '01111111-1' LIMIT 1");
    common::AplicaMigraciones(cn, common::MigracionesDelPrograma());
    EXPECT_THROW(cn.execute("INSERT INTO fnza_enmendados (rut, cheque) VALUES ('02222222-2', '')"), platform::DbError);
}

}  // namespace

// ---- The registers' save and delete ----------------------------------------------------------------

namespace {

TEST(RegistrosCheques, GrabarEnmendadosEscribeLoTecleadoBajoLaClave)
{
    test::TestDatabase db;
    auto& cn = db.connection();
    FilaRegistroCheque f;
    f.rut = "7654321-6";  // nine characters: stored with its leading zero
    f.titular = "VERA LUIS";
    f.cheque = "77";
    f.monto = "95000";
    f.banco = "BCI";
    f.vencimiento = QDate(2026, 3, 30);
    f.estado = "ENMENDADO ";
    ResultadoRegistro r = GrabaRegistroCheque(PerfilRegistro::Enmendados, f, cn);
    ASSERT_TRUE(r.grabado);
    EXPECT_EQ(r.aviso.text, "Registro ingresado  con exito");
    EXPECT_EQ(r.fila.rut, "07654321-6");
    // f still holds the short RUT, yet the save finds the stored row, so the leading zero is added
    // before the lookup. The same RUT and cheque lead to an update.
    f.banco = "BANCO ESTADO";
    r = GrabaRegistroCheque(PerfilRegistro::Enmendados, f, cn);
    EXPECT_EQ(r.aviso.text, "Registro Actualizado con exito");
    // The due date is spread over three columns, with the month as 03, and the trailing blank of
    // the state is kept.
    EXPECT_EQ(cn.scalar("SELECT GROUP_CONCAT(CONCAT_WS('|', rut, cheque, banco, dia_venc, mes_venc, agno_venc, estado)) "
                        "FROM fnza_enmendados").toString(),
              "07654321-6|77|BANCO ESTADO|30|03|2026|ENMENDADO ")
        << "the typed values are saved over the stored row";

    struct Caso {
        const char* rut;
        const char* cheque;
        const char* monto;
        const char* mensaje;  // empty: saved
    };
    // The checks run in the order RUT, cheque number, amount. An empty or negative amount is
    // refused, while -0 is not below zero and is saved, as is abc.
    const Caso casos[] = {
        {"", "1", "1", "Debe ingresar Rut Titular"},
        {"07654321-5", "1", "1", "El Rut del titular es incorrecto."},
        {"07654321-6", "", "1", "Debe ingresar Número de Cheque"},
        {"07654321-6", "2", "", "Debe ingresar Monto de Cheque"},
        {"07654321-6", "2", "-5", "Monto de Cheque incorrecto, favor revisar "},
        {"07654321-6", "3", "-0", ""},
        {"07654321-6", "4", "abc", ""},
    };
    for (const Caso& c : casos) {
        FilaRegistroCheque g;
        g.rut = c.rut;
        g.cheque = c.cheque;
        g.monto = c.monto;
        const ResultadoRegistro s = GrabaRegistroCheque(PerfilRegistro::Enmendados, g, cn);
        EXPECT_EQ(s.grabado, QString(c.mensaje).isEmpty()) << c.rut << " " << c.monto;
        if (!s.grabado)
            EXPECT_EQ(s.aviso.text, c.mensaje);
    }
    // No row has cheque 99 and the delete still reports success; the three rows that remain are
    // cheques 77, 3 and 4.
    EXPECT_EQ(EliminaRegistroCheque(PerfilRegistro::Enmendados, {{}, "07654321-6", {}, "99"}, cn).aviso.text,
              "El registro fue eliminado satisfactoriamente");
    EXPECT_EQ(cn.scalar("SELECT COUNT(*) FROM fnza_enmendados").toLongLong(), 3);
}

TEST(RegistrosCheques, RescatadosDesdeDosPuestosDejanUnaFila)
{
    test::TestDatabase db;
    FilaRegistroCheque f;
    f.rutApoderado = "10987654-2";
    f.rut = "7654321-6";
    f.cheque = "5";
    f.banco = "BCI";
    auto a = db.openAnother();
    auto b = db.openAnother();
    std::vector<QString> textos(2);
    std::thread ta([&] { textos[0] = GrabaRegistroCheque(PerfilRegistro::Rescatados, f, *a).aviso.text; });
    std::thread tb([&] { textos[1] = GrabaRegistroCheque(PerfilRegistro::Rescatados, f, *b).aviso.text; });
    ta.join();
    tb.join();
    // Either desk may come first, so the texts are sorted before comparing, and the capital A goes
    // ahead of the lower-case i. One insert and one update are expected; two inserts would mean a
    // repeated row.
    std::sort(textos.begin(), textos.end());
    EXPECT_EQ(textos, (std::vector<QString>{"Registro Actualizado con exito", "Registro ingresado  con exito"}));
    // Another cheque number makes another row, hence the count of 2. Without the guardian's RUN
    // both save and delete stop, each with its own text.
    f.cheque = "6";
    EXPECT_EQ(GrabaRegistroCheque(PerfilRegistro::Rescatados, f, *a).aviso.text, "Registro ingresado  con exito");
    EXPECT_EQ(db.connection().scalar("SELECT COUNT(*) FROM fnza_cheques_rescatados").toLongLong(), 2);
    f.rutApoderado.clear();
    EXPECT_EQ(GrabaRegistroCheque(PerfilRegistro::Rescatados, f, *a).aviso.text, "Debe ingresar Run Apoderado");
    EXPECT_EQ(EliminaRegistroCheque(PerfilRegistro::Rescatados, f, *a).aviso.text, "Debe Ingresar Run Apoderado a Eliminar");
}

}  // namespace
