/*
 * Checks the three printouts of the scholarship list window: the letters, the book and the listing
 * of the grid. A click on a print button may first open the share dialog, which Responde answers;
 * the window then stages its rows in a scratch database and starts the shared report control,
 * where Informes records the result in place of showing it. The tests compare that record, the
 * staged rows and the log table. Informes and Responde install themselves on construction and undo
 * it on destruction, so they must be alive when the button is clicked.
 */
#include "finance/scholarships/ui/form_listafichabecas.h"

#include "common/login_state.h"
#include "common/ui/informes.h"
#include "finance/scholarships/becas_fixture.h"
#include "finance/scholarships/ui/form_msgbox.h"
#include "platform/scratch_db.h"
#include "platform/ui/grid.h"
#include "platform/ui/report/report_viewer.h"
#include "testkit/informe_en_pdf.h"
#include "testkit/pdf_text.h"
#include "testkit/scripted_dialogs.h"
#include "testkit/test_database.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

using namespace kalmeo;
using namespace kalmeo::finance;

namespace {

// Every report the control starts, with what it was given, rendered but not shown.
struct Informes final : platform::report::ReportControl::Presenter {
    // The report control is shared by the whole process, so the destructor has to take this
    // presenter off again; otherwise the control would keep a pointer to a destroyed object for
    // the next test.
    Informes() { common::CrystalReport().setPresenter(this); }
    ~Informes() override { common::CrystalReport().setPresenter(nullptr); }
    void preview(std::unique_ptr<platform::report::ReportViewer>) override { anota("pantalla"); }
    void print(const platform::report::ReportDocument&, const QString&) override { anota("impresora"); }
    void anota(const QString& destino)
    {
        const auto& cr = common::CrystalReport();
        // Joins destination, title and first formula into one string, for example "impresora|Libro
        // de asignacion de Beca 2025|nomcol = ...". The formula is read now because the window
        // empties it once the report is done.
        vistos << destino + "|" + cr.windowTitle() + "|" + cr.formula(0);
    }
    QStringList vistos;
};

// The share the next dialogs answer, or a dialog closed without "Aceptar".
struct Responde {
    // Takes a pointer to a member because the dialog does not exist yet: the option is looked up
    // in whichever dialog opens later. A null pointer leaves the dialog's own choice untouched.
    // With acepta false the option is still clicked before the dialog is rejected, so a test can
    // show that a choice alone has no effect.
    explicit Responde(QRadioButton* Form_msgbox::*opcion, bool acepta = true)
    {
        // Captures by copy, since the handler runs long after the constructor's parameters are
        // gone.
        previo = Form_msgbox::setResponde([=](Form_msgbox& d) {
            if (opcion)
                (d.*opcion)->click();
            if (acepta)
                d.Command1->click();
            else
                d.reject();
        });
    }
    // Puts back the handler that was there before, so an answer lasts for its block and the next
    // block can give another.
    ~Responde() { Form_msgbox::setResponde(previo); }
    Form_msgbox::Responde previo;
};

// The scholarships of 2025 (working year 2024): two full ones, a half one, one not granted, one of a
// student without an applicant record; the school's row.
class ImprimeListaTest : public test::VentanaBecasTest {
protected:
    void SetUp() override
    {
        VentanaBecasTest::SetUp();
        auto& s = common::loginState();
        // Starts from a fresh login state, as it is global and would otherwise carry over fields
        // set by another test.
        s = common::LoginState{};
        s.UsuarioActual = QStringLiteral("BECAS1");
        s.NombreUsuario = QStringLiteral("Asistente Social");
        s.AnnoActual = QStringLiteral("2024");
        // Points the program's folder at the temporary directory, which is where the window then
        // writes KalTemp.mdb and where staged() opens it. The path needs its closing slash.
        s.RutaApp = dir.path() + "/";
        // The apostrophe in the school's name, like the one in O'BRIEN, shows that quotes pass
        // through statements and formulas unharmed; the doubled quote is just SQL's way of writing
        // one.
        cn.execute("INSERT INTO establecimientos (rdb, nom_est, dir_est, localidad_est) VALUES "
                   "('1111-1', 'Colegio O''Higgins', 'Los Aromos 1', 'Ñuñoa')");
        ficha("11111111-1", "O'BRIEN", 100);
        ficha("22222222-2", "PEREZ", 100);
        ficha("33333333-3", "ROJAS", 50);
        ficha("44444444-4", "SOTO", 0);
        cn.execute("INSERT INTO becas_fichas (ci_alumno, agno, becapostula, asignada) VALUES ('99999999-9', 2025, 'Socioeconómica', 100)");
        // Built after the rows are in place, then moved from the working year 2024 to 2025. The
        // click handler is called by hand to load the chosen year.
        v = std::make_unique<Form_listafichabecas>();
        v->Cmb_Agno->setCurrentText(QStringLiteral("2025"));
        v->Cmb_Agno_Click();
    }
    void TearDown() override
    {
        // The window goes before the base fixture is taken down, so it does not outlive what it
        // was built on.
        v.reset();
        VentanaBecasTest::TearDown();
    }
    void ficha(const QString& run, const QString& apellido, int asignada)
    {
        cn.execute("INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu) VALUES (?, ?, 'MUÑOZ', 'ANA')",
                   {run, apellido});
        cn.execute("INSERT INTO becas_fichas (ci_alumno, agno, becapostula, asignada, ptj_promedio, puntaje) "
                   "VALUES (?, 2025, 'Socioeconómica', ?, 40, 27.5)",
                   {run, asignada});
    }
    // A staged table's columns C1 to n, row by row joined by "|".
    QStringList staged(const QString& tabla, int columnas)
    {
        platform::ScratchDb s(dir.filePath("KalTemp.mdb"));
        QStringList c;
        // Joining with || gives null as soon as one operand is null, which would blank a whole
        // row. Each column is therefore wrapped, and a null one shows as "<null>", distinct from a
        // blank " ".
        for (int i = 1; i <= columnas; ++i)
            c << QString("IFNULL(C%1, '<null>')").arg(i);
        QStringList filas;
        // Ordering by rowid gives the rows in the order they were written, which the checks on the
        // book's numbered lines and on the grid's copy depend on.
        for (const QVariantList& f : s.query(QString("SELECT %1 FROM %2 ORDER BY rowid").arg(c.join(" || '|' || "), tabla)).rows)
            filas << f[0].toString();
        return filas;
    }
    QStringList bitacora()
    {
        const auto rs = cn.query("SELECT CONCAT_WS(' ', ACCION, AGNO, LOGIN_USUARIO) FROM becas_log ORDER BY id");
        QStringList r;
        for (qsizetype i = 0; i < rs.recordCount(); ++i)
            r << rs.at(i, 0).toString();
        return r;
    }

    QTemporaryDir dir;
    test::ScriptedDialogs dialogos;
    std::unique_ptr<Form_listafichabecas> v;
};

TEST_F(ImprimeListaTest, UnDialogoCerradoSinAceptarNoImprimeNiAnota)
{
    Informes informes;
    v->Label9->setText(" AND asignada = 50 ");
    // Both buttons that ask for a share are tried, with an option clicked but the dialog rejected.
    // The missing scratch file shows that staging does not begin before the dialog is accepted.
    for (QPushButton* boton : {v->Command2, v->Command3}) {
        Responde cierra(&Form_msgbox::Option1, false);
        boton->click();
    }
    EXPECT_TRUE(informes.vistos.isEmpty());
    EXPECT_TRUE(bitacora().isEmpty());
    EXPECT_FALSE(QFile::exists(dir.filePath("KalTemp.mdb")));
    EXPECT_EQ(v->Label9->text(), " AND asignada = 50 ");
}

TEST_F(ImprimeListaTest, ElLibroLlevaLaParteElegidaYSeAnotaTrasElInforme)
{
    Informes informes;
    // What the label shows never reaches the statement: the share travels bound.
    v->Label9->setText("' OR 1 = 1 OR '");
    // Selects the printer as destination; the tests that leave this alone see their reports arrive
    // as "pantalla".
    v->opt2->setChecked(true);
    {
        Responde media(&Form_msgbox::Option2);
        dialogos.expectMessageExact("proceso Terminado");
        // Sent to the printer, a word says which book, of how many holders, went where.
        dialogos.expectMessage(QStringLiteral("Se envió «Libro de asignacion de Beca 2025» (1 becado) a la impresora"));
        v->Command3->click();
        dialogos.verify();
    }
    EXPECT_EQ(v->Label9->text(), " AND asignada = 50 ");
    EXPECT_EQ(informes.vistos, QStringList{"impresora|Libro de asignacion de Beca 2025|nomcol = 'Colegio O'Higgins'"});
    const QStringList lineas = staged("Detalles", 7);
    // ROJAS is the one holder with 50%, and the book is filled up with blank numbered lines: 1
    // holder plus 51 blanks, from 0001 to 0052.
    ASSERT_EQ(lineas.size(), 52);
    EXPECT_EQ(lineas[0], "ROJAS MUÑOZ ANA| |Socioeconómica|50%|0001| |<null>");
    EXPECT_EQ(lineas[51], " | | | |0052| |<null>");
    EXPECT_EQ(bitacora(), QStringList{"IMPRIMIR LIBRO 2025 BECAS1"});
    EXPECT_TRUE(v->pgtotal->isHidden());
    // The slots are emptied after the report.
    EXPECT_EQ(common::CrystalReport().formula(0), "");
}

TEST_F(ImprimeListaTest, LasComunicacionesVanATodosLosBecadosConLaFechaDePresentacion)
{
    Informes informes;
    // The minimum is lowered first because a date editor does not accept a date below its range as
    // given, and 2025-03-05 could then come out as another day.
    v->dtcomunicado->setMinimumDate(QDate(2025, 1, 1));
    v->dtcomunicado->setDate(QDate(2025, 3, 5));
    {
        Responde todas(&Form_msgbox::Option3);
        dialogos.expectMessageExact("proceso Terminado");
        v->Command2->click();
        dialogos.verify();
    }
    EXPECT_EQ(v->Label9->text(), " ");
    EXPECT_EQ(informes.vistos,
              QStringList{"pantalla|Comunicaciones de asignacion de Beca 2025|nomcol = 'Colegio O'Higgins'"});
    const QStringList filas = staged("Detalles", 8);
    ASSERT_EQ(filas.size(), 3);  // neither the student without a scholarship nor the one without a record
    // The letter's columns carry the wording already composed: 100 becomes both "100%" and "Beca
    // Completa", and the chosen date is spelled out in Spanish. The order of the rows is left
    // open, so they are found by filter.
    EXPECT_EQ(filas.filter("O'BRIEN MUÑOZ ANA| |Socioeconómica|100%|Marzo de 2025 hasta Diciembre de 2025,|"
                           "Beca Completa|el día 5 de Marzo de 2025|<null>")
                  .size(),
              1);
    EXPECT_EQ(filas.filter("ROJAS MUÑOZ ANA| |Socioeconómica|50%|").filter("Media Beca").size(), 1);
    EXPECT_EQ(bitacora(), QStringList{"IMPRIMIR COMUNICADO 2025 BECAS1"});

    // Full scholarships only: the next print asks again and replaces the answer.
    {
        Responde completas(&Form_msgbox::Option1);
        dialogos.expectMessageExact("proceso Terminado");
        v->Command2->click();
    }
    EXPECT_EQ(v->Label9->text(), " AND asignada = 100 ");
    EXPECT_EQ(staged("Detalles", 4).filter("|100%").size(), 2);
    // Two rows, not the five that three earlier letters plus two new ones would make: each print
    // replaces the staged table.
    EXPECT_EQ(staged("Detalles", 4).size(), 2);
}

TEST_F(ImprimeListaTest, ElListadoCopiaLaGrillaComoSeVe)
{
    Informes informes;
    // No Responde is installed here, as the listing copies the grid without asking for a share.
    v->BtnImprimit->click();
    ASSERT_EQ(informes.vistos,
              QStringList{"pantalla|Listado de Preasignacion de Beca 2025|Nombrecolegio = 'Colegio O'Higgins'"});
    EXPECT_EQ(staged("becas2", 6), QStringList{"Nombre Alumno|Rut|Pnt. notas|Pnt. Socioeconomico|Beca|<null>"});
    const QStringList filas = staged("becas1", 6);
    // Row 0 of the grid is its heading, staged apart in becas2, so becas1 has one row fewer than
    // the grid and grid row r matches filas[r - 1].
    ASSERT_EQ(filas.size(), v->grd_tabla_pagos->rows() - 1);
    for (int r = 1; r < v->grd_tabla_pagos->rows(); ++r)
        EXPECT_TRUE(filas[r - 1].startsWith(v->grd_tabla_pagos->textMatrix(r, 0) + "|")) << filas[r - 1].toStdString();
    EXPECT_EQ(filas.filter("O'BRIEN MUÑOZ ANA|11111111-1|40|").filter("|100%|<null>").size(), 1);
    // A student without a share: its share is no value.
    EXPECT_EQ(filas.filter("SOTO MUÑOZ ANA|44444444-4|40|").filter("|<null>|<null>").size(), 1);
    EXPECT_TRUE(bitacora().isEmpty());
}

TEST_F(ImprimeListaTest, SinBecadosElInformeSaleVacioYSeAnota)
{
    Informes informes;
    v->Cmb_Agno->setCurrentText(QStringLiteral("2024"));
    v->Cmb_Agno_Click();
    for (QPushButton* boton : {v->Command2, v->Command3}) {
        Responde completas(&Form_msgbox::Option1);
        boton->click();
        // The table can be read but holds no rows, so the book's blank numbered lines are not
        // added when there is no holder. The report still starts and is logged for both buttons.
        EXPECT_TRUE(staged("Detalles", 1).isEmpty());
    }
    EXPECT_EQ(informes.vistos, (QStringList{"pantalla|Comunicaciones de asignacion de Beca 2024|nomcol = 'Colegio O'Higgins'",
                                            "pantalla|Libro de asignacion de Beca 2024|nomcol = 'Colegio O'Higgins'"}));
    EXPECT_EQ(bitacora(), (QStringList{"IMPRIMIR COMUNICADO 2024 BECAS1", "IMPRIMIR LIBRO 2024 BECAS1"}));
}

TEST_F(ImprimeListaTest, UnaSeleccionQueDejoOtroInformeNoDejaFueraFilas)
{
    test::InformeEnPdf pdf(common::CrystalReport(), dir.path(), "libro");
    // Left in force, this filter would drop the only row of the book, which carries 50%. The
    // report is rendered to a real PDF here, because the staged rows alone would not show what the
    // selection hides.
    common::CrystalReport().setSelectionFormula("{Detalles.C4} = '100%'");
    Responde media(&Form_msgbox::Option2);
    dialogos.expectMessageExact("proceso Terminado");
    v->Command3->click();
    ASSERT_EQ(pdf.archivos.size(), 1);
    EXPECT_TRUE(test::pdfText(pdf.archivos[0]).contains("ROJAS MUÑOZ ANA"));
}

TEST_F(ImprimeListaTest, SinArchivoDeTrabajoNoSeImprimeNiSeAnota)
{
    // Something in the way of the scratch file: the staging fails before any report starts.
    ASSERT_TRUE(QDir(dir.path()).mkdir("KalTemp.mdb"));
    Informes informes;
    const struct {
        QPushButton* boton;
        QString origen;
    } casos[] = {{v->Command2, "Form_listafichabecas.Command2_Click"},
                 {v->Command3, "Form_listafichabecas.Command3_Click"},
                 {v->BtnImprimit, "Form_listafichabecas.BtnImprimit_Click"}};
    for (const auto& c : casos) {
        // Accepts the share dialog for the letters and the book, so they get as far as staging;
        // the listing does not ask for it.
        Responde todas(&Form_msgbox::Option3);
        // The error shown must name the handler that failed, so each button is paired with its own
        // origin.
        dialogos.expectMessage(c.origen);
        c.boton->click();
        dialogos.verify();
    }
    EXPECT_TRUE(informes.vistos.isEmpty());
    EXPECT_TRUE(bitacora().isEmpty());
}

}  // namespace
