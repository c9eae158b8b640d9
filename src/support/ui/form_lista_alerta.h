#pragma once
// "Lista de Alertas": the follow-up list of the kind the CRM board's tile chose, built when the
// window loads, and its two workbooks.

#include <QList>
#include <QWidget>

class QGroupBox;
class QPushButton;

namespace kalmeo::platform {
class FlexGrid;
}

namespace kalmeo::support {

class Form_Lista_Alerta : public QWidget {
    Q_OBJECT
public:
    // Reads the kind the board set (students::TipoAlerta()) and builds its list; a failure is told
    // and leaves the grid empty.
    explicit Form_Lista_Alerta(QWidget* parent = nullptr);

    // "Exportar a Excel": the list with its header to a new workbook, which the desktop opens.
    void Command1_Click();
    // The rows of any grid (no header row, the row numbers in column A) saved under `ruta`; false,
    // after telling why, when it could not be written.
    bool Exportar_Excel(const QString& ruta, const platform::FlexGrid& grilla);

    int tipo() const { return tipo_; }

    QGroupBox* Frame1;
    platform::FlexGrid* MSHFlexGrid1;
    QPushButton* Cerrar;
    QPushButton* Command1;

    // Where "Exportar a Excel" writes; empty: a new file of the documents folder, then opened.
    QString rutaExportacion;

private:
    void carga();

    int tipo_ = 0;
    QList<int> columnasTexto_;
};

}  // namespace kalmeo::support
