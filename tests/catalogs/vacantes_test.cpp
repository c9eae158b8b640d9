/*
 * Exercises reading a year's vacancies by level and saving the edited ones. ListaVacantes gives
 * the levels as a window saw them; GuardaVacantes takes that list back with one text per level, in
 * the same order, and compares both with what is stored. The saves run on one connection and the
 * checks read through another, so the checks see what was really committed. A refused save must
 * leave the table and the audit log as they were.
 */
#include "catalogs/vacantes.h"

#include "common/login_state.h"
#include "testkit/test_database.h"

#include <gtest/gtest.h>

#include <thread>

using namespace kalmeo;
using namespace kalmeo::catalogs;

namespace {

// 2026 with 1° and 2° EB at 30 and 28 vacancies; SECRE may save, VISITA may not.
class VacantesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        c.execute("INSERT INTO codigos_ensenanza (cod_ens, des_ens, des_ens_abrev, ord_ens) VALUES ('110', 'Básica', 'EB', 1)");
        c.execute("INSERT INTO grados (cod_ens, num_gra) VALUES ('110', 1), ('110', 2)");
        // The 2025 row must stay at 40 throughout, which shows that a save for 2026 touches no
        // other year.
        c.execute("INSERT INTO vacantes (cod_ens, num_gra, agno, vacantes) VALUES ('110', 1, 2026, 30), "
                  "('110', 2, 2026, 28), ('110', 1, 2025, 40)");
        c.execute("INSERT INTO usuarios (aut_nombre_usuario, permisos_vacantes) VALUES ('SECRE', '1'), ('VISITA', '0')");
    }
    // Ordered by year and then grade: "40,30,28" is 1° of 2025 followed by 1° and 2° of 2026.
    QString vacantes() { return c.scalar("SELECT GROUP_CONCAT(vacantes ORDER BY agno, num_gra) FROM vacantes").toString(); }
    QStringList bitacora()
    {
        QStringList r;
        auto rs = c.query("SELECT accion_realizada FROM hist_vitacora_alumno ORDER BY id");
        for (; !rs.eof(); rs.moveNext())
            r << rs.field(0).toString();
        return r;
    }

    // db must be declared before c and programa, since members are initialised in order of
    // declaration and both come from it.
    test::TestDatabase db;
    platform::Connection& c = db.connection();
    std::shared_ptr<platform::Connection> programa = db.openAnother();
};

TEST_F(VacantesTest, AChangedLevelIsSavedWithExactlyOneAuditRow)
{
    const auto niveles = ListaVacantes(2026, *programa);
    ASSERT_EQ(niveles.size(), 2u);
    EXPECT_EQ(niveles[0].etiqueta, QString::fromUtf8("1° EB"));

    ResultadoVacantes r = GuardaVacantes(2026, niveles, {"30", "28"}, "SECRE", *programa);
    EXPECT_TRUE(r.guardado);
    EXPECT_EQ(r.mensaje.text, "Vacantes Editadas Satisfactoriamente");
    EXPECT_TRUE(bitacora().isEmpty()) << "nothing changed, nothing audited";

    // Only 1° differs, 32 against 30, so one level is counted and one audit row written; the
    // unchanged 28 leaves none.
    r = GuardaVacantes(2026, niveles, {"32", "28"}, "SECRE", *programa);
    EXPECT_EQ(r.cambiados, 1);
    EXPECT_EQ(vacantes(), "40,32,28");
    EXPECT_EQ(bitacora(), QStringList{QString::fromUtf8(
                              "El nivel: 1° EB, Año 2026, constaba con: 30 vacantes fueron remplazadas por: 32 vacantes")});
}

TEST_F(VacantesTest, NothingIsWrittenForABadBoxNoPermissionOrALevelChangedMeanwhile)
{
    const auto niveles = ListaVacantes(2026, *programa);
    struct Caso {
        QStringList textos;
        const char* usuario;
        const char* mensaje;
    };
    // In the first three cases the valid 31 for 1° must not be saved either, because the box of 2°
    // is bad. 32768 is one above the highest number accepted, and NADIE has no row in usuarios.
    const Caso casos[] = {
        {{"31", ""}, "SECRE", "2° EB"},
        {{"31", "2a"}, "SECRE", "2° EB"},
        {{"31", "-1"}, "SECRE", "2° EB"},
        {{"32768", "28"}, "SECRE", "1° EB"},
        {{"31", "29"}, "VISITA", "Usted no Tiene Permisos"},
        {{"31", "29"}, "NADIE", "Usted no Tiene Permisos"},
    };
    for (const Caso& k : casos) {
        const ResultadoVacantes r = GuardaVacantes(2026, niveles, k.textos, k.usuario, *programa);
        EXPECT_FALSE(r.guardado);
        EXPECT_TRUE(r.mensaje.text.contains(QString::fromUtf8(k.mensaje))) << r.mensaje.text.toStdString();
    }
    EXPECT_EQ(vacantes(), "40,30,28");
    // The list read at the start still matches the table because every save above was refused.
    // Both limits, 32767 and 0, are accepted.
    EXPECT_EQ(GuardaVacantes(2026, niveles, {"32767", "0"}, "SECRE", *programa).cambiados, 2);

    // Another workstation saved 2° meanwhile: this window's change of 1° is refused too, by 2°'s name.
    const auto vistos = ListaVacantes(2026, *programa);
    c.execute("UPDATE vacantes SET vacantes = 5 WHERE num_gra = 2 AND agno = 2026");
    const ResultadoVacantes r = GuardaVacantes(2026, vistos, {"100", "1"}, "SECRE", *programa);
    EXPECT_FALSE(r.guardado);
    EXPECT_TRUE(r.mensaje.text.contains(QString::fromUtf8("2° EB"))) << r.mensaje.text.toStdString();
    EXPECT_EQ(vacantes(), "40,32767,5");
    // Both audit rows come from the save of 32767 and 0; the refused one added none.
    EXPECT_EQ(bitacora().size(), 2);
}

}  // namespace
