/*
 * Builds the level-test statistics window, loads its grid and launches its reports. The
 * constructor lays out the controls, fills the selectors from the database and leaves the teaching
 * type and period unchosen. A complete choice then runs the load, which redraws the grid and
 * records in NumSubsectores how many of its columns are subjects. The general-averages report is
 * made from that grid and that count, so the two must change together; the course and subject
 * reports work from data updated for the year instead. The load and the report share the flag
 * enCurso_, so neither starts while the other is running.
 */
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
    // In any other mode no window is built and the caller gets null.
    if (menu::modos().ModoRendimiento != QLatin1String("rendimientocurso"))
        return nullptr;
    return new Form_Estpnivel;
}

Form_Estpnivel::Form_Estpnivel(QWidget* parent) : QWidget(parent), CursosRend(this, MarcaNiveles::Seleccion)
{
    setObjectName(QStringLiteral("Form_Estpnivel"));
    setWindowTitle(QStringLiteral("Estadisticas de Prueba de Nivel"));
    auto* raiz = new QVBoxLayout(this);
    Frame_Rendcurso = CreaControlRend<QGroupBox>(this, "Frame_Rendcurso");
    raiz->addWidget(Frame_Rendcurso);
    auto* fc = new QGridLayout(Frame_Rendcurso);
    Combo_agno = CreaControlRend<QComboBox>(Frame_Rendcurso, "Combo_agno");
    fc->addLayout(creaParametros(Frame_Rendcurso, Combo_agno), 0, 0);

    // Radio buttons exclude one another among siblings of the same parent, so the two group boxes
    // keep the test kind and the report kind as independent choices.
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
    auto* opciones = new QHBoxLayout;
    opciones->addWidget(prueba);
    opciones->addWidget(analisis);
    opciones->addWidget(creaDestino(Frame_Rendcurso, true));
    fc->addLayout(opciones, 0, 1);
    fc->addLayout(creaBotones(Frame_Rendcurso), 0, 2);
    grd_rendcurso = CreaControlRend<platform::FlexGrid>(Frame_Rendcurso, "grd_rendcurso");
    fc->addWidget(grd_rendcurso, 1, 0, 1, 3);

    conectaCursos();
    // These signals come from user actions, not from setCurrentIndex, so the preselection further
    // down does not start a load through them.
    connect(Combo_agno, &QComboBox::activated, this, [this] { cmb_per_rendcurso_Click(); });
    connect(Option_PN, &QRadioButton::clicked, this, [this] { cmb_per_rendcurso_Click(); });
    connect(Option_PIB, &QRadioButton::clicked, this, [this] { cmb_per_rendcurso_Click(); });

    resize(791, 513);
    common::AtrapaEnVentana(this, [&] {
        auto& cn = ConexionRend();
        for (const TipoEnsenanzaLista& t : TiposEnsenanza(cn))
            cmb_mod_rendcurso->addItem(t.desEns);
        // The period's position is its number: the list goes by `num_per`.
        for (const PeriodoLista& p : LeePeriodos(cn))
            cmb_per_rendcurso->addItem(p.desPer);
        // "ANUAL" goes after the real periods, so its index equals their number: with three
        // periods at 0 to 2 it sits at 3. With no periods it is left out and the list stays empty.
        if (cmb_per_rendcurso->count() > 0)
            cmb_per_rendcurso->addItem(QStringLiteral("ANUAL"));
        QStringList annos = AnnosConCursos(cn);
        // Compares the years as numbers, largest first, so that index 0, selected below, is the
        // latest year.
        std::sort(annos.begin(), annos.end(), [](const QString& a, const QString& b) { return a.toInt() > b.toInt(); });
        Combo_agno->addItems(annos);
    });
    Combo_agno->setCurrentIndex(Combo_agno->count() > 0 ? 0 : -1);
    // Filling an empty combo box selects its first item. Going back to -1 leaves the text empty,
    // which the load takes as an incomplete choice.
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
    // Reset with the table, since the report reads the grid's columns by this count.
    NumSubsectores = 0;
}

void Form_Estpnivel::vaciaGrillaCursos()
{
    Grillainicial();
}

// Gives one flag per row of the level list, unselected rows included, so a flag's position is the
// row's. With three levels and only the second selected the result is {false, true, false}.
std::vector<bool> Form_Estpnivel::nivelesMarcados() const
{
    std::vector<bool> v;
    for (int i = 0; i < lst_niveles_rendcurso->count(); ++i)
        v.push_back(lst_niveles_rendcurso->item(i)->isSelected());
    return v;
}

// An incomplete choice or an unusable year returns before anything is touched, so the previous
// grid and button state remain. Past those checks the grid is emptied first, and a failed load
// therefore cannot leave old figures under the new selection.
void Form_Estpnivel::cmb_per_rendcurso_Click()
{
    // One load at a time: window events run while it fills the grid.
    if (enCurso_)
        return;
    const QStringList niveles = nivelesElegidos();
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
        // The inner block limits the guard's life to the load; the failure text is kept outside so
        // that its message appears after the guard is gone.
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
            // Subject columns start at index 3. With four subjects, columns 3 to 6 are widened
            // here and those from 7 on get width 0 below; their text stays in the grid, where the
            // report reads it.
            for (int k = 0; k < r.NumSubsectores; ++k) {
                grd_rendcurso->setColWidth(3 + k, 2000);
                grd_rendcurso->setColAlignment(3 + k, Qt::AlignLeft | Qt::AlignVCenter);
            }
            // The summary columns feed "Prom. Generales" and are not shown.
            for (int c = r.NumSubsectores + 3; c < r.tabla.columnas(); ++c)
                grd_rendcurso->setColWidth(c, 0);
            NumSubsectores = r.NumSubsectores;
            // Set as the last step, so leaving early keeps it false and the report button
            // disabled.
            hecho = true;
        });
    }
    if (!falla.isEmpty())
        platform::msgBox(falla, platform::Icon::Warning, QStringLiteral("ALERTA DE VALIDACIÓN"));
    Btn_gen_Rep_Rendcurso->setEnabled(hecho);
}

void Form_Estpnivel::Btn_gen_Rep_Rendcurso_Click()
{
    if (enCurso_)
        return;
    const GuardaCorridaRend guarda(enCurso_, this);
    common::AtrapaEnVentana(this, [&] {
        auto& cn = ConexionRend();
        if (Option1->isChecked()) {
            // Works on the grid's texts as last loaded, hidden columns included, rather than
            // querying the figures again.
            const Escalonado e = EscalonaPruebaNivel(TextosGrillaRend(*grd_rendcurso), NumSubsectores);
            if (!e.falla.isEmpty()) {
                platform::msgBox(e.falla, platform::Icon::Warning, QStringLiteral("ADVERTENCIA"));
                return;
            }
            // The result is passed to the report launch as its data source, so the tables have to
            // be written first.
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
            // Leaves only the lambda, skipping the course and subject route below.
            return;
        }
        // Runs before the launch because the report is chosen from the year's updated data; a
        // failure here stops it.
        const ResultadoInformePdN r = ActualizaInformePdN(cn, Combo_agno->currentText());
        if (!r.falla.isEmpty()) {
            platform::msgBox(r.falla, platform::Icon::Warning, QStringLiteral("ADVERTENCIA"));
            return;
        }
        const auto tipo = TipoEnsenanzaDe(cn, cmb_mod_rendcurso->currentText());
        // Option1 was dealt with above, so an unchecked Option3 means "Por Subsector". The
        // selection uses the period's index, not its text, and an empty teaching code when the
        // type is not found.
        LanzaInformeCampusRend(QStringLiteral("Pruebas de  Nivel - Subsetores"),
                               Option3->isChecked() ? QStringLiteral("informe_pdn_curso_graf.rpt")
                                                    : QStringLiteral("informe_pdn_subsec_graf.rpt"),
                               SeleccionInformePdN(Combo_agno->currentText(), cmb_per_rendcurso->currentIndex(),
                                                   tipo ? tipo->codEns : QString(), nivelesMarcados()));
    });
}

}  // namespace kalmeo::reports
