#pragma once
// What the bill annulment window reads and does: the stored bills of a range of physical folios or
// of one guardian, whatever their state, year or campus, with the guardian's and the student's
// names; the guardians with bills its pick lists offer; and the annulment of one listed bill with
// its audit row. Each search is one query, so a long list costs what its rows cost.

#include "platform/database.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace kalmeo::finance {

// One stored bill as the annulment grid shows it: the cells are the database's values as text, a
// value it does not give (no guardian or student row, a NULL) an empty cell.
struct LetraEstado {
    QString folio;       // "Folio": `folio_fisico`
    QString runApo;      // "Rut apoderado"
    QString nombreApo;   // "Nombre apoderado": names and surnames joined by single blanks
    QString vencimiento; // "Vencimiento": `fecha_letra`, yyyy-MM-dd
    QString agno;        // "Año"
    QString valor;       // "Valor": whole pesos
    QString runAlu;      // "Rut Alumno"
    QString nombreAlu;   // "Nombre Alumno"
    QString estado;      // under "Clave Letra": 'V' live, 'A' annulled
    qint64 folioInterno = 0;  // "Folio_Int"
    QString colegio;     // "Colegio"

    bool anulada() const { return estado == QLatin1String("A"); }
};

inline constexpr int kColumnasLetrasEstado = 11;
// Cell `col` (0 to 10) of the grid's row of the bill.
QString CeldaLetraEstado(const LetraEstado& letra, int col);

// Every bill whose physical folio lies in [desde, hasta], by folio (then internal folio); none
// when desde > hasta.
std::vector<LetraEstado> BuscaLetrasPorFolio(qint64 desde, qint64 hasta, platform::Connection& cn);
// Every bill of the guardian, by year (then internal folio).
std::vector<LetraEstado> BuscaLetrasApoderado(const QString& runApo, platform::Connection& cn);

// A folio bound as typed: a whole number of digits only (blanks around it allowed); nullopt for
// anything else, empty text included.
std::optional<qint64> FolioEntero(const QString& texto);

// A guardian the name list offers: the entry's text and the RUT behind it, so that two namesakes
// stay two guardians.
struct ApoderadoConLetras {
    QString rut;
    QString nombre;  // first surname, blank, second surname, blank, names
};
// The guardians with at least one stored bill (any state, year or campus) whose name text begins
// with `inicio`, by surnames and names.
std::vector<ApoderadoConLetras> ApoderadosConLetrasPorNombre(const QString& inicio, platform::Connection& cn);
// The RUTs of the guardians with bills that begin with `inicio`, by surnames and names.
QStringList RutsApoderadosConLetras(const QString& inicio, platform::Connection& cn);
// The guardian's name text as the name list writes it; empty without a row.
QString NombreApoderadoLetras(const QString& rut, platform::Connection& cn);

enum class ResultadoAnulaLetra {
    Anulada,    // annulled now, with its audit row
    YaAnulada,  // annulled meanwhile elsewhere (or gone): nothing written
};
// Annuls the listed bill if it is still live, with its audit row ("Anular Boleta", folios 0), in
// one transaction.
ResultadoAnulaLetra AnulaLetraListada(const LetraEstado& letra, platform::Connection& cn);

}  // namespace kalmeo::finance
