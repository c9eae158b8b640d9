/*
 * Resizes and centres a window at its first Show event, through an event filter that the window
 * owns and that removes itself once it has run.
 */
#include "common/centrado.h"

#include "common/fechas.h"
#include "platform/grid.h"

#include <QEvent>
#include <QMdiSubWindow>
#include <QWidget>

namespace kalmeo::common {

namespace {

class CentraUnaVez : public QObject {
public:
    CentraUnaVez(QWidget* ventana, QSize twips) : QObject(ventana), twips_(twips) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show) {
            auto* ventana = static_cast<QWidget*>(watched);
            auto* subventana = qobject_cast<QMdiSubWindow*>(ventana->parentWidget());
            QWidget* marco = subventana ? static_cast<QWidget*>(subventana) : ventana;
            // The default QSize is invalid and leaves the size alone. At 96 dpi, 1440 twips (one
            // inch) make 96 pixels.
            if (twips_.isValid())
                marco->resize(platform::FlexGrid::twipsToPixels(twips_.width(), ventana->logicalDpiX()),
                              platform::FlexGrid::twipsToPixels(twips_.height(), ventana->logicalDpiY()));
            common::CentraFormulario(marco);
            // Deletion is deferred because the filter is still running its own method here.
            deleteLater();
            watched->removeEventFilter(this);
        }
        return false;
    }

private:
    QSize twips_;
};

}  // namespace

void centraAlAbrir(QWidget* ventana, QSize twips)
{
    ventana->installEventFilter(new CentraUnaVez(ventana, twips));
}

}  // namespace kalmeo::common
