/*
 * Produces the contract of one guardian from the RUT typed in a single box. Command1_Click first
 * obtains the blacklist, then asks ContratoAntiguo for the contract, and shows whatever came out,
 * notices or report, through cr_circular.
 */
#include "finance/contracts/ui/form_contrato_antiguos.h"

#include "common/conexion.h"
#include "common/ui/avisos.h"
#include "finance/contracts/contratos_masivos.h"
#include "finance/contracts/ui/informes_contrato.h"
#include "platform/ui/dialogs.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kalmeo::finance {

Form_contrato_antiguos::Form_contrato_antiguos(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Form_contrato_antiguos"));
    setWindowTitle(QStringLiteral("Generar Contrato"));
    auto* marco = new QGroupBox(QStringLiteral("Ingrese Rut de Apoderado"), this);
    txt_rut = new QLineEdit;
    txt_rut->setObjectName(QStringLiteral("txt_rut"));
    (new QVBoxLayout(marco))->addWidget(txt_rut);
    Command1 = new QPushButton(QStringLiteral("Generar"));
    Command1->setObjectName(QStringLiteral("Command1"));
    Command2 = new QPushButton(QStringLiteral("Salir"));
    Command2->setObjectName(QStringLiteral("Command2"));
    auto* botones = new QHBoxLayout;
    botones->addWidget(Command1);
    botones->addWidget(Command2);
    auto* l = new QVBoxLayout(this);
    l->addWidget(marco);
    l->addLayout(botones);
    cr_circular.setConnectionSource([] { return common::conexionInformes(); });
    connect(Command1, &QPushButton::clicked, this, &Form_contrato_antiguos::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &QWidget::close);
}

// Both outcomes end in the same MuestraResultado call: a missing blacklist becomes a result with
// one notice and no report, and a contract attempt passes on its own notices plus the report, if
// there is one. Exceptions from any step are reported under this method's name.
void Form_contrato_antiguos::Command1_Click()
{
    try {
        platform::MessageRequest aviso;
        const auto lista = ListaNegraAlumnosComunes(aviso);
        ResultadoContrato muestra;
        // Without the list no contract is attempted; the message to show is the one left in
        // `aviso` by ListaNegraAlumnosComunes.
        if (!lista) {
            muestra.avisos.push_back(aviso);
        } else {
            // The RUT goes on exactly as typed, with no trimming or format check on this side.
            const ResultadoContratosMasivos r = ContratoAntiguo(txt_rut->text(), *lista, *common::ConexionBD);
            muestra.avisos = r.avisos;
            if (r.informe)
                muestra.informes.push_back(*r.informe);
        }
        MuestraResultado(muestra, cr_circular);
    } catch (const std::exception& e) {
        common::AvisaExcepcion(e, QStringLiteral("Form_contrato_antiguos.Command1_Click"));
    }
}

}  // namespace kalmeo::finance
