/*
 * Takes an applicant from search to save. The search tells an enrolled student from a known
 * applicant and from a new one, and brings the stored row with the names behind its codes. Two
 * conversions carry the row to the student panel and back, driven by shared field tables. The form
 * is then checked without touching the database, and the save looks the codes up again from the
 * names, refuses values too long for their columns, and writes the row and its log line in one
 * transaction.
 */
#include "students/admissions/alumno.h"

#include "common/anchos.h"
#include "common/lookups.h"
#include "common/rut.h"
#include "platform/retry.h"
#include "platform/values.h"
#include "students/admissions/ficha.h"

#include <utility>

namespace kalmeo::students {

using platform::Connection;
using platform::Icon;
using platform::MessageRequest;

// The save returns this too, as its refusal when the update reports no row.
MessageRequest MensajeMatriculado()
{
    return {QStringLiteral("El alumno ya se encuentra en el sistema. Para modificar sus datos dirijase a Ficha de Alumno"),
            QStringLiteral("El alumno ya está ingresado en el sistema."), Icon::Critical};
}

namespace {

// The text values the applicant's row and the student panel hold alike, each under its names.
using CampoDatos = QString DatosFichaAlumno::*;
// Pairs of member pointers, read by `DatosDeFila` in one direction and by `PonDatosEnFila` in the
// other. A field added here travels both ways; one left out is silently lost unless both functions
// copy it by hand.
const std::pair<CampoDatos, QString data::FilaAlumno::*> kTextosAlumno[] = {
    {&DatosFichaAlumno::nombres, &data::FilaAlumno::nombres},
    {&DatosFichaAlumno::apellidoPaterno, &data::FilaAlumno::apellidoPaterno},
    {&DatosFichaAlumno::apellidoMaterno, &data::FilaAlumno::apellidoMaterno},
    {&DatosFichaAlumno::dni, &data::FilaAlumno::dni},
    {&DatosFichaAlumno::direccion, &data::FilaAlumno::direccion},
    {&DatosFichaAlumno::fono, &data::FilaAlumno::fono},
    {&DatosFichaAlumno::email, &data::FilaAlumno::email},
    {&DatosFichaAlumno::colegio, &data::FilaAlumno::colegioProcedencia},
    {&DatosFichaAlumno::enfermedades, &data::FilaAlumno::enfermedades},
    {&DatosFichaAlumno::tratamiento, &data::FilaAlumno::tratamiento},
    {&DatosFichaAlumno::alergias, &data::FilaAlumno::alergias},
    {&DatosFichaAlumno::contactoEmergencia, &data::FilaAlumno::contactoEmergencia},
    {&DatosFichaAlumno::fonoEmergencia, &data::FilaAlumno::fonoEmergencia},
    {&DatosFichaAlumno::indigena, &data::FilaAlumno::indigena},
    {&DatosFichaAlumno::embarazo, &data::FilaAlumno::embarazo},
};
// The choices the row keeps as numbers and the panel as their codes.
const std::pair<CampoDatos, int data::FilaAlumno::*> kCodigosAlumno[] = {
    {&DatosFichaAlumno::sexo, &data::FilaAlumno::sexo},
    {&DatosFichaAlumno::extranjero, &data::FilaAlumno::extranjero},
    {&DatosFichaAlumno::carneEscolar, &data::FilaAlumno::carneEscolar},
    {&DatosFichaAlumno::religion, &data::FilaAlumno::religion},
};

}  // namespace

// The choices become text by plain number conversion, so a stored 0 reaches the panel as "0" and
// not as an empty text. The codes of country, city and commune are copied here but have no way
// back through `PonDatosEnFila`.
DatosFichaAlumno DatosDeFila(const data::FilaAlumno& fila)
{
    DatosFichaAlumno d;
    for (const auto& [datos, deFila] : kTextosAlumno)
        d.*datos = fila.*deFila;
    for (const auto& [datos, deFila] : kCodigosAlumno)
        d.*datos = QString::number(fila.*deFila);
    // These lie outside the tables because the birth date is not text and the three codes go one
    // way only.
    d.nacimiento = fila.nacimiento;
    d.paisExt = fila.paisExt;
    d.ciudadExt = fila.ciudadExt;
    d.codGeo = fila.codGeo;
    return d;
}

// Overwrites just the fields the panel owns. The applicant's RUN, the application year and the
// three place codes keep what `fila` already held, so the caller must set the first two itself
// before saving a new applicant.
void PonDatosEnFila(const DatosFichaAlumno& datos, data::FilaAlumno& fila)
{
    for (const auto& [deDatos, enFila] : kTextosAlumno)
        fila.*enFila = datos.*deDatos;
    // A choice left empty is 0, as no code.
    for (const auto& [deDatos, enFila] : kCodigosAlumno)
        fila.*enFila = (datos.*deDatos).toInt();
    fila.nacimiento = datos.nacimiento;
}

// The enrolment test comes first and ends the search, so an enrolled student gives `Matriculado`
// with an empty row even when an applicant row exists too. Without a row in either table the
// result stays `Nuevo`, its initial value.
BusquedaAlumno BuscaAlumno(const QString& ciBusqueda, int annoActual, Connection& cn)
{
    BusquedaAlumno b;
    if (common::ExisteRegistro(QStringLiteral("matriculas"),
                               QStringLiteral("ci_alu = ? AND anno_mat = ? AND activo_alu = 'SI' "
                                              "AND fec_retiro = '1111-11-11'"),
                               {ciBusqueda, annoActual}, cn)) {
        b.resultado = BusquedaAlumno::Matriculado;
        return b;
    }
    // The row is read by position, 0 to 27, so a column added or moved here shifts the indexes
    // below. The birth date is cast to text for `parseDate`. The names come from subqueries and
    // not joins, so an applicant whose code has no match is still found, with a null name; LIMIT 1
    // keeps a repeated code from making the subquery fail.
    const platform::RecordSet rs = cn.query(
        QStringLiteral("SELECT p.ci_alu, p.nom_alu, p.ape_pat_alu, p.ape_mat_alu, CAST(p.fec_nacalu AS CHAR), p.sex_alu, "
                       "p.ind_ext_alu, p.dire_alu, p.fon_alu, p.email_alu, p.col_procedencia_alu, p.enfermedades_alu, "
                       "p.tratamiento_Alu, p.alergico_a_alu, p.contacto_emergencia_alu, p.fon_emergencia_alu, p.cod_geo, "
                       "p.VI_Sol_Car_Esc, p.indigena, p.VI_FOR_EXI_REL, p.agno_postulacion, p.ind_embarazo, p.dni, "
                       "p.ciudad_ext, p.pais_ext, "
                       "(SELECT pais FROM paises WHERE codigo = p.pais_ext LIMIT 1), "
                       "(SELECT ciudad FROM ciudades WHERE idciudades = p.ciudad_ext LIMIT 1), "
                       "(SELECT comuna FROM codigos__geograficos WHERE cod_geo = p.cod_geo LIMIT 1) "
                       "FROM postulantes p WHERE p.ci_alu = ?"),
        {ciBusqueda});
    if (rs.isEmpty())
        return b;
    b.resultado = BusquedaAlumno::Encontrado;
    data::FilaAlumno& f = b.fila;
    f.ciAlu = rs.at(0, 0).toString();
    f.nombres = rs.at(0, 1).toString();
    f.apellidoPaterno = rs.at(0, 2).toString();
    f.apellidoMaterno = rs.at(0, 3).toString();
    // A date that is null or cannot be parsed leaves the row's initial value in place.
    if (const auto nac = platform::parseDate(rs.at(0, 4).toString()))
        f.nacimiento = *nac;
    f.sexo = rs.at(0, 5).toInt();
    f.extranjero = rs.at(0, 6).isNull() ? 0 : rs.at(0, 6).toInt();
    f.direccion = rs.at(0, 7).toString();
    f.fono = rs.at(0, 8).toString();
    f.email = rs.at(0, 9).toString();
    f.colegioProcedencia = rs.at(0, 10).toString();
    f.enfermedades = rs.at(0, 11).toString();
    f.tratamiento = rs.at(0, 12).toString();
    f.alergias = rs.at(0, 13).toString();
    f.contactoEmergencia = rs.at(0, 14).toString();
    f.fonoEmergencia = rs.at(0, 15).toString();
    f.codGeo = rs.at(0, 16).toString();
    f.carneEscolar = rs.at(0, 17).toInt();
    f.indigena = rs.at(0, 18).toString();
    f.religion = rs.at(0, 19).toInt();
    f.agnoPostulacion = rs.at(0, 20).toString();
    f.embarazo = rs.at(0, 21).toString();
    f.dni = rs.at(0, 22).toString();
    f.ciudadExt = rs.at(0, 23).toString();
    f.paisExt = rs.at(0, 24).toString();
    // The last three columns are names, not part of the row. They are kept beside it because
    // `GuardaAlumno` asks for names and finds the codes from them.
    b.nombrePais = rs.at(0, 25).toString();
    b.nombreCiudad = rs.at(0, 26).toString();
    b.nombreComuna = rs.at(0, 27).toString();
    return b;
}

// Stops at the first group of checks that fails, so at most one failure is reported at a time. The
// order decides which message the user sees first.
RevisionAlumno ValidaAlumno(const FormularioAlumno& f)
{
    RevisionAlumno r;
    if (!f.tipoFonoElegido) {
        r.falla = FallaValidacion{{{QStringLiteral("Debe ingresar Tipo de Teléfono Emergencia"),
                                    QStringLiteral("Datos Faltantes"), Icon::Critical}},
                                  QStringLiteral("CboTipoF")};
        return r;
    }
    // The order of this list matters: the control named in the failure is the last empty one, not
    // the first. With `direccion` and `agno` both empty, the message appears once and the control
    // is "cbxAgno".
    const std::pair<const QString*, const char*> requeridos[] = {
        {&f.cuerpo, "txtRut"},       {&f.nombres, "nombre"},        {&f.apellidoMaterno, "ape_mat"},
        {&f.apellidoPaterno, "ape_pat"}, {&f.direccion, "direccion"}, {&f.fono, "fono"},
        {&f.sexo, "sexo"},           {&f.extranjero, "extran"},     {&f.comuna, "cmbcomuna"},
        {&f.contacto, "emegencia"},  {&f.fonoEmergencia, "fono_eme"}, {&f.agno, "cbxAgno"}};
    QString ultimo;
    // A value made only of blanks counts as empty.
    for (const auto& [valor, control] : requeridos)
        if (valor->trimmed().isEmpty())
            ultimo = QString::fromLatin1(control);
    if (!ultimo.isEmpty()) {
        r.falla = FallaValidacion{{{QStringLiteral("Faltan Datos"), QStringLiteral("Datos Faltantes"), Icon::Critical}},
                                  ultimo};
        return r;
    }
    // Records the failure in `r` and returns a copy of it, so a check can fail and leave in one
    // statement.
    auto falla = [&](const char* texto, const char* control) {
        r.falla = FallaValidacion{{{QString::fromUtf8(texto), {}, Icon::Information}}, QString::fromLatin1(control)};
        return r;
    };
    // Both numbers are tested for their characters before either is tested for length, so a bad
    // emergency number is reported ahead of a short main one.
    if (!EsNumeroTelefono(f.fono))
        return falla("El número telefonico no puede contener caracteres", "fono");
    if (!EsNumeroTelefono(f.fonoEmergencia))
        return falla("El número telefonico de emergencia no puede contener caracteres", "fono_eme");
    // Five characters are refused and six pass. The emergency number is measured without its
    // prefix, which the form does not include in it.
    if (f.fono.size() < 6)
        return falla("El número telefónico no puede tener menos de 6 caracteres", "fono");
    if (f.fonoEmergencia.size() < 6)
        return falla("El número telefónico de emergencia no puede tener menos de 6 caracteres", "fono_eme");
    // An empty e-mail is allowed and skips this check; one made only of blanks is not empty and
    // goes through it.
    if (!f.email.isEmpty() && !common::ValidaCorreo(f.email)) {
        r.falla = FallaValidacion{{{QStringLiteral("El correo electrónico no es válido"), QStringLiteral("Datos Erroneos"),
                                    Icon::Information}},
                                  QStringLiteral("email")};
        return r;
    }
    // Reached only when nothing failed, so the question never comes together with a failure.
    r.preguntaCorreo = f.email.isEmpty();
    return r;
}

MessageRequest PreguntaCorreo()
{
    return {QStringLiteral("¿Desea ingresar mail?"), {}, Icon::Question, platform::Buttons::YesNo};
}

// `fila` is taken by value: the codes looked up here change this copy, and the caller's row keeps
// its old ones. `existe` chooses between update and insert and must come from the search made for
// the same RUN, since it is not worked out again here.
ResultadoGuardaAlumno GuardaAlumno(data::FilaAlumno fila, bool existe, int annoActual, const QString& usuario,
                                   const QString& nombreComuna, const QString& nombreCiudad, const QString& nombrePais,
                                   Connection& cn)
{
    // The three codes are replaced whatever the row held, so the caller passes the names even when
    // the user has not changed them.
    fila.codGeo = CodigoComuna(nombreComuna, cn);
    fila.ciudadExt = common::TraeDato(QStringLiteral("ciudades"), QStringLiteral("idciudades"),
                                      QStringLiteral("ciudad = ?"), {nombreCiudad}, cn);
    fila.paisExt = common::TraeDato(QStringLiteral("paises"), QStringLiteral("codigo"), QStringLiteral("pais = ?"),
                                    {nombrePais}, cn);
    // For this value of the choice the pregnancy field is fixed, whatever the panel held.
    if (fila.sexo == 1)
        fila.embarazo = QStringLiteral("2");
    ResultadoGuardaAlumno r;
    // Each entry gives the column, the value to be stored, the caption for the message and the
    // control to go back to. The test runs before the transaction opens, so a refusal leaves
    // nothing to undo.
    if (const auto largo = common::BuscaTextoLargo(
            QStringLiteral("postulantes"),
            {{"ape_pat_alu", fila.apellidoPaterno, "Apellido Paterno", "ape_pat"},
             {"ape_mat_alu", fila.apellidoMaterno, "Apellido Materno", "ape_mat"},
             {"nom_alu", fila.nombres, "Nombres", "nombre"},
             {"agno_postulacion", fila.agnoPostulacion, "Año al que Postula", "cbxAgno"},
             {"dni", fila.dni, "Pasaporte o DNI", "txt_dni"},
             {"dire_alu", fila.direccion, "Dirección", "direccion"},
             {"fon_alu", fila.fono, "Fono", "fono"},
             {"email_alu", fila.email, "E-Mail", "email"},
             {"col_procedencia_alu", fila.colegioProcedencia, "Colegio de procedencia", "clprocede"},
             {"enfermedades_alu", fila.enfermedades, "Enfermedades que tiene o ha tenido", "enfermedades"},
             {"tratamiento_Alu", fila.tratamiento, "Tratamiento a Seguir", "tratamiento"},
             {"alergico_a_alu", fila.alergias, "Alergias que Tiene", "alergias"},
             {"contacto_emergencia_alu", fila.contactoEmergencia, "En Caso de Emergencia llamar a", "emegencia"},
             {"fon_emergencia_alu", fila.fonoEmergencia, "Fono de emergencia", "fono_eme"}},
            cn)) {
        r.rechazo = largo->mensaje;
        r.control = largo->control;
        return r;
    }
    // The whole unit of work sits inside the lambda, with its own result and transaction, so that
    // a repeated run starts afresh and carries over nothing from the failed one.
    return platform::retryTransaction(cn, [&] {
        ResultadoGuardaAlumno hecho;
        platform::Transaction tx(cn);
        if (existe) {
            // An update that reports no row means the applicant can no longer be changed, although
            // the earlier search allowed it. It leaves before the log line is written, and
            // `control` stays empty because no single box is at fault.
            if (data::ActualizaPostulante(fila, annoActual, cn) == 0) {
                tx.rollback();
                hecho.rechazo = MensajeMatriculado();
                return hecho;
            }
            // The log line belongs to the same transaction as the row, so neither is kept without
            // the other.
            data::RegistraLogInscripcion(usuario, QStringLiteral("Se actualizaron los datos de ") + fila.ciAlu +
                                                      QStringLiteral(" para su postulación"),
                                         cn);
        } else {
            data::InsertaPostulante(fila, cn);
            data::RegistraLogInscripcion(usuario, QStringLiteral("Se ingreso un nuevo inscrito ") + fila.ciAlu +
                                                      QStringLiteral(" para su postulación"),
                                         cn);
        }
        // Both branches meet here; the refusal above has already left, so a commit always covers
        // one row change and its log line.
        tx.commit();
        return hecho;
    });
}

}  // namespace kalmeo::students
