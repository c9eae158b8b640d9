#include "students/records/promocion.h"

#include "data/asistencia.h"
#include "data/promocion.h"
#include "students/records/acta_curso.h"
#include "students/records/archivos_ministerio.h"
#include "students/records/certificado_acta.h"
#include "students/records/certificado_anual.h"
#include "students/records/impresion_acta.h"

#include "students/records/promocion_fixture.h"
#include "testkit/cuenta_sentencias.h"
#include "testkit/falla_sentencia.h"

#include <QFile>
#include <QTemporaryDir>

#include <algorithm>

namespace kalmeo::students {
namespace {

class PromocionTest : public test::PromocionFixture {
protected:
    Revision revisa() { return RevisaPromocion({"110", "EB", {"3"}, "2026"}, cn()); }
    // What the window saves of a review left as proposed: a decided student's proposal, an undecided
    // one's stored values.
    static std::vector<FilaGrabar> comoPropuesta(const Revision& r, const TablasPromocion& t)
    {
        std::vector<FilaGrabar> filas;
        for (const FilaRevision& f : r.filas) {
            const bool decidido = f.resultado != ResultadoPromocion::Ninguno;
            filas.push_back({f.run, f.nombre, f.curso, decidido ? f.situacion : f.guardado.codSit,
                             t.codigoObservacion(t.celdaObservacion(f.guardado.codObsFin)),
                             decidido ? f.criterio : f.guardado.codCrit, f.guardado, f.promedios, f.asistencia});
        }
        return filas;
    }
    // Every enrolment's and final record's situation, to see that nobody was written.
    QString finales()
    {
        return valor("SELECT GROUP_CONCAT(CONCAT_WS('|', ci_alu, fec_mat, cod_sit, cod_obs_fin, cod_crit) ORDER BY ci_alu, fec_mat) "
                     "FROM matriculas") +
               valor("SELECT GROUP_CONCAT(SIT_FIN ORDER BY run_alu) FROM acta_sit_pro");
    }
    QString finalDe(const QString& run)
    {
        return valor("SELECT CONCAT_WS('|', cod_sit, cod_obs_fin, cod_crit, reprueva_nota) FROM matriculas "
                     "WHERE ci_alu = ? AND activo_alu = 'SI'",
                     {run});
    }
};

TEST_F(PromocionTest, ReviewProposesFromTheCriteriaAndTidiesTheAverages)
{
    const Revision r = revisa();
    ASSERT_EQ(r.filas.size(), 4u);
    struct Esperado {
        const char* run;
        ResultadoPromocion resultado;
        const char* situacion;
        const char* criterio;
        int deficientes;
    };
    const Esperado esperados[] = {
        {"11111111-1", ResultadoPromocion::Promovido, "P", "001", 0},
        // The exempted subject's 0.0 is neither an average nor a failing label; its final 3.0 fails.
        {"22222222-2", ResultadoPromocion::Promovido, "P", "001", 1},
        {"33333333-3", ResultadoPromocion::Ninguno, "", "", 0},
        {"55555555-5", ResultadoPromocion::Reprobado, "R", "", 3},
    };
    for (size_t i = 0; i < 4; ++i) {
        const FilaRevision& f = r.filas[i];
        EXPECT_EQ(f.run, esperados[i].run);
        EXPECT_EQ(f.resultado, esperados[i].resultado) << f.run.toStdString();
        EXPECT_EQ(f.situacion, esperados[i].situacion) << f.run.toStdString();
        EXPECT_EQ(f.criterio, esperados[i].criterio) << f.run.toStdString();
        EXPECT_EQ(f.deficientes, esperados[i].deficientes) << f.run.toStdString();
        EXPECT_TRUE(f.conCriterios);
    }
    EXPECT_EQ(r.filas[0].curso, "3A-EB");
    EXPECT_EQ(r.filas[0].nombre, "ALVAREZ NUÑEZ ANA");
    EXPECT_EQ(r.filas[2].guardado.codSit, "R");
    EXPECT_EQ(r.filas[0].guardado.codObsFin, "01");

    // The course not validated is left out and named.
    EXPECT_EQ(r.cursosFuera, QStringList{"3 B EB"});
    EXPECT_EQ(r.mensajeCursosFuera(),
              "Los siguiente cursos no se promoveran por no estar validados \r\n\n3 B EB\r\n");

    // Zero averages go; the exempted subject's and orientation's stay; the repeat mark is set.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM promedios WHERE ci_alu = '11111111-1' AND cod_asi = 3"), "0");
    EXPECT_EQ(valor("SELECT COUNT(*) FROM promedios WHERE ci_alu = '11111111-1' AND cod_asi = 22"), "1");
    EXPECT_EQ(valor("SELECT COUNT(*) FROM promedios WHERE ci_alu = '22222222-2' AND cod_asi = 2"), "1");
    EXPECT_EQ(finalDe("55555555-5"), "|||SI");

    // Without criteria for the grade nothing is proposed; the failing count still shows.
    cn().execute("UPDATE criterios SET NIVELES_CRIT = '1101020304150607080' WHERE COD_CRIT = '001'");
    const Revision sin = revisa();
    EXPECT_FALSE(sin.filas[3].conCriterios);
    EXPECT_EQ(sin.filas[3].resultado, ResultadoPromocion::Ninguno);
    EXPECT_EQ(sin.filas[3].deficientes, 3);
}

TEST_F(PromocionTest, ReviewCutsTheAverageAtATruncatingSchool)
{
    // ANA's 6.2 and 6.3 give 6.25: 6.3 rounded, 6.2 cut; a least of 6.3 tells them apart.
    cn().execute("UPDATE criterios SET PROM_FIN = '6,3' WHERE COD_CRIT = '001'");
    EXPECT_EQ(revisa().filas[0].resultado, ResultadoPromocion::Promovido);
    cn().execute("INSERT INTO cfg (param, valor, descripcion, agno) VALUES ('RbdsPromedioTruncado', '12345-6', '', '')");
    EXPECT_EQ(revisa().filas[0].resultado, ResultadoPromocion::Ninguno);
}

TEST_F(PromocionTest, SaveWritesWhatChangedAndKeepsAStoredSituation)
{
    const TablasPromocion t = LeeTablasPromocion(cn());
    const Revision r = revisa();
    auto filas = comoPropuesta(r, t);
    filas[1].codObsFin = "02";
    auto otra = db.openAnother();
    const ResultadoGrabacion g = GrabaPromocion(filas, 2026, *otra);
    EXPECT_TRUE(g.grabado) << g.mensaje.toStdString();
    EXPECT_EQ(g.escritos, 3);  // CARLA, undecided, is left as she was
    EXPECT_EQ(finalDe("11111111-1"), "P|01|001|");
    EXPECT_EQ(finalDe("22222222-2"), "P|02|001|SI");
    EXPECT_EQ(finalDe("33333333-3"), "R|||");
    EXPECT_EQ(finalDe("55555555-5"), "R|||SI");
    EXPECT_EQ(valor("SELECT SIT_FIN FROM acta_sit_pro WHERE run_alu = '11111111-1'"), "P");

    // Saved again as loaded: nothing to write.
    const ResultadoGrabacion again = GrabaPromocion(comoPropuesta(revisa(), t), 2026, *otra);
    EXPECT_TRUE(again.grabado);
    EXPECT_EQ(again.escritos, 0);
}

TEST_F(PromocionTest, SaveRefusesAStudentChangedElsewhereAndWritesNobody)
{
    const TablasPromocion t = LeeTablasPromocion(cn());
    const auto filas = comoPropuesta(revisa(), t);
    auto otro = db.openAnother();
    otro->execute("UPDATE matriculas SET cod_sit = 'P' WHERE ci_alu = '33333333-3'");
    const ResultadoGrabacion g = GrabaPromocion(filas, 2026, cn());
    EXPECT_FALSE(g.grabado);
    EXPECT_NE(g.mensaje.indexOf("CORTES LUNA CARLA"), -1) << g.mensaje.toStdString();
    EXPECT_EQ(finalDe("11111111-1"), "P|01||") << "a student before the refused one was written";
    EXPECT_EQ(finalDe("33333333-3"), "P|||");
}

// The review proposes "R" for EMA, failing three subjects; before "Grabar" her teacher saves grades
// that change what the proposal rested on. The save refuses her by name and writes nobody.
TEST_F(PromocionTest, SaveRefusesAStudentWhoseAveragesChangedSinceTheReview)
{
    const char* casos[][2] = {
        {"two passing grades", "UPDATE promedios SET nf = 5.0, pg = 5.0 WHERE ci_alu = '55555555-5' AND cod_asi IN (1, 2)"},
        {"a subject graded anew", "INSERT INTO promedios (ci_alu, agno, cod_ens, num_gra, letra_curso, cod_sec, cod_asi, nf, pg) "
                                  "VALUES ('55555555-5', 2026, '110', 3, 'A', '0004', 4, 6.0, 6.0)"},
    };
    const TablasPromocion t = LeeTablasPromocion(cn());
    for (const auto& c : casos) {
        SCOPED_TRACE(c[0]);
        const Revision r = revisa();
        const auto ema = std::find_if(r.filas.begin(), r.filas.end(), [](const FilaRevision& f) { return f.run == "55555555-5"; });
        ASSERT_NE(ema, r.filas.end());
        ASSERT_EQ(ema->resultado, ResultadoPromocion::Reprobado);
        const auto filas = comoPropuesta(r, t);
        const QString antes = finales();

        auto profesor = db.openAnother();
        profesor->execute(QString::fromLatin1(c[1]));
        const ResultadoGrabacion g = GrabaPromocion(filas, 2026, cn());
        EXPECT_FALSE(g.grabado);
        EXPECT_NE(g.mensaje.indexOf("ESPINOZA PAZ EMA (RUN 55555555-5, curso 3A-EB)"), -1) << g.mensaje.toStdString();
        EXPECT_NE(g.mensaje.indexOf("No se grabó ningún alumno"), -1);
        EXPECT_EQ(finales(), antes);
        // Reviewed again, the save goes through with what is stored now.
        EXPECT_TRUE(GrabaPromocion(comoPropuesta(revisa(), t), 2026, cn()).grabado);
        cn().execute("UPDATE promedios SET nf = 3.0, pg = 3.0 WHERE ci_alu = '55555555-5'");
    }
}

// ANA, proposed "P", is withdrawn at another desk before "Grabar": the save names her and writes
// nobody, instead of leaving her out and saying it saved.
TEST_F(PromocionTest, SaveRefusesAStudentWithdrawnSinceTheReview)
{
    const TablasPromocion t = LeeTablasPromocion(cn());
    const auto filas = comoPropuesta(revisa(), t);
    const QString antes = finales();
    auto secretaria = db.openAnother();
    secretaria->execute("UPDATE matriculas SET activo_alu = 'NO', fec_retiro = '2026-06-20' "
                        "WHERE ci_alu = '11111111-1' AND anno_mat = 2026");
    secretaria->execute("UPDATE alu_x_cur SET activo_alu = 'NO' WHERE ci_alu = '11111111-1' AND agno = 2026");
    const ResultadoGrabacion g = GrabaPromocion(filas, 2026, cn());
    EXPECT_FALSE(g.grabado);
    EXPECT_NE(g.mensaje.indexOf(QString::fromUtf8("ALVAREZ NUÑEZ ANA (RUN 11111111-1, curso 3A-EB) fue retirado")), -1)
        << g.mensaje.toStdString();
    EXPECT_NE(g.mensaje.indexOf(QString::fromUtf8("No se grabó ningún alumno")), -1);
    EXPECT_EQ(finales(), antes);
}

TEST_F(PromocionTest, AFailingSaveLeavesNothingAndNamesTheStudent)
{
    const TablasPromocion t = LeeTablasPromocion(cn());
    auto filas = comoPropuesta(revisa(), t);
    filas[3].codSit = "RR";  // does not fit the column: the server refuses the fourth student
    const ResultadoGrabacion g = GrabaPromocion(filas, 2026, cn());
    EXPECT_FALSE(g.grabado);
    EXPECT_TRUE(g.mensaje.startsWith("Error ")) << g.mensaje.toStdString();
    EXPECT_NE(g.mensaje.indexOf("en alumno 4/4\r\rNombre : ESPINOZA PAZ EMA\rRUN : 55555555-5\rCurso : 3A-EB"), -1)
        << g.mensaje.toStdString();
    EXPECT_EQ(finalDe("11111111-1"), "P|01||");
    EXPECT_EQ(valor("SELECT SIT_FIN FROM acta_sit_pro WHERE run_alu = '11111111-1'"), "x");
}

TEST_F(PromocionTest, FiguresAndFailingSubjectsOfASelectedStudent)
{
    revisa();
    const FigurasAlumno f = LeeFigurasAlumno("11111111-1", "110", "3", "A", "2026", cn());
    EXPECT_EQ(f.asistencia, "84,9");
    EXPECT_EQ(f.promedio, "6,30");
    EXPECT_EQ(LeeFigurasAlumno("55555555-5", "110", "3", "A", "2026", cn()).asistencia, "100");
    EXPECT_EQ(SubsectoresDeficientes("55555555-5", "110", "3", cn()), (QStringList{"3,0-LENGUAJE", "3,0-MATEMATICA"}));
    // BENJAMIN's exempted subject is not a failing one.
    EXPECT_TRUE(SubsectoresDeficientes("22222222-2", "110", "3", cn()).isEmpty());
}

// A register row that keeps the RUN in another form (the check digit's case, a trailing blank), which
// the server's comparison finds, gives the review that student's attendance and not the 100 of a
// student without rows.
TEST_F(PromocionTest, TheAttendanceOfARunStoredInAnotherFormStillCounts)
{
    cn().execute("INSERT INTO asistencia (ci_alu, cod_ens, num_gra, agno, ASI_R, ASI_T) "
                 "VALUES ('7777777-k ', '110', 3, 2026, 100, 60)");
    const QHash<QString, double> porcentajes =
        data::PorcentajesAsistencia("110", {"3"}, 2026, "SELECT ?", {QStringLiteral("7777777-K")}, cn());
    ASSERT_TRUE(porcentajes.contains(data::ClaveAsistencia("7777777-K", "3")));
    EXPECT_DOUBLE_EQ(porcentajes.value(data::ClaveAsistencia("7777777-K", "3")), 60.0);
}

TEST_F(PromocionTest, AZeroAverageGradedSinceTheReviewReadItKeepsItsRow)
{
    // The review read ANA's subject 3 at 0.0; a teacher's save gives it 5.5 before the review's delete.
    const qint64 id = valor("SELECT id FROM promedios WHERE ci_alu = '11111111-1' AND cod_asi = 3").toLongLong();
    const qint64 otra = valor("SELECT id FROM promedios WHERE ci_alu = '22222222-2' AND cod_asi = 1").toLongLong();
    auto profesor = db.openAnother();
    profesor->execute("UPDATE promedios SET pg = 5.5, nf = 5.5 WHERE id = ?", {id});
    EXPECT_EQ(data::BorraPromediosCeroPorId({id, otra}, cn()), 0);
    EXPECT_EQ(valor("SELECT pg FROM promedios WHERE id = ?", {id}), "5.5");
    EXPECT_EQ(valor("SELECT COUNT(*) FROM promedios WHERE id = ?", {otra}), "1");
}

TEST_F(PromocionTest, ReviewAndSaveSendAsManyStatementsForMoreStudents)
{
    const TablasPromocion t = LeeTablasPromocion(cn());
    QStringList textos;
    // Each save gives every student the other observation, so that every run writes them all; the
    // first one settles what the review tidies once.
    int vuelta = 0;
    const auto cuenta = [&] {
        const QString obs = ++vuelta % 2 ? QStringLiteral("02") : QStringLiteral("01");
        test::CuentaSentencias c(&cn());
        auto filas = comoPropuesta(revisa(), t);
        for (FilaGrabar& f : filas)
            f.codObsFin = obs;
        EXPECT_TRUE(GrabaPromocion(filas, 2026, cn()).grabado);
        textos = c.textos();
        return c.cuantas();
    };
    cuenta();
    const int conCuatro = cuenta();
    // Five more students like ANA (promoted, her criterion written) and five like CARLA (undecided,
    // her stored situation kept): the same statements write them.
    for (int k = 1; k <= 5; ++k) {
        struct Copia {
            const char* de;
            QString run;
        };
        for (const Copia& c : {Copia{"11111111-1", QStringLiteral("1111000%1-%1").arg(k)},
                               Copia{"33333333-3", QStringLiteral("3333000%1-%1").arg(k)}}) {
            const platform::Params p{c.run, QString::fromLatin1(c.de)};
            cn().execute("INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu) "
                         "SELECT ?, ape_pat_alu, ape_mat_alu, nom_alu FROM postulantes WHERE ci_alu = ?", p);
            cn().execute("INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, fec_alta, fec_cam, fec_ing_curso, "
                         "activo_alu) SELECT ?, agno, cod_ens, num_gra, let_cur, fec_alta, fec_cam, fec_ing_curso, activo_alu "
                         "FROM alu_x_cur WHERE ci_alu = ?", p);
            cn().execute("INSERT INTO matriculas (ci_alu, anno_mat, cod_ens, num_gra, activo_alu, fec_mat, fec_retiro, "
                         "cod_sit, cod_obs_fin, reprueva_nota) SELECT ?, anno_mat, cod_ens, num_gra, activo_alu, fec_mat, "
                         "fec_retiro, cod_sit, cod_obs_fin, reprueva_nota FROM matriculas WHERE ci_alu = ?", p);
            cn().execute("INSERT INTO asistencia (ci_alu, cod_ens, num_gra, agno, ASI_R, ASI_T) "
                         "SELECT ?, cod_ens, num_gra, agno, ASI_R, ASI_T FROM asistencia WHERE ci_alu = ?", p);
            cn().execute("INSERT INTO elimina_asistencia_actas (ci_alu, agno, curso, concepto, porcentaje_inasistencias) "
                         "SELECT ?, agno, curso, concepto, porcentaje_inasistencias FROM elimina_asistencia_actas "
                         "WHERE ci_alu = ?", p);
            cn().execute("INSERT INTO promedios (ci_alu, agno, cod_ens, num_gra, letra_curso, cod_sec, cod_asi, nf, pg) "
                         "SELECT ?, agno, cod_ens, num_gra, letra_curso, cod_sec, cod_asi, nf, pg FROM promedios "
                         "WHERE ci_alu = ? AND pg > 0", p);
        }
    }
    const Revision r = revisa();
    ASSERT_EQ(r.filas.size(), 14u);
    EXPECT_EQ(std::count_if(r.filas.begin(), r.filas.end(),
                            [](const FilaRevision& f) { return f.resultado == ResultadoPromocion::Promovido; }),
              7);
    cuenta();
    const int conCatorce = cuenta();
    EXPECT_EQ(conCatorce, conCuatro) << textos.join(QStringLiteral("\n")).toStdString();
    EXPECT_EQ(valor("SELECT COUNT(*) FROM matriculas WHERE ci_alu LIKE '1111%' AND cod_crit = '001' AND cod_obs_fin = '01'"),
              "6");
    EXPECT_EQ(valor("SELECT COUNT(*) FROM matriculas WHERE activo_alu = 'SI' AND anno_mat = 2026 AND num_gra = 3 "
                    "AND cod_obs_fin = '01'"),
              "14");
}

TEST_F(PromocionTest, ASaveFailingAtAnyStatementWritesNobodyAndSaysSo)
{
    const TablasPromocion t = LeeTablasPromocion(cn());
    const auto filas = comoPropuesta(revisa(), t);
    const QString antes = finales();
    ResultadoGrabacion g;
    const int enviadas = test::enCadaSentencia(
        cn(), [&] { g = GrabaPromocion(filas, 2026, cn()); },
        [&](int cual) {
            SCOPED_TRACE(cual);
            EXPECT_FALSE(g.grabado);
            EXPECT_NE(g.mensaje.indexOf("No se grabó ningún alumno"), -1) << g.mensaje.toStdString();
            EXPECT_EQ(finales(), antes);
        });
    EXPECT_GE(enviadas, 4);
    EXPECT_TRUE(g.grabado);
    EXPECT_NE(finales(), antes);
}

// ANA's grades corrected after her promotion was saved and her record built: her saved "P" is
// marked contradicted, and until her promotion is saved again no document prints it (the record is
// not rebuilt and its check names her, the certificates and the Ministry's files refuse); the
// review says so. Saved again, every document goes through with the situation reviewed. A change of
// her attendance marks it the same way; the review's own tidying and a save of the same values do
// not.
TEST_F(PromocionTest, AGradeCorrectedAfterThePromotionLeavesItsSituationUnprintedUntilSavedAgain)
{
    const TablasPromocion t = LeeTablasPromocion(cn());
    const QString ana = QStringLiteral("11111111-1");
    ASSERT_TRUE(GrabaPromocion(comoPropuesta(revisa(), t), 2026, cn()).grabado);
    const CursoActa curso{"110", "3", "A", "2026"};
    const AjustesActa ajustes = LeeAjustesActa(cn());
    ASSERT_EQ(GeneraActaCurso({curso, "MARIA", " "}, ajustes, *R, *W).fin, ResultadoActa::Fin::Construida);
    ASSERT_TRUE(data::SituacionesPorRevisar(2026, {}, cn()).empty());
    ASSERT_TRUE(RevisaActaCurso(curso, ajustes, cn()).isEmpty());
    // Reviewing again changes nothing of what the situations rest on.
    revisa();
    ASSERT_TRUE(data::SituacionesPorRevisar(2026, {}, cn()).empty());

    auto profesor = db.openAnother();
    profesor->execute("UPDATE promedios SET nf = 3.1, pg = 3.1 WHERE ci_alu = ? AND cod_asi IN (1, 2)", {ana});
    const std::vector<data::SituacionPorRevisar> marcadas = data::SituacionesPorRevisar(2026, {}, cn());
    ASSERT_EQ(marcadas.size(), 1u);
    EXPECT_EQ(marcadas[0].ciAlu, ana);
    EXPECT_EQ(marcadas[0].motivo, "notas");
    EXPECT_TRUE(data::BasesDesfasadasSinMarca(cn()).empty()) << "the triggers marked it";

    const QString registro = valor("SELECT CONCAT_WS('|', PRO_GEN, SIT_FIN) FROM acta_sit_pro WHERE run_alu = ?", {ana});
    const ResultadoActa a = GeneraActaCurso({curso, "MARIA", " "}, ajustes, *R, *W);
    EXPECT_EQ(a.fin, ResultadoActa::Fin::PorRevisar);
    EXPECT_TRUE(a.mensaje.startsWith(QString::fromUtf8("No se generó el acta del 3º A EB"))) << a.mensaje.toStdString();
    EXPECT_NE(a.mensaje.indexOf(QString::fromUtf8("ALVAREZ NUÑEZ ANA (RUN 11111111-1)")), -1) << a.mensaje.toStdString();
    EXPECT_EQ(valor("SELECT CONCAT_WS('|', PRO_GEN, SIT_FIN) FROM acta_sit_pro WHERE run_alu = ?", {ana}), registro)
        << "the previous build stays";
    const QStringList revision = RevisaActaCurso(curso, ajustes, cn());
    EXPECT_TRUE(std::any_of(revision.begin(), revision.end(),
                            [&](const QString& l) { return l.startsWith(ana) && l.contains("por revisar"); }))
        << revision.join('\n').toStdString();

    const Establecimiento est = LeeEstablecimiento(cn());
    const data::ClaveActa clave{est.rbd, "2026", "110", "3", "A"};
    EXPECT_THROW(PreparaCertificado({clave, QString::fromUtf8("Enseñanza Básica"), est.nomEst, ana, "ANA"}, ajustes, cn()),
                 ErrorActa);
    EXPECT_THROW(PreparaActa({clave, QString::fromUtf8("Enseñanza Básica"), QString::fromUtf8("3º A"), {}, "MARIA", " "},
                             ajustes, cn()),
                 ErrorActa);
    const auto alumna = AlumnoCertificadoDeRun(ana, "2026", cn());
    ASSERT_TRUE(alumna);
    const CertificadoAnual cert = CalculaCertificado(*alumna, true, "2026", cn());
    EXPECT_FALSE(cert.porRevisar.isEmpty());
    EXPECT_TRUE(cert.promocion.sitFin.isEmpty()) << "no situation shown";
    QTemporaryDir carpeta;
    QString rechazo;
    EXPECT_TRUE(GeneraTxtActas("2026", *RutasArchivosActas(carpeta.filePath("a12345-6.TXT")), cn(), {}, &rechazo).empty());
    EXPECT_NE(rechazo.indexOf(ana), -1) << rechazo.toStdString();
    EXPECT_FALSE(QFile::exists(carpeta.filePath("a12345_5.txt")));

    const Revision otra = revisa();
    EXPECT_NE(otra.mensajePorRevisar().indexOf(ana), -1) << otra.mensajePorRevisar().toStdString();
    ASSERT_TRUE(GrabaPromocion(comoPropuesta(otra, t), 2026, cn()).grabado);
    EXPECT_TRUE(data::SituacionesPorRevisar(2026, {}, cn()).empty());
    EXPECT_TRUE(revisa().mensajePorRevisar().isEmpty());
    EXPECT_EQ(GeneraActaCurso({curso, "MARIA", " "}, ajustes, *R, *W).fin, ResultadoActa::Fin::Construida);
    EXPECT_TRUE(RevisaActaCurso(curso, ajustes, cn()).isEmpty());
    EXPECT_EQ(GeneraTxtActas("2026", *RutasArchivosActas(carpeta.filePath("a12345-6.TXT")), cn()).size(), 8u);
    EXPECT_TRUE(CalculaCertificado(*alumna, true, "2026", cn()).porRevisar.isEmpty());

    // Her attendance, too.
    profesor->execute("UPDATE asistencia SET ASI_T = ASI_T - 10 WHERE ci_alu = ?", {ana});
    const auto porAsistencia = data::SituacionesPorRevisar(2026, {ana}, cn());
    ASSERT_EQ(porAsistencia.size(), 1u);
    EXPECT_EQ(porAsistencia[0].motivo, "asistencia");
}

// The books' check of unmarked situations: one whose averages or attendance are no longer what it
// was saved on, without its mark (a change the triggers could not see: here the mark cleared by
// hand), is named.
TEST_F(PromocionTest, AnUnmarkedSituationWhoseGradesChangedIsFound)
{
    const TablasPromocion t = LeeTablasPromocion(cn());
    ASSERT_TRUE(GrabaPromocion(comoPropuesta(revisa(), t), 2026, cn()).grabado);
    EXPECT_TRUE(data::BasesDesfasadasSinMarca(cn()).empty());
    cn().execute("UPDATE promedios SET nf = 2.0, pg = 2.0 WHERE ci_alu = '11111111-1' AND cod_asi = 1");
    cn().execute("UPDATE asistencia SET ASI_R = ASI_R + 5 WHERE ci_alu = '22222222-2'");
    cn().execute("UPDATE promocion_grabada SET contradicha = 'NO'");
    const std::vector<data::BaseDesfasada> d = data::BasesDesfasadasSinMarca(cn());
    ASSERT_EQ(d.size(), 2u);
    EXPECT_EQ(d[0].ciAlu, "11111111-1");
    EXPECT_TRUE(d[0].notas);
    EXPECT_FALSE(d[0].asistencia);
    EXPECT_EQ(d[1].ciAlu, "22222222-2");
    EXPECT_TRUE(d[1].asistencia);
}

// Students re-enrolled for 2027 while the promotion was open: EMA in 4º though the save makes her
// repeat, ANA to repeat 3º though it promotes her, BENJAMIN in 4º as promoted. The save goes
// through and names the two enrolments its situations contradict, not the third.
TEST_F(PromocionTest, TheSaveNamesTheNextYearsEnrolmentsItsSituationsContradict)
{
    cn().execute("INSERT INTO matriculas (ci_alu, anno_mat, cod_ens, num_gra, activo_alu, fec_mat, fec_retiro) VALUES "
                 "('55555555-5', 2027, '110', 4, 'SI', '2026-11-20', '1111-11-11'), "
                 "('11111111-1', 2027, '110', 3, 'SI', '2026-11-20', '1111-11-11'), "
                 "('22222222-2', 2027, '110', 4, 'SI', '2026-11-20', '1111-11-11')");
    const TablasPromocion t = LeeTablasPromocion(cn());
    const ResultadoGrabacion g = GrabaPromocion(comoPropuesta(revisa(), t), 2026, cn());
    ASSERT_TRUE(g.grabado) << g.mensaje.toStdString();
    EXPECT_EQ(finalDe("55555555-5").left(1), "R");
    EXPECT_NE(g.avisoProximo.indexOf(QString::fromUtf8("ESPINOZA PAZ EMA (RUN 55555555-5), REPROBADO en 3º EB, está "
                                                      "matriculado en 4º EB para 2027")),
              -1)
        << g.avisoProximo.toStdString();
    EXPECT_NE(g.avisoProximo.indexOf(QString::fromUtf8("(RUN 11111111-1), PROMOVIDO de 3º EB, está matriculado en 3º EB")),
              -1)
        << g.avisoProximo.toStdString();
    EXPECT_EQ(g.avisoProximo.indexOf("22222222-2"), -1);
    // Saved again without contradictions, it says nothing.
    cn().execute("UPDATE matriculas SET num_gra = CASE ci_alu WHEN '55555555-5' THEN 3 ELSE 4 END "
                 "WHERE anno_mat = 2027");
    EXPECT_TRUE(GrabaPromocion(comoPropuesta(revisa(), t), 2026, cn()).avisoProximo.isEmpty());
}

}  // namespace
}  // namespace kalmeo::students
