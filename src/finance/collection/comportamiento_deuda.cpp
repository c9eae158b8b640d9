#include "finance/collection/comportamiento_deuda.h"

#include "common/dinero.h"
#include "common/reloj.h"
#include "finance/collection/cuotas_vencidas.h"
#include "finance/shared/ajustes_finanzas.h"

namespace kalmeo::finance {

using common::Pesos;
using common::UF;
using platform::Connection;
using platform::Params;

namespace {

// The campuses whose fees are kept in UF.
const char* const kCampusUFComportamiento[] = {"QRA001"};

// What a detail still owes, and the day its credit turns late.
const char* const kSaldoComportamiento = "(d.monto_tot_cuota - d.monto_abono)";
const char* const kDiaUmbralComportamiento =
    "(d.fech_venc - INTERVAL (DAYOFMONTH(d.fech_venc) - 3) DAY + INTERVAL 1 MONTH)";

QString nombreComportamiento(const char* columna, int anno)
{
    return QStringLiteral("%1_%2").arg(QLatin1String(columna)).arg(anno);
}

// One run: the years, the threshold and, in UF, the day's value, bound wherever a statement needs them.
struct CorridaComportamiento {
    AjustesComportamiento ajustes;
    Pesos umbral;
    QDate hoy;
    std::optional<UF> uf;  // the campus in UF only
};

// The analysed year's guardians and students with two or more owed instalments.
void creaAnnoAnalizado(const CorridaComportamiento& r, Connection& cn)
{
    const int a = r.ajustes.anno;
    Params v;
    QString deuda;
    if (r.uf) {
        deuda = QStringLiteral("ROUND(SUM(d.monto_tot_cuota_UF * CAST(? AS DECIMAL(14,4)))) AS %1, "
                               "SUM(d.monto_tot_cuota_UF) AS %2")
                    .arg(nombreComportamiento("deuda", a), nombreComportamiento("deuda", a) + QStringLiteral("_UF"));
        v << r.uf->texto();
    } else {
        deuda = QStringLiteral("SUM(%1) AS %2").arg(QLatin1String(kSaldoComportamiento), nombreComportamiento("deuda", a));
    }
    v << a << a << a << MesCorteComportamiento(r.hoy) << r.hoy << r.umbral.valor();
    cn.execute(
        QStringLiteral(
            "CREATE TEMPORARY TABLE temp_d_2025 AS SELECT d.agno AS `Año`, e.nom_est AS Establecimiento, %1 AS curso, "
            "CONCAT_WS(' ', a.ape1_apo, a.ape2_apo, a.noms_apo) AS apoderado, a.rut_apo, a.dir_apo AS Direccion, "
            "a.fon_c_apo AS Telefono, a.empresa_fon AS Telefono_empresa, a.cel_apo AS Celular, "
            "COALESCE(a.telefono_adicional_1, '') AS telefono_adicional_1, "
            "COALESCE(a.telefono_adicional_2, '') AS telefono_adicional_2, a.email, "
            "CONCAT_WS(' ', p.ape_pat_alu, p.ape_mat_alu, p.nom_alu) AS alumno, d.run_alu, %2, COUNT(*) AS %3, "
            "ROW_NUMBER() OVER (ORDER BY c.cod_ens, c.num_gra, c.let_cur, a.ape1_apo, a.ape2_apo, a.noms_apo, "
            "a.rut_apo, d.run_alu) AS orden "
            "FROM fnza_detalle_mensualidad d JOIN %4 c ON c.ci_alu = d.run_alu AND c.n = 1 "
            "JOIN (SELECT DISTINCT ci_alu, rut_apo FROM apo_x_alu WHERE agno = ?) l ON l.ci_alu = d.run_alu "
            "JOIN postulantes p ON p.ci_alu = d.run_alu JOIN apoderados a ON a.rut_apo = l.rut_apo "
            "JOIN codigos__geograficos g ON g.cod_geo = a.comuna_apo "
            "CROSS JOIN (SELECT nom_est FROM establecimientos LIMIT 1) e "
            "WHERE d.agno = ? AND d.mes BETWEEN 3 AND ? AND d.fech_venc < ? AND %5 >= ? "
            "GROUP BY a.rut_apo, d.run_alu HAVING COUNT(*) > 1")
            .arg(CursoCuotasVencidasSql(), deuda, nombreComportamiento("cantidad_cuotas_adeudadas", a),
                 CursoActivoCuotasSql(), QLatin1String(kSaldoComportamiento)),
        v);
}

// An earlier year per student of the analysed year's table: every month but the enrolment fee.
void creaAnnoAnterior(const CorridaComportamiento& r, const QString& tabla, int anno, bool enUF, Connection& cn)
{
    const QString saldo = QLatin1String(kSaldoComportamiento);
    const QString dia = QLatin1String(kDiaUmbralComportamiento);
    const qint64 umbral = r.umbral.valor();
    Params v;
    QString deuda;
    if (enUF) {
        deuda = QStringLiteral("ROUND(SUM(IF(%1 >= ?, d.monto_tot_cuota_UF * CAST(? AS DECIMAL(14,4)), 0))) AS %2, "
                               "SUM(IF(%1 >= ?, d.monto_tot_cuota_UF, 0)) AS %3")
                    .arg(saldo, nombreComportamiento("deuda", anno), nombreComportamiento("deuda", anno) + QStringLiteral("_UF"));
        v << umbral << r.uf->texto() << umbral;
    } else {
        deuda = QStringLiteral("SUM(IF(%1 >= ?, %1, 0)) AS %2").arg(saldo, nombreComportamiento("deuda", anno));
        v << umbral;
    }
    v << umbral << anno << anno << anno;
    cn.execute(QStringLiteral("CREATE TEMPORARY TABLE %1 AS SELECT "
                              "CONCAT_WS(' ', p.ape_pat_alu, p.ape_mat_alu, p.nom_alu) AS alumno, d.run_alu, %2, "
                              "SUM(%3 >= ?) AS %4, SUM(IF(d.fech_pago > %5, d.monto_abono, 0)) AS %6, "
                              "SUM(IF(d.fech_pago < %5, d.monto_abono, 0)) AS %7 "
                              "FROM (SELECT DISTINCT run_alu FROM temp_d_2025) t "
                              "JOIN fnza_detalle_mensualidad d ON d.run_alu = t.run_alu AND d.agno = ? AND d.mes <> 2 "
                              "JOIN postulantes p ON p.ci_alu = d.run_alu "
                              "WHERE EXISTS (SELECT 1 FROM alu_x_cur c WHERE c.ci_alu = d.run_alu AND c.agno = ? "
                              "AND c.activo_alu = 'SI') "
                              "AND EXISTS (SELECT 1 FROM apo_x_alu l JOIN apoderados a ON a.rut_apo = l.rut_apo "
                              "JOIN codigos__geograficos g ON g.cod_geo = a.comuna_apo "
                              "WHERE l.ci_alu = d.run_alu AND l.agno = ?) GROUP BY d.run_alu")
                   .arg(tabla, deuda, saldo, nombreComportamiento("cantidad_cuotas_adeudadas", anno), dia,
                        nombreComportamiento("pagado_atrasado", anno), nombreComportamiento("pagado_al_dia", anno)),
               v);
}

// The columns an earlier year adds.
QStringList columnasAnterior(int anno, bool enUF)
{
    QStringList c{nombreComportamiento("deuda", anno)};
    if (enUF)
        c << nombreComportamiento("deuda", anno) + QStringLiteral("_UF");
    c << nombreComportamiento("cantidad_cuotas_adeudadas", anno) << nombreComportamiento("pagado_atrasado", anno)
      << nombreComportamiento("pagado_al_dia", anno);
    return c;
}

QString conPrefijoComportamiento(const QStringList& columnas, const QString& prefijo)
{
    QStringList r;
    for (const QString& c : columnas)
        r << prefijo + c;
    return r.join(QStringLiteral(", "));
}

void indexaComportamiento(Connection& cn, const char* tabla, const char* clave)
{
    cn.execute(QStringLiteral("ALTER TABLE %1 ADD INDEX (%2)").arg(QLatin1String(tabla), QLatin1String(clave)));
}

}  // namespace

int MesCorteComportamiento(const QDate& hoy)
{
    return hoy.month() <= 3 ? 12 : hoy.month() - 1;
}

QDate DiaUmbralPago(const QDate& vencimiento)
{
    const QDate mes = vencimiento.addMonths(1);
    return QDate(mes.year(), mes.month(), 3);
}

bool ComportamientoEnUF(const QString& codigoCampus)
{
    const QString c = codigoCampus.trimmed();
    for (const char* campus : kCampusUFComportamiento)
        if (c == QLatin1String(campus))
            return true;
    return false;
}

bool ColumnaNumericaDeuda(const QString& titulo)
{
    const QString t = titulo.toUpper();
    if (t.endsWith(QLatin1String("_UF")))
        return false;
    for (const char* inicio : {"AÑO", "DEUDA_", "CANTIDAD_", "PAGADO_", "MONTO_", "MES_DEUDA"})
        if (t.startsWith(QString::fromUtf8(inicio)))
            return true;
    return false;
}

ResultadoComportamiento ListaComportamientoDeuda(ListaComportamiento lista, Connection& cn)
{
    ResultadoComportamiento resultado;
    const QString claveCampus = QStringLiteral("CODVQ");
    QHash<QString, QString> cfg = ValoresCfg({kClaveUmbralCuotaAdeudada, kClaveAnnoComportamiento, claveCampus}, cn);
    const QString campus = cfg.take(claveCampus);
    for (auto it = cfg.begin(); it != cfg.end();)
        it = it->isEmpty() ? cfg.erase(it) : std::next(it);
    CorridaComportamiento r;
    r.ajustes.anno = static_cast<int>(NumeroCfgFinanzas(cfg, kClaveAnnoComportamiento, r.ajustes.anno));
    r.umbral = Pesos(NumeroCfgFinanzas(cfg, kClaveUmbralCuotaAdeudada, kUmbralCuotaAdeudadaPorDefecto));
    r.hoy = common::Reloj::Hoy(cn);
    const bool enUF = ComportamientoEnUF(campus);
    if (enUF) {
        const QVariant valor = cn.scalar(
            QStringLiteral("SELECT CAST(valor AS CHAR) FROM fnza_valor_uf WHERE fecha = ? LIMIT 1"), {r.hoy});
        if (valor.isValid())
            r.uf = UF::deTexto(valor.toString().replace(QLatin1Char(','), QLatin1Char('.')));
        if (!r.uf || *r.uf <= UF()) {
            resultado.rechazo = QStringLiteral("No hay valor de la UF para el día %1: ingréselo antes de listar el "
                                               "comportamiento de deuda.")
                                    .arg(r.hoy.toString(QStringLiteral("dd/MM/yyyy")));
            return resultado;
        }
    }
    const AjustesComportamiento& a = r.ajustes;

    cn.execute(QStringLiteral("DROP TEMPORARY TABLE IF EXISTS temp_d_2025, temp_d_2024, temp_d_2023, temp_d_2025_2024, "
                              "temp_d_2025_2023, temp_comportamiento_temp, temp_comportamiento"));
    creaAnnoAnalizado(r, cn);
    indexaComportamiento(cn, "temp_d_2025", "run_alu");
    creaAnnoAnterior(r, QStringLiteral("temp_d_2024"), a.anterior(), enUF, cn);
    indexaComportamiento(cn, "temp_d_2024", "run_alu");
    creaAnnoAnterior(r, QStringLiteral("temp_d_2023"), a.antepasado(), false, cn);
    indexaComportamiento(cn, "temp_d_2023", "run_alu");
    const QStringList anterior = columnasAnterior(a.anterior(), enUF);
    const QStringList antepasado = columnasAnterior(a.antepasado(), false);
    cn.execute(QStringLiteral("CREATE TEMPORARY TABLE temp_d_2025_2024 AS SELECT t.*, %1 FROM temp_d_2025 t "
                              "LEFT JOIN temp_d_2024 y ON y.run_alu = t.run_alu")
                   .arg(conPrefijoComportamiento(anterior, QStringLiteral("y."))));
    indexaComportamiento(cn, "temp_d_2025_2024", "run_alu");
    cn.execute(QStringLiteral("CREATE TEMPORARY TABLE temp_d_2025_2023 AS SELECT t.*, %1 FROM temp_d_2025_2024 t "
                              "LEFT JOIN temp_d_2023 y ON y.run_alu = t.run_alu")
                   .arg(conPrefijoComportamiento(antepasado, QStringLiteral("y."))));
    indexaComportamiento(cn, "temp_d_2025_2023", "run_alu");
    cn.execute(QStringLiteral("CREATE TEMPORARY TABLE temp_comportamiento_temp AS SELECT t.*, "
                              "IF(EXISTS (SELECT 1 FROM alu_x_cur c WHERE c.ci_alu = t.run_alu AND c.agno = ? "
                              "AND c.activo_alu = 'SI'), 'ANTIGUO', 'NUEVO') AS tipo_alumno FROM temp_d_2025_2023 t"),
               {a.anterior()});
    indexaComportamiento(cn, "temp_comportamiento_temp", "rut_apo");
    const QString protestos = nombreComportamiento("cantidad_protestos", a.anno);
    const QString montoProtestos = nombreComportamiento("monto_protestos", a.anno);
    cn.execute(QStringLiteral("CREATE TEMPORARY TABLE temp_comportamiento AS SELECT t.*, n.cantidad AS %1, "
                              "n.monto AS %2 FROM temp_comportamiento_temp t LEFT JOIN (SELECT ci_apo, "
                              "COUNT(numero_cheque) AS cantidad, SUM(monto_cheque) AS monto "
                              "FROM fnza_lista_negra_apoderados WHERE agno = ? AND bloqueado = 1 GROUP BY ci_apo) n "
                              "ON n.ci_apo = t.rut_apo")
                   .arg(protestos, montoProtestos),
               {a.anno});
    indexaComportamiento(cn, "temp_comportamiento", "rut_apo");

    const QString deuda = nombreComportamiento("deuda", a.anno);
    const QString cantidad = nombreComportamiento("cantidad_cuotas_adeudadas", a.anno);
    const QString matriculado = nombreComportamiento("matriculado", a.matricula());
    const QString enMatricula = QStringLiteral(
        "EXISTS (SELECT 1 FROM matriculas m WHERE m.ci_alu = t.run_alu AND m.anno_mat = ? AND m.fec_mat_r IS NOT NULL "
        "AND m.confirmado = 'SI')");
    const QStringList apoderado{QStringLiteral("`Año`"), QStringLiteral("Establecimiento")};
    if (lista == ListaComportamiento::Alumnos) {
        QStringList c = apoderado;
        c << QStringLiteral("curso")
          << QStringLiteral("apoderado, rut_apo, Direccion, Telefono, Telefono_empresa, Celular, telefono_adicional_1, "
                            "telefono_adicional_2, email, alumno, run_alu")
          << deuda;
        if (enUF)
            c << QStringLiteral("CAST(%1_UF AS CHAR) AS %1_UF").arg(deuda);
        c << cantidad;
        for (const QString& col : anterior)
            c << (col.endsWith(QLatin1String("_UF")) ? QStringLiteral("CAST(%1 AS CHAR) AS %1").arg(col) : col);
        c << antepasado << QStringLiteral("tipo_alumno") << protestos << montoProtestos
          << QStringLiteral("IF(%1, 'SI', 'NO') AS %2").arg(enMatricula, matriculado);
        resultado.filas = cn.query(
            QStringLiteral("SELECT %1 FROM temp_comportamiento t ORDER BY orden").arg(c.join(QStringLiteral(", "))),
            {a.matricula()});
        return resultado;
    }

    // Per guardian: the amounts and counts summed over the guardian's students, enrolled when any is.
    QStringList c;
    for (const QString& col : apoderado)
        c << QStringLiteral("MIN(%1) AS %1").arg(col);
    for (const char* col : {"apoderado"})
        c << QStringLiteral("MIN(%1) AS %1").arg(QLatin1String(col));
    c << QStringLiteral("rut_apo");
    for (const char* col : {"Direccion", "Telefono", "Telefono_empresa", "Celular", "telefono_adicional_1",
                            "telefono_adicional_2", "email"})
        c << QStringLiteral("MIN(%1) AS %1").arg(QLatin1String(col));
    c << QStringLiteral("SUM(%1) AS %1").arg(deuda);
    if (enUF)
        c << QStringLiteral("CAST(SUM(%1_UF) AS CHAR) AS %1_UF").arg(deuda);
    c << QStringLiteral("SUM(%1) AS %1").arg(cantidad);
    for (const QStringList& anno : {anterior, antepasado})
        for (const QString& col : anno)
            c << (col.endsWith(QLatin1String("_UF")) ? QStringLiteral("CAST(SUM(%1) AS CHAR) AS %1").arg(col)
                                                     : QStringLiteral("SUM(%1) AS %1").arg(col));
    c << QStringLiteral("MIN(%1) AS %1").arg(protestos) << QStringLiteral("MIN(%1) AS %1").arg(montoProtestos)
      << QStringLiteral("IF(MAX(matriculado) = 1, 'SI', 'NO') AS %1").arg(matriculado);
    resultado.filas = cn.query(QStringLiteral("SELECT %1 FROM (SELECT t.*, %2 AS matriculado FROM temp_comportamiento t) s "
                                              "GROUP BY rut_apo ORDER BY MIN(orden)")
                                   .arg(c.join(QStringLiteral(", ")), enMatricula),
                               {a.matricula()});
    return resultado;
}

}  // namespace kalmeo::finance
