/*
 * Drives the finance reports window, a single form that shows one of several frames according to
 * the mode it is opened with. Most tests follow the receipt query: criteria are checked, the grid
 * is filled, and the result can be cancelled, printed as a report by state, or opened on a row to
 * change its folio. The window is built through the registry, so the check of privileges runs as
 * well. The clock is fixed at 15 March 2024, which decides the default years and dates, and
 * expected messages must be scripted before the action that raises them.
 */
#include "finance/cashdesk/ui/form_informesfnza.h"

#include "../consulta_boletas_fixture.h"
#include "common/conexion.h"
#include "common/reloj.h"
#include "common/ui/anchos.h"
#include "common/ui/informes.h"
#include "finance/cashdesk/ui/frm_cambfolioblta.h"
#include "finance/cashdesk/ui/ventanas.h"
#include "platform/ui/grid.h"
#include "testkit/capturas.h"
#include "testkit/informe_en_pdf.h"
#include "testkit/pdf_text.h"
#include "testkit/registro_ventanas.h"
#include "testkit/scripted_dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QClipboard>
#include <QGuiApplication>
#include <QTest>

using namespace kalmeo;
using namespace kalmeo::finance;

namespace {

class FormInformesFnzaTest : public test::ConsultaBoletasTest {
protected:
    void SetUp() override
    {
        ConsultaBoletasTest::SetUp();
        common::LoginState& s = common::loginState();
        s.CargoUsuario = "#ADM#";
        s.AccesoFinanzas = true;
        s.RutaApp = carpeta.path() + "/";
        common::ConexionBD = db.shared();
        registraVentanasCaja(registro);
    }
    void TearDown() override
    {
        // The window goes first, while the connection it works with is still in place.
        ventana_.reset();
        common::ConexionBD.reset();
        ConsultaBoletasTest::TearDown();
    }

    // Builds the window through its registered factory and shows it, since isVisible is false for
    // the children of a window not shown. A refused opening gives a null pointer. The fixture owns
    // the window and the next call replaces it, so a pointer from an earlier call must not be used
    // afterwards.
    Form_InformesFnza* abre(const QString& modo)
    {
        ventana_.reset(dynamic_cast<Form_InformesFnza*>(
            registro.fabricas.value("Form_InformesFnza")(common::OpenContext{"Form_InformesFnza", modo, modo})));
        if (ventana_)
            ventana_->show();
        return ventana_.get();
    }

    // The first cells of a row as a list. The default of three covers running number, folio and
    // state; a fourth adds the campus.
    static QStringList fila(const platform::FlexGrid& g, int r, int hasta = 3)
    {
        QStringList t;
        for (int c = 0; c < hasta; ++c)
            t << g.textMatrix(r, c);
        return t;
    }
    // Reads the data stored with each entry, not its visible text, because the data is what the
    // tests look entries up by.
    static QStringList claves(const QComboBox* c)
    {
        QStringList l;
        for (int i = 0; i < c->count(); ++i)
            l << c->itemData(i).toString();
        return l;
    }

    QTemporaryDir carpeta;
    test::ScriptedDialogs dialogs;
    test::RegistroVentanas registro;
    std::unique_ptr<Form_InformesFnza> ventana_;
    // Gives the tests a fixed today. Without it, the expected year 2024 and date of 15 March would
    // depend on the day of the run.
    common::RelojFijo reloj_{QDate(2024, 3, 15)};
};

TEST_F(FormInformesFnzaTest, CadaModoSuFrameYSusSelectores)
{
    // The levels are inserted against their ord_ens, so finding PREKINDER first in the list shows
    // that it is sorted by that column.
    cn.execute("INSERT INTO codigos_ensenanza (cod_ens, des_ens, ord_ens) VALUES ('110', 'ENSEÑANZA BASICA', 2), "
               "('996', 'PREKINDER', 1)");
    struct Caso {
        const char* modo;
        const char* titulo;
        // A pointer to member, because every case opens a new window and the frame has to be read
        // from that one.
        QGroupBox* Form_InformesFnza::*frame;
    };
    const Caso casos[] = {
        {"ppcursoanual", "Pagos Por Curso", &Form_InformesFnza::Frame_PCursos_Anual},
        {"credyabonos", "Créditos y Abonos", &Form_InformesFnza::Frame_CredyAbonos},
        {"libroboletas", "Libro de Boletas", &Form_InformesFnza::Frame_Libro_Boletas},
        {"foliosnotrat", "Comprobación de Folios", &Form_InformesFnza::Frame_Folios_Notrat},
        {"consultaboletas", "Consulta de Boletas", &Form_InformesFnza::Frame_ConsBol},
    };
    for (const Caso& c : casos) {
        Form_InformesFnza* v = abre(QString::fromLatin1(c.modo));
        ASSERT_NE(v, nullptr) << c.modo;
        EXPECT_EQ(v->windowTitle(), QString::fromUtf8(c.titulo)) << c.modo;
        // Each mode is checked against the frames of all five cases: its own must be visible and
        // the other four hidden. Comparing addresses tells whether otro is the current case.
        for (const Caso& otro : casos)
            EXPECT_EQ((v->*otro.frame)->isVisible(), &otro == &c) << c.modo << " " << otro.modo;
        test::GuardaCapturaComoSeVe(*v, (std::string("informesfnza_") + c.modo).c_str());
    }
    Form_InformesFnza* v = abre("ppcursoanual");
    EXPECT_EQ(v->cmb_modalidad->itemText(0), "PREKINDER");
    EXPECT_EQ(v->Combo1->currentText(), "2024");
    EXPECT_EQ(v->Combo1->itemText(v->Combo1->count() - 1), "2005");
    EXPECT_TRUE(v->opt_destino_cartola[0]->isChecked());
    v = abre("credyabonos");
    EXPECT_EQ(v->CodigosColegio, (QStringList{"QRA001", "QRB001", "QRZ001"}));
    EXPECT_EQ(v->Cmb_anho->currentText(), "2024");
    EXPECT_TRUE(v->Opt_TipoCyA[1]->isChecked());
    EXPECT_FALSE(v->Grd_Datos_CyA[0]->isVisible());
    v = abre("foliosnotrat");
    EXPECT_EQ(claves(v->IC4).size(), v->IC4->count());
    test::GuardaCapturaComoSeVe(*abre("consultaboletas"), "informesfnza_consulta");
    dialogs.verify();
}

TEST_F(FormInformesFnzaTest, LaConsultaAbreConSusSelectoresLlenos)
{
    Form_InformesFnza* v = abre("consultaboletas");
    ASSERT_NE(v, nullptr);
    // This list leaves out QRZ001, which the credits and payments mode does offer.
    EXPECT_EQ(claves(v->Cmb_Colegios), (QStringList{"QRA001", "QRB001"}));
    EXPECT_EQ(v->Cmb_Colegios->currentIndex(), 1);
    EXPECT_EQ(claves(v->Cmb_Estado_Bol), (QStringList{"2oo4", "aprb", "nula", "all"}));
    EXPECT_EQ(v->Cmb_Estado_Bol->currentData().toString(), "all");
    EXPECT_EQ(v->Cmb_Procedencia->currentData().toString(), "all");
    EXPECT_EQ(v->Cmb_Agno->count(), 21);
    // The current year is at index 1, so the list also holds an entry above it.
    EXPECT_EQ(v->Cmb_Agno->currentIndex(), 1);
    EXPECT_EQ(v->Cmb_Agno->currentText(), "2024");
    EXPECT_EQ(v->Lst_Campos_Grilla->count(), 14);
    EXPECT_EQ(v->Dtp_Fec_Ini->date(), QDate(2024, 3, 15));
    EXPECT_EQ(v->Grd_Cons->colWidth(13), 2000);
    // Column 0 is the running number and is not in the list, so item i governs column i + 1: item
    // 12 hides column 13. Hiding means a width of 0, and ticking the item again must bring back
    // the 2000 it had.
    v->Lst_Campos_Grilla->item(12)->setCheckState(Qt::Unchecked);
    EXPECT_EQ(v->Grd_Cons->colWidth(13), 0);
    EXPECT_EQ(v->Grd_Cons->colWidth(0), 500);
    v->Lst_Campos_Grilla->item(12)->setCheckState(Qt::Checked);
    EXPECT_EQ(v->Grd_Cons->colWidth(13), 2000);
    // "Desde" is copied into "Hasta", which then changes alone.
    v->Txt_FolioINI_Cons->setText("120");
    EXPECT_EQ(v->Txt_FolioFIN_Cons->text(), "120");
    v->Txt_FolioFIN_Cons->setText("130");
    EXPECT_EQ(v->Txt_FolioINI_Cons->text(), "120");

    // Without campuses of the school the campus picker offers "Todos" alone.
    cn.execute("DELETE FROM hist_cod_colegio");
    v = abre("consultaboletas");
    EXPECT_EQ(claves(v->Cmb_Colegios), QStringList{"all"});
    // The missing-folio frame says there is no campus and opens nonetheless.
    dialogs.expectMessage("No se encontro la informacion del establecimiento.");
    v = abre("foliosnotrat");
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->IC4->count(), 0);
    dialogs.verify();
}

// The mode differs from consultaboletas in its capitals alone and is not recognised: names of
// modes are compared exactly. The window opens with no frame, no title and empty pickers, yet the
// correction of campuses in the database still takes place, moving a receipt from QRM001 to the
// QRA001 set in CODVQ.
TEST_F(FormInformesFnzaTest, UnModoDesconocidoSoloArreglaElColegio)
{
    cn.execute("INSERT INTO cfg (param, valor) VALUES ('CODVQ', 'QRA001')");
    const qint64 vieja = inserta(900, QDate(2024, 3, 1), QDate(2024, 3, 1), 1, "aprb", "QRM001", "1-9", "2-7");
    Form_InformesFnza* v = abre("ConsultaBoletas");
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->frameDelModo(), nullptr);
    EXPECT_TRUE(v->windowTitle().isEmpty());
    EXPECT_EQ(v->Cmb_Colegios->count(), 0);
    EXPECT_EQ(texto("SELECT colegio FROM fnza_boletas WHERE folio_blta = ?", {vieja}), "QRA001");
}

TEST_F(FormInformesFnzaTest, SinElItemDelMenuNoAbre)
{
    common::LoginState& s = common::loginState();
    // Three things are taken away together, the role, the finance access and the list of
    // privileges, so that none of them can open the window by itself.
    s.CargoUsuario = "#FIN#";
    s.AccesoFinanzas = false;
    s.PrivilegiosUsuario.clear();
    dialogs.expectMessage("privilegios");
    EXPECT_EQ(abre("consultaboletas"), nullptr);
    dialogs.expectMessage("privilegios");
    EXPECT_EQ(abre("libroboletas"), nullptr);
    dialogs.verify();
}

// With the state on "all", a folio range is walked number by number and the gaps are listed as "No
// Emitida". From 100 to 105 there are six numbers but seven rows, because 104 exists at two
// campuses; 102, 103 and 105 are the three missing.
TEST_F(FormInformesFnzaTest, RecorridoDeFoliosEnLaGrilla)
{
    emitida(100, QDate(2024, 3, 5), {{1000, QDate(2024, 3, 10)}});
    anulada(101, QDate(2024, 3, 5), QDate(2024, 3, 6));
    emitida(104, QDate(2024, 3, 5), {{2000, QDate(2024, 4, 10)}});
    emitida(104, QDate(2024, 3, 5), {{3000, QDate(2024, 4, 10)}}, "QRB001");
    Form_InformesFnza* v = abre("consultaboletas");
    v->Cmb_Colegios->setCurrentIndex(-1);  // every campus
    v->Chk_Folio->setChecked(true);
    v->Txt_FolioINI_Cons->setText("100");
    v->Txt_FolioFIN_Cons->setText("105");
    v->Btn_Cons_Bol->click();
    const platform::FlexGrid& g = *v->Grd_Cons;
    // The header, seven results and one blank row at the end make nine. The blank row is not
    // counted by filasConsulta.
    ASSERT_EQ(g.rows(), 9);
    EXPECT_EQ(fila(g, 1), (QStringList{"1", "100", "Cancelada"}));
    EXPECT_EQ(fila(g, 2), (QStringList{"2", "101", "Anulada"}));
    EXPECT_EQ(fila(g, 3), (QStringList{"3", "102", "No Emitida"}));
    EXPECT_EQ(fila(g, 4), (QStringList{"4", "103", "No Emitida"}));
    EXPECT_EQ(fila(g, 5, 4), (QStringList{"5", "104", "Cancelada", "QRA001"}));
    EXPECT_EQ(fila(g, 6, 4), (QStringList{"6", "104", "Cancelada", "QRB001"}));
    EXPECT_EQ(fila(g, 7), (QStringList{"7", "105", "No Emitida"}));
    EXPECT_TRUE(g.textMatrix(8, 1).isEmpty());
    EXPECT_EQ(v->filasConsulta(), 7);
    EXPECT_EQ(v->Num_Fol_Fal->text(), "3");
    // The colour follows the state, one for "Cancelada" and another for "Anulada", and reaches the
    // last column. An invalid colour means that the cell has none of its own, as for a folio not
    // issued.
    EXPECT_EQ(g.cellBackColor(1, 1), QColor(192, 255, 192));
    EXPECT_EQ(g.cellBackColor(2, 14), QColor(255, 192, 255));
    EXPECT_FALSE(g.cellBackColor(3, 1).isValid());
    EXPECT_TRUE(v->btn_impri_boletas->isEnabled());
    test::GuardaCapturaComoSeVe(*v, "informesfnza_recorrido");

    // Another state: no walk, only the listed receipts, no missing count.
    v->Cmb_Estado_Bol->setCurrentIndex(v->Cmb_Estado_Bol->findData("nula"));
    v->Btn_Cons_Bol->click();
    EXPECT_EQ(v->filasConsulta(), 1);
    EXPECT_EQ(v->Num_Fol_Fal->text(), "0");

    // "Hasta" below "Desde": nothing listed, nothing counted, nothing to print.
    v->Cmb_Estado_Bol->setCurrentIndex(v->Cmb_Estado_Bol->findData("all"));
    // The 9 is a marker. Finding it again shows that a reversed range leaves the count untouched,
    // where writing 0 would claim that no folio is missing.
    v->Num_Fol_Fal->setText("9");
    v->Txt_FolioINI_Cons->setText("105");
    v->Txt_FolioFIN_Cons->setText("100");
    v->Btn_Cons_Bol->click();
    EXPECT_EQ(v->filasConsulta(), 0);
    EXPECT_EQ(v->Num_Fol_Fal->text(), "9");
    EXPECT_FALSE(v->btn_impri_boletas->isEnabled());
    dialogs.verify();
}

TEST_F(FormInformesFnzaTest, LoTecleadoSeRevisaAntesDeConsultar)
{
    Form_InformesFnza* v = abre("consultaboletas");
    // No criterion is ticked yet, so the query is refused as a whole.
    dialogs.expectMessage("Seleccione una opción de busqueda");
    v->Btn_Cons_Bol->click();
    // An amount that is not one is refused, naming the box.
    v->Chk_Monto->setChecked(true);
    v->Txt_Monto_Ini->setText("abc");
    dialogs.expectMessage("Monto Desde");
    v->Btn_Cons_Bol->click();
    // Each criterion is cleared before the next one is tried, so that a message can come from one
    // cause alone.
    v->Chk_Monto->setChecked(false);
    // A date range with no date chosen under "Buscar por" lists nothing, and says why.
    v->Chk_Fecha->setChecked(true);
    dialogs.expectMessage("Elija en \"Buscar por\" la fecha");
    v->Btn_Cons_Bol->click();
    EXPECT_EQ(v->filasConsulta(), 0);
    v->Chk_Fecha->setChecked(false);
    // A walk longer than the setting is refused before the query.
    cn.execute("INSERT INTO cfg (param, valor) VALUES ('ConsultaBoletasMaxFolios', '100')");
    v = abre("consultaboletas");
    v->Chk_Folio->setChecked(true);
    v->Txt_FolioINI_Cons->setText("1");
    v->Txt_FolioFIN_Cons->setText("101");
    dialogs.expectMessage("101 folios");
    v->Btn_Cons_Bol->click();
    EXPECT_EQ(v->filasConsulta(), 0);
    dialogs.verify();
    // The boxes take no more than their columns.
    EXPECT_GT(common::LargoCaja(v->TextRun), 0);
    EXPECT_LE(common::LargoCaja(v->TextRun), 15);
}

TEST_F(FormInformesFnzaTest, UnMontoConPuntosYUnTextoPegadoDemasiadoLargo)
{
    emitida(300, QDate(2024, 3, 5), {{150000, QDate(2024, 3, 10)}});
    // The receipt for 150 is the decoy: if the point were read as a decimal sign, the query would
    // find 301 and not 300.
    emitida(301, QDate(2024, 3, 5), {{150, QDate(2024, 3, 10)}});
    Form_InformesFnza* v = abre("consultaboletas");
    v->Cmb_Colegios->setCurrentIndex(v->Cmb_Colegios->findData("QRA001"));
    // "150.000" typed is 150,000 pesos, not 150.
    v->Chk_Monto->setChecked(true);
    v->Txt_Monto_Ini->setText("150.000");
    EXPECT_EQ(v->Txt_Monto_Fin->text(), "150.000");
    v->Btn_Cons_Bol->click();
    ASSERT_EQ(v->filasConsulta(), 1);
    EXPECT_EQ(v->Grd_Cons->textMatrix(1, 1), "300");
    EXPECT_EQ(v->Grd_Cons->textMatrix(1, 8), "150.000");

    // A paste longer than its box is refused naming the box's field; the box, and the "Hasta" its
    // "Desde" copies into, keep what they had.
    v->Chk_Folio->setChecked(true);
    v->Chk_Run->setChecked(true);
    struct Caso {
        QLineEdit* caja;
        const char* campo;
    };
    const Caso casos[] = {{v->Txt_FolioINI_Cons, "Folio Desde"}, {v->Txt_FolioFIN_Cons, "Folio Hasta"},
                          {v->Txt_Monto_Ini, "Monto Desde"},     {v->Txt_Monto_Fin, "Monto Hasta"},
                          {v->TextRun, "Rut"}};
    // Filling the two "Desde" boxes also fills their "Hasta" boxes, so each box holds a value that
    // a bad paste could spoil.
    v->Txt_FolioINI_Cons->setText("12");
    v->Txt_Monto_Ini->setText("500");
    QGuiApplication::clipboard()->setText(QString(60, QLatin1Char('9')));
    for (const Caso& c : casos) {
        // The values are taken again for each case, before the paste, including both "Hasta"
        // boxes, which a refused paste in "Desde" could still change through the copying.
        const QString antes = c.caja->text();
        const QString hastaFolio = v->Txt_FolioFIN_Cons->text();
        const QString hastaMonto = v->Txt_Monto_Fin->text();
        {
            test::ScriptedDialogs d;
            d.expectMessage(QString::fromUtf8(c.campo));
            c.caja->setFocus();
            // With all the text selected a paste would replace it, so a paste that was cut short
            // and let through could not pass for the old value.
            c.caja->selectAll();
            QTest::keyClick(c.caja, Qt::Key_V, Qt::ControlModifier);
        }
        EXPECT_EQ(c.caja->text(), antes) << c.campo;
        EXPECT_EQ(v->Txt_FolioFIN_Cons->text(), hastaFolio) << c.campo;
        EXPECT_EQ(v->Txt_Monto_Fin->text(), hastaMonto) << c.campo;
    }
}

TEST_F(FormInformesFnzaTest, CancelarDetieneElLlenado)
{
    // Enough rows for the fill to be still running when the cancel click is handled.
    for (int i = 0; i < 300; ++i)
        emitida(1000 + i, QDate(2024, 3, 1), {{1000, QDate(2024, 3, 10)}});
    const QString colacion = texto("SELECT @@collation_connection");
    Form_InformesFnza* v = abre("consultaboletas");
    v->Cmb_Colegios->setCurrentIndex(v->Cmb_Colegios->findData("QRA001"));
    v->Chk_Monto->setChecked(true);
    v->Txt_Monto_Ini->setText("0");
    v->Txt_Monto_Fin->setText("5000");
    // A marker again: a cancelled fill must not write a count, since it has not seen the whole
    // range.
    v->Num_Fol_Fal->setText("7");
    // "Cancelar" pressed while the fill runs; "Consultar" waits meanwhile.
    bool consultarEsperaba = false;
    // The timer fires once control returns to the event loop, which here happens inside the click
    // on "Consultar" while the grid is being filled. It works only as long as the fill lets events
    // through; the values are noted before the cancel click, which changes them.
    QTimer::singleShot(0, v, [v, &consultarEsperaba] {
        consultarEsperaba = !v->Btn_Cons_Bol->isEnabled() && v->Btn_Cancelar->isEnabled();
        v->Btn_Cancelar->click();
    });
    v->Btn_Cons_Bol->click();
    EXPECT_TRUE(consultarEsperaba);
    // The row where it stops depends on when events are handled, so the test asks for a range: at
    // least one row and fewer than 300. The rows already listed remain and can be printed.
    EXPECT_GE(v->filasConsulta(), 1);
    EXPECT_LT(v->filasConsulta(), 300);
    EXPECT_EQ(v->Num_Fol_Fal->text(), "7");
    EXPECT_TRUE(v->btn_impri_boletas->isEnabled());
    EXPECT_TRUE(v->Btn_Cons_Bol->isEnabled());
    // The next query starts afresh.
    v->Btn_Cons_Bol->click();
    // All 300 rows show that the earlier cancellation does not carry over to a new query.
    EXPECT_EQ(v->filasConsulta(), 300);
    EXPECT_EQ(v->Num_Fol_Fal->text(), "0");
    // The connection keeps its own collation after the queries.
    EXPECT_EQ(texto("SELECT @@collation_connection"), colacion);
}

TEST_F(FormInformesFnzaTest, ElInformePorOpcion)
{
    emitida(100, QDate(2024, 3, 5), {{1000, QDate(2024, 3, 10)}});
    anulada(101, QDate(2024, 3, 5), QDate(2024, 3, 6));
    Form_InformesFnza* v = abre("consultaboletas");
    v->Cmb_Colegios->setCurrentIndex(v->Cmb_Colegios->findData("QRA001"));
    v->Chk_Folio->setChecked(true);
    // The range gives one row of each kind: 100 paid, 101 annulled and 102 not issued. Each report
    // option can then be told by the states it includes and leaves out.
    v->Txt_FolioINI_Cons->setText("100");
    v->Txt_FolioFIN_Cons->setText("102");
    v->Btn_Cons_Bol->click();
    ASSERT_EQ(v->filasConsulta(), 3);
    test::InformeEnPdf pdf(common::CrystalReport(), carpeta.path(), "consulta");
    struct Caso {
        QRadioButton* opcion;
        const char* titulo;
        QStringList estan, noEstan;
    };
    // The title for issued receipts is also the beginning of the general one, so the lists of
    // states present and absent are what tell those two reports apart.
    const Caso casos[] = {
        {v->opt_todas, "Informe Consulta de Boletas Emitidas General", {"Cancelada", "Anulada", "No Emitida"}, {}},
        {v->opt_emitidas, "Informe Consulta de Boletas Emitidas", {"Cancelada"}, {"Anulada", "No Emitida"}},
        {v->opt_noemitidas, "Informe Consulta de Boletas No Emitidas", {"No Emitida"}, {"Cancelada", "Anulada"}},
        {v->opt_nulas, "Informe Consulta de Boletas Nulas", {"Anulada"}, {"Cancelada", "No Emitida"}},
    };
    for (const Caso& c : casos) {
        c.opcion->setChecked(true);
        dialogs.expectMessage("¿Desea Imprimir Reporte?", platform::Answer::Yes);
        v->btn_impri_boletas->click();
        dialogs.verify();
        // Checked before back() is called, which needs at least one file. The files pile up over
        // the loop, so the last one belongs to the current option.
        ASSERT_FALSE(pdf.archivos.isEmpty());
        const QString t = test::pdfText(pdf.archivos.back());
        EXPECT_TRUE(t.contains(QString::fromUtf8(c.titulo))) << c.titulo;
        for (const QString& e : c.estan)
            EXPECT_TRUE(t.contains(e)) << c.titulo << " " << e.toStdString();
        for (const QString& e : c.noEstan)
            EXPECT_FALSE(t.contains(e)) << c.titulo << " " << e.toStdString();
    }
    EXPECT_EQ(pdf.archivos.size(), 4);
    test::GuardaPdfCaptura(pdf.archivos.front(), "informesfnza_consulta_boletas");
    // The report leaves no filter behind for the next one.
    EXPECT_TRUE(common::CrystalReport().selectionFilters().isEmpty());
}

TEST_F(FormInformesFnzaTest, DobleClicAbreElCambioDeFolio)
{
    emitida(150, QDate(2024, 3, 5), {{1000, QDate(2024, 3, 10)}});
    Form_InformesFnza* v = abre("consultaboletas");
    v->Cmb_Colegios->setCurrentIndex(v->Cmb_Colegios->findData("QRA001"));
    v->Chk_Folio->setChecked(true);
    v->Txt_FolioINI_Cons->setText("150");
    // Filling "Desde" is enough, as it is copied into "Hasta" and the range becomes the single
    // folio 150.
    v->Btn_Cons_Bol->click();
    ASSERT_EQ(v->filasConsulta(), 1);
    emit v->Grd_Cons->cellDoubleClicked(2, 1);  // the empty row: nothing
    EXPECT_FALSE(v->CambioFolio->isVisible());
    emit v->Grd_Cons->cellDoubleClicked(1, 1);
    EXPECT_TRUE(v->CambioFolio->isVisible());
    EXPECT_EQ(v->CambioFolio->filaAbierta().folioFisico, "150");
    // Results and query are locked while the change is open, because a new query would replace the
    // row being changed.
    EXPECT_FALSE(v->Frame_Resultados->isEnabled());
    EXPECT_FALSE(v->Btn_Cons_Bol->isEnabled());
    // The signals are emitted by hand to test the window's side alone: the first gives the grid
    // row and its new folio, which is written without another query, and the second unlocks the
    // window.
    emit v->CambioFolio->folioCambiado(1, 152);
    emit v->CambioFolio->cerrado();
    EXPECT_EQ(v->Grd_Cons->textMatrix(1, 1), "152");
    EXPECT_TRUE(v->Frame_Resultados->isEnabled());
    EXPECT_TRUE(v->Btn_Cons_Bol->isEnabled());
}

}  // namespace

namespace {

// The receipt book's frame: a clock before the first book year refuses its pickers and the frame
// stays; a failure of the launch comes back in the "ANOMALIA" box with its source chain, and the
// window stays open.
TEST_F(FormInformesFnzaTest, ElLibroDeBoletasYSuAnomalia)
{
    {
        // This clock takes over from the fixture's until the block ends, after which the date is
        // 2024 again and the pickers can be filled.
        common::RelojFijo antes(QDate(2004, 6, 1));
        dialogs.expectMessage("Fecha de Sistema");
        Form_InformesFnza* v = abre("libroboletas");
        ASSERT_NE(v, nullptr);
        EXPECT_TRUE(v->Frame_Libro_Boletas->isVisible());
        EXPECT_EQ(v->IC1->count(), 0);
        dialogs.verify();
    }
    // The setting may already have a row, so it is inserted or overwritten. It names a database
    // that does not exist, which makes the launch of the book fail.
    cn.execute("INSERT INTO cfg (param, valor) VALUES ('BDLegado2004', 'no_existe_2004') "
               "ON DUPLICATE KEY UPDATE valor = 'no_existe_2004'");
    Form_InformesFnza* v = abre("libroboletas");
    ASSERT_GT(v->IC1->count(), 0);
    EXPECT_TRUE(v->Opt_Destino_LibroBol[0]->isChecked());
    // The shared report control must agree with the option ticked in the window: option 0 and
    // destination 0.
    EXPECT_EQ(common::CrystalReport().destination(), 0);
    dialogs.expectMessage("Libro_boletas_reporte");
    v->btn_lib_bol->click();
    dialogs.verify();
    EXPECT_EQ(dialogs.messages().back().title, "ANOMALIA");
    EXPECT_TRUE(v->isVisible());
}

}  // namespace
