/*
 * Checks and stores the applicant's parents as guardian records, together with the family
 * situation and the siblings. For a parent, the caller runs ValidaPadre first, puts the e-mail
 * question if asked to, and then saves with GuardaPadre, which does not repeat those checks but
 * only the column widths. FilaDelPadre builds the guardian row for both the registration and the
 * student record, whose rules for mobile and e-mail differ. Family and siblings are read and
 * written separately, each by the applicant's RUN.
 */
#include "students/admissions/padres.h"

#include "common/anchos.h"
#include "common/rut.h"
#include "platform/retry.h"
#include "platform/values.h"
#include "students/admissions/ficha.h"

namespace kalmeo::students {

using platform::Connection;
using platform::Icon;
using platform::MessageRequest;

namespace {

// The fragment completes the messages below through their %1 or at their end, and also goes to the
// width check as the person's description.
QString de(Progenitor quien)
{
    return quien == Progenitor::Madre ? QStringLiteral("de la madre") : QStringLiteral("del padre");
}

}  // namespace

// Four results are possible: passed over, a failure, the e-mail question, or none of these, which
// means the parent is accepted. Only the first failure is reported.
RevisionPadre ValidaPadre(const FormularioPadre& f, Progenitor quien)
{
    RevisionPadre r;
    // Without a whole RUT the parent counts as not given, so the other boxes are not looked at
    // even when filled.
    if (f.cuerpo.trimmed().isEmpty() || f.digito.trimmed().isEmpty()) {
        r.omitido = true;
        return r;
    }
    const QString sufijo = de(quien);
    const bool madre = quien == Progenitor::Madre;
    const QString pre = madre ? QStringLiteral("_mad") : QStringLiteral("_pad");
    // Sets the failure in the captured result and returns a copy of it, so each check can end the
    // method in one statement. An empty control means that no single box is to blame.
    auto falla = [&](const QString& texto, const QString& titulo, Icon icono, const QString& control) {
        r.falla = FallaValidacion{{{texto, titulo, icono}}, control};
        return r;
    };
    // A wrong check digit is reported with the same message as a missing field. The comuna is
    // tested by its text, not by its code.
    if (f.nombres.trimmed().isEmpty() || f.apellidoMaterno.trimmed().isEmpty() || f.apellidoPaterno.trimmed().isEmpty()
        || f.direccion.trimmed().isEmpty() || f.comuna.isEmpty() || !DigitoCorrecto(f.cuerpo, f.digito))
        return falla(QStringLiteral("Faltan datos ") + sufijo, {}, Icon::None, QString());
    if (f.nivelEducacional.isEmpty())
        return falla(QStringLiteral("Falta nivel educacional ") + sufijo,
                     madre ? QStringLiteral("Faltan Datos") : QStringLiteral("Faltan datos"), Icon::Information,
                     QStringLiteral("cmbeduca") + pre);
    // The second member is the start of the box's name: "fono" with "_mad" gives "fono_mad".
    const std::tuple<const QString*, const char*, const char*> telefonos[] = {
        {&f.fono, "fono", "El número telefónico %1 no puede "},
        {&f.celular, "cel", "El número de celular %1 no puede "},
        {&f.fonoTrabajo, "fonotra", "El número telefónico de trabajo %1 no puede "}};
    for (const auto& [valor, control, texto] : telefonos) {
        // Telephones are optional; one that is typed must pass both tests, the characters before
        // the length, so "12345" is refused as too short and "123456" is accepted.
        if (valor->isEmpty())
            continue;
        const QString base = QString::fromUtf8(texto).arg(sufijo);
        if (!EsNumeroTelefono(*valor))
            return falla(base + QStringLiteral("contener caracteres"), {}, Icon::Information,
                         QString::fromLatin1(control) + pre);
        if (valor->size() < 6)
            return falla(base + QStringLiteral("tener menos de 6 caracteres"), {}, Icon::Information,
                         QString::fromLatin1(control) + pre);
    }
    const QString correo = f.email.trimmed();
    const QString cajaCorreo = madre ? QStringLiteral("correo_mama") : QStringLiteral("correo_papa");
    // An empty e-mail is not a failure. As this comes after the data and telephone checks, the
    // question is put only for a parent who has passed them.
    if (correo.isEmpty()) {
        r.preguntaCorreo = true;
        return r;
    }
    if (!correo.contains(QLatin1Char('@')))
        return falla(QStringLiteral("El correo electrónico %1 debe contener '@'").arg(sufijo), QStringLiteral("Faltan Datos"),
                     Icon::Information, QString());
    if (!correo.contains(QLatin1Char('.')))
        return falla(QStringLiteral("El correo electrónico %1 debe contener '.'").arg(sufijo), QStringLiteral("Faltan Datos"),
                     Icon::Information, QString());
    if (!common::ValidaCorreo(correo))
        return falla(QStringLiteral("El correo electrónico %1 no es válido").arg(sufijo), QStringLiteral("Datos Erroneos"),
                     Icon::Information, cajaCorreo);
    return r;
}

MessageRequest PreguntaCorreoPadre(Progenitor quien)
{
    return {QStringLiteral("¿Desea ingresar mail %1?").arg(de(quien)), {}, Icon::Question, platform::Buttons::YesNo};
}

// The row is filled in the caller's variable even when a failure is returned, so it may be stored
// only after an empty result.
std::optional<FallaValidacion> FilaDelPadre(const FormularioPadre& f, Progenitor quien, FormaPadre forma,
                                           data::FilaApoderado& fila, Connection& cn)
{
    fila.rut = ArmaRut(f.cuerpo, f.digito);
    fila.nombres = f.nombres;
    fila.apellido1 = f.apellidoPaterno;
    fila.apellido2 = f.apellidoMaterno;
    fila.direccion = f.direccion;
    fila.comuna = f.codigoComuna;
    fila.fono = f.fono;
    // At registration an empty prefix becomes "+569", so "12345678" is stored as "+56912345678";
    // the student record keeps the box as it stands.
    fila.celular = forma == FormaPadre::Ficha
                       ? f.celular
                       : (f.prefijoCelular.isEmpty() ? QStringLiteral("+569") : f.prefijoCelular) + f.celular;
    fila.fonoTrabajo = f.fonoTrabajo;
    fila.empresa = f.empresa;
    fila.profesion = f.ocupacion;
    fila.nivelEducacional = f.nivelEducacional;
    // The flag, not an empty text, tells the two forms apart: the student record leaves fila.email
    // unset and marks it as not to be saved.
    fila.guardaEmail = forma == FormaPadre::Inscripcion;
    if (fila.guardaEmail)
        fila.email = f.email;
    const QString s = quien == Progenitor::Madre ? QStringLiteral("_mad") : QStringLiteral("_pad");
    // The members are filled by position, so the order here must follow CajasPersona. The e-mail
    // boxes do not use the common suffix and are named in full.
    const CajasPersona cajas{QStringLiteral("nom") + s,
                             QStringLiteral("apepat") + s,
                             QStringLiteral("apemat") + s,
                             QStringLiteral("dir") + s,
                             QStringLiteral("fono") + s,
                             QStringLiteral("cel") + s,
                             QStringLiteral("fonotra") + s,
                             QStringLiteral("empresa") + s,
                             QStringLiteral("ocu") + s,
                             quien == Progenitor::Madre ? QStringLiteral("correo_mama") : QStringLiteral("correo_papa"),
                             {},
                             {},
                             de(quien)};
    // The finished row is what gets measured, so the mobile counts with its prefix.
    return TextoLargoPersona(fila, cajas, cn);
}

std::optional<FallaValidacion> GuardaPadre(const QString& ciAlu, const FormularioPadre& f, Progenitor quien,
                                           Connection& cn)
{
    data::FilaApoderado fila;
    if (auto largo = FilaDelPadre(f, quien, FormaPadre::Inscripcion, fila, cn))
        return largo;
    // The block may run more than once, so the row is built and checked outside it and each
    // attempt opens its own transaction. The guardian is written before the applicant is pointed
    // at its RUT, and the commit comes last so that the three writes stand together.
    platform::retryTransaction(cn, [&] {
        platform::Transaction tx(cn);
        data::GuardaApoderado(fila, cn);
        data::AsignaProgenitor(ciAlu, quien, fila.rut, cn);
        data::ActualizaCorreoApoderado(fila.rut, f.email, cn);
        tx.commit();
    });
    return std::nullopt;
}

data::FilaFamilia LeeFamilia(const QString& ciAlu, Connection& cn, bool bloquea)
{
    // The lock of FOR UPDATE lasts until the transaction ends, so a caller that merges must
    // already have one open and save within it.
    const platform::RecordSet rs = cn.query(
        QStringLiteral("SELECT est_pad, alu_viv_con, grupo_viv_en, sit_cas, ing_fam FROM postulantes WHERE ci_alu = ?") +
            (bloquea ? QStringLiteral(" FOR UPDATE") : QString()),
        {ciAlu});
    data::FilaFamilia f;
    // Set before the empty test, so that an applicant without a row also reads as income "0".
    f.ingreso = QStringLiteral("0");
    if (rs.isEmpty())
        return f;
    f.estadoPadres = rs.at(0, 0).toString();
    f.viveCon = rs.at(0, 1).toString();
    f.grupoViveEn = rs.at(0, 2).toString();
    f.situacionCasa = rs.at(0, 3).toString();
    if (!rs.at(0, 4).isNull())
        f.ingreso = rs.at(0, 4).toString();
    return f;
}

std::optional<MessageRequest> GuardaFamilia(const QString& ciAlu, const data::FilaFamilia& familia, Connection& cn)
{
    if (familia.viveCon.isEmpty())
        return MessageRequest{QStringLiteral("Faltan Datos sobre la familia."), QStringLiteral("Atención"),
                              Icon::Information};
    data::GuardaFamilia(ciAlu, familia, cn);
    return std::nullopt;
}

std::vector<Hermano> LeeHermanos(const QString& ciAlu, const QDate& hoy, Connection& cn)
{
    const platform::RecordSet rs = cn.query(QStringLiteral("SELECT nom_her, ape_pat_her, ape_mat_her, "
                                                           "CAST(fec_nac_her AS CHAR) FROM hermanos WHERE ci_alu = ? "
                                                           "ORDER BY id"),
                                            {ciAlu});
    std::vector<Hermano> hermanos;
    for (qsizetype r = 0; r < rs.recordCount(); ++r) {
        Hermano h{rs.at(r, 0).toString(), rs.at(r, 1).toString(), rs.at(r, 2).toString(), {}, 0};
        // A date that is missing or cannot be read leaves an invalid QDate and age 0; the sibling
        // is listed all the same. The age is reckoned at the day the caller passes.
        if (const auto fecha = platform::parseDate(rs.at(r, 3).toString())) {
            h.nacimiento = *fecha;
            h.edad = EdadAl(*fecha, hoy);
        }
        hermanos.push_back(h);
    }
    return hermanos;
}

AltaHermano AgregaHermano(const QString& ciAlu, const QString& nombres, const QString& paterno, const QString& materno,
                          const QDate& nacimiento, Connection& cn)
{
    AltaHermano r;
    // An empty name ends without a failure to show: agregado false and no falla. The caller must
    // test both to tell this from a name too long.
    if (nombres.isEmpty() || paterno.isEmpty() || materno.isEmpty())
        return r;
    if (const auto largo = common::BuscaTextoLargo(QStringLiteral("hermanos"),
                                                   {{"nom_her", nombres, "Nombre del hermano", "hmNom"},
                                                    {"ape_pat_her", paterno, "Apellido Paterno del hermano", "hmPAT"},
                                                    {"ape_mat_her", materno, "Apellido Materno del hermano", "hmMAT"}},
                                                   cn)) {
        r.falla = FallaTextoLargo(*largo);
        return r;
    }
    data::AgregaHermano(ciAlu, nombres, paterno, materno, nacimiento, cn);
    r.agregado = true;
    return r;
}

void BorraHermano(const QString& ciAlu, const Hermano& h, Connection& cn)
{
    // Hermano carries no id, so the entry is found by the applicant, the three names and the birth
    // date; these must be passed as LeeHermanos read them, not as edited since.
    data::BorraHermanos(ciAlu, h.nombres, h.paterno, h.materno, h.nacimiento, cn);
}

}  // namespace kalmeo::students
