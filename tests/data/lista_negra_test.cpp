/*
 * Exercises the blacklist tables of the shared database: first the copies kept of deleted rows,
 * then the insertion, reading, change and deletion of live ones. Both tests start from the row
 * `filaApoderado` builds and alter a few fields of it, so a different result can be put down to
 * those fields.
 */
#include "data/lista_negra.h"

#include "testkit/source_tree.h"
#include "testkit/test_database.h"

#include <gtest/gtest.h>

using namespace kalmeo;
using data::FilaAlumnoListaNegra;
using data::FilaApoderadoListaNegra;

namespace {

class ListaNegraDatos : public ::testing::Test {
protected:
    // Members are built before the constructor's body runs, so the database is already there when
    // the file is run on it.
    ListaNegraDatos() { test::runSqlFile(comunes.connection(), test::sourceDir() + "/db/comunes/comunes_kalmeo.sql"); }
    qint64 cuenta(const char* sql) { return comunes.connection().scalar(sql).toLongLong(); }

    test::TestDatabase comunes{test::TestDatabase::Comunes{}};
};

// The id and the insertion time are left unset: `InsertaApoderadoListaNegra` fills them in.
FilaApoderadoListaNegra filaApoderado()
{
    FilaApoderadoListaNegra f;
    f.ciApo = "12345678-5";
    f.nomApo = "Ana";
    f.apeApoPat = "Soto";
    f.apeApoMat = "Rojas";
    f.colegio = "QRA001";
    f.motivo = "Protesto";
    f.agno = 2025;
    f.mes = 3;
    f.bloqueado = 1;
    f.numeroCheque = "10";
    f.fechaCheque = QDate(1111, 11, 11);
    return f;
}

// A copy of deleted rows is replaced only by an identical one: any column copied tells copies apart,
// a column not copied (month, block, cheque) does not.
TEST_F(ListaNegraDatos, LasCopiasDeFilasEliminadasSeReemplazanSoloSiSonIdenticas)
{
    auto& cn = comunes.connection();
    FilaApoderadoListaNegra a = filaApoderado();
    FilaApoderadoListaNegra otroMes = a;
    otroMes.mes = 4;
    otroMes.numeroCheque = "11";
    otroMes.bloqueado = 0;
    // Two rows go in and one copy stays, so identical copies also merge within a single call, not
    // just between calls.
    data::CopiaApoderadosEliminados({a, otroMes}, cn);
    EXPECT_EQ(cuenta("SELECT COUNT(*) FROM fnza_lista_negra_apoderados_eliminados"), 1);
    data::CopiaApoderadosEliminados({a}, cn);
    EXPECT_EQ(cuenta("SELECT COUNT(*) FROM fnza_lista_negra_apoderados_eliminados"), 1);
    FilaApoderadoListaNegra otra = a;
    otra.agno = 2024;
    FilaApoderadoListaNegra permiso = a;
    permiso.autorizado = 1;
    // Each of these differs from `a` in one copied column, the year or the permission: 1 copy
    // before, 3 after.
    data::CopiaApoderadosEliminados({otra, permiso}, cn);
    EXPECT_EQ(cuenta("SELECT COUNT(*) FROM fnza_lista_negra_apoderados_eliminados"), 3);

    FilaAlumnoListaNegra alu;
    alu.ciAlu = "11111111-1";
    alu.agno = 2025;
    alu.mes = 4;
    FilaAlumnoListaNegra titular = alu;
    titular.ciTit = "7654321-6";
    // `alu` twice gives one copy, and the different holder makes the second.
    data::CopiaAlumnosEliminados({alu, alu, titular}, cn);
    EXPECT_EQ(cuenta("SELECT COUNT(*) FROM fnza_lista_negra_alumnos_eliminados"), 2);
}

// Rows read back as written, the server's insertion time included; a change writes the columns
// named only, to the row addressed by its id or by its key.
TEST_F(ListaNegraDatos, UnaFilaSeLeeComoSeEscribioYUnCambioEscribeSoloSusColumnas)
{
    auto& cn = comunes.connection();
    FilaApoderadoListaNegra a = filaApoderado();
    a.montoCheque = 150000;
    data::InsertaApoderadoListaNegra(a, cn);
    ASSERT_GT(a.id, 0);
    ASSERT_TRUE(a.fecha.isValid());
    FilaApoderadoListaNegra b = filaApoderado();
    // Same guardian, other cheque: this number is what lets the checks below tell the two rows
    // apart by key.
    b.numeroCheque = "20";
    data::InsertaApoderadoListaNegra(b, cn);
    auto leidas = data::LeeListaNegraApoderado("12345678-5", cn);
    ASSERT_EQ(leidas.size(), 2u);
    EXPECT_TRUE(data::FilasIguales(leidas[0], a));
    EXPECT_EQ(leidas[0].fechaCheque, QDate(1111, 11, 11));
    EXPECT_TRUE(data::HayApoderadoListaNegra(a, cn));
    // The last argument leaves out the row's own id; what remains is `b`, with cheque 20, which
    // doesn't count as the same entry.
    EXPECT_FALSE(data::HayApoderadoListaNegra(a, cn, a.id));

    FilaApoderadoListaNegra nueva = a;
    nueva.nomApo = "Ana María";
    // Changed in memory but not named in the update below, so the stored phone must still be empty
    // afterwards.
    nueva.telefonoCheque = "no se escribe";
    EXPECT_EQ(data::ColumnasDistintas(a, nueva), (QStringList{"nom_apo", "telefono_cheque"}));
    EXPECT_EQ(data::ActualizaApoderadoListaNegra(a, 0, nueva, {"nom_apo"}, cn), 1);  // by key: the first cheque's row
    leidas = data::LeeListaNegraApoderado("12345678-5", cn, true);
    EXPECT_EQ(leidas[0].nomApo, "Ana María");
    EXPECT_EQ(leidas[0].telefonoCheque, "");
    EXPECT_EQ(leidas[1].nomApo, "Ana");
    // With no columns named there is nothing to write, and the count of rows is 0 rather than an
    // error.
    EXPECT_EQ(data::ActualizaApoderadoListaNegra(a, 0, nueva, {}, cn), 0);

    EXPECT_EQ(data::EliminaApoderadosListaNegra({b}, true, cn), 1);
    // `a` still says "Ana" while its row now says "Ana María": the row is found all the same, so
    // the deletion doesn't depend on the name.
    EXPECT_EQ(data::EliminaApoderadosListaNegra({a}, false, cn), 1);
    EXPECT_EQ(cuenta("SELECT COUNT(*) FROM fnza_lista_negra_apoderados"), 0);
}

}  // namespace
