#pragma once
// The credits-and-payments query of the finance reports window (Form_InformesFnza, mode
// "credyabonos"): the bank's coupon payments of a period, copied from the external payments
// database into the connection's TMP_PAGOS_BANCO (data/pagos_banco.h), set against the fee each
// guardian owed for the month the coupon pays.
//
//   const auto periodo = PeriodoCyA(2024, 3, "01", "31");            // nullopt: no such day
//   const auto pagos = LeePagosExternos(criterios, externa);         // one statement
//   data::CreaPagosBanco(cn); data::CopiaPagosBanco(FilasPagoBanco(pagos), cn);
//   for (const PagoCyA& p : LeePagosBanco(colegio, cn))               // one statement
//       if (auto l = LineaCyaSimple(p, CuotaDebidaCyA(p, cuota2004))) ...
//
// The simple listing shows only the payments that differ from the fee due; the detailed one every
// payment with its students' fee details (LeeListadoDetalladoCyA, one statement for all of them).

#include "common/dinero.h"
#include "platform/database.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <optional>
#include <tuple>
#include <vector>

namespace kalmeo::data {
struct FilaPagoBanco;
}

namespace kalmeo::finance {

// Columns of the two grids, and the rows a grid keeps besides its lines (header, trailing empty).
inline constexpr int kColumnasCyaSimple = 9;
inline constexpr int kColumnasCyaDetall = 13;
QString EncabezadoCyA(int tipo);  // 0 detailed, 1 simple
// Widths in twips of each column of the grid of the type.
std::vector<int> AnchosCyA(int tipo);

// Which company is reported: the campus itself (official) or its annex (alternative).
struct EmpresaCyA {
    QString colegio;        // ColegioEmpresa: the company's code in the fee tables
    QString codigoEmpresa;  // CodigoEmpresa: "VEL" official, "PK" alternative
    QString tipoAlumno;     // TipoAlumnoCyA: "ZEV" official, "PK" alternative (the 2004 fee's children)
};
EmpresaCyA EmpresaElegidaCyA(bool alternativa, const QString& colegio, const QString& anexo);

// The annexes of a campus (codes longer than six characters that begin with it), in the server's order.
struct AnexosCyA {
    QStringList nombres;
    QStringList codigos;
};
AnexosCyA LeeAnexosCyA(const QString& colegio, platform::Connection& cn);
// `cod_conv_bci` of the campus code; empty when there is no such row or it is Null.
QString ConvenioBciCyA(const QString& colegio, platform::Connection& cn);

// The period of the query: year, month and the two day texts ("01".."31"). nullopt when either is
// no date (31 April, a day not chosen). The order of the two is not checked.
struct PeriodoCyA {
    QDate desde;
    QDate hasta;
};
std::optional<PeriodoCyA> LeePeriodoCyA(int agno, int mes, const QString& diaDel, const QString& diaAl);

// An agreement code as the bank keys its payments: a whole number, or nullopt for an empty or
// non-numeric code.
std::optional<qint64> ConvenioNumericoCyA(const QString& codigo);

// The bank payments to copy: received within the period, under the company's agreement; for the
// alternative company also with a coupon-book header that begins with the campus's agreement code
// (however many digits it has).
struct CriteriosPagosExternos {
    PeriodoCyA periodo;
    qint64 convenio = 0;
    std::optional<QString> cabecera;  // the campus's agreement code, for the alternative company
};
// One statement on the external connection, ordered by reception, RUT and due date. A year (the
// header's last four characters) or coupon that is no number raises ErrorFinanzas naming the payment.
std::vector<data::FilaPagoBanco> LeePagosExternos(const CriteriosPagosExternos& c, platform::Connection& externa);

// A payment of TMP_PAGOS_BANCO of a guardian of the campus (RsPagosBanco's row), with the amount of
// the guardian's month row of the company (none: no such row).
struct PagoCyA {
    QString nomapo;
    QString rutCli;
    QDate fechRec;
    QDate fechVen;
    int agno = 0;
    int numCup = 0;
    common::Pesos monto;
    std::optional<common::Pesos> montoMens;
};
// The fee month a coupon pays: coupon 1 March ... coupon 10 December.
inline int MesCuotaCyA(int numCup) { return numCup + 2; }
// TMP_PAGOS_BANCO joined with the guardians and their month rows of the company, by reception and
// due date: one statement. Payments of a RUT that is no guardian of the campus are left out.
std::vector<PagoCyA> LeePagosBanco(const QString& colegioEmpresa, platform::Connection& cn);

// The fee due of the legacy year (Cuota2004 for the guardian, the fee month and the company's children).
using Cuota2004CyA = std::function<common::Pesos(const QString& rutApo, int mes)>;
// The fee due a payment is set against: 2004's from the legacy year, else the month row's (none
// when it has none).
std::optional<common::Pesos> CuotaDebidaCyA(const PagoCyA& p, const Cuota2004CyA& cuota2004);
// The simple grid's line of a payment (nine cells), or none when it pays exactly what was due.
std::optional<QStringList> LineaCyaSimple(const PagoCyA& p, const std::optional<common::Pesos>& debido);

// A fee detail of a student under the guardian's month row a payment pays.
struct DetalleCyA {
    QString nomalu;
    QString curso;  // the student's course in the fee year, as the receipts print it
    common::Pesos montoTotal, exenBeca, exenHermanos, exenConvenio, exenDescuento, exenTipoPago, totCuota;
};
// Key of a payment: guardian, year, coupon (TMP_PAGOS_BANCO's key).
using ClavePagoCyA = std::tuple<QString, int, int>;
// The detailed listing in one statement: every payment of TMP_PAGOS_BANCO of a guardian of the
// campus (as LeePagosBanco orders them, without the month row's amount), with its fee details of the
// company under the student's current course row of the fee year.
struct ListadoDetalladoCyA {
    std::vector<PagoCyA> pagos;
    std::map<ClavePagoCyA, std::vector<DetalleCyA>> detalles;
};
ListadoDetalladoCyA LeeListadoDetalladoCyA(const QString& colegioEmpresa, platform::Connection& cn);
// The detailed grid's lines of a payment (thirteen cells each): its payment line, one line per
// detail, the amount paid on the last of them.
std::vector<QStringList> LineasCyaDetall(const PagoCyA& p, const std::vector<DetalleCyA>& detalles);

// The report of a grid type: its template, its staging table's columns and its title.
struct ReporteCyAInfo {
    QString plantilla;  // under \rpt\ of the program folder
    int columnas = 0;
};
ReporteCyAInfo InformeCyA(int tipo);
inline constexpr const char* kTituloCyA = "INFORME DE CRÉDITOS Y ABONOS ";

}  // namespace kalmeo::finance
