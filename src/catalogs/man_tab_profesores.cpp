#include "catalogs/man_tab_profesores.h"

#include "common/claves.h"
#include "common/listas.h"
#include "common/lookups.h"
#include "common/sql_partes.h"
#include "data/bitacoras.h"
#include "data/usuarios.h"
#include "platform/retry.h"

namespace kalmeo::catalogs {

using platform::Connection;
using platform::RecordSet;
using platform::Transaction;

QString creaCuentaProfesor(const QString& rut, const QString& nombreCompleto, Connection& cn)
{
    // An account of that name that still works is someone's own: its password, role and menus stay.
    // Only a new account, or one blocked when its teacher was deleted, gets a fresh password.
    const std::optional<QString> actual = data::ClaveCuentaBloqueando(rut, cn);
    if (actual && !actual->isEmpty()) {
        data::ActualizaRutCuenta(rut, rut, cn);
        return {};
    }
    const QString clave = common::randomPassword(10);
    data::GuardaCuentaProfesor(rut, common::hashPassword(clave), nombreCompleto,
                               QString::fromLatin1(kPrivilegiosDocente), cn);
    return clave;
}

void bloqueaCuentaProfesor(const QString& rut, Connection& cn)
{
    data::BloqueaCuenta(rut, cn);
}

QString NombreCompleto(const QString& apellido1, const QString& apellido2, const QString& nombres)
{
    return apellido1 + QLatin1Char(' ') + apellido2 + QLatin1Char(' ') + nombres;
}

std::vector<ProfesorListado> BuscaProfesores(const QString& apellido, Connection& cn)
{
    const RecordSet rs = cn.query(QStringLiteral("SELECT rut_prof, ape1_prof, ape2_prof, noms_prof FROM profesores "
                                                 "WHERE ape1_prof LIKE ? ORDER BY ape1_prof"),
                                  {common::prefijoLike(apellido, common::ComodinUsuario::Porcentaje)});
    std::vector<ProfesorListado> profesores;
    for (qsizetype i = 0; i < rs.recordCount(); ++i)
        profesores.push_back(
            {rs.at(i, 0).toString(), NombreCompleto(rs.at(i, 1).toString(), rs.at(i, 2).toString(), rs.at(i, 3).toString())});
    return profesores;
}

std::optional<data::Profesor> LeeProfesor(const QString& rut, Connection& cn)
{
    RecordSet rs = cn.query(QStringLiteral("SELECT rut_prof, noms_prof, ape1_prof, ape2_prof, dir_prof, comuna_prof, "
                                           "hor_ate_prof, fon_prof, cod_perfil FROM profesores WHERE rut_prof = ?"),
                            {rut});
    if (rs.isEmpty())
        return std::nullopt;
    rs.moveFirst();
    data::Profesor p;
    p.rut = rs.field(0).toString();
    p.nombres = rs.field(1).toString();
    p.apellido1 = rs.field(2).toString();
    p.apellido2 = rs.field(3).toString();
    p.direccion = rs.field(4).toString();
    p.comuna = rs.field(5).toString();
    p.horario = rs.field(6).toString();
    p.telefono = rs.field(7).toString();
    if (!rs.field(8).isNull())
        p.perfil = rs.field(8).toLongLong();
    return p;
}

bool ExisteProfesor(const QString& rut, Connection& cn)
{
    return common::ExisteRegistro(QStringLiteral("profesores"), QStringLiteral("rut_prof = ?"), {rut}, cn);
}

bool ProfesorEnUso(const QString& rut, Connection& cn)
{
    return common::ExisteRegistro(QStringLiteral("asi_x_cur_prof"), QStringLiteral("rut_prof = ?"), {rut}, cn) ||
           common::ExisteRegistro(QStringLiteral("cursos"), QStringLiteral("rut_prof = ?"), {rut}, cn);
}

std::vector<ComunaProvincia> ComunasConProvincia(Connection& cn)
{
    const RecordSet rs =
        cn.query(QStringLiteral("SELECT DISTINCT comuna, provincia FROM codigos__geograficos ORDER BY comuna"));
    std::vector<ComunaProvincia> comunas;
    for (qsizetype i = 0; i < rs.recordCount(); ++i)
        comunas.push_back({rs.at(i, 0).toString(), rs.at(i, 1).toString()});
    return comunas;
}

QStringList Perfiles(Connection& cn)
{
    return common::ValoresColumna(QStringLiteral("perfiles"), QStringLiteral("perfil"), {}, {}, cn);
}

QString CodigoComuna(const QString& comuna, Connection& cn)
{
    return common::TraeDato(QStringLiteral("codigos__geograficos"), QStringLiteral("cod_geo"), QStringLiteral("comuna = ?"),
                            {comuna}, cn);
}

QString NombreComuna(const QString& codGeo, Connection& cn)
{
    return common::TraeDato(QStringLiteral("codigos__geograficos"), QStringLiteral("comuna"), QStringLiteral("cod_geo = ?"),
                            {codGeo}, cn);
}

std::optional<qint64> CodigoPerfil(const QString& perfil, Connection& cn)
{
    const QString codigo = common::TraeDato(QStringLiteral("perfiles"), QStringLiteral("cod_perfil"),
                                            QStringLiteral("perfil = ?"), {perfil}, cn);
    if (codigo.isEmpty())
        return std::nullopt;
    return codigo.toLongLong();
}

QString NombrePerfil(const std::optional<qint64>& codPerfil, Connection& cn)
{
    return common::TraeDato(QStringLiteral("perfiles"), QStringLiteral("perfil"), QStringLiteral("cod_perfil = ?"),
                            {codPerfil ? QString::number(*codPerfil) : QString()}, cn);
}

namespace {

QString nombreCompleto(const data::Profesor& p)
{
    return NombreCompleto(p.apellido1, p.apellido2, p.nombres);
}

// The teacher's audit row: "<hecho> el profesor <name> con rut <RUT>".
void bitacoraProfesor(const data::Profesor& profesor, const QString& accion, const QString& hecho, Connection& cn)
{
    data::BitacoraProfesor(profesor.rut, accion,
                           hecho + QStringLiteral(" el profesor ") + nombreCompleto(profesor) +
                               QStringLiteral(" con rut ") + profesor.rut,
                           cn);
}

}  // namespace

QString AgregaProfesor(const data::Profesor& profesor, Connection& cn)
{
    return platform::retryTransaction(cn, [&] {
        Transaction tx(cn);
        data::InsertaProfesor(profesor, cn);
        const QString clave = creaCuentaProfesor(profesor.rut, nombreCompleto(profesor), cn);
        bitacoraProfesor(profesor, QStringLiteral("Ingreso de profesor"), QStringLiteral("Se ha ingresado"), cn);
        tx.commit();
        return clave;
    });
}

bool ModificaProfesor(const data::Profesor& profesor, Connection& cn)
{
    return platform::retryTransaction(cn, [&] {
        Transaction tx(cn);
        if (!data::ActualizaProfesor(profesor, cn))
            return false;
        data::ActualizaNombreCuenta(profesor.rut, nombreCompleto(profesor), cn);
        bitacoraProfesor(profesor, QStringLiteral("Modificación de profesor"), QStringLiteral("Se ha modificado"), cn);
        tx.commit();
        return true;
    });
}

void BorraProfesor(const QString& rut, const QString& nombreCompleto, Connection& cn)
{
    platform::retryTransaction(cn, [&] {
        Transaction tx(cn);
        data::EliminaProfesor(rut, cn);
        bloqueaCuentaProfesor(rut, cn);
        data::BitacoraProfesor(rut, QStringLiteral("Eliminación de profesor"),
                               QStringLiteral("Se a eliminado al profesor ") + nombreCompleto +
                                   QStringLiteral(" con rut ") + rut,
                               cn);
        tx.commit();
    });
}

}  // namespace kalmeo::catalogs
