#pragma once
// A line of the Ministry's text files (final records, the national student registry): the fields
// joined by one TAB, never quoted. A TAB, CR or LF inside a value would move every later field or
// start a line of its own, so each is written as a blank. Writing the lines is the checked text
// writer's (platform/text_file.h: Windows-1252, CR LF after every line).
//
//   LineaMinisterio({"23", "12345", "6", "PÉREZ\tSOTO"}) -> "23\t12345\t6\tPÉREZ SOTO"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace kalmeo::common {

QString CampoMinisterio(const QString& valor);
QString LineaMinisterio(const QStringList& campos);

// A field's value appended to a file's bytes as CampoMinisterio and the text writer make it
// (Windows-1252, "?" for a character without a byte, a TAB, CR or LF as a blank), with no TAB
// before it: for a file built straight as bytes.
void AgregaCampoMinisterio(QByteArray& archivo, const QString& valor);
// The same from the value's UTF-8, as the database sends it; plain ASCII goes through as it is.
void AgregaCampoMinisterioUtf8(QByteArray& archivo, QByteArrayView utf8);

// An RBD, RUN or RUT as the Ministry splits it: the stored text without its last two characters
// (the dash and the digit) and its last character. nullopt under two characters: there is nothing
// to split.
struct PartesRol {
    QString cuerpo;
    QString digito;
};
std::optional<PartesRol> PartesRolMinisterio(const QString& guardado);

}  // namespace kalmeo::common
