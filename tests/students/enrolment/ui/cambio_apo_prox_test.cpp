// "Cambio de Apoderado" driven offscreen on the fixture's campus: the student search with
// namesakes, the RUT entry, the form filled with Enter, the save, and when "Guardar Cambios" may
// run at all.

#include "common/ui/anchos.h"
#include "students/enrolment/ui/form_cambio_apo_prox.h"

#include "common/conexion.h"
#include "students/enrolment/cambio_apoderado_fixture.h"
#include "testkit/scripted_dialogs.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace kalmeo::students {
namespace {

using platform::Answer;

// Each test gets its own form, shown over the fixture's database. The form is held by pointer
// because it may only be built once SetUp has swapped the global connection, and it must be gone
// before TearDown swaps it back.
class CambioApoProx : public CambioApoderadoTest {
protected:
    using C = CampoCambioApoderado;

    void SetUp() override
    {
        // The base class goes first, since the rest uses the database it prepares. The global
        // connection is replaced before the form is built, so whatever the form reads through it
        // comes from the fixture and not from an earlier connection.
        CambioApoderadoTest::SetUp();
        previa_ = common::ConexionBD;
        common::ConexionBD = db.shared();
        w = std::make_unique<Form_cambio_apo_prox>();
        w->show();
    }
    void TearDown() override
    {
        // Undone in the reverse order of SetUp: the form is destroyed while the fixture's
        // connection is still the global one.
        w.reset();
        common::ConexionBD = previa_;
        CambioApoderadoTest::TearDown();
    }
    // Returns the texts in row order, so one comparison checks content, count and order together.
    // An empty list gives an empty QStringList.
    QStringList lineas(QListWidget* l)
    {
        QStringList v;
        for (int i = 0; i < l->count(); ++i)
            v << l->item(i)->text();
        return v;
    }
    // A1 and A2 share their full name: the name list holds it once, the RUN list tells them apart.
    void eligeA2()
    {
        // The keys go in one by one as from a keyboard, so the search runs as it does for a person
        // typing. Lower-case input has to find the upper-case name.
        QTest::keyClicks(w->txt_nombre, "perez d");
        // A failed ASSERT only leaves this helper; the test that called it runs on, so its later
        // failures may stem from here.
        ASSERT_EQ(lineas(w->list_nombre), QStringList{"PEREZ DIAZ HIJO"});
        w->list_nombre_Click(0);
        ASSERT_EQ(lineas(w->list_rut), (QStringList{"A1", "A2"}));
        // Rows count from zero: row 1 of A1, A2 is A2.
        w->list_rut_Click(1);
    }
    // The casts here and in combo are unchecked. The caller must know the kind of widget behind
    // the field: Nombres or Fono is a line edit, Comuna or Parentesco a combo box, and the wrong
    // helper gives undefined behaviour.
    QLineEdit* caja(C campo) { return static_cast<QLineEdit*>(w->campos.at(campo)); }
    QComboBox* combo(C campo) { return static_cast<QComboBox*>(w->campos.at(campo)); }
    void enter(QWidget* campo)
    {
        campo->setFocus();
        QTest::keyClick(campo, Qt::Key_Return);
    }
    std::unique_ptr<Form_cambio_apo_prox> w;

private:
    std::shared_ptr<platform::Connection> previa_;
};

// Runs the same change twice, ending it once by each button, and checks after each that the form
// is back where it started: save closed, no previous guardian kept, the caption restored.
TEST_F(CambioApoProx, GuardarSoloDuranteUnCambioDeEsteAlumnoYAnno)
{
    test::ScriptedDialogs dialogos;
    eligeA2();
    EXPECT_EQ(w->txt_rut->text(), "A2");
    // The form splits a RUT into body and check digit, so the two boxes are joined with a dash
    // before comparing with the stored form.
    EXPECT_EQ(w->txt_rut_apo->text() + "-" + w->txt_dig_apo->text(), kG1);
    EXPECT_FALSE(w->guardar->isEnabled());
    EXPECT_TRUE(w->cmb_cam_apo->isEnabled());

    // The ending is a pointer to member, which lets one loop body serve both buttons. The name
    // goes into the failure messages to tell the rounds apart.
    struct Caso {
        const char* nombre;
        void (Form_cambio_apo_prox::*termina)();
    };
    const Caso casos[] = {{"Cancelar", &Form_cambio_apo_prox::cmb_Cancelar_Click},
                          {"Otro Alumno", &Form_cambio_apo_prox::cmb_cambiar_Click}};
    // "Cancelar" keeps the student, so "Otro Alumno" ends a change of A2 as well.
    for (const Caso& c : casos) {
        w->cmb_cam_apo_Click();
        EXPECT_TRUE(w->guardar->isEnabled()) << c.nombre;
        // The year is locked while a change is open, so the year named in the warning stays the
        // one on screen.
        EXPECT_FALSE(w->Cmd_agno->isEnabled()) << c.nombre;
        EXPECT_TRUE(w->lb_advertencia->text().contains("para el año 2026")) << c.nombre;
        EXPECT_EQ(combo(C::Convenio)->currentText(), "NINGUNO");
        EXPECT_EQ(combo(C::TipoApoderado)->currentText(), "TITULAR");
        (w.get()->*c.termina)();
        EXPECT_FALSE(w->guardar->isEnabled()) << c.nombre;
        EXPECT_TRUE(w->RutApoAnterior().isEmpty()) << c.nombre;
        EXPECT_EQ(w->cmb_cam_apo->text(), "Cambio Apoderado") << c.nombre;
        // A press that slipped through moves nothing.
        w->guardar_Click();
    }
    // guardar_Click was called directly once per round, which passes by the disabled button. Zero
    // rows therefore shows that the handler itself refuses, not just that the button is grey.
    EXPECT_EQ(numero("SELECT COUNT(*) FROM cambioapoderado_log"), 0);
}

TEST_F(CambioApoProx, ElRutSeRevisaAlEscribirlo)
{
    test::ScriptedDialogs dialogos;
    eligeA2();
    w->cmb_cam_apo_Click();
    // Five characters with a blank: refused, both boxes emptied.
    dialogos.expectMessageExact(kRutNoValido);
    // The message is queued before the keys because the box comes up inside the Enter that
    // follows.
    QTest::keyClicks(w->txt_rut_apo, "12 34");
    enter(w->txt_rut_apo);
    EXPECT_EQ(w->txt_rut_apo->text(), "");
    // Seven with a blank: Enter does nothing; the look-up refuses the blank.
    QTest::keyClicks(w->txt_rut_apo, "12 3456");
    enter(w->txt_rut_apo);
    EXPECT_EQ(w->txt_rut_apo->text(), "12 3456");
    // Enter on seven characters did not lead on to the digit box, so the test opens it by hand to
    // reach the look-up.
    w->txt_dig_apo->setEnabled(true);
    w->txt_dig_apo->setText("3");
    dialogos.expectMessageExact(kRutNoValido);
    w->txt_dig_apo_LostFocus();
    EXPECT_EQ(w->txt_rut_apo->text(), "12 3456");
    EXPECT_TRUE(w->txt_rut_apo->isEnabled());
    dialogos.verify();
    // A known guardian with "k": his stored row, every field but the region open.
    cn.execute("INSERT INTO apoderados (rut_apo, noms_apo, ape1_apo, ape2_apo, nivel_educ_apo) "
               "VALUES ('10000013-K', 'LUIS', 'PEREZ', 'MORA', 'Doctorado')");
    // The refused look-up left its text in place, and typed keys would be added to it, so both
    // boxes are emptied first.
    w->txt_rut_apo->clear();
    w->txt_dig_apo->clear();
    QTest::keyClicks(w->txt_rut_apo, "10000013");
    enter(w->txt_rut_apo);
    // The stored key ends in a capital K; the small one typed here must still find the row.
    QTest::keyClicks(w->txt_dig_apo, "k");
    w->txt_dig_apo_LostFocus();
    EXPECT_EQ(caja(C::Nombres)->text(), "LUIS");
    EXPECT_EQ(combo(C::NivelEducacional)->currentText(), "");  // not one of the eleven
    EXPECT_TRUE(combo(C::TipoApoderado)->isEnabled());
    EXPECT_FALSE(combo(C::Region)->isEnabled());
    EXPECT_FALSE(w->txt_rut_apo->isEnabled());
}

// Walks the whole form in order: Enter in a filled field opens the next one, so a field that fails
// to open shows up at the next step.
TEST_F(CambioApoProx, UnNuevoApoderadoSeLlenaConEnterYSeGuarda)
{
    test::ScriptedDialogs dialogos;
    QTest::keyClicks(w->txt_rut, "B");
    ASSERT_EQ(lineas(w->list_rut), QStringList{"B1"});
    w->list_rut_Click(0);
    EXPECT_EQ(w->txt_nombre->text(), "SOTO DIAZ HIJO");
    w->cmb_cam_apo_Click();
    QTest::keyClicks(w->txt_rut_apo, "33333333");
    enter(w->txt_rut_apo);
    QTest::keyClicks(w->txt_dig_apo, "3");
    w->txt_dig_apo_LostFocus();
    // An unknown RUT opens the first field alone, unlike a stored guardian, whose fields open
    // together.
    EXPECT_TRUE(caja(C::Nombres)->isEnabled());
    EXPECT_FALSE(caja(C::ApellidoPaterno)->isEnabled());

    enter(caja(C::Nombres));  // empty: stays
    EXPECT_FALSE(caja(C::ApellidoPaterno)->isEnabled());
    const std::pair<C, const char*> tecleos[] = {
        {C::Nombres, "ana"}, {C::ApellidoPaterno, "soto"}, {C::ApellidoMaterno, "vera"}, {C::Direccion, "calle 1"}};
    for (const auto& [campo, texto] : tecleos) {
        QTest::keyClicks(caja(campo), texto);
        enter(caja(campo));
    }
    EXPECT_EQ(caja(C::Nombres)->text(), "ANA");
    ASSERT_TRUE(combo(C::Comuna)->isEnabled());
    // Setting the index from code does not count as a user's choice in Qt, so the click handler is
    // called by hand. It is what fills in the region.
    combo(C::Comuna)->setCurrentIndex(0);
    w->cmb_com_apo_Click();
    EXPECT_EQ(combo(C::Region)->currentText(), "SANTIAGO");
    enter(combo(C::Comuna));
    QTest::keyClicks(caja(C::Fono), "55a5 1234");
    // The letter is dropped while digits and blank stay: "55a5 1234" becomes "555 1234", which is
    // exactly the eight characters the box allows.
    EXPECT_EQ(caja(C::Fono)->text(), "555 1234");
    enter(caja(C::Fono));
    QTest::keyClicks(caja(C::Celular), "99");
    enter(caja(C::Celular));
    combo(C::NivelEducacional)->setCurrentIndex(2);
    enter(combo(C::NivelEducacional));
    // "Madre" with the student's maternal surname in another case asks nothing.
    combo(C::Parentesco)->setCurrentIndex(kParentescos.indexOf("Madre"));
    // Replaces the "SOTO" typed earlier. The surname must be in place before the relationship
    // handler runs, and it is found as "DIAZ" in the saved row below.
    caja(C::ApellidoPaterno)->setText("diaz");
    w->cmb_par_apo_Click();
    enter(combo(C::Parentesco));
    QTest::keyClicks(caja(C::Ocupacion), "contadora");
    enter(caja(C::Ocupacion));
    QTest::keyClicks(caja(C::Empresa), "acme");
    enter(caja(C::Empresa));
    // Either condition will do, so the check does not depend on the window really holding the
    // keyboard focus.
    EXPECT_TRUE(caja(C::FonoEmpresa)->hasFocus() || caja(C::FonoEmpresa)->isEnabled());
    QTest::keyClicks(caja(C::FonoEmpresa), "22");
    enter(caja(C::FonoEmpresa));
    EXPECT_TRUE(combo(C::Convenio)->isEnabled());

    // Question and notice are both queued before the save, since guardar_Click goes through the
    // two before it returns.
    dialogos.expectMessage("¿Está seguro de que desea cambiar el apoderado del alumno SOTO DIAZ HIJO", Answer::Yes)
        .expectMessageExact("Cambio Realizado");
    w->guardar_Click();
    dialogos.verify();
    EXPECT_EQ(texto("SELECT CONCAT(rut_apo, ' ', parent_apo) FROM apo_x_alu WHERE ci_alu = 'B1'"), "33333333-3 Madre");
    // CONCAT_WS skips NULL columns, so a field that was not saved shortens the text and fails the
    // comparison.
    EXPECT_EQ(texto("SELECT CONCAT_WS('|', noms_apo, ape1_apo, fon_c_apo, nivel_educ_apo) FROM apoderados "
                    "WHERE rut_apo = '33333333-3'"),
              "ANA|DIAZ|555 1234|Media Completa");
    EXPECT_EQ(apoderadoDe("B1"), kG3);
    EXPECT_FALSE(w->guardar->isEnabled());
    EXPECT_TRUE(w->cmb_cam_apo->isEnabled());
    EXPECT_EQ(w->cmb_cam_apo->text(), "Cambio Apoderado");
}

TEST_F(CambioApoProx, UnApoderadoGuardadoSeMuestraYSeGuardaEntero)
{
    // Stored longer than the form lets one type: a nine-digit phone, a long address.
    const QString direccion = QStringLiteral("PASAJE LOS AROMOS DEL BOSQUE 1234, VILLA ARAUCARIAS");
    // Guards the test's own data: the address has 51 characters against a limit of 40. A shorter
    // one would pass even if the form cut it.
    ASSERT_GT(direccion.size(), 40);
    cn.execute("INSERT INTO apoderados (rut_apo, noms_apo, ape1_apo, ape2_apo, dir_apo, comuna_apo, fon_c_apo, cel_apo, "
               "nivel_educ_apo, profesio_apo, empresa, empresa_fon, cod_conv, cod_tipo_apo) VALUES (?, 'ANA', 'SOTO', "
               "'VERA', ?, '13123', '228504545', '998877665544', 'Media Completa', 'CONTADORA', 'ACME', '225554321', "
               "'3', '2')",
               {kG3, direccion});
    test::ScriptedDialogs dialogos;
    QTest::keyClicks(w->txt_rut, "B");
    w->list_rut_Click(0);
    w->cmb_cam_apo_Click();
    QTest::keyClicks(w->txt_rut_apo, "33333333");
    enter(w->txt_rut_apo);
    QTest::keyClicks(w->txt_dig_apo, "3");
    w->txt_dig_apo_LostFocus();
    EXPECT_EQ(caja(C::Direccion)->text(), direccion);
    EXPECT_EQ(caja(C::Fono)->text(), "228504545");
    EXPECT_EQ(caja(C::FonoEmpresa)->text(), "225554321");
    // The relationship is stored with the student's link in apo_x_alu, not in the guardian's row
    // inserted above, so it is chosen here.
    combo(C::Parentesco)->setCurrentIndex(kParentescos.indexOf("Abuelo(a)"));

    dialogos.expectMessage("¿Está seguro de que desea cambiar el apoderado del alumno SOTO DIAZ HIJO", Answer::Yes)
        .expectMessageExact("Cambio Realizado");
    w->guardar_Click();
    dialogos.verify();
    EXPECT_EQ(texto("SELECT CONCAT_WS('|', dir_apo, fon_c_apo, empresa_fon) FROM apoderados WHERE rut_apo = ?", {kG3}),
              direccion + "|228504545|225554321");
    // The next guardian typed in gets the form's own limits back.
    w->cmb_cam_apo_Click();
    // The stored values were longer than these limits (nine digits against 8, 51 characters
    // against 40), so the limits must be set again when a new change begins.
    EXPECT_EQ(common::LargoCaja(caja(C::Fono)), 8);
    EXPECT_EQ(common::LargoCaja(caja(C::Direccion)), 40);
}

}  // namespace
}  // namespace kalmeo::students
