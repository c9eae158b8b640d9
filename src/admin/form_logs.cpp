/*
 * Finds enrolled students by the start of a RUT or of a full name, turns one into the other, and
 * gathers the settings for printing a student's history. The searches share two SQL fragments, one
 * that builds the full name and one that tests for an enrolment; what the user typed goes in as
 * bound values. A name offered by the name search can be handed to the RUT lookup, which compares
 * it with the same expression. The print settings are plain data, built without touching the
 * database.
 */
#include "admin/form_logs.h"

#include "common/lookups.h"
#include "common/sql_partes.h"

namespace kalmeo::admin::eventos {

namespace {

// Used to show, to filter and to compare names. Both the order of the parts and the single spaces
// matter: rutDeNombre matches the whole text. The query around it must give postulantes the alias
// p.
const QString kNombreCompleto = QStringLiteral("CONCAT(p.ape_pat_alu, ' ', p.ape_mat_alu, ' ', p.nom_alu)");
// A test for existence, not a join, so a student enrolled in three years still gives one row.
const QString kMatriculado =
    QStringLiteral("EXISTS (SELECT 1 FROM matriculas m WHERE m.ci_alu = p.ci_alu)");

QStringList columna(platform::RecordSet rs, const QString& campo)
{
    QStringList valores;
    for (; !rs.eof(); rs.moveNext())
        valores << common::textoCampo(rs[campo]);
    return valores;
}

}  // namespace

QStringList buscaRuts(platform::Connection& cn, const QString& prefijo)
{
    return columna(cn.query(QStringLiteral("SELECT DISTINCT p.ci_alu FROM postulantes p WHERE p.ci_alu LIKE ? AND ") +
                                kMatriculado,
                            {common::prefijoLike(prefijo)}),
                   QStringLiteral("ci_alu"));
}

QStringList buscaNombres(platform::Connection& cn, const QString& prefijo)
{
    // The three name columns are selected beside the full name because DISTINCT with ORDER BY
    // calls for the sort columns in the select list on many servers. The result takes nombre
    // alone.
    return columna(cn.query(QStringLiteral("SELECT DISTINCT ") + kNombreCompleto +
                                QStringLiteral(" AS nombre, p.ape_pat_alu, p.ape_mat_alu, p.nom_alu FROM postulantes p "
                                               "WHERE ") +
                                kNombreCompleto + QStringLiteral(" LIKE ? AND ") + kMatriculado +
                                QStringLiteral(" ORDER BY p.ape_pat_alu, p.ape_mat_alu, p.nom_alu"),
                            {common::prefijoLike(prefijo)}),
                   QStringLiteral("nombre"));
}

QString nombreDeRut(platform::Connection& cn, const QString& rut)
{
    platform::RecordSet rs = cn.query(QStringLiteral("SELECT ") + kNombreCompleto +
                                          QStringLiteral(" AS nombre FROM postulantes p WHERE p.ci_alu = ? AND ") +
                                          kMatriculado + QStringLiteral(" LIMIT 1"),
                                      {rut});
    return rs.eof() ? QString() : common::textoCampo(rs[QStringLiteral("nombre")]);
}

QString rutDeNombre(platform::Connection& cn, const QString& nombre, const QString& anno)
{
    // The year is compared as a number: " 2024 " becomes 2024, and text that is not a number
    // becomes 0.
    platform::RecordSet rs = cn.query(
        QStringLiteral("SELECT p.ci_alu FROM postulantes p WHERE ") + kNombreCompleto +
            QStringLiteral(" = ? AND EXISTS (SELECT 1 FROM alu_x_cur a WHERE a.ci_alu = p.ci_alu AND a.agno = ?) LIMIT 1"),
        {nombre, anno.trimmed().toInt()});
    return rs.eof() ? QString() : common::textoCampo(rs[QStringLiteral("ci_alu")]);
}

bool esDelTercio(platform::Connection& cn, const QString& rut, const QString& anno)
{
    // Newest enrolment first, so after a change within the year the latest row decides. No
    // enrolment in that year gives false.
    platform::RecordSet rs = cn.query(QStringLiteral("SELECT tercio FROM matriculas WHERE ci_alu = ? AND anno_mat = ? "
                                                     "ORDER BY fec_mat DESC LIMIT 1"),
                                      {rut.trimmed(), anno.trimmed().toInt()});
    return !rs.eof() && common::textoCampo(rs[QStringLiteral("tercio")]) == QLatin1String("SI");
}

QString nombreCampus(platform::Connection& cn)
{
    const QString codigo = common::TraeDato(QStringLiteral("cfg"), QStringLiteral("valor"), QStringLiteral("param = ?"),
                                            {QStringLiteral("CODVQ")}, cn);
    platform::RecordSet rs =
        cn.query(QStringLiteral("SELECT nombre FROM hist_cod_colegio WHERE colegio = ?"), {codigo});
    // Falls back to the code, so the heading still says which campus it is.
    if (rs.eof())
        return codigo;
    const QString nombre = common::textoCampo(rs[QStringLiteral("nombre")]);
    // Tolvena's stored name is its long display name; its histories print the short one.
    if (nombre.contains(QStringLiteral("TOLVENA"), Qt::CaseInsensitive))
        return QStringLiteral("Tolvena");
    return nombre;
}

Impresion preparaImpresion(bool academicos, const QString& campus, const QString& nombre, const QString& rut,
                           const QString& rutaApp)
{
    Impresion i;
    // The same flag picks the template here and the filter field below. They must stay paired, as
    // each field names a table of its own history.
    i.plantilla = rutaApp + (academicos ? QStringLiteral("\\rpt\\log_alu.rpt") : QStringLiteral("\\rpt\\log_fnza.rpt"));
    // Formula fields carry their value as data: the report shows it as it stands.
    i.formulaEstablecimiento = QStringLiteral("establo = '") + campus + QLatin1Char('\'');
    i.formulaAlumno = QStringLiteral("alumno = '") + nombre + QLatin1Char('\'');
    i.campoFiltro = academicos ? QStringLiteral("{hist_vitacora_alumno.ci_alu}") : QStringLiteral("{fnza_historico_log.ci_alu}");
    i.valorFiltro = rut;
    return i;
}

}  // namespace kalmeo::admin::eventos
