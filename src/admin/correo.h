#pragma once
// Mail settings (SMTP server, sender, recipient, attachment) kept in "correo.cfg" in the program
// folder, and the SMTP imitation SimulaSockets. The window that edits them is ui/correo.h.
//
// correo.cfg is one line of eight comma-separated fields: unit, folder, attachment, panel open,
// attachment chosen, SMTP, sender, recipient. Texts go in double quotes as they are (no escaping),
// Booleans as #TRUE# / #FALSE#, and the line ends in CR LF.

#include <QObject>
#include <QString>

#include <optional>

class QTimer;

namespace kalmeo::admin {

struct Correo {
    QString CorreoUnidad;
    QString CorreoCarpeta;
    QString CorreoAnexo;
    bool CorreoVerAnexo = false;
    bool CorreoConAnexo = false;
    QString CorreoSmtp;
    QString CorreoDe;
    QString CorreoPara;

    bool operator==(const Correo&) const = default;
};

// The settings in force: empty when the program starts, kept until it ends.
Correo& correo();

QString archivoCorreo();  // correo.cfg in the program folder (RutaApp)
QByteArray lineaCorreoCfg(const Correo& c);
// nullopt for a line that is not eight fields in the file's shape.
std::optional<Correo> leeLineaCorreoCfg(const QByteArray& linea);
// Writes the file anew, atomically; throws platform::FileError when it can't.
void escribeCorreoCfg(const QString& ruta, const Correo& c);
// nullopt when the file is missing or not in the file's shape.
std::optional<Correo> leeCorreoCfg(const QString& ruta);

// What the window's boxes hold when it is left with "Salir".
struct DatosCorreo {
    QString smtp;
    QString de;
    QString para;
    QString anexo;
};
// Takes the boxes into the settings in force and writes correo.cfg; throws platform::FileError when
// the file can't be written (the settings in force keep the boxes even then).
void GuardaCorreo(const DatosCorreo& datos);

// The imitation of a socket control: answers an SMTP dialogue with fixed replies, without network.
class SimulaSockets : public QObject {
    Q_OBJECT
public:
    explicit SimulaSockets(QObject* parent = nullptr);

    // Accepted and ignored, as a real socket's settings would be here.
    void setProtocol(int) {}
    void setRemotePort(int) {}
    void setRemotehost(const QString&) {}

    void Connect();
    void SendData(const QString& texto);
    void GetData(QString& datos) const;
    const QString& respuesta() const { return respuesta_; }

    QTimer* Timer1;
    QTimer* Timer2;
    QTimer* Timer3;

signals:
    void connected();          // Connect
    void sendComplete();       // SendComplete
    void dataArrival(int bytes);  // DataArrival

private:
    QString respuesta_;
};

}  // namespace kalmeo::admin
