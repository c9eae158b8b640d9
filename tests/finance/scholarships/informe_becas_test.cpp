/*
 * Checks the yearly rebuild of the becas table from matriculas, the assignment of the tercio marks
 * that may precede it, and the report built on the result. The rebuild tests seed enrolments, call
 * ReconstruyeBecados or GeneraReporteBecas on the fixture's connection and compare the whole year,
 * flattened to one text, with an exact expected line. GeneraReporteBecas rebuilds first and then
 * hands back either a notice or a report with its formulas. Seeding has to come before the call,
 * because the rebuild reads matriculas as it stands at that moment, and a test that makes the
 * tercio run also needs fondo.
 */
#include "finance/scholarships/informe_becas.h"

#include "finance/finanzas_fixture.h"

#include <QElapsedTimer>
#include <QThread>

#include <atomic>
#include <thread>

using namespace kalmeo;
using namespace kalmeo::finance;
using kalmeo::test::FinanzasTest;

namespace {

class InformeBecasTest : public FinanzasTest {
protected:
    // The defaults describe a confirmed student of 2025 with no benefit, so a test names just the
    // fields it is about. Designated initialisers must follow the declaration order, so moving a
    // field here breaks calls such as {.run, .beca, .confirmado}.
    struct Matricula {
        const char* run;
        const char* beca = "0";
        const char* mbeca = "0";
        const char* tercio = "NO";
        const char* tercioPor = "0";
        // This date means no withdrawal: it leaves observaciones empty, while a real one such as
        // 2025-06-30 gives "Retirado el día 30-06-2025.".
        const char* retiro = "1111-11-11";
        const char* confirmado = "SI";
        int agno = 2025;
    };
    void matricula(const Matricula& m)
    {
        // The enrolment date is 1 March of the row's own year, which is where the 2025-03-01 in
        // the expected texts comes from.
        cn.execute("INSERT INTO matriculas (ci_alu, anno_mat, fec_mat, fec_retiro, confirmado, activo_alu, ind_beca, "
                   "ind_mbeca, tercio, tercio_por) VALUES (?, ?, ?, ?, ?, 'SI', ?, ?, ?, ?)",
                   {m.run, m.agno, QDate(m.agno, 3, 1), QString(m.retiro), m.confirmado, m.beca, m.mbeca, m.tercio,
                    m.tercioPor});
    }
    // "run monto observaciones" of the year's rows, by RUN.
    QString becas(int agno = 2025)
    {
        // CONCAT_WS drops NULL values but keeps empty ones, so an empty observaciones leaves a
        // trailing space in the expected text, and a row without fec_mat shows no gap for it.
        return texto("SELECT GROUP_CONCAT(CONCAT_WS(' ', run_alu, tipo_beca, monto_excencion, fec_mat, observaciones) "
                     "ORDER BY run_alu SEPARATOR ' | ') FROM becas WHERE agno = ?",
                     {agno});
    }
    // The year's fund: a remainder above 0 makes AsignaTercio clear the marks; a fund of 0 hands
    // nothing out. A fund that is no hexadecimal number makes it fail.
    void fondo(const char* codLicencia = "0", int agno = 2025)
    {
        cn.execute("INSERT INTO cfg (param, valor, descripcion, agno) VALUES ('CodLicencia', ?, '', ?), "
                   "('Cola_Disp', '1', '', ?)",
                   {codLicencia, QString::number(agno), QString::number(agno)});
    }
};

TEST_F(InformeBecasTest, ReconstruyeElAgnoDesdeLasMatriculasConfirmadas)
{
    // One row per rule: ind_beca gives 100, ind_mbeca 50, tercio SI its own tercio_por, VU a row
    // with 0, and ind_beca wins when both flags are set. The unconfirmed student, the one without
    // a benefit and the one of 2024 are left out, so 6 of the 9 count.
    matricula({.run = "10000001-1", .beca = "1"});
    matricula({.run = "10000002-2", .mbeca = "1"});
    matricula({.run = "10000003-3", .tercio = "SI", .tercioPor = "12.5"});
    matricula({.run = "10000004-4", .tercio = "VU"});
    matricula({.run = "10000005-5", .beca = "1", .mbeca = "1", .retiro = "2025-06-30"});
    matricula({.run = "10000006-6", .beca = "1", .confirmado = "NO"});
    matricula({.run = "10000007-7"});
    matricula({.run = "10000008-8", .tercio = "SI", .tercioPor = "7"});
    matricula({.run = "10000009-9", .beca = "1", .agno = 2024});
    // The payment-type window's row of an unconfirmed student goes with the rebuild; another year's
    // rows stay.
    cn.execute("INSERT INTO becas (run_alu, agno, tipo_beca, monto_excencion) VALUES ('10000006-6', 2025, '2', '100'), "
               "('10000009-9', 2024, '2', '100')");

    const ResultadoInformeBecas r = ReconstruyeBecados(2025, false, cn);
    EXPECT_EQ(r.becados, 6);
    EXPECT_FALSE(r.tercio);
    EXPECT_EQ(becas(), "10000001-1 2 100 2025-03-01  | 10000002-2 2 50 2025-03-01  | 10000003-3 2 12.5 2025-03-01  | "
                       "10000004-4 2 0 2025-03-01  | 10000005-5 2 100 2025-03-01 Retirado el día 30-06-2025. | "
                       "10000008-8 2 7 2025-03-01 ");
    EXPECT_EQ(becas(2024), "10000009-9 2 100 ");

    // Again: the same rows, not twice.
    EXPECT_EQ(ReconstruyeBecados(2025, false, cn).becados, 6);
    // becados alone would not show leftovers: if the second run did not remove the first run's
    // rows, it could still report 6 while the table held 12.
    EXPECT_EQ(numero("SELECT COUNT(*) FROM becas WHERE agno = 2025"), 6);
}

TEST_F(InformeBecasTest, ElTercioSeAsignaSoloParaLibreDisponibilidadDelAgnoDeTrabajoOPosterior)
{
    // The second argument of the call below is the working year, 2025. Both conditions must hold:
    // the year is not earlier than it, and the listing is LibreDisponibilidad.
    const struct {
        int agno;
        TipoListadoBecas tipo;
        bool toca;
    } casos[] = {
        {2025, TipoListadoBecas::LibreDisponibilidad, true},
        {2026, TipoListadoBecas::LibreDisponibilidad, true},
        {2024, TipoListadoBecas::LibreDisponibilidad, false},
        {2025, TipoListadoBecas::Todas, false},
        {2025, TipoListadoBecas::Vulnerables, false},
        {2025, TipoListadoBecas::SocioEconomica, false},
    };
    for (const auto& c : casos)
        EXPECT_EQ(TocaAsignarTercio(c.agno, 2025, c.tipo), c.toca) << c.agno << ' ' << static_cast<int>(c.tipo);

    // Due, with a remainder above 0: the vulnerable mark is cleared before the rebuild reads it.
    matricula({.run = "20000001-1", .tercio = "VU"});
    // This student has ind_beca as well as VU, so the row survives the clearing with 100, while
    // the first student depends on the mark alone.
    matricula({.run = "20000002-2", .beca = "1", .tercio = "VU"});
    fondo();
    // Todas does not make the assignment due, so this run shows the state before it: both marks
    // are intact and 20000001-1 has its row with 0.
    SeleccionBecados s{.agno = 2025, .tipo = TipoListadoBecas::Todas};
    ResultadoInformeBecas r = GeneraReporteBecas(s, 2025, cn, "10:00");
    EXPECT_FALSE(r.tercio);
    EXPECT_EQ(becas(), "20000001-1 2 0 2025-03-01  | 20000002-2 2 100 2025-03-01 ");
    s.tipo = TipoListadoBecas::LibreDisponibilidad;
    r = GeneraReporteBecas(s, 2025, cn, "10:00");
    EXPECT_TRUE(r.tercio);
    EXPECT_EQ(becas(), "20000002-2 2 100 2025-03-01 ");
    // The clearing spares the student with ind_beca: the first mark becomes NO, the second stays
    // VU.
    EXPECT_EQ(texto("SELECT GROUP_CONCAT(tercio ORDER BY ci_alu) FROM matriculas"), "NO,VU");
    // The missing choices are told after the rebuild, which stays.
    ASSERT_EQ(r.avisos.mensajes.size(), 1u);
    EXPECT_EQ(r.avisos.mensajes[0].text, "Faltan opciones por seleccionar");
    EXPECT_FALSE(r.informe);
}

// AsignaTercio runs as a savepoint of the rebuild: its failure undoes its own part only, the rebuild
// goes on, and its box comes back to be shown after the commit.
TEST_F(InformeBecasTest, UnTercioFallidoDeshaceSoloLoSuyoYSuAvisoVieneDespues)
{
    matricula({.run = "30000001-1", .tercio = "VU"});
    fondo("NO-HEX");
    const ResultadoInformeBecas r = ReconstruyeBecados(2025, true, cn);
    // tercio tells that the assignment was due and attempted, not that it succeeded.
    EXPECT_TRUE(r.tercio);
    ASSERT_EQ(r.avisos.mensajes.size(), 1u);
    EXPECT_TRUE(r.avisos.mensajes[0].text.startsWith("No coinciden los tipos")) << r.avisos.mensajes[0].text.toStdString();
    // The mark is still VU, so the rebuild reads it and writes the row with 0; had the clearing
    // stayed, there would be no row.
    EXPECT_EQ(texto("SELECT tercio FROM matriculas"), "VU");
    EXPECT_EQ(becas(), "30000001-1 2 0 2025-03-01 ");
    EXPECT_EQ(platform::openTransactionCount(), 0);
}

TEST_F(InformeBecasTest, UnaReconstruccionQueFallaDejaLasFilasAnteriores)
{
    matricula({.run = "40000001-1", .beca = "1"});
    matricula({.run = "40000002-2", .mbeca = "1"});
    ReconstruyeBecados(2025, false, cn);
    const QString antes = becas();
    matricula({.run = "40000003-3", .beca = "1"});
    // The trigger turns one student's key into NULL, which makes that insert fail inside the
    // rebuild. The other two students pass unchanged, so the error can strike after old rows were
    // removed and new ones written.
    cn.execute("CREATE TRIGGER becas_rechaza BEFORE INSERT ON becas FOR EACH ROW "
               "SET NEW.run_alu = IF(NEW.run_alu = '40000003-3', NULL, NEW.run_alu)");
    EXPECT_THROW(ReconstruyeBecados(2025, false, cn), platform::DbError);
    EXPECT_EQ(becas(), antes);
    EXPECT_EQ(platform::openTransactionCount(), 0);
}

// Two workstations rebuilding one year take turns under the year's lock row: the second waits for
// the first's commit before it does anything of its own.
TEST_F(InformeBecasTest, DosReconstruccionesDelMismoAgnoSeTurnanBajoElBloqueo)
{
    matricula({.run = "50000001-1", .beca = "1"});
    auto otra = db.openAnother();
    // The session id is read before the thread starts, since from then on that connection belongs
    // to the thread.
    const qint64 idOtra = otra->scalar("SELECT CONNECTION_ID()").toLongLong();
    std::atomic<bool> segundaEntro{false};
    std::atomic<bool> primeraTermino{false};
    bool entroAntesDeTiempo = false;
    std::thread estacion;
    ResultadoInformeBecas segunda;
    // A third connection does the watching, because cn is in the middle of its transaction and
    // otra is blocked in the other thread.
    auto vigia = db.openAnother();
    ReconstruyeBecados(2025, false, cn, [&] {
        // Assigning to a std::thread that is still joinable ends the program, so a repeated call
        // of this callback must leave at once.
        if (estacion.joinable())
            return;
        estacion = std::thread([&] {
            segunda = ReconstruyeBecados(2025, false, *otra, [&] {
                // These plain variables are written by the second thread and read by the first
                // only after join, which orders the accesses; the two flags read while both run
                // are atomic.
                entroAntesDeTiempo = !primeraTermino;
                segundaEntro = true;
            });
        });
        // Wait until the other session stands at the lock row (or got past it, a fault).
        QElapsedTimer t;
        t.start();
        // The ID condition is essential: the watcher's own statement also contains the searched
        // name and would match itself. After 10 seconds the loop gives up instead of hanging.
        while (!segundaEntro && t.elapsed() < 10000 &&
               vigia->scalar("SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE ID = ? "
                             "AND INFO LIKE '%kalmeo_bloqueos%'",
                             {idOtra})
                       .toLongLong() == 0)
            QThread::msleep(20);
        EXPECT_FALSE(segundaEntro.load());
        // Changed inside the first transaction, after the second session began to wait. The final
        // amount of 50 instead of 100 shows that the second rebuild read the enrolments after the
        // first's commit.
        cn.execute("UPDATE matriculas SET ind_beca = '0', ind_mbeca = '1'");
        primeraTermino = true;
    });
    estacion.join();
    EXPECT_TRUE(segundaEntro.load());
    EXPECT_FALSE(entroAntesDeTiempo);
    EXPECT_EQ(segunda.becados, 1);
    EXPECT_EQ(becas(), "50000001-1 2 50 2025-03-01 ");
}

TEST_F(InformeBecasTest, LaFormulaDeSeleccion)
{
    // The third letter holds a quote, which must come out doubled inside the formula's literal.
    // The text is compared character by character, including the two spaces after num_gra.
    const QList<CursoBecado> tres{{1, "A"}, {1, "B"}, {2, "O'H"}};
    const QString base =
        "(({alu_x_cur.num_gra}  = '1' and {alu_x_cur.let_cur} = 'A' and {alu_x_cur.cod_ens} ='310') or "
        "({alu_x_cur.num_gra}  = '1' and {alu_x_cur.let_cur} = 'B' and {alu_x_cur.cod_ens} ='310') or "
        "({alu_x_cur.num_gra}  = '2' and {alu_x_cur.let_cur} = 'O''H' and {alu_x_cur.cod_ens} ='310')) "
        "and {alu_x_cur.agno} = 2025 and (IsNull({alu_x_cur.num_cam}) or {alu_x_cur.num_cam} in ['', '00']) "
        "and {becas.agno} = 2025";
    const struct {
        TipoListadoBecas tipo;
        const char* cola;
    } casos[] = {
        {TipoListadoBecas::SocioEconomica, " and {matriculas.TERCIO}<>'SI' and {matriculas.TERCIO}<>'VU'"},
        {TipoListadoBecas::LibreDisponibilidad, " and {matriculas.TERCIO}='SI' and {matriculas.ACTIVO_ALU}='SI'"},
        {TipoListadoBecas::Vulnerables, " and {matriculas.TERCIO}='VU' and {matriculas.ACTIVO_ALU}='SI'"},
        {TipoListadoBecas::Todas, ""},
    };
    for (const auto& c : casos)
        EXPECT_EQ(FormulaBecados(tres, "310", 2025, c.tipo), base + c.cola);
    // Three courses are joined by two "or", with none at either end.
    EXPECT_EQ(FormulaBecados(tres, "310", 2025, TipoListadoBecas::Todas).count(" or ({alu_x_cur.num_gra}"), 2);
}

TEST_F(InformeBecasTest, ElInformeLlevaLasSeisFormulasYLosDatosDelColegio)
{
    cn.execute("INSERT INTO codigos_ensenanza (cod_ens, des_ens, ord_ens) VALUES ('310', 'Enseñanza Media', 2), "
               "('110', 'Enseñanza Básica', 1)");
    // The names come back by ord_ens, not in the order of insertion.
    EXPECT_EQ(TiposEnsenanzaBecados(cn), QStringList({"Enseñanza Básica", "Enseñanza Media"}));
    // The selection's year, 2024, differs from the working year, 2025, so the title and
    // anhoescolar show which of the two is used. The teaching type is given by name and reaches
    // the formula as its code, '310'.
    SeleccionBecados s{.agno = 2024, .tipoEnsenanza = "Enseñanza Media", .cursos = {{3, "A"}},
                       .tipo = TipoListadoBecas::Todas};
    ResultadoInformeBecas r = GeneraReporteBecas(s, 2025, cn, "09:15");
    ASSERT_TRUE(r.informe);
    // Without a row in establecimientos the three school formulas are still present, with empty
    // text, so the list keeps its six entries and its order.
    EXPECT_EQ(r.informe->formulas, QStringList({"nombrecolegio = ''", "direccioncolegio = ''", "comunacolegio = ''",
                                                "titulo= 'LISTADO RESERVADO DE ALUMNOS BECADOS AÑO 2024'",
                                                "hora = '09:15'", "anhoescolar = '2024'"}));
    EXPECT_TRUE(r.informe->seleccion.contains("{alu_x_cur.cod_ens} ='310'"));
    EXPECT_EQ(r.informe->archivo, "\\rpt\\becados.rpt");
    cn.execute("INSERT INTO establecimientos (nom_est, dir_est, localidad_est) VALUES ('Colegio Brisa', 'Av. Sur 1', "
               "'Maipú')");
    r = GeneraReporteBecas(s, 2025, cn, "09:15");
    EXPECT_EQ(r.informe->formulas.mid(0, 3),
              QStringList({"nombrecolegio = 'Colegio Brisa'", "direccioncolegio = 'Av. Sur 1'", "comunacolegio = 'Maipú'"}));
    EXPECT_TRUE(r.avisos.vacio());
}

}  // namespace
