// "Generar Letras" of the bills window's mass panel driven offscreen on the private server: its
// checks in order with their focus moves, and the run for new students from the typed folio into
// the bills list, with the run's summary after it.

#include "finance/bills/ui/form_letras_principal.h"

#include "common/conexion.h"
#include "common/ui/anchos.h"
#include "data/letras_trabajo.h"
#include "testkit/registro_ventanas.h"
#include "testkit/scripted_dialogs.h"

#include "finance/bills/letras_fixture.h"

#include <QClipboard>
#include <QDateEdit>
#include <QGuiApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <functional>
#include <memory>

using namespace kalmeo;
using namespace kalmeo::finance;
using kalmeo::platform::Answer;
using kalmeo::test::kGuardian;
using kalmeo::test::kHija;
using kalmeo::test::kHijo;
using kalmeo::test::kOtroApoderado;
using kalmeo::test::ScriptedDialogs;

namespace {


// The bills list as the main window opens it by name: a stand-in that keeps the rows.
class ListaDatosProcesar final : public QWidget, public test::ListaPrueba {};

// Opening creates the list on the first request and hands back the same one afterwards; finding
// never creates it. A null `lista` therefore means that no code under test opened the list, and
// other window names get null from both calls.
class VentanasProcesar final : public test::RegistroVentanas {
public:
    QWidget* openWindow(const QString& name, const common::OpenOptions&) override
    {
        if (name == QLatin1String("Form_Letras_Datos") && !lista)
            lista = std::make_unique<ListaDatosProcesar>();
        return findWindow(name);
    }
    QWidget* findWindow(const QString& name) const override
    {
        return name == QLatin1String("Form_Letras_Datos") ? lista.get() : nullptr;
    }
    std::unique_ptr<ListaDatosProcesar> lista;
};

// Each test starts with two students of one guardian waiting in the work table, and a second
// guardian who has a record but no student waiting. Tests that need two guardians add that
// student's row themselves.
class ProcesarTest : public test::LetrasTest {
protected:
    void SetUp() override
    {
        LetrasTest::SetUp();
        common::ConexionBD = db.shared();
        // The opener is a process-wide setting and `ventanas` dies with the test, so the previous
        // one is kept and put back in TearDown; otherwise later tests would call a destroyed
        // object.
        previo_ = common::setWindowOpener(&ventanas);
        apoderado(kOtroApoderado, "LUIS", "SOTO", "DÍAZ", "08110");
        arancel("3102", 100000, "10");
        arancel("1101", 80000, "10");
        data::TablaMatAux(cn);
        trabajo(kHijo, kGuardian, "310", 2);
        trabajo(kHija, kGuardian, "110", 1);
    }
    void TearDown() override
    {
        common::setWindowOpener(previo_);
        common::ConexionBD.reset();
        LetrasTest::TearDown();
    }

    // The mass panel as a search for new students of 2026 leaves it, with the folio typed.
    std::unique_ptr<Form_Letras_Principal> buscada(const QString& folio = QStringLiteral("1500"),
                                                   const QString& apoderados = QStringLiteral("1"))
    {
        auto w = std::make_unique<Form_Letras_Principal>(QStringLiteral("masivo"));
        w->show();
        w->Opt_Menu_Letras_0->setChecked(true);
        // The selection is handed over directly, so no search runs and the frame and the guardian
        // count below have to be set by hand. Qt gives no focus to a control inside a disabled
        // frame.
        w->ponSeleccion(SeleccionMasiva{TipoSeleccionMasiva::Nuevos, QStringLiteral("2026"), {}, 0});
        w->Frame_Proceso->setEnabled(true);
        w->Lbl_Reg_Encontrados->setText(apoderados);
        w->Txt_Folio_Inicial->setText(folio);
        // This date is the one `confirma` expects as 02/03/2026, day first; change both together.
        w->Dtp_Fecha_Emision->setDate(QDate(2026, 3, 2));
        return w;
    }
    // Queues the two questions of a click that passes the checks, folio first and then date.
    // `folio` must be the text typed in the box, since the message is matched exactly.
    static void confirma(ScriptedDialogs& d, const QString& folio = QStringLiteral("1500"))
    {
        d.expectMessageExact("Folio " + folio + " es Correcto", Answer::Yes);
        d.expectMessageExact("Fecha de emisión es correcta : 02/03/2026", Answer::Yes);
    }
    // True both when the list was never opened and when it was opened but got no rows; it does not
    // tell the two apart.
    bool nadaListado() const { return !ventanas.lista || ventanas.lista->nuevas.empty(); }

    VentanasProcesar ventanas;

private:
    common::WindowOpener* previo_ = nullptr;
};

TEST_F(ProcesarTest, EachCheckStopsTheClickInItsOrderWithTheFocusWhereTheAnswerLeavesIt)
{
    // Each case satisfies the checks that come before its own, so the last dialog it scripts is
    // the one that stops the click. The date case, for instance, must first answer Yes to the
    // folio.
    struct Caso {
        const char* nombre;
        const char* apoderados;
        const char* folio;
        std::function<void(ScriptedDialogs&)> dialogos;
        const char* foco;  // the control left with the focus, or none
    } casos[] = {
        {"no count", "", "1500", [](ScriptedDialogs& d) { d.expectMessageExact("No hay apoderados para procesar"); },
         nullptr},
        {"a count of 0", " 0 ", "1500",
         [](ScriptedDialogs& d) { d.expectMessageExact("No hay apoderados para procesar"); }, nullptr},
        {"no folio", "1", "  ", [](ScriptedDialogs& d) { d.expectMessageExact("Ingrese Folio Inicial"); },
         "Txt_Folio_Inicial"},
        {"the folio not confirmed", "1", "1500",
         [](ScriptedDialogs& d) { d.expectMessageExact("Folio 1500 es Correcto", Answer::No); }, "Txt_Folio_Inicial"},
        {"the date not confirmed", "1", "1500",
         [](ScriptedDialogs& d) {
             d.expectMessageExact("Folio 1500 es Correcto", Answer::Yes);
             d.expectMessageExact("Fecha de emisión es correcta : 02/03/2026", Answer::No);
         },
         "Dtp_Fecha_Emision"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // The window is new for each case but `ventanas` is shared by them all, so a row listed by
        // one case would also fail the cases after it.
        auto w = buscada(QString::fromLatin1(c.folio), QString::fromLatin1(c.apoderados));
        // Focus starts on a control that no case expects, so finding it on the folio or date box
        // shows that the click moved it.
        w->Opt_Menu_Letras_0->setFocus();
        {
            ScriptedDialogs d;
            c.dialogos(d);
            w->Btn_Procesar_Click();
        }
        EXPECT_TRUE(nadaListado());
        // A null `foco` skips the check instead of requiring that nothing has focus.
        // `focusWidget()` gives the window's own focus child, which Qt remembers even when the
        // window is not the active one.
        if (c.foco)
            EXPECT_EQ(w->focusWidget() ? w->focusWidget()->objectName() : QString(), QString::fromLatin1(c.foco));
        EXPECT_EQ(w->Txt_Folio_Inicial->text(), QString::fromLatin1(c.folio)) << "the folio box keeps what it had";
    }
}

TEST_F(ProcesarTest, TheTypedFolioIsTheFirstBillsAndTheRunsSummaryFollowsIt)
{
    // A second guardian whose acceptor has no row: left out, and said so after the run.
    alumnoLetras(QStringLiteral("9999999-3"), "PEDRO", "110", 1, "2017-02-01", kOtroApoderado);
    trabajo(QStringLiteral("9999999-3"), kOtroApoderado, "110", 1);
    cn.execute("UPDATE matriculas_aux SET rut_aceptante = '5555555-5' WHERE rut_apo = ?", {kOtroApoderado});
    auto w = buscada(QStringLiteral("1500"), QStringLiteral("2"));
    {
        ScriptedDialogs d;
        confirma(d);
        d.expectMessage("Quedaron fuera:\nApoderado " + kOtroApoderado);
        w->Btn_Procesar_Click();
    }
    ASSERT_NE(ventanas.lista, nullptr);
    // Two guardians were announced but one is left out, and it uses up no folios: the three bills
    // of the other run from 1500 to 1502.
    ASSERT_EQ(ventanas.lista->nuevas.size(), 3u);
    EXPECT_EQ(ventanas.lista->nuevas[0].folio, 1500);
    EXPECT_EQ(ventanas.lista->nuevas[2].folio, 1502);
    EXPECT_EQ(ventanas.lista->nuevas[0].rutAlumno, kHijo) << "the eldest carries the account";
    EXPECT_TRUE(ventanas.lista->nuevas[0].masiva);
    EXPECT_EQ(ventanas.lista->nuevas[0].fechaEmision, QDate(2026, 3, 2));
    EXPECT_EQ(w->corrida().NumLetrasNuevas, 3);
    EXPECT_EQ(w->corrida().ColegioLetras, "QRB001");
    EXPECT_TRUE(w->Frame_Masivo_Letras->isEnabled()) << "the panel is given back after the run";
}

TEST_F(ProcesarTest, AFolioRangeInUseIsSaidAndNothingIsListed)
{
    // Three bills for each of two guardians need six folios, so 1505 is the last one of the range.
    // With one guardian the range would end at 1502 and miss it, which is why the second is added
    // below.
    letra(1505, QStringLiteral("11111111-1"), QDate(2019, 6, 10), "A");  // two guardians: 1500 to 1505
    trabajo(QStringLiteral("9999999-3"), kOtroApoderado, "110", 1);
    auto w = buscada(QStringLiteral("1500"), QStringLiteral("2"));
    {
        ScriptedDialogs d;
        confirma(d);
        d.expectMessageExact("Folio No permitido ya que se encuentra en sistema");
        w->Btn_Procesar_Click();
    }
    EXPECT_TRUE(nadaListado());
    EXPECT_TRUE(w->Frame_Masivo_Letras->isEnabled());
}

TEST_F(ProcesarTest, ForReturningStudentsTheRunIsToldTheYearAfterTheSearch)
{
    // Ten months of 60000 make 600000, which three bills cannot share in whole months evenly. The
    // first bill's 240000 checked below is four of those months.
    for (int mes = 3; mes <= 12; ++mes)
        mesPlan(mes, {{kHijo, 60000}});
    auto w = buscada(QStringLiteral("1500"), QStringLiteral("1"));
    // `buscada` leaves the new students' option and selection in place, so both are replaced here
    // before the click.
    w->Opt_Menu_Letras_1->setChecked(true);
    AlumnoAntiguoLetras hijo;
    hijo.nombreApoderado = QStringLiteral("PÉREZ SOTO ANA MARÍA");
    hijo.rutAlumno = kHijo;
    hijo.nombreAlumno = QStringLiteral("PÉREZ ROJAS TOMÁS");
    hijo.rutApoderado = kGuardian;
    hijo.direccion = QStringLiteral("LOS AROMOS 123");
    hijo.comuna = QStringLiteral("SANTIAGO");
    hijo.provincia = QStringLiteral("SANTIAGO");
    hijo.esMayor = true;
    w->ponSeleccion(SeleccionMasiva{TipoSeleccionMasiva::Antiguos, QStringLiteral("2025"), {hijo}, 1});
    {
        ScriptedDialogs d;
        confirma(d);
        w->Btn_Procesar_Click();
    }
    ASSERT_NE(ventanas.lista, nullptr);
    ASSERT_EQ(ventanas.lista->nuevas.size(), 3u);
    // The search was for 2025, yet the bills carry the following year.
    EXPECT_EQ(ventanas.lista->nuevas[0].agno, 2026);
    EXPECT_EQ(ventanas.lista->nuevas[0].folio, 1500);
    EXPECT_EQ(ventanas.lista->nuevas[0].valor, 240000);
}

TEST_F(ProcesarTest, AFolioLongerThanItsBoxIsRefusedNamingItAndTheBoxKeepsWhatItHad)
{
    auto w = buscada(QStringLiteral("15"));
    const int largo = common::LargoCaja(w->Txt_Folio_Inicial);
    // A limit of 0 would make the next check pass on an empty number. Nine digits fit, as
    // 999999999 + 3 is below 2147483647, while ten nines would not.
    ASSERT_GT(largo, 0);
    // The last first folio whose three bills a guardian still fits a folio of the table.
    EXPECT_LE(QString(largo, QLatin1Char('9')).toLongLong() + 3, 2147483647LL);
    // One digit over the limit is too long by itself, whatever the box already holds. The cursor
    // goes after "15" with nothing selected, so the paste would add to the text and not replace
    // it.
    QGuiApplication::clipboard()->setText(QString(largo + 1, QLatin1Char('1')));
    w->Txt_Folio_Inicial->setCursorPosition(2);
    {
        ScriptedDialogs d;
        d.expectMessage("Folio Inicial");
        QTest::keyClick(w->Txt_Folio_Inicial, Qt::Key_V, Qt::ControlModifier);
    }
    EXPECT_EQ(w->Txt_Folio_Inicial->text(), "15");
}

}  // namespace
