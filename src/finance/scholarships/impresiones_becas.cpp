/*
 * Turns what the applications list shows, and the year's scholarship holders, into rows for the
 * scratch file and the settings of the report that prints them. The pre-assignment list goes
 * through a single call, PreparaListado, which stages both its tables and returns its report. The
 * book and the communications take separate steps: LeeBecasAsignadas reads the holders, a Filas
 * function lays them out, EtapaDetalles stages them, and an Informe function gives the report.
 * Nothing here starts a report or enforces that order, so the caller must stage before it prints.
 */
#include "finance/scholarships/impresiones_becas.h"

#include "common/base_temporal.h"
#include "common/fechas.h"
#include "data/bitacoras.h"
#include "platform/values.h"

namespace kalmeo::finance {

namespace {

// The staging tables keep the generic shape of the scratch file: C1 to C19, all text.
constexpr int kColumnasTemporal = 19;
// The list's rows write C1 to C18; C19 is never written.
constexpr int kColumnasListado = 18;
constexpr int kLineasPagina = 26;

// Gives "C1 TEXT" to "C19 TEXT". The three staging tables share this definition, and its width
// must stay that of filaVacia, which the row builders start from.
QStringList columnasTexto()
{
    QStringList columnas;
    for (int c = 1; c <= kColumnasTemporal; ++c)
        columnas << QStringLiteral("C%1 TEXT").arg(c);
    return columnas;
}

// The cells start as invalid QVariants, so a column that a row builder does not set stays NULL in
// the table.
QVariantList filaVacia()
{
    return QVariantList(kColumnasTemporal);
}

QString formula(const QString& nombre, const QString& valor)
{
    return nombre + QStringLiteral(" = '") + valor + QLatin1Char('\'');
}

// The book and the communications use these formula names; the list's report uses longer ones
// (Nombrecolegio and so on), so the two sets cannot be swapped.
QStringList formulasColegio(const common::DatosEstablecimiento& colegio)
{
    return {formula(QStringLiteral("nomcol"), colegio.nombre), formula(QStringLiteral("dircol"), colegio.direccion),
            formula(QStringLiteral("comunacol"), colegio.localidad)};
}

// One filled field is enough to count as a school; the formulas are left out when all three are
// empty.
bool hayColegio(const common::DatosEstablecimiento& colegio)
{
    return !colegio.nombre.isEmpty() || !colegio.direccion.isEmpty() || !colegio.localidad.isEmpty();
}

QString porcentaje(int asignada)
{
    return QString::number(asignada) + QLatin1Char('%');
}

}  // namespace

// This text is for display: LeeBecasAsignadas builds its own condition from the same enum, so a
// new share has to be added in both places.
QString CondicionBeca(EleccionBeca eleccion)
{
    switch (eleccion) {
    case EleccionBeca::Cien:
        return QStringLiteral(" AND asignada = 100 ");
    case EleccionBeca::Cincuenta:
        return QStringLiteral(" AND asignada = 50 ");
    case EleccionBeca::Todas:
        return QStringLiteral(" ");
    case EleccionBeca::Cancelada:
        break;
    }
    // Cancelada ends here with an empty text, which stays distinct from the single blank of Todas.
    return {};
}

std::vector<QVariantList> FilasBecas2(const HojaListado& hoja)
{
    QVariantList fila = filaVacia();
    // Header cells past C18 are dropped and missing ones stay NULL. Unlike the data rows there is
    // no zero test, because column titles are words and would all be lost.
    for (int c = 0; c < hoja.cabecera.size() && c < kColumnasListado; ++c)
        fila[c] = hoja.cabecera[c];
    return {fila};
}

std::vector<QVariantList> FilasBecas1(const HojaListado& hoja)
{
    std::vector<QVariantList> filas;
    filas.reserve(hoja.filas.size());
    for (const QStringList& celdas : hoja.filas) {
        QVariantList fila = filaVacia();
        // For example "100" is kept, while "0" and "" stay NULL. A column of plain words placed
        // after the name would come out NULL too, since it begins with no number.
        for (int c = 0; c < celdas.size() && c < kColumnasListado; ++c) {
            // The name is text whatever it holds; a RUN, a score or a share that reads as zero (an
            // empty cell too) is no value.
            if (c == 0 || platform::val(celdas[c]) != 0)
                fila[c] = celdas[c];
        }
        filas.push_back(fila);
    }
    return filas;
}

QStringList FormulasListado(const OpcionesListado& o, const common::DatosEstablecimiento& colegio)
{
    // Ten empty slots are made first and filled by position, so a missing school leaves 0 to 2
    // empty without moving the title out of slot 3.
    QStringList f(10);
    if (hayColegio(colegio)) {
        f[0] = formula(QStringLiteral("Nombrecolegio"), colegio.nombre);
        f[1] = formula(QStringLiteral("Direccioncolegio"), colegio.direccion);
        f[2] = formula(QStringLiteral("ComunaColegio"), colegio.localidad);
    }
    f[3] = formula(QStringLiteral("Titulo"), QStringLiteral("Listado de Preasignacion de Beca %1 ").arg(o.agno));
    f[4] = formula(QStringLiteral("Media"), o.media);
    f[5] = formula(QStringLiteral("Niuna"), o.niuna);
    f[6] = formula(QStringLiteral("Completa"), o.completa);
    // Slots 7 to 9 are shared by the two modes: course mode prints the course and level, the other
    // prints the type and the filter. Each slot is written in both, even if only as an empty text.
    if (o.porCurso) {
        f[7] = formula(QStringLiteral("LineaExtra1"), QStringLiteral("Becados Por curso"));
        f[8] = formula(QStringLiteral("LineaExtra2"), QStringLiteral("Curso : ") + o.grado + QLatin1Char(' ') + o.letra);
        f[9] = formula(QStringLiteral("LineaExtra3"), QStringLiteral("Nivel : ") + o.nivel);
    } else {
        // Every type but the socio-economic one prints as academic excellence, as the list always has.
        f[7] = formula(QStringLiteral("LineaExtra1"),
                       QStringLiteral("Tipo de Becas : ") +
                           (o.socioeconomica ? QStringLiteral("Socioeconómica") : QStringLiteral("Excelencia Académica")));
        QString palabras;
        if (o.filtro == OpcionesListado::ConBeca)
            palabras = QStringLiteral("Alumnos Becados");
        else if (o.filtro == OpcionesListado::SinBeca)
            palabras = QStringLiteral("Alumnos sin Becas");
        f[8] = formula(QStringLiteral("LineaExtra2"), palabras);
        f[9] = formula(QStringLiteral("LineaExtra3"), QString());
    }
    return f;
}

PedidoInformeBecas PreparaListado(const QString& rutaTemporal, const HojaListado& hoja, const OpcionesListado& opciones,
                             const common::DatosEstablecimiento& colegio)
{
    // Both tables are written before the request is built, so an exception here leaves the caller
    // with no report to start.
    common::CreaBaseConTablas(rutaTemporal, {{QStringLiteral("becas1"), columnasTexto(), {}, FilasBecas1(hoja)},
                                             {QStringLiteral("becas2"), columnasTexto(), {}, FilasBecas2(hoja)}});
    return {QStringLiteral("Listado de Preasignacion de Beca %1").arg(opciones.agno),
            QStringLiteral("\\rpt\\listabeca1.rpt"), FormulasListado(opciones, colegio)};
}

std::vector<BecaAsignada> LeeBecasAsignadas(int agno, int agnoTrabajo, EleccionBeca eleccion, platform::Connection& cn)
{
    // A cancelled dialog runs no statement; the caller gets the same empty list as for a year
    // without holders.
    if (eleccion == EleccionBeca::Cancelada)
        return {};
    // The working year's course is the current, unchanged one; the scholarship year's is the first
    // current row the student has that year.
    QString sql = QStringLiteral(
        "SELECT f.ci_alumno, CONCAT(p.ape_pat_alu, ' ', p.ape_mat_alu, ' ', p.nom_alu), f.becapostula, f.agno, "
        "f.asignada, a.ci_alu IS NOT NULL, a.num_gra, IFNULL(a.let_cur, ''), IFNULL(e.cod_des, ''), "
        "(SELECT CONCAT(c.num_gra, ' ', IFNULL(c.let_cur, ''), ' ', IFNULL(ec.cod_des, '')) FROM alu_x_cur c "
        "LEFT JOIN codigos_ensenanza ec ON ec.cod_ens = c.cod_ens "
        "WHERE c.ci_alu = f.ci_alumno AND c.agno = ? AND c.activo_alu = 'SI' LIMIT 1) "
        "FROM becas_fichas f JOIN postulantes p ON p.ci_alu = f.ci_alumno "
        "LEFT JOIN alu_x_cur a ON a.ci_alu = f.ci_alumno AND a.agno = ? AND a.activo_alu = 'SI' "
        "AND a.fec_cam = '1111-11-11' "
        "LEFT JOIN codigos_ensenanza e ON e.cod_ens = a.cod_ens "
        "WHERE f.agno = ? AND f.asignada > 0");
    // The order follows the question marks in the text, not the joins' meaning: the scholarship
    // year in the subquery of the SELECT list, the working year in the join, then the scholarship
    // year again in the WHERE. Moving a piece of the statement means moving its value.
    platform::Params valores{agno, agnoTrabajo, agno};
    // Inside this block the choice can only be Cien or Cincuenta, as Cancelada has returned and
    // Todas skips it. Todas keeps just the "asignada > 0" condition.
    if (eleccion != EleccionBeca::Todas) {
        sql += QStringLiteral(" AND f.asignada = ?");
        valores.push_back(eleccion == EleccionBeca::Cien ? 100 : 50);
    }
    // Holders without a working-year course have NULL in the first three keys and so sort first.
    // The book numbers its lines in this order.
    sql += QStringLiteral(" ORDER BY a.cod_ens, a.num_gra, a.let_cur, f.asignada");
    const auto rs = cn.query(sql, valores);
    std::vector<BecaAsignada> becas;
    becas.reserve(static_cast<size_t>(rs.recordCount()));
    for (qsizetype r = 0; r < rs.recordCount(); ++r) {
        BecaAsignada b;
        b.run = rs.at(r, 0).toString();
        b.nombre = rs.at(r, 1).toString();
        b.becapostula = rs.at(r, 2).toString();
        b.agno = rs.at(r, 3).toInt();
        b.asignada = rs.at(r, 4).toInt();
        // Column 5 tells whether the left join found a row, so a missing course is told apart from
        // a course with an empty letter or type.
        b.curso = rs.at(r, 5).toInt() != 0 ? rs.at(r, 6).toString() + QLatin1Char(' ') + rs.at(r, 7).toString() +
                                                 QLatin1Char(' ') + rs.at(r, 8).toString()
                                           : QStringLiteral(" ");
        b.cursoBeca = rs.at(r, 9).isNull() ? QStringLiteral(" ") : rs.at(r, 9).toString();
        becas.push_back(std::move(b));
    }
    return becas;
}

QString TextoPresentacion(const QDate& fecha)
{
    return QStringLiteral("el día %1 de %2 de %3").arg(fecha.day()).arg(common::NombreMes(fecha.month())).arg(fecha.year());
}

// With 30 holders: 26 - 4 + 26 = 48 empty lines, 78 in all, three pages. With 26 the remainder is
// 0, so 26 - 0 + 26 = 52 are added, again 78.
int LineasVaciasLibro(int holders)
{
    return kLineasPagina - holders % kLineasPagina + kLineasPagina;
}

std::vector<QVariantList> FilasComunicado(const std::vector<BecaAsignada>& becas, const QDate& presentacion)
{
    const QString dia = TextoPresentacion(presentacion);
    std::vector<QVariantList> filas;
    filas.reserve(becas.size());
    for (const BecaAsignada& b : becas) {
        QVariantList f = filaVacia();
        f[0] = b.nombre;
        f[1] = b.curso;
        f[2] = b.becapostula;
        f[3] = porcentaje(b.asignada);
        // One arg call replaces both %1 marks, so the two years are the same; the closing comma
        // belongs to the printed text.
        f[4] = QStringLiteral("Marzo de %1 hasta Diciembre de %1,").arg(b.agno);
        f[5] = b.asignada == 100 ? QStringLiteral("Beca Completa") : QStringLiteral("Media Beca");
        f[6] = dia;
        filas.push_back(f);
    }
    return filas;
}

std::vector<QVariantList> FilasLibroRecepcion(const std::vector<BecaAsignada>& becas)
{
    std::vector<QVariantList> filas;
    // Without this return an empty year would still give 52 numbered blank lines, because
    // LineasVaciasLibro(0) is 26 - 0 + 26.
    if (becas.empty())
        return filas;
    const int total = static_cast<int>(becas.size()) + LineasVaciasLibro(static_cast<int>(becas.size()));
    filas.reserve(static_cast<size_t>(total));
    const QString blanco = QStringLiteral(" ");
    for (int j = 1; j <= total; ++j) {
        QVariantList f = filaVacia();
        const bool titular = j <= static_cast<int>(becas.size());
        const BecaAsignada* b = titular ? &becas[static_cast<size_t>(j - 1)] : nullptr;
        f[0] = b ? b->nombre : blanco;
        f[1] = b ? b->curso : blanco;
        f[2] = b ? b->becapostula : blanco;
        f[3] = b ? porcentaje(b->asignada) : blanco;
        // Past 9999 lines the number simply grows a digit.
        f[4] = QStringLiteral("%1").arg(j, 4, 10, QLatin1Char('0'));
        f[5] = b ? b->cursoBeca : blanco;
        filas.push_back(f);
    }
    return filas;
}

// Both documents use the same table name and file, so staging one replaces the rows of the other.
void EtapaDetalles(const QString& rutaTemporal, const std::vector<QVariantList>& filas)
{
    common::CreaBaseConTablas(rutaTemporal, {{QStringLiteral("Detalles"), columnasTexto(), {}, filas}});
}

// Without a school the slot list is empty, not three empty slots as in FormulasListado.
PedidoInformeBecas InformeComunicados(int agno, const common::DatosEstablecimiento& colegio)
{
    return {QStringLiteral("Comunicaciones de asignacion de Beca %1").arg(agno), QStringLiteral("\\rpt\\combecas.rpt"),
            hayColegio(colegio) ? formulasColegio(colegio) : QStringList()};
}

PedidoInformeBecas InformeLibro(int agno, const common::DatosEstablecimiento& colegio)
{
    return {QStringLiteral("Libro de asignacion de Beca %1").arg(agno), QStringLiteral("\\rpt\\libro.rpt"),
            hayColegio(colegio) ? formulasColegio(colegio) : QStringList()};
}

// None of the functions above writes the log row; the caller adds it for the book and the
// communications.
void RegistraImpresion(int agno, const QString& accion, platform::Connection& cn)
{
    data::BitacoraBecas(QString(), agno, 0, accion, cn);
}

}  // namespace kalmeo::finance
