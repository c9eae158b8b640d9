/*
 * Edits the observation of one student for the working year and, where MuestraSitio says so, the
 * student's site. The embedded search widget holds the chosen student; its elegidoCambio signal
 * triggers cargaObservacion, which brings the stored values into the boxes. Command1_Click sends
 * the boxes to AsignaObservacion and shows the message it returns, and btnOtroProfesor_Click
 * clears everything for the next student.
 */
#include "students/enrolment/ui/form_observacion_registro.h"

#include "common/login_state.h"
#include "common/lookups.h"
#include "common/ui/anchos.h"
#include "platform/ui/dialogs.h"
#include "students/admissions/ui/ficha_ui.h"
#include "students/enrolment/observaciones_curso.h"
#include "students/enrolment/ui/busqueda_alumno_ui.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kalmeo::students {

Form_observacion_registro::Form_observacion_registro(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Form_observacion_registro"));
    setWindowTitle(QStringLiteral("Observación"));
    busqueda = new BusquedaAlumnoUi(VarianteBusqueda::Registro, this);
    auto* marco = crea<QGroupBox>(this, "Frame1", QStringLiteral("Asignar observación"));
    txt_observacion = crea<QPlainTextEdit>(marco, "txt_observacion");
    // The box holds no more than its column.
    common::LimitaCaja(txt_observacion, kLargoObservacion, QStringLiteral("Observación"));
    cb_ubicacion = crea<QComboBox>(marco, "cb_ubicacion");
    // Being editable, the box can show and accept a site other than the two listed ones.
    cb_ubicacion->setEditable(true);
    cb_ubicacion->addItems({QStringLiteral("PRINCIPAL"), QStringLiteral("ANEXO")});
    // Adding items selects the first one, which would otherwise propose PRINCIPAL before a student
    // is chosen.
    cb_ubicacion->setCurrentIndex(-1);
    Label3 = crea<QLabel>(marco, "Label3", QStringLiteral("Ubicación"));
    Command1 = crea<QPushButton>(this, "Command1", QStringLiteral("Asignar"));
    btnOtroProfesor = crea<QPushButton>(this, "btnOtroProfesor", QStringLiteral("Otro Alumno"));
    btn_Cancelar = crea<QPushButton>(this, "btn_Cancelar", QStringLiteral("Cancelar"));
    auto* f = new QFormLayout(marco);
    f->addRow(QStringLiteral("Observación"), txt_observacion);
    f->addRow(Label3, cb_ubicacion);
    auto* botones = new QHBoxLayout;
    botones->addWidget(Command1);
    botones->addWidget(btnOtroProfesor);
    botones->addWidget(btn_Cancelar);
    auto* v = new QVBoxLayout(this);
    v->addWidget(busqueda);
    v->addWidget(marco);
    v->addLayout(botones);
    // Label and box are shown or hidden together. This is decided once here, whereas loading and
    // saving ask MuestraSitio again each time.
    Atrapa(this, [&] {
        const bool sitio = MuestraSitio(common::mainConnection());
        cb_ubicacion->setVisible(sitio);
        Label3->setVisible(sitio);
    });
    connect(busqueda, &BusquedaAlumnoUi::elegidoCambio, this, [this] { cargaObservacion(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(btnOtroProfesor, &QPushButton::clicked, this, [this] { btnOtroProfesor_Click(); });
    connect(btn_Cancelar, &QPushButton::clicked, this, &QWidget::close);
    resize(520, 420);
}

// Runs on each elegidoCambio from the search widget and reads by the student's ciAlu and the
// login's working year, the same pair that Command1_Click saves under.
void Form_observacion_registro::cargaObservacion()
{
    // The signal may arrive with no student chosen, and elegido() is dereferenced below, so this
    // check must stay first.
    if (!busqueda->elegido())
        return;
    Atrapa(this, [&] {
        platform::Connection& cn = common::mainConnection();
        const bool sitio = MuestraSitio(cn);
        const ObservacionAlumno o =
            CargaObservacion(busqueda->elegido()->ciAlu, common::loginState().AnnoActual.toInt(), cn);
        // The site box is filled just where the site is in use; elsewhere it is hidden and its
        // content is not saved.
        if (sitio)
            cb_ubicacion->setCurrentText(o.localEscolar);
        if (o.observacion)
            txt_observacion->setPlainText(*o.observacion);
    });
}

void Form_observacion_registro::Command1_Click()
{
    Atrapa(this, [&] {
        platform::Connection& cn = common::mainConnection();
        // With no student chosen, an empty run is passed on, and the user sees whatever message
        // AsignaObservacion returns for it.
        const QString run = busqueda->elegido() ? busqueda->elegido()->ciAlu : QString();
        // The site is written only where it is shown, as the campus code reads now.
        const std::optional<QString> sitio = MuestraSitio(cn) ? std::optional<QString>(cb_ubicacion->currentText())
                                                              : std::nullopt;
        platform::dialogs().message(AsignaObservacion(run, common::loginState().AnnoActual.toInt(), sitio,
                                                      txt_observacion->toPlainText(), cn));
    });
}

void Form_observacion_registro::btnOtroProfesor_Click()
{
    busqueda->limpia();
    cb_ubicacion->setCurrentIndex(-1);
    // The text of an editable combo can be something no item holds, so it is cleared as well as
    // the selected item.
    cb_ubicacion->setCurrentText(QString());
    txt_observacion->clear();
}

}  // namespace kalmeo::students
