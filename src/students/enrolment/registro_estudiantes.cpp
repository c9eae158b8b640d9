/*
 * Builds the five registry text files, codes 21 to 25, for the initial enrolment of a chosen year.
 * CorreRegistroEstudiantes first mends and copies indicators in the database, then runs the five
 * writers in order and stops at the first that fails. Each writer hands escribeArchivoRech a
 * lambda that reads rows and returns lines or sets a failure; that template alone writes files and
 * turns exceptions into a result. Files 23 to 25 select students by one shared condition, so they
 * agree on who belongs. The resumen callback receives the progress text throughout.
 */
#include "students/enrolment/registro_estudiantes.h"

#include "common/linea_ministerio.h"
#include "common/lookups.h"
#include "common/rut.h"
#include "data/alu_x_cur.h"
#include "data/postulantes.h"
#include "platform/paths.h"
#include "platform/text_file.h"

#include <QDate>
#include <QDir>
#include <QTime>

#include <exception>
#include <optional>

namespace kalmeo::students {

using platform::Field;
using platform::MessageRequest;
using platform::RecordSet;

namespace {

const QString kFaltaInformacionRech = QStringLiteral("Falta de información");
const QString kNoExistenRegistrosRech = QStringLiteral(
    "No Existen registros. NO ES POSIBLE CONTINUAR. Complete primeramente los datos que faltan para el establecimiento");

// A writer that cannot go on: its summary lines, and the box it hands back.
struct FallaRech {
    QString detalle;  // the summary's line between "Falta de información" and the empty one
    MessageRequest aviso;
};

FallaRech faltanRegistrosRech(const QString& detalle)
{
    return {detalle, {kNoExistenRegistrosRech, QStringLiteral("Problema"), platform::Icon::Critical}};
}

// What stops a file that the Parts do not foresee (a value that cannot be split, a failed read or
// write): said in the summary and in a box, named so the office can mend it.
FallaRech fallaDatoRech(const QString& texto)
{
    return {texto, {texto, QStringLiteral("Fallo"), platform::Icon::Critical}};
}

// The detail goes under a fixed heading in the summary, and the box goes back to the caller, who
// adds the line that names the failed file.
SalidaArchivoRech fallaArchivoRech(const FallaRech& f, const ResumenRech& resumen)
{
    resumen(QString());
    resumen(kFaltaInformacionRech);
    resumen(f.detalle);
    resumen(QString());
    return {false, f.aviso};
}

struct RbdRech {
    QString cuerpo;
    QString digito;
};

// The RBD splits as a RUN does; its body names the files, so it must be digits.
std::optional<RbdRech> partesRbd(const QString& rbd, QString& error)
{
    const auto partes = common::PartesRolMinisterio(rbd.trimmed());
    // digitos starts false when the text could not be split or its body is empty, so partes is
    // dereferenced at the end only after a complete split.
    bool digitos = partes && !partes->cuerpo.isEmpty();
    if (partes) {
        // isDigit also accepts digits of other scripts; the limit of 128 leaves 0 to 9, so the
        // file name stays plain ASCII.
        for (const QChar c : partes->cuerpo)
            digitos = digitos && c.isDigit() && c.unicode() < 128;
    }
    if (!digitos) {
        error = QStringLiteral("El RBD \"%1\" del establecimiento debe ser números, un guion y el dígito verificador.").arg(rbd);
        return std::nullopt;
    }
    return RbdRech{partes->cuerpo, partes->digito};
}

// The first establishment's RBD (files 22 to 25); empty when there is none.
QString primerRbd(platform::Connection& cn)
{
    // The same order by rdb is used for file 21, so the five files carry one establishment's body
    // in their names.
    const RecordSet rs = cn.query(QStringLiteral("SELECT rdb FROM establecimientos ORDER BY rdb LIMIT 1"));
    return rs.isEmpty() ? QString() : rs.at(0, 0).toString().trimmed();
}

// A RUN or RUT of a row split for a line; a short one stops the file, naming the row.
common::PartesRol partesRol(const QString& valor, const QString& queEs, int fila)
{
    // The exception ends the whole file: escribeArchivoRech catches it and shows its text.
    // toStdString encodes as UTF-8 and fromUtf8 reads it back there, so accents survive.
    const auto partes = common::PartesRolMinisterio(valor.trimmed());
    if (!partes)
        throw std::runtime_error(QStringLiteral("El %1 \"%2\" de la fila %3 no tiene cuerpo y dígito verificador.")
                                     .arg(queEs, valor)
                                     .arg(fila)
                                     .toStdString());
    return *partes;
}

QString fechaRech(const Field& f)
{
    const QDate d = f.toDate();
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

QString horaRech(const Field& f)
{
    // A missing hour is written as "00:00". "8:05:00" is parsed and gives "08:05"; text that does
    // not parse, such as "08:30" without seconds, keeps its first five characters.
    if (f.isNull() || f.toString().trimmed().isEmpty())
        return QStringLiteral("00:00");
    const QString t = f.toString().trimmed();
    const QTime h = QTime::fromString(t, QStringLiteral("H:mm:ss"));
    return h.isValid() ? h.toString(QStringLiteral("HH:mm")) : t.left(5);
}

// An indicator the registry reads as 1 or 2: the empty one and `tambien` are "2".
QString indicadorRech(const Field& f, const QString& tambien)
{
    // With `tambien` as "0", both an empty value and "0" give "2", while "1" passes unchanged, as
    // does whatever else is stored.
    const QString t = f.toString().trimmed();
    return t.isEmpty() || t == tambien ? QStringLiteral("2") : t;
}

QString sinCerosIzquierda(const QString& cuerpo)
{
    // The bound i + 1 keeps the last character, so "00123" gives "123", "000" gives "0" and an
    // empty body stays empty.
    qsizetype i = 0;
    while (i + 1 < cuerpo.size() && cuerpo.at(i) == QLatin1Char('0'))
        ++i;
    return cuerpo.mid(i);
}

QString codigoGradoRech(const QString& codEns, const QString& numGra)
{
    // Pre-kinder goes out as grade "4" whatever num_gra holds. Files 24 and 25 both call this
    // function, so a course and its students carry the same grade.
    if (codEns == QLatin1String("996"))
        return QStringLiteral("4");
    if (codEns == QLatin1String("010"))
        return QStringLiteral("5");
    return numGra;
}

// The pre-kinder students of the initial enrolment of the year (m: matriculas, a: alu_x_cur), on the
// year's course rows; the parameters are the year, 30 April and 1 May.
const QString kMatriculaInicialRech = QStringLiteral(
    "m.anno_mat = ? AND a.agno = m.anno_mat AND a.cod_ens = '996' AND m.fec_mat <= ? AND a.fec_mat = m.fec_mat "
    "AND a.fec_ing_curso < ? AND (m.fec_retiro = '1111-11-11' OR m.fec_retiro >= ?) "
    "AND (a.fec_cam = '1111-11-11' OR a.fec_cam >= ?)");

// The values follow the question marks of kMatriculaInicialRech in order, so a change in one needs
// the same change in the other. For 2024 they mean enrolled by 30 April 2024, entered the course
// before 1 May, and neither withdrawn nor moved before 1 May: a withdrawal on 30 April leaves the
// student out, one on 1 May keeps him in.
platform::Params parametrosMatriculaInicial(const QString& agno)
{
    const int y = agno.toInt();
    const QDate mayo(y, 5, 1);
    return {y, QDate(y, 4, 30), mayo, mayo, mayo};
}

// Writes the lines unless the source failed; every failure is the file's, told with its message.
template <typename Lineas>
SalidaArchivoRech escribeArchivoRech(const ResumenRech& resumen, Lineas&& lineas)
{
    // The lines are all built before writeTextFile is called, so a bad row on the way leaves a
    // file already at that path as it was. The lambda must set ruta whenever it returns without
    // setting falla. Database and standard exceptions end here, so callers test creado and need no
    // handler for them.
    try {
        std::optional<FallaRech> falla;
        QString ruta;
        const QStringList l = lineas(falla, ruta);
        if (falla)
            return fallaArchivoRech(*falla, resumen);
        platform::writeTextFile(ruta, l);
        return {true, {}};
    } catch (const platform::DbError& e) {
        return fallaArchivoRech(fallaDatoRech(e.message()), resumen);
    } catch (const std::exception& e) {
        return fallaArchivoRech(fallaDatoRech(QString::fromUtf8(e.what())), resumen);
    }
}

}  // namespace

int PrimerAgnoRech(platform::Connection& cn) { return common::AjusteEnteroCfg("RechPrimerAgno", 2005, 1900, 9999, cn); }

QStringList LlenaComboAnhos(int agnoCalendario, int primerAgno)
{
    // Years run downwards: 2024 and 2021 give 2024, 2023, 2022, 2021. When the first year lies
    // after the calendar year the loop adds nothing, so primerAgno goes in alone and the list is
    // never empty.
    QStringList agnos;
    for (int a = agnoCalendario; a >= primerAgno; --a)
        agnos << QString::number(a);
    if (agnos.isEmpty())
        agnos << QString::number(primerAgno);
    return agnos;
}

QString RutaArchivoRech(const QString& carpeta, const QString& rbdCuerpo, int codigo)
{
    // Body "1234" and code 23 give "m1234_23.txt" in the folder. The writers pass a body checked
    // by partesRbd, so it brings no separator or percent sign into the name.
    return QDir(carpeta).filePath(QStringLiteral("m%1_%2.txt").arg(rbdCuerpo).arg(codigo));
}

// The year is unnamed because the establishment data do not depend on it; the parameter keeps the
// signature that the table in CorreRegistroEstudiantes calls through.
SalidaArchivoRech CreaArchivoEstablecimiento(const QString&, const QString& carpeta, platform::Connection& cn,
                                             const ResumenRech& resumen)
{
    return escribeArchivoRech(resumen, [&](std::optional<FallaRech>& falla, QString& ruta) {
        RecordSet rs = cn.query(QStringLiteral(
            "SELECT rdb, nom_est, dir_est, fon_est, cel_est, mail_est, localidad_est, num_res_rec_ofi_est, "
            "fec_res_rec_ofi_est, rut_director_est, ape_pat_dir, ape_mat_dir, nom_dir FROM establecimientos ORDER BY rdb"));
        // Testing the first row is enough: ascending order brings an empty or null rdb to the
        // front, so a single such row stops the file.
        if (rs.isEmpty() || rs.at(0, 0).toString().trimmed().isEmpty()) {
            const QString texto = QStringLiteral("No se encuentra registro de información del establecimiento.");
            falla = FallaRech{texto, {texto, kFaltaInformacionRech, platform::Icon::Warning}};
            return QStringList();
        }
        QStringList lineas;
        for (int fila = 1; !rs.eof(); rs.moveNext(), ++fila) {
            QString error;
            const auto rbd = partesRbd(rs["rdb"].toString(), error);
            if (!rbd) {
                falla = fallaDatoRech(error);
                return QStringList();
            }
            // One file holds a line for each establishment and takes its name from the first.
            if (fila == 1)
                ruta = RutaArchivoRech(carpeta, rbd->cuerpo, 21);
            // A director's RUT that cannot be split throws, and the file is not written. Its
            // leading zeros are dropped in the line, whereas the head teacher's RUT in file 24
            // goes through RellenaCeros.
            const common::PartesRol director = partesRol(rs["rut_director_est"].toString(), QStringLiteral("RUT del director"), fila);
            lineas << common::LineaMinisterio({QStringLiteral("21"), rbd->cuerpo, rbd->digito, rs["nom_est"].toString(),
                                               rs["dir_est"].toString(), rs["fon_est"].toString(), rs["cel_est"].toString(),
                                               rs["mail_est"].toString(), rs["localidad_est"].toString(),
                                               rs["num_res_rec_ofi_est"].toString(), fechaRech(rs["fec_res_rec_ofi_est"]),
                                               sinCerosIzquierda(director.cuerpo), director.digito,
                                               rs["ape_pat_dir"].toString(), rs["ape_mat_dir"].toString(),
                                               rs["nom_dir"].toString()});
        }
        return lineas;
    });
}

SalidaArchivoRech CreaArchivoUnidadesEducativas(const QString&, const QString& carpeta, platform::Connection& cn,
                                                const ResumenRech& resumen)
{
    return escribeArchivoRech(resumen, [&](std::optional<FallaRech>& falla, QString& ruta) {
        const QString rbdTexto = primerRbd(cn);
        RecordSet rs = cn.query(QStringLiteral(
            "SELECT COD_ENS, IND_CEN_PAD, IND_PER_JUR, NUM_RES_AUT, FEC_RES_AUT, NUM_RES_CIERRE, FEC_RES_CIERRE, "
            "NUM_GRU_DIF, HOR_INI_JOR_MAN, HOR_FIN_JOR_MAN, HOR_INI_JOR_TAR, HOR_FIN_JOR_TAR, ESTADO_FUNC, "
            "NUM_ALU_HOM_IND_DIF, NUM_ALU_HOM_IND_INT, NUM_ALU_MUJ_IND_DIF, NUM_ALU_MUJ_IND_INT FROM UNID_EDUC "
            "ORDER BY COD_ENS, RDB"));
        if (rbdTexto.isEmpty() || rs.isEmpty()) {
            falla = faltanRegistrosRech(QStringLiteral("No se encuentran registros de Unid. Educativas."));
            return QStringList();
        }
        QString error;
        const auto rbd = partesRbd(rbdTexto, error);
        if (!rbd) {
            falla = fallaDatoRech(error);
            return QStringList();
        }
        // The path and the first fields of each line use the first establishment's RBD, which is
        // why a missing establishment stops this file just as missing units do.
        ruta = RutaArchivoRech(carpeta, rbd->cuerpo, 22);
        QStringList lineas;
        for (; !rs.eof(); rs.moveNext()) {
            const QString cierre = fechaRech(rs["FEC_RES_CIERRE"]);
            const QString autorizacion = fechaRech(rs["FEC_RES_AUT"]);
            // A closing date equal to the authorisation date goes out as ten blanks, the width of
            // dd/MM/yyyy: 01/03/1990 in both gives blanks. When both are empty the first test
            // fails and the field stays empty.
            QStringList campos{QStringLiteral("22"), rbd->cuerpo, rbd->digito, rs["COD_ENS"].toString(),
                               rs["IND_CEN_PAD"].toString(), rs["IND_PER_JUR"].toString(), rs["NUM_RES_AUT"].toString(),
                               autorizacion, rs["NUM_RES_CIERRE"].toString(),
                               !cierre.isEmpty() && cierre == autorizacion ? QString(10, QLatin1Char(' ')) : cierre,
                               rs["NUM_GRU_DIF"].toString()};
            for (const char* hora : {"HOR_INI_JOR_MAN", "HOR_FIN_JOR_MAN", "HOR_INI_JOR_TAR", "HOR_FIN_JOR_TAR"})
                campos << horaRech(rs[QLatin1String(hora)]);
            // The four empty fields here and the six zeros after the counts hold the places of
            // values not read from UNID_EDUC. A line comes to 30 fields, 11 + 4 + 5 + 4 + 6;
            // dropping one would shift those behind it.
            campos << QString() << QString() << QString() << QString() << rs["ESTADO_FUNC"].toString();
            for (const char* n : {"NUM_ALU_HOM_IND_DIF", "NUM_ALU_HOM_IND_INT", "NUM_ALU_MUJ_IND_DIF", "NUM_ALU_MUJ_IND_INT"})
                campos << rs[QLatin1String(n)].toString();
            for (int i = 0; i < 6; ++i)
                campos << QStringLiteral("0");
            lineas << common::LineaMinisterio(campos);
        }
        return lineas;
    });
}

SalidaArchivoRech CreaArchivoNominaEstudiantes(const QString& agno, const QString& carpeta, platform::Connection& cn,
                                               const ResumenRech& resumen)
{
    return escribeArchivoRech(resumen, [&](std::optional<FallaRech>& falla, QString& ruta) {
        const QString rbdTexto = primerRbd(cn);
        // Each student once, from the lowest of his course rows of the year should there be two.
        RecordSet rs = cn.query(
            QStringLiteral("SELECT m.ci_alu, p.ape_pat_alu, p.ape_mat_alu, p.nom_alu, p.sex_alu, p.fec_nacalu, p.cod_geo, "
                           "p.ind_ext_alu, a.ind_ben_junaeb, a.ind_ben_chi_sol FROM matriculas m "
                           "JOIN alu_x_cur a ON a.ci_alu = m.ci_alu JOIN postulantes p ON p.ci_alu = m.ci_alu WHERE ") +
                kMatriculaInicialRech + QStringLiteral(" ORDER BY m.ci_alu, a.num_gra, a.let_cur, a.id"),
            parametrosMatriculaInicial(agno));
        std::vector<QStringList> filas;
        QString anterior;
        // fila counts the rows read, repeated ones included, so the number in an error message is
        // the row's place in the query's order.
        for (int fila = 1; !rs.eof(); rs.moveNext(), ++fila) {
            const QString run = rs["ci_alu"].toString();
            // Repeats are adjacent thanks to ORDER BY m.ci_alu, so comparing with the previous RUN
            // is enough. Without fila > 1, a first row with an empty RUN would equal the initial
            // anterior and be skipped in silence; as it is, the row reaches partesRol.
            if (fila > 1 && run == anterior)
                continue;
            anterior = run;
            const common::PartesRol r = partesRol(run, QStringLiteral("RUN del alumno"), fila);
            filas.push_back({r.cuerpo, r.digito, rs["ape_pat_alu"].toString(), rs["ape_mat_alu"].toString(),
                             rs["nom_alu"].toString(), rs["sex_alu"].toString(), fechaRech(rs["fec_nacalu"]),
                             rs["cod_geo"].toString(), indicadorRech(rs["ind_ext_alu"], QStringLiteral("0")),
                             indicadorRech(rs["ind_ben_junaeb"], QStringLiteral("-")),
                             indicadorRech(rs["ind_ben_chi_sol"], QStringLiteral("-"))});
        }
        // The count is told before the checks, so the summary shows it, 0 included, even when the
        // file then fails.
        resumen(QStringLiteral("- Estudiantes de la matrícula inicial ") + QString::number(filas.size()));
        if (rbdTexto.isEmpty() || filas.empty()) {
            falla = faltanRegistrosRech(QStringLiteral("No se encuentran registros de Nóminas de Alumnos."));
            return QStringList();
        }
        QString error;
        const auto rbd = partesRbd(rbdTexto, error);
        if (!rbd) {
            falla = fallaDatoRech(error);
            return QStringList();
        }
        ruta = RutaArchivoRech(carpeta, rbd->cuerpo, 23);
        QStringList lineas;
        for (const QStringList& f : filas)
            lineas << common::LineaMinisterio(QStringList{QStringLiteral("23"), rbd->cuerpo, rbd->digito} + f);
        return lineas;
    });
}

SalidaArchivoRech CreaArchivoCursos(const QString& agno, const QString& carpeta, platform::Connection& cn,
                                    const ResumenRech& resumen)
{
    return escribeArchivoRech(resumen, [&](std::optional<FallaRech>& falla, QString& ruta) {
        QString error;
        // A bad RBD is noted here but told only after the count and the empty test, so a year
        // without courses is reported as that first.
        const auto rbd = partesRbd(primerRbd(cn), error);
        RecordSet cursos = cn.query(
            QStringLiteral("SELECT c.cod_ens, c.num_gra, c.let_cur, c.cod_jor, c.IND_CUR_SIM_COM, c.rut_prof, p.ape1_prof, "
                           "p.ape2_prof, p.noms_prof FROM cursos c JOIN profesores p ON p.rut_prof = c.rut_prof "
                           "WHERE c.agno = ? AND c.cod_ens = '996' ORDER BY c.cod_ens, c.num_gra, c.let_cur"),
            {agno.toInt()});
        resumen(QStringLiteral("Cursos ") + QString::number(cursos.recordCount()));
        if (cursos.isEmpty()) {
            falla = faltanRegistrosRech(QStringLiteral("No se encuentran registros de Cursos."));
            return QStringList();
        }
        if (!rbd) {
            falla = fallaDatoRech(error);
            return QStringList();
        }
        // The five counts of every course in one read: a failed read fails the file.
        const RecordSet cuentas = cn.query(
            QStringLiteral("SELECT a.cod_ens, a.num_gra, a.let_cur, SUM(p.sex_alu = '1'), SUM(p.sex_alu = '2'), "
                           "SUM(p.sex_alu = '1' AND p.indigena = '1'), SUM(p.sex_alu = '2' AND p.indigena = '1'), "
                           "SUM(p.sex_alu = '2' AND p.ind_embarazo = '1') FROM matriculas m "
                           "JOIN alu_x_cur a ON a.ci_alu = m.ci_alu JOIN postulantes p ON p.ci_alu = m.ci_alu WHERE ") +
                kMatriculaInicialRech + QStringLiteral(" GROUP BY a.cod_ens, a.num_gra, a.let_cur"),
            parametrosMatriculaInicial(agno));
        // The sums are found again by a joined key such as "996|1|A"; the bars keep the parts
        // apart, so "1" with "1A" cannot be taken for "11" with "A".
        QHash<QString, QStringList> porCurso;
        for (qsizetype i = 0; i < cuentas.recordCount(); ++i) {
            QStringList n;
            // Columns 0 to 2 form the key, and 3 to 7 are the five sums, kept in the order in
            // which the line needs them.
            for (int c = 3; c < 8; ++c)
                n << QString::number(cuentas.at(i, c).toLongLong());
            porCurso.insert(cuentas.at(i, 0).toString() + QLatin1Char('|') + cuentas.at(i, 1).toString() + QLatin1Char('|') +
                                cuentas.at(i, 2).toString(),
                            n);
        }
        ruta = RutaArchivoRech(carpeta, rbd->cuerpo, 24);
        QStringList lineas;
        for (int fila = 1; !cursos.eof(); cursos.moveNext(), ++fila) {
            const QString codEns = cursos["cod_ens"].toString();
            const QString numGra = cursos["num_gra"].toString();
            const QString letCur = cursos["let_cur"].toString();
            const QString simple = cursos["IND_CUR_SIM_COM"].toString().trimmed();
            const common::PartesRol profesor = partesRol(cursos["rut_prof"].toString(), QStringLiteral("RUT del profesor jefe"), fila);
            QStringList campos{QStringLiteral("24"), rbd->cuerpo, rbd->digito, codEns, codigoGradoRech(codEns, numGra),
                               letCur, agno, cursos["cod_jor"].toString(), simple.isEmpty() ? QStringLiteral("0") : simple};
            // A course without students has no group in cuentas, so it takes five zeros; fewer
            // would shift the teacher's fields that follow.
            campos << porCurso.value(codEns + QLatin1Char('|') + numGra + QLatin1Char('|') + letCur,
                                     QStringList(5, QStringLiteral("0")));
            campos << common::RellenaCeros(profesor.cuerpo, 8) << profesor.digito << cursos["ape1_prof"].toString()
                   << cursos["ape2_prof"].toString() << cursos["noms_prof"].toString();
            lineas << common::LineaMinisterio(campos);
        }
        return lineas;
    });
}

SalidaArchivoRech CreaArchivoEstudiantesCursos(const QString& agno, const QString& carpeta, platform::Connection& cn,
                                               const ResumenRech& resumen)
{
    return escribeArchivoRech(resumen, [&](std::optional<FallaRech>& falla, QString& ruta) {
        QString error;
        const auto rbd = partesRbd(primerRbd(cn), error);
        RecordSet rs = cn.query(QStringLiteral("SELECT a.ci_alu, a.cod_ens, a.num_gra, a.let_cur, a.ind_rep, a.ind_alu_int, "
                                               "a.ind_gru_dif FROM matriculas m JOIN alu_x_cur a ON a.ci_alu = m.ci_alu WHERE ") +
                                    kMatriculaInicialRech + QStringLiteral(" ORDER BY a.ci_alu, a.id"),
                                parametrosMatriculaInicial(agno));
        // This counts course rows and not students: a student with two qualifying rows has two
        // lines here but one in file 23, so the two totals may differ.
        resumen(QStringLiteral("Estudiantes de los cursos ") + QString::number(rs.recordCount()));
        if (rs.isEmpty()) {
            falla = faltanRegistrosRech(QStringLiteral("No se encuentran registros de Alumnos por Curso."));
            return QStringList();
        }
        if (!rbd) {
            falla = fallaDatoRech(error);
            return QStringList();
        }
        ruta = RutaArchivoRech(carpeta, rbd->cuerpo, 25);
        QStringList lineas;
        for (int fila = 1; !rs.eof(); rs.moveNext(), ++fila) {
            const QString codEns = rs["cod_ens"].toString();
            const common::PartesRol r = partesRol(rs["ci_alu"].toString(), QStringLiteral("RUN del alumno"), fila);
            // The three indicators go out as stored, without indicadorRech, and the last six
            // fields are constants that no query supplies; a line has 18 fields.
            lineas << common::LineaMinisterio({QStringLiteral("25"), rbd->cuerpo, rbd->digito, codEns,
                                               codigoGradoRech(codEns, rs["num_gra"].toString()), rs["let_cur"].toString(),
                                               agno, r.cuerpo, r.digito, rs["ind_rep"].toString(),
                                               rs["ind_alu_int"].toString(), rs["ind_gru_dif"].toString(),
                                               QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("2"),
                                               QStringLiteral("2"), QStringLiteral("2"), QStringLiteral("2")});
        }
        return lineas;
    });
}

void ReparaIndicadoresRech(platform::Connection& cn, const ResumenRech& resumen)
{
    using data::IndicadorCurso;
    using data::IndicadorPostulante;
    // Each repair returns a count that linea puts after its label. A DbError is not caught here:
    // the repairs after it are skipped and CorreRegistroEstudiantes reports it.
    const auto linea = [&](const char* etiqueta, qint64 filas) { resumen(QString::fromUtf8(etiqueta) + QString::number(filas)); };
    linea("Marcas de Repitentes Faltantes: ", data::MarcaRepitentesFaltantes(cn));
    linea("Ind. Rut Extranjero nulo reparados ", data::ReparaIndicadorPostulante(IndicadorPostulante::RutExtranjero, cn));
    linea("Ind. Emabarazo nulo reparados ", data::ReparaIndicadorPostulante(IndicadorPostulante::Embarazo, cn));
    linea("Ind. Etnia Originaria nulo reparados ", data::ReparaIndicadorPostulante(IndicadorPostulante::Indigena, cn));
    linea("Ind. JUNAEB nulo reparados ", data::ReparaIndicadorCurso(IndicadorCurso::Junaeb, cn));
    linea("Ind. Chile Solidario nulo reparados ", data::ReparaIndicadorCurso(IndicadorCurso::ChileSolidario, cn));
    linea("Ind. Integrado nulo reparados ", data::ReparaIndicadorCurso(IndicadorCurso::Integrado, cn));
    linea("Ind. Grupo Diferencial nulo reparados ", data::ReparaIndicadorCurso(IndicadorCurso::GrupoDiferencial, cn));
    linea("Ind. Repitencia nulo reparados ", data::ReparaIndicadorCurso(IndicadorCurso::Repitencia, cn));
}

void CopiaMarcasRech(platform::Connection& cn)
{
    // The year comes from the RechAgnoMarcas setting and not from the year being run, so choosing
    // another school year does not change which marks are copied.
    const int agno = common::AjusteEnteroCfg("RechAgnoMarcas", 2008, 1900, 9999, cn);
    for (const auto i : {data::IndicadorCurso::Junaeb, data::IndicadorCurso::ChileSolidario, data::IndicadorCurso::Integrado,
                         data::IndicadorCurso::GrupoDiferencial})
        data::CopiaMarcaPostulante(i, agno, cn);
}

ResultadoRech CorreRegistroEstudiantes(const QString& agnoElegido, const QString& carpeta, platform::Connection& cn,
                                       const ResumenRech& resumen, const std::function<void(int)>& avance)
{
    ResultadoRech r;
    const QString agno = agnoElegido.trimmed();
    // The empty year is refused before anything else because the next steps already write to the
    // database.
    if (agno.isEmpty()) {
        r.avisos.push_back({QStringLiteral("Seleccione año escolar")});
        return r;
    }
    resumen(QStringLiteral("*** Proceso Matricula Inicial ") + agno + QStringLiteral(" - RECH ***"));
    resumen(QString());
    // Repairs and copied marks come before the writers because the student files read indicators.
    // A database failure here ends the run before a file is written, with its message both in the
    // summary and in a box.
    try {
        ReparaIndicadoresRech(cn, resumen);
        resumen(QString());
        resumen(QStringLiteral("Archivo 1 - Datos del Establecimiento."));
        CopiaMarcasRech(cn);
    } catch (const platform::DbError& e) {
        resumen(e.message());
        r.avisos.push_back({e.message(), QStringLiteral("Fallo"), platform::Icon::Critical});
        return r;
    }
    using Escritor = SalidaArchivoRech (*)(const QString&, const QString&, platform::Connection&, const ResumenRech&);
    // One function-pointer type serves the five writers, so a new writer must take these same four
    // parameters even if it has no use for the year.
    struct PasoRech {
        Escritor escritor;
        const char* encabezado;
        const char* falla;
    };
    // The order of the rows is the order of writing and gives the numbers used in the messages; a
    // sixth row also needs both limits of 5 in the loop raised.
    static const PasoRech pasos[] = {
        {&CreaArchivoEstablecimiento, "Archivo 1 - Datos del Establecimiento.", "*Fallo en Creación de Archivo 1*"},
        {&CreaArchivoUnidadesEducativas, "Archivo 2 - Datos de las Unidades Educativas.", "*Fallo en Creación de Archivo 2*"},
        {&CreaArchivoNominaEstudiantes, "Archivo 3 - Nómina de Estudiantes en Matricula Inicial.",
         "Fallo en Creación de Archivo 3"},
        {&CreaArchivoCursos, "Archivo 4 - Datos de los Cursos.", "Fallo en Creación de Archivo 4"},
        {&CreaArchivoEstudiantesCursos, "Archivo 5 - Estudientes de los Cursos.", "Fallo en Creación de Archivo 5"},
    };
    for (int k = 1; k <= 5; ++k) {
        // k counts from 1 and the table from 0, so pasos[k - 1] is the current step and pasos[k]
        // the next one.
        const PasoRech& paso = pasos[k - 1];
        const SalidaArchivoRech salida = paso.escritor(agno, carpeta, cn, resumen);
        // The first failure ends the run, with the cause first in avisos and the numbered message
        // after it. If file 3 fails, files 1 and 2 stay in the folder and archivosCreados is 2.
        if (!salida.creado) {
            r.avisos.push_back(salida.aviso);
            r.avisos.push_back({QStringLiteral("Fallo en Creación de Archivo ") + QString::number(k), QStringLiteral("Fallo"),
                                platform::Icon::Warning});
            resumen(QString::fromUtf8(paso.falla));
            return r;
        }
        r.archivosCreados = k;
        // avance may be left empty, and calling an empty std::function throws; resumen is called
        // without such a test, so it must be set.
        if (avance)
            avance(k);
        resumen(QStringLiteral("*CREADO*"));
        resumen(QString());
        // The heading of file 1 was told before the marks were copied, so each pass announces the
        // following file; the test keeps the last pass from reading beyond the table.
        if (k < 5)
            resumen(QString::fromUtf8(pasos[k].encabezado));
    }
    resumen(QStringLiteral("*** FIN DEL PROCESO ***"));
    r.avisos.push_back({QStringLiteral("Fin del Proceso")});
    return r;
}

}  // namespace kalmeo::students
