#pragma once
// Money as the program keeps it: whole pesos in a 64-bit integer, and UF (the inflation-indexed
// unit of account) as an exact decimal of four places. Amounts never pass through a double: they
// are read exactly from the database's text, and every rounding the program does to money is one
// of the named rules below, on exact fractions.
//
//   Pesos total = Pesos::deCampo(rs["monto"]) + Pesos(1500);
//   UF cuota = UF::deCampo(rs["monto_uf"]);
//   Pesos aPagar = cuota.enPesos(UF::deTexto("39512.34").value(), Redondeo::MitadArriba);
//
// What a user types is read by LeeMontoTecleado (pesos) or LeeUFTecleada, with the workstation's
// separators; deCampo and deTexto read the server's text only ("150.000" typed is 150,000 pesos,
// "150.000" from the server is 150).
//
//   const MontoTecleado<Pesos> m = LeeMontoTecleado(caja->text());
//   if (m.rechazado()) return falla(m.mensaje(QStringLiteral("Valor mat.")));
//   const Pesos valor = m.monto.value_or(Pesos());   // an empty box, where that means 0

#include "platform/database.h"

#include <QString>

#include <compare>
#include <optional>

namespace kalmeo::common {

// How an exact fraction becomes a whole number.
enum class Redondeo {
    MitadPar,     // a half goes to the even neighbour (the program's general rule: 2.5 -> 2, 3.5 -> 4)
    MitadArriba,  // a half goes away from zero (2.5 -> 3, -2.5 -> -3), where a calculation asks for it
    Trunca,       // the fraction is dropped (toward zero)
};

// numerador / denominador rounded by the rule. The denominator must not be 0 (std::domain_error);
// a result beyond 64 bits throws std::overflow_error.
qint64 Redondea(__int128 numerador, __int128 denominador, Redondeo regla);

class Pesos {
public:
    constexpr Pesos() = default;
    constexpr explicit Pesos(qint64 valor) : valor_(valor) {}

    constexpr qint64 valor() const { return valor_; }

    // The exact value of a money column as the server sends it ("125000", "-0", "1500.00"). NULL,
    // text that is not a number, a fraction of a peso ("12.7") or a value beyond 64 bits throw
    // platform::DbError (SQLSTATE 22018 or 22003): a wrong amount is never read as 0.
    static Pesos deCampo(const platform::Field& campo);
    // The same, with NULL read as nothing (a SUM over no rows).
    static std::optional<Pesos> deCampoONulo(const platform::Field& campo);
    // The exact value of a text in the server's form ("-12", "3.00"); nullopt when it is not one.
    // Never for what a user typed: that is LeeMontoTecleado's.
    static std::optional<Pesos> deTexto(const QString& texto);

    // The whole amount as text, without separators ("-1500").
    QString texto() const { return QString::number(valor_); }
    // The amount as a window shows it, its thousands grouped with the workstation's separator
    // ("-1.500", "1.250.000", "0").
    QString textoMiles() const;

    // Arithmetic that would leave 64 bits throws std::overflow_error.
    Pesos operator+(Pesos otro) const;
    Pesos operator-(Pesos otro) const;
    Pesos operator-() const;
    Pesos& operator+=(Pesos otro) { return *this = *this + otro; }
    Pesos& operator-=(Pesos otro) { return *this = *this - otro; }
    Pesos operator*(qint64 veces) const;
    // A share of the amount: this × numerador / denominador, rounded by the rule (a discount of 7.5%
    // is Porcion(75, 1000, …)).
    Pesos Porcion(qint64 numerador, qint64 denominador, Redondeo regla) const;

    constexpr auto operator<=>(const Pesos&) const = default;

private:
    qint64 valor_ = 0;
};

// A text in the server's form shown with its thousands ("185000" -> "185.000"); any other text
// (empty, "Null", a name) comes back as it is.
QString ConMiles(const QString& texto);

class UF {
public:
    static constexpr int kDecimales = 4;
    static constexpr qint64 kEscala = 10000;

    constexpr UF() = default;
    // From ten-thousandths of a UF.
    static constexpr UF DesdeDiezmilesimas(qint64 diezmilesimas)
    {
        UF u;
        u.diezmilesimas_ = diezmilesimas;
        return u;
    }
    constexpr qint64 diezmilesimas() const { return diezmilesimas_; }

    // The exact value of a UF column ("39512.3456", "2.5", "-0"). NULL, text that is not a number,
    // more than four decimal places that are not zeros, or a value beyond 64 bits throw
    // platform::DbError.
    static UF deCampo(const platform::Field& campo);
    // The server's text only; a typed value is LeeUFTecleada's.
    static std::optional<UF> deTexto(const QString& texto);

    // Four decimals, "." as the decimal mark ("39512.3456", "-0.5000"): the form a statement binds.
    QString texto() const;

    // This many UF at `valorUF` pesos each (the day's value, itself a UF-type exact decimal of
    // pesos), rounded to whole pesos by the rule.
    Pesos enPesos(const UF& valorUF, Redondeo regla) const;

    UF operator+(UF otro) const;
    UF operator-(UF otro) const;
    constexpr auto operator<=>(const UF&) const = default;

private:
    qint64 diezmilesimas_ = 0;
};

// --- Typed amounts -----------------------------------------------------------------------------

// The separators amounts are typed with: the workstation's (platform::decimalSeparator() and
// thousandsSeparator()), or others where a test needs them.
struct Separadores {
    QChar decimal;
    QChar miles;
    static Separadores DeLaEstacion();
};

// What a box held: an amount, nothing (blanks only), or a refusal with its reason.
template <typename T>
struct MontoTecleado {
    QString texto;           // as typed, without the blanks around it
    std::optional<T> monto;  // nullopt when empty or refused
    QString problema;        // why it was refused ("tiene una fracción de peso…"); empty otherwise

    bool vacio() const { return !monto && problema.isEmpty(); }
    bool rechazado() const { return !problema.isEmpty(); }
    // The refusal for the user, naming the box: El monto de «Valor mat.» no es válido: "12,5" tiene…
    // (for an empty box: Debe ingresar el monto de «Valor mat.».)
    QString mensaje(const QString& campo) const;
};

// The one reader of typed amounts. Digits with an optional sign; thousands separators only between
// groups of three ("150.000", "1.234.567"; blanks group as well as the separator, one kind per
// amount); a decimal separator only where the amount has decimals. Refused, with a reason in
// Spanish: any other character, a misplaced separator ("1.23.4"), more decimals than the amount has
// (in pesos any fraction, "12,5" and "150,000" included) and more than fifteen whole digits.
MontoTecleado<Pesos> LeeMontoTecleado(const QString& texto, const Separadores& sep = Separadores::DeLaEstacion());
// The same for a UF amount, or a value kept as a UF-type exact decimal (the day's value of the UF
// in pesos has two decimals): at most `decimales` of them (up to UF::kDecimales).
MontoTecleado<UF> LeeUFTecleada(const QString& texto, int decimales = UF::kDecimales,
                                const Separadores& sep = Separadores::DeLaEstacion());

// The characters a box for typed amounts lets through (a regular expression for its key filter):
// digits, blanks and the workstation's separators, and a minus sign where the amount may be negative.
QString PatronMontoTecleado(bool conSigno = false);

// The message of MontoTecleado::mensaje; an empty problem asks for the amount.
QString MensajeMontoTecleado(const QString& campo, const QString& texto, const QString& problema);

template <typename T>
QString MontoTecleado<T>::mensaje(const QString& campo) const
{
    return MensajeMontoTecleado(campo, texto, problema);
}

}  // namespace kalmeo::common
