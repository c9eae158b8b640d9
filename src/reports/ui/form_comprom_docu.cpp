/*
 * Leads from a teacher to a printed table of the previous school year in fixed steps: teacher,
 * subject, period, report. Each step stores what the next one reads: the pick sets RutProfesor and
 * subsectores_, the subject sets CodSector, CodAsignatura and ArrCursos, and the period uses them
 * to calculate the grid. The report button is enabled once a table has been shown and goes off
 * again when the subject changes or the form is cleared. enCurso_ makes the handlers return while
 * a calculation or a report is under way.
 */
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

// Throws when there is no connection, so call it inside common::AtrapaEnVentana as the handlers
// below do. lst_nom_asi_prof_DblClick() makes the connection that the subject and period steps
// then use.
platform::Connection& conexionAnteriorDocu()
{
    if (!common::ConexionAnnoAnterior)
        throw platform::DbError(QStringLiteral("08003"), 0, QStringLiteral("No hay conexión con la base de datos del año anterior."));
    return *common::ConexionAnnoAnterior;
}

}  // namespace

Form_Comprom_Docu::Form_Comprom_Docu(QWidget* parent) : QWidget(parent), ProfesorRend(this)
{
    setObjectName(QStringLiteral("Form_Comprom_Docu"));
    setWindowTitle(QStringLiteral("Compromiso Docente"));
    BuscaProfesor = QStringLiteral("1");
    auto* raiz = new QVBoxLayout(this);
    Frame_Rendimientoprofes = CreaControlRend<QGroupBox>(this, "Frame_Rendimientoprofes");
    raiz->addWidget(Frame_Rendimientoprofes);
    auto* fp = new QGridLayout(Frame_Rendimientoprofes);
    fp->addWidget(creaSelectorProfesor(Frame_Rendimientoprofes), 0, 0, 1, 2);
    // Btn_limpiar and btn_gen_reporte are handed over to be filled in, so this call must stay
    // ahead of the connects below, which use both pointers.
    fp->addLayout(creaFilaInforme(Frame_Rendimientoprofes,
                                  {false, "Btn_limpiar", "btn_gen_reporte", QStringLiteral("Imprimir Compromiso")},
                                  Btn_limpiar, btn_gen_reporte),
                  1, 0, 1, 2);
    fp->addWidget(creaMarcoGrilla(Frame_Rendimientoprofes, QStringLiteral("Rendimiento del profesor Año Anterior"), "Frame5"),
                  2, 0, 1, 2);

    connect(cmb_Periodo_Prof, &QComboBox::activated, this, [this] { cmb_Periodo_Prof_Click(); });
    connect(btn_gen_reporte, &QPushButton::clicked, this, [this] { btn_gen_reporte_Click(); });
    connect(Btn_limpiar, &QPushButton::clicked, this, [this] { Btn_limpiar_Click(); });

    resize(736, 493);
    DibujaTablaRend(*Grd_rendimiento, TablaCompromisoDocenteCarga());
    Opt_destino[1]->setChecked(true);
    common::CrystalReport().setDestination(0);
    // There is no table to print yet; cmb_Periodo_Prof_Click() enables the button.
    btn_gen_reporte->setEnabled(false);
}

// Defined here and not in the header, where AsignaturaAnterior is only declared: destroying the
// vector subsectores_ needs the complete type.
Form_Comprom_Docu::~Form_Comprom_Docu() = default;

void Form_Comprom_Docu::Grillainicial()
{
    grillaProfesorInicial();
}

void Form_Comprom_Docu::lst_nom_asi_prof_DblClick()
{
    // The row of the list is also the index in ArrProfesores, so the bounds are checked against
    // that vector and not against the list.
    const int i = lst_nom_asi_prof->currentRow();
    if (i < 0 || i >= static_cast<int>(ArrProfesores.size()) || enCurso_)
        return;
    BuscaProfesor = QStringLiteral("0");
    RutProfesor = ArrProfesores[static_cast<size_t>(i)];
    common::AtrapaEnVentana(this, [&] { fijaProfesor(RutProfesor); });
    cmb_asig_impart->clear();
    // Emptied before connecting: if the connection fails, no subject of the teacher picked before
    // can be chosen.
    subsectores_.clear();
    // The previous year's connection is made again at each pick.
    if (!common::ConectaAnnoAnterior())
        return;
    common::AtrapaEnVentana(this, [&] {
        subsectores_ = AsignaturasProfesorAnterior(RutProfesor, agnoAnteriorDocu(), conexionAnteriorDocu(), ConexionRend());
        // Added in the order of subsectores_, because cmb_asig_impart_Click() uses the box index
        // to find the codes. Sorting or filtering the box alone would pair a name with another
        // subject's codes.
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
    // The table on screen belongs to the subject chosen before, so it may not be printed under the
    // new NomAsignatura.
    btn_gen_reporte->setEnabled(false);
    cmb_Periodo_Prof->clear();
    // A subject without courses never keeps the previous subject's.
    ArrCursos.clear();
    common::AtrapaEnVentana(this, [&] {
        auto& anterior = conexionAnteriorDocu();
        for (const PeriodoLista& p : LeePeriodos(anterior))
            cmb_Periodo_Prof->addItem(p.desPer);
        // Goes last and is left out when there are no periods: with three periods "ANUAL" has
        // index 3. The text and this index both go to CodigoPeriodo().
        if (cmb_Periodo_Prof->count() > 0)
            cmb_Periodo_Prof->addItem(QStringLiteral("ANUAL"));
        cmb_Periodo_Prof->setCurrentIndex(-1);
        CodSector = subsectores_[static_cast<size_t>(i)].codSec;
        CodAsignatura = subsectores_[static_cast<size_t>(i)].codAsi;
        // Needs the two codes just set; the period step passes the resulting courses on to
        // TablaCompromisoDocente().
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
        // The inner block ends the guard before the warning is shown and the button is set.
        const GuardaCorridaRend guarda(enCurso_, this);
        common::AtrapaEnVentana(this, [&] {
            // The grid is reset before the calculation, so a failed one leaves the initial grid
            // and not the table of another period.
            Grillainicial();
            const TablaRendimiento t =
                TablaCompromisoDocente(conexionAnteriorDocu(), agnoAnteriorDocu(), CodSector, CodAsignatura, ArrCursos, codigo, &falla);
            if (!falla.isEmpty())
                return;
            muestraTablaProfesor(t);
            // Reached when the table has been calculated without a message in falla and is on
            // screen; otherwise hecho stays false and the report button is switched off.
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
    common::AtrapaEnVentana(this, [&] { imprimeProfesor(QStringLiteral("COMPROMISO DOCENTE "), QStringLiteral("Comprom_Doc.rpt")); });
}

// Goes back to the first step. RutProfesor and the subject codes keep their values, but with the
// subject and period boxes empty a new pick has to replace them before they are used.
void Form_Comprom_Docu::Btn_limpiar_Click()
{
    btn_gen_reporte->setEnabled(false);
    cmb_asig_impart->clear();
    cmb_Periodo_Prof->clear();
    subsectores_.clear();
    ArrCursos.clear();
    {
        // Emptying the name is not typing, so its signals are held back while the rest of the form
        // is still being reset.
        const QSignalBlocker bloqueo(txt_nom_asi_prof);
        txt_nom_asi_prof->clear();
    }
    Grillainicial();
    BuscaProfesor = QStringLiteral("1");
    txt_nom_asi_prof->setReadOnly(false);
    txt_nom_asi_prof->setFocus();
}

}  // namespace kalmeo::reports
