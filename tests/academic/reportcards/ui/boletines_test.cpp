/*
 * Tests the printing of report cards from the choice of layout to the finished pages. The plain
 * tests check the layout table, the text rules and the table of drawings; the BoletinesDb ones
 * fill a test database, send a request through GeneraBoletines and read what a destination
 * received. Each finished job reaches the destination as a recording, which Recolector copies for
 * later lookup. The login state, the shared connection and the drawing table are global, so the
 * fixture sets the first two afresh and a test that replaces a drawing puts it back. Expected
 * messages are scripted before the run that shows them.
 */
#include "academic/reportcards/boletin_periodo.h"
#include "academic/reportcards/ui/boletin_tol.h"
#include "academic/reportcards/ui/boletines_corrida.h"
#include "common/conexion.h"
#include "common/login_state.h"
#include "platform/ui/printing/recording_surface.h"
#include "platform/ui/report/report_viewer.h"
#include "testkit/cuenta_sentencias.h"
#include "testkit/scripted_dialogs.h"
#include "testkit/test_database.h"

#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kalmeo::academic {
namespace {

using platform::DrawOp;
using platform::RecordingSurface;

// The first row that fits decides, so specific rows must stand before general ones. The row number
// is checked besides the family because rows 1 and 3 lead to the same family, which alone would
// not tell them apart.
TEST(Boletines, LayoutTableFirstMatchingRow)
{
    using F = FamiliaBoletin;
    struct Caso {
        Corrida corrida;
        bool anual;
        const char* campus;
        const char* ens;
        const char* grado;
        int anno;
        int fila;
        F familia;
    };
    // At QRC001 grade 6 of teaching 110 falls in row 4 and grade 7 in row 5; at QRH001 the year
    // 2021 still takes row 9 and 2022 drops to row 10. QRE001 reaches row 7 in a general run,
    // while its individual annual card falls through to row 10.
    const Caso casos[] = {
        {Corrida::Individual, false, "QRA001", "110", "1", 2026, 1, F::Tol},
        {Corrida::Individual, false, "QRK001", "110", "1", 2026, 2, F::Qna},
        {Corrida::General, false, "QRA001", "110", "1", 2026, 3, F::Tol},
        {Corrida::General, false, "QRC001", "110", "6", 2026, 4, F::Formativa},
        {Corrida::Individual, false, "QRC001", "110", "7", 2026, 5, F::Celdra},
        {Corrida::General, false, "QRC001", "310", "1", 2026, 5, F::Celdra},
        {Corrida::General, false, "QRK001", "110", "1", 2026, 6, F::Taller},
        {Corrida::General, true, "QRE001", "110", "1", 2026, 7, F::FinalPonderado},
        {Corrida::Individual, true, "QRE001", "110", "1", 2026, 10, F::Final},
        {Corrida::Individual, true, "QRC001", "110", "1", 2026, 8, F::FinalCeldra},
        {Corrida::General, true, "QRH001", "110", "1", 2021, 9, F::FinalTrimestre},
        {Corrida::General, true, "QRH001", "110", "1", 2022, 10, F::Final},
        {Corrida::General, true, "QRA001", "110", "1", 2026, 10, F::Final},
    };
    for (const Caso& c : casos) {
        const FormatoBoletin f = EligeFormatoBoletin({c.corrida, c.anual, c.campus, c.ens, c.grado, c.anno});
        EXPECT_EQ(f.fila, c.fila) << c.campus << " " << c.grado << " " << c.anno;
        EXPECT_EQ(f.familia, c.familia) << c.campus;
        // The annual flag alone settles the orientation in these cases, whatever the family.
        EXPECT_EQ(f.orientacion, c.anual ? OrientacionBoletin::Horizontal : OrientacionBoletin::Vertical);
    }
}

TEST(Boletines, CardTexts)
{
    // A slot is two characters. Two digits become unit, comma and tenth, so "07" is 0,7; a blank
    // slot shrinks to a single blank, and a pending mark keeps its case.
    const std::pair<const char*, const char*> celdas[] = {
        {"65", "6,5"}, {"  ", " "}, {" P", " P"}, {" p", " p"}, {"07", "0,7"}, {"70", "7,0"}};
    for (const auto& [ranura, texto] : celdas)
        EXPECT_EQ(CeldaBoletin(QString::fromLatin1(ranura)), QString::fromLatin1(texto)) << ranura;
    // The bound is exclusive: 4,0 itself passes, and a mark or blank without a number does not
    // count as failing.
    EXPECT_TRUE(CeldaReprobada("3,8"));
    EXPECT_FALSE(CeldaReprobada("4,0"));
    EXPECT_FALSE(CeldaReprobada(" P"));
    EXPECT_FALSE(CeldaReprobada(" "));
    // The blank pair keeps its place in the list, so later grades stay in their columns. Thirty
    // characters are fifteen pairs, of which twelve are kept.
    EXPECT_EQ(RanurasBoletin("65  70").size(), 3);
    EXPECT_EQ(RanurasBoletin(QString(30, '6')).size(), 12);
    // Leading blanks are passed over, but a pending mark ahead of the first number means no value,
    // even with 65 behind it.
    EXPECT_TRUE(NotaConValor("  65"));
    EXPECT_FALSE(NotaConValor(" P65"));
    EXPECT_FALSE(NotaConValor("    "));
    // The decimal point turns into a comma and a whole number gains ",0". Zero is formatted like
    // any other value, so leaving it out is up to the code that draws the row.
    EXPECT_EQ(TextoPromedioBoletin("5.6"), "5,6");
    EXPECT_EQ(TextoPromedioBoletin("6"), "6,0");
    EXPECT_EQ(TextoPromedioBoletin("0.0"), "0,0");
    EXPECT_EQ(ConceptoAsignatura(9), "EX");
    EXPECT_EQ(ConceptoAsignatura(39), "I");
    EXPECT_EQ(ConceptoAsignatura(40), "S");
    EXPECT_EQ(ConceptoAsignatura(70), "MB");
    EXPECT_FALSE(ConceptoAsignatura(71).has_value());
    EXPECT_EQ(ConceptoTaller(0), " ");
    // Reading stops at the first character that cannot belong to the number, so the comma ends
    // "6,5" at 6. Blanks are passed over and a point is accepted, so " 5 .75x" gives 5.75.
    EXPECT_EQ(ValorNumero(u"6,5"), 6.0);
    EXPECT_EQ(ValorNumero(u" 5 .75x"), 5.75);
}

// One QRA001 course of 2026: 1º A, two students, three subjects (religion among them), a
// curricular workshop and a free-choice one.
class BoletinesDb : public ::testing::Test {
protected:
    // Runs anew for each test. Members are built before this body, so db already exists when its
    // connection becomes the program's shared one. The login state is replaced whole so that
    // nothing set by an earlier test remains.
    BoletinesDb()
    {
        auto& s = common::loginState();
        s = common::LoginState{};
        s.AnnoActual = QStringLiteral("2026");
        common::ConexionBD = db.shared();

        auto& c = db.connection();
        // CODVQ holds the campus code that picks the layout; tests update this row to print as
        // another campus.
        c.execute("INSERT INTO cfg (param, valor, agno) VALUES ('CODVQ', 'QRA001', '')");
        c.execute("INSERT INTO establecimientos (rdb, nom_est, dir_est, localidad_est) VALUES "
                  "('12345-6', 'COLEGIO ARDESSA', 'LOS AROMOS 123', 'MAIPU')");
        c.execute("INSERT INTO codigos_ensenanza (cod_ens, des_ens, ord_ens) VALUES ('110', 'ENSEÑANZA BÁSICA', 1)");
        c.execute("INSERT INTO profesores (rut_prof, noms_prof, ape1_prof, ape2_prof) VALUES "
                  "('10-1', 'ANA MARÍA', 'ROJAS', 'PÉREZ')");
        c.execute("INSERT INTO cursos (agno, cod_ens, num_gra, let_cur, rut_prof) VALUES (2026, '110', 1, 'A', '10-1')");
        c.execute("INSERT INTO principal (nivel, codigo_ensenanza, nombre) VALUES (1, '110', 'LUCÍA TORO')");
        c.execute("INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu) VALUES "
                  "('11111111-1', 'ARAYA', 'MUÑOZ', 'SOFÍA'), ('22222222-2', 'BRAVO', 'DÍAZ', 'TOMÁS')");
        // Both students carry 1111-11-11 in fec_cam, having made no change of course; the move in
        // corridaConCambio writes a real date in the row it closes.
        c.execute("INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, fec_cam, activo_alu) VALUES "
                  "('11111111-1', 2026, '110', 1, 'A', '1111-11-11', 'SI'), "
                  "('22222222-2', 2026, '110', 1, 'A', '1111-11-11', 'SI')");
        // The fourth subject has order 0 and no grades, and it must not take up a row: the
        // positions in the individual test count three subjects.
        c.execute("INSERT INTO subsectores (cod_ens, num_gra, cod_sec, cod_asi, nom_asi, ord_asi) VALUES "
                  "('110', 1, '1', 1, 'LENGUAJE', 1), ('110', 1, '2', 2, 'MATEMÁTICA', 2), "
                  "('110', 1, '13', 13, 'RELIGIÓN', 3), ('110', 1, '4', 4, 'NO EN LIBRETA', 0)");
        // Religion gets no teacher here, and its row is still expected on the card.
        c.execute("INSERT INTO asi_x_cur_prof (rut_prof, cod_ens, num_gra, let_cur, agno, cod_sec, cod_asi) VALUES "
                  "('10-1', '110', 1, 'A', 2026, '1', 1), ('10-1', '110', 1, 'A', 2026, '2', 2)");
        // Two characters per column again: LENGUAJE holds 65, a blank and 38, MATEMÁTICA 70 and a
        // pending mark.
        nota("11111111-1", "1", 1, "65  38");
        nota("11111111-1", "2", 2, "70 P");
        nota("11111111-1", "13", 13, "60");
        nota("22222222-2", "1", 1, "50");
        // In LENGUAJE 5.1 and 4.0 average 4.55, which the card cuts to 4,5. In the other two
        // subjects the course average rests on her value alone.
        promedio("11111111-1", "1", 1, "5.1");
        promedio("11111111-1", "2", 2, "7.0");
        promedio("11111111-1", "13", 13, "6.0");
        promedio("22222222-2", "1", 1, "4.0");
        // She is exempt from religion although she has a grade and an average in it. Her side of
        // the cell becomes "Ex.", while the stored 6.0 still feeds the course's concept.
        c.execute("INSERT INTO acta_alumexi (run_alu, agno, cod_asi) VALUES ('11111111-1', 2026, 13)");
        // Type 1 is the curricular workshop and type 2 the free-choice one. The enrolment row
        // below exists only for the second, and the average row only for the first.
        c.execute("INSERT INTO talleres (cod_ens, num_gra, tipo_tall, cod_tall, nom_tall) VALUES "
                  "('110', 1, 1, 5, 'AJEDREZ'), ('110', 1, 2, 9, 'TEATRO')");
        c.execute("INSERT INTO alumnos_talleres (ci_alu, cod_ens, numgra, let_cur, tipo_tall, cod_tall, agno) VALUES "
                  "('11111111-1', '110', 1, 'A', 2, 9, 2026)");
        c.execute("INSERT INTO promedios_talleres (ci_alu, cod_ens, num_gra, let_cur, tipo_tall, cod_tall, agno, p1, p2) "
                  "VALUES ('11111111-1', '110', 1, 'A', 1, 5, 2026, 65, 0)");
    }
    ~BoletinesDb() override
    {

        // Must happen here, before db is destroyed with the other members; otherwise the global
        // would still refer to the connection of a finished test.
        common::ConexionBD.reset();
    }
    // num_per 0 matches the period code "0" that individual() asks for; grades under another
    // period do not reach the card.
    void nota(const char* rut, const char* sec, int asi, const char* n)
    {
        db.connection().execute(
                "INSERT INTO notas (ci_alu, cod_ens, num_gra, letra_curso, cod_sec, cod_asi, num_per, cod_eva, agno, nota) "
                "VALUES (?, '110', 1, 'A', ?, ?, 0, 1, 2026, ?)",
                {rut, sec, asi, n});
    }
    void promedio(const char* rut, const char* sec, int asi, const char* p1)
    {
        db.connection().execute("INSERT INTO promedios (ci_alu, agno, cod_ens, num_gra, letra_curso, cod_sec, cod_asi, p1) "
                                "VALUES (?, 2026, '110', 1, 'A', ?, ?, ?)",
                                {rut, sec, asi, p1});
    }
    static const DrawOp* en(const RecordingSurface& r, const QString& texto)
    {
        return r.findText(texto);
    }
    // The general run of 1º A and 1º B (1º B a course of its own), in which another desk moves
    // TOMÁS to 1º B, his grades with him, as the run reaches 1º A.
    ResultadoBoletines corridaConCambio(RecordingSurface& sup, DestinoBoletines& destino)
    {
        db.connection().execute(
            "INSERT INTO cursos (agno, cod_ens, num_gra, let_cur, rut_prof) VALUES (2026, '110', 1, 'B', '10-1')");
        PedidoBoletines p = individual();
        p.corrida = Corrida::General;
        p.ensenanzaGeneral = "ENSEÑANZA BÁSICA";
        p.cursos = {{"1", "A"}, {"1", "B"}};
        // A second connection makes the change come from another session instead of the one the
        // run is reading with.
        auto secretaria = db.openAnother();
        AvanceBoletines avance;
        // The callback receives the course as grade, blank and letter. Returning for anything but
        // "1 A" makes the change happen once, before the cards of that course are drawn.
        avance.curso = [&](const QString& curso) {
            if (curso != "1 A")
                return;
            // The old row stays, closed and pointing to 1º B, and a new active one is added, so he
            // has two rows in the year and only the active one may give a card. Grades and
            // averages follow by having their letter changed.
            for (const char* sql :
                 {"UPDATE alu_x_cur SET activo_alu = 'NO', fec_cam = '2026-05-04', num_gra_new = 1, let_cur_new = 'B' "
                  "WHERE ci_alu = '22222222-2'",
                  "INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, fec_cam, activo_alu) "
                  "VALUES ('22222222-2', 2026, '110', 1, 'B', '1111-11-11', 'SI')",
                  "UPDATE notas SET letra_curso = 'B' WHERE ci_alu = '22222222-2'",
                  "UPDATE promedios SET letra_curso = 'B' WHERE ci_alu = '22222222-2'"})
                secretaria->execute(QString::fromLatin1(sql));
        };
        return GeneraBoletines(p, sup, destino, db.connection(), avance);
    }
    // A complete request for SOFÍA's card. The course runs start from it and change corrida,
    // ensenanzaGeneral and cursos. The teaching is given by its name, not by the code 110 under
    // which the rows are stored.
    PedidoBoletines individual() const
    {
        PedidoBoletines p;
        p.anno = "2026";
        p.periodo = "PRIMER SEMESTRE";
        p.codPeriodo = "0";
        p.impresora = kVistaPrevia;
        p.fuente = "Arial";
        p.rut = "11111111-1";
        p.grado = "1";
        p.letra = "A";
        p.ensenanza = "ENSEÑANZA BÁSICA";
        return p;
    }

    test::TestDatabase db;
    test::ScriptedDialogs dialogs;
};

// Destination that keeps what each job printed. The recording arrives by reference, so its
// operations are copied to remain readable after the call.
class Recolector : public DestinoBoletines {
public:
    void trabajo(const RecordingSurface& r) override
    {
        // One entry per job, so comparing with {1} checks at once that there was a single job and
        // that it had a single page.
        paginas.push_back(r.pageCount());
        textos << r.texts();
        for (const DrawOp& op : r.operations())
            ops.push_back(op);
    }
    std::vector<int> paginas;
    QStringList textos;
    std::vector<DrawOp> ops;
    // Searches the jobs in the order they came and returns the first match. The pointer leads into
    // ops, whose storage may move when another job is added, so look texts up once the run is
    // over.
    const DrawOp* texto(const QString& t) const
    {
        for (const DrawOp& op : ops)
            if (op.kind == DrawOp::Kind::Text && op.text == t)
                return &op;
        return nullptr;
    }
};

TEST_F(BoletinesDb, IndividualQra001CardOnOnePage)
{
    RecordingSurface sup;
    Recolector destino;
    const ResultadoBoletines r = GeneraBoletines(individual(), sup, destino, db.connection());
    EXPECT_EQ(r.trabajos, 1);
    ASSERT_EQ(destino.paginas, std::vector<int>{1});  // no trailing blank page
    // An ASSERT inside a lambda leaves only the lambda, so one missing text does not stop the
    // checks that follow it.
    auto en = [&](const char* t, double x, double y) {
        const DrawOp* op = destino.texto(QString::fromUtf8(t));
        ASSERT_NE(op, nullptr) << t;
        EXPECT_DOUBLE_EQ(op->x, x) << t;
        EXPECT_DOUBLE_EQ(op->y, y) << t;
    };
    en("RUT ALUMNO", 100, 2600);
    en("APODERADO", 100, 3500);
    // The school block of the run's first card in the cards' size, not the printer's 10 point.
    EXPECT_EQ(destino.texto("PROVINCIA")->fontSize, 8);
    EXPECT_EQ(destino.texto("FECHA")->fontSize, 8);
    en("A S I G N A T U R A S", 100, 4050);
    // The column headings step by 402 from 3400, while the cells below them step by 408 from 3300;
    // one cannot be derived from the other.
    en(" 17", 3400 + 402 * 17, 4150);
    en("  P       P", 10700, 4000);
    en("OBSERVACIONES", 200, 13600);
    en("11111111-1", 1500, 2600);
    en("SOFÍA ARAYA MUÑOZ", 1500, 2900);
    en("1 A ENSEÑANZA BÁSICA", 1500, 3200);
    // First subject row: cells on the line 3920 + 410 + 100, slot k at 3300 + 408 k.
    en("6,5", 3708, 4430);
    en("3,8", 3708 + 816, 4430);
    EXPECT_TRUE(destino.texto("3,8")->bold);
    EXPECT_FALSE(destino.texto("6,5")->bold);
    en(" P", 3708 + 408, 4430 + 410);  // the pending mark of the second subject, as stored
    // Student average, four blanks, course average (only she has 7,0; both count in LENGUAJE).
    en("5,1    4,5", 10700, 4430);
    en("7,0    7,0", 10700, 4840);
    // Religion: exempt, no cells, "Ex." and the course's concept.
    en("Ex.     MB", 10700, 5250);
    // The subject's name is drawn at another height, so a text at y 5250 left of the average
    // column could only be a grade cell.
    for (const DrawOp& op : destino.ops)
        EXPECT_FALSE(op.kind == DrawOp::Kind::Text && op.y == 5250 && op.x < 10600) << op.text.toStdString();
    // The band counts 400 per subject, although the texts of the rows lie 410 apart: 4000 + 1200 +
    // 400 + 250 = 5850.
    en("PROMEDIO FINAL DEL PERIODO", 8000, 4000 + 3 * 400 + 400 + 250);
    en("6,0", 10950, 4000 + 3 * 400 + 400 + 250);  // (5,1 + 7,0) / 2 = 6,05 cut to 6,0
    // The x of the found text is fed back as the expected one, so only the height of the centred
    // signatures is tested here.
    en("ANA MARÍA ROJAS PÉREZ", destino.texto("ANA MARÍA ROJAS PÉREZ")->x, 14750);
    en("COORDINADORA ACADÉMICA", destino.texto("COORDINADORA ACADÉMICA")->x, 14900);
    // Workshops: the curricular one for everybody, the free-choice one she takes.
    const double r0 = 4000 + 4 * 400;
    en("T A L L E R E S    C U R R I C U L A R E S", 100, r0 + 550);
    en("AJEDREZ", 100, r0 + 900 + 100);
    en("MB", 10950, r0 + 900 + 100);
    en("T A L L E R E S    L I B R E    ELECCIÓN", 100, r0 + 900 + 550);
    en("TEATRO", 100, r0 + 900 + 400 + 500 + 200);
    dialogs.verify();
}

TEST_F(BoletinesDb, WithoutSubjectsWorkshopsStartBelowTheHeader)
{
    // Moving the grades to period 1 leaves the requested period 0 without subjects, while the
    // course and its workshops stay as they were.
    db.connection().execute("UPDATE notas SET num_per = 1");
    for (const char* campus : {"QRA001", "QRK001"}) {
        db.connection().execute("UPDATE cfg SET valor = ? WHERE param = 'CODVQ'", {campus});
        RecordingSurface sup;
        Recolector destino;
        GeneraBoletines(individual(), sup, destino, db.connection());
        const DrawOp* t = destino.texto("T A L L E R E S    C U R R I C U L A R E S");
        ASSERT_NE(t, nullptr) << campus;
        // With no rows the base stays at 4000, so the title lies at 4000 + 550, and the band with
        // the final average is dropped too.
        EXPECT_DOUBLE_EQ(t->y, 4550) << campus;
        EXPECT_EQ(destino.texto("PROMEDIO FINAL DEL PERIODO"), nullptr) << campus;
    }
}

// On both campus cards a long subject or workshop name stays in the name column, left of the
// first grade column.
TEST_F(BoletinesDb, LongNamesStayInTheNameColumn)
{
    db.connection().execute("UPDATE subsectores SET nom_asi = 'HISTORIA, GEOGRAFÍA Y CIENCIAS SOCIALES' WHERE cod_asi = 1");
    db.connection().execute("UPDATE talleres SET nom_tall = 'TALLER DE EXPRESIÓN ARTÍSTICA, MUSICAL Y CORPORAL' "
                            "WHERE cod_tall = 5");
    for (const char* campus : {"QRA001", "QRK001"}) {
        db.connection().execute("UPDATE cfg SET valor = ? WHERE param = 'CODVQ'", {campus});
        RecordingSurface sup;
        Recolector destino;
        GeneraBoletines(individual(), sup, destino, db.connection());
        QStringList historia, taller;
        for (const DrawOp& op : destino.ops) {
            if (op.kind != DrawOp::Kind::Text || op.x != 100)
                continue;
            // A wrapped name arrives as several texts, recognised by their words. A piece that
            // began with an unforeseen word would be skipped here and then missed in the joined
            // name, so a change in where the lines break can call for new words.
            QStringList* nombre = op.text.startsWith("HISTORIA") || op.text.startsWith("SOCIALES") ? &historia
                                  : op.text.startsWith("TALLER") || op.text.contains("CORPORAL")     ? &taller
                                                                                                     : nullptr;
            if (!nombre)
                continue;
            *nombre << op.text;
            // x2 is the right end of the text, so this catches a line that starts in the column
            // and runs on over the grades.
            EXPECT_LE(op.x2, 3650) << campus << ": " << op.text.toStdString();
        }
        EXPECT_EQ(historia.join(' '), "HISTORIA, GEOGRAFÍA Y CIENCIAS SOCIALES") << campus;
        EXPECT_EQ(taller.join(' '), "TALLER DE EXPRESIÓN ARTÍSTICA, MUSICAL Y CORPORAL") << campus;
    }
}

TEST_F(BoletinesDb, Qrk001BodyCountsEveryStudentInTheCourseAverage)
{
    db.connection().execute("UPDATE cfg SET valor = 'QRK001' WHERE param = 'CODVQ'");
    // Only his active mark changes; his average stays in the table. That is what tells the
    // campuses apart: (5,1 + 4,0) / 2 cut to 4,5 at QRK001, and her 5,1 alone at QRA001.
    db.connection().execute("UPDATE alu_x_cur SET activo_alu = 'NO' WHERE ci_alu = '22222222-2'");
    RecordingSurface sup;
    Recolector destino;
    GeneraBoletines(individual(), sup, destino, db.connection());
    ASSERT_EQ(destino.paginas, std::vector<int>{1});
    EXPECT_NE(destino.texto("5,1    4,5"), nullptr);  // the withdrawn student still counts here
    EXPECT_NE(destino.texto("Ex.     MB"), nullptr);
    EXPECT_NE(destino.texto("6,5"), nullptr);  // curricular workshop 5 of teaching 110 prints its concept...
    db.connection().execute("UPDATE cfg SET valor = 'QRA001' WHERE param = 'CODVQ'");
    // A fresh collector, since texto would otherwise search the pages of the first run as well.
    Recolector qra;
    GeneraBoletines(individual(), sup, qra, db.connection());
    EXPECT_NE(qra.texto("5,1    5,1"), nullptr);  // ...and QRA001 counts the active ones only
}

TEST_F(BoletinesDb, MissingFieldsAndSubjectsAreReported)
{
    RecordingSurface sup;
    Recolector destino;
    PedidoBoletines p = individual();
    p.rut.clear();
    // The individual run needs a student, so with an empty rut it ends at the check of the fields.
    dialogs.expectMessageExact("Faltan campos esenciales");
    GeneraBoletines(p, sup, destino, db.connection());
    p = individual();
    // The request is complete, but the fixture sets up no 1º B, so the run gets as far as looking
    // for its subjects. The message names the course by grade, letter and teaching.
    p.letra = "B";
    dialogs.expectMessageExact("No se encontraron asignaturas asociadas al curso 1 B ENSEÑANZA BÁSICA");
    GeneraBoletines(p, sup, destino, db.connection());
    // Neither request delivers a job, so not even a blank page goes out.
    EXPECT_TRUE(destino.paginas.empty());
    dialogs.verify();
}

TEST_F(BoletinesDb, CourseRunGathersAPagePerStudentForThePreview)
{
    QTemporaryDir carpeta;
    carpeta.setAutoRemove(!qEnvironmentVariableIsSet("KALMEO_CONSERVA_PDF"));  // to look at the cards
    PedidoBoletines p = individual();
    p.corrida = Corrida::General;
    p.ensenanzaGeneral = "ENSEÑANZA BÁSICA";
    p.cursos = {{"1", "A"}};
    // Asks for the other paper on purpose, so that the check of the paper size below shows the
    // layout overriding the request.
    p.oficio = true;
    RecordingSurface sup;
    // Gathers separate jobs in one document: two jobs of a page each become a preview of two
    // pages.
    DestinoVistaPrevia destino;
    const ResultadoBoletines r = GeneraBoletines(p, sup, destino, db.connection());
    EXPECT_EQ(r.trabajos, 2);
    ASSERT_NE(destino.paginas(), nullptr);
    EXPECT_EQ(destino.paginas()->pageCount(), 2);
    // The gathered pages carry the margin of the surface they were drawn on, because recorded
    // positions are relative to it.
    EXPECT_EQ(destino.paginas()->margin(), sup.margin());
    EXPECT_EQ(sup.paperSize(), platform::PaperSize::Letter);  // QRA001 always prints on letter
    const QString pdf = carpeta.filePath("cursos.pdf");
    platform::report::recordedPages(destino.paginas())->writePdf(pdf);
    QProcess pdftotext;
    // Reads the text back from the real PDF. The pdftotext program must be installed where the
    // tests run: waitForFinished also returns false when it cannot be started. The last dash sends
    // the text to standard output.
    pdftotext.start("pdftotext", {"-layout", pdf, "-"});
    ASSERT_TRUE(pdftotext.waitForFinished(30000));
    const QString texto = QString::fromUtf8(pdftotext.readAllStandardOutput());
    // pdftotext ends each page with a form feed, so the empty piece after the last one has to be
    // skipped for the count to be two.
    EXPECT_EQ(texto.split(QLatin1Char('\f'), Qt::SkipEmptyParts).size(), 2);
    EXPECT_TRUE(texto.contains("TOMÁS BRAVO DÍAZ")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("INFORME FINAL DE NOTAS PRIMER SEMESTRE 2026"));
    EXPECT_EQ(texto.count("PROFESOR(A) JEFE"), 2);
    dialogs.verify();
}

// A course run of QRA001 cards sends the same statements for two cards as for twelve: the run's
// campus, teaching and trimester year, the course's roll, its cards' rows a table at a time and
// the school's block once for all its headers.
TEST_F(BoletinesDb, ACourseRunSendsTheSameStatementsForAnyNumberOfCards)
{
    // A query repeated for each card would cost ten statements more with twelve cards than with
    // two, so one fixed number for both passes rules it out. A deliberate new query for the whole
    // run means raising it.
    constexpr int kSentenciasCorrida = 14;
    PedidoBoletines p = individual();
    p.corrida = Corrida::General;
    p.ensenanzaGeneral = "ENSEÑANZA BÁSICA";
    p.cursos = {{"1", "A"}};
    // The second pass works on the same database and adds its ten students to the two already
    // there, which makes twelve cards.
    for (const int mas : {0, 10}) {
        if (mas > 0) {
            auto& c = db.connection();
            // seq_1_to_10 is a virtual table of MariaDB's Sequence engine with one row per number,
            // so a single insert creates the ten students, with ids from 1-K to 10-K.
            c.execute(QStringLiteral("INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu) SELECT "
                                     "CONCAT(seq, '-K'), 'CAMPOS', 'LUNA', CONCAT('ALUMNO ', seq) FROM seq_1_to_%1")
                              .arg(mas));
            // The surname CAMPOS marks the added students, so this insert and the next two leave
            // the fixture's own rows alone.
            c.execute("INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, fec_cam, activo_alu) "
                      "SELECT ci_alu, 2026, '110', 1, 'A', '1111-11-11', 'SI' FROM postulantes WHERE ape_pat_alu = 'CAMPOS'");
            c.execute("INSERT INTO notas (ci_alu, cod_ens, num_gra, letra_curso, cod_sec, cod_asi, num_per, cod_eva, agno, "
                      "nota) SELECT ci_alu, '110', 1, 'A', '1', 1, 0, 1, 2026, '55' FROM postulantes "
                      "WHERE ape_pat_alu = 'CAMPOS'");
            c.execute("INSERT INTO promedios (ci_alu, agno, cod_ens, num_gra, letra_curso, cod_sec, cod_asi, p1) "
                      "SELECT ci_alu, 2026, '110', 1, 'A', '1', 1, '5.5' FROM postulantes WHERE ape_pat_alu = 'CAMPOS'");
        }
        RecordingSurface sup;
        Recolector destino;
        // Created after the inserts, so that preparing the data does not enter the count.
        test::CuentaSentencias cuenta;
        EXPECT_EQ(GeneraBoletines(p, sup, destino, db.connection()).tarjetas, 2 + mas);
        EXPECT_EQ(cuenta.cuantas(), kSentenciasCorrida) << 2 + mas << " cards:\n"
                                                        << cuenta.textos().join('\n').toStdString();
        EXPECT_EQ(destino.textos.count("COLEGIO ARDESSA"), 2 + mas) << "the school on every card";
    }
    dialogs.verify();
}

// TOMÁS moved to 1º B as the run reaches 1º A: his one card is 1º B's, with his grade, and 1º A
// prints none of his without grades.
TEST_F(BoletinesDb, ACardIsOfTheCourseTheStudentIsInWhenItsTurnComes)
{
    // Keeps the texts of each job apart, which Recolector does not: here a name, a course and a
    // grade must be found on the same card.
    class PorTarjeta : public DestinoBoletines {
    public:
        void trabajo(const RecordingSurface& r) override { tarjetas.push_back(r.texts()); }
        std::vector<QStringList> tarjetas;
    };
    db.connection().execute("INSERT INTO asi_x_cur_prof (rut_prof, cod_ens, num_gra, let_cur, agno, cod_sec, cod_asi) "
                            "VALUES ('10-1', '110', 1, 'B', 2026, '1', 1), ('10-1', '110', 1, 'B', 2026, '2', 2)");
    RecordingSurface sup;
    PorTarjeta destino;
    corridaConCambio(sup, destino);
    std::vector<QStringList> deTomas;
    for (const QStringList& t : destino.tarjetas)
        if (t.contains(QString::fromUtf8("TOMÁS BRAVO DÍAZ")))
            deTomas.push_back(t);
    ASSERT_EQ(deTomas.size(), 1u);
    EXPECT_TRUE(deTomas[0].contains(QString::fromUtf8("1 B ENSEÑANZA BÁSICA"))) << deTomas[0].join(" | ").toStdString();
    // 5,0 is his LENGUAJE grade, which carries the letter B after the move. Finding it shows that
    // the grades of 1º B were read after the change.
    EXPECT_TRUE(deTomas[0].contains("5,0")) << deTomas[0].join(" | ").toStdString();
    // One card per course: SOFÍA's in 1º A and his in 1º B. A third would be one of his printed in
    // 1º A.
    EXPECT_EQ(destino.tarjetas.size(), 2u);
    dialogs.verify();
}

// Branch C through a stand-in drawing of the default layout (QRK001's general run): one job for
// every course, a page per student with no blank page after the last, an empty course reported
// and every course deselected at the end.
TEST_F(BoletinesDb, BranchCIsOneJobWithAPagePerStudent)
{
    auto& c = db.connection();
    c.execute("UPDATE cfg SET valor = 'QRK001' WHERE param = 'CODVQ'");
    c.execute("INSERT INTO postulantes (ci_alu, ape_pat_alu) VALUES ('33333333-3', 'CID')");
    c.execute("INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, fec_cam, activo_alu) VALUES "
              "('33333333-3', 2026, '110', 1, 'C', '1111-11-11', 'si')");
    QStringList dibujados;
    std::vector<int> posiciones;
    // The table of drawings is shared by the whole program, so the real entry is copied here to be
    // put back after the run.
    const DibujoBoletin registrado = dibujosBoletin()[FamiliaBoletin::Taller];
    // The functions are header, body and footer, in that order. The 7000 returned by the body has
    // to arrive as the footer's position, and preparaCurso is left empty.
    dibujosBoletin()[FamiliaBoletin::Taller] = {
        [&](const TarjetaBoletin& t) { dibujados << t.rut; },
        [&](const TarjetaBoletin& t) {
            platform::printer().print(t.rut + QLatin1Char(' ') + t.curso.grado + t.curso.letra);
            return 7000;
        },
        [&](const TarjetaBoletin&, int posicion) { posiciones.push_back(posicion); }};
    PedidoBoletines p = individual();
    p.corrida = Corrida::General;
    p.ensenanzaGeneral = "ENSEÑANZA BÁSICA";
    p.cursos = {{"1", "A"}, {"1", "B"}, {"1", "C"}};
    RecordingSurface sup;
    Recolector destino;
    std::vector<std::pair<std::size_t, bool>> seleccion;
    std::vector<int> paginas;
    AvanceBoletines avance;
    avance.seleccion = [&](std::size_t i, bool e) { seleccion.emplace_back(i, e); };
    avance.paginas = [&](int n) { paginas.push_back(n); };
    // 1º B has no students in this test, so its message is scripted ahead of the one that closes
    // the run.
    dialogs.expectMessageExact("No se encontraron alumnos en el curso 1 B ENSEÑANZA BÁSICA");
    dialogs.expectMessageExact("Proceso OK");
    const ResultadoBoletines r = GeneraBoletines(p, sup, destino, c, avance);
    dibujosBoletin()[FamiliaBoletin::Taller] = registrado;
    EXPECT_EQ(r.trabajos, 1);
    EXPECT_EQ(r.tarjetas, 3);
    ASSERT_EQ(destino.paginas, std::vector<int>{3});
    EXPECT_EQ(dibujados, (QStringList{"11111111-1", "22222222-2", "33333333-3"}));  // lower-case "si" counts
    EXPECT_EQ(posiciones, (std::vector<int>{7000, 7000, 7000}));
    // The page count runs on through the courses instead of starting again with each one.
    EXPECT_EQ(paginas, (std::vector<int>{1, 2, 3}));
    // Each course is selected when its turn comes and deselected before the next, the empty one
    // included.
    EXPECT_EQ(seleccion, (std::vector<std::pair<std::size_t, bool>>{
                                 {0, true}, {0, false}, {1, true}, {1, false}, {2, true}, {2, false}}));
    EXPECT_EQ(sup.orientation(), platform::Orientation::Portrait);
    dialogs.verify();
}

// The same in one job for every course (branch C, the stand-in drawing of QRK001's run): TOMÁS is
// drawn once, in 1º B.
TEST_F(BoletinesDb, BranchCDrawsAStudentInTheCourseHeIsInWhenItsTurnComes)
{
    db.connection().execute("UPDATE cfg SET valor = 'QRK001' WHERE param = 'CODVQ'");
    QStringList dibujados;
    const DibujoBoletin registrado = dibujosBoletin()[FamiliaBoletin::Taller];
    // Notes student and course together, so that a card drawn under the wrong course shows up as
    // well as one drawn twice.
    dibujosBoletin()[FamiliaBoletin::Taller] = {
        [&](const TarjetaBoletin& t) { dibujados << t.rut + QLatin1Char(' ') + t.curso.grado + t.curso.letra; },
        [&](const TarjetaBoletin&) { return 7000; }, [&](const TarjetaBoletin&, int) {}};
    // Branch C closes with this message, while the run with one job per card in the earlier test
    // of the same move expects none.
    dialogs.expectMessageExact("Proceso OK");
    RecordingSurface sup;
    Recolector destino;
    corridaConCambio(sup, destino);
    // Restored ahead of the comparison, like in the test above, so that later tests find the real
    // drawing.
    dibujosBoletin()[FamiliaBoletin::Taller] = registrado;
    EXPECT_EQ(dibujados, (QStringList{"11111111-1 1A", "22222222-2 1B"}));
    dialogs.verify();
}

// Every layout family prints: none answers any longer that its cards are not available.
TEST(BoletinesFamilias, EveryFamilyHasItsDrawing)
{
    using F = FamiliaBoletin;
    // The families are listed by hand, so a new one has to be added here to be covered.
    for (F f : {F::Tol, F::Qna, F::Taller, F::Celdra, F::Formativa, F::Final, F::FinalCeldra, F::FinalPonderado,
                F::FinalTrimestre}) {
        const bool dibujo = dibujosBoletin().count(f) > 0;
        // Either way of printing is enough: a family that FamiliaImprime accepts or one with an
        // entry in the table of drawings.
        EXPECT_TRUE(FamiliaImprime(f) || dibujo) << static_cast<int>(f);
        if (dibujo) {
            const DibujoBoletin& d = dibujosBoletin().at(f);
            EXPECT_TRUE(d.encabezado && d.cuerpo && d.pie && d.preparaCurso) << static_cast<int>(f);
        }
    }
}

}  // namespace
}  // namespace kalmeo::academic
