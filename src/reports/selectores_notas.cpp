/*
 * Fills the choice lists of the grade windows, where the teaching types, grades and letters depend
 * on who asks. The role from leeRolSelectores is passed to tiposEnsenanza, grados and letras; a
 * description chosen from the first list feeds the second, and the letters need a code, a grade
 * and a year. Full roles read the catalogue and course tables, while other roles see what
 * asi_x_cur_prof ties to their RUT number. The year and period lists need no database.
 */
#include "reports/selectores_notas.h"

#include "common/ajustes_protegidos.h"
#include "common/listas.h"
#include "common/lookups.h"

namespace kalmeo::reports {

const PerfilSelectores& perfilSelectores(VentanaNotas ventana)
{
    // The enum value is the row index, so the rows must keep the order of VentanaNotas; the
    // ventana field is not checked.
    static const PerfilSelectores perfiles[] = {
        {VentanaNotas::Panorama, {}, 1, true, true, true, false},
        {VentanaNotas::Cuartos, {QStringLiteral("310")}, 4, true, true, true, false},
        {VentanaNotas::Consolidado, {QStringLiteral("110"), QStringLiteral("310")}, 1, false, false, false, true},
    };
    return perfiles[static_cast<int>(ventana)];
}

bool RolSelectores::veTodos() const
{
    // The match is exact, case and hash signs included. Any other tag, an empty one too, falls
    // under the teacher rule.
    return cargo == QLatin1String("#ADM#") || cargo == QLatin1String("#UTP#") || cargo == QLatin1String("#KAL#") ||
           cargo == QLatin1String("#PJE#");
}

RolSelectores leeRolSelectores(const QString& usuario, const QString& cargo, platform::Connection& cn)
{
    const QString rut = common::TraeDato(QStringLiteral("usuarios"), QStringLiteral("rut_usu"),
                                         QStringLiteral("aut_nombre_usuario = ?"), {usuario}, cn);
    return {cargo, common::numeroRut(rut)};
}

QStringList llena_combo_anno(int annoActual)
{
    QStringList annos;
    for (int a = 2004; a <= annoActual; ++a)
        annos << QString::number(a);
    return annos;
}

std::optional<int> annoDeTexto(const QString& texto)
{
    const QString t = texto.trimmed();
    // The length test refuses "02021", which toInt would turn into 2021. Outer blanks are already
    // gone, so " 2021 " passes.
    if (t.size() != 4)
        return std::nullopt;
    bool ok = false;
    const int anno = t.toInt(&ok);
    if (!ok || anno < 1900 || anno > 2999)
        return std::nullopt;
    return anno;
}

bool regimenTresPeriodos(const QString& codigoCampus, int anno)
{
    return codigoCampus == QLatin1String("QRH001") && anno == 2021;
}

std::vector<Periodo> listaPeriodos(const QString& codigoCampus, int anno)
{
    // The prompt comes first with an empty column, so a caller must check for that before reading
    // an average. The annual entry reads nf here, not the pg used in rendimiento.h.
    std::vector<Periodo> lista{{kSeleccionePeriodo, {}}};
    if (regimenTresPeriodos(codigoCampus, anno)) {
        lista.push_back({QStringLiteral("PRIMER TRIMESTRE"), QStringLiteral("p1")});
        lista.push_back({QStringLiteral("SEGUNDO TRIMESTRE"), QStringLiteral("p2")});
        lista.push_back({QStringLiteral("TERCER TRIMESTRE"), QStringLiteral("p3")});
    } else {
        lista.push_back({QStringLiteral("PRIMER SEMESTRE"), QStringLiteral("p1")});
        lista.push_back({QStringLiteral("SEGUNDO SEMESTRE"), QStringLiteral("p2")});
    }
    lista.push_back({QStringLiteral("ANUAL"), QStringLiteral("nf")});
    return lista;
}

QString codigoEnsenanza(const QString& descripcion, platform::Connection& cn)
{
    return common::TraeDato(QStringLiteral("codigos_ensenanza"), QStringLiteral("cod_ens"), QStringLiteral("des_ens = ?"),
                            {descripcion}, cn);
}

// Both %1 places take the column name as SQL text, so it must come from code; the number is bound
// once by the caller. Dropping two characters removes the dash and check digit: "09876543-2" gives
// "09876543", then "9876543".
QString condicionRutProfesor(const QString& columna)
{
    // A teacher under 10,000,000 is stored "09876543-2": the digits before the dash, without their
    // leading zeros, against the user's number.
    return QStringLiteral("TRIM(LEADING '0' FROM LEFT(TRIM(%1), CHAR_LENGTH(TRIM(%1)) - 2)) = ?").arg(columna);
}

QStringList tiposEnsenanza(const PerfilSelectores& perfil, const RolSelectores& rol, platform::Connection& cn)
{
    if (rol.veTodos()) {
        QString donde;
        platform::Params valores;
        if (!perfil.codigosCompletos.isEmpty()) {
            QStringList marcas;
            for (const QString& codigo : perfil.codigosCompletos) {
                marcas << QStringLiteral("?");
                valores.push_back(codigo);
            }
            donde = QStringLiteral(" WHERE cod_ens IN (%1)").arg(marcas.join(QLatin1Char(',')));
        }
        // Grouping lists a description shared by several codes once, placed by its lowest ord_ens.
        // With no codes in the profile, donde stays empty and nothing is filtered.
        return common::ValoresColumna(QStringLiteral("codigos_ensenanza"), QStringLiteral("des_ens"),
                                      donde + QStringLiteral(" GROUP BY des_ens ORDER BY MIN(ord_ens), des_ens"),
                                      valores, cn);
    }
    // Without a RUT number there is nothing to match, so the list is empty and no query runs.
    if (rol.numeroRut == QLatin1String("0"))
        return {};
    return common::ValoresColumna(
        QStringLiteral("codigos_ensenanza c"), QStringLiteral("c.des_ens"),
        QStringLiteral(" WHERE c.cod_ens IN (SELECT a.cod_ens FROM asi_x_cur_prof a WHERE %1)"
                       " GROUP BY c.des_ens ORDER BY MIN(c.ord_ens), c.des_ens")
            .arg(condicionRutProfesor(QStringLiteral("a.rut_prof"))),
        {rol.numeroRut}, cn);
}

QStringList grados(const PerfilSelectores& perfil, const RolSelectores& rol, const QString& descripcion,
                   platform::Connection& cn)
{
    if (rol.veTodos()) {
        const int maximo = common::TraeDato(QStringLiteral("codigos_ensenanza"), QStringLiteral("num_gra_max"),
                                            QStringLiteral("des_ens = ?"), {descripcion}, cn)
                               .trimmed()
                               .toInt();
        QStringList lista;
        // Starting at 4, a maximum of 4 gives just "4" and a maximum of 3 gives an empty list.
        // Text that is not a number converts to 0, which also leaves the list empty.
        for (int g = perfil.gradoDesde; g <= maximo; ++g)
            lista << QString::number(g);
        return lista;
    }
    if (rol.numeroRut == QLatin1String("0"))
        return {};
    return common::ValoresColumna(QStringLiteral("asi_x_cur_prof"), QStringLiteral("DISTINCT num_gra"),
                                  QStringLiteral(" WHERE cod_ens = ? AND %1").arg(condicionRutProfesor(QStringLiteral("rut_prof"))),
                                  {codigoEnsenanza(descripcion, cn), rol.numeroRut}, cn);
}

QStringList letras(const RolSelectores& rol, const QString& codEns, int grado, int anno, platform::Connection& cn)
{
    if (rol.veTodos())
        return common::ValoresColumna(QStringLiteral("cursos"), QStringLiteral("DISTINCT let_cur"),
                                      QStringLiteral(" WHERE cod_ens = ? AND agno = ? AND num_gra = ? ORDER BY let_cur"),
                                      {codEns, anno, grado}, cn);
    if (rol.numeroRut == QLatin1String("0"))
        return {};
    // The bound values must follow the question marks: grade before year here, year before grade
    // in the query above.
    return common::ValoresColumna(
        QStringLiteral("asi_x_cur_prof"), QStringLiteral("DISTINCT let_cur"),
        QStringLiteral(" WHERE cod_ens = ? AND num_gra = ? AND agno = ? AND %1 ORDER BY let_cur")
            .arg(condicionRutProfesor(QStringLiteral("rut_prof"))),
        {codEns, grado, anno, rol.numeroRut}, cn);
}

}  // namespace kalmeo::reports
