#include "common/ui/grilla_consulta.h"

#include "common/dinero.h"
#include "common/ui/documentos.h"
#include "common/ui/listas.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/grid.h"
#include "platform/workbook.h"

#include <QDateTime>
#include <QDir>
#include <QProgressBar>
#include <QStandardPaths>

#include <algorithm>

namespace kalmeo::common {

namespace {

// A whole number that keeps its value as a number: no leading zero, at most 15 digits, an optional
// minus sign. Checked by hand: the list may hold hundreds of thousands of cells.
bool enteroExportable(const QString& texto)
{
    const qsizetype inicio = texto.startsWith(QLatin1Char('-')) ? 1 : 0;
    const qsizetype digitos = texto.size() - inicio;
    if (digitos < 1 || digitos > 15)
        return false;
    if (texto[inicio] == QLatin1Char('0'))
        return digitos == 1;
    for (qsizetype i = inicio; i < texto.size(); ++i)
        if (texto[i] < QLatin1Char('0') || texto[i] > QLatin1Char('9'))
            return false;
    return true;
}

// A decimal in the server's form: an optional minus sign, digits, at most one point between digits,
// at most 15 digits in all (a double keeps them).
bool decimalExportable(const QString& texto)
{
    const qsizetype inicio = texto.startsWith(QLatin1Char('-')) ? 1 : 0;
    const qsizetype punto = texto.indexOf(QLatin1Char('.'));
    if (punto == inicio || punto == texto.size() - 1)
        return false;
    int digitos = 0;
    for (qsizetype i = inicio; i < texto.size(); ++i) {
        if (i == punto)
            continue;
        if (texto[i] < QLatin1Char('0') || texto[i] > QLatin1Char('9'))
            return false;
        ++digitos;
    }
    return digitos >= 1 && digitos <= 15;
}

platform::CellFormat formatoNumeroGrillaConsulta(const FormatoExportacion& formato, int columna)
{
    platform::CellFormat f;
    if (formato.columnasMiles.contains(columna))
        f.numbers = QStringLiteral("#,##0");
    return f;
}

}  // namespace

void ExportaGrillaConsulta(const platform::FlexGrid& grilla, const QString& ruta, const FormatoExportacion& formato,
                           const std::function<void(int, int)>& avance)
{
    const QString nulo = QStringLiteral("Null");
    platform::Workbook libro(ruta);
    for (const auto& c : formato.columnas)
        libro.setColumns(c.columna, c.columna, c.ancho, {.text = c.texto});
    const platform::CellFormat titulo{.bold = true, .size = 12};
    const int ancho = std::max(grilla.cols() - 1, formato.bordeRojoCabecera);
    for (int c = 0; c < ancho; ++c) {
        platform::CellFormat f = titulo;
        if (c < formato.bordeRojoCabecera)
            f.border = 0xFF0000;
        libro.writeText(0, c, c + 1 < grilla.cols() ? grilla.textMatrix(0, c + 1) : QString(), f);
    }
    const int filas = grilla.rows();
    for (int r = 1; r < filas; ++r) {
        for (int c = 1; c < grilla.cols(); ++c) {
            const QString texto = grilla.textMatrix(r, c);
            if (texto.isEmpty() || (texto == nulo && !formato.nuloComoTexto))
                continue;
            if (formato.columnasFecha.contains(c - 1)) {
                QDate dia = QDate::fromString(texto.left(10), Qt::ISODate);
                if (!dia.isValid() && formato.fechaDiaMesAgno)
                    dia = QDate::fromString(texto.left(10), QStringLiteral("dd/MM/yyyy"));
                if (dia.isValid()) {
                    libro.writeDate(r, c - 1, dia, {.numbers = formato.patronFecha});
                    continue;
                }
            }
            if (formato.columnasMiles.contains(c - 1) && !formato.columnasTexto.contains(c - 1))
                if (const MontoTecleado<Pesos> m = LeeMontoTecleado(texto); m.monto && !m.rechazado()) {
                    libro.writeNumber(r, c - 1, double(m.monto->valor()), formatoNumeroGrillaConsulta(formato, c - 1));
                    continue;
                }
            if (formato.columnasDecimales.contains(c - 1) && decimalExportable(texto))
                libro.writeNumber(r, c - 1, texto.toDouble(), formatoNumeroGrillaConsulta(formato, c - 1));
            else if (!formato.columnasTexto.contains(c - 1) && enteroExportable(texto))
                libro.writeNumber(r, c - 1, texto.toDouble(), formatoNumeroGrillaConsulta(formato, c - 1));
            else
                libro.writeText(r, c - 1, platform::fitToCell(texto));
        }
        if (avance)
            avance(r, filas - 1);
    }
    if (formato.pie)
        formato.pie(libro, std::max(filas, 1));
    libro.close();
}

QString CarpetaDocumentos()
{
    QString carpeta = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (carpeta.isEmpty())
        carpeta = QDir::homePath();
    QDir().mkpath(carpeta);
    return carpeta;
}

QString ExportaGrillaConBarra(const platform::FlexGrid& grilla, QProgressBar& barra, const QString& ruta,
                              const QString& base, const FormatoExportacion& formato, const QString& avisa)
{
    const QString destino = ruta.isEmpty() ? RutaExportacion(base) : ruta;
    barra.setMinimum(1);
    barra.setMaximum(std::max(1, grilla.rows()));
    barra.setValue(1);
    ExportaGrillaConsulta(grilla, destino, formato, [&barra](int fila, int) { barra.setValue(fila); });
    if (ruta.isEmpty()) {
        AbreDocumento(destino);
        if (!avisa.isEmpty())
            AvisaPlanillaGuardada(destino, std::max(0, grilla.rows() - 1), avisa);
    }
    return destino;
}

void AvisaPlanillaGuardada(const QString& ruta, qint64 filas, const QString& titulo)
{
    platform::msgBox(QStringLiteral("La planilla (%1) quedó en:\n%2")
                         .arg(filas == 1 ? QStringLiteral("1 fila") : QStringLiteral("%1 filas").arg(filas),
                              QDir::toNativeSeparators(ruta)),
                     platform::Icon::Information, titulo);
}

QString RutaExportacion(const QString& base)
{
    return QDir(CarpetaDocumentos()).filePath(
        QStringLiteral("%1 %2.xlsx").arg(base, QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss"))));
}

}  // namespace kalmeo::common
