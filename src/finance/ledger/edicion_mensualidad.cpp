#include "finance/ledger/edicion_mensualidad.h"

#include "common/anchos.h"
#include "common/fechas.h"
#include "data/bitacoras.h"
#include "data/correcciones_plan.h"
#include "data/mensualidades.h"
#include "finance/ledger/plan_apoderado.h"
#include "finance/shared/reglas_campus.h"
#include "platform/retry.h"

namespace kalmeo::finance {

using platform::Connection;
using platform::Icon;
using platform::MessageRequest;

namespace {

QString claveConvenio(const QString& guardado)
{
    const QString c = guardado.trimmed();
    return c.isEmpty() || c == QLatin1String("0") ? QStringLiteral("none") : c;
}

FallaEdicion falla(const QString& texto, const char* foco)
{
    return {MessageRequest{texto, QStringLiteral("ALERTA DE VALIDACIÓN"), Icon::Critical, platform::Buttons::Ok, {}},
            QString::fromLatin1(foco)};
}

}  // namespace

MessageRequest MensajeNetoBajoAbono(const EdicionDetalle& e, Pesos neto, Pesos abonado)
{
    const QString concepto = e.original.descConcepto.isEmpty() ? e.original.concepto : e.original.descConcepto;
    return MessageRequest{QStringLiteral("La cuota de %1 del %2 ya tiene abonados $%3: su valor a pagar no puede quedar "
                                         "en $%4, bajo lo ya pagado. No se ha modificado.")
                              .arg(concepto, e.textoVencimiento, abonado.texto(), neto.texto()),
                          QStringLiteral("Advertencia"), Icon::Warning, platform::Buttons::Ok, {}};
}

std::vector<ColegioEdicion> ColegiosApoderadoTodos(const QString& rutApo, Connection& cn)
{
    const platform::RecordSet rs = cn.query(
        QStringLiteral("SELECT h.colegio, MIN(h.nombre) FROM hist_cod_colegio h WHERE h.colegio IN "
                       "(SELECT m.colegio FROM fnza_mensualidad m WHERE m.run_apo = ?) GROUP BY h.colegio ORDER BY h.colegio"),
        {rutApo});
    std::vector<ColegioEdicion> r;
    for (qsizetype i = 0; i < rs.recordCount(); ++i)
        r.push_back({rs.at(i, 0).toString(), rs.at(i, 1).toString()});
    return r;
}

std::vector<FilaEdicion> DetallesEdicion(const QString& runAlu, int agno, const QString& colegio, Connection& cn)
{
    auto montos = [](FilaEdicion& f, const ColumnasDetalle& c) {
        f.total = PesosONulo(c(0));
        f.hermano = PesosONulo(c(1));
        f.beca = PesosONulo(c(2));
        f.tipoPago = PesosONulo(c(3));
        f.convenio = PesosONulo(c(4));
        f.codConvenio = claveConvenio(c(5).toString());
        f.ajuste = PesosONulo(c(6));
        f.aPagar = PesosONulo(c(7));
        f.abono = PesosONulo(c(8));
    };
    return DetallesAlumnoAnno<FilaEdicion>(
        QStringLiteral("monto_total, monto_exen_hno, monto_exen_bca, monto_exen_tipo_pago, monto_exen_conv, "
                       "cod_convenio, monto_exen_desc, monto_tot_cuota, monto_abono"),
        QStringLiteral("fech_venc, folio_dtll"), runAlu, agno, colegio, cn, montos);
}

QString MotivoAjuste(Folio folioDtll, Connection& cn)
{
    return cn.scalar(QStringLiteral("SELECT motivo_ajuste FROM fnza_detalle_mensualidad WHERE folio_dtll = ?"),
                     {folioDtll})
        .toString();
}

std::vector<ItemConvenio> ConveniosEdicion(const QString& colegio, Connection& cn)
{
    const std::vector<ItemConvenio> fijos{{QStringLiteral("none"), QStringLiteral("Ninguno")},
                                          {QStringLiteral("pend"), QStringLiteral("Pendiente")}};
    const platform::RecordSet rs = cn.query(
        QStringLiteral("SELECT c.cod_convenio, MIN(c.descripcion) FROM fnza_convenios c WHERE c.colegio = ? "
                       "AND EXISTS (SELECT 1 FROM fnza_detalle_mensualidad d WHERE d.colegio = c.colegio "
                       "AND d.estado_dtll NOT IN ('nula', 'reti', 'rpto')) "
                       "GROUP BY c.cod_convenio ORDER BY c.cod_convenio"),
        {colegio});
    if (rs.isEmpty() || aplica(ReglaCampus::ConveniosFijos, CodigoCampus(cn)))
        return fijos;
    std::vector<ItemConvenio> r;
    for (qsizetype i = 0; i < rs.recordCount(); ++i)
        r.push_back({rs.at(i, 0).toString(), rs.at(i, 1).toString()});
    return r;
}

std::optional<FallaEdicion> ValidaEdicion(const EdicionDetalle& e, MontosDetalle* salida)
{
    struct Campo {
        const QString* texto;
        const char* nombre;
        const char* control;
        bool puedeSerNegativo;
        Pesos valor;
    };
    Campo campos[] = {
        {&e.valor, "Valor Mensualidad", "Text3", false, {}},
        {&e.hermano, "Exención Hermano", "Text4", false, {}},
        {&e.beca, "Exención por Beca", "Text5", false, {}},
        {&e.tipoPago, "Exención Tipo Pago", "Text8", false, {}},
        {&e.convenio, "Exención Convenio", "Text7", false, {}},
        {&e.ajuste, "Descuento de Ajuste", "Text6", true, {}},
    };
    for (Campo& c : campos) {
        const common::MontoTecleado<Pesos> v = common::LeeMontoTecleado(*c.texto);
        if (v.rechazado())
            return falla(v.mensaje(QString::fromUtf8(c.nombre)), c.control);
        c.valor = v.monto.value_or(Pesos());
        if (c.valor < Pesos() && !c.puedeSerNegativo)
            return falla(QStringLiteral("El monto de «%1» no puede ser negativo.").arg(QString::fromUtf8(c.nombre)),
                         c.control);
    }
    const Pesos valor = campos[0].valor, hermano = campos[1].valor, beca = campos[2].valor,
                tipoPago = campos[3].valor, convenio = campos[4].valor, ajuste = campos[5].valor;
    const QString clave = e.claveConvenio.isEmpty() ? QStringLiteral("none") : e.claveConvenio;
    if (convenio > Pesos() && clave == QLatin1String("none"))
        return falla(QStringLiteral("Debe Ingresar el tipo de Convenio del alumno\no el monto del convenio debe ser 0."),
                     "ImageCombo1");
    if (convenio == Pesos() && clave != QLatin1String("none"))
        return falla(QStringLiteral("Debe Ingresar el monto del descuento por convenio\no el tipo del convenio debe ser "
                                    "'Ninguno'."),
                     "Text7");
    if (valor - hermano - beca - ajuste - convenio - tipoPago < Pesos())
        return falla(QStringLiteral("El monto de las exenciones excede el valor de la Mensualidad."), "Text6");
    if (salida) {
        salida->total = valor;
        salida->exencionHermano = hermano;
        salida->exencionBeca = beca;
        salida->exencionDescuento = ajuste;
        salida->exencionConvenio = convenio;
        salida->exencionTipoPago = tipoPago;
        salida->netoDecimal = common::UF();
        salida->codConvenio = clave;
    }
    return std::nullopt;
}

ResultadoCorreccion GuardaEdicion(const EdicionDetalle& e, Connection& cn)
{
    MontosDetalle montos;
    if (auto f = ValidaEdicion(e, &montos)) {
        ResultadoCorreccion r;
        r.rechazo = f->mensaje;
        return r;
    }
    if (const auto largo = common::BuscaTextoLargo(QStringLiteral("fnza_detalle_mensualidad"),
                                                   {{"motivo_ajuste", e.motivo, "Motivo", "Text9"}}, cn)) {
        ResultadoCorreccion r;
        r.rechazo = largo->mensaje;
        return r;
    }
    const Folio folio = e.original.folio;
    return platform::retryTransaction(cn, [&] {
        ResultadoCorreccion r;
        platform::Transaction tx(cn);
        // The month row's details, then the row, before the detail is compared and rewritten.
        BloqueaMesDeDetalle(folio, cn);
        const platform::RecordSet d = cn.query(
            QStringLiteral("SELECT monto_total, monto_exen_hno, monto_exen_bca, monto_exen_tipo_pago, monto_exen_conv, "
                           "cod_convenio, monto_exen_desc, monto_tot_cuota, estado_dtll, monto_abono "
                           "FROM fnza_detalle_mensualidad WHERE folio_dtll = ? FOR UPDATE"),
            {folio});
        const FilaEdicion& o = e.original;
        if (d.isEmpty()) {
            // Another desk removed it (a rebuild, a withdrawal): an ordinary refusal, like a change.
            r.rechazo = MessageRequest{QStringLiteral("El registro ya no existe. Búsquelo de nuevo."),
                                       QStringLiteral("Advertencia"), Icon::Warning, platform::Buttons::Ok, {}};
            return r;
        }
        // Another desk's payment or edit since the frame opened: theirs stays, told as such.
        if (PesosONulo(d.field(0)) != o.total || PesosONulo(d.field(1)) != o.hermano || PesosONulo(d.field(2)) != o.beca ||
            PesosONulo(d.field(3)) != o.tipoPago || PesosONulo(d.field(4)) != o.convenio ||
            claveConvenio(d.field(5).toString()) != o.codConvenio || PesosONulo(d.field(6)) != o.ajuste ||
            PesosONulo(d.field(7)) != o.aPagar || d.field(8).toString() != o.estado || PesosONulo(d.field(9)) != o.abono) {
            r.rechazo = MessageRequest{QStringLiteral("La cuota del %1 cambió en otra estación desde que se abrió: no se "
                                                      "ha modificado. Búsquela de nuevo.")
                                           .arg(e.textoVencimiento),
                                       QStringLiteral("Advertencia"), Icon::Warning, platform::Buttons::Ok, {}};
            return r;
        }
        // What the family already paid stays paid: a net below it would leave the fee credited above
        // its price with nothing that says why.
        const Pesos abonado = PesosONulo(d.field(9));
        const Pesos neto = NetoDeMontos(montos);
        if (abonado > Pesos() && neto < abonado) {
            r.rechazo = MensajeNetoBajoAbono(e, neto, abonado);
            return r;
        }
        const Resultado<bool> f = fijar_montos_detalle(cn, folio, montos);
        r.avisos.agrega(f.avisos);
        if (!f.valor) {
            tx.rollback();
            r.rechazo = MessageRequest{QStringLiteral("Se no se pudo actualizar el detalle correctamente."),
                                       QStringLiteral("ALERTA DE ANOMALÍA"), Icon::Warning, platform::Buttons::Ok, {}};
            return r;
        }
        data::FijaMotivoAjuste(folio, e.motivo, cn);
        data::BitacoraFinanzas(e.runAlu, e.rutApo, QStringLiteral("Edición de Mensualidad"),
                               QStringLiteral("Se a modificado el ajuste a ") + e.ajuste + QStringLiteral(" para ") +
                                   e.captionConcepto + QStringLiteral(" del ") + e.textoVencimiento,
                               0, 0, cn);
        tx.commit();
        r.hecho = true;
        return r;
    });
}

}  // namespace kalmeo::finance
