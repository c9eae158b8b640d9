#pragma once
// A text file the program hands to another system (the sworn declaration, the accounting system's
// import records): made empty, filled line by line, and written whole when closed, through the
// checked writer (Windows-1252, every line ended by CR LF). Until it is closed the file on disk is
// the old one; a failure to write it leaves the old file as it was.

#include <QString>
#include <QStringList>

namespace kalmeo::finance {

class ArchivoCobranza {
public:
    // Starts the file at `ruta` anew (empty).
    bool Crear_Archivo_Cobranza(const QString& ruta);
    // One more line.
    bool AgregarRegistroCobranza(const QString& registro);
    // Writes the file whole; throws platform::FileError, and the old file then stays as it was.
    void cierra();

    const QString& ruta() const { return ruta_; }
    const QStringList& lineas() const { return lineas_; }

private:
    QString ruta_;
    QStringList lineas_;
};

}  // namespace kalmeo::finance
