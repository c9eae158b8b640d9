#pragma once
// The course choice "Seleccione Curso" of the course lists by year: four image combos that cascade
// year, teaching type (key "K" and the three-digit code), grade and letter, each load emptying and
// disabling what depends on it, and the hidden check box `Check_Letra` that a grade without letters
// clears, so that a new teaching type no longer loads the letters until a grade is chosen. Its
// captions come in a profile, for the windows that describe the same choice again.

#include "students/enrolment/deserciones.h"

#include <QGroupBox>

#include <vector>

class QCheckBox;
class QComboBox;

namespace kalmeo::students {

struct PerfilCascadaCurso {
    const char* marco = "Frame1";
    const char* titulo = "Seleccione Curso";
    const char* etiquetaAnno = "Año";
    const char* etiquetaEnsenanza = "Enseñanza";
    const char* etiquetaNivel = "Nivel";
    const char* etiquetaLetra = "Letra";
};

class CascadaCursoUi : public QGroupBox {
    Q_OBJECT
public:
    explicit CascadaCursoUi(QWidget* parent = nullptr, const PerfilCascadaCurso& perfil = {});

    void IC_Agno_Click();
    void IC_Ensenanza_Click();
    void IC_Nivel_Click();
    void Check_Letra_Click();

    // The course chosen; none while a list is empty.
    std::optional<CursoDesercion> curso() const;

    QComboBox* IC_Agno;
    QComboBox* IC_Ensenanza;
    QComboBox* IC_Nivel;
    QComboBox* IC_Letra;
    QCheckBox* Check_Letra;

private:
    void CargaAgnos();
    void CargaEnsenanzas();
    void CargaNiveles();
    void CargaLetras();

    std::vector<EnsenanzaDesercion> ensenanzas_;
};

}  // namespace kalmeo::students
