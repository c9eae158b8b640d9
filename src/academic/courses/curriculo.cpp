/*
 * Keeps the curriculum of a level: its ordered list of sectors and subjects, and its study plan.
 * Lists are read through leeNivelCurriculo, and LlenaSubsectores also closes gaps in the positions
 * as it reads. Moving, saving and deleting a subject go through cambioCurriculo, so the change,
 * its audit row and its sector log entry are made in one transaction. GuardaPanel relies on
 * RevisaPanel having passed the same panel. The other lookups are single queries for names, codes,
 * teaching types and grades.
 */
#include "academic/courses/curriculo.h"

#include "common/anchos.h"
#include "common/login_state.h"
#include "common/lookups.h"
#include "common/patron_like.h"
#include "data/bitacoras.h"
#include "data/curriculo.h"
#include "platform/retry.h"

namespace kalmeo::academic {

using platform::Connection;
using platform::Icon;
using platform::MessageRequest;

namespace {

// leeNivelCurriculo reads these columns by position, so a change of their order has to be made in
// both places. The inner join leaves out a subject whose sector has no row. Sector and subject
// codes break ties between equal positions, which gives RenumeraPosiciones a fixed order to work
// on.
const QString kSubsectoresNivel = QStringLiteral(
    "SELECT su.ord_asi, s.cod_sec, s.nom_sec, su.cod_asi, su.nom_asi, su.pn, su.asi_elec FROM sectores s "
    "JOIN subsectores su ON su.cod_sec = s.cod_sec WHERE su.cod_ens = ? AND su.num_gra = ? "
    "ORDER BY su.ord_asi, s.cod_sec, su.cod_asi");

// With `bloquea` the rows read stay locked until the transaction ends, which has a use only inside
// one; the reads made outside a transaction pass false.
std::vector<Subsector> leeNivelCurriculo(const Nivel& nivel, Connection& cn, bool bloquea)
{
    const platform::RecordSet rs =
        cn.query(kSubsectoresNivel + (bloquea ? QStringLiteral(" FOR UPDATE") : QString()), {nivel.codEns, nivel.numGra});
    std::vector<Subsector> v;
    v.reserve(rs.recordCount());
    for (qsizetype i = 0; i < rs.recordCount(); ++i)
        v.push_back({rs.at(i, 0).toInt(), rs.at(i, 1).toString(), rs.at(i, 2).toString(), rs.at(i, 3).toInt(),
                     rs.at(i, 4).toString(), rs.at(i, 5).toInt() == 1, rs.at(i, 6).toString() == QLatin1String("S")});
    return v;
}

QString rutUsuarioActual(Connection& cn)
{
    return common::TraeDato(QStringLiteral("usuarios"), QStringLiteral("rut_usu"), QStringLiteral("aut_nombre_usuario = ?"),
                            {common::loginState().UsuarioActual}, cn);
}

// `verbo` is the participle that completes the sentence: "bajado" gives "El funcionario a bajado
// el subsector ...". Called from inside the change's transaction, so the audit row is undone if
// the change is.
void bitacoraCurriculo(const QString& accion, const QString& verbo, const QString& nomAsi, const QString& nomSec,
                       Connection& cn)
{
    data::BitacoraProfesor(rutUsuarioActual(cn), accion,
                           QStringLiteral("El funcionario a ") + verbo + QStringLiteral(" el subsector ") + nomAsi +
                               QStringLiteral(" que pertenece al sector ") + nomSec,
                           cn);
}

// Runs one change of the curriculum as a transaction; a failure comes back as its message.
template <typename Cuerpo>
ResultadoCurriculo cambioCurriculo(Connection& cn, Cuerpo cuerpo)
{
    // The try lies outside the retry, so a deadlock that a new attempt resolves is not reported;
    // what arrives here is an error the retry let through.
    try {
        return platform::retryTransaction(cn, [&] {
            platform::Transaction tx(cn);
            ResultadoCurriculo r = cuerpo();
            // A body refuses by returning `hecho` false: there is no commit, and its message goes
            // back to the caller unchanged.
            if (r.hecho)
                tx.commit();
            return r;
        });
    } catch (const platform::DbError& e) {
        return {false, platform::toldWithKindOf({QStringLiteral("No se pudo grabar el cambio; nada cambió.\n\n") + e.message(),
                                                 QStringLiteral("ALERTA DE ANOMALÍA"), Icon::Warning},
                                                e)};
    }
}

MessageRequest registroYaNoExiste()
{
    return {QStringLiteral("El registro ya no existe. Búsquelo de nuevo."), {}, Icon::Information};
}

}  // namespace

// Numbers the rows one by one from the position of the first, which need not be 1: {3, 5, 5, 9}
// becomes {3, 4, 5, 6}. An empty result means there is nothing to change, as for {4, 5, 6} or an
// empty list, so callers must not take it as the new positions.
std::vector<int> RenumeraPosiciones(const std::vector<int>& posiciones)
{
    if (posiciones.empty())
        return {};
    std::vector<int> nuevas(posiciones.size());
    for (size_t i = 0; i < posiciones.size(); ++i)
        nuevas[i] = posiciones.front() + static_cast<int>(i);
    return nuevas == posiciones ? std::vector<int>{} : nuevas;
}

// The first read takes no locks, and a level already in sequence returns from it without a
// transaction. Only a gap or a repeat leads to the second part, which writes. A DbError is not
// caught here and reaches the caller.
std::vector<Subsector> LlenaSubsectores(const Nivel& nivel, Connection& cn)
{
    const std::vector<Subsector> antes = leeNivelCurriculo(nivel, cn, false);
    std::vector<int> posiciones;
    for (const Subsector& s : antes)
        posiciones.push_back(s.ordAsi);
    if (RenumeraPosiciones(posiciones).empty())
        return antes;
    return platform::retryTransaction(cn, [&] {
        platform::Transaction tx(cn);
        // Read again under lock, since another user may have changed the level after the first
        // read; positions are worked out from these rows. If they are in sequence by now, `nuevas`
        // is empty and the loop does nothing.
        std::vector<Subsector> v = leeNivelCurriculo(nivel, cn, true);
        std::vector<int> actuales;
        for (const Subsector& s : v)
            actuales.push_back(s.ordAsi);
        const std::vector<int> nuevas = RenumeraPosiciones(actuales);
        for (size_t i = 0; i < nuevas.size(); ++i) {
            // For {3, 5, 5, 9} the first and third rows already fit, and two updates suffice.
            if (v[i].ordAsi == nuevas[i])
                continue;
            data::PosicionSubsector(v[i].codSec, v[i].codAsi, nivel.codEns, nivel.numGra, nuevas[i], cn);
            // Keeps the list in memory equal to what was stored, because it is returned without
            // another read.
            v[i].ordAsi = nuevas[i];
        }
        tx.commit();
        return v;
    });
}

std::vector<Subsector> RefrescaSubsectores(const Nivel& nivel, Connection& cn)
{
    return leeNivelCurriculo(nivel, cn, false);
}

// Swaps the positions of two rows: with `fila` at 4 and `vecino` at 5 they end at 5 and 4. The
// caller picks the neighbour; `haciaAbajo` chooses the wording of the two logs and has no say in
// the exchange.
ResultadoCurriculo MueveSubsector(const Nivel& nivel, const Subsector& fila, const Subsector& vecino, bool haciaAbajo,
                                  Connection& cn)
{
    return cambioCurriculo(cn, [&]() -> ResultadoCurriculo {
        // Both rows locked in the list's order, and exchanged as they are stored now.
        const platform::RecordSet rs = cn.query(
            QStringLiteral("SELECT cod_sec, cod_asi, ord_asi FROM subsectores WHERE cod_ens = ? AND num_gra = ? "
                           "AND ((cod_sec = ? AND cod_asi = ?) OR (cod_sec = ? AND cod_asi = ?)) "
                           "ORDER BY cod_sec, cod_asi FOR UPDATE"),
            {nivel.codEns, nivel.numGra, fila.codSec, fila.codAsi, vecino.codSec, vecino.codAsi});
        // A row that is gone leaves its optional empty, which refuses the move. The same happens
        // when both arguments name one subject: the query returns a single row and `posVecino`
        // stays unset.
        std::optional<int> posFila, posVecino;
        for (qsizetype i = 0; i < rs.recordCount(); ++i) {
            const QString sec = rs.at(i, 0).toString();
            const int asi = rs.at(i, 1).toInt();
            if (sec == fila.codSec && asi == fila.codAsi)
                posFila = rs.at(i, 2).toInt();
            else
                posVecino = rs.at(i, 2).toInt();
        }
        if (!posFila || !posVecino)
            return {false, registroYaNoExiste()};
        // Crosswise, with the values just read under lock and not `ordAsi` of the arguments, which
        // may date from an older list.
        data::PosicionSubsector(fila.codSec, fila.codAsi, nivel.codEns, nivel.numGra, *posVecino, cn);
        data::PosicionSubsector(vecino.codSec, vecino.codAsi, nivel.codEns, nivel.numGra, *posFila, cn);
        bitacoraCurriculo(haciaAbajo ? QStringLiteral("Bajar subsector") : QStringLiteral("Subir subsector"),
                          haciaAbajo ? QStringLiteral("bajado") : QStringLiteral("subido"), fila.nomAsi, fila.nomSec, cn);
        data::RegistraLogSectores(haciaAbajo ? QStringLiteral("Bajo curso en lista") : QStringLiteral("Subio curso en lista"),
                                  fila.codSec, QString::number(fila.codAsi), cn);
        return {true, std::nullopt};
    });
}

// Returns the first fault found, with the name of the box it belongs to, and nothing when the
// panel can be saved.
std::optional<FaltaPanel> RevisaPanel(const PanelSubsector& p, Connection& cn)
{
    const auto falta = [](const QString& control) {
        return FaltaPanel{{QStringLiteral("Faltan campos esenciales"), QStringLiteral("Mensaje"), Icon::Warning}, control};
    };
    if (p.nomAsi.isEmpty())
        return falta(QStringLiteral("txt_nom_subsec"));
    if (p.codAsi.isEmpty())
        return falta(QStringLiteral("txt_cod_subsec"));
    if (p.codSec.isEmpty())
        return falta(QStringLiteral("txt_cod_sec"));
    // A code of blanks passes the emptiness test above, but trimmed it is no number and stops
    // here. GuardaPanel converts the same text without a test of its own, so it depends on this
    // one.
    bool ok = false;
    p.codAsi.trimmed().toInt(&ok);
    if (!ok)
        return FaltaPanel{{QStringLiteral("El código del sub sector debe ser un número."), QStringLiteral("Mensaje"),
                           Icon::Warning},
                          QStringLiteral("txt_cod_subsec")};
    if (auto largo = common::BuscaTextoLargo(
            QStringLiteral("sectores"),
            {{QStringLiteral("cod_sec"), p.codSec, QStringLiteral("Código"), QStringLiteral("txt_cod_sec")},
             {QStringLiteral("nom_sec"), p.nomSec, QStringLiteral("Nombre"), QStringLiteral("txt_nom_sec")}},
            cn))
        return FaltaPanel{largo->mensaje, largo->control};
    if (auto largo = common::BuscaTextoLargo(
            QStringLiteral("subsectores"),
            {{QStringLiteral("nom_asi"), p.nomAsi, QStringLiteral("Nombre"), QStringLiteral("txt_nom_subsec")}}, cn))
        return FaltaPanel{largo->mensaje, largo->control};
    return std::nullopt;
}

MessageRequest PreguntaPanel(const PanelSubsector& p)
{
    return {QStringLiteral("Esta seguro que desea ") +
                (p.agregando ? QStringLiteral("agregar") : QStringLiteral("modificar")) +
                QStringLiteral(" el sector y subsector?"),
            {}, Icon::Question, platform::Buttons::YesNo};
}

ResultadoCurriculo GuardaPanel(const Nivel& nivel, const PanelSubsector& p, Connection& cn)
{
    return cambioCurriculo(cn, [&]() -> ResultadoCurriculo {
        // An edit keeps the position the panel carries; an addition replaces it below.
        int posicion = p.posicion;
        if (p.agregando) {
            // The level's rows locked, the new subject after the last of them.
            cn.query(QStringLiteral("SELECT ord_asi FROM subsectores WHERE cod_ens = ? AND num_gra = ? "
                                    "ORDER BY cod_sec, cod_asi FOR UPDATE"),
                     {nivel.codEns, nivel.numGra});
            // A level whose last position is 7 gives 8; in an empty one MAX is null, COALESCE
            // turns it into 0 and the subject gets 1. The join counts the same subjects the list
            // shows, those whose sector has a row.
            posicion = cn.scalar(QStringLiteral("SELECT COALESCE(MAX(su.ord_asi), 0) + 1 FROM subsectores su "
                                                "JOIN sectores s ON s.cod_sec = su.cod_sec WHERE su.cod_ens = ? AND su.num_gra = ?"),
                                 {nivel.codEns, nivel.numGra})
                           .toInt();
        }
        // The sector goes first, because the subject refers to it by `cod_sec` and the level's
        // list joins on that code: without its sector the subject would not be shown.
        data::GuardaSector(p.codSec, p.nomSec, cn);
        data::FilaSubsector f;
        f.codSec = p.codSec;
        f.codAsi = p.codAsi.trimmed().toInt();
        f.codEns = nivel.codEns;
        f.numGra = nivel.numGra;
        f.nomAsi = p.nomAsi;
        f.ordAsi = posicion;
        f.pn = p.pn;
        f.electiva = p.electiva;
        data::GuardaSubsector(f, cn);
        if (p.agregando)
            bitacoraCurriculo(QStringLiteral("Agregar subsector "), QStringLiteral("agregado"), p.nomAsi, p.nomSec, cn);
        else
            bitacoraCurriculo(QStringLiteral("Modificar subsector"), QStringLiteral("modificado"), p.nomAsi, p.nomSec, cn);
        data::RegistraLogSectores(p.agregando ? QStringLiteral("agregar") : QStringLiteral("modificar"), p.codSec, p.codAsi,
                                  cn);
        return {true, std::nullopt};
    });
}

MessageRequest PreguntaEliminar()
{
    return {QStringLiteral("Con esta accion usted eliminara el subsector, esta seguro de realizar esa accion?"), {},
            Icon::Question, platform::Buttons::YesNo};
}

ResultadoCurriculo EliminaSubsector(const Nivel& nivel, const Subsector& fila, Connection& cn)
{
    ResultadoCurriculo r = cambioCurriculo(cn, [&]() -> ResultadoCurriculo {
        // No row deleted means someone else removed it first. Returning before the logs keeps them
        // from telling of a deletion that did not happen.
        if (data::EliminaSubsector(fila.codSec, fila.codAsi, nivel.codEns, nivel.numGra, cn) == 0)
            return {false, registroYaNoExiste()};
        bitacoraCurriculo(QStringLiteral("Eliminación de subsector"), QStringLiteral("eliminado"), fila.nomAsi, fila.nomSec,
                          cn);
        data::RegistraLogSectores(QStringLiteral("Eliminar"), fila.codSec, QString::number(fila.codAsi), cn);
        return {true, std::nullopt};
    });
    // Success is announced outside the body, once the commit has gone through; a refusal or an
    // error already carries its own message.
    if (r.hecho)
        r.mensaje = MessageRequest{QStringLiteral("SubSector eliminado")};
    return r;
}

// Adds the sector or renames it, depending on whether the code exists. The trimmed texts are the
// ones checked and the ones stored, so outer blanks in the boxes never become part of a code or
// name.
MessageRequest AceptaSector(const QString& codSec, const QString& nomSec, Connection& cn)
{
    const QString cod = codSec.trimmed();
    const QString nom = nomSec.trimmed();
    if (cod.isEmpty() || nom.isEmpty())
        return {QStringLiteral("No deben haber campos vacíos")};
    if (auto largo = common::BuscaTextoLargo(
            QStringLiteral("sectores"),
            {{QStringLiteral("cod_sec"), cod, QStringLiteral("Código"), QStringLiteral("txt_cod_sec")},
             {QStringLiteral("nom_sec"), nom, QStringLiteral("Nombre"), QStringLiteral("txt_nom_sec")}},
            cn))
        return largo->mensaje;
    try {
        const bool nuevo = platform::retryTransaction(cn, [&] {
            platform::Transaction tx(cn);
            // FOR UPDATE keeps a sector that was found from being deleted or renamed by someone
            // else before this rename.
            const bool existe = !cn.query(QStringLiteral("SELECT cod_sec FROM sectores WHERE cod_sec = ? FOR UPDATE"), {cod})
                                     .isEmpty();
            if (existe)
                data::RenombraSector(cod, nom, cn);
            else
                data::InsertaSector(cod, nom, cn);
            tx.commit();
            return !existe;
        });
        return {nuevo ? QStringLiteral("Registro Agregado") : QStringLiteral("Registro Modificado")};
    } catch (const platform::DbError& e) {
        return platform::toldWithKindOf({QStringLiteral("No se pudo grabar el sector; nada cambió.\n\n") + e.message(),
                                         QStringLiteral("ALERTA DE ANOMALÍA"), Icon::Warning},
                                        e);
    }
}

QStringList BuscaNombresSector(const QString& texto, Connection& cn)
{
    QStringList l;
    const platform::RecordSet rs =
        cn.query(QStringLiteral("SELECT nom_sec FROM sectores WHERE nom_sec LIKE ? ESCAPE '!' ORDER BY nom_sec"),
                 {common::PatronBusqueda(texto)});
    for (qsizetype i = 0; i < rs.recordCount(); ++i)
        l << rs.at(i, 0).toString();
    return l;
}

QStringList BuscaNombresSubsector(const QString& texto, const QString& codSec, const Nivel& nivel, Connection& cn)
{
    QStringList l;
    const platform::RecordSet rs = cn.query(
        QStringLiteral("SELECT nom_asi FROM subsectores WHERE nom_asi LIKE ? ESCAPE '!' AND cod_sec = ? AND cod_ens = ? "
                       "AND num_gra = ? ORDER BY nom_asi"),
        {common::PatronBusqueda(texto), codSec, nivel.codEns, nivel.numGra});
    for (qsizetype i = 0; i < rs.recordCount(); ++i)
        l << rs.at(i, 0).toString();
    return l;
}

// Should several sectors share the name, the lowest code is taken, so the answer does not depend
// on the order the server finds them in. No match gives nullopt.
std::optional<QString> CodigoSectorDeNombre(const QString& nombre, Connection& cn)
{
    const QVariant v = cn.scalar(QStringLiteral("SELECT cod_sec FROM sectores WHERE nom_sec = ? ORDER BY cod_sec LIMIT 1"),
                                 {nombre});
    return v.isNull() ? std::nullopt : std::optional<QString>(v.toString());
}

// Searches all levels and not just the current one: the first match by teaching type, grade and
// codes supplies the code.
std::optional<int> CodigoSubsectorDeNombre(const QString& nombre, Connection& cn)
{
    const QVariant v = cn.scalar(
        QStringLiteral("SELECT cod_asi FROM subsectores WHERE nom_asi = ? ORDER BY cod_ens, num_gra, cod_sec, cod_asi LIMIT 1"),
        {nombre});
    return v.isNull() ? std::nullopt : std::optional<int>(v.toInt());
}

std::optional<QString> NombreSector(const QString& codSec, Connection& cn)
{
    const QVariant v = cn.scalar(QStringLiteral("SELECT nom_sec FROM sectores WHERE cod_sec = ?"), {codSec});
    return v.isNull() ? std::nullopt : std::optional<QString>(v.toString());
}

// Reads `subsectores` alone, so `nomSec` is not filled in the result; the columns come in another
// order than in kSubsectoresNivel.
std::optional<Subsector> LeeSubsector(const Nivel& nivel, const QString& codSec, int codAsi, Connection& cn)
{
    const platform::RecordSet rs =
        cn.query(QStringLiteral("SELECT ord_asi, cod_sec, cod_asi, nom_asi, pn, asi_elec FROM subsectores WHERE cod_sec = ? "
                                "AND cod_asi = ? AND cod_ens = ? AND num_gra = ?"),
                 {codSec, codAsi, nivel.codEns, nivel.numGra});
    if (rs.isEmpty())
        return std::nullopt;
    Subsector s;
    s.ordAsi = rs.at(0, 0).toInt();
    s.codSec = rs.at(0, 1).toString();
    s.codAsi = rs.at(0, 2).toInt();
    s.nomAsi = rs.at(0, 3).toString();
    s.pn = rs.at(0, 4).toInt() == 1;
    s.electiva = rs.at(0, 5).toString() == QLatin1String("S");
    return s;
}

QStringList TiposEnsenanzaCurriculo(Connection& cn)
{
    QStringList l;
    const platform::RecordSet rs =
        cn.query(QStringLiteral("SELECT cod_ens, des_ens FROM codigos_ensenanza ORDER BY ord_ens, cod_ens"));
    for (qsizetype i = 0; i < rs.recordCount(); ++i)
        l << rs.at(i, 0).toString() + QStringLiteral(" - ") + rs.at(i, 1).toString();
    return l;
}

QStringList GradosDeEnsenanza(const QString& codEns, Connection& cn)
{
    QStringList l;
    // An empty or non-numeric maximum converts to 0 and the list comes out empty; a maximum of 4
    // gives "1" to "4".
    const int maximo = common::TraeDato(QStringLiteral("codigos_ensenanza"), QStringLiteral("num_gra_max"),
                                        QStringLiteral("cod_ens = ?"), {codEns}, cn)
                           .trimmed()
                           .toInt();
    for (int g = 1; g <= maximo; ++g)
        l << QString::number(g);
    return l;
}

// A level without a plan gives back an unfilled PlanEstudio and not an error, so the caller cannot
// tell it from a plan stored with empty fields.
PlanEstudio LeePlanEstudio(int agno, const Nivel& nivel, Connection& cn)
{
    PlanEstudio p;
    const platform::RecordSet rs =
        cn.query(QStringLiteral("SELECT decres_plan, agno_decres, plan_est, agno_plan FROM plan_estudio WHERE agno = ? "
                                "AND cod_ens = ? AND num_gra = ?"),
                 {agno, nivel.codEns, nivel.numGra});
    if (rs.isEmpty())
        return p;
    p.decresPlan = rs.at(0, 0).toString();
    p.agnoDecres = rs.at(0, 1).toString();
    p.planEst = rs.at(0, 2).toString();
    p.agnoPlan = rs.at(0, 3).toString();
    return p;
}

ResultadoCurriculo GuardaPlanEstudio(int agno, const Nivel& nivel, const PlanEstudio& plan, Connection& cn)
{
    if (nivel.codEns.isEmpty())
        return {false, MessageRequest{QStringLiteral("Debe elegir el tipo de enseñanza y el nivel del plan de estudio."),
                                      {}, Icon::Information}};
    if (nivel.numGra <= 0)
        return {false, MessageRequest{QStringLiteral("Debe elegir el nivel del plan de estudio."), {}, Icon::Information}};
    if (auto largo = common::BuscaTextoLargo(
            QStringLiteral("plan_estudio"),
            {{QStringLiteral("decres_plan"), plan.decresPlan, QStringLiteral("Nº de Decreto Resolución"),
              QStringLiteral("txtPlan_Est0")},
             {QStringLiteral("agno_decres"), plan.agnoDecres, QStringLiteral("Año de Promulgación"), QStringLiteral("txtPlan_Est1")},
             {QStringLiteral("plan_est"), plan.planEst, QStringLiteral("Plan de Estudio"), QStringLiteral("txtPlan_Est2")},
             {QStringLiteral("agno_plan"), plan.agnoPlan, QStringLiteral("Año de Promulgación"), QStringLiteral("txtPlan_Est3")}},
            cn))
        return {false, largo->mensaje};
    // Filled by position: several neighbours are texts, so two values swapped here would still
    // compile and end in the wrong columns.
    data::FilaPlanEstudio f{agno, nivel.codEns, nivel.numGra, plan.decresPlan, plan.agnoDecres, plan.planEst, plan.agnoPlan};
    // Unlike the subject changes, this write is not wrapped in cambioCurriculo, so a DbError goes
    // on to the caller.
    data::GuardaPlanEstudio(f, cn);
    return {true, std::nullopt};
}

}  // namespace kalmeo::academic
