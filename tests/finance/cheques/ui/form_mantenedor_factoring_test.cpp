/*
 * Drives the factoring maintenance window as a user would, clicking its buttons and typing in its
 * boxes, and checks the grid, the entry frame and the messages. Each test gets its own database,
 * session and scripted dialogs, and then opens the window. A message is scripted before the click
 * that raises it and verified right after. Rows written straight through the connection stand for
 * a cheque that uses a factoring, or for another workstation at work on the same table.
 */
#include "finance/cheques/ui/form_mantenedor_factoring.h"

#include "finance/cheques/ui/cheques_ventanas.h"
#include "platform/ui/grid.h"
#include "testkit/capturas.h"
#include "testkit/scripted_dialogs.h"

#include <QClipboard>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace kalmeo;
using namespace kalmeo::finance;

namespace {

// The session is built on the database, so db has to stay declared before sesion.
class MantenedorFactoring : public ::testing::Test {
protected:
    // The list as the grid shows it: "code name" per row.
    static QStringList lista(const Form_mantenedor_factoring& v)
    {
        QStringList filas;
        for (int f = 1; f < v.grid_cajas->rows(); ++f) {
            QStringList celdas;
            for (int c = 0; c < v.grid_cajas->cols(); ++c)
                celdas << v.grid_cajas->textMatrix(f, c);
            // The cells are the row's position, the code and the name: once code 1 is deleted,
            // code 2 reads "1 2 Segunda". Trimming turns a blank row into "".
            filas << celdas.join(QLatin1Char(' ')).trimmed();
        }
        return filas;
    }
    static void elige(Form_mantenedor_factoring& v, int fila) { v.grid_cajas->setRow(fila); }

    test::TestDatabase db;
    test::SesionCheques sesion{db};
    test::ScriptedDialogs dialogs;
};

TEST_F(MantenedorFactoring, SeIngresaRenombraYNoSeBorraConCheques)
{
    Form_mantenedor_factoring v;
    v.show();
    // An empty table: the heading and one empty row; nothing to rename or delete, nothing sent.
    EXPECT_EQ(v.grid_cajas->rows(), 2);
    // One empty string, not an empty list: the grid keeps a blank row below the heading when the
    // table has no records.
    EXPECT_EQ(lista(v), QStringList{""});
    EXPECT_FALSE(v.Frame_cajas->isVisible());
    v.cmd_modificar->click();
    v.cmd_eliminar->click();
    EXPECT_FALSE(v.Frame_cajas->isVisible());

    v.cmd_insertar->click();
    EXPECT_TRUE(v.Frame_cajas->isVisible());
    EXPECT_EQ(v.Frame_cajas->title(), "Ingresar Caja");
    EXPECT_EQ(v.txt_folio_inicial->text(), "1");
    EXPECT_TRUE(v.txt_folio_inicial->isReadOnly());
    // The labels are looked up by object name. The buddy ties each one to its box, so a swapped
    // pair fails here even if both texts are right.
    for (const auto& [etiqueta, texto, caja] : {std::tuple{"Label3", "Folio", v.txt_folio_inicial},
                                                std::tuple{"Label4", "Factoring", v.txt_folio_final}}) {
        const auto* l = v.Frame_cajas->findChild<QLabel*>(QLatin1String(etiqueta));
        ASSERT_TRUE(l) << etiqueta;
        EXPECT_EQ(l->text(), QString::fromUtf8(texto));
        EXPECT_EQ(l->buddy(), caja);
    }
    // An apostrophe would end a quoted SQL string early, so this name has to come back whole in
    // the list and later in the edit box.
    QTest::keyClicks(v.txt_folio_final, "Factor O'Brien");
    test::GuardaCaptura(v, "mantenedor_factoring_ingreso");
    dialogs.expectMessageExact("El factoring ha sido ingresado satisfactoriamente");
    v.cmd_aceptar->click();
    dialogs.verify();
    EXPECT_FALSE(v.Frame_cajas->isVisible());
    EXPECT_EQ(lista(v), QStringList{"1 1 Factor O'Brien"});
    EXPECT_EQ(v.grid_cajas->textMatrix(0, 1), "COD_FAC");
    EXPECT_EQ(v.grid_cajas->textMatrix(0, 2), "FACTORING");

    // "Cancelar" writes nothing.
    v.cmd_insertar->click();
    EXPECT_EQ(v.txt_folio_inicial->text(), "2");
    QTest::keyClicks(v.txt_folio_final, "No va");
    v.cmd_cancelar->click();
    EXPECT_FALSE(v.Frame_cajas->isVisible());
    EXPECT_EQ(lista(v), QStringList{"1 1 Factor O'Brien"});

    elige(v, 1);
    v.cmd_modificar->click();
    EXPECT_EQ(v.Frame_cajas->title(), "Modificar Caja");
    EXPECT_EQ(v.txt_folio_inicial->text(), "1");
    EXPECT_EQ(v.txt_folio_final->text(), "Factor O'Brien");
    // Without the selection the typed name would be added to the one already in the box.
    v.txt_folio_final->selectAll();
    QTest::keyClicks(v.txt_folio_final, "Factor Sur");
    dialogs.expectMessageExact("El factoring ha sido modificado satisfactoriamente");
    v.cmd_aceptar->click();
    dialogs.verify();
    EXPECT_EQ(lista(v), QStringList{"1 1 Factor Sur"});

    db.connection().execute("INSERT INTO fnza_cheques_recibidos (run_apo, cod_estado, cod_factoring) VALUES ('9-9', 2, 1)");
    elige(v, 1);
    dialogs.expectMessageExact("No es posible eliminar el Factoring porque hay cheques relacionados a este.");
    v.cmd_eliminar->click();
    dialogs.verify();
    EXPECT_EQ(lista(v), QStringList{"1 1 Factor Sur"});
    // Clearing the reference lifts the refusal. The row is still chosen, so the second click needs
    // no new elige.
    db.connection().execute("UPDATE fnza_cheques_recibidos SET cod_factoring = NULL");
    dialogs.expectMessageExact("El factoring ha sido eliminado satisfactoriamente");
    v.cmd_eliminar->click();
    dialogs.verify();
    EXPECT_EQ(lista(v), QStringList{""});
}

TEST_F(MantenedorFactoring, UnNombrePegadoMasLargoSeRechazaYLaCajaGuardaLoQueTenia)
{
    Form_mantenedor_factoring v;
    v.show();
    v.cmd_insertar->click();
    QTest::keyClicks(v.txt_folio_final, "Banco");
    QGuiApplication::clipboard()->setText(QString(61, QLatin1Char('x')));
    dialogs.expectMessage("\"Factoring\" admite hasta 60 caracteres");
    v.txt_folio_final->setFocus();
    // The cursor goes to the end with nothing selected, so an accepted paste would give 5 + 61 =
    // 66 characters.
    v.txt_folio_final->end(false);
    QTest::keyClick(v.txt_folio_final, Qt::Key_V, Qt::ControlModifier);
    dialogs.verify();
    EXPECT_EQ(v.txt_folio_final->text(), "Banco");
    // Typing stops at the column's width.
    v.txt_folio_final->clear();
    // Of 65 typed characters 60 stay, and no message is scripted for the rest; a paste that is too
    // long is refused whole.
    QTest::keyClicks(v.txt_folio_final, QString(65, QLatin1Char('y')));
    EXPECT_EQ(v.txt_folio_final->text().size(), 60);
}

TEST_F(MantenedorFactoring, DosEstacionesYUnaRenombraLoQueLaOtraBorro)
{
    Form_mantenedor_factoring v;
    v.show();
    v.cmd_insertar->click();
    QTest::keyClicks(v.txt_folio_final, "Segunda");
    // Another workstation saves the same proposed code first.
    db.connection().execute("INSERT INTO fnza_factoring (cod_fac, factoring) VALUES (1, 'Primera')");
    // Matches a part of the message. The box proposed 1 and the insert above took it, so the save
    // has to move on to 2.
    dialogs.expectMessage("con el código 2");
    v.cmd_aceptar->click();
    dialogs.verify();
    EXPECT_EQ(v.txt_folio_inicial->text(), "2");
    EXPECT_EQ(lista(v), QStringList({"1 1 Primera", "2 2 Segunda"}));

    // What another workstation did between "Modificar" and "Aceptar": a deletion, then a rename; the
    // rename here is refused, named, and the list shows what the other one saved.
    struct Caso {
        const char* otra;
        const char* escrito;
        const char* mensaje;
        QStringList queda;
    };
    // The order matters: the first case removes code 1, so code 2 moves up and the second case
    // finds it in row 1 as well.
    const Caso casos[] = {
        {"DELETE FROM fnza_factoring WHERE cod_fac = 1", "Otra", "El registro ya no existe. Búsquelo de nuevo.",
         {"1 2 Segunda"}},
        {"UPDATE fnza_factoring SET factoring = 'Segunda Sur' WHERE cod_fac = 2", "Segunda Norte",
         "Otro usuario cambió el nombre de este factoring a \"Segunda Sur\" mientras usted lo modificaba; "
         "\"Segunda Norte\" no se guardó. Búsquelo de nuevo.",
         {"1 2 Segunda Sur"}},
    };
    for (const Caso& c : casos) {
        elige(v, 1);
        v.cmd_modificar->click();
        // Runs after "Modificar" has loaded the name and before "Aceptar", the gap in which the
        // stored row can change under the window.
        db.connection().execute(QString::fromUtf8(c.otra));
        v.txt_folio_final->selectAll();
        QTest::keyClicks(v.txt_folio_final, QString::fromUtf8(c.escrito));
        dialogs.expectMessageExact(QString::fromUtf8(c.mensaje));
        v.cmd_aceptar->click();
        dialogs.verify();
        EXPECT_FALSE(v.Frame_cajas->isVisible()) << c.otra;
        EXPECT_EQ(lista(v), c.queda) << c.otra;
    }
}

}  // namespace
