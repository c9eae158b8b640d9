#pragma once
// The enrolment-fee coupon ("coupon 00") of new applicants' families: one book of one coupon per
// guardian and admission year, for the base fee of the guardian's applicants, from applications
// registered in the program (source A) and from the web (source B); guardians who owe money, or
// already hold an applicant book, are left out. The bank step (the order run of
// finance/coupons/archivos_cuponeras.h over the applicant books) follows when books were written.
//
//   const ResultadoCupon00 r = GeneraCupon00(2027, cn);   // shows nothing
//   muestra(r.avisos);                                    // in order, after every commit
//
// Each book and its coupon are one transaction; the campus runs one generation at a time.

#include "common/dinero.h"
#include "finance/coupons/archivos_cuponeras.h"
#include "platform/database.h"
#include "platform/messages.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>

namespace kalmeo::finance {

// The web's course texts and their course codes (teaching type and grade, as in fnza_descuento).
const QList<QPair<QString, QString>>& CursosPostulacionWeb();
// The course code of a web course text; "1111" for a text the map does not hold.
QString CursoDePostulacionWeb(const QString& cursoPos);

struct PostulanteCupon00 {
    QString rutApo;
    QString ciAlu;
    int ordEns = 0;   // the teaching type's order
    int grado = 0;
    common::Pesos arancel;
    bool deudor = false;  // the applicant stands as a debtor's student
};
// The guardian's amount: the applicant of the highest teaching type, and within it the highest
// grade, pays the full base fee; every other adds three quarters of its own plus a half, rounded
// to the nearest whole peso, a half to the even one.
common::Pesos MontoCupon00(QList<PostulanteCupon00> postulantes);

struct LibroCupon00 {
    QString rutApo;
    common::Pesos monto;
    int alumnos = 0;
};
// One book per guardian (rows grouped by guardian, in the order first met): the applicants not
// standing as debtors count; a guardian with none gets no book; with one, the amount is that
// applicant's base fee, else the amount over all the guardian's applicants.
QList<LibroCupon00> AgrupaCupon00(const QList<PostulanteCupon00>& filas);

// Campus settings (cfg, agno ''), with the program's values as defaults: Cupon00DeudaDesde (2010),
// Cupon00DeudaHasta (2014), Cupon00UmbralDeuda (13500), Cupon00Banco (16), Cupon00Vencimiento
// (day and month of the due date in the admission year, "05-03").
struct AjustesCupon00 {
    int deudaDesde = 2010;
    int deudaHasta = 2014;
    qint64 umbral = 13500;
    QString banco = QStringLiteral("16");
    int diaVcto = 5;
    int mesVcto = 3;
};
AjustesCupon00 LeeAjustesCupon00(platform::Connection& cn);

struct ResultadoCupon00 {
    QList<platform::MessageRequest> avisos;  // in the order they are to be shown
    int librosKalmeo = 0;
    int librosWeb = 0;
    bool ocupado = false;                    // another workstation was generating
    ResultadoArchivos banco;                 // the bank step, when it ran
};

// The years the window offers: next calendar year and the one after.
QList<int> AgnosCupon00(const QDate& hoy);

ResultadoCupon00 GeneraCupon00(int agno, platform::Connection& cn, const QString& carpeta, const Avance& avance = {});

}  // namespace kalmeo::finance
