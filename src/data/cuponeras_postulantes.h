#pragma once
// The applicants' enrolment-fee coupon books (`fnza_cuponeras_postulantes`) and their one coupon
// each (`fnza_deta_cupones_postulantes`): every write of the generation. The order run's state
// moves of these tables are data/cuponeras.h's, over LibrosCupones::Postulantes. Callers hold the
// transaction.

#include "platform/database.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>

namespace kalmeo::data {

struct FilaCuponera00 {
    QString colegio;
    QString rutApo;
    int agno = 0;
    QString banco;
    QDate fechaGen;
    QString login;
};
// The new book's folio, from the insert itself. A guardian who already has a book of the year
// raises the duplicate key.
qint64 InsertaCuponeraPostulante(const FilaCuponera00& fila, platform::Connection& cn);

struct FilaCupon00 {
    QString numero;
    QDate vcto;
    qint64 valor = 0;
    qint64 folioCuponera = 0;
    QString login;
};
qint64 InsertaCuponPostulante(const FilaCupon00& fila, platform::Connection& cn);
// A guardian's new book and its coupon, which goes into the book just inserted (`folioCuponera` of
// `cupon` is not read): two statements, neither reading a folio back.
void InsertaLibroCupon00(const FilaCuponera00& libro, const FilaCupon00& cupon, platform::Connection& cn);

// The generation's work tables, per connection: temp_d_alu and temp_d_apo (the same rows: each
// debtor guardian of the fee years `desde` to `hasta` owing `umbral` or more, with one of the
// guardian's students), and temp_cupon00 (the year's web applicants, one row per applicant, the
// course text turned into a course code by `cursos`, any other text giving "1111").
void CreaTablasDeudoresCupon00(int desde, int hasta, qint64 umbral, platform::Connection& cn);
struct ValoresCupon00 {
    QString colegio;
    QString banco;
    QDate fechaGen;
    QString numero;
    QDate vcto;
};
void CreaTablaCupon00(int agno, const ValoresCupon00& valores, const QList<QPair<QString, QString>>& cursos,
                      platform::Connection& cn);

}  // namespace kalmeo::data
