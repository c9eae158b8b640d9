#pragma once
// The BCI bank's coupon order files: fixed-width records in Windows-1252, one a line, CR LF.
// A generation or reprint file ("_GEN.bci", "_REI.bci") is a header record "1" and one detail
// record "2" per coupon; a removal file ("_ELI.bci") holds removal records only. Every record is
// 80 characters. Numbers are right-aligned and zero-padded, texts cut and blank-padded.
//
// The record builders are pure, so a caller can build a whole run and write it at once through
// platform::writeTextFile (atomic), or append record by record as the coupon-book windows always
// did (finance/coupons/cupones.h). A number wider than its field, or a field meant for digits that holds
// something else, raises ErrorFinanzas 643: a bank record is never cut short of a digit.

#include "common/dinero.h"

#include <QDate>
#include <QDateTime>
#include <QString>

namespace kalmeo::finance {

// What the header of a company's file says.
struct CabeceraBCI {
    QString codigoConvenio;  // cfg CodConvBCIVQ / CodConvBCIPK
    QString nombreColegio;   // written in upper case
    QString cuentaCorriente; // cfg CtaCteVQ / CtaCtePK, digits
    common::Pesos arancelBase;  // the campus's average base fee of the year, whole pesos
};

// The header record; `hoy` gives the month and year (mmyy) and the calendar year it carries.
QString RegistroCabeceraBCI(const CabeceraBCI& cabecera, const QDate& hoy);
// A coupon's detail record: the guardian's RUT ('NNNNNNNN-D'), name (cut to 20), the coupon
// amount, number and due date.
QString RegistroGeneracionBCI(const QString& rutApo, const QString& nombreApo, common::Pesos valor,
                              const QString& numero, const QDate& vencimiento);
// A coupon's removal record.
QString RegistroEliminacionBCI(const QString& cuentaCorriente, const QString& rutApo, const QString& numero);

enum class TipoArchivoBCI { Generacion, Reimpresion, Eliminacion };

// A part of a file name taken from data: letters, digits, "_" and "-" only.
QString ParteNombreArchivo(const QString& texto);

// <carpeta>/<company code>_<yyyymmddhhmmss>_<year><ending>, the ending "_GEN.bci", "_REI.bci" or
// "_ELI.bci". The company code enters the name with letters, digits, "_" and "-" only.
QString NombreArchivoBCI(const QString& carpeta, const QString& codigoEmpresa, const QDateTime& momento, int agno,
                         TipoArchivoBCI tipo);

}  // namespace kalmeo::finance
