/*
 * Builds the scholarship list of one school year as an .xlsx file and hands back its path. One
 * query fetches the enrolments with a benefit, each becomes a typed row in memory, and the rows
 * are then written cell by cell below the headers. Reading ends before the folder is created, so a
 * failed query leaves nothing on disk. Headers and cells agree only by column position.
 */
#include "reports/becados_excel.h"

#include "platform/workbook.h"

#include <QDir>
#include <QTemporaryDir>

#include <iterator>
#include <stdexcept>

namespace kalmeo::reports {

namespace {

// The position is the column: entry 0 heads what escribeLibroBecados writes at index 0, and so on
// up to 11. Moving, adding or dropping an entry means changing the indexes of the writing loop
// too.
const char* const kEncabezados[] = {
    "R.U.N.", "Ap. Paterno", "Ap. Materno", "Nombres", "Registro Matricula", "Código Tip-Educ",
    "NIvel", "Letra", "Tipo Beca", "Monto Excencion", "Año Beca", "Tipo Educacion",
};

}  // namespace

std::vector<FilaBecado> leeBecados(int anno, platform::Connection& cn)
{
    // The joins are inner ones, so an enrolment without an active course row in its year is left
    // out, and two active rows would list the student twice. Field 5, the code, comes from the
    // enrolment, while the type's name and the sort order come from the active course. The loop
    // reads fields by position.
    const platform::RecordSet rs = cn.query(QStringLiteral(
        "SELECT m.ci_alu, p.ape_pat_alu, p.ape_mat_alu, p.nom_alu, m.num_mat, m.cod_ens, m.num_gra, a.let_cur, "
        "m.tercio, m.tercio_por, m.ind_beca, m.ind_mbeca, m.anno_mat, c.des_ens_abrev "
        "FROM matriculas m "
        "JOIN postulantes p ON p.ci_alu = m.ci_alu "
        "JOIN alu_x_cur a ON a.ci_alu = m.ci_alu AND a.agno = m.anno_mat AND a.activo_alu = 'SI' "
        "JOIN codigos_ensenanza c ON c.cod_ens = a.cod_ens "
        "WHERE m.anno_mat = ? AND m.confirmado = 'SI' AND m.fec_mat_r IS NOT NULL "
        "AND (m.ind_beca = 1 OR m.ind_mbeca = 1 OR m.tercio = 'SI' OR m.tercio = 'VU') "
        "ORDER BY c.ord_ens, m.num_gra"),
        {anno});
    std::vector<FilaBecado> filas;
    filas.reserve(static_cast<size_t>(rs.recordCount()));
    for (qsizetype r = 0; r < rs.recordCount(); ++r) {
        FilaBecado f;
        f.run = rs.at(r, 0).toString();
        f.apellidoPaterno = rs.at(r, 1).toString();
        f.apellidoMaterno = rs.at(r, 2).toString();
        f.nombres = rs.at(r, 3).toString();
        if (!rs.at(r, 4).isNull())
            f.registroMatricula = rs.at(r, 4).toLongLong();
        const QString codEns = rs.at(r, 5).toString();
        // Pre-kinder goes to the ministry as kinder's code, levels 4 and 5 telling them apart.
        f.codigoTipoEducacion = codEns == QLatin1String("996") ? QStringLiteral("010") : codEns;
        // Tests the raw code, not the translated one: both types end up as "010", so
        // f.codigoTipoEducacion could no longer tell 4 from 5.
        f.nivel = codEns == QLatin1String("996") ? 4 : codEns == QLatin1String("010") ? 5 : rs.at(r, 6).toLongLong();
        f.letra = rs.at(r, 7).toString();
        const QString tercio = rs.at(r, 8).toString();
        const double tercioPor = rs.at(r, 9).toDouble();
        f.tipoBeca = tercio == QLatin1String("SI") && tercioPor > 0 ? QStringLiteral("Beca Libre Disponibilidad")
                                                                     : QStringLiteral("Beca Socioeconómica");
        // The first match wins: ind_beca 1 gives 100 even when ind_mbeca is 1 too. With neither
        // flag, "SI" and a tercio_por of 30 give 30, and "VU" gives 0.
        f.montoExencion = rs.at(r, 10).toLongLong() == 1   ? 100
                          : rs.at(r, 11).toLongLong() == 1 ? 50
                          : tercio == QLatin1String("SI")  ? tercioPor
                                                           : 0;
        f.annoBeca = rs.at(r, 12).toLongLong();
        f.tipoEducacion = rs.at(r, 13).toString();
        filas.push_back(std::move(f));
    }
    return filas;
}

void escribeLibroBecados(const QString& ruta, const std::vector<FilaBecado>& filas)
{
    platform::Workbook libro(ruta);
    for (int c = 0; c < static_cast<int>(std::size(kEncabezados)); ++c)
        libro.writeText(0, c, QString::fromUtf8(kEncabezados[c]), {.bold = true, .size = 12});

    // Texts stay texts: a name that starts with "=" is never taken for a formula.
    int fila = 1;
    for (const FilaBecado& f : filas) {
        libro.writeText(fila, 0, f.run);
        libro.writeText(fila, 1, f.apellidoPaterno);
        libro.writeText(fila, 2, f.apellidoMaterno);
        libro.writeText(fila, 3, f.nombres);
        if (f.registroMatricula)
            libro.writeNumber(fila, 4, static_cast<double>(*f.registroMatricula));
        libro.writeText(fila, 5, f.codigoTipoEducacion);
        libro.writeNumber(fila, 6, static_cast<double>(f.nivel));
        libro.writeText(fila, 7, f.letra);
        libro.writeText(fila, 8, f.tipoBeca);
        libro.writeNumber(fila, 9, f.montoExencion);
        libro.writeNumber(fila, 10, static_cast<double>(f.annoBeca));
        libro.writeText(fila, 11, f.tipoEducacion);
        ++fila;
    }
    libro.close();
}

QString CreaLibroBecados(int anno, platform::Connection& cn)
{
    const std::vector<FilaBecado> filas = leeBecados(anno, cn);
    // A folder of its own for each list, kept after the program ends: the open workbook lives there
    // until the user saves it elsewhere.
    QTemporaryDir carpeta(QDir::tempPath() + QStringLiteral("/kalmeo-becados-XXXXXX"));
    if (!carpeta.isValid())
        throw std::runtime_error("no se pudo crear la carpeta del libro");
    // The destructor of QTemporaryDir would otherwise delete the folder, with the workbook in it,
    // as this function returns.
    carpeta.setAutoRemove(false);
    const QString ruta = carpeta.filePath(QStringLiteral("Listado Becados %1.xlsx").arg(anno));
    escribeLibroBecados(ruta, filas);
    return ruta;
}

}  // namespace kalmeo::reports
