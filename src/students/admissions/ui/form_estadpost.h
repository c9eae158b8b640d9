#pragma once
// Form_EstadPost in its statistics mode: the frame that chooses the application year, the teaching
// type, the exam days and the output, draws the statistics by course on the printer or the
// preview, stages them and writes the bulletin from that staging.

#include "common/ui/window_opener.h"
#include "students/admissions/estadisticas.h"

#include <QPointer>
#include <QWidget>

#include <memory>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace kalmeo::platform {
class DrawingSurface;
class RecordingSurface;
}

namespace kalmeo::students {

// Draws the statistics page(s) on a surface: the establishment header, the title, the selection,
// the grid with its totals; rows that do not fit go on to a new page with title and heads again.
// `encabezado` draws the establishment header on the surface.
void DibujaEstadisticas(platform::DrawingSurface& s, const TablaEstadistica& t, const QString& fechasTexto,
                        const std::function<void(platform::DrawingSurface&)>& encabezado);

// What the date controls of the statistics and register frames hold: the chosen search, the
// single-date list and its pick, the automatic range and the pickers.
struct ControlesFechas {
    QRadioButton* const* busquedas;  // three
    QComboBox* unica;
    QCheckBox* hasta;
    QComboBox* del;
    QComboBox* al;
    QDateEdit* desde;
    QDateEdit* hastaFecha;
};
SeleccionFechas LeeControlesFechas(const ControlesFechas& c);

class Form_EstadPost : public QWidget {
    Q_OBJECT
public:
    // The window as the mode opens it; nullptr when the user may not open it (after a message).
    static QWidget* Abre(const common::OpenContext& contexto);
    explicit Form_EstadPost(QWidget* parent = nullptr);
    void abreEstadisticas();

    void cmb_anho_est_Click();
    void cmb_mod_est_Click();
    void opt_tipobusqueda_Click(int indice);
    void cmb_fechaexa_est_Click();
    void cmb_fechaexa1_est_Click();
    void btn_rep_cursos_Click();
    void btn_EnviarxMail_Click();

    SeleccionEstadistica seleccion() const;
    std::shared_ptr<platform::RecordingSurface> vistaPrevia() const { return paginas_; }

    QGroupBox* Frame_estadisticas;
    QComboBox* cmb_anho_est;
    QComboBox* cmb_mod_est;
    QGroupBox* Frame_tipobusqueda;
    QRadioButton* opt_tipobusqueda[3];
    QGroupBox* Frame_fechas_est[3];
    QComboBox* cmb_fechaexa_est;
    QCheckBox* chk_fecha;
    QComboBox* cmb_fechaexa1_est;
    QComboBox* cmb_fechaexa2_est;
    QDateEdit* dtp_fecha1_est;
    QDateEdit* dtp_fecha2_est;
    QRadioButton* Opt_destino[2];
    QComboBox* cmb_printers;
    QPushButton* btn_rep_cursos;
    QPushButton* btn_EnviarxMail;
    QPushButton* btn_can_cursos;
    QProgressBar* Progbar_estad;

private:
    void llenaFechas(int indice);
    std::shared_ptr<platform::RecordingSurface> paginas_;
    QPointer<QWidget> vista_;
};

}  // namespace kalmeo::students
