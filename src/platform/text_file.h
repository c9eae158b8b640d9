#pragma once
// The program's one way to write a whole text file for a bank, agency or ministry: Windows-1252,
// every line ended by CR LF, written to a temporary file beside the target and put in its place
// only when every byte was written and flushed. A failed write or a full disk leaves the old file
// as it was and throws FileError.

#include "platform/paths.h"

#include <QString>
#include <QStringList>

namespace kalmeo::platform {

// No lines give an empty file.
void writeTextFile(const QString& path, const QStringList& lines);

}  // namespace kalmeo::platform
