#pragma once
// The books checked after a campus day: what several workstations wrote at once must still add up.
// Each check has a name, reads the campus database as it stands (on a connection that does nothing
// else meanwhile) and tells what it found: the rows it looked at and the first few that break it.
//
//   const auto revisiones = test::RevisaLibros(cn, {2026, grabaciones, asignaturas});
//   test::ImprimeRevisiones(revisiones);   // one line per check, and the rows that broke it
//
// The load run (bench/bench_jornada) runs them at its end; tests/jornada shows each one failing on
// a small book that breaks it.

#include "platform/database.h"
#include "students/records/acta_curso.h"
#include "students/records/promocion.h"

#include <QString>
#include <QStringList>

#include <map>
#include <set>
#include <tuple>
#include <vector>

namespace kalmeo::test {

struct Revision {
    QString nombre;
    qint64 revisadas = 0;  // rows looked at
    QStringList fallas;    // the first rows that break it, described
    qint64 totalFallas = 0;
    bool ok() const { return totalFallas == 0; }
};

// A grade cell as a window shows it: the course, the subject, the student and the grid column.
struct CeldaNota {
    QString codEns, numGra, letra, anno;
    QString codSec;
    int codAsi = 0;
    QString ciAlu;
    int col = 0;
    int tipoEva = 0;  // 0 summative, 1 formative
    auto clave() const { return std::tie(codEns, numGra, letra, anno, codSec, codAsi, ciAlu, col, tipoEva); }
    bool operator<(const CeldaNota& o) const { return clave() < o.clave(); }
};
// A subject of a course whose stored averages are held against its stored grades.
struct AsignaturaCurso {
    QString codEns, numGra, letra, anno;
    QString codSec;
    int codAsi = 0;
    int tipoEva = 0;  // the kind of grades and averages held against each other
    auto clave() const { return std::tie(codEns, numGra, letra, anno, codSec, codAsi, tipoEva); }
    bool operator<(const AsignaturaCurso& o) const { return clave() < o.clave(); }
};

// A cell of an evaluation sheet: the table family's prefix ("desaper_", "preeval_", "pre_eval_"...), the course
// and period, the student and the item.
struct CeldaHoja {
    QString prefijo, codEns;
    int numGra = 0;
    QString letra;
    int anno = 0, periodo = 1;
    QString ciAlu, tItem;
    int nItem = 0;
    auto clave() const { return std::tie(prefijo, codEns, numGra, letra, anno, periodo, ciAlu, tItem, nItem); }
    bool operator<(const CeldaHoja& o) const { return clave() < o.clave(); }
};

// A workshop of a course whose stored averages are held against its stored grades.
struct TallerRevisado {
    QString codEns;
    int numGra = 0;
    QString letra;
    int agno = 0;
    int codTall = 0;
    int tipoTall = 1;
};

// A physical folio the folio release reported freed, with the movements its receipts had.
struct FolioLiberado {
    qint64 fisico = 0;
    std::vector<qint64> movimientos;
};

// A receipt a workstation reported booked, with the amount its cashier was told.
struct BoletaInformada {
    QString colegio;
    qint64 fisico = 0;
    qint64 monto = 0;
};

struct AlcanceRevision {
    int anno = 0;  // the year of enrolments and vacancies checked
    int annoRetiros = 0;  // a year whose students are withdrawn and reinstated: its vacancies too (0: none)
    int annoReinscripcion = 0;  // the year current students are re-enrolled for (0: the year after `anno`)
    // The value the last save reported as written, cell by cell, in commit order.
    std::map<CeldaNota, QString> ultimasNotas;
    std::vector<AsignaturaCurso> asignaturas;
    QString campus = QStringLiteral("QRB001");  // the grade load's campus rules
    // Courses whose final record was last built after the last grade was saved.
    std::vector<students::CursoActa> actas;
    // Subjects a course validation marked "NO": the course keeps none of their grades.
    std::vector<AsignaturaCurso> eliminadas;
    // The code the last save of an evaluation sheet reported as written, cell by cell.
    std::map<CeldaHoja, QString> ultimasHojas;
    // The final situation, observation and criterion the last promotion save reported written, by
    // RUN and year.
    std::map<std::pair<QString, int>, students::FinalGuardado> ultimasPromociones;
    // Workshops whose grade sheets were saved.
    std::vector<TallerRevisado> talleres;
    // The RUN corrections reported committed, old and new RUN, in the order each workstation made them.
    std::vector<std::pair<QString, QString>> runsCorregidos;
    // The reasons reported saved for each exemption (RUN, year, subject).
    std::map<std::tuple<QString, int, int>, std::set<QString>> exenciones;
    // The folios reported released.
    std::vector<FolioLiberado> liberados;
    // The receipts reported booked.
    std::vector<BoletaInformada> informadas;
    // The year whose scholarship holders the holders report rebuilt (0: none).
    int annoBecados = 0;
    // The year from which the campus's payment-window openings close partly paid months at their
    // credit (0: none), as RevisaMesesContraDetalles takes it.
    int annoCierreMeses = 0;
    // The shared database beside the campus, on the same server, and the reason the day wrote on
    // the campus's blacklist rows (tests/jornada/lista_negra_jornada.h); empty: the blacklist is not
    // checked.
    QString baseComunes;
    QString motivoListaNegra;
    // The network's payments database and the campus's gateway agreement the day's fee captures
    // wrote under (tests/jornada/captura_upago_jornada.h); empty: the captures are not checked.
    QString basePagosUpago;
    qint64 convenioUpago = 0;
};

// Every check, in this order:
Revision RevisaAbonosContraMovimientos(platform::Connection& cn);
// Each month row's amount and credit are its details' sums. From `annoCierreMeses` on (0: never) a
// month from March on is held to its credit only: the QRA001 window's openings close a partly paid
// one at what it was credited.
Revision RevisaMesesContraDetalles(platform::Connection& cn, int annoCierreMeses = 0);
// No fee detail points at a month row that does not exist (details of earlier years brought in
// without month rows carry folio 0).
Revision RevisaDetallesConSuMes(platform::Connection& cn);
Revision RevisaAbonosSobreNeto(platform::Connection& cn);
Revision RevisaBoletasCompletas(platform::Connection& cn);
Revision RevisaFoliosUnicos(platform::Connection& cn);
// The SAE list: every RUN in its stored form, once, with a four-digit year.
Revision RevisaListaSae(platform::Connection& cn);
// The national registry's indicators (course rows and applicants): 1, 2, or still empty or 0 for the
// next run to repair; never anything a repair or a copy could have made up.
Revision RevisaIndicadoresRegistro(platform::Connection& cn);
Revision RevisaAnuladasRevertidas(platform::Connection& cn);
// Every receipt annulled after it was booked has the annulment window's audit row and log row.
Revision RevisaAnulacionesRegistradas(platform::Connection& cn);
// A folio released holds no null receipt, nor its receipts' movements and links, and has the
// release's audit row.
Revision RevisaFoliosLiberados(const AlcanceRevision& alcance, platform::Connection& cn);
// A receipt edited keeps its last edit: the payment form of its movements and its date are the ones
// its latest audit row of each kind names.
Revision RevisaBoletasEditadas(platform::Connection& cn);
// Each receipt reported booked and not released since is in the book at the amount its cashier was
// told, and its movements add up to that amount.
Revision RevisaBoletasInformadas(const AlcanceRevision& alcance, platform::Connection& cn);
// The folios the mass receipts claimed: each claimed once per campus, and none of them a receipt
// the cash desk booked at that campus or a receipt of another guardian. A folio the desk's own
// "Imprimir Boleta" claimed (its issue's audit row, by the claim's user) is the receipt it booked.
Revision RevisaFoliosReclamados(platform::Connection& cn);
// Credit notes: none gives back more than its receipt's movements paid on a detail, each total is its
// lines', each issued folio once per campus and kind of note.
Revision RevisaNotasCredito(platform::Connection& cn);
// What a receipt's movements paid on a detail is given back once at most: credit notes (a cheque's
// protest or rescue among them) and its cheques' protests from the portfolio list together.
Revision RevisaDevueltoUnaVez(platform::Connection& cn);
// No cheque gives back more than its own share of a payment (its link's amount), from either
// protest window; only a protested or rescued cheque gives back, and marks its own links only.
Revision RevisaParteDeCadaCheque(platform::Connection& cn);
// Every protested cheque has its row on the network's list `baseComunes` (or still queued for it).
Revision RevisaProtestosEnListaCompartida(const QString& baseComunes, platform::Connection& cn);
// Each refunded receipt was reversed once and whole: one refund row, every movement void, its audit
// row; and each refund row is of a refunded receipt.
Revision RevisaDevolucionesRevertidas(platform::Connection& cn);
// Each student has as many academy receipts booked as inscriptions marked paid (the desk's academy
// fees that paid an inscription among them).
Revision RevisaAcademiasPagadas(platform::Connection& cn);
// An academy inscription has one receipt in force at most, the desk's or the gateway run's, and one
// that has it is marked paid.
Revision RevisaInscripcionesUnaBoleta(platform::Connection& cn);
// Every fee priced in UF that was never paid has the pesos its UF amounts give at the value they
// stand at (valor_uf_cuota; where it is not known, its net the share of its gross that its UF net
// is of its UF gross), to the UF's precision, a peso and the rounding settlement's peso a student.
Revision RevisaCuotasUFAlValor(platform::Connection& cn);
// No month row from March on of the years from `desde` on (those the QRA001 openings close at their
// credit; 0: none) is settled ('clda') over a fee under it still owed (not annulled, withdrawn or
// renegotiated).
Revision RevisaMesesCerradosSinCuotasImpagas(platform::Connection& cn, int desde);
Revision RevisaUltimasNotas(const AlcanceRevision& alcance, platform::Connection& cn);
Revision RevisaPromedios(const AlcanceRevision& alcance, platform::Connection& cn);
// Each course of `actas`: its record what a rebuild would write (no situation waiting for its
// promotion among them), and each of its students' annual certificate, worked out again from the
// year's live tables, stating the record's situation.
Revision RevisaActas(const AlcanceRevision& alcance, platform::Connection& cn);
Revision RevisaValidaciones(const AlcanceRevision& alcance, platform::Connection& cn);
Revision RevisaUltimasHojas(const AlcanceRevision& alcance, platform::Connection& cn);
Revision RevisaUltimasPromociones(const AlcanceRevision& alcance, platform::Connection& cn);
// No saved final situation, not marked contradicted, whose year's averages or attendance are not
// those it was saved on (data/promocion.h).
Revision RevisaSituacionesContradichas(platform::Connection& cn);
// Each workshop average (both periods and the final one) is the one its stored grades give, and
// every stored grade text has its slots.
Revision RevisaPromediosTalleres(const AlcanceRevision& alcance, platform::Connection& cn);
Revision RevisaVacantes(int anno, platform::Connection& cn);
Revision RevisaMatriculasCompletas(int anno, platform::Connection& cn);
// Every student re-enrolled for the year (a re-enrolment log row) and still enrolled: one active
// enrolment, with the year's guardian link, fee plan and audit line.
Revision RevisaReinscripciones(int annoProximo, platform::Connection& cn);
// Every student the mass run processed for the year (its audit line) and still enrolled: one active
// enrolment, with the year's guardian link and fee plan.
Revision RevisaMatriculaMasiva(int annoProximo, platform::Connection& cn);
// Re-enrolments saved one by one and renunciations, by the students' audit lines of the year: the
// mass run never wrote over a saved re-enrolment (only after its removal), nor enrolled a student
// whose last reservation state was a renunciation.
Revision RevisaReinscripcionesGuardadas(int annoProximo, platform::Connection& cn);
// Guardian RUT changes (their audit rows): the old RUT left in none of the tables the change
// rewrites, and the new one holds the guardian's record.
Revision RevisaCambiosRutApoderado(platform::Connection& cn);
Revision RevisaChequesVinculados(platform::Connection& cn);
// Cheques sold to a factoring company: each one sold (its sale's date set) has one audit row of its
// sale, naming the company it holds, with the holder in both fields and its folio first and last;
// no sale's audit row names a cheque not sold.
Revision RevisaVentasFactoring(platform::Connection& cn);
// Each enrolment's next-year state matches its history row: reserved "S", renounced "R", none otherwise.
Revision RevisaReservas(platform::Connection& cn);
// Class lists: never two open rows of a student in a year; the grades of a student who changed
// course left in no course he left (the change moved them whole).
Revision RevisaFilasAbiertas(platform::Connection& cn);
Revision RevisaNotasMovidas(platform::Connection& cn);
// The workshop grades, averages and free-choice ticks of a student who changed course in his year:
// none left in a course he left (the change carried them to his course).
Revision RevisaTalleresMovidos(platform::Connection& cn);
// A student withdrawn in a year (no active enrolment of it left) holds no open class-list row of it:
// a withdrawal crossing a change of course closes the course he is in, or writes nothing.
Revision RevisaRetiradosSinCurso(platform::Connection& cn);
// The averages of a student who changed course in his year: none left in a course he left, and
// each one of the course he is in what his grades there give.
Revision RevisaPromediosEnCursoActual(const AlcanceRevision& alcance, platform::Connection& cn);
// No student active in the month records (attendance or lateness) of two courses of one month: a
// change of course or a withdrawal closed the old course's, and no register saved since made them
// active again.
Revision RevisaRegistrosDeUnCurso(platform::Connection& cn);
// Each month record with its course calendar marks only the month's school days, and its counts
// (days marked, days present) are those of its marks.
Revision RevisaDiasDeCalendario(platform::Connection& cn);
// The class-book order: each course numbered by the ordering window holds its numbered places as
// 1..n, each number once (a place added since carries 0 until the next move numbers it).
Revision RevisaOrdenLibro(platform::Connection& cn);
// Enrolment numbers: a late entry ("Alta") draws the next of its year and series, so no two active
// enrolments of a year and series hold one number (the placeholder "00000" aside).
Revision RevisaNumerosAlta(platform::Connection& cn);
// The registers' levels: a prepared course place or enrolment holds its teaching type's final
// values, never those of a preparation half done.
Revision RevisaNivelesRegistro(platform::Connection& cn);
// Education contracts: each guardian's contract of a year is one generation whole (the header where
// the year's template has one, a clause for each of its lines) with the guardian's data row; each
// year's contract folios run from 1 without a gap, one per guardian.
Revision RevisaContratosCompletos(platform::Connection& cn);
Revision RevisaFoliosContrato(platform::Connection& cn);
// Bills of exchange printed on a form: one live bill per guardian, year and due date, whatever the
// campus or the acceptor; each stored bill with the audit row of its store (or of the folio change
// that gave it its folio), and no such row without its bill; each annulled bill with its
// annulment's audit row once (or its guardian's change of that year).
Revision RevisaLetrasVigentes(platform::Connection& cn);
Revision RevisaLetrasAuditadas(platform::Connection& cn);
Revision RevisaLetrasAnuladas(platform::Connection& cn);
Revision RevisaLetrasDeSuApoderado(platform::Connection& cn);
// A pre-printed form is used once: no two stored bills, of any campus, year or state, hold one
// physical folio (a mass run numbers many guardians' bills on from one folio).
Revision RevisaFoliosLetras(platform::Connection& cn);

// Full-scholarship receipts (a live receipt of 0 whose zero movement pays a fee its scholarship
// covers whole): one per fee, each with its "Boletas masivo" audit row naming its folio and student.
// Their folios are held unique per campus by RevisaFoliosUnicos.
Revision RevisaBoletasBecaCompleta(platform::Connection& cn);
// Scholarship holders: each confirmed enrolment of the year with a full or half scholarship has one
// `becas` row of the year, at 100 or 50, whether the payment-type window or the holders report
// wrote it last; a holder of the third has at most one, at its percentage (0 when vulnerable).
Revision RevisaBecados(int anno, platform::Connection& cn);

// Scholarship kinds: every fee detail that a full or half scholarship of the year exempts carries
// the free-disposal mark of its holder's enrolment of that year ("SI" on both, or on neither), for
// the holders whose kind "Cambio de Becas" changed that year.
Revision RevisaExencionesSegunTipoBeca(platform::Connection& cn);

// Single coupons: one removed carries its removal's log row and nothing else, one annulled its
// annulment's, one replaced its removal's and one replacement's; one marked for removal at the bank
// none or its removal's (and, removed or annulled at the window afterwards, that one's too); a live
// coupon none; a book holds one live coupon per number (one marked for removal no longer counts).
Revision RevisaCuponesTratados(platform::Connection& cn);
// No fee month the bank's coupon paid (a coupon of the guardian's books of the year, campus and bank
// paid, or logged paid and then removed or annulled) keeps a live coupon the bank could collect again.
Revision RevisaMesesPagadosSinCuponVivo(platform::Connection& cn);
// No coupon in collection (with the bank or waiting to be sent) for a month that owes nothing: a
// guardian's month row of its campus and year credited up to its amount took its coupons out.
// From `annoCierreMeses` on (0: never), a month from March on whose details still owe (the QRA001
// openings close such a month at its credit) is not held to it.
Revision RevisaCuponesSinDeuda(platform::Connection& cn, int annoCierreMeses = 0);
// Applicant coupon-00 books: one coupon each, with an amount; a book still waiting for the bank
// never holds a coupon already sent.
Revision RevisaCuponeras00(platform::Connection& cn);
// RUN corrections: no table of the correction's list holds a corrected RUN, each correction has its
// two audit rows once, and the last RUN of each student is his master row's.
Revision RevisaRunsCorregidos(const AlcanceRevision& alcance, platform::Connection& cn);
// No grade, average or workshop row (notas, promedios, notas_talleres, promedios_talleres,
// alumnos_talleres) under a RUN that neither a student's master row nor a class list holds: a save
// that wrote under a RUN corrected meanwhile.
Revision RevisaNotasSinAlumno(platform::Connection& cn);
// The scope with every RUN of a reported save moved along the reported corrections to the RUN the
// student has at the end (RevisaLibros checks with it).
AlcanceRevision ConRunsFinales(const AlcanceRevision& alcance);
// Exemptions: each one saved is stored once, with one of the reasons saved for it.
Revision RevisaExenciones(const AlcanceRevision& alcance, platform::Connection& cn);

// The payment windows' openings fix the states of fee details and month rows from their amounts,
// never those of annulled, withdrawn or renegotiated rows. GuardaCongeladas keeps the states of the
// rows frozen now (in `jornada_congeladas` of the campus database); RevisaCongeladasIntactas finds
// each of them still in its state. Nothing to look at when nothing was kept.
void GuardaCongeladas(platform::Connection& cn);
Revision RevisaCongeladasIntactas(platform::Connection& cn);
// Each opening of a payment window recorded in `jornada_aperturas_caja` (tests/jornada/
// arreglos_caja_jornada.h) was followed by a second one that changed no row (or, when another desk
// wrote meanwhile, by a last one that changed none).
Revision RevisaSegundasAperturas(platform::Connection& cn);

// The blacklist's two copies, over the rows of reason `motivo`: the campus copy of the guardians holds
// the same rows as the shared list `baseComunes` (every column, the insertion time included); the
// students' holds every shared row, and besides them only rows a deletion took from the shared list
// after copying them to its deleted-rows table (the campus keeps a deleted student's rows).
// Each paid line the gateway's capture stored (guardian, due date, amount) has as many rows of the
// campus's agreement in the network's payments table, or still queued for it, as the campus stored,
// less those its capture kept as money to return (a fee with nothing left to pay; a booking's refused
// line kept later is no capture's).
Revision RevisaPagosUpagoUnaVez(const QString& basePagos, qint64 convenio, platform::Connection& cn);
Revision RevisaListaNegraApoderados(const QString& baseComunes, const QString& motivo, platform::Connection& cn);
Revision RevisaListaNegraAlumnos(const QString& baseComunes, const QString& motivo, platform::Connection& cn);

// The annual debt report's fix-up runs kept in `jornada_deuda_anual` (tests/jornada/
// deuda_anual_jornada.h): each found the year's amounts as it left them, and each has its audit row.
Revision RevisaDeudaAnualSinMontos(platform::Connection& cn);
// The accounting journal of each month (the full journal, whatever the campus) by the accounting
// README's rule: its receipts' sections post net the month's receipts as the journal reads them
// less what the month's annulments, credit notes, refunds and protests took back; and what those
// documents posted agrees with them (a refund with what it handed back, an issued credit note with
// its valid lines, a protest with its links' shares, a pending note nothing).
Revision RevisaCentralizacionMensual(platform::Connection& cn);
// A student enrolled more than once in a year is summed once: none of his paid fees priced again
// below what was paid of it, and the annual debt report's row as the ledger holds his fees and
// credits.
Revision RevisaMatriculadosDosVeces(platform::Connection& cn);

std::vector<Revision> RevisaLibros(platform::Connection& cn, const AlcanceRevision& alcance);

// Each academy fee and collection charge of month 1 (`aca`n, `gco`n) has one audit row of its own
// ("Agregar Taller", "Multas") naming its folio.
Revision RevisaCargosCajaConBitacora(platform::Connection& cn);

// Prints one line per check (its name, rows looked at, OK or the number that failed) and the rows
// that broke it; answers how many checks failed.
int ImprimeRevisiones(const std::vector<Revision>& revisiones);

// The ten cheques' students kept in `jornada_diez_cheques` (tests/jornada/diez_cheques_jornada.h):
// each one documented (his enrolment fee emptied, uncredited) has one audit row of it, and months 3
// to 11 of one gross fee with December at most 9 above them; the others have none; every year keeps
// its gross sum.
Revision RevisaDiezChequesAuditados(platform::Connection& cn);
// Each accounting rendition imported once: its folio's lines with one audit row of the import, and
// no such audit row without lines.
Revision RevisaRendicionesUnaVez(platform::Connection& cn);
// Each stored rendition line has its cheque in the register: the one it created, or the one it
// repeated (same account and number, and the same amount or the same holder under "SIN-SERIE").
Revision RevisaRendicionesConCheque(platform::Connection& cn);

// Fee details deleted with the key "b" (recorded in `jornada_borrados`, tests/jornada/borrado_jornada.h):
// each one gone from the book with its deletion's audit row once, and no deletion's audit row for a
// detail still in the book. Nothing to look at when nothing was recorded.
Revision RevisaBorradosAuditados(platform::Connection& cn);

// Receipts booked at the printed-receipt, QRA001 and QRK001 windows (recorded in `jornada_recibos_caja`,
// tests/jornada/recibos_caja_jornada.h): each one receipt of its campus and folio at the amount
// booked, its movements adding up to it in as many payment types as it was paid in forms, its
// "Crear Boleta" audit row once (and QRA001's UF row when it starts at a monthly fee), and every
// detail it paid whose coupon of a pending book is at collection marked for removal. Nothing to
// look at when nothing was recorded.
Revision RevisaRecibosCajaCompletos(platform::Connection& cn);

// Every current account ("Cartola", finance/collection/cuenta_corriente.h) of a guardian's year with
// movements, as the window lists it for the family and for each of its students: each month row's
// last "Saldo Cuota" is what its fee details (the student's) still owe (an annulled, withdrawn or
// renegotiated fee owes nothing), "Total de Saldos" their sum and "Total Pagos" what those details
// hold credited.
Revision RevisaCartolasContraLibro(platform::Connection& cn);
// No debt in the collection agency's hands (`fnza_cobranza` 'GC', or 'DE' not yet sent) whose
// guardian owes nothing for its year and month: his students of the year have fee details of that
// month and none of the live ones (not 'nula', 'reti' nor 'rpto') is credited below its amount.
Revision RevisaCobranzaSinDeudaSaldada(platform::Connection& cn);

}  // namespace kalmeo::test
