#include "finance/cheques/ui/form_ingreso_registros.h"

#include "finance/cheques/ui/cheques_ventanas.h"
#include "platform/ui/grid.h"
#include "testkit/scripted_dialogs.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace kalmeo;
using namespace kalmeo::finance;

namespace {

// Both registers: a holder with three amended cheques (one pending, one without its due date) and
// a holder with one; a guardian and holder with two rescued cheques, and one with a single cheque.
class RegistrosChequesVentana : public ::testing::Test {
protected:
    RegistrosChequesVentana()
    {
        auto& cn = db.connection();
        cn.execute("INSERT INTO fnza_enmendados (rut, titular, cheque, monto, banco, dia_venc, mes_venc, agno_venc, motivo, "
                   "rut_apo, agno, estado) VALUES "
                   "('10000013-K', 'BRAVO LUIS', '11', '1000', 'BCI', '05', '06', '2026', 'Fecha', '1-9', '2026', 'ENMENDADO '), "
                   "('10000013-K', 'BRAVO LUIS', '12', '2000', 'BCI', '07', '08', '2026', 'Monto', '1-9', '2026', 'PENDIENTE'), "
                   "('10000013-K', 'BRAVO LUIS', '13', '3000', 'BCI', NULL, NULL, NULL, 'Firma', '1-9', '2026', NULL), "
                   "('07654321-6', 'ARAYA ROSA', '77', '5000', 'ESTADO', '30', '03', '2026', 'Fecha', '', '2026', 'ENMENDADO ')");
        cn.execute("INSERT INTO fnza_cheques_rescatados (rut_apo, titular, rut, motivo, nro_chq, banco, cuenta, agno_entrega) "
                   "VALUES ('12345678-5', 'CAMPOS ANA', '10000013-K', 'Caja', '21', 'BCI', '900', '2025'), "
                   "('12345678-5', 'CAMPOS ANA', '10000013-K', 'Caja', '22', 'BCI', '900', '2025'), "
                   "('12345678-5', 'SOTO PEDRO', '07654321-6', 'Caja', '31', 'ESTADO', '800', '2025')");
    }
    qint64 cuenta(const char* sql) { return db.connection().scalar(sql).toLongLong(); }

    test::TestDatabase db;
    test::SesionCheques sesion{db};
    test::ScriptedDialogs dialogs;
};

TEST_F(RegistrosChequesVentana, EnmendadosBuscaPorRutEligeNumeroYListaElRegistro)
{
    Form_IngresoRegistroCheques v(PerfilRegistro::Enmendados);
    v.show();
    EXPECT_EQ(v.objectName(), "Form_IngresoEnmendados");
    EXPECT_FALSE(v.cmd_modificar->isEnabled());
    EXPECT_FALSE(v.CmdEliminar->isEnabled());
    EXPECT_EQ(v.dtp_inicio->date(), QDate(2021, 1, 1));
    // By holder name; a due date without its parts shows as "//".
    ASSERT_EQ(v.grid_talleres->rows(), 5);
    EXPECT_EQ(v.grid_talleres->textMatrix(0, 5), "Vencimiento");
    EXPECT_EQ(v.grid_talleres->textMatrix(1, 0), "07654321-6");
    EXPECT_EQ(v.grid_talleres->textMatrix(4, 5), "//");

    // A wrong check digit: the message at the tenth character, no lookup.
    dialogs.expectMessageExact("El Rut del titular es incorrecto.");
    QTest::keyClicks(v.ci_alu, "10000013-1");
    dialogs.verify();
    EXPECT_TRUE(v.cl_nombre->text().isEmpty());

    // A lower-case "k" becomes "K"; three rows show their numbers and leave the fields as they were.
    v.TxtBanco->setText("ANTES");
    v.ci_alu->clear();
    QTest::keyClicks(v.ci_alu, "10000013-k");
    EXPECT_EQ(v.ci_alu->text(), "10000013-K");
    EXPECT_EQ(v.cl_nombre->text(), "BRAVO LUIS");
    ASSERT_TRUE(v.CboNumCheque->isVisible());
    ASSERT_EQ(v.CboNumCheque->count(), 3);
    EXPECT_EQ(v.TxtBanco->text(), "ANTES");
    EXPECT_FALSE(v.cmd_modificar->isEnabled());

    // Choosing the pending one fills every field, its due date and state included.
    v.CboNumCheque->setCurrentIndex(1);
    v.CboNumCheque_Click();
    EXPECT_FALSE(v.CboNumCheque->isVisible());
    EXPECT_EQ(v.TxtNumCheque->text(), "12");
    EXPECT_EQ(v.TxtMonto->text(), "2000");
    EXPECT_EQ(v.dtp_inicio->date(), QDate(2026, 8, 7));
    EXPECT_EQ(v.CboEstado->currentText(), "PENDIENTE");
    EXPECT_TRUE(v.cmd_modificar->isEnabled());
    EXPECT_TRUE(v.CmdEliminar->isEnabled());

    // The one without a due date keeps the date shown, and a null state loads as amended.
    v.ci_alu->clear();
    QTest::keyClicks(v.ci_alu, "10000013-K");
    v.CboNumCheque->setCurrentIndex(2);
    v.CboNumCheque_Click();
    EXPECT_EQ(v.dtp_inicio->date(), QDate(2026, 8, 7));
    EXPECT_EQ(v.CboEstado->currentText(), "ENMENDADO ");
}

TEST_F(RegistrosChequesVentana, EnmendadosGrabaLoTipeadoYEliminaTrasLaPregunta)
{
    Form_IngresoRegistroCheques v(PerfilRegistro::Enmendados);
    v.show();
    // A nine-character RUT of a holder with one stored row: the save rewrites it without a lookup,
    // so what was typed is what is stored.
    v.cmd_nuevo->click();
    QTest::keyClicks(v.ci_alu, "7654321-6");
    EXPECT_TRUE(v.cl_nombre->text().isEmpty()) << "no lookup below ten characters";
    v.cl_nombre->setText("ARAYA ROSA");
    v.TxtNumCheque->setText("77");
    v.TxtMonto->setText("6500");
    v.TxtBanco->setText("SANTANDER");
    dialogs.expectMessageExact("Registro Actualizado con exito");
    v.cmd_modificar->click();
    dialogs.verify();
    EXPECT_EQ(cuenta("SELECT COUNT(*) FROM fnza_enmendados WHERE rut = '07654321-6'"), 1);
    EXPECT_EQ(db.connection().scalar("SELECT CONCAT(monto, ' ', banco) FROM fnza_enmendados WHERE rut = '07654321-6'")
                  .toString(),
              "6500 SANTANDER");
    EXPECT_TRUE(v.ci_alu->text().isEmpty());

    struct Caso {
        const char* caso;
        const char* rut;
        const char* cheque;
        const char* monto;
        const char* mensaje;
    };
    const Caso casos[] = {
        {"sin RUT", "", "1", "1", "Debe ingresar Rut Titular"},
        {"sin número", "12345678-5", "", "1", "Debe ingresar Número de Cheque"},
        {"sin monto", "12345678-5", "1", "", "Debe ingresar Monto de Cheque"},
        {"monto negativo", "12345678-5", "1", "-5", "Monto de Cheque incorrecto, favor revisar "},
        {"monto que no empieza con número", "12345678-5", "1", "abc", "Registro ingresado  con exito"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caso);
        v.ci_alu->setText(c.rut);
        v.TxtNumCheque->setText(c.cheque);
        v.TxtMonto->setText(c.monto);
        dialogs.expectMessageExact(c.mensaje);
        v.cmd_modificar->click();
        dialogs.verify();
    }
    EXPECT_EQ(v.grid_talleres->rows(), 6) << "the list shows the new row";

    // Delete: No keeps the row, Yes deletes it.
    QTest::keyClicks(v.ci_alu, "12345678-5");
    ASSERT_EQ(v.TxtNumCheque->text(), "1");
    dialogs.expectMessageExact("Esta seguro que desea eliminar Rut 12345678-5 y N° de Cheque 1", platform::Answer::No);
    v.CmdEliminar->click();
    dialogs.verify();
    EXPECT_EQ(cuenta("SELECT COUNT(*) FROM fnza_enmendados WHERE rut = '12345678-5'"), 1);
    dialogs.expectMessage("Esta seguro", platform::Answer::Yes)
        .expectMessageExact("El registro fue eliminado satisfactoriamente");
    v.CmdEliminar->click();
    dialogs.verify();
    EXPECT_EQ(cuenta("SELECT COUNT(*) FROM fnza_enmendados WHERE rut = '12345678-5'"), 0);
    EXPECT_EQ(v.grid_talleres->rows(), 5);
}

TEST_F(RegistrosChequesVentana, RescatadosBuscaPorApoderadoYTitularYGrabaSinDuplicar)
{
    Form_IngresoRegistroCheques v(PerfilRegistro::Rescatados);
    v.show();
    EXPECT_EQ(v.objectName(), "Form_IngresoRescatados");
    // Headings, three rows and the empty row that always ends the list.
    ASSERT_EQ(v.grid_talleres->rows(), 5);
    EXPECT_EQ(v.grid_talleres->textMatrix(0, 5), "N° Cuenta");
    EXPECT_TRUE(v.grid_talleres->textMatrix(4, 0).isEmpty());

    // The holder typed before the guardian brings nothing.
    QTest::keyClicks(v.ci_alu, "10000013-k");
    EXPECT_EQ(v.ci_alu->text(), "10000013-K");
    EXPECT_TRUE(v.cl_nombre->text().isEmpty());
    QTest::keyClicks(v.TxtRutApoderado, "12345678-5");
    EXPECT_TRUE(v.cl_nombre->text().isEmpty());
    // The holder's change with the guardian in place: two rows, the list of their numbers.
    v.ci_alu->setText("10000013-");
    v.ci_alu->setText("10000013-K");
    ASSERT_EQ(v.CboNumCheque->count(), 2);
    EXPECT_TRUE(v.CboNumCheque->isVisible());
    v.CboNumCheque->setCurrentIndex(1);
    v.CboNumCheque_Click();
    EXPECT_EQ(v.TxtNumCheque->text(), "22");
    EXPECT_EQ(v.TxtNumCta->text(), "900");
    EXPECT_FALSE(v.CboNumCheque->isVisible());

    // The same three values change that row; another number adds one.
    v.TxtBanco->setText("BANCO NUEVO");
    dialogs.expectMessageExact("Registro Actualizado con exito");
    v.cmd_modificar->click();
    dialogs.verify();
    EXPECT_EQ(cuenta("SELECT COUNT(*) FROM fnza_cheques_rescatados"), 3);
    EXPECT_EQ(cuenta("SELECT COUNT(*) FROM fnza_cheques_rescatados WHERE nro_chq = '22' AND banco = 'BANCO NUEVO'"), 1);
    v.TxtRutApoderado->setText("12345678-5");
    v.ci_alu->setText("10000013-K");
    v.CboNumCheque->setCurrentIndex(0);
    v.CboNumCheque_Click();
    v.TxtNumCheque->setText("23");
    dialogs.expectMessageExact("Registro ingresado  con exito");
    v.cmd_modificar->click();
    dialogs.verify();
    EXPECT_EQ(cuenta("SELECT COUNT(*) FROM fnza_cheques_rescatados WHERE nro_chq IN ('21', '23')"), 2);

    dialogs.expectMessageExact("Debe Ingresar Run Apoderado a Eliminar");
    v.CmdEliminar->click();
    dialogs.verify();
}

TEST_F(RegistrosChequesVentana, UnRegistroVacioMuestraSusTitulos)
{
    db.connection().execute("DELETE FROM fnza_enmendados");
    db.connection().execute("DELETE FROM fnza_cheques_rescatados");
    struct Caso {
        PerfilRegistro perfil;
        int filas;  // the amended list shows only its captions, the rescued one an empty row too
        const char* primerTitulo;
    };
    for (const Caso& c : {Caso{PerfilRegistro::Enmendados, 1, "Run"}, Caso{PerfilRegistro::Rescatados, 2, "Run Apoderado"}}) {
        Form_IngresoRegistroCheques v(c.perfil);
        EXPECT_EQ(v.grid_talleres->rows(), c.filas) << c.primerTitulo;
        EXPECT_EQ(v.grid_talleres->textMatrix(0, 0), c.primerTitulo);
    }
}

}  // namespace
