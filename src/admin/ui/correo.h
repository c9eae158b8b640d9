#pragma once
// The window Config that edits the mail settings (admin/correo.h) and the instant message notice
// Form_recibemensajes.

#include "admin/correo.h"

#include <QString>
#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QGroupBox;
class QTextEdit;

namespace kalmeo::admin {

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

}  // namespace kalmeo::admin
