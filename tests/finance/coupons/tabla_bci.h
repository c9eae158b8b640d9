#pragma once
// The BCI bank's record layouts field by field, positions counted from 1 as the bank's table gives
// them, to hold the order files against: a record is exactly as long as its table, and each field
// holds what its kind allows. Kept apart from the writer so a fault in one is not copied into the
// other.

#include "platform/cp1252.h"

#include <QFile>
#include <QString>
#include <QStringList>

#include <vector>

namespace kalmeo::test {

enum class CampoBci { Fijo, Digitos, Texto, Blancos, Verificador };

struct PosicionBci {
    int desde, hasta;
    CampoBci tipo;
    const char* fijo = "";  // the text of a Fijo field
};

struct TablaBci {
    const char* nombre;
    int largo;
    std::vector<PosicionBci> campos;
};

inline const TablaBci kCabeceraBci{
    "cabecera",
    80,
    {{1, 1, CampoBci::Fijo, "1"},
     {2, 38, CampoBci::Texto},
     {39, 46, CampoBci::Digitos},
     {47, 48, CampoBci::Fijo, "10"},
     {49, 49, CampoBci::Fijo, "0"},
     {50, 58, CampoBci::Digitos},
     {59, 61, CampoBci::Fijo, "000"},
     {62, 65, CampoBci::Digitos},
     {66, 67, CampoBci::Fijo, "01"},
     {68, 69, CampoBci::Fijo, "10"},
     {70, 80, CampoBci::Digitos}},
};

inline const TablaBci kDetalleBci{
    "detalle",
    80,
    {{1, 1, CampoBci::Fijo, "2"},
     {2, 11, CampoBci::Digitos},
     {12, 12, CampoBci::Verificador},
     {13, 32, CampoBci::Texto},
     {33, 41, CampoBci::Digitos},
     {42, 44, CampoBci::Fijo, "000"},
     {45, 47, CampoBci::Fijo, "001"},
     {48, 58, CampoBci::Digitos},
     {59, 64, CampoBci::Digitos},
     {65, 66, CampoBci::Fijo, "00"},
     {67, 80, CampoBci::Blancos}},
};

inline const TablaBci kEliminacionBci{
    "eliminación",
    80,
    {{1, 12, CampoBci::Digitos},
     {13, 13, CampoBci::Blancos},
     {14, 23, CampoBci::Digitos},
     {24, 24, CampoBci::Blancos},
     {25, 25, CampoBci::Verificador},
     {26, 26, CampoBci::Blancos},
     {27, 36, CampoBci::Digitos},
     {37, 37, CampoBci::Blancos},
     {38, 47, CampoBci::Digitos},
     {48, 80, CampoBci::Blancos}},
};

// What in the record departs from its table; empty when it follows it.
inline QStringList DifiereDeTabla(const QString& registro, const TablaBci& tabla)
{
    QStringList fallas;
    const QString nombre = QString::fromUtf8(tabla.nombre);
    int siguiente = 1;
    for (const PosicionBci& c : tabla.campos) {
        if (c.desde != siguiente)
            fallas << QStringLiteral("la tabla %1 salta de %2 a %3").arg(nombre).arg(siguiente).arg(c.desde);
        siguiente = c.hasta + 1;
    }
    if (siguiente != tabla.largo + 1)
        fallas << QStringLiteral("la tabla %1 termina en %2, no en %3").arg(nombre).arg(siguiente - 1).arg(tabla.largo);
    if (registro.size() != tabla.largo)
        fallas << QStringLiteral("%1 de %2 caracteres, no %3: \"%4\"")
                      .arg(nombre)
                      .arg(registro.size())
                      .arg(tabla.largo)
                      .arg(registro);
    for (const PosicionBci& c : tabla.campos) {
        const QString valor = registro.mid(c.desde - 1, c.hasta - c.desde + 1);
        bool bien = valor.size() == c.hasta - c.desde + 1;
        for (const QChar ch : valor) {
            switch (c.tipo) {
            case CampoBci::Digitos:
                bien = bien && ch >= u'0' && ch <= u'9';
                break;
            case CampoBci::Blancos:
                bien = bien && ch == u' ';
                break;
            case CampoBci::Verificador:
                bien = bien && ((ch >= u'0' && ch <= u'9') || ch == u'K');
                break;
            case CampoBci::Texto:
                bien = bien && ch.unicode() >= 0x20;
                break;
            case CampoBci::Fijo:
                break;
            }
        }
        if (c.tipo == CampoBci::Fijo)
            bien = valor == QString::fromUtf8(c.fijo);
        if (!bien)
            fallas << QStringLiteral("%1, posiciones %2-%3: \"%4\"").arg(nombre).arg(c.desde).arg(c.hasta).arg(valor);
    }
    return fallas;
}

enum class ArchivoBci { Generacion, Eliminacion };

// Every record of an order file against its table: a generation or reprint file is a header and
// details, a removal file removal records only; every line ends in CR LF.
inline QStringList DifiereArchivoBci(const QString& ruta, ArchivoBci tipo)
{
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly))
        return {QStringLiteral("no se puede leer ") + ruta};
    const QByteArray bytes = f.readAll();
    if (bytes.isEmpty() || !bytes.endsWith("\r\n"))
        return {ruta + QStringLiteral(" vacío o sin CR LF al final")};
    QStringList registros = platform::fromCp1252(bytes).split(QStringLiteral("\r\n"));
    registros.removeLast();
    QStringList fallas;
    for (qsizetype i = 0; i < registros.size(); ++i) {
        const TablaBci& tabla = tipo == ArchivoBci::Eliminacion ? kEliminacionBci
                                : i == 0                        ? kCabeceraBci
                                                                : kDetalleBci;
        for (const QString& falla : DifiereDeTabla(registros[i], tabla))
            fallas << QStringLiteral("%1 línea %2: %3").arg(ruta).arg(i + 1).arg(falla);
    }
    return fallas;
}

}  // namespace kalmeo::test
