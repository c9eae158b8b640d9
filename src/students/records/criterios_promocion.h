#pragma once
// The promotion criteria: their stored form (the texts of `criterios`, `excepciones_crit` and
// `decretos_crit`, which the editor reads back by position), the three ways the program selects by
// them, and the examination of one student against the criteria of his grade. Pure code: the
// promotion run reads the rows and the student's measures and hands them here.
//
//   DecodificaNiveles("1101121314150607080")     -> {"110", {1,true} {2,true} {3,true} {4,true} {5,false} ...}
//   NumeroInicial("85 %") == NumeroInicial("85%") == 85
//   DecimasPromFin("4,5")                         -> 45
//   DecodificaExcepcion(" 3-EB  MATEMATICA4,0")   -> {" 3-EB  MATEMATICA", "4,0"}
//   ExaminaAlumno({asistencia 90, reprobadas 1, promedio 52, ...}, criterios)  -> {PA, "001"}

#include "data/promocion.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace kalmeo::students {

// --- Stored form -----------------------------------------------------------------------------------

// `NIVELES_CRIT`: the teaching type's three characters, then a pair per level of the type (the
// level's one character and "1" when the criterion applies to it, "0" when not).
struct NivelCriterio {
    QChar grado;
    bool aplica = false;
};
struct NivelesCriterio {
    QString codEns;
    std::vector<NivelCriterio> niveles;
};
QString CodificaNiveles(const NivelesCriterio& niveles);
// As many whole pairs as the text holds; a half pair at the end is dropped.
NivelesCriterio DecodificaNiveles(const QString& texto);

// The leading whole number of `ASIS_CRIT` ("85 %", "85%") or `NUM_NOTAS_DEF` ("01"); nullopt when the
// text does not begin with a digit.
std::optional<int> NumeroInicial(const QString& texto);
// `ASIS_CRIT` as the editor writes a picked value: the percentage, a blank and "%".
QString CodificaAsistencia(int porcentaje);
// `PROM_FIN` and `NOTA_RAMO_DEF`: "d,d" in tenths (45 for "4,5"); nullopt for any other form.
std::optional<int> DecimasPromFin(const QString& texto);
// Tenths as "d,d" (45 gives "4,5").
QString TextoPromFin(int decimas);
// A grade column's text as the server gives it ("6.5", "6") in tenths, further digits cut; nullopt
// for a text that is not a number.
std::optional<int> DecimasDeDecimal(const QString& texto);

// An exception line, `NOM_EXC`: the subject's label directly followed by the three-character least
// grade. A stored text shorter than three characters (a line saved with neither) reads as a label
// with an empty grade.
struct LineaExcepcion {
    QString etiqueta;
    QString nota;
    bool ninguno() const;  // the "none" line
};
QString CodificaExcepcion(const LineaExcepcion& linea);
LineaExcepcion DecodificaExcepcion(const QString& nomExc);
// The "none" line of a criterion without exceptions.
LineaExcepcion LineaNinguno();
// The label of a subject: a blank, the level, "-", the teaching type's short code, two blanks and the
// subject's name. The exceptions search looks for it without its leading blank.
QString EtiquetaSubsector(const QString& numGra, const QString& codDes, const QString& nomAsi);

// `COD_DEC`: the decree's four characters and "SI" (applies) or "NO" (listed, not chosen).
struct DecretoCriterio {
    QString codigo;
    bool aplica = false;
};
QString CodificaDecreto(const DecretoCriterio& decreto);
// From the last six characters; nullopt when the text is shorter than six.
std::optional<DecretoCriterio> DecodificaDecreto(const QString& codDec);

// One criterion as stored, with its lines, in the order the editor shows them.
using CriterioGuardado = data::CriterioPromocion;
// "001" for position 1; `COD_EXC` "01" for line 1.
QString CodigoCriterio(int posicion);
QString CodigoExcepcion(int linea);

// --- Selections ------------------------------------------------------------------------------------

// Whether the criterion applies to the teaching type and level: its first three characters are the
// type, and the pairs hold the level followed by "1".
bool CriterioSelecciona(const QString& nivelesCrit, const QString& codEns, const QString& grado);
// Whether a criterion's exception lines list the subject: a line contains the label (without its
// leading blank) exactly, character for character; "%" and "_" are plain characters.
bool ExcepcionLista(const std::vector<QString>& nomExc, const QString& etiquetaSinBlanco);
// The decree codes that apply to a course of type `codEns` and level `grado` (1 to 8) by position, as
// the final records read them: criteria of the type whose characters 2g+2 and 2g+3 are the level and
// "1", their "SI" codes, in the order given.
QStringList DecretosDelCurso(const std::vector<CriterioGuardado>& criterios, const QString& codEns, int grado);
// The criteria of a level in the order the examination takes them: automatic ones first, then those
// with exceptions, then by least average ascending (orders of the stored texts); stable otherwise.
void OrdenaCriterios(std::vector<CriterioGuardado>& criterios);

// --- The examination -------------------------------------------------------------------------------

// A student's measures in the year.
struct MedidasAlumno {
    double asistencia = 100;         // the excuse already applied
    int reprobadas = 0;              // failing final grades, religion and orientation left out
    int promedio = 0;                // general average in tenths, 0 without one
    QStringList etiquetasReprobadas; // labels of the subjects whose average is below 4,0 (every subject)
};

// A criterion as the examination reads it.
struct CriterioExamen {
    QString codCrit;
    bool automatico = false;  // PROM_AUTO exactly "SI"
    bool excepciones = false; // EXC_CRIT other than "0"
    int asistencia = 0;
    int notasDeficientes = 0;
    int promedioMinimo = 0;   // tenths
    std::vector<QString> lineas;
};
// Throws std::invalid_argument naming the criterion when a number cannot be read.
CriterioExamen CriterioParaExamen(const CriterioGuardado& c);

enum class ResultadoPromocion { Ninguno, Promovido, Reprobado };
struct ExamenAlumno {
    ResultadoPromocion resultado = ResultadoPromocion::Ninguno;
    QString codCrit;            // the criterion that promoted him, when promoted
    bool repruebaNota = false;  // to be marked as repeating by grades
};
ExamenAlumno ExaminaAlumno(const MedidasAlumno& m, const std::vector<CriterioExamen>& criterios);

// --- The student's measures from his rows -----------------------------------------------------------

// One `promedios` row of the student in the year, with what the review knows of its subject.
struct PromedioAlumno {
    QString codSec;
    QString codAsi;
    std::optional<int> nf;  // tenths; nullopt for NULL
    std::optional<int> pg;
    bool eximido = false;   // a row of `acta_alumexi` for the subject and year
    std::optional<QString> etiqueta;  // without its leading blank; nullopt without a `subsectores` row
};
// Religion (13) and orientation (22), as sector or subject code, whatever the zeros before them.
bool SubsectorExcluido(const QString& codSec, const QString& codAsi);

// How the general average is brought to tenths: rounded, halves away from zero, after 2004 at a
// school that does not cut; cut otherwise.
bool PromedioSeCorta(int anno, bool rbdTruncado);

// The failing count, the general average and the failing labels; `asistencia` is taken as given.
MedidasAlumno MedidasDePromedios(const std::vector<PromedioAlumno>& filas, double asistencia, bool corta);
// Below 85 with an excuse for the year: 85.
double AsistenciaPromocion(double porcentaje, bool excusado);

}  // namespace kalmeo::students
