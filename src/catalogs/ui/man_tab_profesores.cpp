// Teachers: found by surname; a new teacher's RUT is checked as typed and gets a user account.
#include "catalogs/man_tab_profesores.h"
#include "catalogs/ui/edit_cycle.h"
#include "catalogs/ui/man_tab_tabs.h"
#include "common/lookups.h"
#include "common/rut.h"
#include "common/ui/avisos.h"
#include "common/ui/listas.h"

#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>

namespace kalmeo::catalogs {

using platform::DbError;

namespace {

platform::Connection& cnProfesores()
{
    return common::mainConnection();
}

// Edits teachers, found by surname and keyed by their full RUT with its check digit. A stored
// teacher is picked from the list and shown with the RUT locked. For a new one, Enter leads from
// the names to the RUT, its check digit and the address, and the digit is checked both while
// typing and again before storing. Creating a teacher also yields a password, which passes through
// clave_ from the create function to the saved hook.
class Profesores : public TabFrame {
public:
    explicit Profesores(QWidget* parent) : TabFrame(QStringLiteral("frame_pro"), parent)
    {
        ape_ = addBox(QStringLiteral("Apellido Paterno"), QStringLiteral("txt_ape_pro"), 30);
        lista_ = addList(QStringLiteral("lst_ape_pro"));
        ape2_ = addBox(QStringLiteral("Apellido Materno"), QStringLiteral("txt_ape2_pro"), 30);
        nom_ = addBox(QStringLiteral("Nombres"), QStringLiteral("txt_nom_pro"), 30);
        rut_ = addBox(QStringLiteral("Rut"), QStringLiteral("txt_rut_pro"), 8);
        dig_ = addBox({}, QStringLiteral("txt_dig_pro"), 1);
        dir_ = addBox(QStringLiteral("Dirección"), QStringLiteral("txt_dir_pro"), 40);
        comuna_ = addCombo(QStringLiteral("Comuna"), QStringLiteral("cmb_comuna_pro"));
        provincia_ = addCombo({}, QStringLiteral("cmb_ciu_pro"));
        fon_ = addBox(QStringLiteral("Teléfono"), QStringLiteral("txt_fon_pro"), 10);
        hor_ = addBox(QStringLiteral("Horario de Atención"), QStringLiteral("txt_hor_ate_pro"), 30);
        perfil_ = addCombo(QStringLiteral("Perfil"), QStringLiteral("cmb_perfiles"));
        addButtons(QStringLiteral("btn_ace_pro"), QStringLiteral("btn_eli_pro"), QStringLiteral("btn_can_pro"));
        // Spaces get through this rule, so later steps test the text with soloDigitos before using
        // it as a number.
        setBoxRule(rut_, [](QChar c, qsizetype) { return c.isDigit() || c == QLatin1Char(' '); });
        setBoxRule(fon_, reglaNumerica());
        // The check digit of a RUT is 0 to 9 or K, and the rule takes only the capital letter.
        setBoxRule(dig_, [](QChar c, qsizetype) { return c.isDigit() || c == QLatin1Char('K'); });

        connect(comuna_, qOverload<int>(&QComboBox::activated), this, [this](int i) { eligeComuna(i); });
        dig_->installEventFilter(this);

        try {
            platform::Connection& c = cnProfesores();
            // Both lists are filled in one pass, so entry i of one belongs to entry i of the
            // other. Sorting or adding to only one of them would pair communes with the wrong
            // provinces.
            for (const ComunaProvincia& cp : ComunasConProvincia(c)) {
                comuna_->addItem(cp.comuna);
                provincia_->addItem(cp.provincia);
            }
            common::LlenaCombo(*perfil_, Perfiles(c));
        } catch (const DbError& e) {
            muestraError(e);
        }
        comuna_->setCurrentIndex(-1);
        perfil_->setCurrentIndex(-1);

        CycleSpec spec;
        spec.preset = CyclePreset::PersonSearch;
        spec.newText = QStringLiteral("Ingresando Nuevo Profesor");
        spec.editingText = QStringLiteral("Editando Profesor Existente");
        spec.foundText = spec.editingText;
        spec.emptyText = QStringLiteral("Debe llenar campos esenciales");
        // Another workstation entered the same RUT since it was looked up.
        spec.duplicateText = QStringLiteral("El rut del alumno ya existe en el sistema");

        EditCycle::Table t;
        t.search = [](const QString& texto) {
            std::vector<EditCycle::Match> m;
            // The list shows the name while the RUT travels along as the key, so two teachers with
            // the same name remain distinct.
            for (const ProfesorListado& p : BuscaProfesores(texto, cnProfesores()))
                m.push_back({p.nombre, {p.rut}});
            return m;
        };
        t.pick = [this](const EditCycle::Match& m) -> std::optional<EditCycle::Row> {
            const std::optional<data::Profesor> p = LeeProfesor(m.key.value(0), cnProfesores());
            if (!p)
                return std::nullopt;
            // The names for the stored codes are looked up here, so muestra can later fill the
            // boxes without a query that might fail halfway.
            const QString comuna = NombreComuna(p->comuna, cnProfesores());
            const QString perfil = NombrePerfil(p->perfil, cnProfesores());
            return EditCycle::Row{{p->rut}, p->apellido1, [this, p = *p, comuna, perfil] { muestra(p, comuna, perfil); }};
        };
        // A new teacher's RUT may be a stored one: that teacher is shown, the typed surname stays.
        t.find = [this](const QString&) -> std::optional<EditCycle::Row> {
            const std::optional<data::Profesor> p = LeeProfesor(rutCompleto(), cnProfesores());
            if (!p)
                return std::nullopt;
            return EditCycle::Row{{p->rut}, ape_->text(), [this, p = *p] {
                                      // Only the given names and the RUT body are replaced; the
                                      // other boxes keep what was typed.
                                      nom_->setText(p.nombres);
                                      rut_->setText(common::RutSinDigito(p.rut));
                                  }};
        };
        t.inUse = [](const EditCycle::Key& k) { return ProfesorEnUso(k.value(0), cnProfesores()); };
        t.create = [this](const EditCycle::Key&, const QString&) {
            const data::Profesor p = profesor();
            // The call returns the initial password. It is kept with the RUT just long enough for
            // the saved hook to show both.
            clave_ = AgregaProfesor(p, cnProfesores());
            rutNuevo_ = p.rut;
            return EditCycle::Key{p.rut};
        };
        t.save = [this](const EditCycle::Key& k, const QString&) {
            data::Profesor p = profesor();
            // The key names the stored row, so it overrides whatever RUT the boxes would give.
            p.rut = k.value(0);
            return ModificaProfesor(p, cnProfesores());
        };
        t.remove = [this](const EditCycle::Key& k) { BorraProfesor(k.value(0), nombreCompleto(), cnProfesores()); };

        EditCycle::Hooks h;
        h.key = [this] { return EditCycle::Key{rutCompleto()}; };
        // The commune and profile keep their choice for the next teacher.
        h.clear = [this] {
            // The surname is absent from this list. The signals are blocked so that emptying a box
            // does not look like an edit to whatever listens to it.
            for (QLineEdit* c : {ape2_, nom_, rut_, dig_, dir_, fon_, hor_}) {
                const QSignalBlocker b(c);
                c->clear();
            }
            provincia_->hide();
        };
        // A loaded teacher opens what may change; the RUT names the row and stays.
        h.enableFields = [this](bool on) {
            for (QWidget* c : std::initializer_list<QWidget*>{nom_, dir_, comuna_, fon_, hor_})
                c->setEnabled(on);
            // Stays off whatever the argument says, because the RUT is the key of a loaded
            // teacher.
            rut_->setEnabled(false);
            dig_->setEnabled(false);
        };
        h.next = [this] { moveTo(ape2_); };
        h.loaded = [this](EditCycle::Loaded como) {
            if (como == EditCycle::Loaded::Picked)
                ape_->setCursorPosition(0);
        };
        h.saved = [this](bool nueva) {
            // Shown only for a new teacher that has a password; an update passes by in silence.
            if (nueva && !clave_.isEmpty())
                aviso(QStringLiteral("Cuenta de usuario del profesor: %1\nClave inicial: %2\n\n"
                                     "Entréguela al profesor: no se volverá a mostrar.")
                          .arg(rutNuevo_, clave_));
            // Cleared after each save, so a password can never appear again with a later teacher.
            clave_.clear();
        };
        h.complete = [this] {
            // Second surname, office hours and profile may stay empty. The province is listed
            // although the user cannot set it: it follows the commune.
            for (const QString& t : {ape_->text(), nom_->text(), rut_->text(), dir_->text(), comuna_->currentText(),
                                     provincia_->currentText(), fon_->text()})
                if (t.trimmed().isEmpty())
                    return false;
            return true;
        };
        // A stored RUT must carry its own check digit, whichever way it was typed.
        h.verify = [this] { return !cycle_->searching() || (soloDigitos(rut_->text().trimmed()) && digitoCorrecto()); };
        // Created before the connection below: Qt runs slots in the order they were connected, so
        // the focus moves to the surname after anything the cycle itself attached to the button.
        // The null entry stands where the shifts tab passes its code box, which this tab does not
        // have.
        cycle_ = new EditCycle(spec, {ape_, lista_, nullptr, ape_, status_, accept_, remove_}, t, h, this);
        // Whatever "Aceptar" ends in, the surname is where the user goes on.
        connect(accept_, &QPushButton::clicked, this, [this] { alApellido(); });
    }

    void open() override
    {
        cycle_->open();
        provincia_->setCurrentIndex(-1);
        // The province is for display only, so it is never enabled; eligeComuna and muestra reveal
        // it once there is a commune to match.
        provincia_->setEnabled(false);
        provincia_->hide();
    }

    bool handleKey(QWidget* target, QChar c) override
    {
        const bool enter = c == QLatin1Char('\r');
        if (target == comuna_ || target == perfil_) {
            if (enter && target == comuna_ && !comuna_->currentText().isEmpty())
                moveTo(fon_);
            return true;  // chosen with the mouse or the arrows only
        }
        // A key that is not numeric is reported as handled and so never reaches the box. Enter is
        // let through to the steps below.
        if ((target == rut_ || target == fon_) && !enter)
            return !esTeclaNumerica(c);
        if (target == ape_ || target == lista_)
            return cycle_->handleKey(target, c);
        if (!enter)
            return false;
        const auto lleno = [](QLineEdit* e) { return !e->text().trimmed().isEmpty(); };
        if (target == ape2_) {
            if (lleno(ape2_))
                moveTo(nom_);
        } else if (target == nom_) {
            if (lleno(nom_)) {
                lista_->hide();
                // While searching, the teacher is new and needs a RUT next; for a loaded one the
                // RUT is locked, so the focus skips to the address.
                moveTo(cycle_->searching() ? rut_ : dir_);
            }
        } else if (target == rut_) {
            enterRut();
        } else if (target == dig_) {
            enterDigito();
        } else if (target == dir_) {
            if (lleno(dir_))
                moveTo(comuna_);
        } else if (target == fon_) {
            moveTo(hor_);
        } else if (target == hor_) {
            // Enter in the last box does what the accept button does, including the return to the
            // surname afterwards.
            cycle_->accept();
            alApellido();
        } else {
            return false;
        }
        return true;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // A loaded teacher's RUT naturally exists already, so the duplicate check applies only
        // while a new one is being entered.
        if (watched == dig_ && event->type() == QEvent::FocusOut && cycle_->searching())
            rutRepetido();
        return TabFrame::eventFilter(watched, event);
    }

private:
    // The RUT as it is stored, whatever key ended its typing: the same teacher is never entered
    // twice as "01111111-4" and "1111111-4".
    QString rutCompleto() const { return common::RutGuardado(rut_->text(), dig_->text()); }
    QString nombreCompleto() const
    {
        return NombreCompleto(ape_->text().trimmed(), ape2_->text().trimmed(), nom_->text().trimmed());
    }

    // The teacher as the boxes hold it.
    data::Profesor profesor() const
    {
        data::Profesor p;
        p.rut = rutCompleto();
        p.nombres = nom_->text().trimmed();
        p.apellido1 = ape_->text().trimmed();
        p.apellido2 = ape2_->text().trimmed();
        p.direccion = dir_->text().trimmed();
        // Commune and profile are stored as codes, so filling the record runs lookups and can
        // throw DbError.
        p.comuna = CodigoComuna(comuna_->currentText(), cnProfesores());
        p.horario = hor_->text().trimmed();
        p.telefono = fon_->text().trimmed();
        p.perfil = CodigoPerfil(perfil_->currentText(), cnProfesores());
        return p;
    }

    void muestra(const data::Profesor& p, const QString& comuna, const QString& perfil)
    {
        ape2_->setText(p.apellido2);
        nom_->setText(p.nombres);
        dir_->setText(p.direccion);
        fon_->setText(p.telefono);
        hor_->setText(p.horario);
        rut_->setText(common::RutSinDigito(p.rut));
        dig_->setText(common::DigitoDeRut(p.rut));
        // A name missing from the list gives -1, which leaves both commune and province without a
        // choice. The province takes its index from the commune, so this line must come first.
        comuna_->setCurrentIndex(comuna_->findText(comuna));
        provincia_->setCurrentIndex(comuna_->currentIndex());
        provincia_->show();
        perfil_->setCurrentIndex(perfil_->findText(perfil));
    }

    void alApellido()
    {
        // Enabled first, because a disabled widget would not take the focus.
        ape_->setEnabled(true);
        ape_->setFocus();
    }

    void eligeComuna(int i)
    {
        provincia_->show();
        provincia_->setCurrentIndex(i);
    }

    // With true the RUT itself is unusable, so both boxes are emptied and typing restarts there.
    // With false only the check digit is in doubt: the RUT is kept and the digit is selected for
    // retyping.
    void rutInvalido(bool vaciar)
    {
        aviso(QStringLiteral("El rut ingresado no es válido"), QStringLiteral("Atención"));
        if (vaciar) {
            rut_->clear();
            dig_->clear();
            rut_->setFocus();
            rut_->selectAll();
        } else {
            dig_->setFocus();
            dig_->selectAll();
        }
    }

    void enterRut()
    {
        const QString rut = rut_->text().trimmed();
        if (soloDigitos(rut)) {
            // Pads to eight digits, so "1111111" becomes "01111111". Leading zeros add nothing to
            // the check digit sum.
            rut_->setText(rut.rightJustified(8, QLatin1Char('0')));
            moveTo(dig_);
        } else if (!rut.isEmpty() && rut.size() <= 6) {
            rutInvalido(true);
        }
    }

    // False (after telling the user) when the check digit is not the RUT's.
    bool digitoCorrecto()
    {
        // For "01111111" the digit is 4, so "4" passes and "5" is refused. An empty result means
        // no digit could be worked out and counts as wrong.
        const QString digito = common::DigitoVerificador(rut_->text().trimmed(), true);
        if (digito.isEmpty() || dig_->text().trimmed() != digito) {
            rutInvalido(false);
            return false;
        }
        return true;
    }

    void enterDigito()
    {
        if (dig_->text().trimmed().isEmpty())
            return;
        // The RUT is tested before its digit: text with a space inside, such as "12 34", is
        // rejected whole instead of being reported as a wrong digit.
        if (!soloDigitos(rut_->text().trimmed())) {
            rutInvalido(true);
            return;
        }
        if (digitoCorrecto())
            moveTo(dir_);
    }

    void rutRepetido()
    {
        // Runs when the digit box loses focus, which also happens with the RUT half typed; without
        // both parts there is nothing to look for.
        if (rut_->text().trimmed().isEmpty() || dig_->text().trimmed().isEmpty())
            return;
        try {
            // Warns early, before the rest is filled in, and sends the user back to the RUT. It
            // does not replace the duplicate handling on storing, since another user may add the
            // same RUT in between.
            if (ExisteProfesor(rutCompleto(), cnProfesores())) {
                aviso(QStringLiteral("El rut del alumno ya existe en el sistema"));
                rut_->setFocus();
                rut_->selectAll();
            }
        } catch (const DbError& e) {
            muestraError(e);
        }
    }

    QLineEdit* ape_;
    QListWidget* lista_;
    QLineEdit* ape2_;
    QLineEdit* nom_;
    QLineEdit* rut_;
    QLineEdit* dig_;
    QLineEdit* dir_;
    QComboBox* comuna_;
    QComboBox* provincia_;
    QLineEdit* fon_;
    QLineEdit* hor_;
    QComboBox* perfil_;
    QString clave_;     // the new teacher's password, shown once when stored
    // Kept beside clave_ because the message names the account by RUT, and it holds the value as
    // stored, not as typed.
    QString rutNuevo_;
    EditCycle* cycle_;
};

}  // namespace

// The only way for other code to create this tab, as its class is local to the file.
TabFrame* creaProfesores(QWidget* parent)
{
    return new Profesores(parent);
}

}  // namespace kalmeo::catalogs
