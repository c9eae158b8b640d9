/*
 * Writes the school's row with a fixed statement and its educational units with statements
 * assembled from column lists. For the units, columnas() gives the names and valores() the values,
 * and both insert and update pair them purely by position. A column added, removed or moved in one
 * must be changed likewise in the other, or values land in the wrong columns. Dates and times that
 * are not valid are stored as NULL.
 */
#include "data/establecimiento.h"

#include "data/columnas.h"

#include <QStringList>

namespace kalmeo::data {

using platform::Connection;
using platform::Params;

// --- establecimientos -----------------------------------------------------------------------------

void InsertaEstablecimiento(const Establecimiento& e, Connection& cn)
{
    // The values follow the column list, not the order of the struct: nombre comes before rdb
    // here. Each number is the length its text is cut to, and an invalid resolution date is bound
    // as NULL.
    cn.execute(QStringLiteral("INSERT INTO establecimientos (NOM_EST, RDB, NUM_PRE_ST, DIR_EST, CEL_EST, FON_EST, "
                              "MAIL_EST, LOCALIDAD_EST, NOM_DIR, RUT_DIRECTOR_EST, APE_PAT_DIR, APE_MAT_DIR, "
                              "NUM_RES_REC_OFI_EST, FEC_RES_REC_OFI_EST) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
               {cortaAColumna(e.nombre, 40), cortaAColumna(e.rdb, 15), cortaAColumna(e.digitoRdb, 1),
                cortaAColumna(e.direccion, 100), cortaAColumna(e.celular, 9), cortaAColumna(e.telefono, 7),
                cortaAColumna(e.correo, 100), cortaAColumna(e.localidad, 100), cortaAColumna(e.nombreDirector, 60),
                cortaAColumna(e.rutDirector, 12), cortaAColumna(e.apellidoPaterno, 40),
                cortaAColumna(e.apellidoMaterno, 40), cortaAColumna(e.numeroResolucion, 8),
                e.fechaResolucion.isValid() ? QVariant(e.fechaResolucion) : QVariant()});
}

void EliminaEstablecimiento(const QString& rdb, Connection& cn)
{
    // Names the school's table alone; units are deleted one by one through EliminaUnidad.
    cn.execute(QStringLiteral("DELETE FROM establecimientos WHERE rdb = ?"), {rdb});
}

// --- UNID_EDUC ------------------------------------------------------------------------------------------

const std::array<const char*, kHorasUnidad> kColumnasHorasUnidad = {
    "HOR_INI_JOR_MAN",     "HOR_FIN_JOR_MAN",     "HOR_INI_JOR_TAR",     "HOR_FIN_JOR_TAR",
    "HOR_INI_JOR_MAN_TAR", "HOR_FIN_JOR_MAN_TAR", "HOR_INI_JOR_VES_NOC", "HOR_FIN_JOR_VES_NOC"};
// Entry i names the column of `alumnos[i]`, so reordering this array without the data would swap
// the counts between columns.
const std::array<const char*, kAlumnosUnidad> kColumnasAlumnosUnidad = {
    "NUM_ALU_HOM_IND_DIF",  "NUM_ALU_HOM_IND_INT",  "NUM_ALU_MUJ_IND_DIF",  "NUM_ALU_MUJ_IND_INT",
    "NUM_ALU_HOM_IND_PRAC", "NUM_ALU_HOM_IND_EGRE", "NUM_ALU_HOM_IND_TIT",  "NUM_ALU_MUJ_IND_PRAC",
    "NUM_ALU_MUJ_IND_EGRE", "NUM_ALU_MUJ_IND_TIT"};

namespace {

// Every column but the pair, in the order of Valores.
QStringList columnas()
{
    // Eight fixed columns, then the 8 times and the 10 pupil counts: 26 names in all. They are
    // joined into the SQL as text, so they must stay constants and never come from input.
    QStringList c{QStringLiteral("ESTADO_FUNC"),    QStringLiteral("IND_CEN_PAD"),    QStringLiteral("IND_PER_JUR"),
                  QStringLiteral("NUM_RES_AUT"),    QStringLiteral("FEC_RES_AUT"),    QStringLiteral("NUM_RES_CIERRE"),
                  QStringLiteral("FEC_RES_CIERRE"), QStringLiteral("NUM_GRU_DIF")};
    for (const char* h : kColumnasHorasUnidad)
        c << QString::fromLatin1(h);
    for (const char* a : kColumnasAlumnosUnidad)
        c << QString::fromLatin1(a);
    return c;
}

// An empty QVariant is bound as NULL, which keeps a missing date apart from a real one.
QVariant fechaEstablecimiento(const QDate& d)
{
    return d.isValid() ? QVariant(d) : QVariant();
}

// Bound as text with seconds: half past eight becomes "08:30:00".
QVariant hora(const QTime& h)
{
    return h.isValid() ? QVariant(h.toString(QStringLiteral("HH:mm:ss"))) : QVariant();
}

// Yields the 26 values in exactly the sequence of columnas(), without rdb and codEns, which each
// caller adds where its statement needs them.
Params valores(const UnidadEducativa& u)
{
    Params v{cortaAColumna(u.estado, 1),
             cortaAColumna(u.centroPadres, 2),
             cortaAColumna(u.personalidadJuridica, 2),
             cortaAColumna(u.numResAutorizacion.trimmed(), 8),
             fechaEstablecimiento(u.fecResAutorizacion),
             cortaAColumna(u.numResCierre.trimmed(), 8),
             fechaEstablecimiento(u.fecResCierre),
             cortaAColumna(u.gruposDiferenciales.trimmed(), 2)};
    for (const QTime& h : u.horas)
        v << hora(h);
    // Trimmed before the cut, so that leading spaces do not use up the four characters.
    for (const QString& a : u.alumnos)
        v << cortaAColumna(a.trimmed(), 4);
    return v;
}

}  // namespace

void InsertaUnidad(const UnidadEducativa& u, Connection& cn)
{
    const QStringList c = columnas();
    QStringList marcas;
    // Two marks more than the columns, for RDB and COD_ENS: 26 + 2 = 28.
    for (qsizetype i = 0; i < c.size() + 2; ++i)
        marcas << QStringLiteral("?");
    // The pair leads both the column list and the parameters, with the rest following in the
    // shared order.
    cn.execute(QStringLiteral("INSERT INTO UNID_EDUC (RDB, COD_ENS, %1) VALUES (%2)")
                   .arg(c.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", "))),
               Params{cortaAColumna(u.rdb.trimmed(), 15), cortaAColumna(u.codEns, 5)} + valores(u));
}

void ActualizaUnidad(const UnidadEducativa& u, Connection& cn)
{
    QStringList asignaciones;
    for (const QString& c : columnas())
        asignaciones << c + QStringLiteral(" = ?");
    // Here the pair is bound last, since WHERE comes after the SET list. It only locates the row,
    // so this statement cannot move a unit to another school or teaching type.
    cn.execute(QStringLiteral("UPDATE UNID_EDUC SET %1 WHERE RDB = ? AND COD_ENS = ?")
                   .arg(asignaciones.join(QStringLiteral(", "))),
               valores(u) + Params{u.rdb.trimmed(), u.codEns});
}

void EliminaUnidad(const QString& rdb, const QString& codEns, Connection& cn)
{
    // The school code is trimmed as InsertaUnidad trims it, so a code typed with spaces still
    // finds its row.
    cn.execute(QStringLiteral("DELETE FROM UNID_EDUC WHERE RDB = ? AND COD_ENS = ?"), {rdb.trimmed(), codEns});
}

}  // namespace kalmeo::data
