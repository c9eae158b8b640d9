// Shifts: the edit cycle with a typed code, and the shift repair tool.
#include "catalogs/man_tab_jornadas.h"
#include "catalogs/ui/edit_cycle.h"
#include "catalogs/ui/man_tab_tabs.h"
#include "common/lookups.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace kalmeo::catalogs {

using platform::DbError;

namespace {

platform::Connection& cnJornadas()
{
    return common::mainConnection();
}

// Edits shifts through a cycle that searches by description and keys rows by a typed one-character
// code. The cycle deals with the keys of its own boxes; the internal code is an extra field the
// cycle does not know, so the hooks clear, enable and check it and handleKey treats it apart. The
// tab also offers the repair tool, which works on student records and not on the shift being
// edited.
class Jornadas : public TabFrame {
public:
    explicit Jornadas(QWidget* parent) : TabFrame(QStringLiteral("Frame_Jornadas"), parent)
    {
        des_ = addBox(QStringLiteral("Descripción"), QStringLiteral("txt_des_jor"), 21);
        lista_ = addList(QStringLiteral("lst_des_jor"));
        cod_ = addBox(QStringLiteral("Código"), QStringLiteral("Txt_cod_jor"), 1);
        codint_ = addBox(QStringLiteral("Código Interno"), QStringLiteral("Txt_codint_jor"), 2);
        auto* reparar = new QPushButton(QStringLiteral("Jornadas"), this);
        reparar->setObjectName(QStringLiteral("btn_asi_jor"));
        auto* inerte = new QPushButton(QStringLiteral("Campo Ingreso al curso"), this);
        inerte->setObjectName(QStringLiteral("btn_Normaliza_Alu_x_cur"));
        addRow({}, reparar);
        addRow({}, inerte);
        addButtons(QStringLiteral("btn_jor_aceptar"), QStringLiteral("btn_jor_eliminar"),
                   QStringLiteral("btn_jor_cancelar"));
        connect(reparar, &QPushButton::clicked, this, [] { repara(); });

        CycleSpec spec;
        spec.preset = CyclePreset::TypedCode;
        spec.newText = QStringLiteral("Ingresando Nueva Jornada");
        spec.editingText = QStringLiteral("Editando Jornada");
        spec.foundText = QStringLiteral("Editando Jornada Existente");
        spec.duplicateText = QStringLiteral("Código de Jornada ya existe");

        EditCycle::Table t;
        t.search = [](const QString& texto) { return EditCycle::textMatches(BuscaJornadas(texto, cnJornadas())); };
        // Rows can be found by description here and by code in lookUp; both go through fila and
        // give the same kind of row.
        t.find = [this](const QString& des) { return fila(LeeJornadaPorDescripcion(des, cnJornadas())); };
        t.lookUp = [this](const EditCycle::Key& k) { return fila(LeeJornada(k.value(0), cnJornadas())); };
        t.keyTaken = [](const EditCycle::Key& k) { return ExisteJornada(k.value(0), cnJornadas()); };
        t.inUse = [](const EditCycle::Key& k) { return JornadaEnUso(k.value(0), cnJornadas()); };
        t.create = [this](const EditCycle::Key& k, const QString& des) {
            // Code and description come from the cycle, and only the internal code is read from
            // its box, trimmed just as the complete hook tests it.
            AgregaJornada({k.value(0), des, codint_->text().trimmed()}, cnJornadas());
            return k;
        };
        t.save = [this](const EditCycle::Key& k, const QString& des) {
            return ModificaJornada({k.value(0), des, codint_->text().trimmed()}, cnJornadas());
        };
        t.remove = [](const EditCycle::Key& k) { BorraJornada(k.value(0), cnJornadas()); };

        EditCycle::Hooks h;
        h.clear = [this] { codint_->clear(); };
        h.enableFields = [this](bool on) { codint_->setEnabled(on); };
        h.next = [this] { moveTo(codint_); };
        h.complete = [this] { return !codint_->text().trimmed().isEmpty(); };
        h.keyAllowed = [](QChar) { return true; };
        cycle_ = new EditCycle(spec, {des_, lista_, cod_, des_, status_, accept_, remove_}, t, h, this);
    }

    void open() override { cycle_->open(); }

    bool handleKey(QWidget* target, QChar c) override
    {
        // Enter here accepts the entry if the box holds more than spaces, and is swallowed
        // otherwise. Other keys are left to the box as typing.
        if (target == codint_) {
            if (c != QLatin1Char('\r'))
                return false;
            if (!codint_->text().trimmed().isEmpty())
                cycle_->accept();
            return true;
        }
        return cycle_->handleKey(target, c);
    }

private:
    std::optional<EditCycle::Row> fila(const std::optional<data::Jornada>& j)
    {
        if (!j)
            return std::nullopt;
        // The row carries its code as key and its description as text, so the closure only has to
        // fill the internal code.
        return EditCycle::Row{{j->codJor}, j->desJor, [this, interno = j->codJorInterno] { codint_->setText(interno); }};
    }

    static void repara()
    {
        // The repair rewrites many student records at once, so nothing runs until the user agrees.
        if (!pregunta(QStringLiteral("Se copiará la jornada del curso de cada alumno activo a sus matrículas, "
                                     "postulaciones y ficha. ¿Desea continuar?")))
            return;
        try {
            // Works as a single transaction, so an error means that no part was kept. That is why
            // the catch returns before the success messages.
            ReparaJornadas(cnJornadas());
        } catch (const DbError& e) {
            aviso(QStringLiteral("Error : %1 %2").arg(e.nativeCode()).arg(e.message()));
            return;
        }
        // Reached only when the whole repair succeeded, so the four messages hold together; they
        // are fixed texts and do not use the returned counts.
        aviso(QStringLiteral("Alumnos de Jornada Mañana ok"));
        aviso(QStringLiteral("Alumnos de Jornada Tarde ok"));
        aviso(QStringLiteral("Indicador de matriculado en tabla postulantes OK"));
        aviso(QStringLiteral("Fechas 0000-00-00 transformadas a 1111-11-11"));
    }

    QLineEdit* des_;
    QListWidget* lista_;
    QLineEdit* cod_;
    QLineEdit* codint_;
    EditCycle* cycle_;
};

}  // namespace

// Gives other code its only way to create this tab, whose class is local to the file.
TabFrame* creaJornadas(QWidget* parent)
{
    return new Jornadas(parent);
}

}  // namespace kalmeo::catalogs
