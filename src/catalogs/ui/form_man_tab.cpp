#include "catalogs/ui/form_man_tab.h"

#include "catalogs/ui/edit_cycle.h"
#include "catalogs/ui/man_tab_tabs.h"
#include "common/fechas.h"
#include "common/ui/centrado.h"

#include <QEvent>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>

namespace kalmeo::catalogs {

ManTabWindow::ManTabWindow(const QString& modo, const QString& extrasTeclado, QWidget* parent)
    : QWidget(parent), modo_(modo), extras_(extrasTeclado)
{
    new KeyPreview(this, extras_, [this](QWidget* target, QChar c) {
        return actual_ && actual_->isAncestorOf(target) ? actual_->tecla(target, c) : false;
    });
}

void ManTabWindow::agrega(TabFrame* frame)
{
    if (!frame)
        return;
    frame->hide();
    frame->alCancelar = [this] { cierra(); };
}

void ManTabWindow::muestra(TabFrame* frame, const QString& caption, int alto, int ancho, int izquierda, int arriba)
{
    // The outer size counts the title bar and borders as the window had them.
    const int cuerpoAlto = twips(alto) - 30;
    const int cuerpoAncho = twips(ancho) - 8;
    setWindowTitle(caption.isEmpty() ? QStringLiteral(" ") : caption);
    resize(cuerpoAncho, cuerpoAlto);
    setMinimumSize(cuerpoAncho, cuerpoAlto);
    if (!frame)
        return;
    frame->setGeometry(twips(izquierda), twips(arriba), cuerpoAncho - 2 * twips(izquierda),
                       cuerpoAlto - twips(arriba) - 4);
    if (frame->status())
        frame->status()->clear();
    frame->show();
    actual_ = frame;
}

void ManTabWindow::cierra()
{
    if (auto* mdi = qobject_cast<QMdiSubWindow*>(parentWidget()))
        mdi->close();
    else
        close();
}

void ManTabWindow::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    if (abierto_)
        return;
    abierto_ = true;
    QWidget* ventana = qobject_cast<QMdiSubWindow*>(parentWidget()) ? parentWidget() : this;
    common::CentraFormulario(ventana);
    if (actual_)
        actual_->abre();
}

bool ManTabWindow::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate && abierto_) {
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
    agrega(frame);
    for (const Modo& m : modos)
        if (modo == QLatin1String(m.modo)) {
            muestra(frame, QString::fromUtf8(m.caption), m.alto, m.ancho, m.izquierda, m.arriba);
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
    agrega(frame);
    for (const Modo& m : modos)
        if (modo == QLatin1String(m.modo)) {
            muestra(frame, QStringLiteral("Mantención de Tablas"), m.alto, m.ancho, m.izquierda, m.arriba);
            return;
        }
    setWindowTitle(QStringLiteral("Mantención de Tablas"));
}

}  // namespace kalmeo::catalogs
