#include "academic/grades/graba_notas.h"

#include "common/cursos.h"
#include "common/lookups.h"
#include "data/alumnos_vigentes.h"
#include "data/bitacoras.h"
#include "data/notas.h"
#include "data/promedios.h"
#include "platform/retry.h"

#include <map>
#include <set>
#include <tuple>
#include <vector>

namespace kalmeo::academic {

using platform::Icon;
using platform::MessageRequest;

namespace {

constexpr int kRechazosMostrados = 25;
constexpr int kIntentosGrabacion = 5;

QString pie(const QString& alumno, const QString& sector, const QString& asignatura)
{
    return QStringLiteral("\n\nAlumno ") + alumno + QStringLiteral("\nSector ") + sector +
           QStringLiteral("\nSubsector ") + asignatura;
}

}  // namespace

std::optional<FalloNotas> ValidaSeleccion(const FormularioNotas& f)
{
    const QString falta = QStringLiteral("Falta información requerida.");
    if (f.ensenanza.isEmpty())
        return FalloNotas{falta, QStringLiteral("Cmb_Cod_ens")};
    if (f.grado.isEmpty())
        return FalloNotas{falta, QStringLiteral("Cmb_Grado")};
    if (f.letra.isEmpty())
        return FalloNotas{falta, QStringLiteral("Cmb_Let_Cur")};
    if (!f.sectorElegido || f.sector.isEmpty())
        return FalloNotas{falta, QStringLiteral("Cmb_Sector")};
    if (f.asignatura.isEmpty())
        return FalloNotas{falta, QStringLiteral("Cmb_Asi")};
    return std::nullopt;
}

std::optional<MessageRequest> RechazoBoton(const QString& campus, const FormularioNotas& f,
                                           const AsignaturaCargada* cargada)
{
    if (f.asignatura.isEmpty() || !cargada) {
        MessageRequest m;
        m.text = QStringLiteral("No es posible ingresar notas si no ha seleccionado el subsector correspondiente, por "
                                "favor intentar nuevamente.");
        m.icon = Icon::Information;
        return m;
    }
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

namespace {

// The first texts of a list as one message, and how many more there are.
std::optional<MessageRequest> avisoLista(const QStringList& textos, const QString& masTexto)
{
    if (textos.isEmpty())
        return std::nullopt;
    QStringList mostrados = textos.mid(0, kRechazosMostrados);
    if (textos.size() > kRechazosMostrados)
        mostrados << masTexto.arg(textos.size() - kRechazosMostrados);
    MessageRequest m;
    m.text = mostrados.join(QStringLiteral("\n\n"));
    return m;
}

// The averages a row of a computed grid shows, for `promedios`. An average above 7,0 (possible only
// with percentages over 100) is stored as "no average" and told.
data::FilaPromedio PromediosDeFila(const GrillaNotas& g, int fila, const QString& etiqueta,
                                   const AsignaturaCargada& c, QStringList& rechazos)
{
    const auto enRango = [&](std::optional<int> v, const std::function<QString(int)>& rechazo) {
        if (!v)
            return 0;
        if (*v > kNotaMaxima) {
            rechazos << rechazo(*v);
            return 0;
        }
        return *v;
    };
    const DisenoNotas& d = g.diseno();
    data::FilaPromedio f;
    f.ciAlu = g.alumno(fila).ciAlu;
    for (int p = 0; p < std::min(d.numPeriodos(), 3); ++p)
        f.periodos[static_cast<size_t>(p)] = enRango(
            g.promedioPeriodo(fila, p), [&](int v) { return RechazoPeriodo(p, v, etiqueta, c.nomSec, c.nomAsi); });
    f.pg = enRango(g.promedioGeneral(fila), [&](int v) { return RechazoGeneral(v, etiqueta, c.nomSec, c.nomAsi); });
    // The exam column shows "EX": no exam grade is stored.
    f.ne = enRango(DecimasDePromedio(g.texto(fila, d.columnaNE())),
                   [&](int v) { return RechazoGeneral(v, etiqueta, c.nomSec, c.nomAsi); });
    f.nf = enRango(DecimasDePromedio(g.texto(fila, d.columnaXF())),
                   [&](int v) { return RechazoFinal(v, etiqueta, c.nomSec, c.nomAsi); });
    return f;
}

}  // namespace

std::optional<MessageRequest> AvisoRechazos(const QStringList& rechazos)
{
    return avisoLista(rechazos, QStringLiteral("... y %1 promedios más que no son válidos."));
}

QString DetalleModificacion(const AsignaturaCargada& c)
{
    return (QStringLiteral("Se han modificado las notas del subsector ") + c.nomAsi +
            QStringLiteral(" que pertenece al sector ") + c.nomSec + QStringLiteral(" para el curso ") +
            common::TextoCurso(c.curso.numGra, c.curso.letra, c.curso.codEns) + QStringLiteral(" del año ") +
            c.curso.anno)
        .trimmed();
}

namespace {

using Bloque = std::tuple<QString, int, int>;  // student, period, type

// Slot k of a stored string, blanks past its end.
QString ranura(const QString& nota, int k)
{
    return nota.mid(2 * k, 2).leftJustified(2, QLatin1Char(' '));
}

// The block's string with slot k replaced, at least `cuantas` slots wide; whatever else the string
// held stays byte for byte.
QString conRanura(QString nota, int cuantas, int k, const QString& dos)
{
    if (nota.size() < 2 * cuantas)
        nota = nota.leftJustified(2 * cuantas, QLatin1Char(' '));
    nota.replace(2 * k, 2, dos);
    return nota;
}

QString textoRanura(const QString& dos)
{
    const QString t = DecodificaRanura(dos).texto;
    return t.trimmed().isEmpty() && !EsMarca(dos) ? QStringLiteral("vacía") : t;
}

// A cell this window changed: its block, slot and new stored form.
struct Cambio {
    int col;
    int p;
    int e;
    int k;
    QString nueva;
};

// What one attempt of the save leaves to tell and to show.
struct Grabado {
    ResultadoGrabacion resultado;
    NotasGuardadas leidas;  // the stored strings of the rows read, as the save left them
    std::vector<data::FilaNota> faltantes;
    std::vector<int> filasLeidas;  // the grid rows read, without the students no longer in the course
    QStringList rutsLeidos;
};

}  // namespace

QString ConflictoNota(const QString& alumno, int col, const DisenoNotas& d, const QString& guardada,
                      const QString& tecleada)
{
    const ColumnaNotas& c = d.columna(col);
    const PeriodoNotas& periodo = d.periodos().at(static_cast<size_t>(c.periodo));
    const EvaluacionNotas& evaluacion = d.evaluaciones().at(static_cast<size_t>(c.evaluacion));
    return QStringLiteral("Alumno %1, columna %2 (%3, %4, nota %5): otro usuario la grabó como %6 después de que "
                          "usted cargó la asignatura. Se mantiene %6; no se grabó %7.")
        .arg(alumno)
        .arg(col)
        .arg(periodo.desPer, evaluacion.desEva)
        .arg(col - d.primeraRanura(c.periodo, c.evaluacion) + 1)
        .arg(textoRanura(guardada), textoRanura(tecleada));
}

std::optional<MessageRequest> AvisoConflictos(const QStringList& conflictos)
{
    std::optional<MessageRequest> m =
        avisoLista(conflictos, QStringLiteral("... y %1 notas más que no se grabaron."));
    if (m) {
        m->text = QStringLiteral("Estas notas no se grabaron:\n\n") + m->text;
        m->title = QStringLiteral("Notas modificadas por otro usuario");
        m->icon = Icon::Warning;
    }
    return m;
}

ResultadoGrabacion GrabaCalificaciones(GrillaNotas& grilla, AsignaturaCargada& cargada, const QString& rutJefe,
                                       const std::function<void(int)>& paso, platform::Connection& cn)
{
    const DisenoNotas& d = grilla.diseno();
    const data::CursoAsignatura& clave = cargada.clave;

    std::map<int, std::vector<Cambio>> cambios;  // by row
    for (const GrillaNotas::CeldaCambiada& c : grilla.celdasCambiadas()) {
        const ColumnaNotas& columna = d.columna(c.col);
        cambios[c.fila].push_back({c.col, columna.periodo, columna.evaluacion,
                                   c.col - d.primeraRanura(columna.periodo, columna.evaluacion),
                                   CodificaCelda(grilla.texto(c.fila, c.col))});
    }
    // The rows whose stored strings the save reads under lock: those with a change, and those without
    // averages, which get theirs from what is stored.
    std::vector<int> leidas;
    QStringList rutsLeidos;
    for (int fila = 1; fila < grilla.filas(); ++fila) {
        const QString& ciAlu = grilla.alumno(fila).ciAlu;
        if (cambios.count(fila) || cargada.guardadas.conPromedio.count(ciAlu) == 0) {
            leidas.push_back(fila);
            rutsLeidos << ciAlu;
        }
        if (paso)
            paso(fila);
    }

    const auto intento = [&]() {
        Grabado g;
        ResultadoGrabacion& r = g.resultado;
        platform::Transaction tx(cn);
        // Every student of the grid may get rows: each must still be under the RUN he was loaded with.
        QStringList rutsGrilla;
        for (int fila = 1; fila < grilla.filas(); ++fila)
            rutsGrilla << grilla.alumno(fila).ciAlu;
        if (const QStringList idos = data::RunsSinAlumno(rutsGrilla, cn); !idos.isEmpty()) {
            for (int fila = 1; fila < grilla.filas(); ++fila)
                if (grilla.alumno(fila).ciAlu == idos.front()) {
                    r.runCorregido = data::MensajeRunCorregido(grilla.texto(fila, 0));
                    break;
                }
            return g;
        }
        // A student moved to another course or withdrawn since the load gets nothing here: his year
        // is in his course now, and what the grid shows of him is not.
        std::set<QString> fuera;
        {
            const std::vector<data::AlumnoFueraDelCurso> idos = data::AlumnosFueraDelCurso(
                rutsGrilla, {clave.codEns, clave.numGra, clave.letra}, clave.agno, cn);
            QStringList nombres;
            for (const data::AlumnoFueraDelCurso& f : idos) {
                fuera.insert(f.ciAlu);
                for (int fila = 1; fila < grilla.filas(); ++fila)
                    if (grilla.alumno(fila).ciAlu == f.ciAlu) {
                        nombres << grilla.texto(fila, 0);
                        break;
                    }
            }
            if (!idos.empty())
                r.fueraDelCurso = data::MensajeFueraDelCurso(
                    nombres, idos, {clave.codEns, clave.numGra, clave.letra},
                    QStringLiteral("Las notas de los demás alumnos se grabaron."));
        }
        for (size_t i = 0; i < leidas.size(); ++i)
            if (!fuera.count(rutsLeidos[static_cast<qsizetype>(i)])) {
                g.filasLeidas.push_back(leidas[i]);
                g.rutsLeidos << rutsLeidos[static_cast<qsizetype>(i)];
            }
        std::map<Bloque, QString>& guardadas = g.leidas.notas;
        for (data::FilaNota& n : data::BloqueaNotas(clave, g.rutsLeidos, cn))
            guardadas[{n.ciAlu, n.numPer, n.codEva}] = std::move(n.nota);
        const std::map<Bloque, QString> antes = guardadas;

        // Each changed slot goes into the string stored now, unless someone else changed that slot
        // since the load.
        for (const auto& [fila, lista] : cambios) {
            const QString& ciAlu = grilla.alumno(fila).ciAlu;
            if (fuera.count(ciAlu))
                continue;
            for (const Cambio& c : lista) {
                const Bloque b{ciAlu, c.p, c.e};
                const auto cargadaIt = cargada.guardadas.notas.find(b);
                const QString cargadaSlot = ranura(cargadaIt == cargada.guardadas.notas.end() ? QString()
                                                                                               : cargadaIt->second,
                                                   c.k);
                const auto ahoraIt = guardadas.find(b);
                const QString ahora = ranura(ahoraIt == guardadas.end() ? QString() : ahoraIt->second, c.k);
                if (ahora != cargadaSlot && ahora != c.nueva) {
                    r.conflictos << ConflictoNota(grilla.texto(fila, 0), c.col, d, ahora, c.nueva);
                    continue;
                }
                QString& nota = guardadas[b];
                nota = conRanura(nota, d.evaluaciones()[static_cast<size_t>(c.e)].notas, c.k, c.nueva);
            }
        }

        // Every block gets a row: a missing one of a row read is written with its merged string (blank
        // when untouched), one of any other row blank, never over a row written meanwhile.
        std::vector<data::FilaNota> escritas, nuevas;
        bool hayBloques = false;
        const std::set<QString> leidos(g.rutsLeidos.begin(), g.rutsLeidos.end());
        for (int fila = 1; fila < grilla.filas(); ++fila) {
            const QString& ciAlu = grilla.alumno(fila).ciAlu;
            if (fuera.count(ciAlu))
                continue;
            const bool leido = leidos.count(ciAlu) > 0;
            for (int p = 0; p < d.numPeriodos(); ++p) {
                for (int e = 0; e < d.numEvaluaciones(); ++e) {
                    hayBloques = true;
                    const Bloque b{ciAlu, p, e};
                    const QString blanco(2 * d.evaluaciones()[static_cast<size_t>(e)].notas, QLatin1Char(' '));
                    if (!leido) {
                        if (!cargada.guardadas.existe(ciAlu, p, e)) {
                            g.faltantes.push_back({ciAlu, p, e, blanco});
                            r.codigoOperacion = QStringLiteral("AGR");
                        }
                        continue;
                    }
                    const auto previa = antes.find(b);
                    auto it = guardadas.find(b);
                    if (it == guardadas.end())
                        it = guardadas.emplace(b, blanco).first;
                    if (previa == antes.end()) {
                        nuevas.push_back({ciAlu, p, e, it->second});
                        r.codigoOperacion = QStringLiteral("AGR");
                    } else if (previa->second != it->second) {
                        escritas.push_back({ciAlu, p, e, it->second});
                        r.codigoOperacion = QStringLiteral("MOD");
                    }
                }
            }
        }
        if (r.codigoOperacion.isEmpty() && hayBloques)
            r.codigoOperacion = QStringLiteral("MOD");

        // The averages of the rows read, from their strings as stored now, never from this grid.
        GrillaNotas calculo(d);
        for (int fila : g.filasLeidas)
            calculo.agregaFila(grilla.alumno(fila));
        CargaNotas(calculo, g.leidas, cargada.contexto);
        std::vector<data::FilaPromedio> promedios;
        for (size_t i = 0; i < g.filasLeidas.size(); ++i)
            promedios.push_back(PromediosDeFila(calculo, static_cast<int>(i) + 1, grilla.texto(g.filasLeidas[i], 0),
                                                cargada, r.rechazos));

        data::GuardaNotas(clave, escritas, cn);
        // A row that appeared after the locked read fails here, and the save runs again from the read.
        data::InsertaNotas(clave, nuevas, cn);
        data::InsertaNotasFaltantes(clave, g.faltantes, cn);
        data::GuardaPromedios(clave, promedios, cn);
        data::BitacoraProfesor(rutJefe, QStringLiteral("Modificación de notas"), DetalleModificacion(cargada), cn);
        data::RegistraOperacion(r.codigoOperacion,
                                QStringLiteral("NOTAS@") + clave.codEns + cargada.curso.numGra + cargada.curso.letra +
                                    QLatin1Char('@') + cargada.nomSec + QLatin1Char('@') + cargada.nomAsi,
                                cn);
        tx.commit();
        r.notasEscritas = static_cast<int>(escritas.size() + nuevas.size() + g.faltantes.size());
        r.promediosEscritos = static_cast<int>(promedios.size());
        return g;
    };

    // Two saves that meet in a deadlock or on a new row, or wait too long, run again from the locked
    // read; so does a run whose transaction another node's commit ended unseen, whatever it then
    // failed with.
    const bool propia = cn.transactionDepth() == 0;
    platform::RetryBudget intentos(cn, {kIntentosGrabacion});
    std::optional<Grabado> hecho;
    while (!hecho) {
        try {
            hecho = intento();
        } catch (const platform::DbError& e) {
            // A deadlock inside the caller's transaction ended it: only the caller can run it again.
            if ((e.endedTransaction() && !propia) || !intentos.again(e, true))
                throw;
        } catch (...) {
            if (!propia || !intentos.againIfLost())
                throw;
        }
    }

    if (!hecho->resultado.runCorregido.isEmpty())
        return hecho->resultado;
    // The grid and what it counts as loaded now follow what was stored: the rows read show their
    // strings as stored, other workstations' grades included.
    for (const data::FilaNota& n : hecho->faltantes)
        cargada.guardadas.notas[{n.ciAlu, n.numPer, n.codEva}] = n.nota;
    for (const auto& [b, nota] : hecho->leidas.notas)
        cargada.guardadas.notas[b] = nota;
    cargada.guardadas.conPromedio.insert(hecho->rutsLeidos.begin(), hecho->rutsLeidos.end());
    RecargaFilas(grilla, hecho->filasLeidas, hecho->leidas, cargada.contexto);
    grilla.marcaGuardada();
    return hecho->resultado;
}

std::optional<MessageRequest> CerrarAsignatura(const data::CursoAsignatura& clave, platform::Connection& cn)
{
    return platform::retryTransaction(cn, [&] {
        std::optional<MessageRequest> aviso;
        platform::Transaction tx(cn);
        const data::ConteoCierre conteo = data::CuentaCierre(clave, cn);
        // Without rows of the first period there is nothing to close.
        if (conteo.filas > 0) {
            if (conteo.sinNotas > 0) {
                aviso = MessageRequest{};
                aviso->text = QStringLiteral("Todos los estudiantes deben tener a lo menos 1 nota");
            } else {
                data::CierraPrimerPeriodo(clave, cn);
            }
        }
        tx.commit();
        return aviso;
    });
}

}  // namespace kalmeo::academic
