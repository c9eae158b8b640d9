#include "finance/ledger/ui/form_convenio_jardin.h"

#include "common/lookups.h"
#include "common/ui/listas.h"
#include "common/ui/anchos.h"
#include "common/ui/avisos.h"
#include "common/ui/caja_busqueda.h"
#include "finance/ledger/convenio_jardin.h"
#include "finance/ledger/tipos_de_pago.h"
#include "finance/shared/ui/atrapa.h"
#include "finance/shared/ui/grillas_caja.h"
#include "platform/ui/dialogs.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace kalmeo::finance {

using grillas::nombrado;

Form_Convenio_jardin::Form_Convenio_jardin(std::function<QDate()> hoy, QWidget* parent)
    : QWidget(parent), hoy_(hoy ? std::move(hoy) : [] { return QDate::currentDate(); })
{
    setObjectName(QStringLiteral("Form_Convenio_jardin"));
    setWindowTitle(QString());
    auto* alumno = new QGroupBox(QStringLiteral("Alumno"), this);
    cmb_agno = nombrado(new QComboBox(alumno), "cmb_agno");
    cmb_agno->setEditText(QStringLiteral("2011"));
    txt_nombre = nombrado(new QLineEdit(alumno), "txt_nombre");
    txt_rut = nombrado(new QLineEdit(alumno), "txt_rut");
    List_nombre = nombrado(new QListWidget(alumno), "List_nombre");
    List_rut = nombrado(new QListWidget(alumno), "List_rut");
    List_nombre->hide();
    List_rut->hide();
    auto* la = new QGridLayout(alumno);
    la->addWidget(new QLabel(QStringLiteral("Año Matricula"), alumno), 0, 0);
    la->addWidget(cmb_agno, 0, 1);
    la->addWidget(new QLabel(QStringLiteral("Nombre"), alumno), 1, 0);
    la->addWidget(txt_nombre, 1, 1);
    la->addWidget(new QLabel(QStringLiteral("Run"), alumno), 1, 2);
    la->addWidget(txt_rut, 1, 3);
    la->addWidget(List_nombre, 2, 1);
    la->addWidget(List_rut, 2, 3);
    la->setColumnStretch(1, 3);

    auto* datos = new QGroupBox(QString(), this);
    txt_rutapo = nombrado(new QLineEdit(datos), "txt_rutapo");
    txt_apo_alu = nombrado(new QLineEdit(datos), "txt_apo_alu");
    txt_direccion = nombrado(new QLineEdit(datos), "txt_direccion");
    for (QLineEdit* t : {txt_rutapo, txt_apo_alu, txt_direccion}) {
        t->setReadOnly(true);
        t->setEnabled(false);
    }
    txt_jardin = nombrado(new QLineEdit(datos), "txt_jardin");
    txt_jardin->setEnabled(false);
    common::LimitaCaja(txt_jardin, 100);
    connect(txt_jardin, &QLineEdit::textEdited, this, [this](const QString& t) {
        const int c = txt_jardin->cursorPosition();
        txt_jardin->setText(t.toUpper());
        txt_jardin->setCursorPosition(c);
    });
    lb_mensaje = nombrado(new QLabel(datos), "lb_mensaje");
    auto* ld = new QGridLayout(datos);
    ld->addWidget(new QLabel(QStringLiteral("Apoderado"), datos), 0, 0);
    ld->addWidget(txt_rutapo, 0, 1);
    ld->addWidget(txt_apo_alu, 0, 2);
    ld->addWidget(new QLabel(QStringLiteral("Dirección"), datos), 1, 0);
    ld->addWidget(txt_direccion, 1, 1, 1, 2);
    ld->addWidget(new QLabel(QStringLiteral("Jardin en convenio"), datos), 2, 0);
    ld->addWidget(txt_jardin, 2, 1, 1, 2);
    ld->addWidget(lb_mensaje, 3, 0, 1, 3);

    cmb_guarda = nombrado(new QPushButton(QStringLiteral("Guardar"), this), "cmb_guarda");
    cmb_quita = nombrado(new QPushButton(QStringLiteral("Quitar"), this), "cmb_quita");
    cmb_cambiaalumno = nombrado(new QPushButton(QStringLiteral("Otro Alumno"), this), "cmb_cambiaalumno");
    cmb_salir = nombrado(new QPushButton(QStringLiteral("Salir"), this), "cmb_salir");
    cmb_guarda->setEnabled(false);
    cmb_quita->setEnabled(false);
    auto* botones = new QHBoxLayout;
    for (QPushButton* b : {cmb_guarda, cmb_quita, cmb_cambiaalumno, cmb_salir})
        botones->addWidget(b);
    auto* todo = new QVBoxLayout(this);
    todo->addWidget(alumno);
    todo->addWidget(datos);
    todo->addLayout(botones);

    bNombre_ = new common::CajaBusqueda(txt_nombre);
    bRut_ = new common::CajaBusqueda(txt_rut);
    connect(bNombre_, &common::CajaBusqueda::buscar, this,
            [this](const QString& t) { atrapaEnVentana(this, [&] { busca(true, t); }); });
    connect(bRut_, &common::CajaBusqueda::buscar, this,
            [this](const QString& t) { atrapaEnVentana(this, [&] { busca(false, t); }); });
    common::EligeConDobleClic(*List_nombre, [this](QListWidgetItem* i) {
        atrapaEnVentana(this, [&] { List_nombre_Click(i->text()); });
    });
    common::EligeConDobleClic(*List_rut, [this](QListWidgetItem* i) {
        atrapaEnVentana(this, [&] { List_rut_Click(i->text()); });
    });
    connect(cmb_agno, &QComboBox::activated, this, [this] { atrapaEnVentana(this, [this] { cmb_agno_Click(); }); });
    connect(cmb_guarda, &QPushButton::clicked, this, [this] { atrapaEnVentana(this, [this] { cmb_guarda_Click(); }); });
    connect(cmb_quita, &QPushButton::clicked, this, [this] { atrapaEnVentana(this, [this] { cmb_quita_Click(); }); });
    connect(cmb_cambiaalumno, &QPushButton::clicked, this, [this] { cmb_cambiaalumno_Click(); });
    connect(cmb_salir, &QPushButton::clicked, this, &QWidget::close);
    resize(720, 420);
}

void Form_Convenio_jardin::carga()
{
    cmb_agno->clear();
    cmb_agno->addItems(AgnosMatricula(common::mainConnection()));
    if (cmb_agno->count() > 0)
        cmb_agno->setCurrentIndex(0);
}

int Form_Convenio_jardin::agno() const
{
    return cmb_agno->currentText().trimmed().toInt();
}

void Form_Convenio_jardin::busca(bool porNombre, const QString& texto)
{
    if (texto.isEmpty())
        return;
    auto& cn = common::mainConnection();
    QListWidget* lista = porNombre ? List_nombre : List_rut;
    const QStringList r = porNombre ? BuscaAlumnosJardinPorNombre(texto, agno(), cn)
                                    : BuscaAlumnosJardinPorRun(texto, agno(), cn);
    lista->clear();
    if (porNombre && r.isEmpty())
        return;
    lista->addItems(r);
    lista->show();
    (porNombre ? List_rut : List_nombre)->hide();
}

void Form_Convenio_jardin::List_nombre_Click(const QString& nombre)
{
    auto& cn = common::mainConnection();
    bNombre_->escribeSinBuscar(nombre);
    List_nombre->hide();
    List_rut->hide();
    bRut_->escribeSinBuscar(RunDeNombreAlumno(nombre, cn));
    txt_rut->setReadOnly(true);
    txt_nombre->setReadOnly(true);
    MuestraConvenioAlumno();
}

void Form_Convenio_jardin::List_rut_Click(const QString& run)
{
    auto& cn = common::mainConnection();
    bRut_->escribeSinBuscar(run);
    List_nombre->hide();
    List_rut->hide();
    bNombre_->escribeSinBuscar(NombreDeAlumno(run, cn));
    txt_rut->setReadOnly(true);
    txt_nombre->setReadOnly(true);
    MuestraConvenioAlumno();
}

void Form_Convenio_jardin::estado(bool conConvenio)
{
    lb_mensaje->setText((conConvenio ? QStringLiteral("Con convenio para el año ")
                                     : QStringLiteral("Sin convenio para el año ")) +
                        cmb_agno->currentText());
    lb_mensaje->setStyleSheet(conConvenio ? QStringLiteral("color: blue") : QStringLiteral("color: red"));
}

void Form_Convenio_jardin::MuestraConvenioAlumno()
{
    cmb_guarda->setEnabled(true);
    cmb_quita->setEnabled(true);
    txt_jardin->setEnabled(true);
    lb_mensaje->clear();
    const ConvenioAlumno c = LeeConvenioAlumno(txt_rut->text(), agno(), common::mainConnection());
    txt_rutapo->setText(c.rutApo);
    txt_apo_alu->setText(c.nombreApo);
    txt_direccion->setText(c.direccion);
    if (c.tieneConvenio)
        txt_jardin->setText(c.jardin);
    estado(c.tieneConvenio);
}

void Form_Convenio_jardin::cmb_agno_Click()
{
    if (txt_rut->isReadOnly())
        MuestraConvenioAlumno();
}

void Form_Convenio_jardin::cmb_guarda_Click()
{
    if (platform::msgBox(QStringLiteral("Esta Seguro de aplicar el descuento al Alumno?"), platform::Icon::None,
                         QString(), platform::Buttons::YesNo) != platform::Answer::Yes)
        return;
    const ResultadoConvenio r = GuardaConvenio(txt_rut->text(), agno(), txt_rutapo->text(), txt_jardin->text(), hoy_(),
                                               common::mainConnection());
    if (r.hecho)
        estado(true);
    for (const auto& m : r.avisos.mensajes)
        platform::dialogs().message(m);
}

void Form_Convenio_jardin::cmb_quita_Click()
{
    if (platform::msgBox(QStringLiteral("Esta Seguro de eliminar el descuento al Alumno?"), platform::Icon::None,
                         QString(), platform::Buttons::YesNo) != platform::Answer::Yes)
        return;
    const ResultadoConvenio r = QuitaConvenio(txt_rut->text(), agno(), txt_jardin->text(), common::mainConnection());
    if (r.hecho) {
        estado(false);
        txt_jardin->clear();
    }
    for (const auto& m : r.avisos.mensajes)
        platform::dialogs().message(m);
}

void Form_Convenio_jardin::cmb_cambiaalumno_Click()
{
    bNombre_->setSilencio(true);
    bRut_->setSilencio(true);
    cmb_guarda->setEnabled(false);
    cmb_quita->setEnabled(false);
    txt_jardin->setEnabled(false);
    txt_rut->setReadOnly(false);
    txt_nombre->setReadOnly(false);
    for (QLineEdit* t : {txt_rut, txt_nombre, txt_rutapo, txt_apo_alu, txt_direccion, txt_jardin})
        t->clear();
    lb_mensaje->clear();
    bNombre_->setSilencio(false);
    bRut_->setSilencio(false);
}

}  // namespace kalmeo::finance
