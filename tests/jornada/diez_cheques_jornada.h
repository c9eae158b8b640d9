#pragma once
// "Documentar con 10 cheques" in the campus day (bench/bench_jornada): families of their own,
// cheque payers with an enrolment fee and ten monthly fees (some without the payment-type exemption
// in May, some not paying by cheque), which the desks document with ten cheques in the three
// windows' ways while other desks book a receipt on one of their fees. The desks meet on the first
// few families not yet documented, so a booking lands between a run's choice and its lock now and
// then; now and then a desk takes any family, one already documented most likely (refused).
//
// The students are kept in `jornada_diez_cheques` of the campus database with the gross sum of
// their year, which the book check reads (RevisaDiezChequesAuditados of revision_libros.h).

#include "platform/database.h"

#include <QRandomGenerator>
#include <QString>

namespace kalmeo::test {

inline constexpr int kFamiliasDiezCheques = 6;

// Seeds `familias` families' students, enrolments and plans of `agno` at the campus `colegio`.
void SiembraDiezChequesJornada(platform::Connection& cn, const QString& colegio, int agno,
                               int familias = kFamiliasDiezCheques);

// A desk's turns on the families, on a random stream of its own (so the desk's other turns keep
// theirs); its receipts take physical folios from `primerFolio` on.
class DiezChequesJornada {
public:
    DiezChequesJornada(int puesto, quint32 semilla, qint64 primerFolio, int familias = kFamiliasDiezCheques);
    // The operation of this turn ("diez_cheques" or "cuota_diez_cheques"), or none.
    const char* turno();
    // Runs it on one of the families; true when it wrote.
    bool opera(const char* turno, const QString& colegio, int agno, platform::Connection& cn);

private:
    // The family of this turn: most often one of the first three none of whose students is
    // documented or has a fee paid yet, as the desks take them up in order (a fee paid first
    // leaves the family to the windows that refuse it).
    int familia(int agno, platform::Connection& cn);

    int puesto_ = 0;
    int familias_ = kFamiliasDiezCheques;
    int vueltas_ = 0;
    qint64 folio_ = 0;
    QRandomGenerator azar_;
};

}  // namespace kalmeo::test
