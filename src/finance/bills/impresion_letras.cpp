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
    if (g.resultado == data::ResultadoGuardaLetra::YaVigente) {
        omite(r, f, QStringLiteral("ya hay una letra vigente de ese aceptante con ese vencimiento"));
        return std::nullopt;
    }
    if (g.resultado == data::ResultadoGuardaLetra::FolioOcupado) {
        omite(r, f, QStringLiteral("otra letra ya tiene ese folio"));
        return std::nullopt;
    }
    if (g.resultado == data::ResultadoGuardaLetra::OtroApoderado) {
        omite(r, f, QStringLiteral("el alumno %1 ya no es pupilo de %2 en %3").arg(f.rutAlumno, f.rutApoderado).arg(f.agno));
        return std::nullopt;
    }
    f.folioInterno = g.folioInterno;
    f.clave = ClaveLetra(f.folio, f.folioInterno, f.agno, f.colegio);
    ++r.guardadas;
    return BloqueLetra(f, ajustes);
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

    QByteArray trabajo = InicioCorridaLetras();
    std::vector<size_t> enTrabajo;
    try {
        const AjustesLetras ajustes = LeeAjustesLetras(cn);
        for (size_t i = 0; i < filas.size(); ++i) {
            if (!filas[i].impresa) {
                if (const std::optional<QByteArray> bloque = formularioDe(filas[i], ajustes, r, cn)) {
                    trabajo += *bloque;
                    enTrabajo.push_back(i);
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
    for (size_t i : enTrabajo)
        filas[i].impresa = true;
    return r;
}

}  // namespace kalmeo::finance
