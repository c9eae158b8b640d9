/*
 * Lists and writes two registers, the annotations of a course's students and the court-ordered
 * measures. The annotation functions share one table of types, whose order they depend on, and the
 * lists share SQL pieces that fix the course's conditions. An annotation write turns the type text
 * into a code, then in one transaction confirms that the student still belongs to the listed
 * course before it touches the row. A measure loaded by CargaMedida returns through GuardaMedida,
 * which checks the boxes and turns the commune's name into its code before writing; a deletion
 * skips those checks. An empty optional from a save means it was done, otherwise it carries the
 * message to show.
 */
#include "attendance/disciplina.h"

#include "common/anchos.h"
#include "common/lookups.h"
#include "data/alumnos_vigentes.h"
#include "data/observaciones.h"
#include "menu/comandos_menus.h"
#include "platform/retry.h"

#include <functional>

namespace kalmeo::attendance {

using platform::Connection;
using platform::Icon;
using platform::MessageRequest;
using platform::Params;
using platform::RecordSet;

// --- Annotations ---------------------------------------------------------------------------------

const std::vector<TipoObservacion>& TiposObservacion()
{
    // Each entry must stand at the index equal to its code, in ascending order:
    // DescripcionTipoObservacion indexes by code, EntradaTipoObservacion falls back on the last
    // entry and ListaObservacionesCurso stops at the first code above 4. The count column names
    // are written into SQL between backticks, so they may hold dots and spaces but no backtick.
    static const std::vector<TipoObservacion> tipos = {
        {0, "0 - Anotaciones Positivas", "A. Pos", "Anotaciones Positivas"},
        {1, "1 - Anotaciones Negativas", "A. Neg.", "Anotaciones Negativas"},
        {2, "2 - Compromiso Disciplinario", "C. Disc.", "Compromiso Disciplinario"},
        {3, "3 - Condicionalidad", "Cond.", "Condicionalidad"},
        {4, "4 - Compromiso Academico", "Comp. Acad.", "Compromiso Académico"},
        {5, "5 - Cancelacion de Matricula", "Canc. de Mat.", "Cancelación de Matricula"},
    };
    return tipos;
}

// Looks at the first character alone, so "0 - Positivas" gives 0 and "3" gives 3, but "12" gives
// 1. A leading blank, a letter or "6" gives nullopt, which the saves turn into a refusal before
// they open a transaction.
std::optional<int> CodigoTipoObservacion(const QString& texto)
{
    // The empty test comes first because texto[0] may not be read on an empty string.
    if (texto.isEmpty() || texto[0] < QLatin1Char('0') || texto[0] > QLatin1Char('5'))
        return std::nullopt;
    return texto[0].unicode() - u'0';
}

// Codes 0 to 4 pick their own entry and the rest go to index 5: 2 reads "Compromiso
// Disciplinario", while 9 or -1 reads "Cancelación de Matricula". The ELSE branch in
// ListaObservacionesCurso follows the same rule, and the two must change together.
QString DescripcionTipoObservacion(int codigo)
{
    const auto& tipos = TiposObservacion();
    return QString::fromUtf8(tipos[codigo >= 0 && codigo <= 4 ? static_cast<size_t>(codigo) : 5].descripcion);
}

// Compares with the description, not the entry's own wording, since they differ in accents:
// "Compromiso Académico" leads to "4 - Compromiso Academico". A text that matches none gives the
// entry of type 5. An annotation stored with code 9 is listed as a cancellation, so it opens on "5
// - Cancelacion de Matricula", and saving it with that entry stores 5.
QString EntradaTipoObservacion(const QString& descripcion)
{
    for (const TipoObservacion& t : TiposObservacion())
        if (QString::fromUtf8(t.descripcion) == descripcion)
            return QString::fromUtf8(t.entrada);
    return QString::fromUtf8(TiposObservacion().back().entrada);
}

namespace {

// The active students of the course with their enrolment and name: what both annotation lists join.
const char* const kAlumnosCursoDisciplina =
    " FROM alu_x_cur a"
    " JOIN matriculas m ON m.ci_alu = a.ci_alu AND m.fec_mat = a.fec_mat AND m.anno_mat = a.agno"
    " JOIN postulantes p ON p.ci_alu = a.ci_alu";
// The four placeholders are filled by valoresCurso, in this order: year, teaching type, grade,
// letter. A condition added here needs its value there, and in both lists.
const char* const kCondicionCursoDisciplina =
    " WHERE a.agno = ? AND a.activo_alu = 'SI' AND a.cod_ens = ? AND a.num_gra = ? AND a.let_cur = ?";
// The student's ci_alu closes the order, so two students alike in date, number and name still keep
// their rows apart. It has to end the statement, because ListaObservacionesCurso appends one more
// sort column straight after it.
const char* const kOrdenCursoDisciplina =
    " ORDER BY a.fec_ing_curso, m.num_mat, p.ape_pat_alu, p.ape_mat_alu, p.nom_alu, a.ci_alu";

Params valoresCurso(const CursoDisciplina& c) { return {c.agno, c.codEns, c.numGra, c.letra}; }

MessageRequest avisoDisciplina(const QString& texto) { return {texto, {}, Icon::Information}; }

}  // namespace

// Counts in a derived table with one row per student, then joins it to the course, so a student's
// annotations cannot multiply his line. COUNT skips the NULL that a CASE without ELSE gives: a
// student with two annotations of type 1 shows 2 there and 0 in the other five columns, while one
// with no annotations finds no row to join and shows NULL.
RecordSet ListaCursoObservaciones(const CursoDisciplina& curso, Connection& cn)
{
    QString conteos, columnas;
    for (const TipoObservacion& t : TiposObservacion()) {
        conteos += QStringLiteral(", COUNT(CASE WHEN cod_tip_obs = %1 THEN 1 END) AS c%1").arg(t.codigo);
        // The alias c0 to c5 ties each outer column to its count in the derived table, so both
        // strings must be built from the same loop.
        columnas += QStringLiteral(", o.c%1 AS `%2`").arg(t.codigo).arg(QString::fromUtf8(t.columna));
    }
    // The year's annotations are grouped for the course's students only, not for the whole year.
    const QString sql =
        QStringLiteral("SELECT CONCAT(p.ape_pat_alu, ' ', p.ape_mat_alu, ' ', p.nom_alu) AS alumno, a.ci_alu") +
        columnas + QLatin1String(kAlumnosCursoDisciplina) +
        QStringLiteral(" LEFT JOIN (SELECT ci_alu") + conteos +
        QStringLiteral(" FROM observaciones WHERE agno = ? AND ci_alu IN (SELECT ci_alu FROM alu_x_cur"
                       " WHERE agno = ? AND activo_alu = 'SI' AND cod_ens = ? AND num_gra = ? AND let_cur = ?)"
                       " GROUP BY ci_alu) o ON o.ci_alu = a.ci_alu") +
        QLatin1String(kCondicionCursoDisciplina) + QLatin1String(kOrdenCursoDisciplina);
    // Nine values in the order of the placeholders: the year of the annotations, then the course's
    // four for the inner student list, then the same four for the outer condition.
    Params valores{curso.agno};
    valores += valoresCurso(curso);
    valores += valoresCurso(curso);
    return cn.query(sql, valores);
}

// Builds one row per annotation, with the type's description chosen by a CASE inside the query.
// The inner join leaves out students without annotations, and those whose observacion is NULL are
// left out as well.
RecordSet ListaObservacionesCurso(const CursoDisciplina& curso, Connection& cn)
{
    QString casos;
    Params valores;
    for (const TipoObservacion& t : TiposObservacion()) {
        // Type 5 gets no WHEN of its own: it shares the ELSE with codes outside the table and with
        // a NULL code.
        if (t.codigo > 4)
            break;
        casos += QStringLiteral(" WHEN %1 THEN ?").arg(t.codigo);
        valores << DescripcionTipoObservacion(t.codigo);
    }
    // The CASE stands in the select list, ahead of the joins, so its values go first: five
    // descriptions, the ELSE description, the year for the join, then the course's four, eleven in
    // all.
    valores << DescripcionTipoObservacion(5) << curso.agno;
    valores += valoresCurso(curso);
    const QString sql =
        QStringLiteral("SELECT CONCAT(p.ape_pat_alu, ' ', p.ape_mat_alu, ' ', p.nom_alu) AS alumno, a.ci_alu,"
                       " o.fecha, o.observacion, CASE o.cod_tip_obs") +
        casos + QStringLiteral(" ELSE ? END AS tipo_observacion, o.correlativo AS indice") +
        QLatin1String(kAlumnosCursoDisciplina) +
        QStringLiteral(" JOIN observaciones o ON o.ci_alu = a.ci_alu AND o.agno = ? AND o.observacion IS NOT NULL") +
        QLatin1String(kCondicionCursoDisciplina) + QLatin1String(kOrdenCursoDisciplina) +
        QStringLiteral(", o.correlativo");
    return cn.query(sql, valores);
}

// The type is settled before the transaction, and the student is checked inside it. Both checks
// return before the insert, so a refusal has written nothing, and commit is reached after the
// insert alone.
AvisoDisciplina GrabaObservacion(const QString& ciAlu, const CursoDisciplina& listado, const QString& tipoTexto,
                                 const QString& comentario, Connection& cn)
{
    const std::optional<int> tipo = CodigoTipoObservacion(tipoTexto);
    if (!tipo)
        return avisoDisciplina(kTipoObservacionInvalido);
    // The checks belong inside the repeated body: when retryTransaction runs it again, the
    // student's situation is read afresh instead of being taken from the failed attempt.
    return platform::retryTransaction(cn, [&]() -> AvisoDisciplina {
        platform::Transaction tx(cn);
        if (!data::RunsSinAlumno({ciAlu}, cn).isEmpty())
            return avisoDisciplina(data::MensajeRunCorregido(QStringLiteral("el alumno ") + ciAlu));
        // A student withdrawn or moved since the course was listed: the annotation would show in no
        // list of the course, or belong to another.
        const data::CursoAlumno curso{listado.codEns, listado.numGra, listado.letra.trimmed()};
        if (const auto fuera = data::AlumnosFueraDelCurso({ciAlu}, curso, listado.agno, cn); !fuera.empty())
            return avisoDisciplina(data::MensajeFueraDelCurso({QStringLiteral("El alumno ") + ciAlu}, fuera, curso,
                                                              QStringLiteral("No se grabó la anotación.")));
        // The year is the listed course's, so the new annotation falls under the same year that
        // both lists filter by.
        data::InsertaObservacion(ciAlu, listado.agno, *tipo, comentario, cn);
        tx.commit();
        return std::nullopt;
    });
}

namespace {

// An annotation listed from a course, changed or deleted: refused, naming the student, when he was
// moved to another course or withdrawn since the listing, as a new one is. `escribe` makes the
// change in the same transaction and gives the rows it matched (0: the annotation is gone).
AvisoDisciplina cambiaObservacion(qint64 correlativo, const CursoDisciplina& listado, const QString& loDemas,
                                  const std::function<qint64()>& escribe, Connection& cn)
{
    // `escribe` may run more than once if the transaction is repeated, so it should do nothing
    // beyond its database change, and it must use this same connection for the change to fall
    // inside `tx`.
    return platform::retryTransaction(cn, [&]() -> AvisoDisciplina {
        platform::Transaction tx(cn);
        // The student is taken from the stored annotation, not from the caller, so the course
        // check applies to whoever the row belongs to now. An invalid value (no row) and a NULL
        // student both end as an annotation that is gone.
        const QVariant ci = cn.scalar(QStringLiteral("SELECT ci_alu FROM observaciones WHERE correlativo = ?"), {correlativo});
        if (!ci.isValid() || ci.isNull())
            return avisoDisciplina(kObservacionYaNoExiste);
        const QString ciAlu = ci.toString();
        if (!data::RunsSinAlumno({ciAlu}, cn).isEmpty())
            return avisoDisciplina(data::MensajeRunCorregido(QStringLiteral("el alumno ") + ciAlu));
        const data::CursoAlumno curso{listado.codEns, listado.numGra, listado.letra.trimmed()};
        if (const auto fuera = data::AlumnosFueraDelCurso({ciAlu}, curso, listado.agno, cn); !fuera.empty())
            return avisoDisciplina(
                data::MensajeFueraDelCurso({QStringLiteral("El alumno ") + ciAlu}, fuera, curso, loDemas));
        // The row can vanish between the read above and this write, hence the second test. The
        // count has to be of rows matched, not rows altered: saving an annotation with unchanged
        // text must not be reported as gone.
        if (escribe() == 0)
            return avisoDisciplina(kObservacionYaNoExiste);
        tx.commit();
        return std::nullopt;
    });
}

}  // namespace

AvisoDisciplina ModificaObservacion(qint64 correlativo, const CursoDisciplina& listado, const QString& tipoTexto,
                                    const QString& comentario, Connection& cn)
{
    const std::optional<int> tipo = CodigoTipoObservacion(tipoTexto);
    if (!tipo)
        return avisoDisciplina(kTipoObservacionInvalido);
    // The lambda borrows `tipo` and the arguments by reference, which holds because
    // cambiaObservacion finishes with it before returning.
    return cambiaObservacion(correlativo, listado, QStringLiteral("No se modificó la anotación."),
                             [&] { return data::ActualizaObservacion(correlativo, *tipo, comentario, cn); }, cn);
}

AvisoDisciplina EliminaObservacion(qint64 correlativo, const CursoDisciplina& listado, Connection& cn)
{
    // The data:: prefix is needed: the function called has the same name as this one, which would
    // otherwise hide it.
    return cambiaObservacion(correlativo, listado, QStringLiteral("No se eliminó la anotación."),
                             [&] { return data::EliminaObservacion(correlativo, cn); }, cn);
}

// --- Precautionary measures ----------------------------------------------------------------------

QString ComunaDesconocida(const QString& comuna)
{
    return QStringLiteral("No existe la comuna \"%1\". Elíjala de la lista.").arg(comuna);
}

bool PuedeIngresarMedidas(const QString& usuario, Connection& cn)
{
    return menu::banderaUsuario(common::TraeDato(QStringLiteral("usuarios"), QStringLiteral("MEDIDAS_CAUTELARES"),
                                                 QStringLiteral("aut_nombre_usuario = ?"), {usuario}, cn));
}

QStringList ComunasMedidas(Connection& cn)
{
    QStringList comunas;
    const RecordSet rs = cn.query(QStringLiteral("SELECT comuna FROM codigos__geograficos ORDER BY cod_geo"));
    for (qsizetype i = 0; i < rs.recordCount(); ++i)
        comunas << rs.at(i, 0).toString();
    return comunas;
}

namespace {

// Shared by both grids. It starts and ends without a comma, so each query supplies its own, and it
// expects the aliases mc for the measures and g for the communes.
const char* const kColumnasMedida =
    "mc.run_mc AS `R.U.N.`, CONCAT(mc.ape_pat_mc, ' ', mc.ape_mat_mc, ' ', mc.nombres_mc) AS Persona,"
    " mc.dir_mc AS Direccion, g.comuna, mc.tribunal_mc, mc.orden_por_mc, mc.fecha_inicio_mc";

}  // namespace

// Matches the student's RUN exactly as given, without trimming it. Rows come by id_mc, which gives
// the grid a fixed order.
RecordSet MedidasAlumno(const QString& runAlu, Connection& cn)
{
    return cn.query(QStringLiteral("SELECT ") + QLatin1String(kColumnasMedida) +
                        QStringLiteral(", mc.dias_hab_mc, mc.observacion_mc, mc.fecha_termino_mc, mc.permanente,"
                                       " mc.id_mc FROM medidas_cautelares mc"
                                       " LEFT JOIN codigos__geograficos g ON g.cod_geo = mc.comuna_mc"
                                       " WHERE mc.run_alu_mc = ? ORDER BY mc.id_mc"),
                    {runAlu});
}

// The subquery picks at most one course row per measure, so changes of course do not repeat the
// measure. Its first sort key is a condition worth 1 or 0: an open place with id 10 wins over a
// closed one with id 14, and between two closed ones 14 wins. The year is tested inside the join,
// so a student without a course that year keeps his measure. His num_gra is NULL, which makes the
// whole `curso` text NULL and sorts him first; a missing letter or abbreviation merely leaves its
// part blank.
RecordSet ListadoMedidas(int agnoCurso, Connection& cn)
{
    return cn.query(
        QStringLiteral("SELECT mc.run_alu_mc AS ci_alu,"
                       " CONCAT(p.ape_pat_alu, ' ', p.ape_mat_alu, ' ', p.nom_alu) AS alumno,"
                       " CONCAT(a.num_gra, ' ', IFNULL(a.let_cur, ''), ' ', IFNULL(e.des_ens_abrev, '')) AS curso, ") +
            QLatin1String(kColumnasMedida) +
            QStringLiteral(", mc.fecha_termino_mc, mc.dias_hab_mc, mc.observacion_mc, mc.permanente, mc.id_mc"
                           " FROM medidas_cautelares mc"
                           " LEFT JOIN codigos__geograficos g ON g.cod_geo = mc.comuna_mc"
                           // The student's course of the year is his current one: his open place, or,
                           // withdrawn, the last he had; a change of course leaves the one he left.
                           " LEFT JOIN alu_x_cur a ON a.id = (SELECT x.id FROM alu_x_cur x WHERE x.ci_alu = mc.run_alu_mc"
                           " AND x.agno = ? ORDER BY x.activo_alu = 'SI' AND x.fec_cam = '1111-11-11' DESC, x.id DESC"
                           " LIMIT 1)"
                           " LEFT JOIN codigos_ensenanza e ON e.cod_ens = a.cod_ens"
                           " LEFT JOIN postulantes p ON p.ci_alu = mc.run_alu_mc"
                           " ORDER BY a.cod_ens, a.num_gra, a.let_cur, alumno, mc.id_mc"),
        {agnoCurso});
}

int AgnoListadoMedidas(Connection& cn)
{
    return common::AjusteEnteroCfg("MedidasCautelaresAgno", 2015, 1900, 2999, cn);
}

// Fills the form by column position, so a column added or moved in the SELECT shifts the indexes
// below it. A commune code without a match gives an empty name, and GuardaMedida will then ask for
// a commune before it accepts a change.
std::optional<FormularioMedida> CargaMedida(qint64 id, Connection& cn)
{
    const RecordSet rs = cn.query(
        QStringLiteral("SELECT mc.run_mc, mc.ape_pat_mc, mc.ape_mat_mc, mc.nombres_mc, mc.dir_mc, g.comuna,"
                       " mc.tribunal_mc, mc.orden_por_mc, mc.dias_hab_mc, mc.observacion_mc, mc.permanente,"
                       " mc.fecha_inicio_mc, mc.fecha_termino_mc FROM medidas_cautelares mc"
                       " LEFT JOIN codigos__geograficos g ON g.cod_geo = mc.comuna_mc WHERE mc.id_mc = ?"),
        {id});
    if (rs.isEmpty())
        return std::nullopt;
    FormularioMedida f;
    f.run_mc = rs.at(0, 0).toString();
    f.ape_pat_mc = rs.at(0, 1).toString();
    f.ape_mat_mc = rs.at(0, 2).toString();
    f.nombres_mc = rs.at(0, 3).toString();
    f.dir_mc = rs.at(0, 4).toString();
    f.comuna = rs.at(0, 5).toString();
    f.tribunal_mc = rs.at(0, 6).toString();
    f.orden_por_mc = rs.at(0, 7).toString();
    f.dias_hab_mc = rs.at(0, 8).toString();
    f.observacion_mc = rs.at(0, 9).toString();
    f.permanente = rs.at(0, 10).toString();
    f.fecha_inicio_mc = rs.at(0, 11).toDate();
    // A NULL end date becomes a null QDate, the form's way of saying that the measure has none.
    f.fecha_termino_mc = rs.at(0, 12).toDate();
    return f;
}

// Checks run in a fixed order and the first failure ends the save: empty boxes, missing student,
// unknown commune, text too long, and last the database's own answer. Each mode uses what it
// needs: a deletion reads neither the form nor the student, and a change never passes `runAlu` to
// the update, so it cannot move a measure to another student.
std::optional<FalloMedida> GuardaMedida(ModoMedida modo, qint64 id, const QString& runAlu,
                                        const FormularioMedida& f, Connection& cn)
{
    const auto falla = [](const QString& texto, const QString& control = {}) {
        return std::optional<FalloMedida>(FalloMedida{avisoDisciplina(texto), control});
    };
    // Handled ahead of the box checks, so a measure with incomplete data can still be deleted.
    if (modo == ModoMedida::Eliminar) {
        // The frame shows what goes; a measure whose commune is unknown goes as well.
        if (data::EliminaMedidaCautelar(id, cn) == 0)
            return falla(kMedidaYaNoExiste);
        return std::nullopt;
    }
    // The order decides which box gets the focus when several are empty: with R.U.N. and commune
    // both missing, "txt_rut" is named. The dates and `permanente` are not required. The pointers
    // refer to `f`, which outlives the loop.
    const std::pair<const QString*, const char*> requeridos[] = {
        {&f.run_mc, "txt_rut"},           {&f.ape_pat_mc, "txt_ape_pat"},  {&f.ape_mat_mc, "txt_ape_mat"},
        {&f.nombres_mc, "txt_nombres"},   {&f.comuna, "cb_comuna"},        {&f.tribunal_mc, "txt_tribunal"},
        {&f.orden_por_mc, "txt_orden_por"}, {&f.dias_hab_mc, "txt_dias_hab"}, {&f.observacion_mc, "txt_observacion"},
        {&f.dir_mc, "txt_direccion"},
    };
    // A box holding only blanks counts as empty, but the trimming is for this test alone: the text
    // is stored as typed.
    for (const auto& [valor, control] : requeridos)
        if (valor->trimmed().isEmpty())
            return falla(kFaltanDatosMedida, QString::fromLatin1(control));
    if (modo == ModoMedida::Grabar && runAlu.trimmed().isEmpty())
        return falla(kMedidaSinAlumno, QStringLiteral("txt_RutBusqueda"));

    // The table stores the commune's code, not its name. The ORDER BY travels inside the condition
    // text, so a name shared by two codes is looked up in code order, as in the list
    // ComunasMedidas gives.
    const QString codigo = common::TraeValorCampo(QStringLiteral("codigos__geograficos"), QStringLiteral("cod_geo"),
                                                  QStringLiteral("comuna = ? ORDER BY cod_geo"), {f.comuna}, cn);
    if (codigo.isEmpty())
        return falla(ComunaDesconocida(f.comuna), QStringLiteral("cb_comuna"));

    // Each entry pairs a column with its value, the label for the message and the box to focus, so
    // the column names must be those of medidas_cautelares. The commune is absent because its
    // stored value is the code just looked up, not typed text.
    if (auto largo = common::BuscaTextoLargo(
            QStringLiteral("medidas_cautelares"),
            {{"run_mc", f.run_mc, "R.U.N.", "txt_rut"},
             {"ape_pat_mc", f.ape_pat_mc, "Apellido Paterno", "txt_ape_pat"},
             {"ape_mat_mc", f.ape_mat_mc, "Apellido Materno", "txt_ape_mat"},
             {"nombres_mc", f.nombres_mc, "Nombres", "txt_nombres"},
             {"dir_mc", f.dir_mc, "Dirección", "txt_direccion"},
             {"tribunal_mc", f.tribunal_mc, "Tribunal", "txt_tribunal"},
             {"orden_por_mc", f.orden_por_mc, "Orden por", "txt_orden_por"},
             {"dias_hab_mc", f.dias_hab_mc, "Tiempo medida cautelar", "txt_dias_hab"},
             {"observacion_mc", f.observacion_mc, "Observación", "txt_observacion"},
             {"run_alu_mc", runAlu, "R.u.t.", "txt_RutBusqueda"},
             {"permanente", f.permanente, "Permanente", "cb_permanente"}},
            cn))
        return FalloMedida{largo->mensaje, largo->control};

    // Filled by position, with mostly strings side by side, so a swapped pair would compile and
    // store values in the wrong columns. The commune's place takes `codigo`, and the two dates
    // come before dias_hab_mc, unlike in the form.
    const data::FilaMedidaCautelar fila{f.run_mc,      f.ape_pat_mc,      f.ape_mat_mc,       f.nombres_mc,
                                        f.dir_mc,      codigo,            f.tribunal_mc,      f.orden_por_mc,
                                        f.fecha_inicio_mc, f.fecha_termino_mc, f.dias_hab_mc, f.observacion_mc,
                                        f.permanente};
    // A new measure has no row yet whose absence could reveal a problem, so the student's RUN is
    // confirmed in the same transaction as the insert.
    if (modo == ModoMedida::Grabar) {
        return platform::retryTransaction(cn, [&]() -> std::optional<FalloMedida> {
            platform::Transaction tx(cn);
            if (!data::RunsSinAlumno({runAlu}, cn).isEmpty())
                return falla(data::MensajeRunCorregido(QStringLiteral("el alumno ") + runAlu.trimmed()));
            data::InsertaMedidaCautelar(fila, runAlu, cn);
            tx.commit();
            return std::nullopt;
        });
    }
    // No row updated is taken to mean that the measure was deleted after it was loaded, and the
    // message names no box to focus.
    if (data::ActualizaMedidaCautelar(id, fila, cn) == 0)
        return falla(kMedidaYaNoExiste);
    return std::nullopt;
}

}  // namespace kalmeo::attendance
