/*
 * Compares several teachers of one subject. In Form_EstadUTP2 the user picks a subject, a type of
 * teaching and levels, moves teachers from an available grid to a compared grid and then chooses a
 * period, which draws the table in a separate Form_Comparativo window, where it can be printed.
 * The compared teachers live in two places that must change together: a hidden list of identifiers
 * and the visible grid. The available grid is rebuilt from the checked levels minus that hidden
 * list after each move. The subject must be chosen before the type, and the type before the
 * levels.
 */
#include "reports/ui/form_estadutp2.h"

#include "attendance/herramientas.h"
#include "common/conexion.h"
#include "common/login_state.h"
#include "common/ui/avisos.h"
#include "common/ui/cierre.h"
#include "common/ui/informes.h"
#include "menu/modos.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/grid.h"
#include "reports/informe_rendimiento.h"
#include "reports/ui/grilla_rendimiento.h"
#include "reports/ui/selectores_rendimiento.h"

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
#include <QVBoxLayout>

namespace kalmeo::reports {

namespace {

// Puts a teacher grid in its empty state: a heading row plus one blank row. That blank row is what
// "no teachers" looks like to the add and remove handlers, which test for two rows or for an empty
// text in row 1, so the row count here must stay in step with them.
void grillaProfesoresUtp2(platform::FlexGrid& g)
{
    g.clear();
    g.setFixedCols(0);
    g.setRows(2);
    g.setCols(2);
    g.setFixedRows(1);
    g.setTextMatrix(0, 0, QStringLiteral("Profesor"));
    g.setTextMatrix(0, 1, QStringLiteral("Niveles donde imparte"));
    g.setColWidth(0, 2700);
    g.setColWidth(1, 2000);
}

}  // namespace

// --- Form_Comparativo ------------------------------------------------------------------------------

QWidget* Form_Comparativo::Abre(const common::OpenContext&)
{
    return new Form_Comparativo;
}

Form_Comparativo::Form_Comparativo(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Form_Comparativo"));
    setWindowTitle(QStringLiteral("Tabla Comparativa Docente"));
    auto* raiz = new QVBoxLayout(this);
    Frame_Tablacomp = CreaControlRend<QGroupBox>(this, "Frame_Tablacomp");
    auto* lt = new QVBoxLayout(Frame_Tablacomp);
    lbl_periodo = CreaControlRend<QLabel>(Frame_Tablacomp, "lbl_periodo");
    Grd_compprofe = CreaControlRend<platform::FlexGrid>(Frame_Tablacomp, "Grd_compprofe");
    lt->addWidget(lbl_periodo);
    lt->addWidget(Grd_compprofe);
    raiz->addWidget(Frame_Tablacomp);
    auto* abajo = new QHBoxLayout;
    auto* destino = new QGroupBox(this);
    auto* ld = new QHBoxLayout(destino);
    Opt_destino_compprofe[0] = CreaControlRend<QRadioButton>(destino, "Opt_destino_compprofe_0", QStringLiteral("Pantalla"));
    Opt_destino_compprofe[1] = CreaControlRend<QRadioButton>(destino, "Opt_destino_compprofe_1", QStringLiteral("Impresora"));
    ld->addWidget(Opt_destino_compprofe[0]);
    ld->addWidget(Opt_destino_compprofe[1]);
    btn_gen_reporte_Compprofe = CreaControlRend<QPushButton>(this, "btn_gen_reporte_Compprofe", QStringLiteral("Generar Informe"));
    btn_can_Compprofe = CreaControlRend<QPushButton>(this, "btn_can_Compprofe", QStringLiteral("Cerrar"));
    abajo->addWidget(destino);
    abajo->addStretch();
    abajo->addWidget(btn_gen_reporte_Compprofe);
    abajo->addWidget(btn_can_Compprofe);
    raiz->addLayout(abajo);
    // The destination is kept in the object that CrystalReport() returns, not in this window. The
    // constructor therefore sets it as well as the button, since setChecked() does not send
    // clicked.
    connect(Opt_destino_compprofe[0], &QRadioButton::clicked, this, [] { common::CrystalReport().setDestination(0); });
    connect(Opt_destino_compprofe[1], &QRadioButton::clicked, this, [] { common::CrystalReport().setDestination(1); });
    connect(btn_gen_reporte_Compprofe, &QPushButton::clicked, this, [this] { btn_gen_reporte_Compprofe_Click(); });
    connect(btn_can_Compprofe, &QPushButton::clicked, this, [this] { btn_can_Compprofe_Click(); });
    Opt_destino_compprofe[0]->setChecked(true);
    common::CrystalReport().setDestination(0);
    // Draws the layout without figures, so a window opened on its own does not show a bare grid.
    DibujaTablaRend(*Grd_compprofe, TablaComparativaInicial());
}

// Keeps the texts of the comparison being drawn. The report prints these copies, so its headings
// still match the table after the user has changed the combos in the other window.
void Form_Comparativo::TomaSelectores(Form_EstadUTP2* origen, const QString& subsector, const QString& periodo,
                                      const QString& tipens)
{
    origen_ = origen;
    subsector_ = subsector;
    periodo_ = periodo;
    tipens_ = tipens;
}

void Form_Comparativo::btn_gen_reporte_Compprofe_Click()
{
    common::AtrapaEnVentana(this, [&] {
        // The report is made from the texts in the grid, so it prints the comparison that is on
        // screen and does no new calculation.
        const Escalonado e = EscalonaComparativo(TextosGrillaRend(*Grd_compprofe));
        const QString datos = EscribeEscalonado(QStringLiteral("\\KalTemp.mdb"), e.tablas);
        const QString titulo = QStringLiteral("TABLA DE ANALISIS COMPARATIVO DOCENTE ") + QStringLiteral(" AÑO ") +
                               common::loginState().AnnoActual;
        const ColegioRend col = LeeColegioRend(ConexionRend());
        LanzaInformeRend(titulo,
                         {FormulaRend(QStringLiteral("nomcol = '"), col.nombre), FormulaRend(QStringLiteral("dircol = '"), col.direccion),
                          FormulaRend(QStringLiteral("comunacol = '"), col.comuna), FormulaRend(QStringLiteral("titulo= '"), titulo),
                          FormulaRend(QStringLiteral("hora = '"), HoraInformeRend()),
                          FormulaRend(QStringLiteral("Subsector= '"), subsector_), FormulaRend(QStringLiteral("Periodo = '"), periodo_),
                          FormulaRend(QStringLiteral("Tipens = '"), tipens_)},
                         QStringLiteral("comparativa_Prof.rpt"), datos, true);
    });
}

// Clearing the period lets the same one be chosen again for a new run. setCurrentIndex() does not
// send activated, so this does not start the comparison while the window is closing.
void Form_Comparativo::btn_can_Compprofe_Click()
{
    // The comparison window's period is emptied only while that window is still open.
    if (origen_)
        origen_->cmb_per_Compprofe->setCurrentIndex(-1);
    common::CierraVentana(this);
}

// --- Form_EstadUTP2 --------------------------------------------------------------------------------

QWidget* Form_EstadUTP2::Abre(const common::OpenContext&)
{
    // Access is checked before anything is built, and a refusal is explained to the user. A
    // different mode also returns nullptr, but without a message.
    if (!attendance::AccesoHerramientas()) {
        platform::dialogs().message(attendance::AvisoSinAcceso());
        return nullptr;
    }
    if (menu::modos().ModoComparativo != QLatin1String("Comp"))
        return nullptr;
    auto* w = new Form_EstadUTP2;
    common::AtrapaEnVentana(w, [w] {
        auto& cn = ConexionRend();
        // Stored in the window as well as in the combo, since the handlers look the subject's
        // codes up by the position chosen here.
        w->ArrSubsectores = SubsectoresExistentes(cn);
        for (const SubsectorLista& s : w->ArrSubsectores)
            w->cmb_asig_Compprofe->addItem(s.nomAsi);
        w->cmb_asig_Compprofe->setCurrentIndex(-1);
        w->periodos_ = LeePeriodos(cn);
        for (const PeriodoLista& p : w->periodos_)
            w->cmb_per_Compprofe->addItem(p.desPer);
        // "ANUAL" takes the index just after the last period. CodigoPeriodo later receives both
        // text and index, so the entry has to stay at the end.
        if (!w->periodos_.empty())
            w->cmb_per_Compprofe->addItem(QStringLiteral("ANUAL"));
        w->cmb_per_Compprofe->setCurrentIndex(-1);
    });
    return w;
}

Form_EstadUTP2::Form_EstadUTP2(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Form_EstadUTP2"));
    setWindowTitle(QStringLiteral("Unidad Técnico Pedagógica"));
    resize(740, 420);
    auto* raiz = new QVBoxLayout(this);
    Frame_Compprofe = CreaControlRend<QGroupBox>(this, "Frame_Compprofe");
    raiz->addWidget(Frame_Compprofe);
    auto* l = new QGridLayout(Frame_Compprofe);
    cmb_asig_Compprofe = CreaControlRend<QComboBox>(Frame_Compprofe, "cmb_asig_Compprofe");
    cmb_mod_Compprofe = CreaControlRend<QComboBox>(Frame_Compprofe, "cmb_mod_Compprofe");
    lst_niveles_Compprofe = CreaControlRend<QListWidget>(Frame_Compprofe, "lst_niveles_Compprofe");
    chk_todos_niveles_rendcurso = CreaControlRend<QCheckBox>(Frame_Compprofe, "chk_todos_niveles_rendcurso", QStringLiteral("Todos los niveles"));
    Grd_profesdisp = CreaControlRend<platform::FlexGrid>(Frame_Compprofe, "Grd_profesdisp");
    Grd_profescomp = CreaControlRend<platform::FlexGrid>(Frame_Compprofe, "Grd_profescomp");
    txt_cont_prof_disp = CreaControlRend<QLineEdit>(Frame_Compprofe, "txt_cont_prof_disp");
    txt_cont_prof_comp = CreaControlRend<QLineEdit>(Frame_Compprofe, "txt_cont_prof_comp");
    txt_cont_prof_disp->setReadOnly(true);
    txt_cont_prof_comp->setReadOnly(true);
    Btn_agregaprofe = CreaControlRend<QPushButton>(Frame_Compprofe, "Btn_agregaprofe_0", QStringLiteral("Agregar >>"));
    Btn_Quitaprofe = CreaControlRend<QPushButton>(Frame_Compprofe, "Btn_Quitaprofe_0", QStringLiteral("<< Quitar "));
    // Hidden record of the teachers being compared. Item i belongs to row i + 1 of Grd_profescomp,
    // because row 0 holds the headings. The add and remove handlers change both, and comparados()
    // relies on the match.
    lst_rut_seleccionados = CreaControlRend<QListWidget>(this, "lst_rut_seleccionados");
    lst_rut_seleccionados->hide();
    lst_rut_seleccionados->setEnabled(false);
    auto* estilo = new QGroupBox(Frame_Compprofe);
    auto* le = new QHBoxLayout(estilo);
    Opt_Estilo[0] = CreaControlRend<QRadioButton>(estilo, "Opt_Estilo_0", QStringLiteral("Agrupado"));
    Opt_Estilo[1] = CreaControlRend<QRadioButton>(estilo, "Opt_Estilo_1", QStringLiteral("Individual"));
    cmb_per_Compprofe = CreaControlRend<QComboBox>(estilo, "cmb_per_Compprofe");
    le->addWidget(Opt_Estilo[0]);
    le->addWidget(Opt_Estilo[1]);
    le->addWidget(new QLabel(QStringLiteral("Período")));
    le->addWidget(cmb_per_Compprofe);
    Btn_limpiar_Compprofe = CreaControlRend<QPushButton>(Frame_Compprofe, "Btn_limpiar_Compprofe", QStringLiteral("Limpiar"));
    btn_can_Compprofe = CreaControlRend<QPushButton>(Frame_Compprofe, "btn_can_Compprofe", QStringLiteral("Cancelar"));
    l->addWidget(new QLabel(QStringLiteral("Subsectores")), 0, 0);
    l->addWidget(cmb_asig_Compprofe, 1, 0);
    l->addWidget(new QLabel(QStringLiteral("Tipo de Enseñanza")), 0, 1);
    l->addWidget(cmb_mod_Compprofe, 1, 1);
    l->addWidget(new QLabel(QStringLiteral("Niveles")), 0, 2);
    l->addWidget(lst_niveles_Compprofe, 1, 2);
    l->addWidget(chk_todos_niveles_rendcurso, 2, 2);
    l->addWidget(new QLabel(QStringLiteral("Docentes disponibles")), 3, 0);
    l->addWidget(new QLabel(QStringLiteral("Docentes a comparar")), 3, 2);
    l->addWidget(Grd_profesdisp, 4, 0, 1, 2);
    l->addWidget(Grd_profescomp, 4, 2);
    auto* medio = new QHBoxLayout;
    medio->addWidget(txt_cont_prof_disp);
    medio->addStretch();
    medio->addWidget(Btn_agregaprofe);
    medio->addWidget(Btn_Quitaprofe);
    medio->addStretch();
    medio->addWidget(txt_cont_prof_comp);
    l->addLayout(medio, 5, 0, 1, 3);
    l->addWidget(estilo, 6, 0, 1, 2);
    auto* botones = new QVBoxLayout;
    botones->addWidget(Btn_limpiar_Compprofe);
    botones->addWidget(btn_can_Compprofe);
    l->addLayout(botones, 6, 2);
    // The teachers on offer and those compared share the width the window gains.
    l->setColumnStretch(0, 1);
    l->setColumnStretch(2, 1);

    Grillaprofesdisp();
    Grillaprofescomp();
    // Checked before the connections are made, and setChecked() would not send clicked in any
    // case, so Opt_Estilo_Click does not run at start-up.
    Opt_Estilo[0]->setChecked(true);

    connect(cmb_asig_Compprofe, &QComboBox::activated, this, [this] { cmb_asig_Compprofe_Click(); });
    connect(cmb_mod_Compprofe, &QComboBox::activated, this, [this] { cmb_mod_Compprofe_Click(); });
    // itemChanged is also sent when code changes an item's check mark, not just on a click by the
    // user. That is why the places that clear or fill this list block its signals.
    connect(lst_niveles_Compprofe, &QListWidget::itemChanged, this, [this] { lst_niveles_Compprofe_Click(); });
    connect(chk_todos_niveles_rendcurso, &QCheckBox::clicked, this, [this] { chk_todos_niveles_rendcurso_Click(); });
    connect(Btn_agregaprofe, &QPushButton::clicked, this, [this] { Btn_agregaprofe_Click(); });
    connect(Btn_Quitaprofe, &QPushButton::clicked, this, [this] { Btn_Quitaprofe_Click(); });
    for (QRadioButton* o : Opt_Estilo)
        connect(o, &QRadioButton::clicked, this, [this] { Opt_Estilo_Click(); });
    connect(cmb_per_Compprofe, &QComboBox::activated, this, [this] { cmb_per_Compprofe_Click(); });
    connect(Btn_limpiar_Compprofe, &QPushButton::clicked, this, [this] { Btn_limpiar_Compprofe_Click(); });
    connect(btn_can_Compprofe, &QPushButton::clicked, this, [this] { common::CierraVentana(this); });
}

void Form_EstadUTP2::Grillaprofesdisp()
{
    grillaProfesoresUtp2(*Grd_profesdisp);
}

void Form_EstadUTP2::Grillaprofescomp()
{
    grillaProfesoresUtp2(*Grd_profescomp);
}

// Finds the comparison window or creates it, trying in turn the stand-alone window made earlier,
// one already open under its name, and a new one opened by name. The call can therefore open a
// window as a side effect.
Form_Comparativo* Form_EstadUTP2::comparativo()
{
    if (propio_)
        return propio_;
    const QString nombre = QStringLiteral("Form_Comparativo");
    if (auto* w = qobject_cast<Form_Comparativo*>(common::findWindow(nombre)))
        return w;
    if (auto* w = qobject_cast<Form_Comparativo*>(common::openWindow(nombre)))
        return w;
    // Without the main window (a test, a tool) the table window stands on its own.
    propio_ = new Form_Comparativo;
    // The stand-alone window has no parent to delete it, so it deletes itself when closed.
    propio_->setAttribute(Qt::WA_DeleteOnClose);
    return propio_;
}

void Form_EstadUTP2::Grillainicial()
{
    // Calls comparativo() for itself instead of taking a window, so it acts on the one that
    // cmb_per_Compprofe_Click has just obtained and shown.
    Form_Comparativo* c = comparativo();
    DibujaTablaRend(*c->Grd_compprofe, TablaComparativaInicial());
    c->Grd_compprofe->setFixedCols(1);
    c->Grd_compprofe->setColWidth(0, 3000);
}

// Empties everything that depends on the subject, then loads the types of teaching for the new
// one. The clearing comes before the index check on purpose: with -1 the call still leaves
// counters, levels, both grids and the hidden list empty.
void Form_EstadUTP2::tomaSubsector(int indice)
{
    txt_cont_prof_disp->setText(QStringLiteral("0"));
    txt_cont_prof_comp->setText(QStringLiteral("0"));
    cmb_mod_Compprofe->clear();
    ArrEnsenanzas.clear();
    {
        // The block around the blocker is kept small so that signals are back on once the list is
        // empty. While it lasts, no change in the list can start a reload of teachers from
        // half-cleared data.
        const QSignalBlocker bloqueo(lst_niveles_Compprofe);
        lst_niveles_Compprofe->clear();
    }
    Grillaprofesdisp();
    Grillaprofescomp();
    // Emptied together with the compared grid; otherwise identifiers would remain with no row to
    // match them.
    lst_rut_seleccionados->clear();
    ArrProfesDisp.clear();
    if (indice < 0 || indice >= static_cast<int>(ArrSubsectores.size()))
        return;
    const SubsectorLista& s = ArrSubsectores[static_cast<size_t>(indice)];
    // Entry i of cmb_mod_Compprofe is ArrEnsenanzas[i], and the later handlers depend on that to
    // find the code of the chosen type.
    ArrEnsenanzas = TiposDeAsignatura(ConexionRend(), s.codSec, s.codAsi);
    for (const TipoEnsenanzaLista& t : ArrEnsenanzas)
        cmb_mod_Compprofe->addItem(t.desEns);
    cmb_mod_Compprofe->setCurrentIndex(-1);
}

void Form_EstadUTP2::cmb_asig_Compprofe_Click()
{
    common::AtrapaEnVentana(this, [&] { tomaSubsector(cmb_asig_Compprofe->currentIndex()); });
}

void Form_EstadUTP2::cmb_mod_Compprofe_Click()
{
    // Both positions are read first, and the levels, both grids and the compared teachers are
    // emptied before they are checked. A new type of teaching thus drops the earlier selection
    // even when no levels can be loaded.
    const int s = cmb_asig_Compprofe->currentIndex();
    const int e = cmb_mod_Compprofe->currentIndex();
    common::AtrapaEnVentana(this, [&] {
        {
            const QSignalBlocker bloqueo(lst_niveles_Compprofe);
            lst_niveles_Compprofe->clear();
        }
        Grillaprofesdisp();
        Grillaprofescomp();
        lst_rut_seleccionados->clear();
        ArrProfesDisp.clear();
        txt_cont_prof_comp->setText(QStringLiteral("0"));
        // After "Limpiar" no subject is chosen: there are no levels to read.
        if (s < 0 || s >= static_cast<int>(ArrSubsectores.size()) || e < 0 || e >= static_cast<int>(ArrEnsenanzas.size()))
            return;
        const SubsectorLista& sub = ArrSubsectores[static_cast<size_t>(s)];
        // A second blocker covers the filling. Each level gets a check box, and signals sent while
        // the boxes are set up could run the teacher query over and over with nothing chosen yet.
        const QSignalBlocker bloqueo(lst_niveles_Compprofe);
        LlenaNivelesRend(*lst_niveles_Compprofe,
                         NivelesAsignatura(ConexionRend(), ArrEnsenanzas[static_cast<size_t>(e)].codEns, sub.codSec, sub.codAsi),
                         MarcaNiveles::Casillas);
    });
}

void Form_EstadUTP2::lst_niveles_Compprofe_Click()
{
    common::AtrapaEnVentana(this, [&] { Cargaprofesdisp(); });
}

void Form_EstadUTP2::chk_todos_niveles_rendcurso_Click()
{
    // No blocker is held here, in contrast to the filling of the list: the marks that change can
    // send itemChanged, and that is the signal that reloads the teachers.
    MarcaTodosNivelesRend(*lst_niveles_Compprofe, chk_todos_niveles_rendcurso->isChecked(), MarcaNiveles::Casillas);
}

// Rebuilds the available teachers from scratch: those who teach the subject in the checked levels,
// less those already being compared. It is called after a change of levels and after each teacher
// moved either way, so it must find the hidden list already updated.
void Form_EstadUTP2::Cargaprofesdisp()
{
    Grillaprofesdisp();
    ArrProfesDisp.clear();
    std::vector<int> niveles;
    for (const QString& nivel : NivelesElegidosRend(*lst_niveles_Compprofe, MarcaNiveles::Casillas))
        niveles.push_back(nivel.toInt());
    const int s = cmb_asig_Compprofe->currentIndex();
    const int e = cmb_mod_Compprofe->currentIndex();
    // Without a level, a subject or a type there is nothing to ask for, and the grid stays in its
    // empty state. The same test keeps both indexes inside their vectors.
    if (niveles.empty() || s < 0 || s >= static_cast<int>(ArrSubsectores.size()) || e < 0 ||
        e >= static_cast<int>(ArrEnsenanzas.size()))
        return;
    const SubsectorLista& sub = ArrSubsectores[static_cast<size_t>(s)];
    const auto lista = ProfesoresDisponibles(ConexionRend(), sub.codSec, sub.codAsi, ArrEnsenanzas[static_cast<size_t>(e)].codEns, niveles,
                                             common::loginState().AnnoActual.toInt());
    // Leaves out the teachers already chosen. If the query returns five and two of them are in the
    // hidden list, three remain. Both sides are put in upper case, so an identifier ending in "k"
    // matches one ending in "K".
    for (const ProfesorComparado& p : lista) {
        bool comparado = false;
        for (int i = 0; i < lst_rut_seleccionados->count(); ++i)
            comparado = comparado || lst_rut_seleccionados->item(i)->text().toUpper() == p.rut.toUpper();
        if (!comparado)
            ArrProfesDisp.push_back(p);
    }
    txt_cont_prof_disp->setText(QString::number(ArrProfesDisp.size()));
    // With no one left, the blank row made by Grillaprofesdisp stays, which Btn_agregaprofe_Click
    // recognises as an empty grid.
    if (ArrProfesDisp.empty())
        return;
    // One row more than there are teachers, for the headings: three teachers need four rows, and
    // ArrProfesDisp[i] is shown in row i + 1.
    Grd_profesdisp->setRows(static_cast<int>(ArrProfesDisp.size()) + 1);
    for (size_t i = 0; i < ArrProfesDisp.size(); ++i) {
        Grd_profesdisp->setTextMatrix(static_cast<int>(i) + 1, 0, ArrProfesDisp[i].nombre);
        Grd_profesdisp->setTextMatrix(static_cast<int>(i) + 1, 1, ArrProfesDisp[i].niveles);
    }
}

void Form_EstadUTP2::Btn_agregaprofe_Click()
{
    // Row 1 always exists, since the empty grid keeps a blank one. An empty name there means no
    // teachers, and a current row below 1 means that none is selected.
    if (Grd_profesdisp->textMatrix(1, 0).isEmpty() || Grd_profesdisp->row() < 1)
        return;
    const auto [desde, hasta] = FilasSeleccionRend(*Grd_profesdisp);
    common::AtrapaEnVentana(this, [&] {
        // From the bottom up: the rows still to move keep their numbers through each rebuild.
        for (int r = hasta; r >= desde; --r) {
            // Skips the heading row and any row past the last teacher. The vector is measured
            // again on each pass because the reload below shortens it.
            if (r < 1 || r > static_cast<int>(ArrProfesDisp.size()))
                continue;
            const ProfesorComparado p = ArrProfesDisp[static_cast<size_t>(r - 1)];
            int destino = 1;
            // The first teacher takes over the blank row: with two rows and no name in row 1,
            // destino stays 1. For the second, row 1 is in use, so destino becomes 2 and the grid
            // grows to three rows.
            if (!(Grd_profescomp->rows() == 2 && Grd_profescomp->textMatrix(1, 0).isEmpty())) {
                destino = Grd_profescomp->rows();
                Grd_profescomp->setRows(destino + 1);
            }
            // Must come before Cargaprofesdisp(), which leaves out the teachers found in this
            // list. Added later, the teacher would show up in both grids.
            lst_rut_seleccionados->addItem(p.rut);
            txt_cont_prof_comp->setText(QString::number(lst_rut_seleccionados->count()));
            Grd_profescomp->setTextMatrix(destino, 0, p.nombre);
            Grd_profescomp->setTextMatrix(destino, 1, p.niveles);
            Cargaprofesdisp();
        }
    });
}

// Takes the selected teachers out of the comparison. The hidden list and the grid lose the same
// entry in each pass, which keeps item r - 1 and row r together.
void Form_EstadUTP2::Btn_Quitaprofe_Click()
{
    if (lst_rut_seleccionados->count() == 0)
        return;
    const auto [desde, hasta] = FilasSeleccionRend(*Grd_profescomp);
    common::AtrapaEnVentana(this, [&] {
        // Going upwards, a removal shifts only the rows below it, which are already done. With
        // rows 2 and 3 selected, taking out 3 first leaves row 2 where it was.
        for (int r = hasta; r >= desde; --r) {
            if (r < 1 || r > lst_rut_seleccionados->count())
                continue;
            // takeItem() hands the item over to the caller, so it has to be deleted here.
            delete lst_rut_seleccionados->takeItem(r - 1);
            // The last teacher's row is blanked instead of removed, because the add handler
            // expects to find a blank row 1 when the comparison is empty.
            if (Grd_profescomp->rows() > 2) {
                Grd_profescomp->removeItem(r);
            } else {
                Grd_profescomp->setTextMatrix(1, 0, QString());
                Grd_profescomp->setTextMatrix(1, 1, QString());
            }
            txt_cont_prof_comp->setText(QString::number(lst_rut_seleccionados->count()));
            // With its identifier gone from the hidden list, the teacher can appear among the
            // available ones again, provided the checked levels still include them.
            Cargaprofesdisp();
        }
    });
}

void Form_EstadUTP2::Opt_Estilo_Click()
{
    // The table depends on the style, so the period is cleared and has to be chosen again to get a
    // new one. Clearing it does not run the period handler, which listens to activated.
    cmb_per_Compprofe->setCurrentIndex(-1);
}

// Joins the two records of the selection: the identifier from item i of the hidden list, name and
// levels from row i + 1 of the grid.
std::vector<ProfesorComparado> Form_EstadUTP2::comparados() const
{
    std::vector<ProfesorComparado> lista;
    for (int i = 0; i < lst_rut_seleccionados->count(); ++i)
        lista.push_back({lst_rut_seleccionados->item(i)->text(), Grd_profescomp->textMatrix(i + 1, 0),
                         Grd_profescomp->textMatrix(i + 1, 1)});
    return lista;
}

// Choosing a period runs the whole comparison. The checks come first, teachers before subject and
// type, and the comparison window is not opened until all of them have passed.
void Form_EstadUTP2::cmb_per_Compprofe_Click()
{
    // The flag belongs to the run guard below and keeps a second choice from starting a run inside
    // the current one. The index test covers a period that has been cleared.
    if (enCurso_ || cmb_per_Compprofe->currentIndex() < 0 || cmb_per_Compprofe->currentText().isEmpty())
        return;
    const bool agrupado = Opt_Estilo[0]->isChecked();
    if (lst_rut_seleccionados->count() == 0) {
        platform::msgBox(QStringLiteral("No hay profesores seleccionados"));
        return;
    }
    const int s = cmb_asig_Compprofe->currentIndex();
    const int e = cmb_mod_Compprofe->currentIndex();
    if (s < 0 || s >= static_cast<int>(ArrSubsectores.size()) || e < 0 || e >= static_cast<int>(ArrEnsenanzas.size())) {
        platform::msgBox(QStringLiteral("Faltan campos importantes por seleccionar"));
        return;
    }
    // This window has no year of its own; the login year is used here, for the available teachers
    // and for the headings.
    const int anno = common::loginState().AnnoActual.toInt();
    NumPeriodo = CodigoPeriodo(cmb_per_Compprofe->currentText(), cmb_per_Compprofe->currentIndex());
    // The yearly cut-off uses TreintaNoviembre, whereas Form_EstadUTP passes UltimoTermino, so
    // yearly figures from the two windows need not cover the same dates.
    const CortePeriodo corte = CalculaCorte(NumPeriodo, periodos_, CorteAnual::TreintaNoviembre, anno);
    if (!corte.falla.isEmpty()) {
        platform::msgBox(corte.falla, platform::Icon::Warning, QStringLiteral("ALERTA DE VALIDACIÓN"));
        return;
    }
    const GuardaCorridaRend guarda(enCurso_, this);
    common::AtrapaEnVentana(this, [&] {
        Form_Comparativo* c = comparativo();
        c->setWindowTitle(QStringLiteral("Tabla comparativo docente ") + Opt_Estilo[agrupado ? 0 : 1]->text());
        // window() gives the top-level widget that holds the table, which is c itself when it
        // stands alone.
        c->window()->show();
        c->lbl_periodo->setText(cmb_per_Compprofe->currentText() + QLatin1Char(' ') + common::loginState().AnnoActual);
        c->Frame_Tablacomp->setTitle(QStringLiteral("Subsector : ") + cmb_asig_Compprofe->currentText());
        // Handed over before the table is drawn, so the report button finds the headings that
        // belong to this run.
        c->TomaSelectores(this, cmb_asig_Compprofe->currentText(), cmb_per_Compprofe->currentText(), cmb_mod_Compprofe->currentText());
        // Puts the table back to its initial layout before the new figures are worked out, so an
        // interrupted run does not leave the previous comparison under the new headings.
        Grillainicial();
        // Both indexes were checked against their vectors above, before the run began.
        const SubsectorLista& sub = ArrSubsectores[static_cast<size_t>(s)];
        const TipoEnsenanzaLista& tipo = ArrEnsenanzas[static_cast<size_t>(e)];
        PedidoComparativo p;
        p.agno = anno;
        p.codEns = tipo.codEns;
        p.numGraMax = tipo.numGraMax;
        p.codSec = sub.codSec;
        p.codAsi = sub.codAsi;
        p.profesores = comparados();
        p.estilo = agrupado ? EstiloComparativo::Agrupado : EstiloComparativo::Individual;
        p.corte = corte;
        DibujaTablaRend(*c->Grd_compprofe, TablaComparativa(ConexionRend(), p));
    });
}

// The period is cleared first, and then tomaSubsector empties the selection while the subject's
// index is still valid, so its types of teaching are loaded again. Only after that is the subject
// itself cleared. Picking a type at this point finds no subject, a case that
// cmb_mod_Compprofe_Click allows for.
void Form_EstadUTP2::Btn_limpiar_Compprofe_Click()
{
    cmb_per_Compprofe->setCurrentIndex(-1);
    common::AtrapaEnVentana(this, [&] { tomaSubsector(cmb_asig_Compprofe->currentIndex()); });
    cmb_asig_Compprofe->setCurrentIndex(-1);
    cmb_asig_Compprofe->setFocus();
}

}  // namespace kalmeo::reports
