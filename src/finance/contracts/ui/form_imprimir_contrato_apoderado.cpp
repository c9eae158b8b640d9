/*
 * Lets the user find a guardian by name or RUT and then prints documents for that guardian. A
 * search in either box fills the list under it; picking a row, or pressing Enter for the first
 * one, writes both boxes and reloads the schools. The print handlers then read those boxes and
 * combos, so the widgets themselves are the only record of who is chosen. A
 * PerfilImpresionContrato supplies the title, payment forms, optional buttons, and the check and
 * print steps, which lets one class serve several windows. Messages and reports go out through
 * MuestraResultado.
 */
#include "finance/contracts/ui/form_imprimir_contrato_apoderado.h"

#include "common/conexion.h"
#include "common/login_state.h"
#include "common/ui/avisos.h"
#include "common/ui/caja_busqueda.h"
#include "common/ui/centrado.h"
#include "finance/contracts/ui/informes_contrato.h"
#include "platform/ui/dialogs.h"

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

namespace kalmeo::finance {

namespace {

// Names the control and hands the same pointer back, so creation and naming fit in one expression.
// The control has no parent yet; it gets one when its layout belongs to a widget.
template <typename T>
T* hechoImpresion(T* w, const char* nombre)
{
    w->setObjectName(QLatin1String(nombre));
    return w;
}

// Runs a handler's body and reports a std::exception instead of letting it escape into Qt's event
// loop. The origin joins the window's object name and the handler, as in
// "<window>.Command3_Click", so it follows the profile's nombreVentana. Whatever was done before
// the throw stays done.
template <typename F>
void atrapaImpresion(const QWidget* ventana, const char* origen, F&& accion)
{
    try {
        accion();
    } catch (const std::exception& e) {
        common::AvisaExcepcion(e, ventana->objectName() + QLatin1Char('.') + QLatin1String(origen));
    }
}

}  // namespace

// Delegates with a default-built profile, so the class has a single construction path.
Form_Imprimir_Contrato_Apoderado::Form_Imprimir_Contrato_Apoderado(QWidget* parent)
    : Form_Imprimir_Contrato_Apoderado(PerfilImpresionContrato{}, parent)
{
}

// The profile is moved into perfil_ first, and everything below reads the member, since the
// argument may be left empty. The database reads here are not wrapped by atrapaImpresion: a
// failure leaves the constructor and reaches whoever creates the window.
Form_Imprimir_Contrato_Apoderado::Form_Imprimir_Contrato_Apoderado(PerfilImpresionContrato perfil, QWidget* parent)
    : QWidget(parent), perfil_(std::move(perfil))
{
    setObjectName(perfil_.nombreVentana);
    setWindowTitle(perfil_.titulo);

    auto* apoderado = new QGroupBox(QStringLiteral("Apoderado"), this);
    Text1 = hechoImpresion(new QLineEdit, "Text1");
    Text2 = hechoImpresion(new QLineEdit, "Text2");
    List1 = hechoImpresion(new QListWidget, "List1");
    List2 = hechoImpresion(new QListWidget, "List2");
    auto* ga = new QGridLayout(apoderado);
    ga->addWidget(hechoImpresion(new QLabel(QStringLiteral("Nombre")), "Label1"), 0, 0);
    ga->addWidget(Text1, 0, 1);
    ga->addWidget(hechoImpresion(new QLabel(QStringLiteral("Run")), "Label2"), 1, 0);
    ga->addWidget(Text2, 1, 1);
    ga->addWidget(List1, 2, 0, 1, 2);
    ga->addWidget(List2, 3, 0, 1, 2);
    // Both stay hidden until a search has run. buscaNombre and buscaRut each show their own list
    // and hide the other, so at most one is open.
    List1->hide();
    List2->hide();
    // The candidates' lists open under the boxes: the window grows for them rather than crush them.
    common::CreceConSuContenido(this);

    auto* marcoAnno = new QGroupBox(QStringLiteral("Año de Consulta"), this);
    Combo1 = hechoImpresion(new QComboBox, "Combo1");
    (new QVBoxLayout(marcoAnno))->addWidget(Combo1);
    auto* marcoColegio = new QGroupBox(QStringLiteral("Colegio"), this);
    ImageCombo2 = hechoImpresion(new QComboBox, "ImageCombo2");
    (new QVBoxLayout(marcoColegio))->addWidget(ImageCombo2);
    auto* marcoPago = new QGroupBox(QStringLiteral("Forma Pago Pactado"), this);
    ImageCombo1 = hechoImpresion(new QComboBox, "ImageCombo1");
    (new QVBoxLayout(marcoPago))->addWidget(ImageCombo1);

    Command3 = hechoImpresion(new QPushButton(QStringLiteral("Imprimir &Contrato")), "Command3");
    auto* botones = new QHBoxLayout;
    botones->addWidget(Command3);
    // Without this profile flag cmd_pagare stays null, which is why the connection further down
    // tests the pointer.
    if (perfil_.conPagare) {
        cmd_pagare = hechoImpresion(new QPushButton(QStringLiteral("Imprimir Pagaré")), "cmd_pagare");
        botones->addWidget(cmd_pagare);
    }
    // Two conditions apply: the profile decides whether the button exists at all, and the user's
    // role decides whether it is visible.
    if (perfil_.conCartaAviso) {
        cmd_carta_aviso = hechoImpresion(new QPushButton(QStringLiteral("Carta Aviso")), "cmd_carta_aviso");
        cmd_carta_aviso->setVisible(common::loginState().CargoUsuario == QLatin1String("#ADM#"));
        botones->addWidget(cmd_carta_aviso);
    }
    auto* l = new QVBoxLayout(this);
    l->addWidget(apoderado);
    auto* fila = new QHBoxLayout;
    fila->addWidget(marcoAnno);
    fila->addWidget(marcoColegio);
    fila->addWidget(marcoPago);
    l->addLayout(fila);
    // botones belongs to no widget until this call, which makes the form the parent of its buttons
    // and so the one that deletes them.
    l->addLayout(botones);

    // LlenaAnnos: next year first and selected.
    Combo1->addItems(LlenaAnnosContrato(QDate::currentDate(), PrimerAnnoContratos(*common::ConexionBD)));
    Combo1->setCurrentIndex(0);
    // Needs Combo1 filled and selected first, because the profile's payment forms are asked for by
    // the year it shows. The key travels as item data and is what Command3_Click sends.
    for (const FormaPagoContrato& f : perfil_.formasPago(Combo1->currentText()))
        ImageCombo1->addItem(f.texto, f.clave);
    // findData gives -1 when the profile's initial key is not among the forms offered, and the
    // combo then starts with nothing selected.
    ImageCombo1->setCurrentIndex(ImageCombo1->findData(perfil_.formaPagoInicial));

    busquedaNombre_ = new common::CajaBusqueda(Text1, {.mayusculas = true});
    busquedaRut_ = new common::CajaBusqueda(Text2, {.mayusculas = true});
    // Parenting the helpers to the form ties their lifetime to it.
    busquedaNombre_->setParent(this);
    busquedaRut_->setParent(this);
    connect(busquedaNombre_, &common::CajaBusqueda::buscar, this, &Form_Imprimir_Contrato_Apoderado::buscaNombre);
    connect(busquedaRut_, &common::CajaBusqueda::buscar, this, &Form_Imprimir_Contrato_Apoderado::buscaRut);
    // The name list passes the whole item because the RUT is stored in its data; in the RUT list
    // the text is already the RUT.
    connect(List1, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* i) { eligeNombre(i); });
    connect(List2, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* i) { eligeRut(i->text()); });
    // Qt calls the filter installed last first, so eventFilter sees Enter before any filter
    // already set on these boxes.
    Text1->installEventFilter(this);
    Text2->installEventFilter(this);
    connect(Command3, &QPushButton::clicked, this, &Form_Imprimir_Contrato_Apoderado::Command3_Click);
    cr_pagare.setConnectionSource([] { return common::conexionInformes(); });
    if (cmd_pagare)
        connect(cmd_pagare, &QPushButton::clicked, this, &Form_Imprimir_Contrato_Apoderado::cmd_pagare_Click);
    if (cmd_carta_aviso)
        connect(cmd_carta_aviso, &QPushButton::clicked, this, &Form_Imprimir_Contrato_Apoderado::ImprimeCartaAviso);
}

// Makes Enter search at once and take the first match. The row count is read straight after
// buscaAhora, so this relies on the search having filled the list before that call returns.
// Returning true consumes the key even when nothing was found; other keys and objects go on to
// QWidget.
bool Form_Imprimir_Contrato_Apoderado::eventFilter(QObject* objeto, QEvent* evento)
{
    if (evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            if (objeto == Text1) {
                busquedaNombre_->buscaAhora();
                if (List1->count() > 0) {
                    List1->setCurrentRow(0);
                    eligeNombre(List1->item(0));
                }
                return true;
            }
            if (objeto == Text2) {
                busquedaRut_->buscaAhora();
                if (List2->count() > 0) {
                    List2->setCurrentRow(0);
                    eligeRut(List2->item(0)->text());
                }
                return true;
            }
        }
    }
    return QWidget::eventFilter(objeto, evento);
}

void Form_Imprimir_Contrato_Apoderado::buscaNombre(const QString& texto)
{
    if (texto.isEmpty())
        return;
    atrapaImpresion(this, "Text1_Change", [&] {
        List1->clear();
        // Building the item with List1 as parent also appends it. Two guardians with the same name
        // give two equal-looking rows that differ only in the RUT held under Qt::UserRole.
        for (const ApoderadoContrato& a : BuscaNombresContrato(texto, *common::ConexionBD))
            (new QListWidgetItem(a.nombre, List1))->setData(Qt::UserRole, a.rut);
        List1->show();
        List2->hide();
    });
}

void Form_Imprimir_Contrato_Apoderado::buscaRut(const QString& texto)
{
    if (texto.isEmpty())
        return;
    atrapaImpresion(this, "Text2_Change", [&] {
        List2->clear();
        List2->addItems(BuscaRutsContrato(texto, *common::ConexionBD));
        List2->show();
        List1->hide();
    });
}

// The item is read again after the name box is written, so nothing in between may clear List1,
// which would delete it.
void Form_Imprimir_Contrato_Apoderado::eligeNombre(const QListWidgetItem* item)
{
    atrapaImpresion(this, "List1_DblClick", [&] {
        busquedaNombre_->escribeSinBuscar(item->text());
        List1->hide();
        List2->hide();
        // The RUT the pick carries: a namesake's contract never goes to the other.
        busquedaRut_->escribeSinBuscar(item->data(Qt::UserRole).toString());
        // Must come after Text2 is written, because the school query takes the RUT from that box.
        LlenaColegiosApoderado();
    });
}

void Form_Imprimir_Contrato_Apoderado::eligeRut(const QString& rut)
{
    atrapaImpresion(this, "List2_DblClick", [&] {
        busquedaRut_->escribeSinBuscar(rut);
        List2->hide();
        List1->hide();
        // Here the name has to be looked up, since a RUT row carries no other data. If the lookup
        // throws, the schools are not reloaded.
        busquedaNombre_->escribeSinBuscar(NombreDeRutContrato(rut, *common::ConexionBD));
        LlenaColegiosApoderado();
    });
}

void Form_Imprimir_Contrato_Apoderado::LlenaColegiosApoderado()
{
    ImageCombo2->clear();
    for (const auto& [codigo, nombre] : ColegiosApoderado(Text2->text().trimmed(), *common::ConexionBD))
        ImageCombo2->addItem(nombre, codigo);
    if (ImageCombo2->count() > 0)
        ImageCombo2->setCurrentIndex(0);
}

void Form_Imprimir_Contrato_Apoderado::Command3_Click()
{
    atrapaImpresion(this, "Command3_Click", [&] {
        // The payment form goes by its key but the school by its displayed name, so the text shown
        // in ImageCombo2 matters to the print step.
        PedidoContrato p{Text2->text(), Text1->text(), Combo1->currentText(), ImageCombo1->currentData().toString(),
                         ImageCombo2->currentText()};
        const ResultadoImpresion revision = perfil_.revisa(p, *common::ConexionBD);
        // The check's messages are shown whether or not it lets the print go ahead; only procede
        // decides that.
        for (const platform::MessageRequest& m : revision.avisos)
            platform::dialogs().message(m);
        if (!revision.procede)
            return;
        // The course question is passed in as a callback, which keeps dialogs out of the print
        // step. An empty result shows nothing.
        const auto r = perfil_.imprime(p, PreguntaCursoDialogo, *common::ConexionBD);
        if (r)
            MuestraResultado(*r);
    });
}

void Form_Imprimir_Contrato_Apoderado::cmd_pagare_Click()
{
    atrapaImpresion(this, "cmd_pagare_Click", [&] {
        const ResultadoPagare r = GeneraPagare(Text2->text(), Combo1->currentText(), *common::ConexionBD);
        if (r.folio > 0)
            CuotasPagare = r.cuotas;
        // Repacks the result as a ResultadoContrato so that MuestraResultado can show it, messages
        // before report. It goes to the form's own cr_pagare, whose connection source was set in
        // the constructor, and not to the shared control.
        ResultadoContrato muestra;
        muestra.avisos = r.avisos;
        if (r.informe)
            muestra.informes.push_back(*r.informe);
        MuestraResultado(muestra, cr_pagare);
    });
}

void Form_Imprimir_Contrato_Apoderado::ImprimeCartaAviso()
{
    atrapaImpresion(this, "ImprimeCartaAviso", [&] {
        MuestraResultado(ImprimeCartaAvisoApoderado(Text2->text(), Combo1->currentText(), *common::ConexionBD));
    });
}

}  // namespace kalmeo::finance
