/*
 * Answers the student record hub from the database: prefix searches by name and by RUN, the
 * translation between the two, the year of the last guardian link, and the staged check of one
 * record. RevisaFichaAlumno tests its steps in the order of the enum Paso and returns at the first
 * one not met, so paso alone tells the caller how far the student got. BuscaNombresFicha,
 * RunDeNombreFicha and NombreDeRunFicha build names with one shared expression, which lets a name
 * picked from the list be looked up again as text.
 */
#include "students/records/ficha_alu.h"

#include "common/lookups.h"

namespace kalmeo::students {

using platform::Connection;

namespace {

// A person's full name as the hub's lists show it.
const char* const kNombreFicha = "CONCAT_WS(' ', p.ape_pat_alu, p.ape_mat_alu, p.nom_alu)";

QStringList columnaBusquedaFicha(const platform::RecordSet& rs)
{
    QStringList lista;
    for (int i = 0; i < rs.recordCount(); ++i)
        lista << rs.at(i, 0).toString();
    return lista;
}

}  // namespace

RevisionFichaAlumno RevisaFichaAlumno(const QString& runTecleado, Connection& cn)
{
    RevisionFichaAlumno r;
    const QString run = runTecleado.trimmed();
    // One query carries all the personal-data conditions. CHAR_LENGTH of NULL is NULL, so a
    // missing value fails the same way as an empty one, while the columns tested with IS NOT NULL
    // accept whatever value is there. No row leaves paso at its initial SinDatosAlumno, without
    // telling which condition failed.
    const platform::RecordSet alumno = cn.query(
        QStringLiteral("SELECT p.ci_alu, p.rut_mad_alu, p.rut_pad_alu, CONCAT_WS(' ', p.nom_alu, p.ape_pat_alu, p.ape_mat_alu), "
                       "p.v_cer_nac, p.v_inf_not_par, p.v_cer_est_ult_cur, p.v_fotos FROM postulantes p "
                       "WHERE p.ci_alu = ? AND CHAR_LENGTH(p.nom_alu) > 0 AND CHAR_LENGTH(p.ape_pat_alu) > 0 "
                       "AND CHAR_LENGTH(p.ape_mat_alu) > 0 AND CHAR_LENGTH(p.cod_geo) > 0 AND CHAR_LENGTH(p.dire_alu) > 0 "
                       "AND CHAR_LENGTH(p.sex_alu) > 0 AND CHAR_LENGTH(p.ind_ext_alu) > 0 AND CHAR_LENGTH(p.fec_nacalu) > 0 "
                       "AND CHAR_LENGTH(p.fon_emergencia_alu) > 0 AND CHAR_LENGTH(p.contacto_emergencia_alu) > 0 "
                       "AND p.VI_Sol_Car_Esc IS NOT NULL AND p.indigena IS NOT NULL AND p.ind_embarazo IS NOT NULL "
                       "AND p.VI_FOR_EXI_REL IS NOT NULL "
                       "AND NOT EXISTS (SELECT 1 FROM apo_x_ins i WHERE i.ci_alu = p.ci_alu) LIMIT 1"),
        {run});
    if (alumno.isEmpty())
        return r;
    r.ciAlu = alumno.at(0, 0).toString();
    // The server's comparison ignores case; the hub's does not (a typed "k" is not the stored "K").
    if (r.ciAlu.trimmed() != run) {
        r.paso = RevisionFichaAlumno::RunDistinto;
        return r;
    }
    // MAX returns a row even when no enrolment matches, so the absence shows as a NULL value. With
    // matches in two years the later one is taken.
    const QVariant anno = cn.scalar(QStringLiteral("SELECT MAX(anno_mat) FROM matriculas WHERE ci_alu = ? "
                                                   "AND fec_retiro = '1111-11-11' AND activo_alu = 'SI'"),
                                    {run});
    if (anno.isNull()) {
        r.paso = RevisionFichaAlumno::NoVigente;
        return r;
    }
    r.anno = anno.toInt();
    r.nombre = alumno.at(0, 3).toString();
    const QString madre = alumno.at(0, 1).toString();
    const QString padre = alumno.at(0, 2).toString();
    // One recorded parent is enough to go on; the next step likewise accepts a guardian record for
    // either of the two.
    if (madre.isEmpty() && padre.isEmpty()) {
        r.paso = RevisionFichaAlumno::SinPadres;
        return r;
    }
    if (!common::ExisteRegistro(QStringLiteral("apoderados"), QStringLiteral("rut_apo = ? OR rut_apo = ?"),
                                {madre, padre}, cn)) {
        r.paso = RevisionFichaAlumno::SinPadreRegistrado;
        return r;
    }
    if (!common::ExisteRegistro(QStringLiteral("apo_x_alu"), QStringLiteral("ci_alu = ?"), {run}, cn)) {
        r.paso = RevisionFichaAlumno::SinApoderado;
        return r;
    }
    r.paso = RevisionFichaAlumno::Completa;
    r.documentosCompletos = true;
    // Columns 4 to 7 are the four v_ flags at the end of the SELECT list, so a column inserted
    // before them would shift what is tested. A flag that is NULL or 0 makes the documents
    // incomplete.
    for (int c = 4; c <= 7; ++c)
        r.documentosCompletos = r.documentosCompletos && !alumno.at(0, c).isNull() && alumno.at(0, c).toLongLong() != 0;
    return r;
}

QStringList BuscaNombresFicha(const QString& inicio, Connection& cn)
{
    const QString nombre = QString::fromLatin1(kNombreFicha);
    // Comparing LEFT with the typed text, instead of using LIKE, keeps "%" and "_" as plain
    // characters; that is why the text is bound twice. GROUP BY lists people of the same name
    // once, and the MINs give each group a single sort key. An empty text matches everybody
    // enrolled, up to the limit.
    return columnaBusquedaFicha(cn.query(
        QStringLiteral("SELECT %1 FROM postulantes p WHERE EXISTS (SELECT 1 FROM matriculas m WHERE m.ci_alu = p.ci_alu) "
                       "AND LEFT(%1, CHAR_LENGTH(?)) = ? GROUP BY %1 "
                       "ORDER BY MIN(p.ape_pat_alu), MIN(p.ape_mat_alu), MIN(p.nom_alu) LIMIT %2")
            .arg(nombre)
            .arg(kMaximoBusquedaFicha),
        {inicio, inicio}));
}

QStringList BuscaRunsFicha(const QString& inicio, Connection& cn)
{
    // The same prefix comparison as for names; DISTINCT is enough here because the sort key is the
    // selected column itself.
    return columnaBusquedaFicha(cn.query(
        QStringLiteral("SELECT DISTINCT p.ci_alu FROM postulantes p WHERE EXISTS (SELECT 1 FROM matriculas m "
                       "WHERE m.ci_alu = p.ci_alu) AND LEFT(p.ci_alu, CHAR_LENGTH(?)) = ? ORDER BY p.ci_alu LIMIT %1")
            .arg(kMaximoBusquedaFicha),
        {inicio, inicio}));
}

QString RunDeNombreFicha(const QString& nombre, Connection& cn)
{
    // The match is by prefix, so a longer name can match as well. Under the same surnames the
    // order puts given names "ANA" before "ANA MARIA", and the exact name wins.
    return cn
        .scalar(QStringLiteral("SELECT p.ci_alu FROM postulantes p WHERE LEFT(%1, CHAR_LENGTH(?)) = ? "
                               "ORDER BY p.ape_pat_alu, p.ape_mat_alu, p.nom_alu LIMIT 1")
                    .arg(QString::fromLatin1(kNombreFicha)),
                {nombre, nombre})
        .toString();
}

QString NombreDeRunFicha(const QString& run, Connection& cn)
{
    return cn
        .scalar(QStringLiteral("SELECT %1 FROM postulantes p WHERE p.ci_alu = ? LIMIT 1").arg(QString::fromLatin1(kNombreFicha)),
                {run})
        .toString();
}

std::optional<int> AgnoUltimaFicha(const QString& run, Connection& cn)
{
    // MAX gives NULL when the student has no link, which becomes nullopt so that it cannot be
    // mistaken for a year 0.
    const QVariant agno = cn.scalar(QStringLiteral("SELECT MAX(agno) FROM apo_x_alu WHERE ci_alu = ?"), {run.trimmed()});
    if (agno.isNull())
        return std::nullopt;
    return agno.toInt();
}

QString PlantillaFichaPersonal(const QString& codigoCampus)
{
    // Campus by campus, the personal record each prints: two campuses by their whole code, one by
    // its first six characters.
    if (codigoCampus == QLatin1String("QRA001") || codigoCampus == QLatin1String("QRK001"))
        return QStringLiteral("fichaper.rpt");
    if (codigoCampus.left(6) == QLatin1String("QRG001"))
        return QStringLiteral("fichaper_subard.rpt");
    return QStringLiteral("fichaper_sub.rpt");
}

}  // namespace kalmeo::students
