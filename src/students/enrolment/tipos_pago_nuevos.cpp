/*
 * Reads the active enrolments of one teaching type, grade and shift, saves their four payment
 * flags and stages the rows for the control report. The three steps share only the list of rows:
 * the run and enrolment date read here are handed back with the flags when saving. The connection
 * comes from the caller, and each query or write goes through it.
 */
#include "students/enrolment/tipos_pago_nuevos.h"

#include "common/lookups.h"
#include "data/matriculas.h"

namespace kalmeo::students {

using platform::Connection;

ListaTiposPago AlumnosNuevos(const QString& desEns, const QString& grado, const QString& desJor, Connection& cn)
{
    // The caller passes descriptions, but the query compares codes, so both are translated first.
    const QString codJor = common::TraeDato(QStringLiteral("jornadas"), QStringLiteral("cod_jor"),
                                            QStringLiteral("des_jor = ?"), {desJor}, cn);
    const QString codEns = common::TraeDato(QStringLiteral("codigos_ensenanza"), QStringLiteral("cod_ens"),
                                            QStringLiteral("des_ens = ?"), {desEns}, cn);
    // One query: whether the student sits in a course comes with the row.
    const platform::RecordSet rs = cn.query(
        QStringLiteral("SELECT p.ci_alu, p.ape_pat_alu, p.ape_mat_alu, p.nom_alu, m.fec_mat, m.cod_jor, p.fon_alu, "
                       "m.ind_cup, m.ind_cheq, m.ind_pac, m.ind_cont, "
                       "EXISTS (SELECT 1 FROM alu_x_cur a WHERE a.ci_alu = p.ci_alu AND a.activo_alu = 'SI') "
                       "FROM postulantes p JOIN matriculas m ON m.ci_alu = p.ci_alu WHERE m.activo_alu = 'SI' "
                       "AND p.cod_ens = ? AND p.num_gra = ? AND m.cod_jor = ? "
                       "ORDER BY p.ape_pat_alu, p.ape_mat_alu, p.nom_alu, p.ci_alu"),
        {codEns, grado.toInt(), codJor});
    ListaTiposPago l;
    // Counted before the filter below: with 30 rows of which 12 have an active course place,
    // leidas is 30 and filas holds 18.
    l.leidas = static_cast<int>(rs.recordCount());
    for (qsizetype i = 0; i < rs.recordCount(); ++i) {
        if (rs.at(i, 11).toInt() != 0)
            continue;
        FilaTipoPago f;
        f.run = rs.at(i, 0).toString();
        f.nombre = (rs.at(i, 1).toString() + QStringLiteral("  ") + rs.at(i, 2).toString() + QStringLiteral("  ") +
                    rs.at(i, 3).toString())
                       .left(33);
        f.fecMat = rs.at(i, 4).toDate();
        f.codJor = rs.at(i, 5).toString();
        f.telefono = rs.at(i, 6).toString();
        // k = 0 to 3 reads columns 7 to 10 in SELECT order; column 11 is the EXISTS result.
        // Reordering the query moves the flags.
        for (int k = 0; k < 4; ++k)
            f.marcas[k] = !rs.at(i, 7 + k).isNull() && rs.at(i, 7 + k).toString() == QStringLiteral("1");
        l.filas.push_back(f);
    }
    return l;
}

void GuardaTiposPagoNuevos(const std::vector<FilaTipoPago>& filas, Connection& cn)
{
    // commit is reached only after the last row, so an exception part way leaves it uncalled.
    platform::Transaction tx(cn);
    for (const FilaTipoPago& f : filas)
        data::GuardaTiposPago(f.run, f.fecMat, f.marcas, cn);
    tx.commit();
}

CabeceraColegio LeeCabeceraColegio(Connection& cn)
{
    // The column name becomes part of the SQL text, so pass only fixed literals. Each field is
    // looked up separately.
    auto primero = [&cn](const char* campo) {
        const QString c = QString::fromLatin1(campo);
        return common::TraeDato(QStringLiteral("establecimientos"), c, c + QStringLiteral(" <> ''"), {}, cn);
    };
    return {primero("nom_est"), primero("dir_est"), primero("localidad_est")};
}

void PreparaDetalles(const std::vector<FilaTipoPago>& filas, Connection& cn)
{
    data::CreaDetallesInforme(cn);
    for (const FilaTipoPago& f : filas) {
        QVariantList v{f.run, f.nombre.isEmpty() ? QVariant() : QVariant(f.nombre),
                       f.telefono.isEmpty() ? QVariant() : QVariant(f.telefono)};
        for (bool m : f.marcas)
            v << (m ? QVariant(QStringLiteral("*")) : QVariant());
        data::AgregaDetalleInforme(v, cn);
    }
}

}  // namespace kalmeo::students
