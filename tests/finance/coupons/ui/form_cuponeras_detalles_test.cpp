/*
 * Runs the coupon book dispatch window against a seeded database and reads its reports back as
 * text. SetUp points the login state, the global connection and the report data source at that
 * database, and gives the report control a presenter that turns each preview into a PDF. The tests
 * set the filters as a user would, press the report button through genera() and look for RUTs and
 * coupon numbers in the text. The login state, connection and presenter outlive a test, so
 * TearDown has to put them back.
 */
#include "finance/coupons/ui/form_cuponeras_detalles.h"

#include "common/conexion.h"
#include "common/login_state.h"
#include "common/ui/informes.h"
#include "platform/ui/report/report_viewer.h"
#include "testkit/pdf_text.h"
#include "testkit/scripted_dialogs.h"
#include "testkit/source_tree.h"
#include "testkit/test_database.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace kalmeo;

namespace {

// The previews the window asks for, each written to a PDF and read back as text.
class EnviosEnPdf : public platform::report::ReportControl::Presenter {
public:
    explicit EnviosEnPdf(QString carpeta) : carpeta_(std::move(carpeta)) {}
    void preview(std::unique_ptr<platform::report::ReportViewer> v) override
    {
        // The number of texts so far names the file, and the text is added only after the write:
        // the first preview is envios0.pdf, the next envios1.pdf, and titulos and textos stay
        // matched by index.
        const QString ruta = carpeta_ + QStringLiteral("/envios%1.pdf").arg(textos.size());
        titulos << v->windowTitle();
        v->writePdf(ruta);
        textos << test::pdfText(ruta);
    }
    void print(const platform::report::ReportDocument&, const QString&) override {}
    QStringList textos, titulos;

private:
    QString carpeta_;
};

// A school with two annexes; three guardians' books: Rojas's two students in 1º A and 2º B, O'Higgins's
// one in 2º B, and Soto's book at the second annex.
class VentanaEnviosTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        previo_ = common::loginState();
        // A reference, so the assignments below change the program's own state; previo_ holds the
        // copy that TearDown restores.
        common::LoginState& s = common::loginState();
        s.UsuarioActual = "ADMIN";
        s.CargoUsuario = "#ADM#";
        s.AnnoActual = "2026";
        s.RutaApp = test::sourceDir();
        s.ServidorBD = db.account().server;
        s.BaseDatosConectada = db.name();
        common::ConexionBD = db.shared();
        // The templates read the campus through the main connection, as the login points them.
        common::ConfiguraDSN(QString::fromLatin1(common::kReportDataSourceName), db.account().server, db.name(),
                             db.account().user, QString());
        auto& cn = db.connection();
        cn.execute("INSERT INTO establecimientos (rdb, nom_est, dir_est) VALUES ('1-9', 'COLEGIO BRISA', 'LOS AROMOS 1450')");
        // An annex carries its school's code plus a letter. QRB001 has no annex and an empty
        // agreement code, which is what the test of missing options needs.
        cn.execute("INSERT INTO hist_cod_colegio (colegio, nombre, cod_conv_bci) VALUES ('QRA001', 'Colegio Brisa', '7301'), "
                   "('QRA001A', 'Brisa Anexo Norte', '7302'), ('QRA001B', 'Brisa Anexo Sur', '7303'), "
                   "('QRB001', 'Colegio Voren', '')");
        cn.execute("INSERT INTO fnza_cod_cta_cte (colegio, cta_cte) VALUES ('QRA001', '63000123'), ('QRA001B', '63000999')");
        cn.execute("INSERT INTO fnza_cod_banco (banco, descripcion) VALUES ('16', 'BCI'), ('37', 'SANTANDER')");
        cn.execute("INSERT INTO codigos_ensenanza (cod_ens, des_ens, ord_ens) VALUES ('110', 'Enseñanza Básica', 1), "
                   "('310', 'Enseñanza Media', 2)");
        cn.execute("INSERT INTO cursos (agno, cod_ens, num_gra, let_cur) VALUES (2026, '110', 1, 'A'), (2026, '110', 2, 'B')");
        cn.execute("INSERT INTO apoderados (rut_apo, noms_apo, ape1_apo, ape2_apo) VALUES "
                   "('11111111-1', 'ANA', 'ROJAS', 'PAZ'), ('22222222-2', 'BERNARDO', 'O''HIGGINS', 'RIQUELME'), "
                   "('33333333-3', 'LUIS', 'SOTO', 'VERA')");
        cn.execute("INSERT INTO postulantes (ci_alu, nom_alu, ape_pat_alu, ape_mat_alu) VALUES "
                   "('5-1', 'PEDRO', 'ROJAS', 'SILVA'), ('6-K', 'LAURA', 'ROJAS', 'SILVA'), "
                   "('7-8', 'JUAN', 'O''HIGGINS', 'MORA'), ('8-6', 'TOMAS', 'MUÑOZ', 'LARA')");
        // Student 8-6 points at guardian 99999999-9, who has no row in apoderados; this is the
        // pupil answered with "Alumno sin apoderado".
        cn.execute("INSERT INTO apo_x_alu (ci_alu, rut_apo, agno) VALUES ('5-1', '11111111-1', 2026), "
                   "('6-K', '11111111-1', 2026), ('7-8', '22222222-2', 2026), ('8-6', '99999999-9', 2026)");
        cn.execute("INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur) VALUES ('5-1', 2026, '110', 1, 'A'), "
                   "('6-K', 2026, '110', 2, 'B'), ('7-8', 2026, '110', 2, 'B')");
        // The number joins agreement code, year and instalment: 7301202602 is 7301, 2026 and 02.
        // Instalment 01 exists under both 7301 and 7303, which is why the instalment list shows it
        // twice.
        libro("11111111-1", "QRA001", "16", "2026-02-10", {"7301202601", "7301202602", "7301202603"});
        libro("22222222-2", "QRA001", "37", "2026-03-05", {"7301202611"});
        libro("33333333-3", "QRA001B", "16", "2026-02-10", {"7303202601"});
        // A fatal failure here ends SetUp at once and gtest skips the test body, though TearDown
        // still runs.
        ASSERT_TRUE(salida_.isValid());
        common::CrystalReport().setPresenter(&vista_);
    }
    void TearDown() override
    {
        // vista_ dies with the fixture, so the report control must not keep its address.
        common::CrystalReport().setPresenter(nullptr);
        common::ConexionBD.reset();
        common::clearReportDataSources();
        common::loginState() = previo_;
    }
    void libro(const char* rut, const char* colegio, const char* banco, const char* fecha, QStringList numeros)
    {
        auto& cn = db.connection();
        cn.execute("INSERT INTO fnza_cuponeras (colegio, rut_apo, agno, banco, fecha_gen, can_cupon, esta_fin) "
                   "VALUES (?, ?, 2026, ?, ?, ?, 'EN')",
                   {colegio, rut, banco, QDate::fromString(fecha, Qt::ISODate), numeros.size()});
        // Read before the coupons are inserted, because those inserts would change the
        // connection's last insert id.
        const qint64 folio = cn.lastInsertId();
        // The month is the number's last two digits plus two, so 7301202601 is written for month 3
        // and 7301202603 for month 5.
        for (const QString& n : numeros)
            cn.execute("INSERT INTO fnza_deta_cupones (numero, mes, valor, estado, folio_cuponera) VALUES (?, ?, 185000, 'PE', ?)",
                       {n, n.right(2).toInt() + 2, folio});
    }
    // The school at `colegio` of its list, the annex at `anexo`, and the company box clicked `clics` times.
    void empresa(finance::Form_Cuponeras_detalles& w, int colegio, int anexo, int clics)
    {
        w.Cmb_Colegio_Cup->setCurrentIndex(colegio);
        // Qt emits activated only for a choice made by the user, not for setCurrentIndex, so the
        // signal is sent by hand to make the window react.
        emit w.Cmb_Colegio_Cup->activated(colegio);
        // A negative index leaves the annex list untouched, for a school that has none.
        if (anexo >= 0)
            w.Cmb_Part_Cup->setCurrentIndex(anexo);
        // The alternative box is never enabled and so can't be clicked itself; a second click on
        // box 0 is what checks it.
        for (int i = 0; i < clics; ++i)
            w.Chk_Empresa[0]->click();
    }
    void elige(QComboBox* c, const QString& texto)
    {
        // findText gives -1 for a missing entry. The assertion then leaves only this helper, and
        // the calling test goes on with the previous choice.
        const int i = c->findText(texto);
        ASSERT_GE(i, 0) << texto.toStdString();
        c->setCurrentIndex(i);
        emit c->activated(i);
    }
    QString genera(finance::Form_Cuponeras_detalles& w)
    {
        // Counting the previews before and after tells whether the click produced one. Without a
        // new preview the result is a null string, so a refusal can't be mistaken for the text of
        // the previous report.
        const auto antes = vista_.textos.size();
        w.Btn_Gen_Reporte->click();
        return vista_.textos.size() > antes ? vista_.textos.last() : QString();
    }
    static int veces(const QString& texto, const QString& que) { return static_cast<int>(texto.count(que)); }

    test::TestDatabase db;
    QTemporaryDir salida_;
    // Must stay below salida_: members are initialised in the order they are declared, and this
    // one takes its path from that directory.
    EnviosEnPdf vista_{salida_.path()};
    common::LoginState previo_;
};

TEST_F(VentanaEnviosTest, LasListasDeLaCargaYSusHasta)
{
    finance::Form_Cuponeras_detalles w;
    EXPECT_EQ(w.cmb_banco->currentText(), "TODOS");
    EXPECT_EQ(w.cmb_banco->itemText(0), "BCI");
    // Two of the three books share 10/02/2026, so the list holds two dates plus TODAS.
    ASSERT_EQ(w.cmb_fecha_des->count(), 3);
    EXPECT_EQ(w.cmb_fecha_des->currentText(), "TODAS");
    EXPECT_TRUE(w.cmb_fecha_has->isHidden());
    // Instalment 01 shows once per agreement code: two entries, each with its own coupon number.
    QStringList cuotas;
    for (int i = 0; i < w.cmb_cuota_des->count(); ++i)
        cuotas << w.cmb_cuota_des->itemText(i);
    EXPECT_EQ(cuotas, (QStringList{"01", "01", "02", "03", "11", "TODAS"}));
    EXPECT_FALSE(w.Frame_cuotas->isEnabled());
    EXPECT_EQ(w.Cmb_Colegio_Cup->count(), 2) << "schools only, annexes aside";
    // With AnnoActual at 2026, the second entry is the year after it.
    EXPECT_EQ(w.Cmb_Anho_Cup->itemText(1), "2027");
    EXPECT_FALSE(w.Chk_Empresa[0]->isEnabled());

    elige(w.cmb_cuota_des, "03");
    ASSERT_FALSE(w.cmb_cuota_has->isHidden());
    // From 03 the list keeps 03 and 11; TODAS isn't carried over. From 11, below, only 11 itself
    // remains.
    EXPECT_EQ(w.cmb_cuota_has->count(), 2) << "from the chosen one to the last";
    elige(w.cmb_cuota_des, "11");
    EXPECT_EQ(w.cmb_cuota_has->count(), 1);
    EXPECT_EQ(w.cmb_cuota_has->currentText(), "11");
    elige(w.cmb_cuota_des, "TODAS");
    EXPECT_TRUE(w.cmb_cuota_has->isHidden());
    EXPECT_TRUE(w.lbl_cuo_has->isHidden());
}

TEST_F(VentanaEnviosTest, SinEmpresaFaltanOpcionesYNadaSeMuestra)
{
    finance::Form_Cuponeras_detalles w;
    {
        test::ScriptedDialogs d;
        d.expectMessageExact("Faltan opciones por completar");
        EXPECT_EQ(genera(w), QString());
    }
    // The school without annexes made alternative: no unit, so no agreement code either.
    empresa(w, 1, -1, 2);
    EXPECT_TRUE(w.Chk_Empresa[1]->isChecked());
    EXPECT_FALSE(w.Chk_Empresa[1]->isEnabled()) << "the alternative box is never enabled";
    EXPECT_EQ(w.Txt_CodConvBci->text(), "");
    test::ScriptedDialogs d;
    d.expectMessageExact("Faltan opciones por completar");
    EXPECT_EQ(genera(w), QString());
    // Neither refusal opened a preview, whatever message it showed.
    EXPECT_TRUE(vista_.textos.isEmpty());
}

TEST_F(VentanaEnviosTest, ElColegioListaCadaCuponeraUnaVezYLosCursosSonUnGrupo)
{
    finance::Form_Cuponeras_detalles w;
    // School entry 0 with a single click selects QRA001 itself, as its code 7301 and account
    // 63000123 confirm; the annex entry plays no part until the second click.
    empresa(w, 0, 0, 1);
    EXPECT_EQ(w.Txt_CodConvBci->text(), "7301");
    EXPECT_EQ(w.Txt_CuentaCte->text(), "63000123");
    QString t = genera(w);
    EXPECT_EQ(vista_.titulos.value(0), "LISTADO DE ENVÍOS CUPONERAS");
    EXPECT_TRUE(t.contains("COLEGIO BRISA")) << t.toStdString();
    EXPECT_EQ(veces(t, "11111111-1"), 1) << "two students, one book: " << t.toStdString();
    // The pattern accepts any run of spaces between the name's parts, since the PDF's layout
    // decides how many the text has.
    EXPECT_TRUE(t.contains(QRegularExpression("O'HIGGINS +RIQUELME +BERNARDO"))) << t.toStdString();
    EXPECT_FALSE(t.contains("33333333-3")) << "the annex's book";
    // The two are the books of Rojas and O'Higgins; Soto's belongs to QRA001B.
    EXPECT_TRUE(t.contains("Total cuponeras: 2"));

    w.Opt_Tipo_Bus[1]->click();
    elige(w.cmb_modalidad, "Enseñanza Básica");
    ASSERT_EQ(w.lst_cursosinf->count(), 2);
    // Course 0 is 1º A, where only Rojas has a student, and course 1 is 2º B, which Rojas and
    // O'Higgins share. With both selected, Rojas matches through two students and must still
    // appear once.
    struct Caso {
        QList<int> cursos;
        QStringList listados, fuera;
    } const casos[] = {
        {{0}, {"11111111-1"}, {"22222222-2"}},
        {{1}, {"11111111-1", "22222222-2"}, {}},
        {{0, 1}, {"11111111-1", "22222222-2"}, {}},
        {{}, {"11111111-1", "22222222-2"}, {}},  // no course chosen: no course condition
    };
    for (const Caso& c : casos) {
        // The selection of the previous case would otherwise remain and widen the next one.
        w.lst_cursosinf->clearSelection();
        for (int i : c.cursos)
            w.lst_cursosinf->item(i)->setSelected(true);
        t = genera(w);
        for (const QString& r : c.listados)
            EXPECT_EQ(veces(t, r), 1) << r.toStdString() << " " << t.toStdString();
        for (const QString& r : c.fuera)
            EXPECT_FALSE(t.contains(r)) << r.toStdString();
    }
    // A teaching type without courses leaves the list as it was.
    elige(w.cmb_modalidad, "Enseñanza Media");
    EXPECT_EQ(w.lst_cursosinf->count(), 2);
}

TEST_F(VentanaEnviosTest, ElApoderadoBuscadoPorApellidoOPorSuAlumno)
{
    finance::Form_Cuponeras_detalles w;
    empresa(w, 0, 0, 1);
    w.Opt_Tipo_Bus[2]->click();
    {
        // The script is empty: with no guardian picked, the report is expected to list nobody
        // rather than to be refused with a message.
        test::ScriptedDialogs d;
        EXPECT_EQ(genera(w).count("11111111-1"), 0) << "no guardian picked lists nothing";
    }
    w.Opt_busqueda_caj[0]->click();
    // The apostrophe is also SQL's string quote, so this search finds the guardian only if the
    // typed text reaches the query as data.
    w.txt_crit_busqueda[0]->setText("O'H");
    ASSERT_EQ(w.lst_busq_caja[0]->count(), 1);
    EXPECT_EQ(w.lst_busq_caja[0]->item(0)->text(), "O'HIGGINS RIQUELME BERNARDO");
    w.lst_busq_caja[0]->setCurrentRow(0);
    emit w.lst_busq_caja[0]->itemDoubleClicked(w.lst_busq_caja[0]->item(0));
    EXPECT_EQ(w.Txt_RutApo->text(), "22222222-2");
    // The field puts the given name first, while the search list shows the surnames first.
    EXPECT_EQ(w.Txt_NomApo->text(), "BERNARDO O'HIGGINS RIQUELME");
    QString t = genera(w);
    EXPECT_EQ(veces(t, "22222222-2"), 1) << t.toStdString();
    EXPECT_FALSE(t.contains("11111111-1"));

    // A student: with no year chosen nothing changes; with one, the guardian of that year.
    w.Opt_busqueda_caj[1]->click();
    w.opt_criterio[1]->click();
    w.txt_crit_busqueda[1]->setText("5-");
    ASSERT_EQ(w.lst_busq_caja[1]->count(), 1);
    w.lst_busq_caja[1]->setCurrentRow(0);
    emit w.lst_busq_caja[1]->itemDoubleClicked(w.lst_busq_caja[1]->item(0));
    // Still the guardian found by surname: the student's own, 11111111-1, is not looked up without
    // a year.
    EXPECT_EQ(w.Txt_RutApo->text(), "22222222-2");
    // Entry 0 is the year of the student's link to a guardian, so repeating the same search now
    // finds 11111111-1.
    w.Cmb_Anho_Cup->setCurrentIndex(0);
    w.Opt_busqueda_caj[1]->click();
    w.opt_criterio[1]->click();
    w.txt_crit_busqueda[1]->setText("5-");
    w.lst_busq_caja[1]->setCurrentRow(0);
    emit w.lst_busq_caja[1]->itemDoubleClicked(w.lst_busq_caja[1]->item(0));
    EXPECT_EQ(w.Txt_RutApo->text(), "11111111-1");
    // A student whose guardian has no record.
    w.Opt_busqueda_caj[1]->click();
    w.opt_criterio[0]->click();
    w.txt_crit_busqueda[0]->setText("MUÑ");
    ASSERT_EQ(w.lst_busq_caja[0]->count(), 1);
    w.lst_busq_caja[0]->setCurrentRow(0);
    test::ScriptedDialogs d;
    d.expectMessageExact("Alumno sin apoderado, complete la ficha");
    emit w.lst_busq_caja[0]->itemDoubleClicked(w.lst_busq_caja[0]->item(0));
    // The failed lookup leaves the guardian found before in the box instead of clearing it.
    EXPECT_EQ(w.Txt_RutApo->text(), "11111111-1");
}

TEST_F(VentanaEnviosTest, LaEmpresaAlternativaEsElAnexoQueLaListaMuestra)
{
    finance::Form_Cuponeras_detalles w;
    // Annex entry 1 is QRA001B, and two clicks make it the company; its code 7303 and account
    // 63000999 come from the seed.
    empresa(w, 0, 1, 2);
    EXPECT_EQ(w.Txt_CodConvBci->text(), "7303");
    EXPECT_EQ(w.Txt_CuentaCte->text(), "63000999");
    // Another school chosen after the click: the report still covers the annex.
    empresa(w, 1, -1, 0);
    const QString t = genera(w);
    EXPECT_TRUE(t.contains("33333333-3")) << t.toStdString();
    EXPECT_FALSE(t.contains("11111111-1"));
}

TEST_F(VentanaEnviosTest, ElDetalleListaLosCuponesDelRangoDeCuotasBancoYFechas)
{
    finance::Form_Cuponeras_detalles w;
    empresa(w, 0, 0, 1);
    w.Chk_Detallado->click();
    EXPECT_TRUE(w.Frame_cuotas->isEnabled());
    w.cmb_cuota_des->setCurrentIndex(2);  // "02", coupon 7301202602
    emit w.cmb_cuota_des->activated(2);
    // The upper list starts at the chosen 02, so its entry 1 is 03 although the lower list has 03
    // at index 3.
    w.cmb_cuota_has->setCurrentIndex(1);  // "03"
    QString t = genera(w);
    EXPECT_EQ(vista_.titulos.value(0), "LISTADO DE ENVÍOS DETALLADO CUPONERAS");
    EXPECT_TRUE(t.contains("7301202602") && t.contains("7301202603")) << t.toStdString();
    EXPECT_FALSE(t.contains("7301202601"));
    EXPECT_FALSE(t.contains("7301202611"));
    EXPECT_EQ(veces(t, "Cupón 7301202602"), 1) << "two students, one coupon";

    // The range counts only with the detail; the bank and the dates always.
    w.Chk_Detallado->click();
    EXPECT_TRUE(w.Frame_cuotas->isEnabled());
    // The range 02 to 03 is still set, and O'Higgins's only coupon is instalment 11. The book is
    // listed all the same, which shows that the summary ignores the range.
    elige(w.cmb_banco, "SANTANDER");
    t = genera(w);
    EXPECT_TRUE(t.contains("22222222-2"));
    EXPECT_FALSE(t.contains("11111111-1"));
    elige(w.cmb_banco, "TODOS");
    elige(w.cmb_fecha_des, "10/02/2026");
    ASSERT_EQ(w.cmb_fecha_has->count(), 2);
    // The upper date starts equal to the lower one, which makes the first report cover a single
    // day.
    EXPECT_EQ(w.cmb_fecha_has->currentText(), "10/02/2026");
    t = genera(w);
    EXPECT_TRUE(t.contains("11111111-1")) << t.toStdString();
    EXPECT_FALSE(t.contains("22222222-2"));
    // The second entry widens the range until both 10/02 and 05/03 fall inside it.
    w.cmb_fecha_has->setCurrentIndex(1);
    t = genera(w);
    EXPECT_TRUE(t.contains("11111111-1") && t.contains("22222222-2")) << t.toStdString();
    // Moving the lower date to 05/03 drops the book of 10/02 again.
    elige(w.cmb_fecha_des, "05/03/2026");
    t = genera(w);
    EXPECT_FALSE(t.contains("11111111-1"));
    EXPECT_TRUE(t.contains("22222222-2"));
}

}  // namespace
