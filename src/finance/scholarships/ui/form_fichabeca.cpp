/*
 * Runs the scholarship application window: a student is picked by name or RUN, the stored
 * application or else the grade averages are loaded for the chosen year, and saving scores the
 * answers before writing them. The window itself computes no points; entrada copies the controls
 * into one struct that the checks, the scoring and the write share. While code fills the student
 * boxes, CargandoDatos and escribeSinBuscar keep searches from starting. Loading follows a fixed
 * order, year's answer lists, application, course, fee grid, because each step reads what an
 * earlier one left in the controls.
 */
#include "finance/scholarships/ui/form_fichabeca.h"

#include "common/anchos.h"
#include "common/dinero.h"
#include "common/lookups.h"
#include "common/login_state.h"
#include "common/ui/anchos.h"
#include "common/ui/avisos.h"
#include "common/ui/caja_busqueda.h"
#include "common/ui/listas.h"
#include "finance/ledger/tipos_de_pago.h"
#include "finance/scholarships/cambio_becas.h"
#include "finance/scholarships/ui/activacion_becas.h"
#include "finance/shared/ui/grillas_caja.h"
#include "menu/modos.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/grid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QVBoxLayout>

namespace kalmeo::finance {

using grillas::nombrado;
using platform::Answer;
using platform::Buttons;
using platform::Icon;

namespace {

// The position is the contract: 0 father, 1 mother, 2 siblings, 3 student. muestraFicha and
// entrada address the check boxes by these same indexes, so reordering the captions would attach
// the ticks to the wrong members.
const char* const kEnfermedades[4] = {"Padre", "Madre", "Hermanos", "Alumno"};
// Each prompt serves twice, as the list's placeholder and as the text that conSubtipo refuses to
// take for a choice, so both uses must share the constant.
const QString kSinSocio = QStringLiteral("Seleccione Socioeconomica");
const QString kSinLibre = QStringLiteral("Seleccione Libre Disponibilidad");
// Widths of the fee grid's columns, in twips: the folio is kept but not shown; the month and the
// state as wide as "Septiembre" and "PENDIENTE" take.
constexpr int kAnchosDtll[5] = {0, 1300, 1500, 1500, 1300};
// The longest amount a box takes with its separators ("999.999.999.999.999"), and members.
constexpr int kLargoMonto = 19;
// Nine characters hold at most 999999999, which still fits a 32-bit int.
constexpr int kLargoIntegrantes = 9;

platform::Connection& bdFicha()
{
    return common::mainConnection();
}

QComboBox* comboFicha(const char* nombre, bool editable, const QString& vacio = {})
{
    auto* c = nombrado(new QComboBox, nombre);
    // lineEdit() is null until the combo is editable, so this call has to come before the
    // placeholder is set.
    c->setEditable(editable);
    if (editable)
        c->lineEdit()->setPlaceholderText(vacio);
    else
        c->setPlaceholderText(vacio);
    // With Qt's default policy, pressing Enter on a typed text that matches no entry would add it
    // to an editable list.
    c->setInsertPolicy(QComboBox::NoInsert);
    return c;
}

// Read-only stops the user's typing but not setText, which is how the points and the course data
// get into these boxes.
QLineEdit* cajaPuntaje(const char* nombre)
{
    auto* t = nombrado(new QLineEdit, nombre);
    t->setReadOnly(true);
    return t;
}

// The selected entry's text; empty when none is selected.
QString textoElegido(const QComboBox* c)
{
    // The index decides, not the text: an editable combo can show typed text while its index is
    // -1.
    return c->currentIndex() < 0 ? QString() : c->currentText();
}

// Selects the entry equal to the text, or none.
void eligeEntrada(QComboBox* c, const QString& texto)
{
    // findText is exact and case-sensitive here, and its -1 for no match clears the selection. A
    // stored answer that the year's table no longer lists therefore shows as blank, and entrada
    // then passes it on as an empty answer.
    c->setCurrentIndex(c->findText(texto));
}

// A sub-type list that holds a choice (not its empty prompt).
bool conSubtipo(const QComboBox* c, const QString& vacio)
{
    // isHidden tells whether this list itself was hidden; isVisible would also be false while the
    // form is not on screen yet. A choice left in a hidden list does not count.
    return !c->isHidden() && !c->currentText().isEmpty() && c->currentText() != vacio;
}

}  // namespace

// The controls get object names because avisa finds the one to focus by its name; renaming one
// breaks that link with the names the checks report. The widgets are built first, then limited in
// length, connected, and finally filled.
Form_fichabeca::Form_fichabeca(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Form_fichabeca"));
    setWindowTitle(QStringLiteral("Ingreso de Postulacion a Beca"));

    FrmAlumno = nombrado(new QGroupBox(QStringLiteral("Alumno")), "FrmAlumno");
    Text1 = nombrado(new QLineEdit, "Text1");
    Text2 = nombrado(new QLineEdit, "Text2");
    List1 = nombrado(new QListWidget, "List1");
    List2 = nombrado(new QListWidget, "List2");
    Cmb_Agno = comboFicha("Cmb_Agno", false);
    Btn_Cancelar = nombrado(new QPushButton(QStringLiteral("Cambiar Alumno")), "Btn_Cancelar");
    auto* alumno = new QGridLayout(FrmAlumno);
    alumno->addWidget(new QLabel(QStringLiteral("Nombre:")), 0, 0);
    alumno->addWidget(Text1, 0, 1);
    alumno->addWidget(new QLabel(QStringLiteral("Run:")), 0, 2);
    alumno->addWidget(Text2, 0, 3);
    alumno->addWidget(new QLabel(QStringLiteral("Año:")), 0, 4);
    alumno->addWidget(Cmb_Agno, 0, 5);
    alumno->addWidget(Btn_Cancelar, 0, 6);
    alumno->addWidget(List1, 1, 1);
    alumno->addWidget(List2, 1, 3);
    alumno->setColumnStretch(1, 1);
    for (QListWidget* l : {List1, List2}) {
        // The matches open under their box only while there are some to choose from.
        l->setFixedHeight(platform::FlexGrid::twipsToPixels(1000, logicalDpiY()));
        l->hide();
    }
    Text1->setMinimumWidth(platform::FlexGrid::twipsToPixels(4500, logicalDpiX()));

    FrmCurso = nombrado(new QGroupBox, "FrmCurso");
    txt_nivel_alu = cajaPuntaje("txt_nivel_alu");
    txt_letra_alu = cajaPuntaje("txt_letra_alu");
    txt_mod_alu = cajaPuntaje("txt_mod_alu");
    txt_apo_alu = cajaPuntaje("txt_apo_alu");
    txt_estado_alu = cajaPuntaje("txt_estado_alu");
    auto* curso = new QGridLayout(FrmCurso);
    curso->addWidget(new QLabel(QStringLiteral("Curso")), 0, 0);
    curso->addWidget(txt_nivel_alu, 0, 1);
    curso->addWidget(txt_letra_alu, 0, 2);
    curso->addWidget(txt_mod_alu, 0, 3);
    curso->addWidget(new QLabel(QStringLiteral("Apoderado")), 1, 0);
    curso->addWidget(txt_apo_alu, 1, 1, 1, 3);
    curso->addWidget(new QLabel(QStringLiteral("Estado")), 2, 0);
    curso->addWidget(txt_estado_alu, 2, 1, 1, 2);
    curso->setColumnStretch(3, 1);
    for (QLineEdit* corto : {txt_nivel_alu, txt_letra_alu})
        corto->setMaximumWidth(platform::FlexGrid::twipsToPixels(600, logicalDpiX()));

    FrmTipoBeca = nombrado(new QGroupBox(QStringLiteral("Tipo Beca")), "FrmTipoBeca");
    CmbTipobecas = comboFicha("CmbTipobecas", true, QStringLiteral("Seleccione tipo de Beca"));
    Combo1 = comboFicha("Combo1", true, kSinSocio);
    ComLibredisp = comboFicha("ComLibredisp", true, kSinLibre);
    // The order of these entries matters: entrada passes the position of the chosen one on as
    // subtipoSocio.
    for (const char* s : kSubtiposSocio)
        Combo1->addItem(QString::fromUtf8(s));
    auto* tipo = new QHBoxLayout(FrmTipoBeca);
    tipo->addWidget(CmbTipobecas);
    tipo->addWidget(Combo1);
    tipo->addWidget(ComLibredisp);

    FrmJefeHogar = nombrado(new QGroupBox(QStringLiteral("¿Quien es el Jefe de Hogar?")), "FrmJefeHogar");
    CmbJefehogar = comboFicha("CmbJefehogar", false);
    Txtpntjefehogar = cajaPuntaje("Txtpntjefehogar");
    auto* jefe = new QGridLayout(FrmJefeHogar);
    jefe->addWidget(CmbJefehogar, 0, 0, 1, 2);
    jefe->addWidget(new QLabel(QStringLiteral("Puntaje Obtenido")), 1, 0);
    jefe->addWidget(Txtpntjefehogar, 1, 1);

    FrmEconomicos = nombrado(new QGroupBox(QStringLiteral("Antecedentes económicos")), "FrmEconomicos");
    CmbSitlaboral = comboFicha("CmbSitlaboral", false);
    TxtPnteconomicos = cajaPuntaje("TxtPnteconomicos");
    TxtIntegrantes = nombrado(new QLineEdit, "TxtIntegrantes");
    TxtIngresos = nombrado(new QLineEdit, "TxtIngresos");
    TxtPntingreso = cajaPuntaje("TxtPntingreso");
    auto* familiar = nombrado(new QGroupBox(QStringLiteral("Del Grupo Familiar")), "FrmGrupoFamiliar");
    auto* fam = new QGridLayout(familiar);
    fam->addWidget(new QLabel(QStringLiteral("Número de integrantes grupo familiar")), 0, 0);
    fam->addWidget(TxtIntegrantes, 0, 1);
    fam->addWidget(new QLabel(QStringLiteral("Ingresos de la familia $")), 1, 0);
    fam->addWidget(TxtIngresos, 1, 1);
    fam->addWidget(new QLabel(QStringLiteral("Puntaje Obtenido")), 2, 0);
    fam->addWidget(TxtPntingreso, 2, 1);
    auto* eco = new QGridLayout(FrmEconomicos);
    eco->addWidget(new QLabel(QStringLiteral("Situación laboral del jefe de hogar")), 0, 0);
    eco->addWidget(CmbSitlaboral, 0, 1);
    eco->addWidget(new QLabel(QStringLiteral("Puntaje Obtenido")), 1, 0);
    eco->addWidget(TxtPnteconomicos, 1, 1);
    eco->addWidget(familiar, 2, 0, 1, 2);

    FrmVivienda = nombrado(new QGroupBox(QStringLiteral("Antecedentes de la Vivienda")), "FrmVivienda");
    CmbVivienda = comboFicha("CmbVivienda", false);
    TxtMontovivienda = nombrado(new QLineEdit, "TxtMontovivienda");
    TxtPntvivienda = cajaPuntaje("TxtPntvivienda");
    auto* viv = new QGridLayout(FrmVivienda);
    viv->addWidget(CmbVivienda, 0, 0, 1, 2);
    viv->addWidget(new QLabel(QStringLiteral("Monto arriendo o dividendo")), 1, 0);
    viv->addWidget(TxtMontovivienda, 1, 1);
    viv->addWidget(new QLabel(QStringLiteral("Puntaje Obtenido")), 2, 0);
    viv->addWidget(TxtPntvivienda, 2, 1);

    FrmEnfermedad = nombrado(new QGroupBox(QStringLiteral("Enfermedad Grave o Catastrófica")), "FrmEnfermedad");
    auto* enf = new QGridLayout(FrmEnfermedad);
    // Box i goes to row i / 2 and column i % 2, so "Hermanos" (2) lands in row 1, column 0. The
    // four boxes fill rows 0 and 1, which leaves rows 2 and 3 to the expense and its points.
    for (int i = 0; i < 4; ++i) {
        ChkEnfermedades[i] = nombrado(new QCheckBox(QString::fromLatin1(kEnfermedades[i])),
                                      QStringLiteral("ChkEnfermedades_%1").arg(i));
        enf->addWidget(ChkEnfermedades[i], i / 2, i % 2);  // two by two, so the column stays narrow
    }
    Txtgastoenfermedad = nombrado(new QLineEdit, "Txtgastoenfermedad");
    TxtPntEnfermedad = cajaPuntaje("TxtPntEnfermedad");
    enf->addWidget(new QLabel(QStringLiteral("Gasto Enfermedad")), 2, 0);
    enf->addWidget(Txtgastoenfermedad, 2, 1);
    enf->addWidget(new QLabel(QStringLiteral("Puntaje Obtenido")), 3, 0);
    enf->addWidget(TxtPntEnfermedad, 3, 1);

    FrmHermanos = nombrado(new QGroupBox(QStringLiteral("Hermanos")), "FrmHermanos");
    Txtestudio = nombrado(new QLineEdit, "Txtestudio");
    Txtestudioptj = cajaPuntaje("Txtestudioptj");
    auto* her = new QGridLayout(FrmHermanos);
    her->addWidget(new QLabel(QStringLiteral("Gasto Estudios")), 0, 0);
    her->addWidget(Txtestudio, 0, 1);
    her->addWidget(new QLabel(QStringLiteral("Puntaje Obtenido")), 1, 0);
    her->addWidget(Txtestudioptj, 1, 1);

    FrmNotas = nombrado(new QGroupBox(QStringLiteral("De las Calificaciones")), "FrmNotas");
    GrdNotas = nombrado(new platform::FlexGrid, "GrdNotas");
    // One row of titles and one of averages. Row 1 is more than display: entrada reads the
    // averages back from it when the application is saved.
    GrdNotas->setRows(2);
    GrdNotas->setCols(3);
    GrdNotas->setFixedRows(1);
    GrdNotas->setFixedCols(0);
    const char* const semestres[3] = {"1 Sem.", "2 Sem.", "General"};
    for (int c = 0; c < 3; ++c) {
        GrdNotas->setTextMatrix(0, c, QString::fromLatin1(semestres[c]));
        GrdNotas->setColAlignment(c, Qt::AlignCenter);
        GrdNotas->setColWidth(c, 1000);
    }
    GrdNotas->setFixedHeight(platform::FlexGrid::twipsToPixels(700, logicalDpiY()));
    TxtPntNotas = cajaPuntaje("TxtPntNotas");
    btnactualizanotas = nombrado(new QPushButton(QStringLiteral("Actualizar notas")), "btnactualizanotas");
    auto* notas = new QGridLayout(FrmNotas);
    notas->addWidget(new QLabel(QStringLiteral("Promedio del Alumno")), 0, 0);
    notas->addWidget(GrdNotas, 1, 0, 1, 2);
    notas->addWidget(new QLabel(QStringLiteral("Puntaje Obtenido")), 2, 0);
    notas->addWidget(TxtPntNotas, 2, 1);
    notas->addWidget(btnactualizanotas, 3, 0, 1, 2);

    FrmMensualidades = nombrado(new QGroupBox(QStringLiteral("Informe de Mensualidades")), "FrmMensualidades");
    GrillaDtll = nombrado(new platform::FlexGrid, "GrillaDtll");
    GrillaDtll->setMinimumSize(platform::FlexGrid::twipsToPixels(5300, logicalDpiX()),
                               platform::FlexGrid::twipsToPixels(3000, logicalDpiY()));
    (new QVBoxLayout(FrmMensualidades))->addWidget(GrillaDtll);

    TxtPnttotal = cajaPuntaje("TxtPnttotal");
    TxtPnttotal1 = cajaPuntaje("TxtPnttotal1");
    lbbeca = nombrado(new QLabel, "lbbeca");
    lbbeca->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
    BtnCalcular = nombrado(new QPushButton(QStringLiteral("Guardar Ficha")), "BtnCalcular");
    auto* total = new QHBoxLayout;
    total->addWidget(new QLabel(QStringLiteral("PUNTAJE TOTAL")));
    total->addWidget(TxtPnttotal);
    total->addWidget(new QLabel(QStringLiteral("SUMA PUNTAJES")));
    total->addWidget(TxtPnttotal1);
    total->addWidget(lbbeca, 1);
    total->addWidget(BtnCalcular);

    // Three columns, so the whole application fits a workstation's screen: the type and the
    // household's answers, the housing, illness and siblings' answers, and what the school knows
    // of the student.
    auto* izquierda = new QVBoxLayout;
    izquierda->addWidget(FrmTipoBeca);
    izquierda->addWidget(FrmJefeHogar);
    izquierda->addWidget(FrmEconomicos);
    izquierda->addStretch();
    auto* centro = new QVBoxLayout;
    centro->addWidget(FrmVivienda);
    centro->addWidget(FrmEnfermedad);
    centro->addWidget(FrmHermanos);
    centro->addStretch();
    auto* derecha = new QVBoxLayout;
    derecha->addWidget(FrmCurso);
    derecha->addWidget(FrmNotas);
    derecha->addWidget(FrmMensualidades, 1);
    auto* cuerpo = new QHBoxLayout;
    cuerpo->addLayout(izquierda, 1);
    cuerpo->addLayout(centro, 1);
    cuerpo->addLayout(derecha, 1);
    // The group boxes were created without a parent. Installing this layout on the form and adding
    // the others to it makes them the form's children, so Qt deletes them with it and findChild
    // can reach their controls.
    auto* principal = new QVBoxLayout(this);
    principal->addWidget(FrmAlumno);
    principal->addLayout(cuerpo, 1);
    principal->addLayout(total);

    // The student boxes hold what a RUN and a full name hold; an amount its digits and separators.
    common::LimitaCajas(QStringLiteral("postulantes"), {{Text2, "ci_alu"}}, bdFicha());
    // Starts at 2 for the blanks between the three parts of a name: columns of 20, 20 and 30
    // characters would give a box of 72.
    qint64 nombre = 2;
    for (const char* parte : {"ape_pat_alu", "ape_mat_alu", "nom_alu"})
        nombre += common::AnchoColumna(QStringLiteral("postulantes"), QString::fromLatin1(parte), bdFicha()).caracteres;
    common::LimitaCaja(Text1, static_cast<int>(nombre), QStringLiteral("Nombre"));
    common::LimitaCajas(QStringLiteral("becas_fichas"), {{Combo1, "becapostula2"}, {ComLibredisp, "becapostula2"}},
                        bdFicha());
    // The type list offers its three entries; nothing longer is a type.
    common::LimitaCaja(CmbTipobecas, static_cast<int>(QString::fromUtf8(kTiposBeca[1]).size()),
                       QStringLiteral("Tipo Beca"));
    common::LimitaCaja(TxtIngresos, kLargoMonto, QStringLiteral("Ingresos de la familia"));
    common::LimitaCaja(TxtMontovivienda, kLargoMonto, QStringLiteral("Monto arriendo o dividendo"));
    common::LimitaCaja(Txtgastoenfermedad, kLargoMonto, QStringLiteral("Gasto Enfermedad"));
    common::LimitaCaja(Txtestudio, kLargoMonto, QStringLiteral("Gasto Estudios"));
    common::LimitaCaja(TxtIntegrantes, kLargoIntegrantes, QStringLiteral("Número de integrantes grupo familiar"));

    busquedaNombre_ = new common::CajaBusqueda(Text1, {.mayusculas = true});
    busquedaRun_ = new common::CajaBusqueda(Text2, {.mayusculas = true});
    connect(busquedaNombre_, &common::CajaBusqueda::buscar, this, &Form_fichabeca::buscaNombres);
    connect(busquedaRun_, &common::CajaBusqueda::buscar, this, &Form_fichabeca::buscaRuns);
    common::EligeConDobleClic(*List1, [this](QListWidgetItem* i) { List1_Click(i); });
    common::EligeConDobleClic(*List2, [this](QListWidgetItem* i) { List2_Click(i); });
    // Adapts a handler without parameters to a slot that runs it through AtrapaEnVentana; the list
    // and search handlers make that call themselves. The handler is captured by value because the
    // returned lambda outlives this call, while the inner one can capture by reference, as it runs
    // at once.
    const auto accion = [this](void (Form_fichabeca::*handler)()) {
        return [this, handler] { common::AtrapaEnVentana(this, [&] { (this->*handler)(); }); };
    };
    // activated fires only when the user picks an entry, not on setCurrentIndex. Filling and
    // selecting from code therefore runs no handler, and code that needs its effect calls the
    // handler itself, as LlenaAgnos does.
    connect(Cmb_Agno, &QComboBox::activated, this, accion(&Form_fichabeca::cmb_agno_Click));
    connect(CmbTipobecas, &QComboBox::activated, this, accion(&Form_fichabeca::CmbTipobecas_Click));
    connect(Combo1, &QComboBox::activated, this, accion(&Form_fichabeca::HabilitaFicha));
    connect(ComLibredisp, &QComboBox::activated, this, accion(&Form_fichabeca::HabilitaFicha));
    connect(Btn_Cancelar, &QPushButton::clicked, this, accion(&Form_fichabeca::btn_Cancelar_Click));
    connect(btnactualizanotas, &QPushButton::clicked, this, accion(&Form_fichabeca::btnactualizanotas_Click));
    connect(BtnCalcular, &QPushButton::clicked, this, accion(&Form_fichabeca::BtnCalcular_Click));

    // Opening, in the form's order.
    for (const char* t : kTiposBeca)
        CmbTipobecas->addItem(QString::fromUtf8(t));
    // Adding the first entry to an empty list selects it; going back to -1 leaves the edit line
    // empty, so the prompt shows.
    CmbTipobecas->setCurrentIndex(-1);
    for (const char* s : kSubtiposLibre)
        ComLibredisp->addItem(QString::fromUtf8(s));
    ComLibredisp->setCurrentIndex(-1);
    Combo1->setCurrentIndex(-1);
    Combo1->hide();
    btnactualizanotas->hide();
    // Stays off until HabilitaFicha finds a type complete with its sub-type.
    BtnCalcular->setEnabled(false);
    // Comes before btn_Cancelar_Click, which blanks the fee grid's cells over the columns that
    // this call creates.
    IniGrillaDtll();
    btn_Cancelar_Click();
    CargandoDatos = true;
    busquedaNombre_->escribeSinBuscar(QString());
    busquedaRun_->escribeSinBuscar(QString());
    LlenaRespuestas(common::loginState().AnnoActual.toInt());
    CargandoDatos = false;
    // This also runs cmb_agno_Click, but both student boxes are empty at this point, so the answer
    // lists are filled and no application is loaded.
    LlenaAgnos();
    ComLibredisp->hide();
}

// Gives 0 when no year is selected, since toInt returns 0 for an empty text.
int Form_fichabeca::agnoElegido() const
{
    return Cmb_Agno->currentText().toInt();
}

void Form_fichabeca::LlenaAgnos()
{
    Cmb_Agno->clear();
    for (int a : AgnosFicha(hoy()))
        Cmb_Agno->addItem(QString::number(a));
    // The first year AgnosFicha returns becomes the default. Selecting it from code sends no
    // activated signal, hence the direct call that follows.
    Cmb_Agno->setCurrentIndex(0);
    cmb_agno_Click();
}

// Refills the three answer lists from the given year's tables. Clearing them drops whatever was
// selected, so this has to run before a stored application's answers are chosen; cmb_agno_Click
// keeps that order.
void Form_fichabeca::LlenaRespuestas(int agno)
{
    const std::pair<QComboBox*, TablaPuntaje> listas[] = {{CmbJefehogar, TablaPuntaje::JefeHogar},
                                                         {CmbVivienda, TablaPuntaje::Vivienda},
                                                         {CmbSitlaboral, TablaPuntaje::SituacionLaboral}};
    for (const auto& [lista, tabla] : listas) {
        lista->clear();
        common::LlenaCombo(*lista, RespuestasDelAgno(tabla, agno, bdFicha()));
        // Leaves the list without an answer, so the first entry is never taken as one the user
        // gave.
        lista->setCurrentIndex(-1);
    }
}

void Form_fichabeca::cmb_agno_Click()
{
    LlenaRespuestas(agnoElegido());
    // A change of year reloads only when a student is complete in both boxes. Otherwise just the
    // answer lists follow the new year.
    if (!Text1->text().isEmpty() && !Text2->text().isEmpty())
        CargaFicha();
}

// Releases the student so that another can be searched, and empties what was shown for the
// previous one. The chosen year and scholarship type stay as they are, ready for the next student.
void Form_fichabeca::btn_Cancelar_Click()
{
    CargandoDatos = true;
    bloqueaAlumno(false);
    busquedaNombre_->escribeSinBuscar(QString());
    busquedaRun_->escribeSinBuscar(QString());
    lbbeca->hide();
    lbbeca->clear();
    for (QLineEdit* t : {txt_nivel_alu, txt_letra_alu, txt_mod_alu, txt_apo_alu, txt_estado_alu, Txtpntjefehogar,
                         TxtPnteconomicos, TxtPntingreso, TxtPntvivienda, TxtPntEnfermedad, Txtestudioptj, TxtPntNotas,
                         TxtPnttotal, TxtPnttotal1, TxtIntegrantes, TxtMontovivienda, TxtIngresos, Txtestudio})
        t->clear();
    for (int c = 0; c < 3; ++c)
        GrdNotas->setTextMatrix(1, c, QString());
    for (QComboBox* c : {CmbSitlaboral, CmbJefehogar, CmbVivienda})
        c->setCurrentIndex(-1);
    // Two rows drop the months after the first; the loop then blanks the one left, while the
    // titles in row 0 stay.
    GrillaDtll->setRows(2);
    for (int c = 0; c < GrillaDtll->cols(); ++c)
        GrillaDtll->setTextMatrix(1, c, QString());
    // Only muestraFicha shows this button again, so it is offered for a stored application alone.
    btnactualizanotas->hide();
    for (QCheckBox* c : ChkEnfermedades)
        c->setChecked(false);
    CargandoDatos = false;
}

// While a student is loaded the boxes are locked, so the name and the RUN on screen cannot drift
// apart. The lock also silences the searches, which return at once when their box is read-only.
void Form_fichabeca::bloqueaAlumno(bool bloquea)
{
    Text1->setReadOnly(bloquea);
    Text2->setReadOnly(bloquea);
}

void Form_fichabeca::buscaNombres(const QString& texto)
{
    // Three cases start no search: text being written by code, an empty box, which would give no
    // criterion, and a student already chosen.
    if (CargandoDatos || texto.isEmpty() || Text1->isReadOnly())
        return;
    common::AtrapaEnVentana(this, [&] {
        List1->clear();
        // Each entry carries its applicant's RUN: namesakes stay two students.
        for (const AlumnoFicha& a : AlumnosFichaPorNombre(texto, bdFicha())) {
            // Passing List1 as the parent already appends the entry; a further addItem is not
            // needed.
            auto* item = new QListWidgetItem(a.nombre, List1);
            item->setData(Qt::UserRole, a.run);
            item->setToolTip(a.run);
        }
        if (List1->count() > 0) {
            // Showing one list of matches hides the other, so a single one is open at a time.
            List1->show();
            List2->hide();
        }
    });
}

void Form_fichabeca::buscaRuns(const QString& texto)
{
    if (CargandoDatos || texto.isEmpty() || Text2->isReadOnly())
        return;
    common::AtrapaEnVentana(this, [&] {
        List2->clear();
        // These entries are bare RUNs, unlike those of List1, which is why List2_Click has to look
        // the name up afterwards.
        List2->addItems(BuscaAlumnosMatriculadosPorRun(texto, bdFicha()));
        if (List2->count() > 0) {
            List2->show();
            List1->hide();
        }
    });
}

// Both boxes are written before CargaFicha, which takes the RUN from Text2. The lock also comes
// first: if the load throws, the student stays chosen and locked, and "Cambiar Alumno" releases
// them.
void Form_fichabeca::List1_Click(QListWidgetItem* item)
{
    if (!item)
        return;
    common::AtrapaEnVentana(this, [&] {
        CargandoDatos = true;
        busquedaNombre_->escribeSinBuscar(item->text());
        busquedaRun_->escribeSinBuscar(item->data(Qt::UserRole).toString());
        CargandoDatos = false;
        List1->hide();
        List2->hide();
        bloqueaAlumno(true);
        CargaFicha();
    });
}

void Form_fichabeca::List2_Click(QListWidgetItem* item)
{
    if (!item)
        return;
    common::AtrapaEnVentana(this, [&] {
        CargandoDatos = true;
        busquedaRun_->escribeSinBuscar(item->text());
        // The list only gave the RUN, so the name that belongs to it is read from the database.
        busquedaNombre_->escribeSinBuscar(NombreAlumnoBeca(item->text(), bdFicha()));
        CargandoDatos = false;
        List1->hide();
        List2->hide();
        bloqueaAlumno(true);
        CargaFicha();
    });
}

// Shows the sub-type list that belongs to the chosen type and hides the other. HabilitaFicha must
// come last because it judges by which list is hidden: a choice left in the list of the previous
// type stops counting once that list is gone.
void Form_fichabeca::CmbTipobecas_Click()
{
    const TipoFicha t = TipoFichaDeTexto(CmbTipobecas->currentText());
    if (t == TipoFicha::Socioeconomica) {
        Combo1->show();
        ComLibredisp->hide();
    } else if (t == TipoFicha::SocioeconomicaVulnerable) {
        // This type has no sub-type: with both lists hidden, the type alone is enough to enable
        // the form.
        Combo1->hide();
        ComLibredisp->hide();
    } else if (t == TipoFicha::LibreDisponibilidad) {
        ComLibredisp->show();
        Combo1->hide();
    } else {
        // A text that is none of the three types changes neither the lists nor what is enabled.
        return;
    }
    HabilitaFicha();
}

void Form_fichabeca::HabilitaFicha()
{
    // With "Socioeconomica" and nothing chosen in Combo1 the result is false; choosing one of its
    // entries makes it true, and the vulnerable type gives true by itself.
    const bool habilita = conSubtipo(Combo1, kSinSocio) || conSubtipo(ComLibredisp, kSinLibre) ||
                          TipoFichaDeTexto(CmbTipobecas->currentText()) == TipoFicha::SocioeconomicaVulnerable;
    // The student's frame is switched along with the answers, so no search is possible while the
    // type is incomplete. FrmTipoBeca is left out on purpose of use: it has to stay enabled for
    // the user to complete the type.
    for (QWidget* w : std::initializer_list<QWidget*>{FrmAlumno, FrmCurso, FrmNotas, FrmMensualidades, FrmJefeHogar,
                                                      FrmHermanos, FrmEnfermedad, FrmEconomicos, FrmVivienda,
                                                      BtnCalcular})
        w->setEnabled(habilita);
}

// Loads what belongs to the RUN in Text2 and the selected year. The answer lists must already hold
// that year's entries, or muestraFicha would find none of the stored answers in them.
void Form_fichabeca::CargaFicha()
{
    const QString run = Text2->text();
    const int agno = agnoElegido();
    // A student without an application starts from amounts of zero rather than from those of the
    // one before; a stored application overwrites them just below.
    for (QLineEdit* t : {TxtMontovivienda, Txtgastoenfermedad, Txtestudio, TxtIngresos})
        t->setText(QStringLiteral("0"));
    // Hidden first because muestraFicha only ever shows it, and only for some applications.
    lbbeca->hide();
    if (const std::optional<data::FichaBeca> f = LeeFichaBeca(run, agno, bdFicha()))
        muestraFicha(*f);
    else
        CargaPromedios();
    // The course comes before the fee grid because LlenaGrillaDtll reads the modality from
    // txt_mod_alu.
    if (const std::optional<CursoFicha> c = CursoAnteriorFicha(run, agno, bdFicha())) {
        txt_nivel_alu->setText(c->nivel);
        txt_letra_alu->setText(c->letra);
        txt_mod_alu->setText(c->modalidad);
        txt_apo_alu->setText(c->apoderado);
        txt_estado_alu->setText(c->estado);
        // setText leaves the cursor at the end, which would scroll a long text and hide its
        // beginning.
        for (QLineEdit* t : {txt_mod_alu, txt_apo_alu})
            t->setCursorPosition(0);
    }
    IniGrillaDtll();
    LlenaGrillaDtll();
}

// Puts a stored application into the controls. Nothing is scored here: the points shown are those
// last saved, even if the year's tables have changed since.
void Form_fichabeca::muestraFicha(const data::FichaBeca& f)
{
    TxtPntNotas->setText(QString::number(f.ptjPromedio));
    TxtPnteconomicos->setText(QString::number(f.ptjSituacionlab));
    Txtpntjefehogar->setText(QString::number(f.ptjJefehogar));
    TxtPntEnfermedad->setText(TextoPuntaje(f.ptjEnfcat));
    TxtPntvivienda->setText(TextoPuntaje(f.ptjAntvivienda));
    TxtPnttotal->setText(TextoPuntaje(f.puntaje));
    // A stored type that is no entry (the cut "Socioeconómica Vulne") stays as the list's text.
    CmbTipobecas->setCurrentIndex(CmbTipobecas->findText(f.becapostula));
    // Has to follow the selection: an index of -1 empties the edit line, and this puts the stored
    // text back. Neither call emits activated, so CmbTipobecas_Click does not run and the sub-type
    // lists stay as they were.
    CmbTipobecas->setEditText(f.becapostula);
    // In the order of the check boxes, with enfcatotro under "Alumno".
    const bool enf[4] = {f.enfcatpad, f.enfcatmad, f.enfcather, f.enfcatotro};
    for (int i = 0; i < 4; ++i)
        ChkEnfermedades[i]->setChecked(enf[i]);
    // The stored amounts as the user types them, with their thousands (the save reads them so).
    Txtestudio->setText(common::Pesos(f.valorestuherma).textoMiles());
    Txtestudioptj->setText(QString::number(f.ptjEsthermano));
    Txtgastoenfermedad->setText(common::Pesos(f.valorenfcat).textoMiles());
    TxtPntingreso->setText(QString::number(f.ptjIngresofam));
    TxtIntegrantes->setText(QString::number(f.cantidadfamilia));
    TxtIngresos->setText(common::Pesos(f.ingresofamiliar).textoMiles());
    TxtMontovivienda->setText(common::Pesos(f.montoarriendodiv).textoMiles());
    eligeEntrada(CmbSitlaboral, f.situacionlab);
    eligeEntrada(CmbJefehogar, f.jefehogar);
    eligeEntrada(CmbVivienda, f.vivienda);
    GrdNotas->setTextMatrix(1, 0, f.promedio1s);
    GrdNotas->setTextMatrix(1, 1, f.promedio2s);
    GrdNotas->setTextMatrix(1, 2, f.promediog);
    // The notice depends on the number of characters: 0 has one and stays hidden, while 50 has two
    // and gives "Este alumno esta becado con un 50%". In "%1%" only %1 is replaced; the last sign
    // is printed as it stands.
    if (QString::number(f.asignada).size() > 1) {
        lbbeca->setText(QStringLiteral("Este alumno esta becado con un %1%").arg(f.asignada));
        lbbeca->show();
    }
    btnactualizanotas->show();
}

void Form_fichabeca::CargaPromedios()
{
    // The qualifier is needed: inside the class, the plain name would find this method, which
    // hides the free function.
    const PromediosFicha p = finance::CargaPromedios(Text2->text(), agnoElegido(), bdFicha());
    GrdNotas->setTextMatrix(1, 0, p.primero);
    GrdNotas->setTextMatrix(1, 1, p.segundo);
    GrdNotas->setTextMatrix(1, 2, p.general);
}

// Only the averages change. TxtPntNotas keeps its points until the next calculation, which takes
// the general average from the refreshed cell.
void Form_fichabeca::btnactualizanotas_Click()
{
    CargaPromedios();
}

// Brings the grid back to its titles and one blank row. The titles are written again each time
// because clear() comes first.
void Form_fichabeca::IniGrillaDtll()
{
    GrillaDtll->clear();
    GrillaDtll->setRows(2);
    GrillaDtll->setCols(5);
    GrillaDtll->setFixedRows(1);
    GrillaDtll->setFixedCols(0);
    const char* const titulos[5] = {"Folio", "Mes", "Total a pagar", "Total abonado", "Estado"};
    for (int c = 0; c < 5; ++c) {
        GrillaDtll->setTextMatrix(0, c, QString::fromLatin1(titulos[c]));
        // Width 0 hides the folio, yet its text stays in column 0 of the grid.
        GrillaDtll->setColWidth(c, kAnchosDtll[c]);
        GrillaDtll->setColAlignment(c, Qt::AlignLeft | Qt::AlignVCenter);
    }
}

void Form_fichabeca::LlenaGrillaDtll()
{
    // The RUN, the year and the modality come from the controls, so the student and the course
    // must be loaded first. The qualifier again picks the free function over this method.
    const MensualidadesFicha m = finance::LlenaGrillaDtll(Text2->text(), agnoElegido(), txt_mod_alu->text(), hoy(), bdFicha());
    // Kept in the form because entrada hands it to the save's question about unpaid fees; it is as
    // recent as the last fill of this grid.
    CuotasImpagas = m.cuotasImpagas;
    // At least one row stays under the titles: no months give 2 rows, ten months give 11.
    GrillaDtll->setRows(1 + std::max<int>(1, static_cast<int>(m.meses.size())));
    for (size_t i = 0; i < m.meses.size(); ++i) {
        const MesFicha& f = m.meses[i];
        const int fila = static_cast<int>(i) + 1;
        const QString celdas[5] = {f.folio, f.mesNombre, common::ConMiles(f.total), common::ConMiles(f.abonado), f.estado};
        for (int c = 0; c < 5; ++c)
            GrillaDtll->setTextMatrix(fila, c, celdas[c]);
    }
    // The widths fit the old narrow font; in ours "Septiembre" and "CANCELADA" need more.
    const QFontMetrics medida(GrillaDtll->font());
    // Starts at 1 so that the hidden folio column is not widened by its own text.
    for (int c = 1; c < 5; ++c) {
        int ancho = 0;
        for (int f = 0; f < GrillaDtll->rows(); ++f)
            ancho = std::max(ancho, medida.horizontalAdvance(GrillaDtll->textMatrix(f, c)));
        // The widest text of the column, title included, plus one "M" of margin. At 96 dpi, 90
        // pixels of text and a 10-pixel "M" make 100 pixels, or 1500 twips; that beats the 1300
        // set for "Mes", whereas a narrower result would leave the 1300 in place.
        const int twips = platform::FlexGrid::pixelsToTwips(ancho + medida.horizontalAdvance(QLatin1Char('M')),
                                                            GrillaDtll->logicalDpiX());
        GrillaDtll->setColWidth(c, std::max(kAnchosDtll[c], twips));
    }
    // The months' columns in sight at once, "Estado" whole.
    GrillaDtll->setMinimumWidth(GrillaDtll->widthShowingAllColumns());
}

// Copies the controls as they stand, with amounts and averages still as text; checking and
// converting them is left to RevisaCalculo and LeeNumerosFicha. BtnCalcular_Click calls it once,
// so what is scored and what is saved are the same answers.
EntradaFicha Form_fichabeca::entrada() const
{
    EntradaFicha e;
    e.run = Text2->text();
    e.agno = agnoElegido();
    e.tipoTexto = CmbTipobecas->currentText();
    e.tipo = TipoFichaDeTexto(e.tipoTexto);
    // Searches for the visible text instead of taking currentIndex, because in an editable list
    // the typed text may not match the selected entry. A text that is no entry gives -1.
    e.subtipoSocio = Combo1->findText(Combo1->currentText());
    e.subtipoSocioTexto = Combo1->currentText();
    e.subtipoLibreTexto = ComLibredisp->currentText();
    e.jefeHogar = textoElegido(CmbJefehogar);
    e.situacion = textoElegido(CmbSitlaboral);
    e.vivienda = textoElegido(CmbVivienda);
    e.ingresos = TxtIngresos->text();
    e.integrantes = TxtIntegrantes->text();
    e.montoVivienda = TxtMontovivienda->text();
    e.gastoEnfermedad = Txtgastoenfermedad->text();
    e.gastoEstudio = Txtestudio->text();
    e.enfPadre = ChkEnfermedades[0]->isChecked();
    e.enfMadre = ChkEnfermedades[1]->isChecked();
    e.enfHermanos = ChkEnfermedades[2]->isChecked();
    e.enfAlumno = ChkEnfermedades[3]->isChecked();
    e.promedio1 = GrdNotas->textMatrix(1, 0);
    e.promedio2 = GrdNotas->textMatrix(1, 1);
    e.promedioGeneral = GrdNotas->textMatrix(1, 2);
    e.cuotasImpagas = CuotasImpagas;
    return e;
}

// Tells the user what failed and takes them to the control concerned, found by its object name. If
// no child has that name, the message is still shown and the focus stays where it was.
void Form_fichabeca::avisa(const FallaFicha& falla)
{
    QWidget* control = findChild<QWidget*>(falla.control);
    if (auto* caja = qobject_cast<QLineEdit*>(control); caja && falla.selecciona) {
        // This call gives the message itself, so the method ends here; going on would show it
        // twice.
        common::AvisaYSelecciona(*caja, falla.mensaje);
        return;
    }
    platform::msgBox(falla.mensaje);
    // Done after the message, since the dialog takes the focus while it is open.
    if (control)
        control->setFocus();
}

// The same boxes that muestraFicha fills from storage, here with fresh points, plus the plain sum,
// which is only shown from a calculation.
void Form_fichabeca::muestraPuntajes(const PuntajesFicha& p)
{
    Txtpntjefehogar->setText(QString::number(p.jefeHogar));
    TxtPntNotas->setText(QString::number(p.promedio));
    TxtPnteconomicos->setText(QString::number(p.situacion));
    TxtPntvivienda->setText(TextoPuntaje(p.vivienda));
    TxtPntEnfermedad->setText(TextoPuntaje(p.enfermedad));
    Txtestudioptj->setText(QString::number(p.estudioHermanos));
    TxtPntingreso->setText(QString::number(p.ingresoPerCapita));
    TxtPnttotal->setText(TextoPuntaje(p.total));
    TxtPnttotal1->setText(TextoPuntaje(p.suma));
}

// Checks, reads the numbers, scores, shows and then saves, stopping at the first step that fails.
// The points stay on screen even when the user then declines to save.
void Form_fichabeca::BtnCalcular_Click()
{
    const EntradaFicha e = entrada();
    if (const std::optional<FallaFicha> f = RevisaCalculo(e))
        return avisa(*f);
    // Every typed number is read once, before any score.
    const LecturaNumeros n = LeeNumerosFicha(e);
    if (n.falla)
        return avisa(*n.falla);
    PuntajesFicha p;
    try {
        // Only a scoring failure is handled here, with its item and reason in the message. A
        // database error passes on to the wrapper around this slot, and in both cases neither the
        // points on screen nor the stored application have been touched.
        p = PuntuaEntrada(e, *n.numeros, bdFicha());
    } catch (const ErrorPuntaje& error) {
        platform::msgBox(QStringLiteral("No se pudo calcular el puntaje de la postulación (%1). La ficha no se guardó.")
                             .arg(error.mensaje()),
                         Icon::Warning);
        return;
    }
    muestraPuntajes(p);
    // The confirmation depends on the result: a refused check or a "No" returns false and ends
    // without it.
    if (btnGuardar_Click(e, *n.numeros, p))
        platform::msgBox(QString::fromUtf8(kFichaGuardada), Icon::Information);
}

// Returns true only once GuardaFicha has returned. Its exceptions are not caught here, so a failed
// write cannot be followed by the message that the application was saved.
bool Form_fichabeca::btnGuardar_Click(const EntradaFicha& e, const NumerosFicha& n, const PuntajesFicha& p)
{
    if (const std::optional<FallaFicha> f = RevisaGuardado(e)) {
        avisa(*f);
        return false;
    }
    const QString titulo = QStringLiteral("Becas");
    // The unpaid-fees question is asked only when PreguntaCuotasImpagas calls for it. Answering
    // "Yes" does not save yet: the general question still follows, and anything but "Yes" to
    // either one leaves the application unwritten.
    if (PreguntaCuotasImpagas(e) &&
        platform::msgBox(QString::fromUtf8(kPreguntaImpagas), Icon::Question, titulo, Buttons::YesNo) != Answer::Yes)
        return false;
    if (platform::msgBox(QString::fromUtf8(kPreguntaGuardar), Icon::Question, titulo, Buttons::YesNo) != Answer::Yes)
        return false;
    GuardaFicha(e, n, p, bdFicha());
    return true;
}

// Takes over a student chosen in the applications list, as if picked here: both boxes filled,
// locked and loaded.
void Form_fichabeca::TomaDeLista(const QString& run, const QString& nombre, int agno)
{
    CargandoDatos = true;
    busquedaRun_->escribeSinBuscar(run);
    busquedaNombre_->escribeSinBuscar(nombre);
    // The year must be one of those in the list; otherwise nothing is selected and agnoElegido
    // gives 0.
    Cmb_Agno->setCurrentIndex(Cmb_Agno->findText(QString::number(agno)));
    CargandoDatos = false;
    List1->hide();
    bloqueaAlumno(true);
    // Set before the load so that activa, should the window be activated meanwhile, finds this
    // mode and does not load the application a second time.
    menu::modos().ModoFormulario = QStringLiteral("fichapost");
    // Goes through the year's handler rather than straight to CargaFicha, because the answer lists
    // must first be refilled for the year just selected.
    common::AtrapaEnVentana(this, [&] { cmb_agno_Click(); });
}

void Form_fichabeca::changeEvent(QEvent* evento)
{
    QWidget::changeEvent(evento);
    // marco_ is passed by reference and must live as long as the form, since it records which
    // frame is already connected. The connection uses the form as its context, so Qt drops it when
    // the form is destroyed.
    SigueActivacion(this, evento, marco_, [this] { activa(); });
}

void Form_fichabeca::activa()
{
    // Back from the list: the application in the boxes is loaded again as it now stands.
    QString& modo = menu::modos().ModoFormulario;
    // Activation is frequent, for instance after each message box; reloading then would overwrite
    // answers not yet saved. Only a return from the list goes on.
    if (modo != QLatin1String("listaficha"))
        return;
    // Changed before the load, so another activation in the middle of it returns at the check
    // above.
    modo = QStringLiteral("fichapost");
    if (!Text2->text().isEmpty())
        common::AtrapaEnVentana(this, [&] { CargaFicha(); });
}

}  // namespace kalmeo::finance
