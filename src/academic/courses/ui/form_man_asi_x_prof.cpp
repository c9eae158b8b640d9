/*
 * Assigns subjects to a teacher for one course and year, and takes them back. Control narrows step
 * by step: a teacher found by name enables the modality, which loads the grades, then the letters,
 * and the letter loads the two subject lists. No separate model is kept: the boxes and lists are
 * the state, and curso(), rutProfesor() and itemElegido() rebuild the keys from them at the moment
 * of each action. A successful assignment or removal goes back through
 * cmb_let_cur_asi_prof_Click(), so both lists are read again from the database instead of being
 * patched in place. The assigned list has to be filled before the available one, which is worked
 * out from it.
 */
#include "academic/courses/ui/form_man_asi_x_prof.h"

#include "academic/courses/ui/busqueda_profesor.h"

#include "common/lookups.h"
#include "common/rut.h"
#include "common/ui/anchos.h"
#include "common/ui/avisos.h"
#include "platform/ui/dialogs.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace kalmeo::academic {

using common::AtrapaEnVentana;

namespace {

// Each subject item keeps its own codes, so two subjects of one name act on their own rows.
constexpr int kRolSector = Qt::UserRole;
constexpr int kRolAsignatura = Qt::UserRole + 1;
// Kept apart from the visible text, which comes from texto(), so that the name can be handed back
// as it was read.
constexpr int kRolNombre = Qt::UserRole + 2;

// Not editable, so currentText() is either one of the loaded items or empty. curso() relies on
// this when it turns the year and the grade into numbers without checking the conversion.
QComboBox* comboSinTexto(const char* nombre)
{
    auto* c = new QComboBox;
    c->setObjectName(QString::fromLatin1(nombre));
    c->setEditable(false);
    return c;
}

}  // namespace

// The window comes back without a parent and not yet shown, so both are left to the caller.
// Calling the constructor directly skips the access check.
Form_man_asi_x_prof* Form_man_asi_x_prof::Abre()
{
    if (!AccesoAsignacionProfesores()) {
        platform::msgBox(QStringLiteral("No tiene acceso a la mantención de asignaturas por profesor."),
                         platform::Icon::Warning);
        return nullptr;
    }
    return new Form_man_asi_x_prof;
}

// Builds the window in its starting state: only the year and the name search can be used, and the
// later steps are enabled by the handlers as each choice is made.
Form_man_asi_x_prof::Form_man_asi_x_prof()
{
    setObjectName(QStringLiteral("Form_man_asi_x_prof"));
    setWindowTitle(QStringLiteral("Mantención de asignaturas por profesor"));
    auto* marco = new QGroupBox(QStringLiteral("Asignaturas por Profesor"));
    auto* g = new QGridLayout(marco);

    Cmb_Agno = comboSinTexto("Cmb_Agno");
    txt_nom_asi_prof = new QLineEdit;
    txt_nom_asi_prof->setObjectName(QStringLiteral("txt_nom_asi_prof"));
    common::LimitaCaja(txt_nom_asi_prof, 30);
    lst_nom_asi_prof = new QListWidget;
    lst_nom_asi_prof->setObjectName(QStringLiteral("lst_nom_asi_prof"));
    txt_rut_asi_prof = new QLineEdit;
    txt_rut_asi_prof->setObjectName(QStringLiteral("txt_rut_asi_prof"));
    txt_dig_asi_prof = new QLineEdit;
    txt_dig_asi_prof->setObjectName(QStringLiteral("txt_dig_asi_prof"));
    cmb_mod_asi_prof = comboSinTexto("cmb_mod_asi_prof");
    cmb_numgra_asi_prof = comboSinTexto("cmb_numgra_asi_prof");
    cmb_let_cur_asi_prof = comboSinTexto("cmb_let_cur_asi_prof");
    lst_asi_existentes = new QListWidget;
    lst_asi_existentes->setObjectName(QStringLiteral("lst_asi_existentes"));
    // Sorting places each item on insertion, so a row number says nothing about the order in which
    // the subjects were read. That is why the codes travel on the items.
    lst_asi_existentes->setSortingEnabled(true);
    lst_asi_asignadas = new QListWidget;
    lst_asi_asignadas->setObjectName(QStringLiteral("lst_asi_asignadas"));
    lst_asi_asignadas->setSortingEnabled(true);
    Btn_asigna_asi = new QPushButton(QStringLiteral("→"));
    Btn_asigna_asi->setObjectName(QStringLiteral("Btn_asigna_asi"));
    btn_quita_asi = new QPushButton(QStringLiteral("←"));
    btn_quita_asi->setObjectName(QStringLiteral("btn_quita_asi"));
    btn_lim_asi_prof = new QPushButton(QStringLiteral("Limpiar"));
    btn_lim_asi_prof->setObjectName(QStringLiteral("btn_lim_asi_prof"));
    btn_cerr_asi_prof = new QPushButton(QStringLiteral("Cerrar"));
    btn_cerr_asi_prof->setObjectName(QStringLiteral("btn_cerr_asi_prof"));

    g->addWidget(new QLabel(QStringLiteral("Año:")), 0, 0);
    g->addWidget(Cmb_Agno, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Nombre")), 1, 0);
    g->addWidget(txt_nom_asi_prof, 1, 1, 1, 3);
    g->addWidget(lst_nom_asi_prof, 2, 1, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Rut")), 3, 0);
    g->addWidget(txt_rut_asi_prof, 3, 1);
    g->addWidget(txt_dig_asi_prof, 3, 2);
    g->addWidget(new QLabel(QStringLiteral("Modalidad")), 4, 0);
    g->addWidget(cmb_mod_asi_prof, 4, 1, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Nivel")), 5, 0);
    g->addWidget(cmb_numgra_asi_prof, 5, 1);
    g->addWidget(new QLabel(QStringLiteral("Letra")), 5, 2);
    g->addWidget(cmb_let_cur_asi_prof, 5, 3);
    g->addWidget(new QLabel(QStringLiteral("Asignaturas Disponibles")), 6, 0, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Asignaturas Asignadas")), 6, 3);
    // The two lists take the window's extra height, the arrows staying at their top.
    g->addWidget(lst_asi_existentes, 7, 0, 3, 2);
    g->addWidget(Btn_asigna_asi, 7, 2);
    g->addWidget(btn_quita_asi, 8, 2);
    g->addWidget(lst_asi_asignadas, 7, 3, 3, 1);
    g->setRowStretch(9, 1);
    g->addWidget(btn_lim_asi_prof, 10, 1);
    g->addWidget(btn_cerr_asi_prof, 10, 3);
    auto* v = new QVBoxLayout(this);
    v->addWidget(marco);

    // Filled by EligeProfesor() and not typed, since rutProfesor() takes the key of the writes
    // straight from these two boxes.
    txt_rut_asi_prof->setEnabled(false);
    txt_dig_asi_prof->setEnabled(false);
    busqueda_ = new BusquedaProfesor(txt_nom_asi_prof, lst_nom_asi_prof, this);
    connect(busqueda_, &BusquedaProfesor::elegido, this, &Form_man_asi_x_prof::EligeProfesor);
    connect(busqueda_, &BusquedaProfesor::escape, this, [this] {
        txt_rut_asi_prof->clear();
        txt_dig_asi_prof->clear();
        cmb_mod_asi_prof->setCurrentIndex(-1);
        cmb_numgra_asi_prof->clear();
        cmb_let_cur_asi_prof->clear();
    });
    // activated fires on the user's choice and not on setCurrentIndex(), clear() or addItem(). The
    // handlers can therefore refill and reset the boxes without calling one another; with
    // currentIndexChanged each refill would start a chain of loads.
    connect(cmb_mod_asi_prof, &QComboBox::activated, this, [this] { cmb_mod_asi_prof_Click(); });
    connect(cmb_numgra_asi_prof, &QComboBox::activated, this, [this] { cmb_numgra_asi_prof_Click(); });
    connect(cmb_let_cur_asi_prof, &QComboBox::activated, this, [this] { cmb_let_cur_asi_prof_Click(); });
    connect(Cmb_Agno, &QComboBox::activated, this, [this] { Cmb_Agno_Click(); });
    connect(Btn_asigna_asi, &QPushButton::clicked, this, [this] { Btn_asigna_asi_Click(); });
    // A double click does the same as the arrow, but reaches the handler even while the arrow is
    // disabled, so the handler checks the selection and the letter itself.
    connect(lst_asi_existentes, &QListWidget::itemDoubleClicked, this, [this] { Btn_asigna_asi_Click(); });
    connect(btn_quita_asi, &QPushButton::clicked, this, [this] { btn_quita_asi_Click(); });
    connect(lst_asi_asignadas, &QListWidget::itemDoubleClicked, this, [this] { btn_quita_asi_Click(); });
    connect(btn_lim_asi_prof, &QPushButton::clicked, this, [this] { btn_lim_asi_prof_Click(); });
    connect(btn_cerr_asi_prof, &QPushButton::clicked, this, [this] { close(); });

    // These reads run outside AtrapaEnVentana, so an exception from them leaves the constructor
    // and reaches the caller of Abre().
    auto& cn = common::mainConnection();
    for (const EnsenanzaAsignacion& e : EnsenanzasAsignacion(cn))
        cmb_mod_asi_prof->addItem(e.desEns, e.codEns);
    // A combo box selects its first item as soon as it is filled. Going back to -1 makes the
    // choice the user's, and curso() takes a negative index as no modality.
    cmb_mod_asi_prof->setCurrentIndex(-1);
    Cmb_Agno->addItems(AgnosConCursos(cn));
    Cmb_Agno->setCurrentIndex(-1);
    cmb_mod_asi_prof->setEnabled(false);
    cmb_numgra_asi_prof->setEnabled(false);
    cmb_let_cur_asi_prof->setEnabled(false);
    Btn_asigna_asi->setEnabled(false);
    btn_quita_asi->setEnabled(false);
}

void Form_man_asi_x_prof::EligeProfesor(const ProfesorEncontrado& p)
{
    // Blocked so that setText() emits no textChanged, which would look the same as the user typing
    // a new search.
    txt_nom_asi_prof->blockSignals(true);
    txt_nom_asi_prof->setText(p.texto);
    txt_nom_asi_prof->blockSignals(false);
    txt_rut_asi_prof->setText(common::RutSinDigito(p.rutProf));
    txt_dig_asi_prof->setText(common::DigitoDeRut(p.rutProf));
    busqueda_->limpia();
    // Locks the name to the chosen rut until "Limpiar", because the name box is also passed to the
    // assignment and removal calls.
    txt_nom_asi_prof->setReadOnly(true);
    cmb_mod_asi_prof->setEnabled(true);
    cmb_mod_asi_prof->setFocus();
}

// Joins the two boxes again with the dash: "12345678" and "5" give "12345678-5". With no teacher
// chosen the result is "-", not an empty string.
QString Form_man_asi_x_prof::rutProfesor() const
{
    return txt_rut_asi_prof->text() + u'-' + txt_dig_asi_prof->text();
}

// Needs just the modality and the grade. The letter may still be empty and the year is 0 when none
// is chosen, so callers that depend on either must check it themselves.
std::optional<CursoProfesor> Form_man_asi_x_prof::curso() const
{
    if (cmb_mod_asi_prof->currentIndex() < 0 || cmb_numgra_asi_prof->currentText().isEmpty())
        return std::nullopt;
    return CursoProfesor{Cmb_Agno->currentText().trimmed().toInt(), cmb_mod_asi_prof->currentData().toString(),
                         cmb_numgra_asi_prof->currentText().toInt(), cmb_let_cur_asi_prof->currentText()};
}

// Drops all that hung on the previous modality before loading the grades, so no letter or subject
// of another course stays on view.
void Form_man_asi_x_prof::cmb_mod_asi_prof_Click()
{
    cmb_numgra_asi_prof->clear();
    cmb_let_cur_asi_prof->clear();
    lst_asi_existentes->clear();
    lst_asi_asignadas->clear();
    cmb_let_cur_asi_prof->setEnabled(false);
    if (cmb_mod_asi_prof->currentIndex() < 0)
        return;
    AtrapaEnVentana(this, [&] {
        for (int g : GradosAsignacion(cmb_mod_asi_prof->currentData().toString(), common::mainConnection()))
            cmb_numgra_asi_prof->addItem(QString::number(g));
        // After the loop, since adding the first grade selects it. The box is enabled last, so a
        // failed read does not enable it.
        cmb_numgra_asi_prof->setCurrentIndex(-1);
        cmb_numgra_asi_prof->setEnabled(true);
    });
}

// Loads the letters and, before one is chosen, already offers the grade's subjects.
void Form_man_asi_x_prof::cmb_numgra_asi_prof_Click()
{
    const auto c = curso();
    if (!c)
        return;
    AtrapaEnVentana(this, [&] {
        cmb_let_cur_asi_prof->clear();
        cmb_let_cur_asi_prof->addItems(LetrasCursos(c->codEns, c->numGra, c->agno, common::mainConnection()));
        cmb_let_cur_asi_prof->setCurrentIndex(-1);
        // Must precede CargaAsignaturas(), which reads this list: subjects left from the previous
        // course would otherwise be counted as assigned in the new one.
        lst_asi_asignadas->clear();
        CargaAsignaturas();
        cmb_let_cur_asi_prof->setEnabled(true);
    });
}

// Loads both lists for the complete course. It is also the refresh after a write and after a
// change of year.
void Form_man_asi_x_prof::cmb_let_cur_asi_prof_Click()
{
    // curso() would give year 0 here without complaint, so the year is checked first and the
    // letter is dropped, leaving it to be chosen again.
    if (Cmb_Agno->currentIndex() < 0) {
        platform::msgBox(QStringLiteral("Seleccione Año"));
        cmb_let_cur_asi_prof->setCurrentIndex(-1);
        return;
    }
    const auto c = curso();
    if (!c || c->letra.isEmpty())
        return;
    AtrapaEnVentana(this, [&] {
        // The assigned list comes first because CargaAsignaturas() compares the grade's subjects
        // with its items.
        llenaLista(lst_asi_asignadas, AsignaturasAsignadas(rutProfesor(), *c, common::mainConnection()));
        btn_quita_asi->setEnabled(lst_asi_asignadas->count() > 0);
        CargaAsignaturas();
    });
}

// Without a letter there is no complete course to reload; the year is then picked up by curso() at
// the next step.
void Form_man_asi_x_prof::Cmb_Agno_Click()
{
    if (!cmb_let_cur_asi_prof->currentText().isEmpty())
        cmb_let_cur_asi_prof_Click();
}

// Works from the items now in lst_asi_asignadas and not from a new read of the teacher's rows, so
// that list must be up to date before the call.
void Form_man_asi_x_prof::CargaAsignaturas()
{
    lst_asi_existentes->clear();
    const auto c = curso();
    if (!c)
        return;
    std::vector<AsignaturaItem> asignadas;
    for (int i = 0; i < lst_asi_asignadas->count(); ++i) {
        const QListWidgetItem* it = lst_asi_asignadas->item(i);
        asignadas.push_back({it->data(kRolSector).toString(), it->data(kRolAsignatura).toInt(),
                             it->data(kRolNombre).toString()});
    }
    llenaLista(lst_asi_existentes,
               AsignaturasDisponibles(AsignaturasDelGrado(c->codEns, c->numGra, common::mainConnection()), asignadas));
    Btn_asigna_asi->setEnabled(lst_asi_existentes->count() > 0);
}

void Form_man_asi_x_prof::llenaLista(QListWidget* lista, const std::vector<AsignaturaItem>& items)
{
    lista->clear();
    for (const AsignaturaItem& a : items) {
        // The codes are set before the item enters the list, which then owns it and deletes it on
        // the next clear().
        auto* it = new QListWidgetItem(a.texto());
        it->setData(kRolSector, a.codSec);
        it->setData(kRolAsignatura, a.codAsi);
        it->setData(kRolNombre, a.nomAsi);
        lista->addItem(it);
    }
}

// Returns a copy of the codes, so the result stays valid when the reload after a write deletes the
// item.
std::optional<AsignaturaItem> Form_man_asi_x_prof::itemElegido(const QListWidget* lista)
{
    const QListWidgetItem* it = lista->currentItem();
    // The current item may hold just the keyboard focus, for instance after Ctrl+click has
    // deselected it. Without this test the buttons would act on a row that is not highlighted.
    if (!it || !it->isSelected())
        return std::nullopt;
    return AsignaturaItem{it->data(kRolSector).toString(), it->data(kRolAsignatura).toInt(),
                          it->data(kRolNombre).toString()};
}

void Form_man_asi_x_prof::Btn_asigna_asi_Click()
{
    const auto item = itemElegido(lst_asi_existentes);
    if (!item) {
        platform::msgBox(QStringLiteral("Debe seleccionar asignatura"));
        return;
    }
    // curso() accepts an empty letter, so it has to be refused here, before the write.
    if (cmb_let_cur_asi_prof->currentText().isEmpty()) {
        cmb_let_cur_asi_prof->setFocus();
        platform::msgBox(QStringLiteral("Debe asignar letra al curso"));
        return;
    }
    const auto c = curso();
    if (!c)
        return;
    AtrapaEnVentana(this, [&] {
        const ResultadoAsignacion r =
            AsignaAsignatura(rutProfesor(), txt_nom_asi_prof->text(), *c, *item, common::mainConnection());
        // Message and outcome are separate: a text is shown whether or not the assignment was
        // made, and only hecho leads to a reload.
        if (!r.mensaje.isEmpty())
            platform::msgBox(r.mensaje);
        if (r.hecho)
            cmb_let_cur_asi_prof_Click();
    });
}

// No letter test as in the assignment: the assigned list is filled only once a letter has been
// chosen, and is emptied when the modality or the grade changes.
void Form_man_asi_x_prof::btn_quita_asi_Click()
{
    const auto item = itemElegido(lst_asi_asignadas);
    if (!item) {
        platform::msgBox(QStringLiteral("Debe seleccionar asignatura"));
        return;
    }
    const auto c = curso();
    if (!c)
        return;
    AtrapaEnVentana(this, [&] {
        if (DesasignaAsignatura(rutProfesor(), txt_nom_asi_prof->text(), *c, *item, common::mainConnection()).hecho)
            cmb_let_cur_asi_prof_Click();
    });
}

// Returns to the search for another teacher, undoing the lock set by EligeProfesor(). The year
// stays chosen.
void Form_man_asi_x_prof::btn_lim_asi_prof_Click()
{
    txt_nom_asi_prof->setReadOnly(false);
    txt_nom_asi_prof->clear();
    busqueda_->limpia();
    txt_rut_asi_prof->clear();
    txt_dig_asi_prof->clear();
    cmb_mod_asi_prof->setCurrentIndex(-1);
    cmb_numgra_asi_prof->clear();
    cmb_let_cur_asi_prof->clear();
    lst_asi_existentes->clear();
    lst_asi_asignadas->clear();
    cmb_mod_asi_prof->setEnabled(false);
    cmb_numgra_asi_prof->setEnabled(false);
    cmb_let_cur_asi_prof->setEnabled(false);
    txt_nom_asi_prof->setFocus();
}

}  // namespace kalmeo::academic
