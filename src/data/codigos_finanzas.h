#pragma once
// The eight finance code tables (`fnza_cod_…`): one row per lower-case code with the description
// shown in its place. The program never writes them (they come filled with the database, see the
// migration that creates them); this module knows which table and key column each family of codes
// has, and reads a description.

#include "platform/database.h"

#include <QString>

namespace kalmeo::data {

enum class FamiliaCodigo {
    ConceptoDtll,  // fnza_cod_concepto_dtll.concepto
    EstadoDtll,    // fnza_cod_estado_dtll.estado_dtll
    EstadoMens,    // fnza_cod_estado_mens.estado_mens
    EstadoBlta,    // fnza_cod_estado_blta.estado_blta
    EstadoPago,    // fnza_cod_estado_pago.estado_pago
    ProcPago,      // fnza_cod_proc_pago.proc_pago
    TipoPago,      // fnza_cod_tipo_pago.tipo_pago
    EstadoChq,     // fnza_cod_estado_chq.estado_chq
};

struct TablaCodigo {
    const char* tabla;
    const char* columna;
};
TablaCodigo tablaCodigo(FamiliaCodigo familia);

struct DescripcionCodigo {
    bool hallada = false;  // the table has a row for the code
    bool nula = false;     // its description is NULL
    QString texto;
};
// The `descripcion` of the first row whose key is the code.
DescripcionCodigo LeeDescripcionCodigo(FamiliaCodigo familia, const QString& codigo, platform::Connection& cn);

}  // namespace kalmeo::data
