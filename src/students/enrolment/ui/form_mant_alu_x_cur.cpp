/*
 * Moves enrolled students in and out of the courses of a year. The combos form a filter, read
 * afresh by filtro(), that selects two lists: the students without a course, loaded by
 * CargaSinCurso, and those of the chosen letter, loaded by Cmb_Let_Cur_Click. Agrega places the
 * rows selected in the first grid and Btn_quita_alu_Click removes those selected in the second,
 * after which both lists are reloaded. alumnosMat_ and alumnosCur_ mirror the grids row by row, so
 * a grid and its vector must change together. The registry code of the year decides which buttons
 * are enabled.
 */
#include "students/enrolment/ui/form_mant_alu_x_cur.h"

#include "common/login_state.h"
#include "common/lookups.h"
#include "platform/ui/date_box.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/grid.h"
#include "students/admissions/ui/ficha_ui.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace kalmeo::students {

namespace {

// The bars separate four columns, whose order must match the cases in llenaGrilla: both surnames,
// the names, then the RUN.
const QString kCabeceraAlumnosCurso = QStringLiteral(
    "Apellido paterno     | Apellido materno     | Nombres                                 | R.U.N         ");

}  // namespace

Form_mant_alu_x_cur::Form_mant_alu_x_cur(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Form_mant_alu_x_cur"));
    setWindowTitle(QStringLiteral("Mantencion de Alumnos por Curso"));
    Btn_carga_alumnos = crea<QPushButton>(this, "Btn_carga_alumnos", QStringLiteral("Car&gar alumnos"));
    auto* marco = crea<QGroupBox>(this, "Frame_Man_alu_x_cur", QStringLiteral("Asignación de alumnos matriculados a cursos"));
    cmb_ano = crea<QComboBox>(marco, "cmb_ano");
    Cmb_mod_alu = crea<QComboBox>(marco, "Cmb_mod_alu");
    Cmb_niv_alu = crea<QComboBox>(marco, "Cmb_niv_alu");
    cmb_jor_alu = crea<QComboBox>(marco, "cmb_jor_alu");
    Cmb_Let_Cur = crea<QComboBox>(marco, "Cmb_Let_Cur");
    lbl_curso_actual = crea<QLabel>(marco, "lbl_curso_actual");
    txt_jornada_cur = crea<QLineEdit>(marco, "txt_jornada_cur");
    Txt_Alu_sincurso = crea<QLineEdit>(marco, "Txt_Alu_sincurso", QStringLiteral("0"));
    Txt_Alu_Concurso = crea<QLineEdit>(marco, "Txt_Alu_Concurso", QStringLiteral("0"));
    txt_max_alu = crea<QLineEdit>(marco, "txt_max_alu", QStringLiteral("0"));
    txt_vac_cur = crea<QLineEdit>(marco, "txt_vac_cur", QStringLiteral("0"));
    txt_exe_cur = crea<QLineEdit>(marco, "txt_exe_cur");
    // These boxes only display figures. Agrega later reads the vacancies back from txt_vac_cur, so
    // its text must remain a plain number or blank.
    for (QLineEdit* e : {txt_jornada_cur, Txt_Alu_sincurso, Txt_Alu_Concurso, txt_max_alu, txt_vac_cur, txt_exe_cur})
        e->setReadOnly(true);
    Txt_Alu_sincurso->setEnabled(false);
    Txt_Alu_Concurso->setEnabled(false);
    DTP_FechaAlta = crea<platform::DateBox>(marco, "DTP_FechaAlta");
    DTP_FechaAlta->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    DTP_FechaAlta->setCalendarPopup(true);
    Grd_alu_sincurso = crea<platform::FlexGrid>(marco, "Grd_alu_sincurso");
    Grd_alu_concurso = crea<platform::FlexGrid>(marco, "Grd_alu_concurso");
    Btn_agrega_alu = crea<QPushButton>(marco, "Btn_agrega_alu", QStringLiteral("Agregar"));
    Btn_Alta_Alu = crea<QPushButton>(marco, "Btn_Alta_Alu", QStringLiteral("Alta"));
    Btn_quita_alu = crea<QPushButton>(marco, "Btn_quita_alu", QStringLiteral("Quitar"));
    BTN_correccion = crea<QPushButton>(marco, "BTN_correccion", QStringLiteral("Corregir Numgra"));
    Prg_Correc_Numgra = crea<QProgressBar>(marco, "Prg_Correc_Numgra");
    Btn_Can_man_alu_x_cur = crea<QPushButton>(marco, "Btn_Can_man_alu_x_cur", QStringLiteral("Cerrar"));

    auto* g = new QGridLayout;
    g->addWidget(new QLabel(QStringLiteral("Modalidad"), marco), 0, 0);
    g->addWidget(Cmb_mod_alu, 0, 1);
    g->addWidget(crea<QLabel>(marco, "lbl_ano", QStringLiteral("Año")), 0, 2);
    g->addWidget(cmb_ano, 0, 3);
    g->addWidget(new QLabel(QStringLiteral("Nivel"), marco), 1, 0);
    g->addWidget(Cmb_niv_alu, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Jornada"), marco), 1, 2);
    g->addWidget(cmb_jor_alu, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Total Alumnos sin curso"), marco), 2, 0);
    g->addWidget(Txt_Alu_sincurso, 2, 1);
    auto* letra = new QHBoxLayout;
    // Returns the same label it was given, so that a label can be created, made bold and added to
    // a layout in one expression.
    auto negrita = [](QLabel* l) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
        return l;
    };
    letra->addWidget(negrita(new QLabel(QStringLiteral("Letra Curso"), marco)));
    letra->addWidget(Cmb_Let_Cur);
    letra->addWidget(negrita(new QLabel(QStringLiteral("Jornada"), marco)));
    letra->addWidget(txt_jornada_cur);
    auto* curso = new QHBoxLayout;
    curso->addWidget(negrita(new QLabel(QStringLiteral("Curso Actual"), marco)));
    curso->addWidget(lbl_curso_actual, 1);
    curso->addWidget(Prg_Correc_Numgra);
    auto* cifras = new QGridLayout;
    cifras->addWidget(new QLabel(QStringLiteral("Vacantes Inicial"), marco), 0, 0);
    cifras->addWidget(txt_max_alu, 0, 1);
    cifras->addWidget(new QLabel(QStringLiteral("Vacantes Actuales"), marco), 0, 2);
    cifras->addWidget(txt_vac_cur, 0, 3);
    cifras->addWidget(new QLabel(QStringLiteral("Alumnos en este Curso"), marco), 1, 0);
    cifras->addWidget(Txt_Alu_Concurso, 1, 1);
    cifras->addWidget(new QLabel(QStringLiteral("Excendentes"), marco), 1, 2);
    cifras->addWidget(txt_exe_cur, 1, 3);
    auto* izquierda = new QVBoxLayout;
    izquierda->addLayout(g);
    izquierda->addWidget(Grd_alu_sincurso, 1);
    izquierda->addLayout(letra);
    izquierda->addWidget(Grd_alu_concurso, 1);
    izquierda->addLayout(curso);
    izquierda->addLayout(cifras);
    auto* botones = new QVBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{BTN_correccion, Btn_quita_alu, Btn_agrega_alu, Btn_Alta_Alu})
        botones->addWidget(w);
    botones->addWidget(new QLabel(QStringLiteral("Fecha de Alta"), marco));
    botones->addWidget(DTP_FechaAlta);
    botones->addStretch(1);
    botones->addWidget(Btn_Can_man_alu_x_cur);
    auto* h = new QHBoxLayout(marco);
    h->addLayout(izquierda, 1);
    h->addLayout(botones);
    auto* v = new QVBoxLayout(this);
    v->addWidget(Btn_carga_alumnos, 0, Qt::AlignLeft);
    v->addWidget(marco, 1);

    Atrapa(this, [&] {
        platform::Connection& cn = common::mainConnection();
        // tipos_ and jornadas_ are kept in the same order as their combos, because filtro() uses
        // the combo's index to find the code. Sorting or filtering one without the other would
        // select the wrong code.
        tipos_ = TiposEnsenanza(cn);
        for (const TipoEnsenanza& t : tipos_)
            Cmb_mod_alu->addItem(t.desEns);
        jornadas_ = JornadasPorNombre(cn);
        for (const Jornada& j : jornadas_)
            cmb_jor_alu->addItem(j.desJor);
        // The years offered are the session's current year and the next one, not those of the
        // workstation's clock.
        const int actual = common::loginState().AnnoActual.toInt();
        cmb_ano->addItems({QString::number(actual), QString::number(actual + 1)});
        // The picker starts at today, or at the first day of the period when today is earlier.
        const QDate inicio = InicioPeriodo(actual, cn);
        // The lower limit is set before the date so that it applies to it. An invalid start date
        // leaves the picker without a limit from here.
        if (inicio.isValid())
            DTP_FechaAlta->setMinimumDate(inicio);
        DTP_FechaAlta->setDate(QDate::currentDate());
    });
    // Adding items to an empty combo selects the first one, so the selection is removed to make
    // the user choose. The year combo is left out and keeps the session's year.
    for (QComboBox* c : {Cmb_mod_alu, Cmb_niv_alu, cmb_jor_alu, Cmb_Let_Cur})
        c->setCurrentIndex(-1);
    // The grades depend on the type of teaching, so this list opens only in Cmb_mod_alu_Click.
    Cmb_niv_alu->setEnabled(false);
    limpia_form_proc_cursos();
    botonesDelAnno();

    // activated is emitted only for a choice made by the user. Changing an index in code runs no
    // handler, which is why methods here call one another directly when a reload is needed.
    connect(cmb_ano, &QComboBox::activated, this, [this] { cmb_ano_Click(); });
    connect(Cmb_mod_alu, &QComboBox::activated, this, [this] { Cmb_mod_alu_Click(); });
    connect(Cmb_niv_alu, &QComboBox::activated, this, [this] { limpia_form_proc_cursos(); });
    connect(cmb_jor_alu, &QComboBox::activated, this, [this] { cmb_jor_alu_Click(); });
    connect(Cmb_Let_Cur, &QComboBox::activated, this, [this] { Cmb_Let_Cur_Click(); });
    connect(Btn_carga_alumnos, &QPushButton::clicked, this, [this] { CargaSinCurso(); });
    connect(Btn_agrega_alu, &QPushButton::clicked, this, [this] { Agrega(ModoColocacion::Agregar); });
    connect(Btn_Alta_Alu, &QPushButton::clicked, this, [this] { Agrega(ModoColocacion::Alta); });
    connect(Btn_quita_alu, &QPushButton::clicked, this, [this] { Btn_quita_alu_Click(); });
    connect(BTN_correccion, &QPushButton::clicked, this, [this] { BTN_correccion_Click(); });
    connect(Btn_Can_man_alu_x_cur, &QPushButton::clicked, this, &QWidget::close);
    resize(900, 680);
}

// Builds the filter from what the combos show at the moment of the call. A type or shift without
// selection has index -1 and leaves its code at the default, and an empty grade becomes 0, so the
// functions that receive the filter can get a partial one.
FiltroAlumnosCurso Form_mant_alu_x_cur::filtro() const
{
    FiltroAlumnosCurso f;
    f.agno = cmb_ano->currentText().trimmed().toInt();
    const int t = Cmb_mod_alu->currentIndex();
    if (t >= 0 && t < static_cast<int>(tipos_.size()))
        f.codEns = tipos_[t].codEns;
    f.numGra = Cmb_niv_alu->currentText().toInt();
    const int j = cmb_jor_alu->currentIndex();
    if (j >= 0 && j < static_cast<int>(jornadas_.size()))
        f.codJor = jornadas_[j].codJor;
    // The letter is taken as text, so it is empty while no letter is selected.
    f.letCur = Cmb_Let_Cur->currentText();
    return f;
}

// Sets the four controls that depend on the year's registry code. It must run after any step that
// changes those buttons for other reasons, since it overwrites their state.
void Form_mant_alu_x_cur::botonesDelAnno()
{
    Atrapa(this, [&] {
        const BotonesRegistro b = BotonesPorRegistro(CodRegistroIni(cmb_ano->currentText().trimmed().toInt(),
                                                                    common::mainConnection()));
        Btn_agrega_alu->setEnabled(b.agregar);
        Btn_quita_alu->setEnabled(b.quitar);
        Btn_Alta_Alu->setEnabled(b.alta);
        DTP_FechaAlta->setEnabled(b.fechaAlta);
    });
}

// Returns the form to the point where type and grade may be chosen but no shift is. It leaves the
// type, the grade and the letter alone.
void Form_mant_alu_x_cur::limpia_form_proc_cursos()
{
    Txt_Alu_sincurso->setText(QStringLiteral("0"));
    for (platform::FlexGrid* grilla : {Grd_alu_sincurso, Grd_alu_concurso})
        llenaGrilla(grilla, {});
    // Emptied together with the grids, so that a later selection cannot pick students who are no
    // longer shown.
    alumnosMat_.clear();
    alumnosCur_.clear();
    // Without a shift the user has to choose one again, and that choice is what reloads the
    // letters and the students without a course.
    cmb_jor_alu->setCurrentIndex(-1);
    for (QLineEdit* e : {txt_jornada_cur, Txt_Alu_Concurso, txt_vac_cur, txt_max_alu})
        e->clear();
    cupos_ = {};
}

// Rewrites one grid from a list. An empty list leaves the headings and one blank row in a disabled
// grid.
void Form_mant_alu_x_cur::llenaGrilla(platform::FlexGrid* grilla, const std::vector<AlumnoListado>& alumnos)
{
    // Shrinking to two rows before clearing discards the rows of the previous list; the final size
    // is set only when there are students.
    grilla->setRows(2);
    grilla->clear();
    grilla->setFormatString(kCabeceraAlumnosCurso);
    grilla->setEnabled(!alumnos.empty());
    if (alumnos.empty())
        return;
    // One row is added for the headings: three students need four rows and fill rows 1 to 3.
    grilla->setRows(static_cast<int>(alumnos.size()) + 1);
    // fila indexes the vector directly, so it counts from 0 even though the first student is
    // written to grid row 1.
    grilla->fillRows(1, static_cast<int>(alumnos.size()), [&alumnos](int fila, int col) {
        const AlumnoListado& a = alumnos[fila];
        switch (col) {
        case 0: return a.apePat;
        case 1: return a.apeMat;
        case 2: return a.nombres;
        default: return a.ciAlu;
        }
    });
}

// Translates the selected grid rows into students. The vector passed must be the one last shown in
// that grid, since only the row number links them.
std::vector<AlumnoListado> Form_mant_alu_x_cur::seleccion(platform::FlexGrid* grilla,
                                                          const std::vector<AlumnoListado>& alumnos) const
{
    // The block between the current row and the selection's end, bottom row first.
    std::vector<AlumnoListado> r;
    // The selection may have been dragged up or down, so the ends are ordered first. With row 2
    // and rowSel 5, the loop visits rows 5, 4, 3 and 2, which are the vector's elements 4, 3, 2
    // and 1.
    const int primera = std::max(grilla->row(), grilla->rowSel());
    const int ultima = std::min(grilla->row(), grilla->rowSel());
    for (int fila = primera; fila >= ultima; --fila)
        if (fila >= 1 && fila <= static_cast<int>(alumnos.size()))
            r.push_back(alumnos[fila - 1]);
    return r;
}

void Form_mant_alu_x_cur::cmb_ano_Click()
{
    // The lists are reloaded only if a shift is already chosen, since that is the last choice they
    // depend on.
    if (cmb_jor_alu->currentIndex() >= 0)
        cmb_jor_alu_Click();
    // Comes last because the reload above passes through CargaSinCurso, which disables
    // Btn_agrega_alu; here the button gets the state the year's registry allows.
    botonesDelAnno();
}

void Form_mant_alu_x_cur::Cmb_mod_alu_Click()
{
    // A new type makes both lists and the shift obsolete, so they are cleared even if the index
    // check below returns.
    limpia_form_proc_cursos();
    const int t = Cmb_mod_alu->currentIndex();
    if (t < 0 || t >= static_cast<int>(tipos_.size()))
        return;
    Cmb_niv_alu->clear();
    // A type with numGraMax of 8 offers 1 to 8. filtro() reads the number from the text, so the
    // position in the combo does not matter.
    for (int g = 1; g <= tipos_[t].numGraMax; ++g)
        Cmb_niv_alu->addItem(QString::number(g));
    // The first grade added was selected automatically; it is deselected so that the grade has to
    // be a deliberate choice.
    Cmb_niv_alu->setCurrentIndex(-1);
    Cmb_niv_alu->setEnabled(true);
}

void Form_mant_alu_x_cur::cmb_jor_alu_Click()
{
    if (cmb_ano->currentText().trimmed().isEmpty()) {
        platform::msgBox(QStringLiteral("Debe Seleccionar Año"));
        // The shift is deselected so that the form does not show a choice for which nothing was
        // loaded.
        cmb_jor_alu->setCurrentIndex(-1);
        return;
    }
    // Kept before the combo is emptied, so that the same letter can be selected again among the
    // new ones.
    const QString letra = Cmb_Let_Cur->currentText();
    Atrapa(this, [&] {
        const FiltroAlumnosCurso f = filtro();
        Cmb_Let_Cur->clear();
        Cmb_Let_Cur->addItems(LetrasCurso(f.codEns, f.numGra, f.agno, common::mainConnection()));
        // findText returns -1 when the letter does not exist for this course, which leaves the
        // combo without a selection.
        Cmb_Let_Cur->setCurrentIndex(Cmb_Let_Cur->findText(letra));
    });
    CargaSinCurso();
}

// Loads the students without a course for the current filter, both from its own button and after a
// change of shift or of the lists.
void Form_mant_alu_x_cur::CargaSinCurso()
{
    Atrapa(this, [&] {
        // The vector is replaced before the grid is drawn from it, and seleccion() later relies on
        // the two agreeing.
        alumnosMat_ = AlumnosSinCurso(filtro(), common::mainConnection());
        llenaGrilla(Grd_alu_sincurso, alumnosMat_);
        Txt_Alu_sincurso->setText(QString::number(alumnosMat_.size()));
        // Adding needs a target course, so the button stays off until Cmb_Let_Cur_Click decides
        // its state for a letter.
        Btn_agrega_alu->setEnabled(false);
    });
}

void Form_mant_alu_x_cur::Cmb_Let_Cur_Click()
{
    Atrapa(this, [&] {
        platform::Connection& cn = common::mainConnection();
        const FiltroAlumnosCurso f = filtro();
        // One flag drives both buttons in opposite directions, so a chosen letter allows either
        // Alta or Agregar, not both.
        const bool hecho = BotonesPorRegistro(CodRegistroIni(f.agno, cn)).alta;
        Btn_Alta_Alu->setEnabled(hecho);
        Btn_agrega_alu->setEnabled(!hecho);
        const DatosCurso d = CargaCurso(f, cn);
        alumnosCur_ = d.alumnos;
        llenaGrilla(Grd_alu_concurso, alumnosCur_);
        // A course without a stored capacity shows a blank box, which keeps it apart from a
        // capacity of 0.
        txt_max_alu->setText(d.capacidad ? QString::number(*d.capacidad) : QString());
        Txt_Alu_Concurso->setText(QString::number(d.inscritos));
        txt_jornada_cur->setText(d.desJor);
        // Grade 3 and letter B begin the text as 3B, followed by the names of the type and the
        // shift.
        lbl_curso_actual->setText(QString::number(f.numGra) + f.letCur + QLatin1Char(' ') + Cmb_mod_alu->currentText() +
                                  QLatin1Char(' ') + cmb_jor_alu->currentText());
        cupos_ = d.cupos;
        // Agrega reads this figure back for its vacancy question, so it has to be refreshed
        // whenever the course changes.
        txt_vac_cur->setText(QString::number(d.cupos.libres));
        txt_exe_cur->setText(QString::number(d.cupos.excedentes));
    });
}

// Serves both the Agregar and the Alta button; modo is passed on to the check and to the placing,
// and the steps here are the same for both.
void Form_mant_alu_x_cur::Agrega(ModoColocacion modo)
{
    Atrapa(this, [&] {
        platform::Connection& cn = common::mainConnection();
        const FiltroAlumnosCurso f = filtro();
        const int annoActual = common::loginState().AnnoActual.toInt();
        // The rules are checked before the selection is looked at, so a refused filter or date
        // ends without a question about vacancies.
        if (auto rechazo = RechazoColocacion(f, modo, DTP_FechaAlta->date(), annoActual, cn)) {
            platform::dialogs().message(*rechazo);
            return;
        }
        const std::vector<AlumnoListado> elegidos = seleccion(Grd_alu_sincurso, alumnosMat_);
        // The free places are those last shown for the course; a blank box, as after
        // limpia_form_proc_cursos, counts as 0.
        const int libres = txt_vac_cur->text().trimmed().toInt();
        // A question appears only when PreguntaVacantes returns one, and any answer but Yes leaves
        // the students where they are.
        if (auto pregunta = PreguntaVacantes(static_cast<int>(elegidos.size()), libres))
            if (platform::dialogs().message(*pregunta) != platform::Answer::Yes)
                return;
        if (elegidos.empty())
            return;
        const ResultadoCurso r = ColocaAlumnos(f, modo, DTP_FechaAlta->date(), elegidos, annoActual, cn);
        // The order matters: CargaSinCurso turns Agregar off, and Cmb_Let_Cur_Click then sets it
        // again for the chosen letter. Reversed, the button would end up disabled.
        CargaSinCurso();
        Cmb_Let_Cur_Click();
        // Shown after the reload, so the lists behind the message already reflect the result.
        if (r.mensaje)
            platform::dialogs().message(*r.mensaje);
    });
}

void Form_mant_alu_x_cur::Btn_quita_alu_Click()
{
    Atrapa(this, [&] {
        platform::Connection& cn = common::mainConnection();
        const FiltroAlumnosCurso f = filtro();
        // The refusal is checked first, so the user is not asked to confirm something that cannot
        // be done.
        if (auto rechazo = RechazoQuitar(f, cn)) {
            platform::dialogs().message(*rechazo);
            return;
        }
        if (platform::msgBox(QStringLiteral("¿ Está seguro ?"), platform::Icon::Question, {},
                             platform::Buttons::YesNo) != platform::Answer::Yes)
            return;
        // The selection comes from the course's grid and its own vector, alumnosCur_, not from the
        // list without a course.
        const std::vector<AlumnoListado> elegidos = seleccion(Grd_alu_concurso, alumnosCur_);
        const ResultadoCurso r = QuitaAlumnos(f, elegidos, cn);
        // A rejected removal skips the reload, which keeps the grid and the selection as they
        // were; its message is still shown below.
        if (!r.rechazado) {
            Cmb_Let_Cur_Click();
            CargaSinCurso();
        }
        if (r.mensaje)
            platform::dialogs().message(*r.mensaje);
    });
}

// Runs the general correction after a confirmation. It does not use filtro(), so the choices in
// the combos have no influence on it.
void Form_mant_alu_x_cur::BTN_correccion_Click()
{
    if (platform::msgBox(QStringLiteral("Se corregirán el nivel y la modalidad de las matrículas de todos los años según "
                                        "los cursos de sus alumnos, y las jornadas \"0\" y \"1\" pasarán a \"2\" y \"3\"."
                                        "\n\n¿Desea continuar?"),
                         platform::Icon::Question, {}, platform::Buttons::YesNo) != platform::Answer::Yes)
        return;
    // The range has a single step, so the bar shows only not finished or finished. It reaches 1
    // after CorrigeNumgra returns and stays at 0 if that call fails.
    Prg_Correc_Numgra->setRange(0, 1);
    Prg_Correc_Numgra->setValue(0);
    Atrapa(this, [&] {
        CorrigeNumgra(common::mainConnection());
        Prg_Correc_Numgra->setValue(1);
    });
}

}  // namespace kalmeo::students
