#pragma once
// The payment gateway's debtor lists ("Archivo de carga para Upago"): the rows of the gateway's load
// workbook, thirteen columns in its load order, for the guardians with overdue monthly fees and
// unpaid rescheduled instalments ("Listar apoderados") or for the unpaid academy inscriptions
// ("Academias").
//
//   const AjustesCargaUpago a = ajustesCargaUpago(cn);
//   const ListaUpago l = ListaApoderadosUpago(a, cn);     // the campus's variant, by cfg CODVQ
//   LlenaGrillaUpago(l, *grilla, true);                    // common/ui side
//
// The campus whose fees are in UF (QRA001) lists seven selections of its own: monthly fees with
// nothing credited, paid by coupon book, of 2022 to 2026, and the reschedulings of 2023 and 2024;
// every other campus seven selections of pesos owing more than the threshold, of 2020 to 2026.
// Each selection groups a guardian's students by month (amounts summed; the due date and campus of
// the month's earliest detail), and names a due date D1 (concept "1 de 11"), D2 (description
// "1 de 11") and D3 ("1 de 11" in the label, due date "05-03-" and its year). The years, dates and
// thresholds are campus settings (cfg, agno '') with the program's values as defaults:
//
//   CorreoDefectoUpago       "QRA001=pagos@x.cl;QRB001=..." the e-mail of a guardian without a usable
//                            one, per campus (none elsewhere)
//   CelularDefectoUpago      the mobile number of a guardian without a usable one ("569" and 8 digits)
//   RutsExentosPagare        guardians the 2022 IOU exclusion does not exclude, separated by commas
//   UpagoReglaUF1 .. 7       "year,D1,D2,D3" of each selection of the UF campus
//   UpagoRegla1 .. 7         the same for the other campuses
//   UpagoUmbral              the other campuses list a detail owing more than this (20000)
//   UpagoAnnoActivos         year of the course places that keep a guardian's oldest debts listed (2023)
//   UpagoAnnoCurso           year of the course places the oldest selections ask for (2024)
//   UpagoAnnoAcademias       year of the academy inscriptions (2026)
//   UpagoVencimientoAcademias  the academy rows' due date ("2026-04-30")
//
// The stored e-mail addresses are not changed: the list takes each one with "ñ" as "n" and without
// blanks. Off the UF campus the listing first rebuilds the guardian-type table (tipo_apoderado_upago.h)
// and adds its code as a fourteenth column "Tipo" to each overdue row; the workbook keeps A to M.
// The work tables are the connection's own (TEMPORARY), so two workstations listing at once do not
// meet. A listing sends a fixed number of statements whatever the guardians.

#include "platform/database.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

namespace kalmeo::finance {

inline constexpr int kColumnasUpago = 13;

// One selection's year and its three dates.
struct ReglaUpago {
    int agno = 0;
    QDate d1, d2, d3;
};

struct AjustesCargaUpago {
    QString campus;                         // cfg CODVQ
    QHash<QString, QString> correoPorCampus;
    QString celular;
    QStringList rutsExentosPagare;
    std::array<ReglaUpago, 7> reglasUF;
    std::array<ReglaUpago, 7> reglas;
    qint64 umbral = 20000;
    int annoActivos = 2023;
    int annoCurso = 2024;
    int annoAcademias = 2026;
    QDate vencimientoAcademias{2026, 4, 30};

    QString correo(const QString& campus) const { return correoPorCampus.value(campus); }
};

// The program's values (the campus code empty).
AjustesCargaUpago AjustesCargaUpagoPorDefecto();
// Parses one "year,D1,D2,D3" setting; nullopt when it is not one.
std::optional<ReglaUpago> LeeReglaUpago(const QString& texto);
// The settings of the campus, the campus code included. A rule setting that is not one raises
// ErrorFinanzas 13, naming it.
AjustesCargaUpago ajustesCargaUpago(platform::Connection& cn);

// Whether the campus lists in UF with its reschedulings (QRA001).
bool CampusUpagoUF(const QString& campus);

// The list: the column names (the grid's headings come from them) and the rows; a null cell is
// one the database gave as NULL (a guardian without a mobile number).
struct ListaUpago {
    QStringList columnas;
    std::vector<std::vector<std::optional<QString>>> filas;
    int sentencias = 0;   // statements sent (the benchmark's count)
};

// "Listar apoderados" of the campus of `a` (a.campus decides the variant).
ListaUpago ListaApoderadosUpago(const AjustesCargaUpago& a, platform::Connection& cn);
// "Academias".
ListaUpago ListaAcademiasUpago(const AjustesCargaUpago& a, platform::Connection& cn);

// The e-mail and mobile columns of a list row, from the stored values (the list's SQL says the same).
QString CorreoUpago(const std::optional<QString>& email, const QString& porDefecto);
std::optional<QString> CelularUpago(const std::optional<QString>& cel, const QString& porDefecto);

}  // namespace kalmeo::finance
