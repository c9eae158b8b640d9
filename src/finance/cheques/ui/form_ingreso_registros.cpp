/*
 * Looks up, edits, saves and deletes the rows of one cheque register, fixed for the window by
 * perfil_. The constructor builds the controls of that profile and leaves the other profile's
 * pointers null, so later code tests either perfil_ or the pointer. A change of the holder's RUT
 * drives the lookup: cambioTitular validates, queries and hands a single row to cargaFila, or
 * offers several in CboNumCheque, whose choice ends in cargaFila too. Saving and deleting go the
 * other way, from the boxes through leeCampos to the register, then empty the boxes and reload the
 * grid.
 */
#include "finance/cheques/ui/form_ingreso_registros.h"

#include "common/conexion.h"
#include "common/lookups.h"
#include "common/ui/anchos.h"
#include "common/ui/avisos.h"
#include "finance/shared/error_finanzas.h"
#include "finance/shared/validaciones.h"
#include "platform/ui/date_box.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/grid.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kalmeo::finance {

namespace {

// The names matter at run time: cmd_modificar_Click finds the control to focus by the name that
// the save returns. They are read as UTF-8 because "TxtAño" is not plain ASCII.
template <typename W>
W* conNombreRegistro(W* w, const char* nombre)
{
    w->setObjectName(QString::fromUtf8(nombre));
    return w;
}

// Widths (twips) and data alignments of the list's columns, set once the register has a row.
struct ColumnaListado {
    int ancho;
    bool derecha;
};
// LlenaGrilla indexes these arrays by the column's position in the listing, without a bounds
// check: ten entries here, eight for the rescued register. A listing column added, removed or
// moved needs the same change here.
const ColumnaListado kColumnasEnmendados[] = {{1000, false}, {2800, false}, {1000, false}, {1000, true},  {1500, false},
                                              {1000, true},  {1000, true},  {1000, true},  {1000, true},  {1500, false}};
const ColumnaListado kColumnasRescatados[] = {{1500, false}, {1500, false}, {2800, false}, {1000, false},
                                              {3500, false}, {1000, true},  {1000, true},  {1500, true}};

}  // namespace

Form_IngresoRegistroCheques::Form_IngresoRegistroCheques(PerfilRegistro perfil, QWidget* parent)
    : QWidget(parent), perfil_(perfil)
{
    const bool enm = perfil == PerfilRegistro::Enmendados;
    setObjectName(enm ? QStringLiteral("Form_IngresoEnmendados") : QStringLiteral("Form_IngresoRescatados"));
    setWindowTitle(enm ? QStringLiteral("Mantención de Cheques Enmendados") : QStringLiteral("Mantención de Cheques Rescatados"));

    FraTitular = conNombreRegistro(new QGroupBox(QStringLiteral("Datos Titular "), this), "FraTitular");
    auto* campos = new QGridLayout(FraTitular);
    const auto caja = [this](const char* nombre, int largo) {
        auto* t = conNombreRegistro(new QLineEdit(FraTitular), nombre);
        common::LimitaCaja(t, largo);
        return t;
    };
    int fila = 0;
    // Puts a label and its control on the next grid row. fila is captured by reference, so the
    // order of the calls is the order on screen.
    const auto pone = [&](const char* etiqueta, QWidget* control, QWidget* aLaDerecha = nullptr) {
        campos->addWidget(new QLabel(QString::fromUtf8(etiqueta), FraTitular), fila, 0);
        campos->addWidget(control, fila, 1);
        if (aLaDerecha)
            campos->addWidget(aLaDerecha, fila, 2);
        ++fila;
    };
    CboNumCheque = conNombreRegistro(new QComboBox(FraTitular), "CboNumCheque");
    if (enm) {
        ci_alu = caja("ci_alu", 10);
        cl_nombre = caja("cl_nombre", 50);
        TxtNumCheque = caja("TxtNumCheque", 20);
        TxtMonto = caja("TxtMonto", 20);
        TxtBanco = caja("TxtBanco", 30);
        dtp_inicio = conNombreRegistro(new platform::DateBox(QDate(2021, 1, 1), FraTitular), "dtp_inicio");
        dtp_inicio->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        dtp_inicio->setCalendarPopup(true);
        TxtMotivo = caja("TxtMotivo", 50);
        TxtApoderado = caja("TxtApoderado", 10);
        TxtAgno = caja("TxtAño", 4);
        CboEstado = conNombreRegistro(new QComboBox(FraTitular), "CboEstado");
        // cargaFila selects these by position, 0 or 1, so their order must hold. leeCampos passes
        // on the chosen entry's text as it stands, with the first one's trailing blank.
        CboEstado->addItems({QStringLiteral("ENMENDADO "), QStringLiteral("PENDIENTE")});
        // Adding entries to an empty combo box selects the first one; this sets the state back to
        // none until a row or the user chooses.
        CboEstado->setCurrentIndex(-1);
        pone("RUN:", ci_alu);
        pone("TITULAR:", cl_nombre);
        pone("N° CHEQUE:", TxtNumCheque, CboNumCheque);
        pone("MONTO:", TxtMonto);
        pone("BANCO:", TxtBanco);
        pone("VENCIMIENTO:", dtp_inicio);
        pone("MOTIVO:", TxtMotivo);
        pone("RUN APODERADO:", TxtApoderado);
        pone("AÑO:", TxtAgno);
        pone("ESTADO:", CboEstado);
    } else {
        TxtRutApoderado = caja("TxtRutApoderado", 10);
        // The holder's RUT keeps the member ci_alu in both profiles, so the lookup code is shared;
        // a search by object name needs "TxtTitular" here.
        ci_alu = caja("TxtTitular", 10);
        cl_nombre = caja("cl_nombre", 50);
        TxtNumCheque = caja("TxtNumCheque", 20);
        TxtBanco = caja("TxtBanco", 30);
        TxtNumCta = caja("TxtNumCta", 20);
        TxtAgno = caja("TxtAño", 4);
        TxtMotivo = caja("TxtMotivo", 50);
        pone("RUN APODERADO:", TxtRutApoderado);
        pone("RUN TITULAR:", ci_alu);
        pone("NOMBRE TITULAR:", cl_nombre);
        pone("N° CHEQUE:", TxtNumCheque, CboNumCheque);
        pone("BANCO:", TxtBanco);
        pone("NUMERO CTA:", TxtNumCta);
        pone("AÑO:", TxtAgno);
        pone("MOTIVO:", TxtMotivo);
    }
    // Shown when a holder has more than one row, and hidden again by cargaFila.
    CboNumCheque->hide();

    auto* botones = new QGroupBox(this);
    auto* lb = new QHBoxLayout(botones);
    const auto boton = [this](const char* texto, const char* nombre) {
        return conNombreRegistro(new QPushButton(QString::fromUtf8(texto), this), nombre);
    };
    cmd_nuevo = boton("Nuevo", "cmd_nuevo");
    cmd_modificar = boton("Grabar ", "cmd_modificar");
    CmdEliminar = boton("Eliminar", "CmdEliminar");
    CmdLimpiar = boton("Limpiar", "CmdLimpiar");
    cmd_salir = boton("Salir", "cmd_salir");
    if (enm)
        for (QPushButton* b : {cmd_nuevo, cmd_modificar, CmdEliminar})
            lb->addWidget(b);
    else
        for (QPushButton* b : {CmdEliminar, cmd_modificar, cmd_nuevo})
            lb->addWidget(b);
    // Both wait for a row: cargaFila enables the two, while "Nuevo" enables saving alone.
    cmd_modificar->setEnabled(false);
    CmdEliminar->setEnabled(false);
    auto* lado = new QVBoxLayout;
    lado->addWidget(CmdLimpiar);
    lado->addWidget(cmd_salir);
    auto* arriba = new QHBoxLayout;
    arriba->addWidget(botones);
    arriba->addLayout(lado);

    Frame_Listado = conNombreRegistro(
        new QGroupBox(enm ? QStringLiteral("Listado de Cheques") : QStringLiteral("Listado de Cheques Rescatados"), this),
        "Frame_Listado");
    grid_talleres = conNombreRegistro(new platform::FlexGrid(Frame_Listado), "grid_talleres");
    (new QVBoxLayout(Frame_Listado))->addWidget(grid_talleres);

    auto* todo = new QVBoxLayout(this);
    todo->addWidget(FraTitular);
    todo->addLayout(arriba);
    todo->addWidget(Frame_Listado, 1);

    // Makes a slot without parameters from a member function. Qt drops the signal's arguments, so
    // one form serves textChanged, activated and clicked. The member pointer is captured by value
    // because the slot outlives this call.
    const auto atrapa = [this](void (Form_IngresoRegistroCheques::*accion)()) {
        return [this, accion] { common::AtrapaEnVentana(this, [this, accion] { (this->*accion)(); }); };
    };
    connect(ci_alu, &QLineEdit::textChanged, this, atrapa(&Form_IngresoRegistroCheques::cambioTitular));
    if (TxtRutApoderado)
        connect(TxtRutApoderado, &QLineEdit::textChanged, this, atrapa(&Form_IngresoRegistroCheques::cambioApoderado));
    // activated is emitted for the user's choice and not for clear, addItem or setCurrentIndex, so
    // cambioTitular can refill the list without loading a row.
    connect(CboNumCheque, &QComboBox::activated, this, atrapa(&Form_IngresoRegistroCheques::CboNumCheque_Click));
    connect(cmd_modificar, &QPushButton::clicked, this, atrapa(&Form_IngresoRegistroCheques::cmd_modificar_Click));
    connect(CmdEliminar, &QPushButton::clicked, this, atrapa(&Form_IngresoRegistroCheques::CmdEliminar_Click));
    connect(CmdLimpiar, &QPushButton::clicked, this, atrapa(&Form_IngresoRegistroCheques::CmdLimpiar_Click));
    connect(cmd_nuevo, &QPushButton::clicked, this, [this] {
        common::AtrapaEnVentana(this, [this] {
            CmdLimpiar_Click();
            cmd_modificar->setEnabled(true);
        });
    });
    connect(cmd_salir, &QPushButton::clicked, this, &QWidget::close);
    resize(1000, 650);
    // Has to follow the creation of grid_talleres, which it fills.
    common::AtrapaEnVentana(this, [this] { LlenaGrilla(); });
}

// Validates a copy of the text and writes it back if ValidaRut changed it. An ErrorFinanzas counts
// as invalid, so both failures show the same message and return false with the box untouched.
// setText emits textChanged before it returns, so by the time the caller gets true the box's
// handler has already run for the new text.
bool Form_IngresoRegistroCheques::reescribeRut(QLineEdit* caja, const QString& error)
{
    QString rut = caja->text();
    bool valido = false;
    try {
        valido = ValidaRut(rut);
    } catch (const ErrorFinanzas&) {
        valido = false;
    }
    if (!valido) {
        platform::msgBox(error, platform::Icon::Critical, QStringLiteral("Error de Validación"));
        return false;
    }
    // A rewritten text is itself a change of the box, which runs its handler again.
    if (rut != caja->text())
        caja->setText(rut);
    return true;
}

// Checks and rewrites the guardian's RUT without looking rows up; the lookup starts from the
// holder's box.
void Form_IngresoRegistroCheques::cambioApoderado()
{
    if (TxtRutApoderado->text().size() >= 10)
        reescribeRut(TxtRutApoderado, QStringLiteral("El Rut del Apoderado es incorrecto."));
}

void Form_IngresoRegistroCheques::cambioTitular()
{
    const bool enm = perfil_ == PerfilRegistro::Enmendados;
    // The former holder's numbers go first, so that none of the early returns below leaves them on
    // offer.
    CboNumCheque->clear();
    const QString escrito = ci_alu->text();
    if (escrito.size() >= 10) {
        if (!reescribeRut(ci_alu, enm ? QStringLiteral("El Rut del titular es incorrecto.")
                                      : QStringLiteral("El Rut del Titular es incorrecto.")))
            return;
        // Without this return the rows would be queried twice, and with several of them their
        // numbers would enter CboNumCheque twice.
        if (ci_alu->text() != escrito)
            return;  // the rewrite's own change has looked the rows up
    } else if (enm) {
        // A short RUT ends the amended lookup here. The rescued profile goes on with a short
        // holder text and depends instead on a complete, valid guardian's RUT.
        return;
    }
    QString rutApo;
    if (!enm) {
        if (TxtRutApoderado->text().size() < 10)
            return;
        // A rewrite here runs cambioApoderado, which looks nothing up, so no check for a nested
        // lookup is needed. The text is read afterwards to query with the rewritten form.
        if (!reescribeRut(TxtRutApoderado, QStringLiteral("El Rut del Apoderado es incorrecto.")))
            return;
        rutApo = TxtRutApoderado->text();
        if (rutApo.trimmed().isEmpty())
            return;
    }
    if (ci_alu->text().trimmed().isEmpty())
        return;
    const std::vector<FilaRegistroCheque> filas = RegistrosDeTitular(perfil_, rutApo, ci_alu->text(), common::mainConnection());
    if (filas.empty())
        return;
    // The name is filled from the first row even when several were found; the remaining fields
    // wait for the choice of a number.
    cl_nombre->setText(filas.front().titular);
    if (filas.size() == 1) {
        cargaFila(filas.front());
        return;
    }
    CboNumCheque->show();
    for (const FilaRegistroCheque& f : filas)
        CboNumCheque->addItem(f.cheque);
    // The first addItem selected entry 0. With no selection the list does not show a number whose
    // row has not been loaded.
    CboNumCheque->setCurrentIndex(-1);
}

// Queries the row again by its number, since cambioTitular does not keep its results. If no row
// comes back, the fields stay as they are.
void Form_IngresoRegistroCheques::CboNumCheque_Click()
{
    if (CboNumCheque->currentIndex() < 0)
        return;
    const QString rutApo = TxtRutApoderado ? TxtRutApoderado->text() : QString();
    const auto f = RegistroPorNumero(perfil_, rutApo, ci_alu->text(), CboNumCheque->currentText(), common::mainConnection());
    if (!f)
        return;
    cl_nombre->setText(f->titular);
    cargaFila(*f);
}

// Leaves the RUT boxes alone, because a changed ci_alu would start another lookup. The callers
// fill cl_nombre themselves.
void Form_IngresoRegistroCheques::cargaFila(const FilaRegistroCheque& f)
{
    TxtNumCheque->show();
    CboNumCheque->hide();
    TxtNumCheque->setText(f.cheque);
    TxtBanco->setText(f.banco);
    TxtMotivo->setText(f.motivo);
    TxtAgno->setText(f.agno);
    if (perfil_ == PerfilRegistro::Enmendados) {
        TxtMonto->setText(f.monto);
        TxtApoderado->setText(f.rutApoderado);
        // A row without a valid due date leaves the date already on screen.
        if (f.vencimiento.isValid())
            dtp_inicio->setDate(f.vencimiento);
        // The first letter decides: "PENDIENTE" gives 1, while "ENMENDADO", an empty state or
        // other text gives 0.
        CboEstado->setCurrentIndex(f.estado.startsWith(QLatin1Char('P')) ? 1 : 0);
    } else {
        TxtNumCta->setText(f.cuenta);
    }
    cmd_modificar->setEnabled(true);
    CmdEliminar->setEnabled(true);
}

// Copies the boxes as typed, without trimming or checking. The guardian's RUT comes from a
// different box in each profile but lands in the same field; fields of the other profile keep
// their defaults.
FilaRegistroCheque Form_IngresoRegistroCheques::leeCampos() const
{
    FilaRegistroCheque f;
    f.rut = ci_alu->text();
    f.titular = cl_nombre->text();
    f.cheque = TxtNumCheque->text();
    f.banco = TxtBanco->text();
    f.motivo = TxtMotivo->text();
    f.agno = TxtAgno->text();
    if (perfil_ == PerfilRegistro::Enmendados) {
        f.rutApoderado = TxtApoderado->text();
        f.monto = TxtMonto->text();
        f.vencimiento = dtp_inicio->date();
        f.estado = CboEstado->currentText();
    } else {
        f.rutApoderado = TxtRutApoderado->text();
        f.cuenta = TxtNumCta->text();
    }
    return f;
}

// The notice is shown for both outcomes. A refused save keeps what was typed and moves the focus
// to the control named in the result.
void Form_IngresoRegistroCheques::cmd_modificar_Click()
{
    const ResultadoRegistro r = GrabaRegistroCheque(perfil_, leeCampos(), common::mainConnection());
    platform::dialogs().message(r.aviso);
    if (!r.grabado) {
        if (auto* w = findChild<QWidget*>(r.control))
            w->setFocus();
        return;
    }
    CmdLimpiar_Click();
    LlenaGrilla();
}

void Form_IngresoRegistroCheques::CmdEliminar_Click()
{
    // Read once, before the question, so the values the user confirms are the values passed to the
    // deletion.
    const FilaRegistroCheque f = leeCampos();
    if (const auto falta = FaltaParaEliminar(perfil_, f)) {
        platform::dialogs().message(falta->aviso);
        return;
    }
    if (platform::dialogs().message(PreguntaEliminarRegistro(perfil_, f)) != platform::Answer::Yes)
        return;
    platform::dialogs().message(EliminaRegistroCheque(perfil_, f, common::mainConnection()).aviso);
    CmdLimpiar_Click();
    LlenaGrilla();
}

void Form_IngresoRegistroCheques::CmdLimpiar_Click()
{
    // The guardian's box goes first: clearing ci_alu runs cambioTitular, which then stops at the
    // guardian's length instead of validating that RUT again. The same run empties CboNumCheque.
    if (TxtRutApoderado)
        TxtRutApoderado->clear();
    // The list covers both profiles, so some of these pointers are null.
    for (QLineEdit* t : {ci_alu, cl_nombre, TxtNumCheque, TxtMonto, TxtBanco, TxtNumCta, TxtMotivo, TxtApoderado, TxtAgno})
        if (t)
            t->clear();
}

void Form_IngresoRegistroCheques::LlenaGrilla()
{
    const platform::RecordSet rs = ListadoRegistro(perfil_, common::mainConnection());
    const bool enm = perfil_ == PerfilRegistro::Enmendados;
    const int columnas = rs.columnCount();
    const int n = static_cast<int>(rs.recordCount());
    platform::FlexGrid& g = *grid_talleres;
    g.clear();
    QStringList formato;
    for (int c = 0; c < columnas; ++c)
        formato << QLatin1Char('>') + rs.columnName(c);
    // The captions come from the query's column names, so an empty register still shows them. Once
    // there are rows, the alignments set below replace the '>' marks.
    g.setFormatString(formato.join(QLatin1Char('|')));
    // The rescued list always ends with an empty row; the amended one shows only its captions when
    // the register is empty.
    g.setRows(n + (enm ? 1 : 2));
    // Row 0 holds the captions, so record i goes to grid row i + 1. Three records make 4 grid rows
    // in the amended list and 5 in the rescued one.
    for (int i = 0; i < n; ++i)
        for (int c = 0; c < columnas; ++c)
            g.setTextMatrix(i + 1, c, rs.at(i, c).toString());
    if (n == 0)
        return;
    const ColumnaListado* formatos = enm ? kColumnasEnmendados : kColumnasRescatados;
    const QFontMetrics medida(g.font());
    for (int c = 0; c < columnas; ++c) {
        // The program's widths, widened where this screen's font needs more for a RUT or a name.
        int pixeles = medida.horizontalAdvance(g.textMatrix(0, c));
        for (int i = 1; i <= n; ++i)
            pixeles = std::max(pixeles, medida.horizontalAdvance(g.textMatrix(i, c)));
        // The larger width wins. At 96 dpi a pixel is 15 twips, so a text of 100 pixels needs 1500
        // + 250 = 1750: that replaces a width of 1000 but not one of 2800.
        g.setColWidth(c, std::max(formatos[c].ancho, platform::FlexGrid::pixelsToTwips(pixeles, g.logicalDpiX()) + 250));
        g.setColAlignment(c, (formatos[c].derecha ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    }
}

}  // namespace kalmeo::finance
