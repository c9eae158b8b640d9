#include "finance/cashdesk/ui/form_boletas_anular.h"

#include "common/conexion.h"
#include "common/ui/anchos.h"
#include "common/ui/avisos.h"
#include "common/ui/listas.h"
#include "finance/cashdesk/anulacion.h"
#include "finance/shared/error_finanzas.h"
#include "platform/ui/date_box.h"
#include "platform/ui/dialogs.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kalmeo::finance {

using platform::Answer;
using platform::Buttons;
using platform::Icon;

namespace {

template <typename W>
W* conNombreAnular(W* w, const char* nombre)
{
    w->setObjectName(QString::fromLatin1(nombre));
    return w;
}

const QString kAlertaValidacionAnular = QStringLiteral("Alerta de Validación");

}  // namespace

Form_Boletas_Anular::Form_Boletas_Anular(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Form_Boletas_Anular"));
    setWindowTitle(QStringLiteral("Anulacion de Boletas"));
    Progreso = conNombreAnular(new QProgressBar, "Progreso");
    Combo_Colegio = conNombreAnular(new QComboBox, "Combo_Colegio");
    Label_Colegio = conNombreAnular(new QLabel, "Label_Colegio");
    Lbl_Ult_Fola = conNombreAnular(new QLabel, "Lbl_Ult_Fola");
    Opt_AnulBol0 = conNombreAnular(new QRadioButton(QStringLiteral("Una a una")), "Opt_AnulBol0");
    Opt_AnulBol1 = conNombreAnular(new QRadioButton(QStringLiteral("Por Rango")), "Opt_AnulBol1");
    Frame_TipAnul0 = conNombreAnular(new QGroupBox(QStringLiteral("Una a una")), "Frame_TipAnul0");
    Frame_TipAnul1 = conNombreAnular(new QGroupBox(QStringLiteral("Por Rango")), "Frame_TipAnul1");
    Txt_AnulBol = conNombreAnular(new QLineEdit, "Txt_AnulBol");
    Txt_FolioINI_anu = conNombreAnular(new QLineEdit, "Txt_FolioINI_anu");
    Txt_FolioFIN_anu = conNombreAnular(new QLineEdit, "Txt_FolioFIN_anu");
    for (QLineEdit* t : {Txt_AnulBol, Txt_FolioINI_anu, Txt_FolioFIN_anu})
        common::LimitaCaja(t, 12);
    Combo_Anulacion = conNombreAnular(new QComboBox, "Combo_Anulacion");
    Dtp_Fech_Anul = conNombreAnular(new platform::DateBox, "Dtp_Fech_Anul");
    Dtp_Fech_Anul->setCalendarPopup(true);
    Btn_Anular = conNombreAnular(new QPushButton(QStringLiteral("Anular")), "Btn_Anular");
    btn_can_anulbol = conNombreAnular(new QPushButton(QStringLiteral("Cancelar")), "btn_can_anulbol");

    auto* fraColegio = new QGroupBox(QStringLiteral("Colegio"));
    (new QVBoxLayout(fraColegio))->addWidget(Combo_Colegio);
    auto* fraUlt = new QGroupBox(QStringLiteral("Último Folio Anulado"));
    auto* ult = new QHBoxLayout(fraUlt);
    ult->addWidget(Label_Colegio);
    ult->addWidget(Lbl_Ult_Fola);
    auto* fraForma = new QGroupBox(QStringLiteral("Forma"));
    auto* forma = new QHBoxLayout(fraForma);
    forma->addWidget(Opt_AnulBol0);
    forma->addWidget(Opt_AnulBol1);
    (new QFormLayout(Frame_TipAnul0))->addRow(QStringLiteral("Ingrese Folio"), Txt_AnulBol);
    auto* rango = new QFormLayout(Frame_TipAnul1);
    rango->addRow(QStringLiteral("Folio Inicial"), Txt_FolioINI_anu);
    rango->addRow(QStringLiteral("Folio Final"), Txt_FolioFIN_anu);
    auto* fraMotivo = new QGroupBox(QStringLiteral("Motivo de la Anulación"));
    (new QVBoxLayout(fraMotivo))->addWidget(Combo_Anulacion);
    auto* fecha = new QFormLayout;
    fecha->addRow(QStringLiteral("Fecha de anulación"), Dtp_Fech_Anul);
    fraBotones = conNombreAnular(new QGroupBox, "fraBotones");
    auto* botones = new QHBoxLayout(fraBotones);
    botones->addWidget(Btn_Anular);
    botones->addWidget(btn_can_anulbol);
    auto* principal = conNombreAnular(new QGroupBox(QStringLiteral("Anulación de Boletas")), "Frame_anulbol");
    auto* p = new QVBoxLayout(principal);
    for (QWidget* w : std::initializer_list<QWidget*>{Progreso, fraColegio, fraUlt, fraForma, Frame_TipAnul0,
                                                      Frame_TipAnul1, fraMotivo})
        p->addWidget(w);
    p->addLayout(fecha);
    p->addWidget(fraBotones);
    (new QVBoxLayout(this))->addWidget(principal);

    connect(Combo_Colegio, &QComboBox::activated, this, &Form_Boletas_Anular::Combo_Colegio_Click);
    connect(Opt_AnulBol0, &QRadioButton::clicked, this, [this] {
        Frame_TipAnul0->show();
        Frame_TipAnul1->hide();
    });
    connect(Opt_AnulBol1, &QRadioButton::clicked, this, [this] {
        Frame_TipAnul0->hide();
        Frame_TipAnul1->show();
    });
    connect(Btn_Anular, &QPushButton::clicked, this, &Form_Boletas_Anular::Btn_Anular_Click);
    connect(btn_can_anulbol, &QPushButton::clicked, this, &QWidget::close);
}

bool Form_Boletas_Anular::carga()
{
    try {
        common::LlenaComboCodigos(*Combo_Colegio, LlenarColegio(*common::ConexionBD), codigosColegio_);
        Combo_Colegio->setCurrentIndex(0);
        common::LlenaComboCodigos(*Combo_Anulacion, LlenarMotivoAnulacion(*common::ConexionBD), codigosMotivo_);
        Combo_Anulacion->setCurrentIndex(0);
    } catch (const ErrorFinanzas& e) {
        common::AvisaError(e.descripcion(), e.origen(), QString::number(e.numero()));
        return false;
    } catch (const std::exception& e) {
        common::AvisaExcepcion(e, QStringLiteral("Form_Boletas_Anular.Form_Load"));
        return false;
    }
    Combo_Colegio_Click();
    Dtp_Fech_Anul->setDate(QDate::currentDate());
    Opt_AnulBol0->setChecked(true);
    Frame_TipAnul0->show();
    Frame_TipAnul1->hide();
    return true;
}

void Form_Boletas_Anular::Combo_Colegio_Click()
{
    Label_Colegio->setText(Combo_Colegio->currentText());
    try {
        Lbl_Ult_Fola->setText(QString::number(UltimoFolioNuloImpreso(Combo_Colegio->currentData().toString(),
                                                                     *common::ConexionBD)));
    } catch (const std::exception& e) {
        common::AvisaExcepcion(e, QStringLiteral("Form_Boletas_Anular.UltimoFolioNuloImpreso"));
    }
}

void Form_Boletas_Anular::Btn_Anular_Click()
{
    std::optional<qint64> primero, ultimo;
    if (Opt_AnulBol0->isChecked()) {
        primero = ultimo = FolioTecleado(Txt_AnulBol->text());
        if (!primero) {
            platform::msgBox(QStringLiteral("Falta especificar folio de boleta"), Icon::Critical, kAlertaValidacionAnular);
            return;
        }
        if (platform::msgBox(QStringLiteral("Está seguro de que desea anular la boleta Nº %1?").arg(*primero),
                             Icon::Question, QStringLiteral("Confirmación de Folio"), Buttons::YesNo) != Answer::Yes)
            return;
    } else {
        primero = FolioTecleado(Txt_FolioINI_anu->text());
        ultimo = FolioTecleado(Txt_FolioFIN_anu->text());
        if (!primero || !ultimo) {
            platform::msgBox(QStringLiteral("Falta especificar rango de boletas."), Icon::Critical, kAlertaValidacionAnular);
            return;
        }
        if (platform::msgBox(QStringLiteral("El Rango de Anulación de las boletas es:\r\n\r\nde la nº%1 a la nº%2\r\n\r\n"
                                            "¿Es esto correcto?")
                                 .arg(*primero)
                                 .arg(*ultimo),
                             Icon::Question, QStringLiteral("Confirmación de Folio"), Buttons::YesNo) != Answer::Yes)
            return;
    }
    fraBotones->setEnabled(false);
    AnularBoletas(*primero, *ultimo, Combo_Colegio->currentData().toString());
    fraBotones->setEnabled(true);
    Combo_Colegio_Click();
    platform::msgBox(QStringLiteral("La anulación de boletas ha finalizado"), Icon::Information,
                     QStringLiteral("Término de Proceso"));
    Progreso->setValue(0);
    Txt_AnulBol->clear();
    Txt_FolioINI_anu->clear();
    Txt_FolioFIN_anu->clear();
}

void Form_Boletas_Anular::AnularBoletas(qint64 primero, qint64 ultimo, const QString& colegio)
{
    if (ultimo < primero) {
        platform::msgBox(QStringLiteral("El número de Boleta Inicial es menor que el número de Boleta Final."),
                         Icon::Critical, kAlertaValidacionAnular);
        return;
    }
    PedidoAnulacion p;
    p.tieneCopia = platform::msgBox(QStringLiteral("¿Tiene en su poder el ORIGINAL y la COPIA de la(s) boleta(s) por anular?"),
                                    Icon::Information, QStringLiteral("Verificación"), Buttons::YesNo) == Answer::Yes
                       ? QStringLiteral("SI")
                       : QStringLiteral("NO");
    p.colegio = colegio;
    p.motivo = Combo_Anulacion->currentData().toString();
    p.fecha = Dtp_Fech_Anul->date();
    Progreso->setRange(0, static_cast<int>(std::min<qint64>(ultimo - primero + 1, INT_MAX)));
    Progreso->setValue(0);
    for (qint64 n = primero; n <= ultimo; ++n) {
        p.folio = n;
        const ResultadoFolio r = AnulaFolio(p, *common::ConexionBD);
        for (const platform::MessageRequest& m : r.mensajes)
            platform::dialogs().message(m);
        if (r.detener)
            return;
        Progreso->setValue(static_cast<int>(n - primero + 1));
        Progreso->repaint();
    }
}

}  // namespace kalmeo::finance
