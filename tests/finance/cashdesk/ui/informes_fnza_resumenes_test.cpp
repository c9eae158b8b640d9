// "Resumenes" of the payments-by-course frame, driven through the real window offscreen: its
// reports saved as PDFs and their text read back.

#include "finance/cashdesk/ui/form_informesfnza.h"

#include "../../ledger/resumenes_pagos_fixture.h"
#include "common/conexion.h"
#include "common/reloj.h"
#include "common/ui/informes.h"
#include "finance/cashdesk/ui/ventanas.h"
#include "testkit/capturas.h"
#include "testkit/pdf_text.h"
#include "testkit/registro_ventanas.h"
#include "testkit/scripted_dialogs.h"
#include "testkit/source_tree.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

using namespace kalmeo;
using namespace kalmeo::finance;

namespace {

// Every report the control starts: a preview saved as a PDF, a print counted.
class ResumenesPresentador final : public platform::report::ReportControl::Presenter {
public:
    ResumenesPresentador(platform::report::ReportControl& control, QString carpeta)
        : control_(control), carpeta_(std::move(carpeta))
    {
        control_.setPresenter(this);
    }
    ~ResumenesPresentador() override { control_.setPresenter(nullptr); }
    void preview(std::unique_ptr<platform::report::ReportViewer>) override
    {
        pdfs << carpeta_ + QStringLiteral("/resumen%1.pdf").arg(pdfs.size() + 1);
        control_.exportPdf(pdfs.back());
        titulos << control_.windowTitle();
    }
    void print(const platform::report::ReportDocument&, const QString& titulo) override { impresos << titulo; }

    QString ultimo() const { return pdfs.isEmpty() ? QString() : test::pdfText(pdfs.back()); }

    QStringList pdfs, titulos, impresos;

private:
    platform::report::ReportControl& control_;
    QString carpeta_;
};

const QString kPaternoLargo = QStringLiteral("O'HIGGINS DE LA CARRERA VERDUGO Y MONTT ERRAZURIZ");
const QString kMaternoLargo = QStringLiteral("RIQUELME DE LOS ANGELES SANTA MARIA DEL CARMEN SUR");
const QString kNombresLargos = QStringLiteral("BERNARDO JOSE MARIA DE LA SANTISIMA TRINIDAD FRANCISCO JAVIER IGNACIO "
                                              "DE LOYOLA Y TODOS LOS SANTOS");

// The first word of `texto` that the page does not show whole between `desde` and `hasta` (points
// from the page's left edge); empty when every one is.
QString resumenesPalabraFuera(const std::vector<test::PdfWord>& palabras, const QString& texto, double desde, double hasta)
{
    for (const QString& w : texto.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        bool dentro = false;
        for (const test::PdfWord& p : palabras)
            dentro |= p.page == 1 && p.text.contains(w) && p.x0 >= desde - 0.5 && p.x1 <= hasta + 0.5;
        if (!dentro)
            return w;
    }
    return {};
}

class InformesFnzaResumenesTest : public test::ResumenesPagosTest {
protected:
    void SetUp() override
    {
        ResumenesPagosTest::SetUp();
        common::LoginState& s = common::loginState();
        s.CargoUsuario = "#ADM#";
        s.AccesoFinanzas = true;
        s.RutaApp = test::sourceDir() + "/";
        s.ServidorBD = db.account().server;
        s.NombreBD = s.BaseDatosConectada = db.name();
        common::ConexionBD = db.shared();
        common::ConfiguraDSN(QString::fromLatin1(common::kReportDataSourceName), s.ServidorBD, db.name(),
                             db.account().user, {});
        registraVentanasCaja(registro);
        cn.execute("INSERT INTO cursos (cod_ens, num_gra, let_cur, agno) VALUES ('110', 1, 'A', 2024), "
                   "('110', 1, 'B', 2024)");
    }
    void TearDown() override
    {
        ventana_.reset();
        common::ConexionBD.reset();
        common::clearReportDataSources();
        ResumenesPagosTest::TearDown();
    }

    Form_InformesFnza* abre()
    {
        ventana_.reset(dynamic_cast<Form_InformesFnza*>(registro.fabricas.value("Form_InformesFnza")(
            common::OpenContext{"Form_InformesFnza", "ppcursoanual", "ppcursoanual"})));
        ventana_->show();
        ventana_->Combo1->setCurrentIndex(ventana_->Combo1->findText("2024"));
        return ventana_.get();
    }
    // Picks the teaching type, which fills the course list, and selects the courses of `filas`.
    void eligeCursos(Form_InformesFnza* v, const char* modalidad, std::initializer_list<int> filas)
    {
        const int i = v->cmb_modalidad->findText(QString::fromUtf8(modalidad));
        v->cmb_modalidad->setCurrentIndex(i);
        emit v->cmb_modalidad->activated(i);
        for (int f : filas)
            v->lst_cursos->item(f)->setSelected(true);
    }
    void resumen(Form_InformesFnza* v, int opcion)
    {
        v->Option2[static_cast<size_t>(opcion)]->setChecked(true);
        v->Command1->click();
    }

    // 1º A: O'Higgins (the longest name) owes March and April, paid February; Soto owes nothing but a withdrawn month.
    // 1º B: Rojas owes March.
    void siembraMorosos()
    {
        alumno("A1", "110", 1, "A", kPaternoLargo);
        // The longest name the record holds.
        cn.execute("UPDATE postulantes SET ape_mat_alu = ?, nom_alu = ? WHERE ci_alu = 'A1'", {kMaternoLargo, kNombresLargos});
        alumno("A2", "110", 1, "A", "SOTO");
        alumno("B1", "110", 1, "B", "ROJAS");
        cuota("A1", 2, {.total = 80000, .abono = 80000, .estado = "clda", .concepto = "ct00"});
        cuota("A1", 3, {.abono = 30000, .estado = "abon"});
        cuota("A1", 4, {});
        cuota("A2", 3, {.abono = 100000, .estado = "clda"});
        cuota("A2", 4, {.estado = "reti"});
        cuota("B1", 3, {});
    }

    QTemporaryDir carpeta;
    test::ScriptedDialogs dialogs;
    test::RegistroVentanas registro;
    std::unique_ptr<Form_InformesFnza> ventana_;
    common::RelojFijo reloj_{QDate(2024, 11, 20)};
    ResumenesPresentador informes{common::CrystalReport(), carpeta.path()};
};

TEST_F(InformesFnzaResumenesTest, MorosidadPorCursoYColegio)
{
    siembraMorosos();
    Form_InformesFnza* v = abre();
    EXPECT_FALSE(v->Option2[0]->isChecked() || v->Option2[1]->isChecked() || v->Option2[2]->isChecked() ||
                 v->Option2[3]->isChecked());
    // No option, or arrears by course with no course selected: nothing runs and nothing is said.
    v->Command1->click();
    eligeCursos(v, "ENSEÑANZA BASICA", {});
    ASSERT_EQ(v->lst_cursos->count(), 2);
    resumen(v, 0);
    EXPECT_TRUE(informes.pdfs.isEmpty());
    EXPECT_TRUE(v->Label2->text().isEmpty());

    v->lst_cursos->item(0)->setSelected(true);
    resumen(v, 0);
    test::GuardaCaptura(*v, "informesfnza_resumenes");
    ASSERT_EQ(informes.pdfs.size(), 1);
    EXPECT_EQ(informes.titulos.back(), "INFORME DE MOROSIDAD POR CURSO");
    QString t = informes.ultimo();
    // The longest name shrinks or wraps within its box, clear of the RUN beside it.
    const auto palabras = test::pdfWords(informes.pdfs.back());
    EXPECT_EQ(resumenesPalabraFuera(palabras, kPaternoLargo + ' ' + kMaternoLargo + ' ' + kNombresLargos, 45, 45 + 350), "");
    EXPECT_EQ(resumenesPalabraFuera(palabras, "RUN A1", 45 + 355, 45 + 522), "");
    EXPECT_TRUE(t.contains("1º EB A"));
    // March owes 70,000 and April 100,000; the paid fee and the withdrawn month owe nothing.
    EXPECT_TRUE(t.contains("70.000"));
    EXPECT_TRUE(t.contains("170.000"));
    EXPECT_FALSE(t.contains("SOTO"));
    EXPECT_FALSE(t.contains("ROJAS"));
    EXPECT_FALSE(t.contains("Matrícula"));
    EXPECT_TRUE(v->Label2->text().isEmpty());
    EXPECT_TRUE(v->Frame_PCursos_Anual->isEnabled());
    test::GuardaPdfCaptura(informes.pdfs.back(), "informesfnza_morosidad_curso");

    // The campus: every course of the year, whatever the course list says.
    resumen(v, 1);
    ASSERT_EQ(informes.pdfs.size(), 2);
    EXPECT_EQ(informes.titulos.back(), "INFORME DE MOROSIDAD COLEGIO");
    t = informes.ultimo();
    EXPECT_TRUE(t.contains("1º EB A"));
    EXPECT_TRUE(t.contains("1º EB B"));
    EXPECT_TRUE(t.contains("270.000"));
    test::GuardaPdfCaptura(informes.pdfs.back(), "informesfnza_morosidad_colegio");
    // The reports leave no condition behind.
    EXPECT_TRUE(common::CrystalReport().selectionFilters().isEmpty());
    dialogs.verify();
}

// A student enrolled twice in the year (two current course rows) owes his fees once, under his
// later enrolment, in both arrears reports; so does a student whose course row is there twice.
TEST_F(InformesFnzaResumenesTest, MorosidadUnaVezPorAlumno)
{
    alumno("T1", "110", 1, "A", "FUENTES");
    alumno("T1", "110", 1, "B", "FUENTES");
    cn.execute("UPDATE alu_x_cur SET fec_mat = '2024-04-02' WHERE ci_alu = 'T1' AND let_cur = 'B'");
    alumno("D1", "110", 1, "A", "DIAZ");
    alumno("D1", "110", 1, "A", "DIAZ");
    cuota("T1", 5, {});
    cuota("D1", 5, {.total = 90000});
    Form_InformesFnza* v = abre();

    // 1º A 90,000 (Díaz), 1º B 100,000 (Fuentes): 190,000, never 380,000.
    resumen(v, 1);
    ASSERT_EQ(informes.pdfs.size(), 1);
    QString t = informes.ultimo();
    EXPECT_TRUE(t.contains("190.000")) << t.toStdString();
    EXPECT_FALSE(t.contains("280.000") || t.contains("380.000") || t.contains("180.000")) << t.toStdString();

    eligeCursos(v, "ENSEÑANZA BASICA", {0});
    resumen(v, 0);
    ASSERT_EQ(informes.pdfs.size(), 2);
    t = informes.ultimo();
    EXPECT_TRUE(t.contains("DIAZ")) << t.toStdString();
    EXPECT_FALSE(t.contains("FUENTES")) << t.toStdString();
    EXPECT_FALSE(t.contains("180.000")) << t.toStdString();
    dialogs.verify();
}

TEST_F(InformesFnzaResumenesTest, EstadisticasYComportamiento)
{
    alumno("A1", "110", 1, "A", "O'HIGGINS");
    alumno("A2", "110", 1, "B", "SOTO");
    alumno("P1", "996", 1, "A", "PEREZ");
    cuota("A1", 3, {.bca = 50000, .abono = 50000, .estado = "clda"});
    cuota("A2", 3, {.hno = 20000});
    cuota("P1", 3, {.abono = 100000, .estado = "clda", .colegio = "QRA001PK"});
    Form_InformesFnza* v = abre();
    resumen(v, 2);
    ASSERT_EQ(informes.pdfs.size(), 1);
    EXPECT_EQ(informes.titulos.back(), "CARTOLA DE PAGOS POR CURSO ANUAL (ESTADISTICAS)");
    QString t = informes.ultimo();
    EXPECT_TRUE(t.contains("10/03/2024")) << t.toStdString();
    EXPECT_TRUE(t.contains("1º EB"));
    EXPECT_TRUE(t.contains("QRA001PK"));
    test::GuardaPdfCaptura(informes.pdfs.back(), "informesfnza_estadisticas_pagos");

    resumen(v, 3);
    ASSERT_EQ(informes.pdfs.size(), 2);
    EXPECT_EQ(informes.titulos.back(), "CARTOLA DE PAGOS POR CURSO ANUAL (COMPORTAMIENTO)");
    t = informes.ultimo();
    // 1º EB: 50,000 of 130,000 paid (38.46 %), one fee of two; the due date's total with pre-kinder:
    // 150,000 of 230,000 (65.22 %), two of three.
    EXPECT_TRUE(t.contains("38,46")) << t.toStdString();
    EXPECT_TRUE(t.contains("50,00"));
    EXPECT_TRUE(t.contains("65,22"));
    EXPECT_TRUE(t.contains("66,67"));
    EXPECT_TRUE(v->Label2->text().isEmpty());
    test::GuardaPdfCaptura(informes.pdfs.back(), "informesfnza_estadisticas_comportamiento");
    dialogs.verify();
}

// A statement that fails ends the summary with one message (number and description); the caption
// is emptied and the frame stays as it was.
TEST_F(InformesFnzaResumenesTest, UnaSentenciaQueFallaSeAvisaUnaVez)
{
    Form_InformesFnza* v = abre();
    cn.execute("DROP TABLE fnza_detalle_mensualidad");
    dialogs.expectMessage("fnza_detalle_mensualidad");
    resumen(v, 2);
    dialogs.verify();
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages().front().title, "1146");
    EXPECT_TRUE(v->Label2->text().isEmpty());
    EXPECT_TRUE(v->Frame_PCursos_Anual->isEnabled());
    EXPECT_TRUE(informes.pdfs.isEmpty());
}

// The summaries go where the report control's destination stands: "Impresora" sends them to the
// printer, until a payments-by-course report puts the screen back, "Impresora" still shown checked;
// a click on it then, checked as it is, sends them to the printer again.
TEST_F(InformesFnzaResumenesTest, DestinoTrasElInformeDePagos)
{
    siembraMorosos();
    Form_InformesFnza* v = abre();
    v->opt_destino_cartola[1]->click();
    resumen(v, 1);
    EXPECT_EQ(informes.impresos, QStringList{"INFORME DE MOROSIDAD COLEGIO"});
    EXPECT_TRUE(informes.pdfs.isEmpty());

    eligeCursos(v, "ENSEÑANZA BASICA", {0});
    v->Option1[2]->setChecked(true);
    v->btn_rep_cursos->click();
    const qsizetype pagos = informes.pdfs.size();
    EXPECT_EQ(pagos, 2);
    EXPECT_TRUE(v->opt_destino_cartola[1]->isChecked());
    resumen(v, 1);
    EXPECT_EQ(informes.pdfs.size(), pagos + 1);
    EXPECT_EQ(informes.impresos.size(), 1);

    v->opt_destino_cartola[1]->click();
    resumen(v, 1);
    EXPECT_EQ(informes.impresos.size(), 2);
    EXPECT_EQ(informes.pdfs.size(), pagos + 1);
    dialogs.verify();
}

}  // namespace

namespace {

// The demo campus's four summaries of 2026, as a user prints them: the arrears of 6º P (Diego
// Bustos paid September in part and nothing after it; Sofía Araya, exempt or paid, owes nothing),
// the campus's, and both statistics with the annex's pre-kinder fees under their own code.
TEST(DemoCampus, LosCuatroResumenesDe2026)
{
    test::TestDatabase db;
    db.loadDemoData();
    common::RelojFijo reloj(QDate(2026, 12, 21));
    test::ScriptedDialogs dialogs;
    test::RegistroVentanas registro;
    QTemporaryDir carpeta;
    ResumenesPresentador informes(common::CrystalReport(), carpeta.path());
    const common::LoginState previo = common::loginState();
    common::LoginState& s = common::loginState();
    s.CargoUsuario = "#ADM#";
    s.AccesoFinanzas = true;
    s.RutaApp = test::sourceDir() + "/";
    s.ServidorBD = db.account().server;
    s.NombreBD = s.BaseDatosConectada = db.name();
    common::ConexionBD = db.shared();
    common::ConfiguraDSN(QString::fromLatin1(common::kReportDataSourceName), s.ServidorBD, db.name(), db.account().user, {});
    registraVentanasCaja(registro);
    {
        std::unique_ptr<Form_InformesFnza> v(dynamic_cast<Form_InformesFnza*>(registro.fabricas.value("Form_InformesFnza")(
            common::OpenContext{"Form_InformesFnza", "ppcursoanual", "ppcursoanual"})));
        ASSERT_NE(v, nullptr);
        v->show();
        v->Combo1->setCurrentIndex(v->Combo1->findText("2026"));
        const int basica = v->cmb_modalidad->findText(QString::fromUtf8("ENSEÑANZA BÁSICA"));
        ASSERT_GE(basica, 0);
        v->cmb_modalidad->setCurrentIndex(basica);
        emit v->cmb_modalidad->activated(basica);
        const QList<QListWidgetItem*> sexto = v->lst_cursos->findItems("6 P", Qt::MatchExactly);
        ASSERT_EQ(sexto.size(), 1);
        sexto.front()->setSelected(true);
        const char* const titulos[4] = {"INFORME DE MOROSIDAD POR CURSO", "INFORME DE MOROSIDAD COLEGIO",
                                        "CARTOLA DE PAGOS POR CURSO ANUAL (ESTADISTICAS)",
                                        "CARTOLA DE PAGOS POR CURSO ANUAL (COMPORTAMIENTO)"};
        const char* const muestran[4] = {"BUSTOS LEIVA DIEGO ALONSO", "6º EB P", "QRB001A", "Total del vencimiento"};
        for (int i = 0; i < 4; ++i) {
            v->Option2[static_cast<size_t>(i)]->setChecked(true);
            v->Command1->click();
            ASSERT_EQ(informes.pdfs.size(), i + 1) << titulos[i];
            EXPECT_EQ(informes.titulos.back(), titulos[i]);
            const QString t = informes.ultimo();
            EXPECT_TRUE(t.contains(QString::fromUtf8(muestran[i]))) << titulos[i] << "\n" << t.toStdString();
            if (i == 0)
                EXPECT_FALSE(t.contains("ARAYA")) << t.toStdString();
        }
        test::GuardaPdfCaptura(informes.pdfs[0], "demo_morosidad_curso");
        test::GuardaPdfCaptura(informes.pdfs[1], "demo_morosidad_colegio");
        test::GuardaPdfCaptura(informes.pdfs[2], "demo_estadisticas_pagos");
    }
    dialogs.verify();
    common::ConexionBD.reset();
    common::clearReportDataSources();
    common::loginState() = previo;
}

}  // namespace
