#pragma once
// Enrolments: `matriculas` (a student's enrolment in a year) and `alu_x_cur` (the student's place in
// a course). Every insert, update and delete of these tables is here.

#include "platform/database.h"

#include <QDate>
#include <QString>

#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace kalmeo::data {

// The students active in a course of the shift given as the one "?" (any year: the join does not
// compare years), with the teaching type of that course: a sub-statement the repairs of the
// applicants' tables share.
extern const QString kActivosDeJornada;

// Gives every active enrolment of a student active in a course of the shift that shift and the
// course's teaching type. Returns the rows matched.
qint64 AsignaJornadaMatriculas(const QString& codJor, platform::Connection& cn);

// Course changes stored with the zero date get the program's "no date" mark, 1111-11-11.
qint64 MarcaFechasCambioSinFecha(platform::Connection& cn);

// The confirmation of the year's enrolments that never got a confirmation date is taken back.
qint64 DesconfirmaMatriculasSinFecha(int anno, platform::Connection& cn);

// The scholarship third: the year's enrolments without a full or half scholarship are no longer
// charged to it (tercio 'NO', percentage 0).
qint64 DesmarcaTercioMatriculas(int anno, platform::Connection& cn);
// The student's enrolment of the year is charged to the third with the percentage, an exact
// decimal text ("1.2").
qint64 MarcaTercioMatricula(const QString& ciAlu, int anno, const QString& porcentaje, platform::Connection& cn);

}  // namespace kalmeo::data

namespace kalmeo::data {

// --- Guardian RUTs stored without their leading zero ---------------------------------------------

// What one repair pass changed, and the nine-character values it left because their padded form is
// already taken under a unique key (twin month rows): those are reported, never merged.
struct ReparacionRuts {
    qint64 apoderadosDuplicados = 0;
    qint64 vinculosGemelos = 0;
    qint64 completados = 0;
    qint64 sinCompletar = 0;
};
// Pads every guardian RUT of nine characters whose ninth is not "-" with a leading "0" in the
// guardian, link, ledger, coupon-book, cheque, receipt and applicant tables. A guardian stored in
// both forms keeps the padded row; a student's link of a year stored in both forms keeps the
// unpadded one (then padded), whatever the relationship.
// It runs at every enrolment on every workstation, so it locks nothing it does not change: the
// rows are found by plain reads (one per column, no lock, through each column's indexed flag, so
// they read the rows to pad and not the tables), and only when there are some they are
// changed by key, each change checking its row again, in a short transaction of the repair's own
// that runs again whole when it meets another workstation's (platform/retry.h). Called outside
// any transaction.
ReparacionRuts ReparaRutsApoderados(platform::Connection& cn);

// --- Enrolment -----------------------------------------------------------------------------------

// A link of `apo_x_alu` as it stands.
struct VinculoApoderado {
    QString ciAlu, rutApo, parentApo;
    int agno = 0;
};
std::vector<VinculoApoderado> VinculosDelAnno(const QString& ciAlu, int agno, platform::Connection& cn);
// Copies the applicant's registration guardians (`apo_x_ins`) into the year's links, replacing a
// link of the same key. Returns the links written.
qint64 VinculaApoderadosInscripcion(const QString& ciAlu, int agno, platform::Connection& cn);
// Puts the student's links of the year back as they were (the debt refusals undo the copy).
void RestauraVinculos(const QString& ciAlu, int agno, const std::vector<VinculoApoderado>& vinculos,
                      platform::Connection& cn);

struct FilaMatricula {
    QString ciAlu;
    int anno = 0;
    QDate fecMat;
    QDate fecMatR;
    QString usuarioIngreso;
    QString codEns;
    int numGra = 0;
    QString codJor;
    int indCup = 0, indCheq = 0, indPac = 0, indCont = 0, indContCheq = 0, indContTran = 0;
    QString formaPago, fpIncorporacion, fpMatricula, fpMensualidad;
    bool vacanteTomada = false;  // holding the place it took (vacante_tomada)
};
// Inserts the enrolment (active, number "00000", confirmed, not withdrawn, no scholarship). A second
// enrolment of the student, year and date throws the duplicate-key DbError.
void InsertaMatricula(const FilaMatricula& fila, platform::Connection& cn);

// Locks the applicant's row for the rest of the transaction; false when there is none.
bool BloqueaPostulante(const QString& ciAlu, platform::Connection& cn);
// `matriculado_alu` of the applicant.
qint64 MarcaMatriculado(const QString& ciAlu, bool matriculado, platform::Connection& cn);
// One place more taken in the vacancy row of the teaching type, grade, shift and year; one less
// (never below 0) when `delta` is -1.
qint64 OcupaVacante(const QString& codEns, int numGra, const QString& codJor, int agno, int delta,
                    platform::Connection& cn);
// The year of the application of that date.
qint64 FijaAnnoPostulacion(const QString& ciAlu, const QDate& fechaPostulacion, int agno, platform::Connection& cn);
qint64 BorraApoderadosInscripcion(const QString& ciAlu, platform::Connection& cn);

// The student's rows of the year copied into the three accounting snapshots, replacing by key.
void CopiaContabilidad(const QString& ciAlu, int agno, platform::Connection& cn);

// The enrolment-fee value chosen for the student and year (replaced by key).
void GuardaValorMatricula(const QString& ciAlu, int agno, qint64 valor, const QString& usuario,
                          platform::Connection& cn);
// Flags of the campus variant: the cheque and cash flags are dropped after the enrolment.
qint64 LimpiaFlagsChequeContado(const QString& ciAlu, int agno, platform::Connection& cn);

// UF base fee of the student's "esco" details of the year not paid in any part: gross and net (exact
// decimal text). A paid fee keeps the price it was paid at.
qint64 FijaMontosUF(const QString& ciAlu, int agno, const QString& montoUF, platform::Connection& cn);

// The campus variant drops the unpaid monthly fee that falls in the enrolment-fee month (one
// with a movement stays).
qint64 QuitaEscoImpagaDelMes(const QString& ciAlu, int agno, int mes, platform::Connection& cn);
// The pre-kinder enrolment-fee waiver of one campus: the student's enrolment-fee details of that
// year (one with a movement stays) and the guardian's month row of it when no detail is left under it.
void QuitaMatriculaPK(const QString& ciAlu, const QString& rutApo, int agno, platform::Connection& cn);

// The four document marks received at enrolment (birth certificate, partial grades, last course,
// photographs), each 0 or 1.
qint64 RecibeDocumentos(const QString& ciAlu, const std::array<bool, 4>& marcas, platform::Connection& cn);

// --- Unenrolment ---------------------------------------------------------------------------------

// Deletes the active enrolment of the student, year and date; the rows deleted.
qint64 BorraMatriculaActiva(const QString& ciAlu, int agno, const QDate& fecMat, platform::Connection& cn);

// The level (teaching type, grade, shift) whose place an enrolment took.
struct PlazaTomada {
    QString codEns;
    int numGra = 0;
    QString codJor;
};
// Marks the student's active enrolment of the year and date as holding the place it just took, or
// (`tomada` false) as holding none.
qint64 MarcaPlazaTomada(const QString& ciAlu, int agno, const QDate& fecMat, bool tomada, platform::Connection& cn);
// The places held by the student's active enrolments of the year and date (null-safe on the date),
// those rows locked until the caller's transaction ends. Enrolments that took no place (the
// re-enrolment's, the mass run's, those older than the mark) hold none.
std::vector<PlazaTomada> BloqueaPlazasTomadas(const QString& ciAlu, int agno, const QDate& fecMat,
                                              platform::Connection& cn);
// Each place goes back to its vacancy row of the year.
void DevuelvePlazas(const std::vector<PlazaTomada>& plazas, int agno, platform::Connection& cn);
// Sets the student's first scholarship of the year aside and deletes the year's scholarships;
// false when there is none.
bool ApartaBeca(const QString& ciAlu, int agno, const QDate& hoy, platform::Connection& cn);

// --- Withdrawal and its annulment --------------------------------------------------------------

// The course keys of a student's place, as the withdrawal windows list them.
struct CursoAlumno {
    QString codEns;
    int numGra = 0;
    QString letCur;
};
// Whether the student's enrolment of that date and year is active ('SI') or withdrawn ('NO'),
// locked until the transaction ends; empty when there is none.
QString BloqueaEstadoMatricula(const QString& ciAlu, const QDate& fecMat, int agno, platform::Connection& cn);
// The active enrolment of that date and year withdrawn on `fecha`, with where the student goes and
// the cause (both as typed). The rows changed.
qint64 RetiraMatricula(const QString& ciAlu, const QDate& fecMat, int agno, const QDate& fecha, const QString& destino,
                       const QString& causa, platform::Connection& cn);
// The student's course place of the year made inactive; the rows changed.
qint64 RetiraDelCurso(const QString& ciAlu, const CursoAlumno& curso, int agno, platform::Connection& cn);
// The withdrawn enrolment of that date and year active again, with no withdrawal date, cause or
// destination. The rows changed.
qint64 ReincorporaMatricula(const QString& ciAlu, const QDate& fecMat, int agno, platform::Connection& cn);
// The student's course place of the year, left by no change of course, active again.
qint64 ReincorporaAlCurso(const QString& ciAlu, const CursoAlumno& curso, int agno, platform::Connection& cn);

// --- Enrolment numbers, payment types and changes -----------------------------------------------

// The numbering keys `ens`, `gra`, `pre` of the year's course places and enrolments, and the
// surname sort columns of every applicant.
void NormalizaClavesNumeracion(int annoActual, platform::Connection& cn);
qint64 ReiniciaNumeros(int agno, const QDate& fechaSeleccion, platform::Connection& cn);
qint64 FechaHoyNoConfirmadas(int agno, const QDate& hoy, platform::Connection& cn);
// The numbers of the year, in the order the list gave them (a student listed twice keeps what the
// list's order leaves him): each student's enrolments of the year up to the selection date take
// his number and the initial date, his course places of the year (undated or up to the selection
// date) that date as entry and enrolment date. One statement per table, however many students.
struct NumeroMatricula {
    QString ciAlu, numMat;
};
void NumeraMatriculas(const std::vector<NumeroMatricula>& numeros, int agno, const QDate& fechaSeleccion,
                      const QDate& fechaInicial, platform::Connection& cn);
// The numbers of the late enrolments of a group, in their order: the active confirmed enrolment of
// the year of that student and date takes its number. One statement, however many.
struct NumeroTardio {
    QString ciAlu;
    QDate fecMat;
    QString numMat;
};
void NumeraMatriculasTardias(const std::vector<NumeroTardio>& numeros, int agno, platform::Connection& cn);

// The four payment-type flags of the active enrolment of that date, each 0 or 1.
qint64 GuardaTiposPago(const QString& ciAlu, const QDate& fecMat, const std::array<bool, 4>& flags,
                       platform::Connection& cn);

// The report staging table `Detalles` (C1 to C11 text), a TEMPORARY table of the connection, made
// anew; a row takes C1 to C7 from the values (NULL stays NULL).
void CreaDetallesInforme(platform::Connection& cn);
void AgregaDetalleInforme(const QVariantList& c1a7, platform::Connection& cn);

// The date, teaching type, grade and shift of the active enrolment of that number and year.
qint64 ModificaMatricula(const QString& ciAlu, const QString& numMat, int agno, const QDate& fecMat,
                         const QString& codEns, const QString& numGra, const QString& codJor, platform::Connection& cn);

// --- Next-year re-enrolment -------------------------------------------------------------------------

// A student's enrolment of a year as a re-enrolment writes it: the listed columns only.
struct FilaReinscripcion {
    QString ciAlu;
    int anno = 0;
    QString codEns;
    int numGra = 0;
    QString codJor;
    QDate fecMat;
    int indCup = 1, indBeca = 0, indMbeca = 0;
};

// Statements prepared once for a run of many students: the enrolment of the year (an existing row of
// the student and year is updated in place, keeping its other columns and an assigned enrolment
// number; otherwise one is inserted), the guardian link of the year and the accounting side's copies.
class EscritorReinscripcion {
public:
    explicit EscritorReinscripcion(platform::Connection& cn);
    ~EscritorReinscripcion();
    void guardaMatricula(const FilaReinscripcion& fila);
    void vinculaApoderado(const QString& ciAlu, const QString& rutApo, const QString& parentesco, int agno);

    // The student's rows of the year as the caller read them under lock (with the gap, so no other
    // workstation adds one meanwhile): how many, and how many of them are active.
    struct Existentes {
        qint64 filas = 0, activas = 0;
    };
    // guardaMatricula for a student whose rows of the year that reading locked and counted.
    void guardaMatricula(const FilaReinscripcion& fila, const Existentes& existentes);
    // The student's guardian link of `desde` (the lowest RUT, if several) copied to `hasta`, kinship
    // and all, in one statement: false when he has none in `desde`.
    bool copiaVinculo(const QString& ciAlu, int desde, int hasta);
    // CopiaContabilidad, its three statements prepared at the first student.
    void copiaContabilidad(const QString& ciAlu, int agno);

private:
    struct Sentencias;
    std::unique_ptr<Sentencias> s_;
};

// One row of the mass run's log: the user, the server's time, the year processed and the count.
void RegistraProcesoMatriculaMasiva(int agnoProcesado, qint64 registros, platform::Connection& cn);

// One indicator of the student's active place in the course ('1' yes, '2' no); `columna` is one of
// ind_ben_junaeb, ind_ben_chi_sol, ind_alu_int, ind_gru_dif, ind_rep, named by code. Rows changed.
qint64 FijaIndicadorCurso(const QString& columna, const QString& ciAlu, const QString& codEns, int numGra,
                          const QString& letCur, bool valor, platform::Connection& cn);

// The next-year enrolment of the one-by-one re-enrolment save.
struct FilaMatriculaProxima {
    QString ciAlu;
    int anno = 0;
    QDate fecMat;
    QDate fecMatR;  // the server's date of the save
    QString codEns;
    int numGra = 0;
    QString codJor;
    bool confirmado = false;
    QString usuario;
};
// Inserts the enrolment (number "00000", not withdrawn, no reservation). Rows inserted.
qint64 InsertaMatriculaProxima(const FilaMatriculaProxima& fila, platform::Connection& cn);
// Rewrites the listed columns of the active enrolment of the year stored under `fecMatGuardada`; the
// number and every other column stay. Rows matched.
qint64 ActualizaMatriculaProxima(const FilaMatriculaProxima& fila, const QDate& fecMatGuardada,
                                 platform::Connection& cn);
// Deletes the active enrolment of the year stored under that date. Rows deleted.
qint64 BorraMatriculaProxima(const QString& ciAlu, int anno, const QDate& fecMat, platform::Connection& cn);

struct TiposPagoMatricula {
    int beca = 0, mbeca = 0, cup = 0, cont = 0, contCheq = 0, contTran = 0, cheq = 0;
};
// The payment flags of the enrolment of that year and date (one row). Rows matched.
qint64 FijaTiposPagoMatricula(const QString& ciAlu, int anno, const QDate& fecMat, const TiposPagoMatricula& t,
                              platform::Connection& cn);
// The two edit logs of the re-enrolment save, stamped with the server's time and the user.
void RegistraLogMatriculaProxima(const QString& runAlu, const QDate& fecMat, int anno, const QString& accion,
                                 platform::Connection& cn);
void RegistraLogTiposPagoProxima(const QString& runAlu, const QDate& fecMat, int anno, const TiposPagoMatricula& t,
                                 platform::Connection& cn);
// --- Placement in courses --------------------------------------------------------------------------

// (The placement's locking read of the enrolment with its class-list rows: data/alu_x_cur.h.)
// A late entry: the active enrolment of the year and that date (none: the one without a date) gets
// the new number and date. Rows changed.
qint64 NumeraAlta(const QString& ciAlu, int agno, const QDate& fecMat, const QString& numMat, const QDate& fechaAlta,
                  platform::Connection& cn);
// The shift of the student's enrolment of the year. Rows matched.
qint64 FijaJornadaMatricula(const QString& ciAlu, int agno, const QString& codJor, platform::Connection& cn);

// The school site of the student's enrolment of the year. Rows matched.
qint64 FijaLocalEscolar(const QString& ciAlu, int agno, const QString& local, platform::Connection& cn);

// Why the student did not come back after that year (upper case). Rows matched.
qint64 FijaMotivoDesercion(const QString& ciAlu, int anno, const QString& motivo, platform::Connection& cn);

// The repair of "Corregir Numgra", over every year: each enrolment takes the grade and teaching type
// of the student's active course place of its year; an enrolment without a grade takes the
// applicant's; shift codes "0" and "1" become "2" and "3" (in that order, so a "0" ends as "2").
struct ReparacionNumgra {
    qint64 desdeCursos = 0, desdePostulantes = 0, jornadas = 0;
};
ReparacionNumgra CorrigeNumgraMatriculas(platform::Connection& cn);

// --- Register levels -----------------------------------------------------------------------------

// The register's teaching type, level number and prefix (`ens`, `gra`, `pre`) of the year's course
// places and enrolments: pre-kinder (996) and kinder (010) share '010' as levels 4 'PK' and 5 'K',
// play group (111) is '111', 3, 'PG', basic and secondary take their grade; other types are left
// alone. Only rows whose values differ are written, so a second run changes nothing. Returns the
// rows changed in each table.
struct NivelesNormalizados {
    qint64 cursos = 0;
    qint64 matriculas = 0;
};
NivelesNormalizados NormalizaNivelesCursos(int anno, platform::Connection& cn);
NivelesNormalizados NormalizaNivelesMatriculas(int anno, platform::Connection& cn);

}  // namespace kalmeo::data
