/*
 * Holds one process-wide set of mail settings, turns it into a line of text and back, and plays a
 * mail server's part with timers. Writing goes from the settings through the line builder to an
 * atomic file write; reading takes the first line, splits it and accepts it when field count,
 * quoting and Booleans all fit. The imitation answers later, from the event loop: a call stores
 * the reply and starts timers, and their signals tell the listener when to fetch it.
 */
#include "admin/correo.h"

#include "common/login_state.h"
#include "platform/cp1252.h"
#include "platform/file_writer.h"
#include "platform/paths.h"

#include <QDir>
#include <QFile>
#include <QTimer>

namespace kalmeo::admin {

namespace {

const QByteArray kVerdadero = QByteArrayLiteral("#TRUE#");
const QByteArray kFalso = QByteArrayLiteral("#FALSE#");

// The file has no escaping: a quote followed by a comma would end the field early and lose every
// setting at the next reading, so that pair loses its quote (a quote anywhere else reads back).
QByteArray texto(const QString& valor)
{
    // The value a",b is stored as a,b.
    return '"' + platform::toCp1252(QString(valor).replace(QStringLiteral("\","), QStringLiteral(","))) + '"';
}

// The fields of the line, as the file's reader takes them: a quoted text runs to the quote that is
// followed by a comma or the end of the line, so a text may hold a quote but not quote-comma.
std::optional<QList<QByteArray>> campos(QByteArray linea, QList<bool>* entreComillas)
{
    while (linea.endsWith('\n') || linea.endsWith('\r'))
        linea.chop(1);
    // Grows in step with entreComillas, so one index serves both lists; leeLineaCorreoCfg relies
    // on that to tell a quoted text from a bare word.
    QList<QByteArray> resultado;
    qsizetype i = 0;
    for (;;) {
        if (i < linea.size() && linea.at(i) == '"') {
            qsizetype fin = i + 1;
            for (;; ++fin) {
                fin = linea.indexOf('"', fin);
                if (fin < 0)
                    return std::nullopt;
                // For "a"b",#TRUE# the quote after a is followed by b, so the search goes on; the
                // next one stands before the comma and ends the field as a"b.
                if (fin + 1 == linea.size() || linea.at(fin + 1) == ',')
                    break;
            }
            resultado << linea.mid(i + 1, fin - i - 1);
            entreComillas->append(true);
            i = fin + 1;
        } else {
            const qsizetype fin = linea.indexOf(',', i);
            resultado << linea.mid(i, (fin < 0 ? linea.size() : fin) - i).trimmed();
            entreComillas->append(false);
            i = fin < 0 ? linea.size() : fin;
        }
        // Tested before the comma is skipped, so a line that ends in a comma still yields an empty
        // last field, and an empty line yields one empty field.
        if (i >= linea.size())
            return resultado;
        ++i;  // the comma
    }
}

}  // namespace

Correo& correo()
{
    static Correo valores;
    return valores;
}

QString archivoCorreo()
{
    const QString carpeta = common::loginState().RutaApp.isEmpty() ? platform::programFolder()
                                                                   : common::loginState().RutaApp;
    return QDir(carpeta).filePath(QStringLiteral("correo.cfg"));
}

// The order here is the one leeLineaCorreoCfg takes by index: texts at 0 to 2, Booleans at 3 and
// 4, texts at 5 to 7. A change to one must be made in both.
QByteArray lineaCorreoCfg(const Correo& c)
{
    const auto logico = [](bool valor) { return valor ? kVerdadero : kFalso; };
    return texto(c.CorreoUnidad) + ',' + texto(c.CorreoCarpeta) + ',' + texto(c.CorreoAnexo) + ',' +
           logico(c.CorreoVerAnexo) + ',' + logico(c.CorreoConAnexo) + ',' + texto(c.CorreoSmtp) + ',' +
           texto(c.CorreoDe) + ',' + texto(c.CorreoPara) + "\r\n";
}

std::optional<Correo> leeLineaCorreoCfg(const QByteArray& linea)
{
    QList<bool> comillas;
    const auto partes = campos(linea, &comillas);
    if (!partes || partes->size() != 8)
        return std::nullopt;
    const auto logico = [&](int i) -> std::optional<bool> {
        // A quoted "#TRUE#" is a text, not a Boolean, and makes the whole line invalid.
        if (comillas[i])
            return std::nullopt;
        if (partes->at(i) == kVerdadero)
            return true;
        if (partes->at(i) == kFalso)
            return false;
        return std::nullopt;
    };
    const auto ver = logico(3), con = logico(4);
    if (!ver || !con)
        return std::nullopt;
    for (int i : {0, 1, 2, 5, 6, 7})
        if (!comillas[i])
            return std::nullopt;
    Correo c;
    c.CorreoUnidad = platform::fromCp1252(partes->at(0));
    c.CorreoCarpeta = platform::fromCp1252(partes->at(1));
    c.CorreoAnexo = platform::fromCp1252(partes->at(2));
    c.CorreoVerAnexo = *ver;
    c.CorreoConAnexo = *con;
    c.CorreoSmtp = platform::fromCp1252(partes->at(5));
    c.CorreoDe = platform::fromCp1252(partes->at(6));
    c.CorreoPara = platform::fromCp1252(partes->at(7));
    return c;
}

void escribeCorreoCfg(const QString& ruta, const Correo& c)
{
    platform::writeFileAtomically(ruta, lineaCorreoCfg(c));
}

std::optional<Correo> leeCorreoCfg(const QString& ruta)
{
    QFile archivo(ruta);
    if (!archivo.open(QIODevice::ReadOnly))
        return std::nullopt;
    // An empty file gives an empty line, which has one field instead of eight and so reads as
    // nullopt.
    return leeLineaCorreoCfg(archivo.readLine());
}

void GuardaCorreo(const DatosCorreo& datos)
{
    // A reference to the shared settings: drive, folder and panel state, which the boxes do not
    // carry, go to the file as they already stand.
    Correo& c = correo();
    c.CorreoSmtp = datos.smtp;
    c.CorreoDe = datos.de;
    c.CorreoPara = datos.para;
    c.CorreoAnexo = datos.anexo;
    escribeCorreoCfg(archivoCorreo(), c);
}

// --- SimulaSockets ---

SimulaSockets::SimulaSockets(QObject* parent) : QObject(parent)
{
    const auto reloj = [this](const char* nombre, int ms) {
        auto* t = new QTimer(this);
        t->setObjectName(QString::fromLatin1(nombre));
        t->setInterval(ms);
        t->setSingleShot(true);
        return t;
    };
    // The intervals set the order of the signals: after Connect, connected at 200 ms and the
    // greeting at 400; after SendData, sendComplete at 300 and the reply at 400.
    Timer1 = reloj("Timer1", 400);
    Timer2 = reloj("Timer2", 300);
    Timer3 = reloj("Timer3", 200);
    // The reply is counted with its "200 " but without the closing CR LF.
    connect(Timer1, &QTimer::timeout, this, [this] { emit dataArrival(static_cast<int>(respuesta_.size()) + 4); });
    connect(Timer2, &QTimer::timeout, this, &SimulaSockets::sendComplete);
    connect(Timer3, &QTimer::timeout, this, &SimulaSockets::connected);
}

void SimulaSockets::Connect()
{
    respuesta_ = QStringLiteral("Conectado");
    Timer1->start();
    Timer3->start();
}

void SimulaSockets::SendData(const QString& texto)
{
    static const std::pair<const char*, const char*> respuestas[] = {
        {".", "mensaje aceptado y enviado"},
        {"RCPT", "Destinatario aceptado"},
        {"HELO", "Bienvenido"},
        {"MAIL", "Emisor aceptado"},
        {"DATA", "Para finalizar pon un punto"},
    };
    for (const auto& [inicio, respuesta] : respuestas) {
        if (texto.startsWith(QLatin1String(inicio), Qt::CaseSensitive)) {
            respuesta_ = QString::fromLatin1(respuesta);
            Timer1->start();
            break;
        }
    }
    // Started for any text. One that matches no entry above, such as a line of the message body,
    // gets sendComplete but starts no reply.
    Timer2->start();
}

void SimulaSockets::GetData(QString& datos) const
{
    datos = QStringLiteral("200 ") + respuesta_ + QStringLiteral("\r\n");
}

}  // namespace kalmeo::admin
