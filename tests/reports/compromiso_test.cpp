// The commitments: the grade, religion, average and attendance texts as tables; a student's figures,
// the course run and the teacher's figures read from a second database standing for the previous
// year, which also holds next year's rows.

#include "reports/compromiso.h"
#include "testkit/cuenta_sentencias.h"
#include "testkit/test_database.h"

#include <gtest/gtest.h>

using namespace kalmeo::reports;
using kalmeo::platform::Connection;

namespace {

TEST(CompromisoReglas, GradeReligionAverageAndAttendanceTexts)
{
    // `pg` is the stored average and nullopt stands for a NULL one. NULL and zero both read as
    // exempt, with no concept; a whole grade gains its decimal ("7" gives "7,0"), and 3.9 against
    // 4.0 pins the border between Insuficiente and Suficiente.
    struct Religion {
        std::optional<QString> pg;
        const char* nota;
        const char* concepto;
        const char* palabras;
    } religiones[] = {
        {QStringLiteral("6.5"), "6,5", "MB", "Muy Bueno"}, {QStringLiteral("3.9"), "3,9", "I", "Insuficiente"},
        {QStringLiteral("4.0"), "4,0", "S", "Suficiente"}, {QStringLiteral("7"), "7,0", "MB", "Muy Bueno"},
        {QStringLiteral("5.0"), "5,0", "B", "Bueno"},      {std::nullopt, "EX", "", "EXIMIDO(A)"},
        {QStringLiteral("0.0"), "EX", "", "EXIMIDO(A)"},
    };
    for (const Religion& r : religiones) {
        const ReligionCompromiso c = ReligionDeCompromiso(r.pg);
        EXPECT_EQ(c.nota, QString::fromUtf8(r.nota)) << r.pg.value_or("null").toStdString();
        EXPECT_EQ(c.concepto, QString::fromUtf8(r.concepto)) << r.pg.value_or("null").toStdString();
        EXPECT_EQ(c.palabras, QString::fromUtf8(r.palabras)) << r.pg.value_or("null").toStdString();
    }

    // A grade with two decimals ("6.55") gives no text at all instead of a rounded one, as do zero
    // and the empty string. "0.5" does get a text here, although a student's sheet shows EX for
    // that same grade.
    struct Nota {
        const char* pg;
        const char* texto;
    } notas[] = {{"6", "6,0"}, {"6.0", "6,0"}, {"6.5", "6,5"}, {"6.55", ""}, {"0.5", "0,5"}, {"0", ""}, {"", ""}};
    for (const Nota& n : notas)
        EXPECT_EQ(TextoNotaCompromiso(QLatin1String(n.pg)), QLatin1String(n.texto)) << n.pg;

    // Rounding to one decimal comes before the cut at 1: 0.95 rounds to "1,0" and is shown, while
    // 0.90 falls below and becomes ",0", the same text that a missing average gives.
    struct Promedio {
        std::optional<QString> valor;
        const char* texto;
    } promedios[] = {{QStringLiteral("5.7500"), "5,8"}, {QStringLiteral("5.7400"), "5,7"}, {QStringLiteral("0.9000"), ",0"},
                     {QStringLiteral("0.9500"), "1,0"}, {std::nullopt, ",0"}};
    for (const Promedio& p : promedios)
        EXPECT_EQ(TextoPromedioCompromiso(p.valor), QLatin1String(p.texto)) << p.valor.value_or("null").toStdString();

    // The total comes first and the attended part second. A zero total gives the blank "__"
    // instead of a division.
    EXPECT_EQ(TextoAsistenciaCompromiso(0, 0), QStringLiteral("__"));
    // The percentage is cut, not rounded: 939 of 1000 is 93.9 and prints as 93.
    EXPECT_EQ(TextoAsistenciaCompromiso(1000, 939), QStringLiteral("93"));
    EXPECT_EQ(TextoAsistenciaCompromiso(100, 100), QStringLiteral("100"));
}

// The working year 2026 in `actual`, 2025 in `anterior`, which re-enrolment has already given next
// year's rows.
class CompromisoAnterior : public ::testing::Test {
protected:
    void SetUp() override
    {
        // 4 A of 2026 has students 1, 2 and 3, while student 9 is in 5 A and must not appear in
        // its run. Only student 1 has a guardian. No averages or attendance are stored here, so a
        // reading sent to this connection by mistake finds none.
        Connection& a = actual.connection();
        for (const char* sql : {
                 "INSERT INTO codigos_ensenanza (cod_ens, des_ens, num_gra_max, ord_ens, cod_des) VALUES ('110', 'Enseñanza Básica', '8', 1, 'EB')",
                 "INSERT INTO establecimientos (nom_est, dir_est, localidad_est) VALUES ('Colegio Brisa', 'Av. Uno 1', 'Rancagua')",
                 "INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu) VALUES ('1', 'PEREZ', 'SOTO', 'JUAN'), "
                 "('2', 'ARAYA', 'DIAZ', 'ANA'), ('3', 'CORTES', 'LILLO', 'LUIS'), ('9', 'ZUÑIGA', 'ROJAS', 'EVA')",
                 "INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, fec_mat, fec_cam, activo_alu) VALUES "
                 "('1', 2026, '110', 4, 'A', '2026-03-01', '1111-11-11', 'SI'), ('2', 2026, '110', 4, 'A', '2026-03-01', '1111-11-11', 'SI'), "
                 "('3', 2026, '110', 4, 'A', '2026-03-01', '1111-11-11', 'SI'), ('9', 2026, '110', 5, 'A', '2026-03-01', '1111-11-11', 'SI')",
                 "INSERT INTO apoderados (rut_apo, ape1_apo, ape2_apo, noms_apo) VALUES ('R1', 'PEREZ', 'MORA', 'JOSE')",
                 "INSERT INTO apo_x_alu (ci_alu, rut_apo, agno) VALUES ('1', 'R1', 2026)",
                 "INSERT INTO subsectores (cod_ens, num_gra, cod_sec, cod_asi, nom_asi, ord_asi) VALUES ('110', 4, '01', 1, 'Lenguaje', 1)",
             })
            a.execute(QString::fromUtf8(sql));
        // The rows are chosen so that a missing filter changes a figure: Juan has averages and
        // attendance in both years, plus a second Lenguaje row with tipo_eva 1, and his Matemática
        // has p1 = 6.0 but pg = 0.5. The order in ord_asi is the reverse of the subject codes.
        Connection& p = anterior.connection();
        for (const char* sql : {
                 "INSERT INTO sectores (cod_sec, nom_sec) VALUES ('01', 'LENGUAJE Y COMUNICACION'), ('02', 'MATEMATICA'), ('13', 'RELIGION')",
                 "INSERT INTO subsectores (cod_ens, num_gra, cod_sec, cod_asi, nom_asi, ord_asi) VALUES "
                 "('110', 3, '13', 13, 'Religión', 1), ('110', 3, '02', 2, 'Matemática', 2), ('110', 3, '01', 1, 'Lenguaje', 3), "
                 "('110', 4, '01', 1, 'Lenguaje', 1)",
                 // Juan and Luis had a place in 2025; Ana only next year's; Juan's next year's place too.
                 "INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, fec_mat, fec_cam, activo_alu) VALUES "
                 "('1', 2025, '110', 3, 'A', '2025-03-01', '1111-11-11', 'SI'), ('1', 2026, '110', 4, 'A', '2025-12-01', '1111-11-11', 'SI'), "
                 "('2', 2026, '110', 4, 'A', '2025-12-01', '1111-11-11', 'SI'), ('3', 2025, '110', 3, 'B', '2025-03-01', '1111-11-11', 'SI')",
                 "INSERT INTO matriculas (ci_alu, anno_mat, cod_ens, num_gra, activo_alu, fec_mat) VALUES "
                 "('1', 2025, '110', 3, 'SI', '2025-03-01'), ('1', 2026, '110', 4, 'SI', '2025-12-01'), "
                 "('3', 2025, '110', 3, 'SI', '2025-03-01')",
                 "INSERT INTO promedios (ci_alu, agno, cod_ens, num_gra, letra_curso, cod_sec, cod_asi, p1, pg, tipo_eva) VALUES "
                 "('1', 2025, '110', 3, 'A', '13', 13, 6.5, 6.5, 0), ('1', 2025, '110', 3, 'A', '02', 2, 6.0, 0.5, 0), "
                 "('1', 2025, '110', 3, 'A', '01', 1, 6.0, 6.0, 0), ('1', 2025, '110', 3, 'A', '01', 1, 1.0, 1.0, 1), "
                 "('1', 2026, '110', 4, 'A', '01', 1, 2.0, 2.0, 0)",
                 "INSERT INTO asistencia (ci_alu, ACTIVO_ALU, cod_ens, num_gra, let_cur, agno, ASI_R, ASI_T) VALUES "
                 "('1', 'SI', '110', 3, 'A', 2025, 100, 93), ('1', 'SI', '110', 4, 'A', 2026, 10, 0)",
                 "INSERT INTO periodos (num_per, des_per, fec_ter_per) VALUES (0, 'Primer Semestre', '2025-07-10'), "
                 "(1, 'Segundo Semestre', '2025-12-15')",
                 "INSERT INTO asi_x_cur_prof (rut_prof, cod_ens, num_gra, let_cur, agno, cod_sec, cod_asi) VALUES "
                 "('P1', '110', 3, 'A', 2025, '01', 1), ('P1', '110', 3, 'B', 2025, '01', 1), ('P1', '110', 4, 'A', 2026, '02', 2)",
             })
            p.execute(QString::fromUtf8(sql));
    }

    // The two databases share student keys but hold different rows, so swapping the connections in
    // a call changes the results. googletest builds a new fixture object for each test and runs
    // SetUp again for it.
    kalmeo::test::TestDatabase actual;
    kalmeo::test::TestDatabase anterior;
};

TEST_F(CompromisoAnterior, AStudentsFiguresComeFromThePreviousYearOnly)
{
    const FigurasCompromiso f = CalculaCompromiso(QStringLiteral("1"), 2025, LugarAnterior::SinCambio, anterior.connection());
    ASSERT_TRUE(f.conLugar);
    // The grade comes from the place of 2025; the place of 2026 in this same database would give
    // 4.
    EXPECT_EQ(f.numGra, QStringLiteral("3"));
    // Religion first in the order takes no line; the 0,5 is exempt on the sheet yet in the average.
    ASSERT_EQ(f.matriz.size(), 2u);
    // Matemática precedes Lenguaje because of ord_asi (2 and 3); sorting by subject code would put
    // Lenguaje first.
    EXPECT_EQ(f.matriz[0].subsector, QStringLiteral("Matemática"));
    // The line is built from pg (0.5), not from p1, which would show 6,0.
    EXPECT_EQ(f.matriz[0].nota, QStringLiteral("EX"));
    EXPECT_EQ(f.matriz[0].palabras, QStringLiteral("EXIMIDO(A)"));
    EXPECT_EQ(f.matriz[1].sector, QStringLiteral("LENGUAJE Y COMUNICACION"));
    EXPECT_EQ(f.matriz[1].nota, QStringLiteral("6,0"));
    // The words are filled for an exempt line but stay empty beside an ordinary grade, unlike the
    // religion texts, which have words for both.
    EXPECT_TRUE(f.matriz[1].palabras.isEmpty());
    EXPECT_EQ(f.religion.nota, QStringLiteral("6,5"));
    EXPECT_EQ(f.religion.concepto, QStringLiteral("MB"));
    // Religion and the tipo_eva 1 row stay out as well: with the 6.5 the average would be 4,3, and
    // with the 1.0 it would be 2,5. The expected 3.25 rounds up.
    EXPECT_EQ(f.promedio, QStringLiteral("3,3"));  // (6,0 + 0,5) / 2, next year's 2,0 left out
    // 93 of 100 in 2025; adding next year's 0 of 10 would give 93 of 110, printed as 84.
    EXPECT_EQ(f.asistencia, QStringLiteral("93"));

    // Without a place in the previous year (only next year's), and without grades there.
    for (const char* run : {"2", "3", "8"}) {
        // Ana has a place only in 2026, Luis has one in 2025 but no averages or attendance, and
        // RUN 8 is stored in neither database.
        const FigurasCompromiso s = CalculaCompromiso(QLatin1String(run), 2025, LugarAnterior::SinCambio, anterior.connection());
        // Having a place does not depend on having grades: Luis keeps conLugar true with the rest
        // of his figures empty.
        EXPECT_EQ(s.conLugar, QLatin1String(run) == QLatin1String("3")) << run;
        EXPECT_TRUE(s.matriz.empty()) << run;
        EXPECT_TRUE(s.religion.nota.isEmpty()) << run;
        EXPECT_EQ(s.promedio, QStringLiteral(",0")) << run;
        EXPECT_EQ(s.asistencia, QStringLiteral("__")) << run;
    }
}

TEST_F(CompromisoAnterior, TheCourseRunPrintsOnlyStudentsWithGrades)
{
    // Starts non-empty so that the check after the run shows the message was cleared, not merely
    // left alone.
    QString mensaje = QStringLiteral("x");
    // The course is named by its current grade, 4, while the year passed is the previous one,
    // whose rows lie under grade 3.
    const std::vector<CabeceraCompromiso> hojas = HojasCursoCompromiso(QStringLiteral("110"), QStringLiteral("4"), QStringLiteral("A"),
                                                                        2025, actual.connection(), anterior.connection(), &mensaje);
    EXPECT_TRUE(mensaje.isEmpty());
    // Of the three students of 4 A, Ana is dropped for want of a place in 2025 and Luis for want
    // of grades. The assertion must stop the test here, since the next line indexes the vector.
    ASSERT_EQ(hojas.size(), 1u);
    const CabeceraCompromiso& h = hojas[0];
    // The course run puts the given name first and separates the parts with two spaces; the
    // guardian's name below uses single spaces.
    EXPECT_EQ(h.nombreAlumno, QStringLiteral("JUAN  PEREZ  SOTO"));
    EXPECT_EQ(h.apoderado, QStringLiteral("JOSE PEREZ MORA"));
    EXPECT_EQ(h.figuras.asistencia, QStringLiteral("93"));
    // The result is a list of "Name = 'value'" texts checked by position, so inserting or moving a
    // formula shifts the indexes used below.
    const QStringList f = FormulasCompromiso(h, QStringLiteral("2026"), QDateTime(QDate(2026, 5, 4), QTime(9, 30)), actual.connection());
    EXPECT_EQ(f[0], QStringLiteral("NomCol = 'Colegio Brisa'"));
    // The heading carries the working year's course, 4 A, with the teaching type's description
    // from the current database, although the figures come from grade 3.
    EXPECT_EQ(f[12], QStringLiteral("Curso = '4º A de Enseñanza Básica'"));
    EXPECT_EQ(f[16], QStringLiteral("PgAnual = '3,3'"));
    EXPECT_EQ(f[18], QStringLiteral("PgRel = 'MB'"));
    EXPECT_EQ(f[20], QStringLiteral("Asis = '93'"));

    // The individual pick puts the surnames first.
    EXPECT_EQ(NombreCompromiso({QStringLiteral("1"), QStringLiteral("PEREZ"), QStringLiteral("SOTO"), QStringLiteral("JUAN"), {}, {}, {}}, false),
              QStringLiteral("PEREZ  SOTO  JUAN"));

    // Every student lacking, and a course without students.
    anterior.connection().execute(QStringLiteral("DELETE FROM promedios WHERE agno = 2025"));
    // Juan's average of 2026 survives the delete, so a run that forgot to filter by year would
    // still return his sheet here.
    EXPECT_TRUE(HojasCursoCompromiso(QStringLiteral("110"), QStringLiteral("4"), QStringLiteral("A"), 2025, actual.connection(),
                                     anterior.connection(), &mensaje)
                    .empty());
    EXPECT_EQ(mensaje, QStringLiteral("Ningún alumno de este curso tiene, notas en año anterior"));
    // Neither database has anyone in grade 6. The result is ignored because the message is what
    // counts: it must replace the one left by the previous call and tell an empty course from one
    // whose students lack grades.
    HojasCursoCompromiso(QStringLiteral("110"), QStringLiteral("6"), QStringLiteral("A"), 2025, actual.connection(), anterior.connection(),
                         &mensaje);
    EXPECT_EQ(mensaje, QStringLiteral("Curso sin alumnos"));
}

// A course of 1 and one of 5 (7º A and 7º B), each student with his place of 2025, his averages, his
// attendance and his guardian; one of them stored in 2025 under a lower-case check digit, which the
// server takes for the same RUN.
TEST_F(CompromisoAnterior, TheCourseRunReadsACourseInTheSameStatementsWhateverItsSize)
{
    Connection& a = actual.connection();
    Connection& p = anterior.connection();
    // Seeds `cuantos` students numbered from `desde` into 7th grade of 2026 and, under the same
    // letter, 3rd grade of 2025. The number runs through the surname, RUN and guardian, so a sheet
    // can be traced back to its student.
    const auto siembra = [&](const char* letra, int desde, int cuantos) {
        for (int i = desde; i < desde + cuantos; ++i) {
            const QString run = QStringLiteral("7%1-K").arg(i);
            // The second student of a batch gets the lower-case digit, so it occurs in 7 B alone
            // (721-K stored in 2025 as 721-k). His place, averages and attendance of 2025 all use
            // that form, while the current database keeps the capital.
            const QString antes = i == desde + 1 ? QStringLiteral("7%1-k").arg(i) : run;
            a.execute(QStringLiteral("INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu) VALUES (?, ?, 'M', 'N')"),
                      {run, QStringLiteral("APELLIDO%1").arg(i)});
            a.execute(QStringLiteral("INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, fec_mat, fec_cam, activo_alu) "
                                     "VALUES (?, 2026, '110', 7, ?, '2026-03-01', '1111-11-11', 'SI')"),
                      {run, QLatin1String(letra)});
            a.execute(QStringLiteral("INSERT INTO apoderados (rut_apo, ape1_apo, ape2_apo, noms_apo) VALUES (?, 'APO', 'DO', ?)"),
                      {QStringLiteral("A%1").arg(i), QStringLiteral("TUTOR%1").arg(i)});
            a.execute(QStringLiteral("INSERT INTO apo_x_alu (ci_alu, rut_apo, agno) VALUES (?, ?, 2026)"), {run, QStringLiteral("A%1").arg(i)});
            p.execute(QStringLiteral("INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, fec_mat, fec_cam, activo_alu) "
                                     "VALUES (?, 2025, '110', 3, ?, '2025-03-01', '1111-11-11', 'SI')"),
                      {antes, QLatin1String(letra)});
            // Matemática varies with the number so that figures handed to the wrong student show
            // up: students 20 to 24 get 3.0, 4.0, 5.0, 6.0 and 1.0. Student 20 thus averages (3.0
            // + 6.0) / 2 = 4,5, with Religion left out.
            p.execute(QStringLiteral("INSERT INTO promedios (ci_alu, agno, cod_ens, num_gra, letra_curso, cod_sec, cod_asi, pg, tipo_eva) "
                                     "VALUES (?, 2025, '110', 3, ?, '13', 13, 5.5, 0), (?, 2025, '110', 3, ?, '02', 2, ?, 0), "
                                     "(?, 2025, '110', 3, ?, '01', 1, 6.0, 0)"),
                      {antes, QLatin1String(letra), antes, QLatin1String(letra), QStringLiteral("%1.0").arg(1 + i % 6), antes,
                       QLatin1String(letra)});
            // With a total of 100 the attended part is the percentage itself: 90 for student 10,
            // and 80 to 84 for students 20 to 24.
            p.execute(QStringLiteral("INSERT INTO asistencia (ci_alu, ACTIVO_ALU, cod_ens, num_gra, let_cur, agno, ASI_R, ASI_T) "
                                     "VALUES (?, 'SI', '110', 3, ?, 2025, 100, ?)"),
                      {antes, QLatin1String(letra), 80 + i % 20});
        }
    };
    // The number ranges must not overlap, since RUNs and guardian keys are built from them. SetUp
    // leaves grade 7 empty, so the two courses hold just these students.
    siembra("A", 10, 1);
    siembra("B", 20, 5);

    int sentencias[2] = {};
    const char* letras[2] = {"A", "B"};
    const size_t alumnos[2] = {1, 5};
    for (int k = 0; k < 2; ++k) {
        // Declared inside the loop so that each course has its own count.
        kalmeo::test::CuentaSentencias cuenta;
        QString mensaje;
        const std::vector<CabeceraCompromiso> hojas = HojasCursoCompromiso(QStringLiteral("110"), QStringLiteral("7"),
                                                                            QLatin1String(letras[k]), 2025, a, p, &mensaje);
        // Read before the comparisons below, whose own calls to CalculaCompromiso run further
        // statements.
        sentencias[k] = cuenta.cuantas();
        ASSERT_EQ(hojas.size(), alumnos[k]) << letras[k];
        EXPECT_TRUE(mensaje.isEmpty());
        // Each sheet shows what the student's own reading shows.
        for (const CabeceraCompromiso& h : hojas) {
            // Student 20 is printed as "N  APELLIDO20  M": the middle section is "APELLIDO20", and
            // dropping the 8 letters of APELLIDO leaves "20".
            const QString i = h.nombreAlumno.section(QStringLiteral("  "), 1, 1).mid(8);  // "N  APELLIDO<i>  M"
            const QString run = QStringLiteral("7%1-K").arg(i);
            // The reference figures come from the single-student reading, asked for with the
            // capital K. For student 21 both readings must therefore reach the rows stored under
            // 721-k.
            const FigurasCompromiso f = CalculaCompromiso(run, 2025, LugarAnterior::Activo, p);
            EXPECT_EQ(h.apoderado, QStringLiteral("TUTOR%1 APO DO").arg(i)) << run.toStdString();
            EXPECT_EQ(h.figuras.letCur, QLatin1String(letras[k])) << run.toStdString();
            // Stops the test on a difference in length, because the loop below indexes both
            // vectors with the same counter.
            ASSERT_EQ(h.figuras.matriz.size(), f.matriz.size()) << run.toStdString();
            for (size_t i = 0; i < f.matriz.size(); ++i) {
                EXPECT_EQ(h.figuras.matriz[i].subsector, f.matriz[i].subsector) << run.toStdString();
                EXPECT_EQ(h.figuras.matriz[i].nota, f.matriz[i].nota) << run.toStdString();
            }
            // Compared with a fixed text, so that two readings which both found nothing could not
            // pass as equal.
            EXPECT_EQ(h.figuras.religion.nota, QStringLiteral("5,5")) << run.toStdString();
            EXPECT_EQ(h.figuras.promedio, f.promedio) << run.toStdString();
            EXPECT_EQ(h.figuras.asistencia, f.asistencia) << run.toStdString();
            // Guards the line above in the same way: "__" on both sides would match although no
            // attendance had been read.
            EXPECT_NE(h.figuras.asistencia, QStringLiteral("__")) << run.toStdString();
        }
        // The limit is checked on the course of five, where one extra statement per student would
        // exceed it; a failure prints the statements that were run.
        if (k == 1)
            EXPECT_LE(sentencias[k], 6) << cuenta.textos().join(QLatin1Char('\n')).toStdString();
    }
    // The students, their places, their averages, their general averages, their attendance and
    // their guardians: one statement each.
    EXPECT_EQ(sentencias[0], sentencias[1]);
}

TEST_F(CompromisoAnterior, TheTeachersFiguresAreThePreviousYearsCountingRows)
{
    Connection& p = anterior.connection();
    // Juan's average matches a second place of his in 3 A (left by a course change): it counts twice
    // in its band, once in the enrolment.
    p.execute(QStringLiteral("INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, fec_mat, fec_cam, activo_alu) "
                             "VALUES ('1', 2025, '110', 3, 'A', '2025-03-01', '2025-06-01', 'SI')"));
    // P1 teaches Lenguaje in both 3 A and 3 B in 2025, yet these two rows must give a single
    // subject.
    const std::vector<AsignaturaAnterior> asignaturas = AsignaturasProfesorAnterior(QStringLiteral("P1"), 2025, p, actual.connection());
    ASSERT_EQ(asignaturas.size(), 1u);  // next year's subject left out
    EXPECT_EQ(asignaturas[0].nombre, QStringLiteral("Lenguaje"));
    const std::vector<CursoClave> cursos = CursosProfesorAnterior(QStringLiteral("P1"), QStringLiteral("01"), 1, 2025, p);
    ASSERT_EQ(cursos.size(), 2u);
    // P1 has subject 02 only in 4 A of 2026, so asking for it in 2025 finds no course.
    EXPECT_TRUE(CursosProfesorAnterior(QStringLiteral("P1"), QStringLiteral("02"), 2, 2025, p).empty());

    QString falla;
    // `cursos` decides the course columns: 3 A is read below in column 1 and 3 B in column 2.
    const TablaRendimiento t = TablaCompromisoDocente(p, 2025, QStringLiteral("01"), 1, cursos, -1, &falla);
    ASSERT_TRUE(falla.isEmpty()) << falla.toStdString();
    ASSERT_EQ(t.columnas(), 2 + 4);
    // The enrolment counts Juan once even though he now has two places in 3 A.
    EXPECT_EQ(t.texto(2, 1), QStringLiteral("1"));  // Juan's place of 2025, not next year's
    // His single 6.0 is joined to both places, so the band reads 2 while the enrolment reads 1.
    // Removing the duplicates here would change the expected figure.
    EXPECT_EQ(t.texto(7, 1), QStringLiteral("2"));  // two rows in "6,0 y 7,0"
    EXPECT_EQ(t.texto(2, 2), QStringLiteral("1"));  // Luis in 3 B
    // Luis is enrolled but has no averages, so he adds to the enrolment of 3 B and to no band.
    EXPECT_EQ(t.texto(7, 2), QStringLiteral("0"));

    // Built without a connection or courses, so its row headings in column 0 can be checked
    // without any data.
    const TablaRendimiento carga = TablaCompromisoDocenteCarga();
    EXPECT_EQ(carga.texto(0, 0), QStringLiteral("Tipo de enseñanza"));
    EXPECT_EQ(carga.texto(13, 0), QStringLiteral("Total alumnos con promedio"));
}

}  // namespace
