/*
 * Builds the window that lists the guardians of chosen courses who owe money up to a reference
 * month, gives each a collection letter and prints the letters or the list. GeneraCartas turns the
 * user's choices into a selection, asks for the guardians and writes the debtors to the grid,
 * which from then on is the working data: EligeFila and AplicaTipo change the letter in its rows,
 * and imprime copies those rows to a temporary database for the report. listadas_ counts the
 * filled rows and resultado_ opens them to editing once a run has finished. enCurso_ keeps a
 * second run, an edit or a print from starting while the rows are being written.
 */
#include "finance/collection/ui/form_informes2fnza.h"

#include "common/base_temporal.h"
#include "common/conexion.h"
#include "common/dinero.h"
#include "common/establecimientos.h"
#include "common/ui/avisos.h"
#include "common/ui/centrado.h"
#include "common/ui/grilla_temporal.h"
#include "common/ui/informes.h"
#include "common/ui/mayusculas.h"
#include "common/login_state.h"
#include "finance/collection/ui/texto_mayusculas.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/grid.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTime>
#include <QVBoxLayout>

namespace kalmeo::finance {

namespace {

// Columns are addressed by number further down: 0 to 7 hold the guardian and the debt, 8 to 11 the
// letter's type, title, body and foot. Moving one means changing the widths, the headings and
// those numbers together.
constexpr int kInformes2Columnas = 12;
// The amounts wide enough for a million with its thousands.
const int kInformes2Anchos[kInformes2Columnas] = {400, 700, 500, 3200, 900, 900, 900, 700, 1200, 500, 500, 500};
// One heading per column, separated by bars and in the same order as the widths. It holds plain
// ASCII, so reading it as UTF-8 in IniGrillaLista changes nothing.
const char* const kInformes2Encabezado =
    "Item |Curso  |Rut Apoderado|Nombre apoderado |A Pagar | Pagado | Deuda |Impagas|Tipo Carta|Titulo|Cuerpo|Pie";

// At 96 dots per inch a pixel is 15 twips (1440 / 96), so the opening width of 9390 becomes 626
// pixels and the height of 7575 becomes 505. The division drops any remainder.
int informes2Px(int twips) { return twips / 15; }

// Returns the same pointer with its own type, so that a control can be created, named and stored
// in its member in one expression.
template <typename W>
W* informes2Control(W* w, const char* nombre)
{
    w->setObjectName(QString::fromLatin1(nombre));
    return w;
}

// The path is written with backslashes; imprime turns them into slashes before Qt takes the folder
// out of it.
QString informes2Scratch() { return common::rutaAplicacion() + QStringLiteral("\\rpt\\KalTemp.mdb"); }

// An amount of the grid, which shows it with its thousands; nothing when the cell holds none.
std::optional<common::Pesos> montoGrilla(const platform::FlexGrid& g, int fila, int columna)
{
    return common::LeeMontoTecleado(g.textMatrix(fila, columna)).monto;
}

}  // namespace

// Any mode other than "ccobranza" gives nullptr, so the caller must test the result. The window
// comes back without being shown, and it has no parent to delete it.
Form_Informes2Fnza* Form_Informes2Fnza::Abre(const QString& modo)
{
    if (modo != QLatin1String("ccobranza"))
        return nullptr;
    auto* w = new Form_Informes2Fnza;
    return w;
}

// The order here matters: controls and layouts first, then the signals of the option buttons, then
// their starting values, so that setting those values runs the handlers. The lists are read from
// common::ConexionBD, which must already point to a connection.
Form_Informes2Fnza::Form_Informes2Fnza()
{
    setObjectName(QStringLiteral("Form_Informes2Fnza"));
    Frame_Principal = informes2Control(new QGroupBox(QStringLiteral("Impresión de Cartas de Cobranza"), this), "Frame_Principal");

    Frame_Cursos = informes2Control(new QGroupBox(QStringLiteral("Cursos"), Frame_Principal), "Frame_Cursos");
    cmb_mod_cob = informes2Control(new QComboBox(Frame_Cursos), "cmb_mod_cob");
    lst_cursosinf = informes2Control(new QListWidget(Frame_Cursos), "lst_cursosinf");
    lst_cursosinf->setSelectionMode(QAbstractItemView::MultiSelection);
    chk_todos_cob = informes2Control(new QCheckBox(QStringLiteral("Todos los cursos"), Frame_Cursos), "chk_todos_cob");
    auto* lc = new QVBoxLayout(Frame_Cursos);
    lc->addWidget(new QLabel(QStringLiteral("Tipo de Enseñanza"), Frame_Cursos));
    lc->addWidget(cmb_mod_cob);
    lc->addWidget(lst_cursosinf);
    lc->addWidget(chk_todos_cob);

    Frame_Apoderado = informes2Control(new QGroupBox(QStringLiteral("Apoderado"), Frame_Principal), "Frame_Apoderado");
    txt_rut_apo = informes2Control(new QLineEdit(Frame_Apoderado), "txt_rut_apo");
    txt_apo_alu = informes2Control(new QLineEdit(Frame_Apoderado), "txt_apo_alu");
    Btn_Otro_Apoderado = informes2Control(new QPushButton(QStringLiteral("Otro Apoderado"), Frame_Apoderado), "Btn_Otro_Apoderado");
    auto* la = new QVBoxLayout(Frame_Apoderado);
    la->addWidget(txt_rut_apo);
    la->addWidget(txt_apo_alu);
    la->addWidget(Btn_Otro_Apoderado);

    auto* seleccion = new QGroupBox(Frame_Principal);
    Opt_Individual = informes2Control(new QRadioButton(QStringLiteral("Individual"), seleccion), "Opt_Individual");
    Opt_PorCurso = informes2Control(new QRadioButton(QStringLiteral("Por Curso"), seleccion), "Opt_PorCurso");
    auto* ls = new QHBoxLayout(seleccion);
    ls->addWidget(Opt_Individual);
    ls->addWidget(Opt_PorCurso);

    auto* mes = informes2Control(new QGroupBox(QStringLiteral("Mes de Referencia"), Frame_Principal), "Frame_MesRef");
    Cmb_mes_ref = informes2Control(new QComboBox(mes), "Cmb_mes_ref");
    Cmb_mes_ref->addItems(MesesReferenciaLegado());
    // No month is chosen at the start, and GeneraCartas refuses to run until one is.
    Cmb_mes_ref->setCurrentIndex(-1);
    Chk_IncluyeMes = informes2Control(new QCheckBox(QStringLiteral("Incluir este Mes"), mes), "Chk_IncluyeMes");
    auto* lm = new QVBoxLayout(mes);
    lm->addWidget(Cmb_mes_ref);
    lm->addWidget(Chk_IncluyeMes);

    auto* generacion = informes2Control(new QGroupBox(QStringLiteral("Generación de Cartas"), Frame_Principal), "Frame_Generacion");
    Opt_Automatica = informes2Control(new QRadioButton(QStringLiteral("Tipo Carta Forma Automática"), generacion), "Opt_Automatica");
    Opt_Manual = informes2Control(new QRadioButton(QStringLiteral("Tipo Carta Forma Manual"), generacion), "Opt_Manual");
    Btn_Generar_Cartas = informes2Control(new QPushButton(QStringLiteral("Generar Cartas"), generacion), "Btn_Generar_Cartas");
    auto* lg = new QVBoxLayout(generacion);
    lg->addWidget(Opt_Automatica);
    lg->addWidget(Opt_Manual);
    lg->addWidget(Btn_Generar_Cartas);

    auto* destino = new QGroupBox(Frame_Principal);
    Opt_Pantalla = informes2Control(new QRadioButton(QStringLiteral("Pantalla"), destino), "Opt_Pantalla");
    Opt_Impresora = informes2Control(new QRadioButton(QStringLiteral("Impresora"), destino), "Opt_Impresora");
    auto* ld = new QHBoxLayout(destino);
    ld->addWidget(Opt_Pantalla);
    ld->addWidget(Opt_Impresora);

    Txt_NCartas = informes2Control(new QLineEdit(Frame_Principal), "Txt_NCartas");
    Txt_NCartas->setReadOnly(true);
    Prgbar_Cob = informes2Control(new QProgressBar(Frame_Principal), "Prgbar_Cob");

    auto* marcoGrilla = informes2Control(new QGroupBox(QStringLiteral("Selección tipos de carta"), Frame_Principal), "Frame_Grilla");
    Grd_Apod_Cob = informes2Control(new platform::FlexGrid(marcoGrilla), "Grd_Apod_Cob");
    auto* lgr = new QVBoxLayout(marcoGrilla);
    lgr->addWidget(Grd_Apod_Cob);

    btn_impri_cartas = informes2Control(new QPushButton(QStringLiteral("Imprimir Cartas"), Frame_Principal), "btn_impri_cartas");
    Btn_impri_list = informes2Control(new QPushButton(QStringLiteral("Imprimir Listado"), Frame_Principal), "Btn_impri_list");
    btn_can_cob = informes2Control(new QPushButton(QStringLiteral("Cancelar"), Frame_Principal), "btn_can_cob");

    auto* lp = new QGridLayout(Frame_Principal);
    lp->addWidget(seleccion, 0, 0);
    // The course frame and the guardian frame share the same cells of the layout; eligeModo keeps
    // just one of them visible.
    lp->addWidget(Frame_Cursos, 1, 0, 3, 1);
    lp->addWidget(Frame_Apoderado, 1, 0, 3, 1);
    lp->addWidget(mes, 0, 1, 2, 1);
    lp->addWidget(generacion, 2, 1, 2, 1);
    lp->addWidget(destino, 0, 2);
    auto* contador = new QHBoxLayout;
    contador->addWidget(new QLabel(QStringLiteral("Cartas Disponibles"), Frame_Principal));
    contador->addWidget(Txt_NCartas);
    lp->addLayout(contador, 1, 2);
    lp->addWidget(btn_impri_cartas, 2, 2);
    lp->addWidget(Btn_impri_list, 3, 2);
    lp->addWidget(Prgbar_Cob, 4, 0, 1, 3);
    lp->addWidget(marcoGrilla, 5, 0, 1, 3);
    lp->addWidget(btn_can_cob, 6, 2);
    lp->setRowStretch(5, 1);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(Frame_Principal);

    // The letter-choice panel lies over the window, outside the frame it disables.
    Frame_Cartas = informes2Control(new QGroupBox(QStringLiteral("Tipo de Carta "), this), "Frame_Cartas");
    Cmb_Tipo_Cartas = informes2Control(new QComboBox(Frame_Cartas), "Cmb_Tipo_Cartas");
    Txt_Titulo = informes2Control(new QLineEdit(Frame_Cartas), "Txt_Titulo");
    Txt_Cuerpo = informes2Control(new QPlainTextEdit(Frame_Cartas), "Txt_Cuerpo");
    Txt_Pie = informes2Control(new QLineEdit(Frame_Cartas), "Txt_Pie");
    Txt_CuotasMora = informes2Control(new QLineEdit(Frame_Cartas), "Txt_CuotasMora");
    Txt_CuotasMora->setReadOnly(true);
    Chk_TodosCartas = informes2Control(new QCheckBox(QStringLiteral("Todos los apoderados"), Frame_Cartas), "Chk_TodosCartas");
    Btn_Aplica_Tipo = informes2Control(new QPushButton(QStringLiteral("Aplicar"), Frame_Cartas), "Btn_Aplica_Tipo");
    Btn_Cancela_Tipo = informes2Control(new QPushButton(QStringLiteral("Cancelar"), Frame_Cartas), "Btn_Cancela_Tipo");
    auto* lf = new QGridLayout(Frame_Cartas);
    lf->addWidget(new QLabel(QStringLiteral("Tipo de Carta "), Frame_Cartas), 0, 0);
    lf->addWidget(Cmb_Tipo_Cartas, 0, 1);
    lf->addWidget(new QLabel(QStringLiteral("Título"), Frame_Cartas), 1, 0);
    lf->addWidget(Txt_Titulo, 1, 1);
    lf->addWidget(new QLabel(QStringLiteral("Cuerpo"), Frame_Cartas), 2, 0);
    lf->addWidget(Txt_Cuerpo, 2, 1);
    lf->addWidget(new QLabel(QStringLiteral("Pie"), Frame_Cartas), 3, 0);
    lf->addWidget(Txt_Pie, 3, 1);
    lf->addWidget(new QLabel(QStringLiteral("Nº Cuotas en Mora"), Frame_Cartas), 4, 0);
    lf->addWidget(Txt_CuotasMora, 4, 1);
    lf->addWidget(Chk_TodosCartas, 5, 1);
    auto* lb = new QHBoxLayout;
    lb->addWidget(Btn_Aplica_Tipo);
    lb->addWidget(Btn_Cancela_Tipo);
    lf->addLayout(lb, 6, 1);
    Frame_Cartas->hide();

    // Called once the controls exist, since it is handed the window and not each box. The letter's
    // body is a QPlainTextEdit, not a QLineEdit, and has its own call.
    common::EscribeEnMayusculasTodas(this);
    EscribeTextoEnMayusculas(Txt_Cuerpo);

    // Opening: the window's size, the main frame hidden while it is set up.
    resize(informes2Px(9390), informes2Px(7575));
    OcultaFrames();
    // Both buttons are connected, so one change of mode runs eligeModo twice. That does no harm,
    // because it reads the state of Opt_Individual and not the signal's value.
    connect(Opt_Individual, &QRadioButton::toggled, this, [this] { eligeModo(); });
    connect(Opt_PorCurso, &QRadioButton::toggled, this, [this] { eligeModo(); });
    // The destination is set on the shared report object when the option changes, not when
    // printing; imprime relies on it being there already. The test on si skips the signal of the
    // button being switched off.
    connect(Opt_Pantalla, &QRadioButton::toggled, this, [this](bool si) {
        if (si)
            common::CrystalReport().setDestination(platform::report::ReportControl::ToWindow);
    });
    connect(Opt_Impresora, &QRadioButton::toggled, this, [this](bool si) {
        if (si)
            common::CrystalReport().setDestination(platform::report::ReportControl::ToPrinter);
    });
    // These two calls fire the handlers connected above: the first shows the course frame with
    // empty lists, the second sends reports to the screen.
    Opt_PorCurso->setChecked(true);
    Opt_Pantalla->setChecked(true);
    Frame_Principal->show();
    chk_todos_cob->setChecked(false);
    chk_todos_cob->setEnabled(false);
    Chk_IncluyeMes->setChecked(true);
    btn_impri_cartas->setEnabled(false);
    Opt_Automatica->setChecked(true);
    Txt_NCartas->setText(QStringLiteral("0"));
    setWindowTitle(QStringLiteral("Emisión Cartas de Cobranza"));
    IniGrillaLista();

    platform::Connection& cn = *common::ConexionBD;
    cmb_mod_cob->addItems(TiposEnsenanzaLegado(cn));
    cmb_mod_cob->setCurrentIndex(-1);
    // codigosCartas_ runs parallel to the picker: the code at position i belongs to entry i.
    // Adding, sorting or removing entries in only one of them would load the wrong letter.
    for (const data::Comunicado& t : TextosCartasLegado(cn)) {
        Cmb_Tipo_Cartas->addItem(t.descripcion);
        codigosCartas_ << t.codigo;
    }
    // The blank entry at the end has no code. With three letters it sits at index 3, past the
    // three codes, and eligeTipoCarta answers it by emptying the boxes.
    Cmb_Tipo_Cartas->addItem(QString());

    // activated comes only from the user's choice, so the setCurrentIndex(-1) in eligeModo does
    // not start a search for courses.
    connect(cmb_mod_cob, &QComboBox::activated, this, [this] { common::AtrapaEnVentana(this, [this] { eligeTipoEnsenanza(); }); });
    // clicked rather than toggled: when the code itself unticks the box, marcaTodos does not run.
    connect(chk_todos_cob, &QCheckBox::clicked, this, [this](bool si) { marcaTodos(si); });
    connect(Btn_Generar_Cartas, &QPushButton::clicked, this, [this] { common::AtrapaEnVentana(this, [this] { GeneraCartas(); }); });
    connect(btn_impri_cartas, &QPushButton::clicked, this, [this] { common::AtrapaEnVentana(this, [this] { ImprimeCartas(); }); });
    connect(Btn_impri_list, &QPushButton::clicked, this, [this] { common::AtrapaEnVentana(this, [this] { ImprimeListado(); }); });
    connect(btn_can_cob, &QPushButton::clicked, this, &QWidget::close);
    connect(Grd_Apod_Cob, &platform::FlexGrid::cellDoubleClicked, this, [this](int fila, int) { EligeFila(fila); });
    connect(Cmb_Tipo_Cartas, &QComboBox::activated, this, [this] { common::AtrapaEnVentana(this, [this] { eligeTipoCarta(); }); });
    connect(Btn_Aplica_Tipo, &QPushButton::clicked, this, [this] { AplicaTipo(); });
    connect(Btn_Cancela_Tipo, &QPushButton::clicked, this, [this] { CancelaTipo(); });
}

void Form_Informes2Fnza::OcultaFrames() { Frame_Principal->hide(); }

// Leaves the grid empty with its headings and nine blank rows. It touches neither listadas_ nor
// resultado_, so a caller that clears filled rows must reset both, as GeneraCartas does.
void Form_Informes2Fnza::IniGrillaLista()
{
    platform::FlexGrid* g = Grd_Apod_Cob;
    g->clear();
    // Down to the headings first: the rows a letter's text made taller come back at one line.
    g->setRows(1);
    g->setRows(10);
    g->setCols(kInformes2Columnas);
    // Without fixed columns, a column number means the same in the grid's text and in its view;
    // only the rows differ, by the heading.
    g->setFixedCols(0);
    g->setFixedRows(1);
    g->setFormatString(QString::fromUtf8(kInformes2Encabezado));
    for (int c = 0; c < kInformes2Columnas; ++c)
        g->setColWidth(c, kInformes2Anchos[c]);
}

// Going to "Individual" only swaps the frames. Coming back to "Por Curso" starts the choice over:
// type, courses and the box for all of them are emptied.
void Form_Informes2Fnza::eligeModo()
{
    if (Opt_Individual->isChecked()) {
        Frame_Cursos->hide();
        Frame_Apoderado->show();
        return;
    }
    Frame_Apoderado->hide();
    Frame_Cursos->show();
    cmb_mod_cob->setCurrentIndex(-1);
    lst_cursosinf->clear();
    // Emptied together with the visible list, because ArmaCursos finds a course by its position in
    // that list.
    cursos_.clear();
    chk_todos_cob->setChecked(false);
    chk_todos_cob->setEnabled(false);
}

void Form_Informes2Fnza::eligeTipoEnsenanza()
{
    chk_todos_cob->setEnabled(true);
    chk_todos_cob->setChecked(false);
    platform::Connection& cn = *common::ConexionBD;
    const std::vector<CursoLegado> cursos = CursosTipoEnsenanza(CodigoTipoEnsenanza(cmb_mod_cob->currentText(), cn), cn);
    if (cursos.empty())
        return;
    lst_cursosinf->clear();
    // The same vector fills the list in the same order, so row i of the list is cursos_[i].
    cursos_ = cursos;
    for (const CursoLegado& c : cursos_)
        lst_cursosinf->addItem(c.numGra + QLatin1Char(' ') + c.letCur);
}

// Selects or clears every course. After clearing, the first course becomes the current one;
// NoUpdate moves it there without selecting it again.
void Form_Informes2Fnza::marcaTodos(bool todos)
{
    for (int i = 0; i < lst_cursosinf->count(); ++i)
        lst_cursosinf->item(i)->setSelected(todos);
    if (!todos && lst_cursosinf->count() > 0)
        lst_cursosinf->setCurrentRow(0, QItemSelectionModel::NoUpdate);
}

// Turns the selected rows into the courses and the teaching code that GeneraCartas searches with.
// Both results are emptied first, so an incomplete choice leaves them empty instead of keeping
// those of an earlier run.
void Form_Informes2Fnza::ArmaCursos()
{
    cursosElegidos_.clear();
    codEnsElegido_.clear();
    if (cmb_mod_cob->currentText().isEmpty() || lst_cursosinf->selectedItems().isEmpty())
        return;
    codEnsElegido_ = CodigoTipoEnsenanza(cmb_mod_cob->currentText(), *common::ConexionBD);
    // The list gives the position and cursos_ the data. The second bound keeps the index inside
    // the vector should the list ever be longer.
    for (int i = 0; i < lst_cursosinf->count() && i < static_cast<int>(cursos_.size()); ++i)
        if (lst_cursosinf->item(i)->isSelected())
            cursosElegidos_.push_back(cursos_[static_cast<size_t>(i)]);
}

// Switches the controls off for a run and on again after it. The grid is not among them, which is
// why EligeFila tests enCurso_ itself.
void Form_Informes2Fnza::habilitaAcciones(bool si)
{
    for (QWidget* w : std::initializer_list<QWidget*>{Btn_Generar_Cartas, Btn_impri_list, btn_can_cob, Frame_Cursos,
                                                       Cmb_mes_ref, Chk_IncluyeMes, Opt_Automatica, Opt_Manual,
                                                       Opt_Individual, Opt_PorCurso, Opt_Pantalla, Opt_Impresora})
        w->setEnabled(si);
    // The letters button has a state of its own, kept in the property "habilitado" because
    // disabling the button would lose it. When the property has never been set it reads as false,
    // so the button stays off.
    btn_impri_cartas->setEnabled(si && btn_impri_cartas->property("habilitado").toBool());
}

// Checks the choices, clears the last result, searches, and then writes one grid row per debtor
// while the window stays responsive. The month and its option are read before the run, so all of
// it uses the same values.
void Form_Informes2Fnza::GeneraCartas()
{
    // processEvents below can deliver another click before this call has ended; a second run would
    // clear the grid under the first.
    if (enCurso_)
        return;
    if (cmb_mod_cob->currentText().trimmed().isEmpty() || lst_cursosinf->selectedItems().isEmpty() ||
        Cmb_mes_ref->currentIndex() < 0) {
        platform::msgBox(QStringLiteral("Faltan opciones por seleccionar"), platform::Icon::Information);
        Cmb_mes_ref->setFocus();
        return;
    }
    const int indiceMes = Cmb_mes_ref->currentIndex();
    const bool incluye = Chk_IncluyeMes->isChecked();
    IniGrillaLista();
    // The earlier rows are gone with the grid: a run that fails from here on leaves nothing to print.
    listadas_ = 0;
    resultado_ = 0;
    Prgbar_Cob->setFormat(QStringLiteral("%p% Terminado"));
    Prgbar_Cob->setValue(0);
    // Must come before the selection is filled, which copies the code and courses it leaves in the
    // members.
    ArmaCursos();
    // Kept for the letters, which may be printed much later: they carry the month of this run even
    // if the picker has changed since.
    mesRef_ = EtiquetaMesReferencia(indiceMes, incluye);

    SeleccionCartasLegado sel;
    sel.codEns = codEnsElegido_;
    sel.cursos = cursosElegidos_;
    // The position in the picker is moved up by two: the first entry, index 0, is searched as 2,
    // and index 5 as 7.
    sel.mes = indiceMes + 2;
    sel.incluyeMes = incluye;
    sel.anno = common::loginState().AnnoActual;
    platform::Connection& cn = *common::ConexionBD;
    const std::vector<FilaCartaLegado> filas = ApoderadosCartasLegado(sel, cn);
    // The texts are read once for the whole run, and only when letters are assigned automatically;
    // in manual mode the letter columns stay blank.
    const std::vector<data::Comunicado> textos = Opt_Automatica->isChecked() ? TextosCartasLegado(cn)
                                                                             : std::vector<data::Comunicado>{};
    const bool automatica = Opt_Automatica->isChecked();

    // The rows are written one by one with the window answering between them: nothing else in the
    // window starts meanwhile.
    enCurso_ = true;
    // Saves the present state before habilitaAcciones turns the button off. A run that lists
    // nobody gives back this state; the first debtor found replaces it with true.
    btn_impri_cartas->setProperty("habilitado", btn_impri_cartas->isEnabled());
    habilitaAcciones(false);
    // Its destructor ends the run on each way out: the normal end, the early return and an
    // exception from the loop. Without it a failure would leave enCurso_ set and the window's
    // controls disabled for good. QPointer becomes null if the window is destroyed, and then
    // nothing is touched.
    struct Fin {
        QPointer<Form_Informes2Fnza> w;
        ~Fin()
        {
            if (!w)
                return;
            w->enCurso_ = false;
            w->habilitaAcciones(true);
        }
    } fin{this};
    QPointer<Form_Informes2Fnza> vivo(this);
    Prgbar_Cob->setMaximum(static_cast<int>(filas.size()));
    listadas_ = 0;
    Txt_NCartas->setText(QStringLiteral("0"));
    int procesadas = 0;
    for (const FilaCartaLegado& f : filas) {
        ++procesadas;
        // Only a positive balance gets a row: 120,000 due and 90,000 paid lists a debt of 30,000,
        // while 50,000 due and 50,000 paid is passed over. Both still move the progress bar.
        if (f.deuda.aPagar - f.deuda.pagado > 0) {
            // The grid grows by one row, but the data goes to row n, counted from 1. As nine blank
            // rows were there already, three debtors fill rows 1 to 3 of a grid whose last row is
            // 12. listadas_, not rows(), therefore tells where the data ends.
            Grd_Apod_Cob->setRows(Grd_Apod_Cob->rows() + 1);
            const int n = ++listadas_;
            const QStringList celdas{QString::number(n),
                                     f.curso,
                                     f.rut,
                                     f.nombre,
                                     common::Pesos(f.deuda.aPagar).textoMiles(),
                                     common::Pesos(f.deuda.pagado).textoMiles(),
                                     common::Pesos(f.deuda.aPagar - f.deuda.pagado).textoMiles(),
                                     QString::number(f.deuda.impagas)};
            for (int c = 0; c < celdas.size(); ++c)
                Grd_Apod_Cob->setTextMatrix(n, c, celdas[c]);
            // Has to follow the cells above, since CartaAutom reads the number of unpaid
            // instalments from column 7 of this row.
            if (automatica)
                CartaAutom(n, textos);
            Txt_NCartas->setText(QString::number(Txt_NCartas->text().toInt() + 1));
            // Only the property is set; the button itself comes on when Fin calls habilitaAcciones
            // at the end.
            btn_impri_cartas->setProperty("habilitado", true);
        }
        Prgbar_Cob->setValue(procesadas);
        QApplication::processEvents();
        // The events just handled may have destroyed the window. From that point no member can be
        // used, so the method leaves at once.
        if (!vivo)
            return;
    }
    // Set only when every row is written. Until then it is 0 and EligeFila ignores double clicks,
    // also after a run that failed halfway.
    resultado_ = listadas_;
    MuestraTextosEnteros(1, listadas_);
    // The letters' columns run past the window's opening width: it takes the work area's room.
    common::CreceHastaVerLaGrilla(this, Grd_Apod_Cob);
}

// For each row from desde to hasta, measures the wrapped text of every column and takes the
// tallest. Rows only grow here; they return to one line when IniGrillaLista rebuilds the grid. An
// empty range, as with no debtors, does nothing.
void Form_Informes2Fnza::MuestraTextosEnteros(int desde, int hasta)
{
    // A letter's body is a paragraph: its row grows to show it wrapped in its column.
    platform::FlexGrid* g = Grd_Apod_Cob;
    const QFontMetrics letra(g->font());
    for (int f = desde; f <= hasta && f < g->rows(); ++f) {
        int alto = 0;
        for (int c = g->fixedCols(); c < g->cols(); ++c) {
            const int ancho = g->columnWidth(c - g->fixedCols()) - 6;  // Qt's margins beside the text
            // A column of 6 pixels or less leaves no width to wrap in and is skipped. The very
            // tall rectangle lets the text take as many lines as it needs, and 4 pixels are added
            // to the height.
            if (ancho > 0)
                alto = std::max(alto, letra.boundingRect(QRect(0, 0, ancho, 100000), Qt::TextWordWrap, g->textMatrix(f, c))
                                          .height() + 4);
        }
        // The view counts rows without the heading, so grid row 1 is view row 0. setRowHeight
        // takes the grid's own row number and twips: 30 pixels at 96 dots per inch are 450.
        if (alto > g->QTableView::rowHeight(f - g->fixedRows()))
            g->setRowHeight(f, platform::FlexGrid::pixelsToTwips(alto, g->logicalDpiY()));
    }
}

// Picks the letter by the number of unpaid instalments shown in the row. When none fits, columns 8
// to 11 are left as they were, blank in a new run, and the user can still choose one by hand.
void Form_Informes2Fnza::CartaAutom(int fila, const std::vector<data::Comunicado>& textos)
{
    const std::optional<data::Comunicado> t = CartaAutomatica(textos, Grd_Apod_Cob->textMatrix(fila, 7).toInt());
    if (!t)
        return;
    Grd_Apod_Cob->setTextMatrix(fila, 8, t->descripcion);
    Grd_Apod_Cob->setTextMatrix(fila, 9, t->titulo);
    Grd_Apod_Cob->setTextMatrix(fila, 10, t->cuerpo);
    Grd_Apod_Cob->setTextMatrix(fila, 11, t->pie);
}

// Opens the letter panel for one row and remembers it in filaManual_ for AplicaTipo. Double clicks
// on the heading, during a run or before a finished one are ignored.
void Form_Informes2Fnza::EligeFila(int fila)
{
    if (enCurso_ || resultado_ < 1 || fila < 1 || fila >= Grd_Apod_Cob->rows())
        return;
    const std::optional<common::Pesos> deuda = montoGrilla(*Grd_Apod_Cob, fila, 6);
    // A blank row below the last debtor has no amount, so it gets the same message as a row
    // without debt.
    if (!deuda || deuda->valor() <= 0) {
        platform::msgBox(QStringLiteral("Apoderado Sin deuda a la fecha, imposible emitir carta"),
                         platform::Icon::Information);
        return;
    }
    // Changing the index from code does not fire activated, so eligeTipoCarta will not empty the
    // boxes; they are cleared here one by one.
    Cmb_Tipo_Cartas->setCurrentIndex(-1);
    Txt_Titulo->clear();
    Txt_Cuerpo->clear();
    Txt_Pie->clear();
    filaManual_ = fila;
    Chk_TodosCartas->setChecked(false);
    Frame_Cartas->adjustSize();
    Frame_Cartas->move((width() - Frame_Cartas->width()) / 2, (height() - Frame_Cartas->height()) / 2);
    Frame_Cartas->show();
    Frame_Cartas->raise();
    // Blocks the grid and the buttons while a letter is being chosen. The panel stays usable
    // because it is a child of the window and not of this frame; AplicaTipo and CancelaTipo must
    // enable the frame again.
    Frame_Principal->setEnabled(false);
}

// Loads the chosen letter into the boxes, reading it again from the database by its code. Nothing
// reaches the grid yet: the user may edit the text first, and AplicaTipo takes what the boxes
// hold.
void Form_Informes2Fnza::eligeTipoCarta()
{
    const int i = Cmb_Tipo_Cartas->currentIndex();
    if (i < 0)
        return;
    const std::optional<data::Comunicado> t =
        i < codigosCartas_.size() ? LeeComunicado(codigosCartas_[i], *common::ConexionBD) : std::nullopt;
    if (!t) {
        Txt_Titulo->clear();
        Txt_Cuerpo->clear();
        Txt_Pie->clear();
        Txt_CuotasMora->clear();
        return;
    }
    Txt_Titulo->setText(t->titulo);
    Txt_Cuerpo->setPlainText(t->cuerpo);
    Txt_Pie->setText(t->pie);
    Txt_CuotasMora->setText(QString::number(t->cuotasMora));
}

// Writes the panel's letter to the row clicked or, with the box ticked, to every listed row. The
// blank entry counts as a choice, so applying it with empty boxes removes a letter. With no choice
// the panel stays open after the message.
void Form_Informes2Fnza::AplicaTipo()
{
    if (Cmb_Tipo_Cartas->currentIndex() < 0) {
        platform::msgBox(QStringLiteral("Seleccione Tipo de Carta"), platform::Icon::Information);
        return;
    }
    Frame_Cartas->hide();
    Frame_Principal->setEnabled(true);
    // Both ends come from the same box: with 25 guardians listed and row 4 clicked, the range is 1
    // to 25 when ticked and 4 to 4 otherwise. The blank rows after listadas_ are never written.
    const int desde = Chk_TodosCartas->isChecked() ? 1 : filaManual_;
    const int hasta = Chk_TodosCartas->isChecked() ? listadas_ : filaManual_;
    for (int f = desde; f <= hasta; ++f) {
        Grd_Apod_Cob->setTextMatrix(f, 8, Cmb_Tipo_Cartas->currentText());
        Grd_Apod_Cob->setTextMatrix(f, 9, Txt_Titulo->text());
        Grd_Apod_Cob->setTextMatrix(f, 10, Txt_Cuerpo->toPlainText());
        Grd_Apod_Cob->setTextMatrix(f, 11, Txt_Pie->text());
    }
    MuestraTextosEnteros(desde, hasta);
    Grd_Apod_Cob->update();
}

// Closes the panel without touching the grid; the row keeps the letter it had.
void Form_Informes2Fnza::CancelaTipo()
{
    Frame_Cartas->hide();
    Frame_Principal->setEnabled(true);
}

void Form_Informes2Fnza::ImprimeCartas()
{
    // The button stays on after a run that listed nobody: it says so rather than print no letter.
    if (!enCurso_ && listadas_ == 0) {
        platform::msgBox(QStringLiteral("No hay cartas que imprimir: la última generación no listó apoderados con deuda."),
                         platform::Icon::Information);
        return;
    }
    imprime(true);
}

void Form_Informes2Fnza::ImprimeListado() { imprime(false); }

// Prints what the grid holds now, including letters changed by hand, without searching again. The
// folder, the temporary database and its table must exist before the rows are copied, and the rows
// must be there before the report runs.
void Form_Informes2Fnza::imprime(bool cartas)
{
    if (enCurso_)
        return;
    const QString ruta = informes2Scratch();
    // Creates the folder if it is not there. Slashes are used because they are the separator Qt
    // works with when it splits a path.
    QDir().mkpath(QFileInfo(QString(ruta).replace(QLatin1Char('\\'), QLatin1Char('/'))).absolutePath());
    common::CreaBaseTemporal(ruta);
    common::CreaTablaTemporal(ruta, QStringLiteral("Detalles"), cartas ? QStringLiteral("13,10") : QStringLiteral("12,10"));
    // The templates read the amounts with their thousands as the grid shows them.
    common::CopiaGrillaTemporal(*Grd_Apod_Cob, listadas_, QStringLiteral("\\rpt\\KalTemp.mdb"), QStringLiteral("Detalles"));
    const common::DatosEstablecimiento e = common::LeeDatosEstablecimiento(*common::ConexionBD);
    auto& cr = common::CrystalReport();
    // A named local lives until the method returns, after the report has run and the notice has
    // been given; as an unnamed temporary it would be gone at the end of this line.
    const common::LimpiaAlTerminar limpia(cr, 20);
    const QString titulo = cartas ? QStringLiteral("Cartas de Cobranza") : QStringLiteral("Listado de Apoderados Morosos");
    cr.setWindowTitle(titulo);
    cr.setFormula(0, QStringLiteral("nomcol = '") + e.nombre + QLatin1Char('\''));
    cr.setFormula(1, QStringLiteral("dircol = '") + e.direccion + QLatin1Char('\''));
    cr.setFormula(2, QStringLiteral("comunacol = '") + e.localidad + QLatin1Char('\''));
    cr.setFormula(3, QStringLiteral("hora = '") + QTime::currentTime().toString(QStringLiteral("HH:mm:ss")) + QLatin1Char('\''));
    // From formula 4 on the two reports differ. The letters take the month label saved by
    // GeneraCartas, while the list takes the teaching type and the month from the pickers as they
    // stand when printing.
    if (cartas) {
        cr.setFormula(4, QStringLiteral("MesRef = '") + mesRef_ + QLatin1Char('\''));
    } else {
        cr.setFormula(4, QStringLiteral("titulo = '") + titulo.toUpper() + QLatin1Char('\''));
        cr.setFormula(5, QStringLiteral("modalidad = '") + cmb_mod_cob->currentText() + QLatin1Char('\''));
        cr.setFormula(6, QStringLiteral("mesref = '") + Cmb_mes_ref->currentText() + QLatin1Char('\''));
    }
    cr.setReportFileName(common::rutaAplicacion() +
                         (cartas ? QStringLiteral("\\rpt\\cartacob.rpt") : QStringLiteral("\\rpt\\ListaCob.rpt")));
    cr.setDataFile(0, ruta);
    cr.setWindowState(platform::report::ReportControl::Maximized);
    // The staged rows are the report's rows: no selection left from another report applies.
    cr.setSelectionFormula(QString());
    // Comes last: the file, the data, the formulas and the selection must all be in place before
    // the report is run.
    cr.setAction(1);
    // Sent to the printer, nothing shows on the screen: the user is told what went and where.
    if (Opt_Impresora->isChecked()) {
        // The singular is written out for exactly one, so the notice reads "1 carta" but "2
        // cartas", and "0 apoderados" for an empty list.
        const QString cuantos = cartas ? (listadas_ == 1 ? QStringLiteral("1 carta") : QStringLiteral("%1 cartas").arg(listadas_))
                                       : (listadas_ == 1 ? QStringLiteral("1 apoderado")
                                                         : QStringLiteral("%1 apoderados").arg(listadas_));
        common::AvisaInformeImpreso(cr, cuantos);
    }
}

}  // namespace kalmeo::finance
