#include "finance/scholarships/ui/form_informebecas.h"

#include "common/login_state.h"
#include "common/ui/informes.h"
#include "finance/cheques/ui/cheques_ventanas.h"
#include "finance/scholarships/ui/ventanas_becas.h"
#include "students/enrolment/alumnos_curso.h"
#include "students/enrolment/cambio_curso.h"
#include "testkit/informe_en_pdf.h"
#include "testkit/pdf_text.h"
#include "testkit/registro_ventanas.h"
#include "testkit/scripted_dialogs.h"
#include "testkit/test_database.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kalmeo;
using namespace kalmeo::finance;

namespace {

const char* const kNombreLargo = "MAXIMILIANO ALEJANDRO DE LOS SANTOS INOCENTES";

// A campus of 2025 with secondary courses 1º A, 1º B and 2º A, a teaching type without courses
// that year, and holders of each kind in 1º A.
class FormInformeBecasTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The cheque windows' session serves any window of a campus: the login, the main
        // connection and the reports' data source on the test database.
        common::loginState().AnnoActual = QStringLiteral("2025");
        cn.execute("INSERT INTO codigos_ensenanza (cod_ens, des_ens, ord_ens) VALUES ('310', 'Enseñanza Media', 2), "
                   "('110', 'Enseñanza Básica', 1), ('999', 'Educación de Adultos', 3)");
        cn.execute("INSERT INTO cursos (agno, cod_ens, num_gra, let_cur) VALUES (2025, '310', 2, 'A'), "
                   "(2025, '310', 1, 'B'), (2025, '310', 1, 'A'), (2025, '110', 4, 'A'), (2024, '999', 1, 'A')");
        cn.execute("INSERT INTO establecimientos (nom_est, dir_est, localidad_est) VALUES "
                   "('Colegio Brisa del Mar', 'Av. Costanera 1450', 'Viña del Mar')");
        holder("21000001-1", "ROJAS", "PAZ", "ANA", "1", "0", "NO", "1111-11-11");
        holder("21000002-2", "SOTO", "VERA", kNombreLargo, "0", "1", "NO", "2025-06-30");
        holder("21000003-3", "MUÑOZ", "DÍAZ", "PEDRO", "0", "0", "VU", "1111-11-11");
    }
    void holder(const char* run, const char* pat, const char* mat, const char* nom, const char* beca,
                const char* mbeca, const char* tercio, const char* retiro)
    {
        cn.execute("INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu) VALUES (?, ?, ?, ?)",
                   {run, pat, mat, nom});
        cn.execute("INSERT INTO matriculas (ci_alu, anno_mat, fec_mat, fec_retiro, confirmado, activo_alu, ind_beca, "
                   "ind_mbeca, tercio) VALUES (?, 2025, '2025-03-01', ?, 'SI', 'SI', ?, ?, ?)",
                   {run, retiro, beca, mbeca, tercio});
        cn.execute("INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, num_cam, activo_alu) "
                   "VALUES (?, 2025, '310', 1, 'A', '00', 'SI')",
                   {run});
    }
    void eligeTipo(Form_InformeBecas& v, const QString& tipo)
    {
        v.cmb_modalidad_becados->setCurrentText(tipo);
        v.cmb_modalidad_becados_Click();
    }
    QStringList items(const QListWidget* l)
    {
        QStringList t;
        for (int i = 0; i < l->count(); ++i)
            t << l->item(i)->text();
        return t;
    }

    test::TestDatabase db;
    platform::Connection& cn = db.connection();
    test::SesionCheques sesion{db};
    test::ScriptedDialogs dialogos;
};

TEST_F(FormInformeBecasTest, AbreEnSuModoConLosTiposAgnosYOpciones)
{
    Form_InformeBecas v(QStringLiteral("becados"));
    EXPECT_EQ(v.windowTitle(), "Listado Reservado de Alumnos Becados");
    EXPECT_EQ(v.Frame_cursos_becados->title(), "Listado Reservado de Alumnos Becados");
    EXPECT_FALSE(v.Frame_cursos_becados->isHidden());
    ASSERT_EQ(v.cmb_modalidad_becados->count(), 3);
    EXPECT_EQ(v.cmb_modalidad_becados->itemText(0), "Enseñanza Básica");
    // From 2005 up to next year, whose holders its assignments already give; this year chosen.
    EXPECT_EQ(v.Cmb_anho_Becados->itemText(0), "2005");
    EXPECT_EQ(v.Cmb_anho_Becados->itemText(v.Cmb_anho_Becados->count() - 1),
              QString::number(QDate::currentDate().year() + 1));
    EXPECT_EQ(v.Cmb_anho_Becados->currentText(), QString::number(QDate::currentDate().year()));
    EXPECT_TRUE(v.opt_destino_cartola[0]->isChecked());
    EXPECT_TRUE(v.Option_Economica->isChecked());
    for (const char* nombre : {"Cmb_anho_Becados", "cmb_modalidad_becados", "lst_cursos_becados",
                               "chk_todos_cursos_becados", "Option_vulnerable", "Option_todas", "Option_Libre",
                               "Option_Economica", "opt_destino_cartola_0", "opt_destino_cartola_1", "btn_rep_cursos",
                               "btn_can_cursos"})
        EXPECT_NE(v.findChild<QWidget*>(nombre), nullptr) << nombre;

    // Another mode loads nothing.
    Form_InformeBecas otro(QStringLiteral("otro"));
    EXPECT_EQ(otro.cmb_modalidad_becados->count(), 0);
    EXPECT_EQ(otro.Cmb_anho_Becados->count(), 0);
}

TEST_F(FormInformeBecasTest, LaListaDeCursosSigueAlTipoQueLosTiene)
{
    Form_InformeBecas v(QStringLiteral("becados"));
    v.Cmb_anho_Becados->setCurrentText("2025");
    eligeTipo(v, "Enseñanza Media");
    EXPECT_EQ(items(v.lst_cursos_becados), QStringList({"1 A", "1 B", "2 A"}));
    v.chk_todos_cursos_becados->setChecked(true);
    v.chk_todos_cursos_becados_Click();
    EXPECT_EQ(v.lst_cursos_becados->selectedItems().size(), 3);

    // A type without courses in the year leaves the list and its courses as they were.
    eligeTipo(v, "Educación de Adultos");
    EXPECT_EQ(items(v.lst_cursos_becados), QStringList({"1 A", "1 B", "2 A"}));
    EXPECT_EQ(v.cursos().size(), 3);
    EXPECT_TRUE(v.chk_todos_cursos_becados->isChecked());

    v.chk_todos_cursos_becados->setChecked(false);
    v.chk_todos_cursos_becados_Click();
    EXPECT_TRUE(v.lst_cursos_becados->selectedItems().isEmpty());
    EXPECT_EQ(v.lst_cursos_becados->currentRow(), 0);

    // Another type with courses replaces them and unticks "Todos los cursos".
    v.chk_todos_cursos_becados->setChecked(true);
    eligeTipo(v, "Enseñanza Básica");
    EXPECT_EQ(items(v.lst_cursos_becados), QStringList({"4 A"}));
    EXPECT_FALSE(v.chk_todos_cursos_becados->isChecked());
}

TEST_F(FormInformeBecasTest, GenerarReconstruyeAntesDePedirLasOpcionesYLuegoImprime)
{
    Form_InformeBecas v(QStringLiteral("becados"));
    v.Cmb_anho_Becados->setCurrentText("2025");
    dialogos.expectMessageExact("Faltan opciones por seleccionar");
    v.btn_rep_cursos->click();
    dialogos.verify();
    EXPECT_EQ(cn.scalar("SELECT COUNT(*) FROM becas WHERE agno = 2025").toInt(), 3);

    QTemporaryDir dir;
    test::InformeEnPdf pdf(common::CrystalReport(), dir.path(), "becados");
    eligeTipo(v, "Enseñanza Media");
    v.lst_cursos_becados->item(0)->setSelected(true);
    v.Option_todas->setChecked(true);
    v.btn_rep_cursos->click();
    dialogos.verify();
    ASSERT_EQ(pdf.archivos.size(), 1);
    // The control is left clean for the next report.
    EXPECT_TRUE(common::CrystalReport().selectionFormula().isEmpty());
    EXPECT_TRUE(common::CrystalReport().formula(0).isEmpty());
    const QString texto = test::pdfText(pdf.archivos[0]);
    EXPECT_TRUE(texto.contains("LISTADO RESERVADO DE ALUMNOS BECADOS AÑO 2025")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("Colegio Brisa del Mar"));
    EXPECT_TRUE(texto.contains("Retirado el día 30-06-2025."));
    EXPECT_TRUE(texto.contains("Vulnerable"));
    // The longest name shows whole inside its box.
    EXPECT_TRUE(texto.simplified().contains("SOTO VERA MAXIMILIANO ALEJANDRO DE LOS SANTOS INOCENTES"))
        << texto.toStdString();
    if (qEnvironmentVariableIsSet("KALMEO_GUARDA_PNG"))
        test::pdfPageImage(pdf.archivos[0], 1, 110).save(qEnvironmentVariable("KALMEO_GUARDA_PNG"));

    // "Socio-Economica" leaves out the third's holders and the vulnerable ones.
    v.Option_Economica->setChecked(true);
    v.btn_rep_cursos->click();
    ASSERT_EQ(pdf.archivos.size(), 2);
    const QString socio = test::pdfText(pdf.archivos[1]);
    EXPECT_FALSE(socio.contains("Vulnerable"));
    EXPECT_TRUE(socio.contains("ROJAS PAZ ANA"));
}

TEST_F(FormInformeBecasTest, AbreSoloParaQuienAlcanzaSuMenu)
{
    test::RegistroVentanas registro;
    registraVentanasBecas(registro);
    ASSERT_TRUE(registro.fabricas.contains("Form_InformeBecas"));
    const auto abierta = registro.crea("Form_InformeBecas");
    EXPECT_NE(qobject_cast<Form_InformeBecas*>(abierta.get()), nullptr);

    auto& s = common::loginState();
    s.CargoUsuario = QStringLiteral("#CAJ#");
    s.PrivilegiosUsuario.clear();
    s.AccesoFinanzas = false;
    dialogos.expectMessageExact("Ud. no tiene privilegios para realizar cambios en este modulo");
    EXPECT_EQ(registro.crea("Form_InformeBecas"), nullptr);
    dialogos.verify();
}

}  // namespace

namespace {

// The demo campus whole: its holders of 2º E and 4º E.
class FormInformeBecasDemoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        db.loadDemoData();
        common::loginState().AnnoActual = QStringLiteral("2026");
    }
    test::TestDatabase db;
    test::SesionCheques sesion{db};
    test::ScriptedDialogs dialogos;
};

TEST_F(FormInformeBecasDemoTest, LosBecadosDelDemoSeReconstruyenEImprimen)
{
    platform::Connection& cn = db.connection();
    Form_InformeBecas v(QStringLiteral("becados"));
    v.Cmb_anho_Becados->setCurrentText("2026");
    v.cmb_modalidad_becados->setCurrentText("ENSEÑANZA MEDIA H-C");
    v.cmb_modalidad_becados_Click();
    for (int i = 0; i < v.lst_cursos_becados->count(); ++i) {
        const QString curso = v.lst_cursos_becados->item(i)->text();
        v.lst_cursos_becados->item(i)->setSelected(curso == "2 E" || curso == "4 E");
    }
    ASSERT_EQ(v.lst_cursos_becados->selectedItems().size(), 2);
    QTemporaryDir dir;
    test::InformeEnPdf pdf(common::CrystalReport(), dir.path(), "demo");
    v.Option_Libre->setChecked(true);
    v.btn_rep_cursos->click();
    dialogos.verify();
    // The third handed out for the working year keeps the marks of holders with a scholarship; the
    // unconfirmed student's row goes.
    EXPECT_EQ(cn.scalar("SELECT GROUP_CONCAT(CONCAT(run_alu, ' ', monto_excencion) ORDER BY run_alu) FROM becas "
                        "WHERE agno = 2026 AND run_alu LIKE '245001%'")
                  .toString(),
              "24500101-0 100,24500102-9 50,24500103-7 50,24500104-5 50,24500105-3 50,24500106-1 100,24500107-K 100");
    ASSERT_EQ(pdf.archivos.size(), 1);
    const QString texto = test::pdfText(pdf.archivos[0]).simplified();
    EXPECT_TRUE(texto.contains("HUENCHULLÁN MILLAPÁN CATALINA ANTONELLA")) << texto.toStdString();
    // The longest name wraps inside its box: both its lines are there.
    EXPECT_TRUE(texto.contains("FERNÁNDEZ DE CÓRDOVA ECHEVERRÍA MAXIMILIANO"));
    EXPECT_TRUE(texto.contains("ALEJANDRO DE LOS SANTOS"));
    EXPECT_FALSE(texto.contains("ARRIAGADA"));
    if (qEnvironmentVariableIsSet("KALMEO_GUARDA_PNG"))
        test::pdfPageImage(pdf.archivos[0], 1, 110).save(qEnvironmentVariable("KALMEO_GUARDA_PNG"));
}

// Basic education of the demo as the program enrolled it: its course places carry no change
// number. Two more holders join them through the program's own windows: a pupil of 6º without a
// course placed by "Agregar", and TOMÁS DONOSO moved from 6º A to 6º B. Every holder of a basic
// course is listed once, the one who changed course in the course he is in now.
TEST_F(FormInformeBecasDemoTest, CadaBecadoDeBasicaSeInformaComoLoMatriculoElPrograma)
{
    platform::Connection& cn = db.connection();
    const students::FiltroAlumnosCurso sexto{2026, "110", 6, "", "A"};
    std::vector<students::AlumnoListado> sinCurso;
    for (const char* jornada : {"1", "2", "M", "T"}) {
        students::FiltroAlumnosCurso f = sexto;
        f.codJor = QString::fromLatin1(jornada);
        for (const students::AlumnoListado& a : students::AlumnosSinCurso(f, cn))
            sinCurso.push_back(a);
    }
    ASSERT_FALSE(sinCurso.empty());
    const students::AlumnoListado colocada = sinCurso.front();
    cn.execute("UPDATE matriculas SET ind_mbeca = '1' WHERE ci_alu = ? AND anno_mat = 2026", {colocada.ciAlu});
    const students::ResultadoCurso colocacion = students::ColocaAlumnos(
        sexto, students::ModoColocacion::Agregar, QDate(), {colocada}, 2026, cn);
    ASSERT_EQ(colocacion.hechos.size(), 1) << colocacion.omitidos.join(", ").toStdString();

    const std::vector<students::AlumnoCambio> donoso = students::BuscaAlumnosCambio(2026, "DONOSO", cn);
    ASSERT_EQ(donoso.size(), 1u);
    cn.execute("UPDATE matriculas SET ind_beca = '1' WHERE ci_alu = ? AND anno_mat = 2026", {donoso[0].ciAlu});
    students::SolicitudCambio cambio{donoso[0], 2026, students::CursoOfrecido{6, "B"},
                                     students::FechaMinimaCambio(donoso[0], 2026, cn).addDays(1)};
    ASSERT_EQ(students::CambiaCurso(cambio, cn).fin, students::ResultadoCambioCurso::Fin::Hecho);

    Form_InformeBecas v(QStringLiteral("becados"));
    v.Cmb_anho_Becados->setCurrentText("2026");
    v.cmb_modalidad_becados->setCurrentText(QString::fromUtf8("ENSEÑANZA BÁSICA"));
    v.cmb_modalidad_becados_Click();
    v.chk_todos_cursos_becados->click();
    v.Option_todas->setChecked(true);
    QTemporaryDir dir;
    test::InformeEnPdf pdf(common::CrystalReport(), dir.path(), "basica");
    v.btn_rep_cursos->click();
    dialogos.verify();

    // The holders the rebuild wrote for the year who stand in a basic course of the list (a course
    // of 2026), whatever their course rows carry.
    const int becados = cn.scalar("SELECT COUNT(DISTINCT b.run_alu) FROM becas b JOIN alu_x_cur a "
                                  "ON a.ci_alu = b.run_alu AND a.agno = b.agno AND a.cod_ens = '110' "
                                  "JOIN cursos c ON c.agno = a.agno AND c.cod_ens = a.cod_ens AND c.num_gra = a.num_gra "
                                  "AND c.let_cur = a.let_cur WHERE b.agno = 2026")
                            .toInt();
    EXPECT_GE(becados, 5);
    ASSERT_EQ(pdf.archivos.size(), 1);
    const QString texto = test::pdfText(pdf.archivos[0]).simplified();
    EXPECT_TRUE(texto.contains(QStringLiteral("Total de becados: %1").arg(becados))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(colocada.ciAlu)) << texto.toStdString();
    EXPECT_EQ(texto.count(donoso[0].ciAlu), 1) << texto.toStdString();
    const qsizetype sextoB = texto.indexOf(QString::fromUtf8("Curso: 6 B"));
    ASSERT_GE(sextoB, 0) << texto.toStdString();
    EXPECT_GT(texto.indexOf(donoso[0].ciAlu), sextoB);
}

}  // namespace
