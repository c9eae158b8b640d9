#pragma once
// What the windows that work on a guardian's fee plan read: the year list, the guardian search by
// name or RUT, the guardian's monthly rows and students of a year, and a student's course text.
// The cash desk, the plan corrections and the coupon books share them. Reads only.

#include "common/dinero.h"
#include "platform/database.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace kalmeo::finance {

// Years of the year list, newest first: next year down to `piso`, and the position selected (the
// calendar year). Before `piso`: only `piso`.
struct ListaAnnosCaja {
    std::vector<int> annos;
    int seleccion = 0;
};
ListaAnnosCaja ListaAnnos(const QDate& hoy, int piso);

// The longest text the search boxes take: a guardian's joined name (`ape1_apo`, `ape2_apo` and
// `noms_apo`, 50 + 50 + 60 characters, with two blanks) and `rut_apo`.
inline constexpr int kLargoNombreApoderado = 162;
inline constexpr int kLargoRutApoderado = 15;

// A guardian the search offers: the joined name ("APE1 APE2 NOMBRES") and the RUT it stands for.
struct ApoderadoHallado {
    QString nombre;
    QString rut;
};
using ApoderadosHallados = std::vector<ApoderadoHallado>;

// Guardians with at least one monthly row whose joined name or RUT begins with the typed text; "%"
// and "_" match themselves. One entry per guardian, namesakes each with their own RUT: by name in
// surname order, then RUT; by RUT in RUT order.
ApoderadosHallados BuscaApoderadosPorNombre(const QString& inicio, platform::Connection& cn);
ApoderadosHallados BuscaApoderadosPorRut(const QString& inicio, platform::Connection& cn);
// The first guardian (surname order) whose joined name begins with the text; empty when none.
QString RutApoderadoDeNombre(const QString& nombre, platform::Connection& cn);
QString NombreApoderado(const QString& rut, platform::Connection& cn);
// The statement of the name search and its values, for the benchmark.
QString sqlBuscaApoderadosPorNombre();
QStringList valoresBuscaApoderadosPorNombre(const QString& inicio);
QString patronInicio(const QString& inicio);  // the LIKE pattern of a typed beginning

struct FilaMensualidadCaja {
    QDate vencimiento;
    common::Pesos monto;
    QString estado;
    QString descEstado;
};
// The guardian's monthly rows of the year and campus, by due date, without annulled, withdrawn or
// renegotiated ones.
std::vector<FilaMensualidadCaja> MensualidadesApoderado(const QString& rutApo, int agno, const QString& colegio,
                                                        platform::Connection& cn);

struct AlumnoCaja {
    QString run;
    QString nombre;
    QString curso;
};
// Where the course letter comes from: the payment windows take the student's active course row of
// the year; the credit-note windows the course row entered in the year and never changed.
enum class LetraCurso {
    Activa,     // alu_x_cur agno = the year, activo_alu 'SI'
    SinCambio,  // alu_x_cur fec_mat in the year, fec_cam 1111-11-11
};

std::vector<AlumnoCaja> AlumnosApoderado(const QString& rutApo, int agno, const QString& colegio,
                                         platform::Connection& cn, LetraCurso letra = LetraCurso::Activa);

// What each plan window's row of a student's fee detail holds.
struct DetalleAlumno {
    qint64 folio = 0;
    QDate vencimiento;
    QString concepto;
    QString descConcepto;
    QString estado;
    QString descEstado;
};
// A detail's further columns, read by the window's row (0: the first of them).
using ColumnasDetalle = std::function<platform::Field(int columna)>;
// A student's fee details of the campus and year, in any state, in the order asked: each row's
// folio, due date, concept and state, and what `lee` reads of the further columns asked of
// fnza_detalle_mensualidad (the columns and the order are written by the caller's code, never typed);
// once all are read, each one's concept and state described (concept first) from the same read.
template <class Fila, class Lee>
std::vector<Fila> DetallesAlumnoAnno(const QString& columnas, const QString& orden, const QString& runAlu, int agno,
                                     const QString& colegio, platform::Connection& cn, Lee lee);
// The read behind it: the four columns, then the further ones, then the concept's and the state's
// code columns (see ColumnasCodigo).
platform::RecordSet LeeDetallesAlumnoAnno(const QString& columnas, const QString& orden, const QString& runAlu,
                                          int agno, const QString& colegio, platform::Connection& cn);
DetalleAlumno DetalleAlumnoDeFila(const platform::RecordSet& rs, qsizetype fila);
void DescribeDetalle(DetalleAlumno& d, const platform::RecordSet& rs, qsizetype fila);
// An amount column that may be null: null is no pesos.
common::Pesos PesosONulo(const platform::Field& campo);

// The course text of a student in a year ("3º A EB", "PK A", "3 EB"; empty without enrolment).
QString CursoAlumno(const QString& runAlu, int agno, platform::Connection& cn, LetraCurso letra = LetraCurso::Activa);
// The same text from what CursoAlumno reads (the enrolment's teaching code, its short name and grade,
// and the letter of the course row when there is one), for a caller that read them in a read of its own.
QString TextoCurso(qint64 codEns, const QString& codDes, const QString& numGra, const std::optional<QString>& letra);

template <class Fila, class Lee>
std::vector<Fila> DetallesAlumnoAnno(const QString& columnas, const QString& orden, const QString& runAlu, int agno,
                                     const QString& colegio, platform::Connection& cn, Lee lee)
{
    const platform::RecordSet rs = LeeDetallesAlumnoAnno(columnas, orden, runAlu, agno, colegio, cn);
    std::vector<Fila> r;
    for (qsizetype i = 0; i < rs.recordCount(); ++i) {
        Fila f;
        static_cast<DetalleAlumno&>(f) = DetalleAlumnoDeFila(rs, i);
        lee(f, ColumnasDetalle([&rs, i](int c) { return rs.at(i, 4 + c); }));
        r.push_back(std::move(f));
    }
    for (qsizetype i = 0; i < rs.recordCount(); ++i)
        DescribeDetalle(r[size_t(i)], rs, i);
    return r;
}

}  // namespace kalmeo::finance
