/*
 * Moves a student to another course in three steps: search by surname, pick from the grid, choose
 * course and date. Each step unlocks the next one's controls: the double-click fills elegido_ and
 * the offered courses, choosing a course sets the earliest date and opens the picker, and
 * accepting sends it all to CambiaCurso. The grid rows mirror resultados_ and the combo entries
 * mirror ofrecidos_, position by position, so each list and its widget must change together.
 * armada_ is false while a student is picked, which keeps Busca from replacing the results under
 * him; btn_otroalumno_Click returns everything to the start.
 */
#include "students/enrolment/ui/frm_cam_cur.h"

#include "common/login_state.h"
#include "common/lookups.h"
#include "common/rut.h"
#include "common/ui/caja_busqueda.h"
#include "platform/ui/date_box.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/grid.h"
#include "students/admissions/ui/ficha_ui.h"
#include "students/enrolment/panel_matricula.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kalmeo::students {

namespace {

// Six columns in the order the cell function in Busca fills them, from 0 for the RUN to 5 for the
// letter; a change in one needs the same change in the other.
const QString kCabeceraCambio = QStringLiteral(
    "R.U.N          |Apellido Paterno  |Apellido Materno  |Nombres                              |Nivel |Letra");

}  // namespace

frm_cam_cur::frm_cam_cur(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frm_cam_cur"));
    setWindowTitle(QStringLiteral("Cambio de Curso"));
    cmb_agno = crea<QComboBox>(this, "cmb_agno");
    txt_ape_cur = crea<QLineEdit>(this, "txt_ape_cur");
    Mayusculas(txt_ape_cur);
    chk_busqaprox_camcur = crea<QCheckBox>(this, "chk_busqaprox_camcur", QStringLiteral("Buscar por frase"));
    Grd_cambiocurso = crea<platform::FlexGrid>(this, "Grd_cambiocurso");
    txt_rut_cur = crea<QLineEdit>(this, "txt_rut_cur");
    txt_dig_cur = crea<QLineEdit>(this, "txt_dig_cur");
    txt_mod_alu = crea<QLineEdit>(this, "txt_mod_alu");
    txt_cur_alu = crea<QLineEdit>(this, "txt_cur_alu");
    for (QLineEdit* e : {txt_rut_cur, txt_dig_cur, txt_mod_alu, txt_cur_alu}) {
        e->setReadOnly(true);
        e->setEnabled(false);
    }
    txt_dig_cur->setMaximumWidth(30);
    cmb_nue_cur = crea<QComboBox>(this, "cmb_nue_cur");
    cmb_nue_cur->setEnabled(false);
    dtp_fec_cur = crea<platform::DateBox>(this, "dtp_fec_cur");
    dtp_fec_cur->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    dtp_fec_cur->setCalendarPopup(true);
    dtp_fec_cur->setMaximumDate(QDate(2100, 12, 31));
    dtp_fec_cur->setDate(QDate::currentDate());
    dtp_fec_cur->setEnabled(false);
    Btn_Ace_cur = crea<QPushButton>(this, "Btn_Ace_cur", QStringLiteral("Aceptar"));
    btn_otroalumno = crea<QPushButton>(this, "btn_otroalumno", QStringLiteral("Otro alumno"));
    Btn_can_cur = crea<QPushButton>(this, "Btn_can_cur", QStringLiteral("Cancelar"));
    Btn_Ace_cur->setEnabled(false);
    btn_otroalumno->setEnabled(false);

    // Offers the working year and the next: with 2024 in the login state, the box lists 2024 and
    // 2025.
    const int actual = common::loginState().AnnoActual.toInt();
    cmb_agno->addItems({QString::number(actual), QString::number(actual + 1)});
    // Has to run before the width is measured below, since it is what gives the grid its columns.
    limpiaGrilla();
    // The window opens showing every column of the pupils found, the names whole.
    Grd_cambiocurso->setMinimumWidth(Grd_cambiocurso->widthShowingAllColumns());

    auto* marcoGrilla = crea<QGroupBox>(this, "Frame_grilla");
    (new QVBoxLayout(marcoGrilla))->addWidget(Grd_cambiocurso);
    auto* marco = crea<QGroupBox>(this, "fra_cam_cur", QStringLiteral("Cambio de Curso"));
    // The controls were created as children of the window; adding them to a group box's layout
    // makes Qt reparent them to that box.
    auto* f = new QFormLayout(marco);
    f->addRow(QStringLiteral("Año de Trabajo"), cmb_agno);
    auto* busca = new QHBoxLayout;
    busca->addWidget(txt_ape_cur);
    busca->addWidget(chk_busqaprox_camcur);
    f->addRow(QStringLiteral("Apellido"), busca);
    auto* run = new QHBoxLayout;
    run->addWidget(txt_rut_cur);
    run->addWidget(new QLabel(QStringLiteral("-"), marco));
    run->addWidget(txt_dig_cur);
    f->addRow(QStringLiteral("Run"), run);
    f->addRow(QStringLiteral("Modalidad"), txt_mod_alu);
    f->addRow(QStringLiteral("Curso"), txt_cur_alu);
    f->addRow(QStringLiteral("Nuevo Curso"), cmb_nue_cur);
    f->addRow(QStringLiteral("Fecha de Cambio"), dtp_fec_cur);
    auto* botones = new QHBoxLayout;
    botones->addWidget(Btn_Ace_cur);
    botones->addWidget(btn_otroalumno);
    botones->addWidget(Btn_can_cur);
    auto* v = new QVBoxLayout(this);
    v->addWidget(marcoGrilla, 1);
    v->addWidget(marco);
    v->addLayout(botones);

    busqueda_ = new common::CajaBusqueda(txt_ape_cur, {.mayusculas = true, .buscaVacio = true, .pausaMs = 0});
    // Unticked, the grid follows the typing. Ticked, typed text waits for Enter, and only blank
    // text passes at once, which empties the grid. The tick decides when the search runs; Busca
    // gets the same arguments either way.
    connect(busqueda_, &common::CajaBusqueda::buscar, this, [this](const QString& texto) {
        if (!chk_busqaprox_camcur->isChecked() || texto.trimmed().isEmpty())
            Busca(texto);
    });
    connect(txt_ape_cur, &QLineEdit::returnPressed, this, [this] {
        if (chk_busqaprox_camcur->isChecked())
            Busca(txt_ape_cur->text());
    });
    connect(cmb_agno, &QComboBox::activated, this, [this] {
        if (!chk_busqaprox_camcur->isChecked())
            Busca(txt_ape_cur->text());
    });
    connect(chk_busqaprox_camcur, &QCheckBox::clicked, this, [this] {
        if (txt_ape_cur->isEnabled() && !txt_ape_cur->isReadOnly())
            txt_ape_cur->setFocus();
    });
    connect(Grd_cambiocurso, &platform::FlexGrid::cellDoubleClicked, this, [this] { Grd_cambiocurso_DblClick(); });
    // activated fires only on a choice by the user, so refilling the combo or setting its index
    // from code does not run the date query.
    connect(cmb_nue_cur, &QComboBox::activated, this, [this] { cmb_nue_cur_Click(); });
    connect(Btn_Ace_cur, &QPushButton::clicked, this, [this] { Btn_Ace_cur_Click(); });
    connect(btn_otroalumno, &QPushButton::clicked, this, [this] { btn_otroalumno_Click(); });
    connect(Btn_can_cur, &QPushButton::clicked, this, &QWidget::close);
    resize(760, 560);
}

int frm_cam_cur::anno() const
{
    return cmb_agno->currentText().toInt();
}

void frm_cam_cur::limpiaGrilla()
{
    // One heading row plus one blank row. The blank row has no entry in resultados_, which is why
    // the double-click handler checks the list before indexing it.
    Grd_cambiocurso->setRows(2);
    Grd_cambiocurso->clear();
    Grd_cambiocurso->setFormatString(kCabeceraCambio);
    Grd_cambiocurso->setFixedRows(1);
    Grd_cambiocurso->setFixedCols(0);
    resultados_.clear();
}

void frm_cam_cur::Busca(const QString& texto)
{
    // Nothing is searched or cleared while a student is picked.
    if (!armada_)
        return;
    // Old results go before the blank test, so an emptied box leaves an empty grid, as does a
    // search that finds nobody.
    limpiaGrilla();
    if (texto.trimmed().isEmpty())
        return;
    Atrapa(this, [&] {
        resultados_ = BuscaAlumnosCambio(anno(), texto, common::mainConnection());
        if (resultados_.empty())
            return;
        Grd_cambiocurso->setRows(static_cast<int>(resultados_.size()) + 1);
        // The cell function counts fila from 0 at the first data row, so grid row 3 is filled from
        // resultados_[2].
        Grd_cambiocurso->fillRows(1, static_cast<int>(resultados_.size()), [this](int fila, int col) {
            const AlumnoCambio& a = resultados_[fila];
            switch (col) {
            case 0: return a.ciAlu;
            case 1: return a.apePat;
            case 2: return a.apeMat;
            case 3: return a.nombres;
            case 4: return QString::number(a.numGra);
            default: return a.letCur;
            }
        });
    });
}

void frm_cam_cur::Grd_cambiocurso_DblClick()
{
    const int fila = Grd_cambiocurso->row();
    // Row 0 is the heading: with three results only rows 1 to 3 are accepted.
    if (resultados_.empty() || fila < 1 || fila > static_cast<int>(resultados_.size()))
        return;
    Atrapa(this, [&] {
        const AlumnoCambio a = resultados_[fila - 1];
        // Both queries run before any member or control changes, so an exception in either leaves
        // the previous choice whole.
        const std::vector<CursoOfrecido> ofrecidos = CursosOfrecidos(a, anno(), common::mainConnection());
        const QString modalidad = DescripcionEnsenanza(a.codEns, common::mainConnection());
        elegido_ = a;
        armada_ = false;
        // The name is written by code, not typed; the silence keeps it from counting as a new
        // search.
        busqueda_->setSilencio(true);
        txt_ape_cur->setText(a.nombreCompleto());
        busqueda_->setSilencio(false);
        txt_rut_cur->setText(common::RutSinDigito(a.ciAlu));
        txt_dig_cur->setText(common::DigitoDeRut(a.ciAlu));
        txt_mod_alu->setText(modalidad);
        txt_cur_alu->setText(QString::number(a.numGra) + QLatin1Char(' ') + a.letCur);
        ofrecidos_ = ofrecidos;
        cmb_nue_cur->clear();
        for (const CursoOfrecido& o : ofrecidos_)
            cmb_nue_cur->addItem(o.texto());
        // Qt selects the first entry added to an empty combo. Going back to -1 forces a deliberate
        // choice and lets acceptance tell that none was made.
        cmb_nue_cur->setCurrentIndex(-1);
        txt_ape_cur->setReadOnly(true);
        // The year of every statement is the one the student was picked in.
        cmb_agno->setEnabled(false);
        cmb_nue_cur->setEnabled(true);
        cmb_nue_cur->setFocus();
        // Double-clicking another row while a student is picked also comes through here, so the
        // picker closes until a course is chosen and the earliest date is worked out for the new
        // student.
        dtp_fec_cur->setEnabled(false);
        Btn_Ace_cur->setEnabled(true);
        btn_otroalumno->setEnabled(true);
    });
}

void frm_cam_cur::cmb_nue_cur_Click()
{
    if (!elegido_)
        return;
    Atrapa(this, [&] {
        // An invalid result means there is no floor to apply. Qt ignores an invalid minimum date,
        // which would leave an earlier floor in force, so 1900 is set in its place.
        const QDate minima = FechaMinimaCambio(*elegido_, anno(), common::mainConnection());
        // A later date in the picker stays as it is; an earlier one moves up to the floor.
        dtp_fec_cur->setMinimumDate(minima.isValid() ? minima : QDate(1900, 1, 1));
        dtp_fec_cur->setEnabled(true);
    });
}

void frm_cam_cur::Btn_Ace_cur_Click()
{
    if (!elegido_)
        return;
    SolicitudCambio s;
    s.alumno = *elegido_;
    s.agno = anno();
    const int i = cmb_nue_cur->currentIndex();
    // With no course chosen the index is -1 and s.nuevo keeps its default value.
    if (i >= 0 && i < static_cast<int>(ofrecidos_.size()))
        s.nuevo = ofrecidos_[i];
    // A disabled picker means no course has been chosen for this student yet; the null date says
    // so, instead of passing off the date on display as his choice.
    s.fecha = dtp_fec_cur->isEnabled() ? dtp_fec_cur->date() : QDate();
    Atrapa(this, [&] {
        const ResultadoCambioCurso r = CambiaCurso(s, common::mainConnection());
        platform::dialogs().message(r.mensaje);
        switch (r.fin) {
        // Whether the move was made or the student is no longer there, the choice is spent, so the
        // form goes back to searching.
        case ResultadoCambioCurso::Fin::Hecho:
        case ResultadoCambioCurso::Fin::YaNoEsta:
            btn_otroalumno_Click();
            break;
        case ResultadoCambioCurso::Fin::FaltanCampos:
            cmb_nue_cur->setEnabled(true);
            cmb_nue_cur->setFocus();
            break;
        // The student, course and date stay on screen, so another date can be tried straight away.
        case ResultadoCambioCurso::Fin::MismoDia:
            break;
        }
    });
}

void frm_cam_cur::btn_otroalumno_Click()
{
    // Keeps the clearing of the surname box from being taken as a search for blank text.
    busqueda_->setSilencio(true);
    for (QLineEdit* e : {txt_ape_cur, txt_rut_cur, txt_dig_cur, txt_mod_alu, txt_cur_alu})
        e->clear();
    busqueda_->setSilencio(false);
    cmb_nue_cur->clear();
    ofrecidos_.clear();
    elegido_.reset();
    txt_ape_cur->setReadOnly(false);
    txt_ape_cur->setEnabled(true);
    cmb_nue_cur->setEnabled(false);
    cmb_agno->setEnabled(true);
    // The minimum goes first: were the old floor later than today, Qt would hold setDate to that
    // floor. setDate is still needed, because lowering or raising the minimum does not bring back
    // a later date.
    dtp_fec_cur->setMinimumDate(QDate::currentDate());
    dtp_fec_cur->setDate(QDate::currentDate());
    dtp_fec_cur->setEnabled(false);
    Btn_Ace_cur->setEnabled(false);
    btn_otroalumno->setEnabled(false);
    txt_ape_cur->setFocus();
    limpiaGrilla();
    // Searching works again only from here, with the choice dropped and the grid empty.
    armada_ = true;
}

}  // namespace kalmeo::students
