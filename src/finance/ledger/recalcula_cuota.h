#pragma once
// The rebuild of a guardian's fee plan of a year from the fee schedule, and its trimming when a
// student leaves. Both run inside the caller's transaction (as a savepoint, unless the caller
// undoes a stopped rebuild with its own rollback) and only touch the guardian's or the student's
// rows of that year; the payments and discounts of existing details stay, and the states follow the
// new amounts. The messages the program showed along the way come
// back in the result, for the caller to show once its transaction has ended.
#include "common/dinero.h"
#include "data/mensualidades.h"
#include "finance/shared/error_finanzas.h"
#include "platform/database.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace kalmeo::finance {

// The `cod_convenio` label of a guardian's agreement code: "cara", "inve", "muni", "caja", "none".
QString EtiquetaConvenio(const QString& codConv);

// What was paid stays paid: a save that would leave a fee credited above its net leaves the fee at
// its amounts and names it, `porque` saying what would have lowered it ("el plan recalculado la
// dejaría"), in the one warning that the save shows after its commit.
QString LineaCuotaYaPagada(qint64 folio, const QDate& vencimiento, common::Pesos abono, common::Pesos neto,
                           const QString& porque);
void AvisaCuotasYaPagadas(const QStringList& lineas, Avisos& avisos);

// Whether the student has a kindergarten agreement in the year.
bool ConvenioJardin(const QString& ciAlu, int agno, platform::Connection& cn);

// Rebuilds the enrolment fee and the ten monthly fees of the guardian's students of the year, then
// the guardian's month rows. False, writing nothing, when the guardian has no student that year
// ("Apoderado … sin Alumno(s)") or a student is missing from the schedule of the month after his
// enrolment-fee month (the message names him and the month): the caller should roll back.
// Errors carry "Form_proc_Cursos.RecalculaCuota_Apo" in their source.
//
// Where the rebuild's writes are undone when it stops: in a savepoint of its own, so that the
// caller may go on; or, for a caller whose open transaction is rolled back whole whenever the
// rebuild answers false or throws (the mass re-enrolment, a student a transaction), by that
// rollback alone: no savepoint is set, and a false leaves what was written to it. Without an open
// transaction the rebuild takes its own either way.
//
// A caller that rebuilds many guardians' plans on one connection (the mass re-enrolment rebuilds
// one a student) gives the rebuild's statements whose text is the same for every plan (its first
// read and its writes of the plan's rows) prepared once (RecalculosPreparados): the server then
// only runs them.
enum class DeshaceRecalculo { EnSuPunto, ConElLlamador };
class RecalculosPreparados {
public:
    explicit RecalculosPreparados(platform::Connection& cn);
    ~RecalculosPreparados();
    platform::RecordSet lee(const platform::Params& valores);
    data::EscritorPlanes& escritor() { return escritor_; }

private:
    platform::PreparedStatement lectura_;
    data::EscritorPlanes escritor_;
};
//
// Who locks the plan: the rebuild itself, in the book's order, after a plain read of its rows; or
// the caller's transaction, which already holds every row of it (locked in that order through
// parts that name at least the guardian's month rows, their details and his students' details of
// the year, as the change of guardian locks both guardians' plans before it moves the student's
// fees, or written by it since): the rebuild then reads the plan under that lock in one read.
enum class BloqueoPlan { PorElRecalculo, PorElLlamador };
Resultado<bool> RecalculaCuota_Apo(const QString& rutApo, int agno, platform::Connection& cn,
                                   DeshaceRecalculo deshace = DeshaceRecalculo::EnSuPunto,
                                   RecalculosPreparados* preparados = nullptr,
                                   BloqueoPlan bloqueo = BloqueoPlan::PorElRecalculo);

// The plans of guardians whose rows the caller holds (BloqueoPlan::PorElLlamador), rebuilt in the
// order given, undone with the caller's rollback (DeshaceRecalculo::ConElLlamador): their families
// and plans read in one statement, a family that shares a student or a row of the book with one
// rebuilt before it read again after that rebuild. `sigue` takes each result as it comes and
// answers whether to rebuild the next.
void RecalculaCuotas_Apos(const QStringList& ruts, int agno, platform::Connection& cn,
                          const std::function<bool(const QString& rutApo, const Resultado<bool>& plan)>& sigue);

// The same for the student's guardian of the year; ErrorFinanzas 751 "Alumno sin Apoderado" when
// he has none.
Resultado<bool> RecalculaCuota_Alu(const QString& ciAlu, int agno, platform::Connection& cn,
                                   DeshaceRecalculo deshace = DeshaceRecalculo::EnSuPunto);
// The student's guardian of the year as the rebuild takes him, as a value of a statement that reads
// other things of the moment (binding the student and the year; NULL when he has none), and the
// rebuild of the guardian that value gave (nullopt: 751, as above).
QString SqlApoderadoDelRecalculo();
Resultado<bool> RecalculaCuota_AluDe(const std::optional<QString>& rutApoLeido, int agno, platform::Connection& cn,
                                     DeshaceRecalculo deshace = DeshaceRecalculo::EnSuPunto);

// Takes the student's details off the plan from a month on: with a year, from month 2 of it; with
// year 0, from the month of `fecha` (the next one after the 15th) of its year. Unpaid details are
// deleted, paid ones stay at zero amounts in state 'erro'; empty month rows go.
Avisos RecalculaCuota_Alu_Retiro(const QString& ciAlu, const QDate& fecha, platform::Connection& cn, int agno = 0);

}  // namespace kalmeo::finance
