/*
 * Supplies the course lists: the settings of the course selector, the query for a chosen course's
 * active students with their guardians, and what is needed to present the result. A selector
 * choice is converted to a CursoLista, which AlumnosPorCurso turns into bound values. The column
 * helpers then work on the returned set, and the titles are looked up by the aliases given in that
 * query, so an alias and its title entry must change together.
 */
#include "support/listas_curso.h"

namespace kalmeo::support {

// The first year is the caller's; the other settings are fixed.
common::PerfilSelectorCurso PerfilSelectorCursoListas(int primerAgno)
{
    common::PerfilSelectorCurso p;
    p.primerAgno = primerAgno;
    p.prefijoNumero = QString();
    p.letraInicial = false;
    p.letraInmediata = true;
    p.letraSegunListas = true;
    return p;
}

CursoLista CursoDelSelector(const common::CursoSelector& c)
{
    // The values are matched by position, so this order has to follow that of CursoLista.
    return {c.agno, c.codEns, c.numGra, c.letra};
}

// The codes are compared as text, so "010" matches with its leading zero and "10" would give
// "Otro".
QString NombreEnsenanzaLista(const QString& codEns)
{
    static const std::pair<const char*, const char*> listasCursoNombres[] = {
        {"111", "PlayGroup"}, {"996", "Pre-Kinder"}, {"010", "Kinder"}, {"110", "Basico"}, {"310", "Media"}};
    for (const auto& [codigo, nombre] : listasCursoNombres)
        if (codEns == QLatin1String(codigo))
            return QString::fromLatin1(nombre);
    return QStringLiteral("Otro");
}

// One row per student and guardian link of the course's year: two guardians give two rows, and a
// student without a link that year is absent. The communes are joined outer, so an unknown code
// leaves the cell null and keeps the row.
platform::RecordSet AlumnosPorCurso(const CursoLista& curso, platform::Connection& cn)
{
    const QString nombre = NombreEnsenanzaLista(curso.codEns);
    // The teaching name fills the first placeholder, inside the SELECT list, so it is bound ahead
    // of the filters. Grade 1, letter A and code 110 give "1 A Basico".
    return cn.query(
        QStringLiteral(
            "SELECT CONCAT(x.num_gra, ' ', x.let_cur, ' ', ?) AS curso, x.ci_alu AS rut_alumno, "
            "CONCAT(p.ape_pat_alu, ' ', p.ape_mat_alu, ' ', p.nom_alu) AS alumno, "
            "p.fec_nacalu AS fecha_nacimiento, p.dire_alu AS direccion_alumno, "
            "ga.comuna AS comuna, p.fon_alu AS telefono_alumno, p.email_alu AS correo_alumno, "
            "aa.rut_apo AS rut_apoderado, CONCAT(a.ape1_apo, ' ', a.ape2_apo, ' ', a.noms_apo) AS Apoderado, "
            "a.dir_apo AS direccion_apoderado, gp.comuna AS Comuna, a.fon_c_apo AS telefono_apoderado, "
            "a.cel_apo AS celular_apoderado, a.empresa_fon AS telefono_empresa, "
            "a.telefono_adicional_1 AS telefono_adicional_1, a.telefono_adicional_2 AS telefono_adicional_2, "
            "a.email AS correo_apoderado "
            "FROM alu_x_cur x "
            "JOIN postulantes p ON p.ci_alu = x.ci_alu "
            "JOIN apo_x_alu aa ON aa.ci_alu = x.ci_alu AND aa.agno = x.agno "
            "JOIN apoderados a ON a.rut_apo = aa.rut_apo "
            "LEFT JOIN codigos__geograficos ga ON ga.cod_geo = p.cod_geo "
            "LEFT JOIN codigos__geograficos gp ON gp.cod_geo = a.comuna_apo "
            "WHERE x.agno = ? AND x.cod_ens = ? AND x.num_gra = ? AND x.let_cur = ? AND x.activo_alu = ? "
            "ORDER BY alumno, x.ci_alu, aa.rut_apo"),
        {nombre, curso.agno, curso.codEns, curso.numGra, curso.letra,
         QStringLiteral("SI")});
}

// Positions count from 0 and come from the column's kind, not from its cells.
QList<int> ColumnasTextoLista(const platform::RecordSet& filas)
{
    QList<int> texto;
    for (int c = 0; c < filas.columnCount(); ++c)
        if (filas.columnKind(c) == platform::ColumnKind::Text)
            texto << c;
    return texto;
}

QList<int> ColumnasFechaLista(const platform::RecordSet& filas)
{
    QList<int> fechas;
    for (int c = 0; c < filas.columnCount(); ++c)
        if (filas.columnKind(c) == platform::ColumnKind::Date)
            fechas << c;
    return fechas;
}

QString TituloColumnaLista(const QString& campo)
{
    // The list's two communes share a name: the guardian's is the capitalised one.
    static const std::pair<const char*, const char*> titulos[] = {
        {"curso", "CURSO"},
        {"rut_alumno", "RUT ALUMNO"},
        {"alumno", "ALUMNO"},
        {"fecha_nacimiento", "FECHA NACIMIENTO"},
        {"direccion_alumno", "DIRECCIÓN ALUMNO"},
        {"comuna", "COMUNA"},
        {"telefono_alumno", "TELÉFONO ALUMNO"},
        {"correo_alumno", "CORREO ALUMNO"},
        {"rut_apoderado", "RUT APODERADO"},
        {"Apoderado", "APODERADO"},
        {"direccion_apoderado", "DIRECCIÓN APODERADO"},
        {"Comuna", "COMUNA APODERADO"},
        {"telefono_apoderado", "TELÉFONO APODERADO"},
        {"celular_apoderado", "CELULAR APODERADO"},
        {"telefono_empresa", "TELÉFONO EMPRESA"},
        {"telefono_adicional_1", "TELÉFONO ADICIONAL 1"},
        {"telefono_adicional_2", "TELÉFONO ADICIONAL 2"},
        {"correo_apoderado", "CORREO APODERADO"},
    };
    // The comparison must stay case-sensitive, or "Comuna" would match the earlier "comuna" and
    // lose its guardian title. Titles are read as UTF-8 because of their accents.
    for (const auto& [nombre, titulo] : titulos)
        if (campo == QLatin1String(nombre))
            return QString::fromUtf8(titulo);
    // A column without an entry still gets a heading: "otro_campo" becomes "OTRO_CAMPO",
    // underscore kept.
    return campo.toUpper();
}

}  // namespace kalmeo::support
