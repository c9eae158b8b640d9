/*
 * Turns the choices made for a report into filter conditions and reads the lists from which those
 * choices are made. CondicionesEnvios and InformeDeEnvios work on their arguments alone; the other
 * public functions query through the caller's connection and keep no state between calls. Chosen
 * or typed values travel as bound values or filter values, while table and column names are fixed
 * in the code.
 */
#include "finance/coupons/envios_cuponeras.h"

#include "common/lookups.h"
#include "common/patron_like.h"

namespace kalmeo::finance {

using platform::report::FieldRef;
using platform::report::SelectionFilter;

namespace {

// Leaves the filter's kind at its default, which serves here as the equality test; entreEnvio has
// to change it for a range.
SelectionFilter igualEnvio(const char* tabla, const char* campo, const QVariant& valor)
{
    SelectionFilter f;
    f.field = FieldRef{QString::fromLatin1(tabla), QString::fromLatin1(campo)};
    f.value = valor;
    return f;
}

// Starts from the equality filter, whose value becomes the lower bound, and adds the upper bound.
SelectionFilter entreEnvio(const char* tabla, const char* campo, const QVariant& desde, const QVariant& hasta)
{
    SelectionFilter f = igualEnvio(tabla, campo, desde);
    f.kind = SelectionFilter::Kind::Between;
    f.to = hasta;
    return f;
}

}  // namespace

// The unit's condition is added whatever the mode, so a selection in Colegio mode with no bank,
// dates or coupons yields that single filter.
QList<SelectionFilter> CondicionesEnvios(const SeleccionEnvios& s)
{
    QList<SelectionFilter> filtros;
    // Courses narrow the list only when a teaching type and at least one course are chosen.
    // Without them Curso mode adds nothing and the remaining conditions decide.
    if (s.modo == SeleccionEnvios::Modo::Curso && !s.codEns.isEmpty() && !s.cursos.isEmpty()) {
        SelectionFilter f;
        // The values of a row match f.fields by position: grade, letter, teaching type. Choosing 5
        // A and 5 B gives two rows that share the type's code. Changing the order in one place
        // alone would compare a grade with a letter.
        f.kind = SelectionFilter::Kind::AnyRow;
        f.fields = {FieldRef{QStringLiteral("alu_x_cur"), QStringLiteral("num_gra")},
                    FieldRef{QStringLiteral("alu_x_cur"), QStringLiteral("let_cur")},
                    FieldRef{QStringLiteral("alu_x_cur"), QStringLiteral("cod_ens")}};
        for (const CursoEnvio& c : s.cursos)
            f.rows << QVariantList{c.grado, c.letra, s.codEns};
        filtros << f;
    } else if (s.modo == SeleccionEnvios::Modo::Personalizado) {
        // No guardian picked yet compares with empty text, and lists nothing.
        filtros << igualEnvio("apoderados", "rut_apo", s.rutApo);
    }
    if (s.banco)
        filtros << igualEnvio("fnza_cod_banco", "descripcion", *s.banco);
    if (s.fechas)
        filtros << entreEnvio("fnza_cuponeras", "fecha_gen", s.fechas->first, s.fechas->second);
    // A coupon range still set while the detail is off is ignored.
    if (s.detallado && s.cupones)
        filtros << entreEnvio("fnza_deta_cupones", "numero", s.cupones->first, s.cupones->second);
    filtros << igualEnvio("fnza_cuponeras", "colegio", s.colegio);
    return filtros;
}

InformeEnvios InformeDeEnvios(bool detallado)
{
    if (detallado)
        return {"informe_banco_detalladop", "LISTADO DE ENVÍOS DETALLADO CUPONERAS"};
    return {"informe_bancop", "LISTADO DE ENVÍOS CUPONERAS"};
}

QStringList BancosEnvios(platform::Connection& cn)
{
    return common::ValoresColumna(QStringLiteral("fnza_cod_banco"), QStringLiteral("descripcion"),
                                  QStringLiteral("ORDER BY descripcion"), {}, cn);
}

QList<QDate> FechasGeneracionEnvios(platform::Connection& cn)
{
    const platform::RecordSet rs = cn.query(QStringLiteral(
            "SELECT DISTINCT fecha_gen FROM fnza_cuponeras WHERE fecha_gen IS NOT NULL ORDER BY fecha_gen"));
    QList<QDate> fechas;
    // The query already leaves out nulls; this check also drops a value that does not convert to a
    // valid date, which would otherwise appear as an empty choice.
    for (qsizetype i = 0; i < rs.recordCount(); ++i)
        if (rs.at(i, 0).toDate().isValid())
            fechas << rs.at(i, 0).toDate();
    return fechas;
}

// The subquery stands where a table name goes, so repeated numbers are merged before the list is
// sorted. Numbers ending in 01, 02 and 01 come out as the two 01 entries, in order of full number,
// and then the 02.
std::vector<common::ItemCodigo> CuotasEnvios(platform::Connection& cn)
{
    return common::ItemsConCodigo(QStringLiteral("(SELECT DISTINCT numero FROM fnza_deta_cupones) n "
                                                 "ORDER BY RIGHT(numero, 2), numero"),
                                  QStringLiteral("RIGHT(numero, 2)"), QStringLiteral("numero"), {}, cn);
}

// Schools and annexes share one table and are told apart by the length of their code alone.
std::vector<common::ItemCodigo> ColegiosEnvios(platform::Connection& cn)
{
    return common::ItemsConCodigo(QStringLiteral("hist_cod_colegio WHERE CHAR_LENGTH(colegio) = 6 ORDER BY colegio"),
                                  QStringLiteral("nombre"), QStringLiteral("colegio"), {}, cn);
}

// The school must be given as its six-character code: a longer or shorter text equals no
// six-character prefix and gives an empty list.
std::vector<common::ItemCodigo> AnexosEnvios(platform::Connection& cn, const QString& colegio)
{
    return common::ItemsConCodigo(QStringLiteral("hist_cod_colegio WHERE CHAR_LENGTH(colegio) > 6 AND "
                                                 "LEFT(colegio, 6) = ? ORDER BY colegio"),
                                  QStringLiteral("nombre"), QStringLiteral("colegio"), {colegio}, cn);
}

// The two lookups are independent, so a unit may come back with an agreement and no account, or
// the reverse. An empty unit returns before any query.
EmpresaEnvios DatosEmpresaEnvios(platform::Connection& cn, const QString& unidad)
{
    if (unidad.isEmpty())
        return {};
    return {common::TraeDato(QStringLiteral("hist_cod_colegio"), QStringLiteral("cod_conv_bci"),
                             QStringLiteral("colegio = ?"), {unidad}, cn),
            common::TraeDato(QStringLiteral("fnza_cod_cta_cte"), QStringLiteral("cta_cte"),
                             QStringLiteral("colegio = ?"), {unidad}, cn)};
}

QStringList TiposEnsenanzaEnvios(platform::Connection& cn)
{
    return common::ValoresColumna(QStringLiteral("codigos_ensenanza"), QStringLiteral("des_ens"),
                                  QStringLiteral("ORDER BY ord_ens"), {}, cn);
}

// If several types share the description, LIMIT 1 takes one of them, with no order to say which.
QString CodigoEnsenanzaEnvios(platform::Connection& cn, const QString& descripcion)
{
    return common::TraeDato(QStringLiteral("codigos_ensenanza"), QStringLiteral("cod_ens"),
                            QStringLiteral("des_ens = ? LIMIT 1"), {descripcion}, cn);
}

// There is no DISTINCT: a grade and letter stored in several rows of the type appear once per row.
QList<CursoEnvio> CursosEnvios(platform::Connection& cn, const QString& codEns)
{
    const platform::RecordSet rs = cn.query(
            QStringLiteral("SELECT num_gra, let_cur FROM cursos WHERE cod_ens = ? ORDER BY num_gra, let_cur"), {codEns});
    QList<CursoEnvio> cursos;
    for (qsizetype i = 0; i < rs.recordCount(); ++i)
        cursos << CursoEnvio{rs.at(i, 0).toInt(), rs.at(i, 1).toString()};
    return cursos;
}

// The four searches reduce to two questions, student or guardian and RUT or surname, which fix the
// table, the compared column and the order. AlumnoApellidos with "Ro" looks in postulantes for
// first surnames beginning with "Ro"; the second surname affects the order but is not compared.
std::vector<QStringList> BuscaPersonasEnvios(platform::Connection& cn, BusquedaEnvios busqueda, const QString& texto)
{
    const bool alumno = busqueda == BusquedaEnvios::AlumnoApellidos || busqueda == BusquedaEnvios::AlumnoRut;
    const bool rut = busqueda == BusquedaEnvios::ApoderadoRut || busqueda == BusquedaEnvios::AlumnoRut;
    const QString tabla = alumno ? QStringLiteral("postulantes") : QStringLiteral("apoderados");
    // Both column lists keep the same order, names, surnames, RUT, so a caller can read a row
    // without knowing which table it came from.
    const QString campos = alumno ? QStringLiteral("nom_alu;ape_pat_alu;ape_mat_alu;ci_alu")
                                  : QStringLiteral("noms_apo;ape1_apo;ape2_apo;rut_apo");
    QString columna, orden;
    if (alumno) {
        columna = rut ? QStringLiteral("ci_alu") : QStringLiteral("ape_pat_alu");
        orden = rut ? QStringLiteral("ci_alu") : QStringLiteral("ape_pat_alu, ape_mat_alu, nom_alu");
    } else {
        columna = rut ? QStringLiteral("rut_apo") : QStringLiteral("ape1_apo");
        orden = rut ? QStringLiteral("rut_apo") : QStringLiteral("ape1_apo, ape2_apo, noms_apo");
    }
    // The '!' named here has to be the character PatronLike escapes with; otherwise a typed % or _
    // would act as a wildcard.
    return common::FilasGrilla(tabla, campos, columna + QStringLiteral(" LIKE ? ESCAPE '!' ORDER BY ") + orden,
                               {common::PatronLike(texto, common::Coincidencia::Prefijo)}, cn);
}

// Goes from the student to the guardian's RUT through the year's link, then from the RUT to the
// guardian's record. A year that is not a number ends as SinApoderado, the same as a year without
// a link.
ApoderadoEnvios ApoderadoDeAlumnoEnvios(platform::Connection& cn, const QString& agno, const QString& ciAlu)
{
    ApoderadoEnvios a;
    bool ok = false;
    // Blanks around the year are accepted, so " 2026 " gives 2026, while "2026-1" fails the
    // conversion and no query runs.
    const int anno = agno.trimmed().toInt(&ok);
    if (!ok)
        return a;
    const QString rut = common::TraeDato(QStringLiteral("apo_x_alu"), QStringLiteral("rut_apo"),
                                         QStringLiteral("agno = ? AND ci_alu = ? LIMIT 1"), {anno, ciAlu}, cn);
    if (rut.isEmpty())
        return a;
    const platform::RecordSet rs = cn.query(
            QStringLiteral("SELECT noms_apo, ape1_apo, ape2_apo, rut_apo FROM apoderados WHERE rut_apo = ? LIMIT 1"), {rut});
    // The link exists but its RUT has no record. The name and RUT stay empty, so the state alone
    // tells this case from the others.
    if (rs.isEmpty()) {
        a.estado = ApoderadoEnvios::Estado::SinFicha;
        return a;
    }
    a.estado = ApoderadoEnvios::Estado::Encontrado;
    a.nombre = rs.at(0, 0).toString() + QLatin1Char(' ') + rs.at(0, 1).toString() + QLatin1Char(' ') + rs.at(0, 2).toString();
    a.rut = rs.at(0, 3).toString();
    return a;
}

}  // namespace kalmeo::finance
