#include "finance/ledger/plan_apoderado.h"

#include "finance/shared/codigos.h"

namespace kalmeo::finance {

using common::Pesos;

namespace {

const QString kNombreApoderado = QStringLiteral("CONCAT_WS(' ', a.ape1_apo, a.ape2_apo, a.noms_apo)");

}  // namespace

ListaAnnosCaja ListaAnnos(const QDate& hoy, int piso)
{
    ListaAnnosCaja r;
    if (hoy.year() < piso) {
        r.annos = {piso};
        return r;
    }
    for (int a = hoy.year() + 1; a >= piso; --a)
        r.annos.push_back(a);
    r.seleccion = 1;
    return r;
}

QString patronInicio(const QString& inicio)
{
    QString p;
    p.reserve(inicio.size() + 1);
    for (QChar c : inicio) {
        if (c == QLatin1Char('!') || c == QLatin1Char('%') || c == QLatin1Char('_'))
            p += QLatin1Char('!');
        p += c;
    }
    return p + QLatin1Char('%');
}

QString sqlBuscaApoderadosPorNombre()
{
    // The monthly-row test is asked of the few guardians the name leaves, one look-up of its index
    // each: as a semi-join the server would first gather the guardians of the whole book.
    return QStringLiteral("SELECT DISTINCT a.ape1_apo, a.ape2_apo, a.noms_apo FROM apoderados a "
                          "WHERE %1 LIKE ? ESCAPE '!' "
                          "AND (SELECT 1 FROM fnza_mensualidad m WHERE m.run_apo = a.rut_apo LIMIT 1) IS NOT NULL "
                          "ORDER BY a.ape1_apo, a.ape2_apo, a.noms_apo")
        .arg(kNombreApoderado);
}

QStringList BuscaApoderadosPorNombre(const QString& inicio, platform::Connection& cn)
{
    QStringList r;
    auto rs = cn.query(sqlBuscaApoderadosPorNombre(), {patronInicio(inicio)});
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        r << QStringList{rs.field(0).toString(), rs.field(1).toString(), rs.field(2).toString()}.join(QLatin1Char(' '));
    r.removeDuplicates();
    return r;
}

QStringList BuscaApoderadosPorRut(const QString& inicio, platform::Connection& cn)
{
    QStringList r;
    auto rs = cn.query(QStringLiteral("SELECT DISTINCT a.rut_apo FROM apoderados a WHERE a.rut_apo LIKE ? ESCAPE '!' "
                                      "AND (SELECT 1 FROM fnza_mensualidad m WHERE m.run_apo = a.rut_apo LIMIT 1) "
                                      "IS NOT NULL "
                                      "ORDER BY a.rut_apo"),
                       {patronInicio(inicio)});
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        r << rs.field(0).toString();
    return r;
}

QString RutApoderadoDeNombre(const QString& nombre, platform::Connection& cn)
{
    return cn.scalar(QStringLiteral("SELECT a.rut_apo FROM apoderados a WHERE %1 LIKE ? ESCAPE '!' "
                                    "ORDER BY a.ape1_apo, a.ape2_apo, a.noms_apo, a.rut_apo LIMIT 1")
                         .arg(kNombreApoderado),
                     {patronInicio(nombre)})
        .toString();
}

QString NombreApoderado(const QString& rut, platform::Connection& cn)
{
    auto rs = cn.query(QStringLiteral("SELECT a.ape1_apo, a.ape2_apo, a.noms_apo FROM apoderados a WHERE a.rut_apo = ?"),
                       {rut});
    if (rs.isEmpty())
        return {};
    return QStringList{rs.field(0).toString(), rs.field(1).toString(), rs.field(2).toString()}.join(QLatin1Char(' '));
}

std::vector<FilaMensualidadCaja> MensualidadesApoderado(const QString& rutApo, int agno, const QString& colegio,
                                                        platform::Connection& cn)
{
    std::vector<FilaMensualidadCaja> r;
    auto rs = cn.query(QStringLiteral("SELECT fech_venc, monto_mens, estado_mens FROM fnza_mensualidad "
                                      "WHERE run_apo = ? AND agno = ? AND colegio = ? "
                                      "AND estado_mens NOT IN ('nula', 'reti', 'rpto') ORDER BY fech_venc, folio_mens"),
                       {rutApo, agno, colegio});
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        FilaMensualidadCaja f;
        f.vencimiento = rs.field(0).toDate();
        f.monto = Pesos::deCampo(rs.field(1));
        f.estado = rs.field(2).toString();
        f.descEstado = TraduceEstadoMens(f.estado, cn);
        r.push_back(f);
    }
    return r;
}

std::vector<AlumnoCaja> AlumnosApoderado(const QString& rutApo, int agno, const QString& colegio,
                                         platform::Connection& cn, LetraCurso letra)
{
    std::vector<AlumnoCaja> r;
    auto rs = cn.query(QStringLiteral("SELECT d.run_alu, MIN(CONCAT_WS(' ', p.ape_pat_alu, p.ape_mat_alu, p.nom_alu)) "
                                      "FROM fnza_detalle_mensualidad d "
                                      "JOIN fnza_mensualidad m ON m.folio_mens = d.folio_mens "
                                      "LEFT JOIN postulantes p ON p.ci_alu = d.run_alu "
                                      "WHERE m.run_apo = ? AND m.agno = ? AND d.colegio = ? AND d.agno = ? "
                                      "GROUP BY d.run_alu ORDER BY d.run_alu"),
                       {rutApo, agno, colegio, agno});
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        r.push_back({rs.field(0).toString(), rs.field(1).toString(), {}});
    for (auto& a : r)
        a.curso = CursoAlumno(a.run, agno, cn, letra);
    return r;
}

QString CursoAlumno(const QString& runAlu, int agno, platform::Connection& cn, LetraCurso regla)
{
    auto rs = cn.query(QStringLiteral("SELECT m.cod_ens, c.cod_des, m.num_gra FROM matriculas m "
                                      "JOIN codigos_ensenanza c ON c.cod_ens = m.cod_ens "
                                      "WHERE m.ci_alu = ? AND m.anno_mat = ? ORDER BY m.fec_mat DESC LIMIT 1"),
                       {runAlu, agno});
    if (rs.isEmpty())
        return {};
    const qint64 t = rs.field(0).toLongLong();
    const QString d = rs.field(1).toString();
    const QString g = rs.field(2).toString();
    QString r = t == 996 ? d : g + QLatin1Char(' ') + d;
    auto letra = regla == LetraCurso::Activa
                     ? cn.query(QStringLiteral("SELECT let_cur FROM alu_x_cur WHERE ci_alu = ? AND agno = ? "
                                               "AND activo_alu = 'SI' LIMIT 1"),
                                {runAlu, agno})
                     : cn.query(QStringLiteral("SELECT let_cur FROM alu_x_cur WHERE ci_alu = ? AND fec_mat >= ? "
                                               "AND fec_mat < ? AND fec_cam = '1111-11-11' LIMIT 1"),
                                {runAlu, QDate(agno, 1, 1), QDate(agno + 1, 1, 1)});
    if (!letra.isEmpty()) {
        const QString l = letra.field(0).toString();
        r = (t == 996 || t == 10) ? d + QLatin1Char(' ') + l : g + QStringLiteral("º ") + l + QLatin1Char(' ') + d;
    }
    return r;
}

}  // namespace kalmeo::finance
