/*
 * Keeps the blacklists of guardians and students in two databases: the shared list, which decides,
 * and the campus's copy. An entry, change or deletion checks what was typed, then runs its body in
 * listaNegraEnAmbas, which opens a transaction on each connection and commits the shared one
 * first. Inside, the body takes the lock of the person's RUT, reads the shared list again, and
 * only then writes. Changes and deletions compare the stored rows with those loaded into the
 * window, so that another user's work is not overwritten. Each result carries the messages to show
 * and, after a refusal, the control to return to.
 */
#include "finance/collection/lista_negra.h"

#include "common/anchos.h"
#include "common/dinero.h"
#include "common/fechas.h"
#include "data/bitacoras.h"
#include "data/bloqueos.h"
#include "finance/shared/error_finanzas.h"
#include "finance/shared/validaciones.h"
#include "platform/retry.h"

#include <algorithm>

namespace kalmeo::finance {

using data::FilaAlumnoListaNegra;
using data::FilaApoderadoListaNegra;
using platform::Connection;
using platform::Icon;
using platform::MessageRequest;
using Estado = ResultadoListaNegra::Estado;

namespace {

const QString kListaNegraTitulo = QStringLiteral("Lista negra");

// Builds a refusal made before any write: one message and the control to go back to. The state is
// left as the result type initialises it.
ResultadoListaNegra listaNegraRechazo(const QString& texto, const QString& control, const QString& titulo = kListaNegraTitulo,
                                      Icon icono = Icon::Information)
{
    ResultadoListaNegra r;
    r.mensajes.push_back({texto, titulo, icono});
    r.control = control;
    return r;
}

// The person's RUT from its two boxes, rewritten as stored; none when the check digit is wrong or
// the boxes hold too little to be a RUT (both empty among them).
std::optional<QString> listaNegraRut(const QString& numero, const QString& digito)
{
    // Two blank boxes are answered here, without asking ValidaRut about a lone dash.
    if (numero.trimmed().isEmpty() && digito.trimmed().isEmpty())
        return std::nullopt;
    // ValidaRut rewrites this text in place; what is returned is the rewritten form, which the
    // lists are searched by.
    QString rut = numero + QLatin1Char('-') + digito;
    try {
        if (!ValidaRut(rut))
            return std::nullopt;
    } catch (const ErrorFinanzas&) {
        return std::nullopt;
    }
    return rut;
}

// The holder's RUT as typed: the number, a dash and the check digit; nothing when both are empty.
QString listaNegraTitular(const QString& numero, const QString& digito)
{
    // No check digit is tested and nothing is trimmed here, unlike the person's own RUT. One
    // filled box is enough for a text: a number without its digit gives "12345678-".
    if (numero.isEmpty() && digito.isEmpty())
        return {};
    return numero + QLatin1Char('-') + digito;
}

// The year box: a whole number, or the message naming the box.
std::optional<int> listaNegraAgno(const QString& texto)
{
    // Zero and negative years are refused together with text that is not a number.
    bool ok = false;
    const int agno = texto.trimmed().toInt(&ok);
    if (!ok || agno <= 0)
        return std::nullopt;
    return agno;
}

// Called only after listaNegraAgno found no year; it tells a blank box from a wrong text, which is
// quoted back.
ResultadoListaNegra listaNegraAgnoMalo(const QString& texto, const QString& control)
{
    if (texto.trimmed().isEmpty())
        return listaNegraRechazo(QStringLiteral("Debe seleccionar el año"), control);
    return listaNegraRechazo(QStringLiteral("El año «%1» no es válido: elija un año de la lista «Año».").arg(texto.trimmed()),
                             control);
}

// Names a row by its month and year for the messages. A month without a name appears as its
// number, so the row can still be recognised.
QString listaNegraNombreFila(int agno, int mes)
{
    return QStringLiteral("%1 de %2").arg(common::NombreMes(mes).isEmpty() ? QString::number(mes) : common::NombreMes(mes))
        .arg(agno);
}

// The cheque number and the reason are added because a guardian may have several rows in one month
// that differ only in these.
QString listaNegraNombreFila(const FilaApoderadoListaNegra& f)
{
    QString r = listaNegraNombreFila(f.agno, f.mes);
    if (!f.numeroCheque.isEmpty())
        r += QStringLiteral(", cheque %1").arg(f.numeroCheque);
    if (!f.motivo.isEmpty())
        r += QStringLiteral(", «%1»").arg(f.motivo);
    return r;
}

// Month and year are enough for a student, whose key holds nothing else besides the RUT.
QString listaNegraNombreFila(const FilaAlumnoListaNegra& f)
{
    return listaNegraNombreFila(f.agno, f.mes);
}

// The captions of the boxes, by column, for the messages that name a field.
QString listaNegraCampo(const QString& columna)
{
    // Some captions are shared by columns of both lists. They hold accented letters, hence
    // fromUtf8 below, while the column names are plain ASCII. A column that is not in the table is
    // shown by its own name.
    static const std::pair<const char*, const char*> campos[] = {
        {"nom_apo", "Nombres"},           {"ape_apo_pat", "Ap.Paterno"},   {"ape_apo_mat", "Ap. Materno"},
        {"nom_alu", "Nombres"},           {"ape_pat_alu", "Ap.Paterno"},   {"ape_mat_alu", "Ap. Materno"},
        {"colegio", "Colegio"},           {"motivo", "Observación"},       {"ci_tit", "Rut del titular"},
        {"nom_tit", "Nombres del titular"}, {"ape_pat_tit", "Ap. Paterno del titular"},
        {"ape_mat_tit", "Ap. Materno del titular"}, {"autorizado", "Permiso"}, {"mes", "Mes"},
        {"agno", "Año"},                  {"bloqueado", "Bloqueado"},      {"banco_cheque", "Banco"},
        {"numero_cheque", "Nro. Cheque"}, {"monto_cheque", "Monto"},       {"telefono_cheque", "Telefono"},
        {"fecha_cheque", "Fecha"},
    };
    for (const auto& [c, campo] : campos)
        if (columna == QLatin1String(c))
            return QString::fromUtf8(campo);
    return columna;
}

QStringList listaNegraCampos(const QStringList& columnas)
{
    QStringList r;
    for (const QString& c : columnas)
        r << QStringLiteral("«%1»").arg(listaNegraCampo(c));
    return r;
}

// The failure before the first commit, said; nothing was written anywhere.
ResultadoListaNegra listaNegraFalla(const QString& que, const platform::DbError& e)
{
    // The text says that nothing was changed in either list, so this may be used only for an error
    // that leaves the shared transaction uncommitted. toldWithKindOf receives the error along with
    // the message.
    ResultadoListaNegra r;
    r.estado = Estado::Fallido;
    r.mensajes.push_back(platform::toldWithKindOf(
        {QStringLiteral("No se pudo %1: %2\n\nNo se cambió nada, ni en la lista compartida ni en la del colegio.").arg(que, e.message()),
         kListaNegraTitulo, Icon::Critical},
        e));
    return r;
}

// Both transactions of an operation: the shared one commits first, the campus one right after. The
// body decides and writes inside them and says, by returning true, that they commit.
template <typename Body>
ResultadoListaNegra listaNegraEnAmbas(const QString& que, const QString& persona, Connection& comunes, Connection& campus,
                                      Body&& body)
{
    // The body may run more than once, because retryTransaction can repeat the whole attempt. It
    // must therefore read, decide and write entirely inside the call and keep nothing from an
    // earlier attempt.
    try {
        return platform::retryTransaction(comunes, [&] {
            // A new result for each attempt: messages added by a failed one must not be shown
            // beside those of the next.
            ResultadoListaNegra r;
            platform::Transaction enComunes(comunes);
            platform::Transaction enCampus(campus);
            // Returning without a commit leaves both transactions to be undone by their
            // destructors. The messages that the body added explain why.
            if (!body(r))
                return r;
            // The shared list goes first because it is the one that counts: if this commit fails,
            // the campus has not committed either and both stay as they were.
            enComunes.commit();
            // A failed campus commit is caught here and must not reach retryTransaction: the
            // shared changes are already stored, and a repeat would apply them a second time.
            try {
                enCampus.commit();
                r.estado = Estado::Hecho;
            } catch (const platform::DbError& e) {
                r.estado = Estado::CampusFallido;
                // Put in front of the body's own messages, so that the warning is read before the
                // text that reports success.
                r.mensajes.insert(r.mensajes.begin(),
                                  MessageRequest{QStringLiteral("%1 quedó en la lista negra compartida, pero la copia del "
                                                                "colegio no tomó el cambio: %2\n\nLa lista del colegio ya no "
                                                                "coincide con la compartida para esta persona.")
                                                     .arg(persona, e.message()),
                                                 kListaNegraTitulo, Icon::Warning});
            }
            return r;
        });
    } catch (const platform::DbError& e) {
        // Errors that arrive here come from the reads and writes of the body or from the shared
        // commit, not from the campus commit, which is handled above.
        return listaNegraFalla(que, e);
    }
}

std::optional<ResultadoListaNegra> listaNegraLargo(const QString& tabla, const std::vector<common::TextoTipeado>& textos,
                                                   Connection& campus)
{
    // Looks for a typed text too long for its column, using the campus connection. The message and
    // the control come ready from the search; nullopt means that the texts fit.
    if (auto largo = common::BuscaTextoLargo(tabla, textos, campus)) {
        ResultadoListaNegra r;
        r.mensajes.push_back(largo->mensaje);
        r.control = largo->control;
        return r;
    }
    return std::nullopt;
}

// The boxes both frames have, into the row: the year and the month checked, the campus, reason,
// holder and ticks. `controles`: the year's, the month's and the holder's boxes of the frame.
struct ListaNegraControles {
    const char* agno;
    const char* mes;
    const char* rutTitular;
    const char* nombresTitular;
    const char* paternoTitular;
    const char* maternoTitular;
    const char* motivo;
};

template <typename Fila, typename Cajas>
std::optional<ResultadoListaNegra> listaNegraLeeComunes(const Cajas& c, const ListaNegraControles& k, Fila& f)
{
    // The year is checked before the month, so with both wrong the user is sent to the year first.
    // After a refusal the row is only partly filled and must not be used.
    const auto agno = listaNegraAgno(c.agno);
    if (!agno)
        return listaNegraAgnoMalo(c.agno, QString::fromLatin1(k.agno));
    // MesANumero answers 0 for a text that is no month, so 0 never gets into a row from here.
    f.mes = common::MesANumero(c.mes);
    if (f.mes == 0)
        return listaNegraRechazo(QStringLiteral("Debe seleccionar el mes"), QString::fromLatin1(k.mes));
    f.agno = *agno;
    // The campus is copied unchecked: each caller has its own test and message for an empty one.
    f.colegio = c.colegio;
    f.motivo = c.motivo;
    f.ciTit = listaNegraTitular(c.rutTitular, c.digitoTitular);
    f.nomTit = c.nombresTitular;
    f.apePatTit = c.apellidoPaternoTitular;
    f.apeMatTit = c.apellidoMaternoTitular;
    // The ticks are stored as 1 and 0; later tests compare with these numbers.
    f.autorizado = c.autorizado ? 1 : 0;
    f.bloqueado = c.bloqueado ? 1 : 0;
    return std::nullopt;
}

// The typed texts both frames have, each with its column and box, after the person's own.
template <typename Fila>
std::vector<common::TextoTipeado> listaNegraTextos(std::vector<common::TextoTipeado> propios, const Fila& f,
                                                  const ListaNegraControles& k)
{
    // The list is received by value, extended and returned. The column names here must be those of
    // the table, since the search for long texts goes by them.
    propios.push_back({"ci_tit", f.ciTit, "Rut del titular", k.rutTitular});
    propios.push_back({"nom_tit", f.nomTit, "Nombres del titular", k.nombresTitular});
    propios.push_back({"ape_pat_tit", f.apePatTit, "Ap. Paterno del titular", k.paternoTitular});
    propios.push_back({"ape_mat_tit", f.apeMatTit, "Ap. Materno del titular", k.maternoTitular});
    propios.push_back({"motivo", f.motivo, "Observación", k.motivo});
    return propios;
}

// Filled by position, in the order of the fields of ListaNegraControles: a name out of place would
// send the user to the wrong box.
const ListaNegraControles kListaNegraControlesApoderado{"cb_agno",         "cb_mes",          "txt_tit",  "txt_nom_tit",
                                                        "txt_ape_pat_tit", "txt_ape_mat_tit", "txt_glosa"};
const ListaNegraControles kListaNegraControlesAlumno{"cb_agnos",         "cb_mess",          "txt_rut_tit", "txt_nom_titu",
                                                     "txt_ape_pat_titu", "txt_ape_mat_titu", "txt_glosas"};

// What a frame's boxes give for a row (the RUT already rewritten), or the refusal.
template <typename Fila>
struct ListaNegraLectura {
    // Complete only while rechazo is empty.
    Fila fila;
    std::optional<ResultadoListaNegra> rechazo;
};

ListaNegraLectura<FilaApoderadoListaNegra> listaNegraLeeApoderado(const CajasApoderado& c, const QString& rut,
                                                                   Connection& campus)
{
    ListaNegraLectura<FilaApoderadoListaNegra> l;
    FilaApoderadoListaNegra& f = l.fila;
    const auto& k = kListaNegraControlesApoderado;
    // The assignment inside the condition is intended: it stores the refusal and tests whether
    // there is one.
    if ((l.rechazo = listaNegraLeeComunes(c, k, f)))
        return l;
    // A rejected amount stops the reading; a box that yields no amount is not an error and gets
    // the default Pesos value below.
    const auto monto = common::LeeMontoTecleado(c.monto);
    if (monto.rechazado()) {
        l.rechazo = listaNegraRechazo(monto.mensaje(QStringLiteral("Monto")), QStringLiteral("txt_monto"));
        return l;
    }
    // The RUT is the caller's: the checked one for an entry, the loaded row's for a change. The
    // boxes are not read for it here.
    f.ciApo = rut;
    f.nomApo = c.nombres;
    f.apeApoPat = c.apellidoPaterno;
    f.apeApoMat = c.apellidoMaterno;
    // The bank may arrive with a leading letter: "B12" and "12" both give 12. A text without a
    // number gives 0.
    f.bancoCheque = c.banco.startsWith(QLatin1Char('B')) ? c.banco.mid(1).toInt() : c.banco.toInt();
    f.numeroCheque = c.numeroCheque;
    f.montoCheque = monto.monto.value_or(common::Pesos()).valor();
    f.telefonoCheque = c.telefono;
    // A date that is not valid is stored as 11-11-1111, so a cheque row without a date still holds
    // one, and this value must be read as "none".
    f.fechaCheque = c.fechaCheque.isValid() ? c.fechaCheque : QDate(1111, 11, 11);
    auto textos = listaNegraTextos({{"nom_apo", f.nomApo, "Nombres", "txt_nom_apo"},
                                    {"ape_apo_pat", f.apeApoPat, "Ap.Paterno", "txt_ape_pat_apo"},
                                    {"ape_apo_mat", f.apeApoMat, "Ap. Materno", "txt_ape_mat_apo"}},
                                   f, k);
    // Only guardians have cheque texts, so these two are added after the common ones. The bank,
    // amount and date are not typed texts of the row and are not measured.
    textos.push_back({"numero_cheque", f.numeroCheque, "Nro. Cheque", "txt_nro_cheque"});
    textos.push_back({"telefono_cheque", f.telefonoCheque, "Telefono", "txt_telefono"});
    l.rechazo = listaNegraLargo(QStringLiteral("fnza_lista_negra_apoderados"), textos, campus);
    return l;
}

ListaNegraLectura<FilaAlumnoListaNegra> listaNegraLeeAlumno(const CajasAlumno& c, const QString& rut, Connection& campus)
{
    ListaNegraLectura<FilaAlumnoListaNegra> l;
    FilaAlumnoListaNegra& f = l.fila;
    const auto& k = kListaNegraControlesAlumno;
    // Same steps as for a guardian, without amount, cheque or bank: the student's row has no such
    // boxes.
    if ((l.rechazo = listaNegraLeeComunes(c, k, f)))
        return l;
    f.ciAlu = rut;
    f.nomAlu = c.nombres;
    f.apePatAlu = c.apellidoPaterno;
    f.apeMatAlu = c.apellidoMaterno;
    l.rechazo = listaNegraLargo(QStringLiteral("fnza_lista_negra_alumnos"),
                                listaNegraTextos({{"nom_alu", f.nomAlu, "Nombres", "txt_nom_alu"},
                                                  {"ape_pat_alu", f.apePatAlu, "Ap.Paterno", "txt_ape_pat_alu"},
                                                  {"ape_mat_alu", f.apeMatAlu, "Ap. Materno", "txt_ape_mat_alu"}},
                                                 f, k),
                                campus);
    return l;
}

const QString kListaNegraPermiso = QStringLiteral("Permiso");
const QString kListaNegraEliminacion = QStringLiteral("Eliminación");

// A guardian may have several rows in one month, told apart by reason and cheque number. This key
// is wider than the student's, and it decides which stored row a change belongs to.
bool listaNegraMismaClave(const FilaApoderadoListaNegra& a, const FilaApoderadoListaNegra& b)
{
    return a.ciApo == b.ciApo && a.agno == b.agno && a.mes == b.mes && a.motivo == b.motivo && a.numeroCheque == b.numeroCheque;
}

bool listaNegraMismaClave(const FilaAlumnoListaNegra& a, const FilaAlumnoListaNegra& b)
{
    return a.ciAlu == b.ciAlu && a.agno == b.agno && a.mes == b.mes;
}

// The stored row a change addresses: the loaded one under its id while it keeps its key, else one
// with the loaded key.
template <typename Fila>
const Fila* listaNegraDireccion(const std::vector<Fila>& actuales, const Fila& cargada)
{
    // A row with the loaded key but another id is the second choice. If row 7 was deleted and
    // entered again as row 9 with the same key, the change goes to 9; the first such row in the
    // list wins.
    const Fila* porClave = nullptr;
    for (const Fila& a : actuales) {
        if (!listaNegraMismaClave(a, cargada))
            continue;
        if (a.id == cargada.id)
            return &a;
        if (!porClave)
            porClave = &a;
    }
    return porClave;
}

const QString kListaNegraYaNoExiste = QStringLiteral("El registro ya no existe. Búsquelo de nuevo.");

// The change's checks and writes, for either list, once the row the window would write is known.
// `nuevaCompleta`: the loaded row with the window's values.
template <typename Fila, typename Hay, typename Actualiza, typename Inserta>
bool listaNegraCambia(ResultadoListaNegra& r, const std::vector<Fila>& actuales, const Fila& cargada, const Fila& nueva,
                      const QString& duplicado, const QStringList& claves, Connection& comunes, Connection& campus,
                      Hay hay, Actualiza actualiza, Inserta inserta)
{
    // Merges three versions of the row: as loaded, as the window has it and as now stored. It
    // returns false with a message when nothing may be written. It expects the caller to hold the
    // person's lock, since `actuales` must not change between these checks and the writes.
    const Fila* actual = listaNegraDireccion(actuales, cargada);
    if (!actual) {
        r.mensajes.push_back({kListaNegraYaNoExiste, kListaNegraTitulo, Icon::Information});
        return false;
    }
    // A block lifted by someone else in the meantime stops the whole change, even if the window
    // altered other fields only; otherwise work based on the old block would go on.
    if (cargada.bloqueado == 1 && actual->bloqueado == 0) {
        r.omitidas << listaNegraNombreFila(cargada);
        r.mensajes.push_back({QStringLiteral("El registro de %1 fue liberado desde que se cargó, y no se modificó. "
                                             "Búsquelo de nuevo.")
                                  .arg(listaNegraNombreFila(cargada)),
                              kListaNegraTitulo, Icon::Information});
        return false;
    }
    // Both comparisons start from the loaded row: `cambiadas` is what this user changed, `ajenas`
    // what others changed. If one altered the phone and the other the amount, both are kept; if
    // both altered the amount, it is a conflict and nothing is written.
    const QStringList cambiadas = data::ColumnasDistintas(cargada, nueva);
    const QStringList ajenas = data::ColumnasDistintas(cargada, *actual);
    QStringList choques;
    for (const QString& c : cambiadas)
        if (ajenas.contains(c))
            choques << c;
    if (!choques.isEmpty()) {
        r.omitidas << listaNegraNombreFila(cargada);
        r.mensajes.push_back({QStringLiteral("Otro usuario cambió %1 de este registro desde que se cargó, y no se modificó "
                                             "nada. Búsquelo de nuevo.")
                                  .arg(listaNegraCampos(choques).join(QStringLiteral(", "))),
                              kListaNegraTitulo, Icon::Information});
        return false;
    }
    // What someone else changed and the window did not stays as stored.
    Fila mezcla = *actual;
    // Only this user's columns are laid over the stored row.
    data::CopiaColumnas(mezcla, nueva, cambiadas);
    // A duplicate can only arise when a key column moved, so the search is skipped otherwise. It
    // is given the row's own id, so that the row is not taken for its own duplicate.
    const bool claveMovida = std::any_of(cambiadas.begin(), cambiadas.end(), [&](const QString& c) { return claves.contains(c); });
    if (claveMovida && hay(mezcla, actual->id)) {
        r.mensajes.push_back({duplicado, kListaNegraTitulo, Icon::Information});
        return false;
    }
    // The shared row is addressed by its id; the old stored row goes along with the merged one.
    actualiza(*actual, actual->id, mezcla, cambiadas, comunes);
    // The campus call gets 0 instead of the shared id, which does not identify a row in the
    // campus's own table. If it updates no row although columns changed, the copy lacks this row
    // and the merged one is inserted. Without changed columns, 0 updated rows is normal and must
    // not cause an insert.
    if (actualiza(*actual, 0, mezcla, cambiadas, campus) == 0 && !cambiadas.isEmpty())
        inserta(mezcla, campus);
    return true;
}

}  // namespace

// --- Loading -----------------------------------------------------------------------------------------

CargaApoderado CargaListaApoderado(const QString& ciApo, Connection& comunes)
{
    // The RUT is kept beside the rows, so that a deletion can tell whether they belong to the
    // person now asked for. No row is shown yet, and a change is refused until one is.
    return {ciApo, data::LeeListaNegraApoderado(ciApo, comunes), std::nullopt};
}

CargaAlumno CargaListaAlumno(const QString& ciAlu, Connection& comunes)
{
    return {ciAlu, data::LeeListaNegraAlumno(ciAlu, comunes), std::nullopt};
}

void MuestraFilaApoderado(CargaApoderado& carga, int agno, int mes)
{
    // Cleared first, so that a month without rows leaves nothing shown and the previous row cannot
    // be changed by mistake. Among several rows of the same month and year the one with the lowest
    // id is shown.
    carga.mostrada.reset();
    for (const FilaApoderadoListaNegra& f : carga.filas)
        if (f.agno == agno && f.mes == mes && (!carga.mostrada || f.id < carga.mostrada->id))
            carga.mostrada = f;
}

void MuestraPrimeraFilaAlumno(CargaAlumno& carga)
{
    // The first row in the order they were read is shown; an empty list leaves none.
    carga.mostrada.reset();
    if (!carga.filas.empty())
        carga.mostrada = carga.filas.front();
}

// --- The log -----------------------------------------------------------------------------------------

bool Inserta_Vitacora_Finanza_bloqueados(const QString& ciAlu, const QString& runApo, const QString& accion,
                                         const QString& accionDetalle, Connection& comunes)
{
    // Written on the shared connection. When called inside an operation it belongs to that
    // transaction, and the log row disappears with it if the operation is undone. The result is
    // true whenever the function returns, so it carries no information.
    data::InsertaLogBloqueados(ciAlu, runApo, accion, accionDetalle, comunes);
    return true;
}

// --- Insertion ---------------------------------------------------------------------------------------

std::optional<ResultadoListaNegra> ValidaIngresoApoderado(const CajasApoderado& c)
{
    // Stands in parallel with `controles`: the same index gives a value, its name in the message
    // and its box. The order is also the order in which missing values are reported, one at a
    // time.
    const std::pair<const QString*, const char*> requeridos[] = {
        {&c.rut, "rut del apoderado"},
        {&c.digito, "digito verificador"},
        {&c.nombres, "nombre del apoderado"},
        {&c.apellidoPaterno, "apellido paterno del apoderado"},
        {&c.apellidoMaterno, "apellido materno del apoderado"},
    };
    const char* const controles[] = {"txt_rut_apo", "txt_dig_apo", "txt_nom_apo", "txt_ape_pat_apo", "txt_ape_mat_apo"};
    // A box of blanks holds nothing: a name of blanks is no name.
    for (int i = 0; i < 5; ++i)
        if (requeridos[i].first->trimmed().isEmpty())
            return listaNegraRechazo(QStringLiteral("Debe ingresar el ") + QString::fromLatin1(requeridos[i].second),
                                     QString::fromLatin1(controles[i]), QStringLiteral("Valida ingresos"));
    // Both the text shown and the code behind it are required, so a campus typed but not matched
    // to a code is refused.
    if (c.textoColegio.isEmpty() || c.colegio.isEmpty())
        return listaNegraRechazo(QStringLiteral("Debe seleccionar un colegio"), QStringLiteral("IC1"));
    return std::nullopt;
}

ResultadoListaNegra InsertaApoderado(const CajasApoderado& c, Connection& comunes, Connection& campus)
{
    // The checks run from cheap to costly: filled boxes, the RUT, then the row with its text
    // lengths. All of them come before the transaction, so a refusal takes no lock.
    if (auto falta = ValidaIngresoApoderado(c))
        return *falta;
    const auto rut = listaNegraRut(c.rut, c.digito);
    if (!rut)
        return listaNegraRechazo(QStringLiteral("Rut invalido"), QStringLiteral("txt_rut_apo"), kListaNegraTitulo, Icon::Critical);
    auto l = listaNegraLeeApoderado(c, *rut, campus);
    if (l.rechazo)
        return *l.rechazo;
    return listaNegraEnAmbas(QStringLiteral("ingresar al apoderado"), QStringLiteral("El apoderado %1").arg(*rut), comunes,
                             campus, [&](ResultadoListaNegra& r) {
        // Copied inside the body, so that a repeated attempt starts from the row as it was read
        // from the boxes.
        FilaApoderadoListaNegra fila = l.fila;
        // The lock comes before the search for a duplicate. Without it two users entering the same
        // guardian could both find nothing and both insert. It is named from the RUT, so entries
        // for other people don't wait for it.
        data::TomaBloqueoEnTransaccion(data::BloqueoListaNegra(fila.ciApo), comunes);
        if (data::HayApoderadoListaNegra(fila, comunes)) {
            r.mensajes.push_back({QStringLiteral("El apoderado ya se encuentra ingresado"), kListaNegraTitulo, Icon::Information});
            return false;
        }
        data::InsertaApoderadoListaNegra(fila, comunes);
        // Only a guardian entered as blocked is logged; the entry itself is not.
        if (fila.bloqueado == 1)
            Inserta_Vitacora_Finanza_bloqueados(
                fila.ciApo, fila.ciApo, QStringLiteral("Bloqueo de Apoderado"),
                QStringLiteral("Se bloqueo a apoderado %1 %2 %3 con rut %4").arg(fila.apeApoPat, fila.apeApoMat, fila.nomApo, fila.ciApo),
                comunes);
        // The campus gets its own copy of the row, so that the two inserts do not work on the same
        // object.
        FilaApoderadoListaNegra copia = fila;
        data::InsertaApoderadoListaNegra(copia, campus);
        r.mensajes.push_back({QStringLiteral("El apoderado fue ingresado exitosamente"), kListaNegraTitulo, Icon::Information});
        return true;
    });
}

ResultadoListaNegra InsertaAlumno(const CajasAlumno& c, Connection& comunes, Connection& campus)
{
    // A student needs a valid RUT and a campus; unlike for a guardian, the names are not required.
    // The RUT is checked before the campus, so with both missing the RUT is reported.
    const auto rut = listaNegraRut(c.rut, c.digito);
    if (!rut)
        return listaNegraRechazo(QStringLiteral("Rut invalido"), QStringLiteral("txt_rut_alu"), kListaNegraTitulo, Icon::Critical);
    if (c.textoColegio.isEmpty() || c.colegio.isEmpty())
        return listaNegraRechazo(QStringLiteral("Debe seleccionar colegio"), QStringLiteral("IC2"), QString());
    auto l = listaNegraLeeAlumno(c, *rut, campus);
    if (l.rechazo)
        return *l.rechazo;
    return listaNegraEnAmbas(QStringLiteral("ingresar al alumno"), QStringLiteral("El alumno %1").arg(*rut), comunes, campus,
                             [&](ResultadoListaNegra& r) {
        FilaAlumnoListaNegra fila = l.fila;
        // Same order as for a guardian: lock, search, insert in the shared list, log, insert in
        // the campus copy.
        data::TomaBloqueoEnTransaccion(data::BloqueoListaNegra(fila.ciAlu), comunes);
        if (data::HayAlumnoListaNegra(fila, comunes)) {
            r.mensajes.push_back({QStringLiteral("El alumno ya se encuentra ingresado"), kListaNegraTitulo, Icon::Information});
            return false;
        }
        data::InsertaAlumnoListaNegra(fila, comunes);
        // For a student it is the permission to enrol that is logged, not the block.
        if (fila.autorizado == 1)
            Inserta_Vitacora_Finanza_bloqueados(fila.ciAlu, fila.ciAlu, kListaNegraPermiso,
                                                QStringLiteral("el usuario autorizo matricula para este alumno"), comunes);
        FilaAlumnoListaNegra copia = fila;
        data::InsertaAlumnoListaNegra(copia, campus);
        r.mensajes.push_back({QStringLiteral("El alumno fue ingresado exitosamente"), kListaNegraTitulo, Icon::Information});
        return true;
    });
}

// --- Change ------------------------------------------------------------------------------------------

ResultadoListaNegra ModificaApoderado(const CajasApoderado& c, const CargaApoderado& carga, Connection& comunes,
                                      Connection& campus)
{
    // Without a shown row there is nothing to compare the stored one with, so nothing can be
    // changed.
    if (!carga.mostrada)
        return listaNegraRechazo(kListaNegraYaNoExiste, {});
    const FilaApoderadoListaNegra& cargada = *carga.mostrada;
    // The RUT is the loaded row's, whatever the boxes now hold: a change can't move a row to
    // another person.
    auto l = listaNegraLeeApoderado(c, cargada.ciApo, campus);
    if (l.rechazo)
        return *l.rechazo;
    // A row loaded for 2024 can't be saved as 2025; the user is told to enter it anew for that
    // year. As the year stays fixed, it is not among the key columns passed below.
    if (l.fila.agno != cargada.agno)
        return listaNegraRechazo(QStringLiteral("El registro es del año %1 y no puede pasar a otro año: ingréselo de nuevo "
                                                "para el año %2.")
                                     .arg(cargada.agno)
                                     .arg(l.fila.agno),
                                 QStringLiteral("cb_agno"));
    if (c.colegio.isEmpty())
        return listaNegraRechazo(QStringLiteral("Debe seleccionar un colegio"), QStringLiteral("IC1"));
    FilaApoderadoListaNegra nueva = l.fila;
    // The boxes give neither the id nor `fecha`, so both are carried over from the loaded row and
    // don't look like changes made by the user.
    nueva.id = cargada.id;
    nueva.fecha = cargada.fecha;
    return listaNegraEnAmbas(QStringLiteral("modificar al apoderado"), QStringLiteral("El apoderado %1").arg(cargada.ciApo),
                             comunes, campus, [&](ResultadoListaNegra& r) {
        data::TomaBloqueoEnTransaccion(data::BloqueoListaNegra(cargada.ciApo), comunes);
        // Read again under the lock: the loaded rows may be old by now, and the comparison needs
        // the present ones.
        const auto actuales = data::LeeListaNegraApoderado(cargada.ciApo, comunes, true);
        // The RUT and the year can't change here, so only these three key columns can turn the row
        // into a duplicate of another. The functions passed in are those of the guardians' table,
        // with the general steps left to listaNegraCambia.
        const bool hecho = listaNegraCambia(
            r, actuales, cargada, nueva, QStringLiteral("El apoderado ya se encuentra ingresado"),
            {QStringLiteral("mes"), QStringLiteral("motivo"), QStringLiteral("numero_cheque")}, comunes, campus,
            [&](const FilaApoderadoListaNegra& f, qint64 id) { return data::HayApoderadoListaNegra(f, comunes, id); },
            data::ActualizaApoderadoListaNegra,
            [](FilaApoderadoListaNegra f, Connection& cn) { data::InsertaApoderadoListaNegra(f, cn); });
        if (!hecho)
            return false;
        // Depends on the tick in the window, not on whether it was changed: saving an authorised
        // row again logs the permission again.
        if (nueva.autorizado == 1)
            Inserta_Vitacora_Finanza_bloqueados(cargada.ciApo, cargada.ciApo, kListaNegraPermiso,
                                                QStringLiteral("el usuario autorizo matricula para este apoderado"), comunes);
        r.mensajes.push_back({QStringLiteral("Los datos del apoderado fueron modificados exitosamente"),
                              QStringLiteral("Modificación de datos del apoderado"), Icon::Information});
        return true;
    });
}

ResultadoListaNegra ModificaAlumno(const CajasAlumno& c, const CargaAlumno& carga, Connection& comunes, Connection& campus)
{
    if (!carga.mostrada)
        return listaNegraRechazo(kListaNegraYaNoExiste, {});
    const FilaAlumnoListaNegra& cargada = *carga.mostrada;
    // Same rules as for a guardian: the RUT comes from the loaded row and the year is fixed.
    auto l = listaNegraLeeAlumno(c, cargada.ciAlu, campus);
    if (l.rechazo)
        return *l.rechazo;
    if (l.fila.agno != cargada.agno)
        return listaNegraRechazo(QStringLiteral("El registro es del año %1 y no puede pasar a otro año: ingréselo de nuevo "
                                                "para el año %2.")
                                     .arg(cargada.agno)
                                     .arg(l.fila.agno),
                                 QStringLiteral("cb_agnos"));
    if (c.colegio.isEmpty())
        return listaNegraRechazo(QStringLiteral("Debe seleccionar colegio"), QStringLiteral("IC2"), QString());
    FilaAlumnoListaNegra nueva = l.fila;
    // Only the id is carried over here.
    nueva.id = cargada.id;
    return listaNegraEnAmbas(QStringLiteral("modificar al alumno"), QStringLiteral("El alumno %1").arg(cargada.ciAlu), comunes,
                             campus, [&](ResultadoListaNegra& r) {
        data::TomaBloqueoEnTransaccion(data::BloqueoListaNegra(cargada.ciAlu), comunes);
        const auto actuales = data::LeeListaNegraAlumno(cargada.ciAlu, comunes, true);
        // The month is the only key column of a student's row that a change can move, so it is the
        // only one that leads to a search for duplicates.
        const bool hecho = listaNegraCambia(
            r, actuales, cargada, nueva, QStringLiteral("El alumno ya se encuentra ingresado"), {QStringLiteral("mes")},
            comunes, campus,
            [&](const FilaAlumnoListaNegra& f, qint64 id) { return data::HayAlumnoListaNegra(f, comunes, id); },
            data::ActualizaAlumnoListaNegra,
            [](FilaAlumnoListaNegra f, Connection& cn) { data::InsertaAlumnoListaNegra(f, cn); });
        if (!hecho)
            return false;
        if (nueva.autorizado == 1)
            Inserta_Vitacora_Finanza_bloqueados(cargada.ciAlu, cargada.ciAlu, kListaNegraPermiso,
                                                QStringLiteral("el usuario autorizo matricula para este alumno"), comunes);
        r.mensajes.push_back({QStringLiteral("Los datos del alumno fueron modificados exitosamente"),
                              QStringLiteral("Modificación de datos del alumno"), Icon::Information});
        return true;
    });
}

// --- Deletion ----------------------------------------------------------------------------------------

namespace {

// What a deletion may act on, checked under the lock: the stored rows still as loaded (copied, and
// deleted when of the month), and the month's rows it leaves, named.
template <typename Fila>
struct ListaNegraSeleccion {
    // Stored rows still equal to the loaded ones, of whatever month.
    std::vector<Fila> copiar;
    // The part of `copiar` that belongs to the chosen month; only these are deleted.
    std::vector<Fila> eliminar;
    QStringList omitidas;
    // Tells a month without stored rows from one whose rows all changed, since the two get
    // different messages.
    bool hayDelMes = false;
};

template <typename Fila>
ListaNegraSeleccion<Fila> listaNegraSelecciona(const std::vector<Fila>& actuales, const std::vector<Fila>& cargadas, int mes)
{
    // For month 3, take stored rows 1 (March, as loaded), 2 (April, as loaded) and 3 (March,
    // edited since). Then `copiar` holds 1 and 2, `eliminar` holds 1, and `omitidas` names 3.
    ListaNegraSeleccion<Fila> s;
    for (const Fila& a : actuales) {
        // Matched by id and then compared in full: a row that the user has not seen in its present
        // form is not deleted. This includes a row added after loading, which has no loaded
        // counterpart.
        const auto cargada = std::find_if(cargadas.begin(), cargadas.end(), [&](const Fila& f) { return f.id == a.id; });
        const bool comoSeCargo = cargada != cargadas.end() && data::FilasIguales(*cargada, a);
        if (a.mes == mes)
            s.hayDelMes = true;
        if (comoSeCargo) {
            s.copiar.push_back(a);
            if (a.mes == mes)
                s.eliminar.push_back(a);
        } else if (a.mes == mes) {
            s.omitidas << listaNegraNombreFila(a);
        }
    }
    // Loaded rows of the month that are gone already.
    for (const Fila& f : cargadas)
        if (f.mes == mes && std::none_of(actuales.begin(), actuales.end(), [&](const Fila& a) { return a.id == f.id; }))
            s.omitidas << listaNegraNombreFila(f);
    return s;
}

template <typename Fila>
bool listaNegraSinNada(ResultadoListaNegra& r, const ListaNegraSeleccion<Fila>& s, const QString& mes)
{
    // Stops a deletion that has nothing to delete, and returns true when it did. The first case is
    // a month without stored rows.
    if (!s.hayDelMes) {
        r.mensajes.push_back({QStringLiteral("No hay registros de %1 en la lista negra para eliminar: no se eliminó nada.").arg(mes),
                              kListaNegraTitulo, Icon::Information});
        return true;
    }
    // Here the month has rows but none is as it was loaded; they are named, so that the user knows
    // what to look up again.
    if (s.eliminar.empty()) {
        r.omitidas = s.omitidas;
        r.mensajes.push_back({QStringLiteral("Los registros de %1 cambiaron desde que se cargaron y no se eliminó nada: %2. "
                                             "Búsquelos de nuevo.")
                                  .arg(mes, s.omitidas.join(QStringLiteral("; "))),
                              kListaNegraTitulo, Icon::Information});
        return true;
    }
    return false;
}

void listaNegraCierre(ResultadoListaNegra& r, const QString& hecho, const QStringList& omitidas)
{
    // A deletion can be partial: the rows deleted are reported as done and the ones left are named
    // in the same message.
    r.omitidas = omitidas;
    QString texto = hecho;
    if (!omitidas.isEmpty())
        texto += QStringLiteral("\n\nNo se eliminaron, porque cambiaron desde que se cargaron: %1.")
                     .arg(omitidas.join(QStringLiteral("; ")));
    r.mensajes.push_back({texto, kListaNegraTitulo, Icon::Information});
}

}  // namespace

ResultadoListaNegra EliminaApoderado(const QString& rutConsulta, const QString& mesTexto, const CargaApoderado& carga,
                                     Connection& comunes, Connection& campus)
{
    const int mes = common::MesANumero(mesTexto);
    if (mes == 0)
        return listaNegraRechazo(QStringLiteral("Debe seleccionar el mes"), QStringLiteral("cb_mes"));
    const QString rut = rutConsulta.trimmed();
    // Rows loaded for another RUT don't count. With the box changed after the search, the list is
    // empty, each stored row of the month is treated as changed, and nothing is deleted.
    const std::vector<FilaApoderadoListaNegra> cargadas = carga.rut == rut ? carga.filas : std::vector<FilaApoderadoListaNegra>{};
    return listaNegraEnAmbas(QStringLiteral("eliminar al apoderado"), QStringLiteral("El apoderado %1").arg(rut), comunes, campus,
                             [&](ResultadoListaNegra& r) {
        data::TomaBloqueoEnTransaccion(data::BloqueoListaNegra(rut), comunes);
        // Selected from the rows read under the lock, so what is deleted is exactly what was
        // compared.
        const auto s = listaNegraSelecciona(data::LeeListaNegraApoderado(rut, comunes, true), cargadas, mes);
        if (listaNegraSinNada(r, s, common::NombreMes(mes)))
            return false;
        // The copy comes before the deletion and takes the person's unchanged rows of other months
        // too, not only those about to go.
        data::CopiaApoderadosEliminados(s.copiar, comunes);
        // A guardian's deletion is logged on the campus connection, so this row is committed with
        // the campus transaction, after the shared one.
        data::BitacoraFinanzas(rut, rut, kListaNegraEliminacion, QStringLiteral("Eliminación de apoderado de la lista negra"), 0,
                               0, campus);
        // The same selection is passed for both lists, so rows left in the shared list for having
        // changed are not asked for in the campus copy either.
        data::EliminaApoderadosListaNegra(s.eliminar, false, comunes);
        data::EliminaApoderadosListaNegra(s.eliminar, true, campus);
        listaNegraCierre(r, QStringLiteral("El apoderado fue eliminado exitosamente de la lista negra"), s.omitidas);
        return true;
    });
}

ResultadoListaNegra EliminaAlumno(const QString& rutConsulta, const QString& mesTexto, const CargaAlumno& carga,
                                  Connection& comunes, Connection& campus)
{
    const int mes = common::MesANumero(mesTexto);
    if (mes == 0)
        return listaNegraRechazo(QStringLiteral("Debe seleccionar el mes"), QStringLiteral("cb_mess"));
    const QString rut = rutConsulta.trimmed();
    // As with guardians, rows loaded for another RUT are disregarded, which ends in a message and
    // no deletion.
    const std::vector<FilaAlumnoListaNegra> cargadas = carga.rut == rut ? carga.filas : std::vector<FilaAlumnoListaNegra>{};
    // The campus copy keeps a deleted student's rows: its transaction stays empty.
    return listaNegraEnAmbas(QStringLiteral("eliminar al alumno"), QStringLiteral("El alumno %1").arg(rut), comunes, campus,
                             [&](ResultadoListaNegra& r) {
        data::TomaBloqueoEnTransaccion(data::BloqueoListaNegra(rut), comunes);
        const auto s = listaNegraSelecciona(data::LeeListaNegraAlumno(rut, comunes, true), cargadas, mes);
        if (listaNegraSinNada(r, s, common::NombreMes(mes)))
            return false;
        data::CopiaAlumnosEliminados(s.copiar, comunes);
        // Unlike a guardian's deletion this one is logged on the shared connection, together with
        // the copy and the deletion, so the three are stored or undone as one.
        Inserta_Vitacora_Finanza_bloqueados(rut, rut, kListaNegraEliminacion,
                                            QStringLiteral("Eliminación de alumno de la lista negra"), comunes);
        data::EliminaAlumnosListaNegra(s.eliminar, false, comunes);
        // Rows that changed since they were loaded are still in the list; they are named in the
        // closing message.
        listaNegraCierre(r, QStringLiteral("El alumno fue eliminado exitosamente"), s.omitidas);
        return true;
    });
}

}  // namespace kalmeo::finance
