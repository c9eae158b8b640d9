/*
 * Turns the stored texts of the promotion criteria into values and back, selects criteria,
 * exceptions and decrees by them, and decides one student's promotion. MedidasDePromedios gathers
 * the student's measures from his rows, CriterioParaExamen turns a stored criterion into numbers
 * or throws, and ExaminaAlumno walks the resulting list once. That walk depends on the order of
 * the list, and OrdenaCriterios compares stored texts, so sorting has to come before the
 * conversion. The functions share no mutable state: what they produce depends on their arguments
 * alone.
 */
#include "students/records/criterios_promocion.h"

#include "academic/grades/calculo_notas.h"

#include <algorithm>
#include <stdexcept>

namespace kalmeo::students {

namespace {

// This label holds the text that ninguno() searches for, and the grade below is exactly three
// characters long, so a "none" line that is encoded and then split by DecodificaExcepcion comes
// back as the same two parts.
const QString kEtiquetaNinguno = QStringLiteral(" --- NINGUNO ---");
const QString kNotaNinguno = QStringLiteral(" --");

}  // namespace

QString CodificaNiveles(const NivelesCriterio& niveles)
{
    QString t = niveles.codEns;
    for (const NivelCriterio& n : niveles.niveles) {
        t += n.grado;
        t += n.aplica ? QLatin1Char('1') : QLatin1Char('0');
    }
    return t;
}

NivelesCriterio DecodificaNiveles(const QString& texto)
{
    NivelesCriterio r;
    r.codEns = texto.left(3);
    // "1101121" gives the pairs (1,1) at 3 and (2,1) at 5. A second character other than "1" reads
    // as false, so encoding the result again writes "0" in its place.
    for (qsizetype i = 3; i + 1 < texto.size(); i += 2)
        r.niveles.push_back({texto.at(i), texto.at(i + 1) == QLatin1Char('1')});
    return r;
}

std::optional<int> NumeroInicial(const QString& texto)
{
    const QString t = texto.trimmed();
    qsizetype n = 0;
    // QChar::isDigit also accepts the digits of other scripts; the bound at 128 keeps the run to
    // ASCII. For " 85 %" the trimmed text gives a run of two characters and the result 85.
    while (n < t.size() && t.at(n).isDigit() && t.at(n).unicode() < 128)
        ++n;
    if (n == 0)
        return std::nullopt;
    return t.left(n).toInt();
}

QString CodificaAsistencia(int porcentaje) { return QString::number(porcentaje) + QStringLiteral(" %"); }

std::optional<int> DecimasPromFin(const QString& texto)
{
    const QString t = texto.trimmed();
    // The length test comes first, so the three positions exist when they are read. "4,5" passes;
    // "4.5", "10,0" and "4,55" give nullopt.
    if (t.size() != 3 || t.at(1) != QLatin1Char(',') || !t.at(0).isDigit() || !t.at(2).isDigit() ||
        t.at(0).unicode() > 127 || t.at(2).unicode() > 127)
        return std::nullopt;
    return t.at(0).digitValue() * 10 + t.at(2).digitValue();
}

QString TextoPromFin(int decimas)
{
    // DecimasPromFin reads the result back for 0 to 99 only: 7 gives "0,7", but 100 gives "10,0",
    // which has four characters.
    return QString::number(decimas / 10) + QLatin1Char(',') + QString::number(decimas % 10);
}

std::optional<int> DecimasDeDecimal(const QString& texto)
{
    const QString t = texto.trimmed();
    const qsizetype punto = t.indexOf(QLatin1Char('.'));
    bool ok = false;
    const int entero = (punto < 0 ? t : t.left(punto)).toInt(&ok);
    if (!ok)
        return std::nullopt;
    const QString dec = punto < 0 ? QString() : t.mid(punto + 1);
    // Only the first decimal counts, so "6.57" gives 65, and "6." reads as 60. digitValue is -1
    // for a character that is no digit, which the next test turns into nullopt.
    const int decima = dec.isEmpty() ? 0 : dec.front().digitValue();
    if (decima < 0)
        return std::nullopt;
    // The sign comes from the text because the whole part can lose it: "-0.5" has the whole part 0
    // and must still give -5.
    return entero * 10 + (t.startsWith(QLatin1Char('-')) ? -decima : decima);
}

bool LineaExcepcion::ninguno() const { return etiqueta.contains(QStringLiteral("--- NINGUNO ---")); }

QString CodificaExcepcion(const LineaExcepcion& linea) { return linea.etiqueta + linea.nota; }

LineaExcepcion DecodificaExcepcion(const QString& nomExc)
{
    if (nomExc.size() < 3)
        return {nomExc, QString()};
    // The split counts from the right because the label varies in length and the grade takes a
    // fixed three characters.
    return {nomExc.left(nomExc.size() - 3), nomExc.right(3)};
}

LineaExcepcion LineaNinguno() { return {kEtiquetaNinguno, kNotaNinguno}; }

QString EtiquetaSubsector(const QString& numGra, const QString& codDes, const QString& nomAsi)
{
    // The blanks and the dash are part of what ExcepcionLista matches in stored lines, so changing
    // the layout here would stop new labels from being found in lines already saved.
    return QLatin1Char(' ') + numGra + QLatin1Char('-') + codDes + QStringLiteral("  ") + nomAsi;
}

QString CodificaDecreto(const DecretoCriterio& decreto)
{
    return decreto.codigo + (decreto.aplica ? QStringLiteral("SI") : QStringLiteral("NO"));
}

std::optional<DecretoCriterio> DecodificaDecreto(const QString& codDec)
{
    if (codDec.size() < 6)
        return std::nullopt;
    // Whatever precedes the last six characters is ignored, and an ending other than "SI" reads as
    // not applying.
    const QString seis = codDec.right(6);
    return DecretoCriterio{seis.left(4), seis.mid(4) == QLatin1String("SI")};
}

// rightJustified pads without cutting: 12 gives "012", and 1000 stays four characters long.
QString CodigoCriterio(int posicion) { return QString::number(posicion).rightJustified(3, QLatin1Char('0')); }
QString CodigoExcepcion(int linea) { return QString::number(linea).rightJustified(2, QLatin1Char('0')); }

bool CriterioSelecciona(const QString& nivelesCrit, const QString& codEns, const QString& grado)
{
    // An empty level is refused because the search would then be for "1" alone, which a pair for
    // another level can satisfy.
    return nivelesCrit.left(3) == codEns && !grado.isEmpty() && nivelesCrit.mid(3).contains(grado + QLatin1Char('1'));
}

bool ExcepcionLista(const std::vector<QString>& nomExc, const QString& etiquetaSinBlanco)
{
    return std::any_of(nomExc.begin(), nomExc.end(),
                       [&](const QString& linea) { return linea.contains(etiquetaSinBlanco, Qt::CaseSensitive); });
}

QStringList DecretosDelCurso(const std::vector<CriterioGuardado>& criterios, const QString& codEns, int grado)
{
    QStringList codigos;
    const QString g = QString::number(grado);
    for (const CriterioGuardado& c : criterios) {
        // Level 4 reads the two characters at index 9, which in "1101121314150607080" are "41".
        // This relies on the pairs being stored from level 1 upward without gaps. A text too short
        // for the level yields fewer characters and does not match.
        if (!c.nivelesCrit.startsWith(codEns) || c.nivelesCrit.mid(2 * grado + 1, 2) != g + QLatin1Char('1'))
            continue;
        // A decree text too short to decode is passed over, and a code found in several criteria
        // is listed once for each.
        for (const QString& d : c.decretos)
            if (const auto dec = DecodificaDecreto(d); dec && dec->aplica)
                codigos << dec->codigo;
    }
    return codigos;
}

void OrdenaCriterios(std::vector<CriterioGuardado>& criterios)
{
    // These are comparisons of text: "SI" sorts above "NO", "1" above "0", and "4,5" below "5,0"
    // because both have one digit before the comma.
    std::stable_sort(criterios.begin(), criterios.end(), [](const CriterioGuardado& a, const CriterioGuardado& b) {
        if (a.promAuto != b.promAuto)
            return a.promAuto > b.promAuto;
        if (a.excCrit != b.excCrit)
            return a.excCrit > b.excCrit;
        return a.promFin < b.promFin;
    });
}

CriterioExamen CriterioParaExamen(const CriterioGuardado& c)
{
    // Only builds the exception; the throw stays at the call, so the message names the first
    // unreadable field in the order tested below.
    const auto falla = [&](const char* campo) {
        return std::invalid_argument(QStringLiteral("El criterio %1 tiene un valor ilegible en %2.")
                                         .arg(c.codCrit, QString::fromLatin1(campo))
                                         .toStdString());
    };
    const auto asis = NumeroInicial(c.asisCrit);
    if (!asis)
        throw falla("ASIS_CRIT");
    const auto notas = NumeroInicial(c.numNotasDef);
    if (!notas)
        throw falla("NUM_NOTAS_DEF");
    const auto prom = DecimasPromFin(c.promFin);
    if (!prom)
        throw falla("PROM_FIN");
    return {c.codCrit, c.promAuto == QLatin1String("SI"), c.excCrit != QLatin1String("0"), *asis, *notas, *prom,
            c.excepciones};
}

ExamenAlumno ExaminaAlumno(const MedidasAlumno& m, const std::vector<CriterioExamen>& criterios)
{
    // The result stays Ninguno when the list is empty, or when no criterion decides for a student
    // with two failing grades or fewer.
    ExamenAlumno r;
    bool bloqueado = false;
    for (const CriterioExamen& c : criterios) {
        const bool asiste = m.asistencia >= c.asistencia;
        if (c.automatico) {
            if (!asiste) {
                r.resultado = ResultadoPromocion::Reprobado;
                r.codCrit.clear();
                if (m.reprobadas > 2)
                    r.repruebaNota = true;
                return r;
            }
            // This promotion is provisional: there is no return, so the test at the end of the
            // loop body can overturn it for three failing grades, and later criteria are still
            // tried.
            r.resultado = ResultadoPromocion::Promovido;
            r.codCrit = c.codCrit;
        } else if (!c.excepciones) {
            if (m.reprobadas <= c.notasDeficientes && asiste && m.promedio >= c.promedioMinimo && !bloqueado) {
                r.resultado = ResultadoPromocion::Promovido;
                r.codCrit = c.codCrit;
                return r;
            }
        } else {
            // The block lasts until the next criterion with exceptions, which starts afresh. Its
            // effect is on the criteria without exceptions that follow, hence the order
            // OrdenaCriterios gives.
            bloqueado = false;
            if (asiste) {
                int exceptuadas = 0;
                if (m.reprobadas > 0)
                    for (const QString& etiqueta : m.etiquetasReprobadas)
                        if (ExcepcionLista(c.lineas, etiqueta))
                            ++exceptuadas;
                // The listed failing subjects must number exactly what the criterion tolerates.
                // With one tolerated and one listed, the student is promoted if his failing count
                // and average also pass; otherwise the plain criteria after this one are closed to
                // him.
                if (exceptuadas == c.notasDeficientes) {
                    if (m.reprobadas <= c.notasDeficientes && m.promedio >= c.promedioMinimo) {
                        r.resultado = ResultadoPromocion::Promovido;
                        r.codCrit = c.codCrit;
                        return r;
                    }
                    bloqueado = true;
                }
            }
        }
        // With three or more failing grades an undecided criterion leaves the student failed for
        // now, yet the loop goes on and a later criterion may still promote him.
        if (m.reprobadas > 2) {
            r.repruebaNota = true;
            r.resultado = ResultadoPromocion::Reprobado;
            r.codCrit.clear();
        }
    }
    return r;
}

bool SubsectorExcluido(const QString& codSec, const QString& codAsi)
{
    const auto excluido = [](const QString& codigo) {
        bool ok = false;
        const int n = codigo.trimmed().toInt(&ok);
        return ok && (n == 13 || n == 22);
    };
    return excluido(codSec) || excluido(codAsi);
}

bool PromedioSeCorta(int anno, bool rbdTruncado) { return anno <= 2004 || rbdTruncado; }

MedidasAlumno MedidasDePromedios(const std::vector<PromedioAlumno>& filas, double asistencia, bool corta)
{
    MedidasAlumno m;
    m.asistencia = asistencia;
    long long suma = 0, cuenta = 0;
    for (const PromedioAlumno& f : filas) {
        const bool excluido = SubsectorExcluido(f.codSec, f.codAsi);
        // This count comes before the exemption test, so an exempt row can add to it while adding
        // nothing to the average or the labels. A final grade of 0 is not counted as failing.
        if (!excluido && f.nf && *f.nf > 0 && *f.nf < academic::kNotaAprobacion)
            ++m.reprobadas;
        if (f.eximido)
            continue;
        if (!excluido && f.pg && *f.pg > 0) {
            suma += *f.pg;
            ++cuenta;
        }
        // Unlike the count and the average, the labels take in religion and orientation, and a pg
        // of 0 too.
        if (f.pg && *f.pg < academic::kNotaAprobacion && f.etiqueta)
            m.etiquetasReprobadas << *f.etiqueta;
    }
    m.promedio = academic::PromedioActa(suma, cuenta, corta ? academic::RedondeoActa::Corta
                                                             : academic::RedondeoActa::MitadArriba);
    return m;
}

// An excused 70 becomes 85, an excused 90 stays 90, and without an excuse 70 stays 70.
double AsistenciaPromocion(double porcentaje, bool excusado) { return porcentaje < 85 && excusado ? 85.0 : porcentaje; }

}  // namespace kalmeo::students
