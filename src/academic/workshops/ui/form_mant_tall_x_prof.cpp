/*
 * Runs the window that gives workshops to a teacher and takes them away. Typing a name searches
 * teachers, double clicking one fixes `profesor_` and opens the course selector, and choosing a
 * letter fills the available and assigned lists, between which the arrows work. Each list widget
 * is paired with a vector, and its items carry indexes into that vector, so both must be replaced
 * together. "Limpiar" takes the window back to the teacher search.
 */
#include "academic/workshops/ui/form_mant_tall_x_prof.h"

#include "academic/workshops/catalogo_talleres.h"
#include "academic/workshops/ui/selector_talleres.h"
#include "common/lookups.h"
#include "common/ui/anchos.h"
#include "common/ui/avisos.h"
#include "common/ui/mayusculas.h"
#include "common/ui/selector_curso_ui.h"
#include "platform/ui/dialogs.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace kalmeo::academic {

namespace {

// Each list item keeps its index into the window's items, so namesakes act on their own rows.
constexpr int kRolIndiceTaller = Qt::UserRole;

}  // namespace

// Returns null after a warning when the user has no access, so callers must test the result.
Form_mant_tall_x_prof* Form_mant_tall_x_prof::Abre()
{
    if (!AccesoVentanaTalleres(QStringLiteral("mnu_mantencion"))) {
        platform::msgBox(QStringLiteral("No tiene acceso a la mantención de talleres por profesor."), platform::Icon::Warning);
        return nullptr;
    }
    return new Form_mant_tall_x_prof;
}

Form_mant_tall_x_prof::Form_mant_tall_x_prof()
{
    setObjectName(QStringLiteral("Form_mant_tall_x_prof"));
    setWindowTitle(QStringLiteral("Mantención de Talleres por Profesor"));
    txt_nombre = new QLineEdit;
    txt_nombre->setObjectName(QStringLiteral("txt_nombre"));
    common::LimitaCaja(txt_nombre, 30);
    common::EscribeEnMayusculas(txt_nombre);
    lst_nombre = new QListWidget;
    lst_nombre->setObjectName(QStringLiteral("lst_nombre"));
    // An explicit hide survives the parent being shown, so the list stays out of sight until a
    // search shows it.
    lst_nombre->hide();
    txt_rut = new QLineEdit;
    txt_rut->setObjectName(QStringLiteral("txt_rut"));
    txt_rut->setEnabled(false);
    lst_existentes = new QListWidget;
    lst_existentes->setObjectName(QStringLiteral("lst_existentes"));
    lst_asignadas = new QListWidget;
    lst_asignadas->setObjectName(QStringLiteral("lst_asignadas"));
    Btn_asigna_asi = new QPushButton(QStringLiteral("→"));
    Btn_asigna_asi->setObjectName(QStringLiteral("Btn_asigna_asi"));
    btn_quita_asi = new QPushButton(QStringLiteral("←"));
    btn_quita_asi->setObjectName(QStringLiteral("btn_quita_asi"));
    btn_lim_asi_prof = new QPushButton(QStringLiteral("Limpiar"));
    btn_lim_asi_prof->setObjectName(QStringLiteral("btn_lim_asi_prof"));
    btn_cerr_asi_prof = new QPushButton(QStringLiteral("Cerrar"));
    btn_cerr_asi_prof->setObjectName(QStringLiteral("btn_cerr_asi_prof"));
    selector_ = new SelectorTalleres(QStringLiteral("Form_mant_tall_x_prof"), this);
    // The selector starts empty; it is loaded once a teacher has been chosen.
    selector_->Vacia();

    auto* marco = new QGroupBox(QStringLiteral("Talleres por Profesor"));
    auto* g = new QGridLayout(marco);
    g->addWidget(new QLabel(QStringLiteral("Nombre")), 0, 0);
    g->addWidget(txt_nombre, 0, 1);
    g->addWidget(lst_nombre, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Rut")), 2, 0);
    g->addWidget(txt_rut, 2, 1);
    g->addWidget(selector_->ui(), 3, 0, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Talleres Disponibles")), 4, 0);
    g->addWidget(new QLabel(QStringLiteral("Talleres Asignados")), 4, 2);
    // The two lists take the window's extra height, the arrows staying at their top.
    g->addWidget(lst_existentes, 5, 0, 3, 1);
    g->addWidget(Btn_asigna_asi, 5, 1);
    g->addWidget(btn_quita_asi, 6, 1);
    g->addWidget(lst_asignadas, 5, 2, 3, 1);
    g->setRowStretch(7, 1);
    g->addWidget(btn_lim_asi_prof, 8, 0);
    g->addWidget(btn_cerr_asi_prof, 8, 2);
    auto* v = new QVBoxLayout(this);
    v->addWidget(marco);

    // textChanged also fires when code sets the text, which is why the handlers that write to this
    // box block its signals first.
    connect(txt_nombre, &QLineEdit::textChanged, this, &Form_mant_tall_x_prof::txt_nombre_Change);
    connect(lst_nombre, &QListWidget::itemDoubleClicked, this, &Form_mant_tall_x_prof::lst_nombre_DblClick);
    connect(selector_, &SelectorTalleres::letraElegida, this, &Form_mant_tall_x_prof::CargaListas);
    // The loaded workshops belong to the previous course. Vectors and lists are emptied together
    // so that no item keeps an index into a vector that has changed.
    connect(selector_, &SelectorTalleres::cursoCambiado, this, [this] {
        disponibles_.clear();
        asignados_.clear();
        lst_existentes->clear();
        lst_asignadas->clear();
    });
    connect(Btn_asigna_asi, &QPushButton::clicked, this, &Form_mant_tall_x_prof::Btn_asigna_asi_Click);
    connect(btn_quita_asi, &QPushButton::clicked, this, &Form_mant_tall_x_prof::btn_quita_asi_Click);
    connect(btn_lim_asi_prof, &QPushButton::clicked, this, &Form_mant_tall_x_prof::btn_lim_asi_prof_Click);
    connect(btn_cerr_asi_prof, &QPushButton::clicked, this, &QWidget::close);
}

// Read from the selector on every call, so it reflects the choice at that moment; `letra` may be
// empty.
data::CursoTaller Form_mant_tall_x_prof::curso() const
{
    const common::CursoSelector c = selector_->curso();
    return {c.agno, c.codEns, c.numGra, c.letra};
}

void Form_mant_tall_x_prof::txt_nombre_Change()
{
    // Once a teacher is chosen the box is disabled, and changes to its text no longer start a
    // search.
    if (!txt_nombre->isEnabled())
        return;
    common::AtrapaEnVentana(this, [this] {
        // Every change of the text runs a new query and replaces the whole result, with the item
        // indexes rebuilt to match.
        encontrados_ = BuscaProfesoresTaller(txt_nombre->text(), common::mainConnection());
        lst_nombre->clear();
        for (size_t i = 0; i < encontrados_.size(); ++i) {
            auto* item = new QListWidgetItem(encontrados_[i].nombre, lst_nombre);
            item->setData(kRolIndiceTaller, int(i));
        }
        lst_nombre->show();
    });
}

void Form_mant_tall_x_prof::lst_nombre_DblClick()
{
    const QListWidgetItem* item = lst_nombre->currentItem();
    if (!item)
        return;
    // Copied, not referenced, because the next search replaces `encontrados_`.
    profesor_ = encontrados_[size_t(item->data(kRolIndiceTaller).toInt())];
    {
        // The box is still enabled here, so without the blocker writing the full name would start
        // another search and bring the list back. The inner block ends the blocking right after
        // the write.
        const QSignalBlocker b(txt_nombre);
        txt_nombre->setText(profesor_.nombre);
    }
    txt_rut->setText(profesor_.rutProf);
    lst_nombre->hide();
    common::AtrapaEnVentana(this, [this] {
        selector_->Carga();
        selector_->ui()->IC_Agno->setEnabled(true);
        selector_->ui()->IC_Ensenanza->setEnabled(true);
        selector_->ui()->IC_Nivel->setEnabled(true);
    });
    // Locks the teacher in: picking another one goes through "Limpiar", which enables the name box
    // again.
    txt_nombre->setEnabled(false);
    txt_rut->setEnabled(false);
}

// `items` must be the vector later passed to `elegido` with this same list, since only the index
// is stored in each item.
void Form_mant_tall_x_prof::llenaTalleres(QListWidget* lista, const std::vector<TallerItem>& items)
{
    lista->clear();
    for (size_t i = 0; i < items.size(); ++i) {
        auto* item = new QListWidgetItem(items[i].nomTall, lista);
        item->setData(kRolIndiceTaller, int(i));
    }
}

// Null when nothing is selected; the current item alone is not enough, as Qt can keep one current
// after it is deselected. The pointer goes into `items` and is valid only until that vector is
// reassigned or cleared.
const TallerItem* Form_mant_tall_x_prof::elegido(const QListWidget* lista, const std::vector<TallerItem>& items)
{
    const QListWidgetItem* item = lista->currentItem();
    if (!item || !item->isSelected())
        return nullptr;
    return &items[size_t(item->data(kRolIndiceTaller).toInt())];
}

void Form_mant_tall_x_prof::CargaListas()
{
    common::AtrapaEnVentana(this, [this] {
        const data::CursoTaller c = curso();
        // These are all the workshops of the grade, including those already held by this or
        // another teacher. That is why assigning one refreshes only the other list, and why a pick
        // from here can still be refused.
        disponibles_ = TalleresDisponibles(c, common::mainConnection());
        asignados_ = TalleresAsignados(profesor_.rutProf, c, common::mainConnection());
        llenaTalleres(lst_existentes, disponibles_);
        llenaTalleres(lst_asignadas, asignados_);
    });
}

void Form_mant_tall_x_prof::Btn_asigna_asi_Click()
{
    // The checks go from the general to the particular: letter, then an empty list, both with a
    // message, and finally a missing selection, which is ignored silently.
    if (curso().letra.isEmpty()) {
        platform::msgBox(QStringLiteral("Debe seleccionar una letra"), platform::Icon::Information);
        return;
    }
    if (lst_existentes->count() == 0) {
        platform::msgBox(QStringLiteral("No hay talleres disponibles para asignar"), platform::Icon::Information);
        return;
    }
    const TallerItem* t = elegido(lst_existentes, disponibles_);
    if (!t)
        return;
    common::AtrapaEnVentana(this, [&] {
        // `t` points into `disponibles_`, which this handler does not reload, so it stays valid
        // throughout.
        const ResultadoTallerProfesor r = AsignaTallerProfesor(profesor_, curso(), *t, common::mainConnection());
        if (!r.mensaje.isEmpty())
            platform::msgBox(r.mensaje, platform::Icon::Information);
        // Read again after a refusal too, so the list shows what the database holds and not what
        // the click was meant to do.
        asignados_ = TalleresAsignados(profesor_.rutProf, curso(), common::mainConnection());
        llenaTalleres(lst_asignadas, asignados_);
    });
}

void Form_mant_tall_x_prof::btn_quita_asi_Click()
{
    const TallerItem* t = elegido(lst_asignadas, asignados_);
    if (lst_asignadas->count() == 0 || !t)
        return;
    common::AtrapaEnVentana(this, [&] {
        // `t` points into `asignados_`, so the removal has to come before the reload below, which
        // would leave it dangling. The result is not examined: if the row was already gone, the
        // reloaded list simply no longer shows it.
        QuitaTallerAsignado(profesor_.rutProf, curso(), *t, common::mainConnection());
        asignados_ = TalleresAsignados(profesor_.rutProf, curso(), common::mainConnection());
        llenaTalleres(lst_asignadas, asignados_);
    });
}

void Form_mant_tall_x_prof::btn_lim_asi_prof_Click()
{
    {
        // Clearing the box unblocked would search with an empty text, which lists every teacher.
        const QSignalBlocker b(txt_nombre);
        txt_nombre->clear();
    }
    txt_nombre->setEnabled(true);
    txt_rut->clear();
    txt_rut->setEnabled(true);
    lst_nombre->clear();
    lst_nombre->hide();
    // With an empty RUT, AsignaTallerProfesor refuses for lack of a teacher and
    // QuitaTallerAsignado does nothing, so no action can reach the previous teacher's workshops.
    profesor_ = {};
    selector_->Vacia();
    // Emptied here directly, so the result does not depend on whether emptying the selector
    // signals a change of course.
    disponibles_.clear();
    asignados_.clear();
    lst_existentes->clear();
    lst_asignadas->clear();
}

}  // namespace kalmeo::academic
