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
    FilaRegistroCheque f = typed;
    if (perfil == PerfilRegistro::Rescatados) {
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
        if (inicio.match(f.monto).hasMatch())
            return rechazoRegistro(QStringLiteral("Monto de Cheque incorrecto, favor revisar "), titulo, Icon::Information,
                                   QStringLiteral("TxtMonto"));
    }
    const data::FilaRegistro d = filaDatos(perfil, f);
    const bool enm = perfil == PerfilRegistro::Enmendados;
    const QString tabla = enm ? QStringLiteral("fnza_enmendados") : QStringLiteral("fnza_cheques_rescatados");
    std::vector<common::TextoTipeado> textos{{"rut", d.rut, "Run Titular", enm ? "ci_alu" : "TxtTitular"},
                                             {"titular", d.titular, "Titular", "cl_nombre"},
                                             {enm ? "cheque" : "nro_chq", d.cheque, "N° Cheque", "TxtNumCheque"},
                                             {"banco", d.banco, "Banco", "TxtBanco"},
                                             {"motivo", d.motivo, "Motivo", "TxtMotivo"},
                                             {enm ? "agno" : "agno_entrega", d.agno, "Año", "TxtAño"}};
    if (enm) {
        textos.push_back({"monto", d.monto, "Monto", "TxtMonto"});
        textos.push_back({"rut_apo", d.rutApo, "Run Apoderado", "TxtApoderado"});
        textos.push_back({"estado", d.estado, "Estado", "CboEstado"});
    } else {
        textos.push_back({"rut_apo", d.rutApo, "Run Apoderado", "TxtRutApoderado"});
        textos.push_back({"cuenta", d.cuenta, "N° Cuenta", "TxtNumCta"});
    }
    if (const auto largo = common::BuscaTextoLargo(tabla, textos, cn)) {
        ResultadoRegistro r;
        r.aviso = largo->mensaje;
        r.control = largo->control;
        return r;
    }
    try {
        return platform::retryTransaction(cn, [&] {
            ResultadoRegistro r;
            r.fila = f;
            platform::Transaction tx(cn);
            const bool nueva = data::CuentaRegistro(d, cn) == 0;
            if (nueva)
                data::InsertaRegistro(d, cn);
            else
                data::ActualizaRegistro(d, cn);
            tx.commit();
            r.grabado = true;
            r.aviso = {nueva ? QStringLiteral("Registro ingresado  con exito") : QStringLiteral("Registro Actualizado con exito"),
                       {}, Icon::Information};
            return r;
        });
    } catch (const platform::DbError& e) {
        return rechazoRegistro(QStringLiteral("%1\n\n%2").arg(e.nativeCode()).arg(e.message()),
                               enm ? QStringLiteral("GRABA ENMENDADOS") : QStringLiteral("GRABA RESCATADOS"), Icon::Warning,
                               {});
    }
}

ResultadoRegistro EliminaRegistroCheque(PerfilRegistro perfil, const FilaRegistroCheque& f, platform::Connection& cn)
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
    data::EliminaRegistro(filaDatos(perfil, f), cn);
    ResultadoRegistro r;
    r.grabado = true;
    r.fila = f;
    r.aviso = {QStringLiteral("El registro fue eliminado satisfactoriamente"), {}, Icon::Information};
    return r;
}

}  // namespace kalmeo::finance
