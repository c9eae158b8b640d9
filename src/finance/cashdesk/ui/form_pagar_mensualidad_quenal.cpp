#include "finance/cashdesk/ui/form_pagar_mensualidad_quenal.h"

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
    usaOpcionesFormaPago({QStringLiteral("Contado"), QStringLiteral("Cheque(s)"), QStringLiteral("P.A.T."),
                          QStringLiteral("T / C")});
    for (auto [caja, nombre] : {std::pair{&incor, "incor"}, std::pair{&matric, "matric"}, std::pair{&escol, "escol"},
                                std::pair{&c_co, "c_co"}, std::pair{&t_cu, "t_cu"}}) {
        *caja = new QLineEdit(QStringLiteral("0"), this);
        (*caja)->setObjectName(QString::fromLatin1(nombre));
        (*caja)->hide();
    }
}

void Form_Pagar_Mensualidad_quenal::muestraOcultos()
{
    montos_ = CalculaMontosQuenal(detalles(), seleccion());
    incor->setText(TextoOculto(montos_.incor.valor()));
    matric->setText(TextoOculto(montos_.matric.valor()));
    escol->setText(TextoOculto(montos_.escol.valor()));
    c_co->setText(TextoOculto(montos_.cCo.valor()));
    t_cu->setText(TextoOculto(montos_.tCu));
}

// "Emitir Boleta", "Imprimir Boleta" and "Agregar al Libro" of this window do nothing yet.
void Form_Pagar_Mensualidad_quenal::Command2_Click() {}
void Form_Pagar_Mensualidad_quenal::Command3_Click() {}
void Form_Pagar_Mensualidad_quenal::Command4_Click() {}

}  // namespace kalmeo::finance
