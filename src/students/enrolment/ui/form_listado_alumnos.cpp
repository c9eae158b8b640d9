#include "students/enrolment/ui/form_listado_alumnos.h"

#include "common/conexion.h"
#include "common/login_state.h"
#include "common/lookups.h"
#include "common/ui/informes.h"
#include "students/admissions/ui/ficha_ui.h"
#include "students/enrolment/listado_alumnos.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace kalmeo::students {

Form_Listado_Alumnos::Form_Listado_Alumnos(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Form_Listado_Alumnos"));
    setWindowTitle(QStringLiteral("Listado de Alumnos"));
    auto* curso = new QGroupBox(QStringLiteral("Seleccione Curso"), this);
    IC_Agno = crea<QComboBox>(curso, "IC_Agno");
    IC_Ensenanza = crea<QComboBox>(curso, "IC_Ensenanza");
    IC_Nivel = crea<QComboBox>(curso, "IC_Nivel");
    IC_Letra = crea<QComboBox>(curso, "IC_Letra");
    Check_Letra = crea<QCheckBox>(curso, "Check_Letra", QStringLiteral("Letra"));
    Check_Letra->setChecked(true);
    auto* f = new QFormLayout(curso);
    f->addRow(QStringLiteral("Año"), IC_Agno);
    f->addRow(QStringLiteral("Enseñanza"), IC_Ensenanza);
    f->addRow(QStringLiteral("Nivel"), IC_Nivel);
    f->addRow(Check_Letra, IC_Letra);
    cmd_Imprimir = crea<QPushButton>(this, "cmd_Imprimir", QStringLiteral("Imprimir"));
    cmd_Salir = crea<QPushButton>(this, "cmd_Salir", QStringLiteral("Salir"));
    auto* botones = new QHBoxLayout;
    botones->addWidget(cmd_Imprimir);
    botones->addWidget(cmd_Salir);
    auto* v = new QVBoxLayout(this);
    v->addWidget(curso);
    v->addLayout(botones);
    cr.setConnectionSource([] { return common::conexionInformes(); });

    connect(IC_Agno, qOverload<int>(&QComboBox::activated), this, [this](int) {
        IC_Ensenanza->setEnabled(true);
        Atrapa(this, [this] { CargaEnsenanzas(); });
    });
    connect(IC_Ensenanza, qOverload<int>(&QComboBox::activated), this, [this](int) {
        IC_Nivel->setEnabled(true);
        Atrapa(this, [this] { CargaNiveles(); });
    });
    connect(IC_Nivel, qOverload<int>(&QComboBox::activated), this, [this](int) {
        IC_Letra->setEnabled(true);
        Atrapa(this, [this] { CargaLetras(); });
    });
    connect(cmd_Imprimir, &QPushButton::clicked, this, [this] { Atrapa(this, [this] { Imprimir_Click(); }); });
    connect(cmd_Salir, &QPushButton::clicked, this, &QWidget::close);
    IC_Letra->clear();
    CargaAgnos();
    resize(480, 260);
}

QString Form_Listado_Alumnos::codigoEnsenanza() const
{
    return IC_Ensenanza->currentData().toString().mid(1);
}

void Form_Listado_Alumnos::CargaAgnos()
{
    IC_Agno->clear();
    const int actual = QDate::currentDate().year();
    const int primero = PrimerAnnoListado(common::mainConnection());
    for (int a = primero; a <= std::max(primero, actual); ++a)
        IC_Agno->addItem(QString::number(a));
    IC_Agno->setCurrentIndex(IC_Agno->count() - 1);
    IC_Ensenanza->setEnabled(true);
    IC_Nivel->setEnabled(false);
    IC_Letra->setEnabled(false);
    CargaEnsenanzas();
}

void Form_Listado_Alumnos::CargaEnsenanzas()
{
    IC_Ensenanza->clear();
    const auto tipos = EnsenanzasListado(IC_Agno->currentText().toInt(), common::mainConnection());
    if (tipos.empty()) {
        IC_Ensenanza->setEnabled(false);
        IC_Nivel->setEnabled(false);
        IC_Letra->setEnabled(false);
        return;
    }
    for (const auto& [codigo, descripcion] : tipos)
        IC_Ensenanza->addItem(descripcion, QStringLiteral("K") + codigo.rightJustified(3, QLatin1Char('0')));
    IC_Ensenanza->setCurrentIndex(0);
    IC_Nivel->setEnabled(true);
    IC_Letra->setEnabled(false);
    CargaNiveles();
}

void Form_Listado_Alumnos::CargaNiveles()
{
    IC_Nivel->clear();
    const QStringList niveles = NivelesListado(codigoEnsenanza(), IC_Agno->currentText().toInt(), common::mainConnection());
    if (niveles.isEmpty()) {
        IC_Nivel->setEnabled(false);
        IC_Letra->setEnabled(false);
        return;
    }
    IC_Nivel->addItems(niveles);
    IC_Nivel->setCurrentIndex(0);
    if (Check_Letra->isChecked()) {
        IC_Letra->setEnabled(true);
        CargaLetras();
    }
}

void Form_Listado_Alumnos::CargaLetras()
{
    IC_Letra->clear();
    const QStringList letras = LetrasListado(codigoEnsenanza(), IC_Agno->currentText().trimmed().toInt(),
                                             IC_Nivel->currentText(), common::mainConnection());
    if (letras.isEmpty()) {
        Check_Letra->setChecked(false);
        IC_Letra->setEnabled(false);
        return;
    }
    IC_Letra->addItems(letras);
    IC_Letra->setCurrentIndex(0);
}

void Form_Listado_Alumnos::Imprimir_Click()
{
    // The course's rows are staged on the main connection, which the report reads.
    const ListadoPreparado l = PreparaListadoAlumnos(IC_Agno->currentText().toInt(), codigoEnsenanza(),
                                                     IC_Nivel->currentText(), IC_Letra->currentText(),
                                                     common::mainConnection());
    common::LimpiaFormulas(cr, 30);
    cr.setReportFileName(common::loginState().RutaApp + QStringLiteral("\\Rpt\\datos_alumnos.rpt"));
    cr.setWindowTitle(windowTitle());
    cr.setFormula(3, QStringLiteral("nom_est = '") + l.nomEst + QLatin1Char('\''));
    cr.setFormula(4, QStringLiteral("dir_est = '") + l.dirEst + QLatin1Char('\''));
    cr.setFormula(5, QStringLiteral("curso = '") + l.curso + QLatin1Char('\''));
    cr.setDestination(platform::report::ReportControl::ToWindow);
    cr.setAction(1);
}

}  // namespace kalmeo::students
