/*
 * Changes a student's guardian for one year. A search by name or RUN ends in eligeAlumno, which
 * shows the current guardian; cmb_cam_apo_Click remembers that guardian's RUT and name and empties
 * the form; txt_dig_apo_LostFocus checks the new RUT and opens the fields; guardar_Click
 * validates, confirms and saves. A non-empty rutApoAnterior_ marks a change under way, ocupado_
 * mutes the searches and the year list while code writes to them, and revisando_ keeps the RUT
 * check from entering itself.
 */
#include "students/enrolment/ui/form_cambio_apo_prox.h"

#include "common/lookups.h"
#include "common/ui/anchos.h"
#include "common/ui/caja_busqueda.h"
#include "common/ui/listas.h"
#include "platform/ui/dialogs.h"
#include "students/admissions/ui/ficha_ui.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace kalmeo::students {

using C = CampoCambioApoderado;
using platform::Answer;
using platform::Icon;

namespace {

// Captions and widths of the form, in the Enter order of CampoCambioApoderado.
struct DefCampo {
    C campo;
    const char* titulo;
    int largo;  // a text box's most characters; 0 for a combo
};
// The order also places the fields in the two-column grid and sets the order in which they are
// created, so moving an entry moves its field on screen.
const DefCampo kCamposCambio[] = {
    {C::Nombres, "Nombres", 30},       {C::ApellidoPaterno, "Apellido Paterno", 20},
    {C::ApellidoMaterno, "Apellido Materno", 20}, {C::Direccion, "Dirección", 40},
    {C::Comuna, "Comuna", 0},          {C::Region, "Región", 0},
    {C::Fono, "Fono", 8},              {C::Celular, "Celular", 12},
    {C::NivelEducacional, "Nivel Educacional", 0}, {C::Parentesco, "Parentesco Alumno", 0},
    {C::Ocupacion, "Ocupación", 25},   {C::Empresa, "Empresa donde Trabaja", 25},
    {C::FonoEmpresa, "Fono Empresa", 8}, {C::Convenio, "Convenio", 0},
    {C::TipoApoderado, "Tipo de Apoderado", 0},
};

bool digitoOBlanco(QChar c)
{
    return c.isDigit() || c == QLatin1Char(' ');
}

}  // namespace

// The signals are connected before the lists are read, so the first load of the years is done
// under ocupado_, and the form is blanked at the very end.
Form_cambio_apo_prox::Form_cambio_apo_prox(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Form_cambio_apo_prox"));
    setWindowTitle(QStringLiteral("Cambio de Apoderado"));

    auto* alumno = new QGroupBox(QStringLiteral("Datos Alumnos"), this);
    txt_nombre = crea<QLineEdit>(alumno, "txt_nombre");
    txt_rut = crea<QLineEdit>(alumno, "txt_rut");
    list_nombre = crea<QListWidget>(alumno, "list_nombre");
    list_rut = crea<QListWidget>(alumno, "list_rut");
    list_nombre->hide();
    list_rut->hide();
    cmb_cambiar = crea<QPushButton>(alumno, "cmb_cambiar", QStringLiteral("Otro Alumno"));
    auto* instruccion = new QLabel(
        QStringLiteral("Desplácese utilizando la tecla 'Enter' de su teclado para llenar los campos."), alumno);
    instruccion->setStyleSheet(QStringLiteral("color: darkblue"));
    auto* ga = new QGridLayout(alumno);
    ga->addWidget(new QLabel(QStringLiteral("Nombre:"), alumno), 0, 0);
    ga->addWidget(txt_nombre, 0, 1);
    ga->addWidget(new QLabel(QStringLiteral("Run:"), alumno), 0, 2);
    ga->addWidget(txt_rut, 0, 3);
    ga->addWidget(cmb_cambiar, 0, 4);
    ga->addWidget(list_nombre, 1, 1);
    ga->addWidget(list_rut, 1, 3);
    ga->addWidget(instruccion, 2, 0, 1, 5);

    auto* apoderado = new QGroupBox(QStringLiteral("Datos de Apoderado"), this);
    Cmd_agno = crea<QComboBox>(apoderado, "Cmd_agno");
    cmb_cam_apo = crea<QPushButton>(apoderado, "cmb_cam_apo", QStringLiteral("Cambiar Apoderado"));
    guardar = crea<QPushButton>(apoderado, "guardar", QStringLiteral("Guardar Cambios"));
    cmb_Cancelar = crea<QPushButton>(apoderado, "cmb_Cancelar", QStringLiteral("Cancelar"));
    txt_rut_apo = crea<QLineEdit>(apoderado, "txt_rut_apo");
    common::LimitaCaja(txt_rut_apo, 8);
    txt_dig_apo = crea<QLineEdit>(apoderado, "txt_dig_apo");
    common::LimitaCaja(txt_dig_apo, 1);
    lb_advertencia = crea<QLabel>(apoderado, "lb_advertencia");
    lb_advertencia->setStyleSheet(QStringLiteral("color: red"));
    lb_advertencia->setWordWrap(true);
    Frame_apo = crea<QWidget>(apoderado, "Frame_apo");
    auto* gf = new QGridLayout(Frame_apo);
    int posicion = 0;
    // posicion counts half rows. "Nombres" at 0 takes row 0 whole and moves it to 2, so the
    // surnames at 2 and 3 share row 1, in grid columns 0 and 2, each with its box one column to
    // the right.
    for (const DefCampo& d : kCamposCambio) {
        QWidget* w = nullptr;
        if (d.largo > 0) {
            auto* caja = new QLineEdit(Frame_apo);
            common::LimitaCaja(caja, d.largo, QString::fromUtf8(d.titulo));
            if (TeclasDe(d.campo) == TeclasCampo::Mayusculas)
                Mayusculas(caja);
            else
                FiltraTeclas(caja, digitoOBlanco);
            w = caja;
        } else {
            w = new QComboBox(Frame_apo);
        }
        // The name matters beyond styling: guardar_Click finds the field to correct by the control
        // name that a validation failure carries.
        w->setObjectName(ControlCampo(d.campo));
        // Sends the field's keys through eventFilter, where Enter moves on to the next field.
        w->installEventFilter(this);
        campos[d.campo] = w;
        // Two columns: the names' row and the address's row hold one field.
        const bool solo = d.campo == C::Nombres || d.campo == C::Direccion || d.campo == C::FonoEmpresa;
        const int fila = posicion / 2;
        const int columna = solo ? 0 : (posicion % 2) * 2;
        gf->addWidget(new QLabel(QString::fromUtf8(d.titulo), Frame_apo), fila, columna);
        gf->addWidget(w, fila, columna + 1);
        posicion += solo ? 2 : 1;
    }
    auto* ap = new QGridLayout(apoderado);
    ap->addWidget(new QLabel(QStringLiteral("Año:"), apoderado), 0, 0);
    ap->addWidget(Cmd_agno, 0, 1);
    ap->addWidget(cmb_cam_apo, 0, 2);
    ap->addWidget(guardar, 0, 3);
    ap->addWidget(cmb_Cancelar, 0, 4);
    ap->addWidget(new QLabel(QStringLiteral("Rut"), apoderado), 1, 0);
    auto* rut = new QHBoxLayout;
    rut->addWidget(txt_rut_apo);
    rut->addWidget(new QLabel(QStringLiteral("-"), apoderado));
    rut->addWidget(txt_dig_apo);
    ap->addLayout(rut, 1, 1);
    ap->addWidget(lb_advertencia, 2, 0, 1, 5);
    ap->addWidget(Frame_apo, 3, 0, 1, 5);
    auto* v = new QVBoxLayout(this);
    v->addWidget(alumno);
    v->addWidget(apoderado);

    FiltraTeclas(txt_rut_apo, digitoOBlanco);
    // The check digit may also be K, in either case.
    FiltraTeclas(txt_dig_apo, [](QChar c) { return digitoOBlanco(c) || c == QLatin1Char('K') || c == QLatin1Char('k'); });
    txt_rut_apo->installEventFilter(this);
    txt_dig_apo->installEventFilter(this);

    busquedaNombre_ = new common::CajaBusqueda(txt_nombre, {.mayusculas = true, .pausaMs = 0});
    busquedaRut_ = new common::CajaBusqueda(txt_rut, {.pausaMs = 0});
    connect(busquedaNombre_, &common::CajaBusqueda::buscar, this, [this](const QString& t) {
        Atrapa(this, [this, t] {
            if (ocupado_)
                return;
            // The list and the map of RUNs are emptied together, since list_nombre_Click looks up
            // the RUNs by the text of the row.
            list_nombre->clear();
            runsDeNombre_.clear();
            for (const AlumnoEncontrado& a : BuscaAlumnosPorNombre(t, common::mainConnection())) {
                // Tested before the next line creates the entry: two students with the same name
                // give one row and two RUNs under it.
                if (!runsDeNombre_.count(a.nombre))
                    list_nombre->addItem(a.nombre);
                runsDeNombre_[a.nombre] << a.ciAlu;
            }
            if (list_nombre->count() > 0) {
                list_nombre->show();
                list_rut->hide();
            }
        });
    });
    connect(busquedaRut_, &common::CajaBusqueda::buscar, this, [this](const QString& t) {
        Atrapa(this, [this, t] {
            if (ocupado_)
                return;
            list_rut->clear();
            for (const AlumnoEncontrado& a : BuscaAlumnosPorRun(t, common::mainConnection())) {
                auto* item = new QListWidgetItem(a.ciAlu, list_rut);
                // The name travels with the row, so list_rut_Click needs no second query for it.
                item->setData(Qt::UserRole, a.nombre);
            }
            if (list_rut->count() > 0) {
                list_rut->show();
                list_nombre->hide();
            }
        });
    });
    common::EligeConDobleClic(*list_nombre,
                              [this](QListWidgetItem* i) { Atrapa(this, [this, i] { list_nombre_Click(list_nombre->row(i)); }); });
    common::EligeConDobleClic(*list_rut,
                              [this](QListWidgetItem* i) { Atrapa(this, [this, i] { list_rut_Click(list_rut->row(i)); }); });
    // activated fires when the user picks an entry, not when code sets the index, so the resets
    // made elsewhere do not reload the guardian through here.
    connect(Cmd_agno, qOverload<int>(&QComboBox::activated), this, [this](int) { Atrapa(this, [this] { Cmd_agno_Click(); }); });
    connect(cmb_cam_apo, &QPushButton::clicked, this, [this] { Atrapa(this, [this] { cmb_cam_apo_Click(); }); });
    connect(guardar, &QPushButton::clicked, this, [this] { Atrapa(this, [this] { guardar_Click(); }); });
    connect(cmb_Cancelar, &QPushButton::clicked, this, [this] { Atrapa(this, [this] { cmb_Cancelar_Click(); }); });
    connect(cmb_cambiar, &QPushButton::clicked, this, [this] { Atrapa(this, [this] { cmb_cambiar_Click(); }); });
    auto* parentesco = static_cast<QComboBox*>(campos[C::Parentesco]);
    connect(parentesco, qOverload<int>(&QComboBox::activated), this, [this](int) { Atrapa(this, [this] { cmb_par_apo_Click(); }); });
    auto* comuna = static_cast<QComboBox*>(campos[C::Comuna]);
    connect(comuna, qOverload<int>(&QComboBox::activated), this, [this](int) { cmb_com_apo_Click(); });

    Atrapa(this, [this] {
        platform::Connection& cn = common::mainConnection();
        listas_ = LeeListasCambio(cn);
        static_cast<QComboBox*>(campos[C::TipoApoderado])->addItems(listas_.tipos);
        static_cast<QComboBox*>(campos[C::Convenio])->addItems(listas_.convenios);
        // Communes and regions are added in the order read, because position k of one list belongs
        // with position k of the other; sorting either combo would break that pairing.
        static_cast<QComboBox*>(campos[C::Comuna])->addItems(listas_.comunas);
        static_cast<QComboBox*>(campos[C::Region])->addItems(listas_.regiones);
        static_cast<QComboBox*>(campos[C::NivelEducacional])->addItems(kNivelesEducacionales);
        static_cast<QComboBox*>(campos[C::Parentesco])->addItems(kParentescos);
        ocupado_ = true;
        Cmd_agno->addItems(AnnosApoderados(cn));
        Cmd_agno->setCurrentIndex(Cmd_agno->count() > 0 ? 0 : -1);
        ocupado_ = false;
    });
    // Filling an empty combo makes Qt select its first entry, so this must come after the lists
    // are loaded to leave the fields without a choice.
    LimpiaApoderado();
    guardar->setEnabled(false);
    cmb_Cancelar->setEnabled(false);
    resize(760, 560);
}

// A combo without a choice gives an empty text, the same as an empty box.
QString Form_cambio_apo_prox::texto(C campo) const
{
    QWidget* w = campos.at(campo);
    if (auto* caja = qobject_cast<QLineEdit*>(w))
        return caja->text();
    return static_cast<QComboBox*>(w)->currentText();
}

void Form_cambio_apo_prox::pon(C campo, const QString& valor)
{
    QWidget* w = campos.at(campo);
    if (auto* caja = qobject_cast<QLineEdit*>(w)) {
        // A stored value longer than what may be typed (a nine-digit phone, a long address) is shown
        // whole, as the limited box shows what the program puts in it.
        caja->setText(valor);
        return;
    }
    auto* combo = static_cast<QComboBox*>(w);
    // A value that is not in the list gives -1 and leaves the combo blank.
    combo->setCurrentIndex(combo->findText(valor, Qt::MatchExactly));
}

// Fills the fields and leaves their enabled state alone, so the same method serves the read-only
// view and the editable form.
void Form_cambio_apo_prox::muestra(const FormularioCambio& f)
{
    txt_rut_apo->setText(f.digitos);
    txt_dig_apo->setText(f.digito);
    const std::pair<C, const QString*> valores[] = {
        {C::Nombres, &f.nombres},       {C::ApellidoPaterno, &f.apellidoPaterno}, {C::ApellidoMaterno, &f.apellidoMaterno},
        {C::Direccion, &f.direccion},   {C::Fono, &f.fono},                       {C::Celular, &f.celular},
        {C::NivelEducacional, &f.nivelEducacional}, {C::Parentesco, &f.parentesco}, {C::Ocupacion, &f.ocupacion},
        {C::Empresa, &f.empresa},       {C::FonoEmpresa, &f.fonoEmpresa},         {C::Convenio, &f.convenio},
        {C::TipoApoderado, &f.tipoApoderado}};
    for (const auto& [campo, valor] : valores)
        pon(campo, *valor);
    // The region follows the commune's position, as both lists came from one query.
    auto* comuna = static_cast<QComboBox*>(campos[C::Comuna]);
    int i = -1;
    // Commune and region must both match, so a commune name listed under two regions resolves to
    // the right entry. The first match stops the search, and with no match i stays at -1 and both
    // combos go blank.
    for (int k = 0; k < listas_.comunas.size() && i < 0; ++k) {
        if (listas_.comunas[k] == f.comuna && listas_.regiones.value(k) == f.region)
            i = k;
    }
    comuna->setCurrentIndex(i);
    static_cast<QComboBox*>(campos[C::Region])->setCurrentIndex(i);
}

// Reads disabled fields too, so the region and any field not yet opened are part of what is
// validated and saved.
FormularioCambio Form_cambio_apo_prox::formulario() const
{
    FormularioCambio f;
    f.digitos = txt_rut_apo->text();
    f.digito = txt_dig_apo->text();
    f.nombres = texto(C::Nombres);
    f.apellidoPaterno = texto(C::ApellidoPaterno);
    f.apellidoMaterno = texto(C::ApellidoMaterno);
    f.direccion = texto(C::Direccion);
    f.comuna = texto(C::Comuna);
    f.region = texto(C::Region);
    f.fono = texto(C::Fono);
    f.celular = texto(C::Celular);
    f.nivelEducacional = texto(C::NivelEducacional);
    f.parentesco = texto(C::Parentesco);
    f.ocupacion = texto(C::Ocupacion);
    f.empresa = texto(C::Empresa);
    f.fonoEmpresa = texto(C::FonoEmpresa);
    f.convenio = texto(C::Convenio);
    f.tipoApoderado = texto(C::TipoApoderado);
    return f;
}

void Form_cambio_apo_prox::habilitaFormulario(bool habilitado)
{
    // The region stays disabled even in an open form, as its value comes from the commune chosen.
    for (auto& [campo, w] : campos)
        w->setEnabled(habilitado && campo != C::Region);
}

void Form_cambio_apo_prox::list_nombre_Click(int fila)
{
    const QString nombre = list_nombre->item(fila)->text();
    const QStringList runs = runsDeNombre_[nombre];
    // With one RUN the student is settled and goes straight to eligeAlumno; with more, the choice
    // passes to list_rut, whose rows carry the same name.
    if (runs.size() > 1) {
        // Namesakes: their RUNs tell them apart.
        list_rut->clear();
        for (const QString& run : runs) {
            auto* item = new QListWidgetItem(run, list_rut);
            item->setData(Qt::UserRole, nombre);
        }
        list_nombre->hide();
        list_rut->show();
        return;
    }
    eligeAlumno(runs.value(0), nombre);
}

void Form_cambio_apo_prox::list_rut_Click(int fila)
{
    const QListWidgetItem* item = list_rut->item(fila);
    eligeAlumno(item->text(), item->data(Qt::UserRole).toString());
}

void Form_cambio_apo_prox::eligeAlumno(const QString& run, const QString& nombre)
{
    // Both search boxes and the year are written here, and ocupado_ keeps their handlers from
    // acting on it. It must be cleared before the guardian is loaded, as the form refuses to close
    // while it is set.
    ocupado_ = true;
    busquedaNombre_->escribeSinBuscar(nombre);
    busquedaRut_->escribeSinBuscar(run);
    list_nombre->hide();
    list_rut->hide();
    // The search boxes stay locked until "Otro Alumno", because txt_rut is the key for the later
    // queries and for the save.
    txt_nombre->setEnabled(false);
    txt_rut->setEnabled(false);
    Cmd_agno->setCurrentIndex(Cmd_agno->count() > 0 ? 0 : -1);
    Cmd_agno->setEnabled(true);
    ocupado_ = false;
    CargaApoderadoActual();
}

void Form_cambio_apo_prox::Cmd_agno_Click()
{
    if (!ocupado_)
        CargaApoderadoActual();
}

void Form_cambio_apo_prox::CargaApoderadoActual()
{
    // Cleared before the query, so a year without enrolment does not keep showing the guardian of
    // the year before it.
    LimpiaApoderado();
    cmb_Cancelar->setEnabled(false);
    cmb_cam_apo->setEnabled(true);
    const std::optional<ApoderadoMostrado> a =
        ApoderadoDelAnno(txt_rut->text(), Cmd_agno->currentText().toInt(), common::mainConnection());
    if (!a) {
        platform::msgBox(QStringLiteral("El Alumno no tiene matricula para el año seleccionado"));
        // Without an enrolment there is no guardian to replace, so the change cannot be started
        // for this year.
        cmb_cam_apo->setEnabled(false);
        return;
    }
    muestra(a->formulario);
}

// Leaves the RUT boxes and the fields empty and disabled; callers then enable what their step
// needs.
void Form_cambio_apo_prox::LimpiaApoderado()
{
    txt_rut_apo->clear();
    txt_dig_apo->clear();
    txt_rut_apo->setEnabled(false);
    txt_dig_apo->setEnabled(false);
    for (auto& [campo, w] : campos) {
        if (auto* caja = qobject_cast<QLineEdit*>(w)) {
            caja->clear();
        } else {
            static_cast<QComboBox*>(w)->setCurrentIndex(-1);
        }
    }
    habilitaFormulario(false);
}

void Form_cambio_apo_prox::cmb_cam_apo_Click()
{
    // Locked so that the year saved is the one whose guardian was on screen when the change began.
    Cmd_agno->setEnabled(false);
    // Taken before LimpiaApoderado empties the boxes. Digits 12345678 and check digit 5 are kept
    // as "12345678-5".
    rutApoAnterior_ = txt_rut_apo->text() + QLatin1Char('-') + txt_dig_apo->text();
    nombreApoAnterior_ = texto(C::Nombres) + QLatin1Char(' ') + texto(C::ApellidoPaterno) + QLatin1Char(' ') +
                         texto(C::ApellidoMaterno);
    LimpiaApoderado();
    lb_advertencia->setText(QStringLiteral("Está realizando un cambio de apoderado para el año ") + Cmd_agno->currentText() +
                            QStringLiteral(", si este no es el año deseado presione el botón 'Cancelar' y luego "
                                           "seleccione el año deseado."));
    auto* convenio = static_cast<QComboBox*>(campos[C::Convenio]);
    convenio->setCurrentIndex(convenio->findText(QStringLiteral("NINGUNO")));
    static_cast<QComboBox*>(campos[C::TipoApoderado])->setCurrentIndex(listas_.tipos.isEmpty() ? -1 : 0);
    // Only the digits open at first; the check digit's box opens once Enter has completed them.
    txt_rut_apo->setEnabled(true);
    guardar->setEnabled(true);
    cmb_cam_apo->setEnabled(false);
    cmb_Cancelar->setEnabled(true);
}

void Form_cambio_apo_prox::txt_rut_apo_Enter()
{
    const EnterRutDigitos e = EnterEnRutDigitos(txt_rut_apo->text());
    switch (e.accion) {
    // Completed digits are written back before the focus moves on, so the check that follows reads
    // the completed text.
    case EnterRutDigitos::Accion::Completa:
        txt_rut_apo->setText(e.texto);
        txt_dig_apo->setEnabled(true);
        txt_dig_apo->setFocus();
        break;
    case EnterRutDigitos::Accion::Advierte:
        platform::msgBox(kRutNoValido, Icon::None, QStringLiteral("ADVERTENCIA"));
        // Both parts are dropped, so a check digit typed for the rejected digits does not stay
        // behind.
        txt_rut_apo->clear();
        txt_dig_apo->clear();
        txt_rut_apo->setFocus();
        break;
    case EnterRutDigitos::Accion::Nada:
        break;
    }
}

void Form_cambio_apo_prox::txt_rut_apo_LostFocus()
{
    txt_rut_apo->setText(CompletaRutDigitos(txt_rut_apo->text()));
}

// Reached both by Enter and by losing focus. The dialog and the setFocus calls in it take the
// focus from the box, which would start the check again; revisando_ stops that, and a disabled box
// means no check digit is being asked for.
void Form_cambio_apo_prox::txt_dig_apo_LostFocus()
{
    if (revisando_ || !txt_dig_apo->isEnabled())
        return;
    revisando_ = true;
    const RevisionRut r = RevisaRutApoderado(txt_rut_apo->text(), txt_dig_apo->text());
    if (r.estado == RevisionRut::Estado::VuelveADigitos) {
        // Goes back to the digits without a message, unlike a RUT that is not valid, which is
        // reported and left selected for retyping.
        txt_rut_apo->setFocus();
        revisando_ = false;
        return;
    }
    if (r.estado == RevisionRut::Estado::NoValido) {
        platform::msgBox(kRutNoValido, Icon::None, QStringLiteral("ADVERTENCIA"));
        txt_rut_apo->setFocus();
        txt_rut_apo->selectAll();
        revisando_ = false;
        return;
    }
    const std::optional<ApoderadoMostrado> a = ApoderadoPorRut(r.rut, txt_rut->text(), common::mainConnection());
    if (a) {
        FormularioCambio f = a->formulario;
        // The form returned replaces what is in the boxes, so the typed digits are put back into
        // it before it is shown.
        f.digitos = txt_rut_apo->text();
        f.digito = txt_dig_apo->text();
        muestra(f);
        // A guardian already known opens the whole form for correction. For a new one only
        // "Nombres" opens, and Enter unlocks the other fields step by step through EnterEnCampo.
        habilitaFormulario(true);
    } else {
        campos[C::Nombres]->setEnabled(true);
    }
    preguntaApellidos();
    campos[C::Nombres]->setEnabled(true);
    // The focus moves to the names before the RUT boxes are disabled, and from here the RUT stays
    // fixed for this change.
    campos[C::Nombres]->setFocus();
    txt_rut_apo->setEnabled(false);
    txt_dig_apo->setEnabled(false);
    revisando_ = false;
}

// Compares the surname entered with the one the student's record gives for the relationship
// chosen. There may be nothing to ask; a Yes opens the paternal surname and goes to it.
// guardar_Click asks again with the last argument true, and there a Yes lets the save go on.
void Form_cambio_apo_prox::preguntaApellidos()
{
    const QString parentesco = texto(C::Parentesco);
    const auto pregunta = PreguntaApellidos(parentesco, texto(C::ApellidoPaterno),
                                            ApellidoAlumnoPara(txt_rut->text(), parentesco, common::mainConnection()), false);
    if (pregunta && platform::dialogs().message(*pregunta) == Answer::Yes) {
        campos[C::ApellidoPaterno]->setEnabled(true);
        campos[C::ApellidoPaterno]->setFocus();
    }
}

void Form_cambio_apo_prox::cmb_par_apo_Click()
{
    preguntaApellidos();
}

void Form_cambio_apo_prox::cmb_com_apo_Click()
{
    auto* region = static_cast<QComboBox*>(campos[C::Region]);
    // Both lists are in step, so the commune's index is also its region's; -1 blanks the region.
    region->setCurrentIndex(static_cast<QComboBox*>(campos[C::Comuna])->currentIndex());
}

// Ends the change: with rutApoAnterior_ empty, guardar_Click returns at once.
void Form_cambio_apo_prox::terminaCambio()
{
    // Whatever guardian a later save might move from is found again by "Cambiar Apoderado".
    rutApoAnterior_.clear();
    nombreApoAnterior_.clear();
    guardar->setEnabled(false);
}

// Returns to the search for a student. The boxes are emptied under ocupado_ so that this starts no
// search, and the year list is enabled again by eligeAlumno if a change had locked it.
void Form_cambio_apo_prox::cmb_cambiar_Click()
{
    ocupado_ = true;
    busquedaNombre_->escribeSinBuscar(QString());
    busquedaRut_->escribeSinBuscar(QString());
    txt_nombre->setEnabled(true);
    txt_rut->setEnabled(true);
    lb_advertencia->clear();
    LimpiaApoderado();
    cmb_cam_apo->setText(QStringLiteral("Cambio Apoderado"));
    cmb_Cancelar->setEnabled(false);
    terminaCambio();
    ocupado_ = false;
}

// Drops what was typed and reads the stored guardian again for the year shown, with the year list
// unlocked.
void Form_cambio_apo_prox::cmb_Cancelar_Click()
{
    Cmd_agno->setEnabled(true);
    cmb_cam_apo->setText(QStringLiteral("Cambio Apoderado"));
    cmb_Cancelar->setEnabled(false);
    lb_advertencia->clear();
    terminaCambio();
    CargaApoderadoActual();
}

void Form_cambio_apo_prox::guardar_Click()
{
    // No change has been started, so there is no guardian to move from.
    if (rutApoAnterior_.isEmpty())
        return;
    CambioApoderado c;
    c.ciAlu = txt_rut->text();
    c.nombreAlumno = txt_nombre->text();
    c.agno = Cmd_agno->currentText().toInt();
    c.rutAnterior = rutApoAnterior_;
    c.nombreAnterior = nombreApoAnterior_;
    c.formulario = formulario();
    // Missing fields are reported before the confirmation and before the buttons are switched off,
    // so this exit has nothing to restore.
    if (const auto falla = FaltanCamposCambio(c.formulario)) {
        MuestraFalla(this, *falla);
        return;
    }
    if (platform::dialogs().message(PreguntaCambio(c)) != Answer::Yes)
        return;
    cmb_cam_apo->setEnabled(false);
    lb_advertencia->clear();
    cmb_Cancelar->setEnabled(false);
    // Run on each exit from here on, so a refused or failed save does not leave the buttons off.
    // "Cancelar" is useful after a save too: it unlocks the year and rereads the guardian.
    const auto alFinal = [this] {
        cmb_cam_apo->setEnabled(true);
        cmb_Cancelar->setEnabled(true);
    };
    const auto refusa = [&](const FallaValidacion& falla) {
        // The field at fault may still be disabled, and Qt gives no focus to a disabled widget, so
        // it is enabled before the failure is shown.
        if (QWidget* w = findChild<QWidget*>(falla.control))
            w->setEnabled(true);
        MuestraFalla(this, falla);
        if (auto* caja = findChild<QLineEdit*>(falla.control))
            caja->selectAll();
        alFinal();
    };
    if (const auto falla = ValidaCamposCambio(c.formulario))
        return refusa(*falla);
    // Asked between the two validations: a refusal takes the user to the surname before the
    // remaining fields are looked at.
    const auto pregunta = PreguntaApellidos(c.formulario.parentesco, c.formulario.apellidoPaterno,
                                            ApellidoAlumnoPara(c.ciAlu, c.formulario.parentesco, common::mainConnection()),
                                            true);
    if (pregunta && platform::dialogs().message(*pregunta) != Answer::Yes) {
        campos[C::ApellidoPaterno]->setFocus();
        return alFinal();
    }
    if (const auto falla = ValidaRestoCambio(c.formulario))
        return refusa(*falla);
    ResultadoCambio r;
    try {
        r = GuardaCambioApoderado(c, common::mainConnection());
    } catch (...) {
        // The buttons come back before the exception goes on to the Atrapa around the button's
        // handler.
        alFinal();
        throw;
    }
    // Shown whatever the outcome, as r.hecho alone tells whether the change was made.
    for (const platform::MessageRequest& m : r.mensajes)
        platform::dialogs().message(m);
    alFinal();
    // When the change was not made, rutApoAnterior_ is kept, so the user can correct the form and
    // save again.
    if (r.hecho) {
        cmb_cam_apo->setText(QStringLiteral("Cambio Apoderado"));
        terminaCambio();
    }
}

// Carries the keyboard flow of the form: losing focus completes or checks the RUT, Enter runs the
// step of the current field, and other keys go on to the widget except in combos. True means the
// key has been consumed.
bool Form_cambio_apo_prox::eventFilter(QObject* objeto, QEvent* evento)
{
    if (evento->type() == QEvent::FocusOut) {
        if (objeto == txt_rut_apo)
            txt_rut_apo_LostFocus();
        else if (objeto == txt_dig_apo)
            Atrapa(this, [this] { txt_dig_apo_LostFocus(); });
        // The widget still has to handle its own loss of focus, so the event is passed on.
        return false;
    }
    if (evento->type() != QEvent::KeyPress)
        return false;
    const auto* tecla = static_cast<QKeyEvent*>(evento);
    const bool enter = tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter;
    if (objeto == txt_rut_apo && enter) {
        Atrapa(this, [this] { txt_rut_apo_Enter(); });
        return true;
    }
    if (objeto == txt_dig_apo && enter) {
        // Enter on an empty check digit does nothing and the focus stays there.
        if (!txt_dig_apo->text().trimmed().isEmpty())
            Atrapa(this, [this] { txt_dig_apo_LostFocus(); });
        return true;
    }
    for (auto& [campo, w] : campos) {
        if (w != objeto)
            continue;
        if (enter) {
            // The field and its text decide which fields open and where the focus goes. Opening
            // comes first, because a disabled field could not take the focus; with no target the
            // focus stays.
            const PasoEnter paso = EnterEnCampo(campo, texto(campo));
            for (C h : paso.habilita)
                campos[h]->setEnabled(true);
            if (paso.foco)
                campos[*paso.foco]->setFocus();
            return true;
        }
        // A combo's choice is made in its list: typed keys pick nothing.
        return qobject_cast<QComboBox*>(w) != nullptr && tecla->key() != Qt::Key_Tab && tecla->key() != Qt::Key_Backtab;
    }
    return false;
}

void Form_cambio_apo_prox::closeEvent(QCloseEvent* evento)
{
    // ocupado_ is set only while code fills the controls, so closing is refused just for that
    // time; a change not yet saved does not hold the window open.
    if (ocupado_)
        evento->ignore();
    else
        evento->accept();
}

}  // namespace kalmeo::students
