#include "support/xlsx_lectura.h"

#include <QFile>
#include <QXmlStreamReader>

#include <gtest/gtest.h>
#include <zlib.h>

#include <optional>
#include <vector>

namespace kalmeo::test {

namespace {

quint32 u32(const QByteArray& b, qsizetype i)
{
    return quint32(quint8(b[i])) | quint32(quint8(b[i + 1])) << 8 | quint32(quint8(b[i + 2])) << 16 |
           quint32(quint8(b[i + 3])) << 24;
}

quint16 u16(const QByteArray& b, qsizetype i)
{
    return quint16(quint8(b[i]) | quint8(b[i + 1]) << 8);
}

// One member of the zip, found through the central directory and inflated.
std::optional<QByteArray> miembro(const QByteArray& zip, const QString& nombre)
{
    qsizetype fin = zip.size() - 22;
    while (fin >= 0 && u32(zip, fin) != 0x06054b50)
        --fin;
    if (fin < 0)
        return std::nullopt;
    qsizetype p = u32(zip, fin + 16);
    for (int n = u16(zip, fin + 10); n > 0; --n) {
        if (u32(zip, p) != 0x02014b50)
            return std::nullopt;
        const int metodo = u16(zip, p + 10);
        const quint32 comprimido = u32(zip, p + 20), tamano = u32(zip, p + 24);
        const int largoNombre = u16(zip, p + 28), extra = u16(zip, p + 30), comentario = u16(zip, p + 32);
        const quint32 local = u32(zip, p + 42);
        if (QString::fromUtf8(zip.mid(p + 46, largoNombre)) == nombre) {
            const qsizetype datos = local + 30 + u16(zip, local + 26) + u16(zip, local + 28);
            const QByteArray crudo = zip.mid(datos, comprimido);
            if (metodo == 0)
                return crudo;
            QByteArray salida(qsizetype(tamano), '\0');
            z_stream z{};
            z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(crudo.constData()));
            z.avail_in = uInt(crudo.size());
            z.next_out = reinterpret_cast<Bytef*>(salida.data());
            z.avail_out = uInt(salida.size());
            if (inflateInit2(&z, -MAX_WBITS) != Z_OK)
                return std::nullopt;
            const int r = inflate(&z, Z_FINISH);
            inflateEnd(&z);
            if (r != Z_STREAM_END)
                return std::nullopt;
            return salida;
        }
        p += 46 + largoNombre + extra + comentario;
    }
    return std::nullopt;
}

std::pair<int, int> posicion(const QString& ref)
{
    int col = 0, i = 0;
    for (; i < ref.size() && ref[i].isLetter(); ++i)
        col = col * 26 + (ref[i].toUpper().unicode() - 'A' + 1);
    return {ref.mid(i).toInt(), col};
}

}  // namespace

std::map<std::pair<int, int>, CeldaXlsx> LeeHojaXlsx(const QString& ruta)
{
    std::map<std::pair<int, int>, CeldaXlsx> celdas;
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "cannot open " << ruta.toStdString();
        return celdas;
    }
    const QByteArray zip = f.readAll();
    const auto hoja = miembro(zip, QStringLiteral("xl/worksheets/sheet1.xml"));
    if (!hoja) {
        ADD_FAILURE() << "no first worksheet in " << ruta.toStdString();
        return celdas;
    }
    std::vector<QString> textos;
    if (const auto compartidos = miembro(zip, QStringLiteral("xl/sharedStrings.xml"))) {
        QXmlStreamReader x(*compartidos);
        while (!x.atEnd()) {
            x.readNext();
            if (x.isStartElement() && x.name() == QLatin1String("si"))
                textos.emplace_back();
            else if (x.isStartElement() && x.name() == QLatin1String("t") && !textos.empty())
                textos.back() += x.readElementText();
        }
    }
    QXmlStreamReader x(*hoja);
    std::pair<int, int> actual;
    CeldaXlsx celda;
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement() && x.name() == QLatin1String("c")) {
            actual = posicion(x.attributes().value(QLatin1String("r")).toString());
            celda = {};
            celda.tipo = x.attributes().value(QLatin1String("t")).toString();
            if (celda.tipo.isEmpty())
                celda.tipo = QStringLiteral("n");
        } else if (x.isStartElement() && x.name() == QLatin1String("f")) {
            celda.formula = true;
        } else if (x.isStartElement() && (x.name() == QLatin1String("v") || x.name() == QLatin1String("t"))) {
            celda.valor = x.readElementText();
            if (celda.tipo == QLatin1String("s")) {
                const size_t i = size_t(celda.valor.toInt());
                celda.valor = i < textos.size() ? textos[i] : QString();
            }
        } else if (x.isEndElement() && x.name() == QLatin1String("c")) {
            celdas[actual] = celda;
        }
    }
    if (x.hasError())
        ADD_FAILURE() << "worksheet XML: " << x.errorString().toStdString();
    return celdas;
}

}  // namespace kalmeo::test
