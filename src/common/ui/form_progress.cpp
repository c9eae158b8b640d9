#include "common/ui/form_progress.h"

#include "common/ui/centrado.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QProgressBar>
#include <QVBoxLayout>

namespace kalmeo::common {

namespace {

ProgressHost& host()
{
    static ProgressHost instance;
    return instance;
}

QPointer<Form_Progress>& current()
{
    static QPointer<Form_Progress> window;
    return window;
}

}  // namespace

Form_Progress::Form_Progress(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Form_Progress"));
    setWindowTitle(QStringLiteral("Kalmeo"));

    FormProgress = new QFrame(this);
    FormProgress->setObjectName(QStringLiteral("FormProgress"));
    FormProgress->setFrameShape(QFrame::StyledPanel);
    Label1 = new QLabel(FormProgress);
    Label1->setObjectName(QStringLiteral("Label1"));
    ProgBar1 = new QProgressBar(FormProgress);
    ProgBar1->setObjectName(QStringLiteral("ProgBar1"));
    ProgBar1->setTextVisible(true);
    ProgBar1->setFormat(QStringLiteral("%p%"));
    ProgBar1->setAlignment(Qt::AlignCenter);
    ProgBar1->setRange(0, 100);
    ProgBar1->setValue(0);

    auto* marco = new QVBoxLayout(FormProgress);
    marco->addWidget(Label1);
    marco->addWidget(ProgBar1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(FormProgress);
    resize(380, 100);
    centraAlAbrir(this);
}

void Form_Progress::setLabel(const QString& trabajo)
{
    Label1->setText(trabajo);
}

QString Form_Progress::label() const
{
    return Label1->text();
}

void Form_Progress::setMaximum(int maximo)
{
    // A range of 0..0 would turn the bar into a busy animation.
    ProgBar1->setRange(0, qMax(maximo, 1));
}

int Form_Progress::maximum() const
{
    return ProgBar1->maximum();
}

void Form_Progress::setPosition(int posicion)
{
    ProgBar1->setValue(qBound(0, posicion, ProgBar1->maximum()));
}

int Form_Progress::position() const
{
    return ProgBar1->value();
}

QString Form_Progress::percentText() const
{
    return ProgBar1->text();
}


void setProgressHost(ProgressHost nuevo)
{
    host() = std::move(nuevo);
}

Form_Progress& formProgress()
{
    QPointer<Form_Progress>& window = current();
    if (!window) {
        window = host().load ? host().load() : nullptr;
        if (!window) {
            window = new Form_Progress;
            window->setAttribute(Qt::WA_DeleteOnClose);
        }
    }
    return *window;
}

Form_Progress* openProgress()
{
    return current().data();
}

void showProgress()
{
    Form_Progress& window = formProgress();
    if (host().show)
        host().show(&window);
    else
        window.show();
}

void closeProgress()
{
    QPointer<Form_Progress>& window = current();
    if (!window)
        return;
    Form_Progress* cerrando = window.data();
    // Forgotten at once: the next operation gets a fresh window even before this one is deleted.
    window = nullptr;
    cerrando->setPosition(0);
    if (auto* subventana = qobject_cast<QMdiSubWindow*>(cerrando->parentWidget()))
        subventana->close();
    else
        cerrando->close();
}

namespace {

// The window of a work area in front now: the one holding the focus, else the active one of the
// first work area that has one.
QMdiSubWindow* subventanaDelante()
{
    for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget())
        if (auto* s = qobject_cast<QMdiSubWindow*>(w))
            return s;
    for (QWidget* principal : QApplication::topLevelWidgets())
        for (QMdiArea* area : principal->findChildren<QMdiArea*>())
            if (QMdiSubWindow* s = area->activeSubWindow())
                return s;
    return nullptr;
}

}  // namespace

ProgressRun::ProgressRun(const QString& trabajo, int maximo) : delante_(subventanaDelante())
{
    formProgress().setLabel(trabajo);
    showProgress();
    formProgress().setMaximum(maximo);
    formProgress().setPosition(0);
}

ProgressRun::~ProgressRun()
{
    closeProgress();
    if (delante_ && delante_->mdiArea() && delante_->isVisible())
        delante_->mdiArea()->setActiveSubWindow(delante_);
}

void ProgressRun::pasoSinEventos(int posicion)
{
    formProgress().setPosition(posicion);
    formProgress().repaint();
}

void ProgressRun::paso(int posicion)
{
    formProgress().setPosition(posicion);
    QCoreApplication::processEvents();
}

}  // namespace kalmeo::common
