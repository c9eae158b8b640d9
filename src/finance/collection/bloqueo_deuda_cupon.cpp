#include "finance/collection/bloqueo_deuda_cupon.h"

#include "finance/shared/ajustes_finanzas.h"

#include <QStringList>

namespace kalmeo::finance {

AjustesBloqueoDeudaCupon ajustesBloqueoDeudaCupon(platform::Connection& cn)
{
    const QStringList claves{QStringLiteral("BloqueoCuponAnno"),         QStringLiteral("BloqueoCuponAnnoDesde"),
                             QStringLiteral("BloqueoCuponAnnoHasta"),    QStringLiteral("BloqueoCuponAnnoConducta"),
                             QStringLiteral("BloqueoCuponUmbral"),       QStringLiteral("BloqueoCuponUmbralAntiguo")};
    const QHash<QString, QString> v = ValoresCfgFinanzas(claves, cn);
    AjustesBloqueoDeudaCupon a;
    a.anno = static_cast<int>(NumeroCfgFinanzas(v, claves[0], a.anno));
    a.annoDesde = static_cast<int>(NumeroCfgFinanzas(v, claves[1], a.annoDesde));
    a.annoHasta = static_cast<int>(NumeroCfgFinanzas(v, claves[2], a.annoHasta));
    a.annoConducta = static_cast<int>(NumeroCfgFinanzas(v, claves[3], a.annoConducta));
    a.umbral = NumeroCfgFinanzas(v, claves[4], a.umbral);
    a.umbralAntiguo = NumeroCfgFinanzas(v, claves[5], a.umbralAntiguo);
    return a;
}

platform::RecordSet bloqueo_deuda_cupon(const AjustesBloqueoDeudaCupon& a, platform::Connection& cn)
{
    cn.execute(QStringLiteral("DROP TEMPORARY TABLE IF EXISTS temp_deuda_motivo_bloqueo, temp_deuda_motivo_alumnos"));
    // The current students, once each (their first course row of the year), with the year's
    // enrolment and guardian.
    cn.execute(QStringLiteral(
        "CREATE TEMPORARY TABLE temp_deuda_motivo_alumnos (PRIMARY KEY (Rut), KEY temp_deuda_motivo_alumnos_apo (rut_apo)) "
        "SELECT Rut, Apellidos, Nombres, Nivel, Curso, `Fec. Mat.`, rut_apo, apoderado, celular, telefono, "
        "  empresa_telefono, telefono_adicional_1, telefono_adicional_2, email FROM ("
        " SELECT c.ci_alu AS Rut, CONCAT(p.ape_pat_alu, ' ', p.ape_mat_alu) AS Apellidos, p.nom_alu AS Nombres, "
        "  ce.des_ens_abrev AS Nivel, "
        "  CASE WHEN c.cod_ens IN ('110', '310') THEN CONCAT(c.num_gra, 'º ', COALESCE(c.let_cur, '')) "
        "       ELSE COALESCE(c.let_cur, '') END AS Curso, "
        "  m.fec_mat AS `Fec. Mat.`, ax.rut_apo, CONCAT(ap.noms_apo, ' ', ap.ape1_apo, ' ', ap.ape2_apo) AS apoderado, "
        "  ap.cel_apo AS celular, ap.fon_c_apo AS telefono, ap.empresa_fon AS empresa_telefono, "
        "  ap.telefono_adicional_1, ap.telefono_adicional_2, ap.email, "
        "  ROW_NUMBER() OVER (PARTITION BY c.ci_alu ORDER BY c.fec_cam DESC, c.cod_ens, c.num_gra, c.let_cur, ax.rut_apo) AS n "
        " FROM alu_x_cur c "
        " JOIN matriculas m ON m.ci_alu = c.ci_alu AND m.anno_mat = c.agno "
        " JOIN apo_x_alu ax ON ax.ci_alu = c.ci_alu AND ax.agno = c.agno "
        " JOIN postulantes p ON p.ci_alu = c.ci_alu "
        " JOIN apoderados ap ON ap.rut_apo = ax.rut_apo "
        " LEFT JOIN codigos_ensenanza ce ON ce.cod_ens = c.cod_ens "
        " WHERE c.agno = ? AND c.activo_alu = 'SI') x WHERE n = 1"),
        {a.anno});
    cn.execute(QStringLiteral(
        "CREATE TEMPORARY TABLE temp_deuda_motivo_bloqueo ("
        " orden INT NOT NULL DEFAULT 0 INVISIBLE, Rut VARCHAR(15) NOT NULL, Apellidos VARCHAR(101) NOT NULL DEFAULT '', "
        " Nombres VARCHAR(100) NOT NULL DEFAULT '', Nivel VARCHAR(20) NULL, Curso VARCHAR(20) NOT NULL DEFAULT '', "
        " `Fec. Mat.` DATE NULL, rut_apo VARCHAR(15) NOT NULL DEFAULT '', apoderado VARCHAR(162) NOT NULL DEFAULT '', "
        " celular VARCHAR(16) NOT NULL DEFAULT '', telefono VARCHAR(12) NOT NULL DEFAULT '', "
        " empresa_telefono VARCHAR(12) NOT NULL DEFAULT '', telefono_adicional_1 VARCHAR(12) NOT NULL DEFAULT '', "
        " telefono_adicional_2 VARCHAR(12) NOT NULL DEFAULT '', email VARCHAR(150) NOT NULL DEFAULT '', "
        " motivo VARCHAR(40) NOT NULL, PRIMARY KEY (orden, Rut)) DEFAULT CHARSET=utf8mb4"));
    const QString columnas = QStringLiteral(
        "b.Rut, b.Apellidos, b.Nombres, b.Nivel, b.Curso, b.`Fec. Mat.`, b.rut_apo, b.apoderado, b.celular, b.telefono, "
        "b.empresa_telefono, b.telefono_adicional_1, b.telefono_adicional_2, b.email");
    const QString motivos[] = {
        // A month of the year owing the threshold.
        QStringLiteral("EXISTS (SELECT 1 FROM fnza_detalle_mensualidad dm WHERE dm.run_alu = b.Rut AND dm.agno = ? "
                       "GROUP BY dm.mes HAVING SUM(dm.monto_tot_cuota - dm.monto_abono) >= ?)"),
        // One month number over the earlier years, each year only while the student had an active course.
        QStringLiteral("EXISTS (SELECT 1 FROM fnza_detalle_mensualidad dm "
                       " WHERE dm.run_alu = b.Rut AND dm.agno BETWEEN ? AND ? "
                       "   AND EXISTS (SELECT 1 FROM alu_x_cur c WHERE c.ci_alu = dm.run_alu AND c.agno = dm.agno "
                       "               AND c.activo_alu = 'SI') "
                       " GROUP BY dm.mes HAVING SUM(dm.monto_tot_cuota - dm.monto_abono) >= ?)"),
        QStringLiteral("EXISTS (SELECT 1 FROM fnza_lista_negra_apoderados l WHERE l.ci_apo = b.rut_apo AND l.bloqueado = 1)"),
        QStringLiteral("EXISTS (SELECT 1 FROM fnza_enmendados e WHERE e.rut = b.rut_apo)"),
        QStringLiteral("EXISTS (SELECT 1 FROM fnza_cheques_rescatados r WHERE r.rut_apo = b.rut_apo)"),
        QStringLiteral("EXISTS (SELECT 1 FROM fnza_lista_negra_alumnos l WHERE l.ci_alu = b.Rut)"),
        QStringLiteral("EXISTS (SELECT 1 FROM fnza_bloqueados_condicionales k WHERE k.rut = b.Rut AND k.agno = ?)"),
        QStringLiteral("EXISTS (SELECT 1 FROM apo_x_alu x1 JOIN apo_x_alu x2 ON x2.ci_alu = x1.ci_alu "
                       " JOIN fnza_lista_negra_apoderados l ON l.ci_apo = x2.rut_apo AND l.bloqueado = 1 "
                       " WHERE x1.rut_apo = b.rut_apo)"),
    };
    const char* const nombres[] = {"Deuda mensualidades actuales", "Deuda mensualidades antiguas", "Cheques protestados",
                                   "Cheques enmendados", "Cheques rescatados", "Protestos alumnos", "Bloqueos conducta",
                                   "Protestados Cambio Apoderado"};
    const platform::Params valoresMotivo[] = {{a.anno, a.umbral}, {a.annoDesde, a.annoHasta, a.umbralAntiguo}, {}, {}, {},
                                              {}, {a.annoConducta}, {}};
    QString sql = QStringLiteral("INSERT INTO temp_deuda_motivo_bloqueo (orden, Rut, Apellidos, Nombres, Nivel, Curso, "
                                 "`Fec. Mat.`, rut_apo, apoderado, celular, telefono, empresa_telefono, "
                                 "telefono_adicional_1, telefono_adicional_2, email, motivo) ");
    platform::Params valores;
    for (int i = 0; i < 8; ++i) {
        if (i > 0) sql += QStringLiteral(" UNION ALL ");
        sql += QStringLiteral("SELECT ?, %1, ? FROM temp_deuda_motivo_alumnos b WHERE %2").arg(columnas, motivos[i]);
        valores << i + 1 << QString::fromUtf8(nombres[i]) << valoresMotivo[i];
    }
    cn.execute(sql, valores);
    return cn.query(QStringLiteral("SELECT * FROM temp_deuda_motivo_bloqueo ORDER BY orden, Rut"));
}

}  // namespace kalmeo::finance
