#include "data/matriculas.h"

namespace kalmeo::data {

using platform::Connection;

const QString kActivosDeJornada = QStringLiteral(
    "SELECT DISTINCT a.ci_alu, a.cod_ens FROM alu_x_cur a JOIN cursos c ON c.cod_ens = a.cod_ens "
    "AND c.num_gra = a.num_gra AND c.let_cur = a.let_cur WHERE a.activo_alu = 'SI' AND c.cod_jor = ?");

qint64 AsignaJornadaMatriculas(const QString& codJor, Connection& cn)
{
    return cn.execute(QStringLiteral("UPDATE matriculas m JOIN (") + kActivosDeJornada +
                          QStringLiteral(") x ON x.ci_alu = m.ci_alu SET m.cod_jor = ?, "
                                         "m.cod_ens = x.cod_ens WHERE m.activo_alu = 'SI'"),
                      {codJor, codJor});
}

qint64 MarcaFechasCambioSinFecha(Connection& cn)
{
    return cn.execute(QStringLiteral("UPDATE alu_x_cur SET fec_cam = '1111-11-11' WHERE fec_cam = '0000-00-00'"));
}

qint64 DesconfirmaMatriculasSinFecha(int anno, Connection& cn)
{
    return cn.execute(QStringLiteral("UPDATE matriculas SET confirmado = 'NO' WHERE anno_mat = ? AND confirmado = 'SI' "
                                     "AND fec_mat_r IS NULL"),
                      {anno});
}

qint64 DesmarcaTercioMatriculas(int anno, Connection& cn)
{
    return cn.execute(QStringLiteral("UPDATE matriculas SET tercio = 'NO', tercio_por = 0 "
                                     "WHERE anno_mat = ? AND ind_beca = '0' AND ind_mbeca = '0'"),
                      {anno});
}

qint64 MarcaTercioMatricula(const QString& ciAlu, int anno, const QString& porcentaje, Connection& cn)
{
    return cn.execute(QStringLiteral("UPDATE matriculas SET tercio = 'SI', tercio_por = ? WHERE ci_alu = ? AND anno_mat = ?"),
                      {porcentaje, ciAlu, anno});
}

}  // namespace kalmeo::data
