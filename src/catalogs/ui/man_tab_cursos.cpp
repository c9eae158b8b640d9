// Courses: keyed by year, teaching type, grade and letter; the room gives the course its places.
#include "catalogs/estructura.h"
#include "catalogs/man_tab_cursos.h"
#include "catalogs/ui/edit_cycle.h"
#include "catalogs/ui/man_tab_tabs.h"
#include "common/login_state.h"
#include "common/lookups.h"
#include "common/ui/listas.h"
#include "platform/ui/dialogs.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace kalmeo::catalogs {

using platform::DbError;

namespace {

platform::Connection& cn()
{
    return common::mainConnection();
}

class Cursos : public TabFrame {
public:
    explicit Cursos(QWidget* parent) : TabFrame(QStringLiteral("Frame_cur"), parent)
    {
        agno_ = addCombo(QStringLiteral("Año"), QStringLiteral("cmb_agno"), true);
        mod_ = addCombo(QStringLiteral("Modalidad"), QStringLiteral("Cmb_mod_cur"));
        gra_ = addCombo(QStringLiteral("Nivel"), QStringLiteral("Cmb_num_gra_cur"));
        let_ = addBox(QStringLiteral("Letra"), QStringLiteral("txt_let_cur"), 1);
        jor_ = addCombo(QStringLiteral("Jornada"), QStringLiteral("Cmb_jor_cur"));
        prof_ = addCombo(QStringLiteral("Profesor Jefe"), QStringLiteral("Cmb_prof_cur"));
        sal_ = addCombo(QStringLiteral("Nº de Sala"), QStringLiteral("cmb_numsal_cur"));
        cap_ = addCombo(QStringLiteral("Capacidad Sala"), QStringLiteral("cmb_cap_sala"));
        cap_->setEnabled(false);
        ini_ = addBox(QStringLiteral("Vacantes Inicial"), QStringLiteral("txt_vac_ini"), 2);
        alu_ = addBox(QStringLiteral("Alumnos en curso"), QStringLiteral("txt_alu_vac"), 2);
        act_ = addBox(QStringLiteral("Vacantes Actual"), QStringLiteral("txt_vac_cur"), 2);
        for (QLineEdit* c : {ini_, alu_})
            c->setReadOnly(true);
        addButtons(QStringLiteral("Btn_Ace_cur"), QStringLiteral("Btn_eli_cur"), QStringLiteral("Btn_can_cur"),
                   QStringLiteral("Label25"));
        setBoxRule(let_, [](QChar c, qsizetype) { return (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || c == QLatin1Char(' '); });
        setBoxRule(act_, reglaNumerica());

        connect(mod_, qOverload<int>(&QComboBox::activated), this, [this] { eligeModalidad(); });
        connect(sal_, qOverload<int>(&QComboBox::activated), this, [this](int i) { cap_->setCurrentIndex(i); });
        carga();

        CycleSpec spec;
        spec.preset = CyclePreset::KeyLookup;
        spec.newText = QStringLiteral("Ingresando Nuevo Curso");
        spec.editingText = QStringLiteral("Modificando Curso");
        spec.emptyText = QStringLiteral("No deben haber campos esenciales vacíos");
        spec.duplicateText = QStringLiteral("El curso ya existe");

        EditCycle::Table t;
        t.lookUp = [this](const EditCycle::Key& k) -> std::optional<EditCycle::Row> {
            const std::optional<data::Curso> curso = LeeCurso(clave(k), cn());
            if (!curso)
                return std::nullopt;
            const QString jornada = DescripcionJornada(curso->codJor, cn());
            const int alumnos = alumnosCurso(k.value(1), k.value(2), k.value(3), k.value(0), cn());
            return EditCycle::Row{k, {}, [this, c = *curso, jornada, alumnos] { muestra(c, jornada, alumnos); }};
        };
        t.inUse = [this](const EditCycle::Key& k) { return CursoEnUso(clave(k), cn()); };
        t.create = [this](const EditCycle::Key& k, const QString&) {
            AgregaCurso(curso(k, vacantesActuales()), prof_->currentText(), jor_->currentText(), cn());
            return k;
        };
        // Saved under the key it was loaded with: the key boxes are closed while it is loaded.
        t.save = [this](const EditCycle::Key& k, const QString&) {
            return ModificaCurso(curso(k, vacantesActuales() + alumnos_), prof_->currentText(), jor_->currentText(),
                                 cn());
        };
        t.remove = [this](const EditCycle::Key& k) { BorraCurso(clave(k), cn()); };

        EditCycle::Hooks h;
        h.key = [this] {
            return EditCycle::Key{agno_->currentText().trimmed(), CodigoEnsenanza(mod_->currentText(), cn()),
                                  gra_->currentText(), let_->text().trimmed().toUpper()};
        };
        h.clear = [this] {
            for (QComboBox* c : {mod_, gra_, jor_, prof_, sal_, cap_})
                c->setCurrentIndex(-1);
            gra_->clear();
            for (QLineEdit* c : {let_, ini_, alu_, act_})
                c->clear();
            mod_->setEnabled(true);
            agno_->setEnabled(true);
        };
        h.enableFields = [this](bool on) {
            for (QWidget* c : std::initializer_list<QWidget*>{gra_, let_, sal_, prof_, jor_, act_})
                c->setEnabled(on);
        };
        h.newRow = [this] {
            moveTo(jor_);
            prof_->setEnabled(true);
            sal_->setEnabled(true);
            for (QLineEdit* c : {ini_, alu_, act_})
                c->setText(QStringLiteral("0"));
            cap_->setCurrentIndex(-1);
            alumnos_ = 0;
        };
        h.loaded = [this](EditCycle::Loaded) {
            // The whole key of the loaded course is closed, its year too.
            for (QWidget* c : std::initializer_list<QWidget*>{agno_, mod_, gra_, let_})
                c->setEnabled(false);
            sal_->setEnabled(true);
            prof_->setEnabled(true);
            moveTo(jor_);
        };
        h.complete = [this] {
            return !mod_->currentText().isEmpty() && !gra_->currentText().isEmpty() &&
                   !let_->text().trimmed().isEmpty() && !sal_->currentText().trimmed().isEmpty() &&
                   !agno_->currentText().trimmed().isEmpty();
        };
        h.verify = [this] { return revisaCurso(); };
        EditCycle::Widgets w;
        w.home = mod_;
        w.status = status_;
        w.accept = accept_;
        w.remove = remove_;
        cycle_ = new EditCycle(spec, w, t, h, this);
    }

    void open() override
    {
        cycle_->open();
        // A letter typed before the year is chosen asks for the year.
        let_->setEnabled(true);
        act_->setText(QStringLiteral("0"));
    }

    bool handleKey(QWidget* target, QChar c) override
    {
        const bool enter = c == QLatin1Char('\r');
        if (target == let_)
            return teclaLetra(c);
        if (target == act_) {
            if (enter) {
                if (!act_->text().trimmed().isEmpty())
                    cycle_->accept();
                return true;
            }
            return !esTeclaNumerica(c);
        }
        if (target == mod_ || target == gra_ || target == jor_ || target == prof_ || target == sal_) {
            if (enter) {
                auto* combo = static_cast<QComboBox*>(target);
                if (target == sal_ ? !combo->currentText().trimmed().isEmpty() : !combo->currentText().isEmpty()) {
                    if (target == mod_)
                        gra_->setFocus();
                    else if (target == gra_)
                        moveTo(let_);
                    else if (target == jor_)
                        moveTo(prof_);
                    else if (target == prof_)
                        moveTo(sal_);
                    else
                        cycle_->accept();
                }
            }
            return true;  // chosen from their lists only
        }
        return false;
    }

private:
    void carga()
    {
        try {
            platform::Connection& c = cn();
            AsignaProfesoresJefe(common::loginState().AnnoActual, c);
            common::LlenaCombo(*mod_, DescripcionesEnsenanza(c));
            common::LlenaCombo(*jor_, DescripcionesJornada(c));
            common::LlenaCombo(*agno_, AnnosMatricula(c));
            common::LlenaCombo(*sal_, NumerosSala(c));
            common::LlenaCombo(*cap_, CapacidadesSala(c));
            common::LlenaComboCodigos(*prof_, ProfesoresJefe(c), profesores_);
        } catch (const DbError& e) {
            muestraError(e);
        }
        for (QComboBox* c : {mod_, jor_, sal_, cap_, prof_})
            c->setCurrentIndex(-1);
        agno_->setCurrentIndex(-1);
        agno_->setEditText({});
    }

    void eligeModalidad()
    {
        if (mod_->currentText().isEmpty())
            return;
        try {
            const qint64 maximo = GradoMaximo(mod_->currentText(), cn());
            gra_->setEnabled(true);
            gra_->clear();
            for (qint64 i = 1; i <= maximo; ++i)
                gra_->addItem(QString::number(i));
            gra_->setCurrentIndex(-1);
        } catch (const DbError& e) {
            muestraError(e);
        }
    }

    bool teclaLetra(QChar c)
    {
        if (agno_->currentText().trimmed().isEmpty()) {
            aviso(QStringLiteral("Ingrese el año de Proceso"));
            let_->clear();
            return false;
        }
        const bool enter = c == QLatin1Char('\r');
        if (enter && !let_->text().trimmed().isEmpty() && cycle_->searching()) {
            cycle_->lookUp();
            return true;
        }
        return !((c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || c == QLatin1Char('\b') || c == QLatin1Char(' '));
    }

    void muestra(const data::Curso& curso, const QString& jornada, int alumnos)
    {
        const QString numSal = curso.numSal.isEmpty() ? QStringLiteral("0") : curso.numSal;
        cap_->setCurrentIndex(sal_->findText(numSal));
        jor_->setCurrentIndex(jor_->findText(jornada));
        prof_->setCurrentIndex(curso.rutProf.isEmpty() ? -1 : int(profesores_.indexOf(curso.rutProf)));
        sal_->setCurrentIndex(sal_->findText(numSal));
        alumnos_ = alumnos;
        alu_->setText(QString::number(alumnos_));
        ini_->setText(QString::number(curso.vacantes));
        act_->setText(QString::number(curso.vacantes - alumnos_));
    }

    // The year must be one, and the room chosen must hold the course: no fourth letter in a year,
    // never fewer places than pupils.
    bool revisaCurso()
    {
        if (const std::optional<Fallo> fallo = ValidaAnnoCurso(agno_->currentText())) {
            muestraFallo(*this, *fallo);
            return false;
        }
        const QString sala = sal_->currentText().trimmed();
        const qint64 capacidad = numeroEntero(cap_->currentText());
        if (letrasEnSala(agno_->currentText().trimmed(), sala, cn()) >= kMaximoLetrasSala) {
            platform::msgBox(QStringLiteral("Las salas no pueden ser asignadas a más de 3 cursos a la vez. "
                                            "Por favor seleccione otra sala."),
                             platform::Icon::Warning, QStringLiteral("Atención"));
            return false;
        }
        const Plazas p = calculaPlazas(capacidad, numeroInicial(ini_->text()).value_or(0), alumnos_);
        if (p.rechazada) {
            aviso(QStringLiteral("No es posible asignar sala nº %1 a este curso\n\nCapacidad actual en sala : %2\n"
                                 "Alumnos en este curso  : %3")
                      .arg(sala)
                      .arg(capacidad)
                      .arg(alumnos_));
            sal_->setFocus();
            return false;
        }
        if (p.limitada)
            aviso(QStringLiteral("Capacidad máxima para curso %1 alumnos, se asignará este valor.").arg(kMaximoPlazas));
        if (p.cambia) {
            ini_->setText(QString::number(p.inicial));
            act_->setText(QString::number(p.actual));
        }
        return true;
    }

    // The RUT behind the entry chosen, not behind the first entry of that text: two teachers of
    // the same name are two entries.
    QString rutJefe() const
    {
        const int i = prof_->currentIndex();
        if (prof_->currentText().isEmpty() || i < 0 || i >= profesores_.size())
            return {};
        return profesores_.at(i);
    }

    qint64 vacantesActuales() const { return numeroInicial(act_->text()).value_or(0); }

    static data::ClaveCurso clave(const EditCycle::Key& k)
    {
        return data::ClaveCurso{k.value(0).toInt(), k.value(1), k.value(2).toInt(), k.value(3)};
    }

    data::Curso curso(const EditCycle::Key& k, qint64 vacantes) const
    {
        return data::Curso{clave(k), sal_->currentText().trimmed(), rutJefe(), CodigoJornada(jor_->currentText(), cn()),
                           vacantes};
    }

    QComboBox* agno_;
    QComboBox* mod_;
    QComboBox* gra_;
    QLineEdit* let_;
    QComboBox* jor_;
    QComboBox* prof_;
    QComboBox* sal_;
    QComboBox* cap_;
    QLineEdit* ini_;
    QLineEdit* alu_;
    QLineEdit* act_;
    QStringList profesores_;  // the RUT of each teacher in the head's list
    int alumnos_ = 0;
    EditCycle* cycle_;
};

}  // namespace

TabFrame* creaCursos(QWidget* parent)
{
    return new Cursos(parent);
}

}  // namespace kalmeo::catalogs
