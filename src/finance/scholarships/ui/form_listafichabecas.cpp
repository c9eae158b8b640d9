/*
 * Lists the scholarship applications of a year in a grid, filtered either by type, subtype and
 * award or by one course, and lets the user open, delete or grant the chosen one. The filter
 * controls end in LlenaGrillaFichas, which turns them into a FiltroFichas through filtro(), loads
 * lista_ and redraws the grid and the summary from it. Grid row n stands for lista_.filas[n - 1],
 * and filaElegida relies on this, so the list and the grid must change together. In course mode
 * the type, grade and letter combos call one another in that order before the grid is filled.
 * Deleting and granting finish in cierraAccion, which reloads the list.
 */
#include "finance/scholarships/ui/form_listafichabecas.h"

#include "common/login_state.h"
#include "common/lookups.h"
#include "common/ui/avisos.h"
#include "finance/scholarships/asignacion.h"
#include "finance/scholarships/ui/activacion_becas.h"
#include "finance/scholarships/ui/hacia_fichabeca.h"
#include "menu/modos.h"
#include "finance/shared/ui/grillas_caja.h"
#include "platform/ui/date_box.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/grid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace kalmeo::finance {

using grillas::nombrado;
using platform::Answer;
using platform::Buttons;
using platform::Icon;

namespace {

// Marks the rows of students who renounced their place, and the legend square that explains them.
const QColor kRojo(255, 0, 0);
// The widths, the headings in kFormato and the switch in LlenaGrillaFichas follow the same column
// order; a new column has to be added to all of them.
constexpr int kColumnas = 5;
// Widths in twips, in the grid's column order.
constexpr int kAnchos[kColumnas] = {5500, 1500, 1800, 1800, 1300};
// Each heading carries a one-character mark in front, which vaciaHastaCabecera cuts off when it
// writes the texts itself.
const QString kFormato = QStringLiteral("^Nombre Alumno|^Rut|^Pnt. notas|^Pnt. Socioeconomico|^Beca");

// The grid emptied to its header row.
void vaciaHastaCabecera(platform::FlexGrid& g)
{
    // The headings are written again after clear(), without their mark: "^Rut" becomes "Rut". One
    // row is left, so the first student goes in row 1.
    g.clear();
    g.setRows(1);
    const QStringList cabeceras = kFormato.split(QLatin1Char('|'));
    for (int c = 0; c < kColumnas; ++c)
        g.setTextMatrix(0, c, cabeceras[c].mid(1));
}

// The working year of the session, which can differ from the year chosen in Cmb_Agno. Text that is
// not a number gives 0.
int agnoActual()
{
    return common::loginState().AnnoActual.toInt();
}

// Stacks the controls from top to bottom in the order given. The layout belongs to marco, so
// adding a control also makes marco its parent; that is why the controls can be created without
// one.
QVBoxLayout* columna(QGroupBox* marco, std::initializer_list<QWidget*> controles)
{
    auto* l = new QVBoxLayout(marco);
    for (QWidget* w : controles)
        l->addWidget(w);
    return l;
}

}  // namespace

// Builds the controls, connects them and only then sets their starting state. The radio buttons
// and combos are connected to clicked and activated, which Qt emits for user actions and not for
// setChecked or setCurrentIndex. Starting values therefore trigger no reload, and code that needs
// one calls the handler itself.
Form_listafichabecas::Form_listafichabecas(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Form_listafichabecas"));
    setWindowTitle(QStringLiteral("Fichas ingresadas postulacion a Becas"));

    Cmb_Agno = nombrado(new QComboBox, "Cmb_Agno");

    frm_tipo = nombrado(new QGroupBox(QStringLiteral("Tipo Beca")), "frm_tipo");
    rbtnsocio = nombrado(new QRadioButton(QStringLiteral("Socioeconómica")), "rbtnsocio");
    // Named whole, as the form names the type; the list finds it by the 20 characters its column keeps.
    rbtnsociovul = nombrado(new QRadioButton(QStringLiteral("Socioeconómica Vulnerable")), "rbtnsociovul");
    rbtnacademina = nombrado(new QRadioButton(QStringLiteral("Libre Disponibilidad")), "rbtnacademina");
    columna(frm_tipo, {rbtnsocio, rbtnsociovul, rbtnacademina});

    frm_subtipo = nombrado(new QGroupBox(QStringLiteral("Sub Tipo Beca")), "frm_subtipo");
    Option1 = nombrado(new QRadioButton(QStringLiteral("Excelencia Academica")), "Option1");
    rbtndepor = nombrado(new QRadioButton(QStringLiteral("Excelencia Deportiva")), "rbtndepor");
    rbtnfuncio = nombrado(new QRadioButton(QStringLiteral("Funcionario")), "rbtnfuncio");
    Option2 = nombrado(new QRadioButton(QStringLiteral("Todos")), "Option2");
    columna(frm_subtipo, {Option1, rbtndepor, rbtnfuncio, Option2});

    frm_mostrar = nombrado(new QGroupBox(QStringLiteral("Mostrar")), "frm_mostrar");
    rbtnall = nombrado(new QRadioButton(QStringLiteral("Todos")), "rbtnall");
    rbtncon = nombrado(new QRadioButton(QStringLiteral("Con Beca")), "rbtncon");
    rbtnsin = nombrado(new QRadioButton(QStringLiteral("Sin Beca")), "rbtnsin");
    columna(frm_mostrar, {rbtnall, rbtncon, rbtnsin});

    chkcurso = nombrado(new QCheckBox(QStringLiteral("Mostrar por curso")), "chkcurso");
    // The title takes the working year once, as the form is built; choosing another year in
    // Cmb_Agno does not change it.
    frm_curso = nombrado(new QGroupBox(QStringLiteral("Curso ") + common::loginState().AnnoActual), "frm_curso");
    Cmb_Cod_ens = nombrado(new QComboBox, "Cmb_Cod_ens");
    Cmb_Grado = nombrado(new QComboBox, "Cmb_Grado");
    Cmb_Let_Cur = nombrado(new QComboBox, "Cmb_Let_Cur");
    auto* curso = new QGridLayout(frm_curso);
    curso->addWidget(new QLabel(QStringLiteral("Tipo de enseñanza")), 0, 0);
    curso->addWidget(Cmb_Cod_ens, 1, 0);
    curso->addWidget(new QLabel(QStringLiteral("Grado")), 0, 1);
    curso->addWidget(Cmb_Grado, 1, 1);
    curso->addWidget(new QLabel(QStringLiteral("Letra Curso")), 0, 2);
    curso->addWidget(Cmb_Let_Cur, 1, 2);
    Cmb_Cod_ens->setMinimumWidth(platform::FlexGrid::twipsToPixels(3000, logicalDpiX()));

    grd_tabla_pagos = nombrado(new platform::FlexGrid, "grd_tabla_pagos");
    grd_tabla_pagos->setFormatString(kFormato);
    grd_tabla_pagos->setRows(1);
    grd_tabla_pagos->setFixedRows(1);
    grd_tabla_pagos->setFixedCols(0);
    for (int c = 0; c < kColumnas; ++c)
        grd_tabla_pagos->setColWidth(c, kAnchos[c]);
    grd_tabla_pagos->setMinimumSize(platform::FlexGrid::twipsToPixels(12300, logicalDpiX()),
                                    platform::FlexGrid::twipsToPixels(4500, logicalDpiY()));

    frm_resumen = nombrado(new QGroupBox(QStringLiteral("Resumen")), "frm_resumen");
    lb100 = nombrado(new QLabel, "lb100");
    lb50 = nombrado(new QLabel, "lb50");
    lb0 = nombrado(new QLabel, "lb0");
    auto* resumen = new QGridLayout(frm_resumen);
    resumen->addWidget(new QLabel(QStringLiteral("100% ")), 0, 0);
    resumen->addWidget(lb100, 0, 1);
    resumen->addWidget(new QLabel(QStringLiteral("50%")), 1, 0);
    resumen->addWidget(lb50, 1, 1);
    resumen->addWidget(new QLabel(QStringLiteral("Ninguna")), 2, 0);
    resumen->addWidget(lb0, 2, 1);

    auto* leyenda = new QGridLayout;
    const char* textos[2] = {"Alumno Sin Problemas", "Alumno con Renuncia a Reserva"};
    const QColor colores[2] = {Qt::white, kRojo};
    // Text i goes with colour i, so both arrays must keep the same order. Without
    // autoFillBackground the square would not be painted in its Window colour.
    for (int i = 0; i < 2; ++i) {
        Shape1[i] = new QFrame;
        Shape1[i]->setObjectName(QStringLiteral("Shape1_%1").arg(i));
        Shape1[i]->setFrameShape(QFrame::Box);
        Shape1[i]->setFixedSize(16, 16);
        Shape1[i]->setAutoFillBackground(true);
        QPalette p = Shape1[i]->palette();
        p.setColor(QPalette::Window, colores[i]);
        Shape1[i]->setPalette(p);
        Label10[i] = new QLabel(QString::fromUtf8(textos[i]));
        Label10[i]->setObjectName(QStringLiteral("Label10_%1").arg(i));
        leyenda->addWidget(Shape1[i], i, 0);
        leyenda->addWidget(Label10[i], i, 1);
    }

    frm_asignar = nombrado(new QGroupBox(QStringLiteral("Asignar Beca")), "frm_asignar");
    CmbBeca = nombrado(new QComboBox, "CmbBeca");
    // Editable, so the user may type a share that is not in the list; BtnAsignbeca_Click has
    // PorcentajeBeca judge the text.
    CmbBeca->setEditable(true);
    BtnAsignbeca = nombrado(new QPushButton(QStringLiteral("Asignar")), "BtnAsignbeca");
    auto* asignar = new QHBoxLayout(frm_asignar);
    asignar->addWidget(CmbBeca);
    asignar->addWidget(BtnAsignbeca);

    BtnRecalcula = nombrado(new QPushButton(QStringLiteral("Recalcular Puntaje")), "BtnRecalcula");
    pgtotal = nombrado(new QProgressBar, "pgtotal");
    pgtotal->hide();

    frm_acciones = nombrado(new QGroupBox(QStringLiteral("Acciones")), "frm_acciones");
    Command1 = nombrado(new QPushButton(QStringLiteral("Eliminar Registro")), "Command1");
    columna(frm_acciones, {Command1});

    frm_imprimir = nombrado(new QGroupBox(QStringLiteral("Imprimir")), "frm_imprimir");
    OptDesPan = nombrado(new QRadioButton(QStringLiteral("Pantalla")), "OptDesPan");
    OptDesImp = nombrado(new QRadioButton(QStringLiteral("Impresora")), "OptDesImp");
    BtnImprimit = nombrado(new QPushButton(QStringLiteral("Imprimir")), "BtnImprimit");
    columna(frm_imprimir, {OptDesPan, OptDesImp, BtnImprimit});

    frm_comunicado = nombrado(new QGroupBox(QStringLiteral("Enviar Comunicado")), "frm_comunicado");
    optpant = nombrado(new QRadioButton(QStringLiteral("Pantalla")), "optpant");
    optimp = nombrado(new QRadioButton(QStringLiteral("Impresora")), "optimp");
    dtcomunicado = nombrado(new platform::DateBox, "dtcomunicado");
    dtcomunicado->setCalendarPopup(true);
    Command2 = nombrado(new QPushButton(QStringLiteral("Imprimir")), "Command2");
    columna(frm_comunicado,
            {optpant, optimp, new QLabel(QStringLiteral("Fecha de Presentación:")), dtcomunicado, Command2});

    frm_libro = nombrado(new QGroupBox(QStringLiteral("Imprimir Libro de Recepción")), "frm_libro");
    opt1 = nombrado(new QRadioButton(QStringLiteral("Pantalla")), "opt1");
    opt2 = nombrado(new QRadioButton(QStringLiteral("Impresora")), "opt2");
    Command3 = nombrado(new QPushButton(QStringLiteral("Imprimir")), "Command3");
    Label9 = nombrado(new QLabel(QStringLiteral("Label9")), "Label9");
    Label9->hide();
    columna(frm_libro, {opt1, opt2, Command3, Label9});

    BtnSalir = nombrado(new QPushButton(QStringLiteral("Salir")), "BtnSalir");

    auto* arriba = new QHBoxLayout;
    auto* agno = new QVBoxLayout;
    agno->addWidget(new QLabel(QStringLiteral("Año Beca:")));
    agno->addWidget(Cmb_Agno);
    agno->addStretch();
    arriba->addLayout(agno);
    arriba->addWidget(frm_tipo);
    arriba->addWidget(frm_subtipo);
    arriba->addWidget(frm_mostrar);
    auto* porCurso = new QVBoxLayout;
    porCurso->addWidget(chkcurso);
    porCurso->addWidget(frm_curso);
    arriba->addLayout(porCurso);
    arriba->addStretch();

    auto* abajo = new QHBoxLayout;
    auto* resumenYLeyenda = new QVBoxLayout;
    resumenYLeyenda->addWidget(frm_resumen);
    resumenYLeyenda->addLayout(leyenda);
    abajo->addLayout(resumenYLeyenda);
    auto* acciones = new QVBoxLayout;
    acciones->addWidget(frm_asignar);
    acciones->addWidget(BtnRecalcula);
    acciones->addWidget(pgtotal);
    acciones->addWidget(frm_acciones);
    abajo->addLayout(acciones);
    abajo->addWidget(frm_imprimir);
    abajo->addWidget(frm_comunicado);
    abajo->addWidget(frm_libro);
    auto* salir = new QVBoxLayout;
    salir->addStretch();
    salir->addWidget(BtnSalir);
    abajo->addLayout(salir);

    auto* principal = new QVBoxLayout(this);
    principal->addLayout(arriba);
    principal->addWidget(grd_tabla_pagos, 1);
    principal->addLayout(abajo);

    // Turns a handler into a slot that runs inside AtrapaEnVentana. The inner lambda takes no
    // arguments, so the same wrapper fits signals that carry an index or a checked flag. It
    // captures handler by value because the parameter is gone by the time a signal arrives.
    const auto accion = [this](void (Form_listafichabecas::*handler)()) {
        return [this, handler] { common::AtrapaEnVentana(this, [this, handler] { (this->*handler)(); }); };
    };
    connect(Cmb_Agno, &QComboBox::activated, this, accion(&Form_listafichabecas::Cmb_Agno_Click));
    connect(rbtnsocio, &QRadioButton::clicked, this, accion(&Form_listafichabecas::rbtnsocio_Click));
    connect(rbtnacademina, &QRadioButton::clicked, this, accion(&Form_listafichabecas::rbtnacademina_Click));
    connect(rbtnsociovul, &QRadioButton::clicked, this, accion(&Form_listafichabecas::rbtnsociovul_Click));
    // These buttons only narrow the list, so they go straight to the refill. The three type
    // buttons have handlers of their own because they also change which subtypes are visible.
    for (QRadioButton* b : {Option1, rbtndepor, rbtnfuncio, Option2, rbtnall, rbtncon, rbtnsin})
        connect(b, &QRadioButton::clicked, this, accion(&Form_listafichabecas::LlenaGrillaFichas));
    connect(chkcurso, &QCheckBox::clicked, this, accion(&Form_listafichabecas::chkcurso_Click));
    connect(Cmb_Cod_ens, &QComboBox::activated, this, accion(&Form_listafichabecas::Cmb_Cod_ens_Click));
    connect(Cmb_Grado, &QComboBox::activated, this, accion(&Form_listafichabecas::Cmb_Grado_Click));
    connect(Cmb_Let_Cur, &QComboBox::activated, this, accion(&Form_listafichabecas::Cmb_Let_Cur_Click));
    connect(grd_tabla_pagos, &platform::FlexGrid::cellDoubleClicked, this, [this](int fila, int) {
        // The clicked row is made current first, because filaElegida reads the grid's current row
        // and not the signal's argument.
        grd_tabla_pagos->setRow(fila);
        common::AtrapaEnVentana(this, [this] { grd_tabla_pagos_DblClick(); });
    });
    connect(Command1, &QPushButton::clicked, this, accion(&Form_listafichabecas::Command1_Click));
    connect(BtnAsignbeca, &QPushButton::clicked, this, accion(&Form_listafichabecas::BtnAsignbeca_Click));
    connect(BtnRecalcula, &QPushButton::clicked, this, accion(&Form_listafichabecas::BtnRecalcula_Click));
    connect(BtnImprimit, &QPushButton::clicked, this, accion(&Form_listafichabecas::BtnImprimit_Click));
    connect(Command2, &QPushButton::clicked, this, accion(&Form_listafichabecas::Command2_Click));
    connect(Command3, &QPushButton::clicked, this, accion(&Form_listafichabecas::Command3_Click));
    connect(BtnSalir, &QPushButton::clicked, this, [this] { BtnSalir_Click(); });

    // As the window opens: the options as they start, the year list (the working year chosen, which
    // fills the grid), the shares, the teaching types, the communication's date.
    rbtnsocio->setChecked(true);
    // The options must be set before LlenaComboAgnos below, whose first refill reads them through
    // filtro().
    Option2->setChecked(true);
    // Repeats what rbtnsocio_Click hides, since setChecked does not run that handler.
    Option1->hide();
    rbtndepor->hide();
    rbtnall->setChecked(true);
    // The course combos stay off until chkcurso is checked.
    for (QComboBox* c : {Cmb_Cod_ens, Cmb_Grado, Cmb_Let_Cur})
        c->setEnabled(false);
    move(0, 0);
    common::AtrapaEnVentana(this, [this] {
        // This already fills the grid for the working year. If it throws, the rest of the block is
        // skipped, and the share and teaching type lists stay empty.
        LlenaComboAgnos();
        CmbBeca->addItems({QStringLiteral("100%"), QStringLiteral("50%"), QStringLiteral("0")});
        CmbBeca->setCurrentIndex(-1);
        OptDesPan->setChecked(true);
        optpant->setChecked(true);
        opt1->setChecked(true);
        Cmb_Cod_ens->addItems(TiposEnsenanzaFichas(common::mainConnection()));
        Cmb_Cod_ens->setCurrentIndex(-1);
        // The communication starts at today's date and cannot be set to an earlier day.
        dtcomunicado->setDate(QDate::currentDate());
        dtcomunicado->setMinimumDate(QDate::currentDate());
    });
}

int Form_listafichabecas::agnoElegido() const
{
    return Cmb_Agno->currentText().toInt();
}

// Row 0 is the heading, so row n maps to filas[n - 1]. With three students, row 3 gives index 2,
// while rows 0 and 4 give null. The pointer leads into lista_ and dies at the next refill, so
// callers that go on to refill copy the entry first.
const FichaListada* Form_listafichabecas::filaElegida() const
{
    const int fila = grd_tabla_pagos->row();
    if (fila < 1 || static_cast<size_t>(fila) > lista_.filas.size())
        return nullptr;
    return &lista_.filas[static_cast<size_t>(fila - 1)];
}

void Form_listafichabecas::changeEvent(QEvent* evento)
{
    QWidget::changeEvent(evento);
    SigueActivacion(this, evento, marco_, [this] { activa(); });
}

void Form_listafichabecas::activa()
{
    // The form has loaded the application it was handed: the next double click hands it another.
    QString& modo = menu::modos().ModoFormulario;
    // modo is a reference, so the assignment changes the mode the menu shares with other forms.
    // Any mode other than "fichapost" is left alone.
    if (modo == QLatin1String("fichapost"))
        modo = QStringLiteral("listaficha");
}

// findText gives -1 when the working year is not in the list, and max turns that into 0, the first
// entry.
void Form_listafichabecas::LlenaComboAgnos()
{
    Cmb_Agno->clear();
    Cmb_Agno->addItems(AgnosBeca(agnoActual()));
    // The working year is the one chosen (the oldest left the list empty until the year was
    // changed); "2005" when the list holds nothing later.
    Cmb_Agno->setCurrentIndex(std::max(0, Cmb_Agno->findText(QString::number(agnoActual()))));
    // Called by hand, because setCurrentIndex does not emit activated and the grid would stay
    // unfilled.
    Cmb_Agno_Click();
}

// In course mode a new year starts again from the teaching type, which returns to the first grade
// and the first letter. With no type chosen yet, Cmb_Cod_ens_Click returns at once and the grid
// stays as it is.
void Form_listafichabecas::Cmb_Agno_Click()
{
    if (chkcurso->isChecked())
        Cmb_Cod_ens_Click();
    else
        LlenaGrillaFichas();
}

void Form_listafichabecas::rbtnsocio_Click()
{
    frm_subtipo->show();
    rbtnfuncio->show();
    Option2->show();
    Option1->hide();
    rbtndepor->hide();
    LlenaGrillaFichas();
}

// The only type that offers all four subtypes; the handlers of the other two hide Option1 and
// rbtndepor.
void Form_listafichabecas::rbtnacademina_Click()
{
    frm_subtipo->show();
    for (QRadioButton* b : {Option1, rbtndepor, rbtnfuncio, Option2})
        b->show();
    LlenaGrillaFichas();
}

void Form_listafichabecas::rbtnsociovul_Click()
{
    rbtnfuncio->hide();
    Option1->hide();
    rbtndepor->hide();
    Option2->show();
    LlenaGrillaFichas();
}

void Form_listafichabecas::chkcurso_Click()
{
    // While the box is checked, filtro() returns before it reads these buttons, so a click on one
    // of them could not change the list.
    const bool porCurso = chkcurso->isChecked();
    for (QRadioButton* b : {rbtnsin, rbtncon, rbtnall, rbtnacademina, rbtnsocio, rbtndepor, rbtnfuncio})
        b->setEnabled(!porCurso);
    // Emptied in both directions, so no grade or letter from an earlier choice is left when the
    // mode changes.
    Cmb_Grado->clear();
    Cmb_Let_Cur->clear();
    Cmb_Grado->setEnabled(false);
    Cmb_Let_Cur->setEnabled(false);
    if (porCurso) {
        Cmb_Cod_ens->setEnabled(true);
        // Needed before the next call, which returns at once when no teaching type is chosen; the
        // list of the other mode would otherwise stay on screen.
        vaciaGrilla();
        Cmb_Cod_ens_Click();
    } else {
        Cmb_Cod_ens->setEnabled(false);
        LlenaGrillaFichas();
    }
}

// First step of the chain from type to grade to letter to grid. Each step empties the combos after
// it, picks the first entry and calls the next handler itself.
void Form_listafichabecas::Cmb_Cod_ens_Click()
{
    if (Cmb_Cod_ens->currentText().isEmpty())
        return;
    Cmb_Grado->setEnabled(true);
    Cmb_Grado->clear();
    // Must be set before Cmb_Grado_Click runs: the letter lookup and filtro() both use codEns_.
    codEns_ = CodigoEnsenanzaFichas(Cmb_Cod_ens->currentText(), common::mainConnection());
    Cmb_Grado->addItems(GradosFichas(Cmb_Cod_ens->currentText(), common::mainConnection()));
    Cmb_Let_Cur->clear();
    // The first grade chosen lists its course at once; a type without grades leaves the grid empty.
    Cmb_Grado->setCurrentIndex(Cmb_Grado->count() > 0 ? 0 : -1);
    // Also called when there are no grades. The empty text then yields no letters, and that
    // handler empties the grid.
    Cmb_Grado_Click();
}

void Form_listafichabecas::Cmb_Grado_Click()
{
    Cmb_Let_Cur->clear();
    // The letters are those of the working year, not of the year chosen in Cmb_Agno.
    if (!Cmb_Grado->currentText().isEmpty())
        Cmb_Let_Cur->addItems(LetrasCursoFichas(codEns_, Cmb_Grado->currentText().toInt(), agnoActual(), common::mainConnection()));
    Cmb_Let_Cur->setEnabled(true);
    if (Cmb_Let_Cur->count() == 0) {
        // No course of that grade this year: nothing to list, and no letter to choose.
        vaciaGrilla();
        return;
    }
    // The letter has to be current before the refill, because filtro() reads it from the combo's
    // text.
    Cmb_Let_Cur->setCurrentIndex(0);
    Cmb_Let_Cur_Click();
}

void Form_listafichabecas::Cmb_Let_Cur_Click()
{
    LlenaGrillaFichas();
}

// Empties the list and the grid together, so that no row points at an entry that is gone. Row 0
// leaves no student chosen, and the summary is redrawn from the empty list.
void Form_listafichabecas::vaciaGrilla()
{
    lista_ = ListaFichas{};
    vaciaHastaCabecera(*grd_tabla_pagos);
    grd_tabla_pagos->setRow(0);
    muestraResumen();
}

// The figures come from lista_.resumen and are not counted from the grid, so this must follow each
// change of lista_.
void Form_listafichabecas::muestraResumen()
{
    lb100->setText(QString::number(lista_.resumen.con100));
    lb50->setText(QString::number(lista_.resumen.con50));
    lb0->setText(QString::number(lista_.resumen.ninguna));
}

// Reads the controls into a filter. rbtnsocio, Option2 and rbtnall have no branch here: choosing
// them leaves their field at the default that FiltroFichas gives it.
FiltroFichas Form_listafichabecas::filtro() const
{
    FiltroFichas f;
    f.agno = agnoElegido();
    if (chkcurso->isChecked()) {
        // Two years go in on purpose different: f.agno is the scholarship year chosen, while the
        // course is looked up in the working year. With 2025 chosen during 2024, the course is
        // that of 2024 and the applications are those of 2025.
        f.curso = CursoFichas{codEns_, Cmb_Grado->currentText().toInt(), Cmb_Let_Cur->currentText(), agnoActual()};
        return f;
    }
    if (rbtnsociovul->isChecked())
        f.tipo = TipoBeca::SocioeconomicaVulnerable;
    else if (rbtnacademina->isChecked())
        f.tipo = TipoBeca::LibreDisponibilidad;
    if (rbtnfuncio->isChecked())
        f.subTipo = SubTipoBeca::Funcionario;
    else if (Option1->isChecked())
        f.subTipo = SubTipoBeca::ExcelenciaAcademica;
    else if (rbtndepor->isChecked())
        f.subTipo = SubTipoBeca::Deportiva;
    if (rbtncon->isChecked())
        f.mostrar = MostrarFichas::ConBeca;
    else if (rbtnsin->isChecked())
        f.mostrar = MostrarFichas::SinBeca;
    return f;
}

void Form_listafichabecas::LlenaGrillaFichas()
{
    for (int c = 0; c < kColumnas; ++c)
        grd_tabla_pagos->setColWidth(c, kAnchos[c]);
    // Loaded before the grid's contents are touched, so a query that throws leaves the former rows
    // and the former lista_ still matching.
    lista_ = LlenaListaFichas(filtro(), common::mainConnection());

    grd_tabla_pagos->setRedraw(false);
    vaciaHastaCabecera(*grd_tabla_pagos);
    const std::vector<FichaListada>& filas = lista_.filas;
    // A student without a `postulantes` row leaves his row empty; it still counts.
    grd_tabla_pagos->fillRows(1, static_cast<int>(filas.size()), [&](int i, int col) -> QString {
        // i counts students from 0 while the rows start at 1, so filas[0] lands in row 1.
        const FichaListada& f = filas[static_cast<size_t>(i)];
        if (!f.conPostulante())
            return {};
        switch (col) {
        case 0: return f.nombre;
        case 1: return f.run;
        case 2: return QString::number(f.ptjPromedio);
        case 3: return f.textoPuntaje;
        default: return TextoBecaAsignada(f.asignada);
        }
    });
    // Messages are collected here and shown at the end: a message box runs its own event loop, and
    // by then the grid must be complete and drawing again.
    QStringList avisos;
    for (size_t i = 0; i < filas.size(); ++i) {
        const FichaListada& f = filas[i];
        // A student without a postulantes row gets neither the red colour nor a message, even if
        // marked as having renounced.
        if (!f.conPostulante() || !f.renuncia)
            continue;
        for (int c = 0; c < kColumnas; ++c)
            grd_tabla_pagos->setCellBackColor(static_cast<int>(i) + 1, c, kRojo);
        // A renounced student with 50 assigned gets a red row and a message; one with 0 gets only
        // the red row.
        if (f.asignada > 0)
            avisos << MensajeBecaConRenuncia(f);
    }
    grd_tabla_pagos->setRedraw(true);
    // No student is chosen after a refill, so the user has to pick a row again before deleting or
    // granting.
    grd_tabla_pagos->setRow(0);
    muestraResumen();
    // Every refill tells again of each renounced student who holds a scholarship.
    for (const QString& aviso : avisos)
        platform::msgBox(aviso);
}

// A double click on the heading row finds no entry and does nothing.
void Form_listafichabecas::grd_tabla_pagos_DblClick()
{
    const FichaListada* f = filaElegida();
    if (!f)
        return;
    AbreFichaDesdeLista(f->run, f->nombre, agnoElegido(), this);
}

void Form_listafichabecas::Command1_Click()
{
    const FichaListada* elegida = filaElegida();
    if (!elegida) {
        platform::msgBox(QString::fromUtf8(kSinAlumnoElegido));
        LlenaGrillaFichas();
        return;
    }
    // A copy, because the entry behind the pointer is replaced when the list is refilled.
    const FichaListada f = *elegida;
    // Both answers reload the list. After a yes, the deletion runs first, as the argument of
    // cierraAccion, so the refill already reflects it.
    if (platform::msgBox(PreguntaEliminacion(f), Icon::Question, {}, Buttons::YesNo) == Answer::Yes)
        cierraAccion(EliminaFichaListada(f, common::mainConnection()));
    else
        LlenaGrillaFichas();
}

// Checks go from the chosen row to the share, then the renunciation and the confirmation. Nothing
// is stored before the user answers yes.
void Form_listafichabecas::BtnAsignbeca_Click()
{
    const FichaListada* elegida = filaElegida();
    if (!elegida) {
        platform::msgBox(QString::fromUtf8(kSinAlumnoElegido));
        return;
    }
    const QString texto = CmbBeca->currentText();
    const std::optional<int> porcentaje = PorcentajeBeca(texto);
    // Tests whether there is a value, not what it is, so a share of 0 passes and can be granted.
    if (!porcentaje) {
        platform::msgBox(QString::fromUtf8(kCantidadInvalida));
        return;
    }
    const FichaListada f = *elegida;
    if (f.renuncia) {
        // A warning only: the grant goes on.
        for (int c = 0; c < kColumnas; ++c)
            grd_tabla_pagos->setCellBackColor(grd_tabla_pagos->row(), c, kRojo);
        platform::msgBox(AvisoRenunciaAsignacion(f));
    }
    // The question shows the text as it stands in the combo, while the grant below stores the
    // number read from it.
    if (platform::msgBox(PreguntaAsignacion(f, texto), Icon::Question, {}, Buttons::YesNo) != Answer::Yes)
        return;
    cierraAccion(AsignaBecaListada(f, *porcentaje, common::mainConnection()));
}

// Common end of deleting and granting. The list is reloaded first, so the grid already shows the
// outcome when the warning appears. An empty omitida means there is nothing to warn about.
void Form_listafichabecas::cierraAccion(const AccionFicha& hecho)
{
    LlenaGrillaFichas();
    if (!hecho.omitida.isEmpty())
        platform::msgBox(hecho.omitida, Icon::Warning);
}

void Form_listafichabecas::BtnSalir_Click()
{
    close();
}

}  // namespace kalmeo::finance
