#pragma once
// The application statistics by course: the exam-date choice shared by the statistics and the
// register of applicants, the counts by grade, shift, sex and final situation, their staging in
// KalTemp.mdb (`Contenido`, `Totales`) and the HTML bulletin written from that staging.
//
//   const SeleccionEstadistica s = ...;               // what the frame's boxes hold
//   const auto rango = RangoSeleccion(s);             // nullopt: "Faltan opciones por seleccionar"
//   const TablaEstadistica t = CuentaEstadisticas(cn, s.tipoEnsenanza, s.anno, *rango);
//   EtapaEstadisticas(t, rutaKalTemp);                // then the bulletin may read it

#include "admin/correo.h"
#include "platform/database.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

namespace kalmeo::students {

// The first year of the year lists of the admission statistics, the ranking and the desertions:
// `cfg` PrimerAnnoEstadisticas, 2005 when unset.
int PrimerAnnoEstadisticas(platform::Connection& cn);

// The kinds of exam-date search, by the index of their option buttons.
enum class BusquedaFecha { Ninguna = -1, Unica = 0, Automatica = 1, Manual = 2 };

inline constexpr char kTodasLasFechas[] = "Todas";
inline constexpr char kFaltanOpciones[] = "Faltan opciones por seleccionar";

// What the date controls of a frame hold.
struct SeleccionFechas {
    BusquedaFecha busqueda = BusquedaFecha::Ninguna;
    QStringList listaUnica;       // the single-date list: "Todas", then dd-mm-yyyy texts
    QString elegidaUnica;         // the text of the single-date list (empty: nothing picked)
    bool hastaEstaFecha = false;  // "Consultar desde el primer examen ... hasta esta fecha"
    QString del, al;              // the automatic range's texts (dd-mm-yyyy, or "0000-00-00")
    QDate desde, hasta;           // the manual pickers
};

// The exam days counted, both inclusive, as the yyyy-mm-dd texts the statements compare
// date_format(vii_hor_eval, '%Y-%m-%d') with; the zero date stays "0000-00-00".
struct RangoExamen {
    QString inicio;
    QString fin;
    bool operator==(const RangoExamen&) const = default;
};

// The range the chosen search gives, or nullopt while it lacks its dates. "Todas" with no date
// listed after it also gives nullopt (there is no exam to count).
std::optional<RangoExamen> RangoFechas(const SeleccionFechas& s);

// The statistics frame's selection: complete when the teaching type, the year and a printer are
// chosen and the search has its dates. nullopt answers "Faltan opciones por seleccionar".
struct SeleccionEstadistica {
    QString tipoEnsenanza;
    QString anno;
    QString impresora;
    SeleccionFechas fechas;
};
std::optional<RangoExamen> RangoSeleccion(const SeleccionEstadistica& s);

// A dd-mm-yyyy list text as yyyy-mm-dd; "0000-00-00" stays itself; empty for anything else.
QString FechaListaSql(const QString& texto);

// The exam days of a year's applications to a teaching type (given by its description), as the
// lists show them (dd-mm-yyyy), in calendar order, from `desde` (yyyy-mm-dd) on when given.
// `conNulas` counts the days with no exam date, which no list shows.
struct FechasExamen {
    QStringList fechas;      // the zero date as "0000-00-00"
    bool hayFilas = false;   // the query found any application, dated or not
};
FechasExamen LeeFechasExamen(platform::Connection& cn, const QString& anno, const QString& desEns,
                             const QString& desde = {});
// The single-date list of that answer: "Todas" first when there is any row, the zero date left out.
QStringList ListaFechaUnica(const FechasExamen& f);

// --- The counts --------------------------------------------------------------------------------

// The six groups of three counts (H, M, T): inscribed, accepted, pending, rejected, absent,
// enrolled.
using Cuentas = std::array<int, 18>;

struct FilaEstadistica {
    QString etiqueta;  // "1 MAÑANA" (grade, blank, shift cut to ten), or "Subtotales"
    Cuentas cuentas{};
    bool subtotal = false;
    int grado = 0;
    QString jornada;  // the shift's description, cut
};

struct TablaEstadistica {
    QString desEns;
    QString codEns;
    QString anno;
    RangoExamen rango;
    int gradoMaximo = 0;
    QStringList jornadas;  // descriptions, cut to ten, in the report's order
    std::vector<FilaEstadistica> filas;
    Cuentas totales{};
};

// Counts one teaching type's applications of a year examined within the range: two grouped
// statements (applications by situation; enrolments) in place of twelve per row. Rows come out in
// drawing order, a "Subtotales" row after each grade's shifts. A highest grade that is no number
// throws std::runtime_error with the program's message.
TablaEstadistica CuentaEstadisticas(platform::Connection& cn, const QString& desEns, const QString& anno,
                                    const RangoExamen& rango);

// Recreates KalTemp.mdb at `ruta` with `Contenido` (every row) and `Totales` (the totals row),
// filled in one transaction; a table without rows stages nothing and leaves the file as it was.
// Returns whether it staged.
bool EtapaEstadisticas(const TablaEstadistica& t, const QString& ruta);

// What the bulletin reads back: each staged row's 19 cells as text (a NULL as empty), and the 18
// totals.
struct EtapaLeida {
    std::vector<QStringList> contenido;
    QStringList totales;
};
// nullopt when the file or either table is gone, or `Totales` has no row.
std::optional<EtapaLeida> LeeEtapaEstadisticas(const QString& ruta);

// --- The bulletin --------------------------------------------------------------------------------

inline constexpr char kArchivoBoletin[] = "Bol_EstIns.htm";

struct AjustesBoletin {
    QString carpeta;            // where Bol_EstIns.htm goes
    QString annoTitulo = QStringLiteral("2004");
};
// [Estadisticas] CarpetaBoletin (default the user's documents folder) and AnnoBoletin (default
// "2004") of KALMEO.INI.
AjustesBoletin LeeAjustesBoletin();

// The bulletin's lines (without line ends). The school's name and the row labels are escaped for
// HTML; a row whose position is a multiple of three is grey, the others light blue.
QStringList LineasBoletin(const QString& nombreColegio, const EtapaLeida& etapa, const QDateTime& ahora,
                          const QString& annoTitulo);

// Writes the lines as Bol_EstIns.htm in the folder (Windows-1252, CR LF, the old file replaced only
// by a whole new one) and returns its path. Throws platform::FileError, the old bulletin kept.
QString EscribeBoletin(const QString& carpeta, const QStringList& lineas);

// The first row's `nom_est`, as the bulletin takes it (empty without rows).
QString NombreColegioBoletin(platform::Connection& cn);

// The mail settings after a bulletin: correo.cfg read (a file not in its shape counts as empty),
// the attachment named Bol_EstIns.htm, written back, and the panel open in the settings in force.
struct CorreoBoletin {
    admin::Correo correo;
    bool archivoInvalido = false;  // the file held a line not in its shape: the user is told
};
// Throws platform::FileError when correo.cfg can't be written.
CorreoBoletin PreparaCorreoBoletin(const QString& rutaCfg);

}  // namespace kalmeo::students

namespace kalmeo::students {

// The user may still open the menu item (by its privilege, or as an administrator): the windows of
// these reports check it again when they open, whatever opened them.
bool AccesoMenuAdmision(const QString& menu);
// The menu item of each mode of the statistics window.
QString MenuDeModoEstadPost(const QString& modo);

}  // namespace kalmeo::students

namespace kalmeo::students {

// The lists the frames fill on opening: teaching types by `ord_ens`, the application years in
// ascending order, the shifts.
QStringList DescripcionesEnsenanza(platform::Connection& cn);
QStringList AnnosPostulacion(platform::Connection& cn);
QStringList DescripcionesJornada(platform::Connection& cn);

// The printers offered: the system's, or the PDF file when it has none, so the selection can be
// completed.
inline constexpr char kImpresoraPdf[] = "Archivo PDF";
QStringList ImpresorasOfrecidas(const QStringList& delSistema);

}  // namespace kalmeo::students
