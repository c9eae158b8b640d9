#pragma once
// Form_licencias ("Registro de Licencias"): the medical leaves of the working year, the panel that
// adds one or changes the one picked ("Modificar" keeps the stored values of the row selected when
// it was pressed, which "Aceptar" then matches), "Eliminar" and the list's workbook
// (attendance/licencias.h).

#include "attendance/licencias.h"

#include <QWidget>

#include <optional>

class QComboBox;
class QDateEdit;
class QGroupBox;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace kalmeo::platform {
class FlexGrid;
}

namespace kalmeo::attendance {

class Form_licencias : public QWidget {
    Q_OBJECT
public:
    explicit Form_licencias(QWidget* parent = nullptr);

    // Loads the list. A failure to read throws platform::DbError: the window does not open.
    void abre();

    QGroupBox* Frame1;
    platform::FlexGrid* grid_licencias;
    QPushButton* cmd_agregar;
    QPushButton* cmd_modificar;
    QPushButton* cmd_eliminar;
    QPushButton* Command1;
    QPushButton* cmd_salir;
    QProgressBar* pgbar;
    QGroupBox* frame_licencias;
    QLineEdit* txt_ci_alu;
    QComboBox* cb_agno;
    QDateEdit* dtp_desde;
    QDateEdit* dtp_hasta;
    QLineEdit* txt_folio;
    QLineEdit* txt_motivo;
    QPushButton* cmd_aceptar;
    QPushButton* cmd_cancelar;

    QString rutaExportacion;  // empty: a new file in the documents folder, then opened

    void cmd_agregar_Click();
    void cmd_modificar_Click();
    void cmd_aceptar_Click();
    void cmd_eliminar_Click();
    void Command1_Click();

private:
    void cargaLista();
    std::optional<data::Licencia> seleccionada() const;

    int anno_ = 0;
    platform::RecordSet lista_;
    std::optional<data::Licencia> original_;  // the leave "Modificar" took; none while adding
};

}  // namespace kalmeo::attendance
