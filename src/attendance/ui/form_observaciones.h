#pragma once
// The annotation windows on one layout: Form_observaciones ("Observaciones y situaciones
// disciplinarias") lists a course's students with their counts per type and records an annotation
// (double-click or "Nueva", then "Grabar"); Form_observacion_borrar ("Modificar Borrar
// Observaciones") lists the course's annotations, "M" opens one for change and "B" deletes one.
//
// The course comes from the shared course picker; the year an annotation takes is the year of the
// course listed at "Ver", whatever the year list shows when it is saved.

#include "attendance/disciplina.h"

#include <QWidget>

#include <optional>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

namespace kalmeo::common {
class SelectorCursoUi;
}
namespace kalmeo::platform {
class FlexGrid;
}

namespace kalmeo::attendance {

enum class ModoObservaciones { Registrar, Modificar };

class Form_observaciones : public QWidget {
    Q_OBJECT
public:
    explicit Form_observaciones(ModoObservaciones modo = ModoObservaciones::Registrar, QWidget* parent = nullptr);
    // Fills the course lists up to the clock's year (`agnoReloj` 0: the workstation's clock).
    void abre(int agnoReloj = 0);

    common::SelectorCursoUi* Frame1;
    QPushButton* Command1;
    platform::FlexGrid* MSFlexGrid1;
    QPushButton* cmdEdSectores = nullptr;  // "Nueva": the entry window only
    QGroupBox* Frame_agregar;
    QLineEdit* txt_rut;
    QLineEdit* txt_nombre;
    QComboBox* cb_observacion;
    QPlainTextEdit* txt_observacion;
    QPushButton* cmd_grabar;
    QPushButton* cmd_cerrar;
    QPushButton* Command2;
    QPushButton* cmd_salir;
    QProgressBar* pgBar;

    void Command1_Click();
    void abreEntrada();          // double-click, "Nueva"
    void teclaGrilla(QChar c);   // "M", "B" in the change window
    void cmd_grabar_Click();
    void cmd_cerrar_Click();
    void exporta(const QString& ruta = {});

    // The listed course (after "Ver").
    const std::optional<CursoDisciplina>& cursoListado() const { return listado_; }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void lista();
    void cierraEntrada();
    bool filaListada() const;

    ModoObservaciones modo_;
    std::optional<CursoDisciplina> listado_;
    std::optional<qint64> abierta_;  // the annotation "M" opened
};

}  // namespace kalmeo::attendance
