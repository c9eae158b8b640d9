#pragma once
// Coupon books (`fnza_cuponeras`) and their coupons (`fnza_deta_cupones`): every write of the
// coupon-book operations, the order run's state moves and the state synchronisation with the fee
// plan. Callers hold the transaction; each function is one statement unless it says otherwise.

#include "platform/database.h"

#include <QDate>
#include <QList>
#include <QString>

namespace kalmeo::data {

// The two families of coupon books the order run serves: the guardians' books (`fnza_cuponeras`,
// `fnza_deta_cupones`) and the applicants' coupon-00 books (`fnza_cuponeras_postulantes`,
// `fnza_deta_cupones_postulantes`), alike in the columns the run reads and moves.
enum class LibrosCupones { Cuponeras, Postulantes };
QString TablaCuponeras(LibrosCupones libros);
QString TablaCupones(LibrosCupones libros);

struct FilaCuponera {
    QString colegio;
    QString rutApo;
    int agno = 0;
    int mes1 = 0;
    QString banco = QStringLiteral("16");
    QDate fechaGen;
    int canCupon = 1;
    QString estado = QStringLiteral("GE");
    QString login;
    QString concepto = QStringLiteral("esco");
};
// The new book's folio (the insert's own id, never the guardian's highest).
qint64 InsertaCuponera(const FilaCuponera& fila, platform::Connection& cn);

struct FilaCupon {
    QString numero;
    int mes = 0;
    QDate vcto;
    qint64 valor = 0;
    QString estado = QStringLiteral("GE");
    int ubicacion = -1;  // -1: the table's default
    qint64 folioCuponera = 0;
    QString login;
};
qint64 InsertaCuponDeta(const FilaCupon& fila, platform::Connection& cn);
// The coupons in one statement (two when some take the table's default location and some not);
// their folios in the order given.
QList<qint64> InsertaCuponesDeta(const QList<FilaCupon>& filas, platform::Connection& cn);

qint64 FijaCanCupon(qint64 folioCuponera, int canCupon, platform::Connection& cn);
// can_cupon = its coupons in neither 'DE' nor 'EL'.
qint64 RecuentaCanCupon(qint64 folioCuponera, platform::Connection& cn);

// One coupon's state, and its owner when `login` is not empty.
qint64 EstadoCupon(qint64 folioCupon, const QString& estado, const QString& login, platform::Connection& cn);
// `estado` of every coupon named, in one statement; returns the rows matched.
qint64 EstadoCupones(const QList<qint64>& folios, const QString& estado, platform::Connection& cn);
qint64 EstadoYValorCupon(qint64 folioCupon, const QString& estado, qint64 valor, platform::Connection& cn);
qint64 BorraCupon(qint64 folioCupon, platform::Connection& cn);
// The coupons of a book in state `desde` move to `hasta`; with `soloDe` only those owned by that user.
// `login`, when not empty, becomes their owner.
qint64 EstadoCuponesDeCuponera(qint64 folioCuponera, const QString& desde, const QString& hasta,
                               const QString& soloDe, const QString& login, platform::Connection& cn);
qint64 BorraCuponesDeCuponera(qint64 folioCuponera, const QString& estado, const QString& soloDe,
                              platform::Connection& cn);
// The book's state when it is `desde` (any state when empty), of that guardian and owner when given.
qint64 EstadoCuponera(qint64 folioCuponera, const QString& desde, const QString& hasta, const QString& rutApo,
                      const QString& soloDe, const QString& login, platform::Connection& cn);
// Deletes the book when no coupon points to it any more (and, with `estado`, only in that state).
qint64 BorraCuponeraVacia(qint64 folioCuponera, const QString& estado, const QString& rutApo, const QString& soloDe,
                          platform::Connection& cn);

// The order run: the coupons claimed for a file move on, and the books of the company and year.
qint64 EstadoCupones(const QList<qint64>& folios, const QString& desde, const QString& hasta, const QString& login,
                     platform::Connection& cn, LibrosCupones libros = LibrosCupones::Cuponeras);
// Every coupon of the user in `desde` of the company's books of the year.
qint64 EstadoCuponesDelAgno(const QString& desde, const QString& hasta, const QString& colegio, int agno,
                            const QString& login, platform::Connection& cn,
                            LibrosCupones libros = LibrosCupones::Cuponeras);
qint64 EstadoCuponerasDelAgno(const QString& desde, const QString& hasta, const QString& colegio, int agno,
                              const QString& login, platform::Connection& cn,
                              LibrosCupones libros = LibrosCupones::Cuponeras);

// Enrolments whose enrolment fee is credited ('clda', 'abon', 'cred') are confirmed.
qint64 ConfirmaMatriculasPagadas(platform::Connection& cn);

// Overdue marking: 'PE' coupons of monthly books of the year, due more than `dias` days before
// `hoy`, of guardians with a student placed in a course of the year, become 'MC' with their book
// owned by `login`.
qint64 MarcaCuponesVencidos(int agno, const QDate& hoy, int dias, const QString& login, platform::Connection& cn);

// State synchronisation, per year, over the per-connection work table temp_fnza_actualizacion.
void CreaTablaActualizacion(bool conVencimiento, platform::Connection& cn);
qint64 LlenaTablaActualizacion(int agno, platform::Connection& cn);
void SincronizaCuponesMasivo(int agno, platform::Connection& cn);
// Unpaid overdue work of the overdue pass: fills temp_fnza_actualizacion (with due dates) and
// temp_cuponeras for the year.
void LlenaTablasVencidas(int agno, platform::Connection& cn);
// Book state recomputed from its coupons: any 'PE' gives 'PE', else any 'PA' gives 'PA', else
// 'EL'; a book without coupons, or a 'GE'/'RE' book without 'PE' or 'PA' coupons, keeps its state.
qint64 RecalculaEstadoCuponeras(const QString& rutApo, bool cuota00, platform::Connection& cn);

// The erroneous-coupons report's per-connection work table temp_convenios: the 'ME' coupons of
// monthly books with their guardian, company and month name.
qint64 LlenaCuponerasErroneas(platform::Connection& cn);

// The coupons taken out of collection because their month stopped being owed
// (`fnza_cupones_retirados`), each with the state it had then; taken out again, a coupon keeps the
// latest. Forgotten once put back, or once no longer the removal's (a user changed it since).
struct CuponRetiradoAnotado {
    qint64 folioCupon = 0;
    QString estadoAnterior;
};
void AnotaCuponesRetirados(const QList<CuponRetiradoAnotado>& cupones, platform::Connection& cn);
void OlvidaCuponesRetirados(const QList<qint64>& folios, platform::Connection& cn);
// Every coupon of the book forgotten so (the user ordered the book removed).
void OlvidaCuponesRetiradosDeCuponera(qint64 folioCuponera, platform::Connection& cn);

// A guardian's RUT changed: the coupon books of the old RUT take the new one. Rows changed.
qint64 CambiaRutApoderadoCuponeras(const QString& rutViejo, const QString& rutNuevo, platform::Connection& cn);

}  // namespace kalmeo::data
