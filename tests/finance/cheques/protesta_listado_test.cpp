// The protest of the cheques the collection flow listed: the window over the list the flow's
// selection left, and each cheque read again under its lock, one that changed since the listing
// left as it is and named.

#include "finance/cheques/protesta_listado.h"

#include "common/conexion.h"
#include "common/system_folder.h"
#include "finance/cashdesk/boletas.h"
#include "finance/cheques/flujo_cheques.h"
#include "finance/cheques/ui/form_protestarcheques.h"
#include "finance/finanzas_fixture.h"
#include "finance/ledger/notas_credito.h"
#include "platform/retry.h"
#include "platform/ui/grid.h"
#include "testkit/falla_sentencia.h"
#include "testkit/scripted_dialogs.h"
#include "testkit/source_tree.h"
#include "testkit/test_database.h"

#include <QApplication>
#include <QGroupBox>
#include <QPushButton>
#include <QTimer>

#include <functional>

using namespace kalmeo;
using namespace kalmeo::finance;
using common::Pesos;
using kalmeo::test::FinanzasTest;

namespace {

const QString kApoProtesto = QStringLiteral("12345678-5");
const QString kAluProtesto = QStringLiteral("22222222-2");

// A guardian paid March (30000) and April (20000) of his child with one receipt of two movements,
// each movement by a cheque of its own (A 101 and A 102, both in portfolio, dated in March 2026).
class ProtestaFlujoTest : public FinanzasTest {
protected:
    void SetUp() override
    {
        FinanzasTest::SetUp();
        // The network's list the protest puts the guardian on.
        comunes_ = std::make_unique<test::TestDatabase>(test::TestDatabase::Comunes{});
        test::runSqlFile(comunes_->connection(), test::sourceDir() + "/db/comunes/comunes_kalmeo.sql");
        common::loginState().ServidorBD = db.account().server;
        cn.execute("INSERT INTO apoderados (rut_apo, ape1_apo, ape2_apo, noms_apo) VALUES (?, 'ROJAS', 'SOTO', 'ANA')",
                   {kApoProtesto});
        cn.execute("INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu) VALUES (?, 'ROJAS', 'SOTO', 'LUIS')",
                   {kAluProtesto});
        cn.execute("INSERT INTO fnza_cod_banco (banco, descripcion) VALUES ('001', 'BANCO DE CHILE')");
        marzo = detalle(kAluProtesto, kApoProtesto, "esco", 3, 30000, QStringLiteral("QRA001"), 2026);
        abril = detalle(kAluProtesto, kApoProtesto, "esco", 4, 20000, QStringLiteral("QRA001"), 2026);
        const BoletaRegistrada b = crear_boleta(10, "QRA001", kApoProtesto, kAluProtesto, QDate(2026, 3, 2),
                                                QDate(2026, 3, 2), Pesos(50000), "caja", "",
                                                {{marzo, Pesos(30000), 1}, {abril, Pesos(20000), 1}}, "chqe", "", cn);
        movimientos = b.movimientos;
        boleta = b.folioBlta;
        for (int i = 0; i < 2; ++i) {
            cn.execute("INSERT INTO fnza_cheques_recibidos (run_apo, banco, cta_cte, chq_serie, chq_numero, chq_fecha, "
                       "run_titular, nom_titular, monto_chq, estado_chq) "
                       "VALUES (?, '001', '00123', 'A', ?, ?, '9876543-2', 'PEDRO TITULAR', ?, 'cart')",
                       {kApoProtesto, QString::number(101 + i), QDate(2026, 3, 10 + i), i == 0 ? 30000 : 20000});
            cheques.push_back(cn.lastInsertId());
            cn.execute("INSERT INTO fnza_chq_mvto (folio_chq, folio_mvto, run_apo, run_alu, monto) VALUES (?, ?, ?, ?, ?)",
                       {cheques.back(), movimientos[static_cast<size_t>(i)], kApoProtesto, kAluProtesto,
                        i == 0 ? 30000 : 20000});
        }
        previa_ = common::ConexionBD;
        common::ConexionBD = puesto;
    }
    void TearDown() override
    {
        common::ConexionBD = previa_;
        common::ConexionCentral.reset();
        FinanzasTest::TearDown();
    }

    SeleccionFlujo seleccion() const
    {
        SeleccionFlujo s;
        s.desde = QDate(2026, 3, 1);
        s.hasta = QDate(2026, 3, 31);
        return s;
    }
    QString estadoDe(qint64 folio)
    {
        return texto("SELECT estado_chq FROM fnza_cheques_recibidos WHERE folio_chq = ?", {folio});
    }

    Folio marzo = 0, abril = 0, boleta = 0;
    std::vector<Folio> movimientos;
    std::vector<qint64> cheques;
    std::shared_ptr<platform::Connection> puesto = db.openAnother();

    test::SystemFolder sistema_;

private:
    common::ConnectionPtr previa_;
    std::unique_ptr<test::TestDatabase> comunes_;
};

// "Protestar Cheques" of the flow: the rows its selection left, as they are; another workstation
// collects one listed cheque before the protest: that one is left and named, the other protested.
TEST_F(ProtestaFlujoTest, LaVentanaDelFlujoDejaYNombraElChequeQueCambio)
{
    SeleccionFlujo s = seleccion();
    s.titular = QStringLiteral("PEDRO TITULAR");
    s.todosBancos = true;  // the protest's list filters whatever the boxes
    ASSERT_TRUE(abre_protesto(s, *puesto));
    // A third cheque, listed nowhere: the window does not build the list again.
    cn.execute("INSERT INTO fnza_cheques_recibidos (run_apo, banco, cta_cte, chq_serie, chq_numero, chq_fecha, run_titular, "
               "nom_titular, monto_chq, estado_chq) VALUES (?, '001', '00123', 'A', '199', '2026-03-20', '1-9', 'OTRO', 5, 'cart')",
               {kApoProtesto});
    cn.execute("INSERT INTO fnza_chq_mvto (folio_chq, folio_mvto, run_alu) VALUES (?, ?, ?)",
               {cn.lastInsertId(), movimientos[0], kAluProtesto});

    test::ScriptedDialogs dialogs;
    Form_ProtestarCheques v(ListadoProtesto::DelFlujo);
    EXPECT_TRUE(v.frame_rango->isHidden()) << "no range of its own";
    v.ListaDelFlujo();
    platform::FlexGrid& g = *v.MSHFlexGrid_Cheques;
    ASSERT_EQ(g.rows(), 3);
    EXPECT_EQ(g.textMatrix(1, 9), QString::number(cheques[0]));
    EXPECT_EQ(g.textMatrix(2, 9), QString::number(cheques[1]));

    cn.execute("UPDATE fnza_cheques_recibidos SET estado_chq = 'clda' WHERE folio_chq = ?", {cheques[1]});
    g.setRow(1);
    g.setRowSel(2);
    dialogs.expectMessage("protestar los cheques seleccionados", platform::Answer::Yes);
    dialogs.expectMessage("Cheque A 102: ya no está en cartera (estado clda)");
    v.cmd_ProtestarCheques->click();
    dialogs.verify();
    EXPECT_EQ(estadoDe(cheques[0]), "prto");
    EXPECT_EQ(estadoDe(cheques[1]), "clda");
    EXPECT_EQ(filaDetalle(marzo), "impg 0 30000");
    EXPECT_EQ(filaDetalle(abril), "clda 20000 20000") << "the collected cheque's credit stays";
    ASSERT_EQ(g.rows(), 2) << "the protested row left; the one left stays";
    EXPECT_EQ(g.textMatrix(1, 9), QString::number(cheques[1]));
}

// A credit note another workstation writes on March's payment after the listing leaves less than
// cheque A 101 paid: that cheque is refused alone (error 531's words, named in the run's summary),
// and the run goes on to protest A 102.
TEST_F(ProtestaFlujoTest, UnChequeQueYaNoTieneSuParteNoDetieneLaCorrida)
{
    ASSERT_TRUE(abre_protesto(seleccion(), *puesto));
    test::ScriptedDialogs dialogs;
    Form_ProtestarCheques v(ListadoProtesto::DelFlujo);
    v.ListaDelFlujo();
    platform::FlexGrid& g = *v.MSHFlexGrid_Cheques;
    ASSERT_EQ(g.rows(), 3);
    ASSERT_EQ(g.textMatrix(1, 9), QString::number(cheques[0]));

    ASSERT_TRUE(CreaNTCR(boleta, movimientos[0], Pesos(10000), kApoProtesto, 3, cn).valor);
    g.setRow(1);
    g.setRowSel(2);
    dialogs.expectMessage("protestar los cheques seleccionados", platform::Answer::Yes);
    dialogs.expectMessage("Cheque A 101: La boleta nº10 conserva solo $20000 de lo que pagó en la cuota de folio interno");
    v.cmd_ProtestarCheques->click();
    dialogs.verify();
    for (const auto& m : dialogs.messages())
        EXPECT_FALSE(m.text.contains("los cheques siguientes no se protestaron")) << m.text.toStdString();
    EXPECT_EQ(estadoDe(cheques[0]), "cart");
    EXPECT_EQ(estadoDe(cheques[1]), "prto") << "the cheque after the refused one is protested";
    EXPECT_EQ(filaDetalle(marzo), "abon 20000 30000") << "only the note took back part of March";
    EXPECT_EQ(filaDetalle(abril), "impg 0 20000");
    ASSERT_EQ(g.rows(), 2);
    EXPECT_EQ(g.textMatrix(1, 9), QString::number(cheques[0]));
}

// The listing losing to another workstation: the box of a database failure, with the program's
// Spanish advice and the kind of failure it is (the load run counts it).
TEST_F(ProtestaFlujoTest, UnListadoQuePierdeConOtraEstacionLoDiceComoErrorDeLaBase)
{
    test::ScriptedDialogs dialogs;
    Form_ProtestarCheques v(ListadoProtesto::Rango);
    dialogs.expectMessage("Otro usuario modificaba los mismos datos al mismo tiempo");
    {
        test::FallaSentencia falla(*puesto, 0, {}, platform::lostTransaction());
        v.cmd_Listar->click();
    }
    dialogs.verify();
    ASSERT_FALSE(dialogs.messages().empty());
    EXPECT_EQ(dialogs.messages().back().kind, platform::MessageKind::Conflict);
    EXPECT_EQ(dialogs.messages().back().title, "1213");
}

// The flow's road opens the window modally over the list and waits until it is closed.
TEST_F(ProtestaFlujoTest, ElFlujoLaAbreModalYEspera)
{
    ASSERT_TRUE(abre_protesto(seleccion(), *puesto));
    int filasVistas = 0;
    bool modal = false;
    QTimer::singleShot(0, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* v = qobject_cast<Form_ProtestarCheques*>(w); v && v->isVisible()) {
                modal = v->isModal();
                filasVistas = v->MSHFlexGrid_Cheques->rows() - 1;
                v->Command2->click();
            }
    });
    Form_ProtestarCheques::MuestraDelFlujo(nullptr);
    EXPECT_TRUE(modal);
    EXPECT_EQ(filasVistas, 2);
}

// What the lock finds, one change at a time: each leaves the cheque as it is and says why.
TEST_F(ProtestaFlujoTest, LoQueSeReleeBajoElBloqueo)
{
    struct Caso {
        const char* cambio;
        std::function<void(qint64)> cambia;
        QString cheque, omitido;
    };
    const Caso casos[] = {
        {"deposited",
         [&](qint64 f) { cn.execute("UPDATE fnza_cheques_recibidos SET estado_chq = 'dsto' WHERE folio_chq = ?", {f}); },
         "A 101", QStringLiteral("ya no está en cartera (estado dsto)")},
        {"its payment annulled",
         [&](qint64) {
             cn.execute("UPDATE fnza_movimientos_mensualidad SET estado_pago = 'nula' WHERE folio_mvto = ?", {movimientos[0]});
         },
         "A 101", QStringLiteral("su pago %1 ya no está vigente").arg(movimientos[0])},
        {"protested through another cheque of its movement",
         [&](qint64) { cn.execute("UPDATE fnza_chq_mvto SET estado_cobro = 'prto' WHERE folio_mvto = ?", {movimientos[0]}); },
         "A 101", QStringLiteral("ya fue protestado")},
        {"unlinked", [&](qint64 f) { cn.execute("DELETE FROM fnza_chq_mvto WHERE folio_chq = ?", {f}); }, "A 101",
         QStringLiteral("ya no paga ninguna cuota")},
        {"gone", [&](qint64 f) { cn.execute("DELETE FROM fnza_cheques_recibidos WHERE folio_chq = ?", {f}); },
         QStringLiteral("folio %1").arg(cheques[0]), QStringLiteral("ya no existe")},
    };
    std::vector<ProtestoListado> omitidos;
    for (const Caso& c : casos) {
        platform::Transaction t(cn);
        c.cambia(cheques[0]);
        const ProtestoListado r = ProtestaChequeListado(cheques[0], cn);
        EXPECT_FALSE(r.protestado) << c.cambio;
        EXPECT_FALSE(r.falla) << c.cambio;
        EXPECT_EQ(r.cheque, c.cheque) << c.cambio;
        EXPECT_EQ(r.omitido, c.omitido) << c.cambio;
        EXPECT_EQ(filaDetalle(marzo), "clda 30000 30000") << c.cambio;
        omitidos.push_back(r);
    }
    const auto resumen = ResumenProtestoListado(omitidos);
    ASSERT_TRUE(resumen);
    EXPECT_TRUE(resumen->text.contains(QStringLiteral("- Cheque A 101: ya fue protestado.")));
    EXPECT_EQ(resumen->text.count(QStringLiteral("- Cheque")), 5);
    EXPECT_FALSE(ResumenProtestoListado({}));
}

}  // namespace
