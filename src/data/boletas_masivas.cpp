#include "data/boletas_masivas.h"

#include "data/columnas.h"

#include <stdexcept>

namespace kalmeo::data {

using platform::Connection;

void InsertaBoletasNoImpresas(const QString& login, const QString& nombre, qint64 folioInicial, qint64 folioFinal,
                              Connection& cn)
{
    cn.execute(QStringLiteral("INSERT INTO fnza_log_boletas_no_impresas (USUARIO_LOGIN, USUARIO_NOMBRE, FOLIO_INICIAL, "
                              "FOLIO_FINAL, FECHA) VALUES (?, ?, ?, ?, NOW())"),
               {cortaAColumna(login, 100), cortaAColumna(nombre, 100), folioInicial, folioFinal});
}

void TomaBloqueo(const QString& nombre, const QString& dueno, Connection& cn)
{
    cn.execute(QStringLiteral("INSERT INTO kalmeo_bloqueos (nombre, dueno, tomado) VALUES (?, ?, NOW()) "
                              "ON DUPLICATE KEY UPDATE dueno = VALUES(dueno), tomado = VALUES(tomado)"),
               {cortaAColumna(nombre, 100), cortaAColumna(dueno, 100)});
}

qint64 CorrigeCabeceraPagos(const QString& de, const QString& a, qint64 convenio, Connection& cn)
{
    if (convenio == 0)
        return cn.execute(QStringLiteral("UPDATE pagos_bci SET cab_bol = ? WHERE cab_bol = ?"), {a, de});
    return cn.execute(QStringLiteral("UPDATE pagos_bci SET cab_bol = ? WHERE cab_bol = ? AND convenio = ?"),
                      {a, de, convenio});
}

void InsertaMandatoPAT(const MandatoPAT& m, const QString& usuario, Connection& cn)
{
    cn.execute(QStringLiteral("INSERT INTO fnza_pat (rut_apo, rut_pat, monto, fec_inicio, fec_termino, nro_tarjeta, agno, "
                              "fecha_ingreso, usuario_ingreso) VALUES (?, ?, ?, ?, ?, ?, ?, CURDATE(), ?)"),
               {m.rutApo, m.rutPat, m.monto.valor(), m.inicio, m.termino, m.tarjeta, m.agno,
                cortaAColumna(usuario, 100)});
}

qint64 ActualizaMandatoPAT(const QString& rutApo, int agno, const MandatoPAT& m, Connection& cn)
{
    return cn.execute(QStringLiteral("UPDATE fnza_pat SET rut_apo = ?, rut_pat = ?, monto = ?, fec_inicio = ?, "
                                     "fec_termino = ?, nro_tarjeta = ?, agno = ? WHERE agno = ? AND rut_apo = ?"),
                      {m.rutApo, m.rutPat, m.monto.valor(), m.inicio, m.termino, m.tarjeta, m.agno, agno, rutApo});
}

qint64 EliminaMandatoPAT(const QString& rutApo, int agno, Connection& cn)
{
    return cn.execute(QStringLiteral("DELETE FROM fnza_pat WHERE agno = ? AND rut_apo = ?"), {agno, rutApo});
}

const QStringList& TablasRutApoderado()
{
    static const QStringList tablas{
        QStringLiteral("apoderados"),   QStringLiteral("apo_x_alu"),         QStringLiteral("cup_x_apo"),
        QStringLiteral("bol_apo_x_alu"), QStringLiteral("anualidad_x_apo"),  QStringLiteral("aux_let_emi"),
        QStringLiteral("aux_men_apo_x_alu"), QStringLiteral("cheques_x_apo"), QStringLiteral("devoluciones"),
        QStringLiteral("pagos"),        QStringLiteral("cuotas_x_alu")};
    return tablas;
}

qint64 CambiaRutApoderado(const QString& tabla, const QString& actual, const QString& nuevo, Connection& cn)
{
    if (!TablasRutApoderado().contains(tabla))
        throw std::invalid_argument("CambiaRutApoderado: a table not on the list");
    return cn.execute(QStringLiteral("UPDATE %1 SET rut_apo = ? WHERE rut_apo = ?").arg(tabla), {nuevo, actual});
}

}  // namespace kalmeo::data
