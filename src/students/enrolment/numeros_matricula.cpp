/*
 * Assigns the enrolment numbers of a year, separately within each ens group. Enrolments dated up
 * to sel are numbered by course and surname; confirmed ones dated later continue after them by
 * date. The first list is built in memory, then one transaction resets, numbers, extends and
 * counts, so a failure leaves none of those writes. The result carries the rows, the count without
 * a number and the messages to show.
 */
#include "students/enrolment/numeros_matricula.h"

#include "data/matriculas.h"
#include "platform/retry.h"

namespace kalmeo::students {

using platform::Connection;

// Limits the date to 1 February to 31 March of its own year: 15 January 2026 gives 1 February
// 2026, 10 May 2026 gives 31 March 2026, and dates between stay as they are.
QDate FechaEnRango(const QDate& hoy)
{
    const QDate desde(hoy.year(), 2, 1);
    const QDate hasta(hoy.year(), 3, 31);
    return hoy < desde ? desde : hoy > hasta ? hasta : hoy;
}

namespace {

// Always five characters: 7 gives 00007. The fixed width keeps text order equal to numeric order.
QString cinco(qint64 n)
{
    return QString::number(n).rightJustified(5, QLatin1Char('0')).right(5);
}

}  // namespace

ResultadoNumeracion NumeraMatriculas(const QDate& sel, const QDate& inicial, int annoActual, Connection& cn,
                                     const std::function<void(int, int)>& avance)
{
    ResultadoNumeracion r;
    const int anno = sel.year();
    // Committed by itself before the lists are read, so it stands even if the numbering below
    // fails. It works on annoActual, which may differ from the year of sel.
    platform::retryTransaction(cn, [&] {
        platform::Transaction tx(cn);
        data::NormalizaClavesNumeracion(annoActual, cn);
        tx.commit();
    });

    const platform::RecordSet grupos = cn.query(
        QStringLiteral("SELECT DISTINCT ens FROM alu_x_cur WHERE agno = ? AND ens <> '' ORDER BY ens"), {anno});
    // The position restarts at 1 in each group, so two groups can both hold 00001.
    for (qsizetype g = 0; g < grupos.recordCount(); ++g) {
        const QString grupo = grupos.at(g, 0).toString();
        // The grade is sorted as a number first, so that 10 follows 9 instead of 1. The join
        // leaves out students with no course in the same group and year.
        const platform::RecordSet rs = cn.query(
            QStringLiteral("SELECT a.ens, a.gra, a.let_cur, m.ci_alu, p.ape_pat_alu, p.ape_mat_alu, p.nom_alu "
                           "FROM matriculas m JOIN alu_x_cur a ON a.ci_alu = m.ci_alu AND a.agno = ? AND a.ens = m.ens "
                           "JOIN postulantes p ON p.ci_alu = m.ci_alu "
                           "WHERE m.anno_mat = ? AND m.ens = ? AND m.fec_mat <= ? "
                           "ORDER BY a.ens, CAST(a.gra AS UNSIGNED), a.gra, a.let_cur, p.ape_pat_alu_ord, "
                           "p.ape_mat_alu_ord, p.nom_alu"),
            {anno, anno, grupo, sel});
        for (qsizetype i = 0; i < rs.recordCount(); ++i) {
            FilaNumeracion f;
            f.numero = static_cast<int>(i + 1);
            f.curso = rs.at(i, 0).toString() + QStringLiteral(" - ") + rs.at(i, 1).toString() + rs.at(i, 2).toString();
            f.run = rs.at(i, 3).toString();
            f.nombre = rs.at(i, 4).toString() + QLatin1Char(' ') + rs.at(i, 5).toString() + QLatin1Char(' ') +
                       rs.at(i, 6).toString();
            f.grupo = grupo;
            r.filas.push_back(f);
            // Progress counts within the current group, so both figures start over with the next
            // one; the call inside the transaction below reports the overall total.
            if (avance)
                avance(f.numero, static_cast<int>(rs.recordCount()));
        }
    }

    // The body may run again on a retry. It only reads r.filas, keeps its lists local and assigns
    // sinNumero instead of adding to it, so a second pass gives the same result.
    platform::retryTransaction(cn, [&] {
        platform::Transaction tx(cn);
        data::ReiniciaNumeros(anno, sel, cn);
        // Today is taken from the database server, not from the workstation's clock.
        data::FechaHoyNoConfirmadas(anno, cn.scalar(QStringLiteral("SELECT CURDATE()")).toDate(), cn);
        std::vector<data::NumeroMatricula> numeros;
        for (const FilaNumeracion& f : r.filas)
            numeros.push_back({f.run, cinco(f.numero)});
        data::NumeraMatriculas(numeros, anno, sel, inicial, cn);
        if (avance)
            avance(static_cast<int>(r.filas.size()), static_cast<int>(r.filas.size()));
        // Groups are read from the enrolments here, not from the courses, so a group without any
        // course row still gets its late enrolments numbered.
        const platform::RecordSet ens =
            cn.query(QStringLiteral("SELECT DISTINCT ens FROM matriculas WHERE anno_mat = ? ORDER BY ens"), {anno});
        for (qsizetype g = 0; g < ens.recordCount(); ++g) {
            const QString grupo = ens.at(g, 0).toString();
            const platform::RecordSet tardias = cn.query(
                QStringLiteral("SELECT ci_alu, fec_mat FROM matriculas WHERE ens = ? AND anno_mat = ? AND fec_mat > ? "
                               "AND confirmado = 'SI' ORDER BY fec_mat, num_mat"),
                {grupo, anno, sel});
            if (tardias.isEmpty())
                continue;
            // Must follow NumeraMatriculas, because it looks for the highest number among the
            // enrolments dated inicial. If that is 00120, the first late one gets 00121 and the
            // next 00122; with none, the base is 0 and they begin at 00001.
            const qint64 base =
                cn.scalar(QStringLiteral("SELECT IFNULL(MAX(CAST(num_mat AS UNSIGNED)), 0) FROM matriculas "
                                         "WHERE ens = ? AND anno_mat = ? AND fec_mat = ?"),
                          {grupo, anno, inicial})
                    .toLongLong();
            std::vector<data::NumeroTardio> numeros;
            for (qsizetype i = 0; i < tardias.recordCount(); ++i)
                numeros.push_back({tardias.at(i, 0).toString(), tardias.at(i, 1).toDate(), cinco(base + i + 1)});
            data::NumeraMatriculasTardias(numeros, anno, cn);
        }
        // Counted before the commit, within the same transaction, so it reflects the numbers just
        // written.
        r.sinNumero = cn.scalar(QStringLiteral("SELECT COUNT(*) FROM matriculas WHERE num_mat = '00000' "
                                               "AND anno_mat = ? AND confirmado = 'SI'"),
                                {anno})
                          .toLongLong();
        tx.commit();
    });
    // Added after the transaction has succeeded, so a retry can't duplicate the messages.
    r.mensajes.push_back({QStringLiteral("Existen ") + QString::number(r.sinNumero) +
                              QStringLiteral(" alumnos matriculados sin curso,\nquienes no tienen número asignado de "
                                             "matricula."),
                          {}, platform::Icon::None, platform::Buttons::Ok, std::nullopt});
    r.mensajes.push_back({QStringLiteral("Los números de matrículas han sido actualizados satisfactoriamente"), {},
                          platform::Icon::None, platform::Buttons::Ok, std::nullopt});
    return r;
}

}  // namespace kalmeo::students
