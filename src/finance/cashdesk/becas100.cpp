#include "finance/cashdesk/becas100.h"

#include "common/num2let.h"
#include "common/texto_impreso.h"
#include "finance/cashdesk/boletas.h"
#include "finance/ledger/cupones_sin_deuda.h"
#include "platform/cp1252.h"
#include "platform/values.h"

#include <algorithm>
#include <array>
#include <map>
#include <utility>

namespace kalmeo::finance {

using common::Pesos;
using platform::Connection;
using platform::MessageRequest;

const QStringList& CabeceraBeca100()
{
    static const QStringList c{QStringLiteral("Rut Apoderado"), QStringLiteral("Nombre"),      QStringLiteral("Rut Alumno"),
                               QStringLiteral("Nombre"),        QStringLiteral("Mensualidad"), QStringLiteral("Exencion"),
                               QStringLiteral("Folio"),         QStringLiteral("Fecha Vcto."), QStringLiteral("Curso"),
                               QStringLiteral("Colegio"),       QStringLiteral("Año"),         QStringLiteral("folio_dtll")};
    return c;
}

const std::vector<int>& AnchosBeca100()
{
    static const std::vector<int> a{1000, 4000, 1000, 4000, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000};
    return a;
}

QStringList CeldasBeca100(const FilaBeca100& f)
{
    return {f.rutApo,
            f.nombreApo,
            f.rutAlu,
            f.nombreAlu,
            f.mensualidad.texto(),
            f.exencion.texto(),
            QString::number(f.folio),
            f.vencimiento.isValid() ? f.vencimiento.toString(QStringLiteral("dd/MM/yyyy")) : QString(),
            f.curso,
            f.colegio,
            QString::number(f.agno),
            QString::number(f.folioDtll)};
}

QString TextoCursoBeca100(const QString& codEns, const QString& numGra, const QString& letCur)
{
    const double codigo = platform::val(codEns);
    QString nivel;
    if (codigo == 110)
        nivel = QStringLiteral(" EB");
    else if (codigo == 310)
        nivel = QStringLiteral(" EM");
    else if (codigo == 10)
        nivel = QStringLiteral(" K");
    else if (codigo == 0)
        nivel = QStringLiteral(" PK");
    else
        return QString();
    return numGra + QLatin1Char(' ') + letCur + QLatin1Char(' ') + nivel;
}

std::optional<MessageRequest> ValidaConsultaBeca100(const QString& anno, int mes)
{
    const auto rechazo = [](const QString& texto) {
        return MessageRequest{texto, QStringLiteral("Datos Faltantes"), platform::Icon::Warning, platform::Buttons::Ok, {}};
    };
    if (mes < 1 || mes > 12)
        return rechazo(QStringLiteral("Seleccione el Mes de Pago de las boletas."));
    bool ok = false;
    const int a = anno.trimmed().toInt(&ok);
    if (!ok || a < 1)
        return rechazo(QStringLiteral("El Agno debe ser un número entero de cuatro cifras, por ejemplo %1.")
                           .arg(QDate::currentDate().year()));
    return std::nullopt;
}

std::vector<FilaBeca100> ConsultaBecas100(int agno, int mes, qint64 folioInicial, Connection& cn)
{
    // NOT EXISTS: a zero movement without a detail folio must not hide every row, as NOT IN would.
    const platform::RecordSet rs = cn.query(
        QStringLiteral(
            "SELECT x.rut_apo, CONCAT_WS(' ', a.noms_apo, a.ape1_apo, a.ape2_apo), d.run_alu, "
            "CONCAT_WS(' ', p.nom_alu, p.ape_pat_alu, p.ape_mat_alu), d.monto_total, d.monto_exen_bca, d.fech_venc, "
            "c.cod_ens, c.num_gra, c.let_cur, d.colegio, d.agno, d.folio_dtll "
            "FROM fnza_detalle_mensualidad d "
            "JOIN alu_x_cur c ON c.ci_alu = d.run_alu AND c.agno = ? AND c.activo_alu = 'SI' "
            "JOIN postulantes p ON p.ci_alu = d.run_alu "
            "JOIN apo_x_alu x ON x.ci_alu = d.run_alu AND x.agno = ? "
            "JOIN apoderados a ON a.rut_apo = x.rut_apo "
            "WHERE d.mes = ? AND d.agno = ? AND d.monto_total = d.monto_exen_bca "
            "AND NOT EXISTS (SELECT 1 FROM fnza_movimientos_mensualidad m WHERE m.folio_dtll = d.folio_dtll "
            "AND m.monto_pago = 0) "
            "ORDER BY x.rut_apo, d.folio_dtll, c.cod_ens, c.num_gra, c.let_cur"),
        {agno, agno, mes, agno});
    std::vector<FilaBeca100> filas;
    filas.reserve(static_cast<size_t>(rs.recordCount()));
    qint64 folio = folioInicial;
    for (qsizetype i = 0; i < rs.recordCount(); ++i) {
        FilaBeca100 f;
        f.rutApo = rs.at(i, 0).toString();
        f.nombreApo = rs.at(i, 1).toString();
        f.rutAlu = rs.at(i, 2).toString();
        f.nombreAlu = rs.at(i, 3).toString();
        f.mensualidad = Pesos(rs.at(i, 4).toLongLong());
        f.exencion = Pesos(rs.at(i, 5).toLongLong());
        f.vencimiento = rs.at(i, 6).toDate();
        f.curso = TextoCursoBeca100(rs.at(i, 7).toString(), rs.at(i, 8).toString(), rs.at(i, 9).toString());
        f.colegio = rs.at(i, 10).toString();
        f.agno = rs.at(i, 11).toInt();
        f.folioDtll = rs.at(i, 12).toLongLong();
        f.folio = folio++;
        filas.push_back(f);
    }
    return filas;
}

TotalesBeca100 TotalizaBecas100(const std::vector<FilaBeca100>& filas)
{
    TotalesBeca100 t;
    for (const FilaBeca100& f : filas) {
        ++t.boletas;
        t.mensualidades += f.mensualidad;
        t.exenciones += f.exencion;
    }
    return t;
}

// --- The paper receipt -----------------------------------------------------------------------------

BoletaBecaNoCabe::BoletaBecaNoCabe(const QString& campo)
    : std::runtime_error(QStringLiteral("El campo %1 no cabe en su lugar de la boleta").arg(campo).toStdString()),
      campo_(campo)
{
}

namespace {

constexpr int kLineasBoleta = 50;
// The line below the guardian's name is blank across the form, to the course's last column (80).
constexpr int kAnchoBajoNombreApo = 80 - 24 + 1;
// ESC M (12 cpi) under the form's condensed print gives 20 characters an inch where the form's own
// condensed pica gives 17.14: seven characters in the room of six.
const QByteArray kPasoChico("\x1bM");
const QByteArray kPasoNormal("\x1bP");
int capacidadChica(int ancho)
{
    return ancho * 7 / 6;
}

// The text as the printer may take it: line breaks, tabs and escapes blanks; a character the code
// page lacks is refused, never printed as "?".
QString imprimibleBeca(const QString& texto, const QString& campo)
{
    QString t = texto.normalized(QString::NormalizationForm_C);
    for (QChar& c : t)
        if (c.category() == QChar::Other_Control)
            c = u' ';
    t = t.trimmed();
    if (!platform::fitsCp1252(t))
        throw BoletaBecaNoCabe(campo);
    return t;
}

// Broken at every `ancho` characters: the last resort of a field that words leave too long.
QStringList porCaracteres(const QString& texto, int ancho)
{
    QStringList lineas;
    for (qsizetype i = 0; i < texto.size(); i += ancho)
        lineas << texto.mid(i, ancho).trimmed();
    return lineas;
}

// The text by words over rows of the given widths, a word wider than its row broken where the row
// ends; empty when the rows are not room enough.
QStringList porAnchos(const QString& texto, const std::vector<int>& anchos)
{
    QStringList filas{QString()};
    for (QString palabra : texto.split(u' ', Qt::SkipEmptyParts)) {
        while (!palabra.isEmpty()) {
            if (filas.size() > static_cast<qsizetype>(anchos.size()))
                return {};
            QString& fila = filas.last();
            const int ancho = anchos.at(static_cast<size_t>(filas.size() - 1));
            const qsizetype libre = ancho - fila.size() - (fila.isEmpty() ? 0 : 1);
            if (palabra.size() <= libre) {
                fila += (fila.isEmpty() ? QString() : QStringLiteral(" ")) + palabra;
                palabra.clear();
            } else if (fila.isEmpty() || palabra.size() > ancho) {
                if (libre > 0) {
                    fila += (fila.isEmpty() ? QString() : QStringLiteral(" ")) + palabra.left(libre);
                    palabra.remove(0, libre);
                }
                filas << QString();
            } else {
                filas << QString();
            }
        }
    }
    if (filas.last().isEmpty())
        filas.removeLast();
    if (filas.size() > static_cast<qsizetype>(anchos.size()))
        return {};
    return filas;
}

// Half-height rows (ESC S 0 the upper, ESC S 1 the lower half of a line, ESC T back): a line of the
// form holds two of them, the lower printed after a carriage return over the same line.
enum class Media { Entera, Alta, Baja };

// The receipt's lines, each a set of fields placed by column; a field never covers another.
class HojaBeca {
public:
    void pon(int linea, int col, const QString& texto, const QString& campo, bool chico = false, int ancho = 0,
             Media media = Media::Entera)
    {
        Campo c{texto, chico, chico ? ancho : static_cast<int>(texto.size()), media};
        auto& fila = lineas_.at(static_cast<size_t>(linea));
        for (const auto& [clave, otro] : fila) {
            const int desde = clave.first;
            const bool juntos = c.media == Media::Entera || otro.media == Media::Entera || c.media == otro.media;
            if (juntos && col < desde + otro.ancho && desde < col + c.ancho)
                throw BoletaBecaNoCabe(campo);
        }
        fila[{col, media == Media::Baja}] = c;
    }

    // A field in its room (`ancho` columns from `col`, on `lineas` lines from `linea` down): on one
    // line when it fits, else wrapped, else wrapped at the smaller pitch, else at the smaller pitch
    // in half-height rows, two to a line, the lines below the first `anchoAbajo` columns wide when
    // nothing else stands on them there (0: `ancho`).
    void coloca(int linea, int col, int ancho, int lineas, const QString& texto, const QString& campo,
                int anchoAbajo = 0)
    {
        const QString t = imprimibleBeca(texto, campo);
        if (t.isEmpty())
            return;
        QStringList partes = common::PartePorPalabras(t, ancho);
        bool chico = false;
        if (partes.size() > lineas) {
            chico = true;
            partes = common::PartePorPalabras(t, capacidadChica(ancho));
            if (partes.size() > lineas)
                partes = porCaracteres(t, capacidadChica(ancho));
        }
        if (partes.size() <= lineas) {
            for (qsizetype i = 0; i < partes.size(); ++i)
                pon(linea + static_cast<int>(i), col, partes.at(i), campo, chico, ancho);
            return;
        }
        std::vector<int> anchos;
        for (int i = 0; i < 2 * lineas; ++i)
            anchos.push_back(i < 2 || anchoAbajo == 0 ? ancho : anchoAbajo);
        std::vector<int> capacidades;
        for (int a : anchos)
            capacidades.push_back(capacidadChica(a));
        partes = porAnchos(t, capacidades);
        if (partes.isEmpty())
            throw BoletaBecaNoCabe(campo);
        for (qsizetype i = 0; i < partes.size(); ++i)
            pon(linea + static_cast<int>(i / 2), col, partes.at(i), campo, true, anchos.at(static_cast<size_t>(i)),
                i % 2 == 0 ? Media::Alta : Media::Baja);
    }

    QByteArray bytes() const
    {
        QByteArray r;
        for (int n = 1; n <= kLineasBoleta; ++n) {
            for (bool baja : {false, true}) {
                int columna = 1;
                for (const auto& [clave, c] : lineas_.at(static_cast<size_t>(n))) {
                    if (clave.second != baja)
                        continue;
                    if (baja && columna == 1)
                        r += '\r';
                    r += QByteArray(clave.first - columna, ' ');
                    if (c.chico)
                        r += inicioMedia(c.media) + kPasoChico +
                             platform::toCp1252(c.texto.leftJustified(capacidadChica(c.ancho), u' ')) + kPasoNormal +
                             (c.media == Media::Entera ? QByteArray() : QByteArray("\x1bT"));
                    else
                        r += platform::toCp1252(c.texto);
                    columna = clave.first + c.ancho;
                }
            }
            r += "\r\n";
        }
        return r;
    }

private:
    static QByteArray inicioMedia(Media m)
    {
        if (m == Media::Alta)
            return QByteArray("\x1bS\0", 3);
        if (m == Media::Baja)
            return QByteArray("\x1bS\x01", 3);
        return {};
    }

    struct Campo {
        QString texto;
        bool chico = false;
        int ancho = 0;  // in the form's columns
        Media media = Media::Entera;
    };
    // By column, the lower half-height rows apart: they print after the rest of their line.
    std::array<std::map<std::pair<int, bool>, Campo>, kLineasBoleta + 1> lineas_;
};

}  // namespace

QByteArray BoletaBeca100(const FilaBeca100& f, const QDate& emision)
{
    HojaBeca h;
    const Pesos aPagar = f.mensualidad - f.exencion;
    common::clsNum2Let palabras;
    palabras.setNumero(QVariant::fromValue<qint64>(aPagar.valor()));
    const QString blancos20(20, u' ');
    h.pon(1, 1, QString(QChar(15)), QStringLiteral("inicio"));
    // The guardian's name in its 31 columns, its RUT after the 11 of the form's caption.
    h.coloca(19, 24, 31, 2, f.nombreApo, QStringLiteral("Nombre del apoderado"), kAnchoBajoNombreApo);
    h.pon(19, 66, imprimibleBeca(f.rutApo, QStringLiteral("Rut Apoderado")), QStringLiteral("Rut Apoderado"));
    h.coloca(21, 24, 52, 2, f.nombreAlu, QStringLiteral("Nombre del alumno"));
    h.pon(23, 24, QStringLiteral(" ") + f.vencimiento.toString(QStringLiteral("dd/MM/yyyy")), QStringLiteral("Fecha Vcto."));
    h.coloca(23, 69, 12, 2, f.curso, QStringLiteral("Curso"));
    h.pon(25, 26, f.mensualidad.texto() + QString(15, u' ') + palabras.ALetra(), QStringLiteral("Monto"));
    h.pon(32, 52, f.mensualidad.texto(), QStringLiteral("Mensualidad"));
    h.pon(34, 52, f.exencion.texto() + blancos20 + aPagar.texto(), QStringLiteral("Exencion"));
    h.pon(36, 52, QStringLiteral("0") + blancos20, QStringLiteral("Total"));
    for (int linea : {38, 40, 42})
        h.pon(linea, 1, QString(72, u' '), QStringLiteral("blancos"));
    h.pon(44, 77, QStringLiteral("0"), QStringLiteral("Total a pagar"));
    h.pon(49, 21, emision.toString(QStringLiteral("dd/MM/yyyy")), QStringLiteral("Fecha de Emisión"));
    return h.bytes();
}

QByteArray ImpresionBecas100(const std::vector<FilaBeca100>& filas, RangoMasivo rango, const QDate& emision)
{
    QByteArray r;
    if (rango.valido(static_cast<int>(filas.size())))
        for (int i = rango.desde; i <= rango.hasta; ++i)
            r += BoletaBeca100(filas[static_cast<size_t>(i)], emision);
    return r + ReinicioImpresora();
}

// --- The booking -----------------------------------------------------------------------------------

ResultadoLineaLibro AgregaBoletaBeca100(const FilaBeca100& f, const QDate& emision, Connection& cn)
{
    const Pesos monto = f.mensualidad - f.exencion;
    const FilaLibro fila{f.folio, f.folioDtll, f.rutAlu, f.rutApo, monto};
    return AgregaFilaEnTransaccion(fila, cn, [&]() -> std::optional<ResultadoLineaLibro> {
        const auto rechazo = [&](EstadoLineaLibro estado, const QString& porque) {
            ResultadoLineaLibro r;
            r.estado = estado;
            r.descripcion = QStringLiteral("La cuota de folio interno nº%1 del alumno %2 %3: la boleta nº%4 no se agregó.")
                                .arg(f.folioDtll)
                                .arg(f.rutAlu, porque)
                                .arg(f.folio);
            r.origen = QStringLiteral("Form_BoletasMasivoBecas100.Btn_Agregar_Click");
            r.logTexto = QStringLiteral("\r\n   (Error) : %1 : %2\r\n").arg(r.descripcion, r.origen);
            return r;
        };
        // The detail and its month row under their lock, as other workstations left them: what
        // listed the row must still hold.
        LibroBloqueado libro = BloqueaLibro(FilasLibro::DeDetalles({f.folioDtll}), cn);
        if (!libro.existeDetalle(f.folioDtll))
            return rechazo(EstadoLineaLibro::YaNoCalifica, QStringLiteral("ya no existe"));
        const DetalleBloqueado& d = libro.detalles.at(f.folioDtll);
        if (d.runAlu != f.rutAlu || d.agno != f.agno)
            return rechazo(EstadoLineaLibro::YaNoCalifica, QStringLiteral("cambió de alumno o de año"));
        if (d.total != d.exencionBeca || d.neto != Pesos())
            return rechazo(EstadoLineaLibro::YaNoCalifica, QStringLiteral("ya no tiene beca completa"));
        // Every receipt locks its details first, so, read after that lock (the row's first plain
        // read, which takes the transaction's snapshot), a receipt another workstation made is seen.
        if (cn.scalar(QStringLiteral("SELECT 1 FROM fnza_movimientos_mensualidad WHERE folio_dtll = ? AND monto_pago = 0 "
                                     "LIMIT 1"),
                      {f.folioDtll})
                .isValid())
            return rechazo(EstadoLineaLibro::YaIngresada, QStringLiteral("ya tiene su boleta de beca"));
        RetiraCuponesDeMesesSaldados(MesesQueSaldan(libro, {{f.folioDtll, monto}}), cn);
        CreaBoletaBloqueada(f.folio, f.colegio.left(6), f.rutApo, f.rutAlu, emision, f.vencimiento, monto, QString(),
                            QString(), {{f.folioDtll, monto, 1}}, libro, cn);
        BitacoraBoletaMasiva(f.rutAlu, f.rutApo, f.folio, f.exencion.texto(), f.agno, cn);
        return std::nullopt;
    });
}

}  // namespace kalmeo::finance
