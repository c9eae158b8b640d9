/*
 * Answers how far an applicant's registration has come by reading postulantes and the tables that
 * refer to it. RevisaFicha runs its tests in a fixed order and leaves at the first that fails, so
 * the step it returns implies that the earlier ones passed. The remaining functions are
 * independent lookups keyed by the applicant's RUN, apart from the report template, which depends
 * on the campus code alone. No state is kept between calls; the connection is the caller's.
 */
#include "students/admissions/inscripcion.h"

#include "common/lookups.h"

namespace kalmeo::students {

using platform::Connection;

RevisionFicha RevisaFicha(const QString& runTecleado, Connection& cn)
{
    RevisionFicha r;
    if (runTecleado.contains(QLatin1Char('\''))) {
        r.paso = RevisionFicha::RutNoValido;
        return r;
    }
    const QString run = runTecleado.trimmed();
    // A row with one of the required fields null or empty is not returned, so an incomplete
    // applicant and an unknown one both end in SinDatosAlumno.
    const platform::RecordSet alumno = cn.query(
        QStringLiteral("SELECT ci_alu, rut_mad_alu, rut_pad_alu, CONCAT_WS(' ', nom_alu, ape_pat_alu, ape_mat_alu), "
                       "v_cer_nac, v_inf_not_par, v_cer_est_ult_cur, v_fotos "
                       "FROM postulantes WHERE ci_alu = ? AND CHAR_LENGTH(nom_alu) > 0 AND CHAR_LENGTH(ape_pat_alu) > 0 "
                       "AND CHAR_LENGTH(ape_mat_alu) > 0 AND CHAR_LENGTH(cod_geo) > 0 AND CHAR_LENGTH(dire_alu) > 0 "
                       "AND CHAR_LENGTH(sex_alu) > 0 AND CHAR_LENGTH(ind_ext_alu) > 0 AND CHAR_LENGTH(fec_nacalu) > 0"),
        {run});
    if (alumno.isEmpty()) {
        r.paso = RevisionFicha::SinDatosAlumno;
        return r;
    }
    r.ciAlu = alumno.at(0, 0).toString();
    r.nombre = alumno.at(0, 3).toString();
    // QString compares case by case, while the database may match without regard to it:
    // "1234567-k" typed against "1234567-K" stored stops here.
    if (r.ciAlu.trimmed() != run) {
        r.paso = RevisionFicha::RunDistinto;
        return r;
    }
    const QString madre = alumno.at(0, 1).toString();
    const QString padre = alumno.at(0, 2).toString();
    if (madre.isEmpty() && padre.isEmpty()) {
        r.paso = RevisionFicha::SinPadres;
        return r;
    }
    // One parent found among the guardians is enough to go on; the other may be missing.
    if (common::CuentaRegistros(QStringLiteral("apoderados"), QStringLiteral("rut_apo = ? OR rut_apo = ?"),
                                {madre, padre}, cn) == 0) {
        r.paso = RevisionFicha::SinApoderadoPadre;
        return r;
    }
    if (!TieneApoderadoInscripcion(run, cn)) {
        r.paso = RevisionFicha::SinApoderadoInscripcion;
        return r;
    }
    r.paso = RevisionFicha::ConApoderado;
    r.documentosCompletos = true;
    // Columns 4 to 7 are the document marks of the query above; a single null or 0 leaves the file
    // incomplete.
    for (int c = 4; c <= 7; ++c)
        r.documentosCompletos = r.documentosCompletos && !alumno.at(0, c).isNull() && alumno.at(0, c).toLongLong() != 0;
    return r;
}

bool TieneRenuncia(const QString& run, Connection& cn)
{
    return common::ExisteRegistro(QStringLiteral("form_renuncias"), QStringLiteral("ci_alumno = ?"), {run.trimmed()},
                                  cn);
}

bool TieneApoderadoInscripcion(const QString& run, Connection& cn)
{
    return common::ExisteRegistro(QStringLiteral("apo_x_ins"), QStringLiteral("ci_alu = ?"), {run.trimmed()}, cn);
}

QString PlantillaFicha(const QString& codigoCampus)
{
    // Campus by campus, the applicant file each prints.
    struct Plantilla {
        const char* campus;
        const char* archivo;
    };
    static const Plantilla plantillas[] = {
        {"QRA001", "fichapos.rpt"}, {"QRK001", "fichapos.rpt"}, {"QRG001", "fichapos_subard.rpt"}};
    // Only the first six characters count, so "QRG001-B" prints fichapos_subard.rpt; a code
    // outside the table falls to fichapos_sub.rpt.
    for (const Plantilla& p : plantillas)
        if (codigoCampus.left(6) == QLatin1String(p.campus))
            return QString::fromLatin1(p.archivo);
    return QStringLiteral("fichapos_sub.rpt");
}

std::optional<data::MarcasDocumentos> LeeDocumentos(const QString& ciAlu, Connection& cn)
{
    const platform::RecordSet rs = cn.query(QStringLiteral("SELECT v_cer_nac, v_inf_not_par, v_cer_est_ult_cur, v_fotos, "
                                                           "ind_hermano FROM postulantes WHERE ci_alu = ?"),
                                            {ciAlu});
    if (rs.isEmpty())
        return std::nullopt;
    auto recibido = [&](int c) { return !rs.at(0, c).isNull() && rs.at(0, c).toLongLong() != 0; };
    data::MarcasDocumentos m;
    m.nacimiento = recibido(0);
    m.notas = recibido(1);
    m.ultimoCurso = recibido(2);
    m.fotos = recibido(3);
    // The sibling mark is stored as text, unlike the numeric marks before it.
    m.hermano = rs.at(0, 4).toString() == QLatin1String("SI");
    return m;
}

void GuardaDocumentos(const QString& ciAlu, const data::MarcasDocumentos& marcas, Connection& cn)
{
    if (!ciAlu.isEmpty())
        data::GuardaDocumentos(ciAlu, marcas, cn);
}

}  // namespace kalmeo::students
