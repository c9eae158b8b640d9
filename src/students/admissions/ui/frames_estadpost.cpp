/*
 * Builds three report windows: the ranking of averages by course or level, the list of older
 * siblings by course, and the register of applicants. Each constructor lays out its controls,
 * fills the combos from the database and connects the signals last; picking a teaching type then
 * fills the list of courses or levels. The button that prints gathers the choices and hands title,
 * template and formulas to lanzaFrameEstad. The ranking and the siblings first write their rows to
 * a scratch base that the report reads, while the register passes selection filters instead. The
 * three windows share one report control, so its destination is whatever was set last by any of
 * them.
 */
#include "students/admissions/ui/frames_estadpost.h"

#include "common/base_temporal.h"
#include "common/conexion.h"
#include "common/establecimientos.h"
#include "common/login_state.h"
#include "common/ui/informes.h"
#include "platform/paths.h"
#include "platform/ui/date_box.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/grid.h"
#include "platform/values.h"
#include "students/admissions/estadisticas.h"
#include "students/admissions/ranking.h"
#include "students/admissions/ui/ficha_ui.h"
#include "students/admissions/ui/form_estadpost.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QProgressBar>
#include <QRadioButton>
#include <QTime>
#include <QVBoxLayout>

#include <algorithm>

namespace kalmeo::students {

namespace {

// Creates a child control with its object name and, where the type has setText, its caption. The
// check is made at compile time, so the same helper also serves combos, lists, grids and group
// boxes, which have no setText; a group box therefore gets its title separately. An empty caption
// is not set at all.
template <typename T>
T* creaFrameEstad(QWidget* padre, const QString& nombre, const QString& texto = {})
{
    auto* w = new T(padre);
    w->setObjectName(nombre);
    if constexpr (requires { w->setText(texto); })
        if (!texto.isEmpty())
            w->setText(texto);
    return w;
}

// Gives the local time on a 24-hour clock at the moment of the call, so in a run over several
// courses each report carries the time at which it was launched.
QString horaFrameEstad()
{
    return QTime::currentTime().toString(QStringLiteral("HH:mm:ss"));
}

// Sets the report control as every frame does and runs the report; the destination stays as the
// frame's options last set it.
void lanzaFrameEstad(const QString& titulo, const QString& plantilla, const QStringList& formulas,
                     const QString& datos, const QList<platform::report::SelectionFilter>& filtros = {})
{
    // This is a reference to the shared control, so anything set here outlives the call. That is
    // why formulas and selection are reset both before the run and after it.
    auto& cr = common::CrystalReport();
    // Formulas are kept by position. The register sets ten, the ranking nine and the siblings
    // five, so without this clearing a short report could inherit the last formulas of a longer
    // one. A caller that needs more than 30 would have to raise the number in both calls.
    common::LimpiaFormulas(cr, 30);
    cr.setWindowTitle(titulo);
    // Callers pass each formula with its opening quote and without the closing one, which is added
    // here: "hora = '" followed by 10:30:00 becomes hora = '10:30:00'. A caller that closes the
    // quote itself would end up with two.
    for (int i = 0; i < formulas.size(); ++i)
        cr.setFormula(i, formulas[i] + QLatin1Char('\''));
    cr.setReportFileName(common::rutaAplicacion() + QStringLiteral("\\rpt\\") + plantilla);
    cr.setDataFile(0, datos);
    cr.setWindowState(2);
    // The selection is emptied before the filters go in, so that they start from nothing; a report
    // launched without filters runs with this empty selection.
    cr.setSelectionFormula(QString());
    for (const auto& f : filtros)
        cr.addSelectionFilter(f);
    // Runs the report with what has been set so far, so every property, formula and filter has to
    // be in place before this line.
    cr.setAction(1);
    cr.setSelectionFormula(QString());
    common::LimpiaFormulas(cr, 30);
}

void marcaTodosFrameEstad(QListWidget* lista, bool todos)
{
    for (int i = 0; i < lista->count(); ++i)
        lista->item(i)->setSelected(todos);
    if (!todos && lista->count() > 0)
        lista->setCurrentRow(0, QItemSelectionModel::NoUpdate);
}

// Turns the selected rows into their courses by position: row i of the list stands for cursos[i],
// so whoever fills the list must replace the vector with it. With "1 A", "1 B" and "2 A" listed
// and the first and third selected, it returns entries 0 and 2. The double bound keeps the index
// valid if the two differ in length, and no selection gives an empty vector.
std::vector<CursoLista> elegidosFrameEstad(const QListWidget* lista, const std::vector<CursoLista>& cursos)
{
    std::vector<CursoLista> r;
    for (int i = 0; i < lista->count() && i < static_cast<int>(cursos.size()); ++i)
        if (lista->item(i)->isSelected())
            r.push_back(cursos[i]);
    return r;
}

}  // namespace

// --- Ranking --------------------------------------------------------------------------------------

Frame_ranking::Frame_ranking(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Form_EstadPost"));
    setWindowTitle(QStringLiteral("Ranking de calificaciones"));
    auto* g = new QGridLayout(this);
    cb_agno = creaFrameEstad<QComboBox>(this, QStringLiteral("cb_agno"));
    cmb_per_rank = creaFrameEstad<QComboBox>(this, QStringLiteral("cmb_per_rank"));
    cmd_mod_rank = creaFrameEstad<QComboBox>(this, QStringLiteral("cmd_mod_rank"));
    lst_cursos_rank = creaFrameEstad<QListWidget>(this, QStringLiteral("lst_cursos_rank"));
    lst_cursos_rank->setSelectionMode(QAbstractItemView::MultiSelection);
    chk_todos_rank = creaFrameEstad<QCheckBox>(this, QStringLiteral("chk_todos_rank"), QStringLiteral("Todos los cursos"));
    // Each set of options in a frame of its own, so that choosing one never clears another set.
    auto* tipoInforme = new QGroupBox(QStringLiteral("Tipo de informe"), this);
    auto* salida = new QGroupBox(QStringLiteral("Salida"), this);
    const char* tipos[] = {"Ranking por curso", "Ranking por nivel", "Promedios deficientes", "Promedios  por rango"};
    // The index is the kind of report that the handlers test: 0 lists courses and 1 lists levels.
    // Reordering the captions without changing cmd_mod_rank_Click would change what each option
    // does.
    for (int i = 0; i < 4; ++i)
        Opt_Tinf_Rank[i] = creaFrameEstad<QRadioButton>(tipoInforme, QStringLiteral("Opt_Tinf_Rank_%1").arg(i),
                                                         QString::fromLatin1(tipos[i]));
    opt_destino_rank[0] = creaFrameEstad<QRadioButton>(salida, QStringLiteral("opt_destino_rank_0"), QStringLiteral("Pantalla"));
    opt_destino_rank[1] = creaFrameEstad<QRadioButton>(salida, QStringLiteral("opt_destino_rank_1"), QStringLiteral("Impresora"));
    btn_gen_rep_rank = creaFrameEstad<QPushButton>(this, QStringLiteral("btn_gen_rep_rank"), QStringLiteral("Generar Informe"));
    auto* cancelar = creaFrameEstad<QPushButton>(this, QStringLiteral("btn_can_rank"), QStringLiteral("Cancelar"));
    g->addWidget(new QLabel(QStringLiteral("Año"), this), 0, 0);
    g->addWidget(cb_agno, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Periodo"), this), 1, 0);
    g->addWidget(cmb_per_rank, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Tipo de Enseñanza"), this), 2, 0);
    g->addWidget(cmd_mod_rank, 2, 1);
    g->addWidget(new QLabel(QStringLiteral("Cursos"), this), 3, 0);
    g->addWidget(lst_cursos_rank, 3, 1);
    g->addWidget(chk_todos_rank, 4, 1);
    // The range of option (3) has its two lists, which nothing fills: that kind has no report.
    auto* ti = new QGridLayout(tipoInforme);
    for (int i = 0; i < 4; ++i)
        ti->addWidget(Opt_Tinf_Rank[i], i, 0);
    cmb_desde_rank = creaFrameEstad<QComboBox>(tipoInforme, QStringLiteral("cmb_desde_rank"));
    cmb_hasta_rank = creaFrameEstad<QComboBox>(tipoInforme, QStringLiteral("cmb_hasta_rank"));
    ti->addWidget(new QLabel(QStringLiteral("Desde"), tipoInforme), 3, 1);
    ti->addWidget(cmb_desde_rank, 3, 2);
    ti->addWidget(new QLabel(QStringLiteral("Hasta"), tipoInforme), 3, 3);
    ti->addWidget(cmb_hasta_rank, 3, 4);
    auto* sa = new QHBoxLayout(salida);
    sa->addWidget(opt_destino_rank[0]);
    sa->addWidget(opt_destino_rank[1]);
    // This box takes four rows, 5 to 8, so the output box has to start at row 9; adding a row
    // above means shifting both, and the buttons too.
    g->addWidget(tipoInforme, 5, 0, 4, 2);
    g->addWidget(salida, 9, 0, 1, 2);
    g->addWidget(btn_gen_rep_rank, 10, 0);
    g->addWidget(cancelar, 10, 1);

    // The current year is held as text and becomes a number only to bound the loop. With a first
    // year of 2018 and a current one of 2021 the combo gets four entries; if the first year is
    // later than the current one it gets none.
    const int anno = static_cast<int>(platform::val(common::loginState().AnnoActual));
    for (int a = PrimerAnnoEstadisticas(*common::ConexionBD); a <= anno; ++a)
        cb_agno->addItem(QString::number(a));
    // The combo is not editable, so this selects the entry with that text and does nothing when
    // there is none.
    cb_agno->setCurrentText(common::loginState().AnnoActual);
    Atrapa(this, [this] {
        cmd_mod_rank->addItems(TiposRanking(*common::ConexionBD));
        cmb_per_rank->addItems(PeriodosRanking(*common::ConexionBD));
    });
    // Filling an empty combo makes its first entry current. Going back to -1 leaves the text
    // empty, which is how btn_gen_rep_rank_Click tells that nothing has been chosen.
    cmd_mod_rank->setCurrentIndex(-1);
    cmb_per_rank->setCurrentIndex(-1);
    chk_todos_rank->setEnabled(false);
    // setChecked does not emit clicked, and the connections are not made yet either, so the
    // destination has to be set by hand below to agree with "Pantalla".
    opt_destino_rank[0]->setChecked(true);
    Opt_Tinf_Rank[0]->setChecked(true);
    common::CrystalReport().setDestination(0);

    // activated is emitted only when the user picks an entry, even the one already chosen, and not
    // when the code changes the index. That lets the user refill the list by picking the same
    // teaching type again after changing the kind of report.
    connect(cmd_mod_rank, qOverload<int>(&QComboBox::activated), this, [this] { cmd_mod_rank_Click(); });
    connect(chk_todos_rank, &QCheckBox::clicked, this, [this](bool v) { marcaTodosFrameEstad(lst_cursos_rank, v); });
    // Courses and levels share one list, so a change of kind empties it, and cursos_ with it to
    // keep the rows matched. The list fills again when a teaching type is picked.
    for (QRadioButton* o : Opt_Tinf_Rank)
        connect(o, &QRadioButton::clicked, this, [this] {
            lst_cursos_rank->clear();
            cursos_.clear();
        });
    connect(opt_destino_rank[0], &QRadioButton::clicked, this, [] { common::CrystalReport().setDestination(0); });
    connect(opt_destino_rank[1], &QRadioButton::clicked, this, [] { common::CrystalReport().setDestination(1); });
    connect(btn_gen_rep_rank, &QPushButton::clicked, this, [this] { btn_gen_rep_rank_Click(); });
    connect(cancelar, &QPushButton::clicked, this, [this] { close(); });
}

// Fills the list for the chosen teaching type, with one row per course or one per level according
// to the kind of report. The other two kinds return before any query and list nothing.
void Frame_ranking::cmd_mod_rank_Click()
{
    chk_todos_rank->setEnabled(true);
    const bool porCurso = Opt_Tinf_Rank[0]->isChecked();
    if (!porCurso && !Opt_Tinf_Rank[1]->isChecked())
        return;
    Atrapa(this, [&] {
        std::vector<CursoLista> cursos =
            CursosDelTipo(*common::ConexionBD, cmd_mod_rank->currentText(), common::loginState().AnnoActual);
        // Levels are obtained by collapsing neighbouring courses of the same grade: 1 A, 1 B and 2
        // A leave 1 and 2. Only the last grade kept is compared, so the courses must arrive
        // grouped by grade, or a grade would be repeated. The other two fields stay blank, and the
        // report of a level therefore shows no letter or shift.
        if (!porCurso) {
            std::vector<CursoLista> grados;
            for (const CursoLista& c : cursos)
                if (grados.empty() || grados.back().numGra != c.numGra)
                    grados.push_back({c.numGra, {}, {}});
            cursos = grados;
        }
        if (cursos.empty())
            return;
        // The vector and the list are replaced together, after the check for an empty result,
        // because elegidosFrameEstad matches them by position.
        cursos_ = cursos;
        lst_cursos_rank->clear();
        for (const CursoLista& c : cursos_)
            lst_cursos_rank->addItem(porCurso ? c.numGra + QLatin1Char(' ') + c.letCur : c.numGra);
    });
}

// Prints one report per selected row. The period, the teaching type and at least one row are
// required, and the period must also map to a column of averages; both checks come before the
// window is disabled, so their early returns have nothing to restore.
void Frame_ranking::btn_gen_rep_rank_Click()
{
    const std::vector<CursoLista> elegidos = elegidosFrameEstad(lst_cursos_rank, cursos_);
    if (cmb_per_rank->currentText().isEmpty() || cmd_mod_rank->currentText().isEmpty() || elegidos.empty()) {
        platform::msgBox(QString::fromLatin1(kFaltanOpciones));
        return;
    }
    // The combo counts from 0 and the function is given the position counted from 1, so the first
    // period goes in as 1. An empty result means that the period has no averages of its own, and
    // the user is told so.
    const auto columna = ColumnaDeRanking(cmb_per_rank->currentText(), cmb_per_rank->currentIndex() + 1);
    if (!columna) {
        platform::msgBox(QStringLiteral("El ranking se calcula sobre los tres primeros periodos o el año; el periodo "
                                        "elegido no tiene promedios propios."));
        return;
    }
    // Keeps the user from starting a second run or changing the choices while the courses are
    // processed, since the loop still reads the combos for each report.
    setEnabled(false);
    Atrapa(this, [&] {
        auto& cn = *common::ConexionBD;
        // The request is filled once with what all the courses have in common; inside the loop
        // only p.curso changes.
        PedidoRanking p;
        p.codEns = CodigoEnsenanzaLista(cn, cmd_mod_rank->currentText());
        p.columna = *columna;
        p.agno = cb_agno->currentText();
        p.fuera = AsignaturasFueraRanking();
        const common::DatosEstablecimiento e = common::LeeDatosEstablecimiento(cn);
        const QString ruta = common::rutaAplicacion() + QStringLiteral("\\KalTemp.mdb");
        for (const CursoLista& curso : elegidos) {
            p.curso = curso;
            const std::vector<FilaRanking> filas = RankingCurso(cn, p);
            // A course without rows is skipped before the base is written, so it produces no
            // report and the run goes on with the next one.
            if (filas.empty())
                continue;
            common::TablaTemporal detalles{QStringLiteral("Detalles"), {}, {}, {}};
            // Creates columns C1 to C7, all text. Each row comes from detalle(), so a change in
            // the number of values it gives has to be matched here and in the report template.
            for (int i = 1; i <= 7; ++i)
                detalles.columnas << QStringLiteral("C%1 TEXT").arg(i);
            for (const FilaRanking& f : filas)
                detalles.filas.push_back(f.detalle());
            common::CreaBaseConTablas(ruta, {detalles});
            const QString titulo = QStringLiteral("Ranking de Calificaciones por curso ") + cb_agno->currentText();
            // Each course's report reads its rows as it is made, before the next course's file.
            lanzaFrameEstad(titulo, QStringLiteral("SelRanking.rpt"),
                            {QStringLiteral("nomcol = '") + e.nombre, QStringLiteral("dircol = '") + e.direccion,
                             QStringLiteral("comunacol = '") + e.localidad, QStringLiteral("titulo= '") + titulo.toUpper(),
                             QStringLiteral("hora = '") + horaFrameEstad(),
                             QStringLiteral("Tipens = '") + cmd_mod_rank->currentText(),
                             QStringLiteral("Periodo = '") + cmb_per_rank->currentText(),
                             QStringLiteral("Curso = '") + curso.numGra + QStringLiteral("º") + curso.letCur,
                             QStringLiteral("Jornada= '") + curso.desJor},
                            ruta);
        }
    });
    // Stands outside the lambda, so the window is enabled again once Atrapa returns, however the
    // work inside it ended.
    setEnabled(true);
}

// --- Older siblings ---------------------------------------------------------------------------------

Frame_HMayores::Frame_HMayores(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Form_EstadPost"));
    auto* g = new QGridLayout(this);
    auto* marco = new QLabel(QStringLiteral("Listado de Hermanos Mayores por curso"), this);
    g->addWidget(marco, 0, 0, 1, 2);
    cmb_mod_cob = creaFrameEstad<QComboBox>(this, QStringLiteral("cmb_mod_cob"));
    lst_cursosinf = creaFrameEstad<QListWidget>(this, QStringLiteral("lst_cursosinf"));
    lst_cursosinf->setSelectionMode(QAbstractItemView::MultiSelection);
    chk_todos_cob = creaFrameEstad<QCheckBox>(this, QStringLiteral("chk_todos_cob"), QStringLiteral("Todos los cursos"));
    Grd_Apod_Cob = creaFrameEstad<platform::FlexGrid>(this, QStringLiteral("Grd_Apod_Cob"));
    Prgbar_Cob = creaFrameEstad<QProgressBar>(this, QStringLiteral("Prgbar_Cob"));
    Prgbar_Cob->setRange(0, 1);
    Prgbar_Cob->setValue(0);
    auto* destino = new QGroupBox(QStringLiteral("Salida"), this);
    destino->setObjectName(QStringLiteral("Frame_destino"));
    // The order here is the reverse of the ranking's: index 0 is the printer and index 1 the
    // screen. The connections below therefore send destination 1 for option 0 and destination 0
    // for option 1.
    Opt_destinoHM[0] = creaFrameEstad<QRadioButton>(destino, QStringLiteral("Opt_destinoHM_0"), QStringLiteral("Impresora"));
    Opt_destinoHM[1] = creaFrameEstad<QRadioButton>(destino, QStringLiteral("Opt_destinoHM_1"), QStringLiteral("Pantalla"));
    auto* de = new QHBoxLayout(destino);
    de->addWidget(Opt_destinoHM[0]);
    de->addWidget(Opt_destinoHM[1]);
    Btn_Generar_Listado =
        creaFrameEstad<QPushButton>(this, QStringLiteral("Btn_Generar_Listado"), QStringLiteral("Generar Reporte"));
    btn_impri_HM = creaFrameEstad<QPushButton>(this, QStringLiteral("btn_impri_HM"), QStringLiteral("Imprimir"));
    auto* cancelar = creaFrameEstad<QPushButton>(this, QStringLiteral("btn_can_cob"), QStringLiteral("Cancelar"));
    auto* general = new QGroupBox(this);
    general->setObjectName(QStringLiteral("Frame_general"));
    auto* ge = new QGridLayout(general);
    ge->addWidget(new QLabel(QStringLiteral("Tipo de Enseñanza"), general), 0, 0);
    ge->addWidget(cmb_mod_cob, 0, 1);
    ge->addWidget(new QLabel(QStringLiteral("Cursos"), general), 1, 0);
    ge->addWidget(lst_cursosinf, 1, 1);
    ge->addWidget(chk_todos_cob, 2, 1);
    auto* informacion = new QGroupBox(QStringLiteral("Información"), this);
    informacion->setObjectName(QStringLiteral("Fram_GrdHermanos"));
    (new QVBoxLayout(informacion))->addWidget(Grd_Apod_Cob);
    g->addWidget(general, 1, 0, 3, 2);
    g->addWidget(informacion, 4, 0, 1, 2);
    g->addWidget(Prgbar_Cob, 5, 0, 1, 2);
    g->addWidget(destino, 6, 0, 1, 2);
    g->addWidget(Btn_Generar_Listado, 7, 0);
    g->addWidget(btn_impri_HM, 7, 1);
    g->addWidget(cancelar, 8, 1);

    // The screen option is checked without emitting clicked, so the line below sets the matching
    // destination on the shared control.
    Opt_destinoHM[1]->setChecked(true);
    common::CrystalReport().setDestination(0);
    chk_todos_cob->setChecked(false);
    chk_todos_cob->setEnabled(false);
    // There is nothing to print until a list has been generated; Btn_Generar_Listado_Click enables
    // the button when it gets rows.
    btn_impri_HM->setEnabled(false);
    IniGrillaLista();
    Atrapa(this, [this] { cmb_mod_cob->addItems(DescripcionesEnsenanza(*common::ConexionBD)); });
    cmb_mod_cob->setCurrentIndex(-1);

    connect(cmb_mod_cob, qOverload<int>(&QComboBox::activated), this, [this] { cmb_mod_cob_Click(); });
    connect(chk_todos_cob, &QCheckBox::clicked, this, [this](bool v) { marcaTodosFrameEstad(lst_cursosinf, v); });
    connect(Opt_destinoHM[0], &QRadioButton::clicked, this, [] { common::CrystalReport().setDestination(1); });
    connect(Opt_destinoHM[1], &QRadioButton::clicked, this, [] { common::CrystalReport().setDestination(0); });
    connect(Btn_Generar_Listado, &QPushButton::clicked, this, [this] { Btn_Generar_Listado_Click(); });
    connect(btn_impri_HM, &QPushButton::clicked, this, [this] { btn_impri_HM_Click(); });
    connect(cancelar, &QPushButton::clicked, this, [this] { close(); });
}

// Returns the grid to its empty form: five columns and ten rows, of which one is the fixed heading
// and nine are blank. The constructor uses it for the first display, and the generation of the
// list uses it before and after the query.
void Frame_HMayores::IniGrillaLista()
{
    platform::FlexGrid& g = *Grd_Apod_Cob;
    g.clear();
    g.setCols(5);
    g.setRows(10);
    g.setFixedRows(1);
    g.setFixedCols(0);
    g.setFormatString(QStringLiteral("Item |Curso  |Nombre alumno|Nombre apoderado |Rut apoderado"));
    // Widths are given for the first four columns only, and the loop's bound has to match this
    // array; the fifth, "Rut apoderado", gets none here.
    const int anchos[] = {400, 700, 3900, 3900};
    for (int c = 0; c < 4; ++c)
        g.setColWidth(c, anchos[c]);
}

// Lists the courses of the chosen teaching type for the current year. cursos_ and the rows are
// replaced together, in the same order, so that the selection can later be read by position.
void Frame_HMayores::cmb_mod_cob_Click()
{
    chk_todos_cob->setEnabled(true);
    Atrapa(this, [this] {
        const auto cursos = CursosDelTipo(*common::ConexionBD, cmb_mod_cob->currentText(), common::loginState().AnnoActual);
        if (cursos.empty())
            return;
        cursos_ = cursos;
        lst_cursosinf->clear();
        for (const CursoLista& c : cursos_)
            lst_cursosinf->addItem(c.numGra + QLatin1Char(' ') + c.letCur);
    });
}

// Queries the older siblings of the selected courses and shows them in the grid. The result stays
// in filas_, from which btn_impri_HM_Click prints later without querying again.
void Frame_HMayores::Btn_Generar_Listado_Click()
{
    const std::vector<CursoLista> elegidos = elegidosFrameEstad(lst_cursosinf, cursos_);
    if (elegidos.empty()) {
        platform::msgBox(QString::fromLatin1(kFaltanOpciones));
        return;
    }
    // Empties the grid before the query starts, so the rows of the earlier list are not on view
    // while the new one is being read.
    IniGrillaLista();
    Prgbar_Cob->setRange(0, 1);  // a range of 0 to 0 would show the busy animation
    Prgbar_Cob->setValue(0);
    Prgbar_Cob->setFormat(QStringLiteral("%p% Terminado"));
    setEnabled(false);
    Atrapa(this, [&] {
        // The bar moves a step at a time and the window repaints at each: a long list stays painted.
        int ultimo = -1;
        filas_ = ListaHermanosMayores(
            *common::ConexionBD, common::loginState().AnnoActual, cmb_mod_cob->currentText(), elegidos,
            [this, &ultimo](int hechas, int total) {
                // The maximum is set at each call because the total is known only once the query
                // reports it. A total of zero keeps the range at 0 to 1.
                Prgbar_Cob->setMaximum(std::max(1, total));
                Prgbar_Cob->setValue(hechas);
                // The product is computed in 64 bits, since 100 times a large count could overflow
                // an int. The division truncates, so 2 of 3 gives 66, and a total of zero gives 0
                // instead of dividing by it.
                const int porcentaje = total > 0 ? static_cast<int>(100LL * hechas / total) : 0;
                // Events are processed only when the whole percentage changes: with 1000 steps,
                // about once every ten. As ultimo starts at -1, the first call always repaints,
                // even at 0 percent.
                if (porcentaje != ultimo) {
                    ultimo = porcentaje;
                    // Lets the window paint itself in the middle of the query. User input is left
                    // out, so a click cannot run another handler while filas_ is still being
                    // built.
                    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
                }
            });
        // Starts again from the empty grid, so that the rows go in below a clean heading. Data
        // begins at grid row 1, while filas_ is indexed from 0.
        IniGrillaLista();
        // The grid is filled once; its nine blank rows stay at the end.
        Grd_Apod_Cob->fillRows(1, static_cast<int>(filas_.size()),
                               [this](int i, int col) { return filas_[i].celdas().value(col); });
        // The total is the heading, the students and the nine blank rows: 25 students give 35
        // rows.
        Grd_Apod_Cob->setRows(10 + static_cast<int>(filas_.size()));
        if (!filas_.empty())
            btn_impri_HM->setEnabled(true);
    });
    setEnabled(true);
}

// Prints the last list generated, taken from filas_, whatever courses are selected now. The rows
// are staged in a base of their own and the report is run on it.
void Frame_HMayores::btn_impri_HM_Click()
{
    Atrapa(this, [this] {
        // This base is in the rpt folder, while the ranking writes its own in the application
        // folder, so neither report overwrites the other's rows.
        const QString ruta = common::rutaAplicacion() + QStringLiteral("\\rpt\\kaltemp.mdb");
        common::TablaTemporal detalles{QStringLiteral("Detalles"), {}, {}, {}};
        for (int i = 1; i <= 5; ++i)
            detalles.columnas << QStringLiteral("C%1 TEXT").arg(i);
        for (const FilaHermanoMayor& f : filas_) {
            QVariantList v;
            // An empty cell is stored as an invalid QVariant and not as an empty text, which keeps
            // "no value" distinct in the table's data. The order of the cells is that of the
            // grid's columns and gives C1 to C5.
            for (const QString& c : f.celdas())
                v << (c.isEmpty() ? QVariant() : QVariant(c));
            detalles.filas.push_back(v);
        }
        common::CreaBaseConTablas(ruta, {detalles});
        const common::DatosEstablecimiento e = common::LeeDatosEstablecimiento(*common::ConexionBD);
        const QString titulo = QStringLiteral("Hermanos Mayores por Curso");
        lanzaFrameEstad(titulo, QStringLiteral("hmnosmay.rpt"),
                        {QStringLiteral("nomcol = '") + e.nombre, QStringLiteral("dircol = '") + e.direccion,
                         QStringLiteral("comunacol = '") + e.localidad, QStringLiteral("hora = '") + horaFrameEstad(),
                         QStringLiteral("titulo = '") + titulo.toUpper()},
                        ruta);
    });
}

// --- Register of applicants ----------------------------------------------------------------------

frame_postulantes::frame_postulantes(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Form_EstadPost"));
    setWindowTitle(QStringLiteral("Registro de postulantes"));
    cmb_anho_reg = creaFrameEstad<QComboBox>(this, QStringLiteral("cmb_anho_reg"));
    cmb_mod_reg = creaFrameEstad<QComboBox>(this, QStringLiteral("cmb_mod_reg"));
    lst_niveles_reg = creaFrameEstad<QListWidget>(this, QStringLiteral("lst_niveles_reg"));
    lst_niveles_reg->setSelectionMode(QAbstractItemView::MultiSelection);
    chk_todos_niveles_reg =
        creaFrameEstad<QCheckBox>(this, QStringLiteral("chk_todos_niveles_reg"), QStringLiteral("Todos los niveles"));
    cmb_jor_reg = creaFrameEstad<QComboBox>(this, QStringLiteral("cmb_jor_reg"));
    Frame_tipobusqueda_reg = new QGroupBox(QStringLiteral("Tipo de búsqueda"), this);
    Frame_tipobusqueda_reg->setObjectName(QStringLiteral("Frame_tipobusqueda_reg"));
    auto* tb = new QVBoxLayout(Frame_tipobusqueda_reg);
    // These captions have accented letters, so they are read as UTF-8; fromLatin1, enough for the
    // ranking's plain captions, would turn each accented letter into two characters.
    const char* busquedas[] = {"Por fecha única", "Por rango de fechas automáticas", "Por rango de fechas manuales"};
    for (int i = 0; i < 3; ++i) {
        opt_tipobusqueda_reg[i] = creaFrameEstad<QRadioButton>(
            Frame_tipobusqueda_reg, QStringLiteral("opt_tipobusqueda_reg_%1").arg(i), QString::fromUtf8(busquedas[i]));
        tb->addWidget(opt_tipobusqueda_reg[i]);
    }
    const char* marcos[] = {"Fecha de exámen", "Seleccione el Rango de fechas de exámenes", "Ingrese el rango de fecha"};
    QGridLayout* enMarco[3];
    // Box i belongs to search option i: 0 a single exam date, 1 a range picked from the exam
    // dates, 2 a range of typed dates. opt_tipobusqueda_reg_Click relies on this pairing to show
    // the right one.
    for (int i = 0; i < 3; ++i) {
        Frame_fechas_reg[i] = creaFrameEstad<QGroupBox>(this, QStringLiteral("Frame_fechas_reg_%1").arg(i));
        Frame_fechas_reg[i]->setTitle(QString::fromUtf8(marcos[i]));
        enMarco[i] = new QGridLayout(Frame_fechas_reg[i]);
    }
    cmb_fechaexa_reg = creaFrameEstad<QComboBox>(Frame_fechas_reg[0], QStringLiteral("cmb_fechaexa_reg"));
    chk_fecha_reg = creaFrameEstad<QCheckBox>(
        Frame_fechas_reg[0], QStringLiteral("chk_fecha_reg"),
        QStringLiteral("Consultar desde el primer examen del año de postulación  hasta esta fecha"));
    cmb_fechaexa1_reg = creaFrameEstad<QComboBox>(Frame_fechas_reg[1], QStringLiteral("cmb_fechaexa1_reg"));
    cmb_fechaexa2_reg = creaFrameEstad<QComboBox>(Frame_fechas_reg[1], QStringLiteral("cmb_fechaexa2_reg"));
    Dtp_fecha1_reg = creaFrameEstad<platform::DateBox>(Frame_fechas_reg[2], QStringLiteral("Dtp_fecha1_reg"));
    Dtp_fecha2_reg = creaFrameEstad<platform::DateBox>(Frame_fechas_reg[2], QStringLiteral("Dtp_fecha2_reg"));
    enMarco[0]->addWidget(new QLabel(QStringLiteral("Del"), Frame_fechas_reg[0]), 0, 0);
    enMarco[0]->addWidget(cmb_fechaexa_reg, 0, 1);
    enMarco[0]->addWidget(chk_fecha_reg, 1, 0, 1, 2);
    for (int i = 1; i < 3; ++i) {
        enMarco[i]->addWidget(new QLabel(QStringLiteral("Del"), Frame_fechas_reg[i]), 0, 0);
        enMarco[i]->addWidget(new QLabel(QStringLiteral("Al"), Frame_fechas_reg[i]), 0, 2);
    }
    enMarco[1]->addWidget(cmb_fechaexa1_reg, 0, 1);
    enMarco[1]->addWidget(cmb_fechaexa2_reg, 0, 3);
    enMarco[2]->addWidget(Dtp_fecha1_reg, 0, 1);
    enMarco[2]->addWidget(Dtp_fecha2_reg, 0, 3);
    for (QDateEdit* d : {Dtp_fecha1_reg, Dtp_fecha2_reg}) {
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        d->setCalendarPopup(true);  // typed dates are taken too
    }
    // The order must follow the values of SituacionRegistro, because btn_gen_reporte_Click casts
    // the index of the checked option straight to it. Inserting or moving a caption here without
    // the enum would print another situation than the one chosen.
    const char* situaciones[] = {"Aceptados", "Reprobados", "Pendientes", "Ausentes", "Todos los inscritos",
                                 "Sin situación final", "Matriculados"};
    auto* situacion = new QGroupBox(QStringLiteral("Situación Final"), this);
    auto* si = new QVBoxLayout(situacion);
    for (int i = 0; i < 7; ++i) {
        Opt_tipopostulante[i] = creaFrameEstad<QRadioButton>(
            situacion, QStringLiteral("Opt_tipopostulante_%1").arg(i), QString::fromUtf8(situaciones[i]));
        si->addWidget(Opt_tipopostulante[i]);
    }
    chk_mostrarfono =
        creaFrameEstad<QCheckBox>(this, QStringLiteral("chk_mostrarfono"), QStringLiteral("Imprimir Teféfono del postulante"));
    btn_gen_reporte = creaFrameEstad<QPushButton>(this, QStringLiteral("btn_gen_reporte"), QStringLiteral("Generar Informe"));
    auto* cancelar = creaFrameEstad<QPushButton>(this, QStringLiteral("Command1"), QStringLiteral("Cancelar"));
    // Two columns, read down the left one and then the right one, so that the frame fits the
    // workstation's screen.
    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(new QLabel(QStringLiteral("Registro de Postulantes"), this));
    auto* columnas = new QHBoxLayout;
    raiz->addLayout(columnas, 1);
    auto* g = new QGridLayout;
    columnas->addLayout(g);
    // Counts the rows as they are added. The six pairs below take rows 0 to 5 and leave it at 6,
    // where the buttons go; an empty label keeps its control in the second column.
    int fila = 0;
    for (auto [etiqueta, w] : std::initializer_list<std::pair<const char*, QWidget*>>{
             {"Año Postulación", cmb_anho_reg}, {"Tipo de Enseñanza", cmb_mod_reg}, {"Niveles", lst_niveles_reg},
             {"", chk_todos_niveles_reg}, {"Jornada", cmb_jor_reg}, {"", Frame_tipobusqueda_reg}}) {
        g->addWidget(new QLabel(QString::fromUtf8(etiqueta), this), fila, 0);
        if (w == lst_niveles_reg)
            g->setRowStretch(fila, 1);  // the levels take the height a larger window gains
        g->addWidget(w, fila++, 1);
    }
    g->addWidget(btn_gen_reporte, fila, 0);
    g->addWidget(cancelar, fila, 1);
    auto* derecha = new QVBoxLayout;
    columnas->addLayout(derecha);
    // The three date boxes are all placed here, but only one is visible at a time and a layout
    // gives no room to hidden widgets, so they seem to occupy the same place.
    for (QWidget* w : {static_cast<QWidget*>(Frame_fechas_reg[0]), static_cast<QWidget*>(Frame_fechas_reg[1]),
                       static_cast<QWidget*>(Frame_fechas_reg[2]), static_cast<QWidget*>(situacion),
                       static_cast<QWidget*>(chk_mostrarfono)})
        derecha->addWidget(w);
    derecha->addStretch(1);

    Atrapa(this, [this] {
        auto& cn = *common::ConexionBD;
        cmb_mod_reg->addItems(DescripcionesEnsenanza(cn));
        const QStringList jornadas = DescripcionesJornada(cn);
        cmb_jor_reg->addItems(jornadas);
        // The extra entry is added only when there are shifts to choose from; otherwise the combo
        // stays empty.
        if (!jornadas.isEmpty())
            cmb_jor_reg->addItem(QString::fromLatin1(kTodasLasFechas));
        cmb_anho_reg->addItems(AnnosPostulacion(cn));
    });
    for (QComboBox* c : {cmb_mod_reg, cmb_jor_reg, cmb_anho_reg})
        c->setCurrentIndex(-1);
    // Until a year or a teaching type is picked the search and its dates wait, disabled.
    opt_tipobusqueda_reg[0]->setChecked(true);
    // Called by hand because setChecked does not emit clicked. The combos were set to -1 just
    // before, so the handler shows the first date box and returns without reading any dates.
    opt_tipobusqueda_reg_Click(0);
    Frame_tipobusqueda_reg->setEnabled(false);
    for (QGroupBox* f : Frame_fechas_reg)
        f->setEnabled(false);

    connect(cmb_anho_reg, qOverload<int>(&QComboBox::activated), this, [this] { cmb_anho_reg_Click(); });
    connect(cmb_mod_reg, qOverload<int>(&QComboBox::activated), this, [this] { cmb_mod_reg_Click(); });
    for (int i = 0; i < 3; ++i)
        connect(opt_tipobusqueda_reg[i], &QRadioButton::clicked, this, [this, i] { opt_tipobusqueda_reg_Click(i); });
    // The first entry of the single-date list unticks and hides the check box, and the others show
    // it. Unticking matters as well as hiding, because the control is still handed to
    // LeeControlesFechas when the report is made.
    connect(cmb_fechaexa_reg, qOverload<int>(&QComboBox::activated), this, [this](int i) {
        chk_fecha_reg->setEnabled(true);
        if (i == 0)
            chk_fecha_reg->setChecked(false);
        chk_fecha_reg->setVisible(i != 0);
    });
    connect(cmb_fechaexa1_reg, qOverload<int>(&QComboBox::activated), this, [this] { cmb_fechaexa1_reg_Click(); });
    // The second date cannot be earlier than the first and is moved to it at each change: setting
    // the first to the 15th leaves the second on the 15th. An end date chosen earlier is lost, so
    // the first has to be set before the second.
    connect(Dtp_fecha1_reg, &QDateEdit::dateChanged, this, [this](const QDate& d) {
        Dtp_fecha2_reg->setMinimumDate(d);
        Dtp_fecha2_reg->setDate(d);
    });
    connect(chk_todos_niveles_reg, &QCheckBox::clicked, this,
            [this](bool v) { marcaTodosFrameEstad(lst_niveles_reg, v); });
    connect(btn_gen_reporte, &QPushButton::clicked, this, [this] { btn_gen_reporte_Click(); });
    connect(cancelar, &QPushButton::clicked, this, [this] { close(); });
}

// Opens the search options and runs the handler of the checked one again, so that the exam dates
// on offer belong to the new year. cmb_mod_reg_Click calls it too, as the dates depend on both
// year and teaching type.
void frame_postulantes::cmb_anho_reg_Click()
{
    Frame_tipobusqueda_reg->setEnabled(true);
    for (QGroupBox* f : Frame_fechas_reg)
        f->setEnabled(true);
    for (int i = 0; i < 3; ++i)
        if (opt_tipobusqueda_reg[i]->isChecked())
            opt_tipobusqueda_reg_Click(i);
}

void frame_postulantes::cmb_mod_reg_Click()
{
    chk_todos_niveles_reg->setEnabled(true);
    // The check box is unticked because the levels are about to be replaced. setChecked does not
    // emit clicked, so marcaTodosFrameEstad does not run on the old rows.
    chk_todos_niveles_reg->setChecked(false);
    Atrapa(this, [this] {
        const auto niveles = NivelesDelTipo(*common::ConexionBD, cmb_mod_reg->currentText());
        if (!niveles)
            return;
        lst_niveles_reg->clear();
        lst_niveles_reg->addItems(*niveles);
    });
    cmb_anho_reg_Click();
}

// Shows the date box of the chosen search and resets its controls, then loads the exam dates if
// the search needs them. It runs on the user's click, from the constructor, and after a change of
// year or teaching type.
void frame_postulantes::opt_tipobusqueda_reg_Click(int indice)
{
    for (int i = 0; i < 3; ++i)
        Frame_fechas_reg[i]->setVisible(i == indice);
    // All three combos are emptied, whichever search is chosen, so no date from another search,
    // year or teaching type stays selected.
    cmb_fechaexa_reg->clear();
    cmb_fechaexa1_reg->clear();
    cmb_fechaexa2_reg->clear();
    chk_fecha_reg->setChecked(false);
    chk_fecha_reg->setEnabled(false);
    // Typed dates need no query and start at today. The second is set explicitly because
    // dateChanged is not emitted when the first was already at today, and then nothing else would
    // move it.
    if (indice == 2) {
        Dtp_fecha1_reg->setDate(QDate::currentDate());
        Dtp_fecha2_reg->setDate(QDate::currentDate());
        return;
    }
    // The exam dates are read for a year and a teaching type, so until both are chosen the combos
    // stay empty.
    if (cmb_anho_reg->currentText().isEmpty() || cmb_mod_reg->currentText().isEmpty())
        return;
    Atrapa(this, [&] {
        const FechasExamen f = LeeFechasExamen(*common::ConexionBD, cmb_anho_reg->currentText(), cmb_mod_reg->currentText());
        // A single-date search gets the list prepared by ListaFechaUnica, and a range gets the
        // plain dates for its start. The end of the range is filled only when a start is picked.
        if (indice == 0)
            cmb_fechaexa_reg->addItems(ListaFechaUnica(f));
        else
            cmb_fechaexa1_reg->addItems(f.fechas);
    });
    // Filling a combo selects its first entry, so both go back to no choice and a date is used
    // only if the user picks it.
    cmb_fechaexa_reg->setCurrentIndex(-1);
    cmb_fechaexa1_reg->setCurrentIndex(-1);
}

// Reads the exam dates again with the chosen start as an extra argument and offers them as the end
// of the range. The old entries go first, so an end chosen for another start does not remain.
void frame_postulantes::cmb_fechaexa1_reg_Click()
{
    cmb_fechaexa2_reg->clear();
    Atrapa(this, [this] {
        cmb_fechaexa2_reg->addItems(LeeFechasExamen(*common::ConexionBD, cmb_anho_reg->currentText(),
                                                    cmb_mod_reg->currentText(),
                                                    FechaListaSql(cmb_fechaexa1_reg->currentText()))
                                        .fechas);
    });
    cmb_fechaexa2_reg->setCurrentIndex(-1);
}

// Copies the controls into a request and leaves its checking to ArmaRegistro, whose result says
// what is missing or brings the template, texts and filters of the report. No scratch base is
// written here.
void frame_postulantes::btn_gen_reporte_Click()
{
    PedidoRegistro p;
    p.anno = cmb_anho_reg->currentText();
    p.desEns = cmb_mod_reg->currentText();
    // The levels are taken by their text, so unlike the courses of the other two windows they need
    // no vector kept in step with the list.
    for (int i = 0; i < lst_niveles_reg->count(); ++i)
        if (lst_niveles_reg->item(i)->isSelected())
            p.niveles << lst_niveles_reg->item(i)->text();
    p.jornada = cmb_jor_reg->currentText();
    p.fechas = LeeControlesFechas({opt_tipobusqueda_reg, cmb_fechaexa_reg, chk_fecha_reg, cmb_fechaexa1_reg,
                                   cmb_fechaexa2_reg, Dtp_fecha1_reg, Dtp_fecha2_reg});
    // The index becomes the enum value, following the order of the captions in the constructor. No
    // option is checked at the start, and in that case p.situacion keeps the value it was created
    // with.
    for (int i = 0; i < 7; ++i)
        if (Opt_tipopostulante[i]->isChecked())
            p.situacion = static_cast<SituacionRegistro>(i);
    Atrapa(this, [&] {
        auto& cn = *common::ConexionBD;
        const ResultadoRegistro r = ArmaRegistro(cn, p);
        // The two outcomes get different messages: choices still to be made, or complete choices
        // that match no applications. Both return before the report control is touched.
        if (r.falta == FaltaRegistro::Opciones) {
            platform::msgBox(QString::fromLatin1(kFaltanOpciones));
            return;
        }
        if (r.falta == FaltaRegistro::SinPostulaciones) {
            platform::msgBox(QStringLiteral("No hay postulaciones para este periodo"), platform::Icon::None,
                             QStringLiteral("Atención"));
            return;
        }
        const common::DatosEstablecimiento e = common::LeeDatosEstablecimiento(cn);
        // This window has no output options, so it sets the screen itself; otherwise the report
        // would go wherever another window last sent the shared control.
        common::CrystalReport().setDestination(0);
        lanzaFrameEstad(QStringLiteral("Registro de postulantes"), r.informe.plantilla,
                        {QStringLiteral("nombrecolegio = '") + e.nombre, QStringLiteral("direccioncolegio = '") + e.direccion,
                         QStringLiteral("comunacolegio = '") + e.localidad, QStringLiteral("titulo= '") + r.informe.titulo,
                         QStringLiteral("hora = '") + horaFrameEstad(), QStringLiteral("modalidad = '") + p.desEns,
                         QStringLiteral("rangofechas = '") + r.informe.rangoTexto,
                         QStringLiteral("jornada = '") + p.jornada, QStringLiteral("niveles = '") + r.informe.nivelesTexto,
                         QStringLiteral("confono = '") + (chk_mostrarfono->isChecked() ? QStringLiteral("SI")
                                                                                       : QStringLiteral("NO"))},
                        QString(), r.informe.filtros);
    });
}

}  // namespace kalmeo::students
