#pragma once
// Applicants: `postulantes` (the applicant's record), `postulaciones` (an application to a grade),
// `repitentes`, `hermanos` (the siblings a family declares) and `log_ins_nuevo` (the inscription
// log). Every insert, update and delete of these tables is here.

#include "platform/database.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>

#include <optional>
#include <utility>
#include <vector>

namespace kalmeo::data {

// The shift of the applications, and of the applicant records, of the students active in a course
// of that shift. Each returns the rows matched.
qint64 AsignaJornadaPostulaciones(const QString& codJor, platform::Connection& cn);
qint64 AsignaJornadaPostulantes(const QString& codJor, platform::Connection& cn);

// Applicants with an active enrolment are marked enrolled.
qint64 MarcaPostulantesMatriculados(platform::Connection& cn);

// Applicant records saved before the family data was asked for get the program's defaults; those
// without a foreign city or country get the program's "none" codes.
qint64 CompletaDatosFamilia(platform::Connection& cn);
qint64 CompletaCiudadExtranjera(platform::Connection& cn);
qint64 CompletaPaisExtranjero(platform::Connection& cn);

// --- Applications ---------------------------------------------------------------------------------

struct FilaPostulacion {
    QString ciAlu;
    QDateTime horaEvaluacion;  // the test's date and hour
    int anno = 0;              // year applied for
    QString codJor;
    QDate fechaPostulacion;
};
// Every application of the applicant goes and the new one takes its place, without a result. The
// caller holds the transaction that makes the two one change.
void ReemplazaPostulacion(const FilaPostulacion& fila, platform::Connection& cn);
// The applicant's teaching type and grade of the application; an application leaves the applicant
// not enrolled. Rows matched.
qint64 MarcaPostulado(const QString& ciAlu, const QString& codEns, int numGra, platform::Connection& cn);
// The repeater row of the applicant and year, written over when there is one.
void GuardaRepitente(const QString& ciAlu, const QString& codEns, const QString& numGra, int anno,
                     platform::Connection& cn);
qint64 BorraRepitente(const QString& ciAlu, int anno, platform::Connection& cn);

// An application without a date takes the server's date. Rows matched.
qint64 FechaPostulacionDeHoy(const QString& ciAlu, platform::Connection& cn);
// The test result and final situation of the application of that date, as stored, locked until
// the transaction ends; empty when there is no such application.
struct ResultadoGuardado {
    std::optional<int> resultado;
    QString situacion;  // empty for NULL
};
std::optional<ResultadoGuardado> BloqueaResultado(const QString& ciAlu, const QDate& fechaPostulacion,
                                                  platform::Connection& cn);
// Writes both in one statement, only while the application still holds `antes` (an empty situation
// matching NULL or ''); no result and an empty situation are stored as NULL. Rows matched.
qint64 GuardaResultadoSinCambios(const QString& ciAlu, const QDate& fechaPostulacion, const ResultadoGuardado& antes,
                                 const ResultadoGuardado& despues, platform::Connection& cn);
// Writes both; no result and an empty situation are stored as NULL. Rows matched.
qint64 GuardaResultado(const QString& ciAlu, const QDate& fechaPostulacion, std::optional<int> resultado,
                       const QString& situacion, platform::Connection& cn);

// --- Student data ---------------------------------------------------------------------------------

struct FilaAlumno {
    QString ciAlu;
    QString nombres, apellidoPaterno, apellidoMaterno;
    QDate nacimiento;
    int sexo = 0;         // 1 male, 2 female
    int extranjero = 2;   // 1 yes, 2 no
    QString direccion, fono, email, colegioProcedencia;
    QString enfermedades, tratamiento, alergias, contactoEmergencia, fonoEmergencia;
    QString codGeo;
    int carneEscolar = 0;      // -1 yes, 0 no
    QString indigena = QStringLiteral("2");
    int religion = -1;         // -1 not exempt, 0 exempt
    QString agnoPostulacion;
    QDate fechaInscripcion;
    QString embarazo = QStringLiteral("2");  // written by the update only
    QString dni, ciudadExt, paisExt;
};
void InsertaPostulante(const FilaAlumno& fila, platform::Connection& cn);
// Updates the applicant unless the RUN has an active, not withdrawn enrolment of the working year;
// the rows matched (0 when the enrolment blocks it or the row is gone).
qint64 ActualizaPostulante(const FilaAlumno& fila, int annoActual, platform::Connection& cn);
// The student record editor's writes: the columns given (names from code only, values already cut
// to their columns), on the row of the RUN or as a new row. The caller holds the transaction that
// makes them one change with their log line. Rows matched.
using CamposPostulante = std::vector<std::pair<QString, QVariant>>;
qint64 ActualizaCamposPostulante(const QString& ciAlu, const CamposPostulante& campos, platform::Connection& cn);
void InsertaCamposPostulante(const QString& ciAlu, const CamposPostulante& campos, platform::Connection& cn);
// One line of the inscription log at the server's time.
void RegistraLogInscripcion(const QString& quien, const QString& accion, platform::Connection& cn);

// The four document marks (1 received, 0 not) and the sibling-discount mark. Rows matched.
struct MarcasDocumentos {
    bool nacimiento = false, notas = false, ultimoCurso = false, fotos = false, hermano = false;
};
qint64 GuardaDocumentos(const QString& ciAlu, const MarcasDocumentos& marcas, platform::Connection& cn);

// --- Parents and family ---------------------------------------------------------------------------

enum class Progenitor { Madre, Padre };
qint64 AsignaProgenitor(const QString& ciAlu, Progenitor quien, const QString& rut, platform::Connection& cn);

struct FilaFamilia {
    QString estadoPadres, viveCon, grupoViveEn, situacionCasa, ingreso;
};
qint64 GuardaFamilia(const QString& ciAlu, const FilaFamilia& familia, platform::Connection& cn);
// Only the family columns named (est_pad, alu_viv_con, grupo_viv_en, sit_cas, ing_fam). Rows matched.
qint64 ActualizaCamposFamilia(const QString& ciAlu, const FilaFamilia& familia, const QStringList& columnas,
                              platform::Connection& cn);

// A sibling numbered after the rows the applicant has.
void AgregaHermano(const QString& ciAlu, const QString& nombres, const QString& paterno, const QString& materno,
                   const QDate& nacimiento, platform::Connection& cn);
// Every sibling of the applicant of those names and birth date. Rows matched.
qint64 BorraHermanos(const QString& ciAlu, const QString& nombres, const QString& paterno, const QString& materno,
                     const QDate& nacimiento, platform::Connection& cn);

// One personal indicator of the student ('1' yes, '2' no); `columna` is indigena or ind_embarazo,
// named by code. Rows changed.
qint64 FijaIndicadorAlumno(const QString& columna, const QString& ciAlu, bool valor, platform::Connection& cn);
// The shift of a student placed in or taken out of a course: the applicant's, and that of his
// application of the year. Rows matched.
qint64 FijaJornadaPostulante(const QString& ciAlu, int agno, const QString& codJor, platform::Connection& cn);
// The same with the shift of the course the student is placed in (none or no course: empty), read
// by the one statement that writes both rows.
qint64 FijaJornadaPostulanteDelCurso(const QString& ciAlu, int agno, const QString& codEns, int numGra,
                                     const QString& letCur, platform::Connection& cn);

// The parents' names of the applicant records (`nom_pad_alu`, `nom_mad_alu`), in every year, from the
// guardian of the same RUT: paternal surname, maternal surname and given names joined by blanks, a
// missing part counting as empty. A guardian without any name part leaves the stored name, and so
// does a RUT that belongs to no guardian. Only names that differ are written, both in one pass over
// the records; the names changed of each parent are counted apart. Two statements, the update and
// then the read of its counts (`entreAmbas`, for tests, runs between them), inside the caller's
// transaction.
inline constexpr int kAnchoNombreProgenitor = 170;  // nom_pad_alu, nom_mad_alu
struct NombresProgenitores {
    qint64 padres = 0, madres = 0;
};
NombresProgenitores CopiaNombresProgenitores(platform::Connection& cn, const std::function<void()>& entreAmbas = {});

// The national registry's yes/no indicators of the applicant's record (1 yes, 2 no): one left
// empty or holding 0 becomes 2, over every record. Rows changed.
enum class IndicadorPostulante { RutExtranjero, Embarazo, Indigena };
qint64 ReparaIndicadorPostulante(IndicadorPostulante indicador, platform::Connection& cn);

}  // namespace kalmeo::data
