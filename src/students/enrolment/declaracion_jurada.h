#pragma once
// The sworn declaration to the tax office (`Frm_declaracion_jurada`): for a school year, one line
// per active course place with the school's ministry number, the student's RUN and whether the
// student attended the minimum share of the school days; and its certificate (`Form_dj`), printed
// for one student of a tax year and recorded in `fnza_dj`.

#include "platform/database.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace kalmeo::students {

// The minimum attendance in percent: `cfg` DJAsistenciaMinima, 85 without it.
int AsistenciaMinimaDj(platform::Connection& cn);
// The first tax year the certificate window offers: `cfg` DJPrimerAgno, 2005 without it.
int PrimerAnnoDj(platform::Connection& cn);

struct LineaDeclaracion {
    QString rbd;    // the ministry number without its dash and check digit
    QString run;    // eight digits and the check digit, no dash
    QString marca;  // "S" or "N"
    QString texto() const { return rbd + QLatin1Char(';') + run + QLatin1Char(';') + marca; }
};

// Refills the year's flags (one transaction) and reads the lines, by RUN.
std::vector<LineaDeclaracion> GeneraDeclaracion(int agno, platform::Connection& cn);

// "dj_<name>_<dd-mm-yyyy>_<hhmmss>" without its extension: the name is the school's name from its
// sixteenth character, in letters, digits, "_" (for a blank) and "-".
QString NombreDeclaracion(const QString& nomEst, const QDateTime& momento);
// The school's name as the file name takes it (the first establishment with a ministry number).
QString NombreEstablecimientoDj(platform::Connection& cn);

struct ArchivosDeclaracion {
    QString texto;  // .csv
    QString libro;  // .xlsx
};
// Both files in `carpeta` under one name and time stamp.
ArchivosDeclaracion EscribeDeclaracion(const std::vector<LineaDeclaracion>& lineas, const QString& carpeta,
                                       const QString& nombre);

// ---- The certificate ----

// Students of the tax year (a `matriculas` row of the year and a flag of its declaration) whose
// surnames and names, joined by blanks, begin with the text; "%" and "_" typed match themselves.
QStringList BuscaNombresDj(const QString& texto, int agno, platform::Connection& cn);
// Their RUNs beginning with the text.
QStringList BuscaRunsDj(const QString& texto, int agno, platform::Connection& cn);
// The first student of that exact name, or of that RUN, with a `matriculas` row of the year.
QString RunDeNombreDj(const QString& nombre, int agno, platform::Connection& cn);
QString NombreDeRunDj(const QString& run, int agno, platform::Connection& cn);

struct CertificadoImpreso {
    std::optional<QString> aviso;   // the refusal; nothing stored then
    QStringList formulas;          // 0 to 8, as the template takes them
    qint64 numero = 0;
};
// "Imprimir": the student must be enrolled (active, confirmed date) in the tax year and have a flag
// of that year's declaration; the certificate is stored and its number is the stored row's.
CertificadoImpreso ImprimeCertificadoDj(const QString& run, const QString& nombre, int agno, platform::Connection& cn);

}  // namespace kalmeo::students
