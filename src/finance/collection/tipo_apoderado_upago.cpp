#include "finance/collection/tipo_apoderado_upago.h"

#include "finance/shared/ajustes_finanzas.h"

#include <QStringList>

namespace kalmeo::finance {

namespace {

QHash<QString, QString> tipoApoderadoUpagoPares(const QString& texto)
{
    QHash<QString, QString> pares;
    for (const QString& par : texto.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const qsizetype igual = par.indexOf(QLatin1Char('='));
        if (igual > 0)
            pares.insert(par.left(igual).trimmed(), par.mid(igual + 1).trimmed());
    }
    return pares;
}

}  // namespace

AjustesTipoApoderadoUpago ajustesTipoApoderadoUpago(platform::Connection& cn)
{
    const QStringList claves{QStringLiteral("UpagoTipoAnno"), QStringLiteral("UpagoTipoUmbral"),
                             QStringLiteral("UpagoTipoUmbralAntiguo"), QStringLiteral("UpagoTipoMarcas")};
    const QHash<QString, QString> v = ValoresCfgFinanzas(claves, cn);
    AjustesTipoApoderadoUpago a;
    a.anno = static_cast<int>(NumeroCfgFinanzas(v, claves[0], a.anno));
    a.umbral = NumeroCfgFinanzas(v, claves[1], a.umbral);
    a.umbralAntiguo = NumeroCfgFinanzas(v, claves[2], a.umbralAntiguo);
    a.marcas = tipoApoderadoUpagoPares(v.value(claves[3]));
    return a;
}

int arma_tipo_apoderado_upago(const AjustesTipoApoderadoUpago& a, platform::Connection& cn)
{
    const int y0 = a.anno, y1 = a.anno - 1, y2 = a.anno - 2;
    cn.execute(QStringLiteral(
        "DROP TEMPORARY TABLE IF EXISTS temp_upago_tipo_apo, temp_deuda_2020_cam_apo, temp_deuda_2021_cam_apo"));
    cn.execute(QStringLiteral(
        "CREATE TEMPORARY TABLE temp_upago_tipo_apo ("
        " rut_apo VARCHAR(10) NOT NULL, tipo_apo CHAR(1) NOT NULL DEFAULT '', tercero_medio CHAR(1) NOT NULL DEFAULT 'N',"
        " deuda_2022 INT NOT NULL DEFAULT 0, deuda_2021 INT NOT NULL DEFAULT 0, deuda_2020 INT NOT NULL DEFAULT 0,"
        " apo_2020 VARCHAR(10) NOT NULL DEFAULT '0', apo_2021 VARCHAR(10) NOT NULL DEFAULT '0',"
        " PRIMARY KEY (rut_apo), KEY temp_upago_tipo_apo_2020 (apo_2020), KEY temp_upago_tipo_apo_2021 (apo_2021))"
        " ENGINE=MyISAM"));
    // The guardians of Y0's completed enrolments: "N" when one of their students had no active
    // course the year before (a new family wins over a returning one), else "A"; an "A" guardian
    // with a student in third grade of secondary is marked; and the three years' debts of those
    // students (Y0's months 3 to 10; Y0−1's and Y0−2's details owing more than the threshold).
    cn.execute(QStringLiteral(
        "INSERT INTO temp_upago_tipo_apo (rut_apo, tipo_apo, tercero_medio, deuda_2022, deuda_2021, deuda_2020) "
        "SELECT LEFT(ax.rut_apo, 10), CASE WHEN SUM(c.ci_alu IS NULL) > 0 THEN 'N' ELSE 'A' END, "
        "  CASE WHEN SUM(c.ci_alu IS NULL) = 0 AND MAX(t3.ci_alu IS NOT NULL) = 1 THEN 'S' ELSE 'N' END, "
        "  COALESCE(SUM(d.d0), 0), COALESCE(SUM(d.d1), 0), COALESCE(SUM(d.d2), 0) "
        "FROM apo_x_alu ax "
        "JOIN (SELECT DISTINCT ci_alu FROM matriculas WHERE anno_mat = ? AND fec_mat_r IS NOT NULL) m ON m.ci_alu = ax.ci_alu "
        "LEFT JOIN (SELECT DISTINCT ci_alu FROM alu_x_cur WHERE agno = ? AND activo_alu = 'SI') c ON c.ci_alu = ax.ci_alu "
        "LEFT JOIN (SELECT DISTINCT ci_alu FROM alu_x_cur WHERE agno = ? AND cod_ens = '310' AND num_gra = 3) t3 "
        "  ON t3.ci_alu = ax.ci_alu "
        "LEFT JOIN (SELECT dm.run_alu, "
        "    SUM(CASE WHEN dm.agno = ? AND dm.mes <= 10 THEN dm.monto_tot_cuota - dm.monto_abono ELSE 0 END) AS d0, "
        "    SUM(CASE WHEN dm.agno = ? AND dm.monto_tot_cuota - dm.monto_abono > ? "
        "             THEN dm.monto_tot_cuota - dm.monto_abono ELSE 0 END) AS d1, "
        "    SUM(CASE WHEN dm.agno = ? AND dm.monto_tot_cuota - dm.monto_abono > ? "
        "             THEN dm.monto_tot_cuota - dm.monto_abono ELSE 0 END) AS d2 "
        "  FROM fnza_detalle_mensualidad dm WHERE dm.agno IN (?, ?, ?) AND dm.mes BETWEEN 3 AND 12 "
        "  GROUP BY dm.run_alu) d ON d.run_alu = ax.ci_alu "
        "WHERE ax.agno = ? "
        "GROUP BY LEFT(ax.rut_apo, 10)"),
        {y0, y1, y0, y0, y1, a.umbral, y2, a.umbral, y0, y1, y2, y0});
    // The earlier guardians owing fees of Y0−2 and Y0−1 for a student still with the campus in Y0.
    const QString deudaAntigua = QStringLiteral(
        "CREATE TEMPORARY TABLE %1 (KEY %1_alumno (ci_alu)) ENGINE=MyISAM "
        "SELECT ax.rut_apo, ax.ci_alu, SUM(dm.monto_tot_cuota - dm.monto_abono) AS MontoCapital "
        "FROM fnza_detalle_mensualidad dm "
        "JOIN apo_x_alu ax ON ax.ci_alu = dm.run_alu AND ax.agno = dm.agno "
        "WHERE dm.agno = ? AND dm.mes BETWEEN 3 AND 12 AND dm.monto_tot_cuota > 0 "
        "  AND dm.monto_tot_cuota - dm.monto_abono > ? "
        "  AND EXISTS (SELECT 1 FROM matriculas m WHERE m.ci_alu = dm.run_alu AND m.anno_mat = dm.agno "
        "              AND m.activo_alu = 'SI' AND m.confirmado = 'SI' AND m.fec_mat_r IS NOT NULL AND m.ind_cup = 1) "
        "  AND EXISTS (SELECT 1 FROM alu_x_cur c WHERE c.ci_alu = dm.run_alu AND c.agno = ? AND c.activo_alu = 'SI') "
        "  AND LEFT(ax.rut_apo, 10) NOT IN (SELECT rut_apo FROM temp_upago_tipo_apo) "
        "GROUP BY ax.rut_apo, ax.ci_alu");
    cn.execute(deudaAntigua.arg(QStringLiteral("temp_deuda_2020_cam_apo")), {y2, a.umbralAntiguo, y0});
    cn.execute(deudaAntigua.arg(QStringLiteral("temp_deuda_2021_cam_apo")), {y1, a.umbral, y0});
    cn.execute(QStringLiteral(
        "UPDATE temp_upago_tipo_apo t "
        "LEFT JOIN (SELECT LEFT(ax.rut_apo, 10) AS rut_apo, LEFT(MIN(d.rut_apo), 10) AS antes "
        "           FROM temp_deuda_2020_cam_apo d JOIN apo_x_alu ax ON ax.ci_alu = d.ci_alu AND ax.agno = ? "
        "           GROUP BY LEFT(ax.rut_apo, 10)) d0 ON d0.rut_apo = t.rut_apo "
        "LEFT JOIN (SELECT LEFT(ax.rut_apo, 10) AS rut_apo, LEFT(MIN(d.rut_apo), 10) AS antes "
        "           FROM temp_deuda_2021_cam_apo d JOIN apo_x_alu ax ON ax.ci_alu = d.ci_alu AND ax.agno = ? "
        "           GROUP BY LEFT(ax.rut_apo, 10)) d1 ON d1.rut_apo = t.rut_apo "
        "SET t.apo_2020 = COALESCE(d0.antes, t.apo_2020), t.apo_2021 = COALESCE(d1.antes, t.apo_2021)"),
        {y0, y0});
    return 6;
}

TablaTipoApoderadoUpago TablaTipoApoderadoUpago::Lee(platform::Connection& cn)
{
    const platform::RecordSet rs = cn.query(QStringLiteral(
        "SELECT rut_apo, tipo_apo, tercero_medio, deuda_2022, deuda_2021, deuda_2020, apo_2020, apo_2021 "
        "FROM temp_upago_tipo_apo"));
    TablaTipoApoderadoUpago t;
    for (qsizetype i = 0; i < rs.recordCount(); ++i) {
        FilaTipoApoderadoUpago f;
        f.rutApo = rs.at(i, 0).toString();
        f.tipoApo = rs.at(i, 1).toString();
        f.terceroMedio = rs.at(i, 2).toString();
        f.deuda2022 = rs.at(i, 3).toLongLong();
        f.deuda2021 = rs.at(i, 4).toLongLong();
        f.deuda2020 = rs.at(i, 5).toLongLong();
        f.apo2020 = rs.at(i, 6).toString();
        f.apo2021 = rs.at(i, 7).toString();
        t.agrega(f);
    }
    return t;
}

void TablaTipoApoderadoUpago::agrega(const FilaTipoApoderadoUpago& f)
{
    porRut_.insert(f.rutApo, f);
    if (!porApo2020_.contains(f.apo2020)) porApo2020_.insert(f.apo2020, f);
    if (!porApo2021_.contains(f.apo2021)) porApo2021_.insert(f.apo2021, f);
}

std::optional<FilaTipoApoderadoUpago> TablaTipoApoderadoUpago::Busca(const QString& rutColumnaA) const
{
    const QString rut = rutColumnaA.size() == 9 ? QLatin1Char('0') + rutColumnaA : rutColumnaA;
    if (const auto it = porRut_.find(rut); it != porRut_.end()) return *it;
    if (const auto it = porApo2020_.find(rut); it != porApo2020_.end()) return *it;
    if (const auto it = porApo2021_.find(rut); it != porApo2021_.end()) return *it;
    return std::nullopt;
}

QString CodigoTipoApoderadoUpago(const std::optional<FilaTipoApoderadoUpago>& fila, int agnoVencimiento,
                                 const AjustesTipoApoderadoUpago& a, const QString& campus)
{
    const FilaTipoApoderadoUpago f = fila.value_or(FilaTipoApoderadoUpago{});
    const bool base = agnoVencimiento == a.anno;
    QString letra, codigo;
    if (f.tipoApo == QLatin1String("N")) {
        letra = base ? QStringLiteral("N") : QStringLiteral("A");
        codigo = base ? QStringLiteral("R80") : QStringLiteral("R100");
    } else if (f.terceroMedio == QLatin1String("S")) {
        letra = QStringLiteral("A");
        codigo = base ? QStringLiteral("R380") : QStringLiteral("R3100");
    } else if (base && f.deuda2021 == 0 && f.deuda2020 == 0) {
        letra = QStringLiteral("A");
        codigo = QStringLiteral("R60");
    } else if (f.deuda2021 > 0 || f.deuda2020 > 0) {
        letra = QStringLiteral("A");
        codigo = base ? QStringLiteral("R70") : QStringLiteral("R100");
    } else {
        return {};
    }
    return letra + a.marcas.value(campus) + codigo;
}

}  // namespace kalmeo::finance
