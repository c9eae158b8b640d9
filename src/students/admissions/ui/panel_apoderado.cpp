/*
 * Builds the guardian panel from a profile, loads and saves its boxes, and finds the guardian to
 * show. The constructor lays out the student's header, the guardian's rows and the relationship
 * box, then connects the search. carga fills the lists and ends in limpia, whose default
 * selections depend on them. busca takes the RUT typed or, if there is none, the one linked to the
 * student, and shows the result through muestra; formulario collects the boxes for the caller. The
 * profile has to include the guardian's rows, since these methods use their controls without a
 * null test.
 */
#include "students/admissions/ui/panel_apoderado.h"

#include "common/ui/anchos.h"
#include "students/admissions/ficha.h"
#include "students/admissions/ui/ficha_ui.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace kalmeo::students {

// The relationship combos are created whatever the profile says, because carga and formulario use
// them; the profile decides which ones are laid out.
PanelApoderado::PanelApoderado(const PerfilPanelApoderado& perfil, QWidget* ventana)
    : QWidget(ventana), perfil_(perfil)
{
    auto* todo = new QVBoxLayout(this);
    todo->setContentsMargins(0, 0, 0, 0);
    auto* cabeza = new QFormLayout;
    todo->addLayout(cabeza);
    ci_alu = caja(this, "ci_alu", perfil_.largoRunAlumno);
    cl_nombre = caja(this, "cl_nombre", 0);
    // The student is shown for reference only; the text is set from code and formulario reads the
    // RUN back from here.
    ci_alu->setReadOnly(true);
    cl_nombre->setReadOnly(true);
    cabeza->addRow(QString::fromUtf8(perfil_.rotuloRun), ci_alu);
    cabeza->addRow(QString::fromUtf8(perfil_.rotuloAlumno), cl_nombre);
    if (!perfil_.aviso.isEmpty()) {
        auto* aviso = new QLabel(perfil_.aviso, this);
        aviso->setObjectName(QStringLiteral("Label1"));
        aviso->setStyleSheet(QStringLiteral("font-weight: bold;"));
        todo->addWidget(aviso);
    }
    // Without a group title the guardian's rows continue in the same form as the student's header;
    // with one they get their own titled box below it.
    QWidget* grupo = this;
    QFormLayout* forma = cabeza;
    if (!perfil_.grupo.isEmpty()) {
        grupo = new QGroupBox(perfil_.grupo, this);
        forma = new QFormLayout(grupo);
        todo->addWidget(grupo);
    }
    for (const FilaPanelApoderado& f : perfil_.filas)
        agregaFila(*forma, grupo, f);

    auto* parentesco = new QGroupBox(QStringLiteral("Parentesco"), this);
    auto* rp = new QGridLayout(parentesco);
    cmb_apoparen = crea<QComboBox>(parentesco, "cmb_apoparen");
    cmb_apotipo = crea<QComboBox>(parentesco, "cmb_apotipo");
    cmb_apocon = crea<QComboBox>(parentesco, "cmb_apocon");
    bool conConvenio = false;
    int r = 0;
    for (const FilaPanelApoderado& f : perfil_.parentesco) {
        // Any field other than Parentesco or Tipo in this list is taken as the agreement, so the
        // list should hold only those three.
        QComboBox* combo = f.campo == CampoApoderado::Parentesco ? cmb_apoparen
                           : f.campo == CampoApoderado::Tipo     ? cmb_apotipo
                                                                 : cmb_apocon;
        conConvenio |= combo == cmb_apocon;
        rp->addWidget(new QLabel(QString::fromUtf8(f.rotulo) + (f.obligatorio ? perfil_.marca : QString()), parentesco), r, 0);
        // The row number advances here, after the label has used it, so that label and combo share
        // a line.
        rp->addWidget(combo, r++, 1);
    }
    // Kept by name for the agreement the save writes.
    if (!conConvenio)
        cmb_apocon->hide();
    todo->addWidget(parentesco);
    // Without these messages no EntradaRut is made, and the search starts only from the button or
    // from code. The RUT boxes must already exist at this point.
    if (perfil_.mensajesRut) {
        entradaRut = new EntradaRut(ci_apo, dig_apo, *perfil_.mensajesRut, this);
        connect(entradaRut, &EntradaRut::confirmado, this, &PanelApoderado::buscar);
    }
    connect(Command4, &QPushButton::clicked, this, &PanelApoderado::buscar);
}

// A length of 0 means no limit here, as used for the student's name.
QLineEdit* PanelApoderado::caja(QWidget* grupo, const char* nombre, int largo)
{
    auto* c = crea<QLineEdit>(grupo, nombre);
    if (largo > 0)
        common::LimitaCaja(c, largo);
    return c;
}

// Creates one field and adds it to the form. The RUT and the mobile number build a line of several
// widgets and return early, so they do not reach the upper-case step at the end.
void PanelApoderado::agregaFila(QFormLayout& forma, QWidget* grupo, const FilaPanelApoderado& fila)
{
    const QString rotulo = QString::fromUtf8(fila.rotulo) + (fila.obligatorio ? perfil_.marca : QString());
    using C = CampoApoderado;
    QWidget* control = nullptr;
    switch (fila.campo) {
    case C::Rut: {
        ci_apo = caja(grupo, "ci_apo", perfil_.largoRut);
        dig_apo = caja(grupo, "dig_apo", 1);
        // With rutFijo the number is shown but cannot be typed; code can still fill it through
        // ponRut.
        ci_apo->setEnabled(!perfil_.rutFijo);
        dig_apo->setEnabled(!perfil_.rutFijo);
        Command4 = crea<QPushButton>(grupo, "Command4", QStringLiteral("&Buscar"));
        auto* rut = new QHBoxLayout;
        rut->addWidget(ci_apo);
        rut->addWidget(new QLabel(QStringLiteral("-"), grupo));
        rut->addWidget(dig_apo);
        if (perfil_.buscarJuntoAlRut) {
            rut->addWidget(Command4);
            if (!perfil_.padres.empty())
                rut->addSpacing(24);
        } else {
            Command4->hide();
        }
        for (const char* padre : perfil_.padres) {
            // The name is taken before the button is added to the vector, so it matches its index:
            // the first is Command2(0), the second Command2(1).
            const QString nombre = QStringLiteral("Command2(%1)").arg(Command2.size());
            auto* b = new QPushButton(QString::fromUtf8(padre), grupo);
            b->setObjectName(nombre);
            Command2.push_back(b);
            rut->addWidget(b);
        }
        rut->addStretch();
        forma.addRow(rotulo, rut);
        return;
    }
    case C::Nombres: control = nom_apo = caja(grupo, "nom_apo", 30); break;
    case C::ApellidoPaterno: control = apepat_apo = caja(grupo, "apepat_apo", 20); break;
    case C::ApellidoMaterno: control = apemat_apo = caja(grupo, "apemat_apo", 20); break;
    case C::Direccion: control = dir_apo = caja(grupo, "dir_apo", 100); break;
    case C::Comuna: control = cmbcomuna_apo = crea<QComboBox>(grupo, "cmbcomuna_apo"); break;
    case C::NivelEducacional: control = cmbeduca_apo = crea<QComboBox>(grupo, "cmbeduca_apo"); break;
    case C::Ocupacion: control = ocu_apo = caja(grupo, "ocu_apo", 25); break;
    case C::Empresa: control = empresa_apo = caja(grupo, "empresa_apo", 25); break;
    case C::Fono: control = fono_apo = caja(grupo, "fono_apo", perfil_.largoFono); break;
    case C::FonoTrabajo: control = fonotra_apo = caja(grupo, "fonotra_apo", 12); break;
    case C::Celular: {
        // The profile supplies the label's object name, while its text is fixed. The prefix is not
        // part of the number: formulario returns only what the box beside it holds.
        prefijo = crea<QLabel>(grupo, perfil_.prefijoCelular, QStringLiteral("+569"));
        cel_apo = caja(grupo, "cel_apo", perfil_.largoCelular);
        auto* celular = new QHBoxLayout;
        celular->addWidget(prefijo);
        celular->addWidget(cel_apo);
        if (perfil_.celularALaIzquierda)
            celular->addStretch();
        forma.addRow(rotulo, celular);
        return;
    }
    case C::Email: control = email_apo = caja(grupo, "email_apo", 40); break;
    case C::Adicional1: control = txt_telefono_adicional_1 = caja(grupo, "txt_telefono_adicional_1", 12); break;
    case C::Adicional2: control = txt_telefono_adicional_2 = caja(grupo, "txt_telefono_adicional_2", 12); break;
    case C::Parentesco:
    case C::Tipo:
    case C::Convenio: return;  // the relationship frame's
    }
    // The cast gives null for a combo, so listing one in mayusculas has no effect; only text boxes
    // are converted.
    if (auto* texto = qobject_cast<QLineEdit*>(control);
        texto && std::ranges::find(perfil_.mayusculas, fila.campo) != perfil_.mayusculas.end())
        Mayusculas(texto);
    forma.addRow(rotulo, control);
}

// Fills the five lists, then limits the boxes to their columns in apoderados. The mobile box is
// not paired with a column and keeps the length from the profile.
void PanelApoderado::carga(platform::Connection& cn)
{
    CargaCombo(*cmbcomuna_apo, ListaComunas(cn));
    CargaCombo(*cmbeduca_apo, ListaNivelesEducacionales(cn));
    CargaCombo(*cmb_apoparen, ListaParentescos(cn));
    CargaCombo(*cmb_apotipo, ListaTiposApoderado(cn));
    CargaCombo(*cmb_apocon, ListaConvenios(cn));
    common::LimitaCajas(QStringLiteral("apoderados"),
                        {{nom_apo, "noms_apo"}, {apepat_apo, "ape1_apo"}, {apemat_apo, "ape2_apo"}, {dir_apo, "dir_apo"},
                         {fono_apo, "fon_c_apo"}, {fonotra_apo, "empresa_fon"}, {empresa_apo, "empresa"},
                         {ocu_apo, "profesio_apo"}, {email_apo, "email"},
                         {txt_telefono_adicional_1, "telefono_adicional_1"},
                         {txt_telefono_adicional_2, "telefono_adicional_2"}},
                        cn);
    // Comes last because its defaults are picked by position and by text, which needs the lists
    // filled.
    limpia();
}

// Clears the guardian's data but keeps both RUTs, the student's name and the relationship chosen.
void PanelApoderado::limpia()
{
    for (QLineEdit* c : {nom_apo, apepat_apo, apemat_apo, dir_apo, fono_apo, cel_apo, fonotra_apo, empresa_apo, ocu_apo,
                         email_apo, txt_telefono_adicional_1, txt_telefono_adicional_2})
        c->clear();
    // An empty list gives -1, no selection, instead of an index that does not exist.
    cmbcomuna_apo->setCurrentIndex(cmbcomuna_apo->count() > 0 ? 0 : -1);
    cmb_apotipo->setCurrentIndex(cmb_apotipo->count() > 0 ? 0 : -1);
    SeleccionaTexto(*cmb_apocon, QStringLiteral("NINGUNO"));
    // Selects the fourth level, or the last one if there are fewer: 8 entries give index 3, 2
    // entries give 1, and an empty list gives -1.
    cmbeduca_apo->setCurrentIndex(cmbeduca_apo->count() > 3 ? 3 : cmbeduca_apo->count() - 1);
}

// Shows the guardian's own data. The relationship is not part of it; busca sets that from the link
// with the student.
void PanelApoderado::muestra(const Apoderado& a)
{
    nom_apo->setText(a.nombres);
    apepat_apo->setText(a.apellido1);
    apemat_apo->setText(a.apellido2);
    dir_apo->setText(a.direccion);
    // The commune is matched by code, whereas the educational level below is matched by its text,
    // as each is held in the record.
    SeleccionaCodigo(*cmbcomuna_apo, a.comuna);
    fono_apo->setText(a.fono);
    fonotra_apo->setText(a.fonoTrabajo);
    empresa_apo->setText(a.empresa);
    ocu_apo->setText(a.profesion);
    SeleccionaTexto(*cmbeduca_apo, a.nivelEducacional);
    txt_telefono_adicional_1->setText(a.telefonoAdicional1);
    txt_telefono_adicional_2->setText(a.telefonoAdicional2);
    email_apo->setText(a.email);
    // The record's agreement is first turned into its number, because the combo is searched by
    // code.
    SeleccionaCodigo(*cmb_apocon, QString::number(CodigoConvenio(a.convenio)));
}

// A RUT that cannot be split leaves both boxes unchanged.
void PanelApoderado::ponRut(const QString& rut)
{
    if (const auto partes = SeparaRut(rut)) {
        ci_apo->setText(partes->cuerpo);
        dig_apo->setText(partes->digito);
    }
}

// Returns nothing both when the student has no link and when the guardian is not found, so the
// caller cannot tell the two apart. In the second case the other boxes keep their contents.
std::optional<Apoderado> PanelApoderado::busca(const std::function<std::optional<VinculoApoderado>()>& vinculo,
                                               platform::Connection& cn)
{
    QString rut = ArmaRut(ci_apo->text(), dig_apo->text());
    // The link is consulted only if both boxes are blank; a single filled box counts as a typed
    // RUT and is searched as it stands. The callback is therefore not run for a typed search.
    if (ci_apo->text().trimmed().isEmpty() && dig_apo->text().trimmed().isEmpty()) {
        const auto v = vinculo();
        if (!v)
            return std::nullopt;
        rut = v->rutApo;
        ponRut(rut);
        // Set before the guardian is looked up, so the RUT and relationship of the link stay on
        // screen even if the lookup finds nobody.
        SeleccionaTexto(*cmb_apoparen, v->parentesco);
    }
    auto a = BuscaApoderado(rut, cn);
    if (a)
        muestra(*a);
    return a;
}

// Copies the boxes as typed; only the student's RUN is trimmed here. Checking the values is left
// to the caller.
FormularioApoderado PanelApoderado::formulario() const
{
    FormularioApoderado f;
    f.ciAlu = ci_alu->text().trimmed();
    f.cuerpo = ci_apo->text();
    f.digito = dig_apo->text();
    f.nombres = nom_apo->text();
    f.apellidoPaterno = apepat_apo->text();
    f.apellidoMaterno = apemat_apo->text();
    f.direccion = dir_apo->text();
    f.empresa = empresa_apo->text();
    f.ocupacion = ocu_apo->text();
    // Commune, level and relationship go out as the text shown, unlike type and agreement, which
    // go out as numeric codes.
    f.comuna = cmbcomuna_apo->currentText();
    f.nivelEducacional = cmbeduca_apo->currentText();
    f.parentesco = cmb_apoparen->currentText();
    f.fono = fono_apo->text();
    f.fonoTrabajo = fonotra_apo->text();
    f.celular = cel_apo->text();
    f.email = email_apo->text();
    f.telefonoAdicional1 = txt_telefono_adicional_1->text();
    f.telefonoAdicional2 = txt_telefono_adicional_2->text();
    // toInt gives 0 when the code is not a number, an empty one included, so 0 can mean that
    // nothing was selected.
    f.tipoApoderado = CodigoElegido(*cmb_apotipo).toInt();
    f.convenio = CodigoElegido(*cmb_apocon).toInt();
    return f;
}

}  // namespace kalmeo::students
