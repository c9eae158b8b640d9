#pragma once
// The applications list's three prints: the pre-assignment list (the grid as it shows), the
// reception book and the communications to the guardians of the year's holders. Each stages its
// rows in the scratch file KalTemp.mdb in one transaction (a failure leaves no file to print from),
// and only then is its report started; the book and the communications leave their `becas_log` row.
//
// The window asks which share to print (Form_msgbox) and passes the answer: the share reaches the
// statement as a bound value, never as text of the statement.

#include "common/establecimientos.h"
#include "platform/database.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <vector>

namespace kalmeo::finance {

// What the share dialog answered.
enum class EleccionBeca { Cien, Cincuenta, Todas, Cancelada };

// The condition text the list window keeps showing in its hidden label for an answer
// (" AND asignada = 100 ", " AND asignada = 50 ", " "); empty for a cancelled dialog.
QString CondicionBeca(EleccionBeca eleccion);

// A report ready to start: the preview's title, the template as the windows name it (under the
// program folder) and the formula slots from 0.
struct PedidoInformeBecas {
    QString titulo;
    QString plantilla;
    QStringList formulas;
};

// --- The pre-assignment list -----------------------------------------------------------------

// The grid's header row and data rows, as texts, in display order.
struct HojaListado {
    QStringList cabecera;
    std::vector<QStringList> filas;
};

// The rows of `becas2` (the header, one row) and of `becas1` (the data rows), C1 to C18 each: the
// name always as text, every other cell as its text when the number it begins with is not zero and
// as NULL otherwise; the columns past the grid's NULL.
std::vector<QVariantList> FilasBecas2(const HojaListado& hoja);
std::vector<QVariantList> FilasBecas1(const HojaListado& hoja);

// What the list's options say when it prints.
struct OpcionesListado {
    int agno = 0;
    QString media, niuna, completa;  // the three counts as the summary labels show them
    bool porCurso = false;
    QString grado, letra, nivel;     // the course combos' texts in course mode
    bool socioeconomica = true;      // the type option "Socioeconómica"; any other prints "Excelencia Académica"
    enum Filtro { Todos, ConBeca, SinBeca } filtro = Todos;
};

// Recreates the scratch file with `becas1` and `becas2` filled from the grid and returns the list's
// report ("Listado de Preasignacion de Beca <year>").
PedidoInformeBecas PreparaListado(const QString& rutaTemporal, const HojaListado& hoja, const OpcionesListado& opciones,
                             const common::DatosEstablecimiento& colegio);
// The list's formula slots 0 to 9 (0 to 2 empty when the school has no row).
QStringList FormulasListado(const OpcionesListado& opciones, const common::DatosEstablecimiento& colegio);

// --- The reception book and the communications ------------------------------------------------

// A holder of the year as the two documents print it.
struct BecaAsignada {
    QString run;
    QString nombre;       // paternal and maternal surnames and given names
    QString curso;        // the course in the working year: "3 A EB"; a blank when none
    QString cursoBeca;    // the course in the scholarship's year; a blank when none
    QString becapostula;
    int agno = 0;
    int asignada = 0;
};

// The year's applications granted a share (the one chosen, or both), of students with an applicant
// record, in the order of their working-year course and share.
std::vector<BecaAsignada> LeeBecasAsignadas(int agno, int agnoTrabajo, EleccionBeca eleccion, platform::Connection& cn);

// "el día 5 de Marzo de 2025".
QString TextoPresentacion(const QDate& fecha);
// The empty lines after n holder lines: the last page of 26 completed and one more page of 26.
int LineasVaciasLibro(int holders);

// `Detalles` rows, C1 to C19 each.
std::vector<QVariantList> FilasComunicado(const std::vector<BecaAsignada>& becas, const QDate& presentacion);
std::vector<QVariantList> FilasLibroRecepcion(const std::vector<BecaAsignada>& becas);

// Recreates the scratch file with `Detalles` holding the rows, in one transaction.
void EtapaDetalles(const QString& rutaTemporal, const std::vector<QVariantList>& filas);

// The two documents' reports: the school's three formulas and their titles.
PedidoInformeBecas InformeComunicados(int agno, const common::DatosEstablecimiento& colegio);
PedidoInformeBecas InformeLibro(int agno, const common::DatosEstablecimiento& colegio);

// The log row of a print, "IMPRIMIR COMUNICADO" or "IMPRIMIR LIBRO", for the year.
inline const QString kAccionComunicado = QStringLiteral("IMPRIMIR COMUNICADO");
inline const QString kAccionLibro = QStringLiteral("IMPRIMIR LIBRO");
void RegistraImpresion(int agno, const QString& accion, platform::Connection& cn);

}  // namespace kalmeo::finance
