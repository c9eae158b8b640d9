/*
 * Builds one SQL statement per call for nine tables and runs it on the connection the caller
 * passes, with values bound to the "?" marks by position. Inserts and deletes drop the row count,
 * while updates turn it into a bool. For `cursos` and `vac_x_nivel` the WHERE text and the
 * function that lists the key's values are a pair and must keep the same order. Nothing here opens
 * a transaction or keeps state between calls, so grouping several changes into one unit is up to
 * the caller.
 */
#include "data/estructura.h"

#include "data/columnas.h"

namespace kalmeo::data {

using platform::Connection;
using platform::Params;

namespace {

QVariant fechaONuloEstructura(const QDate& fecha)
{
    // A default-built QDate is invalid, so a period without a date binds an empty QVariant, which
    // is stored as NULL.
    return fecha.isValid() ? QVariant(fecha) : QVariant();
}

}  // namespace

// --- codigos_ensenanza ------------------------------------------------------------------------------

void InsertaCodigoEnsenanza(const CodigoEnsenanza& f, Connection& cn)
{
    cn.execute(QStringLiteral("INSERT INTO codigos_ensenanza (cod_ens, des_ens, num_gra_max) VALUES (?, ?, ?)"),
               {cortaAColumna(f.codEns, 5), cortaAColumna(f.desEns, 100), cortaAColumna(f.numGraMax, 1)});
}

// The key is compared as given, though the insert cuts it to 5 characters. Pass the code as
// stored: one inserted with 7 characters is kept cut to 5, and an update with all 7 would match no
// row and return false.
bool ActualizaCodigoEnsenanza(const CodigoEnsenanza& f, Connection& cn)
{
    return cn.execute(QStringLiteral("UPDATE codigos_ensenanza SET des_ens = ?, num_gra_max = ? WHERE cod_ens = ?"),
               {cortaAColumna(f.desEns, 100), cortaAColumna(f.numGraMax, 1), f.codEns}) > 0;
}

void EliminaCodigoEnsenanza(const QString& codEns, Connection& cn)
{
    // The row count is dropped, so deleting a code that is already gone passes without notice. The
    // other deletes below behave the same way.
    cn.execute(QStringLiteral("DELETE FROM codigos_ensenanza WHERE cod_ens = ?"), {codEns});
}

// --- salas ------------------------------------------------------------------------------------------

void InsertaSala(const Sala& f, Connection& cn)
{
    // The width 3 of `num_sal` is repeated where `cursos` stores the room. Both must change
    // together, or a course would hold a room number that no longer matches its row here.
    cn.execute(QStringLiteral("INSERT INTO salas (num_sal, piso_sal, capacidad_sal, num_mesa_sal, num_silla_sal) "
                              "VALUES (?, ?, ?, ?, ?)"),
               {cortaAColumna(f.numSal, 3), cortaAColumna(f.piso, 1), f.capacidad, f.mesas, f.sillas});
}

bool ActualizaSala(const Sala& f, Connection& cn)
{
    return cn.execute(QStringLiteral("UPDATE salas SET piso_sal = ?, capacidad_sal = ?, num_mesa_sal = ?, num_silla_sal = ? "
                              "WHERE num_sal = ?"),
               {cortaAColumna(f.piso, 1), f.capacidad, f.mesas, f.sillas, f.numSal}) > 0;
}

void EliminaSala(const QString& numSal, Connection& cn)
{
    cn.execute(QStringLiteral("DELETE FROM salas WHERE num_sal = ?"), {numSal});
}

// --- cursos -----------------------------------------------------------------------------------------

namespace {

// The order of these marks is fixed by `clave(const ClaveCurso&)`. Adding or moving a condition
// means changing that list too, since the marks carry no names.
const QString kDondeCurso = QStringLiteral(" WHERE cod_ens = ? AND num_gra = ? AND let_cur = ? AND agno = ?");

// Lists the key in the order of `kDondeCurso`, not in that of the struct, which declares the year
// first.
Params clave(const ClaveCurso& c)
{
    return {c.codEns, c.numGra, c.letra, c.agno};
}

}  // namespace

void InsertaCurso(const Curso& f, Connection& cn)
{
    // `rut_prof` is cut to 15 here but to 10 in `InsertaProfesor`. A RUT such as "12345678-5" has
    // exactly 10 characters, so it passes both whole and still matches.
    cn.execute(QStringLiteral("INSERT INTO cursos (cod_ens, num_gra, let_cur, num_sal, rut_prof, cod_jor, vacantes_cur, "
                              "agno) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
               {cortaAColumna(f.clave.codEns, 5), f.clave.numGra, cortaAColumna(f.clave.letra, 2),
                cortaAColumna(f.numSal, 3), cortaAColumna(f.rutProf, 15), cortaAColumna(f.codJor, 1), f.vacantes,
                f.clave.agno});
}

bool ActualizaCurso(const Curso& f, Connection& cn)
{
    // The SET values come first and the key is appended after them: four values plus four from
    // `clave` fill the eight marks from left to right.
    return cn.execute(QStringLiteral("UPDATE cursos SET num_sal = ?, rut_prof = ?, cod_jor = ?, vacantes_cur = ?") + kDondeCurso,
               Params{cortaAColumna(f.numSal, 3), cortaAColumna(f.rutProf, 15), cortaAColumna(f.codJor, 1), f.vacantes} +
                   clave(f.clave)) > 0;
}

void EliminaCurso(const ClaveCurso& c, Connection& cn)
{
    cn.execute(QStringLiteral("DELETE FROM cursos") + kDondeCurso, clave(c));
}

// --- vac_x_nivel --------------------------------------------------------------------------------------

namespace {

// The key has the shift where that of a course has the letter, so the letters of a grade that
// share a shift share one row of places.
const QString kDondeVacantes = QStringLiteral(" WHERE cod_ens = ? AND num_gra = ? AND cod_jor = ? AND agno = ?");

Params clave(const ClaveVacantes& c)
{
    return {c.codEns, c.numGra, c.codJor, c.agno};
}

}  // namespace

void InsertaVacantes(const Vacantes& f, Connection& cn)
{
    // The four key columns come first, then six counts. Places left go before places taken, the
    // reverse of their order in `Vacantes`, so don't fill this list by following the struct.
    cn.execute(QStringLiteral("INSERT INTO vac_x_nivel (cod_ens, num_gra, cod_jor, agno, total_vac, dis_vac, ocu_vac, "
                              "total_vac_prox, dis_vac_prox, ocu_vac_prox) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
               Params{cortaAColumna(f.clave.codEns, 5), f.clave.numGra, cortaAColumna(f.clave.codJor, 1), f.clave.agno} +
                   Params{f.total, f.disponibles, f.ocupadas, f.totalProx, f.disponiblesProx, f.ocupadasProx});
}

bool ActualizaVacantes(const Vacantes& f, Connection& cn)
{
    // `dis_vac` is the caller's figure; the statement doesn't derive it from the places taken.
    // With a total of 45 and 30 taken, the caller has to pass 15.
    return cn.execute(QStringLiteral("UPDATE vac_x_nivel SET total_vac = ?, dis_vac = ?, total_vac_prox = ?, dis_vac_prox = ?") +
                   kDondeVacantes,
               Params{f.total, f.disponibles, f.totalProx, f.disponiblesProx} + clave(f.clave)) > 0;
}

void EliminaVacantes(const ClaveVacantes& c, Connection& cn)
{
    cn.execute(QStringLiteral("DELETE FROM vac_x_nivel") + kDondeVacantes, clave(c));
}

// --- grados -------------------------------------------------------------------------------------------

void InsertaGrado(const Grado& f, Connection& cn)
{
    cn.execute(QStringLiteral("INSERT INTO grados (cod_ens, num_gra, des_gra) VALUES (?, ?, ?)"),
               {cortaAColumna(f.codEns, 5), f.numGra, cortaAColumna(f.desGra, 8)});
}

bool ActualizaGrado(const Grado& f, Connection& cn)
{
    // Both key columns are needed: grade 1 exists once for each teaching type, and `num_gra` alone
    // would rename it in all of them.
    return cn.execute(QStringLiteral("UPDATE grados SET des_gra = ? WHERE cod_ens = ? AND num_gra = ?"),
               {cortaAColumna(f.desGra, 8), f.codEns, f.numGra}) > 0;
}

void EliminaGrado(const QString& codEns, int numGra, Connection& cn)
{
    cn.execute(QStringLiteral("DELETE FROM grados WHERE cod_ens = ? AND num_gra = ?"), {codEns, numGra});
}

// --- jornadas -----------------------------------------------------------------------------------------

void InsertaJornada(const Jornada& f, Connection& cn)
{
    // `cod_jor` is the key and has one character, the width also used for it in `cursos` and
    // `vac_x_nivel`.
    cn.execute(QStringLiteral("INSERT INTO jornadas (cod_jor, des_jor, cod_jor_interno) VALUES (?, ?, ?)"),
               {cortaAColumna(f.codJor, 1), cortaAColumna(f.desJor, 21), cortaAColumna(f.codJorInterno, 2)});
}

bool ActualizaJornada(const Jornada& f, Connection& cn)
{
    return cn.execute(QStringLiteral("UPDATE jornadas SET des_jor = ?, cod_jor_interno = ? WHERE cod_jor = ?"),
               {cortaAColumna(f.desJor, 21), cortaAColumna(f.codJorInterno, 2), f.codJor}) > 0;
}

void EliminaJornada(const QString& codJor, Connection& cn)
{
    cn.execute(QStringLiteral("DELETE FROM jornadas WHERE cod_jor = ?"), {codJor});
}

// --- evaluaciones ---------------------------------------------------------------------------------------

void InsertaEvaluacion(const Evaluacion& f, Connection& cn)
{
    cn.execute(QStringLiteral("INSERT INTO evaluaciones (cod_eva, des_eva, porcentaje_eva, notas_eva, color_fondo_eva, "
                              "color_texto_eva) VALUES (?, ?, ?, ?, ?, ?)"),
               {f.codEva, cortaAColumna(f.desEva, 15), f.porcentaje, f.notas, f.colorFondo, f.colorTexto});
}

bool ActualizaEvaluacion(const Evaluacion& f, Connection& cn)
{
    // The text colour comes before the background here, while the insert has them the other way
    // round. Both are plain integers, so a swap would raise no error and only show as exchanged
    // colours.
    return cn.execute(QStringLiteral("UPDATE evaluaciones SET des_eva = ?, porcentaje_eva = ?, notas_eva = ?, "
                              "color_texto_eva = ?, color_fondo_eva = ? WHERE cod_eva = ?"),
               {cortaAColumna(f.desEva, 15), f.porcentaje, f.notas, f.colorTexto, f.colorFondo, f.codEva}) > 0;
}

void EliminaEvaluacion(qint64 codEva, Connection& cn)
{
    cn.execute(QStringLiteral("DELETE FROM evaluaciones WHERE cod_eva = ?"), {codEva});
}

// --- periodos -------------------------------------------------------------------------------------------

void InsertaPeriodo(const Periodo& f, Connection& cn)
{
    // The closed flag is stored as 1 or 0. Either date may be missing on its own, as each goes
    // through `fechaONuloEstructura`.
    cn.execute(QStringLiteral("INSERT INTO periodos (num_per, des_per, fec_ini_per, fec_ter_per, per_cerrado) "
                              "VALUES (?, ?, ?, ?, ?)"),
               {f.numPer, cortaAColumna(f.desPer, 17), fechaONuloEstructura(f.inicio), fechaONuloEstructura(f.termino), f.cerrado ? 1 : 0});
}

bool ActualizaPeriodo(const Periodo& f, Connection& cn)
{
    return cn.execute(QStringLiteral("UPDATE periodos SET des_per = ?, fec_ini_per = ?, fec_ter_per = ?, per_cerrado = ? "
                              "WHERE num_per = ?"),
               {cortaAColumna(f.desPer, 17), fechaONuloEstructura(f.inicio), fechaONuloEstructura(f.termino), f.cerrado ? 1 : 0, f.numPer}) > 0;
}

void EliminaPeriodo(qint64 numPer, Connection& cn)
{
    cn.execute(QStringLiteral("DELETE FROM periodos WHERE num_per = ?"), {numPer});
}

// --- profesores -------------------------------------------------------------------------------------------

namespace {

// Every column but the RUT, in the order of both statements.
Params datos(const Profesor& f)
{
    // The RUT is left out so that the callers can append it last. There it fills the final column
    // of the insert and the WHERE of the update, and one list serves both.
    return {cortaAColumna(f.nombres, 30),   cortaAColumna(f.apellido1, 30), cortaAColumna(f.apellido2, 30),
            cortaAColumna(f.direccion, 40), cortaAColumna(f.comuna, 5),     cortaAColumna(f.horario, 30),
            cortaAColumna(f.telefono, 10),  f.perfil ? QVariant(*f.perfil) : QVariant()};
}

}  // namespace

void InsertaProfesor(const Profesor& f, Connection& cn)
{
    cn.execute(QStringLiteral("INSERT INTO profesores (noms_prof, ape1_prof, ape2_prof, dir_prof, comuna_prof, "
                              "hor_ate_prof, fon_prof, cod_perfil, rut_prof) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
               datos(f) + Params{cortaAColumna(f.rut, 10)});
}

bool ActualizaProfesor(const Profesor& f, Connection& cn)
{
    // The RUT is bound uncut here, unlike in the insert, because it has to equal the stored one.
    return cn.execute(QStringLiteral("UPDATE profesores SET noms_prof = ?, ape1_prof = ?, ape2_prof = ?, dir_prof = ?, "
                              "comuna_prof = ?, hor_ate_prof = ?, fon_prof = ?, cod_perfil = ? WHERE rut_prof = ?"),
               datos(f) + Params{f.rut}) > 0;
}

void EliminaProfesor(const QString& rut, Connection& cn)
{
    cn.execute(QStringLiteral("DELETE FROM profesores WHERE rut_prof = ?"), {rut});
}

}  // namespace kalmeo::data
