#include "common/ui/apertura_observacion.h"

#include "common/ui/placeholder_window.h"
#include "common/ui/window_opener.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace kalmeo::common {

namespace {

const QString kVentanaObservacion = QStringLiteral("Form_observacion_retiro");

// The placeholder, with the two boxes the real window fills, so that what the withdrawal hands
// over can be seen.
class ObservacionRetiroProvisoria : public PlaceholderWindow, public RecibeAperturaObservacion {
public:
    explicit ObservacionRetiroProvisoria(const OpenContext& contexto) : PlaceholderWindow(contexto)
    {
        auto* datos = new QWidget(this);
        auto* f = new QFormLayout(datos);
        nombre_ = new QLineEdit(datos);
        nombre_->setObjectName(QStringLiteral("txt_NombreCompleto"));
        nombre_->setReadOnly(true);
        run_ = new QLineEdit(datos);
        run_->setObjectName(QStringLiteral("txt_RutBusqueda"));
        run_->setReadOnly(true);
        f->addRow(QStringLiteral("Nombre"), nombre_);
        f->addRow(QStringLiteral("R.U.N"), run_);
        if (auto* l = qobject_cast<QVBoxLayout*>(layout()))
            l->addWidget(datos);
        else
            datos->move(0, 40);
    }
    void prellena(const AperturaObservacion& a) override
    {
        nombre_->setText(a.nombreCompleto);
        run_->setText(a.run);
    }

private:
    QLineEdit* nombre_;
    QLineEdit* run_;
};

}  // namespace

QWidget* AbreObservacionRetiro(const AperturaObservacion& apertura)
{
    QWidget* w = openWindow(kVentanaObservacion);
    if (auto* receptor = dynamic_cast<RecibeAperturaObservacion*>(w))
        receptor->prellena(apertura);
    return w;
}

void registraObservacionRetiroProvisoria(WindowOpener& ventanas)
{
    ventanas.registerWindow(kVentanaObservacion,
                            [](const OpenContext& c) -> QWidget* { return new ObservacionRetiroProvisoria(c); });
}

}  // namespace kalmeo::common
