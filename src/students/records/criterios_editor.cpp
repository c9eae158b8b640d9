/*
 * Supplies the criteria editor's choice lists and saves its criteria. The lists are either built
 * in memory or queried from the database, while saving passes through two gates. Each new
 * criterion is first checked on its own, without touching the database; then, inside one
 * transaction, the criteria the window loaded are compared with those now stored. Only when both
 * agree are the tables replaced, and the result carries the stored criteria back for the next
 * save's comparison.
 */
#include "students/records/criterios_editor.h"

#include "data/bloqueos.h"
#include "data/promocion.h"
#include "platform/retry.h"
#include "students/records/promocion.h"

#include <QMap>

#include <algorithm>

namespace kalmeo::students {

using platform::Connection;
using platform::RecordSet;

QStringList OpcionesCriterio(int columna)
{
    QStringList o;
    switch (columna) {
    case 1:
        for (int i = 0; i <= 10; ++i)
            o << QString::number(i).rightJustified(2, QLatin1Char('0'));
        break;
    case 2:
    case 3:
        o = NotasExcepcion();
        break;
    case 4:
        o << QStringLiteral("SI") << QStringLiteral("NO");
        break;
    case 5:
        for (int i = 50; i <= 100; ++i)
            o << CodificaAsistencia(i);
        break;
    default:
        break;
    }
    return o;
}

QStringList NotasExcepcion()
{
    QStringList o;
    // Counts in whole tenths, so no decimal rounding can creep in: 45 becomes "4,5", and both ends
    // are included, 61 grades in all.
    for (int d = 10; d <= 70; ++d)
        o << TextoPromFin(d);
    return o;
}

QStringList DecretosEvaluacion(Connection& cn)
{
    QStringList codigos;
    for (RecordSet rs = cn.query(QStringLiteral("SELECT cod_dec FROM decretos_eva")); !rs.eof(); rs.moveNext())
        codigos << rs.field(0).toString();
    return codigos;
}

QStringList SubsectoresExcepcion(const QString& codEns, const QString& codDes, const QStringList& niveles,
                                 Connection& cn)
{
    QStringList lista;
    // Without levels the statement would end in "IN ()", which the server rejects as a syntax
    // error.
    if (niveles.isEmpty())
        return lista;
    // The teaching type is bound first because its mark comes first in the statement; each level
    // then adds one value and one mark, so two levels give "IN (?, ?)".
    platform::Params valores{codEns};
    QStringList marcas;
    for (const QString& n : niveles) {
        valores << n.toInt();
        marcas << QStringLiteral("?");
    }
    for (RecordSet rs = cn.query(QStringLiteral("SELECT num_gra, Nom_Asi FROM subsectores WHERE cod_ens = ? AND num_gra IN (") +
                                     marcas.join(QStringLiteral(", ")) + QStringLiteral(") ORDER BY cod_ens, ord_asi"),
                                 valores);
         !rs.eof(); rs.moveNext())
        lista << EtiquetaSubsector(rs.field(0).toString(), codDes, rs.field(1).toString());
    return lista;
}

std::optional<QString> RevisaCriterioParaGrabar(const CriterioGuardado& c)
{
    const QString nombre = QStringLiteral("El criterio ") + c.codCrit;
    for (const QString* celda : {&c.numNotasDef, &c.notaRamoDef, &c.promFin, &c.promAuto, &c.asisCrit})
        if (celda->trimmed().isEmpty())
            return nombre + QStringLiteral(" tiene valores en blanco.");
    const NivelesCriterio niveles = DecodificaNiveles(c.nivelesCrit);
    if (niveles.codEns.trimmed().isEmpty() ||
        std::none_of(niveles.niveles.begin(), niveles.niveles.end(), [](const NivelCriterio& n) { return n.aplica; }))
        return nombre + QStringLiteral(" no tiene niveles seleccionados.");
    if (c.excepciones.empty())
        return nombre + QStringLiteral(" no tiene excepciones: elija subsectores o marque \"Ninguno\".");
    for (const QString& e : c.excepciones) {
        const LineaExcepcion l = DecodificaExcepcion(e);
        // The "none" line must carry exactly the grade LineaNinguno gives it; any other line needs
        // a grade that DecimasPromFin can read.
        const bool nota = l.ninguno() ? l.nota == LineaNinguno().nota : DecimasPromFin(l.nota).has_value();
        if (e.size() < 3 || l.etiqueta.trimmed().isEmpty() || !nota)
            return nombre + QStringLiteral(" tiene una excepción en blanco.");
    }
    // A decree that cannot be decoded is passed over, not refused; one that decodes and is marked
    // as applying is enough.
    if (std::none_of(c.decretos.begin(), c.decretos.end(), [](const QString& d) {
            const auto dec = DecodificaDecreto(d);
            return dec && dec->aplica;
        }))
        return nombre + QStringLiteral(" no tiene códigos seleccionados.");
    return std::nullopt;
}

ResultadoCriterios GrabaCriterios(const std::vector<CriterioGuardado>& nuevos,
                                  const std::vector<CriterioGuardado>& cargados, Connection& cn)
{
    for (const CriterioGuardado& c : nuevos)
        if (const auto falla = RevisaCriterioParaGrabar(c))
            return {false, *falla};
    return platform::retryTransaction(cn, [&] {
        platform::Transaction tx(cn);
        // Guard of the merge with the stored criteria (data/bloqueos.h).
        data::TomaBloqueoEnTransaccion(QStringLiteral("criterios_promocion"), cn);
        // Both maps are local to the lambda, so a repeated attempt compares against a fresh
        // reading.
        QMap<QString, CriterioGuardado> antes, ahora;
        for (const CriterioGuardado& c : cargados)
            antes.insert(c.codCrit, c);
        for (const CriterioGuardado& c : LeeCriterios(cn))
            ahora.insert(c.codCrit, c);
        // The union of both sets of codes also catches a criterion added or deleted elsewhere: the
        // side lacking it yields a default value, which differs from the real one.
        QStringList codigos = antes.keys() + ahora.keys();
        codigos.removeDuplicates();
        codigos.sort();
        for (const QString& codigo : codigos)
            if (antes.value(codigo) != ahora.value(codigo))
                return ResultadoCriterios{
                    false, QStringLiteral("El criterio %1 fue modificado en otro puesto después de abrir esta ventana. "
                                          "No se grabó ningún criterio: cierre la ventana y vuelva a abrirla.")
                               .arg(codigo)};
        data::ReemplazaCriterios(nuevos, cn);
        // Read back before the commit, still within the transaction, so it holds this save's own
        // result.
        ResultadoCriterios r{true, {}, LeeCriterios(cn)};
        tx.commit();
        return r;
    });
}

}  // namespace kalmeo::students
