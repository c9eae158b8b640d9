/*
 * Builds the final record of a course in a real test database and compares the rows written and
 * the totals returned with figures worked out from the campus that ActasTest loads. A test changes
 * live or stored rows through cn(), builds through construye, which reads on R and writes on W,
 * and then looks at the record tables through cn() again. As cn() is a session apart from W, what
 * it reads back is what the build committed. Later tests fail statements, count them, or slip a
 * change in between reading and writing, to check that a course is written whole or not at all.
 * The last test needs no campus and looks at a failed connection.
 */
#include "students/records/acta_curso.h"

#include "academic/courses/correccion_run.h"
#include "students/records/actas_fixture.h"
#include "students/records/conexion_acta.h"
#include "testkit/cuenta_sentencias.h"
#include "testkit/falla_sentencia.h"

#include <QDate>
#include <QRegularExpression>

namespace kalmeo::students {
namespace {

using test::ActasTest;

// The fields are the teaching code, grade, letter and year, all as text. Both courses have letter
// A; k1M is grade 1 of code 310, the secondary one.
const CursoActa k3A{"110", "3", "A", "2026"};
const CursoActa k1M{"310", "1", "A", "2026"};

// nota and situacion flatten one row into text joined by bars, so that a whole row is compared in
// one expectation and a failure shows all its fields.
class ActaCurso : public ActasTest {
protected:
    // The settings are read again at each call, so a cfg row changed between two calls takes
    // effect in the second. The default names count only while the course has no header: a rebuild
    // keeps the stored ones.
    ResultadoActa construye(const CursoActa& c, const QString& enc = QStringLiteral("MARIA"),
                            const QString& obs = QStringLiteral("SIN OBS"))
    {
        return GeneraActaCurso({c, enc, obs}, LeeAjustesActa(*R), *R, *W);
    }
    // NOTA, CONCE and AL_EXI of a student's subject row, "" when there is none.
    QString nota(const QString& run, int codAsi)
    {
        // A plain grade reads "6.2| | ", since a missing concept or exemption is stored as a
        // space. A student without the row gives a null QString, which compares equal to "".
        const platform::RecordSet rs = cn().query(
            "SELECT NOTA, CONCE, AL_EXI FROM acta_ant_aca WHERE run_alu = ? AND COD_ASI = ? AND AGNO = '2026'",
            {run, codAsi});
        return rs.isEmpty() ? QString()
                            : rs.field(0).toString() + "|" + rs.field(1).toString() + "|" + rs.field(2).toString();
    }
    QString situacion(const QString& run)
    {
        // The order is average, attendance, observation, final situation. Attendance comes back
        // with four decimals, so 85 has to be expected as "85.0000".
        const platform::RecordSet rs = cn().query(
            "SELECT PRO_GEN, POR_ASI, OBSERVA, SIT_FIN FROM acta_sit_pro WHERE run_alu = ? AND AGNO = '2026'", {run});
        return rs.isEmpty() ? QString()
                            : rs.field(0).toString() + "|" + rs.field(1).toString() + "|" + rs.field(2).toString() +
                                  "|" + rs.field(3).toString();
    }
};

TEST_F(ActaCurso, EachStudentsRowsFollowTheRecordsRules)
{
    const ResultadoActa r = construye(k3A);
    ASSERT_EQ(r.fin, ResultadoActa::Fin::Construida);
    EXPECT_EQ(r.rbd, "12345-6");
    EXPECT_EQ(r.nomEst, "COLEGIO BRISA");

    // One student for each rule; que says which rule and is printed when the row differs.
    struct Caso {
        const char* que;
        QString run;
        QString situacion;
    };
    // The figures come from the fixture. 11111111-1 attended 849 of 1000, which is 84.9, and (6.2
    // + 6.3) / 2 = 6.25 rounds up to 6.3; religion, 6.0, stays out of the average. 22222222-2 is
    // exempt from mathematics, so the 3.0 there is left out and the average is the 5.0 of the
    // other subject. 33333333-3 has two attendance rows that must be added, 425 + 425 of 1000, or
    // exactly 85, so the excuse with 70 is not used.
    const Caso casos[] = {
        {"84.9 with a non-decree excuse is 85; 6.2 and 6.3 give 6.3", "11111111-1",
         "6.3|85.0000|CERTIFICADO MEDICO PROMOVIDO POR RENDIMIENTO |P"},
        {"a decree excuse gives the first three characters, without \"letra C\"; an exemption adds its reason",
         "22222222-2", "5.0|78.0000|Decreto 123  PROBLEMA DE SALUD|R"},
        {"exactly 85 is not looked up", "33333333-3", "4.0|85.0000| |R"},
        {"withdrawn in June", "44444444-4", "0.0|0.0000|Retirado(a) 15/06/2026|Y"},
        {"no attendance rows, no situation, no average", "55555555-5", "0.0|0.0000| |x"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(situacion(c.run), c.situacion) << c.que;
    EXPECT_EQ(situacion("66666666-6"), "") << "withdrawn in April: not on the record";

    struct Nota {
        QString run;
        int codAsi;
        QString fila;
    };
    // Subject 13, religion, is written as a concept with grade 0.0, and the four students sit on
    // the edges: 6.0 gives MB, 5.9 B, 4.0 S and 3.9 I. In mathematics, 22222222-2 has a 3.0 but is
    // exempt, hence 0.0 with EX; 33333333-3 has no grade, hence 0.0 without it, and that zero does
    // not lower the 4.0 average. A withdrawn student has no subject rows.
    const Nota notas[] = {
        {"11111111-1", 13, "0.0|MB| "}, {"22222222-2", 13, "0.0|B| "}, {"33333333-3", 13, "0.0|S| "},
        {"55555555-5", 13, "0.0|I| "},  {"11111111-1", 1, "6.2| | "},  {"22222222-2", 2, "0.0| |EX"},
        {"33333333-3", 2, "0.0| | "},   {"44444444-4", 1, ""},
    };
    for (const Nota& n : notas)
        EXPECT_EQ(nota(n.run, n.codAsi), n.fila) << n.run.toStdString() << " " << n.codAsi;

    // Dates: NULL where the live tables have none, the zero date for not withdrawn.
    EXPECT_TRUE(cn().scalar("SELECT FEC_NAC FROM hist_alumno WHERE run_alu = '44444444-4'").isNull());
    // This student has a fec_mat in matriculas but a NULL fec_alta in alu_x_cur, and it is the
    // latter that shows in FEC_MAT.
    EXPECT_TRUE(cn().scalar("SELECT FEC_MAT FROM acta_nomina WHERE run_alu = '55555555-5'").isNull());
    // MONTH gives 0 for the zero date and NULL for a NULL, which valor would turn into "". So "0"
    // tells the two apart. The live fec_retiro is NULL here, and it too becomes the zero date.
    EXPECT_EQ(valor("SELECT MONTH(FEC_RET) FROM acta_nomina WHERE run_alu = '55555555-5'"), "0");
    EXPECT_EQ(valor("SELECT FEC_RET FROM acta_nomina WHERE run_alu = '44444444-4'"), "2026-06-15");

    // Summary: April 3, entries 1, withdrawals 1, November 4, promoted 1, attendance 1, grades 1, total 2.
    EXPECT_EQ(r.totales, (std::array<int, 8>{3, 1, 1, 4, 1, 1, 1, 2}));
    // The first seven columns repeat the first seven totals returned, and the 0 of ACT_OK means
    // that the record is still open. The head's name goes surnames first, while the head teacher's
    // goes first name first and ends in a space.
    EXPECT_EQ(valor("SELECT CONCAT_WS('|', MAT_ABR, EST_ING, EST_RET, MAT_NOV, EST_PRO, REP_INA, REP_REN, ACT_OK, "
                    "ENC_ACTA, OBS_ACT, DIR_EST, PRO_JEF) FROM acta_act_cur"),
              "3|1|1|4|1|1|1|0|MARIA|SIN OBS|ROJAS MORA LUIS|ANA PEREZ SOTO ");
    // COD_PPP and COD_PLA are number and year run together from plan_estudio: 625 and 2003 give
    // 6252003, 10 and 2002 give 102002.
    EXPECT_EQ(valor("SELECT CONCAT_WS('|', COD_DEV, COD_PPP, COD_PLA, RUN_DOC) FROM acta_inf_cur"),
              "05111997|6252003|102002|09999999-9");
    EXPECT_EQ(valor("SELECT GROUP_CONCAT(CONCAT_WS(',', ORD_ASI, COD_SEC, COD_ASI, DES_ASI) ORDER BY ORD_ASI SEPARATOR '|') "
                    "FROM acta_sub_sec"),
              "1,1,1,LENGUAJE|2,2,2,MATEMATICA|3,13,13,RELIGION");
    // One row for each subject of the course with its teacher; the code '01' of sitprof_x_asi is
    // written as its description from sit_prof.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM acta_doc_sub WHERE COD_SIT = 'PROFESOR DE ESTADO'"), "3");
}

TEST_F(ActaCurso, TheTruncatingRbdCutsTheGeneralAverage)
{
    // The school's RBD is the second of the list, after a comma and a space, so both the splitting
    // and the trimming are exercised. The average 6.25 is then cut to 6.2 instead of rounded to
    // 6.3.
    cn().execute("INSERT INTO cfg (param, valor) VALUES ('RbdsPromedioTruncado', '99999-9, 12345-6')");
    construye(k3A);
    EXPECT_EQ(situacion("11111111-1").section('|', 0, 0), "6.2");
}

TEST_F(ActaCurso, SciencesAreOneSubjectExceptAtTheCampusesThatKeepThemApart)
{
    // Under QRB001 the three sciences become subject 6 with their average, (6.0 + 5.0 + 5.5) / 3 =
    // 5.5, and leave no rows of their own. The general average then counts them once: 12.5 / 2 =
    // 6.25, rounded to 6.3.
    construye(k1M);
    EXPECT_EQ(nota("77777777-7", 6), "5.5| | ");
    for (int asi : {3, 7, 8})
        EXPECT_EQ(nota("77777777-7", asi), "") << asi;
    EXPECT_EQ(situacion("77777777-7"), "6.3|92.5000| |P") << "(7,0 + 5,5) / 2";
    // Built as for the other course, from its own plan: 77 with 1999 and 27 with 2001.
    EXPECT_EQ(valor("SELECT CONCAT(COD_PPP, '/', COD_PLA) FROM acta_ant_aca WHERE COD_ASI = 6"), "771999/272001");

    // The same course is rebuilt on top of the grouped one, so the row of subject 6 must also
    // disappear, not just stop being written.
    cn().execute("UPDATE cfg SET valor = 'QRA001' WHERE param = 'CODVQ'");
    construye(k1M);
    EXPECT_EQ(nota("77777777-7", 6), "");
    EXPECT_EQ(nota("77777777-7", 7), "5.0| | ");
    EXPECT_EQ(situacion("77777777-7").section('|', 0, 0), "5.9") << "(6,0 + 5,0 + 5,5 + 7,0) / 4 = 5,875";

    // A grouping campus whose course has none of the three: a combined 0 that still counts.
    cn().execute("UPDATE cfg SET valor = 'QRB001' WHERE param = 'CODVQ'");
    // The grades stay in promedios; removing the teachers' assignments is enough for the course to
    // have none of the three subjects.
    cn().execute("DELETE FROM asi_x_cur_prof WHERE cod_asi IN (3, 7, 8)");
    construye(k1M);
    EXPECT_EQ(nota("77777777-7", 6), "0.0| | ");
    // CONCAT with a NULL would give NULL, so "[]" shows that both codes are empty strings.
    EXPECT_EQ(valor("SELECT CONCAT('[', COD_PPP, COD_PLA, ']') FROM acta_ant_aca WHERE COD_ASI = 6"), "[]");
    EXPECT_EQ(situacion("77777777-7").section('|', 0, 0), "3.5") << "(7,0 + 0) / 2";
}

TEST_F(ActaCurso, ARebuildReplacesALockedRecordStaysAndAFailureKeepsThePreviousBuild)
{
    // Four steps that build on each other: a rebuild, a failed rebuild, the locking and a build of
    // the locked record. Each one starts from the rows left by the one before.
    construye(k3A);
    const QString antes = valor("SELECT GROUP_CONCAT(CONCAT(run_alu, COD_ASI, NOTA) ORDER BY run_alu, COD_ASI) "
                                "FROM acta_ant_aca");

    // Rebuilt with a grade changed and a new person responsible: replaced, not doubled; the
    // header's date stays.
    cn().execute("UPDATE acta_act_cur SET FEC_ACT = '2026-12-01'");
    cn().execute("UPDATE promedios SET nf = 7.0 WHERE ci_alu = '11111111-1' AND cod_asi = 1");
    construye(k3A, "PEDRO", "OTRA");
    EXPECT_EQ(nota("11111111-1", 1), "7.0| | ");
    // Four students with three subjects each; the withdrawn one adds none. Had the rebuild added
    // its rows to the old ones there would be more.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM acta_ant_aca"), "12");
    EXPECT_EQ(valor("SELECT CONCAT_WS('|', ENC_ACTA, OBS_ACT, FEC_ACT) FROM acta_act_cur"), "MARIA|SIN OBS|2026-12-01")
        << "a rebuild shows and keeps the stored person responsible and observations";

    // Failing midway (an excuse whose percentage is no number): the course rolls back whole.
    const QString construida = valor("SELECT GROUP_CONCAT(CONCAT(run_alu, COD_ASI, NOTA) ORDER BY run_alu, COD_ASI) "
                                     "FROM acta_ant_aca");
    // With each live grade at 1.0, a row written by the failed build would differ from the stored
    // one and be noticed.
    cn().execute("UPDATE promedios SET nf = 1.0");
    cn().execute("UPDATE elimina_asistencia_actas SET porcentaje_inasistencias = 'xx' WHERE ci_alu = '22222222-2'");
    EXPECT_THROW(construye(k3A), std::runtime_error);
    EXPECT_EQ(valor("SELECT GROUP_CONCAT(CONCAT(run_alu, COD_ASI, NOTA) ORDER BY run_alu, COD_ASI) FROM acta_ant_aca"),
              construida);
    // Guards the comparison above: the 7.0 of the second build is in the text, so the rows kept
    // are those of that build and not of the first.
    EXPECT_NE(construida, antes);

    // Locked: shown from its stored totals, nothing written even though the grades changed.
    cn().execute("UPDATE elimina_asistencia_actas SET porcentaje_inasistencias = '78' WHERE ci_alu = '22222222-2'");
    // The percentage is valid again, so a build would now succeed if the lock did not stop it.
    // Marking needs a header row: course B was not built and gets false.
    ASSERT_TRUE(MarcaActa({"12345-6", "2026", "110", "3", "A"}, "JEFA UTP", "FIN", true, *W));
    EXPECT_FALSE(MarcaActa({"12345-6", "2026", "110", "3", "B"}, "JEFA UTP", "FIN", true, *W)) << "no header row";
    // 30 cannot come from counting five students, so finding it in the totals shows that they were
    // read from the stored header.
    cn().execute("UPDATE acta_act_cur SET MAT_ABR = 30");
    const ResultadoActa r = construye(k3A);
    EXPECT_EQ(r.fin, ResultadoActa::Fin::Cerrada);
    EXPECT_EQ(r.totales[0], 30);
    EXPECT_EQ(r.encActa, "JEFA UTP");
    EXPECT_EQ(valor("SELECT GROUP_CONCAT(CONCAT(run_alu, COD_ASI, NOTA) ORDER BY run_alu, COD_ASI) FROM acta_ant_aca"),
              construida);
    // Marking the record set its date to today in place of 2026-12-01, and the build that followed
    // left it alone.
    EXPECT_EQ(valor("SELECT FEC_ACT FROM acta_act_cur"), QDate::currentDate().toString(Qt::ISODate));
}

// A lack of situations is reported in the result, not thrown: the five student rows are committed
// and the totals are still counted, but the header and the course's information row are left out.
// Compare with a missing decree, which throws and leaves nothing.
TEST_F(ActaCurso, WithoutTeacherSituationsTheStudentsAreWrittenButNoHeader)
{
    cn().execute("DELETE FROM sitprof_x_asi");
    const ResultadoActa r = construye(k3A);
    EXPECT_EQ(r.fin, ResultadoActa::Fin::FaltaInformacion);
    EXPECT_EQ(r.totales[3], 4);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM acta_sit_pro"), "5");
    EXPECT_EQ(valor("SELECT COUNT(*) FROM acta_act_cur"), "0");
    EXPECT_EQ(valor("SELECT COUNT(*) FROM acta_inf_cur"), "0");
}

TEST_F(ActaCurso, AGradeWithoutDecreeOrPlanFailsAndWritesNothing)
{
    // Both criteria lose their decrees, so the build throws partway and the student rows must go
    // with it.
    cn().execute("DELETE FROM decretos_crit");
    EXPECT_THROW(construye(k3A), ErrorActa);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM acta_sit_pro"), "0");
}

// First both courses are checked as built, with no differences expected. Then one stored grade and
// one live grade are changed, so the check is seen to work in both directions.
TEST_F(ActaCurso, TheBookCheckFindsWhatARebuildWouldChange)
{
    construye(k3A);
    construye(k1M);
    const AjustesActa ajustes = LeeAjustesActa(*R);
    EXPECT_EQ(RevisaActaCurso(k3A, ajustes, *R), QStringList());
    EXPECT_EQ(RevisaActaCurso(k1M, ajustes, *R), QStringList());
    cn().execute("UPDATE acta_ant_aca SET NOTA = 5.0 WHERE run_alu = '11111111-1' AND COD_ASI = 1");
    cn().execute("UPDATE promedios SET nf = 4.0 WHERE ci_alu = '22222222-2' AND cod_asi = 1");
    const QStringList d = RevisaActaCurso(k3A, ajustes, *R);
    // Three differences, not four: the first student's stored average was not touched and still
    // matches the rebuilt 6.3. The second's live grade went from 5.0 to 4.0 and, with mathematics
    // exempt, it is the whole average, so that differs as well. Grades print without the point, 62
    // for 6.2. The size is asserted first because the entries are then indexed.
    ASSERT_EQ(d.size(), 3) << d.join('\n').toStdString();
    EXPECT_TRUE(d[0].startsWith("11111111-1|1: guardado \"50| | \", reconstruido \"62| | \""));
    EXPECT_TRUE(d[1].startsWith("22222222-2|1:"));
    EXPECT_TRUE(d[2].startsWith("22222222-2: guardado \"50|")) << "its average too";
}

// What a course's build sends on both connections: the school's row, the header locked, the live
// tables read, the students read held by their master rows, the situations it prints looked for among those waiting for their promotion, the
// grade and teacher rows deleted, one upsert a record table and the summary's count, the same for
// any number of students.
constexpr int kSentenciasCurso = 24;

TEST_F(ActaCurso, ACourseIsBuiltInTheSameStatementsWhateverItsStudents)
{
    // Read before the counter exists, so that these queries are not charged to the build.
    const AjustesActa ajustes = LeeAjustesActa(*R);
    W->maxPacketBytes();  // asked once a session, by whichever write comes first
    // Adds complete students, with a grade in each subject of the course, so that they pass
    // through the same steps as the fixture's. seq_1_to_N is MariaDB's sequence table; the RUNs go
    // from 90001-K to 90030-K.
    const auto agrega = [&](int alumnos) {
        cn().execute(QStringLiteral("INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu, sex_alu, "
                                    "fec_nacalu, cod_geo, ind_ext_alu) SELECT CONCAT(90000 + seq, '-K'), 'NUEVO', "
                                    "'ALUMNO', 'ANA', 'F', '2017-01-01', '13101', 0 FROM seq_1_to_%1")
                         .arg(alumnos));
        cn().execute("INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, fec_alta, fec_cam, fec_ing_curso, "
                     "activo_alu) SELECT ci_alu, 2026, '110', 3, 'A', '2026-03-01', '1111-11-11', '2026-03-01', 'SI' "
                     "FROM postulantes WHERE ape_pat_alu = 'NUEVO'");
        cn().execute("INSERT INTO matriculas (ci_alu, anno_mat, cod_ens, num_gra, activo_alu, fec_mat, fec_retiro, cod_sit) "
                     "SELECT ci_alu, 2026, '110', 3, 'SI', '2025-12-01', '1111-11-11', 'P' FROM postulantes "
                     "WHERE ape_pat_alu = 'NUEVO'");
        cn().execute("INSERT INTO promedios (ci_alu, agno, cod_ens, num_gra, letra_curso, cod_sec, cod_asi, nf) "
                     "SELECT p.ci_alu, 2026, '110', 3, 'A', s.cod_sec, s.cod_asi, 5.5 FROM postulantes p "
                     "JOIN subsectores s ON s.cod_ens = '110' AND s.num_gra = 3 WHERE p.ape_pat_alu = 'NUEVO'");
    };
    // The first pass builds a course with no record yet and the second rebuilds it with 35
    // students, so the count must agree in both respects.
    for (const int mas : {0, 30}) {
        if (mas > 0)
            agrega(mas);
        test::CuentaSentencias cuenta;
        EXPECT_EQ(GeneraActaCurso({k3A, "MARIA", " "}, ajustes, *R, *W).fin, ResultadoActa::Fin::Construida);
        EXPECT_EQ(cuenta.cuantas(), kSentenciasCurso) << mas << " more students:\n"
                                                       << cuenta.textos().join('\n').toStdString();
        EXPECT_EQ(valor("SELECT COUNT(*) FROM acta_sit_pro"), QString::number(5 + mas));
    }
}

// Whichever statement of a rebuild fails, the course keeps its previous build whole and the caller
// hears of the failure.
TEST_F(ActaCurso, AFailedStatementOfARebuildLeavesThePreviousBuild)
{
    construye(k3A);
    // A snapshot of the record tables in one string. CONCAT_WS skips NULLs, so an empty date or
    // table does not make the whole text NULL, as CONCAT would.
    const QString registro = QStringLiteral(
        "SELECT CONCAT_WS('/', "
        "(SELECT GROUP_CONCAT(CONCAT_WS('|', run_alu, APE_PAT, NOMBRES) ORDER BY run_alu) FROM hist_alumno), "
        "(SELECT GROUP_CONCAT(CONCAT_WS('|', run_alu, FEC_MAT, FEC_RET) ORDER BY run_alu) FROM acta_nomina), "
        "(SELECT GROUP_CONCAT(CONCAT_WS('|', run_alu, COD_ASI, NOTA, CONCE, AL_EXI) ORDER BY run_alu, COD_ASI) "
        "FROM acta_ant_aca), "
        "(SELECT GROUP_CONCAT(CONCAT_WS('|', run_alu, PRO_GEN, POR_ASI, OBSERVA, SIT_FIN) ORDER BY run_alu) "
        "FROM acta_sit_pro), "
        "(SELECT GROUP_CONCAT(CONCAT_WS('|', COD_ASI, DES_ASI) ORDER BY COD_ASI) FROM acta_sub_sec), "
        "(SELECT GROUP_CONCAT(CONCAT_WS('|', COD_ASI, RUN_DOC, APE_PAT) ORDER BY COD_ASI, RUN_DOC) FROM acta_doc_sub), "
        "(SELECT GROUP_CONCAT(CONCAT_WS('|', COD_DEV, COD_PPP, RUN_DOC)) FROM acta_inf_cur), "
        "(SELECT GROUP_CONCAT(CONCAT_WS('|', MAT_ABR, MAT_NOV, EST_PRO, PRO_JEF, ACT_OK, ENC_ACTA)) FROM acta_act_cur))");
    const QString previo = valor(registro);
    // The rebuild would change a name, a grade, a teacher and the head teacher.
    cn().execute("UPDATE postulantes SET nom_alu = 'ANITA' WHERE ci_alu = '11111111-1'");
    cn().execute("UPDATE promedios SET nf = 6.9 WHERE ci_alu = '11111111-1' AND cod_asi = 1");
    cn().execute("UPDATE profesores SET ape1_prof = 'PEREIRA' WHERE rut_prof = '09999999-9'");
    const AjustesActa ajustes = LeeAjustesActa(*R);
    // Set before the build and cleared after it: an exception skips the second assignment, so a
    // true value afterwards means that the failure left GeneraActaCurso and was not swallowed.
    bool avisado = false;
    const int enviadas = test::enCadaSentencia(
        *W,
        [&] {
            avisado = true;
            GeneraActaCurso({k3A, "PEDRO", " "}, ajustes, *R, *W);
            avisado = false;
        },
        [&](int cual) {
            EXPECT_TRUE(avisado) << "statement " << cual;
            EXPECT_EQ(valor(registro), previo) << "statement " << cual;
        });
    // Statements are failed on W alone, so this is less than the 24 counted over both connections.
    // A change in what the build writes has to be reflected here too.
    EXPECT_EQ(enviadas, 14);
    // Without this, a rebuild that changed nothing would pass the checks above. PEDRO does not
    // count as a change, because the stored person responsible is kept.
    EXPECT_NE(valor(registro), previo) << "unfailed, the rebuild writes the changes";
}

// Another workstation corrects a student's RUN after the rebuild read the course and before it
// wrote: the record's rows follow the RUN that exists, none stays under the one corrected away.
TEST_F(ActaCurso, ARunCorrectedWhileTheCourseIsReadLeavesNoRowUnderTheOldRun)
{
    construye(k3A);
    const QString viejo = QStringLiteral("11111111-1");
    // 5 is the modulus 11 check digit of 12345678: the weighted sum is 138, which leaves 6, and 11
    // - 6 = 5.
    const academic::NuevoRut nuevo = academic::ArmaNuevoRut("12345678", "5");
    ASSERT_TRUE(nuevo.valido);
    const academic::TablasRun tablas = academic::TablasPresentes(cn());
    bool corregido = false;
    // The statement hook serves as a clock here: when R is about to read the grades, cn() plays
    // the other workstation and corrects the RUN. The flag is set before the correction so that it
    // happens once, and comparing with R keeps the correction's own statements from setting it
    // off. Returning nullopt lets the statement go on.
    platform::setStatementFault([&](const platform::Connection& c, const QString& sql) -> std::optional<platform::DbError> {
        if (&c == R.get() && !corregido && sql.contains("FROM promedios")) {
            corregido = true;
            EXPECT_EQ(academic::CorrigeRunAlumno(viejo, nuevo.rut, tablas, cn()).estado,
                      academic::ResultadoCorreccionRun::Estado::Corregido);
        }
        return std::nullopt;
    });
    const ResultadoActa r = construye(k3A);
    // The hook holds references to this test's locals, so it has to be removed before they end.
    platform::setStatementFault({});
    ASSERT_TRUE(corregido);
    EXPECT_EQ(r.fin, ResultadoActa::Fin::Construida);
    // Checking both RUNs matters: a build that simply dropped the student would also leave zero
    // rows under the old one.
    for (const char* tabla : {"hist_alumno", "acta_nomina", "acta_ant_aca", "acta_sit_pro"}) {
        EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE run_alu = ?").arg(tabla), {viejo}), "0") << tabla;
        EXPECT_NE(valor(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE run_alu = ?").arg(tabla), {nuevo.rut}), "0")
            << tabla;
    }
    EXPECT_EQ(situacion(nuevo.rut), "6.3|85.0000|CERTIFICADO MEDICO PROMOVIDO POR RENDIMIENTO |P");
    EXPECT_EQ(r.totales, (std::array<int, 8>{3, 1, 1, 4, 1, 1, 1, 2}));
}

TEST_F(ActaCurso, TheHeadTeacherByNameOrRut)
{
    // The mode is accepted in either case. Each part of the name is trimmed and followed by a
    // space, hence the one at the end. Course B has no row in cursos, and each mode then has its
    // own placeholder text.
    EXPECT_EQ(TraeProfesorJefe(*R, "n", "110", "3", "A", 2026), "ANA PEREZ SOTO ");
    EXPECT_EQ(TraeProfesorJefe(*R, "R", "110", "3", "A", 2026), "09999999-9");
    EXPECT_EQ(TraeProfesorJefe(*R, "N", "110", "3", "B", 2026), "Sin Profesor Informado");
    EXPECT_EQ(TraeProfesorJefe(*R, "R", "110", "3", "B", 2026), "xxxxxxxx-x");
}

TEST_F(ActaCurso, ProfesYSubSecReadsOnlyTheChosenYear)
{
    // Another year's assignment of the same course must not reach the record.
    cn().execute("INSERT INTO asi_x_cur_prof (rut_prof, cod_ens, num_gra, let_cur, agno, cod_sec, cod_asi) "
                 "VALUES ('08888888-8', '110', 3, 'A', 2025, '0001', 1)");
    cn().execute("INSERT INTO sitprof_x_asi (agno, cod_ens, num_gra, cod_asi, rut_prof, COD_SIT_PROF) "
                 "VALUES (2025, '110', 3, 1, '08888888-8', '01')");
    // 3º B has no teachers in the fixture, and k1M, which comes after it, leaves no rows in the
    // table although it has its own. The expected text is sorted by COD_ASI as text, 1, 13, 2; the
    // 2025 assignment would appear in it as 108888888-8.
    EXPECT_EQ(ProfesYSubSec({k3A, {"110", "3", "B", "2026"}, k1M}, *R, *W), 1);
    EXPECT_EQ(valor("SELECT GROUP_CONCAT(CONCAT(COD_ASI, RUN_DOC) ORDER BY COD_ASI) FROM acta_doc_sub"),
              "109999999-9,1308888888-8,209999999-9");
}

// The window's own connections on a server that does not answer: the user is told in our words, and
// the driver's text stays behind them for the log.
TEST(ConexionActa, AServerOutOfReachIsToldInTheProgramsWords)
{
    QString cadena = test::mariadbConnectionString(test::testServer(), QString());
    // The rest of the string stays that of the test server, so the port alone makes the connection
    // fail.
    cadena.replace(QRegularExpression(QStringLiteral("PORT=[0-9]+;")), QStringLiteral("PORT=1;"));
    platform::Connection cn;
    try {
        AbreConexionActa(cn, cadena);
        FAIL() << "nothing listens on port 1";
    } catch (const platform::DbError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("No se pudo conectar con el servidor de base de datos."));
        EXPECT_NE(e.driverMessage(), e.message());
    }
}

}  // namespace
}  // namespace kalmeo::students
