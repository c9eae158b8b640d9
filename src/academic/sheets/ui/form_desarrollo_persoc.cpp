/*
 * Holds two small windows: one lists the items given by ItemsTempranos, the other imports a text
 * file of RUTs for a year. Both build their controls before reading the database, so a failed read
 * ends in a message and the window still opens. Neither keeps the loaded data in a member of its
 * own; it lives in the grid and in the year box.
 */
#include "academic/sheets/ui/form_desarrollo_persoc.h"

#include "academic/sheets/consulta_desarrollo.h"
#include "academic/sheets/riesgo_social.h"
#include "common/lookups.h"
#include "common/ui/anchos.h"
#include "common/ui/avisos.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/grid.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kalmeo::academic {

// The grid is filled once, during construction, and nothing here reloads it, so items changed
// later show up only in a new window.
Form_Desarrollo_PerSoc::Form_Desarrollo_PerSoc(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Form_Desarrollo_PerSoc"));
    setWindowTitle(QStringLiteral("Informe de desarrollo Personal y Social"));
    Grd_Detalle_persoc = new platform::FlexGrid(this);
    Grd_Detalle_persoc->setObjectName(QStringLiteral("Grd_Detalle_persoc"));
    Grd_Detalle_persoc->setFixedCols(0);
    Grd_Detalle_persoc->setFormatString(QStringLiteral("^Item |Descripción "));
    Grd_Detalle_persoc->setColWidth(0, 400);
    Grd_Detalle_persoc->setColWidth(1, 4000);
    Grd_Detalle_persoc->setRows(2);
    Frame_CritEval_persoc = new QGroupBox(QStringLiteral("Criterio Seleccionado"), this);
    Frame_CritEval_persoc->setObjectName(QStringLiteral("Frame_CritEval_persoc"));
    auto* cancelar = new QPushButton(QStringLiteral("Cancelar"), Frame_CritEval_persoc);
    cancelar->setObjectName(QStringLiteral("Btn_CancelCrit_persoc"));
    auto* fc = new QHBoxLayout(Frame_CritEval_persoc);
    fc->addWidget(new QLineEdit(Frame_CritEval_persoc));
    fc->addWidget(new QComboBox(Frame_CritEval_persoc));
    fc->addWidget(new QPushButton(QStringLiteral("Aceptar"), Frame_CritEval_persoc));
    fc->addWidget(cancelar);
    connect(cancelar, &QPushButton::clicked, this, [this] { Frame_CritEval_persoc->setEnabled(false); });
    Frame_CritEval_persoc->hide();
    Btn_Salir_Persoc = new QPushButton(QStringLiteral("Salir"), this);
    Btn_Salir_Persoc->setObjectName(QStringLiteral("Btn_Salir_Persoc"));
    connect(Btn_Salir_Persoc, &QPushButton::clicked, this, [this] { close(); });
    auto* v = new QVBoxLayout(this);
    v->addWidget(Grd_Detalle_persoc, 1);
    v->addWidget(Frame_CritEval_persoc);
    v->addWidget(Btn_Salir_Persoc, 0, Qt::AlignRight);
    resize(690, 520);
    try {
        const auto items = ItemsTempranos(common::mainConnection());
        // Row 0 holds the titles, and the grid keeps at least the two rows set above: no items or
        // one item give 2 rows, 5 items give 6. With no items row 1 stays blank.
        Grd_Detalle_persoc->setRows(std::max<int>(2, static_cast<int>(items.size()) + 1));
        for (int i = 0; i < static_cast<int>(items.size()); ++i) {
            Grd_Detalle_persoc->setTextMatrix(i + 1, 0, items[static_cast<size_t>(i)].first);
            Grd_Detalle_persoc->setTextMatrix(i + 1, 1, items[static_cast<size_t>(i)].second);
        }
    } catch (const std::exception& e) {
        common::AvisaExcepcion(e, objectName() + QStringLiteral(".Form_Load"));
    }
}

// If AgnoRiesgoSocial throws, the year box stays empty and the user can still type a year.
Form_RiesgoSocial::Form_RiesgoSocial(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Form_RiesgoSocial"));
    setWindowTitle(QStringLiteral("Carga de alumnos en riesgo social"));
    txt_agno = new QLineEdit(this);
    txt_agno->setObjectName(QStringLiteral("txt_agno"));
    // The validator acts on typing; text set by code, such as the year loaded below, does not pass
    // through it.
    txt_agno->setValidator(new QIntValidator(1990, 2100, txt_agno));
    common::LimitaCaja(txt_agno, 4);
    Command1 = new QPushButton(QStringLiteral("Cargar archivo de RUT..."), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    auto* f = new QFormLayout(this);
    f->addRow(QStringLiteral("Año:"), txt_agno);
    f->addRow(Command1);
    try {
        txt_agno->setText(QString::number(AgnoRiesgoSocial(common::mainConnection())));
    } catch (const std::exception& e) {
        common::AvisaExcepcion(e, objectName() + QStringLiteral(".Form_Load"));
    }
}

// "Listo" is reached only when the import comes back without r.error and without an exception;
// both of those show their own message and return.
void Form_RiesgoSocial::Command1_Click()
{
    platform::FileRequest pedido;
    pedido.title = QStringLiteral("Archivo de RUT de alumnos en riesgo social");
    pedido.filter = QStringLiteral("Texto (*.txt);;Todos (*)");
    const std::optional<QString> ruta = platform::dialogs().file(pedido);
    // A cancelled dialog gives no path, and the method ends without a message.
    if (!ruta)
        return;
    try {
        // The year is taken from the box at this moment, so a change made after the window opened
        // counts. An empty box gives 0.
        const ResultadoRiesgo r = ImportaRiesgoSocial(*ruta, txt_agno->text().toInt(), common::mainConnection());
        if (r.error) {
            platform::msgBox(*r.error, platform::Icon::Warning);
            return;
        }
    } catch (const std::exception& e) {
        common::AvisaExcepcion(e, objectName() + QStringLiteral(".Command1_Click"));
        return;
    }
    platform::msgBox(QStringLiteral("Listo"));
}

}  // namespace kalmeo::academic
