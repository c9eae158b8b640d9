/*
 * Checks the reading and printing of report cards against a test database. A test inserts its
 * courses, subjects and grades or loads the demo data, then either calls LeeBoletinesCurso and
 * compares the data read, or calls GeneraBoletines, which draws on a RecordingSurface and hands
 * the finished job to a destination where pages, texts and pictures are looked up. The database
 * connection and the login state are globals, so they are set before a run and the connection is
 * released before its database goes. Messages expected from a run are scripted before it starts
 * and verified at the end.
 */
#include "academic/reportcards/boletin_periodo.h"
#include "academic/reportcards/ui/boletines_corrida.h"
#include "common/conexion.h"
#include "common/login_state.h"
#include "platform/paths.h"
#include "platform/ui/printing/recording_surface.h"
#include "platform/ui/report/report_viewer.h"
#include "testkit/cuenta_sentencias.h"
#include "testkit/scripted_dialogs.h"
#include "testkit/test_database.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

namespace kalmeo::academic {
namespace {

using platform::DrawOp;
using platform::RecordingSurface;

// The first semester of 2026 to the preview, in Arial.
PedidoBoletines primerSemestre()
{
    PedidoBoletines p;
    p.anno = "2026";
    p.periodo = "PRIMER SEMESTRE";
    // Periods count from zero: "0" goes with the first semester and reads column p1 of the
    // averages, "1" reads p2 and "2" reads p3. The student, grade, letter and course list stay
    // empty here for the caller to fill.
    p.codPeriodo = "0";
    p.impresora = kVistaPrevia;
    p.fuente = "Arial";
    return p;
}

// A campus of the default card (QRX001) with its school, director and sub-director, the teaching
// types 110 and 310, and helpers for courses, students, subjects and grades.
class TallerDb : public ::testing::Test {
protected:
    TallerDb()
    {
        // The login state is global and outlives a test, so it is replaced with a fresh one before
        // the year is set; otherwise values left by an earlier test would carry over.
        auto& s = common::loginState();
        s = common::LoginState{};
        s.AnnoActual = QStringLiteral("2026");
        common::ConexionBD = db.shared();
        auto& c = db.connection();
        // This row decides which family of cards GeneraBoletines prints. Tests that need another
        // campus update it in place instead of adding a second one.
        c.execute("INSERT INTO cfg (param, valor, agno) VALUES ('CODVQ', 'QRX001', '')");
        // Director and sub-director get different names so that a check on the signature can tell
        // which of the two was read: MARTA SOTO LARA or PEDRO VIAL ROA.
        c.execute("INSERT INTO establecimientos (rdb, nom_est, dir_est, localidad_est, nom_dir, ape_pat_dir, "
                  "ape_mat_dir, nom_dir_sub, ape_pat_dir_sub, ape_mat_dir_sub) VALUES ('12345-6', 'COLEGIO BRISA', "
                  "'LOS AROMOS 123', 'MAIPU', 'MARTA', 'SOTO', 'LARA', 'PEDRO', 'VIAL', 'ROA')");
        c.execute("INSERT INTO codigos_ensenanza (cod_ens, des_ens, ord_ens) VALUES ('110', 'ENSEÑANZA BÁSICA', 1), "
                  "('310', 'ENSEÑANZA MEDIA', 2)");
        c.execute("INSERT INTO profesores (rut_prof, noms_prof, ape1_prof, ape2_prof) VALUES "
                  "('10-1', 'ANA', 'ROJAS', 'PÉREZ')");
    }
    // The body of a destructor runs before the members are destroyed, so the global lets go of the
    // connection while db still exists.
    ~TallerDb() override { common::ConexionBD.reset(); }

    // Inserts a course and enrols its students, giving them the same surnames and a first name
    // made from the first two characters of the rut: 11111111-1 becomes ALUMNO 11 PAZ RÍOS. Ruts
    // that share those two characters would share a name, which matters to tests that search for a
    // student by name.
    void curso(const char* ens, int grado, const char* letra, const QStringList& ruts, int anno = 2026)
    {
        auto& c = db.connection();
        c.execute("INSERT INTO cursos (agno, cod_ens, num_gra, let_cur, rut_prof) VALUES (?, ?, ?, ?, '10-1')",
                  {anno, ens, grado, letra});
        for (const QString& r : ruts) {
            c.execute("INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu) VALUES (?, 'PAZ', 'RÍOS', ?)",
                      {r, QStringLiteral("ALUMNO ") + r.left(2)});
            c.execute("INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, fec_cam, activo_alu) VALUES "
                      "(?, ?, ?, ?, ?, '1111-11-11', 'SI')",
                      {r, anno, ens, grado, letra});
        }
    }
    // Adds a subject to a grade and assigns it to the teacher in the courses of that grade. Call
    // curso first: the second insert selects from cursos, so with no course there it adds no row
    // and raises no error. It doesn't filter by letter or year, so all matching courses receive
    // the subject.
    void asignatura(const char* ens, int grado, const char* sec, int asi, const char* nombre, int orden,
                    const char* electiva = "N")
    {
        db.connection().execute("INSERT INTO subsectores (cod_ens, num_gra, cod_sec, cod_asi, nom_asi, ord_asi, asi_elec) "
                                "VALUES (?, ?, ?, ?, ?, ?, ?)",
                                {ens, grado, sec, asi, nombre, orden, electiva});
        db.connection().execute("INSERT INTO asi_x_cur_prof (rut_prof, cod_ens, num_gra, let_cur, agno, cod_sec, cod_asi) "
                                "SELECT '10-1', ?, ?, let_cur, agno, ?, ? FROM cursos WHERE cod_ens = ? AND num_gra = ?",
                                {ens, grado, sec, asi, ens, grado});
    }
    // Stores one grade row. The text n may pack several grades of two digits, so "6055" is 6,0
    // followed by 5,5, and it may be empty, which still leaves a row. The defaults are period 0,
    // evaluation type 0 and the year 2026.
    void nota(const QString& rut, const char* ens, int grado, const char* letra, const char* sec, int asi,
              const QString& n, int periodo = 0, int tipoEva = 0, int anno = 2026)
    {
        db.connection().execute(
                "INSERT INTO notas (ci_alu, cod_ens, num_gra, letra_curso, cod_sec, cod_asi, num_per, cod_eva, agno, "
                "nota, tipo_eva) VALUES (?, ?, ?, ?, ?, ?, ?, 1, ?, ?, ?)",
                {rut, ens, grado, letra, sec, asi, periodo, anno, n, tipoEva});
    }
    // Only p1 is chosen by the caller. The fixed 2.0 and 3.0 in p2 and p3 differ from the p1
    // values used in the tests, so an expected "2.0" proves that the second period's column was
    // read.
    void promedio(const QString& rut, const char* ens, int grado, const char* letra, const char* sec, int asi,
                  const char* p1, int tipoEva = 0)
    {
        db.connection().execute("INSERT INTO promedios (ci_alu, agno, cod_ens, num_gra, letra_curso, cod_sec, cod_asi, "
                                "p1, p2, p3, tipo_eva) VALUES (?, 2026, ?, ?, ?, ?, ?, ?, 2.0, 3.0, ?)",
                                {rut, ens, grado, letra, sec, asi, p1, tipoEva});
    }
    // Sets the family directly, so a test of the reader can ask for a family's data whatever
    // campus code cfg holds. The choice by code and grade is exercised by the tests that go
    // through GeneraBoletines.
    static CursoBoletin cursoLeido(FamiliaBoletin familia, const char* ens, const char* grado, const char* letra,
                                   const char* periodo = "0", int anno = 2026)
    {
        CursoBoletin c{ens, grado, letra, "X", anno, "2026", periodo};
        c.familia = familia;
        return c;
    }
    // Keeps the order in which the subjects were read, so comparing the result with a list checks
    // the order as well as the contents.
    static QStringList nombres(const AlumnoBoletin& a)
    {
        QStringList n;
        for (const AsignaturaBoletin& as : a.asignaturas)
            n << as.nombre;
        return n;
    }
    // A request for one student in letter A. Course runs pass an empty rut and grade and then fill
    // in corrida, ensenanzaGeneral and cursos themselves.
    PedidoBoletines pedido(const char* rut, const char* grado, const char* ens = "ENSEÑANZA BÁSICA") const
    {
        PedidoBoletines p = primerSemestre();
        p.rut = rut;
        p.grado = grado;
        p.letra = "A";
        p.ensenanza = ens;
        return p;
    }

    test::TestDatabase db;
    test::ScriptedDialogs dialogs;
};

// A destination that keeps what it is handed. The operations are copied, because tests draw
// several runs on the same surface. There is one page count per job, so a value of {2} means a
// single job of two pages and not two jobs of one page.
class Paginas : public DestinoBoletines {
public:
    void trabajo(const RecordingSurface& r) override
    {
        paginas.push_back(r.pageCount());
        for (const DrawOp& op : r.operations())
            ops.push_back(op);
    }
    // Finds the first text equal to t in drawing order, or null. The match is exact, leading
    // blanks included: " P" does not find "P". Page 0 means any page. The pointer leads into ops,
    // so it is good until another job is added to this object.
    const DrawOp* texto(const QString& t, int pagina = 0) const
    {
        for (const DrawOp& op : ops)
            if (op.kind == DrawOp::Kind::Text && op.text == t && (pagina == 0 || op.page == pagina))
                return &op;
        return nullptr;
    }
    int imagenes() const
    {
        return static_cast<int>(std::count_if(ops.begin(), ops.end(),
                                              [](const DrawOp& op) { return op.kind == DrawOp::Kind::Picture; }));
    }
    std::vector<int> paginas;
    std::vector<DrawOp> ops;
};

// The subject lists: the default card's per course by period-0 grades of the working year (the
// combined subject with any grade row), per student in secondary 3 and 4 with the electives each
// takes; QRC001's cards by the grade.
TEST_F(TallerDb, SubjectListsByFamilyAndGrade)
{
    curso("310", 3, "A", {"11111111-1", "22222222-2"});
    asignatura("310", 3, "1", 1, "LENGUAJE", 1);
    asignatura("310", 3, "2", 2, "MATEMÁTICA", 2);
    asignatura("310", 3, "9", 30, "ARTES", 3, "S");
    asignatura("310", 3, "9", 31, "MÚSICA", 4, "S");
    // The first student has grades in both electives and the second in one, so grades alone can't
    // explain the expected lists: MÚSICA has a grade for the first student and must still be left
    // out.
    nota("11111111-1", "310", 3, "A", "1", 1, "65");
    nota("11111111-1", "310", 3, "A", "9", 30, "60");
    nota("11111111-1", "310", 3, "A", "9", 31, "55");
    nota("22222222-2", "310", 3, "A", "2", 2, "50");
    nota("22222222-2", "310", 3, "A", "9", 31, "70");
    // The elective rows decide what is listed. The first student's names ARTES, so MÚSICA drops
    // out despite its 55. The second student's row is dated 2025 and MÚSICA is still expected in
    // 2026, so the reader must not require the working year here.
    db.connection().execute("INSERT INTO asignaturas_electivas (ci_alu, cod_ens, num_gra, agno, cod_sec, cod_asi) VALUES "
                            "('11111111-1', '310', 3, 2026, '9', 30), ('22222222-2', '310', 3, 2025, '9', 31)");
    const CursoLeido tercero = LeeBoletinesCurso(cursoLeido(FamiliaBoletin::Taller, "310", "3", "A"),
                                                 {"11111111-1", "22222222-2"}, PromedioCurso::SoloActivos,
                                                 db.connection());
    EXPECT_EQ(nombres(tercero.alumnos[0]), (QStringList{"LENGUAJE", "ARTES"}));
    EXPECT_EQ(nombres(tercero.alumnos[1]), (QStringList{"MATEMÁTICA", "MÚSICA"}));

    curso("310", 1, "A", {"33333333-3"});
    asignatura("310", 1, "1", 1, "LENGUAJE", 1);
    asignatura("310", 1, "4", 7, "QUÍMICA", 2);
    asignatura("310", 1, "11", 6, "CIENCIAS", 3);
    asignatura("310", 1, "4", 3, "HISTORIA", 4);
    asignatura("310", 1, "5", 5, "SIN NOTAS", 5);
    // An empty grade is a row without a value. The default card leaves LENGUAJE out because of it,
    // yet keeps CIENCIAS, whose row is just as empty, since the combined subject needs no more
    // than a row.
    nota("33333333-3", "310", 1, "A", "1", 1, "");
    nota("33333333-3", "310", 1, "A", "4", 7, "60");
    nota("33333333-3", "310", 1, "A", "11", 6, "");
    nota("33333333-3", "310", 1, "A", "4", 3, "50", 0, 0, 2025);  // another year: not listed
    const QStringList ruts{"33333333-3"};
    // Reads the same student and the same rows for a given family, so differences between the
    // three lists below come from the family alone.
    auto lista = [&](FamiliaBoletin f) {
        return nombres(LeeBoletinesCurso(cursoLeido(f, "310", "1", "A"), ruts, PromedioCurso::SoloActivos,
                                         db.connection())
                               .alumnos[0]);
    };
    EXPECT_EQ(lista(FamiliaBoletin::Taller), (QStringList{"QUÍMICA", "CIENCIAS"}));
    // Grades play no part for this family: SIN NOTAS is listed without a single row. QUÍMICA and
    // HISTORIA, the two subjects entered under sector 4, are left out. The formative family after
    // it lists all five in their stored order.
    EXPECT_EQ(lista(FamiliaBoletin::Celdra), (QStringList{"LENGUAJE", "CIENCIAS", "SIN NOTAS"}));
    EXPECT_EQ(lista(FamiliaBoletin::Formativa), (QStringList{"LENGUAJE", "QUÍMICA", "CIENCIAS", "HISTORIA", "SIN NOTAS"}));
}

// What each student's card shows besides the subject list: exemptions, both evaluation types, the
// period's average column, the workshops of the workshop period, attendance, and who signs.
TEST_F(TallerDb, ReaderGivesWhatTheCardsPrint)
{
    // Year and month are asked of the database server and not of the local clock, so the
    // attendance rows further down can be placed before and after the current month on whatever
    // day the test runs.
    const int annoServidor = db.connection().query("SELECT YEAR(CURDATE())").at(0, 0).toInt();
    const int mesServidor = db.connection().query("SELECT MONTH(CURDATE())").at(0, 0).toInt();
    const QStringList ruts{"11111111-1", "22222222-2"};
    curso("110", 2, "A", ruts);
    asignatura("110", 2, "1", 1, "LENGUAJE", 1);
    // The same subject is graded under evaluation types 0 and 1 with different values. The reader
    // must return one subject holding both and not two subjects; the type is the index into
    // notaEva and promedioEva, so index 0 gives 65 and 6.5, index 1 gives 70 and 7.0.
    nota("11111111-1", "110", 2, "A", "1", 1, "65", 0, 0);
    nota("11111111-1", "110", 2, "A", "1", 1, "70", 0, 1);
    promedio("11111111-1", "110", 2, "A", "1", 1, "6.5", 0);
    promedio("11111111-1", "110", 2, "A", "1", 1, "7.0", 1);
    // The first student is exempt from subjects 1 and 13 this year. The second student's exemption
    // from 13, the code that turns eximidoReligion on, belongs to 2025 and must not count in 2026.
    // Being exempt from subject 1 doesn't take it off the first student's list.
    db.connection().execute("INSERT INTO acta_alumexi (run_alu, agno, cod_asi) VALUES ('11111111-1', 2026, 1), "
                            "('11111111-1', 2026, 13), ('22222222-2', 2025, 13)");
    auto& c = db.connection();
    // Workshops of type 1 end up in talleresCurriculares and those of type 2 in talleresLibres.
    // AJEDREZ gets no grades from anybody, which separates cards that list graded workshops from
    // cards that list the whole grade's.
    c.execute("INSERT INTO talleres (cod_ens, num_gra, tipo_tall, cod_tall, nom_tall) VALUES "
              "('110', 2, 1, 5, 'CORO'), ('110', 2, 1, 6, 'AJEDREZ'), ('110', 2, 2, 9, 'TEATRO')");
    c.execute("INSERT INTO alumnos_talleres (ci_alu, cod_ens, numgra, let_cur, tipo_tall, cod_tall, agno) VALUES "
              "('22222222-2', '110', 2, 'A', 2, 9, 2026)");
    // Workshop grades number their periods from 1 while the card's period starts at 0, so the
    // grades 51, 52 and 53 belong to card periods "0", "1" and "2". Three different values show a
    // shift of one at once.
    for (int periodo = 1; periodo <= 3; ++periodo)
        c.execute("INSERT INTO notas_talleres (ci_alu, cod_ens, num_gra, let_cur, tipo_tall, cod_tall, num_per, agno, nota) "
                  "VALUES ('11111111-1', '110', 2, 'A', 1, 5, ?, 2026, ?)",
                  {periodo, QString::number(50 + periodo)});
    c.execute("INSERT INTO promedios_talleres (ci_alu, cod_ens, num_gra, let_cur, tipo_tall, cod_tall, agno, p1, p2) "
              "VALUES ('11111111-1', '110', 2, 'A', 1, 5, 2026, 65, 50)");

    struct Caso {
        const char* periodo;
        const char* nota;
        int promedio;
        const char* promedioAsignatura;
    };
    // The two averages pick their columns differently. A subject has one column per period, giving
    // 6.5, 2.0 and 3.0. A workshop has p1 = 65 for period "0", and both later periods read p2,
    // hence 50 twice.
    const Caso casos[] = {{"0", "51", 65, "6.5"}, {"1", "52", 50, "2.0"}, {"2", "53", 50, "3.0"}};
    for (const Caso& caso : casos) {
        const CursoLeido l = LeeBoletinesCurso(cursoLeido(FamiliaBoletin::Taller, "110", "2", "A", caso.periodo), ruts,
                                               PromedioCurso::SoloActivos, db.connection());
        const AlumnoBoletin& a = l.alumnos[0];
        ASSERT_EQ(a.talleresCurriculares.size(), 1u) << caso.periodo;  // only the workshop with grades
        EXPECT_EQ(a.talleresCurriculares[0].nota, QString(caso.nota));
        EXPECT_EQ(a.talleresCurriculares[0].promedioDecimas, caso.promedio);
        ASSERT_EQ(a.asignaturas.size(), 1u);  // the list reads period-0 grades, whatever the period
        EXPECT_EQ(a.asignaturas[0].promedio, QString(caso.promedioAsignatura));
        EXPECT_TRUE(l.alumnos[1].talleresCurriculares.empty());
        ASSERT_EQ(l.alumnos[1].talleresLibres.size(), 1u);
    }
    // The two-page cards: every curricular workshop of the grade, both evaluation types.
    const CursoLeido dos = LeeBoletinesCurso(cursoLeido(FamiliaBoletin::Formativa, "110", "2", "A", "1"), ruts,
                                             PromedioCurso::SoloActivos, db.connection());
    const AlumnoBoletin& a = dos.alumnos[0];
    // The second student has no workshop grades. The default card therefore showed no curricular
    // workshop, while this family lists both CORO and AJEDREZ.
    EXPECT_EQ(dos.alumnos[1].talleresCurriculares.size(), 2u);
    ASSERT_EQ(a.asignaturas.size(), 1u);
    EXPECT_FALSE(a.asignaturas[0].notaEva[0].has_value());  // period 1 has no grade row
    EXPECT_EQ(a.asignaturas[0].promedioEva[0], QString("2.0"));
    EXPECT_EQ(a.eximidas, (std::set<int>{1, 13}));
    EXPECT_TRUE(a.eximidoReligion);
    EXPECT_FALSE(dos.alumnos[1].eximidoReligion);  // exempt another year
    const CursoLeido cero = LeeBoletinesCurso(cursoLeido(FamiliaBoletin::Celdra, "110", "2", "A", "0"), ruts,
                                              PromedioCurso::SoloActivos, db.connection());
    EXPECT_EQ(cero.alumnos[0].asignaturas[0].notaEva[0], QString("65"));
    EXPECT_EQ(cero.alumnos[0].asignaturas[0].notaEva[1], QString("70"));
    EXPECT_EQ(cero.alumnos[0].asignaturas[0].promedioEva[1], QString("7.0"));
    EXPECT_EQ(cero.pie.profesorJefe, "ANA ROJAS PÉREZ");
    EXPECT_EQ(cero.pie.director, "MARTA SOTO LARA");
    // The setting holds a school's rdb, and for that school the sub-director signs in the
    // director's place. It is inserted after the director's own check because reads made from here
    // on see it.
    c.execute("INSERT INTO cfg (param, valor, agno) VALUES ('BoletinRdbSubdirector', '12345-6', '')");
    EXPECT_EQ(LeeBoletinesCurso(cursoLeido(FamiliaBoletin::Celdra, "110", "2", "A"), ruts, PromedioCurso::SoloActivos,
                                db.connection())
                      .pie.director,
              "PEDRO VIAL ROA");

    // Attendance: a past year counts all its months; the current year the months so far.
    const char* meses[] = {"ENE", "FEB", "MAR", "ABR", "MAY", "JUN", "JUL", "AGO", "SEP", "OCT", "NOV", "DIC"};
    const QString insertaMes = "INSERT INTO asistencia (ci_alu, cod_ens, num_gra, let_cur, mes_asis, agno, asi_r, asi_t) "
                               "VALUES ('11111111-1', '110', 2, 'A', ?, ?, ?, ?)";
    // The two months of the past year add up to 30 days registered and 29 attended. The second
    // student has no rows at all and must come back without a value, not with zeros.
    c.execute(insertaMes, {"MAR", annoServidor - 1, 20, 19});
    c.execute(insertaMes, {"DIC", annoServidor - 1, 10, 10});
    // The server's month runs from 1 to 12 and the array from 0, so March (3) is meses[2] and
    // meses[3] is already April. That is why the next insert is skipped in December, when the
    // index 12 would be past the end. The expected total stays at 20; counting the coming month
    // would make it 30.
    c.execute(insertaMes, {meses[mesServidor - 1], annoServidor, 20, 20});
    if (mesServidor < 12)  // a month still to come this year does not count
        c.execute(insertaMes, {meses[mesServidor], annoServidor, 10, 0});
    const CursoLeido pasado = LeeBoletinesCurso(cursoLeido(FamiliaBoletin::Taller, "110", "2", "A", "0", annoServidor - 1),
                                                ruts, PromedioCurso::SoloActivos, db.connection());
    ASSERT_TRUE(pasado.alumnos[0].asistencia.has_value());
    EXPECT_EQ(pasado.alumnos[0].asistencia->registrados, 30);
    EXPECT_EQ(pasado.alumnos[0].asistencia->asistidos, 29);
    EXPECT_FALSE(pasado.alumnos[1].asistencia.has_value());
    const CursoLeido actual = LeeBoletinesCurso(cursoLeido(FamiliaBoletin::Taller, "110", "2", "A", "0", annoServidor),
                                                ruts, PromedioCurso::SoloActivos, db.connection());
    ASSERT_TRUE(actual.alumnos[0].asistencia.has_value());
    EXPECT_EQ(actual.alumnos[0].asistencia->registrados, 20);
}

// QRC001: grade 6 of basic prints the two formative pages with the crest copied from the logo
// share; grade 7 the two summative-and-formative pages.
TEST_F(TallerDb, Qrc001CardsPrintTwoPages)
{
    auto& c = db.connection();
    // With this code the cards' family depends on the grade, so the two courses below, 6 and 7,
    // lead to different two-page cards in one test.
    c.execute("UPDATE cfg SET valor = 'QRC001' WHERE param = 'CODVQ'");
    curso("110", 6, "A", {"11111111-1"});
    curso("110", 7, "A", {"22222222-2"});
    for (int g : {6, 7}) {
        asignatura("110", g, "1", 1, "LENGUAJE", 1);
        asignatura("110", g, "13", 13, "RELIGIÓN", 2);
    }
    // Two digits make one grade: "6540" is 6,5 and 4,0. Evaluation type 0 is printed on page 1 and
    // type 1 on page 2, which is why 4,0 is looked for on the first page and 7,0 on the second.
    nota("11111111-1", "110", 6, "A", "1", 1, "6540", 0, 0);
    nota("11111111-1", "110", 6, "A", "1", 1, "70", 0, 1);
    // Empty places are kept as pairs of blanks, so position matters. 55 fills the first place, 22
    // blanks leave eleven empty, 60 falls in the thirteenth and 55 in the fourteenth. The 1,20
    // expected on page 1 is a fifth of that 6,0.
    nota("22222222-2", "110", 7, "A", "1", 1, QString("55") + QString(22, ' ') + "6055", 0, 0);
    promedio("22222222-2", "110", 7, "A", "13", 13, "5.5", 0);

    QTemporaryDir recurso;
    QImage escudo(20, 20, QImage::Format_RGB32);
    escudo.fill(Qt::red);
    // The format is given explicitly because Qt doesn't write GIF: the file carries the .gif name
    // the cards ask for but holds PNG data.
    ASSERT_TRUE(escudo.save(recurso.filePath("aguilita.gif"), "PNG"));
    c.execute("INSERT INTO cfg (param, valor, agno) VALUES ('BoletinRutaLogos', ?, '')", {recurso.path()});
    const QString local = QDir(platform::systemFolder()).filePath("aguilita.gif");
    // A copy left in the system folder by an earlier run would make the later check for its
    // existence pass without any copying, so it is removed first.
    QFile::remove(local);

    RecordingSurface sup;
    Paginas formativa;
    GeneraBoletines(pedido("11111111-1", "6"), sup, formativa, c);
    ASSERT_EQ(formativa.paginas, std::vector<int>{2});
    EXPECT_NE(formativa.texto("INFORME DE NOTAS SUMATIVA PRIMER SEMESTRE 2026", 1), nullptr);
    EXPECT_NE(formativa.texto("INFORME DE NOTAS FORMATIVA PRIMER SEMESTRE 2026", 2), nullptr);
    EXPECT_NE(formativa.texto("4,0", 1), nullptr);
    EXPECT_NE(formativa.texto("7,0", 2), nullptr);
    EXPECT_NE(formativa.texto(" 17", 1), nullptr);
    EXPECT_EQ(formativa.imagenes(), 2);  // the crest on both pages
    EXPECT_TRUE(QFile::exists(local));
    EXPECT_NE(formativa.texto("DIRECTOR(A)", 2), nullptr);

    // The share without the crest: the old copy stays and still prints.
    QFile::remove(recurso.filePath("aguilita.gif"));
    Paginas otraVez;
    GeneraBoletines(pedido("11111111-1", "6"), sup, otraVez, c);
    EXPECT_EQ(otraVez.imagenes(), 2);

    Paginas celdra;
    GeneraBoletines(pedido("22222222-2", "7"), sup, celdra, c);
    ASSERT_EQ(celdra.paginas, std::vector<int>{2});
    EXPECT_NE(celdra.texto("INFORME DE NOTAS FORMATIVA PRIMER SEMESTRE 2026", 2), nullptr);
    EXPECT_NE(celdra.texto("1,20", 1), nullptr);
    EXPECT_NE(celdra.texto("  B", 1), nullptr);
    EXPECT_EQ(celdra.texto(" 13"), nullptr);
    // The crest's local copy still exists from the runs above, so zero pictures shows that this
    // card doesn't draw it, not that the file was out of reach.
    EXPECT_EQ(celdra.imagenes(), 0);
    // No message was scripted, since these are requests for one student; the course runs in the
    // other tests expect a closing "Proceso OK".
    dialogs.verify();
}

// A run of several courses reads what its cards print of each student whatever the course (names,
// guardians, exemptions, attendance) once for all of them: beyond the run's own statements, a
// course sends only its roll and its course's rows. Each course's cards print what a run of that
// course alone prints.
TEST_F(TallerDb, ARunOfSeveralCoursesReadsItsStudentsOnceForAllOfThem)
{
    // The run's settings, the school, its courses' rolls, its students a table at a time.
    constexpr int kSentenciasFijas = 9;
    // The roll again as the course's turn comes, the footer, subjects, grades and workshops (none
    // here, so no read of their grades).
    constexpr int kSentenciasPorCurso = 5;
    const int grados[] = {2, 3, 4};
    // The counter runs on across the courses, so no rut repeats: 1-2, then 2-3 and 3-3, then 4-4,
    // 5-4 and 6-4. The courses have one, two and three students, so a read made student by student
    // would upset the statement count. It also sets the grades: 42, 44 and 47 for the three
    // courses.
    int siguiente = 1;
    for (const int g : grados) {
        QStringList ruts;
        for (int i = 0; i < g - 1; ++i, ++siguiente)
            ruts << QStringLiteral("%1-%2").arg(siguiente).arg(g);
        curso("110", g, "A", ruts);
        asignatura("110", g, "1", 1, "LENGUAJE", 1);
        for (const QString& rut : ruts)
            nota(rut, "110", g, "A", "1", 1, QString::number(40 + siguiente));
    }
    // Runs the given courses, checks the number of statements and returns the texts printed, in
    // drawing order. One course must take 9 + 5 = 14 statements and three courses 9 + 15 = 24,
    // however many students they hold.
    const auto corrida = [&](const std::vector<CursoPedido>& cursos) {
        PedidoBoletines p = pedido("", "");
        p.corrida = Corrida::General;
        p.ensenanzaGeneral = "ENSEÑANZA BÁSICA";
        p.cursos = cursos;
        RecordingSurface sup;
        Paginas destino;
        dialogs.expectMessageExact("Proceso OK");
        // Created right before the run, so that the inserts made while preparing the data stay out
        // of the count.
        test::CuentaSentencias cuenta;
        GeneraBoletines(p, sup, destino, db.connection());
        EXPECT_EQ(cuenta.cuantas(), kSentenciasFijas + kSentenciasPorCurso * static_cast<int>(cursos.size()))
            << cuenta.textos().join('\n').toStdString();
        // The clock the cards print ("HORA") is the one thing two runs may print apart.
        static const QRegularExpression hora(QStringLiteral("^\\d{1,2}:\\d{2}:\\d{2}"));
        QStringList textos;
        for (const DrawOp& op : destino.ops)
            if (op.kind == DrawOp::Kind::Text && !hora.match(op.text).hasMatch())
                textos << op.text;
        return textos;
    };
    QStringList solos;
    for (const int g : grados)
        solos += corrida({{QString::number(g), "A"}});
    // The single runs were joined in the order 2, 3, 4, so the joint run must give the same texts
    // in the same sequence. A grade or name landing on another course's card breaks the equality.
    EXPECT_EQ(corrida({{"2", "A"}, {"3", "A"}, {"4", "A"}}), solos);
    dialogs.verify();
}

// A failed query stops the run: nothing half drawn goes out, and the user learns where it stopped.
TEST_F(TallerDb, FailureAbandonsTheJobNamingWhereItStopped)
{
    curso("110", 2, "A", {"11111111-1"});
    curso("110", 3, "A", {"22222222-2"});
    for (int g : {2, 3}) {
        asignatura("110", g, "1", 1, "LENGUAJE", 1);
        nota(g == 2 ? "11111111-1" : "22222222-2", "110", g, "A", "1", 1, "65");
    }
    PedidoBoletines p = pedido("", "");
    p.corrida = Corrida::General;
    p.ensenanzaGeneral = "ENSEÑANZA BÁSICA";
    p.cursos = {{"2", "A"}, {"3", "A"}};
    // Renaming a table makes the query that needs it fail while the students and grades stay
    // intact. Both courses are affected, and the run is expected to stop at the first, 2 A,
    // without going on to 3 A.
    db.connection().execute("RENAME TABLE fnza_conversion_meses TO meses_fuera");
    RecordingSurface sup;
    Paginas destino;
    dialogs.expectMessage("No se imprimió ningún informe: la impresión se detuvo en el curso 2 A.");
    GeneraBoletines(p, sup, destino, db.connection());
    // No job at all may reach the destination, not even an empty one.
    EXPECT_TRUE(destino.paginas.empty());
    // Renaming is a schema change that commits by itself, so no rollback would bring the name
    // back; it has to be undone explicitly.
    db.connection().execute("RENAME TABLE meses_fuera TO fnza_conversion_meses");
    dialogs.verify();
}

// A course of 30 students from the run to PDF, and a card too long for its sheet named after the
// job.
TEST_F(TallerDb, CourseRunToPdfNamesTheCardThatDoesNotFit)
{
    QStringList ruts;
    // Qt reads up to two digits after the percent sign, so the marker here is %10 and five zeros
    // follow it: 10 gives 1000000-1 and 39 gives 3900000-1. The first two characters still tell
    // the thirty students apart, from ALUMNO 10 to ALUMNO 39.
    for (int i = 10; i < 40; ++i)
        ruts << QStringLiteral("%1000000-1").arg(i);
    curso("110", 4, "A", ruts);
    // The thirteenth subject takes code 40 because 13 is the code used for religion, which is
    // handled apart. The loop that grades the last student makes the same substitution, and the
    // two must agree or the grade would belong to no subject.
    for (int i = 1; i <= 14; ++i)
        asignatura("110", 4, "1", i == 13 ? 40 : i, qPrintable(QStringLiteral("ASIGNATURA %1").arg(i)), i);
    for (const QString& r : ruts) {
        nota(r, "110", 4, "A", "1", 1, "6055");
        promedio(r, "110", 4, "A", "1", 1, "5.7");
    }
    // The last student has all fourteen subjects and five curricular workshops.
    for (int i = 2; i <= 14; ++i)
        nota(ruts.last(), "110", 4, "A", "1", i == 13 ? 40 : i, "50");
    auto& c = db.connection();
    // The grades go to workshop period 1, the one a card of period "0" reads, and to the last
    // student alone. As the default card lists workshops by their grades, the other 29 cards show
    // none and keep their normal length.
    for (int t = 1; t <= 5; ++t) {
        c.execute("INSERT INTO talleres (cod_ens, num_gra, tipo_tall, cod_tall, nom_tall) VALUES ('110', 4, 1, ?, ?)",
                  {t, QStringLiteral("TALLER %1").arg(t)});
        c.execute("INSERT INTO notas_talleres (ci_alu, cod_ens, num_gra, let_cur, tipo_tall, cod_tall, num_per, agno, "
                  "nota) VALUES (?, '110', 4, 'A', 1, ?, 1, 2026, '65')",
                  {ruts.last(), t});
    }
    PedidoBoletines p = pedido("", "");
    p.corrida = Corrida::General;
    p.ensenanzaGeneral = "ENSEÑANZA BÁSICA";
    p.cursos = {{"4", "A"}};
    RecordingSurface sup;
    // The preview destination is used here instead of Paginas because its recorded pages can be
    // written to a PDF.
    DestinoVistaPrevia destino;
    // The message about the long card comes first and the closing one after it: a card that
    // doesn't fit is reported, but the run goes on and still delivers thirty pages, one per
    // student.
    dialogs.expectMessage(ruts.last() + " ALUMNO 39 PAZ RÍOS (4 A)");
    dialogs.expectMessageExact("Proceso OK");
    GeneraBoletines(p, sup, destino, c);
    ASSERT_NE(destino.paginas(), nullptr);
    EXPECT_EQ(destino.paginas()->pageCount(), 30);
    QTemporaryDir carpeta;
    const QString pdf = carpeta.filePath("curso.pdf");
    platform::report::recordedPages(destino.paginas())->writePdf(pdf);
    QProcess pdftotext;
    // Needs the pdftotext program on the machine; the final dash sends the text to standard
    // output. If it can't be started, waitForFinished returns false and the test stops there.
    pdftotext.start("pdftotext", {"-layout", pdf, "-"});
    ASSERT_TRUE(pdftotext.waitForFinished(30000));
    const QString texto = QString::fromUtf8(pdftotext.readAllStandardOutput());
    // The tool ends a page with a form feed, so splitting leaves an empty piece after the last
    // page, which has to be skipped to arrive at 30.
    EXPECT_EQ(texto.split(QLatin1Char('\f'), Qt::SkipEmptyParts).size(), 30);
    EXPECT_EQ(texto.count("INFORME DE NOTAS PRIMER SEMESTRE 2026"), 30);
    EXPECT_EQ(texto.count("PROFESOR(A) JEFE"), 29);  // the long card's signatures fall off its sheet
    EXPECT_EQ(texto.count("MARTA SOTO LARA"), 30);
    EXPECT_TRUE(texto.contains("ALUMNO 10 PAZ RÍOS")) << texto.left(2000).toStdString();
    EXPECT_TRUE(texto.contains("TALLER 5")) << "the long card";
    dialogs.verify();
}

}  // namespace
}  // namespace kalmeo::academic

namespace kalmeo::academic {
namespace {

// The demo campus as the report window opens on it in 2026.
void abreDemo(test::TestDatabase& db)
{
    // Fills the database and points the globals at it, as the fixture's constructor does for the
    // other tests. There is no fixture destructor here, so the test that calls this must reset
    // ConexionBD itself.
    db.loadDemoData();
    common::loginState() = common::LoginState{};
    common::loginState().AnnoActual = QStringLiteral("2026");
    common::ConexionBD = db.shared();
}

// The demo campus prints its default cards singly and by course, and as QRC001 its two-page cards.
TEST(BoletinTallerDemo, DemoCampusPrintsItsPeriodCards)
{
    test::TestDatabase db;
    abreDemo(db);
    test::ScriptedDialogs dialogs;
    auto pedidoDemo = [](const char* rut, const char* grado, const char* ensenanza) {
        PedidoBoletines p = primerSemestre();
        p.rut = rut;
        p.grado = grado;
        p.letra = "A";
        p.ensenanza = ensenanza;
        return p;
    };
    // A request names the teaching type by its description and not by its code, so the text is
    // taken from the demo data; a literal that differed from it would not match.
    const QString basica = db.connection().query("SELECT des_ens FROM codigos_ensenanza WHERE cod_ens = '110'").at(0, 0).toString();
    const QString media = db.connection().query("SELECT des_ens FROM codigos_ensenanza WHERE cod_ens = '310'").at(0, 0).toString();

    RecordingSurface sup;
    Paginas javiera;
    GeneraBoletines(pedidoDemo("25220105-K", "2", qPrintable(basica)), sup, javiera, db.connection());
    ASSERT_EQ(javiera.paginas, std::vector<int>{1});
    EXPECT_NE(javiera.texto("INFORME DE NOTAS PRIMER SEMESTRE 2026"), nullptr);
    EXPECT_NE(javiera.texto(" P"), nullptr);   // her pending language grade
    EXPECT_NE(javiera.texto("Ex."), nullptr);  // exempt from religion
    EXPECT_NE(javiera.texto("MB"), nullptr);   // orientation
    EXPECT_NE(javiera.texto("T A L L E R E S    L I B R E    ELECCIÓN"), nullptr);
    EXPECT_TRUE(std::any_of(javiera.ops.begin(), javiera.ops.end(), [](const DrawOp& op) {
        return op.text.startsWith("Porcentaje de Asistencia:");
    }));

    // Counts the active students in the database, so the expected pages follow the demo data: one
    // page per student on the default card and two on the QRC001 cards.
    auto alumnosDe = [&](const char* ens, int grado, const char* letra) {
        return db.connection()
                .query("SELECT COUNT(*) FROM alu_x_cur WHERE agno = 2026 AND cod_ens = ? AND num_gra = ? "
                       "AND let_cur = ? AND UPPER(activo_alu) = 'SI'",
                       {ens, grado, letra})
                .at(0, 0)
                .toInt();
    };
    PedidoBoletines curso = pedidoDemo("", "", "");
    curso.corrida = Corrida::General;
    curso.ensenanzaGeneral = basica;
    curso.cursos = {{"2", "A"}};
    Paginas segundo;
    dialogs.expectMessageExact("Proceso OK");
    GeneraBoletines(curso, sup, segundo, db.connection());
    EXPECT_EQ(segundo.paginas, std::vector<int>{alumnosDe("110", 2, "A")});

    // The same request is turned to secondary 1 B and is used again unchanged after the campus
    // becomes QRC001, so the change from one page per student to two comes from the campus alone.
    curso.ensenanzaGeneral = media;
    curso.cursos = {{"1", "B"}};
    Paginas secundaria;
    dialogs.expectMessageExact("Proceso OK");
    GeneraBoletines(curso, sup, secundaria, db.connection());
    ASSERT_EQ(secundaria.paginas, std::vector<int>{alumnosDe("310", 1, "B")});
    // The combined subject's mean: the first row of each science subject, 7,0 6,8 5,3 5,7 pooled,
    // + 0,04 cut.
    EXPECT_TRUE(std::any_of(secundaria.ops.begin(), secundaria.ops.end(),
                            [](const DrawOp& op) { return op.text == "6,2" && op.x == 10950; }));
    EXPECT_NE(secundaria.texto("T A L L E R E S    C U R R I C U L A R E S"), nullptr);

    // These extra sets turn the demo into the campus with two-page cards, so the checks of the
    // default card have to come before this load.
    db.loadDemoData({"qrc001/notas_formativas", "qrc001/boletines"});
    Paginas sexto;
    GeneraBoletines(pedidoDemo("24567811-K", "6", qPrintable(basica)), sup, sexto, db.connection());
    ASSERT_EQ(sexto.paginas, std::vector<int>{2});
    EXPECT_NE(sexto.texto("INFORME DE NOTAS FORMATIVA PRIMER SEMESTRE 2026", 2), nullptr);
    Paginas celdra;
    dialogs.expectMessageExact("Proceso OK");
    GeneraBoletines(curso, sup, celdra, db.connection());
    ASSERT_EQ(celdra.paginas, std::vector<int>{2 * alumnosDe("310", 1, "B")});
    EXPECT_NE(celdra.texto(" SEM."), nullptr);
    EXPECT_NE(celdra.texto("1,20"), nullptr);  // the exam of 6,0
    dialogs.verify();
    // Releases the global's hold on the connection while the local db is still alive.
    common::ConexionBD.reset();
}

// The demo's 1º B of secondary by course: every card's school block in one size, the first card's
// as the second's, its labels clear of their values; the science row's average cell holds one
// value. As QRK001, the long history subject of 2º A stays in its column.
TEST(BoletinTallerDemo, EveryCardOfARunLooksTheSame)
{
    test::TestDatabase db;
    abreDemo(db);
    test::ScriptedDialogs dialogs;
    auto pedidoCurso = [&](const char* codEns, const char* grado, const char* letra) {
        PedidoBoletines p = primerSemestre();
        p.corrida = Corrida::General;
        p.ensenanzaGeneral =
                db.connection().query("SELECT des_ens FROM codigos_ensenanza WHERE cod_ens = ?", {codEns}).at(0, 0).toString();
        p.cursos = {{grado, letra}};
        return p;
    };
    RecordingSurface sup;  // as the program starts: the printer's own size, not the cards'
    Paginas curso;
    dialogs.expectMessageExact("Proceso OK");
    GeneraBoletines(pedidoCurso("310", "1", "B"), sup, curso, db.connection());
    // The checks that follow compare page 1 with page 2, so the course must give at least two
    // cards.
    ASSERT_GE(curso.paginas.at(0), 2);
    for (const char* etiqueta : {"FECHA", "HORA"}) {
        const DrawOp* primera = curso.texto(etiqueta, 1);
        const DrawOp* segunda = curso.texto(etiqueta, 2);
        ASSERT_NE(primera, nullptr);
        ASSERT_NE(segunda, nullptr);
        EXPECT_EQ(primera->fontSize, segunda->fontSize) << etiqueta;
        EXPECT_EQ(primera->bold, segunda->bold) << etiqueta;
        EXPECT_LT(primera->x2, 10400) << etiqueta << ": clear of its colon and value";
    }
    int celdas = 0;
    // For a science row, gathers the texts printed on the same page in the average column, x
    // 10950, and 200 units below the row's own y. Exactly one is expected; a second value drawn
    // over the first would look like smudged print on paper but shows here as two entries.
    for (const DrawOp& fila : curso.ops) {
        if (fila.text != QStringLiteral("CIENCIAS NATURALES"))
            continue;
        QStringList promedio;
        for (const DrawOp& op : curso.ops)
            if (op.kind == DrawOp::Kind::Text && op.page == fila.page && op.x == 10950 && op.y == fila.y + 200)
                promedio << op.text;
        EXPECT_EQ(promedio.size(), 1) << "page " << fila.page << ": " << promedio.join(" / ").toStdString();
        ++celdas;
    }
    // One science row per page. Without this the loop would pass even if the subject had not been
    // printed at all.
    EXPECT_EQ(celdas, curso.paginas.at(0));

    // Changes the campus code in the same database, so the next run draws another campus's cards
    // from the same demo students.
    db.connection().execute("UPDATE cfg SET valor = 'QRK001' WHERE param = 'CODVQ'");
    Paginas qrk;
    dialogs.expectMessageExact("Proceso OK");
    GeneraBoletines(pedidoCurso("110", "2", "A"), sup, qrk, db.connection());
    int historia = 0;
    // Subject names start at x 100, and x2 is where the text ends: a name that stays within 3650
    // keeps to its column. The count afterwards makes sure that at least one such name was really
    // examined.
    for (const DrawOp& op : qrk.ops)
        if (op.kind == DrawOp::Kind::Text && op.x == 100 && op.text.startsWith(QStringLiteral("HISTORIA"))) {
            ++historia;
            EXPECT_LE(op.x2, 3650) << op.text.toStdString();
        }
    EXPECT_GE(historia, 1);
    dialogs.verify();
    common::ConexionBD.reset();
}

}  // namespace
}  // namespace kalmeo::academic
