#pragma once
// What the coupon-book window shows: the searches of its guardian and student boxes, a guardian's
// books, the user's pending books, a book's coupons and the students a book covers.

#include "platform/database.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace kalmeo::finance {

// Guardians with a fee plan whose full name (or RUT) begins with the text.
QStringList BuscaApoderadosCuponera(bool porNombre, const QString& texto, platform::Connection& cn);
// Students with an enrolment whose full name (or RUN) begins with the text.
QStringList BuscaAlumnosCuponera(bool porNombre, const QString& texto, platform::Connection& cn);
// The first guardian (or student) in name order whose full name begins with the text: RUT, name.
QPair<QString, QString> ApoderadoPorNombre(const QString& nombre, platform::Connection& cn);
QPair<QString, QString> AlumnoPorNombre(const QString& nombre, platform::Connection& cn);
QString NombreAlumno(const QString& runAlu, platform::Connection& cn);
// The student's guardian with the lowest RUT, any year: RUT, name; empty without one.
QPair<QString, QString> ApoderadoDeAlumno(const QString& runAlu, platform::Connection& cn);

// The grids' record sets, with the headings the window shows.
platform::RecordSet LeeCuponerasApoderado(const QString& rutApo, platform::Connection& cn);
platform::RecordSet LeeCuponerasPendientes(platform::Connection& cn);
platform::RecordSet LeeCuponesCuponera(qint64 folioCuponera, platform::Connection& cn);

struct AlumnoCuponera {
    QString run;
    QString nombre;
    QString curso;
    qint64 total = 0;
};
QList<AlumnoCuponera> LeeAlumnosCuponera(const QString& rutApo, const QString& colegio, int agno,
                                         platform::Connection& cn);

// The erroneous-coupons report: its work table rebuilt on the connection the report reads, and the
// school's name and address for its heading.
struct EncabezadoCuponerasErroneas {
    QString nombre;
    QString direccion;
    qint64 cupones = 0;
};
EncabezadoCuponerasErroneas PreparaCuponerasErroneas(platform::Connection& cn);

}  // namespace kalmeo::finance
