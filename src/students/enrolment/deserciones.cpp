/*
 * Lists the students of a course who have no active place in the following year, records why they
 * left, and copies the list to a workbook. The reason is stored on the enrolment row that the list
 * reads, so a refreshed list shows it. An observation can be added separately, without touching
 * the reason.
 */
#include "students/enrolment/deserciones.h"

#include "common/anchos.h"
#include "data/matriculas.h"
#include "data/observaciones.h"
#include "platform/workbook.h"

namespace kalmeo::students {

using platform::Connection;

// With `agno` 2026 the course is read in 2025 and the missing place is looked for in 2026, hence
// the two years among the values. The joins are inner: a student without an enrolment or a
// guardian for the course's year does not appear, and two guardians give two rows.
platform::RecordSet ListaDesercion(const CursoDesercion& k, Connection& cn)
{
    return cn.query(
        QStringLiteral(
            "SELECT c.agno AS AGNO, CONCAT_WS(' ', c.num_gra, c.let_cur, ce.cod_des) AS CURSO, c.ci_alu AS CI_ALU, "
            "CONCAT_WS(' ', p.ape_pat_alu, p.ape_mat_alu, p.nom_alu) AS ALUMNO, "
            "UPPER(m.motivo_desercion) AS MOTIVO_DESERCION, a.rut_apo AS RUT_APO, "
            "CONCAT_WS(' ', a.ape1_apo, a.ape2_apo, a.noms_apo) AS APODERADO, a.dir_apo AS `DIRECCIÓN`, "
            "a.fon_c_apo AS TELEFONO, a.cel_apo AS CELULAR, a.empresa_fon AS TELEFONO_EMPRESA, a.email AS EMAIL, "
            "a.telefono_adicional_1 AS TELEFONO_ADICIONAL_1, a.telefono_adicional_2 AS TELEFONO_ADICIONAL_2 "
            "FROM alu_x_cur c JOIN matriculas m ON m.ci_alu = c.ci_alu AND m.anno_mat = c.agno "
            "JOIN postulantes p ON p.ci_alu = c.ci_alu JOIN codigos_ensenanza ce ON ce.cod_ens = c.cod_ens "
            "JOIN apo_x_alu axa ON axa.ci_alu = c.ci_alu AND axa.agno = c.agno "
            "JOIN apoderados a ON a.rut_apo = axa.rut_apo "
            "WHERE c.num_gra = ? AND c.let_cur = ? AND c.cod_ens = ? AND c.agno = ? AND c.activo_alu = 'SI' "
            "AND NOT EXISTS (SELECT 1 FROM alu_x_cur y WHERE y.ci_alu = c.ci_alu AND y.agno = ? AND y.activo_alu = 'SI') "
            "AND NOT (c.cod_ens = '310' AND c.num_gra = 4) "
            "ORDER BY c.cod_ens, c.num_gra, c.let_cur, ALUMNO, a.rut_apo"),
        {k.numGra, k.letCur, k.codEns, k.agno - 1, k.agno});
}

QString MotivoDesercion(const QString& tecleado)
{
    // Blanks count, as the text is not trimmed: "Viaje" has 5 characters and becomes "SIN
    // REGISTRAR", "Cambio" has 6 and becomes "CAMBIO".
    return tecleado.size() >= 6 ? tecleado.toUpper() : QStringLiteral("SIN REGISTRAR");
}

GrabacionMotivo GrabaMotivoDesercion(const QString& ciAlu, int anno, const QString& tecleado, Connection& cn)
{
    const QString motivo = MotivoDesercion(tecleado);
    // The converted reason is measured, since that is the text stored. For ListaDesercion to show
    // it, `anno` must be the course's year, one before the chosen year.
    if (const auto largo = common::BuscaTextoLargo(
            QStringLiteral("matriculas"),
            {{QStringLiteral("motivo_desercion"), motivo, QStringLiteral("Motivo"), QStringLiteral("txt_motivo")}}, cn))
        return {0, largo->mensaje};
    return {data::FijaMotivoDesercion(ciAlu, anno, motivo, cn), std::nullopt};
}

QStringList TiposObservacion()
{
    // The leading digit is the type number AgregaObservacionDesercion accepts; a new type needs
    // its range check widened too.
    return {QStringLiteral("0 - Anotaciones Positivas"), QStringLiteral("1 - Anotaciones Negativas"),
            QStringLiteral("2 - Compromiso Disciplinario"), QStringLiteral("3 - Condicionalidad"),
            QStringLiteral("4 - Compromiso Academico"), QStringLiteral("5 - Cancelacion de Matricula")};
}

qint64 AgregaObservacionDesercion(const QString& ciAlu, int agno, int tipo, const QString& texto, Connection& cn)
{
    if (ciAlu.trimmed().isEmpty() || tipo < 0 || tipo > 5)
        return 0;
    data::InsertaObservacion(ciAlu, agno, tipo, texto, cn);
    return 1;
}

void ExportaDesercion(const QStringList& titulos, const std::vector<QStringList>& filas, const QString& ruta)
{
    platform::Workbook libro(ruta);
    // The headings' border spans A to Q whatever the columns.
    for (int col = 0; col < 17; ++col) {
        // The 14 columns of ListaDesercion fill A to N; O to Q get a single blank so that their
        // cells carry the border.
        platform::CellFormat f{.bold = true, .size = 12};
        f.border = 0xFF0000;
        libro.writeText(0, col, col < titulos.size() ? titulos[col] : QStringLiteral(" "), f);
    }
    for (size_t i = 0; i < filas.size(); ++i)
        for (int j = 0; j < filas[i].size(); ++j)
            libro.writeText(static_cast<int>(i) + 1, j, filas[i][j]);
    libro.close();
}

}  // namespace kalmeo::students
