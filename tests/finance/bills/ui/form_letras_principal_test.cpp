// The bills window driven offscreen on the private server: its two panels, the guardian search,
// the work table behind the student list, the acceptor, and "&Generar Letras" with its checks in
// order, handing the bills to a list that stands for the bills list window.

#include "finance/bills/ui/form_letras_principal.h"
#include "finance/bills/ui/form_letras_datos.h"

#include "common/login_state.h"
#include "finance/bills/demo_letras.h"

#include "common/conexion.h"
#include "common/impresoras.h"
#include "common/ui/anchos.h"
#include "common/ui/window_opener.h"
#include "platform/ui/grid.h"
#include "testkit/scripted_dialogs.h"

#include "finance/bills/letras_fixture.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QFocusEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

using namespace kalmeo;
using namespace kalmeo::finance;
using kalmeo::platform::Answer;
using kalmeo::test::kGuardian;
using kalmeo::test::kHija;
using kalmeo::test::kHijo;
using kalmeo::test::ScriptedDialogs;

namespace {

// The tests type this RUT as "7.654.321-6"; the stored form drops the dots and pads the number to
// eight digits with a zero, so comparing against the typed text would fail.
const QString kOtro = QStringLiteral("07654321-6");  // another acceptor, as ValidaRut writes it

// Stands for the bills list window: keeps what a run hands it.
class ListaLetras final : public QWidget, public DestinoLetras {
public:
    // Both vectors are emptied here, so what a test reads afterwards belongs to the last run
    // alone. The window under test calls this on a list that is already open; a list opened by the
    // run itself is not told, so its corridas stays 0.
    void IniciaCorrida() override
    {
        ++corridas;
        nuevas.clear();
        guardadas.clear();
    }
    // Proposed bills and stored ones arrive by separate calls and are kept apart as copies, so a
    // test can read them after the run has ended.
    void Lista_Letra(const FilaLetra& f) override { nuevas.push_back(f); }
    void Lista_LetraRep(const FilaLetra& f) override { guardadas.push_back(f); }
    int corridas = 0;
    std::vector<FilaLetra> nuevas, guardadas;
};

// Opens the bills list (and the bills window again) as the main window would.
class Ventanas final : public common::WindowOpener {
public:
    void registerWindow(const QString&, common::WindowFactory) override {}
    // Each request is logged before the name is looked at, even one that ends in nullptr. The
    // entry reads name:mode plus an optional suffix, so opening the list without a mode gives
    // "Form_Letras_Datos:" and a fresh bills window gives "Form_Letras_Principal:individual:sin
    // menus". The pointers returned stay owned by the unique_ptr members, so a caller must not
    // delete them.
    QWidget* openWindow(const QString& name, const common::OpenOptions& options) override
    {
        abiertas << name + QLatin1Char(':') + options.mode.value_or(QString()) +
                        (options.menusOff ? QStringLiteral(":sin menus") : QString());
        if (name == QLatin1String("Form_Letras_Datos")) {
            if (conVentanaDatos) {
                if (!datos)
                    datos = std::make_unique<Form_Letras_Datos>();
                return datos.get();
            }
            if (!lista)
                lista = std::make_unique<ListaLetras>();
            return lista.get();
        }
        if (name == QLatin1String("Form_Letras_Principal")) {
            // Unlike the list, this window is built anew each time; the assignment destroys the
            // one opened before it.
            otra = std::make_unique<Form_Letras_Principal>(options.mode.value_or(QString()));
            return otra.get();
        }
        return nullptr;
    }
    QWidget* findWindow(const QString& name) const override
    {
        // Null until a list exists, which is how a run can tell that it must open one. A test may
        // also put a list straight into the member to play one left open.
        if (name != QLatin1String("Form_Letras_Datos"))
            return nullptr;
        // The cast gives the conditional a common type: pointers to the two list classes do not
        // convert to each other, but both convert to QWidget*.
        return conVentanaDatos ? static_cast<QWidget*>(datos.get()) : lista.get();
    }
    void registerToolWindow(const common::ToolWindow&) override {}

    QStringList abiertas;
    bool conVentanaDatos = false;  // the bills list window itself instead of the stand-in
    std::unique_ptr<ListaLetras> lista;
    std::unique_ptr<Form_Letras_Datos> datos;
    std::unique_ptr<Form_Letras_Principal> otra;
};

// The fixture's year: this year or the next while the calendar allows, else put in the list.
void eligeAnno(Form_Letras_Principal& w, const QString& anno = QStringLiteral("2026"))
{
    // The window offers only the current year and the next, while the fixture's plan is for 2026.
    // Without this step the tests would depend on the day they run.
    if (w.Cmb_IndAnho_Letras->findText(anno) < 0)
        w.Cmb_IndAnho_Letras->addItem(anno);
    // The index is looked up again because the year may have just been appended, at a place
    // unknown until then.
    w.Cmb_IndAnho_Letras->setCurrentIndex(w.Cmb_IndAnho_Letras->findText(anno));
}

// Each test gets a fresh database, the global connection pointed at it and a recording window
// opener. The usual course is abre, preparada, optionally otroAceptante, then
// Btn_IndProcesar_Click under scripted dialogs; the outcome is read from ventanas and from the
// tables.
class VentanaLetrasTest : public test::LetrasTest {
protected:
    void SetUp() override
    {
        // The base goes first because the next line takes its connection from db.
        LetrasTest::SetUp();
        common::ConexionBD = db.shared();
        previo_ = common::setWindowOpener(&ventanas);
        // From March to December the family owes 60000 + 40000 = 100000 a month. A bill for three
        // months is therefore 300000, the figure the tests below expect.
        for (int mes = 3; mes <= 12; ++mes)
            mesPlan(mes, {{kHijo, 60000}, {kHija, 40000}});
        // A second guardian, stored without the leading zero that kOtro carries for the same RUT.
        apoderado(QStringLiteral("7654321-6"), "LUIS", "SOTO", "DÍAZ", "08110");
    }
    void TearDown() override
    {
        // The opener is put back while ventanas is still alive, so the global pointer never
        // outlasts the object. The shared connection is dropped next, before the base ends its own
        // part.
        common::setWindowOpener(previo_);
        common::ConexionBD.reset();
        LetrasTest::TearDown();
    }

    std::unique_ptr<Form_Letras_Principal> abre(const QString& modo = QStringLiteral("individual"))
    {
        // The window is given to the caller with no guardian, year or student type chosen;
        // preparada adds those.
        auto w = std::make_unique<Form_Letras_Principal>(modo);
        w->show();
        return w;
    }
    // The guardian picked by RUT, 2026, both student types: the state "&Generar Letras" starts from.
    void preparada(Form_Letras_Principal& w)
    {
        // The order matters: eligeTipos runs the list's click handler, which fills the students
        // for the guardian and year already chosen. Without a year it stops at the message
        // "Seleccione año".
        w.LetraxRut(kGuardian);
        eligeAnno(w);
        eligeTipos(w, {1, 2});
        w.txt_indFolio_inicial->setText("500");
    }
    void eligeTipos(Form_Letras_Principal& w, std::initializer_list<int> filas)
    {
        // All rows are cleared before the wanted ones are marked, so the selection does not build
        // on the previous call. The handler runs once at the end and sees the finished selection.
        // Row 0 is the type the window refuses to keep, row 1 brings the daughter and row 2 the
        // son.
        for (int i = 0; i < w.Lst_Indtipoalu_letras->count(); ++i)
            w.Lst_Indtipoalu_letras->item(i)->setSelected(false);
        for (int f : filas)
            w.Lst_Indtipoalu_letras->item(f)->setSelected(true);
        w.Lst_Indtipoalu_letras_Click();
    }
    // Another acceptor typed into the acceptor's frame.
    void otroAceptante(Form_Letras_Principal& w, const QString& rut, const QString& nombre)
    {
        // Unticking and running the handler comes first because it clears the acceptor's fields;
        // text typed before it would be lost.
        w.Chk_titular_letras->setChecked(false);
        w.Chk_titular_letras_Click();
        w.txt_rut_acep->setText(rut);
        w.txt_nom_acep->setText(nombre);
        w.txt_ape_pat_acep->setText("SOTO");
        w.txt_ape_mat_acep->setText("DÍAZ");
        w.txt_dir_acep->setText("EL ROBLE 5");
        // The commune is picked by its text and its handler is then run, as the city and the
        // geographic code follow the commune's position in their own lists.
        w.Cmb_Comuna_Acep->setCurrentIndex(w.Cmb_Comuna_Acep->findText("SAN PEDRO DE LA PAZ"));
        w.Cmb_Comuna_Acep_Click();
    }
    // The two confirmations answered yes.
    static void confirma(ScriptedDialogs& d, const QString& folio = QStringLiteral("500"))
    {
        // Only the fixed part of the first message is given, since the rest is the date of the
        // day. The folio question is matched whole, so a wrong folio in it fails the test.
        d.expectMessage("Fecha de emisión es correcta : ", Answer::Yes);
        d.expectMessageExact("Folio es Correcto : " + folio, Answer::Yes);
    }

    // "&Generar Letras" from the folio given, both confirmations answered yes, nothing else asked.
    static void generaConfirmando(Form_Letras_Principal& w, const QString& folio = QStringLiteral("500"))
    {
        w.txt_indFolio_inicial->setText(folio);
        // The script has to live until the click returns, because the handler asks its questions
        // before it comes back.
        ScriptedDialogs d;
        confirma(d, folio);
        w.Btn_IndProcesar_Click();
    }

    Ventanas ventanas;

private:
    common::WindowOpener* previo_ = nullptr;
};

// Looks for a child by object name and type at any depth. A missing child fails the test but does
// not stop it, as gtest's ASSERT macros cannot be used in a function that returns a value; the
// null pointer then goes back to the caller.
template <typename T>
T* hijo(QWidget& w, const char* nombre)
{
    T* h = w.findChild<T*>(QLatin1String(nombre));
    EXPECT_NE(h, nullptr) << nombre;
    return h;
}

TEST_F(VentanaLetrasTest, TheIndividualModeOpensItsPanelWithTheCampusesInCodeOrder)
{
    auto w = abre();
    EXPECT_EQ(w->windowTitle(), "Letras de Cambio");
    // isHidden tells whether the panel itself was hidden, whatever the state of its parent, so it
    // separates the two modes directly.
    EXPECT_FALSE(w->Frame_Individual_Letras->isHidden());
    EXPECT_TRUE(w->Frame_Masivo_Letras->isHidden());
    EXPECT_TRUE(w->Lst_IndRutApo_Letra->isHidden());
    EXPECT_TRUE(w->Lst_IndNomApo_Letra->isHidden());
    ASSERT_EQ(w->Cmb_Indcolegio_letras->count(), 2);  // the annex's longer code is left out
    EXPECT_EQ(w->Cmb_Indcolegio_letras->itemText(0), "Brisa Centro");
    EXPECT_EQ(w->Cmb_Indcolegio_letras->itemText(1), "Brisa Norte");
    EXPECT_EQ(w->ColegioLetras(), "QRB001");
    const int anno = QDate::currentDate().year();
    ASSERT_EQ(w->Cmb_IndAnho_Letras->count(), 2);
    EXPECT_EQ(w->Cmb_IndAnho_Letras->itemText(0), QString::number(anno));
    EXPECT_EQ(w->Cmb_IndAnho_Letras->itemText(1), QString::number(anno + 1));
    // No year is preselected, so a student search needs one chosen first.
    EXPECT_EQ(w->Cmb_IndAnho_Letras->currentIndex(), -1);
    EXPECT_EQ(w->Dtp_IndFecha_emision->date(), QDate::currentDate());
    EXPECT_FALSE(w->Chk_titular_letras->isChecked());
    EXPECT_TRUE(w->Opt_IndCta_Mayor_Menor_1->isChecked());
    EXPECT_FALSE(w->Opt_IndCta_Mayor_Menor_0->isEnabled());
    // The first entries of the three lists belong to the same commune. The window relies on this:
    // one index serves for commune, city and code.
    EXPECT_EQ(w->Cmb_Comuna_Acep->itemText(0), "SAN PEDRO DE LA PAZ");
    EXPECT_EQ(w->cmb_ciudad_acep->itemText(0), "CONCEPCION");
    EXPECT_EQ(w->cmb_codgeo_acep->itemText(0), "08110");
    EXPECT_EQ(w->Grd_IndAlu_Letras->textMatrix(0, 0), " Rut Alumno");
    // An empty grid still has its header and one blank row. That is why the tests look for an
    // empty cell in row 1 and do not expect a row count of 1.
    EXPECT_EQ(w->Grd_IndAlu_Letras->rows(), 2);
    EXPECT_EQ(w->property(common::kModoAbierto).toString(), "individual");

    // Another campus in the list clears the students and leaves the window's campus.
    preparada(*w);
    ASSERT_EQ(w->Grd_IndAlu_Letras->textMatrix(1, 0), kHijo);
    // The picture is written only when the environment variable gives a folder; an ordinary run
    // skips this.
    if (qEnvironmentVariableIsSet("KALMEO_CAPTURAS")) {
        QCoreApplication::processEvents();  // the layout, once the result lists are hidden again
        w->grab().save(qEnvironmentVariable("KALMEO_CAPTURAS") + "/letras_individual.png");
    }
    w->Cmb_Indcolegio_letras->setCurrentIndex(1);
    w->Cmb_Indcolegio_letras_Click();
    EXPECT_TRUE(w->Grd_IndAlu_Letras->textMatrix(1, 0).isEmpty());
    // The campus used for the bills does not follow the list: it is still the one the window
    // opened with.
    EXPECT_EQ(w->ColegioLetras(), "QRB001");
}

// The mass panel's widgets are reached by object name, so renaming one in the window breaks this
// test even if the panel looks the same.
TEST_F(VentanaLetrasTest, TheMassModeShowsItsFramesByNameWithTheGenerationFrameOff)
{
    auto w = abre("masivo");
    EXPECT_TRUE(w->Frame_Individual_Letras->isHidden());
    EXPECT_FALSE(w->Frame_Masivo_Letras->isHidden());
    EXPECT_EQ(w->Cmb_Colegio_Letras->currentText(), "Brisa Centro");
    EXPECT_EQ(w->ColegioLetras(), "QRB001");
    EXPECT_FALSE(w->Frame_Proceso->isEnabled());
    EXPECT_EQ(w->Dtp_Fecha_Emision->date(), QDate::currentDate());
    for (const char* nombre : {"Frame_Busqueda_Nuevos", "Frame_Busqueda_Antiguos", "Frame_muestraalumnos"})
        EXPECT_TRUE(hijo<QGroupBox>(*w, nombre)->isHidden()) << nombre;
    for (const char* nombre : {"Frame_Proceso", "Frame_Menu_Letras"})
        EXPECT_FALSE(hijo<QGroupBox>(*w, nombre)->isHidden()) << nombre;
    // The returned pointers are dropped on purpose: the check is the expectation inside hijo that
    // the child exists with this type.
    for (const char* nombre : {"Btn_Buscar_Datos_0", "Btn_Buscar_Datos_1", "Btn_Limpiar_0", "Btn_Limpiar_2",
                               "Btn_Procesar", "Btn_Contratos", "Btn_Menu_Letras_Salir"})
        hijo<QPushButton>(*w, nombre);
    for (const char* nombre : {"cmb_anho_letras_0", "cmb_anho_letras_1", "Cmb_CodEns_Letras_0", "Cmb_CodEns_Letras_1",
                               "Cmb_NumGra_LEtras_0", "Cmb_NumGra_LEtras_1", "Cmb_LetCur_Ant", "Cmb_FechaBus_Nuevos",
                               "Cmb_IndTipoAluNew_Mas"})
        hijo<QComboBox>(*w, nombre);
    hijo<platform::FlexGrid>(*w, "grd_alumnos");
    EXPECT_EQ(hijo<QGroupBox>(*w, "Frame_Proceso")->title(), "Generación de Letras");
    if (qEnvironmentVariableIsSet("KALMEO_CAPTURAS"))
        w->grab().save(qEnvironmentVariable("KALMEO_CAPTURAS") + "/letras_masivo.png");
}

TEST_F(VentanaLetrasTest, APickByNameTakesTheRutBehindTheEntrySoNamesakesStayApart)
{
    apoderado(QStringLiteral("9876543-3"), "ANA MARÍA", "PÉREZ", "SOTO", "08110");  // a namesake
    // The namesake's only link to a student is from 2019, and the search is still expected to list
    // her.
    cn.execute("INSERT INTO apo_x_alu (ci_alu, rut_apo, agno) VALUES ('1-9', '9876543-3', 2019)");
    auto w = abre();
    w->buscaNombre("PÉREZ SOTO A");
    ASSERT_EQ(w->Lst_IndNomApo_Letra->count(), 2);
    EXPECT_FALSE(w->Lst_IndNomApo_Letra->isHidden());
    // The two entries read the same, so their text cannot tell which guardian was meant; the RUT
    // is kept in the item's user data.
    EXPECT_EQ(w->Lst_IndNomApo_Letra->item(0)->text(), w->Lst_IndNomApo_Letra->item(1)->text());
    const QListWidgetItem* segundo = w->Lst_IndNomApo_Letra->item(1);
    // The order of the two namesakes is not fixed by the test. It reads the RUT of whichever
    // stands second and derives the expected commune from it: SANTIAGO for kGuardian, SAN PEDRO DE
    // LA PAZ for 9876543-3.
    const QString rut = segundo->data(Qt::UserRole).toString();
    w->Lst_IndNomApo_Letra_DblClick(segundo);
    EXPECT_EQ(w->Txt_IndRutApo_Letra->text(), rut);
    EXPECT_EQ(w->txt_comunaapo_letra->text(), rut == kGuardian ? "SANTIAGO" : "SAN PEDRO DE LA PAZ");
    EXPECT_TRUE(w->Lst_IndNomApo_Letra->isHidden());
    // A pick by name locks both search boxes, while a pick by RUT leaves them open, as the next
    // test checks.
    EXPECT_TRUE(w->Txt_IndRutApo_Letra->isReadOnly());
    EXPECT_TRUE(w->Txt_IndNomApo_Letra->isReadOnly());
    EXPECT_TRUE(w->ApoderadoElegido);
    // The guardian accepts: the acceptor's frame holds the guardian and is closed.
    EXPECT_TRUE(w->Chk_titular_letras->isChecked());
    EXPECT_EQ(w->txt_rut_acep->text(), rut);
    EXPECT_EQ(w->txt_nom_acep->text(), "ANA MARÍA");
    EXPECT_EQ(w->Cmb_Comuna_Acep->currentText(), w->txt_comunaapo_letra->text());
    EXPECT_EQ(w->cmb_ciudad_acep->currentIndex(), w->Cmb_Comuna_Acep->currentIndex());
    EXPECT_FALSE(w->Frame_Aceptante_Letras->isEnabled());
    // Searching stops once a guardian is chosen.
    w->buscaNombre("SOTO");
    EXPECT_TRUE(w->Lst_IndNomApo_Letra->isHidden());
}

TEST_F(VentanaLetrasTest, APickByRutShowsTheNameSurnamesFirstAndLeavesTheBoxesOpen)
{
    auto w = abre();
    // Real key strokes are sent so that the delayed search itself is covered. The result comes
    // from the event loop, hence the wait of up to five seconds for the first entry.
    QTest::keyClicks(w->Txt_IndRutApo_Letra, "1234");  // the search runs when the typing pauses
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->Lst_IndRutApo_Letra->count() > 0; }, 5000));
    EXPECT_FALSE(w->Lst_IndRutApo_Letra->isHidden());
    ASSERT_EQ(w->Lst_IndRutApo_Letra->count(), 1);
    // This handler takes the entry's text, since in the RUT list the text is the key; the name
    // list has to pass the item.
    w->Lst_IndRutApo_Letra_DblClick(w->Lst_IndRutApo_Letra->item(0)->text());
    EXPECT_EQ(w->Txt_IndNomApo_Letra->text(), "PÉREZ SOTO ANA MARÍA");
    EXPECT_EQ(w->txt_dirapo_Letra->text(), "LOS AROMOS 123");
    EXPECT_EQ(w->txt_ciudadapo_letra->text(), "SANTIAGO");
    EXPECT_FALSE(w->Txt_IndRutApo_Letra->isReadOnly());
    EXPECT_TRUE(w->Chk_titular_letras->isChecked());
    // Unticked, the acceptor's fields clear and open for another person.
    w->Chk_titular_letras->setChecked(false);
    w->Chk_titular_letras_Click();
    EXPECT_TRUE(w->txt_rut_acep->text().isEmpty());
    EXPECT_TRUE(w->txt_nom_acep->text().isEmpty());
    EXPECT_EQ(w->Cmb_Comuna_Acep->currentIndex(), -1);
    EXPECT_TRUE(w->Frame_Aceptante_Letras->isEnabled());
}

TEST_F(VentanaLetrasTest, TheStudentTypeListNeverKeepsDeshabilitadoAndWantsAYear)
{
    auto w = abre();
    w->LetraxRut(kGuardian);
    {
        // With a guardian but no year, the handler must warn, still drop row 0 and leave the grid
        // blank.
        ScriptedDialogs d;
        d.expectMessageExact("Seleccione año");
        eligeTipos(*w, {0, 2});
        EXPECT_FALSE(w->Lst_Indtipoalu_letras->item(0)->isSelected());
        EXPECT_TRUE(w->Grd_IndAlu_Letras->textMatrix(1, 0).isEmpty());
    }
    eligeAnno(*w);
    // Each case pairs the rows marked with the students expected in the grid, in order. For {0, 2}
    // row 0 is dropped and row 2 brings the son; for {0} nothing is left, so the grid must be
    // empty.
    struct Caso {
        std::initializer_list<int> elegidos;
        QStringList alumnos;
    } casos[] = {
        {{0, 2}, {kHijo}},
        {{0, 1}, {kHija}},
        {{1, 2}, {kHijo, kHija}},  // the higher teaching type first
        {{0}, {}},
    };
    for (const Caso& c : casos) {
        eligeTipos(*w, c.elegidos);
        EXPECT_FALSE(w->Lst_Indtipoalu_letras->item(0)->isSelected());
        QStringList enGrilla;
        // The blank row that an empty grid keeps is skipped, so that "no students" compares equal
        // to an empty list.
        for (int f = 1; f < w->Grd_IndAlu_Letras->rows(); ++f)
            if (!w->Grd_IndAlu_Letras->textMatrix(f, 0).isEmpty())
                enGrilla << w->Grd_IndAlu_Letras->textMatrix(f, 0);
        EXPECT_EQ(enGrilla, c.alumnos);
    }
    eligeTipos(*w, {2});
    EXPECT_EQ(w->Grd_IndAlu_Letras->textMatrix(0, 5), "Matriculado ");
    EXPECT_EQ(w->Grd_IndAlu_Letras->textMatrix(1, 3), kGuardian);
    EXPECT_EQ(w->Grd_IndAlu_Letras->textMatrix(1, 5), "SI");
}

// Each check of "&Generar Letras", in its order, stops the run with its message: nothing is stored
// and no bill is listed.
TEST_F(VentanaLetrasTest, TheGenerationChecksStopInTheirOrder)
{
    // This bill is what the last case runs into: from folio 499 the three bills would take 499,
    // 500 and 501. Being of 2025 and annulled, it does not count as this year's June bill, so
    // three are still needed.
    letra(501, kGuardian, QDate(2025, 6, 10), "A");  // any year or state holds its folio
    struct Caso {
        const char* nombre;
        std::function<void(Form_Letras_Principal&)> prepara;
        std::function<void(ScriptedDialogs&)> dialogos;
    } casos[] = {
        {"no students", [this](Form_Letras_Principal& w) { eligeTipos(w, {0}); },
         [](ScriptedDialogs& d) { d.expectMessageExact("No Existen Alumnos para el apoderado\nImposible Generar Letras"); }},
        {"an empty field", [](Form_Letras_Principal& w) { w.txt_ape_mat_acep->clear(); },
         [](ScriptedDialogs& d) { d.expectMessageExact("Faltan Completar campos esenciales para la emisión"); }},
        {"no commune", [](Form_Letras_Principal& w) { w.Cmb_Comuna_Acep->setCurrentIndex(-1); w.Cmb_Comuna_Acep_Click(); },
         [](ScriptedDialogs& d) { d.expectMessageExact("Faltan Completar campos esenciales para la emisión"); }},
        {"a wrong check digit", [](Form_Letras_Principal& w) { w.txt_rut_acep->setText("12.345.678-9"); },
         [](ScriptedDialogs& d) { d.expectMessageExact("Rut erróneo, sírvase a corregirlo"); }},
        {"the date not confirmed", [](Form_Letras_Principal&) {},
         [](ScriptedDialogs& d) { d.expectMessage("Fecha de emisión es correcta : ", Answer::No); }},
        {"no folio", [](Form_Letras_Principal& w) { w.txt_indFolio_inicial->setText("  "); },
         [](ScriptedDialogs& d) {
             // A folio of blanks counts as missing, and that is noticed only after the date has
             // been confirmed.
             d.expectMessage("Fecha de emisión es correcta : ", Answer::Yes);
             d.expectMessageExact("Ingrese Folio Inicial");
         }},
        {"the folio not confirmed", [](Form_Letras_Principal&) {},
         [](ScriptedDialogs& d) {
             // The later cases must answer the earlier questions first; this is what pins the
             // order of the checks.
             d.expectMessage("Fecha de emisión es correcta : ", Answer::Yes);
             d.expectMessageExact("Folio es Correcto : 500", Answer::No);
         }},
        {"a folio taken", [](Form_Letras_Principal& w) { w.txt_indFolio_inicial->setText("499"); },
         [](ScriptedDialogs& d) {
             confirma(d, "499");
             d.expectMessageExact("Folio No permitido ya que se encuentra en sistema");
         }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        auto w = abre();
        preparada(*w);
        // Another acceptor is used so that the checks on his fields and RUT come into play. The
        // case then spoils one thing in a window that is otherwise ready.
        otroAceptante(*w, QStringLiteral("7.654.321-6"), "LUIS");
        c.prepara(*w);
        {
            ScriptedDialogs d;
            c.dialogos(d);
            w->Btn_IndProcesar_Click();
        }
        // The list may not exist at all, as no case gets far enough to open it.
        EXPECT_FALSE(ventanas.lista && !ventanas.lista->nuevas.empty());
        // The one bill counted is the 501 stored at the start.
        EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_letra_cab"), 1);
    }
    // Only a check after the acceptor's was passed stored the acceptor.
    EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_rut_letra"), 1);
}

TEST_F(VentanaLetrasTest, AFolioIsRefusedOnlyWhenAStoredBillHoldsOneOfTheThree)
{
    // Starting at 500 with three bills to make, the run needs 500 to 502. The cases try each of
    // these and the neighbours on both sides, 499 and 503, which must not block.
    struct Caso {
        qint64 guardado;
        bool bloquea;
    } casos[] = {{499, false}, {500, true}, {501, true}, {502, true}, {503, false}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.guardado);
        cn.execute("DELETE FROM fnza_letra_cab");
        letra(c.guardado, QStringLiteral("11111111-1"), QDate(2026, 6, 10), "V", QStringLiteral("QRB001"),
              QStringLiteral("11111111-1"));  // another family's
        // The list is dropped before each case, so its presence afterwards shows that this very
        // run passed the folio check.
        ventanas.lista.reset();
        auto w = abre();
        preparada(*w);
        {
            ScriptedDialogs d;
            confirma(d);
            if (c.bloquea)
                d.expectMessageExact("Folio No permitido ya que se encuentra en sistema");
            w->Btn_IndProcesar_Click();
        }
        EXPECT_EQ(ventanas.lista != nullptr, !c.bloquea);
    }
}

TEST_F(VentanaLetrasTest, AStoredJuneBillIsListedAndTheNewOnesFollowTheFirstFolio)
{
    letra(77, kGuardian, QDate(2026, 6, 10), "A");   // annulled: no longer the June bill
    letra(78, kGuardian, QDate(2026, 6, 10));
    letra(79, QStringLiteral("11111111-1"), QDate(2026, 9, 10), "V", QStringLiteral("QRB001"),
          QStringLiteral("11111111-1"));  // another family's
    auto w = abre();
    preparada(*w);
    generaConfirmando(*w);
    ASSERT_NE(ventanas.lista, nullptr);
    EXPECT_EQ(ventanas.abiertas, QStringList{"Form_Letras_Datos:"});
    ListaLetras& lista = *ventanas.lista;
    ASSERT_EQ(lista.guardadas.size(), 1u);
    EXPECT_EQ(lista.guardadas[0].folio, 78);
    EXPECT_EQ(lista.guardadas[0].nombreAceptante, "ANA MARÍA PÉREZ SOTO");
    ASSERT_EQ(lista.nuevas.size(), 2u);
    // June is already covered by folio 78, so the first folio goes to September and the next to
    // December. No number is spent on the month left out.
    EXPECT_EQ(lista.nuevas[0].folio, 500);
    EXPECT_EQ(lista.nuevas[0].vencimiento, QDate(2026, 9, 10));
    EXPECT_EQ(lista.nuevas[1].folio, 501);
    // October to December, 3 × 100000 for both children together.
    EXPECT_EQ(lista.nuevas[1].valor, 300000);
    // The family's bills go on the eldest: the son, in the higher teaching type.
    EXPECT_EQ(lista.nuevas[0].rutAlumno, kHijo);
    EXPECT_EQ(lista.nuevas[0].nombreAlumno, "TOMÁS PÉREZ ROJAS");
    EXPECT_EQ(lista.nuevas[0].rutAceptante, kGuardian);
    EXPECT_EQ(lista.nuevas[0].rutApoderado, kGuardian);
    EXPECT_EQ(lista.nuevas[0].comuna, "SANTIAGO");
    EXPECT_EQ(lista.nuevas[0].fechaEmision, QDate::currentDate());
    EXPECT_EQ(w->corrida().NumLetrasNuevas, 2);
    EXPECT_EQ(w->corrida().NumLetrasExistentes, 1);

    // A second run tells the open list first, and numbers its rows from 1 again.
    generaConfirmando(*w, "600");
    // The same list is reused, so the opener is not asked again and the rows of the first run are
    // gone.
    EXPECT_EQ(lista.corridas, 1);  // the first run found no list open
    EXPECT_EQ(ventanas.abiertas.size(), 1);
    ASSERT_EQ(lista.nuevas.size(), 2u);
    EXPECT_EQ(lista.nuevas[0].item, 1);
    EXPECT_EQ(lista.nuevas[0].folio, 600);
}

// March to June paid at the desk: the bills list gets only September and December, and the window
// says which months were paid and that no June bill is proposed.
TEST_F(VentanaLetrasTest, MonthsPaidAtTheDeskAreToldAndNotBilled)
{
    // Every March to June instalment becomes fully paid, which leaves six months to bill.
    cn.execute("UPDATE fnza_detalle_mensualidad SET monto_abono = monto_tot_cuota, estado_dtll = 'pgda' "
               "WHERE agno = 2026 AND mes BETWEEN 3 AND 6");
    auto w = abre();
    preparada(*w);
    {
        ScriptedDialogs d;
        confirma(d);
        // The notice comes after both confirmations. Only this part of its text is matched.
        d.expectMessage(QString::fromUtf8("ya pagó marzo, abril, mayo y junio; la letra de junio no se propone"));
        w->Btn_IndProcesar_Click();
    }
    ASSERT_NE(ventanas.lista, nullptr);
    ASSERT_EQ(ventanas.lista->nuevas.size(), 2u);
    EXPECT_EQ(ventanas.lista->nuevas[0].vencimiento, QDate(2026, 9, 10));
    EXPECT_EQ(ventanas.lista->nuevas[0].folio, 500);
    // Six unpaid months at 100000 make 600000 over the two bills.
    EXPECT_EQ(ventanas.lista->nuevas[0].valor + ventanas.lista->nuevas[1].valor, 600000);
}

TEST_F(VentanaLetrasTest, AGuardianWithoutACouponBookStudentStillReachesTheGenerationAndGetsNoBill)
{
    cn.execute("UPDATE matriculas SET ind_cup = 0 WHERE anno_mat = 2026");
    auto w = abre();
    preparada(*w);
    ASSERT_EQ(w->Grd_IndAlu_Letras->textMatrix(1, 0), kHijo);  // a returning student, whatever he pays by
    ventanas.lista = std::make_unique<ListaLetras>();          // a list left open by an earlier run
    // A blank row is planted so that the empty list below proves the run cleared it, even though
    // the run had nothing to add.
    ventanas.lista->nuevas.push_back(FilaLetra{});
    generaConfirmando(*w);
    EXPECT_EQ(ventanas.lista->corridas, 1);  // told of the run, and emptied
    EXPECT_TRUE(ventanas.lista->nuevas.empty());
    // With no bill to show, the run does not open a window; it only resets one already there.
    EXPECT_TRUE(ventanas.abiertas.isEmpty());
    EXPECT_EQ(w->corrida().NumLetrasNuevas, 0);
}

TEST_F(VentanaLetrasTest, TheBillsListWindowGetsTheRunsRowsAndLosesThemAtTheNextRun)
{
    ventanas.conVentanaDatos = true;
    letra(78, kGuardian, QDate(2026, 6, 10));
    auto w = abre();
    preparada(*w);
    generaConfirmando(*w);
    ASSERT_NE(ventanas.datos, nullptr);
    ASSERT_EQ(ventanas.datos->letrasExistentes().size(), 1u);
    EXPECT_EQ(ventanas.datos->letrasExistentes()[0].folio, 78);
    ASSERT_EQ(ventanas.datos->letrasNuevas().size(), 2u);
    EXPECT_EQ(ventanas.datos->letrasNuevas()[1].folio, 501);
    // Another guardian's run in the same open list starts it afresh.
    cn.execute("UPDATE fnza_letra_cab SET estado_letra = 'A'");
    // With folio 78 annulled, June is to be billed again, so this run proposes three bills from
    // 800 on and finds none stored.
    generaConfirmando(*w, "800");
    EXPECT_TRUE(ventanas.datos->letrasExistentes().empty());
    ASSERT_EQ(ventanas.datos->letrasNuevas().size(), 3u);
    EXPECT_EQ(ventanas.datos->letrasNuevas()[0].folio, 800);
}

// The whole road for another acceptor: the bills printed from the list are the ones the next
// generation finds stored for that acceptor, under the RUT as it was handed on.
TEST_F(VentanaLetrasTest, BillsPrintedFromTheListAreListedAsStoredByTheNextGeneration)
{
    QTemporaryDir carpeta;
    const QByteArray sistema = qgetenv("KALMEO_SYSTEM_DIR");
    qputenv("KALMEO_SYSTEM_DIR", carpeta.path().toLocal8Bit());
    // The printer port is pointed at a file in the temporary folder, which is deleted together
    // with its contents at the end of the test.
    common::setLpt1Target(*platform::RawTarget::parse("file:" + carpeta.filePath("lpt1.prn")));
    ventanas.conVentanaDatos = true;
    auto w = abre();
    preparada(*w);
    otroAceptante(*w, QStringLiteral("7.654.321-6"), "LUIS");
    generaConfirmando(*w);
    ASSERT_NE(ventanas.datos, nullptr);
    ASSERT_EQ(ventanas.datos->letrasNuevas().size(), 3u);
    {
        ScriptedDialogs d;
        d.expectMessageExact("¿Está seguro de imprimir las letras generadas?", Answer::Yes);
        d.expectMessageExact(QStringLiteral("Se imprimieron 3 letras en LPT1 (archivo %1): 3 nuevas, guardadas "
                                            "(folios 500 a 502).")
                                 .arg(carpeta.filePath("lpt1.prn")));
        ventanas.datos->Btn_Imprimir_Click();
    }
    // Rows are joined in folio order so that one string checks them all. The acceptor appears in
    // the padded form of kOtro, and the guardian stays apart in run_apo.
    EXPECT_EQ(texto("SELECT GROUP_CONCAT(CONCAT_WS(':', folio_fisico, rut_aceptante, run_apo, estado_letra) "
                    "ORDER BY folio_fisico) FROM fnza_letra_cab"),
              "500:" + kOtro + ":" + kGuardian + ":V,501:" + kOtro + ":" + kGuardian + ":V,502:" + kOtro + ":" +
                  kGuardian + ":V");

    // The three bills printed above now cover June, September and December, so they come back as
    // stored and folio 600 is not used.
    generaConfirmando(*w, "600");
    ASSERT_EQ(ventanas.datos->letrasExistentes().size(), 3u);
    EXPECT_TRUE(ventanas.datos->letrasNuevas().empty());
    EXPECT_EQ(ventanas.datos->letrasExistentes()[0].nombreAceptante, "LUIS SOTO DÍAZ");
    qputenv("KALMEO_SYSTEM_DIR", sistema);
}

TEST_F(VentanaLetrasTest, AnotherAcceptorIsStoredOnceByRutAsValidaRutWritesIt)
{
    auto w = abre();
    preparada(*w);
    otroAceptante(*w, QStringLiteral("7.654.321-6"), "LUIS");
    generaConfirmando(*w);
    ASSERT_NE(ventanas.lista, nullptr);
    ASSERT_EQ(ventanas.lista->nuevas.size(), 3u);
    EXPECT_EQ(ventanas.lista->nuevas[0].rutAceptante, kOtro);
    EXPECT_EQ(ventanas.lista->nuevas[0].nombreAceptante, "LUIS SOTO DÍAZ");
    EXPECT_EQ(ventanas.lista->nuevas[0].ciudad, "CONCEPCION");
    EXPECT_EQ(ventanas.lista->nuevas[0].rutApoderado, kGuardian);
    // One distinct value means that every acceptor recorded with the enrolments is the new one.
    EXPECT_EQ(texto("SELECT GROUP_CONCAT(DISTINCT rut_aceptante) FROM matriculas_aux"), kOtro);

    // Again with other data: still one row, holding the second.
    w->txt_nom_acep->setText("LUIS ALBERTO");
    generaConfirmando(*w, "700");
    EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_rut_letra"), 1);
    // The commune is stored by its code, 08110, although the window shows its name.
    EXPECT_EQ(texto("SELECT CONCAT_WS('|', rut_letra, nombre_apo_letra, ape1_apo_letra, dir_apo_letra, comuna_apo_letra) "
                    "FROM fnza_rut_letra"),
              kOtro + "|LUIS ALBERTO|SOTO|EL ROBLE 5|08110");

    // Leaving the RUT box finds the stored acceptor, whatever form the RUT is typed in.
    auto otra = abre();
    otra->LetraxRut(kGuardian);
    otra->Chk_titular_letras->setChecked(false);
    otra->Chk_titular_letras_Click();
    otra->txt_rut_acep->setText(" 7654321-6 ");
    // The event is sent straight to the box, so the lookup does not depend on which window has the
    // focus. sendEvent returns after the handler has run, and the fields can be read at once.
    QFocusEvent sale(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(otra->txt_rut_acep, &sale);
    EXPECT_EQ(otra->txt_nom_acep->text(), "LUIS ALBERTO");
    EXPECT_EQ(otra->txt_dir_acep->text(), "EL ROBLE 5");
    EXPECT_EQ(otra->Cmb_Comuna_Acep->currentText(), "SAN PEDRO DE LA PAZ");
    EXPECT_EQ(otra->cmb_codgeo_acep->currentText(), "08110");
}

TEST_F(VentanaLetrasTest, AGuardianWhoAcceptsHisOwnBillsWritesNeitherTable)
{
    // Stored without the zero ValidaRut would pad: the bills must still name him as both.
    cn.execute("UPDATE apoderados SET rut_apo = '9876543-3' WHERE rut_apo = ?", {kGuardian});
    cn.execute("UPDATE apo_x_alu SET rut_apo = '9876543-3'");
    cn.execute("UPDATE fnza_mensualidad SET run_apo = '9876543-3'");
    auto w = abre();
    w->LetraxRut("9876543-3");
    eligeAnno(*w);
    eligeTipos(*w, {1, 2});
    w->txt_indFolio_inicial->setText("500");
    // Read before the run and ordered by student, so the comparison below goes row by row.
    const QString antes = texto("SELECT GROUP_CONCAT(rut_aceptante ORDER BY ci_alu) FROM matriculas_aux");
    generaConfirmando(*w);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_rut_letra"), 0);
    EXPECT_EQ(texto("SELECT GROUP_CONCAT(rut_aceptante ORDER BY ci_alu) FROM matriculas_aux"), antes);
    ASSERT_NE(ventanas.lista, nullptr);
    ASSERT_EQ(ventanas.lista->nuevas.size(), 3u);
    EXPECT_EQ(ventanas.lista->nuevas[0].rutAceptante, "9876543-3");
    EXPECT_EQ(ventanas.lista->nuevas[0].rutApoderado, "9876543-3");
}

TEST_F(VentanaLetrasTest, AnOverLongAcceptorNameIsRefusedAndTheBoxKeepsWhatItHad)
{
    auto w = abre();
    preparada(*w);
    otroAceptante(*w, QStringLiteral("7.654.321-6"), "LUIS");
    // The box's own limit is asked for, so the test follows it if it changes. A limit of 0 would
    // make the paste below prove nothing, hence the ASSERT.
    const int largo = common::LargoCaja(w->txt_nom_acep);
    ASSERT_GT(largo, 0);
    QGuiApplication::clipboard()->setText(QString(largo + 1, QLatin1Char('N')));
    w->txt_nom_acep->setCursorPosition(w->txt_nom_acep->text().size());
    {
        ScriptedDialogs d;
        d.expectMessage("Nombre");
        // The text is pasted one character over the limit. The whole paste must be refused with a
        // message, not cut down to fit, so the box still holds "LUIS".
        QTest::keyClick(w->txt_nom_acep, Qt::Key_V, Qt::ControlModifier);
    }
    EXPECT_EQ(w->txt_nom_acep->text(), "LUIS");
    // A RUT typed with its dots fits its box.
    w->txt_rut_acep->clear();
    // The check digit is right: the weights 2 to 7, then 2 and 3, from the right over 12345678 add
    // up to 138, which leaves 6 when divided by 11, and 11 - 6 = 5.
    QTest::keyClicks(w->txt_rut_acep, "12.345.678-5");
    EXPECT_EQ(w->txt_rut_acep->text(), "12.345.678-5");
    // One whose stored form the acceptors' RUT cannot hold is refused before anything is written.
    w->txt_rut_acep->clear();
    // Here too the digit is right: the weighted sum is 174, the remainder 9, and 11 - 9 = 2. Only
    // the length can stop it, as nine digits and the check digit make 11 characters where kOtro
    // has 10.
    QTest::keyClicks(w->txt_rut_acep, "123456789-2");
    {
        ScriptedDialogs d;
        confirma(d);
        d.expectMessage("\"Rut\"");
        w->Btn_IndProcesar_Click();
    }
    EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_rut_letra"), 0);
    EXPECT_EQ(ventanas.lista, nullptr);
}

TEST_F(VentanaLetrasTest, OtroApoderadoOpensAFreshIndividualWindowWithTheMenusOff)
{
    auto w = abre();
    w->LetraxRut(kGuardian);
    // The test gives up ownership because the window will delete itself on closing; a unique_ptr
    // still holding it would delete it a second time.
    auto* crudo = w.release();
    crudo->setAttribute(Qt::WA_DeleteOnClose);
    crudo->btn_otro_apod_Click();
    QTest::qWait(0);
    // Pending deletions are carried out by hand, so the old window is gone before the checks. From
    // here on crudo must not be used; only ventanas is read.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QTest::qWait(10);
    ASSERT_EQ(ventanas.abiertas, QStringList{"Form_Letras_Principal:individual:sin menus"});
    ASSERT_NE(ventanas.otra, nullptr);
    EXPECT_TRUE(ventanas.otra->Txt_IndRutApo_Letra->text().isEmpty());
    EXPECT_FALSE(ventanas.otra->ApoderadoElegido);
}

// On the demo campus a cashier finds the coupon-book family by name and generates its bills: the
// stored June bill is listed, September and December are proposed on the folios after it.
TEST(VentanaLetrasDemo, TheDemoFamilyFoundByNameGetsItsStoredJuneBillAndTwoNewOnes)
{
    // This test runs outside the fixture, so it sets the global connection, the opener and the
    // login state itself and puts them back at the end.
    test::TestDatabase db;
    db.loadDemoData({QStringLiteral("catalogs"), QStringLiteral("finanzas"), QStringLiteral("finanzas_letras")});
    // The login state is copied before the demo bills are loaded, and the copy is restored in the
    // last line.
    const common::LoginState sesion = common::loginState();
    finance::CargaDemoLetras(db.connection());
    common::ConexionBD = db.shared();
    Ventanas ventanas;
    common::WindowOpener* previo = common::setWindowOpener(&ventanas);
    {
        Form_Letras_Principal w(QStringLiteral("individual"));
        w.show();
        // Typed in lower case, the beginning of the name must still find the entry stored in
        // capitals.
        QTest::keyClicks(w.Txt_IndNomApo_Letra, "fuentealba s");
        ASSERT_TRUE(QTest::qWaitFor([&] { return w.Lst_IndNomApo_Letra->count() > 0; }, 5000));
        EXPECT_EQ(w.Lst_IndNomApo_Letra->item(0)->text(), "FUENTEALBA SEPÚLVEDA RODRIGO ANDRÉS");
        w.Lst_IndNomApo_Letra_DblClick(w.Lst_IndNomApo_Letra->item(0));
        EXPECT_EQ(w.Txt_IndRutApo_Letra->text(), "13750201-1");
        eligeAnno(w);
        for (int f : {1, 2})
            w.Lst_Indtipoalu_letras->item(f)->setSelected(true);
        w.Lst_Indtipoalu_letras_Click();
        EXPECT_EQ(w.Grd_IndAlu_Letras->textMatrix(1, 0), "25750201-5");
        w.txt_indFolio_inicial->setText("4502");
        {
            ScriptedDialogs d;
            // The two questions are written out because confirma is a protected member of the
            // fixture and cannot be reached from a plain TEST.
            d.expectMessage("Fecha de emisión es correcta : ", Answer::Yes);
            d.expectMessageExact("Folio es Correcto : 4502", Answer::Yes);
            w.Btn_IndProcesar_Click();
        }
        ASSERT_NE(ventanas.lista, nullptr);
        ASSERT_EQ(ventanas.lista->guardadas.size(), 1u);
        EXPECT_EQ(ventanas.lista->guardadas[0].folio, 4501);
        ASSERT_EQ(ventanas.lista->nuevas.size(), 2u);
        EXPECT_EQ(ventanas.lista->nuevas[0].folio, 4502);
        EXPECT_EQ(ventanas.lista->nuevas[1].folio, 4503);
        // The September bill covers July to September, three instalments of 342250, or 1026750 in
        // all.
        EXPECT_EQ(ventanas.lista->nuevas[0].valor, 3 * 342250);
        EXPECT_EQ(ventanas.lista->nuevas[0].rutAlumno, "25750201-5");
        EXPECT_EQ(ventanas.lista->nuevas[0].comuna, "PUENTE ALTO");
    }
    common::setWindowOpener(previo);
    common::ConexionBD.reset();
    common::loginState() = sesion;
}

}  // namespace
