/*
 * Drives the window that keeps the blacklist of guardians and students, which is stored in a
 * shared database and in a copy at the campus. The fixture seeds the databases before a test opens
 * the window, and drops the global connections afterwards. The tests pick one of four options,
 * fill or load a frame, press its button and then count rows in both copies, because the same
 * action can reach one copy or both. Messages are scripted and queued before the click that shows
 * them. Other cases cover opening without the shared server, a refused user, over-long text, and
 * values that the pickers cannot show.
 */
#include "finance/collection/ui/form_fnza_lista_negra.h"

#include "common/conexion.h"
#include "common/ini.h"
#include "common/login_state.h"
#include "common/system_folder.h"
#include "finance/collection/ui/ventanas_cobranza.h"
#include "students/comunes_prueba.h"
#include "testkit/capturas.h"
#include "testkit/cuenta_sentencias.h"
#include "testkit/registro_ventanas.h"
#include "testkit/scripted_dialogs.h"
#include "testkit/test_database.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QFileInfo>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QProgressBar>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace kalmeo;
using namespace kalmeo::finance;

namespace {

// A campus of working year 2016 with seven banks; the network's campuses, one an annex of nine
// characters; in the shared list ROJAS PIZARRO ANA (11111111-1, March 2015 with a bank-3 cheque and
// no cheque date), her namesake (22222222-2) and a student with rows of 2016 and 2015 at the annex.
class FormListaNegraTest : public ::testing::Test {
protected:
    // The login state is saved before it is replaced, and the global campus connection is set
    // before a test can open the window, since the window takes both from the globals.
    void SetUp() override
    {
        previo_ = common::loginState();
        auto& s = common::loginState();
        s = common::LoginState{};
        s.UsuarioActual = QStringLiteral("FNZA1");
        s.NombreUsuario = QStringLiteral("Finanzas Uno");
        // This role and the finance flag let the window open. The access test replaces both to be
        // turned away.
        s.CargoUsuario = QStringLiteral("#ADM#");
        s.AccesoFinanzas = true;
        // The year lists depend on this value: the last year offered is 2016 + 1 = 2017.
        s.AnnoActual = QStringLiteral("2016");
        s.ServidorBD = db.account().server;
        common::ConexionBD = db.shared();
        comunes_ = test::CreaComunesPrueba();
        comunes().execute("INSERT INTO colegios (colegio, nombre) VALUES ('QRA001', 'Colegio Alba'), "
                          "('QRA001ANX', 'Anexo Alba')");
        // Seven banks are needed to tell the sixth, which the picker starts on, from the last one.
        // The picker's data is "B" followed by the bank code, so bank 6 is "B6".
        db.connection().execute("INSERT INTO fnza_cod_banco (banco, descripcion) VALUES ('1', 'Uno'), ('2', 'Dos'), "
                                "('3', 'Tres'), ('4', 'Cuatro'), ('5', 'Cinco'), ('6', 'Seis'), ('7', 'Siete')");
        // The guardians in both copies.
        for (platform::Connection* cn : {&comunes(), &db.connection()})
            cn->execute("INSERT INTO fnza_lista_negra_apoderados (ci_apo, nom_apo, ape_apo_pat, ape_apo_mat, colegio, "
                          "motivo, ci_tit, nom_tit, agno, mes, bloqueado, autorizado, fecha, banco_cheque, numero_cheque, "
                          "monto_cheque, telefono_cheque, fecha_cheque) VALUES "
                          "('11111111-1', 'ANA', 'ROJAS', 'PIZARRO', 'QRA001', 'protesto', '1234567-8', 'LUIS', 2015, 3, 1, "
                          "0, NOW(), 3, '100', 150000, '2222', '1111-11-11'),"
                          "('22222222-2', 'ANA', 'ROJAS', 'PIZARRO', 'QRA001', 'otra', '', '', 2015, 4, 1, 0, NOW(), 0, '', "
                          "0, '', '1111-11-11')");
        // Students go into the shared list only. The 2016 row is inserted before the 2015 one, so
        // a search that took rows in insertion order would show the wrong year first.
        comunes().execute("INSERT INTO fnza_lista_negra_alumnos (ci_alu, nom_alu, ape_pat_alu, ape_mat_alu, colegio, motivo, "
                          "agno, mes, bloqueado, autorizado) VALUES "
                          "('20111222-3', 'PEDRO', 'ROJAS', 'SILVA', 'QRA001', 'tarde', 2016, 3, 1, 0),"
                          "('20111222-3', 'PEDRO', 'ROJAS', 'SILVA', 'QRA001ANX', 'primero', 2015, 4, 1, 1)");
    }
    // Both global connections are released here while the databases still exist, because the
    // fixture's members are destroyed only after TearDown.
    void TearDown() override
    {
        common::ConexionComunes.reset();
        common::ConexionBD.reset();
        common::loginState() = previo_;
    }
    platform::Connection& comunes() { return comunes_->connection(); }
    qint64 nComunes(const QString& sql) { return comunes().scalar(sql).toLongLong(); }
    qint64 nCampus(const QString& sql) { return db.connection().scalar(sql).toLongLong(); }

    // Abre() gives up ownership of the window, or returns null when it cannot open. The
    // expectation here does not stop the caller, so tests assert the result again before using it.
    // As a local of the test, the window is gone before TearDown.
    std::unique_ptr<Form_fnza_lista_negra> abre()
    {
        std::unique_ptr<Form_fnza_lista_negra> v(Form_fnza_lista_negra::Abre());
        EXPECT_NE(v, nullptr);
        return v;
    }
    // The user clicks the box and types; the search runs after its pause.
    static void teclea(QLineEdit* caja, const QString& texto)
    {
        QTest::mouseClick(caja, Qt::LeftButton);
        caja->setFocus();
        QTest::keyClicks(caja, texto);
    }

    test::SystemFolder sistema_;
    test::TestDatabase db;
    std::unique_ptr<test::TestDatabase> comunes_;
    test::ScriptedDialogs dialogos;
    common::LoginState previo_;
};

TEST_F(FormListaNegraTest, UnHomonimoElegidoTomaSuPropioRutYVerLlenaElMarco)
{
    auto v = abre();
    ASSERT_TRUE(v);
    v->show();
    // Loading: every frame hidden, no option, years 2014 to 2017, the sixth bank, both campus items.
    EXPECT_TRUE(v->frame_ingreso_apoderado->isHidden());
    // Only the last entry is checked: the working year 2016 plus one.
    EXPECT_EQ(v->cb_agno->itemText(v->cb_agno->count() - 1), QStringLiteral("2017"));
    EXPECT_EQ(v->ICmb_Banco->currentData().toString(), QStringLiteral("B6"));
    // The item's text shows only QRA, while its data holds the whole code QRA001ANX. Comparisons
    // that must tell the campuses apart therefore use the data.
    EXPECT_EQ(v->IC1->itemText(1), QStringLiteral("Anexo Alba - QRA"));

    // The indexes of Option1 run through all these tests: 0 consults a student, 1 consults a
    // guardian, 2 enters a student and 3 enters a guardian.
    v->Option1[1]->click();
    EXPECT_FALSE(v->frame_consulta_apoderado->isHidden());
    // The text spans two columns, the first surname and the start of the second, and matches both
    // guardians named ROJAS PIZARRO ANA.
    teclea(v->txt_nombre, QStringLiteral("ROJAS P"));
    // The list fills some time after the last key, so the check has to poll; a plain comparison
    // here would run too early.
    QTRY_COMPARE(v->lst_nombre->count(), 2);
    EXPECT_FALSE(v->lst_nombre->isHidden());
    EXPECT_TRUE(v->lst_rut->isHidden());
    // The second entry is the namesake: the RUT box takes hers.
    emit v->lst_nombre->itemDoubleClicked(v->lst_nombre->item(1));
    EXPECT_EQ(v->txt_rut->text(), QStringLiteral("22222222-2"));
    EXPECT_EQ(v->txt_nombre->text(), QStringLiteral("ROJAS PIZARRO ANA"));
    // Once a person is chosen the RUT is locked, so the name and the RUT on screen cannot drift
    // apart.
    EXPECT_TRUE(v->txt_rut->isReadOnly());
    EXPECT_TRUE(v->lst_nombre->isHidden());

    // By RUT: the name of that RUT's row.
    v->cmd_limpiar->click();
    v->Option1[1]->click();
    // Only 11111111-1 matches these digits, which leaves one entry in the list.
    teclea(v->txt_rut, QStringLiteral("1111"));
    QTRY_COMPARE(v->lst_rut->count(), 1);
    emit v->lst_rut->itemDoubleClicked(v->lst_rut->item(0));
    EXPECT_EQ(v->txt_nombre->text(), QStringLiteral("ROJAS PIZARRO ANA"));

    // An empty month finds nothing and still opens the entry frame.
    v->cb_agnoss->setEditText(QStringLiteral("2015"));
    // The year is given but the month box is still blank, so the search has no month to match.
    dialogos.expectMessageExact("La busqueda no arrojo resultados para ese mes.");
    v->cmd_ver_apoderado->click();
    dialogos.verify();
    EXPECT_FALSE(v->frame_ingreso_apoderado->isHidden());
    EXPECT_TRUE(v->txt_nom_apo->text().isEmpty());

    // The month list counts from 1, so index 2 is month 3, the month of the seeded row with the
    // cheque.
    v->cb_messs->setCurrentIndex(2);  // "3"
    // Taken before the row is loaded: the stored date 1111-11-11 stands for no date and must leave
    // the picker where it was.
    const QDate hoy = v->dtp_fecha->date();
    // Counts statements from here on. Loading the row may take three at most, so a query for each
    // box would fail the check.
    test::CuentaSentencias cuenta;
    v->cmd_ver_apoderado->click();
    EXPECT_LE(cuenta.cuantas(), 3);
    // The stored 11111111-1 is split at the hyphen between the number box and the check digit box.
    // The same happens to 1234567-8 for the account holder.
    EXPECT_EQ(v->txt_rut_apo->text(), QStringLiteral("11111111"));
    EXPECT_EQ(v->txt_dig_apo->text(), QStringLiteral("1"));
    EXPECT_EQ(v->txt_glosa->text(), QStringLiteral("protesto"));
    EXPECT_EQ(v->txt_tit->text(), QStringLiteral("1234567"));
    EXPECT_EQ(v->txt_dig_tit->text(), QStringLiteral("8"));
    EXPECT_EQ(v->cb_mes->currentText(), QStringLiteral("Marzo"));
    EXPECT_EQ(v->cb_agno->currentText(), QStringLiteral("2015"));
    EXPECT_EQ(v->ICmb_Banco->currentData().toString(), QStringLiteral("B3"));
    EXPECT_EQ(v->txt_monto->text(), QStringLiteral("150000"));
    EXPECT_EQ(v->dtp_fecha->date(), hoy);  // 1111-11-11: no date
    EXPECT_EQ(v->IC1->currentData().toString(), QStringLiteral("QRA001"));
    EXPECT_TRUE(v->Check_blo->isChecked());
    // A loaded row can be changed or deleted but not entered again, and its RUT is read-only
    // because it identifies the row.
    EXPECT_TRUE(v->cmd_modificar_apoderado->isEnabled());
    EXPECT_TRUE(v->cmd_eliminar_apoderado->isEnabled());
    EXPECT_FALSE(v->cmd_ingresar_apoderado->isEnabled());
    EXPECT_TRUE(v->txt_rut_apo->isReadOnly());
    QCoreApplication::processEvents();
    test::GuardaCaptura(*v, "lista_negra_apoderado");
    // A change of the reason leaves the row without a cheque date, in both copies.
    v->txt_glosa->setText(QStringLiteral("protesto aclarado"));
    dialogos.expectMessageExact("Los datos del apoderado fueron modificados exitosamente");
    v->cmd_modificar_apoderado->click();
    dialogos.verify();
    // The condition on fecha_cheque is the point: the date shown in the picker must not be written
    // over the stored mark for no date. The count is 1 only if the new reason and the old mark are
    // in the same row.
    const QString sinFecha = QStringLiteral("SELECT COUNT(*) FROM fnza_lista_negra_apoderados WHERE ci_apo = '11111111-1' "
                                            "AND motivo = 'protesto aclarado' AND fecha_cheque = '1111-11-11'");
    EXPECT_EQ(nComunes(sinFecha), 1);
    EXPECT_EQ(nCampus(sinFecha), 1);
}

TEST_F(FormListaNegraTest, VerUnAlumnoMuestraSuPrimerAnnoYElAnexoYLaBusquedaPorDigito)
{
    auto v = abre();
    ASSERT_TRUE(v);
    v->Option1[0]->click();
    v->txt_rut_alumno->setText(QStringLiteral("20111222-3"));
    v->ver_alumno->click();
    // Of the student's two rows the earliest is shown: April 2015 at the annex, not March 2016.
    EXPECT_EQ(v->txt_glosas->text(), QStringLiteral("primero"));
    EXPECT_EQ(v->cb_agnos->currentText(), QStringLiteral("2015"));
    EXPECT_EQ(v->cb_mess->currentText(), QStringLiteral("Abril"));
    EXPECT_EQ(v->IC2->currentText(), QStringLiteral("Anexo Alba - QRA"));
    EXPECT_TRUE(v->Check1->isChecked());
    EXPECT_FALSE(v->frame_ingreso_alumno->isHidden());
    EXPECT_TRUE(v->cmd_modificar_alumno->isEnabled());

    // Entering a listed guardian: the check digit fills her earliest row, without the cheque.
    v->Option1[3]->click();
    v->txt_rut_apo->setText(QStringLiteral("11111111"));
    // The number may be set directly, but the check digit has to arrive as a key event, since that
    // is what sets off the lookup.
    QTest::keyClicks(v->txt_dig_apo, QStringLiteral("1"));
    EXPECT_EQ(v->txt_nom_apo->text(), QStringLiteral("ANA"));
    EXPECT_EQ(v->cb_mes->currentText(), QStringLiteral("Marzo"));
    // The row found has cheque number 100, yet the box stays empty: the lookup helps with a new
    // entry and must not carry over an old cheque.
    EXPECT_TRUE(v->txt_nro_cheque->text().isEmpty());
    EXPECT_TRUE(v->cmd_ingresar_apoderado->isEnabled());
}

TEST_F(FormListaNegraTest, UnTextoLargoTecleadoOPegadoSeRechazaYLaCajaQuedaComoEstaba)
{
    auto v = abre();
    ASSERT_TRUE(v);
    v->show();
    v->Option1[3]->click();
    // The limit is read from the database schema, so the test follows the column if its width
    // changes.
    const int largo = static_cast<int>(
        db.connection()
            .scalar("SELECT character_maximum_length FROM information_schema.columns WHERE table_schema = DATABASE() "
                    "AND table_name = 'fnza_lista_negra_apoderados' AND column_name = 'nom_apo'")
            .toLongLong());
    ASSERT_GT(largo, 0);
    v->txt_nom_apo->setText(QStringLiteral("ANA"));
    // The clipboard alone fits the column exactly; added to the three letters already in the box
    // it exceeds the limit by three. A rejected paste must leave "ANA" whole instead of cutting
    // the text.
    QGuiApplication::clipboard()->setText(QString(largo, u'M'));
    dialogos.expectMessage("Nombres");
    v->txt_nom_apo->setFocus();
    v->txt_nom_apo->setCursorPosition(3);
    QTest::keyClick(v->txt_nom_apo, Qt::Key_V, Qt::ControlModifier);
    QCoreApplication::processEvents();
    dialogos.verify();
    EXPECT_EQ(v->txt_nom_apo->text(), QStringLiteral("ANA"));
    // Typing stops at the column's width.
    v->txt_nom_apo->clear();
    v->txt_nom_apo->setFocus();
    // Five characters more than the column holds are typed. The extra keys are dropped, so the
    // text ends at the limit, and no message is scripted for it.
    QTest::keyClicks(v->txt_nom_apo, QString(largo + 5, u'x'));
    EXPECT_EQ(v->txt_nom_apo->text().size(), largo);
}

TEST_F(FormListaNegraTest, IngresaModificaYEliminaUnApoderadoEnAmbasCopias)
{
    auto v = abre();
    ASSERT_TRUE(v);
    v->Option1[3]->click();
    // The dots are typed as a user might and must not be stored: the row is looked up below as
    // 12345678-5.
    v->txt_rut_apo->setText(QStringLiteral("12.345.678"));
    v->txt_dig_apo->setText(QStringLiteral("5"));
    v->txt_nom_apo->setText(QStringLiteral("MARTA"));
    v->txt_ape_pat_apo->setText(QStringLiteral("LAGOS"));
    v->txt_ape_mat_apo->setText(QStringLiteral("PINO"));
    v->IC1->setCurrentIndex(1);
    v->cb_agno->setCurrentIndex(v->cb_agno->findText("2016"));
    v->cb_mes->setCurrentIndex(2);
    v->txt_glosa->setText(QStringLiteral("cheque protestado"));
    v->Check_blo->setChecked(true);
    v->txt_nro_cheque->setText(QStringLiteral("77"));
    // The grouped amount must be stored as the number 150000, not as 150.
    v->txt_monto->setText(QStringLiteral("150.000"));
    dialogos.expectMessageExact("El apoderado fue ingresado exitosamente");
    v->cmd_ingresar_apoderado->click();
    dialogos.verify();
    // The placeholder takes the reason, so the same query serves before and after the change. It
    // also pins campus, month, amount and bank, which shows that a change of reason leaves those
    // alone. Bank 6 comes from the picker's starting position, which the test never touches.
    const QString fila = QStringLiteral("SELECT COUNT(*) FROM fnza_lista_negra_apoderados WHERE ci_apo = '12345678-5' AND "
                                        "colegio = 'QRA001ANX' AND agno = 2016 AND mes = 3 AND monto_cheque = 150000 AND "
                                        "banco_cheque = 6 AND motivo = '%1'");
    EXPECT_EQ(nComunes(fila.arg("cheque protestado")), 1);
    EXPECT_EQ(nCampus(fila.arg("cheque protestado")), 1);
    // A finished entry clears the option and hides its frame, so the next action has to begin by
    // choosing an option.
    EXPECT_FALSE(v->Option1[3]->isChecked());
    EXPECT_TRUE(v->frame_ingreso_apoderado->isHidden());

    // The campus copy's workbook: its three rows, the bar one step short of its end.
    QTemporaryDir carpeta;
    // The path is passed directly, so no file dialog is involved. The rows are the two seeded
    // guardians and the one just entered.
    v->Command1_Click(carpeta.filePath("lista.xlsx"));
    EXPECT_TRUE(QFileInfo::exists(carpeta.filePath("lista.xlsx")));
    EXPECT_EQ(v->pgbar->maximum(), 4);
    EXPECT_EQ(v->pgbar->value(), 3);

    // Viewed and changed: the reason, in both copies.
    v->Option1[1]->click();
    v->txt_rut->setText(QStringLiteral("12345678-5"));
    v->cb_agnoss->setEditText(QStringLiteral("2016"));
    // The month is typed as the text "3" instead of being picked by index, so the search must read
    // the box's text.
    v->cb_messs->setEditText(QStringLiteral("3"));
    v->cmd_ver_apoderado->click();
    // Stops here if the row was not loaded, because the change below would then act on an empty
    // form.
    ASSERT_EQ(v->txt_nom_apo->text(), QStringLiteral("MARTA"));
    v->txt_glosa->setText(QStringLiteral("pagó la mitad"));
    dialogos.expectMessageExact("Los datos del apoderado fueron modificados exitosamente");
    v->cmd_modificar_apoderado->click();
    dialogos.verify();
    EXPECT_EQ(nComunes(fila.arg("pagó la mitad")), 1);
    EXPECT_EQ(nCampus(fila.arg("pagó la mitad")), 1);

    // Viewed again and deleted from both copies; the option stays.
    v->Option1[1]->click();
    v->txt_rut->setText(QStringLiteral("12345678-5"));
    v->cb_agnoss->setEditText(QStringLiteral("2016"));
    v->cb_messs->setEditText(QStringLiteral("3"));
    v->cmd_ver_apoderado->click();
    dialogos.expectMessage("eliminado");
    v->cmd_eliminar_apoderado->click();
    dialogos.verify();
    EXPECT_EQ(nComunes("SELECT COUNT(*) FROM fnza_lista_negra_apoderados WHERE ci_apo = '12345678-5'"), 0);
    EXPECT_EQ(nCampus("SELECT COUNT(*) FROM fnza_lista_negra_apoderados WHERE ci_apo = '12345678-5'"), 0);
    // The deletion must also leave one entry in the campus history, which outlives the deleted
    // row.
    EXPECT_EQ(nCampus("SELECT COUNT(*) FROM fnza_historico_log WHERE run_apo = '12345678-5' AND accion = 'Eliminación'"), 1);
    // Unlike an entry, a deletion keeps the option selected.
    EXPECT_TRUE(v->Option1[1]->isChecked());
}

TEST_F(FormListaNegraTest, UnAlumnoIngresadoYEliminadoSoloDeLaListaCompartida)
{
    auto v = abre();
    ASSERT_TRUE(v);
    v->Option1[2]->click();
    v->IC2->setCurrentIndex(0);
    // A number of seven digits is padded to eight when stored, so 7654321 with digit 6 becomes
    // 07654321-6. The later search uses that stored form.
    v->txt_rut_alu->setText(QStringLiteral("7654321"));
    v->txt_dig_alu->setText(QStringLiteral("6"));
    v->txt_nom_alu->setText(QStringLiteral("LUIS"));
    v->cb_agnos->setCurrentIndex(v->cb_agnos->findText("2016"));
    // Index 3 is the fourth month, which the query below expects as mes = 4.
    v->cb_mess->setCurrentIndex(3);
    v->Check1->setChecked(true);
    dialogos.expectMessageExact("El alumno fue ingresado exitosamente");
    v->cmd_ingresar_alumno->click();
    dialogos.verify();
    const QString cuenta = QStringLiteral("SELECT COUNT(*) FROM fnza_lista_negra_alumnos WHERE ci_alu = '07654321-6' AND mes = 4");
    EXPECT_EQ(nComunes(cuenta), 1);
    EXPECT_EQ(nCampus(cuenta), 1);

    v->Option1[0]->click();
    v->txt_rut_alumno->setText(QStringLiteral("07654321-6"));
    v->ver_alumno->click();
    dialogos.expectMessage("eliminado");
    v->cmd_eliminar_alumno->click();
    dialogos.verify();
    EXPECT_EQ(nComunes(cuenta), 0);
    // Deleting a student touches the shared list only, whereas deleting a guardian empties both
    // copies. The campus row is expected to stay.
    EXPECT_EQ(nCampus(cuenta), 1);
}

TEST_F(FormListaNegraTest, SinServidorCompartidoNoAbreYLuegoUnaFallaSeAvisaYLaVentanaSigue)
{
    // The settings name a shared database the server does not have.
    common::EscribeIni(QStringLiteral("KALMEO.INI"), QStringLiteral("Comunes"), QStringLiteral("Base de Datos"),
                       QStringLiteral("kt_sin_comunes"));
    dialogos.expectMessage("kt_sin_comunes");
    EXPECT_EQ(Form_fnza_lista_negra::Abre(), nullptr);
    dialogos.verify();
    const auto pedidos = dialogos.messages();
    ASSERT_FALSE(pedidos.empty());
    // The message must help to find the server but must not reveal the database account's user
    // name.
    EXPECT_TRUE(pedidos.back().text.contains(db.account().server));
    EXPECT_FALSE(pedidos.back().text.contains(db.account().user));
    // The right name has to be written back before the next Abre(), which would otherwise fail in
    // the same way.
    common::EscribeIni(QStringLiteral("KALMEO.INI"), QStringLiteral("Comunes"), QStringLiteral("Base de Datos"),
                       comunes_->name());

    // Open, then the shared database goes: the failure is told and the window goes on.
    auto v = abre();
    ASSERT_TRUE(v);
    // Dropping the table after the window opened makes the query itself fail, a different path
    // from the failed connection above.
    comunes().execute(QStringLiteral("DROP TABLE fnza_lista_negra_alumnos"));
    v->Option1[0]->click();
    v->txt_rut_alumno->setText(QStringLiteral("20111222-3"));
    dialogos.expectMessage("");
    v->ver_alumno->click();
    dialogos.verify();
    // Clearing the form after the error shows that the window still answers.
    v->cmd_limpiar->click();
    EXPECT_TRUE(v->frame_ingreso_alumno->isHidden());
}

TEST_F(FormListaNegraTest, LaVentanaSeAbreSoloParaQuienAlcanzaSuMenu)
{
    test::RegistroVentanas registro;
    registraVentanasCobranza(registro);
    ASSERT_TRUE(registro.fabricas.contains("form_fnza_lista_negra"));
    // The returned pointer is a temporary, so this window is destroyed at the end of the
    // statement, before the user's rights are changed.
    EXPECT_NE(qobject_cast<Form_fnza_lista_negra*>(registro.crea("form_fnza_lista_negra").get()), nullptr);
    auto& s = common::loginState();
    // The role and the finance flag are withdrawn together. The registry then yields null, and the
    // user gets a message instead of a window.
    s.CargoUsuario = QStringLiteral("#CAJ#");
    s.AccesoFinanzas = false;
    dialogos.expectMessageExact("Ud. no tiene privilegios para realizar cambios en este modulo");
    EXPECT_EQ(registro.crea("form_fnza_lista_negra"), nullptr);
    dialogos.verify();
}

}  // namespace

// The window opens as the shell shows it, every frame hidden, and grows only to the least its
// controls take when a frame shows: the cheque's boxes still show what they hold.
TEST_F(FormListaNegraTest, LasCajasDelChequeMuestranLoQueGuardanAlAbrirElMarco)
{
    auto v = abre();
    ASSERT_TRUE(v);
    v->show();
    // Pending layout work has to run before widths are measured, both after showing the window and
    // after the option brings up its frame.
    QCoreApplication::processEvents();
    v->Option1[3]->click();
    QCoreApplication::processEvents();
    const struct {
        QLineEdit* caja;
        const char* texto;
    } casos[] = {{v->txt_monto, "150.000.000"}, {v->txt_nro_cheque, "0012345678"}, {v->txt_telefono, "0987654321"}};
    for (const auto& c : casos) {
        c.caja->setText(QString::fromLatin1(c.texto));
        // Each box must be at least as wide as its text in its own font plus 8 pixels. Measuring
        // with the font keeps the check valid where fonts differ.
        EXPECT_GE(c.caja->width(), c.caja->fontMetrics().horizontalAdvance(c.caja->text()) + 8) << c.caja->objectName().toStdString();
    }
    test::GuardaCapturaComoSeVe(*v, "lista_negra_cheque");
}

// A row loaded without a bank leaves the picker on the bank it had (the sixth): a change of its
// reason keeps the row without a bank in both copies; a bank the user picks is written.
TEST_F(FormListaNegraTest, UnaFilaSinBancoLoSigueSiendoSalvoQueElUsuarioElijaUno)
{
    auto v = abre();
    ASSERT_TRUE(v);
    v->show();
    // Loads the April 2015 row of the namesake, whose stored bank is 0. It is called before each
    // change, so both changes start from a freshly loaded row.
    const auto verAbril = [&] {
        v->Option1[1]->click();
        v->txt_rut->setText(QStringLiteral("22222222-2"));
        v->cb_agnoss->setEditText(QStringLiteral("2015"));
        v->cb_messs->setEditText(QStringLiteral("4"));
        v->cmd_ver_apoderado->click();
        EXPECT_EQ(v->txt_nom_apo->text(), QStringLiteral("ANA"));
    };
    const QString banco = QStringLiteral("SELECT banco_cheque FROM fnza_lista_negra_apoderados WHERE ci_apo = '22222222-2'");

    verAbril();
    // The picker has no entry for bank 0 and still shows the sixth bank. What it shows is
    // therefore not proof of what the row holds, and saving must not copy it blindly.
    EXPECT_EQ(v->ICmb_Banco->currentData().toString(), QStringLiteral("B6"));
    v->txt_glosa->setText(QStringLiteral("otra razón"));
    dialogos.expectMessageExact("Los datos del apoderado fueron modificados exitosamente");
    v->cmd_modificar_apoderado->click();
    dialogos.verify();
    EXPECT_EQ(comunes().scalar(QStringLiteral("SELECT motivo FROM fnza_lista_negra_apoderados WHERE ci_apo = '22222222-2'"))
                  .toString(),
              QStringLiteral("otra razón"));
    EXPECT_EQ(comunes().scalar(banco).toInt(), 0);
    EXPECT_EQ(db.connection().scalar(banco).toInt(), 0);

    verAbril();
    // setCurrentIndex alone does not send activated, which Qt keeps for a choice made by the user,
    // so the test sends it itself. Index 1 is the second bank, stored as 2.
    v->ICmb_Banco->setCurrentIndex(1);
    emit v->ICmb_Banco->activated(1);
    dialogos.expectMessageExact("Los datos del apoderado fueron modificados exitosamente");
    v->cmd_modificar_apoderado->click();
    dialogos.verify();
    EXPECT_EQ(comunes().scalar(banco).toInt(), 2);
    EXPECT_EQ(db.connection().scalar(banco).toInt(), 2);
}

// A student's row of a campus the pickers do not hold leaves the picker on the campus it showed
// before: a change of the reason keeps the row's own campus.
TEST_F(FormListaNegraTest, UnColegioQueElSelectorNoTieneSeQuedaEnLaFilaModificada)
{
    // QRZ777 is not among the seeded campuses, so the pickers have no item for it.
    comunes().execute("INSERT INTO fnza_lista_negra_alumnos (ci_alu, nom_alu, ape_pat_alu, ape_mat_alu, colegio, motivo, "
                      "agno, mes, bloqueado, autorizado) VALUES ('20333444-5', 'JUAN', 'DIAZ', 'MORA', 'QRZ777', 'viejo', "
                      "2016, 5, 1, 0)");
    auto v = abre();
    ASSERT_TRUE(v);
    v->show();
    const auto ver = [&](const char* rut) {
        v->Option1[0]->click();
        v->txt_rut_alumno->setText(QString::fromLatin1(rut));
        v->ver_alumno->click();
    };
    // This first view puts the picker on the annex. Without it, the test could not show that a
    // campus left over from another student stays out of the saved row.
    ver("20111222-3");
    ASSERT_EQ(v->IC2->currentData().toString(), QStringLiteral("QRA001ANX"));
    ver("20333444-5");
    EXPECT_EQ(v->txt_nom_alu->text(), QStringLiteral("JUAN"));
    v->txt_glosas->setText(QStringLiteral("nuevo"));
    dialogos.expectMessageExact("Los datos del alumno fueron modificados exitosamente");
    v->cmd_modificar_alumno->click();
    dialogos.verify();
    const QString fila = QStringLiteral("SELECT CONCAT(colegio, ' ', motivo) FROM fnza_lista_negra_alumnos WHERE ci_alu = '20333444-5'");
    // Campus and reason are read as one text, so a single comparison shows that the reason changed
    // and the campus did not.
    EXPECT_EQ(comunes().scalar(fila).toString(), QStringLiteral("QRZ777 nuevo"));
    // The row was seeded in the shared list only, so the change must also create it in the campus
    // copy.
    EXPECT_EQ(db.connection().scalar(fila).toString(), QStringLiteral("QRZ777 nuevo"));
}
