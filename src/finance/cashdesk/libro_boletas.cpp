#include "finance/cashdesk/libro_boletas.h"

#include "common/reloj.h"
#include "data/libro_boletas.h"
#include "finance/shared/ajustes_finanzas.h"
#include "finance/shared/reglas_campus.h"

#include <QDate>
#include <QRegularExpression>

namespace kalmeo::finance {

using platform::Connection;
using platform::DbError;

namespace {

// A database named by a setting goes into the statement's text: letters, digits and "_" only.
QString libroBoletasBase(const QString& base)
{
    static const QRegularExpression valido(QStringLiteral("^[A-Za-z0-9_]{1,64}$"));
    if (!valido.match(base).hasMatch())
        throw ErrorFinanzas(kErrorArgumento,
                            QStringLiteral("La base de datos de las boletas de 2004 \"%1\" no es un nombre válido.").arg(base));
    return base;
}

// Raises what failed as the program's error, its source ending in the procedure's name.
template <typename F>
auto libroBoletasConOrigen(const QString& procedimiento, F&& f) -> decltype(f())
{
    try {
        return f();
    } catch (ErrorFinanzas& e) {
        e.setOrigen(e.origen() + QStringLiteral("\r\n") + procedimiento);
        throw;
    } catch (const DbError& e) {
        throw ErrorFinanzas(e.nativeCode(), e.message(), QStringLiteral("MariaDB\r\n") + procedimiento);
    }
}

}  // namespace

const QStringList& ClavesMesesLibroBoletas()
{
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
    const QDate hoy = common::Reloj::Hoy(cn);
    const int desde = AgnoDesdeLibroBoletas(cn);
    if (hoy.year() < desde) {
        const QString texto = QStringLiteral("Fecha de Sistema Errónea.");
        ErrorFinanzas e(numeroError(errores::kFechaSistemaErronea), texto, QStringLiteral("Load_Combos_Libro_boletas"));
        e.setAviso({texto, QString(), platform::Icon::None});
        throw e;
    }
    CombosLibroBoletas c;
    for (int agno = desde; agno <= hoy.year(); ++agno)
        c.agnos << agno;
    c.agnoActual = hoy.year();
    c.mesActual = hoy.month();
    return c;
}

QList<ColegioLibroBoletas> LeeColegiosLibroBoletas(Connection& cn)
{
    const platform::RecordSet rs = cn.query(QStringLiteral(
        "SELECT h.colegio, h.nombre FROM hist_cod_colegio h WHERE LEFT(h.colegio, 6) IN "
        "(SELECT LEFT(s.colegio, 6) FROM hist_cod_colegio s JOIN establecimientos e ON s.cod_rbd = e.rdb) "
        "ORDER BY h.colegio"));
    QList<ColegioLibroBoletas> colegios;
    for (qsizetype i = 0; i < rs.recordCount(); ++i)
        colegios.push_back({rs.at(i, 0).toString(), rs.at(i, 1).toString()});
    return colegios;
}

ErrorFinanzas ErrorSinColegiosLibroBoletas()
{
    ErrorFinanzas e(numeroError(errores::kSinEstablecimiento),
                    QStringLiteral("No se encontro la informacion del establecimiento en la Base de Datos."),
                    QStringLiteral("Load_Combos_Libro_boletas"));
    e.setAviso({QStringLiteral("No se encontro la informacion del establecimiento."), QString(), platform::Icon::None});
    return e;
}

bool Libro_boletas(int mes, int agno, const QString& colegio, Connection& cn)
{
    return libroBoletasConOrigen(QStringLiteral("Libro_boletas"), [&] {
        const QDate desde(agno, mes, 1);
        if (!desde.isValid())
            throw ErrorFinanzas(kErrorArgumento, QStringLiteral("Llamada a procedimiento o argumento no válido"));
        const QDate hasta = desde.addMonths(1);
        const bool conLegado = !aplica(ReglaCampus::LibroBoletasSinLegado, CodigoCampus(cn));

        data::OrigenLegadoLibro legado;
        if (conLegado) {
            legado.baseBoletas = libroBoletasBase(BaseDatosBoletas2004(cn));
            legado.tablaLineas = TablaLegado2004(BaseDatosLegado2004(cn), QStringLiteral("bol_apo_x_alu"));
        }
        data::LlenaLibroBoletas(colegio, desde, hasta, conLegado ? &legado : nullptr, cn);
        return true;
    });
}

QString TituloMesAgnoLibroBoletas(int mes, int agno)
{
    const QString nombre = mes >= 1 && mes <= 12 ? NombresMesesLibroBoletas().at(mes - 1).toUpper() : QString();
    return nombre + QStringLiteral(" de ") + QString::number(agno);
}

}  // namespace kalmeo::finance
