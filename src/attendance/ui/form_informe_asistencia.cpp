/*
 * Serves two windows with one class: the register passed to the constructor picks the object name
 * and title, and later goes to the query and to the workbook writer. The year and month travel as
 * the text of their boxes. An export reads the whole list first, sizes the progress bar from it
 * and then writes the file.
 */
#include "attendance/ui/form_informe_asistencia.h"

#include "common/lookups.h"
#include "common/ui/avisos.h"
#include "common/ui/documentos.h"
#include "common/ui/grilla_consulta.h"

#include <QComboBox>
#include <QDate>
#include <QFormLayout>
#include <QGroupBox>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace kalmeo::attendance {

Form_informe_asistencia::Form_informe_asistencia(RegistroPorcentaje registro, QWidget* parent)
    : QWidget(parent), registro_(registro)
{
    const bool asistencia = registro == RegistroPorcentaje::Asistencia;
    setObjectName(asistencia ? QStringLiteral("Form_informe_asistencia") : QStringLiteral("Form_informe_atrasos"));
    setWindowTitle(asistencia ? QStringLiteral("Informe de asistencia") : QStringLiteral("Form Informe Atrasos"));
    Frame1 = new QGroupBox(QStringLiteral("Informe de asistencia"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    cb_agno = new QComboBox(Frame1);
    cb_agno->setObjectName(QStringLiteral("cb_agno"));
    // Both boxes are editable, so the text that reaches the query may be one that is not in their
    // lists.
    cb_agno->setEditable(true);
    cb_mes = new QComboBox(Frame1);
    cb_mes->setObjectName(QStringLiteral("cb_mes"));
    cb_mes->setEditable(true);
    Command1 = new QPushButton(QStringLiteral("Exportar Excel"), Frame1);
    Command1->setObjectName(QStringLiteral("Command1"));
    pgBar = new QProgressBar(Frame1);
    pgBar->setObjectName(QStringLiteral("pgBar"));
    auto* campos = new QFormLayout;
    campos->addRow(QStringLiteral("Agno"), cb_agno);
    campos->addRow(QStringLiteral("Mes"), cb_mes);
    auto* marco = new QVBoxLayout(Frame1);
    marco->addLayout(campos);
    marco->addWidget(Command1);
    marco->addWidget(pgBar);
    (new QVBoxLayout(this))->addWidget(Frame1);

    // Offers the current year and the two before it, oldest first: in 2025 the entries are 2023,
    // 2024 and 2025, with 2025 chosen.
    const int este = QDate::currentDate().year();
    for (int anno = este - 2; anno <= este; ++anno)
        cb_agno->addItem(QString::number(anno));
    cb_agno->setCurrentText(QString::number(este));
    cb_mes->addItems({QStringLiteral("FEBRERO"), QStringLiteral("MARZO"), QStringLiteral("ABRIL"), QStringLiteral("MAYO"),
                      QStringLiteral("JUNIO"), QStringLiteral("JULIO"), QStringLiteral("AGOSTO"),
                      QStringLiteral("SEPTIEMBRE"), QStringLiteral("OCTUBRE"), QStringLiteral("NOVIEMBRE"),
                      QStringLiteral("DICIEMBRE"), QStringLiteral("TODOS")});
    // Adding items to an empty combo box selects the first one, so the selection is removed to
    // keep FEBRERO from being taken as the user's choice.
    cb_mes->setCurrentIndex(-1);
    cb_mes->setEditText(QString());
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
}

void Form_informe_asistencia::Command1_Click()
{
    common::AtrapaEnVentana(this, [this] {
        const platform::RecordSet lista =
            ListaPorcentajes(registro_, cb_agno->currentText(), cb_mes->currentText(), common::mainConnection());
        // The default name comes from the window title, which differs between the two profiles, so
        // each exports under its own name.
        const QString ruta = rutaExportacion.isEmpty() ? common::RutaExportacion(windowTitle()) : rutaExportacion;
        pgBar->setMinimum(0);
        // The extra step keeps the range from being 0 to 0, which Qt draws as a busy indicator. An
        // empty list gives a maximum of 1, and 30 rows give 31.
        pgBar->setMaximum(int(lista.recordCount()) + 1);
        pgBar->setValue(0);
        // The callback ignores its second argument because the maximum is already fixed from the
        // record count.
        EscribePorcentajes(registro_, lista, ruta, [this](qint64 hechas, qint64) { pgBar->setValue(int(hechas)); });
        if (rutaExportacion.isEmpty())
            common::AbreDocumento(ruta);
    });
}

}  // namespace kalmeo::attendance
