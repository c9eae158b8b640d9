#pragma once
// The steps of a student's file as the registration hub (`Form_NFicha_Inscripcion`) and the student
// record hub (`Form_Ficha_Alu`) show them: the student's data, the parents, the guardian and the
// documents, each step joined to the one before by two lines shown while it is open, and the
// documents' state below them. Each button opens its step's window by name; the hub decides which
// steps are open.

#include <QGroupBox>
#include <QString>
#include <QVariant>

#include <array>
#include <initializer_list>
#include <utility>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace kalmeo::students {

class PasosFicha : public QGroupBox {
    Q_OBJECT
public:
    enum Paso { Padres, Apoderado, Documentos };
    // The windows the four buttons open, in their order.
    using Ventanas = std::array<const char*, 4>;
    PasosFicha(const QString& rotuloPadres, const Ventanas& ventanas, QWidget* padre);

    void abre(Paso paso, bool abierto);
    void cierra();  // every step after the student's
    // The documents' state shown: "TODOS OK" in green, or "FALTAN" in red.
    void muestraDocumentos(bool completos);

    QPushButton* btnAlu;
    QPushButton* btnPad;
    QPushButton* btnApo;
    QPushButton* btnDocumentos;
    std::array<QFrame*, 2> lnPad1{};
    std::array<QFrame*, 2> lnApo{};
    std::array<QFrame*, 2> lnDoc{};
    QLineEdit* Doc_Estado;
    QVBoxLayout* caja;  // the frame's rows, for what a hub shows below the state

private:
    std::array<QFrame*, 2>& lineas(Paso paso);
    QPushButton* boton(Paso paso);
};

// The hub's state of the file ("LISTO", "FALTAN DATOS") in large bold type, in its titled frame.
QLabel* EstadoFicha(QGroupBox* marco);

// The printed file of a student on screen: the template of rpt, its window's title, its selection.
void MuestraFichaImpresa(const QString& plantilla, const QString& titulo,
                         std::initializer_list<std::pair<QString, QVariant>> filtros);

}  // namespace kalmeo::students
