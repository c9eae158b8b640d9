/*
 * Adapts the common course picker to each workshop window, using a table of labels and letter
 * rules looked up by window name. It turns the picker's choices into two signals: cursoCambiado
 * when the course changes and letraElegida when the window should act on it. In windows without
 * automatic letters, letraVale_ records whether the letter counts yet, and curso() leaves it blank
 * until a grade is chosen.
 */
#include "academic/workshops/ui/selector_talleres.h"

#include "common/lookups.h"

#include <QComboBox>
#include <QSignalBlocker>

#include <vector>

namespace kalmeo::academic {

namespace {

common::PerfilSelectorCursoUi perfilTalleres(const char* marco, const char* titulo, const char* agno, const char* ens,
                                             const char* nivel, const char* letra)
{
    common::PerfilSelectorCursoUi p;
    p.marco = QString::fromUtf8(marco);
    p.titulo = QString::fromUtf8(titulo);
    p.etiquetaAgno = QString::fromUtf8(agno);
    p.etiquetaEnsenanza = QString::fromUtf8(ens);
    p.etiquetaNivel = QString::fromUtf8(nivel);
    p.etiquetaLetra = QString::fromUtf8(letra);
    p.textos.prefijoNumero.clear();
    return p;
}

// Built once on first use and kept for the life of the program, so the references MiembroSelector
// returns stay valid.
const std::vector<MiembroSelectorTalleres>& miembrosSelectorTalleres()
{
    static const std::vector<MiembroSelectorTalleres> m = {
            {"Form_Asignacion_Talleres", perfilTalleres("Frame1", "Seleccione Curso", "Año", "Enseñanza", "Nivel", ""),
             true, true, TrasLetraTaller::Accion, false},
            {"Form_Asignacion_AsigElectivas",
             perfilTalleres("Frame1", "Seleccione Curso", "Año", "Enseñanza", "Nivel", ""), true, true,
             TrasLetraTaller::Accion, false},
            {"Form_Notas_Talleres",
             perfilTalleres("Frame_Curso", "Curso", "Año Escolar", "Tipo de enseñanza", "Grado", "Letra Curso"), true,
             true, TrasLetraTaller::Nada, false},
            {"Form_mant_tall_x_prof", perfilTalleres("Frame_Curso", "", "Año:", "Modalidad", "Nivel", "Letra"), false,
             false, TrasLetraTaller::Accion, true},
    };
    return m;
}

}  // namespace

// An unknown window name does not fail: it gets the first entry, that of Form_Asignacion_Talleres.
// A new window therefore needs its own entry here.
const MiembroSelectorTalleres& MiembroSelector(const QString& ventana)
{
    for (const MiembroSelectorTalleres& m : miembrosSelectorTalleres())
        if (m.ventana == ventana)
            return m;
    return miembrosSelectorTalleres().front();
}

SelectorTalleres::SelectorTalleres(const QString& ventana, QWidget* padre)
    : QObject(padre), miembro_(MiembroSelector(ventana)), letraVale_(miembro_.letrasAutomaticas)
{
    // Worked on as a copy, so the first year read from the database does not alter the shared
    // table.
    common::PerfilSelectorCursoUi perfil = miembro_.perfil;
    perfil.textos.primerAgno = common::PrimerAgnoConsultas(common::mainConnection());
    ui_ = new common::SelectorCursoUi(common::FuenteSelectorCursoBD(common::mainConnection()), perfil, padre);
    // Connected after the picker's own handlers, so each runs on the lists as refilled.
    const auto sinLetra = [this] {
        if (!miembro_.letrasAutomaticas) {
            letraVale_ = false;
            // Blocks the box's signals while it is emptied, so the picker does not take the
            // clearing for a choice.
            const QSignalBlocker b(ui_->IC_Letra);
            ui_->IC_Letra->clear();
            ui_->IC_Letra->setEnabled(false);
        }
        emit cursoCambiado();
    };
    connect(ui_->IC_Agno, &QComboBox::activated, this, sinLetra);
    connect(ui_->IC_Ensenanza, &QComboBox::activated, this, sinLetra);
    connect(ui_->IC_Nivel, &QComboBox::activated, this, [this] {
        // Set before the signals, because their listeners may ask for curso() at once.
        // cursoCambiado goes first, so a window can empty its old lists before letraElegida makes
        // it act on the new course.
        letraVale_ = true;
        emit cursoCambiado();
        if (miembro_.nivelSigueALetra)
            emit letraElegida();
    });
    if (miembro_.trasLetra == TrasLetraTaller::Accion) {
        connect(ui_->IC_Letra, &QComboBox::activated, this, [this] { emit letraElegida(); });
        // The automatic letters of a cascade are a choice of their own.
        if (miembro_.letrasAutomaticas)
            connect(ui_, &common::SelectorCursoUi::cursoCambiado, this, [this] { emit letraElegida(); });
    }
}

// The course as the picker has it, with the letter blanked while it does not count, even if its
// box shows one.
common::CursoSelector SelectorTalleres::curso() const
{
    common::CursoSelector c = ui_->curso();
    if (!letraVale_)
        c.letra.clear();
    return c;
}

void SelectorTalleres::Carga()
{
    // Cleared before the load, so anything that asks for curso() while the picker fills its lists
    // gets no letter.
    if (!miembro_.letrasAutomaticas)
        letraVale_ = false;
    ui_->Carga();
    // The letter box is emptied again afterwards, as the load may have filled it.
    if (!miembro_.letrasAutomaticas) {
        const QSignalBlocker b(ui_->IC_Letra);
        ui_->IC_Letra->clear();
        ui_->IC_Letra->setEnabled(false);
    }
}

// Empties and disables the four boxes with their signals blocked, so no handler runs on a
// half-emptied course. The letter rule returns to its starting value.
void SelectorTalleres::Vacia()
{
    letraVale_ = miembro_.letrasAutomaticas;
    for (QComboBox* c : {ui_->IC_Agno, ui_->IC_Ensenanza, ui_->IC_Nivel, ui_->IC_Letra}) {
        const QSignalBlocker b(c);
        c->clear();
        c->setEnabled(false);
    }
}

}  // namespace kalmeo::academic
