#pragma once
// The course picker of the query windows as the frame they show: four lists (year, teaching type
// with its key "K" + three-digit code, grade, letter) filled in cascade by common/selector_curso.h,
// and the check box `Check_Letra`, which a grade without letters clears for good (only a click on a
// grade refills the letters afterwards). Each window gives its profile: the frame's name and
// captions, the first year and how years and grades are written (" 2005", " 1"), and whether the
// switch is shown for the user to tick (it then has no handler of its own: the tick counts from
// the next fill of the letters).

#include "common/selector_curso.h"

#include <QGroupBox>
#include <QString>

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;

namespace kalmeo::common {

struct PerfilSelectorCursoUi {
    QString marco = QStringLiteral("Frame1");
    QString titulo = QStringLiteral("Seleccione Curso");
    QString etiquetaAgno = QStringLiteral("Año");
    QString etiquetaEnsenanza = QStringLiteral("Enseñanza");
    QString etiquetaNivel = QStringLiteral("Nivel");
    QString etiquetaLetra = QStringLiteral("Letra");
    PerfilSelectorCurso textos;  // first year and the blank before numbers
    bool letraVisible = false;   // the switch shown beside the letters, for the user to tick
    // The teaching types' items carry the bare code ("110") instead of the key ("K110"), for a
    // window that reads the code from the list itself.
    bool ensenanzaSinClave = false;
};

class SelectorCursoUi : public QGroupBox {
    Q_OBJECT
public:
    SelectorCursoUi(std::unique_ptr<FuenteSelectorCurso> fuente, PerfilSelectorCursoUi perfil = {},
                    QWidget* parent = nullptr);
    ~SelectorCursoUi() override;

    // The window's load: empties the letters and fills the years up to the clock's, then the cascade.
    // A failed read is told in the window and leaves the lists as far as they got.
    void Carga(int agnoReloj);
    void Carga();  // the workstation's clock

    // The clicks on the lists (what choosing an item with the mouse or the keyboard runs).
    void IC_Agno_Click(int indice);
    void IC_Ensenanza_Click(int indice);
    void IC_Nivel_Click(int indice);
    void IC_Letra_Click(int indice);

    // The course the lists show; the teaching type's code comes from the chosen item's key.
    CursoSelector curso() const;

    QComboBox* IC_Agno;
    QComboBox* IC_Ensenanza;
    QComboBox* IC_Nivel;
    QComboBox* IC_Letra;
    QCheckBox* Check_Letra;

signals:
    // After any choice of the user (and after the load), once the lists below it are filled.
    void cursoCambiado();

private:
    void actua(const std::function<void()>& paso);
    void muestra();

    std::unique_ptr<FuenteSelectorCurso> fuente_;
    SelectorCurso selector_;
    bool ensenanzaSinClave_ = false;
};

}  // namespace kalmeo::common
