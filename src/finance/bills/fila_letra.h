#pragma once
// The bill row: one bill of exchange as a generation run hands it to the bills list, and as the
// print and the reprint read it back. Both grids of the list show the same 24 cells of it; the cells
// are only its picture, the row itself travels whole.

#include <QDate>
#include <QString>
#include <QStringList>

#include <vector>

namespace kalmeo::finance {

inline constexpr int kColumnasFilaLetra = 24;

struct FilaLetra {
    int item = 0;                 // "Item": the run's row number
    qint64 folio = 0;             // "Folio": the physical folio, the pre-printed form's number
    QString rutAceptante;         // "Rut Aceptante"
    QString nombreAceptante;      // "Nombre Aceptante"
    QDate vencimiento;            // "Vencimiento": 10 June, September or December of the year
    int agno = 0;                 // "Año"
    qint64 valor = 0;             // "Valor": whole pesos (a UF bill is converted on paper only)
    QString domicilio;            // "Domicilio": the acceptor's address
    QString comuna;               // "Comuna": the acceptor's commune, by name
    QString ciudad;               // "Ciudad": the commune's province
    QString rutAlumno;            // "Rut Alumno": the student whose account carries the bills
    QString nombreAlumno;         // "Nombre Alumno"
    QString rutApoderado;         // "Rut Apoderado"
    QString nombreApoderado;      // "Nombre Apoderado"
    QString clave;                // "Clave Letra": empty until the bill is stored
    int x = 0;                    // "x": the bill's number in its series, 1 to 3
    int de = 3;                   // "de": the series' size
    qint64 folioInterno = 0;      // "Folio_Int": 0 while not stored (shown empty)
    int nMesIni = 0;              // "NMesIni": first fee month, 3 = March … 12 = December
    int nMesFin = 0;              // "NMesFin"
    QDate fechaEmision;           // "Fec_emis"
    QString colegio;              // "Colegio": the campus code
    bool impresa = false;         // printed by this list's run (a second press leaves it)
    // From a mass run: the store also re-checks, under its lock, that the student's enrolment of the
    // year is still active, not withdrawn and not renounced, and that the acceptor still has a row.
    bool masiva = false;
    // A new bill drawn from the fee plan: the fee months it asks for, what was paid of them, what
    // they cost and the plan's monthly total when it was proposed, which the store reads again (a
    // month paid or priced again meanwhile leaves the bill unstored).
    std::vector<int> mesesPlan;
    qint64 abonadoPlan = 0;
    qint64 netoMesesPlan = 0;
    qint64 totalMensualPlan = 0;

    bool guardada() const { return folioInterno > 0; }
};

// Where a generation run hands its bills: the bills list window, or a test's list.
class DestinoLetras {
public:
    virtual ~DestinoLetras() = default;
    virtual void IniciaCorrida() = 0;                             // a new run: both lists emptied
    virtual void Lista_Letra(const FilaLetra& nueva) = 0;         // a new bill, to print
    virtual void Lista_LetraRep(const FilaLetra& guardada) = 0;  // a live bill already stored
};

// The state of one generation run of the bills window: its campus and its row counters, which
// number the rows of each list from 1.
struct CorridaLetras {
    QString ColegioLetras;
    int NumLetrasNuevas = 0;
    int NumLetrasExistentes = 0;
    // One line per guardian whose new bills ask less than the plan's months because some were paid
    // already (at the desk, by coupon): the months paid and the bills lowered or left out.
    QStringList pagados;
};

// The 24 cells in the grids' order: the amount with its thousands, other numbers without
// separators, month names for columns 5 and 6 (empty outside 1 to 12), the due date as yyyy-MM-dd,
// the issue date as yyyy/MM/dd.
QStringList CeldasFilaLetra(const FilaLetra& fila);

// The key a stored bill goes by on paper and in the grids: 1234-567:2014-QRA001.
QString ClaveLetra(qint64 folioFisico, qint64 folioInterno, int agno, const QString& colegio);

}  // namespace kalmeo::finance
