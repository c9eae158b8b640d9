#include "finance/coupons/ui/form_man_cupon_show.h"

#include "common/conexion.h"
#include "platform/ui/dialogs.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace kalmeo::finance {

using platform::Answer;
using platform::Icon;

namespace {

QLabel* etiquetaManCupon(const char* nombre, QWidget* padre)
{
    auto* l = new QLabel(padre);
    l->setObjectName(QLatin1String(nombre));
    return l;
}

QLineEdit* cajaManCupon(const char* nombre, QWidget* padre, bool soloLectura)
{
    auto* c = new QLineEdit(padre);
    c->setObjectName(QLatin1String(nombre));
    c->setReadOnly(soloLectura);
    return c;
}

}  // namespace

Form_man_cupon_show::Form_man_cupon_show(ContextoCupon contexto, QWidget* parent)
    : QWidget(parent), ctx_(std::move(contexto)), hoy_(QDate::currentDate())
{
    setObjectName(QStringLiteral("Form_man_cupon_show"));
    setAttribute(Qt::WA_DeleteOnClose);
    Lbl_Colegio = etiquetaManCupon("Lbl_Colegio", this);
    Lbl_Cta_Cte = etiquetaManCupon("Lbl_Cta_Cte", this);
    Lbl_Rut_Cliente = etiquetaManCupon("Lbl_Rut_Cliente", this);
    Lbl_Nom_Cliente = etiquetaManCupon("Lbl_Nom_Cliente", this);
    Lbl_Num_Cupon = etiquetaManCupon("Lbl_Num_Cupon", this);
    Lbl_Colegio->setText(EncabezadoConvenio(ctx_.convenio, ctx_.nombreColegio));

    auto* marcoCupon = new QGroupBox(this);
    Lbl_Mes_Cupon = etiquetaManCupon("Lbl_Mes_Cupon", marcoCupon);
    Lbl_Estado_Cupon = etiquetaManCupon("Lbl_Estado_Cupon", marcoCupon);
    Lbl_RutaTxt = etiquetaManCupon("Lbl_RutaTxt", marcoCupon);
    Lbl_RutaTxt->setText(QStringLiteral("Ruta Txt:"));
    txtRuta = cajaManCupon("txtRuta", marcoCupon, false);
    Btn_Ruta = new QPushButton(QStringLiteral("..."), marcoCupon);
    Btn_Ruta->setObjectName(QStringLiteral("Btn_Ruta"));
    auto* fc = new QFormLayout(marcoCupon);
    fc->addRow(QStringLiteral("Mes :"), Lbl_Mes_Cupon);
    fc->addRow(QStringLiteral("Estado:"), Lbl_Estado_Cupon);
    auto* filaRuta = new QHBoxLayout;
    filaRuta->addWidget(txtRuta);
    filaRuta->addWidget(Btn_Ruta);
    fc->addRow(Lbl_RutaTxt, filaRuta);
    lblRuta = etiquetaManCupon("lblRuta", this);
    Txt_Venc_Cupon = cajaManCupon("Txt_Venc_Cupon", this, true);
    Txt_Monto_Cupon = cajaManCupon("Txt_Monto_Cupon", this, true);

    auto* marcoLista = new QGroupBox(QStringLiteral("Cupones que serán Tratados"), this);
    Lst_Cupones = new QListWidget(marcoLista);
    Lst_Cupones->setObjectName(QStringLiteral("Lst_Cupones"));
    Btn_Accion = new QPushButton(marcoLista);
    Btn_Accion->setObjectName(QStringLiteral("Btn_Accion"));
    Btn_Salir = new QPushButton(QStringLiteral("Salir"), marcoLista);
    Btn_Salir->setObjectName(QStringLiteral("Btn_Salir"));
    auto* ll = new QVBoxLayout(marcoLista);
    ll->addWidget(Lst_Cupones);
    auto* botones = new QHBoxLayout;
    botones->addWidget(Btn_Accion);
    botones->addWidget(Btn_Salir);
    ll->addLayout(botones);

    Frame_NuevosDatos = new QGroupBox(QStringLiteral("Nuevos Datos"), this);
    Frame_NuevosDatos->setObjectName(QStringLiteral("Frame_NuevosDatos"));
    Cmb_New_Day = new QComboBox(Frame_NuevosDatos);
    Cmb_New_Day->setObjectName(QStringLiteral("Cmb_New_Day"));
    for (int d = 1; d <= 28; ++d)
        Cmb_New_Day->addItem(QString::number(d));
    Cmb_New_Day->setCurrentIndex(-1);
    Txt_New_Monto = cajaManCupon("Txt_New_Monto", Frame_NuevosDatos, false);
    Txt_New_Monto->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9 ]*")), Txt_New_Monto));
    Txt_meses_entrecuotas = cajaManCupon("Txt_meses_entrecuotas", Frame_NuevosDatos, false);
    Txt_meses_entrecuotas->setText(QStringLiteral("1"));
    auto* fn = new QFormLayout(Frame_NuevosDatos);
    fn->addRow(QStringLiteral("Nuevo día Vcto."), Cmb_New_Day);
    fn->addRow(QStringLiteral("Monto Cupones $"), Txt_New_Monto);
    fn->addRow(QStringLiteral("Meses entre cuotas"), Txt_meses_entrecuotas);

    auto* principal = new QVBoxLayout(this);
    auto* datos = new QFormLayout;
    datos->addRow(Lbl_Colegio);
    datos->addRow(QStringLiteral("Cta. Cte."), Lbl_Cta_Cte);
    datos->addRow(QStringLiteral("Rut"), Lbl_Rut_Cliente);
    datos->addRow(QStringLiteral("Nombre"), Lbl_Nom_Cliente);
    datos->addRow(QStringLiteral("Cupón"), Lbl_Num_Cupon);
    datos->addRow(QStringLiteral("Vencimiento"), Txt_Venc_Cupon);
    datos->addRow(QStringLiteral("Monto"), Txt_Monto_Cupon);
    principal->addLayout(datos);
    principal->addWidget(marcoCupon);
    principal->addWidget(lblRuta);
    principal->addWidget(marcoLista);
    principal->addWidget(Frame_NuevosDatos);

    Frame_NuevosDatos->setVisible(ctx_.modo == ModoCupon::Modificar);
    switch (ctx_.modo) {
    case ModoCupon::Ver:
        setWindowTitle(QStringLiteral("VISUALIZACIÓN DE CUPÓN"));
        for (QWidget* w : std::initializer_list<QWidget*>{Lbl_RutaTxt, txtRuta, Btn_Ruta}) {
            w->hide();
            w->setEnabled(false);
        }
        Btn_Accion->hide();
        break;
    case ModoCupon::Eliminar:
        setWindowTitle(QStringLiteral("ELIMINACIÓN DE CUPÓN"));
        Btn_Accion->setText(QStringLiteral("Eliminar"));
        break;
    case ModoCupon::Modificar:
        setWindowTitle(QStringLiteral("MODIFICACIÓN DE  CUPÓN"));
        Btn_Accion->setText(QStringLiteral("Modificar"));
        break;
    case ModoCupon::Anular:
        setWindowTitle(QStringLiteral("ANULACIÓN DE CUPÓN"));
        Btn_Accion->setText(QStringLiteral("Anular"));
        break;
    }

    tratados_ = CuponesTratados(ctx_);
    for (const FilaCuponGrilla& f : tratados_)
        Lst_Cupones->addItem(EntradaListaCupon(f));
    // Nothing to treat: nothing to press.
    Btn_Accion->setEnabled(!tratados_.isEmpty());
    connect(Lst_Cupones, &QListWidget::currentRowChanged, this, &Form_man_cupon_show::Lst_Cupones_Click);
    connect(Btn_Ruta, &QPushButton::clicked, this, [this] { selruta(); });
    connect(Btn_Accion, &QPushButton::clicked, this, &Form_man_cupon_show::Btn_Accion_Click);
    connect(Btn_Salir, &QPushButton::clicked, this, &QWidget::close);
    if (!tratados_.isEmpty())
        Lst_Cupones->setCurrentRow(0);
}

void Form_man_cupon_show::Lst_Cupones_Click(int fila)
{
    if (fila < 0 || fila >= tratados_.size())
        return;
    const FilaCuponGrilla& f = tratados_[fila];
    Lbl_Mes_Cupon->setText(f.nombreMes.toUpper());
    Lbl_Estado_Cupon->setText(f.descEstado.toUpper());
    Lbl_Cta_Cte->setText(ctx_.cuentaCorriente);
    Lbl_Num_Cupon->setText(f.numero);
    Lbl_Rut_Cliente->setText(RutSinGuion(ctx_.rutApo));
    Lbl_Nom_Cliente->setText(ctx_.nombreApo);
    Txt_Venc_Cupon->setText(f.vencimiento.toString(QStringLiteral("dd/MM/yyyy")));
    Txt_Monto_Cupon->setText(f.valor.texto());
}

bool Form_man_cupon_show::selruta()
{
    platform::FileRequest pedido;
    pedido.kind = platform::FileRequest::Kind::Save;
    pedido.title = QStringLiteral("Grabar a...");
    pedido.fileName = NombrePropuestoCupon(ctx_.modo, hoy_);
    pedido.filter = FiltroArchivoCupon(ctx_.modo, hoy_);
    const std::optional<QString> ruta = platform::dialogs().file(pedido);
    if (!ruta || ruta->isEmpty())
        return false;
    txtRuta->setText(*ruta);
    lblRuta->setText(QDir::toNativeSeparators(QFileInfo(*ruta).absolutePath() + QLatin1Char('/')));
    return true;
}

void Form_man_cupon_show::Btn_Accion_Click()
{
    if (ctx_.modo == ModoCupon::Ver)
        return;
    if (txtRuta->text().trimmed().isEmpty()) {
        platform::msgBox(QStringLiteral("Falta Ruta para generación de Archivos"));
        txtRuta->setFocus();
        selruta();
        return;
    }
    const NuevosDatosCupon nuevos{Txt_New_Monto->text(), Cmb_New_Day->currentIndex() + 1,
                                  Txt_meses_entrecuotas->text()};
    QString pregunta;
    switch (ctx_.modo) {
    case ModoCupon::Eliminar:
        pregunta = QStringLiteral("¿ Está seguro de Eliminar él o los Cupones en detalle ? ");
        break;
    case ModoCupon::Modificar:
        if (!ValidaNuevosDatosCupon(nuevos)) {
            platform::msgBox(QStringLiteral("Error en los nuevos datos para él o los cupones"));
            return;
        }
        pregunta = QStringLiteral("¿ Está seguro de Modificar él o los Cupones en detalle ? ");
        break;
    default:
        pregunta = QStringLiteral("¿ Está seguro de Anular él o los Cupones Tratados ? ");
        break;
    }
    if (platform::msgBox(pregunta, Icon::Question, QStringLiteral("Eliminación de Cupones"), platform::Buttons::YesNo) !=
        Answer::Yes)
        return;
    try {
        const ResultadoAccionCupon r = EjecutaAccionCupon(ctx_, nuevos, txtRuta->text(), hoy_, *common::ConexionBD);
        if (!r.falla.isEmpty()) {
            platform::msgBox(r.falla, Icon::Warning, windowTitle());
            if (r.cupones == 0)
                return;
        }
    } catch (const platform::DbError& e) {
        platform::msgBox(e.message(), Icon::Critical, QString::number(e.nativeCode()));
        return;
    }
    emit completado();
    close();
}

}  // namespace kalmeo::finance
