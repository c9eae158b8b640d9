#include "finance/cashdesk/ui/form_boletas_talleres.h"

#include "common/conexion.h"
#include "common/ui/anchos.h"
#include "common/ui/listas.h"
#include "finance/cashdesk/academias.h"
#include "finance/shared/ui/atrapa.h"
#include "platform/ui/date_box.h"
#include "platform/ui/dialogs.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace kalmeo::finance {

namespace {

const QString kTituloTalleres = QStringLiteral("Boletas Talleres Deportivos");

}  // namespace

Form_boletas_talleres::Form_boletas_talleres(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Form_boletas_talleres"));
    setWindowTitle(kTituloTalleres);
    const auto caja = [](const char* nombre, int largo) {
        auto* t = new QLineEdit;
        t->setObjectName(QString::fromLatin1(nombre));
        common::LimitaCaja(t, largo);
        return t;
    };
    txt_NombreCompleto = caja("txt_NombreCompleto", 150);
    txt_RutBusqueda = caja("txt_RutBusqueda", 15);
    txt_folio = caja("txt_folio", 10);
    txt_taller = caja("txt_taller", 100);
    txt_monto = caja("txt_monto", 15);
    lst_Alumnos = new QListWidget(this);
    lst_Alumnos->setObjectName(QStringLiteral("lst_Alumnos"));
    lst_Rut = new QListWidget(this);
    lst_Rut->setObjectName(QStringLiteral("lst_Rut"));
    cb_forma_pago = new QComboBox;
    cb_forma_pago->setObjectName(QStringLiteral("cb_forma_pago"));
    cb_tipo = new QComboBox;
    cb_tipo->setObjectName(QStringLiteral("cb_tipo"));
    dtp_fecha = new platform::DateBox(QDate::currentDate());
    dtp_fecha->setObjectName(QStringLiteral("dtp_fecha"));
    dtp_fecha->setCalendarPopup(true);
    cmd_generar_boleta = new QPushButton(QStringLiteral("Generar Boleta Electronica"));
    cmd_generar_boleta->setObjectName(QStringLiteral("cmd_generar_boleta"));
    cmd_limpiar = new QPushButton(QStringLiteral("Limpiar"));
    cmd_limpiar->setObjectName(QStringLiteral("cmd_limpiar"));
    cmd_salir = new QPushButton(QStringLiteral("Salir"));
    cmd_salir->setObjectName(QStringLiteral("cmd_salir"));

    auto* alumno = new QGroupBox(QStringLiteral("Datos del Alumno"));
    auto* fa = new QFormLayout(alumno);
    fa->addRow(QStringLiteral("Nombre"), txt_NombreCompleto);
    fa->addRow(QStringLiteral("R.u.t."), txt_RutBusqueda);
    fa->addRow(cmd_limpiar);
    auto* boleta = new QGroupBox(QStringLiteral("Datos Boleta Talleres"));
    auto* fb = new QFormLayout(boleta);
    fb->addRow(QStringLiteral("Folio:"), txt_folio);
    fb->addRow(QStringLiteral("Taller:"), txt_taller);
    fb->addRow(QStringLiteral("Monto:"), txt_monto);
    fb->addRow(QStringLiteral("Forma de pago:"), cb_forma_pago);
    fb->addRow(QStringLiteral("Tipo"), cb_tipo);
    fb->addRow(QStringLiteral("Fecha Emision:"), dtp_fecha);
    auto* botones = new QHBoxLayout;
    botones->addWidget(cmd_generar_boleta);
    botones->addWidget(cmd_salir);
    fb->addRow(botones);
    auto* listas = new QHBoxLayout;
    listas->addWidget(lst_Alumnos);
    listas->addWidget(lst_Rut);
    auto* todo = new QVBoxLayout(this);
    todo->addWidget(alumno);
    todo->addLayout(listas);
    todo->addWidget(boleta);
    lst_Alumnos->hide();
    lst_Rut->hide();

    connect(txt_NombreCompleto, &QLineEdit::textChanged, this, &Form_boletas_talleres::buscaNombre);
    connect(txt_RutBusqueda, &QLineEdit::textChanged, this, &Form_boletas_talleres::buscaRut);
    common::EligeConDobleClic(*lst_Alumnos, [this](QListWidgetItem*) { eligeNombre(); });
    common::EligeConDobleClic(*lst_Rut, [this](QListWidgetItem*) { eligeRut(); });
    // What is typed into the workshop box shows in capitals.
    connect(txt_taller, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (t != t.toUpper()) {
            const int c = txt_taller->cursorPosition();
            txt_taller->setText(t.toUpper());
            txt_taller->setCursorPosition(c);
        }
    });
    connect(cmd_generar_boleta, &QPushButton::clicked, this, &Form_boletas_talleres::cmd_generar_boleta_Click);
    connect(cmd_limpiar, &QPushButton::clicked, this, &Form_boletas_talleres::cmd_limpiar_Click);
    connect(cmd_salir, &QPushButton::clicked, this, &QWidget::close);
}

bool Form_boletas_talleres::abre()
{
    cb_forma_pago->addItems({QStringLiteral("Contado"), QStringLiteral("Cheque"), QStringLiteral("Tarjeta credito"),
                             QStringLiteral("Tarjeta debito"), QStringLiteral("P.A.T."),
                             QStringLiteral("Transferencia")});
    cb_tipo->addItems({QStringLiteral("ACADEMIA"), QStringLiteral("SELECCION")});
    try {
        agno_ = ajustesAcademias(*common::ConexionBD).agnoTalleres;
        proponeFolio(true);
    } catch (const std::exception& e) {
        avisaFalla(e, QStringLiteral("Form_boletas_talleres.Form_Load"));
        return false;
    }
    return true;
}

void Form_boletas_talleres::proponeFolio(bool conMinimo)
{
    const AjustesCaja caja = ajustesCaja();
    const auto almacen = AlmacenDeAjustes(caja, *common::ConexionBD);
    const auto folio = FolioTalleres(conMinimo, *almacen, caja, *common::ConexionBD);
    txt_folio->setText(folio ? QString::number(*folio) : QString());
}

void Form_boletas_talleres::buscaNombre(const QString& texto)
{
    if (texto.isEmpty())
        return;
    try {
        const auto hallados = BuscaAlumnosTalleres(texto, false, agno_, *common::ConexionBD);
        lst_Alumnos->clear();
        lst_Alumnos->setVisible(!hallados.empty());
        for (const auto& a : hallados)
            lst_Alumnos->addItem(a.nombre);
    } catch (const std::exception& e) {
        avisaFalla(e, QStringLiteral("Form_boletas_talleres.txt_NombreCompleto_Change"));
    }
}

void Form_boletas_talleres::buscaRut(const QString& texto)
{
    if (texto.isEmpty())
        return;
    lst_Alumnos->hide();
    lst_Rut->hide();
    try {
        const auto hallados = BuscaAlumnosTalleres(texto, true, agno_, *common::ConexionBD);
        lst_Rut->clear();
        lst_Rut->setVisible(!hallados.empty());
        for (const auto& a : hallados)
            lst_Rut->addItem(a.rut);
    } catch (const std::exception& e) {
        avisaFalla(e, QStringLiteral("Form_boletas_talleres.txt_RutBusqueda_Change"));
    }
}

void Form_boletas_talleres::eligeNombre()
{
    const auto* item = lst_Alumnos->currentItem();
    if (!item)
        return;
    const QString nombre = item->text();
    try {
        const QString rut = RutAlumnoTaller(nombre, *common::ConexionBD);
        if (!rut.isEmpty()) {
            txt_NombreCompleto->setText(nombre);
            txt_RutBusqueda->setText(rut);
        }
    } catch (const std::exception& e) {
        avisaFalla(e, QStringLiteral("Form_boletas_talleres.lst_Alumnos_Click"));
        return;
    }
    lst_Rut->clear();
    lst_Rut->hide();
    lst_Alumnos->hide();
    bloqueaSiCompleto();
}

void Form_boletas_talleres::eligeRut()
{
    const auto* item = lst_Rut->currentItem();
    if (!item)
        return;
    const QString rut = item->text();
    txt_RutBusqueda->setText(rut);
    lst_Rut->hide();
    try {
        const QString nombre = NombreAlumnoTaller(rut, *common::ConexionBD);
        if (!nombre.isEmpty())
            txt_NombreCompleto->setText(nombre);
    } catch (const std::exception& e) {
        avisaFalla(e, QStringLiteral("Form_boletas_talleres.lst_Rut_Click"));
        return;
    }
    lst_Alumnos->hide();
    lst_Rut->clear();
    lst_Rut->hide();
    bloqueaSiCompleto();
}

void Form_boletas_talleres::bloqueaSiCompleto()
{
    if (!txt_NombreCompleto->text().isEmpty() && !txt_RutBusqueda->text().isEmpty()) {
        txt_NombreCompleto->setReadOnly(true);
        txt_RutBusqueda->setReadOnly(true);
    }
}

void Form_boletas_talleres::cmd_generar_boleta_Click()
{
    try {
        const AjustesCaja caja = ajustesCaja();
        const auto almacen = AlmacenDeAjustes(caja, *common::ConexionBD);
        if (const auto rechazo = RevisaFolioTalleres(txt_folio->text(), *almacen, caja, *common::ConexionBD))
            platform::dialogs().message(*rechazo);
    } catch (const std::exception& e) {
        avisaFalla(e, QStringLiteral("Form_boletas_talleres.cmd_generar_boleta_Click"));
    }
}

void Form_boletas_talleres::cmd_limpiar_Click()
{
    for (QLineEdit* t : {txt_NombreCompleto, txt_RutBusqueda, txt_folio, txt_taller, txt_monto}) {
        t->blockSignals(true);
        t->clear();
        t->blockSignals(false);
    }
    cb_forma_pago->setCurrentIndex(-1);
    cb_tipo->setCurrentIndex(-1);
    txt_NombreCompleto->setReadOnly(false);
    txt_RutBusqueda->setReadOnly(false);
    lst_Alumnos->hide();
    lst_Rut->hide();
    try {
        proponeFolio(false);
    } catch (const std::exception& e) {
        avisaFalla(e, QStringLiteral("Form_boletas_talleres.cmd_limpiar_Click"));
    }
}

}  // namespace kalmeo::finance
