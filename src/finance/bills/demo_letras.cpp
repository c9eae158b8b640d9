#include "finance/bills/demo_letras.h"

#include "common/login_state.h"
#include "data/letras.h"
#include "finance/ledger/mensualidades.h"
#include "finance/ledger/plan_demo.h"

#include <stdexcept>

namespace kalmeo::finance {

using common::Pesos;
using platform::Connection;
using platform::Transaction;

using namespace demo;

namespace {

const QString kApoderadoLetras = QStringLiteral("13750201-1");
const QString kAbuelaLetras = QStringLiteral("09750204-8");
// Matías, the elder, carries the family's bills; Florencia has the sibling exemption.
const AlumnoDemo kMatiasLetras{QStringLiteral("25750201-5"), Pesos(185000), Pesos()};
const AlumnoDemo kFlorenciaLetras{QStringLiteral("25750202-3"), Pesos(185000), Pesos(27750)};
// The LEIVA ORTEGA family's plan of 2027 by coupon book: FERNANDA carries the account, BENJAMÍN has
// the sibling exemption; the returning students' run makes their bills from it.
const QString kApoderadoLeiva = QStringLiteral("14750401-2");
const AlumnoDemo kFernandaLeiva{QStringLiteral("28750401-2"), Pesos(210000), Pesos()};
const AlumnoDemo kBenjaminLeiva{QStringLiteral("28750402-0"), Pesos(192500), Pesos(19250)};
constexpr qint64 kCuotaIncorporacion = 250000;
// The plan's 11 months (1 and 3 to 12) make June cover five times the family's March total.
constexpr int kMesesJunio = 5;

// The plan of months 2 to 12 and the incorporation fee of month 1, each student in one transaction.
void planDemo(const AlumnoDemo& a, Connection& cn)
{
    Transaction tx(cn);
    CreaPlan(a, kApoderadoLetras, cn);
    const Folio inco = crear_folio_dtll(a.run, kApoderadoLetras, QStringLiteral("inco"), kColegio, 1, kAnno, cn);
    MontosDetalle m;
    m.total = Pesos(kCuotaIncorporacion);
    m.netoDecimal = common::UF::DesdeDiezmilesimas(kCuotaIncorporacion * common::UF::kEscala);
    m.codConvenio = QStringLiteral("none");
    if (!fijar_montos_detalle(cn, inco, m).valor)
        throw std::runtime_error("demo: la cuota de incorporación no quedó");
    tx.commit();
}

// The campus the bills window opens on: the first six-character code of the establishment's.
QString campusLetras(Connection& cn)
{
    const QString colegio =
        cn.scalar(QStringLiteral("SELECT MIN(h.colegio) FROM hist_cod_colegio h JOIN establecimientos e ON h.cod_rbd = e.rdb "
                                 "WHERE CHAR_LENGTH(h.colegio) = 6"))
            .toString();
    if (colegio.isEmpty())
        throw std::runtime_error("demo: el establecimiento no tiene colegio para las letras");
    return colegio;
}

data::FilaBitacoraFinanzas generacion(qint64 folio)
{
    return {kMatiasLetras.run, kApoderadoLetras, QStringLiteral("Generación de letra"),
            QStringLiteral("Se ha generado la letra con folio %1").arg(folio), 0, 0};
}

}  // namespace

void CargaDemoLetras(Connection& cn)
{
    common::LoginState& sesion = common::loginState();
    if (sesion.NombreUsuario.isEmpty())
        sesion.NombreUsuario = QStringLiteral("DEMOSTRACIÓN");

    planDemo(kMatiasLetras, cn);
    planDemo(kFlorenciaLetras, cn);
    for (const AlumnoDemo& a : {kFernandaLeiva, kBenjaminLeiva}) {
        Transaction tx(cn);
        CreaPlan(a, kApoderadoLeiva, cn, kAnno + 1);
        tx.commit();
    }

    data::Aceptante abuela;
    abuela.rut = kAbuelaLetras;
    abuela.nombres = QStringLiteral("CARMEN GLORIA");
    abuela.ape1 = QStringLiteral("ORTIZ");
    abuela.ape2 = QStringLiteral("VEGA");
    abuela.direccion = QStringLiteral("AVENIDA CONCHA Y TORO 2100");
    abuela.codGeo = QStringLiteral("13201");
    data::GuardaAceptante(abuela, kApoderadoLetras, cn);

    data::LetraNueva junio;
    junio.agno = kAnno;
    junio.colegio = campusLetras(cn);
    junio.rutAceptante = kApoderadoLetras;
    junio.fechaLetra = QDate(kAnno, 6, 10);
    junio.monto = (kMatiasLetras.neto() + kFlorenciaLetras.neto()).valor() * kMesesJunio;
    junio.runAlu = kMatiasLetras.run;
    junio.runApo = kApoderadoLetras;
    junio.periodoIni = 3;
    junio.periodoFin = 6;
    junio.fechaEmision = QDate(kAnno, 3, 2);
    // The first form jammed in the printer: annulled from the bills list, and printed again on the
    // next form.
    junio.folioFisico = 4500;
    const data::LetraGuardada primera = data::GuardaLetra(junio, generacion(4500), cn);
    if (primera.resultado != data::ResultadoGuardaLetra::Guardada ||
        !data::AnulaLetra(primera.folioInterno,
                          {kMatiasLetras.run, kApoderadoLetras, QStringLiteral("Generación de letra"),
                           QStringLiteral("Se ha anulado la letra con folio 4500"), 4500, 4500},
                          cn))
        throw std::runtime_error("demo: la primera letra de junio no quedó anulada");
    junio.folioFisico = 4501;
    if (data::GuardaLetra(junio, generacion(4501), cn).resultado != data::ResultadoGuardaLetra::Guardada)
        throw std::runtime_error("demo: la letra de junio no quedó guardada");
}

}  // namespace kalmeo::finance
