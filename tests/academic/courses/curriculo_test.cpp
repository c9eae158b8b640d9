// The curriculum editor: the renumbering of a level, and on the private server the fill, moves,
// the panel's save, deletions, the sector accept action, the logs and the study plans.

#include "academic/courses/curriculo.h"

#include "common/login_state.h"
#include "testkit/test_database.h"

#include <gtest/gtest.h>

namespace kalmeo::academic {
namespace {

// The first position is kept as it is and each later one becomes the previous plus one, so 2, 5,
// 5, 9 turns into 2, 3, 4, 5, and a level that starts at 0 stays there. An empty result means that
// nothing changes, so a caller must not take it for a level without subjects.
TEST(Curriculo, PositionsBecomeConsecutiveFromTheFirst)
{
    const struct {
        std::vector<int> antes;
        std::vector<int> despues;  // empty: nothing to write
    } casos[] = {
        {{2, 5, 5, 9}, {2, 3, 4, 5}},
        {{1, 1, 1, 1}, {1, 2, 3, 4}},
        {{3, 7}, {3, 4}},
        {{3, 4, 5}, {}},
        {{0, 1, 2}, {}},
        {{}, {}},
    };
    for (const auto& c : casos)
        EXPECT_EQ(RenumeraPosiciones(c.antes), c.despues);
}

// Tests seed and check through cn and hand programa, a second connection, to the code under test,
// so a check sees only what that code committed. The login state is shared by the whole process:
// the constructor saves it before changing it and the destructor puts it back, or later tests
// would run as this user. cn refers to db's connection, so db must be declared first.
class CurriculoDb : public ::testing::Test {
protected:
    CurriculoDb()
    {
        previo_ = common::loginState();
        common::LoginState& s = common::loginState();
        s.UsuarioActual = QStringLiteral("UTP");
        s.NombreUsuario = QStringLiteral("Jefa UTP");
        // The user name matches UsuarioActual, and this RUT is the one the staff log is expected
        // to carry.
        cn.execute("INSERT INTO usuarios (aut_nombre_usuario, rut_usu) VALUES ('UTP', '9999999-9')");
        cn.execute("INSERT INTO codigos_ensenanza (cod_ens, des_ens, num_gra_max, ord_ens) VALUES "
                   "('110', 'Educación General Básica', '8', 2), ('010', 'Educación Parvularia', '2', 1)");
        cn.execute("INSERT INTO sectores (cod_sec, nom_sec) VALUES ('0010', 'LENGUAJE'), ('0020', 'MATEMATICA'), "
                   "('0030', 'CIENCIAS')");
        // 2, 5, 5, 9, the tie ordered by sector and subject code; a subject of a sector with no row.
        cn.execute("INSERT INTO subsectores (cod_sec, cod_asi, cod_ens, nom_asi, num_gra, ord_asi, pn, asi_elec) VALUES "
                   "('0030', 3, '110', 'CIENCIAS', 3, 5, 0, 'N'), ('0010', 1, '110', 'LENGUAJE', 3, 2, 1, 'N'), "
                   "('0020', 2, '110', 'MATEMATICA', 3, 5, 0, 'S'), ('0020', 4, '110', 'GEOMETRIA', 3, 9, 0, 'N'), "
                   "('0099', 9, '110', 'HUERFANA', 3, 4, 0, 'N'), ('0010', 1, '110', 'LENGUAJE', 4, 1, 0, 'N')");
        programa = db.openAnother();
    }
    ~CurriculoDb() override { common::loginState() = previo_; }

    // Writes a list as position:subject pairs, so "2:1 3:2" is subject 1 at position 2, then
    // subject 2 at 3. One comparison thus checks order, numbering and which subjects are listed.
    QString orden(const std::vector<Subsector>& v)
    {
        QStringList l;
        for (const Subsector& s : v)
            l << QStringLiteral("%1:%2").arg(s.ordAsi).arg(s.codAsi);
        return l.join(' ');
    }
    int filas(const char* sql) { return cn.scalar(QString::fromLatin1(sql)).toInt(); }
    // Leaves posicion and pn at their defaults; a test that edits an existing row sets them
    // itself.
    PanelSubsector panel(const char* codSec, const char* nomSec, const char* codAsi, const char* nomAsi, bool agregando)
    {
        PanelSubsector p;
        p.codSec = QString::fromLatin1(codSec);
        p.nomSec = QString::fromLatin1(nomSec);
        p.codAsi = QString::fromLatin1(codAsi);
        p.nomAsi = QString::fromLatin1(nomAsi);
        p.agregando = agregando;
        return p;
    }

    test::TestDatabase db;
    platform::Connection& cn = db.connection();
    std::shared_ptr<platform::Connection> programa;
    const Nivel tercero{QStringLiteral("110"), 3};

private:
    common::LoginState previo_;
};

TEST_F(CurriculoDb, AFillRenumbersALevelOutOfOrderAndWritesNothingWhenInOrder)
{
    // Subjects 2 and 3 tie at 5 and sector 0020 goes before 0030, so they get 3 and 4, and
    // GEOMETRIA moves from 9 to 5. Subject 9 is skipped because its sector has no row, although it
    // sits at 4 among them.
    EXPECT_EQ(orden(LlenaSubsectores(tercero, *programa)), "2:1 3:2 4:3 5:4");
    EXPECT_EQ(filas("SELECT ord_asi FROM subsectores WHERE cod_asi = 9"), 4);  // not listed, not renumbered
    // In order now: a fill that wrote would fail on this trigger.
    cn.execute("CREATE TRIGGER sin_escrituras BEFORE UPDATE ON subsectores FOR EACH ROW "
               "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'escritura'");
    EXPECT_EQ(orden(LlenaSubsectores(tercero, *programa)), "2:1 3:2 4:3 5:4");
}

TEST_F(CurriculoDb, AMoveExchangesTwoPositionsWithBothLogs)
{
    // The fill has to come first: it makes the positions distinct. On the seeded tie of 5 and 5 an
    // exchange would change nothing.
    const std::vector<Subsector> v = LlenaSubsectores(tercero, *programa);
    // "Bajar" on the second of four.
    ASSERT_TRUE(MueveSubsector(tercero, v[1], v[2], true, *programa).hecho);
    // Subject 2 goes from 3 to 4 and subject 3 takes its place; the ends of the list stay put.
    EXPECT_EQ(orden(RefrescaSubsectores(tercero, *programa)), "2:1 3:3 4:2 5:4");
    EXPECT_EQ(cn.scalar("SELECT CONCAT(rut_prof, '|', accion, '|', accion_detalle) FROM hist_vitacora_profesores").toString(),
              "9999999-9|Bajar subsector|El funcionario a bajado el subsector MATEMATICA que pertenece al sector MATEMATICA");
    EXPECT_EQ(cn.scalar("SELECT CONCAT(LOGIN_USUARIO, '|', NOMBRE_USUARIO, '|', cod_sec, '|', cod_asi, '|', ACCION) "
                        "FROM sectores_subsectores_log").toString(),
              "UTP|Jefa UTP|0020|2|Bajo curso en lista");
    // Someone deleted the neighbour meanwhile: nothing moves.
    cn.execute("DELETE FROM subsectores WHERE cod_asi = 4 AND num_gra = 3");
    // v still holds the deleted GEOMETRIA, as a list on screen would. The move is refused as a
    // whole, and the log count of 1 shows that a refused move leaves no log row.
    const auto r = MueveSubsector(tercero, v[2], v[3], true, *programa);
    EXPECT_FALSE(r.hecho);
    EXPECT_EQ(r.mensaje->text, "El registro ya no existe. Búsquelo de nuevo.");
    EXPECT_EQ(filas("SELECT COUNT(*) FROM sectores_subsectores_log"), 1);
}

TEST_F(CurriculoDb, ThePanelAddsAtTheEndRenamesTheSectorEverywhereAndANewCodeAddsASubject)
{
    // This level starts with no subjects, so the first one added gets position 1 and the next 2.
    // Sector 0040 is new as well: the fill lists only subjects whose sector has a row, so seeing
    // both proves that the save created it.
    const Nivel primero{QStringLiteral("010"), 1};
    ASSERT_TRUE(GuardaPanel(primero, panel("0040", "ARTES", "5", "MUSICA", true), *programa).hecho);
    ASSERT_TRUE(GuardaPanel(primero, panel("0040", "ARTES", "6", "DIBUJO", true), *programa).hecho);
    EXPECT_EQ(orden(LlenaSubsectores(primero, *programa)), "1:5 2:6");

    // Another name for an existing sector renames it in every level.
    PanelSubsector p = panel("0010", "LENGUA Y LITERATURA", "1", "LENGUAJE", false);
    // An edit carries its own position, unlike the additions above, which are placed at the end. 2
    // is where LENGUAJE already stands.
    p.posicion = 2;
    p.pn = true;
    ASSERT_TRUE(GuardaPanel(tercero, p, *programa).hecho);
    EXPECT_EQ(filas("SELECT COUNT(*) FROM sectores WHERE nom_sec = 'LENGUA Y LITERATURA'"), 1);
    // Editing with another subject code keeps the old row and adds one at the same position.
    p.codAsi = QStringLiteral("11");
    ASSERT_TRUE(GuardaPanel(tercero, p, *programa).hecho);
    // Subjects 1 and 11 now share position 2; the save does not renumber the level.
    EXPECT_EQ(filas("SELECT COUNT(*) FROM subsectores WHERE cod_sec = '0010' AND num_gra = 3 AND ord_asi = 2"), 2);
    // The rewrite of the loaded row took the ticked box.
    EXPECT_EQ(filas("SELECT COUNT(*) FROM subsectores WHERE cod_sec = '0010' AND cod_asi = 1 AND num_gra = 3 AND pn = 1"), 1);

    // Two additions, one edit and one edit under a new code, with one row for each save.
    EXPECT_EQ(filas("SELECT COUNT(*) FROM sectores_subsectores_log"), 4);  // two actions within a second, two rows
    // The expected action text ends in a space, which belongs to the logged value.
    EXPECT_EQ(cn.scalar("SELECT accion FROM hist_vitacora_profesores ORDER BY id LIMIT 1").toString(), "Agregar subsector ");

    // The check returns the message together with the name of the control to go to, and nothing
    // when the panel is complete. A sector name that differs from the stored one is no obstacle,
    // since saving it is a rename.
    const auto falta = RevisaPanel(panel("0010", "X", "", "LENGUAJE", true), *programa);
    ASSERT_TRUE(falta);
    EXPECT_EQ(falta->mensaje.text, "Faltan campos esenciales");
    EXPECT_EQ(falta->control, "txt_cod_subsec");
    EXPECT_FALSE(RevisaPanel(panel("0010", "X", "7", "LENGUAJE", true), *programa));
}

TEST_F(CurriculoDb, ADeletionTakesOnlyThatLevelsSubject)
{
    // v[0] is LENGUAJE of grade 3. Grade 4 has the same sector and subject codes, so a deletion by
    // codes alone would take both rows.
    const std::vector<Subsector> v = LlenaSubsectores(tercero, *programa);
    const auto r = EliminaSubsector(tercero, v[0], *programa);
    ASSERT_TRUE(r.hecho);
    EXPECT_EQ(r.mensaje->text, "SubSector eliminado");
    EXPECT_EQ(filas("SELECT COUNT(*) FROM subsectores WHERE cod_sec = '0010' AND cod_asi = 1"), 1);  // grade 4 keeps it
    EXPECT_EQ(cn.scalar("SELECT ACCION FROM sectores_subsectores_log").toString(), "Eliminar");
    // Deleting from the same stale list entry again reports failure, because the row is already
    // gone.
    EXPECT_FALSE(EliminaSubsector(tercero, v[0], *programa).hecho);
}

TEST_F(CurriculoDb, TheSectorAcceptActionAddsANewCodeAndRenamesAnExistingOne)
{
    // The blanks around the code are dropped before the lookup; otherwise this would add a new
    // sector instead of renaming 0010.
    EXPECT_EQ(AceptaSector(" 0010 ", "IDIOMA", *programa).text, "Registro Modificado");
    EXPECT_EQ(cn.scalar("SELECT nom_sec FROM sectores WHERE cod_sec = '0010'").toString(), "IDIOMA");
    EXPECT_EQ(AceptaSector("0050", "TECNOLOGIA", *programa).text, "Registro Agregado");
    EXPECT_EQ(filas("SELECT COUNT(*) FROM sectores WHERE cod_sec = '0050'"), 1);
    EXPECT_EQ(AceptaSector("0060", " ", *programa).text, "No deben haber campos vacíos");
    // Three seeded sectors plus 0050: neither the rename nor the refused blank name added a row.
    EXPECT_EQ(filas("SELECT COUNT(*) FROM sectores"), 4);
    // Typed LIKE texts are literal but for a leading "%".
    EXPECT_EQ(BuscaNombresSector("%ATEM", *programa), QStringList{"MATEMATICA"});
    // As a wildcard the underscore would match the "A" of MATEMATICA; taken literally it finds
    // nothing.
    EXPECT_TRUE(BuscaNombresSector("M_T", *programa).isEmpty());
}

TEST_F(CurriculoDb, APlanIsKeptPerYearAndNeedsItsLevel)
{
    PlanEstudio p{QStringLiteral("DEC 439"), QStringLiteral("2012"), QStringLiteral("PLAN 2960"), QStringLiteral("2012")};
    ASSERT_TRUE(GuardaPlanEstudio(2026, tercero, p, *programa).hecho);
    EXPECT_EQ(LeePlanEstudio(2026, tercero, *programa).planEst, "PLAN 2960");
    // A year without a saved plan reads as empty fields, so a plan does not carry over to the next
    // year.
    EXPECT_TRUE(LeePlanEstudio(2027, tercero, *programa).planEst.isEmpty());
    // An emptied field must overwrite the stored text, not be skipped as missing, while the other
    // fields keep their values.
    p.planEst.clear();
    ASSERT_TRUE(GuardaPlanEstudio(2026, tercero, p, *programa).hecho);
    EXPECT_TRUE(LeePlanEstudio(2026, tercero, *programa).planEst.isEmpty());
    EXPECT_EQ(LeePlanEstudio(2026, tercero, *programa).decresPlan, "DEC 439");

    // The teaching type and the grade are checked separately, each with its own message: Nivel{}
    // lacks the type, and 110 with grade 0 lacks the level.
    const auto sinTipo = GuardaPlanEstudio(2026, Nivel{}, p, *programa);
    EXPECT_FALSE(sinTipo.hecho);
    EXPECT_TRUE(sinTipo.mensaje->text.contains("tipo de enseñanza"));
    const auto sinNivel = GuardaPlanEstudio(2026, Nivel{QStringLiteral("110"), 0}, p, *programa);
    EXPECT_FALSE(sinNivel.hecho);
    EXPECT_TRUE(sinNivel.mensaje->text.contains("nivel"));
    // The second save of 2026 replaced the first and the two refused ones wrote nothing, so one
    // row remains.
    EXPECT_EQ(filas("SELECT COUNT(*) FROM plan_estudio"), 1);
}

}  // namespace
}  // namespace kalmeo::academic
