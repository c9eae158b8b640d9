/*
 * Records an applicant's withdrawal, lists the withdrawals of a campaign and writes grid rows to a
 * workbook. The applicant and step travel in one request shared by the whole process: the opener
 * fills it, and the recording step gets a request as a plain argument. The list joins web and
 * office withdrawals in one statement. The export takes rows of text and knows nothing of that
 * query, so it serves whatever grid hands it rows.
 */
#include "students/admissions/renuncias.h"

#include "data/admision.h"
#include "data/postulante_web.h"
#include "platform/paths.h"
#include "platform/values.h"
#include "platform/workbook.h"

#include <QDir>
#include <QFileInfo>

namespace kalmeo::students {

using platform::Connection;

// The request is created on first use and lives until the program ends. Recording does not clear
// it, so an opener must overwrite both fields or the previous applicant's values remain.
PedidoRenuncia& pedidoRenuncia()
{
    static PedidoRenuncia pedido;
    return pedido;
}

// An empty return means the insert ran without an exception. Database errors are not caught here
// and reach the caller.
std::optional<platform::MessageRequest> RegistraRenuncia(const PedidoRenuncia& pedido, const QString& comentario,
                                                         Connection& cn)
{
    if (pedido.run.trimmed().isEmpty())
        return platform::MessageRequest{QStringLiteral("No hay un postulante para registrar la renuncia."),
                                        QStringLiteral("Comentarios de Renuncia"), platform::Icon::Information};
    data::InsertaRenuncia(pedido.run.trimmed(), pedido.etapa, comentario, cn);
    return std::nullopt;
}

platform::RecordSet ListaRenuncias(const CampanaCrm& k, Connection& cn)
{
    // Runs before the query because the web half reads the follow-up table
    // `temp_postulante_web_seguimiento_2`; run later, it could not affect that read.
    data::ReconstruyeSeguimientos(k.seguimientoRenunciasDesde, cn);
    // GROUP BY with MIN leaves one row per RUT in each half even when the joins multiply rows. An
    // applicant present in both halves keeps two rows, since 'WEB' and 'oficina' differ and UNION
    // drops only identical ones.
    return cn.query(
        QStringLiteral(
            "SELECT w.rut_pos AS RUT_POSTULANTE, "
            "MIN(CONCAT(w.nombres_pos, ' ', w.ape_pat_pos, ' ', w.ape_mat_pos)) AS NOMBRE_POSTULANTE, "
            "MIN(w.rut_apo) AS RUT_APODERADO, "
            "MIN(CONCAT(w.nombres_apo, ' ', w.ape_pat_apo, ' ', w.ape_mat_apo)) AS NOMBRE_APODERADO, "
            "MIN(w.telefono) AS TELEFONO, MIN(w.telefono_celular) AS CELULAR, MIN(w.mail) AS MAIL, "
            "MIN(s.comentario) AS COMENTARIO, 'POSTULACION' AS PROCESO, 'WEB' AS POSTULACION, "
            "MIN(s.fecha) AS FECHA "
            "FROM postulante_web w JOIN temp_postulante_web_seguimiento_2 s ON s.rut_pos = w.rut_pos "
            "WHERE w.anio >= ? AND w.eliminado = 'NO' AND s.renuncia = 0 AND SUBSTR(s.fecha, 1, 4) >= ? "
            "GROUP BY w.rut_pos "
            "UNION "
            "SELECT r.ci_alumno, MIN(CONCAT(p.nom_alu, ' ', p.ape_pat_alu, ' ', p.ape_mat_alu)), MIN(x.rut_apo), "
            "MIN(CONCAT(a.noms_apo, ' ', a.ape1_apo, ' ', a.ape2_apo)), MIN(a.fon_c_apo), MIN(a.cel_apo), "
            "MIN(a.email), MIN(r.comentario), MIN(r.proceso), 'oficina', "
            "MIN(DATE_FORMAT(r.fecha, '%Y-%m-%d %H:%i:%s')) "
            "FROM form_renuncias r JOIN postulantes p ON p.ci_alu = r.ci_alumno "
            "JOIN apo_x_ins x ON x.ci_alu = r.ci_alumno JOIN apoderados a ON a.rut_apo = x.rut_apo "
            "WHERE r.fecha >= ? AND p.agno_postulacion >= ? GROUP BY r.ci_alumno"),
        {k.agnoActual, QString::number(k.agnoActual), k.apertura, QString::number(k.agnoActual)});
}

bool Exportar_Excel(const QString& ruta, const std::vector<QStringList>& filas, int columnaFecha, QString* motivo)
{
    try {
        const QFileInfo carpeta(QFileInfo(ruta).absolutePath());
        if (!carpeta.isDir() || !carpeta.isWritable())
            throw platform::FileError(ruta, QStringLiteral("No se puede escribir en la carpeta ") +
                                                QDir::toNativeSeparators(carpeta.filePath()));
        // The writer holds the file until it is closed; on any failure it goes with nothing written.
        platform::Workbook libro(ruta);
        for (size_t r = 0; r < filas.size(); ++r) {
            const QStringList& fila = filas[r];
            const int f = static_cast<int>(r);
            // Resolved per row, so rows of different lengths each use their own last cell: with 11
            // cells, -1 becomes 10. An empty row gives -1, but the cell loop does not run for it.
            const qsizetype fecha = columnaFecha < 0 ? fila.size() - 1 : columnaFecha;
            for (qsizetype c = 0; c < fila.size(); ++c) {
                const QString& valor = fila[c];
                const int col = static_cast<int>(c);
                bool numero = false;
                const qint64 n = valor.toLongLong(&numero);
                // Digits in other columns, such as a phone, stay text and keep their leading
                // zeros.
                if (c == 0 && numero) {
                    libro.writeNumber(f, col, static_cast<double>(n));
                    continue;
                }
                if (c == fecha) {
                    if (const auto dia = platform::parseDateTime(valor)) {
                        // The length tells a bare date from one with a time: "2024-03-04" has 10
                        // characters, "2024-03-04 10:15:00" has 19.
                        if (valor.size() > 10)
                            libro.writeDateTime(f, col, *dia);
                        else
                            libro.writeDate(f, col, dia->date());
                        continue;
                    }
                }
                // A text is always a text: one that starts with "=" never becomes a formula.
                libro.writeText(f, col, valor);
            }
        }
        // Closed inside the try, so an exception on closing also returns false with its reason.
        libro.close();
        return true;
    } catch (const std::exception& e) {
        if (motivo)
            *motivo = QString::fromLocal8Bit(e.what());
        return false;
    }
}

}  // namespace kalmeo::students
