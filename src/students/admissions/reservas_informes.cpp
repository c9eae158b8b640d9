/*
 * Turns reservation data into what the report templates consume. A course's list goes through
 * CeldasReserva into the table built by TablaReservas, while the statistics go from the grouped
 * query in LlenaEstadistica to TablaReservasEst. The Informe functions and CartasSinReserva then
 * name a template, a title and the bound filters, and leave the formula map empty; FormulasReserva
 * builds that map separately. No state is kept between calls, and only LlenaEstadistica uses the
 * connection.
 */
#include "students/admissions/reservas_informes.h"

#include <QVariantList>

namespace kalmeo::students {

using platform::Connection;
using platform::report::FieldRef;
using platform::report::SelectionFilter;

std::optional<int> EstadoCargaReserva(FiltroEstadoReserva f)
{
    switch (f) {
    case FiltroEstadoReserva::SinConfirmar:
        return 0;
    case FiltroEstadoReserva::Reserva:
        return 1;
    case FiltroEstadoReserva::Renuncia:
        return 2;
    case FiltroEstadoReserva::Todos:
        break;
    }
    return std::nullopt;
}

// The order is a contract: TablaReservas stores cell n as column C(n+1) and rewrites cell 1 by
// index, and InformeCursoReserva filters on C4, which is letra. A null reserva or an invalid date
// gives empty text, so it is staged as NULL.
QStringList CeldasReserva(const FilaReserva& r)
{
    return {r.ciAlu,
            r.nombre,
            r.fono,
            r.letra,
            r.observacion,
            r.reserva.isNull() ? QString() : r.reserva.toString(),
            r.fecMatCurso.isValid() ? r.fecMatCurso.toString(QStringLiteral("yyyy-MM-dd")) : QString(),
            r.numMat};
}

namespace {

// The comparison is case sensitive but ignores outer blanks, which is why the callers also trim
// the code before printing it.
bool esParvulo(const QString& codDes)
{
    const QString d = codDes.trimmed();
    return d == QLatin1String("K") || d == QLatin1String("PK");
}

}  // namespace

QString CursoEstadisticaReserva(const QString& codDes, const QString& numGra, const QString& letra)
{
    // The grade is dropped for these levels: "PK ", "1", "B" gives " PK B".
    if (esParvulo(codDes))
        return QLatin1Char(' ') + codDes.trimmed() + QLatin1Char(' ') + letra;
    return QLatin1Char(' ') + numGra + QLatin1Char(' ') + letra + QStringLiteral(" - ") + codDes;
}

// Grouping is by teaching code, grade and letter, so the short name needs MAX to be selectable.
// The LEFT JOIN keeps a course whose code has no row in codigos_ensenanza; its short name is then
// read from a NULL.
std::vector<FilaEstadisticaReserva> LlenaEstadistica(int agno, Connection& cn)
{
    const platform::RecordSet rs = cn.query(
        QStringLiteral("SELECT MAX(ce.cod_des), ac.num_gra, ac.let_cur, COUNT(*), "
                       "SUM(CASE WHEN m.reserva = 1 THEN 1 ELSE 0 END), SUM(CASE WHEN m.reserva = 2 THEN 1 ELSE 0 END) "
                       "FROM postulantes p JOIN alu_x_cur ac ON ac.ci_alu = p.ci_alu "
                       "JOIN matriculas m ON m.ci_alu = p.ci_alu AND m.anno_mat = ac.agno "
                       "LEFT JOIN codigos_ensenanza ce ON ce.cod_ens = ac.cod_ens "
                       "WHERE m.activo_alu = 'SI' AND ac.activo_alu = 'SI' AND ac.fec_cam = '1111-11-11' AND m.anno_mat = ? "
                       "GROUP BY ac.cod_ens, ac.num_gra, ac.let_cur ORDER BY ac.cod_ens, ac.num_gra, ac.let_cur"),
        {agno});
    std::vector<FilaEstadisticaReserva> v;
    v.reserve(static_cast<size_t>(rs.recordCount()));
    for (qsizetype i = 0; i < rs.recordCount(); ++i) {
        FilaEstadisticaReserva f;
        f.curso = CursoEstadisticaReserva(rs.at(i, 0).toString(), rs.at(i, 1).toString(), rs.at(i, 2).toString());
        f.matricula = rs.at(i, 3).toInt();
        f.conReserva = rs.at(i, 4).toInt();
        f.conRenuncia = rs.at(i, 5).toInt();
        // Taken by subtraction, so any state other than 1 or 2 lands here and the three parts
        // always add up to the enrolment: 30 students with 18 reserved and 4 renounced leave 8.
        f.sinReserva = f.matricula - f.conReserva - f.conRenuncia;
        v.push_back(f);
    }
    return v;
}

QString NombreStagingReserva(const QString& nombre)
{
    QString n = nombre;
    // Commas must go first, because the blank each one leaves can form the pair that the next step
    // reduces: "Soto, Ana" becomes "Soto  Ana", then "Soto Ana". That step is a single pass, so
    // three blanks in a row come out as two.
    n.replace(QLatin1Char(','), QLatin1Char(' '));
    return n.replace(QStringLiteral("  "), QStringLiteral(" "));
}

common::TablaTemporal TablaReservas(const std::vector<FilaReserva>& filas)
{
    common::TablaTemporal t;
    t.nombre = QStringLiteral("RESERVAS");
    // The eight columns must match the number of cells CeldasReserva returns; a new cell needs a
    // new column here.
    for (int c = 1; c <= 8; ++c)
        t.columnas << QStringLiteral("C%1 TEXT").arg(c);
    for (const FilaReserva& r : filas) {
        QStringList celdas = CeldasReserva(r);
        // Only the staged copy of the name is changed; the cells CeldasReserva gives to other
        // callers keep their commas.
        celdas[1] = NombreStagingReserva(celdas[1]);
        QVariantList fila;
        for (const QString& c : celdas)
            fila << (c.isEmpty() ? QVariant() : QVariant(c));
        t.filas.push_back(fila);
    }
    return t;
}

// Each row's values must follow the order of the declared columns. Counts are stored as they are,
// so a zero stays 0 and does not become NULL as empty text does in TablaReservas.
common::TablaTemporal TablaReservasEst(const std::vector<FilaEstadisticaReserva>& filas)
{
    common::TablaTemporal t;
    t.nombre = QStringLiteral("RESERVAS_Est");
    t.columnas = {QStringLiteral("C1 TEXT"), QStringLiteral("C2 INTEGER"), QStringLiteral("C3 INTEGER"),
                  QStringLiteral("C4 INTEGER"), QStringLiteral("C5 INTEGER")};
    for (const FilaEstadisticaReserva& f : filas)
        t.filas.push_back({f.curso, f.matricula, f.sinReserva, f.conReserva, f.conRenuncia});
    return t;
}

// Differs from CursoEstadisticaReserva in having no leading blank and no level suffix: "B", "3",
// "C" gives "3 C" here and " 3 C - B" there.
QString CursoInformeReserva(const QString& codDes, const QString& grado, const QString& letra)
{
    return (esParvulo(codDes) ? codDes.trimmed() : grado) + QLatin1Char(' ') + letra;
}

namespace {

// Builds one assignment as text, such as NomCol = 'Liceo D''Arte'. Without the doubling, the quote
// inside the name would end the literal early. The value is copied first because replace changes
// its string in place.
QString formulaReserva(const char* nombre, const QString& valor)
{
    return QString::fromLatin1(nombre) + QStringLiteral(" = '") + QString(valor).replace(QLatin1Char('\''), QStringLiteral("''"))
           + QLatin1Char('\'');
}

// Leaves the filter's kind at its default; a caller that needs several values sets kind and values
// afterwards.
SelectionFilter filtroReserva(const char* tabla, const char* campo, const QVariant& valor)
{
    SelectionFilter f;
    f.field = FieldRef{QString::fromLatin1(tabla), QString::fromLatin1(campo)};
    f.value = valor;
    return f;
}

const QString kTituloEstadistica = QStringLiteral("Estadística de Reservas");

}  // namespace

QMap<int, QString> FormulasReserva(const common::DatosEstablecimiento& colegio, const QString& tipoEnsenanza,
                                   const QString& curso, const QTime& hora)
{
    QMap<int, QString> f;
    // One filled field is enough to write all three, the blank ones as ''. When all are blank,
    // keys 0 to 2 are absent from the map and it starts at 3.
    if (!colegio.nombre.isEmpty() || !colegio.direccion.isEmpty() || !colegio.localidad.isEmpty()) {
        f.insert(0, formulaReserva("NomCol", colegio.nombre));
        f.insert(1, formulaReserva("DirCol", colegio.direccion));
        f.insert(2, formulaReserva("ComunaCol", colegio.localidad));
    }
    f.insert(3, formulaReserva("TipEns", tipoEnsenanza));
    f.insert(4, formulaReserva("Curso", curso));
    f.insert(5, formulaReserva("Hora", hora.toString(QStringLiteral("HH:mm:ss"))));
    return f;
}

InformeReserva InformeCursoReserva(FiltroEstadoReserva estado)
{
    InformeReserva i{QStringLiteral("reservas.rpt"), kTituloEstadistica, {}, {}};
    if (estado == FiltroEstadoReserva::Reserva) {
        i.filtros << filtroReserva("RESERVAS", "C4", QStringLiteral("S"));
    } else if (estado == FiltroEstadoReserva::Renuncia) {
        SelectionFilter f = filtroReserva("RESERVAS", "C4", {});
        f.kind = SelectionFilter::Kind::OneOf;
        f.values = {QStringLiteral("N"), QStringLiteral("R")};
        i.filtros << f;
    }
    return i;
}

InformeReserva InformeEstadisticaReserva()
{
    return {QStringLiteral("reservas_est.rpt"), kTituloEstadistica, {}, {}};
}

// These filters name database tables, not the staged ones, so the letters do not depend on
// TablaReservas having run. A letra of blanks only counts as empty and adds no letter filter.
InformeReserva CartasSinReserva(int agno, const QString& codEns, int numGra, const QString& letra)
{
    InformeReserva i{QStringLiteral("cartasinreserva.rpt"), QStringLiteral("Cartas Alumnos No Reservados, No Matriculados."),
                     {}, {}};
    i.filtros << filtroReserva("matriculas", "anno_mat", agno) << filtroReserva("alu_x_cur", "cod_ens", codEns.trimmed())
              << filtroReserva("alu_x_cur", "num_gra", numGra);
    if (!letra.trimmed().isEmpty())
        i.filtros << filtroReserva("alu_x_cur", "let_cur", letra.trimmed());
    return i;
}

}  // namespace kalmeo::students
