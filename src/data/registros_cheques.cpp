/*
 * Builds every statement for two cheque registers from one row type, whose flag `enmendados` picks
 * the table, the key condition and the key values. Counting, updating and deleting share the three
 * helpers that make this choice, so all three address the same rows for the same input, while the
 * insert spells out its columns per register. The count locks what it finds, so a caller that
 * decides on it between insert and update must stay in one transaction.
 */
#include "data/registros_cheques.h"

namespace kalmeo::data {

qint64 BorraEnmendadosDe(const QString& rut, platform::Connection& cn)
{
    return cn.execute(QStringLiteral("DELETE FROM fnza_enmendados WHERE rut = ?"), {rut});
}

// Matches the guardian alone, so it takes all of that guardian's cheques whatever the student,
// where EliminaRegistro needs the full key.
qint64 BorraRescatadosDe(const QString& rutApo, platform::Connection& cn)
{
    return cn.execute(QStringLiteral("DELETE FROM fnza_cheques_rescatados WHERE rut_apo = ?"), {rutApo});
}

namespace {

// The placeholders must keep the number and order of the values in claveRegistro; changing one
// without the other binds values to the wrong columns.
QString condicionRegistro(const FilaRegistro& f)
{
    return f.enmendados ? QStringLiteral("rut = ? AND cheque = ?") : QStringLiteral("rut_apo = ? AND rut = ? AND nro_chq = ?");
}

platform::Params claveRegistro(const FilaRegistro& f)
{
    return f.enmendados ? platform::Params{f.rut, f.cheque} : platform::Params{f.rutApo, f.rut, f.cheque};
}

QString tablaRegistro(const FilaRegistro& f)
{
    return f.enmendados ? QStringLiteral("fnza_enmendados") : QStringLiteral("fnza_cheques_rescatados");
}

}  // namespace

qint64 CuentaRegistro(const FilaRegistro& f, platform::Connection& cn)
{
    return cn.query(QStringLiteral("SELECT 1 FROM %1 WHERE %2 FOR UPDATE").arg(tablaRegistro(f), condicionRegistro(f)),
                    claveRegistro(f))
        .recordCount();
}

void InsertaRegistro(const FilaRegistro& f, platform::Connection& cn)
{
    // The registers store different parts of the row: `agno` goes to `agno_entrega` for a rescued
    // cheque, whose amount, due date and state are not written.
    if (f.enmendados)
        cn.execute(QStringLiteral("INSERT INTO fnza_enmendados (rut, titular, cheque, monto, banco, dia_venc, mes_venc, "
                                  "agno_venc, motivo, rut_apo, agno, estado) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                   {f.rut, f.titular, f.cheque, f.monto, f.banco, f.diaVenc, f.mesVenc, f.agnoVenc, f.motivo, f.rutApo,
                    f.agno, f.estado});
    else
        cn.execute(QStringLiteral("INSERT INTO fnza_cheques_rescatados (rut_apo, titular, rut, motivo, nro_chq, banco, "
                                  "cuenta, agno_entrega) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                   {f.rutApo, f.titular, f.rut, f.motivo, f.cheque, f.banco, f.cuenta, f.agno});
}

qint64 ActualizaRegistro(const FilaRegistro& f, platform::Connection& cn)
{
    if (f.enmendados) {
        platform::Params v{f.titular, f.monto, f.banco, f.diaVenc, f.mesVenc, f.agnoVenc, f.motivo, f.rutApo, f.agno, f.estado};
        // Values are bound by position, so the key goes after the SET values, as WHERE follows
        // SET.
        v.append(claveRegistro(f));
        return cn.execute(QStringLiteral("UPDATE fnza_enmendados SET titular = ?, monto = ?, banco = ?, dia_venc = ?, "
                                         "mes_venc = ?, agno_venc = ?, motivo = ?, rut_apo = ?, agno = ?, estado = ? WHERE ") +
                              condicionRegistro(f),
                          v);
    }
    // `rut_apo` is part of this register's key and so is not set here, while the amended
    // register's key leaves it out and its update can change it.
    platform::Params v{f.titular, f.banco, f.cuenta, f.agno, f.motivo};
    v.append(claveRegistro(f));
    return cn.execute(QStringLiteral("UPDATE fnza_cheques_rescatados SET titular = ?, banco = ?, cuenta = ?, "
                                     "agno_entrega = ?, motivo = ? WHERE ") +
                          condicionRegistro(f),
                      v);
}

qint64 EliminaRegistro(const FilaRegistro& f, platform::Connection& cn)
{
    return cn.execute(QStringLiteral("DELETE FROM %1 WHERE %2").arg(tablaRegistro(f), condicionRegistro(f)),
                      claveRegistro(f));
}

}  // namespace kalmeo::data
