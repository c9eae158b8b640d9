#include "catalogs/ui/form_par_glo.h"

#include "catalogs/mantencion.h"

#include "common/ui/anchos.h"
#include "common/ui/centrado.h"
#include "common/ui/avisos.h"
#include "common/fechas.h"
#include "common/ui/listas.h"
#include "common/lookups.h"
#include "common/rut.h"
#include "platform/ui/date_box.h"
#include "platform/ui/dialogs.h"
#include "platform/values.h"

#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <stdexcept>

namespace kalmeo::catalogs {

namespace {

bool Vacio(const QString& texto)
{
    return texto.trimmed().isEmpty();
}

}  // namespace

FORM_PAR_GLO::FORM_PAR_GLO(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FORM_PAR_GLO"));
    setWindowTitle(QStringLiteral("Creación de Colegio"));
    common::centraAlAbrir(this);

    frame_par_glo = new QGroupBox(QStringLiteral("Creación de Establecimiento"), this);
    frame_par_glo->setObjectName(QStringLiteral("frame_par_glo"));
    auto* datos = new QGroupBox(QStringLiteral("Datos Del Establecimiento"), frame_par_glo);
    auto* otros = new QGroupBox(QStringLiteral("Otros Datos"), frame_par_glo);

    const auto caja = [](QWidget* padre, const char* nombre, int largo) {
        auto* c = new QLineEdit(padre);
        c->setObjectName(QString::fromLatin1(nombre));
        common::LimitaCaja(c, largo);
        return c;
    };
    // Boxes the original left unbounded take what their column holds.
    txt_nom_est_est = caja(datos, "txt_nom_est_est", 40);
    lst_nom_est = new QListWidget(datos);
    lst_nom_est->setObjectName(QStringLiteral("lst_nom_est"));
    lst_nom_est->setVisible(false);
    txt_rbd_est = caja(datos, "txt_rbd_est", 7);
    txt_rbd_dig_est = caja(datos, "txt_rbd_dig_est", 1);
    txt_dir_est = caja(datos, "txt_dir_est", 100);
    txt_cel_est = caja(datos, "txt_cel_est", 9);
    txt_tel_est = caja(datos, "txt_tel_est", 7);
    txt_cor_est = caja(datos, "txt_cor_est", 100);
    txt_loc_est = caja(datos, "txt_loc_est", 100);
    Label12 = new QLabel(datos);
    Label12->setObjectName(QStringLiteral("Label12"));

    txt_nom_dir_est = caja(otros, "txt_nom_dir_est", 60);
    txt_rut_est = caja(otros, "txt_rut_est", 7);
    txt_dig_rut_est = caja(otros, "txt_dig_rut_est", 1);
    txt_app_est = caja(otros, "txt_app_est", 40);
    txt_apm_est = caja(otros, "txt_apm_est", 40);
    txt_num_est = caja(otros, "txt_num_est", 8);
    dtp_fec_est = new platform::DateBox(QDate(2003, 2, 14), otros);
    dtp_fec_est->setObjectName(QStringLiteral("dtp_fec_est"));
    dtp_fec_est->setCalendarPopup(true);
    dtp_fec_est->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    btn_ace_est = new QPushButton(QStringLiteral("Aceptar"), otros);
    btn_ace_est->setObjectName(QStringLiteral("btn_ace_est"));
    btn_eli_est = new QPushButton(QStringLiteral("Eliminar"), otros);
    btn_eli_est->setObjectName(QStringLiteral("btn_eli_est"));
    btn_can_est = new QPushButton(QStringLiteral("Cancelar"), otros);
    btn_can_est->setObjectName(QStringLiteral("btn_can_est"));

    auto* g1 = new QGridLayout(datos);
    const auto fila = [](QGridLayout* g, int f, const QString& etiqueta, QWidget* a, QWidget* b = nullptr) {
        g->addWidget(new QLabel(etiqueta), f, 0);
        if (b) {
            auto* par = new QHBoxLayout;
            par->addWidget(a);
            par->addWidget(new QLabel(QStringLiteral("-")));
            par->addWidget(b);
            g->addLayout(par, f, 1);
        } else {
            g->addWidget(a, f, 1);
        }
    };
    fila(g1, 0, QStringLiteral("Nombre Establecimiento"), txt_nom_est_est);
    g1->addWidget(lst_nom_est, 1, 1);
    fila(g1, 2, QStringLiteral("RBD"), txt_rbd_est, txt_rbd_dig_est);
    fila(g1, 3, QStringLiteral("Dirección"), txt_dir_est);
    fila(g1, 4, QStringLiteral("Celular"), txt_cel_est);
    fila(g1, 5, QStringLiteral("Telefono"), txt_tel_est);
    fila(g1, 6, QStringLiteral("Correo Eléctronico"), txt_cor_est);
    fila(g1, 7, QStringLiteral("Localidad "), txt_loc_est);
    g1->addWidget(Label12, 8, 0, 1, 2);

    auto* g2 = new QGridLayout(otros);
    fila(g2, 0, QStringLiteral("Nombre del Director"), txt_nom_dir_est);
    fila(g2, 1, QStringLiteral("Rut"), txt_rut_est, txt_dig_rut_est);
    fila(g2, 2, QStringLiteral("Apellido Paterno"), txt_app_est);
    fila(g2, 3, QStringLiteral("Apellido Materno"), txt_apm_est);
    fila(g2, 4, QStringLiteral("Nº Resolución De R. Oficial"), txt_num_est);
    fila(g2, 5, QStringLiteral("Fecha de Resolucion de R. Oficial"), dtp_fec_est);
    auto* botones = new QHBoxLayout;
    botones->addWidget(btn_ace_est);
    botones->addWidget(btn_eli_est);
    botones->addWidget(btn_can_est);
    g2->addLayout(botones, 6, 0, 1, 2);

    auto* marco = new QHBoxLayout(frame_par_glo);
    marco->addWidget(datos);
    marco->addWidget(otros);
    (new QVBoxLayout(this))->addWidget(frame_par_glo);

    // Every key typed anywhere in the window passes the filter first.
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);

    connect(txt_nom_est_est, &QLineEdit::textChanged, this, &FORM_PAR_GLO::txt_nom_est_est_Change);
    connect(txt_nom_est_est, &QLineEdit::returnPressed, this, &FORM_PAR_GLO::txt_nom_est_est_Enter);
    connect(txt_rut_est, &QLineEdit::returnPressed, this, &FORM_PAR_GLO::txt_rut_est_Enter);
    const auto enterPasaA = [this](QLineEdit* desde, QWidget* hacia) {
        connect(desde, &QLineEdit::returnPressed, hacia, [hacia] { hacia->setFocus(); });
    };
    enterPasaA(txt_rbd_est, txt_rbd_dig_est);
    enterPasaA(txt_rbd_dig_est, txt_dir_est);
    enterPasaA(txt_dir_est, txt_cel_est);
    enterPasaA(txt_cel_est, txt_tel_est);
    enterPasaA(txt_tel_est, txt_cor_est);
    enterPasaA(txt_cor_est, txt_loc_est);
    enterPasaA(txt_loc_est, txt_nom_dir_est);
    enterPasaA(txt_nom_dir_est, txt_rut_est);
    enterPasaA(txt_app_est, txt_apm_est);
    enterPasaA(txt_apm_est, txt_num_est);
    enterPasaA(txt_num_est, dtp_fec_est);
    connect(lst_nom_est, &QListWidget::itemDoubleClicked, this, &FORM_PAR_GLO::CargaEstablecimiento);
    connect(btn_ace_est, &QPushButton::clicked, this, &FORM_PAR_GLO::btn_ace_est_Click);
    connect(btn_eli_est, &QPushButton::clicked, this, &FORM_PAR_GLO::btn_eli_est_Click);
    connect(btn_can_est, &QPushButton::clicked, this, &QWidget::close);
}

bool FORM_PAR_GLO::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn && watched == lst_nom_est)
        btn_ace_est->setEnabled(false);
    else if (event->type() == QEvent::FocusOut && watched == lst_nom_est)
        btn_ace_est->setEnabled(true);
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);

    auto* tecla = static_cast<QKeyEvent*>(event);
    const bool enter = tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter;
    if (tecla->key() == Qt::Key_Escape)
        return true;
    if (enter && watched == lst_nom_est) {
        CargaEstablecimiento();
        return true;
    }
    if (enter && watched == dtp_fec_est) {
        btn_ace_est->setFocus();
        return true;
    }
    // Enter on a button presses it, so the whole form can be filled from the keyboard.
    if (auto* boton = qobject_cast<QPushButton*>(watched); enter && boton) {
        if (boton->isEnabled())
            boton->click();
        return true;
    }
    // Moving between boxes and erasing are keys, not characters: they pass.
    const QString texto = tecla->text();
    if (texto.size() != 1 || enter || tecla->key() == Qt::Key_Backspace || tecla->key() == Qt::Key_Delete ||
        tecla->key() == Qt::Key_Tab || tecla->key() == Qt::Key_Backtab)
        return QWidget::eventFilter(watched, event);
    const std::optional<QChar> permitida = FiltraTeclaColegio(texto.front());
    if (!permitida)
        return true;
    if (*permitida != texto.front()) {
        auto* caja = qobject_cast<QLineEdit*>(watched);
        if (caja && Cajas().contains(caja)) {
            common::TecleaEnCaja(caja, QString(*permitida));
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

QList<QLineEdit*> FORM_PAR_GLO::Cajas() const
{
    return {txt_nom_est_est, txt_rbd_est, txt_rbd_dig_est, txt_dir_est, txt_cel_est, txt_tel_est, txt_cor_est,
            txt_loc_est, txt_nom_dir_est, txt_rut_est, txt_dig_rut_est, txt_app_est, txt_apm_est, txt_num_est};
}

DatosEstablecimiento FORM_PAR_GLO::Datos() const
{
    return {txt_nom_est_est->text(), txt_rbd_est->text(), txt_rbd_dig_est->text(), txt_dir_est->text(),
            txt_cel_est->text(),     txt_tel_est->text(), txt_cor_est->text(),     txt_loc_est->text(),
            txt_nom_dir_est->text(), txt_rut_est->text(), txt_dig_rut_est->text(), txt_app_est->text(),
            txt_apm_est->text(),     txt_num_est->text(), dtp_fec_est->date()};
}

void FORM_PAR_GLO::VaciaCajas()
{
    for (QLineEdit* c : Cajas())
        c->clear();
}

void FORM_PAR_GLO::txt_nom_est_est_Change()
{
    if (BusquedaActiva != 1)
        return;
    const QString texto = txt_nom_est_est->text();
    if (texto.isEmpty()) {
        lst_nom_est->setVisible(false);
        txt_rbd_est->clear();
        txt_dir_est->clear();
        return;
    }
    QStringList nombres;
    try {
        nombres = BuscaEstablecimientos(common::mainConnection(), texto);
    } catch (const platform::DbError& e) {
        common::AvisaErrorBD(e, objectName());
        return;
    }
    lst_nom_est->setVisible(false);
    txt_rbd_est->clear();
    txt_dir_est->clear();
    if (nombres.isEmpty())
        return;
    Label12->clear();
    lst_nom_est->clear();
    lst_nom_est->addItems(nombres);
    lst_nom_est->setVisible(true);
}

void FORM_PAR_GLO::txt_nom_est_est_Enter()
{
    if (Vacio(txt_num_est->text()))
        return;
    if (BusquedaActiva == 0 || !common::ExisteEnLista(*lst_nom_est, txt_nom_est_est->text()))
        btn_ace_est_Click();
}

void FORM_PAR_GLO::CargaEstablecimiento()
{
    QListWidgetItem* elegido = lst_nom_est->currentItem();
    if (!elegido)
        return;
    BusquedaActiva = 0;
    txt_nom_est_est->setText(elegido->text());
    std::optional<DatosEstablecimiento> d;
    try {
        d = LeeEstablecimiento(common::mainConnection(), elegido->text());
    } catch (const platform::DbError& e) {
        common::AvisaErrorBD(e, objectName());
        return;
    }
    if (!d)
        return;
    // The stored RBD keeps its dash, which may not fit the typing limit: the box shows it whole.
    txt_rbd_est->setText(d->rbdNumero);
    txt_rbd_dig_est->setText(d->rbdDigito);
    txt_dir_est->setText(d->direccion);
    txt_tel_est->setText(d->telefono);
    txt_cel_est->setText(d->celular);
    txt_cor_est->setText(d->correo);
    txt_loc_est->setText(d->localidad);
    txt_num_est->setText(d->numeroResolucion);
    txt_rut_est->setText(d->rutNumero);
    QString digito;
    try {
        digito = common::DigitoVerificador(d->rutNumero, true);
    } catch (const platform::TypeMismatchError&) {
        // A RUT written outside this window with other characters has no digit to show.
    }
    txt_dig_rut_est->setText(digito);
    txt_app_est->setText(d->apellidoPaterno);
    txt_apm_est->setText(d->apellidoMaterno);
    txt_nom_dir_est->setText(d->nombreDirector);
    lst_nom_est->setVisible(false);
    Label12->setText(QStringLiteral("Modificando Establecimiento"));
    btn_eli_est->setEnabled(true);
    txt_nom_est_est->setFocus();
    txt_nom_est_est->setCursorPosition(txt_nom_est_est->text().size());
}

void FORM_PAR_GLO::txt_rut_est_Enter()
{
    const QString numero = txt_rut_est->text();
    if (numero.size() > 6 && soloDigitos(numero)) {
        txt_dig_rut_est->setText(common::DigitoVerificador(numero, false));
        txt_app_est->setFocus();
    } else if (!numero.isEmpty() && numero.size() <= 6) {
        platform::msgBox(QStringLiteral("ADVERTENCIA: EL RUT INGRESADO NO ES VALIDO!!"), platform::Icon::None,
                         QStringLiteral("ADVERTENCIA"));
        txt_rut_est->clear();
        txt_dig_rut_est->clear();
        txt_rut_est->setFocus();
        txt_rut_est->selectAll();
    }
}

void FORM_PAR_GLO::btn_ace_est_Click()
{
    const DatosEstablecimiento d = Datos();
    try {
        switch (RevisaAlta(common::mainConnection(), d)) {
        case RevisionAlta::Incompleta:
            platform::msgBox(QStringLiteral("Formulario con datos erroneos o incompletos."));
            return;
        case RevisionAlta::RbdDuplicado:
            platform::msgBox(QStringLiteral("RDB duplicado. El registro no será guardado."));
            return;
        case RevisionAlta::Aceptada:
            break;
        }
        if (platform::msgBox(QStringLiteral("El registro no existe. ¿Desea crearlo?"), platform::Icon::Question, {},
                             platform::Buttons::YesNo) != platform::Answer::Yes)
            return;
        CreaEstablecimiento(common::mainConnection(), d);
    } catch (const platform::DbError& e) {
        // Another workstation may have stored the same RBD since the check.
        if (e.isDuplicateKey())
            platform::msgBox(QStringLiteral("RDB duplicado. El registro no será guardado."));
        else
            common::AvisaErrorBD(e, objectName());
        return;
    }
    VaciaCajas();
}

void FORM_PAR_GLO::btn_eli_est_Click()
{
    if (platform::msgBox(QStringLiteral("El registro  será eliminado. ¿Desea continuar?"), platform::Icon::Question, {},
                         platform::Buttons::YesNo) == platform::Answer::Yes) {
        const QString rdb = txt_rbd_est->text();
        try {
            // An empty RBD box names no school; rows without RBD are not the user's to remove here.
            if (!Vacio(rdb))
                BorraEstablecimiento(common::mainConnection(), rdb);
        } catch (const platform::DbError& e) {
            common::AvisaErrorBD(e, objectName());
            txt_nom_est_est->setFocus();
            return;
        }
        VaciaCajas();
        BusquedaActiva = 1;
    }
    txt_nom_est_est->setFocus();
}

}  // namespace kalmeo::catalogs
