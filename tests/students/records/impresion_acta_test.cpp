/*
 * Checks the printed course record and the student certificate from database rows to rendered
 * page. The tests load the same course with cargaCuartoMedio, let PreparaActa or
 * PreparaCertificado turn it into a data file and a list of formulas, and bind both to an .rpt
 * form through controlCon. Assertions then look at the formulas, at the text or word positions of
 * an exported PDF, or at the pages of a built document. The prepared data file must outlive the
 * rendering, and the test deletes it afterwards. The last test needs no database: it feeds plan
 * codes straight to PlanDeCertificado.
 */
#include "students/records/impresion_acta.h"

#include "common/login_state.h"
#include "platform/ui/report/report_control.h"
#include "platform/ui/report/report_document.h"
#include "students/records/acta_curso.h"
#include "students/records/certificado_acta.h"
#include "testkit/pdf_text.h"
#include "testkit/source_tree.h"
#include "testkit/test_database.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

namespace kalmeo::students {
namespace {

// A fourth year of secondary education already on the record: 30 students, the fifth of them
// without a known commune; subject 5 in column 5 with its teacher; campus QRD001.
void cargaCuartoMedio(platform::Connection& cn)
{
    // Subjects 5 and 9 get grades for each student below, 13 for the first student alone, and 7
    // for nobody although it has a teacher, which is what the warning test relies on. School,
    // year, teaching code, grade and letter repeat the key built in cuartoMedio(), so the two must
    // change together.
    for (const char* s : {
             "INSERT INTO establecimientos (rdb, nom_est, localidad_est, num_res_rec_ofi_est, fec_res_rec_ofi_est, nom_dir, "
             "ape_pat_dir, ape_mat_dir, nom_dir_sub, ape_pat_dir_sub, ape_mat_dir_sub) VALUES ('12345-6', 'COLEGIO BRISA', "
             "'SANTIAGO', '1234', NULL, 'LUIS', 'ROJAS', 'MORA', 'ELENA', 'VIDAL', 'PAZ')",
             "INSERT INTO codigos__geograficos (cod_geo, region, provincia, comuna) VALUES ('13101', 'METROPOLITANA', "
             "'SANTIAGO', 'SANTIAGO')",
             "INSERT INTO acta_inf_cur (RBD, AGNO, COD_ENS, COD_GRA, LET_CUR, COD_DEV, COD_PPP, COD_PLA, RUN_DOC) VALUES "
             "('12345-6', '2026', '310', '4', 'A', '00832001', '271999', '272001', '08888888-8')",
             "INSERT INTO acta_act_cur (RBD, AGNO, COD_ENS, COD_GRA, LET_CUR, PRO_JEF) VALUES ('12345-6', '2026', '310', "
             "'4', 'A', 'JUAN MUÑOZ LARA')",
             "INSERT INTO acta_sub_sec (RBD, AGNO, NUM_GRA, ORD_ASI, COD_SEC, COD_ASI, DES_SEC, DES_ASI) VALUES "
             "('12345-6', '2026', '4', 5, 5, 5, 'HISTORIA', 'HISTORIA Y GEOGRAFIA'), "
             "('12345-6', '2026', '4', 32, 9, 9, 'ARTES', 'ARTES VISUALES'), "
             "('12345-6', '2026', '4', 1, 13, 13, 'RELIGION', 'RELIGION'), "
             "('12345-6', '2026', '4', 7, 7, 7, 'FILOSOFIA', 'FILOSOFIA')",
             "INSERT INTO acta_doc_sub (RBD, AGNO, COD_ENS, COD_GRA, LET_CUR, COD_ASI, RUN_DOC, APE_PAT, APE_MAT, NOMBRES, "
             "COD_SIT) VALUES ('12345-6', '2026', '310', '4', 'A', '5', '08888888-8', 'MUÑOZ', 'LARA', 'JUAN', "
             "'PROFESOR DE HISTORIA'), ('12345-6', '2026', '310', '4', 'A', '7', '07777777-7', 'SIN', 'ALUMNOS', 'X', 'Y')",
         })
        cn.execute(s);
    for (int i = 1; i <= 30; ++i) {
        // The digit after the dash is just i % 10, so student 3 is 10000003-3 and student 30 is
        // 10000030-0. Later tests look students up by these literal values.
        const QString run = QStringLiteral("%1-%2").arg(10000000 + i).arg(i % 10);
        // The two-digit padding makes alphabetical order agree with i: APELLIDO02 sorts before
        // APELLIDO10. Student 7 carries an apostrophe, the character that would end a
        // single-quoted literal, to show that the name reaches the printed page whole.
        cn.execute("INSERT INTO hist_alumno (run_alu, APE_PAT, APE_MAT, NOMBRES, COD_SEX, FEC_NAC) VALUES (?, ?, 'PAZ', ?, 'F', "
                   "'2008-05-05')",
                   {run, QStringLiteral("APELLIDO%1").arg(i, 2, 10, QLatin1Char('0')),
                    i == 7 ? QStringLiteral("D'AMICO") : QStringLiteral("NOMBRE")});
        // 99999 has no row in codigos__geograficos, where 13101 is the single code loaded; a
        // lookup that demanded a match would drop student 5 from the record.
        cn.execute("INSERT INTO acta_nomina (RBD, AGNO, run_alu, FEC_MAT, FEC_RET, COD_COM) VALUES ('12345-6', '2026', ?, "
                   "'2026-03-01', '0000-00-00', ?)",
                   {run, i == 5 ? QStringLiteral("99999") : QStringLiteral("13101")});
        cn.execute("INSERT INTO acta_sit_pro (RBD, AGNO, COD_ENS, COD_GRA, LET_CUR, run_alu, PRO_GEN, POR_ASI, OBSERVA, SIT_FIN) "
                   "VALUES ('12345-6', '2026', '310', '4', 'A', ?, 5.8, 92.5, ' ', 'P')",
                   {run});
        // Two grades per student, in subjects 5 and 9. Subject 9 has ORD_ASI 32, so its 6.1
        // belongs in column 32: the column follows the order number and not the subject code.
        cn.execute("INSERT INTO acta_ant_aca (RBD, AGNO, COD_ENS, COD_GRA, LET_CUR, run_alu, COD_ASI, NOTA, CONCE, AL_EXI) "
                   "VALUES ('12345-6', '2026', '310', '4', 'A', ?, 5, 5.8, ' ', ' '), "
                   "('12345-6', '2026', '310', '4', 'A', ?, 9, 6.1, ' ', ' ')",
                   {run, run});
        // Religion is graded by the concept MB with a NOTA of 0. Giving it to student 1 alone lets
        // the certificate test notice a value left over when student 7 is prepared next.
        if (i == 1)
            cn.execute("INSERT INTO acta_ant_aca (RBD, AGNO, COD_ENS, COD_GRA, LET_CUR, run_alu, COD_ASI, NOTA, CONCE, AL_EXI) "
                       "VALUES ('12345-6', '2026', '310', '4', 'A', ?, 13, 0, 'MB', ' ')",
                       {run});
    }
}

CursoImpresion cuartoMedio()
{
    CursoImpresion c;
    // School, year, teaching code, grade and letter, in that order; the values have to equal those
    // in the acta_* rows for the course to be found.
    c.clave = {"12345-6", "2026", "310", "4", "A"};
    c.descripcionEnsenanza = "Enseñanza Media H-C";
    c.cursoTexto = "4º A";
    // The totals are handed over as ready-made text, not counted from the rows, so the 30 here has
    // to be kept in step with the loop that inserts the students.
    c.totales = {"30", "0", "0", "30", "30", "0", "0", "0"};
    c.encActa = "MARIA";
    c.obsActa = "SIN OBSERVACIONES";
    return c;
}

// Fills a report control the way the tests share it: formulas numbered from 0 in list order, the
// form taken from the source tree, and the prepared file as data file 0. The control reads that
// file when it renders, so the caller may delete it only after exportPdf or build.
platform::report::ReportControl controlCon(const QString& plantilla, const QString& base, const QStringList& formulas)
{
    platform::report::ReportControl rc;
    for (int i = 0; i < formulas.size(); ++i)
        rc.setFormula(i, formulas[i]);
    rc.setReportFileName(kalmeo::test::sourceDir() + plantilla);
    rc.setDataFile(0, base);
    return rc;
}

TEST(ImpresionActa, ThirtyStudentsFillTheFormAtQRD001)
{
    test::TestDatabase db;
    cargaCuartoMedio(db.connection());
    AjustesActa ajustes;
    ajustes.campus = "QRD001";
    // A second connection does the preparing, so the result depends on rows stored in the database
    // and not on anything held by the connection that inserted them.
    const ActaPreparada a = PreparaActa(cuartoMedio(), ajustes, *db.openAnother());
    EXPECT_TRUE(a.plantilla.endsWith("acta3y4medios.rpt"));
    EXPECT_EQ(a.lineas, 30);
    // Comparing the whole list also proves that no other subject is reported: 9 has grades but no
    // teacher and 13 has one graded student, yet neither gives a warning.
    EXPECT_EQ(a.avisos, QStringList{"Problema con Sub Sector 7"});
    EXPECT_TRUE(a.formulas.contains("Sit_Aca05= 'PROFESOR DE HISTORIA'"));
    EXPECT_TRUE(a.formulas.contains("NOTA32={DETALLE.NOTALU32}"));
    EXPECT_FALSE(a.formulas.contains("Observaciones ={DETALLE.OBS}"));
    EXPECT_TRUE(a.formulas.contains("dir_sub='Directora Subrogante'"));
    // The school's row names both LUIS ROJAS MORA and ELENA VIDAL PAZ; when the substitute's
    // columns are filled, her name is the one printed, given name first and then both surnames.
    EXPECT_TRUE(a.formulas.contains("NombreDirector='ELENA VIDAL PAZ'"));
    EXPECT_TRUE(a.formulas.contains("YearRecCon='9999'"));
    EXPECT_TRUE(a.formulas.contains("TipoPlan='DECRETO'"));

    QTemporaryDir carpeta;
    const QString pdf = carpeta.filePath("acta.pdf");
    controlCon("/rpt/acta3y4medios.rpt", a.baseDatos, a.formulas).exportPdf(pdf);
    QFile::remove(a.baseDatos);
    const QString texto = kalmeo::test::pdfText(pdf);
    EXPECT_TRUE(texto.contains("APELLIDO05 PAZ NOMBRE")) << "a student without a known commune still prints";
    EXPECT_TRUE(texto.contains("APELLIDO30"));
    // The 30 students are followed by 24 numbered lines without a student, 30 + 24 = 54, while
    // a.lineas stays at 30.
    EXPECT_TRUE(texto.contains("54")) << "empty lines up to 54";
    EXPECT_TRUE(texto.contains("PROFESOR DE HISTORIA"));
    EXPECT_TRUE(texto.contains("Directora Subrogante"));
    EXPECT_TRUE(texto.contains("ARTES VISUALES")) << "column 32";
    // Stored with a decimal point, 6.1 and 92.5 must come out with a decimal comma.
    EXPECT_TRUE(texto.contains("6,1"));
    EXPECT_TRUE(texto.contains("92,5"));
}

// The longest names the record holds stay in their columns on both forms: the student's name
// left of the RUN, the commune left of the first grade; the RUN shows whole in its own column.
// (Sorted by name, the student is the course's last, number 30.)
TEST(ImpresionActa, ALongNameAndCommuneStayInTheirColumns)
{
    test::TestDatabase db;
    cargaCuartoMedio(db.connection());
    db.connection().execute("UPDATE hist_alumno SET APE_PAT = 'FERNÁNDEZ-ÑÚÑEZ DE LA FUENTE', NOMBRES = 'MARÍA JOSÉ DE "
                            "LOS ÁNGELES' WHERE run_alu = '10000003-3'");
    db.connection().execute("UPDATE codigos__geograficos SET comuna = 'PEDRO AGUIRRE CERDA' WHERE cod_geo = '13101'");
    const ActaPreparada a = PreparaActa(cuartoMedio(), AjustesActa{}, *db.openAnother());
    // Twips of the forms to points of the PDF: the left margin, then the columns' left edges.
    const auto punto = [](int twips) { return (500 + twips) / 20.0; };
    QTemporaryDir carpeta;
    // One prepared file serves both forms, so it is removed after the loop. The PDF is overwritten
    // on each pass, which is fine because its words are read before the next export.
    for (const char* plantilla : {"/rpt/acta3y4medios.rpt", "/rpt/ACTA1.rpt"}) {
        const QString pdf = carpeta.filePath("acta.pdf");
        controlCon(plantilla, a.baseDatos, a.formulas).exportPdf(pdf);
        const auto palabras = test::pdfWords(pdf);
        const test::PdfWord* run = nullptr;
        for (const auto& w : palabras)
            if (w.page == 1 && w.text == "10000003-3")
                run = &w;
        // Must stop the test here, since the pointer is dereferenced from the next line on.
        ASSERT_NE(run, nullptr) << plantilla;
        // Twenty twips make a point, so the RUN column runs from (500 + 2800) / 20 = 165 to (500 +
        // 3700) / 20 = 210 points, with half a point of tolerance for rounding.
        EXPECT_GE(run->x0, punto(2800) - 0.5) << plantilla;
        EXPECT_LE(run->x1, punto(3700) + 0.5) << plantilla;
        QStringList nombre, comuna;
        for (const auto& w : palabras) {
            // Keeps the words on the RUN's own line, within 1.5 points of its top, and left of 310
            // points, where the grades begin.
            if (w.page != 1 || std::abs(w.y0 - run->y0) > 1.5 || w.x0 >= punto(5700))
                continue;
            // A word is assigned to a column by its left edge; the check on its right edge then
            // catches one that starts inside and runs over. Words from 165 up to 260 points, the
            // RUN among them, fall in neither list.
            if (w.x0 < punto(2800)) {
                nombre << w.text;
                EXPECT_LE(w.x1, punto(2800) + 0.5) << plantilla << " " << w.text.toStdString();
            } else if (w.x0 >= punto(4700)) {
                comuna << w.text;
                EXPECT_LE(w.x1, punto(5700) + 0.5) << plantilla << " " << w.text.toStdString();
            }
        }
        // The leading 30 is the line number, which shares the space left of the RUN. Comparing the
        // joined words also exposes a name that was cut or wrapped to another line.
        EXPECT_EQ(nombre.join(' '), "30 FERNÁNDEZ-ÑÚÑEZ DE LA FUENTE PAZ MARÍA JOSÉ DE LOS ÁNGELES") << plantilla;
        EXPECT_EQ(comuna.join(' '), "PEDRO AGUIRRE CERDA") << plantilla;
    }
    QFile::remove(a.baseDatos);
}

TEST(ImpresionActa, TwoCertificatesKeepNothingOfEachOther)
{
    test::TestDatabase db;
    cargaCuartoMedio(db.connection());
    // Both certificates go through this one connection and the same entry, with only run and name
    // replaced, so leftovers of the first would have a way into the second.
    auto cn = db.openAnother();
    EntradaCertificado e;
    e.clave = {"12345-6", "2026", "310", "4", "A"};
    e.descripcionEnsenanza = "Enseñanza Media H-C";
    e.nomEst = "COLEGIO BRISA";
    QStringList textos;
    for (const auto& [run, nombre] : {std::pair{QStringLiteral("10000001-1"), QStringLiteral("APELLIDO01 PAZ NOMBRE")},
                                      std::pair{QStringLiteral("10000007-7"), QStringLiteral("APELLIDO07 PAZ D'AMICO")}}) {
        e.run = run;
        e.nombre = nombre;
        const CertificadoPreparado c = PreparaCertificado(e, {}, *cn);
        auto rc = controlCon("/rpt/cert_alu.rpt", c.baseDatos, c.formulas);
        const auto documento = rc.build();
        QStringList paginas;
        for (int p = 0; p < documento->pageCount(); ++p)
            paginas << documento->pageTexts(p);
        textos << paginas.join('\n');
        QFile::remove(c.baseDatos);
    }
    EXPECT_TRUE(textos[0].contains("Muy Bueno"));
    EXPECT_FALSE(textos[1].contains("Muy Bueno")) << "religion is not carried to the next certificate";
    EXPECT_TRUE(textos[1].contains("APELLIDO07 PAZ D'AMICO"));
    EXPECT_TRUE(textos[1].contains("Obtiene  Licencia de Enseñanza Media Humanístico-Científica"));
    // The average 5.8 written out in words, digit by digit.
    EXPECT_TRUE(textos[1].contains("Cinco, Ocho"));

    e.run = "99999999-9";
    e.nombre = "NADIE";
    EXPECT_THROW(PreparaCertificado(e, {}, *cn), ErrorActa) << "a student without a situation row: a message naming him";
}

TEST(ImpresionActa, ThePlanSentenceOfACertificate)
{
    struct Caso {
        QString ppp, pla, codEns, grado, rbdDecreto, tipo, decreto;
    };
    // The last four digits of a code are the year and those before them the number: 271999 gives
    // 27 de 1999. Equal codes yield the R. Ex. wording, different ones the decree followed by REX
    // and the first code, and a blank first code the fallback text.
    const Caso casos[] = {
        {"271999", "271999", "110", "2", "", "de acuerdo al  Plan de Estudios aprobado por R. Ex. Nº", "27 de 1999"},
        {"271999", "102002", "110", "2", "12345-6", "de acuerdo al  Plan de Estudios aprobado por Decreto Nº",
         "10 de 2002 REX 27/1999"},
        {"271999", "102002", "110", "5", "", "de acuerdo al  Plan de Estudios aprobado por Decreto Nº", "10 de 2002 REX 27/1999"},
        {"271999", "102002", "310", "1", "", "de acuerdo al  Plan de Estudios aprobado por Decreto Nº", "10 de 2002 REX 27/1999"},
        {" ", "102002", "110", "1", "", "de acuerdo al  Plan de Estudios aprobado por Quien Sabe Nº", "Falta que lo ingresen"},
    };
    for (const Caso& c : casos) {
        const PlanCertificado p = PlanDeCertificado(c.ppp, c.pla, {"12345-6", "2026", c.codEns, c.grado, "A"}, c.rbdDecreto);
        EXPECT_EQ(p.tipoplanEst, c.tipo) << c.codEns.toStdString() << c.grado.toStdString();
        EXPECT_EQ(p.decreto, c.decreto);
    }
}

}  // namespace
}  // namespace kalmeo::students
