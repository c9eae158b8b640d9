/*
 * Supplies the receipt book window with its years, months and campuses, and builds the book for
 * the month and campus picked. Libro_boletas checks the month, decides from the settings and the
 * catalogue whether the 2004 receipts take part, and leaves the filling of the table to
 * data::LlenaLibroBoletas on the same connection. Nothing is kept between calls except fixed lists
 * and a compiled pattern, so each call depends on its arguments and on what it reads through the
 * connection.
 */
#include "finance/cashdesk/libro_boletas.h"

#include "common/reloj.h"
#include "data/libro_boletas.h"
#include "finance/shared/ajustes_finanzas.h"
#include "finance/shared/reglas_campus.h"

#include <QDate>
#include <QRegularExpression>

#include <tuple>

namespace kalmeo::finance {

using platform::Connection;
using platform::DbError;

namespace {

// A database named by a setting goes into the statement's text: letters, digits and "_" only.
QString libroBoletasBase(const QString& base)
{
    // An identifier cannot be bound as a statement parameter, so the name is checked before it is
    // joined to the text. "kalmeo2004" passes; "kalmeo-2004" and an empty name raise.
    static const QRegularExpression valido(QStringLiteral("^[A-Za-z0-9_]{1,64}$"));
    if (!valido.match(base).hasMatch())
        throw ErrorFinanzas(kErrorArgumento,
                            QStringLiteral("La base de datos de 2004 \"%1\" no es un nombre válido.").arg(base));
    return base;
}

// Raises what failed as the program's error, its source ending in the procedure's name.
template <typename F>
auto libroBoletasConOrigen(const QString& procedimiento, F&& f) -> decltype(f())
{
    try {
        return f();
    } catch (ErrorFinanzas& e) {
        // Caught by non-const reference, so the bare throw passes on this same object with its
        // number and aviso; only the source grows, one line per wrapped procedure.
        e.setOrigen(e.origen() + QStringLiteral("\r\n") + procedimiento);
        throw;
    } catch (const DbError& e) {
        // A database failure changes type here, keeping its native code and message, so a caller
        // needs one handler for both kinds.
        throw ErrorFinanzas(e.nativeCode(), e.message(), QStringLiteral("MariaDB\r\n") + procedimiento);
    }
}

}  // namespace

const QStringList& ClavesMesesLibroBoletas()
{
    // Order matters: this list and the names below share positions, with month m at index m - 1.
    // The static is built on first use, so the returned reference stays valid while the program
    // runs.
    static const QStringList claves{QStringLiteral("ene"), QStringLiteral("feb"), QStringLiteral("mar"),
                                    QStringLiteral("abr"), QStringLiteral("may"), QStringLiteral("jun"),
                                    QStringLiteral("jul"), QStringLiteral("ago"), QStringLiteral("sep"),
                                    QStringLiteral("oct"), QStringLiteral("nov"), QStringLiteral("dic")};
    return claves;
}

const QStringList& NombresMesesLibroBoletas()
{
    static const QStringList nombres{
        QStringLiteral("Enero"),   QStringLiteral("Febrero"),    QStringLiteral("Marzo"),
        QStringLiteral("Abril"),   QStringLiteral("Mayo"),       QStringLiteral("Junio"),
        QStringLiteral("Julio"),   QStringLiteral("Agosto"),     QStringLiteral("Septiembre"),
        QStringLiteral("Octubre"), QStringLiteral("Noviembre"),  QStringLiteral("Diciembre")};
    return nombres;
}

int AgnoDesdeLibroBoletas(Connection& cn)
{
    const QString clave = QStringLiteral("LibroBoletasAgnoDesde");
    return static_cast<int>(NumeroCfgFinanzas(ValoresCfgFinanzas({clave}, cn), clave, 2005));
}

CombosLibroBoletas LeeAgnosMesesLibroBoletas(Connection& cn)
{
    // One reading of the date serves the check, the list and the selected month, so they cannot
    // fall on different sides of midnight.
    const QDate hoy = common::Reloj::Hoy(cn);
    const int desde = AgnoDesdeLibroBoletas(cn);
    // Without this stop the loop below would give no years while agnoActual named one that is not
    // in the list. A clock in the first book year itself passes and gives a single entry.
    if (hoy.year() < desde) {
        const QString texto = QStringLiteral("Fecha de Sistema Errónea.");
        ErrorFinanzas e(numeroError(errores::kFechaSistemaErronea), texto, QStringLiteral("Load_Combos_Libro_boletas"));
        e.setAviso({texto, QString(), platform::Icon::None});
        throw e;
    }
    CombosLibroBoletas c;
    // Both ends are included: from 2005 to 2024 gives 20 entries, the last being agnoActual.
    for (int agno = desde; agno <= hoy.year(); ++agno)
        c.agnos << agno;
    c.agnoActual = hoy.year();
    c.mesActual = hoy.month();
    return c;
}

QList<ColegioLibroBoletas> LeeColegiosLibroBoletas(Connection& cn)
{
    // The inner query finds codes by ministry number; the outer one widens them to every code
    // sharing their first six characters, whatever its own cod_rbd. IN, unlike a join, does not
    // repeat a campus that matches several inner rows.
    const platform::RecordSet rs = cn.query(QStringLiteral(
        "SELECT h.colegio, h.nombre FROM hist_cod_colegio h WHERE LEFT(h.colegio, 6) IN "
        "(SELECT LEFT(s.colegio, 6) FROM hist_cod_colegio s JOIN establecimientos e ON s.cod_rbd = e.rdb) "
        "ORDER BY h.colegio"));
    QList<ColegioLibroBoletas> colegios;
    for (qsizetype i = 0; i < rs.recordCount(); ++i)
        colegios.push_back({rs.at(i, 0).toString(), rs.at(i, 1).toString()});
    return colegios;
}

// Returned, not thrown: the caller decides when an empty campus list is a failure.
ErrorFinanzas ErrorSinColegiosLibroBoletas()
{
    ErrorFinanzas e(numeroError(errores::kSinEstablecimiento),
                    QStringLiteral("No se encontro la informacion del establecimiento en la Base de Datos."),
                    QStringLiteral("Load_Combos_Libro_boletas"));
    e.setAviso({QStringLiteral("No se encontro la informacion del establecimiento."), QString(), platform::Icon::None});
    return e;
}

bool Libro_boletas(int mes, int agno, const QString& colegio, Connection& cn, std::optional<platform::MessageRequest>* aviso)
{
    return libroBoletasConOrigen(QStringLiteral("Libro_boletas"), [&] {
        // The first of the month tests both numbers at once: month 0 or 13 gives an invalid date.
        const QDate desde(agno, mes, 1);
        if (!desde.isValid())
            throw ErrorFinanzas(kErrorArgumento, QStringLiteral("Llamada a procedimiento o argumento no válido"));
        // The first day of the next month, across the year's end too: December 2024 gives
        // 2025-01-01.
        const QDate hasta = desde.addMonths(1);
        // The campus code and both legacy databases in one read.
        const QStringList claves{QStringLiteral("CODVQ"), QStringLiteral("BDBoletas2004"), QStringLiteral("BDLegado2004")};
        const QHash<QString, QString> cfg = ValoresCfg(claves, cn);
        // A campus under this rule skips the name checks and the catalogue read, so a wrong 2004
        // setting does not stop its book.
        bool conLegado = !aplica(ReglaCampus::LibroBoletasSinLegado, cfg.value(claves[0]));
        data::OrigenLegadoLibro legado;
        if (conLegado) {
            // The default stands in only for an absent key. A key present with an empty value
            // reaches the check as an empty name and is refused.
            const QString baseBoletas = libroBoletasBase(cfg.value(claves[1], QStringLiteral("kalmeo")));
            const QString baseLineas = libroBoletasBase(cfg.value(claves[2], QStringLiteral("kalmeo2004")));
            // What this account can read of both databases, in one look at the catalogue.
            const platform::RecordSet legibles = cn.query(
                QStringLiteral("SELECT LOWER(TABLE_SCHEMA), LOWER(TABLE_NAME) FROM information_schema.TABLES "
                               "WHERE (TABLE_SCHEMA = ? AND TABLE_NAME = 'fnza_boletas') "
                               "OR (TABLE_SCHEMA = ? AND TABLE_NAME = 'bol_apo_x_alu')"),
                {baseBoletas, baseLineas});
            // The query lowers the catalogue's names, so the setting's name is lowered to match,
            // and `tabla` must be given in lower case.
            const auto legible = [&](const QString& base, const char* tabla) {
                for (qsizetype i = 0; i < legibles.recordCount(); ++i)
                    if (legibles.at(i, 0).toString() == base.toLower() && legibles.at(i, 1).toString() == QLatin1String(tabla))
                        return true;
                return false;
            };
            QStringList faltan;
            // The loop goes on after an absent setting, so the notice can name both. If the first
            // is absent and the second names an unreadable database, the second still raises and
            // no notice is written.
            for (const auto& [clave, base, tabla] : {std::tuple{claves[1], baseBoletas, "fnza_boletas"},
                                                     std::tuple{claves[2], baseLineas, "bol_apo_x_alu"}}) {
                if (legible(base, tabla))
                    continue;
                if (cfg.contains(clave))
                    throw ErrorFinanzas(kErrorArgumento,
                                        QStringLiteral("La base de datos de 2004 \"%1\" que indica el parámetro %2 de la "
                                                       "configuración del colegio no existe o no se puede leer (tabla "
                                                       "%3).")
                                            .arg(base, clave, QLatin1String(tabla)),
                                        QStringLiteral("Configuración del colegio"));
                faltan << clave;
            }
            // Both sources or neither: one unreadable default leaves out all the 2004 receipts.
            if (faltan.isEmpty()) {
                legado.baseBoletas = baseBoletas;
                legado.tablaLineas = TablaLegado2004(baseLineas, QStringLiteral("bol_apo_x_alu"));
            } else {
                conLegado = false;
                // Written only in this case and never cleared, so the caller should pass it empty.
                // With a null pointer the book is still built, without the notice.
                if (aviso)
                    *aviso = platform::MessageRequest{
                        QStringLiteral("El libro se generó sin las boletas de 2004: falta en la configuración del "
                                       "colegio (tabla cfg) %1 %2, la base de datos de 2004 que las guarda.")
                            .arg(faltan.size() == 1 ? QStringLiteral("el parámetro") : QStringLiteral("los parámetros"),
                                 faltan.join(QStringLiteral(" y "))),
                        QStringLiteral("Libro de Boletas"), platform::Icon::Information};
            }
        }
        // Null means a book without 2004 receipts. `legado` is a local, so the pointer holds only
        // during this call.
        data::LlenaLibroBoletas(colegio, desde, hasta, conLegado ? &legado : nullptr, cn);
        return true;
    });
}

QString TituloMesAgnoLibroBoletas(int mes, int agno)
{
    // The range check guards at(), which needs a valid index; month 13 of 2024 gives " de 2024",
    // without a name.
    const QString nombre = mes >= 1 && mes <= 12 ? NombresMesesLibroBoletas().at(mes - 1).toUpper() : QString();
    return nombre + QStringLiteral(" de ") + QString::number(agno);
}

}  // namespace kalmeo::finance
