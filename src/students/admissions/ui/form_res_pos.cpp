#include "students/admissions/ui/form_res_pos.h"

#include "common/lookups.h"
#include "common/rut.h"
#include "common/ui/placeholder_window.h"
#include "common/ui/window_opener.h"
#include "platform/ui/dialogs.h"
#include "students/admissions/proceso.h"
#include "students/admissions/resultados.h"
#include "students/admissions/ui/ficha_ui.h"
#include "students/admissions/ui/form_nficha_proceso.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kalmeo::students {

QWidget* creaFormResPos(const common::OpenContext& contexto)
{
    if (contexto.mode == QLatin1String("res_pos") && abiertoDesdeProceso())
        return new Form_Res_Pos;
    return new common::PlaceholderWindow(contexto);
}

Form_Res_Pos::Form_Res_Pos(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Form_Res_Pos"));
    setWindowTitle(QStringLiteral("Resultados de postulaciones"));
    auto* marco = new QGroupBox(this);
    marco->setObjectName(QStringLiteral("Frame_res_pos"));
    auto caja = [marco](const char* nombre) {
        auto* c = crea<QLineEdit>(marco, nombre);
        c->setReadOnly(true);
        return c;
    };
    txt_nom_alu = caja("txt_nom_alu");
    Txt_rut_alu_res_pos = caja("Txt_rut_alu_res_pos");
    Txt_Dig_alu_res_pos = caja("Txt_Dig_alu_res_pos");
    txt_curso_res_pos = caja("txt_curso_res_pos");
    txt_fec_pos = caja("txt_fec_pos");
    txt_fecha_eval = caja("txt_fecha_eval");
    txt_hora_eval = caja("txt_hora_eval");
    Txt_res_eval = crea<QLineEdit>(marco, "Txt_res_eval");
    FiltraTeclas(Txt_res_eval, [](QChar c) { return (c.isDigit() && c.unicode() < 128) || c == QLatin1Char(' '); });
    lbl_porcentaje = crea<QLabel>(marco, "lbl_porcentaje");
    Combo_sit_fin_alu = crea<QComboBox>(marco, "Combo_sit_fin_alu");
    Combo_sit_fin_alu->addItems({QStringLiteral("A - Aceptado"), QStringLiteral("R - Reprobado"),
                                 QStringLiteral("P - Pendiente"), QStringLiteral("F - Falto a examen")});
    Combo_sit_fin_alu->setCurrentIndex(-1);
    Btn_Ace_res_pos = crea<QPushButton>(marco, "Btn_Ace_res_pos", QStringLiteral("Aceptar"));
    Btn_Can_Res_Pos = crea<QPushButton>(marco, "Btn_Can_Res_Pos", QStringLiteral("Cancelar"));
    btnRechazar = crea<QPushButton>(marco, "btnRechazar", QStringLiteral("&Renunciar"));
    auto* f = new QFormLayout(marco);
    f->addRow(QStringLiteral("Nombre"), txt_nom_alu);
    auto* rut = new QHBoxLayout;
    rut->addWidget(Txt_rut_alu_res_pos);
    rut->addWidget(new QLabel(QStringLiteral("-"), marco));
    rut->addWidget(Txt_Dig_alu_res_pos);
    f->addRow(QStringLiteral("Rut"), rut);
    f->addRow(QStringLiteral("Postulando a"), txt_curso_res_pos);
    f->addRow(QStringLiteral("Fecha postulación"), txt_fec_pos);
    f->addRow(QStringLiteral("Fecha evaluación"), txt_fecha_eval);
    f->addRow(QStringLiteral("Hora evaluación"), txt_hora_eval);
    auto* nota = new QHBoxLayout;
    nota->addWidget(Txt_res_eval);
    nota->addWidget(lbl_porcentaje);
    f->addRow(QStringLiteral("Resultado Evaluación"), nota);
    f->addRow(QStringLiteral("Estado final alumno"), Combo_sit_fin_alu);
    auto* botones = new QHBoxLayout;
    botones->addWidget(Btn_Ace_res_pos);
    botones->addWidget(Btn_Can_Res_Pos);
    botones->addWidget(btnRechazar);
    f->addRow(botones);
    (new QVBoxLayout(this))->addWidget(marco);

    Btn_Ace_res_pos->setEnabled(false);
    Txt_res_eval->setEnabled(false);
    connect(Btn_Ace_res_pos, &QPushButton::clicked, this, [this] { Atrapa(this, [this] { Btn_Ace_res_pos_Click(); }); });
    connect(Btn_Can_Res_Pos, &QPushButton::clicked, this, &QWidget::close);
    connect(btnRechazar, &QPushButton::clicked, this,
            [this] { AbreRenuncia(ciAlu_, contextoProceso().EtapaProceso); });
    Atrapa(this, [this] { carga(); });
    resize(575, 300);
}

void Form_Res_Pos::carga()
{
    platform::Connection& cn = common::mainConnection();
    const EscalaResultado escala = escalaResultado(CodigoCampus(cn));
    Txt_res_eval->setMaxLength(escala.digitos);
    lbl_porcentaje->setText(escala.signo);
    ciAlu_ = contextoProceso().run_actual;
    if (auto* proceso = qobject_cast<Form_NFicha_PRoceso*>(common::findWindow(QStringLiteral("Form_NFicha_PRoceso"))))
        txt_nom_alu->setText(proceso->cl_nombre->text());
    const auto r = LeeResultadoPostulante(ciAlu_, cn);
    if (!r)
        return;
    Txt_rut_alu_res_pos->setText(common::RutSinDigito(r->ciAlu));
    Txt_Dig_alu_res_pos->setText(common::DigitoDeRut(r->ciAlu));
    txt_curso_res_pos->setText(r->curso);
    txt_fec_pos->setText(r->fechaPostulacion);
    txt_fecha_eval->setText(r->fechaEvaluacion);
    txt_hora_eval->setText(r->horaEvaluacion);
    if (r->resultado)
        Txt_res_eval->setText(QString::number(*r->resultado));
    Txt_res_eval->setEnabled(true);
    const int i = QStringLiteral("ARPF").indexOf(r->situacion);
    Combo_sit_fin_alu->setCurrentIndex(r->situacion.size() == 1 ? i : -1);
    Txt_res_eval->setFocus();
    Btn_Ace_res_pos->setEnabled(true);
}

void Form_Res_Pos::Btn_Ace_res_pos_Click()
{
    platform::Connection& cn = common::mainConnection();
    const QString situacion = Combo_sit_fin_alu->currentIndex() >= 0 ? Combo_sit_fin_alu->currentText().left(1) : QString();
    const RevisionResultado r = RevisaResultado(Txt_res_eval->text(), situacion, escalaResultado(CodigoCampus(cn)));
    auto rechazada = [this] {
        Txt_res_eval->setEnabled(true);
        Txt_res_eval->setFocus();
        Txt_res_eval->selectAll();
    };
    if (r.rechazo) {
        platform::dialogs().message(*r.rechazo);
        rechazada();
        return;
    }
    if (r.pregunta && platform::dialogs().message(*r.pregunta) != platform::Answer::Yes) {
        rechazada();
        return;
    }
    if (!GuardaResultadoPostulante(ciAlu_, txt_fec_pos->text(), r.nota, situacion, txt_nom_alu->text(), cn)) {
        platform::msgBox(QStringLiteral("La postulación del alumno ya no existe."), platform::Icon::Information);
        return;
    }
    platform::msgBox(QStringLiteral("Se ha asignado nota de exámen a alumno"), platform::Icon::Information);
    close();
}

}  // namespace kalmeo::students
