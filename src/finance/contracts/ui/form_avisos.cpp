/*
 * Edits the three text blocks of one of two notice templates. The constructor builds the whole
 * window with the tabs and lower buttons disabled; Command3_Click then loads the template picked
 * by radio button, records it in plantilla_ and unlocks them, and Command1_Click writes the texts
 * back to that same template. The block orders 0, 1 and 3 tie the parts together: they key both
 * textbox and IMC, and IMC_Click receives one to find its list and its text box.
 */
#include "finance/contracts/ui/form_avisos.h"

#include "common/lookups.h"
#include "common/ui/avisos.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace kalmeo::finance {

Form_avisos::Form_avisos(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Form_avisos"));
    setWindowTitle(QStringLiteral("Formato de Avisos para Apoderados Reservados y no Contestados"));

    seleccion = new QGroupBox(QStringLiteral("Seleccion de Tipo de Carta de Aviso"), this);
    Option1 = new QRadioButton(QStringLiteral("Apoderados Para Reserva"), seleccion);
    Option1->setObjectName(QStringLiteral("Option1"));
    Option2 = new QRadioButton(QStringLiteral("Apoderados No Matriculados Proximo Año"), seleccion);
    Option2->setObjectName(QStringLiteral("Option2"));
    Option1->setChecked(true);
    Command3 = new QPushButton(QStringLiteral("&Aceptar"), seleccion);
    Command3->setObjectName(QStringLiteral("Command3"));
    auto* hs = new QHBoxLayout(seleccion);
    hs->addWidget(Option1);
    hs->addWidget(Option2);
    hs->addWidget(Command3);

    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    // The orders are keys, not tab positions: "Pie" is the third tab but has order 3, so its
    // widgets are textbox_3 and IMC_3. An order in kOrdenesAviso that is absent here would make
    // textbox[orden] insert a null pointer.
    const std::pair<int, const char*> pestannas[] = {{0, "Encabezado"}, {1, "Texto"}, {3, "Pie"}};
    for (const auto& [orden, titulo] : pestannas) {
        auto* pagina = new QWidget(SSTab1);
        auto* caja = new QPlainTextEdit(pagina);
        caja->setObjectName(QStringLiteral("textbox_%1").arg(orden));
        auto* lista = new QComboBox(pagina);
        lista->setObjectName(QStringLiteral("IMC_%1").arg(orden));
        auto* v = new QVBoxLayout(pagina);
        v->addWidget(caja);
        auto* h = new QHBoxLayout;
        h->addWidget(new QLabel(QStringLiteral("Insertar Campo:"), pagina));
        h->addWidget(lista, 1);
        v->addLayout(h);
        SSTab1->addTab(pagina, QString::fromLatin1(titulo));
        textbox[orden] = caja;
        IMC[orden] = lista;
        // The signal `activated` comes from a user's choice, even of the entry already shown, so
        // the same label can be inserted twice running. The init-capture copies the order, which
        // the slot needs after the loop has ended.
        connect(lista, qOverload<int>(&QComboBox::activated), this, [this, orden = orden](int) { IMC_Click(orden); });
    }
    SSTab1->setEnabled(false);

    Command1 = new QPushButton(QStringLiteral("&Aceptar"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command2 = new QPushButton(QStringLiteral("&Cancelar"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command1->setEnabled(false);
    Command2->setEnabled(false);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(Command1);
    botones->addWidget(Command2);
    auto* v = new QVBoxLayout(this);
    v->addWidget(seleccion);
    v->addWidget(SSTab1, 1);
    v->addLayout(botones);

    connect(Command3, &QPushButton::clicked, this, [this] { common::AtrapaEnVentana(this, [this] { Command3_Click(); }); });
    connect(Command1, &QPushButton::clicked, this, [this] { common::AtrapaEnVentana(this, [this] { Command1_Click(); }); });
    connect(Command2, &QPushButton::clicked, this, &QWidget::close);

    common::AtrapaEnVentana(this, [this] {
        const std::vector<EtiquetaAviso> etiquetas = LeeEtiquetasAviso(common::mainConnection());
        for (auto& [orden, lista] : IMC) {
            for (const EtiquetaAviso& e : etiquetas)
                lista->addItem(e.descripcion, e.label);
            // Adding items to an empty combo box selects the first one; -1 undoes that, so no
            // label looks chosen at the start.
            lista->setCurrentIndex(-1);
        }
    });
    resize(640, 480);
}

void Form_avisos::Command3_Click()
{
    const PlantillaAviso p = Option2->isChecked() ? PlantillaAviso::NoMatriculados : PlantillaAviso::Reserva;
    BloquesAviso b = LeeFormatoAviso(p, common::mainConnection());
    for (int orden : kOrdenesAviso)
        textbox[orden]->setPlainText(b.deOrden(orden));
    // Set after the load has succeeded: if the read throws, plantilla_ stays as it was and the
    // tabs remain locked.
    plantilla_ = p;
    SSTab1->setEnabled(true);
    Command1->setEnabled(true);
    Command2->setEnabled(true);
    // With the selection hidden, the user can't switch template while editing, so the texts in the
    // boxes keep matching plantilla_.
    seleccion->hide();
}

// Does nothing until a template has been loaded. The blocks are read afresh from the boxes, and
// the window stays open after saving.
void Form_avisos::Command1_Click()
{
    if (!plantilla_)
        return;
    BloquesAviso b;
    for (int orden : kOrdenesAviso)
        b.deOrden(orden) = textbox[orden]->toPlainText();
    GuardaFormatoAviso(*plantilla_, b, common::mainConnection());
}

void Form_avisos::IMC_Click(int orden)
{
    QComboBox* lista = IMC[orden];
    if (lista->currentIndex() < 0)
        return;
    QPlainTextEdit* caja = textbox[orden];
    // The label goes at the end of the text, wherever the cursor is: "Sr. " with a label "[A]"
    // becomes "Sr. [A]". Replacing the whole text also resets the box's undo history.
    caja->setPlainText(caja->toPlainText() + lista->currentData().toString());
}

}  // namespace kalmeo::finance
