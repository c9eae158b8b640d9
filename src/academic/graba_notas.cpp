/*
 * Guards, saves and closes the grades of one subject. RechazoBoton and ValidaSeleccion are gates
 * that answer with a message or with nothing. GrabaCalificaciones then reads the whole grid into
 * lists, writes them in one transaction, and only after the commit brings the loaded copy and the
 * grid up to date. Averages it refuses are collected as texts, which AvisoRechazos folds into one
 * message. The functions return their messages instead of showing them, so no dialog waits on the
 * user while a transaction is open.
 */
#include "academic/graba_notas.h"

#include "common/cursos.h"
#include "data/bitacoras.h"
#include "data/notas.h"
#include "data/promedios.h"

#include <vector>

namespace kalmeo::academic {

using platform::Icon;
using platform::MessageRequest;

namespace {

constexpr int kRechazosMostrados = 25;

// Begins with an empty line, so that it can be appended straight to the sentence of a refusal.
QString pie(const QString& alumno, const QString& sector, const QString& asignatura)
{
    return QStringLiteral("\n\nAlumno ") + alumno + QStringLiteral("\nSector ") + sector +
           QStringLiteral("\nSubsector ") + asignatura;
}

}  // namespace

// The order of the tests decides which control gets the focus: with both grade and subject empty,
// only "Cmb_Grado" is reported.
std::optional<FalloNotas> ValidaSeleccion(const FormularioNotas& f)
{
    const QString falta = QStringLiteral("Falta información requerida.");
    if (f.ensenanza.isEmpty())
        return FalloNotas{falta, QStringLiteral("Cmb_Cod_ens")};
    if (f.grado.isEmpty())
        return FalloNotas{falta, QStringLiteral("Cmb_Grado")};
    if (f.letra.isEmpty())
        return FalloNotas{falta, QStringLiteral("Cmb_Let_Cur")};
    // A sector text alone is not enough. It counts as missing until sectorElegido is set as well.
    if (!f.sectorElegido || f.sector.isEmpty())
        return FalloNotas{falta, QStringLiteral("Cmb_Sector")};
    if (f.asignatura.isEmpty())
        return FalloNotas{falta, QStringLiteral("Cmb_Asi")};
    return std::nullopt;
}

std::optional<MessageRequest> RechazoBoton(const QString& campus, const FormularioNotas& f,
                                           const AsignaturaCargada* cargada)
{
    // The null test has to stay ahead of the code below, which dereferences cargada.
    if (f.asignatura.isEmpty() || !cargada) {
        MessageRequest m;
        m.text = QStringLiteral("No es posible ingresar notas si no ha seleccionado el subsector correspondiente, por "
                                "favor intentar nuevamente.");
        m.icon = Icon::Information;
        return m;
    }
    // The campus policy is applied to the key of the loaded subject and not to the selectors in f,
    // because the loaded key is the one the save writes under.
    const SeleccionNotas s{cargada->clave.codEns, cargada->clave.numGra, cargada->clave.agno, cargada->clave.codSec,
                           cargada->clave.codAsi};
    if (const std::optional<QString> rechazo = RechazoGrabacion(PoliticaDe(campus), s)) {
        MessageRequest m;
        m.text = *rechazo;
        m.icon = Icon::Information;
        return m;
    }
    return std::nullopt;
}

// Here p counts from 0 and is shown from 1: p = 0 with 72 tenths reads "P1 7.2". The footer is
// added after the arg calls, so a percent sign in a name is never taken for a placeholder.
QString RechazoPeriodo(int p, int decimas, const QString& alumno, const QString& sector, const QString& asignatura)
{
    return QStringLiteral("El promedio de período P%1 %2 NO es válido. No será guardado")
               .arg(p + 1)
               .arg(DecimalDeDecimas(decimas)) +
           pie(alumno, sector, asignatura);
}

QString RechazoGeneral(int decimas, const QString& alumno, const QString& sector, const QString& asignatura)
{
    return QStringLiteral("El promedio de los períodos PG%1 NO es válido. No será guardado")
               .arg(DecimalDeDecimas(decimas)) +
           pie(alumno, sector, asignatura);
}

QString RechazoFinal(int decimas, const QString& alumno, const QString& sector, const QString& asignatura)
{
    return QStringLiteral("La calificación fial NF %1 NO es válida. No será guardada").arg(DecimalDeDecimas(decimas)) +
           pie(alumno, sector, asignatura);
}

std::optional<MessageRequest> AvisoRechazos(const QStringList& rechazos)
{
    if (rechazos.isEmpty())
        return std::nullopt;
    // With 40 refusals the first 25 are shown, followed by a line that counts the other 15.
    QStringList mostrados = rechazos.mid(0, kRechazosMostrados);
    if (rechazos.size() > kRechazosMostrados)
        mostrados
            << QStringLiteral("... y %1 promedios más que no son válidos.").arg(rechazos.size() - kRechazosMostrados);
    MessageRequest m;
    m.text = mostrados.join(QStringLiteral("\n\n"));
    return m;
}

// The trim matters when the year is empty, as the text would then end in the blank after "año".
QString DetalleModificacion(const AsignaturaCargada& c)
{
    return (QStringLiteral("Se han modificado las notas del subsector ") + c.nomAsi +
            QStringLiteral(" que pertenece al sector ") + c.nomSec + QStringLiteral(" para el curso ") +
            common::TextoCurso(c.curso.numGra, c.curso.letra, c.curso.codEns) + QStringLiteral(" del año ") +
            c.curso.anno)
        .trimmed();
}

// Both grilla and cargada must describe the same subject: values come from the grid, while the
// question of what is already stored is answered from cargada.
ResultadoGrabacion GrabaCalificaciones(GrillaNotas& grilla, AsignaturaCargada& cargada, const QString& rutJefe,
                                       const std::function<void(int)>& paso, platform::Connection& cn)
{
    const DisenoNotas& d = grilla.diseno();
    ResultadoGrabacion r;
    std::vector<data::FilaNota> editadas, faltantes;
    std::vector<data::FilaPromedio> promedios, promediosFaltantes;
    bool hayBloques = false;

    // An average above 7,0 (possible only with percentages over 100) is stored as "no average".
    const auto enRango = [&](std::optional<int> v, const std::function<QString(int)>& rechazo) {
        // A missing average and a refused one both become 0, but only the refused one leaves a
        // text: 72 tenths adds a refusal, an empty average does not.
        if (!v)
            return 0;
        if (*v > kNotaMaxima) {
            r.rechazos << rechazo(*v);
            return 0;
        }
        return *v;
    };

    // Student rows start at 1, so row 0 is skipped.
    for (int fila = 1; fila < grilla.filas(); ++fila) {
        const QString& ciAlu = grilla.alumno(fila).ciAlu;
        for (int p = 0; p < d.numPeriodos(); ++p) {
            for (int e = 0; e < d.numEvaluaciones(); ++e) {
                // Set before the skip below, so that a grid whose blocks are all stored and
                // unedited can still be told from one without blocks.
                hayBloques = true;
                const bool existe = cargada.guardadas.existe(ciAlu, p, e);
                const bool editado = grilla.bloqueEditado(fila, p, e);
                // What remains is either edited, stored or not, and goes to editadas, or unedited
                // without a row and goes to faltantes.
                if (!editado && existe)
                    continue;
                data::FilaNota n{ciAlu, p, e, grilla.notaDeBloque(fila, p, e)};
                (editado ? editadas : faltantes).push_back(n);
                r.codigoOperacion = existe ? QStringLiteral("MOD") : QStringLiteral("AGR");
            }
        }
        // A student without stored averages gets a row even when nothing in the grid row was
        // edited.
        const bool sinPromedio = cargada.guardadas.conPromedio.count(ciAlu) == 0;
        if (grilla.filaEditada(fila) || sinPromedio) {
            const QString etiqueta = grilla.texto(fila, 0);
            data::FilaPromedio f;
            f.ciAlu = ciAlu;
            // At most three periods are copied, even if the grid's design has more.
            for (int p = 0; p < std::min(d.numPeriodos(), 3); ++p)
                f.periodos[static_cast<size_t>(p)] = enRango(grilla.promedioPeriodo(fila, p), [&](int v) {
                    return RechazoPeriodo(p, v, etiqueta, cargada.nomSec, cargada.nomAsi);
                });
            f.pg = enRango(grilla.promedioGeneral(fila),
                           [&](int v) { return RechazoGeneral(v, etiqueta, cargada.nomSec, cargada.nomAsi); });
            // The exam column shows "EX": no exam grade is stored.
            f.ne = enRango(DecimasDePromedio(grilla.texto(fila, d.columnaNE())),
                           [&](int v) { return RechazoGeneral(v, etiqueta, cargada.nomSec, cargada.nomAsi); });
            // The final grade is parsed back from the cell's text, so what is stored is what the
            // grid displays.
            f.nf = enRango(DecimasDePromedio(grilla.texto(fila, d.columnaXF())),
                           [&](int v) { return RechazoFinal(v, etiqueta, cargada.nomSec, cargada.nomAsi); });
            (grilla.filaEditada(fila) ? promedios : promediosFaltantes).push_back(f);
        }
        if (paso)
            paso(fila);
    }
    // Reached without a code when no block needed writing. The operations log then still says
    // "MOD", unless the grid has no blocks at all.
    if (r.codigoOperacion.isEmpty() && hayBloques)
        r.codigoOperacion = QStringLiteral("MOD");

    const data::CursoAsignatura& clave = cargada.clave;
    // Opened only after the grid has been read and paso has been called for each row, so slow
    // progress updates do not prolong the transaction.
    platform::Transaction tx(cn);
    data::GuardaNotas(clave, editadas, cn);
    data::InsertaNotasFaltantes(clave, faltantes, cn);
    data::GuardaPromedios(clave, promedios, cn);
    data::InsertaPromediosFaltantes(clave, promediosFaltantes, cn);
    data::BitacoraProfesor(rutJefe, QStringLiteral("Modificación de notas"), DetalleModificacion(cargada), cn);
    data::RegistraOperacion(r.codigoOperacion,
                            QStringLiteral("NOTAS@") + clave.codEns + cargada.curso.numGra + cargada.curso.letra +
                                QLatin1Char('@') + cargada.nomSec + QLatin1Char('@') + cargada.nomAsi,
                            cn);
    tx.commit();

    // Must follow the commit: if a write throws, the loaded copy still lacks these rows and the
    // edits stay marked, so a new attempt gathers them again. After success, existe finds the rows
    // and the next save does not treat them as missing.
    for (const auto* lista : {&editadas, &faltantes})
        for (const data::FilaNota& n : *lista)
            cargada.guardadas.notas[{n.ciAlu, n.numPer, n.codEva}] = n.nota;
    for (const auto* lista : {&promedios, &promediosFaltantes})
        for (const data::FilaPromedio& p : *lista)
            cargada.guardadas.conPromedio.insert(p.ciAlu);
    grilla.marcaGuardada();
    r.notasEscritas = static_cast<int>(editadas.size() + faltantes.size());
    r.promediosEscritos = static_cast<int>(promedios.size() + promediosFaltantes.size());
    return r;
}

// Counting and closing share one transaction. An empty result covers two cases, a period that was
// closed and a subject without rows, so the caller cannot tell them apart by it.
std::optional<MessageRequest> CerrarAsignatura(const data::CursoAsignatura& clave, platform::Connection& cn)
{
    std::optional<MessageRequest> aviso;
    platform::Transaction tx(cn);
    const data::ConteoCierre conteo = data::CuentaCierre(clave, cn);
    // Without rows of the first period there is nothing to close.
    if (conteo.filas > 0) {
        // A single failing count refuses the whole close; nothing is closed in part.
        if (conteo.sinNotas > 0) {
            aviso = MessageRequest{};
            aviso->text = QStringLiteral("Todos los estudiantes deben tener a lo menos 1 nota");
        } else {
            data::CierraPrimerPeriodo(clave, cn);
        }
    }
    tx.commit();
    return aviso;
}

}  // namespace kalmeo::academic
