#pragma once
// The teaching types ("mod") and the five code catalogues of Form_man_tab ("conv", "lug_acc", "mob",
// "tip_deu", "tip_apo"): the searches and reads of their tabs, what guards a deletion, and the
// operations that store them.

#include "data/codigos.h"
#include "data/estructura.h"
#include "platform/database.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace kalmeo::catalogs {

// --- Teaching types -----------------------------------------------------------------------------------

// Descriptions that begin with the text as typed ("%" matches anything), in code order.
QStringList BuscaTiposEnsenanza(const QString& inicio, platform::Connection& cn);
std::optional<data::CodigoEnsenanza> LeeTipoEnsenanzaPorDescripcion(const QString& descripcion,
                                                                    platform::Connection& cn);
std::optional<data::CodigoEnsenanza> LeeTipoEnsenanza(const QString& codEns, platform::Connection& cn);
bool ExisteTipoEnsenanza(const QString& codEns, platform::Connection& cn);
// Grades, this year's and next year's enrolments and the educational units name the code.
bool TipoEnsenanzaEnUso(const QString& codEns, platform::Connection& cn);
void AgregaTipoEnsenanza(const data::CodigoEnsenanza& fila, platform::Connection& cn);
bool ModificaTipoEnsenanza(const data::CodigoEnsenanza& fila, platform::Connection& cn);
void BorraTipoEnsenanza(const QString& codEns, platform::Connection& cn);

// --- Code catalogues ----------------------------------------------------------------------------------

using data::Catalogo;

struct CodigoCatalogo {
    qint64 codigo = 0;
    QString descripcion;
};

// Descriptions that begin with the text as typed, in code order.
QStringList BuscaCodigos(Catalogo catalogo, const QString& inicio, platform::Connection& cn);
std::optional<CodigoCatalogo> LeeCodigoPorDescripcion(Catalogo catalogo, const QString& descripcion,
                                                      platform::Connection& cn);
// The one table that refers to each catalogue holds the code: guardians (agreements and guardian
// types), the infirmary (accident places), rooms (furniture), debts (debt types).
bool CodigoEnUso(Catalogo catalogo, qint64 codigo, platform::Connection& cn);
// A description may be given to one code only, except among the agreements: true when a row holds
// it already (the row being changed too).
bool DescripcionRepetida(Catalogo catalogo, const QString& descripcion, platform::Connection& cn);
// Stores the description under the lowest free code, drawn again when another workstation takes it
// first; returns the code.
qint64 AgregaCodigo(Catalogo catalogo, const QString& descripcion, platform::Connection& cn);
bool ModificaCodigo(Catalogo catalogo, qint64 codigo, const QString& descripcion, platform::Connection& cn);
void BorraCodigo(Catalogo catalogo, qint64 codigo, platform::Connection& cn);

}  // namespace kalmeo::catalogs
