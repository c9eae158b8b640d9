/*
 * Reduces a working table of cheques to one row for each group. A profile names the table, the
 * columns that form a group, the columns carried over and the order that picks the row to keep;
 * Reagrupa turns it into SQL. Amounts are not added up: the row kept has its own values and the
 * rest of its group is dropped.
 */
#include "data/reagrupa_cheques.h"

namespace kalmeo::data {

namespace {

// What remains serves as both the INSERT and the SELECT list of Reagrupa, so a column left out is
// not carried over and takes its default in the rewritten rows.
QStringList columnasFlujoSin(const QStringList& fuera)
{
    QStringList c{QStringLiteral("cta_cte"),       QStringLiteral("folio_chq"),      QStringLiteral("folio_mvto"),
                  QStringLiteral("dia_cobro"),     QStringLiteral("monto_cheque"),   QStringLiteral("banco"),
                  QStringLiteral("numero_cheque"), QStringLiteral("rut_titular"),    QStringLiteral("nombre_titular"),
                  QStringLiteral("fono_titular"),  QStringLiteral("run_alu"),        QStringLiteral("nom_alu"),
                  QStringLiteral("curso"),         QStringLiteral("cont_chq_dia"),   QStringLiteral("acum_chq_dia"),
                  QStringLiteral("cont_chq_tot"),  QStringLiteral("acum_chq_tot"),   QStringLiteral("cant_banco"),
                  QStringLiteral("monto_banco"),   QStringLiteral("marca")};
    for (const QString& f : fuera)
        c.removeAll(f);
    return c;
}

// Filled when the program starts and read by the profiles on their first call, so they must not be
// called from another file's static initialiser.
const QStringList kOrdenFlujoReagrupa{QStringLiteral("folio_chq"), QStringLiteral("folio_mvto"),
                                      QStringLiteral("dia_cobro")};

}  // namespace

// Keeps one row for each account and cheque number, the one with the lowest folio_chq, then
// folio_mvto, then dia_cobro.
const PerfilReagrupa& PerfilLlenarReducido()
{
    static const PerfilReagrupa p{QStringLiteral("fnza_flujocheques_temp"),
                                  {QStringLiteral("cta_cte"), QStringLiteral("numero_cheque")},
                                  columnasFlujoSin({QStringLiteral("marca"), QStringLiteral("cant_banco"),
                                                    QStringLiteral("monto_banco")}),
                                  kOrdenFlujoReagrupa};
    return p;
}

const PerfilReagrupa& PerfilAgrupaTablaFlujo()
{
    static const PerfilReagrupa p{QStringLiteral("fnza_flujocheques_temp"),
                                  {QStringLiteral("dia_cobro"), QStringLiteral("banco"), QStringLiteral("cta_cte"),
                                   QStringLiteral("numero_cheque")},
                                  columnasFlujoSin({QStringLiteral("marca")}),
                                  kOrdenFlujoReagrupa};
    return p;
}

// Three cheques of the same day and bank leave one row here, with the monto_cheque of the first.
const PerfilReagrupa& PerfilAgrupaTablaReducido()
{
    static const PerfilReagrupa p{QStringLiteral("fnza_reducido_temp"),
                                  {QStringLiteral("dia_cobro"), QStringLiteral("banco")},
                                  columnasFlujoSin({QStringLiteral("marca")}),
                                  kOrdenFlujoReagrupa};
    return p;
}

const PerfilReagrupa& PerfilAgrupaTablaInforme()
{
    // The first row of a group is the one of lowest `correlativo`, as everywhere in that table.
    static const PerfilReagrupa p{
        QStringLiteral("fnza_informecheques_temp"),
        {QStringLiteral("curso"), QStringLiteral("ci_alu"), QStringLiteral("chq_fecha"), QStringLiteral("folio_mvto")},
        {QStringLiteral("folio_dtll"), QStringLiteral("folio_mvto"), QStringLiteral("rut_apo"), QStringLiteral("jornada"),
         QStringLiteral("curso"), QStringLiteral("ci_alu"), QStringLiteral("nombres"), QStringLiteral("mes"),
         QStringLiteral("monto_tot_cuota"), QStringLiteral("monto_chq"), QStringLiteral("run_titular"),
         QStringLiteral("estado_chq"), QStringLiteral("numero_cheque"), QStringLiteral("cta_cte"),
         QStringLiteral("banco"), QStringLiteral("chq_fecha"), QStringLiteral("nom_titular"),
         QStringLiteral("tel_titular"), QStringLiteral("apoderado")},
        {QStringLiteral("correlativo"), QStringLiteral("folio_dtll"), QStringLiteral("folio_mvto")}};
    return p;
}

qint64 Reagrupa(const PerfilReagrupa& perfil, platform::Connection& cn)
{
    const QString columnas = perfil.columnas.join(QStringLiteral(", "));
    platform::Transaction tx(cn);
    // The copy is needed because the table is emptied before it is filled again. OR REPLACE clears
    // one left on this connection by a call that failed, and TEMPORARY keeps both the creation and
    // the drop from committing the transaction.
    cn.execute(QStringLiteral("CREATE OR REPLACE TEMPORARY TABLE kalmeo_reagrupa_copia ENGINE=InnoDB SELECT * FROM %1")
                   .arg(perfil.tabla));
    // DELETE can be rolled back, while TRUNCATE would commit at once.
    cn.execute(QStringLiteral("DELETE FROM %1").arg(perfil.tabla));
    // ROW_NUMBER gives 1 to a single row of each group even when the order ties, and NULLs in a
    // grouping column fall in the same group. Names cannot be bound, so a profile must hold fixed
    // names and no user input. The count returned is the number of groups.
    const qint64 filas = cn.execute(
        QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM (SELECT %2, ROW_NUMBER() OVER (PARTITION BY %3 ORDER BY %4) "
                       "AS kalmeo_n FROM kalmeo_reagrupa_copia) g WHERE g.kalmeo_n = 1")
            .arg(perfil.tabla, columnas, perfil.agrupa.join(QStringLiteral(", ")), perfil.orden.join(QStringLiteral(", "))));
    cn.execute(QStringLiteral("DROP TEMPORARY TABLE kalmeo_reagrupa_copia"));
    tx.commit();
    return filas;
}

}  // namespace kalmeo::data
