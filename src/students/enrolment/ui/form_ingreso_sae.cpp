/*
 * Maintains the SAE list: it shows the stored rows in a grid and adds, changes or deletes one
 * student through four entry boxes. Typing a full RUN triggers TxtRutAlumno_Change, which
 * normalises it and, if the student is already listed, fills the other boxes. Grabar_Click and
 * Eliminar_Click pass the boxes to the data functions, then clear the form and reload the grid.
 * Because the form also writes into the RUN box itself, the flag reescribiendo_ keeps those writes
 * from being handled as typing.
 */
#include "students/enrolment/ui/form_ingreso_sae.h"

#include "common/lookups.h"
#include "common/ui/anchos.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/grid.h"
#include "students/admissions/ui/ficha_ui.h"
#include "students/enrolment/lista_sae.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kalmeo::students {

Form_IngresoSae::Form_IngresoSae(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Form_IngresoSae"));
    setWindowTitle(kTituloSae);
    auto* datos = new QGroupBox(QStringLiteral("Datos Titular "), this);
    TxtRutAlumno = crea<QLineEdit>(datos, "TxtRutAlumno");
    cl_nombre = crea<QLineEdit>(datos, "cl_nombre");
    TxtCurso = crea<QLineEdit>(datos, "TxtCurso");
    TxtAgno = new QLineEdit(datos);
    // The object name carries the ñ, unlike the member's name, so a lookup by object name must use
    // this spelling.
    TxtAgno->setObjectName(QStringLiteral("TxtAño"));
    // Ten characters is also the length at which TxtRutAlumno_Change starts to validate, so the
    // check runs when the box is full.
    common::LimitaCaja(TxtRutAlumno, 10);
    common::LimitaCaja(cl_nombre, 50);
    common::LimitaCaja(TxtCurso, 15);
    common::LimitaCaja(TxtAgno, 4);
    auto* f = new QFormLayout(datos);
    f->addRow(QStringLiteral("RUN ALUMNO:"), TxtRutAlumno);
    f->addRow(QStringLiteral("NOMBRE ALUMNO:"), cl_nombre);
    f->addRow(QStringLiteral("CURSO:"), TxtCurso);
    f->addRow(QStringLiteral("AÑO:"), TxtAgno);

    btn_nuevo = crea<QPushButton>(this, "btn_nuevo", QStringLiteral("Nuevo"));
    btn_grabar = crea<QPushButton>(this, "btn_grabar", QStringLiteral("Grabar "));
    btn_eliminar = crea<QPushButton>(this, "btn_eliminar", QStringLiteral("Eliminar"));
    btn_limpiar = crea<QPushButton>(this, "btn_limpiar", QStringLiteral("Limpiar"));
    btn_salir = crea<QPushButton>(this, "btn_salir", QStringLiteral("Salir"));
    auto* botones = new QHBoxLayout;
    for (QPushButton* b : {btn_nuevo, btn_grabar, btn_eliminar, btn_limpiar, btn_salir})
        botones->addWidget(b);

    auto* listado = new QGroupBox(QStringLiteral("Listado de Alumnos"), this);
    grid_talleres = crea<platform::FlexGrid>(listado, "grid_talleres");
    (new QVBoxLayout(listado))->addWidget(grid_talleres);

    auto* v = new QVBoxLayout(this);
    v->addWidget(datos);
    v->addLayout(botones);
    v->addWidget(listado);

    // Saving is opened by Nuevo or by finding a listed RUN; deleting is opened only by finding
    // one.
    btn_grabar->setEnabled(false);
    btn_eliminar->setEnabled(false);

    // textChanged is emitted for changes made by code as well as by the user, unlike textEdited,
    // which is why the handler needs its flag.
    connect(TxtRutAlumno, &QLineEdit::textChanged, this, [this] { Atrapa(this, [this] { TxtRutAlumno_Change(); }); });
    connect(btn_grabar, &QPushButton::clicked, this, [this] { Atrapa(this, [this] { Grabar_Click(); }); });
    connect(btn_eliminar, &QPushButton::clicked, this, [this] { Atrapa(this, [this] { Eliminar_Click(); }); });
    connect(btn_nuevo, &QPushButton::clicked, this, [this] {
        // Nuevo differs from Limpiar only in enabling the save button after clearing the boxes.
        Limpia();
        btn_grabar->setEnabled(true);
    });
    connect(btn_limpiar, &QPushButton::clicked, this, [this] { Limpia(); });
    connect(btn_salir, &QPushButton::clicked, this, &QWidget::close);

    CargaListadoSae();
    resize(640, 520);
}

void Form_IngresoSae::CargaListadoSae()
{
    grid_talleres->clear();
    grid_talleres->setFormatString(QStringLiteral(">Run Alumno|>Nombre Alumno|>Curso|>Año"));
    // The namespace is needed: without it the name would resolve to this member function instead
    // of the free function that reads the rows.
    const std::vector<data::FilaSae> filas = students::CargaListadoSae(common::mainConnection());
    // The grid always ends with one empty row.
    grid_talleres->setRows(2 + static_cast<int>(filas.size()));
    const int anchos[] = {1500, 2500, 1800, 1000};
    for (int c = 0; c < 4; ++c) {
        grid_talleres->setColWidth(c, anchos[c]);
        grid_talleres->setColAlignment(c, c < 3 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignRight | Qt::AlignTop);
    }
    // Record i goes to row i + 1 because row 0 holds the headings. With three records the grid has
    // five rows: the headings, rows 1 to 3 filled, and row 4 empty.
    for (int i = 0; i < static_cast<int>(filas.size()); ++i) {
        const data::FilaSae& s = filas[static_cast<size_t>(i)];
        grid_talleres->setTextMatrix(i + 1, 0, s.ciAlu);
        grid_talleres->setTextMatrix(i + 1, 1, s.nombre);
        grid_talleres->setTextMatrix(i + 1, 2, s.curso);
        grid_talleres->setTextMatrix(i + 1, 3, s.agno);
    }
}

void Form_IngresoSae::TxtRutAlumno_Change()
{
    if (reescribiendo_)
        return;
    const QString texto = TxtRutAlumno->text();
    // Shorter text is taken as still being typed and is not checked, so no error appears in the
    // middle of an entry.
    if (texto.size() > 9) {
        const std::optional<QString> run = RunSae(texto);
        if (!run) {
            platform::msgBox(QStringLiteral("El Run del Alumno es incorrecto."), platform::Icon::Critical,
                             QStringLiteral("Error de Validación"));
            return;
        }
        // setText emits textChanged before it returns, so without the flag this handler would run
        // again inside itself for the normalised text.
        reescribiendo_ = true;
        TxtRutAlumno->setText(*run);
        reescribiendo_ = false;
    }
    // The box is read again here because its text may just have been replaced by the normalised
    // RUN. When no record is found, the other boxes and the buttons stay as they are, which lets a
    // new student be entered.
    if (TxtRutAlumno->text().size() >= 10 && !TxtRutAlumno->text().trimmed().isEmpty()) {
        if (const auto fila = BuscaSae(TxtRutAlumno->text(), common::mainConnection())) {
            cl_nombre->setText(fila->nombre);
            TxtCurso->setText(fila->curso);
            TxtAgno->setText(fila->agno);
            btn_eliminar->setEnabled(true);
            btn_grabar->setEnabled(true);
        }
    }
}

void Form_IngresoSae::Grabar_Click()
{
    // The values are matched to the fields by position, and the year comes before the course here,
    // the reverse of the order in the grid and on the form.
    data::FilaSae fila{TxtRutAlumno->text(), cl_nombre->text(), TxtAgno->text(), TxtCurso->text()};
    const ResultadoSae r = GrabaSae(fila, common::mainConnection());
    if (r.falla) {
        // GrabaSae may have changed the RUN in fila. When the failure points at that box, the
        // changed value is shown before the message.
        if (r.falla->control == QLatin1String("TxtRutAlumno") && fila.ciAlu != TxtRutAlumno->text())
            TxtRutAlumno->setText(fila.ciAlu);
        MuestraFalla(this, *r.falla);
        return;
    }
    platform::dialogs().message(r.aviso);
    // Reached only after a successful save; a failure returns above with the entries kept for
    // correction.
    Limpia();
    CargaListadoSae();
}

void Form_IngresoSae::Eliminar_Click()
{
    if (TxtRutAlumno->text().isEmpty()) {
        platform::msgBox(QStringLiteral("Debe Ingresar Run Alumno a Eliminar"), platform::Icon::Information, kTituloSae);
        return;
    }
    // A RUN that cannot be normalised is used exactly as typed, so the deletion can still be asked
    // for.
    const QString run = RunSae(TxtRutAlumno->text()).value_or(TxtRutAlumno->text());
    // Any answer other than Yes ends here, before anything is deleted or cleared.
    if (platform::dialogs().message(PreguntaEliminaSae(run, cl_nombre->text())) != platform::Answer::Yes)
        return;
    platform::dialogs().message(EliminaAlumnoSae(run, common::mainConnection()));
    Limpia();
    CargaListadoSae();
}

void Form_IngresoSae::Limpia()
{
    // clear() also emits textChanged, and the flag makes the handler return at once. Only the
    // boxes are emptied; the buttons keep their state.
    reescribiendo_ = true;
    TxtRutAlumno->clear();
    reescribiendo_ = false;
    cl_nombre->clear();
    TxtCurso->clear();
    TxtAgno->clear();
}

}  // namespace kalmeo::students
