#pragma once
// Codes: the communes (`codigos__geograficos`) and the five catalogues of a code and a description:
// agreements (`convenios`), accident places (`lugar_accidente`), furniture (`mobiliario`), debt types
// (`tipo_deuda`) and guardian types (`tipo_apo`). Every insert, update and delete of these tables is
// here. Countries, cities and the other reference tables come filled and are only read. An update
// answers whether a row had the key (false: another workstation deleted it meanwhile).

#include "platform/database.h"

#include <QString>

namespace kalmeo::data {

// --- codigos__geograficos ---------------------------------------------------------------------------

struct Comuna {
    QString codGeo;
    QString region;
    QString provincia;
    QString comuna;
};
void InsertaComuna(const Comuna& fila, platform::Connection& cn);
// The communes tab finds a commune by its name: region, province and code change, the name stays.
bool ActualizaComunaPorNombre(const Comuna& fila, platform::Connection& cn);
void EliminaComuna(const QString& codGeo, platform::Connection& cn);

// --- The code catalogues ------------------------------------------------------------------------------

enum class Catalogo { Convenios, LugaresAccidente, Mobiliario, TiposDeuda, TiposApoderado };

// Where a catalogue lives: the reads of the areas use the same names.
struct TablaCatalogo {
    QString tabla;
    QString columnaCodigo;
    QString columnaDescripcion;
    int ancho;  // of the description
};
const TablaCatalogo& DefinicionCatalogo(Catalogo catalogo);

// The insert refuses a code taken meanwhile (DbError, duplicate key).
void InsertaCodigo(Catalogo catalogo, qint64 codigo, const QString& descripcion, platform::Connection& cn);
bool ActualizaCodigo(Catalogo catalogo, qint64 codigo, const QString& descripcion, platform::Connection& cn);
void EliminaCodigo(Catalogo catalogo, qint64 codigo, platform::Connection& cn);

}  // namespace kalmeo::data
