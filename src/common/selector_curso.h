#pragma once
// The course picker of the query windows: four lists (year, teaching type, grade, letter) that fill
// one another in cascade, and the hidden letter switch. The cascade is here, over a source of rows
// that tests replace; the widgets that show it are in common/ui.
//
// The lists' texts follow a profile: the course query writes its years and grades after a blank
// (" 2005", " 1"), as numbers were written with their sign position.

#include "platform/database.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace kalmeo::common {

struct PerfilSelectorCurso {
    int primerAgno = 2005;                   // the first year listed (the `cfg` setting, read by the caller)
    QString prefijoNumero = QStringLiteral(" ");  // before each year and grade
    int agnosSiguientes = 0;                 // years listed after the clock's, which stays the one chosen
    QStringList ensenanzasExcluidas;         // teaching codes never offered (the grade query's pre-school)
    bool nivelSoloConLetra = false;          // a grade click loads the letters only while the switch is on
    bool letraInicial = true;                // the switch as the lists open
    // The user's tick loads the letters at once, and turns itself off again while a list of the
    // cascade came back empty; clearing it disables the letters.
    bool letraInmediata = false;
    // With `letraInmediata`: the tick counts whenever the teaching types and grades are enabled, and
    // reads the letters again even after a fill that found none (another grade may have them).
    bool letraSegunListas = false;
};

// The first year of the query windows' year lists: `cfg` PrimerAgnoConsultas, 2005 without it.
int PrimerAgnoConsultas(platform::Connection& cn);

// A teaching type of the list: its description and the key "K" + its three-digit code.
struct EnsenanzaSelector {
    QString texto;
    QString clave;
};

// Where the lists' rows come from.
class FuenteSelectorCurso {
public:
    virtual ~FuenteSelectorCurso() = default;
    // Teaching types with enrolments in the year, by `ord_ens`.
    virtual std::vector<EnsenanzaSelector> ensenanzas(int agno) = 0;
    // Grades with enrolments of the type in the year, ascending.
    virtual std::vector<int> niveles(const QString& codEns, int agno) = 0;
    // Letters of class-list rows of the type, year and grade, ascending.
    virtual QStringList letras(const QString& codEns, int agno, int numGra) = 0;
};
// The campus database's.
std::unique_ptr<FuenteSelectorCurso> FuenteSelectorCursoBD(platform::Connection& cn);

// The course the lists show: the code comes from the chosen type's key.
struct CursoSelector {
    int agno = 0;
    QString codEns;
    int numGra = 0;
    QString letra;     // empty when the letter list holds nothing
    QString agnoTexto; // as listed (" 2005")
    QString desEns;
};

class SelectorCurso {
public:
    struct Lista {
        QStringList textos;
        QStringList claves;  // the teaching types' only
        int elegido = -1;
        bool habilitada = false;
        QString texto() const { return elegido >= 0 && elegido < textos.size() ? textos[elegido] : QString(); }
    };

    SelectorCurso(FuenteSelectorCurso& fuente, PerfilSelectorCurso perfil);

    // The years from the profile's first up to the clock's and the profile's years after it (the
    // first alone before it), the clock's chosen, and the cascade below it.
    void CargaAgnos(int agnoReloj);
    void EligeAgno(int indice);
    void EligeEnsenanza(int indice);
    // A click on a grade refills the letters whatever the switch says, unless the profile ties it to
    // the switch.
    void EligeNivel(int indice);
    void EligeLetra(int indice);
    // The user's tick, where the window shows the switch: it counts from the next fill of the letters.
    void FijaCheckLetra(bool marcado) { checkLetra_ = marcado; }
    // The user's tick where the profile makes it count at once (`letraInmediata`).
    void MarcaCheckLetra(bool marcado);

    const Lista& agnos() const { return agnos_; }
    const Lista& ensenanzas() const { return ensenanzas_; }
    const Lista& niveles() const { return niveles_; }
    const Lista& letras() const { return letras_; }
    // The hidden switch `Check_Letra`: checked at start, cleared for good by a grade without letters.
    bool checkLetra() const { return checkLetra_; }
    // The last fill of a list of the cascade found no rows.
    bool sinDatos() const { return sinDatos_; }

    CursoSelector curso() const;

private:
    void cargaEnsenanzas();
    void cargaNiveles();
    void cargaLetras();

    FuenteSelectorCurso& fuente_;
    PerfilSelectorCurso perfil_;
    Lista agnos_, ensenanzas_, niveles_, letras_;
    bool checkLetra_ = true;
    bool sinDatos_ = false;
};

}  // namespace kalmeo::common
