#include "finance/shared/validaciones.h"

#include "common/rut.h"
#include "data/campus.h"
#include "finance/shared/error_finanzas.h"

#include <QDate>

#include <algorithm>

namespace kalmeo::finance {

using platform::Connection;

namespace {

bool soloDigitos(const QString& texto)
{
    return !texto.isEmpty() &&
           std::all_of(texto.begin(), texto.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// The body as a number of at least eight digits; leading zeros beyond them go, as a number has none.
QString cuerpoNormalizado(const QString& cuerpo)
{
    if (!soloDigitos(cuerpo))
        return cuerpo;
    QString numero = cuerpo;
    while (numero.size() > 1 && numero.startsWith(QLatin1Char('0')))
        numero.remove(0, 1);
    return numero.rightJustified(8, QLatin1Char('0'));
}

bool mismoApellido(const QString& a, const QString& b)
{
    // An unknown surname matches nobody's.
    return !a.trimmed().isEmpty() && a == b;
}

}  // namespace

namespace {

// The campus whose fee values an enrolment needs. Several campus rows may share the school's ministry
// number (an annex, the pre-kinder company): the program's own campus comes first, then the lowest
// code, so the answer never depends on the order the server happens to return them in.
QString sqlCampusDeValores()
{
    const QString codigo = data::sqlCodigoCampus(QStringLiteral("h.colegio"));
    return QStringLiteral("SELECT %1 FROM hist_cod_colegio h JOIN establecimientos e ON e.rdb = h.cod_rbd "
                          "ORDER BY %1 = %2 DESC, h.colegio LIMIT 1")
        .arg(codigo, data::sqlCodigoCampus(
                         QStringLiteral("COALESCE((SELECT valor FROM cfg WHERE param = 'CODVQ' LIMIT 1), '')")));
}

}  // namespace

bool CompruebaValoresParaMatricula(const QString& codEns, const QString& numGra, int agno, Connection& cn)
{
    const platform::RecordSet campus = cn.query(sqlCampusDeValores());
    if (campus.isEmpty())
        return false;
    return !cn.query(QStringLiteral("SELECT 1 FROM fnza_descuento WHERE agno = ? AND curso = ? AND colegio = ? LIMIT 1"),
                     {agno, codEns + numGra, campus.field(0).toString()})
                .isEmpty();
}

QString SqlValoresParaMatricula()
{
    return QStringLiteral("EXISTS (SELECT 1 FROM fnza_descuento WHERE agno = ? AND curso = ? AND colegio = (%1))")
        .arg(sqlCampusDeValores());
}

bool ValidaRut(QString& rut)
{
    rut = rut.trimmed().remove(QLatin1Char('.'));
    if (rut.size() < 2)
        throw ErrorFinanzas(kErrorArgumento, QStringLiteral("Llamada a procedimiento o argumento no válido"),
                            QStringLiteral("Mod_Funciones_Fnzas.ValidaRut"));
    const QString digito = rut.right(1).toUpper();
    const QString cuerpo = rut.left(rut.size() - 2);
    const int esperado = common::Modulo11(cuerpo, true);
    const bool valido = (esperado <= 9 && digito == QString::number(esperado)) ||
                        (esperado == 11 && digito == QLatin1String("0")) ||
                        (esperado == 10 && digito == QLatin1String("K"));
    rut = cuerpoNormalizado(cuerpo) + QLatin1Char('-') + digito;
    return valido;
}

bool ValidaHermanos(const QString& rutApo, const QString& rutAlu, int agno, int mes, Connection& cn)
{
    return conOrigenPrevio(QStringLiteral("Mod_Funciones_Fnzas.ValidaHermanos->"), [&] {
        // The fee plan asks for the month after December too: month 13 is next January.
        const QDate dia15 = mes >= 1 ? QDate(agno, 1, 15).addMonths(mes - 1) : QDate();
        const QDate dia1 = mes >= 1 ? QDate(agno, 1, 1).addMonths(mes - 1) : QDate();
        if (!dia15.isValid())
            throw ErrorFinanzas(kErrorArgumento, QStringLiteral("Llamada a procedimiento o argumento no válido"));
        // The guardian's students enrolled in that month: on or before the 15th, not withdrawn by the 1st.
        const platform::RecordSet rs = cn.query(
            QStringLiteral("SELECT aa.ci_alu, p.ape_pat_alu, p.ape_mat_alu FROM apoderados a "
                           "JOIN apo_x_alu aa ON aa.rut_apo = a.rut_apo "
                           "JOIN postulantes p ON p.ci_alu = aa.ci_alu "
                           "JOIN matriculas m ON m.ci_alu = aa.ci_alu AND m.anno_mat = aa.agno "
                           "WHERE a.rut_apo = ? AND aa.agno = ? AND m.fec_mat <= ? "
                           "AND (m.fec_retiro = '1111-11-11' OR m.fec_retiro > ?) "
                           "ORDER BY aa.rut_apo, aa.ci_alu"),
            {rutApo, agno, dia15, dia1});
        qsizetype propio = -1;
        for (qsizetype i = 0; i < rs.recordCount() && propio < 0; ++i) {
            if (rs.at(i, 0).toString() == rutAlu)
                propio = i;
        }
        if (propio < 0)
            return false;
        const QString paterno = rs.at(propio, 1).toString();
        const QString materno = rs.at(propio, 2).toString();
        bool otros = false;
        for (qsizetype i = 0; i < rs.recordCount(); ++i) {
            if (rs.at(i, 0).toString() == rutAlu)
                continue;
            otros = true;
            if (mismoApellido(paterno, rs.at(i, 1).toString()) || mismoApellido(materno, rs.at(i, 2).toString()))
                return true;
        }
        if (!otros)
            return false;
        return cn.scalar(QStringLiteral("SELECT ind_hermano FROM postulantes WHERE ci_alu = ?"), {rutAlu}).toString() ==
               QLatin1String("SI");
    });
}

}  // namespace kalmeo::finance
