// Next-year reservations: the reserved place, the deadline and debt rules, and the save on a real
// campus database.

#include "students/admissions/reservas.h"

#include "common/login_state.h"
#include "testkit/cuenta_sentencias.h"
#include "testkit/test_database.h"

#include <gtest/gtest.h>

namespace kalmeo::students {
namespace {

// Checks next-year reservations in two layers. The first tests call pure rules on course,
// deadline, overdue fee and role; the rest use a seeded campus database to list a course, save a
// state and open the panel. A save starts from a row that the course listing returned, then
// touches the enrolment, the reservation history and the audit log, and the tests read those
// tables back. Panel tests change settings, debts and black lists step by step, so the order of
// statements within a test matters.
TEST(ReservasReglas, ElLugarReservadoSigueAlCursoActual)
{
    struct Caso {
        const char* codEns;
        int numGra;
        std::optional<LugarReserva> lugar;
    };
    // The next place is usually one grade up: 110 grade 3 leads to grade 4. At the end of a type
    // it moves on, so 110 grade 8 leads to 310 grade 1, but 310 grade 4 stays where it is. An
    // unknown or empty type gives no place, which later stops the save.
    const Caso casos[] = {
        {"996", 1, LugarReserva{"010", 1}}, {"010", 2, LugarReserva{"110", 1}}, {"110", 8, LugarReserva{"310", 1}},
        {"110", 3, LugarReserva{"110", 4}}, {"310", 4, LugarReserva{"310", 4}}, {"310", 2, LugarReserva{"310", 3}},
        {"111", 1, std::nullopt},           {"", 1, std::nullopt},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(LugarReservado(QString::fromLatin1(c.codEns), c.numGra), c.lugar) << c.codEns << " " << c.numGra;
    // A NULL state and 0 both read as "N". In the other direction an unknown letter such as "X"
    // falls back to 0, the unconfirmed code.
    EXPECT_EQ(LetraReserva(QVariant()), "N");
    EXPECT_EQ(LetraReserva(QVariant(0)), "N");
    EXPECT_EQ(LetraReserva(QVariant(2)), "R");
    EXPECT_EQ(CodigoReserva("S"), 1);
    EXPECT_EQ(CodigoReserva("X"), 0);
}

TEST(ReservasReglas, PlazoYVencimiento)
{
    const QDate hoy(2026, 10, 15);
    struct Caso {
        std::optional<QString> valor;
        bool abierto;
        const char* mensaje;
    };
    // The deadline day itself is still open. Dates may come year first, with dashes or slashes, or
    // day first. A missing or unreadable value closes reservations, and the message then names the
    // setting to correct.
    const Caso casos[] = {
        {QString("2026-10-15"), true, ""},
        {QString("2026/10/16"), true, ""},
        {QString("14/10/2026"), false, "No se pueden realizar reservas, el plazo termino el 14/10/2026"},
        {std::nullopt, false, "GEN_RES_MAT_READY"},
        {QString("pronto"), false, "GEN_RES_MAT_READY"},
    };
    for (const Caso& c : casos) {
        const Plazo p = RevisaPlazo(c.valor, hoy, 2026);
        EXPECT_EQ(p.abierto, c.abierto) << c.valor.value_or("sin fila").toStdString();
        if (!c.abierto) {
            // The assertion stops the test before an absent message is dereferenced on the next
            // line.
            ASSERT_TRUE(p.mensaje);
            EXPECT_TRUE(p.mensaje->text.contains(QString::fromLatin1(c.mensaje))) << p.mensaje->text.toStdString();
        }
    }
    // A fee due on 10 March does not count as overdue on the 11th, but from the 29th of that
    // month.
    EXPECT_FALSE(CuotaVencida(QDate(2026, 3, 10), QDate(2026, 3, 28)));
    EXPECT_TRUE(CuotaVencida(QDate(2026, 3, 10), QDate(2026, 3, 29)));
}

TEST(ReservasReglas, QuienAbreYQuienCambiaElPanel)
{
    for (const char* rol : {"#SBD#", "#BEC#", "#ADM#"}) {
        EXPECT_TRUE(RolAbrePanel(rol));
        EXPECT_TRUE(RolCambiaEstado(rol));
    }
    // Opening the panel and changing a state are separate permissions: #BCA# has the first without
    // the second.
    EXPECT_TRUE(RolAbrePanel("#BCA#"));
    EXPECT_FALSE(RolCambiaEstado("#BCA#"));
    EXPECT_FALSE(RolAbrePanel("#PRO#"));
}

// Fixture with four students. A1 and A2 share guardian G1 and so form one family, B1 belongs to
// G2, and K1 attends type 111, for which no next place exists.
class ReservasTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The login state is shared beyond this fixture, so it is copied before the user is
        // replaced and put back in TearDown.
        previo_ = common::loginState();
        common::loginState().UsuarioActual = "SECRE";
        cn.execute("INSERT INTO establecimientos (rdb, nom_est) VALUES ('1111-1', 'Colegio Brisa')");
        // The deadline is the server's current date, which keeps reservations open on whatever day
        // the tests run. Tests that need a closed period move this row.
        cn.execute("INSERT INTO cfg (param, valor, agno) VALUES ('GEN_RES_MAT_READY', DATE_FORMAT(CURRENT_DATE, '%Y-%m-%d'), '2026')");
        alumno("A1", "ALVAREZ", "110", 8, "A", "G1");
        alumno("A2", "BRAVO", "110", 8, "B", "G1");
        alumno("B1", "CASTRO", "110", 8, "A", "G2");
        alumno("K1", "DIAZ", "111", 1, "A", "G3");
    }
    void TearDown() override { common::loginState() = previo_; }
    // Writes the applicant, the year's enrolment, the course place and the guardian link. The
    // enrolment and the place start with the same date. A place with fec_cam '1111-11-11' is the
    // current one; a real date there marks a place the student has left.
    void alumno(const QString& ci, const QString& apellido, const QString& codEns, int gra, const QString& letra,
                const QString& apo)
    {
        cn.execute("INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu) VALUES (?, ?, 'M', 'N')",
                   {ci, apellido});
        cn.execute("INSERT INTO matriculas (ci_alu, anno_mat, cod_ens, num_gra, activo_alu, fec_mat) "
                   "VALUES (?, 2026, ?, ?, 'SI', '2026-01-10')",
                   {ci, codEns, gra});
        cn.execute("INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, activo_alu, fec_mat, fec_cam) "
                   "VALUES (?, 2026, ?, ?, ?, 'SI', '2026-01-10', '1111-11-11')",
                   {ci, codEns, gra, letra});
        cn.execute("INSERT INTO apo_x_alu (ci_alu, rut_apo, agno) VALUES (?, ?, 2026)", {ci, apo});
    }
    // Finds the student through the same listing that the screen's save relies on, first in 110
    // grade 8, then in 111 grade 1. A student in another course is reported as a failure, and an
    // empty row is returned so the test can go on.
    FilaReserva fila(const QString& ci)
    {
        for (const FilaReserva& f : CargaCursoReserva({"110", 8, "", 2026, std::nullopt}, cn))
            if (f.ciAlu == ci)
                return f;
        for (const FilaReserva& f : CargaCursoReserva({"111", 1, "", 2026, std::nullopt}, cn))
            if (f.ciAlu == ci)
                return f;
        ADD_FAILURE() << "sin fila " << ci.toStdString();
        return {};
    }
    // Reads the row anew on each call, so consecutive saves start from the stored state. The
    // blanks around "obs" are deliberate: the tests check where they are kept and where they are
    // trimmed.
    ResultadoReserva guarda(const QString& ci, const QString& letra, const QString& codEns = "110", int gra = 8)
    {
        return GuardaReserva({fila(ci), codEns, gra, 2026, letra, " obs "}, cn);
    }
    QString texto(const QString& sql, const platform::Params& p = {}) { return cn.scalar(sql, p).toString(); }

    test::TestDatabase db;
    // Bound to the database declared just above. The two must stay in this order, because members
    // are initialised in order of declaration.
    platform::Connection& cn = db.connection();

private:
    common::LoginState previo_;
};

TEST_F(ReservasTest, LaCargaDelCursoSigueLasPlazasVigentes)
{
    cn.execute("UPDATE matriculas SET reserva = 1 WHERE ci_alu = 'A2'");
    // B1 left course A for B; his old place is not listed.
    cn.execute("UPDATE alu_x_cur SET fec_cam = '2026-05-01' WHERE ci_alu = 'B1'");
    cn.execute("INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, activo_alu, fec_mat, fec_cam) "
               "VALUES ('B1', 2026, '110', 8, 'B', 'SI', '2026-01-10', '1111-11-11')");
    // Joins RUN and state letter in listing order, so one comparison covers who is listed, in what
    // order and with which state.
    const auto runs = [&](const FiltroCursoReserva& f) {
        QStringList v;
        for (const FilaReserva& r : CargaCursoReserva(f, cn))
            v << r.ciAlu + r.letra;
        return v.join(' ');
    };
    // B1 has two places in the table but appears once, through the current one. The filter by
    // letter A therefore finds only A1.
    EXPECT_EQ(runs({"110", 8, "", 2026, std::nullopt}), "A1N A2S B1N");
    EXPECT_EQ(runs({"110", 8, "A", 2026, std::nullopt}), "A1N");
    EXPECT_EQ(runs({"110", 8, "", 2026, 0}), "A1N B1N");  // NULL counts as unconfirmed
    EXPECT_EQ(runs({"110", 8, "", 2026, 1}), "A2S");
}

TEST_F(ReservasTest, ReservaRenunciaYVueltaANoConfirmado)
{
    ASSERT_TRUE(guarda("A1", "S").grabado);
    // CONCAT_WS skips NULL values, so a column left unset would shorten the text and fail the
    // comparison. The enrolment keeps the blanks of the note, while the history below holds it
    // trimmed.
    EXPECT_EQ(texto("SELECT CONCAT_WS('|', reserva, obs_res) FROM matriculas WHERE ci_alu = 'A1'"), "1| obs ");
    // The history is filed under the following year, 2027, and with the next place: 110 grade 8
    // gives 310 grade 1.
    EXPECT_EQ(texto("SELECT CONCAT_WS('|', agno_reserva, estado, cod_ens_reserva, num_gra_reserva, observacion, "
                    "fecha_estado = CURRENT_DATE) FROM hist_reservas WHERE run_alu = 'A1'"),
              "2027|S|310|1|obs|1");
    ASSERT_TRUE(guarda("A1", "R").grabado);
    // Giving up the place keeps the history row but replaces the place with "none" and grade 0.
    // Going back to "N" then removes the row altogether.
    EXPECT_EQ(texto("SELECT CONCAT_WS('|', estado, cod_ens_reserva, num_gra_reserva) FROM hist_reservas"), "R|none|0");
    ASSERT_TRUE(guarda("A1", "N").grabado);
    EXPECT_EQ(texto("SELECT COUNT(*) FROM hist_reservas"), "0");
    // Without history, "N" writes no audit row.
    ASSERT_TRUE(guarda("A2", "N").grabado);
    // Exactly three entries are expected, one for each change of A1 and in the order made, so A2's
    // "N" left no trace.
    EXPECT_EQ(texto("SELECT GROUP_CONCAT(accion_realizada ORDER BY id SEPARATOR '|') FROM hist_vitacora_alumno"),
              "Se ha realizado una reserva para el alumno ALVAREZ  M  N, para el año 2027|El alumno ALVAREZ  M  N, a "
              "renunciado a la reserva de matricula, para el año 2027|La reserva para el alumno ALVAREZ  M  N, a sido "
              "cambiada al estado NO CONFIRMADO, para el año 2027");
}

TEST_F(ReservasTest, NadaSeGrabaSinLugarNiMatriculaListada)
{
    // An unknown teaching type: not even the enrolment's state.
    const QString antes = texto("SELECT COALESCE(reserva, 'NULL') FROM matriculas WHERE ci_alu = 'K1'");
    // Type 111 has no next place, so the save is refused as a whole and the enrolment keeps its
    // earlier value.
    ResultadoReserva r = guarda("K1", "S", "111", 1);
    EXPECT_FALSE(r.grabado);
    EXPECT_EQ(r.mensajes.back().text, "Los datos no fueron grabados.");
    EXPECT_EQ(texto("SELECT COALESCE(reserva, 'NULL') FROM matriculas WHERE ci_alu = 'K1'"), antes);
    // Without this check, "unchanged" would also hold for an enrolment that was already reserved.
    EXPECT_NE(antes, "1");
    // The enrolment is found by its own date, not the course place's.
    cn.execute("UPDATE alu_x_cur SET fec_mat = '2026-02-01' WHERE ci_alu = 'A1'");
    ASSERT_TRUE(guarda("A1", "S").grabado);
    EXPECT_EQ(texto("SELECT reserva FROM matriculas WHERE ci_alu = 'A1'"), "1");
    // An enrolment that changed meanwhile: nothing, and said so.
    FilaReserva f = fila("A2");
    cn.execute("UPDATE matriculas SET fec_mat = '2026-03-01' WHERE ci_alu = 'A2'");
    // Calls GuardaReserva directly with the row read before the update. The helper guarda would
    // read it again, pick up the new date and so miss the conflict.
    r = GuardaReserva({f, "110", 8, 2026, "S", ""}, cn);
    EXPECT_FALSE(r.grabado);
    // The refused save leaves neither history nor audit entry, so no half-finished reservation
    // remains.
    EXPECT_EQ(texto("SELECT COUNT(*) FROM hist_reservas WHERE run_alu = 'A2'"), "0");
    EXPECT_EQ(texto("SELECT COUNT(*) FROM hist_vitacora_alumno WHERE ci_alu = 'A2'"), "0");
}

TEST_F(ReservasTest, ElPanelMiraPlazoDeudasYListaNegra)
{
    // The defaults describe the ordinary case, an unconfirmed student opened by #ADM#, so each
    // call below names only what differs from it.
    const auto panel = [&](const QString& ci, const QString& letra = "N", const QString& rol = "#ADM#") {
        return AbrePanelReserva(ci, letra, rol, 2026, cn);
    };
    PanelReserva p = panel("A1");
    EXPECT_TRUE(p.abre);
    EXPECT_TRUE(p.mensajes.empty());
    EXPECT_FALSE(panel("A1", "N", "#PRO#").abre);
    // #BCA# may edit a student who is still unconfirmed, but finds a state already set locked.
    EXPECT_FALSE(panel("A1", "S", "#BCA#").editable);
    EXPECT_TRUE(panel("A1", "N", "#BCA#").editable);

    // A brother's debt of an earlier year: 5000 over is tolerated, 5001 is not.
    cn.execute("INSERT INTO fnza_detalle_mensualidad (run_alu, concepto, mes, agno, fech_venc, monto_tot_cuota, monto_abono) "
               "VALUES ('A2', 'esco', 3, 2025, '2025-03-10', 15000, 10000)");
    EXPECT_TRUE(panel("A1").mensajes.empty());
    cn.execute("UPDATE fnza_detalle_mensualidad SET monto_tot_cuota = 15001");
    p = panel("A1");
    ASSERT_EQ(p.mensajes.size(), 1u);
    EXPECT_EQ(p.mensajes[0].text, "Alumno con deuda en el sistema.");
    // A debt only warns: the panel opens all the same. A passed deadline, further down, is what
    // keeps it closed.
    EXPECT_TRUE(p.abre);
    // The exempt school is not warned.
    cn.execute("INSERT INTO cfg (param, valor, agno) VALUES ('RES_RBD_SIN_AVISO', '1111-1', '')");
    EXPECT_TRUE(panel("A1").mensajes.empty());
    cn.execute("DELETE FROM cfg WHERE param = 'RES_RBD_SIN_AVISO'");
    cn.execute("DELETE FROM fnza_detalle_mensualidad");
    // Two fees of 4000 each within the tolerance; a black-listed guardian.
    cn.execute("INSERT INTO fnza_detalle_mensualidad (run_alu, concepto, mes, agno, fech_venc, monto_tot_cuota, monto_abono) "
               "VALUES ('B1', 'esco', 3, 2025, '2025-03-10', 4000, 0), ('B1', 'esco', 4, 2025, '2025-04-10', 4000, 0)");
    EXPECT_TRUE(panel("B1").mensajes.empty());
    cn.execute("INSERT INTO fnza_lista_negra_apoderados (ci_apo) VALUES ('G2')");
    EXPECT_EQ(panel("B1").mensajes.size(), 1u);
    // A black-listed brother holds back the whole family, whose checks are one look-up.
    cn.execute("INSERT INTO fnza_lista_negra_alumnos (ci_alu) VALUES ('A2')");
    EXPECT_EQ(panel("A1").mensajes.size(), 1u);
    cn.execute("DELETE FROM fnza_lista_negra_alumnos");
    EXPECT_TRUE(panel("A1").mensajes.empty());
    // No guardian of the year: nothing looked up.
    cn.execute("DELETE FROM apo_x_alu WHERE ci_alu = 'B1'");
    EXPECT_TRUE(panel("B1").mensajes.empty());

    // The deadline, on the server's date.
    cn.execute("UPDATE cfg SET valor = DATE_FORMAT(CURRENT_DATE - INTERVAL 1 DAY, '%Y-%m-%d') WHERE param = 'GEN_RES_MAT_READY'");
    p = panel("A1");
    EXPECT_FALSE(p.abre);
    ASSERT_EQ(p.mensajes.size(), 1u);
    EXPECT_TRUE(p.mensajes[0].text.startsWith("No se pueden realizar reservas, el plazo termino el "));
    // A missing setting closes the panel just as a passed date does, but with a message that names
    // the parameter.
    cn.execute("DELETE FROM cfg WHERE param = 'GEN_RES_MAT_READY'");
    p = panel("A1");
    EXPECT_FALSE(p.abre);
    EXPECT_TRUE(p.mensajes.at(0).text.contains("GEN_RES_MAT_READY"));
}

// The panel reads its settings in one statement and checks the family in one more, however many
// students and years the family has.
constexpr int kSentenciasPanel = 2;

TEST_F(ReservasTest, ElPanelEnviaDosSentenciasSeaCualSeaLaFamilia)
{
    cn.execute("INSERT INTO fnza_detalle_mensualidad (run_alu, concepto, mes, agno, fech_venc, monto_tot_cuota, monto_abono) "
               "VALUES ('A2', 'esco', 3, 2025, '2025-03-10', 15001, 0)");
    struct Caso {
        const char* alumno;
        int hermanosNuevos;  // more students of the same guardian, in earlier years too
        bool deuda;
    };
    // B1 is run twice on the same database, first alone and then with six more students of G2,
    // spread over 2020 to 2022 by h % 3. A look-up per student or per year would raise the count
    // in the last case.
    for (const Caso& c : {Caso{"A1", 0, true}, Caso{"B1", 0, false}, Caso{"B1", 6, false}}) {
        SCOPED_TRACE(std::string(c.alumno) + " +" + std::to_string(c.hermanosNuevos));
        for (int h = 0; h < c.hermanosNuevos; ++h)
            cn.execute("INSERT INTO apo_x_alu (ci_alu, rut_apo, agno) VALUES (?, 'G2', ?)",
                       {QStringLiteral("H%1").arg(h), 2020 + h % 3});
        // The counter is created after the inserts, so that it sees only the statements the panel
        // sends. If the number is wrong, their texts are printed.
        test::CuentaSentencias cuenta(&cn);
        const PanelReserva p = AbrePanelReserva(c.alumno, "N", "#ADM#", 2026, cn);
        EXPECT_TRUE(p.abre);
        EXPECT_EQ(p.mensajes.size(), c.deuda ? 1u : 0u);
        EXPECT_EQ(cuenta.cuantas(), kSentenciasPanel) << cuenta.textos().join(QStringLiteral("\n")).toStdString();
    }
}

TEST_F(ReservasTest, VerTodosListaReservasAntesQueRenuncias)
{
    // The listing takes the course names from this table, so the types of the reserved places, 310
    // and 010, need rows here.
    cn.execute("INSERT INTO codigos_ensenanza (cod_ens, des_ens, ord_ens, cod_des) VALUES ('310', 'Media', 3, 'Medio'), "
               "('010', 'Parvularia', 1, 'K')");
    ASSERT_TRUE(guarda("B1", "S").grabado);   // 8º básico: 1º medio
    ASSERT_TRUE(guarda("A2", "R").grabado);
    // The course passed to the save, not the one in the row, decides the place: A1 sits in 110
    // grade 8, but 996 grade 1 leads to 010 grade 1.
    ASSERT_TRUE(GuardaReserva({fila("A1"), "996", 1, 2026, "S", ""}, cn).grabado);  // pre-kinder: kinder
    const auto lista = [&](FiltroHistorial f) {
        QStringList v;
        for (const FilaHistorial& h : ListaReservasAnno(f, 2026, cn))
            v << h.run + h.estado + h.curso;
        return v.join('|');
    };
    // The saves were made in the order B1, A2, A1, so the list is not in order of entry. Kinder
    // shows without a grade, and a place given up has no course name, which leaves "0º " with its
    // trailing space.
    EXPECT_EQ(lista(FiltroHistorial::Todos), "A1S K|B1S 1º Medio|A2R 0º ");
    EXPECT_EQ(lista(FiltroHistorial::Reserva), "A1S K|B1S 1º Medio");
    EXPECT_EQ(lista(FiltroHistorial::Renuncia), "A2R 0º ");
}

TEST_F(ReservasTest, UnaCuotaDelAnnoVenceEl29DeSuMes)
{
    // Due in March: overdue only from the 29th on.
    cn.execute("INSERT INTO fnza_detalle_mensualidad (run_alu, concepto, mes, agno, fech_venc, monto_tot_cuota, monto_abono) "
               "VALUES ('A1', 'esco', 3, 2026, '2026-03-10', 90000, 0)");
    // The open amount of 90000 is far above the tolerance of 5000, so only the date decides
    // between the two calls.
    EXPECT_TRUE(AlumnoSinDeuda("A1", 2026, 5000, QDate(2026, 3, 28), cn));
    EXPECT_FALSE(AlumnoSinDeuda("A1", 2026, 5000, QDate(2026, 3, 29), cn));
    cn.execute("INSERT INTO fnza_lista_negra_alumnos (ci_alu) VALUES ('A2')");
    // A2 has no fee at all in this test; being on the black list is enough to count as a student
    // with debt.
    EXPECT_FALSE(AlumnoSinDeuda("A2", 2026, 5000, QDate(2026, 3, 1), cn));
}

}  // namespace
}  // namespace kalmeo::students
