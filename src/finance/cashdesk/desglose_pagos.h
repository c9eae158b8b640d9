#pragma once
// The matching of a download's reported payments with the fee plan (Desglosa): one receipt line
// per live fee detail of each of the guardian's students for the paid month, a new folio for each
// unpaid one, the group closed on its last line with its total, the amount paid and the bank
// coupon, and every mismatch as an anomaly text. Payments of 2004 are matched against the legacy
// year's fee model; earlier years are passed over. A payment for a month that had nothing left to
// pay is no payment of it: an anomaly naming the guardian, the month and the amount, its lines "Por
// devolver" and out of the totals, the money kept as the guardian's to return. It reads only,
// through a reader the tests replace; the window keeps those payments afterwards:
//
//   LectorPlanBD lector(cn);
//   const ResultadoDesglose r = Desglosa(pagos, parametros, lector, [&](int i) { avance(i); });
//   for (const QString& a : r.anomalias) Log_AddAnotacion(a, true);
//   GuardaPagosSinDeuda(r.pagosSinDeuda, cn);

#include "common/dinero.h"
#include "finance/cashdesk/boletas_masivas.h"
#include "finance/coupons/cupones.h"
#include "finance/ledger/mensualidades.h"
#include "platform/database.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <optional>
#include <set>
#include <utility>
#include <vector>

namespace kalmeo::finance {

// One reported payment as the download keeps it.
struct PagoInformado {
    QString rutCli;
    QString cabBol;     // empty for an automatic debit (P.A.C.)
    QString numCup;
    QDate recaudacion;  // fech_rec
    QDate vencimiento;  // fech_ven as reported
    common::Pesos monto;
    common::Pesos montoTotal;
    QString convenio;
    QString origen;
    QString colegio;    // campus of the guardian's fee month with that due date and amount
    bool pac = false;
    QString mesAbonado; // P.A.C. only
};

struct AlumnoMensualidad {
    QString rutAlu, nombreApo, nombreAlumno;
};

// A student of the 2004 group table.
struct FilaGrupo2004 {
    QString rutAlu;
    common::Pesos aPagar, exencion;
    QString tipoEns;
    QString rutApo, nombreApo, nombreAlumno, curso;
    common::Pesos arancel;  // the type's monthly list fee, 0 without a row
};

// A row of the 2004 student query, in the query's order: the row as the group table lists it (its
// amounts still to be valued) and the enrolment's scholarship marks.
struct AlumnoConsulta2004 {
    FilaGrupo2004 fila;
    bool beca = false, mediaBeca = false;
};

// Recalculation mode of the group table: the chosen company's agreement code and whether the
// guardian has an agreement.
struct Recalculo2004 {
    QString convenio;
    bool conConvenio = false;
};

// The group table of a guardian's 2004 month, or its error form's message; the window counts an
// error as a table of no rows.
struct GrupoMes2004 {
    std::vector<FilaGrupo2004> filas;
    QString error;
};

// The error form's message for a month text whose numeric value is not 1 to 12; none for a month.
std::optional<QString> ErrorMes2004(const QString& mes);
// A guardian's agreement marker (`cod_conv` of the legacy guardians): no agreement when empty,
// blank, "N" or "n" (an absent guardian reads as empty).
bool ConConvenio2004(const QString& codConv);
// A scholarship mark (`ind_beca`, `ind_mbeca`): set unless Null, blank or "0" once trimmed.
bool MarcaBeca2004(const QVariant& marca);
// The group table from the student query's rows (TraeMenAgrup after its query). The company tag
// picks the rows ("VLM" the school's, "PK" pre-kinder's, blank all, any other none: the "no
// students" error); the family counts and the position k run over every row. Stored mode
// (`recalculo` none) takes each student's (exemption, amount due) from `guardada`; recalculation
// charges the 2004 tariff (CalMenM) with the enrolment's scholarship marks.
GrupoMes2004 ArmaGrupo2004(const QString& rutApo, const std::vector<AlumnoConsulta2004>& consulta,
                           const QString& tipoEmpresa, const std::optional<Recalculo2004>& recalculo,
                           const std::function<std::pair<common::Pesos, common::Pesos>(const QString&)>& guardada);
// 100 − exemption × 100 ÷ amount due, in single precision; none when nothing is due, where the
// percentage means nothing.
std::optional<float> PorcentajeExencion2004(common::Pesos exencion, common::Pesos aPagar);

class LectorPlanMasivo {
public:
    virtual ~LectorPlanMasivo() = default;
    // The students of the guardian's fee month rows of year `agnoMes`, month and campus, with a
    // course row of year `agnoCurso`.
    virtual std::vector<AlumnoMensualidad> AlumnosMensualidad(const QString& rutApo, int agnoMes, int mes,
                                                              const QString& colegio, int agnoCurso) = 0;
    virtual bool ExisteApoderado(const QString& rutApo) = 0;
    virtual std::vector<DetalleMes> Detalles(const QString& rutAlu, const QString& colegio, int mes, int agno) = 0;
    virtual QString Curso(const QString& rutAlu) = 0;
    virtual std::optional<Cupon> CuponDe(const QString& rutApo, const QString& colegio, int agno, int mes,
                                         const QString& banco) = 0;
    // The guardian's 2004 students of the company tag ("VLM", "PK", empty: all), stored amounts.
    virtual std::vector<FilaGrupo2004> Grupo2004(const QString& rutApo, int mes, const QString& tipoEmpresa) = 0;
    virtual bool CuotaImpaga2004(const QString& rutAlu, int mes, common::Pesos aPagar) = 0;
    // Whether a mass receipt collected on that date already pays one of these details: the same
    // payment downloaded again after its booking, not a second one.
    virtual bool PagoAsentado(const std::vector<Folio>& detalles, const QDate& recaudacion) = 0;
};

// The reader of the campus database and the legacy year's database.
class LectorPlanBD : public LectorPlanMasivo {
public:
    explicit LectorPlanBD(platform::Connection& cn);
    std::vector<AlumnoMensualidad> AlumnosMensualidad(const QString& rutApo, int agnoMes, int mes,
                                                      const QString& colegio, int agnoCurso) override;
    bool ExisteApoderado(const QString& rutApo) override;
    std::vector<DetalleMes> Detalles(const QString& rutAlu, const QString& colegio, int mes, int agno) override;
    QString Curso(const QString& rutAlu) override;
    std::optional<Cupon> CuponDe(const QString& rutApo, const QString& colegio, int agno, int mes,
                                 const QString& banco) override;
    std::vector<FilaGrupo2004> Grupo2004(const QString& rutApo, int mes, const QString& tipoEmpresa) override;
    bool CuotaImpaga2004(const QString& rutAlu, int mes, common::Pesos aPagar) override;
    bool PagoAsentado(const std::vector<Folio>& detalles, const QDate& recaudacion) override;
    // Which of these details a mass receipt collected on that date pays, in one read.
    std::set<Folio> DetallesAsentados(const std::vector<Folio>& detalles, const QDate& recaudacion);

    // TraeMenAgrup: the guardian's group table of a 2004 month, valued from the stored fee rows (the
    // window's mode) or recalculated by the 2004 tariff of the company's agreement code `convenio`.
    GrupoMes2004 TraeMenAgrup(const QString& convenio, const QString& rutApo, const QString& mes,
                              const QString& tipoEmpresa, bool recalcula);
    // (exemption, amount due) of a 2004 student and month from its fee rows; (0, 0) when nothing is
    // due; a Null or empty withdrawal date is no withdrawal.
    std::pair<common::Pesos, common::Pesos> TraeCuotaalu2004(const QString& rutAlu, int mes);
    // The student's exemption percentage of the month (PorcentajeExencion2004 of its fee pair).
    std::optional<float> PorcentExe2004(const QString& rutAlu, int mes);

private:
    platform::Connection& cn_;
    QString legado_;
};

struct ParametrosDesglose {
    PerfilMasivo perfil;
    qint64 folioInicial = 1;
    QString banco;           // CodBanco
    QString tipoEmpresa;     // "VLM" or "PK"
};

// A payment for a fee month that had nothing left to pay when it was matched: every detail of the
// month paid (at a desk, by another payment) or covered by a scholarship or discount, and no mass
// receipt of this payment booked. Its lines are "Por devolver", in no total; the money is the
// guardian's to return (GuardaPagosSinDeuda keeps it).
struct PagoSinDeuda {
    PagoInformado pago;
    QString nombreApo;
    int anno = 0, mes = 0;
    qint64 folioCupon = 0;  // the month's coupon the match found, 0 when none
};

struct ResultadoDesglose {
    std::vector<LineaMasiva> lineas;
    QStringList anomalias;   // each also a line of the log file
    int boletas = 0;
    common::Pesos totalGrupos, totalPagado;
    qint64 ultimoFolio = 0;  // the last folio given out (folioInicial − 1 when none)
    std::vector<PagoSinDeuda> pagosSinDeuda;
    common::Pesos totalSinDeuda;  // what they brought
};

// `avance` is told the position of each payment once it is matched.
ResultadoDesglose Desglosa(const std::vector<PagoInformado>& pagos, const ParametrosDesglose& parametros,
                           LectorPlanMasivo& lector, const std::function<void(int)>& avance = {});

// The matching's payments for months with nothing left to pay kept as the guardians' money to
// return (data/pagos_por_devolver.h), one transaction: a payment kept by an earlier download, or
// whose lines a booking refused and kept one by one, stays as it was.
void GuardaPagosSinDeuda(const std::vector<PagoSinDeuda>& pagos, platform::Connection& cn);

}  // namespace kalmeo::finance
