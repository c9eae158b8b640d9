#include "students/admissions/demo_capacidades.h"

#include "platform/file_writer.h"

#include <QDir>
#include <QFileInfo>

namespace kalmeo::students {

bool EscribeCapacDemo(const QString& carpeta)
{
    const QString ruta = QDir(carpeta).filePath(QStringLiteral("Capac.dat"));
    // An empty file is what the projection leaves when it finds none: it holds no numbers to keep.
    if (QFileInfo(ruta).size() > 0)
        return false;
    // Kinder: 30 places; the school: 45 a course.
    platform::writeFileAtomically(ruta, QByteArrayLiteral("15\r\n15\r\n23\r\n22\r\n"));
    return true;
}

}  // namespace kalmeo::students
