#pragma once
// "Consulta de Solicitud" (`Form_Consulta_Solicitud`): a support request of one campus as the
// consoles listed it, read on that campus: its folio, date, user, type and text, its ticket's number
// and state and the ticket's answers; `imprimir_consulta` prints it.

#include "support/soporte.h"

#include <QWidget>

#include <memory>
#include <optional>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace kalmeo::platform {
class FlexGrid;
namespace report {
class ReportControl;
}
}  // namespace kalmeo::platform

namespace kalmeo::support {

class Form_Consulta_Solicitud : public QWidget {
    Q_OBJECT
public:
    explicit Form_Consulta_Solicitud(QWidget* parent = nullptr);
    ~Form_Consulta_Solicitud() override;

    // Reads the request of that folio on the campus of that short name and shows it; a campus not
    // reached or a folio it lacks is told, and the window is left empty. False then.
    bool generar_consulta(const QString& colegio, const QString& folio);
    // Prints the request shown (nothing when none is).
    void imprimir_consulta();

    const std::optional<SolicitudSoporte>& solicitud() const { return solicitud_; }
    platform::report::ReportControl& reporte();

    QLineEdit* txt_colegio;
    QLineEdit* txt_folio;
    QLineEdit* txt_fecha;
    QLineEdit* txt_usuario;
    QLineEdit* txt_tipo;
    QLineEdit* txt_ticket;
    QLineEdit* txt_estado;
    QPlainTextEdit* txt_solicitud;
    platform::FlexGrid* grid_respuestas;
    QPushButton* cmd_imprimir;
    QPushButton* cmd_salir;

private:
    void muestra();

    std::optional<SolicitudSoporte> solicitud_;
    std::unique_ptr<platform::report::ReportControl> reporte_;
};

}  // namespace kalmeo::support
