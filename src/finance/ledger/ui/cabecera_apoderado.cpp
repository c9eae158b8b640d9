/*
 * Builds the guardian, campus and year header of a cash-desk window and supplies the behaviour
 * around it. armaCabeceraApoderado creates the widgets, BuscadorPlan attaches the search to the
 * boxes and lists, and llenaColegios fills the campus box for a given RUT. A new search disables
 * the widgets that depend on a guardian; enabling them again is left to the window, apart from the
 * frame llenaColegios handles. atrapaAnomalia turns exceptions into messages and can serve as the
 * search's handler once a window name is bound to it.
 */
#include "finance/ledger/ui/cabecera_apoderado.h"

#include "common/conexion.h"
#include "finance/ledger/edicion_mensualidad.h"
#include "finance/ledger/ui/buscador_apoderado.h"
#include "finance/shared/error_finanzas.h"
#include "finance/shared/ui/grillas_caja.h"
#include "platform/database.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/grid.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

#include <vector>

namespace kalmeo::finance {

using grillas::nombrado;

namespace {

// Runs an action when Enter is pressed on the grid. Being the grid's child, it is deleted with it,
// so grilla_ needs no check.
class FiltroEnter : public QObject {
public:
    FiltroEnter(platform::FlexGrid* grilla, std::function<void(int)> accion)
        : QObject(grilla), grilla_(grilla), accion_(std::move(accion))
    {
    }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        if (objeto == grilla_ && evento->type() == QEvent::KeyPress) {
            const int tecla = static_cast<QKeyEvent*>(evento)->key();
            if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
                // The row is read at the key press and passed on unchecked; the action must cope
                // with a grid that has no usable row.
                accion_(grilla_->row());
                return true;
            }
        }
        return QObject::eventFilter(objeto, evento);
    }

private:
    platform::FlexGrid* grilla_;
    std::function<void(int)> accion_;
};

}  // namespace

// Only creates and places the widgets: the boxes start empty and no signal is connected. They are
// created without a parent and get one from the layout once raiz belongs to a widget.
CabeceraApoderado armaCabeceraApoderado(QVBoxLayout* raiz, const QString& tituloAnno)
{
    CabeceraApoderado c;
    c.Frame_Apoderado = nombrado(new QGroupBox(QStringLiteral("Apoderado")), "Frame_Apoderado");
    c.Text1 = nombrado(new QLineEdit, "Text1");
    c.Text2 = nombrado(new QLineEdit, "Text2");
    c.Text2->setMaximumWidth(120);
    {
        auto* l = new QGridLayout(c.Frame_Apoderado);
        l->addWidget(new QLabel(QStringLiteral("Nombre")), 0, 0);
        l->addWidget(c.Text1, 0, 1);
        l->addWidget(new QLabel(QStringLiteral("Run")), 0, 2);
        l->addWidget(c.Text2, 0, 3);
    }
    c.Frame_Colegio = nombrado(new QGroupBox(QStringLiteral("Colegio")), "Frame_Colegio");
    c.ImageCombo2 = nombrado(new QComboBox, "ImageCombo2");
    c.ImageCombo2->setMinimumWidth(220);
    (new QHBoxLayout(c.Frame_Colegio))->addWidget(c.ImageCombo2);
    c.Frame_Anno = nombrado(new QGroupBox(tituloAnno), "Frame_Anno");
    c.Combo1 = nombrado(new QComboBox, "Combo1");
    (new QHBoxLayout(c.Frame_Anno))->addWidget(c.Combo1);
    auto* arriba = new QHBoxLayout;
    arriba->addWidget(c.Frame_Apoderado, 3);
    arriba->addWidget(c.Frame_Colegio, 1);
    arriba->addWidget(c.Frame_Anno);
    raiz->addLayout(arriba);
    c.List1 = nombrado(new QListWidget, "List1");
    c.List2 = nombrado(new QListWidget, "List2");
    auto* listas = new QHBoxLayout;
    listas->addWidget(c.List1, 3);
    listas->addWidget(c.List2, 1);
    raiz->addLayout(listas);
    return c;
}

// The box is cleared before the query, so if that throws, it stays empty, the frame keeps its
// enabled state and the error goes to the caller. Qt selects the first item as soon as an empty
// box receives one, so a slot on the index can run while later campuses are still to be added.
void llenaColegios(QComboBox* colegios, QGroupBox* marco, const QString& rutApo)
{
    colegios->clear();
    for (const auto& c : ColegiosApoderadoTodos(rutApo, *common::ConexionBD))
        colegios->addItem(c.nombre, c.codigo);
    if (colegios->count() > 0)
        colegios->setCurrentIndex(0);
    // A guardian without campuses leaves the frame disabled, which also undoes an enabled state
    // from the previous guardian.
    marco->setEnabled(colegios->count() > 0);
}

BuscadorApoderado* BuscadorPlan(QWidget* ventana, QLineEdit* nombre, QLineEdit* rut, QListWidget* nombres,
                                QListWidget* ruts, std::initializer_list<QWidget*> esperan,
                                std::function<void(const char* origen, const std::function<void()>&)> atrapa)
{
    auto* b = new BuscadorApoderado(nombre, rut, nombres, ruts, ventana);
    b->atrapa = std::move(atrapa);
    // The list is copied into a vector because the initializer_list's array ends with the call,
    // while the slot runs at later searches. With ventana as context, the connection ends with the
    // window.
    QObject::connect(b, &BuscadorApoderado::busquedaIniciada, ventana,
                     [marcos = std::vector<QWidget*>(esperan)] {
                         for (QWidget* w : marcos)
                             w->setEnabled(false);
                     });
    return b;
}

// A second call on the same grid adds another filter; Qt asks the newest first and it consumes
// Enter, so the earlier action no longer runs.
void EnterEnGrilla(platform::FlexGrid* grilla, std::function<void(int fila)> accion)
{
    grilla->installEventFilter(new FiltroEnter(grilla, std::move(accion)));
}

void atrapaAnomalia(const QString& ventana, const char* origen, const std::function<void()>& accion)
{
    auto alerta = [](const QString& numero, const QString& descripcion, const QString& fuente) {
        platform::dialogs().message(platform::MessageRequest{
            QStringLiteral("Alerta: %1\n%2\n%3").arg(numero, descripcion, fuente), QStringLiteral("ALERTA DE ANOMALÍA"),
            platform::Icon::Warning, platform::Buttons::Ok, {}});
    };
    // The source shown when the error brings none of its own: window "Caja" and origin
    // "BuscaApoderado" give "Caja.BuscaApoderado".
    const QString fuente = ventana + QLatin1Char('.') + QString::fromLatin1(origen);
    try {
        accion();
    } catch (const ErrorFinanzas& e) {
        if (e.tieneAviso())  // said as the one who must mend it needs it, without the anomaly's numbers
            platform::dialogs().message(e.aviso());
        else
            alerta(QString::number(e.numero()), e.descripcion(), e.origen().isEmpty() ? fuente : e.origen());
    } catch (const platform::DbError& e) {
        // Database errors show the server's native code as their number, and the general handler
        // comes last so that it can't take them first.
        alerta(QString::number(e.nativeCode()), e.message(), fuente);
    } catch (const std::exception& e) {
        alerta(QStringLiteral("5"), QString::fromUtf8(e.what()), fuente);
    }
}

}  // namespace kalmeo::finance
