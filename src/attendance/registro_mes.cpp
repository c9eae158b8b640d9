/*
 * Turns a course month into an in-memory grid of students by days and writes it back to the
 * database. The load runs the calendar query first and the roll query second, sets each cell's
 * standing from the day's code and the student's dates, then computes counts and keeps a copy of
 * the cells. A key press alters one cell and recounts its row and column, so stored totals can
 * later be taken from the counts as they stand. The save builds its records from that state and
 * compares it with the database inside a transaction before writing anything.
 */
#include "attendance/registro_mes.h"

#include "attendance/asistencia_calendario.h"
#include "common/cursos.h"
#include "common/fechas.h"
#include "common/login_state.h"
#include "common/lookups.h"
#include "common/sql_partes.h"
#include "data/alumnos_vigentes.h"
#include "data/bitacoras.h"
#include "platform/retry.h"

#include <QSet>

#include <algorithm>
#include <span>

namespace kalmeo::attendance {

using platform::Icon;
using platform::MessageRequest;

namespace {

QString tablaDe(ModoRegistro modo)
{
    return modo == ModoRegistro::Atrasos ? QStringLiteral("atrasos") : QStringLiteral("asistencia");
}

QString textoFecha(const QDate& fecha)
{
    return fecha.toString(QStringLiteral("dd/MM/yyyy"));
}

// A date of the server ("yyyy-mm-dd") read without the general date parser, which a course month
// would otherwise call hundreds of times; a null or unreadable one is the none-date.
QDate fechaDe(const platform::Field& campo)
{
    // A null field skips the byte reading and takes the none-date, so the date members filled here
    // need no separate flag for a missing value.
    if (campo.isNull())
        return FechaNinguna();
    const QByteArray t = campo.toBytes();
    auto digitos = [&](int desde, int n) {
        // Reads n digits from a position without a bounds check of its own; the size test below
        // guarantees the ten bytes it touches.
        int v = 0;
        for (int i = desde; i < desde + n; ++i) {
            if (t[i] < '0' || t[i] > '9')
                return -1;
            v = v * 10 + (t[i] - '0');
        }
        return v;
    };
    // Only the first ten bytes count: "2024-03-15 08:00:00" gives 2024, 3 and 15, and the time is
    // dropped. Text of this shape that is no real date, such as "2024-02-30", fails isValid and
    // goes on to the general reading at the end.
    if (t.size() >= 10 && t[4] == '-' && t[7] == '-') {
        const QDate d(digitos(0, 4), digitos(5, 2), digitos(8, 2));
        if (d.isValid())
            return d;
    }
    return FechaORegistro(campo.toDate());
}

// The standing of every student on the day, without the counts.
void aplicaSituacion(MesRegistro& mes, int dia)
{
    // Days count from 1 and cells from 0, so day 1 is index 0. The day is not checked here: both
    // callers pass only days from 1 to the month's last.
    const size_t i = static_cast<size_t>(dia - 1);
    const QChar codigo = mes.codigo(dia);
    const QDate fecha = mes.fecha(dia);
    for (AlumnoMes& alumno : mes.alumnos) {
        const Situacion s = SituacionDia(codigo, fecha, alumno.fechas);
        // A mark already recorded for a student in standing is kept. An empty cell, or any cell of
        // a student not in standing or of a day without classes, takes the text of the standing,
        // which is given the present text to work from.
        if (s != Situacion::Vigente || alumno.celdas[i].trimmed().isEmpty())
            alumno.celdas[i] = TextoSegunSituacion(s, alumno.celdas[i]);
        // The state set here is what MarcaCelda later tests to refuse a key. For Vigente nothing
        // is assigned, and the cell keeps the Ordinaria it was created with.
        if (s == Situacion::SinClases)
            alumno.estados[i] = EstadoCelda::SinClases;
        else if (s != Situacion::Vigente)
            alumno.estados[i] = EstadoCelda::NoVigente;
    }
}

}  // namespace

bool MesRegistro::cambiado() const
{
    // Students are compared with the loaded copy by position, so the order of the list must stay
    // that of the load. A student beyond the copy counts as a change. The flags in cambiadas play
    // no part, since they stay set after a mark is undone.
    for (size_t i = 0; i < alumnos.size(); ++i)
        if (i >= celdasCargadas.size() || alumnos[i].celdas != celdasCargadas[i])
            return true;
    return false;
}

bool MesRegistro::esDia(int dia) const
{
    return dia >= 1 && dia <= diasDelMes;
}

QDate MesRegistro::fecha(int dia) const
{
    // A day the month does not have gives an invalid QDate, not a date of the next month.
    return QDate(curso.agno, common::NumeroMes(curso.mesNombre), dia);
}

ResultadoCarga CargaMes(ModoRegistro modo, const CursoMes& curso, platform::Connection& cn)
{
    ResultadoCarga resultado;
    const QString anno = QString::number(curso.agno);
    // The first argument picks the statement: 2 asks for the calendar, 1 further down for the
    // roll. An empty statement carries in falla the message that the window shows, and no query is
    // run.
    const ConsultaSql calendario = ConsultaAsistencia(2, anno, curso.codEns, curso.numGra, curso.letCur, curso.mes());
    if (calendario.isEmpty()) {
        resultado.aviso = calendario.falla;
        return resultado;
    }
    const platform::RecordSet cal = cn.query(calendario.sql, calendario.valores);
    if (cal.isEmpty()) {
        MessageRequest aviso;
        aviso.text = QStringLiteral("El curso %1 no tiene calendario para %2 de %3.")
                         .arg(common::TextoCurso(curso.numGra, curso.letCur, curso.codEns).trimmed(),
                              curso.mesNombre, anno);
        aviso.title = QStringLiteral("Curso sin calendario");
        aviso.icon = Icon::Warning;
        resultado.aviso = aviso;
        return resultado;
    }

    MesRegistro mes;
    mes.modo = modo;
    mes.curso = curso;
    mes.dias = cal.field(QStringLiteral("DIAS")).toString();
    // The length comes from the month's name and the year, not from the length of DIAS: "Febrero"
    // has 29 days in 2024 and 28 in 2025. The day loops and counts below stop there.
    mes.diasDelMes = common::DiasDelMes(common::NumeroMes(curso.mesNombre), curso.agno);

    const ConsultaSql lista =
        ConsultaAsistencia(1, anno, curso.codEns, curso.numGra, curso.letCur, curso.mes(), tablaDe(modo));
    const platform::RecordSet roll = cn.query(lista.sql, lista.valores);
    if (roll.isEmpty()) {
        MessageRequest aviso;
        aviso.text = QStringLiteral("El Curso que selecciono NO tiene alumnos");
        aviso.title = QStringLiteral("Curso sin alumnos...");
        aviso.icon = Icon::Warning;
        resultado.aviso = aviso;
        return resultado;
    }

    // Fields are read by position, so the column order of the roll statement must match: 2 to 4
    // are the name, 6 to 9 the dates, 10 the active flag and 11 the stored month.
    for (qsizetype i = 0; i < roll.recordCount(); ++i) {
        AlumnoMes a;
        a.ciAlu = roll.at(i, 0).toString();
        a.numMat = roll.at(i, 1).toString();
        // The row number is padded to two digits, so the first student begins with "01 ". GrabaMes
        // removes it by cutting at the first space. The three name parts go in through one arg
        // call, so a percent sign in a name is not taken for a placeholder.
        a.nombre = QStringLiteral("%1 %2 %3 %4")
                       .arg(i + 1, 2, 10, QLatin1Char('0'))
                       .arg(roll.at(i, 2).toString().trimmed(), roll.at(i, 3).toString().trimmed(),
                            roll.at(i, 4).toString().trimmed());
        a.sexo = roll.at(i, 5).toString();
        a.fechas.matricula = fechaDe(roll.at(i, 6));
        a.fechas.retiro = fechaDe(roll.at(i, 7));
        a.fechas.cambio = fechaDe(roll.at(i, 8));
        a.fechas.ingresoCurso = fechaDe(roll.at(i, 9));
        a.activo = roll.at(i, 10).toString();
        // The student's record of the month, read with the roll.
        if (!roll.at(i, 11).isNull()) {
            // A record fills 31 of the 32 cells and the spacer stays empty. A student without a
            // record keeps empty cells until the day pass.
            const std::array<QString, 31> celdas = LeeAsis(roll.at(i, 11).toString());
            std::copy(celdas.begin(), celdas.end(), a.celdas.begin());
        }
        mes.alumnos.push_back(std::move(a));
    }

    // The day pass over the month, then the counts once.
    for (int d = 1; d <= mes.diasDelMes; ++d)
        aplicaSituacion(mes, d);
    // Counting has to follow the day pass, which may write text into the cells being counted.
    for (int a = 0; a < static_cast<int>(mes.alumnos.size()); ++a)
        TotalizaAlumno(mes, a);
    for (int d = 1; d <= mes.diasDelMes; ++d)
        TotalizaDia(mes, d);
    // The copy is taken after the day pass, so the texts that pass puts in do not make a freshly
    // loaded month look changed.
    for (const AlumnoMes& a : mes.alumnos)
        mes.celdasCargadas.push_back(a.celdas);
    resultado.mes = std::move(mes);
    return resultado;
}

void MarcaColumnaDia(MesRegistro& mes, int dia)
{
    if (!mes.esDia(dia))
        return;
    aplicaSituacion(mes, dia);
    // The pass can alter one cell in each student's row, so every row is recounted, but only this
    // day's column: the totals of the other days cannot have moved.
    for (int a = 0; a < static_cast<int>(mes.alumnos.size()); ++a)
        TotalizaAlumno(mes, a);
    TotalizaDia(mes, dia);
}

void TotalizaAlumno(MesRegistro& mes, int alumno)
{
    // An index outside the list throws std::out_of_range here, unlike a day out of range in
    // TotalizaDia, which is ignored.
    AlumnoMes& a = mes.alumnos.at(static_cast<size_t>(alumno));
    // The span ends at the month's last day: with 30 days it covers indexes 0 to 29, so whatever a
    // record holds for day 31 is not counted. The clamp keeps the spacer out whatever the length.
    a.cuentas = CuentaMarcas(std::span(a.celdas.begin(), static_cast<size_t>(std::clamp(mes.diasDelMes, 0, 31))),
                             mes.marca());
}

void TotalizaDia(MesRegistro& mes, int dia)
{
    if (dia < 1 || dia > 31)
        return;
    std::optional<Cuentas>& total = mes.totalesDia[static_cast<size_t>(dia - 1)];
    // A day without classes, or past the month's end, has no total at all, which is different from
    // a total of zero.
    if (!mes.esDia(dia) || !EsDiaHabil(mes.codigo(dia))) {
        total.reset();
        return;
    }
    Cuentas c;
    for (const AlumnoMes& a : mes.alumnos) {
        // The same counting function serves rows and columns; here it gets a span of one cell per
        // student, and the results are added up.
        const Cuentas una = CuentaMarcas(std::span(a.celdas.begin() + (dia - 1), 1), mes.marca());
        c.presentes += una.presentes;
        c.ausencias += una.ausencias;
    }
    total = c;
}

Tecla TeclaDe(QChar caracter)
{
    if (caracter == u' ')
        return Tecla::Espacio;
    if (caracter == kPresente)
        return Tecla::Presente;
    if (caracter == u'X' || caracter == u'x')
        return Tecla::Marca;
    return Tecla::Otra;
}

ResultadoMarca MarcaCelda(MesRegistro& mes, int alumno, int dia, Tecla tecla, bool editable)
{
    if (!editable)
        return ResultadoMarca::Ignorada;
    const int alumnos = static_cast<int>(mes.alumnos.size());
    // The blank row and the spacer pass this test and are turned away by the next one, before the
    // row number is used as an index into the students.
    if (alumno < 0 || alumno > alumnos || dia < 1 || dia > 32)
        return ResultadoMarca::Ignorada;
    // The blank row under the students; the days after the month's last and the spacer, which keep
    // what a stored record holds there.
    if (alumno == alumnos || !mes.esDia(dia))
        return ResultadoMarca::Ignorada;
    AlumnoMes& a = mes.alumnos[static_cast<size_t>(alumno)];
    const size_t i = static_cast<size_t>(dia - 1);
    // The cell's state is tested before the day's code, so a student out of the course on a closed
    // day gives NoVigente and not Cerrada.
    if (a.estados[i] == EstadoCelda::NoVigente)
        return ResultadoMarca::NoVigente;
    if (a.estados[i] == EstadoCelda::SinClases)
        return ResultadoMarca::SinClases;
    const QChar codigo = mes.codigo(dia);
    // In this branch the key is not looked at: even Tecla::Otra empties the cell and returns
    // Cambio.
    if (!EsDiaHabil(codigo)) {
        // A cell the day pass did not paint is only emptied.
        a.celdas[i].clear();
    } else if (!EsDiaAbierto(codigo)) {
        return ResultadoMarca::Cerrada;
    } else {
        switch (tecla) {
        case Tecla::Espacio:
            a.cambiadas[i] = true;
            // Space alternates: "·" becomes the mode's mark, and anything else, an empty cell
            // included, becomes "·". An empty cell therefore takes two presses to reach the mark.
            a.celdas[i] = a.celdas[i] == QString(kPresente) ? QString(mes.marca()) : QString(kPresente);
            break;
        case Tecla::Presente:
            a.celdas[i] = QString(kPresente);
            break;
        case Tecla::Marca:
            a.celdas[i] = QString(mes.marca());
            break;
        case Tecla::Otra:
            // Returning here skips the recount, which is right because the cell was not touched.
            return ResultadoMarca::Tragada;
        }
    }
    // One cell belongs to one column and one row, so these two recounts bring all the counts up to
    // date.
    TotalizaDia(mes, dia);
    TotalizaAlumno(mes, alumno);
    return ResultadoMarca::Cambio;
}

MessageRequest PreguntaNoVigente(const AlumnoMes& alumno)
{
    MessageRequest r;
    r.text = QStringLiteral("Alumno ") + alumno.nombre + QStringLiteral(" no esta vigente el día seleccionado \n") +
             QStringLiteral("¿Desea ver detalle de fechas para este alumno?");
    r.icon = Icon::Question;
    r.buttons = platform::Buttons::YesNo;
    // No is the default, so a stray Enter does not open the detail of dates.
    r.defaultAnswer = platform::Answer::No;
    return r;
}

MessageRequest DetalleNoVigente(const AlumnoMes& alumno)
{
    const FechasAlumno& f = alumno.fechas;
    MessageRequest r;
    r.text = QStringLiteral("Alumno ") + alumno.nombre + QStringLiteral(" no esta vigente el día seleccionado \n") +
             QStringLiteral("Fecha  Matrícula: ") + textoFecha(f.matricula) + QLatin1Char('\n') +
             QStringLiteral("Fecha Inc Curso : ") + textoFecha(f.ingresoCurso) + QLatin1Char('\n') +
             QStringLiteral("Fecha de Retiro : ") +
             (f.retiro.year() == 1111 ? QStringLiteral(" Sin Retiro") : textoFecha(f.retiro)) + QLatin1Char('\n') +
             QStringLiteral("Fecha de Cambio : ") +
             (f.cambio.year() == 1111 ? QStringLiteral(" Sin Cambio ") : textoFecha(f.cambio));
    r.icon = Icon::Information;
    return r;
}

MessageRequest AvisoSinClases(const MesRegistro& mes, int dia, int agnoRegistro)
{
    MessageRequest r;
    r.text = QStringLiteral("El curso no tiene clases el %1 de %2 de %3")
                 .arg(dia, 2, 10, QLatin1Char('0'))
                 .arg(mes.curso.mesNombre)
                 .arg(agnoRegistro);
    return r;
}

MessageRequest AvisoDiaCerrado()
{
    MessageRequest r;
    r.text = QStringLiteral("Este día no esta disponible para modificaciones,\n"
                            "si desea modificarlo comuniquese con la persona encargada de revisar");
    r.title = QStringLiteral("Dia Cerrado");
    r.icon = Icon::Information;
    return r;
}

std::vector<data::RegistroMes> RegistrosDelMes(const MesRegistro& mes)
{
    std::vector<data::RegistroMes> registros;
    // Records come out in the order of the students, one each. GrabaMes depends on it when it
    // pairs records and students by index.
    registros.reserve(mes.alumnos.size());
    for (const AlumnoMes& a : mes.alumnos) {
        data::RegistroMes r;
        r.ciAlu = a.ciAlu;
        r.activoAlu = a.activo;
        r.codEns = mes.curso.codEns;
        r.numGra = mes.curso.numGra;
        r.letCur = mes.curso.letCur;
        r.mesAsis = mes.curso.mes();
        // Positions past the month's last day are stored blank: a mark left there (a record written
        // elsewhere, or a longer month's) would be read as a day the month does not have.
        std::array<QString, 32> celdas = a.celdas;
        // Works on a copy, so the grid keeps its cells. In a month of 30 days indexes 30 and 31
        // are blanked, that is day 31 and the spacer.
        for (size_t d = static_cast<size_t>(std::clamp(mes.diasDelMes, 0, 31)); d < celdas.size(); ++d)
            celdas[d].clear();
        r.asis = ConstruyeAsis(celdas);
        r.fecMat = a.fechas.matricula;
        // The totals come from the counts already kept, not from a new count of the cells, so any
        // code that changes a cell must recount its row before the save.
        r.asiR = a.cuentas.ideal();
        r.asiT = a.cuentas.presentes;
        r.agno = mes.curso.agno;
        registros.push_back(std::move(r));
    }
    return registros;
}

QString DetalleGrabacion(const MesRegistro& mes)
{
    const QString inicio = mes.modo == ModoRegistro::Atrasos ? QStringLiteral("Se ha modificado los atrasos al curso ")
                                                               : QStringLiteral("Se ha modificado la asistencia al curso ");
    return (inicio + common::TextoCurso(mes.curso.numGra, mes.curso.letCur, mes.curso.codEns) +
            QStringLiteral(" para el año ") + QString::number(mes.curso.agno))
        .trimmed();
}

std::optional<QString> CalendarioCambiado(const MesRegistro& mes, const std::optional<QString>& diasAhora)
{
    const QString curso = common::TextoCurso(mes.curso.numGra, mes.curso.letCur, mes.curso.codEns).trimmed();
    const QString inicio = QStringLiteral("El calendario de %1 de %2 del %3 cambió después de que usted cargó el mes")
                               .arg(mes.curso.mesNombre)
                               .arg(mes.curso.agno)
                               .arg(curso);
    const QString fin = QStringLiteral(". No se grabó nada; vuelva a cargar el mes y registre de nuevo lo que falte.");
    // None means that the course has no calendar row any more, which refuses the save without
    // comparing days.
    if (!diasAhora)
        return inicio + QStringLiteral(": ya no existe") + fin;
    QStringList dias;
    // Days are compared by code up to the month's last, so a difference in the codes beyond it
    // does not refuse the save.
    for (int d = 1; d <= mes.diasDelMes; ++d) {
        const QChar antes = mes.codigo(d);
        const QChar ahora = CodigoDia(*diasAhora, d);
        if (antes == ahora)
            continue;
        QString como;
        // The widest difference is named first: having classes, then being open for changes, and
        // for any other change of code the review. If day 5 has classes in both versions but is no
        // longer open, the text is "el día 5 quedó cerrado para cambios".
        if (EsDiaHabil(antes) != EsDiaHabil(ahora))
            como = EsDiaHabil(ahora) ? QStringLiteral("ahora tiene clases") : QStringLiteral("ya no tiene clases");
        else if (EsDiaAbierto(antes) != EsDiaAbierto(ahora))
            como = EsDiaAbierto(ahora) ? QStringLiteral("quedó abierto para cambios")
                                       : QStringLiteral("quedó cerrado para cambios");
        else
            como = QStringLiteral("cambió su revisión");
        dias << QStringLiteral("el día %1 %2").arg(d).arg(como);
    }
    if (dias.isEmpty())
        return std::nullopt;
    return inicio + QStringLiteral(": ") + dias.join(QStringLiteral(", ")) + fin;
}

bool GrabaMes(const MesRegistro& mes, platform::Connection& cn, QString* rechazo, QString* fueraDelCurso)
{
    // This refusal leaves rechazo untouched, so the caller gets false with no text. A working year
    // that is not a number reads as 0 and matches no real year.
    if (mes.curso.agno != common::loginState().AnnoActual.trimmed().toInt())
        return false;
    const std::vector<data::RegistroMes> registros = RegistrosDelMes(mes);
    const QString rut = RutUsuarioActual(cn);
    // The lists gathered during the checks are local to the lambda, so a repeated run starts with
    // empty ones. Each refusal inside returns before the first write and never reaches the commit.
    return platform::retryTransaction(cn, [&] {
        platform::Transaction tx(cn);
        QStringList ruts;
        for (const AlumnoMes& a : mes.alumnos)
            ruts << a.ciAlu;
        // Drops the row number: "07 PATERNAL MATERNAL NAMES" gives "PATERNAL MATERNAL NAMES".
        // Without a space indexOf gives -1 and the whole text is kept.
        const auto nombre = [](const AlumnoMes& a) { return a.nombre.mid(a.nombre.indexOf(u' ') + 1); };
        if (const QStringList idos = data::RunsSinAlumno(ruts, cn); !idos.isEmpty()) {
            // Only the first RUN not found is named, even when there are several.
            for (const AlumnoMes& a : mes.alumnos)
                if (rechazo && a.ciAlu == idos.front())
                    *rechazo = data::MensajeRunCorregido(nombre(a));
            return false;
        }
        // A student the month showed in the course who was moved or withdrawn since keeps the
        // records his change closed: his record here is not written, nor made active again.
        const data::CursoAlumno curso{mes.curso.codEns, mes.curso.numGra.trimmed().toInt(), mes.curso.letCur.trimmed()};
        QStringList vigentes;
        // Only students loaded as active are checked for having left. One already inactive at the
        // load is no news, and his record is written with the flag he had.
        for (const AlumnoMes& a : mes.alumnos)
            if (a.activo.trimmed().compare(QLatin1String("SI"), Qt::CaseInsensitive) == 0)
                vigentes << a.ciAlu;
        const std::vector<data::AlumnoFueraDelCurso> idos =
            data::AlumnosFueraDelCurso(vigentes, curso, mes.curso.agno, cn);
        // The marks were set against the calendar as loaded: one changed since refuses the month.
        const platform::RecordSet cal = cn.query(
            QStringLiteral("SELECT DIAS FROM CAL_X_CUR WHERE COD_ENS = ? AND NUM_GRA = ? AND LET_CUR = ? AND MES = ? "
                           "AND agno = ? LOCK IN SHARE MODE"),
            {mes.curso.codEns, mes.curso.numGra, mes.curso.letCur, mes.curso.mes(), mes.curso.agno});
        // The shared lock on the calendar row lasts until the transaction ends, so the days
        // compared here cannot be changed by another session before the commit. A query without
        // rows is passed on as none.
        if (const auto cambio =
                CalendarioCambiado(mes, cal.isEmpty() ? std::nullopt : std::optional<QString>(cal.field(0).toString()))) {
            if (rechazo)
                *rechazo = *cambio;
            return false;
        }
        std::vector<data::RegistroMes> aGrabar;
        if (idos.empty()) {
            aGrabar = registros;
        } else {
            QSet<QString> fuera;
            QStringList nombres;
            for (const data::AlumnoFueraDelCurso& f : idos) {
                fuera.insert(f.ciAlu);
                for (const AlumnoMes& a : mes.alumnos)
                    if (a.ciAlu == f.ciAlu) {
                        nombres << nombre(a);
                        break;
                    }
            }
            // Record i belongs to student i, so the student's RUN decides whether the record is
            // kept.
            for (size_t i = 0; i < registros.size(); ++i)
                if (!fuera.contains(mes.alumnos[i].ciAlu))
                    aGrabar.push_back(registros[i]);
            // The text is set before the writes, so it holds only if the call then returns true.
            if (fueraDelCurso)
                *fueraDelCurso = data::MensajeFueraDelCurso(nombres, idos, curso,
                                                            QStringLiteral("El mes de los demás alumnos se grabó."));
        }
        if (mes.modo == ModoRegistro::Atrasos) {
            // The records and the audit row share the transaction, so neither is stored without
            // the other. The audit text names the course as a whole, also when some students were
            // left out.
            data::GuardaAtrasos(aGrabar, cn);
            data::BitacoraAtrasos(rut, QStringLiteral("Ingreso de Atrasos"), DetalleGrabacion(mes), cn);
        } else {
            data::GuardaAsistencia(aGrabar, cn);
            data::BitacoraAsistencia(rut, QStringLiteral("Ingreso de Asistencia"), DetalleGrabacion(mes), cn);
        }
        tx.commit();
        return true;
    });
}

QString RutUsuarioActual(platform::Connection& cn)
{
    return common::TraeDato(QStringLiteral("usuarios"), QStringLiteral("rut_usu"),
                            QStringLiteral("aut_nombre_usuario = ?"), {common::loginState().UsuarioActual}, cn);
}

QString BuscaCampo(const QString& valor, const QString& campo, const QString& columnaClave, const QString& tabla,
                   platform::Connection& cn)
{
    // Names of columns and tables cannot be bound as parameters and go into the statement as text,
    // so each is checked as an identifier first. The value is bound.
    common::requireIdentifier(campo, "campo");
    common::requireIdentifier(columnaClave, "columna clave");
    common::requireIdentifier(tabla, "tabla");
    const platform::RecordSet rs = cn.query(
        QStringLiteral("SELECT %1, %2 FROM %3 WHERE %2 = ? LIMIT 1").arg(campo, columnaClave, tabla), {valor});
    // "9999" stands for no row found, so a caller cannot tell it from a stored "9999". With
    // several matching rows the statement sets no order, and which one is read is left to the
    // server.
    return rs.isEmpty() ? QStringLiteral("9999") : rs.field(0).toString();
}

}  // namespace kalmeo::attendance
