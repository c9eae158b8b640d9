#pragma once
// "Creación de Colegio": creates the school's row of `establecimientos`, finds schools by the
// beginning of their name, shows one and deletes it. It never updates a row: a school is changed by
// deleting it and creating it again. Statements and checks are plain functions below.

#include "platform/database.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <optional>

class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace kalmeo::catalogs {

// The window's fourteen boxes and its date, as typed.
struct DatosEstablecimiento {
    QString nombre;
    QString rbdNumero;
    QString rbdDigito;
    QString direccion;
    QString celular;
    QString telefono;
    QString correo;
    QString localidad;
    QString nombreDirector;
    QString rutNumero;
    QString rutDigito;
    QString apellidoPaterno;
    QString apellidoMaterno;
    QString numeroResolucion;
    QDate fechaResolucion;
};

// Names of the schools whose name begins with the text ("%" stands for any text), in RBD order.
QStringList BuscaEstablecimientos(platform::Connection& cn, const QString& inicio);

// The first school of that exact name, in RBD order, as the boxes show it: the RBD box holds the
// stored RBD with its dash, and the director's check digit is worked out again from the number.
// The resolution date is not read back.
std::optional<DatosEstablecimiento> LeeEstablecimiento(platform::Connection& cn, const QString& nombre);

enum class RevisionAlta { Aceptada, Incompleta, RbdDuplicado };
// Every box filled (blanks alone do not count) and RBD number, RBD check digit and phone all
// digits; then no school may already hold the composed RBD.
RevisionAlta RevisaAlta(platform::Connection& cn, const DatosEstablecimiento& datos);

// "12345" and "6" give "12345-6".
QString ComponeRut(const QString& numero, const QString& digito);

// Inserts the school. A duplicate RBD raises the database's duplicate-key error.
void InsertaEstablecimiento(platform::Connection& cn, const DatosEstablecimiento& datos);
void EliminaEstablecimiento(platform::Connection& cn, const QString& rdb);

// The window's key filter: the character in capitals when the window takes it (letters, accented
// capital vowels, Ñ, digits, blank, "%"), nullopt when it is swallowed.
std::optional<QChar> FiltraTeclaColegio(QChar c);

class FORM_PAR_GLO : public QWidget {
    Q_OBJECT
public:
    explicit FORM_PAR_GLO(QWidget* parent = nullptr);

    // 1 while typing in the name box searches; 0 once a school has been loaded.
    int BusquedaActiva = 1;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void txt_nom_est_est_Change();
    void txt_nom_est_est_Enter();
    void txt_rut_est_Enter();
    void CargaEstablecimiento();
    void btn_ace_est_Click();
    void btn_eli_est_Click();
    DatosEstablecimiento Datos() const;
    void VaciaCajas();
    QList<QLineEdit*> Cajas() const;

    QGroupBox* frame_par_glo;
    QLineEdit* txt_nom_est_est;
    QListWidget* lst_nom_est;
    QLineEdit* txt_rbd_est;
    QLineEdit* txt_rbd_dig_est;
    QLineEdit* txt_dir_est;
    QLineEdit* txt_cel_est;
    QLineEdit* txt_tel_est;
    QLineEdit* txt_cor_est;
    QLineEdit* txt_loc_est;
    QLabel* Label12;
    QLineEdit* txt_nom_dir_est;
    QLineEdit* txt_rut_est;
    QLineEdit* txt_dig_rut_est;
    QLineEdit* txt_app_est;
    QLineEdit* txt_apm_est;
    QLineEdit* txt_num_est;
    QDateEdit* dtp_fec_est;
    QPushButton* btn_ace_est;
    QPushButton* btn_eli_est;
    QPushButton* btn_can_est;
};

}  // namespace kalmeo::catalogs
