/*
 * Works the school creation window by keyboard and button, and checks the boxes, the focus and the
 * rows of establecimientos. Typing a name searches the stored schools and empties the boxes that
 * depend on it, so the tests type the name first and the rest after it. From there a school is
 * either created under a new RBD, or loaded from the list and deleted. Scripted answers stand for
 * the user's Yes or No, and the table is counted after each answer to see what was really written.
 */
#include "catalogs/ui/form_par_glo.h"
#include "institucion_fixture.h"

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

using namespace kalmeo;
using catalogs::FORM_PAR_GLO;
using platform::Answer;
using test::ScriptedDialogs;

class FormParGloTest : public test::InstitucionTest {
protected:
    QLineEdit* caja(const char* nombre) { return w<QLineEdit>(nombre); }
    // Types key by key, so the window's own handling of each key takes part: letters turn to
    // capitals and unwanted signs are dropped. The text is added to what the box already holds, so
    // a test clears the box first when it wants a fresh value.
    void escribe(const char* nombre, const QString& texto)
    {
        caja(nombre)->setFocus();
        QTest::keyClicks(caja(nombre), texto);
    }
    void enter(const char* nombre) { QTest::keyClick(w(nombre), Qt::Key_Return); }
    QListWidget* lista() { return w<QListWidget>("lst_nom_est"); }
    // Everything but the name.
    void llena(const QString& rbd, const QString& digito)
    {
        escribe("txt_rbd_est", rbd);
        escribe("txt_rbd_dig_est", digito);
        escribe("txt_dir_est", "los aromos 1450");
        escribe("txt_cel_est", "987654321");
        escribe("txt_tel_est", "8501200");
        escribe("txt_cor_est", "contacto@brisal.cl");
        escribe("txt_loc_est", "puente alto");
        escribe("txt_nom_dir_est", "ana maria");
        escribe("txt_rut_est", "7654321");
        // The check digit box is not typed here: Enter fills it from the seven digits, 7654321
        // giving 6.
        enter("txt_rut_est");
        escribe("txt_app_est", "valdes");
        escribe("txt_apm_est", "larrain");
        escribe("txt_num_est", "1832");
    }
    void escuelas()
    {
        // Rows go in as BRISAL, CELDRA, NORTE, while by RBD they run 14233-6, 24917-3, 30001-1, so
        // a list in RBD order differs from one in insertion order. Two names begin with COLEGIO;
        // the third has a C only further in.
        db.connection().execute(
            "INSERT INTO establecimientos (rdb, nom_est, dir_est, localidad_est, NUM_PRE_ST, fon_est, cel_est, "
            "mail_est, num_res_rec_ofi_est, rut_director_est, ape_pat_dir, ape_mat_dir, nom_dir) VALUES "
            "('24917-3', 'COLEGIO BRISAL', 'LOS AROMOS 1450', 'PUENTE ALTO', '3', '8501200', '987654321', "
            "'CONTACTO', '1832', '7654321-6', 'VALDES', 'LARRAIN', 'ANA MARIA'), "
            "('14233-6', 'COLEGIO CELDRA', 'LIBERTAD 1120', 'VIÑA DEL MAR', '6', '', '', '', '', '', '', '', ''), "
            "('30001-1', 'LICEO NORTE', '', '', '1', '', '', '', '', '', '', '', '')");
    }
};

TEST_F(FormParGloTest, CreatesTheSchoolFromTheTypedBoxes)
{
    abre<FORM_PAR_GLO>();
    EXPECT_EQ(window->windowTitle(), "Creación de Colegio");
    EXPECT_EQ(w<QDateEdit>("dtp_fec_est")->date(), QDate(2003, 2, 14));
    // The name comes before llena because typing it would empty the RBD and the address again.
    escribe("txt_nom_est_est", "colegio brisal");
    llena("24917", "3");
    EXPECT_EQ(caja("txt_nom_est_est")->text(), "COLEGIO BRISAL");
    EXPECT_EQ(caja("txt_cor_est")->text(), "CONTACTOBRISALCL") << "no at sign nor points in this window";
    EXPECT_EQ(caja("txt_dig_rut_est")->text(), "6") << "Enter on a seven-digit RUT fills its check digit";
    // With the check digit already filled, a second Enter moves on to the next box.
    caja("txt_rut_est")->setFocus();
    enter("txt_rut_est");
    EXPECT_EQ(window->focusWidget(), caja("txt_app_est"));
    // The box after the resolution number is the date, and then "Aceptar".
    enter("txt_num_est");
    EXPECT_EQ(window->focusWidget(), w("dtp_fec_est"));
    enter("dtp_fec_est");
    EXPECT_EQ(window->focusWidget(), w("btn_ace_est"));
    {
        // Answering No writes nothing and keeps the boxes, so the click further down can ask again
        // without any retyping.
        ScriptedDialogs d;
        d.expectMessageExact("El registro no existe. ¿Desea crearlo?", Answer::No);
        enter("btn_ace_est");
    }
    EXPECT_EQ(uno("SELECT COUNT(*) FROM establecimientos"), "0");
    {
        ScriptedDialogs d;
        d.expectMessageExact("El registro no existe. ¿Desea crearlo?", Answer::Yes);
        w<QPushButton>("btn_ace_est")->click();
    }
    auto rs = db.connection().query("SELECT * FROM establecimientos");
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs["nom_est"].toString(), "COLEGIO BRISAL");
    // The RBD and its digit are typed in two boxes and stored in one column, joined by a dash; the
    // director's RUT is treated alike.
    EXPECT_EQ(rs["rdb"].toString(), "24917-3");
    EXPECT_EQ(rs["NUM_PRE_ST"].toString(), "3");
    EXPECT_EQ(rs["rut_director_est"].toString(), "7654321-6");
    EXPECT_EQ(rs["localidad_est"].toString(), "PUENTE ALTO");
    EXPECT_EQ(rs["fon_est"].toString(), "8501200");
    // The date was never touched, so this is the one the window opened with.
    EXPECT_EQ(rs["fec_res_rec_ofi_est"].toString(), "2003-02-14");
    for (const char* c : {"txt_nom_est_est", "txt_rbd_est", "txt_dir_est", "txt_rut_est", "txt_num_est"})
        EXPECT_EQ(caja(c)->text(), "") << c;
}

TEST_F(FormParGloTest, RefusesIncompleteFormsAndADuplicateRbd)
{
    escuelas();
    abre<FORM_PAR_GLO>();
    escribe("txt_nom_est_est", "colegio nuevo");
    llena("24917", "3");
    {
        // The name is new and only the RBD 24917-3 is taken, so the RBD alone decides what counts
        // as a duplicate. The refusal comes in place of the question about creating the school.
        ScriptedDialogs d;
        d.expectMessageExact("RDB duplicado. El registro no será guardado.");
        w<QPushButton>("btn_ace_est")->click();
    }
    // One box is spoiled at a time from a form that was complete: first the phone is empty, then
    // it has a blank between its digits.
    caja("txt_tel_est")->clear();
    {
        ScriptedDialogs d;
        d.expectMessageExact("Formulario con datos erroneos o incompletos.");
        w<QPushButton>("btn_ace_est")->click();
    }
    escribe("txt_tel_est", "85 01");
    {
        ScriptedDialogs d;
        d.expectMessageExact("Formulario con datos erroneos o incompletos.");
        w<QPushButton>("btn_ace_est")->click();
    }
    // The phone is made good again before the digit is spoiled, so the next refusal comes from the
    // "k" alone.
    caja("txt_tel_est")->clear();
    escribe("txt_tel_est", "8501");
    caja("txt_rbd_dig_est")->clear();
    escribe("txt_rbd_dig_est", "k");
    {
        ScriptedDialogs d;
        d.expectMessageExact("Formulario con datos erroneos o incompletos.");
        w<QPushButton>("btn_ace_est")->click();
    }
    caja("txt_nom_est_est")->clear();
    escribe("txt_nom_est_est", "colegio brisal");
    // Enter in the name box does nothing while the name is one of those listed...
    ASSERT_TRUE(lista()->isVisible());
    enter("txt_nom_est_est");
    // Only the three seeded schools are there, so Enter did not save.
    EXPECT_EQ(uno("SELECT COUNT(*) FROM establecimientos"), "3");
    // ...and with the resolution number typed, presses "Aceptar" for a name not listed. Typing a
    // name empties the RBD and the address, so they come after it.
    escribe("txt_nom_est_est", " norte");
    // The digit box is cleared by hand because escribe adds to its text. The phone, the director
    // and the resolution number stay as typed earlier and complete the form.
    caja("txt_rbd_dig_est")->clear();
    escribe("txt_rbd_est", "24918");
    escribe("txt_rbd_dig_est", "1");
    escribe("txt_dir_est", "otra calle 1");
    ScriptedDialogs d;
    d.expectMessageExact("El registro no existe. ¿Desea crearlo?", Answer::Yes);
    caja("txt_nom_est_est")->setFocus();
    enter("txt_nom_est_est");
    EXPECT_EQ(uno("SELECT COUNT(*) FROM establecimientos WHERE nom_est = 'COLEGIO BRISAL NORTE'"), "1");
    EXPECT_EQ(uno("SELECT rdb FROM establecimientos WHERE nom_est = 'COLEGIO BRISAL NORTE'"), "24918-1");
    // The dialog script is still in use, so the second question is queued on it before the click
    // that asks it. The save just done has emptied the boxes, and the name starts from nothing.
    d.expectMessageExact("El registro no existe. ¿Desea crearlo?", Answer::Yes);
    escribe("txt_nom_est_est", "colegio brisal");
    llena("24920", "3");  // the same name under another RBD is a second school
    w<QPushButton>("btn_ace_est")->click();
    // One is the seeded 24917-3 and the other the new 24920-3.
    EXPECT_EQ(uno("SELECT COUNT(*) FROM establecimientos WHERE nom_est = 'COLEGIO BRISAL'"), "2");
}

TEST_F(FormParGloTest, SearchListsByRbdLoadsAndDeletes)
{
    escuelas();
    abre<FORM_PAR_GLO>();
    // These two boxes are filled before the name to show that typing a name empties them.
    escribe("txt_rbd_est", "99");
    escribe("txt_dir_est", "X");
    escribe("txt_nom_est_est", "zz");
    EXPECT_FALSE(lista()->isVisible());
    EXPECT_EQ(caja("txt_rbd_est")->text(), "") << "emptied even when nothing matches";
    EXPECT_EQ(caja("txt_dir_est")->text(), "");
    caja("txt_nom_est_est")->clear();
    escribe("txt_nom_est_est", "col");
    ASSERT_TRUE(lista()->isVisible());
    // "col" is typed in small letters and still finds both schools named COLEGIO.
    ASSERT_EQ(lista()->count(), 2);
    EXPECT_EQ(lista()->item(0)->text(), "COLEGIO CELDRA") << "in RBD order";
    EXPECT_EQ(lista()->item(1)->text(), "COLEGIO BRISAL");

    // Enter on the name box while it names a listed school does nothing.
    escribe("txt_num_est", "1");
    caja("txt_nom_est_est")->setText("COLEGIO CELDRA");
    enter("txt_nom_est_est");
    // The name and the number are put back before the list is used.
    caja("txt_nom_est_est")->setText("COL");
    caja("txt_num_est")->clear();

    lista()->setFocus();
    EXPECT_FALSE(w("btn_ace_est")->isEnabled()) << "while the list has the focus";
    // Row 1 is COLEGIO BRISAL, the later of the two by RBD.
    lista()->setCurrentRow(1);
    enter("lst_nom_est");
    EXPECT_TRUE(w("btn_ace_est")->isEnabled());
    EXPECT_FALSE(lista()->isVisible());
    // The stored RBD is shown whole in the first box and its digit again in the second, whereas
    // the RUT 7654321-6 is split between its two boxes.
    EXPECT_EQ(caja("txt_rbd_est")->text(), "24917-3");
    EXPECT_EQ(caja("txt_rbd_dig_est")->text(), "3");
    EXPECT_EQ(caja("txt_rut_est")->text(), "7654321");
    EXPECT_EQ(caja("txt_dig_rut_est")->text(), "6");
    EXPECT_EQ(caja("txt_loc_est")->text(), "PUENTE ALTO");
    EXPECT_EQ(w<QLabel>("Label12")->text(), "Modificando Establecimiento");
    // The search flag is at 0 while a school is loaded, which is why the next key neither opens
    // the list nor empties the RBD.
    EXPECT_EQ(static_cast<FORM_PAR_GLO*>(window.get())->BusquedaActiva, 0);

    escribe("txt_nom_est_est", "x");
    EXPECT_FALSE(lista()->isVisible()) << "a loaded school does not search";
    EXPECT_EQ(caja("txt_rbd_est")->text(), "24917-3");
    {
        // The RBD box holds the stored RBD with its dash: a school is changed by deleting it.
        ScriptedDialogs d;
        d.expectMessageExact("Formulario con datos erroneos o incompletos.");
        w<QPushButton>("btn_ace_est")->click();
    }
    {
        ScriptedDialogs d;
        d.expectMessageExact("El registro  será eliminado. ¿Desea continuar?", Answer::No);
        w<QPushButton>("btn_eli_est")->click();
    }
    // Neither the refused save nor the question answered No has touched the table.
    EXPECT_EQ(uno("SELECT COUNT(*) FROM establecimientos"), "3");
    {
        ScriptedDialogs d;
        d.expectMessageExact("El registro  será eliminado. ¿Desea continuar?", Answer::Yes);
        w<QPushButton>("btn_eli_est")->click();
    }
    EXPECT_EQ(uno("SELECT COUNT(*) FROM establecimientos WHERE rdb = '24917-3'"), "0");
    EXPECT_EQ(uno("SELECT COUNT(*) FROM establecimientos"), "2");
    EXPECT_EQ(caja("txt_nom_est_est")->text(), "");
    escribe("txt_nom_est_est", "c");
    EXPECT_TRUE(lista()->isVisible()) << "searching again";
    // BRISAL is gone and LICEO NORTE, which has its C in the middle, is not listed: a name matches
    // from its beginning only.
    EXPECT_EQ(lista()->count(), 1);
}

TEST_F(FormParGloTest, DirectorRutOfFewerThanSevenDigitsIsRefused)
{
    abre<FORM_PAR_GLO>();
    // The letters are sent as text because ñ has no key name of its own here. Seven keys give five
    // letters: the dash and the at sign are dropped and the rest become capitals.
    for (const char* tecla : {"ñ", "u", "-", "ñ", "@", "o", "a"})
        QTest::sendKeyEvent(QTest::Click, caja("txt_loc_est"), Qt::Key_unknown, QString::fromUtf8(tecla), Qt::NoModifier);
    EXPECT_EQ(caja("txt_loc_est")->text(), "ÑUÑOA");
    // Five digits are refused even with a check digit typed. Both boxes are emptied and the focus
    // stays on the RUT, so it has to be typed anew.
    escribe("txt_rut_est", "76543");
    escribe("txt_dig_rut_est", "1");
    ScriptedDialogs d;
    d.expectMessageExact("ADVERTENCIA: EL RUT INGRESADO NO ES VALIDO!!");
    enter("txt_rut_est");
    EXPECT_EQ(d.messages().at(0).title, "ADVERTENCIA");
    EXPECT_EQ(caja("txt_rut_est")->text(), "");
    EXPECT_EQ(caja("txt_dig_rut_est")->text(), "");
    EXPECT_EQ(window->focusWidget(), caja("txt_rut_est"));
}
