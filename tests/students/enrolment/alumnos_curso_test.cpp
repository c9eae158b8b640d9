/*
 * Checks how students are placed in and removed from a course, first through the pure rules
 * (number series, repeater mark, free places, buttons) and then against a real test database. The
 * database tests seed through one connection, list the students without a course, and hand those
 * entries to the placement or removal on a second connection. They then read the rows back through
 * the first, so what they compare is what the run left in the tables. Further connections and
 * threads stand in for other workstations, and trace or fault hooks change data or refuse
 * statements in the middle of a run. The setting CodRegistroINI decides which action is open, so
 * the tests set it before they place anyone. The repair that copies grades from class lists to
 * enrolments is checked here too, for its result and for the rows it reads.
 */
#include "students/enrolment/alumnos_curso.h"

#include "common/login_state.h"
#include "data/matriculas.h"
#include "platform/database_trace.h"
#include "testkit/cuenta_sentencias.h"
#include "testkit/estadisticas_viejas.h"
#include "testkit/falla_sentencia.h"
#include "testkit/test_database.h"

#include <gtest/gtest.h>

#include <thread>

using namespace kalmeo;
using namespace kalmeo::students;

namespace {

// Either code of the shared series yields the same pair in the same order, "996" then "010", while
// "110" stands alone. The next number is the highest plus one, padded to five digits.
TEST(AlumnosCursoReglas, NumbersAreDrawnPerSeriesPreKinderAndKinderSharingOne)
{
    EXPECT_EQ(CodigosSerie("010"), (QStringList{"996", "010"}));
    EXPECT_EQ(CodigosSerie("996"), (QStringList{"996", "010"}));
    EXPECT_EQ(CodigosSerie("110"), (QStringList{"110"}));
    struct Caso {
        QStringList numeros;
        const char* siguiente;
    };
    // A blank number counts as no number: a list holding only "" gives 00001, just as an empty
    // list does.
    const Caso casos[] = {
        {{"00041", "00017"}, "00042"},  // the highest of pre-kinder 41 and kinder 17
        {{"00009", "00010"}, "00011"},  // compared as numbers
        {{""}, "00001"},                // an empty series
        {{}, "00001"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(SiguienteNumeroMatricula(c.numeros), c.siguiente) << c.numeros.join(',').toStdString();
}

// Pure rules, with no database: the texts and marks that placements write, and the figures and
// buttons the window shows.
TEST(AlumnosCursoReglas, AuditTextsRepeaterMarkFiguresAndButtons)
{
    EXPECT_EQ(TextoBitacoraAlta(3, "A", "110"), QString::fromUtf8("Se realizo alta del alumno, en el curso 3º A EB"));
    EXPECT_EQ(TextoBitacoraAlta(1, "B", "996"), QString::fromUtf8("Se realizo alta del alumno, en el curso 1º B PK"));

    // One repeat of grade 3 of "110" in 2025. It marks a student "1" only when type, grade and the
    // following year all agree, so 2026 matches while 2027, grade 4 and type "310" give "2".
    const std::vector<Repitencia> repitio{{"110", "3", 2025}};
    struct Caso {
        const char* codEns;
        int numGra;
        int agno;
        const char* indRep;
    };
    const Caso casos[] = {{"110", 3, 2026, "1"}, {"110", 4, 2026, "2"}, {"110", 3, 2027, "2"}, {"310", 3, 2026, "2"}};
    for (const Caso& c : casos)
        EXPECT_EQ(IndRep(repitio, c.codEns, c.numGra, c.agno), c.indRep) << c.codEns << c.numGra << ' ' << c.agno;

    // Three selected for two free places: 2 available and 1 in excess; then the course shows 0 and 1.
    const auto pregunta = PreguntaVacantes(3, 2);
    // Stops here if there is no question, because the next lines dereference it.
    ASSERT_TRUE(pregunta);
    EXPECT_TRUE(pregunta->text.contains("Capacidad disponible en este curso : 2\n"));
    EXPECT_TRUE(pregunta->text.contains(QString::fromUtf8("Cantidad de excedentes después de la acción : 1\n")));
    EXPECT_EQ(pregunta->buttons, platform::Buttons::YesNo);
    // Filling the course exactly asks nothing; the question starts with the first student beyond
    // the free places.
    EXPECT_FALSE(PreguntaVacantes(2, 2));
    EXPECT_TRUE(PreguntaVacantes(1, 0)) << "a course without figures has no free place";
    // Free places never go below zero: 3 students for 2 places give 0 free and 1 in excess, not
    // -1.
    EXPECT_EQ(CuposDe(2, 3).libres, 0);
    EXPECT_EQ(CuposDe(2, 3).excedentes, 1);
    EXPECT_EQ(CuposDe(std::nullopt, 0).libres, 0);

    struct Botones {
        std::optional<QString> valor;
        bool agregar, quitar, alta;
    };
    // Only the exact value "SI" opens the alta. A missing value acts as "NO", and so does "si ",
    // so neither case nor trailing blanks are forgiven.
    const Botones botones[] = {{QString("SI"), false, false, true},
                               {QString("NO"), true, true, false},
                               {std::nullopt, true, true, false},
                               {QString("si "), true, true, false}};
    for (const Botones& b : botones) {
        const BotonesRegistro r = BotonesPorRegistro(b.valor);
        EXPECT_EQ(r.agregar, b.agregar);
        EXPECT_EQ(r.quitar, b.quitar);
        EXPECT_EQ(r.alta, b.alta);
        // The date field follows the alta button, since a placement by Agregar takes no date.
        EXPECT_EQ(r.fechaAlta, b.alta);
    }
}

// This calendar year (the placements refuse earlier years), grade 3 of "110" with letters A and B
// (30 places each) and three confirmed enrolments without a course; the enrolment series of "110"
// holds 00007.
class AlumnosCursoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The login state is global to the process, so the previous one is kept here and put back
        // in TearDown; otherwise this user would leak into other tests.
        previo_ = common::loginState();
        common::loginState().UsuarioActual = "SECRE1";
        c.execute("INSERT INTO codigos_ensenanza (cod_ens, des_ens, ord_ens, num_gra_max) VALUES ('110', 'Básica', 2, '8')");
        c.execute("INSERT INTO jornadas (cod_jor, des_jor) VALUES ('1', 'Mañana'), ('2', 'Tarde')");
        // The courses are of shift 2 while the students below are of shift 1, so a test can tell
        // that a placement took the shift from the course.
        c.execute("INSERT INTO cursos (agno, cod_ens, num_gra, let_cur, cod_jor, vacantes_cur) VALUES "
                  "(?, '110', 3, 'A', '2', 30), (?, '110', 3, 'B', '2', 30)",
                  {anno, anno});
        const char* alumnos[][2] = {{"11111111-1", "ARAYA"}, {"22222222-2", "BRAVO"}, {"33333333-3", "CORTES"}};
        for (const auto& a : alumnos) {
            c.execute("INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu, cod_jor) "
                      "VALUES (?, ?, 'PEREZ', 'ANA', '1')",
                      {QString(a[0]), QString(a[1])});
            c.execute("INSERT INTO postulaciones (ci_alu, cod_jor, anno_pos_alu) VALUES (?, '1', ?)", {QString(a[0]), anno});
            // Confirmed, active and numbered 00000, that is, still without a number of the series.
            // The date of 5 January is what a placement by Agregar is expected to keep.
            c.execute("INSERT INTO matriculas (ci_alu, anno_mat, num_mat, cod_ens, num_gra, activo_alu, cod_jor, fec_mat, "
                      "fec_mat_r, confirmado) VALUES (?, ?, '00000', '110', 3, 'SI', '1', ?, ?, 'SI')",
                      {QString(a[0]), anno, QDate(anno, 1, 5), QDate(anno, 1, 5)});
        }
        // In grade 5, not 3: the series belongs to the teaching code and not to the grade, so the
        // next alta in grade 3 draws 00008.
        c.execute("INSERT INTO matriculas (ci_alu, anno_mat, num_mat, cod_ens, num_gra, activo_alu, fec_mat, confirmado) "
                  "VALUES ('99999999-9', ?, '00007', '110', 5, 'SI', ?, 'SI')",
                  {anno, QDate(anno, 1, 2)});
        // The start of the school period, 1 March, which is the floor for the date of an alta.
        c.execute("INSERT INTO cfg (param, valor, agno) VALUES ('PerEscIni', ?, ?)",
                  {QDate(anno, 3, 1).toString("yyyy-MM-dd"), QString::number(anno)});
        filtro.agno = anno;
        filtro.codEns = "110";
        filtro.numGra = 3;
        filtro.codJor = "1";
        filtro.letCur = "A";
    }
    void TearDown() override { common::loginState() = previo_; }

    // Sets the year's CodRegistroINI whether or not its row exists, so a test may call it again to
    // change the value. SetUp leaves the row out, which is a case of its own for the removal.
    void registro(const char* valor)
    {
        c.execute("INSERT INTO cfg (param, valor, agno) VALUES ('CodRegistroINI', ?, ?) ON DUPLICATE KEY UPDATE valor = ?",
                  {QString(valor), QString::number(anno), QString(valor)});
    }
    // Lists on the connection under test unless another is given. The call also writes: loading
    // the list refreshes the enrolment dates in the class-list rows.
    std::vector<AlumnoListado> sinCurso(platform::Connection* cn = nullptr)
    {
        return AlumnosSinCurso(filtro, cn ? *cn : *programa);
    }
    QStringList ruts(const std::vector<AlumnoListado>& l)
    {
        QStringList r;
        for (const AlumnoListado& a : l)
            r << a.ciAlu;
        return r;
    }
    // Reads through c, not through the connection under test, so it sees that one's work only once
    // committed and adds nothing to its statement count.
    QString fila(const QString& sql, const platform::Params& p = {}) { return c.scalar(sql, p).toString(); }

    const int anno = QDate::currentDate().year();
    // Must stay ahead of c and programa: members are built in the order declared, and both of
    // those are taken from db.
    test::TestDatabase db;
    platform::Connection& c = db.connection();
    std::shared_ptr<platform::Connection> programa = db.openAnother();
    FiltroAlumnosCurso filtro;

private:
    common::LoginState previo_;
};

TEST_F(AlumnosCursoTest, AgregarPlacesWithTheEnrolmentDateAndTheCourseShift)
{
    registro("NO");
    const auto lista = sinCurso();
    ASSERT_EQ(ruts(lista), (QStringList{"11111111-1", "22222222-2", "33333333-3"}));
    // Passed in reverse of the list, to show that the result names students in the order received
    // and not by surname.
    const ResultadoCurso r = ColocaAlumnos(filtro, ModoColocacion::Agregar, {}, {lista[1], lista[0]}, anno, *programa);
    EXPECT_EQ(r.hechos, (QStringList{"BRAVO PEREZ ANA", "ARAYA PEREZ ANA"}));
    ASSERT_TRUE(r.mensaje);
    EXPECT_TRUE(r.mensaje->text.startsWith(QString::fromUtf8("Alumnos asignados al curso 3º A EB: 2."))) << r.mensaje->text.toStdString();
    EXPECT_EQ(ruts(sinCurso()), QStringList{"33333333-3"});

    const QString hoy = QDate::currentDate().toString("yyyy-MM-dd");
    // The enrolment date stays at 5 January while the entry and alta dates are today's; 1111-11-11
    // with NO stands for a row without a change of course.
    EXPECT_EQ(fila("SELECT CONCAT_WS(' ', fec_mat, fec_ing_curso, fec_alta, activo_alu, fec_cam, cambio, "
                   "IFNULL(num_gra_new, 'NULL')) FROM alu_x_cur WHERE ci_alu = '11111111-1'"),
              QDate(anno, 1, 5).toString("yyyy-MM-dd") + " " + hoy + " " + hoy + " SI 1111-11-11 NO NULL");
    // Reads as shift 2, shift 2 and number 00000: both shifts went from 1 to 2, and Agregar draws
    // no number, unlike an alta.
    EXPECT_EQ(fila("SELECT CONCAT(p.cod_jor, o.cod_jor, m.num_mat) FROM postulantes p JOIN postulaciones o USING (ci_alu) "
                   "JOIN matriculas m USING (ci_alu) WHERE ci_alu = '11111111-1'"),
              "2200000") << "the course's shift; the number stays";
    EXPECT_EQ(fila("SELECT GROUP_CONCAT(accion_realizada) FROM hist_vitacora_alumno WHERE ci_alu = '22222222-2'"),
              QString::fromUtf8("Se realizo alta del alumno, en el curso 3º A EB"));
    // 30 places less the 2 just placed leave 28.
    const DatosCurso d = CargaCurso(filtro, *programa);
    EXPECT_EQ(d.inscritos, 2);
    EXPECT_EQ(d.cupos.libres, 28);
    EXPECT_EQ(d.desJor, "Tarde");
}

// The class-list load copies each active enrolment's date of the year to the student's course rows
// of that year, no others; an enrolment another workstation changes between the read that finds the
// rows and their locks is copied as it stands under the lock.
TEST_F(AlumnosCursoTest, LaCargaCopiaLaFechaDeLaMatriculaComoEstaBajoSuBloqueo)
{
    // Both class-list rows start at 5 January and the enrolments are then moved to the 20th and
    // the 21st, so each row is out of date when the load begins.
    const QDate enero(anno, 1, 5);
    for (const char* ci : {"11111111-1", "22222222-2"})
        c.execute("INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, activo_alu, fec_mat, fec_cam) "
                  "VALUES (?, ?, '110', 3, 'A', 'SI', ?, '1111-11-11')",
                  {QString(ci), anno, enero});
    // Last year's pair differs on purpose, 9 January in the enrolment against 1 December in the
    // class list. The load is for this year, so the December date must survive.
    c.execute("INSERT INTO matriculas (ci_alu, anno_mat, cod_ens, num_gra, activo_alu, fec_mat) VALUES "
              "('11111111-1', ?, '110', 2, 'SI', ?)",
              {anno - 1, QDate(anno - 1, 1, 9)});
    c.execute("INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, activo_alu, fec_mat, fec_cam) "
              "VALUES ('11111111-1', ?, '110', 2, 'A', 'SI', ?, '1111-11-11')",
              {anno - 1, QDate(anno - 2, 12, 1)});
    c.execute("UPDATE matriculas SET fec_mat = ? WHERE ci_alu = '11111111-1' AND anno_mat = ?", {QDate(anno, 1, 20), anno});
    c.execute("UPDATE matriculas SET fec_mat = ? WHERE ci_alu = '22222222-2' AND anno_mat = ?", {QDate(anno, 1, 21), anno});
    // Makes the observer act once, and proves afterwards that the locking statement was seen.
    // Without that check, a change in the statement's text would let the test run with no
    // interference at all.
    bool cambio = false;
    platform::setTraceObserver([&](const platform::TraceEvent& e) {
        if (cambio || e.connection != programa.get() || e.kind != platform::TraceEvent::Kind::Statement ||
            !e.sql.startsWith(QLatin1String("SELECT a.id FROM alu_x_cur")) || !e.sql.endsWith(QLatin1String("FOR UPDATE")))
            return;
        // Set before the update, because that statement may itself be traced and come back into
        // the observer.
        cambio = true;
        c.execute("UPDATE matriculas SET fec_mat = ? WHERE ci_alu = '22222222-2' AND anno_mat = ?", {QDate(anno, 1, 25), anno});
    });
    sinCurso();
    // Removed before the function ends, since the observer holds references to its locals.
    platform::setTraceObserver({});
    EXPECT_TRUE(cambio);
    // The 25th for BRAVO is the date written at the moment of locking; a load that trusted its
    // first read would leave the 21st.
    EXPECT_EQ(fila("SELECT GROUP_CONCAT(ci_alu, ' ', agno, ' ', fec_mat ORDER BY agno, ci_alu) FROM alu_x_cur"),
              QStringLiteral("11111111-1 %1 %2-12-01,11111111-1 %3 %3-01-20,22222222-2 %3 %3-01-25")
                  .arg(anno - 1)
                  .arg(anno - 2)
                  .arg(anno));
}

// What a placement by "Agregar" sends: for the run, the server's date read once (for its refusals
// and the placement); for each student, his enrolment and course rows locked by one statement, his
// row (its repeater mark read by the same statement), his shifts set from the course's and his audit
// line.
constexpr int kSentenciasColocacion = 1;
// Five students therefore take 1 + 5 * 4 = 21 statements and forty-five take 181. A statement
// added per student or per run has to be counted here, or the exact comparisons below fail.
constexpr int kSentenciasPorColocado = 4;

// Students of grade 4 without a course (RUNs 40000000-0 on), for 4 A and 4 B of shift 2.
class ColocacionGrado4Test : public AlumnosCursoTest {
protected:
    void SetUp() override
    {
        AlumnosCursoTest::SetUp();
        // With the registration not done, Agregar is the action open to these tests.
        registro("NO");
        c.execute("INSERT INTO cursos (agno, cod_ens, num_gra, let_cur, cod_jor, vacantes_cur) VALUES "
                  "(?, '110', 4, 'A', '2', 45), (?, '110', 4, 'B', '2', 45)",
                  {anno, anno});
        cuarto = filtro;
        cuarto.numGra = 4;
    }
    // Seeds n students and returns them in the order created, so the index in the result gives the
    // RUN: 7 is 40000007-0, SOTO07. They are built by hand rather than listed, which keeps the
    // load's own statements out of the run.
    std::vector<AlumnoListado> siembra(int n)
    {
        std::vector<AlumnoListado> r;
        for (int i = 0; i < n; ++i) {
            const QString run = QStringLiteral("4%1-0").arg(i, 7, 10, QLatin1Char('0'));
            c.execute("INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu, cod_jor) VALUES (?, ?, 'PEREZ', "
                      "'LUIS', '1')",
                      {run, QStringLiteral("SOTO%1").arg(i, 2, 10, QLatin1Char('0'))});
            c.execute("INSERT INTO postulaciones (ci_alu, cod_jor, anno_pos_alu) VALUES (?, '1', ?)", {run, anno});
            c.execute("INSERT INTO matriculas (ci_alu, anno_mat, num_mat, cod_ens, num_gra, activo_alu, cod_jor, fec_mat, "
                      "fec_mat_r, confirmado) VALUES (?, ?, '00000', '110', 4, 'SI', '1', ?, ?, 'SI')",
                      {run, anno, QDate(anno, 1, 6), QDate(anno, 1, 6)});
            r.push_back({QStringLiteral("SOTO%1").arg(i, 2, 10, QLatin1Char('0')), "PEREZ", "LUIS", run});
        }
        return r;
    }
    // A student's rows as the placement leaves them: course, repeater mark, shifts, audit lines.
    QString huella(const QString& run)
    {
        // A student placed in 4 A who is no repeater reads "4A2 2 2 1". One not placed reads "1 1
        // 0": GROUP_CONCAT over no rows is NULL, and CONCAT_WS skips it together with its
        // separator.
        return fila("SELECT CONCAT_WS(' ', (SELECT GROUP_CONCAT(CONCAT(num_gra, let_cur, ind_rep)) FROM alu_x_cur "
                    "WHERE ci_alu = ?), p.cod_jor, (SELECT GROUP_CONCAT(cod_jor) FROM postulaciones WHERE ci_alu = ?), "
                    "(SELECT COUNT(*) FROM hist_vitacora_alumno WHERE ci_alu = ?)) FROM postulantes p WHERE p.ci_alu = ?",
                    {run, run, run, run});
    }
    FiltroAlumnosCurso cuarto;
};

// Five students in 4 A, then forty-five in 4 B: the run's statements and each student's are the
// same whatever their number, and every student's rows are those of a placement: the repeaters of
// 4th last year marked (not one of 3rd, nor of 4th two years ago), the course's shift.
TEST_F(ColocacionGrado4Test, EachStudentPlacedSendsTheSameStatementsWhateverTheirNumber)
{
    const std::vector<AlumnoListado> todos = siembra(50);
    // Students 1 and 7 are the repeaters, one in each batch. The grade of 7 is stored as " 4",
    // with a leading blank, and must still match.
    c.execute("INSERT INTO repitentes (ci_alu, cod_ens, num_gra, anno_rep) VALUES (?, '110', '4', ?), "
              "(?, '110', ' 4', ?), (?, '110', '3', ?), (?, '110', '4', ?)",
              {todos[1].ciAlu, anno - 1, todos[7].ciAlu, anno - 1, todos[2].ciAlu, anno - 1, todos[8].ciAlu, anno - 2});
    const struct {
        const char* letra;
        int desde, cuantos;
    } lotes[] = {{"A", 0, 5}, {"B", 5, 45}};
    for (const auto& l : lotes) {
        FiltroAlumnosCurso f = cuarto;
        f.letCur = l.letra;
        const std::vector<AlumnoListado> lote(todos.begin() + l.desde, todos.begin() + l.desde + l.cuantos);
        // Created for each batch just before the call, and bound to programa, so the seeding done
        // through c does not count.
        test::CuentaSentencias cuenta(programa.get());
        const ResultadoCurso r = ColocaAlumnos(f, ModoColocacion::Agregar, {}, lote, anno, *programa);
        EXPECT_EQ(r.hechos.size(), l.cuantos);
        EXPECT_EQ(cuenta.cuantas(), kSentenciasColocacion + l.cuantos * kSentenciasPorColocado)
            << l.cuantos << " students:\n"
            << qPrintable(cuenta.textos().join("\n"));
    }
    // Student 1 ends as "4A1 2 2 1", 7 as "4B1 2 2 1" and 2, who repeated 3rd, as "4A2 2 2 1".
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(huella(todos[i].ciAlu), QStringLiteral("4%1%2 2 2 1").arg(i < 5 ? "A" : "B").arg(i == 1 || i == 7 ? 1 : 2))
            << i;
}

// A statement of the placement of two students refused, each in turn: each student is placed whole
// or left untouched, and the message says the run stopped unless both were placed.
TEST_F(ColocacionGrado4Test, AStatementRefusedAnywhereLeavesEachStudentWholeOrUntouched)
{
    const std::vector<AlumnoListado> lote = siembra(2);
    FiltroAlumnosCurso f = cuarto;
    f.letCur = "A";
    // Empty when the call ended in an exception instead of a result; in that case nobody may have
    // been placed.
    std::optional<ResultadoCurso> r;
    const int enviadas = test::enCadaSentencia(
        *programa, [&] { r = ColocaAlumnos(f, ModoColocacion::Agregar, {}, lote, anno, *programa); },
        [&](int cual) {
            SCOPED_TRACE(cual);
            int hechos = 0;
            for (const AlumnoListado& a : lote) {
                const QString h = huella(a.ciAlu);
                // The only two prints allowed. Anything between them, such as a class-list row
                // without its audit line, would mean a student half placed.
                EXPECT_TRUE(h == "4A2 2 2 1" || h == "1 1 0") << qPrintable(h);
                hechos += h == "4A2 2 2 1";
            }
            if (r) {
                // What the run reports must agree with what the tables hold, even when it stopped
                // after the first student.
                EXPECT_EQ(r->hechos.size(), hechos);
                ASSERT_TRUE(r->mensaje);
                EXPECT_EQ(r->mensaje->icon, hechos == 2 ? platform::Icon::Information : platform::Icon::Critical) << qPrintable(r->mensaje->text);
            } else {
                EXPECT_EQ(hechos, 0);
            }
        },
        [&] {
            // Back to the seeded state for the next refusal. The result is cleared too, so a run
            // that throws is not judged by the one before it.
            r.reset();
            c.execute("DELETE FROM alu_x_cur");
            c.execute("DELETE FROM hist_vitacora_alumno");
            c.execute("UPDATE postulantes SET cod_jor = '1'");
            c.execute("UPDATE postulaciones SET cod_jor = '1'");
        });
    // 1 + 2 * 4 = 9, which confirms that the refusals went through the whole run and not just its
    // start.
    EXPECT_EQ(enviadas, kSentenciasColocacion + 2 * kSentenciasPorColocado);
}

// "Corregir Numgra" on a campus of four years whose statistics were taken while its tables were
// empty, as right after a bulk load: each class-list row finds its enrolment by its key, so the
// repair reads a few rows for each one and not a year of class lists for every enrolment.
class CorrigeNumgraEstadisticasTest : public test::EstadisticasViejasTest {
protected:
    CorrigeNumgraEstadisticasTest() : EstadisticasViejasTest({"matriculas", "alu_x_cur", "postulantes"}) {}
};

TEST_F(CorrigeNumgraEstadisticasTest, TheRepairReadsEachClassListRowsEnrolmentByItsKey)
{
    platform::Connection& c = db.connection();
    // Must agree with the sequences used below, seq_0_to_299 and seq_0_to_3: 300 students over 4
    // years make 1200 enrolments and as many class-list rows.
    constexpr int kAlumnos = 300, kAnnos = 4;
    c.execute("INSERT INTO postulantes (ci_alu, ape_pat_alu, num_gra) SELECT CONCAT(10000000 + seq, '-0'), 'ROJAS', 1 "
              "FROM seq_0_to_299");
    // The same SELECT fills both tables, so each enrolment has exactly one class-list row with its
    // student, year and grade.
    for (const char* tabla : {"matriculas (ci_alu, anno_mat, cod_ens, num_gra, activo_alu, fec_mat)",
                              "alu_x_cur (ci_alu, agno, cod_ens, num_gra, activo_alu, fec_mat)"})
        c.execute(QStringLiteral("INSERT INTO %1 SELECT CONCAT(10000000 + s.seq, '-0'), 2020 + a.seq, '110', "
                                 "1 + (s.seq + a.seq) MOD 8, 'SI', '2020-03-01' FROM seq_0_to_299 s, seq_0_to_3 a")
                      .arg(QLatin1String(tabla)));
    // The seeded grades run from 1 to 8, so 9 is wrong everywhere and any left at the end marks an
    // enrolment the repair missed.
    c.execute("UPDATE matriculas SET num_gra = 9");
    platform::Transaction tx(c);
    // The counter is read before and after, and only the difference counts. The limit is 10 * 2 *
    // 1200 = 24000 rows, whereas reading one year's 300 class-list rows for each of 1200
    // enrolments would take 360000.
    const quint64 antes = test::FilasLeidas(c);
    EXPECT_EQ(data::CorrigeNumgraMatriculas(c).desdeCursos, kAlumnos * kAnnos);
    const quint64 leidas = test::FilasLeidas(c) - antes;
    // Each table read once over and each enrolment by its key: a few times the rows, never their square.
    EXPECT_LE(leidas, 10u * 2 * kAlumnos * kAnnos) << leidas << " rows read";
    EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM matriculas WHERE num_gra = 9").toLongLong(), 0);
}

// An alta writes its own date to the enrolment and draws a number, where Agregar leaves both as
// they were.
TEST_F(AlumnosCursoTest, AltaIsFlooredByTheStartOfThePeriodAndDrawsTheNextNumber)
{
    registro("SI");
    const auto lista = sinCurso();
    // 1 March is the start of the period itself and is refused: the date has to be later, so 2
    // March, used next, is the first one accepted.
    ResultadoCurso r = ColocaAlumnos(filtro, ModoColocacion::Alta, QDate(anno, 3, 1), {lista[0]}, anno, *programa);
    EXPECT_TRUE(r.rechazado);
    EXPECT_EQ(r.mensaje->text, "La fecha del alta no puede ser menor o igual a la del registro inicial");
    EXPECT_EQ(fila("SELECT COUNT(*) FROM alu_x_cur"), "0");

    r = ColocaAlumnos(filtro, ModoColocacion::Alta, QDate(anno, 3, 2), {lista[0]}, anno, *programa);
    EXPECT_EQ(r.hechos.size(), 1);
    const QString dia = QDate(anno, 3, 2).toString("yyyy-MM-dd");
    // 00008 follows the 00007 of the seeded enrolment, and the date moves from 5 January to that
    // of the alta.
    EXPECT_EQ(fila("SELECT CONCAT_WS(' ', num_mat, fec_mat) FROM matriculas WHERE ci_alu = '11111111-1'"), "00008 " + dia);
    EXPECT_EQ(fila("SELECT CONCAT_WS(' ', fec_mat, fec_ing_curso, fec_alta) FROM alu_x_cur"), dia + " " + dia + " " + dia);

    // Without the start of the period there is no floor to compare with, so the alta is refused
    // and the message names the missing setting.
    c.execute("DELETE FROM cfg WHERE param = 'PerEscIni'");
    r = ColocaAlumnos(filtro, ModoColocacion::Alta, QDate(anno, 3, 2), {lista[1]}, anno, *programa);
    EXPECT_TRUE(r.rechazado);
    EXPECT_TRUE(r.mensaje->text.contains("PerEscIni")) << r.mensaje->text.toStdString();
}

TEST_F(AlumnosCursoTest, TwoRacingAltasNeverShareANumber)
{
    registro("SI");
    const auto lista = sinCurso();
    // Each thread needs its own connection, since the race is between two database sessions, and
    // writes its own result, read only after both joins.
    auto otra = db.openAnother();
    ResultadoCurso a, b;
    std::thread t1([&] { a = ColocaAlumnos(filtro, ModoColocacion::Alta, QDate(anno, 3, 2), {lista[0]}, anno, *programa); });
    std::thread t2([&] { b = ColocaAlumnos(filtro, ModoColocacion::Alta, QDate(anno, 3, 2), {lista[1]}, anno, *otra); });
    t1.join();
    t2.join();
    EXPECT_EQ(a.hechos.size() + b.hechos.size(), 2);
    // Either thread may win, so the numbers are compared sorted and not by student. Two altas that
    // both read 00007 would show 00008 twice.
    EXPECT_EQ(fila("SELECT GROUP_CONCAT(num_mat ORDER BY num_mat) FROM matriculas WHERE ci_alu IN ('11111111-1', "
                   "'22222222-2')"),
              "00008,00009");
}

TEST_F(AlumnosCursoTest, AStudentPlacedMeanwhileIsSkippedAndNamed)
{
    registro("NO");
    const auto lista = sinCurso();  // the window's list, before another workstation places BRAVO
    auto otra = db.openAnother();
    FiltroAlumnosCurso enB = filtro;
    enB.letCur = "B";
    ASSERT_EQ(ColocaAlumnos(enB, ModoColocacion::Agregar, {}, {lista[1]}, anno, *otra).hechos.size(), 1);

    // The list is out of date by now and still names BRAVO. One student already placed does not
    // stop the run: the other two go in and he is reported apart.
    const ResultadoCurso r = ColocaAlumnos(filtro, ModoColocacion::Agregar, {}, lista, anno, *programa);
    EXPECT_EQ(r.hechos, (QStringList{"ARAYA PEREZ ANA", "CORTES PEREZ ANA"}));
    EXPECT_EQ(r.omitidos, QStringList{"BRAVO PEREZ ANA"});
    EXPECT_TRUE(r.mensaje->text.contains("Omitidos (ya tenían curso o su matrícula ya no está): BRAVO PEREZ ANA"));
    EXPECT_EQ(fila("SELECT COUNT(*) FROM alu_x_cur WHERE ci_alu = '22222222-2'"), "1");
}

// Two workstations place the same student in two courses at the same moment: one places him, the
// other waits for the enrolment's lock, then finds his open row and skips him.
TEST_F(AlumnosCursoTest, TwoWorkstationsPlacingOneStudentAtOnceLeaveHimOneRow)
{
    registro("NO");
    const auto lista = sinCurso();
    auto otra = db.openAnother();
    FiltroAlumnosCurso enB = filtro;
    enB.letCur = "B";
    // The two threads may not overlap in a given round, so the race is run several times, each
    // from a student without a course.
    for (int vuelta = 0; vuelta < 5; ++vuelta) {
        SCOPED_TRACE(vuelta);
        c.execute("DELETE FROM alu_x_cur");
        ResultadoCurso a, b;
        std::thread t1([&] { a = ColocaAlumnos(filtro, ModoColocacion::Agregar, {}, {lista[0]}, anno, *programa); });
        std::thread t2([&] { b = ColocaAlumnos(enB, ModoColocacion::Agregar, {}, {lista[0]}, anno, *otra); });
        t1.join();
        t2.join();
        // Which course wins is left open; only the sums are fixed, one placement and one omission.
        EXPECT_EQ(a.hechos.size() + b.hechos.size(), 1);
        EXPECT_EQ(a.omitidos.size() + b.omitidos.size(), 1);
        EXPECT_EQ(fila("SELECT COUNT(*) FROM alu_x_cur WHERE ci_alu = '11111111-1'"), "1");
    }
}

TEST_F(AlumnosCursoTest, QuitarNeedsTheRegistrationNotDoneAndDeletesThatYearsRowOnly)
{
    // No CodRegistroINI row: refused although the buttons allow it.
    auto r = QuitaAlumnos(filtro, {}, *programa);
    EXPECT_TRUE(r.rechazado);
    EXPECT_EQ(r.mensaje->title, "Denegado");

    registro("NO");
    const auto lista = sinCurso();
    ColocaAlumnos(filtro, ModoColocacion::Agregar, {}, {lista[0]}, anno, *programa);
    // The same student, grade and letter one year later: only the year tells this row from the one
    // to be removed.
    c.execute("INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, activo_alu) VALUES "
              "('11111111-1', ?, '110', 3, 'A', 'SI')",
              {anno + 1});
    r = QuitaAlumnos(filtro, {lista[0]}, *programa);
    EXPECT_EQ(r.hechos, QStringList{"ARAYA PEREZ ANA"});
    EXPECT_EQ(fila("SELECT GROUP_CONCAT(agno) FROM alu_x_cur"), QString::number(anno + 1));
    // Removal does not give the student back his earlier shift 1: all three tables stay with the
    // course's 2.
    EXPECT_EQ(fila("SELECT CONCAT(p.cod_jor, o.cod_jor, m.cod_jor) FROM postulantes p JOIN postulaciones o USING (ci_alu) "
                   "JOIN matriculas m USING (ci_alu) WHERE ci_alu = '11111111-1'"),
              "222");
    // Gone meanwhile: skipped.
    r = QuitaAlumnos(filtro, {lista[0]}, *programa);
    EXPECT_EQ(r.omitidos, QStringList{"ARAYA PEREZ ANA"});

    // A course with a blank shift is refused outright, before the question of whether the student
    // is still there, and under a title other than that of the registration.
    c.execute("UPDATE cursos SET cod_jor = ''");
    r = QuitaAlumnos(filtro, {lista[0]}, *programa);
    EXPECT_TRUE(r.rechazado);
    EXPECT_EQ(r.mensaje->title, QString::fromUtf8("ALERTA DE VALIDACIÓN"));
}

TEST_F(AlumnosCursoTest, APastYearIsRefusedSayingWhy)
{
    registro("NO");
    // The students come from this year's list and only the filter's year is past, so the refusal
    // can be put down to the year; its text must name the current one.
    FiltroAlumnosCurso pasado = filtro;
    pasado.agno = anno - 1;
    const auto r = ColocaAlumnos(pasado, ModoColocacion::Agregar, {}, sinCurso(), anno, *programa);
    EXPECT_TRUE(r.rechazado);
    EXPECT_TRUE(r.mensaje->text.contains(QString::number(anno))) << r.mensaje->text.toStdString();
}

TEST_F(AlumnosCursoTest, TheRepairTakesGradesFromTheCoursesOfEveryYearAndMovesShiftCodes)
{
    // ARAYA placed in 4 A last year and in 3 B this one; shift codes "0" and "1" over both years.
    c.execute("INSERT INTO matriculas (ci_alu, anno_mat, cod_ens, num_gra, activo_alu, cod_jor, fec_mat) VALUES "
              "('11111111-1', ?, '010', 9, 'NO', '0', ?)",
              {anno - 1, QDate(anno - 1, 1, 3)});
    // ARAYA's row of last year is marked 'si' in lower case and still counts as open; BRAVO's is
    // 'NO' and must be ignored, although its grade 6 differs from his enrolment's 3.
    c.execute("INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, activo_alu) VALUES "
              "('11111111-1', ?, '110', 4, 'A', 'si'), ('11111111-1', ?, '110', 3, 'B', 'SI'), "
              "('22222222-2', ?, '110', 6, 'A', 'NO')",
              {anno - 1, anno, anno});
    const data::ReparacionNumgra r = data::CorrigeNumgraMatriculas(*programa);
    // ARAYA's two enrolments. This year's already had grade 3, so the figure is not just of grades
    // that changed.
    EXPECT_EQ(r.desdeCursos, 2);
    // Last year's enrolment goes from "010" grade 9 to "110" grade 4, closed though it is. The
    // shift codes move up by two, "0" to 2 and "1" to 3.
    EXPECT_EQ(fila("SELECT GROUP_CONCAT(CONCAT_WS(' ', anno_mat, cod_ens, num_gra, cod_jor) ORDER BY anno_mat) "
                   "FROM matriculas WHERE ci_alu = '11111111-1'"),
              QString("%1 110 4 2,%2 110 3 3").arg(anno - 1).arg(anno));
    // His grade stays at 3 but his shift still moves from "1" to 3: the shift step does not depend
    // on an open class-list row.
    EXPECT_EQ(fila("SELECT CONCAT_WS(' ', num_gra, cod_jor) FROM matriculas WHERE ci_alu = '22222222-2'"), "3 3")
        << "a closed row does not count";
}

}  // namespace
