/*
 * Notices windows that open, move or close partly off their screen. An event filter on the
 * application queues a look at each window shown, moved or resized, and looks at once when one
 * hides; what sticks out gathers in a list that fuera() hands over and empties. The MuestraCaja
 * functions show a message, input or file box and close it again, so that a live watch sees where
 * it opens.
 */
#include "testkit/fuera_de_pantalla.h"

#include "platform/ui/dialogs.h"

#include <QApplication>
#include <QEvent>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <memory>

namespace kalmeo::test {

namespace {

// The windows a user places or answers: not menus, tips or a list's drop-down.
bool esVentana(const QWidget* w)
{
    if (!w->isWindow())
        return false;
    switch (w->windowType()) {
    case Qt::Window:
    case Qt::Dialog:
    case Qt::Sheet:
    case Qt::Tool:
        return true;
    default:
        return false;
    }
}

void espera()
{
    // Handling one event may post others, such as the queued look, so a single round could leave
    // some waiting.
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

// Shown without holding the rest of the program: where it opens is all that is looked at.
template <typename Caja>
void muestraYCierra(std::unique_ptr<Caja> caja)
{
    // Events are handled once while the box is open, for the look to find it in place, and again
    // after closing; the box is destroyed on return.
    caja->setWindowModality(Qt::NonModal);
    caja->show();
    espera();
    caja->close();
    espera();
}

}  // namespace

VigiaPantalla::VigiaPantalla()
{
    qApp->installEventFilter(this);
}

VigiaPantalla::~VigiaPantalla()
{
    qApp->removeEventFilter(this);
}

std::optional<Recorte> VigiaPantalla::afuera(const QWidget& ventana)
{
    const QScreen* pantalla = ventana.screen() ? ventana.screen() : QGuiApplication::primaryScreen();
    const QRect disponible = pantalla->availableGeometry();
    const QRect marco = ventana.frameGeometry();
    // The frame counts, title bar included, and touching the edge is still inside. On a 1920x1080
    // screen at 0,0, a 400x200 frame at 1700,100 reaches 2100 across and is reported.
    if (disponible.contains(marco))
        return std::nullopt;
    const QString clase = QString::fromLatin1(ventana.metaObject()->className());
    return Recorte{ventana.objectName().isEmpty() ? clase : ventana.objectName(),
                   QStringLiteral("%1 «%2» %3 on a screen of %4")
                           .arg(clase, ventana.windowTitle(), DondeEsta(marco), DondeEsta(disponible))};
}

QString DondeEsta(const QRect& r)
{
    return QStringLiteral("%1x%2 at %3,%4").arg(r.width()).arg(r.height()).arg(r.x()).arg(r.y());
}

void VigiaPantalla::nota(const QWidget& ventana)
{
    const std::optional<Recorte> r = afuera(ventana);
    // The same window is looked at many times; it is listed again only if its title, size, place
    // or screen area changed.
    if (r && std::none_of(fuera_.begin(), fuera_.end(),
                          [&](const Recorte& f) { return f.control == r->control && f.detalle == r->detalle; }))
        fuera_.push_back(*r);
}

bool VigiaPantalla::eventFilter(QObject* objeto, QEvent* evento)
{
    const QEvent::Type tipo = evento->type();
    if (tipo != QEvent::Show && tipo != QEvent::Hide && tipo != QEvent::Move && tipo != QEvent::Resize)
        return false;
    // A filter on the application gets the events of its other objects too, not just widgets.
    // False is answered throughout, so that the event still reaches its window.
    auto* w = qobject_cast<QWidget*>(objeto);
    if (!w || !esVentana(w))
        return false;
    if (tipo == QEvent::Hide) {
        // Placed for good by now: a box closed before the next look is seen as it stood.
        nota(*w);
        return false;
    }
    // A hidden window may be moved and resized while it is being prepared; only where it shows
    // matters.
    if (tipo != QEvent::Show && !w->isVisible())
        return false;
    // Looked at once the window has placed and sized itself (a box does both as it shows).
    if (std::find(mostradas_.begin(), mostradas_.end(), w) == mostradas_.end())
        mostradas_.emplace_back(w);
    // Queued, so it runs after the current event is done. Several may be pending for one window:
    // the first empties the list and the rest find nothing.
    QMetaObject::invokeMethod(this, [this] { mira(); }, Qt::QueuedConnection);
    return false;
}

void VigiaPantalla::mira()
{
    // The pointer turns null if the window was destroyed before the look; one hidden meanwhile was
    // noted as it hid.
    for (const QPointer<QWidget>& w : mostradas_)
        if (w && w->isVisible())
            nota(*w);
    mostradas_.clear();
}

std::vector<Recorte> VigiaPantalla::fuera()
{
    // Lets pending placements settle and looks once more before answering. The list is emptied, so
    // the next call tells only what was noted since.
    espera();
    mira();
    return std::exchange(fuera_, {});
}

void MuestraCaja(const platform::MessageRequest& pedido)
{
    muestraYCierra(platform::makeMessageBox(pedido, QApplication::activeWindow()));
}

void MuestraCaja(const platform::InputRequest& pedido)
{
    muestraYCierra(platform::makeInputDialog(pedido, QApplication::activeWindow()));
}

void MuestraCaja(const platform::FileRequest& pedido)
{
    muestraYCierra(platform::makeFileDialog(pedido, QApplication::activeWindow()));
}

}  // namespace kalmeo::test
