/*
 * Builds the variable text of contracts and notice letters as plain strings.
 * ResuelveEtiquetasContrato and ResuelveEtiquetasCarta turn data into a hash from label to value,
 * and AplicaEtiquetas then puts the contract values into a text. Clausula3 can add labels of its
 * own, so it has to run before the labels of that text are filled. A PerfilContrato chooses
 * between UF and pesos, the rule for clause 3 and how names are cut. The functions share no
 * changing state: whatever they need comes in as arguments.
 */
#include "finance/contracts/contrato_etiquetas.h"

#include "common/dinero.h"
#include "platform/values.h"

#include <QChar>

namespace kalmeo::finance {

namespace {


// Replaces the tail of clause 3. The comparison with "B" is exact, so a padded "B " would take the
// instalment branch, unlike the "C" test in Clausula3, which trims first.
QString Continuacion(const QString& tpago, const QString& anno)
{
    static const QString kInasistencias = QStringLiteral(
"Inasistencias a clases y/o la interrupción de éstas por motivos ajenos al colegio como tomas, "
    "paros, huelgas, desastres de la naturaleza u los actos de la autoridad emanados por funcionarios "
    "públicos, u otros de fuerza mayor o caso fortuito, no serán motivo alguno de devolución o "
    "rebajas de mensualidades.");
    static const QString kLeyInclusion = QStringLiteral(
    "De acuerdo a lo estipulado en la Ley de Inclusión Escolar, el valor definitivo de la anualidad "
    "%1 (el que no será superior a lo informado) será determinado en el mes de enero %1  de acuerdo "
    " a  lo  que  instruya  el  Ministerio  de  Educación, conforme  a  lo  establecido  en  los "
    " artículos  vigésimo segundo  y  siguientes Transitorios de la Ley N° 20.845 y Reglamento "
    "N° 478 del 29/01/2016 y/o cualquier normativa legal que se defina al respecto. El valor de "
    "la escolaridad %1 definida en UF se convertirá en moneda nacional en el  mes de marzo %1.");
    static const QString kDiferencias = QStringLiteral(
    "De producirse alguna diferencia entre los valores pagados y los definitivos que se fijen por "
    "instrucciones del Ministerio de Educación, se procederá  a la re liquidación de esta diferencia "
    "de las siguientes formas:  Abonando dicho monto a las mensualidades por pagar del año %1 o "
    "bien, en caso de haber pagado al contado o documentado el año con cheques, se procederá a "
    "la devolución de dicho dinero en efectivo o mediante cambio uno de los cheques del año %1, "
    "respectivamente, para lo cual el apoderado será citado mediante comunicación o correo electrónico.");
    const QChar lf(u'\n');
    QString s;
    if (tpago == QLatin1String("B")) {
        s = QStringLiteral(".") + lf;
    } else {
        // The bracketed labels are not filled here. They print as they stand unless the finished
        // clause goes through AplicaEtiquetas with both in its label list.
        s = QStringLiteral(" en  [TOTALCUOTAS]  cuotas  iguales  de  aproximadamente ") + lf
            + QStringLiteral("UF [VALORCUOTA], con vencimiento los días 10 de cada mes.") + lf;
    }
    // One arg call replaces each %1 in a paragraph, so the year is passed once although it appears
    // several times.
    s += kInasistencias + lf + kLeyInclusion.arg(anno) + lf + kDiferencias.arg(anno);
    s += QString(10, lf);
    return s;
}

// A label whose data is empty prints "0" instead of leaving a gap. This holds for names and
// addresses as well as amounts, and it completes FormatoMiles, which returns an empty string for
// zero.
QString SinVacio(const QString& valor)
{
    return valor.isEmpty() ? QStringLiteral("0") : valor;
}

}  // namespace

// Takes the amount as a fraction so that an instalment is rounded once, at the end. With the UF at
// 40,0000.0000 pesos avoided as a float, 1,400,000 / 12 pesos at 40,000 per UF gives 1.4·10^15 /
// 4.8·10^9 = 291,666.67, rounded to 291,667, that is 2.91667 UF. Both the denominator and the UF
// value must be non-zero, since their product is the divisor.
qint64 CienMilesimasUF(const Cociente& pesos, const common::UF& pesosPorUF)
{
    // pesos / (diezmilesimas / 10^4) * 10^5 = pesos * 10^9 / (denominador * diezmilesimas)
    const __int128 num = static_cast<__int128>(pesos.numerador) * 1000000000;
    const __int128 den = static_cast<__int128>(pesos.denominador) * pesosPorUF.diezmilesimas();
    return common::Redondea(num, den, common::Redondeo::MitadArriba);
}

// digitosEnteros is a minimum width filled with zeros: 50,000 with width 2 gives "00", the
// platform's separator and "50000", while a longer integer part is kept whole. The sign is set
// apart first because -50,000 / 100,000 is 0 and would lose it.
QString FormatoCincoDecimales(qint64 cienMilesimas, int digitosEnteros)
{
    const bool negativo = cienMilesimas < 0;
    const qint64 v = negativo ? -cienMilesimas : cienMilesimas;
    const QString entero = QStringLiteral("%1").arg(v / 100000, digitosEnteros, 10, QLatin1Char('0'));
    const QString fraccion = QStringLiteral("%1").arg(v % 100000, 5, 10, QLatin1Char('0'));
    return (negativo ? QStringLiteral("-") : QString()) + entero + platform::decimalSeparator() + fraccion;
}

// The form kept in the contract row: always a point, whatever the platform's separator, and no
// padding of the integer part. 291,667 gives "2.91667".
QString TextoCincoDecimales(qint64 cienMilesimas)
{
    const bool negativo = cienMilesimas < 0;
    const qint64 v = negativo ? -cienMilesimas : cienMilesimas;
    return (negativo ? QStringLiteral("-") : QString()) + QString::number(v / 100000) + QLatin1Char('.')
           + QStringLiteral("%1").arg(v % 100000, 5, 10, QLatin1Char('0'));
}

QString FormatoMiles(qint64 valor)
{
    return valor == 0 ? QString() : common::Pesos(valor).textoMiles();
}

QString FechaContrato(const QDate& fecha)
{
    return platform::formatDate(fecha, QStringLiteral("dd \\de mmmm \\de yyyy"));
}

// Four digits is a minimum: folio 12 becomes "0012", and 12345 is printed in full.
QString NumeroObligacion(qint64 folio, int agnoContrato)
{
    return QStringLiteral("N° DE OBLIGACIÓN:  %1 - %2").arg(folio, 4, 10, QLatin1Char('0')).arg(agnoContrato);
}

// Codes are compared as text after trimming, so the leading zero counts: "010" is found and "10"
// gives an empty name.
QString NombreEnsenanzaContrato(const QString& codEns)
{
    const QString c = codEns.trimmed();
    if (c == QLatin1String("310"))
        return QStringLiteral("Medio");
    if (c == QLatin1String("010"))
        return QStringLiteral("Parvulo");
    if (c == QLatin1String("110"))
        return QStringLiteral("Básico");
    if (c == QLatin1String("996"))
        return QStringLiteral("PreKinder");
    if (c == QLatin1String("222"))
        return QStringLiteral("Play Group Media Mayor");
    if (c == QLatin1String("111"))
        return QStringLiteral("Play Group");
    return {};
}

PerfilContrato PerfilVer()
{
    PerfilContrato p;
    p.nombreEnsenanza = NombreEnsenanzaContrato;
    return p;
}

PerfilContrato PerfilImprimirUno()
{
    PerfilContrato p;
    p.moneda = MonedaContrato::Pesos;
    p.opcionEntreComillas = false;
    p.clausula3 = ReglaClausula3::TablaPago;
    p.cortaNombre = true;
    p.reglaPorLetras = false;
    p.preguntaCurso = false;
    p.bitacora = false;
    p.conCodigoCurso = false;
    p.nombreEnsenanza = NombreEnsenanzaContrato;
    return p;
}

// The cuts at 201 and 155 are character positions in the clause text passed in, so rewording the
// clause before those points moves where the added text joins. A shorter clause is kept whole,
// because left() returns all of it.
QString Clausula3(const QString& clausula, const QString& tpago, const PerfilContrato& perfil,
                  const AjustesContrato& ajustes)
{
    switch (perfil.clausula3) {
    case ReglaClausula3::Continuacion:
        return clausula.left(201) + Continuacion(tpago, ajustes.annoTextos);
    case ReglaClausula3::TablaPago:
        if (tpago.trimmed() == QLatin1String("C"))
            return clausula.left(155) + QStringLiteral("segun tabla de pago adjunta.");
        return clausula;
    case ReglaClausula3::Propia:
        return perfil.clausula3Propia ? perfil.clausula3Propia(clausula, tpago) : clausula;
    }
    return clausula;
}

// Only the labels listed are resolved, and some of them also fill the row: without [TOTALAGNO],
// [TOTALCUOTAS], [FEC_ACTUAL] or [VALORCUOTA] in the list, the matching row field keeps its
// initial value.
ValoresContrato ResuelveEtiquetasContrato(const DatosContrato& d, const QStringList& etiquetas,
                                          const PerfilContrato& perfil, const AjustesContrato& ajustes)
{
    ValoresContrato r;
    r.fila.ciApo = d.rutApo;
    r.fila.opcionPago = d.tpago;
    const bool uf = perfil.moneda == MonedaContrato::UF;
    for (const QString& e : etiquetas) {
        QString v;
        if (e == QLatin1String("[CI_APO]")) {
            v = d.rutApo;
        } else if (e == QLatin1String("[NOM_APODERADO]")) {
            v = d.nombreApoderado;
        } else if (e == QLatin1String("[DIRCOM_APO]")) {
            v = d.direccionApoderado;
        } else if (e == QLatin1String("[NOM_COL]")) {
            v = d.nombreSostenedor;
            r.nombreColegio = v;
        } else if (e == QLatin1String("[DIRCOM_COL]")) {
            v = d.direccionColegio;
        } else if (e == QLatin1String("[TOTALAGNO]")) {
            v = uf ? FormatoCincoDecimales(CienMilesimasUF({d.totalAgno, 1}, ajustes.pesosPorUF), 2)
                   : FormatoMiles(d.totalAgno);
            // The row takes the year's total in pesos even when the text shows it in UF.
            r.fila.totalCuotas = d.totalAgno;
        } else if (e == QLatin1String("[TOTALCUOTAS]")) {
            v = FormatoMiles(d.totalCuotas);
            r.fila.numCuotas = d.totalCuotas;
        } else if (e == QLatin1String("[FEC_ACTUAL]")) {
            v = FechaContrato(d.fechaServidor);
            r.fila.fechaContrato = d.fechaServidor;
        } else if (e == QLatin1String("[VALORCUOTA]")) {
            // Without an instalment value the label prints "0" and the row field stays untouched.
            // Otherwise text and row come from the same rounded number, so they cannot differ; in
            // pesos, 1,400,000 / 12 gives 116667 in the row.
            if (d.valorCuota) {
                if (uf) {
                    const qint64 q = CienMilesimasUF(*d.valorCuota, ajustes.pesosPorUF);
                    v = FormatoCincoDecimales(q, 1);
                    r.fila.valorCuota = TextoCincoDecimales(q);
                } else {
                    const qint64 p = common::Redondea(d.valorCuota->numerador, d.valorCuota->denominador,
                                                      common::Redondeo::MitadArriba);
                    v = FormatoMiles(p);
                    r.fila.valorCuota = QString::number(p);
                }
            }
        } else if (e == QLatin1String("[OPCIONPAGO]")) {
            v = perfil.opcionEntreComillas ? QLatin1Char('"') + d.tpago + QLatin1Char('"') : d.tpago;
        } else {
            continue;  // no value of its own: the label stays in the text
        }
        r.valores.insert(e, SinVacio(v));
    }
    return r;
}

// Walks the label list and not the hash, whose order is not fixed, so the pairs reach
// LlenaEtiquetas in list order. Labels without a value are left out and remain in the text.
QString AplicaEtiquetas(const QString& texto, const QStringList& etiquetas, const QHash<QString, QString>& valores)
{
    std::vector<EtiquetaValor> conValor;
    for (const QString& e : etiquetas) {
        const auto it = valores.constFind(e);
        if (it != valores.constEnd())
            conValor.emplace_back(e, *it);
    }
    return LlenaEtiquetas(texto, conValor);
}

// An unknown code or a profile without a name function still gives the grade, as in "3º  " with
// nothing after it.
QString CursoContrato(const AlumnoContrato& alumno, const PerfilContrato& perfil)
{
    const QString nombre = perfil.nombreEnsenanza ? perfil.nombreEnsenanza(alumno.codEns) : QString();
    return QString::number(alumno.numGra) + QStringLiteral("º  ") + nombre;
}

QString NombreContrato(const QString& nombre, const PerfilContrato& perfil)
{
    QString n = perfil.cortaNombre ? nombre.left(60) : nombre;
    // leftJustified pads but does not cut, so a name over 60 characters stays whole unless
    // cortaNombre has shortened it, and then pushes the course to the right.
    return n.leftJustified(60, QLatin1Char(' '));
}

QString BloqueAlumnos(const std::vector<AlumnoContrato>& alumnos, const QStringList& cursos, const QString& agno,
                      const PerfilContrato& perfil)
{
    const QString crlf = QStringLiteral("\r\n");
    QString s = crlf + crlf;
    for (size_t i = 0; i < alumnos.size(); ++i) {
        // Courses pair with students by position, so both lists must be in the same order.
        // Students beyond the end of cursos get a course built from their own data.
        const QString curso = i < static_cast<size_t>(cursos.size()) ? cursos.at(static_cast<qsizetype>(i))
                                                                      : CursoContrato(alumnos[i], perfil);
        s += QStringLiteral("Nombre: ") + NombreContrato(alumnos[i].nombre, perfil) + QStringLiteral(" Curso ") + agno
             + QStringLiteral(" : ") + curso + crlf;
    }
    return s;
}

// The table decides together with the label: any label under "fechagen" receives the date, while a
// label under the wrong table gets no entry. If a label appears twice, the later pair wins.
QHash<QString, QString> ResuelveEtiquetasCarta(const DatosCarta& d,
                                               const std::vector<std::pair<QString, QString>>& tablaYEtiqueta)
{
    QHash<QString, QString> r;
    for (const auto& [tabla, e] : tablaYEtiqueta) {
        QString v;
        if (tabla == QLatin1String("fechagen")) {
            v = FechaContrato(d.fechaServidor);
        } else if (tabla == QLatin1String("apoderados")) {
            if (e == QLatin1String("[NOMAPO]"))
                v = d.nombres;
            else if (e == QLatin1String("[PATAPO]"))
                v = d.apellido1;
            else if (e == QLatin1String("[MATAPO]"))
                v = d.apellido2;
            else if (e == QLatin1String("[DIRECCION]"))
                v = d.direccion;
            else if (e == QLatin1String("[RUTAPO]"))
                v = d.rutApo;
            else
                continue;
        } else if (tabla == QLatin1String("establecimientos") && e == QLatin1String("[COLEGIO]")) {
            v = d.nombreColegio;
        } else {
            continue;
        }
        r.insert(e, SinVacio(v));
    }
    return r;
}

// With no students the count and name lines are dropped, but the amount line is still written; a
// total of zero reads "$0".
QString BloqueCartaAviso(const QStringList& alumnos, qint64 totalPesos, qint64 meses)
{
    const QString crlf = QStringLiteral("\r\n");
    QString s;
    if (!alumnos.isEmpty()) {
        s += QStringLiteral("      Cantidad de Alumnos:  %1,  (informado a la fecha)").arg(alumnos.size()) + crlf + crlf;
        // The number is filled in before the name is appended, so a "%1" inside a name is not
        // taken for a placeholder.
        for (qsizetype k = 0; k < alumnos.size(); ++k)
            s += QStringLiteral("      Nombre Alumno %1:  ").arg(k + 1) + alumnos.at(k) + crlf;
    }
    s += crlf;
    s += QStringLiteral("      Valor Contrato: $") + SinVacio(FormatoMiles(totalPesos))
         + QStringLiteral(", A pagar hasta en %1 cuotas.").arg(meses) + crlf;
    return s;
}

// Gives only the name lines, numbered from 1, and an empty string when there are no students.
QString BloqueCartaAvisoSMC00(const QStringList& alumnos)
{
    QString s;
    for (qsizetype k = 0; k < alumnos.size(); ++k)
        s += QStringLiteral("      Nombre Alumno %1:  ").arg(k + 1) + alumnos.at(k) + QStringLiteral("\r\n");
    return s;
}

}  // namespace kalmeo::finance
