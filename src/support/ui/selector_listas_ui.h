#pragma once
// What the two course windows (`Form_consulta_excel`, `Form_ordena_alumnos`) build alike: the
// course picker with the course lists' profile, loaded on the program's clock, and their buttons.

#include <QString>

class QPushButton;
class QWidget;

namespace kalmeo::common {
class SelectorCursoUi;
}

namespace kalmeo::support {

// The picker in frame `marco` of `ventana`, its years from the shared first year; a failed read is
// told in the window.
common::SelectorCursoUi* SelectorCursoListas(const QString& marco, QWidget* ventana);
// The window's load: the lists up to the clock's year (the workstation's when the server cannot
// say), then the cascade.
void CargaSelectorCursoListas(common::SelectorCursoUi& selector, QWidget* ventana);

// A button under its control's name.
QPushButton* BotonListas(QWidget* padre, const char* nombre, const QString& texto);

}  // namespace kalmeo::support
