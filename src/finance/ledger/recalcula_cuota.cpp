#include "finance/ledger/recalcula_cuota.h"

#include "data/mensualidades.h"
#include "finance/ledger/cuota_alumnos_fecha.h"
#include "finance/ledger/mensualidades.h"
#include "finance/ledger/mes_cuota_cero.h"
#include "finance/shared/codigos.h"
#include "finance/shared/reglas_campus.h"
#include "platform/marcas_sql.h"
#include "platform/retry.h"

#include <QStringList>

#include <algorithm>
#include <functional>
#include <memory>
#include <map>
#include <optional>
#include <set>
#include <tuple>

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

// What the rebuild reads before it locks the plan, in one plain read: the guardian's students of
// the year with their enrolment dates, the rows of his plan (for its lock), the campus and family
// facts, and his schedule of the year.
struct FamiliaPlan {
    QStringList alumnos;                   // in RUN order
    std::map<QString, QDate> matricula;    // each one's earliest enrolment date of the year
    QDate referencia;                      // the first one's, the reference enrolment date
    QString campus;                        // the school's campus, for the enrolment-fee month
    QString rdb;                           // the school's number, which the schedule prices by
    std::map<QString, QString> apoderado;  // each student's first guardian of the year, by RUT
    std::set<QString> continuantes;        // active in a course the year before
    std::set<QString> jardin;              // with a kindergarten agreement in the year
    std::optional<CalendarioCuotas> calendario;  // the guardian's
    platform::RecordSet filas;             // as read, for the plan's lock
    std::function<bool(qsizetype)> suyas;  // his rows of `filas`, when it holds several families
};

// In the schedule's columns: the campus facts in one row ('c': the campus code, the school's
// number, whether there is a school); each student with his enrolment date of the year ('s', in the
// schedule's column of it), his first guardian of the year, whether he was active in a course the
// year before and whether he has a kindergarten agreement in the year (one row per enrolment); then
// the plan: as its lock reads it, or, held by the caller, under that lock with all it holds (in as
// many columns as a locked detail). The same text for every guardian and year; each table read by
// the index that reaches it, as the schedule's are (CalendarioCuotas::Partes). Of several guardians
// (their plans held by the caller), each part reads them all, a schedule's or student's row with the
// guardian it was read for in a last column of its own.
QString familiasPlan(BloqueoPlan bloqueo, int apoderados)
{
    const bool loBloquea = bloqueo == BloqueoPlan::PorElRecalculo;
    const int columnas = loBloquea ? 20 : apoderados == 1 ? 23 : 24;
    const auto nulos = [](int n) { return QStringList(n, QStringLiteral("NULL")).join(QStringLiteral(", ")); };
    QStringList ruts;
    for (int k = 0; k < apoderados; ++k)
        ruts << QString();
    const auto partes = apoderados == 1 ? PartesPlanApoderado(QString(), 0, std::nullopt) : PartesPlanesApoderados(ruts, 0);
    const QString cuales = apoderados == 1 ? QStringLiteral("= ?")
                                           : QStringLiteral("IN (%1)").arg(platform::marcasSql(apoderados));
    const QString resto = apoderados == 1 ? nulos(columnas - 8)
                                          : nulos(columnas - 9) + QStringLiteral(", x.rut_apo");
    return CalendarioCuotas::Partes(columnas, apoderados) +
           QStringLiteral(" UNION ALL (SELECT 'c', (SELECT valor FROM cfg WHERE param = 'CODVQ' LIMIT 1), "
                          "(SELECT rdb FROM establecimientos LIMIT 1), (SELECT COUNT(*) FROM establecimientos), %1) "
                          "UNION ALL (SELECT 's', x.ci_alu, (SELECT MIN(g.rut_apo) FROM apo_x_alu g "
                          "WHERE g.ci_alu = x.ci_alu AND g.agno = x.agno), NULL, e.fec_mat, NULL, EXISTS (SELECT 1 "
                          "FROM alu_x_cur c USE INDEX (alu_x_cur_alumno) WHERE c.ci_alu = x.ci_alu AND c.agno = ? "
                          "AND c.activo_alu = 'SI'), EXISTS (SELECT 1 FROM fnza_convenio_jardin j WHERE j.run_alu = "
                          "x.ci_alu AND j.agno = x.agno), %2 FROM apo_x_alu x USE INDEX (apo_x_alu_apoderado) JOIN "
                          "matriculas e USE INDEX (matriculas_clave) ON e.ci_alu = x.ci_alu AND e.anno_mat = x.agno "
                          "WHERE x.rut_apo %3 AND x.agno = ?) UNION ALL ")
               .arg(nulos(columnas - 4), resto, cuales) +
           (loBloquea ? LecturaPlanaDelLibro(partes, columnas) : LecturaBloqueadaDelLibro(partes, columnas)).sql +
           CalendarioCuotas::Orden();
}

const QString& sqlFamiliaPlan(BloqueoPlan bloqueo = BloqueoPlan::PorElRecalculo)
{
    static const QString loBloquea = familiasPlan(BloqueoPlan::PorElRecalculo, 1);
    static const QString bloqueado = familiasPlan(BloqueoPlan::PorElLlamador, 1);
    return bloqueo == BloqueoPlan::PorElRecalculo ? loBloquea : bloqueado;
}

platform::Params valoresFamiliasPlan(const QStringList& ruts, int agno, BloqueoPlan bloqueo)
{
    platform::Params deLosApoderados;
    for (const QString& rut : ruts)
        deLosApoderados << rut;
    deLosApoderados << agno;
    platform::Params valores = deLosApoderados;
    valores += deLosApoderados;
    valores << agno - 1;
    valores += deLosApoderados;
    const auto partes =
        ruts.size() == 1 ? PartesPlanApoderado(ruts[0], agno, std::nullopt) : PartesPlanesApoderados(ruts, agno);
    valores += (bloqueo == BloqueoPlan::PorElRecalculo ? LecturaPlanaDelLibro(partes, 20)
                                                       : LecturaBloqueadaDelLibro(partes, 23))
                   .valores;
    return valores;
}

// The guardian's family out of the rows read, those `suyas` picks (all when empty).
FamiliaPlan FamiliaDeFilas(const platform::RecordSet& rs, int agno, const std::function<bool(qsizetype)>& suyas)
{
    FamiliaPlan f;
    std::optional<QString> rdb;
    for (qsizetype i = 0; i < rs.recordCount(); ++i) {
        const QString que = rs.at(i, 0).toString();
        if (que == QLatin1String("s")) {
            if (suyas && !suyas(i))
                continue;
            // In RUN order, each one's earliest date first (none before any).
            const QString ci = rs.at(i, 1).toString();
            if (f.alumnos.isEmpty())
                f.referencia = rs.at(i, 4).toDate();
            if (f.alumnos.contains(ci))
                continue;
            f.alumnos << ci;
            f.matricula[ci] = rs.at(i, 4).toDate();
            f.apoderado[ci] = rs.at(i, 2).toString();
            if (rs.at(i, 6).toInt() != 0)
                f.continuantes.insert(ci);
            if (rs.at(i, 7).toInt() != 0)
                f.jardin.insert(ci);
        } else if (que == QLatin1String("c")) {
            f.campus = rs.at(i, 1).toString().trimmed();
            if (rs.at(i, 3).toLongLong() > 0)
                rdb = rs.at(i, 2).toString();
        }
    }
    if (f.alumnos.isEmpty())
        return f;
    f.rdb = RdbCuotas(rdb);
    f.calendario = CalendarioCuotas::DeFilas(f.rdb, agno, rs, suyas);
    f.filas = rs;
    f.suyas = suyas;
    return f;
}

FamiliaPlan LeeFamiliaPlan(const QString& rutApo, int agno, RecalculosPreparados* preparados, BloqueoPlan bloqueo,
                           Connection& cn)
{
    const platform::Params valores = valoresFamiliasPlan({rutApo}, agno, bloqueo);
    // Its text is the same for every family and its parts reach a handful of rows by the keys given,
    // so the session keeps it prepared: the server then only runs it.
    const platform::RecordSet rs = preparados && bloqueo == BloqueoPlan::PorElRecalculo
                                       ? preparados->lee(valores)
                                       : cn.query(sqlFamiliaPlan(bloqueo), valores, Connection::Keeping::Always);
    return FamiliaDeFilas(rs, agno, {});
}

// RUTs and RUNs as the server compares them.
QString clave(const platform::Field& f)
{
    return f.toString().trimmed().toUpper();
}

// The families of guardians whose plans the caller holds, in one locked read, each with the rows
// its own read would give. A family is left out (to be read again when its turn comes) when it
// shares a student or a row of the book with one before it, whose rebuild may change what it
// reads; all are, when a row cannot be told to one of them.
std::vector<std::optional<FamiliaPlan>> LeeFamiliasBloqueadas(const QStringList& ruts, int agno, Connection& cn)
{
    std::vector<std::optional<FamiliaPlan>> familias(ruts.size());
    QStringList claves;
    for (const QString& rut : ruts)
        claves << rut.trimmed().toUpper();
    if (claves.removeDuplicates() > 0)
        return familias;
    if (ruts.size() == 1)
        familias[0] = LeeFamiliaPlan(ruts[0], agno, nullptr, BloqueoPlan::PorElLlamador, cn);
    if (ruts.size() < 2)
        return familias;
    static const QString sql2 = familiasPlan(BloqueoPlan::PorElLlamador, 2);
    const QString sql = ruts.size() == 2 ? sql2 : familiasPlan(BloqueoPlan::PorElLlamador, static_cast<int>(ruts.size()));
    const auto rs = std::make_shared<platform::RecordSet>(
        cn.query(sql, valoresFamiliasPlan(ruts, agno, BloqueoPlan::PorElLlamador), Connection::Keeping::Always));
    // Whose each row is: a schedule or student row by the guardian it was read for, a month row by
    // its guardian, a detail by its month row or its student of the year (either may make it two
    // families').
    const auto n = static_cast<int>(ruts.size());
    std::vector<std::set<QString>> alumnos(n);
    std::vector<std::set<qint64>> meses(n);
    const qsizetype filas = rs->recordCount();
    std::vector<int> duenos(static_cast<std::size_t>(filas), -1);  // 0: nobody's; else a bit per family
    bool ambiguo = false;
    for (int paso = 0; paso < 2; ++paso) {
        for (qsizetype i = 0; i < filas; ++i) {
            const QString que = rs->at(i, 0).toString();
            int bits = 0;
            if (que == QLatin1String("c")) {
                bits = (1 << n) - 1;
            } else if (que == QLatin1String("bd")) {
                if (paso == 0)
                    continue;
                const qint64 mes = rs->at(i, 2).toLongLong();
                const QString alumno = clave(rs->at(i, 10));
                const bool delAnno = rs->at(i, 12).toInt() == agno;
                for (int k = 0; k < n; ++k) {
                    if (meses[k].count(mes) || (delAnno && alumnos[k].count(alumno)))
                        bits |= 1 << k;
                }
            } else {
                if (paso == 1)
                    continue;
                const int k = static_cast<int>(claves.indexOf(clave(rs->at(i, que == QLatin1String("bm") ? 10 : 23))));
                if (k >= 0) {
                    bits = 1 << k;
                    if (que == QLatin1String("s"))
                        alumnos[k].insert(clave(rs->at(i, 1)));
                    else if (que == QLatin1String("bm"))
                        meses[k].insert(rs->at(i, 1).toLongLong());
                }
            }
            if (bits == 0)
                ambiguo = true;
            duenos[static_cast<std::size_t>(i)] = bits;
        }
    }
    if (ambiguo)
        return familias;
    // Shared with a family before it: read again after that one's rebuild.
    std::vector<bool> aparte(n, false);
    for (int k = 1; k < n; ++k) {
        for (int j = 0; j < k && !aparte[k]; ++j) {
            for (const QString& a : alumnos[k])
                aparte[k] = aparte[k] || alumnos[j].count(a) > 0;
        }
    }
    for (qsizetype i = 0; i < filas; ++i) {
        const int bits = duenos[static_cast<std::size_t>(i)];
        if (rs->at(i, 0).toString() == QLatin1String("c"))
            continue;
        for (int k = 0; k < n; ++k) {
            if ((bits & (1 << k)) && (bits & ((1 << k) - 1)))
                aparte[k] = true;
        }
    }
    for (int k = 0; k < n; ++k) {
        if (aparte[k])
            continue;
        const int bit = 1 << k;
        familias[k] = FamiliaDeFilas(*rs, agno, [duenos, bit](qsizetype i) {
            return (duenos[static_cast<std::size_t>(i)] & bit) != 0;
        });
    }
    return familias;
}

}  // namespace

RecalculosPreparados::RecalculosPreparados(Connection& cn) : lectura_(cn.prepare(sqlFamiliaPlan())), escritor_(cn) {}

RecalculosPreparados::~RecalculosPreparados() = default;

platform::RecordSet RecalculosPreparados::lee(const platform::Params& valores)
{
    return lectura_.query(valores);
}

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

namespace {

// The rebuild, on the family as a read of several families gave it, when given.
Resultado<bool> recalculaApo(const QString& rutApo, int agno, Connection& cn, DeshaceRecalculo deshace,
                             RecalculosPreparados* preparados, BloqueoPlan bloqueo, const FamiliaPlan* leida)
{
    return conOrigenFinal(QStringLiteral("Form_proc_Cursos.RecalculaCuota_Apo"), [&] {
        return platform::retryTransaction(cn, [&] {
            Resultado<bool> r;
            std::optional<platform::Transaction> tx;
            if (deshace == DeshaceRecalculo::EnSuPunto || cn.transactionDepth() == 0)
                tx.emplace(cn);
            // Students in RUN order: the first gives the reference enrolment date; each one's
            // earliest enrolment date of the year gives his enrolment-fee month. Read with the
            // family's facts and schedule, and with the rows of the plan.
            const FamiliaPlan familia = leida ? *leida : LeeFamiliaPlan(rutApo, agno, preparados, bloqueo, cn);
            if (familia.alumnos.isEmpty()) {
                r.avisos.agrega(QStringLiteral("Apoderado %1 sin Alumno(s)").arg(rutApo), Icon::Critical,
                                QStringLiteral("ALERTA DE CONSISTENCIA."));
                return r;
            }
            const QDate& referencia = familia.referencia;
            if (!referencia.isValid())
                throw ErrorFinanzas(kErrorNulo, QStringLiteral("Uso no válido de Null"));
            const QStringList& alumnos = familia.alumnos;
            const std::map<QString, QDate>& matricula = familia.matricula;
            // The whole plan of the year, details then month rows, before any of it is written: a
            // second rebuild of the same guardian, or a cash desk paying his months, waits here.
            const LibroBloqueado plan = bloqueo == BloqueoPlan::PorElRecalculo
                                            ? BloqueaLeido(PartesPlanApoderado(rutApo, agno, alumnos), familia.filas, cn)
                                            : TomaBloqueado(familia.filas, cn, familia.suyas);
            const QString& rdb = familia.rdb;

            // Each guardian's year is read once (this guardian's with the family's facts), and every
            // month priced from it in memory: the enrolment fees of students of one guardian and
            // month share the month's schedule, and the first monthly fee's too.
            std::map<QString, CalendarioCuotas> calendarios{{rutApo, *familia.calendario}};
            std::map<std::tuple<int, QString, int>, std::vector<FilaCuota>> calculos;
            const auto cuotas = [&](FamiliaCuota f, const QString& apo, int mes) -> const std::vector<FilaCuota>& {
                const auto clave = std::make_tuple(static_cast<int>(f), apo, mes);
                auto it = calculos.find(clave);
                if (it == calculos.end()) {
                    auto c = calendarios.find(apo);
                    if (c == calendarios.end())
                        c = calendarios.emplace(apo, CalendarioCuotas::Lee(rdb, apo, agno, cn)).first;
                    it = calculos.emplace(clave, c->second.mes(f, mes)).first;
                }
                return it->second;
            };
            const auto filaDe = [&](FamiliaCuota f, const QString& ci, int mes) {
                std::optional<FilaCuota> fila;
                for (const FilaCuota& c : cuotas(f, familia.apoderado.at(ci), mes)) {
                    if (c.ciAlu == ci)
                        fila = c;
                }
                return fila;
            };

            // What the schedule gives each detail, in the order the plan is written.
            struct Cuota {
                QString ciAlu, concepto, colegio;
                int mes = 0;
                MontosDetalle montos;
                QString siFalla;  // the message when its state cannot be derived
                bool conTitulo = false;
            };
            std::vector<Cuota> plazos;
            // The enrolment fee of each student, priced on the schedule of the month after it.
            for (const QString& ci : alumnos) {
                const int mes = conOrigenFinal(QStringLiteral("Mod_Funciones_Fnzas.MesCuotaCero"), [&] {
                    if (!matricula.at(ci).isValid())
                        throw ErrorFinanzas(kErrorNulo, QStringLiteral("Uso no válido de Null"));
                    return MesCuotaCeroDe(matricula.at(ci), agno, familia.campus);
                });
                const std::optional<FilaCuota> s = filaDe(FamiliaCuota::Mensualidad, ci, mes + 1);
                std::optional<FilaCuota> e = s;
                if (s) {
                    const bool cero = aplica(ReglaCampus::CuotaCeroContinuantes, s->colegio)
                                          ? familia.continuantes.count(ci) > 0
                                          : referencia < kCambioCuotaCero;
                    if (cero)
                        e = filaDe(FamiliaCuota::CuotaCero, ci, mes + 1);
                }
                if (!s || !e) {
                    if (tx)
                        tx->rollback();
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
                Cuota c{ci, QStringLiteral("ct00"), s->colegio.left(6), mes, montosDe(*e, false), {}, true};
                c.montos.codConvenio = EtiquetaConvenio(s->codConv);
                const bool jardin = familia.jardin.count(ci) > 0;
                if (jardin) {
                    c.montos.exencionHermano = Pesos(0);
                    c.montos.exencionBeca = Pesos(0);
                    c.montos.exencionConvenio = c.montos.total;
                    c.montos.codConvenio = QStringLiteral("jard");
                }
                c.siFalla = (jardin ? QStringLiteral("Error en ct00 convenio jardin ") : QStringLiteral("Error en ct00 ")) + ci;
                plazos.push_back(std::move(c));
            }
            // The ten monthly fees of every student of each month's schedule.
            for (int mes = 3; mes <= 12; ++mes) {
                for (const FilaCuota& g : cuotas(FamiliaCuota::Mensualidad, rutApo, mes))
                    plazos.push_back({g.ciAlu, QStringLiteral("esco"), g.colegio.left(6), mes, montosDe(g, true),
                                      QStringLiteral("No se pudo crear detalle del mes %1").arg(mes), false});
            }

            // The students' details of the year as the plan's lock read them; those the plan lacks
            // are created with the rest of the plan's writes.
            std::map<std::tuple<QString, QString, int>, Folio> folios;
            for (const auto& [folio, d] : plan.detalles) {
                if (d.agno == agno && alumnos.contains(d.runAlu))
                    folios[{d.runAlu, d.concepto, d.mes}] = folio;
            }
            for (const Cuota& c : plazos) {
                if (!folios.count({c.ciAlu, c.concepto, c.mes}) && !data::FechaVencimiento(c.mes, agno).isValid())
                    throw ErrorFinanzas(kErrorArgumento, QStringLiteral("Llamada a procedimiento o argumento no válido"),
                                        QStringLiteral("Mod_funcionesFnzas.crear_folio_dtll"));
            }

            // What was paid stays paid: a fee already credited above the net the schedule now gives
            // it (a sibling's discount that came back, a scholarship granted after the payment)
            // keeps its amounts, and the rebuild names it, rather than leave it credited above its
            // price. Decided on the credit as the plan's lock read it; the discount each detail
            // carries is kept through the rebuild.
            QStringList pagadas;
            std::vector<CuotaPlan> cuotasPlan;
            std::vector<const Cuota*> fijadas;
            for (Cuota& c : plazos) {
                const auto folio = folios.find({c.ciAlu, c.concepto, c.mes});
                if (folio != folios.end()) {
                    const DetalleBloqueado& d = plan.detalles.at(folio->second);
                    c.montos.exencionDescuento = d.descuento;
                    const Pesos neto = std::max(Pesos(), NetoDeMontos(c.montos));
                    if (d.abono > Pesos() && neto < d.abono) {
                        pagadas << LineaCuotaYaPagada(folio->second, d.vencimiento, d.abono, neto,
                                                      QStringLiteral("el plan recalculado la dejaría"));
                        continue;
                    }
                }
                cuotasPlan.push_back({folio == folios.end() ? 0 : folio->second, c.ciAlu, c.colegio, c.concepto, c.mes,
                                      c.montos});
                fijadas.push_back(&c);
            }
            // Written with the tidy of the guardian's year: zero details, month credits and states,
            // empty rows.
            const std::vector<Resultado<bool>> fijados =
                EscribePlanApoderado(rutApo, alumnos, agno, cuotasPlan, QStringLiteral("QRG001"), plan, cn,
                                     preparados ? &preparados->escritor() : nullptr);
            for (std::size_t i = 0; i < fijados.size(); ++i) {
                r.avisos.agrega(fijados[i].avisos);
                if (fijados[i].valor)
                    continue;
                if (fijadas[i]->conTitulo)
                    r.avisos.agrega(fijadas[i]->siFalla, Icon::Critical, QStringLiteral("ERROR"));
                else
                    r.avisos.agrega(fijadas[i]->siFalla);
            }
            if (tx)
                tx->commit();
            AvisaCuotasYaPagadas(pagadas, r.avisos);
            r.valor = true;
            return r;
        });
    });
}

}  // namespace

Resultado<bool> RecalculaCuota_Apo(const QString& rutApo, int agno, Connection& cn, DeshaceRecalculo deshace,
                                   RecalculosPreparados* preparados, BloqueoPlan bloqueo)
{
    return recalculaApo(rutApo, agno, cn, deshace, preparados, bloqueo, nullptr);
}

void RecalculaCuotas_Apos(const QStringList& ruts, int agno, Connection& cn,
                          const std::function<bool(const QString&, const Resultado<bool>&)>& sigue)
{
    const std::vector<std::optional<FamiliaPlan>> familias = conOrigenFinal(
        QStringLiteral("Form_proc_Cursos.RecalculaCuota_Apo"), [&] { return LeeFamiliasBloqueadas(ruts, agno, cn); });
    for (qsizetype k = 0; k < ruts.size(); ++k) {
        const auto& leida = familias[static_cast<std::size_t>(k)];
        const Resultado<bool> r = recalculaApo(ruts[k], agno, cn, DeshaceRecalculo::ConElLlamador, nullptr,
                                               BloqueoPlan::PorElLlamador, leida ? &*leida : nullptr);
        if (!sigue(ruts[k], r))
            return;
    }
}

QString SqlApoderadoDelRecalculo()
{
    return QStringLiteral("(SELECT rut_apo FROM apo_x_alu WHERE ci_alu = ? AND agno = ? ORDER BY rut_apo LIMIT 1)");
}

namespace {

Resultado<bool> recalculaDe(const std::optional<QString>& rutApo, int agno, Connection& cn, DeshaceRecalculo deshace)
{
    if (!rutApo)
        throw ErrorFinanzas(numeroError(751), QStringLiteral("Alumno sin Apoderado"));
    return RecalculaCuota_Apo(*rutApo, agno, cn, deshace);
}

}  // namespace

Resultado<bool> RecalculaCuota_Alu(const QString& ciAlu, int agno, Connection& cn, DeshaceRecalculo deshace)
{
    return conOrigenFinal(QStringLiteral("Form_proc_Cursos.RecalculaCuota_Alu"), [&] {
        const platform::RecordSet rs = cn.query(QStringLiteral("SELECT ") + SqlApoderadoDelRecalculo(), {ciAlu, agno});
        return recalculaDe(rs.at(0, 0).isNull() ? std::nullopt : std::optional<QString>(rs.at(0, 0).toString()), agno,
                           cn, deshace);
    });
}

Resultado<bool> RecalculaCuota_AluDe(const std::optional<QString>& rutApoLeido, int agno, Connection& cn,
                                     DeshaceRecalculo deshace)
{
    return conOrigenFinal(QStringLiteral("Form_proc_Cursos.RecalculaCuota_Alu"),
                          [&] { return recalculaDe(rutApoLeido, agno, cn, deshace); });
}

Avisos RecalculaCuota_Alu_Retiro(const QString& ciAlu, const QDate& fecha, Connection& cn, int agno)
{
    return conOrigenFinal(QStringLiteral("Mod_Funciones_Fnzas.RecalculaCuota_Alu_Retiro"), [&] {
        return platform::retryTransaction(cn, [&] {
            Avisos avisos;
            const int anno = agno != 0 ? agno : fecha.year();
            const int desde = agno != 0 ? 2 : (fecha.day() < 16 ? fecha.month() : fecha.month() + 1);
            platform::Transaction tx(cn);
            // In one plain read (they are locked next): the student's details of the year, those
            // from the month on to be cut, and every detail of their month rows, his and his
            // siblings'.
            const platform::RecordSet rs = cn.query(
                QStringLiteral("SELECT folio_dtll, folio_mens, 1, mes, mes >= ? FROM fnza_detalle_mensualidad "
                               "WHERE run_alu = ? AND agno = ? UNION ALL SELECT o.folio_dtll, o.folio_mens, 0, NULL, NULL "
                               "FROM fnza_detalle_mensualidad o WHERE o.folio_mens IN (SELECT folio_mens "
                               "FROM fnza_detalle_mensualidad WHERE run_alu = ? AND agno = ?)"),
                {desde, ciAlu, anno, ciAlu, anno});
            std::set<std::pair<int, Folio>> cortados;  // by month and folio
            QList<Folio> foliosMes;
            FilasLibro bloquear;
            for (qsizetype i = 0; i < rs.recordCount(); ++i) {
                const Folio folio = rs.at(i, 0).toLongLong();
                if (rs.at(i, 2).toLongLong() == 0) {
                    bloquear.detalles.insert(folio);
                    continue;
                }
                if (rs.at(i, 4).toLongLong() != 0)
                    cortados.insert({rs.at(i, 3).toInt(), folio});
                const Folio folioMens = rs.at(i, 1).toLongLong();
                if (bloquear.mensualidades.insert(folioMens).second)
                    foliosMes << folioMens;
            }
            if (cortados.empty())
                return avisos;
            // Every detail of those month rows, then the rows, before the first is rewritten; then every
            // cut detail zeroed at once, each decided as it alone would be.
            const LibroBloqueado libro = BloqueaLibro(bloquear, cn);
            std::vector<std::pair<Folio, MontosDetalle>> ceros;
            for (const auto& [mes, folio] : cortados)
                ceros.emplace_back(folio, MontosDetalle{});
            const std::vector<Resultado<bool>> fijados = FijaMontosDetallesBloqueados(ceros, libro, cn);
            for (std::size_t i = 0; i < fijados.size(); ++i) {
                avisos.agrega(fijados[i].avisos);
                if (!fijados[i].valor)
                    avisos.agrega(QStringLiteral("No se pudo eliminar el detalle folio :%1\r\n\r\nAnotar el Folio e Informar.")
                                      .arg(ceros[i].first),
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
