#include "finance/collection/comportamiento_deuda.h"

#include "common/dinero.h"
#include "common/reloj.h"
#include "data/comportamiento_deuda.h"
#include "finance/collection/cuotas_vencidas.h"
#include "finance/shared/ajustes_finanzas.h"

namespace kalmeo::finance {

using common::Pesos;
using common::UF;
using platform::Connection;

namespace {

// The campuses whose fees are kept in UF.
const char* const kCampusUFComportamiento[] = {"QRA001"};

// One run: the years, the threshold and, in UF, the day's value.
struct CorridaComportamiento {
    AjustesComportamiento ajustes;
    Pesos umbral;
    QDate hoy;
    std::optional<UF> uf;  // the campus in UF only
};

}  // namespace

int MesCorteComportamiento(const QDate& hoy)
{
    return hoy.month() <= 3 ? 12 : hoy.month() - 1;
}

bool ComportamientoEnUF(const QString& codigoCampus)
{
    const QString c = codigoCampus.trimmed();
    for (const char* campus : kCampusUFComportamiento)
        if (c == QLatin1String(campus))
            return true;
    return false;
}

bool ColumnaNumericaDeuda(const QString& titulo)
{
    const QString t = titulo.toUpper();
    if (t.endsWith(QLatin1String("_UF")))
        return false;
    if (t == QLatin1String("DEUDA"))  // the block lookup's
        return true;
    for (const char* inicio : {"AÑO", "DEUDA_", "CANTIDAD_", "PAGADO_", "MONTO_", "MES_DEUDA"})
        if (t.startsWith(QString::fromUtf8(inicio)))
            return true;
    return false;
}

bool ColumnaMontoDeuda(const QString& campo)
{
    const QString t = campo.toUpper();
    return ColumnaNumericaDeuda(t) && !t.startsWith(QString::fromUtf8("AÑO")) && !t.startsWith(QLatin1String("CANTIDAD_"));
}

QString TituloCampoDeuda(const QString& campo)
{
    static const QHash<QString, QString> enteros = {
        {QStringLiteral("mes_deuda"), QStringLiteral("Deuda del Mes")},
        {QStringLiteral("email"), QStringLiteral("Correo")},
        {QStringLiteral("ci_alu"), QStringLiteral("RUN Alumno")},
        {QStringLiteral("ci_apo"), QStringLiteral("RUT Apoderado")},
    };
    static const QHash<QString, QString> palabras = {
        {QStringLiteral("agno"), QStringLiteral("Año")},           {QStringLiteral("año"), QStringLiteral("Año")},
        {QStringLiteral("rut"), QStringLiteral("RUT")},            {QStringLiteral("run"), QStringLiteral("RUN")},
        {QStringLiteral("apo"), QStringLiteral("Apoderado")},      {QStringLiteral("alu"), QStringLiteral("Alumno")},
        {QStringLiteral("direccion"), QStringLiteral("Dirección")}, {QStringLiteral("telefono"), QStringLiteral("Teléfono")},
        {QStringLiteral("dia"), QStringLiteral("Día")},            {QStringLiteral("uf"), QStringLiteral("UF")},
        {QStringLiteral("observacion"), QStringLiteral("Observación")},
        {QStringLiteral("al"), QStringLiteral("al")},              {QStringLiteral("de"), QStringLiteral("de")},
        {QStringLiteral("del"), QStringLiteral("del")},
    };
    const QString nombre = campo.trimmed().toLower();
    if (const auto e = enteros.constFind(nombre); e != enteros.constEnd())
        return *e;
    QStringList titulo;
    for (const QString& palabra : nombre.split(QLatin1Char('_'), Qt::SkipEmptyParts)) {
        if (const auto p = palabras.constFind(palabra); p != palabras.constEnd())
            titulo << (titulo.isEmpty() ? p->left(1).toUpper() + p->mid(1) : *p);
        else
            titulo << palabra.left(1).toUpper() + palabra.mid(1);
    }
    return titulo.join(QLatin1Char(' '));
}

ResultadoComportamiento ListaComportamientoDeuda(ListaComportamiento lista, Connection& cn)
{
    ResultadoComportamiento resultado;
    const QString claveCampus = QStringLiteral("CODVQ");
    QHash<QString, QString> cfg = ValoresCfg({kClaveUmbralCuotaAdeudada, kClaveAnnoComportamiento, claveCampus}, cn);
    const QString campus = cfg.take(claveCampus);
    for (auto it = cfg.begin(); it != cfg.end();)
        it = it->isEmpty() ? cfg.erase(it) : std::next(it);
    CorridaComportamiento r;
    r.ajustes.anno = static_cast<int>(NumeroCfgFinanzas(cfg, kClaveAnnoComportamiento, r.ajustes.anno));
    r.umbral = Pesos(NumeroCfgFinanzas(cfg, kClaveUmbralCuotaAdeudada, kUmbralCuotaAdeudadaPorDefecto));
    r.hoy = common::Reloj::Hoy(cn);
    const bool enUF = ComportamientoEnUF(campus);
    if (enUF) {
        const QVariant valor = cn.scalar(
            QStringLiteral("SELECT CAST(valor AS CHAR) FROM fnza_valor_uf WHERE fecha = ? LIMIT 1"), {r.hoy});
        if (valor.isValid())
            r.uf = UF::deTexto(valor.toString().replace(QLatin1Char(','), QLatin1Char('.')));
        if (!r.uf || *r.uf <= UF()) {
            resultado.rechazo = QStringLiteral("No hay valor de la UF para el día %1: ingréselo antes de listar el "
                                               "comportamiento de deuda.")
                                    .arg(r.hoy.toString(QStringLiteral("dd/MM/yyyy")));
            return resultado;
        }
    }
    const AjustesComportamiento& a = r.ajustes;

    data::PedidoTablasComportamiento pedido;
    pedido.anno = a.anno;
    pedido.umbral = r.umbral.valor();
    pedido.hoy = r.hoy;
    pedido.mesCorte = MesCorteComportamiento(r.hoy);
    if (r.uf)
        pedido.valorUF = r.uf->texto();
    data::CreaTablasComportamiento(pedido, cn);
    const QStringList anterior = data::ColumnasAnnoAnteriorComportamiento(a.anterior(), enUF);
    const QStringList antepasado = data::ColumnasAnnoAnteriorComportamiento(a.antepasado(), false);
    const QString protestos = data::ColumnaComportamiento("cantidad_protestos", a.anno);
    const QString montoProtestos = data::ColumnaComportamiento("monto_protestos", a.anno);

    const QString deuda = data::ColumnaComportamiento("deuda", a.anno);
    const QString cantidad = data::ColumnaComportamiento("cantidad_cuotas_adeudadas", a.anno);
    const QString matriculado = data::ColumnaComportamiento("matriculado", a.matricula());
    const QString enMatricula = QStringLiteral(
        "EXISTS (SELECT 1 FROM matriculas m WHERE m.ci_alu = t.run_alu AND m.anno_mat = ? AND m.fec_mat_r IS NOT NULL "
        "AND m.confirmado = 'SI')");
    const QStringList apoderado{QStringLiteral("`Año`"), QStringLiteral("Establecimiento")};
    if (lista == ListaComportamiento::Alumnos) {
        QStringList c = apoderado;
        c << QStringLiteral("curso")
          << QStringLiteral("apoderado, rut_apo, Direccion, Telefono, Telefono_empresa, Celular, telefono_adicional_1, "
                            "telefono_adicional_2, email, alumno, run_alu")
          << deuda;
        if (enUF)
            c << QStringLiteral("CAST(%1_UF AS CHAR) AS %1_UF").arg(deuda);
        c << cantidad;
        for (const QString& col : anterior)
            c << (col.endsWith(QLatin1String("_UF")) ? QStringLiteral("CAST(%1 AS CHAR) AS %1").arg(col) : col);
        c << antepasado << QStringLiteral("tipo_alumno") << protestos << montoProtestos
          << QStringLiteral("IF(%1, 'SI', 'NO') AS %2").arg(enMatricula, matriculado);
        resultado.filas = cn.query(
            QStringLiteral("SELECT %1 FROM temp_comportamiento t ORDER BY orden").arg(c.join(QStringLiteral(", "))),
            {a.matricula()});
        return resultado;
    }

    // Per guardian: the amounts and counts summed over the guardian's students, enrolled when any is.
    QStringList c;
    for (const QString& col : apoderado)
        c << QStringLiteral("MIN(%1) AS %1").arg(col);
    for (const char* col : {"apoderado"})
        c << QStringLiteral("MIN(%1) AS %1").arg(QLatin1String(col));
    c << QStringLiteral("rut_apo");
    for (const char* col : {"Direccion", "Telefono", "Telefono_empresa", "Celular", "telefono_adicional_1",
                            "telefono_adicional_2", "email"})
        c << QStringLiteral("MIN(%1) AS %1").arg(QLatin1String(col));
    c << QStringLiteral("SUM(%1) AS %1").arg(deuda);
    if (enUF)
        c << QStringLiteral("CAST(SUM(%1_UF) AS CHAR) AS %1_UF").arg(deuda);
    c << QStringLiteral("SUM(%1) AS %1").arg(cantidad);
    for (const QStringList& anno : {anterior, antepasado})
        for (const QString& col : anno)
            c << (col.endsWith(QLatin1String("_UF")) ? QStringLiteral("CAST(SUM(%1) AS CHAR) AS %1").arg(col)
                                                     : QStringLiteral("SUM(%1) AS %1").arg(col));
    c << QStringLiteral("MIN(%1) AS %1").arg(protestos) << QStringLiteral("MIN(%1) AS %1").arg(montoProtestos)
      << QStringLiteral("IF(MAX(matriculado) = 1, 'SI', 'NO') AS %1").arg(matriculado);
    resultado.filas = cn.query(QStringLiteral("SELECT %1 FROM (SELECT t.*, %2 AS matriculado FROM temp_comportamiento t) s "
                                              "GROUP BY rut_apo ORDER BY MIN(orden)")
                                   .arg(c.join(QStringLiteral(", ")), enMatricula),
                               {a.matricula()});
    return resultado;
}

}  // namespace kalmeo::finance
