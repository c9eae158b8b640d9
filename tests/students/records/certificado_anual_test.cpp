/*
 * Checks the yearly grade certificate, from the wording rules to the values handed to the print
 * template. The rule functions are tested alone with tables of cases; the rest runs on the
 * database of ActasTest. There AlumnoCertificadoDeRun or AlumnosCertificado finds the students,
 * CalculaCertificado builds a certificate for one of them, and FormulasCertificado and
 * EscribeMatriz turn it into template formulas and a file of subject rows. The year is passed at
 * each of these database steps and has to be the same one throughout.
 */
#include "students/records/certificado_anual.h"

#include "students/records/actas_fixture.h"

#include <QFile>

namespace kalmeo::students {
namespace {

TEST(CertificadoAnualReglas, GradesReligionWordingAndDecrees)
{
    struct CasoNota {
        std::optional<QString> pg;
        bool eximido;
        bool individual;
        const char* texto;
        const char* palabras;
    };
    // A grade is shown when it has at most one decimal: "6" becomes "6,0", while "6.55" gives a
    // blank. The words are the two digits joined by ", ", which is why a blank grade still leaves
    // that separator. A null grade or an exemption gives "EX" in either mode, but "0.0" without an
    // exemption does so only for an individual certificate.
    const CasoNota notas[] = {
        {"6", false, false, "6,0", "Seis, Cero"},  {"6.5", false, false, "6,5", "Seis, Cinco"},
        {std::nullopt, false, false, "EX", "EXIMIDO(A)"}, {"6.55", false, false, "", ", "},
        {"0.0", false, false, "", ", "},           {"0.0", false, true, "EX", "EXIMIDO(A)"},
        {"5.0", true, false, "EX", "EXIMIDO(A)"},   {"0.0", true, false, "EX", "EXIMIDO(A)"},
    };
    for (const CasoNota& c : notas) {
        const NotaCertificado n = NotaDeMatriz(c.pg, c.eximido, c.individual);
        EXPECT_EQ(n.texto, c.texto) << c.pg.value_or("null").toStdString() << c.individual;
        EXPECT_EQ(n.palabras, c.palabras) << c.pg.value_or("null").toStdString();
    }

    struct CasoReligion {
        std::optional<QString> pg;
        bool eximido;
        const char* nota;
        const char* concepto;
        const char* palabras;
    };
    // The cases fix the edges of the concepts: 3.9 is still "I" and 4.0 already "S", 5.9 is "B"
    // and 6.5 is "MB". An exemption wins over a grade that is present, as with 6.0, and leaves the
    // concept empty.
    const CasoReligion religiones[] = {
        {"6.5", false, "6,5", "MB", "Muy Bueno"}, {"3.9", false, "3,9", "I", "Insuficiente"},
        {"4.0", false, "4,0", "S", "Suficiente"}, {"5.9", false, "5,9", "B", "Bueno"},
        {"7.0", false, "7,0", "MB", "Muy Bueno"}, {std::nullopt, false, "EX", "", "EXIMIDO(A)"},
        {"6.0", true, "EX", "", "EXIMIDO(A)"},
    };
    for (const CasoReligion& c : religiones) {
        const ReligionCertificado r = ReligionDeMatriz(c.pg, c.eximido, false);
        EXPECT_EQ(r.nota, c.nota) << c.pg.value_or("null").toStdString();
        EXPECT_EQ(r.concepto, c.concepto) << c.pg.value_or("null").toStdString();
        EXPECT_EQ(r.palabras, c.palabras) << c.pg.value_or("null").toStdString();
    }

    const QString eb = "Enseñanza Básica", em = "Enseñanza Media", propia = "Propia";
    struct CasoRedaccion {
        const char* interno;
        const char* codDes;
        const char* grado;
        const char* sitFin;
        const char* curso;
        QString modalidad;
    };
    // A promotion names the next grade and a repetition the same one, so grade 3 gives "Cuarto"
    // with PA and "Tercer" with RE. Grade 8 of EB passes into the first year of EM. Grade 4 of EM
    // has no next year, so its three parts read together as "opta", "a" and the licence. An
    // unknown grade leaves the course empty, though RE keeps its modality. The trailing blank in
    // the course text lets the modality follow directly.
    const CasoRedaccion redacciones[] = {
        {"PA", "EB", "3", "PROMOVIDO", "Cuarto Año de ", eb},
        {"PA", "EB", "8", "PROMOVIDO", "Primer Año de ", em},
        {"PA", "EM", "2", "PROMOVIDO", "Tercer Año de ", em},
        {"PA", "EM", "4", "opta", "a", "Licencia de Enseñanza Media Humanístico Científica"},
        {"RE", "EM", "3", "PROMOVIDO", "Tercer Año de ", propia},
        {"RE", "EB", "9", "PROMOVIDO", "", propia},
        {"PA", "EB", "9", "PROMOVIDO", "", ""},
        {"XX", "EB", "3", "PROMOVIDO", "", ""},
    };
    for (const CasoRedaccion& c : redacciones) {
        // The situation goes in as PROMOVIDO for every row, so the table also shows that it is
        // passed through unchanged except where the licence wording replaces it.
        const RedaccionPromocion r = RedactaPromocion("PROMOVIDO", c.interno, c.codDes, c.grado, eb, em, propia);
        EXPECT_EQ(r.sitFin, c.sitFin) << c.interno << c.codDes << c.grado;
        EXPECT_EQ(r.curso, c.curso) << c.interno << c.codDes << c.grado;
        EXPECT_EQ(r.modalidad, c.modalidad) << c.interno << c.codDes << c.grado;
    }

    // One object is reused on purpose: a course that EligeDecretos does not know leaves the fields
    // as they were. The first "996" therefore leaves them empty, and the second still shows "27 de
    // 2001" from the call before. A caller that reuses the object carries decrees from one course
    // to the next.
    DecretosCertificado d;
    EligeDecretos("996", "1", d);
    EXPECT_EQ(d.evaluacion, "");
    EXPECT_EQ(d.plan, "");
    EligeDecretos("310", "3", d);
    EXPECT_EQ(d.evaluacion, "83 de 2001");
    EXPECT_EQ(d.plan, "27 de 2001");
    EligeDecretos("310", "5", d);
    EXPECT_EQ(d.evaluacion, "83 de 2001");
    EXPECT_EQ(d.plan, "27 de 2001");
    EligeDecretos("996", "1", d);
    EXPECT_EQ(d.plan, "27 de 2001");
    EligeDecretos("110", "2", d);
    EXPECT_EQ(d.evaluacion, "511 de 1997");
    // The double blanks are part of the expected text, here and in "77  de  1999"; tidying them
    // would break the comparison.
    EXPECT_EQ(d.plan, "545  de 1996");
    EligeDecretos("310", "1", d);
    EXPECT_EQ(d.plan, "77  de  1999");

    EXPECT_EQ(FechaCertificado(QDate(2004, 3, 5)), "Santiago, 5 de marzo de 2004");
}

class CertificadoAnualTest : public test::ActasTest {
protected:
    void SetUp() override
    {
        // The base has to run first, because the update reaches only rows already in promedios. A
        // test that inserts grades later must fill pg itself.
        ActasTest::SetUp();
        cn().execute("UPDATE promedios SET pg = nf");
    }
};

TEST_F(CertificadoAnualTest, OneStudentsCertificateWithReligionAnExemptionAndItsFormulas)
{
    const auto ana = AlumnoCertificadoDeRun("11111111-1", "2026", cn());
    ASSERT_TRUE(ana);
    // The second argument chooses an individual certificate (true) or one of a course run (false).
    // It changes the course text too: "3A - EB" here, "3A - 110" for a run.
    const CertificadoAnual c = CalculaCertificado(*ana, true, "2026", cn());
    EXPECT_EQ(c.nombre, "ALVAREZ  NUÑEZ  ANA");
    EXPECT_EQ(c.curso, "3A - EB");
    // Religion is kept out of the matrix and has its own member, so the two rows are the other
    // subjects.
    ASSERT_EQ(c.matriz.size(), 2u);
    EXPECT_EQ(c.matriz[0].sector, "LENGUAJE Y COMUNICACION");
    EXPECT_EQ(c.matriz[0].nota, "6,2");
    EXPECT_EQ(c.matriz[0].palabras, "Seis, Dos");
    EXPECT_EQ(c.religion.concepto, "MB");
    EXPECT_EQ(c.pg, "6,3");
    EXPECT_EQ(c.asistencia, "84,9");
    EXPECT_EQ(c.promocion.sitFin, "PROMOVIDO");
    EXPECT_EQ(c.promocion.curso, "Cuarto Año de ");
    EXPECT_EQ(c.promocion.modalidad, "Enseñanza Básica");
    EXPECT_EQ(c.obsFin, "PROMOVIDO POR RENDIMIENTO - 01");

    // BRAVO D'AMICO: the exempted mathematics shows "EX"; his surname reaches the template whole.
    const auto bravo = AlumnoCertificadoDeRun("22222222-2", "2026", cn());
    const CertificadoAnual b = CalculaCertificado(*bravo, true, "2026", cn());
    ASSERT_EQ(b.matriz.size(), 2u);
    EXPECT_EQ(b.matriz[1].nota, "EX");
    EXPECT_EQ(b.matriz[1].palabras, "EXIMIDO(A)");
    // The observation is a text and a code joined by " - "; with both empty the separator alone
    // remains.
    EXPECT_EQ(b.obsFin, " - ");
    DecretosCertificado d;
    // The date and time are passed in, which keeps the last formula the same on any day. The
    // decrees object starts empty, so the decrees in f[13] and f[15] are chosen during this call.
    const QStringList f = FormulasCertificado(b, d, "2026", QDateTime(QDate(2026, 12, 5), QTime(10, 30)), cn());
    // An ASSERT, because the checks below index into the list by position; inserting a formula
    // shifts those positions.
    ASSERT_EQ(f.size(), 25);
    EXPECT_EQ(f[3], "Numres='1234 de 1990'");
    // The value sits between single quotes, so a quote inside it is doubled; a single one would
    // end the text after the D.
    EXPECT_EQ(f[10], "NomAlu='BRAVO  D''AMICO  BENJAMIN'");
    EXPECT_EQ(f[12], "Curso='3º A de Enseñanza Básica'");
    EXPECT_EQ(f[13], "DecEva='511 de 1997'");
    EXPECT_EQ(f[15], "Decreto='552  de 1997'");
    EXPECT_EQ(f[8], "NomProf='PEREZ  SOTO   ANA '");
    EXPECT_EQ(f[24], "Fecha='Santiago, 5 de diciembre de 2026'");

    // A student without matrix rows stages an empty matrix of his own.
    const auto ema = AlumnoCertificadoDeRun("55555555-5", "2026", cn());
    const CertificadoAnual e = CalculaCertificado(*ema, true, "2026", cn());
    EXPECT_TRUE(e.matriz.empty());
    // With no grades the average is zero and prints as ",0", without a leading digit.
    EXPECT_EQ(e.pg, ",0");
    EXPECT_EQ(e.asistencia, "100");
    // EscribeMatriz writes a file even for an empty matrix and returns its path. The caller has to
    // remove it, as the test does next.
    const QString base = EscribeMatriz(e.matriz);
    EXPECT_TRUE(QFile::exists(base));
    QFile::remove(base);
    // Someone without an active course row is no student to certify.
    EXPECT_FALSE(AlumnoCertificadoDeRun("66666666-6", "2026", cn()));
}

// The certificate is of the year asked and of that year's live enrolment: HUGO, withdrawn from 3º B
// on 20 May and enrolled again in 3º A on 1 July, gets the average and situation of his enrolment in
// 3º A; IRENE, repeating 3º A, gets neither last year's grades nor last year's "R".
TEST_F(CertificadoAnualTest, TheYearAskedAndItsLiveEnrolment)
{
    for (const char* s : {
             "INSERT INTO cursos (agno, cod_ens, num_gra, let_cur, valida) VALUES (2026, '110', 3, 'B', 'SI'), "
             "(2025, '110', 3, 'A', 'SI')",
             "INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu, sex_alu, fec_nacalu, cod_geo) VALUES "
             "('88888888-8', 'HERRERA', 'TAPIA', 'HUGO', 'M', '2017-08-08', '13101'), "
             "('99999999-9', 'IBANEZ', 'URRA', 'IRENE', 'F', '2016-09-09', '13101')",
             "INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, fec_alta, fec_cam, fec_ing_curso, activo_alu) "
             "VALUES ('88888888-8', 2026, '110', 3, 'B', '2026-03-01', '1111-11-11', '2026-03-01', 'NO'), "
             "('88888888-8', 2026, '110', 3, 'A', '2026-07-01', '1111-11-11', '2026-07-01', 'SI'), "
             "('99999999-9', 2025, '110', 3, 'A', '2025-03-01', '1111-11-11', '2025-03-01', 'SI'), "
             "('99999999-9', 2026, '110', 3, 'A', '2026-03-01', '1111-11-11', '2026-03-01', 'SI')",
             "INSERT INTO matriculas (ci_alu, anno_mat, cod_ens, num_gra, activo_alu, fec_mat, fec_retiro, cod_sit, "
             "cod_obs_fin) VALUES ('88888888-8', 2026, '110', 3, 'NO', '2025-12-01', '2026-05-20', '', ''), "
             "('88888888-8', 2026, '110', 3, 'SI', '2026-07-01', '1111-11-11', 'P', '01'), "
             "('99999999-9', 2025, '110', 3, 'SI', '2024-12-01', '1111-11-11', 'R', ''), "
             "('99999999-9', 2026, '110', 3, 'SI', '2025-12-01', '1111-11-11', 'P', '01')",
             "INSERT INTO promedios (ci_alu, agno, cod_ens, num_gra, letra_curso, cod_sec, cod_asi, nf, pg) VALUES "
             "('88888888-8', 2026, '110', 3, 'B', '0001', 1, 4.0, 4.0), ('88888888-8', 2026, '110', 3, 'B', '0002', 2, 3.6, 3.6), "
             "('88888888-8', 2026, '110', 3, 'A', '0001', 1, 6.0, 6.0), ('88888888-8', 2026, '110', 3, 'A', '0002', 2, 6.4, 6.4), "
             "('99999999-9', 2025, '110', 3, 'A', '0001', 1, 3.5, 3.5), ('99999999-9', 2025, '110', 3, 'A', '0002', 2, 3.9, 3.9), "
             "('99999999-9', 2026, '110', 3, 'A', '0001', 1, 6.0, 6.0), ('99999999-9', 2026, '110', 3, 'A', '0002', 2, 6.9, 6.9)",
         })
        cn().execute(s);
    // HUGO's average is (6.0 + 6.4) / 2 = 6.2; counting his grades from 3º B as well would give
    // 20.0 / 4 = 5.0. IRENE's is (6.0 + 6.9) / 2 = 6.45, shown rounded up as 6,5; with last year's
    // grades mixed in it would be 20.3 / 4, about 5.1.
    const struct {
        const char* run;
        const char* pg;
        const char* lenguaje;
        const char* matematica;
    } casos[] = {{"88888888-8", "6,2", "6,0", "6,4"}, {"99999999-9", "6,5", "6,0", "6,9"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.run);
        const auto a = AlumnoCertificadoDeRun(c.run, "2026", cn());
        ASSERT_TRUE(a);
        EXPECT_EQ(a->letCur, "A");
        // Both modes have to agree on the grades and the situation, so each student is calculated
        // once in each.
        for (const bool individual : {true, false}) {
            const CertificadoAnual cert = CalculaCertificado(*a, individual, "2026", cn());
            ASSERT_EQ(cert.matriz.size(), 2u) << "each subject once";
            EXPECT_EQ(cert.matriz[0].nota, c.lenguaje);
            EXPECT_EQ(cert.matriz[1].nota, c.matematica);
            EXPECT_EQ(cert.pg, c.pg);
            EXPECT_EQ(cert.promocion.sitFin, "PROMOVIDO");
            EXPECT_EQ(cert.promocion.curso, "Cuarto Año de ");
            EXPECT_EQ(cert.obsFin, "PROMOVIDO POR RENDIMIENTO - 01");
        }
    }
    // The course run of 3º A lists each of that year's students once.
    QStringList curso;
    // HUGO has two course rows in 2026 and IRENE has 3º A in two years, so a list that ignored the
    // active flag or the year could show either of them twice.
    for (const AlumnoCertificado& a : AlumnosCertificado("110", "3", "A", "2026", cn()))
        curso << a.run;
    EXPECT_EQ(curso.count("99999999-9"), 1);
    EXPECT_EQ(curso.count("88888888-8"), 1);
    // Last year's certificate is last year's.
    const auto antes = AlumnoCertificadoDeRun("99999999-9", "2025", cn());
    ASSERT_TRUE(antes);
    // Read for 2025, the same student gives (3.5 + 3.9) / 2 = 3.7, and her enrolment code "R"
    // becomes REPROBADO.
    const CertificadoAnual r = CalculaCertificado(*antes, true, "2025", cn());
    EXPECT_EQ(r.pg, "3,7");
    EXPECT_EQ(r.promocion.sitFin, "REPROBADO");
    // HUGO's first enrolment is dated December 2025 but is for the year 2026, so the date alone
    // gives him no place in 2025.
    EXPECT_FALSE(AlumnoCertificadoDeRun("88888888-8", "2025", cn())) << "no place that year";
}

TEST_F(CertificadoAnualTest, CourseListAndSurnameSearch)
{
    const auto curso = AlumnosCertificado("110", "3", "A", "2026", cn());
    // Four, because the students added in the previous test are not part of this test's data.
    ASSERT_EQ(curso.size(), 4u);
    EXPECT_EQ(curso[1].apeMat, "D'AMICO");
    EXPECT_EQ(CalculaCertificado(curso[0], false, "2026", cn()).curso, "3A - 110");

    // The text is matched against the start of the surname, and a leading "%" lets it match
    // further in, so "%LVA" finds ALVAREZ. The result begins with the RUN.
    EXPECT_EQ(BuscaAlumnosCertificado("AL", cn()), QStringList{"11111111-1 - ALVAREZ  NUÑEZ  ANA"});
    EXPECT_EQ(BuscaAlumnosCertificado("%LVA", cn()), QStringList{"11111111-1 - ALVAREZ  NUÑEZ  ANA"});
    EXPECT_TRUE(BuscaAlumnosCertificado("A_V", cn()).isEmpty()) << "'_' is a character, not a pattern";
    EXPECT_TRUE(BuscaAlumnosCertificado("A%", cn()).isEmpty()) << "only a leading '%' is a pattern";
    // A blank search finds nobody instead of listing everyone.
    EXPECT_TRUE(BuscaAlumnosCertificado(" ", cn()).isEmpty());
    EXPECT_EQ(GradosModalidad("Enseñanza Media H-C", cn()), (QStringList{"1", "2", "3", "4"}));
    EXPECT_EQ(LetrasCurso("110", "3", "2026", cn()), QStringList{"A"});
}

}  // namespace
}  // namespace kalmeo::students
