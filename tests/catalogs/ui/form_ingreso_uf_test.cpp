/*
 * Drives the UF value window through its own widgets, on a database seeded with four dated values.
 * Each test opens the window, works the lists and buttons, then checks the grid against the rows
 * of fnza_valor_uf. Messages are scripted before the click or choice that raises them. Picking a
 * year is what fills the grid, so a month has to be chosen before it.
 */
#include "catalogs/ui/form_ingreso_uf.h"
#include "institucion_fixture.h"

#include "platform/ui/grid.h"

#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

using namespace kalmeo;
using catalogs::Form_IngresoUF;
using test::ScriptedDialogs;

class FormIngresoUFTest : public test::InstitucionTest {
protected:
    void SetUp() override
    {
        InstitucionTest::SetUp();
        // The two March 2026 days go in latest first, so a grid showing 01/03 before 02/03 has
        // sorted them. The other two rows differ in month or in year only, which shows that both
        // take part in the filter.
        db.connection().execute("INSERT INTO fnza_valor_uf (fecha, valor) VALUES ('2026-03-02', 39956.53), "
                                "('2026-03-01', 39950.41), ('2026-04-01', 40010.00), ('2025-03-01', 38400.10)");
    }

    platform::FlexGrid* grid() { return w<platform::FlexGrid>("grid_talleres"); }
    QStringList filas()
    {
        // Row 0 holds the headings, so reading starts at 1. Date and value are joined by one
        // blank, hence an empty row reads as " " and not as "".
        QStringList out;
        for (int r = 1; r < grid()->rows(); ++r)
            out << grid()->textMatrix(r, 0) + " " + grid()->textMatrix(r, 1);
        return out;
    }
    void lista(const QString& mes, const QString& anno)
    {
        // The order matters: the year's choice does the listing and complains when no month is set
        // yet.
        elige("cmbMuestraMes", mes);
        elige("IC_Agno", anno);
    }
    void pulsa(const char* boton) { w<QPushButton>(boton)->click(); }
};

TEST_F(FormIngresoUFTest, AYearChosenListsTheMonthAMonthAloneDoesNot)
{
    abre<Form_IngresoUF>();
    EXPECT_EQ(window->windowTitle(), "Mantención de Valores UF");
    EXPECT_FALSE(w("Fra_IngresoUF")->isVisible());
    EXPECT_EQ(w<QComboBox>("IC_Agno")->currentText(), QString::number(QDate::currentDate().year()));
    EXPECT_EQ(w<QComboBox>("cmbMuestraMes")->currentIndex(), -1);
    EXPECT_EQ(w<QDateEdit>("dtp_inicio")->date(), QDate::currentDate());

    {
        ScriptedDialogs d;
        d.expectMessageExact("Favor ingresar mes a Consultar");
        elige("IC_Agno", "2026");
    }
    lista("Marzo", "2026");
    EXPECT_EQ(filas(), (QStringList{"01/03/2026 39.950,41", "02/03/2026 39.956,53", " "}))
        << "the month's days, then one empty row";
    EXPECT_EQ(grid()->textMatrix(0, 0), "Fecha");
    elige("cmbMuestraMes", "Abril");
    // Still March's two days and the empty row; April, with its single value, would give 2.
    EXPECT_EQ(filas().size(), 3) << "a month alone lists nothing new";
    elige("IC_Agno", "2025");
    // April is still the chosen month, so the value stored for 2025-03-01 stays out and only the
    // empty row is left.
    EXPECT_EQ(filas(), (QStringList{" "}));
}

TEST_F(FormIngresoUFTest, GrabarStoresTheTypedValueForThePickedDay)
{
    abre<Form_IngresoUF>();
    lista("Marzo", "2026");
    {
        ScriptedDialogs d;
        d.expectMessageExact("Favor ingresar valor de U.F. ");
        pulsa("cmd_modificar");  // frame hidden, box empty
        EXPECT_EQ(d.messages().at(0).title, "Mantención de Valores UF");
    }
    pulsa("cmd_nuevo");
    EXPECT_TRUE(w("Fra_IngresoUF")->isVisible());
    w<QDateEdit>("dtp_inicio")->setDate(QDate(2026, 3, 2));
    // The point groups thousands and the comma starts the decimals: "39.960,5" is stored as
    // 39960.50 and listed as 39.960,50.
    QTest::keyClicks(w("txt_ValorUF"), "39.960,5");
    pulsa("cmd_modificar");
    EXPECT_EQ(uno("SELECT valor FROM fnza_valor_uf WHERE fecha = '2026-03-02'"), "39960.50");
    EXPECT_EQ(filas().at(1), "02/03/2026 39.960,50") << "listed again";

    // The box still holds 39.960,5 after the first save. 2 April has no row yet, so this save
    // inserts one where the former replaced a value.
    w<QDateEdit>("dtp_inicio")->setDate(QDate(2026, 4, 2));
    pulsa("cmd_modificar");
    EXPECT_EQ(uno("SELECT valor FROM fnza_valor_uf WHERE fecha = '2026-04-02'"), "39960.50");
    EXPECT_EQ(filas().size(), 3) << "the chosen month is listed, not the saved day's";

    // A negative value gets the same message as an empty box.
    w<QLineEdit>("txt_ValorUF")->setText("-3");
    {
        ScriptedDialogs d;
        d.expectMessageExact("Favor ingresar valor de U.F. ");
        pulsa("cmd_modificar");
    }
    // With a point as thousands mark, "39960.5" has a group of one digit, so it is refused and not
    // read as a decimal.
    w<QLineEdit>("txt_ValorUF")->setText("39960.5");
    {
        ScriptedDialogs d;
        d.expectMessageExact("El monto de «Valor U.F.» no es válido: \"39960.5\" tiene separadores de miles fuera de "
                             "lugar; los miles se separan de a tres cifras, por ejemplo 30.000.");
        pulsa("cmd_modificar");
    }
    EXPECT_EQ(uno("SELECT valor FROM fnza_valor_uf WHERE fecha = '2026-04-02'"), "39960.50") << "left as it was";
    pulsa("CmdLimpiar");
    EXPECT_FALSE(w("Fra_IngresoUF")->isVisible());
    EXPECT_EQ(w<QLineEdit>("txt_ValorUF")->text(), "");
}

TEST_F(FormIngresoUFTest, EliminarDeletesTheCurrentRowWithoutAsking)
{
    abre<Form_IngresoUF>();
    pulsa("cmd_eliminar");  // nothing listed: nothing happens, no message

    lista("Marzo", "2026");
    {
        ScriptedDialogs d;
        d.expectMessageExact("El registro fue eliminado satisfactoriamente");
        pulsa("cmd_eliminar");  // the first listed day is current
    }
    EXPECT_EQ(uno("SELECT COUNT(*) FROM fnza_valor_uf WHERE fecha = '2026-03-01'"), "0");
    EXPECT_EQ(filas(), (QStringList{"02/03/2026 39.956,53", " "}));

    grid()->setRow(2);  // the empty last row
    {
        ScriptedDialogs d;
        d.expectMessageExact("El registro fue eliminado satisfactoriamente");
        pulsa("cmd_eliminar");
    }
    // Four values were seeded and one was deleted; the click on the empty row took none.
    EXPECT_EQ(uno("SELECT COUNT(*) FROM fnza_valor_uf"), "3");
}
