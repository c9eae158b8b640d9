#include "students/enrolment/matricula_masiva.h"

#include "common/ajustes_protegidos.h"
#include "common/cursos.h"
#include "common/dinero.h"
#include "data/bitacoras.h"
#include "data/bloqueos.h"
#include "data/matriculas.h"
#include "finance/ledger/mensualidades.h"
#include "finance/ledger/recalcula_cuota.h"
#include "finance/shared/bloqueo_libro.h"
#include "finance/shared/error_finanzas.h"
#include "platform/retry.h"
#include "students/enrolment/matricula.h"

#include <algorithm>
#include <stdexcept>

namespace kalmeo::students {

using platform::Connection;
using platform::DbError;
using platform::Transaction;

namespace {

// The levels that do not simply go one grade up; a grade of 0 matches any grade.
struct SaltoNivel {
    const char* codEns;
    int numGra;
    const char* siguienteEns;
    int siguienteGra;
};
constexpr SaltoNivel kSaltosMasivos[] = {
    {"996", 0, "010", 1},
    {"010", 0, "110", 1},
    {"110", 8, "310", 1},
    {"310", 4, "310", 4},
};

// The same table as SQL over the columns given, so the selection computes the level in one statement.
QString sqlNivelSiguienteMasivo(const QString& ens, const QString& gra, bool grado)
{
    QString caso = QStringLiteral("CASE");
    for (const SaltoNivel& s : kSaltosMasivos) {
        caso += QStringLiteral(" WHEN %1 = '%2'").arg(ens, QString::fromLatin1(s.codEns));
        if (s.numGra > 0)
            caso += QStringLiteral(" AND %1 = %2").arg(gra).arg(s.numGra);
        caso += grado ? QStringLiteral(" THEN %1").arg(s.siguienteGra)
                      : QStringLiteral(" THEN '%1'").arg(QString::fromLatin1(s.siguienteEns));
    }
    return caso + (grado ? QStringLiteral(" ELSE %1 + 1 END").arg(gra) : QStringLiteral(" ELSE %1 END").arg(ens));
}

const QString kCandadoMasivo = QStringLiteral("matricula_masiva");

// A fee detail's amounts as fijar_montos_detalle takes them, with its credit.
struct DetalleTraspaso {
    finance::Folio folio = 0;
    QString runAlu;
    finance::MontosDetalle montos;
    common::Pesos neto, abono;
};

DetalleTraspaso leeDetalleTraspaso(finance::Folio folio, Connection& cn)
{
    const auto rs = cn.query(QStringLiteral("SELECT run_alu, monto_total, monto_exen_hno, monto_exen_bca, monto_exen_desc, "
                                            "monto_exen_conv, monto_exen_tipo_pago, cod_convenio, monto_tot_cuota, "
                                            "monto_abono FROM fnza_detalle_mensualidad WHERE folio_dtll = ?"),
                             {folio});
    DetalleTraspaso d;
    d.folio = folio;
    if (rs.isEmpty())
        return d;
    d.runAlu = rs.field("run_alu").toString();
    d.montos.total = common::Pesos::deCampo(rs.field("monto_total"));
    d.montos.exencionHermano = common::Pesos::deCampo(rs.field("monto_exen_hno"));
    d.montos.exencionBeca = common::Pesos::deCampo(rs.field("monto_exen_bca"));
    d.montos.exencionDescuento = common::Pesos::deCampo(rs.field("monto_exen_desc"));
    d.montos.exencionConvenio = common::Pesos::deCampo(rs.field("monto_exen_conv"));
    d.montos.exencionTipoPago = common::Pesos::deCampo(rs.field("monto_exen_tipo_pago"));
    d.montos.codConvenio = rs.field("cod_convenio").toString();
    d.neto = common::Pesos::deCampo(rs.field("monto_tot_cuota"));
    d.abono = common::Pesos::deCampo(rs.field("monto_abono"));
    return d;
}

// The detail with its discount moved by `delta`; the decimal net fee follows the whole pesos.
bool fijaDescuentoTraspaso(DetalleTraspaso d, qint64 delta, Connection& cn)
{
    d.montos.exencionDescuento = common::Pesos(d.montos.exencionDescuento.valor() + delta);
    const qint64 neto = std::max<qint64>(
        0, d.montos.total.valor() - d.montos.exencionHermano.valor() - d.montos.exencionBeca.valor() -
               d.montos.exencionDescuento.valor() - d.montos.exencionConvenio.valor() - d.montos.exencionTipoPago.valor());
    d.montos.netoDecimal = common::UF::DesdeDiezmilesimas(neto * common::UF::kEscala);
    return finance::fijar_montos_detalle(cn, d.folio, d.montos).valor;
}

}  // namespace

NivelSiguiente NivelSiguienteMasivo(const QString& codEns, int numGra)
{
    for (const SaltoNivel& s : kSaltosMasivos)
        if (codEns == QLatin1String(s.codEns) && (s.numGra == 0 || s.numGra == numGra))
            return {QString::fromLatin1(s.siguienteEns), s.siguienteGra};
    return {codEns, numGra + 1};
}

std::optional<NivelSiguiente> NivelSiguienteGeneral(const QString& codEns, int numGra)
{
    for (const char* conocido : {"996", "010", "110", "310"})
        if (codEns == QLatin1String(conocido))
            return NivelSiguienteMasivo(codEns, numGra);
    return std::nullopt;
}

std::optional<QString> RevisaPlazoMasivo(int agno, const QDate& hoy, Connection& cn)
{
    const auto rs = cn.query(QStringLiteral("SELECT valor FROM cfg WHERE param = 'GEN_RES_MAT_READY' AND agno = ? LIMIT 1"),
                             {QString::number(agno)});
    if (rs.isEmpty())
        return QStringLiteral("No está definido el plazo del proceso de matriculas masivas del año %1 "
                              "(cfg GEN_RES_MAT_READY): no se puede ejecutar")
            .arg(agno);
    const QString guardado = rs.field("valor").toString();
    QDate plazo = QDate::fromString(guardado.trimmed(), QStringLiteral("yyyy-MM-dd"));
    if (!plazo.isValid())
        plazo = QDate::fromString(guardado.trimmed(), QStringLiteral("dd/MM/yyyy"));
    if (!plazo.isValid())
        return QStringLiteral("El plazo del proceso de matriculas masivas del año %1 (cfg GEN_RES_MAT_READY) no es una "
                              "fecha: \"%2\". No se puede ejecutar")
            .arg(agno)
            .arg(guardado);
    if (hoy > plazo)
        return QStringLiteral("No se puede ejecutar el proceso de matriculas masivas, el plazo termino el ") + guardado;
    return std::nullopt;
}

std::optional<QString> RevisaClaveMasiva(const QString& tecleada)
{
    const QString guardada = common::ajustesAccesos().ClaveMatriculaMasiva;
    if (guardada.isEmpty())
        return QStringLiteral("Este equipo no tiene configurada la clave del proceso de matriculas masivas "
                              "([Accesos] ClaveMatriculaMasiva): no se puede ejecutar");
    if (!common::codigoAccesoCoincide(tecleada, guardada))
        return QStringLiteral("Clave Errónea");
    return std::nullopt;
}

namespace {

// The selection's statement, over the whole year or, with `unAlumno`, over one student alone with
// his enrolment of the year locked: the run chooses each student again under lock before writing him.
// `antes`: columns ahead of the selection's.
QString sqlSeleccion(SeleccionMasiva seleccion, bool unAlumno, const QString& antes = {})
{
    const bool reservas = seleccion == SeleccionMasiva::ConReservas;
    const QString banderas =
        reservas ? QStringLiteral("IF(b.asignada = 100, 1, 0), IF(b.asignada = 50, 1, 0), IF(b.asignada = 100, 0, 1) ")
                 : QStringLiteral("IF(m.ind_beca = '1', 1, 0), IF(m.ind_mbeca = '1', 1, 0), "
                                  "IF(m.ind_beca = '1' OR m.ind_mbeca = '1', 0, 1) ");
    const QString origen =
        reservas ? QStringLiteral("FROM matriculas m LEFT JOIN (SELECT ci_alumno, MAX(asignada) AS asignada FROM becas_fichas "
                                  "WHERE agno = ?%1 GROUP BY ci_alumno) b ON b.ci_alumno = m.ci_alu "
                                  "WHERE m.anno_mat = ? AND m.activo_alu = 'SI' AND m.reserva = 1 ")
                       .arg(unAlumno ? QStringLiteral(" AND ci_alumno = ?") : QString())
                 : QStringLiteral("FROM matriculas m WHERE ? > 0 AND m.anno_mat = ? AND m.activo_alu = 'SI' AND m.reserva <> 2 "
                                  "AND NOT (m.cod_ens = '310' AND m.num_gra = 4 AND m.reserva = 0) "
                                  "AND EXISTS (SELECT 1 FROM alu_x_cur c WHERE c.ci_alu = m.ci_alu AND c.agno = m.anno_mat "
                                  "AND c.activo_alu = 'SI' AND c.cod_ens = m.cod_ens AND c.num_gra = m.num_gra) ");
    QString cola = QStringLiteral(" ORDER BY m.cod_ens, m.num_gra, m.ci_alu");
    if (unAlumno)
        cola = QStringLiteral(" AND m.ci_alu = ?") + cola + QStringLiteral(" FOR UPDATE");
    return QStringLiteral("SELECT ") + antes + QStringLiteral("m.ci_alu, m.cod_ens, m.num_gra, m.cod_jor, ") +
           sqlNivelSiguienteMasivo(QStringLiteral("m.cod_ens"), QStringLiteral("m.num_gra"), false) + QStringLiteral(", ") +
           sqlNivelSiguienteMasivo(QStringLiteral("m.cod_ens"), QStringLiteral("m.num_gra"), true) + QStringLiteral(", ") +
           banderas + origen +
           QStringLiteral("AND NOT EXISTS (SELECT 1 FROM matriculas p WHERE p.ci_alu = m.ci_alu AND p.anno_mat = ? "
                          "AND p.activo_alu = 'SI')") +
           cola;
}

// The values of sqlSeleccion's markers; `ciAlu` for the one student's.
platform::Params valoresSeleccion(SeleccionMasiva seleccion, int agno, const QString* ciAlu)
{
    platform::Params valores{agno + 1};
    if (ciAlu && seleccion == SeleccionMasiva::ConReservas)
        valores.push_back(*ciAlu);  // his scholarship applications only
    valores << agno << agno + 1;
    if (ciAlu)
        valores.push_back(*ciAlu);
    return valores;
}

// Row `i` of a selection, its columns from `c` on.
AlumnoMasivo leeAlumno(const platform::RecordSet& rs, qsizetype i, int c)
{
    AlumnoMasivo a;
    a.ciAlu = rs.at(i, c).toString();
    a.codEnsActual = rs.at(i, c + 1).toString();
    a.numGraActual = rs.at(i, c + 2).toInt();
    a.codJor = rs.at(i, c + 3).toString();
    a.siguiente = {rs.at(i, c + 4).toString(), rs.at(i, c + 5).toInt()};
    a.indBeca = rs.at(i, c + 6).toInt();
    a.indMbeca = rs.at(i, c + 7).toInt();
    a.indCup = rs.at(i, c + 8).toInt();
    return a;
}

std::vector<AlumnoMasivo> leeSeleccion(const platform::RecordSet& rs)
{
    std::vector<AlumnoMasivo> alumnos;
    alumnos.reserve(rs.recordCount());
    for (qsizetype i = 0; i < rs.recordCount(); ++i)
        alumnos.push_back(leeAlumno(rs, i, 0));
    return alumnos;
}

// The student chosen again under lock, in one statement and in the order the one-by-one save and
// the enrolment window take the same locks: his applicant row ('p'); his enrolment of the year
// that chose him, the selection read again ('s'); his rows of the next year, with the gap so that
// no other workstation adds one meanwhile, counted with those active ('n'); and his guardian links
// of both years ('a'), whose lowest RUT is the guardian of the next year once his link is copied
// (the copy takes the lowest of the year), held so until his plan is rebuilt.
QString sqlEleccionBajoBloqueo(SeleccionMasiva seleccion)
{
    const auto nulos = [](int n) { return QStringList(n, QStringLiteral("NULL")).join(QStringLiteral(", ")); };
    return QStringLiteral("(SELECT 'p', ci_alu, %1 FROM postulantes WHERE ci_alu = ? FOR UPDATE) UNION ALL (")
               .arg(nulos(8)) +
           sqlSeleccion(seleccion, true, QStringLiteral("'s', ")) +
           QStringLiteral(") UNION ALL (SELECT 'n', COUNT(*), COALESCE(SUM(activo_alu = 'SI'), 0), %1 FROM matriculas "
                          "WHERE ci_alu = ? AND anno_mat = ? FOR UPDATE) UNION ALL (SELECT 'a', MIN(rut_apo), %2 "
                          "FROM apo_x_alu WHERE ci_alu = ? AND agno IN (?, ?) FOR UPDATE)")
               .arg(nulos(7), nulos(8));
}

// What that statement found: the student as chosen again (none when he no longer is), his rows of
// the next year and his guardian of the next year once his link is copied.
struct EleccionBajoBloqueo {
    std::optional<AlumnoMasivo> alumno;
    data::EscritorReinscripcion::Existentes proximas;
    QString apoderado;
};

EleccionBajoBloqueo leeEleccionBajoBloqueo(const platform::RecordSet& rs)
{
    EleccionBajoBloqueo e;
    for (qsizetype i = 0; i < rs.recordCount(); ++i) {
        const QString parte = rs.at(i, 0).toString();
        if (parte == QLatin1String("s") && !e.alumno)
            e.alumno = leeAlumno(rs, i, 1);
        else if (parte == QLatin1String("n"))
            e.proximas = {rs.at(i, 1).toLongLong(), rs.at(i, 2).toLongLong()};
        else if (parte == QLatin1String("a"))
            e.apoderado = rs.at(i, 1).toString();
    }
    return e;
}

QString matriculadoPorOtro(int agno)
{
    return QStringLiteral("Otro equipo lo matriculó para %1 mientras corría el proceso; se dejó esa matrícula").arg(agno + 1);
}

// Why a student the selection took is no longer taken, read under the same locks.
QString motivoOmision(const QString& ciAlu, int agno, Connection& cn)
{
    const auto rs = cn.query(QStringLiteral("SELECT (SELECT COUNT(*) FROM matriculas WHERE ci_alu = ? AND anno_mat = ? "
                                            "AND activo_alu = 'SI'), (SELECT MAX(reserva) FROM matriculas WHERE ci_alu = ? "
                                            "AND anno_mat = ? AND activo_alu = 'SI')"),
                             {ciAlu, agno + 1, ciAlu, agno});
    if (rs.at(0, 0).toLongLong() > 0)
        return matriculadoPorOtro(agno);
    if (rs.at(0, 1).toInt() == 2)
        return QStringLiteral("Renunció a su matrícula para %1 mientras corría el proceso").arg(agno + 1);
    return QStringLiteral("Su matrícula de %1 cambió mientras corría el proceso y ya no corresponde a la selección")
        .arg(agno);
}

}  // namespace

std::vector<AlumnoMasivo> SeleccionaMasivos(SeleccionMasiva seleccion, int agno, Connection& cn)
{
    return leeSeleccion(cn.query(sqlSeleccion(seleccion, false), valoresSeleccion(seleccion, agno, nullptr)));
}

QString TextoBitacoraMasiva(const NivelSiguiente& nivel, int agnoSiguiente)
{
    return QStringLiteral("El alumno fue procesado en %1º %2, para el período %3")
        .arg(nivel.numGra)
        .arg(common::AbreviaturaEnsenanza(nivel.codEns))
        .arg(agnoSiguiente);
}

ResultadoMasivo CorreMatriculaMasiva(SeleccionMasiva seleccion, int agno, const AvanceMasivo& avance, Connection& cn)
{
    ResultadoMasivo r;
    data::CandadoCorrida candado(kCandadoMasivo, cn);
    if (!candado.tomado()) {
        r.corridaEnCurso = true;
        r.quienLoTiene = candado.quienLoTiene();
        return r;
    }
    const int siguiente = agno + 1;
    const bool conCopia = siguiente >= ajustesMatricula(cn).annoContabilidad;
    const std::vector<AlumnoMasivo> alumnos = SeleccionaMasivos(seleccion, agno, cn);
    r.seleccionados = static_cast<qint64>(alumnos.size());
    data::EscritorReinscripcion escritor(cn);
    platform::PreparedStatement reseleccion = cn.prepare(sqlEleccionBajoBloqueo(seleccion));
    finance::RecalculosPreparados recalculos(cn);
    qint64 i = 0;
    for (const AlumnoMasivo& elegido : alumnos) {
        if (!candado.vigente())
            throw std::runtime_error(data::CandadoCorrida::perdido().toStdString());
        std::optional<QString> falla, omision;
        try {
            finance::Avisos avisos;
            falla = platform::retryTransaction(cn, [&]() -> std::optional<QString> {
                avisos = {};
                omision.reset();
                Transaction tx(cn);
                // The student chosen again under the applicant's lock (the one the one-by-one save and
                // the enrolment window take) and those of his enrolments of both years: a re-enrolment
                // or a renunciation saved since the selection leaves him out, and he is written from
                // this reading only.
                platform::Params valores{elegido.ciAlu};
                valores += valoresSeleccion(seleccion, agno, &elegido.ciAlu);
                valores << elegido.ciAlu << siguiente << elegido.ciAlu << agno << siguiente;
                const EleccionBajoBloqueo ahora = leeEleccionBajoBloqueo(reseleccion.query(valores));
                if (!ahora.alumno) {
                    omision = motivoOmision(elegido.ciAlu, agno, cn);
                    return std::nullopt;
                }
                const data::EscritorReinscripcion::Existentes& proximas = ahora.proximas;
                if (proximas.activas > 0) {
                    omision = matriculadoPorOtro(agno);
                    return std::nullopt;
                }
                const AlumnoMasivo& a = *ahora.alumno;
                if (!escritor.copiaVinculo(a.ciAlu, agno, siguiente))
                    return QStringLiteral("No tiene apoderado en %1").arg(agno);
                data::FilaReinscripcion fila;
                fila.ciAlu = a.ciAlu;
                fila.anno = siguiente;
                fila.codEns = a.siguiente.codEns;
                fila.numGra = a.siguiente.numGra;
                fila.codJor = a.codJor;
                fila.fecMat = QDate(agno, 12, 31);
                fila.indCup = a.indCup;
                fila.indBeca = a.indBeca;
                fila.indMbeca = a.indMbeca;
                escritor.guardaMatricula(fila, proximas);
                data::BitacoraAlumno(a.ciAlu, TextoBitacoraMasiva(a.siguiente, siguiente), cn);
                // Any stop of the rebuild rolls the student's transaction back whole (below): it sets
                // no savepoint of its own.
                finance::Resultado<bool> plan = finance::RecalculaCuota_Apo(
                    ahora.apoderado, siguiente, cn, finance::DeshaceRecalculo::ConElLlamador, &recalculos);
                avisos = plan.avisos;
                if (!plan.valor) {
                    QStringList textos;
                    for (const auto& m : plan.avisos.mensajes)
                        textos << m.text;
                    return QStringLiteral("No se pudo recalcular su plan de %1: %2")
                        .arg(siguiente)
                        .arg(textos.join(QStringLiteral(" ")));
                }
                // The accounting side's copy, as the one-by-one re-enrolment takes it: its
                // auxiliaries read the guardian of each enrolment of the year from it.
                if (conCopia)
                    escritor.copiaContabilidad(a.ciAlu, siguiente);
                tx.commit();
                return std::nullopt;
            });
            if (!falla && !omision)
                for (const auto& m : avisos.mensajes)
                    r.avisos << elegido.ciAlu + QStringLiteral(": ") + m.text;
        } catch (const DbError& e) {
            if (e.isConnectionLost())
                throw;
            falla = e.message();
        } catch (const finance::ErrorFinanzas& e) {
            falla = e.descripcion();
        }
        if (falla)
            r.fallidos.push_back({elegido.ciAlu, *falla});
        else if (omision)
            r.omitidos.push_back({elegido.ciAlu, *omision});
        else
            ++r.procesados;
        ++i;
        if (avance.alumno)
            avance.alumno(i, r.seleccionados);
    }
    data::RegistraProcesoMatriculaMasiva(siguiente, r.seleccionados, cn);
    r.traspasos = TraspasaExcesosMatricula(siguiente, avance.credito, &r.creditosRevisados, cn);
    return r;
}

qint64 TraspasaExcesosMatricula(int agno, const std::function<void(qint64, qint64)>& avance, qint64* revisados,
                                Connection& cn)
{
    const auto creditos = cn.query(QStringLiteral("SELECT folio_dtll, run_alu FROM fnza_detalle_mensualidad WHERE agno = ? "
                                                  "AND concepto = 'ct00' AND estado_dtll = 'cred' ORDER BY folio_dtll"),
                                   {agno});
    const qint64 n = creditos.recordCount();
    if (revisados)
        *revisados = n;
    platform::PreparedStatement candidatos = cn.prepare(QStringLiteral(
        "SELECT DISTINCT c.folio_dtll FROM apo_x_alu g "
        "JOIN apo_x_alu h ON h.rut_apo = g.rut_apo AND h.agno = g.agno AND h.ci_alu <> g.ci_alu "
        "JOIN fnza_detalle_mensualidad c ON c.run_alu = h.ci_alu AND c.agno = g.agno AND c.concepto = 'ct00' "
        "WHERE g.ci_alu = ? AND g.agno = ? AND c.monto_exen_hno = 0 AND c.monto_tot_cuota > 0 ORDER BY c.folio_dtll"));
    qint64 traspasos = 0;
    for (qint64 i = 0; i < n; ++i) {
        const finance::Folio folioD = creditos.at(i, 0).toLongLong();
        const auto lista = candidatos.query({creditos.at(i, 1).toString(), agno});
        for (qsizetype k = 0; k < lista.recordCount(); ++k) {
            const finance::Folio folioC = lista.at(k, 0).toLongLong();
            const bool seguir = platform::retryTransaction(cn, [&] {
                Transaction tx(cn);
                finance::BloqueaLibro(finance::FilasLibro::DeDetalles({folioD, folioC}), cn);
                const DetalleTraspaso d = leeDetalleTraspaso(folioD, cn);
                const DetalleTraspaso c = leeDetalleTraspaso(folioC, cn);
                const qint64 exceso = d.abono.valor() - d.neto.valor();
                if (exceso <= 0)
                    return false;
                const qint64 monto = std::min(exceso, c.neto.valor());
                if (monto <= 0)
                    return true;
                if (!fijaDescuentoTraspaso(d, -monto, cn) || !fijaDescuentoTraspaso(c, monto, cn))
                    return true;  // rolled back: a detail whose state cannot be derived keeps its amounts
                data::BitacoraFinanzas(d.runAlu, QString(), QStringLiteral("TRASPASO EXCESO MATRICULA"),
                                       QStringLiteral("Exceso de %1 de la matrícula %2 (folio %3) traspasado a la matrícula "
                                                      "de %4 (folio %5)")
                                           .arg(monto)
                                           .arg(agno)
                                           .arg(folioD)
                                           .arg(c.runAlu)
                                           .arg(folioC),
                                       folioD, folioC, cn);
                tx.commit();
                ++traspasos;
                return exceso > monto;
            });
            if (!seguir)
                break;
        }
        if (avance)
            avance(i + 1, n);
    }
    return traspasos;
}

}  // namespace kalmeo::students
