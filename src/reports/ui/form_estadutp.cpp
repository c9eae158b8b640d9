/*
 * Shows the marks of one teacher in one subject, or those of the courses of some levels, in a grid
 * that can then be printed. The constructor builds both frames and shows the one that belongs to
 * the mode. In either mode the choices narrow step by step, and choosing a period is what starts
 * the calculation. The combos work by position: an entry's index is also the index into the vector
 * loaded with it, so list and vector have to be refilled together. The printed reports of the
 * course mode are made from the grid's texts, not from a new query.
 */
#include "reports/ui/form_estadutp.h"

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

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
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

// The first text answers an incomplete choice in teacher mode, the second one in course mode.
const char* const kFaltanCampos = "Faltan campos importantes por seleccionar";
const char* const kFaltanOpciones = "Faltan opciones importantes por seleccionar";

}  // namespace

// The opening context is not used. The mode is read from menu::modos(), so it has to be set there
// before the window is opened; the caller gets nullptr for a mode that is not handled here.
QWidget* Form_EstadUTP::Abre(const common::OpenContext&)
{
    const QString modo = menu::modos().ModoRendimiento;
    // Another mode sets nothing up and shows nothing.
    if (modo != QLatin1String("rendimientoprof") && modo != QLatin1String("rendimientocurso"))
        return nullptr;
    return new Form_EstadUTP(modo);
}

// Both frames and all their connections are made whatever the mode is, so the handlers can count
// on the widgets of either one. The mode matters again only at the end, when armaProfesor or
// armaCursos fills and shows one frame.
Form_EstadUTP::Form_EstadUTP(const QString& modo, QWidget* parent)
    : QWidget(parent), ProfesorRend(this), CursosRend(this, MarcaNiveles::Casillas)
{
    setObjectName(QStringLiteral("Form_EstadUTP"));
    setWindowTitle(QStringLiteral("Unidad Técnico Pedagógica"));
    auto* raiz = new QVBoxLayout(this);

    // Teacher frame.
    Frame_Rendimientoprofes = CreaControlRend<QGroupBox>(this, "Frame_Rendimientoprofes");
    raiz->addWidget(Frame_Rendimientoprofes);
    auto* fp = new QGridLayout(Frame_Rendimientoprofes);
    auto* anno = new QGroupBox(QStringLiteral("Año de búsqueda"), Frame_Rendimientoprofes);
    cb_agno = CreaControlRend<QComboBox>(anno, "cb_agno");
    cb_agno->setEditable(true);
    (new QVBoxLayout(anno))->addWidget(cb_agno);
    fp->addWidget(anno, 0, 0);
    auto* tipo = new QGroupBox(QStringLiteral("Tipo de búsqueda"), Frame_Rendimientoprofes);
    auto* lt = new QVBoxLayout(tipo);
    Opt_profeasig[0] = CreaControlRend<QRadioButton>(tipo, "Opt_profeasig_0", QStringLiteral("Busqueda por Profesor"));
    Opt_profeasig[1] = CreaControlRend<QRadioButton>(tipo, "Opt_profeasig_1", QStringLiteral("Busqueda por Subsector"));
    lt->addWidget(Opt_profeasig[0]);
    lt->addWidget(Opt_profeasig[1]);
    fp->addWidget(tipo, 0, 1);
    Frame_profeasig[0] = creaSelectorProfesor(Frame_Rendimientoprofes);
    Frame_profeasig[1] = CreaControlRend<QGroupBox>(Frame_Rendimientoprofes, "Frame_profeasig_1");
    // Both selector frames go in the same grid cell. Opt_profeasig_Click keeps one hidden while
    // the other is shown; with both visible they would lie on top of each other.
    for (QGroupBox* f : Frame_profeasig)
        fp->addWidget(f, 1, 0, 1, 3);
    auto* l1 = new QGridLayout(Frame_profeasig[1]);
    cmb_asig_exist = CreaControlRend<QComboBox>(Frame_profeasig[1], "cmb_asig_exist");
    cmb_profes_asig = CreaControlRend<QComboBox>(Frame_profeasig[1], "cmb_profes_asig");
    cmb_Periodo_subsec = CreaControlRend<QComboBox>(Frame_profeasig[1], "cmb_Periodo_subsec");
    l1->addWidget(new QLabel(QStringLiteral("Subsectores")), 0, 0);
    l1->addWidget(cmb_asig_exist, 0, 1);
    l1->addWidget(new QLabel(QStringLiteral("Impartida por el profesor")), 1, 0);
    l1->addWidget(cmb_profes_asig, 1, 1);
    l1->addWidget(new QLabel(QStringLiteral("Período")), 2, 0);
    l1->addWidget(cmb_Periodo_subsec, 2, 1);
    fp->addLayout(creaFilaInforme(Frame_Rendimientoprofes,
                                  {true, "Btn_Limpiar", "Btn_Gen_Reporte", QStringLiteral("Generar Informe")},
                                  Btn_Limpiar, Btn_Gen_Reporte),
                  2, 0, 1, 3);
    fp->addWidget(creaMarcoGrilla(Frame_Rendimientoprofes, QStringLiteral("Rendimiento del profesor")), 3, 0, 1, 3);

    // Course frame.
    Frame_Rendcurso = CreaControlRend<QGroupBox>(this, "Frame_Rendcurso");
    raiz->addWidget(Frame_Rendcurso);
    auto* fc = new QGridLayout(Frame_Rendcurso);
    auto* parametros = new QGroupBox(QStringLiteral("Parámetros de Búsqueda"), Frame_Rendcurso);
    Combo1 = CreaControlRend<QComboBox>(parametros, "Combo1");
    Combo1->setEditable(true);
    parametros->setLayout(creaParametros(parametros, Combo1));
    fc->addWidget(parametros, 0, 0);
    fc->addWidget(creaDestino(Frame_Rendcurso, false), 0, 1);
    fc->addLayout(creaBotones(Frame_Rendcurso), 0, 2);
    auto* marcoCursos = new QGroupBox(QStringLiteral("Rendimiento de los cursos"), Frame_Rendcurso);
    grd_rendcurso = CreaControlRend<platform::FlexGrid>(marcoCursos, "grd_rendcurso");
    (new QVBoxLayout(marcoCursos))->addWidget(grd_rendcurso);
    fc->addWidget(marcoCursos, 1, 0, 1, 3);

    // Events.
    for (int i = 0; i < 2; ++i)
        connect(Opt_profeasig[i], &QRadioButton::clicked, this, [this, i] { Opt_profeasig_Click(i); });
    connect(cmb_asig_exist, &QComboBox::activated, this, [this] { cmb_asig_exist_Click(); });
    connect(cmb_profes_asig, &QComboBox::activated, this, [this] { cmb_profes_asig_Click(); });
    connect(cmb_Periodo_Prof, &QComboBox::activated, this, [this] { cmb_Periodo_Click(cmb_Periodo_Prof); });
    connect(cmb_Periodo_subsec, &QComboBox::activated, this, [this] { cmb_Periodo_Click(cmb_Periodo_subsec); });
    // Teachers, subjects and courses are queried by year, so choosing another year starts the
    // search again just as the clear button does.
    connect(cb_agno, &QComboBox::activated, this, [this] { Btn_Limpiar_Click(); });
    connect(Btn_Limpiar, &QPushButton::clicked, this, [this] { Btn_Limpiar_Click(); });
    connect(Btn_Gen_Reporte, &QPushButton::clicked, this, [this] { Btn_Gen_Reporte_Click(); });
    conectaCursos();
    connect(Combo1, &QComboBox::activated, this, [this] { Combo1_Click(); });

    // Both frames start hidden, and the branch below shows one of them.
    Frame_Rendimientoprofes->hide();
    Frame_Rendcurso->hide();
    if (modo == QLatin1String("rendimientoprof"))
        armaProfesor();
    else
        armaCursos();
}

void Form_EstadUTP::armaProfesor()
{
    LlenaComboAnnos();
    resize(743, 533);
    Frame_Rendimientoprofes->show();
    Opt_destino[1]->setChecked(true);
    common::CrystalReport().setDestination(0);
    // setChecked() does not send clicked, so the handler is called by hand on the next line.
    // Without that call neither selector frame would be swapped out and the subject list would
    // stay empty.
    Opt_profeasig[1]->setChecked(true);
    Opt_profeasig_Click(1);
    Btn_Gen_Reporte->setEnabled(false);
}

void Form_EstadUTP::armaCursos()
{
    resize(745, 525);
    Frame_Rendcurso->show();
    auto& cn = ConexionRend();
    for (const TipoEnsenanzaLista& t : TiposEnsenanza(cn))
        cmb_mod_rendcurso->addItem(t.desEns);
    llenaPeriodos(cmb_per_rendcurso);
    Combo1->addItems(AnnosConCursos(cn));
    // The combo is editable, so the login year is written into it even if it is not among the
    // years that have courses.
    Combo1->setCurrentText(common::loginState().AnnoActual);
    Grillainicial2();
    chk_todos_niveles_rendcurso->setEnabled(false);
    Opt_destino_rendcurso[0]->setChecked(true);
    common::CrystalReport().setDestination(0);
    // There is nothing to print until cmb_per_rendcurso_Click has finished a run.
    Btn_gen_Rep_Rendcurso->setEnabled(false);
}

void Form_EstadUTP::LlenaComboAnnos()
{
    cb_agno->clear();
    const int actual = QDate::currentDate().year();
    // Both ends are included: in 2024 the list runs from 2004 to 2024, which makes 21 entries. The
    // current year is then preselected.
    for (int a = 2004; a <= actual; ++a)
        cb_agno->addItem(QString::number(a));
    cb_agno->setCurrentText(QString::number(actual));
}

// Refills a period combo and periodos_ together, so that index i in the combo is periodos_[i].
// "ANUAL" goes after them: with two periods it sits at index 2, one past the end of the vector.
// Both the text and the index are later passed to CodigoPeriodo, so the order of the entries must
// not change.
void Form_EstadUTP::llenaPeriodos(QComboBox* combo)
{
    combo->clear();
    periodos_ = LeePeriodos(ConexionRend());
    for (const PeriodoLista& p : periodos_)
        combo->addItem(p.desPer);
    // With no periods on record there is no year total to offer, and the combo stays empty.
    if (combo->count() > 0)
        combo->addItem(QStringLiteral("ANUAL"));
    // Nothing is preselected, because the user's choice of a period is what starts the
    // calculation.
    combo->setCurrentIndex(-1);
}

// Reads the year from an editable combo, where the user may have typed anything. When the text is
// not a year the user has already been told, so callers simply return on an empty result.
std::optional<int> Form_EstadUTP::annoElegido(QComboBox* combo)
{
    const auto anno = AnnoEscrito(combo->currentText());
    if (!anno)
        platform::msgBox(QStringLiteral("El año \"%1\" no es válido: escriba un año de cuatro cifras.").arg(combo->currentText()),
                         platform::Icon::Warning, QStringLiteral("ALERTA DE VALIDACIÓN"));
    return anno;
}

void Form_EstadUTP::Grillainicial()
{
    Grd_rendimiento->clear();
    Grd_rendimiento->setCols(4);
    Grd_rendimiento->setRows(16);
    Grd_rendimiento->setFixedRows(2);
    Grd_rendimiento->setFixedCols(1);
    grillaProfesorInicial();
}

void Form_EstadUTP::Grillainicial2()
{
    grd_rendcurso->clear();
    grd_rendcurso->setRows(2);
    grd_rendcurso->setCols(14);
    grd_rendcurso->setFixedRows(1);
    grd_rendcurso->setFixedCols(2);
    DibujaTablaRend(*grd_rendcurso, TablaCursosInicial());
    // Set after the table is drawn, so that it replaces whatever the drawing left in the corner
    // cell.
    grd_rendcurso->setTextMatrix(0, 0, QString(22, QLatin1Char(' ')));
    // Column 0 is left out and keeps its own alignment; columns 1 to 13 are centred.
    for (int c = 1; c < 14; ++c)
        grd_rendcurso->setColAlignment(c, Qt::AlignCenter);
}

void Form_EstadUTP::vaciaGrillaCursos()
{
    // The selector base knows nothing of this grid, so it empties it through this override.
    Grillainicial2();
}

// --- Teacher mode ----------------------------------------------------------------------------------

void Form_EstadUTP::Opt_profeasig_Click(int indice)
{
    // Starts a teacher search afresh: 0 looks for the teacher first, 1 for the subject first.
    // Everything chosen so far is dropped before the frames are swapped, so no combo keeps entries
    // that belong to the other kind of search.
    common::AtrapaEnVentana(this, [&] {
        Btn_Gen_Reporte->setEnabled(false);
        for (QComboBox* c : {cmb_asig_exist, cmb_profes_asig, cmb_asig_impart, cmb_Periodo_Prof, cmb_Periodo_subsec})
            c->clear();
        txt_nom_asi_prof->clear();
        Grillainicial();
        if (indice == 0) {
            BuscaProfesor = QStringLiteral("1");
            Frame_profeasig[1]->hide();
            Frame_profeasig[0]->show();
            txt_nom_asi_prof->setReadOnly(false);
            txt_nom_asi_prof->setFocus();
            return;
        }
        Frame_profeasig[0]->hide();
        Frame_profeasig[1]->show();
        cmb_asig_exist->setFocus();
        // ArrSubsectores serves two combos: here it backs cmb_asig_exist, while
        // lst_nom_asi_prof_DblClick fills it for cmb_asig_impart. It matches the combo that was
        // filled last, which is the one in the visible frame.
        ArrSubsectores = SubsectoresExistentes(ConexionRend());
        for (const SubsectorLista& s : ArrSubsectores)
            cmb_asig_exist->addItem(s.nomAsi);
        cmb_asig_exist->setCurrentIndex(-1);
    });
}

void Form_EstadUTP::lst_nom_asi_prof_DblClick()
{
    // The row in the list is the index into ArrProfesores, so it is checked against that vector
    // before use.
    const int fila = lst_nom_asi_prof->currentRow();
    if (fila < 0 || fila >= static_cast<int>(ArrProfesores.size()))
        return;
    const auto anno = annoElegido(cb_agno);
    if (!anno)
        return;
    common::AtrapaEnVentana(this, [&] {
        BuscaProfesor = QStringLiteral("0");
        // The teacher is stored before the subjects are read, since the query needs the identifier
        // and cmb_asig_impart_Click uses it again for the courses.
        RutProfesor = ArrProfesores[static_cast<size_t>(fila)];
        fijaProfesor(RutProfesor);
        // Read back from the text box after fijaProfesor, so NomProfesor is the name as that call
        // leaves it on screen.
        NomProfesor = txt_nom_asi_prof->text();
        cmb_asig_impart->clear();
        ArrSubsectores = AsignaturasProfesor(ConexionRend(), RutProfesor, *anno);
        for (const SubsectorLista& s : ArrSubsectores)
            cmb_asig_impart->addItem(s.nomAsi);
        cmb_asig_impart->setCurrentIndex(-1);
    });
}

// Common first step of both subject combos. The combo passed in must be the one ArrSubsectores was
// last loaded for, because its index picks the entry: index 2 takes the codes of
// ArrSubsectores[2]. Position and year are checked before any member is written, so after an empty
// result the earlier name and codes still stand.
std::optional<int> Form_EstadUTP::tomaSubsector(QComboBox* combo)
{
    const int i = combo->currentIndex();
    if (i < 0 || i >= static_cast<int>(ArrSubsectores.size()))
        return std::nullopt;
    const auto anno = annoElegido(cb_agno);
    if (!anno)
        return std::nullopt;
    NomAsignatura = combo->currentText();
    // A new subject makes the last table out of date, so printing waits until a period is chosen
    // again.
    Btn_Gen_Reporte->setEnabled(false);
    CodSector = ArrSubsectores[static_cast<size_t>(i)].codSec;
    CodAsignatura = ArrSubsectores[static_cast<size_t>(i)].codAsi;
    return anno;
}

void Form_EstadUTP::cmb_asig_impart_Click()
{
    const auto anno = tomaSubsector(cmb_asig_impart);
    if (!anno)
        return;
    common::AtrapaEnVentana(this, [&] {
        llenaPeriodos(cmb_Periodo_Prof);
        // The courses are kept in ArrCursos now and read when a period is chosen. RutProfesor
        // comes from the earlier double click on a teacher.
        ArrCursos = CursosProfesor(ConexionRend(), RutProfesor, CodSector, CodAsignatura, *anno);
    });
}

void Form_EstadUTP::cmb_asig_exist_Click()
{
    const auto anno = tomaSubsector(cmb_asig_exist);
    if (!anno)
        return;
    common::AtrapaEnVentana(this, [&] {
        cmb_profes_asig->clear();
        // The vector is emptied along with the combo and refilled in the same loop, which keeps
        // the name at position i and the identifier at position i together.
        ArrProfesores.clear();
        for (const ProfesorLista& p : ProfesoresAsignatura(ConexionRend(), CodSector, CodAsignatura, *anno)) {
            cmb_profes_asig->addItem(p.nombre);
            ArrProfesores.push_back(p.rut);
        }
        cmb_profes_asig->setCurrentIndex(-1);
    });
}

void Form_EstadUTP::cmb_profes_asig_Click()
{
    const int i = cmb_profes_asig->currentIndex();
    const int s = cmb_asig_exist->currentIndex();
    // Two positions are needed here, the teacher's and the subject's, and each one is checked
    // against its own vector.
    if (i < 0 || i >= static_cast<int>(ArrProfesores.size()) || s < 0 || s >= static_cast<int>(ArrSubsectores.size()))
        return;
    const auto anno = annoElegido(cb_agno);
    if (!anno)
        return;
    common::AtrapaEnVentana(this, [&] {
        NomProfesor = cmb_profes_asig->currentText();
        Btn_Gen_Reporte->setEnabled(false);
        llenaPeriodos(cmb_Periodo_subsec);
        RutProfesor = ArrProfesores[static_cast<size_t>(i)];
        // The codes are taken again from the subject combo, so they match what is on screen at
        // this moment together with the teacher just chosen.
        CodSector = ArrSubsectores[static_cast<size_t>(s)].codSec;
        CodAsignatura = ArrSubsectores[static_cast<size_t>(s)].codAsi;
        ArrCursos = CursosProfesor(ConexionRend(), RutProfesor, CodSector, CodAsignatura, *anno);
    });
}

// Serves the period combos of both searches; comparing the pointer tells which frame's fields have
// to be filled in. It checks fields, year and cut-off in that order and calculates only when all
// three hold.
void Form_EstadUTP::cmb_Periodo_Click(QComboBox* periodo)
{
    // enCurso_ is the flag handed to the run guard below. While a run is going on, a second choice
    // of period returns at once instead of starting another run inside the first.
    if (enCurso_ || periodo->currentIndex() < 0)
        return;
    DesPeriodo = periodo->currentText();
    const bool porProfesor = periodo == cmb_Periodo_Prof;
    const bool completo = porProfesor ? !txt_nom_asi_prof->text().isEmpty() && !cmb_asig_impart->currentText().isEmpty()
                                      : !cmb_profes_asig->currentText().isEmpty() && !cmb_asig_exist->currentText().isEmpty();
    if (!completo) {
        platform::msgBox(QString::fromUtf8(kFaltanCampos));
        return;
    }
    const auto anno = annoElegido(cb_agno);
    if (!anno)
        return;
    const int codigo = CodigoPeriodo(DesPeriodo, periodo->currentIndex());
    // The cut-off depends on the same periodos_ that filled the combo. A text in falla means there
    // is no usable cut-off, and the run stops before touching the grid.
    const CortePeriodo corte = CalculaCorte(codigo, periodos_, CorteAnual::UltimoTermino, *anno);
    if (!corte.falla.isEmpty()) {
        platform::msgBox(corte.falla, platform::Icon::Warning, QStringLiteral("ALERTA DE VALIDACIÓN"));
        return;
    }
    Btn_Gen_Reporte->setEnabled(true);
    NumPeriodo = QString::number(codigo);
    // The guard lives until the function returns, so it covers both the reset of the grid and the
    // calculation.
    const GuardaCorridaRend guarda(enCurso_, this);
    common::AtrapaEnVentana(this, [&] {
        Grillainicial();
        // ArrCursos, CodSector and CodAsignatura were stored by the subject and teacher handlers.
        // This step depends on their having run first.
        muestraTablaProfesor(TablaProfesor(ConexionRend(), {*anno, CodSector, CodAsignatura, ArrCursos, corte}));
    });
}

// Runs the handler of the checked option again. With the subject search checked that is
// Opt_profeasig_Click(1), which empties the combos and reads the subjects once more.
void Form_EstadUTP::Btn_Limpiar_Click()
{
    for (int i = 0; i < 2; ++i)
        if (Opt_profeasig[i]->isChecked())
            Opt_profeasig_Click(i);
}

void Form_EstadUTP::Btn_Gen_Reporte_Click()
{
    common::AtrapaEnVentana(this, [&] {
        // DesPeriodo is the period stored by the last choice in cmb_Periodo_Click, whichever of
        // the two period combos it came from.
        imprimeProfesor(QStringLiteral("RENDIMIENTO POR PROFESOR ") + DesPeriodo + QStringLiteral(" AÑO ") + cb_agno->currentText(),
                        QStringLiteral("Rend_Prof.rpt"));
    });
}

// --- Course mode -----------------------------------------------------------------------------------

void Form_EstadUTP::cmb_per_rendcurso_Click()
{
    // Choosing a period in course mode validates the other choices, runs the calculation and draws
    // the grid. The same flag as in teacher mode stops a second run from starting inside this one.
    if (enCurso_ || cmb_per_rendcurso->currentIndex() < 0)
        return;
    const QStringList niveles = nivelesElegidos();
    if (cmb_mod_rendcurso->currentText().isEmpty() || niveles.isEmpty()) {
        platform::msgBox(QString::fromUtf8(kFaltanOpciones));
        return;
    }
    const auto anno = annoElegido(Combo1);
    if (!anno)
        return;
    const CortePeriodo corte = CalculaCorte(CodigoPeriodo(cmb_per_rendcurso->currentText(), cmb_per_rendcurso->currentIndex()),
                                            periodos_, CorteAnual::UltimoTermino, *anno);
    if (!corte.falla.isEmpty()) {
        platform::msgBox(corte.falla, platform::Icon::Warning, QStringLiteral("ALERTA DE VALIDACIÓN"));
        return;
    }
    // The old table and the print button go before the run begins, so a run that breaks off cannot
    // leave earlier figures ready to print.
    Grillainicial2();
    Btn_gen_Rep_Rendcurso->setEnabled(false);
    // Declared outside the block below because the warnings and the button state are handled after
    // the run guard has ended.
    ResultadoCursos r;
    // Set to true on the last line of the work, so a run cut short at any step leaves it false and
    // the print button disabled.
    bool hecho = false;
    {
        // The inner block ends the guard before the message boxes appear; otherwise they would
        // wait for the user with the run still marked as going on.
        const GuardaCorridaRend guarda(enCurso_, this);
        common::AtrapaEnVentana(this, [&] {
            const auto tipo = TipoEnsenanzaDe(ConexionRend(), cmb_mod_rendcurso->currentText());
            // A type of teaching that is not found goes in as an empty code.
            r = TablaCursos(ConexionRend(), {*anno, tipo ? tipo->codEns : QString(), niveles, corte});
            DibujaTablaRend(*grd_rendcurso, r.tabla);
            // Three columns come before the subjects, so subject k is in column 3 + k. With 5
            // subjects they fill columns 3 to 7, the next nine (8 to 16) get width 800 and those
            // from 17 on get 1000.
            for (int k = 0; k < r.numAsignaturas; ++k) {
                grd_rendcurso->setColWidth(3 + k, 2000);
                grd_rendcurso->setColAlignment(3 + k, Qt::AlignCenter);
            }
            for (int c = r.numAsignaturas + 3; c < r.tabla.columnas(); ++c) {
                grd_rendcurso->setColWidth(c, c >= r.numAsignaturas + 12 ? 1000 : 800);
                grd_rendcurso->setColAlignment(c, Qt::AlignCenter);
            }
            // The report needs the number of subjects to tell the columns of the grid apart, so it
            // is kept with the table it belongs to.
            NumAsignaturas = r.numAsignaturas;
            ArrAsignaturas = r.asignaturas;
            ArrCursosRend = r.cursos;
            hecho = true;
        });
    }
    // The warnings come after the run, one box each, as the students were read.
    for (const QString& aviso : r.avisos)
        platform::msgBox(aviso, platform::Icon::Warning, QStringLiteral("ATENCIÓN"));
    Btn_gen_Rep_Rendcurso->setEnabled(hecho);
}

// A change of year repeats the calculation if a period is already chosen; otherwise the choice of
// the period will start it.
void Form_EstadUTP::Combo1_Click()
{
    if (cmb_per_rendcurso->currentIndex() >= 0)
        cmb_per_rendcurso_Click();
}

void Form_EstadUTP::Btn_gen_Rep_Rendcurso_Click()
{
    common::AtrapaEnVentana(this, [&] {
        // The grid's texts are the source of the report, so NumAsignaturas has to be the count
        // from the run that drew that grid.
        const Escalonado e = EscalonaCursos(TextosGrillaRend(*grd_rendcurso), NumAsignaturas);
        if (!e.falla.isEmpty()) {
            platform::msgBox(e.falla, platform::Icon::Warning, QStringLiteral("ADVERTENCIA"));
            return;
        }
        const QString datos = EscribeEscalonado(QStringLiteral("\\KalTemp.mdb"), e.tablas);
        // Spaces around a typed year are dropped, so " 2023 " is printed as 2023. A text that is
        // not a number would give 0.
        const QString anno = QString::number(Combo1->currentText().trimmed().toInt());
        const QString periodo = cmb_per_rendcurso->currentText();
        const QString titulo1 = QStringLiteral("RENDIMIENTO CURSOS ") + periodo + QStringLiteral(" PERÍODO ESCOLAR ") + anno;
        const QString titulo2 = QStringLiteral("ESTADÍSTICAS DE RENDIMIENTO ") + periodo + QStringLiteral(" PERÍODO ESCOLAR ") + anno;
        const ColegioRend col = LeeColegioRend(ConexionRend());
        QStringList formulas = {FormulaRend(QStringLiteral("Nomcol = '"), col.nombre),
                                FormulaRend(QStringLiteral("Dircol = '"), col.direccion),
                                FormulaRend(QStringLiteral("Comunacol = '"), col.comuna),
                                FormulaRend(QStringLiteral("Titulo= '"), titulo1),
                                FormulaRend(QStringLiteral("Hora = '"), HoraInformeRend()),
                                FormulaRend(QStringLiteral("Tipens= '"), cmb_mod_rendcurso->currentText())};
        // Both reports read the same data file, written once above. Only the title and the report
        // layout differ between the two calls.
        LanzaInformeRend(titulo1, formulas, QStringLiteral("Rend_Curso.rpt"), datos, false);
        // Index 3 is the place of "Titulo" in the list above. Adding or moving a formula before it
        // means changing this index as well.
        formulas[3] = FormulaRend(QStringLiteral("Titulo= '"), titulo2);
        LanzaInformeRend(titulo2, formulas, QStringLiteral("Rend_Curso2.rpt"), datos, false);
    });
}

}  // namespace kalmeo::reports
