/*
 * Places windows and grows them to fit what they show. For a widget held in a QMdiSubWindow the
 * subwindow is what gets resized or moved, so its title bar and borders are kept around the
 * content. Two event filters, each owned by its window, start the work: one centres at the first
 * Show, the other grows the window after layout requests. The growth functions all end in the
 * CreceDentroDelArea overload that takes a size, which holds the limits.
 */
#include "common/ui/centrado.h"

#include "platform/ui/grid.h"

#include <QApplication>
#include <QEvent>
#include <QFont>
#include <QFontMetrics>
#include <QLayout>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace kalmeo::common {

namespace {

// The offsets of the original placement, in twips: slightly left of and above the middle.
constexpr int kDesvioIzquierdaTwips = 35;
constexpr int kDesvioArribaTwips = 510;

int twipsAPixeles(int twips, qreal puntosPorPulgada)
{
    return static_cast<int>(std::lround(twips * puntosPorPulgada / 1440.0));
}

// A visible main window wins over a hidden one found earlier; among equals the first found stays.
QScreen* pantallaPrincipal()
{
    QMainWindow* principal = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* m = qobject_cast<QMainWindow*>(w)) {
            if (!principal || (m->isVisible() && !principal->isVisible()))
                principal = m;
        }
    }
    if (principal && principal->screen())
        return principal->screen();
    return QGuiApplication::primaryScreen();
}

// Being a child of the window, the filter goes with it even if the window is never shown.
class CentraUnaVez : public QObject {
public:
    CentraUnaVez(QWidget* ventana, QSize twips) : QObject(ventana), twips_(twips) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show) {
            auto* ventana = static_cast<QWidget*>(watched);
            auto* subventana = qobject_cast<QMdiSubWindow*>(ventana->parentWidget());
            QWidget* marco = subventana ? static_cast<QWidget*>(subventana) : ventana;
            // A default QSize is invalid, which is how "no size given" is told apart. The size
            // goes to the frame, title bar included, and before centring, which depends on it.
            if (twips_.isValid())
                marco->resize(platform::FlexGrid::twipsToPixels(twips_.width(), ventana->logicalDpiX()),
                              platform::FlexGrid::twipsToPixels(twips_.height(), ventana->logicalDpiY()));
            common::CentraFormulario(marco);
            // Deletion waits for the event loop because this object is still running its own
            // eventFilter; removing the filter at once keeps a second Show from centring again.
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

void CentraFormulario(QWidget* ventana)
{
    if (!ventana)
        return;
    if (ventana->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen))
        return;

    QScreen* pantalla = pantallaPrincipal();
    if (!pantalla)
        return;

    // move() takes screen coordinates for a window and parent coordinates for a child, so the area
    // is taken in the matching system.
    QRect area;
    if (ventana->isWindow())
        area = pantalla->availableGeometry();
    else if (QWidget* padre = ventana->parentWidget())
        area = padre->contentsRect();
    if (area.isEmpty())
        return;

    // In a 1920x1040 area at 0,0 and 96 dots per inch, an 800x600 window goes to 560 - 2 = 558
    // across and 220 - 34 = 186 down.
    const QSize tamano = ventana->frameGeometry().size();
    const int izquierda = area.left() + (area.width() - tamano.width()) / 2
        - twipsAPixeles(kDesvioIzquierdaTwips, pantalla->logicalDotsPerInchX());
    const int arriba = area.top() + (area.height() - tamano.height()) / 2
        - twipsAPixeles(kDesvioArribaTwips, pantalla->logicalDotsPerInchY());
    ventana->move(izquierda, arriba);
}

QSize CreceDentroDelArea(QWidget* ventana)
{
    // A pending layout is settled first, so that the hint counts the widgets shown or hidden just
    // now.
    if (QLayout* l = ventana->layout())
        l->activate();
    return CreceDentroDelArea(ventana, ventana->sizeHint().expandedTo(ventana->minimumSizeHint()));
}

QSize CreceDentroDelArea(QWidget* ventana, QSize quiere)
{
    // Inside the main window the frame around the window is what grows.
    auto* subventana = qobject_cast<QMdiSubWindow*>(ventana->parentWidget());
    QWidget* marco = subventana ? static_cast<QWidget*>(subventana) : ventana;
    if (marco->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen))
        return {};
    // The shortfall is measured on the content but added to the frame, so the decorations keep
    // their size. Negative differences become 0: this never shrinks a window.
    QSize falta(std::max(0, quiere.width() - ventana->width()), std::max(0, quiere.height() - ventana->height()));
    if (falta.isNull())
        return {};
    QRect area;
    if (subventana && subventana->parentWidget())
        area = subventana->parentWidget()->rect();  // the main window's viewport
    else if (marco->screen())
        area = marco->screen()->availableGeometry();
    QRect nuevo(marco->geometry().topLeft(), marco->size() + falta);
    if (!area.isEmpty()) {
        // The limit is the area or the present frame, whichever is larger. In an area 1000 wide, a
        // frame of 900 at left 50 asking for 200 more gets 1000, moves to left 0 and reports 100.
        nuevo.setSize(nuevo.size().boundedTo(area.size().expandedTo(marco->size())));
        // QRect::right() is left + width - 1, hence the + 1. The max keeps the upper bound from
        // falling below the lower one, which std::clamp requires, when the window is larger than
        // the area.
        nuevo.moveLeft(std::clamp(nuevo.left(), area.left(), std::max(area.left(), area.right() + 1 - nuevo.width())));
        nuevo.moveTop(std::clamp(nuevo.top(), area.top(), std::max(area.top(), area.bottom() + 1 - nuevo.height())));
    }
    // Taken before setGeometry, after which the difference would be zero.
    const QSize dado = nuevo.size() - marco->size();
    marco->setGeometry(nuevo);
    return dado;
}

void CreceHastaVerLaGrilla(QWidget* ventana, const platform::FlexGrid* grilla)
{
    if (QLayout* l = ventana->layout())
        l->activate();
    const QSize quiere(grilla->widthShowingAllColumns(), grilla->heightShowingAllRows());
    CreceDentroDelArea(ventana, ventana->size() + (quiere - grilla->size()).expandedTo(QSize(0, 0)));
    // The grid must have its new size before its width is compared below.
    if (QLayout* l = ventana->layout())
        l->activate();
    // Wider than the area lets it show, the listing scrolls sideways: its scroll bar takes the
    // height of a row, which would hide the last one.
    if (grilla->widthShowingAllColumns() > grilla->width()) {
        const int conBarra = grilla->heightShowingAllRows() + grilla->horizontalScrollBar()->sizeHint().height();
        CreceDentroDelArea(ventana, ventana->size() + QSize(0, std::max(0, conBarra - grilla->height())));
    }
}

// A title 240 pixels wide in a label space of 200 gives 40.
int TituloSinSitio(const QMdiSubWindow* marco)
{
    // The title bar's own room for its text, as the style lays it out.
    QStyleOptionTitleBar op;
    op.initFrom(marco);
    op.text = marco->windowTitle();
    op.titleBarFlags = marco->windowFlags();
    op.titleBarState = int(marco->windowState());
    op.subControls = QStyle::SC_All;
    op.rect = QRect(0, 0, marco->width(), marco->style()->pixelMetric(QStyle::PM_TitleBarHeight, &op, marco));
    const QRect sitio = marco->style()->subControlRect(QStyle::CC_TitleBar, &op, QStyle::SC_TitleBarLabel, marco);
    QFont letra = marco->font();
    letra.setBold(true);
    return std::max(0, QFontMetrics(letra).horizontalAdvance(op.text) - sitio.width());
}

namespace {

// Queuing with this as context drops the call if the window, and the filter with it, is destroyed
// before it runs.
class CreceConContenido : public QObject {
public:
    explicit CreceConContenido(QWidget* ventana) : QObject(ventana) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::LayoutRequest) {
            auto* ventana = static_cast<QWidget*>(watched);
            // After the window has laid out what it now shows.
            QMetaObject::invokeMethod(
                this, [ventana] { CreceDentroDelArea(ventana); }, Qt::QueuedConnection);
        }
        return false;
    }
};

}  // namespace

void CreceConSuContenido(QWidget* ventana)
{
    ventana->installEventFilter(new CreceConContenido(ventana));
}

}  // namespace kalmeo::common
