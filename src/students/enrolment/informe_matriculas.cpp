/*
 * Turns a choice of group, state and year into a ready report: it checks the choice, has the data
 * layer build the work tables on the given connection, and answers the template, titles and flags
 * to print with. PreparaInformeMatriculas is the way in for printing; apart from the new enrolled
 * students, who have a table of their own, it goes through CreaTablaInformeMatrProxAgno. The
 * export, ListaExportacionMatriculas, builds nothing: it reads the rows the last build left, so it
 * has to run after a build, on the same connection and with the same state.
 */
#include "students/enrolment/informe_matriculas.h"

#include "common/lookups.h"
#include "data/informe_matriculas.h"
#include "data/postulante_web.h"
#include "finance/shared/reglas_campus.h"

#include <stdexcept>

namespace kalmeo::students {

namespace {

const QString kNuevosInforme = QStringLiteral("Nuevos");
const QString kAntiguosInforme = QStringLiteral("Antiguos");
const QString kMatriculadosInforme = QStringLiteral("Matriculados");
const QString kPostuladosInforme = QStringLiteral("Postulados");
const QString kNoMatriculadosInforme = QStringLiteral("No Matriculados");
const QString kTodosInforme = QStringLiteral("Todos");

// The establishment whose new students' enrolment fee is the March detail.
const QString kEstablecimientoMesTres = QStringLiteral("CENTRO EDUCACIONAL ARDESSA COLLEGE");

// The default stands in only for a missing row. A row stored with a blank value answers the empty
// text, which PreparaInformeMatriculas takes as "no establishment has the March rule".
QString textoCfgInforme(const char* param, const QString& porDefecto, platform::Connection& cn)
{
    const platform::RecordSet rs =
        cn.query(QStringLiteral("SELECT valor FROM cfg WHERE param = ? LIMIT 1"), {QString::fromLatin1(param)});
    return rs.isEmpty() ? porDefecto : common::textoCampo(rs.at(0, 0)).trimmed();
}

// The detail month is filled only where the campus rule applies; elsewhere it keeps the value the
// parameter struct starts with.
data::ParametrosInformeMatriculas parametrosInforme(const SeleccionInformeMatriculas& s, platform::Connection& cn)
{
    data::ParametrosInformeMatriculas p;
    p.agno = s.agno;
    p.deudaDesdeAgno = common::AjusteEnteroCfg("InformeMatriculasDeudaDesde", 2017, 1900, 9999, cn);
    if (finance::aplica(finance::ReglaCampus::MatriculaMesActual, finance::CodigoCampus(cn))) {
        const int mes = s.mesServidor ? *s.mesServidor : cn.scalar(QStringLiteral("SELECT MONTH(NOW())")).toInt();
        // January and February count as March: month 1 or 2 gives 3, month 3 gives 3, month 8
        // stays 8.
        p.mesDetalle = mes <= 2 ? 3 : mes;
    }
    return p;
}

}  // namespace

int PrimerAgnoInformeMatriculas(platform::Connection& cn)
{
    return common::AjusteEnteroCfg("InformeMatriculasPrimerAgno", 2011, 1900, 9999, cn);
}

QStringList AgnosInformeMatriculas(int agnoActual, int primerAgno)
{
    QStringList agnos;
    // With 2026 as the current year and 2024 as the first, the list is 2027, 2026, 2025, 2024. It
    // is empty when the first year lies beyond next year.
    for (int a = agnoActual + 1; a >= primerAgno; --a)
        agnos << QString::number(a);
    return agnos;
}

QStringList EstadosInformeMatriculas(const QString& grupo, const QString& agno, int primerAgno)
{
    // The year is compared as text, so it has to come as plain digits, just as QString::number
    // writes it.
    if (grupo == kNuevosInforme)
        return agno == QString::number(primerAgno) ? QStringList{kMatriculadosInforme}
                                                   : QStringList{kMatriculadosInforme, kPostuladosInforme};
    if (grupo == kAntiguosInforme)
        return {kMatriculadosInforme, kNoMatriculadosInforme, kTodosInforme};
    return {};
}

void NormalizaCursosWeb(platform::Connection& cn) { data::NormalizaCursosPostulanteWeb(cn); }

QString FaltaEnSeleccion(const SeleccionInformeMatriculas& s)
{
    if (s.grupo != kNuevosInforme && s.grupo != kAntiguosInforme)
        return QStringLiteral("Debe seleccionar los alumnos: Nuevos o Antiguos.");
    // Passing 0 as the first year leaves the first-year limit out: "Postulados" passes here for
    // 2011 as for 2027. That limit is felt only where EstadosInformeMatriculas is given the real
    // first year, as when the states are offered.
    if (!EstadosInformeMatriculas(s.grupo, QString::number(s.agno), 0).contains(s.estado))
        return QStringLiteral("Debe seleccionar el estado.");
    return {};
}

void CreaTablaInformeMatrProxAgno(const SeleccionInformeMatriculas& s, platform::Connection& cn)
{
    // Checked here as well as in PreparaInformeMatriculas, because this function is public and the
    // branches below rely on a group and a state that belong together.
    const QString falta = FaltaEnSeleccion(s);
    if (!falta.isEmpty())
        throw std::invalid_argument(falta.toStdString());
    const data::ParametrosInformeMatriculas p = parametrosInforme(s, cn);
    if (s.grupo == kNuevosInforme) {
        // Of the two states of the new students only the applicants are built into this table; the
        // enrolled ones go to the table that data::CreaTempMatNuevos makes.
        if (s.estado != kPostuladosInforme)
            throw std::invalid_argument("Los alumnos nuevos matriculados no usan la tabla del informe.");
        data::CreaInformePostulados(p, cn);
    } else if (s.estado == kMatriculadosInforme) {
        data::CreaInformeAntiguos(data::SeleccionAntiguos::Matriculados, p, cn);
    } else {
        data::CreaInformeAntiguos(s.estado == kTodosInforme ? data::SeleccionAntiguos::Todos
                                                            : data::SeleccionAntiguos::NoMatriculados,
                                  p, cn);
    }
}

InformeMatriculas PreparaInformeMatriculas(const SeleccionInformeMatriculas& s, platform::Connection& cn)
{
    const QString falta = FaltaEnSeleccion(s);
    if (!falta.isEmpty())
        throw std::invalid_argument(falta.toStdString());
    InformeMatriculas r;
    r.colegioInfo = common::TraeDato(QStringLiteral("establecimientos"), QStringLiteral("nom_est"), QStringLiteral("1=1"),
                                     {}, cn);
    const QString agno = QString::number(s.agno);
    r.tituloVentana = QStringLiteral("Proceso de Alumnos Nuevos Postulados");
    if (s.grupo == kNuevosInforme && s.estado == kMatriculadosInforme) {
        const QString mesTres = textoCfgInforme("InformeMatriculasEstablecimientoMesTres", kEstablecimientoMesTres, cn);
        // Both names are compared without outer blanks, and an empty setting matches no
        // establishment, not even one whose name is empty.
        data::CreaTempMatNuevos(s.agno, !mesTres.isEmpty() && r.colegioInfo.trimmed() == mesTres, cn);
        r.plantilla = QStringLiteral("alumnos_nuevos_matriculados.rpt");
        // This title already ends with the school's name, so the separate school formula is turned
        // off.
        r.conColegio = false;
        r.titulo = QStringLiteral("ALUMNOS NUEVOS MATRICULADOS ") + agno + QLatin1Char(' ') + r.colegioInfo;
        return r;
    }
    // The table has to be built before the steps below, which finish its contents for the report
    // chosen.
    CreaTablaInformeMatrProxAgno(s, cn);
    if (s.grupo == kNuevosInforme) {
        data::ReconstruyeSeguimientos(common::AjusteEnteroCfg("InformeMatriculasSeguimientoDesde", 2015, 1900, 9999, cn),
                                      cn);
        data::AjustaPostuladosSeguimiento(s.agno, cn);
        r.plantilla = QStringLiteral("reporte_matriculas_postulados.rpt");
        r.titulo = QStringLiteral("Alumnos Nuevos Postulados para el ") + agno;
    } else if (s.estado == kMatriculadosInforme) {
        r.plantilla = QStringLiteral("reporte_matriculas.rpt");
        r.tituloVentana = QStringLiteral("Listado de Alumnos Matriculados");
        r.titulo = QStringLiteral("Todos los Alumnos Antiguos Matriculados para el ") + agno;
    } else {
        data::DeudaNegativaACero(cn);
        // Both states share the title and the amount filter; only the template tells them apart.
        r.plantilla = s.estado == kTodosInforme ? QStringLiteral("reporte_matriculados_todos_alumnos.rpt")
                                                : QStringLiteral("reporte_matriculas_nomatriculados.rpt");
        r.titulo = QStringLiteral("Todos los Alumnos Antiguos para el ") + agno;
        r.filtroMonto = true;
    }
    return r;
}

common::ListaLibro ListaExportacionMatriculas(const QString& estado, qint64 monto, platform::Connection& cn)
{
    using common::TipoColumnaLista;
    const bool todos = estado == kTodosInforme;
    struct ColumnaExportacion {
        const char* titulo;
        const char* campo;
        TipoColumnaLista tipo;
    };
    // One list drives the headings, the SELECT and the conversion of the cells, so a column's
    // position is the same in all three. Its field names are joined into the SQL text and must
    // stay constants of the code.
    std::vector<ColumnaExportacion> columnas = {
        {"Rut. Alu.", "CI_ALU", TipoColumnaLista::Texto}, {"Alumno", "NOMBRE_ALUMNO", TipoColumnaLista::Texto},
        {"Grado", "NUM_GRA", TipoColumnaLista::Entero},   {"Nivel", "nivel", TipoColumnaLista::Texto}};
    if (todos)
        columnas.push_back({"Letra", "letra", TipoColumnaLista::Texto});
    columnas.insert(columnas.end(), {{"Rut. Apo.", "RUT_APO", TipoColumnaLista::Texto},
                                     {"Apoderado", "NOMBRE_APODERADO", TipoColumnaLista::Texto},
                                     {"Telefono", "FON_C_APO", TipoColumnaLista::Texto},
                                     {"Celular", "CEL_APO", TipoColumnaLista::Texto},
                                     {"Becado", "Becado", TipoColumnaLista::Texto},
                                     {"Correo Alumno", "Correo_Alumno", TipoColumnaLista::Texto},
                                     {"Correo Apoderado", "Correo_Apoderado", TipoColumnaLista::Texto},
                                     {"Promedio Notas", "primer_semestre", TipoColumnaLista::Decimal},
                                     {"Deuda", "deuda", TipoColumnaLista::Monto}});
    if (todos)
        columnas.push_back({"Matriculado", "matriculado", TipoColumnaLista::Texto});
    columnas.insert(columnas.end(), {{"Monto cheques", "monto_cheques", TipoColumnaLista::Entero},
                                     {"Cantidad cheques", "cantidad_cheques", TipoColumnaLista::Entero}});
    QStringList campos;
    common::ListaLibro l;
    l.encabezadoDestacado = true;
    l.encabezadosConBorde = 13;  // A1:M1, whatever the layout's width
    for (const ColumnaExportacion& c : columnas) {
        campos << QString::fromLatin1(c.campo);
        l.columnas.push_back({QString::fromUtf8(c.titulo), c.tipo});
    }
    // A NULL debt fails the comparison, so such a row is left out even with an amount of 0, while
    // a debt of exactly the amount is listed.
    const platform::RecordSet rs = cn.query(QStringLiteral("SELECT ") + campos.join(QStringLiteral(", ")) +
                                                QStringLiteral(" FROM tmp_reporte_matriculas WHERE deuda >= ? "
                                                               "ORDER BY `ROW_NUMBER`"),
                                            {monto});
    for (qsizetype r = 0; r < rs.recordCount(); ++r) {
        std::vector<QVariant> fila;
        for (int c = 0; c < rs.columnCount(); ++c) {
            const platform::Field f = rs.at(r, c);
            // A NULL becomes an empty QVariant, so the cell stays blank instead of showing 0 or an
            // empty text.
            if (f.isNull())
                fila.emplace_back();
            else if (columnas[c].tipo == TipoColumnaLista::Texto)
                fila.emplace_back(f.toString());
            else if (columnas[c].tipo == TipoColumnaLista::Decimal)
                fila.emplace_back(f.toString().toDouble());
            else
                fila.emplace_back(f.toLongLong());
        }
        l.filas.push_back(std::move(fila));
    }
    return l;
}

}  // namespace kalmeo::students
