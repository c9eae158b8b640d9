/*
 * Searches, reads, checks, creates and deletes the rows of `establecimientos` behind the school
 * window. The search gives names, and a chosen name leads to its row. A new school should pass
 * RevisaAlta before CreaEstablecimiento, which runs none of those checks itself. Both build the
 * stored RBD with ComponeRut, so the duplicate check looks for exactly the key that the insert
 * writes.
 */
#include "catalogs/form_par_glo.h"

#include "catalogs/mantencion.h"
#include "common/lookups.h"
#include "common/sql_partes.h"
#include "data/establecimiento.h"

namespace kalmeo::catalogs {

namespace {

bool Vacio(const QString& texto)
{
    return texto.trimmed().isEmpty();
}

}  // namespace

QStringList BuscaEstablecimientos(platform::Connection& cn, const QString& inicio)
{
    platform::RecordSet rs = cn.query(
        QStringLiteral("SELECT nom_est FROM establecimientos WHERE nom_est LIKE ? ORDER BY rdb"),
        {common::prefijoLike(inicio, common::ComodinUsuario::Porcentaje)});
    QStringList nombres;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        nombres << common::textoCampo(rs["nom_est"]);
    return nombres;
}

std::optional<DatosEstablecimiento> LeeEstablecimiento(platform::Connection& cn, const QString& nombre)
{
    // If several schools share the name, ordering by rdb before LIMIT 1 makes the lowest RBD win
    // each time.
    platform::RecordSet rs = cn.query(
        QStringLiteral("SELECT rdb, NUM_PRE_ST, dir_est, fon_est, cel_est, mail_est, localidad_est, "
                       "num_res_rec_ofi_est, rut_director_est, ape_pat_dir, ape_mat_dir, nom_dir "
                       "FROM establecimientos WHERE nom_est = ? ORDER BY rdb LIMIT 1"),
        {nombre});
    if (rs.isEmpty())
        return std::nullopt;
    const auto campo = [&rs](const char* nombreCampo) { return common::textoCampo(rs[QString::fromLatin1(nombreCampo)]); };
    DatosEstablecimiento d;
    d.nombre = nombre;
    d.rbdNumero = campo("rdb");
    d.rbdDigito = campo("NUM_PRE_ST");
    d.direccion = campo("dir_est");
    d.telefono = campo("fon_est");
    d.celular = campo("cel_est");
    d.correo = campo("mail_est");
    d.localidad = campo("localidad_est");
    d.numeroResolucion = campo("num_res_rec_ofi_est");
    const QString rut = campo("rut_director_est");
    const qsizetype guion = rut.indexOf(QLatin1Char('-'));
    // Keeps what stands before the dash: "12345678-5" gives "12345678". A value without a dash is
    // taken whole.
    d.rutNumero = guion < 0 ? rut : rut.left(guion);
    d.apellidoPaterno = campo("ape_pat_dir");
    d.apellidoMaterno = campo("ape_mat_dir");
    d.nombreDirector = campo("nom_dir");
    return d;
}

QString ComponeRut(const QString& numero, const QString& digito)
{
    // Each half is trimmed on its own, so " 12345" and "6 " still give "12345-6" and compare equal
    // to the stored key.
    return numero.trimmed() + QLatin1Char('-') + digito.trimmed();
}

RevisionAlta RevisaAlta(platform::Connection& cn, const DatosEstablecimiento& d)
{
    // A box is compulsory because it is listed here, so a new one has to be added to this list.
    // The resolution date is not in it and does not affect the result.
    for (const QString* caja : {&d.nombre, &d.rbdNumero, &d.rbdDigito, &d.direccion, &d.celular, &d.telefono,
                                &d.correo, &d.localidad, &d.nombreDirector, &d.rutNumero, &d.rutDigito,
                                &d.apellidoPaterno, &d.apellidoMaterno, &d.numeroResolucion})
        if (Vacio(*caja))
            return RevisionAlta::Incompleta;
    if (!soloDigitos(d.rbdNumero.trimmed()) || !soloDigitos(d.rbdDigito.trimmed()) || !soloDigitos(d.telefono.trimmed()))
        return RevisionAlta::Incompleta;
    // Runs last, so the database is asked only once both halves of the RBD are known to be filled.
    if (common::ExisteRegistro(QStringLiteral("establecimientos"), QStringLiteral("rdb = ?"),
                               {ComponeRut(d.rbdNumero, d.rbdDigito)}, cn))
        return RevisionAlta::RbdDuplicado;
    return RevisionAlta::Aceptada;
}

void CreaEstablecimiento(platform::Connection& cn, const DatosEstablecimiento& d)
{
    data::Establecimiento e;
    // The check digit is stored twice: inside rdb ("12345-6") and alone in digitoRdb ("6").
    e.rdb = ComponeRut(d.rbdNumero, d.rbdDigito);
    e.digitoRdb = d.rbdDigito.trimmed();
    e.nombre = d.nombre.trimmed();
    e.direccion = d.direccion.trimmed();
    e.celular = d.celular.trimmed();
    e.telefono = d.telefono.trimmed();
    e.correo = d.correo.trimmed();
    e.localidad = d.localidad.trimmed();
    e.nombreDirector = d.nombreDirector.trimmed();
    e.rutDirector = ComponeRut(d.rutNumero, d.rutDigito);
    e.apellidoPaterno = d.apellidoPaterno.trimmed();
    e.apellidoMaterno = d.apellidoMaterno.trimmed();
    e.numeroResolucion = d.numeroResolucion.trimmed();
    e.fechaResolucion = d.fechaResolucion;
    data::InsertaEstablecimiento(e, cn);
}

void BorraEstablecimiento(platform::Connection& cn, const QString& rdb)
{
    data::EliminaEstablecimiento(rdb, cn);
}

std::optional<QChar> FiltraTeclaColegio(QChar c)
{
    // Capitals come first so that the tests below need only capital forms: "ñ" becomes "Ñ" and
    // passes, while "ü" becomes "Ü", which is in neither test, and is swallowed.
    const QChar mayuscula = c.toUpper();
    const ushort u = mayuscula.unicode();
    if ((u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == ' ' || u == '%')
        return mayuscula;
    if (QStringLiteral("ÁÉÍÓÚÑ").contains(mayuscula))
        return mayuscula;
    return std::nullopt;
}

}  // namespace kalmeo::catalogs
