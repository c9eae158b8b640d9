/*
 * Sets a mass re-enrolment against a second desk working on the same students. It draws and
 * reserves a few of them, then starts the run with a progress callback that acts once, after the
 * first student. From there the second desk re-enrols one student still waiting and turns
 * another's reservation into a renunciation, on its own connection. The same eligibility query
 * serves to draw the students and to find who is still waiting, and the run's failures decide the
 * result.
 */
#include "jornada/reinscripcion_jornada.h"

#include "common/conexion.h"
#include "common/login_state.h"
#include "platform/ui/dialogs.h"
#include "students/admissions/reservas.h"
#include "students/enrolment/matricula_masiva.h"
#include "students/enrolment/reinscripcion.h"
#include "testkit/test_database.h"

#include <optional>
#include <vector>

namespace kalmeo::test {

namespace {

using platform::Connection;

// A student the run will take once reserved: enrolled this year below 8th (whose next level has
// its fees), with his guardian of the year and nothing yet for the next.
struct Candidato {
    QString ciAlu, codEns, codJor;
    int numGra = 0;
    QDate fecMat;
};

// Empty when the student fails any of the conditions, including when he already has an active
// enrolment for `agno` + 1. That last one lets the second desk tell who the run has already
// enrolled.
std::optional<Candidato> candidato(const QString& run, int agno, Connection& cn)
{
    const auto rs = cn.query(QStringLiteral("SELECT m.cod_ens, m.num_gra, m.cod_jor, m.fec_mat FROM matriculas m "
                                            "WHERE m.ci_alu = ? AND m.anno_mat = ? AND m.activo_alu = 'SI' AND m.num_gra < 8 "
                                            "AND EXISTS (SELECT 1 FROM apo_x_alu x WHERE x.ci_alu = m.ci_alu "
                                            "AND x.agno = m.anno_mat) AND NOT EXISTS (SELECT 1 FROM matriculas p "
                                            "WHERE p.ci_alu = m.ci_alu AND p.anno_mat = ? AND p.activo_alu = 'SI') LIMIT 1"),
                             {run, agno, agno + 1});
    if (rs.isEmpty())
        return std::nullopt;
    // The fields are filled by position, and the struct has the shift before the grade while the
    // query returns them the other way round, hence column 2 before column 1.
    return Candidato{run, rs.at(0, 0).toString(), rs.at(0, 2).toString(), rs.at(0, 1).toInt(), rs.at(0, 3).toDate()};
}

void muestra(const std::vector<platform::MessageRequest>& mensajes)
{
    for (const platform::MessageRequest& m : mensajes)
        platform::dialogs().message(m);
}

// The letter sets the kind of answer saved: "S" reserves and "R" renounces. The student's RUN also
// stands in for his name. Messages are shown whether or not it was saved.
bool guardaReserva(const Candidato& c, int agno, const QString& letra, Connection& cn)
{
    students::FilaReserva f;
    f.ciAlu = f.nombre = c.ciAlu;
    f.fecMat = c.fecMat;
    const students::ResultadoReserva r =
        students::GuardaReserva({f, c.codEns, c.numGra, agno, letra, QStringLiteral("jornada")}, cn);
    muestra(r.mensajes);
    return r.grabado;
}

// `agno` is the working year, and the enrolment being made is for the year after. Only the campus
// variant fills in the payment form, the fee type and the enrolment value; the common one leaves
// them at their defaults.
bool reinscribe(const Candidato& c, int agno, const QDate& dia, bool variante, Connection& cn)
{
    using namespace students;
    SolicitudReinscripcion s;
    s.ciAlu = c.ciAlu;
    s.agno = agno;
    s.codEns = c.codEns;
    s.numGra = c.numGra;
    s.codJor = c.codJor;
    s.matricular = s.cargos = s.repite = true;
    s.fechaPanel = dia;
    s.pago = 1;  // coupon book
    s.beca = 2;  // half scholarship
    if (variante) {
        s.formaPago = QStringLiteral("Efectivo");
        s.tpMensualidad = QStringLiteral("Cuponera");
        s.valorMatricula = QStringLiteral("307.000");
    }
    // The guardian's link for next year comes first, so that the state read next, which the save
    // receives as what the desk saw, is later than that change.
    AseguraVinculoProximo(c.ciAlu, agno, cn);
    const EstadoReinscripcion visto = LeeEstadoReinscripcion(c.ciAlu, agno + 1, cn);
    const ResultadoReinscripcion r = variante ? GuardaReinscripcionCampus(s, visto, cn) : GuardaReinscripcion(s, visto, cn);
    muestra(r.mensajes);
    return r.fin == ResultadoReinscripcion::Fin::Guardado;
}

}  // namespace

bool MasivaCruzadaJornada(int agno, const QDate& dia, int alumnos, const std::function<QString(int)>& alumno,
                          bool variante, QRandomGenerator& azar, Connection& cn)
{
    using namespace students;
    // At most twelve draws are made for up to four students, so a campus with few eligible ones
    // cannot keep the loop going.
    std::vector<Candidato> reservados;
    for (int intento = 0; intento < 12 && reservados.size() < 4; ++intento)
        if (const auto c = candidato(alumno(static_cast<int>(azar.bounded(alumnos))), agno, cn))
            if (guardaReserva(*c, agno, QStringLiteral("S"), cn))
                reservados.push_back(*c);
    // Three is the least that works: one for the run to finish first, and two still waiting for
    // the second desk.
    if (reservados.size() < 3) {
        platform::dialogs().message({QStringLiteral("Pocos alumnos que reservar"), {}, platform::Icon::Information});
        return false;
    }

    // The other desk, on a connection of its own to the same campus.
    const ServerAccount cuenta = testServer();
    // With a connection of its own, the second desk's saves belong to another database session, as
    // a real second desk's would. The database name is asked of `cn` so that both work on the same
    // campus.
    Connection otra;
    otra.open(common::mariadbConnectionString(common::loginState().ServidorBD,
                                              cn.scalar(QStringLiteral("SELECT DATABASE()")).toString(), cuenta.user,
                                              cuenta.password));
    AvanceMasivo avance;
    // The callback holds references to `reservados` and `otra`, which must outlive the run.
    avance.alumno = [&](qint64 hecho, qint64) {
        if (hecho != 1)
            return;
        std::vector<Candidato> pendientes;
        for (const Candidato& c : reservados)
            if (candidato(c.ciAlu, agno, otra))
                pendientes.push_back(c);
        // The reserved students are checked again because the run may have enrolled any of them
        // first. With fewer than two left, the second desk does nothing and the run continues
        // alone.
        if (pendientes.size() < 2)
            return;
        // Neither result is used: a refusal shows in the messages but does not change what this
        // function returns.
        reinscribe(pendientes[0], agno, dia, variante, otra);
        guardaReserva(pendientes[1], agno, QStringLiteral("R"), otra);
    };
    const ResultadoMasivo r = CorreMatriculaMasiva(SeleccionMasiva::ConReservas, agno, avance, cn);
    if (r.corridaEnCurso) {
        platform::dialogs().message({QStringLiteral("Otro equipo está ejecutando el proceso"), {}, platform::Icon::Information});
        return false;
    }
    for (const FallaMasiva& f : r.fallidos)
        platform::dialogs().message({f.ciAlu + QStringLiteral(": ") + f.motivo, {}, platform::Icon::Warning});
    for (const FallaMasiva& f : r.omitidos)
        platform::dialogs().message({f.ciAlu + QStringLiteral(": ") + f.motivo, {}, platform::Icon::Information});
    // Omitted students do not count against the run: two omitted and none failed gives true, a
    // single failure gives false.
    return r.fallidos.empty();
}

}  // namespace kalmeo::test
