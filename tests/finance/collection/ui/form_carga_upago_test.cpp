/*
 * Opens two collection windows through the window registry, as the program does by name, and
 * checks their grids and the workbooks they export. The fixture sets the global login state and
 * connection that the windows depend on, and puts the login state back afterwards. In both windows
 * Command1 fills the grid from the database and Command2 exports it to rutaExportacion, so listing
 * comes before exporting. One ScriptedDialogs object serves the whole test, and verify() is called
 * after the steps to settle what was expected so far.
 */
#include "finance/collection/ui/form_carga_upago.h"
#include "finance/collection/ui/form_bloqueo_deuda_cupon.h"

#include "common/conexion.h"
#include "common/login_state.h"
#include "finance/collection/ui/ventanas_cobranza.h"
#include "platform/ui/grid.h"
#include "testkit/capturas.h"
#include "testkit/registro_ventanas.h"
#include "testkit/scripted_dialogs.h"
#include "testkit/test_database.h"
#include "testkit/xlsx_lectura.h"

#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kalmeo;
using namespace kalmeo::finance;

namespace {

// Campus QRB001: a guardian with two students owing March 2024 and one without a mobile number
// owing April.
class FormCargaUpago : public ::testing::Test {
protected:
    // The login state is copied before the body overwrites it, so the destructor can restore it
    // for later tests. The members, db among them, are already built when the body runs.
    FormCargaUpago() : guardado_(common::loginState())
    {
        common::LoginState& s = common::loginState();
        s = common::LoginState{};
        s.UsuarioActual = QStringLiteral("COBRANZA");
        // This role lets the block reasons window open; the last test changes it to see the window
        // refused.
        s.CargoUsuario = QStringLiteral("#ADM#");
        common::ConexionBD = db.shared();
        auto& cn = db.connection();
        cn.execute("INSERT INTO cfg (param, valor, agno) VALUES ('CODVQ', 'QRB001', ''), "
                   "('CorreoDefectoUpago', 'QRB001=pagos@brisa.cl', '')");
        // IGNORE lets the insert pass when the test database already has these months.
        cn.execute("INSERT IGNORE INTO meses (num_mes, mes) VALUES (3, 'Marzo'), (4, 'Abril')");
        cn.execute("INSERT INTO apoderados (rut_apo, noms_apo, ape1_apo, ape2_apo, email, cel_apo) VALUES "
                   "('09876543-2', 'ANA', 'ROJAS', 'PEÑA', 'ana@correo.cl', '912345678')");
        // Both students share one guardian, which is what lets their March debts fall into a
        // single row of the listing.
        for (const char* ci : {"1", "2"}) {
            cn.execute("INSERT INTO apo_x_alu (ci_alu, rut_apo, agno) VALUES (?, '09876543-2', 2024)", {ci});
            cn.execute("INSERT INTO matriculas (ci_alu, anno_mat, fec_mat, fec_mat_r, activo_alu, confirmado, ind_cup) "
                       "VALUES (?, 2024, '2023-11-02', '2023-11-03', 'SI', 'SI', 1)", {ci});
        }
        // March sums both students, 25000 + 30000 = 55000, while April has one debt of 30000. The
        // listing therefore has two rows for the same guardian, one per month.
        cn.execute("INSERT INTO fnza_detalle_mensualidad (run_alu, concepto, mes, agno, colegio, fech_venc, monto_total, "
                   "monto_tot_cuota, monto_abono) VALUES ('1', 'esco', 3, 2024, 'QRB001', '2024-03-05', 25000, 25000, 0), "
                   "('2', 'esco', 3, 2024, 'QRB001', '2024-03-05', 30000, 30000, 0), "
                   "('2', 'esco', 4, 2024, 'QRB001', '2024-04-05', 30000, 30000, 0)");
    }
    // ConexionBD is released here, before the members are destroyed, so the global does not
    // outlive the test database.
    ~FormCargaUpago() override
    {
        common::ConexionBD.reset();
        common::loginState() = guardado_;
    }
    // Creates the window by its registered name and casts it to the wanted type. The result is
    // null when the registry gives no window, as when the role is refused, so callers must test it
    // before use.
    template <typename V>
    std::unique_ptr<V> abre(const char* nombre)
    {
        test::RegistroVentanas registro;
        registraVentanasCobranza(registro);
        std::unique_ptr<QWidget> w = registro.crea(QString::fromLatin1(nombre));
        std::unique_ptr<V> v(dynamic_cast<V*>(w.release()));
        if (v) v->show();
        return v;
    }
    static QStringList fila(const platform::FlexGrid& g, int r)
    {
        QStringList t;
        for (int c = 0; c < g.cols(); ++c) t << g.textMatrix(r, c);
        return t;
    }

    common::LoginState guardado_;
    test::TestDatabase db;
    test::ScriptedDialogs dialogs;
    QTemporaryDir carpeta;
};

TEST_F(FormCargaUpago, ListaLosDeudoresYEscribeLaPlanillaDeCarga)
{
    auto v = abre<Form_carga_upago>("Form_carga_upago");
    ASSERT_TRUE(v);
    EXPECT_EQ(v->windowTitle(), "Archivo de carga para Upago");
    EXPECT_EQ(v->Frame1->title(), "Apoderados con deuda");
    EXPECT_EQ(v->Command1->text(), "Listar apoderados");
    EXPECT_EQ(v->Command3->text(), "Academias");
    EXPECT_EQ(v->Command2->text(), "Exportar Excel");
    EXPECT_EQ(v->Label2->text(), "En proceso");
    // The lookup goes by object name, so a widget renamed in the form fails here even if its
    // member keeps its name.
    for (const char* nombre : {"Frame1", "Frame2", "Label2", "Command1", "Command2", "Command3", "MSFlexGrid1", "pgbar",
                               "cmd_salir"})
        EXPECT_NE(v->findChild<QWidget*>(nombre), nullptr) << nombre;
    EXPECT_FALSE(v->Frame2->isVisible());

    // The academies find none: the grid stays as it was, and that is said.
    dialogs.expectMessageExact("No hay inscripciones de academias impagas que cargar en Upago. La grilla no cambió.");
    v->Command3->click();
    dialogs.verify();
    EXPECT_EQ(v->MSFlexGrid1->rows(), 2);
    EXPECT_FALSE(v->Frame2->isVisible());

    // A four-digit mobile number is not passed on: the Celular cell of the first row is expected
    // blank, not 1234.
    db.connection().execute("UPDATE apoderados SET cel_apo = '1234'");
    v->Command1->click();
    dialogs.verify();
    const platform::FlexGrid& g = *v->MSFlexGrid1;
    ASSERT_EQ(g.rows(), 3);
    ASSERT_EQ(g.cols(), 15);
    // Column 0 numbers the rows and column 14 holds the type; the 13 between them are the columns
    // of the load workbook.
    EXPECT_EQ(fila(g, 0), (QStringList{"Nº", "Rut o Pasaporte(*)", "Nombre(*)", "Email(*)", "Celular", "Concepto",
                                       "Descripcion(*)", "Moneda(*)", "Descripcion(*)", "MontoCapital(*)", "InteresMora",
                                       "DiasMora", "DetalleMora", "Vencimiento(*)", "Tipo"}));
    EXPECT_EQ(fila(g, 1).mid(0, 10), (QStringList{"1", "9876543-2", "ANA ROJAS PEÑA", "ana@correo.cl", "", "Mensualidad",
                                                 "Mensualidad", "CLP", "QRB Cuota Marzo 2024", "55000"}));
    EXPECT_EQ(g.textMatrix(2, 13), "05-04-2024");
    EXPECT_GT(g.colWidth(0), 0);
    EXPECT_FALSE(v->Frame2->isVisible());
    test::GuardaCaptura(*v, "carga_upago");

    // With the path set beforehand the export needs no file dialog, and none is scripted.
    v->rutaExportacion = carpeta.filePath("carga.xlsx");
    v->Command2->click();
    dialogs.verify();
    const auto hoja = test::LeeHojaXlsx(v->rutaExportacion);
    int ultimaFila = 0, ultimaColumna = 0;
    // The sheet is a map of the cells found, so its extent is worked out from the largest row and
    // column among the keys.
    for (const auto& [pos, c] : hoja) {
        ultimaFila = std::max(ultimaFila, pos.first);
        ultimaColumna = std::max(ultimaColumna, pos.second);
    }
    // Two heading rows plus two debts make 4. Of the grid's 15 columns the row number and the type
    // are left out, which gives 13.
    EXPECT_EQ(ultimaFila, 4);
    EXPECT_EQ(ultimaColumna, 13) << "the type stays in the grid";
    EXPECT_EQ(test::LeeCombinadasXlsx(v->rutaExportacion), (std::vector<QString>{"A1:D1", "E1:G1", "H1:M1"}));
    EXPECT_EQ(hoja.at({2, 1}).valor, "Rut o Pasaporte(*)");
    // Row 3 is the first debt. Its amount must be a number and its due date a real date with a
    // format, though the grid shows the date as text.
    EXPECT_EQ(hoja.at({3, 9}).tipo, "n");
    EXPECT_EQ(hoja.at({3, 13}).formato, "dd/mm/yyyy");
    EXPECT_EQ(v->pgbar->value(), v->pgbar->maximum()) << "the bar ends full";

    v->cmd_salir->click();
    EXPECT_FALSE(v->isVisible());
}

TEST_F(FormCargaUpago, LosMotivosDeBloqueoSoloParaAdministradores)
{
    auto v = abre<Form_bloqueo_deuda_cupon>("Form_bloqueo_deuda_cupon");
    ASSERT_TRUE(v);
    EXPECT_EQ(v->windowTitle(), "Motivos de Bloqueo por Deuda");
    auto& cn = db.connection();
    // These rows go in after the window has opened, which works because the grid is filled when
    // Command1 is clicked.
    cn.execute("INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu) VALUES ('1', 'ROJAS', 'PIZARRO', 'LUCAS')");
    cn.execute("INSERT INTO apo_x_alu (ci_alu, rut_apo, agno) VALUES ('1', '09876543-2', 2025)");
    cn.execute("INSERT INTO matriculas (ci_alu, anno_mat, fec_mat) VALUES ('1', 2025, '2024-11-02')");
    cn.execute("INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, activo_alu) VALUES ('1', 2025, '310', 2, 'B', 'SI')");
    // Being in this table is what gives the guardian the reason "Cheques enmendados" in column 15.
    cn.execute("INSERT INTO fnza_enmendados (rut) VALUES ('09876543-2')");
    v->Command1->click();
    dialogs.verify();
    EXPECT_EQ(v->MSFlexGrid1->textMatrix(0, 15), "MOTIVO");
    // The course is built from num_gra and let_cur: 2 and 'B' give "2º B".
    EXPECT_EQ(v->MSFlexGrid1->textMatrix(1, 5), "2º B");
    EXPECT_EQ(v->MSFlexGrid1->textMatrix(1, 15), "Cheques enmendados");
    v->rutaExportacion = carpeta.filePath("motivos.xlsx");
    v->Command2->click();
    dialogs.verify();
    // This export has its headings in row 1, unlike the load workbook, whose headings are in row 2
    // under the merged titles.
    EXPECT_EQ(test::LeeHojaXlsx(v->rutaExportacion).at({1, 6}).valor, "FEC. MAT.");

    // The role is read again at each opening, so changing it mid-test is enough: a message is
    // shown and abre returns null.
    common::loginState().CargoUsuario = QStringLiteral("#PRO#");
    dialogs.expectMessage("privilegios");
    EXPECT_FALSE(abre<Form_bloqueo_deuda_cupon>("Form_bloqueo_deuda_cupon"));
    dialogs.verify();
}

}  // namespace
