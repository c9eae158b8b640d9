// Grades and places: tabs keyed by teaching type, grade (and shift and year) picked from lists.
#include "catalogs/estructura.h"
#include "catalogs/man_tab_grados.h"
#include "catalogs/ui/edit_cycle.h"
#include "catalogs/ui/man_tab_tabs.h"
#include "common/login_state.h"
#include "common/lookups.h"
#include "common/ui/anchos.h"
#include "common/ui/listas.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace kalmeo::catalogs {

using platform::DbError;

namespace {

// Fetches the shared main connection anew for each use, so no tab keeps a reference of its own.
// Callers must expect DbError from the queries run on it.
platform::Connection& cnGrados()
{
    return common::mainConnection();
}

// Refills a grade list with 1 up to the teaching type's highest grade.
void llenaGrados(QComboBox* grados, const QString& descripcion)
{
    // Read before the list is touched: if the query throws, the grades shown so far stay in place
    // and the error goes to the caller.
    const qint64 maximo = GradoMaximo(descripcion, cnGrados());
    grados->setEnabled(true);
    grados->clear();
    // A highest grade of 8 gives "1" to "8"; with 0 the loop does not run and the list stays
    // empty.
    for (qint64 i = 1; i <= maximo; ++i)
        grados->addItem(QString::number(i));
    // Qt selects the first item added to an empty combo box. Undoing that makes the user choose a
    // grade, because the checks for an empty text would otherwise pass with grade 1.
    grados->setCurrentIndex(-1);
}

// Lets a DbError through, so the constructors that call it catch it themselves. The list ends with
// nothing chosen, which the tabs read as an empty text.
void llenaModalidades(QComboBox* combo)
{
    common::LlenaCombo(*combo, DescripcionesEnsenanza(cnGrados()));
    combo->setCurrentIndex(-1);
}

// Edits the description of one grade. The row key has two parts, in this order: the teaching
// type's code and the grade number as text. The constructor wires the tab in three pieces: a table
// of database operations, a set of hooks that read and drive the boxes, and the widgets; the edit
// cycle calls back into them. Keys typed in the boxes arrive through handleKey, which decides when
// to look up and when to accept.
class Grados : public TabFrame {
public:
    explicit Grados(QWidget* parent) : TabFrame(QStringLiteral("Frame_grados"), parent)
    {
        mod_ = addCombo(QStringLiteral("Modalidad"), QStringLiteral("cmb_mod_gra"));
        num_ = addCombo(QStringLiteral("Número de Grado"), QStringLiteral("cmb_num_gra"));
        des_ = addBox(QStringLiteral("Descripción Grado"), QStringLiteral("Txt_des_Gra"), 8);
        addButtons(QStringLiteral("btn_gra_aceptar"), QStringLiteral("btn_gra_eliminar"),
                   QStringLiteral("btn_gra_cancelar"));
        // The signal activated comes only from a choice by the user. The setCurrentIndex(-1) in
        // the clear hook therefore does not run this and cannot refill the grades.
        connect(mod_, qOverload<int>(&QComboBox::activated), this, [this] {
            if (mod_->currentText().isEmpty())
                return;
            // An exception must not leave a slot, since Qt does not carry it through its event
            // loop; the error is shown here instead.
            try {
                llenaGrados(num_, mod_->currentText());
            } catch (const DbError& e) {
                muestraError(e);
            }
        });
        // A failed query leaves the teaching types unfilled but still lets the constructor finish,
        // so the tab exists and the cycle below is always created.
        try {
            llenaModalidades(mod_);
        } catch (const DbError& e) {
            muestraError(e);
        }

        CycleSpec spec;
        spec.preset = CyclePreset::KeyLookup;
        spec.newText = QStringLiteral("Ingresando Nuevo Grado.");
        spec.editingText = QStringLiteral("Modificando Grado existente.");
        spec.duplicateText = QStringLiteral("El grado ya existe");

        EditCycle::Table t;
        // Reads the row but does not touch the boxes. It returns the key, an empty text and a
        // function that shows the row when called.
        t.lookUp = [this](const EditCycle::Key& k) -> std::optional<EditCycle::Row> {
            const std::optional<data::Grado> grado = LeeGrado(k.value(0), k.value(1).toInt(), cnGrados());
            if (!grado)
                return std::nullopt;
            // The description is copied into the closure, because the record read above is gone by
            // the time the closure may run.
            return EditCycle::Row{k, {}, [this, des = grado->desGra] { des_->setText(des); }};
        };
        t.inUse = [](const EditCycle::Key& k) { return GradoEnUso(k.value(0), k.value(1).toInt(), cnGrados()); };
        // The key comes from the caller and the description from the box at the moment of storing.
        // The key is handed back unchanged because the database assigns no part of it.
        t.create = [this](const EditCycle::Key& k, const QString&) {
            AgregaGrado({k.value(0), k.value(1).toInt(), des_->text()}, cnGrados());
            return k;
        };
        t.save = [this](const EditCycle::Key& k, const QString&) {
            return ModificaGrado({k.value(0), k.value(1).toInt(), des_->text()}, cnGrados());
        };
        t.remove = [](const EditCycle::Key& k) { BorraGrado(k.value(0), k.value(1).toInt(), cnGrados()); };

        EditCycle::Hooks h;
        // The list shows descriptions but rows are keyed by code, so each call translates the
        // chosen text through the connection and may throw DbError. The order of the two parts
        // must match the value(0) and value(1) used by the table functions above.
        h.key = [this] { return EditCycle::Key{CodigoEnsenanza(mod_->currentText(), cnGrados()), num_->currentText()}; };
        // Undoes the lock set by the loaded hook and starts over. The grade list loses its items,
        // not just its choice, because they belong to the teaching type that is being cleared;
        // choosing a type fills it again.
        h.clear = [this] {
            mod_->setEnabled(true);
            mod_->setCurrentIndex(-1);
            num_->clear();
            des_->clear();
        };
        // The teaching type is left out on purpose: only the clear and loaded hooks switch it.
        h.enableFields = [this](bool on) {
            num_->setEnabled(on);
            des_->setEnabled(on);
        };
        h.newRow = [this] { moveTo(des_); };
        // With a row on screen both key lists are locked. The key hook reads these lists, so a
        // change here would make it name another row than the one shown.
        h.loaded = [this](EditCycle::Loaded) {
            mod_->setEnabled(false);
            num_->setEnabled(false);
            moveTo(des_);
        };
        // A description made only of spaces counts as empty.
        h.complete = [this] {
            return !mod_->currentText().isEmpty() && !num_->currentText().isEmpty() && !des_->text().trimmed().isEmpty();
        };
        EditCycle::Widgets w;
        w.home = mod_;
        w.status = status_;
        w.accept = accept_;
        w.remove = remove_;
        cycle_ = new EditCycle(spec, w, t, h, this);
    }

    void open() override { cycle_->open(); }

    bool handleKey(QWidget* target, QChar c) override
    {
        const bool enter = c == QLatin1Char('\r');
        // Every key on this list is reported as handled, not only Enter, so typed letters go no
        // further. Enter moves on only once a type is chosen.
        if (target == mod_) {
            if (enter && !mod_->currentText().isEmpty())
                moveTo(num_);
            return true;
        }
        if (target == num_) {
            // The lookup runs only while the cycle is still searching; with a row already open,
            // Enter does nothing but is still reported as handled.
            if (enter && !num_->currentText().isEmpty() && cycle_->searching())
                cycle_->lookUp();
            return true;
        }
        // Enter on a blank description is swallowed without accepting. Other keys fall through to
        // the final false and reach the box as normal typing.
        if (target == des_ && enter) {
            if (!des_->text().trimmed().isEmpty())
                cycle_->accept();
            return true;
        }
        return false;
    }

private:
    QComboBox* mod_;
    QComboBox* num_;
    QLineEdit* des_;
    EditCycle* cycle_;
};

// Edits the places of one grade for one shift and year. The key has four parts: teaching type
// code, grade, shift code and year. Six boxes hold total, occupied and available places, once for
// the current year and once for the next. The user types the two totals; the occupied figures come
// from the stored row, and the available ones are computed as total minus occupied when Enter is
// pressed.
class Vacantes : public TabFrame {
public:
    explicit Vacantes(QWidget* parent) : TabFrame(QStringLiteral("Frame_Vac"), parent)
    {
        agno_ = addCombo(QStringLiteral("Año"), QStringLiteral("cmb_agno"));
        mod_ = addCombo(QStringLiteral("Modalidad"), QStringLiteral("Cmb_mod_vac"));
        gra_ = addCombo(QStringLiteral("Nivel"), QStringLiteral("Cmb_num_gra_vac"));
        jor_ = addCombo(QStringLiteral("Jornada"), QStringLiteral("Cmb_jor_vac"));
        auto* titulos = new QWidget(this);
        auto* filaTitulos = new QHBoxLayout(titulos);
        filaTitulos->setContentsMargins(0, 0, 0, 0);
        filaTitulos->addWidget(new QLabel(QStringLiteral("Año Actual"), titulos));
        filaTitulos->addWidget(new QLabel(QStringLiteral("Próximo Año"), titulos));
        addRow(QStringLiteral("Totales Establecidos"), titulos);
        // Builds one row with two boxes side by side and hands them back through the pointer
        // references. It has to run for all three rows before anything below uses those six
        // members. The object names matter as well, since the verify hook finds a box by its name.
        const auto par = [this](const QString& etiqueta, const char* actual, const char* proximo, QLineEdit*& a,
                                QLineEdit*& p) {
            auto* pareja = new QWidget(this);
            auto* fila = new QHBoxLayout(pareja);
            fila->setContentsMargins(0, 0, 0, 0);
            a = new QLineEdit(pareja);
            a->setObjectName(QString::fromLatin1(actual));
            common::LimitaCaja(a, 3);
            p = new QLineEdit(pareja);
            p->setObjectName(QString::fromLatin1(proximo));
            common::LimitaCaja(p, 3);
            fila->addWidget(a);
            fila->addWidget(p);
            addRow(etiqueta, pareja);
        };
        par(QStringLiteral("Total Vacantes"), "txt_total_vac", "txt_total_vac_prox", total_, totalProx_);
        par(QStringLiteral("Vacantes Ocupadas"), "txt_ocu_vac", "txt_ocu_vac_prox", ocu_, ocuProx_);
        par(QStringLiteral("Vacantes Disponibles"), "txt_dis_vac", "txt_dis_vac_prox", dis_, disProx_);
        // The user cannot type in these; they change only through a loaded row, the clear hook or
        // the subtraction in handleKey.
        for (QLineEdit* c : {ocu_, ocuProx_, dis_, disProx_})
            c->setReadOnly(true);
        addButtons(QStringLiteral("Btn_vac_aceptar"), QStringLiteral("Btn_vac_eliminar"),
                   QStringLiteral("Btn_vac_cancelar"), QStringLiteral("Label25"));

        connect(mod_, qOverload<int>(&QComboBox::activated), this, [this] {
            if (mod_->currentText().isEmpty())
                return;
            try {
                llenaGrados(gra_, mod_->currentText());
            } catch (const DbError& e) {
                muestraError(e);
            }
        });
        // Sends the box's events through eventFilter, which checks the next year's total when the
        // box loses focus.
        totalProx_->installEventFilter(this);
        // Both lists share one try: if the teaching types fail, the shifts are not attempted, and
        // one message is shown instead of two.
        try {
            llenaModalidades(mod_);
            common::LlenaCombo(*jor_, DescripcionesJornada(cnGrados()));
            jor_->setCurrentIndex(-1);
        } catch (const DbError& e) {
            muestraError(e);
        }
        const QString anno = common::loginState().AnnoActual;
        // Offers the login's year and the one after it: "2030" gives "2030" and "2031".
        agno_->addItem(anno);
        agno_->addItem(QString::number(anno.toInt() + 1));
        // The year starts chosen and the clear hook leaves it alone, so it carries over from one
        // entry to the next.
        agno_->setCurrentIndex(0);

        CycleSpec spec;
        spec.preset = CyclePreset::KeyLookup;
        spec.newText = QStringLiteral("Ingresando Nuevas Vacantes");
        spec.editingText = QStringLiteral("Editando Vacantes Existentes");
        spec.foundText = QStringLiteral("Modificando Vacantes");
        spec.emptyText = QStringLiteral("No deben haber campos esenciales vacíos");

        EditCycle::Table t;
        t.lookUp = [this](const EditCycle::Key& k) { return fila(LeeVacantes(clave(k), cnGrados())); };
        // The places of the chosen key may have been stored since it was looked up.
        t.find = [this](const QString&) { return fila(LeeVacantes(clave(claveElegida()), cnGrados())); };
        t.inUse = [this](const EditCycle::Key& k) { return VacantesEnUso(clave(k), cnGrados()); };
        t.create = [this](const EditCycle::Key& k, const QString&) {
            // Joins the caller's key with the numbers now in the boxes, so the available figures
            // must already have been worked out.
            AgregaVacantes(vacantes(k), cnGrados());
            return k;
        };
        t.save = [this](const EditCycle::Key& k, const QString&) { return ModificaVacantes(vacantes(k), cnGrados()); };
        t.remove = [this](const EditCycle::Key& k) { BorraVacantes(clave(k), cnGrados()); };

        EditCycle::Hooks h;
        h.key = [this] { return claveElegida(); };
        h.clear = [this] {
            // Only the choice is dropped; the grade list keeps its items until another teaching
            // type is picked and refills it.
            for (QComboBox* c : {mod_, gra_, jor_})
                c->setCurrentIndex(-1);
            mod_->setEnabled(true);
            for (QLineEdit* c : {total_, ocu_, dis_, totalProx_, ocuProx_, disProx_})
                c->clear();
        };
        h.enableFields = [this](bool on) {
            // The list type is spelled out because combo boxes and line edits have different
            // pointer types, from which the compiler cannot deduce a common one. The occupied and
            // available boxes are missing because they are read-only anyway.
            for (QWidget* c : std::initializer_list<QWidget*>{gra_, jor_, total_, totalProx_})
                c->setEnabled(on);
        };
        h.newRow = [this] { moveTo(total_); };
        h.loaded = [this](EditCycle::Loaded como) {
            // A row reached through find keeps the shift as the place to go on, with type and
            // grade locked. Any other way of loading locks all three key lists and opens the
            // totals.
            if (como == EditCycle::Loaded::Found) {
                mod_->setEnabled(false);
                gra_->setEnabled(false);
                moveTo(jor_);
                return;
            }
            total_->setEnabled(true);
            totalProx_->setEnabled(true);
            for (QWidget* c : std::initializer_list<QWidget*>{mod_, gra_, jor_})
                c->setEnabled(false);
            total_->setFocus();
            total_->setCursorPosition(0);
        };
        // After a new row is stored the next grade and shift may be chosen at once.
        h.saved = [this](bool nueva) {
            if (nueva) {
                gra_->setEnabled(true);
                jor_->setEnabled(true);
            }
        };
        // The next year's total is not required here; left blank, it is read as 0 by valor.
        h.complete = [this] {
            return !jor_->currentText().isEmpty() && !gra_->currentText().isEmpty() && !mod_->currentText().isEmpty() &&
                   !total_->text().trimmed().isEmpty();
        };
        h.verify = [this] {
            // Text with no leading number is refused, never stored as 0.
            for (const std::optional<Fallo>& numero :
                 {ValidaNumero(total_->text(), QStringLiteral("Total Vacantes"), total_->objectName()),
                  ValidaNumero(totalProx_->text(), QStringLiteral("Total Vacantes del próximo año"),
                               totalProx_->objectName(), true)}) {
                // Stops at the first bad number, so the user gets one message at a time, the
                // current total before the next year's.
                if (numero) {
                    muestraFallo(*this, *numero);
                    return false;
                }
            }
            // Runs after the number checks because valor turns unreadable text into 0, which would
            // hide the mistake. The key is left empty since only the figures in the boxes are
            // being checked.
            const std::optional<FalloVacantes> fallo = ValidaVacantes(vacantes({}));
            if (!fallo)
                return true;
            aviso(fallo->fallo.mensaje);
            // The failure names its box by object name, so the names given to par above must stay
            // equal to those ValidaVacantes reports.
            auto* caja = findChild<QLineEdit*>(fallo->fallo.control);
            // Puts the figure carried by the failure in place of the typed one, then still returns
            // false, so the user sees the change before anything is stored.
            caja->setText(QString::number(fallo->total));
            // A disabled widget cannot take the focus, hence the test.
            if (caja->isEnabled()) {
                caja->setFocus();
                caja->selectAll();
            }
            return false;
        };
        EditCycle::Widgets w;
        w.home = mod_;
        w.status = status_;
        w.accept = accept_;
        w.remove = remove_;
        cycle_ = new EditCycle(spec, w, t, h, this);
    }

    void open() override { cycle_->open(); }

    bool handleKey(QWidget* target, QChar c) override
    {
        if (c != QLatin1Char('\r')) {
            if (target == jor_)
                remove_->setEnabled(true);
            return false;
        }
        // Enter walks the boxes in key order: type, grade, shift, then the two totals. Each step
        // needs a choice in the current list before it moves on.
        if (target == mod_) {
            if (!mod_->currentText().isEmpty())
                moveTo(gra_);
        } else if (target == gra_) {
            if (!gra_->currentText().isEmpty())
                moveTo(jor_);
        } else if (target == jor_) {
            if (!jor_->currentText().isEmpty() && cycle_->searching())
                cycle_->lookUp();
            remove_->setEnabled(true);
        } else if (target == total_ || target == ocu_) {
            // With 45 places and 30 occupied, 15 are available and the focus goes on to the next
            // year. With 25 and 30 the test fails: nothing changes and the focus stays, though the
            // key still counts as handled.
            if (!total_->text().trimmed().isEmpty() && valor(total_) >= valor(ocu_)) {
                dis_->setText(QString::number(valor(total_) - valor(ocu_)));
                moveTo(totalProx_);
            }
        } else if (target == totalProx_) {
            if (!totalProx_->text().trimmed().isEmpty() && valor(totalProx_) >= valor(ocuProx_)) {
                // Must come before accept, because storing reads the available figure from this
                // box and does not compute it again.
                disProx_->setText(QString::number(valor(totalProx_) - valor(ocuProx_)));
                cycle_->accept();
            }
        } else {
            return false;
        }
        return true;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // A next year's total below its occupied places is raised to them: 10 typed against 12
        // occupied becomes 12. A blank box counts as 0, so it is filled the same way when places
        // are occupied and left blank when none are.
        if (watched == totalProx_ && event->type() == QEvent::FocusOut && valor(totalProx_) < valor(ocuProx_)) {
            aviso(MensajeVacantesProximoAnno());
            totalProx_->setText(QString::number(valor(ocuProx_)));
            totalProx_->setFocus();
        }
        // The event is passed on in every case, so the box still does its own work on losing
        // focus.
        return TabFrame::eventFilter(watched, event);
    }

private:
    EditCycle::Key claveElegida() const
    {
        // Translates the chosen texts into codes through the connection, so it may throw DbError.
        // The order of the four parts is the one clave takes apart again below.
        return {CodigoEnsenanza(mod_->currentText(), cnGrados()), gra_->currentText(),
                CodigoJornada(jor_->currentText(), cnGrados()), agno_->currentText()};
    }

    static data::ClaveVacantes clave(const EditCycle::Key& k)
    {
        // Grade and year travel as text and become numbers only here: "3" and "2030" give 3 and
        // 2030.
        return data::ClaveVacantes{k.value(0), k.value(1).toInt(), k.value(2), k.value(3).toInt()};
    }

    // The numeric value of a box: its leading number, 0 for none (the save refuses such text first).
    static qint64 valor(const QLineEdit* caja) { return numeroInicial(caja->text()).value_or(0); }

    // The places as the boxes hold them.
    data::Vacantes vacantes(const EditCycle::Key& k) const
    {
        data::Vacantes v;
        v.clave = clave(k);
        v.total = valor(total_);
        v.ocupadas = valor(ocu_);
        v.disponibles = valor(dis_);
        v.totalProx = valor(totalProx_);
        v.ocupadasProx = valor(ocuProx_);
        v.disponiblesProx = valor(disProx_);
        return v;
    }

    // Shared by lookUp and find, so both show a row alike. No record becomes no row; otherwise the
    // key is rebuilt from the record itself, not from the lists.
    std::optional<EditCycle::Row> fila(const std::optional<data::Vacantes>& v)
    {
        if (!v)
            return std::nullopt;
        const EditCycle::Key k{v->clave.codEns, QString::number(v->clave.numGra), v->clave.codJor,
                               QString::number(v->clave.agno)};
        // The closure owns a copy of the record, since the argument is only a reference that may
        // be gone when the row is shown.
        return EditCycle::Row{k, {}, [this, v = *v] {
                                  total_->setText(QString::number(v.total));
                                  ocu_->setText(QString::number(v.ocupadas));
                                  dis_->setText(QString::number(v.disponibles));
                                  totalProx_->setText(QString::number(v.totalProx));
                                  ocuProx_->setText(QString::number(v.ocupadasProx));
                                  disProx_->setText(QString::number(v.disponiblesProx));
                              }};
    }

    QComboBox* agno_;
    QComboBox* mod_;
    QComboBox* gra_;
    QComboBox* jor_;
    QLineEdit* total_;
    QLineEdit* ocu_;
    QLineEdit* dis_;
    QLineEdit* totalProx_;
    QLineEdit* ocuProx_;
    QLineEdit* disProx_;
    EditCycle* cycle_;
};

}  // namespace

// The class is local to this file, so other code creates the tab here and sees it only as a
// TabFrame. A parent, if given, deletes it in the usual Qt way.
TabFrame* creaGrados(QWidget* parent)
{
    return new Grados(parent);
}

// Same arrangement as creaGrados, for the tab of places.
TabFrame* creaVacantes(QWidget* parent)
{
    return new Vacantes(parent);
}

}  // namespace kalmeo::catalogs
