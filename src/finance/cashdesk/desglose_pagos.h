#pragma once
// The matching of a download's reported payments with the fee plan (Desglosa): one receipt line
// per live fee detail of each of the guardian's students for the paid month, a new folio for each
// unpaid one, the group closed on its last line with its total, the amount paid and the bank
// coupon, and every mismatch as an anomaly text. Payments of 2004 are matched against the legacy
// year's fee model; earlier years are passed over. It reads only, through a reader the tests
// replace:
//
//   LectorPlanBD lector(cn);
//   const ResultadoDesglose r = Desglosa(pagos, parametros, lector, [&](int i) { avance(i); });
//   for (const QString& a : r.anomalias) Log_AddAnotacion(a, true);

#include "common/dinero.h"
#include "finance/cashdesk/boletas_masivas.h"
#include "finance/coupons/cupones.h"
#include "finance/ledger/mensualidades.h"
#include "platform/database.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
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

    // (exemption, amount due) of a 2004 student and month from its fee rows.
    std::pair<common::Pesos, common::Pesos> TraeCuotaalu2004(const QString& rutAlu, int mes);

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

struct ResultadoDesglose {
    std::vector<LineaMasiva> lineas;
    QStringList anomalias;   // each also a line of the log file
    int boletas = 0;
    common::Pesos totalGrupos, totalPagado;
    qint64 ultimoFolio = 0;  // the last folio given out (folioInicial − 1 when none)
};

// `avance` is told the position of each payment once it is matched.
ResultadoDesglose Desglosa(const std::vector<PagoInformado>& pagos, const ParametrosDesglose& parametros,
                           LectorPlanMasivo& lector, const std::function<void(int)>& avance = {});

}  // namespace kalmeo::finance
