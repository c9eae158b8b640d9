/*
 * Runs the window that enrols active students for the year after the one in their grid row, or
 * withdraws that enrolment. Three search modes (student, guardian, course) fill Grid1 with the
 * same twelve columns. Choosing a row goes through Grid1_SelChange, which reads the student into
 * lectura_, lets DecidePanelReinscripcion decide the panel and has aplicaPanel write it to the
 * widgets. Saving gathers row and panel into a SolicitudReinscripcion, takes it through a chain of
 * checks that may stop it, and hands it to the plain or the campus save. Flag_Carga is the shared
 * guard: code that changes widgets raises it so that their handlers do not search or query.
 */
#include "students/enrolment/ui/form_matr_alu_act_prox_agno.h"

#include "common/login_state.h"
#include "common/lookups.h"
#include "common/ui/apertura_cheques.h"
#include "common/ui/selector_curso_ui.h"
#include "finance/shared/error_finanzas.h"
#include "data/matriculas.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/grid.h"
#include "students/admissions/ui/ficha_ui.h"
#include "students/enrolment/reinscripcion.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kalmeo::students {

using platform::Answer;
using platform::Icon;

namespace {

platform::Connection& cnReins()
{
    return common::mainConnection();
}

// The year boxes are editable, so their text can be anything. Spaces around the number are
// accepted (" 2024 " gives 2024); empty or non-numeric text gives 0.
int agnoDeTextoReins(const QString& texto)
{
    bool ok = false;
    const int v = texto.trimmed().toInt(&ok);
    return ok ? v : 0;
}

// Widths per mode (twips; -1 fits the heading).
constexpr std::array<int, 12> kAnchosPorAlumno{350, 0, 1000, 0, -1, 0, 0, -1, 0, 0, 3000, -1};
// The guardian's columns 10 and 11 get width 0 here because Btn_Ver_Apoderado_Click writes name
// and RUT in the title of Frame3. Columns 5, 6, 8 and 9 are at 0 in the three modes, yet they hold
// the Cod_ens, Num_gra, AgnoMat and Cod Jornada that solicitudDeFila reads back.
constexpr std::array<int, 12> kAnchosPorApoderado{350, 3000, 1000, 0, -1, 0, 0, -1, 0, 0, 0, 0};
// Column 7, the current course, is also at 0 here: the title built by Btn_Ver_Lista_Click already
// names it.
constexpr std::array<int, 12> kAnchosPorCurso{350, 3000, 1000, 0, -1, 0, 0, 0, 0, 0, 3000, -1};
// The headings are separated by "|", with the alignment mark in front of each. Their order has to
// stay the same in the three formats, the width arrays and the cells of AgregaFilasAlumno, since
// the rest of the window reads the cells by column number.
const char* const kFormatoPorAlumno = "^Nº|>Nombre Alumno|^Rut Alumno|^Fecha Mat.|^Reserva|>Cod_ens|>Num_gra|^Curso "
                                      "Actual|>AgnoMat|>Cod Jornada|<Apoderado|^Rut Apoderado";
const char* const kFormatoPorApoderado = "^Nº|<Nombre Alumno|^Rut Alumno|^Fecha Mat.|^Reserva|>Cod_ens|>Num_gra|^Curso "
                                         "Actual|>AgnoMat|>Cod Jornada|>Apoderado|>Rut Apoderado";
const char* const kFormatoPorCurso = "^Nº|<Nombre Alumno|^Rut Alumno|^Fecha Mat.|^Reserva|>Cod_ens|>Num_gra|^Curso "
                                     "Actual|>AgnoMat|>Cod Jornada|<Apoderado|^Rut Apoderado";

// A suggestion list drops down over the grid's top under its box.
// A search frame, by student or by guardian: name and RUN boxes over their suggestion lists, the year
// and its "Ver".
void disponeBusquedaReins(QWidget* marco, const QString& tituloAnno, QLineEdit* nombre, QLineEdit* run, QComboBox* anno,
                          QPushButton* ver, QListWidget* porNombre, QListWidget* porRun)
{
    // Headings go in row 0, boxes in row 1 and each suggestion list in row 2 under its own box. A
    // hidden list takes no room in the layout, so the frame grows when suggestions appear.
    auto* g = new QGridLayout(marco);
    g->addWidget(new QLabel(QStringLiteral("Nombre"), marco), 0, 0);
    g->addWidget(new QLabel(QStringLiteral("Run"), marco), 0, 1);
    g->addWidget(new QLabel(tituloAnno, marco), 0, 2);
    g->addWidget(nombre, 1, 0);
    g->addWidget(run, 1, 1);
    g->addWidget(anno, 1, 2);
    g->addWidget(ver, 1, 3);
    g->addWidget(porNombre, 2, 0);
    g->addWidget(porRun, 2, 1);
}

// The list starts hidden; the textChanged handlers of the constructor show it and tomaSugerencia
// hides it again. The height limit keeps a long list from pushing the grid down.
QListWidget* listaSugerencias(QWidget* padre, const char* nombre)
{
    auto* l = crea<QListWidget>(padre, nombre);
    l->setMaximumHeight(120);
    l->hide();
    return l;
}

}  // namespace

// Builds the widgets, then connects them, then fills them. The variant is fixed for the life of
// the window: Campus gets another object name, hides scholarship and payment, and adds the widgets
// of creaPanelCampus.
Form_Matr_Alu_Act_Prox_Agno::Form_Matr_Alu_Act_Prox_Agno(QWidget* parent, VarianteReinscripcion variante)
    : QWidget(parent), variante_(variante)
{
    const bool campus = variante == VarianteReinscripcion::Campus;
    setObjectName(campus ? QStringLiteral("Form_Matr_Alu_Act_Prox_Agno_tol") : QStringLiteral("Form_Matr_Alu_Act_Prox_Agno"));
    setWindowTitle(campus ? QStringLiteral("Matricula de Alumnos Activos para el proximo año")
                          : QStringLiteral("Matricula de Alumnos Activos para el Próximo Año"));

    auto* Frame2 = crea<QGroupBox>(this, "Frame2", QStringLiteral("Seccionar"));
    auto* v2 = new QVBoxLayout(Frame2);
    const char* const textosModo[] = {"Por Curso", "Por Apoderado", "Por Alumno"};
    // Counting down puts "Por Alumno" on top while the index keeps its meaning: 0 course, 1
    // guardian, 2 student. Option1_Click and modoActual depend on these indices.
    for (int i : {2, 1, 0}) {
        Option1[i] = crea<QRadioButton>(Frame2, "Option1", QString::fromUtf8(textosModo[i]));
        Option1[i]->setProperty("indice", i);
        v2->addWidget(Option1[i]);
        // The signal is clicked and not toggled, so a setChecked from code does not change the
        // mode by itself.
        connect(Option1[i], &QRadioButton::clicked, this, [this, i] { Option1_Click(i); });
    }

    Frame4 = crea<QGroupBox>(this, "Frame4", QStringLiteral("Selección por Alumno"));
    Text1 = crea<QLineEdit>(Frame4, "Text1");
    Text2 = crea<QLineEdit>(Frame4, "Text2");
    Combo2 = crea<QComboBox>(Frame4, "Combo2");
    Combo2->setEditable(true);
    Btn_Ver_Alumno = crea<QPushButton>(Frame4, "Btn_Ver_Alumno", QStringLiteral("Ver"));
    List1 = listaSugerencias(Frame4, "List1");
    List2 = listaSugerencias(Frame4, "List2");
    disponeBusquedaReins(Frame4, QStringLiteral("Año"), Text1, Text2, Combo2, Btn_Ver_Alumno, List1, List2);

    Frame5 = crea<QGroupBox>(this, "Frame5", QStringLiteral("Selección por Apoderado"));
    Text3 = crea<QLineEdit>(Frame5, "Text3");
    Text4 = crea<QLineEdit>(Frame5, "Text4");
    Combo1 = crea<QComboBox>(Frame5, "Combo1");
    Combo1->setEditable(true);
    Btn_Ver_Apoderado = crea<QPushButton>(Frame5, "Btn_Ver_Apoderado", QStringLiteral("Ver"));
    List3 = listaSugerencias(Frame5, "List3");
    List4 = listaSugerencias(Frame5, "List4");
    disponeBusquedaReins(Frame5, QStringLiteral("Año Actual"), Text3, Text4, Combo1, Btn_Ver_Apoderado, List3, List4);

    // Years from 2005 to the working year, written bare; the letter switch off as the window opens,
    // a tick loading the letters at once.
    common::PerfilSelectorCursoUi perfilCurso;
    perfilCurso.titulo = QStringLiteral("Selección por Curso");
    perfilCurso.etiquetaAgno = QStringLiteral("Año Actual");
    perfilCurso.letraVisible = true;
    perfilCurso.ensenanzaSinClave = true;
    perfilCurso.textos = {.primerAgno = 2005, .prefijoNumero = QString(), .nivelSoloConLetra = true,
                          .letraInicial = false, .letraInmediata = true};
    Frame1 = new common::SelectorCursoUi(common::FuenteSelectorCursoBD(cnReins()), perfilCurso, this);
    // The selector owns these widgets. The window keeps pointers to them so that its own handlers
    // can read the course directly.
    IC_Agno = Frame1->IC_Agno;
    IC_Ensenanza = Frame1->IC_Ensenanza;
    IC_Nivel = Frame1->IC_Nivel;
    IC_Letra = Frame1->IC_Letra;
    Check_Letra = Frame1->Check_Letra;
    IC_Filtro = crea<QComboBox>(Frame1, "IC_Filtro");
    Btn_Ver_Lista = crea<QPushButton>(Frame1, "Btn_Ver_Lista", QStringLiteral("Ver"));
    // The cast is not checked: it relies on SelectorCursoUi laying itself out with a QFormLayout.
    // Another layout there requires a change here.
    auto* f1 = static_cast<QFormLayout*>(Frame1->layout());
    f1->addRow(QStringLiteral("Filtro"), IC_Filtro);
    f1->addRow(Btn_Ver_Lista);

    Frame3 = crea<QGroupBox>(this, "Frame3", QString());
    Grid1 = crea<platform::FlexGrid>(Frame3, "Grid1");
    Grid1->setMinimumSize(200, 120);
    (new QVBoxLayout(Frame3))->addWidget(Grid1);
    PBar = crea<QProgressBar>(this, "PBar");
    Frame6 = crea<QWidget>(this, "Frame6");
    Command2 = crea<QPushButton>(Frame6, "Command2", QStringLiteral("Limpiar"));
    Command3 = crea<QPushButton>(Frame6, "Command3", QStringLiteral("Salir"));
    auto* h6 = new QHBoxLayout(Frame6);
    h6->addWidget(Command2);
    h6->addWidget(Command3);

    // The student panel.
    Frame8 = crea<QGroupBox>(this, "Frame8", QStringLiteral("Alumno:"));
    Text5 = crea<QLineEdit>(Frame8, "Text5");
    Text6 = crea<QLineEdit>(Frame8, "Text6");
    Text5->setReadOnly(true);
    Text6->setReadOnly(true);
    Frame11 = crea<QGroupBox>(Frame8, "Frame11", QStringLiteral("Matricular"));
    Check_confirma = crea<QCheckBox>(Frame11, "Check_confirma", QStringLiteral("Matricular"));
    Check_Mat = crea<QCheckBox>(Frame11, "Check_Mat", QStringLiteral("Creación de cargos"));
    Chk_Repite = crea<QCheckBox>(Frame11, "Chk_Repite", QStringLiteral("Repitente"));
    DTP_Fec_Mat = crea<QDateEdit>(Frame11, "DTP_Fec_Mat");
    DTP_Fec_Mat->setCalendarPopup(true);
    DTP_Fec_Mat->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    auto* g11 = new QGridLayout(Frame11);
    g11->addWidget(Check_confirma, 0, 0);
    g11->addWidget(Check_Mat, 0, 1);
    g11->addWidget(Chk_Repite, 1, 0);
    g11->addWidget(DTP_Fec_Mat, 1, 1);
    Frame9 = crea<QGroupBox>(Frame8, "Frame9", QStringLiteral("Beca"));
    auto* v9 = new QVBoxLayout(Frame9);
    const char* const textosBeca[] = {"Sin Beca", "Beca 50%", "Beca 100%"};
    for (int i = 0; i < 3; ++i) {
        Option2[i] = crea<QRadioButton>(Frame9, "Option2", QString::fromUtf8(textosBeca[i]));
        Option2[i]->setProperty("indice", i);
        v9->addWidget(Option2[i]);
        // The toggled signal also fires when code ticks an option, which Option2_Click needs for
        // its effect on the payment group. While Flag_Carga is up, the panel is being loaded and
        // the handler must stay out. The switch-off of an option is ignored.
        connect(Option2[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on && !Flag_Carga)
                Option2_Click(i);
        });
    }
    Frame10 = crea<QGroupBox>(Frame8, "Frame10", QStringLiteral("Forma de Pago"));
    auto* g10 = new QGridLayout(Frame10);
    const char* const textosPago[] = {"No Paga", "Cuponera", "Contado", "Cheque"};
    const char* const notasPago[] = {"", "(0% Descuento)", "(6% Descuento)", "(0% Descuento)"};
    // Grid rows by payment index: "Cheque" (3) goes to row 2 and "Contado" (2) to row 3, so that
    // Frame_contado in row 4 opens right under "Contado". The indices themselves must not move,
    // because they are what Btn_Guardar_Cambios_Click sends as pago.
    const int filaPago[] = {0, 1, 3, 2};
    for (int i = 0; i < 4; ++i) {
        Option3[i] = crea<QRadioButton>(Frame10, "Option3", QString::fromUtf8(textosPago[i]));
        Option3[i]->setProperty("indice", i);
        g10->addWidget(Option3[i], filaPago[i], 0);
        g10->addWidget(new QLabel(QString::fromUtf8(notasPago[i]), Frame10), filaPago[i], 1);
        connect(Option3[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on && !Flag_Carga)
                Option3_Click(i);
        });
    }
    Frame_contado = crea<QGroupBox>(Frame10, "Frame_contado", QStringLiteral("Contado cancelado con"));
    Option4 = crea<QRadioButton>(Frame_contado, "Option4", QStringLiteral("Cheque"));
    Option5 = crea<QRadioButton>(Frame_contado, "Option5", QStringLiteral("Transferencia"));
    auto* hc = new QHBoxLayout(Frame_contado);
    hc->addWidget(Option4);
    hc->addWidget(Option5);
    g10->addWidget(Frame_contado, 4, 0, 1, 2);
    Btn_Guardar_Cambios = crea<QPushButton>(Frame8, "Btn_Guardar_Cambios", QStringLiteral("Guardar"));
    // Scholarship and payment side by side, so that the panel fits a small work area.
    auto* v8 = new QGridLayout(Frame8);
    v8->addWidget(Text5, 0, 0);
    v8->addWidget(Text6, 0, 1);
    v8->addWidget(Frame11, 1, 0, 1, 2);
    v8->addWidget(Frame9, 2, 0);
    v8->addWidget(Frame10, 2, 1);
    // The campus panel takes rows 4 and 5 for its three payment boxes, so its button goes to row
    // 6.
    v8->addWidget(Btn_Guardar_Cambios, campus ? 6 : 3, 0, 1, 2);
    // The options of a group may all be off: each group is exclusive by hand.
    for (auto* o : Option2)
        o->setAutoExclusive(false);
    // Qt refuses to untick the checked radio of an auto-exclusive group, so with it on,
    // LimpiaPanelAlumno could not leave a group empty. Option2_Click and Option3_Click do the
    // unticking of the others instead.
    for (auto* o : Option3)
        o->setAutoExclusive(false);

    // Has to come after Frame8 has its grid layout, because creaPanelCampus adds its boxes to that
    // layout. The scholarship and payment frames still exist here, only hidden, so shared code
    // such as aplicaPanel can write to them.
    if (campus) {
        Check_Mat->setText(QStringLiteral("Considerar Para Matricula"));
        Frame9->hide();
        Frame10->hide();
        creaPanelCampus();
    }

    auto* arriba = new QHBoxLayout;
    arriba->addWidget(Frame2);
    arriba->addWidget(Frame4, 1);
    arriba->addWidget(Frame5, 1);
    arriba->addWidget(Frame1, 1);
    auto* medio = new QGridLayout;
    medio->addWidget(Frame3, 0, 0);
    medio->addWidget(Frame8, 0, 1);
    // creaPanelCampus is what sets frm_Descuentos, so this test picks out the campus window.
    if (frm_Descuentos)
        medio->addWidget(frm_Descuentos, 0, 2);
    medio->addWidget(PBar, 1, 0);
    medio->addWidget(Frame6, 1, 1);
    medio->setColumnStretch(0, 3);
    auto* todo = new QVBoxLayout(this);
    todo->addLayout(arriba);
    todo->addLayout(medio, 1);

    // Wraps the search of a box so that it runs for typed text. Empty text is ignored because
    // there is nothing to look for, and changes made under Flag_Carga because the code is filling
    // the box itself.
    auto alCambiar = [this](QLineEdit* caja, auto buscar) {
        connect(caja, &QLineEdit::textChanged, this, [this, buscar](const QString& t) {
            if (Flag_Carga || t.isEmpty())
                return;
            buscar(t);
        });
    };
    for (QLineEdit* caja : {Text1, Text2, Text3, Text4})
        Mayusculas(caja);
    // The list opens just when there are matches and closes its neighbour, so the two do not stand
    // open together. "Ver" goes off because the typed text no longer belongs to the person in the
    // other box; tomaSugerencia turns it on again.
    alCambiar(Text1, [this](const QString& t) {
        const QStringList l = BuscaNombresReinscripcion(t, cnReins());
        llenaLista(List1, l);
        if (!l.isEmpty()) {
            List1->show();
            List2->hide();
        }
        Btn_Ver_Alumno->setEnabled(false);
    });
    alCambiar(Text2, [this](const QString& t) {
        const QStringList l = BuscaRunsReinscripcion(t, cnReins());
        llenaLista(List2, l);
        if (!l.isEmpty()) {
            List2->show();
            List1->hide();
        }
        Btn_Ver_Alumno->setEnabled(false);
    });
    // The guardian lists open on any typed text, with or without matches.
    alCambiar(Text3, [this](const QString& t) {
        llenaLista(List3, BuscaNombresApoderadoReins(t, cnReins()));
        List3->show();
        List4->hide();
        Btn_Ver_Apoderado->setEnabled(false);
    });
    alCambiar(Text4, [this](const QString& t) {
        llenaLista(List4, BuscaRutsApoderadoReins(t, cnReins()));
        List4->show();
        List3->hide();
        Btn_Ver_Apoderado->setEnabled(false);
    });
    connect(List1, &QListWidget::itemDoubleClicked, this, [this] { List1_DblClick(); });
    connect(List2, &QListWidget::itemDoubleClicked, this, [this] { List2_DblClick(); });
    connect(List3, &QListWidget::itemDoubleClicked, this, [this] { List3_DblClick(); });
    connect(List4, &QListWidget::itemDoubleClicked, this, [this] { List4_DblClick(); });
    connect(Btn_Ver_Alumno, &QPushButton::clicked, this, [this] { Btn_Ver_Alumno_Click(); });
    connect(Btn_Ver_Apoderado, &QPushButton::clicked, this, [this] { Btn_Ver_Apoderado_Click(); });
    connect(Btn_Ver_Lista, &QPushButton::clicked, this, [this] { Btn_Ver_Lista_Click(); });
    // A new year reloads the rows at once when a student is already given. The activated signal
    // comes from the user's choice, so CargaAgnosSeleccion can set the index without starting a
    // query.
    connect(Combo2, qOverload<int>(&QComboBox::activated), this, [this] {
        if (!Text1->text().isEmpty() && !Text2->text().isEmpty())
            Btn_Ver_Alumno_Click();
    });
    connect(Combo1, qOverload<int>(&QComboBox::activated), this, [this] {
        if (!Text3->text().isEmpty() && !Text4->text().isEmpty())
            Btn_Ver_Apoderado_Click();
    });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { close(); });
    // This also answers to moves made by code; AgregaFilasAlumno raises Flag_Carga so that filling
    // the grid does not read a panel for each row it adds.
    connect(Grid1, &platform::FlexGrid::currentCellChanged, this, [this] { Grid1_SelChange(); });
    // Both ticks use clicked, which setChecked does not emit. That lets Check_Mat_Click and
    // Check_confirma_Click set each other's box without calling each other in a loop.
    connect(Check_Mat, &QCheckBox::clicked, this, [this] { Check_Mat_Click(); });
    connect(Check_confirma, &QCheckBox::clicked, this, [this] { Check_confirma_Click(); });
    connect(Btn_Guardar_Cambios, &QPushButton::clicked, this, [this] { Btn_Guardar_Cambios_Click(); });

    // Opening.
    CargaFiltro();
    Frame1->Carga(common::loginState().AnnoActual.toInt());
    CargaAgnosSeleccion();
    for (QLineEdit* caja : {Text1, Text2, Text3, Text4})
        caja->clear();
    // setChecked does not emit clicked, so Option1_Click does not run and MuestraSeleccion is
    // called by hand to bring frames and grid to the student mode.
    Option1[2]->setChecked(true);
    MuestraSeleccion(QStringLiteral("alumno"));
    Frame_contado->hide();
    // The panel stays locked until Grid1_SelChange finds a row that may be worked on and
    // aplicaPanel opens it.
    for (QWidget* w : std::initializer_list<QWidget*>{Frame8, Frame9, Frame10, Frame11, Btn_Guardar_Cambios})
        w->setEnabled(false);
    Check_Mat->setEnabled(false);
    if (campus) {
        frm_Descuentos->setEnabled(false);
        // The setters on an item already in the list emit itemChanged; with the flag up, the fill
        // does not start the conflict check.
        Flag_Carga = true;
        try {
            for (const DescuentoReins& d : DescuentosReinscripcion(cnReins())) {
                auto* item = new QListWidgetItem(d.nombre, lst_descuentos_nombre);
                // The id travels in the item itself and guardaCampus reads it back from
                // Qt::UserRole, so the shown name is free text.
                item->setData(Qt::UserRole, d.id);
                item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
                item->setCheckState(Qt::Unchecked);
                // Name and conflict are added in the same pass, so row i of the hidden list is
                // always the conflict text of discount i. Sorting or removing in one list alone
                // would break lst_descuentos_nombre_ItemCheck.
                lst_descuentos_conflicto->addItem(d.conflicto);
            }
        } catch (const platform::DbError& e) {
            platform::msgBox(e.message(), Icon::Critical, QStringLiteral("Error"));
        }
        Flag_Carga = false;
        cmb_tp_mensualidad->addItems({QStringLiteral("Cuponera"), QStringLiteral("Cheques"), QStringLiteral("Debito"),
                                      QStringLiteral("Credito"), QStringLiteral("Transferencia"), QStringLiteral("Efectivo")});
        // Qt selects the first item added to an empty combo, so the index is reset: the user must
        // make the choice and "Cuponera" is not taken by default.
        cmb_tp_mensualidad->setCurrentIndex(-1);
    }
}

// Adds the campus boxes to Frame8 and creates the discount frame. Needs Frame8 to have its
// QGridLayout already, since the cast below is not checked.
void Form_Matr_Alu_Act_Prox_Agno::creaPanelCampus()
{
    auto* v8 = static_cast<QGridLayout*>(Frame8->layout());
    // Returns the frame together with its combo: the frame goes into the grid, the combo into a
    // member. The combos are editable, so later code reads their text and not their index.
    auto combo = [this](const char* marco, const QString& titulo, const char* nombre) {
        auto* f = crea<QGroupBox>(Frame8, marco, titulo);
        auto* c = crea<QComboBox>(f, nombre);
        c->setEditable(true);
        (new QVBoxLayout(f))->addWidget(c);
        return std::pair{f, c};
    };
    const auto [fValor, valor] = combo("frm_valor_matricula", QStringLiteral("Valor matricula"), "cb_valor_matricula");
    const auto [fPago, pago] = combo("frm_forma_pago", QStringLiteral("Tipo de Pago Matricula"), "cbx_forma_pago");
    const auto [fMens, mens] = combo("frm_tp_mensualidad", QStringLiteral("Tipo de Pago Mensualidades"), "cmb_tp_mensualidad");
    cb_valor_matricula = valor;
    cbx_forma_pago = pago;
    cmb_tp_mensualidad = mens;
    cbx_forma_pago->addItems({QStringLiteral("Cheques"), QStringLiteral("Efectivo"), QStringLiteral("Transferencia"),
                              QStringLiteral("Credito"), QStringLiteral("Debito"), QStringLiteral("Cuponera")});
    cbx_forma_pago->setCurrentIndex(-1);
    v8->addWidget(fValor, 4, 0, 1, 2);
    v8->addWidget(fPago, 5, 0);
    v8->addWidget(fMens, 5, 1);

    // The parent is the window and not Frame8, because the discounts take a column of their own
    // and are enabled apart from the student panel, through p.descuentos.
    frm_Descuentos = crea<QGroupBox>(this, "frm_Descuentos", QStringLiteral("Descuentos"));
    lst_descuentos_nombre = crea<QListWidget>(frm_Descuentos, "lst_descuentos_nombre");
    lst_descuentos_conflicto = crea<QListWidget>(frm_Descuentos, "lst_descuentos_conflicto");
    // This list is a data store in step with the visible one and is not meant to be seen.
    lst_descuentos_conflicto->hide();
    auto* vd = new QVBoxLayout(frm_Descuentos);
    vd->addWidget(lst_descuentos_nombre);
    vd->addWidget(new QLabel(QStringLiteral("Presionar CTRL para seleccionar multiples descuentos"), frm_Descuentos));
    connect(lst_descuentos_nombre, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        if (!Flag_Carga)
            lst_descuentos_nombre_ItemCheck(lst_descuentos_nombre->row(item));
    });
}

// Checks a discount as soon as it is ticked against the others already ticked, and takes the tick
// back if they clash. Unticking cannot create a clash, so it returns early.
void Form_Matr_Alu_Act_Prox_Agno::lst_descuentos_nombre_ItemCheck(int indice)
{
    QListWidgetItem* actual = lst_descuentos_nombre->item(indice);
    if (!actual || actual->checkState() != Qt::Checked)
        return;
    // Both vectors run over the same rows, so indice points to the same discount in each of them.
    // A negative result of ConflictoDescuentoReins means no clash.
    std::vector<QString> conflictos;
    std::vector<bool> marcados;
    for (int i = 0; i < lst_descuentos_nombre->count(); ++i) {
        conflictos.push_back(lst_descuentos_conflicto->item(i) ? lst_descuentos_conflicto->item(i)->text() : QString());
        marcados.push_back(lst_descuentos_nombre->item(i)->checkState() == Qt::Checked);
    }
    if (ConflictoDescuentoReins(conflictos, marcados, indice) < 0)
        return;
    platform::msgBox(QStringLiteral("Existe descompatibilidad entre los descuentos seleccionador. Vuelva a intentar"),
                     Icon::Warning, QString());
    // Taking the tick back emits itemChanged again; the flag keeps that change from coming back
    // into this check.
    Flag_Carga = true;
    actual->setCheckState(Qt::Unchecked);
    Flag_Carga = false;
}

void Form_Matr_Alu_Act_Prox_Agno::llenaLista(QListWidget* lista, const QStringList& items)
{
    lista->clear();
    lista->addItems(items);
}

// The second value of each item is the key that Btn_Ver_Lista_Click compares. The visible words
// can change, but "mat" and "sin" must match there.
void Form_Matr_Alu_Act_Prox_Agno::CargaFiltro()
{
    IC_Filtro->clear();
    IC_Filtro->addItem(QStringLiteral("Todos"), QStringLiteral("all"));
    IC_Filtro->addItem(QStringLiteral("Matriculados"), QStringLiteral("mat"));
    IC_Filtro->addItem(QStringLiteral("Sin Matricula"), QStringLiteral("sin"));
    IC_Filtro->setCurrentIndex(0);
}

// Fills both year boxes from 2005 to the working year and selects the last: with 2008 they hold
// 2005, 2006, 2007 and 2008. A working year that is empty or before 2005 still leaves one item,
// 2005, so the index is valid.
void Form_Matr_Alu_Act_Prox_Agno::CargaAgnosSeleccion()
{
    const int actual = std::max(2005, common::loginState().AnnoActual.toInt());
    for (QComboBox* c : {Combo2, Combo1}) {
        c->clear();
        for (int a = 2005; a <= actual; ++a)
            c->addItem(QString::number(a));
        c->setCurrentIndex(c->count() - 1);
    }
}

// With neither course nor guardian ticked the answer is "alumno", the mode in which the window
// opens.
QString Form_Matr_Alu_Act_Prox_Agno::modoActual() const
{
    return Option1[0]->isChecked() ? QStringLiteral("curso")
           : Option1[1]->isChecked() ? QStringLiteral("apoderado")
                                     : QStringLiteral("alumno");
}

// Brings Grid1 back to one heading row and one empty row, the state that AgregaFilasAlumno expects
// to start from. It also wipes the title of Frame3, so callers set their title after this call.
void Form_Matr_Alu_Act_Prox_Agno::preparaGrilla(const char* formato, const std::array<int, 12>& anchos)
{
    Frame3->setTitle(QString());
    Grid1->setRows(2);
    Grid1->setCols(12);
    Grid1->setFixedRows(1);
    Grid1->setFixedCols(1);
    // Shrinking to two rows can leave the text of the former first row in place. It has to go,
    // because an empty cell 0 is how the window recognises a row without a student.
    for (int c = 0; c < 12; ++c)
        Grid1->setTextMatrix(1, c, QString());
    Grid1->setFormatString(QString::fromUtf8(formato));
    for (int c = 0; c < 12; ++c) {
        // The heading measured here is written by setFormatString, which therefore has to run
        // before this loop. The measure is in pixels and the width in twips: a heading of 80
        // pixels gets 80 * 15 + 240 = 1440.
        const int ancho = anchos[c] >= 0 ? anchos[c]
                                         : Grid1->fontMetrics().horizontalAdvance(Grid1->textMatrix(0, c)) * 15 + 240;
        Grid1->setColWidth(c, ancho);
    }
}

// Shows the search frame of the mode and empties the grid for it. The "Ver" of student and
// guardian starts off, since it needs a suggestion taken first; the one for courses can be used at
// once because the selector always offers its own values.
void Form_Matr_Alu_Act_Prox_Agno::MuestraSeleccion(const QString& modo)
{
    Frame1->setVisible(modo == QLatin1String("curso"));
    Frame5->setVisible(modo == QLatin1String("apoderado"));
    Frame4->setVisible(modo == QLatin1String("alumno"));
    if (modo == QLatin1String("curso")) {
        preparaGrilla(kFormatoPorCurso, kAnchosPorCurso);
    } else if (modo == QLatin1String("apoderado")) {
        preparaGrilla(kFormatoPorApoderado, kAnchosPorApoderado);
        Btn_Ver_Apoderado->setEnabled(false);
    } else {
        Btn_Ver_Alumno->setEnabled(false);
        preparaGrilla(kFormatoPorAlumno, kAnchosPorAlumno);
    }
}

// Changes the search mode and drops whatever belonged to the former one: texts, suggestions, rows
// and student panel.
void Form_Matr_Alu_Act_Prox_Agno::Option1_Click(int indice)
{
    Flag_Carga = true;
    for (QLineEdit* caja : {Text1, Text2, Text3, Text4})
        caja->clear();
    Flag_Carga = false;
    for (QListWidget* l : {List1, List2, List3, List4})
        l->hide();
    if (!Option1[indice]->isChecked())
        Option1[indice]->setChecked(true);
    MuestraSeleccion(indice == 0 ? QStringLiteral("curso") : indice == 1 ? QStringLiteral("apoderado") : QStringLiteral("alumno"));
    LimpiaPanelAlumno();
    if (variante_ == VarianteReinscripcion::Campus) {
        // The campus window does not load the panel here: it locks it until a row is chosen.
        for (QWidget* w : std::initializer_list<QWidget*>{Frame8, Frame11, frm_Descuentos, Btn_Guardar_Cambios})
            w->setEnabled(false);
        return;
    }
    // MuestraSeleccion has just left an empty grid, so this call finds no student and the panel is
    // set for that case.
    Grid1_SelChange();
}

// Shared by the four lists. The text taken goes into its own box, and otroDato finds its partner
// for the other box: the RUN for a name, the name for a RUN. Both boxes then describe the same
// person and "Ver" can be used.
void Form_Matr_Alu_Act_Prox_Agno::tomaSugerencia(QListWidget* lista, QLineEdit* caja, QListWidget* otraLista,
                                                 QLineEdit* otraCaja, QPushButton* ver,
                                                 QString (*otroDato)(const QString&, platform::Connection&))
{
    if (!lista->currentItem())
        return;
    // The text is copied first because setText below may set off a new search, whose llenaLista
    // deletes the items of this list.
    const QString item = lista->currentItem()->text();
    // This change is not under Flag_Carga, so the box may search again, show its list and turn
    // "Ver" off. That is why hiding the lists and enabling the button come afterwards.
    caja->setText(item);
    lista->hide();
    otraLista->hide();
    // The partner's text must not start a search of its own, which would open the other list.
    Flag_Carga = true;
    otraCaja->setText(otroDato(item, cnReins()));
    Flag_Carga = false;
    ver->setEnabled(true);
    // The grid may still show the person searched before; saving stays off until rows are loaded
    // and one is chosen.
    Btn_Guardar_Cambios->setEnabled(false);
}

void Form_Matr_Alu_Act_Prox_Agno::List1_DblClick()
{
    tomaSugerencia(List1, Text1, List2, Text2, Btn_Ver_Alumno, RunDeNombreReinscripcion);
}

void Form_Matr_Alu_Act_Prox_Agno::List2_DblClick()
{
    tomaSugerencia(List2, Text2, List1, Text1, Btn_Ver_Alumno, NombreDeRunReinscripcion);
}

void Form_Matr_Alu_Act_Prox_Agno::List3_DblClick()
{
    tomaSugerencia(List3, Text3, List4, Text4, Btn_Ver_Apoderado, RutDeNombreApoderadoReins);
}

void Form_Matr_Alu_Act_Prox_Agno::List4_DblClick()
{
    tomaSugerencia(List4, Text4, List3, Text3, Btn_Ver_Apoderado, NombreDeRutApoderadoReins);
}

// Adds rows after row n and returns the new last number. It expects an empty row at n + 1. From a
// fresh grid (2 rows, n = 0), three students fill rows 1 to 3, leave 5 rows with row 4 empty, and
// return 3.
int Form_Matr_Alu_Act_Prox_Agno::AgregaFilasAlumno(const std::vector<FilaReinscripcion>& filas, int n)
{
    if (filas.empty())
        return n;
    // setRow and setCol below move the current cell; without the flag each student added would set
    // off Grid1_SelChange and its queries.
    Flag_Carga = true;
    for (const FilaReinscripcion& f : filas) {
        ++n;
        Grid1->setRows(Grid1->rows() + 1);
        // The empty last row moves down: the new row takes its place.
        const QStringList celdas{QString::number(n), f.nombreAlumno, f.ciAlu, f.fecMat.toString(QStringLiteral("dd/MM/yyyy")),
                                 f.reserva, f.codEns, QString::number(f.numGra), f.cursoActual, QString::number(f.agno),
                                 f.codJor, f.nombreApoderado, f.rutApo};
        // The cell order is that of the headings. Column 0 doubles as the mark of a used row, and
        // 2, 5, 6, 8 and 9 are read back when the row is chosen or saved.
        for (int c = 0; c < 12; ++c) {
            Grid1->setTextMatrix(n, c, celdas[c]);
            Grid1->setTextMatrix(n + 1, c, QString());
        }
        Grid1->setRow(n);
        Grid1->setCol(4);
        Grid1->setCellBackColor(n, 4, QColor(255, 255, 192));
    }
    Flag_Carga = false;
    return n;
}

// Common start of the three "Ver" buttons. It locks the panel, because the student it shows may
// not be in the new rows, and Frame6, so that the window is not cleared or closed from its buttons
// during the fill. Each call needs its finLlenado.
void Form_Matr_Alu_Act_Prox_Agno::inicioLlenado()
{
    for (QWidget* w : std::initializer_list<QWidget*>{Frame8, Frame9, Frame10, Frame11, Btn_Guardar_Cambios})
        w->setEnabled(false);
    if (frm_Descuentos)
        frm_Descuentos->setEnabled(false);
    LimpiaPanelAlumno();
    Frame6->setEnabled(false);
    PBar->setMinimum(0);
    PBar->setValue(0);
    // A maximum of 1 keeps the bar at an empty 0%; with minimum and maximum both 0, Qt would draw
    // it as busy when no rows come.
    PBar->setMaximum(1);
}

// The callers run this after their catch block, so a failed query also gives back "Limpiar" and
// "Salir" and lowers Flag_Carga.
void Form_Matr_Alu_Act_Prox_Agno::finLlenado()
{
    Flag_Carga = false;
    Frame6->setEnabled(true);
}

// Lists the enrolments of one student. The query goes by the RUN in Text2, not by the name, which
// is why "Ver" waits until tomaSugerencia has paired both boxes.
void Form_Matr_Alu_Act_Prox_Agno::Btn_Ver_Alumno_Click()
{
    inicioLlenado();
    const int agno = agnoDeTextoReins(Combo2->currentText());
    preparaGrilla(kFormatoPorAlumno, kAnchosPorAlumno);
    // Set after preparaGrilla, which clears the title.
    Frame3->setTitle(QStringLiteral("SELECCIONE UN ALUMNO PARA CONTINUAR"));
    try {
        const auto filas = FilasPorAlumnoReins(Text2->text(), agno, cnReins());
        if (!filas.empty()) {
            PBar->setMaximum(PBar->value() + int(filas.size()));
            AgregaFilasAlumno(filas, 0);
            PBar->setValue(PBar->maximum());
        }
    } catch (const platform::DbError& e) {
        platform::msgBox(e.message(), Icon::Critical, QStringLiteral("Error"));
    }
    finLlenado();
}

// Works like the student search but by the guardian's RUT in Text4; name and RUT go to the title
// because this mode gives their columns no width.
void Form_Matr_Alu_Act_Prox_Agno::Btn_Ver_Apoderado_Click()
{
    inicioLlenado();
    const int agno = agnoDeTextoReins(Combo1->currentText());
    preparaGrilla(kFormatoPorApoderado, kAnchosPorApoderado);
    Frame3->setTitle(QStringLiteral("APODERADO: ") + Text3->text() + QLatin1Char(' ') + Text4->text());
    try {
        const auto filas = FilasPorApoderadoReins(Text4->text(), agno, cnReins());
        if (!filas.empty()) {
            PBar->setMaximum(int(filas.size()));
            // The count returned by AgregaFilasAlumno equals the number of rows, so the bar ends
            // full.
            PBar->setValue(AgregaFilasAlumno(filas, 0));
        }
    } catch (const platform::DbError& e) {
        platform::msgBox(e.message(), Icon::Critical, QStringLiteral("Error"));
    }
    finLlenado();
}

// Lists a course or a whole grade with the chosen filter. The letter counts only when Check_Letra
// is ticked; otherwise it goes empty to the query and stays out of the title.
void Form_Matr_Alu_Act_Prox_Agno::Btn_Ver_Lista_Click()
{
    inicioLlenado();
    preparaGrilla(kFormatoPorCurso, kAnchosPorCurso);
    const common::CursoSelector elegido = Frame1->curso();
    CursoReinscripcion curso{elegido.agno, elegido.codEns, elegido.numGra, QString()};
    if (Check_Letra->isChecked())
        curso.letra = elegido.letra.trimmed();
    const QString filtro = IC_Filtro->currentData().toString();
    QString titulo = QStringLiteral("AÑO %1, %2 Nivel:%3").arg(curso.agno).arg(IC_Ensenanza->currentText()).arg(IC_Nivel->currentText());
    if (Check_Letra->isChecked())
        titulo += QStringLiteral(" LETRA: ") + curso.letra;
    Frame3->setTitle(titulo);
    // A year without teaching types or grades has no course to list.
    if (!curso.codEns.isEmpty() && IC_Nivel->isEnabled() && IC_Nivel->count() > 0) {
        try {
            // The key comes from CargaFiltro; anything other than "mat" or "sin" lists everyone.
            const auto r = FilasPorCursoReins(curso,
                                              filtro == QLatin1String("mat")   ? FiltroReinscripcion::Matriculados
                                              : filtro == QLatin1String("sin") ? FiltroReinscripcion::SinMatricula
                                                                               : FiltroReinscripcion::Todos,
                                              cnReins());
            if (r.alumnos > 0) {
                PBar->setMaximum(r.alumnos);
                AgregaFilasAlumno(r.filas, 0);
                PBar->setValue(r.alumnos);
            }
        } catch (const platform::DbError& e) {
            platform::msgBox(e.message(), Icon::Critical, QStringLiteral("Error"));
        }
    }
    finLlenado();
}

// Clears the search but keeps its mode: MuestraSeleccion gets the mode in force, empties the grid
// and turns "Ver" off again for student and guardian.
void Form_Matr_Alu_Act_Prox_Agno::Command2_Click()
{
    LimpiaPanelAlumno();
    Flag_Carga = true;
    for (QLineEdit* caja : {Text1, Text2, Text3, Text4})
        caja->clear();
    Flag_Carga = false;
    for (QListWidget* l : {List1, List2, List3, List4})
        l->hide();
    MuestraSeleccion(modoActual());
}

// Empties the names and both option groups. Ticks and date are left to aplicaPanel. The former
// value of Flag_Carga is put back, not simply false, so that this can be called while a caller is
// holding the flag.
void Form_Matr_Alu_Act_Prox_Agno::LimpiaPanelAlumno()
{
    const bool antes = Flag_Carga;
    Flag_Carga = true;
    Text5->clear();
    Text6->clear();
    for (auto* o : Option2)
        o->setChecked(false);
    for (auto* o : Option3)
        o->setChecked(false);
    Flag_Carga = antes;
}

// Writes a decided panel to the widgets without deciding anything itself. As the flag is up,
// Option2_Click and Option3_Click do not run, so what they would adjust (the "No Paga" option,
// Frame10, Frame_contado) must come set in p.
void Form_Matr_Alu_Act_Prox_Agno::aplicaPanel(const PanelReinscripcion& p)
{
    // Every refresh starts from nothing: no tick, settlement, date range or option of the previous
    // student survives.
    const bool antes = Flag_Carga;
    Flag_Carga = true;
    Frame8->setEnabled(p.alumno);
    Frame9->setEnabled(p.beca);
    Frame10->setEnabled(p.formaPago);
    Frame11->setEnabled(p.matricular);
    Btn_Guardar_Cambios->setEnabled(p.guardar);
    Check_confirma->setEnabled(true);
    Check_confirma->setChecked(p.confirma);
    Check_Mat->setChecked(p.checkMat);
    Check_Mat->setEnabled(p.checkMatHabilitado);
    Chk_Repite->setChecked(p.repite);
    DTP_Fec_Mat->setEnabled(true);
    // QDateEdit forces its date into the range in force. The former student's limits go first,
    // then the new ones are set, and the date comes last; in another order the old range could
    // shift the new date.
    DTP_Fec_Mat->clearMinimumDate();
    DTP_Fec_Mat->clearMaximumDate();
    if (p.fechaMinima.isValid())
        DTP_Fec_Mat->setMinimumDate(p.fechaMinima);
    if (p.fechaMaxima.isValid())
        DTP_Fec_Mat->setMaximumDate(p.fechaMaxima);
    DTP_Fec_Mat->setDate(p.fecha.isValid() ? p.fecha : QDate::currentDate());
    // Just the option with that index ends up ticked. An index outside the group, such as -1,
    // leaves the whole group off.
    for (int i = 0; i < 3; ++i)
        Option2[i]->setChecked(i == p.opcionBeca);
    for (int i = 0; i < 4; ++i)
        Option3[i]->setChecked(i == p.opcionPago);
    Option3[0]->setEnabled(p.noPagaHabilitado);
    Frame_contado->setVisible(p.contadoVisible);
    // As long as auto-exclusion is on, Qt would not let the ticked one of the pair be cleared. It
    // is switched off to set both values and on again so that a click of the user leaves one
    // ticked.
    Option4->setAutoExclusive(false);
    Option5->setAutoExclusive(false);
    Option4->setChecked(p.contadoCheque);
    Option5->setChecked(p.contadoTransferencia);
    Option4->setAutoExclusive(true);
    Option5->setAutoExclusive(true);
    Flag_Carga = antes;
}

// Loads the panel for the current row: it clears the former student, reads the new one if the role
// allows it, has the panel decided and applies it. Also called directly to bring the panel back to
// the stored state, as after a cancelled withdrawal.
void Form_Matr_Alu_Act_Prox_Agno::Grid1_SelChange()
{
    if (Flag_Carga)
        return;
    LimpiaPanelAlumno();
    const int fila = Grid1->row();
    // The heading row, a row outside the grid and the empty last row count as no student.
    const bool vacia = fila < 1 || fila >= Grid1->rows() || Grid1->textMatrix(fila, 0).isEmpty();
    const QString rol = common::loginState().CargoUsuario;
    const int agno = vacia ? 0 : Grid1->textMatrix(fila, 8).toInt();
    // Reset before reading, so that a failed query leaves an empty reading and not that of the
    // former student. Check_Mat_Click uses lectura_ later for its date.
    lectura_ = {};
    agnoFila_ = agno;
    // Four roles may work on the panel. For the rest nothing is read and aplicaPanel does not run,
    // so the panel stays locked as it was.
    const bool puede = rol == QLatin1String("#SBD#") || rol == QLatin1String("#BEC#") || rol == QLatin1String("#ADM#") ||
                       rol == QLatin1String("#BCA#");
    if (!vacia && puede) {
        try {
            lectura_ = LeePanelReinscripcion(Grid1->textMatrix(fila, 2), agno, Grid1->textMatrix(fila, 5),
                                             Grid1->textMatrix(fila, 6).toInt(), cnReins());
        } catch (const platform::DbError& e) {
            platform::msgBox(e.message(), Icon::Critical, QStringLiteral("Error"));
        }
    }
    const PanelReinscripcion p = DecidePanelReinscripcion(variante_, rol, vacia, agno, lectura_, QDate::currentDate());
    if (!puede)
        return;
    aplicaPanel(p);
    // The boxes are for display; saving takes name and RUN from the grid.
    if (p.cargado) {
        Text5->setText(Grid1->textMatrix(fila, 1));
        Text6->setText(Grid1->textMatrix(fila, 2));
    }
    if (variante_ == VarianteReinscripcion::Campus) {
        frm_Descuentos->setEnabled(p.descuentos);
        if (p.cargado)
            refrescaPanelCampus(agno);
    }
}

// Resets the campus boxes and offers the enrolment value of the year to be enrolled, one after the
// row's: a row of 2024 asks for the value of 2025. If that query fails, the box stays empty and a
// value can still be typed.
void Form_Matr_Alu_Act_Prox_Agno::refrescaPanelCampus(int agno)
{
    // Every student starts from nothing: no payment type, value or discount of the previous one.
    const bool antes = Flag_Carga;
    // Clearing the discount ticks emits itemChanged; the flag keeps the conflict check out.
    Flag_Carga = true;
    cbx_forma_pago->setCurrentIndex(-1);
    cbx_forma_pago->clearEditText();
    cmb_tp_mensualidad->setCurrentIndex(-1);
    cmb_tp_mensualidad->clearEditText();
    for (int i = 0; i < lst_descuentos_nombre->count(); ++i)
        lst_descuentos_nombre->item(i)->setCheckState(Qt::Unchecked);
    cb_valor_matricula->clear();
    try {
        cb_valor_matricula->addItem(QString::number(ValorMatriculaOfrecido(agno + 1, cnReins())));
    } catch (const platform::DbError& e) {
        platform::msgBox(e.message(), Icon::Critical, QStringLiteral("Error"));
    }
    // The user must choose or type the value.
    cb_valor_matricula->setCurrentIndex(-1);
    cb_valor_matricula->clearEditText();
    Flag_Carga = antes;
}

// Keeps the two ticks together. Ticking proposes the date and its limits from lectura_, the
// reading of the current row, and ticks "Matricular"; unticking clears it.
void Form_Matr_Alu_Act_Prox_Agno::Check_Mat_Click()
{
    if (!Check_Mat->isChecked()) {
        Check_confirma->setChecked(false);
        return;
    }
    PanelReinscripcion p;
    PropuestaFechaReins(lectura_, QDate::currentDate(), p);
    // The old limits are removed before the new ones and the date, as in aplicaPanel, so that the
    // date is not bent into the former range.
    DTP_Fec_Mat->clearMinimumDate();
    DTP_Fec_Mat->clearMaximumDate();
    if (p.fechaMinima.isValid())
        DTP_Fec_Mat->setMinimumDate(p.fechaMinima);
    if (p.fechaMaxima.isValid())
        DTP_Fec_Mat->setMaximumDate(p.fechaMaxima);
    DTP_Fec_Mat->setDate(p.fecha);
    Check_confirma->setChecked(true);
}

// The counterpart of Check_Mat_Click. Since setChecked does not emit clicked, the handler is
// called by hand to get the proposed date.
void Form_Matr_Alu_Act_Prox_Agno::Check_confirma_Click()
{
    if (Check_confirma->isChecked()) {
        if (!Check_Mat->isChecked()) {
            Check_Mat->setChecked(true);
            Check_Mat_Click();
        }
    } else {
        Check_Mat->setChecked(false);
        DTP_Fec_Mat->setEnabled(true);
    }
}

// Runs when a scholarship is ticked and makes the group exclusive. The full one (index 2) leaves
// nothing to pay, so the payment is set to "No Paga" and its frame locked. With the others "No
// Paga" is withdrawn and the user has to pick a way of paying.
void Form_Matr_Alu_Act_Prox_Agno::Option2_Click(int indice)
{
    for (int i = 0; i < 3; ++i)
        if (i != indice)
            Option2[i]->setChecked(false);
    if (indice == 2) {
        Option3[0]->setEnabled(true);
        // This tick fires toggled and so runs Option3_Click(0), which clears the other payments
        // and hides Frame_contado.
        Option3[0]->setChecked(true);
        Frame10->setEnabled(false);
    } else {
        Option3[0]->setChecked(false);
        Option3[0]->setEnabled(false);
        Frame10->setEnabled(true);
    }
}

// Makes the payment group exclusive. The question of how the cash payment was settled is shown
// just for "Contado", index 2.
void Form_Matr_Alu_Act_Prox_Agno::Option3_Click(int indice)
{
    for (int i = 0; i < 4; ++i)
        if (i != indice)
            Option3[i]->setChecked(false);
    Frame_contado->setVisible(indice == 2);
}

// Changing the tick by code emits no clicked, so the handler is called to take Check_Mat along.
void Form_Matr_Alu_Act_Prox_Agno::desmarcaMatricular()
{
    Check_confirma->setChecked(false);
    Check_confirma_Click();
}

// Tells whether the save may go on. A non-debtor passes. With permiso 0 the rejection is shown and
// the save stops; any other value lets the user go on by answering that the debt was rescheduled.
// Each refusal also unticks "Matricular". Both variants use it, the campus one for its temporary
// lists too.
bool Form_Matr_Alu_Act_Prox_Agno::aceptaDeudor(const DeudaReinscripcion& deuda)
{
    if (!deuda.deudor)
        return true;
    if (deuda.permiso == 0) {
        platform::dialogs().message(deuda.rechazo);
        desmarcaMatricular();
        return false;
    }
    if (platform::msgBox(QStringLiteral("Alumno con deuda, ¿El alumno realizó repactación?"), Icon::None,
                         QStringLiteral("Atención"), platform::Buttons::YesNo) == Answer::Yes)
        return true;
    desmarcaMatricular();
    return false;
}

// In guardian mode the guardian is the one searched for, in Text4. Otherwise it is the first link
// of the student in the row's year. Empty means there is none, and both saves then stop with a
// message.
QString Form_Matr_Alu_Act_Prox_Agno::apoderadoExaminado(const SolicitudReinscripcion& s)
{
    if (Option1[1]->isChecked())
        return Text4->text();
    const auto vinculos = data::VinculosDelAnno(s.ciAlu, s.agno, cnReins());
    return vinculos.empty() ? QString() : vinculos.front().rutApo;
}

// Compares the "Repitente" tick with the record and returns false when the save must stop. Ticked
// but not recorded: the user confirms or the tick is dropped. Ticked and kept: an authorisation
// code is asked. Not ticked but recorded: the user may stop to correct it. May change s.repite, so
// it has to run before the save.
bool Form_Matr_Alu_Act_Prox_Agno::revisaRepitente(SolicitudReinscripcion& s)
{
    // The year Y of the row is the one whose repetition counts.
    const bool registrado = RepitenteRegistradoReins(s.ciAlu, s.agno, cnReins());
    s.repitenteVisto = registrado;
    if (s.repite && !registrado &&
        platform::msgBox(QStringLiteral("El alumno NO está registrado como REPITENTE el año %1, ¿Desea matricularlo como "
                                        "repitente de todas maneras?")
                             .arg(s.agno),
                         Icon::Question, QStringLiteral("El Alumno no es Repitente"), platform::Buttons::YesNo) != Answer::Yes) {
        // Declining drops the repetition and the save goes on as a normal enrolment, with no code
        // asked.
        s.repite = false;
        Chk_Repite->setChecked(false);
    } else if (s.repite) {
        platform::InputRequest pedido{QStringLiteral("Ingrese Código de Autorización para Repitencia"),
                                      QStringLiteral("Código para declarar repitencia")};
        pedido.masked = true;
        // A cancelled prompt becomes an empty code and goes through the same check.
        const QString codigo = platform::dialogs().input(pedido).value_or(QString());
        if (const auto rechazo = RevisaCodigoRepitencia(codigo)) {
            platform::dialogs().message(*rechazo);
            return false;
        }
    }
    // Here "Yes" means that the user wants to change the data first, so it returns false; any
    // other answer goes on without repetition.
    return !(!s.repite && registrado &&
             platform::msgBox(QStringLiteral("El alumno está registrado como REPITENTE el año %1, ¿Desea modificar la "
                                             "información de matrícula?")
                                  .arg(s.agno),
                              Icon::Critical, QStringLiteral("El Alumno es Repitente"), platform::Buttons::YesNo) == Answer::Yes);
}

// Asks before a save that would withdraw next year's enrolment. No question is needed when there
// is no enrolment (cuenta 0), when "Matricular" is ticked (cargos) or when the student already has
// a course there.
bool Form_Matr_Alu_Act_Prox_Agno::confirmaEliminacion(const SolicitudReinscripcion& s, const EstadoReinscripcion& visto)
{
    if (visto.cuenta == 0 || s.cargos || visto.conCurso)
        return true;
    const Answer a = platform::msgBox(
        QStringLiteral("Esta operación eliminará la matrícula del alumno para el próximo año.\n\nPresione CANCELAR "
                       "para detener la operación, de lo contrario presione ACEPTAR para eliminar la matrícula."),
        Icon::Warning, QStringLiteral("Desmatricular Alumno"), platform::Buttons::OkCancel);
    if (a == Answer::Ok)
        return true;
    // Cancelling reloads the row, so the ticks show the stored state again and not the abandoned
    // change.
    Grid1_SelChange();
    return false;
}

// Reads the row by column number, including those with width 0, and adds the ticks and date common
// to both variants. The caller must have checked that the row holds a student. The agno is the
// row's year; the enrolment itself goes to agno + 1.
SolicitudReinscripcion Form_Matr_Alu_Act_Prox_Agno::solicitudDeFila(int fila) const
{
    SolicitudReinscripcion s;
    s.ciAlu = Grid1->textMatrix(fila, 2);
    s.codEns = Grid1->textMatrix(fila, 5);
    s.numGra = Grid1->textMatrix(fila, 6).toInt();
    s.agno = Grid1->textMatrix(fila, 8).toInt();
    s.codJor = Grid1->textMatrix(fila, 9);
    s.matricular = Check_confirma->isChecked();
    s.repite = Chk_Repite->isChecked();
    s.fechaPanel = DTP_Fec_Mat->date();
    return s;
}

// Saves the chosen row. The checks run in a fixed order and the first that fails shows its message
// and ends the save, so moving one changes which message the user sees. The campus variant has its
// own chain in guardaCampus.
void Form_Matr_Alu_Act_Prox_Agno::Btn_Guardar_Cambios_Click()
{
    const int fila = Grid1->row();
    if (fila < 1 || Grid1->textMatrix(fila, 0).isEmpty())
        return;
    if (variante_ == VarianteReinscripcion::Campus) {
        guardaCampus();
        return;
    }
    SolicitudReinscripcion s = solicitudDeFila(fila);
    // With no option ticked, pago and beca keep the initial values of the request.
    for (int i = 0; i < 4; ++i)
        if (Option3[i]->isChecked())
            s.pago = i;
    // The core counts 1 as the full scholarship and 2 as the half one.
    const int becaCore[] = {0, 2, 1};
    for (int i = 0; i < 3; ++i)
        if (Option2[i]->isChecked())
            s.beca = becaCore[i];
    s.contadoCheque = Option4->isChecked();
    s.contadoTransferencia = Option5->isChecked();
    // "Matricular" decides the charges.
    s.cargos = s.matricular;
    Check_Mat->setChecked(s.cargos);
    if (!s.matricular)
        DTP_Fec_Mat->setEnabled(true);

    try {
        auto& cn = cnReins();
        const QString rutApo = apoderadoExaminado(s);
        // Runs one section of the blocks, shows its notice and tells whether to stop. The sections
        // are called apart because other checks go between them.
        auto bloqueado = [&](TramoBloqueos tramo) {
            const auto bloqueo = RevisaBloqueosReinscripcion(s, rutApo, cn, tramo);
            if (bloqueo)
                platform::dialogs().message(bloqueo->aviso);
            return bloqueo.has_value();
        };
        if (bloqueado(TramoBloqueos::Alumno))
            return;
        // Debt matters just for enrolling; withdrawing an enrolment is not held up by it.
        if (s.matricular) {
            const DeudaReinscripcion deuda = LeeDeudaReinscripcion(s.ciAlu, cn);
            if (!aceptaDeudor(deuda))
                return;
            // Even when the user has accepted the debtor, the debt is compared with the name of
            // this computer, and a message from that check stops the save.
            if (deuda.deudor) {
                if (const auto otroEquipo = RevisaEquipoDeudaReins(deuda, common::loginState().NombrePC)) {
                    platform::dialogs().message(*otroEquipo);
                    return;
                }
            }
        }
        // The contact data and lists below are looked up by the guardian's RUT, so the save cannot
        // go on without one.
        if (rutApo.isEmpty()) {
            platform::msgBox(QStringLiteral("El alumno no tiene apoderado en %1: asígnele uno antes de matricularlo.").arg(s.agno),
                             Icon::Warning);
            return;
        }
        // The guardian's missing contact data, asked and kept at once.
        const ContactoReinscripcion contacto = LeeContactoReinscripcion(rutApo, cn);
        if (!CelularValidoReins(contacto.celular)) {
            platform::msgBox(QStringLiteral("Alumno no puede ser matriculado si no se ha ingresado el celular"),
                             Icon::Information);
            const QString celular = platform::inputBox(QStringLiteral("Ingrese el numero de celular"),
                                                       QStringLiteral("Ingreso de celular"));
            if (!CelularValidoReins(celular)) {
                platform::msgBox(QStringLiteral("Celular ingresado no es valido"), Icon::Information);
                return;
            }
            // Written at once and apart from the enrolment: it remains even if a later check stops
            // the save.
            GuardaCelularReinscripcion(rutApo, celular, cn);
        }
        if (!EmailValidoReins(contacto.email)) {
            platform::msgBox(QStringLiteral("Alumno no puede ser matriculado si no se ha ingresado el email"));
            const QString email = platform::inputBox(QStringLiteral("Ingrese el email"), QStringLiteral("Ingreso de email"));
            if (!EmailValidoReins(email)) {
                platform::msgBox(QStringLiteral("Email ingresado no es valido"), Icon::Information);
                return;
            }
            GuardaEmailReinscripcion(rutApo, email, cn);
        }
        if (bloqueado(TramoBloqueos::ChequesApoderado))
            return;
        if (const auto lista = RevisaListasComunesReinscripcion(rutApo, s.ciAlu, cn)) {
            platform::dialogs().message(*lista);
            return;
        }
        if (bloqueado(TramoBloqueos::ListaColegio))
            return;
        if (!revisaRepitente(s))
            return;
        AseguraVinculoProximo(s.ciAlu, s.agno, cn);
        // The state is read for the year being enrolled: a row of 2024 looks at 2025. The same
        // reading serves the withdrawal question and the save, so the save works from what the
        // user was asked about.
        const EstadoReinscripcion visto = LeeEstadoReinscripcion(s.ciAlu, s.agno + 1, cn);
        // The withdrawal question is asked once payment and scholarship are both chosen; otherwise
        // the request goes straight to GuardaReinscripcion, which answers through its messages.
        if (s.pago >= 0 && s.beca >= 0 && !confirmaEliminacion(s, visto))
            return;
        const ResultadoReinscripcion r = GuardaReinscripcion(s, visto, cn);
        for (const auto& m : r.mensajes)
            platform::dialogs().message(m);
        // The student no longer has that enrolment, so the panel and the grid are emptied for a
        // new search.
        if (r.fin == ResultadoReinscripcion::Fin::Eliminado) {
            Frame_contado->hide();
            Command2_Click();
        }
    } catch (const platform::DbError& e) {
        platform::msgBox(QStringLiteral("No se pudo guardar la matrícula: %1").arg(e.message()),
                         Icon::Critical, QStringLiteral("Error"));
    }
}

// Campus counterpart of the save, called from Btn_Guardar_Cambios_Click once the row is known to
// hold a student. Payment, value and discounts come from the campus boxes. A missing phone or
// email stops the save here instead of being asked for.
void Form_Matr_Alu_Act_Prox_Agno::guardaCampus()
{
    const int fila = Grid1->row();
    SolicitudReinscripcion s = solicitudDeFila(fila);
    // The combos are editable, so the text is sent and not an index; an untouched box gives empty
    // text.
    s.formaPago = cbx_forma_pago->currentText();
    s.tpMensualidad = cmb_tp_mensualidad->currentText();
    s.valorMatricula = cb_valor_matricula->currentText();
    for (int i = 0; i < lst_descuentos_nombre->count(); ++i)
        if (lst_descuentos_nombre->item(i)->checkState() == Qt::Checked)
            s.descuentos.push_back(lst_descuentos_nombre->item(i)->data(Qt::UserRole).toInt());
    const QString origen = QStringLiteral("Form_Matr_Alu_Act_Prox_Agno_tol.Btn_Guardar_Cambios");
    // Both kinds of error are shown in one format: the number in the title, then the description
    // and its source.
    auto anomalia = [&](qint64 numero, const QString& descripcion, const QString& fuente) {
        platform::msgBox(descripcion + QStringLiteral("\n\n") + fuente, Icon::Critical,
                         QStringLiteral("ANOMALIA ") + QString::number(numero));
    };
    try {
        auto& cn = cnReins();
        // The choices on screen are checked first, before anything is read about the student.
        if (const auto falta = RevisaEleccionesCampus(s)) {
            platform::dialogs().message(*falta);
            return;
        }
        // "Matricular" decides the charges.
        s.cargos = s.matricular;
        Check_Mat->setChecked(s.cargos);
        if (!s.matricular)
            DTP_Fec_Mat->setEnabled(true);
        // The user's right to enrol debtors also decides the temporary lists below, ticked or not.
        const qint64 permiso = PermisoMatricularConDeuda(cn);
        if (s.matricular) {
            if (const auto bloqueo = RevisaCondicionalCampus(s.ciAlu, s.agno + 1, cn)) {
                platform::dialogs().message(*bloqueo);
                return;
            }
            if (!aceptaDeudor(LeeDeudaReinscripcion(s.ciAlu, cn, true)))
                return;
        }
        // Kept in the request as well, since the campus save and the cheque check receive s and
        // not a separate RUT.
        s.rutApo = apoderadoExaminado(s);
        if (s.rutApo.isEmpty()) {
            platform::msgBox(QStringLiteral("El alumno no tiene apoderado en %1: asígnele uno antes de matricularlo.").arg(s.agno),
                             Icon::Warning);
            return;
        }
        const ContactoReinscripcion contacto = LeeContactoReinscripcion(s.rutApo, cn);
        if (!CelularValidoReins(contacto.celular)) {
            platform::msgBox(QStringLiteral("Alumno no puede ser matriculado si no se ha ingresado el celular"));
            return;
        }
        if (!EmailValidoReins(contacto.email)) {
            platform::msgBox(QStringLiteral("Alumno no puede ser matriculado si no se ha ingresado el email"));
            return;
        }
        // Two sections run here, the guardian's cheques and then the school list; the first block
        // found ends the save.
        for (TramoBloqueos tramo : {TramoBloqueos::ChequesApoderado, TramoBloqueos::ListaColegio})
            if (const auto bloqueo = RevisaBloqueosReinscripcion(s, s.rutApo, cn, tramo)) {
                platform::dialogs().message(bloqueo->aviso);
                return;
            }
        if (const auto dicom = RevisaDicomCampus(s.rutApo, cn)) {
            platform::dialogs().message(*dicom);
            return;
        }
        if (const auto lista = RevisaListasComunesReinscripcion(s.rutApo, s.ciAlu, cn, true)) {
            platform::dialogs().message(*lista);
            return;
        }
        // A guardian on a temporary list is treated like a debtor: a debt is made up with the
        // user's permission and the list's own rejection text, so aceptaDeudor refuses with
        // permiso 0 and asks otherwise.
        if (const ListaTemporalCampus temporal = ListaTemporalApoderado(s.rutApo, cn); temporal != ListaTemporalCampus::Ninguna) {
            DeudaReinscripcion listado;
            listado.deudor = true;
            listado.permiso = permiso;
            listado.rechazo = RechazoListaTemporal(temporal, cn);
            if (!aceptaDeudor(listado))
                return;
        }
        // The cheques have to be entered before enrolling. The entry window opens with student and
        // guardian taken from the row, and this save ends; the user saves again once they are in.
        if (FaltanChequesCampus(s, cn)) {
            platform::msgBox(QStringLiteral("La matricula NO se puede realizar, los cheques deben ser ingresados al sistema"),
                             Icon::Information);
            common::AperturaCheques a;
            a.nombreAlumno = Grid1->textMatrix(fila, 1);
            a.runAlumno = s.ciAlu;
            a.nombreApoderado = Grid1->textMatrix(fila, 10);
            a.rutApoderado = Grid1->textMatrix(fila, 11);
            common::AbreIngresoCheques(a);
            return;
        }
        if (!revisaRepitente(s))
            return;
        // Done after the checks above, so a rejected request does not get this far.
        AseguraVinculoProximo(s.ciAlu, s.agno, cn);
        const EstadoReinscripcion visto = LeeEstadoReinscripcion(s.ciAlu, s.agno + 1, cn);
        // Unlike the other variant, the question does not depend on scholarship or payment
        // options, which are hidden here.
        if (!confirmaEliminacion(s, visto))
            return;
        const ResultadoReinscripcion r = GuardaReinscripcionCampus(s, visto, cn);
        for (const auto& m : r.mensajes)
            platform::dialogs().message(m);
    } catch (const finance::ErrorFinanzas& e) {
        // The error's own origin is shown when it has one; otherwise this button is named as the
        // source.
        anomalia(e.numero(), e.descripcion(), e.origen().isEmpty() ? origen : e.origen());
    } catch (const platform::DbError& e) {
        anomalia(e.nativeCode(), e.message(), origen);
    }
}

}  // namespace kalmeo::students
