// Rooms (a number looked up as typed) and communes (found by name, the code typed last).
#include "catalogs/man_tab_salas.h"
#include "catalogs/ui/edit_cycle.h"
#include "catalogs/ui/man_tab_tabs.h"
#include "common/lookups.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace kalmeo::catalogs {

namespace {

// Each callback calls this when it runs, so the tab stores no connection of its own.
platform::Connection& cnSalas()
{
    return common::mainConnection();
}

// The room number is the key and there is no list to pick from: Enter in num_ looks the number up,
// and the result is either a new room or a stored one. The constructor hands the cycle two sets of
// callbacks, Table for the database and Hooks for the boxes. They capture this and work on the
// members, so the frame has to live as long as the cycle can call them.
class Salas : public TabFrame {
public:
    explicit Salas(QWidget* parent) : TabFrame(QStringLiteral("FRAME_SAL"), parent)
    {
        num_ = addBox(QStringLiteral("Sala Nº"), QStringLiteral("txt_num_sal"), 3);
        piso_ = addBox(QStringLiteral("Piso"), QStringLiteral("txt_pis_sal"), 1);
        cap_ = addBox(QStringLiteral("Capacidad"), QStringLiteral("txt_cap_sal"), 2);
        mesas_ = addBox(QStringLiteral("Número Mesas"), QStringLiteral("txt_num_mes"), 2);
        sillas_ = addBox(QStringLiteral("Número Sillas"), QStringLiteral("txt_num_sill"), 2);
        addButtons(QStringLiteral("btn_ace_sal"), QStringLiteral("btn_eli_sal"), QStringLiteral("btn_can_sal"));
        // A room number is made of digits; "%" only ever served a look-up.
        setBoxRule(num_, [](QChar c, qsizetype) { return c.isDigit(); });
        for (QLineEdit* c : {piso_, cap_, mesas_, sillas_})
            setBoxRule(c, reglaNumerica());

        CycleSpec spec;
        spec.preset = CyclePreset::KeyLookup;
        spec.newText = QStringLiteral("Ingresando Nueva Sala.");
        spec.editingText = QStringLiteral("Modificando Sala existente.");
        spec.emptyText = QStringLiteral("No deben haber campos vacíos o capacidad sala es 0");
        // Another workstation saved the same room number since it was looked up.
        spec.duplicateText = QStringLiteral("La sala ya existe");

        EditCycle::Table t;
        // Both reads happen here, but the boxes are not touched yet. The row carries a closure
        // holding copies of the room and its occupancy, and the screen changes when that closure
        // runs, with no further query. An unknown number returns nullopt, which leaves the boxes
        // as they are.
        t.lookUp = [this](const EditCycle::Key& k) -> std::optional<EditCycle::Row> {
            const std::optional<data::Sala> sala = LeeSala(k.value(0), cnSalas());
            if (!sala)
                return std::nullopt;
            const OcupacionSala ocupacion = ocupacionSala(k.value(0), cnSalas());
            return EditCycle::Row{k, {}, [this, s = *sala, ocupacion] {
                                      piso_->setText(s.piso);
                                      cap_->setText(QString::number(s.capacidad));
                                      mesas_->setText(QString::number(s.mesas));
                                      sillas_->setText(QString::number(s.sillas));
                                      // Kept for verify, which compares the capacity typed later
                                      // with the occupancy read at look-up.
                                      ocupacion_ = ocupacion;
                                  }};
        };
        t.inUse = [](const EditCycle::Key& k) { return SalaEnUso(k.value(0), cnSalas()); };
        // The key comes from the cycle and the other values from the boxes through sala(). The
        // typed number is itself the key, so it is returned unchanged.
        t.create = [this](const EditCycle::Key& k, const QString&) {
            AgregaSala(sala(k.value(0)), cnSalas());
            return k;
        };
        t.save = [this](const EditCycle::Key& k, const QString&) { return ModificaSala(sala(k.value(0)), cnSalas()); };
        t.remove = [](const EditCycle::Key& k) { BorraSala(k.value(0), cnSalas()); };

        EditCycle::Hooks h;
        // Trimmed, so " 12 " and "12" look up the same room.
        h.key = [this] { return EditCycle::Key{num_->text().trimmed()}; };
        h.clear = [this] {
            // The loaded hook disables the number box, so clearing has to open it again or no
            // other room could be typed.
            num_->setEnabled(true);
            for (QLineEdit* c : {num_, piso_, cap_, mesas_, sillas_})
                c->clear();
            // Without this reset, the next room would be checked against the course of the
            // previous one.
            ocupacion_ = {};
        };
        h.enableFields = [this](bool on) {
            for (QLineEdit* c : {piso_, cap_, mesas_, sillas_})
                c->setEnabled(on);
        };
        h.newRow = [this] {
            // A new room has no stored course, so verify must start from an empty occupancy.
            ocupacion_ = {};
            moveTo(piso_);
        };
        // A stored room keeps its number; its capacity opens at once, the rest along the Enter chain.
        h.loaded = [this](EditCycle::Loaded) {
            // The number is the key under which save and remove find the row, so it must not
            // change while a stored room is being edited.
            num_->setEnabled(false);
            cap_->setEnabled(true);
            moveTo(piso_);
        };
        // Number, floor and capacity are required, and the capacity must start with a number above
        // 0: "0" and "abc" both fail. Tables and chairs are not tested, and sala() turns an empty
        // count into 0.
        h.complete = [this] {
            return !num_->text().trimmed().isEmpty() && !piso_->text().trimmed().isEmpty() &&
                   !cap_->text().trimmed().isEmpty() && numeroInicial(cap_->text()).value_or(0) > 0;
        };
        // Returning false refuses the save after the message has been shown. An unreadable
        // capacity counts as 0 here, as it does in sala(), so the value checked is the value that
        // is stored.
        h.verify = [this] {
            if (const std::optional<Fallo> fallo = ValidaCapacidad(ocupacion_, numeroInicial(cap_->text()).value_or(0))) {
                muestraFallo(*this, *fallo);
                return false;
            }
            return true;
        };
        EditCycle::Widgets w;
        w.home = num_;
        w.status = status_;
        w.accept = accept_;
        w.remove = remove_;
        cycle_ = new EditCycle(spec, w, t, h, this);
    }

    void open() override { cycle_->open(); }

    // True means the key has been dealt with and must not reach the box; false lets it through.
    // That is why the digit tests are negated.
    bool handleKey(QWidget* target, QChar c) override
    {
        const bool enter = c == QLatin1Char('\r');
        if (target == num_) {
            if (enter) {
                // Enter looks up only while the cycle is searching. At other times it is
                // swallowed, so a room already loaded is not read over the user's edits.
                if (cycle_->searching())
                    cycle_->lookUp();
                return true;
            }
            if (c == QLatin1Char('%'))
                return !num_->text().isEmpty();
            return !esTeclaNumerica(c);
        }
        // The order of this array is the Enter chain: floor, capacity, tables, chairs, then
        // accept. Enter in an empty box is swallowed and the focus stays, so the chain stops at an
        // empty table count even though complete would allow one.
        QLineEdit* cadena[] = {piso_, cap_, mesas_, sillas_};
        for (int i = 0; i < 4; ++i) {
            if (target != cadena[i])
                continue;
            if (!enter)
                return !esTeclaNumerica(c);
            if (!cadena[i]->text().trimmed().isEmpty()) {
                if (i < 3)
                    moveTo(cadena[i + 1]);
                else
                    cycle_->accept();
            }
            return true;
        }
        return false;
    }

private:
    // The counts as the boxes read (the leading number; an empty count is 0).
    data::Sala sala(const QString& numSal) const
    {
        const auto cuenta = [](const QLineEdit* c) { return numeroInicial(c->text()).value_or(0); };
        return data::Sala{numSal, piso_->text().trimmed(), cuenta(cap_), cuenta(mesas_), cuenta(sillas_)};
    }

    QLineEdit* num_;
    QLineEdit* piso_;
    QLineEdit* cap_;
    QLineEdit* mesas_;
    QLineEdit* sillas_;
    // Set by the closure of a loaded row, emptied by clear and newRow, and read by verify.
    OcupacionSala ocupacion_;
    EditCycle* cycle_;
};

// The commune is found by its name, while its key is the code. The Enter chain runs from name to
// province to region, and reaches the code only when the cycle is still searching; for a row being
// edited it ends at the region.
class Comunas : public TabFrame {
public:
    explicit Comunas(QWidget* parent) : TabFrame(QStringLiteral("frame_com"), parent)
    {
        nom_ = addBox(QStringLiteral("Comuna"), QStringLiteral("txt_com_com"), 20);
        lista_ = addList(QStringLiteral("lst_com_com"));
        pro_ = addBox(QStringLiteral("Provincia"), QStringLiteral("txt_pro_com"), 17);
        reg_ = addBox(QStringLiteral("Región"), QStringLiteral("txt_reg_com"), 50);
        cod_ = addBox(QStringLiteral("Código"), QStringLiteral("txt_cod_com"), 5);
        addButtons(QStringLiteral("btn_ace_com"), QStringLiteral("BTN_ELI_COM"), QStringLiteral("btn_can_com"));
        setBoxRule(nom_, reglaDescripcionSimple());

        CycleSpec spec;
        spec.preset = CyclePreset::NameThenCode;
        spec.newText = QStringLiteral("Ingresando Nueva Comuna");
        spec.editingText = QStringLiteral("Editando Comuna Existente");
        spec.foundText = QStringLiteral("Editando Registro Existente");
        spec.emptyText = QStringLiteral("Debe llenar campos esenciales");
        spec.removeQuestion = QStringLiteral("El registro  será eliminado. ¿Desea continuar?");
        spec.duplicateText = QStringLiteral("Código de comuna ya existe");

        EditCycle::Table t;
        t.search = [](const QString& texto) { return EditCycle::textMatches(BuscaComunas(texto, cnSalas())); };
        t.find = [this](const QString& nombre) -> std::optional<EditCycle::Row> {
            const std::optional<data::Comuna> c = LeeComunaPorNombre(nombre, cnSalas());
            if (!c)
                return std::nullopt;
            // The code is the row's key and the name its description. The closure fills just the
            // two boxes that the cycle was not given, region and province.
            return EditCycle::Row{{c->codGeo}, c->comuna, [this, c = *c] {
                                      reg_->setText(c.region);
                                      pro_->setText(c.provincia);
                                  }};
        };
        t.inUse = [](const EditCycle::Key& k) { return ComunaEnUso(k.value(0), cnSalas()); };
        t.create = [this](const EditCycle::Key& k, const QString& nombre) {
            AgregaComuna(comuna(k, nombre), cnSalas());
            return k;
        };
        // Found by the name in its box: the name itself does not change here.
        t.save = [this](const EditCycle::Key& k, const QString& nombre) {
            return ModificaComuna(comuna(k, nombre), cnSalas());
        };
        t.remove = [](const EditCycle::Key& k) { BorraComuna(k.value(0), cnSalas()); };

        EditCycle::Hooks h;
        h.clear = [this] {
            pro_->clear();
            reg_->clear();
        };
        h.enableFields = [this](bool on) {
            pro_->setEnabled(on);
            reg_->setEnabled(on);
            // The code stays closed whatever the value of on: it is opened separately, at the end
            // of the Enter chain, and not together with the other fields.
            cod_->setEnabled(false);
        };
        h.next = [this] { moveTo(pro_); };
        // Blanks count as empty. The name is not tested here, only the three boxes that follow it.
        h.complete = [this] {
            return !pro_->text().trimmed().isEmpty() && !reg_->text().trimmed().isEmpty() &&
                   !cod_->text().trimmed().isEmpty();
        };
        cycle_ = new EditCycle(spec, {nom_, lista_, cod_, nom_, status_, accept_, remove_}, t, h, this);
    }

    void open() override
    {
        cycle_->open();
        // Must come after the cycle has opened, so that the code box ends up closed whatever the
        // cycle did to it.
        cod_->setEnabled(false);
    }

    bool handleKey(QWidget* target, QChar c) override
    {
        const bool enter = c == QLatin1Char('\r');
        // Ordinary keys are filtered in the name box alone; in the other boxes they pass through
        // untouched.
        if (!enter)
            return target == nom_ && !esTeclaDescripcionSimple(c, nom_->text());
        // Enter leaves the province even when it is empty, unlike the region below. The gap is
        // caught later by complete.
        if (target == pro_) {
            moveTo(reg_);
            return true;
        }
        if (target == reg_) {
            if (!reg_->text().trimmed().isEmpty()) {
                // While the cycle is searching, the code still has to be typed, so Enter leads
                // there. Otherwise the row already has its key and Enter accepts at once.
                if (cycle_->searching())
                    moveTo(cod_);
                else
                    cycle_->accept();
            }
            return true;
        }
        if (target == cod_) {
            if (!cod_->text().trimmed().isEmpty())
                cycle_->accept();
            return true;
        }
        return cycle_->handleKey(target, c);
    }

private:
    // The code comes from the key and not from cod_, so a save addresses the row that the cycle
    // holds. Mind the order of the fields: region comes before province, the reverse of the boxes
    // on screen.
    data::Comuna comuna(const EditCycle::Key& clave, const QString& nombre) const
    {
        return data::Comuna{clave.value(0), reg_->text().trimmed(), pro_->text().trimmed(), nombre};
    }

    QLineEdit* nom_;
    QListWidget* lista_;
    QLineEdit* pro_;
    QLineEdit* reg_;
    QLineEdit* cod_;
    EditCycle* cycle_;
};

}  // namespace

TabFrame* creaSalas(QWidget* parent)
{
    return new Salas(parent);
}

TabFrame* creaComunas(QWidget* parent)
{
    return new Comunas(parent);
}

}  // namespace kalmeo::catalogs
