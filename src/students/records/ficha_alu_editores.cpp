#include "students/records/ficha_alu_editores.h"

#include "common/anchos.h"
#include "common/rut.h"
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
    enum Tipo { Texto, Numero, Fecha } tipo;
    bool enAlta;  // written by the insert too
    std::function<QString(const DatosFichaAlumno&)> lee;
};

QString fechaFicha(const QDate& d)
{
    return d.isValid() ? d.toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

const std::vector<ColumnaFichaDatos>& columnasFichaDatos()
{
    using D = DatosFichaAlumno;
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

}  // namespace

std::optional<MessageRequest> RechazoPerfilFicha(const QString& cargoUsuario)
{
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
    const bool vigente = cn.query(QStringLiteral("SELECT 1 FROM matriculas WHERE ci_alu = ? AND activo_alu = 'SI' "
                                                 "AND fec_retiro = '1111-11-11' LIMIT 1"),
                                  {run})
                             .recordCount() > 0;
    if (!vigente)
        return b;
    b.resultado = BusquedaFichaDatos::Nuevo;
    const auto fila = leeColumnasFicha(run, false, cn);
    if (!fila)
        return b;
    b.resultado = BusquedaFichaDatos::Encontrado;
    const auto& v = *fila;
    DatosFichaAlumno& d = b.datos;
    QString* textos[] = {&d.nombres,   &d.apellidoPaterno, &d.apellidoMaterno, nullptr,        &d.sexo,
                         &d.extranjero, &d.dni,            &d.paisExt,         &d.ciudadExt,   &d.direccion,
                         &d.codGeo,    &d.fono,            &d.email,           &d.colegio,     &d.enfermedades,
                         &d.tratamiento, &d.alergias,      &d.contactoEmergencia, &d.fonoEmergencia, &d.carneEscolar,
                         &d.religion,  &d.indigena,        &d.embarazo,        &d.diferencial, &d.solidario,
                         &d.integrado, &d.junaeb};
    for (size_t i = 0; i < std::size(textos); ++i)
        if (textos[i])
            *textos[i] = v[i];
    d.nacimiento = QDate::fromString(v[3], QStringLiteral("yyyy-MM-dd"));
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
    if (d.sexo == QLatin1String("1"))
        d.embarazo = QStringLiteral("2");
    if (!d.email.isEmpty() && !common::ValidaCorreo(d.email)) {
        d.email.clear();
        return informacionFicha("Debe ingresar dirección de correo electrónico valida", "email");
    }
    if (!d.fono.isEmpty() && !EsNumeroTelefono(d.fono))
        return informacionFicha("Teléfono Alumno no puede contener caracteres", "fono");
    if (!f.numeroEmergencia.isEmpty() && !EsNumeroTelefono(f.numeroEmergencia))
        return informacionFicha("Teléfono de emergencia no puede contener caracteres", "fono_eme");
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
    if (run.trimmed().isEmpty() || run == QLatin1String("-")) {
        r.falla = FallaValidacion{{{QStringLiteral("Debe buscar el alumno antes de grabar"), {}, Icon::Information}},
                                  QStringLiteral("txtRut")};
        return r;
    }
    const auto& columnas = columnasFichaDatos();
    std::vector<common::TextoTipeado> textos;
    for (const ColumnaFichaDatos& c : columnas)
        if (c.tipo == ColumnaFichaDatos::Texto && (cargado || c.enAlta))
            textos.push_back({QString::fromLatin1(c.columna), c.lee(editado), QString::fromUtf8(c.campo),
                              QString::fromLatin1(c.control)});
    if (const auto largo = common::BuscaTextoLargo(QStringLiteral("postulantes"), textos, cn)) {
        r.falla = FallaTextoLargo(*largo);
        return r;
    }
    r.falla = platform::retryTransaction(cn, [&]() -> std::optional<FallaValidacion> {
        platform::Transaction tx(cn);
        const auto guardado = leeColumnasFicha(run, true, cn);
        if (cargado.has_value() != guardado.has_value())
            return FallaValidacion{{cambiadoPorOtro(QStringLiteral("Ficha del alumno"))}, QString()};
        data::CamposPostulante campos;
        for (size_t i = 0; i < columnas.size(); ++i) {
            const ColumnaFichaDatos& c = columnas[i];
            if (!cargado) {
                if (c.enAlta)
                    campos.emplace_back(QString::fromLatin1(c.columna), valorColumnaFicha(c, editado));
                continue;
            }
            const QString antes = c.lee(*cargado);
            if (c.lee(editado) == antes)
                continue;
            if ((*guardado)[i] != antes)
                return FallaValidacion{{cambiadoPorOtro(QString::fromUtf8(c.campo))}, QString::fromLatin1(c.control)};
            campos.emplace_back(QString::fromLatin1(c.columna), valorColumnaFicha(c, editado));
        }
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
    if (!r.falla)
        r.nombreHub = editado.apellidoPaterno + QLatin1Char(' ') + editado.apellidoMaterno + QLatin1Char(' ') + editado.nombres;
    return r;
}

// --- Guardian -------------------------------------------------------------------------------------

std::optional<VinculoFicha> UltimoVinculoFicha(const QString& ciAlu, Connection& cn)
{
    const platform::RecordSet rs = cn.query(
        QStringLiteral("SELECT rut_apo, parent_apo FROM apo_x_alu WHERE ci_alu = ? ORDER BY agno DESC LIMIT 1"), {ciAlu});
    if (rs.isEmpty() || rs.at(0, 0).isNull())
        return std::nullopt;
    return VinculoFicha{rs.at(0, 0).toString(), rs.at(0, 1).toString()};
}

std::optional<QString> RutMadreFicha(const QString& ciAlu, Connection& cn)
{
    const platform::RecordSet rs = cn.query(QStringLiteral("SELECT rut_mad_alu FROM postulantes WHERE ci_alu = ?"), {ciAlu});
    if (rs.isEmpty() || rs.at(0, 0).isNull())
        return std::nullopt;
    return rs.at(0, 0).toString();
}

std::optional<FallaValidacion> ValidaApoderadoFicha(FormularioApoderado& f)
{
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
    if (f.cuerpo.trimmed().isEmpty() || f.digito.trimmed().isEmpty())
        return FallaValidacion{{noGrabado}, QString()};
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
    if (!falla.mensajes.empty() || common::DigitoVerificador(f.cuerpo.trimmed()) != f.digito.trimmed()) {
        falla.mensajes.push_back(noGrabado);
        return falla;
    }
    const QString correo = f.email.trimmed();
    if (correo.size() < 8 || !correo.contains(QLatin1Char('.')) || !correo.contains(QLatin1Char('@'))) {
        f.email.clear();
        return informacionFicha("Correo no valido o no ingresado", "email_apo");
    }
    if (!common::ValidaCorreo(correo)) {
        f.email.clear();
        return informacionFicha("Debe ingresar dirección de correo electrónico valida", "email_apo");
    }
    f.celular = NormalizaCelular(f.celular);
    if (f.celular.isEmpty())
        f.celular = QStringLiteral("0");
    if (f.celular.size() < 8)
        return informacionFicha("Celular no valido o no ingresado", "cel_apo");
    return std::nullopt;
}

std::optional<FallaValidacion> GuardaApoderadoFicha(const FormularioApoderado& f, const std::optional<Apoderado>& cargado,
                                                    Connection& cn)
{
    FormularioApoderado conPrefijo = f;
    conPrefijo.prefijoCelular = QStringLiteral("+569");
    data::FilaApoderado fila;
    if (auto largo = FilaDelApoderado(conPrefijo, fila, cn))
        return largo;

    return platform::retryTransaction(cn, [&]() -> std::optional<FallaValidacion> {
        data::FilaApoderado escrita = fila;
        platform::Transaction tx(cn);
        const platform::RecordSet rs = cn.query(
            QStringLiteral("SELECT noms_apo, ape1_apo, ape2_apo, dir_apo, comuna_apo, fon_c_apo, cel_apo, empresa_fon, "
                           "empresa, profesio_apo, nivel_educ_apo, COALESCE(email, ''), COALESCE(telefono_adicional_1, ''), "
                           "COALESCE(telefono_adicional_2, ''), COALESCE(cod_conv, ''), COALESCE(cod_tipo_apo, '') "
                           "FROM apoderados WHERE rut_apo = ? FOR UPDATE"),
            {fila.rut});
        // Merged only into the row the window loaded; a row it never showed is written whole.
        if (!rs.isEmpty() && cargado && cargado->rut == fila.rut) {
            struct Campo {
                const char* campo;
                const char* control;
                QString antes;
                QString* escrito;
            };
            Campo campos[] = {
                {"Nombres", "nom_apo", cargado->nombres.toUpper(), &escrita.nombres},
                {"Apellido Paterno", "apepat_apo", cargado->apellido1.toUpper(), &escrita.apellido1},
                {"Apellido Materno", "apemat_apo", cargado->apellido2.toUpper(), &escrita.apellido2},
                {"Dirección", "dir_apo", cargado->direccion.trimmed().toUpper(), &escrita.direccion},
                {"Comuna", "cmbcomuna_apo", cargado->comuna, &escrita.comuna},
                {"Fono", "fono_apo", cargado->fono, &escrita.fono},
                {"Celular", "cel_apo", cargado->celular, &escrita.celular},
                {"Fono Trabajo", "fonotra_apo", cargado->fonoTrabajo, &escrita.fonoTrabajo},
                {"Empresa Donde Trabaja", "empresa_apo", cargado->empresa.toUpper(), &escrita.empresa},
                {"Ocupación", "ocu_apo", cargado->profesion.toUpper(), &escrita.profesion},
                {"Nivel Educacional", "cmbeduca_apo", cargado->nivelEducacional, &escrita.nivelEducacional},
                {"Email", "email_apo", cargado->email.trimmed(), &escrita.email},
                {"Telefono adicional 1", "txt_telefono_adicional_1", cargado->telefonoAdicional1, &*escrita.telefonoAdicional1},
                {"Telefono adicional 2", "txt_telefono_adicional_2", cargado->telefonoAdicional2, &*escrita.telefonoAdicional2},
                {"Convenio", "cmb_apocon", cargado->convenio, &*escrita.convenio},
                {"Tipo Apoderado", "cmb_apotipo", cargado->tipoApoderado, &*escrita.tipoApoderado},
            };
            // Compared as the row stores them: names upper case, the address trimmed.
            auto comoGuardado = [](int i, const QString& v) { return i <= 3 || i == 8 || i == 9 ? v.trimmed().toUpper() : v; };
            for (int i = 0; i < int(std::size(campos)); ++i) {
                const QString guardado = rs.at(0, i).toString();
                if (comoGuardado(i, *campos[i].escrito) == comoGuardado(i, campos[i].antes)) {
                    *campos[i].escrito = guardado;
                    continue;
                }
                if (comoGuardado(i, guardado) != comoGuardado(i, campos[i].antes))
                    return FallaValidacion{{cambiadoPorOtro(QString::fromUtf8(campos[i].campo))},
                                           QString::fromLatin1(campos[i].control)};
            }
        }
        data::GuardaApoderado(escrita, cn);
        tx.commit();
        return std::nullopt;
    });
}

// --- Parents --------------------------------------------------------------------------------------

GrabacionPadres GuardaPadresFicha(const SolicitudPadres& s, const QString& usuario, Connection& cn)
{
    GrabacionPadres g;
    const std::tuple<const QString*, const char*, const char*> telefonos[] = {
        {&s.madre.fono, "fono_mad", "Teléfono madre no puede tener caracteres"},
        {&s.madre.celular, "cel_mad", "Celular madre no puede tener caracteres"},
        {&s.padre.fono, "fono_pad", "Teléfono Padre no puede tener caracteres"},
        {&s.padre.celular, "cel_pad", "Celular Padre no puede tener caracteres"},
        {&s.madre.fonoTrabajo, "fonotra_mad", "Teléfono Trabajo Madre no puede tener caracteres"},
        {&s.padre.fonoTrabajo, "fonotra_pad", "Teléfono Trabajo Padre no puede tener caracteres"}};
    for (const auto& [valor, control, mensaje] : telefonos) {
        if (!valor->isEmpty() && !EsNumeroTelefono(*valor)) {
            g.rechazo = informacionFicha(mensaje, control);
            return g;
        }
    }

    struct Escrito {
        Progenitor quien;
        data::FilaApoderado fila;
    };
    std::vector<Escrito> escritos;
    FallaValidacion avisos;
    bool omitido = false;  // a parent with a RUT not written
    for (const Progenitor quien : {Progenitor::Madre, Progenitor::Padre}) {
        const FormularioPadre& f = quien == Progenitor::Madre ? s.madre : s.padre;
        if (f.cuerpo.trimmed().isEmpty() || f.digito.trimmed().isEmpty())
            continue;
        const QString sufijo = quien == Progenitor::Madre ? QStringLiteral("_mad") : QStringLiteral("_pad");
        const std::pair<const QString*, const char*> requeridos[] = {
            {&f.cuerpo, "ci"},      {&f.digito, "dig"},         {&f.nombres, "nom"}, {&f.apellidoMaterno, "apemat"},
            {&f.apellidoPaterno, "apepat"}, {&f.direccion, "dir"}, {&f.comuna, "cmbcomuna"}};
        bool completo = true;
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
        if (auto largo = FilaDelPadre(f, quien, FormaPadre::Ficha, e.fila, cn)) {
            g.rechazo = std::move(largo);
            return g;
        }
        escritos.push_back(std::move(e));
    }

    platform::retryTransaction(cn, [&] {
        platform::Transaction tx(cn);
        for (const Escrito& e : escritos) {
            data::GuardaApoderado(e.fila, cn);
            data::AsignaProgenitor(s.ciAlu, e.quien, e.fila.rut, cn);
        }
        data::GuardaFamilia(s.ciAlu, s.familia, cn);
        data::RegistraLogInscripcion(usuario, QStringLiteral("Se actualizaron los datos de los padres de %1").arg(s.ciAlu),
                                     cn);
        tx.commit();
    });
    if (!avisos.mensajes.empty())
        g.avisos = std::move(avisos);
    g.cierra = !escritos.empty() && !omitido;
    return g;
}

}  // namespace kalmeo::students
