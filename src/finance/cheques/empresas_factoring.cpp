/*
 * Lists the factoring companies, offers the next code, and inserts, renames or deletes a company.
 * An expected refusal comes back as a message in the result, with hecho still false, and not as an
 * exception. Rename and deletion first lock the company's row, in a transaction that
 * retryTransaction may run again whole, so each run builds its result anew and a refusal returns
 * without a commit.
 */
#include "finance/cheques/empresas_factoring.h"

#include "common/anchos.h"
#include "data/empresas_factoring.h"
#include "platform/retry.h"

#include <optional>

namespace kalmeo::finance {

using platform::Icon;
using platform::MessageRequest;

namespace {

// Bounds the tries for a free code, so that a busy table ends in a warning and not in an endless
// loop.
constexpr int kEmpresasIntentosCodigo = 5;

MessageRequest EmpresasInforma(const QString& texto)
{
    return {texto, {}, Icon::Information};
}

// A name longer than its column, refused naming the field.
std::optional<ResultadoEmpresaFactoring> EmpresasNombreLargo(const QString& nombre, platform::Connection& cn)
{
    const auto largo = common::BuscaTextoLargo(
        QStringLiteral("fnza_factoring"),
        {{QStringLiteral("factoring"), nombre, QStringLiteral("Factoring"), QStringLiteral("txt_folio_final")}}, cn);
    if (!largo)
        return std::nullopt;
    ResultadoEmpresaFactoring r;
    r.mensaje = largo->mensaje;
    r.control = largo->control;
    return r;
}

}  // namespace

platform::RecordSet ListaEmpresasFactoring(platform::Connection& cn)
{
    return cn.query(QStringLiteral("SELECT cod_fac, factoring FROM fnza_factoring ORDER BY cod_fac"));
}

int CodigoPropuestoFactoring(platform::Connection& cn)
{
    // MAX over an empty table is NULL, hence the COALESCE. Gaps are not filled: codes 1, 2 and 7
    // give 8. Nothing is reserved, so the insertion has to expect the code to be taken meanwhile.
    return cn.scalar(QStringLiteral("SELECT COALESCE(MAX(cod_fac), 0) + 1 FROM fnza_factoring")).toInt();
}

ResultadoEmpresaFactoring IngresaEmpresaFactoring(int codigoPropuesto, const QString& nombre, platform::Connection& cn)
{
    if (auto largo = EmpresasNombreLargo(nombre, cn))
        return *largo;
    ResultadoEmpresaFactoring r;
    r.codigo = codigoPropuesto;
    for (int intento = 0; intento < kEmpresasIntentosCodigo; ++intento) {
        // False is taken as a code already in use. Offered 8 while another user saves 8, the first
        // try fails, the highest code is read again and 9 is tried; the message then names both
        // codes.
        if (data::InsertaEmpresaFactoring(r.codigo, nombre, cn)) {
            r.hecho = true;
            QString texto = QStringLiteral("El factoring ha sido ingresado satisfactoriamente");
            if (r.codigo != codigoPropuesto)
                texto += QStringLiteral(" con el código %1 (otro usuario ocupó el código %2)")
                             .arg(r.codigo)
                             .arg(codigoPropuesto);
            r.mensaje = EmpresasInforma(texto);
            return r;
        }
        r.codigo = CodigoPropuestoFactoring(cn);
    }
    // Reached only after the last try has failed; codigo then holds a code just read and never
    // tried, so it means nothing unless hecho is true.
    r.mensaje = {QStringLiteral("No fue posible obtener un código libre para el factoring: otros usuarios están "
                                "ingresando empresas. Intente de nuevo."),
                 {}, Icon::Warning};
    return r;
}

ResultadoEmpresaFactoring ModificaEmpresaFactoring(int codigo, const QString& anterior, const QString& nombre,
                                                   platform::Connection& cn)
{
    // Checked before the transaction opens, so a name too long takes no lock.
    if (auto largo = EmpresasNombreLargo(nombre, cn))
        return *largo;
    return platform::retryTransaction(cn, [&] {
        ResultadoEmpresaFactoring r;
        r.codigo = codigo;
        platform::Transaction tx(cn);
        // The lock lasts from this reading to the commit, so the name compared below is still the
        // stored one when it is replaced.
        const platform::RecordSet rs =
            cn.query(QStringLiteral("SELECT factoring FROM fnza_factoring WHERE cod_fac = ? FOR UPDATE"), {codigo});
        if (rs.isEmpty()) {
            r.mensaje = EmpresasInforma(QStringLiteral("El registro ya no existe. Búsquelo de nuevo."));
            return r;
        }
        // Another workstation's rename since the list was loaded is not written over.
        const QString guardado = rs.at(0, 0).toString();
        // With "Alfa" on the list and "Beta" typed, a stored "Gama" is refused, but a stored
        // "Beta" goes on: the name is already the one wanted, and the user is told of success.
        if (guardado != anterior && guardado != nombre) {
            r.mensaje = EmpresasInforma(QStringLiteral("Otro usuario cambió el nombre de este factoring a \"%1\" mientras "
                                                       "usted lo modificaba; \"%2\" no se guardó. Búsquelo de nuevo.")
                                            .arg(guardado, nombre));
            return r;
        }
        data::RenombraEmpresaFactoring(codigo, nombre, cn);
        tx.commit();
        r.hecho = true;
        r.mensaje = EmpresasInforma(QStringLiteral("El factoring ha sido modificado satisfactoriamente"));
        return r;
    });
}

ResultadoEmpresaFactoring EliminaEmpresaFactoring(int codigo, platform::Connection& cn)
{
    return platform::retryTransaction(cn, [&] {
        ResultadoEmpresaFactoring r;
        r.codigo = codigo;
        platform::Transaction tx(cn);
        // The company's row is locked before its cheques are counted, the order
        // CambiaSeguimientoCheque also follows when it marks a cheque as sold: company first, then
        // cheque.
        if (cn.query(QStringLiteral("SELECT cod_fac FROM fnza_factoring WHERE cod_fac = ? FOR UPDATE"), {codigo})
                .isEmpty()) {
            r.mensaje = EmpresasInforma(QStringLiteral("El registro ya no existe. Búsquelo de nuevo."));
            return r;
        }
        // Under lock, so a cheque sold to the company or given its code from now on waits for the end.
        const qint64 cheques =
            cn.scalar(QStringLiteral("SELECT COUNT(*) FROM fnza_cheques_recibidos WHERE cod_factoring = ? "
                                     "LOCK IN SHARE MODE"),
                      {codigo})
                .toLongLong();
        if (cheques != 0) {
            r.mensaje = EmpresasInforma(
                QStringLiteral("No es posible eliminar el Factoring porque hay cheques relacionados a este."));
            return r;
        }
        data::BorraEmpresaFactoring(codigo, cn);
        tx.commit();
        r.hecho = true;
        r.mensaje = EmpresasInforma(QStringLiteral("El factoring ha sido eliminado satisfactoriamente"));
        return r;
    });
}

}  // namespace kalmeo::finance
