/*
 * Looks after the guardian of an applicant: finds a stored one by RUT, reads the applicant's
 * links, checks the form and saves. `ValidaApoderado` comes before `GuardaApoderado`, because it
 * also normalises the mobile number that the save then puts behind its prefix. The save builds the
 * database row from the form, measures its texts against their columns, and writes the guardian
 * and the link to the applicant in one transaction. Failures from the checks and from the
 * measuring share one type, messages plus a control, so a window can treat them alike.
 */
#include "students/admissions/apoderado.h"

#include "common/rut.h"
#include "platform/retry.h"
#include "students/admissions/ficha.h"

namespace kalmeo::students {

using platform::Connection;
using platform::Icon;
using platform::MessageRequest;

// Succeeds only when exactly one row matches. LIMIT 2 is enough to tell one from several, and a
// repeated RUT gives the same nullopt as an unknown one.
std::optional<Apoderado> BuscaApoderado(const QString& rut, Connection& cn)
{
    const platform::RecordSet rs = cn.query(
        QStringLiteral("SELECT rut_apo, noms_apo, ape1_apo, ape2_apo, dir_apo, comuna_apo, fon_c_apo, cel_apo, "
                       "empresa_fon, empresa, profesio_apo, nivel_educ_apo, email, telefono_adicional_1, "
                       "telefono_adicional_2, cod_conv, cod_tipo_apo FROM apoderados WHERE rut_apo = ? LIMIT 2"),
        {rut});
    if (rs.recordCount() != 1)
        return std::nullopt;
    Apoderado a;
    // These 17 pointers follow the 17 selected columns one by one; a change in either list must be
    // made at the same place in the other.
    QString* campos[] = {&a.rut, &a.nombres, &a.apellido1, &a.apellido2, &a.direccion, &a.comuna,
                         &a.fono, &a.celular, &a.fonoTrabajo, &a.empresa, &a.profesion, &a.nivelEducacional,
                         &a.email, &a.telefonoAdicional1, &a.telefonoAdicional2, &a.convenio, &a.tipoApoderado};
    for (int c = 0; c < int(std::size(campos)); ++c)
        *campos[c] = rs.at(0, c).toString();
    return a;
}

// Blank, "N" and text that is not a number all give 0, meaning no agreement. The trim accepts the
// leading space that `ConvenioParaGuardar` writes: " 3" gives 3.
int CodigoConvenio(const QString& codConv)
{
    const QString t = codConv.trimmed();
    if (t.isEmpty() || t.toUpper() == QLatin1String("N"))
        return 0;
    return t.toInt();
}

// The reverse of `CodigoConvenio`: 0 becomes "N" and 3 becomes " 3", with its leading space.
QString ConvenioParaGuardar(int codigo)
{
    return codigo == 0 ? QStringLiteral("N") : QLatin1Char(' ') + QString::number(codigo);
}

std::optional<VinculoApoderado> LeeVinculoInscripcion(const QString& ciAlu, Connection& cn)
{
    const platform::RecordSet rs =
        cn.query(QStringLiteral("SELECT rut_apo, parent_apo FROM apo_x_ins WHERE ci_alu = ? LIMIT 1"), {ciAlu});
    // A link row whose RUT is null counts as no link.
    if (rs.isEmpty() || rs.at(0, 0).isNull())
        return std::nullopt;
    return VinculoApoderado{rs.at(0, 0).toString(), rs.at(0, 1).toString()};
}

RutsPadres LeeRutsPadres(const QString& ciAlu, Connection& cn)
{
    const platform::RecordSet rs =
        cn.query(QStringLiteral("SELECT rut_mad_alu, rut_pad_alu FROM postulantes WHERE ci_alu = ?"), {ciAlu});
    if (rs.isEmpty())
        return {};
    // Filled by position, mother first and father second, so the fields of `RutsPadres` must keep
    // that order. An applicant without a row gives two empty texts, the same as one with no
    // parents recorded.
    return {rs.at(0, 0).toString(), rs.at(0, 1).toString()};
}

// Takes the form by reference because it changes it: on success `f.celular` holds the normalised
// number, and the caller must save that same form.
std::optional<FallaValidacion> ValidaApoderado(FormularioApoderado& f)
{
    const MessageRequest noGuardado{QStringLiteral("No se guardo el apoderado"), QStringLiteral("Apoderado"),
                                    Icon::Critical};
    // An incomplete RUT ends the check with a single message and no control to focus.
    if (f.cuerpo.trimmed().isEmpty() || f.digito.trimmed().isEmpty())
        return FallaValidacion{{noGuardado}, QString()};

    // Every required field is tested; the focus ends on the last empty one.
    const std::pair<const QString*, const char*> requeridos[] = {
        {&f.celular, "cel_apo"},   {&f.email, "email_apo"},           {&f.cuerpo, "ci_apo"},
        {&f.digito, "dig_apo"},    {&f.nombres, "nom_apo"},           {&f.apellidoMaterno, "apemat_apo"},
        {&f.apellidoPaterno, "apepat_apo"}, {&f.direccion, "dir_apo"}, {&f.comuna, "cmbcomuna_apo"},
        {&f.parentesco, "cmb_apoparen"}};
    const MessageRequest faltan{QStringLiteral("Faltan Datos"), QStringLiteral("Datos Faltantes"), Icon::Critical};
    FallaValidacion falla;
    // Unlike the student's check, this adds one message for each empty field. With `nombres` and
    // `comuna` empty there are two here and two more below, four in all, and the control is
    // "cmbcomuna_apo".
    for (const auto& [valor, control] : requeridos) {
        if (valor->trimmed().isEmpty()) {
            falla.mensajes.push_back(faltan);
            falla.control = QString::fromLatin1(control);
        }
    }
    // The check digit is tested only when nothing is missing. A wrong digit alone gives the two
    // closing messages with an empty control.
    if (!falla.mensajes.empty() || !DigitoCorrecto(f.cuerpo, f.digito)) {
        falla.mensajes.push_back(faltan);
        falla.mensajes.push_back(noGuardado);
        return falla;
    }

    // Needs no test for empty, since the mobile is among the required fields above.
    if (!EsNumeroTelefono(f.celular))
        return FallaValidacion{{{QStringLiteral("El número Celular no puede contener caracteres"), {}, Icon::Information}},
                               QStringLiteral("cel_apo")};
    const std::tuple<const QString*, const char*, const char*> telefonos[] = {
        {&f.telefonoAdicional1, "txt_telefono_adicional_1", "Teléfono Adicionl 1 no puede tener caracteres"},
        {&f.telefonoAdicional2, "txt_telefono_adicional_2", "Teléfono Adicionl 2 no puede tener caracteres"},
        {&f.fono, "fono_apo", "Teléfono Apoderado no puede tener caracteres"},
        {&f.fonoTrabajo, "fonotra_apo", "Teléfono Trabajo no puede tener caracteres"}};
    // These four phones are optional, so an empty one passes; the first bad one ends the check.
    for (const auto& [valor, control, mensaje] : telefonos)
        if (!valor->isEmpty() && !EsNumeroTelefono(*valor))
            return FallaValidacion{{{QString::fromUtf8(mensaje), {}, Icon::Information}}, QString::fromLatin1(control)};

    const QString correo = f.email.trimmed();
    if (!correo.contains(QLatin1Char('.')) || !correo.contains(QLatin1Char('@')) || correo.size() < 8
        || !common::ValidaCorreo(correo))
        return FallaValidacion{{{QStringLiteral("Correo no valido o no ingresado"), {}, Icon::Information}},
                               QStringLiteral("email_apo")};

    // Normalised before it is measured, so the minimum of 8 applies to the number that will be
    // stored after the prefix. The form keeps the new value even if a later check fails.
    f.celular = NormalizaCelular(f.celular);
    if (f.celular.size() < 8)
        return FallaValidacion{{{QStringLiteral("Celular no valido o no ingresado"), {}, Icon::Information}},
                               QStringLiteral("cel_apo")};
    if (f.nivelEducacional.isEmpty())
        return FallaValidacion{{{QStringLiteral("Falta el nivel educacional del apoderado"), QStringLiteral("Faltan Datos"),
                                 Icon::Information}},
                               QStringLiteral("cmbeduca_apo")};
    return std::nullopt;
}

FallaValidacion FallaTextoLargo(const common::TextoLargo& largo)
{
    return {{largo.mensaje}, largo.control};
}

// Shared by any form that edits a person stored in `apoderados`: `c` names that form's controls,
// and `deQuien` is added to each caption to say whose data it is. With `deQuien` "Madre" the
// caption is "Nombres Madre"; when empty it is just "Nombres".
std::optional<FallaValidacion> TextoLargoPersona(const data::FilaApoderado& fila, const CajasPersona& c, Connection& cn)
{
    const QString de = c.deQuien.isEmpty() ? QString() : QLatin1Char(' ') + c.deQuien;
    auto campo = [&](const char* nombre) { return QString::fromUtf8(nombre) + de; };
    // The values are those of the row and not of the form, so the mobile is measured with its
    // prefix: "+569" and 8 digits count as 12. Address and e-mail are measured without their outer
    // blanks.
    std::vector<common::TextoTipeado> textos{
        {"noms_apo", fila.nombres, campo("Nombres"), c.nombres},
        {"ape1_apo", fila.apellido1, campo("Apellido Paterno"), c.paterno},
        {"ape2_apo", fila.apellido2, campo("Apellido Materno"), c.materno},
        {"dir_apo", fila.direccion.trimmed(), campo("Dirección"), c.direccion},
        {"fon_c_apo", fila.fono, campo("Fono"), c.fono},
        {"cel_apo", fila.celular, campo("Celular"), c.celular},
        {"empresa_fon", fila.fonoTrabajo, campo("Fono Trabajo"), c.fonoTrabajo},
        {"empresa", fila.empresa, campo("Empresa donde Trabaja"), c.empresa},
        {"profesio_apo", fila.profesion, campo("Ocupación"), c.ocupacion},
        {"email", fila.email.trimmed(), campo("Email"), c.email}};
    // An additional phone without a value is left out of the measuring; an empty text is still a
    // value.
    if (fila.telefonoAdicional1)
        textos.push_back({"telefono_adicional_1", *fila.telefonoAdicional1, campo("Telefono adicional 1"), c.adicional1});
    if (fila.telefonoAdicional2)
        textos.push_back({"telefono_adicional_2", *fila.telefonoAdicional2, campo("Telefono adicional 2"), c.adicional2});
    if (const auto largo = common::BuscaTextoLargo(QStringLiteral("apoderados"), textos, cn))
        return FallaTextoLargo(*largo);
    return std::nullopt;
}

// Fills `fila` completely before measuring it, so on a refusal the row holds data that must not be
// saved.
std::optional<FallaValidacion> FilaDelApoderado(const FormularioApoderado& f, data::FilaApoderado& fila, Connection& cn)
{
    // Clears whatever an earlier use left in the row.
    fila = {};
    fila.rut = ArmaRut(f.cuerpo, f.digito);
    fila.nombres = f.nombres;
    fila.apellido1 = f.apellidoPaterno;
    fila.apellido2 = f.apellidoMaterno;
    fila.fono = f.fono;
    // The form keeps prefix and number apart and the row joins them; "+569" stands in when no
    // prefix was given.
    fila.celular = (f.prefijoCelular.isEmpty() ? QStringLiteral("+569") : f.prefijoCelular) + f.celular;
    fila.fonoTrabajo = f.fonoTrabajo;
    fila.empresa = f.empresa;
    fila.profesion = f.ocupacion;
    fila.direccion = f.direccion;
    fila.nivelEducacional = f.nivelEducacional;
    fila.comuna = CodigoComuna(f.comuna, cn);
    fila.email = f.email;
    fila.convenio = ConvenioParaGuardar(f.convenio);
    fila.tipoApoderado = QString::number(f.tipoApoderado);
    fila.telefonoAdicional1 = f.telefonoAdicional1;
    fila.telefonoAdicional2 = f.telefonoAdicional2;
    // Filled by position in the order of the fields of `CajasPersona`; the last one, `deQuien`, is
    // empty, so the captions carry no suffix.
    const CajasPersona cajas{"nom_apo",     "apepat_apo", "apemat_apo",  "dir_apo",
                             "fono_apo",    "cel_apo",    "fonotra_apo", "empresa_apo",
                             "ocu_apo",     "email_apo",  "txt_telefono_adicional_1", "txt_telefono_adicional_2",
                             {}};
    return TextoLargoPersona(fila, cajas, cn);
}

// Repeats none of the form's checks and tests only the text lengths, so the form must have passed
// `ValidaApoderado` first.
std::optional<FallaValidacion> GuardaApoderado(const FormularioApoderado& f, Connection& cn)
{
    data::FilaApoderado fila;
    // Leaves before any transaction is opened, so a refusal writes nothing.
    if (auto largo = FilaDelApoderado(f, fila, cn))
        return largo;

    // The guardian goes in before the link that names its RUT, and one commit covers both, so a
    // failure between them leaves neither.
    platform::retryTransaction(cn, [&] {
        platform::Transaction tx(cn);
        data::GuardaApoderado(fila, cn);
        data::VinculaApoderadoInscripcion(f.ciAlu, fila.rut, f.parentesco, cn);
        tx.commit();
    });
    return std::nullopt;
}

}  // namespace kalmeo::students
