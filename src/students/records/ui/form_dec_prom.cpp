/*
 * Edits the promotion criteria and saves them as a set. Row n of MSFlexGrid1 and modelos_[n - 1]
 * together make one criterion: the grid holds its five values, the model its teaching type,
 * levels, decrees and exceptions. Choosing a row runs muestraCriterio, which repaints the panels
 * from the model, and the handlers write the user's changes back to it. One value picker serves
 * both grids, with destino_ telling which one receives the choice. BtnGraCri_Click joins grid and
 * models again and passes them to GrabaCriterios.
 */
#include "students/records/ui/form_dec_prom.h"

#include "common/lookups.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/grid.h"
#include "students/admissions/ui/ficha_ui.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace kalmeo::students {

namespace {

const QString kTituloCriterios = QStringLiteral("Mensaje de Kalmeo");

// Heading of the exceptions grid, set again on each repaint. The 20 characters of the first title
// plus 95 spaces put 115 characters before the bar.
QString cabeceraExcepciones()
{
    return QStringLiteral("Nombre del Subsector") + QString(95, QLatin1Char(' ')) + QStringLiteral("| Nota");
}

void avisaFilasEnBlanco()
{
    platform::msgBox(QStringLiteral("No puede agregar más filas si hay celdas en blanco"), platform::Icon::Warning,
                     kTituloCriterios);
}

}  // namespace

// Builds and connects the widgets, then loads the stored criteria. Whatever the load gives, it
// ends with at least one entry in modelos_, which the selection code depends on.
FormDecProm::FormDecProm(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FormDecProm"));
    setWindowTitle(QStringLiteral("Decretos de evaluación y promoción"));

    FrmCriterio = crea<QGroupBox>(this, "FrmCriterio", QStringLiteral("Criterio"));
    MSFlexGrid1 = crea<platform::FlexGrid>(FrmCriterio, "MSFlexGrid1");
    MSFlexGrid1->setCols(6);
    MSFlexGrid1->setRows(2);
    MSFlexGrid1->setFormatString(
        QStringLiteral("ID    | Nº de Notas Deftes.| Nota Subsector Defte.|Prom. Final |Prom. Automática| % Asis"));
    BtnAddGrid1 = crea<QPushButton>(FrmCriterio, "BtnAddGrid1", QStringLiteral("+"));
    BtnSubGrid1 = crea<QPushButton>(FrmCriterio, "BtnSubGrid1", QStringLiteral("--"));
    auto* fc = new QGridLayout(FrmCriterio);
    fc->addWidget(MSFlexGrid1, 0, 0, 3, 1);
    fc->addWidget(BtnAddGrid1, 0, 1);
    fc->addWidget(BtnSubGrid1, 1, 1);

    FrmNivAplica = crea<QGroupBox>(this, "FrmNivAplica", QStringLiteral("Niveles en que se aplica"));
    cmb_cod_ens = crea<QComboBox>(FrmNivAplica, "cmb_cod_ens");
    lst_niveles = crea<QListWidget>(FrmNivAplica, "lst_niveles");
    lst_niveles->setSelectionMode(QAbstractItemView::MultiSelection);
    chk_todos_niveles = crea<QCheckBox>(FrmNivAplica, "chk_todos_niveles", QStringLiteral("Todos los niveles"));
    auto* fn = new QVBoxLayout(FrmNivAplica);
    fn->addWidget(crea<QLabel>(FrmNivAplica, "Label3", QStringLiteral("Tipo de Enseñanza")));
    fn->addWidget(cmb_cod_ens);
    fn->addWidget(lst_niveles);
    fn->addWidget(chk_todos_niveles);

    FrmCodIntervienen = crea<QGroupBox>(this, "FrmCodIntervienen", QStringLiteral("Códigos que Intervienen"));
    CargaDecProm = crea<QPushButton>(FrmCodIntervienen, "CargaDecProm", QStringLiteral("><"));
    lst_DecProm = crea<QListWidget>(FrmCodIntervienen, "lst_DecProm");
    lst_DecProm->setSelectionMode(QAbstractItemView::MultiSelection);
    chk_Todos_cod = crea<QCheckBox>(FrmCodIntervienen, "chk_Todos_cod", QStringLiteral("Todos los códigos"));
    auto* fd = new QVBoxLayout(FrmCodIntervienen);
    fd->addWidget(CargaDecProm);
    fd->addWidget(lst_DecProm);
    fd->addWidget(chk_Todos_cod);

    FrmExcepciones = crea<QGroupBox>(this, "FrmExcepciones", QStringLiteral("Exepción de Subsectores"));
    MSFlexGrid2 = crea<platform::FlexGrid>(FrmExcepciones, "MSFlexGrid2");
    MSFlexGrid2->setCols(2);
    Command1 = crea<QPushButton>(FrmExcepciones, "Command1", QStringLiteral("+"));
    Command2 = crea<QPushButton>(FrmExcepciones, "Command2", QStringLiteral("--"));
    chkNingunaExc = crea<QCheckBox>(FrmExcepciones, "chkNingunaExc", QStringLiteral("Ninguno"));
    auto* fe = new QGridLayout(FrmExcepciones);
    fe->addWidget(MSFlexGrid2, 0, 0, 3, 1);
    fe->addWidget(Command1, 0, 1);
    fe->addWidget(Command2, 1, 1);
    fe->addWidget(chkNingunaExc, 3, 0);

    PicValoresCrit = crea<QWidget>(this, "PicValoresCrit");
    FrmValoresCrit = crea<QGroupBox>(PicValoresCrit, "FrmValoresCrit");
    CmdValoresCrit = crea<QComboBox>(FrmValoresCrit, "CmdValoresCrit");
    BtnAceValoresCrit = crea<QPushButton>(FrmValoresCrit, "BtnAceValoresCrit", QStringLiteral("Aceptar"));
    BtnCanValoresCrit = crea<QPushButton>(FrmValoresCrit, "BtnCanValoresCrit", QStringLiteral("Cerrar"));
    auto* fv = new QHBoxLayout(FrmValoresCrit);
    fv->addWidget(CmdValoresCrit, 1);
    fv->addWidget(BtnAceValoresCrit);
    fv->addWidget(BtnCanValoresCrit);
    (new QVBoxLayout(PicValoresCrit))->addWidget(FrmValoresCrit);
    // The picker stays hidden until MuestraPicValoresCrit has options to offer.
    PicValoresCrit->hide();

    BtnGraCri = crea<QPushButton>(this, "BtnGraCri", QStringLiteral("Grabar"));
    BtnCanCri = crea<QPushButton>(this, "BtnCanCri", QStringLiteral("Cancelar"));

    auto* medio = new QHBoxLayout;
    medio->addWidget(FrmNivAplica);
    medio->addWidget(FrmCodIntervienen);
    medio->addWidget(FrmExcepciones, 2);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(BtnGraCri);
    botones->addWidget(BtnCanCri);
    auto* v = new QVBoxLayout(this);
    v->addWidget(PicValoresCrit);
    v->addWidget(FrmCriterio, 1);
    v->addLayout(medio, 1);
    v->addLayout(botones);

    // Two signals feed one handler: currentCellChanged covers moves with the keyboard, and
    // cellClicked covers a click on the cell that is already current.
    connect(MSFlexGrid1, &platform::FlexGrid::cellClicked, this, [this] { MSFlexGrid1_Click(); });
    connect(MSFlexGrid1, &platform::FlexGrid::currentCellChanged, this, [this] { MSFlexGrid1_Click(); });
    connect(MSFlexGrid2, &platform::FlexGrid::cellClicked, this, [this] { MSFlexGrid2_Click(); });
    connect(MSFlexGrid2, &platform::FlexGrid::currentCellChanged, this, [this] { MSFlexGrid2_Click(); });
    connect(BtnAddGrid1, &QPushButton::clicked, this, [this] { BtnAddGrid1_Click(); });
    connect(BtnSubGrid1, &QPushButton::clicked, this, [this] { BtnSubGrid1_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(CargaDecProm, &QPushButton::clicked, this, [this] { CargaDecProm_Click(); });
    connect(BtnAceValoresCrit, &QPushButton::clicked, this, [this] { BtnAceValoresCrit_Click(); });
    // Closing the picker only hides it; nothing is written to the grid or the model.
    connect(BtnCanValoresCrit, &QPushButton::clicked, PicValoresCrit, &QWidget::hide);
    connect(BtnGraCri, &QPushButton::clicked, this, [this] { BtnGraCri_Click(); });
    connect(BtnCanCri, &QPushButton::clicked, this, [this] { close(); });
    // clicked, unlike toggled, is not emitted by setChecked, so muestraModelo can tick the box for
    // a stored criterion without opening the confirmation question.
    connect(chkNingunaExc, &QCheckBox::clicked, this, [this] { chkNingunaExc_Click(); });
    connect(chk_Todos_cod, &QCheckBox::clicked, this, [this] { chk_Todos_cod_Click(); });
    connect(chk_todos_niveles, &QCheckBox::clicked, this, [this] { chk_todos_niveles_Click(); });
    connect(cmb_cod_ens, qOverload<int>(&QComboBox::activated), this, [this] { cmb_cod_ens_Click(); });
    connect(lst_niveles, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { lst_niveles_Click(lst_niveles->row(item)); });
    connect(lst_DecProm, &QListWidget::itemClicked, this, [this] { lst_DecProm_Click(); });

    Atrapa(this, [this] {
        platform::Connection& cn = common::mainConnection();
        // The types and decrees must be read before the criteria: modeloNuevo uses both, and the
        // loop below looks stored type codes up in tipos_.
        tipos_ = LeeTiposEnsenanza(cn);
        decretosEva_ = DecretosEvaluacion(cn);
        cargados_ = LeeCriterios(cn);
        cmb_cod_ens->addItems(tipos_.descripciones);
        // With nothing stored the form starts on one blank criterion that lists the evaluation
        // decrees, none of them selected.
        if (cargados_.empty()) {
            MSFlexGrid1->setTextMatrix(1, 0, CodigoCriterio(1));
            modelos_.push_back(modeloNuevo(true));
            return;
        }
        // One row is added for the headings: 3 criteria need 4 rows and occupy rows 1 to 3.
        MSFlexGrid1->setRows(1 + static_cast<int>(cargados_.size()));
        int fila = 1;
        for (const CriterioGuardado& c : cargados_) {
            MSFlexGrid1->setTextMatrix(fila, 0, c.codCrit);
            MSFlexGrid1->setTextMatrix(fila, 1, c.numNotasDef);
            MSFlexGrid1->setTextMatrix(fila, 2, c.notaRamoDef);
            MSFlexGrid1->setTextMatrix(fila, 3, c.promFin);
            MSFlexGrid1->setTextMatrix(fila, 4, c.promAuto);
            const auto asis = NumeroInicial(c.asisCrit);
            // If a number such as 85 is found, the cell reads 85%; otherwise the stored text is
            // shown unchanged.
            MSFlexGrid1->setTextMatrix(fila, 5, asis ? QString::number(*asis) + QLatin1Char('%') : c.asisCrit);
            ModeloCriterio m;
            const NivelesCriterio niveles = DecodificaNiveles(c.nivelesCrit);
            // A code absent from tipos_ gives -1, which leaves the type combo without a selection.
            m.tipo = static_cast<int>(tipos_.codigos.indexOf(niveles.codEns));
            m.niveles = niveles.niveles;
            for (const QString& d : c.decretos)
                if (const auto dec = DecodificaDecreto(d))
                    m.decretos.push_back(*dec);
            for (const QString& e : c.excepciones) {
                m.lineas.push_back(DecodificaExcepcion(e));
                // A single "none" line among the exceptions is enough to mark the whole criterion
                // as having none.
                m.ninguno = m.ninguno || m.lineas.back().ninguno();
            }
            // Every model keeps at least one exception line, blank if need be, because the grid
            // handlers clamp their row to the range from 1 to lineas.size().
            if (m.lineas.empty())
                m.lineas.emplace_back();
            modelos_.push_back(std::move(m));
            ++fila;
        }
    });
    if (modelos_.empty()) {
        // The lists could not be read: one blank criterion, as on a campus without criteria.
        MSFlexGrid1->setTextMatrix(1, 0, CodigoCriterio(1));
        // The type is -1, so no type is selected, and the one blank exception line keeps the same
        // minimum as above.
        modelos_.push_back(ModeloCriterio{-1, {}, {}, false, {LineaExcepcion{}}});
    }
    MSFlexGrid1->setRow(1);
    MSFlexGrid1->setCol(0);
    // Called directly so that the panels are filled even if moving to row 1 did not change the
    // current cell.
    muestraCriterio();
    resize(1000, 640);
}

// Index in modelos_ of the selected grid row. With 3 criteria, row 3 gives 2, while the heading
// row gives -1 and is raised to 0. modelos_ must not be empty, since clamp requires its lower
// limit not to exceed the upper.
int FormDecProm::seleccionado() const
{
    return std::clamp(MSFlexGrid1->row() - 1, 0, static_cast<int>(modelos_.size()) - 1);
}

// The reference points into a vector, so it is no longer valid after modelos_ grows or shrinks;
// fetch it again after adding or removing a criterion.
FormDecProm::ModeloCriterio& FormDecProm::modelo() { return modelos_[static_cast<size_t>(seleccionado())]; }

// Makes a blank criterion with one empty exception line. Without conDecretos its decree list
// starts empty, and CargaDecProm_Click is what fills it.
FormDecProm::ModeloCriterio FormDecProm::modeloNuevo(bool conDecretos)
{
    ModeloCriterio m;
    m.lineas.emplace_back();
    if (conDecretos)
        for (const QString& d : decretosEva_)
            m.decretos.push_back({d, false});
    // Takes the second type when there are several, otherwise index 0. With no types at all,
    // eligeTipo returns early and the criterion has no levels.
    eligeTipo(m, tipos_.codigos.size() > 1 ? 1 : 0);
    return m;
}

// Sets the type and rebuilds the levels from it, all unselected. Levels belong to a type, so the
// earlier choice is dropped even if the same type is chosen again.
void FormDecProm::eligeTipo(ModeloCriterio& m, int tipo)
{
    m.tipo = tipo;
    m.niveles.clear();
    if (tipo < 0 || tipo >= tipos_.codigos.size())
        return;
    Atrapa(this, [&] {
        for (const QString& n : NivelesEnsenanza(tipos_.codigos.at(tipo), common::mainConnection()))
            m.niveles.push_back({n.isEmpty() ? QChar() : n.front(), false});
    });
}

// value returns an empty text for an index such as -1, so a criterion without a type can be asked
// too.
QString FormDecProm::codDes(const ModeloCriterio& m) const { return tipos_.codDes.value(m.tipo); }

// An empty result is what keeps the decree and exception panels, and saving, disabled.
QStringList FormDecProm::nivelesElegidos(const ModeloCriterio& m) const
{
    QStringList n;
    for (const NivelCriterio& nivel : m.niveles)
        if (nivel.aplica)
            n << QString(nivel.grado);
    return n;
}

// Column 0 is left out because the form writes the code there itself. A cell with only spaces
// counts as blank.
bool FormDecProm::celdasLlenas(int fila) const
{
    for (int c = 1; c <= 5; ++c)
        if (MSFlexGrid1->textMatrix(fila, c).trimmed().isEmpty())
            return false;
    return true;
}

bool FormDecProm::lineaCompleta(const LineaExcepcion& l) const
{
    return !l.etiqueta.trimmed().isEmpty() && !l.nota.trimmed().isEmpty();
}

// Repaints the side panels from the selected model. Items are added in the order of the model's
// vectors, and the click handlers rely on that to use an item's row as its index. Selecting items
// from code does not emit itemClicked, so the model is not written back while it is being read.
void FormDecProm::muestraModelo()
{
    const ModeloCriterio& m = modelo();
    cmb_cod_ens->setCurrentIndex(m.tipo);
    lst_niveles->clear();
    for (const NivelCriterio& n : m.niveles) {
        lst_niveles->addItem(QString(n.grado));
        lst_niveles->item(lst_niveles->count() - 1)->setSelected(n.aplica);
    }
    lst_DecProm->clear();
    for (const DecretoCriterio& d : m.decretos) {
        lst_DecProm->addItem(d.codigo);
        lst_DecProm->item(lst_DecProm->count() - 1)->setSelected(d.aplica);
    }
    chkNingunaExc->setChecked(m.ninguno);
    pintaExcepciones();
}

// Redraws the exceptions grid from the model and keeps the selected row where possible, since
// clearing and resizing the grid would lose it.
void FormDecProm::pintaExcepciones()
{
    const ModeloCriterio& m = modelo();
    // The minimum of 1 skips the heading row.
    const int fila = std::max(MSFlexGrid2->row(), 1);
    MSFlexGrid2->clear();
    MSFlexGrid2->setRows(1 + static_cast<int>(m.lineas.size()));
    MSFlexGrid2->setFormatString(cabeceraExcepciones());
    for (size_t i = 0; i < m.lineas.size(); ++i) {
        MSFlexGrid2->setTextMatrix(static_cast<int>(i) + 1, 0, m.lineas[i].etiqueta);
        MSFlexGrid2->setTextMatrix(static_cast<int>(i) + 1, 1, m.lineas[i].nota);
    }
    // If row 4 of 4 lines was selected and one line was erased, the grid now has 4 rows, numbered
    // 0 to 3, and the selection becomes min(4, 3) = 3.
    MSFlexGrid2->setRow(std::min(fila, MSFlexGrid2->rows() - 1));
}

// Opens the form in steps: the five values of the row come first, then at least one level, and
// only then decrees and exceptions. Call it after any change to those cells, the levels or
// ninguno.
void FormDecProm::actualizaHabilitados()
{
    const ModeloCriterio& m = modelo();
    const bool llenas = celdasLlenas(seleccionado() + 1);
    const bool conNiveles = llenas && !nivelesElegidos(m).isEmpty();
    FrmNivAplica->setEnabled(llenas);
    BtnAddGrid1->setEnabled(llenas);
    BtnSubGrid1->setEnabled(llenas);
    for (QWidget* w : std::initializer_list<QWidget*>{FrmCodIntervienen, FrmExcepciones, MSFlexGrid2})
        w->setEnabled(conNiveles);
    Command1->setEnabled(conNiveles && !m.ninguno);
    Command2->setEnabled(conNiveles && !m.ninguno);
    // This narrows what the loop has just set: with ninguno marked the grid is off, yet
    // FrmExcepciones stays on so that the box can be unticked.
    MSFlexGrid2->setEnabled(conNiveles && !m.ninguno);
    HabilitarGrbar();
}

// Allows saving when the selected criterion has its five values, no half-filled exception line, at
// least one selected decree and at least one selected level. The blank line of a new criterion is
// enough to keep the button off.
void FormDecProm::HabilitarGrbar()
{
    const ModeloCriterio& m = modelo();
    const int fila = seleccionado() + 1;
    for (int c = 1; c <= 5; ++c)
        if (MSFlexGrid1->textMatrix(fila, c).trimmed().isEmpty()) {
            BtnGraCri->setEnabled(false);
            return;
        }
    for (size_t i = 0; i < m.lineas.size(); ++i)
        if (!lineaCompleta(m.lineas[i])) {
            BtnGraCri->setEnabled(false);
            return;
        }
    const bool conCodigo = std::any_of(m.decretos.begin(), m.decretos.end(), [](const DecretoCriterio& d) { return d.aplica; });
    BtnGraCri->setEnabled(conCodigo && !nivelesElegidos(m).isEmpty());
}

// Common path for each change of row or of criterion. The model is painted first, because the
// controls and the picker depend on it.
void FormDecProm::muestraCriterio()
{
    // Set before the picker is opened, so that its options come from the column selected in
    // MSFlexGrid1.
    destino_ = 1;
    muestraModelo();
    actualizaHabilitados();
    MuestraPicValoresCrit();
    FrmCriterio->setTitle(QStringLiteral("Criterio - ") + MSFlexGrid1->textMatrix(seleccionado() + 1, 0));
}

void FormDecProm::MSFlexGrid1_Click() { muestraCriterio(); }

void FormDecProm::MSFlexGrid2_Click()
{
    destino_ = 2;
    MuestraPicValoresCrit();
}

// Fills the picker for the current cell of the grid named by destino_. Grid 1 has its own options
// for each column; grid 2 offers subsectors in column 0 and marks in the other.
void FormDecProm::MuestraPicValoresCrit()
{
    QStringList opciones;
    QString titulo;
    if (destino_ == 1) {
        // The empty first entry stands for the code column, so the titles can be indexed directly
        // by columns 1 to 5.
        const char* titulos[] = {"", "Nº de Notas Deficientes", "Nota Min. Subsector Def.", "Promedio Mínimo final",
                                 "Promoción automática", "Asistencia Mínima"};
        const int c = MSFlexGrid1->col();
        opciones = OpcionesCriterio(c);
        if (c >= 1 && c <= 5)
            titulo = QString::fromUtf8(titulos[c]);
    } else if (MSFlexGrid2->col() == 0) {
        titulo = QStringLiteral("Subsectores");
        const ModeloCriterio& m = modelo();
        Atrapa(this, [&] {
            // The subsectors depend on the type and the selected levels, which is why the
            // exceptions stay disabled until a level is selected.
            opciones = SubsectoresExcepcion(tipos_.codigos.value(m.tipo), codDes(m), nivelesElegidos(m),
                                            common::mainConnection());
        });
    } else {
        titulo = QStringLiteral("Nota Min. Subsector Def.");
        opciones = NotasExcepcion();
    }
    // With nothing to offer, the picker is left as it was.
    if (opciones.isEmpty())
        return;
    PicValoresCrit->show();
    FrmValoresCrit->setTitle(titulo);
    CmdValoresCrit->clear();
    CmdValoresCrit->addItems(opciones);
    // The first option is preselected, so accepting without touching the combo takes that one.
    CmdValoresCrit->setCurrentIndex(0);
}

// Writes the picked value and moves on to the next cell to fill, reopening the picker there, so a
// row can be completed by accepting values one after another.
void FormDecProm::BtnAceValoresCrit_Click()
{
    const QString elegido = CmdValoresCrit->currentText();
    if (destino_ == 1) {
        const int fila = seleccionado() + 1;
        const int c = MSFlexGrid1->col();
        // The code in column 0 is not open to editing, so a choice made there is not written.
        if (c >= 1 && c <= 5)
            MSFlexGrid1->setTextMatrix(fila, c, elegido);
        MSFlexGrid1->setFocus();
        // Finds the first blank cell of the row: with columns 1 and 2 filled the loop stops at 3.
        // A full row stays on column 5.
        int siguiente = 5;
        for (int k = 1; k <= 5; ++k)
            if (MSFlexGrid1->textMatrix(fila, k).trimmed().isEmpty()) {
                siguiente = k;
                break;
            }
        MSFlexGrid1->setCol(siguiente);
        muestraCriterio();
        return;
    }
    ModeloCriterio& m = modelo();
    // The line number is fixed before the repaint, so the same row can be selected again
    // afterwards.
    const int linea = std::clamp(MSFlexGrid2->row(), 1, static_cast<int>(m.lineas.size()));
    LineaExcepcion& l = m.lineas[static_cast<size_t>(linea - 1)];
    if (MSFlexGrid2->col() == 0) {
        // A subsector may appear once per criterion. The line being edited is compared as well, so
        // choosing its present value again is also turned down.
        const bool repetido = std::any_of(m.lineas.begin(), m.lineas.end(),
                                          [&](const LineaExcepcion& otra) { return otra.etiqueta == elegido; });
        if (repetido) {
            platform::msgBox(QStringLiteral("Ya existe un subsector ") + elegido);
            MSFlexGrid2->setFocus();
            return;
        }
        l.etiqueta = elegido;
    } else {
        l.nota = elegido;
    }
    pintaExcepciones();
    MSFlexGrid2->setRow(linea);
    // After the subsector comes its mark, so the picker opened below offers the marks.
    MSFlexGrid2->setCol(1);
    MSFlexGrid2->setFocus();
    destino_ = 2;
    MuestraPicValoresCrit();
    HabilitarGrbar();
}

// Adds a criterion after the last row, provided the selected one has its five values; if not, it
// warns and moves to the last row.
void FormDecProm::BtnAddGrid1_Click()
{
    PicValoresCrit->hide();
    if (!celdasLlenas(seleccionado() + 1)) {
        avisaFilasEnBlanco();
        MSFlexGrid1->setRow(MSFlexGrid1->rows() - 1);
        MSFlexGrid1->setFocus();
        return;
    }
    // The old row count is also the new row's index: with 2 criteria there are 3 rows, and the new
    // one is row 3 with CodigoCriterio(3).
    const int fila = MSFlexGrid1->rows();
    MSFlexGrid1->setRows(fila + 1);
    MSFlexGrid1->setTextMatrix(fila, 0, CodigoCriterio(fila));
    // The model must exist before the new row is selected; otherwise seleccionado would clamp to
    // the previous criterion. The decree list starts empty here.
    modelos_.push_back(modeloNuevo(false));
    MSFlexGrid1->setRow(fila);
    MSFlexGrid1->setCol(0);
    MSFlexGrid1->setFocus();
    muestraCriterio();
}

// Removes the last criterion, whichever row is selected, so the codes keep running from 1 without
// gaps. The only remaining criterion is blanked instead of removed, because modelos_ must not
// become empty.
void FormDecProm::BtnSubGrid1_Click()
{
    if (platform::msgBox(QStringLiteral("¿Desea Borrar?"), platform::Icon::Question, {}, platform::Buttons::YesNo) !=
        platform::Answer::Yes)
        return;
    if (modelos_.size() > 1) {
        modelos_.pop_back();
        MSFlexGrid1->setRows(MSFlexGrid1->rows() - 1);
        // The selection may have been on the row just removed, so it moves to the new last one.
        if (MSFlexGrid1->row() >= MSFlexGrid1->rows())
            MSFlexGrid1->setRow(MSFlexGrid1->rows() - 1);
    } else {
        ModeloCriterio& m = modelos_.front();
        m.ninguno = false;
        m.lineas = {LineaExcepcion{}};
        m.decretos.clear();
        for (const QString& d : decretosEva_)
            m.decretos.push_back({d, false});
        for (int c = 1; c <= 5; ++c)
            MSFlexGrid1->setTextMatrix(1, c, QString());
        MSFlexGrid1->setTextMatrix(1, 0, CodigoCriterio(1));
    }
    muestraCriterio();
}

void FormDecProm::cmb_cod_ens_Click()
{
    eligeTipo(modelo(), cmb_cod_ens->currentIndex());
    muestraModelo();
    actualizaHabilitados();
}

// Copies a level's new state into the model. itemClicked arrives after the list has changed the
// selection, so isSelected is already the state the user asked for.
void FormDecProm::lst_niveles_Click(int item)
{
    ModeloCriterio& m = modelo();
    if (item < 0 || item >= static_cast<int>(m.niveles.size()))
        return;
    QListWidgetItem* w = lst_niveles->item(item);
    const QString etiqueta = w->text() + QLatin1Char('-') + codDes(m);
    const bool conExcepciones = std::any_of(m.lineas.begin(), m.lineas.end(), [&](const LineaExcepcion& l) {
        // The comparison starts at the second character of the exception's label. For level 3 and
        // a codDes of X the text sought is "3-X", so a label starting "(3-X" matches.
        return l.etiqueta.mid(1, etiqueta.size()) == etiqueta;
    });
    if (!w->isSelected() && conExcepciones) {
        platform::msgBox(QStringLiteral("No es posible desseleccionar este nivel mientras existan subsectores en "
                                        "Excepciones.\n\nQuite los subsectores del nivel ") +
                         etiqueta + QStringLiteral(" en Excepciones y vuelva a intentarlo."));
        // The refusal puts the list back in step with the model, which has not been touched yet.
        w->setSelected(true);
        return;
    }
    PicValoresCrit->hide();
    m.niveles[static_cast<size_t>(item)].aplica = w->isSelected();
    actualizaHabilitados();
}

void FormDecProm::chk_todos_niveles_Click()
{
    const bool todos = chk_todos_niveles->isChecked();
    // Changes only the levels that differ and runs the click handler for each, because selecting
    // from code does not emit itemClicked. A level that still has exceptions is refused there and
    // stays selected.
    for (int i = 0; i < lst_niveles->count(); ++i) {
        if (lst_niveles->item(i)->isSelected() == todos)
            continue;
        lst_niveles->item(i)->setSelected(todos);
        lst_niveles_Click(i);
    }
    if (!todos && lst_niveles->count() > 0)
        lst_niveles->setCurrentRow(0, QItemSelectionModel::NoUpdate);
}

void FormDecProm::chk_Todos_cod_Click()
{
    const bool todos = chk_Todos_cod->isChecked();
    for (int i = 0; i < lst_DecProm->count(); ++i)
        lst_DecProm->item(i)->setSelected(todos);
    // One call after the loop is enough, since the handler copies the state of the whole list.
    lst_DecProm_Click();
}

// Replaces the criterion's decrees with the full evaluation list, none selected. Earlier
// selections are lost, so saving is off until a decree is selected again.
void FormDecProm::CargaDecProm_Click()
{
    ModeloCriterio& m = modelo();
    m.decretos.clear();
    for (const QString& d : decretosEva_)
        m.decretos.push_back({d, false});
    muestraModelo();
    actualizaHabilitados();
}

void FormDecProm::lst_DecProm_Click()
{
    ModeloCriterio& m = modelo();
    // Item i of the list is decree i of the model; the double limit keeps the loop inside the
    // shorter of the two.
    for (int i = 0; i < lst_DecProm->count() && i < static_cast<int>(m.decretos.size()); ++i)
        m.decretos[static_cast<size_t>(i)].aplica = lst_DecProm->item(i)->isSelected();
    HabilitarGrbar();
}

// Ticking the box replaces all exception lines with the single "none" line, after asking;
// unticking goes back to one blank line.
void FormDecProm::chkNingunaExc_Click()
{
    if (cambiandoNinguno_)
        return;
    ModeloCriterio& m = modelo();
    if (chkNingunaExc->isChecked()) {
        if (platform::msgBox(QStringLiteral("Esta acción quitará los subsectores seleccionados si los hay. ¿ Desea continuar ?"),
                             platform::Icon::Question, {}, platform::Buttons::YesNo) != platform::Answer::Yes) {
            // The flag makes the handler return at once if this change of the box should call it
            // again.
            cambiandoNinguno_ = true;
            chkNingunaExc->setChecked(false);
            cambiandoNinguno_ = false;
            return;
        }
        m.ninguno = true;
        m.lineas = {LineaNinguno()};
    } else {
        m.ninguno = false;
        m.lineas = {LineaExcepcion{}};
    }
    pintaExcepciones();
    actualizaHabilitados();
}

// Adds a blank exception line once the selected one has both subsector and mark. The new line
// turns saving off until it is completed.
void FormDecProm::Command1_Click()
{
    PicValoresCrit->hide();
    ModeloCriterio& m = modelo();
    const int linea = std::clamp(MSFlexGrid2->row(), 1, static_cast<int>(m.lineas.size()));
    if (m.lineas[static_cast<size_t>(linea - 1)].nota.trimmed().isEmpty() ||
        m.lineas[static_cast<size_t>(linea - 1)].etiqueta.trimmed().isEmpty()) {
        avisaFilasEnBlanco();
        MSFlexGrid2->setRow(MSFlexGrid2->rows() - 1);
        MSFlexGrid2->setFocus();
        return;
    }
    m.lineas.emplace_back();
    pintaExcepciones();
    MSFlexGrid2->setRow(MSFlexGrid2->rows() - 1);
    // Column 0 comes first because a line starts with its subsector.
    MSFlexGrid2->setCol(0);
    MSFlexGrid2->setFocus();
    HabilitarGrbar();
}

void FormDecProm::Command2_Click()
{
    PicValoresCrit->hide();
    ModeloCriterio& m = modelo();
    const int linea = std::clamp(MSFlexGrid2->row(), 1, static_cast<int>(m.lineas.size()));
    // The label is copied rather than referenced, as its line may be erased below.
    const QString etiqueta = m.lineas[static_cast<size_t>(linea - 1)].etiqueta;
    if (platform::msgBox(QStringLiteral("Se dispone a eliminar la Excepción ") + etiqueta +
                             QStringLiteral(". ¿Desea continuar?"),
                         platform::Icon::Question, {}, platform::Buttons::YesNo) == platform::Answer::Yes) {
        if (m.lineas.size() > 1)
            m.lineas.erase(m.lineas.begin() + (linea - 1));
        else
            m.lineas = {LineaExcepcion{}};
        pintaExcepciones();
    }
    HabilitarGrbar();
}

// Joins grid row and model into the form that GrabaCriterios takes; fila counts from 1. The code
// is made again from the position rather than read from the cell.
CriterioGuardado FormDecProm::criterioDeFila(int fila) const
{
    const ModeloCriterio& m = modelos_[static_cast<size_t>(fila - 1)];
    CriterioGuardado c;
    c.codCrit = CodigoCriterio(fila);
    c.numNotasDef = MSFlexGrid1->textMatrix(fila, 1);
    c.notaRamoDef = MSFlexGrid1->textMatrix(fila, 2);
    c.promFin = MSFlexGrid1->textMatrix(fila, 3);
    c.promAuto = MSFlexGrid1->textMatrix(fila, 4);
    c.asisCrit = MSFlexGrid1->textMatrix(fila, 5);
    c.nivelesCrit = CodificaNiveles({tipos_.codigos.value(m.tipo), m.niveles});
    // "0" marks a criterion without exceptions and "1" one that has them; the lines are encoded in
    // either case.
    c.excCrit = m.ninguno ? QStringLiteral("0") : QStringLiteral("1");
    for (const LineaExcepcion& l : m.lineas)
        c.excepciones.push_back(CodificaExcepcion(l));
    // Decrees that are not selected are passed on too, each with its aplica flag.
    for (const DecretoCriterio& d : m.decretos)
        c.decretos.push_back(CodificaDecreto(d));
    return c;
}

// Saves the whole set of criteria, not just the selected one, after asking for confirmation.
void FormDecProm::BtnGraCri_Click()
{
    if (platform::msgBox(QStringLiteral("¿Desea guardar los cambios?"), platform::Icon::Question, {},
                         platform::Buttons::YesNo) != platform::Answer::Yes)
        return;
    std::vector<CriterioGuardado> nuevos;
    for (int fila = 1; fila <= static_cast<int>(modelos_.size()); ++fila)
        nuevos.push_back(criterioDeFila(fila));
    std::optional<ResultadoCriterios> r;
    // The criteria as last loaded or saved go along with the new ones. r stays empty if the call
    // does not complete, and the form then keeps its edits and its old cargados_.
    Atrapa(this, [&] { r = GrabaCriterios(nuevos, cargados_, common::mainConnection()); });
    if (!r)
        return;
    if (!r->grabado) {
        platform::msgBox(r->mensaje, platform::Icon::Warning, kTituloCriterios);
        return;
    }
    // The saved set becomes the reference for the next save, so a second Grabar in the same window
    // does not start from outdated data.
    cargados_ = std::move(r->guardados);
}

}  // namespace kalmeo::students
