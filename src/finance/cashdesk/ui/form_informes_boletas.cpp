#include "finance/cashdesk/ui/form_informes_boletas.h"

#include "common/conexion.h"
#include "common/libro_lista.h"
#include "common/ui/anchos.h"
#include "common/ui/avisos.h"
#include "common/ui/documentos.h"
#include "common/ui/grilla_consulta.h"
#include "finance/cashdesk/informes_boletas.h"
#include "platform/ui/date_box.h"
#include "platform/ui/dialogs.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace kalmeo::finance {

namespace {

template <typename W>
W* conNombreInforme(W* w, const char* nombre)
{
    w->setObjectName(QString::fromLatin1(nombre));
    return w;
}

// The list to its workbook, the bar following the rows; the desktop opens it.
void exportaListaBoletas(QWidget* ventana, const common::ListaLibro& lista, QProgressBar* barra, const QString& base,
                         const QString& pedida)
{
    const QString ruta = pedida.isEmpty() ? common::RutaExportacion(base) : pedida;
    common::EscribeListaLibro(ruta, lista, [barra](int hecho, int total) {
        barra->setRange(0, total);
        barra->setValue(hecho);
    });
    if (pedida.isEmpty() && !common::AbreDocumento(ruta))
        platform::msgBox(QStringLiteral("La planilla quedó en ") + ruta, platform::Icon::Information,
                         ventana->windowTitle());
}

}  // namespace

Form_informe_boletas_emitidas::Form_informe_boletas_emitidas(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Form_informe_boletas_emitidas"));
    setWindowTitle(QStringLiteral("Informe boletas emitidas"));
    dtp_inicio = conNombreInforme(new platform::DateBox(QDate::currentDate()), "dtp_inicio");
    dtp_fin = conNombreInforme(new platform::DateBox(QDate::currentDate()), "dtp_fin");
    for (QDateEdit* d : {dtp_inicio, dtp_fin})
        d->setCalendarPopup(true);
    Command1 = conNombreInforme(new QPushButton(QStringLiteral("Exportar Excel")), "Command1");
    pgBar = conNombreInforme(new QProgressBar, "pgBar");
    auto* f = new QFormLayout(this);
    f->addRow(QStringLiteral("Fecha inicial"), dtp_inicio);
    f->addRow(QStringLiteral("Fecha final"), dtp_fin);
    f->addRow(Command1);
    f->addRow(pgBar);
    connect(Command1, &QPushButton::clicked, this, &Form_informe_boletas_emitidas::Command1_Click);
}

void Form_informe_boletas_emitidas::Command1_Click()
{
    try {
        const platform::RecordSet filas = BoletasEmitidas(dtp_inicio->date(), dtp_fin->date(), *common::ConexionBD);
        exportaListaBoletas(this, ListaBoletasEmitidas(filas), pgBar, QStringLiteral("Boletas emitidas"), rutaPedida);
    } catch (const std::exception& e) {
        common::AvisaExcepcion(e, QStringLiteral("Form_informe_boletas_emitidas.Command1_Click"));
    }
}

Form_boletas_por_rango::Form_boletas_por_rango(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Form_boletas_por_rango"));
    setWindowTitle(QStringLiteral("Boletas por rango"));
    txt_folio_inicial = conNombreInforme(new QLineEdit, "txt_folio_inicial");
    txt_folio_final = conNombreInforme(new QLineEdit, "txt_folio_final");
    for (QLineEdit* t : {txt_folio_inicial, txt_folio_final})
        common::LimitaCaja(t, 11);
    Command1 = conNombreInforme(new QPushButton(QStringLiteral("Exportar Excel")), "Command1");
    pgBar = conNombreInforme(new QProgressBar, "pgBar");
    auto* f = new QFormLayout(this);
    f->addRow(QStringLiteral("Folio inicial"), txt_folio_inicial);
    f->addRow(QStringLiteral("Folio final"), txt_folio_final);
    f->addRow(Command1);
    f->addRow(pgBar);
    connect(Command1, &QPushButton::clicked, this, &Form_boletas_por_rango::Command1_Click);
}

void Form_boletas_por_rango::Command1_Click()
{
    const std::optional<qint64> inicial = FolioDeRango(txt_folio_inicial->text());
    const std::optional<qint64> final_ = FolioDeRango(txt_folio_final->text());
    if (!inicial || !final_) {
        platform::msgBox(QStringLiteral("Los folios deben ser números enteros."), platform::Icon::Information,
                         windowTitle());
        return;
    }
    try {
        const platform::RecordSet filas = BoletasPorRango(*inicial, *final_, *common::ConexionBD);
        exportaListaBoletas(this, ListaBoletasPorRango(filas), pgBar, QStringLiteral("Boletas por rango"), rutaPedida);
    } catch (const std::exception& e) {
        common::AvisaExcepcion(e, QStringLiteral("Form_boletas_por_rango.Command1_Click"));
    }
}

}  // namespace kalmeo::finance
