/*
 * Checks the annual report card of each campus layout by exact position: the texts, rules and
 * boxes drawn, the averages behind them, and the number of SQL statements a run sends. The fixture
 * builds a small school for 2026, and helpers add courses, subjects with grades, workshops and
 * teachers. A test then makes a request, scripts the closing message, prints onto a recording
 * surface and looks up operations by their coordinates. Subjects must exist before teachers are
 * assigned to them, and the campus setting must be changed before the run. The last test calls the
 * footer directly, without a database.
 */
#include "academic/reportcards/boletin_periodo.h"
#include "academic/reportcards/ui/boletin_final.h"
#include "academic/reportcards/ui/boletines_corrida.h"
#include "common/conexion.h"
#include "common/login_state.h"
#include "common/ui/archivo_log.h"
#include "platform/ui/printing/recording_surface.h"
#include "testkit/cuenta_sentencias.h"
#include "testkit/scripted_dialogs.h"
#include "testkit/test_database.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace kalmeo::academic {
namespace {

using platform::DrawOp;
using platform::RecordingSurface;

// Every job's operations, in order.
class TrabajosFinal : public DestinoBoletines {
public:
    // Operations from all jobs go into one list, so a lookup by position does not tell jobs apart;
    // the counter keeps how many there were.
    void trabajo(const RecordingSurface& r) override
    {
        ++trabajos;
        for (const DrawOp& op : r.operations())
            ops.push_back(op);
    }
    // Returns the first text at the exact position, in drawing order, across jobs and pages. With
    // two cards in the list, a position they share gives the first card's text. The pointer leads
    // into ops, so it is valid only while this object lives and ops does not grow.
    const DrawOp* en(double x, double y) const
    {
        for (const DrawOp& op : ops)
            if (op.kind == DrawOp::Kind::Text && op.x == x && op.y == y)
                return &op;
        return nullptr;
    }
    QString textoEn(double x, double y) const
    {
        const DrawOp* op = en(x, y);
        // The marker makes a failed comparison show that nothing was printed there, and it differs
        // from a text that was printed empty.
        return op ? op->text : QStringLiteral("<nada>");
    }
    // The ends must match in the order they were drawn: a rule drawn from right to left would not
    // be found.
    bool linea(double x1, double y1, double x2, double y2) const
    {
        return std::any_of(ops.begin(), ops.end(), [&](const DrawOp& op) {
            return op.kind == DrawOp::Kind::Line && op.x == x1 && op.y == y1 && op.x2 == x2 && op.y2 == y2;
        });
    }
    // Looks at the first corner only; the size of the box is left unchecked.
    bool caja(double x1, double y1) const
    {
        return std::any_of(ops.begin(), ops.end(), [&](const DrawOp& op) {
            return op.kind == DrawOp::Kind::Box && op.x == x1 && op.y == y1;
        });
    }
    int trabajos = 0;
    std::vector<DrawOp> ops;
};

// A campus of the general annual card with secondary and basic teaching, its evaluations and periods.
class FinalDb : public ::testing::Test {
protected:
    FinalDb()
    {
        auto& s = common::loginState();
        s = common::LoginState{};
        // One year after the courses the helpers create. A card that took its year from the login
        // state instead of the request would find no course in 2026.
        s.AnnoActual = QStringLiteral("2027");
        common::ConexionBD = db.shared();
        auto& c = db.connection();
        // Tests for other campuses update this row, so it has to exist from the start. With this
        // value the general card prints.
        c.execute("INSERT INTO cfg (param, valor, agno) VALUES ('CODVQ', 'QRX001', '')");
        // The director and the deputy have different names so that a test can tell which of them
        // signs a card.
        c.execute("INSERT INTO establecimientos (rdb, nom_est, dir_est, localidad_est, nom_dir, ape_pat_dir, "
                  "ape_mat_dir, nom_dir_sub, ape_pat_dir_sub, ape_mat_dir_sub) VALUES ('12345-6', 'COLEGIO BRISA', "
                  "'LOS AROMOS 123', 'MAIPU', 'MARTA', 'SOTO', 'LARA', 'PEDRO', 'VIAL', 'ROA')");
        c.execute("INSERT INTO codigos_ensenanza (cod_ens, des_ens, ord_ens) VALUES ('110', 'ENSEÑANZA BÁSICA', 1), "
                  "('310', 'ENSEÑANZA MEDIA', 2)");
        c.execute("INSERT INTO profesores (rut_prof, noms_prof, ape1_prof, ape2_prof) VALUES "
                  "('10-1', 'ANA', 'ROJAS', 'PÉREZ')");
        // The weights print as percentages and also drive the weighted columns: a line mean of 6,7
        // under TAREAS gives 6,7 x 0,40 = 2,68.
        c.execute("INSERT INTO evaluaciones (cod_eva, des_eva, porcentaje_eva) VALUES (1, 'PRUEBAS', 60), "
                  "(2, 'TAREAS', 40), (3, 'EXAMEN', 100)");
        c.execute("INSERT INTO periodos (num_per, des_per) VALUES (0, 'PRIMER SEMESTRE'), (1, 'SEGUNDO SEMESTRE')");
        // Sends the log into the temporary directory, where the test without grade rows reads it
        // back. The destructor resets it, since the setting outlives the fixture.
        common::Log_SetArchivo(archivoLog, dir.path());
    }
    ~FinalDb() override
    {
        common::ConexionBD.reset();
        common::resetLogFile();
    }

    void curso(const char* ens, int grado, const QStringList& ruts)
    {
        // Adds the course row itself, then a student record and a place on the roll for each
        // identifier. An empty list gives a course without students, which the statement tests
        // fill on their own.
        auto& c = db.connection();
        c.execute("INSERT INTO cursos (agno, cod_ens, num_gra, let_cur, rut_prof) VALUES (2026, ?, ?, 'A', '10-1')",
                  {ens, grado});
        for (const QString& r : ruts) {
            c.execute("INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu) VALUES (?, 'PAZ', 'RÍOS', 'EVA')",
                      {r});
            c.execute("INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, fec_cam, activo_alu) VALUES "
                      "(?, 2026, ?, ?, 'A', '1111-11-11', 'SI')",
                      {r, ens, grado});
        }
    }
    // The grade row of an evaluation holds its position in the grade grid, as grade entry writes it:
    // the fixture's codes 1, 2 and 3 are positions 0, 1 and 2.
    static int posicion(int codEva) { return codEva - 1; }
    // A subject with its final (nullptr: none) and each evaluation's grade strings of both periods,
    // the evaluation by its code.
    void asignatura(const QString& rut, const char* ens, int grado, const char* sec, int asi, const char* nombre,
                    int orden, const char* nf, const std::vector<std::pair<int, std::pair<QString, QString>>>& evals,
                    int pn = 0)
    {
        auto& c = db.connection();
        // IGNORE lets several students share a subject: the first call creates it and later calls
        // leave it as it is, even if they pass another name or order.
        c.execute("INSERT IGNORE INTO subsectores (cod_ens, num_gra, cod_sec, cod_asi, nom_asi, ord_asi, pn) "
                  "VALUES (?, ?, ?, ?, ?, ?, ?)",
                  {ens, grado, sec, asi, nombre, orden, pn});
        // The period averages are the same for each subject, 5.8 and 6.2, so a test that expects
        // another period average is checking a computed one. A null final is stored as NULL, which
        // is not the same as "0.0".
        c.execute("INSERT INTO promedios (ci_alu, agno, cod_ens, num_gra, letra_curso, cod_sec, cod_asi, p1, p2, nf) "
                  "VALUES (?, 2026, ?, ?, 'A', ?, ?, 5.8, 6.2, ?)",
                  {rut, ens, grado, sec, asi, nf ? QVariant(QString::fromLatin1(nf)) : QVariant()});
        for (const auto& [eva, notas] : evals)
            for (int periodo = 0; periodo < 2; ++periodo) {
                // A string holds two digits per grade: "6065" is 6,0 and 6,5, and two blanks leave
                // a slot empty.
                const QString& n = periodo == 0 ? notas.first : notas.second;
                // A dash means no row at all for that period, while an empty string still stores a
                // row without grades, as the combined science subject needs.
                if (n == QStringLiteral("-"))
                    continue;
                c.execute("INSERT INTO notas (ci_alu, cod_ens, num_gra, letra_curso, cod_sec, cod_asi, num_per, "
                          "cod_eva, agno, nota, tipo_eva) VALUES (?, ?, ?, 'A', ?, ?, ?, ?, 2026, ?, 0)",
                          {rut, ens, grado, sec, asi, periodo, posicion(eva), n});
            }
    }
    void taller(const QString& rut, const char* ens, int grado, int tipo, int cod, const char* nombre, int p1, int p2)
    {
        auto& c = db.connection();
        c.execute("INSERT INTO talleres (cod_ens, num_gra, tipo_tall, cod_tall, nom_tall) VALUES (?, ?, ?, ?, ?)",
                  {ens, grado, tipo, cod, nombre});
        // Workshop periods are numbered 1 and 2 here, whereas the subject grades above use 0 and
        // 1. Each period gets the grades 6,0 and 7,0, so its line mean is 6,50.
        for (int periodo = 1; periodo <= 2; ++periodo)
            c.execute("INSERT INTO notas_talleres (ci_alu, cod_ens, num_gra, let_cur, tipo_tall, cod_tall, num_per, "
                      "agno, nota) VALUES (?, ?, ?, 'A', ?, ?, ?, 2026, '6070')",
                      {rut, ens, grado, tipo, cod, periodo});
        // The averages are whole numbers in tenths: 65 stands for 6,5.
        c.execute("INSERT INTO promedios_talleres (ci_alu, cod_ens, num_gra, let_cur, tipo_tall, cod_tall, agno, p1, p2) "
                  "VALUES (?, ?, ?, 'A', ?, ?, 2026, ?, ?)",
                  {rut, ens, grado, tipo, cod, p1, p2});
    }
    PedidoBoletines anual(const char* rut, const char* grado, const char* ens) const
    {
        // Describes one student's card. A test of a course run passes empty strings here and then
        // sets corrida, ensenanzaGeneral and cursos itself.
        PedidoBoletines p;
        p.anno = "2026";
        p.periodo = "ANUAL";
        p.codPeriodo = kCodigoAnual;
        p.impresora = kVistaPrevia;
        p.fuente = "Arial";
        p.rut = rut;
        p.grado = grado;
        p.letra = "A";
        p.ensenanza = ens;
        return p;
    }
    TrabajosFinal imprime(const PedidoBoletines& p)
    {
        // The surface ends with this call; the result stays usable because the destination has
        // copied the operations.
        RecordingSurface superficie;
        TrabajosFinal destino;
        GeneraBoletines(p, superficie, destino, db.connection());
        return destino;
    }
    void asignaProfesor(const char* ens, int grado)
    {
        // Takes the subjects from the table as it stands, so call this after the last subject is
        // added: one added later gets no teacher.
        db.connection().execute("INSERT INTO asi_x_cur_prof (rut_prof, cod_ens, num_gra, let_cur, agno, cod_sec, cod_asi) "
                                "SELECT '10-1', cod_ens, num_gra, 'A', 2026, cod_sec, cod_asi FROM subsectores "
                                "WHERE cod_ens = ? AND num_gra = ?",
                                {ens, grado});
    }

    test::TestDatabase db;
    test::ScriptedDialogs dialogs;
    QTemporaryDir dir;
    QString archivoLog = QStringLiteral("final.log");
};

// A student without grade rows: the log line, the error text, the footer at 2975.
TEST_F(FinalDb, NoGradeRowsLogsAndLeavesTheFooterAt2975)
{
    curso("110", 5, {"11111111-1"});
    // The subject is inserted by hand because asignatura() would also write averages, and this
    // student must have none.
    db.connection().execute("INSERT INTO subsectores (cod_ens, num_gra, cod_sec, cod_asi, nom_asi, ord_asi) VALUES "
                            "('110', 5, '1', 1, 'LENGUAJE', 1)");
    asignaProfesor("110", 5);
    dialogs.expectMessage(QStringLiteral("Proceso de impresión OK"));
    const TrabajosFinal t = imprime(anual("11111111-1", "5", "ENSEÑANZA BÁSICA"));
    EXPECT_EQ(t.trabajos, 1);
    // The error text takes the place of the first grade line, at 2550, and the footer follows
    // below at 2975.
    EXPECT_EQ(t.textoEn(1000, 2550), QStringLiteral("Alumno Con Errores, tiene información coherente."));
    EXPECT_TRUE(t.linea(50, 2975, 13950, 2975));
    // A student without attendance rows prints 100%. The line sits 150 below the top of the
    // footer.
    EXPECT_EQ(t.textoEn(200, 3125), QStringLiteral("Porcentaje de Asistencia : 100%"));
    QFile log(common::logFilePath());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromLatin1(log.readAll())
                        .contains(QStringLiteral("Inf. Notas Final - Alumno RUN 11111111-1con problemas de consistencia.")));
    dialogs.verify();
}

// Grade entry stores the position of the evaluation type (0 for the first in `cod_eva` order), so
// each row prints under the type at that position with its weight, whatever the types' codes are:
// those the catalogue draws from 1 on, and codes with gaps.
TEST_F(FinalDb, GradesPrintUnderTheTypeAtTheirPositionInTheGradeGrid)
{
    const QString rut = QStringLiteral("11111111-1");
    curso("110", 5, {rut});
    // The two evaluations are stored as positions 0 and 1. These rows stay untouched while the
    // codes change in the loop below.
    asignatura(rut, "110", 5, "1", 1, "LENGUAJE", 1, "6.0", {{1, {"6065", "6264"}}, {2, {"4050", "4555"}}});
    asignaProfesor("110", 5);
    // The first expression leaves the codes at 1, 2 and 3; the second turns them into 15, 25 and
    // 35. The order is the same, so TAREAS remains second although its code goes from 2 to 25.
    for (const char* codigos : {"cod_eva", "cod_eva * 10 + 5"}) {
        // The expression is put into the statement as text because a bound parameter would be
        // taken as a value, not as SQL to compute.
        db.connection().execute(QStringLiteral("UPDATE evaluaciones SET cod_eva = %1").arg(QLatin1String(codigos)));
        dialogs.expectMessage(QStringLiteral("Proceso de impresión OK"));
        const TrabajosFinal t = imprime(anual("11111111-1", "5", "ENSEÑANZA BÁSICA"));
        dialogs.verify();
        struct Caso {
            double x, y;
            const char* texto;
        };
        // Grade slots are 250 apart: the first period starts at 3360 and the second at 8420. The
        // second evaluation's line is 130 below the first, at 2680.
        const Caso casos[] = {
                {250, 2550, "PRUEBAS"}, {2000, 2550, "60%"}, {3360, 2550, "6,0"}, {3610, 2550, "6,5"},
                {8420, 2550, "6,2"},    {250, 2680, "TAREAS"}, {2000, 2680, "40%"}, {3360, 2680, "4,0"},
                {8670, 2680, "5,5"},
        };
        for (const Caso& caso : casos)
            EXPECT_EQ(t.textoEn(caso.x, caso.y), QString::fromUtf8(caso.texto))
                    << codigos << " " << caso.x << "," << caso.y;
    }
}

// Secondary grade 1: components 3 and 7 before the combined subject 6, a flagged eleventh slot, an
// exempt subject, religion and a subject with three evaluations whose final counts once.
TEST_F(FinalDb, SecondaryFirstGradeCard)
{
    const QString rut = QStringLiteral("11111111-1");
    curso("310", 1, {rut});
    // 70 in the first slot, then 18 blanks for slots two to ten, then 50 at characters 21 and 22,
    // which is the eleventh slot.
    const QString once = QStringLiteral("70") + QString(18, QLatin1Char(' ')) + QStringLiteral("50");
    // A box holds two evaluation lines, so the third evaluation opens a second LENGUAJE box at
    // 2850. Both boxes print the final 6,0, which is what makes counting it once worth checking.
    asignatura(rut, "310", 1, "1", 1, "LENGUAJE", 1, "6.0",
               {{1, {"6065", "6264"}}, {2, {"7060", "6570"}}, {3, {"55", "60"}}});
    asignatura(rut, "310", 1, "4", 3, "BIOLOGIA", 2, "5.8", {{1, {"6050", "5565"}}});
    // The last argument sets pn, the flag that makes the eleventh slot weigh in the science
    // averages checked below.
    asignatura(rut, "310", 1, "4", 7, "QUIMICA", 3, "6.5", {{1, {once, "60"}}}, 1);
    // Rows without grades and a final of 0.0: what the combined subject prints has to come from
    // its two components.
    asignatura(rut, "310", 1, "11", 6, "CIENCIAS", 4, "0.0", {{1, {"", ""}}});
    asignatura(rut, "310", 1, "2", 13, "RELIGION", 5, "6.0", {{1, {"60", "60"}}});
    asignatura(rut, "310", 1, "3", 2, "MATEMATICA", 6, "5.5", {{1, {"50", "60"}}});
    asignatura(rut, "310", 1, "5", 9, "HISTORIA", 7, "5.0", {{1, {"50", "50"}}});
    asignaProfesor("310", 1);
    auto& c = db.connection();
    // Subject 2 is MATEMATICA. Its grades and its 5.5 are stored all the same, so the card must
    // put EX in their place and leave the 5.5 out of the average.
    c.execute("INSERT INTO acta_alumexi (run_alu, agno, cod_asi) VALUES (?, 2026, 2)", {rut});
    taller(rut, "310", 1, 1, 5, "CORO", 65, 58);
    taller(rut, "310", 1, 2, 9, "TEATRO", 40, 45);
    // Two rows to be added up: 11 + 8 attended out of 12 + 8 is 19 / 20, or 95,0%.
    c.execute("INSERT INTO asistencia (ci_alu, agno, ASI_R, ASI_T) VALUES (?, 2026, 12, 11), (?, 2026, 8, 8)",
              {rut, rut});
    // The later year has a different situation, so a card that took the newest enrolment would
    // print R instead of P.
    c.execute("INSERT INTO matriculas (ci_alu, anno_mat, fec_mat, cod_sit) VALUES (?, 2026, '2026-03-01', 'P'), "
              "(?, 2027, '2027-03-01', 'R')",
              {rut, rut});

    dialogs.expectMessage(QStringLiteral("Proceso de impresión OK"));
    const TrabajosFinal t = imprime(anual("11111111-1", "1", "ENSEÑANZA MEDIA"));
    dialogs.verify();

    struct Caso {
        double x, y;
        const char* texto;
    };
    // The first period's four science grades, 6,0 + 5,0 + 7,0 + 5,0, add up to 23,0; the expected
    // 28,0 / 5 holds the flagged 5,0 once more. The second period's 5,5 + 6,5 + 6,0 is 18,0, and
    // that 5,0 brings it to 23,0 / 4. With 0,04 added, 5,64 and 5,79 are cut to 5,6 and 5,7. The
    // annual 16,7 / 3 is 5,57 and prints as 5,6.
    const Caso casos[] = {
            {100, 2400, "LENGUAJE"},     {250, 2550, "PRUEBAS"},   {2000, 2550, "60%"},
            {3360, 2550, "6,0"},         {3610, 2550, "6,5"},      {7730, 2550, "5,8"},
            {12790, 2550, "6,2"},        {13420, 2550, "6,0"},     {250, 2680, "TAREAS"},
            {12160, 2680, "2,68"},       // the second line's weighted second period
            {100, 2850, "LENGUAJE"},     {250, 3000, "EXAMEN"},    {13420, 3000, "6,0"},
            {300, 3300, "BIOLOGIA"},     {550, 3450, "PRUEBAS"},   // component rows indented
            {5860, 3900, "5,0"},         // QUIMICA's eleventh slot
            {7730, 4350, "5,6"},         // 28,0 / 5 + 0,04 with the eleventh slot
            {12790, 4350, "5,7"},        // 23,0 / 4 + 0,04
            {13420, 4350, "5,7"},        // the combined subject's final
            {13420, 4800, "MB"},         // religion
            {7730, 5250, "EX"},          {12790, 5250, "EX"},      // exempt
            {13420, 5700, "5,0"},
            {13420, 6100, "5,6"},        // (6,0 + 5,0 + 5,7) / 3: LENGUAJE once
            {100, 6650, "CORO"},         {13420, 6650, "MB"},      {100, 6900, "TEATRO"},
            {13420, 6900, "S"},
            {200, 7225, "Porcentaje de Asistencia : 95,0%"},
            {13420, 7505, "P"},          // the card's year's situation
    };
    for (const Caso& caso : casos)
        EXPECT_EQ(t.textoEn(caso.x, caso.y), QString::fromUtf8(caso.texto)) << caso.x << "," << caso.y;
    // The box starts 50 above its title at 3300.
    EXPECT_TRUE(t.caja(250, 3250));  // component box from 250
    EXPECT_EQ(t.en(7730, 3450), nullptr);  // a component prints no period average
    EXPECT_EQ(t.en(13420, 5250), nullptr);  // nor an exempt subject its final
    EXPECT_TRUE(t.linea(50, 7075, 13950, 7075));  // footer below two workshop boxes
}

// QRE001's course run: one job per card; the weighted columns on every line, the annual average cut
// where the school's name holds "ARDESSA", the situation below it and 500-twip workshop rows.
TEST_F(FinalDb, WeightedCourseRunOneJobPerCard)
{
    auto& c = db.connection();
    c.execute("UPDATE cfg SET valor = 'QRE001' WHERE param = 'CODVQ'");
    // Written in mixed case, so the cut average below also shows that the name is matched without
    // regard to case.
    c.execute("UPDATE establecimientos SET nom_est = 'Colegio Ardessa Brisa'");
    const QString rut = QStringLiteral("11111111-1");
    curso("110", 5, {rut, "22222222-2"});
    // Nine finals of 6,5 and one of 6,1 add up to 64,6. The mean 6,46 tells the two treatments
    // apart: cut it is 6,4, rounded it would be 6,5.
    for (int i = 1; i <= 10; ++i)
        asignatura(rut, "110", 5, "1", i, qPrintable(QStringLiteral("RAMO %1").arg(i)), i, i == 10 ? "6.1" : "6.5",
                   {{1, {"556064", "6570"}}});
    taller(rut, "110", 5, 1, 5, "CORO", 65, 58);
    taller(rut, "110", 5, 1, 6, "AJEDREZ", 60, 60);
    taller(rut, "110", 5, 2, 9, "TEATRO", 40, 45);
    // The second student gets no enrolment and no grades, only a place on the roll.
    c.execute("INSERT INTO matriculas (ci_alu, anno_mat, fec_mat, cod_sit) VALUES (?, 2026, '2026-03-01', 'P')", {rut});

    PedidoBoletines p = anual("", "", "");
    p.corrida = Corrida::General;
    p.ensenanzaGeneral = QStringLiteral("ENSEÑANZA BÁSICA");
    p.cursos = {{"5", "A"}};
    dialogs.expectMessage(QStringLiteral("2"));
    const TrabajosFinal t = imprime(p);
    dialogs.verify();
    EXPECT_EQ(t.trabajos, 2);

    struct Caso {
        double x, y;
        const char* texto;
    };
    // Ten rows of 500 from 2400 end at 7400, and the average prints 100 below that. The second
    // period's line mean, 6,75, is cut to 6,7 before the weight applies: 6,7 x 0,60 = 4,02, where
    // the uncut mean would give 4,05.
    const Caso casos[] = {
            {7025, 2200, "Ponderado"},  {12085, 2200, "Ponderado"},
            {3360, 2550, "5,5"},        {7100, 2550, "3,54"},  // 60 % of 5,9 (5,966 cut)
            {12160, 2550, "4,02"},      {100, 2900, "RAMO 2"},  // rows 500 high
            {13420, 7500, "6,4"},       // 64,6 / 10 cut
            {13420, 8100, "P"},         {100, 8150, "CORO"},    {100, 8650, "AJEDREZ"},
            {100, 9150, "TEATRO"},      {7100, 9150, "6,50"},   // the type-2 row's own line means
            {13420, 9150, "S"},
    };
    // The positions are read from the first card, as its operations come first in the list.
    for (const Caso& caso : casos)
        EXPECT_EQ(t.textoEn(caso.x, caso.y), QString::fromUtf8(caso.texto)) << caso.x << "," << caso.y;
    EXPECT_EQ(t.en(7100, 8150), nullptr);  // type 1 prints no first-line mean
    EXPECT_TRUE(t.linea(50, 9475, 13950, 9475));
    EXPECT_FALSE(t.linea(12060, 9475 + 800, 13950, 9475 + 800));  // no second band at QRE001
    // The rule runs the full 500 of the first row, from 2350 to 2850.
    EXPECT_TRUE(t.linea(7000, 2350, 7000, 2850));
    // The second student, without grade rows, in a job of its own.
    EXPECT_EQ(std::count_if(t.ops.begin(), t.ops.end(),
                            [](const DrawOp& op) {
                                return op.text == QStringLiteral("Alumno Con Errores, tiene información coherente.");
                            }),
              1);
}

// A general run of final cards sends the same statements for a course of one card as for one of
// three: the run's settings, then the course's roll with its grade's subject count (as the run
// begins and again as the course's turn comes) and its cards' rows a table at a time, none a card.
TEST_F(FinalDb, ACourseRunOfFinalCardsSendsTheSameStatementsForAnyNumberOfCards)
{
    constexpr int kSentenciasCorrida = 14;
    // The course is created once without students, because calling curso() again for each batch
    // would insert the course row a second time.
    curso("110", 4, {});
    PedidoBoletines p = anual("", "", "");
    p.corrida = Corrida::General;
    p.ensenanzaGeneral = QStringLiteral("ENSEÑANZA BÁSICA");
    p.cursos = {{"4", "A"}};
    int tarjetas = 0;
    // The first pass prints one card and the second adds two students to it, so the runs compared
    // have one and three cards.
    for (const QStringList& nuevos : {QStringList{"1-9"}, QStringList{"2-7", "3-5"}}) {
        for (const QString& rut : nuevos) {
            db.connection().execute("INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu) "
                                    "VALUES (?, 'PAZ', 'RÍOS', 'EVA')",
                                    {rut});
            db.connection().execute("INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, fec_cam, "
                                    "activo_alu) VALUES (?, 2026, '110', 4, 'A', '1111-11-11', 'SI')",
                                    {rut});
            asignatura(rut, "110", 4, "1", 1, "LENGUAJE", 1, "6.0", {{1, {"60", "62"}}});
            ++tarjetas;
        }
        dialogs.expectMessageExact(QStringLiteral("Proceso OK"));
        // Created after the inserts, so the count covers the run and not the preparation of its
        // data.
        test::CuentaSentencias cuenta;
        // One job whatever the number of cards: here the course is printed as a whole.
        EXPECT_EQ(imprime(p).trabajos, 1);
        EXPECT_EQ(cuenta.cuantas(), kSentenciasCorrida) << tarjetas << " cards:\n"
                                                        << cuenta.textos().join('\n').toStdString();
    }
    dialogs.verify();
}

// A run of several courses reads its students' cards once for all of them: beyond the run's own
// statements, a course sends only its footer and its roll. Each course's cards print what a run of
// that course alone prints.
TEST_F(FinalDb, ARunOfSeveralCoursesReadsItsStudentsCardsOnceForAllOfThem)
{
    // One course gives 12 + 2 = 14, the figure of the test above; three courses give 12 + 6 = 18.
    constexpr int kSentenciasFijas = 12;     // the run's settings, its courses' rolls, and its students' rows,
                                             // a table at a time
    constexpr int kSentenciasPorCurso = 2;   // the course's roll with its subject count again as its turn
                                             // comes, and its footer
    const int grados[] = {4, 5, 6};
    // Runs on across the courses, so the nine students have different identifiers, names and first
    // grades.
    int siguiente = 1;
    for (const int g : grados) {
        curso("110", g, {});
        // The courses get two, three and four students. With different sizes, cards handed to the
        // wrong course would change the text that is compared.
        for (int i = 0; i < g - 2; ++i, ++siguiente) {
            const QString rut = QStringLiteral("%1-%2").arg(siguiente).arg(g);
            db.connection().execute("INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu) "
                                    "VALUES (?, 'PAZ', 'RÍOS', ?)",
                                    {rut, QStringLiteral("EVA %1").arg(siguiente)});
            db.connection().execute("INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, fec_cam, "
                                    "activo_alu) VALUES (?, 2026, '110', ?, 'A', '1111-11-11', 'SI')",
                                    {rut, g});
            // The first grade goes from 4,1 to 4,9 along the students, so a card with another
            // student's grades would not pass.
            asignatura(rut, "110", g, "1", 1, "LENGUAJE", 1, "6.0", {{1, {QString::number(40 + siguiente), "62"}}});
        }
    }
    // Prints the given courses in one run, checks the statement count for that many courses and
    // returns what was drawn.
    const auto corrida = [&](const std::vector<CursoPedido>& cursos, int* sentencias) {
        PedidoBoletines p = anual("", "", "");
        p.corrida = Corrida::General;
        p.ensenanzaGeneral = QStringLiteral("ENSEÑANZA BÁSICA");
        p.cursos = cursos;
        dialogs.expectMessageExact(QStringLiteral("Proceso OK"));
        test::CuentaSentencias cuenta;
        TrabajosFinal t = imprime(p);
        *sentencias = cuenta.cuantas();
        EXPECT_EQ(*sentencias, kSentenciasFijas + kSentenciasPorCurso * static_cast<int>(cursos.size()))
            << cuenta.textos().join('\n').toStdString();
        return t.ops;
    };
    // Filled in the order of the courses, the same order the joint run asks for, since the
    // comparison depends on it.
    std::vector<DrawOp> solos;
    int sentencias = 0;
    for (const int g : grados) {
        const std::vector<DrawOp> ops = corrida({{QString::number(g), "A"}}, &sentencias);
        solos.insert(solos.end(), ops.begin(), ops.end());
    }
    const std::vector<DrawOp> juntos = corrida({{"4", "A"}, {"5", "A"}, {"6", "A"}}, &sentencias);
    // The clock the cards print ("HORA") is the one thing two runs may print apart.
    static const QRegularExpression hora(QStringLiteral("^\\d{1,2}:\\d{2}:\\d{2}"));
    // Compares the texts and their order, without positions. The clock is dropped because two runs
    // can fall in different seconds.
    const auto textos = [](const std::vector<DrawOp>& ops) {
        QStringList t;
        for (const DrawOp& op : ops)
            if (op.kind == DrawOp::Kind::Text && !hora.match(op.text).hasMatch())
                t << op.text;
        return t;
    };
    EXPECT_EQ(textos(juntos), textos(solos));
    dialogs.verify();
}

// QRC001: a summative and a formative page; a page without rows of its type says so on its own.
TEST_F(FinalDb, SummativeAndFormativePages)
{
    auto& c = db.connection();
    c.execute("UPDATE cfg SET valor = 'QRC001' WHERE param = 'CODVQ'");
    const QString rut = QStringLiteral("11111111-1");
    curso("110", 3, {rut});
    // asignatura() stores its grades with tipo_eva 0, which print on the summative page. No test
    // row has another type, so the formative page is left with nothing to show.
    asignatura(rut, "110", 3, "1", 1, "LENGUAJE", 1, "6.0", {{1, {"60", "6570"}}, {2, {"50", "6570"}}});
    asignatura(rut, "110", 3, "2", 2, "MATEMATICA", 2, "5.5", {{1, {"55", "55"}}});
    asignaProfesor("110", 3);
    dialogs.expectMessage(QStringLiteral("Proceso de impresión OK"));
    const TrabajosFinal t = imprime(anual("11111111-1", "3", "ENSEÑANZA BÁSICA"));
    dialogs.verify();
    // Looks for a text on one page, as the position lookups do not check the page. Pages count
    // from 1.
    auto enPagina = [&](const QString& texto, int pagina) {
        return std::find_if(t.ops.begin(), t.ops.end(), [&](const DrawOp& op) {
                   return op.kind == DrawOp::Kind::Text && op.text == texto && op.page == pagina;
               }) != t.ops.end();
    };
    EXPECT_TRUE(enPagina(QStringLiteral("INFORME FINAL DE NOTAS SUMATIVA 2026"), 1));
    EXPECT_TRUE(enPagina(QStringLiteral("INFORME FINAL DE NOTAS FORMATIVA 2026"), 2));
    EXPECT_TRUE(enPagina(QStringLiteral("LENGUAJE"), 1));
    EXPECT_FALSE(enPagina(QStringLiteral("LENGUAJE"), 2));
    EXPECT_TRUE(enPagina(QStringLiteral("Alumno Con Errores, tiene información coherente."), 2));
    EXPECT_EQ(t.textoEn(12160, 2680), QStringLiteral("2,68"));  // the second line's weighted value
    // The mean is 5,75: half up gives 5,8, while the cut used for a line mean would give 5,7.
    EXPECT_EQ(t.textoEn(13420, 3400), QStringLiteral("5,8"));   // (6,0 + 5,5) / 2 half up
    // No attendance at QRC001, on either page.
    EXPECT_FALSE(std::any_of(t.ops.begin(), t.ops.end(),
                             [](const DrawOp& op) { return op.text.startsWith(QStringLiteral("Porcentaje")); }));
}

// Which subjects without a final each layout reads, and the statements a course takes whatever the
// number of its students.
TEST_F(FinalDb, ReaderByLayoutAndCourse)
{
    struct Caso {
        FamiliaBoletin familia;
        const char* ens;
        int grado;
        bool conCero;
    };
    // The same course can give different results: grade 1 of 310 keeps the subject without a final
    // in Final and FinalCeldra but not in FinalPonderado, and grade 2 keeps it in Final only.
    const Caso casos[] = {
            {FamiliaBoletin::Final, "310", 1, true},          {FamiliaBoletin::Final, "310", 2, true},
            {FamiliaBoletin::Final, "110", 1, false},         {FamiliaBoletin::FinalCeldra, "310", 1, true},
            {FamiliaBoletin::FinalCeldra, "310", 2, false},   {FamiliaBoletin::FinalPonderado, "310", 1, false},
    };
    for (const Caso& caso : casos) {
        // Built from the teaching and the grade, so cases on the same course share a student, for
        // example 3101-1.
        const QString rut = QStringLiteral("%1%2-1").arg(caso.ens).arg(caso.grado);
        // The first case on a course creates its rows and later ones reuse them; inserting again
        // would double the grade rows that are counted.
        if (db.connection().query("SELECT 1 FROM alu_x_cur WHERE ci_alu = ?", {rut}).isEmpty()) {
            curso(caso.ens, caso.grado, {rut});
            asignatura(rut, caso.ens, caso.grado, "1", 1, "LENGUAJE", 1, "6.0", {{1, {"60", "60"}}});
            // A final of 0.0 is what marks this subject as one without a final; it has grades in
            // both periods.
            asignatura(rut, caso.ens, caso.grado, "2", 2, "TALLER", 2, "0.0", {{1, {"60", "60"}}});
        }
        // From here on the variable hides the fixture's curso(), so the call that creates the
        // course has to come before it.
        CursoBoletin curso{caso.ens, QString::number(caso.grado), "A", "X", 2026, "2026", kCodigoAnual};
        curso.familia = caso.familia;
        const CursoLeido l = LeeBoletinesCurso(curso, {rut}, PromedioCurso::SoloActivos, db.connection());
        ASSERT_EQ(l.alumnos.size(), 1u);
        // Each subject has one evaluation in two periods, which is two rows: 4 with TALLER and 2
        // without it.
        EXPECT_EQ(l.alumnos[0].notasFinal.size(), caso.conCero ? 4u : 2u) << caso.ens << caso.grado;
    }

    const QStringList tres{"1-9", "2-7", "3-5"};
    curso("110", 4, tres);
    CursoBoletin curso{"110", "4", "A", "X", 2026, "2026", kCodigoAnual};
    curso.familia = FamiliaBoletin::Final;
    // The reader reports its own statement count. One student sets the figure that three must
    // match.
    const int uno = LeeBoletinesCurso(curso, {tres[0]}, PromedioCurso::SoloActivos, db.connection()).sentencias;
    EXPECT_EQ(LeeBoletinesCurso(curso, tres, PromedioCurso::SoloActivos, db.connection()).sentencias, uno);
}

// QRH001's trimester card in its trimester year: the science group of three trimesters, a subject
// with two evaluation types counted once, 150-twip workshop rows and the director's signature; the
// next year prints the general card.
TEST_F(FinalDb, TrimesterCardInItsYearOnly)
{
    auto& c = db.connection();
    c.execute("UPDATE cfg SET valor = 'QRH001' WHERE param = 'CODVQ'");
    // The trimester year is set to the year the request asks for, which is what selects the
    // trimester card at this campus.
    c.execute("INSERT INTO cfg (param, valor, agno) VALUES ('BoletinAnnoTrimestral', '2026', ''), "
              "('BoletinRdbSubdirector', '12345-6', '')");
    c.execute("INSERT INTO periodos_trimestral (num_per, des_per) VALUES (0, 'PRIMER TRIMESTRE'), "
              "(1, 'SEGUNDO TRIMESTRE'), (2, 'TERCER TRIMESTRE')");
    c.execute("INSERT INTO periodos (num_per, des_per) VALUES (2, 'TERCER')");
    const QString rut = QStringLiteral("11111111-1");
    curso("310", 1, {rut});
    // Adds a subject with three trimesters. asignatura() gets no evaluations because it would
    // write two periods; the grade rows and the third average are added here.
    auto trimestres = [&](const char* sec, int asi, const char* nombre, int orden, const char* nf,
                          const std::vector<std::pair<int, std::array<const char*, 3>>>& evals) {
        asignatura(rut, "310", 1, sec, asi, nombre, orden, nf, {});
        // Selects by subject alone, which is enough while the test has a single student.
        c.execute("UPDATE promedios SET p3 = 5.1 WHERE cod_asi = ?", {asi});
        for (const auto& [eva, notas] : evals)
            for (int t = 0; t < 3; ++t)
                c.execute("INSERT INTO notas (ci_alu, cod_ens, num_gra, letra_curso, cod_sec, cod_asi, num_per, "
                          "cod_eva, agno, nota, tipo_eva) VALUES (?, '310', 1, 'A', ?, ?, ?, ?, 2026, ?, 0)",
                          {rut, sec, asi, t, posicion(eva), notas[t]});
    };
    trimestres("4", 3, "BIOLOGIA", 1, "5.8", {{1, {"6050", "60", "60"}}});
    trimestres("4", 7, "QUIMICA", 2, "5.0", {{1, {"40", "50", "50"}}});
    // The empty second trimester must be left out and not counted as zero: 6,0 + 5,0 over two
    // grades gives the 5,5 expected at 9400.
    trimestres("4", 8, "FISICA", 3, "4.0", {{1, {"40", "", "40"}}});
    trimestres("11", 6, "CIENCIAS", 4, "0.0", {{1, {"", "", ""}}});
    // On this card each evaluation type has a box of its own, 350 high, so LENGUAJE prints its
    // final twice, at 3950 and 4300.
    trimestres("1", 1, "LENGUAJE", 5, "6.0", {{1, {"60", "60", "60"}}, {2, {"60", "60", "60"}}});
    trimestres("2", 13, "RELIGION", 6, "6.0", {{1, {"60", "60", "60"}}});
    asignaProfesor("310", 1);
    taller(rut, "310", 1, 1, 5, "CORO", 65, 58);
    taller(rut, "310", 1, 1, 6, "AJEDREZ", 60, 60);
    taller(rut, "310", 1, 1, 7, "DANZA", 50, 50);
    taller(rut, "310", 1, 2, 8, "TEATRO", 40, 45);
    // Five workshop rows of 150 place the last one, CINE, at 5500 + 4 x 150 = 6100.
    taller(rut, "310", 1, 2, 9, "CINE", 70, 70);

    dialogs.expectMessage(QStringLiteral("Proceso de impresión OK"));
    const TrabajosFinal t = imprime(anual("11111111-1", "1", "ENSEÑANZA MEDIA"));
    dialogs.verify();
    struct Caso {
        double x, y;
        const char* texto;
    };
    // The first trimester's science grades are 6,0 + 5,0 + 4,0 + 4,0 = 19,0, so 4,75 + 0,04 is cut
    // to 4,7. The third's 6,0 + 5,0 + 4,0 over three is exactly 5,0. The annual mean is 5,55 and
    // prints as 5,6; religion stays out of it.
    const Caso casos[] = {
            {3100, 2020, "Calificaciones Parciales 1º Trimestre"},
            {5490, 2200, "1º Sem."},
            {2315, 2200, " 1 "},
            {300, 2400, "BIOLOGIA"},     {2350, 2550, "6,0"},  {2600, 2550, "5,0"},
            {5620, 3600, "4,7"},         // 19,0 / 4 + 0,04 cut
            {9400, 3600, "5,5"},         {13160, 3600, "5,0"},
            {13750, 3600, "5,1"},        // the science grade, once
            {13750, 3950, "6,0"},        {100, 4150, "LENGUAJE"},  {13750, 4300, "6,0"},
            {13750, 4650, "MB"},
            {13750, 5000, "5,6"},        // (6,0 + 5,1) / 2: LENGUAJE once, with the science grade
            {100, 5500, "CORO"},         {100, 6100, "CINE"},
            {200, 6325, "Porcentaje de Asistencia : 100%"},
    };
    for (const Caso& caso : casos)
        EXPECT_EQ(t.textoEn(caso.x, caso.y), QString::fromUtf8(caso.texto)) << caso.x << "," << caso.y;
    EXPECT_TRUE(t.caja(250, 2350));
    EXPECT_EQ(t.en(13520, 3600), nullptr);
    EXPECT_TRUE(t.linea(50, 6175, 14100, 6175));  // the footer at T + 750 + 25
    // The director signs here, although the parameter that names this school for the deputy is
    // set.
    EXPECT_TRUE(std::any_of(t.ops.begin(), t.ops.end(),
                            [](const DrawOp& op) { return op.text == QStringLiteral("MARTA SOTO LARA"); }));

    // The next year QRH001 prints the general card.
    c.execute("UPDATE cfg SET valor = '2025' WHERE param = 'BoletinAnnoTrimestral'");
    dialogs.expectMessage(QStringLiteral("Proceso de impresión OK"));
    // The request is still for 2026; it is the configured trimester year that has moved to 2025,
    // so the two no longer agree.
    const TrabajosFinal general = imprime(anual("11111111-1", "1", "ENSEÑANZA MEDIA"));
    dialogs.verify();
    EXPECT_EQ(general.textoEn(4000, 2020), QStringLiteral("Calificaciones Parciales 1º Periodo"));
    // With the same parameter still set, the general card is signed by the deputy.
    EXPECT_TRUE(std::any_of(general.ops.begin(), general.ops.end(),
                            [](const DrawOp& op) { return op.text == QStringLiteral("PEDRO VIAL ROA"); }));
}

// The footer by campus and by the vertical-lines option, below a body that ended at 5000.
TEST(BoletinFinalPie, FooterByCampusAndOption)
{
    // One footer and what it should hold. Its top is at 5025 and each band is 400 high, so the
    // cell rules end at 5425 with one band and at 5825 with two.
    struct Caso {
        const char* campus;
        bool sinLineas;
        bool asistencia;
        bool segundaBanda;
        double finCeldas;  // 0: no cell rules
    };
    const Caso casos[] = {
            {"QRX001", false, true, true, 5825},
            {"QRE001", false, true, false, 5425},
            {"QRC001", false, false, true, 5825},
            {"QRX001", true, true, true, 0},
    };
    for (const Caso& c : casos) {
        RecordingSurface sup;
        sup.setOrientation(platform::Orientation::Landscape);
        // The footer draws on the current printer, which is global. The one before is kept and put
        // back as soon as the footer is drawn, ahead of the checks, because a failed assert leaves
        // the test and the surface would be gone.
        platform::DrawingSurface* antes = platform::setPrinter(&sup);
        AlumnoBoletin a;
        a.situacion = QStringLiteral("P");
        CursoBoletin curso;
        curso.campus = QString::fromLatin1(c.campus);
        curso.sinLineasVerticales = c.sinLineas;
        PieBoletin pie;
        pie.profesorJefe = QStringLiteral("ANA ROJAS PÉREZ");
        pie.director = QStringLiteral("PEDRO VIAL ROA");
        // The page holds pointers to the student, the course and the footer data, so these locals
        // must last until the call returns.
        PaginaFinal p;
        p.alumno = &a;
        p.curso = &curso;
        p.pie = &pie;
        ImprimePieInformeFinal(p, 5000);
        platform::setPrinter(antes);
        TrabajosFinal t;
        t.trabajo(sup);
        // The footer starts 25 below the end of the body.
        const double y = 5025;
        EXPECT_EQ(t.en(200, y + 150) != nullptr, c.asistencia) << c.campus;
        EXPECT_EQ(t.linea(12060, y + 800, 13950, y + 800), c.segundaBanda) << c.campus;
        // The first band closes at this height for each campus, with or without vertical lines.
        EXPECT_TRUE(t.linea(50, y + 400, 13950, y + 400)) << c.campus;
        EXPECT_EQ(t.textoEn(13420, y + 430), QStringLiteral("P")) << c.campus;
        // These are the left edges of the two cells on the right. With the rules switched off, no
        // vertical may start here at all, whatever its length.
        for (double x : {12060.0, 13320.0}) {
            const bool hay = std::any_of(t.ops.begin(), t.ops.end(), [&](const DrawOp& op) {
                return op.kind == DrawOp::Kind::Line && op.x == x && op.x2 == x && op.y == y;
            });
            EXPECT_EQ(hay, c.finCeldas != 0) << c.campus << " " << x;
            if (c.finCeldas != 0)
                EXPECT_TRUE(t.linea(x, y, x, c.finCeldas)) << c.campus << " " << x;
        }
        // Both signatures centred on their halves, the line as wide as the name.
        const DrawOp* jefe = nullptr;
        // The name is found by its text because its x depends on how wide it is drawn.
        for (const DrawOp& op : t.ops)
            if (op.kind == DrawOp::Kind::Text && op.text == QStringLiteral("ANA ROJAS PÉREZ"))
                jefe = &op;
        ASSERT_NE(jefe, nullptr);
        EXPECT_EQ(jefe->y, y + 1650);
        // The line starts where the name starts, 50 above it, and its middle must be 13950 / 4 =
        // 3487,5, the centre of the left half. The tolerance is there because the ends come from a
        // measured width and may not be whole numbers.
        const bool firma = std::any_of(t.ops.begin(), t.ops.end(), [&](const DrawOp& op) {
            return op.kind == DrawOp::Kind::Line && op.x == jefe->x && op.y == y + 1600 &&
                   std::abs((op.x + op.x2) / 2 - 13950.0 / 4) < 0.01;
        });
        EXPECT_TRUE(firma) << c.campus;
    }
}

}  // namespace
}  // namespace kalmeo::academic
