/*
 * Lets the user pick a period, year, type of teaching, grade, sector and subject, and exports the
 * students by achievement band to a sheet. The shared selector block reports a chosen grade or
 * course letter, which refills the sector list; choosing a sector then fills the subject list. The
 * export button takes the texts on screen, validates them, turns names into codes, builds a query
 * and passes the rows read to the sheet writer. Each list depends on the one before it, so picking
 * a grade or a letter also empties the subjects.
 */
#include "reports/ui/form_consolidado_calificaciones.h"

#include "common/login_state.h"
#include "common/lookups.h"
#include "common/ui/avisos.h"
#include "common/ui/cierre.h"
#include "platform/ui/dialogs.h"
#include "reports/ui/form_promedios_cuartos_medios.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kalmeo::reports {

Form_Consolidado_Calificaciones::Form_Consolidado_Calificaciones(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Form_Consolidado_Calificaciones"));
    setWindowTitle(QStringLiteral("Consolidado Calificaciones"));
    selectores = new BloqueSelectores(VentanaNotas::Consolidado, this);
    auto* asignatura = new QGroupBox(QStringLiteral("Asignatura"), this);
    Cmb_Sector = new QComboBox(asignatura);
    Cmb_Sector->setObjectName(QStringLiteral("Cmb_Sector"));
    Cmb_Asi = new QComboBox(asignatura);
    Cmb_Asi->setObjectName(QStringLiteral("Cmb_Asi"));
    auto* fa = new QGridLayout(asignatura);
    fa->addWidget(new QLabel(QStringLiteral("Sector"), asignatura), 0, 0);
    fa->addWidget(Cmb_Sector, 1, 0);
    fa->addWidget(new QLabel(QStringLiteral("Subsector"), asignatura), 0, 1);
    fa->addWidget(Cmb_Asi, 1, 1);
    Command2 = new QPushButton(QStringLiteral("Exportar Excel"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    cmd_salir = new QPushButton(QStringLiteral("Salir"), this);
    cmd_salir->setObjectName(QStringLiteral("cmd_salir"));
    auto* botones = new QHBoxLayout;
    botones->addWidget(Command2);
    botones->addStretch();
    botones->addWidget(cmd_salir);
    auto* todo = new QVBoxLayout(this);
    todo->addWidget(selectores);
    todo->addWidget(asignatura);
    todo->addLayout(botones);

    connect(selectores, &BloqueSelectores::gradoElegido, this, [this] { common::AtrapaEnVentana(this, [this] { Cmb_Grado_Click(); }); });
    connect(selectores, &BloqueSelectores::letraElegida, this, [this] { common::AtrapaEnVentana(this, [this] { Cmb_Let_Cur_Click(); }); });
    // activated is sent for a choice made by the user, not for clear() or setCurrentIndex(), so
    // refilling the sectors in llenaSectores does not run Cmb_Sector_Click.
    connect(Cmb_Sector, &QComboBox::activated, this, [this] { common::AtrapaEnVentana(this, [this] { Cmb_Sector_Click(); }); });
    connect(Command2, &QPushButton::clicked, this, [this] { common::AtrapaEnVentana(this, [this] { Command2_Click(); }); });
    connect(cmd_salir, &QPushButton::clicked, this, [this] { common::CierraVentana(this); });
    // Loading comes last, so that a signal sent by the selector block while it fills finds its
    // handler connected and both subject combos already created.
    common::AtrapaEnVentana(this, [this] { selectores->Carga(); });
}

// Replaces the sector list. An empty vector leaves it blank, which is what the callers pass when
// no valid year is chosen.
void Form_Consolidado_Calificaciones::llenaSectores(const std::vector<EntradaSector>& sectores)
{
    Cmb_Sector->clear();
    for (const EntradaSector& s : sectores)
        Cmb_Sector->addItem(s.nombre, QStringLiteral("S") + s.codigo);
    // Qt makes the first entry added to an empty combo the current one. Going back to -1 forces a
    // real choice, and Command2_Click reads a negative index as "no sector".
    Cmb_Sector->setCurrentIndex(-1);
}

void Form_Consolidado_Calificaciones::Cmb_Grado_Click()
{
    const std::optional<int> anno = selectores->anno();
    // These are the sectors of the whole grade. Once a letter is picked, Cmb_Let_Cur_Click
    // replaces them with those of that one course, and there the user's role takes part in the
    // query.
    llenaSectores(anno ? SectoresGrado(selectores->CodEnsActual, selectores->Cmb_Grado->currentText().toInt(), *anno,
                                       common::mainConnection())
                       : std::vector<EntradaSector>{});
    Cmb_Asi->clear();
}

void Form_Consolidado_Calificaciones::Cmb_Let_Cur_Click()
{
    if (selectores->Cmb_Let_Cur->currentText().isEmpty())
        return;
    auto& cn = common::mainConnection();
    const common::LoginState& login = common::loginState();
    const std::optional<int> anno = selectores->anno();
    Cmb_Asi->clear();
    llenaSectores(anno ? SectoresCurso(leeRolSelectores(login.UsuarioActual, login.CargoUsuario, cn), selectores->CodEnsActual,
                                       selectores->Cmb_Grado->currentText().toInt(), selectores->Cmb_Let_Cur->currentText(),
                                       *anno, cn)
                       : std::vector<EntradaSector>{});
}

void Form_Consolidado_Calificaciones::Cmb_Sector_Click()
{
    // The year is dereferenced further down, so a missing one has to end the call here.
    if (selectores->Cmb_Cod_ens->currentText().isEmpty() || !selectores->anno())
        return;
    auto& cn = common::mainConnection();
    const common::LoginState& login = common::loginState();
    Cmb_Asi->clear();
    // The entry's data loses its first character to give the code: "S12" becomes "12". After
    // addItems the first subject is already current, unlike in the sector list, which starts with
    // none.
    Cmb_Asi->addItems(AsignaturasSector(leeRolSelectores(login.UsuarioActual, login.CargoUsuario, cn), selectores->CodEnsActual,
                                        selectores->Cmb_Grado->currentText().toInt(),
                                        Cmb_Sector->currentData().toString().mid(1).trimmed(), *selectores->anno(), cn));
    Cmb_Asi->setEnabled(true);
}

void Form_Consolidado_Calificaciones::Command2_Click()
{
    // One copy of the texts serves both the validation and the lookups below, so what was checked
    // is what is exported.
    const EleccionConsolidado e{selectores->Cmd_Per->currentText(), selectores->cb_agno->currentText(),
                                selectores->Cmb_Cod_ens->currentText(), selectores->Cmb_Grado->currentText(),
                                Cmb_Sector->currentIndex() < 0 ? QString() : Cmb_Sector->currentData().toString().mid(1).trimmed(),
                                Cmb_Asi->currentText()};
    if (const std::optional<QString> error = ValidaConsolidado(e)) {
        platform::msgBox(*error, platform::Icon::Information);
        return;
    }
    auto& cn = common::mainConnection();
    const QString codEns = codigoEnsenanza(e.descripcionEnsenanza, cn);
    // The subject's name is not enough to find its code: sector, type of teaching and grade take
    // part in the match too.
    const QString codAsi = common::TraeDato(QStringLiteral("subsectores"), QStringLiteral("cod_asi"),
                                            QStringLiteral("cod_sec = ? AND Nom_Asi = ? AND cod_ens = ? AND num_gra = ?"),
                                            {e.codSec, e.asignatura, codEns, e.grado.toInt()}, cn);
    // The year is unwrapped without a test, so this must stay after ValidaConsolidado. Without a
    // statement there is nothing to run and the click ends here.
    const std::optional<SentenciaBandas> s =
        ArmaSentenciaBandas(e.periodo, *annoDeTexto(e.anno), codEns, e.grado.toInt(), e.codSec, codAsi);
    if (s)
        exporta_excel_consolidado(*s);
}

bool Form_Consolidado_Calificaciones::exporta_excel_consolidado(const SentenciaBandas& sentencia)
{
    const std::vector<FilaConsolidado> filas = LeeFilasConsolidado(sentencia, common::mainConnection());
    if (filas.empty()) {
        platform::msgBox(QStringLiteral("No hay cursos con notas de esa asignatura en el período elegido."),
                         platform::Icon::Information);
        return false;
    }
    EntregaHoja(HojaConsolidado(filas, Cmb_Asi->currentText(), selectores->Cmd_Per->currentText()),
                QStringLiteral("Consolidado Calificaciones"));
    return true;
}

}  // namespace kalmeo::reports
