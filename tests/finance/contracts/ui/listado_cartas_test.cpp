// The notices to families without next year's enrolment: who heads a family, which students of a
// course are listed (one line per family, current places only, links in force) and the print of
// exactly the families listed, offscreen on a small campus.

#include "common/conexion.h"
#include "common/login_state.h"
#include "common/ui/informes.h"
#include "finance/contracts/listado_cartas.h"
#include "finance/contracts/ui/form_listado_cartas.h"
#include "platform/ui/grid.h"
#include "platform/ui/report/report_viewer.h"
#include "testkit/pdf_text.h"
#include "testkit/scripted_dialogs.h"
#include "testkit/source_tree.h"

#include "finance/finanzas_fixture.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kalmeo::finance {
namespace {

TEST(HermanoMayorAviso, ElOrdenDeLaFamilia)
{
    const QDate mayo(2012, 5, 1), junio(2012, 6, 1);
    struct Caso {
        const char* nombre;
        std::vector<HijoAviso> hijos;
        const char* mayor;
    };
    const Caso casos[] = {
        {"teaching type first", {{"B", 2, 8, mayo}, {"M", 3, 1, junio}}, "M"},
        {"then the grade", {{"B3", 2, 3, mayo}, {"B5", 2, 5, junio}}, "B5"},
        {"then the earlier birth", {{"J", 2, 5, junio}, {"Y", 2, 5, mayo}}, "Y"},
        {"twins: the lower RUN", {{"22-2", 2, 5, mayo}, {"11-1", 2, 5, mayo}}, "11-1"},
        {"an unknown birth goes last", {{"SIN", 2, 5, QDate()}, {"CON", 2, 5, junio}}, "CON"},
        {"no children", {}, ""},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(HermanoMayor(c.hijos), QString::fromLatin1(c.mayor)) << c.nombre;
}

class AvisosPdf final : public platform::report::ReportControl::Presenter {
public:
    explicit AvisosPdf(QString carpeta) : carpeta_(std::move(carpeta)) {}
    void preview(std::unique_ptr<platform::report::ReportViewer>) override
    {
        const QString pdf = carpeta_ + QStringLiteral("/aviso%1.pdf").arg(archivos.size() + 1);
        common::CrystalReport().exportPdf(pdf);
        archivos << pdf;
    }
    void print(const platform::report::ReportDocument&, const QString&) override {}
    QStringList archivos;

private:
    QString carpeta_;
};

// Year Y is the server's. Media 2 A of Y holds the elder of a two-child family (G1, whose younger
// child is in Básica 5 A) and the student of G5, linked through apo_x_alu_temp only. Básica 5 A
// holds twins of G2, a student of G3 whose enrolment fee is paid and one of G4 who was in 5 A the
// year before only.
class ListadoCartasTest : public test::FinanzasTest {
protected:
    void SetUp() override
    {
        FinanzasTest::SetUp();
        y = static_cast<int>(numero("SELECT YEAR(CURRENT_DATE)"));
        auto& s = common::loginState();
        s.RutaApp = test::sourceDir() + QLatin1Char('/');
        s.CargoUsuario = QStringLiteral("#ADM#");
        previa_ = common::ConexionBD;
        common::ConexionBD = db.shared();
        common::ConfiguraDSN(QString::fromLatin1(common::kReportDataSourceName), db.account().server.toUpper(), db.name(),
                             db.account().user, QString());
        common::CrystalReport().setPresenter(&informes);
        cn.execute("INSERT INTO codigos_ensenanza (cod_ens, des_ens, num_gra_max, ord_ens) VALUES "
                   "('110', 'Básica', '8', 2), ('310', 'Media', '4', 3)");
        cn.execute("INSERT INTO avisotros_formato (orden, tipo, texto) VALUES (0, 'ENCAB', 'Señor(a) [NOMAPO]'), "
                   "(1, 'TEXTO', 'Recuerde la matrícula'), (3, 'PIE', 'Atte.')");
        cn.execute("INSERT INTO aviso_labels (tabla, label, descripcion, campo) VALUES ('apoderados', '[NOMAPO]', 'a', 'x')");
        alumno("H1", "G1", "110", 5, "A", QDate(2014, 1, 1));
        alumno("H2", "G1", "310", 2, "A", QDate(2011, 1, 1));
        alumno("22-2", "G2", "110", 5, "A", QDate(2014, 3, 3));
        alumno("11-1", "G2", "110", 5, "A", QDate(2014, 3, 3));
        alumno("P1", "G3", "110", 5, "A", QDate(2014, 4, 4));
        alumno("X1", "G5", "310", 2, "A", QDate(2011, 5, 5));
        alumno("V1", "G4", "110", 5, "A", QDate(2014, 6, 6), y - 1);
        cn.execute("UPDATE fnza_mensualidad SET estado_mens = 'pgdo' WHERE run_apo = 'G3'");
        cn.execute("UPDATE apo_x_alu SET cambio_apo = 'SI' WHERE ci_alu = 'X1'");
        cn.execute("INSERT INTO apo_x_alu_temp (rut_apo, ci_alu) VALUES ('G5', 'X1')");
    }
    void TearDown() override
    {
        common::CrystalReport().setPresenter(nullptr);
        common::clearReportDataSources();
        common::ConexionBD = previa_;
        FinanzasTest::TearDown();
    }
    // A student placed in the course in `agno` (Y by default), enrolled in Y and Y + 1, whose
    // guardian owes next year's enrolment fee.
    void alumno(const char* ci, const char* apo, const char* codEns, int grado, const char* letra, const QDate& nacimiento,
                int agno = 0)
    {
        const int en = agno ? agno : y;
        cn.execute("INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu, fec_nacalu) VALUES (?, 'APE', ?, 'NOM', ?)",
                   {ci, ci, nacimiento});
        cn.execute("INSERT IGNORE INTO apoderados (rut_apo, noms_apo, ape1_apo, ape2_apo) VALUES (?, 'APO', ?, 'X')", {apo, apo});
        for (int a : {en, y + 1}) {
            cn.execute("INSERT INTO apo_x_alu (ci_alu, rut_apo, agno) VALUES (?, ?, ?)", {ci, apo, a});
            cn.execute("INSERT INTO matriculas (ci_alu, anno_mat, cod_ens, num_gra, activo_alu, fec_retiro) "
                       "VALUES (?, ?, ?, ?, 'SI', '1111-11-11')",
                       {ci, a, codEns, a == y + 1 ? grado + 1 : grado});
        }
        cn.execute("INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, activo_alu, fec_cam) "
                   "VALUES (?, ?, ?, ?, ?, 'SI', '1111-11-11')",
                   {ci, en, codEns, grado, letra});
        cn.execute("INSERT IGNORE INTO fnza_mensualidad (run_apo, colegio, mes, agno, monto_mens, estado_mens) "
                   "VALUES (?, 'QRB001', 2, ?, 100000, 'impg')",
                   {apo, y + 1});
    }
    QStringList busca(Form_Listado_cartas& w, const char* tipo, const char* grado, const char* letra)
    {
        w.imcense->setCurrentIndex(w.imcense->findText(QString::fromUtf8(tipo)));
        w.imcense_Click();
        w.imcgra->setCurrentIndex(w.imcgra->findText(QString::fromLatin1(grado)));
        w.imcgra_Click();
        w.imclet->setCurrentIndex(w.imclet->findText(QString::fromLatin1(letra)));
        w.Command1_Click();
        QStringList filas;
        for (int f = 1; f < w.MSFlexGrid1->rows(); ++f)
            filas << w.MSFlexGrid1->textMatrix(f, 0) + QLatin1Char('/') + w.MSFlexGrid1->textMatrix(f, 3);
        return filas;
    }

    int y = 0;
    QTemporaryDir carpeta;
    AvisosPdf informes{carpeta.path()};

private:
    std::shared_ptr<platform::Connection> previa_;
};

TEST_F(ListadoCartasTest, UnaLineaPorFamiliaYSoloLasFamiliasListadasSeImprimen)
{
    test::ScriptedDialogs dialogos;
    Form_Listado_cartas w;
    w.show();
    EXPECT_EQ(w.cmbagno->currentText(), QString::number(y));
    EXPECT_EQ(w.cmbagno->itemText(1), QString::number(y - 1));
    EXPECT_EQ(w.imcense->currentIndex(), -1);

    dialogos.expectMessageExact("Faltan Datos que Seleccionar");
    w.Command1_Click();
    dialogos.verify();

    // Twins: one letter, through the lower RUN; the younger child of G1 heads nothing; a paid fee,
    // and last year's place, list nobody.
    EXPECT_EQ(busca(w, "Básica", "5", "A"), QStringList{QStringLiteral("G2/11-1")});
    EXPECT_EQ(w.Label6->text(), "1");
    EXPECT_EQ(w.MSFlexGrid1->textMatrix(1, 1), "APE 11-1 NOM");
    EXPECT_EQ(w.MSFlexGrid1->textMatrix(1, 2), "G2 X APO");
    // The elder child of G1, and G5's student through the extra link.
    EXPECT_EQ(busca(w, "Media", "2", "A"), (QStringList{QStringLiteral("G1/H2"), QStringLiteral("G5/X1")}));

    // A letter left in the shared table for the course by another run is not printed.
    cn.execute("INSERT INTO tmp_aviso2 (texto, ci_apo, tipo, orden, codnumlet, agno) VALUES ('CARTA VIEJA', 'G9', 'ENCAB', 0, "
               "'3102A', ?)",
               {QString::number(y + 1)});
    w.Command2_Click();
    ASSERT_EQ(informes.archivos.size(), 1);
    const QString texto = test::pdfText(informes.archivos[0]);
    EXPECT_TRUE(texto.contains(QStringLiteral("NOM APE H2"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("NOM APE X1"))) << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("CARTA VIEJA")));
    EXPECT_EQ(numero("SELECT COUNT(DISTINCT ci_apo) FROM tmp_aviso2 WHERE codnumlet = '3102A'"), 3);

    // A search that lists nobody prints nothing.
    cn.execute("UPDATE fnza_mensualidad SET estado_mens = 'pgdo'");
    EXPECT_TRUE(busca(w, "Media", "2", "A").isEmpty());
    w.Command2_Click();
    EXPECT_EQ(informes.archivos.size(), 1);
}

// The guardian changed for next year: F1's link of Y names OLD, the one of Y + 1 NEW, and OLD still
// owes next year's enrolment fee for his own younger child K1. The letter about F1 goes to NEW, and
// only while NEW owes; OLD's family is K1 alone.
TEST_F(ListadoCartasTest, UnApoderadoAnteriorNoSeListaNiEncabezaLaFamilia)
{
    test::ScriptedDialogs dialogos;
    cn.execute("INSERT INTO apoderados (rut_apo, noms_apo, ape1_apo, ape2_apo) VALUES ('OLD', 'APO', 'OLD', 'X'), "
               "('NEW', 'APO', 'NEW', 'X')");
    const struct {
        const char* ci;
        const char* apoY;
        int grado;
        QDate nacimiento;
    } hijos[] = {{"F1", "OLD", 5, QDate(2014, 1, 1)}, {"K1", "OLD", 3, QDate(2016, 1, 1)}};
    for (const auto& h : hijos) {
        cn.execute("INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu, fec_nacalu) VALUES (?, 'APE', ?, 'NOM', ?)",
                   {h.ci, h.ci, h.nacimiento});
        for (int a : {y, y + 1})
            cn.execute("INSERT INTO matriculas (ci_alu, anno_mat, cod_ens, num_gra, activo_alu, fec_retiro) "
                       "VALUES (?, ?, '110', ?, 'SI', '1111-11-11')",
                       {h.ci, a, a == y ? h.grado : h.grado + 1});
        cn.execute("INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, activo_alu, fec_cam) "
                   "VALUES (?, ?, '110', ?, 'B', 'SI', '1111-11-11')",
                   {h.ci, y, h.grado});
        cn.execute("INSERT INTO apo_x_alu (ci_alu, rut_apo, agno) VALUES (?, ?, ?)", {h.ci, h.apoY, y});
    }
    cn.execute("INSERT INTO apo_x_alu (ci_alu, rut_apo, agno) VALUES ('F1', 'NEW', ?), ('K1', 'OLD', ?)", {y + 1, y + 1});
    cn.execute("INSERT INTO fnza_mensualidad (run_apo, colegio, mes, agno, monto_mens, estado_mens) VALUES "
               "('OLD', 'QRB001', 2, ?, 100000, 'impg'), ('NEW', 'QRB001', 2, ?, 100000, 'pgdo')",
               {y + 1, y + 1});

    Form_Listado_cartas w;
    w.show();
    EXPECT_TRUE(busca(w, "Básica", "5", "B").isEmpty()) << "NEW has paid; OLD is no longer F1's guardian";
    EXPECT_EQ(busca(w, "Básica", "3", "B"), QStringList{QStringLiteral("OLD/K1")});
    cn.execute("UPDATE fnza_mensualidad SET estado_mens = 'impg' WHERE run_apo = 'NEW'");
    EXPECT_EQ(busca(w, "Básica", "5", "B"), QStringList{QStringLiteral("NEW/F1")});
    dialogos.verify();
}

}  // namespace
}  // namespace kalmeo::finance
