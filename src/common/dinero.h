#pragma once
// Money as the program keeps it: whole pesos in a 64-bit integer, and UF (the inflation-indexed
// unit of account) as an exact decimal of four places. Amounts never pass through a double: they
// are read exactly from the database's text, and every rounding the program does to money is one
// of the named rules below, on exact fractions.
//
//   Pesos total = Pesos::deCampo(rs["monto"]) + Pesos(1500);
//   UF cuota = UF::deCampo(rs["monto_uf"]);
//   Pesos aPagar = cuota.enPesos(UF::deTexto("39512.34").value(), Redondeo::MitadArriba);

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
    static std::optional<Pesos> deTexto(const QString& texto);

    // The whole amount as text, without separators ("-1500").
    QString texto() const { return QString::number(valor_); }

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

}  // namespace kalmeo::common
