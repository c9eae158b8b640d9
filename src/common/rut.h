#pragma once
// Text routines shared by every window: the RUT check digit and the split of a stored RUT,
// fixed-width filling for bank files, receipts and report columns, the decimals of an amount for
// the bank's coupon records, and the check of a typed e-mail address. All are pure functions.

#include <QString>

#include <optional>

namespace kalmeo::common {

// The modulo-11 kernel of the check digit: 11 − (Σ digit × weight) mod 11, weights 2 to 7 from the
// right, a value from 1 to 11 (11 stands for "0", 10 for "K"); an empty body gives 11. A character
// that is not a digit throws platform::TypeMismatchError, or counts 0 with noDigitoCuentaCero (the rule
// of finance's ValidaRut).
int Modulo11(const QString& cuerpo, bool noDigitoCuentaCero = false);

// Modulo-11 check digit ("0" to "9" or "K") of a RUT body of digits; blanks after the body are
// ignored. An empty or blank body has no check digit: the result is the empty text, so it never
// matches a digit the user typed. Any other character in the body is a conversion the platform
// refuses: platform::TypeMismatchError, as for any text that is no number.
// (The windows' form, which also tells the user of an empty body, is in common/ui/avisos.h.)
QString DigitoVerificador(const QString& cuerpo);

// The RUT as it is stored: the body zero-padded to eight digits, "-", the check digit in capitals
// ("1111111", "4" give "01111111-4"), however the user typed them. A body of more than eight
// characters is kept whole.
QString RutGuardado(const QString& cuerpo, const QString& digito);

// Why a RUT read from a file or a workbook is none: blanks around it aside, a body of digits (with
// the points of the written form, "12.345.678-5", or zeros in front, "012345678-5"), a dash and the
// check digit those digits give (a "k" counts as "K"). The reason, to follow the RUT in a message
// ("no tiene dígito verificador", "tiene dígito verificador 4; el de 12345678 es 5"); nullopt for a
// true RUT.
std::optional<QString> FallaRut(const QString& rut);

// Body and check digit of a stored RUT ("12345678-9"); empty for an empty text, blanks or "-".
QString RutSinDigito(const QString& rut);
QString DigitoDeRut(const QString& rut);

// Zeros on the left; a longer text keeps its last `ancho` characters.
QString RellenaCeros(const QString& texto, int ancho);
// Exactly `ancho` characters filled with the first character of `relleno`: lado "IZQ" (any case)
// trims the text and aligns it right, keeping its last characters; "DER" aligns it left as it is,
// keeping its first characters. Any other side gives the empty text.
QString RellenaTexto(const QString& texto, int ancho, const QString& relleno, const QString& lado);
// Blanks on the right; a longer text is cut to its first `ancho` characters.
QString RellenaEspacios(const QString& texto, int ancho);
// Zeros on the left up to `ancho`; a longer text is returned whole.
QString CerosIzquierda(const QString& texto, int ancho);

// A number text with "," as decimal separator, written with exactly `decimales` decimals
// ("12" and 3 give "12,000"; "12,3456" and 2 give "12,34").
QString CompletaDecimales(const QString& numero, int decimales);

// True when the address looks like user@domain.tld: ASCII letters, digits and single separators
// "_", "-", "." between them, one "@", and a "." after it. Never throws.
bool ValidaCorreo(const QString& correo);

}  // namespace kalmeo::common
