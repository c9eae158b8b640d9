/*
 * Drives the credits and payments report of the finance reports window against two databases, the
 * application's own and a second one that plays the bank's external server. The fixture seeds
 * fees, guardians and bank payments, and the tests choose campus, company and period through the
 * window's widgets. A query copies the matching bank payments into TMP_PAGOS_BANCO, sets them
 * against the monthly fees and fills a simple or a detailed grid, from which the report is made.
 * Expected rows and amounts come from the payments seeded in SetUp, so a change there shifts the
 * results further down.
 */
#include "finance/cashdesk/ui/form_informesfnza.h"

#include "../consulta_boletas_fixture.h"
#include "common/conexion.h"
#include "common/reloj.h"
#include "common/ui/informes.h"
#include "platform/paths.h"
#include "platform/ui/grid.h"
#include "testkit/capturas.h"
#include "testkit/informe_en_pdf.h"
#include "testkit/pdf_text.h"
#include "testkit/registro_ventanas.h"
#include "testkit/scripted_dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace kalmeo;
using namespace kalmeo::finance;

namespace {

// The longest names the columns hold.
const QString kNombresLargosCyA = QStringLiteral("MARIA JOSEFINA DEL CARMEN DE LOS ANGELES");
const QString kApellidoLargoCyA = QStringLiteral("O'HIGGINS");

class CredyAbonosVentanaTest : public test::ConsultaBoletasTest {
protected:
    void SetUp() override
    {
        ConsultaBoletasTest::SetUp();
        // Kept so that TearDown can put it back; the test's own folder receives the settings file
        // the query writes.
        sistemaPrevio = qEnvironmentVariable("KALMEO_SYSTEM_DIR");
        qputenv("KALMEO_SYSTEM_DIR", carpeta.filePath("sys").toUtf8());
        QDir().mkpath(carpeta.filePath("sys"));
        common::LoginState& s = common::loginState();
        s.CargoUsuario = "#ADM#";
        s.AccesoFinanzas = true;
        s.RutaApp = carpeta.path() + "/";
        common::ConexionBD = db.shared();
        externa = db.name() + QStringLiteral("_ext");
        cargaEsquema(externa, QStringLiteral("/db/externo/pagos_externos.sql"));
        cn.execute("UPDATE establecimientos SET nom_est = 'Colegio O''Higgins', dir_est = 'Av. Libertador 1', "
                   "localidad_est = 'Santiago'");
        // Agreement 600 goes to the campus and 601 to its first annex; the rest get an empty code,
        // which is how QRB001 comes to have nothing to query.
        cn.execute("UPDATE hist_cod_colegio SET cod_conv_bci = CASE colegio WHEN 'QRA001' THEN '600' "
                   "WHEN 'QRA001PK' THEN '601' ELSE '' END");
        cn.execute("INSERT INTO hist_cod_colegio (colegio, nombre, cod_rbd, cod_conv_bci) VALUES "
                   "('QRA001SC', 'Anexo Sala Cuna', '1111-1', '602')");
        // The first guardian has the longest names and the two students' fees; the second has no
        // fee rows, so a payment from that RUT has no fee to be compared with.
        cn.execute("INSERT INTO apoderados (rut_apo, noms_apo, ape1_apo, ape2_apo) VALUES "
                   "('11111111-1', ?, ?, 'RIQUELME DE LA FUENTE'), ('33333333-3', 'ANA', 'ROJAS', 'PAZ')",
                   {kNombresLargosCyA, kApellidoLargoCyA});
        cn.execute("INSERT INTO codigos_ensenanza (cod_ens, cod_des, ord_ens) VALUES ('110', 'EB', 2)");
        for (const char* alu : {"5-1", "6-2"}) {
            cn.execute("INSERT INTO postulantes (ci_alu, nom_alu, ape_pat_alu, ape_mat_alu) VALUES (?, ?, ?, 'RIQUELME')",
                       {QString::fromLatin1(alu), kNombresLargosCyA, kApellidoLargoCyA});
            cn.execute("INSERT INTO matriculas (ci_alu, anno_mat, cod_ens, num_gra, fec_mat) VALUES (?, 2024, '110', 3, "
                       "'2024-01-05')",
                       {QString::fromLatin1(alu)});
            cn.execute("INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, fec_cam) VALUES (?, 2024, '110', "
                       "3, 'A', '1111-11-11')",
                       {QString::fromLatin1(alu)});
        }
        // March and April of the guardian of two: 90 each month, 45 a student.
        for (int mes : {3, 4}) {
            cn.execute("INSERT INTO fnza_mensualidad (run_apo, colegio, mes, agno, monto_mens) VALUES "
                       "('11111111-1', 'QRA001', ?, 2024, 90)",
                       {mes});
            // The fee's key is read before the detail insert, which would otherwise change it.
            const qint64 mens = cn.lastInsertId();
            // Each student's detail keeps a total of 50 and an instalment of 45, and the two
            // instalments add up to the month's 90.
            cn.execute("INSERT INTO fnza_detalle_mensualidad (folio_mens, run_alu, colegio, concepto, mes, agno, "
                       "monto_total, monto_tot_cuota) VALUES (?, '5-1', 'QRA001', 'esco', ?, 2024, 50, 45), "
                       "(?, '6-2', 'QRA001', 'esco', ?, 2024, 50, 45)",
                       {mens, mes, mens, mes});
        }
        extCn.open(test::mariadbConnectionString(db.account(), externa));
        pago("11111111-1", "6002024", "01", 600, QDate(2024, 3, 5), 100);   // 10 over March's fee
        pago("11111111-1", "6002024", "02", 600, QDate(2024, 3, 6), 90);    // April's, exactly
        pago("33333333-3", "6002024", "01", 600, QDate(2024, 3, 7), 20);    // no month row
        pago("99999999-9", "6002024", "01", 600, QDate(2024, 3, 8), 20);    // no guardian here
        pago("33333333-3", "6002024", "03", 601, QDate(2024, 3, 8), 30);    // the annex's agreement
    }
    void TearDown() override
    {
        // The window goes first, while the connection it works with is still there.
        ventana.reset();
        common::ConexionBD.reset();
        qputenv("KALMEO_SYSTEM_DIR", sistemaPrevio.toUtf8());
        ConsultaBoletasTest::TearDown();
    }
    // The due date is the receipt date plus five days, so a payment received on 5 March falls due
    // on the 10th. The window's period is matched against the receipt date, which is also the day
    // the grids show.
    void pago(const char* rut, const char* cab, const char* cup, int convenio, const QDate& rec, qint64 monto)
    {
        extCn.execute("INSERT INTO pagos_bci (rut_cli, cab_bol, num_cup, convenio, fech_rec, fech_ven, monto, origen) "
                      "VALUES (?, ?, ?, ?, ?, ?, ?, 'BCI')",
                      {QString::fromLatin1(rut), QString::fromLatin1(cab), QString::fromLatin1(cup), convenio, rec,
                       rec.addDays(5), monto});
    }
    Form_InformesFnza& abre()
    {
        ventana = std::make_unique<Form_InformesFnza>(QStringLiteral("credyabonos"));
        ventana->show();
        return *ventana;
    }
    // Campus, optionally its annex, a click on a company box, March 2024 from `del` to `al`.
    void elige(Form_InformesFnza& v, const QString& colegio, int caja, int anexo = 0, int del = 1, int al = 31)
    {
        v.Cmb_Colegio_Cup->setCurrentIndex(v.CodigosColegio.indexOf(colegio));
        // setCurrentIndex() does not emit activated(), which Qt keeps for a user's choice, so it
        // is sent by hand. The annex list depends on the campus, hence the annex is picked after
        // this.
        emit v.Cmb_Colegio_Cup->activated(v.Cmb_Colegio_Cup->currentIndex());
        v.Cmb_Part_Cup->setCurrentIndex(anexo);
        v.Chk_Empresa[static_cast<size_t>(caja)]->click();
        // A click on a box that was already ticked unticks it and passes the tick to the other;
        // the second click brings it back.
        if (!v.Chk_Empresa[static_cast<size_t>(caja)]->isChecked())
            v.Chk_Empresa[static_cast<size_t>(caja)]->click();
        v.Cmb_anho->setCurrentText("2024");
        v.Cmb_Mes->setCurrentIndex(2);
        v.Cmb_del_dia->setCurrentIndex(del - 1);
        v.Cmb_al_dia->setCurrentIndex(al - 1);
    }
    void conexionExterna(test::ScriptedDialogs& d)
    {
        // The order is server, user, password, database; the password box is therefore input 2
        // when its masking is checked.
        d.expectInput(db.account().server).expectInput(db.account().user).expectInput(db.account().password)
            .expectInput(externa);
    }
    static QStringList lineaDe(const platform::FlexGrid& g, int fila)
    {
        QStringList l;
        for (int c = 0; c < g.cols(); ++c)
            l << g.textMatrix(fila, c);
        return l;
    }

    QTemporaryDir carpeta;
    QString sistemaPrevio, externa;
    platform::Connection extCn;
    std::unique_ptr<Form_InformesFnza> ventana;
    common::RelojFijo reloj_{QDate(2024, 3, 15)};
};

// Walks one window through the choices that stop a query before the bank is reached. No input box
// is scripted, as the external connection must not be asked for.
TEST_F(CredyAbonosVentanaTest, EmpresasAnexosYLoQueFalta)
{
    Form_InformesFnza& v = abre();
    EXPECT_FALSE(v.Chk_Empresa[0]->isEnabled());
    for (const auto& [marco, titulo] : {std::pair{"Frame_Establecimiento", "Establecimiento"},
                                        std::pair{"Frame_Periodo", "Periodo"}})
        EXPECT_EQ(v.findChild<QGroupBox*>(QString::fromLatin1(marco))->title(), QString::fromLatin1(titulo)) << marco;
    test::ScriptedDialogs d;
    // Before any company box, nothing is asked of the bank.
    d.expectMessageExact("Faltan opciones por seleccionar");
    v.Btn_CyA_Generar->click();

    // Two annexes, the second chosen before the company box: its agreement is the one used.
    elige(v, "QRA001", 1, 1);
    EXPECT_EQ(v.Cmb_Part_Cup->count(), 2);
    EXPECT_EQ(v.CodigosAnexo, (QStringList{"QRA001PK", "QRA001SC"}));
    EXPECT_TRUE(v.Chk_Empresa[1]->isChecked());
    EXPECT_FALSE(v.Chk_Empresa[0]->isChecked());
    EXPECT_EQ(v.Txt_CodConvBci->text(), "600");
    EXPECT_EQ(v.Txt_CodConvBci_Part->text(), "602");
    // The company code is PK although the annex chosen is QRA001SC: it goes with the alternative
    // company box, not with the annex's own code.
    EXPECT_EQ(QStringList({v.ColegioEmpresa, v.CodigoEmpresa, v.TipoAlumnoCyA}), QStringList({"QRA001SC", "PK", "PK"}));
    EXPECT_EQ(v.ComboEmpresa, v.Cmb_Part_Cup);
    // Clicking the ticked box unticks it and ticks the other.
    v.Chk_Empresa[1]->click();
    EXPECT_TRUE(v.Chk_Empresa[0]->isChecked());
    EXPECT_EQ(QStringList({v.ColegioEmpresa, v.CodigoEmpresa, v.TipoAlumnoCyA}), QStringList({"QRA001", "VEL", "ZEV"}));
    EXPECT_EQ(v.ComboEmpresa, v.Cmb_Colegio_Cup);

    // No day 31 in February.
    v.Cmb_Mes->setCurrentIndex(1);
    // Day 31 is still selected from March, and February 2024 ends on the 29th.
    d.expectMessageExact("Fecha(s) no válida(s)");
    v.Btn_CyA_Generar->click();

    // A campus without annex: the alternative company is refused.
    elige(v, "QRB001", 1);
    EXPECT_EQ(v.Cmb_Part_Cup->count(), 0);
    EXPECT_TRUE(v.Txt_CodConvBci_Part->text().isEmpty());
    d.expectMessageExact("Faltan opciones por seleccionar");
    v.Btn_CyA_Generar->click();
    // Its official company has no agreement code: nothing can be read for it, and the bank is not asked.
    v.Chk_Empresa[1]->click();
    ASSERT_TRUE(v.Chk_Empresa[0]->isChecked());
    d.expectMessageExact("No fue posible Rescatar los Datos de Cupones Pagados");
    v.Btn_CyA_Generar->click();
    d.verify();
    EXPECT_TRUE(v.Btn_CyA_Generar->isEnabled());
}

// Runs a series of queries on one window, simple first and detailed afterwards. The first one
// scripts the connection boxes; the later ones rely on the settings it saved.
TEST_F(CredyAbonosVentanaTest, ConsultaSimpleYDetalladaConSusInformes)
{
    Form_InformesFnza& v = abre();
    elige(v, "QRA001", 0);
    {
        test::ScriptedDialogs d;
        conexionExterna(d);
        v.Btn_CyA_Generar->click();
        d.verify();
        EXPECT_TRUE(d.inputs().at(2).masked);
    }
    // The settings are kept, the password never in clear; the connection went with the query.
    QFile ini(platform::systemFilePath(QStringLiteral("KALMEO-CUENTAS.INI")));
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    const QByteArray guardado = ini.readAll();
    EXPECT_TRUE(guardado.contains("[Externo]"));
    EXPECT_FALSE(guardado.contains(db.account().password.toUtf8()));
    EXPECT_FALSE(common::ConexionExterna);

    // The unknown RUT was copied but is not listed; April's exact payment gives no line.
    EXPECT_EQ(numero("SELECT COUNT(*) FROM TMP_PAGOS_BANCO"), 4);
    const platform::FlexGrid& simple = *v.Grd_Datos_CyA[1];
    // Four payments were copied, the one under agreement 601 staying out, and two of them give a
    // line: with the header and the empty row, four rows.
    ASSERT_EQ(simple.rows(), 4);
    const QString nombre = kApellidoLargoCyA + QStringLiteral(" RIQUELME DE LA FUENTE ") + kNombresLargosCyA;
    // March's fee of 90 against 100 paid leaves 10 in the next column.
    EXPECT_EQ(lineaDe(simple, 1), (QStringList{"5", "11111111-1", nombre, "Marzo", "2024", "90", "100", "10", "0"}));
    // Without a fee row the fee column reads "Sin Detalle" and the whole 20 counts as excess.
    EXPECT_EQ(lineaDe(simple, 2),
              (QStringList{"7", "33333333-3", "ROJAS PAZ ANA", "Marzo", "2024", "Sin Detalle", "20", "20", "0"}));
    EXPECT_TRUE(lineaDe(simple, 3).join("").isEmpty());

    test::InformeEnPdf pdf(common::CrystalReport(), carpeta.path(), "credyabonos");
    v.Btn_Gen_Rep_CyA->click();
    ASSERT_EQ(pdf.archivos.size(), 1);
    const QString t = test::pdfText(pdf.archivos.back());
    for (const char* e : {"Colegio O'Higgins", "INFORME DE CRÉDITOS Y ABONOS", "Sede Alameda", "MARZO", "Sin Detalle",
                          "11111111-1"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(e))) << e;
    // The longest name shrinks into its box rather than being cut.
    EXPECT_TRUE(t.simplified().contains(QStringLiteral("DE LOS ANGELES"))) << t.toStdString();
    test::GuardaPdfCaptura(pdf.archivos.back(), "credyabonos_simple");

    // A second, shorter query leaves no line of the first behind.
    v.Cmb_del_dia->setCurrentIndex(6);
    // From day 7 on, the payments of the 5th and 6th drop out and the one of the 8th has no known
    // guardian, which leaves one line.
    v.Btn_CyA_Generar->click();
    ASSERT_EQ(simple.rows(), 3);
    EXPECT_EQ(simple.textMatrix(1, 1), "33333333-3");
    // Nor one that finds nothing: the report would print the last query's lines as this period's.
    {
        test::ScriptedDialogs d;
        d.expectMessageExact("No fue posible Rescatar los Datos de Cupones Pagados");
        v.Cmb_del_dia->setCurrentIndex(19);
        v.Cmb_al_dia->setCurrentIndex(24);
        v.Btn_CyA_Generar->click();
        d.verify();
    }
    ASSERT_EQ(simple.rows(), 2);
    EXPECT_TRUE(lineaDe(simple, 1).join("").isEmpty());
    v.Cmb_al_dia->setCurrentIndex(30);

    // Detailed: every payment, the guardian of two as a group of three lines.
    v.Cmb_del_dia->setCurrentIndex(0);
    v.Opt_TipoCyA[0]->click();
    EXPECT_FALSE(v.Grd_Datos_CyA[1]->isVisible());
    EXPECT_EQ(v.TipoCyA, 0);
    v.Btn_CyA_Generar->click();
    const platform::FlexGrid& detalle = *v.Grd_Datos_CyA[0];
    ASSERT_EQ(detalle.rows(), 9);  // header, 3 + 3 + 1 lines, the empty row
    EXPECT_EQ(lineaDe(detalle, 1).mid(0, 4), (QStringList{"5", nombre, "Marzo", "2024"}));
    const QString alumno = kApellidoLargoCyA + QStringLiteral(" RIQUELME ") + kNombresLargosCyA;
    // "3º EB" joins the enrolment's grade number with the cod_des of its teaching code; 50 and 45
    // are the total and the instalment of the student's detail row.
    EXPECT_EQ(lineaDe(detalle, 2), (QStringList{"", "", "", "", alumno, "3º EB", "50", "0", "0", "0", "0", "45", ""}));
    // The amount paid stands on the last line of its group: row 3 closes rows 1 to 3, row 6 closes
    // April's, and a payment without students has it on its single line, row 7.
    EXPECT_EQ(detalle.textMatrix(3, 12), "100");
    EXPECT_EQ(detalle.textMatrix(4, 2), "Abril");
    EXPECT_EQ(detalle.textMatrix(6, 12), "90");
    EXPECT_EQ(lineaDe(detalle, 7).mid(0, 4), (QStringList{"7", "ROJAS PAZ ANA", "Marzo", "2024"}));
    EXPECT_EQ(detalle.textMatrix(7, 12), "20");
    v.opt_destino_CyA[1]->click();
    v.opt_destino_CyA[0]->click();
    v.Btn_Gen_Rep_CyA->click();
    ASSERT_EQ(pdf.archivos.size(), 2);
    const QString td = test::pdfText(pdf.archivos.back()).simplified();
    for (const char* e : {"Colegio O'Higgins", "Pagado Banco", "3º EB", "ROJAS PAZ ANA", "DE LOS ANGELES"})
        EXPECT_TRUE(td.contains(QString::fromUtf8(e))) << e;
    test::GuardaPdfCaptura(pdf.archivos.back(), "credyabonos_detallado");
    test::GuardaCapturaComoSeVe(v, "credyabonos_detallado");
}

TEST_F(CredyAbonosVentanaTest, LaEmpresaAlternativaLeeSuConvenioBajoElDelColegio)
{
    Form_InformesFnza& v = abre();
    elige(v, "QRA001", 1, 0);
    // Same agreement and period as the seeded 601 payment, but another cab_bol, so the agreement
    // alone is not enough to select it.
    pago("33333333-3", "5992024", "04", 601, QDate(2024, 3, 9), 30);  // another campus's coupon book
    test::ScriptedDialogs d;
    conexionExterna(d);
    v.Btn_CyA_Generar->click();
    d.verify();
    // Coupon 03 comes back as 3, and 04 is left out.
    EXPECT_EQ(texto("SELECT GROUP_CONCAT(NUM_CUP) FROM TMP_PAGOS_BANCO"), "3");
}

TEST_F(CredyAbonosVentanaTest, MientrasTraeLosPagosLaVentanaEspera)
{
    Form_InformesFnza& v = abre();
    elige(v, "QRA001", 0);
    test::ScriptedDialogs d;
    conexionExterna(d);
    // What the user reaches while the bank's payments come in (the window handles its events then):
    // no action of the frame, and the window does not close under the work.
    std::optional<bool> algunaAccion, cerro;
    // The timer is set before the click and fires when the query handles events, so the lambda
    // runs in the middle of the click's work.
    QTimer::singleShot(0, &v, [&] {
        algunaAccion = false;
        for (QWidget* w : std::initializer_list<QWidget*>{v.Btn_CyA_Generar, v.btn_CyA_Limpiar, v.Btn_CyA_Cancelar,
                                                          v.Btn_Gen_Rep_CyA, v.Opt_TipoCyA[0], v.Chk_Empresa[1],
                                                          v.Cmb_Colegio_Cup})
            algunaAccion = *algunaAccion || w->isEnabled();
        // close() gives false when the window refuses the close event.
        cerro = v.close();
    });
    v.Btn_CyA_Generar->click();
    d.verify();
    // An empty optional means that the lambda never ran, which tells a query that handled no
    // events from one that kept the widgets disabled. It has to be ruled out before the values are
    // read.
    ASSERT_TRUE(algunaAccion) << "no event was handled during the work";
    EXPECT_FALSE(*algunaAccion);
    EXPECT_FALSE(*cerro);
    EXPECT_TRUE(v.isVisible());
    // Afterwards all is as it was, with the query's lines.
    EXPECT_TRUE(v.Btn_CyA_Generar->isEnabled());
    EXPECT_TRUE(v.Chk_Empresa[1]->isEnabled());
    EXPECT_EQ(v.Grd_Datos_CyA[1]->rows(), 4);
}

TEST_F(CredyAbonosVentanaTest, SinServidorExternoLaVentanaSigue)
{
    Form_InformesFnza& v = abre();
    elige(v, "QRA001", 0);
    test::ScriptedDialogs d;
    // The first three answers are good and the database name is not, so the connection fails over
    // the name alone.
    d.expectInput(db.account().server).expectInput(db.account().user).expectInput(db.account().password)
        .expectInput(QStringLiteral("no_existe_esta_base"));
    d.expectMessage("Mod_Conexion_Directa.ConectarBD");
    // Cancel ends the attempts, after which the query reports its own failure with the same
    // message as when no payment is found.
    d.expectMessage("No fue posible establecer conexión", platform::Answer::Cancel);
    d.expectMessageExact("No fue posible Rescatar los Datos de Cupones Pagados");
    v.Btn_CyA_Generar->click();
    d.verify();
    EXPECT_TRUE(v.Btn_CyA_Generar->isEnabled());
    EXPECT_EQ(numero("SELECT COUNT(*) FROM TMP_PAGOS_BANCO"), 0);
}

}  // namespace

namespace {

// Records the windows asked for, as the main window's registry would open them.
class AbreVentanas : public test::RegistroVentanas {
public:
    // Returns null because no window is built; the record reads name/mode, as in
    // Form_InformesFnza/credyabonos.
    QWidget* openWindow(const QString& name, const common::OpenOptions& options) override
    {
        abiertas << name + QLatin1Char('/') + options.mode.value_or(QString());
        return nullptr;
    }
    QStringList abiertas;
};

TEST_F(CredyAbonosVentanaTest, LimpiarAbreLaVentanaDeNuevoEnSuModo)
{
    AbreVentanas registro;
    // registro is local, so the previous opener has to be put back before the test ends.
    common::WindowOpener* previo = common::setWindowOpener(&registro);
    Form_InformesFnza& v = abre();
    v.setAttribute(Qt::WA_DeleteOnClose);
    elige(v, "QRA001", 0);
    // Turns null when the window is destroyed, which shows the deletion without touching the freed
    // object.
    QPointer<Form_InformesFnza> cerrada(&v);
    // The window deletes itself on closing, so the fixture must give up ownership first; otherwise
    // ventana would delete it a second time.
    ventana.release()->btn_CyA_Limpiar->click();
    // Deletion on close is deferred to the event loop, so the check waits while handling events.
    QTRY_VERIFY(!cerrada);
    QTRY_COMPARE(registro.abiertas, QStringList{"Form_InformesFnza/credyabonos"});
    common::setWindowOpener(previo);
}

}  // namespace
