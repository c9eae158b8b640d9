/*
 * Prepares the request for the list of students by birth date. The courses of a teaching type are
 * offered first, the options are checked next, and PedidoEdades then joins the school's header
 * values with the record selection that FormulaEdades builds. Nothing is printed here: the result
 * is a request for the caller to start.
 */
#include "academic/sheets/edades.h"

#include "common/fechas.h"

#include <QLocale>
#include <QStringList>

namespace kalmeo::academic {

std::vector<CursoEdades> CursosEdades(const QString& codEns, int agno, platform::Connection& cn)
{
    std::vector<CursoEdades> r;
    platform::RecordSet rs = cn.query(QStringLiteral("SELECT num_gra, let_cur FROM cursos WHERE cod_ens = ? AND agno = ? "
                                                     "ORDER BY num_gra, let_cur"),
                                      {codEns, agno});
    for (; !rs.eof(); rs.moveNext())
        r.push_back({rs.field(0).toString(), rs.field(1).toString()});
    return r;
}

namespace {

// A value as a formula text constant; a quote inside is doubled, so it stays data.
QString textoFormula(const QString& valor)
{
    return u'\'' + QString(valor).replace(u'\'', QStringLiteral("''")) + u'\'';
}

}  // namespace

QString FormulaEdades(const std::vector<CursoEdades>& cursos, const QString& codEns, const QDate& desde,
                      const QDate& hasta, int agno)
{
    QStringList terminos;
    // One parenthesised term per course, so that "or" joins whole courses and not their parts. An
    // empty list would leave "()" in the formula, so OpcionesEdadesCompletas has to pass first.
    for (const CursoEdades& c : cursos)
        terminos << QStringLiteral("({alu_x_cur.num_gra} = %1 and {alu_x_cur.let_cur} = %2 and {alu_x_cur.cod_ens} = %3)")
                        .arg(textoFormula(c.numGra), textoFormula(c.letra), textoFormula(codEns));
    // Both limits are included. The dates go in as text constants, so the format "R" must agree
    // with how the report's field compares.
    const QString fechas = QStringLiteral("{postulantes.FEC_NACALU} >= %1 and {postulantes.FEC_NACALU} <= %2")
                               .arg(textoFormula(common::FormatoFecha(desde, QStringLiteral("R"))),
                                    textoFormula(common::FormatoFecha(hasta, QStringLiteral("R"))));
    return QStringLiteral("(%1) and (%2) and ({alu_x_cur.agno} = %3)")
        .arg(terminos.join(QStringLiteral(" or ")), fechas)
        .arg(agno);
}

bool OpcionesEdadesCompletas(const QString& codEns, const std::vector<CursoEdades>& cursos, const QDate& desde,
                             const QDate& hasta)
{
    // The validity checks come before the comparison, so a missing date fails even if the order
    // would hold.
    return !codEns.isEmpty() && !cursos.empty() && desde.isValid() && hasta.isValid() && hasta >= desde;
}

PedidoInforme PedidoEdades(const std::vector<CursoEdades>& cursos, const QString& codEns, const QDate& desde,
                           const QDate& hasta, int agno, const QDateTime& ahora, platform::Connection& cn)
{
    const QString titulo = QStringLiteral("NÓMINA DE ALUMNOS POR RANGO DE EDADES");
    platform::RecordSet rs = cn.query(QStringLiteral("SELECT nom_est, dir_est, localidad_est FROM establecimientos LIMIT 1"));
    // Without a school row the three header values are empty and the report is still requested.
    const auto campo = [&](int i) { return rs.isEmpty() ? QString() : rs.field(i).toString(); };
    const QLocale local;
    const QStringList valores{campo(0),
                              campo(1),
                              campo(2),
                              titulo,
                              local.toString(ahora.time(), QLocale::ShortFormat),
                              QString::number(agno),
                              common::FormatoFecha(desde, QStringLiteral("D")),
                              common::FormatoFecha(hasta, QStringLiteral("D"))};
    // Runs parallel to `valores`: the same index picks name, value and formula number. Index 5
    // with year 2010 gives "anhoescolar = '2010'". Inserting an entry in the middle renumbers
    // those after it.
    const char* const nombres[] = {"nombrecolegio", "direccioncolegio", "comunacolegio", "titulo",
                                   "hora",          "anhoescolar",      "desde",         "hasta"};
    PedidoInforme p{QStringLiteral("Edades"), titulo, {}, FormulaEdades(cursos, codEns, desde, hasta, agno)};
    for (int i = 0; i < valores.size(); ++i)
        p.formulas.push_back({i, QString::fromLatin1(nombres[i]) + QStringLiteral(" = '") + valores[i] + u'\''});
    return p;
}

}  // namespace kalmeo::academic
