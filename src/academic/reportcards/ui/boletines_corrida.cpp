#include "academic/reportcards/ui/boletines_corrida.h"

#include "academic/reportcards/ui/boletin_final.h"
#include "academic/reportcards/ui/boletin_tol.h"
#include "common/lookups.h"
#include "common/login_state.h"
#include "platform/paths.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/printing/printer_surface.h"
#include "platform/ui/printing/recording_surface.h"

namespace kalmeo::academic {

using platform::Icon;
using platform::RecordingSurface;

void DestinoVistaPrevia::trabajo(const RecordingSurface& paginas)
{
    if (!paginas_)
        paginas_ = std::make_shared<RecordingSurface>(paginas.margin());
    paginas.replay(*paginas_);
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
    EncabezadoBoletin encabezado{p.periodo, p.anno, p.logo};
    const int annoTrimestral = common::AjusteEnteroCfg("BoletinAnnoTrimestral", 2021, 1990, 2100, cn);
    QString logo = p.logo;

    auto cursoDe = [&](const QString& grado, const QString& letra) {
        CursoBoletin c{codEns, grado, letra, descripcion, anno, common::loginState().AnnoActual, p.codPeriodo};
        c.campus = campus;
        c.periodo = p.periodo;
        c.informeFinal = p.informeFinal;
        c.annoTrimestral = annoTrimestral;
        c.logo = logo;
        c.sinLineasVerticales = p.sinLineasVerticales;
        return c;
    };
    // The messages of the drawings after a job (cards too long for the sheet), each once.
    auto avisosDibujos = [] {
        QStringList vistos;
        for (auto& [familia, d] : dibujosBoletin())
            if (d.alTerminar) {
                const QString t = d.alTerminar();
                if (!t.isEmpty() && !vistos.contains(t)) {
                    vistos << t;
                    aviso(t);
                }
            }
    };
    auto preparaCurso = [&](FamiliaBoletin familia, CursoBoletin& curso, const QStringList& ruts) {
        curso.familia = familia;
        const auto it = dibujosBoletin().find(familia);
        if (it != dibujosBoletin().end() && it->second.preparaCurso)
            it->second.preparaCurso(curso, ruts, cn);
    };
    // A failed query or printer fault while the workshop-family cards draw: the job is abandoned
    // (nothing half drawn goes out) and the failure shown once, naming where it stopped.
    auto abandona = [&](const QString& rut, const CursoBoletin& curso, const std::exception& e) {
        sup.clear();
        QString donde = QStringLiteral("el curso ") + curso.grado + QLatin1Char(' ') + curso.letra;
        if (!rut.isEmpty())
            donde = QStringLiteral("el alumno ") + rut + QStringLiteral(" (") + curso.grado + QLatin1Char(' ') +
                    curso.letra + QLatin1Char(')');
        avisosDibujos();
        platform::msgBox(QStringLiteral("No se imprimió ningún informe: la impresión se detuvo en ") + donde +
                                 QStringLiteral(".\n") + QString::fromUtf8(e.what()),
                         Icon::Critical, QStringLiteral("Informe de notas"));
    };
    // A run that prints the crest first refreshes its local copy from the logo share.
    auto copiaEscudo = [&](FamiliaBoletin familia) {
        const auto it = dibujosBoletin().find(familia);
        if (it == dibujosBoletin().end() || !it->second.conEscudo)
            return;
        const QString recurso = common::TraeDato(QStringLiteral("cfg"), QStringLiteral("valor"),
                                                 QStringLiteral("param = 'BoletinRutaLogos'"), {}, cn);
        const QString copia = CopiaLogoLocal(recurso, platform::systemFolder());
        if (!copia.isEmpty())
            logo = copia;
    };
    auto terminaTrabajo = [&] {
        sup.endDoc();
        if (sup.pageCount() > 0) {
            destino.trabajo(sup);
            ++res.trabajos;
        }
        sup.clear();
    };
    auto tarjeta = [&](FamiliaBoletin familia, const AlumnoBoletin& alumno, const CursoBoletin& curso,
                       const PieBoletin& pie) {
        // The school block is read for the first card and kept for the others; a read that fails
        // leaves the cards to try it each, a header never stopping its card.
        if (!encabezado.establecimiento) {
            try {
                encabezado.establecimiento = common::LeeDatosEstablecimiento(cn);
            } catch (const platform::DbError&) {
            }
        }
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
    auto dibujable = [](FamiliaBoletin familia) {
        return FamiliaImprime(familia) || dibujosBoletin().count(familia) > 0;
    };
    // A card of a family drawn by its own layout: one page, or two with a new page between them.
    auto tarjetaOtra = [&](FamiliaBoletin familia, const QString& rut, const CursoBoletin& curso) {
        const DibujoBoletin& d = dibujosBoletin().at(familia);
        const int paginas = DosPaginas(familia) ? 2 : 1;
        for (int pagina = 0; pagina < paginas; ++pagina) {
            if (pagina > 0)
                sup.newPage();
            const TarjetaBoletin t{rut, curso, pagina};
            if (d.encabezado)
                d.encabezado(t);
            const int posicion = d.cuerpo ? d.cuerpo(t) : 0;
            if (d.pie)
                d.pie(t, posicion);
        }
        ++res.tarjetas;
    };
    auto barras = [&](int curso, int maxCurso, int total, int maxTotal) {
        if (avance.barraCurso)
            avance.barraCurso(curso, maxCurso);
        if (avance.barraTotal)
            avance.barraTotal(total, maxTotal);
    };
    auto orienta = [&](const FormatoBoletin& f) {
        sup.setOrientation(f.orientacion == OrientacionBoletin::Horizontal ? platform::Orientation::Landscape
                                                                           : platform::Orientation::Portrait);
    };

    if (individual) {
        const CursoBoletin curso = cursoDe(p.grado, p.letra);
        if (AsignaturasAsignadas(curso, cn) <= 0) {
            aviso(QStringLiteral("No se encontraron asignaturas asociadas al curso ") + p.grado + QLatin1Char(' ') +
                  p.letra + QLatin1Char(' ') + p.ensenanza);
            return res;
        }
        const FormatoBoletin f =
                EligeFormatoBoletin({Corrida::Individual, anual, campus, codEns, p.grado, anno, annoTrimestral});
        if (!dibujable(f.familia)) {
            noDisponible();
            return res;
        }
        orienta(f);
        if (FamiliaImprime(f.familia)) {
            const CursoLeido leido = LeeBoletinesCurso(
                    curso, {p.rut}, f.familia == FamiliaBoletin::Qna ? PromedioCurso::Todos : PromedioCurso::SoloActivos,
                    cn);
            tarjeta(f.familia, leido.alumnos.front(), curso, leido.pie);
        } else {
            copiaEscudo(f.familia);
            CursoBoletin deFamilia = cursoDe(p.grado, p.letra);
            try {
                preparaCurso(f.familia, deFamilia, {p.rut});
                tarjetaOtra(f.familia, p.rut, deFamilia);
            } catch (const std::exception& e) {
                abandona(p.rut, deFamilia, e);
                return res;
            }
        }
        terminaTrabajo();
        avisosDibujos();
        if (anual) {
            aviso(QStringLiteral("Proceso de impresión OK"));
            barras(0, 1, 0, 1);
        }
        return res;
    }

    // The layout of a general run depends on the grade only at QRC001: each course chooses its own.
    auto formatoDe = [&](const QString& grado) {
        return EligeFormatoBoletin({Corrida::General, anual, campus, codEns, grado, anno, annoTrimestral});
    };
    for (const CursoPedido& c : p.cursos)
        if (!dibujable(formatoDe(c.grado).familia)) {
            noDisponible();
            return res;
        }
    const FormatoBoletin f = formatoDe(p.cursos.front().grado);

    if (f.familia == FamiliaBoletin::Tol || f.familia == FamiliaBoletin::FinalPonderado) {
        // Branches A and B: one print job per student, always on letter paper, only students with a
        // `postulantes` row.
        sup.setPaperSize(platform::PaperSize::Letter);
        const bool final = f.familia == FamiliaBoletin::FinalPonderado;
        // The whole run's bar of the annual cards counts the students as the run begins; each
        // course's cards are of the students it has when its turn comes, read just before its
        // grades, so that one moved or withdrawn meanwhile gets no empty card in the course he left.
        int total = 0;
        if (final)
            for (const CursoPedido& c : p.cursos)
                total += static_cast<int>(AlumnosDelCurso(cursoDe(c.grado, c.letra), true, cn).size());
        int hechos = 0;
        if (final)
            barras(0, total, 0, 1);
        for (std::size_t i = 0; i < p.cursos.size(); ++i) {
            const CursoBoletin curso = cursoDe(p.cursos[i].grado, p.cursos[i].letra);
            if (avance.curso)
                avance.curso(curso.grado + QLatin1Char(' ') + curso.letra);
            const QStringList ruts = AlumnosDelCurso(curso, true, cn);
            if (final)
                total = std::max(total, hechos + static_cast<int>(ruts.size()));
            int enCurso = 0;
            if (!final)
                barras(0, static_cast<int>(ruts.size()), 0, 1);
            if (final) {
                CursoBoletin deFamilia = curso;
                QString rutEnCurso;
                try {
                    preparaCurso(f.familia, deFamilia, ruts);
                    for (const QString& rut : ruts) {
                        rutEnCurso = rut;
                        orienta(f);
                        tarjetaOtra(f.familia, rut, deFamilia);
                        terminaTrabajo();
                        barras(++hechos, total, 0, 1);
                    }
                } catch (const std::exception& e) {
                    abandona(rutEnCurso, deFamilia, e);
                    return res;
                }
                continue;
            }
            orienta(f);
            const CursoLeido leido = LeeBoletinesCurso(curso, ruts, PromedioCurso::SoloActivos, cn);
            for (const AlumnoBoletin& alumno : leido.alumnos) {
                tarjeta(FamiliaBoletin::Tol, alumno, curso, leido.pie);
                terminaTrabajo();
                barras(++enCurso, static_cast<int>(ruts.size()), 0, 1);
            }
        }
        if (final) {
            avisosDibujos();
            aviso(QString::number(hechos));
        }
        return res;
    }

    // Branch C: one print job for every course, each student on a page of their own.
    int trabajoTotal = 0;
    std::vector<QStringList> alumnos;
    std::vector<int> asignaturas;
    {
        std::vector<CursoBoletin> pedidos;
        for (const CursoPedido& c : p.cursos)
            pedidos.push_back(cursoDe(c.grado, c.letra));
        for (AlumnosYAsignaturas& a : AlumnosYAsignaturasDeCursos(pedidos, cn)) {
            alumnos.push_back(std::move(a.ruts));
            asignaturas.push_back(a.asignaturas);
            trabajoTotal += static_cast<int>(alumnos.back().size()) * asignaturas.back();
        }
    }
    for (const CursoPedido& c : p.cursos)
        copiaEscudo(formatoDe(c.grado).familia);
    // What the cards of each layout read alike whatever their course, once for all its courses.
    std::map<FamiliaBoletin, std::pair<std::size_t, QStringList>> porFamilia;  // first course, students
    for (std::size_t i = 0; i < p.cursos.size(); ++i)
        if (!alumnos[i].isEmpty() && asignaturas[i] > 0) {
            auto& [primero, ruts] = porFamilia.try_emplace(formatoDe(p.cursos[i].grado).familia, i, QStringList())
                                            .first->second;
            ruts += alumnos[i];
        }
    for (const auto& [familia, deFamilia] : porFamilia) {
        const auto it = dibujosBoletin().find(familia);
        if (it == dibujosBoletin().end() || !it->second.preparaCorrida)
            continue;
        CursoBoletin primero = cursoDe(p.cursos[deFamilia.first].grado, p.cursos[deFamilia.first].letra);
        primero.familia = familia;
        try {
            it->second.preparaCorrida(primero, deFamilia.second, cn);
        } catch (const std::exception& e) {
            abandona(QString(), primero, e);
            return res;
        }
    }
    int hecho = 0;
    barras(0, 1, 0, trabajoTotal);
    orienta(f);  // every family of a run shares it: final cards landscape, period cards portrait
    bool primera = true;
    for (std::size_t i = 0; i < p.cursos.size(); ++i) {
        CursoBoletin curso = cursoDe(p.cursos[i].grado, p.cursos[i].letra);
        const FormatoBoletin fc = formatoDe(curso.grado);
        barras(0, 1, hecho, trabajoTotal);
        if (avance.seleccion)
            avance.seleccion(i, true);
        if (avance.curso)
            avance.curso(curso.grado + QLatin1Char(' ') + curso.letra);
        // The course's students as its turn comes (the run's first read sized the bar and the
        // shared reads): one moved or withdrawn since gets no card here, one moved in gets his.
        if (AlumnosYAsignaturas a = AlumnosYAsignaturasDelCurso(curso, cn); a.ruts.isEmpty()) {
            alumnos[i].clear();
        } else {
            alumnos[i] = std::move(a.ruts);
            asignaturas[i] = a.asignaturas;
        }
        trabajoTotal = std::max(trabajoTotal, hecho + static_cast<int>(alumnos[i].size()) * asignaturas[i]);
        const QString sufijo = curso.grado + QLatin1Char(' ') + curso.letra + QLatin1Char(' ') + p.ensenanzaGeneral;
        if (alumnos[i].isEmpty()) {
            aviso(QStringLiteral("No se encontraron alumnos en el curso ") + sufijo);
        } else if (asignaturas[i] <= 0) {
            aviso(QStringLiteral("No se encontraron asignaturas asociadas al curso ") + sufijo);
        } else {
            const int maximo = static_cast<int>(alumnos[i].size()) * asignaturas[i];
            int enCurso = 0;
            barras(0, maximo, hecho, trabajoTotal);
            QString rutEnCurso;  // the card being drawn when a failure stops the run
            try {
                preparaCurso(fc.familia, curso, alumnos[i]);
                for (const QString& rut : alumnos[i]) {
                    // A new page before each student but the first, so that no blank page trails.
                    if (!primera)
                        sup.newPage();
                    primera = false;
                    rutEnCurso = rut;
                    tarjetaOtra(fc.familia, rut, curso);
                    if (avance.paginas)
                        avance.paginas(sup.page());
                    enCurso += asignaturas[i];
                    hecho += asignaturas[i];
                    barras(enCurso, maximo, hecho, trabajoTotal);
                }
            } catch (const std::exception& e) {
                abandona(rutEnCurso, curso, e);
                return res;
            }
        }
        if (avance.seleccion)
            avance.seleccion(i, false);
    }
    terminaTrabajo();
    avisosDibujos();
    aviso(QStringLiteral("Proceso OK"));
    barras(0, 1, 0, 1);
    return res;
}

std::map<FamiliaBoletin, DibujoBoletin>& dibujosBoletin()
{
    static std::map<FamiliaBoletin, DibujoBoletin> dibujos = [] {
        std::map<FamiliaBoletin, DibujoBoletin> m;
        RegistraBoletinesTaller(m);
        RegistraBoletinesFinal(m);
        return m;
    }();
    return dibujos;
}

}  // namespace kalmeo::academic
