#pragma once
// What the admission windows share on screen: the combo boxes of code lists and their choice by
// code or text, the required-field test, the report of a failed check, the upper-case boxes, the
// RUT entry pair, the failure report of an event and the opening of the withdrawal window.

#include "common/listas.h"
#include "platform/messages.h"
#include "students/admissions/apoderado.h"
#include "students/admissions/padres.h"

#include <QObject>
#include <QString>

#include <functional>
#include <utility>
#include <vector>

class QComboBox;
class QLineEdit;
class QPushButton;
class QWidget;

namespace kalmeo::students {

// CargaCombo: one item per entry, its code as the item's data.
void CargaCombo(QComboBox& combo, const std::vector<common::ItemCodigo>& items);
// The item whose code (compared as numbers when both are) or text equals the value; the first item
// when none does.
void SeleccionaCodigo(QComboBox& combo, const QString& codigo);
void SeleccionaTexto(QComboBox& combo, const QString& texto);
QString CodigoElegido(const QComboBox& combo);

// Creates a child widget named as its control.
template <typename W, typename... Args>
W* crea(QWidget* padre, const char* nombre, Args&&... args)
{
    auto* w = new W(std::forward<Args>(args)..., padre);
    w->setObjectName(QString::fromLatin1(nombre));
    return w;
}

// Every character typed into the box goes in in upper case.
void Mayusculas(QLineEdit* caja);
// Only the characters the predicate accepts can be typed (pasted text is filtered the same way).
void FiltraTeclas(QLineEdit* caja, std::function<bool(QChar)> acepta);

// Shows the failure's messages in order and puts the focus on its control (found by name).
void MuestraFalla(QWidget* ventana, const FallaValidacion& falla);

// Runs an event's work; a failure is told through the common failure report and the window stays
// as it was.
void Atrapa(QWidget* ventana, const std::function<void()>& trabajo);

// A control that comes and goes keeps its place, so the window around it does not jump.
void ReservaLugar(QWidget* control);

// The hub a step window belongs to: the window's own name and captions, the student the hub
// stands on (RUN and name), the hub's check again when the window closes, and whether a "#PJE#"
// profile is refused the save. The registration hub by default; the student record hub gives its own,
// with its own save of the parents' window (none: the registration's).
struct HubFicha {
    QString ventana, titulo, grabar;
    std::function<std::pair<QString, QString>()> alumno;
    std::function<void()> alCerrar;
    bool rechazaPerfil = false;
    std::function<GrabacionPadres(const SolicitudPadres&)> guardaPadres;
};
HubFicha HubInscripcion(const char* ventana, const char* titulo, const char* grabar);
// The refusal of a save to a "#PJE#" profile, when the hub asks for it: true when refused (and said).
bool RechazaPerfil(const HubFicha& hub);

// The foot of a file's step window under its panel: the notice (a stretch when there is none),
// "Command1" with the save's caption and the cancel button, named as given, which closes the window.
struct PieFicha {
    QPushButton* guardar;
    QPushButton* cancelar;
};
PieFicha ArmaVentanaFicha(QWidget* ventana, QWidget* panel, const QString& aviso, const QString& guardar,
                          const char* cancelar);

// Opens the withdrawal window for the applicant and step given by its opener.
void AbreRenuncia(const QString& run, const QString& etapa);

// The two boxes of a RUT (body and check digit) with the entry rules of the applicant file.
class EntradaRut : public QObject {
    Q_OBJECT
public:
    struct Mensajes {
        platform::MessageRequest invalido;  // a short body, or a wrong digit when leaving a box
        std::optional<platform::MessageRequest> digitoErroneo;  // leaving the digit box; default: invalido
        bool vaciaConDigitoErroneo = true;
    };
    EntradaRut(QLineEdit* cuerpo, QLineEdit* digito, Mensajes mensajes, QObject* padre = nullptr);

    QString rut() const;  // body, "-", digit
    void limpia();
    void carga(const QString& rutGuardado);  // split before the dash

    // The entry's steps, as the keys and the focus run them.
    void enterEnCuerpo();
    void saleDeCuerpo();
    void saleDeDigito();

signals:
    // A check digit that matches its body was confirmed.
    void confirmado(const QString& rut);

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void rechaza(const platform::MessageRequest& mensaje, bool vacia);
    QLineEdit* cuerpo_;
    QLineEdit* digito_;
    Mensajes mensajes_;
};

}  // namespace kalmeo::students
