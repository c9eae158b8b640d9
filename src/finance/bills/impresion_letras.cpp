#include "finance/bills/impresion_letras.h"

#include "common/impresoras.h"
#include "data/bitacoras.h"
#include "data/letras.h"
#include "finance/shared/ajustes_finanzas.h"
#include "finance/shared/error_finanzas.h"
#include "platform/raw_port.h"
#include "platform/values.h"

#include <QRegularExpression>

#include <memory>
#include <optional>

namespace kalmeo::finance {

using platform::Connection;

namespace {

const QString kClaveValorUF = QStringLiteral("LetrasValorUF");
const QString kClaveUltimoAnnoPesos = QStringLiteral("LetrasUltimoAnnoPesos");
const QString kFuenteImpresion = QStringLiteral("Form_Letras_Datos.Btn_Imprimir_Click");
// The widest internal folio the table gives (an INT auto-increment): a bill is checked against its
// form with a key this wide before it is stored, so once stored it always fits.
constexpr qint64 kFolioInternoMasAncho = 9999999999LL;

QString nombreLetra(const FilaLetra& f)
{
    return QStringLiteral("Letra folio %1 de %2, vencimiento %3")
        .arg(f.folio)
        .arg(f.rutAceptante, f.vencimiento.toString(QStringLiteral("dd/MM/yyyy")));
}

data::LetraNueva letraNueva(const FilaLetra& f)
{
    data::LetraNueva l;
    l.folioFisico = f.folio;
    l.agno = f.agno;
    l.colegio = f.colegio;
    l.rutAceptante = f.rutAceptante;
    l.fechaLetra = f.vencimiento;
    l.monto = f.valor;
    l.runAlu = f.rutAlumno;
    l.runApo = f.rutApoderado;
    l.periodoIni = f.nMesIni;
    l.periodoFin = f.nMesFin;
    l.fechaEmision = f.fechaEmision;
    l.mesesPlan = f.mesesPlan;
    l.abonadoPlan = f.abonadoPlan;
    l.netoMesesPlan = f.netoMesesPlan;
    l.totalMensualPlan = f.totalMensualPlan;
    return l;
}

data::FilaBitacoraFinanzas auditoriaLetra(const FilaLetra& f)
{
    return {f.rutAlumno, f.rutAceptante, QStringLiteral("Generación de letra"),
            QStringLiteral("Se ha generado la letra con folio %1").arg(f.folio), f.folio, f.folio};
}

// Why a stored bill may no longer be printed: annulled, or moved to another form, since the list
// was made. Nothing when it is still live on its folio.
std::optional<QString> motivoSinReimpresion(const FilaLetra& f, Connection& cn)
{
    const platform::RecordSet rs =
        cn.query(QStringLiteral("SELECT estado_letra, folio_fisico FROM fnza_letra_cab WHERE folio_interno = ?"),
                 {f.folioInterno});
    if (rs.isEmpty())
        return QStringLiteral("la letra ya no existe");
    if (rs.field(0).toString().trimmed().toUpper() == QStringLiteral("A"))
        return QStringLiteral("la letra fue anulada");
    const qint64 folio = rs.field(1).toLongLong();
    if (folio != f.folio)
        return QStringLiteral("la letra tiene ahora el folio %1").arg(folio);
    return std::nullopt;
}

void omite(CorridaImpresion& r, const FilaLetra& f, const QString& motivo)
{
    r.omitidas << nombreLetra(f) + QStringLiteral(": ") + motivo;
}

// The bill's form, or nothing (the bill named) when a field does not fit it.
std::optional<QByteArray> cabeEnFormulario(const FilaLetra& f, const AjustesLetras& ajustes, CorridaImpresion& r)
{
    try {
        return BloqueLetra(f, ajustes);
    } catch (const LetraNoCabe& e) {
        omite(r, f, QStringLiteral("el campo «%1» %2").arg(e.campo(), e.motivo()));
        return std::nullopt;
    }
}

// Why a new bill was left unstored, for the run's summary; nothing when it was stored.
std::optional<QString> motivoSinGuardar(const FilaLetra& f, const data::LetraGuardada& g)
{
    using data::ResultadoGuardaLetra;
    const auto pesos = [](qint64 monto) {
        return QStringLiteral("$ ") + platform::formatNumber(static_cast<double>(monto), QStringLiteral("#,##0"));
    };
    switch (g.resultado) {
    case ResultadoGuardaLetra::Guardada:
        return std::nullopt;
    case ResultadoGuardaLetra::YaVigente:
        return QStringLiteral("ya hay una letra vigente del apoderado %1 con ese vencimiento (de cualquier colegio "
                              "o aceptante)")
            .arg(f.rutApoderado);
    case ResultadoGuardaLetra::FolioOcupado:
        return QStringLiteral("otra letra ya tiene ese folio");
    case ResultadoGuardaLetra::OtroApoderado:
        return QStringLiteral("el alumno %1 ya no es pupilo de %2 en %3").arg(f.rutAlumno, f.rutApoderado).arg(f.agno);
    case ResultadoGuardaLetra::SinMatricula:
        return QStringLiteral("el alumno %1 ya no tiene una matrícula activa en %2").arg(f.rutAlumno).arg(f.agno);
    case ResultadoGuardaLetra::Retirado:
        return QStringLiteral("el alumno %1 fue retirado de su matrícula de %2").arg(f.rutAlumno).arg(f.agno);
    case ResultadoGuardaLetra::Renuncio:
        return QStringLiteral("el alumno %1 renunció a su matrícula de %2").arg(f.rutAlumno).arg(f.agno);
    case ResultadoGuardaLetra::SinAceptante:
        return QStringLiteral("el aceptante %1 ya no está registrado como aceptante de letras").arg(f.rutAceptante);
    case ResultadoGuardaLetra::PagadoEntreTanto:
        return QStringLiteral("se registró un pago de los meses que cobra desde que se generó; genere las letras "
                              "de nuevo para cobrar lo que se adeuda");
    case ResultadoGuardaLetra::PlanCambiado:
        return QStringLiteral("el plan de cuotas cambió desde que se generó (la cuota mensual era %1 y es %2; sus "
                              "meses costaban %3 y cuestan %4); genere las letras de nuevo para cobrar lo que el plan "
                              "pide ahora")
            .arg(pesos(f.totalMensualPlan), pesos(g.totalMensualAhora), pesos(f.netoMesesPlan),
                 pesos(g.netoMesesAhora));
    }
    return QStringLiteral("no se pudo guardar");
}

// A new bill after its store: its internal folio and key written into the row and its form, or
// nothing (the bill named) when it was left unstored.
std::optional<QByteArray> trasGuardar(FilaLetra& f, const data::LetraGuardada& g, const AjustesLetras& ajustes,
                                   CorridaImpresion& r)
{
    if (const std::optional<QString> motivo = motivoSinGuardar(f, g)) {
        omite(r, f, *motivo);
        return std::nullopt;
    }
    f.folioInterno = g.folioInterno;
    f.clave = ClaveLetra(f.folio, f.folioInterno, f.agno, f.colegio);
    ++r.guardadas;
    return BloqueLetra(f, ajustes);
}

// The form of one row not yet printed: a new bill is stored first (its internal folio and key
// written into the row); a stored one (a prepared reprint, or a bill whose job never reached the
// printer) is printed on its own key, never stored again. Nothing for a bill skipped, which is
// named in the result.
std::optional<QByteArray> formularioDe(FilaLetra& f, const AjustesLetras& ajustes, CorridaImpresion& r, Connection& cn)
{
    if (f.guardada()) {
        if (const std::optional<QString> motivo = motivoSinReimpresion(f, cn)) {
            omite(r, f, *motivo);
            return std::nullopt;
        }
        f.clave = ClaveLetra(f.folio, f.folioInterno, f.agno, f.colegio);
        std::optional<QByteArray> bloque = cabeEnFormulario(f, ajustes, r);
        r.reimpresas += bloque.has_value();
        return bloque;
    }
    FilaLetra prueba = f;
    prueba.clave = ClaveLetra(f.folio, kFolioInternoMasAncho, f.agno, f.colegio);
    if (!cabeEnFormulario(prueba, ajustes, r))
        return std::nullopt;
    const data::LetraGuardada g = data::GuardaLetra(letraNueva(f), auditoriaLetra(f), cn);
    return trasGuardar(f, g, ajustes, r);
}

// Consecutive new bills of one guardian from a mass run: stored together, in one transaction.
bool deUnApoderado(const FilaLetra& a, const FilaLetra& b)
{
    return a.rutApoderado == b.rutApoderado && a.rutAlumno == b.rutAlumno && a.rutAceptante == b.rutAceptante &&
           a.colegio == b.colegio && a.agno == b.agno;
}

bool nuevaMasiva(const FilaLetra& f)
{
    return f.masiva && !f.guardada() && !f.impresa;
}

// The forms of rows [desde, hasta), one guardian's new bills of a mass run, each named with its
// position: the bills that fit their forms are stored in one transaction, and a form joins the job
// only for a bill stored.
std::vector<std::pair<size_t, QByteArray>> formulariosDeApoderado(std::vector<FilaLetra>& filas, size_t desde,
                                                                  size_t hasta, const AjustesLetras& ajustes,
                                                                  CorridaImpresion& r, Connection& cn)
{
    std::vector<size_t> caben;
    std::vector<data::LetraNueva> letras;
    std::vector<data::FilaBitacoraFinanzas> auditorias;
    for (size_t i = desde; i < hasta; ++i) {
        FilaLetra prueba = filas[i];
        prueba.clave = ClaveLetra(prueba.folio, kFolioInternoMasAncho, prueba.agno, prueba.colegio);
        if (!cabeEnFormulario(prueba, ajustes, r))
            continue;
        caben.push_back(i);
        letras.push_back(letraNueva(filas[i]));
        auditorias.push_back(auditoriaLetra(filas[i]));
    }
    std::vector<std::pair<size_t, QByteArray>> formularios;
    if (caben.empty())
        return formularios;
    const std::vector<data::LetraGuardada> g = data::GuardaLetrasApoderado(letras, auditorias, cn);
    for (size_t k = 0; k < caben.size(); ++k) {
        if (std::optional<QByteArray> bloque = trasGuardar(filas[caben[k]], g[k], ajustes, r))
            formularios.emplace_back(caben[k], *bloque);
    }
    return formularios;
}
void anotaFalla(CorridaImpresion& r, const QString& numero, const QString& descripcion, const QString& fuente)
{
    r.fallo = true;
    r.fallaNumero = numero;
    r.fallaDescripcion = descripcion;
    r.fallaFuente = fuente.isEmpty() ? kFuenteImpresion : fuente;
}

}  // namespace

AjustesLetras LeeAjustesLetras(Connection& cn)
{
    const QHash<QString, QString> v = ValoresCfgFinanzas({kClaveValorUF, kClaveUltimoAnnoPesos}, cn);
    AjustesLetras a;
    a.ultimoAnnoPesos = static_cast<int>(NumeroCfgFinanzas(v, kClaveUltimoAnnoPesos, a.ultimoAnnoPesos));
    if (v.contains(kClaveValorUF)) {
        QString texto = v.value(kClaveValorUF).trimmed();
        // Written as the workstation writes numbers ("36.865,37", "36.865"): its points group
        // thousands. Read as decimals, "36.865" would make every UF bill a thousand times too large.
        static const QRegularExpression miles(QStringLiteral(R"(^\d{1,3}(\.\d{3})+(,\d*)?$)"));
        if (miles.match(texto).hasMatch())
            texto.remove(u'.');
        if (!texto.contains(u'.'))
            texto.replace(u',', u'.');  // written with the workstation's decimal comma
        const std::optional<common::UF> uf = common::UF::deTexto(texto);
        if (!uf || uf->diezmilesimas() <= 0)
            throw ErrorFinanzas(kErrorTipos,
                                QStringLiteral("No coinciden los tipos: el parámetro %1 de la configuración vale \"%2\".")
                                    .arg(kClaveValorUF, v.value(kClaveValorUF)));
        a.valorUF = *uf;
    }
    return a;
}

CorridaImpresion ImprimeLetras(std::vector<FilaLetra>& filas, Connection& cn, const std::function<void(int)>& avance)
{
    CorridaImpresion r;
    std::unique_ptr<platform::RawPort> puerto;
    try {
        puerto = common::openLpt1();
    } catch (const platform::RawPortError& e) {
        if (e.kind() == platform::RawPortError::Kind::NotConfigured)
            r.sinPuerto = true;
        else
            anotaFalla(r, QStringLiteral("75"), e.description(), {});
        return r;
    }

    r.destino = puerto->target().describe();
    QByteArray trabajo = InicioCorridaLetras();
    std::vector<size_t> enTrabajo;
    std::vector<bool> reimpresa;  // beside enTrabajo: printed on its stored key, not stored now
    try {
        const AjustesLetras ajustes = LeeAjustesLetras(cn);
        for (size_t i = 0; i < filas.size(); ++i) {
            if (nuevaMasiva(filas[i])) {
                size_t hasta = i + 1;
                while (hasta < filas.size() && nuevaMasiva(filas[hasta]) && deUnApoderado(filas[i], filas[hasta]))
                    ++hasta;
                for (const auto& [fila, bloque] : formulariosDeApoderado(filas, i, hasta, ajustes, r, cn)) {
                    trabajo += bloque;
                    enTrabajo.push_back(fila);
                    reimpresa.push_back(false);
                }
                for (; i + 1 < hasta; ++i)
                    if (avance)
                        avance(static_cast<int>(i + 1));
            } else if (!filas[i].impresa) {
                const bool yaGuardada = filas[i].guardada();
                if (const std::optional<QByteArray> bloque = formularioDe(filas[i], ajustes, r, cn)) {
                    trabajo += *bloque;
                    enTrabajo.push_back(i);
                    reimpresa.push_back(yaGuardada);
                }
            }
            if (avance)
                avance(static_cast<int>(i + 1));
        }
    } catch (const platform::DbError& e) {
        anotaFalla(r, QString::number(e.nativeCode()), e.message(), {});
    } catch (const ErrorFinanzas& e) {
        anotaFalla(r, QString::number(e.numero()), e.descripcion(), e.origen());
    } catch (const platform::ConversionError& e) {
        anotaFalla(r, QString::number(e.number()), e.description(), {});
    } catch (const std::exception& e) {
        anotaFalla(r, QStringLiteral("5"), QString::fromStdString(e.what()), {});
    }

    // The forms of the bills stored so far go to the printer even when a later bill failed.
    if (enTrabajo.empty())
        return r;
    trabajo += FinCorridaLetras();
    try {
        puerto->write(trabajo);
        puerto->close();
    } catch (const platform::RawPortError& e) {
        // Stored and unprinted: the user must learn which, whatever else failed first.
        for (size_t i : enTrabajo)
            r.sinImprimir << nombreLetra(filas[i]);
        const QString aviso = QStringLiteral("Estas letras quedaron guardadas sin imprimirse; al presionar Imprimir "
                                             "otra vez se imprimen sin guardarse de nuevo:\r\n") +
                              r.sinImprimir.join(QStringLiteral("\r\n"));
        if (r.fallo)
            r.fallaDescripcion += QStringLiteral("\r\n") + e.description() + QStringLiteral("\r\n") + aviso;
        else
            anotaFalla(r, QStringLiteral("75"), e.description() + QStringLiteral("\r\n") + aviso, {});
        return r;
    }
    for (size_t k = 0; k < enTrabajo.size(); ++k) {
        FilaLetra& f = filas[enTrabajo[k]];
        f.impresa = true;
        (reimpresa[k] ? r.foliosReimpresos : r.foliosNuevos) << f.folio;
    }
    return r;
}

namespace {

// "folio 4600", "folios 4600 y 4601", "folios 4510 a 4515 y 4530": the folios in print order, a run
// of three or more consecutive ones as its first and last, so a mass run's hundreds of bills stay
// one line.
QString folios(const QList<qint64>& lista)
{
    QStringList tramos;
    for (qsizetype i = 0; i < lista.size();) {
        qsizetype j = i;
        while (j + 1 < lista.size() && lista[j + 1] == lista[j] + 1)
            ++j;
        if (j - i >= 2) {
            tramos << QStringLiteral("%1 a %2").arg(lista[i]).arg(lista[j]);
            i = j + 1;
        } else {
            tramos << QString::number(lista[i]);
            ++i;
        }
    }
    const QString ultimo = tramos.takeLast();
    if (tramos.isEmpty())
        return (lista.size() == 1 ? QStringLiteral("folio ") : QStringLiteral("folios ")) + ultimo;
    return QStringLiteral("folios ") + tramos.join(QStringLiteral(", ")) + QStringLiteral(" y ") + ultimo;
}

}  // namespace

QString ResumenImpresion(const CorridaImpresion& c)
{
    const qsizetype nuevas = c.foliosNuevos.size();
    const qsizetype reimpresas = c.foliosReimpresos.size();
    const qsizetype total = nuevas + reimpresas;
    if (total == 0)
        return {};
    QStringList partes;
    if (nuevas == 1)
        partes << QStringLiteral("1 nueva, guardada (%1)").arg(folios(c.foliosNuevos));
    else if (nuevas > 1)
        partes << QStringLiteral("%1 nuevas, guardadas (%2)").arg(nuevas).arg(folios(c.foliosNuevos));
    if (reimpresas == 1)
        partes << QStringLiteral("1 ya guardada antes (%1)").arg(folios(c.foliosReimpresos));
    else if (reimpresas > 1)
        partes << QStringLiteral("%1 ya guardadas antes (%2)").arg(reimpresas).arg(folios(c.foliosReimpresos));
    const QString cuantas = total == 1 ? QStringLiteral("Se imprimió 1 letra")
                                       : QStringLiteral("Se imprimieron %1 letras").arg(total);
    return QStringLiteral("%1 en LPT1 (%2): %3.").arg(cuantas, c.destino, partes.join(QStringLiteral(" y ")));
}

}  // namespace kalmeo::finance
