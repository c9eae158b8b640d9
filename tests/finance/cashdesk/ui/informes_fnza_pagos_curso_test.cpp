#include "finance/cashdesk/ui/form_informesfnza.h"

#include "../../ledger/pagos_por_curso_fixture.h"
#include "common/conexion.h"
#include "common/login_state.h"
#include "common/reloj.h"
#include "common/ui/informes.h"
#include "testkit/capturas.h"
#include "testkit/informe_en_pdf.h"
#include "testkit/pdf_text.h"
#include "testkit/scripted_dialogs.h"
#include "testkit/source_tree.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include <memory>

using namespace kalmeo;
using namespace kalmeo::finance;

namespace {

class PagosCursoVentanaTest : public test::PagosCursoTest {
protected:
    void SetUp() override
    {
        PagosCursoTest::SetUp();
        guardado_ = common::loginState();
        common::LoginState& s = common::loginState();
        s.CargoUsuario = QStringLiteral("#ADM#");
        s.RutaApp = test::sourceDir() + QLatin1Char('/');
        s.ServidorBD = db.account().server;
        s.NombreBD = s.BaseDatosConectada = db.name();
        common::ConexionBD = db.shared();
        common::ConfiguraDSN(QString::fromLatin1(common::kReportDataSourceName), s.ServidorBD, db.name(),
                             db.account().user, QString());
        // The longest names the columns hold, so the reports show they keep inside their boxes.
        alumno("11111111-1", QString(50, QChar(u'Ñ')));
        cn.execute("UPDATE postulantes SET ape_mat_alu = ?, nom_alu = ? WHERE ci_alu = '11111111-1'",
                   {QString(50, QChar(u'W')), QStringLiteral("Maximiliano ") + QString(88, QChar(u'X'))});
        const int marzo = detalle("11111111-1", {.mes = 3, .abono = 100000});
        const int agosto = detalle("11111111-1", {.mes = 8, .abono = 100000});
        const int ct00 = detalle("11111111-1", {.concepto = "ct00", .mes = 2, .abono = 90000, .pago = "2026-02-03"});
        boleta(4321, {{marzo, 100000}, {ct00, 90000}});
        boleta(4400, {{agosto, 100000}});
        alumno("22222222-2", "Beltrán", {.numGra = 2, .letCur = "A", .mbeca = "1"});
        detalle("22222222-2", {.mes = 3, .beca = 50000});
    }
    void TearDown() override
    {
        ventana.reset();
        common::ConexionBD.reset();
        common::clearReportDataSources();
        common::loginState() = guardado_;
    }

    Form_InformesFnza* abre()
    {
        ventana = std::make_unique<Form_InformesFnza>(QStringLiteral("ppcursoanual"));
        ventana->show();
        return ventana.get();
    }
    // Picks the teaching type as a user does.
    static void eligeModalidad(Form_InformesFnza* v, const QString& texto)
    {
        v->cmb_modalidad->setCurrentIndex(v->cmb_modalidad->findText(texto));
        emit v->cmb_modalidad->activated(v->cmb_modalidad->currentIndex());
    }
    static QStringList textos(const QListWidget* l)
    {
        QStringList t;
        for (int i = 0; i < l->count(); ++i)
            t << l->item(i)->text();
        return t;
    }

    test::ScriptedDialogs dialogs;
    QTemporaryDir carpeta;
    std::unique_ptr<Form_InformesFnza> ventana;
    common::RelojFijo reloj_{QDate(2026, 3, 15)};

private:
    common::LoginState guardado_;
};

TEST_F(PagosCursoVentanaTest, LaListaDeCursosSusClavesYTodos)
{
    Form_InformesFnza* v = abre();
    EXPECT_EQ(v->Combo1->currentText(), "2026");
    eligeModalidad(v, "Enseñanza Básica");
    EXPECT_EQ(textos(v->lst_cursos), (QStringList{"1 A", "1 B", "2 A"}));
    EXPECT_EQ(v->ArrCursos, (std::vector<CursoPagos>{{"1", "A"}, {"1", "B"}, {"2", "A"}}));
    v->chk_todos_cursos->click();
    EXPECT_EQ(v->lst_cursos->selectedItems().size(), 3);
    v->chk_todos_cursos->click();
    EXPECT_TRUE(v->lst_cursos->selectedItems().isEmpty());
    EXPECT_EQ(v->lst_cursos->currentRow(), 0);
    test::GuardaCapturaComoSeVe(*v, "informesfnza_pagos_curso");
    // A teaching type without courses that year, or the year before with another course, leaves
    // the list and its keys as they were.
    v->lst_cursos->item(2)->setSelected(true);
    v->chk_todos_cursos->setChecked(true);
    eligeModalidad(v, "Prekinder");
    EXPECT_EQ(textos(v->lst_cursos), (QStringList{"1 A", "1 B", "2 A"}));
    EXPECT_EQ(v->ArrCursos.size(), 3u);
    EXPECT_TRUE(v->chk_todos_cursos->isChecked());
    v->Combo1->setCurrentText("2025");
    eligeModalidad(v, "Enseñanza Básica");
    EXPECT_EQ(textos(v->lst_cursos), (QStringList{"3 A"}));
    EXPECT_FALSE(v->chk_todos_cursos->isChecked());
    dialogs.verify();
}

TEST_F(PagosCursoVentanaTest, SinModalidadOCursoFaltanOpciones)
{
    Form_InformesFnza* v = abre();
    test::InformeEnPdf pdf(common::CrystalReport(), carpeta.path(), "pc");
    v->cmb_modalidad->setCurrentIndex(-1);
    dialogs.expectMessageExact("Faltan opciones por seleccionar");
    v->btn_rep_cursos->click();
    eligeModalidad(v, "Enseñanza Básica");
    dialogs.expectMessageExact("Faltan opciones por seleccionar");
    v->btn_rep_cursos->click();
    dialogs.verify();
    EXPECT_TRUE(pdf.archivos.isEmpty());
}

TEST_F(PagosCursoVentanaTest, LosInformesEnPantallaConSusFolios)
{
    Form_InformesFnza* v = abre();
    eligeModalidad(v, "Enseñanza Básica");
    v->chk_todos_cursos->click();
    v->Option1[2]->setChecked(true);
    v->check_incluir_informe_cuota_inicial->setChecked(true);
    v->opt_destino_cartola[1]->setChecked(true);
    test::InformeEnPdf pdf(common::CrystalReport(), carpeta.path(), "pc");
    v->btn_rep_cursos->click();
    dialogs.verify();
    ASSERT_EQ(pdf.archivos.size(), 3);
    const QString agostoDic = test::pdfText(pdf.archivos[0]);
    const QString marzoJul = test::pdfText(pdf.archivos[1]);
    const QString anexo = test::pdfText(pdf.archivos[2]);
    EXPECT_TRUE(agostoDic.contains("AGOSTO - DICIEMBRE"));
    EXPECT_TRUE(agostoDic.contains("4400"));
    EXPECT_FALSE(agostoDic.contains("4321"));
    EXPECT_TRUE(marzoJul.contains("MARZO - JULIO"));
    EXPECT_TRUE(marzoJul.contains("REGISTRO DE PAGOS MENSUALES AÑO 2026"));
    EXPECT_TRUE(marzoJul.contains("4321"));
    EXPECT_TRUE(anexo.contains("REGISTRO DE CUOTAS INICIALES AÑO 2026"));
    EXPECT_TRUE(anexo.contains("4321"));
    EXPECT_TRUE(anexo.contains("90.000"));
    for (const QString& t : {agostoDic, marzoJul, anexo}) {
        EXPECT_TRUE(t.simplified().remove(' ').contains(QString(50, QChar(u'Ñ')) + QString(50, QChar(u'W'))));
        EXPECT_TRUE(t.contains("Beltrán"));
    }
    test::GuardaPdfCaptura(pdf.archivos[1], "informesfnza_pagos_curso_marzo");
    test::GuardaPdfCaptura(pdf.archivos[2], "informesfnza_pagos_curso_anexo");
    // Every report went to the screen: the option chosen is for the summaries.
    EXPECT_EQ(common::CrystalReport().destination(), 0);
    EXPECT_TRUE(v->Frame_PCursos_Anual->isEnabled());
    EXPECT_TRUE(v->Label2->text().isEmpty());
    EXPECT_TRUE(common::CrystalReport().selectionFilters().isEmpty());

    // A MINEDUC report lists the scholarship holders of the fund's part it names only.
    v->Option1[0]->setChecked(true);
    v->check_incluir_informe_cuota_inicial->setChecked(false);
    v->btn_rep_cursos->click();
    ASSERT_EQ(pdf.archivos.size(), 5);
    const QString mineduc = test::pdfText(pdf.archivos[4]);
    EXPECT_TRUE(mineduc.contains("Beltrán"));
    EXPECT_FALSE(mineduc.contains("Maximiliano"));
    dialogs.verify();
}

TEST_F(PagosCursoVentanaTest, UnaSentenciaQueFallaUnSoloAviso)
{
    Form_InformesFnza* v = abre();
    eligeModalidad(v, "Enseñanza Básica");
    v->chk_todos_cursos->click();
    test::InformeEnPdf pdf(common::CrystalReport(), carpeta.path(), "pc");
    cn.execute("RENAME TABLE fnza_dtll_mvto TO fnza_dtll_mvto_fuera");
    dialogs.expectMessage("fnza_dtll_mvto");
    v->btn_rep_cursos->click();
    dialogs.verify();
    EXPECT_TRUE(pdf.archivos.isEmpty());
    EXPECT_TRUE(v->Frame_PCursos_Anual->isEnabled());
    EXPECT_TRUE(v->Label2->text().isEmpty());
}

// The demo campus's three courses, in the four kinds of report with the annex.
TEST(DemoCampus, PagosPorCursoLosCuatroInformesConElAnexo)
{
    test::TestDatabase db;
    db.loadDemoData();
    const common::LoginState guardado = common::loginState();
    common::LoginState& s = common::loginState();
    s.RutaApp = test::sourceDir() + QLatin1Char('/');
    s.ServidorBD = db.account().server;
    s.NombreBD = s.BaseDatosConectada = db.name();
    common::ConexionBD = db.shared();
    common::ConfiguraDSN(QString::fromLatin1(common::kReportDataSourceName), s.ServidorBD, db.name(), db.account().user,
                         QString());
    common::RelojFijo reloj(QDate(2026, 11, 20));
    test::ScriptedDialogs dialogs;
    QTemporaryDir carpeta;
    {
        Form_InformesFnza v(QStringLiteral("ppcursoanual"));
        v.show();
        v.cmb_modalidad->setCurrentIndex(v.cmb_modalidad->findText(QStringLiteral("ENSEÑANZA BÁSICA")));
        emit v.cmb_modalidad->activated(v.cmb_modalidad->currentIndex());
        for (int k = 0; k < v.lst_cursos->count(); ++k)
            v.lst_cursos->item(k)->setSelected(v.lst_cursos->item(k)->text().endsWith(QLatin1String(" P")));
        ASSERT_EQ(v.lst_cursos->selectedItems().size(), 3);
        v.check_incluir_informe_cuota_inicial->setChecked(true);
        test::InformeEnPdf pdf(common::CrystalReport(), carpeta.path(), "demo");
        struct Caso {
            int opcion;
            QStringList estan, noEstan;  // in the March to July report
        };
        const Caso casos[] = {
            {0, {"SOFIA ANTONIA", "VALENTINA BELEN"}, {"MATIAS IGNACIO", "DIEGO ALONSO"}},
            {1, {"SOFIA ANTONIA", "DIEGO ALONSO", "MATIAS IGNACIO", "ISIDORA JAVIERA", "88610"}, {"88609"}},
            {2, {"SOFIA ANTONIA", "DIEGO ALONSO", "Otros", "88619"}, {"88616"}},
            {3, {"MATIAS IGNACIO", "88615"}, {"SOFIA ANTONIA", "DIEGO ALONSO"}},
        };
        for (const Caso& c : casos) {
            v.Option1[static_cast<size_t>(c.opcion)]->setChecked(true);
            v.btn_rep_cursos->click();
            ASSERT_EQ(pdf.archivos.size() % 3, 0) << c.opcion;
            const QString marzoJulio = test::pdfText(pdf.archivos[pdf.archivos.size() - 2]);
            for (const QString& e : c.estan)
                EXPECT_TRUE(marzoJulio.contains(e)) << c.opcion << " " << e.toStdString();
            for (const QString& e : c.noEstan)
                EXPECT_FALSE(marzoJulio.contains(e)) << c.opcion << " " << e.toStdString();
            EXPECT_TRUE(test::pdfText(pdf.archivos.back()).contains("CARTOLA DE CUOTAS INICIALES")) << c.opcion;
        }
        EXPECT_EQ(pdf.archivos.size(), 12);
        test::GuardaPdfCaptura(pdf.archivos[4], "demo_pagos_curso_colegio_marzo");
        test::GuardaPdfCaptura(pdf.archivos[6], "demo_pagos_curso_finanzas_agosto");
        dialogs.verify();
    }
    common::ConexionBD.reset();
    common::clearReportDataSources();
    common::loginState() = guardado;
}

}  // namespace
