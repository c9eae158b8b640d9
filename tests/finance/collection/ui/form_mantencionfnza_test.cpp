/*
 * Exercises one maintenance window in its two modes, the collection letters ("FCartas") and the
 * discount control ("Cescol"), against a test database. The fixture points the global login and
 * connection at that database, and each test opens the window through the registered factory, as a
 * menu would. Tests then drive the window's public widgets and check three places: the widgets,
 * the rows in the database and the messages scripted beforehand. An expected message has to be
 * scripted before the click that raises it. A second connection plays the other workstation.
 */
#include "finance/collection/ui/form_mantencionfnza.h"

#include "../cartas_legado_datos.h"
#include "common/conexion.h"
#include "common/login_state.h"
#include "finance/collection/ui/ventanas_cobranza.h"
#include "platform/ui/grid.h"
#include "testkit/capturas.h"
#include "testkit/registro_ventanas.h"
#include "testkit/scripted_dialogs.h"
#include "testkit/test_database.h"

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace kalmeo;
using namespace kalmeo::finance;

namespace {

// Member order matters here. ventana_ is declared last, so it is destroyed first, while db,
// dialogs and registro still exist. The destructor body has run by then, so the window is torn
// down with ConexionBD already reset and the former login restored.
class FormMantencionFnza : public ::testing::Test {
protected:
    // The login is copied before the body overwrites it, since loginState() is shared by the whole
    // process and would otherwise leak into later tests.
    FormMantencionFnza() : guardado_(common::loginState())
    {
        common::LoginState& s = common::loginState();
        s = common::LoginState{};
        s.UsuarioActual = "FINANZAS";
        s.CargoUsuario = "#ADM#";
        common::ConexionBD = db.shared();
        test::CargaCartasLegado(db.connection());
        registraVentanasCobranza(registro);
    }
    ~FormMantencionFnza() override
    {
        // Drops the global's hold on the connection before db, a member, is destroyed after this
        // body.
        common::ConexionBD.reset();
        common::loginState() = guardado_;
    }

    // Opens the window in the given mode and keeps it in ventana_. A second call builds the new
    // window first and then destroys the previous one, so a reference from an earlier call must
    // not be used afterwards.
    Form_MantencionFnza& abre(const QString& modo)
    {
        ventana_.reset(dynamic_cast<Form_MantencionFnza*>(
            registro.fabricas.value("Form_MantencionFnza")(common::OpenContext{"Form_MantencionFnza", modo, modo})));
        EXPECT_NE(ventana_, nullptr);
        ventana_->show();
        return *ventana_;
    }

    // Fills the letter fields from code, which is not typing: the upper-casing is tested with key
    // clicks instead, so the fixed texts here are already in capitals. The instalments must match
    // an entry of the combo exactly; findText gives -1 otherwise and the combo is left with no
    // selection.
    static void escribe(Form_MantencionFnza& v, const QString& desc, const QString& cod, const QString& cuotas)
    {
        v.txt_descrip_carta->setText(desc);
        v.txt_cod_carta->setText(cod);
        v.txt_tit_carta->setText("TITULO");
        v.txt_cuerpo_carta->setPlainText("CUERPO");
        v.Txt_Pie_Carta->setText("PIE");
        v.Cmb_Cuotas_Mora->setCurrentIndex(v.Cmb_Cuotas_Mora->findText(cuotas));
    }

    // Reads one column from top to bottom, skipping row 0, the heading. It suits the letters grid,
    // with its single heading row; the discounts grid has two.
    static QStringList columna(const platform::FlexGrid& g, int c)
    {
        QStringList t;
        for (int r = 1; r < g.rows(); ++r)
            t << g.textMatrix(r, c);
        return t;
    }

    common::LoginState guardado_;
    test::TestDatabase db;
    test::ScriptedDialogs dialogs;
    test::RegistroVentanas registro;
    std::unique_ptr<Form_MantencionFnza> ventana_;
};

TEST_F(FormMantencionFnza, SoloSusModosYSoloAdministradores)
{
    // The user is still "#ADM#" here, so the refusal comes from the mode alone. The next case
    // reverses it: a valid mode with another post.
    EXPECT_EQ(registro.fabricas.value("Form_MantencionFnza")(common::OpenContext{"Form_MantencionFnza", "Bancos", ""}),
              nullptr);
    common::loginState().CargoUsuario = "#PRO#";
    dialogs.expectMessage("privilegios");
    EXPECT_EQ(registro.fabricas.value("Form_MantencionFnza")(common::OpenContext{"Form_MantencionFnza", "FCartas", ""}),
              nullptr);
}

// One long walk in which every step starts from the rows the previous one left, so steps cannot be
// reordered. The codes listed go from C2, C2B, C3 to C4, C2 at the end.
TEST_F(FormMantencionFnza, TextosDeLasCartas)
{
    Form_MantencionFnza& v = abre("FCartas");
    EXPECT_TRUE(v.Frame_Cartas->isVisible());
    EXPECT_FALSE(v.Frame_CEscol->isVisible());
    EXPECT_EQ(v.Frame_Cartas->title(), QString::fromUtf8("Mantención Cartas de Cobranza"));
    const platform::FlexGrid& g = *v.Grd_Cartas_Cob;
    EXPECT_EQ(g.textMatrix(0, 1), QString::fromUtf8(" Código"));
    EXPECT_EQ(g.colWidth(3), 0);
    EXPECT_EQ(columna(g, 1), (QStringList{"C2", "C2B", "C3"}));
    test::GuardaCapturaComoSeVe(v, "mantencion_cartas");

    // A new text under a code with blanks around it; what is typed goes in upper case.
    escribe(v, "CUARTO AVISO", "  C4 ", "4");
    v.txt_descrip_carta->setFocus();
    QTest::keyClicks(v.txt_descrip_carta, " final");
    v.txt_cuerpo_carta->setFocus();
    // setPlainText leaves the cursor at the start, so without this move the keys would land before
    // CUERPO. The line edit above needs no move, as setText leaves its cursor at the end.
    v.txt_cuerpo_carta->moveCursor(QTextCursor::End);
    QTest::keyClicks(v.txt_cuerpo_carta, " ya");
    v.Btn_Ace_Cob->click();
    dialogs.verify();
    EXPECT_EQ(columna(g, 1), (QStringList{"C2", "C2B", "C3", "C4"}));
    EXPECT_EQ(db.connection().scalar("SELECT CONCAT(descripcion, '|', cuerpo) FROM comunicados WHERE codigo = 'C4'").toString(),
              "CUARTO AVISO FINAL|CUERPO YA");
    EXPECT_TRUE(v.txt_cod_carta->text().isEmpty());
    EXPECT_TRUE(v.txt_cod_carta->isEnabled());
    EXPECT_EQ(v.Cmb_Cuotas_Mora->currentIndex(), -1);

    // The same code again is refused, naming it, and the fields keep what was typed.
    escribe(v, "OTRO", "C4", "1");
    dialogs.expectMessage("C4");
    v.Btn_Ace_Cob->click();
    dialogs.verify();
    EXPECT_EQ(v.txt_descrip_carta->text(), "OTRO");
    v.Btn_Limpiar_Cob->click();

    // A blank field is refused.
    escribe(v, "   ", "C5", "1");
    dialogs.expectMessageExact("Faltan campos por completar");
    v.Btn_Ace_Cob->click();
    dialogs.verify();
    v.Btn_Limpiar_Cob->click();

    // Loaded, its number changed: the row is updated, its code could not change; the list goes by number.
    emit v.Grd_Cartas_Cob->cellDoubleClicked(1, 0);
    EXPECT_TRUE(v.enEdicion());
    EXPECT_FALSE(v.txt_cod_carta->isEnabled());
    EXPECT_EQ(v.txt_cod_carta->text(), "C2");
    v.Cmb_Cuotas_Mora->setCurrentIndex(v.Cmb_Cuotas_Mora->findText("9"));
    v.Btn_Ace_Cob->click();
    dialogs.verify();
    // C2 now has 9 instalments, more than C4 with 4, so it drops from first to last.
    EXPECT_EQ(columna(g, 1), (QStringList{"C2B", "C3", "C4", "C2"}));
    EXPECT_FALSE(v.enEdicion());

    // Another workstation deletes the loaded text: the save says so and writes nothing.
    emit v.Grd_Cartas_Cob->cellDoubleClicked(1, 0);
    db.openAnother()->execute("DELETE FROM comunicados WHERE codigo = 'C2B'");
    dialogs.expectMessageExact(QString::fromUtf8("El registro ya no existe. Búsquelo de nuevo."));
    v.Btn_Ace_Cob->click();
    dialogs.verify();
    EXPECT_EQ(db.connection().scalar("SELECT COUNT(*) FROM comunicados WHERE codigo = 'C2B'").toInt(), 0);
    v.Btn_Limpiar_Cob->click();
    // C2B was deleted through another connection, so the grid is filled again to bring C3 up to
    // row 1.
    v.InigrillaCartas();

    // Deleting asks first: No keeps it, Yes deletes it.
    emit v.Grd_Cartas_Cob->cellDoubleClicked(1, 0);
    // Fatal on purpose: the steps below delete whatever text is loaded.
    ASSERT_EQ(v.txt_cod_carta->text(), "C3");
    dialogs.expectMessageExact(QString::fromUtf8("El formato de carta de cobranza C3 será eliminado. ¿Desea continuar?"),
                               platform::Answer::No);
    v.Btn_Elim_Cob->click();
    dialogs.verify();
    EXPECT_EQ(columna(g, 1), (QStringList{"C3", "C4", "C2"}));
    dialogs.expectMessage("C3", platform::Answer::Yes);
    // Answering No left C3 loaded, so the button can be pressed again without another double
    // click.
    v.Btn_Elim_Cob->click();
    dialogs.verify();
    EXPECT_EQ(columna(g, 1), (QStringList{"C4", "C2"}));
    EXPECT_TRUE(v.txt_cod_carta->isEnabled());
}

// Two workstations load the same text; the first saves a new title. The second one's save would put
// the old title back: it is refused, naming the title, and the fields keep what the user typed.
// Loaded again from the list, the text saves.
TEST_F(FormMantencionFnza, UnTextoGuardadoEnOtraEstacionDesdeQueSeCargoNoSeRepone)
{
    Form_MantencionFnza& v = abre("FCartas");
    emit v.Grd_Cartas_Cob->cellDoubleClicked(1, 0);
    ASSERT_EQ(v.txt_cod_carta->text(), "C2");
    db.openAnother()->execute("UPDATE comunicados SET titulo = 'TITULO DE LA PRIMERA' WHERE codigo = 'C2'");
    v.txt_cuerpo_carta->setPlainText("CUERPO DE LA SEGUNDA");
    dialogs.expectMessage(QString::fromUtf8("Título"));
    v.Btn_Ace_Cob->click();
    dialogs.verify();
    // The comparison yields 1 when the stored body is not the one typed, which shows the refused
    // save wrote neither field.
    EXPECT_EQ(db.connection().scalar("SELECT CONCAT(titulo, '|', cuerpo <> 'CUERPO DE LA SEGUNDA') FROM comunicados "
                                     "WHERE codigo = 'C2'")
                  .toString(),
              "TITULO DE LA PRIMERA|1");
    EXPECT_EQ(v.txt_cuerpo_carta->toPlainText(), "CUERPO DE LA SEGUNDA");
    EXPECT_TRUE(v.enEdicion());

    v.Btn_Limpiar_Cob->click();
    v.InigrillaCartas();
    emit v.Grd_Cartas_Cob->cellDoubleClicked(1, 0);
    EXPECT_EQ(v.txt_tit_carta->text(), "TITULO DE LA PRIMERA");
    v.txt_cuerpo_carta->setPlainText("CUERPO DE LA SEGUNDA");
    v.Btn_Ace_Cob->click();
    dialogs.verify();
    EXPECT_EQ(db.connection().scalar("SELECT CONCAT(titulo, '|', cuerpo) FROM comunicados WHERE codigo = 'C2'").toString(),
              "TITULO DE LA PRIMERA|CUERPO DE LA SEGUNDA");
}

// A key typed in the middle of a text goes in upper case where the cursor is, and the cursor stays
// after it; a pasted text longer than its column is refused, naming the field, the box unchanged.
TEST_F(FormMantencionFnza, TecleadoEnMayusculasYPegadoLargoRechazado)
{
    Form_MantencionFnza& v = abre("FCartas");
    v.txt_descrip_carta->setText("ABCD");
    v.txt_descrip_carta->setFocus();
    v.txt_descrip_carta->setCursorPosition(2);
    QTest::keyClicks(v.txt_descrip_carta, "x");
    EXPECT_EQ(v.txt_descrip_carta->text(), "ABXCD");
    // One place after the inserted X, at 2 + 1. Replacing the whole text with its capitals would
    // send the cursor to the end, 5, or to 0 in the plain text box below.
    EXPECT_EQ(v.txt_descrip_carta->cursorPosition(), 3);
    v.txt_cuerpo_carta->setPlainText("ABCD");
    v.txt_cuerpo_carta->setFocus();
    QTextCursor cursor = v.txt_cuerpo_carta->textCursor();
    cursor.setPosition(2);
    // textCursor() returns a copy, so the new position takes effect only once it is set back.
    v.txt_cuerpo_carta->setTextCursor(cursor);
    QTest::keyClicks(v.txt_cuerpo_carta, "x");
    EXPECT_EQ(v.txt_cuerpo_carta->toPlainText(), "ABXCD");
    EXPECT_EQ(v.txt_cuerpo_carta->textCursor().position(), 3);

    // A box, the length it is tested against and the field name the refusal must contain.
    struct Caso {
        QWidget* caja;
        int largo;
        const char* campo;
    };
    for (const Caso& c : {Caso{v.txt_descrip_carta, 60, "Descripción"}, Caso{v.Txt_Pie_Carta, 1000, "Pie de Página"},
                          Caso{v.txt_cuerpo_carta, 65535 / 4, "Cuerpo"}}) {
        // One character over the length. For the body 65535 / 4 is 16383 in whole numbers, so
        // 16384 are pasted.
        QGuiApplication::clipboard()->setText(QString(c.largo + 1, u'M'));
        dialogs.expectMessage(QString::fromUtf8(c.campo));
        c.caja->setFocus();
        QTest::keyClick(c.caja, Qt::Key_V, Qt::ControlModifier);
        QCoreApplication::processEvents();
        dialogs.verify();
    }
    EXPECT_EQ(v.txt_descrip_carta->text(), "ABXCD");
    EXPECT_EQ(v.txt_cuerpo_carta->toPlainText(), "ABXCD");
    EXPECT_TRUE(v.Txt_Pie_Carta->text().isEmpty());
}

TEST_F(FormMantencionFnza, ControlDeDescuentos)
{
    auto& cn = db.connection();
    cn.execute("INSERT INTO hist_cod_colegio (colegio, nombre, cod_rbd) VALUES ('QRA001', 'COLEGIO LOS ANDES', '9999'), "
               "('QRA001-A', 'ANEXO LOS ANDES', ''), ('QRG001', 'OTRO COLEGIO', '1234')");
    // Four rows, three of which should be listed: both of QRA001, including the 2007 one, and that
    // of its annex QRA001-A. QRG001 is the other school. With the two heading rows that makes the
    // 5 rows expected below.
    cn.execute("INSERT INTO fnza_descuento (colegio, curso, agno, arancel_base, convenio1, hermanos) VALUES "
               "('QRA001', '11003', 2006, 95000, 12.5, 10), ('QRA001-A', '01001', 2006, 80000, 0, 7.25), "
               "('QRG001', '11001', 2006, 1, 1, 1), ('QRA001', '11004', 2007, 97000, 5, 5)");
    Form_MantencionFnza& v = abre("Cescol");
    EXPECT_FALSE(v.Frame_Cartas->isVisible());
    EXPECT_EQ(v.windowTitle(), "Control de Descuentos");
    const platform::FlexGrid& g = *v.Grd_CEscol;
    EXPECT_EQ(g.fixedRows(), 2);
    EXPECT_EQ(g.textMatrix(0, 4), "% Descuentos");
    EXPECT_EQ(g.textMatrix(1, 5), "Hmnos.");
    // The other school's row is left out; by teaching type's order, then course.
    ASSERT_EQ(g.rows(), 5);
    EXPECT_EQ(g.textMatrix(2, 0), "ANEXO LOS ANDES");
    EXPECT_EQ(g.textMatrix(3, 8), "11003");
    EXPECT_EQ(g.textMatrix(3, 3), "03");
    EXPECT_EQ(g.textMatrix(3, 4), "12.5");
    EXPECT_EQ(v.Cmb_Anho_CEscol->count(), 3);
    EXPECT_EQ(v.Cmb_Anho_CEscol->itemText(0), "2005");

    // A level written "03" matches no entry; 12.5 loads as 12 and 5.
    emit v.Grd_CEscol->cellDoubleClicked(3, 0);
    EXPECT_EQ(v.Txt_Colegio_CEscol->text(), "COLEGIO LOS ANDES");
    EXPECT_EQ(v.Cmb_Anho_CEscol->currentText(), "2006");
    EXPECT_EQ(v.Cmb_Tipens_Cescol->currentText(), QString::fromUtf8("ENSEÑANZA BASICA"));
    EXPECT_EQ(v.Cmb_Nivel_CEscol->count(), 8);
    EXPECT_EQ(v.Cmb_Nivel_CEscol->currentIndex(), -1);
    EXPECT_EQ(v.Txt_PorConv->text(), "12");
    EXPECT_EQ(v.Txt_PorConvDec->text(), "5");
    EXPECT_EQ(v.Txt_PorHer->text(), "10");
    // A whole percentage leaves the decimals box empty, not "0".
    EXPECT_EQ(v.Txt_PorHerDec->text(), "");
    EXPECT_EQ(v.Txt_ArancelBase->text(), "95000");
    EXPECT_FALSE(v.Cmb_Tipens_Cescol->isEnabled());
    test::GuardaCapturaComoSeVe(v, "mantencion_descuentos");

    // The frame's own buttons change nothing.
    for (QPushButton* b : {v.Btn_LimCescol, v.Btn_AceCescol, v.Btn_EliCescol})
        b->click();
    dialogs.verify();
    EXPECT_EQ(v.Txt_PorConv->text(), "12");
    // The column keeps four decimals, while the grid showed the same value as 12.5.
    EXPECT_EQ(cn.scalar("SELECT convenio1 FROM fnza_descuento WHERE curso = '11003'").toString(), "12.5000");

    // The years are a setting.
    cn.execute("INSERT INTO cfg (param, valor, agno) VALUES ('DescuentosAnnos', '2025, 2026', '')");
    // This replaces the first window, so v and g are dead from here on. The setting is written
    // before opening, and the blank after its comma does not reach the second year.
    Form_MantencionFnza& otra = abre("Cescol");
    EXPECT_EQ(otra.Cmb_Anho_CEscol->count(), 2);
    EXPECT_EQ(otra.Cmb_Anho_CEscol->itemText(1), "2026");
    // Choosing a teaching type twice leaves each level once.
    const int tipo = otra.Cmb_Tipens_Cescol->findText("EDUCACION PARVULARIA");
    // setCurrentIndex does not emit activated, which Qt keeps for the user's own choice, so the
    // signal is emitted by hand.
    otra.Cmb_Tipens_Cescol->setCurrentIndex(tipo);
    emit otra.Cmb_Tipens_Cescol->activated(tipo);
    emit otra.Cmb_Tipens_Cescol->activated(tipo);
    // Two activations still give one level; appending without clearing would give 2.
    EXPECT_EQ(otra.Cmb_Nivel_CEscol->count(), 1);
}

}  // namespace
