/*
 * Builds a window that lists the credit-note glosses, adds new ones and rewrites the text of
 * existing ones. A double click copies a row's code into the hidden Label4, and the save step
 * reads Label4 back to know which gloss to change. While the edit frame is open the grid, the add
 * frame and the exit frame are disabled, and Command6_Click is the way back. Each reload calls
 * FormateaGrilla and then CargaGrilla, in that order, because loading only appends rows.
 */
#include "finance/cashdesk/ui/form_mant_glosa.h"

#include "common/conexion.h"
#include "common/ui/anchos.h"
#include "common/ui/window_opener.h"
#include "finance/cashdesk/ntcr_glosas.h"
#include "finance/ledger/ui/cabecera_apoderado.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/grid.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kalmeo::finance {

using platform::FlexGrid;

namespace {

// Hands back the same pointer with its own type, so a widget can be created, named and assigned in
// one expression.
template <typename T>
T* nombradoGlosa(T* w, const char* nombre)
{
    w->setObjectName(QString::fromLatin1(nombre));
    return w;
}

}  // namespace

Form_mant_glosa::Form_mant_glosa(QWidget* parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Glosas Notas de Credito"));
    setObjectName(QStringLiteral("Form_mant_glosa"));
    auto* raiz = new QVBoxLayout(this);
    Frame_Agregar = nombradoGlosa(new QGroupBox(QStringLiteral("Agregar Descripcion de glosa Nueva")), "Frame_Agregar");
    Text1 = nombradoGlosa(new QLineEdit, "Text1");
    common::LimitaCaja(Text1, 255);
    Command1 = nombradoGlosa(new QPushButton(QStringLiteral("Agregar")), "Command1");
    Command2 = nombradoGlosa(new QPushButton(QStringLiteral("Cancelar")), "Command2");
    {
        auto* l = new QHBoxLayout(Frame_Agregar);
        l->addWidget(new QLabel(QStringLiteral("Glosa")));
        l->addWidget(Text1, 1);
        l->addWidget(Command1);
        l->addWidget(Command2);
    }
    raiz->addWidget(Frame_Agregar);
    Frame_Grilla = nombradoGlosa(new QGroupBox(QStringLiteral("Glosas Ingresadas")), "Frame_Grilla");
    grilla = nombradoGlosa(new FlexGrid, "grilla");
    (new QVBoxLayout(Frame_Grilla))->addWidget(grilla);
    raiz->addWidget(Frame_Grilla, 1);
    Frame_Editar = nombradoGlosa(new QGroupBox(QStringLiteral("Editar")), "Frame_Editar");
    Label3 = nombradoGlosa(new QLabel, "Label3");
    Label4 = nombradoGlosa(new QLabel, "Label4");
    // Label4 is storage rather than display: it keeps the code of the gloss being edited between
    // grilla_DblClick and Command4_Click.
    Label4->hide();
    Text2 = nombradoGlosa(new QLineEdit, "Text2");
    common::LimitaCaja(Text2, 255);
    Command4 = nombradoGlosa(new QPushButton(QStringLiteral("Editar")), "Command4");
    Command6 = nombradoGlosa(new QPushButton(QStringLiteral("Cancelar")), "Command6");
    {
        auto* l = new QVBoxLayout(Frame_Editar);
        l->addWidget(Label3);
        auto* h = new QHBoxLayout;
        h->addWidget(new QLabel(QStringLiteral("Glosa")));
        h->addWidget(Text2, 1);
        h->addWidget(Command4);
        h->addWidget(Command6);
        l->addLayout(h);
    }
    Frame_Editar->hide();
    raiz->addWidget(Frame_Editar);
    Frame_Salir = nombradoGlosa(new QGroupBox, "Frame_Salir");
    Command3 = nombradoGlosa(new QPushButton(QStringLiteral("Salir")), "Command3");
    {
        auto* l = new QHBoxLayout(Frame_Salir);
        l->addStretch();
        l->addWidget(Command3);
    }
    raiz->addWidget(Frame_Salir);
    resize(560, 480);

    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(grilla, &FlexGrid::cellDoubleClicked, this, [this](int fila) { grilla_DblClick(fila); });
    connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
    connect(Command6, &QPushButton::clicked, this, [this] { Command6_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });

    // The first load happens during construction, so common::ConexionBD must be set before the
    // form is created.
    FormateaGrilla();
    CargaGrilla();
}

// Callers read locals captured by reference as soon as this returns, so the action has to run
// synchronously.
void Form_mant_glosa::atrapa(const char* origen, const std::function<void()>& accion)
{
    atrapaAnomalia(QStringLiteral("Form_mant_glosa"), origen, accion);
}

// Leaves a heading row and one blank row, which is the state CargaGrilla's row arithmetic expects.
void Form_mant_glosa::FormateaGrilla()
{
    grilla->setRedraw(false);
    grilla->clear();
    grilla->setRows(2);
    grilla->setFormatString(QStringLiteral("Cod|<Glosa|<valido"));
    // Columns 0 and 2 get zero width, so the user sees only the text while the handlers still read
    // the code and the valid flag from the grid.
    grilla->setColWidth(0, 0);
    grilla->setColWidth(1, 4100);
    grilla->setColWidth(2, 0);
    grilla->setRedraw(true);
}

void Form_mant_glosa::CargaGrilla()
{
    atrapa("CargaGrilla", [this] {
        for (const GlosaNota& g : GlosasMantencion(*common::ConexionBD)) {
            // Inserting at rows() - 1 keeps the blank row last. With 2 rows the first gloss goes
            // in at 1, the grid grows to 3, and the new gloss is at 3 - 2 = 1, the row tinted
            // below.
            grilla->addItem(QString::number(g.codigo) + QLatin1Char('\t') + g.descripcion + QLatin1Char('\t') + g.valido,
                            grilla->rows() - 1);
            if (g.valido == QLatin1String("NO"))
                for (int c = 0; c < 3; ++c)
                    grilla->setCellBackColor(grilla->rows() - 2, c, QColor(255, 192, 192));
        }
    });
}

void Form_mant_glosa::Command1_Click()
{
    // Stays false unless AgregaGlosa returns true, so the typed text and the grid are left alone
    // when nothing was added.
    bool agregada = false;
    atrapa("Command1_Click", [&] { agregada = AgregaGlosa(Text1->text(), *common::ConexionBD); });
    if (!agregada)
        return;
    Text1->clear();
    FormateaGrilla();
    CargaGrilla();
}

void Form_mant_glosa::Command2_Click()
{
    Text1->clear();
    FormateaGrilla();
    CargaGrilla();
}

void Form_mant_glosa::grilla_DblClick(int fila)
{
    // Row 0 holds the headings and cannot be edited.
    if (fila < 1 || fila >= grilla->rows())
        return;
    // The trailing blank row has an empty flag and is refused along with the glosses marked NO.
    const QString valido = grilla->textMatrix(fila, 2);
    if (valido.isEmpty() || valido == QLatin1String("NO"))
        return;
    Label3->setText(QStringLiteral("Glosa Actual : ") + grilla->textMatrix(fila, 1));
    Text2->clear();
    Label4->setText(grilla->textMatrix(fila, 0));
    // Freezing the grid keeps Label4 tied to the gloss shown in Label3 until the edit ends.
    grilla->setEnabled(false);
    Frame_Editar->show();
    Frame_Agregar->setEnabled(false);
    Frame_Salir->setEnabled(false);
}

void Form_mant_glosa::Command4_Click()
{
    if (Text2->text().isEmpty())
        return;
    const platform::Answer a = platform::dialogs().message(
        {QStringLiteral("Esta seguro que desea editar la glosa con el siguiente mensaje :\n\r\n") + Text2->text(), {},
         platform::Icon::Question, platform::Buttons::YesNo, {}});
    // An answer other than Yes leaves the edit frame open with the typed text intact.
    if (a != platform::Answer::Yes)
        return;
    atrapa("Command4_Click", [this] { EditaGlosa(Label4->text().toInt(), Text2->text(), *common::ConexionBD); });
    // Reuses the cancel path to close the edit frame, unlock the others and reread the grid from
    // the database.
    Command6_Click();
}

// Also empties Text1, so a new gloss typed but not yet added is dropped.
void Form_mant_glosa::Command6_Click()
{
    Frame_Editar->hide();
    Frame_Agregar->setEnabled(true);
    Frame_Salir->setEnabled(true);
    grilla->setEnabled(true);
    Text1->clear();
    FormateaGrilla();
    CargaGrilla();
}

void Form_mant_glosa::Command3_Click()
{
    // The callback is optional, and calling an empty std::function would throw.
    if (alSalir_)
        alSalir_();
    close();
}

Form_mant_glosa* AbreMantGlosa(std::function<void()> cargaGlosas)
{
    // The cast gives null both when no window comes back and when it is of another class; either
    // way a standalone window is made.
    auto* w = qobject_cast<Form_mant_glosa*>(common::openWindow(QStringLiteral("Form_mant_glosa")));
    if (!w) {
        w = new Form_mant_glosa;
        // Nobody else owns the standalone window, so it deletes itself on closing and the returned
        // pointer must not be used after that.
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->show();
    }
    w->setAlSalir(std::move(cargaGlosas));
    return w;
}

}  // namespace kalmeo::finance
