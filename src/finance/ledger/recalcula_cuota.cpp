#include "finance/ledger/recalcula_cuota.h"

#include "data/mensualidades.h"
#include "finance/ledger/cuota_alumnos_fecha.h"
#include "finance/ledger/mensualidades.h"
#include "finance/ledger/mes_cuota_cero.h"
#include "finance/shared/codigos.h"
#include "finance/shared/reglas_campus.h"

#include <QStringList>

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
            m.exencionDescuento = TraduceConcepto(folio, cn);
            const bool jardin = ConvenioJardin(ci, agno, cn);
            if (jardin) {
                m.exencionHermano = Pesos(0);
                m.exencionBeca = Pesos(0);
                m.exencionConvenio = m.total;
                m.codConvenio = QStringLiteral("jard");
            }
            const Resultado<bool> f = fijar_montos_detalle(cn, folio, m);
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
                m.exencionDescuento = TraduceConcepto(folio, cn);
                const Resultado<bool> f = fijar_montos_detalle(cn, folio, m);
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
        r.valor = true;
        return r;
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
        for (qsizetype i = 0; i < meses.recordCount(); ++i)
            foliosMes << meses.at(i, 0).toLongLong();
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
}

}  // namespace kalmeo::finance
