#include "finance/cheques/ui/form_cheques.h"
#include "finance/cheques/ui/ventanas.h"

#include "common/ui/window_opener.h"

#include "finance/cheques/ui/cheques_ventanas.h"
#include "platform/ui/grid.h"
#include "testkit/scripted_dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHash>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace kalmeo;
using namespace kalmeo::finance;

namespace {

// Receipt 123 of 100000 (agreement "BCI01", guardian with a telephone; a cheque of it stored under
// another agreement code), receipt 124 of a pre-kinder student already marked "pc" with one stored
// cheque, whose guardian has no telephone.
class ChequesBoleta : public ::testing::Test {
protected:
    ChequesBoleta()
    {
        auto& cn = db.connection();
        cn.execute("INSERT INTO bancos (cod_banco, des_banco) VALUES ('001', 'BANCO DE CHILE'), ('016', 'BCI')");
        cn.execute("INSERT INTO hist_cod_colegio (colegio, nombre) VALUES ('QRB001', 'COLEGIO BRISA')");
        cn.execute("INSERT INTO codigos_ensenanza (cod_ens, cod_des) VALUES ('110', 'EB'), ('996', 'PK')");
        cn.execute("INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu) VALUES "
                   "('22334455-0', 'SOTO', 'ROJAS', 'ANA'), ('23456789-6', 'VERA', 'DIAZ', 'TOMAS')");
        cn.execute("INSERT INTO apoderados (rut_apo, ape1_apo, ape2_apo, noms_apo, fon_c_apo) VALUES "
                   "('10987654-2', 'ROJAS', 'PIZARRO', 'PATRICIA', '225550101'), "
                   "('07654321-6', 'VERA', 'LAGOS', 'LUIS', ''), ('12345678-5', 'OTRO', 'APODERADO', 'X', '1')");
        cn.execute("INSERT INTO apo_x_alu (ci_alu, rut_apo, agno) VALUES ('22334455-0', '12345678-5', 2025), "
                   "('22334455-0', '10987654-2', 2026), ('23456789-6', '07654321-6', 2026)");
        cn.execute("INSERT INTO boletas_auxiliar (folio_boleta, colegio, ci_alu, curso, Fecha_emision, cod_conv_bci, "
                   "rut_apo_deuda, monto_excencion, Monto_Pagado, estado_bol) VALUES "
                   "(123, 'QRB001', '22334455-0', '1103A', '2026-03-02', 'BCI01', '10987654-2', 5000, 100000, ''), "
                   "(124, 'QRB001', '23456789-6', '9960B', '2026-03-03', 'BCI01', '07654321-6', 0, 50000, 'pc')");
        cn.execute("INSERT INTO cheques_x_apo (rut_apo, folio, cod_conv_bci, fecha_cobro, num_cuenta, serie_cheque, "
                   "num_cheque, cod_banco, fono_cheque, prestado, rut_tit, nom_tit, monto) VALUES "
                   "('10987654-2', '123', 'OTRO', '2026-03-30', '555', 'Q', '77', '001', '1', '0', '10987654-2', "
                   "'PATRICIA', 0), "
                   "('07654321-6', '00000124', 'BCI01', '2026-04-30', '888', 'K', '5', '016', '2', '1', '9', 'TIO', 30000), "
                   "('10987654-2', '00000123', 'BCI01', '2026-03-30', '444', 'S', '8', '099', '1', '0', '1', 'X', 0)");
        v.show();
        v.activa();  // the window comes forward with the banks of today
    }

    void busca(const QString& folio)
    {
        v.Txt_Boleta->setText(folio);
        v.Btn_BuscaFolio->click();
    }

    // Types a cheque into the frame (the holder as the tick box leaves it).
    void cheque(const QString& banco, const QString& cuenta, const QString& serie, const QString& numero,
                const QString& monto)
    {
        v.cmb_Banco->setCurrentIndex(v.cmb_Banco->findText(banco));
        v.txt_Ncuenta->setText(cuenta);
        v.txt_Nserie->setText(serie);
        v.txt_ncheque->setText(numero);
        v.txt_monto_Cheque->setText(monto);
        v.dtp_Fecha_Cobro->setDate(QDate(2026, 4, 15));
    }

    int filas()
    {
        int n = 0;
        for (int f = 1; f < v.Grd_Cheques->rows(); ++f)
            if (!v.Grd_Cheques->textMatrix(f, 1).isEmpty())
                ++n;
        return n;
    }

    qint64 cuenta(const QString& sql, const platform::Params& p = {})
    {
        return db.connection().scalar(sql, p).toLongLong();
    }

    test::TestDatabase db;
    test::SesionCheques sesion{db};
    test::ScriptedDialogs dialogs;
    Form_Cheques v;
};

TEST_F(ChequesBoleta, AReceiptsChequesAreBuiltUnderItsCeilingAndRecordedAgainstIt)
{
    EXPECT_FALSE(v.Frame_DatosCheque->isEnabled());
    ASSERT_EQ(v.cmb_Banco->count(), 2);
    dialogs.expectMessageExact("Ingrese Nº de Boleta");
    busca("");
    dialogs.expectMessageExact("No se encuentra Boleta");
    busca("999");
    dialogs.verify();

    busca("123");
    EXPECT_EQ(v.txt_colegio->text(), "COLEGIO BRISA");
    EXPECT_EQ(v.Txt_CursoAlu->text(), "3A EB");
    EXPECT_EQ(v.txt_nomalu->text(), "ANA SOTO ROJAS");
    EXPECT_EQ(v.txt_rutapo->text(), "10987654-2");
    EXPECT_EQ(v.txt_nomapo->text(), "PATRICIA ROJAS PIZARRO");  // the guardian charged, not the 2025 one
    EXPECT_EQ(v.txt_FechaBol->text(), "02/03/2026");
    EXPECT_EQ(v.txt_Mtotal->text(), "100000");
    EXPECT_EQ(v.txt_cod_bci->text(), "BCI01");
    EXPECT_FALSE(v.Chk_Cheque_Asoc->isChecked());
    EXPECT_TRUE(v.Chk_Apod_Duenho->isChecked());
    EXPECT_EQ(v.txt_rut_tit->text(), "");
    // The cheque stored under another agreement code of the same folio is shown.
    ASSERT_EQ(filas(), 1);
    EXPECT_EQ(v.Grd_Cheques->textMatrix(1, 2), "555");
    EXPECT_EQ(v.Grd_Cheques->colWidth(1), 0);

    v.Chk_Cheque_Asoc->setChecked(true);
    EXPECT_TRUE(v.Frame_DatosCheque->isEnabled());
    EXPECT_FALSE(v.Txt_Boleta->isEnabled());

    // The guardian's own cheque: unticking brings the guardian's RUT, name and telephone.
    v.Chk_Apod_Duenho->setChecked(false);
    EXPECT_EQ(v.txt_rut_tit->text(), "10987654-2");
    EXPECT_EQ(v.Txt_FonoCheque->text(), "225550101");
    EXPECT_TRUE(v.txt_nom_tit->isReadOnly());
    dialogs.expectMessageExact("Seleccione un Banco");
    v.Btn_AceptaCheque->click();
    dialogs.verify();
    cheque("BCI", "111", "A", "1", "");
    dialogs.expectMessageExact("Error en el monto");
    v.Btn_AceptaCheque->click();
    dialogs.verify();
    cheque("BCI", "111", "A", "1", "60000");
    v.Btn_AceptaCheque->click();
    ASSERT_EQ(filas(), 2);
    EXPECT_EQ(v.Grd_Cheques->textMatrix(2, 0), "BCI");
    EXPECT_EQ(v.Grd_Cheques->textMatrix(2, 7), "0");
    EXPECT_EQ(v.Txt_FonoCheque->text(), "225550101");  // back to the guardian's data for the next one

    // The ceiling: one peso more is refused, the exact total passes.
    struct Caso {
        QString serie, numero, monto, mensaje;
    } casos[] = {
        {"B", "2", "40001", "La Suma de los cheques supera el Monto a Pagar"},
        {"B", "2", "40.001", "La Suma de los cheques supera el Monto a Pagar"},  // the thousands point, never 40
        {"B", "2", "400,5",
         "El monto de «Monto» no es válido: \"400,5\" tiene una fracción de peso; los montos en pesos son enteros, sin "
         "decimales."},
        {"A", "2", "10", "Nº de serie ya existe en grilla"},
        {"B", "1", "10", "Nº de Cheque ya existe en grilla"},
    };
    for (const Caso& c : casos) {
        cheque("BCI", "111", c.serie, c.numero, c.monto);
        dialogs.expectMessageExact(c.mensaje);
        v.Btn_AceptaCheque->click();
        dialogs.verify();
        EXPECT_EQ(filas(), 2) << c.mensaje.toStdString();
    }
    cheque("BCI", "111", "B", "2", "40000");
    v.Btn_AceptaCheque->click();
    ASSERT_EQ(filas(), 3);

    // Modifying the 60000 cheque counts its new amount instead of the old one; it becomes the last row.
    v.Grd_Cheques_DblClick(2);
    EXPECT_EQ(v.Btn_AceptaCheque->text(), "Modificar");
    EXPECT_TRUE(v.Btn_Elimina_Cheque->isEnabled());
    EXPECT_EQ(v.txt_monto_Cheque->text(), "60000");
    EXPECT_FALSE(v.Chk_Apod_Duenho->isChecked());
    v.txt_monto_Cheque->setText("59000");
    v.Btn_AceptaCheque->click();
    ASSERT_EQ(filas(), 3);
    EXPECT_EQ(v.Grd_Cheques->textMatrix(3, 5), "59000");
    EXPECT_EQ(v.Grd_Cheques->textMatrix(2, 5), "40000");
    EXPECT_EQ(v.Btn_AceptaCheque->text(), "Agregar");

    v.Btn_Grabar->click();
    EXPECT_EQ(cuenta("SELECT COUNT(*) FROM cheques_x_apo WHERE folio = '00000123' AND cod_conv_bci = 'BCI01' "
                     "AND cod_banco <> '099'"),
              3);
    auto f = db.connection().query("SELECT monto, fecha_cobro, prestado, rut_tit, fono_cheque, rut_apo "
                                   "FROM cheques_x_apo WHERE num_cheque = '1' AND cod_conv_bci = 'BCI01'");
    EXPECT_EQ(f.field(0).toLongLong(), 59000);
    EXPECT_EQ(f.field(1).toDate(), QDate(2026, 4, 15));
    EXPECT_EQ(f.field(2).toString(), "0");
    EXPECT_EQ(f.field(3).toString(), "10987654-2");
    EXPECT_EQ(f.field(4).toString(), "225550101");
    EXPECT_EQ(f.field(5).toString(), "10987654-2");
    EXPECT_EQ(cuenta("SELECT COUNT(*) FROM cheques_x_apo WHERE cod_conv_bci = 'OTRO'"), 1);  // not deleted
    // A cheque of a bank the list does not know is never shown, so recording leaves it.
    EXPECT_EQ(cuenta("SELECT COUNT(*) FROM cheques_x_apo WHERE cod_banco = '099'"), 1);
    EXPECT_EQ(db.connection().scalar("SELECT estado_bol FROM boletas_auxiliar WHERE folio_boleta = 123").toString(), "PC");

    // Recording again replaces the receipt's list: the removed cheque goes.
    v.Grd_Cheques_DblClick(2);
    v.Btn_Elimina_Cheque->click();
    EXPECT_EQ(filas(), 2);
    v.Btn_Grabar->click();
    EXPECT_EQ(cuenta("SELECT COUNT(*) FROM cheques_x_apo WHERE folio = '00000123' AND cod_conv_bci = 'BCI01'"), 3);
}

// The register's write is one transaction: a failure after its delete leaves the old cheques.
TEST_F(ChequesBoleta, ARecordingThatFailsHalfWayLeavesTheStoredChequesAsTheyWere)
{
    busca("124");
    EXPECT_TRUE(v.Chk_Cheque_Asoc->isChecked());  // "pc" in lower case counts
    EXPECT_TRUE(v.Frame_DatosCheque->isEnabled());
    EXPECT_EQ(v.Txt_CursoAlu->text(), "PK 0B");
    ASSERT_EQ(filas(), 1);
    cheque("BANCO DE CHILE", "222", "C", "9", "20000");
    v.txt_rut_tit->setText("11111111-1");
    v.txt_nom_tit->setText("PRIMO");
    v.Txt_FonoCheque->setText("2");
    v.Btn_AceptaCheque->click();
    ASSERT_EQ(filas(), 2);

    db.connection().execute("CREATE TRIGGER cheques_x_apo_lleno BEFORE INSERT ON cheques_x_apo FOR EACH ROW "
                            "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Disco lleno'");
    dialogs.expectMessage("No se grabaron los cheques de la boleta");
    v.Btn_Grabar->click();
    dialogs.verify();
    db.connection().execute("DROP TRIGGER cheques_x_apo_lleno");
    auto f = db.connection().query("SELECT folio, num_cheque, monto FROM cheques_x_apo WHERE folio = '00000124'");
    ASSERT_EQ(f.recordCount(), 1);
    EXPECT_EQ(f.field(1).toString(), "5");
    EXPECT_EQ(f.field(2).toLongLong(), 30000);

    // Removing every cheque from the grid and recording leaves the stored ones too.
    v.Grd_Cheques_DblClick(1);
    v.Btn_Elimina_Cheque->click();
    v.Grd_Cheques_DblClick(1);
    v.Btn_Elimina_Cheque->click();
    EXPECT_EQ(filas(), 0);
    v.Btn_Grabar->click();
    EXPECT_EQ(cuenta("SELECT COUNT(*) FROM cheques_x_apo WHERE folio = '00000124'"), 1);
}

TEST_F(ChequesBoleta, NothingIsRecordedAgainstAFolioNoSearchFoundAndAnOwnChequeNeedsATelephone)
{
    busca("124");
    // The guardian has no telephone: his own cheque is refused, a borrowed one with a telephone passes.
    v.Chk_Apod_Duenho->setChecked(false);
    EXPECT_EQ(v.Txt_FonoCheque->text(), "");
    cheque("BCI", "333", "D", "1", "10000");
    dialogs.expectMessageExact("Ingrese Número de Teléfono");
    v.Btn_AceptaCheque->click();
    dialogs.verify();
    v.Chk_Apod_Duenho->setChecked(true);
    v.txt_rut_tit->setText("9");
    v.txt_nom_tit->setText("tia rosa");
    v.Txt_FonoCheque->setText("222");
    QTest::keyClicks(v.txt_nom_tit, " m");
    EXPECT_EQ(v.txt_nom_tit->text(), "TIA ROSA M");  // typing goes in upper case
    v.Btn_AceptaCheque->click();
    ASSERT_EQ(filas(), 2);

    // Another folio that no search finds: the screen keeps receipt 124, but nothing goes to 125.
    v.Chk_Cheque_Asoc->setChecked(false);
    dialogs.expectMessageExact("No se encuentra Boleta");
    busca("125");
    dialogs.verify();
    EXPECT_EQ(v.txt_rutapo->text(), "07654321-6");
    EXPECT_EQ(filas(), 0);  // the search emptied the grid before it looked
    v.Chk_Cheque_Asoc->setChecked(true);
    cheque("BCI", "333", "D", "2", "10000");
    v.txt_rut_tit->setText("9");
    v.txt_nom_tit->setText("TIA ROSA");
    v.Txt_FonoCheque->setText("222");
    v.Btn_AceptaCheque->click();
    ASSERT_EQ(filas(), 1);
    dialogs.expectMessageExact("Busque la boleta antes de grabar sus cheques.");
    v.Btn_Grabar->click();
    dialogs.verify();
    EXPECT_EQ(cuenta("SELECT COUNT(*) FROM cheques_x_apo WHERE folio IN ('00000125', '125')"), 0);
    EXPECT_EQ(cuenta("SELECT COUNT(*) FROM cheques_x_apo WHERE folio = '00000124'"), 1);

    // "Otra Boleta" starts again empty.
    v.Btn_Otra_Bol->click();
    EXPECT_EQ(v.txt_rutapo->text(), "");
    EXPECT_EQ(filas(), 0);
    EXPECT_FALSE(v.Frame_DatosCheque->isEnabled());
    EXPECT_TRUE(v.Txt_Boleta->isEnabled());
}

}  // namespace

namespace {

// Keeps what the finance area registers and makes its windows as the main window would.
class Registro : public common::WindowOpener {
public:
    void registerWindow(const QString& name, common::WindowFactory factory) override { fabricas.insert(name, factory); }
    QWidget* openWindow(const QString&, const common::OpenOptions&) override { return nullptr; }
    QWidget* findWindow(const QString&) const override { return nullptr; }
    void registerToolWindow(const common::ToolWindow& tool) override { herramientas.push_back(tool); }

    std::unique_ptr<QWidget> crea(const QString& nombre)
    {
        return std::unique_ptr<QWidget>(fabricas.value(nombre)(common::OpenContext{nombre, {}, {}}));
    }

    QHash<QString, common::WindowFactory> fabricas;
    std::vector<common::ToolWindow> herramientas;
};

// The register and the campus intake are offered in "Herramientas" under their captions, and each
// asks again who opens it; the menu windows open for anyone the menus let through.
TEST(VentanasCheques, TheToolWindowsOpenForAdministratorsOnly)
{
    test::TestDatabase db;
    test::SesionCheques sesion{db};
    test::ScriptedDialogs dialogs;
    Registro registro;
    registraVentanasCheques(registro);
    QStringList herramientas;
    for (const auto& h : registro.herramientas)
        herramientas << h.group + "/" + h.caption + "/" + h.name;
    EXPECT_TRUE(herramientas.contains("Finanzas/Administración de Documentos según Boleta/Form_Cheques"));
    EXPECT_TRUE(herramientas.contains("Finanzas/Ingreso de cheques/Form_Ingreso_Cheques_tol"));

    EXPECT_EQ(registro.crea("Form_Cheques")->objectName(), "Form_Cheques");
    common::loginState().CargoUsuario = QStringLiteral("#CAJ#");
    for (const char* nombre : {"Form_Cheques", "Form_Ingreso_Cheques_tol"}) {
        dialogs.expectMessageExact("Usted no posee los privilegios necesarios para esta opción");
        EXPECT_EQ(registro.crea(nombre), nullptr) << nombre;
        dialogs.verify();
    }
    for (const char* nombre : {"Form_Ingreso_Cheques", "Form_busqueda_cheques", "Form_Consulta_Titular"})
        EXPECT_EQ(registro.crea(nombre)->objectName(), nombre);
}

}  // namespace
