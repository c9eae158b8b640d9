// The edit cycle once, thoroughly, on the teaching types tab (the tab that follows every step),
// plus the key filter of both windows.
#include "catalogs/ui/edit_cycle.h"
#include "man_tab_fixture.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

using namespace kalmeo;
using namespace kalmeo::catalogs;
using kalmeo::platform::Answer;
using kalmeo::test::ScriptedDialogs;

namespace {

class EditCycleTest : public test::ManTabTest {
protected:
    void SetUp() override
    {
        ManTabTest::SetUp();
        ejecuta("INSERT INTO codigos_ensenanza (cod_ens, des_ens, num_gra_max, ord_ens) VALUES "
                "('310', 'EDUCACION MEDIA', '4', 4), ('110', 'EDUCACION BASICA', '8', 3), ('010', 'KINDER', '1', 2)");
        abre<Form_man_tab>("mod");
        des = w<QLineEdit>("txt_des_mod");
        cod = w<QLineEdit>("Txt_cod_mod");
        gra = w<QLineEdit>("Txt_Num_Gra_Max");
        lista = w<QListWidget>("lst_des_mod");
        aceptar = w<QPushButton>("btn_ace_mod");
        eliminar = w<QPushButton>("btn_eli_mod");
        status = window->findChild<TabFrame*>("Frame_Modalidades")->status();
    }

    QStringList items() const
    {
        QStringList r;
        for (int i = 0; i < lista->count(); ++i)
            r << lista->item(i)->text();
        return r;
    }

    QLineEdit* des;
    QLineEdit* cod;
    QLineEdit* gra;
    QListWidget* lista;
    QPushButton* aceptar;
    QPushButton* eliminar;
    QLabel* status;
};

TEST_F(EditCycleTest, OpensSearchingWithOnlyTheDescriptionOpen)
{
    EXPECT_EQ(window->windowTitle(), "Tipos de Enseñanza");
    EXPECT_TRUE(des->hasFocus());
    EXPECT_FALSE(eliminar->isEnabled());
    EXPECT_FALSE(gra->isEnabled());
    EXPECT_TRUE(cod->isEnabled());
    EXPECT_TRUE(lista->isHidden());
    EXPECT_TRUE(status->text().isEmpty());
    auto* frame = window->findChild<TabFrame*>("Frame_Modalidades");
    EXPECT_EQ(frame->pos(), QPoint(80 / 15, 20 / 15));
}

TEST_F(EditCycleTest, SearchListsMatchesInCodeOrderAndAnnouncesANewRow)
{
    escribe(des, "ed");
    EXPECT_EQ(des->text(), "ED");
    EXPECT_EQ(items(), (QStringList{"EDUCACION BASICA", "EDUCACION MEDIA"}));
    EXPECT_TRUE(lista->isVisible());
    EXPECT_FALSE(cod->isEnabled());

    escribe(des, "X");
    EXPECT_TRUE(lista->isHidden());
    EXPECT_EQ(status->text(), "Ingresando Nuevo Tipo de Enseñanza");
    EXPECT_FALSE(eliminar->isEnabled());

    reescribe(des, "");
    EXPECT_TRUE(lista->isHidden());
    EXPECT_TRUE(cod->isEnabled());
    EXPECT_TRUE(cod->text().isEmpty());

    escribe(des, "%MED");
    EXPECT_EQ(items(), QStringList{"EDUCACION MEDIA"});
}

TEST_F(EditCycleTest, PickLoadsTheRowStopsSearchingAndAceptarUpdatesIt)
{
    ScriptedDialogs dialogs;
    escribe(des, "EDU");
    lista->setCurrentRow(1);
    lista->setFocus();
    EXPECT_FALSE(aceptar->isEnabled()) << "the list has the focus";
    enter(lista);
    EXPECT_TRUE(aceptar->isEnabled());
    EXPECT_EQ(des->text(), "EDUCACION MEDIA");
    EXPECT_EQ(cod->text(), "310");
    EXPECT_EQ(gra->text(), "4");
    EXPECT_TRUE(gra->isEnabled());
    EXPECT_TRUE(eliminar->isEnabled());
    EXPECT_EQ(status->text(), "Editando Tipo de Enseñanza Existente");
    EXPECT_TRUE(des->hasFocus());

    escribe(des, "S");
    EXPECT_TRUE(lista->isHidden()) << "a loaded row does not search";

    reescribe(gra, "5");
    dialogs.expectMessageExact("Registro Modificado");
    click(aceptar);
    EXPECT_EQ(uno("SELECT CONCAT(des_ens, '|', num_gra_max) FROM codigos_ensenanza WHERE cod_ens = '310'"),
              "EDUCACION MEDIAS|5");
    EXPECT_EQ(uno("SELECT COUNT(*) FROM codigos_ensenanza"), "3");
    EXPECT_TRUE(des->text().isEmpty());
    EXPECT_TRUE(gra->text().isEmpty());
    EXPECT_FALSE(gra->isEnabled());
    EXPECT_TRUE(cod->isEnabled());
    EXPECT_TRUE(status->text().isEmpty());

    escribe(des, "K");
    EXPECT_EQ(items(), QStringList{"KINDER"}) << "searching again after the save";
}

TEST_F(EditCycleTest, NewRowByDescriptionChecksTheCodeAndAsksBeforeCreating)
{
    ScriptedDialogs dialogs;
    escribe(des, "PARVULARIA");
    enter(des);
    EXPECT_TRUE(cod->hasFocus());
    escribe(cod, "1x1-0");
    EXPECT_EQ(cod->text(), "110") << "the code takes digits only";
    dialogs.expectMessageExact("Código de Enseñanza ya existe");
    enter(cod);
    EXPECT_EQ(cod->selectedText(), "110");
    EXPECT_FALSE(gra->isEnabled());

    reescribe(cod, "996");
    enter(cod);
    EXPECT_TRUE(gra->isEnabled());
    EXPECT_TRUE(gra->hasFocus());
    escribe(gra, "12");
    EXPECT_EQ(gra->text(), "1");

    dialogs.expectMessageExact(kPreguntaCrear, Answer::No);
    enter(gra);
    EXPECT_EQ(uno("SELECT COUNT(*) FROM codigos_ensenanza"), "3");
    EXPECT_EQ(des->selectedText(), "PARVULARIA");

    dialogs.expectMessageExact(kPreguntaCrear, Answer::Yes).expectMessageExact("Registro Agregado");
    click(aceptar);
    EXPECT_EQ(uno("SELECT CONCAT(des_ens, '|', num_gra_max) FROM codigos_ensenanza WHERE cod_ens = '996'"),
              "PARVULARIA|1");
    EXPECT_TRUE(des->text().isEmpty());
    EXPECT_TRUE(cod->text().isEmpty());
    EXPECT_FALSE(gra->isEnabled());

    // Still searching: a code of an existing row loads it, and "Aceptar" updates, never inserts.
    escribe(cod, "010");
    enter(cod);
    EXPECT_EQ(des->text(), "KINDER");
    EXPECT_FALSE(cod->isEnabled());
    reescribe(gra, "2");
    dialogs.expectMessageExact("Registro Modificado");
    click(aceptar);
    EXPECT_EQ(uno("SELECT COUNT(*) FROM codigos_ensenanza"), "4");
    EXPECT_EQ(uno("SELECT num_gra_max FROM codigos_ensenanza WHERE cod_ens = '010'"), "2");
}

TEST_F(EditCycleTest, PastedTextIsTurnedToCapitalsAndHeldToTheWindowsCharacters)
{
    ScriptedDialogs dialogs;
    escribe(des, "X");
    enter(des);
    escribe(cod, "996");
    enter(cod);
    escribe(gra, "2");
    // Pasted: the key filters never saw it.
    des->selectAll();
    des->insert(QStringLiteral("educación 'especial'"));
    dialogs.expectMessageExact("El campo Descripción no admite el carácter «'».");
    click(aceptar);
    dialogs.verify();
    EXPECT_EQ(uno("SELECT COUNT(*) FROM codigos_ensenanza"), "3");

    des->selectAll();
    des->insert(QStringLiteral("educación especial"));
    dialogs.expectMessageExact(kPreguntaCrear, Answer::Yes).expectMessageExact("Registro Agregado");
    click(aceptar);
    dialogs.verify();
    EXPECT_EQ(uno("SELECT des_ens FROM codigos_ensenanza WHERE cod_ens = '996'"), QStringLiteral("EDUCACIÓN ESPECIAL"));
}

TEST_F(EditCycleTest, NewRowByCodeInsertsWithoutAsking)
{
    ScriptedDialogs dialogs;
    escribe(cod, "500");
    enter(cod);
    EXPECT_EQ(status->text(), "Ingresando Nuevo Tipo de Enseñanza");
    EXPECT_TRUE(des->hasFocus());
    escribe(des, "EDU");
    EXPECT_TRUE(lista->isHidden()) << "a looked-up code stops the search";
    reescribe(des, "TALLER");
    enter(des);
    EXPECT_TRUE(gra->hasFocus());
    escribe(gra, "3");
    dialogs.expectMessageExact("Registro Agregado");
    enter(gra);
    EXPECT_EQ(uno("SELECT CONCAT(des_ens, '|', num_gra_max) FROM codigos_ensenanza WHERE cod_ens = '500'"), "TALLER|3");
}

TEST_F(EditCycleTest, AceptarRefusesEmptyFieldsAndLoadsAnExactDescriptionWithoutWriting)
{
    ScriptedDialogs dialogs;
    escribe(des, "KINDER");
    dialogs.expectMessageExact("No deben haber campos vacíos");
    click(aceptar);
    EXPECT_EQ(des->text(), "KINDER") << "a refusal keeps what was typed";

    // A code typed first (the search closes the code box): the row found by its description wins.
    reescribe(des, "");
    escribe(cod, "9");
    gra->setEnabled(true);
    escribe(gra, "7");
    escribe(des, "KINDER");
    click(aceptar);
    EXPECT_EQ(cod->text(), "010");
    EXPECT_EQ(gra->text(), "7") << "the typed grade stays";
    EXPECT_EQ(status->text(), "Editando Tipo de Enseñanza Existente");
    EXPECT_TRUE(eliminar->isEnabled());
    EXPECT_EQ(uno("SELECT num_gra_max FROM codigos_ensenanza WHERE cod_ens = '010'"), "1");

    dialogs.expectMessageExact("Registro Modificado");
    click(aceptar);
    EXPECT_EQ(uno("SELECT num_gra_max FROM codigos_ensenanza WHERE cod_ens = '010'"), "7");
}

TEST_F(EditCycleTest, EliminarRefusesAUsedRowAndAsksBeforeDeletingAFreeOne)
{
    ScriptedDialogs dialogs;
    ejecuta("INSERT INTO matriculas (ci_alu, anno_mat, cod_ens) VALUES ('1-9', 2025, '110')");
    escribe(cod, "110");
    enter(cod);
    ASSERT_TRUE(eliminar->isEnabled());
    dialogs.expectMessageExact(kNoEliminar);
    click(eliminar);
    EXPECT_EQ(uno("SELECT COUNT(*) FROM codigos_ensenanza WHERE cod_ens = '110'"), "1");
    EXPECT_EQ(des->text(), "EDUCACION BASICA") << "the row's texts stay";
    EXPECT_TRUE(status->text().isEmpty());
    EXPECT_FALSE(eliminar->isEnabled());

    dialogs.expectMessageExact("Registro Modificado");
    click(aceptar);  // back to searching

    escribe(cod, "310");
    enter(cod);
    dialogs.expectMessageExact(kPreguntaEliminar, Answer::No);
    click(eliminar);
    EXPECT_EQ(uno("SELECT COUNT(*) FROM codigos_ensenanza WHERE cod_ens = '310'"), "1");

    eliminar->setEnabled(true);
    dialogs.expectMessageExact(kPreguntaEliminar, Answer::Yes);
    click(eliminar);
    EXPECT_EQ(uno("SELECT COUNT(*) FROM codigos_ensenanza WHERE cod_ens = '310'"), "0");
    EXPECT_EQ(uno("SELECT COUNT(*) FROM codigos_ensenanza"), "2") << "only that row goes";
    EXPECT_TRUE(des->text().isEmpty());
    EXPECT_TRUE(cod->isEnabled());
    EXPECT_FALSE(gra->isEnabled());
}

TEST_F(EditCycleTest, CancelarClosesWithoutSaving)
{
    escribe(des, "NUEVO");
    QPointer<QWidget> ventana = window.get();
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    click(w<QPushButton>("btn_can_mod"));
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(uno("SELECT COUNT(*) FROM codigos_ensenanza"), "3");
}

// The key filter of both windows: capitals, the allowed set, and the marks each window drops.
TEST_F(EditCycleTest, KeyFilterUpperCasesAndDropsWhatTheWindowDoesNotAllow)
{
    struct Case {
        const char* typed;
        const char* inFirstWindow;
    };
    const Case cases[] = {
        {"a", "A"}, {"é", "É"}, {"ñ", "Ñ"}, {"'", ""}, {".", ""}, {"/", ""}, {",", ""},
        {"ü", ""},  {"-", "-"}, {"#", "#"}, {"%", "%"}, {"7", "7"}, {" ", " "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        des->clear();
        escribe(des, QString::fromUtf8(c.typed));
        EXPECT_EQ(des->text(), QString::fromUtf8(c.inFirstWindow));
    }
    des->clear();
    QTest::keyClick(des, Qt::Key_Escape);
    EXPECT_TRUE(des->text().isEmpty());
    EXPECT_TRUE(window->isVisible()) << "Esc is swallowed";

    EXPECT_TRUE(pasaFiltroVentana(QChar(u'Ñ'), {}));
    EXPECT_FALSE(pasaFiltroVentana(QLatin1Char('-'), {})) << "the second window drops - and #";
    EXPECT_FALSE(pasaFiltroVentana(QLatin1Char('#'), {}));
}

}  // namespace
