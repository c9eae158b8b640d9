#include "finance/ledger/recalcula_cuota.h"

#include "data/mensualidades.h"
#include "finance/ledger/cuota_alumnos_fecha.h"
#include "finance/ledger/mensualidades.h"
#include "finance/ledger/mes_cuota_cero.h"
#include "finance/shared/codigos.h"
#include "finance/shared/reglas_campus.h"
#include "platform/retry.h"

#include <QStringList>

#include <algorithm>
#include <optional>

namespace kalmeo::finance {

using common::Pesos;
using platform::Connection;
using platform::Icon;

namespace {

template <typename F>
auto conOrigenFinal(const QString& nombre, F&& f) -> decltype(f())
{
    try {
        return f();
    } catch (ErrorFinanzas& e) {
        e.setOrigen(e.origen().isEmpty() ? nombre : e.origen() + QStringLiteral("\r\n") + nombre);
        throw;
    }
}

// Zero-fee rows priced in the enrolment month are used on campuses of continuing students, and
// elsewhere for guardians whose first enrolment predates the switch of 10 February 2021.
const QDate kCambioCuotaCero(2021, 2, 10);

MontosDetalle montosDe(const FilaCuota& f, bool conTipoPago)
{
    MontosDetalle m;
    m.total = en32Bits(f.base.pesos());
    m.exencionHermano = en32Bits(f.hermano.pesos());
    m.exencionBeca = en32Bits(f.beca.pesos());
    m.exencionConvenio = en32Bits(f.convenio.pesos());
    m.exencionTipoPago = conTipoPago ? en32Bits(f.tipoPago.pesos()) : Pesos(0);
    m.netoDecimal = f.netoD.decimal();
    m.codConvenio = EtiquetaConvenio(f.codConv);
    return m;
}

Folio folioDetalle(const QString& ciAlu, const QString& rutApo, const QString& concepto, const QString& colegio,
                   int mes, int agno, Connection& cn, Avisos& avisos)
{
    Resultado<Folio> r = num_folio_dtll(ciAlu, concepto, colegio, mes, agno, cn);
    avisos.agrega(r.avisos);
    if (r.valor != 0)
        return r.valor;
    return crear_folio_dtll(ciAlu, rutApo, concepto, colegio.left(6), mes, agno, cn);
}

bool continuante(const QString& ciAlu, int agno, Connection& cn)
{
    return !cn.query(QStringLiteral("SELECT 1 FROM alu_x_cur WHERE ci_alu = ? AND agno = ? AND activo_alu = 'SI' LIMIT 1"),
                     {ciAlu, agno - 1})
                .isEmpty();
}

}  // namespace

QString EtiquetaConvenio(const QString& codConv)
{
    if (codConv == QLatin1String("1"))
        return QStringLiteral("cara");
    if (codConv == QLatin1String("2"))
        return QStringLiteral("inve");
    if (codConv == QLatin1String("3"))
        return QStringLiteral("muni");
    if (codConv == QLatin1String("4") || codConv == QLatin1String("04"))
        return QStringLiteral("caja");
    return QStringLiteral("none");
}

QString LineaCuotaYaPagada(qint64 folio, const QDate& vencimiento, Pesos abono, Pesos neto, const QString& porque)
{
    return QStringLiteral("La cuota de folio interno nº%1 (vencimiento %2) tiene abonados $%3; %4 en $%5.")
        .arg(folio)
        .arg(vencimiento.toString(QStringLiteral("dd/MM/yyyy")), abono.texto(), porque, neto.texto());
}

void AvisaCuotasYaPagadas(const QStringList& lineas, Avisos& avisos)
{
    if (lineas.isEmpty())
        return;
    avisos.agrega(lineas.join(QLatin1Char('\n')) +
                      QStringLiteral("\nLo ya pagado no se rebaja: esas cuotas quedan con su valor anterior."),
                  Icon::Warning, QStringLiteral("Cuotas ya pagadas"));
}

bool ConvenioJardin(const QString& ciAlu, int agno, Connection& cn)
{
    return conOrigenFinal(QStringLiteral("Mod_Funciones_Fnzas.ConvenioJardin"), [&] {
        return !cn.query(QStringLiteral("SELECT 1 FROM fnza_convenio_jardin WHERE run_alu = ? AND agno = ? LIMIT 1"),
                         {ciAlu, agno})
                    .isEmpty();
    });
}

Resultado<bool> RecalculaCuota_Apo(const QString& rutApo, int agno, Connection& cn)
{
    return conOrigenFinal(QStringLiteral("Form_proc_Cursos.RecalculaCuota_Apo"), [&] {
        return platform::retryTransaction(cn, [&] {
            Resultado<bool> r;
            platform::Transaction tx(cn);
            // Students in RUN order: the first gives the reference enrolment date.
            const platform::RecordSet rs = cn.query(
                QStringLiteral("SELECT x.ci_alu, m.fec_mat FROM apo_x_alu x JOIN matriculas m ON m.ci_alu = x.ci_alu "
                               "AND m.anno_mat = x.agno WHERE x.rut_apo = ? AND m.anno_mat = ? ORDER BY x.ci_alu, m.fec_mat"),
                {rutApo, agno});
            if (rs.isEmpty()) {
                r.avisos.agrega(QStringLiteral("Apoderado %1 sin Alumno(s)").arg(rutApo), Icon::Critical,
                                QStringLiteral("ALERTA DE CONSISTENCIA."));
                return r;
            }
            const QDate referencia = rs.at(0, 1).toDate();
            if (!referencia.isValid())
                throw ErrorFinanzas(kErrorNulo, QStringLiteral("Uso no válido de Null"));
            QStringList alumnos;
            for (qsizetype i = 0; i < rs.recordCount(); ++i) {
                if (!alumnos.contains(rs.at(i, 0).toString()))
                    alumnos << rs.at(i, 0).toString();
            }
            // The whole plan of the year, details then month rows, before any of it is read or written:
            // a second rebuild of the same guardian, or a cash desk paying his months, waits here.
            const LibroBloqueado plan = BloqueaPlanApoderado(rutApo, alumnos, agno, cn);
            // The discount each detail carries, as its lock read it: kept through the rebuild.
            const auto descuento = [&](Folio folio) {
                const auto it = plan.detalles.find(folio);
                return it != plan.detalles.end() ? it->second.descuento : TraduceConcepto(folio, cn);
            };
            // What was paid stays paid: a fee already credited above the net the schedule now gives
            // it (a sibling's discount that came back, a scholarship granted after the payment)
            // keeps its amounts, and the rebuild names it, rather than leave it credited above its
            // price. Decided on the credit as the plan's lock read it.
            QStringList pagadas;
            const auto fija = [&](Folio folio, const MontosDetalle& m) {
                const auto it = plan.detalles.find(folio);
                const std::optional<CuotaAbonada> d =
                    it != plan.detalles.end()
                        ? std::optional<CuotaAbonada>(CuotaAbonada{it->second.neto, it->second.abono, it->second.vencimiento})
                        : LeeCuotaAbonada(folio, true, cn);
                // A fee the look-up found that its lock no longer finds was moved or deleted by
                // another change meanwhile: the whole change runs again.
                if (!d)
                    throw platform::lostTransaction();
                const Pesos neto = std::max(Pesos(), NetoDeMontos(m));
                if (d->abono > Pesos() && neto < d->abono) {
                    pagadas << LineaCuotaYaPagada(folio, d->vencimiento, d->abono, neto,
                                                  QStringLiteral("el plan recalculado la dejaría"));
                    Resultado<bool> intacta;
                    intacta.valor = true;
                    return intacta;
                }
                return fijar_montos_detalle(cn, folio, m);
            };

            // The enrolment fee of each student, priced on the schedule of the month after it.
            for (const QString& ci : alumnos) {
                const int mes = MesCuotaCero(ci, agno, cn);
                const std::optional<FilaCuota> s = CuotaAlumnosFecha_Alu(ci, agno, mes + 1, cn);
                std::optional<FilaCuota> e = s;
                if (s) {
                    const bool cero = aplica(ReglaCampus::CuotaCeroContinuantes, s->colegio) ? continuante(ci, agno, cn)
                                                                                              : referencia < kCambioCuotaCero;
                    if (cero)
                        e = CuotaCeroAlumnosFecha_Alu(ci, agno, mes + 1, cn);
                }
                if (!s || !e) {
                    tx.rollback();
                    Resultado<bool> parada;
                    parada.avisos.agrega(
                        QStringLiteral("El alumno %1 no figura en las cuotas del mes %2 del año %3: el plan del apoderado "
                                       "%4 no se recalculó.")
                            .arg(ci)
                            .arg(mes + 1)
                            .arg(agno)
                            .arg(rutApo),
                        Icon::Critical, QStringLiteral("ERROR"));
                    return parada;
                }
                if (aplica(ReglaCampus::SinCuotaCero, s->colegio))
                    continue;
                const Folio folio = folioDetalle(ci, rutApo, QStringLiteral("ct00"), s->colegio, mes, agno, cn, r.avisos);
                MontosDetalle m = montosDe(*e, false);
                m.codConvenio = EtiquetaConvenio(s->codConv);
                m.exencionDescuento = descuento(folio);
                const bool jardin = ConvenioJardin(ci, agno, cn);
                if (jardin) {
                    m.exencionHermano = Pesos(0);
                    m.exencionBeca = Pesos(0);
                    m.exencionConvenio = m.total;
                    m.codConvenio = QStringLiteral("jard");
                }
                const Resultado<bool> f = fija(folio, m);
                r.avisos.agrega(f.avisos);
                if (!f.valor)
                    r.avisos.agrega((jardin ? QStringLiteral("Error en ct00 convenio jardin ") : QStringLiteral("Error en ct00 ")) + ci,
                                    Icon::Critical, QStringLiteral("ERROR"));
            }

            // The ten monthly fees of every student of each month's schedule.
            for (int mes = 3; mes <= 12; ++mes) {
                for (const FilaCuota& g : CuotaAlumnosFecha(rutApo, agno, mes, cn)) {
                    const Folio folio = folioDetalle(g.ciAlu, rutApo, QStringLiteral("esco"), g.colegio, mes, agno, cn, r.avisos);
                    MontosDetalle m = montosDe(g, true);
                    m.exencionDescuento = descuento(folio);
                    const Resultado<bool> f = fija(folio, m);
                    r.avisos.agrega(f.avisos);
                    if (!f.valor)
                        r.avisos.agrega(QStringLiteral("No se pudo crear detalle del mes %1").arg(mes));
                }
            }

            // Tidy this guardian's year: zero details, month credits and states, empty rows.
            for (const QString& ci : alumnos)
                data::MarcaDetallesSinMonto(ci, agno, cn);
            data::RecalculaMensualidadesApoderado(rutApo, agno, cn);
            data::EliminaDetallesErroneos(rutApo, alumnos, agno, cn);
            data::EliminaCuotaCeroSinAbono(alumnos, QStringLiteral("QRG001"), agno, cn);
            data::EliminaMensualidadesVacias(rutApo, agno, cn);
            tx.commit();
            AvisaCuotasYaPagadas(pagadas, r.avisos);
            r.valor = true;
            return r;
        });
    });
}

Resultado<bool> RecalculaCuota_Alu(const QString& ciAlu, int agno, Connection& cn)
{
    return conOrigenFinal(QStringLiteral("Form_proc_Cursos.RecalculaCuota_Alu"), [&] {
        const platform::RecordSet rs = cn.query(
            QStringLiteral("SELECT rut_apo FROM apo_x_alu WHERE ci_alu = ? AND agno = ? ORDER BY rut_apo LIMIT 1"),
            {ciAlu, agno});
        if (rs.isEmpty())
            throw ErrorFinanzas(numeroError(751), QStringLiteral("Alumno sin Apoderado"));
        return RecalculaCuota_Apo(rs.at(0, 0).toString(), agno, cn);
    });
}

Avisos RecalculaCuota_Alu_Retiro(const QString& ciAlu, const QDate& fecha, Connection& cn, int agno)
{
    return conOrigenFinal(QStringLiteral("Mod_Funciones_Fnzas.RecalculaCuota_Alu_Retiro"), [&] {
        return platform::retryTransaction(cn, [&] {
            Avisos avisos;
            const int anno = agno != 0 ? agno : fecha.year();
            const int desde = agno != 0 ? 2 : (fecha.day() < 16 ? fecha.month() : fecha.month() + 1);
            platform::Transaction tx(cn);
            const platform::RecordSet rs = cn.query(
                QStringLiteral("SELECT folio_dtll FROM fnza_detalle_mensualidad WHERE run_alu = ? AND mes >= ? AND agno = ? "
                               "ORDER BY mes, folio_dtll"),
                {ciAlu, desde, anno});
            if (rs.isEmpty())
                return avisos;
            const platform::RecordSet meses = cn.query(
                QStringLiteral("SELECT DISTINCT folio_mens FROM fnza_detalle_mensualidad WHERE run_alu = ? AND agno = ?"),
                {ciAlu, anno});
            QList<Folio> foliosMes;
            std::set<Folio> bloquear;
            for (qsizetype i = 0; i < meses.recordCount(); ++i) {
                foliosMes << meses.at(i, 0).toLongLong();
                bloquear.insert(meses.at(i, 0).toLongLong());
            }
            // Every detail of those month rows, then the rows, before the first is rewritten.
            BloqueaMeses(bloquear, cn);
            for (qsizetype i = 0; i < rs.recordCount(); ++i) {
                const Folio folio = rs.at(i, 0).toLongLong();
                const Resultado<bool> f = fijar_montos_detalle(cn, folio, MontosDetalle{});
                avisos.agrega(f.avisos);
                if (!f.valor)
                    avisos.agrega(QStringLiteral("No se pudo eliminar el detalle folio :%1\r\n\r\nAnotar el Folio e Informar.")
                                      .arg(folio),
                                  Icon::Critical, QStringLiteral("ALERTA DE ANOMALÍA"));
            }
            data::MarcaDetallesSinMonto(ciAlu, anno, cn);
            data::EliminaDetallesErroneosAlumno(ciAlu, anno, cn);
            data::EliminaMensualidadesVaciasDe(foliosMes, cn);
            tx.commit();
            return avisos;
        });
    });
}

}  // namespace kalmeo::finance
