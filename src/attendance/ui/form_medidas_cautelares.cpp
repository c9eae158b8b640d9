/*
 * Keeps one student's precautionary measures: a search fills the grid, and an entry frame below it
 * adds, edits or deletes. Three fields tie the steps together: ids_ gives the database id of each
 * grid row, idCargado_ the measure in the frame, and modo_ what the save button will do. Loading a
 * row sets the last two, saving hands them to GuardaMedida with the contents of the boxes, and
 * closing the frame resets the id and reads the list again. Grid and ids_ must change together, or
 * a row would open another measure.
 */
#include "attendance/ui/form_medidas_cautelares.h"

#include "attendance/ui/medidas_comunes.h"
#include "common/lookups.h"
#include "common/ui/anchos.h"
#include "common/ui/avisos.h"
#include "common/ui/cierre.h"
#include "platform/ui/date_box.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/grid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace kalmeo::attendance {

namespace {

// The object name matters beyond styling: after a refused save, cmd_grabar_Click finds the control
// to focus by the name set here. It must therefore match the names that GuardaMedida reports.
template <typename W>
W* nombraMedida(W* w, const char* nombre)
{
    w->setObjectName(QString::fromLatin1(nombre));
    return w;
}

}  // namespace

Form_medidas_cautelares::Form_medidas_cautelares(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Form_medidas_cautelares"));
    setWindowTitle(QStringLiteral("Medidas Cautelares"));
    alumno = new BusquedaAlumnoMedidas(QStringLiteral("Datos del Alumno"), this);
    MSFlexGrid1 = nombraMedida(new platform::FlexGrid(this), "MSFlexGrid1");
    cmd_nuevo = nombraMedida(new QPushButton(QStringLiteral("Nuevo"), this), "cmd_nuevo");
    cmd_editar = nombraMedida(new QPushButton(QStringLiteral("&Editar"), this), "cmd_editar");
    cmd_eliminar = nombraMedida(new QPushButton(QStringLiteral("Eliminar"), this), "cmd_eliminar");
    Command2 = nombraMedida(new QPushButton(QStringLiteral("Exportar Excel"), this), "Command2");
    btn_Cancelar = nombraMedida(new QPushButton(QStringLiteral("Cancelar"), this), "btn_Cancelar");
    pgbar = nombraMedida(new QProgressBar(this), "pgbar");

    Frame_ingreso = nombraMedida(new QGroupBox(QStringLiteral("Ingreso de medidas cautelares:"), this), "Frame_ingreso");
    auto* f = Frame_ingreso;
    txt_rut = nombraMedida(new QLineEdit(f), "txt_rut");
    txt_ape_pat = nombraMedida(new QLineEdit(f), "txt_ape_pat");
    txt_ape_mat = nombraMedida(new QLineEdit(f), "txt_ape_mat");
    txt_nombres = nombraMedida(new QLineEdit(f), "txt_nombres");
    txt_direccion = nombraMedida(new QLineEdit(f), "txt_direccion");
    txt_tribunal = nombraMedida(new QLineEdit(f), "txt_tribunal");
    txt_orden_por = nombraMedida(new QLineEdit(f), "txt_orden_por");
    txt_dias_hab = nombraMedida(new QLineEdit(f), "txt_dias_hab");
    txt_observacion = nombraMedida(new QPlainTextEdit(f), "txt_observacion");
    cb_comuna = nombraMedida(new QComboBox(f), "cb_comuna");
    cb_comuna->setEditable(true);
    cb_permanente = nombraMedida(new QComboBox(f), "cb_permanente");
    cb_permanente->addItems({QStringLiteral("SI"), QStringLiteral("NO")});
    dtp_fecha = nombraMedida(new platform::DateBox(f), "dtp_fecha");
    chk_fin = nombraMedida(new QCheckBox(f), "chk_fin");
    dtp_fin = nombraMedida(new platform::DateBox(f), "dtp_fin");
    // One format for both dates, with the day first whatever the system's locale.
    for (QDateEdit* d : {dtp_fecha, dtp_fin}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    }
    cmd_grabar = nombraMedida(new QPushButton(QStringLiteral("Grabar"), f), "cmd_grabar");
    btn_cerrar = nombraMedida(new QPushButton(QStringLiteral("Cancelar"), f), "btn_cerrar");
    // Boxes hold no more than their columns.
    const std::pair<QLineEdit*, int> anchos[] = {{txt_rut, 15},      {txt_ape_pat, 50},   {txt_ape_mat, 50},
                                                 {txt_nombres, 100}, {txt_direccion, 150}, {txt_tribunal, 100},
                                                 {txt_orden_por, 100}, {txt_dias_hab, 20}};
    for (const auto& [caja, ancho] : anchos)
        common::LimitaCaja(caja, ancho);

    auto* g = new QGridLayout(f);
    // Puts the label in column c and its control in c + 1, which is why the calls use columns 0
    // and 2. Labels are read as UTF-8 because some carry accents.
    const auto fila = [&](int r, int c, const char* etiqueta, QWidget* w) {
        g->addWidget(new QLabel(QString::fromUtf8(etiqueta), f), r, c);
        g->addWidget(w, r, c + 1);
    };
    fila(0, 0, "R.U.N.", txt_rut);
    fila(1, 0, "Apellido Paterno:", txt_ape_pat);
    fila(2, 0, "Apellido Materno:", txt_ape_mat);
    fila(3, 0, "Nombres:", txt_nombres);
    fila(4, 0, "Dirección:", txt_direccion);
    fila(5, 0, "Comuna:", cb_comuna);
    fila(0, 2, "Tribunal:", txt_tribunal);
    fila(1, 2, "Orden por:", txt_orden_por);
    fila(2, 2, "Fecha Inicio:", dtp_fecha);
    // The end date and the number of days each need two widgets in one cell, so they are laid out
    // by hand instead of through fila.
    auto* fin = new QHBoxLayout;
    fin->addWidget(chk_fin);
    fin->addWidget(dtp_fin);
    g->addWidget(new QLabel(QStringLiteral("Fecha Termino:"), f), 3, 2);
    g->addLayout(fin, 3, 3);
    g->addWidget(new QLabel(QStringLiteral("TIEMPO MEDIDA CAUTELAR:"), f), 4, 2);
    auto* dias = new QHBoxLayout;
    dias->addWidget(txt_dias_hab);
    dias->addWidget(new QLabel(QStringLiteral("DIAS HÁBILES"), f));
    g->addLayout(dias, 4, 3);
    fila(5, 2, "Permamente:", cb_permanente);
    fila(6, 0, "Observación:", txt_observacion);
    g->addWidget(cmd_grabar, 7, 2);
    g->addWidget(btn_cerrar, 7, 3);
    Frame_ingreso->hide();

    auto* medidas = new QGroupBox(QStringLiteral("Medidas Cautelares contra las siguientes personas:"), this);
    auto* lm = new QVBoxLayout(medidas);
    lm->addWidget(MSFlexGrid1);
    auto* botones = new QHBoxLayout;
    // The casts give the braced list a single element type; the loop could not deduce one from
    // mixed button and progress bar pointers.
    for (QWidget* w : {static_cast<QWidget*>(cmd_nuevo), static_cast<QWidget*>(cmd_editar),
                       static_cast<QWidget*>(cmd_eliminar), static_cast<QWidget*>(Command2),
                       static_cast<QWidget*>(pgbar), static_cast<QWidget*>(btn_Cancelar)})
        botones->addWidget(w);
    auto* todo = new QVBoxLayout(this);
    todo->addWidget(alumno);
    todo->addWidget(medidas);
    todo->addLayout(botones);
    todo->addWidget(Frame_ingreso);
    MSFlexGrid1->setRows(2);
    MSFlexGrid1->setCols(2);

    connect(alumno->btn_Ver, &QPushButton::clicked, this, [this] { btn_Ver_Click(); });
    // ids_ is emptied along with the grid. Were it kept, the blank row left on screen would still
    // lead to a measure of the student before. The entry frame closes too, as its contents
    // belonged to that student.
    connect(alumno, &BusquedaAlumnoMedidas::otroAlumno, this, [this] {
        limpia_controles();
        MSFlexGrid1->clear();
        MSFlexGrid1->setRows(2);
        MSFlexGrid1->setCols(2);
        ids_.clear();
        Frame_ingreso->hide();
    });
    connect(cmd_nuevo, &QPushButton::clicked, this, [this] { cmd_nuevo_Click(); });
    // Edit and delete load the row in the same way and differ just in the mode; nothing is deleted
    // until the frame's own button is pressed.
    connect(cmd_editar, &QPushButton::clicked, this, [this] { carga(ModoMedida::Editar); });
    connect(cmd_eliminar, &QPushButton::clicked, this, [this] { carga(ModoMedida::Eliminar); });
    connect(MSFlexGrid1, &platform::FlexGrid::cellDoubleClicked, this, [this] { carga(ModoMedida::Editar); });
    connect(cmd_grabar, &QPushButton::clicked, this, [this] { cmd_grabar_Click(); });
    connect(btn_cerrar, &QPushButton::clicked, this, [this] { btn_cerrar_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { exporta(); });
    connect(btn_Cancelar, &QPushButton::clicked, this, [this] { common::CierraVentana(this); });
    // toggled fires on a change of state alone, so code that leaves the box as it was must set
    // dtp_fin itself, as limpia_controles does.
    connect(chk_fin, &QCheckBox::toggled, dtp_fin, &QDateEdit::setEnabled);
    limpia_controles();
}

// addItems appends, so a second call would list each commune twice. The read is not guarded here,
// and its error goes to the caller. The boxes are reset afterwards because a combo that was empty
// may select its first entry when filled.
void Form_medidas_cautelares::abre()
{
    cb_comuna->addItems(ComunasMedidas(common::mainConnection()));
    limpia_controles();
}

void Form_medidas_cautelares::limpia_controles()
{
    for (QLineEdit* c : {txt_rut, txt_ape_pat, txt_ape_mat, txt_nombres, txt_direccion, txt_tribunal, txt_orden_por,
                         txt_dias_hab})
        c->clear();
    txt_observacion->clear();
    // Dropping the selection is not enough: with the index already at -1, a commune typed by hand
    // would stay in the box, so the text is cleared as well.
    cb_comuna->setCurrentIndex(-1);
    cb_comuna->setEditText({});
    dtp_fecha->setDate(QDate::currentDate());
    dtp_fin->setDate(QDate::currentDate());
    // The end date holds today's date but counts for nothing while this box is unchecked;
    // formulario then returns an empty date.
    chk_fin->setChecked(false);
    dtp_fin->setEnabled(false);
    cb_permanente->setCurrentText(QStringLiteral("NO"));
}

// The save and close buttons are left out on purpose of the list, so a deletion can still be
// confirmed or abandoned while the boxes are locked.
void Form_medidas_cautelares::habilitaEntrada(bool si)
{
    for (QWidget* w : std::initializer_list<QWidget*>{txt_rut, txt_ape_pat, txt_ape_mat, txt_nombres, txt_direccion,
                                                     txt_tribunal, txt_orden_por, txt_dias_hab, txt_observacion,
                                                     cb_comuna, cb_permanente, dtp_fecha, chk_fin})
        w->setEnabled(si);
    // The end date needs both conditions: unlocking the frame must not open it for a measure
    // without an end.
    dtp_fin->setEnabled(si && chk_fin->isChecked());
}

// ids_ is assigned after both the query and the fill have returned. If the query throws, the
// earlier rows and their ids stay as they were, still in step.
void Form_medidas_cautelares::muestra()
{
    common::AtrapaEnVentana(this, [this] {
        ids_ = LlenaGrillaMedidas(*MSFlexGrid1, MedidasAlumno(alumno->rut(), common::mainConnection()));
    });
}

void Form_medidas_cautelares::btn_Ver_Click() { muestra(); }

void Form_medidas_cautelares::cmd_nuevo_Click()
{
    limpia_controles();
    modo_ = ModoMedida::Grabar;
    cmd_grabar->setText(QStringLiteral("Grabar"));
    Frame_ingreso->show();
}

void Form_medidas_cautelares::carga(ModoMedida modo)
{
    // Row 0 is the heading, so grid row n belongs to ids_[n - 1]. With three measures, rows 1 to 3
    // are accepted and row 3 reads ids_[2]; with ids_ empty, the blank row is ignored.
    const int fila = MSFlexGrid1->row();
    if (fila < 1 || fila > int(ids_.size()))
        return;
    const qint64 id = ids_[size_t(fila - 1)];
    common::AtrapaEnVentana(this, [&] {
        // The measure is read afresh by its id instead of being taken from the grid, so the boxes
        // show the stored values of now. If it was deleted since the listing, the frame and its
        // state are left untouched.
        const auto f = CargaMedida(id, common::mainConnection());
        if (!f) {
            platform::msgBox(kMedidaYaNoExiste, platform::Icon::Information);
            return;
        }
        txt_rut->setText(f->run_mc);
        txt_ape_pat->setText(f->ape_pat_mc);
        txt_ape_mat->setText(f->ape_mat_mc);
        txt_nombres->setText(f->nombres_mc);
        txt_direccion->setText(f->dir_mc);
        txt_tribunal->setText(f->tribunal_mc);
        txt_orden_por->setText(f->orden_por_mc);
        txt_dias_hab->setText(f->dias_hab_mc);
        txt_observacion->setPlainText(f->observacion_mc);
        // Set as text instead of by index, so a stored commune that is missing from the list still
        // shows.
        cb_comuna->setEditText(f->comuna);
        dtp_fecha->setDate(f->fecha_inicio_mc.isValid() ? f->fecha_inicio_mc : QDate::currentDate());
        // An absent end date becomes an unchecked box, which formulario turns back into an empty
        // date, so editing another field does not give the measure an end.
        chk_fin->setChecked(f->fecha_termino_mc.isValid());
        dtp_fin->setDate(f->fecha_termino_mc.isValid() ? f->fecha_termino_mc : QDate::currentDate());
        cb_permanente->setCurrentText(f->permanente);
        idCargado_ = id;
        modo_ = modo;
        cmd_grabar->setText(modo == ModoMedida::Eliminar ? QStringLiteral("Eliminar") : QStringLiteral("Editar"));
        // Has to follow the setting of chk_fin, because habilitaEntrada reads that box to decide
        // on the end date.
        habilitaEntrada(modo != ModoMedida::Eliminar);
        Frame_ingreso->show();
    });
}

// Takes the boxes as they stand, without trimming or checking; refusals come from GuardaMedida.
FormularioMedida Form_medidas_cautelares::formulario() const
{
    FormularioMedida f;
    f.run_mc = txt_rut->text();
    f.ape_pat_mc = txt_ape_pat->text();
    f.ape_mat_mc = txt_ape_mat->text();
    f.nombres_mc = txt_nombres->text();
    f.dir_mc = txt_direccion->text();
    f.comuna = cb_comuna->currentText();
    f.tribunal_mc = txt_tribunal->text();
    f.orden_por_mc = txt_orden_por->text();
    f.dias_hab_mc = txt_dias_hab->text();
    f.observacion_mc = txt_observacion->toPlainText();
    f.permanente = cb_permanente->currentText();
    f.fecha_inicio_mc = dtp_fecha->date();
    f.fecha_termino_mc = chk_fin->isChecked() ? dtp_fin->date() : QDate();
    return f;
}

void Form_medidas_cautelares::cmd_grabar_Click()
{
    std::optional<FalloMedida> fallo;
    bool escrito = false;
    common::AtrapaEnVentana(this, [&] {
        fallo = GuardaMedida(modo_, idCargado_, alumno->rut(), formulario(), common::mainConnection());
        // Reached when GuardaMedida returns at all, even with a refusal in fallo; it stays false
        // after an exception. In that case the frame remains open with what was typed.
        escrito = true;
    });
    if (!escrito)
        return;
    if (fallo) {
        platform::dialogs().message(fallo->aviso);
        if (auto* w = Frame_ingreso->findChild<QWidget*>(fallo->control))
            w->setFocus();
        // Other refusals keep the frame open for correction. A measure that no longer exists
        // cannot be corrected, so the frame closes and the list is read again.
        if (fallo->aviso.text != kMedidaYaNoExiste)
            return;
    }
    btn_cerrar_Click();
}

void Form_medidas_cautelares::btn_cerrar_Click()
{
    // Clearing comes before enabling: it unchecks chk_fin, which habilitaEntrada consults.
    // Cancelling follows this same path, so it too refreshes the list.
    limpia_controles();
    Frame_ingreso->hide();
    habilitaEntrada(true);
    dtp_fin->setEnabled(false);
    idCargado_ = 0;
    muestra();
}

void Form_medidas_cautelares::exporta(const QString& ruta) { ExportaGrillaMedidas(this, *MSFlexGrid1, pgbar, ruta); }

}  // namespace kalmeo::attendance
