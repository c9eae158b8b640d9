/*
 * Edits the parents, the family answers and the siblings of the applicant that the hub supplies.
 * The constructor builds both parent frames with one routine and, when there is a RUN, loads the
 * lists, the stored parents and the family, keeping copies of what was read. Command3_Click then
 * saves either through the hub's own guardaPadres, which gets those copies too, or parent by
 * parent with the functions called here. Siblings follow another path: adding or deleting one is
 * written at once, without waiting for the save button. The destructor tells the hub that the
 * window is gone.
 */
#include "students/admissions/ui/form_nficha_padres.h"

#include "common/lookups.h"
#include "common/ui/anchos.h"
#include "common/ui/centrado.h"
#include "common/ui/window_opener.h"
#include "platform/ui/date_box.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/grid.h"
#include "students/admissions/ficha.h"
#include "students/admissions/ui/ficha_ui.h"
#include "students/admissions/ui/form_nficha_docu.h"
#include "students/admissions/ui/form_nficha_inscripcion.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kalmeo::students {

// Builds the same frame for either parent and returns a struct of pointers. The boxes belong to
// the group box and entrada to the window, so Qt deletes them and copying the struct is harmless.
Form_NFicha_Padres::Marco Form_NFicha_Padres::creaMarco(Progenitor quien)
{
    const bool esMadre = quien == Progenitor::Madre;
    const QString s = esMadre ? QStringLiteral("_mad") : QStringLiteral("_pad");
    Marco m;
    m.marco = new QGroupBox(esMadre ? QStringLiteral("Madre") : QStringLiteral("Padre"), this);
    m.marco->setObjectName(esMadre ? QStringLiteral("Frame_Madre") : QStringLiteral("Frame_Padre"));
    // The suffix keeps the two frames' object names apart: "nom" becomes "nom_mad" or "nom_pad". A
    // length of 0 would leave the box without a limit.
    auto caja = [&](const char* nombre, int largo) {
        auto* c = new QLineEdit(m.marco);
        c->setObjectName(QString::fromLatin1(nombre) + s);
        if (largo > 0)
            common::LimitaCaja(c, largo);
        return c;
    };
    // For ci, dig and cel these lengths are the only ones set in this class. The other boxes made
    // here are listed again in the constructor, with their table columns.
    m.ci = caja("ci", 8);
    m.dig = caja("dig", 1);
    m.nom = caja("nom", 30);
    m.apepat = caja("apepat", 20);
    m.apemat = caja("apemat", 20);
    m.dir = caja("dir", 100);
    m.fono = caja("fono", 12);
    m.cel = caja("cel", 8);
    m.fonotra = caja("fonotra", 10);
    m.empresa = caja("empresa", 25);
    m.ocu = caja("ocu", 25);
    m.correo = new QLineEdit(m.marco);
    m.correo->setObjectName(esMadre ? QStringLiteral("correo_mama") : QStringLiteral("correo_papa"));
    // The mail box is left out, and so are the number boxes.
    for (QLineEdit* c : {m.nom, m.apepat, m.apemat, m.dir, m.empresa, m.ocu})
        Mayusculas(c);
    m.cmbcomuna = new QComboBox(m.marco);
    m.cmbcomuna->setObjectName(QStringLiteral("cmbcomuna") + s);
    m.cmbeduca = new QComboBox(m.marco);
    m.cmbeduca->setObjectName(QStringLiteral("cmbeduca") + s);
    m.prefijo = new QLabel(QStringLiteral("+569"), m.marco);
    m.prefijo->setObjectName(esMadre ? QStringLiteral("LblTipoF") : QStringLiteral("LblTipoF1"));
    auto* f = new QFormLayout(m.marco);
    auto* filaRut = new QHBoxLayout;
    filaRut->addWidget(m.ci);
    filaRut->addWidget(new QLabel(QStringLiteral("-"), m.marco));
    filaRut->addWidget(m.dig);
    filaRut->addStretch();
    f->addRow(esMadre ? QStringLiteral("RUN: *") : QStringLiteral("RUN:*"), filaRut);
    // The stars differ because the two parents are marked differently: names, surnames and address
    // carry one only for the mother. The check itself is made by ValidaPadre, which is told which
    // parent it has.
    f->addRow(esMadre ? QStringLiteral("Nombres: *") : QStringLiteral("Nombres:"), m.nom);
    f->addRow(esMadre ? QStringLiteral("Apellido Paterno: *") : QStringLiteral("Apellido Paterno:"), m.apepat);
    f->addRow(esMadre ? QStringLiteral("Apellido Materno: *") : QStringLiteral("Apellido Materno:"), m.apemat);
    f->addRow(esMadre ? QStringLiteral("Dirección: *") : QStringLiteral("Dirección:"), m.dir);
    f->addRow(QStringLiteral("Comuna:"), m.cmbcomuna);
    f->addRow(QStringLiteral("Fono:"), m.fono);
    auto* filaCel = new QHBoxLayout;
    filaCel->addWidget(m.prefijo);
    filaCel->addWidget(m.cel);
    f->addRow(QStringLiteral("Celular:"), filaCel);
    f->addRow(QStringLiteral("Fono Trabajo:"), m.fonotra);
    f->addRow(QStringLiteral("Empresa Donde Trabaja:"), m.empresa);
    f->addRow(QStringLiteral("Ocupación:"), m.ocu);
    f->addRow(QStringLiteral("Nivel Educacional:"), m.cmbeduca);
    f->addRow(QStringLiteral("Correo Electrónico:"), m.correo);
    m.entrada = new EntradaRut(m.ci, m.dig, {{QStringLiteral("El RUT ingresado no es válido."), QStringLiteral("Atención")},
                                             std::nullopt, true},
                               this);
    // Captures quien and not m, because m is a local that ends with this call; busca finds the
    // lasting struct through marco(quien).
    connect(m.entrada, &EntradaRut::confirmado, this, [this, quien] { Atrapa(this, [this, quien] { busca(quien); }); });
    return m;
}

// The hub argument makes the window reusable: it gives the object name, title, save caption and
// applicant, what to do at closing and, if set, its own way of saving.
Form_NFicha_Padres::Form_NFicha_Padres(QWidget* parent, HubFicha hub) : QWidget(parent), hub_(std::move(hub))
{
    setObjectName(hub_.ventana);
    setWindowTitle(hub_.titulo);
    ci_alu = crea<QLineEdit>(this, "ci_alu");
    common::LimitaCaja(ci_alu, 11);
    ci_alu->setReadOnly(true);
    cl_nombre = crea<QLineEdit>(this, "cl_nombre");
    cl_nombre->setReadOnly(true);
    madre = creaMarco(Progenitor::Madre);
    padre = creaMarco(Progenitor::Padre);
    Command2 = crea<QPushButton>(madre.marco, "Command2", QStringLiteral("Copiar Datos del &Padre"));
    // Goes through the general QLayout call, which in a form layout appends the button as a new
    // row at the bottom of the frame.
    madre.marco->layout()->addWidget(Command2);
    Command1 = crea<QPushButton>(padre.marco, "Command1", QStringLiteral("Copiar Datos de la &Madre"));
    padre.marco->layout()->addWidget(Command1);

    Familia = new QGroupBox(QStringLiteral("Familia"), this);
    Familia->setObjectName(QStringLiteral("Familia"));
    cmb_famaluvive = crea<QComboBox>(Familia, "cmb_famaluvive");
    cmb_famaluvive->addItems({QStringLiteral("Los Padres"), QStringLiteral("La Madre"), QStringLiteral("El Padre"),
                              QStringLiteral("Familiares"), QStringLiteral("Otros")});
    // No answer is preselected; until one is chosen familia() returns an empty viveCon.
    cmb_famaluvive->setCurrentIndex(-1);
    // The other family values are kept, not shown, so that the update writes them back.
    cmb_famestado = crea<QComboBox>(Familia, "cmb_famestado");
    // Must be editable: this combo and the two after it get no items, and setCurrentText on a list
    // that is not editable only picks an existing item, so the stored value would be dropped at
    // loading.
    cmb_famestado->setEditable(true);
    cmb_famcasa = crea<QComboBox>(Familia, "cmb_famcasa");
    cmb_famcasa->setEditable(true);
    cmb_famviv = crea<QComboBox>(Familia, "cmb_famviv");
    cmb_famviv->setEditable(true);
    fam_ingreso = crea<QLineEdit>(Familia, "fam_ingreso");
    common::LimitaCaja(fam_ingreso, 8);
    for (QWidget* w : std::initializer_list<QWidget*>{cmb_famestado, cmb_famcasa, cmb_famviv, fam_ingreso})
        w->hide();
    auto* ff = new QFormLayout(Familia);
    ff->addRow(QStringLiteral("El Alumno Vive Con:"), cmb_famaluvive);

    FrameHermanos = new QGroupBox(QStringLiteral("Hermanos"), this);
    FrameHermanos->setObjectName(QStringLiteral("FrameHermanos"));
    Command6 = crea<QPushButton>(FrameHermanos, "Command6", QStringLiteral("&Ver o Editar"));
    (new QVBoxLayout(FrameHermanos))->addWidget(Command6);

    PanelHermanos = new QGroupBox(QStringLiteral("Hermanos"), this);
    PanelHermanos->setObjectName(QStringLiteral("PanelHermanos"));
    hmNom = crea<QLineEdit>(PanelHermanos, "hmNom");
    hmPAT = crea<QLineEdit>(PanelHermanos, "hmPAT");
    hmMAT = crea<QLineEdit>(PanelHermanos, "hmMAT");
    for (QLineEdit* c : {hmNom, hmPAT, hmMAT})
        Mayusculas(c);
    hmodate = crea<platform::DateBox>(PanelHermanos, "hmodate");
    hmodate->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    hmodate->setCalendarPopup(true);
    hmodate->setDate(QDate::currentDate());
    Command7 = crea<QPushButton>(PanelHermanos, "Command7", QStringLiteral("&Agregar"));
    Command8 = crea<QPushButton>(PanelHermanos, "Command8", QStringLiteral("&Borrar"));
    Command9 = crea<QPushButton>(PanelHermanos, "Command9", QStringLiteral("&X"));
    gridHem = crea<platform::FlexGrid>(PanelHermanos, "gridHem");
    auto* ph = new QGridLayout(PanelHermanos);
    ph->addWidget(new QLabel(QStringLiteral("Nombre"), PanelHermanos), 0, 0);
    ph->addWidget(new QLabel(QStringLiteral("Apellido Paterno"), PanelHermanos), 0, 1);
    ph->addWidget(new QLabel(QStringLiteral("Apellido Materno"), PanelHermanos), 0, 2);
    ph->addWidget(hmNom, 1, 0);
    ph->addWidget(hmPAT, 1, 1);
    ph->addWidget(hmMAT, 1, 2);
    ph->addWidget(hmodate, 1, 3);
    ph->addWidget(Command7, 2, 0);
    ph->addWidget(Command8, 2, 1);
    ph->addWidget(Command9, 2, 3);
    ph->addWidget(gridHem, 3, 0, 1, 4);
    // Hidden and disabled until Command6_Click opens it.
    PanelHermanos->hide();
    PanelHermanos->setEnabled(false);

    Command3 = crea<QPushButton>(this, "Command3", hub_.grabar);
    Command10 = crea<QPushButton>(this, "Command10", QStringLiteral("Cancelar"));

    auto* datos = new QFormLayout;
    datos->addRow(QStringLiteral("RUN:"), ci_alu);
    datos->addRow(QStringLiteral("Alumno:"), cl_nombre);
    auto* marcos = new QHBoxLayout;
    marcos->addWidget(madre.marco);
    marcos->addWidget(padre.marco);
    auto* abajo = new QHBoxLayout;
    abajo->addWidget(Familia);
    abajo->addWidget(FrameHermanos);
    abajo->addWidget(new QLabel(QStringLiteral("Recuerde ingresar al menos uno de los padres o un tutor\n(*) Campos Obligatorios"), this));
    abajo->addWidget(Command3);
    abajo->addWidget(Command10);
    auto* todo = new QVBoxLayout(this);
    todo->addLayout(datos);
    todo->addLayout(marcos);
    todo->addLayout(abajo);
    todo->addWidget(PanelHermanos);

    connect(Command3, &QPushButton::clicked, this, [this] { Atrapa(this, [this] { Command3_Click(); }); });
    connect(Command10, &QPushButton::clicked, this, &QWidget::close);
    // The argument is the destination: Command2 sits in the mother's frame and fills it from the
    // father, Command1 the other way round.
    connect(Command2, &QPushButton::clicked, this, [this] { copia(Progenitor::Madre); });
    connect(Command1, &QPushButton::clicked, this, [this] { copia(Progenitor::Padre); });
    connect(Command6, &QPushButton::clicked, this, [this] { Atrapa(this, [this] { Command6_Click(); }); });
    connect(Command7, &QPushButton::clicked, this, [this] { Atrapa(this, [this] { Command7_Click(); }); });
    connect(Command8, &QPushButton::clicked, this, [this] { Atrapa(this, [this] { Command8_Click(); }); });
    connect(Command9, &QPushButton::clicked, this, [this] { Command9_Click(); });

    const auto [run, nombre] = hub_.alumno();
    ci_alu->setText(run);
    cl_nombre->setText(nombre);
    // Without an applicant nothing is read: the lists stay empty, and leido, familiaLeida_ and
    // familiaMostrada_ stay unset.
    if (ci_alu->text().isEmpty())
        return;
    Atrapa(this, [this] {
        platform::Connection& cn = common::mainConnection();
        // Has to come before busca(Progenitor::Madre) below. That call goes on to the father,
        // whose lookup stops at once when his RUT box is empty.
        padre.entrada->carga(LeeRutsPadres(ci_alu->text(), cn).padre);
        for (Marco* m : {&madre, &padre}) {
            // The lists are filled before any lookup, because llena selects the stored comuna and
            // level among their items.
            CargaCombo(*m->cmbcomuna, ListaComunas(cn));
            CargaCombo(*m->cmbeduca, ListaNivelesEducacionales(cn));
        }
        // The mother starts with the first comuna, or with none (-1) if the list is empty. The
        // father starts with no choice at all.
        madre.cmbcomuna->setCurrentIndex(madre.cmbcomuna->count() > 0 ? 0 : -1);
        // Takes the fourth level if there is one, otherwise the last: 6 items give index 3, 2
        // items give 1, and an empty list gives -1.
        madre.cmbeduca->setCurrentIndex(madre.cmbeduca->count() > 3 ? 3 : madre.cmbeduca->count() - 1);
        padre.cmbcomuna->setCurrentIndex(-1);
        padre.cmbeduca->setCurrentIndex(-1);
        // Each box is paired with the column of apoderados that it belongs to, so its limit goes
        // with the table. Some names differ, as with fonotra and empresa_fon.
        for (const Marco* m : {&madre, &padre})
            common::LimitaCajas(QStringLiteral("apoderados"),
                                {{m->nom, "noms_apo"}, {m->apepat, "ape1_apo"}, {m->apemat, "ape2_apo"},
                                 {m->dir, "dir_apo"}, {m->fono, "fon_c_apo"}, {m->fonotra, "empresa_fon"},
                                 {m->empresa, "empresa"}, {m->ocu, "profesio_apo"}, {m->correo, "email"}},
                                cn);
        common::LimitaCajas(QStringLiteral("hermanos"),
                            {{hmNom, "nom_her"}, {hmPAT, "ape_pat_her"}, {hmMAT, "ape_mat_her"}}, cn);
        // Stands only until the family is read; it remains if one of the reads in between throws.
        fam_ingreso->setText(QStringLiteral("0"));
        // Her RUT box is still empty at this point, so the lookup falls back on the RUT stored for
        // the applicant.
        busca(Progenitor::Madre);
        const data::FilaFamilia fam = LeeFamilia(ci_alu->text(), cn);
        // findText gives -1 for a stored text outside the five answers, and the box then shows
        // none. An empty value skips the call, which leaves the box at -1 as well.
        if (!fam.viveCon.isEmpty())
            cmb_famaluvive->setCurrentIndex(cmb_famaluvive->findText(fam.viveCon));
        cmb_famcasa->setCurrentText(fam.grupoViveEn);
        cmb_famestado->setCurrentText(fam.estadoPadres);
        cmb_famviv->setCurrentText(fam.situacionCasa);
        fam_ingreso->setText(fam.ingreso);
        // The pair is kept because a value can change merely by being shown: a viveCon outside the
        // list is still in familiaLeida_ but empty in familiaMostrada_. Take the second copy only
        // after all the family boxes are filled.
        familiaLeida_ = fam;
        familiaMostrada_ = familia();
    });
}

Form_NFicha_Padres::~Form_NFicha_Padres()
{
    // Runs however the window ends, by save, Cancelar or the title bar, once it is destroyed. hub_
    // is still valid, as members are destroyed after this body.
    hub_.alCerrar();
}

// Overwrites all the data boxes of the frame but not the RUT, which the caller has already
// settled.
void Form_NFicha_Padres::llena(Marco& m, const Apoderado& a)
{
    m.nom->setText(a.nombres);
    m.apepat->setText(a.apellido1);
    m.apemat->setText(a.apellido2);
    m.dir->setText(a.direccion);
    SeleccionaCodigo(*m.cmbcomuna, a.comuna);
    m.fono->setText(a.fono);
    const Telefono cel = SeparaCelular(a.celular);
    // A number stored without a prefix leaves the label as it was.
    if (cel.prefijo)
        m.prefijo->setText(*cel.prefijo);
    m.cel->setText(cel.numero);
    m.fonotra->setText(a.fonoTrabajo);
    m.empresa->setText(a.empresa);
    m.ocu->setText(a.profesion);
    // This list is not editable, so a level that is not among its items changes nothing here; the
    // next call then tries with the same text.
    m.cmbeduca->setCurrentText(a.nivelEducacional);
    SeleccionaTexto(*m.cmbeduca, a.nivelEducacional);
    m.correo->setText(a.email);
}

// Looks a parent up by the RUT in the boxes or, if they are empty, by the one stored for the
// applicant. It runs at loading and whenever EntradaRut confirms a RUT.
void Form_NFicha_Padres::busca(Progenitor quien)
{
    Marco& m = marco(quien);
    if (quien == Progenitor::Padre && m.ci->text().isEmpty())
        return;
    platform::Connection& cn = common::mainConnection();
    QString rut = ArmaRut(m.ci->text(), m.dig->text());
    // A lone dash is what two empty boxes give when joined.
    if (rut == QLatin1String("-")) {
        const RutsPadres guardados = LeeRutsPadres(ci_alu->text(), cn);
        const QString guardado = quien == Progenitor::Madre ? guardados.madre : guardados.padre;
        // A stored RUT counts only if it has its dash; without one there is nobody to look up.
        if (!guardado.contains(QLatin1Char('-')))
            return;
        m.entrada->carga(guardado);
        // The search goes on with the stored RUT in this same call, without waiting for a
        // confirmation from the boxes.
        rut = guardado;
    }
    // A RUT without a row clears the frame only if an earlier lookup had filled it. With cargado
    // false the boxes hold what the user typed for a new parent, and that is kept.
    if (const auto a = BuscaApoderado(rut, cn)) {
        llena(m, *a);
        m.cargado = true;
        m.leido = a;
    } else if (m.cargado) {
        // A RUT without a row: what a lookup filled belongs to someone else, and a save would
        // otherwise write it under this RUT.
        for (QLineEdit* c : {m.nom, m.apepat, m.apemat, m.dir, m.fono, m.cel, m.fonotra, m.empresa, m.ocu, m.correo})
            c->clear();
        m.cmbcomuna->setCurrentIndex(-1);
        m.cmbeduca->setCurrentIndex(-1);
        m.prefijo->setText(QStringLiteral("+569"));
        // From here on, what is typed belongs to the new RUT, so another lookup without a row will
        // not wipe it. leido goes as well, or the hub's save would compare with another person's
        // row.
        m.cargado = false;
        m.leido.reset();
    }
    // Goes one level deep, since the father's call does not chain back. Confirming the mother's
    // RUT therefore also refreshes the father's frame from his stored row.
    if (quien == Progenitor::Madre)
        busca(Progenitor::Padre);
}

// Copies the boxes as they stand, with no trimming or checking. The comuna goes both as text and
// as the code of the chosen item.
FormularioPadre Form_NFicha_Padres::lee(const Marco& m) const
{
    FormularioPadre f;
    f.cuerpo = m.ci->text();
    f.digito = m.dig->text();
    f.nombres = m.nom->text();
    f.apellidoPaterno = m.apepat->text();
    f.apellidoMaterno = m.apemat->text();
    f.direccion = m.dir->text();
    f.comuna = m.cmbcomuna->currentText();
    f.codigoComuna = CodigoElegido(*m.cmbcomuna);
    f.fono = m.fono->text();
    f.prefijoCelular = m.prefijo->text();
    f.celular = m.cel->text();
    f.fonoTrabajo = m.fonotra->text();
    f.empresa = m.empresa->text();
    f.ocupacion = m.ocu->text();
    f.nivelEducacional = m.cmbeduca->currentText();
    f.email = m.correo->text();
    return f;
}

// Used twice: right after loading, for the copy in familiaMostrada_, and at saving, for the
// current values. Both must read the same boxes to be comparable.
data::FilaFamilia Form_NFicha_Padres::familia() const
{
    data::FilaFamilia f;
    f.estadoPadres = cmb_famestado->currentText();
    f.viveCon = cmb_famaluvive->currentText();
    f.grupoViveEn = cmb_famcasa->currentText();
    f.situacionCasa = cmb_famviv->currentText();
    f.ingreso = fam_ingreso->text();
    return f;
}

void Form_NFicha_Padres::Command3_Click()
{
    // Comes before either way of saving, so a refused profile writes nothing.
    if (RechazaPerfil(hub_))
        return;
    if (hub_.guardaPadres) {
        // The values are matched by position: applicant, mother, father, current family, the
        // mother's and father's rows as loaded, then the family as stored and as shown. Several
        // neighbours share a type, so swapping two would still compile.
        const GrabacionPadres g = hub_.guardaPadres(
            {ci_alu->text(), lee(madre), lee(padre), familia(), madre.leido, padre.leido, familiaLeida_, familiaMostrada_});
        // A refusal keeps the window open with the typed data. Notices do not stop anything;
        // cierra alone decides whether the window closes.
        if (g.rechazo) {
            MuestraFalla(this, *g.rechazo);
            return;
        }
        if (g.avisos)
            MuestraFalla(this, *g.avisos);
        if (g.cierra)
            close();
        // The hub's save replaces the one below, which must not run as well.
        return;
    }
    platform::Connection& cn = common::mainConnection();
    int guardados = 0;
    // Each parent is checked and stored before the next is looked at, so a failure at the father
    // comes after the mother's save has already run.
    for (Progenitor quien : {Progenitor::Madre, Progenitor::Padre}) {
        Marco& m = marco(quien);
        FormularioPadre f = lee(m);
        const RevisionPadre r = ValidaPadre(f, quien);
        // An omitted parent is neither stored nor counted, which lets the user fill in only one of
        // them.
        if (r.omitido)
            continue;
        if (r.falla) {
            MuestraFalla(this, *r.falla);
            return;
        }
        if (r.preguntaCorreo) {
            // Yes goes back to the form to correct the mail and saves nothing for this parent. Any
            // other answer saves without a mail: only the copy in f is emptied, the box keeps its
            // text.
            if (platform::dialogs().message(PreguntaCorreoPadre(quien)) == platform::Answer::Yes) {
                if (quien == Progenitor::Padre)
                    m.correo->setFocus();
                return;
            }
            f.email.clear();
        }
        // A value comes back only when the save was refused, and it is the message to show.
        if (const auto largo = GuardaPadre(ci_alu->text(), f, quien, cn)) {
            MuestraFalla(this, *largo);
            return;
        }
        ++guardados;
    }
    // Reached also when both parents were omitted, so the family answers are saved on their own in
    // that case.
    if (const auto rechazo = students::GuardaFamilia(ci_alu->text(), familia(), cn)) {
        platform::dialogs().message(*rechazo);
        return;
    }
    // With both parents omitted the count is 0 and the window stays open; one stored parent is
    // enough to close it.
    if (guardados > 0)
        close();
}

// Copies address, phone and comuna only, since the rest is personal. The destination needs its RUN
// first, both body and digit; the source is not checked, so its empty boxes empty the
// destination's.
void Form_NFicha_Padres::copia(Progenitor destino)
{
    Marco& a = marco(destino);
    const Marco& de = marco(destino == Progenitor::Madre ? Progenitor::Padre : Progenitor::Madre);
    if (a.ci->text().trimmed().isEmpty() || a.dig->text().trimmed().isEmpty()) {
        platform::msgBox(destino == Progenitor::Madre ? QStringLiteral("Complete RUN de madre para copiar datos")
                                                      : QStringLiteral("Complete RUN de padre para copiar datos"));
        return;
    }
    a.dir->setText(de.dir->text());
    a.fono->setText(de.fono->text());
    // Copying the index works because both lists are filled from ListaComunas in the same order.
    // Filling them differently would select another comuna.
    a.cmbcomuna->setCurrentIndex(de.cmbcomuna->currentIndex());
}

void Form_NFicha_Padres::Command6_Click()
{
    // Locks the rest of the form while the siblings are edited, so the parents cannot be saved
    // meanwhile. Cancelar is not in the list and still closes the window.
    for (QWidget* w : std::initializer_list<QWidget*>{madre.marco, padre.marco, Familia, FrameHermanos, Command3})
        w->setEnabled(false);
    PanelHermanos->setEnabled(true);
    PanelHermanos->show();
    // Called after show(), because a hidden panel takes no room in the layout and the window would
    // be measured without it.
    common::CreceDentroDelArea(this);
    // A sibling is expected to have the same surnames as the applicant: first the father's
    // paternal one, then the mother's paternal one. Both can be changed before adding.
    hmPAT->setText(padre.apepat->text());
    hmMAT->setText(madre.apepat->text());
    CargaHermanos();
    hmNom->setFocus();
}

// Stores the sibling at once, so Cancelar does not undo it. The boxes keep their text afterwards,
// which leaves the surnames ready for the next one.
void Form_NFicha_Padres::Command7_Click()
{
    const AltaHermano alta =
        AgregaHermano(ci_alu->text(), hmNom->text(), hmPAT->text(), hmMAT->text(), hmodate->date(), common::mainConnection());
    if (alta.falla) {
        MuestraFalla(this, *alta.falla);
        return;
    }
    CargaHermanos();
}

void Form_NFicha_Padres::Command8_Click()
{
    // Row 0 holds the headings, so grid row n is hermanos_[n - 1]: row 2 deletes hermanos_[1]. The
    // test discards the heading and rows beyond the list, and then the panel is merely reloaded.
    const int fila = gridHem->row();
    if (fila > 0 && fila <= int(hermanos_.size()))
        BorraHermano(ci_alu->text(), hermanos_[size_t(fila - 1)], common::mainConnection());
    CargaHermanos();
}

void Form_NFicha_Padres::Command9_Click()
{
    // Must list the same widgets as Command6_Click, or one of them would stay disabled. There is
    // nothing to save here, as each sibling was written when added or deleted.
    for (QWidget* w : std::initializer_list<QWidget*>{madre.marco, padre.marco, Familia, FrameHermanos, Command3})
        w->setEnabled(true);
    PanelHermanos->setEnabled(false);
    PanelHermanos->hide();
}

// Refills hermanos_ and the grid together. Command8_Click finds the sibling by row number, so the
// two must keep the same order and length.
void Form_NFicha_Padres::CargaHermanos()
{
    hermanos_ = LeeHermanos(ci_alu->text(), QDate::currentDate(), common::mainConnection());
    gridHem->clear();
    gridHem->setFixedCols(0);
    gridHem->setFormatString(QStringLiteral("<Nombre|<Apellido paterno|<Apellido materno|^Fecha Nac.|>Edad"));
    // One row more than the siblings, for the headings; with no siblings only that row is left.
    gridHem->setRows(int(hermanos_.size()) + 1);
    for (size_t i = 0; i < hermanos_.size(); ++i) {
        const Hermano& h = hermanos_[i];
        const int f = int(i) + 1;
        gridHem->setTextMatrix(f, 0, h.nombres);
        gridHem->setTextMatrix(f, 1, h.paterno);
        gridHem->setTextMatrix(f, 2, h.materno);
        // An invalid date gives an empty cell, as QDate::toString returns an empty string for it.
        gridHem->setTextMatrix(f, 3, h.nacimiento.toString(QStringLiteral("dd-MM-yyyy")));
        gridHem->setTextMatrix(f, 4, QString::number(h.edad));
    }
    gridHem->setColWidth(0, 2200);
    gridHem->setColWidth(1, 1800);
    gridHem->setColWidth(2, 1800);
    gridHem->setColWidth(3, 1200);
    gridHem->setColWidth(4, 600);
}

}  // namespace kalmeo::students
