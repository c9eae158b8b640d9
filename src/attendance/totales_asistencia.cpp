/*
 * Loads, edits and saves the yearly attendance totals of a course. CargaTotales builds a row per
 * student, either from stored totals or from a proposed ideal, and records which of the two it
 * was. Editing goes through TeclaTotal for each key and RecalculaFila for the dependent cells, all
 * kept as text. GrabaTotales turns the text back into numbers and uses the recorded flag to choose
 * between updating and inserting, so it must receive the structure that CargaTotales filled.
 */
#include "attendance/totales_asistencia.h"

#include "common/listas.h"
#include "common/lookups.h"
#include "data/alumnos_vigentes.h"
#include "data/asistencia.h"
#include "platform/retry.h"

namespace kalmeo::attendance {

namespace {

// Shared by the check of the ideal and by the keys typed into a cell, so both stop at 9999.
constexpr int kDigitosMaximos = 4;

int numero(const QString& celda)
{
    // Text that is no number, an empty cell included, counts as 0.
    return celda.trimmed().toInt();
}

bool esEnteroPositivo(const QString& texto)
{
    if (texto.isEmpty() || texto.size() > kDigitosMaximos)
        return false;
    // isDigit also accepts digits of other scripts, so the range test narrows it to 0 to 9. With
    // the length already limited, toInt below cannot overflow, and "0000" fails there for not
    // being above zero.
    for (QChar c : texto)
        if (!c.isDigit() || c.unicode() > 0x7F)
            return false;
    return texto.toInt() > 0;
}

}  // namespace

QStringList EnsenanzasTotales(platform::Connection& cn)
{
    const platform::RecordSet rs =
        cn.query(QStringLiteral("SELECT COD_ENS, DES_ENS FROM CODIGOS_ENSENANZA ORDER BY ORD_ENS"));
    QStringList items;
    for (qsizetype i = 0; i < rs.recordCount(); ++i)
        items << common::textoCampo(rs.at(i, 0)) + QStringLiteral(" - ") + common::textoCampo(rs.at(i, 1));
    return items;
}

QStringList NivelesTotales(const QString& codEns, platform::Connection& cn)
{
    return common::ValoresColumna(QStringLiteral("cursos"), QStringLiteral("DISTINCT num_gra"),
                                  QStringLiteral("WHERE cod_ens = ?"), {codEns}, cn);
}

QStringList LetrasTotales(const QString& codEns, const QString& numGra, platform::Connection& cn)
{
    return common::ValoresColumna(QStringLiteral("cursos"), QStringLiteral("DISTINCT let_cur"),
                                  QStringLiteral("WHERE cod_ens = ? AND num_gra = ?"), {codEns, numGra}, cn);
}

std::optional<platform::MessageRequest> ValidaIdeal(const QString& ideal)
{
    const QString texto = ideal.trimmed();
    // A blank ideal passes because CargaTotales puts "1" in its place.
    if (texto.isEmpty() || esEnteroPositivo(texto))
        return std::nullopt;
    platform::MessageRequest aviso;
    aviso.text = QStringLiteral("El ideal de asistencia del año debe ser un número entero mayor que cero "
                                "(hasta 4 dígitos).");
    aviso.title = QStringLiteral("Asis Total");
    aviso.icon = platform::Icon::Warning;
    return aviso;
}

TotalesCurso CargaTotales(const ClaveTotales& clave, const QString& ideal, int anno, platform::Connection& cn)
{
    TotalesCurso t;
    t.clave = clave;
    // One stored row is enough to switch the whole course to stored totals; students without a row
    // of their own then drop out through the inner join.
    t.totalesExisten = common::ExisteRegistro(QStringLiteral("asistencia_temp"),
                                              QStringLiteral("COD_ENS = ? AND NUM_GRA = ? AND LET_CUR = ?"),
                                              {clave.codEns, clave.numGra, clave.letCur}, cn);
    // Each student once, with the enrolment of the year (an enrolment without a year counts as one
    // of 2003); the stored list only the students with a row of the course.
    const QString guardados = t.totalesExisten
                                  ? QStringLiteral("JOIN asistencia_temp t ON t.CI_ALU = axc.ci_alu AND t.COD_ENS = "
                                                   "axc.cod_ens AND t.NUM_GRA = axc.num_gra AND t.LET_CUR = axc.let_cur ")
                                  : QString();
    // The text starts with its comma because it is added to both the SELECT and the GROUP BY; when
    // empty, the query ends at column 5, and columns 6 to 8 must not be read.
    const QString columnas = t.totalesExisten ? QStringLiteral(", t.ASI_I, t.ASI_R, t.ASI_P") : QString();
    const platform::RecordSet rs = cn.query(
        QStringLiteral("SELECT axc.ci_alu, p.nom_alu, p.ape_pat_alu, p.ape_mat_alu, MAX(m.activo_alu), "
                       "MAX(m.fec_mat)%1 "
                       "FROM alu_x_cur axc "
                       "JOIN postulantes p ON p.ci_alu = axc.ci_alu "
                       "JOIN matriculas m ON m.ci_alu = axc.ci_alu AND COALESCE(m.anno_mat, 2003) = axc.agno "
                       "%2"
                       "WHERE axc.cod_ens = ? AND axc.num_gra = ? AND axc.let_cur = ? AND axc.agno = ? "
                       "GROUP BY axc.ci_alu, p.nom_alu, p.ape_pat_alu, p.ape_mat_alu%1 "
                       "ORDER BY MIN(axc.fec_mat), p.ape_pat_alu, p.ape_mat_alu, p.nom_alu")
            .arg(columnas, guardados),
        {clave.codEns, clave.numGra, clave.letCur, anno});

    const QString idealNuevo = ideal.trimmed().isEmpty() ? QStringLiteral("1") : ideal.trimmed();
    for (qsizetype i = 0; i < rs.recordCount(); ++i) {
        FilaTotal f;
        f.ciAlu = rs.at(i, 0).toString();
        f.nombre = rs.at(i, 1).toString().trimmed() + QLatin1Char(' ') + rs.at(i, 2).toString().trimmed() +
                   QLatin1Char(' ') + rs.at(i, 3).toString();
        f.activo = rs.at(i, 4).toString();
        const QDate fecMat = rs.at(i, 5).toDate();
        // The date travels as text, and GrabaTotales parses it with the same pattern; change both
        // together.
        f.fecMat = fecMat.isValid() ? fecMat.toString(QStringLiteral("dd/MM/yyyy")) : QString();
        // Tested before the stored totals, so an inactive student shows zeros even when a row with
        // other numbers exists.
        if (f.activo == QLatin1String("NO")) {
            f.ideal = f.inasistencia = f.asistencia = f.porcentaje = QStringLiteral("0");
        } else if (t.totalesExisten) {
            const qint64 inasistencia = rs.at(i, 6).toLongLong();
            const qint64 asistencia = rs.at(i, 7).toLongLong();
            // The ideal is not read from the table but rebuilt as absences plus attendances: 10
            // and 170 give 180.
            f.ideal = QString::number(inasistencia + asistencia);
            f.inasistencia = QString::number(inasistencia);
            f.asistencia = QString::number(asistencia);
            f.porcentaje = QString::number(rs.at(i, 8).toLongLong());
        } else {
            // New totals start from full attendance: the ideal with no absences, at 100 percent.
            f.ideal = idealNuevo;
            f.inasistencia = QStringLiteral("0");
            f.asistencia = idealNuevo;
            f.porcentaje = QStringLiteral("100");
        }
        t.filas.push_back(std::move(f));
    }
    return t;
}

QString TeclaTotal(const QString& celda, QChar tecla)
{
    // Character 8 is the backspace; on an empty cell it changes nothing.
    if (tecla == QChar(8))
        return celda.isEmpty() ? celda : celda.left(celda.size() - 1);
    if (tecla < u'0' || tecla > u'9')
        return celda;
    // A lone zero is replaced by the digit typed, so "0" and then 5 gives "5" and not "05".
    const QString base = celda.trimmed() == QLatin1String("0") ? QString() : celda;
    if (base.size() >= kDigitosMaximos)
        return celda;
    return base + tecla;
}

std::optional<Recalculo> RecalculaFila(const QString& ideal, const QString& inasistencia)
{
    if (ideal.trimmed().isEmpty() || inasistencia.trimmed().isEmpty())
        return std::nullopt;
    // An ideal of zero or less gives no result, which also keeps the division below from dividing
    // by zero.
    const qint64 i = numero(ideal);
    if (i <= 0)
        return std::nullopt;
    const qint64 a = i - numero(inasistencia);
    // Absences equal to or above the ideal give zero attendance and percentage, never negative
    // numbers.
    if (a <= 0)
        return Recalculo{QStringLiteral("0"), QStringLiteral("0")};
    // Multiplying before dividing keeps the percentage in whole numbers, with the fraction
    // dropped: ideal 180 and 25 absences give 155, and 15500 / 180 gives 86.
    return Recalculo{QString::number(a), QString::number(a * 100 / i)};
}

QString GrabaTotales(const TotalesCurso& totales, platform::Connection& cn)
{
    // Built once, in the order of totales.filas, so that the same index finds a student's numbers
    // here and the name there.
    std::vector<data::TotalAnual> todas;
    QStringList runs;
    for (const FilaTotal& f : totales.filas) {
        runs << f.ciAlu;
        data::TotalAnual t;
        t.ciAlu = f.ciAlu;
        t.activoAlu = f.activo;
        t.fecMat = QDate::fromString(f.fecMat, QStringLiteral("dd/MM/yyyy"));
        t.asiI = numero(f.inasistencia);
        t.asiR = numero(f.asistencia);
        t.asiP = std::max(numero(f.porcentaje), 0);
        todas.push_back(std::move(t));
    }
    const data::CursoTotales curso{totales.clave.codEns, totales.clave.numGra, totales.clave.letCur};
    return platform::retryTransaction(cn, [&] {
        platform::Transaction tx(cn);
        const QStringList idos = data::RunsSinAlumno(runs, cn);
        // These lists are created inside the function handed to retryTransaction, so a repeated
        // run starts with them empty instead of adding the same students twice.
        std::vector<data::TotalAnual> filas;
        QStringList nombres;
        std::vector<data::AlumnoFueraDelCurso> fuera;
        for (size_t i = 0; i < todas.size(); ++i) {
            // A student whose code RunsSinAlumno returned is kept out of the write and noted for
            // the message, while the others are still saved.
            if (!idos.contains(todas[i].ciAlu)) {
                filas.push_back(todas[i]);
                continue;
            }
            nombres << totales.filas[i].ciAlu + QStringLiteral(" - ") + totales.filas[i].nombre.trimmed();
            fuera.push_back({todas[i].ciAlu, std::nullopt, true});
        }
        // With every student left out, or no rows at all, neither write is called.
        if (!filas.empty()) {
            if (totales.totalesExisten)
                data::ActualizaTotales(curso, filas, cn);
            else
                data::InsertaTotales(curso, filas, cn);
        }
        tx.commit();
        // An empty text tells the caller that no student was left out; otherwise the message is
        // built after the commit, when the other totals are already stored.
        if (fuera.empty())
            return QString();
        return data::MensajeFueraDelCurso(nombres, fuera,
                                          {curso.codEns, curso.numGra.toInt(), curso.letCur},
                                          QStringLiteral("Los totales de los demás alumnos se grabaron."));
    });
}

}  // namespace kalmeo::attendance
