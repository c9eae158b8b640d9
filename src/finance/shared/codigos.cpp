/*
 * Turns finance codes into their descriptions by two routes that give the same result.
 * TraduceCodigo looks one code up with a query of its own, and the translators named after a code
 * only pick the family for it. For lists, UneCodigo and ColumnasCodigo add the join and its two
 * columns to a larger statement, and DescripcionLeida decides from those columns. Both routes tell
 * a missing row from a NULL description, and raise the same error for the latter.
 */
#include "finance/shared/codigos.h"

#include "finance/shared/error_finanzas.h"

namespace kalmeo::finance {

using data::FamiliaCodigo;
using platform::Connection;

namespace {

// The name goes into the error's source, so each case must spell its translator exactly. The
// switch has no default, which lets a compiler warn about a family added without a case; the empty
// string after it answers a value outside the enumeration.
const char* nombreTraductor(FamiliaCodigo familia)
{
    switch (familia) {
    case FamiliaCodigo::ConceptoDtll: return "TraduceConceptoDtll";
    case FamiliaCodigo::EstadoDtll: return "TraduceEstadoDtll";
    case FamiliaCodigo::EstadoMens: return "TraduceEstadoMens";
    case FamiliaCodigo::EstadoBlta: return "TraduceEstadoBlta";
    case FamiliaCodigo::EstadoPago: return "TraduceEstadoPago";
    case FamiliaCodigo::ProcPago: return "TraduceProcPago";
    case FamiliaCodigo::TipoPago: return "TraduceTipoPago";
    case FamiliaCodigo::EstadoChq: return "TraduceEstadoChq";
    }
    return "";
}

// Builds the error and leaves the throw to the caller. For EstadoBlta the source reads
// "Mod_Funciones_Fnzas.TraduceEstadoBlta".
ErrorFinanzas errorDescripcionNula(FamiliaCodigo familia)
{
    return ErrorFinanzas(kErrorNulo, QStringLiteral("Uso no válido de Null"),
                         QStringLiteral("Mod_Funciones_Fnzas.") + QLatin1String(nombreTraductor(familia)));
}

}  // namespace

QString TraduceCodigo(FamiliaCodigo familia, const QString& codigo, Connection& cn)
{
    const data::DescripcionCodigo d = data::LeeDescripcionCodigo(familia, codigo, cn);
    if (!d.hallada)
        return codigo;
    if (d.nula)
        throw errorDescripcionNula(familia);
    return d.texto;
}

// The leading space lets the text be appended straight after a table name. With alias "e" and
// columna "b.estado" it ends in "e ON e.<key> = b.estado". Both go in as SQL text and are not
// bound, so they must be identifiers chosen by the program.
QString UneCodigo(FamiliaCodigo familia, const QString& alias, const QString& columna)
{
    const data::TablaCodigo t = data::tablaCodigo(familia);
    return QStringLiteral(" LEFT JOIN %1 %2 ON %2.%3 = %4")
        .arg(QLatin1String(t.tabla), alias, QLatin1String(t.columna), columna);
}

// In an unmatched LEFT JOIN the key is NULL, so the first column is 0; a matched row gives 1 even
// if its description is NULL.
QString ColumnasCodigo(FamiliaCodigo familia, const QString& alias)
{
    return QStringLiteral("%1.%2 IS NOT NULL, %1.descripcion").arg(alias, QLatin1String(data::tablaCodigo(familia).columna));
}

// Takes the two columns in the order ColumnasCodigo selects them. The found flag is tested first,
// because a missing row also has a NULL description and must give the code, not the error.
QString DescripcionLeida(FamiliaCodigo familia, const QString& codigo, const platform::Field& hallada,
                         const platform::Field& descripcion)
{
    if (hallada.toLongLong() == 0)
        return codigo;
    if (descripcion.isNull())
        throw errorDescripcionNula(familia);
    return descripcion.toString();
}

QString TraduceConceptoDtll(const QString& codigo, Connection& cn)
{
    return TraduceCodigo(FamiliaCodigo::ConceptoDtll, codigo, cn);
}

QString TraduceEstadoDtll(const QString& codigo, Connection& cn)
{
    return TraduceCodigo(FamiliaCodigo::EstadoDtll, codigo, cn);
}

QString TraduceEstadoMens(const QString& codigo, Connection& cn)
{
    return TraduceCodigo(FamiliaCodigo::EstadoMens, codigo, cn);
}

QString TraduceEstadoBlta(const QString& codigo, Connection& cn)
{
    return TraduceCodigo(FamiliaCodigo::EstadoBlta, codigo, cn);
}

// The state is translated with a query on cn, so this can raise the NULL description error instead
// of returning the message.
QString BoletaYaNoEmitida(qint64 folioFisico, const QString& estado, const QString& queNoSeHizo, Connection& cn)
{
    return QStringLiteral("La boleta Nº %1 ya no está emitida (%2): no se hizo %3.")
        .arg(folioFisico)
        .arg(TraduceEstadoBlta(estado, cn), queNoSeHizo);
}

QString TraduceEstadoPago(const QString& codigo, Connection& cn)
{
    return TraduceCodigo(FamiliaCodigo::EstadoPago, codigo, cn);
}

QString TraduceProcPago(const QString& codigo, Connection& cn)
{
    return TraduceCodigo(FamiliaCodigo::ProcPago, codigo, cn);
}

QString TraduceTipoPago(const QString& codigo, Connection& cn)
{
    return TraduceCodigo(FamiliaCodigo::TipoPago, codigo, cn);
}

QString TraduceEstadoChq(const QString& codigo, Connection& cn)
{
    return TraduceCodigo(FamiliaCodigo::EstadoChq, codigo, cn);
}

common::Pesos TraduceConcepto(qint64 folioDtll, Connection& cn)
{
    const platform::RecordSet rs = cn.query(
        QStringLiteral("SELECT monto_exen_desc FROM fnza_detalle_mensualidad WHERE folio_dtll = ?"), {folioDtll});
    return rs.isEmpty() ? common::Pesos() : common::Pesos::deCampo(rs.field(0));
}

}  // namespace kalmeo::finance
