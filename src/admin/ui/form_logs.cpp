#include "admin/ui/form_logs.h"

#include "common/ui/informes.h"
#include "common/login_state.h"
#include "common/lookups.h"
#include "platform/ui/dialogs.h"

#include <QButtonGroup>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kalmeo::shell {

namespace eventos {

namespace {

const QString kNombreCompleto = QStringLiteral("CONCAT(p.ape_pat_alu, ' ', p.ape_mat_alu, ' ', p.nom_alu)");
const QString kMatriculado =
    QStringLiteral("EXISTS (SELECT 1 FROM matriculas m WHERE m.ci_alu = p.ci_alu)");

// The typed text as the start of a LIKE pattern: its own % and _ stand for themselves.
QString prefijoLike(const QString& texto)
{
    QString escapado = texto;
    escapado.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    escapado.replace(QLatin1Char('%'), QStringLiteral("\\%"));
    escapado.replace(QLatin1Char('_'), QStringLiteral("\\_"));
    return escapado + QLatin1Char('%');
}

QStringList columna(platform::RecordSet rs, const QString& campo)
{
    QStringList valores;
    for (; !rs.eof(); rs.moveNext())
        valores << common::textoCampo(rs[campo]);
    return valores;
}

}  // namespace

QStringList buscaRuts(platform::Connection& cn, const QString& prefijo)
{
    return columna(cn.query(QStringLiteral("SELECT DISTINCT p.ci_alu FROM postulantes p WHERE p.ci_alu LIKE ? AND ") +
                                kMatriculado,
                            {prefijoLike(prefijo)}),
                   QStringLiteral("ci_alu"));
}

QStringList buscaNombres(platform::Connection& cn, const QString& prefijo)
{
    return columna(cn.query(QStringLiteral("SELECT DISTINCT ") + kNombreCompleto +
                                QStringLiteral(" AS nombre, p.ape_pat_alu, p.ape_mat_alu, p.nom_alu FROM postulantes p "
                                               "WHERE ") +
                                kNombreCompleto + QStringLiteral(" LIKE ? AND ") + kMatriculado +
                                QStringLiteral(" ORDER BY p.ape_pat_alu, p.ape_mat_alu, p.nom_alu"),
                            {prefijoLike(prefijo)}),
                   QStringLiteral("nombre"));
}

QString nombreDeRut(platform::Connection& cn, const QString& rut)
{
    platform::RecordSet rs = cn.query(QStringLiteral("SELECT ") + kNombreCompleto +
                                          QStringLiteral(" AS nombre FROM postulantes p WHERE p.ci_alu = ? AND ") +
                                          kMatriculado + QStringLiteral(" LIMIT 1"),
                                      {rut});
    return rs.eof() ? QString() : common::textoCampo(rs[QStringLiteral("nombre")]);
}

QString rutDeNombre(platform::Connection& cn, const QString& nombre, const QString& anno)
{
    platform::RecordSet rs = cn.query(
        QStringLiteral("SELECT p.ci_alu FROM postulantes p WHERE ") + kNombreCompleto +
            QStringLiteral(" = ? AND EXISTS (SELECT 1 FROM alu_x_cur a WHERE a.ci_alu = p.ci_alu AND a.agno = ?) LIMIT 1"),
        {nombre, anno.trimmed().toInt()});
    return rs.eof() ? QString() : common::textoCampo(rs[QStringLiteral("ci_alu")]);
}

bool esDelTercio(platform::Connection& cn, const QString& rut, const QString& anno)
{
    platform::RecordSet rs = cn.query(QStringLiteral("SELECT tercio FROM matriculas WHERE ci_alu = ? AND anno_mat = ? "
                                                     "ORDER BY fec_mat DESC LIMIT 1"),
                                      {rut.trimmed(), anno.trimmed().toInt()});
    return !rs.eof() && common::textoCampo(rs[QStringLiteral("tercio")]) == QLatin1String("SI");
}

QString nombreCampus(platform::Connection& cn)
{
    const QString codigo = common::TraeDato(QStringLiteral("cfg"), QStringLiteral("valor"), QStringLiteral("param = ?"),
                                            {QStringLiteral("CODVQ")}, cn);
    platform::RecordSet rs =
        cn.query(QStringLiteral("SELECT nombre FROM hist_cod_colegio WHERE colegio = ?"), {codigo});
    if (rs.eof())
        return codigo;
    const QString nombre = common::textoCampo(rs[QStringLiteral("nombre")]);
    // Tolvena's stored name is its long display name; its histories print the short one.
    if (nombre.contains(QStringLiteral("TOLVENA"), Qt::CaseInsensitive))
        return QStringLiteral("Tolvena");
    return nombre;
}

Impresion preparaImpresion(bool academicos, const QString& campus, const QString& nombre, const QString& rut,
                           const QString& rutaApp)
{
    Impresion i;
    i.plantilla = rutaApp + (academicos ? QStringLiteral("\\rpt\\log_alu.rpt") : QStringLiteral("\\rpt\\log_fnza.rpt"));
    // Formula fields carry their value as data: the report shows it as it stands.
    i.formulaEstablecimiento = QStringLiteral("establo = '") + campus + QLatin1Char('\'');
    i.formulaAlumno = QStringLiteral("alumno = '") + nombre + QLatin1Char('\'');
    i.campoFiltro = academicos ? QStringLiteral("{hist_vitacora_alumno.ci_alu}") : QStringLiteral("{fnza_historico_log.ci_alu}");
    i.valorFiltro = rut;
    return i;
}

void imprime(platform::report::ReportControl& control, const Impresion& impresion)
{
    common::LimpiaFormulas(control, 30);
    control.setReportFileName(impresion.plantilla);
    control.setFormula(0, impresion.formulaEstablecimiento);
    control.setFormula(1, impresion.formulaAlumno);
    control.setWindowState(platform::report::ReportControl::Maximized);
    control.setDestination(platform::report::ReportControl::ToWindow);
    control.setSelectionFormula(QString());
    control.addSelectionFilter(impresion.campoFiltro, impresion.valorFiltro);
    control.setAction(1);
}

}  // namespace eventos

Form_logs::Form_logs(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Form_logs"));
    setWindowTitle(QStringLiteral("Historico de eventos"));
    CrystalReport1.setConnectionSource([] { return common::conexionInformes(); });

    Frame_Apo_Caja = new QGroupBox(QStringLiteral("Datos del Alumno"), this);
    Frame_Apo_Caja->setObjectName(QStringLiteral("Frame_Apo_Caja"));
    Label2 = new QLabel(QStringLiteral("R.u.t."), Frame_Apo_Caja);
    Label2->setObjectName(QStringLiteral("Label2"));
    txt_RutBusqueda = new QLineEdit(Frame_Apo_Caja);
    txt_RutBusqueda->setObjectName(QStringLiteral("txt_RutBusqueda"));
    Label1 = new QLabel(QStringLiteral("Nombre"), Frame_Apo_Caja);
    Label1->setObjectName(QStringLiteral("Label1"));
    txt_NombreCompleto = new QLineEdit(Frame_Apo_Caja);
    txt_NombreCompleto->setObjectName(QStringLiteral("txt_NombreCompleto"));
    lst_Rut = new QListWidget(Frame_Apo_Caja);
    lst_Rut->setObjectName(QStringLiteral("lst_Rut"));
    lst_Rut->hide();
    lst_Alumnos = new QListWidget(Frame_Apo_Caja);
    lst_Alumnos->setObjectName(QStringLiteral("lst_Alumnos"));
    lst_Alumnos->hide();
    auto* datos = new QGridLayout(Frame_Apo_Caja);
    datos->addWidget(Label2, 0, 0);
    datos->addWidget(txt_RutBusqueda, 0, 1);
    datos->addWidget(lst_Rut, 1, 1);
    datos->addWidget(Label1, 2, 0);
    datos->addWidget(txt_NombreCompleto, 2, 1);
    datos->addWidget(lst_Alumnos, 3, 1);

    Frame1 = new QGroupBox(QStringLiteral("Tipo de eventos"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Option1 = new QRadioButton(QStringLiteral("Academicos"), Frame1);
    Option1->setObjectName(QStringLiteral("Option1"));
    Option2 = new QRadioButton(QStringLiteral("Financieros"), Frame1);
    Option2->setObjectName(QStringLiteral("Option2"));
    // Neither option may be chosen: the group must let both go.
    auto* grupo = new QButtonGroup(this);
    grupo->addButton(Option1);
    grupo->addButton(Option2);
    grupo->setExclusive(true);
    auto* tipos = new QHBoxLayout(Frame1);
    tipos->addWidget(Option1);
    tipos->addWidget(Option2);

    Command1 = new QPushButton(QStringLiteral("Imprimir eventos"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    btnOtroProfesor = new QPushButton(QStringLiteral("Otro Alumno"), this);
    btnOtroProfesor->setObjectName(QStringLiteral("btnOtroProfesor"));
    btn_Cancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    btn_Cancelar->setObjectName(QStringLiteral("btn_Cancelar"));
    auto* botones = new QHBoxLayout;
    botones->addWidget(Command1);
    botones->addWidget(btnOtroProfesor);
    botones->addWidget(btn_Cancelar);

    auto* todo = new QVBoxLayout(this);
    todo->addWidget(Frame_Apo_Caja);
    todo->addWidget(Frame1);
    todo->addLayout(botones);

    connect(txt_RutBusqueda, &QLineEdit::textChanged, this, [this] { atrapa([this] { txt_RutBusqueda_Change(); }); });
    connect(txt_NombreCompleto, &QLineEdit::textEdited, this, [this](const QString& texto) {
        // Every character typed goes in in upper case.
        const QString mayusculas = texto.toUpper();
        if (mayusculas != texto) {
            const int cursor = txt_NombreCompleto->cursorPosition();
            txt_NombreCompleto->setText(mayusculas);
            txt_NombreCompleto->setCursorPosition(cursor);
        }
    });
    connect(txt_NombreCompleto, &QLineEdit::textChanged, this,
            [this] { atrapa([this] { txt_NombreCompleto_Change(); }); });
    connect(lst_Rut, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { atrapa([this, item] { lst_Rut_Click(item->text()); }); });
    connect(lst_Alumnos, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { atrapa([this, item] { lst_Alumnos_DblClick(item->text()); }); });
    lst_Rut->installEventFilter(this);
    lst_Alumnos->installEventFilter(this);
    connect(btnOtroProfesor, &QPushButton::clicked, this, [this] { btnOtroProfesor_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { atrapa([this] { Command1_Click(); }); });
    connect(btn_Cancelar, &QPushButton::clicked, this, &QWidget::close);
}

template <typename F>
void Form_logs::atrapa(F&& accion)
{
    try {
        accion();
    } catch (const platform::DbError& e) {
        platform::msgBox(e.message() + QStringLiteral("\r\n") + objectName(), platform::Icon::Critical,
                         QString::number(e.nativeCode()));
    } catch (const std::exception& e) {
        platform::msgBox(QString::fromLocal8Bit(e.what()) + QStringLiteral("\r\n") + objectName(),
                         platform::Icon::Critical, QStringLiteral("Error"));
    }
}

bool Form_logs::eventFilter(QObject* watched, QEvent* event)
{
    if ((watched == lst_Rut || watched == lst_Alumnos) && event->type() == QEvent::FocusOut)
        atrapa([this] { lst_LostFocus(); });
    return QWidget::eventFilter(watched, event);
}

void Form_logs::txt_RutBusqueda_Change()
{
    const QString texto = txt_RutBusqueda->text();
    if (texto.isEmpty())
        return;
    lst_Rut->hide();
    lst_Alumnos->hide();
    const QStringList ruts = eventos::buscaRuts(common::mainConnection(), texto);
    lst_Rut->clear();
    lst_Rut->addItems(ruts);
    lst_Rut->setVisible(!ruts.isEmpty());
}

void Form_logs::txt_NombreCompleto_Change()
{
    const QString texto = txt_NombreCompleto->text();
    if (texto.isEmpty())
        return;
    const QStringList nombres = eventos::buscaNombres(common::mainConnection(), texto);
    lst_Alumnos->clear();
    lst_Alumnos->addItems(nombres);
    lst_Alumnos->setVisible(!nombres.isEmpty());
}

void Form_logs::lst_Rut_Click(const QString& rut)
{
    const QString nombre = eventos::nombreDeRut(common::mainConnection(), rut);
    {
        const QSignalBlocker sinBusqueda(txt_RutBusqueda);
        txt_RutBusqueda->setText(rut);
    }
    {
        const QSignalBlocker sinBusqueda(txt_NombreCompleto);
        txt_NombreCompleto->setText(nombre);
    }
    lst_Rut->hide();
    lst_Alumnos->hide();
    lst_Rut->clear();
    bloqueaSiCompleto();
    limpiaOpciones();
}

void Form_logs::lst_Alumnos_DblClick(const QString& nombre)
{
    const QString rut = eventos::rutDeNombre(common::mainConnection(), nombre, common::loginState().AnnoActual);
    if (!rut.isEmpty()) {
        {
            const QSignalBlocker sinBusqueda(txt_NombreCompleto);
            txt_NombreCompleto->setText(nombre);
        }
        txt_RutBusqueda->setText(rut);  // runs the RUT search, which closes the name list
        lst_Rut->clear();
        lst_Rut->hide();
        bloqueaSiCompleto();
    }
    limpiaOpciones();
}

void Form_logs::lst_LostFocus()
{
    const bool financieros =
        eventos::esDelTercio(common::mainConnection(), txt_RutBusqueda->text(), common::loginState().AnnoActual);
    (financieros ? Option2 : Option1)->setChecked(true);
}

void Form_logs::btnOtroProfesor_Click()
{
    txt_RutBusqueda->setReadOnly(false);
    txt_NombreCompleto->setReadOnly(false);
    {
        const QSignalBlocker a(txt_RutBusqueda), b(txt_NombreCompleto);
        txt_RutBusqueda->clear();
        txt_NombreCompleto->clear();
    }
    limpiaOpciones();
    lst_Rut->hide();
    lst_Alumnos->hide();
}

void Form_logs::Command1_Click()
{
    const QString campus = eventos::nombreCampus(common::mainConnection());
    eventos::imprime(CrystalReport1,
                     eventos::preparaImpresion(Option1->isChecked(), campus, txt_NombreCompleto->text(),
                                               txt_RutBusqueda->text(), common::loginState().RutaApp));
}

void Form_logs::bloqueaSiCompleto()
{
    if (!txt_RutBusqueda->text().isEmpty() && !txt_NombreCompleto->text().isEmpty()) {
        txt_RutBusqueda->setReadOnly(true);
        txt_NombreCompleto->setReadOnly(true);
    }
}

void Form_logs::limpiaOpciones()
{
    // An exclusive group keeps one button checked; it lets go only while not exclusive.
    auto* grupo = Option1->group();
    if (grupo)
        grupo->setExclusive(false);
    Option1->setChecked(false);
    Option2->setChecked(false);
    if (grupo)
        grupo->setExclusive(true);
}

}  // namespace kalmeo::shell
