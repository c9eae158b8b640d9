#include "finance/collection/consulta_lista_negra.h"

#include "common/conexion.h"
#include "common/fechas.h"
#include "common/patron_like.h"
#include "finance/shared/ajustes_finanzas.h"

#include <algorithm>

namespace kalmeo::finance {

using platform::Connection;

namespace {

struct ConsultaListaNegraTabla {
    const char* tabla;
    const char* rut;
};

ConsultaListaNegraTabla consultaListaNegraTabla(ListaBloqueo lista)
{
    return lista == ListaBloqueo::Apoderados ? ConsultaListaNegraTabla{"fnza_lista_negra_apoderados", "ci_apo"}
                                             : ConsultaListaNegraTabla{"fnza_lista_negra_alumnos", "ci_alu"};
}

// An empty consult box reads a year and a month no row has.
constexpr int kConsultaListaNegraSinAgno = 2030;
constexpr int kConsultaListaNegraSinMes = 15;

int consultaListaNegraEntero(const QString& texto, int siVacio)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return siVacio;
    bool ok = false;
    const int n = t.toInt(&ok);
    return ok ? n : siVacio;
}

}  // namespace

std::optional<platform::MessageRequest> AbreConexionListaNegra()
{
    const AjustesComunes destino = ajustesComunes();
    const common::ConnectionSettings& cuentas = common::connectionSettings();
    if (common::ConectarBDSinAviso(common::ConexionComunes, destino.servidor, destino.baseDatos, cuentas.mariadb.user,
                                   cuentas.mariadb.password))
        return std::nullopt;
    return platform::MessageRequest{
        QStringLiteral("No se pudo conectar con la base de datos compartida %1 en el servidor %2. "
                       "La lista de bloqueados no se puede abrir.")
            .arg(destino.baseDatos, destino.servidor),
        QStringLiteral("Error de Conexión"), platform::Icon::Critical};
}

std::vector<PersonaBloqueada> BuscaNombresListaNegra(ListaBloqueo lista, const QString& texto, Connection& comunes)
{
    const ConsultaListaNegraTabla t = consultaListaNegraTabla(lista);
    // The full name is a stored column of its own, indexed, so the prefix is a range of the index.
    const platform::RecordSet rs = comunes.query(
        QStringLiteral("SELECT %1, nombre_busqueda FROM %2 WHERE nombre_busqueda LIKE ? ESCAPE '!' "
                       "ORDER BY nombre_busqueda, id")
            .arg(QLatin1String(t.rut), QLatin1String(t.tabla)),
        {common::PatronLike(texto, common::Coincidencia::Prefijo)});
    std::vector<PersonaBloqueada> personas;
    personas.reserve(static_cast<size_t>(rs.recordCount()));
    for (qsizetype i = 0; i < rs.recordCount(); ++i)
        personas.push_back({rs.at(i, 0).toString(), rs.at(i, 1).toString()});
    return personas;
}

QStringList BuscaRutsListaNegra(ListaBloqueo lista, const QString& texto, Connection& comunes)
{
    const ConsultaListaNegraTabla t = consultaListaNegraTabla(lista);
    const platform::RecordSet rs =
        comunes.query(QStringLiteral("SELECT DISTINCT %1 FROM %2 WHERE %1 LIKE ? ESCAPE '!' ORDER BY %1")
                          .arg(QLatin1String(t.rut), QLatin1String(t.tabla)),
                      {common::PatronLike(texto, common::Coincidencia::Prefijo)});
    QStringList ruts;
    ruts.reserve(rs.recordCount());
    for (qsizetype i = 0; i < rs.recordCount(); ++i)
        ruts << rs.at(i, 0).toString();
    return ruts;
}

QString NombreListaNegra(ListaBloqueo lista, const QString& rut, Connection& comunes)
{
    const ConsultaListaNegraTabla t = consultaListaNegraTabla(lista);
    return comunes
        .scalar(QStringLiteral("SELECT nombre_busqueda FROM %2 WHERE %1 = ? ORDER BY id LIMIT 1")
                    .arg(QLatin1String(t.rut), QLatin1String(t.tabla)),
                {rut})
        .toString();
}

RutEnCajas PartesRut(const QString& rut)
{
    if (rut.size() < 2)
        return {QString(), rut.right(1)};
    return {rut.left(rut.size() - 2), rut.right(1)};
}

VistaApoderado VerApoderado(const QString& rut, const QString& textoAgno, const QString& textoMes, Connection& comunes)
{
    VistaApoderado v;
    v.agno = consultaListaNegraEntero(textoAgno, kConsultaListaNegraSinAgno);
    v.mes = consultaListaNegraEntero(textoMes, kConsultaListaNegraSinMes);
    v.carga = CargaListaApoderado(rut, comunes);
    MuestraFilaApoderado(v.carga, v.agno, v.mes);
    return v;
}

CargaAlumno VerAlumno(const QString& rut, Connection& comunes)
{
    CargaAlumno carga = CargaListaAlumno(rut, comunes);
    MuestraPrimeraFilaAlumno(carga);
    return carga;
}

CargaApoderado BuscaApoderadoPorDigito(const QString& numero, const QString& digito, Connection& comunes)
{
    if (numero.isEmpty() || digito.isEmpty())
        return {};
    CargaApoderado carga = CargaListaApoderado(numero + u'-' + digito, comunes);
    // The load comes ordered by year and month: its first row is the earliest.
    if (!carga.filas.empty())
        MuestraFilaApoderado(carga, carga.filas.front().agno, carga.filas.front().mes);
    return carga;
}

CargaAlumno BuscaAlumnoPorDigito(const QString& numero, const QString& digito, Connection& comunes)
{
    if (numero.isEmpty() || digito.isEmpty())
        return {};
    CargaAlumno carga = CargaListaAlumno(numero + u'-' + digito, comunes);
    // The list's own order: the row stored first.
    const auto primera = std::min_element(carga.filas.begin(), carga.filas.end(),
                                          [](const auto& a, const auto& b) { return a.id < b.id; });
    if (primera != carga.filas.end())
        carga.mostrada = *primera;
    return carga;
}

namespace {

// What both entry frames show alike: the person's RUT and names, the holder, the year, month,
// reason and flags (the rows share these columns' names).
template <typename Cajas, typename Fila>
void consultaListaNegraComunes(Cajas& c, const Fila& fila, const QString& rutPersona, const QString& nombres,
                               const QString& paterno, const QString& materno)
{
    const RutEnCajas rut = PartesRut(rutPersona);
    const RutEnCajas titular = PartesRut(fila.ciTit);
    c.rut = rut.numero;
    c.digito = rut.digito;
    c.nombres = nombres;
    c.apellidoPaterno = paterno;
    c.apellidoMaterno = materno;
    c.colegio = fila.colegio;
    c.rutTitular = titular.numero;
    c.digitoTitular = titular.digito;
    c.nombresTitular = fila.nomTit;
    c.apellidoPaternoTitular = fila.apePatTit;
    c.apellidoMaternoTitular = fila.apeMatTit;
    c.agno = QString::number(fila.agno);
    c.mes = common::NombreMes(fila.mes);
    c.motivo = fila.motivo;
    c.bloqueado = fila.bloqueado == 1;
    c.autorizado = fila.autorizado == 1;
}

}  // namespace

CajasApoderado CajasDeFila(const data::FilaApoderadoListaNegra& fila, bool conCheque)
{
    CajasApoderado c;
    consultaListaNegraComunes(c, fila, fila.ciApo, fila.nomApo, fila.apeApoPat, fila.apeApoMat);
    if (conCheque) {
        c.banco = ClaveBanco(fila.bancoCheque);
        c.numeroCheque = fila.numeroCheque;
        c.monto = QString::number(fila.montoCheque);
        c.telefono = fila.telefonoCheque;
        if (fila.fechaCheque != QDate(1111, 11, 11))
            c.fechaCheque = fila.fechaCheque;
    }
    return c;
}

CajasAlumno CajasDeFila(const data::FilaAlumnoListaNegra& fila)
{
    CajasAlumno c;
    consultaListaNegraComunes(c, fila, fila.ciAlu, fila.nomAlu, fila.apePatAlu, fila.apeMatAlu);
    return c;
}

std::vector<ItemSelector> ColegiosListaNegra(Connection& comunes)
{
    const platform::RecordSet rs = comunes.query(QStringLiteral("SELECT colegio, nombre FROM colegios"));
    std::vector<ItemSelector> items;
    items.reserve(static_cast<size_t>(rs.recordCount()));
    for (qsizetype i = 0; i < rs.recordCount(); ++i) {
        const QString codigo = rs.at(i, 0).toString();
        const QString nombre = rs.at(i, 1).toString();
        items.push_back({codigo, codigo.size() == 6 ? nombre : nombre + QStringLiteral(" - ") + codigo.left(3)});
    }
    return items;
}

std::vector<ItemSelector> BancosListaNegra(Connection& campus)
{
    const platform::RecordSet rs = campus.query(QStringLiteral("SELECT banco, descripcion FROM fnza_cod_banco"));
    std::vector<ItemSelector> items;
    items.reserve(static_cast<size_t>(rs.recordCount()));
    for (qsizetype i = 0; i < rs.recordCount(); ++i)
        items.push_back({QStringLiteral("B") + rs.at(i, 0).toString(), rs.at(i, 1).toString()});
    return items;
}

QString ClaveBanco(int banco)
{
    return banco == 0 ? QString() : QStringLiteral("B") + QString::number(banco);
}

QStringList AgnosListaNegra(int annoActual)
{
    QStringList agnos;
    for (int a = 2014; a <= annoActual + 1; ++a)
        agnos << QString::number(a);
    return agnos;
}

}  // namespace kalmeo::finance
