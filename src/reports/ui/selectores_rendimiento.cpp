/*
 * Builds and drives the controls the performance windows share: a course choice by teaching type,
 * levels and period, and a teacher choice by name, subject and period. The create methods make the
 * widgets and return layouts for the window to place; the course controls are wired afterwards by
 * conectaCursos, the teacher's as they are made. A change of type or levels drops the period and
 * disables the report button, so the period must be chosen again, which runs the window's own
 * load. On the teacher's side, typed text fills a list and a parallel vector of ruts, and the
 * grid's texts later feed the printed report.
 */
#include "reports/ui/selectores_rendimiento.h"

#include "common/ui/avisos.h"
#include "common/ui/cierre.h"
#include "common/ui/informes.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/grid.h"
#include "reports/informe_rendimiento.h"
#include "reports/ui/grilla_rendimiento.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace kalmeo::reports {

// Appends to whatever the list holds, so a caller that refills it clears it first.
void LlenaNivelesRend(QListWidget& lista, const std::vector<int>& niveles, MarcaNiveles marca)
{
    for (int g : niveles) {
        // Giving the list as parent both inserts the item and hands its ownership to the list.
        auto* item = new QListWidgetItem(QString::number(g), &lista);
        if (marca == MarcaNiveles::Casillas) {
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            // An item shows its box once it has a check state. The item is already in the list
            // here, so this emits itemChanged; cmb_mod_rendcurso_Click blocks the list's signals
            // around the fill for that reason.
            item->setCheckState(Qt::Unchecked);
        }
    }
}

// Returns the texts of the marked entries in list order, not in the order they were marked; an
// empty result means none is.
QStringList NivelesElegidosRend(const QListWidget& lista, MarcaNiveles marca)
{
    QStringList niveles;
    for (int i = 0; i < lista.count(); ++i) {
        const QListWidgetItem* item = lista.item(i);
        if (marca == MarcaNiveles::Casillas ? item->checkState() == Qt::Checked : item->isSelected())
            niveles << item->text();
    }
    return niveles;
}

void MarcaTodosNivelesRend(QListWidget& lista, bool todos, MarcaNiveles marca)
{
    // The optional lets the blocker exist in selection mode alone and still last until the
    // function returns. Without it each setSelected that changes an entry would emit
    // itemSelectionChanged.
    std::optional<QSignalBlocker> callada;
    if (marca == MarcaNiveles::Seleccion)
        callada.emplace(&lista);
    for (int i = 0; i < lista.count(); ++i) {
        if (marca == MarcaNiveles::Casillas)
            lista.item(i)->setCheckState(todos ? Qt::Checked : Qt::Unchecked);
        else
            lista.item(i)->setSelected(todos);
    }
    // NoUpdate moves the current entry without selecting it, so the levels just cleared stay
    // unmarked.
    if (!todos && lista.count() > 0)
        lista.setCurrentRow(0, QItemSelectionModel::NoUpdate);
}

// --- The course choice ---------------------------------------------------------------------------

CursosRend::CursosRend(QWidget* ventana, MarcaNiveles marca) : ventana_(ventana), marca_(marca) {}

// The year box belongs to the window and is just placed here. The period box, like the teaching
// type, is created without entries; filling them is left to the window.
QGridLayout* CursosRend::creaParametros(QWidget* padre, QComboBox* anno)
{
    cmb_mod_rendcurso = CreaControlRend<QComboBox>(padre, "cmb_mod_rendcurso");
    cmb_per_rendcurso = CreaControlRend<QComboBox>(padre, "cmb_per_rendcurso");
    lst_niveles_rendcurso = CreaControlRend<QListWidget>(padre, "lst_niveles_rendcurso");
    // Several levels can be chosen at once. With check boxes the marks are read from the check
    // states, so the selection mode doesn't matter there.
    if (marca_ == MarcaNiveles::Seleccion)
        lst_niveles_rendcurso->setSelectionMode(QAbstractItemView::MultiSelection);
    chk_todos_niveles_rendcurso =
        CreaControlRend<QCheckBox>(padre, "chk_todos_niveles_rendcurso", QStringLiteral("Todos los niveles"));
    auto* lp = new QGridLayout;
    lp->addWidget(new QLabel(QStringLiteral("Año")), 0, 0);
    lp->addWidget(anno, 0, 1);
    lp->addWidget(new QLabel(QStringLiteral("Tipo de Enseñanza")), 1, 0);
    lp->addWidget(cmb_mod_rendcurso, 1, 1);
    lp->addWidget(new QLabel(QStringLiteral("Período")), 2, 0);
    lp->addWidget(cmb_per_rendcurso, 2, 1);
    lp->addWidget(new QLabel(QStringLiteral("Niveles")), 0, 2);
    // The list spans rows 1 and 2, beside the teaching type and the period.
    lp->addWidget(lst_niveles_rendcurso, 1, 2, 2, 1);
    lp->addWidget(chk_todos_niveles_rendcurso, 3, 2);
    return lp;
}

QGroupBox* CursosRend::creaDestino(QWidget* padre, bool impresoraPrimero)
{
    auto* destino = new QGroupBox(QStringLiteral("Destino"), padre);
    auto* ld = new QVBoxLayout(destino);
    // Only the position changes, never the meaning of the index: with impresoraPrimero the order
    // is {1, 0}, so "Impresora" is added on top yet stays Opt_destino_rendcurso[1].
    const int orden[2] = {impresoraPrimero ? 1 : 0, impresoraPrimero ? 0 : 1};
    for (int k : orden) {
        Opt_destino_rendcurso[k] = CreaControlRend<QRadioButton>(
            destino, k == 0 ? "Opt_destino_rendcurso_0" : "Opt_destino_rendcurso_1",
            k == 0 ? QStringLiteral("Pantalla") : QStringLiteral("Impresora"));
        ld->addWidget(Opt_destino_rendcurso[k]);
    }
    return destino;
}

QVBoxLayout* CursosRend::creaBotones(QWidget* padre)
{
    Btn_limpiar_Rendcurso = CreaControlRend<QPushButton>(padre, "Btn_limpiar_Rendcurso", QStringLiteral("Limpiar"));
    Btn_gen_Rep_Rendcurso = CreaControlRend<QPushButton>(padre, "Btn_gen_Rep_Rendcurso", QStringLiteral("Generar Informe"));
    Btn_can_Rep_Rendcurso = CreaControlRend<QPushButton>(padre, "Btn_can_Rep_Rendcurso", QStringLiteral("Cancelar"));
    auto* botones = new QVBoxLayout;
    botones->addWidget(Btn_limpiar_Rendcurso);
    botones->addWidget(Btn_gen_Rep_Rendcurso);
    botones->addWidget(Btn_can_Rep_Rendcurso);
    return botones;
}

// Call it after creaParametros, creaDestino and creaBotones: it uses the pointers they set, which
// are null until then. The window is the context of each connection, so they end when it is
// destroyed.
void CursosRend::conectaCursos()
{
    QWidget* v = ventana_;
    // QComboBox::activated answers the user's choice and not setCurrentIndex, so the handlers
    // below can reset a box to -1 without setting off another handler or a load.
    QObject::connect(cmb_mod_rendcurso, &QComboBox::activated, v, [this] { cmb_mod_rendcurso_Click(); });
    // Ticking a box changes the item, while picking an entry changes the selection; each mode
    // listens to the signal that carries its marks.
    if (marca_ == MarcaNiveles::Casillas)
        QObject::connect(lst_niveles_rendcurso, &QListWidget::itemChanged, v, [this] { lst_niveles_rendcurso_Click(); });
    else
        QObject::connect(lst_niveles_rendcurso, &QListWidget::itemSelectionChanged, v,
                         [this] { lst_niveles_rendcurso_Click(); });
    // clicked isn't emitted by setChecked, so code that changes this box must call the handler
    // itself, as cmb_mod_rendcurso_Click does.
    QObject::connect(chk_todos_niveles_rendcurso, &QCheckBox::clicked, v, [this] { chk_todos_niveles_rendcurso_Click(); });
    QObject::connect(cmb_per_rendcurso, &QComboBox::activated, v, [this] { cmb_per_rendcurso_Click(); });
    QObject::connect(Btn_limpiar_Rendcurso, &QPushButton::clicked, v, [this] { Btn_limpiar_Rendcurso_Click(); });
    QObject::connect(Btn_gen_Rep_Rendcurso, &QPushButton::clicked, v, [this] { Btn_gen_Rep_Rendcurso_Click(); });
    QObject::connect(Btn_can_Rep_Rendcurso, &QPushButton::clicked, v, [v] { common::CierraVentana(v); });
    // The index is passed on as the destination unchanged, 0 for the screen and 1 for the printer,
    // at the moment of the click.
    for (int k = 0; k < 2; ++k)
        QObject::connect(Opt_destino_rendcurso[k], &QRadioButton::clicked, v,
                         [k] { common::CrystalReport().setDestination(k); });
}

QStringList CursosRend::nivelesElegidos() const
{
    return NivelesElegidosRend(*lst_niveles_rendcurso, marca_);
}

void CursosRend::cmb_mod_rendcurso_Click()
{
    common::AtrapaEnVentana(ventana_, [&] {
        chk_todos_niveles_rendcurso->setEnabled(true);
        if (chk_todos_niveles_rendcurso->isChecked()) {
            chk_todos_niveles_rendcurso->setChecked(false);
            chk_todos_niveles_rendcurso_Click();
        }
        if (const auto tipo = TipoEnsenanzaDe(ConexionRend(), cmb_mod_rendcurso->currentText())) {
            // Clearing and filling would otherwise call lst_niveles_rendcurso_Click again and
            // again while the list is half built.
            const QSignalBlocker bloqueo(lst_niveles_rendcurso);
            lst_niveles_rendcurso->clear();
            std::vector<int> niveles;
            // Levels run from 1 to numGraMax inclusive: 4 lists 1, 2, 3, 4, and 0 leaves the list
            // empty.
            for (int g = 1; g <= tipo->numGraMax; ++g)
                niveles.push_back(g);
            LlenaNivelesRend(*lst_niveles_rendcurso, niveles, marca_);
        } else {
            // With no teaching type found for the text there are no levels to mark together.
            chk_todos_niveles_rendcurso->setEnabled(false);
        }
        cmb_per_rendcurso->setCurrentIndex(-1);
        vaciaGrillaCursos();
        Btn_gen_Rep_Rendcurso->setEnabled(false);
    });
}

// A period stands for the levels it was chosen with, so any change of levels drops it and the
// report waits for a new choice. The grid isn't emptied here.
void CursosRend::lst_niveles_rendcurso_Click()
{
    cmb_per_rendcurso->setCurrentIndex(-1);
    Btn_gen_Rep_Rendcurso->setEnabled(false);
}

void CursosRend::chk_todos_niveles_rendcurso_Click()
{
    MarcaTodosNivelesRend(*lst_niveles_rendcurso, chk_todos_niveles_rendcurso->isChecked(), marca_);
    // In selection mode the marking above is silent, so the reset must be called here. With check
    // boxes it has already run for each changed entry, and running it again changes nothing.
    lst_niveles_rendcurso_Click();
}

// Drops the choice but keeps the entries of the teaching type and period boxes; the levels are
// removed because they depend on the type.
void CursosRend::Btn_limpiar_Rendcurso_Click()
{
    Btn_gen_Rep_Rendcurso->setEnabled(false);
    cmb_mod_rendcurso->setCurrentIndex(-1);
    {
        // Removing selected entries could signal a selection change, and the period and button are
        // reset here anyway.
        const QSignalBlocker bloqueo(lst_niveles_rendcurso);
        lst_niveles_rendcurso->clear();
    }
    cmb_per_rendcurso->setCurrentIndex(-1);
    vaciaGrillaCursos();
}

// --- The teacher choice --------------------------------------------------------------------------

ProfesorRend::ProfesorRend(QWidget* ventana) : ventana_(ventana) {}

QGroupBox* ProfesorRend::creaSelectorProfesor(QWidget* padre)
{
    auto* selector = CreaControlRend<QGroupBox>(padre, "Frame_profeasig_0");
    auto* ls = new QGridLayout(selector);
    txt_nom_asi_prof = CreaControlRend<QLineEdit>(selector, "txt_nom_asi_prof");
    lst_nom_asi_prof = CreaControlRend<QListWidget>(selector, "lst_nom_asi_prof");
    // Stays hidden until a search finds somebody.
    lst_nom_asi_prof->hide();
    cmb_asig_impart = CreaControlRend<QComboBox>(selector, "cmb_asig_impart");
    cmb_Periodo_Prof = CreaControlRend<QComboBox>(selector, "cmb_Periodo_Prof");
    ls->addWidget(new QLabel(QStringLiteral("Nombre del profesor")), 0, 0);
    ls->addWidget(txt_nom_asi_prof, 0, 1);
    ls->addWidget(lst_nom_asi_prof, 1, 1);
    ls->addWidget(new QLabel(QStringLiteral("Asignaturas impartidas")), 2, 0);
    ls->addWidget(cmb_asig_impart, 2, 1);
    ls->addWidget(new QLabel(QStringLiteral("Período")), 3, 0);
    ls->addWidget(cmb_Periodo_Prof, 3, 1);
    QWidget* v = ventana_;
    // textChanged is also emitted when code sets the text, which is why fijaProfesor blocks it.
    QObject::connect(txt_nom_asi_prof, &QLineEdit::textChanged, v, [this] { txt_nom_asi_prof_Change(); });
    QObject::connect(lst_nom_asi_prof, &QListWidget::itemDoubleClicked, v, [this] { lst_nom_asi_prof_DblClick(); });
    QObject::connect(cmb_asig_impart, &QComboBox::activated, v, [this] { cmb_asig_impart_Click(); });
    return selector;
}

// Hands the two buttons back through the references, with their clicks unconnected, because each
// window keeps them under its own names. "Cancelar" and the destination are wired here.
QHBoxLayout* ProfesorRend::creaFilaInforme(QWidget* padre, const FilaInformeProfesor& fila, QPushButton*& limpiar,
                                           QPushButton*& informe)
{
    // The indexes run opposite to the course choice: 0 is the printer. pantallaPrimero gives {1,
    // 0}, which puts "Pantalla" first in the row.
    const int orden[2] = {fila.pantallaPrimero ? 1 : 0, fila.pantallaPrimero ? 0 : 1};
    for (int k : orden)
        Opt_destino[k] = CreaControlRend<QRadioButton>(padre, k == 0 ? "Opt_destino_0" : "Opt_destino_1",
                                                       k == 0 ? QStringLiteral("Impresora") : QStringLiteral("Pantalla"));
    limpiar = CreaControlRend<QPushButton>(padre, fila.limpiar, QStringLiteral("Limpiar"));
    informe = CreaControlRend<QPushButton>(padre, fila.informe, fila.rotuloInforme);
    btn_can_EstadUtp = CreaControlRend<QPushButton>(padre, "btn_can_EstadUtp", QStringLiteral("Cancelar"));
    auto* botones = new QHBoxLayout;
    // The type is spelled out because the pointers are of different classes and no common element
    // type could be deduced.
    for (QWidget* w : std::initializer_list<QWidget*>{Opt_destino[orden[0]], Opt_destino[orden[1]], limpiar, informe,
                                                      btn_can_EstadUtp})
        botones->addWidget(w);
    QWidget* v = ventana_;
    QObject::connect(btn_can_EstadUtp, &QPushButton::clicked, v, [v] { common::CierraVentana(v); });
    // "Impresora" prints, "Pantalla" previews.
    for (int k = 0; k < 2; ++k)
        QObject::connect(Opt_destino[k], &QRadioButton::clicked, v,
                         [k] { common::CrystalReport().setDestination(k == 0 ? 1 : 0); });
    return botones;
}

QGroupBox* ProfesorRend::creaMarcoGrilla(QWidget* padre, const QString& titulo, const char* nombre)
{
    // Without a name the frame is a plain group box.
    auto* marco = nombre ? CreaControlRend<QGroupBox>(padre, nombre) : new QGroupBox(padre);
    marco->setTitle(titulo);
    Grd_rendimiento = CreaControlRend<platform::FlexGrid>(marco, "Grd_rendimiento");
    (new QVBoxLayout(marco))->addWidget(Grd_rendimiento);
    return marco;
}

void ProfesorRend::txt_nom_asi_prof_Change()
{
    // Any value but "1" leaves the list and ArrProfesores as they were, so the window can set the
    // text without starting a search.
    if (BuscaProfesor != QLatin1String("1"))
        return;
    // The list and ArrProfesores are cleared and filled together: row i of the list is the teacher
    // whose rut is ArrProfesores[i]. Sorting or filtering one alone would break the match.
    lst_nom_asi_prof->clear();
    ArrProfesores.clear();
    if (txt_nom_asi_prof->text().isEmpty()) {
        lst_nom_asi_prof->hide();
        return;
    }
    common::AtrapaEnVentana(ventana_, [&] {
        for (const ProfesorLista& p : BuscaProfesores(ConexionRend(), txt_nom_asi_prof->text())) {
            lst_nom_asi_prof->addItem(p.nombre);
            ArrProfesores.push_back(p.rut);
        }
    });
    // Text that matches nobody hides the list again.
    lst_nom_asi_prof->setVisible(lst_nom_asi_prof->count() > 0);
}

// Changes just the box and the list; RutProfesor, NomProfesor and BuscaProfesor are not set here.
// A rut that isn't found changes nothing.
void ProfesorRend::fijaProfesor(const QString& rut)
{
    if (const auto p = LeeProfesorRend(ConexionRend(), rut)) {
        // Otherwise setText would start a search for the full name, which refills ArrProfesores
        // and may show the list again.
        const QSignalBlocker bloqueo(txt_nom_asi_prof);
        txt_nom_asi_prof->setText(p->nombre);
        lst_nom_asi_prof->hide();
        txt_nom_asi_prof->setReadOnly(true);
        // A name longer than the box then shows from its beginning.
        txt_nom_asi_prof->setCursorPosition(0);
    }
}

void ProfesorRend::grillaProfesorInicial()
{
    DibujaTablaRend(*Grd_rendimiento, TablaProfesorInicial());
    Grd_rendimiento->setColWidth(2, 1500);
    Grd_rendimiento->setColWidth(3, 1500);
}

void ProfesorRend::muestraTablaProfesor(const TablaRendimiento& tabla)
{
    DibujaTablaRend(*Grd_rendimiento, tabla);
    // Column 0 keeps the width and alignment it was drawn with; a table of 4 columns has 1, 2 and
    // 3 changed.
    for (int c = 1; c < tabla.columnas(); ++c) {
        Grd_rendimiento->setColWidth(c, 1000);
        Grd_rendimiento->setColAlignment(c, Qt::AlignCenter);
    }
}

// NomProfesor, NomAsignatura and DesPeriodo go into the report as they stand, so the window must
// have set them before.
void ProfesorRend::imprimeProfesor(const QString& titulo, const QString& plantilla)
{
    // Works from the texts in the grid rather than from a table, so the report shows what the
    // window shows.
    const Escalonado e = EscalonaProfesor(TextosGrillaRend(*Grd_rendimiento));
    // A grid that can't be staged ends here with the warning, before anything is written or
    // printed.
    if (!e.falla.isEmpty()) {
        platform::msgBox(e.falla, platform::Icon::Warning, QStringLiteral("ADVERTENCIA"));
        return;
    }
    // The data is written before the launch because the report is given the result of this call as
    // its source.
    const QString datos = EscribeEscalonado(QStringLiteral("\\KalTemp.mdb"), e.tablas);
    const ColegioRend col = LeeColegioRend(ConexionRend());
    LanzaInformeRend(titulo,
                     {FormulaRend(QStringLiteral("nombrecolegio = '"), col.nombre),
                      FormulaRend(QStringLiteral("direccioncolegio = '"), col.direccion),
                      FormulaRend(QStringLiteral("comunacolegio = '"), col.comuna), FormulaRend(QStringLiteral("titulo= '"), titulo),
                      FormulaRend(QStringLiteral("hora = '"), HoraInformeRend()),
                      FormulaRend(QStringLiteral("Nombreprofe= '"), NomProfesor),
                      FormulaRend(QStringLiteral("Subsector= '"), NomAsignatura),
                      FormulaRend(QStringLiteral("Periodo = '"), DesPeriodo)},
                     plantilla, datos, true);
}

}  // namespace kalmeo::reports
