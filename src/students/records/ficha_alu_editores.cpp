/*
 * Loads, validates and saves the record hub's three editors: personal data, guardian and parents.
 * Each save compares three versions of a field: what the window loaded, what it writes now, and
 * what the row holds once locked. mezclaCambios settles each field from those, keeping the stored
 * value, accepting the new one or refusing because somebody else changed it. Checks that need no
 * lock run before the transaction, and a refusal inside it returns before the commit. What the
 * transactions modify is rebuilt on each attempt, since retryTransaction may run them again.
 */
#include "students/records/ficha_alu_editores.h"

#include "common/anchos.h"
#include "common/rut.h"
#include "data/alumnos_vigentes.h"
#include "data/apoderados.h"
#include "data/postulantes.h"
#include "platform/retry.h"
#include "students/admissions/ficha.h"

#include <functional>

namespace kalmeo::students {

using platform::Connection;
using platform::Icon;
using platform::MessageRequest;

namespace {

// One column of the student's row as the editor reads, compares and writes it.
struct ColumnaFichaDatos {
    const char* columna;
    const char* campo;    // the field as the window names it
    const char* control;  // its box
    // The type decides how valorColumnaFicha writes the value, and only Texto columns go through
    // the length check in GuardaFichaDatos.
    enum Tipo { Texto, Numero, Fecha } tipo;
    bool enAlta;  // written by the insert too
    // Gives the value as text for the loaded and the edited data alike, in the form
    // leeColumnasFicha reads from the row, so the three can be compared directly.
    std::function<QString(const DatosFichaAlumno&)> lee;
};

QString fechaFicha(const QDate& d)
{
    // This is the form the stored date takes when cast to text. An invalid date gives an empty
    // text, the same as a NULL column, so a birth date left blank does not look like a change.
    return d.isValid() ? d.toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

const std::vector<ColumnaFichaDatos>& columnasFichaDatos()
{
    using D = DatosFichaAlumno;
    // The order is a contract: leeColumnasFicha returns values by these positions, and
    // BuscaFichaDatos copies them into fields through its own list and reads the birth date at
    // index 3. A column added or moved here has to be added or moved there too. The four columns
    // marked false are written by updates only.
    static const std::vector<ColumnaFichaDatos> columnas{
        {"nom_alu", "Nombres", "nombre", ColumnaFichaDatos::Texto, true, [](const D& d) { return d.nombres; }},
        {"ape_pat_alu", "Apellido Paterno", "ape_pat", ColumnaFichaDatos::Texto, true, [](const D& d) { return d.apellidoPaterno; }},
        {"ape_mat_alu", "Apellido Materno", "ape_mat", ColumnaFichaDatos::Texto, true, [](const D& d) { return d.apellidoMaterno; }},
        {"fec_nacalu", "Fecha de Nacimiento", "fec_nac", ColumnaFichaDatos::Fecha, true, [](const D& d) { return fechaFicha(d.nacimiento); }},
        {"sex_alu", "Sexo", "sexo", ColumnaFichaDatos::Texto, true, [](const D& d) { return d.sexo; }},
        {"ind_ext_alu", "Extranjero", "extran", ColumnaFichaDatos::Numero, true, [](const D& d) { return d.extranjero; }},
        {"dni", "Pasaporte o DNI", "txt_dni", ColumnaFichaDatos::Texto, true, [](const D& d) { return d.dni; }},
        {"pais_ext", "Pais Origen", "cb_ext_pais", ColumnaFichaDatos::Texto, true, [](const D& d) { return d.paisExt; }},
        {"ciudad_ext", "Ciudad Origen", "cb_ext_ciudad", ColumnaFichaDatos::Texto, true, [](const D& d) { return d.ciudadExt; }},
        {"dire_alu", "Dirección", "direccion", ColumnaFichaDatos::Texto, true, [](const D& d) { return d.direccion; }},
        {"cod_geo", "Comuna", "cmbcomuna", ColumnaFichaDatos::Texto, true, [](const D& d) { return d.codGeo; }},
        {"fon_alu", "Fono", "fono", ColumnaFichaDatos::Texto, true, [](const D& d) { return d.fono; }},
        {"email_alu", "E-Mail", "email", ColumnaFichaDatos::Texto, true, [](const D& d) { return d.email; }},
        {"col_procedencia_alu", "Colegio de cual procede", "clprocede", ColumnaFichaDatos::Texto, true, [](const D& d) { return d.colegio; }},
        {"enfermedades_alu", "Enfermedades", "enfermedades", ColumnaFichaDatos::Texto, true, [](const D& d) { return d.enfermedades; }},
        {"tratamiento_Alu", "Tratamiento a seguir", "tratamiento", ColumnaFichaDatos::Texto, true, [](const D& d) { return d.tratamiento; }},
        {"alergico_a_alu", "Alergias", "alergias", ColumnaFichaDatos::Texto, true, [](const D& d) { return d.alergias; }},
        {"contacto_emergencia_alu", "En caso de emergencia", "emegencia", ColumnaFichaDatos::Texto, true, [](const D& d) { return d.contactoEmergencia; }},
        {"fon_emergencia_alu", "Fono de emergencia", "fono_eme", ColumnaFichaDatos::Texto, true, [](const D& d) { return d.fonoEmergencia; }},
        {"VI_Sol_Car_Esc", "Solicita Carné Escolar", "cmb_alucar", ColumnaFichaDatos::Numero, true, [](const D& d) { return d.carneEscolar; }},
        {"VI_FOR_EXI_REL", "Formulario de Eximisión de Religión", "cmb_eximreg", ColumnaFichaDatos::Numero, true, [](const D& d) { return d.religion; }},
        {"indigena", "Alumno(a) Indígena", "cmb_indi", ColumnaFichaDatos::Texto, true, [](const D& d) { return d.indigena; }},
        {"ind_embarazo", "Alumna embarazada", "cmb_embara", ColumnaFichaDatos::Texto, true, [](const D& d) { return d.embarazo; }},
        {"diferencial", "Grupo Diferencial", "cb_diferencial", ColumnaFichaDatos::Texto, false, [](const D& d) { return d.diferencial; }},
        {"solidario", "Chile Solidario", "cb_solidario", ColumnaFichaDatos::Texto, false, [](const D& d) { return d.solidario; }},
        {"integrado", "Alumno Integrado", "cb_integrado", ColumnaFichaDatos::Texto, false, [](const D& d) { return d.integrado; }},
        {"junaeb", "JUNAEB", "cb_junaeb", ColumnaFichaDatos::Texto, false, [](const D& d) { return d.junaeb; }},
    };
    return columnas;
}

// The stored row of the RUN, each column as text (NULL as empty), in the order of the table above.
std::optional<std::vector<QString>> leeColumnasFicha(const QString& run, bool bloquea, Connection& cn)
{
    QStringList selects;
    for (const ColumnaFichaDatos& c : columnasFichaDatos())
        selects << QStringLiteral("COALESCE(CAST(%1 AS CHAR), '')").arg(QString::fromLatin1(c.columna));
    // With `bloquea` the row stays locked until the caller's transaction ends, so what is compared
    // against it still holds when the changes are written. The plain read serves the load, where
    // nothing is written.
    const platform::RecordSet rs = cn.query(QStringLiteral("SELECT ") + selects.join(QStringLiteral(", ")) +
                                                QStringLiteral(" FROM postulantes WHERE ci_alu = ?") +
                                                (bloquea ? QStringLiteral(" FOR UPDATE") : QString()),
                                            {run});
    if (rs.isEmpty())
        return std::nullopt;
    std::vector<QString> valores;
    for (int c = 0; c < int(columnasFichaDatos().size()); ++c)
        valores.push_back(rs.at(0, c).toString());
    return valores;
}

QVariant valorColumnaFicha(const ColumnaFichaDatos& c, const DatosFichaAlumno& d)
{
    // Comparison works on text, writing on typed values: the date is taken from the field itself,
    // and a blank number becomes NULL instead of 0. A blank Texto column is written as an empty
    // string.
    const QString texto = c.lee(d);
    switch (c.tipo) {
    case ColumnaFichaDatos::Fecha:
        return d.nacimiento.isValid() ? QVariant(d.nacimiento) : QVariant();
    case ColumnaFichaDatos::Numero:
        return texto.trimmed().isEmpty() ? QVariant() : QVariant(texto.toInt());
    case ColumnaFichaDatos::Texto:
        break;
    }
    return texto;
}

// The student's RUN was corrected on another workstation since the load: nothing is written.
FallaValidacion runCorregidoFicha(const QString& alumno)
{
    // The empty control name means that no box is to blame; the student has to be searched again.
    return FallaValidacion{{{data::MensajeRunCorregido(alumno), {}, Icon::Warning}}, QString()};
}

MessageRequest cambiadoPorOtro(const QString& campo)
{
    return {QStringLiteral("Otro usuario modificó «%1» mientras usted editaba estos datos. Vuelva a buscar "
                           "el registro antes de grabar.")
                .arg(campo),
            {}, Icon::Information};
}

MessageRequest faltanDatosFicha()
{
    return {QStringLiteral("Faltan Datos"), QStringLiteral("Datos Faltantes"), Icon::Critical};
}

FallaValidacion informacionFicha(const char* texto, const char* control)
{
    return {{{QString::fromUtf8(texto), {}, Icon::Information}}, QString::fromLatin1(control)};
}

// One field of a save that writes only what its window changed: the value the window loaded, that
// value as the window would write it, what it writes now, and what the row holds under lock.
struct CampoEditado {
    QString campo, control, columna;
    // `mostrado` tells whether the user touched the field, `cargado` whether somebody else did.
    // They differ only where the window shows a value in another form than the one it loaded.
    QString cargado, mostrado;
    // Points into the caller's data, which must outlive the merge: mezclaCambios overwrites it
    // with the stored value when the user left the field alone.
    QString* escrito;
    QString guardado;
    enum Forma { Tal, Recortado, Mayusculas } forma = Tal;  // how the row stores it
    // How the window writes a stored value back, when not as it is.
    std::function<QString(const QString&)> deVentana = {};
};

QString comoSeGuarda(const CampoEditado& c, const QString& v)
{
    // Both sides of a comparison pass through here, so differences that storing would erase do not
    // count as edits. With Mayusculas, a loaded "CALLE SUR 12" and a typed "calle sur 12 " are the
    // same value.
    switch (c.forma) {
    case CampoEditado::Mayusculas:
        return v.trimmed().toUpper();
    case CampoEditado::Recortado:
        return v.trimmed();
    case CampoEditado::Tal:
        break;
    }
    return v;
}

// The columns the window changed, or the refusal naming the first one someone else changed meanwhile.
// A field the window left as loaded, or whose value the row already holds (the window's own earlier
// save, or another that wrote the same), takes the stored value, so whatever writes it keeps the other's.
std::optional<FallaValidacion> mezclaCambios(std::vector<CampoEditado>& campos, QStringList& cambiadas)
{
    for (CampoEditado& c : campos) {
        // The stored value is put into the window's form first, so it can be compared with what
        // the box holds.
        const QString guardadoEnVentana = c.deVentana ? c.deVentana(c.guardado) : c.guardado;
        const QString escrito = comoSeGuarda(c, *c.escrito);
        // Say the window loaded "A" and the row now holds "B". A box still at "A" takes over "B";
        // a box at "B" agrees with the row already; neither is a conflict. Only a third value,
        // "C", goes on to the test further down.
        if (escrito == comoSeGuarda(c, c.mostrado) || escrito == comoSeGuarda(c, guardadoEnVentana)) {
            *c.escrito = guardadoEnVentana;
            // Only a field with deVentana can get here with a difference. A mobile stored with its
            // prefix and shown without it is then listed as changed, and the column is rewritten
            // in the window's form.
            if (*c.escrito != c.guardado)
                cambiadas << c.columna;
            continue;
        }
        // The user did change the field, so the row must still hold what was loaded. The first
        // conflict ends the merge, which makes the order of `campos` decide the field named;
        // fields before it may already have been overwritten, so the caller must not write them
        // after a refusal.
        if (comoSeGuarda(c, c.guardado) != comoSeGuarda(c, c.cargado))
            return FallaValidacion{{cambiadoPorOtro(c.campo)}, c.control};
        cambiadas << c.columna;
    }
    return std::nullopt;
}

// Writes a person's guardian row inside the caller's transaction. A row the window loaded for this
// RUT (`cargado`) gets only the fields the window changed, merged under the row's lock; any other
// row is written whole. The boxes are named by their base and the window's `sufijo`, the fields after
// the person (`deQuien`, may be empty). `celularDeVentana`, when given, is how the window shows and
// writes back a stored mobile.
std::optional<FallaValidacion> escribePersonaCargada(data::FilaApoderado escrita, const std::optional<Apoderado>& cargado,
                                                     const QString& sufijo, const QString& deQuien,
                                                     const std::function<QString(const QString&)>& celularDeVentana,
                                                     Connection& cn)
{
    // The sixteen columns stand in the same order as `definiciones` below, whose index is used to
    // read them. The lock keeps the row unchanged between this read and the write.
    const platform::RecordSet rs = cn.query(
        QStringLiteral("SELECT COALESCE(noms_apo, ''), COALESCE(ape1_apo, ''), COALESCE(ape2_apo, ''), "
                       "COALESCE(dir_apo, ''), COALESCE(comuna_apo, ''), COALESCE(fon_c_apo, ''), COALESCE(cel_apo, ''), "
                       "COALESCE(empresa_fon, ''), COALESCE(empresa, ''), COALESCE(profesio_apo, ''), "
                       "COALESCE(nivel_educ_apo, ''), COALESCE(email, ''), COALESCE(telefono_adicional_1, ''), "
                       "COALESCE(telefono_adicional_2, ''), COALESCE(cod_conv, ''), COALESCE(cod_tipo_apo, '') "
                       "FROM apoderados WHERE rut_apo = ? FOR UPDATE"),
        {escrita.rut.trimmed()});
    // Written whole in three cases: the person has no row yet, the window loaded nobody, or the
    // RUT typed is not the one loaded. In the last case the loaded values belong to another person
    // and could not serve as a base for comparison.
    if (rs.isEmpty() || !cargado || cargado->rut != escrita.rut.trimmed()) {
        data::GuardaApoderado(escrita, cn);
        return std::nullopt;
    }
    const Apoderado& a = *cargado;
    // The copy stands for what the window shows; it differs from the loaded person in the mobile
    // at most.
    Apoderado m = a;
    if (celularDeVentana)
        m.celular = celularDeVentana(a.celular);
    using F = CampoEditado;
    // Describes one guardian column: its name for messages, its box, and where the loaded, shown
    // and new values live. The pointers refer to `a`, `m` and `escrita`, which last as long as
    // this call.
    struct Definicion {
        const char* campo;
        const char* control;  // without the window's suffix, or whole when it has none
        bool conSufijo;
        const char* columna;
        const QString *cargado, *mostrado;
        // Null when the window does not write the column: an e-mail without guardaEmail, or an
        // optional field that was not given.
        QString* escrito;
        F::Forma forma;
    };
    const Definicion definiciones[] = {
        {"Nombres", "nom", true, "noms_apo", &a.nombres, &m.nombres, &escrita.nombres, F::Mayusculas},
        {"Apellido Paterno", "apepat", true, "ape1_apo", &a.apellido1, &m.apellido1, &escrita.apellido1, F::Mayusculas},
        {"Apellido Materno", "apemat", true, "ape2_apo", &a.apellido2, &m.apellido2, &escrita.apellido2, F::Mayusculas},
        {"Dirección", "dir", true, "dir_apo", &a.direccion, &m.direccion, &escrita.direccion, F::Mayusculas},
        {"Comuna", "cmbcomuna", true, "comuna_apo", &a.comuna, &m.comuna, &escrita.comuna, F::Tal},
        {"Fono", "fono", true, "fon_c_apo", &a.fono, &m.fono, &escrita.fono, F::Tal},
        {"Celular", "cel", true, "cel_apo", &a.celular, &m.celular, &escrita.celular, F::Tal},
        {"Fono Trabajo", "fonotra", true, "empresa_fon", &a.fonoTrabajo, &m.fonoTrabajo, &escrita.fonoTrabajo, F::Tal},
        {"Empresa Donde Trabaja", "empresa", true, "empresa", &a.empresa, &m.empresa, &escrita.empresa, F::Mayusculas},
        {"Ocupación", "ocu", true, "profesio_apo", &a.profesion, &m.profesion, &escrita.profesion, F::Mayusculas},
        {"Nivel Educacional", "cmbeduca", true, "nivel_educ_apo", &a.nivelEducacional, &m.nivelEducacional,
         &escrita.nivelEducacional, F::Tal},
        {"Email", "email", true, "email", &a.email, &m.email, escrita.guardaEmail ? &escrita.email : nullptr, F::Recortado},
        {"Telefono adicional 1", "txt_telefono_adicional_1", false, "telefono_adicional_1", &a.telefonoAdicional1,
         &m.telefonoAdicional1, escrita.telefonoAdicional1 ? &*escrita.telefonoAdicional1 : nullptr, F::Tal},
        {"Telefono adicional 2", "txt_telefono_adicional_2", false, "telefono_adicional_2", &a.telefonoAdicional2,
         &m.telefonoAdicional2, escrita.telefonoAdicional2 ? &*escrita.telefonoAdicional2 : nullptr, F::Tal},
        {"Convenio", "cmb_apocon", false, "cod_conv", &a.convenio, &m.convenio, escrita.convenio ? &*escrita.convenio : nullptr,
         F::Tal},
        {"Tipo Apoderado", "cmb_apotipo", false, "cod_tipo_apo", &a.tipoApoderado, &m.tipoApoderado,
         escrita.tipoApoderado ? &*escrita.tipoApoderado : nullptr, F::Tal},
    };
    std::vector<CampoEditado> campos;
    // The index runs over the whole table, skipped columns included, so that it keeps pointing at
    // the matching column of the SELECT.
    for (int i = 0; i < int(std::size(definiciones)); ++i) {
        const Definicion& d = definiciones[i];
        if (!d.escrito)  // a column this window does not write
            continue;
        // For the mother's window "Nombres" becomes "Nombres de la madre", which tells the two
        // parents apart in the conflict message.
        const QString campo = deQuien.isEmpty() ? QString::fromUtf8(d.campo)
                                                : QString::fromUtf8(d.campo) + QLatin1Char(' ') + deQuien;
        // With the suffix "_apo", "nom" becomes "nom_apo"; names such as "cmb_apocon" are already
        // whole and take none.
        const QString control = QString::fromLatin1(d.control) + (d.conSufijo ? sufijo : QString());
        // The mobile is recognised by the address of its field, and it alone receives the
        // conversion to the window's form.
        campos.push_back({campo, control, QString::fromLatin1(d.columna), *d.cargado, *d.mostrado, d.escrito,
                          rs.at(0, i).toString(), d.forma, d.escrito == &escrita.celular ? celularDeVentana : nullptr});
    }
    // From here on `escrita` holds the stored value in the fields the user left alone, and
    // `cambiadas` names the columns to update. `escrita` is a copy belonging to this call, so a
    // repeated transaction starts from the original values.
    QStringList cambiadas;
    if (auto falla = mezclaCambios(campos, cambiadas))
        return falla;
    data::ActualizaCamposApoderado(escrita, cambiadas, cn);
    return std::nullopt;
}

}  // namespace

std::optional<MessageRequest> RechazoPerfilFicha(const QString& cargoUsuario)
{
    // The comparison is exact and this is the only profile refused; nullopt lets the user go on to
    // edit.
    if (cargoUsuario != QLatin1String("#PJE#"))
        return std::nullopt;
    return MessageRequest{QStringLiteral("Su perfil no tiene la autorización para modificar datos"), {}, Icon::Information};
}

// --- Personal data --------------------------------------------------------------------------------

MessageRequest MensajeNoVigenteFicha()
{
    return {QStringLiteral("Usted NO puede editar a un inscrito, solo Alumnos actuales"),
            QStringLiteral("Alumno No es Regular"), Icon::Critical};
}

BusquedaFichaDatos BuscaFichaDatos(const QString& run, Connection& cn)
{
    BusquedaFichaDatos b;
    b.run = run;
    // The enrolment is tested before the personal row is looked for, so someone who is only an
    // applicant gets no data, even if his row exists.
    const bool vigente = cn.query(QStringLiteral("SELECT 1 FROM matriculas WHERE ci_alu = ? AND activo_alu = 'SI' "
                                                 "AND fec_retiro = '1111-11-11' LIMIT 1"),
                                  {run})
                             .recordCount() > 0;
    if (!vigente)
        return b;
    // From here the student is enrolled. The result is Nuevo while no personal row is found, which
    // the save later treats as an insert, and becomes Encontrado once the row has been read.
    b.resultado = BusquedaFichaDatos::Nuevo;
    const auto fila = leeColumnasFicha(run, false, cn);
    if (!fila)
        return b;
    b.resultado = BusquedaFichaDatos::Encontrado;
    const auto& v = *fila;
    DatosFichaAlumno& d = b.datos;
    // One entry per column of columnasFichaDatos, in the same order. The null at index 3 is the
    // birth date, which is not a text field and is parsed after the loop.
    QString* textos[] = {&d.nombres,   &d.apellidoPaterno, &d.apellidoMaterno, nullptr,        &d.sexo,
                         &d.extranjero, &d.dni,            &d.paisExt,         &d.ciudadExt,   &d.direccion,
                         &d.codGeo,    &d.fono,            &d.email,           &d.colegio,     &d.enfermedades,
                         &d.tratamiento, &d.alergias,      &d.contactoEmergencia, &d.fonoEmergencia, &d.carneEscolar,
                         &d.religion,  &d.indigena,        &d.embarazo,        &d.diferencial, &d.solidario,
                         &d.integrado, &d.junaeb};
    for (size_t i = 0; i < std::size(textos); ++i)
        if (textos[i])
            *textos[i] = v[i];
    // An empty text gives an invalid date, which fechaFicha turns back into an empty text, so
    // loading and saving without touching it counts as no change.
    d.nacimiento = QDate::fromString(v[3], QStringLiteral("yyyy-MM-dd"));
    // Three subselects without a FROM return exactly one row even when a code is unknown, so row 0
    // can be read without a test; a name not found comes out empty.
    const platform::RecordSet nombres = cn.query(
        QStringLiteral("SELECT (SELECT pais FROM paises WHERE codigo = ? LIMIT 1), "
                       "(SELECT ciudad FROM ciudades WHERE idciudades = ? LIMIT 1), "
                       "(SELECT comuna FROM codigos__geograficos WHERE cod_geo = ? LIMIT 1)"),
        {d.paisExt, d.ciudadExt, d.codGeo});
    b.nombrePais = nombres.at(0, 0).toString();
    b.nombreCiudad = nombres.at(0, 1).toString();
    b.nombreComuna = nombres.at(0, 2).toString();
    return b;
}

std::optional<FallaValidacion> ValidaFichaDatos(FormularioFichaDatos& f)
{
    DatosFichaAlumno& d = f.datos;
    // The form is corrected before it is checked: with this sex the pregnancy field is set to "2"
    // whatever was chosen, and the save then writes that value.
    if (d.sexo == QLatin1String("1"))
        d.embarazo = QStringLiteral("2");
    // An empty address passes, since e-mail is not among the required fields. A malformed one is
    // also cleared from the form, so the window can show the box empty.
    if (!d.email.isEmpty() && !common::ValidaCorreo(d.email)) {
        d.email.clear();
        return informacionFicha("Debe ingresar dirección de correo electrónico valida", "email");
    }
    // Empty phones pass here and are caught by the required fields below, so a missing number gets
    // the missing-data message and not the one about characters.
    if (!d.fono.isEmpty() && !EsNumeroTelefono(d.fono))
        return informacionFicha("Teléfono Alumno no puede contener caracteres", "fono");
    // The check is on the number box, not on fonoEmergencia, which is the field the column is
    // written from.
    if (!f.numeroEmergencia.isEmpty() && !EsNumeroTelefono(f.numeroEmergencia))
        return informacionFicha("Teléfono de emergencia no puede contener caracteres", "fono_eme");
    // The order of this list matters: the focus goes to the last empty entry. With the name and
    // the phone both empty there are two messages and the focus ends on "fono".
    const std::pair<const QString*, const char*> requeridos[] = {
        {&f.cuerpo, "txtRut"},        {&d.nombres, "nombre"},       {&d.apellidoMaterno, "ape_mat"},
        {&d.apellidoPaterno, "ape_pat"}, {&d.direccion, "direccion"}, {&d.fono, "fono"},
        {&d.sexo, "sexo"},            {&d.extranjero, "extran"},    {&f.comuna, "cmbcomuna"},
        {&d.contactoEmergencia, "emegencia"}, {&f.numeroEmergencia, "fono_eme"}};
    FallaValidacion falla;
    for (const auto& [valor, control] : requeridos) {
        if (valor->trimmed().isEmpty()) {
            falla.mensajes.push_back(faltanDatosFicha());
            falla.control = QString::fromLatin1(control);
        }
    }
    if (!falla.mensajes.empty())
        return falla;
    return std::nullopt;
}

ResultadoFichaDatos GuardaFichaDatos(const QString& run, const std::optional<DatosFichaAlumno>& cargado,
                                     const DatosFichaAlumno& editado, const QString& usuario, Connection& cn)
{
    ResultadoFichaDatos r;
    // A RUN of "-" has neither body nor check digit, so it counts as no student searched.
    if (run.trimmed().isEmpty() || run == QLatin1String("-")) {
        r.falla = FallaValidacion{{{QStringLiteral("Debe buscar el alumno antes de grabar"), {}, Icon::Information}},
                                  QStringLiteral("txtRut")};
        return r;
    }
    const auto& columnas = columnasFichaDatos();
    // The length check covers what will be written: all text columns on an update, only those
    // marked for insertion on a new record. It runs before the transaction, so a text that is too
    // long locks nothing.
    std::vector<common::TextoTipeado> textos;
    for (const ColumnaFichaDatos& c : columnas)
        if (c.tipo == ColumnaFichaDatos::Texto && (cargado || c.enAlta))
            textos.push_back({QString::fromLatin1(c.columna), c.lee(editado), QString::fromUtf8(c.campo),
                              QString::fromLatin1(c.control)});
    if (const auto largo = common::BuscaTextoLargo(QStringLiteral("postulantes"), textos, cn)) {
        r.falla = FallaTextoLargo(*largo);
        return r;
    }
    // The body may run more than once, so the lists it fills are declared inside it and start
    // empty on each attempt.
    r.falla = platform::retryTransaction(cn, [&]() -> std::optional<FallaValidacion> {
        platform::Transaction tx(cn);
        // The row read for update is also the check that the RUN the window loaded is still there.
        const auto guardado = leeColumnasFicha(run, true, cn);
        // The window loaded a row that no longer exists under this RUN. Updating would reach
        // nobody, so the save is refused by name.
        if (cargado && !guardado)
            return runCorregidoFicha(cargado->apellidoPaterno + QLatin1Char(' ') + cargado->apellidoMaterno +
                                     QLatin1Char(' ') + cargado->nombres);
        // The opposite case: the window found no row, but one has been created since. Inserting
        // would collide with it or duplicate the student.
        if (!cargado && guardado)
            return FallaValidacion{{cambiadoPorOtro(QStringLiteral("Ficha del alumno"))}, QString()};
        data::CamposPostulante campos;
        if (cargado) {
            // This list is completed before pointers into it are taken below; a push_back after
            // that could move the strings and leave the pointers dangling.
            std::vector<QString> escritos;
            for (const ColumnaFichaDatos& c : columnas)
                escritos.push_back(c.lee(editado));
            std::vector<CampoEditado> editados;
            for (size_t i = 0; i < columnas.size(); ++i) {
                const ColumnaFichaDatos& c = columnas[i];
                const QString antes = c.lee(*cargado);
                // The window shows these columns exactly as loaded, so the same text serves as the
                // loaded and the shown value, and the default form Tal compares them unaltered.
                editados.push_back({QString::fromUtf8(c.campo), QString::fromLatin1(c.control),
                                    QString::fromLatin1(c.columna), antes, antes, &escritos[i], (*guardado)[i]});
            }
            QStringList cambiadas;
            if (auto falla = mezclaCambios(editados, cambiadas))
                return falla;
            // The values can be read from `editado` because a listed column is here one whose
            // edited value won; columns left alone or already equal are not listed. Two windows
            // that change different columns therefore both keep their work.
            for (const ColumnaFichaDatos& c : columnas)
                if (cambiadas.contains(QString::fromLatin1(c.columna)))
                    campos.emplace_back(QString::fromLatin1(c.columna), valorColumnaFicha(c, editado));
        } else {
            // The insert has nothing to merge with and writes each column marked for it, blanks
            // included. The other four stay out until a later update changes them.
            for (const ColumnaFichaDatos& c : columnas)
                if (c.enAlta)
                    campos.emplace_back(QString::fromLatin1(c.columna), valorColumnaFicha(c, editado));
        }
        // The log entry is made on the same connection before the commit, so it belongs to the
        // same transaction as the change it records.
        if (cargado) {
            data::ActualizaCamposPostulante(run, campos, cn);
            data::RegistraLogInscripcion(usuario, QStringLiteral("Se actualizaron los datos de %1 para su postulación").arg(run), cn);
        } else {
            data::InsertaCamposPostulante(run, campos, cn);
            data::RegistraLogInscripcion(usuario, QStringLiteral("Se ingreso un nuevo inscrito %1 para su postulación").arg(run), cn);
        }
        tx.commit();
        return std::nullopt;
    });
    // Only a successful save gives the hub a new name, surnames first as in its lists.
    if (!r.falla)
        r.nombreHub = editado.apellidoPaterno + QLatin1Char(' ') + editado.apellidoMaterno + QLatin1Char(' ') + editado.nombres;
    return r;
}

// --- Guardian -------------------------------------------------------------------------------------

std::optional<VinculoApoderado> UltimoVinculoFicha(const QString& ciAlu, Connection& cn)
{
    // The link with the highest year wins. A link without a RUT is treated like no link, while a
    // missing relationship comes out as an empty text.
    const platform::RecordSet rs = cn.query(
        QStringLiteral("SELECT rut_apo, parent_apo FROM apo_x_alu WHERE ci_alu = ? ORDER BY agno DESC LIMIT 1"), {ciAlu});
    if (rs.isEmpty() || rs.at(0, 0).isNull())
        return std::nullopt;
    return VinculoApoderado{rs.at(0, 0).toString(), rs.at(0, 1).toString()};
}

std::optional<QString> RutMadreFicha(const QString& ciAlu, Connection& cn)
{
    const platform::RecordSet rs = cn.query(QStringLiteral("SELECT rut_mad_alu FROM postulantes WHERE ci_alu = ?"), {ciAlu});
    // A missing student and a NULL column both give nullopt; a RUT stored as an empty text is
    // returned as such.
    if (rs.isEmpty() || rs.at(0, 0).isNull())
        return std::nullopt;
    return rs.at(0, 0).toString();
}

std::optional<FallaValidacion> ValidaApoderadoFicha(FormularioApoderado& f)
{
    // The phones are tested in this order and the first bad one is reported alone, before any
    // required field is looked at. Empty ones pass.
    const std::tuple<const QString*, const char*, const char*> telefonos[] = {
        {&f.fono, "fono_apo", "Teléfono Apoderado no puede contener caracteres"},
        {&f.fonoTrabajo, "fonotra_apo", "Teléfono Trabajo Apoderado no puede contener caracteres"},
        {&f.telefonoAdicional1, "txt_telefono_adicional_1", "Teléfono Adicional 1 no puede contener caracteres"},
        {&f.telefonoAdicional2, "txt_telefono_adicional_2", "Teléfono Adicional 2 no puede contener caracteres"},
        {&f.celular, "cel_apo", "Celular no puede contener caracteres"}};
    for (const auto& [valor, control, mensaje] : telefonos)
        if (!valor->isEmpty() && !EsNumeroTelefono(*valor))
            return informacionFicha(mensaje, control);

    const MessageRequest noGrabado{QStringLiteral("No se grabo el apoderado"), QStringLiteral("Apoderado"), Icon::None};
    // Without a full RUT there is nobody to save, so the answer is the single "not saved" message,
    // with no list of missing fields and no box to focus.
    if (f.cuerpo.trimmed().isEmpty() || f.digito.trimmed().isEmpty())
        return FallaValidacion{{noGrabado}, QString()};
    // A typed "k" has to equal the "K" that the check digit comparison below may expect; the form
    // keeps the capital, so the save uses it too.
    f.digito = f.digito.toUpper();
    // Every required field is tested; the focus ends on the last empty one.
    const std::pair<const QString*, const char*> requeridos[] = {
        {&f.email, "email_apo"},   {&f.cuerpo, "ci_apo"},     {&f.digito, "dig_apo"},
        {&f.nombres, "nom_apo"},   {&f.apellidoMaterno, "apemat_apo"}, {&f.apellidoPaterno, "apepat_apo"},
        {&f.direccion, "dir_apo"}, {&f.comuna, "cmbcomuna_apo"}, {&f.parentesco, "cmb_apoparen"}};
    FallaValidacion falla;
    for (const auto& [valor, control] : requeridos) {
        if (valor->trimmed().isEmpty()) {
            falla.mensajes.push_back(faltanDatosFicha());
            falla.control = QString::fromLatin1(control);
        }
    }
    // The missing-data messages come first and "not saved" closes the list. With only the name and
    // the commune empty there are two of the former, one of the latter, and the focus on
    // "cmbcomuna_apo". A wrong check digit alone gives just the closing message and no focus.
    if (!falla.mensajes.empty() || common::DigitoVerificador(f.cuerpo.trimmed()) != f.digito.trimmed()) {
        falla.mensajes.push_back(noGrabado);
        return falla;
    }
    const QString correo = f.email.trimmed();
    // A rough test with its own wording comes before the full one: at least eight characters, a
    // dot and an "@". Either refusal clears the box.
    if (correo.size() < 8 || !correo.contains(QLatin1Char('.')) || !correo.contains(QLatin1Char('@'))) {
        f.email.clear();
        return informacionFicha("Correo no valido o no ingresado", "email_apo");
    }
    if (!common::ValidaCorreo(correo)) {
        f.email.clear();
        return informacionFicha("Debe ingresar dirección de correo electrónico valida", "email_apo");
    }
    // The number is normalised before its length is judged, and the form keeps the normalised text
    // for the save that follows.
    f.celular = NormalizaCelular(f.celular);
    // An empty mobile is put into the form as "0", which is one character long and so falls under
    // the length test below, whose message also covers a number not entered.
    if (f.celular.isEmpty())
        f.celular = QStringLiteral("0");
    if (f.celular.size() < 8)
        return informacionFicha("Celular no valido o no ingresado", "cel_apo");
    return std::nullopt;
}

std::optional<FallaValidacion> GuardaApoderadoFicha(const FormularioApoderado& f, const std::optional<Apoderado>& cargado,
                                                    Connection& cn)
{
    // The form is constant for the caller, so the mobile prefix is set on a copy, and
    // FilaDelApoderado builds the row from that.
    FormularioApoderado conPrefijo = f;
    conPrefijo.prefijoCelular = QStringLiteral("+569");
    data::FilaApoderado fila;
    // A refusal while the row is being built ends the save before a transaction is opened.
    if (auto largo = FilaDelApoderado(conPrefijo, fila, cn))
        return largo;

    return platform::retryTransaction(cn, [&]() -> std::optional<FallaValidacion> {
        platform::Transaction tx(cn);
        // The boxes end in "_apo" and the field names need no person added. No conversion is
        // passed for the mobile, so the loaded value is compared as it was stored.
        if (auto falla = escribePersonaCargada(fila, cargado, QStringLiteral("_apo"), QString(), nullptr, cn))
            return falla;
        tx.commit();
        return std::nullopt;
    });
}

// --- Parents --------------------------------------------------------------------------------------

namespace {

// The family data of the parents' window: only what it changed since its load, merged under the
// applicant's row lock; written whole when the window loaded none.
std::optional<FallaValidacion> escribeFamiliaCargada(const SolicitudPadres& s, Connection& cn)
{
    // Without both the loaded and the shown data there is no base for telling the user's changes
    // from somebody else's.
    if (!s.familiaCargada || !s.familiaMostrada) {
        data::GuardaFamilia(s.ciAlu, s.familia, cn);
        return std::nullopt;
    }
    data::FilaFamilia escrita = s.familia;
    // The fresh read is what the merge compares against; GuardaPadresFicha has asked for the
    // applicant's row for writing before this runs.
    const data::FilaFamilia guardada = LeeFamilia(s.ciAlu, cn, true);
    const data::FilaFamilia& a = *s.familiaCargada;
    const data::FilaFamilia& m = *s.familiaMostrada;
    // Loaded, shown, written and stored values, in that order, for five family fields. The loaded
    // and shown data are separate because the window may display a value otherwise than it was
    // stored, and that alone must not count as an edit.
    std::vector<CampoEditado> campos{
        {QStringLiteral("Estado de los padres"), QStringLiteral("cmb_famestado"), QStringLiteral("est_pad"),
         a.estadoPadres, m.estadoPadres, &escrita.estadoPadres, guardada.estadoPadres},
        {QStringLiteral("El Alumno Vive Con"), QStringLiteral("cmb_famaluvive"), QStringLiteral("alu_viv_con"), a.viveCon,
         m.viveCon, &escrita.viveCon, guardada.viveCon},
        {QStringLiteral("Grupo familiar vive en"), QStringLiteral("cmb_famcasa"), QStringLiteral("grupo_viv_en"),
         a.grupoViveEn, m.grupoViveEn, &escrita.grupoViveEn, guardada.grupoViveEn},
        {QStringLiteral("Situación de la vivienda"), QStringLiteral("cmb_famviv"), QStringLiteral("sit_cas"),
         a.situacionCasa, m.situacionCasa, &escrita.situacionCasa, guardada.situacionCasa},
        {QStringLiteral("Ingreso familiar"), QStringLiteral("fam_ingreso"), QStringLiteral("ing_fam"), a.ingreso,
         m.ingreso, &escrita.ingreso, guardada.ingreso},
    };
    QStringList cambiadas;
    if (auto falla = mezclaCambios(campos, cambiadas))
        return falla;
    // `escrita` is a copy of the request, so the stored values merged into it do not reach a
    // second attempt.
    data::ActualizaCamposFamilia(s.ciAlu, escrita, cambiadas, cn);
    return std::nullopt;
}

}  // namespace

GrabacionPadres GuardaPadresFicha(const SolicitudPadres& s, const QString& usuario, Connection& cn)
{
    // The work has three stages: phone checks that refuse everything, a preparation that may leave
    // one parent out, and a single transaction for the prepared parents and the family data.
    GrabacionPadres g;
    const std::tuple<const QString*, const char*, const char*> telefonos[] = {
        {&s.madre.fono, "fono_mad", "Teléfono madre no puede tener caracteres"},
        {&s.madre.celular, "cel_mad", "Celular madre no puede tener caracteres"},
        {&s.padre.fono, "fono_pad", "Teléfono Padre no puede tener caracteres"},
        {&s.padre.celular, "cel_pad", "Celular Padre no puede tener caracteres"},
        {&s.madre.fonoTrabajo, "fonotra_mad", "Teléfono Trabajo Madre no puede tener caracteres"},
        {&s.padre.fonoTrabajo, "fonotra_pad", "Teléfono Trabajo Padre no puede tener caracteres"}};
    // These checks cover both parents, even one without a RUT who will not be written. The first
    // bad phone ends the save.
    for (const auto& [valor, control, mensaje] : telefonos) {
        if (!valor->isEmpty() && !EsNumeroTelefono(*valor)) {
            g.rechazo = informacionFicha(mensaje, control);
            return g;
        }
    }

    // A parent ready to be written. The rows are built before the transaction and only read inside
    // it, so a retry can use them again.
    struct Escrito {
        Progenitor quien;
        data::FilaApoderado fila;
    };
    std::vector<Escrito> escritos;
    FallaValidacion avisos;
    bool omitido = false;  // a parent with a RUT not written
    for (const Progenitor quien : {Progenitor::Madre, Progenitor::Padre}) {
        const FormularioPadre& f = quien == Progenitor::Madre ? s.madre : s.padre;
        // A parent without a RUT is simply not part of the save: there is no notice and `omitido`
        // stays false, so this does not hold the window open.
        if (f.cuerpo.trimmed().isEmpty() || f.digito.trimmed().isEmpty())
            continue;
        const QString sufijo = quien == Progenitor::Madre ? QStringLiteral("_mad") : QStringLiteral("_pad");
        const std::pair<const QString*, const char*> requeridos[] = {
            {&f.cuerpo, "ci"},      {&f.digito, "dig"},         {&f.nombres, "nom"}, {&f.apellidoMaterno, "apemat"},
            {&f.apellidoPaterno, "apepat"}, {&f.direccion, "dir"}, {&f.comuna, "cmbcomuna"}};
        bool completo = true;
        // Missing data leaves out this parent only; the other can still be saved. The notices of
        // both are gathered in one list, and the focus ends on the last empty box found, the
        // father's if he has one.
        for (const auto& [valor, control] : requeridos) {
            if (valor->trimmed().isEmpty()) {
                avisos.mensajes.push_back(faltanDatosFicha());
                avisos.control = QString::fromLatin1(control) + sufijo;
                completo = false;
            }
        }
        // A wrong check digit passes the parent over without a word: leaving the boxes said it.
        if (!completo || !DigitoCorrecto(f.cuerpo, f.digito)) {
            omitido = true;
            continue;
        }
        Escrito e{quien, {}};
        // Unlike a missing field, a refusal here stops the whole save, including a mother already
        // prepared.
        if (auto largo = FilaDelPadre(f, quien, FormaPadre::Ficha, e.fila, cn)) {
            g.rechazo = std::move(largo);
            return g;
        }
        escritos.push_back(std::move(e));
    }

    g.rechazo = platform::retryTransaction(cn, [&]() -> std::optional<FallaValidacion> {
        platform::Transaction tx(cn);
        // Asked first, with the row taken for writing: if the applicant's RUN is no longer there,
        // neither the parents nor the family data may be written under it.
        if (!data::RunsSinAlumno({s.ciAlu}, cn, data::BloqueoAlumno::ParaEscribir).isEmpty())
            return runCorregidoFicha(QStringLiteral("el alumno ") + s.ciAlu);
        for (const Escrito& e : escritos) {
            // Each parent is merged against the person loaded for that side, and the suffix and
            // wording make a conflict point to the right box. A conflict on the father returns
            // before the commit, so the mother's changes are not committed either.
            const bool esMadre = e.quien == Progenitor::Madre;
            // The window shows the stored mobile without its prefix and writes the box alone.
            if (auto falla = escribePersonaCargada(
                    e.fila, esMadre ? s.madreCargada : s.padreCargada,
                    esMadre ? QStringLiteral("_mad") : QStringLiteral("_pad"),
                    esMadre ? QStringLiteral("de la madre") : QStringLiteral("del padre"),
                    [](const QString& celular) { return SeparaCelular(celular).numero; }, cn))
                return falla;
            // The applicant is linked to the parent only after the parent's row has been written
            // or merged, so the RUT stored with the applicant refers to an existing row.
            data::AsignaProgenitor(s.ciAlu, e.quien, e.fila.rut, cn);
        }
        // This runs even when no parent was prepared: with both RUTs empty, the family data is
        // still saved.
        if (auto falla = escribeFamiliaCargada(s, cn))
            return falla;
        data::RegistraLogInscripcion(usuario, QStringLiteral("Se actualizaron los datos de los padres de %1").arg(s.ciAlu),
                                     cn);
        tx.commit();
        return std::nullopt;
    });
    // On a refusal the notices about missing data are dropped, so the user sees only the reason
    // why nothing was saved.
    if (g.rechazo)
        return g;
    // The notices accompany a save that did happen. With a complete mother and a father lacking
    // his address, the mother is stored, the notice points to "dir_pad" and the window stays open.
    // It stays open as well when no parent was written.
    if (!avisos.mensajes.empty())
        g.avisos = std::move(avisos);
    // A parent with a RUT left out keeps the window open, with what was typed for it.
    g.cierra = !escritos.empty() && !omitido;
    return g;
}

}  // namespace kalmeo::students
