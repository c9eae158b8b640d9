// The rights of the money windows, read while the campus server is down: the user is told the
// connection was lost, never that he lacks the right, and nothing is done.

#include "common/conexion.h"
#include "common/login_state.h"
#include "finance/cashdesk/anulacion.h"
#include "finance/cashdesk/edicion_boletas.h"
#include "finance/cashdesk/ui/form_pagar_mensualidad_elec.h"
#include "finance/ledger/correcciones_plan.h"
#include "finance/shared/contabilidad.h"
#include "platform/ui/grid.h"
#include "testkit/scripted_dialogs.h"
#include "testkit/servidor_caido.h"

#include <QTest>

#include <functional>

using namespace kalmeo;
using namespace kalmeo::finance;

namespace {

TEST(DerechosSinServidor, UnDerechoQueNoSePudoLeerSeDiceConexionPerdidaYNadaSeHace)
{
    common::loginState().UsuarioActual = QStringLiteral("CAJA1");
    test::ServidorCaido caido;
    platform::Connection& cn = caido.connection();
    const AjustesCaja ajustes;
    const std::unique_ptr<AlmacenContable> almacen = AlmacenSustituto(cn);
    const BoletaEditada boleta{1, 100, QStringLiteral("12345678-5"), QStringLiteral("22222222-2"), QDate(2024, 3, 8),
                               QStringLiteral("ctdo"), QStringLiteral("Efectivo")};
    struct Caso {
        const char* accion;
        std::function<QString()> corre;  // what the action answered, when it answered
    };
    const Caso casos[] = {
        {"forma de pago de una boleta",
         [&] { return CambiaFormaPago(QStringLiteral("100"), QStringLiteral("Transferencia"), cn).mensaje.text; }},
        {"fecha de una boleta",
         [&] { return CambiaFechaBoletaEditada(boleta, QDate(2024, 3, 20), *almacen, ajustes, cn).mensaje.text; }},
        {"liberación de folios",
         [&] { return LiberaFolios(QStringLiteral("100"), QStringLiteral("110"), cn).mensaje.text; }},
        {"borrado de una mensualidad",
         [&] {
             const ResultadoCorreccion r = EliminaMensualidad(1, QStringLiteral("12345678-5"), cn);
             return r.rechazo ? r.rechazo->text : QStringLiteral("hecho");
         }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.accion);
        test::ServidorCaido::exigeConexionPerdida(c.corre);
    }
}

// The cash desk's "b" asks the right before it deletes: a read that failed is told once, as the
// lost connection, and not again as a missing right.
TEST(DerechosSinServidor, LaTeclaBDeLaCajaSinServidorNoDiceQueFaltaElDerecho)
{
    test::ServidorCaido caido;
    common::ConexionBD = caido.shared();
    {
        Form_Pagar_Mensualidad_elec w;
        test::ScriptedDialogs d;
        d.expectMessage("conectar con el servidor de base de datos");
        QTest::keyClick(w.GrillaDtll, Qt::Key_B);
        EXPECT_EQ(d.messages().size(), 1u);
    }
    common::ConexionBD.reset();
}

}  // namespace
