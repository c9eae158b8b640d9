#include "catalogs/ui/form_man_tab.h"

#include "catalogs/ui/edit_cycle.h"
#include "catalogs/ui/man_tab_tabs.h"
#include "common/ui/centrado.h"
#include "common/ui/window_opener.h"

#include <QEvent>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>

namespace kalmeo::catalogs {

ManTabWindow::ManTabWindow(const QString& mode, const QString& extraKeys, QWidget* parent)
    : QWidget(parent), mode_(mode), extraKeys_(extraKeys)
{
    // The mode is read once, at load: to work on another table the user closes the window.
    setProperty(common::kModoAbierto, mode);
    new KeyPreview(this, extraKeys_, [this](QWidget* target, QChar c) {
        return current_ && current_->isAncestorOf(target) ? current_->handleKey(target, c) : false;
    });
}

void ManTabWindow::adopt(TabFrame* frame)
{
    if (!frame)
        return;
    frame->hide();
    frame->setWindowKeys(extraKeys_);
    frame->onCancel = [this] { closeWindow(); };
}

void ManTabWindow::showFrame(TabFrame* frame, const QString& caption, int height, int width, int left, int top)
{
    // The outer size counts the title bar and borders as the window had them.
    partSize_ = QSize(twips(width) - 8, twips(height) - 30);
    frameAt_ = QPoint(twips(left), twips(top));
    setWindowTitle(caption.isEmpty() ? QStringLiteral(" ") : caption);
    resize(partSize_);
    setMinimumSize(partSize_);
    if (!frame)
        return;
    current_ = frame;
    // The users' page sizes its window itself, once it is built into the frame.
    if (mode_ != QLatin1String("usu")) {
        fitToFrame();
        frame->installEventFilter(this);
    } else {
        frame->setGeometry(frameAt_.x(), frameAt_.y(), partSize_.width() - 2 * frameAt_.x(),
                           partSize_.height() - frameAt_.y() - 4);
    }
    if (frame->status())
        frame->status()->clear();
    frame->show();
}

void ManTabWindow::fitToFrame()
{
    TabFrame* frame = current_;
    if (!frame)
        return;
    const QSize needed = frame->minimumSizeHint() + QSize(2 * frameAt_.x(), frameAt_.y() + 4);
    const QSize body = partSize_.expandedTo(needed);
    const QSize before = size();
    setMinimumSize(body);
    resize(body);
    frame->setGeometry(frameAt_.x(), frameAt_.y(), body.width() - 2 * frameAt_.x(), body.height() - frameAt_.y() - 4);
    if (auto* mdi = qobject_cast<QMdiSubWindow*>(parentWidget()); mdi && body != before)
        mdi->resize(mdi->size() + (body - before));
}

bool ManTabWindow::eventFilter(QObject* watched, QEvent* e)
{
    // A list shown or hidden, or a box's font changed, asks the frame for a new layout.
    if (e->type() == QEvent::LayoutRequest && watched == current_)
        fitToFrame();
    return QWidget::eventFilter(watched, e);
}

void ManTabWindow::closeWindow()
{
    if (auto* mdi = qobject_cast<QMdiSubWindow*>(parentWidget()))
        mdi->close();
    else
        close();
}

void ManTabWindow::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    if (opened_)
        return;
    opened_ = true;
    QWidget* ventana = qobject_cast<QMdiSubWindow*>(parentWidget()) ? parentWidget() : this;
    common::CentraFormulario(ventana);
    if (current_)
        current_->open();
}

bool ManTabWindow::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate && opened_) {
        QWidget* ventana = qobject_cast<QMdiSubWindow*>(parentWidget()) ? parentWidget() : this;
        common::CentraFormulario(ventana);
    }
    return QWidget::event(e);
}

namespace {

struct Modo {
    const char* modo;
    const char* caption;
    int alto, ancho, izquierda, arriba;
};

}  // namespace

Form_man_tab::Form_man_tab(const QString& modo, QWidget* parent)
    : ManTabWindow(modo, QStringLiteral("-#"), parent)
{
    setObjectName(QStringLiteral("Form_man_tab"));
    static const Modo modos[] = {
        {"mod", "Tipos de Enseñanza", 3030, 8100, 80, 20},  {"cur", "Cursos", 4600, 9080, 80, 20},
        {"prof", "Administración de Profesor", 4400, 9200, 80, 20}, {"sal", "", 3200, 8100, 80, 20},
        {"com", "", 3050, 8150, 80, 20},                    {"tip_deu", "Tipos de Deuda", 2700, 6400, 100, 100},
        {"tip_apo", "Tipos de Apoderados", 3050, 8100, 80, 20}, {"mob", "", 3040, 8100, 80, 20},
        {"lug_acc", "Lugares de Accidente", 3050, 8100, 80, 20}, {"conv", "", 3050, 8120, 80, 20},
        {"usu", "Perfiles y Usuarios", 6200, 6570, 120, 60},
    };
    // Only the mode's frame is built: the others would stay hidden until the window closes.
    TabFrame* frame = nullptr;
    if (modo == QLatin1String("mod"))
        frame = creaTiposEnsenanza(this);
    else if (modo == QLatin1String("sal"))
        frame = creaSalas(this);
    else if (modo == QLatin1String("cur"))
        frame = creaCursos(this);
    else if (modo == QLatin1String("prof"))
        frame = creaProfesores(this);
    else if (modo == QLatin1String("com"))
        frame = creaComunas(this);
    else if (modo == QLatin1String("usu"))
        frame = new TabFrame(QStringLiteral("Frame_Usuarios"), this);
    else
        frame = creaCatalogo(modo, this);
    if (modo == QLatin1String("usu"))
        usuarios_ = frame;
    adopt(frame);
    for (const Modo& m : modos)
        if (modo == QLatin1String(m.modo)) {
            showFrame(frame, QString::fromUtf8(m.caption), m.alto, m.ancho, m.izquierda, m.arriba);
            return;
        }
}

Form_man_tab2::Form_man_tab2(const QString& modo, QWidget* parent) : ManTabWindow(modo, QString(), parent)
{
    setObjectName(QStringLiteral("Form_man_tab2"));
    static const Modo modos[] = {
        {"jor", "", 3140, 8400, 80, 20}, {"per", "", 3450, 8400, 80, 20}, {"eva", "", 3520, 8430, 80, 20},
        {"vac", "", 4700, 9800, 80, 20}, {"gra", "", 3166, 8520, 120, 60},
    };
    TabFrame* frame = nullptr;
    if (modo == QLatin1String("jor"))
        frame = creaJornadas(this);
    else if (modo == QLatin1String("per"))
        frame = creaPeriodos(this);
    else if (modo == QLatin1String("eva"))
        frame = creaEvaluaciones(this);
    else if (modo == QLatin1String("vac"))
        frame = creaVacantes(this);
    else if (modo == QLatin1String("gra"))
        frame = creaGrados(this);
    adopt(frame);
    for (const Modo& m : modos)
        if (modo == QLatin1String(m.modo)) {
            showFrame(frame, QStringLiteral("Mantención de Tablas"), m.alto, m.ancho, m.izquierda, m.arriba);
            return;
        }
    setWindowTitle(QStringLiteral("Mantención de Tablas"));
}

}  // namespace kalmeo::catalogs
