// The cheque report's seven templates rendered to PDF over a work table of this connection's, with
// the entries the window gives them: each prints its rows, its headings and the longest names whole.
#include "finance/cheques/impresion_informe_cheques.h"

#include "cheques_ventanas.h"
#include "common/conexion.h"
#include "common/login_state.h"
#include "common/ui/informes.h"
#include "finance/cheques/ui/form_informecheques.h"
#include "finance/cheques/ui/selectores_cheques_ui.h"
#include "platform/ui/grid.h"
#include "testkit/informe_en_pdf.h"
#include "testkit/pdf_text.h"
#include "testkit/scripted_dialogs.h"
#include "testkit/test_database.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <QImage>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kalmeo::finance {
namespace {

// Fifty characters fill the work table's name columns, so a template box that is too narrow shows
// up as a missing word.
const QString kAlumnoLargo = QStringLiteral("ECHEVERRIA DE LA FUENTE MARIA JOSEFINA DEL ROSARIO");  // 50
const QString kApoderadoLargo = QStringLiteral("SANTIBAÑEZ VILLALOBOS DE LA CERDA FRANCISCO JAVIER");  // 50
const QString kTitularLargo = QStringLiteral("CONSTRUCTORA E INMOBILIARIA LOS ALERCES DEL SUR SA");  // 50
const QString kBancoLargo = QStringLiteral("BANCO DE CREDITO E INVERSIONES SUCURSAL PUENTE ALT");  // 50
const QString kTitularApostrofe = QStringLiteral("D'ALESSANDRO ZUÑIGA MARIA");  // 25

// Builds by hand the work table that a search would fill, so the templates are tested apart from
// the search. imprime sends the chosen template through one report control and returns the text of
// the PDF. The constructor changes the global connection and login state; the destructor releases
// the first and restores the second.
class ImpresionInformeChequesTest : public ::testing::Test {
protected:
    ImpresionInformeChequesTest()
    {
        // The work table is temporary, so it exists for this connection alone; the report control
        // and the global connection both have to share it.
        platform::Connection& s = db.connection();
        // A doubled quote is SQL for one apostrophe: the stored name reads O'Higgins.
        s.execute("INSERT INTO establecimientos (rdb, nom_est, dir_est) VALUES "
                  "('24917-3', 'Colegio O''Higgins de Puente Alto', 'Av. Concha y Toro 1502')");
        // The work table as a search leaves it: its thirty-two columns and keys.
        s.execute(
            "CREATE TEMPORARY TABLE fnza_informecheques_temp (folio_dtll BIGINT NOT NULL DEFAULT 0, "
            "folio_mvto BIGINT NOT NULL DEFAULT 0, rut_apo VARCHAR(10) NOT NULL DEFAULT '', curso VARCHAR(6) NOT NULL "
            "DEFAULT '', jornada VARCHAR(50) NOT NULL DEFAULT '', correlativo BIGINT NOT NULL DEFAULT 0, ci_alu VARCHAR(10) "
            "NOT NULL DEFAULT '', nombres VARCHAR(50) NOT NULL DEFAULT '', mes VARCHAR(10) NOT NULL DEFAULT '', asig BIGINT "
            "NOT NULL DEFAULT 0, monto_tot_cuota BIGINT NOT NULL DEFAULT 0, monto_chq BIGINT NOT NULL DEFAULT 0, "
            "run_titular VARCHAR(10) NOT NULL DEFAULT '', estado_chq VARCHAR(40) NOT NULL DEFAULT '', numero_cheque "
            "VARCHAR(40) NOT NULL DEFAULT '', cta_cte VARCHAR(20) NOT NULL DEFAULT '', banco VARCHAR(50) NOT NULL DEFAULT '', "
            "chq_fecha DATE NULL, marca BIGINT NOT NULL DEFAULT 0, nom_titular VARCHAR(50) NOT NULL DEFAULT '', tel_titular "
            "VARCHAR(12) NOT NULL DEFAULT '', cont_chq_alu BIGINT NOT NULL DEFAULT 0, monto_alu_mens BIGINT NOT NULL DEFAULT 0, "
            "monto_alu_chq BIGINT NOT NULL DEFAULT 0, cont_alu BIGINT NOT NULL DEFAULT 0, tipo_pago VARCHAR(20) NOT NULL "
            "DEFAULT '', acum_mens BIGINT NOT NULL DEFAULT 0, apoderado VARCHAR(50) NOT NULL DEFAULT '', acum_chq BIGINT NOT "
            "NULL DEFAULT 0, monto_asig BIGINT NOT NULL DEFAULT 0, cont_chq_total BIGINT NOT NULL DEFAULT 0, acum_chq_total "
            "BIGINT NOT NULL DEFAULT 0, PRIMARY KEY (correlativo, curso, mes, folio_dtll, folio_mvto, rut_apo, ci_alu, "
            "tel_titular, numero_cheque)) ENGINE=InnoDB");
        struct Fila {
            int correlativo;
            const char *alu, *curso, *mes;
            // A cheque amount of 0 marks an instalment without a cheque; the insert then leaves
            // the holder's RUT, the account and the phone empty.
            qint64 cuota, cheque;
            // Null in the row without a cheque. The insert turns null into an empty string,
            // because both columns are NOT NULL.
            QString titular, banco;
            const char *numero, *estado, *fecha, *tipo;
        };
        // The totals bound below follow from these rows. The first student has 3 * 185000 = 555000
        // in instalments and 370000 + 377000 = 747000 in cheques, the second 192000 and 384000,
        // and the cheques add up to 747000 + 384000 = 1131000. If an amount changes here, the
        // totals have to be changed by hand.
        const Fila filas[] = {
            {1, "25300011-2", "3 F EB", "Marzo", 185000, 370000, kTitularLargo, kBancoLargo, "CH 1003", "Cobrado",
             "2026-03-10", "cheq"},
            {2, "25300011-2", "3 F EB", "Mayo", 185000, 377000, kTitularApostrofe, QStringLiteral("BCI"), "CH 1001",
             "Cobrado", "2026-05-10", "cheq"},
            {3, "25300011-2", "3 F EB", "Julio", 185000, 0, {}, {}, "", "", "2026-07-10", "cheq"},
            {4, "25300022-8", "5 F EB", "Marzo", 192000, 384000, kTitularApostrofe, QStringLiteral("BCI"), "CH 1002",
             "Protestado", "2026-04-10", "cheq"},
        };
        for (const Fila& f : filas) {
            // Compares the texts, not the pointers. It picks the name and the totals of the row's
            // student, and these totals are repeated in each row of that student.
            const bool primero = QLatin1String(f.alu) == QLatin1String("25300011-2");
            // Both folios take the value of correlativo, which also keeps the primary key
            // different from row to row. The -12000 bound to monto_asig is the negative amount
            // that the guardian's report has to print as "-12.000".
            s.execute("INSERT INTO fnza_informecheques_temp (correlativo, folio_dtll, folio_mvto, rut_apo, curso, jornada, "
                      "ci_alu, nombres, mes, asig, monto_tot_cuota, monto_chq, run_titular, estado_chq, numero_cheque, "
                      "cta_cte, banco, chq_fecha, nom_titular, tel_titular, tipo_pago, apoderado, cont_chq_alu, "
                      "monto_alu_mens, monto_alu_chq, cont_alu, acum_mens, acum_chq, monto_asig, cont_chq_total, "
                      "acum_chq_total) VALUES (?, ?, ?, '15300011-5', ?, 'nada', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                      "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 4, 1131000)",
                      {f.correlativo, f.correlativo, f.correlativo, QString::fromLatin1(f.curso), QString::fromLatin1(f.alu),
                       primero ? kAlumnoLargo : QStringLiteral("VALENZUELA RIOS JOSEFA ANTONIA"), QString::fromLatin1(f.mes),
                       f.cuota, f.cuota, f.cheque, f.cheque ? QStringLiteral("16400011-7") : QString(""),
                       QString::fromLatin1(f.estado), QString::fromLatin1(f.numero), f.cheque ? QStringLiteral("71002001") : QString(""),
                       f.banco.isNull() ? QString("") : f.banco, QDate::fromString(QString::fromLatin1(f.fecha), Qt::ISODate),
                       f.titular.isNull() ? QString("") : f.titular, f.cheque ? QStringLiteral("225551001") : QString(""),
                       QString::fromLatin1(f.tipo), kApoderadoLargo, primero ? 2 : 1, primero ? 555000 : 192000,
                       primero ? 747000 : 384000, 1, primero ? 555000 : 192000, primero ? 747000 : 384000, -12000});
        }
        common::ConexionBD = db.shared();
        // Saved before RutaApp is changed, so that the destructor can leave the state as it was
        // found.
        anterior_ = common::loginState();
        common::loginState().RutaApp = dir.path() + QLatin1Char('/');
        // The lambda reaches db through this. cr is declared after db and is therefore destroyed
        // before it.
        cr.setConnectionSource([this] { return db.shared(); });
    }
    ~ImpresionInformeChequesTest() override
    {
        // A destructor's body runs before the members are destroyed, so the global lets go of the
        // connection while db still exists.
        common::ConexionBD.reset();
        common::loginState() = anterior_;
    }

    // The report a choice gives, as PDF text with its blanks run together.
    QString imprime(const EleccionPlantilla& e)
    {
        // The same control prints one report after another. Without this, a template that sets
        // fewer formulas would keep some from the report before.
        common::LimpiaFormulas(cr, 30);
        for (auto it = e.formulas.cbegin(); it != e.formulas.cend(); ++it)
            cr.setFormula(it.key(), it.value());
        cr.setReportFileName(common::rutaAplicacion() + QStringLiteral("\\Rpt\\") + e.archivo);
        // The output is meant for the window, where the pdf helper catches it and adds a file to
        // archivos; setAction(1) starts the report.
        cr.setDestination(platform::report::ReportControl::ToWindow);
        cr.setAction(1);
        // With no file the text is empty, so the checks fail with a message and back() is not
        // called on an empty list.
        if (pdf.archivos.isEmpty())
            return {};
        return test::pdfText(pdf.archivos.back()).simplified();
    }

    // The declaration order counts: dir outlives pdf, which writes there, and cr has to exist
    // before pdf is attached to it.
    QTemporaryDir dir;
    test::TestDatabase db;
    common::LoginState anterior_;
    platform::report::ReportControl cr;
    test::InformeEnPdf pdf{cr, dir.path(), QStringLiteral("cheques")};
};

SeleccionInforme seleccionImpresion(OpcionInforme opcion)
{
    SeleccionInforme s;
    s.opcion = opcion;
    s.agno = 2026;
    return s;
}

// Every word of a name on the page: the box shrinks or wraps it, never cuts it.
void nombreEntero(const QString& texto, const QString& nombre)
{
    // Looks word by word because a wrapped name may be split over lines with text of other columns
    // in between. The order of the words is not checked.
    for (const QString& palabra : nombre.split(QLatin1Char(' ')))
        EXPECT_TRUE(texto.contains(palabra)) << qPrintable(nombre) << " sin " << qPrintable(palabra);
}

TEST_F(ImpresionInformeChequesTest, CadaPlantillaImprimeSusFilasConLosNombresEnteros)
{
    const DatosEstablecimientoCheques est = LeeEstablecimientoCheques(db.connection());
    struct Caso {
        const char* nombre;
        SeleccionInforme s;
        QStringList textos;
    };
    std::vector<Caso> casos;
    {
        SeleccionInforme s = seleccionImpresion(OpcionInforme::Banco);
        s.todosBancos = true;
        s.tipo = TipoCheque::Protestados;
        casos.push_back({"general", s, {"Informe de Cheques", "PROTESTADOS", "Filtro: Todos los Bancos", "Curso: 3 F EB",
                                        "Curso: 5 F EB", "Total de cheques: 4", "1.131.000"}});
    }
    {
        SeleccionInforme s = seleccionImpresion(OpcionInforme::Alumno);
        s.alumno = kAlumnoLargo;
        casos.push_back({"alumno", s, {"Informe de Cheques por Alumno", "TODOS", "25300011-2", "555.000", "747.000"}});
    }
    {
        SeleccionInforme s = seleccionImpresion(OpcionInforme::Apoderado);
        s.apoderado = kApoderadoLargo;
        casos.push_back({"apoderado", s, {"Informe de Cheques por Apoderado", "15300011-5", "-12.000"}});
    }
    {
        SeleccionInforme s = seleccionImpresion(OpcionInforme::Banco);
        s.banco = QStringLiteral("TODOS");
        casos.push_back({"banco", s, {"Informe de Cheques por Banco", "Banco:"}});
    }
    {
        // The same Banco option, with a holder in place of a bank, gives the holder's template.
        SeleccionInforme s = seleccionImpresion(OpcionInforme::Banco);
        s.titular = kTitularApostrofe;
        casos.push_back({"titular", s, {"Informe de Cheques por Titular", "Titular:", "16400011-7"}});
    }
    {
        SeleccionInforme s = seleccionImpresion(OpcionInforme::Curso);
        s.checkLetra = true;
        casos.push_back({"curso", s, {"Informe de Cheques por Curso", "Alumnos del curso: 1", "Protestado"}});
    }
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const auto e = EligeInformeCheques(c.s, est);
        ASSERT_TRUE(e.has_value());
        // nombre is both the trace label and the end of the template's file name, so a wrong
        // choice ends the test here, before anything is printed.
        ASSERT_EQ(e->archivo, QStringLiteral("fnza_informe_de_cheques_%1.rpt").arg(QLatin1String(c.nombre)));
        const QString texto = imprime(*e);
        // The school's header, the apostrophe as typed.
        EXPECT_TRUE(texto.contains("Colegio O'Higgins de Puente Alto")) << qPrintable(texto.left(300));
        EXPECT_TRUE(texto.contains("Av. Concha y Toro 1502"));
        EXPECT_TRUE(texto.contains("Año 2026"));
        for (const QString& t : c.textos)
            EXPECT_TRUE(texto.contains(t)) << qPrintable(t);
        // The templates print the work table unfiltered, so the long names are expected in each
        // report, whatever was chosen.
        for (const QString& n : {kAlumnoLargo, kApoderadoLargo, kTitularLargo, kBancoLargo, kTitularApostrofe})
            nombreEntero(texto, n);
        EXPECT_TRUE(texto.contains("D'ALESSANDRO"));
    }
    // One file per case; the seventh template is printed by the next test.
    ASSERT_EQ(pdf.archivos.size(), 6);
    // The first page of the general report has to render as an image. It is written to disk when
    // KALMEO_CAPTURAS names a folder, for someone to look at.
    const QImage pagina = test::pdfPageImage(pdf.archivos.front(), 1, 60);
    EXPECT_FALSE(pagina.isNull());
    if (qEnvironmentVariableIsSet("KALMEO_CAPTURAS"))
        pagina.save(qEnvironmentVariable("KALMEO_CAPTURAS") + QStringLiteral("/informe_cheques_general.png"));
}

TEST_F(ImpresionInformeChequesTest, LasCuotasSinChequeSeImprimenConSusNumeros)
{
    // The table is created first and then filled from the work table, where the July row is the
    // one without a cheque. That row has correlativo 3 there but is printed as number 1, so the
    // rows without a cheque have their own numbering.
    crea_tabla_sin_cheques(db.connection());
    ASSERT_TRUE(llenar_sin_cheque(db.connection()));
    SeleccionInforme s = seleccionImpresion(OpcionInforme::Curso);
    const QString texto = imprime(*EligeInformeSinCheque(s));
    EXPECT_TRUE(texto.contains("Cuotas sin Cheque")) << qPrintable(texto);
    EXPECT_TRUE(texto.contains("Por Curso Año 2026"));
    EXPECT_TRUE(texto.contains("Colegio O'Higgins de Puente Alto"));
    // The one instalment without cheque, first of the rows without one.
    EXPECT_TRUE(texto.contains("1 15300011-5"));
    EXPECT_TRUE(texto.contains("Julio"));
    EXPECT_TRUE(texto.contains("Cuotas sin cheque: 1"));
    EXPECT_TRUE(texto.contains("185.000"));
    nombreEntero(texto, kAlumnoLargo);
    nombreEntero(texto, kApoderadoLargo);
    if (qEnvironmentVariableIsSet("KALMEO_CAPTURAS"))
        test::pdfPageImage(pdf.archivos.back(), 1, 60)
            .save(qEnvironmentVariable("KALMEO_CAPTURAS") + QStringLiteral("/informe_cheques_sincheque.png"));
}

// ---- The window's buttons ------------------------------------------------------------------------

// The report window on the demo campus, its reports written as PDF files.
class VentanaImpresionInformeChequesTest : public ::testing::Test {
protected:
    // The window opened; false (the test skipped) while the window's own parts are not built yet.
    bool abre()
    {
        // Catches logic_error alone; another exception goes on and fails the test. The result is a
        // bool because GTEST_SKIP returns from the function it stands in, so it has to be in the
        // test's body.
        try {
            f.Carga(2026);
        } catch (const std::logic_error&) {
            return false;
        }
        return true;
    }
    QString ultimo() { return informes.archivos.isEmpty() ? QString() : test::pdfText(informes.archivos.back()).simplified(); }

    // The order counts here too: sesion is built on db, and informes is attached to the report
    // control that belongs to f.
    test::TestDatabase db;
    test::SesionCheques sesion{db};
    test::ScriptedDialogs dialogs;
    QTemporaryDir pdfs;
    Form_InformeCheques f;
    test::InformesAPdf informes{f.cr_InformeCheques, pdfs.path()};
};

// An empty grid refuses both reports with the Part's message; nothing is built or printed.
TEST_F(VentanaImpresionInformeChequesTest, SinFilasNingunInformeSale)
{
    if (!abre())
        GTEST_SKIP() << "la ventana del informe de cheques aun no esta construida";
    dialogs.expectMessageExact("No hay datos seleccionados para generar reporte");
    f.cmd_GenerarReporte->click();
    dialogs.expectMessageExact("No hay datos seleccionados para generar reporte");
    f.cmd_sincheque->click();
    dialogs.verify();
    EXPECT_TRUE(informes.archivos.isEmpty());
    // The query has to fail: the table does not exist, which shows that the refused click stopped
    // before creating it.
    EXPECT_THROW(db.connection().query("SELECT 1 FROM fnza_alu_sincheques_temp"), platform::DbError);
}

// "Todos" over the demo: the general report, then the instalments without cheque twice with the
// same rows, the bank list not growing; a frame emptied after a listing prints nothing.
TEST_F(VentanaImpresionInformeChequesTest, TodosImprimeYLasCuotasSinChequeSalenIgualesDosVeces)
{
    // The demo data goes in before the window opens, so that it is there for whatever Carga reads.
    db.loadDemoData();
    if (!abre())
        GTEST_SKIP() << "la ventana del informe de cheques aun no esta construida";
    f.opt_General->click();
    f.btn_ver_todos->click();
    ASSERT_TRUE(f.grillaConFilas());
    const int bancos = f.selectores->cb_banco->count();

    f.cmd_GenerarReporte->click();
    ASSERT_EQ(informes.archivos.size(), 1);
    const QString general = ultimo();
    EXPECT_TRUE(general.contains("Informe de Cheques"));
    EXPECT_TRUE(general.contains("D'ALESSANDRO ZUÑIGA MARIA"));
    EXPECT_TRUE(general.contains("VALENZUELA RIOS JOSEFA ANTONIA"));
    EXPECT_EQ(f.cr_InformeCheques.formula(1), "tipo_cheque = 'TODOS'");

    f.cmd_sincheque->click();
    f.cmd_sincheque->click();
    ASSERT_EQ(informes.archivos.size(), 3);
    // File 0 is the general report, files 1 and 2 are the two runs. Equal texts show that the
    // second run did not add its rows to those of the first.
    const QString sinCheque = test::pdfText(informes.archivos[1]).simplified();
    EXPECT_EQ(ultimo(), sinCheque);
    EXPECT_TRUE(sinCheque.contains("Por Todos"));
    // Martín's July and August, numbered after Benjamín's March, who pays in cash and is left out.
    EXPECT_TRUE(sinCheque.contains("2 15300011-5 VALENZUELA OSORIO CAROLINA ANDREA 3 F EB 25300011-2 "
                                   "VALENZUELA RIOS MARTIN ALONSO Julio 185.000"));
    EXPECT_TRUE(sinCheque.contains("3 15300011-5 VALENZUELA OSORIO CAROLINA ANDREA 3 F EB 25300011-2 "
                                   "VALENZUELA RIOS MARTIN ALONSO Agosto 185.000"));
    EXPECT_FALSE(sinCheque.contains("25300003-1"));
    // The total counts the two rows printed; it does not repeat the last number, 3.
    EXPECT_TRUE(sinCheque.contains("Cuotas sin cheque: 2"));
    EXPECT_EQ(f.selectores->cb_banco->count(), bancos);
    // Place 1 held tipo_cheque after the general report and holds por now. A place means something
    // different in each template, so leftovers would reach the wrong report.
    EXPECT_EQ(f.cr_InformeCheques.formula(1), "por = 'Todos'");
    EXPECT_TRUE(f.cr_InformeCheques.formula(6).isEmpty());
    dialogs.verify();
}

TEST_F(VentanaImpresionInformeChequesTest, UnMarcoVaciadoTrasElListadoNoImprimeLaPlantillaAnterior)
{
    db.loadDemoData();
    if (!abre())
        GTEST_SKIP() << "la ventana del informe de cheques aun no esta construida";
    f.opt_banco->click();
    f.chec_tod_ban->setChecked(true);
    f.btn_ver_banco->click();
    ASSERT_TRUE(f.grillaConFilas());
    f.cmd_GenerarReporte->click();
    ASSERT_EQ(informes.archivos.size(), 1);
    const QString antes = f.cr_InformeCheques.reportFileName();
    EXPECT_TRUE(antes.endsWith("fnza_informe_de_cheques_general.rpt"));

    // The box unticked and both the holder and the bank emptied: the frame names nothing.
    f.chec_tod_ban->setChecked(false);
    f.selectores->txt_Titular->clear();
    f.selectores->cb_banco->setCurrentIndex(-1);
    f.selectores->cb_banco->setEditText(QString());
    // The same message that an empty grid gives, raised here because the frame names neither a
    // bank nor a holder.
    dialogs.expectMessageExact("No hay datos seleccionados para generar reporte");
    f.cmd_GenerarReporte->click();
    dialogs.verify();
    EXPECT_EQ(informes.archivos.size(), 1);
    // The refusal also has to leave the 31 formula places, 0 to 30, empty, so that nothing of the
    // general report remains for a later print.
    for (int i = 0; i <= 30; ++i)
        EXPECT_TRUE(f.cr_InformeCheques.formula(i).isEmpty()) << i;
}

}  // namespace
}  // namespace kalmeo::finance
