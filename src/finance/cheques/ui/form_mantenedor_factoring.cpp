/*
 * Lists the factoring companies in a grid and adds, renames or deletes one through the database.
 * "Insertar" and "Modificar" fill the panel and end in muestraPanel(), which records in modo_ the
 * call that "Aceptar" will make. The code travels in the read-only txt_folio_inicial and, for a
 * rename, the name first shown in nombreCargado_, so these are set before the panel opens. After a
 * change cargaLista() reads the whole list again instead of patching the grid. Database calls are
 * caught where they are made and reported, as Qt does not support exceptions that leave a slot.
 */
#include "finance/cheques/ui/form_mantenedor_factoring.h"

#include "common/conexion.h"
#include "common/ui/anchos.h"
#include "common/ui/avisos.h"
#include "common/ui/listas.h"
#include "finance/cheques/empresas_factoring.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/grid.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kalmeo::finance {

namespace {

// Hands the widget back as its own type, so it can be created, named and assigned to its member in
// one statement.
template <typename W>
W* conNombreMantenedorFactoring(W* w, const char* nombre)
{
    w->setObjectName(QString::fromLatin1(nombre));
    return w;
}

// Column 1 of the list, after "Nº": the company's code.
constexpr int kMantenedorFactoringColCodigo = 1;
// Both column numbers hold only while ListaEmpresasFactoring() returns the code ahead of the name.
constexpr int kMantenedorFactoringColNombre = 2;

}  // namespace

Form_mantenedor_factoring::Form_mantenedor_factoring(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Form_mantenedor_factoring"));
    setWindowTitle(QStringLiteral("Factoring"));

    // The widgets are created without a parent; the layouts they are added to give them one, and
    // with it their owner.
    grid_cajas = conNombreMantenedorFactoring(new platform::FlexGrid, "grid_cajas");
    cmd_insertar = conNombreMantenedorFactoring(new QPushButton(QStringLiteral("Insertar")), "cmd_insertar");
    cmd_modificar = conNombreMantenedorFactoring(new QPushButton(QStringLiteral("Modificar")), "cmd_modificar");
    cmd_eliminar = conNombreMantenedorFactoring(new QPushButton(QStringLiteral("Eliminar")), "cmd_eliminar");
    Command5 = conNombreMantenedorFactoring(new QPushButton(QStringLiteral("Salir")), "Command5");
    auto* listado = new QGroupBox(QStringLiteral("Listado de factoring"));
    auto* lista = new QVBoxLayout(listado);
    lista->addWidget(grid_cajas);
    auto* botones = new QHBoxLayout;
    for (QPushButton* b : {cmd_insertar, cmd_modificar, cmd_eliminar, Command5})
        botones->addWidget(b);
    lista->addLayout(botones);

    Frame_cajas = conNombreMantenedorFactoring(new QGroupBox, "Frame_cajas");
    txt_folio_inicial = conNombreMantenedorFactoring(new QLineEdit, "txt_folio_inicial");
    // Read-only because cmd_aceptar_Click() takes the code back from this text: a typed change
    // would direct the rename at another company.
    txt_folio_inicial->setReadOnly(true);
    txt_folio_final = conNombreMantenedorFactoring(new QLineEdit, "txt_folio_final");
    cmd_aceptar = conNombreMantenedorFactoring(new QPushButton(QStringLiteral("Aceptar")), "cmd_aceptar");
    cmd_cancelar = conNombreMantenedorFactoring(new QPushButton(QStringLiteral("Cancelar")), "cmd_cancelar");
    auto* panel = new QFormLayout(Frame_cajas);
    auto* Label3 = conNombreMantenedorFactoring(new QLabel(QStringLiteral("Folio")), "Label3");
    auto* Label4 = conNombreMantenedorFactoring(new QLabel(QStringLiteral("Factoring")), "Label4");
    Label3->setBuddy(txt_folio_inicial);
    Label4->setBuddy(txt_folio_final);
    panel->addRow(Label3, txt_folio_inicial);
    panel->addRow(Label4, txt_folio_final);
    panel->addRow(cmd_aceptar, cmd_cancelar);
    // An explicit hide() lasts when the window itself is shown, so the panel stays away until
    // muestraPanel().
    Frame_cajas->hide();

    auto* todo = new QVBoxLayout(this);
    todo->addWidget(listado);
    todo->addWidget(Frame_cajas);

    connect(cmd_insertar, &QPushButton::clicked, this, &Form_mantenedor_factoring::cmd_insertar_Click);
    connect(cmd_modificar, &QPushButton::clicked, this, &Form_mantenedor_factoring::cmd_modificar_Click);
    connect(cmd_aceptar, &QPushButton::clicked, this, &Form_mantenedor_factoring::cmd_aceptar_Click);
    connect(cmd_cancelar, &QPushButton::clicked, this, &Form_mantenedor_factoring::cmd_cancelar_Click);
    connect(cmd_eliminar, &QPushButton::clicked, this, &Form_mantenedor_factoring::cmd_eliminar_Click);
    connect(Command5, &QPushButton::clicked, this, &QWidget::close);

    // A failure here is reported and the window still opens, without the limit but with its list.
    try {
        common::LimitaCajas(QStringLiteral("fnza_factoring"), {{txt_folio_final, "factoring"}}, *common::ConexionBD);
    } catch (const std::exception& e) {
        common::AvisaExcepcion(e, QStringLiteral("Form_mantenedor_factoring.Form_Load"));
    }
    cargaLista();
}

void Form_mantenedor_factoring::cargaLista()
{
    grid_cajas->clear();
    // With no company, or when the reading fails, the grid keeps a heading row, one blank row and
    // two columns; codigoFilaActual() then answers 0, because 2 columns do not reach the name
    // column, number 2.
    grid_cajas->setRows(2);
    grid_cajas->setCols(2);
    try {
        const platform::RecordSet rs = ListaEmpresasFactoring(*common::ConexionBD);
        if (!rs.isEmpty())
            common::LlenaGrillaRecordset(*grid_cajas, rs);
    } catch (const std::exception& e) {
        common::AvisaExcepcion(e, QStringLiteral("Form_mantenedor_factoring.cargaLista"));
    }
}

int Form_mantenedor_factoring::codigoFilaActual() const
{
    const int fila = grid_cajas->row();
    // Row 0 is the heading. A code cell that is no number also gives 0 through toInt(), so the
    // callers have one value to test.
    if (fila < 1 || fila >= grid_cajas->rows() || grid_cajas->cols() <= kMantenedorFactoringColNombre)
        return 0;
    return grid_cajas->textMatrix(fila, kMantenedorFactoringColCodigo).toInt();
}

void Form_mantenedor_factoring::muestraPanel(Modo modo)
{
    // modo_ keeps its value after the panel closes; it changes only at the next opening.
    modo_ = modo;
    Frame_cajas->setTitle(modo == Modo::Ingreso ? QStringLiteral("Ingresar Caja") : QStringLiteral("Modificar Caja"));
    Frame_cajas->show();
    txt_folio_final->setFocus();
}

void Form_mantenedor_factoring::cmd_insertar_Click()
{
    int codigo = 0;
    try {
        // The code is asked for before the panel is touched, so a failure leaves the panel as it
        // was.
        codigo = CodigoPropuestoFactoring(*common::ConexionBD);
    } catch (const std::exception& e) {
        common::AvisaExcepcion(e, QStringLiteral("Form_mantenedor_factoring.cmd_insertar_Click"));
        return;
    }
    txt_folio_inicial->setText(QString::number(codigo));
    txt_folio_final->clear();
    muestraPanel(Modo::Ingreso);
}

void Form_mantenedor_factoring::cmd_modificar_Click()
{
    const int codigo = codigoFilaActual();
    if (codigo == 0)
        return;
    // The row's code and name are copied here, and "Aceptar" works on the copies: moving to
    // another row while the panel is open does not change which company is renamed.
    txt_folio_inicial->setText(QString::number(codigo));
    nombreCargado_ = grid_cajas->textMatrix(grid_cajas->row(), kMantenedorFactoringColNombre);
    txt_folio_final->setText(nombreCargado_);
    muestraPanel(Modo::Modificacion);
}

void Form_mantenedor_factoring::cmd_aceptar_Click()
{
    const int codigo = txt_folio_inicial->text().toInt();
    if (codigo == 0)
        return;
    ResultadoEmpresaFactoring r;
    try {
        // A rename passes the name the list showed as well as the typed one; an insertion has no
        // earlier name to pass.
        r = modo_ == Modo::Ingreso ? IngresaEmpresaFactoring(codigo, txt_folio_final->text(), *common::ConexionBD)
                                   : ModificaEmpresaFactoring(codigo, nombreCargado_, txt_folio_final->text(),
                                                              *common::ConexionBD);
    } catch (const std::exception& e) {
        common::AvisaExcepcion(e, QStringLiteral("Form_mantenedor_factoring.cmd_aceptar_Click"));
        return;
    }
    // A refused name, or no free code: the panel stays with what was typed.
    if (!r.hecho && (!r.control.isEmpty() || modo_ == Modo::Ingreso)) {
        platform::dialogs().message(r.mensaje);
        txt_folio_final->setFocus();
        return;
    }
    // Reached by a change that was made, and also by a rename not made whose control is empty:
    // there the panel closes too, and the list is read again before the message.
    txt_folio_inicial->setText(QString::number(r.codigo));
    Frame_cajas->hide();
    cargaLista();
    platform::dialogs().message(r.mensaje);
}

void Form_mantenedor_factoring::cmd_cancelar_Click()
{
    // The texts and modo_ stay as they are; the next "Insertar" or "Modificar" overwrites them.
    Frame_cajas->hide();
}

void Form_mantenedor_factoring::cmd_eliminar_Click()
{
    const int codigo = codigoFilaActual();
    if (codigo == 0)
        return;
    ResultadoEmpresaFactoring r;
    try {
        r = EliminaEmpresaFactoring(codigo, *common::ConexionBD);
    } catch (const std::exception& e) {
        common::AvisaExcepcion(e, QStringLiteral("Form_mantenedor_factoring.cmd_eliminar_Click"));
        return;
    }
    // Only a deletion that was done calls for a new reading; the message is shown in both cases.
    if (r.hecho)
        cargaLista();
    platform::dialogs().message(r.mensaje);
}

}  // namespace kalmeo::finance
