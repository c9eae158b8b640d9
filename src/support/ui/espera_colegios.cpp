/*
 * Blocks a window for as long as the object lives: the constructor disables it and filters its
 * events, the function from funcion() reports the wait in one progress window, and the destructor
 * undoes it all. That function captures this object, so it must not be called once the object is
 * gone.
 */
#include "support/ui/espera_colegios.h"

#include "common/ui/form_progress.h"

#include <QCoreApplication>
#include <QEvent>

namespace kalmeo::support {

EsperaColegiosVentana::EsperaColegiosVentana(QWidget& ventana, QString trabajo)
    : ventana_(&ventana), trabajo_(std::move(trabajo)), habilitada_(ventana.isEnabled())
{
    ventana.setEnabled(false);
    ventana.installEventFilter(this);
}

EsperaColegiosVentana::~EsperaColegiosVentana()
{
    // The window returns to the state found at the start, so one that was already disabled stays
    // disabled.
    progreso_.reset();
    if (ventana_) {
        ventana_->removeEventFilter(this);
        ventana_->setEnabled(habilitada_);
    }
}

QString EsperaColegiosVentana::Texto(const QString& trabajo, const QStringList& esperando, int listos, int total)
{
    QString quienes = esperando.join(QStringLiteral(", "));
    // The last name is joined by " y ": three names give "A, B y C".
    if (esperando.size() > 1)
        quienes = QStringList(esperando.mid(0, esperando.size() - 1)).join(QStringLiteral(", ")) + QStringLiteral(" y ") +
                  esperando.back();
    QString texto = QStringLiteral("%1: esperando a %2").arg(trabajo, quienes);
    if (total > 1)
        texto += QStringLiteral(" (%1 de %2 colegios listos)").arg(listos).arg(total);
    return texto;
}

EsperaColegios EsperaColegiosVentana::funcion()
{
    return [this](const QStringList& esperando, int listos, int total) {
        // Made at the first report; a wait without reports shows no progress window.
        if (!progreso_)
            progreso_ = std::make_unique<common::ProgressRun>(trabajo_, total);
        progreso_->window().setLabel(Texto(trabajo_, esperando, listos, total));
        progreso_->paso(listos);
    };
}

// A window closed while its campuses are awaited would be gone when they answer.
bool EsperaColegiosVentana::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == ventana_ && evento->type() == QEvent::Close) {
        evento->ignore();
        return true;
    }
    return QObject::eventFilter(objeto, evento);
}

}  // namespace kalmeo::support
