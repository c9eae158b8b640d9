/*
 * Keeps the blacklist rows of guardians and students by way of two column lists, which tie an SQL
 * column name to a struct member. The templates build the text of a statement and its bound values
 * from the same walk over a list, so placeholders and values stay in step; the public functions
 * add the table name, the key and the row type. Rows read by the `Lee` functions carry the id of
 * the connection they came from, and the update and delete functions address rows by that id or,
 * for the other copy, by key values. No transaction is opened or committed here. The log insert
 * also takes its user and address from the login state.
 */
#include "data/lista_negra.h"

#include "common/login_state.h"
#include "data/bitacoras.h"
#include "data/columnas.h"
#include "platform/marcas_sql.h"

#include <QStringList>

#include <variant>

namespace kalmeo::data {

using platform::Connection;
using platform::Params;
using platform::RecordSet;

namespace {

using Apoderado = FilaApoderadoListaNegra;
using Alumno = FilaAlumnoListaNegra;

// Ties one SQL column to one member of `Fila`, so that reading, binding, comparing and copying a
// row are loops over a list instead of code per field. A member of a new type needs its own
// alternative in `miembro`, and a look at the branches of `valor` and `lee`.
template <typename Fila>
struct ListaNegraColumna {
    // Goes into the SQL text as it is and is matched exactly, case included, against the column
    // names callers pass.
    const char* nombre;
    std::variant<QString Fila::*, int Fila::*, qint64 Fila::*, QDate Fila::*> miembro;

    QVariant valor(const Fila& f) const
    {
        return std::visit(
            [&](auto m) -> QVariant {
                // An invalid date turns into an empty QVariant, so it is bound as no value and two
                // rows without a date compare equal. The 1111-11-11 that marks "none" in
                // `fechaCheque` is a valid QDate and goes through as a normal date.
                if constexpr (std::is_same_v<decltype(m), QDate Fila::*>)
                    return (f.*m).isValid() ? QVariant(f.*m) : QVariant();
                else
                    return QVariant(f.*m);
            },
            miembro);
    }
    // Reverse of `valor`: the type of the member, not that of the database field, picks the
    // conversion. The last branch serves int and qint64 alike, reading 64 bits and narrowing to
    // the member's type.
    void lee(Fila& f, const platform::Field& v) const
    {
        std::visit(
            [&](auto m) {
                using T = std::remove_reference_t<decltype(f.*m)>;
                if constexpr (std::is_same_v<T, QString>)
                    f.*m = v.toString();
                else if constexpr (std::is_same_v<T, QDate>)
                    f.*m = v.toDate();
                else
                    f.*m = static_cast<T>(v.toLongLong());
            },
            miembro);
    }
    // One member pointer serves both rows, so the types match and no conversion through QVariant
    // takes place.
    void copia(Fila& destino, const Fila& origen) const
    {
        std::visit([&](auto m) { destino.*m = origen.*m; }, miembro);
    }
};

// Every column a change may write, in the tables' order (`id` and `fecha` are the copy's own).
const std::vector<ListaNegraColumna<Apoderado>>& columnasApoderado()
{
    // Built once, at the first call. The order fixes the positions in the SELECT and the INSERT; a
    // column added here joins both, and the comparison too, but the deleted-rows lists name their
    // columns separately.
    static const std::vector<ListaNegraColumna<Apoderado>> c{
        {"ci_apo", &Apoderado::ciApo},
        {"nom_apo", &Apoderado::nomApo},
        {"ape_apo_pat", &Apoderado::apeApoPat},
        {"ape_apo_mat", &Apoderado::apeApoMat},
        {"colegio", &Apoderado::colegio},
        {"motivo", &Apoderado::motivo},
        {"ci_tit", &Apoderado::ciTit},
        {"nom_tit", &Apoderado::nomTit},
        {"ape_pat_tit", &Apoderado::apePatTit},
        {"ape_mat_tit", &Apoderado::apeMatTit},
        {"autorizado", &Apoderado::autorizado},
        {"mes", &Apoderado::mes},
        {"agno", &Apoderado::agno},
        {"bloqueado", &Apoderado::bloqueado},
        {"banco_cheque", &Apoderado::bancoCheque},
        {"numero_cheque", &Apoderado::numeroCheque},
        {"monto_cheque", &Apoderado::montoCheque},
        {"telefono_cheque", &Apoderado::telefonoCheque},
        {"fecha_cheque", &Apoderado::fechaCheque},
    };
    return c;
}

// Here `agno` precedes `mes`, the reverse of the guardians' list. Either order works because names
// and values come from the same list.
const std::vector<ListaNegraColumna<Alumno>>& columnasAlumno()
{
    static const std::vector<ListaNegraColumna<Alumno>> c{
        {"ci_alu", &Alumno::ciAlu},
        {"nom_alu", &Alumno::nomAlu},
        {"ape_pat_alu", &Alumno::apePatAlu},
        {"ape_mat_alu", &Alumno::apeMatAlu},
        {"colegio", &Alumno::colegio},
        {"motivo", &Alumno::motivo},
        {"ci_tit", &Alumno::ciTit},
        {"nom_tit", &Alumno::nomTit},
        {"ape_pat_tit", &Alumno::apePatTit},
        {"ape_mat_tit", &Alumno::apeMatTit},
        {"autorizado", &Alumno::autorizado},
        {"agno", &Alumno::agno},
        {"mes", &Alumno::mes},
        {"bloqueado", &Alumno::bloqueado},
    };
    return c;
}

template <typename Fila>
QString listaNegraNombres(const std::vector<ListaNegraColumna<Fila>>& columnas)
{
    QStringList r;
    for (const auto& c : columnas)
        r << QString::fromLatin1(c.nombre);
    return r.join(QStringLiteral(", "));
}

// Compares through `valor`, so the types of both sides match, and returns the names in list order.
// The result can be passed straight to `CopiaColumnas` or to the update functions, which look
// names up in the same list.
template <typename Fila>
QStringList listaNegraDistintas(const std::vector<ListaNegraColumna<Fila>>& columnas, const Fila& a, const Fila& b)
{
    QStringList r;
    for (const auto& c : columnas)
        if (c.valor(a) != c.valor(b))
            r << QString::fromLatin1(c.nombre);
    return r;
}

// Table, person column and column names are spliced into the text and must come from constants;
// `rut` is the one bound value. `conFecha` and `Fila` go together: the date is selected for
// guardians, whose struct has a `fecha`, and not for students.
template <typename Fila>
std::vector<Fila> listaNegraLee(const QString& tabla, const QString& persona, bool conFecha,
                                const std::vector<ListaNegraColumna<Fila>>& columnas, const QString& rut,
                                Connection& cn, bool bloquea)
{
    const QString sql = QStringLiteral("SELECT id%1, %2 FROM %3 WHERE %4 = ? ORDER BY agno, mes, id%5")
                            .arg(conFecha ? QStringLiteral(", fecha") : QString(), listaNegraNombres(columnas), tabla,
                                 persona, bloquea ? QStringLiteral(" FOR UPDATE") : QString());
    const RecordSet rs = cn.query(sql, {rut});
    // Position of the first listed column: `id` is at 0, and `fecha`, when selected, at 1. So
    // `ci_apo` is read at 2 and `ci_alu` at 1.
    const int primera = conFecha ? 2 : 1;
    std::vector<Fila> filas;
    filas.reserve(rs.recordCount());
    for (qsizetype i = 0; i < rs.recordCount(); ++i) {
        Fila f;
        f.id = rs.at(i, 0).toLongLong();
        for (size_t j = 0; j < columnas.size(); ++j)
            columnas[j].lee(f, rs.at(i, primera + static_cast<int>(j)));
        // Must be `if constexpr`: the student struct has no `fecha`, and a plain `if` would not
        // compile for it.
        if constexpr (std::is_same_v<Fila, Apoderado>) {
            // The first 19 characters hold the date and time to the second: "2024-03-05
            // 10:20:30.000" is cut to "2024-03-05 10:20:30", which fits the format. A null date
            // leaves `fecha` invalid.
            if (conFecha && !rs.at(i, 1).isNull())
                f.fecha = QDateTime::fromString(rs.at(i, 1).toString().left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        }
        filas.push_back(std::move(f));
    }
    return filas;
}

// Builds the SET part in list order, whatever the order of `nombres`; a name not in the list is
// ignored, `id` and `fecha` among them. For `motivo` and `bloqueado` with id 7 the text is "SET
// motivo = ?, bloqueado = ? WHERE id = ?" with three values, 7 the last.
template <typename Fila>
qint64 listaNegraActualiza(const QString& tabla, const QString& clave, const Params& valoresClave, qint64 id,
                           const std::vector<ListaNegraColumna<Fila>>& columnas, const Fila& nueva,
                           const QStringList& nombres, Connection& cn)
{
    QStringList asignaciones;
    Params valores;
    for (const auto& c : columnas) {
        if (!nombres.contains(QString::fromLatin1(c.nombre)))
            continue;
        asignaciones << QStringLiteral("%1 = ?").arg(QString::fromLatin1(c.nombre));
        valores << c.valor(nueva);
    }
    // An UPDATE with an empty SET is a syntax error, so nothing is sent.
    if (asignaciones.isEmpty())
        return 0;
    if (id > 0) {
        valores << id;
        return cn.execute(QStringLiteral("UPDATE %1 SET %2 WHERE id = ?").arg(tabla, asignaciones.join(QStringLiteral(", "))),
                          valores);
    }
    // The key values come after the new ones because placeholders are filled by position. They are
    // passed apart from `nueva`, so a change of a key column, such as `agno`, still finds the rows
    // by their former value.
    valores += valoresClave;
    return cn.execute(QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(tabla, asignaciones.join(QStringLiteral(", ")), clave),
                      valores);
}

// The deleted-rows tables' columns, as the list copies them.
const QStringList kListaNegraEliminadosApoderado{"nom_apo", "ape_apo_pat", "ape_apo_mat", "colegio", "motivo", "agno",
                                                 "ci_apo", "ci_tit", "nom_tit", "ape_pat_tit", "autorizado", "ape_mat_tit"};
// As in the guardians' list, `mes` and `bloqueado` are not copied: two rows of a student that
// differ just in the month give the same twelve values.
const QStringList kListaNegraEliminadosAlumno{"ci_alu", "nom_alu", "ape_mat_alu", "colegio", "motivo", "ape_pat_alu",
                                              "agno", "ci_tit", "nom_tit", "ape_mat_tit", "autorizado", "ape_pat_tit"};

// Sends the rows as one INSERT with a group of placeholders per row: two rows of twelve columns
// make two groups and 24 values.
template <typename Fila>
void listaNegraCopia(const QString& tabla, const QStringList& copiadas, const std::vector<ListaNegraColumna<Fila>>& columnas,
                     const std::vector<Fila>& filas, Connection& cn)
{
    if (filas.empty())
        return;
    Params valores;
    QStringList grupos;
    const QString marcas = QStringLiteral("(%1)").arg(platform::marcasSql(copiadas.size()));
    for (const Fila& f : filas) {
        // The outer loop runs over `copiadas` because the values must follow the order of the
        // INSERT's column list, which differs from that of `columnas`. A name missing from
        // `columnas` would add no value and leave fewer values than placeholders.
        for (const QString& nombre : copiadas)
            for (const auto& c : columnas)
                if (nombre == QLatin1String(c.nombre))
                    valores << c.valor(f);
        grupos << marcas;
    }
    // Only an identical copy meets the unique key: it stays as it is.
    cn.execute(QStringLiteral("INSERT INTO %1 (%2) VALUES %3 ON DUPLICATE KEY UPDATE %4 = VALUES(%4)")
                   .arg(tabla, copiadas.join(QStringLiteral(", ")), grupos.join(QStringLiteral(", ")), copiadas.first()),
               valores);
}

// Needs at least one row, since "IN ()" is a syntax error; both callers return before this on an
// empty list. The ids must have been read on the same database as `cn`, as the other copy numbers
// its rows on its own.
template <typename Fila>
qint64 listaNegraEliminaPorId(const QString& tabla, const std::vector<Fila>& filas, Connection& cn)
{
    Params ids;
    for (const Fila& f : filas)
        ids << f.id;
    return cn.execute(QStringLiteral("DELETE FROM %1 WHERE id IN (%2)").arg(tabla, platform::marcasSql(ids.size())), ids);
}

// Lengths `InsertaLogBloqueados` passes to `cortaAColumna`; `kListaNegraRut` serves both `ci_alu`
// and `run_apo`.
constexpr int kListaNegraLogin = 50;
constexpr int kListaNegraNombre = 100;
constexpr int kListaNegraIp = 45;
constexpr int kListaNegraPc = 100;
constexpr int kListaNegraRut = 15;
constexpr int kListaNegraAccion = 100;
constexpr int kListaNegraDetalle = 1000;

}  // namespace

std::vector<FilaApoderadoListaNegra> LeeListaNegraApoderado(const QString& ciApo, Connection& cn, bool bloquea)
{
    return listaNegraLee<Apoderado>(QStringLiteral("fnza_lista_negra_apoderados"), QStringLiteral("ci_apo"), true,
                                    columnasApoderado(), ciApo, cn, bloquea);
}

std::vector<FilaAlumnoListaNegra> LeeListaNegraAlumno(const QString& ciAlu, Connection& cn, bool bloquea)
{
    return listaNegraLee<Alumno>(QStringLiteral("fnza_lista_negra_alumnos"), QStringLiteral("ci_alu"), false,
                                 columnasAlumno(), ciAlu, cn, bloquea);
}

QStringList ColumnasDistintas(const FilaApoderadoListaNegra& a, const FilaApoderadoListaNegra& b)
{
    return listaNegraDistintas(columnasApoderado(), a, b);
}

QStringList ColumnasDistintas(const FilaAlumnoListaNegra& a, const FilaAlumnoListaNegra& b)
{
    return listaNegraDistintas(columnasAlumno(), a, b);
}

// Names outside the list are skipped, so `destino` keeps its own `id` and `fecha` even when they
// are named.
void CopiaColumnas(FilaApoderadoListaNegra& destino, const FilaApoderadoListaNegra& origen, const QStringList& columnas)
{
    for (const auto& c : columnasApoderado())
        if (columnas.contains(QLatin1String(c.nombre)))
            c.copia(destino, origen);
}

void CopiaColumnas(FilaAlumnoListaNegra& destino, const FilaAlumnoListaNegra& origen, const QStringList& columnas)
{
    for (const auto& c : columnasAlumno())
        if (columnas.contains(QLatin1String(c.nombre)))
            c.copia(destino, origen);
}

// `fecha` is compared apart because the column list leaves it out. Two rows without a date count
// as equal here, as invalid QDateTime values are equal to each other.
bool FilasIguales(const FilaApoderadoListaNegra& a, const FilaApoderadoListaNegra& b)
{
    return a.fecha == b.fecha && ColumnasDistintas(a, b).isEmpty();
}

bool FilasIguales(const FilaAlumnoListaNegra& a, const FilaAlumnoListaNegra& b)
{
    return ColumnasDistintas(a, b).isEmpty();
}

// With the default `exceptoId` of 0 the last condition leaves out no stored row with a positive
// id. When an existing row is edited, its own id goes there, or the row would be found as its own
// duplicate.
bool HayApoderadoListaNegra(const FilaApoderadoListaNegra& f, Connection& cn, qint64 exceptoId)
{
    return !cn.scalar(QStringLiteral("SELECT 1 FROM fnza_lista_negra_apoderados WHERE ci_apo = ? AND agno = ? AND mes = ? "
                                     "AND motivo = ? AND numero_cheque = ? AND id <> ? LIMIT 1"),
                      {f.ciApo, f.agno, f.mes, f.motivo, f.numeroCheque, exceptoId})
                .isNull();
}

bool HayAlumnoListaNegra(const FilaAlumnoListaNegra& f, Connection& cn, qint64 exceptoId)
{
    return !cn.scalar(QStringLiteral("SELECT 1 FROM fnza_lista_negra_alumnos WHERE ci_alu = ? AND agno = ? AND mes = ? "
                                     "AND id <> ? LIMIT 1"),
                      {f.ciAlu, f.agno, f.mes, exceptoId})
                .isNull();
}

void InsertaApoderadoListaNegra(FilaApoderadoListaNegra& f, Connection& cn)
{
    Params valores;
    for (const auto& c : columnasApoderado())
        valores << c.valor(f);
    const bool ahora = !f.fecha.isValid();
    // `fecha` is the last column of the INSERT, so its value is bound last: 20 values with a given
    // date, 19 when NOW() stands in the text instead of the placeholder.
    if (!ahora)
        valores << f.fecha;
    // RETURNING makes the INSERT give back a row, hence `query` and not `execute`. It also yields
    // the date NOW() produced, which the program could not know otherwise.
    const RecordSet rs = cn.query(QStringLiteral("INSERT INTO fnza_lista_negra_apoderados (%1, fecha) VALUES (%2, %3) "
                                                 "RETURNING id, fecha")
                                      .arg(listaNegraNombres(columnasApoderado()),
                                           platform::marcasSql(static_cast<qsizetype>(columnasApoderado().size())),
                                           ahora ? QStringLiteral("NOW()") : QStringLiteral("?")),
                                  valores);
    f.id = rs.at(0, 0).toLongLong();
    // Parsed as in `listaNegraLee`, to the second, so the row in memory matches the same row read
    // later when `FilasIguales` compares the dates.
    f.fecha = QDateTime::fromString(rs.at(0, 1).toString().left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

void InsertaAlumnoListaNegra(FilaAlumnoListaNegra& f, Connection& cn)
{
    Params valores;
    for (const auto& c : columnasAlumno())
        valores << c.valor(f);
    const RecordSet rs = cn.query(QStringLiteral("INSERT INTO fnza_lista_negra_alumnos (%1) VALUES (%2) RETURNING id")
                                      .arg(listaNegraNombres(columnasAlumno()),
                                           platform::marcasSql(static_cast<qsizetype>(columnasAlumno().size()))),
                                  valores);
    f.id = rs.at(0, 0).toLongLong();
}

// The order of the columns in the key text and of the values taken from `clave` must agree. With
// an `id` above 0 that key is not used, and one row at most is changed.
qint64 ActualizaApoderadoListaNegra(const FilaApoderadoListaNegra& clave, qint64 id, const FilaApoderadoListaNegra& nueva,
                                    const QStringList& columnas, Connection& cn)
{
    return listaNegraActualiza(QStringLiteral("fnza_lista_negra_apoderados"),
                               QStringLiteral("ci_apo = ? AND agno = ? AND mes = ? AND motivo = ? AND numero_cheque = ?"),
                               {clave.ciApo, clave.agno, clave.mes, clave.motivo, clave.numeroCheque}, id,
                               columnasApoderado(), nueva, columnas, cn);
}

qint64 ActualizaAlumnoListaNegra(const FilaAlumnoListaNegra& clave, qint64 id, const FilaAlumnoListaNegra& nueva,
                                 const QStringList& columnas, Connection& cn)
{
    return listaNegraActualiza(QStringLiteral("fnza_lista_negra_alumnos"), QStringLiteral("ci_alu = ? AND agno = ? AND mes = ?"),
                               {clave.ciAlu, clave.agno, clave.mes}, id, columnasAlumno(), nueva, columnas, cn);
}

void CopiaApoderadosEliminados(const std::vector<FilaApoderadoListaNegra>& filas, Connection& cn)
{
    listaNegraCopia(QStringLiteral("fnza_lista_negra_apoderados_eliminados"), kListaNegraEliminadosApoderado,
                    columnasApoderado(), filas, cn);
}

void CopiaAlumnosEliminados(const std::vector<FilaAlumnoListaNegra>& filas, Connection& cn)
{
    listaNegraCopia(QStringLiteral("fnza_lista_negra_alumnos_eliminados"), kListaNegraEliminadosAlumno, columnasAlumno(),
                    filas, cn);
}

// By key, the person is bound once, from the first row, so the rows given must belong to one
// guardian. Two rows make 1 + 2 × 4 = 9 values. The count returned can exceed the number of rows
// given when several stored rows share a key.
qint64 EliminaApoderadosListaNegra(const std::vector<FilaApoderadoListaNegra>& filas, bool porClave, Connection& cn)
{
    if (filas.empty())
        return 0;
    if (!porClave)
        return listaNegraEliminaPorId(QStringLiteral("fnza_lista_negra_apoderados"), filas, cn);
    // One person's rows: the person and each row's year, month, reason and cheque.
    Params valores{filas.front().ciApo};
    QStringList grupos;
    for (const Apoderado& f : filas) {
        valores << f.agno << f.mes << f.motivo << f.numeroCheque;
        grupos << QStringLiteral("(?, ?, ?, ?)");
    }
    return cn.execute(QStringLiteral("DELETE FROM fnza_lista_negra_apoderados WHERE ci_apo = ? "
                                     "AND (agno, mes, motivo, numero_cheque) IN (%1)")
                          .arg(grupos.join(QStringLiteral(", "))),
                      valores);
}

// Same scheme with the shorter student key: three rows make 1 + 3 × 2 = 7 values, and the rows
// must be of one student.
qint64 EliminaAlumnosListaNegra(const std::vector<FilaAlumnoListaNegra>& filas, bool porClave, Connection& cn)
{
    if (filas.empty())
        return 0;
    if (!porClave)
        return listaNegraEliminaPorId(QStringLiteral("fnza_lista_negra_alumnos"), filas, cn);
    Params valores{filas.front().ciAlu};
    QStringList grupos;
    for (const Alumno& f : filas) {
        valores << f.agno << f.mes;
        grupos << QStringLiteral("(?, ?)");
    }
    return cn.execute(QStringLiteral("DELETE FROM fnza_lista_negra_alumnos WHERE ci_alu = ? AND (agno, mes) IN (%1)")
                          .arg(grupos.join(QStringLiteral(", "))),
                      valores);
}

// The user is not a parameter: it comes from the login state, which must be filled before the
// call. CURDATE() and CURTIME() take the time at which the statement began, so both belong to the
// same instant.
void InsertaLogBloqueados(const QString& ciAlu, const QString& runApo, const QString& accion, const QString& accionDetalle,
                          Connection& cn)
{
    const common::LoginState& s = common::loginState();
    cn.execute(QStringLiteral("INSERT INTO fnza_historico_log_bloqueados (login_usuario, nombre_usuario, IP, PC, Fecha, "
                              "Hora, ci_alu, run_apo, accion, accion_detalle) "
                              "VALUES (?, ?, ?, ?, CURDATE(), CURTIME(), ?, ?, ?, ?)"),
               {cortaAColumna(s.UsuarioActual, kListaNegraLogin), cortaAColumna(s.NombreUsuario, kListaNegraNombre),
                cortaAColumna(s.IPLocal, kListaNegraIp), cortaAColumna(NombreEquipo(), kListaNegraPc),
                cortaAColumna(ciAlu, kListaNegraRut), cortaAColumna(runApo, kListaNegraRut),
                cortaAColumna(accion, kListaNegraAccion), cortaAColumna(accionDetalle, kListaNegraDetalle)});
}

// The text is built from `rut` as given: "1-9" yields "lista_negra 1-9". Writers exclude each
// other just when they spell the number alike, and a guardian and a student with the same number
// share one lock.
QString BloqueoListaNegra(const QString& rut)
{
    return QStringLiteral("lista_negra %1").arg(rut);
}

// FOR UPDATE locks the rows the count reads until the transaction ends, so the number still holds
// when `LiberaListaNegra` runs after it in the same transaction.
qint64 CuentaActivosListaNegra(const QString& ciApo, Connection& cn, bool bloquea)
{
    const QString sql = QStringLiteral("SELECT COUNT(*) FROM fnza_lista_negra_apoderados WHERE ci_apo = ? AND bloqueado = 1");
    return cn.scalar(bloquea ? sql + QStringLiteral(" FOR UPDATE") : sql, {ciApo}).toLongLong();
}

// The condition on `bloqueado` limits the update to active entries, so the result is how many were
// released and a second call gives 0. The students' table is not touched.
qint64 LiberaListaNegra(const QString& ciApo, Connection& cn)
{
    return cn.execute(QStringLiteral("UPDATE fnza_lista_negra_apoderados SET bloqueado = 0 WHERE ci_apo = ? AND bloqueado = 1"),
                      {ciApo});
}

}  // namespace kalmeo::data
