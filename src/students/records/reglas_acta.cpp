/*
 * Turns stored settings, attendance, grades and final situations into the values and Spanish
 * sentences that the final records print. LeeAjustesActa reads the settings in a single query and
 * fills an AjustesActa, whose two lists of pairs are then searched through enListaPares. The other
 * functions work only on their arguments and constant tables, so they can be called in any order.
 * An unknown campus or grade gives defaults or blanks, while AsistenciaConExcusa throws when a
 * decree excuse has no leading number.
 */
#include "students/records/reglas_acta.h"

#include "common/lookups.h"
#include "platform/values.h"

#include <QRegularExpression>

#include <array>
#include <stdexcept>
#include <utility>

namespace kalmeo::students {

namespace {

struct CampusActa {
    const char* codigo;
    ReglasCampusActa reglas;
};
// The flags follow the field order of ReglasCampusActa, cienciasSeparadas and then
// firmaSubdirectora, so only QRD001 turns on the second. A campus that is not listed gets both as
// false.
const std::array<CampusActa, 4> kCampusActa = {{
    {"QRA001", {true, false}},
    {"QRK001", {true, false}},
    {"QRD001", {true, true}},
    {"QRC001", {true, false}},
}};

// The settings of the final records, in their order.
const std::array<const char*, 5> kAjustesActa = {"CODVQ", "RbdsPromedioTruncado", "RbdPlanDecreto",
                                                  "ActasAlumnosExcluidos", "ActasRetiradosComoMatriculados"};

// Compares whole items, so part of a RUN does not match. Ignoring case lets a check digit "k"
// match "K": year "2024" and run "12345678-k" find "2024:12345678-K". Only the arguments are
// trimmed, because ListaDeAjuste leaves no blanks in the items.
bool enListaPares(const QStringList& lista, const QString& agno, const QString& run)
{
    return lista.contains(agno.trimmed() + QLatin1Char(':') + run.trimmed(), Qt::CaseInsensitive);
}

}  // namespace

ReglasCampusActa ReglasCampusDeActa(const QString& campus)
{
    for (const CampusActa& c : kCampusActa)
        if (campus.trimmed() == QLatin1String(c.codigo))
            return c.reglas;
    return {};
}

bool AjustesActa::excluido(const QString& agno, const QString& run) const { return enListaPares(excluidos, agno, run); }

bool AjustesActa::retiradoComoMatriculado(const QString& agno, const QString& run) const
{
    return enListaPares(retiradosMatriculados, agno, run);
}

// Runs of separators count as one and empty parts are dropped, so an empty setting gives an empty
// list, not a list with one empty item. A blank inside a pair splits it: "2024: 1-9" becomes
// "2024:" and "1-9", and neither matches a student.
QStringList ListaDeAjuste(const QString& valor)
{
    static const QRegularExpression separadores(QStringLiteral("[,;\\s]+"));
    return valor.split(separadores, Qt::SkipEmptyParts);
}

AjustesActa LeeAjustesActa(platform::Connection& cn)
{
    // All five in one read, each the row a read of it alone finds (the first by key), or none.
    QStringList partes;
    platform::Params params;
    // Each subquery returns its own index beside the value, because a missing setting yields no
    // row and UNION ALL promises no order. Placeholders and parameters are added in the same pass
    // to keep them aligned.
    for (size_t i = 0; i < kAjustesActa.size(); ++i) {
        partes << QStringLiteral("(SELECT %1, valor FROM cfg WHERE param = ? LIMIT 1)").arg(i);
        params << QString::fromLatin1(kAjustesActa[i]);
    }
    const platform::RecordSet rs = cn.query(partes.join(QStringLiteral(" UNION ALL ")), params);
    // Settings without a row keep their empty string. The fixed positions read below must follow
    // the order of kAjustesActa.
    std::array<QString, kAjustesActa.size()> valor;
    for (qsizetype r = 0; r < rs.recordCount(); ++r)
        valor[static_cast<size_t>(rs.at(r, 0).toInt())] = common::textoCampo(rs.at(r, 1));
    AjustesActa a;
    a.campus = valor[0].trimmed();
    a.rbdsTruncados = ListaDeAjuste(valor[1]);
    a.rbdPlanDecreto = valor[2].trimmed();
    a.excluidos = ListaDeAjuste(valor[3]);
    a.retiradosMatriculados = ListaDeAjuste(valor[4]);
    return a;
}

// The use matters only when there is no excuse. A decree figure replaces the attendance without
// being compared with it: "80" with a decree of "78%" gives "78", and with any other excuse "85".
QString AsistenciaConExcusa(const QString& porAsi, const std::optional<ExcusaAsistencia>& excusa, UsoExcusa uso)
{
    const QString p = porAsi.trimmed().isEmpty() ? QStringLiteral("0") : porAsi.trimmed();
    const double valor = p.toDouble();
    if (valor >= 85)
        return p;
    if (!excusa)
        return uso == UsoExcusa::ImpresionActa && valor == 0 ? QStringLiteral("100") : p;
    if (excusa->concepto.startsWith(QLatin1String("Decreto"))) {
        // The leading number of the first three characters, as the justification writes it
        // ("78,5%" gives 78, "100%" 100, "8,5%" 8).
        const QString inicio = excusa->porcentaje.left(3).trimmed();
        qsizetype digitos = 0;
        while (digitos < inicio.size() && inicio[digitos].isDigit())
            ++digitos;
        bool ok = digitos > 0;
        const int decreto = inicio.left(digitos).toInt();
        if (!ok)
            throw std::runtime_error(
                QStringLiteral("El porcentaje de asistencia de la excusa (\"%1\") no es un número.")
                    .arg(excusa->porcentaje)
                    .toStdString());
        return QString::number(decreto);
    }
    return QStringLiteral("85");
}

QString DecimalSinCeros(const QString& texto)
{
    return platform::withoutTrailingZeros(texto).replace(QLatin1Char('.'), platform::decimalSeparator());
}

// Concepts are tried before digits. For a grade only the first and last characters are read, so
// "6,5" and "6.5" both give "Seis, Cinco".
QString EnPalabras(const QString& texto, VariantePalabras variante)
{
    const QString concepto = variante == VariantePalabras::Mayusculas ? texto.toUpper() : texto;
    if (concepto == QLatin1String("I"))
        return QStringLiteral("Insuficiente");
    if (concepto == QLatin1String("S"))
        return QStringLiteral("Suficiente");
    if (concepto == QLatin1String("B"))
        return QStringLiteral("Bueno");
    if (concepto == QLatin1String("MB"))
        return QStringLiteral("Muy Bueno");
    if (variante == VariantePalabras::Mayusculas && concepto == QLatin1String("EX"))
        return QStringLiteral("Eximidos");
    static const QStringList unidades = {"Cero", "Uno", "Dos", "Tres", "Cuatro", "Cinco", "Seis", "Siete", "Ocho", "Nueve"};
    QString primera, segunda;
    if (!texto.isEmpty()) {
        // digitValue gives -1 for a character that is not a digit, and the range checks keep it
        // from indexing the list. The first digit is worded from 1 to 7 and the last from 0 to 9;
        // outside those ranges that half stays empty.
        const int u = texto.front().digitValue();
        if (u >= 1 && u <= 7)
            primera = unidades[u];
        const int d = texto.back().digitValue();
        if (d >= 0 && d <= 9)
            segunda = unidades[d];
    }
    return primera + QStringLiteral(", ") + segunda;
}

QString SitFinEnPalabras(const QString& situacion, const QString& grado, const QString& codEns,
                         const QString& descripcionEnsenanza)
{
    // Both lists hold an empty entry at 0 so that the grade is the index: for grade 3, siguiente
    // gives "Cuarto Año de " and propio "Tercer Año de ".
    static const QStringList siguiente = {"", "Segundo Año de ", "Tercer Año de ", "Cuarto Año de ", "Quinto Año de ",
                                          "Sexto Año de ", "Séptimo Año de ", "Octavo Año de "};
    static const QStringList propio = {"", "Primer Año de ", "Segundo Año de ", "Tercer Año de ", "Cuarto Año de ",
                                       "Quinto Año de ", "Sexto Año de ", "Séptimo Año de ", "Octavo Año de "};
    QString verbo, frase, cola = descripcionEnsenanza;
    // A grade of more than one character becomes -1, which fails every range below and leaves the
    // phrase empty.
    const int g = grado.size() == 1 ? grado.front().digitValue() : -1;
    if (situacion == QLatin1String("P")) {
        verbo = QStringLiteral("Es Promovido (a) a");
        if (codEns == QLatin1String("110")) {
            if (g >= 1 && g <= 7)
                frase = siguiente[g];
            else if (g == 8) {
                frase = QStringLiteral("Primer Año de ");
                cola = QStringLiteral("Educacion Media");
            }
        } else if (codEns == QLatin1String("310")) {
            // Grade 4 of code 310 has no next year: the verb and the tail change and the phrase
            // stays empty, which leaves two blanks between them.
            if (g >= 1 && g <= 3)
                frase = siguiente[g];
            else if (g == 4) {
                verbo = QStringLiteral("Obtiene");
                cola = QStringLiteral("Licencia de Enseñanza Media Humanístico-Científica");
            }
        }
    } else if (situacion == QLatin1String("R")) {
        verbo = QStringLiteral("Reprueba el");
        if (g >= 1 && g <= 8)
            frase = propio[g];
    }
    return verbo + QLatin1Char(' ') + frase + QLatin1Char(' ') + cola;
}

QString MensajeSituacionesPorRevisar(const std::vector<data::SituacionPorRevisar>& porRevisar, const QString& documento)
{
    QStringList alumnos;
    for (const data::SituacionPorRevisar& p : porRevisar)
        alumnos << QStringLiteral("%1 (RUN %2): situación \"%3\", cambió %4")
                       .arg(p.nombre.trimmed(), p.ciAlu, p.codSit,
                            p.motivo == QLatin1String("asistencia") ? QStringLiteral("su asistencia")
                                                                     : QStringLiteral("alguna de sus notas"));
    return documento +
           QStringLiteral(": la situación final de estos alumnos se grabó antes de que cambiaran sus notas o su "
                          "asistencia, y ningún documento la imprime hasta que se revise:\n") +
           alumnos.join(QLatin1Char('\n')) +
           QStringLiteral("\n\nRevise y grabe su situación en \"Promoción de Alumnos\"; luego genere otra vez el acta "
                          "de su curso.");
}

}  // namespace kalmeo::students
