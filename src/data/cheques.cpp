#include "data/cheques.h"

#include "data/columnas.h"

namespace kalmeo::data {

qint64 AclaraChequesVencidos(platform::Connection& cn)
{
    return cn.execute(QStringLiteral(
        "UPDATE fnza_cheques_recibidos SET estado_chq = 'clda' WHERE estado_chq = 'cart' AND chq_fecha < CURDATE()"));
}

qint64 BorraChequesMovimiento(qint64 folioMvto, platform::Connection& cn)
{
    return cn.execute(QStringLiteral("DELETE FROM fnza_chq_mvto WHERE folio_mvto = ?"), {folioMvto});
}

namespace {

struct Asignacion {
    QString columna;
    QVariant valor;
};

std::vector<Asignacion> columnas(const FilaCheque& c)
{
    std::vector<Asignacion> v{
        {QStringLiteral("banco"), cortaAColumna(c.banco, 10)},
        {QStringLiteral("cta_cte"), cortaAColumna(c.ctaCte.trimmed(), 20)},
        {QStringLiteral("chq_serie"), cortaAColumna(c.serie.trimmed(), 20)},
        {QStringLiteral("chq_numero"), cortaAColumna(c.numero.trimmed(), 20)},
        {QStringLiteral("chq_fecha"), c.fecha.isValid() ? QVariant(c.fecha) : QVariant()},
        {QStringLiteral("run_titular"), cortaAColumna(c.runTitular.trimmed(), 15)},
        {QStringLiteral("nom_titular"), cortaAColumna(c.nomTitular.trimmed(), 100)},
        {QStringLiteral("tel_titular"), cortaAColumna(c.telTitular.trimmed(), 20)},
        {QStringLiteral("monto_chq"), c.monto},
    };
    if (c.fechaInicio)
        v.push_back({QStringLiteral("chq_fecha_inicio"), c.fechaInicio->isValid() ? QVariant(*c.fechaInicio) : QVariant()});
    if (c.verificacion)
        v.push_back({QStringLiteral("verificacion"), cortaAColumna(*c.verificacion, 50)});
    if (c.bancoPlaza)
        v.push_back({QStringLiteral("banco_plaza"), cortaAColumna(*c.bancoPlaza, 100)});
    if (c.dicom)
        v.push_back({QStringLiteral("dicom"), cortaAColumna(*c.dicom, 50)});
    if (c.usuario)
        v.push_back({QStringLiteral("usuario_ingreso"), cortaAColumna(*c.usuario, 100)});
    return v;
}

}  // namespace

qint64 InsertaCheque(const FilaCheque& cheque, platform::Connection& cn)
{
    auto v = columnas(cheque);
    v.push_back({QStringLiteral("run_apo"), cortaAColumna(cheque.runApo, 15)});
    if (cheque.agno)
        v.push_back({QStringLiteral("agno"), *cheque.agno});
    QStringList nombres, marcas;
    platform::Params valores;
    for (const auto& a : v) {
        nombres << a.columna;
        marcas << QStringLiteral("?");
        valores << a.valor;
    }
    if (cheque.agno) {
        nombres << QStringLiteral("fec_ingreso");
        marcas << QStringLiteral("NOW()");
    }
    cn.execute(QStringLiteral("INSERT INTO fnza_cheques_recibidos (%1) VALUES (%2)")
                   .arg(nombres.join(QLatin1String(", ")), marcas.join(QLatin1String(", "))),
               valores);
    return cn.lastInsertId();
}

qint64 ActualizaCheque(qint64 folioChq, const FilaCheque& cheque, platform::Connection& cn)
{
    QStringList partes;
    platform::Params valores;
    for (const auto& a : columnas(cheque)) {
        partes << a.columna + QStringLiteral(" = ?");
        valores << a.valor;
    }
    valores << folioChq;
    return cn.execute(QStringLiteral("UPDATE fnza_cheques_recibidos SET %1 WHERE folio_chq = ?")
                          .arg(partes.join(QLatin1String(", "))),
                      valores);
}

qint64 EliminaCheque(qint64 folioChq, platform::Connection& cn)
{
    return cn.execute(QStringLiteral("DELETE FROM fnza_cheques_recibidos WHERE folio_chq = ? LIMIT 1"), {folioChq});
}

qint64 InsertaVinculo(qint64 folioChq, qint64 folioMvto, const QString& runApo, const QString& runAlu,
                      std::optional<qint64> monto, platform::Connection& cn)
{
    if (monto)
        return cn.execute(QStringLiteral("INSERT INTO fnza_chq_mvto (folio_chq, folio_mvto, run_apo, run_alu, monto) "
                                         "VALUES (?, ?, ?, ?, ?)"),
                          {folioChq, folioMvto, cortaAColumna(runApo.trimmed(), 15),
                           cortaAColumna(runAlu.trimmed(), 15), *monto});
    return cn.execute(QStringLiteral("INSERT INTO fnza_chq_mvto (folio_chq, folio_mvto, run_apo, run_alu) "
                                     "VALUES (?, ?, ?, ?)"),
                      {folioChq, folioMvto, cortaAColumna(runApo.trimmed(), 15), cortaAColumna(runAlu.trimmed(), 15)});
}

qint64 EliminaVinculo(qint64 folioChq, qint64 folioMvto, platform::Connection& cn)
{
    return cn.execute(QStringLiteral("DELETE FROM fnza_chq_mvto WHERE folio_chq = ? AND folio_mvto = ? LIMIT 1"),
                      {folioChq, folioMvto});
}

void ReemplazaChequesBoleta(const QString& folio, const QString& codConvBci, const QString& rutApo,
                            const std::vector<ChequeBoleta>& cheques, platform::Connection& cn)
{
    const qint64 numero = folio.toLongLong();
    cn.execute(QStringLiteral("DELETE FROM cheques_x_apo WHERE folio + 0 = ? AND cod_conv_bci = ?"),
               {numero, codConvBci});
    for (const auto& c : cheques) {
        cn.execute(
            QStringLiteral(
                "INSERT INTO cheques_x_apo (rut_apo, folio, cod_conv_bci, fecha_cobro, num_cuenta, serie_cheque, "
                "num_cheque, cod_banco, fono_cheque, prestado, rut_tit, nom_tit, monto) "
                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) "
                "ON DUPLICATE KEY UPDATE rut_apo = VALUES(rut_apo), fecha_cobro = VALUES(fecha_cobro), "
                "serie_cheque = VALUES(serie_cheque), fono_cheque = VALUES(fono_cheque), prestado = VALUES(prestado), "
                "rut_tit = VALUES(rut_tit), nom_tit = VALUES(nom_tit), monto = VALUES(monto)"),
            {cortaAColumna(rutApo.trimmed(), 15), cortaAColumna(folio, 8), cortaAColumna(codConvBci.trimmed(), 20),
             c.fechaCobro.isValid() ? QVariant(c.fechaCobro) : QVariant(), cortaAColumna(c.numCuenta, 20),
             cortaAColumna(c.serie, 10), cortaAColumna(c.numero, 10), cortaAColumna(c.codBanco, 10),
             cortaAColumna(c.fono, 20), c.prestado ? QStringLiteral("1") : QStringLiteral("0"),
             cortaAColumna(c.rutTitular, 10), cortaAColumna(c.nomTitular, 40), c.monto});
    }
    cn.execute(QStringLiteral("UPDATE boletas_auxiliar SET estado_bol = 'PC' WHERE folio_boleta = ?"), {numero});
}

}  // namespace kalmeo::data
