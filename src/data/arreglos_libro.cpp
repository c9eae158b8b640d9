#include "data/arreglos_libro.h"

#include "data/mensualidades.h"

namespace kalmeo::data {

using platform::Connection;
using platform::Params;

namespace {

// The chosen rows of every step of one opening: the value each was chosen to take, and what its
// write did with it (0 passed over, 1 written, 2 already so).
const QString kTablaElegidasArreglo = QStringLiteral("arreglos_libro_filas");

// SQL text with the values it binds, in the order its markers stand.
struct TrozoArreglo {
    QString sql;
    Params valores;
};

TrozoArreglo operator+(TrozoArreglo a, const TrozoArreglo& b)
{
    a.sql += b.sql;
    a.valores += b.valores;
    return a;
}

TrozoArreglo operator+(TrozoArreglo a, const QString& b)
{
    a.sql += b;
    return a;
}

TrozoArreglo operator+(const QString& a, const TrozoArreglo& b)
{
    return TrozoArreglo{a, {}} + b;
}

QString sqlCongeladosArreglo()
{
    return QStringLiteral("('%1', '%2', '%3')")
        .arg(QLatin1String(estados::kNula), QLatin1String(estados::kRetirado), QLatin1String(estados::kRepactada));
}

QString sqlCodigoArreglo(const char* codigo)
{
    return QStringLiteral("'%1'").arg(QLatin1String(codigo));
}

const QString kArrCongelados = sqlCongeladosArreglo();
const QString kArrProt = sqlCodigoArreglo(estados::kProtestada);
const QString kArrClda = sqlCodigoArreglo(estados::kCancelada);
const QString kArrImpg = sqlCodigoArreglo(estados::kImpaga);

// "t.agno IN (?, ?)" over the years; a condition nothing meets when there are none.
TrozoArreglo sqlAnnosArreglo(const QList<int>& annos, const QString& columna = QStringLiteral("t.agno"))
{
    if (annos.isEmpty())
        return {QStringLiteral("0 = 1"), {}};
    TrozoArreglo r{columna + QStringLiteral(" IN ("), {}};
    for (qsizetype i = 0; i < annos.size(); ++i) {
        r.sql += i ? QStringLiteral(", ?") : QStringLiteral("?");
        r.valores << annos[i];
    }
    r.sql += QLatin1Char(')');
    return r;
}

// The state an amount and its credit give, the row's own when none of the rules holds.
QString sqlDerivadoArreglo(const QString& estado, const QString& total, const QString& abono,
                           bool creditoConTotal)
{
    return QStringLiteral("(CASE WHEN %2 = %3 THEN %4 WHEN %2 > %3 AND %3 > 0 THEN %5 "
                          "WHEN %2 > %3 AND %3 = 0 THEN %6 WHEN %2 < %3%7 THEN %8 ELSE %1 END)")
        .arg(estado, total, abono, kArrClda, sqlCodigoArreglo(estados::kAbonada), kArrImpg,
             creditoConTotal ? QStringLiteral(" AND %1 > 0").arg(total) : QString(),
             sqlCodigoArreglo(estados::kCredito));
}

// A fee detail `t` of a blacklisted month of one of the years: its student is, that year, under a
// guardian the blacklist blocks for the month.
TrozoArreglo sqlDetalleMarcado(const QList<int>& annos)
{
    return QStringLiteral("(") + sqlAnnosArreglo(annos) +
           QStringLiteral(" AND EXISTS (SELECT 1 FROM apo_x_alu a JOIN fnza_lista_negra_apoderados n "
                          "ON n.ci_apo = a.rut_apo AND n.agno = a.agno WHERE a.ci_alu = t.run_alu "
                          "AND a.agno = t.agno AND n.mes = t.mes AND n.bloqueado = 1))");
}

// A month row `t` of a blacklisted month of one of the years, its guardian with a student that year.
TrozoArreglo sqlMesMarcado(const QList<int>& annos)
{
    return QStringLiteral("(") + sqlAnnosArreglo(annos) +
           QStringLiteral(" AND EXISTS (SELECT 1 FROM fnza_lista_negra_apoderados n WHERE n.ci_apo = t.run_apo "
                          "AND n.agno = t.agno AND n.mes = t.mes AND n.bloqueado = 1) "
                          "AND EXISTS (SELECT 1 FROM apo_x_alu a WHERE a.rut_apo = t.run_apo AND a.agno = t.agno))");
}

struct AsignacionArreglo {
    QString columna;
    QString valor;
};

// A step over `tabla` (alias t, key `clave`): the rows meeting `condicion`, found through `origen`
// (by default the table itself), chosen with the value `esperado` names; their write sets the
// columns of `asignaciones` on those that still meet it. `ya`: the row already holds what the step
// gives it (c is the chosen row).
struct DefinicionArreglo {
    QString nombre;
    QString fila;
    QString tabla;
    QString clave;
    TrozoArreglo condicion;
    QString esperado;
    std::vector<AsignacionArreglo> asignaciones;
    QString ya;
    TrozoArreglo origen = {};  // "FROM … WHERE …" ending where the condition is added with AND
};

PasoArregloLibro pasoArreglo(const DefinicionArreglo& d)
{
    const bool unido = !d.origen.sql.isEmpty();
    const TrozoArreglo origen =
        unido ? d.origen + QStringLiteral(" AND ") : TrozoArreglo{QStringLiteral("FROM %1 t WHERE ").arg(d.tabla), {}};
    const TrozoArreglo elige = QStringLiteral("INSERT INTO %1 (paso, folio, esperado) SELECT %2?, t.%3, %4 ")
                                   .arg(kTablaElegidasArreglo, unido ? QStringLiteral("DISTINCT ") : QString(),
                                        d.clave, d.esperado) +
                               origen + d.condicion;
    // The chosen rows lead, in key order: the rows of the book are locked in that order.
    TrozoArreglo escribe =
        QStringLiteral("UPDATE %1 c STRAIGHT_JOIN %2 t ON c.paso = ? AND t.%3 = c.folio SET c.hecho = IF(")
            .arg(kTablaElegidasArreglo, d.tabla, d.clave) +
        d.condicion + QStringLiteral(", 1, IF(%1, 2, 0))").arg(d.ya);
    for (const AsignacionArreglo& a : d.asignaciones)
        escribe = escribe + QStringLiteral(", t.%1 = IF(").arg(a.columna) + d.condicion +
                  QStringLiteral(", %1, t.%2)").arg(a.valor, a.columna);
    PasoArregloLibro r;
    r.nombre = d.nombre;
    r.fila = d.fila;
    r.elige = elige.sql;
    r.escribe = escribe.sql;
    r.valoresElige = elige.valores;
    r.valoresEscribe = escribe.valores;
    return r;
}

Params conNumeroPaso(int numero, const Params& valores)
{
    Params p{numero};
    p += valores;
    return p;
}

const QString kArrCuota = QStringLiteral("Cuota");
const QString kArrMensualidad = QStringLiteral("Mensualidad");
const QString kArrDetalles = QStringLiteral("fnza_detalle_mensualidad");
const QString kArrMeses = QStringLiteral("fnza_mensualidad");
const QString kArrFolioDetalle = QStringLiteral("folio_dtll");
const QString kArrFolioMes = QStringLiteral("folio_mens");

// An IOU `t` of `tabla` paid by a rescheduling's collection due on `vencimiento`.
PasoArregloLibro saldaPagaresDe(const QString& nombre, const QString& tabla, const QString& vencimiento)
{
    const QString cobro = QStringLiteral("u.rut = t.run_apo AND u.vencimiento = %1").arg(vencimiento);
    const TrozoArreglo condicion{
        QStringLiteral("(t.monto_pagare <> 0 OR t.pagare_pagado <> 'SI') AND EXISTS (SELECT 1 FROM "
                       "fnza_upago_recaudado u WHERE u.concepto = 'Repactacion' AND %1)")
            .arg(cobro),
        {}};
    const TrozoArreglo origen{
        QStringLiteral("FROM fnza_upago_recaudado u JOIN %1 t ON %2 WHERE u.concepto = 'Repactacion'")
            .arg(tabla, cobro),
        {}};
    return pasoArreglo({nombre,
                        QStringLiteral("Pagaré"),
                        tabla,
                        QStringLiteral("fila"),
                        condicion,
                        QStringLiteral("'SI'"),
                        {{QStringLiteral("monto_pagare"), QStringLiteral("0")},
                         {QStringLiteral("pagare_pagado"), QStringLiteral("'SI'")}},
                        QStringLiteral("t.monto_pagare = 0 AND t.pagare_pagado = 'SI'"),
                        origen});
}

}  // namespace

PasoArregloLibro DerivaEstadosDetalles(int desde, CreditoDetalle credito, bool soloProtestadas,
                                        const QList<int>& marcas)
{
    const QString der = sqlDerivadoArreglo(QStringLiteral("t.estado_dtll"), QStringLiteral("t.monto_tot_cuota"),
                                           QStringLiteral("t.monto_abono"), credito == CreditoDetalle::ConTotal);
    // The row's flag first: its index holds the few rows out of line (db/migrations/7080).
    TrozoArreglo condicion{QStringLiteral("t.arreglo_estado = 1 AND t.agno >= ?"), {desde}};
    condicion = condicion +
                (soloProtestadas ? QStringLiteral(" AND t.estado_dtll = %1").arg(kArrProt)
                                 : QStringLiteral(" AND t.estado_dtll NOT IN %1").arg(kArrCongelados)) +
                QStringLiteral(" AND t.estado_dtll <> %1").arg(der);
    if (!marcas.isEmpty())
        condicion = condicion + QStringLiteral(" AND NOT ") + sqlDetalleMarcado(marcas);
    return pasoArreglo({QStringLiteral("Estados de las cuotas"), kArrCuota, kArrDetalles, kArrFolioDetalle, condicion,
                        der, {{QStringLiteral("estado_dtll"), der}}, QStringLiteral("t.estado_dtll = c.esperado")});
}

PasoArregloLibro DerivaEstadosMensualidades(int desde, const QList<int>& marcas)
{
    const QString der = sqlDerivadoArreglo(QStringLiteral("t.estado_mens"), QStringLiteral("t.monto_mens"),
                                           QStringLiteral("t.abono_mens"), false);
    TrozoArreglo condicion =
        TrozoArreglo{QStringLiteral("t.arreglo_estado = 1 AND t.agno >= ?"), {desde}} +
        QStringLiteral(" AND t.estado_mens NOT IN %1 AND t.estado_mens <> %2").arg(kArrCongelados, der);
    if (!marcas.isEmpty())
        condicion = condicion + QStringLiteral(" AND NOT ") + sqlMesMarcado(marcas);
    return pasoArreglo({QStringLiteral("Estados de las mensualidades"), kArrMensualidad, kArrMeses, kArrFolioMes,
                        condicion, der, {{QStringLiteral("estado_mens"), der}},
                        QStringLiteral("t.estado_mens = c.esperado")});
}

PasoArregloLibro CierraMensualidadesAbonadas(int desde)
{
    // Also a month marked paid or unpaid whose amounts give it partly paid or over-credited: the
    // derivation after this step would make it so, and the next opening would close it.
    // A month is closed only when no fee under it is still owed: a brother's unpaid fee keeps it open
    // (the month of two students, one paid, is partly paid, not settled). Judged again as the row is
    // written, its fees are read through their month's index alone (the write's read of them is a
    // shared lock, on that month's fees and no others).
    const TrozoArreglo condicion =
        TrozoArreglo{QStringLiteral("t.arreglo_cierre = 1 AND t.agno >= ?"), {desde}} +
        QStringLiteral(" AND t.mes > 2 AND (t.estado_mens NOT IN (%1, %2) OR (t.monto_mens > t.abono_mens AND "
                       "t.abono_mens > 0) OR t.monto_mens < t.abono_mens) AND t.estado_mens NOT IN %3 "
                       "AND NOT EXISTS (SELECT 1 FROM fnza_detalle_mensualidad d FORCE INDEX (fnza_detalle_mensualidad_mes) "
                       "WHERE d.folio_mens = t.folio_mens "
                       "AND d.monto_tot_cuota > d.monto_abono AND d.estado_dtll NOT IN %3)")
            .arg(kArrClda, kArrImpg, kArrCongelados);
    return pasoArreglo({QStringLiteral("Cierre de las mensualidades abonadas"), kArrMensualidad, kArrMeses,
                        kArrFolioMes, condicion, kArrClda,
                        {{QStringLiteral("monto_mens"), QStringLiteral("t.abono_mens")},
                         {QStringLiteral("estado_mens"), kArrClda}},
                        QStringLiteral("t.estado_mens = %1 AND t.monto_mens = t.abono_mens").arg(kArrClda)});
}

namespace {

// One table's blacklist mark: the rows of `tabla` that the blocked months of the blacklist `n`
// reach through `alcance`, and `marcado`, the same judged again on a row `t`.
struct MarcaListaNegraArreglo {
    QString nombre;
    QString fila;
    QString tabla;
    QString clave;
    QString estado;
    TrozoArreglo (*marcado)(const QList<int>&);
    QString alcance;
};

PasoArregloLibro marcaListaNegra(const MarcaListaNegraArreglo& m, const QList<int>& annos)
{
    const TrozoArreglo condicion =
        QStringLiteral("t.%1 NOT IN %2 AND t.%1 <> %3 AND ").arg(m.estado, kArrCongelados, kArrProt) +
        m.marcado(annos);
    const TrozoArreglo origen =
        TrozoArreglo{QStringLiteral("FROM fnza_lista_negra_apoderados n %1 WHERE n.bloqueado = 1 AND ").arg(m.alcance),
                     {}} +
        sqlAnnosArreglo(annos, QStringLiteral("n.agno"));
    return pasoArreglo({m.nombre, m.fila, m.tabla, m.clave, condicion, kArrProt, {{m.estado, kArrProt}},
                        QStringLiteral("t.%1 = %2").arg(m.estado, kArrProt), origen});
}

}  // namespace

PasoArregloLibro MarcaDetallesListaNegra(const QList<int>& annos)
{
    return marcaListaNegra({QStringLiteral("Cuotas de la lista negra"), kArrCuota, kArrDetalles, kArrFolioDetalle,
                            QStringLiteral("estado_dtll"), sqlDetalleMarcado,
                            QStringLiteral("JOIN apo_x_alu a ON a.rut_apo = n.ci_apo AND a.agno = n.agno "
                                           "JOIN fnza_detalle_mensualidad t ON t.run_alu = a.ci_alu "
                                           "AND t.agno = n.agno AND t.mes = n.mes")},
                           annos);
}

PasoArregloLibro MarcaMensualidadesListaNegra(const QList<int>& annos)
{
    return marcaListaNegra({QStringLiteral("Mensualidades de la lista negra"), kArrMensualidad, kArrMeses,
                            kArrFolioMes, QStringLiteral("estado_mens"), sqlMesMarcado,
                            QStringLiteral("JOIN fnza_mensualidad t ON t.run_apo = n.ci_apo AND t.agno = n.agno "
                                           "AND t.mes = n.mes")},
                           annos);
}

PasoArregloLibro MueveExencionesDescuento(int despues)
{
    // Both assignments read the row as it was: the payment-type exemption takes the discount
    // before the discount is cleared.
    return pasoArreglo(
        {QStringLiteral("Exenciones de descuento"), kArrCuota, kArrDetalles, kArrFolioDetalle,
         TrozoArreglo{QStringLiteral("t.agno > ? AND t.monto_exen_desc > 0"), {despues}}, QStringLiteral("''"),
         {{QStringLiteral("monto_exen_tipo_pago"), QStringLiteral("t.monto_exen_tipo_pago + t.monto_exen_desc")},
          {QStringLiteral("monto_exen_desc"), QStringLiteral("0")}},
         QStringLiteral("t.monto_exen_desc = 0")});
}

PasoArregloLibro SaldaPagares()
{
    return saldaPagaresDe(QStringLiteral("Pagarés de repactación"), QStringLiteral("fnza_mensualidad_pagare"),
                          QStringLiteral("t.fech_venc + INTERVAL 1 YEAR"));
}

PasoArregloLibro SaldaPagares2023()
{
    return saldaPagaresDe(QStringLiteral("Pagarés de la repactación 2023"),
                          QStringLiteral("fnza_mensualidad_pagare_2023"), QStringLiteral("t.vencimiento"));
}

void AbreArreglosLibro(Connection& cn)
{
    cn.execute(QStringLiteral("SET @kalmeo_arreglos_aislamiento = @@SESSION.tx_isolation, "
                              "@kalmeo_arreglos_espera = @@SESSION.innodb_lock_wait_timeout, "
                              "SESSION tx_isolation = 'READ-COMMITTED', "
                              "SESSION innodb_lock_wait_timeout = LEAST(@@SESSION.innodb_lock_wait_timeout, 2)"));
    cn.execute(QStringLiteral("CREATE OR REPLACE TEMPORARY TABLE %1 (paso TINYINT NOT NULL, folio BIGINT NOT NULL, "
                              "esperado VARCHAR(4) NOT NULL DEFAULT '', hecho TINYINT NOT NULL DEFAULT 0, "
                              "PRIMARY KEY (paso, folio)) ENGINE=InnoDB")
                   .arg(kTablaElegidasArreglo));
}

void CierraArreglosLibro(Connection& cn)
{
    // The session's own level first: it matters to every statement after, the table to none.
    cn.execute(QStringLiteral("SET SESSION tx_isolation = @kalmeo_arreglos_aislamiento, "
                              "SESSION innodb_lock_wait_timeout = @kalmeo_arreglos_espera"));
    cn.execute(QStringLiteral("DROP TEMPORARY TABLE IF EXISTS %1").arg(kTablaElegidasArreglo));
}

qint64 EligeFilasArreglo(const PasoArregloLibro& paso, int numero, Connection& cn)
{
    return cn.execute(paso.elige, conNumeroPaso(numero, paso.valoresElige));
}

void EscribeFilasArreglo(const PasoArregloLibro& paso, int numero, Connection& cn)
{
    cn.execute(paso.escribe, conNumeroPaso(numero, paso.valoresEscribe));
}

std::vector<ResumenPasoArreglo> LeeResumenArreglos(Connection& cn)
{
    const platform::RecordSet rs =
        cn.query(QStringLiteral("SELECT paso, hecho, COUNT(*), GROUP_CONCAT(IF(hecho = 0, folio, NULL) ORDER BY folio) "
                                "FROM %1 GROUP BY paso, hecho ORDER BY paso, hecho")
                     .arg(kTablaElegidasArreglo));
    std::vector<ResumenPasoArreglo> r;
    for (qsizetype i = 0; i < rs.recordCount(); ++i) {
        const int numero = rs.at(i, 0).toInt();
        if (r.empty() || r.back().numero != numero)
            r.push_back({numero});
        ResumenPasoArreglo& p = r.back();
        const qint64 n = rs.at(i, 2).toLongLong();
        switch (rs.at(i, 1).toInt()) {
        case 1:
            p.escritas = n;
            break;
        case 2:
            p.yaArregladas = n;
            break;
        default:
            for (const QString& f : rs.at(i, 3).toString().split(QLatin1Char(','), Qt::SkipEmptyParts))
                p.pasadas << f.toLongLong();
        }
    }
    return r;
}

}  // namespace kalmeo::data
