/*
 * Lists the workshops of one teaching type and grade and lets the user add, change or delete them.
 * Choosing a type fills the grades; choosing a grade loads the grid, locks both selectors and
 * enables the actions. Adding and changing share one panel, and modificando_ tells the two apart
 * when it is saved. The grid rows and claves_ are loaded together and must stay in the same order,
 * because the key of the selected row is found by position. The list is read again after each
 * successful save or deletion.
 */
#include "academic/workshops/ui/form_talleres.h"

#include "common/login_state.h"
#include "common/lookups.h"
#include "common/ui/anchos.h"
#include "common/ui/avisos.h"
#include "common/ui/listas.h"
#include "common/ui/mayusculas.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/grid.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kalmeo::academic {

// The access check lives here and not in the constructor. The new window has no parent and is not
// yet shown.
Form_Talleres* Form_Talleres::Abre()
{
    if (!AccesoVentanaTalleres(QStringLiteral("mnu_talleres"))) {
        platform::msgBox(QStringLiteral("No tiene acceso a la mantención de talleres."), platform::Icon::Warning);
        return nullptr;
    }
    return new Form_Talleres;
}

// Starts with the entry panel hidden and the three actions disabled, as they need a grade whose
// workshops are loaded.
Form_Talleres::Form_Talleres()
{
    setObjectName(QStringLiteral("Form_Talleres"));
    setWindowTitle(QStringLiteral("Mantención de Talleres"));
    const auto combo = [](const char* nombre) {
        auto* c = new QComboBox;
        c->setObjectName(QString::fromLatin1(nombre));
        return c;
    };
    const auto boton = [](const char* nombre, const char* texto) {
        auto* b = new QPushButton(QString::fromUtf8(texto));
        b->setObjectName(QString::fromLatin1(nombre));
        return b;
    };
    cb_codigos = combo("cb_codigos");
    cb_nivel = combo("cb_nivel");
    cb_tipo = combo("cb_tipo");
    grid_talleres = new platform::FlexGrid;
    grid_talleres->setObjectName(QStringLiteral("grid_talleres"));
    // Two rows, the heading and a blank one, are the empty state that grillaVacia looks for.
    grid_talleres->setRows(2);
    grid_talleres->setCols(2);
    cmd_nuevo = boton("cmd_nuevo", "Nuevo");
    cmd_modificar = boton("cmd_modificar", "Modificar");
    Command3 = boton("Command3", "Eliminar");
    cmd_grabar_ingresar = boton("cmd_grabar_ingresar", "Guardar");
    cmd_cancelar = boton("cmd_cancelar", "Cancelar");
    Command1 = boton("Command1", "Limpiar");
    cmd_salir = boton("cmd_salir", "Salir");
    txt_codigo = new QLineEdit;
    txt_codigo->setObjectName(QStringLiteral("txt_codigo"));
    common::LimitaCaja(txt_codigo, 9);
    txt_taller = new QLineEdit;
    txt_taller->setObjectName(QStringLiteral("txt_taller"));
    common::LimitaCaja(txt_taller, 60);
    common::EscribeEnMayusculas(txt_taller);

    auto* arriba = new QGridLayout;
    arriba->addWidget(new QLabel(QStringLiteral("Tipo de Enseñanza")), 0, 0);
    arriba->addWidget(cb_codigos, 0, 1);
    arriba->addWidget(new QLabel(QStringLiteral("Nivel")), 1, 0);
    arriba->addWidget(cb_nivel, 1, 1);
    Frame_Nuevo = new QGroupBox;
    Frame_Nuevo->setObjectName(QStringLiteral("Frame_Nuevo"));
    auto* fn = new QGridLayout(Frame_Nuevo);
    fn->addWidget(new QLabel(QStringLiteral("Código")), 0, 0);
    fn->addWidget(txt_codigo, 0, 1);
    fn->addWidget(new QLabel(QStringLiteral("Taller")), 1, 0);
    fn->addWidget(txt_taller, 1, 1);
    fn->addWidget(new QLabel(QStringLiteral("Tipo")), 2, 0);
    fn->addWidget(cb_tipo, 2, 1);
    fn->addWidget(cmd_grabar_ingresar, 3, 0);
    fn->addWidget(cmd_cancelar, 3, 1);
    Frame_Nuevo->hide();
    auto* listado = new QGroupBox(QStringLiteral("Listado de Talleres"));
    auto* fl = new QVBoxLayout(listado);
    fl->addWidget(grid_talleres);
    fl->addWidget(Frame_Nuevo);
    auto* acciones = new QHBoxLayout;
    for (QPushButton* b : {cmd_nuevo, cmd_modificar, Command3, Command1, cmd_salir})
        acciones->addWidget(b);
    auto* v = new QVBoxLayout(this);
    v->addLayout(arriba);
    v->addWidget(listado, 1);
    v->addLayout(acciones);
    for (QPushButton* b : {cmd_nuevo, cmd_modificar, Command3})
        b->setEnabled(false);

    // activated answers only to the user's choice, so the resets to -1 in the handlers do not
    // trigger a load.
    connect(cb_codigos, &QComboBox::activated, this, &Form_Talleres::cb_codigos_Click);
    connect(cb_nivel, &QComboBox::activated, this, &Form_Talleres::cb_nivel_Click);
    connect(cmd_nuevo, &QPushButton::clicked, this, &Form_Talleres::cmd_nuevo_Click);
    connect(cmd_modificar, &QPushButton::clicked, this, &Form_Talleres::cmd_modificar_Click);
    connect(cmd_grabar_ingresar, &QPushButton::clicked, this, &Form_Talleres::cmd_grabar_ingresar_Click);
    connect(cmd_cancelar, &QPushButton::clicked, this, &Form_Talleres::cmd_cancelar_Click);
    connect(Command3, &QPushButton::clicked, this, &Form_Talleres::Command3_Click);
    connect(Command1, &QPushButton::clicked, this, &Form_Talleres::Command1_Click);
    connect(cmd_salir, &QPushButton::clicked, this, &QWidget::close);

    common::AtrapaEnVentana(this, [this] {
        ensenanzas_ = EnsenanzasTaller(common::mainConnection());
        for (const EnsenanzaTaller& e : ensenanzas_)
            cb_codigos->addItem(e.desEns);
        // Adding to an empty combo box selects its first entry; -1 makes the user choose, and so
        // run the handler that fills the grades.
        cb_codigos->setCurrentIndex(-1);
        for (const TipoTaller& t : TiposTaller(common::mainConnection()))
            cb_tipo->addItem(t.descTipo);
        cb_tipo->setCurrentIndex(-1);
    });
}

// Finds the code by the description shown in the list, the first match winning if two were equal.
// With no type chosen the result is normally an empty string.
QString Form_Talleres::codEns() const
{
    for (const EnsenanzaTaller& e : ensenanzas_)
        if (e.desEns == cb_codigos->currentText())
            return e.codEns;
    return {};
}

// Rebuilds the grades from 1 to the type's numGraMax, so a maximum of 8 offers 1 to 8. The grade
// is left unchosen, and the grid is loaded only once one is picked.
void Form_Talleres::cb_codigos_Click()
{
    cb_nivel->clear();
    for (const EnsenanzaTaller& e : ensenanzas_)
        if (e.desEns == cb_codigos->currentText()) {
            for (int g = 1; g <= e.numGraMax; ++g)
                cb_nivel->addItem(QString::number(g));
            break;
        }
    cb_nivel->setCurrentIndex(-1);
}

// The selectors are locked and the actions enabled only after the load, so if reading the list
// throws, the user can still choose again.
void Form_Talleres::cb_nivel_Click()
{
    common::AtrapaEnVentana(this, [this] {
        CargaGrilla();
        cb_codigos->setEnabled(false);
        cb_nivel->setEnabled(false);
        for (QPushButton* b : {cmd_nuevo, cmd_modificar, Command3})
            b->setEnabled(true);
    });
}

// Reads the workshops of the chosen type and grade and replaces both the grid rows and claves_.
// Filling one without the other would make Modificar and Eliminar act on a different workshop from
// the one selected.
void Form_Talleres::CargaGrilla()
{
    ListadoTalleres l = ListaTalleresGrado(codEns(), cb_nivel->currentText().toInt(), common::mainConnection());
    // Shrinks the grid to its empty size first, so rows of a longer earlier list do not remain.
    grid_talleres->setRows(2);
    common::LlenaGrillaRecordset(*grid_talleres, l.filas);
    claves_ = std::move(l.claves);
}

// A list of one workshop also has two rows, so the row count alone is not enough: the first cell
// under the heading must be blank too.
bool Form_Talleres::grillaVacia() const
{
    return grid_talleres->rows() == 2 && grid_talleres->textMatrix(1, 1).isEmpty();
}

// Row 0 is the heading, so row 3 takes claves_[2]. The heading, no selection or a row beyond the
// keys gives nothing.
std::optional<data::ClaveTaller> Form_Talleres::claveElegida() const
{
    const int fila = grid_talleres->row();
    if (fila < 1 || fila > int(claves_.size()))
        return std::nullopt;
    return claves_[size_t(fila - 1)];
}

void Form_Talleres::cmd_nuevo_Click()
{
    txt_codigo->clear();
    txt_taller->clear();
    cb_tipo->setCurrentIndex(-1);
    // With no key kept, the next save is an addition; a key left from an earlier Modificar would
    // turn it into a change of that workshop.
    modificando_.reset();
    Frame_Nuevo->setTitle(QStringLiteral("Ingreso de Talleres"));
    Frame_Nuevo->show();
}

// Copies the selected row into the panel and keeps its key, so selecting another row while the
// panel is open does not alter which workshop is saved.
void Form_Talleres::cmd_modificar_Click()
{
    if (grillaVacia())
        return;
    const std::optional<data::ClaveTaller> clave = claveElegida();
    if (!clave) {
        platform::msgBox(QStringLiteral("Debe seleccionar el taller que desea eliminar"), platform::Icon::Information);
        return;
    }
    const int fila = grid_talleres->row();
    modificando_ = clave;
    txt_codigo->setText(grid_talleres->textMatrix(fila, 1));
    txt_taller->setText(grid_talleres->textMatrix(fila, 2));
    // findText() returns -1 for a type that is not in the list, which leaves the box unselected.
    cb_tipo->setCurrentIndex(cb_tipo->findText(grid_talleres->textMatrix(fila, 3)));
    Frame_Nuevo->setTitle(QStringLiteral("Modificación de Talleres"));
    Frame_Nuevo->show();
}

// Sends the selectors and the panel as plain text to GuardaTaller, which decides whether they are
// acceptable. When it refuses, its message is shown and the panel stays open with what was typed.
void Form_Talleres::cmd_grabar_ingresar_Click()
{
    common::AtrapaEnVentana(this, [this] {
        const EntradaTaller e{cb_codigos->currentText(), cb_nivel->currentText(), txt_codigo->text(), txt_taller->text(),
                              cb_tipo->currentText()};
        const ResultadoTaller r = GuardaTaller(e, modificando_, common::mainConnection());
        if (!r.hecho) {
            platform::msgBox(r.mensaje, platform::Icon::Information);
            return;
        }
        Frame_Nuevo->hide();
        // Reloaded from the database, so the grid and claves_ include the change just saved.
        CargaGrilla();
        cb_codigos->setEnabled(false);
        cb_nivel->setEnabled(false);
        for (QPushButton* b : {cmd_nuevo, cmd_modificar, Command3})
            b->setEnabled(true);
    });
}

// Only hides the panel. The kept key does no harm, as Nuevo and Modificar both set it again before
// the panel is shown.
void Form_Talleres::cmd_cancelar_Click()
{
    Frame_Nuevo->hide();
}

// Deletes by the key of the selected row, not by its visible text, and passes the current year of
// the login. A refusal leaves the list untouched and shows the reason.
void Form_Talleres::Command3_Click()
{
    if (grillaVacia())
        return;
    const std::optional<data::ClaveTaller> clave = claveElegida();
    if (!clave) {
        platform::msgBox(QStringLiteral("Debe seleccionar el taller que desea eliminar"), platform::Icon::Information);
        return;
    }
    common::AtrapaEnVentana(this, [&] {
        const ResultadoTaller r =
                EliminaTallerCatalogo(*clave, common::loginState().AnnoActual.toInt(), common::mainConnection());
        if (!r.hecho) {
            platform::msgBox(r.mensaje);
            return;
        }
        // Reloaded before the message, so the deleted workshop is already gone from the list while
        // the user reads it.
        CargaGrilla();
        platform::msgBox(r.mensaje, platform::Icon::Information);
    });
}

// Unlocks the selectors and disables the actions until a grade is loaded again. The teaching type
// stays chosen with its grades listed, so another grade of it can be picked directly.
void Form_Talleres::Command1_Click()
{
    cb_codigos->setEnabled(true);
    cb_nivel->setEnabled(true);
    for (QPushButton* b : {cmd_nuevo, cmd_modificar, Command3})
        b->setEnabled(false);
    cb_nivel->setCurrentIndex(-1);
}

}  // namespace kalmeo::academic
