/*
 * Takes an in-person card or transfer payment from the typed form to a stored row, and reads the
 * stored rows back for a list. ValidaPagoPresencial has to pass first, because
 * RegistraPagoPresencial repeats none of its checks and parses the typed amount again with the
 * same reader. Nothing is kept between calls: the form values travel in PagoPresencial and the
 * connection comes from the caller. The two list queries return raw record sets, which
 * ListaPagosPresenciales turns into the spreadsheet list.
 */
#include "finance/cashdesk/pagos_presenciales.h"

#include "common/dinero.h"
#include "data/pagos_manuales.h"

namespace kalmeo::finance {

using platform::Connection;
using platform::Icon;
using platform::MessageRequest;

std::vector<AlumnoCaja> AlumnosPagoPresencial(const QString& rutApo, int agno, Connection& cn)
{
    std::vector<AlumnoCaja> r;
    // Grouping by RUN gives one row per student however many fee details match, and MIN picks one
    // name for the group. The LEFT JOIN keeps a student with no row in postulantes, whose name
    // then comes out empty.
    const platform::RecordSet rs = cn.query(
        QStringLiteral("SELECT d.run_alu, MIN(CONCAT_WS(' ', p.ape_pat_alu, p.ape_mat_alu, p.nom_alu)) "
                       "FROM fnza_mensualidad m JOIN fnza_detalle_mensualidad d ON d.folio_mens = m.folio_mens "
                       "LEFT JOIN postulantes p ON p.ci_alu = d.run_alu WHERE m.run_apo = ? AND m.agno = d.agno "
                       "AND d.agno = ? GROUP BY d.run_alu ORDER BY d.run_alu"),
        {rutApo, agno});
    for (qsizetype i = 0; i < rs.recordCount(); ++i)
        r.push_back({rs.at(i, 0).toString(), rs.at(i, 1).toString(), {}});
    for (AlumnoCaja& a : r)
        a.curso = CursoAlumno(a.run, agno, cn);
    return r;
}

QString TextoMetodoPago(MetodoPagoPresencial metodo)
{
    switch (metodo) {
    case MetodoPagoPresencial::Debito:
        return QStringLiteral("Tarjeta Débito");
    case MetodoPagoPresencial::Credito:
        return QStringLiteral("Tarjeta MasterCard/Visa");
    case MetodoPagoPresencial::Transferencia:
        return QStringLiteral("Transferencia");
    case MetodoPagoPresencial::Ninguno:
        break;
    }
    return {};
}

std::optional<MessageRequest> ValidaPagoPresencial(const PagoPresencial& p)
{
    const auto aviso = [](const char* texto, const char* titulo) {
        return MessageRequest{QString::fromUtf8(texto), QString::fromUtf8(titulo), Icon::Information};
    };
    const bool tarjeta = p.metodo == MetodoPagoPresencial::Debito || p.metodo == MetodoPagoPresencial::Credito;
    // Refusing Ninguno first lets the later `!tarjeta` test mean a transfer and nothing else.
    if (p.metodo == MetodoPagoPresencial::Ninguno)
        return aviso("Debe seleccionar un medio de pago", "Metodos de Pago");
    if (p.monto.trimmed().isEmpty())
        return aviso("Debe ingresar un monto", "Monto ingresado");
    if (p.glosa.trimmed().isEmpty())
        return aviso("Debe ingresar una Glosa de Pago", "Glosa de Pago");
    if (tarjeta && (p.operacionTarjeta.trimmed().isEmpty() || p.autorizacionTarjeta.trimmed().isEmpty()))
        return aviso("Debe rellenar los campos de Número Operación y Número Autorización", "Datos de Tarjeta");
    if (!tarjeta && (p.cuentaTransferencia.trimmed().isEmpty() || p.operacionTransferencia.trimmed().isEmpty()))
        return aviso("Debe rellenar los campos de Número Cuenta y Número Operación", "Datos de Transferencia");
    // Text that is not blank can still be refused by the reader, with its own message, or yield no
    // amount; the next test catches the latter together with zero and negatives.
    const common::MontoTecleado<common::Pesos> monto = common::LeeMontoTecleado(p.monto);
    if (monto.rechazado())
        return MessageRequest{monto.mensaje(QStringLiteral("Monto a Pagar")), QStringLiteral("Monto ingresado"),
                              Icon::Information};
    if (!monto.monto || monto.monto->valor() <= 0)
        return aviso("El monto a pagar debe ser mayor que cero.", "Monto ingresado");
    if (p.ciAlu.trimmed().isEmpty())
        return aviso("Seleccione un alumno de la lista.", "Alumno(s)");
    return std::nullopt;
}

void RegistraPagoPresencial(const PagoPresencial& p, const QDateTime& momento, Connection& cn)
{
    // Anything but a transfer counts as card here, so the method must already be known not to be
    // Ninguno. The pair of numbers belonging to the other method is stored as null strings, even
    // if the form still holds text for it.
    const bool tarjeta = p.metodo != MetodoPagoPresencial::Transferencia;
    data::PagoManual m;
    m.nombreApoderado = p.nombreApoderado.trimmed();
    m.rutApo = p.rutApo.trimmed();
    m.alumno = p.alumno;
    m.ciAlu = p.ciAlu;
    // An amount that cannot be read would be recorded as 0 rather than stop the insert.
    m.monto = common::LeeMontoTecleado(p.monto).monto.value_or(common::Pesos()).valor();
    m.metodo = TextoMetodoPago(p.metodo);
    m.ctaTarj = tarjeta ? p.operacionTarjeta.trimmed() : QString();
    m.autoTarj = tarjeta ? p.autorizacionTarjeta.trimmed() : QString();
    m.ctaTransf = tarjeta ? QString() : p.cuentaTransferencia.trimmed();
    m.opeTransf = tarjeta ? QString() : p.operacionTransferencia.trimmed();
    m.agno = p.agno;
    // Rebuilt from whole seconds to drop the milliseconds: 10:15:30.750 is recorded as 10:15:30.
    m.fecha = QDateTime(momento.date(), QTime(momento.time().hour(), momento.time().minute(), momento.time().second()));
    m.glosa = p.glosa.trimmed();
    data::InsertaPagoManual(m, cn);
}

QStringList MesesPagosPresenciales(Connection& cn)
{
    QStringList r;
    const platform::RecordSet rs = cn.query(QStringLiteral("SELECT mes FROM meses ORDER BY num_mes"));
    for (qsizetype i = 0; i < rs.recordCount(); ++i)
        r << rs.at(i, 0).toString().toUpper();
    return r;
}

platform::RecordSet PagosPresencialesPorMeses(int agno, int desde, int hasta, Connection& cn)
{
    // Both end months are included, so 3 to 5 takes March through May; `desde` greater than
    // `hasta` matches no row.
    return cn.query(QStringLiteral("SELECT * FROM fnza_pagos_manuales WHERE MONTH(fecha_pago) BETWEEN ? AND ? "
                                   "AND agno = ? ORDER BY fecha_pago, id"),
                    {desde, hasta, agno});
}

platform::RecordSet PagosPresencialesAcumulados(const QDate& corte, Connection& cn)
{
    // The bare date compares as its midnight: with a cut-off of 10 March, a payment at 09:15 that
    // day stays out.
    return cn.query(QStringLiteral("SELECT * FROM fnza_pagos_manuales WHERE fecha_pago <= ? ORDER BY fecha_pago, id"),
                    {corte});
}

common::ListaLibro ListaPagosPresenciales(const platform::RecordSet& pagos)
{
    common::ListaLibro l = common::ListaDeRecordset(pagos, QStringLiteral("yyyy-mm-dd hh:mm:ss"));
    return l;
}

}  // namespace kalmeo::finance
