#include "catalogs/ui/form_vacantes.h"

#include "common/login_state.h"
#include "common/fecha_servidor.h"
#include "common/lookups.h"
#include "common/ui/anchos.h"
#include "common/ui/avisos.h"
#include "platform/ui/dialogs.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QVBoxLayout>

namespace kalmeo::catalogs {

Form_Vacantes::Form_Vacantes(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Form_Vacantes"));
    setWindowTitle(QStringLiteral("Edicion de Vacantes"));
    Combo1 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    btnGuardar = new QPushButton(QStringLiteral("Guardar"), this);
    btnGuardar->setObjectName(QStringLiteral("btnGuardar"));
    auto* cabecera = new QHBoxLayout;
    cabecera->addWidget(new QLabel(QStringLiteral("Niveles"), this), 1);
    cabecera->addWidget(new QLabel(QStringLiteral("Vacantes"), this));
    filas_ = new QWidget;
    filasLayout_ = new QVBoxLayout(filas_);
    filasLayout_->setContentsMargins(0, 0, 0, 0);
    auto* desplazable = new QScrollArea(this);
    desplazable->setWidgetResizable(true);
    desplazable->setWidget(filas_);
    auto* v = new QVBoxLayout(this);
    v->addWidget(Combo1);
    v->addLayout(cabecera);
    v->addWidget(desplazable, 1);
    v->addWidget(btnGuardar, 0, Qt::AlignRight);
    common::AtrapaEnVentana(this, [this] {
        platform::Connection& cn = common::mainConnection();
        Combo1->addItems(AnnosVacantes(cn));
        // The year of the server's date, not the working year of the login.
        Combo1->setCurrentText(QString::number(common::FechaServidor(cn).year()));
        Combo1_Click();
    });
    connect(Combo1, &QComboBox::activated, this, [this] { common::AtrapaEnVentana(this, [this] { Combo1_Click(); }); });
    connect(btnGuardar, &QPushButton::clicked, this, [this] { btnGuardar_Click(); });
    resize(360, 560);
}

int Form_Vacantes::anno() const
{
    return Combo1->currentText().toInt();
}

void Form_Vacantes::Combo1_Click()
{
    cargados_ = ListaVacantes(anno(), common::mainConnection());
    while (QLayoutItem* item = filasLayout_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    lbl_lista.clear();
    txt_lista.clear();
    auto* soloDigitos = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this);
    for (size_t k = 0; k < cargados_.size(); ++k) {
        auto* fila = new QWidget(filas_);
        auto* h = new QHBoxLayout(fila);
        h->setContentsMargins(0, 0, 0, 0);
        auto* etiqueta = new QLabel(cargados_[k].etiqueta, fila);
        etiqueta->setObjectName(QStringLiteral("lbl_lista_%1").arg(k));
        auto* caja = new QLineEdit(QString::number(cargados_[k].vacantes), fila);
        caja->setObjectName(QStringLiteral("txt_lista_%1").arg(k));
        caja->setValidator(soloDigitos);
        common::LimitaCaja(caja, 5);
        h->addWidget(etiqueta, 1);
        h->addWidget(caja);
        filasLayout_->insertWidget(static_cast<int>(k), fila);
        lbl_lista.push_back(etiqueta);
        txt_lista.push_back(caja);
    }
    filasLayout_->addStretch(1);
}

void Form_Vacantes::btnGuardar_Click()
{
    QStringList textos;
    for (QLineEdit* t : txt_lista)
        textos << t->text();
    common::AtrapaEnVentana(this, [&] {
        const ResultadoVacantes r =
            GuardaVacantes(anno(), cargados_, textos, common::loginState().UsuarioActual, common::mainConnection());
        platform::dialogs().message(r.mensaje);
        if (r.guardado || r.sinPermiso)
            close();
    });
}

}  // namespace kalmeo::catalogs
