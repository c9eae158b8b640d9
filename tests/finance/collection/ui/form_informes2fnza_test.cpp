/*
 * Drives the window that lists guardians in debt and prints their collection letters, from the
 * choice of courses and month to the text of the printed PDF. The fixture loads the debt data,
 * sets the login state and opens the window through the registry in its required mode. A run fills
 * the grid; letters are assigned by the run or by hand in a panel, and both printings go through
 * one shared report object whose output is captured as PDF files. The remaining tests look at what
 * the window may do during a run, after a failed or empty run, and before the first one.
 */
#include "finance/collection/ui/form_informes2fnza.h"

#include "../cartas_legado_datos.h"
#include "common/conexion.h"
#include "common/login_state.h"
#include "common/ui/informes.h"
#include "finance/collection/ui/ventanas_cobranza.h"
#include "menu/comandos_menus.h"
#include "platform/ui/grid.h"
#include "testkit/capturas.h"
#include "testkit/informe_en_pdf.h"
#include "testkit/pdf_text.h"
#include "testkit/registro_ventanas.h"
#include "testkit/scripted_dialogs.h"
#include "testkit/test_database.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>

using namespace kalmeo;
using namespace kalmeo::finance;

namespace {

// Extends the test registry to keep the tool window entries and to create a window in a given
// mode.
class RegistroConHerramientas : public test::RegistroVentanas {
public:
    void registerToolWindow(const common::ToolWindow& t) override { herramientas.push_back(t); }
    // Looks up the factory and calls it directly, so the windows must be registered first. The
    // name serves as both the first and the last field of the context; only modo varies between
    // calls.
    std::unique_ptr<QWidget> creaEnModo(const QString& nombre, const QString& modo)
    {
        return std::unique_ptr<QWidget>(fabricas.value(nombre)(common::OpenContext{nombre, modo, nombre}));
    }
    std::vector<common::ToolWindow> herramientas;
};

class FormInformes2Fnza : public ::testing::Test {
protected:
    // guardado_ copies the login state before the body replaces it. The connection is set and the
    // debt data loaded before a window can be opened.
    FormInformes2Fnza() : guardado_(common::loginState())
    {
        common::LoginState& s = common::loginState();
        s = common::LoginState{};
        s.UsuarioActual = "COBRANZA";
        s.CargoUsuario = "#ADM#";
        s.AnnoActual = "2026";
        s.RutaApp = carpeta.path() + "/";
        common::ConexionBD = db.shared();
        test::CargaCartasLegado(db.connection());
    }
    // Runs before the members are destroyed, so the global connection is released while the test
    // database still exists.
    ~FormInformes2Fnza() override
    {
        common::ConexionBD.reset();
        common::loginState() = guardado_;
    }

    // The registry is a member, not a local, so a test can inspect its entries and ask it for the
    // window again in another mode.
    Form_Informes2Fnza& abre()
    {
        registraVentanasCobranza(registro);
        ventana_.reset(dynamic_cast<Form_Informes2Fnza*>(registro.creaEnModo("Form_Informes2Fnza", "ccobranza").release()));
        EXPECT_NE(ventana_, nullptr);
        ventana_->show();
        return *ventana_;
    }

    // Teaching type "ENSEÑANZA BASICA", every course, the month entry given.
    static void elige(Form_Informes2Fnza& v, int mes, bool incluye = true)
    {
        // setCurrentIndex does not send activated, so the helper sends it to stand for the user's
        // choice. Order matters here: the box for all courses is disabled until a type is chosen,
        // and clicking a disabled box does nothing.
        const int tipo = v.cmb_mod_cob->findText(QString::fromUtf8("ENSEÑANZA BASICA"));
        v.cmb_mod_cob->setCurrentIndex(tipo);
        emit v.cmb_mod_cob->activated(tipo);
        v.chk_todos_cob->click();
        // The month list begins with February, so index 0 is Febrero and index 2 is Abril.
        v.Cmb_mes_ref->setCurrentIndex(mes);
        v.Chk_IncluyeMes->setChecked(incluye);
    }

    // Returns the first hasta cells of a row. Twelve covers the letter's title, body and
    // signature; nine stops after the letter's type.
    static QStringList fila(const platform::FlexGrid& g, int r, int hasta = 12)
    {
        QStringList t;
        for (int c = 0; c < hasta; ++c)
            t << g.textMatrix(r, c);
        return t;
    }

    // Sends the grid's signal directly, so no cell has to be visible and a row without a guardian
    // can be tried too.
    static void dobleClic(Form_Informes2Fnza& v, int fila) { emit v.Grd_Apod_Cob->cellDoubleClicked(fila, 1); }

    // Sending activated is what loads the chosen letter into the panel; changing the index alone
    // would not count as a user's choice.
    static void eligeCarta(Form_Informes2Fnza& v, const QString& texto)
    {
        const int i = v.Cmb_Tipo_Cartas->findText(texto);
        ASSERT_GE(i, 0) << texto.toStdString();
        v.Cmb_Tipo_Cartas->setCurrentIndex(i);
        emit v.Cmb_Tipo_Cartas->activated(i);
    }

    common::LoginState guardado_;
    QTemporaryDir carpeta;
    test::TestDatabase db;
    test::ScriptedDialogs dialogs;
    RegistroConHerramientas registro;
    std::unique_ptr<Form_Informes2Fnza> ventana_;
};

TEST_F(FormInformes2Fnza, AbreDesdeHerramientasYPreguntaElAcceso)
{
    Form_Informes2Fnza& v = abre();
    // Its entry among the sub-area's tool windows.
    const auto entrada = std::find_if(registro.herramientas.begin(), registro.herramientas.end(),
                                      [](const common::ToolWindow& t) { return t.name == "Form_Informes2Fnza"; });
    // Checked before entrada is dereferenced below.
    ASSERT_NE(entrada, registro.herramientas.end());
    EXPECT_EQ(entrada->group, "Finanzas");
    EXPECT_EQ(entrada->caption, QString::fromUtf8("Emisión Cartas de Cobranza"));
    EXPECT_EQ(entrada->mode, "ccobranza");
    EXPECT_EQ(v.windowTitle(), QString::fromUtf8("Emisión Cartas de Cobranza"));
    EXPECT_TRUE(v.Opt_PorCurso->isChecked());
    EXPECT_TRUE(v.Opt_Pantalla->isChecked());
    EXPECT_TRUE(v.Opt_Automatica->isChecked());
    EXPECT_TRUE(v.Chk_IncluyeMes->isChecked());
    EXPECT_FALSE(v.chk_todos_cob->isEnabled());
    EXPECT_FALSE(v.btn_impri_cartas->isEnabled());
    EXPECT_FALSE(v.Frame_Cartas->isVisible());
    EXPECT_EQ(v.Txt_NCartas->text(), "0");
    // An empty grid still has its heading and nine blank rows, so its row count says nothing about
    // how many guardians are listed.
    EXPECT_EQ(v.Grd_Apod_Cob->rows(), 10);
    EXPECT_EQ(v.Grd_Apod_Cob->textMatrix(0, 3), "Nombre apoderado ");
    EXPECT_EQ(v.Grd_Apod_Cob->colWidth(3), 3200);
    // Four texts and the empty entry.
    EXPECT_EQ(v.Cmb_Tipo_Cartas->count(), 5);
    EXPECT_EQ(v.Cmb_Tipo_Cartas->itemText(4), "");
    EXPECT_EQ(v.Cmb_mes_ref->count(), 11);

    // Any other mode does not open it; a user who does not reach its menu item is told so.
    EXPECT_EQ(registro.creaEnModo("Form_Informes2Fnza", "otro"), nullptr);
    // The mode is right this time, so the refusal comes from the role alone, and unlike a wrong
    // mode it is explained to the user.
    common::loginState().CargoUsuario = "#PRO#";
    dialogs.expectMessageExact(QString::fromUtf8(menu::kSinPrivilegios));
    EXPECT_EQ(registro.creaEnModo("Form_Informes2Fnza", "ccobranza"), nullptr);
}

TEST_F(FormInformes2Fnza, CartasAutomaticasYSuImpresion)
{
    Form_Informes2Fnza& v = abre();
    // Nothing has been chosen yet, so the run must stop with this message before it reads any
    // debt.
    dialogs.expectMessageExact("Faltan opciones por seleccionar");
    v.Btn_Generar_Cartas->click();
    dialogs.verify();

    elige(v, 2);  // Abril, included
    ASSERT_EQ(v.lst_cursosinf->count(), 2);
    EXPECT_EQ(v.lst_cursosinf->item(0)->text(), "1 A");
    v.Btn_Generar_Cartas->click();
    dialogs.verify();
    const platform::FlexGrid& g = *v.Grd_Apod_Cob;
    // Two guardians are listed, yet the grid has twelve rows, ten more than that. Code that needs
    // the number of guardians has to use filasListadas().
    EXPECT_EQ(v.filasListadas(), 2);
    EXPECT_EQ(g.rows(), 12);
    EXPECT_EQ(v.Txt_NCartas->text(), "2");
    EXPECT_TRUE(v.btn_impri_cartas->isEnabled());
    EXPECT_TRUE(v.Btn_Generar_Cartas->isEnabled());
    // The three amounts are owed, paid and left: 240.000 - 0 = 240.000 here, and 350.000 - 200.000
    // = 150.000 in the next row. The number after them picks the letter, so 3 gives TERCER AVISO
    // and 2 gives SEGUNDO AVISO.
    EXPECT_EQ(fila(g, 1), (QStringList{"1", QString::fromUtf8("1ºA EB"), "22222222-2", "ROJAS DIAZ LUIS", "240.000", "0",
                                       "240.000", "3", "TERCER AVISO", "ULTIMO AVISO", "Su deuda pasa a cobranza.",
                                       "Gerencia"}));
    EXPECT_EQ(fila(g, 2, 9), (QStringList{"2", QString::fromUtf8("3ºA EB"), "11111111-1", "PEREZ SOTO ANA", "350.000",
                                          "200.000", "150.000", "2", "SEGUNDO AVISO"}));
    EXPECT_EQ(g.textMatrix(3, 2), "");
    test::GuardaCapturaComoSeVe(v, "cartas_legado_corrida");

    // This is the process-wide report object that the window also prints through, which lets the
    // test look at its state after a print.
    auto& cr = common::CrystalReport();
    test::InformeEnPdf pdf(cr, carpeta.path(), "cartas");
    v.btn_impri_cartas->click();
    v.Btn_impri_list->click();
    dialogs.verify();
    // One file for all the letters together and one for the list, in the order of the clicks.
    ASSERT_EQ(pdf.archivos.size(), 2);
    test::GuardaPdfCaptura(pdf.archivos[0], "cartas_legado_cartas");
    test::GuardaPdfCaptura(pdf.archivos[1], "cartas_legado_listado");
    const QString cartas = test::pdfText(pdf.archivos[0]);
    for (const char* t : {"ROJAS DIAZ LUIS", "PEREZ SOTO ANA", "ULTIMO AVISO", "Su deuda pasa a cobranza.", "Abril",
                          "AV. O'HIGGINS 123", "240.000", "150.000", "COLEGIO LOS ANDES"})
        EXPECT_TRUE(cartas.contains(QString::fromUtf8(t))) << t;
    const QString lista = test::pdfText(pdf.archivos[1]);
    // The total of the list is the sum of what is left to pay: 240.000 + 150.000 = 390.000.
    for (const char* t : {"LISTADO DE APODERADOS MOROSOS", "ENSEÑANZA BASICA", "Abril", "22222222-2", "390.000"})
        EXPECT_TRUE(lista.contains(QString::fromUtf8(t))) << t;
    // The slots are emptied after each print; the destination stays.
    EXPECT_TRUE(cr.formula(4).isEmpty());
    // Destination 0 is the screen and 1 the printer; the option buttons change it at once, without
    // waiting for a print.
    EXPECT_EQ(cr.destination(), 0);
    v.Opt_Impresora->setChecked(true);
    EXPECT_EQ(cr.destination(), 1);
    v.Opt_Pantalla->setChecked(true);

    // Without the month itself the letters carry the month before; a new run drops the earlier rows.
    v.Chk_IncluyeMes->setChecked(false);
    // Leaving April out lowers both amounts and counts. The first guardian goes from 240.000 and 3
    // to 160.000 and 2, which means a milder letter. The second goes down to 1, for which no
    // letter is assigned.
    v.Btn_Generar_Cartas->click();
    EXPECT_EQ(v.filasListadas(), 2);
    EXPECT_EQ(fila(g, 1, 9), (QStringList{"1", QString::fromUtf8("1ºA EB"), "22222222-2", "ROJAS DIAZ LUIS", "160.000",
                                          "0", "160.000", "2", "SEGUNDO AVISO"}));
    EXPECT_EQ(fila(g, 2, 9), (QStringList{"2", QString::fromUtf8("3ºA EB"), "11111111-1", "PEREZ SOTO ANA", "250.000",
                                          "160.000", "90.000", "1", ""}));
    v.btn_impri_cartas->click();
    ASSERT_EQ(pdf.archivos.size(), 3);
    EXPECT_TRUE(test::pdfText(pdf.archivos[2]).contains("Marzo"));
}

TEST_F(FormInformes2Fnza, CartaElegidaAManoParaUnoOParaTodos)
{
    Form_Informes2Fnza& v = abre();
    // Set before the run, because in manual mode the run must leave the letter columns blank.
    v.Opt_Manual->setChecked(true);
    elige(v, 2);
    v.Btn_Generar_Cartas->click();
    const platform::FlexGrid& g = *v.Grd_Apod_Cob;
    ASSERT_EQ(v.filasListadas(), 2);
    // mid(8) keeps columns 8 to 11: the letter's type, title, body and signature.
    EXPECT_EQ(fila(g, 1).mid(8), (QStringList{"", "", "", ""}));

    dialogs.expectMessageExact("Apoderado Sin deuda a la fecha, imposible emitir carta");
    // Row 5 is one of the blank rows below the two listed guardians, so the panel must not open.
    dobleClic(v, 5);
    dialogs.verify();
    EXPECT_FALSE(v.Frame_Cartas->isVisible());

    dobleClic(v, 1);
    EXPECT_TRUE(v.Frame_Cartas->isVisible());
    test::GuardaCapturaComoSeVe(v, "cartas_legado_panel");
    // The main frame is disabled while the panel is open, so the grid cannot change under the
    // letter being edited.
    EXPECT_FALSE(v.Frame_Principal->isEnabled());
    dialogs.expectMessageExact("Seleccione Tipo de Carta");
    v.Btn_Aplica_Tipo->click();
    dialogs.verify();
    // Applying without a type leaves the panel open for the user to choose one.
    EXPECT_TRUE(v.Frame_Cartas->isVisible());
    eligeCarta(v, "TERCER AVISO");
    EXPECT_EQ(v.Txt_Titulo->text(), "ULTIMO AVISO");
    EXPECT_EQ(v.Txt_CuotasMora->text(), "3");
    // What the user types goes in upper case.
    v.Txt_Titulo->setFocus();
    // The cursor goes to the end without selecting, so the typed text is added and not written
    // over the loaded title.
    v.Txt_Titulo->end(false);
    QTest::keyClicks(v.Txt_Titulo, " urgente");
    v.Txt_Cuerpo->setFocus();
    v.Txt_Cuerpo->moveCursor(QTextCursor::End);
    QTest::keyClicks(v.Txt_Cuerpo, " pague");
    v.Btn_Aplica_Tipo->click();
    EXPECT_FALSE(v.Frame_Cartas->isVisible());
    EXPECT_TRUE(v.Frame_Principal->isEnabled());
    // Only the typed words are in upper case; the body that came with the letter keeps its own.
    EXPECT_EQ(fila(g, 1).mid(8), (QStringList{"TERCER AVISO", "ULTIMO AVISO URGENTE", "Su deuda pasa a cobranza. PAGUE",
                                              "Gerencia"}));
    EXPECT_EQ(g.textMatrix(2, 8), "");

    // "Todos los apoderados" overwrites every listed row.
    dobleClic(v, 2);
    v.Chk_TodosCartas->setChecked(true);
    eligeCarta(v, "SEGUNDO AVISO");
    v.Btn_Aplica_Tipo->click();
    EXPECT_EQ(g.textMatrix(1, 8), "SEGUNDO AVISO");
    EXPECT_EQ(g.textMatrix(2, 9), "AVISO DE DEUDA");
    // Every listed row means just that: the blank row under the last guardian receives no letter.
    EXPECT_EQ(g.textMatrix(3, 8), "");

    // The empty entry empties the row's letter; the panel's Cancelar changes nothing.
    dobleClic(v, 1);
    eligeCarta(v, "");
    EXPECT_EQ(v.Txt_Titulo->text(), "");
    v.Btn_Aplica_Tipo->click();
    EXPECT_EQ(fila(g, 1).mid(8), (QStringList{"", "", "", ""}));
    // The box for all guardians was ticked in the earlier use of the panel. This row keeps its
    // letter, so the tick must not carry over to the next opening.
    EXPECT_EQ(g.textMatrix(2, 8), "SEGUNDO AVISO");
    dobleClic(v, 2);
    eligeCarta(v, "TERCER AVISO");
    v.Btn_Cancela_Tipo->click();
    EXPECT_EQ(g.textMatrix(2, 8), "SEGUNDO AVISO");
    EXPECT_TRUE(v.Frame_Principal->isEnabled());
}

// While a run writes its rows (the window answering between them) nothing else starts: its buttons
// are off, a second run, a printing or a double-click do nothing; afterwards everything answers.
TEST_F(FormInformes2Fnza, NadaArrancaMientrasCorre)
{
    Form_Informes2Fnza& v = abre();
    elige(v, 2);
    test::InformeEnPdf pdf(common::CrystalReport(), carpeta.path(), "encurso");
    bool visto = false;
    // A timer of zero fires the next time events are processed. The run handles events between
    // rows, so the lambda executes in the middle of it, while the click below has not yet
    // returned.
    QTimer::singleShot(0, &v, [&] {
        visto = true;
        for (QWidget* w : std::initializer_list<QWidget*>{v.Btn_Generar_Cartas, v.btn_impri_cartas, v.Btn_impri_list,
                                                           v.btn_can_cob, v.Frame_Cursos, v.Cmb_mes_ref,
                                                           v.Chk_IncluyeMes, v.Opt_Manual, v.Opt_Impresora})
            EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
        const int antes = v.filasListadas();
        // Called directly because the disabled buttons would swallow a click. This tests the
        // methods' own guard, and the row count must not move.
        v.GeneraCartas();
        EXPECT_EQ(v.filasListadas(), antes);
        v.ImprimeListado();
        dobleClic(v, 1);
        EXPECT_FALSE(v.Frame_Cartas->isVisible());
    });
    v.Btn_Generar_Cartas->click();
    // No events are processed between the click and this line, so a true value proves that the
    // checks ran during the run and were not skipped.
    EXPECT_TRUE(visto);
    dialogs.verify();
    EXPECT_TRUE(pdf.archivos.empty());
    EXPECT_EQ(v.filasListadas(), 2);
    for (QWidget* w : std::initializer_list<QWidget*>{v.Btn_Generar_Cartas, v.btn_impri_cartas, v.Btn_impri_list,
                                                       v.btn_can_cob, v.Frame_Cursos, v.Cmb_mes_ref})
        EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
}

// A run that fails after the grid was prepared leaves no earlier guardian to print or to choose:
// "Imprimir Cartas", still on, says there is nothing to print and prints nothing.
TEST_F(FormInformes2Fnza, UnaCorridaFallidaNoDejaFilasAnteriores)
{
    Form_Informes2Fnza& v = abre();
    elige(v, 2);
    v.Btn_Generar_Cartas->click();
    ASSERT_EQ(v.filasListadas(), 2);
    // The first run succeeded, so renaming a table it needs makes only the second one fail, once
    // the grid has been emptied.
    db.connection().execute("RENAME TABLE anualidad_x_apo TO anualidad_x_apo_fuera");
    dialogs.expectMessage("anualidad_x_apo");
    v.Btn_Generar_Cartas->click();
    dialogs.verify();
    EXPECT_EQ(v.filasListadas(), 0);
    test::InformeEnPdf pdf(common::CrystalReport(), carpeta.path(), "fallida");
    // The button is still on from the first run, so printing must look at the listed rows and not
    // rely on the button being off.
    ASSERT_TRUE(v.btn_impri_cartas->isEnabled());
    dialogs.expectMessage("No hay cartas que imprimir");
    v.btn_impri_cartas->click();
    dialogs.verify();
    EXPECT_TRUE(pdf.archivos.empty());
    // Row 1 held a guardian before the failed run. The panel stays closed, so nothing of that
    // guardian can be chosen any more.
    dobleClic(v, 1);
    EXPECT_FALSE(v.Frame_Cartas->isVisible());
}

// A run that lists nobody (the kinder course owes nothing before February) after one that listed
// two: the counter shows 0 and "Imprimir Cartas" stays on, as the earlier run left it; pressed, it
// says there is nothing to print, on the screen or on the printer. The list still prints, empty.
TEST_F(FormInformes2Fnza, UnaCorridaSinDeudoresNoImprimeCartasYLoDice)
{
    Form_Informes2Fnza& v = abre();
    elige(v, 2);
    v.Btn_Generar_Cartas->click();
    ASSERT_EQ(v.filasListadas(), 2);
    const int tipo = v.cmb_mod_cob->findText("EDUCACION PARVULARIA");
    ASSERT_GE(tipo, 0);
    v.cmb_mod_cob->setCurrentIndex(tipo);
    emit v.cmb_mod_cob->activated(tipo);
    // A click toggles the box, so clicking it when it is already ticked would deselect the
    // courses; the assertions below confirm that all of them are selected.
    if (!v.chk_todos_cob->isChecked())
        v.chk_todos_cob->click();
    ASSERT_EQ(v.lst_cursosinf->selectedItems().size(), v.lst_cursosinf->count());
    ASSERT_GT(v.lst_cursosinf->count(), 0);
    v.Cmb_mes_ref->setCurrentIndex(0);  // Febrero, without it: January only
    v.Chk_IncluyeMes->setChecked(false);
    v.Btn_Generar_Cartas->click();
    dialogs.verify();
    EXPECT_EQ(v.filasListadas(), 0);
    EXPECT_EQ(v.Txt_NCartas->text(), "0");
    EXPECT_EQ(v.Grd_Apod_Cob->textMatrix(1, 2), "");
    ASSERT_TRUE(v.btn_impri_cartas->isEnabled());

    test::InformeEnPdf pdf(common::CrystalReport(), carpeta.path(), "sindeudores");
    // Both destinations are tried, since the refusal must not depend on where the letters would
    // go.
    for (QRadioButton* destino : {v.Opt_Pantalla, v.Opt_Impresora}) {
        destino->setChecked(true);
        dialogs.expectMessageExact(
            QString::fromUtf8("No hay cartas que imprimir: la última generación no listó apoderados con deuda."));
        v.btn_impri_cartas->click();
        dialogs.verify();
    }
    EXPECT_TRUE(pdf.archivos.empty()) << "no letter printed";
    v.Opt_Pantalla->setChecked(true);
    v.Btn_impri_list->click();
    dialogs.verify();
    // The only file is the list: the two refused attempts above left none.
    ASSERT_EQ(pdf.archivos.size(), 1u);
    EXPECT_TRUE(test::pdfText(pdf.archivos[0]).contains("LISTADO DE APODERADOS MOROSOS"));
}

TEST_F(FormInformes2Fnza, ListadoAntesDeUnaCorrida)
{
    Form_Informes2Fnza& v = abre();
    test::InformeEnPdf pdf(common::CrystalReport(), carpeta.path(), "lista");
    // No type, course or month has been chosen. Generating letters would be refused in this state,
    // but the list prints anyway with its heading.
    v.Btn_impri_list->click();
    dialogs.verify();
    ASSERT_EQ(pdf.archivos.size(), 1);
    EXPECT_TRUE(test::pdfText(pdf.archivos[0]).contains("LISTADO DE APODERADOS MOROSOS"));
}

}  // namespace
