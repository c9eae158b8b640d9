/*
 * Reads and saves the vacancies of each level for a year. The list loaded for editing comes back
 * on saving beside the typed texts, and its old figures serve to detect that someone else has
 * changed a level meanwhile. A save is all or nothing: permission and texts are checked first,
 * then one transaction compares, writes and logs.
 */
#include "catalogs/vacantes.h"

#include "common/fecha_servidor.h"
#include "common/lookups.h"
#include "data/bitacoras.h"
#include "data/vacantes.h"
#include "platform/retry.h"

#include <map>

namespace kalmeo::catalogs {

using platform::Connection;
using platform::MessageRequest;

namespace {

MessageRequest avisoVacantes(const QString& texto, platform::Icon icono = platform::Icon::None)
{
    MessageRequest m;
    m.text = texto;
    m.icon = icono;
    return m;
}

}  // namespace

QStringList AnnosVacantes(Connection& cn)
{
    const int primero = common::AjusteEnteroCfg("PrimerAnnoVacantes", 2014, 1900, 9999, cn);
    QStringList r;
    // Runs to the year after the server's: with a first year of 2014 and a server date in 2024,
    // the list ends at 2025. A first year beyond that gives an empty list.
    for (int a = primero; a <= common::FechaServidor(cn).year() + 1; ++a)
        r << QString::number(a);
    return r;
}

// The inner joins leave out a vacancy row whose teaching type or grade does not exist. Grade 3
// with the abbreviation "BAS" gets the label "3° BAS".
std::vector<NivelVacantes> ListaVacantes(int agno, Connection& cn)
{
    std::vector<NivelVacantes> r;
    platform::RecordSet rs = cn.query(
        QStringLiteral("SELECT v.cod_ens, g.num_gra, e.des_ens_abrev, v.vacantes FROM vacantes v "
                       "JOIN codigos_ensenanza e ON e.cod_ens = v.cod_ens "
                       "JOIN grados g ON g.cod_ens = v.cod_ens AND g.num_gra = v.num_gra "
                       "WHERE v.agno = ? ORDER BY e.ord_ens, g.num_gra"),
        {agno});
    for (; !rs.eof(); rs.moveNext()) {
        NivelVacantes n;
        n.codEns = rs.field(0).toString();
        n.numGra = rs.field(1).toInt();
        n.etiqueta = QString::number(n.numGra) + QStringLiteral("° ") + rs.field(2).toString();
        n.vacantes = rs.field(3).toInt();
        r.push_back(n);
    }
    return r;
}

// Anything other than "1" after trimming counts as no permission.
bool PuedeEditarVacantes(const QString& usuario, Connection& cn)
{
    return cn.scalar(QStringLiteral("SELECT permisos_vacantes FROM usuarios WHERE aut_nombre_usuario = ?"), {usuario})
               .toString()
               .trimmed() == QLatin1String("1");
}

QString TextoBitacoraVacantes(const QString& etiqueta, int agno, int antes, int despues)
{
    return QStringLiteral("El nivel: %1, Año %2, constaba con: %3 vacantes fueron remplazadas por: %4 vacantes")
        .arg(etiqueta)
        .arg(agno)
        .arg(antes)
        .arg(despues);
}

// Entry i of textos belongs to entry i of cargados, so both must keep the order in which the list
// was loaded.
ResultadoVacantes GuardaVacantes(int agno, const std::vector<NivelVacantes>& cargados, const QStringList& textos,
                                 const QString& usuario, Connection& cn)
{
    ResultadoVacantes r;
    if (!PuedeEditarVacantes(usuario, cn)) {
        r.sinPermiso = true;
        r.mensaje = avisoVacantes(QStringLiteral("Usted no Tiene Permisos para Ejecutar ésta Acción"));
        return r;
    }
    std::vector<int> nuevos;
    for (size_t i = 0; i < cargados.size(); ++i) {
        // A missing text is treated as empty and refused below, so a short list cannot be read
        // past its end.
        const QString texto = i < static_cast<size_t>(textos.size()) ? textos[static_cast<int>(i)].trimmed() : QString();
        bool ok = !texto.isEmpty();
        // isDigit also accepts the digits of other scripts, hence the ASCII limit. Signs fail too:
        // "-3" stops at the minus.
        for (const QChar ch : texto)
            ok = ok && ch.isDigit() && ch.unicode() < 128;
        // The conversion sets ok again, so a run of digits too long for 64 bits is refused as
        // well.
        const qint64 valor = ok ? texto.toLongLong(&ok) : 0;
        if (!ok || valor > 32767) {
            r.mensaje = avisoVacantes(
                QStringLiteral("Las vacantes del nivel %1 deben ser un número entero entre 0 y 32767; no se guardó nada.")
                    .arg(cargados[i].etiqueta),
                platform::Icon::Information);
            return r;
        }
        nuevos.push_back(static_cast<int>(valor));
    }
    QString cambiado;
    r.cambiados = platform::retryTransaction(cn, [&] {
        // The block may run more than once; a conflict noted by an earlier attempt must not
        // survive into the next.
        cambiado.clear();
        platform::Transaction tx(cn);
        std::map<std::pair<QString, int>, int> guardados;
        // FOR UPDATE holds the rows until the transaction ends, so the figures compared below
        // cannot change before they are written.
        platform::RecordSet rs = cn.query(QStringLiteral("SELECT cod_ens, num_gra, vacantes FROM vacantes WHERE agno = ? "
                                                         "ORDER BY cod_ens, num_gra FOR UPDATE"),
                                          {agno});
        for (; !rs.eof(); rs.moveNext())
            guardados[{rs.field(0).toString(), rs.field(1).toInt()}] = rs.field(2).toInt();
        int n = 0;
        for (size_t i = 0; i < cargados.size(); ++i) {
            const NivelVacantes& k = cargados[i];
            // Levels left as they were are neither compared nor logged.
            if (nuevos[i] == k.vacantes)
                continue;
            const auto g = guardados.find({k.codEns, k.numGra});
            // Loaded as 30, typed as 35, but now stored as 32: the save stops, and levels already
            // written in this loop are undone too.
            if (g == guardados.end() || g->second != k.vacantes) {
                cambiado = k.etiqueta;
                return 0;  // the transaction rolls back
            }
            data::FijaVacantes(k.codEns, k.numGra, agno, nuevos[i], cn);
            data::BitacoraAlumno(QString(), TextoBitacoraVacantes(k.etiqueta, agno, k.vacantes, nuevos[i]), cn);
            ++n;
        }
        tx.commit();
        return n;
    });
    // A conflict and a save without changes both return 0; only cambiado tells them apart.
    if (!cambiado.isEmpty()) {
        r.mensaje = avisoVacantes(QStringLiteral("Las vacantes del nivel %1 fueron cambiadas por otro usuario mientras "
                                                 "tanto; no se guardó nada. Vuelva a cargar el año.")
                                      .arg(cambiado),
                                  platform::Icon::Information);
        return r;
    }
    r.guardado = true;
    r.mensaje = avisoVacantes(QStringLiteral("Vacantes Editadas Satisfactoriamente"));
    return r;
}

}  // namespace kalmeo::catalogs
