// The bills window's mass panel driven offscreen on the private server: the kind options, the combo
// cascade of both frames, the new students' search into this connection's work table, and the
// returning students' grid with its marks, colours and count.

#include "finance/bills/ui/form_letras_principal.h"

#include "common/conexion.h"
#include "common/login_state.h"
#include "platform/ui/grid.h"
#include "testkit/registro_ventanas.h"
#include "testkit/scripted_dialogs.h"

#include "finance/bills/letras_fixture.h"

#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <memory>

using namespace kalmeo;
using namespace kalmeo::finance;
using kalmeo::test::kGuardian;
using kalmeo::test::kHija;
using kalmeo::test::kHijo;
using kalmeo::test::ScriptedDialogs;

namespace prueba_masivo_letras {

// Backgrounds expected in the returning students' grid: red marks the row whose reserva is 2,
// green an eldest with no scholarship, yellow an eldest with a scholarship of 100. A row that is
// none of these keeps the default background.
const QColor kRojo(255, 128, 128);
const QColor kVerde(192, 255, 192);
const QColor kAmarillo(255, 255, 192);

// Keeps what the window asks to open (its "Limpiar" opens it again).
class Ventanas final : public test::RegistroVentanas {
public:
    // Whatever name is asked for, a real Form_Letras_Principal is built in the requested mode. The
    // caller gets a bare pointer while otra keeps ownership, so the pointer holds only until the
    // next call replaces the window or the fixture is destroyed.
    QWidget* openWindow(const QString& name, const common::OpenOptions& options) override
    {
        // Name, mode and the menus flag are flattened into one string so that a test can compare
        // the whole request at once, for example "Form_Letras_Principal:masivo:sin menus". An
        // absent mode leaves nothing after the colon.
        abiertas << name + QLatin1Char(':') + options.mode.value_or(QString()) +
                        (options.menusOff ? QStringLiteral(":sin menus") : QString());
        otra = std::make_unique<Form_Letras_Principal>(options.mode.value_or(QString()));
        return otra.get();
    }
    QStringList abiertas;
    std::unique_ptr<Form_Letras_Principal> otra;
};

// Chooses an entry as the user does: the combo's own signal follows.
void elige(QComboBox* c, const QString& texto)
{
    // findText matches the whole text with its case by default, so the entry must be spelled
    // exactly as the window lists it, accents and date format included.
    const int i = c->findText(texto);
    // A fatal assertion in a helper leaves only the helper: the test goes on with the combo
    // unchanged, and later failures may just follow from this one.
    ASSERT_GE(i, 0) << texto.toStdString();
    c->setCurrentIndex(i);
    // Qt emits activated only for a choice made by the user, not for setCurrentIndex, so it is
    // sent by hand. It also goes out when the index stays the same, which lets a test choose "1"
    // again and still run the cascade.
    emit c->activated(i);
}

QStringList entradas(const QComboBox* c)
{
    QStringList t;
    for (int i = 0; i < c->count(); ++i)
        t << c->itemText(i);
    return t;
}

// Adds to the bills fixture what the window reads from global state: the shared connection, the
// window opener and the login state. SetUp replaces or saves them and TearDown puts them back, so
// a role changed by one test does not reach the next.
class MasivoLetrasTest : public test::LetrasTest {
protected:
    void SetUp() override
    {
        // The base is set up first and torn down last, so the globals replaced here are changed
        // and restored while the base fixture is still in place.
        LetrasTest::SetUp();
        common::ConexionBD = db.shared();
        // The previous opener is kept because ventanas dies with the fixture; if it stayed
        // registered, the global pointer would dangle.
        previo_ = common::setWindowOpener(&ventanas);
        sesion_ = common::loginState();
        cn.execute("UPDATE codigos_ensenanza SET num_gra_max = '4' WHERE cod_ens = '310'");
        cn.execute("UPDATE codigos_ensenanza SET num_gra_max = '8' WHERE cod_ens = '110'");
        cn.execute("INSERT INTO cursos (agno, cod_ens, num_gra, let_cur) VALUES (2025, '310', 1, 'B'), (2025, '310', 1, 'A'), "
                   "(2026, '310', 1, 'C')");
    }
    void TearDown() override
    {
        common::loginState() = sesion_;
        common::setWindowOpener(previo_);
        common::ConexionBD.reset();
        LetrasTest::TearDown();
    }

    std::unique_ptr<Form_Letras_Principal> abre()
    {
        auto w = std::make_unique<Form_Letras_Principal>(QStringLiteral("masivo"));
        w->show();
        return w;
    }

    // An applicant of 2026 under a guardian, with the day applied and the evaluation's time.
    void postulante(const QString& ci, const QString& nombre, const QString& apo, const QString& fecPos,
                    const QString& evaluacion, const char* situacion = "A")
    {
        // Surnames, birth date, type 110 and grade 1 are the same for all applicants made here;
        // the tests tell them apart by RUT, guardian, dates and situation.
        cn.execute("INSERT INTO postulantes (ci_alu, nom_alu, ape_pat_alu, ape_mat_alu, fec_nacalu, cod_ens, num_gra) "
                   "VALUES (?, ?, 'PÉREZ', 'ROJAS', '2019-03-03', '110', 1)",
                   {ci, nombre});
        // The default situation "A" is an accepted applicant, and "R" one turned down, whom the
        // search must leave out. No enrolment is written, so a test that needs an enrolled
        // applicant adds that row itself.
        cn.execute("INSERT INTO postulaciones (ci_alu, anno_pos_alu, viii_sit_fin_alu, cod_jor, fec_pos, vii_hor_eval) "
                   "VALUES (?, 2026, ?, 'M', ?, ?)",
                   {ci, QString::fromLatin1(situacion), fecPos, evaluacion});
        // The guardian link carries the year 2026, and children linked to the same RUT form the
        // family whose siblings the search brings along.
        cn.execute("INSERT INTO apo_x_alu (ci_alu, rut_apo, agno) VALUES (?, ?, 2026)", {ci, apo});
    }
    // A student placed in 2025 and enrolled for 2026 a grade up, under the guardian of 2026.
    void antiguo(const QString& ci, const QString& nombre, const QString& apo, const QString& codEns, int grado,
                 const QVariant& letra, int reserva = 0, const char* beca = "0",
                 const QString& nacimiento = QStringLiteral("2012-01-01"))
    {
        cn.execute("INSERT INTO postulantes (ci_alu, nom_alu, ape_pat_alu, ape_mat_alu, fec_nacalu, cod_ens, num_gra) "
                   "VALUES (?, ?, 'ARAYA', 'LUNA', ?, ?, ?)",
                   {ci, nombre, nacimiento, codEns, grado});
        // The placement is what the 2025 search reads. Passing QVariant() as letra stores NULL,
        // which gives a student placed without a letter, whose course then reads "1102" instead of
        // "1102A".
        cn.execute("INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, activo_alu, fec_cam) "
                   "VALUES (?, 2025, ?, ?, ?, 'SI', '1111-11-11')",
                   {ci, codEns, grado, letra});
        // The enrolment is one grade above the placement: grade 5 in 2025 becomes grade 6 in 2026.
        // A reserva of 2 is a renounced reservation, and a beca of "1" shows up in the grid as 100
        // assigned.
        cn.execute("INSERT INTO matriculas (ci_alu, anno_mat, cod_ens, num_gra, activo_alu, fec_mat, fec_retiro, ind_cup, "
                   "reserva, ind_beca) VALUES (?, 2026, ?, ?, 'SI', '2026-01-10', '1111-11-11', 1, ?, ?)",
                   {ci, codEns, grado + 1, reserva, QString::fromLatin1(beca)});
        cn.execute("INSERT INTO apo_x_alu (ci_alu, rut_apo, agno) VALUES (?, ?, 2026)", {ci, apo});
    }

    // The new students' frame filled: 2026, any type and grade, the date kind and date, the type.
    static void nuevos(Form_Letras_Principal& w, int tipoFecha, const QString& fecha, const QString& tipo)
    {
        w.Opt_Menu_Letras_Click(0);
        // The year has to come before the date kind: a new year unchecks the kind and empties the
        // date list, and a kind clicked without a year is refused. The click then fills the list
        // from which the date is chosen.
        w.cmb_anho_letras_0->setEditText("2026");
        (tipoFecha == 0 ? w.Opt_Tipo_Fecha_0 : w.Opt_Tipo_Fecha_1)->click();
        elige(w.Cmb_FechaBus_Nuevos, fecha);
        elige(w.Cmb_CodEns_Letras_0, "<Todos>");
        elige(w.Cmb_NumGra_LEtras_0, "<Todos>");
        elige(w.Cmb_IndTipoAluNew_Mas, tipo);
    }
    // The returning students' frame: 2025, every type, grade and letter.
    static void antiguos(Form_Letras_Principal& w)
    {
        w.Opt_Menu_Letras_Click(1);
        w.cmb_anho_letras_1->setEditText("2025");
        // Type, grade and letter are chosen in this order because the type fills the grades and
        // the grade fills the letters; in another order the entry sought may not be there yet.
        elige(w.Cmb_CodEns_Letras_1, "<Todos>");
        elige(w.Cmb_NumGra_LEtras_1, "<Todos>");
        elige(w.Cmb_LetCur_Ant, "<Todos>");
    }
    // The work table's rows: student, guardian and mark, by guardian and student.
    QStringList matAux()
    {
        // Gives rows such as "30111222-3/<guardian>/", where the last part is empty for an
        // applicant and "SI" for a sibling brought along. The fixed sort order lets tests compare
        // the whole list.
        QStringList filas;
        for (platform::RecordSet rs = cn.query("SELECT ci_alu, rut_apo, matri, rut_aceptante, noms_apo FROM matriculas_aux "
                                               "ORDER BY rut_apo, ci_alu");
             !rs.eof(); rs.moveNext())
            filas << rs.field(0).toString() + "/" + rs.field(1).toString() + "/" + rs.field(2).toString();
        return filas;
    }

    Ventanas ventanas;

private:
    common::WindowOpener* previo_ = nullptr;
    common::LoginState sesion_;
};

// Runs once per role with a new window, checking the state on opening and then both kinds in turn,
// so that switching back from returning to new students is covered too.
TEST_F(MasivoLetrasTest, TheMassPanelOpensWithNoKindAndTheRunsOffAndTheLettersButtonForAdministratorsOnly)
{
    for (const auto& [cargo, conCartas] : {std::pair{"#ADM#", true}, std::pair{"#CAJ#", false}}) {
        // The role is set before the window is built, so the letters button can already depend on
        // it when the panel opens.
        common::loginState().CargoUsuario = QString::fromLatin1(cargo);
        auto w = abre();
        EXPECT_TRUE(w->Frame_Busqueda_Nuevos->isHidden());
        EXPECT_TRUE(w->Frame_Busqueda_Antiguos->isHidden());
        EXPECT_TRUE(w->Frame_muestraalumnos->isHidden());
        EXPECT_FALSE(w->Frame_Proceso->isEnabled());
        EXPECT_FALSE(w->Btn_Procesar->isEnabled());
        EXPECT_FALSE(w->Btn_Contratos->isEnabled());
        EXPECT_EQ(w->Btn_Cartas->text(), "Cartas Valorización");
        EXPECT_EQ(w->Btn_Cartas->parentWidget(), w->Frame_muestraalumnos);
        // isHidden() gives the button's own state. Its parent frame is still hidden here, so
        // isVisible() would be false for both roles and could not tell them apart.
        EXPECT_EQ(!w->Btn_Cartas->isHidden(), conCartas) << cargo;
        EXPECT_EQ(w->seleccion().tipo, TipoSeleccionMasiva::Ninguna);

        // Each kind shows its own frame, the year list from last year, the types after "<Todos>".
        const int anno = QDate::currentDate().year();
        w->Opt_Menu_Letras_Click(1);
        EXPECT_TRUE(w->Opt_Menu_Letras_1->isChecked());
        EXPECT_FALSE(w->Frame_Busqueda_Antiguos->isHidden());
        EXPECT_TRUE(w->Frame_Busqueda_Nuevos->isHidden());
        EXPECT_FALSE(w->Frame_muestraalumnos->isHidden());
        // In a current year of 2026 the list would be 2025, 2026 and 2027, with 2025 selected.
        // Taking the year from the clock keeps the test valid in later years.
        EXPECT_EQ(entradas(w->cmb_anho_letras_1),
                  (QStringList{QString::number(anno - 1), QString::number(anno), QString::number(anno + 1)}));
        EXPECT_EQ(w->cmb_anho_letras_1->currentText(), QString::number(anno - 1));
        EXPECT_EQ(entradas(w->Cmb_CodEns_Letras_1), (QStringList{"<Todos>", "Básica", "Media"}));
        // Nothing is preselected, so the user has to choose a type, and that choice is what fills
        // the grade list.
        EXPECT_EQ(w->Cmb_CodEns_Letras_1->currentIndex(), -1);
        EXPECT_EQ(w->grd_alumnos->cols(), 12);
        // Only the guardian's and the student's names have a width. The other ten columns are
        // there at width zero and carry data such as RUT, eldest mark and course, which the tests
        // read through textMatrix.
        for (int c = 0; c < 12; ++c)
            EXPECT_EQ(w->grd_alumnos->colWidth(c), c == 0 || c == 2 ? 3300 : 0) << c;
        EXPECT_EQ(w->grd_alumnos->textMatrix(0, 6), "esmayor");
        w->Opt_Menu_Letras_Click(0);
        EXPECT_FALSE(w->Frame_Busqueda_Nuevos->isHidden());
        EXPECT_TRUE(w->Frame_Busqueda_Antiguos->isHidden());
        EXPECT_TRUE(w->Frame_muestraalumnos->isHidden());
        EXPECT_EQ(entradas(w->Cmb_IndTipoAluNew_Mas), (QStringList{"Aceptados", "Matriculados", "Ambos"}));
        EXPECT_EQ(w->Cmb_IndTipoAluNew_Mas->currentIndex(), -1);
        EXPECT_EQ(w->cmb_anho_letras_0->currentText(), QString::number(anno - 1));
    }
}

// Typing and pasting are limited differently: a typed character beyond the limit is dropped
// without a message, while a paste that is too long is refused whole and the box keeps its text.
TEST_F(MasivoLetrasTest, ATypedOrPastedValueLongerThanItsBoxIsRefusedNamingTheField)
{
    auto w = abre();
    w->Opt_Menu_Letras_Click(1);
    w->Opt_Menu_Letras_Click(0);
    w->Frame_Proceso->setEnabled(true);  // as a search that found guardians leaves it
    struct Caso {
        QLineEdit* caja;
        const char* campo;
        const char* tecleado;
        const char* queda;
        const char* pegado;
    };
    // Years take 4 characters and the folio 9. Typing "20255" leaves "2025", and pasting "2026 "
    // is refused because the trailing blank counts as a fifth character.
    for (const Caso& c : {Caso{w->cmb_anho_letras_1->lineEdit(), "Año Escolar", "20255", "2025", "202512"},
                          Caso{w->cmb_anho_letras_0->lineEdit(), "Año Postulación", "20266", "2026", "2026 "},
                          Caso{w->Txt_Folio_Inicial, "Folio Inicial", "1234567890", "123456789", "9999999999"}}) {
        c.caja->clear();
        QTest::keyClicks(c.caja, c.tecleado);
        EXPECT_EQ(c.caja->text(), c.queda) << c.campo;
        QGuiApplication::clipboard()->setText(QString::fromLatin1(c.pegado));
        {
            ScriptedDialogs d;
            d.expectMessage(QString::fromUtf8(c.campo));
            // The box still holds the typed text when the paste arrives, so the check below proves
            // that the earlier value survives, not merely that the box stays empty.
            c.caja->setFocus();
            QTest::keyClick(c.caja, Qt::Key_V, Qt::ControlModifier);
        }
        EXPECT_EQ(c.caja->text(), c.queda) << c.campo;
    }
}

// Follows one path through the combos and, between searches, checks when the contracts button goes
// on and off.
TEST_F(MasivoLetrasTest, TheCascadeFillsGradesFromTheTypeAndLettersFromTheGradeAndYear)
{
    auto w = abre();
    w->Opt_Menu_Letras_Click(1);
    w->cmb_anho_letras_1->setEditText("2025");
    elige(w->Cmb_CodEns_Letras_1, "<Todos>");
    EXPECT_EQ(entradas(w->Cmb_NumGra_LEtras_1), QStringList{"<Todos>"});
    elige(w->Cmb_CodEns_Letras_1, "Media");
    EXPECT_EQ(entradas(w->Cmb_NumGra_LEtras_1), (QStringList{"<Todos>", "1", "2", "3", "4"}));
    EXPECT_EQ(w->Cmb_NumGra_LEtras_1->currentIndex(), -1);

    // A search enables the contracts; a grade chosen after it disables them until the next one.
    elige(w->Cmb_NumGra_LEtras_1, "1");
    EXPECT_EQ(entradas(w->Cmb_LetCur_Ant), (QStringList{"<Todos>", "A", "B"}));
    EXPECT_EQ(w->Cmb_LetCur_Ant->currentIndex(), -1);
    {
        ScriptedDialogs d;
        // An unchosen letter does not stop the search: it runs, finds nobody and ends with "Faltan
        // seleccionar campos", the message for a count of zero. "Falta seleccionar campos",
        // without the n, is the different message for a missing choice.
        d.expectMessageExact("Faltan seleccionar campos");
        w->Btn_Buscar_Datos_Click(1);
    }
    EXPECT_EQ(w->grd_alumnos->rows(), 1) << "an empty letter finds nobody";
    EXPECT_FALSE(w->Frame_Proceso->isEnabled());
    elige(w->Cmb_LetCur_Ant, "A");
    w->Btn_Buscar_Datos_Click(1);
    ASSERT_EQ(w->grd_alumnos->rows(), 2);
    EXPECT_EQ(w->grd_alumnos->textMatrix(1, 1), kHijo);
    // The course cell joins type, grade and letter: 310, 1 and A give "3101A".
    EXPECT_EQ(w->grd_alumnos->textMatrix(1, 10), "3101A");
    EXPECT_TRUE(w->Btn_Contratos->isEnabled());
    // The same grade is chosen again, so the index does not move; the activated signal alone is
    // enough to switch the contracts off.
    elige(w->Cmb_NumGra_LEtras_1, "1");
    EXPECT_FALSE(w->Btn_Contratos->isEnabled());
    // Course B exists for 2025 but gives nobody to count, so a complete set of choices also ends
    // in the message for a count of zero.
    elige(w->Cmb_LetCur_Ant, "B");
    {
        ScriptedDialogs d;
        d.expectMessageExact("Faltan seleccionar campos");
        w->Btn_Buscar_Datos_Click(1);
    }

    // A missing choice changes nothing.
    w->Cmb_NumGra_LEtras_1->setCurrentIndex(-1);
    {
        ScriptedDialogs d;
        d.expectMessageExact("Falta seleccionar campos");
        w->Btn_Buscar_Datos_Click(1);
    }
}

// One window runs several searches in a row, so the cases also prove that a search replaces the
// rows the previous one left in the work table.
TEST_F(MasivoLetrasTest, NewStudentsGoIntoTheWorkTableWithTheirEnrolledSiblingsOncePerGuardian)
{
    // A second child of the family accepted and not enrolled yet; a cheque payer of another family;
    // an applicant turned down.
    postulante("30111222-3", "PEDRO", kGuardian, "2025-10-01", "2025-10-20 09:30:00");
    cn.execute("UPDATE postulaciones SET vii_hor_eval = '2025-11-05 10:00:00' WHERE ci_alu = ?", {kHija});
    apoderado("9876543-3", "JUAN", "MORA", "LIRA");
    postulante("30222333-4", "ELISA", "9876543-3", "2025-09-01", "2025-11-05 11:00:00");
    // The cheque payer's child is enrolled with ind_cup 0, while antiguo() writes 1. She matches
    // the type and the dates of several cases, yet appears in none of the expected lists.
    cn.execute("INSERT INTO matriculas (ci_alu, anno_mat, cod_ens, num_gra, activo_alu, fec_mat, fec_retiro, ind_cup) "
               "VALUES ('30222333-4', 2026, '110', 1, 'SI', '2026-01-10', '1111-11-11', 0)");
    // He shares both of his dates with applicants who could be listed, so only his situation "R"
    // can be what keeps him out.
    postulante("30333444-5", "NICOLÁS", "9876543-3", "2025-09-01", "2025-11-05 12:00:00", "R");

    struct Caso {
        const char* tipo;
        int tipoFecha;
        const char* fecha;
        QStringList filas;
    };
    const QString hija = kHija + "/" + kGuardian + "/";
    const QString pedro = "30111222-3/" + kGuardian + "/";
    const QString hijo = kHijo + "/" + kGuardian + "/SI";
    // PEDRO is accepted but not enrolled, so "Matriculados" drops him, and "Aceptados" drops the
    // daughter. He applied on 2025-10-01, so 01/09/2025 leaves him out; the evaluation of
    // 2025-10-20 is his and that of 2025-11-05 hers. The son comes along as a sibling in all six
    // cases.
    const std::vector<Caso> casos{
        {"Ambos", 0, "<Todos>", {hija, hijo, pedro}},
        {"Aceptados", 0, "<Todos>", {hijo, pedro}},
        {"Matriculados", 0, "<Todos>", {hija, hijo}},
        {"Ambos", 0, "01/09/2025", {hija, hijo}},
        {"Ambos", 1, "2025-11-05", {hija, hijo}},
        {"Ambos", 1, "2025-10-20", {hijo, pedro}},
    };
    auto w = abre();
    for (const Caso& c : casos) {
        nuevos(*w, c.tipoFecha, QString::fromLatin1(c.fecha), QString::fromLatin1(c.tipo));
        w->Btn_Buscar_Datos_Click(0);
        EXPECT_EQ(matAux(), c.filas) << c.tipo << " " << c.fecha;
        // The label counts guardians, not rows: the first case has three rows but one guardian,
        // hence "1".
        EXPECT_EQ(w->Lbl_Reg_Encontrados->text(), "1");
        EXPECT_TRUE(w->Frame_Proceso->isEnabled());
        EXPECT_TRUE(w->Btn_Procesar->isEnabled());
        EXPECT_EQ(w->seleccion().tipo, TipoSeleccionMasiva::Nuevos);
        EXPECT_EQ(w->seleccion().AnnoBusqueda, "2026");
    }
    // The applicant rows name the guardian as acceptor; the sibling's copies its enrolment.
    EXPECT_EQ(cn.scalar("SELECT CONCAT(rut_aceptante, '|', noms_apo, '|', fec_mat, '|', cod_jor, '|', reserva) "
                        "FROM matriculas_aux WHERE ci_alu = '30111222-3'")
                  .toString(),
              kGuardian + "|ANA MARÍA PÉREZ SOTO|2026-02-28|M|1");
    // The last part, "3102", is type 310 and grade 2: the sibling's row carries the grade enrolled
    // for 2026, not the 3101A of his 2025 placement. The date 2026-01-10 is likewise that of the
    // enrolment, whereas PEDRO, with none, gets 2026-02-28.
    EXPECT_EQ(cn.scalar("SELECT CONCAT(rut_aceptante, '|', noms_apo, '|', fec_mat, '|', cod_ens, num_gra) "
                        "FROM matriculas_aux WHERE ci_alu = ?",
                        {kHijo})
                  .toString(),
              kGuardian + "|ANA MARÍA PÉREZ SOTO|2026-01-10|3102");

    // The dates of the application year, ascending, after "<Todos>".
    w->Opt_Tipo_Fecha_1->click();
    // Several applicants were evaluated on 2025-11-05 at different hours, yet the day is listed
    // once and without its time. Evaluation days are written year first, application days day
    // first.
    EXPECT_EQ(entradas(w->Cmb_FechaBus_Nuevos), (QStringList{"<Todos>", "2025-10-20", "2025-11-05"}));
    w->Opt_Tipo_Fecha_0->click();
    EXPECT_EQ(entradas(w->Cmb_FechaBus_Nuevos), (QStringList{"<Todos>", "01/09/2025", "01/10/2025"}));

    // Nobody in another year.
    w->cmb_anho_letras_0->setEditText("2030");
    // The change to 2030 has cleared the date kind, so it must be clicked again before a date can
    // be chosen.
    w->Opt_Tipo_Fecha_0->click();
    elige(w->Cmb_FechaBus_Nuevos, "<Todos>");
    {
        ScriptedDialogs d;
        d.expectMessageExact("NO SE ENCONTRARON DATOS");
        w->Btn_Buscar_Datos_Click(0);
    }
    // A search that finds nothing still empties the work table, so the rows of the previous
    // selection cannot be taken for its result.
    EXPECT_TRUE(matAux().isEmpty());
    EXPECT_EQ(w->Lbl_Reg_Encontrados->text(), "0");
    EXPECT_FALSE(w->Frame_Proceso->isEnabled());

    // A new year clears the date kind; a date kind without a year is refused.
    w->cmb_anho_letras_0->setEditText("2031");
    EXPECT_FALSE(w->Opt_Tipo_Fecha_0->isChecked());
    EXPECT_EQ(w->Cmb_FechaBus_Nuevos->count(), 0);
    {
        ScriptedDialogs d;
        d.expectMessageExact("Falta seleccionar campos");
        w->Btn_Buscar_Datos_Click(0);
    }
    w->cmb_anho_letras_0->setEditText("");
    {
        ScriptedDialogs d;
        d.expectMessageExact("Seleccione año de Postulación");
        w->Opt_Tipo_Fecha_1->click();
    }
    EXPECT_FALSE(w->Opt_Tipo_Fecha_1->isChecked());
}

// Builds five families that differ in one trait each, so that marks, colours, count and kept rows
// can be checked row by row against one table of expected values.
TEST_F(MasivoLetrasTest, ReturningStudentsAreMarkedColouredAndCountedAndTheRowsKeptForTheRuns)
{
    // The family's second returning child, in basic and on a full scholarship: not the eldest.
    antiguo("31000111-1", "SOFÍA", kGuardian, "110", 5, "A", 0, "1");
    // A reservation renounced, an only child: red, never tested, never counted.
    apoderado("8111222-3", "RENATA", "ZUÑIGA", "PAZ");
    // The last argument is reserva 2. It outranks the rest: although an only child, he gets no
    // eldest mark and his row is red.
    antiguo("31000222-2", "RENATO", "8111222-3", "110", 3, "B", 2);
    // An only child on a full scholarship: the eldest, in yellow.
    apoderado("8222333-4", "BRUNO", "BRAVO", "CID");
    antiguo("31000333-3", "BENJAMÍN", "8222333-4", "310", 2, "A", 0, "1");
    // Two placed without a letter, in families nobody else is placed in: no data for the test,
    // said once for both.
    apoderado("8333444-5", "CARLA", "CORTÉS", "DÍAZ");
    antiguo("31000444-4", "CAMILO", "8333444-5", "110", 2, QVariant());
    apoderado("8444555-6", "DORA", "DÍAZ", "ESPINOZA");
    antiguo("31000555-5", "DANIEL", "8444555-6", "110", 2, QVariant());

    auto w = abre();
    antiguos(*w);
    {
        ScriptedDialogs d;
        d.expectMessageExact("No encontro datos para el rut del alumno 31000444-4\n"
                             "No encontro datos para el rut del alumno 31000555-5");
        w->Btn_Buscar_Datos_Click(1);
    }
    // The picture is saved only when KALMEO_CAPTURAS names a folder; the pending events run first
    // so that the filled grid is painted. An ordinary run skips this, and no check depends on it.
    if (qEnvironmentVariableIsSet("KALMEO_CAPTURAS")) {
        QCoreApplication::processEvents();
        w->grab().save(qEnvironmentVariable("KALMEO_CAPTURAS") + "/letras_masivo_antiguos.png");
    }
    const platform::FlexGrid& g = *w->grd_alumnos;
    // One expected grid row: esMayor is column 6, asignada column 8, curso column 10 and mayorBeca
    // column 11. SOFÍA shows why two scholarship columns are needed: she has 100 assigned but, not
    // being the eldest, 0 in mayorBeca and no colour.
    struct Fila {
        const char* rut;
        const char* esMayor;
        const char* asignada;
        const char* mayorBeca;
        const char* curso;
        QColor color;
    };
    // By guardian's name, then student's.
    const std::vector<Fila> filas{
        {"31000333-3", "1", "100", "1", "3102A", kAmarillo},
        {"31000444-4", "0", "0", "0", "1102", QColor()},
        {"31000555-5", "0", "0", "0", "1102", QColor()},
        {"31000111-1", "0", "100", "0", "1105A", QColor()},
        {"22333444-K", "1", "0", "0", "3101A", kVerde},
        {"31000222-2", "0", "0", "0", "1103B", kRojo},
    };
    ASSERT_EQ(g.rows(), 1 + static_cast<int>(filas.size()));
    // Grid row 0 is the header, so entry i of the expected list sits in row i + 1.
    for (size_t i = 0; i < filas.size(); ++i) {
        const Fila& f = filas[i];
        const int r = static_cast<int>(i) + 1;
        EXPECT_EQ(g.textMatrix(r, 1), f.rut) << r;
        EXPECT_EQ(g.textMatrix(r, 6), f.esMayor) << f.rut;
        EXPECT_EQ(g.textMatrix(r, 7), "1") << f.rut;
        EXPECT_EQ(g.textMatrix(r, 8), f.asignada) << f.rut;
        EXPECT_EQ(g.textMatrix(r, 10), f.curso) << f.rut;
        EXPECT_EQ(g.textMatrix(r, 11), f.mayorBeca) << f.rut;
        // The colour covers columns 0 to 6 and stops there; column 7 must have no colour of its
        // own even in a marked row.
        for (int c = 0; c <= 6; ++c)
            EXPECT_EQ(g.cellBackColor(r, c), f.color) << f.rut << " " << c;
        EXPECT_FALSE(g.cellBackColor(r, 7).isValid()) << f.rut;
    }
    EXPECT_EQ(g.textMatrix(5, 0), "PÉREZ SOTO ANA MARÍA");
    EXPECT_EQ(g.textMatrix(5, 2), "PÉREZ ROJAS TOMÁS");
    EXPECT_EQ(g.textMatrix(5, 3), kGuardian);
    EXPECT_EQ(g.textMatrix(5, 4), "LOS AROMOS 123");
    EXPECT_EQ(g.textMatrix(5, 5), "SANTIAGO");
    EXPECT_EQ(g.textMatrix(5, 9), "SANTIAGO");
    // Filling and colouring leave the current row on the header, so no student is selected after a
    // search.
    EXPECT_EQ(g.row(), 0);
    // Only the rows marked as eldest count: BENJAMÍN and TOMÁS, hence 2 for six students. The
    // yellow row counts as well as the green one.
    EXPECT_EQ(w->Lbl_Reg_Encontrados->text(), "2");
    EXPECT_TRUE(w->Frame_Proceso->isEnabled());
    EXPECT_TRUE(w->Btn_Procesar->isEnabled());
    EXPECT_TRUE(w->Btn_Contratos->isEnabled());

    // The runs read the rows kept, in grid order, not the grid.
    const SeleccionMasiva& s = w->seleccion();
    EXPECT_EQ(s.tipo, TipoSeleccionMasiva::Antiguos);
    EXPECT_EQ(s.AnnoBusqueda, "2025");
    EXPECT_EQ(s.ApoderadosAProcesar, 2);
    // All six rows are kept although only two guardians count, so a run has to go by the marks in
    // a row and not by its mere presence.
    ASSERT_EQ(s.antiguos.size(), filas.size());
    for (size_t i = 0; i < filas.size(); ++i) {
        EXPECT_EQ(s.antiguos[i].rutAlumno, filas[i].rut);
        EXPECT_EQ(s.antiguos[i].esMayor, QString::fromLatin1(filas[i].esMayor) == "1");
    }
    EXPECT_EQ(s.antiguos[5].reserva, 2);
    EXPECT_TRUE(s.antiguos[0].mayorBeca);

    // A search that marks nobody turns the runs off again.
    elige(w->Cmb_CodEns_Letras_1, "Básica");
    elige(w->Cmb_NumGra_LEtras_1, "3");
    elige(w->Cmb_LetCur_Ant, "<Todos>");
    {
        ScriptedDialogs d;
        // The grid does show a student here, but he is the renounced reservation and is not
        // counted. The message and the disabled buttons follow the count, not the number of rows.
        d.expectMessageExact("Faltan seleccionar campos");
        w->Btn_Buscar_Datos_Click(1);
    }
    EXPECT_EQ(g.rows(), 2);
    EXPECT_EQ(g.cellBackColor(1, 0), kRojo);
    EXPECT_EQ(w->Lbl_Reg_Encontrados->text(), "0");
    EXPECT_FALSE(w->Frame_Proceso->isEnabled());
    EXPECT_FALSE(w->Btn_Contratos->isEnabled());
    EXPECT_EQ(w->seleccion().ApoderadosAProcesar, 0);
}

// Checks the restart through both clear buttons: the old window closes, and the opener receives
// one request for a new one in the same mode.
TEST_F(MasivoLetrasTest, LimpiarOpensTheWindowAgainInTheMassModeWithTheMenusOff)
{
    for (const char* boton : {"Btn_Limpiar_0", "Btn_Limpiar_2"}) {
        ventanas.abiertas.clear();
        auto w = abre();
        w->Opt_Menu_Letras_Click(1);
        // The window will delete itself on closing, so the unique_ptr must let go of it first;
        // otherwise it would be destroyed twice.
        auto* crudo = w.release();
        crudo->setAttribute(Qt::WA_DeleteOnClose);
        crudo->findChild<QPushButton*>(boton)->click();
        QTest::qWait(0);
        // Deferred deletions are not carried out by ordinary event processing outside a running
        // event loop, so they are sent explicitly to make the closed window really go away before
        // the checks.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QTest::qWait(10);
        // The list was cleared at the start of the pass, so comparing it whole also proves that
        // the button asked for one window and no more.
        ASSERT_EQ(ventanas.abiertas, QStringList{"Form_Letras_Principal:masivo:sin menus"}) << boton;
        ASSERT_NE(ventanas.otra, nullptr);
        // The old window had the returning students chosen; the new one starts with no kind, so
        // nothing of the former choice is carried over.
        EXPECT_TRUE(ventanas.otra->Frame_Busqueda_Antiguos->isHidden());
        EXPECT_EQ(ventanas.otra->seleccion().tipo, TipoSeleccionMasiva::Ninguna);
    }
}

}  // namespace prueba_masivo_letras
