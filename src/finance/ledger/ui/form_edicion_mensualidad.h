#pragma once
// Form_Edicion_Mensualidad ("Edicion de Mensualidades"): a finance user corrects one fee detail of
// a student by hand (fee value, exemptions, agreement, adjustment and its reason). The guardian is
// found with the payment window's search; the save is finance/ledger/edicion_mensualidad.h's.

#include "finance/ledger/edicion_mensualidad.h"
#include "finance/ledger/ui/cabecera_apoderado.h"

#include <QWidget>

#include <vector>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace kalmeo::platform {
class FlexGrid;
}

namespace kalmeo::finance {

class BuscadorApoderado;

// The guardian, school and year heading (Frame_Apoderado … Combo1) comes from CabeceraApoderado.
class Form_Edicion_Mensualidad : public QWidget, public CabeceraApoderado {
    Q_OBJECT
public:
    explicit Form_Edicion_Mensualidad(QWidget* parent = nullptr);

    // Opening: boxes emptied, grid headings, years; the student and detail frames disabled.
    void abre();

    QGroupBox* Frame_Mensualidad;
    platform::FlexGrid* GrillaMens;
    QGroupBox* Frame_Alumnos;
    platform::FlexGrid* Grilla;
    QGroupBox* Frame_Detalle;
    platform::FlexGrid* GrillaDtll;
    QPushButton* Command5;
    QGroupBox* Frame_Edicion;
    QLabel* Label4;
    QLabel* Label5;
    QLabel* Label3;
    QLineEdit* Text3;
    QLineEdit* Text4;
    QLineEdit* Text5;
    QLineEdit* Text8;
    QLineEdit* Text7;
    QComboBox* ImageCombo1;
    QLineEdit* Text6;
    QLineEdit* Text9;
    QPushButton* Command2;
    QPushButton* Command3;

    BuscadorApoderado* buscador() const { return buscador_; }
    const std::vector<FilaEdicion>& detalles() const { return detalles_; }

    // Handlers, callable from tests.
    void eligeApoderado();
    void Combo1_Click();
    void ImageCombo2_Click();
    void Grilla_Click(int fila);
    void AbreEdicion(int fila);
    void Command2_Click();
    void Command3_Click();

private:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void atrapa(const char* origen, const std::function<void()>& accion);
    int anno() const;
    QString colegio() const;
    void CargaColegios();
    void CargaMensualidades();
    void CargaAlumnos();
    void IniciaGrillaDtll();
    void CargaDetalles();
    void marcos(bool habilitados);

    BuscadorApoderado* buscador_;
    std::vector<FilaEdicion> detalles_;
    int filaEditada_ = 0;
    bool cargando_ = false;
};

}  // namespace kalmeo::finance
