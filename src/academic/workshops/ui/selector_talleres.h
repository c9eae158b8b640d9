#pragma once
// The course picker as the four workshop windows carry it: one table of members, each with its
// frame, captions, whether the letters fill with the grades, and what a letter starts. The picker
// itself is common/ui/selector_curso_ui.h; a member without automatic letters is adapted here: its
// letter counts only once a grade was clicked, and choosing a year or a teaching type drops it.

#include "common/ui/selector_curso_ui.h"

#include <QObject>
#include <QString>

namespace kalmeo::academic {

enum class TrasLetraTaller { Nada, Accion };

struct MiembroSelectorTalleres {
    QString ventana;
    common::PerfilSelectorCursoUi perfil;
    bool letrasAutomaticas = true;
    bool cargaAlAbrir = true;        // else the window fills it (a teacher chosen)
    TrasLetraTaller trasLetra = TrasLetraTaller::Nada;
    bool nivelSigueALetra = false;   // a grade click runs the letter's action at once
};
const MiembroSelectorTalleres& MiembroSelector(const QString& ventana);

// The member's picker, its first year the campus's setting; `accion` runs where the member says a
// letter leads (also when a grade does, for the teacher window).
class SelectorTalleres : public QObject {
    Q_OBJECT
public:
    SelectorTalleres(const QString& ventana, QWidget* padre);
    common::SelectorCursoUi* ui() const { return ui_; }
    // The course; the letter empty until the member's letters count.
    common::CursoSelector curso() const;
    void Carga();
    // Empties and disables the four lists (the teacher window's "Limpiar").
    void Vacia();

signals:
    void letraElegida();
    // A year or a teaching type was chosen: what hung on the course shown is stale.
    void cursoCambiado();

private:
    const MiembroSelectorTalleres& miembro_;
    common::SelectorCursoUi* ui_;
    bool letraVale_;
};

}  // namespace kalmeo::academic
