// The mass private contracts of a course: UF in words, who gets a contract (representative
// students, staff, blocked students), the folios kept for good, and the rows and workbook made.

#include "finance/contracts/contratos_masivos.h"
#include "data/contratos.h"

#include "finance/finanzas_fixture.h"
#include "testkit/source_tree.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <thread>

using namespace kalmeo;
using namespace kalmeo::finance;
using kalmeo::test::FinanzasTest;

namespace {

// These functions work without a database, so this is a plain TEST, outside the fixture the later
// tests share.
TEST(ContratosMasivos, UFEnPalabrasYTextos)
{
    // One case of a UF amount as text, the most decimals to speak, and the words expected for it.
    struct Caso {
        const char* uf;
        int decimales;
        const char* palabras;
    };
    // The rows pin the decimal rules. Trailing zeros are dropped, so 4.05 at four places reads
    // "cero cinco" and not "quinientos". A leading zero is spoken before the rest is read as one
    // number, so 0204 gives "cero doscientos cuatro". 45 gets no "coma" at all. With two places
    // 4.05678 is rounded to 4.06, not cut to 4.05.
    const Caso casos[] = {{"4.05", 4, "cuatro coma cero cinco"},
                          {"4.0204", 4, "cuatro coma cero doscientos cuatro"},
                          {"45", 4, "cuarenta y cinco"},
                          {"35.35", 4, "treinta y cinco coma treinta y cinco"},
                          {"4.05678", 2, "cuatro coma cero seis"}};
    for (const Caso& c : casos)
        EXPECT_EQ(PalabrasUF(*Fraccion::deTexto(QString::fromLatin1(c.uf)), c.decimales), QString::fromUtf8(c.palabras)) << c.uf;
    EXPECT_EQ(TextoUF(*Fraccion::deTexto("4.05"), 4), QStringLiteral("UF 4,05.-(cuatro coma cero cinco Unidades de Fomento),"));
    // The product is 4.5 × 10 = 45, a whole number again, so neither the figure nor the words may
    // show a decimal part.
    EXPECT_EQ(TextoUF(*Fraccion::deTexto("4.5") * Fraccion::de(10), 4),
              QStringLiteral("UF 45.-(cuarenta y cinco Unidades de Fomento),"));
    // Only the start is compared: the point as thousands separator, the ".-" and the opening
    // words.
    EXPECT_TRUE(TextoMatricula(185000).startsWith(QStringLiteral("$185.000.-(ciento ochenta y cinco mil")));
    EXPECT_EQ(CodigoEnsenanzaMasivo(QStringLiteral("Educación General Básica")), QStringLiteral("110"));
    // Without a code the name has to match as a whole; a part of it gives an empty result.
    EXPECT_EQ(CodigoEnsenanzaMasivo(QStringLiteral("Básica")), QString());
    // With the picker's code the name's spelling no longer matters; a code outside the table has none.
    EXPECT_EQ(CodigoEnsenanzaMasivo(QStringLiteral("ENSEÑANZA BÁSICA"), QStringLiteral("110")), QStringLiteral("110"));
    EXPECT_EQ(CodigoEnsenanzaMasivo(QStringLiteral("PRE-KINDER"), QStringLiteral("996")), QStringLiteral("996"));
    // A code that is given outranks the name: this name alone yields 110, yet with 410 the result
    // is empty.
    EXPECT_EQ(CodigoEnsenanzaMasivo(QStringLiteral("Educación General Básica"), QStringLiteral("410")), QString());
}

// Test data for four families enrolled in 2025 whose contracts are for 2026. Each family stands
// for one rule: siblings in different courses, a blocked child, staff, and four children.
// AntiguosTest builds on the same rows, so a change here moves the folios and amounts expected in
// both groups of tests.
class MasivosTest : public FinanzasTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first because the inserts below go through the connection it
        // provides.
        FinanzasTest::SetUp();
        cn.execute("INSERT INTO cfg (param, valor, agno) VALUES ('CODVQ', 'QRB001', '') ON DUPLICATE KEY UPDATE valor = 'QRB001'");
        // corre() passes the first of these names without a code, so the spelling matters there.
        // The window test renames it to show that a code makes the name irrelevant.
        cn.execute("INSERT INTO codigos_ensenanza (cod_ens, des_ens, ord_ens) VALUES ('110', 'Educación General Básica', 2), "
                   "('310', 'Educación Media H/C niños y jóvenes', 3)");
        // The code is the one familia() gives each guardian; the contract text shows the commune's
        // name in its place.
        cn.execute("INSERT INTO codigos__geograficos (cod_geo, comuna) VALUES ('13201', 'PUENTE ALTO')");
        cn.execute("INSERT INTO establecimientos (rdb, nom_est, dir_est, nom_sostenedor) VALUES ('1-9', 'Brisa', 'Av. 1', 'Fundación Brisa')");
        // The courses are written as teaching code plus grade, so 1104 is the course a child in
        // grade 3 of 110 moves up to. The prices are the same in all ten rows, which makes a
        // family's amounts a plain multiple: two children give 4.05 × 2 = 8.1 UF and 185000 × 2 =
        // 370000.
        for (const char* curso : {"1104", "1105", "1106", "3102", "3103"})
            for (int agno : {2025, 2026})
                cn.execute("INSERT INTO fnza_descuento (colegio, curso, agno, arancel_base, arancel_base_UF, matricula) "
                           "VALUES ('QRB001', ?, ?, 190000, 4.05, 185000)",
                           {curso, agno});
        // The template has two clauses, so each contract yields two rows: for contract n, counted
        // from 0, row 2n is PRIMERO and row 2n + 1 is TERCERO. The tests index the result on that
        // basis.
        cn.execute("INSERT INTO temp_contrato_tol (txt, cardinal, txt_detalle) VALUES "
                   "('Entre [NOM_COL] y [NOM_APODERADO] ([CI_APO]), de [comunaapoderado], el [FEC_ACTUAL]:\r\n[alumnos]', 'PRIMERO:', ''), "
                   "('Pagos', 'TERCERO:', 'Matrícula [matricula] [linea_1] [linea_2]')");
        // Family 1: children in 3rd basic A (the younger) and 2nd secondary; family 2: one child in
        // 3rd basic A, blocked for 2026; family 3: staff; family 4: four children, the representative in 3A.
        familia("1-1", {{"11-1", "110", 3, "A", "2015-01-01"}, {"12-1", "310", 2, "B", "2010-01-01"}});
        familia("2-2", {{"21-2", "110", 3, "A", "2015-02-02"}});
        familia("3-3", {{"31-3", "110", 3, "A", "2015-03-03"}});
        familia("4-4", {{"41-4", "110", 3, "A", "2015-04-04"}, {"42-4", "110", 4, "A", "2014-01-01"},
                        {"43-4", "110", 5, "A", "2013-01-01"}, {"44-4", "310", 2, "A", "2009-01-01"}});
        // The block is for 2026, the year of the contract, while the child's course and enrolment
        // rows are of 2025.
        cn.execute("INSERT INTO fnza_bloqueados_condicionales (rut, agno) VALUES ('21-2', 2026)");
        // The staff table carries the contract year in its name; a run for a year without such a
        // table ends in a notice, as a later test shows.
        cn.execute("INSERT INTO temp_funcionarios_2026 (rut_apo) VALUES ('3-3')");
    }
    // A child as familia() takes it. The members are filled by position in the braces: RUT,
    // teaching code, grade, course letter and birth date.
    struct Alumno {
        const char* rut;
        const char* ens;
        int gra;
        const char* letra;
        const char* nacimiento;
    };
    // Writes a guardian and the rows that tie the children to 2025: the link, the course, the
    // enrolment and two fee lines. The RUT doubles as first surname, so an expected name can be
    // read off the RUT: guardian 1-1 is "NOMBRE 1-1 X" and child 11-1 is "HIJO 11-1 X".
    void familia(const char* apo, std::initializer_list<Alumno> alumnos)
    {
        cn.execute("INSERT INTO apoderados (rut_apo, noms_apo, ape1_apo, ape2_apo, comuna_apo, dir_apo) VALUES (?, 'NOMBRE', ?, 'X', '13201', 'CALLE 1')",
                   {apo, apo});
        for (const Alumno& a : alumnos) {
            cn.execute("INSERT INTO postulantes (ci_alu, nom_alu, ape_pat_alu, ape_mat_alu, fec_nacalu) VALUES (?, 'HIJO', ?, 'X', ?)",
                       {a.rut, a.rut, a.nacimiento});
            cn.execute("INSERT INTO apo_x_alu (ci_alu, rut_apo, agno) VALUES (?, ?, 2025)", {a.rut, apo});
            cn.execute("INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, activo_alu) VALUES (?, 2025, ?, ?, ?, 'SI')",
                       {a.rut, a.ens, a.gra, a.letra});
            cn.execute("INSERT INTO matriculas (ci_alu, anno_mat, cod_ens, num_gra, activo_alu) VALUES (?, 2025, ?, ?, 'SI')",
                       {a.rut, a.ens, a.gra});
            // Two fee lines per child, 180000 in month 2 and 100000 in month 12, with no payment
            // recorded. AntiguosTest marks them paid before it tests debts.
            cn.execute("INSERT INTO fnza_detalle_mensualidad (run_alu, concepto, mes, agno, monto_total, monto_tot_cuota) "
                       "VALUES (?, 'ct00', 2, 2025, 180000, 180000), (?, 'esco', 12, 2025, 100000, 100000)",
                       {a.rut, a.rut});
        }
    }
    // Runs a course of 2025 in basic education, 3rd A by default. The last field, the teaching
    // code, stays empty, so the course is found through the name.
    ResultadoContratosMasivos corre(int nivel = 3, const char* letra = "A")
    {
        return ContratosMasivos({2025, QStringLiteral("Educación General Básica"), nivel, QString::fromLatin1(letra), QString()}, cn);
    }
};

TEST_F(MasivosTest, RepresentantesFuncionariosBloqueosYCuatroHermanos)
{
    // A folio that exists before the run: family 4 must keep 7, and the next new number has to be
    // 8.
    cn.execute("INSERT INTO fnza_contrato (folio, rut_apo, agno) VALUES (7, '4-4', 2026)");
    const ResultadoContratosMasivos r = corre();
    EXPECT_TRUE(r.avisos.empty());
    ASSERT_EQ(r.contratos, 2);  // family 1 and 4: the blocked child and the staff family stay out
    // Two contracts of two clauses. The check must stop the test on failure, since rows 1 and 3
    // are read by index below.
    ASSERT_EQ(r.filas.size(), 4u);
    const FilaContratoMasivo& tercero1 = r.filas[1];
    EXPECT_EQ(tercero1.ci_apo, QStringLiteral("1-1"));
    EXPECT_EQ(tercero1.folio, QStringLiteral("N° DE OBLIGACIÓN:  0008 - 2026"));  // the year already had folio 7
    EXPECT_EQ(r.filas[3].folio, QStringLiteral("N° DE OBLIGACIÓN:  0007 - 2026"));  // kept
    // Family 1: the secondary child first; two contracts' worth of amounts.
    EXPECT_EQ(tercero1.alumno[0], QStringLiteral("HIJO 12-1 X"));
    // The courses are those of the contract year, one grade above the 2025 rows: 2nd secondary
    // becomes 3rd and 3rd basic becomes 4th.
    EXPECT_EQ(tercero1.curso[0], QStringLiteral("3º Enseñanza Media"));
    EXPECT_EQ(tercero1.curso[1], QStringLiteral("4º Enseñanza Básica"));
    // 4.05 × 2 children is 8.10, printed with a decimal comma and without the final zero. The
    // yearly tuition further down is ten times that, 81.
    EXPECT_EQ(tercero1.valor, QStringLiteral("8,1"));
    EXPECT_TRUE(tercero1.matricula.startsWith(QStringLiteral("$370.000.-(trescientos setenta mil"))) << qPrintable(tercero1.matricula);
    EXPECT_TRUE(tercero1.txt_detalle.contains(QStringLiteral("3.- Colegiatura anual año 2026: UF 81.-(ochenta y un Unidades de Fomento),")))
        << qPrintable(tercero1.txt_detalle);
    EXPECT_TRUE(r.filas[0].txt.startsWith(QStringLiteral("Entre Fundación Brisa y NOMBRE 1-1 X (1-1), de PUENTE ALTO, el ")));
    // The name is padded to 50 characters so that the course column lines up; changing the width
    // breaks this comparison.
    EXPECT_TRUE(r.filas[0].txt.contains(QStringLiteral("\r\nNombre: ") + QStringLiteral("HIJO 12-1 X").leftJustified(50)
                                        + QStringLiteral(" Curso 2026: 3º Enseñanza Media\r\n")));
    // Four children: four names and courses, the eldest in the highest course first.
    const FilaContratoMasivo& tercero4 = r.filas[3];
    // Only the child in 3rd A belongs to the course asked for, yet the contract lists all four
    // siblings.
    EXPECT_EQ(tercero4.alumno, (QStringList{"HIJO 44-4 X", "HIJO 43-4 X", "HIJO 42-4 X", "HIJO 41-4 X"}));
    EXPECT_EQ(tercero4.alumnos, QStringLiteral("HIJO 44-4 X, HIJO 43-4 X, HIJO 42-4 X, HIJO 41-4 X"));
    EXPECT_GT(tercero4.ens2.size(), 300);

    // The report's rows on this connection; the same run again gives the same numbers.
    EXPECT_EQ(numero("SELECT COUNT(*) FROM temp_contratos_masivos WHERE CARDINAL = 'TERCERO:'"), 2);
    // A second run reuses the stored folios instead of taking new ones, so the table still holds
    // two rows for 2026, numbers 7 and 8.
    EXPECT_EQ(corre().filas[1].folio, tercero1.folio);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_contrato WHERE agno = 2026"), 2);

    // The workbook: headers, then one row per contract, clause numbers removed.
    QTemporaryDir dir;
    const QString ruta = dir.filePath("masivos.xlsx");
    EscribeLibroMasivo(r.filas, ruta);
    // An xlsx file is a zip archive of XML, so Python's standard library is enough to read the
    // shared strings and the first sheet. The test needs python3 on the path.
    QProcess py;
    py.start("python3", {"-c", "import zipfile,sys; z=zipfile.ZipFile(sys.argv[1]); "
                               "print(''.join(z.read(n).decode() for n in z.namelist() if 'sharedStrings' in n or 'sheet1' in n))",
                         ruta});
    // Also false when python3 cannot be started, so the test stops here rather than comparing
    // empty output.
    ASSERT_TRUE(py.waitForFinished(20000));
    const QString xml = QString::fromUtf8(py.readAllStandardOutput());
    EXPECT_TRUE(xml.contains(QStringLiteral("parrafo_a")));
    EXPECT_TRUE(xml.contains(QStringLiteral("Colegiatura anual año 2026: UF 81")));
    // The "3.- " seen in the rows above is removed for the workbook only; the text after it stays.
    EXPECT_FALSE(xml.contains(QStringLiteral("3.- Colegiatura")));
}

TEST_F(MasivosTest, UnaComunaConEtiquetasQuedaComoEsta)
{
    // The commune is put in first; the labels its name carries are not the template's.
    cn.execute("UPDATE codigos__geograficos SET comuna = 'P [FEC_ACTUAL]' WHERE cod_geo = '13201'");
    const ResultadoContratosMasivos r = corre();
    ASSERT_FALSE(r.filas.empty());
    // The label inside the commune's name survives as plain text, so inserted values are not
    // searched for labels again. The compared prefix ends just before the template's own
    // [FEC_ACTUAL].
    EXPECT_TRUE(r.filas[0].txt.startsWith(
        QStringLiteral("Entre Fundación Brisa y NOMBRE 1-1 X (1-1), de P [FEC_ACTUAL], el ")))
        << qPrintable(r.filas[0].txt);
}

// Each refusal gives exactly one notice, and the counts of fnza_contrato show that none of them
// uses up a folio.
TEST_F(MasivosTest, CursosRechazadosVaciosYSinTablaDeFuncionarios)
{
    // The teaching type is accepted here; it is the grade, the last secondary year, that is
    // refused, as those students have no next course.
    const ResultadoContratosMasivos cuartos =
        ContratosMasivos({2025, QStringLiteral("Educación Media H/C niños y jóvenes"), 4, QStringLiteral("A"), QString()}, cn);
    ASSERT_EQ(cuartos.avisos.size(), 1u);
    EXPECT_EQ(cuartos.avisos[0].text, QStringLiteral("Cuartos Medios NO son validos"));

    // A name unlike the expected spelling, with no code to settle it, is refused instead of
    // guessed at.
    const ResultadoContratosMasivos otraEnsenanza = ContratosMasivos({2025, QStringLiteral("ENSEÑANZA BÁSICA"), 3, QStringLiteral("A"), QString()}, cn);
    EXPECT_EQ(otraEnsenanza.contratos, 0);
    ASSERT_EQ(otraEnsenanza.avisos.size(), 1u);
    EXPECT_EQ(otraEnsenanza.avisos[0].text, QStringLiteral("La enseñanza «ENSEÑANZA BÁSICA» no tiene contratos masivos."));
    // Here the code is given but has no mass contracts; the notice still quotes the name, not the
    // code.
    const ResultadoContratosMasivos tecnica =
        ContratosMasivos({2025, QStringLiteral("ENSEÑANZA MEDIA T-P"), 3, QStringLiteral("A"), QStringLiteral("410")}, cn);
    ASSERT_EQ(tecnica.avisos.size(), 1u);
    EXPECT_EQ(tecnica.avisos[0].text, QStringLiteral("La enseñanza «ENSEÑANZA MEDIA T-P» no tiene contratos masivos."));
    EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_contrato"), 0);

    // A course without students is reported as well, so an empty result does not pass in silence.
    const ResultadoContratosMasivos vacio = corre(3, "Z");
    EXPECT_EQ(vacio.contratos, 0);
    EXPECT_EQ(vacio.avisos.size(), 1u);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_contrato"), 0);

    // The setting moves the contract year from 2026 to 2031, for which there is no staff table. It
    // comes last because it would change the year of any run after it.
    cn.execute("INSERT INTO cfg (param, valor, agno) VALUES ('CONTRATO_ANNO', '2031', '')");
    const ResultadoContratosMasivos sinTabla = corre();
    ASSERT_EQ(sinTabla.avisos.size(), 1u);
    EXPECT_TRUE(sinTabla.avisos[0].text.contains(QStringLiteral("temp_funcionarios_2031")));
    EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_contrato"), 0);
}

// Two connections take folios for the same year at the same time, for 40 different guardians, to
// show that the numbering holds between workstations.
TEST_F(MasivosTest, DosEstacionesNoRepitenFolios)
{
    // The thread gets a connection of its own; cn stays with the main thread.
    auto otra = db.openAnother();
    std::vector<qint64> a, b;
    // The lambda holds references to locals, so the thread must be joined before they go. Avoid an
    // ASSERT between here and join(): it would return from the test with the thread still running,
    // and destroying it then ends the program.
    std::thread t([&] {
        for (int i = 0; i < 20; ++i)
            b.push_back(data::AsignaFolioContrato(QStringLiteral("B-%1").arg(i), 2030, *otra));
    });
    for (int i = 0; i < 20; ++i)
        a.push_back(data::AsignaFolioContrato(QStringLiteral("A-%1").arg(i), 2030, cn));
    t.join();
    // 40 distinct numbers with a maximum of 40 mean 1 to 40 without a repeat or a gap.
    EXPECT_EQ(numero("SELECT COUNT(DISTINCT folio) FROM fnza_contrato WHERE agno = 2030"), 40);
    EXPECT_EQ(numero("SELECT MAX(folio) FROM fnza_contrato WHERE agno = 2030"), 40);
    // Asking again for the same guardian and year returns the first number, not number 41.
    EXPECT_EQ(data::AsignaFolioContrato(QStringLiteral("A-3"), 2030, cn), a[3]);
}

}  // namespace

#include "common/conexion.h"
#include "common/login_state.h"
#include "common/ui/documentos.h"
#include "common/ui/informes.h"
#include "finance/contracts/ui/form_circular_matricula.h"
#include "testkit/pdf_text.h"
#include "testkit/scripted_dialogs.h"

#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QTest>

namespace {

// Stands in for the preview window: when the report would be shown, it is written to a PDF whose
// text the test can read.
class PdfDelInforme final : public platform::report::ReportControl::Presenter {
public:
    // Keeps a reference to the control, which therefore has to outlive this object.
    explicit PdfDelInforme(platform::report::ReportControl& cr, QString ruta) : cr_(cr), ruta_(std::move(ruta)) {}
    // The viewer passed in is not used and is destroyed on return; the export runs on the control
    // itself.
    void preview(std::unique_ptr<platform::report::ReportViewer>) override { cr_.exportPdf(ruta_); }
    void print(const platform::report::ReportDocument&, const QString&) override {}

private:
    platform::report::ReportControl& cr_;
    QString ruta_;
};

TEST_F(MasivosTest, LaVentanaMuestraLosContratosDelCursoYEntregaLaPlanilla)
{
    // The window works from the global session and connection, so both are pointed at the test
    // database before it is created.
    auto& s = common::loginState();
    s.RutaApp = kalmeo::test::sourceDir() + QLatin1Char('/');
    s.ServidorBD = db.account().server;
    s.BaseDatosConectada = db.name();
    common::ConexionBD = db.shared();
    common::ConfiguraDSN(QString::fromLatin1(common::kReportDataSourceName), db.account().server.toUpper(), db.name(),
                         db.account().user, QString());
    QStringList abiertos;
    // Replaces the opening of documents with a list of paths, so no spreadsheet program starts.
    // The handler refers to a local list, hence the previous one is put back at the end.
    auto previo = common::setAbreDocumento([&](const QString& ruta) {
        abiertos << ruta;
        return true;
    });
    // The demo campus's catalogue spells the teaching types its own way: the picker's code carries the run.
    cn.execute("UPDATE codigos_ensenanza SET des_ens = 'ENSEÑANZA BÁSICA' WHERE cod_ens = '110'");
    {
        // The inner block destroys the window before the shared connection is released below.
        Form_circular_matricula w;
        auto* anno = w.findChild<QComboBox*>("IC_Agno");
        anno->setCurrentText("2025");
        // Setting the text in code does not emit activated, which Qt sends for a user's choice.
        // Without the explicit signal the boxes that depend on this one would not be filled.
        emit anno->activated(anno->currentIndex());
        EXPECT_EQ(w.findChild<QComboBox*>("IC_Ensenanza")->currentText(), QStringLiteral("ENSEÑANZA BÁSICA"));
        auto* nivel = w.findChild<QComboBox*>("IC_Nivel");
        nivel->setCurrentText("3");
        emit nivel->activated(nivel->currentIndex());
        EXPECT_EQ(w.findChild<QComboBox*>("IC_Letra")->currentText(), QStringLiteral("A"));

        QTemporaryDir dir;
        const QString pdf = dir.filePath("masivos.pdf");
        PdfDelInforme presentador(w.informe(), pdf);
        w.informe().setPresenter(&presentador);
        {
            kalmeo::test::ScriptedDialogs cajas;  // no box: the run tells nothing when all goes well
            QTest::mouseClick(w.findChild<QPushButton*>("Btn_Ver_Lista"), Qt::LeftButton);
        }
        const QString t = kalmeo::test::pdfText(pdf);
        // No folio is stored beforehand in this test, so numbering starts at 1.
        EXPECT_TRUE(t.contains(QStringLiteral("0001 - 2026"))) << qPrintable(t);
        EXPECT_TRUE(t.contains(QStringLiteral("Colegiatura anual año 2026: UF 81"))) << qPrintable(t);
        EXPECT_TRUE(t.contains(QStringLiteral("NOMBRE 4-4 X"))) << qPrintable(t);
        // An optional aid for looking at the result: with the variable set, a page image of the
        // PDF is saved to that path.
        const QString png = QString::fromLocal8Bit(qgetenv("KALMEO_MASIVO_PNG"));
        if (!png.isEmpty())
            kalmeo::test::pdfPageImage(pdf, 1, 60).save(png);
        ASSERT_EQ(abiertos.size(), 1);
        EXPECT_TRUE(QFile::exists(abiertos[0]));
        // The workbook is not written to the test's temporary folder, so it is removed by hand.
        QFile::remove(abiertos[0]);
    }
    common::setAbreDocumento(previo);
    common::clearReportDataSources();
    common::ConexionBD.reset();
}

}  // namespace

namespace {

// Extends the four families for the contract of a single returning guardian. Debts are cleared at
// the start, so each test adds just the debt it is about.
class AntiguosTest : public MasivosTest {
protected:
    void SetUp() override
    {
        MasivosTest::SetUp();
        cn.execute("INSERT INTO cfg (param, valor, agno) VALUES ('CONTRATO_ANTIGUOS_ANNO', '2025', '')");
        // These rows make the three RUTs guardians of 2025; one without such a row, like 9-9, gets
        // the "No Apoderado" notice.
        for (const char* apo : {"1-1", "4-4", "5-5"})
            cn.execute("INSERT INTO fnza_mensualidad (run_apo, colegio, mes, agno, monto_mens) VALUES (?, 'QRB001', 3, 2025, 1)", {apo});
        familia("5-5", {{"51-5", "310", 4, "A", "2007-01-01"}});
        // A third clause made only of amounts, so a contract here has three rows and this one is
        // row 2. For family 1 the [arancel] value is 190000 × 10 × 2 + 370000 = 4170000.
        cn.execute("INSERT INTO temp_contrato_tol (txt, cardinal, txt_detalle) VALUES "
                   "('Valores', 'TERCERO:', 'M [matricula] C [mensualidad] A [arancel]')");
        // Has to follow the last familia() call; fee lines added later would stay unpaid and 5-5
        // would be refused for debt instead of for its course.
        cn.execute("UPDATE fnza_detalle_mensualidad SET monto_abono = monto_tot_cuota");  // nobody owes anything
    }
    // The first notice, or an empty string when there is none, so that a run which unexpectedly
    // succeeds fails the comparison instead of reading past the end.
    QString aviso(const ResultadoContratosMasivos& r) { return r.avisos.empty() ? QString() : r.avisos[0].text; }
};

TEST_F(AntiguosTest, UnApoderadoAntiguoTieneSuContratoONoYPorQue)
{
    EXPECT_EQ(aviso(ContratoAntiguo("9-9", {}, cn)), QStringLiteral("Rut No es valido o No Apoderado el 2025"));
    EXPECT_EQ(aviso(ContratoAntiguo("", {}, cn)), QStringLiteral("Rut No es valido o No Apoderado el 2025"));
    // Only a student in the last secondary year: nothing eligible.
    EXPECT_EQ(aviso(ContratoAntiguo("5-5", {}, cn)), QStringLiteral("Rut No es valido o esta con deuda"));

    const ResultadoContratosMasivos r = ContratoAntiguo("1-1", {}, cn);
    ASSERT_EQ(r.contratos, 1) << qPrintable(aviso(r));
    ASSERT_EQ(r.filas.size(), 3u);
    EXPECT_EQ(r.filas[0].folio, QStringLiteral("N° DE OBLIGACIÓN:  0001 - 2026"));
    EXPECT_TRUE(r.filas[0].txt.contains(QStringLiteral(":\r\nNombre: ") + QStringLiteral("HIJO 12-1 X").leftJustified(50)
                                        + QStringLiteral(" Curso 2026: 3º Enseñanza Media\r\nNombre: ")))
        << qPrintable(r.filas[0].txt);
    // 185000 + 185000 enrolment; 1900000 × 2 tuition; 4.05 × 2 UF a month.
    EXPECT_EQ(r.filas[2].txt_detalle, QStringLiteral("M 370.000 C 8,1 A 4.170.000"));
    EXPECT_EQ(ContratoAntiguo("1-1", {}, cn).filas[0].folio, r.filas[0].folio);  // kept

    // A blacklisted student is left out, his sibling stays.
    const ResultadoContratosMasivos sinUno = ContratoAntiguo("1-1", {QStringLiteral("11-1")}, cn);
    // The second argument lists the blacklisted students' RUTs; it shortens the list of children
    // without refusing the contract.
    EXPECT_FALSE(sinUno.filas[0].txt.contains(QStringLiteral("HIJO 11-1")));
    EXPECT_TRUE(sinUno.filas[0].txt.contains(QStringLiteral("HIJO 12-1")));

    // A blacklisted guardian is refused.
    cn.execute("INSERT INTO fnza_lista_negra_apoderados (ci_apo, bloqueado) VALUES ('1-1', 1)");
    // A blocked guardian gets the same notice as one with debts, so the text alone does not tell
    // the two apart.
    EXPECT_EQ(aviso(ContratoAntiguo("1-1", {}, cn)), QStringLiteral("Rut No es valido o esta con deuda"));
}

TEST_F(AntiguosTest, LosLimitesDeDeudaSonPorAlumno)
{
    struct Caso {
        qint64 abonoMatricula;  // of 180000 in month 2 of the year
        bool contrato;
    };
    // The limit for the current year is 100000 and counts as reached: 180000 - 80000 = 100000
    // refuses, while 180000 - 80001 = 99999 passes.
    for (const Caso& c : {Caso{80000, false}, Caso{80001, true}}) {
        cn.execute("UPDATE fnza_detalle_mensualidad SET monto_abono = ? WHERE run_alu = '41-4' AND concepto = 'ct00'",
                   {c.abonoMatricula});
        EXPECT_EQ(ContratoAntiguo("4-4", {}, cn).contratos == 1, c.contrato) << c.abonoMatricula;
    }
    // Two students owing 60000 each: no single one reaches the limit.
    cn.execute("UPDATE fnza_detalle_mensualidad SET monto_abono = 120000 WHERE run_alu IN ('41-4', '42-4') AND concepto = 'ct00'");
    // Together they owe 120000, above the limit, so adding up the family's debts would wrongly
    // refuse this contract.
    EXPECT_EQ(ContratoAntiguo("4-4", {}, cn).contratos, 1);
    // An earlier year: 90000 refuses, whatever the month; the detail counts once although the
    // student had two course rows that year.
    cn.execute("INSERT INTO apo_x_alu (ci_alu, rut_apo, agno) VALUES ('43-4', '4-4', 2015)");
    // Two course rows for one year would double the 45000 to 90000, exactly the refusing amount,
    // if the fee lines were joined to them row by row.
    cn.execute("INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, activo_alu) VALUES "
               "('43-4', 2015, '110', 1, 'A', 'SI'), ('43-4', 2015, '110', 1, 'B', 'SI')");
    cn.execute("INSERT INTO fnza_detalle_mensualidad (run_alu, concepto, mes, agno, monto_total, monto_tot_cuota) "
               "VALUES ('43-4', 'esco', 11, 2015, 45000, 45000)");
    EXPECT_EQ(ContratoAntiguo("4-4", {}, cn).contratos, 1);  // 45000, counted once
    cn.execute("UPDATE fnza_detalle_mensualidad SET monto_total = 90000, monto_tot_cuota = 90000 WHERE run_alu = '43-4' AND agno = 2015");
    // 90000 refuses for 2015 although 99999 was accepted for 2025: earlier years have a lower
    // limit.
    EXPECT_EQ(aviso(ContratoAntiguo("4-4", {}, cn)), QStringLiteral("Rut No es valido o esta con deuda"));
}

}  // namespace

#include "finance/contracts/ui/form_contrato_antiguos.h"

#include <QLineEdit>

namespace {

// The blacklists are expected in a database on the central server; when it cannot be reached, the
// window must say so and stop rather than go on without them.
TEST_F(AntiguosTest, SinLaBaseCompartidaLaVentanaLoDiceYNoGeneraNada)
{
    auto& s = common::loginState();
    // A full copy of the session, taken before the change, so the later tests get it back as it
    // was.
    const common::LoginState previo = s;
    // Names ending in .invalid are reserved and never resolve, so the connection fails on any
    // machine.
    s.ServidorBD = QStringLiteral("servidor-central.invalid");
    // The campus connection works, which leaves the shared database as the only thing out of
    // reach.
    common::ConexionBD = db.shared();
    {
        Form_contrato_antiguos w;
        w.findChild<QLineEdit*>("txt_rut")->setText("1-1");
        kalmeo::test::ScriptedDialogs cajas;
        cajas.expectMessage(QStringLiteral("comunes_kalmeo en el servidor servidor-central.invalid"));
        QTest::mouseClick(w.findChild<QPushButton*>("Command1"), Qt::LeftButton);
    }
    // The stop comes before a folio is assigned, so the failed attempt leaves no gap in the
    // numbering.
    EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_contrato"), 0);
    common::ConexionBD.reset();
    s = previo;
}

}  // namespace
