/*
 * Runs the yearly builders and the yearly absence reports for the last three years of the
 * settings. The settings are read once, in the constructor, and ajustes_ then supplies the button
 * captions, the year behind each button and the arguments of both operations. Construye and
 * Informe take the same index, 0 for the oldest of the three years and 2 for the newest, so a
 * builder and a report with equal index work on the same year.
 */
#include "attendance/ui/form_informes_asistencia.h"

#include "common/lookups.h"
#include "common/ui/avisos.h"
#include "common/ui/cierre.h"
#include "common/ui/documentos.h"
#include "common/ui/grilla_consulta.h"
#include "platform/ui/dialogs.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace kalmeo::attendance {

Form_informes_asistencia::Form_informes_asistencia(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Form_informes_asistencia"));
    setWindowTitle(QStringLiteral("Informes Asistencia"));
    ajustes_ = LeeAjustesInformes(common::mainConnection());
    // Fills the list backwards until it has three years, which the index arithmetic below relies
    // on. A list with just 2024 becomes 2023, 2024 and then 2022, 2023, 2024. The settings must
    // bring at least one year, because first() needs an element.
    while (ajustes_.annos.size() < 3)
        ajustes_.annos.prepend(ajustes_.annos.first() - 1);
    const auto boton = [this](const QString& texto, const char* nombre, QWidget* padre) {
        auto* b = new QPushButton(texto, padre);
        b->setObjectName(QString::fromLatin1(nombre));
        return b;
    };
    Command7 = boton(QStringLiteral("Proceso3"), "Command7", this);
    Command1 = boton(QStringLiteral("Proceso"), "Command1", this);
    Command2 = boton(QStringLiteral("Proceso2"), "Command2", this);
    pgbar = new QProgressBar(this);
    pgbar->setObjectName(QStringLiteral("pgbar"));
    pgbar2 = new QProgressBar(this);
    pgbar2->setObjectName(QStringLiteral("pgbar2"));
    Frame1 = new QGroupBox(QStringLiteral("Informes por año"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    // Captions count from the end of the list, as Construye and Informe do. With five years in the
    // settings, the two oldest get no button.
    const int n = int(ajustes_.annos.size());
    Command3 = boton(QStringLiteral("Informe %1").arg(ajustes_.annos[n - 3]), "Command3", Frame1);
    Command4 = boton(QStringLiteral("Informe %1").arg(ajustes_.annos[n - 2]), "Command4", Frame1);
    Command5 = boton(QStringLiteral("Informe %1").arg(ajustes_.annos[n - 1]), "Command5", Frame1);
    Command6 = boton(QStringLiteral("Salir"), "Command6", Frame1);
    auto* informes = new QHBoxLayout(Frame1);
    for (QPushButton* b : {Command3, Command4, Command5, Command6})
        informes->addWidget(b);
    auto* procesos = new QHBoxLayout;
    for (QPushButton* b : {Command7, Command1, Command2})
        procesos->addWidget(b);
    auto* todo = new QVBoxLayout(this);
    todo->addLayout(procesos);
    todo->addWidget(pgbar);
    todo->addWidget(pgbar2);
    todo->addWidget(Frame1);

    // The buttons' numbers do not follow the years: Command7 builds the oldest, Command1 the
    // middle one and Command2 the newest.
    connect(Command7, &QPushButton::clicked, this, [this] { Construye(0); });
    connect(Command1, &QPushButton::clicked, this, [this] { Construye(1); });
    connect(Command2, &QPushButton::clicked, this, [this] { Construye(2); });
    connect(Command3, &QPushButton::clicked, this, [this] { Informe(0); });
    connect(Command4, &QPushButton::clicked, this, [this] { Informe(1); });
    connect(Command5, &QPushButton::clicked, this, [this] { Informe(2); });
    connect(Command6, &QPushButton::clicked, this, [this] { common::CierraVentana(this); });
}

void Form_informes_asistencia::Construye(int indice)
{
    // With four years in the list, indices 0 to 2 give positions 1 to 3. The index must stay
    // within 0 and 2.
    const int anno = ajustes_.annos[ajustes_.annos.size() - 3 + indice];
    common::AtrapaEnVentana(this, [&] {
        QProgressBar* barra = indice == 2 ? pgbar2 : pgbar;
        // ConstruyeAnno receives no progress callback, so the bar has two states, pending and
        // done. The range is set on each run because Informe changes the maximum of pgbar.
        barra->setRange(0, 1);
        barra->setValue(0);
        ConstruyeAnno(anno, ajustes_, common::mainConnection());
        barra->setValue(1);
        // The newest year's builder ends without a message; its full bar, pgbar2, is what shows
        // that it has finished.
        if (indice < 2)
            platform::msgBox(QStringLiteral("Proceso terminado"));
    });
}

void Form_informes_asistencia::Informe(int indice)
{
    const int anno = ajustes_.annos[ajustes_.annos.size() - 3 + indice];
    common::AtrapaEnVentana(this, [&] {
        // The year is part of the default name, so the reports of different years can be told
        // apart.
        const QString ruta =
            rutaExportacion.isEmpty() ? common::RutaExportacion(QStringLiteral("Inasistencias %1").arg(anno)) : rutaExportacion;
        pgbar->setValue(0);
        const ResultadoAnual r = InformeInasistencias(anno, ajustes_, ruta, common::mainConnection(),
                                                      [this](qint64 hechas, qint64 total) {
                                                          // The maximum goes one past the total, so 40 done of
                                                          // 40 shows as 40 of 41.
                                                          pgbar->setMaximum(int(total) + 1);
                                                          pgbar->setValue(int(hechas));
                                                      });
        // Returns before the opening step, so a year without attendance shows the message and no
        // document.
        if (r == ResultadoAnual::SinAsistenciaMes) {
            platform::msgBox(kSinAsistenciaMes, platform::Icon::Information);
            return;
        }
        if (rutaExportacion.isEmpty())
            common::AbreDocumento(ruta);
    });
}

}  // namespace kalmeo::attendance
