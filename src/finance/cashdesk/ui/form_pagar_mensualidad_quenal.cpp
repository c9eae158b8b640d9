/*
 * Sets up the shared payment window for one variant and fills two of its hooks: one turns the
 * selected detail rows into five hidden boxes, the other into the text of the months. Both compute
 * from the base window's rows and selection when called, so neither needs the other to have run
 * first.
 */
#include "finance/cashdesk/ui/form_pagar_mensualidad_quenal.h"

#include "common/conexion.h"
#include "finance/cashdesk/recibos_caja.h"
#include "finance/cashdesk/pago_caja.h"
#include "finance/ledger/mes_cuota_cero.h"

#include <QLineEdit>

namespace kalmeo::finance {

Form_Pagar_Mensualidad_quenal::Form_Pagar_Mensualidad_quenal(QWidget* parent)
    : VentanaPago({.nombre = "Form_Pagar_Mensualidad_quenal",
                   .variante = VarianteCaja::Quenal,
                   .descuentos = false,
                   .totalesBecas = false,
                   .textoCommand1 = "Salir",
                   .dosColumnas = true,
                   .totalesConSigno = true,
                   .diezCheques = kDiezChequesQuenal},
                  parent)
{
    setObjectName(QStringLiteral("Form_Pagar_Mensualidad_quenal"));
    usaNombresImpresos();
    usaOpcionesFormaPago();
    // The boxes are children of this window, which frees them, but stand in no layout; left
    // unhidden they would be drawn over its contents.
    for (auto [caja, nombre] : {std::pair{&incor, "incor"}, std::pair{&matric, "matric"}, std::pair{&escol, "escol"},
                                std::pair{&c_co, "c_co"}, std::pair{&t_cu, "t_cu"}}) {
        *caja = new QLineEdit(QStringLiteral("0"), this);
        (*caja)->setObjectName(QString::fromLatin1(nombre));
        (*caja)->hide();
    }
}

void Form_Pagar_Mensualidad_quenal::muestraOcultos()
{
    // Stored before the boxes are written, so montos() and the five texts come from the same
    // calculation.
    montos_ = CalculaMontosQuenal(detalles(), seleccion());
    incor->setText(TextoOculto(montos_.incor.valor()));
    matric->setText(TextoOculto(montos_.matric.valor()));
    escol->setText(TextoOculto(montos_.escol.valor()));
    c_co->setText(TextoOculto(montos_.cCo.valor()));
    t_cu->setText(TextoOculto(montos_.tCu));
}

QString Form_Pagar_Mensualidad_quenal::textoMeses()
{
    // Dereferenced untested: the connection must exist before the months are asked for.
    platform::Connection& cn = *common::ConexionBD;
    return CalculaMesesQuenal(detalles(), seleccion(), MesCuotaCero(runAlumno(), anno(), cn), CodigoColegioCfg(cn));
}

}  // namespace kalmeo::finance
