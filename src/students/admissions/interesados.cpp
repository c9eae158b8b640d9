/*
 * Turns the form of an interested family into one numbered row of postulante_web, and supplies the
 * lists its window offers. GuardaInteresado checks the form itself first, then existing
 * applications and enrolments, then the school's own data and the column widths; the first refusal
 * returns and nothing has been written by then. Only after all of them does it fill the row and
 * draw its number. The caller tells success from refusal by whether rechazo is set.
 */
#include "students/admissions/interesados.h"

#include "common/anchos.h"
#include "common/lookups.h"
#include "common/rut.h"

namespace kalmeo::students {

using platform::Connection;
using platform::Icon;
using platform::MessageRequest;

// The comparison is exact, accent and capitals included, so these texts must stay equal to those
// of MediosPostulacion; an item added only there would be stored as 0.
int CodigoMedio(const QString& medio)
{
    if (medio == QStringLiteral("Oficina"))
        return 3;
    if (medio == QStringLiteral("Teléfono"))
        return 4;
    if (medio == QStringLiteral("Mail"))
        return 5;
    return 0;
}

// The list is built on the first call and shared afterwards, which is why it can be returned by
// reference.
const QStringList& MediosPostulacion()
{
    static const QStringList l = {QStringLiteral("Oficina"), QStringLiteral("Teléfono"), QStringLiteral("Mail")};
    return l;
}

const QStringList& RespuestasComoSupo()
{
    static const QStringList l = {QStringLiteral("Vìa Pública"),       QStringLiteral("Publicidad en Revistas"),
                                  QStringLiteral("Publicidad en Colegio"), QStringLiteral("Sitio Web"),
                                  QStringLiteral("Buscador Internet"), QStringLiteral("Mailing"),
                                  QStringLiteral("Otros"),             QStringLiteral("Oficina de Admisión")};
    return l;
}

const QStringList& RespuestasPorQue()
{
    static const QStringList l = {QStringLiteral("Por Calidad Educativa"), QStringLiteral("Por Cercania"),
                                  QStringLiteral("Por Valores"), QStringLiteral("Por el Deporte"),
                                  QStringLiteral("Recomendación de un Apoderado del Colegio")};
    return l;
}

QString NombreEstablecimiento(Connection& cn)
{
    return common::TraeValorCampo(QStringLiteral("establecimientos"), QStringLiteral("nom_est"), QString(), {}, cn);
}

QStringList ListaCursosPostulables(Connection& cn)
{
    // The inner join gives one row per grade, so a teaching type without grades offers no course.
    // The three codes singled out get a leading blank in place of the grade, and the text order
    // within a type works on this composed name.
    const platform::RecordSet rs = cn.query(QStringLiteral(
        "SELECT CASE WHEN c.cod_ens IN ('111', '996', '010') THEN CONCAT(' ', c.des_ens_abrev) "
        "ELSE CONCAT(g.des_gra, ' ', c.des_ens_abrev) END AS curso "
        "FROM codigos_ensenanza c JOIN grados g ON g.cod_ens = c.cod_ens ORDER BY c.ord_ens, curso"));
    QStringList cursos;
    for (qsizetype r = 0; r < rs.recordCount(); ++r)
        cursos << rs.at(r, 0).toString();
    return cursos;
}

MessageRequest MensajeGuardado()
{
    return {QStringLiteral("Los Datos Fueron Guardados Correctamente")};
}

ResultadoInteresado GuardaInteresado(const FormularioInteresado& f, int annoActual, Connection& cn)
{
    ResultadoInteresado r;
    // Blanks alone count as empty here, though the values are later stored as typed. The two dates
    // are not in the list, so a missing one does not stop the save.
    const QString requeridos[] = {f.rut, f.digito, f.paterno, f.nombres, f.materno, f.direccion, f.telefono,
                                  f.comuna, f.colegioProcedencia, f.rutApo, f.digitoApo, f.nombresApo,
                                  f.paternoApo, f.maternoApo, f.celular, f.correo, f.curso, f.medio,
                                  f.encuesta1, f.encuesta2, f.agno};
    for (const QString& valor : requeridos) {
        if (valor.trimmed().isEmpty()) {
            r.rechazo = MessageRequest{QStringLiteral("Hay Campos Vacios")};
            return r;
        }
    }
    if (!f.correo.contains(QLatin1Char('.')) || !f.correo.contains(QLatin1Char('@')) || f.correo.size() < 8) {
        r.rechazo = MessageRequest{QStringLiteral("Correo no valido o no ingresado"), {}, Icon::Information};
        r.vaciarCorreo = true;
        return r;
    }
    if (!common::ValidaCorreo(f.correo)) {
        r.rechazo = MessageRequest{QStringLiteral("Debe ingresar dirección de correo electrónico valida"), {},
                                   Icon::Information};
        r.vaciarCorreo = true;
        return r;
    }
    const int anno = f.agno.toInt();
    // The same hyphenated form, "12345678" and "5" giving "12345678-5", serves both lookups below
    // and the stored row; changing it in one place would let repeated applications through.
    const QString rut = f.rut + QLatin1Char('-') + f.digito;
    // Only a live application for the same year blocks the save; one marked as eliminated, or made
    // for another year, does not.
    if (common::ExisteRegistro(QStringLiteral("postulante_web"), QStringLiteral("rut_pos = ? AND anio = ? AND eliminado = 'NO'"),
                               {rut, anno}, cn)) {
        r.rechazo = MessageRequest{QStringLiteral("El Interesado tiene Postulacion Vigente para el año seleccionado"), {},
                                   Icon::Information};
        return r;
    }
    // Enrolment is looked up in the working year, not in the year applied for.
    if (common::ExisteRegistro(QStringLiteral("matriculas"),
                               QStringLiteral("ci_alu = ? AND anno_mat = ? AND UPPER(activo_alu) = 'SI'"),
                               {rut, annoActual}, cn)) {
        r.rechazo = MessageRequest{QStringLiteral("El Interesado tiene Matricula Vigente"), {}, Icon::Information};
        return r;
    }
    const QString idColegio = common::TraeValorCampo(QStringLiteral("establecimientos"), QStringLiteral("id_colegio"),
                                                     QString(), {}, cn);
    const QString campus = common::TraeValorCampo(QStringLiteral("cfg"), QStringLiteral("valor"),
                                                  QStringLiteral("param = ?"), {QStringLiteral("CODVQ")}, cn);
    // The row's existence is tested apart from its id_colegio, so an establishment row with that
    // field empty still passes, while the campus code must have a value.
    if (!common::ExisteRegistro(QStringLiteral("establecimientos"), QString(), {}, cn) || campus.isEmpty()) {
        r.rechazo = MessageRequest{QStringLiteral("Faltan los datos del establecimiento o el código del colegio (CODVQ); "
                                                  "no se guardó el interesado."),
                                   {}, Icon::Critical};
        return r;
    }

    // Each entry ties a column to its typed value, the label for the message and the window's box.
    // Running before the insert, it turns a value too wide for its column into a refusal that
    // names the box.
    if (const auto largo = common::BuscaTextoLargo(
            QStringLiteral("postulante_web"),
            {{"nombres_pos", f.nombres, "Nombres", "txtNombre"},
             {"ape_pat_pos", f.paterno, "Apellido Paterno", "txt_ape_pat"},
             {"ape_mat_pos", f.materno, "Apellido Materno", "txtApe_Mat"},
             {"direccion", f.direccion, "Dirección", "txtDir"},
             {"telefono", f.telefono, "Teléfono", "txtTel"},
             {"comuna", f.comuna, "Comuna", "txtComuna"},
             {"col_pro", f.colegioProcedencia, "Colegio de Procedencia", "txtCol_proc"},
             {"nombres_apo", f.nombresApo, "Nombres del apoderado", "txtNom_Apo"},
             {"ape_pat_apo", f.paternoApo, "Apellidos del apoderado", "txtApe_Apo"},
             {"ape_mat_apo", f.maternoApo, "Apellido Materno del apoderado", "txtApe_Mat_Apo"},
             {"telefono_celular", f.celular, "Teléfono Celular", "txtCel"},
             {"mail", f.correo, "Correo Electrónico", "txtCorreo"}},
            cn)) {
        r.rechazo = largo->mensaje;
        r.control = largo->control;
        return r;
    }

    data::FilaPostulanteWeb fila;
    fila.rutPos = rut;
    fila.nombresPos = f.nombres;
    fila.apellidoPaternoPos = f.paterno;
    fila.apellidoMaternoPos = f.materno;
    // Dates go in as text, 5 March 2015 as "05-03-2015"; an invalid QDate gives empty text.
    fila.fechaNacimiento = f.nacimiento.toString(QStringLiteral("dd-MM-yyyy"));
    fila.direccion = f.direccion;
    fila.comuna = f.comuna;
    fila.telefono = f.telefono;
    fila.cursoPos = f.curso;
    // Dropping three characters removes the article and its blank: "LA TAMIRU" is stored as
    // "TAMIRU". Other ids are kept whole.
    fila.colegioPos = idColegio == QLatin1String("LA TAMIRU") || idColegio == QLatin1String("LA BRISAL") ? idColegio.mid(3)
                                                                                                         : idColegio;
    fila.nombresApo = f.nombresApo;
    fila.apellidoPaternoApo = f.paternoApo;
    fila.apellidoMaternoApo = f.maternoApo;
    fila.mail = f.correo;
    fila.preg1 = f.encuesta1;
    fila.preg2 = f.encuesta2;
    fila.fecha = f.fechaPostulacion.toString(QStringLiteral("dd-MM-yyyy"));
    fila.anio = anno;
    fila.colegioProcedencia = f.colegioProcedencia;
    fila.rutApo = f.rutApo + QLatin1Char('-') + f.digitoApo;
    fila.celular = f.celular;
    fila.oficina = CodigoMedio(f.medio);
    fila.colegio = campus;

    // Reading the highest number and inserting are separate steps, so another save can take the
    // number in between; the two lambdas let the helper draw a fresh one and insert again. An
    // empty table starts at 1, and a highest of 41 gives 42.
    r.numero = common::insertaConCodigo<int>(
        [&cn] {
            return cn.scalar(QStringLiteral("SELECT COALESCE(MAX(numero), 0) + 1 FROM postulante_web")).toInt();
        },
        [&](const int& numero) { data::InsertaPostulanteWeb(fila, numero, cn); }, 10);
    return r;
}

}  // namespace kalmeo::students
