#pragma once
// Amounts of money in Spanish words, as receipts, credit notes, contracts and bills of exchange
// print them: 1250 reads "Un mil doscientos cincuenta pesos". Only the whole part is written;
// callers that print decimals (UF amounts) cut the currency word off and add them themselves.
//
//   clsNum2Let n;
//   n.setNumero(total);
//   QString texto = n.ALetra();

#include <QString>
#include <QVariant>

#include <array>

namespace kalmeo::common {

class clsNum2Let {
public:
    clsNum2Let();

    // Stores the amount only when it is numeric: a number, or text in either form the program meets,
    // the workstation's ("1.234,5") or the server's ("125000.00", "1e3"); anything else is ignored
    // and the previous amount stays.
    void setNumero(const QVariant& valor);
    // The amount as stored (a null value reads as zero); after ALetra, its absolute value.
    QVariant Numero() const;

    // The whole part of |Numero| in words, a blank, and the currency word in lower case; zero gives
    // the currency word alone. Numero is replaced by its absolute value.
    QString ALetra();

    QString Moneda() const;
    void setMoneda(const QString& moneda);

private:
    void CargaPalabras();

    QVariant numero_;
    QString moneda_;
    // [digit - 1][place in its group: 0 hundreds, 1 units, 2 tens]
    std::array<std::array<QString, 3>, 9> palabras_;
};

}  // namespace kalmeo::common
