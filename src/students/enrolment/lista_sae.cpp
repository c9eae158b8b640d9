/*
 * Keeps the list of blocked students: loads it, finds one RUN, checks and stores a row, and
 * deletes one. GrabaSae does the most: it puts the RUN in its stored form through RunSae, stops at
 * the first check that fails and only then writes, in a transaction that can be repeated. Problems
 * with the input are not thrown but come back as a message with the control to focus. Deleting
 * takes two calls, PreguntaEliminaSae for the question and EliminaAlumnoSae once the user has
 * agreed.
 */
#include "students/enrolment/lista_sae.h"

#include "common/anchos.h"
#include "finance/shared/error_finanzas.h"
#include "finance/shared/validaciones.h"
#include "platform/retry.h"

#include <QRegularExpression>

namespace kalmeo::students {

using platform::Connection;
using platform::Icon;
using platform::MessageRequest;

namespace {

FallaValidacion fallaSae(const QString& texto, const QString& titulo, Icon icono, const char* control)
{
    return {{MessageRequest{texto, titulo, icono}}, QString::fromUtf8(control)};
}

}  // namespace

std::vector<data::FilaSae> CargaListadoSae(Connection& cn)
{
    // Rows with an empty RUN are left out, and so are those with a NULL one, since the comparison
    // is not true for NULL.
    const platform::RecordSet rs = cn.query(
        QStringLiteral("SELECT CI_ALU, NOM_ALU, CUR_ALU, AGNO FROM fnza_sae WHERE CI_ALU <> ''"));
    std::vector<data::FilaSae> v;
    v.reserve(static_cast<size_t>(rs.recordCount()));
    // The row type takes the year before the course while the SELECT reads the course first, hence
    // column 3 ahead of column 2.
    for (qsizetype i = 0; i < rs.recordCount(); ++i)
        v.push_back({rs.at(i, 0).toString(), rs.at(i, 1).toString(), rs.at(i, 3).toString(), rs.at(i, 2).toString()});
    return v;
}

std::optional<data::FilaSae> BuscaSae(const QString& ciAlu, Connection& cn)
{
    const platform::RecordSet rs = cn.query(
        QStringLiteral("SELECT CI_ALU, NOM_ALU, CUR_ALU, AGNO FROM fnza_sae WHERE CI_ALU = ? LIMIT 1"), {ciAlu});
    if (rs.isEmpty())
        return std::nullopt;
    // Only the year and the course get the "0"; a NULL name still reads as empty text.
    auto ceroSiNulo = [&rs](int c) { return rs.at(0, c).isNull() ? QStringLiteral("0") : rs.at(0, c).toString(); };
    return data::FilaSae{rs.at(0, 0).toString(), rs.at(0, 1).toString(), ceroSiNulo(3), ceroSiNulo(2)};
}

std::optional<QString> RunSae(const QString& tecleado)
{
    // The check works on a copy, because ValidaRut may rewrite its argument and the typed text has
    // to survive a refusal.
    QString run = tecleado;
    try {
        if (finance::ValidaRut(run))
            return run;
    } catch (const finance::ErrorFinanzas&) {
        // Too short to carry a check digit: as wrong as a wrong digit.
    }
    return std::nullopt;
}

// Nothing is written unless every check passes. On a refusal falla is set and aviso stays empty;
// on success it is the other way round. A database failure is not turned into a message here but
// goes on to the caller.
ResultadoSae GrabaSae(data::FilaSae& fila, Connection& cn)
{
    ResultadoSae r;
    if (fila.ciAlu.trimmed().isEmpty()) {
        r.falla = fallaSae(QStringLiteral("Debe ingresar Run Alumno"), kTituloSae, Icon::Information, "TxtRutAlumno");
        return r;
    }
    const std::optional<QString> run = RunSae(fila.ciAlu);
    if (!run) {
        r.falla = fallaSae(QStringLiteral("El Run del Alumno es incorrecto."), QStringLiteral("Error de Validación"),
                           Icon::Critical, "TxtRutAlumno");
        return r;
    }
    // The stored form goes into the caller's row before the remaining checks, so it stays there
    // even if, say, the name is then found missing.
    fila.ciAlu = *run;
    if (fila.nombre.isEmpty()) {
        r.falla = fallaSae(QStringLiteral("Debe ingresar nombre de Alumno."), QStringLiteral("Error de Validación"),
                           Icon::Information, "cl_nombre");
        return r;
    }
    if (fila.curso.isEmpty()) {
        r.falla = fallaSae(QStringLiteral("Debe ingresar Curso Alumno"), kTituloSae, Icon::Information, "TxtCurso");
        return r;
    }
    if (fila.agno.isEmpty()) {
        r.falla = fallaSae(QStringLiteral("Debe ingresar Año del Alumno"), kTituloSae, Icon::Information, "TxtAño");
        return r;
    }
    // The re-enrolment compares the year as a number: "20a5" would never block anybody.
    static const QRegularExpression cuatroDigitos(QStringLiteral("^[0-9]{4}$"));
    // "2027" passes; "027", "20a5" and "2027 " are refused, as the text is not trimmed.
    if (!cuatroDigitos.match(fila.agno).hasMatch()) {
        r.falla = fallaSae(QStringLiteral("El Año debe tener cuatro dígitos, por ejemplo 2027."),
                           QStringLiteral("Error de Validación"), Icon::Information, "TxtAño");
        return r;
    }
    // The widths are checked against the table's columns so that a long text is refused with its
    // own message. The year needs no entry, having exactly four digits by now.
    if (auto largo = common::BuscaTextoLargo(QStringLiteral("fnza_sae"),
                                             {{QStringLiteral("CI_ALU"), fila.ciAlu, QStringLiteral("RUN ALUMNO"),
                                               QStringLiteral("TxtRutAlumno")},
                                              {QStringLiteral("NOM_ALU"), fila.nombre, QStringLiteral("NOMBRE ALUMNO"),
                                               QStringLiteral("cl_nombre")},
                                              {QStringLiteral("CUR_ALU"), fila.curso, QStringLiteral("CURSO"),
                                               QStringLiteral("TxtCurso")}},
                                             cn)) {
        r.falla = FallaValidacion{{largo->mensaje}, largo->control};
        return r;
    }
    // The transaction is opened inside the repeated function, so each attempt starts on a fresh
    // one; the answer tells an insert from an update.
    const bool nuevo = platform::retryTransaction(cn, [&] {
        platform::Transaction tx(cn);
        const bool n = data::GuardaSae(fila, cn);
        tx.commit();
        return n;
    });
    r.aviso = {nuevo ? QStringLiteral("Registro ingresado  con exito") : QStringLiteral("Registro Actualizado con exito"),
               kTituloSae, Icon::Information};
    return r;
}

MessageRequest PreguntaEliminaSae(const QString& ciAlu, const QString& nombre)
{
    return {QStringLiteral("Esta seguro que desea eliminar Alumno ") + ciAlu + QStringLiteral(", Nombre ") + nombre,
            kTituloSae, Icon::Question, platform::Buttons::YesNo};
}

MessageRequest EliminaAlumnoSae(const QString& ciAlu, Connection& cn)
{
    // No row deleted means the RUN was no longer listed, for instance because another workstation
    // removed it first; the user is told so instead of reading a success.
    if (data::EliminaSae(ciAlu, cn) == 0)
        return {QStringLiteral("El Run ") + ciAlu + QStringLiteral(" no está en el listado SAE; no se eliminó nada."),
                kTituloSae, Icon::Information};
    return {QStringLiteral("El registro fue eliminado satisfactoriamente"), kTituloSae, Icon::Information};
}

}  // namespace kalmeo::students
