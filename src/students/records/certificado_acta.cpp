/*
 * Prepares what the certificate template needs for one student: a list of formula texts and a
 * scratch database with his subject lines. PreparaCertificado reads the school, the plan row of
 * the course, the student's situation and his grades, and words the plan through
 * PlanDeCertificado. The checks that can refuse a student come first and throw ErrorActa, so the
 * scratch database is written only once they have passed. Two subject codes leave the table and
 * travel as formulas instead.
 */
#include "students/records/certificado_acta.h"

#include "common/base_temporal.h"
#include "platform/values.h"
#include "students/records/acta_curso.h"
#include "students/records/impresion_acta.h"

#include <QDir>

namespace kalmeo::students {

using platform::RecordSet;

namespace {

// A record code: its number (all but the last four characters) and its year (the last four).
QString numeroCodigo(const QString& c) { return c.left(std::max<qsizetype>(0, c.size() - 4)).trimmed(); }
// Together with numeroCodigo this splits "5451996" into "545" and "1996".
QString annoCodigo(const QString& c) { return c.right(4); }

// Text that is not a number counts as 0 here.
QString unDecimal(const QString& texto) { return platform::formatNumber(texto.toDouble(), QStringLiteral("0.0")); }

}  // namespace

// Chooses the wording from the school, the teaching type and the grade, and builds the decree from
// the two codes. It reads no table, so the result depends on its arguments alone.
PlanCertificado PlanDeCertificado(const QString& codPpp, const QString& codPla, const data::ClaveActa& k,
                                  const QString& rbdPlanDecreto)
{
    // Covers codes that are blank; PreparaCertificado has already thrown for those that are NULL.
    if (codPpp.trimmed().isEmpty() || codPla.trimmed().isEmpty())
        return {QStringLiteral("de acuerdo al  Plan de Estudios aprobado por Quien Sabe Nº"),
                QStringLiteral("Falta que lo ingresen")};
    const int g = k.codGra.toInt();
    // The resolution wording needs all four conditions: a school other than `rbdPlanDecreto`, a
    // grade written with one character, a grade from 1 to 4, and teaching type 110. Grade "04" has
    // two characters and so gets the decree wording, as does grade "5".
    const bool resolucion = k.rbd != rbdPlanDecreto && k.codGra.size() == 1 && g >= 1 && g <= 4 &&
                            k.codEns == QLatin1String("110");
    PlanCertificado p;
    p.tipoplanEst = resolucion ? QStringLiteral("de acuerdo al  Plan de Estudios aprobado por R. Ex. Nº")
                               : QStringLiteral("de acuerdo al  Plan de Estudios aprobado por Decreto Nº");
    p.decreto = numeroCodigo(codPla) + QStringLiteral(" de ") + annoCodigo(codPla);
    // The second reference appears only when the codes differ. With `codPla` "5451996" and
    // `codPpp` "121999" the text is "545 de 1996 REX 12/1999"; with equal codes it ends after the
    // year.
    if (codPla != codPpp)
        p.decreto += QStringLiteral(" REX ") + numeroCodigo(codPpp) + QLatin1Char('/') + annoCodigo(codPpp);
    return p;
}

CertificadoPreparado PreparaCertificado(const EntradaCertificado& e, const AjustesActa& ajustes, platform::Connection& cn)
{
    const data::ClaveActa& k = e.clave;
    CertificadoPreparado c;
    QStringList& f = c.formulas;
    const Establecimiento est = LeeEstablecimiento(cn);
    // Region and province come from the town's row. Without one the certificate keeps the school's
    // own town name and leaves those two blank.
    const RecordSet geo = cn.query(
        QStringLiteral("SELECT region, provincia, comuna FROM codigos__geograficos WHERE comuna = ? LIMIT 1"), {est.localidad});
    const QString comuna = geo.isEmpty() ? est.localidad : geo["comuna"].toString();
    const QDate hoy = QDate::currentDate();
    // Decides both the name in `nomdir` and the title in `dir_sub`, so the signature and its
    // caption cannot disagree.
    const bool subdirectora = ReglasCampusDeActa(ajustes.campus).firmaSubdirectora;

    const RecordSet inf = cn.query(QStringLiteral("SELECT COD_DEV, COD_PPP, COD_PLA FROM acta_inf_cur WHERE RBD = ? AND AGNO = ? "
                                                  "AND COD_ENS = ? AND COD_GRA = ? AND LET_CUR = ?"),
                                   {k.rbd, k.agno, k.codEns, k.codGra, k.letCur});
    // Checked before the student's own data because a course without its plan codes can give no
    // certificate to anyone.
    if (inf.isEmpty() || inf["COD_PPP"].isNull() || inf["COD_PLA"].isNull())
        throw ErrorActa(QStringLiteral("Problemas con los parametros, falta informacion del Planes de Estudio"));
    const RecordSet sit = cn.query(QStringLiteral("SELECT PRO_GEN, POR_ASI, OBSERVA, SIT_FIN FROM acta_sit_pro WHERE RBD = ? "
                                                  "AND AGNO = ? AND COD_ENS = ? AND COD_GRA = ? AND LET_CUR = ? AND run_alu = ?"),
                                   {k.rbd, k.agno, k.codEns, k.codGra, k.letCur, e.run.trimmed()});
    if (sit.isEmpty())
        throw ErrorActa(QStringLiteral("El acta del curso no tiene la situación final de %1 (%2): no se imprime su "
                                       "certificado.")
                            .arg(e.nombre.trimmed(), e.run.trimmed()));
    // Situations "Y" and "x" skip the check against current grades and attendance. The comparison
    // is exact, so "y" or "X" would go through it.
    if (sit["SIT_FIN"].toString() != QLatin1String("Y") && sit["SIT_FIN"].toString() != QLatin1String("x"))
        if (const auto p = data::SituacionesPorRevisar(k.agno.toInt(), {e.run.trimmed()}, cn); !p.empty())
            throw ErrorActa(MensajeSituacionesPorRevisar(
                p, QStringLiteral("No se imprime el certificado de %1").arg(e.nombre.trimmed())));

    // The names are the template's fields, so their odd spelling, such as "regin", has to stay.
    f << FormulaTexto("modalidad", e.descripcionEnsenanza)
      << FormulaTexto("fecha", comuna + QStringLiteral(", ") + QString::number(hoy.day()) + QStringLiteral(" de ") +
                                   platform::monthName(hoy.month()) + QStringLiteral(" de ") + QString::number(hoy.year()))
      << FormulaTexto("regin", geo.isEmpty() ? QString() : geo["region"].toString())
      << FormulaTexto("provincia", geo.isEmpty() ? QString() : geo["provincia"].toString())
      << FormulaTexto("comunacol", comuna) << FormulaTexto("annoescolar", k.agno) << FormulaTexto("nomcol", e.nomEst)
      << FormulaTexto("numres", est.numRes + QStringLiteral(" de ") +
                                    (est.fecRes.isValid() ? QString::number(est.fecRes.year()) : QString()))
      << FormulaTexto("rbd", est.rbd)
      << FormulaTexto("nomdir", subdirectora
                                    ? est.nomDirSub + QLatin1Char(' ') + est.apePatDirSub + QLatin1Char(' ') + est.apeMatDirSub
                                    : est.nomDir + QLatin1Char(' ') + est.apePatDir + QLatin1Char(' ') + est.apeMatDir)
      << FormulaTexto("curso", k.codGra + QStringLiteral("º ") + k.letCur + QStringLiteral(" de ") + e.descripcionEnsenanza);
    const PlanCertificado plan =
        PlanDeCertificado(inf["COD_PPP"].toString(), inf["COD_PLA"].toString(), k, ajustes.rbdPlanDecreto);
    const QString dev = inf["COD_DEV"].toString();
    f << FormulaTexto("TipoplanEst", plan.tipoplanEst) << FormulaTexto("decreto", plan.decreto)
      << FormulaTexto("deceva", numeroCodigo(dev) + QStringLiteral(" de ") + annoCodigo(dev));

    // The two columns are read by position below: 0 is the concept, 1 the percentage. No row means
    // the recorded attendance is passed on without an excuse.
    const RecordSet excusa = cn.query(QStringLiteral("SELECT concepto, porcentaje_inasistencias FROM elimina_asistencia_actas "
                                                     "WHERE ci_alu = ? AND agno = ?"),
                                      {e.run.trimmed(), k.agno});
    const QString asistencia = AsistenciaConExcusa(
        sit["POR_ASI"].toString(),
        excusa.isEmpty() ? std::nullopt
                         : std::optional<ExcusaAsistencia>(ExcusaAsistencia{excusa.field(0).toString(), excusa.field(1).toString()}),
        UsoExcusa::Certificado);
    // Formatted once and used for both the figure and its words, so the two agree.
    const QString promedio = unDecimal(sit["PRO_GEN"].toString());
    // These formulas are assembled by hand, so an apostrophe in free text has to be doubled or it
    // would end the literal early: "O'Higgins" becomes "O''Higgins".
    f << QStringLiteral("Asis = '") + DecimalSinCeros(asistencia) + QLatin1Char('\'')
      << QStringLiteral("sitFin = '") +
             SitFinEnPalabras(sit["SIT_FIN"].toString(), k.codGra, k.codEns, e.descripcionEnsenanza).replace("'", "''") +
             QLatin1Char('\'')
      << QStringLiteral("Observacionessit = '") + sit["OBSERVA"].toString().replace("'", "''") + QLatin1Char('\'')
      << QStringLiteral("pganual = '") + promedio + QLatin1Char('\'')
      << QStringLiteral("pganualpalabras ='") + EnPalabras(promedio) + QLatin1Char('\'') << FormulaTexto("NomAlu", e.nombre)
      << FormulaTexto("runalu", e.run);

    // The rows pushed below fill C1 to C5 by position: C1 stays NULL, then sector, subject, figure
    // and words.
    common::TablaTemporal lineas{QStringLiteral("cert_alu"),
                                 {"C1 TEXT", "C2 TEXT", "C3 TEXT", "C4 TEXT", "C5 TEXT"},
                                 {},
                                 {}};
    // ORD_ASI is selected although it is not read, because a DISTINCT query has to sort by a
    // column of its own list. The NOT condition drops subjects with neither grade, exemption nor
    // concept.
    for (RecordSet rs = cn.query(
             QStringLiteral("SELECT DISTINCT ss.COD_ASI, ss.DES_SEC, ss.DES_ASI, aa.NOTA, aa.CONCE, aa.AL_EXI, ss.ORD_ASI "
                            "FROM acta_ant_aca aa JOIN acta_sub_sec ss ON ss.COD_ASI = aa.COD_ASI "
                            "AND ss.NUM_GRA = aa.COD_GRA AND ss.AGNO = aa.AGNO AND ss.RBD = aa.RBD "
                            "WHERE aa.run_alu = ? AND aa.AGNO = ? AND aa.RBD = ? AND aa.COD_ENS = ? AND aa.COD_GRA = ? "
                            "AND aa.LET_CUR = ? AND NOT (aa.NOTA = 0 AND aa.AL_EXI = ' ' AND aa.CONCE = ' ') "
                            "ORDER BY ss.ORD_ASI"),
             {e.run.trimmed(), k.agno, k.rbd, k.codEns, k.codGra, k.letCur});
         !rs.eof(); rs.moveNext()) {
        // Codes 13 and 22 become formulas, `pgrel` and `pgori`, each with a "palabras" companion,
        // and add no line to the table. An exemption mark wins over the concept when both are
        // present.
        const int codigo = rs["COD_ASI"].toInt();
        if (codigo == 13 || codigo == 22) {
            const QString exi = rs["AL_EXI"].toString();
            const QString valor = exi.trimmed().isEmpty() ? rs["CONCE"].toString() : exi;
            const QString nombre = codigo == 13 ? QStringLiteral("pgrel") : QStringLiteral("pgori");
            f << FormulaTexto(nombre, valor) << FormulaTexto(nombre + QStringLiteral("palabras"), EnPalabras(valor));
            continue;
        }
        // A grade of 0 means exempt here: the row shows "Ex" and "Eximido". Any positive grade
        // takes its words from the formatted figure, not from the raw value.
        const double nota = rs["NOTA"].toString().toDouble();
        const QString cifra = nota == 0 ? QStringLiteral("Ex") : unDecimal(rs["NOTA"].toString());
        lineas.filas.push_back({QVariant(), rs["DES_SEC"].toString(), rs["DES_ASI"].toString(), cifra,
                                nota > 0 ? EnPalabras(cifra) : QStringLiteral("Eximido")});
    }

    const QString proJef = cn.scalar(QStringLiteral("SELECT PRO_JEF FROM acta_act_cur WHERE RBD = ? AND AGNO = ? AND COD_ENS = ? "
                                                    "AND COD_GRA = ? AND LET_CUR = ?"),
                                     {k.rbd, k.agno, k.codEns, k.codGra, k.letCur})
                               .toString();
    // The head teacher's name saved with the record comes first; the lookup of the course's
    // teacher runs only when that is missing or blank.
    f << FormulaTexto("NomProf", !proJef.isNull() && !proJef.trimmed().isEmpty()
                                     ? proJef.trimmed()
                                     : TraeProfesorJefe(cn, QStringLiteral("N"), k.codEns, k.codGra, k.letCur, k.agno.toInt()))
      << FormulaTexto("dir_sub", subdirectora ? QStringLiteral("Directora Subrogante Establecimiento")
                                              : QStringLiteral("Director (a) Establecimiento"));
    // The file name is the same for each certificate, so the caller must finish with one before
    // preparing the next.
    c.baseDatos = QDir(CarpetaTemporalActas()).filePath(QStringLiteral("KalTemp.mdb"));
    common::CreaBaseConTablas(c.baseDatos, {lineas});
    return c;
}

}  // namespace kalmeo::students
