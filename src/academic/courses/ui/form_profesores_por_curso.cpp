/*
 * Shows the teachers and the pupils of one course in two tabs and prints either list. "Ver" reads
 * both from the database, fills the grids and keeps the same rows as two tables, which
 * GrabaScratch() writes together to the file at RutaProXCur(). The reports take their rows from
 * that file and not from the grids, so each load has to be followed by a write before printing.
 * The course selector is locked after a successful load and opened again by "Otro Curso", which
 * keeps the selected course in step with what is shown.
 */
#include "academic/courses/ui/form_profesores_por_curso.h"

#include "common/login_state.h"
#include "common/lookups.h"
#include "common/ui/avisos.h"
#include "common/ui/informes.h"
#include "common/ui/listas.h"
#include "common/ui/selector_curso_ui.h"
#include "menu/privilegios.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/grid.h"

#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace kalmeo::academic {

using common::AtrapaEnVentana;

namespace {

// Made without a parent; the layout it is added to gives it one, and with that its owner.
QPushButton* botonConsultaCurso(const char* nombre, const QString& texto)
{
    auto* b = new QPushButton(texto);
    b->setObjectName(QString::fromLatin1(nombre));
    return b;
}

QRadioButton* opcionConsultaCurso(const char* nombre, const QString& texto, bool marcada)
{
    auto* o = new QRadioButton(texto);
    o->setObjectName(QString::fromLatin1(nombre));
    o->setChecked(marcada);
    return o;
}

// A frame "Reporte" of two destinations and its button.
QGroupBox* marcoReporteCurso(const char* nombre, QRadioButton* pantalla, QRadioButton* impresora, QPushButton* boton)
{
    auto* m = new QGroupBox(QStringLiteral("Reporte"));
    m->setObjectName(QString::fromLatin1(nombre));
    auto* l = new QHBoxLayout(m);
    l->addWidget(pantalla);
    l->addWidget(impresora);
    l->addWidget(boton);
    return m;
}

void sinDatosParaReporte()
{
    platform::msgBox(QStringLiteral("No hay datos seleccionados para la generación del reporte"),
                     platform::Icon::Information);
}

}  // namespace

// Reads the login state at each call, so the answer follows the user logged in at that moment.
bool AccesoConsultaCursos()
{
    const common::LoginState& s = common::loginState();
    return menu::alcanzaItemMenu(QStringLiteral("Hrm_2"), s.PrivilegiosUsuario, s.AccesoFinanzas);
}

// The window is returned without a parent and not yet shown. The access check is here and not in
// the constructor.
Form_Profesores_Por_Curso* Form_Profesores_Por_Curso::Abre()
{
    if (!AccesoConsultaCursos()) {
        platform::msgBox(QStringLiteral("No tiene acceso a la consulta de cursos."), platform::Icon::Warning);
        return nullptr;
    }
    return new Form_Profesores_Por_Curso;
}

// A year above 0 is passed on to the selector's load; with 0 or less the selector loads without
// one.
Form_Profesores_Por_Curso::Form_Profesores_Por_Curso(int agnoReloj)
{
    setObjectName(QStringLiteral("Form_Profesores_Por_Curso"));
    setWindowTitle(QStringLiteral("Consulta de Cursos"));
    auto& cn = common::mainConnection();
    Frame1 = new common::SelectorCursoUi(common::FuenteSelectorCursoBD(cn),
                                         {.textos = {.primerAgno = common::PrimerAgnoConsultas(cn)}});
    Btn_Ver_Curso = botonConsultaCurso("Btn_Ver_Curso", QStringLiteral("Ver"));
    cmd_limpiar = botonConsultaCurso("cmd_limpiar", QStringLiteral("Otro Curso"));
    Command3 = botonConsultaCurso("Command3", QStringLiteral("Cancelar"));

    SSTab1 = new QTabWidget;
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    auto* tab0 = new QWidget;
    auto* t0 = new QVBoxLayout(tab0);
    frame_profesores = new QGroupBox;
    frame_profesores->setObjectName(QStringLiteral("frame_profesores"));
    grid = new platform::FlexGrid;
    grid->setObjectName(QStringLiteral("grid"));
    (new QVBoxLayout(frame_profesores))->addWidget(grid);
    opt_pantalla = opcionConsultaCurso("opt_pantalla", QStringLiteral("Por Pantalla"), true);
    opt_impresora = opcionConsultaCurso("opt_impresora", QStringLiteral("Impresora"), false);
    cmd_reporte = botonConsultaCurso("cmd_reporte", QStringLiteral("Generar Reporte"));
    t0->addWidget(frame_profesores);
    t0->addWidget(marcoReporteCurso("Frame3", opt_pantalla, opt_impresora, cmd_reporte));
    SSTab1->addTab(tab0, QStringLiteral("Profesores por Curso"));

    auto* tab1 = new QWidget;
    auto* t1 = new QVBoxLayout(tab1);
    Frame2 = new QGroupBox;
    Frame2->setObjectName(QStringLiteral("Frame2"));
    grid_alumnos = new platform::FlexGrid;
    grid_alumnos->setObjectName(QStringLiteral("grid_alumnos"));
    (new QVBoxLayout(Frame2))->addWidget(grid_alumnos);
    auto* Frame4 = new QGroupBox(QStringLiteral("Ver"));
    Frame4->setObjectName(QStringLiteral("Frame4"));
    Option1_0 = opcionConsultaCurso("Option1_0", QStringLiteral("Alumnos activos"), true);
    Option1_1 = opcionConsultaCurso("Option1_1", QStringLiteral("Todos"), false);
    cmd_ver_alumnos = botonConsultaCurso("cmd_ver_alumnos", QStringLiteral("Ver"));
    auto* f4 = new QHBoxLayout(Frame4);
    f4->addWidget(Option1_0);
    f4->addWidget(Option1_1);
    f4->addWidget(cmd_ver_alumnos);
    opt_pantalla2 = opcionConsultaCurso("opt_pantalla2", QStringLiteral("Por Pantalla"), true);
    opt_impresora2 = opcionConsultaCurso("opt_impresora2", QStringLiteral("Impresora"), false);
    Command1 = botonConsultaCurso("Command1", QStringLiteral("Generar Reporte"));
    auto* abajo = new QHBoxLayout;
    abajo->addWidget(Frame4);
    abajo->addWidget(marcoReporteCurso("Frame5", opt_pantalla2, opt_impresora2, Command1));
    t1->addWidget(Frame2);
    t1->addLayout(abajo);
    // The report's course, shift and head teacher, never shown.
    curso = new QLabel(tab1);
    curso->setObjectName(QStringLiteral("curso"));
    jornada = new QLabel(tab1);
    jornada->setObjectName(QStringLiteral("jornada"));
    profe_jefe = new QLabel(tab1);
    profe_jefe->setObjectName(QStringLiteral("profe_jefe"));
    for (QLabel* l : {curso, jornada, profe_jefe})
        l->hide();
    SSTab1->addTab(tab1, QStringLiteral("Alumnos por Curso"));

    auto* g = new QGridLayout(this);
    g->addWidget(Frame1, 0, 0, 3, 1);
    g->addWidget(Btn_Ver_Curso, 0, 1);
    g->addWidget(cmd_limpiar, 1, 1);
    g->addWidget(Command3, 2, 1);
    g->addWidget(SSTab1, 3, 0, 1, 2);

    connect(Btn_Ver_Curso, &QPushButton::clicked, this, [this] { Btn_Ver_Curso_Click(); });
    connect(cmd_limpiar, &QPushButton::clicked, this, [this] { cmd_limpiar_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { close(); });
    connect(cmd_reporte, &QPushButton::clicked, this, [this] { cmd_reporte_Click(); });
    connect(cmd_ver_alumnos, &QPushButton::clicked, this, [this] { cmd_ver_alumnos_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });

    // Both tables are built from empty recordsets, so GrabaScratch() has two tables to write even
    // before a load has brought rows.
    reporte_ = TablaReporteCurso(platform::RecordSet());
    alumnos_ = TablaAlumnosCurso(platform::RecordSet(), false);
    move(0, 0);
    if (agnoReloj > 0)
        Frame1->Carga(agnoReloj);
    else
        Frame1->Carga();
}

// Loads the two tabs for the selected course. Any failure leaves the selector as it was, since it
// is locked only after everything has been read and written.
void Form_Profesores_Por_Curso::Btn_Ver_Curso_Click()
{
    // Set before the load, because CargaProfesores() moves to the pupils' tab when the course has
    // no teachers.
    SSTab1->setCurrentIndex(0);
    const common::CursoSelector c = Frame1->curso();
    AtrapaEnVentana(this, [&] {
        // Every "Ver" writes the scratch file afresh, once: with this course's rows, or empty when a
        // read fails, so that a print never shows the course before.
        reporte_.filas.clear();
        // Clears the rows only and leaves the rest of the table. It is needed as well when nothing
        // fails: both loaders return early on an empty result without assigning their table.
        alumnos_.filas.clear();
        try {
            CargaProfesores(c);
            CargaAlumnos(c);
        } catch (...) {
            // The teachers may already be loaded when the pupils' read fails, so both tables are
            // emptied again and the file does not end up with half a course.
            reporte_.filas.clear();
            alumnos_.filas.clear();
            GrabaScratch();
            // Passes the first error on to AtrapaEnVentana. Should the write just above throw, its
            // exception takes the place of this one.
            throw;
        }
        GrabaScratch();
        // The report buttons and cmd_ver_alumnos_Click() ask Frame1 for the course again, so it
        // must not change while the grids show this one.
        Frame1->setEnabled(false);
    });
}

// Fills the grid and the report table from one recordset. With no rows it switches tab and leaves
// grid, title and table as they were.
void Form_Profesores_Por_Curso::CargaProfesores(const common::CursoSelector& c)
{
    const platform::RecordSet rs = ProfesoresDelCurso(c, common::mainConnection());
    if (rs.recordCount() == 0) {
        SSTab1->setCurrentIndex(1);
        return;
    }
    common::LlenaGrillaRecordset(*grid, rs);
    // Width 0 hides these columns but keeps their text: cmd_reporte_Click() looks at column 1 to
    // know whether there is anything to print.
    for (int col = 1; col <= 4; ++col)
        grid->setColWidth(col, 0);
    frame_profesores->setTitle(TituloProfesorJefe(rs));
    reporte_ = TablaReporteCurso(rs);
}

// Loads the pupils' tab, either the active ones or all according to the option chosen. The heading
// is set even if no pupil is found.
void Form_Profesores_Por_Curso::CargaAlumnos(const common::CursoSelector& c)
{
    auto& cn = common::mainConnection();
    // Kept in the member because Command1_Click() needs it later for the report's formulas.
    encabezado_ = LeeEncabezadoAlumnos(c, cn);
    Frame2->setTitle(encabezado_.titulo());
    jornada->setText(encabezado_.jornada);
    curso->setText(encabezado_.curso);
    profe_jefe->setText(encabezado_.profeJefe);
    const bool todos = Option1_1->isChecked();
    const platform::RecordSet rs = AlumnosDelCurso(c, todos, cn);
    if (rs.recordCount() == 0) {
        platform::msgBox(QStringLiteral("La busqueda no arrojo resultados para el año ") + c.agnoTexto);
        return;
    }
    common::LlenaGrillaRecordset(*grid_alumnos, rs);
    // Row 0 holds the headings, so the data starts at 1.
    for (int fila = 1; fila < grid_alumnos->rows(); ++fila) {
        // Columns 3 and 4 are dates in both lists, and 5 and 6 as well when all pupils are shown.
        for (int col = 3; col <= (todos ? 6 : 4); ++col)
            grid_alumnos->setTextMatrix(fila, col, FechaCortaCurso(grid_alumnos->textMatrix(fila, col)));
        // Runs after the dates are shortened: columns 5 and 6 reach CeldaTodosCurso() already in
        // short form, while column 7 arrives as it was read.
        if (todos)
            for (int col = 5; col <= 7; ++col)
                grid_alumnos->setTextMatrix(fila, col, CeldaTodosCurso(col, grid_alumnos->textMatrix(fila, col)));
    }
    // Built from the recordset and not from the grid, so the texts rewritten above are for the
    // screen only.
    alumnos_ = TablaAlumnosCurso(rs, todos);
}

// Writes both tables each time, even when just one was reloaded, so the two members must hold what
// the file is to contain.
void Form_Profesores_Por_Curso::GrabaScratch()
{
    const QString ruta = RutaProXCur();
    // The path may use backslashes, which Qt takes as separators only on Windows. They are changed
    // in a copy, just to find and create the folder; the file itself is created with the path as
    // given.
    QDir().mkpath(QFileInfo(QString(ruta).replace(u'\\', u'/')).absolutePath());
    common::CreaBaseConTablas(ruta, {reporte_, alumnos_});
}

// Reloads only the pupils, for a change between active and all. The teachers' table is written
// again as it stands in memory.
void Form_Profesores_Por_Curso::cmd_ver_alumnos_Click()
{
    AtrapaEnVentana(this, [&] {
        CargaAlumnos(Frame1->curso());
        GrabaScratch();
    });
}

void Form_Profesores_Por_Curso::cmd_limpiar_Click()
{
    LimpiaConsulta();
}

// Empties the view and opens the selector. The tables and the file keep their rows until the next
// load; the blank grids are what stops the report buttons meanwhile.
void Form_Profesores_Por_Curso::LimpiaConsulta()
{
    frame_profesores->setTitle(QString());
    for (platform::FlexGrid* g : {grid, grid_alumnos}) {
        g->clear();
        // Leaves the heading row and one blank row, so cell (1, 1) exists and is empty, which the
        // report buttons take as no data.
        g->setRows(2);
    }
    Frame1->setEnabled(true);
}

void Form_Profesores_Por_Curso::cmd_reporte_Click()
{
    // The row count is tested first, so that cell (1, 1) is read only when row 1 exists.
    if (grid->rows() < 2 || grid->textMatrix(1, 1).isEmpty()) {
        sinDatosParaReporte();
        return;
    }
    AtrapaEnVentana(this, [&] {
        lanzaInforme(QStringLiteral("profesores_x_curso"),
                     FormulasProfesoresCurso(Frame1->curso().agnoTexto, common::mainConnection()),
                     opt_pantalla->isChecked());
    });
}

void Form_Profesores_Por_Curso::Command1_Click()
{
    if (grid_alumnos->rows() < 2 || grid_alumnos->textMatrix(1, 1).isEmpty()) {
        sinDatosParaReporte();
        return;
    }
    // The template follows the choice at this moment, whatever the list was loaded with.
    AtrapaEnVentana(this, [&] {
        // The number of pupils is the grid's rows less the heading: 31 rows give 30. The heading
        // data is that of the last load.
        lanzaInforme(Option1_0->isChecked() ? QStringLiteral("lista_curso") : QStringLiteral("lista_curso_todos"),
                     FormulasAlumnosCurso(Frame1->curso().agnoTexto, encabezado_, grid_alumnos->rows() - 1,
                                          common::mainConnection()),
                     opt_pantalla2->isChecked());
    });
}

// Prepares the one report control shared by the three templates and runs it. Since it is reused,
// each setting is given afresh on every run.
void Form_Profesores_Por_Curso::lanzaInforme(const QString& plantilla,
                                             const std::vector<std::pair<int, QString>>& formulas, bool pantalla)
{
    // Comes before the new formulas, as a report that sets fewer of them would otherwise keep some
    // from the previous one.
    common::LimpiaFormulas(cr_prof_x_curso, 30);
    // "lista_curso" becomes \rpt\lista_curso.rpt under the application's folder.
    cr_prof_x_curso.setReportFileName(common::rutaAplicacion() + QStringLiteral("\\rpt\\") + plantilla +
                                      QStringLiteral(".rpt"));
    for (const auto& [i, f] : formulas)
        cr_prof_x_curso.setFormula(i, f);
    // An empty selection leaves no filter from an earlier run, so the report covers all the rows
    // in the file.
    cr_prof_x_curso.setSelectionFormula(QString());
    cr_prof_x_curso.setDataFile(0, RutaProXCur());
    cr_prof_x_curso.setDestination(pantalla ? platform::report::ReportControl::ToWindow
                                            : platform::report::ReportControl::ToPrinter);
    // Must stay last: it starts the report with whatever has been set up to this point.
    cr_prof_x_curso.setAction(1);
}

}  // namespace kalmeo::academic
