/*
 * Runs a batch of report cards: checks the request, chooses the layout, reads the students course
 * by course and draws each card into a recording. Each finished recording goes as one job to a
 * destination, which writes a PDF or replays it on a real printer. The recording is installed as
 * the program's printer while the run lasts, because the layouts draw on whatever printer is
 * installed. It is cleared after each job so that the next starts empty.
 */
#include "academic/ui/boletines_corrida.h"

#include "academic/ui/boletin_tol.h"
#include "common/lookups.h"
#include "common/login_state.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/printing/printer_surface.h"
#include "platform/ui/printing/recording_surface.h"
#include "platform/ui/report/report_viewer.h"

#include <QDir>
#include <QFileInfo>

namespace kalmeo::academic {

using platform::Icon;
using platform::RecordingSurface;

DestinoPdf::DestinoPdf(QString carpeta) : carpeta_(std::move(carpeta)) {}

void DestinoPdf::trabajo(const RecordingSurface& paginas)
{
    QDir().mkpath(carpeta_);
    const QDir dir(carpeta_);
    // A new file per job: one student's card must never replace the previous one's.
    int n = 1;
    // Takes the first free number: with 001 and 002 in the folder the job becomes 003. Numbers are
    // padded to three digits and simply grow longer after 999.
    QString ruta;
    do
        ruta = dir.filePath(QStringLiteral("Informe de notas %1.pdf").arg(n++, 3, 10, QLatin1Char('0')));
    while (QFileInfo::exists(ruta));
    // The PDF is made from a copy, since the run clears its own recording as soon as the job is
    // delivered.
    auto copia = std::make_shared<RecordingSurface>(paginas.margin());
    paginas.replay(*copia);
    platform::report::recordedPages(copia)->writePdf(ruta);
    archivos_ << ruta;
}

void DestinoImpresora::trabajo(const RecordingSurface& paginas)
{
    platform::PrinterSurface impresora(nombre_);
    paginas.replay(impresora);
}

namespace {

// Installs the recording as the program's printer for as long as the run draws.
class ComoImpresora {
public:
    // Remembers the previous printer, and the destructor puts it back on each way out of the run,
    // early returns included.
    explicit ComoImpresora(platform::DrawingSurface& s) : anterior_(platform::setPrinter(&s)) {}
    ~ComoImpresora() { platform::setPrinter(anterior_); }

private:
    platform::DrawingSurface* anterior_;
};

void aviso(const QString& texto)
{
    platform::msgBox(texto);
}

}  // namespace

ResultadoBoletines GeneraBoletines(const PedidoBoletines& p, RecordingSurface& sup, DestinoBoletines& destino,
                                   platform::Connection& cn, const AvanceBoletines& avance)
{
    ResultadoBoletines res;
    const bool individual = p.corrida == Corrida::Individual;
    // An individual run needs a student, a general run a level and at least one course. The check
    // comes before the recording is touched, so a refused request leaves it as it was.
    if (p.impresora.isEmpty() || p.fuente.isEmpty() || p.periodo.isEmpty() ||
        (individual ? p.rut.isEmpty() : (p.ensenanzaGeneral.isEmpty() || p.cursos.empty()))) {
        aviso(QStringLiteral("Faltan campos esenciales"));
        return res;
    }
    ComoImpresora instalada(sup);
    sup.clear();
    sup.setFontName(p.fuente);
    sup.setPaperSize(p.oficio ? platform::PaperSize::Legal : platform::PaperSize::Letter);

    const QString descripcion = individual ? p.ensenanza : p.ensenanzaGeneral;
    const QString codEns = common::TraeDato(QStringLiteral("codigos_ensenanza"), QStringLiteral("cod_ens"),
                                            QStringLiteral("des_ens = ?"), {descripcion}, cn);
    const QString campus = common::TraeDato(QStringLiteral("cfg"), QStringLiteral("valor"),
                                            QStringLiteral("param = 'CODVQ'"), {}, cn);
    const bool anual = p.codPeriodo == kCodigoAnual;
    const int anno = static_cast<int>(ValorNumero(p.anno));
    const EncabezadoBoletin encabezado{p.periodo, p.anno, p.logo};

    // Grade and letter vary per course; the rest comes from the request and is the same for the
    // whole run.
    auto cursoDe = [&](const QString& grado, const QString& letra) {
        return CursoBoletin{codEns, grado, letra, descripcion, anno, common::loginState().AnnoActual, p.codPeriodo};
    };
    auto terminaTrabajo = [&] {
        sup.endDoc();
        // A recording without pages is not delivered or counted, but it is still cleared for the
        // next job.
        if (sup.pageCount() > 0) {
            destino.trabajo(sup);
            ++res.trabajos;
        }
        sup.clear();
    };
    // Header and footer are common to both families drawn here; only the body differs. The order
    // matters because the three parts draw on the same recording.
    auto tarjeta = [&](FamiliaBoletin familia, const AlumnoBoletin& alumno, const CursoBoletin& curso,
                       const PieBoletin& pie) {
        Imprimeencabezadopant_tol(encabezado);
        if (familia == FamiliaBoletin::Qna)
            Imprimenotasalumnopant_qna(alumno, curso);
        else
            Imprimenotasalumnopant_tol(alumno, curso);
        imprimepiepant_tol(pie);
        ++res.tarjetas;
    };
    auto noDisponible = [] {
        aviso(QStringLiteral("El informe de notas de este colegio para el período elegido aún no está disponible "
                             "en esta versión de Kalmeo."));
    };

    if (individual) {
        const CursoBoletin curso = cursoDe(p.grado, p.letra);
        // Stops before a format is chosen or a student read, since a course without subjects has
        // no grades to print.
        if (AsignaturasAsignadas(curso, cn) <= 0) {
            aviso(QStringLiteral("No se encontraron asignaturas asociadas al curso ") + p.grado + QLatin1Char(' ') +
                  p.letra + QLatin1Char(' ') + p.ensenanza);
            return res;
        }
        const FormatoBoletin f =
                EligeFormatoBoletin({Corrida::Individual, anual, campus, codEns, p.grado, anno});
        if (!FamiliaImprime(f.familia)) {
            noDisponible();
            return res;
        }
        sup.setOrientation(platform::Orientation::Portrait);
        // The course average takes in all students for the Qna family and only active ones for the
        // others.
        const CursoLeido leido =
                LeeBoletinesCurso(curso, {p.rut},
                                  f.familia == FamiliaBoletin::Qna ? PromedioCurso::Todos : PromedioCurso::SoloActivos,
                                  cn);
        tarjeta(f.familia, leido.alumnos.front(), curso, leido.pie);
        terminaTrabajo();
        return res;
    }

    const FormatoBoletin f = EligeFormatoBoletin({Corrida::General, anual, campus, codEns, QString(), anno});
    // The format is chosen once for the whole run with an empty grade, so it cannot differ between
    // courses.
    if (f.familia == FamiliaBoletin::Tol && !anual) {
        // One print job per student, always on letter paper.
        sup.setPaperSize(platform::PaperSize::Letter);
        sup.setOrientation(platform::Orientation::Portrait);
        for (std::size_t i = 0; i < p.cursos.size(); ++i) {
            const CursoBoletin curso = cursoDe(p.cursos[i].grado, p.cursos[i].letra);
            // The progress callback is optional and is called before the course is read, so the
            // user sees the name during the wait.
            if (avance.curso)
                avance.curso(curso.grado + QLatin1Char(' ') + curso.letra);
            const QStringList ruts = AlumnosDelCurso(curso, true, cn);
            const CursoLeido leido = LeeBoletinesCurso(curso, ruts, PromedioCurso::SoloActivos, cn);
            for (const AlumnoBoletin& alumno : leido.alumnos) {
                tarjeta(FamiliaBoletin::Tol, alumno, curso, leido.pie);
                // Ending the job inside the loop gives each student a separate one: 30 students
                // with drawn pages make 30 jobs.
                terminaTrabajo();
            }
        }
        return res;
    }
    // The remaining rows of the table (default, QRC001, formative and final cards) are drawn by
    // layouts not built yet: the run says so rather than print empty pages.
    noDisponible();
    return res;
}

}  // namespace kalmeo::academic
