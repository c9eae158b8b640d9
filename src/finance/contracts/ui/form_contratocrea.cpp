/*
 * Offers the contract worker's eight actions as buttons over five input boxes. The constructor
 * wires button i to pulsa(i + 1), and pulsa copies the boxes into a fresh Form_ContratoCrea, runs
 * the matching command and shows its result. Nothing in the worker is kept between presses; what
 * persists is the text in the boxes.
 */
#include "finance/contracts/ui/form_contratocrea.h"

#include "common/conexion.h"
#include "common/lookups.h"
#include "common/ui/anchos.h"
#include "common/ui/avisos.h"
#include "finance/contracts/form_contratocrea.h"
#include "finance/contracts/ui/informes_contrato.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kalmeo::finance {

Form_ContratoCreaVentana::Form_ContratoCreaVentana(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Form_ContratoCrea"));
    setWindowTitle(QStringLiteral("Procesando Espere"));
    auto* cajas = new QFormLayout;
    // Uses the same text as object name and visible row label. It captures local variables by
    // reference, which is sound because it is called only inside this constructor.
    auto caja = [&](const char* nombre) {
        auto* c = new QLineEdit;
        c->setObjectName(QLatin1String(nombre));
        cajas->addRow(QLatin1String(nombre), c);
        return c;
    };
    run_apo = caja("run_apo");
    agno = caja("agno");
    tpago = caja("tpago");
    codnumlet = caja("codnumlet");
    opm = caja("opm");
    const char* titulos[] = {"Ver", "Imprimir Uno", "Carta Aviso", "Imprimir CURSO", "Imprimir aviso curso",
                             "Aviso Honorarios", "Carta Aviso SMC00", "Imprimir Aviso SMC00 Curso"};
    auto* grilla = new QGridLayout;
    for (int i = 0; i < 8; ++i) {
        botones_[i] = new QPushButton(QString::fromUtf8(titulos[i]));
        botones_[i]->setObjectName(QStringLiteral("Command%1").arg(i + 1));
        // Two buttons a row, filled left to right: i = 5 is "Command6", in row 2, column 1,
        // counting from 0.
        grilla->addWidget(botones_[i], i / 2, i % 2);
        // `i` is captured by value, as the click comes long after the loop variable is gone.
        connect(botones_[i], &QPushButton::clicked, this, [this, i] { pulsa(i + 1); });
    }
    auto* l = new QVBoxLayout(this);
    l->addLayout(cajas);
    l->addLayout(grilla);
    // Caught here so that a failure is reported but the constructor still completes, with its
    // buttons already connected.
    try {
        platform::Connection& cn = common::mainConnection();
        common::LimitaCajas(QStringLiteral("cont_datos"), {{tpago, "opcion_pago"}}, cn);
        common::LimitaCajas(QStringLiteral("tmp_contratocab"), {{codnumlet, "codnumlet"}}, cn);
    } catch (const std::exception& e) {
        common::AvisaExcepcion(e, objectName());
    }
}

void Form_ContratoCreaVentana::pulsa(int boton)
{
    try {
        Form_ContratoCrea f(*common::ConexionBD);
        // Filled by position, so the order of the boxes must follow the members of `cajas`. Boxes
        // and question are set before the switch because the command runs right inside it.
        f.cajas = {run_apo->text(), agno->text(), tpago->text(), codnumlet->text(), opm->text()};
        f.pregunta = PreguntaCursoDialogo;
        ResultadoContrato r;
        switch (boton) {
        case 1: r = f.Command1_Click(); break;
        case 2: r = f.Command2_Click(); break;
        case 3: r = f.Command3_Click(); break;
        case 4: r = f.Command4_Click(); break;
        case 5: r = f.Command5_Click(); break;
        case 6: r = f.Command6_Click(); break;
        case 7: r = f.Command7_Click(); break;
        case 8: r = f.Command8_Click(); break;
        // A number outside 1 to 8 leaves without showing any result.
        default: return;
        }
        MuestraResultado(r);
    } catch (const std::exception& e) {
        common::AvisaExcepcion(e, QStringLiteral("Form_ContratoCrea.Command%1_Click").arg(boton));
    }
}

}  // namespace kalmeo::finance
