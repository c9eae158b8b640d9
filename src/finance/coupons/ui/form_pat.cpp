#include "finance/coupons/ui/form_pat.h"

#include "common/conexion.h"
#include "common/login_state.h"
#include "common/ui/anchos.h"
#include "common/ui/caja_busqueda.h"
#include "finance/coupons/pat.h"
#include "platform/ui/date_box.h"
#include "platform/ui/dialogs.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace kalmeo::finance {

using platform::Answer;
using platform::Icon;

namespace {

void avisaFallaPAT(const std::exception& e)
{
    if (const auto* d = dynamic_cast<const platform::DbError*>(&e))
        platform::msgBox(d->message(), Icon::Critical, QString::number(d->nativeCode()));
    else
        platform::msgBox(QString::fromUtf8(e.what()), Icon::Critical, QStringLiteral("Error"));
}

}  // namespace

form_PAT::form_PAT(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("form_PAT"));
    setWindowTitle(QStringLiteral("Registro de P.A.T."));
    const auto nombrado = [](auto* w, const char* n) {
        w->setObjectName(QString::fromLatin1(n));
        return w;
    };
    txt_rut_apo = nombrado(new QLineEdit, "txt_rut_apo");
    common::LimitaCaja(txt_rut_apo, 15);
    List1 = nombrado(new QListWidget, "List1");
    txt_rut_pat = nombrado(new QLineEdit, "txt_rut_pat");
    common::LimitaCaja(txt_rut_pat, 15);
    dtp_fec_inicio = nombrado(new platform::DateBox, "dtp_fec_inicio");
    dtp_fec_termino = nombrado(new platform::DateBox, "dtp_fec_termino");
    txt_nro_tarjeta = nombrado(new QLineEdit, "txt_nro_tarjeta");
    common::LimitaCaja(txt_nro_tarjeta, 23);
    txt_monto = nombrado(new QLineEdit, "txt_monto");
    cb_agno = nombrado(new QComboBox, "cb_agno");
    cmd_agregar = nombrado(new QPushButton(QStringLiteral("Agregar")), "cmd_agregar");
    cmd_modificar = nombrado(new QPushButton(QStringLiteral("Modificar")), "cmd_modificar");
    cmd_eliminar = nombrado(new QPushButton(QStringLiteral("Eliminar")), "cmd_eliminar");
    cmd_limpiar = nombrado(new QPushButton(QStringLiteral("Limpiar")), "cmd_limpiar");
    cmd_salir = nombrado(new QPushButton(QStringLiteral("Salir")), "cmd_salir");
    try {
        annoInicial_ = AnnoInicialPAT(*common::ConexionBD);
    } catch (const std::exception& e) {
        avisaFallaPAT(e);
    }
    for (int a = annoInicial_; a <= common::loginState().AnnoActual.toInt() + 1; ++a)
        cb_agno->addItem(QString::number(a));
    auto* f = new QFormLayout;
    f->addRow(QStringLiteral("Rut. Apoderado:"), txt_rut_apo);
    f->addRow(QString(), List1);
    f->addRow(QStringLiteral("Rut. Titular  P.A.T.:"), txt_rut_pat);
    f->addRow(QStringLiteral("Fecha Inicio:"), dtp_fec_inicio);
    f->addRow(QStringLiteral("Fecha Termino:"), dtp_fec_termino);
    f->addRow(QStringLiteral("Nro. Tarjeta:"), txt_nro_tarjeta);
    f->addRow(QStringLiteral("Monto:"), txt_monto);
    f->addRow(QStringLiteral("Año:"), cb_agno);
    auto* botones = new QHBoxLayout;
    for (QPushButton* b : {cmd_agregar, cmd_modificar, cmd_eliminar, cmd_limpiar, cmd_salir})
        botones->addWidget(b);
    auto* todo = new QVBoxLayout(this);
    todo->addLayout(f);
    todo->addLayout(botones);
    busqueda_ = new common::CajaBusqueda(txt_rut_apo, {.mayusculas = true, .buscaVacio = true, .pausaMs = 150});
    connect(busqueda_, &common::CajaBusqueda::buscar, this, &form_PAT::busca);
    connect(List1, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* i) { eligeApoderado(i->text()); });
    connect(cmd_agregar, &QPushButton::clicked, this, &form_PAT::cmd_agregar_Click);
    connect(cmd_modificar, &QPushButton::clicked, this, &form_PAT::cmd_modificar_Click);
    connect(cmd_eliminar, &QPushButton::clicked, this, &form_PAT::cmd_eliminar_Click);
    connect(cmd_limpiar, &QPushButton::clicked, this, &form_PAT::cmd_limpiar_Click);
    connect(cmd_salir, &QPushButton::clicked, this, &QWidget::close);
    cmd_limpiar_Click();
}

int form_PAT::agno() const
{
    return cb_agno->currentText().toInt();
}

void form_PAT::busca(const QString& texto)
{
    try {
        const QStringList ruts = ApoderadosPAT(texto.trimmed(), agno(), *common::ConexionBD);
        List1->clear();
        List1->addItems(ruts);
        if (!texto.isEmpty() && !ruts.isEmpty())
            List1->show();
    } catch (const std::exception& e) {
        avisaFallaPAT(e);
    }
}

void form_PAT::eligeApoderado(const QString& rut)
{
    busqueda_->escribeSinBuscar(rut);
    try {
        if (const auto m = MandatoPAT(rut, *common::ConexionBD)) {
            txt_rut_pat->setText(m->rutPat);
            dtp_fec_inicio->setDate(m->inicio);
            dtp_fec_termino->setDate(m->termino);
            txt_nro_tarjeta->setText(m->tarjeta);
            txt_monto->setText(m->monto.texto());
            cb_agno->setCurrentText(QString::number(m->agno));
            if (m->tarjetaIlegible)
                platform::msgBox(QStringLiteral("Esta estación no tiene la clave de tarjetas del colegio: el número de "
                                                "tarjeta no se puede mostrar."),
                                 Icon::Warning);
        }
        List1->hide();
        if (const auto monto = MontoPropuestoPAT(rut, agno(), *common::ConexionBD))
            txt_monto->setText(monto->texto());
    } catch (const std::exception& e) {
        avisaFallaPAT(e);
    }
}

namespace {

MandatoTecleado tecleadoPAT(const form_PAT& f)
{
    return {f.txt_rut_apo->text(), f.txt_rut_pat->text(), f.txt_nro_tarjeta->text(), f.txt_monto->text(),
            f.dtp_fec_inicio->date(), f.dtp_fec_termino->date(), f.cb_agno->currentText().toInt()};
}

}  // namespace

void form_PAT::cmd_agregar_Click()
{
    try {
        const ResultadoPAT r = AgregaPAT(tecleadoPAT(*this), *common::ConexionBD);
        platform::dialogs().message(r.rechazo ? *r.rechazo : r.aviso);
        if (!r.rechazo)
            cmd_limpiar_Click();
    } catch (const std::exception& e) {
        avisaFallaPAT(e);
    }
}

void form_PAT::cmd_modificar_Click()
{
    if (txt_rut_pat->text().trimmed().isEmpty())
        return;
    if (platform::msgBox(QStringLiteral("¿Esta seguro de que desea modificar los datos?"), Icon::Question, {},
                         platform::Buttons::YesNo) != Answer::Yes)
        return;
    try {
        const ResultadoPAT r = ModificaPAT(tecleadoPAT(*this), *common::ConexionBD);
        platform::dialogs().message(r.rechazo ? *r.rechazo : r.aviso);
        if (!r.rechazo)
            cmd_limpiar_Click();
    } catch (const std::exception& e) {
        avisaFallaPAT(e);
    }
}

void form_PAT::cmd_eliminar_Click()
{
    try {
        if (!ExisteMandatoPAT(txt_rut_apo->text().trimmed(), agno(), *common::ConexionBD))
            return;
        if (platform::msgBox(QStringLiteral("¿Esta seguro de que desea eliminar los datos?"), Icon::Question, {},
                             platform::Buttons::YesNo) != Answer::Yes)
            return;
        if (const auto r = EliminaPAT(txt_rut_apo->text(), txt_rut_pat->text(), agno(), *common::ConexionBD)) {
            platform::dialogs().message(r->aviso);
            cmd_limpiar_Click();
        }
    } catch (const std::exception& e) {
        avisaFallaPAT(e);
    }
}

void form_PAT::cmd_limpiar_Click()
{
    busqueda_->escribeSinBuscar(QString());
    txt_rut_pat->clear();
    txt_nro_tarjeta->clear();
    txt_monto->clear();
    dtp_fec_inicio->setDate(QDate(annoInicial_, 2, 5));
    dtp_fec_termino->setDate(QDate(annoInicial_, 12, 5));
    cb_agno->setCurrentIndex(0);
    List1->clear();
    List1->hide();
}

}  // namespace kalmeo::finance
