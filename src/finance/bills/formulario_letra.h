#pragma once
// The bill of exchange on its pre-printed form: the amount texts and the bytes one bill sends to the
// dot-matrix printer (condensed print, 24-line pages, Windows-1252, CR LF).
//
//   QByteArray job = InicioCorridaLetras();
//   job += BloqueLetra(fila, ajustes);          // 22 form lines, the last a form feed
//   job += FinCorridaLetras();
//
// Bills of a year up to `ultimoAnnoPesos` carry their amount in pesos, later ones in UF at the fixed
// rate of the settings (the stored amount stays in pesos): "UF 1085,02", read out as "Un mil
// ochenta y cinco coma cero dos unidades de fomento".

#include "common/dinero.h"
#include "finance/bills/fila_letra.h"

#include <QByteArray>
#include <QString>

#include <stdexcept>

namespace kalmeo::finance {

// The fixed values of the print, campus settings (`cfg`, agno ''): LetrasValorUF, the pesos a UF
// is converted at (36865.37, not the day's value), and LetrasUltimoAnnoPesos, the last school year
// printed in pesos (2015).
struct AjustesLetras {
    common::UF valorUF = common::UF::DesdeDiezmilesimas(368653700);
    int ultimoAnnoPesos = 2015;
};

// --- Amount texts ----------------------------------------------------------------------------------
// Thousands grouped by ".", then ",-": 1500000 gives "1.500.000,-". Zero gives ",-" (pattern A,
// the bill's figure) or "0,-" (pattern B, the stub's).
QString MontoPatronA(qint64 pesos);
QString MontoPatronB(qint64 pesos);

// Pesos at `valorUF` pesos a UF, in exact decimals, cut (never rounded) to hundredths.
struct CifraUF {
    qint64 entero = 0;
    int centesimas = 0;
    bool negativa = false;
};
CifraUF PesosEnUF(qint64 pesos, const common::UF& valorUF);
// "UF 1085,02", "UF 100,00".
QString TextoCifraUF(const CifraUF& uf);
// The whole part in words ("Cero" when none), then, when the hundredths are not 0, "coma ", "cero "
// below ten and the hundredths in words in lower case; always ending "unidades de fomento".
QString PalabrasUF(const CifraUF& uf);

struct TextosMonto {
    QString figuraA;   // the bill's figure (form line 5)
    QString figuraB;   // the stub's (form line 8)
    QString palabras;  // form line 13
};
TextosMonto TextosMontoLetra(qint64 pesos, int agno, const AjustesLetras& ajustes);

// --- The form ----------------------------------------------------------------------------------------
// Where the printable form ends (its last column at condensed print) and where its stub, the left
// part holding the copy the school keeps, ends.
inline constexpr int kAnchoFormularioLetra = 180;
inline constexpr int kFinTalonLetra = 83;

// A field that cannot be placed on the form without running into another one, even wrapped.
class LetraNoCabe : public std::runtime_error {
public:
    explicit LetraNoCabe(const QString& campo);
    const QString& campo() const { return campo_; }

private:
    QString campo_;
};

// The run's opening (initialise, 24-line pages, CR, CR LF) and closing (initialise, CR LF).
QByteArray InicioCorridaLetras();
QByteArray FinCorridaLetras();

// One bill: form lines 2 to 23, the last a form feed and the CR LF that is the next form's line 1.
// The key text printed is the row's `clave`. Throws LetraNoCabe.
QByteArray BloqueLetra(const FilaLetra& fila, const AjustesLetras& ajustes);

}  // namespace kalmeo::finance
