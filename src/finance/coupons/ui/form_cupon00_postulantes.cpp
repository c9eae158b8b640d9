/*
 * Asks for a year and generates the applicants' coupon 00 for it, showing the notices that come
 * back. The list proposes years worked out from today's date but also takes typed text, so
 * genera() checks the value before it calls GeneraCupon00. The button stays disabled during the
 * run, and the error types handled there end in a message box, after which the window can be used
 * again.
 */
#include "finance/coupons/ui/form_cupon00_postulantes.h"

#include "common/conexion.h"
#include "finance/coupons/archivos_cuponeras.h"
#include "finance/coupons/cupon00_postulantes.h"
#include "finance/shared/error_finanzas.h"
#include "platform/paths.h"
#include "platform/ui/dialogs.h"

#include <QComboBox>
#include <QDate>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace kalmeo::finance {

Form_cupon00_postulantes::Form_cupon00_postulantes(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Form_cupon00_postulantes"));
    setWindowTitle(QStringLiteral("Cupon00 Postulantes"));
    auto* marco = new QGroupBox(QStringLiteral("Seleccione año para generar cupon"), this);
    marco->setObjectName(QStringLiteral("Frame1"));
    cb_agno = new QComboBox(marco);
    cb_agno->setObjectName(QStringLiteral("cb_agno"));
    cb_agno->setEditable(true);
    for (int agno : AgnosCupon00(QDate::currentDate()))
        cb_agno->addItem(QString::number(agno));
    cb_agno->setCurrentIndex(0);
    cmd_generar = new QPushButton(QStringLiteral("Generar Cupon"), marco);
    cmd_generar->setObjectName(QStringLiteral("cmd_generar"));
    auto* l = new QHBoxLayout(marco);
    l->addWidget(cb_agno);
    l->addWidget(cmd_generar);
    (new QVBoxLayout(this))->addWidget(marco);
    connect(cmd_generar, &QPushButton::clicked, this, &Form_cupon00_postulantes::genera);
}

void Form_cupon00_postulantes::genera()
{
    bool ok = false;
    // toInt leaves ok false for empty or non-numeric text. " 2025 " passes once trimmed, while
    // "25" converts but falls below 1900 and is refused.
    const int agno = cb_agno->currentText().trimmed().toInt(&ok);
    if (!ok || agno < 1900 || agno > 9999) {
        platform::msgBox(QStringLiteral("Indique un año válido para generar el cupón 00."), platform::Icon::Warning);
        return;
    }
    // Off until the notices have been closed too, so a second click cannot start another
    // generation meanwhile.
    cmd_generar->setEnabled(false);
    try {
        // The connection pointer is dereferenced here, so ConexionBD must already be set.
        const ResultadoCupon00 r = GeneraCupon00(agno, *common::ConexionBD, CarpetaArchivosBanco());
        for (const platform::MessageRequest& m : r.avisos)
            platform::dialogs().message(m);
    } catch (const ErrorFinanzas& e) {
        platform::msgBox(e.descripcion() + QStringLiteral("\r\n\r\n") + e.origen(), platform::Icon::Critical,
                         QString::number(e.numero()));
    } catch (const platform::DbError& e) {
        platform::msgBox(e.message(), platform::Icon::Critical, QString::number(e.nativeCode()));
    } catch (const platform::FileError& e) {
        platform::msgBox(e.description(), platform::Icon::Critical, QStringLiteral("Error"));
    }
    cmd_generar->setEnabled(true);
}

}  // namespace kalmeo::finance
