/*
 * Reads and maintains the workshop catalogue of a grade, and decides who may open the workshop
 * windows. The window's texts are checked and turned into codes first, and only then does a write
 * open its transaction, which `retryTransaction` may run more than once. Edits and deletions first
 * lock the workshop's row, then look for what still refers to it, then write. Refusals come back
 * as a `ResultadoTaller` with a message and the field concerned, while database errors other than
 * a duplicate key on saving go on to the caller.
 */
#include "academic/workshops/catalogo_talleres.h"

#include "platform/retry.h"

namespace kalmeo::academic {

namespace {

// Measured on the name as typed, with no trimming, so blanks at either end count towards the 60.
constexpr int kAnchoNombreTaller = 60;

// Turns the description chosen in the window into its code. If several rows share a description,
// the lowest `cod_ens` wins, so the answer does not vary from call to call.
std::optional<EnsenanzaTaller> ensenanzaPorDescripcion(const QString& desEns, platform::Connection& cn)
{
    const platform::RecordSet rs = cn.query(QStringLiteral("SELECT cod_ens, num_gra_max FROM codigos_ensenanza "
                                                           "WHERE des_ens = ? ORDER BY cod_ens LIMIT 1"),
                                            {desEns});
    if (rs.recordCount() == 0)
        return std::nullopt;
    return EnsenanzaTaller{desEns, rs.at(0, 0).toString(), rs.at(0, 1).toInt()};
}

ResultadoTaller rechazoTaller(const QString& mensaje, CampoTaller campo)
{
    return {false, mensaje, campo};
}

// Whether a teacher, a student or a grade still names the workshop.
bool tallerReferido(const data::ClaveTaller& t, platform::Connection& cn)
{
    // One set of four values for each SELECT of the UNION, which is why it is passed four times.
    // All four must keep the order workshop, type, teaching code, grade; a fifth table would need
    // its own copy in the sum.
    const platform::Params p{t.codTall, t.tipoTall, t.codEns, t.numGra};
    return !cn.scalar(QStringLiteral("SELECT 1 FROM tall_x_cur_prof WHERE cod_tall = ? AND tipo_tall = ? AND cod_ens = ? "
                                     "AND num_gra = ? UNION ALL SELECT 1 FROM alumnos_talleres WHERE cod_tall = ? "
                                     "AND tipo_tall = ? AND cod_ens = ? AND numgra = ? UNION ALL SELECT 1 FROM "
                                     "notas_talleres WHERE cod_tall = ? AND tipo_tall = ? AND cod_ens = ? AND num_gra = ? "
                                     "UNION ALL SELECT 1 FROM promedios_talleres WHERE cod_tall = ? AND tipo_tall = ? "
                                     "AND cod_ens = ? AND num_gra = ? LIMIT 1"),
                      p + p + p + p)
                      .isNull();
}

// Answers whether the workshop still exists and, if so, keeps its row locked until the transaction
// ends. Call it inside an open `Transaction`; otherwise the lock would not last until the checks
// and the write that follow. It also waits for a tick grid save that holds the same row in share
// mode.
bool bloqueaTaller(const data::ClaveTaller& t, platform::Connection& cn)
{
    return !cn.scalar(QStringLiteral("SELECT 1 FROM talleres WHERE cod_tall = ? AND cod_ens = ? AND num_gra = ? "
                                     "AND tipo_tall = ? FOR UPDATE"),
                      {t.codTall, t.codEns, t.numGra, t.tipoTall})
                      .isNull();
}

const QString kTallerYaNoEsta = QStringLiteral("El taller ya no existe. Elija el nivel de nuevo para ver la lista actual.");

}  // namespace

// An empty result means no type has that description, which `GuardaTaller` turns into a refusal.
// With repeated descriptions the lowest `cod_tipo` is taken.
std::optional<int> TipoTallerPorDescripcion(const QString& descTipo, platform::Connection& cn)
{
    const QVariant v = cn.scalar(QStringLiteral("SELECT cod_tipo FROM tipo_talleres WHERE desc_tipo = ? ORDER BY cod_tipo LIMIT 1"),
                                 {descTipo});
    if (v.isNull())
        return std::nullopt;
    return v.toInt();
}

std::vector<EnsenanzaTaller> EnsenanzasTaller(platform::Connection& cn)
{
    std::vector<EnsenanzaTaller> r;
    const platform::RecordSet rs = cn.query(QStringLiteral("SELECT des_ens, cod_ens, num_gra_max FROM codigos_ensenanza"));
    for (qsizetype i = 0; i < rs.recordCount(); ++i)
        r.push_back({rs.at(i, 0).toString(), rs.at(i, 1).toString(), rs.at(i, 2).toInt()});
    return r;
}

std::vector<TipoTaller> TiposTaller(platform::Connection& cn)
{
    std::vector<TipoTaller> r;
    const platform::RecordSet rs = cn.query(QStringLiteral("SELECT cod_tipo, desc_tipo FROM tipo_talleres"));
    for (qsizetype i = 0; i < rs.recordCount(); ++i)
        r.push_back({rs.at(i, 0).toInt(), rs.at(i, 1).toString()});
    return r;
}

// Row i of `filas` and element i of `claves` describe the same workshop, so a row picked in the
// grid leads straight to the key that `GuardaTaller` and `EliminaTallerCatalogo` expect. A change
// to the join, filter or order belongs in `desde`, where both queries take it.
ListadoTalleres ListaTalleresGrado(const QString& codEns, int numGra, platform::Connection& cn)
{
    // Both reads in one order, so each grid row has its identifying values beside it.
    const QString desde = QStringLiteral("FROM talleres t JOIN tipo_talleres tt ON tt.cod_tipo = t.tipo_tall "
                                         "WHERE t.cod_ens = ? AND t.num_gra = ? ORDER BY t.tipo_tall, t.cod_tall");
    ListadoTalleres l;
    l.filas = cn.query(QStringLiteral("SELECT t.cod_tall, t.nom_tall, tt.desc_tipo ") + desde, {codEns, numGra});
    const platform::RecordSet claves = cn.query(QStringLiteral("SELECT t.cod_tall, t.tipo_tall ") + desde, {codEns, numGra});
    // Teaching code and grade are copied from the arguments, since the query has already filtered
    // on them.
    for (qsizetype i = 0; i < claves.recordCount(); ++i)
        l.claves.push_back({claves.at(i, 0).toInt(), codEns, numGra, claves.at(i, 1).toInt()});
    return l;
}

// Inserts when `modificando` is empty, otherwise updates the workshop it names. Checks that need
// no database come partly after those that do, so the order of the blocks decides which message
// the user sees when several entries are wrong.
ResultadoTaller GuardaTaller(const EntradaTaller& e, const std::optional<data::ClaveTaller>& modificando,
                             platform::Connection& cn)
{
    // The last empty one of the three is named, as the window always did.
    std::optional<ResultadoTaller> falta;
    // Each test overwrites `falta`: with code and type both empty, the user is told about the
    // type.
    if (e.codigo.isEmpty())
        falta = rechazoTaller(QStringLiteral("Debe ingresar el codigo del taller"), CampoTaller::Codigo);
    if (e.nombre.isEmpty())
        falta = rechazoTaller(QStringLiteral("Debe ingresar el nombre del taller"), CampoTaller::Nombre);
    if (e.descTipo.isEmpty())
        falta = rechazoTaller(QStringLiteral("Debe ingresar el tipo de taller"), CampoTaller::Tipo);
    if (falta)
        return *falta;
    bool nivelOk = false;
    // " 3 " gives 3. The flag and the range are both tested, so text, an empty entry, "0" and
    // negative numbers are all refused.
    const int numGra = e.nivel.trimmed().toInt(&nivelOk);
    if (!nivelOk || numGra < 1)
        return rechazoTaller(QStringLiteral("Debe ingresar el nivel"), CampoTaller::Nivel);
    const std::optional<EnsenanzaTaller> ens = ensenanzaPorDescripcion(e.desEns, cn);
    if (!ens)
        return rechazoTaller(QStringLiteral("Debe ingresar el tipo de enseñanza"), CampoTaller::Ensenanza);
    const std::optional<int> tipo = TipoTallerPorDescripcion(e.descTipo, cn);
    if (!tipo)
        return rechazoTaller(QStringLiteral("Debe ingresar el tipo de taller"), CampoTaller::Tipo);
    bool codigoOk = false;
    // `toInt` returns 0 when it fails, so without the flag a code such as "12a" would be taken as
    // workshop 0.
    const int codTall = e.codigo.trimmed().toInt(&codigoOk);
    if (!codigoOk)
        return rechazoTaller(QStringLiteral("El código del taller debe ser un número entero"), CampoTaller::Codigo);
    if (e.nombre.size() > kAnchoNombreTaller)
        return rechazoTaller(QStringLiteral("El nombre del taller no puede tener más de %1 caracteres").arg(kAnchoNombreTaller),
                             CampoTaller::Nombre);

    // Serves the insert only. An update finds its row through `modificando` and passes on just the
    // new code, type and name.
    const data::ClaveTaller nueva{codTall, ens->codEns, numGra, *tipo};
    try {
        return platform::retryTransaction(cn, [&]() -> ResultadoTaller {
            platform::Transaction tx(cn);
            if (!modificando) {
                data::InsertaTaller(nueva, e.nombre, cn);
                tx.commit();
                return {true, {}, CampoTaller::Ninguno};
            }
            // Must come before the search for references: the row could have been deleted since
            // the list was read, and the lock keeps the workshop in place while the rest is
            // decided.
            if (!bloqueaTaller(*modificando, cn))
                return rechazoTaller(kTallerYaNoEsta, CampoTaller::Ninguno);
            // Code and type are part of the key by which teachers, students and grades name the
            // workshop, so changing either would leave their rows pointing at nothing. Renaming
            // workshop 5 of type 2 is allowed even with grades stored; turning it into 6 is
            // allowed only when nothing refers to it.
            const bool cambiaClave = modificando->codTall != codTall || modificando->tipoTall != *tipo;
            if (cambiaClave && tallerReferido(*modificando, cn))
                return rechazoTaller(QStringLiteral("Este taller no puede cambiar de código ni de tipo, porque tiene "
                                                    "profesor, alumnos o notas asignados"),
                                     CampoTaller::Codigo);
            data::ActualizaTaller(*modificando, codTall, *tipo, e.nombre, cn);
            tx.commit();
            return {true, {}, CampoTaller::Ninguno};
        });
    } catch (const platform::DbError& err) {
        // Uniqueness is left to the table's key rather than asked beforehand, so two workstations
        // adding the same code at once cannot both succeed. Insert and update can both end here;
        // any other database error is rethrown.
        if (!err.isDuplicateKey())
            throw;
        return rechazoTaller(QStringLiteral("Ya existe en este nivel un taller con el código %1 y el tipo \"%2\"")
                                     .arg(codTall)
                                     .arg(e.descTipo),
                             CampoTaller::Codigo);
    }
}

// `hecho` is true only once the deletion is committed; both refusals return before anything is
// written.
ResultadoTaller EliminaTallerCatalogo(const data::ClaveTaller& t, int agnoActual, platform::Connection& cn)
{
    return platform::retryTransaction(cn, [&]() -> ResultadoTaller {
        platform::Transaction tx(cn);
        // Locking first makes a second deletion of the same workshop wait, and then get the "ya no
        // existe" message instead of a false success.
        if (!bloqueaTaller(t, cn))
            return rechazoTaller(kTallerYaNoEsta, CampoTaller::Ninguno);
        // The working year's teachers only, whatever the type: so the window always asked.
        if (!cn.scalar(QStringLiteral("SELECT 1 FROM tall_x_cur_prof WHERE cod_ens = ? AND num_gra = ? AND cod_tall = ? "
                                      "AND agno = ? LIMIT 1"),
                       {t.codEns, t.numGra, t.codTall, agnoActual})
                     .isNull())
            return rechazoTaller(QStringLiteral("Este taller no puede ser eliminado, porque tiene profesor asignado"),
                                 CampoTaller::Ninguno);
        data::EliminaTaller(t, cn);
        tx.commit();
        return {true, QStringLiteral("El taller fue eliminado satisfactoriamente"), CampoTaller::Ninguno};
    });
}

}  // namespace kalmeo::academic

#include "common/login_state.h"
#include "menu/comandos_sueltos.h"
#include "menu/privilegios.h"

namespace kalmeo::academic {

// Takes the privileges and the finance access of the current login on each call, so the answer
// follows whoever is logged in at that moment.
bool AccesoVentanaTalleres(const QString& itemMenu)
{
    const common::LoginState& s = common::loginState();
    return menu::alcanzaItemMenu(itemMenu, s.PrivilegiosUsuario, s.AccesoFinanzas);
}

// The three conditions are tried from left to right and the first that holds is enough. The query
// behind `AdmiteNotasTalleres` therefore runs only for a user with the "#ENF#" role who lacks the
// menu item.
bool AccesoNotasTalleres(platform::Connection& cn)
{
    // The tool panel's button opens it for every role but the nurse's; the command for teacher
    // accounts and administrators.
    return AccesoVentanaTalleres(QStringLiteral("mnu_admi_tall")) || common::loginState().CargoUsuario != QLatin1String("#ENF#")
        || menu::AdmiteNotasTalleres(common::loginState().UsuarioActual, cn);
}

}  // namespace kalmeo::academic
