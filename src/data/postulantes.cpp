#include "data/postulantes.h"

#include "data/matriculas.h"

namespace kalmeo::data {

using platform::Connection;

qint64 AsignaJornadaPostulaciones(const QString& codJor, Connection& cn)
{
    return cn.execute(QStringLiteral("UPDATE postulaciones SET cod_jor = ? WHERE ci_alu IN (SELECT ci_alu FROM (") +
                          kActivosDeJornada + QStringLiteral(") x)"),
                      {codJor, codJor});
}

qint64 AsignaJornadaPostulantes(const QString& codJor, Connection& cn)
{
    return cn.execute(QStringLiteral("UPDATE postulantes SET cod_jor = ? WHERE ci_alu IN (SELECT ci_alu FROM (") +
                          kActivosDeJornada + QStringLiteral(") x)"),
                      {codJor, codJor});
}

qint64 MarcaPostulantesMatriculados(Connection& cn)
{
    return cn.execute(QStringLiteral("UPDATE postulantes SET matriculado_alu = 1 WHERE ci_alu IN "
                                     "(SELECT ci_alu FROM matriculas WHERE activo_alu = 'SI')"));
}

qint64 CompletaDatosFamilia(Connection& cn)
{
    return cn.execute(QStringLiteral("UPDATE postulantes SET est_pad = 'Casados', alu_viv_con = 'Los Padres', "
                                     "grupo_viv_en = 'Casa', ing_fam = '1000', sit_cas = 'Propia' "
                                     "WHERE est_pad = '' AND grupo_viv_en = '' AND sit_cas = ''"));
}

qint64 CompletaCiudadExtranjera(Connection& cn)
{
    return cn.execute(QStringLiteral("UPDATE postulantes SET ciudad_ext = 269413 WHERE ciudad_ext = ''"));
}

qint64 CompletaPaisExtranjero(Connection& cn)
{
    return cn.execute(QStringLiteral("UPDATE postulantes SET pais_ext = 'B9' WHERE pais_ext = ''"));
}

}  // namespace kalmeo::data
