#include "attendance/licencias.h"

#include "attendance/informes_asistencia.h"
#include "data/alumnos_vigentes.h"
#include "platform/retry.h"
#include "platform/workbook.h"

#include <QRegularExpression>
#include <QStringList>

namespace kalmeo::attendance {

using platform::Connection;
using platform::RecordSet;

RecordSet ListaLicencias(int anno, Connection& cn)
{
    return cn.query(QStringLiteral("SELECT agno, desde, hasta, ci_alu, motivo, folio FROM fnza_licencias WHERE agno = ? "
                                   "ORDER BY agno, desde"),
                    {anno});
}

data::Licencia LicenciaDeFila(const RecordSet& lista, qsizetype fila)
{
    data::Licencia l;
    l.agno = lista.at(fila, 0).toInt();
    l.desde = lista.at(fila, 1).toDate();
    l.hasta = lista.at(fila, 2).toDate();
    l.ciAlu = lista.at(fila, 3).toString();
    l.motivo = lista.at(fila, 4).toString();
    l.folio = lista.at(fila, 5).toLongLong();
    return l;
}

std::optional<FallaLicencia> ValidaLicencia(const PanelLicencia& p, Connection& cn)
{
    if (p.anno.isEmpty() || p.ciAlu.isEmpty() || !p.desde.isValid() || !p.hasta.isValid() || p.motivo.isEmpty() ||
        p.folio.isEmpty())
        return FallaLicencia{QStringLiteral("Debe completar todos los datos"), {}};
    if (p.motivo.size() < 4)
        return FallaLicencia{QStringLiteral("Motivo debe tener un largo de 4 como minimo"), QStringLiteral("txt_motivo")};
    if (p.desde.toString(QStringLiteral("yyyy")) != p.anno)
        return FallaLicencia{QStringLiteral("El año debe ser igual al de la vigencia de la licencia"),
                             QStringLiteral("cb_agno")};
    static const QRegularExpression entero(QStringLiteral("^[0-9]{1,9}$"));
    if (!entero.match(p.folio).hasMatch())
        return FallaLicencia{QStringLiteral("El folio debe ser un número entero"), QStringLiteral("txt_folio")};
    if (cn.scalar(QStringLiteral("SELECT 1 FROM alu_x_cur WHERE ci_alu = ? AND agno = ? LIMIT 1"), {p.ciAlu, p.anno})
            .isNull())
        return FallaLicencia{QStringLiteral("Rut de alumno invalido, el rut debe ser de un alumno del colegio"),
                             QStringLiteral("txt_ci_alu")};
    return std::nullopt;
}

ResultadoLicencia GuardaLicencia(const PanelLicencia& p, const std::optional<data::Licencia>& original, Connection& cn)
{
    const data::Licencia nueva{p.anno.toInt(), p.desde, p.hasta, p.ciAlu, p.motivo.toUpper(), p.folio.toLongLong()};
    if (!original) {
        return platform::retryTransaction(cn, [&] {
            platform::Transaction tx(cn);
            if (!data::RunsSinAlumno({p.ciAlu}, cn).isEmpty())
                return ResultadoLicencia::RunCorregido;
            data::InsertaLicencia(nueva, cn);
            tx.commit();
            return ResultadoLicencia::Hecho;
        });
    }
    return data::ActualizaLicencia(*original, nueva, cn) > 0 ? ResultadoLicencia::Hecho : ResultadoLicencia::YaNoExiste;
}

ResultadoLicencia QuitaLicencia(const data::Licencia& licencia, Connection& cn)
{
    return data::EliminaLicencia(licencia, cn) > 0 ? ResultadoLicencia::Hecho : ResultadoLicencia::YaNoExiste;
}

void ExportaLicencias(int anno, const QString& ruta, Connection& cn)
{
    // One statement: each leave with its student's name and first active course of the year.
    const RecordSet rs = cn.query(
        QStringLiteral(
            "SELECT l.agno, l.desde, l.hasta, l.ci_alu, l.motivo, l.folio, %1 AS alumno, "
            "(SELECT CONCAT(a.num_gra, '° ', COALESCE(a.let_cur, ''), ' ', %2) FROM alu_x_cur a "
            " WHERE a.ci_alu = l.ci_alu AND a.agno = l.agno AND a.activo_alu = 'SI' LIMIT 1) AS curso "
            "FROM fnza_licencias l LEFT JOIN postulantes p ON p.ci_alu = l.ci_alu WHERE l.agno = ? ORDER BY l.agno, l.desde")
            .arg(SqlAlumno(QStringLiteral("p")), SqlNivel(QStringLiteral("a.cod_ens"), QStringLiteral("Media"))),
        {anno});
    platform::Workbook libro(ruta);
    const QStringList titulos{QStringLiteral("AGNO"),  QStringLiteral("DESDE"),  QStringLiteral("HASTA"),
                              QStringLiteral("CI_ALU"), QStringLiteral("MOTIVO"), QStringLiteral("FOLIO"),
                              QStringLiteral("ALUMNO"), QStringLiteral("CURSO")};
    for (int c = 0; c < titulos.size(); ++c)
        libro.writeText(0, c, titulos[c], {.bold = true, .size = 12, .border = 0xFF0000});
    for (qsizetype i = 0; i < rs.recordCount(); ++i) {
        const int fila = int(i) + 1;
        libro.writeNumber(fila, 0, rs.at(i, 0).toDouble());
        libro.writeDate(fila, 1, rs.at(i, 1).toDate(), {.numbers = QStringLiteral("yyyy/mm/dd")});
        libro.writeDate(fila, 2, rs.at(i, 2).toDate(), {.numbers = QStringLiteral("yyyy/mm/dd")});
        libro.writeText(fila, 3, rs.at(i, 3).toString());
        libro.writeText(fila, 4, rs.at(i, 4).toString());
        libro.writeNumber(fila, 5, rs.at(i, 5).toDouble());
        libro.writeText(fila, 6, rs.at(i, 6).toString());
        libro.writeText(fila, 7, rs.at(i, 7).toString());
    }
    libro.close();
}

}  // namespace kalmeo::attendance
