/*
 * Keeps the cheques received from guardians, their links to payment movements and a payment slip's
 * cheques, and builds the work tables of the linked-cheques report. Inserting and updating a
 * cheque share one list of columns and values, in which optional fields appear only when given.
 * The folio that InsertaCheque returns is what the link functions then tie to a movement. No
 * function here opens a transaction, so the locks of the guardian's read and the steps of a
 * replacement hold together only inside the caller's.
 */
#include "data/cheques.h"

#include "data/columnas.h"
#include "platform/marcas_sql.h"

#include <QSet>
#include <QStringList>

#include <map>

namespace kalmeo::data {

// A cheque dated yesterday passes from 'cart' to 'clda'; one dated today waits until tomorrow, and
// one without a date stays, as its comparison is not true. The day is the server's. Running it
// again on the same day finds only cheques that came in since.
qint64 AclaraChequesVencidos(platform::Connection& cn)
{
    return cn.execute(QStringLiteral(
        "UPDATE fnza_cheques_recibidos SET estado_chq = 'clda' WHERE estado_chq = 'cart' AND chq_fecha < CURDATE()"));
}

std::vector<ChequeDeApoderado> BloqueaChequesApoderado(const QString& runApo, int agno, platform::Connection& cn)
{
    // The cheques locked first, then their links read under a shared lock, in one statement.
    const platform::RecordSet rs = cn.query(
        QStringLiteral("(SELECT 'c', folio_chq, chq_serie, chq_numero FROM fnza_cheques_recibidos WHERE agno = ? "
                       "AND run_apo = ? ORDER BY folio_chq FOR UPDATE) UNION ALL (SELECT DISTINCT 'v', v.folio_chq, "
                       "v.run_alu, NULL FROM fnza_chq_mvto v JOIN fnza_cheques_recibidos c ON c.folio_chq = v.folio_chq "
                       "WHERE c.agno = ? AND c.run_apo = ? ORDER BY 2, 3 LOCK IN SHARE MODE)"),
        {agno, runApo, agno, runApo});
    // In folio order, whatever order the union gives its parts' rows in.
    std::map<qint64, ChequeDeApoderado> porFolio;
    // All the 'c' rows are taken before any 'v' row, so a link finds its cheque even if it comes
    // earlier in the result.
    for (qsizetype i = 0; i < rs.recordCount(); ++i) {
        const qint64 folio = rs.at(i, 1).toLongLong();
        if (rs.at(i, 0).toString() == QLatin1String("c"))
            porFolio[folio] = {folio, rs.at(i, 2).toString(), rs.at(i, 3).toString(), {}};
    }
    for (qsizetype i = 0; i < rs.recordCount(); ++i) {
        // Searched with find, as operator[] would create an empty cheque for a link whose cheque
        // is not in the first part. A cheque with no links keeps an empty list of students.
        const auto ch = porFolio.find(rs.at(i, 1).toLongLong());
        if (rs.at(i, 0).toString() == QLatin1String("v") && ch != porFolio.end())
            ch->second.alumnos << rs.at(i, 2).toString().trimmed();
    }
    std::vector<ChequeDeApoderado> r;
    for (auto& [folio, ch] : porFolio)
        r.push_back(std::move(ch));
    return r;
}

qint64 TraspasaCheques(const std::vector<qint64>& folios, const QString& runNuevo, platform::Connection& cn)
{
    // An empty list would make `IN ()`, which is not valid SQL.
    if (folios.empty())
        return 0;
    // The new run goes first because SET comes before IN in the statement: three folios make four
    // values for one mark plus three.
    platform::Params p{runNuevo};
    for (qint64 f : folios)
        p << f;
    return cn.execute(QStringLiteral("UPDATE fnza_cheques_recibidos SET run_apo = ? WHERE folio_chq IN (%1)")
                          .arg(platform::marcasSql(qsizetype(folios.size()))),
                      p);
}

// Takes movement folios, not cheque folios: every link of those movements goes, whichever cheque
// it belongs to, and the cheques' own rows are not named.
qint64 BorraChequesMovimientos(const std::vector<qint64>& folios, platform::Connection& cn)
{
    if (folios.empty())
        return 0;
    platform::Params p;
    for (qint64 f : folios)
        p << f;
    return cn.execute(QStringLiteral("DELETE FROM fnza_chq_mvto WHERE folio_mvto IN (%1)")
                          .arg(platform::marcasSql(qsizetype(folios.size()))),
                      p);
}

namespace {

// A column and the value bound to it. The column name is joined into the SQL text, so it must come
// from a literal in the code, never from input.
struct Asignacion {
    QString columna;
    QVariant valor;
};

// The cheque's account, series, number, holder and the principal window's three texts are typed:
// as they are, never cut.
std::vector<Asignacion> columnasCheque(const FilaCheque& c)
{
    // These nine columns are in every insert and update. An invalid date is stored as NULL, so
    // updating with a blank date clears the stored one.
    std::vector<Asignacion> v{
        {QStringLiteral("banco"), cortaAColumna(c.banco, 10)},
        {QStringLiteral("cta_cte"), c.ctaCte.trimmed()},
        {QStringLiteral("chq_serie"), c.serie.trimmed()},
        {QStringLiteral("chq_numero"), c.numero.trimmed()},
        {QStringLiteral("chq_fecha"), c.fecha.isValid() ? QVariant(c.fecha) : QVariant()},
        {QStringLiteral("run_titular"), c.runTitular.trimmed()},
        {QStringLiteral("nom_titular"), c.nomTitular.trimmed()},
        {QStringLiteral("tel_titular"), c.telTitular.trimmed()},
        {QStringLiteral("monto_chq"), c.monto},
    };
    // Three cases: no value leaves the column out, an invalid date writes NULL, and a valid one is
    // stored. Left out, the column keeps its value on an update and takes its default on an
    // insert. The optional fields below follow the same rule for absence.
    if (c.fechaInicio)
        v.push_back({QStringLiteral("chq_fecha_inicio"), c.fechaInicio->isValid() ? QVariant(*c.fechaInicio) : QVariant()});
    if (c.verificacion)
        v.push_back({QStringLiteral("verificacion"), *c.verificacion});
    if (c.bancoPlaza)
        v.push_back({QStringLiteral("banco_plaza"), *c.bancoPlaza});
    if (c.dicom)
        v.push_back({QStringLiteral("dicom"), *c.dicom});
    if (c.usuario)
        v.push_back({QStringLiteral("usuario_ingreso"), cortaAColumna(*c.usuario, 100)});
    return v;
}

}  // namespace

// The guardian and the year are added here and not in the shared list, so ActualizaCheque cannot
// change either; the guardian is changed by TraspasaCheques or CambiaRunApoderadoCheques.
qint64 InsertaCheque(const FilaCheque& cheque, platform::Connection& cn)
{
    auto v = columnasCheque(cheque);
    v.push_back({QStringLiteral("run_apo"), cortaAColumna(cheque.runApo, 15)});
    if (cheque.agno)
        v.push_back({QStringLiteral("agno"), *cheque.agno});
    QStringList nombres, marcas;
    platform::Params valores;
    // Names, marks and values are filled in the same pass, so each mark lines up with its column.
    for (const auto& a : v) {
        nombres << a.columna;
        marcas << QStringLiteral("?");
        valores << a.valor;
    }
    // NOW() is written as SQL text in place of a mark, so it adds nothing to `valores`. The entry
    // time is set only when the cheque comes with its year.
    if (cheque.agno) {
        nombres << QStringLiteral("fec_ingreso");
        marcas << QStringLiteral("NOW()");
    }
    cn.execute(QStringLiteral("INSERT INTO fnza_cheques_recibidos (%1) VALUES (%2)")
                   .arg(nombres.join(QLatin1String(", ")), marcas.join(QLatin1String(", "))),
               valores);
    // The id belongs to the connection's last insert, so it must be read before anything else is
    // inserted on it.
    return cn.lastInsertId();
}

qint64 ActualizaCheque(qint64 folioChq, const FilaCheque& cheque, platform::Connection& cn)
{
    QStringList partes;
    platform::Params valores;
    for (const auto& a : columnasCheque(cheque)) {
        partes << a.columna + QStringLiteral(" = ?");
        valores << a.valor;
    }
    // The folio goes after all the assignments, for the WHERE's mark.
    valores << folioChq;
    return cn.execute(QStringLiteral("UPDATE fnza_cheques_recibidos SET %1 WHERE folio_chq = ?")
                          .arg(partes.join(QLatin1String(", "))),
                      valores);
}

// Names only the cheque's own row; its links have their own deletes, EliminaVinculo and
// BorraChequesMovimientos.
qint64 EliminaCheque(qint64 folioChq, platform::Connection& cn)
{
    return cn.execute(QStringLiteral("DELETE FROM fnza_cheques_recibidos WHERE folio_chq = ? LIMIT 1"), {folioChq});
}

// Without an amount the column is left out and takes its default, which differs from passing 0,
// stored as 0. It matters to the linked-cheques report, which keeps a movement only when the
// student's link amounts on it add up to more than 0.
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

void InsertaVinculos(const std::vector<VinculoNuevo>& vinculos, platform::Connection& cn)
{
    // A run's links are a few: one statement, with no savepoint of its own as a batch in slices takes.
    platform::Params valores;
    // Groups and values grow together: two links make two groups and ten values.
    QStringList grupos;
    for (const VinculoNuevo& v : vinculos) {
        valores << v.folioChq << v.folioMvto << cortaAColumna(v.runApo.trimmed(), 15)
                << cortaAColumna(v.runAlu.trimmed(), 15) << v.monto;
        grupos << QStringLiteral("(?, ?, ?, ?, ?)");
    }
    if (!grupos.isEmpty())
        cn.execute(QStringLiteral("INSERT INTO fnza_chq_mvto (folio_chq, folio_mvto, run_apo, run_alu, monto) VALUES ") +
                       grupos.join(QStringLiteral(", ")),
                   valores);
}

// Both folios are needed: a movement may be paid by several cheques, and the links of the others
// stay.
qint64 EliminaVinculo(qint64 folioChq, qint64 folioMvto, platform::Connection& cn)
{
    return cn.execute(QStringLiteral("DELETE FROM fnza_chq_mvto WHERE folio_chq = ? AND folio_mvto = ? LIMIT 1"),
                      {folioChq, folioMvto});
}

// Replaces a slip's cheques by deleting them and writing the list given, so one missing from the
// list disappears. An empty list only deletes, and the slip's state is still set at the end.
// Callers need a transaction around it, or a failed insert would leave the slip without its
// earlier cheques.
void ReemplazaChequesBoleta(const QString& folio, const QString& codConvBci, const QString& rutApo,
                            const std::vector<ChequeBoleta>& cheques, platform::Connection& cn)
{
    // The folio read as a number without asking the server to convert text ("00000123", "123"):
    // the stored text without its leading zeros against the number's digits.
    const qint64 numero = folio.trimmed().toLongLong();
    // Text that is not a number reads as 0 and gives "0", which no stored folio equals once its
    // leading zeros are removed, so the delete then matches nothing.
    const QString digitos = QString::number(numero);
    // Cut once and used by both the delete and the inserts, so the two work on the same agreement
    // code.
    const QString convenio = cortaAColumna(codConvBci.trimmed(), 20);
    // The window never shows a cheque whose bank is not in `bancos`, so it cannot write it back:
    // such a cheque is left as it is.
    cn.execute(QStringLiteral("DELETE FROM cheques_x_apo WHERE TRIM(LEADING '0' FROM TRIM(folio)) = ? AND cod_conv_bci = ? "
                              "AND EXISTS (SELECT 1 FROM bancos b WHERE b.cod_banco = cheques_x_apo.cod_banco)"),
               {digitos, convenio});
    // Prepared once and run for each cheque. The update clause covers a row that the delete left
    // in place or a cheque repeated in the list, where the last one wins. Folio, agreement,
    // account, cheque number and bank are not in that clause and keep their stored values.
    platform::PreparedStatement inserta(
        cn, QStringLiteral(
                "INSERT INTO cheques_x_apo (rut_apo, folio, cod_conv_bci, fecha_cobro, num_cuenta, serie_cheque, "
                "num_cheque, cod_banco, fono_cheque, prestado, rut_tit, nom_tit, monto) "
                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) "
                "ON DUPLICATE KEY UPDATE rut_apo = VALUES(rut_apo), fecha_cobro = VALUES(fecha_cobro), "
                "serie_cheque = VALUES(serie_cheque), fono_cheque = VALUES(fono_cheque), prestado = VALUES(prestado), "
                "rut_tit = VALUES(rut_tit), nom_tit = VALUES(nom_tit), monto = VALUES(monto)"));
    // The account, series, number and holder are typed: as they are, never cut.
    for (const auto& c : cheques)
        inserta.execute({cortaAColumna(rutApo.trimmed(), 15), cortaAColumna(folio, 8), convenio,
                         c.fechaCobro.isValid() ? QVariant(c.fechaCobro) : QVariant(), c.numCuenta, c.serie, c.numero,
                         cortaAColumna(c.codBanco, 10), c.fono, c.prestado ? QStringLiteral("1") : QStringLiteral("0"),
                         c.rutTitular, c.nomTitular, c.monto});
    // The slip is found by the number itself, not by its padded text.
    cn.execute(QStringLiteral("UPDATE boletas_auxiliar SET estado_bol = 'PC' WHERE folio_boleta = ?"), {numero});
}

// The linked-cheques report's work tables, temporary on this connection: one row per link of a
// cheque movement of the student and year (a movement paid by two cheques brings both), then one per
// distinct cheque, with the course written in.
void ArmaTablasChequesVinculados(const QString& runAlumno, int agno, platform::Connection& cn)
{
    // The connection may still hold the tables of an earlier report. TEMPORARY in the DROP keeps
    // it from touching a permanent table of the same name.
    cn.execute(QStringLiteral("DROP TEMPORARY TABLE IF EXISTS temp_vinculacion_cheques_2"));
    // `m` has one row per movement, as DISTINCT removes the repeats of one that pays several fees.
    // `v` has one row per movement and cheque, but its `monto` is the total of the student's links
    // on the movement: cheques of 30000 and 20000 give two rows of 50000 each. The bank and
    // guardian tests sit in the ON of a LEFT JOIN, so a cheque failing them leaves its columns
    // NULL and the row stays. The marks are student, year, student, student.
    cn.execute(QStringLiteral(
                   "CREATE TEMPORARY TABLE temp_vinculacion_cheques_2 ENGINE=InnoDB "
                   "SELECT m.folio_mvto, v.folio_chq, m.run_alu, m.fech_venc_cptos, m.monto_pago, v.monto, m.fech_pago, "
                   "  v.run_apo, CONCAT_WS(' ', p.ape_pat_alu, p.ape_mat_alu, p.nom_alu) AS alumno, "
                   "  IF(c.chq_serie = '0', '', c.chq_serie) AS chq_serie, c.chq_numero, c.cta_cte, c.chq_fecha, "
                   "  c.run_titular, c.nom_titular, c.tel_titular, c.monto_chq, c.verificacion, c.banco_plaza, c.banco, "
                   "  b.descripcion, CONCAT_WS(' ', a.ape1_apo, a.ape2_apo, a.noms_apo) AS Apoderado, "
                   "  a.fon_c_apo AS Telefono, a.cel_apo AS celular, CAST('123456789123456789' AS CHAR(40)) AS curso "
                   "FROM (SELECT DISTINCT mm.folio_mvto, mm.fech_venc_cptos, mm.monto_pago, mm.fech_pago, dm.run_alu "
                   "      FROM fnza_movimientos_mensualidad mm "
                   "      JOIN fnza_dtll_mvto dd ON dd.folio_mvto = mm.folio_mvto "
                   "      JOIN fnza_detalle_mensualidad dm ON dm.folio_dtll = dd.folio_dtll "
                   "      WHERE mm.tipo_pago = 'chqe' AND mm.estado_pago <> 'nula' AND mm.monto_pago > 0 "
                   "        AND dm.run_alu = ? AND dm.agno = ?) m "
                   "JOIN (SELECT l.folio_mvto, l.folio_chq, MIN(l.run_apo) AS run_apo, "
                   "        (SELECT SUM(t.monto) FROM fnza_chq_mvto t WHERE t.folio_mvto = l.folio_mvto AND t.run_alu = ?) "
                   "          AS monto "
                   "      FROM fnza_chq_mvto l WHERE l.run_alu = ? GROUP BY l.folio_mvto, l.folio_chq) v "
                   "  ON v.folio_mvto = m.folio_mvto AND v.monto > 0 "
                   "LEFT JOIN postulantes p ON p.ci_alu = m.run_alu "
                   "LEFT JOIN fnza_cheques_recibidos c ON c.folio_chq = v.folio_chq "
                   "  AND EXISTS (SELECT 1 FROM fnza_cod_banco b2 WHERE b2.banco = c.banco) "
                   "  AND EXISTS (SELECT 1 FROM apoderados a2 WHERE a2.rut_apo = c.run_apo) "
                   "LEFT JOIN fnza_cod_banco b ON b.banco = c.banco "
                   "LEFT JOIN apoderados a ON a.rut_apo = c.run_apo"),
               {runAlumno, agno, runAlumno, runAlumno});
    cn.execute(QStringLiteral("DROP TEMPORARY TABLE IF EXISTS temp_vinculacion_cheques"));
    // A temporary table cannot be read twice in one statement: one row per cheque (holder, account,
    // series, number), the one of its lowest movement folio, is copied row by row.
    cn.execute(QStringLiteral("CREATE TEMPORARY TABLE temp_vinculacion_cheques ENGINE=InnoDB "
                              "SELECT * FROM temp_vinculacion_cheques_2 WHERE 1 = 0"));
    // This order decides which row of a repeated cheque is kept: the first seen, with the lowest
    // movement and then the lowest cheque folio.
    const auto filas = cn.query(QStringLiteral(
        "SELECT folio_mvto, folio_chq, run_titular, cta_cte, chq_serie, chq_numero FROM temp_vinculacion_cheques_2 "
        "ORDER BY folio_mvto, folio_chq"));
    QSet<QString> vistos;
    for (qsizetype i = 0; i < filas.recordCount(); ++i) {
        QStringList clave;
        // Columns 2 to 5 are the holder, account, series and number. NULL gets a text of its own,
        // so it is not taken for an empty value; rows whose cheque columns are all NULL share one
        // key and leave a single row.
        for (int c = 2; c < 6; ++c)
            clave << (filas.at(i, c).isNull() ? QStringLiteral("\\N") : filas.at(i, c).toString());
        // The separator keeps neighbouring values apart: "1" and "23" would otherwise give the
        // same key as "12" and "3".
        if (vistos.contains(clave.join(QChar(0x1f))))
            continue;
        vistos.insert(clave.join(QChar(0x1f)));
        // Movement and cheque together pick the row, as the links were grouped by that pair. Only
        // the first table is read here, so neither is opened twice.
        cn.execute(QStringLiteral("INSERT INTO temp_vinculacion_cheques SELECT * FROM temp_vinculacion_cheques_2 "
                                  "WHERE folio_mvto = ? AND folio_chq = ?"),
                   {filas.at(i, 0).toLongLong(), filas.at(i, 1).toLongLong()});
    }
    // The course is the one the student is active in that year. CONCAT_WS skips a NULL letter,
    // where CONCAT would make the whole text NULL.
    cn.execute(QStringLiteral(
                   "UPDATE temp_vinculacion_cheques t "
                   "JOIN alu_x_cur x ON x.ci_alu = t.run_alu AND x.agno = ? AND x.activo_alu = 'SI' "
                   "JOIN codigos_ensenanza e ON e.cod_ens = x.cod_ens "
                   "SET t.curso = CONCAT_WS(' ', x.num_gra, x.let_cur, e.des_ens_abrev)"),
               {agno});
    // Must come after the course update: a row still holding the placeholder found no active
    // course. The placeholder's CAST to CHAR(40) also set the column's width when the table was
    // created from the SELECT, leaving room for the course text.
    cn.execute(QStringLiteral("UPDATE temp_vinculacion_cheques SET curso = '' WHERE curso = '123456789123456789'"));

}

// Moves every cheque under the old run, in all years, where TraspasaCheques moves only the folios
// it is given. The run kept in the links of `fnza_chq_mvto` is not part of this statement.
qint64 CambiaRunApoderadoCheques(const QString& rutViejo, const QString& rutNuevo, platform::Connection& cn)
{
    return cn.execute(QStringLiteral("UPDATE fnza_cheques_recibidos SET run_apo = ? WHERE run_apo = ?"), {rutNuevo, rutViejo});
}

}  // namespace kalmeo::data
