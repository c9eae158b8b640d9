/*
 * Checks how factoring companies are added, renamed, listed and deleted, and that a company still
 * carried by a cheque cannot disappear. The operations return a result with a flag and a message,
 * and the tests compare both with what the table then holds. Extra connections play the other
 * workstations. The last two tests hold a transaction open so that a sale and a deletion overlap
 * in a known order, and then check that the deletion sees the cheque.
 */
#include "finance/cheques/empresas_factoring.h"
#include "finance/cheques/estados_cheques.h"
#include "finance/cheques/venta_factoring.h"

#include "finance/finanzas_fixture.h"
#include "testkit/sesion_esperando.h"

#include <future>

using namespace kalmeo;
using namespace kalmeo::finance;
using kalmeo::test::FinanzasTest;

namespace {

// Adds a one-line picture of the company table and a way to insert cheques with a chosen state,
// year and company.
class EmpresasFactoringTest : public FinanzasTest {
protected:
    // Gives "code:name" pairs in code order, such as "1:Primera|2:Segunda", so one comparison
    // covers codes, names and the absence of other rows.
    QString empresas()
    {
        return texto("SELECT GROUP_CONCAT(cod_fac, ':', factoring ORDER BY cod_fac SEPARATOR '|') FROM fnza_factoring");
    }
    // Returns the new cheque's folio. Without a company the column is stored as NULL, not as 0.
    qint64 cheque(int codEstado, int agno, std::optional<int> codFactoring, const QString& numero)
    {
        cn.execute("INSERT INTO fnza_cheques_recibidos (run_apo, agno, chq_fecha, cta_cte, chq_numero, run_titular, "
                   "monto_chq, cod_estado, cod_factoring) VALUES ('9-9', ?, '2024-03-10', '44', ?, '1-9', 1000, ?, ?)",
                   {agno, numero, codEstado, codFactoring ? QVariant(*codFactoring) : QVariant()});
        return cn.lastInsertId();
    }
};

TEST_F(EmpresasFactoringTest, UnaTablaVaciaProponeUnoYElNombreQuedaComoSeEscribio)
{
    EXPECT_EQ(CodigoPropuestoFactoring(cn), 1);
    EXPECT_TRUE(ListaEmpresasFactoring(cn).isEmpty());
    const auto r = IngresaEmpresaFactoring(1, QStringLiteral("O'Higgins \"Capital\""), cn);
    EXPECT_TRUE(r.hecho);
    EXPECT_EQ(r.codigo, 1);
    EXPECT_EQ(r.mensaje.text, "El factoring ha sido ingresado satisfactoriamente");
    cn.execute("INSERT INTO fnza_factoring (cod_fac, factoring) VALUES (12, 'Doce'), (7, 'Siete')");
    // The proposal is the highest code plus one, 12 + 1, and does not fill the gap between 1 and
    // 7.
    EXPECT_EQ(CodigoPropuestoFactoring(cn), 13);
    const platform::RecordSet lista = ListaEmpresasFactoring(cn);
    ASSERT_EQ(lista.recordCount(), 3);
    EXPECT_EQ(lista.columnName(0).toUpper(), "COD_FAC");
    EXPECT_EQ(lista.columnName(1).toUpper(), "FACTORING");
    EXPECT_EQ(lista.at(0, 1).toString(), "O'Higgins \"Capital\"");
    EXPECT_EQ(lista.at(1, 0).toInt(), 7);
    EXPECT_EQ(lista.at(2, 0).toInt(), 12);

    // Renamed: the code stays.
    EXPECT_EQ(ModificaEmpresaFactoring(7, "Siete", "Siete Sur", cn).mensaje.text, "El factoring ha sido modificado satisfactoriamente");
    EXPECT_EQ(empresas(), "1:O'Higgins \"Capital\"|7:Siete Sur|12:Doce");
}

TEST_F(EmpresasFactoringTest, DosEstacionesConElMismoCodigoPropuestoGuardanAmbas)
{
    const auto otra = db.openAnother();
    // Both proposals are read before either company is saved, so both are 1. The second save has
    // to move on to the next free code and tell the user, and not fail or replace "Primera".
    const int aqui = CodigoPropuestoFactoring(cn);
    const int alla = CodigoPropuestoFactoring(*otra);
    ASSERT_EQ(aqui, alla);
    EXPECT_TRUE(IngresaEmpresaFactoring(alla, "Primera", *otra).hecho);
    const auto r = IngresaEmpresaFactoring(aqui, "Segunda", cn);
    EXPECT_TRUE(r.hecho);
    EXPECT_EQ(r.codigo, 2);
    EXPECT_EQ(r.mensaje.text, "El factoring ha sido ingresado satisfactoriamente con el código 2 (otro usuario ocupó "
                              "el código 1)");
    EXPECT_EQ(empresas(), "1:Primera|2:Segunda");
}

TEST_F(EmpresasFactoringTest, UnNombreMasLargoQueSuColumnaSeRechazaNombrandoElCampo)
{
    cn.execute("INSERT INTO fnza_factoring (cod_fac, factoring) VALUES (3, 'Tres')");
    // One character more than the column takes; the 60 characters at the end of the test are the
    // longest name accepted.
    const QString largo(61, QLatin1Char('x'));
    for (const auto& r : {IngresaEmpresaFactoring(4, largo, cn), ModificaEmpresaFactoring(3, "Tres", largo, cn)}) {
        EXPECT_FALSE(r.hecho);
        EXPECT_TRUE(r.mensaje.text.contains("Factoring")) << r.mensaje.text.toStdString();
        // The result also names the input control concerned, besides the field named in the
        // message.
        EXPECT_EQ(r.control, "txt_folio_final");
    }
    EXPECT_EQ(empresas(), "3:Tres");
    EXPECT_TRUE(IngresaEmpresaFactoring(4, QString(60, QLatin1Char('y')), cn).hecho);
}

TEST_F(EmpresasFactoringTest, NoSeEliminaMientrasUnChequeDeCualquierEstadoOAnnoLlevaSuCodigo)
{
    cn.execute("INSERT INTO fnza_factoring (cod_fac, factoring) VALUES (7, 'Siete'), (8, 'Ocho')");
    // The two cheques differ in state and year, to show that neither limits the search. The third
    // has no company and must not block anything.
    const qint64 vendido = cheque(5, 2024, 7, "1");
    const qint64 devuelto = cheque(2, 2019, 7, "2");
    cheque(1, 2024, std::nullopt, "3");
    const QString rechazo = QStringLiteral("No es posible eliminar el Factoring porque hay cheques relacionados a este.");
    // Each pass is refused and then frees one cheque, so the second refusal rests on the other
    // cheque alone. The deletion after the loop succeeds because none is left.
    for (const qint64 folio : {vendido, devuelto}) {
        const auto r = EliminaEmpresaFactoring(7, cn);
        EXPECT_FALSE(r.hecho);
        EXPECT_EQ(r.mensaje.text, rechazo);
        cn.execute("UPDATE fnza_cheques_recibidos SET cod_factoring = NULL WHERE folio_chq = ?", {folio});
    }
    const auto r = EliminaEmpresaFactoring(7, cn);
    EXPECT_TRUE(r.hecho);
    EXPECT_EQ(r.mensaje.text, "El factoring ha sido eliminado satisfactoriamente");
    EXPECT_EQ(empresas(), "8:Ocho");
}

TEST_F(EmpresasFactoringTest, LoQueOtraEstacionBorroYaNoExiste)
{
    cn.execute("INSERT INTO fnza_factoring (cod_fac, factoring) VALUES (7, 'Siete')");
    const auto otra = db.openAnother();
    EXPECT_TRUE(EliminaEmpresaFactoring(7, *otra).hecho);
    // Renaming and deleting a company that is gone give the same message, and the rename does not
    // bring it back.
    for (const auto& r : {ModificaEmpresaFactoring(7, "Siete", "Nuevo nombre", cn), EliminaEmpresaFactoring(7, cn)}) {
        EXPECT_FALSE(r.hecho);
        EXPECT_EQ(r.mensaje.text, "El registro ya no existe. Búsquelo de nuevo.");
    }
    EXPECT_EQ(empresas(), "");
}

TEST_F(EmpresasFactoringTest, UnRenombreNoPisaElNombreQueOtraEstacionGuardoEntreTanto)
{
    cn.execute("INSERT INTO fnza_factoring (cod_fac, factoring) VALUES (7, 'Siete')");
    // Both workstations loaded "Siete"; the other one saves first.
    const auto otra = db.openAnother();
    EXPECT_TRUE(ModificaEmpresaFactoring(7, "Siete", "Siete Capital", *otra).hecho);
    // The rename passes the name this workstation loaded. It no longer matches the stored "Siete
    // Capital", so nothing is written and the message quotes both names.
    const auto r = ModificaEmpresaFactoring(7, "Siete", "Siete Sur", cn);
    EXPECT_FALSE(r.hecho);
    EXPECT_EQ(r.mensaje.text, "Otro usuario cambió el nombre de este factoring a \"Siete Capital\" mientras usted lo "
                              "modificaba; \"Siete Sur\" no se guardó. Búsquelo de nuevo.");
    EXPECT_EQ(empresas(), "7:Siete Capital");
    // The same name saved by both is no conflict; a save of the name the list shows goes through.
    EXPECT_TRUE(ModificaEmpresaFactoring(7, "Siete", "Siete Capital", cn).hecho);
    EXPECT_TRUE(ModificaEmpresaFactoring(7, "Siete Capital", "Siete Sur", cn).hecho);
    EXPECT_EQ(empresas(), "7:Siete Sur");
}

TEST_F(EmpresasFactoringTest, UnaEmpresaQueRecibeUnaVentaMientrasSeBorraQueda)
{
    cn.execute("INSERT INTO fnza_factoring (cod_fac, factoring) VALUES (7, 'Siete')");
    const qint64 folio = cheque(1, 2024, std::nullopt, "1");
    // The sale, the deletion and the observer need a connection each: the first keeps its
    // transaction open, the second blocks, and the third watches meanwhile.
    const auto venta = db.openAnother();
    const auto borra = db.openAnother();
    const auto mirador = db.openAnother();
    ChequeMarcado c;
    c.folio = folio;
    // The cells repeat the cheque as a list would show it, with the date, amount and state of the
    // row inserted above.
    c.celdas = QStringList{QString::number(folio), "1-9", "", "", "1", "Null", "Null", "44", "10-marzo-2024", "1000", "Vigente", ""};
    // This outer transaction keeps the sale uncommitted, and its locks held, until the deletion is
    // known to be waiting.
    platform::Transaction suya(*venta);
    ASSERT_EQ(VendeChequesFactoring({c}, {7, "7 - Siete"}, *venta).vendidos.size(), 1u);
    auto borrado = std::async(std::launch::async, [&] { return EliminaEmpresaFactoring(7, *borra); });
    // Committing before the deletion has reached its locking read would let the two run one after
    // the other, and the overlap would go untested.
    ASSERT_TRUE(test::OtraSesionEjecuta(*mirador, "%FROM fnza_factoring%FOR UPDATE%"));
    suya.commit();
    const auto r = borrado.get();
    EXPECT_FALSE(r.hecho);
    EXPECT_EQ(r.mensaje.text, "No es posible eliminar el Factoring porque hay cheques relacionados a este.");
    EXPECT_EQ(empresas(), "7:Siete");
}

// "Cambiar Estado" to "Factoring" with company 7 while another workstation deletes company 7: the
// change has chosen the company and waits for the cheque (a third session holds it) when the
// deletion starts. The deletion waits for the change in turn and then finds the cheque, so no cheque
// is left sold to a company that no longer exists.
TEST_F(EmpresasFactoringTest, UnChequeVendidoPorCambiarEstadoMientrasSeBorraLaEmpresaLaConserva)
{
    cn.execute("INSERT INTO fnza_factoring (cod_fac, factoring) VALUES (7, 'Siete')");
    const qint64 folio = cheque(1, 2024, std::nullopt, "1");
    const auto puesto = db.openAnother();
    const auto borra = db.openAnother();
    const auto tiene = db.openAnother();
    const auto mirador = db.openAnother();
    // Holding the cheque's row stops the state change halfway, after it has chosen company 7 and
    // before it can write the cheque.
    platform::Transaction suya(*tiene);
    tiene->query("SELECT folio_chq FROM fnza_cheques_recibidos WHERE folio_chq = ? FOR UPDATE", {folio});
    auto cambio = std::async(std::launch::async, [&] {
        return CambiaSeguimientoCheque({folio, "Factoring", "Siete", {"Vigente", "", ""}}, *puesto);
    });
    // The deletion must not start until the change is waiting for the cheque; otherwise it could
    // remove the company first.
    ASSERT_TRUE(test::OtraSesionEjecuta(*mirador, "%cod_estado%FROM fnza_cheques_recibidos%FOR UPDATE%"));
    auto borrado = std::async(std::launch::async, [&] { return EliminaEmpresaFactoring(7, *borra); });
    test::OtraSesionEjecuta(*mirador, "%FROM fnza_factoring%FOR UPDATE%");
    // Releasing the cheque lets the change finish, and the deletion after it.
    suya.commit();
    const ResultadoSeguimiento r = cambio.get();
    const ResultadoEmpresaFactoring b = borrado.get();
    EXPECT_TRUE(r.cambiado) << (r.aviso ? r.aviso->text.toStdString() : std::string());
    EXPECT_FALSE(b.hecho);
    EXPECT_EQ(b.mensaje.text, "No es posible eliminar el Factoring porque hay cheques relacionados a este.");
    EXPECT_EQ(empresas(), "7:Siete");
    // Counts cheques whose company code has no row in the company table, which is the damage that
    // a wrong order of locks would leave behind.
    EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_cheques_recibidos c WHERE c.cod_factoring IS NOT NULL AND NOT EXISTS "
                     "(SELECT 1 FROM fnza_factoring f WHERE f.cod_fac = c.cod_factoring)"),
              0);
}

}  // namespace
