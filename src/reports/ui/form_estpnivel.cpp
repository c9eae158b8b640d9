#include "reports/ui/form_estpnivel.h"

#include "common/ui/avisos.h"
#include "common/ui/cierre.h"
#include "common/ui/informes.h"
#include "menu/modos.h"
#include "platform/paths.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/grid.h"
#include "reports/informe_rendimiento.h"
#include "reports/listas_rendimiento.h"
#include "reports/prueba_nivel.h"
#include "reports/ui/grilla_rendimiento.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>

namespace kalmeo::reports {

QWidget* Form_Estpnivel::Abre(const common::OpenContext&)
{
    if (menu::modos().ModoRendimiento != QLatin1String("rendimientocurso"))
        return nullptr;
    return new Form_Estpnivel;
}

Form_Estpnivel::Form_Estpnivel(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Form_Estpnivel"));
    setWindowTitle(QStringLiteral("Estadisticas de Prueba de Nivel"));
    auto* raiz = new QVBoxLayout(this);
    Frame_Rendcurso = CreaControlRend<QGroupBox>(this, "Frame_Rendcurso");
    raiz->addWidget(Frame_Rendcurso);
    auto* fc = new QGridLayout(Frame_Rendcurso);
    auto* lp = new QGridLayout;
    Combo_agno = CreaControlRend<QComboBox>(Frame_Rendcurso, "Combo_agno");
    cmb_mod_rendcurso = CreaControlRend<QComboBox>(Frame_Rendcurso, "cmb_mod_rendcurso");
    cmb_per_rendcurso = CreaControlRend<QComboBox>(Frame_Rendcurso, "cmb_per_rendcurso");
    lst_niveles_rendcurso = CreaControlRend<QListWidget>(Frame_Rendcurso, "lst_niveles_rendcurso");
    lst_niveles_rendcurso->setSelectionMode(QAbstractItemView::MultiSelection);
    chk_todos_niveles_rendcurso =
        CreaControlRend<QCheckBox>(Frame_Rendcurso, "chk_todos_niveles_rendcurso", QStringLiteral("Todos los niveles"));
    lp->addWidget(new QLabel(QStringLiteral("Año")), 0, 0);
    lp->addWidget(Combo_agno, 0, 1);
    lp->addWidget(new QLabel(QStringLiteral("Tipo de Enseñanza")), 1, 0);
    lp->addWidget(cmb_mod_rendcurso, 1, 1);
    lp->addWidget(new QLabel(QStringLiteral("Período")), 2, 0);
    lp->addWidget(cmb_per_rendcurso, 2, 1);
    lp->addWidget(new QLabel(QStringLiteral("Niveles")), 0, 2);
    lp->addWidget(lst_niveles_rendcurso, 1, 2, 2, 1);
    lp->addWidget(chk_todos_niveles_rendcurso, 3, 2);
    fc->addLayout(lp, 0, 0);

    auto* prueba = new QGroupBox(QStringLiteral("Estadísticas de"), Frame_Rendcurso);
    Option_PN = CreaControlRend<QRadioButton>(prueba, "Option_PN", QStringLiteral("Prueba de Nivel"));
    Option_PIB = CreaControlRend<QRadioButton>(prueba, "Option_PIB", QStringLiteral("P.I.B."));
    auto* lpr = new QVBoxLayout(prueba);
    lpr->addWidget(Option_PN);
    lpr->addWidget(Option_PIB);
    Option_PN->setChecked(true);
    Option_PIB->setEnabled(false);
    auto* analisis = new QGroupBox(QStringLiteral("Informe Análisis"), Frame_Rendcurso);
    Option3 = CreaControlRend<QRadioButton>(analisis, "Option3", QStringLiteral("Por Cursos"));
    Option2 = CreaControlRend<QRadioButton>(analisis, "Option2", QStringLiteral("Por Subsector"));
    Option1 = CreaControlRend<QRadioButton>(analisis, "Option1", QStringLiteral("Prom. Generales"));
    auto* la = new QVBoxLayout(analisis);
    la->addWidget(Option3);
    la->addWidget(Option2);
    la->addWidget(Option1);
    Option1->setChecked(true);
    auto* destino = new QGroupBox(QStringLiteral("Destino"), Frame_Rendcurso);
    Opt_destino_rendcurso[1] = CreaControlRend<QRadioButton>(destino, "Opt_destino_rendcurso_1", QStringLiteral("Impresora"));
    Opt_destino_rendcurso[0] = CreaControlRend<QRadioButton>(destino, "Opt_destino_rendcurso_0", QStringLiteral("Pantalla"));
    auto* ld = new QVBoxLayout(destino);
    ld->addWidget(Opt_destino_rendcurso[1]);
    ld->addWidget(Opt_destino_rendcurso[0]);
    auto* opciones = new QHBoxLayout;
    opciones->addWidget(prueba);
    opciones->addWidget(analisis);
    opciones->addWidget(destino);
    fc->addLayout(opciones, 0, 1);
    auto* botones = new QVBoxLayout;
    Btn_limpiar_Rendcurso = CreaControlRend<QPushButton>(Frame_Rendcurso, "Btn_limpiar_Rendcurso", QStringLiteral("Limpiar"));
    Btn_gen_Rep_Rendcurso = CreaControlRend<QPushButton>(Frame_Rendcurso, "Btn_gen_Rep_Rendcurso", QStringLiteral("Generar Informe"));
    Btn_can_Rep_Rendcurso = CreaControlRend<QPushButton>(Frame_Rendcurso, "Btn_can_Rep_Rendcurso", QStringLiteral("Cancelar"));
    botones->addWidget(Btn_limpiar_Rendcurso);
    botones->addWidget(Btn_gen_Rep_Rendcurso);
    botones->addWidget(Btn_can_Rep_Rendcurso);
    fc->addLayout(botones, 0, 2);
    grd_rendcurso = CreaControlRend<platform::FlexGrid>(Frame_Rendcurso, "grd_rendcurso");
    fc->addWidget(grd_rendcurso, 1, 0, 1, 3);

    connect(cmb_mod_rendcurso, &QComboBox::activated, this, [this] { cmb_mod_rendcurso_Click(); });
    connect(lst_niveles_rendcurso, &QListWidget::itemSelectionChanged, this, [this] { lst_niveles_rendcurso_Click(); });
    connect(chk_todos_niveles_rendcurso, &QCheckBox::clicked, this, [this] { chk_todos_niveles_rendcurso_Click(); });
    connect(cmb_per_rendcurso, &QComboBox::activated, this, [this] { cmb_per_rendcurso_Click(); });
    connect(Combo_agno, &QComboBox::activated, this, [this] { cmb_per_rendcurso_Click(); });
    connect(Option_PN, &QRadioButton::clicked, this, [this] { cmb_per_rendcurso_Click(); });
    connect(Option_PIB, &QRadioButton::clicked, this, [this] { cmb_per_rendcurso_Click(); });
    connect(Btn_limpiar_Rendcurso, &QPushButton::clicked, this, [this] { Btn_limpiar_Rendcurso_Click(); });
    connect(Btn_gen_Rep_Rendcurso, &QPushButton::clicked, this, [this] { Btn_gen_Rep_Rendcurso_Click(); });
    connect(Btn_can_Rep_Rendcurso, &QPushButton::clicked, this, [this] { common::CierraVentana(this); });
    connect(Opt_destino_rendcurso[0], &QRadioButton::clicked, this, [] { common::CrystalReport().setDestination(0); });
    connect(Opt_destino_rendcurso[1], &QRadioButton::clicked, this, [] { common::CrystalReport().setDestination(1); });

    resize(791, 513);
    common::AtrapaEnVentana(this, [&] {
        auto& cn = ConexionRend();
        for (const TipoEnsenanzaLista& t : TiposEnsenanza(cn))
            cmb_mod_rendcurso->addItem(t.desEns);
        // The period's position is its number: the list goes by `num_per`.
        for (const PeriodoLista& p : LeePeriodos(cn))
            cmb_per_rendcurso->addItem(p.desPer);
        if (cmb_per_rendcurso->count() > 0)
            cmb_per_rendcurso->addItem(QStringLiteral("ANUAL"));
        QStringList annos = AnnosConCursos(cn);
        std::sort(annos.begin(), annos.end(), [](const QString& a, const QString& b) { return a.toInt() > b.toInt(); });
        Combo_agno->addItems(annos);
    });
    Combo_agno->setCurrentIndex(Combo_agno->count() > 0 ? 0 : -1);
    cmb_mod_rendcurso->setCurrentIndex(-1);
    cmb_per_rendcurso->setCurrentIndex(-1);
    Grillainicial();
    chk_todos_niveles_rendcurso->setEnabled(false);
    Opt_destino_rendcurso[0]->setChecked(true);
    common::CrystalReport().setDestination(0);
    Btn_gen_Rep_Rendcurso->setEnabled(false);
}

void Form_Estpnivel::Grillainicial()
{
    DibujaTablaRend(*grd_rendcurso, TablaPruebaNivelInicial());
    grd_rendcurso->setFixedRows(1);
    grd_rendcurso->setFixedCols(2);
    NumSubsectores = 0;
}

void Form_Estpnivel::cmb_mod_rendcurso_Click()
{
    common::AtrapaEnVentana(this, [&] {
        chk_todos_niveles_rendcurso->setEnabled(true);
        if (chk_todos_niveles_rendcurso->isChecked()) {
            chk_todos_niveles_rendcurso->setChecked(false);
            chk_todos_niveles_rendcurso_Click();
        }
        if (const auto tipo = TipoEnsenanzaDe(ConexionRend(), cmb_mod_rendcurso->currentText())) {
            const QSignalBlocker bloqueo(lst_niveles_rendcurso);
            lst_niveles_rendcurso->clear();
            for (int g = 1; g <= tipo->numGraMax; ++g)
                lst_niveles_rendcurso->addItem(QString::number(g));
        } else {
            chk_todos_niveles_rendcurso->setEnabled(false);
        }
        cmb_per_rendcurso->setCurrentIndex(-1);
        Grillainicial();
        Btn_gen_Rep_Rendcurso->setEnabled(false);
    });
}

void Form_Estpnivel::lst_niveles_rendcurso_Click()
{
    cmb_per_rendcurso->setCurrentIndex(-1);
    Btn_gen_Rep_Rendcurso->setEnabled(false);
}

void Form_Estpnivel::chk_todos_niveles_rendcurso_Click()
{
    const bool todos = chk_todos_niveles_rendcurso->isChecked();
    {
        const QSignalBlocker bloqueo(lst_niveles_rendcurso);
        for (int i = 0; i < lst_niveles_rendcurso->count(); ++i)
            lst_niveles_rendcurso->item(i)->setSelected(todos);
        if (!todos && lst_niveles_rendcurso->count() > 0)
            lst_niveles_rendcurso->setCurrentRow(0, QItemSelectionModel::NoUpdate);
    }
    lst_niveles_rendcurso_Click();
}

std::vector<bool> Form_Estpnivel::nivelesElegidos() const
{
    std::vector<bool> v;
    for (int i = 0; i < lst_niveles_rendcurso->count(); ++i)
        v.push_back(lst_niveles_rendcurso->item(i)->isSelected());
    return v;
}

void Form_Estpnivel::cmb_per_rendcurso_Click()
{
    // One load at a time: window events run while it fills the grid.
    if (enCurso_)
        return;
    QStringList niveles;
    for (int i = 0; i < lst_niveles_rendcurso->count(); ++i)
        if (lst_niveles_rendcurso->item(i)->isSelected())
            niveles << lst_niveles_rendcurso->item(i)->text();
    if (cmb_per_rendcurso->currentText().isEmpty() || cmb_mod_rendcurso->currentText().isEmpty() || niveles.isEmpty())
        return;
    const auto anno = AnnoEscrito(Combo_agno->currentText());
    if (!anno)
        return;
    Grillainicial();
    Btn_gen_Rep_Rendcurso->setEnabled(false);
    bool hecho = false;
    QString falla;
    {
        const GuardaCorridaRend guarda(enCurso_, this);
        common::AtrapaEnVentana(this, [&] {
            const ResultadoPruebaNivel r =
                CargaPruebaNivel(ConexionRend(), {*anno, cmb_mod_rendcurso->currentText(), niveles, cmb_per_rendcurso->currentText(),
                                                  cmb_per_rendcurso->currentIndex(), Option_PIB->isChecked()});
            if (!r.falla.isEmpty()) {
                falla = r.falla;
                return;
            }
            DibujaTablaRend(*grd_rendcurso, r.tabla);
            grd_rendcurso->setFixedRows(1);
            grd_rendcurso->setFixedCols(2);
            for (int k = 0; k < r.NumSubsectores; ++k) {
                grd_rendcurso->setColWidth(3 + k, 2000);
                grd_rendcurso->setColAlignment(3 + k, Qt::AlignLeft | Qt::AlignVCenter);
            }
            // The summary columns feed "Prom. Generales" and are not shown.
            for (int c = r.NumSubsectores + 3; c < r.tabla.columnas(); ++c)
                grd_rendcurso->setColWidth(c, 0);
            NumSubsectores = r.NumSubsectores;
            hecho = true;
        });
    }
    if (!falla.isEmpty())
        platform::msgBox(falla, platform::Icon::Warning, QStringLiteral("ALERTA DE VALIDACIÓN"));
    Btn_gen_Rep_Rendcurso->setEnabled(hecho);
}

void Form_Estpnivel::Btn_limpiar_Rendcurso_Click()
{
    Btn_gen_Rep_Rendcurso->setEnabled(false);
    cmb_mod_rendcurso->setCurrentIndex(-1);
    {
        const QSignalBlocker bloqueo(lst_niveles_rendcurso);
        lst_niveles_rendcurso->clear();
    }
    cmb_per_rendcurso->setCurrentIndex(-1);
    Grillainicial();
}

void Form_Estpnivel::Btn_gen_Rep_Rendcurso_Click()
{
    if (enCurso_)
        return;
    const GuardaCorridaRend guarda(enCurso_, this);
    common::AtrapaEnVentana(this, [&] {
        auto& cn = ConexionRend();
        if (Option1->isChecked()) {
            const Escalonado e = EscalonaPruebaNivel(TextosGrillaRend(*grd_rendcurso), NumSubsectores);
            if (!e.falla.isEmpty()) {
                platform::msgBox(e.falla, platform::Icon::Warning, QStringLiteral("ADVERTENCIA"));
                return;
            }
            const QString datos = EscribeEscalonado(QStringLiteral("\\KalTemp.mdb"), e.tablas);
            const QString titulo = TituloPromGenerales(Option_PIB->isChecked(), cmb_per_rendcurso->currentText(),
                                                       Combo_agno->currentText().trimmed().toInt());
            const ColegioRend col = LeeColegioRend(cn);
            LanzaInformeRend(titulo,
                             {FormulaRend(QStringLiteral("Nomcol = '"), col.nombre), FormulaRend(QStringLiteral("Dircol = '"), col.direccion),
                              FormulaRend(QStringLiteral("Comunacol = '"), col.comuna), FormulaRend(QStringLiteral("Titulo= '"), titulo),
                              FormulaRend(QStringLiteral("Hora = '"), HoraInformeRend()),
                              FormulaRend(QStringLiteral("Tipens= '"), cmb_mod_rendcurso->currentText())},
                             QStringLiteral("estpnivel.rpt"), datos, true);
            return;
        }
        const ResultadoInformePdN r = ActualizaInformePdN(cn, Combo_agno->currentText());
        if (!r.falla.isEmpty()) {
            platform::msgBox(r.falla, platform::Icon::Warning, QStringLiteral("ADVERTENCIA"));
            return;
        }
        const auto tipo = TipoEnsenanzaDe(cn, cmb_mod_rendcurso->currentText());
        LanzaInformeCampusRend(QStringLiteral("Pruebas de  Nivel - Subsetores"),
                               Option3->isChecked() ? QStringLiteral("informe_pdn_curso_graf.rpt")
                                                    : QStringLiteral("informe_pdn_subsec_graf.rpt"),
                               SeleccionInformePdN(Combo_agno->currentText(), cmb_per_rendcurso->currentIndex(),
                                                   tipo ? tipo->codEns : QString(), nivelesElegidos()));
    });
}

}  // namespace kalmeo::reports
