/*
 * Saves, finds, lists and deletes the rows of two cheque registers through one set of functions,
 * where the profile chooses the table, the required fields and the wording. A save runs its checks
 * in order and returns at the first refusal with the control concerned; only then does it measure
 * the texts against the table's columns and open a transaction. Writes hand the data layer a row
 * made wholly of text, built by filaDatos. Reads run their own SQL here and are mapped by column
 * position, so the two column lists and filasRegistro must change together.
 */
#include "finance/cheques/registros_cheques.h"

#include "common/anchos.h"
#include "data/registros_cheques.h"
#include "finance/shared/error_finanzas.h"
#include "finance/shared/validaciones.h"
#include "platform/retry.h"

#include <QRegularExpression>

namespace kalmeo::finance {

using platform::Icon;
using platform::MessageRequest;

namespace {

QString tituloRegistro(PerfilRegistro perfil)
{
    return perfil == PerfilRegistro::Enmendados ? QStringLiteral("Mantención de Cheques Enmendados")
                                                : QStringLiteral("Mantención de Cheques Rescatados");
}

// A refusal leaves grabado false and fila empty, so the caller has to go on with the row it
// already holds. The database failure of the save is built here too, with no control, since no
// single field is to blame.
ResultadoRegistro rechazoRegistro(const QString& texto, const QString& titulo, Icon icono, const QString& control)
{
    ResultadoRegistro r;
    r.aviso = {texto, titulo, icono};
    r.control = control;
    return r;
}

// The RUT in its stored form; false when its check digit (or its length) refuses it.
bool rutGuardado(QString& rut)
{
    // ValidaRut can refuse in two ways, by returning false or by throwing ErrorFinanzas. Both end
    // as false, so that the save shows its own message for the guardian or the holder instead of
    // the exception's.
    try {
        return ValidaRut(rut);
    } catch (const ErrorFinanzas&) {
        return false;
    }
}

data::FilaRegistro filaDatos(PerfilRegistro perfil, const FilaRegistroCheque& f)
{
    data::FilaRegistro d;
    d.enmendados = perfil == PerfilRegistro::Enmendados;
    d.rutApo = f.rutApoderado;
    d.rut = f.rut;
    d.titular = f.titular;
    d.cheque = f.cheque;
    d.monto = f.monto;
    d.banco = f.banco;
    d.cuenta = f.cuenta;
    d.motivo = f.motivo;
    d.agno = f.agno;
    d.estado = f.estado;
    // The due date is stored as three texts, zero padded: 5 March 2024 becomes "05", "03" and
    // "2024". Without a valid date the three stay empty, which filasRegistro reads back as no
    // date.
    if (f.vencimiento.isValid()) {
        d.diaVenc = f.vencimiento.toString(QStringLiteral("dd"));
        d.mesVenc = f.vencimiento.toString(QStringLiteral("MM"));
        d.agnoVenc = f.vencimiento.toString(QStringLiteral("yyyy"));
    }
    return d;
}

}  // namespace

ResultadoRegistro GrabaRegistroCheque(PerfilRegistro perfil, const FilaRegistroCheque& typed, platform::Connection& cn)
{
    const QString titulo = tituloRegistro(perfil);
    const QString validacion = QStringLiteral("Error de Validación");
    // The checks rewrite the RUTs in this copy, never in what the caller passed. The copy is also
    // what a successful save returns in fila, so the window can show the RUTs as they were saved.
    FilaRegistroCheque f = typed;
    if (perfil == PerfilRegistro::Rescatados) {
        // Emptiness is tested before the check digit, so a blank field is told as missing and not
        // as wrong. The guardian goes before the holder, and the first refusal hides the later
        // ones.
        if (f.rutApoderado.isEmpty())
            return rechazoRegistro(QStringLiteral("Debe ingresar Run Apoderado"), titulo, Icon::Information,
                                   QStringLiteral("TxtRutApoderado"));
        if (!rutGuardado(f.rutApoderado))
            return rechazoRegistro(QStringLiteral("El Rut del Apoderado es incorrecto."), validacion, Icon::Critical,
                                   QStringLiteral("TxtRutApoderado"));
        if (f.rut.isEmpty())
            return rechazoRegistro(QStringLiteral("Debe ingresar Run Titular "), titulo, Icon::Information,
                                   QStringLiteral("TxtTitular"));
        if (!rutGuardado(f.rut))
            return rechazoRegistro(QStringLiteral("El Rut del Titular es incorrecto."), validacion, Icon::Critical,
                                   QStringLiteral("TxtTitular"));
    } else {
        // This register's key has no guardian, so the guardian's RUT is neither required nor
        // rewritten here; it goes on as typed and is only measured with the other texts below.
        if (f.rut.isEmpty())
            return rechazoRegistro(QStringLiteral("Debe ingresar Rut Titular"), titulo, Icon::Information,
                                   QStringLiteral("ci_alu"));
        if (!rutGuardado(f.rut))
            return rechazoRegistro(QStringLiteral("El Rut del titular es incorrecto."), validacion, Icon::Critical,
                                   QStringLiteral("ci_alu"));
    }
    if (f.cheque.isEmpty())
        return rechazoRegistro(QStringLiteral("Debe ingresar Número de Cheque"), titulo, Icon::Information,
                               QStringLiteral("TxtNumCheque"));
    if (perfil == PerfilRegistro::Enmendados) {
        if (f.monto.isEmpty())
            return rechazoRegistro(QStringLiteral("Debe ingresar Monto de Cheque"), titulo, Icon::Information,
                                   QStringLiteral("TxtMonto"));
        // The number the text begins with; a text that begins with none counts as 0.
        static const QRegularExpression inicio(QStringLiteral("^\\s*-\\s*0*[1-9]"));
        // Only a minus sign followed by a nonzero digit, past any spaces and leading zeros, is
        // refused. "-5" and " - 007" match and stop the save; "-0", "0" and "abc" do not match and
        // go on.
        if (inicio.match(f.monto).hasMatch())
            return rechazoRegistro(QStringLiteral("Monto de Cheque incorrecto, favor revisar "), titulo, Icon::Information,
                                   QStringLiteral("TxtMonto"));
    }
    // Built only now because the checks above may have rewritten the RUTs: the key that is counted
    // and written must carry their stored form.
    const data::FilaRegistro d = filaDatos(perfil, f);
    const bool enm = perfil == PerfilRegistro::Enmendados;
    const QString tabla = enm ? QStringLiteral("fnza_enmendados") : QStringLiteral("fnza_cheques_rescatados");
    // Each entry ties a column of the chosen table to its text, its label and the control to
    // return to. The cheque number and the year have different column names in the two tables, so
    // a wrong name here would measure the text against the wrong column or none.
    std::vector<common::TextoTipeado> textos{{"rut", d.rut, "Run Titular", enm ? "ci_alu" : "TxtTitular"},
                                             {"titular", d.titular, "Titular", "cl_nombre"},
                                             {enm ? "cheque" : "nro_chq", d.cheque, "N° Cheque", "TxtNumCheque"},
                                             {"banco", d.banco, "Banco", "TxtBanco"},
                                             {"motivo", d.motivo, "Motivo", "TxtMotivo"},
                                             {enm ? "agno" : "agno_entrega", d.agno, "Año", "TxtAño"}};
    // The rest differs by register: amount and state are written only for the amended one, the
    // account only for the rescued one. The guardian's RUT is in both, but its box has another
    // name in each window.
    if (enm) {
        textos.push_back({"monto", d.monto, "Monto", "TxtMonto"});
        textos.push_back({"rut_apo", d.rutApo, "Run Apoderado", "TxtApoderado"});
        textos.push_back({"estado", d.estado, "Estado", "CboEstado"});
    } else {
        textos.push_back({"rut_apo", d.rutApo, "Run Apoderado", "TxtRutApoderado"});
        textos.push_back({"cuenta", d.cuenta, "N° Cuenta", "TxtNumCta"});
    }
    // Measured before the transaction opens, so a text too long for its column is told with its
    // field and nothing has been written yet.
    if (const auto largo = common::BuscaTextoLargo(tabla, textos, cn)) {
        ResultadoRegistro r;
        r.aviso = largo->mensaje;
        r.control = largo->control;
        return r;
    }
    try {
        // The block may run more than once, so it builds its result anew on each run and leaves f
        // and d unchanged; anything added here must stand being repeated.
        return platform::retryTransaction(cn, [&] {
            ResultadoRegistro r;
            r.fila = f;
            platform::Transaction tx(cn);
            // The count belongs inside the repeated block: a second run chooses again between
            // insert and update from what the table holds by then. A count of 0 inserts, and any
            // other updates the row of that key.
            const bool nueva = data::CuentaRegistro(d, cn) == 0;
            if (nueva)
                data::InsertaRegistro(d, cn);
            else
                data::ActualizaRegistro(d, cn);
            tx.commit();
            // Set only after the commit. If the commit throws, this result is dropped and the
            // catch below, or the next run, makes another.
            r.grabado = true;
            r.aviso = {nueva ? QStringLiteral("Registro ingresado  con exito") : QStringLiteral("Registro Actualizado con exito"),
                       {}, Icon::Information};
            return r;
        });
    } catch (const platform::DbError& e) {
        // The text is the server's own error number, a blank line and its message. Only DbError is
        // turned into a notice; any other exception passes on to the caller.
        ResultadoRegistro r = rechazoRegistro(QStringLiteral("%1\n\n%2").arg(e.nativeCode()).arg(e.message()),
                                              enm ? QStringLiteral("GRABA ENMENDADOS") : QStringLiteral("GRABA RESCATADOS"),
                                              Icon::Warning, {});
        r.aviso = platform::toldWithKindOf(r.aviso, e);
        return r;
    }
}

// Looks only at whether each part of the key is present, in key order, and gives nullopt when it
// is complete. EliminaRegistroCheque calls it again, so a caller that skipped it still cannot
// delete with part of the key blank.
std::optional<ResultadoRegistro> FaltaParaEliminar(PerfilRegistro perfil, const FilaRegistroCheque& f)
{
    if (perfil == PerfilRegistro::Rescatados) {
        if (f.rutApoderado.isEmpty())
            return rechazoRegistro(QStringLiteral("Debe Ingresar Run Apoderado a Eliminar"), {}, Icon::Information,
                                   QStringLiteral("TxtRutApoderado"));
        if (f.rut.isEmpty())
            return rechazoRegistro(QStringLiteral("Debe Ingresar Run Titular a Eliminar"), {}, Icon::Information,
                                   QStringLiteral("TxtTitular"));
    } else if (f.rut.isEmpty()) {
        return rechazoRegistro(QStringLiteral("Debe Ingresar Rut a Eliminar"), {}, Icon::Information, QStringLiteral("ci_alu"));
    }
    if (f.cheque.isEmpty())
        return rechazoRegistro(QStringLiteral("Debe Ingresar Número de Cheque"), {}, Icon::Information,
                               QStringLiteral("TxtNumCheque"));
    return std::nullopt;
}

// Only builds the question, naming the key as the row holds it; showing it and acting on a yes are
// left to the caller.
MessageRequest PreguntaEliminarRegistro(PerfilRegistro perfil, const FilaRegistroCheque& f)
{
    const QString texto = perfil == PerfilRegistro::Rescatados
                              ? QStringLiteral("Esta seguro que desea eliminar Apoderado ") + f.rutApoderado +
                                    QStringLiteral(", Titular ") + f.rut + QStringLiteral(" y N° de Cheque ") + f.cheque
                              : QStringLiteral("Esta seguro que desea eliminar Rut ") + f.rut +
                                    QStringLiteral(" y N° de Cheque ") + f.cheque;
    return {texto, {}, Icon::Question, platform::Buttons::YesNo};
}

ResultadoRegistro EliminaRegistroCheque(PerfilRegistro perfil, const FilaRegistroCheque& f, platform::Connection& cn)
{
    if (auto falta = FaltaParaEliminar(perfil, f))
        return *falta;
    // The key goes with the RUTs as f has them, since this path does no rewriting of its own. A
    // DbError is not caught here as it is in the save, so the caller has to expect it.
    data::EliminaRegistro(filaDatos(perfil, f), cn);
    ResultadoRegistro r;
    r.grabado = true;
    r.fila = f;
    r.aviso = {QStringLiteral("El registro fue eliminado satisfactoriamente"), {}, Icon::Information};
    return r;
}

namespace {

// A stored row as the window's fields take it: nulls as empty text, a null number or amount as "0".
const char kColumnasEnmendado[] =
    "SELECT rut_apo, rut, titular, COALESCE(cheque, '0'), COALESCE(monto, '0'), banco, '' AS cuenta, motivo, agno, "
    "estado, dia_venc, mes_venc, agno_venc FROM fnza_enmendados ";
// The same thirteen positions as the amended register's list, with '' standing in for what this
// register does not keep: amount, state and the three date parts. The year comes from agno_entrega
// but sits in the same place, index 8.
const char kColumnasRescatado[] =
    "SELECT rut_apo, rut, titular, COALESCE(nro_chq, '0'), '' AS monto, banco, cuenta, motivo, agno_entrega, '' AS estado, "
    "'' AS dia, '' AS mes, '' AS agno FROM fnza_cheques_rescatados ";

std::vector<FilaRegistroCheque> filasRegistro(const platform::RecordSet& rs)
{
    std::vector<FilaRegistroCheque> v;
    for (qsizetype i = 0; i < rs.recordCount(); ++i) {
        FilaRegistroCheque f;
        // The order of these pointers is the order of the first ten columns in both SELECT lists;
        // moving one without the other would put texts in the wrong fields with no error.
        QString* campos[] = {&f.rutApoderado, &f.rut, &f.titular, &f.cheque, &f.monto,
                             &f.banco, &f.cuenta, &f.motivo, &f.agno, &f.estado};
        for (int c = 0; c < 10; ++c)
            *campos[c] = rs.at(i, c).toString();
        // A due date with its three parts empty leaves the window's date as it is.
        const QString dia = rs.at(i, 10).toString(), mes = rs.at(i, 11).toString(), agno = rs.at(i, 12).toString();
        // One part present is enough to build the date, and an empty or non-numeric part counts as
        // 0. Year "2024" and month "03" with no day give QDate(2024, 3, 0), which is not a valid
        // date.
        if (!dia.isEmpty() || !mes.isEmpty() || !agno.isEmpty())
            f.vencimiento = QDate(agno.toInt(), mes.toInt(), dia.toInt());
        v.push_back(f);
    }
    return v;
}

// Adds the key's values to valores and returns the condition they belong to. The list must arrive
// empty, and whatever the caller appends afterwards has to match placeholders placed after this
// condition.
QString condicionRegistro(PerfilRegistro perfil, platform::Params& valores, const QString& rutApoderado, const QString& rut)
{
    valores << rut;
    if (perfil == PerfilRegistro::Enmendados)
        return QStringLiteral("WHERE rut = ?");
    // Put in front because the guardian's placeholder comes first in the rescued register's
    // condition: the values end as guardian, holder.
    valores.prepend(rutApoderado);
    return QStringLiteral("WHERE rut_apo = ? AND rut = ?");
}

}  // namespace

std::vector<FilaRegistroCheque> RegistrosDeTitular(PerfilRegistro perfil, const QString& rutApoderado, const QString& rut,
                                                   platform::Connection& cn)
{
    platform::Params valores;
    const QString donde = condicionRegistro(perfil, valores, rutApoderado, rut);
    const QString base = QString::fromLatin1(perfil == PerfilRegistro::Enmendados ? kColumnasEnmendado : kColumnasRescatado);
    return filasRegistro(cn.query(base + donde + QStringLiteral(" ORDER BY id"), valores));
}

std::optional<FilaRegistroCheque> RegistroPorNumero(PerfilRegistro perfil, const QString& rutApoderado, const QString& rut,
                                                    const QString& numero, platform::Connection& cn)
{
    platform::Params valores;
    QString donde = condicionRegistro(perfil, valores, rutApoderado, rut);
    // The list holds the stored texts; the pick compares them as numbers ("007" finds "7").
    donde += perfil == PerfilRegistro::Enmendados ? QStringLiteral(" AND CAST(cheque AS DECIMAL(30, 0)) = CAST(? AS DECIMAL(30, 0))")
                                                  : QStringLiteral(" AND CAST(nro_chq AS DECIMAL(30, 0)) = CAST(? AS DECIMAL(30, 0))");
    valores << numero;
    const QString base = QString::fromLatin1(perfil == PerfilRegistro::Enmendados ? kColumnasEnmendado : kColumnasRescatado);
    // Different stored texts can be the same number: with both "7" and "007" under one holder, the
    // row with the lower id is returned.
    const std::vector<FilaRegistroCheque> v = filasRegistro(cn.query(base + donde + QStringLiteral(" ORDER BY id LIMIT 1"), valores));
    if (v.empty())
        return std::nullopt;
    return v.front();
}

platform::RecordSet ListadoRegistro(PerfilRegistro perfil, platform::Connection& cn)
{
    // The due date is joined from its parts with blanks for nulls, so a row without one shows
    // "//". The condition on rut leaves out null RUTs as well as empty ones, since a comparison
    // with null is not true.
    if (perfil == PerfilRegistro::Enmendados)
        return cn.query(QStringLiteral(
            "SELECT rut AS `Run`, COALESCE(titular, '') AS `Titular`, COALESCE(cheque, '0') AS `N°Cheque`, "
            "COALESCE(monto, '0') AS `Monto`, COALESCE(banco, '') AS `Banco`, CONCAT(COALESCE(dia_venc, ''), '/', "
            "COALESCE(mes_venc, ''), '/', COALESCE(agno_venc, '')) AS `Vencimiento`, COALESCE(motivo, '') AS `Motivo`, "
            "COALESCE(rut_apo, '') AS `Apoderado`, COALESCE(agno, '') AS `Año`, COALESCE(estado, '') AS `Estado` "
            "FROM fnza_enmendados WHERE rut <> '' ORDER BY titular, id"));
    return cn.query(QStringLiteral(
        "SELECT rut_apo AS `Run Apoderado`, rut AS `Run Titular`, COALESCE(titular, '') AS `Titular`, "
        "COALESCE(nro_chq, '0') AS `N°Cheque`, COALESCE(banco, '') AS `Banco`, COALESCE(cuenta, '') AS `N° Cuenta`, "
        "COALESCE(agno_entrega, '') AS `Año`, COALESCE(motivo, '') AS `Motivo` "
        "FROM fnza_cheques_rescatados WHERE rut <> '' ORDER BY titular, id"));
}

}  // namespace kalmeo::finance
