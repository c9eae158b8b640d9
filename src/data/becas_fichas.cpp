/*
 * Saves a scholarship application as an update first and an insert only when the update matches no
 * row. One column list builds both statements and one function supplies their values, so the two
 * writes cannot drift apart in what they store. The log row goes into the same transaction, and
 * the whole sequence is what gets retried.
 */
#include "data/becas_fichas.h"

#include "data/bitacoras.h"
#include "data/columnas.h"
#include "platform/retry.h"

namespace kalmeo::data {

using platform::Connection;
using platform::Params;

namespace {

// A score with decimals as the DECIMAL(14,4) column takes it, exactly.
QString decimal(double v)
{
    // Fixed notation with four places, so 12.5 is bound as the text "12.5000" and never in
    // exponent form.
    return QString::number(v, 'f', 4);
}

// The columns both writes set, in the table's order, and their values.
constexpr const char* kColumnas[] = {
    "agno",          "promedio1s",      "promedio2s",       "promediog",     "ptj_promedio",   "jefehogar",
    "ptj_jefehogar", "situacionlab",    "ptj_situacionlab", "vivienda",      "ingresofamiliar", "ptj_anteco",
    "cantidadfamilia", "montoarriendodiv", "ptj_antvivienda", "enfcatpad",    "enfcatmad",      "enfcather",
    "enfcatotro",    "ptj_enfcat",      "puntaje",          "becapostula",   "valorenfcat",    "valorestuherma",
    "ptj_esthermano", "ptj_ingresofam",
};

Params valores(const FichaBeca& f)
{
    // The values are matched to kColumnas by position alone: a column added, removed or moved
    // there needs the same change here. ptjSituacionlab appears twice because its second place
    // fills ptj_anteco.
    return {f.agno,
            f.promedio1s,
            f.promedio2s,
            f.promediog,
            f.ptjPromedio,
            f.jefehogar,
            f.ptjJefehogar,
            f.situacionlab,
            f.ptjSituacionlab,
            f.vivienda,
            f.ingresofamiliar,
            f.ptjSituacionlab,
            f.cantidadfamilia,
            f.montoarriendodiv,
            decimal(f.ptjAntvivienda),
            f.enfcatpad ? 1 : 0,
            f.enfcatmad ? 1 : 0,
            f.enfcather ? 1 : 0,
            f.enfcatotro ? 1 : 0,
            decimal(f.ptjEnfcat),
            decimal(f.puntaje),
            cortaAColumna(f.becapostula, kAnchoBecapostula),
            f.valorenfcat,
            f.valorestuherma,
            f.ptjEsthermano,
            f.ptjIngresofam};
}

QString actualizacion()
{
    // `becapostula2` stays out of kColumnas because an insert may omit it. Here its mark follows
    // the shared columns and the RUN's mark comes last, the order in which GuardaFichaBeca appends
    // them.
    QStringList sets;
    for (const char* c : kColumnas)
        sets << QStringLiteral("%1 = ?").arg(QLatin1String(c));
    return QStringLiteral("UPDATE becas_fichas SET %1, becapostula2 = ?, asignada = 0 WHERE ci_alumno = ?")
        .arg(sets.join(QStringLiteral(", ")));
}

QString insercion(bool conSubtipo)
{
    QStringList columnas{QStringLiteral("ci_alumno")};
    for (const char* c : kColumnas)
        columnas << QLatin1String(c);
    if (conSubtipo)
        columnas << QStringLiteral("becapostula2");
    columnas << QStringLiteral("asignada");
    // One mark fewer than there are columns, since `asignada` is last and takes the literal 0.
    // With the sub-type that is 29 columns and 28 marks.
    QStringList marcas(columnas.size() - 1, QStringLiteral("?"));
    return QStringLiteral("INSERT INTO becas_fichas (%1) VALUES (%2, 0)")
        .arg(columnas.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", ")));
}

}  // namespace

ResultadoGuardaFicha GuardaFichaBeca(const FichaBeca& f, Connection& cn)
{
    static const QString kActualiza = actualizacion();
    static const QString kInsertaConSubtipo = insercion(true);
    static const QString kInsertaSinSubtipo = insercion(false);
    return platform::retryTransaction(cn, [&] {
        platform::Transaction tx(cn);
        // The student's row of any year, found by the RUN alone, takes the year saved and loses the
        // share granted; the rows matched tell whether there was one.
        Params p = valores(f);
        p << f.becapostula2.value_or(QStringLiteral(" ")) << f.ciAlumno;
        ResultadoGuardaFicha r = ResultadoGuardaFicha::Reescrita;
        // This relies on the count being of rows matched, not of rows changed: saving identical
        // data again must not give 0, or the insert would run into the unique key on the student.
        if (cn.execute(kActualiza, p) == 0) {
            Params n{f.ciAlumno};
            n << valores(f);
            // The value is appended under the same condition that picks the statement with the
            // extra column, which keeps marks and values equal in number.
            if (f.becapostula2)
                n << *f.becapostula2;
            cn.execute(f.becapostula2 ? kInsertaConSubtipo : kInsertaSinSubtipo, n);
            r = ResultadoGuardaFicha::Nueva;
        }
        BitacoraBecas(f.ciAlumno, f.agno, 0, QStringLiteral("CREAR FICHA"), cn);
        tx.commit();
        return r;
    });
}

}  // namespace kalmeo::data
