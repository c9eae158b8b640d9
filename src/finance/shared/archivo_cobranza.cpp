/*
 * Gathers lines in memory; only cierra() touches the disk.
 */
#include "finance/shared/archivo_cobranza.h"

#include "platform/text_file.h"

namespace kalmeo::finance {

bool ArchivoCobranza::Crear_Archivo_Cobranza(const QString& ruta)
{
    ruta_ = ruta;
    // Without this, a reused object would write the previous file's lines into the new one.
    lineas_.clear();
    return true;
}

bool ArchivoCobranza::AgregarRegistroCobranza(const QString& registro)
{
    lineas_ << registro;
    return true;
}

void ArchivoCobranza::cierra()
{
    platform::writeTextFile(ruta_, lineas_);
}

}  // namespace kalmeo::finance
