/*
 * Writes guardians and their links to students. One helper builds the columns and values of a
 * guardian's row for both the full save and the partial update, so a field is stored in the same
 * form by either. The other functions run fixed statements on their own. A change of RUT takes two
 * statements whose order matters, and no transaction is opened here, so only the caller's can make
 * them succeed or fail together.
 */
#include "data/apoderados.h"

#include "data/columnas.h"

namespace kalmeo::data {

using platform::Connection;
using platform::Params;

namespace {

// The row's columns and their values as they are stored, the RUT first.
std::pair<QStringList, Params> columnasApoderado(const FilaApoderado& f)
{
    // The two lists are matched by position: a new column needs its value at the same place.
    // `rut_apo` must stay first, because both writers treat index 0 as the key.
    QStringList columnas = {"rut_apo", "noms_apo", "ape1_apo", "ape2_apo", "fon_c_apo", "cel_apo", "empresa_fon",
                            "empresa", "profesio_apo", "dir_apo", "nivel_educ_apo", "comuna_apo"};
    // Names, phones, employer, address and e-mail are what the user typed: as they are, never cut.
    Params valores = {cortaAColumna(f.rut.trimmed(), 15),
                      f.nombres.toUpper(),
                      f.apellido1.toUpper(),
                      f.apellido2.toUpper(),
                      f.fono,
                      f.celular,
                      f.fonoTrabajo,
                      f.empresa.toUpper(),
                      f.profesion.toUpper(),
                      f.direccion.trimmed().toUpper(),
                      cortaAColumna(f.nivelEducacional, 60),
                      cortaAColumna(f.comuna, 5)};
    // With the flag off the column is missing from the list, so neither writer touches the stored
    // e-mail.
    if (f.guardaEmail) {
        columnas << QStringLiteral("email");
        valores << f.email.trimmed();
    }
    // An absent value leaves its column out, while a present but empty one is written and clears
    // what was stored. Width 0 means the text is stored uncut.
    auto opcional = [&](const char* columna, const std::optional<QString>& valor, int ancho) {
        if (valor) {
            columnas << QString::fromLatin1(columna);
            valores << (ancho > 0 ? cortaAColumna(*valor, ancho) : *valor);
        }
    };
    opcional("cod_conv", f.convenio, 5);
    opcional("cod_tipo_apo", f.tipoApoderado, 5);
    opcional("telefono_adicional_1", f.telefonoAdicional1, 0);
    opcional("telefono_adicional_2", f.telefonoAdicional2, 0);
    return {columnas, valores};
}

}  // namespace

void GuardaApoderado(const FilaApoderado& f, Connection& cn)
{
    const auto [columnas, valores] = columnasApoderado(f);
    QStringList actualiza;
    // Starts at 1 so the key is not reassigned; index 1 gives `noms_apo = VALUES(noms_apo)`.
    for (qsizetype i = 1; i < columnas.size(); ++i)
        actualiza << columnas[i] + QStringLiteral(" = VALUES(") + columnas[i] + QLatin1Char(')');
    // One marker per column: the twelve fixed ones plus the e-mail give `?` and twelve times `,
    // ?`, thirteen in all.
    cn.execute(QStringLiteral("INSERT INTO apoderados (") + columnas.join(QStringLiteral(", ")) +
                   QStringLiteral(") VALUES (?") + QStringLiteral(", ?").repeated(columnas.size() - 1) +
                   QStringLiteral(") ON DUPLICATE KEY UPDATE ") + actualiza.join(QStringLiteral(", ")),
               valores);
}

qint64 ActualizaCamposApoderado(const FilaApoderado& f, const QStringList& soloColumnas, Connection& cn)
{
    const auto [columnas, valores] = columnasApoderado(f);
    QStringList asigna;
    Params elegidos;
    for (qsizetype i = 1; i < columnas.size(); ++i) {
        // Names must match exactly. An unknown name, `rut_apo`, or a column the helper left out
        // (the e-mail with `guardaEmail` off) is ignored without an error.
        if (soloColumnas.contains(columnas[i])) {
            asigna << columnas[i] + QStringLiteral(" = ?");
            elegidos << valores[i];
        }
    }
    // With nothing to assign, the statement would have an empty SET, which is a syntax error.
    if (asigna.isEmpty())
        return 0;
    // The RUT is bound last, as its marker stands in the WHERE after those of the SET.
    elegidos << valores[0];
    return cn.execute(QStringLiteral("UPDATE apoderados SET ") + asigna.join(QStringLiteral(", ")) +
                          QStringLiteral(" WHERE rut_apo = ?"),
                      elegidos);
}

qint64 ActualizaCorreoApoderado(const QString& rut, const QString& email, Connection& cn)
{
    // The RUT is bound exactly as given, without the trim and cut of `GuardaApoderado`, so it
    // should come in its stored form.
    return cn.execute(QStringLiteral("UPDATE apoderados SET email = ? WHERE rut_apo = ?"),
                      {email.trimmed(), rut});
}

qint64 ActualizaCelularApoderado(const QString& rut, const QString& celular, Connection& cn)
{
    return cn.execute(QStringLiteral("UPDATE apoderados SET cel_apo = ? WHERE rut_apo = ?"), {celular, rut});
}

void VinculaApoderadoInscripcion(const QString& ciAlu, const QString& rutApo, const QString& parentesco,
                                 Connection& cn)
{
    cn.execute(QStringLiteral("INSERT INTO apo_x_ins (rut_apo, ci_alu, parent_apo) VALUES (?, ?, ?) "
                              "ON DUPLICATE KEY UPDATE rut_apo = VALUES(rut_apo), parent_apo = VALUES(parent_apo)"),
               {cortaAColumna(rutApo.trimmed(), 15), cortaAColumna(ciAlu.trimmed(), 15), cortaAColumna(parentesco, 40)});
}

// The RUTs must differ: with equal ones each link would pair with itself in the join and be
// deleted.
qint64 CambiaRutVinculosApoderado(const QString& rutViejo, const QString& rutNuevo, Connection& cn)
{
    // The unique key (student, guardian, year) would refuse the move of a link both RUTs hold.
    cn.execute(QStringLiteral("DELETE v FROM apo_x_alu v JOIN apo_x_alu n ON n.ci_alu = v.ci_alu AND n.agno = v.agno "
                              "AND n.rut_apo = ? WHERE v.rut_apo = ?"),
               {rutNuevo, rutViejo});
    // Counts only the links moved. If the old RUT is linked to students A and B and the new one
    // already to A that year, A's old link is deleted, B's moves and the result is 1.
    return cn.execute(QStringLiteral("UPDATE apo_x_alu SET rut_apo = ? WHERE rut_apo = ?"), {rutNuevo, rutViejo});
}

qint64 RenombraApoderado(const QString& rutViejo, const QString& rutNuevo, Connection& cn)
{
    // Goes first to free the key the old record is about to take. It also stands when the old RUT
    // has no row, in which case the result is 0. As above, the two RUTs must differ.
    cn.execute(QStringLiteral("DELETE FROM apoderados WHERE rut_apo = ?"), {rutNuevo});
    return cn.execute(QStringLiteral("UPDATE apoderados SET rut_apo = ? WHERE rut_apo = ?"), {rutNuevo, rutViejo});
}

}  // namespace kalmeo::data
