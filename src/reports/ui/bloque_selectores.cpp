/*
 * Chains the year, teaching type, grade, letter and period boxes so that a choice fills or enables
 * the next one. Carga() loads the campus code, periods, role and teaching types; then the click
 * handlers take over, Cmb_Cod_ens_Click() storing in CodEnsActual the code Cmb_Grado_Click() needs
 * for the letters. The window's profile decides when the period box opens and when grillaVaciada
 * is emitted. The block holds no grid itself: its owner listens to the signals and reads anno(),
 * columnaPeriodo() and codigoCampus().
 */
#include "reports/ui/bloque_selectores.h"

#include "common/login_state.h"
#include "common/lookups.h"
#include "platform/ui/dialogs.h"

#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

namespace kalmeo::reports {

namespace {

QComboBox* comboSelector(QWidget* padre, const char* nombre, bool editable)
{
    auto* c = new QComboBox(padre);
    c->setObjectName(QString::fromLatin1(nombre));
    c->setEditable(editable);
    return c;
}

}  // namespace

BloqueSelectores::BloqueSelectores(VentanaNotas ventana, QWidget* parent)
    : QWidget(parent), perfil_(perfilSelectores(ventana))
{
    // Must stay editable: lineEdit(), connected below, is null for a box that is not.
    cb_agno = comboSelector(this, "cb_agno", true);
    Cmd_Per = comboSelector(this, "Cmd_Per", false);
    FrameCurso = new QGroupBox(QStringLiteral("Curso"), this);
    FrameCurso->setObjectName(QStringLiteral("FrameCurso"));
    Cmb_Cod_ens = comboSelector(FrameCurso, "Cmb_Cod_ens", false);
    Cmb_Grado = comboSelector(FrameCurso, "Cmb_Grado", false);
    Cmb_Let_Cur = comboSelector(FrameCurso, "Cmb_Let_Cur", false);
    Cmd_Per->setEnabled(false);
    Cmb_Grado->setEnabled(false);
    Cmb_Let_Cur->setEnabled(false);

    auto* curso = new QGridLayout(FrameCurso);
    curso->addWidget(new QLabel(QStringLiteral("Tipo de enseñanza"), FrameCurso), 0, 0);
    curso->addWidget(Cmb_Cod_ens, 1, 0);
    curso->addWidget(new QLabel(QStringLiteral("Grado"), FrameCurso), 0, 1);
    curso->addWidget(Cmb_Grado, 1, 1);
    curso->addWidget(new QLabel(QStringLiteral("Letra Curso"), FrameCurso), 0, 2);
    curso->addWidget(Cmb_Let_Cur, 1, 2);
    auto* todo = new QGridLayout(this);
    todo->setContentsMargins(0, 0, 0, 0);
    todo->addWidget(new QLabel(QStringLiteral("Año"), this), 0, 0);
    todo->addWidget(cb_agno, 1, 0);
    todo->addWidget(new QLabel(QStringLiteral("Periodo"), this), 0, 1);
    todo->addWidget(Cmd_Per, 1, 1);
    todo->addWidget(FrameCurso, 2, 0, 1, 2);

    // activated is emitted for a user's choice, not for setCurrentIndex() or clear(), so the
    // handlers can refill other boxes without setting each other off.
    connect(cb_agno, &QComboBox::activated, this, [this] { cb_agno_Click(); });
    // The year box ends its editing whenever it loses focus (a build disables the block, a click
    // elsewhere): only a year other than the one the periods were listed for starts over.
    connect(cb_agno->lineEdit(), &QLineEdit::editingFinished, this, [this] {
        // Text that gives no year also differs from annoPeriodos_, so it reaches the warning. With
        // periods listed for 2024, leaving the box at 2024 does nothing and at 2023 lists them
        // again.
        if (anno() != annoPeriodos_)
            cb_agno_Click();
    });
    connect(Cmb_Cod_ens, &QComboBox::activated, this, [this] { Cmb_Cod_ens_Click(); });
    connect(Cmb_Grado, &QComboBox::activated, this, [this] { Cmb_Grado_Click(); });
    connect(Cmb_Let_Cur, &QComboBox::activated, this, [this] { Cmb_Let_Cur_Click(); });
    connect(Cmd_Per, &QComboBox::activated, this, [this] { emit periodoElegido(); });
}

// The order matters: the year is selected first because llenaPeriodos() reads it through anno(),
// campus_ must be known before the periods and rol_ before the types. Years and types are appended
// without clearing, so a second call would list them twice.
void BloqueSelectores::Carga()
{
    auto& cn = common::mainConnection();
    const common::LoginState& login = common::loginState();
    const int actual = QDate::currentDate().year();
    {
        const QSignalBlocker bloqueo(cb_agno);
        cb_agno->addItems(llena_combo_anno(actual));
        // The entry itself, not only its text: a box showing one year over another entry counts
        // as a changed year when it loses focus.
        const int i = cb_agno->findText(QString::number(actual));
        if (i >= 0)
            cb_agno->setCurrentIndex(i);
        else
            cb_agno->setCurrentText(QString::number(actual));
    }
    campus_ = common::TraeDato(QStringLiteral("cfg"), QStringLiteral("valor"), QStringLiteral("param = 'CODVQ'"), {}, cn);
    llenaPeriodos();
    rol_ = leeRolSelectores(login.UsuarioActual, login.CargoUsuario, cn);
    Cmb_Cod_ens->addItems(tiposEnsenanza(perfil_, rol_, cn));
    // addItems() on an empty box selects its first entry; -1 takes that back, so the user has to
    // choose.
    Cmb_Cod_ens->setCurrentIndex(-1);
    if (perfil_.annoHabilitaPeriodo)
        Cmd_Per->setEnabled(true);
}

std::optional<int> BloqueSelectores::anno() const
{
    return annoDeTexto(cb_agno->currentText());
}

QString BloqueSelectores::columnaPeriodo() const
{
    // An index in Cmd_Per is also the index in periodos_, as llenaPeriodos() fills both in the
    // same order. No selection (-1) gives an empty column.
    const int i = Cmd_Per->currentIndex();
    return i >= 0 && i < static_cast<int>(periodos_.size()) ? periodos_[static_cast<size_t>(i)].columna : QString();
}

void BloqueSelectores::llenaPeriodos()
{
    // Built again for every year, so QRH001's 2021 has its trimesters and every entry its column.
    annoPeriodos_ = anno().value_or(QDate::currentDate().year());
    periodos_ = listaPeriodos(campus_, annoPeriodos_);
    const QSignalBlocker bloqueo(Cmd_Per);
    Cmd_Per->clear();
    for (const Periodo& p : periodos_)
        Cmd_Per->addItem(p.texto);
    Cmd_Per->setCurrentIndex(0);
}

void BloqueSelectores::cb_agno_Click()
{
    // Checked before anything changes: after a bad year the period list and annoPeriodos_ still
    // belong to the last valid one.
    if (!anno()) {
        platform::msgBox(QStringLiteral("El año \"%1\" no es válido: escriba un año de cuatro cifras.").arg(cb_agno->currentText()),
                         platform::Icon::Warning);
        return;
    }
    llenaPeriodos();
    if (perfil_.annoHabilitaPeriodo)
        Cmd_Per->setEnabled(true);
    if (perfil_.grillaLimpiada)
        emit grillaVaciada();
}

void BloqueSelectores::Cmb_Cod_ens_Click()
{
    auto& cn = common::mainConnection();
    if (Cmb_Cod_ens->currentText().isEmpty()) {
        if (perfil_.tipoVacioLimpiaGrilla)
            emit grillaVaciada();
        return;
    }
    CodEnsActual = codigoEnsenanza(Cmb_Cod_ens->currentText(), cn);
    Cmb_Grado->setEnabled(true);
    Cmb_Grado->clear();
    Cmb_Grado->addItems(grados(perfil_, rol_, Cmb_Cod_ens->currentText(), cn));
    Cmb_Grado->setCurrentIndex(-1);
    if (perfil_.tipoVaciaLetras)
        Cmb_Let_Cur->clear();
    if (perfil_.grillaLimpiada)
        emit grillaVaciada();
}

void BloqueSelectores::Cmb_Grado_Click()
{
    Cmb_Let_Cur->clear();
    // The letters depend on the year, so without a valid one the box stays empty, though enabled.
    if (const std::optional<int> a = anno())
        Cmb_Let_Cur->addItems(letras(rol_, CodEnsActual, Cmb_Grado->currentText().toInt(), *a, common::mainConnection()));
    Cmb_Let_Cur->setCurrentIndex(-1);
    Cmb_Let_Cur->setEnabled(true);
    if (perfil_.grillaLimpiada)
        emit grillaVaciada();
    // Emitted after grillaVaciada, so a grid filled in answer to this signal is not emptied again.
    emit gradoElegido();
}

void BloqueSelectores::Cmb_Let_Cur_Click()
{
    Cmd_Per->setEnabled(true);
    // Back to the first period for the new letter; being set in code, this emits no
    // periodoElegido.
    Cmd_Per->setCurrentIndex(0);
    if (perfil_.grillaLimpiada)
        emit grillaVaciada();
    emit letraElegida();
}

}  // namespace kalmeo::reports
