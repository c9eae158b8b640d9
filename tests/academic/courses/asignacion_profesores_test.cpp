// Teacher-subject assignment and the teacher's situation per subject, on the private server, each
// workstation on a program connection of its own.

#include "academic/courses/asignacion_profesores.h"
#include "common/login_state.h"
#include "common/migraciones.h"
#include "testkit/test_database.h"

#include <gtest/gtest.h>

#include <latch>
#include <thread>

namespace kalmeo::academic {
namespace {

// The fixture plays two workstations: rows are seeded and checked through db.connection(), while
// the functions under test normally work on cn, a second connection to the same database. What a
// check reads has therefore really reached the server.
class AsignacionProfesoresTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The login state is shared by the whole process, so it is copied before being overwritten
        // and put back in TearDown; otherwise the user set here would leak into tests that run
        // later.
        anterior_ = common::loginState();
        common::loginState().UsuarioActual = QStringLiteral("UTP");
        common::loginState().NombreUsuario = QStringLiteral("Jefa UTP");
        // The doubled quote is SQL escaping, so the stored surname is O'HIGGINS. ES_TE and ESTEBAN
        // differ at the underscore, which lets the search test tell a literal "_" from a wildcard.
        db.connection().execute(
            "INSERT INTO profesores (rut_prof, noms_prof, ape1_prof, ape2_prof) VALUES "
            "('11111111-1', 'ANA MARÍA', 'O''HIGGINS', 'ROJAS'), ('22222222-2', 'PEDRO', 'SOTO', 'LARA'), "
            "('33333333-3', 'LUIS', 'ES_TE', 'PAZ'), ('44444444-4', 'JUAN', 'ESTEBAN', 'MORA')");
        // Two subjects of the same grade are both named TALLER and differ just in their codes, and
        // MATEMÁTICA exists under two teaching types. Tests that pick by name or count rows per
        // type depend on this.
        db.connection().execute(
            "INSERT INTO subsectores (cod_ens, num_gra, cod_sec, cod_asi, nom_asi, ord_asi) VALUES "
            "('110', 3, '01', 1, 'LENGUAJE', 1), ('110', 3, '02', 2, 'MATEMÁTICA', 2), "
            "('110', 3, '07', 7, 'TALLER', 3), ('110', 3, '08', 8, 'TALLER', 4), ('310', 3, '02', 2, 'MATEMÁTICA', 1)");
        db.connection().execute("INSERT INTO sit_prof (cod_sit_prof, des_sit_prof) VALUES "
                                "('TIT', 'TITULAR'), ('REE', 'REEMPLAZO'), ('EXT', 'EXTRA')");
    }
    void TearDown() override { common::loginState() = anterior_; }

    QString dato(const QString& sql) { return db.connection().scalar(sql).toString(); }

    // db must stay declared before cn: members are initialised in declaration order and cn's
    // initialiser calls db.openAnother(). Destruction runs the other way round, so cn is let go
    // before db.
    test::TestDatabase db;
    std::shared_ptr<platform::Connection> cn = db.openAnother();
    // These codes have to agree with the subsectores rows of SetUp, because a subject that is not
    // in the grade's plan is turned down.
    const AsignaturaItem lenguaje{"01", 1, "LENGUAJE"};
    const AsignaturaItem matematica{"02", 2, "MATEMÁTICA"};
    common::LoginState anterior_;
};

TEST_F(AsignacionProfesoresTest, UnaAsignaturaDelCursoTieneUnProfesorYSuSituacionSirveATodasLasLetras)
{
    // a and b differ in the letter alone, a and a2027 in the year alone, so each pair isolates one
    // part of the key of a course subject.
    const CursoProfesor a{2026, "110", 3, "A"}, b{2026, "110", 3, "B"}, a2027{2027, "110", 3, "A"};
    ASSERT_TRUE(AsignaAsignatura("11111111-1", "O'HIGGINS ROJAS ANA MARÍA", a, lenguaje, *cn).hecho);

    // Another teacher is refused, naming the one who teaches it; nothing of his is written.
    const ResultadoAsignacion otro = AsignaAsignatura("22222222-2", "SOTO LARA PEDRO", a, lenguaje, *cn);
    EXPECT_FALSE(otro.hecho);
    // The refusal puts the given names first, unlike the surname-first text passed as argument:
    // the name is looked up from the teacher's row, not taken from what a caller passed.
    EXPECT_EQ(otro.mensaje, "La asignatura ya es impartida por ANA MARÍA O'HIGGINS ROJAS\r\nen este curso");
    EXPECT_EQ(dato("SELECT COUNT(*) FROM sitprof_x_asi WHERE rut_prof = '22222222-2'"), "0");
    EXPECT_EQ(dato("SELECT COUNT(*) FROM hist_vitacora_profesores WHERE rut_prof = '22222222-2'"), "0");
    // Another letter and another year of the same subject are other course subjects.
    EXPECT_TRUE(AsignaAsignatura("22222222-2", "SOTO LARA PEDRO", a2027, lenguaje, *cn).hecho);
    // Letter B adds a second assignment but no second situation row, since sitprof_x_asi is kept
    // per teacher, subject, grade and year, without the letter.
    ASSERT_TRUE(AsignaAsignatura("11111111-1", "O'HIGGINS ROJAS ANA MARÍA", b, lenguaje, *cn).hecho);

    // One situation for both letters, "TIT" at first; a situation changed meanwhile stays.
    EXPECT_EQ(dato("SELECT GROUP_CONCAT(CONCAT(cod_sec, '/', cod_asi, '/', COD_SIT_PROF)) FROM sitprof_x_asi "
                   "WHERE rut_prof = '11111111-1' AND agno = 2026"),
              "01/1/TIT");
    // The change goes through the other connection, as if made elsewhere. Assigning letter C next
    // must find the existing row and leave REE alone instead of resetting it to TIT.
    db.connection().execute("UPDATE sitprof_x_asi SET COD_SIT_PROF = 'REE' WHERE rut_prof = '11111111-1'");
    const CursoProfesor c{2026, "110", 3, "C"};
    ASSERT_TRUE(AsignaAsignatura("11111111-1", "O'HIGGINS ROJAS ANA MARÍA", c, lenguaje, *cn).hecho);
    // A single "REE" proves two things at once: the value survived, and no further row was added,
    // which would have shown up as a comma-separated list.
    EXPECT_EQ(dato("SELECT GROUP_CONCAT(COD_SIT_PROF) FROM sitprof_x_asi WHERE rut_prof = '11111111-1'"), "REE");

    // Withdrawing one letter keeps the situation; the last letter takes it along.
    ASSERT_TRUE(DesasignaAsignatura("11111111-1", "O'HIGGINS ROJAS ANA MARÍA", a, lenguaje, *cn).hecho);
    ASSERT_TRUE(DesasignaAsignatura("11111111-1", "O'HIGGINS ROJAS ANA MARÍA", b, lenguaje, *cn).hecho);
    // Letter C still uses the situation here, so one row must remain after two withdrawals;
    // deleting it with the first would lose the REE still valid for the other letters.
    EXPECT_EQ(dato("SELECT COUNT(*) FROM sitprof_x_asi WHERE rut_prof = '11111111-1'"), "1");
    ASSERT_TRUE(DesasignaAsignatura("11111111-1", "O'HIGGINS ROJAS ANA MARÍA", c, lenguaje, *cn).hecho);
    EXPECT_EQ(dato("SELECT COUNT(*) FROM sitprof_x_asi WHERE rut_prof = '11111111-1'"), "0");
    EXPECT_EQ(dato("SELECT COUNT(*) FROM asi_x_cur_prof WHERE rut_prof = '11111111-1'"), "0");
    // The other teacher's year stays his.
    EXPECT_EQ(dato("SELECT COUNT(*) FROM asi_x_cur_prof WHERE rut_prof = '22222222-2'"), "1");

    // Ordering by id gives the order of writing: three assignments for A, B and C, then three
    // withdrawals. Each successful call leaves one entry.
    EXPECT_EQ(dato("SELECT GROUP_CONCAT(accion ORDER BY id) FROM hist_vitacora_profesores WHERE rut_prof = '11111111-1'"),
              "ASIGNAR ASIGNATURA,ASIGNAR ASIGNATURA,ASIGNAR ASIGNATURA,DES-ASIGNAR ASIGNATURA,"
              "DES-ASIGNAR ASIGNATURA,DES-ASIGNAR ASIGNATURA");
    // The log text is compared whole, so a change of wording breaks this check. The teacher's name
    // in it is the argument exactly as passed to the call.
    EXPECT_EQ(dato("SELECT accion_detalle FROM hist_vitacora_profesores ORDER BY id LIMIT 1"),
              "Al profesor O'HIGGINS ROJAS ANA MARÍA se le a ASIGNADO la asignatura (1) LENGUAJE con codigo de "
              "subsector 1 y codigo de sector 01 para el curso 3º A EB para el año 2026");
}

TEST_F(AsignacionProfesoresTest, DosAsignaturasDeUnNombreEscribenCadaUnaSusCodigos)
{
    const CursoProfesor a{2026, "110", 3, "A"};
    const std::vector<AsignaturaItem> grado = AsignaturasDelGrado("110", 3, *cn);
    std::vector<AsignaturaItem> talleres;
    for (const AsignaturaItem& i : grado)
        if (i.nomAsi == "TALLER")
            talleres.push_back(i);
    // This must be an ASSERT, because talleres[0] and talleres[1] are indexed further down.
    ASSERT_EQ(talleres.size(), 2u);
    // The second TALLER is taken on purpose: code that looked the subject up by name and kept the
    // first match would write 07/7 instead of 08/8.
    ASSERT_TRUE(AsignaAsignatura("11111111-1", "X", a, talleres[1], *cn).hecho);
    EXPECT_EQ(dato("SELECT CONCAT(cod_sec, '/', cod_asi) FROM asi_x_cur_prof"), "08/8");
    // The other is still available, and can be given to someone else.
    const std::vector<AsignaturaItem> asignadas = AsignaturasAsignadas("11111111-1", a, *cn);
    ASSERT_EQ(asignadas.size(), 1u);
    EXPECT_EQ(asignadas[0].texto(), "(8) TALLER");
    QStringList disponibles;
    // The available list is the grade's list minus the assigned ones, compared by code. With 8
    // assigned, TALLER 7 stays; a comparison by name would have removed both.
    for (const AsignaturaItem& i : AsignaturasDisponibles(grado, asignadas))
        disponibles << i.texto();
    EXPECT_EQ(disponibles, (QStringList{"(1) LENGUAJE", "(2) MATEMÁTICA", "(7) TALLER"}));
    EXPECT_TRUE(AsignaAsignatura("22222222-2", "Y", a, talleres[0], *cn).hecho);
    ASSERT_TRUE(DesasignaAsignatura("11111111-1", "X", a, talleres[1], *cn).hecho);
    // After the withdrawal the other teacher's TALLER is the one row left, so the delete also has
    // to go by codes and not by name.
    EXPECT_EQ(dato("SELECT CONCAT(cod_sec, '/', cod_asi, '/', rut_prof) FROM asi_x_cur_prof"), "07/7/22222222-2");
}

TEST_F(AsignacionProfesoresTest, UnaAsignaturaQueYaNoEstaEnElPlanNoEscribeNada)
{
    const CursoProfesor a{2026, "110", 3, "A"};
    const ResultadoAsignacion r = AsignaAsignatura("11111111-1", "X", a, {"09", 9, "ARTES"}, *cn);
    EXPECT_FALSE(r.hecho);
    // An empty message sets this case apart from the refusal over another teacher, which carries
    // text for the user.
    EXPECT_TRUE(r.mensaje.isEmpty());
    // Adding up the three counts checks in one query that neither the assignment, the situation
    // nor the log entry was written.
    EXPECT_EQ(dato("SELECT (SELECT COUNT(*) FROM asi_x_cur_prof) + (SELECT COUNT(*) FROM sitprof_x_asi) + "
                   "(SELECT COUNT(*) FROM hist_vitacora_profesores)"),
              "0");
}

TEST_F(AsignacionProfesoresTest, DosEstacionesAsignandoALaVezDejanUnSoloProfesor)
{
    const CursoProfesor a{2026, "110", 3, "A"};
    // Which thread gets in first varies from run to run, so the race is repeated to give both
    // outcomes a chance.
    for (int vuelta = 0; vuelta < 5; ++vuelta) {
        // Each thread needs its own connection; sharing cn would not reproduce two workstations
        // competing on the server.
        std::shared_ptr<platform::Connection> otra = db.openAnother();
        ResultadoAsignacion r1, r2;
        // Both threads wait at the latch until the other has arrived, so neither call can finish
        // before the other thread has even started.
        std::latch partida(2);
        std::thread t1([&] { partida.arrive_and_wait(); r1 = AsignaAsignatura("11111111-1", "UNO", a, matematica, *cn); });
        std::thread t2([&] { partida.arrive_and_wait(); r2 = AsignaAsignatura("22222222-2", "DOS", a, matematica, *otra); });
        // Both joins come before the results are read, which avoids a data race on r1 and r2 and
        // ensures that a failing ASSERT does not leave the loop with a running thread.
        t1.join();
        t2.join();
        ASSERT_NE(r1.hecho, r2.hecho);
        // The loser's message must name the winner. If r1 succeeded, r2's message names ANA MARÍA;
        // the "UNO" and "DOS" passed in do not appear.
        const QString perdedor = r1.hecho ? r2.mensaje : r1.mensaje;
        EXPECT_EQ(perdedor, r1.hecho ? "La asignatura ya es impartida por ANA MARÍA O'HIGGINS ROJAS\r\nen este curso"
                                     : "La asignatura ya es impartida por PEDRO SOTO LARA\r\nen este curso");
        EXPECT_EQ(dato("SELECT COUNT(*) FROM asi_x_cur_prof"), "1");
        EXPECT_EQ(dato("SELECT COUNT(*) FROM sitprof_x_asi"), "1");
        EXPECT_EQ(dato("SELECT COUNT(*) FROM hist_vitacora_profesores"), "1");
        // The tables are emptied so that the next round starts with a free course subject; a
        // leftover row would decide the race beforehand.
        db.connection().execute("DELETE FROM asi_x_cur_prof");
        db.connection().execute("DELETE FROM sitprof_x_asi");
        db.connection().execute("DELETE FROM hist_vitacora_profesores");
    }
}

TEST_F(AsignacionProfesoresTest, LaBusquedaDeProfesoresSoloTomaUnPorcentajeInicialComoComodin)
{
    // The text is matched against the start of the first surname, and a leading "%" turns that
    // into a match anywhere. Were the second "%" of "%T%E" also a wildcard, ESTEBAN and ES_TE
    // would be found.
    const struct {
        const char* texto;
        QStringList ruts;
    } casos[] = {
        {"O'H", {"11111111-1"}},
        {"ES", {"44444444-4", "33333333-3"}},  // ESTEBAN before ES_TE, as the server sorts
        {"ES_", {"33333333-3"}},      // "_" is a letter like the others
        {"%TE", {"44444444-4", "33333333-3"}},
        {"%T%E", {}},                 // only the first "%" is a wildcard
        {"", {}},
    };
    for (const auto& c : casos) {
        QStringList ruts;
        for (const ProfesorEncontrado& p : BuscaProfesoresApellido(c.texto, *cn))
            ruts << p.rutProf;
        // The lists are compared in order, so the sorting is checked too; the typed text is
        // printed to show which case failed.
        EXPECT_EQ(ruts, c.ruts) << c.texto;
    }
    EXPECT_EQ(BuscaProfesoresApellido("SOT", *cn).at(0).texto, "SOTO LARA PEDRO");
}

TEST_F(AsignacionProfesoresTest, LaCargaDeSituacionesCreaLasQueFaltanUnaVezYGrabarSoloEscribeLoCambiado)
{
    // Third grade under two teaching types: both get their default row, the grid shows the chosen one.
    db.connection().execute("INSERT INTO asi_x_cur_prof (cod_sec, cod_asi, rut_prof, cod_ens, num_gra, let_cur, agno) "
                            "VALUES ('01', 1, '11111111-1', '110', 3, 'A', 2026), ('01', 1, '11111111-1', '110', 3, 'B', 2026), "
                            "('02', 2, '11111111-1', '110', 3, 'A', 2026), ('02', 2, '11111111-1', '310', 3, 'A', 2026)");
    CargaSituaciones carga = CargaSituacionesProfesor("11111111-1", "110", 3, 2026, *cn);
    ASSERT_TRUE(carga.asignado);
    ASSERT_EQ(carga.filas.size(), 2u);
    EXPECT_EQ(carga.filas[0].nomAsi, "LENGUAJE");
    EXPECT_EQ(carga.filas[1].codSitProf, "TIT");
    // Four assignments give three rows: language in A and B shares one, and mathematics has one
    // under 110 and another under 310.
    EXPECT_EQ(dato("SELECT COUNT(*) FROM sitprof_x_asi"), "3");

    // The new codes run parallel to carga.filas: index 0 is language, index 1 mathematics.
    // Language keeps its loaded TIT, so REE is the one real change.
    ASSERT_TRUE(GrabaSituaciones("11111111-1", "110", 3, 2026, carga.filas, {"TIT", "REE"}, *cn).grabado);
    // A second load adds nothing and shows the saved situation.
    carga = CargaSituacionesProfesor("11111111-1", "110", 3, 2026, *cn);
    EXPECT_EQ(dato("SELECT COUNT(*) FROM sitprof_x_asi"), "3");
    EXPECT_EQ(carga.filas[1].codSitProf, "REE");

    // Another workstation changes mathematics meanwhile: a save of it is refused, naming it, and
    // the language change that came with it is not written either; a save of language alone goes.
    db.connection().execute("UPDATE sitprof_x_asi SET COD_SIT_PROF = 'EXT' WHERE cod_asi = 2 AND cod_ens = '110'");
    // The rows loaded still say REE for mathematics while the server now has EXT. That mismatch on
    // a row to be changed refuses the whole save.
    const ResultadoSituaciones r = GrabaSituaciones("11111111-1", "110", 3, 2026, carga.filas, {"EXT", "TIT"}, *cn);
    EXPECT_FALSE(r.grabado);
    EXPECT_EQ(r.mensaje, "La situación de MATEMÁTICA fue cambiada en otro equipo después de cargarla; cargue el nivel de nuevo.");
    EXPECT_EQ(dato("SELECT COD_SIT_PROF FROM sitprof_x_asi WHERE cod_asi = 1"), "TIT");
    // Mathematics is sent with its loaded value REE, so it counts as unchanged and is neither
    // checked nor written. Language goes from TIT to EXT, hence one row written.
    const ResultadoSituaciones s = GrabaSituaciones("11111111-1", "110", 3, 2026, carga.filas, {"EXT", "REE"}, *cn);
    EXPECT_TRUE(s.grabado);
    EXPECT_EQ(s.escritas, 1);
    // In order: language 110 just saved, mathematics 110 as the other workstation left it, and
    // mathematics 310 with its default.
    EXPECT_EQ(dato("SELECT GROUP_CONCAT(COD_SIT_PROF ORDER BY cod_ens, cod_asi) FROM sitprof_x_asi"), "EXT,EXT,TIT");

    // A grade without assignments in the year loads nothing.
    EXPECT_FALSE(CargaSituacionesProfesor("11111111-1", "110", 4, 2026, *cn).asignado);
    EXPECT_EQ(SituacionesProfesor(*cn).size(), 3u);
}

// Rows of an older campus: exact repeats collapse; two teachers on one course subject stop the
// upgrade and leave the table as it was.
TEST(MigracionAsignacionProfesores, RepetidosSeFundenYLosQueDifierenDetienenLaActualizacion)
{
    {
        // The database starts at an earlier schema version, whose tables still accept the repeated
        // rows inserted below.
        test::TestDatabase db{test::TestDatabase::Version{3910}};
        platform::Connection& cn = db.connection();
        cn.execute("INSERT INTO asi_x_cur_prof (rut_prof, cod_ens, num_gra, let_cur, agno, cod_sec, cod_asi) VALUES "
                   "('11111111-1', '110', 3, 'A', 2026, '01', 1), ('11111111-1', '110', 3, 'A', 2026, '01', 1), "
                   "('11111111-1', '110', 3, 'B', 2026, '01', 1)");
        // These rows name no sector; the upgrade has to leave the surviving one with sector 01.
        cn.execute("INSERT INTO sitprof_x_asi (agno, cod_ens, num_gra, cod_asi, rut_prof, COD_SIT_PROF) VALUES "
                   "(2026, '110', 3, 1, '11111111-1', 'TIT'), (2026, '110', 3, 1, '11111111-1', 'TIT')");
        common::AplicaMigraciones(cn, common::MigracionesDelPrograma());
        EXPECT_EQ(cn.scalar("SELECT COUNT(*) FROM asi_x_cur_prof").toInt(), 2);
        // "101" is the count 1 followed by the sector 01, so one query checks both the merge and
        // the sector.
        EXPECT_EQ(cn.scalar("SELECT CONCAT(COUNT(*), cod_sec) FROM sitprof_x_asi").toString(), "101");
        // After the upgrade the table itself refuses a second teacher on the same course subject,
        // whatever the program checks beforehand.
        EXPECT_THROW(cn.execute("INSERT INTO asi_x_cur_prof (rut_prof, cod_ens, num_gra, let_cur, agno, cod_sec, cod_asi) "
                                "VALUES ('22222222-2', '110', 3, 'A', 2026, '01', 1)"),
                     platform::DbError);
    }
    {
        test::TestDatabase db{test::TestDatabase::Version{3910}};
        platform::Connection& cn = db.connection();
        cn.execute("INSERT INTO asi_x_cur_prof (rut_prof, cod_ens, num_gra, let_cur, agno, cod_sec, cod_asi) VALUES "
                   "('11111111-1', '110', 3, 'A', 2026, '01', 1), ('22222222-2', '110', 3, 'A', 2026, '01', 1)");
        // A try block is used instead of EXPECT_THROW because the message has to be examined;
        // ADD_FAILURE covers the case where nothing is thrown.
        try {
            common::AplicaMigraciones(cn, common::MigracionesDelPrograma());
            ADD_FAILURE() << "la actualización siguió";
        } catch (const common::ErrorMigracion& e) {
            // The message identifies the conflict as sector, subject, teaching type, grade, letter
            // and year.
            EXPECT_TRUE(e.mensaje().contains("01-1-110-3-A-2026")) << e.mensaje().toStdString();
        }
        EXPECT_EQ(cn.scalar("SELECT COUNT(*) FROM asi_x_cur_prof").toInt(), 2);
    }
}

}  // namespace
}  // namespace kalmeo::academic
