#pragma once
// Mail settings (SMTP server, sender, recipient, attachment) kept in "correo.cfg" in the program
// folder, the window Config that edits them, the SMTP imitation SimulaSockets and the instant
// message notice Form_recibemensajes.
//
// correo.cfg is one line of eight comma-separated fields: unit, folder, attachment, panel open,
// attachment chosen, SMTP, sender, recipient. Texts go in double quotes as they are (no escaping),
// Booleans as #TRUE# / #FALSE#, and the line ends in CR LF.

#include <QObject>
#include <QString>
#include <QWidget>

#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QGroupBox;
class QTextEdit;
class QTimer;

namespace kalmeo::shell {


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

// Config, "Configuración". Opens from the settings in force; "Salir" stores the boxes and writes
// correo.cfg; closing any other way keeps nothing of the boxes.
class Config : public QWidget {
    Q_OBJECT
public:
    explicit Config(QWidget* parent = nullptr);

    static constexpr int kAltoCerrado = 1500;  // twips
    static constexpr int kAltoAbierto = 3100;

    QLabel* Label1;
    QLineEdit* Smtp;
    QLabel* Label2;
    QLineEdit* De;
    QLabel* Label3;
    QLineEdit* Para;
    QPushButton* Anexo;
    QPushButton* Salir;
    QGroupBox* panel;
    QComboBox* Drive1;
    QListWidget* Dir1;
    QListWidget* File1;
    QLineEdit* Text1;

    void Anexo_Click();
    void Drive1_Change(const QString& unidad);
    void Dir1_Change(const QString& carpeta);
    void File1_Click(const QString& archivo);
    // Stores and writes; false (after telling the user) when the file could not be written.
    bool Salir_Click();

private:
    void muestraPanel(bool abierto);
    void llenaCarpetas();
    void llenaArchivos();
};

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

// "Mensajería Instantánea": whoever opens it fills the sender, date, time and message.
class Form_recibemensajes : public QWidget {
    Q_OBJECT
public:
    explicit Form_recibemensajes(QWidget* parent = nullptr);

    QLabel* Label1;
    QLabel* lbl_mensajerecibido;
    QLabel* Label3;
    QLabel* lbl_fecha;
    QLabel* Label2;
    QLabel* lbl_hora;
    QGroupBox* frame_contenido;
    QTextEdit* Txt_Contenido;
    QPushButton* btn_cerrar;
};

// Opens the notice of a received message with the main menus off until it closes.
Form_recibemensajes* muestraMensajeRecibido(const QString& remitente, const QString& fecha, const QString& hora,
                                            const QString& mensaje);

}  // namespace kalmeo::shell
