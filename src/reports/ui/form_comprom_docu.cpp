#include "reports/ui/form_comprom_docu.h"

#include "common/conexion.h"
#include "common/login_state.h"
#include "common/ui/avisos.h"
#include "common/ui/cierre.h"
#include "common/ui/conectar.h"
#include "common/ui/informes.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/grid.h"
#include "reports/compromiso.h"
#include "reports/informe_rendimiento.h"
#include "reports/ui/grilla_rendimiento.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace kalmeo::reports {

namespace {

int agnoAnteriorDocu()
{
    return common::loginState().AnnoActual.trimmed().toInt() - 1;
}

platform::Connection& conexionAnteriorDocu()
{
    if (!common::ConexionAnnoAnterior)
        throw platform::DbError(QStringLiteral("08003"), 0, QStringLiteral("No hay conexión con la base de datos del año anterior."));
    return *common::ConexionAnnoAnterior;
}

}  // namespace

Form_Comprom_Docu::Form_Comprom_Docu(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Form_Comprom_Docu"));
    setWindowTitle(QStringLiteral("Compromiso Docente"));
    auto* raiz = new QVBoxLayout(this);
    Frame_Rendimientoprofes = CreaControlRend<QGroupBox>(this, "Frame_Rendimientoprofes");
    raiz->addWidget(Frame_Rendimientoprofes);
    auto* fp = new QGridLayout(Frame_Rendimientoprofes);
    auto* selectores = CreaControlRend<QGroupBox>(Frame_Rendimientoprofes, "Frame_profeasig_0");
    auto* ls = new QGridLayout(selectores);
    txt_nom_asi_prof = CreaControlRend<QLineEdit>(selectores, "txt_nom_asi_prof");
    lst_nom_asi_prof = CreaControlRend<QListWidget>(selectores, "lst_nom_asi_prof");
    lst_nom_asi_prof->hide();
    cmb_asig_impart = CreaControlRend<QComboBox>(selectores, "cmb_asig_impart");
    cmb_Periodo_Prof = CreaControlRend<QComboBox>(selectores, "cmb_Periodo_Prof");
    ls->addWidget(new QLabel(QStringLiteral("Nombre del profesor")), 0, 0);
    ls->addWidget(txt_nom_asi_prof, 0, 1);
    ls->addWidget(lst_nom_asi_prof, 1, 1);
    ls->addWidget(new QLabel(QStringLiteral("Asignaturas impartidas")), 2, 0);
    ls->addWidget(cmb_asig_impart, 2, 1);
    ls->addWidget(new QLabel(QStringLiteral("Período")), 3, 0);
    ls->addWidget(cmb_Periodo_Prof, 3, 1);
    fp->addWidget(selectores, 0, 0, 1, 2);
    auto* botones = new QHBoxLayout;
    Opt_destino[0] = CreaControlRend<QRadioButton>(Frame_Rendimientoprofes, "Opt_destino_0", QStringLiteral("Impresora"));
    Opt_destino[1] = CreaControlRend<QRadioButton>(Frame_Rendimientoprofes, "Opt_destino_1", QStringLiteral("Pantalla"));
    Btn_limpiar = CreaControlRend<QPushButton>(Frame_Rendimientoprofes, "Btn_limpiar", QStringLiteral("Limpiar"));
    btn_gen_reporte = CreaControlRend<QPushButton>(Frame_Rendimientoprofes, "btn_gen_reporte", QStringLiteral("Imprimir Compromiso"));
    btn_can_EstadUtp = CreaControlRend<QPushButton>(Frame_Rendimientoprofes, "btn_can_EstadUtp", QStringLiteral("Cancelar"));
    for (QWidget* w : std::initializer_list<QWidget*>{Opt_destino[0], Opt_destino[1], Btn_limpiar, btn_gen_reporte, btn_can_EstadUtp})
        botones->addWidget(w);
    fp->addLayout(botones, 1, 0, 1, 2);
    auto* marco = CreaControlRend<QGroupBox>(Frame_Rendimientoprofes, "Frame5");
    marco->setTitle(QStringLiteral("Rendimiento del profesor Año Anterior"));
    Grd_rendimiento = CreaControlRend<platform::FlexGrid>(marco, "Grd_rendimiento");
    (new QVBoxLayout(marco))->addWidget(Grd_rendimiento);
    fp->addWidget(marco, 2, 0, 1, 2);

    connect(txt_nom_asi_prof, &QLineEdit::textChanged, this, [this] { txt_nom_asi_prof_Change(); });
    connect(lst_nom_asi_prof, &QListWidget::itemDoubleClicked, this, [this] { lst_nom_asi_prof_DblClick(); });
    connect(cmb_asig_impart, &QComboBox::activated, this, [this] { cmb_asig_impart_Click(); });
    connect(cmb_Periodo_Prof, &QComboBox::activated, this, [this] { cmb_Periodo_Prof_Click(); });
    connect(btn_gen_reporte, &QPushButton::clicked, this, [this] { btn_gen_reporte_Click(); });
    connect(Btn_limpiar, &QPushButton::clicked, this, [this] { Btn_limpiar_Click(); });
    connect(btn_can_EstadUtp, &QPushButton::clicked, this, [this] { common::CierraVentana(this); });
    connect(Opt_destino[0], &QRadioButton::clicked, this, [] { common::CrystalReport().setDestination(1); });
    connect(Opt_destino[1], &QRadioButton::clicked, this, [] { common::CrystalReport().setDestination(0); });

    resize(736, 493);
    DibujaTablaRend(*Grd_rendimiento, TablaCompromisoDocenteCarga());
    Opt_destino[1]->setChecked(true);
    common::CrystalReport().setDestination(0);
    btn_gen_reporte->setEnabled(false);
}

Form_Comprom_Docu::~Form_Comprom_Docu() = default;

void Form_Comprom_Docu::Grillainicial()
{
    DibujaTablaRend(*Grd_rendimiento, TablaProfesorInicial());
    Grd_rendimiento->setColWidth(2, 1500);
    Grd_rendimiento->setColWidth(3, 1500);
}

void Form_Comprom_Docu::txt_nom_asi_prof_Change()
{
    if (BuscaProfesor != QLatin1String("1"))
        return;
    lst_nom_asi_prof->clear();
    ArrProfesores.clear();
    if (txt_nom_asi_prof->text().isEmpty()) {
        lst_nom_asi_prof->hide();
        return;
    }
    common::AtrapaEnVentana(this, [&] {
        for (const ProfesorLista& p : BuscaProfesores(ConexionRend(), txt_nom_asi_prof->text())) {
            lst_nom_asi_prof->addItem(p.nombre);
            ArrProfesores.push_back(p.rut);
        }
    });
    lst_nom_asi_prof->setVisible(lst_nom_asi_prof->count() > 0);
}

void Form_Comprom_Docu::lst_nom_asi_prof_DblClick()
{
    const int i = lst_nom_asi_prof->currentRow();
    if (i < 0 || i >= static_cast<int>(ArrProfesores.size()) || enCurso_)
        return;
    BuscaProfesor = QStringLiteral("0");
    RutProfesor = ArrProfesores[static_cast<size_t>(i)];
    common::AtrapaEnVentana(this, [&] {
        if (const auto p = LeeProfesorRend(ConexionRend(), RutProfesor)) {
            const QSignalBlocker bloqueo(txt_nom_asi_prof);
            txt_nom_asi_prof->setText(p->nombre);
            lst_nom_asi_prof->hide();
            txt_nom_asi_prof->setReadOnly(true);
            txt_nom_asi_prof->setCursorPosition(0);
        }
    });
    cmb_asig_impart->clear();
    subsectores_.clear();
    // The previous year's connection is made again at each pick.
    if (!common::ConectaAnnoAnterior())
        return;
    common::AtrapaEnVentana(this, [&] {
        subsectores_ = AsignaturasProfesorAnterior(RutProfesor, agnoAnteriorDocu(), conexionAnteriorDocu(), ConexionRend());
        for (const AsignaturaAnterior& a : subsectores_)
            cmb_asig_impart->addItem(a.nombre);
        cmb_asig_impart->setCurrentIndex(-1);
    });
    NomProfesor = txt_nom_asi_prof->text();
}

void Form_Comprom_Docu::cmb_asig_impart_Click()
{
    const int i = cmb_asig_impart->currentIndex();
    if (i < 0 || i >= static_cast<int>(subsectores_.size()) || enCurso_)
        return;
    NomAsignatura = cmb_asig_impart->currentText();
    btn_gen_reporte->setEnabled(false);
    cmb_Periodo_Prof->clear();
    // A subject without courses never keeps the previous subject's.
    ArrCursos.clear();
    common::AtrapaEnVentana(this, [&] {
        auto& anterior = conexionAnteriorDocu();
        for (const PeriodoLista& p : LeePeriodos(anterior))
            cmb_Periodo_Prof->addItem(p.desPer);
        if (cmb_Periodo_Prof->count() > 0)
            cmb_Periodo_Prof->addItem(QStringLiteral("ANUAL"));
        cmb_Periodo_Prof->setCurrentIndex(-1);
        CodSector = subsectores_[static_cast<size_t>(i)].codSec;
        CodAsignatura = subsectores_[static_cast<size_t>(i)].codAsi;
        ArrCursos = CursosProfesorAnterior(RutProfesor, CodSector, CodAsignatura, agnoAnteriorDocu(), anterior);
    });
}

void Form_Comprom_Docu::cmb_Periodo_Prof_Click()
{
    if (enCurso_ || cmb_Periodo_Prof->currentIndex() < 0)
        return;
    DesPeriodo = cmb_Periodo_Prof->currentText();
    if (txt_nom_asi_prof->text().isEmpty() || cmb_asig_impart->currentText().isEmpty()) {
        platform::msgBox(QStringLiteral("Faltan campos importantes por seleccionar"));
        return;
    }
    const int codigo = CodigoPeriodo(DesPeriodo, cmb_Periodo_Prof->currentIndex());
    QString falla;
    bool hecho = false;
    {
        const GuardaCorridaRend guarda(enCurso_, this);
        common::AtrapaEnVentana(this, [&] {
            Grillainicial();
            const TablaRendimiento t =
                TablaCompromisoDocente(conexionAnteriorDocu(), agnoAnteriorDocu(), CodSector, CodAsignatura, ArrCursos, codigo, &falla);
            if (!falla.isEmpty())
                return;
            DibujaTablaRend(*Grd_rendimiento, t);
            for (int c = 1; c < t.columnas(); ++c) {
                Grd_rendimiento->setColWidth(c, 1000);
                Grd_rendimiento->setColAlignment(c, Qt::AlignCenter);
            }
            hecho = true;
        });
    }
    if (!falla.isEmpty())
        platform::msgBox(falla, platform::Icon::Warning, QStringLiteral("ALERTA DE VALIDACIÓN"));
    btn_gen_reporte->setEnabled(hecho);
}

void Form_Comprom_Docu::btn_gen_reporte_Click()
{
    if (enCurso_)
        return;
    const GuardaCorridaRend guarda(enCurso_, this);
    common::AtrapaEnVentana(this, [&] {
        const Escalonado e = EscalonaProfesor(TextosGrillaRend(*Grd_rendimiento));
        if (!e.falla.isEmpty()) {
            platform::msgBox(e.falla, platform::Icon::Warning, QStringLiteral("ADVERTENCIA"));
            return;
        }
        const QString datos = EscribeEscalonado(QStringLiteral("\\KalTemp.mdb"), e.tablas);
        const QString titulo = QStringLiteral("COMPROMISO DOCENTE ");
        const ColegioRend col = LeeColegioRend(ConexionRend());
        LanzaInformeRend(titulo,
                         {FormulaRend(QStringLiteral("nombrecolegio = '"), col.nombre),
                          FormulaRend(QStringLiteral("direccioncolegio = '"), col.direccion),
                          FormulaRend(QStringLiteral("comunacolegio = '"), col.comuna), FormulaRend(QStringLiteral("titulo= '"), titulo),
                          FormulaRend(QStringLiteral("hora = '"), HoraInformeRend()),
                          FormulaRend(QStringLiteral("Nombreprofe= '"), NomProfesor),
                          FormulaRend(QStringLiteral("Subsector= '"), NomAsignatura),
                          FormulaRend(QStringLiteral("Periodo = '"), DesPeriodo)},
                         QStringLiteral("Comprom_Doc.rpt"), datos, true);
    });
}

void Form_Comprom_Docu::Btn_limpiar_Click()
{
    btn_gen_reporte->setEnabled(false);
    cmb_asig_impart->clear();
    cmb_Periodo_Prof->clear();
    subsectores_.clear();
    ArrCursos.clear();
    {
        const QSignalBlocker bloqueo(txt_nom_asi_prof);
        txt_nom_asi_prof->clear();
    }
    Grillainicial();
    BuscaProfesor = QStringLiteral("1");
    txt_nom_asi_prof->setReadOnly(false);
    txt_nom_asi_prof->setFocus();
}

}  // namespace kalmeo::reports
