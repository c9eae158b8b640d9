/*
 * Takes in a person interested in a place: pupil, guardian and survey boxes, sent as one record by
 * the Postular button. The constructor builds the boxes, fills the lists and takes the school, the
 * courses and the box limits from the database. Leaving a check digit box runs verificaDigito on
 * its pair. Command1_Click copies the entries into a FormularioInteresado and leaves the remaining
 * checks and the storing to GuardaInteresado, whose refusal comes back with the name of the box to
 * return to.
 */
#include "students/admissions/ui/form_crm_interesados.h"

#include "common/login_state.h"
#include "common/lookups.h"
#include "common/ui/anchos.h"
#include "common/ui/avisos.h"
#include "platform/ui/date_box.h"
#include "platform/ui/dialogs.h"
#include "platform/values.h"
#include "students/admissions/interesados.h"
#include "students/admissions/ui/ficha_ui.h"

#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QFocusEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kalmeo::students {

namespace {

// QChar::isDigit also accepts the digits of other scripts; the bound of 128 leaves 0 to 9.
bool digito(QChar c)
{
    return c.isDigit() && c.unicode() < 128;
}

}  // namespace

// The lists must be filled before their index is set, since the first item added to an empty combo
// becomes its choice. The object names given through crea are lookup keys too: MuestraFalla finds
// the box of a refusal by them, so renaming one can lose the return of the focus.
Form_CRM_Interesados::Form_CRM_Interesados(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Form_CRM_Interesados"));
    setWindowTitle(QStringLiteral("CRM Interesados"));
    auto* formulario = new QGroupBox(QStringLiteral("Formulario de Postulación"), this);
    auto* alumno = new QGroupBox(QStringLiteral("Datos de Alumno"), formulario);
    auto* apoderado = new QGroupBox(QStringLiteral("Datos de Apoderado "), formulario);
    auto* encuesta = new QGroupBox(QStringLiteral("Encuesta"), formulario);
    txtRut = crea<QLineEdit>(alumno, "txtRut");
    common::LimitaCaja(txtRut, 8);
    txtVerif = crea<QLineEdit>(alumno, "txtVerif");
    common::LimitaCaja(txtVerif, 1);
    txtNombre = crea<QLineEdit>(alumno, "txtNombre");
    txt_ape_pat = crea<QLineEdit>(alumno, "txt_ape_pat");
    txtApe_Mat = crea<QLineEdit>(alumno, "txtApe_Mat");
    dtpFec_Nac = crea<platform::DateBox>(alumno, "dtpFec_Nac");
    dtpFec_Pos = crea<platform::DateBox>(alumno, "dtpFec_Pos");
    for (QDateEdit* d : {dtpFec_Nac, dtpFec_Pos}) {
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        d->setCalendarPopup(true);
    }
    // Both dates start filled, so untouched boxes send a birth date four years back and today as
    // the application date.
    dtpFec_Nac->setDate(QDate::currentDate().addYears(-4));
    dtpFec_Pos->setDate(QDate::currentDate());
    txtDir = crea<QLineEdit>(alumno, "txtDir");
    txtTel = crea<QLineEdit>(alumno, "txtTel");
    common::LimitaCaja(txtTel, 8);
    txtComuna = crea<QLineEdit>(alumno, "txtComuna");
    txtCol_proc = crea<QLineEdit>(alumno, "txtCol_proc");
    cbxCurso = crea<QComboBox>(alumno, "cbxCurso");
    cbxColegio = crea<QComboBox>(alumno, "cbxColegio");
    cbxMedio = crea<QComboBox>(alumno, "cbxMedio");
    cbxAgno = crea<QComboBox>(alumno, "cbxAgno");
    txtRut_Apo = crea<QLineEdit>(apoderado, "txtRut_Apo");
    common::LimitaCaja(txtRut_Apo, 8);
    txtVerifApo = crea<QLineEdit>(apoderado, "txtVerifApo");
    common::LimitaCaja(txtVerifApo, 1);
    txtNom_Apo = crea<QLineEdit>(apoderado, "txtNom_Apo");
    txtApe_Apo = crea<QLineEdit>(apoderado, "txtApe_Apo");
    txtApe_Mat_Apo = crea<QLineEdit>(apoderado, "txtApe_Mat_Apo");
    txtCel = crea<QLineEdit>(apoderado, "txtCel");
    common::LimitaCaja(txtCel, 8);
    txtCorreo = crea<QLineEdit>(apoderado, "txtCorreo");
    cbxEnc1 = crea<QComboBox>(encuesta, "cbxEnc1");
    cbxEnc2 = crea<QComboBox>(encuesta, "cbxEnc2");
    Command1 = crea<QPushButton>(this, "Command1", QStringLiteral("Postular"));
    Cerrar = crea<QPushButton>(this, "Cerrar", QStringLiteral("Cerrar"));
    for (QLineEdit* c : {txtRut, txtRut_Apo, txtTel, txtCel})
        FiltraTeclas(c, digito);
    // Both cases of k are let in and stay as typed; verificaDigito compares in upper case, so k
    // and K pass alike.
    FiltraTeclas(txtVerif, [](QChar c) { return digito(c) || c == QLatin1Char('k') || c == QLatin1Char('K'); });

    // Lays a body, a dash and a check digit in one row, the boxes held to the width of ten zeros
    // and of two W plus 16 pixels. The row and the dash have no parent yet; addRow gives them to
    // the group.
    auto rut = [](QLineEdit* cuerpo, QLineEdit* dv) {
        dv->setMaximumWidth(dv->fontMetrics().horizontalAdvance(QStringLiteral("WW")) + 16);
        cuerpo->setMaximumWidth(cuerpo->fontMetrics().horizontalAdvance(QStringLiteral("0000000000")) + 16);
        auto* fila = new QHBoxLayout;
        fila->addWidget(cuerpo);
        fila->addWidget(new QLabel(QStringLiteral("-")));
        fila->addWidget(dv);
        fila->addStretch();
        return fila;
    };
    auto* fa = new QFormLayout(alumno);
    fa->addRow(QStringLiteral("Rut"), rut(txtRut, txtVerif));
    fa->addRow(QStringLiteral("Nombres"), txtNombre);
    fa->addRow(QStringLiteral("Apellido Paterno"), txt_ape_pat);
    fa->addRow(QStringLiteral("Apellido Materno"), txtApe_Mat);
    fa->addRow(QStringLiteral("Fecha de Nacimiento"), dtpFec_Nac);
    fa->addRow(QStringLiteral("Dirección"), txtDir);
    fa->addRow(QStringLiteral("Teléfono"), txtTel);
    fa->addRow(QStringLiteral("Fecha de Postulación"), dtpFec_Pos);
    fa->addRow(QStringLiteral("Curso al que Postula"), cbxCurso);
    fa->addRow(QStringLiteral("Comuna"), txtComuna);
    fa->addRow(QStringLiteral("Colegio de Procedencia"), txtCol_proc);
    fa->addRow(QStringLiteral("Colegio al que Postula"), cbxColegio);
    fa->addRow(QStringLiteral("Medio de Postulación"), cbxMedio);
    fa->addRow(QStringLiteral("Año al que Postula"), cbxAgno);
    auto* fp = new QFormLayout(apoderado);
    fp->addRow(QStringLiteral("Rut"), rut(txtRut_Apo, txtVerifApo));
    fp->addRow(QStringLiteral("Nombres"), txtNom_Apo);
    // Captioned Apellidos, this box feeds paternoApo and is paired with ape_pat_apo; the maternal
    // surname has its own row.
    fp->addRow(QStringLiteral("Apellidos"), txtApe_Apo);
    fp->addRow(QStringLiteral("Apellido Materno"), txtApe_Mat_Apo);
    fp->addRow(QStringLiteral("Teléfono Celular"), txtCel);
    fp->addRow(QStringLiteral("Correo Electrónico"), txtCorreo);
    auto* fe = new QFormLayout(encuesta);
    fe->addRow(new QLabel(QStringLiteral("¿Cómo se enteró de la Institución Educacional Velmor College?"), encuesta));
    fe->addRow(cbxEnc1);
    fe->addRow(new QLabel(QStringLiteral("¿Por qué nos elije como opción educacional para su hijo(a)?"), encuesta));
    fe->addRow(cbxEnc2);
    auto* der = new QVBoxLayout;
    der->addWidget(apoderado);
    der->addWidget(encuesta);
    auto* ff = new QHBoxLayout(formulario);
    ff->addWidget(alumno);
    ff->addLayout(der);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(Command1);
    botones->addWidget(Cerrar);
    auto* todo = new QVBoxLayout(this);
    todo->addWidget(formulario);
    todo->addLayout(botones);

    const int anno = common::loginState().AnnoActual.toInt();
    // A current year of 2030 offers 2030 and 2031.
    cbxAgno->addItems({QString::number(anno), QString::number(anno + 1)});
    cbxMedio->addItems(MediosPostulacion());
    cbxEnc1->addItems(RespuestasComoSupo());
    cbxEnc2->addItems(RespuestasPorQue());
    // A failure here is told and the window is still built, with the steps after the failing one
    // left out: if the school name cannot be read, the course list stays empty and the limits
    // below are not set.
    Atrapa(this, [this] {
        platform::Connection& cn = common::mainConnection();
        cbxColegio->addItem(NombreEstablecimiento(cn));
        cbxCurso->addItems(ListaCursosPostulables(cn));
        common::LimitaCajas(QStringLiteral("postulante_web"),
                            {{txtNombre, "nombres_pos"}, {txt_ape_pat, "ape_pat_pos"}, {txtApe_Mat, "ape_mat_pos"},
                             {txtDir, "direccion"}, {txtTel, "telefono"}, {txtComuna, "comuna"},
                             {txtCol_proc, "col_pro"}, {txtNom_Apo, "nombres_apo"}, {txtApe_Apo, "ape_pat_apo"},
                             {txtApe_Mat_Apo, "ape_mat_apo"}, {txtCel, "telefono_celular"}, {txtCorreo, "mail"}},
                            cn);
    });
    cbxColegio->setCurrentIndex(0);
    // Undoes the automatic choice of the first item, so a list the user never touched gives an
    // empty currentText() rather than an answer nobody chose.
    for (QComboBox* c : {cbxAgno, cbxMedio, cbxCurso, cbxEnc1, cbxEnc2})
        c->setCurrentIndex(-1);
    txtVerif->installEventFilter(this);
    txtVerifApo->installEventFilter(this);
    connect(Command1, &QPushButton::clicked, this, [this] { Atrapa(this, [this] { Command1_Click(); }); });
    connect(Cerrar, &QPushButton::clicked, this, &QWidget::close);
}

bool Form_CRM_Interesados::eventFilter(QObject* objeto, QEvent* evento)
{
    if (evento->type() == QEvent::FocusOut) {
        const auto razon = static_cast<QFocusEvent*>(evento)->reason();
        // Opening a context menu or switching to another window also sends FocusOut; the user is
        // not done with the box then, so nothing is checked.
        if (razon != Qt::PopupFocusReason && razon != Qt::ActiveWindowFocusReason) {
            if (objeto == txtVerif)
                verificaDigito(false);
            else if (objeto == txtVerifApo)
                verificaDigito(true);
        }
    }
    return QWidget::eventFilter(objeto, evento);
}

void Form_CRM_Interesados::verificaDigito(bool apoderado)
{
    QLineEdit* cuerpo = apoderado ? txtRut_Apo : txtRut;
    QLineEdit* dv = apoderado ? txtVerifApo : txtVerif;
    QString calculado;
    // A body that cannot be converted leaves calculado empty: a typed digit is then refused, while
    // an empty digit box matches and passes without a message.
    try {
        calculado = common::DigitoVerificador(cuerpo->text(), true);
    } catch (const platform::ConversionError&) {
    }
    if (calculado.toUpper() != dv->text().toUpper()) {
        platform::msgBox(apoderado ? QStringLiteral("El RUT del Apoderado es Invalido .. ")
                                   : QStringLiteral("El RUT del Alumno es Invalido .. "));
        // The whole pair goes, since either part may be the wrong one; the focus stays where the
        // user took it.
        cuerpo->clear();
        dv->clear();
    }
}

// Nothing is checked here: texts go as typed and a list without a choice goes as empty text. An
// exception from the store is told by the Atrapa around the click, and the form keeps its
// contents.
void Form_CRM_Interesados::Command1_Click()
{
    FormularioInteresado f;
    f.rut = txtRut->text();
    f.digito = txtVerif->text();
    f.nombres = txtNombre->text();
    f.paterno = txt_ape_pat->text();
    f.materno = txtApe_Mat->text();
    f.direccion = txtDir->text();
    f.telefono = txtTel->text();
    f.comuna = txtComuna->text();
    f.colegioProcedencia = txtCol_proc->text();
    f.nacimiento = dtpFec_Nac->date();
    f.fechaPostulacion = dtpFec_Pos->date();
    f.curso = cbxCurso->currentText();
    f.medio = cbxMedio->currentText();
    f.agno = cbxAgno->currentText();
    f.rutApo = txtRut_Apo->text();
    f.digitoApo = txtVerifApo->text();
    f.nombresApo = txtNom_Apo->text();
    f.paternoApo = txtApe_Apo->text();
    f.maternoApo = txtApe_Mat_Apo->text();
    f.celular = txtCel->text();
    f.correo = txtCorreo->text();
    f.encuesta1 = cbxEnc1->currentText();
    f.encuesta2 = cbxEnc2->currentText();
    const ResultadoInteresado r = GuardaInteresado(f, common::loginState().AnnoActual.toInt(), common::mainConnection());
    if (r.rechazo) {
        // The mail box is emptied before the refusal is shown, so it is already blank when the
        // message appears.
        if (r.vaciarCorreo)
            txtCorreo->clear();
        MuestraFalla(this, {{*r.rechazo}, r.control});
        return;
    }
    // Reached only when nothing was refused; the boxes keep their text after the save.
    platform::dialogs().message(MensajeGuardado());
}

}  // namespace kalmeo::students
