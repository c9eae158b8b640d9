/*
 * Looks up a receipt by folio and saves a new payment form or a new date for it, each with its own
 * button. A successful search stores the receipt in encontrada_, fills both fields, opens the date
 * box and locks the search button. Command5_Click returns the window to its search state and also
 * runs at the end of construction and after each successful save. The date change works from the
 * stored receipt, while the payment form change goes by the folio text.
 */
#include "finance/cashdesk/ui/form_edicion_boletas.h"

#include "common/conexion.h"
#include "common/ui/anchos.h"
#include "common/ui/avisos.h"
#include "finance/shared/contabilidad.h"
#include "finance/shared/error_finanzas.h"
#include "platform/ui/date_box.h"
#include "platform/ui/dialogs.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kalmeo::finance {

namespace {

QPushButton* botonEdicion(const char* nombre, const char* texto)
{
    auto* b = new QPushButton(QString::fromUtf8(texto));
    b->setObjectName(QString::fromLatin1(nombre));
    return b;
}

// Reports a finance error with its own description and number, and any other exception through the
// general notice. The origin carried by the error wins; origen is used only when that one is
// empty. The catch blocks must pass the exception by reference, because a sliced copy would no
// longer match the cast.
void avisaFallaEdicion(const std::exception& e, const QString& origen)
{
    if (const auto* f = dynamic_cast<const ErrorFinanzas*>(&e))
        common::AvisaError(f->descripcion(), f->origen().isEmpty() ? origen : f->origen(), QString::number(f->numero()));
    else
        common::AvisaExcepcion(e, origen);
}

}  // namespace

Form_edicion_boletas::Form_edicion_boletas(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Form_edicion_boletas"));
    setWindowTitle(QStringLiteral("Edición de boletas"));
    txt_folio_buscar = new QLineEdit;
    txt_folio_buscar->setObjectName(QStringLiteral("txt_folio_buscar"));
    common::LimitaCaja(txt_folio_buscar, 10);
    cb_fp = new QComboBox;
    cb_fp->setObjectName(QStringLiteral("cb_fp"));
    cb_fp->setEditable(true);
    dtp_fecha = new platform::DateBox;
    dtp_fecha->setObjectName(QStringLiteral("dtp_fecha"));
    dtp_fecha->setCalendarPopup(true);
    Command1 = botonEdicion("Command1", "Buscar");
    Command2 = botonEdicion("Command2", "Guardar");
    Command4 = botonEdicion("Command4", "Guardar");
    Command5 = botonEdicion("Command5", "Limpiar");
    Command6 = botonEdicion("Command6", "Salir");
    // Puts a field and its button in a titled frame. The widgets are created without a parent; the
    // layouts give them one, and with it an owner.
    const auto marco = [](const char* titulo, QWidget* a, QWidget* b) {
        auto* g = new QGroupBox(QString::fromUtf8(titulo));
        auto* l = new QHBoxLayout(g);
        l->addWidget(a);
        l->addWidget(b);
        return g;
    };
    auto* todo = new QVBoxLayout(this);
    todo->addWidget(marco("Ingrese folio a buscar", txt_folio_buscar, Command1));
    todo->addWidget(marco("Cambiar forma de pago", cb_fp, Command2));
    todo->addWidget(marco("Cambiar fecha", dtp_fecha, Command4));
    auto* botones = new QHBoxLayout;
    botones->addWidget(Command5);
    botones->addWidget(Command6);
    todo->addLayout(botones);
    connect(Command1, &QPushButton::clicked, this, &Form_edicion_boletas::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &Form_edicion_boletas::Command2_Click);
    connect(Command4, &QPushButton::clicked, this, &Form_edicion_boletas::Command4_Click);
    connect(Command5, &QPushButton::clicked, this, &Form_edicion_boletas::Command5_Click);
    connect(Command6, &QPushButton::clicked, this, &QWidget::close);
    try {
        cb_fp->addItems(FormasPagoEdicion(*common::ConexionBD));
    } catch (const std::exception& e) {
        avisaFallaEdicion(e, QStringLiteral("Form_edicion_boletas.Form_Load"));
    }
    // Runs whether or not the payment forms could be read, so the window starts with the date box
    // locked and the search button enabled.
    Command5_Click();
}

// Resets only the two controls that the search switches; the folio, the payment form and the
// stored receipt keep their values.
void Form_edicion_boletas::Command5_Click()
{
    dtp_fecha->setEnabled(false);
    Command1->setEnabled(true);
}

void Form_edicion_boletas::Command1_Click()
{
    BusquedaBoleta r;
    try {
        r = BuscaBoletaEdicion(txt_folio_buscar->text(), *common::ConexionBD);
    } catch (const std::exception& e) {
        avisaFallaEdicion(e, QStringLiteral("Form_edicion_boletas.Command1_Click"));
        return;
    }
    // A rejected search returns before anything is touched, so the earlier receipt and the state
    // of the controls remain.
    if (r.rechazo) {
        platform::dialogs().message(*r.rechazo);
        return;
    }
    // The lines below dereference the receipt, so a result without a rejection must carry one.
    encontrada_ = r.boleta;
    dtp_fecha->setEnabled(true);
    dtp_fecha->setDate(encontrada_->fecha);
    // The combo is editable, so a payment form missing from its list is still shown as stored.
    cb_fp->setCurrentText(encontrada_->formaPago);
    Command1->setEnabled(false);
}

void Form_edicion_boletas::Command2_Click()
{
    ResultadoEdicion m;
    try {
        m = CambiaFormaPago(txt_folio_buscar->text(), cb_fp->currentText(), *common::ConexionBD);
    } catch (const std::exception& e) {
        avisaFallaEdicion(e, QStringLiteral("Form_edicion_boletas.Command2_Click"));
        return;
    }
    // The message is shown for both outcomes; only a completed save resets the window, so after a
    // refusal the user can correct the value and try again.
    platform::dialogs().message(m.mensaje);
    if (m.guardado)
        Command5_Click();
}

void Form_edicion_boletas::Command4_Click()
{
    ResultadoEdicion m;
    try {
        // The settings are read again for each save and the accounting store is built from them,
        // inside the try block so that a failure in either is reported like one in the change
        // itself. The store is released when the block ends.
        const AjustesCaja ajustes = ajustesCaja();
        const std::unique_ptr<AlmacenContable> almacen = AlmacenDeAjustes(ajustes, *common::ConexionBD);
        m = CambiaFechaBoletaEditada(encontrada_, dtp_fecha->date(), *almacen, ajustes,
                                     *common::ConexionBD);
    } catch (const std::exception& e) {
        avisaFallaEdicion(e, QStringLiteral("Form_edicion_boletas.Command4_Click"));
        return;
    }
    platform::dialogs().message(m.mensaje);
    if (m.guardado)
        Command5_Click();
}

}  // namespace kalmeo::finance
