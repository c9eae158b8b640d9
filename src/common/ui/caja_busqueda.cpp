/*
 * Turns a box's text changes into delayed search requests. A change marks a search as pending and
 * restarts the single-shot timer, so a burst of typing yields one request. buscaAhora, reached by
 * timeout, by a zero pause or by a caller, uses up the mark and emits the text the box holds then.
 */
#include "common/ui/caja_busqueda.h"

#include <QLineEdit>
#include <QSignalBlocker>
#include <QTimer>

namespace kalmeo::common {

CajaBusqueda::CajaBusqueda(QLineEdit* caja, OpcionesBusqueda opciones)
    : QObject(caja), caja_(caja), opciones_(opciones), pausa_(new QTimer(this))
{
    pausa_->setSingleShot(true);
    pausa_->setInterval(opciones_.pausaMs);
    connect(pausa_, &QTimer::timeout, this, &CajaBusqueda::buscaAhora);
    connect(caja_, &QLineEdit::textChanged, this, &CajaBusqueda::cambio);
}

void CajaBusqueda::setSilencio(bool silencio)
{
    silencio_ = silencio;
    if (silencio_) {
        pausa_->stop();
        pendiente_ = false;
    }
}

void CajaBusqueda::escribeSinBuscar(const QString& texto)
{
    // Restoring the earlier state lets a call made while already muted leave the box muted.
    const bool antes = silencio_;
    setSilencio(true);
    caja_->setText(texto);
    setSilencio(antes);
}

void CajaBusqueda::cambio(const QString& texto)
{
    if (opciones_.mayusculas) {
        const QString mayus = texto.toUpper();
        if (mayus != texto) {
            const int cursor = caja_->cursorPosition();
            // Without the blocker, setText would re-enter cambio; setText also moves the cursor to
            // the end, hence the restore.
            const QSignalBlocker sinAvisos(caja_);
            caja_->setText(mayus);
            caja_->setCursorPosition(cursor);
        }
    }
    if (silencio_)
        return;
    pendiente_ = true;
    if (opciones_.pausaMs <= 0)
        buscaAhora();
    else
        pausa_->start();
}

void CajaBusqueda::buscaAhora()
{
    pausa_->stop();
    if (!pendiente_ || silencio_)
        return;
    pendiente_ = false;
    const QString texto = caja_->text();
    if (texto.isEmpty() && !opciones_.buscaVacio)
        return;
    emit buscar(texto);
}

}  // namespace kalmeo::common
