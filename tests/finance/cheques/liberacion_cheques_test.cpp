#include "finance/cheques/ui/form_enmendados_rescatados.h"

#include "common/conexion.h"
#include "common/ini.h"
#include "common/migraciones.h"
#include "common/system_folder.h"
#include "finance/cheques/liberacion_cheques.h"
#include "finance/cheques/ui/cheques_ventanas.h"
#include "support/scripted_dialogs.h"
#include "support/source_tree.h"
#include "support/test_database.h"

#include <QDir>
#include <QFile>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace kalmeo;
using namespace kalmeo::finance;

namespace {

class LiberacionCheques : public ::testing::Test {
protected:
    LiberacionCheques()
    {
        comunes_ = std::make_unique<test::TestDatabase>(QStringList{}, QStringLiteral("comunes_kalmeo"));
        QDir dir(kalmeo::test::sourceDir() + QStringLiteral("/db/comunes"));
        for (const QString& nombre : dir.entryList({"*.sql"}, QDir::Files, QDir::Name)) {
            QFile f(dir.filePath(nombre));
            f.open(QIODevice::ReadOnly);
            for (const QString& sentencia : test::splitStatements(QString::fromUtf8(f.readAll())))
                comunes_->connection().execute(sentencia);
        }
        auto& cn = db.connection();
        cn.execute("INSERT INTO fnza_enmendados (rut, cheque) VALUES ('01111111-1', '10'), ('02222222-2', '20')");
        cn.execute("INSERT INTO fnza_cheques_rescatados (rut_apo, rut, nro_chq) VALUES ('01111111-1', 'A', '1'), "
                   "('01111111-1', 'A', '2'), ('01111111-1', 'B', '1'), ('02222222-2', 'A', '1')");
        cn.execute("INSERT INTO fnza_lista_negra_apoderados (ci_apo, bloqueado) VALUES ('01111111-1', 1), ('01111111-1', 0)");
        comunes_->connection().execute("INSERT INTO fnza_lista_negra_apoderados (ci_apo, bloqueado) VALUES "
                                       "('01111111-1', 1), ('01111111-1', 1), ('02222222-2', 1)");
    }
    qint64 n(const char* sql) { return db.connection().scalar(sql).toLongLong(); }
    qint64 nComunes(const char* sql) { return comunes_->connection().scalar(sql).toLongLong(); }

    test::SystemFolder sistema_;
    test::TestDatabase db;
    test::SesionCheques sesion{db};
    test::ScriptedDialogs dialogs;
    std::unique_ptr<test::TestDatabase> comunes_;
};

TEST_F(LiberacionCheques, UnoVariosONingunoConSusTextos)
{
    Form_enmendados_rescatados v;
    // One amended row, answered No: it stays.
    dialogs.expectInput("01111111-1")
        .expectMessageExact("¿Desea eliminar el documento enmendado de este apoderado?", platform::Answer::No);
    v.Command1->click();
    dialogs.verify();
    EXPECT_EQ(n("SELECT COUNT(*) FROM fnza_enmendados"), 2);
    dialogs.expectInput("01111111-1")
        .expectMessageExact("¿Desea eliminar el documento enmendado de este apoderado?", platform::Answer::Yes)
        .expectMessageExact("Se ha eliminado el documento enmendado de este apoderado");
    v.Command1->click();
    dialogs.verify();
    EXPECT_EQ(n("SELECT COUNT(*) FROM fnza_enmendados"), 1);
    // Three rescued rows of the guardian; the other guardian's stay.
    dialogs.expectInput("01111111-1")
        .expectMessageExact("¿Desea eliminar los 3 documentos rescatados de este apoderado?", platform::Answer::Yes)
        .expectMessageExact("Se han eliminado los 3 documento rescatados de este apoderado");
    v.Command3->click();
    dialogs.verify();
    EXPECT_EQ(n("SELECT COUNT(*) FROM fnza_cheques_rescatados"), 1);
    // Cancel looks up an empty RUT.
    dialogs.expectInput(std::nullopt).expectMessageExact("Apoderado no registra cheques rescatados");
    v.Command3->click();
    dialogs.verify();
    // Protests: one here, two in the shared database: the larger count, both released.
    dialogs.expectInput("01111111-1")
        .expectMessageExact("¿Desea eliminar los 2 documentos protestados de este apoderado?", platform::Answer::Yes)
        .expectMessageExact("Se han eliminado los 2 documento protestados de este apoderado");
    v.Command4->click();
    dialogs.verify();
    EXPECT_EQ(n("SELECT COUNT(*) FROM fnza_lista_negra_apoderados WHERE bloqueado = 1"), 0);
    EXPECT_EQ(nComunes("SELECT COUNT(*) FROM fnza_lista_negra_apoderados WHERE bloqueado = 1"), 1);
    EXPECT_FALSE(common::ConexionCentral);
}

TEST_F(LiberacionCheques, SinBaseCompartidaNadaCambia)
{
    common::EscribeIni("KALMEO.INI", "Comunes", "Base de Datos", "comunes_que_no_existe");
    Form_enmendados_rescatados v;
    dialogs.expectInput("01111111-1").expectMessage("No se pudo conectar con la base de datos compartida");
    v.Command4->click();
    dialogs.verify();
    EXPECT_EQ(n("SELECT COUNT(*) FROM fnza_lista_negra_apoderados WHERE bloqueado = 1"), 1);
    EXPECT_FALSE(common::ConexionCentral);
}

TEST(RegistrosCheques, LasFilasRepetidasDetienenLaMigracionYSeNombran)
{
    test::TestDatabase db(test::TestDatabase::Version{3202});
    auto& cn = db.connection();
    cn.execute("INSERT INTO fnza_enmendados (rut) VALUES ('01111111-1'), ('01111111-1'), ('02222222-2')");
    try {
        common::AplicaMigraciones(cn, common::MigracionesDelPrograma());
        FAIL() << "the repeats must stop the migration";
    } catch (const common::ErrorMigracion& e) {
        EXPECT_TRUE(e.mensaje().contains("01111111-1 / ")) << e.mensaje().toStdString();
        EXPECT_FALSE(e.mensaje().contains("02222222-2")) << e.mensaje().toStdString();
    }
    // Mended, it completes and the key holds.
    cn.execute("DELETE FROM fnza_enmendados WHERE rut = '01111111-1' LIMIT 1");
    common::AplicaMigraciones(cn, common::MigracionesDelPrograma());
    EXPECT_THROW(cn.execute("INSERT INTO fnza_enmendados (rut, cheque) VALUES ('02222222-2', '')"), platform::DbError);
}

}  // namespace
