/*
 * Drives the window that switches a student's scholarship between socio-economic and free
 * disposal, typing and clicking as a user would and then reading the stored marks back. Each test
 * seeds its students through the base fixture, finds one by name or RUT, picks an option and
 * presses "Asignar". What the window shows is checked through opcion(), and what was stored
 * through marcas() and auditorias(). Expected messages are scripted before the click that raises
 * them, since the dialog opens during that click.
 */
#include "finance/scholarships/ui/form_ingreso_de_becas.h"

#include "common/ui/caja_busqueda.h"
#include "finance/scholarships/becas_fixture.h"
#include "platform/database.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace kalmeo;
using namespace kalmeo::finance;

namespace {

// Two namesakes PEREZ ROJAS JUAN (a half scholarship, socio-economic; and a full one, free
// disposal), SOTO ROJAS EVA (full, socio-economic) without a course place of the year.
class FormIngresoDeBecas : public test::CambioBecasTest {
protected:
    void SetUp() override
    {
        CambioBecasTest::SetUp();
        // The marks after the names stand for full scholarship, half scholarship and free
        // disposal: "0", "1", "NO" is a half one that is socio-economic. EVA's last mark is left
        // empty on purpose, and the final false leaves her without a course place.
        alumno("11111111-1", "PEREZ", "JUAN", "0", "1", "NO");
        alumno("22222222-2", "PEREZ", "JUAN", "1", "0", "SI");
        alumno("33333333-3", "SOTO", "EVA", "1", "0", "", false);
    }
    // Runs the search directly after the keystrokes, so the result list can be asserted on the
    // next line without waiting for the box to start it by itself.
    static void teclea(QLineEdit* caja, const char* texto, common::CajaBusqueda* busqueda)
    {
        caja->setFocus();
        QTest::keyClicks(caja, texto);
        busqueda->buscaAhora();
    }
    static QString opcion(const Form_Ingreso_de_becas& v)
    {
        // An empty result means neither option is chosen, which is the state expected on opening
        // and again after a successful assignment.
        return v.Option1->isChecked() ? "socio" : v.Option2->isChecked() ? "libre" : "";
    }
};

TEST_F(FormIngresoDeBecas, NamesakesArePickedByTheRutBehindTheirEntryAndTheKindShownIsTheirs)
{
    Form_Ingreso_de_becas v;
    v.show();
    EXPECT_EQ(v.windowTitle(), "Cambio de Becas");
    EXPECT_EQ(v.Frame1->title(), "Ingreso de Becas");
    EXPECT_TRUE(v.lst_Alumnos->isHidden());
    EXPECT_TRUE(v.lst_Rut->isHidden());
    EXPECT_EQ(opcion(v), "");

    // Typed in lower case, searched whatever the case.
    teclea(v.txt_NombreCompleto, "perez r", v.busquedaNombre());
    EXPECT_EQ(v.txt_NombreCompleto->text(), "PEREZ R");
    ASSERT_TRUE(v.lst_Alumnos->isVisible());
    ASSERT_EQ(v.lst_Alumnos->count(), 2);
    EXPECT_EQ(v.lst_Alumnos->item(1)->text(), "PEREZ ROJAS JUAN");
    // Both entries show the same text, so the RUT that appears next is what proves the second
    // namesake was taken and not the first.
    v.lst_Alumnos_DblClick(v.lst_Alumnos->item(1));
    EXPECT_EQ(v.txt_RutBusqueda->text(), "22222222-2");
    EXPECT_EQ(v.txt_NombreCompleto->text(), "PEREZ ROJAS JUAN");
    EXPECT_TRUE(v.txt_NombreCompleto->isReadOnly());
    EXPECT_TRUE(v.txt_RutBusqueda->isReadOnly());
    EXPECT_TRUE(v.lst_Alumnos->isHidden());
    EXPECT_EQ(opcion(v), "libre");

    // "Asignar" changes that student alone, and clears the options.
    v.Option1->click();
    dialogos.expectMessageExact("La Beca fue cambiada satisfactoriamente");
    v.cmd_ingresar->click();
    dialogos.verify();
    EXPECT_EQ(opcion(v), "");
    // The result reads as the enrolment's mark, its percentage and then the marks of the months.
    // Going from free disposal to socio-economic takes this student's 2026 from SI to NO and the
    // percentage to 0, while 2025 keeps its 100.
    EXPECT_EQ(marcas("22222222-2", 2026), "NO 0 NO,NO,NO");
    EXPECT_EQ(marcas("11111111-1", 2026), "NO 0 NO,NO,NO");
    EXPECT_EQ(marcas("22222222-2", 2025), "SI 100 SI,SI,SI");

    // No option chosen: nothing is read or written.
    dialogos.expectMessageExact("Debe seleccionar un tipo de Beca");
    v.cmd_ingresar->click();
    dialogos.verify();

    // The other namesake, by RUT.
    v.btnOtroProfesor->click();
    EXPECT_FALSE(v.txt_RutBusqueda->isReadOnly());
    EXPECT_EQ(v.txt_RutBusqueda->text(), "");
    EXPECT_EQ(v.txt_NombreCompleto->text(), "");
    teclea(v.txt_RutBusqueda, "1111", v.busquedaRut());
    ASSERT_EQ(v.lst_Rut->count(), 1);
    v.lst_Rut_Click(v.lst_Rut->item(0));
    EXPECT_EQ(v.txt_NombreCompleto->text(), "PEREZ ROJAS JUAN");
    EXPECT_EQ(opcion(v), "socio");
    v.Option2->click();
    dialogos.expectMessageExact("La Beca fue cambiada satisfactoriamente");
    v.cmd_ingresar->click();
    dialogos.verify();
    // The percentage follows the size of the scholarship: this namesake holds a half one, so free
    // disposal stores 50, where the full one of the other student carries 100 in 2025.
    EXPECT_EQ(marcas("11111111-1", 2026), "SI 50 SI,SI,SI");
    // One entry for each of the two changes made; the press refused for lack of an option adds
    // none.
    EXPECT_EQ(auditorias(), 2);
}

TEST_F(FormIngresoDeBecas, AStudentWithoutACoursePlaceIsChosenByRutOnly)
{
    Form_Ingreso_de_becas v;
    v.show();
    teclea(v.txt_NombreCompleto, "SOTO", v.busquedaNombre());
    ASSERT_EQ(v.lst_Alumnos->count(), 1);
    // The name search does list her, but choosing the entry fills in no RUT and leaves the name
    // box open for typing, so nobody is selected.
    v.lst_Alumnos_DblClick(v.lst_Alumnos->item(0));
    EXPECT_EQ(v.txt_RutBusqueda->text(), "");
    EXPECT_FALSE(v.txt_NombreCompleto->isReadOnly());

    v.btnOtroProfesor->click();
    teclea(v.txt_RutBusqueda, "3333", v.busquedaRut());
    v.lst_Rut_Click(v.lst_Rut->item(0));
    EXPECT_EQ(v.txt_NombreCompleto->text(), "SOTO ROJAS EVA");
    EXPECT_EQ(opcion(v), "socio");  // an empty mark is socio-economic
}

TEST_F(FormIngresoDeBecas, AKindChangedAtAnotherDeskSinceItWasShownIsReadAgainAndNotOverwritten)
{
    Form_Ingreso_de_becas v;
    v.show();
    teclea(v.txt_RutBusqueda, "1111", v.busquedaRut());
    v.lst_Rut_Click(v.lst_Rut->item(0));
    ASSERT_EQ(opcion(v), "socio");
    v.Option2->click();

    // Between the look-up and "Asignar", another desk makes the scholarship free disposal: the
    // window's picture is stale.
    auto otra = db.openAnother();
    // The enrolment and one month, March, are changed while the other months stay as they were.
    // That uneven pattern, "SI 50 SI,NO,NO", shows later that the refused press wrote nothing.
    otra->execute("UPDATE matriculas SET tercio = 'SI', tercio_por = 50 WHERE ci_alu = '11111111-1' AND anno_mat = 2026");
    otra->execute("UPDATE fnza_detalle_mensualidad SET tercio = 'SI' WHERE run_alu = '11111111-1' AND agno = 2026 "
                  "AND mes = 3");

    v.Option1->click();  // the user means to set it socio-economic, as it was shown
    dialogos.expectMessage("ahora es Beca Libre Disponibilidad");
    v.cmd_ingresar->click();
    dialogos.verify();
    EXPECT_EQ(opcion(v), "libre");  // the window shows what it read
    EXPECT_EQ(marcas("11111111-1", 2026), "SI 50 SI,NO,NO");
    EXPECT_EQ(auditorias(), 0);

    // Pressed again, on what it now shows, it acts.
    v.Option1->click();
    // The refused press refreshed what the window compares against, so the same choice now matches
    // the stored kind and goes through.
    dialogos.expectMessageExact("La Beca fue cambiada satisfactoriamente");
    v.cmd_ingresar->click();
    dialogos.verify();
    EXPECT_EQ(marcas("11111111-1", 2026), "NO 0 NO,NO,NO");
}

TEST_F(FormIngresoDeBecas, AssigningToARutWithoutAnEnrolmentOfTheYearNamesTheYear)
{
    Form_Ingreso_de_becas v;
    v.show();
    // No seeded RUT begins with 4444, so the typed text stays in the box without a student behind
    // it and the check has to come from "Asignar" itself.
    teclea(v.txt_RutBusqueda, "4444", v.busquedaRut());
    v.Option2->click();
    dialogos.expectMessage("no tiene matrícula del año 2026");
    v.cmd_ingresar->click();
    dialogos.verify();
    EXPECT_EQ(auditorias(), 0);
}

TEST_F(FormIngresoDeBecas, APasteLongerThanItsBoxIsRefusedNamingTheField)
{
    Form_Ingreso_de_becas v;
    v.show();
    const auto pega = [&](QLineEdit* caja, const QString& texto, const char* campo) {
        SCOPED_TRACE(campo);
        caja->setFocus();
        QGuiApplication::clipboard()->setText(texto);
        dialogos.expectMessage(campo);
        QTest::keyClick(caja, Qt::Key_V, Qt::ControlModifier);
        dialogos.verify();
        // The box must stay empty: a paste that is too long is refused whole, not cut to the
        // length that fits.
        EXPECT_EQ(caja->text(), "");
    };
    pega(v.txt_RutBusqueda, QString(16, '1'), "\"R.u.t.\"");
    pega(v.txt_NombreCompleto, QString(400, 'A'), "\"Nombre\"");
}

}  // namespace
