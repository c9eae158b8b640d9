#pragma once
// The bills of exchange's share of the campus day (bench/bench_jornada): a cashier prints a
// guardian's bill of one due date from the bills list, as a generation proposed it, and another
// annuls one of a guardian's live bills from the annulment window. Desks meet on a few families, so
// two print one acceptor and due date at once, or annul one bill at once: the books must still hold
// one live bill per campus, year, acceptor and due date, and an audit row per bill stored and per
// bill annulled. Each operation shows what its window shows through the dialogs seam.

#include "finance/bills/impresion_letras.h"
#include "platform/database.h"
#include "platform/raw_port.h"

#include <QRandomGenerator>
#include <QString>
#include <QTemporaryDir>

#include <optional>

namespace kalmeo::test {

// The families the bills are worked on: few, so that desks cross on them.
inline constexpr int kFamiliasLetrasJornada = 12;

// A desk's turn at the bills: which operation, on which family.
struct TurnoLetra {
    const char* tipo;  // "imprime_letra" or "anula_letra"
    int familia = 0;
    bool anula = false;
};

// One desk's bills through its day: its first two turns print a bill of the first family and annul
// one of its live bills (a form spoiled in the printer), so that a short day meets both and the
// desks meet on that family; then a turn now and then prints (two in three) or annuls, on a family
// drawn from the few, under the desk's own run of physical folios.
class LetrasPuestoJornada {
public:
    LetrasPuestoJornada(int familias, qint64 primerFolio);
    std::optional<TurnoLetra> turno(QRandomGenerator& azar);
    bool opera(const TurnoLetra& t, const QString& rutApo, const QString& runAlu, const QString& colegio, int agno,
               QRandomGenerator& azar, platform::Connection& cn);

private:
    int familias_;
    qint64 folio_;
    int pendientes_ = 2;
    int familia_ = 0;
};

// While it lives, LPT1 of the load run's workstations (they share the workstation's settings) leads
// to a file of its own; then LPT1 leads where it did before.
class PuertoLetrasJornada {
public:
    PuertoLetrasJornada();
    ~PuertoLetrasJornada();
    PuertoLetrasJornada(const PuertoLetrasJornada&) = delete;
    PuertoLetrasJornada& operator=(const PuertoLetrasJornada&) = delete;

private:
    QTemporaryDir carpeta_;
    platform::RawTarget anterior_;
};

// "&Imprimir" of the bills list: the bill of a due date chosen at random, for the guardian `rutApo`
// accepting it on account of `runAlu`, as the generation proposes it (nothing when the due date's
// live bill is already stored: the generation lists it instead), printed under folio `folio` + 1
// (`folio` advanced when the folio is used). A bill another desk printed between the listing and the
// press is skipped and named. True when the bill was printed.
bool ImprimeLetraJornada(QRandomGenerator& azar, const QString& rutApo, const QString& runAlu, const QString& colegio,
                         int agno, qint64& folio, platform::Connection& cn);

// What "&Imprimir" showed, as the bills list shows it: no port, the anomaly alert, or the bills left
// out, named. True when it showed none of them.
bool AvisosImpresionLetrasJornada(const finance::CorridaImpresion& r);

// "Mantención de Letras": a guardian with bills picked by RUT (`rutApo` when he has any), his bills
// listed, one live bill of the list chosen, confirmed and annulled; one annulled meanwhile by another
// desk is said so. True when this desk annulled it.
bool AnulaLetraJornada(QRandomGenerator& azar, const QString& rutApo, platform::Connection& cn);

}  // namespace kalmeo::test
