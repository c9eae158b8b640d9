/*
 * Stores web applications, rewrites the course names typed in them, and rebuilds the temporary
 * tables that hold follow-ups and a chosen set of applicants. The temporary tables belong to the
 * connection, so whoever reads them must use the one that rebuilt them. Each rebuild drops the old
 * tables first and can be repeated.
 */
#include "data/postulante_web.h"

#include "data/columnas.h"

namespace kalmeo::data {

using platform::Connection;
using platform::Params;

// `renuncia` is the literal 0 in the statement, not a parameter, so the values go straight from
// `oficina` to `colegio`. A column added to the list needs its mark and its value in the same
// position.
void InsertaPostulanteWeb(const FilaPostulanteWeb& f, int numero, Connection& cn)
{
    cn.execute(QStringLiteral("INSERT INTO postulante_web (numero, rut_pos, nombres_pos, ape_pat_pos, ape_mat_pos, "
                              "fecha_nac, direccion, comuna, telefono, curso_pos, colegio_pos, nombres_apo, ape_pat_apo, "
                              "ape_mat_apo, mail, preg1, preg2, fecha, anio, col_pro, rut_apo, telefono_celular, "
                              "oficina, renuncia, colegio) "
                              "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?)"),
               // Names, address, commune, phones, school and e-mail are typed: as they are, never cut.
               {numero, cortaAColumna(f.rutPos, 12), f.nombresPos, f.apellidoPaternoPos, f.apellidoMaternoPos,
                cortaAColumna(f.fechaNacimiento, 10), f.direccion, f.comuna, f.telefono, cortaAColumna(f.cursoPos, 40),
                cortaAColumna(f.colegioPos, 60), f.nombresApo, f.apellidoPaternoApo, f.apellidoMaternoApo, f.mail,
                cortaAColumna(f.preg1, 100), cortaAColumna(f.preg2, 100), cortaAColumna(f.fecha, 10), f.anio,
                f.colegioProcedencia, cortaAColumna(f.rutApo, 12), f.celular, f.oficina, cortaAColumna(f.colegio, 15)});
}

// Rewrites all the known course names in one UPDATE. The new names are not among the old ones
// searched for, so running it again changes nothing.
void NormalizaCursosPostulanteWeb(Connection& cn)
{
    QStringList casos;
    Params valores;
    // Adds a WHEN/THEN pair and its two values together, which keeps the marks and the values in
    // step.
    auto caso = [&](const QString& de, const QString& a) {
        casos << QStringLiteral("WHEN ? THEN ?");
        valores << de << a;
    };
    caso(QStringLiteral(" Play Group"), QStringLiteral("PLAYGROUP"));
    caso(QStringLiteral(" Pre Kinder"), QStringLiteral("PREKINDER"));
    caso(QStringLiteral(" Parvularia"), QStringLiteral("KINDER"));
    // For g = 3, "3º Básico" becomes "3 BASICO".
    for (int g = 1; g <= 8; ++g)
        caso(QStringLiteral("%1º Básico").arg(g), QStringLiteral("%1 BASICO").arg(g));
    for (int g = 1; g <= 4; ++g)
        caso(QStringLiteral("%1º Medio").arg(g), QStringLiteral("%1 MEDIO").arg(g));
    // The IN list repeats the old names, found at the even positions of `valores`. It keeps other
    // courses out of the update, as the CASE has no ELSE and would set them to NULL.
    QStringList lista;
    // The size is taken before the loop because the loop itself appends to `valores`: the 15 pairs
    // give 30 values, and 15 more follow for the IN list.
    const qsizetype n = valores.size();
    for (qsizetype i = 0; i < n; i += 2) {
        lista << QStringLiteral("?");
        valores << valores.at(i);
    }
    // Compared byte for byte: the leading blank and the accents are part of what the form typed.
    cn.execute(QStringLiteral("UPDATE postulante_web SET curso_pos = CASE BINARY curso_pos ") + casos.join(QLatin1Char(' ')) +
                   QStringLiteral(" END WHERE BINARY curso_pos IN (") + lista.join(QStringLiteral(", ")) +
                   QLatin1Char(')'),
               valores);
}

// Leaves in the `_2` table the latest follow-up of each `rut_pos` from the given year on. Dates
// are stored day first, so they are turned round to sort correctly as text: "05-03-2024" with hour
// "10:30" becomes "2024-03-05 10:30". The year is padded to four digits because it too is compared
// as text.
void ReconstruyeSeguimientos(int desdeAgno, Connection& cn)
{
    cn.execute(QStringLiteral("DROP TEMPORARY TABLE IF EXISTS temp_postulante_web_seguimiento_2"));
    cn.execute(QStringLiteral("DROP TEMPORARY TABLE IF EXISTS temp_postulante_web_seguimiento_max"));
    cn.execute(QStringLiteral("DROP TEMPORARY TABLE IF EXISTS temp_postulante_web_seguimiento"));
    // The year is compared as text of four digits: a follow-up whose date is not one is left out
    // rather than stopping the rebuild.
    cn.execute(QStringLiteral(
                   "CREATE TEMPORARY TABLE temp_postulante_web_seguimiento "
                   "(INDEX temp_seguimiento_rut_fecha (rut_pos, fecha_hora)) ENGINE=InnoDB "
                   "SELECT rut_pos, comentario, usuario, "
                   "CAST(CONCAT(SUBSTR(fecha, 7, 4), '-', SUBSTR(fecha, 4, 2), '-', SUBSTR(fecha, 1, 2), ' ', hora) "
                   "AS CHAR(30)) AS fecha_hora, "
                   "CAST(CONCAT(SUBSTR(fecha, 7, 4), '-', SUBSTR(fecha, 4, 2), '-', SUBSTR(fecha, 1, 2)) AS CHAR(10)) "
                   "AS fecha, hora, renuncia "
                   "FROM postulante_web_seguimiento "
                   "WHERE SUBSTR(fecha, 7, 4) REGEXP '^[0-9]{4}$' AND SUBSTR(fecha, 7, 4) >= ?"),
               {QStringLiteral("%1").arg(desdeAgno, 4, 10, QLatin1Char('0'))});
    // A temporary table can be read only once per statement: the latest date of each family first.
    cn.execute(QStringLiteral("CREATE TEMPORARY TABLE temp_postulante_web_seguimiento_max "
                              "(PRIMARY KEY (rut_pos)) ENGINE=InnoDB "
                              "SELECT rut_pos, MAX(fecha_hora) AS fecha_hora FROM temp_postulante_web_seguimiento "
                              "GROUP BY rut_pos"));
    // MAX gives only the date, so the join brings back the comment, the user and the rest. Two
    // follow-ups with the same latest date and hour both stay, which is why `rut_pos` has a plain
    // index here and not a primary key.
    cn.execute(QStringLiteral("CREATE TEMPORARY TABLE temp_postulante_web_seguimiento_2 "
                              "(INDEX temp_seguimiento_2_rut (rut_pos, renuncia)) ENGINE=InnoDB "
                              "SELECT t.rut_pos, t.comentario, t.usuario, t.fecha_hora, t.fecha, t.hora, t.renuncia "
                              "FROM temp_postulante_web_seguimiento t "
                              "JOIN temp_postulante_web_seguimiento_max m "
                              "ON m.rut_pos = t.rut_pos AND m.fecha_hora = t.fecha_hora"));
}

// The table takes its columns from the SELECT in `consulta`, which is joined to the statement as
// it stands; `valores` fills its marks in order.
void ReconstruyeTempPostulados(const QString& consulta, const Params& valores, Connection& cn)
{
    // Without the drop, a second rebuild on the same connection would fail because the table
    // already exists.
    cn.execute(QStringLiteral("DROP TEMPORARY TABLE IF EXISTS temp_postulados"));
    cn.execute(QStringLiteral("CREATE TEMPORARY TABLE temp_postulados ENGINE=InnoDB ") + consulta, valores);
}

}  // namespace kalmeo::data
