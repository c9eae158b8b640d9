#pragma once
// The older collection-letter run: for the courses chosen, the guardians who owe on the legacy
// instalments (anualidad_x_apo, paid through pagos), how many of the instalments due up to a
// reference month are not fully paid, and the letter text (comunicados) each one gets.

#include "data/comunicados.h"
#include "platform/database.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace kalmeo::finance {

// What a guardian owes on the instalments that count for the month: those due in a month before M,
// or up to M itself with `incluyeMes` (the year plays no part; one without a due date never counts).
// "A Pagar" sums their amounts, "Pagado" their payments, and the unpaid ones are those whose
// payments fall short of the amount.
struct DeudaLegado {
    qint64 aPagar = 0;
    qint64 pagado = 0;
    int impagas = 0;
};
// Each guardian's debt for the month, summed on the server in a fixed number of reads; a guardian
// with no instalment that counts is absent.
QHash<QString, DeudaLegado> LeeDeudasLegado(const QStringList& ruts, int mes, bool incluyeMes, platform::Connection& cn);
// The number of the guardian's unpaid instalments for the month.
int CuotasenMora(const QString& rut, int mes, bool incluyeMes, platform::Connection& cn);

// The reference months of the list, "Febrero" (2) to "Diciembre" (12): entry i is month i + 2.
QStringList MesesReferenciaLegado();
// The label the letters carry: the chosen month with "Incluir este Mes", else the one before it
// ("Febrero" stays "Febrero").
QString EtiquetaMesReferencia(int indice, bool incluyeMes);

// "KºB" for kinder levels, "1ºA EB" for the rest (a type other than K, PK, EB and EM reads like EB).
QString TextoCursoLegado(const QString& codDes, const QString& numGra, const QString& letCur);

struct CursoLegado {
    QString numGra;
    QString letCur;
};
QStringList TiposEnsenanzaLegado(platform::Connection& cn);
QString CodigoTipoEnsenanza(const QString& desEns, platform::Connection& cn);
std::vector<CursoLegado> CursosTipoEnsenanza(const QString& codEns, platform::Connection& cn);

struct SeleccionCartasLegado {
    QString codEns;
    std::vector<CursoLegado> cursos;  // the chosen ones
    int mes = 0;                      // 2 to 12
    bool incluyeMes = true;
    QString anno;  // the working year, for the family head
};

// A guardian of the run. Each guardian comes once, with the course of the family head (the order
// the eldest check uses: teaching type, grade, latest birth) among the guardian's students joined
// by enrolment and course, and only when that student's course is one chosen; a scholarship
// student never heads a row.
struct FilaCartaLegado {
    QString curso;
    QString rut;
    QString nombre;
    DeudaLegado deuda;
};
std::vector<FilaCartaLegado> ApoderadosCartasLegado(const SeleccionCartasLegado& sel, platform::Connection& cn);

// A text from a row of "SELECT codigo, descripcion, titulo, cuerpo, pie, cuotas_mora".
data::Comunicado ComunicadoDeFila(const platform::RecordSet& rs, qsizetype fila);
// The letter texts in the order the table gives them (the letter-type list), and one by its code.
std::vector<data::Comunicado> TextosCartasLegado(platform::Connection& cn);
std::optional<data::Comunicado> LeeComunicado(const QString& codigo, platform::Connection& cn);
// The automatic letter: the first text whose number of overdue instalments is n.
std::optional<data::Comunicado> CartaAutomatica(const std::vector<data::Comunicado>& textos, int n);

}  // namespace kalmeo::finance
