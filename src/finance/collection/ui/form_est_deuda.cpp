/*
 * Lets the user pick a month and a year and launches one of two debt reports for them. The month
 * drives the year: each change of cbimes reloads cbiagno with the years that belong to that month.
 * The buttons turn the two texts into a report request, and estDeudaLanza passes its template,
 * title and filters to the collection report launcher.
 */
#include "finance/collection/ui/form_est_deuda.h"

#include "common/lookups.h"
#include "common/reloj.h"
#include "common/login_state.h"
#include "common/ui/avisos.h"
#include "common/ui/informes.h"
#include "finance/collection/estadisticas_deuda.h"
#include "finance/collection/ui/informes_cobranza.h"
#include "finance/collection/ui/llena_image_combo.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace kalmeo::finance {

namespace {

// Adapts the request to the launcher: each field and value pair becomes a filter whose list holds
// that single value. The order of the filters is kept.
void estDeudaLanza(const PedidoInformeEstadistica& p)
{
    std::vector<FiltroInformeCobranza> filtros;
    for (const auto& [campo, valor] : p.filtros)
        filtros.push_back({campo, {valor}});
    LanzaInformeCobranza(p.plantilla, p.titulo, filtros);
}

}  // namespace

Form_Est_deuda::Form_Est_deuda(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Form_Est_deuda"));
    setWindowTitle(QStringLiteral("Form2"));
    Frame1 = new QGroupBox(QStringLiteral("Seleccion de Mes y Año"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    cbimes = new QComboBox(Frame1);
    cbimes->setObjectName(QStringLiteral("cbimes"));
    cbiagno = new QComboBox(Frame1);
    cbiagno->setObjectName(QStringLiteral("cbiagno"));
    auto* f = new QFormLayout(Frame1);
    f->addRow(QStringLiteral("Mes"), cbimes);
    f->addRow(QStringLiteral("Año"), cbiagno);
    Command1 = new QPushButton(QStringLiteral("Resumen Contable"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command2 = new QPushButton(QStringLiteral("Estimación de Morasidad"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    auto* botones = new QHBoxLayout;
    botones->addWidget(Command1);
    botones->addWidget(Command2);
    auto* todo = new QVBoxLayout(this);
    todo->addWidget(Frame1);
    todo->addLayout(botones);

    // The first fill runs before the change signal is connected, so the years are loaded by the
    // explicit call and not also by the signals that filling the months sends out.
    common::AtrapaEnVentana(this, [this] {
        LlenaImageCombo(*cbimes, MesesEstadisticas(common::mainConnection()));
        cbimes_Change();
    });
    // cbimes_Change has no guard of its own; both of its callers here wrap it, and a new caller
    // should do the same.
    connect(cbimes, &QComboBox::currentTextChanged, this, [this] { common::AtrapaEnVentana(this, [this] { cbimes_Change(); }); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
}

void Form_Est_deuda::cbimes_Change()
{
    // An empty month gives an empty year list without a query.
    LlenaImageCombo(*cbiagno, cbimes->currentText().isEmpty() ? QStringList()
                                                               : AgnosEstadisticas(cbimes->currentText(), common::mainConnection()));
}

void Form_Est_deuda::Command1_Click()
{
    common::AtrapaEnVentana(this, [this] {
        // The report also receives today's date, taken through the database connection and not
        // from the local clock directly.
        estDeudaLanza(InformeResumenContable(cbimes->currentText(), cbiagno->currentText(),
                                             common::Reloj::Hoy(common::mainConnection())));
    });
}

void Form_Est_deuda::Command2_Click()
{
    common::AtrapaEnVentana(this, [this] {
        // The request is optional: when none comes back for the chosen month and year, the click
        // launches nothing.
        if (const auto p = InformeEstimacionMorosidad(cbimes->currentText(), cbiagno->currentText()))
            estDeudaLanza(*p);
    });
}

}  // namespace kalmeo::finance
