#pragma once
// The evaluation sheet of a course is one component with a profile per kind: the personal
// development report ("Informe de Desarrollo Personal y Social", tables `desaper_*`, teaching types
// 110 and 310) and the current pre-school evaluation ("Evaluación de Pre-Basica", tables `preeval_*`,
// every other teaching type). A profile is plain data; what changes with the campus is looked up in
// small dispatch tables by the campus code (`cfg` CODVQ, read where it is used).
//
// Also here, as pure functions tested from tables: the remark splitter of the prints, the print
// templates and formulas, the campus name printed, and the lines of the social-risk list.

#include "data/evaluaciones.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <utility>
#include <vector>

namespace kalmeo::academic {

// How a load or a save tests a user's own course: any of the user's courses of the year, or only
// the first of them in `cursos` key order (as the earlier generations did).
enum class PruebaCurso { Todos, Primero };

// Which courses a plain teacher sees in the selection lists (loading and saving always demand the
// user's own course unless the role is "#UTP#" or "#ADM#").
enum class ListasPropias {
    ProfesorODocente,        // role "#PRO#" or `cargo_usu` "DOCENTE": the teaching types of the own courses
    DocenteSinPrebasica,     // `cargo_usu` "DOCENTE" and `prebasica` not 1: only the own courses
};

struct PerfilHoja {
    data::Familia familia = data::Familia::Desarrollo;
    QString ventana;           // the window's registered name
    QString titulo;            // its caption
    bool soloBasicaMedia = true;  // true: 110 and 310 only; false: every type but those
    ListasPropias listas = ListasPropias::ProfesorODocente;
    // The save's refusals of a user who heads no course of the year, and of one who does not head
    // the chosen course (the load always says "revisar").
    QString sinCursosAlGrabar;
    QString otroCursoAlGrabar;
    bool editorLibre = true;          // the cell editor takes typed text (else only its entries)
    bool pasoDefecto = true;          // "Grabar" fills the course's empty values of both periods
    bool preguntaAlCerrar = true;     // closing the window asks whether to save
    bool cierreExigeObservacion = false;  // "Cerrar Informe" also wants every remark
    QStringList fuentes;              // the print's font-size options, the middle one chosen first
    QString botonAnteriores;          // caption of the earlier reports' button; empty: none
    // The window that button opens; empty: by campus, the second generation at QRA001 and the first
    // elsewhere. With `anterioresCierra` the sheet closes itself after opening it.
    QString ventanaAnteriores;
    bool anterioresCierra = false;
    QString periodoInicial = QStringLiteral("Primer Semestre");
    bool botonAbrir = true;           // "Abrir Informe" for the users allowed to reopen
    // A save writes every sheet it stores open, so the next save of a closed course reopens it
    // (the earlier generations); otherwise a stored sheet keeps its state.
    bool reabreAlGrabar = false;
    PruebaCurso cursoAlCargar = PruebaCurso::Todos;
    PruebaCurso cursoAlGrabar = PruebaCurso::Todos;
    // The grid has a row per item type at least; the rows beyond the students hold no student and
    // take no typing.
    bool filasSinAlumno = false;
    // "Cerrar Informe" wants a loaded course (else it would close the course the lists name unseen).
    bool cierreExigeCarga = false;
};

const PerfilHoja& PerfilDesarrollo();
const PerfilHoja& PerfilPreescolar();
// The earlier pre-school evaluations: the first generation (reports up to 2019), the semester
// variant of QRK001 and the second generation of QRA001 (2014 to 2018).
const PerfilHoja& PerfilPreEval();
const PerfilHoja& PerfilPreSemestre();
const PerfilHoja& PerfilPreEval2();
// The profile of a sheet window by its registered name; nullptr for another name.
const PerfilHoja* PerfilDeVentana(const QString& ventana);

// 1 for "Primer Semestre", 2 for any other text.
int PeriodoDeTexto(const QString& texto);
// The leading number of a grade text, 0 without one.
int NumeroGrado(const QString& texto);

// The name a load writes into the empty cells at this campus and teaching type; empty: none.
QString DefectoAlCargar(const PerfilHoja& p, const QString& campus, const QString& codEns);
// The name a double-click proposes for an item cell.
QString DefectoDobleClic(const PerfilHoja& p, const QString& campus, const QString& codEns);
// The code "Grabar" writes into the course's empty values; empty: none.
QString CodigoPorDefecto(const PerfilHoja& p, const QString& codEns);

// The remark cut into the four print lines: the first ends with the blank it was cut at (looked for
// from position 145 down to 129), the others leave it out; without a blank a line takes 145
// characters. What lies beyond the fourth line is not printed.
std::array<QString, 4> CortaObservacion(const QString& texto);
// Each CR LF of a remark becomes one blank, so that the words on both sides stay apart.
QString UneLineas(const QString& texto);
// The campus name printed: the long name of the Tolvena campus is printed as "Tolvena".
QString NombreCampusImpreso(const QString& nombre);

// Personal development templates (file names without folder and extension); empty: no report.
QString PlantillaCursoDesarrollo(const QString& codEns, int grado, const QString& campus, bool pequena);
QString PlantillaReimpresion(const QString& codEns, int grado, const QString& campus);
QString PlantillaHojaAlumno(const QString& codEns, int grado);
QString PlantillaJuntos(const QString& codEns, int grado);
QString PlantillaVistaCurso(const QString& codEns, int grado);

// The pre-school print: template by campus and font ("Grande", "Normal", "Pequeño") and its formula
// slots (index, "name = 'value'").
QString PlantillaPreescolar(const QString& campus, const QString& fuente);
std::vector<std::pair<int, QString>> FormulasPreescolar(const QString& campus, const QString& codEns,
                                                        const QString& textoPeriodo, int anno, const QString& letra,
                                                        const QString& establo);

// Whether the sheet shows its font-size choice at this campus.
bool MuestraFuentes(const PerfilHoja& p, const QString& campus);
// The earlier generations' print: template by campus and font ("Normal", "Pequeño") and its formula
// slots in the order the report takes them (1, 10, 2).
QString PlantillaPreEvalAnterior(const PerfilHoja& p, const QString& campus, const QString& fuente);
std::vector<std::pair<int, QString>> FormulasPreEvalAnterior(const PerfilHoja& p, const QString& campus,
                                                             const QString& establo);
// Completed years on `referencia`: a birthday falling on its month and day counts as completed.
int EdadIngreso(const QDate& nacimiento, const QDate& referencia);

// A value as a text literal of the report's formula language.
QString LiteralFormula(const QString& valor);

// One line of the social-risk list as the RUT stored: eight digits, a dash, the check character; a
// nine-character line (a seven-digit RUT) gets its leading zero. Empty: the line holds no RUT.
QString RutDeLineaRiesgo(const QString& linea);

// The item types of personal development, in the order of the format tabs, with their captions.
struct TipoItem {
    QString codigo;
    QString pestana;     // format tab caption
    QString nombre;      // the new-item window's name
    QString corto;       // the student window's caption
};
const std::vector<TipoItem>& TiposDesarrollo();
// The four tabs of the student window for a teaching type.
QStringList TiposAlumno(const QString& codEns);
// The student window's fixed names of the scale codes; empty for another code.
QString NombreValorDesarrollo(const QString& codigo);

// The pre-school ambits, each a format editor with its item types.
struct AmbitoPreescolar {
    QString ventana;
    QString titulo;
    std::vector<std::pair<QString, QString>> tipos;  // code, tab caption
};
const std::vector<AmbitoPreescolar>& AmbitosPreescolar();
// The item add dialog's name of a pre-school type; empty for another code.
QString NombreTipoPreescolar(const QString& tItem);

// The earlier generations' ambit editors, each with its item types on tabs; some tabs are shown
// only at QRA001, or everywhere but there, and one takes another caption there.
struct TipoAmbito {
    QString codigo;
    QString pestana;
    QString nombre;     // the item dialog's heading
    QString campus;     // "": always shown; "QRA001": only there; "!QRA001": everywhere but there
    QString pestanaEn;  // the caption at QRA001 when it differs (empty: the same)
};
struct AmbitoAnterior {
    data::Familia familia;
    QString ventana;
    QString titulo;
    std::vector<TipoAmbito> tipos;
};
const std::vector<AmbitoAnterior>& AmbitosAnteriores();
// The ambit editor of an item type of a family; nullptr when none holds it.
const AmbitoAnterior* AmbitoDeTipo(data::Familia f, const QString& tItem);
// The item dialog of a family: window name and caption.
std::pair<QString, QString> DialogoItemAnterior(data::Familia f);

}  // namespace kalmeo::academic
