/*
 * Plays a teacher's window and a second desk against the same course, one after the other on one
 * connection. Each window function loads its sheet, types a few random values into the copy in
 * memory, lets cruza change the database, and then saves the copy that is now out of date. That
 * order is the point of the scenario: crossing before the load or after the save would leave the
 * save nothing to reconcile. What the save reports goes to the dialogs seam, and the returned bool
 * tells whether it was accepted. Only the lateness register loads again and retries.
 */
#include "jornada/cruces_curso_jornada.h"

#include "academic/grades/carga_notas.h"
#include "academic/grades/graba_notas.h"
#include "academic/grades/teclas_notas.h"
#include "academic/sheets/hoja_evaluacion.h"
#include "academic/sheets/perfil_hoja.h"
#include "academic/workshops/hoja_talleres.h"
#include "attendance/calendario_cursos.h"
#include "attendance/disciplina.h"
#include "attendance/registro_mes.h"
#include "common/login_state.h"
#include "jornada/cursos_jornada.h"
#include "platform/ui/dialogs.h"
#include "students/enrolment/retiro_alumno.h"

#include <QStringList>

#include <iterator>
#include <map>
#include <optional>
#include <vector>

namespace kalmeo::test {

using platform::Connection;
using platform::Icon;

namespace {

// The grade slots of the second semester (columns of the grid).
const int kColumnasSegundoSemestre[] = {16, 17, 18, 19, 20, 21, 24, 25};
const QString kEnsenanza = QStringLiteral("110");

// An empty text shows nothing, so callers can hand over a save's report without testing it first.
void avisa(const QString& texto, Icon icono = Icon::Warning)
{
    if (!texto.isEmpty())
        platform::dialogs().message({texto, {}, icono});
}

// Swaps J and K; any letter other than J gives J, so it is meant only for these two courses.
QString otraLetra(const QString& letra)
{
    return letra == QLatin1String("J") ? QStringLiteral("K") : QStringLiteral("J");
}

// The letter of 1º J or K whose window opens: the one asked for, unless it has fewer than two active
// students (the K courses start empty) and the other has more.
QString letraConAlumnos(int agno, int numGra, const QString& letra, Connection& cn)
{
    const auto activos = [&](const QString& l) {
        return cn.scalar(QStringLiteral("SELECT COUNT(*) FROM alu_x_cur WHERE agno = ? AND cod_ens = ? AND num_gra = ? "
                                        "AND let_cur = ? AND activo_alu = 'SI'"),
                         {agno, kEnsenanza, numGra, l})
            .toInt();
    };
    // Both conditions must hold. With K at 0 and J at 30, a request for K opens J; with one
    // student in each, the requested letter stays, since the other has no more.
    return activos(letra) < 2 && activos(otraLetra(letra)) > activos(letra) ? otraLetra(letra) : letra;
}

// The other desk's work on the course month while the window is open.
void cruza(CruceCurso cruce, int agno, int numGra, const QString& letra, const QString& run, const QDate& fecha,
           QRandomGenerator& azar, Connection& cn)
{
    // Read for every kind of crossing, but only the course change and the withdrawal use it. The
    // calendar crossings may therefore pass an empty RUN.
    const QString apellido =
        cn.scalar(QStringLiteral("SELECT ape_pat_alu FROM postulantes WHERE ci_alu = ?"), {run}).toString();
    switch (cruce) {
    case CruceCurso::Ninguno:
        return;
    case CruceCurso::CambioCurso:
        if (const auto s = PideCambioJornada(run, apellido, agno, QStringLiteral("J"), QStringLiteral("K"), fecha, cn))
            students::CambiaCurso(*s, cn);
        return;
    case CruceCurso::Retiro:
        // The search is by surname and can return siblings or namesakes, so the RUN picks out the
        // student.
        for (const students::AlumnoRetiro& a : students::BuscaAlumnosDelColegio(apellido, agno, cn))
            if (a.ciAlu == run) {
                const students::SolicitudRetiro s{a, agno, fecha, QStringLiteral("CAMBIO DE CIUDAD"),
                                                  QStringLiteral("OTRO COLEGIO")};
                // The withdrawal goes ahead only when RevisaRetiro returns no objection; otherwise
                // the student stays and nothing is shown.
                if (!students::RevisaRetiro(s, students::LeeFichaRetiro(a, agno, cn), cn))
                    students::RetiraAlumno(s, cn);
            }
        return;
    // Both values do the same work here. Only AtrasosCursoJornada tells them apart, by holding the
    // second back until its save has gone through.
    case CruceCurso::Calendario:
    case CruceCurso::CalendarioTrasGrabar: {
        // Two weekdays of April taken out (a strike), or given back when they were out.
        const QString desEns =
            cn.scalar(QStringLiteral("SELECT des_ens FROM codigos_ensenanza WHERE cod_ens = ?"), {kEnsenanza}).toString();
        attendance::CalendarioLeido leido =
            attendance::LeeCalendario(desEns, QString::number(numGra), letra, QStringLiteral("Abril"), agno, cn);
        const std::vector<bool> semana = attendance::MarcasPorDefecto(4, agno);
        // Holds zero-based day indexes, so day 1 of April is index 0.
        std::vector<int> habiles;
        for (int d = 0; d < static_cast<int>(semana.size()); ++d)
            if (semana[static_cast<size_t>(d)])
                habiles.push_back(d);
        // The bound leaves out the last weekday, so primero + 1 still falls inside the month. With
        // 22 weekdays the draw is 0 to 20.
        const int primero = habiles[azar.bounded(static_cast<quint32>(habiles.size() - 1))];
        // The default marks are tested again because the day after a Friday is a Saturday: then
        // only the Friday is flipped. The size test guards against a stored calendar shorter than
        // the month.
        for (int d : {primero, primero + 1})
            if (d < static_cast<int>(leido.marcas.size()) && semana[static_cast<size_t>(d)])
                leido.marcas[static_cast<size_t>(d)] = !leido.marcas[static_cast<size_t>(d)];
        // Answers Yes directly instead of through the dialogs seam, so the other desk's question
        // never shows up among the teacher's messages.
        attendance::GrabaCalendario({desEns, QString::number(numGra), letra, QStringLiteral("Abril"), leido.marcas, leido.existe},
                                    cn, [](const platform::MessageRequest&) { return platform::Answer::Yes; });
        return;
    }
    }
}

}  // namespace

void SiembraCalendariosJornada(int agno, Connection& cn)
{
    // One string of default marks serves all sixteen rows, two letters for each of eight grades.
    const QString dias = attendance::CadenaDias(attendance::MarcasPorDefecto(4, agno));
    for (int g = 1; g <= 8; ++g)
        cn.execute(QStringLiteral("INSERT INTO CAL_X_CUR (COD_ENS, NUM_GRA, LET_CUR, MES, agno, DIAS) VALUES "
                                  "(?, ?, 'J', 'ABR', ?, ?), (?, ?, 'K', 'ABR', ?, ?)"),
                   {kEnsenanza, g, agno, dias, kEnsenanza, g, agno, dias});
}

bool NotasCursoCambiadoJornada(int agno, const QString& letra, CruceCurso cruce, const QDate& fecha, const QString& campus,
                               QRandomGenerator& azar, Connection& cn)
{
    using namespace academic;
    const CursoElegido curso{kEnsenanza, QStringLiteral("1"), letraConAlumnos(agno, 1, letra, cn), QString::number(agno)};
    GrillaNotas grilla(LeeDiseno(cn));
    AsignaturaCargada cargada = CargaAsignatura(grilla, curso, LeeAsignatura(kEnsenanza, "1", "0010", 1, cn),
                                                QStringLiteral("LENGUAJE Y COMUNICACIÓN"), campus, ReglaGeneral::Nueva, {},
                                                cn, 0);
    // Row 0 is never drawn as a student, so a grid needs at least two rows. This also keeps the
    // bound filas() - 1 used below above zero.
    if (grilla.filas() < 2) {
        avisa(QStringLiteral("Curso sin alumnos"), Icon::Information);
        return false;
    }
    TeclasNotas teclas(grilla, cargada.contexto);
    const ReglasTeclas reglas{campus, 1, false};
    // Gives rows 1 to filas() - 1; a grid of 31 rows yields 1 to 30. The row is kept because the
    // crossing must hit a student whose grade was typed.
    const int cambiado = 1 + static_cast<int>(azar.bounded(static_cast<quint32>(grilla.filas() - 1)));
    for (int k = 0; k < 3; ++k) {
        // The student the other desk takes, and two at random.
        const int fila = k == 0 ? cambiado : 1 + static_cast<int>(azar.bounded(static_cast<quint32>(grilla.filas() - 1)));
        const int col = kColumnasSegundoSemestre[azar.bounded(static_cast<quint32>(std::size(kColumnasSegundoSemestre)))];
        // Grades go in through the key handler rather than straight into the grid: Escape, the
        // digits, then leaving the cell, in that order.
        teclas.Tecla(kTeclaEscape, fila, col, reglas);
        // Draws 20 to 70, always two digits, so 45 arrives as the keys 4 and 5.
        for (QChar c : QString::number(20 + azar.bounded(51)))
            teclas.Tecla(c.unicode(), fila, col, reglas);
        teclas.SaleDeCelda(fila, col);
    }
    // The RUN comes from the grid as loaded, and the grid is not refreshed afterwards, so the save
    // below still carries this student in his old course.
    cruza(cruce, agno, 1, curso.letra, grilla.alumno(cambiado).ciAlu, fecha, azar, cn);
    const ResultadoGrabacion r = GrabaCalificaciones(grilla, cargada, QString(), {}, cn);
    if (!r.runCorregido.isEmpty()) {
        avisa(r.runCorregido);
        return false;
    }
    // Students found outside the course and conflicts are told to the user but do not turn the
    // result into a failure.
    avisa(r.fueraDelCurso);
    if (auto m = AvisoConflictos(r.conflictos))
        platform::dialogs().message(*m);
    return true;
}

bool HojaCursoCambiadoJornada(int agno, const QString& letra, CruceCurso cruce, const QDate& fecha, const QString& campus,
                              QRandomGenerator& azar, Connection& cn)
{
    using namespace academic;
    const data::CursoPeriodo curso{agno, kEnsenanza, 1, letraConAlumnos(agno, 1, letra, cn), 2};
    const PerfilHoja& perfil = PerfilDesarrollo();
    HojaEvaluacion hoja = CargaHoja(perfil, curso, campus, cn);
    // Each of the three sizes is a bound for a random index below. A bound of zero would yield
    // index 0 on an empty list.
    if (hoja.filas() == 0 || hoja.items().empty() || hoja.escala().empty()) {
        avisa(QStringLiteral("Hoja sin alumnos, ítems o escala"), Icon::Information);
        return false;
    }
    // Rows of this sheet count from 0, unlike those of the grade grid, so the whole range can be
    // drawn.
    const int cambiado = static_cast<int>(azar.bounded(static_cast<quint32>(hoja.filas())));
    for (int k = 0; k < 3; ++k) {
        const int fila = k == 0 ? cambiado : static_cast<int>(azar.bounded(static_cast<quint32>(hoja.filas())));
        const int item = static_cast<int>(azar.bounded(static_cast<quint32>(hoja.items().size())));
        // The cell takes the description of a scale entry, so each value set is one the sheet's
        // own scale offers.
        hoja.setCelda(fila, item, hoja.escala()[azar.bounded(static_cast<quint32>(hoja.escala().size()))].descripcion);
    }
    cruza(cruce, agno, 1, curso.letra, hoja.alumnos()[static_cast<size_t>(cambiado)].ciAlu, fecha, azar, cn);
    const ResultadoHoja r = GrabaHoja(hoja, true, {}, cn);
    if (!r.runCorregido.isEmpty()) {
        avisa(r.runCorregido);
        return false;
    }
    // A second way for the save to be refused, with a complete message of its own; like a
    // corrected RUN, it ends the attempt as not saved.
    if (r.rechazo) {
        platform::dialogs().message(*r.rechazo);
        return false;
    }
    avisa(r.fueraDelCurso);
    if (auto m = AvisoConflictosHoja(r.conflictos))
        platform::dialogs().message(*m);
    return true;
}

bool TallerCursoCambiadoJornada(int agno, const QString& letra, const academic::TallerItem& taller, CruceCurso cruce,
                                const QDate& fecha, QRandomGenerator& azar, Connection& cn)
{
    using namespace academic;
    const data::CursoTaller curso{agno, kEnsenanza, 1, letraConAlumnos(agno, 1, letra, cn)};
    const UsuarioTaller u = LeeUsuarioTaller(common::loginState().UsuarioActual, QStringLiteral("#ADM#"), curso, cn);
    // Carries the reason out when no sheet can be built; it is read only in that case.
    FallaHojaTaller falla;
    std::optional<HojaTaller> h = ConstruyeHojaTaller(u, curso, kTipoCurricular, taller, cn, falla);
    if (!h) {
        platform::dialogs().message({falla.mensaje, QStringLiteral("Campos Vacios"), Icon::Critical});
        return false;
    }
    if (h->filas.empty() || h->n <= 0) {
        avisa(QStringLiteral("Hoja sin alumnos"), Icon::Information);
        return false;
    }
    const quint32 filas = static_cast<quint32>(h->filas.size());
    const size_t cambiado = azar.bounded(filas);
    for (int k = 0; k < 3; ++k) {
        // A reference, so the grade lands in the sheet itself. One of the row's two grade lists is
        // drawn, then one of its h->n places, and the value runs from 10 to 70.
        FilaHojaTaller& f = h->filas[k == 0 ? cambiado : azar.bounded(filas)];
        f.notas[azar.bounded(2)][static_cast<qsizetype>(azar.bounded(static_cast<quint32>(h->n)))] =
            TextoNotaTaller(10 + static_cast<int>(azar.bounded(61)));
    }
    // The grades were written straight into the rows, so whatever the sheet derives from them must
    // be recalculated before it is saved.
    RecalculaHojaTaller(*h);
    cruza(cruce, agno, 1, curso.letra, h->filas[cambiado].ciAlu, fecha, azar, cn);
    QString fuera;
    // A returned value means the save was refused; an empty one means success, and fuera may still
    // hold a notice to show.
    if (const auto r = GuardaHojaTaller(u, kTipoCurricular, *h, cn, &fuera)) {
        avisa(r->mensaje);
        return false;
    }
    avisa(fuera);
    return true;
}

bool AnotacionCursoCambiadoJornada(int agno, const QString& letra, CruceCurso cruce, const QDate& fecha,
                                   QRandomGenerator& azar, Connection& cn)
{
    using namespace attendance;
    const CursoDisciplina curso{agno, kEnsenanza, 1, letraConAlumnos(agno, 1, letra, cn)};
    const platform::RecordSet alumnos = ListaCursoObservaciones(curso, cn);
    if (alumnos.recordCount() == 0) {
        avisa(QStringLiteral("Curso sin alumnos"), Icon::Information);
        return false;
    }
    const QString run =
        alumnos.at(static_cast<qsizetype>(azar.bounded(static_cast<quint32>(alumnos.recordCount()))), 1).toString();
    // Keeps the last annotation listed for the student, as the loop does not stop at the first
    // match. It is read before the crossing, so a change may act on an annotation whose student
    // has since left the course.
    std::optional<qint64> suya;
    const platform::RecordSet listadas = ListaObservacionesCurso(curso, cn);
    for (qsizetype i = 0; i < listadas.recordCount(); ++i)
        if (listadas.at(i, 1).toString() == run)
            suya = listadas.at(i, 5).toLongLong();
    cruza(cruce, agno, 1, curso.letra, run, fecha, azar, cn);
    // A student with an annotation has an even chance of having it changed rather than a new one
    // added. Without one, the short circuit skips the draw and a new one is always recorded.
    const AvisoDisciplina aviso =
        suya && azar.bounded(2) == 0
            ? ModificaObservacion(*suya, curso, QStringLiteral("1 - Anotaciones Negativas"), QStringLiteral("CONVERSA EN CLASES"), cn)
            : GrabaObservacion(run, curso, kTipoObservacionInicial, QStringLiteral("PARTICIPA EN CLASES"), cn);
    if (aviso)
        platform::dialogs().message(*aviso);
    return !aviso;
}

bool AtrasosCursoJornada(int agno, int numGra, const QString& letra, CruceCurso cruce, const QDate& fecha,
                         QRandomGenerator& azar, Connection& cn)
{
    using namespace attendance;
    const CursoMes curso{kEnsenanza, QString::number(numGra), letraConAlumnos(agno, numGra, letra, cn),
                         QStringLiteral("Abril"), agno};
    // Five tries bound the reloading. Each pass starts from a fresh load and marks new random
    // cells, since the marks of a refused month are dropped with it.
    for (int vez = 0; vez < 5; ++vez) {
        ResultadoCarga carga = CargaMes(ModoRegistro::Atrasos, curso, cn);
        if (!carga.mes) {
            if (carga.aviso)
                platform::dialogs().message(*carga.aviso);
            return false;
        }
        MesRegistro& mes = *carga.mes;
        // The crossing needs a student still active in the course, while the marks below may fall
        // on any row, active or not.
        std::vector<int> vigentes;
        for (int a = 0; a < static_cast<int>(mes.alumnos.size()); ++a)
            if (mes.alumnos[static_cast<size_t>(a)].activo == QLatin1String("SI"))
                vigentes.push_back(a);
        // Marks six cells on days 1 to 30, the length of April. About one in three gets the mark
        // and the others the space key.
        for (int k = 0; k < 6 && !mes.alumnos.empty(); ++k)
            MarcaCelda(mes, static_cast<int>(azar.bounded(static_cast<quint32>(mes.alumnos.size()))),
                       1 + static_cast<int>(azar.bounded(30)), azar.bounded(3) == 0 ? Tecla::Marca : Tecla::Espacio, true);
        // The other desk works once, on the first load; a load after its message is the user's own.
        if (vez == 0 && !vigentes.empty() && cruce != CruceCurso::CalendarioTrasGrabar) {
            cruza(cruce, agno, numGra, curso.letCur,
                  mes.alumnos[static_cast<size_t>(vigentes[azar.bounded(static_cast<quint32>(vigentes.size()))])].ciAlu,
                  fecha, azar, cn);
            // Meanwhile the teacher of the course he moved to saves its month, with him in it.
            if (cruce == CruceCurso::CambioCurso) {
                // Loaded after the move, so the other course's list is read with the student
                // already in it. The outcome of this save is not checked.
                CursoMes otro = curso;
                otro.letCur = otraLetra(curso.letCur);
                if (const ResultadoCarga suyo = CargaMes(ModoRegistro::Atrasos, otro, cn); suyo.mes)
                    GrabaMes(*suyo.mes, cn);
            }
        }
        QString rechazo, fuera;
        // Three outcomes follow: saved with nobody outside the course ends the work, refused with
        // a reason or saved with someone outside leads to another load, and refused without a
        // reason gives up.
        const bool grabado = GrabaMes(mes, cn, &rechazo, &fuera);
        avisa(rechazo);
        avisa(fuera);
        // Told the calendar changed, or that a student is no longer in the course, the user loads the
        // month again and saves it, so every record of it follows the calendar as it stands.
        if (grabado && fuera.isEmpty()) {
            // The month saved, the other desk changes its calendar: the records it holds are recounted.
            if (cruce == CruceCurso::CalendarioTrasGrabar)
                cruza(cruce, agno, numGra, curso.letCur, QString(), fecha, azar, cn);
            return true;
        }
        // With no reason given, another load has nothing to put right, so the loop ends here.
        if (!grabado && rechazo.isEmpty())
            return false;
    }
    // Reached when the fifth try was still refused with a reason or still named a student outside
    // the course.
    return false;
}

}  // namespace kalmeo::test
