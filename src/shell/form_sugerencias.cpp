/*
 * Tells whether a user has version notes still to see, by comparing the highest id in
 * actualizacion with the mark in the user's row, and reads the notes themselves. MarcaNotasNuevas
 * also moves the mark, so asking twice gives a different answer.
 */
#include "shell/form_sugerencias.h"

#include "common/lookups.h"
#include "data/usuarios.h"
#include "platform/values.h"

namespace kalmeo::shell {

bool MarcaNotasNuevas(const QString& nombreUsuario)
{
    platform::Connection& cn = common::mainConnection();
    const QString maximo = common::TraeDato(QStringLiteral("actualizacion"), QStringLiteral("max(id)"), {}, {}, cn);
    // No notes at all: nothing to show and nothing to mark.
    if (maximo.isEmpty())
        return false;
    const qint64 nueva = platform::roundHalfEven(platform::val(maximo));
    // The row is found by the full name, not the login.
    const qint64 marca = platform::roundHalfEven(platform::val(
        common::TraeDato(QStringLiteral("usuarios"), QStringLiteral("MOSTRAR_ACTUALIZACION"),
                         QStringLiteral("nombre_completo_usu = ?"), {nombreUsuario}, cn)));
    // With notes up to 12 and a mark of 11, the mark becomes 12 and the result is true; the next
    // call finds 12 >= 12 and returns false.
    if (marca >= nueva)
        return false;
    // Raised before the window opens, so the notes show once, on whichever workstation comes first.
    data::MarcaActualizacion(nombreUsuario, nueva, cn);
    return true;
}

// Reads the highest id without touching any user's mark.
int UltimaNota()
{
    const QString maximo = common::TraeDato(QStringLiteral("actualizacion"), QStringLiteral("max(id)"), {}, {},
                                            common::mainConnection());
    return int(platform::val(maximo));
}

NotaVersion LeeNota(int id)
{
    platform::RecordSet rs = common::mainConnection().query(
        QStringLiteral("SELECT titulo, descripcion FROM actualizacion WHERE id = ?"), {id});
    // An id without a note gives empty texts, not an error.
    if (rs.isEmpty())
        return {};
    return {common::textoCampo(rs.field(QStringLiteral("titulo"))),
            common::textoCampo(rs.field(QStringLiteral("descripcion")))};
}

}  // namespace kalmeo::shell
