/*
 * Keeps the medical or other leave records of the working year: a grid lists them, and a side
 * panel adds or changes one. The caller runs abre after construction to set the year, fill the
 * year box and load the list. lista_ is the data behind the grid, and a selection is a grid row
 * translated to a record of it. original_ tells the panel's two uses apart: empty for a new
 * record, set for a change. After saving or deleting, the list is read again from the database.
 */
#include "attendance/ui/form_licencias.h"

#include "attendance/informes_asistencia.h"
#include "common/login_state.h"
#include "common/lookups.h"
#include "common/ui/anchos.h"
#include "common/ui/avisos.h"
#include "common/ui/cierre.h"
#include "common/ui/documentos.h"
#include "common/ui/grilla_consulta.h"
#include "common/ui/listas.h"
#include "data/alumnos_vigentes.h"
#include "platform/ui/date_box.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/grid.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace kalmeo::attendance {

namespace {

// Names the widget and returns it with its own type, so creation and naming fit in one assignment.
// The names matter beyond display: cmd_aceptar_Click looks up the control to focus by them.
template <typename W>
W* nombraLicencias(W* w, const char* nombre)
{
    w->setObjectName(QString::fromLatin1(nombre));
    return w;
}

}  // namespace

Form_licencias::Form_licencias(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Form_licencias"));
    setWindowTitle(QStringLiteral("Registro de Licencias"));
    Frame1 = nombraLicencias(new QGroupBox(QStringLiteral("Listado de Licencias"), this), "Frame1");
    grid_licencias = nombraLicencias(new platform::FlexGrid(Frame1), "grid_licencias");
    cmd_agregar = nombraLicencias(new QPushButton(QStringLiteral("Agregar"), Frame1), "cmd_agregar");
    cmd_modificar = nombraLicencias(new QPushButton(QStringLiteral("Modificar"), Frame1), "cmd_modificar");
    cmd_eliminar = nombraLicencias(new QPushButton(QStringLiteral("Eliminar"), Frame1), "cmd_eliminar");
    Command1 = nombraLicencias(new QPushButton(QStringLiteral("Exportar Excel"), Frame1), "Command1");
    cmd_salir = nombraLicencias(new QPushButton(QStringLiteral("Salir"), Frame1), "cmd_salir");
    pgbar = nombraLicencias(new QProgressBar(Frame1), "pgbar");
    frame_licencias = nombraLicencias(new QGroupBox(QStringLiteral("Ingresar licencia"), this), "frame_licencias");
    txt_ci_alu = nombraLicencias(new QLineEdit(frame_licencias), "txt_ci_alu");
    common::LimitaCaja(txt_ci_alu, 15);
    cb_agno = nombraLicencias(new QComboBox(frame_licencias), "cb_agno");
    cb_agno->setEditable(true);
    dtp_desde = nombraLicencias(new platform::DateBox(QDate::currentDate(), frame_licencias), "dtp_desde");
    dtp_hasta = nombraLicencias(new platform::DateBox(QDate::currentDate(), frame_licencias), "dtp_hasta");
    txt_folio = nombraLicencias(new QLineEdit(frame_licencias), "txt_folio");
    common::LimitaCaja(txt_folio, 9);
    txt_motivo = nombraLicencias(new QLineEdit(frame_licencias), "txt_motivo");
    common::LimitaCaja(txt_motivo, 100);
    cmd_aceptar = nombraLicencias(new QPushButton(QStringLiteral("Aceptar"), frame_licencias), "cmd_aceptar");
    cmd_cancelar = nombraLicencias(new QPushButton(QStringLiteral("Cancelar"), frame_licencias), "cmd_cancelar");

    auto* botones = new QHBoxLayout;
    for (QPushButton* b : {cmd_agregar, cmd_modificar, cmd_eliminar, Command1, cmd_salir})
        botones->addWidget(b);
    auto* lista = new QVBoxLayout(Frame1);
    lista->addWidget(grid_licencias);
    lista->addLayout(botones);
    lista->addWidget(pgbar);
    auto* campos = new QFormLayout(frame_licencias);
    campos->addRow(QStringLiteral("Rut. Alumno"), txt_ci_alu);
    campos->addRow(QStringLiteral("Año"), cb_agno);
    campos->addRow(QStringLiteral("Fecha desde"), dtp_desde);
    campos->addRow(QStringLiteral("Fecha hasta"), dtp_hasta);
    campos->addRow(QStringLiteral("Folio"), txt_folio);
    campos->addRow(QStringLiteral("Motivo"), txt_motivo);
    campos->addRow(cmd_aceptar, cmd_cancelar);
    auto* todo = new QHBoxLayout(this);
    todo->addWidget(Frame1);
    todo->addWidget(frame_licencias);
    // The panel starts hidden; adding or modifying shows it, and cancelling or a completed save
    // hides it.
    frame_licencias->hide();

    connect(cmd_agregar, &QPushButton::clicked, this, [this] { cmd_agregar_Click(); });
    connect(cmd_modificar, &QPushButton::clicked, this, [this] { cmd_modificar_Click(); });
    connect(cmd_eliminar, &QPushButton::clicked, this, [this] { cmd_eliminar_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(cmd_aceptar, &QPushButton::clicked, this, [this] { cmd_aceptar_Click(); });
    // Cancelling leaves original_ as it was. That has no effect later, because both ways of
    // showing the panel again set it or clear it first.
    connect(cmd_cancelar, &QPushButton::clicked, this, [this] { frame_licencias->hide(); });
    connect(cmd_salir, &QPushButton::clicked, this, [this] { common::CierraVentana(this); });
}

void Form_licencias::abre()
{
    anno_ = common::loginState().AnnoActual.toInt();
    const AjustesInformes ajustes = LeeAjustesInformes(common::mainConnection());
    // Offers years up to the one after the working year: from 2020 with a working year of 2024,
    // the entries are 2020 to 2025. Entries are appended without clearing the box, so abre is
    // meant to run once per window.
    for (int anno = ajustes.primerAnnoLicencias; anno <= anno_ + 1; ++anno)
        cb_agno->addItem(QString::number(anno));
    cargaLista();
}

void Form_licencias::cargaLista()
{
    // Replaces the records before the grid is filled from them; the two must stay in step because
    // seleccionada goes from one to the other by position.
    lista_ = ListaLicencias(anno_, common::mainConnection());
    grid_licencias->clear();
    // Leaves the heading row and one blank row, which is what remains on show when the year has no
    // records.
    grid_licencias->setRows(2);
    if (!lista_.isEmpty())
        common::LlenaGrillaRecordset(*grid_licencias, lista_);
    // Nothing is selected until the user picks a row.
    grid_licencias->setRow(0);
    // The panel's dates return to today with each reload, including the one that follows a save.
    dtp_desde->setDate(QDate::currentDate());
    dtp_hasta->setDate(QDate::currentDate());
}

std::optional<data::Licencia> Form_licencias::seleccionada() const
{
    const int fila = grid_licencias->row();
    // Row 0 is the heading, so grid rows count from 1 and records from 0. With three records, rows
    // 1 to 3 give records 0 to 2; row 0, or the blank row of an empty list, gives no selection.
    if (fila < 1 || fila > lista_.recordCount())
        return std::nullopt;
    return LicenciaDeFila(lista_, fila - 1);
}

void Form_licencias::cmd_agregar_Click()
{
    // An empty original_ is what makes the next save an insertion. Without this, a record left
    // from an earlier change would be passed to GuardaLicencia as the one to modify.
    original_.reset();
    frame_licencias->setTitle(QStringLiteral("Ingresar licencia"));
    txt_ci_alu->clear();
    cb_agno->setCurrentText(QString::number(anno_));
    dtp_desde->setDate(QDate::currentDate());
    dtp_hasta->setDate(QDate::currentDate());
    txt_folio->clear();
    txt_motivo->clear();
    frame_licencias->show();
}

void Form_licencias::cmd_modificar_Click()
{
    const auto l = seleccionada();
    if (!l)
        return;
    // Keeps the record as it was read, since the user may then edit any of its fields and
    // GuardaLicencia still needs to know which one is being changed.
    original_ = l;
    txt_ci_alu->setText(l->ciAlu);
    // The box is editable, so a year outside its list is still shown.
    cb_agno->setCurrentText(QString::number(l->agno));
    dtp_desde->setDate(l->desde);
    dtp_hasta->setDate(l->hasta);
    txt_motivo->setText(l->motivo);
    txt_folio->setText(QString::number(l->folio));
    frame_licencias->setTitle(QStringLiteral("Modificar Licencia"));
    frame_licencias->show();
}

void Form_licencias::cmd_aceptar_Click()
{
    common::AtrapaEnVentana(this, [this] {
        // Takes the boxes as typed; year, student and folio are still text here, and
        // ValidaLicencia judges them before anything is saved.
        PanelLicencia p{cb_agno->currentText(), txt_ci_alu->text(), dtp_desde->date(), dtp_hasta->date(), txt_motivo->text(),
                        txt_folio->text()};
        auto& cn = common::mainConnection();
        // On a failure the panel stays open with what was typed, and original_ is kept, so a
        // second attempt is still the same insertion or change.
        if (const auto falla = ValidaLicencia(p, cn)) {
            platform::msgBox(falla->mensaje, platform::Icon::Information);
            // The failure names its control by object name. Renaming a widget in the constructor
            // alone would lose the focus change, with no error to show it.
            if (QWidget* caja = findChild<QWidget*>(falla->control); caja && !falla->control.isEmpty())
                caja->setFocus();
            return;
        }
        // Noted now because original_ is cleared before the closing message is chosen.
        const bool modifica = original_.has_value();
        const ResultadoLicencia r = GuardaLicencia(p, original_, cn);
        // Reached only if saving did not throw; an exception leaves the panel open with its
        // contents.
        frame_licencias->hide();
        original_.reset();
        cargaLista();
        // The list is already reloaded, so the user sees the current records behind the message. A
        // record that no longer exists and a corrected student number have messages of their own;
        // any other result is reported as a change or an insertion.
        if (r == ResultadoLicencia::YaNoExiste)
            platform::msgBox(kLicenciaYaNoExiste, platform::Icon::Information);
        else if (r == ResultadoLicencia::RunCorregido)
            platform::msgBox(data::MensajeRunCorregido(QStringLiteral("el alumno ") + p.ciAlu.trimmed()),
                             platform::Icon::Warning);
        else
            platform::msgBox(modifica ? QStringLiteral("La licencia ha sido modificada satisfactoriamente")
                                      : QStringLiteral("La licencia ha sido ingresada satisfactoriamente"),
                             platform::Icon::Information);
    });
}

void Form_licencias::cmd_eliminar_Click()
{
    // Holds its own copy of the record, so reloading lista_ below does not affect it.
    const auto l = seleccionada();
    if (!l)
        return;
    common::AtrapaEnVentana(this, [&] {
        const ResultadoLicencia r = QuitaLicencia(*l, common::mainConnection());
        // Reloads whatever the result, so a record that had already gone also leaves the grid.
        cargaLista();
        platform::msgBox(r == ResultadoLicencia::YaNoExiste ? kLicenciaYaNoExiste
                                                            : QStringLiteral("La licencia ha sido eliminada satisfactoriamente"),
                         platform::Icon::Information);
    });
}

void Form_licencias::Command1_Click()
{
    common::AtrapaEnVentana(this, [this] {
        const QString ruta = rutaExportacion.isEmpty() ? common::RutaExportacion(QStringLiteral("Licencias")) : rutaExportacion;
        // The export gets the year and not lista_, so it does not depend on the grid's contents or
        // selection.
        ExportaLicencias(anno_, ruta, common::mainConnection());
        // A path set by the caller means the file is written there and not opened.
        if (rutaExportacion.isEmpty())
            common::AbreDocumento(ruta);
    });
}

}  // namespace kalmeo::attendance
