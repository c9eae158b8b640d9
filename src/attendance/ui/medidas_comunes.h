#pragma once
// What the register of precautionary measures and its listing share: the student search frame
// (name and RUT searches, the pick lists, "Ver" and "Otro Alumno"), the grid filled from a measures
// query with each row's hidden id kept apart, and the spreadsheet export of that grid.

#include "platform/database.h"

#include <QGroupBox>
#include <QString>

#include <vector>

class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;

namespace kalmeo::common {
class CajaBusqueda;
}
namespace kalmeo::platform {
class FlexGrid;
}

namespace kalmeo::attendance {

class BusquedaAlumnoMedidas : public QGroupBox {
    Q_OBJECT
public:
    explicit BusquedaAlumnoMedidas(const QString& titulo, QWidget* parent = nullptr);

    QLineEdit* txt_NombreCompleto;
    QLineEdit* txt_RutBusqueda;
    QListWidget* lst_Alumnos;
    QListWidget* lst_Rut;
    QPushButton* btn_Ver;
    QPushButton* btnOtroAlumno;

    // The chosen student's RUN (the RUT box as it stands).
    QString rut() const;
    void buscaNombre(const QString& texto);
    void buscaRut(const QString& texto);
    // A pick carries the student's RUT, so two students of one name stay apart.
    void lst_Alumnos_DblClick(int fila);
    void lst_Rut_DblClick(int fila);
    // Both boxes editable and empty, the lists hidden.
    void limpia();

signals:
    void otroAlumno();

private:
    void eligeAlumno(const QString& nombre, const QString& rut);
    common::CajaBusqueda* busquedaNombre_;
    common::CajaBusqueda* busquedaRut_;
};

// Fills the grid by the query grid's rule without the last column ("id_mc"), and gives each row's id.
std::vector<qint64> LlenaGrillaMedidas(platform::FlexGrid& grilla, const platform::RecordSet& filas);
// Writes the grid to the user's documents ("Null" an empty cell) and opens it; `ruta` given: there,
// not opened (tests).
void ExportaGrillaMedidas(QWidget* ventana, const platform::FlexGrid& grilla, QProgressBar* barra,
                          const QString& ruta = {});

}  // namespace kalmeo::attendance
