/*
 * Builds the row of step buttons with the paired lines between them, opens and closes the steps,
 * and gives the hubs a state label and a way to show a printed file. The constructor makes the
 * widgets, lays them out in step order and ends with every later step closed, so a hub starts with
 * the student's button alone enabled and calls abre for the rest. Two small lookups turn a step
 * into its lines and its button, which keeps both in the same state.
 */
#include "students/admissions/ui/pasos_ficha.h"

#include "common/login_state.h"
#include "common/ui/informes.h"
#include "common/ui/window_opener.h"
#include "students/admissions/ui/ficha_ui.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kalmeo::students {

namespace {

QFrame* lineaPaso(QWidget* padre, const QString& nombre)
{
    auto* l = new QFrame(padre);
    l->setObjectName(nombre);
    l->setFrameShape(QFrame::HLine);
    l->setLineWidth(3);
    l->setMinimumWidth(24);
    ReservaLugar(l);
    return l;
}

}  // namespace

PasosFicha::PasosFicha(const QString& rotuloPadres, const Ventanas& ventanas, QWidget* padre)
    : QGroupBox(QStringLiteral("Proceso de Inscripción"), padre)
{
    btnAlu = crea<QPushButton>(this, "btnAlu", QStringLiteral("Datos del Alumno"));
    btnPad = crea<QPushButton>(this, "btnPad", rotuloPadres);
    btnApo = crea<QPushButton>(this, "btnApo", QStringLiteral("Apoderado"));
    btnDocumentos = crea<QPushButton>(this, "btnDocumentos", QStringLiteral("Documentos"));
    for (int i = 0; i < 2; ++i) {
        lnPad1[size_t(i)] = lineaPaso(this, QStringLiteral("lnPad1(%1)").arg(i));
        lnApo[size_t(i)] = lineaPaso(this, QStringLiteral("lnApo(%1)").arg(i));
        lnDoc[size_t(i)] = lineaPaso(this, QStringLiteral("lnDoc(%1)").arg(i));
    }
    Doc_Estado = crea<QLineEdit>(this, "Doc_Estado");
    Doc_Estado->setReadOnly(true);
    Doc_Estado->setText(QStringLiteral("Desconocido"));
    ReservaLugar(Doc_Estado);
    auto* pasos = new QHBoxLayout;
    const std::array<QPushButton*, 4> botones{btnAlu, btnPad, btnApo, btnDocumentos};
    const std::array<std::array<QFrame*, 2>*, 4> antes{nullptr, &lnPad1, &lnApo, &lnDoc};
    // The arrays and ventanas share the index k: the button, the two lines before it and the
    // window it opens. The first step has nothing before it, hence the null entry.
    for (size_t k = 0; k < botones.size(); ++k) {
        if (antes[k])
            for (QFrame* l : *antes[k])
                pasos->addWidget(l);
        pasos->addWidget(botones[k]);
        // The name is copied into a QString that the lambda captures by value, so a click does not
        // depend on the caller's array still being there.
        const QString ventana = QString::fromLatin1(ventanas[k]);
        connect(botones[k], &QPushButton::clicked, this, [ventana] { common::openWindow(ventana); });
    }
    caja = new QVBoxLayout(this);
    caja->addLayout(pasos);
    caja->addWidget(Doc_Estado);
    // This has to come after the lines and buttons exist, since it hides and disables them.
    cierra();
}

std::array<QFrame*, 2>& PasosFicha::lineas(Paso paso)
{
    // Documentos is the remaining case here and in boton: a value added to Paso would get the
    // documents' widgets until both are extended.
    return paso == Padres ? lnPad1 : paso == Apoderado ? lnApo : lnDoc;
}

QPushButton* PasosFicha::boton(Paso paso)
{
    return paso == Padres ? btnPad : paso == Apoderado ? btnApo : btnDocumentos;
}

void PasosFicha::abre(Paso paso, bool abierto)
{
    // btnAlu belongs to no Paso, so nothing here can disable the student's step.
    for (QFrame* l : lineas(paso))
        l->setVisible(abierto);
    boton(paso)->setEnabled(abierto);
}

void PasosFicha::cierra()
{
    for (Paso p : {Padres, Apoderado, Documentos})
        abre(p, false);
}

void PasosFicha::muestraDocumentos(bool completos)
{
    Doc_Estado->setText(completos ? QStringLiteral("TODOS OK") : QStringLiteral("FALTAN"));
    Doc_Estado->setStyleSheet(completos ? QStringLiteral("color: rgb(0, 128, 0);") : QStringLiteral("color: rgb(255, 0, 0);"));
    Doc_Estado->show();
}

QLabel* EstadoFicha(QGroupBox* marco)
{
    auto* etiqueta = crea<QLabel>(marco, "Label2");
    etiqueta->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 14pt;"));
    (new QVBoxLayout(marco))->addWidget(etiqueta);
    return etiqueta;
}

void MuestraFichaImpresa(const QString& plantilla, const QString& titulo,
                         std::initializer_list<std::pair<QString, QVariant>> filtros)
{
    auto& cr = common::CrystalReport();
    common::LimpiaFormulas(cr, 30);
    cr.setReportFileName(common::loginState().RutaApp + QStringLiteral("\\rpt\\") + plantilla);
    cr.setWindowState(platform::report::ReportControl::Maximized);
    cr.setWindowTitle(titulo);
    // The selection formula is emptied before the filters are added, so that the report selects by
    // filtros alone.
    cr.setSelectionFormula(QString());
    for (const auto& [campo, valor] : filtros)
        cr.addSelectionFilter(campo, valor);
    cr.setDestination(platform::report::ReportControl::ToWindow);
    // The action comes last, once the template, the filters and the destination are set.
    cr.setAction(1);
}

}  // namespace kalmeo::students
