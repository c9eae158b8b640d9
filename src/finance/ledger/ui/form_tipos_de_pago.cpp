/*
 * Lists enrolled students with their scholarship and form of payment, by course, guardian or
 * student, and edits the chosen row. The mode picks a selection frame and a grid layout, and each
 * Ver handler resets numero_ and feeds rows through agrega, which numbers them on from there. The
 * course combos fill in a chain of year, teaching type, level and letter, and incompleta_ records
 * that a link came back empty. A double click on a row opens either the discount frame or the
 * editor in Frame8, depending on the campus rule. Saving writes the result back into the same grid
 * row, so the list is not queried again.
 */
#include "finance/ledger/ui/form_tipos_de_pago.h"

#include "common/login_state.h"
#include "common/lookups.h"
#include "common/ui/avisos.h"
#include "common/ui/caja_busqueda.h"
#include "finance/ledger/tipos_de_pago.h"
#include "finance/shared/reglas_campus.h"
#include "finance/shared/ui/atrapa.h"
#include "finance/shared/ui/grillas_caja.h"
#include "platform/ui/dialogs.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kalmeo::finance {

using grillas::nombrado;

namespace {

// Leaves every button of an exclusive group unchecked.
void desmarca(QButtonGroup* grupo)
{
    // An exclusive group does not let its checked button be unchecked, so the rule is lifted for
    // the loop. setChecked raises no idClicked, so callers that depend on Option2_Click or
    // Option3_Click must call them themselves.
    grupo->setExclusive(false);
    for (QAbstractButton* b : grupo->buttons())
        b->setChecked(false);
    grupo->setExclusive(true);
}

void muestraTipos(const Avisos& avisos)
{
    for (const auto& m : avisos.mensajes)
        platform::dialogs().message(m);
}

// The three formats differ only in alignment marks and share the same 11 columns, so the fixed
// column numbers used elsewhere (7 for the scholarship, 8 for the form of payment) hold in every
// mode.
const QString kFormatoAlumno =
    QStringLiteral("^Nº|>Nombre Alumno|>Rut Alumno|^Fecha Matricula|^Año Mat.|>Enseñanza|^Nivel|>Beca(%)|>Forma de "
                   "Pago|<Nombre Apoderado|<Rut Apoderado");
const QString kFormatoApoderado =
    QStringLiteral("^Nº|<Nombre Alumno|^Rut Alumno|^Fecha Matricula|^Año Mat.|>Enseñanza|^Nivel|>Beca(%)|<Forma de "
                   "Pago|>Nombre Apoderado|>Rut Apoderado");
const QString kFormatoCurso =
    QStringLiteral("^Nº|<Nombre Alumno|^Rut Alumno|^Fecha Matricula|>Año Mat.|>Enseñanza|>Nivel|>Beca(%)|>Forma de "
                   "Pago|<Nombre Apoderado|<Rut Apoderado");

}  // namespace

Form_Tipos_de_Pago::Form_Tipos_de_Pago(std::function<QDate()> hoy, QWidget* parent)
    : QWidget(parent), hoy_(hoy ? std::move(hoy) : [] { return QDate::currentDate(); })
{
    setObjectName(QStringLiteral("Form_Tipos_de_Pago"));
    setWindowTitle(QStringLiteral("Edición de Tipos de Pago"));

    Frame2 = nombrado(new QGroupBox(QStringLiteral("Opciones"), this), "Frame2");
    auto* l2 = new QVBoxLayout(Frame2);
    l2->addWidget(new QLabel(QStringLiteral("Seleccionar"), Frame2));
    const char* opciones[] = {"Por curso", "Por Apoderado", "Por Alumno"};
    auto* grupo1 = new QButtonGroup(this);
    for (int i = 0; i < 3; ++i) {
        // The group id equals the array index: 0 course, 1 guardian, 2 student. The idClicked
        // handler below and modo() both rely on this order.
        Option1[i] = nombrado(new QRadioButton(QString::fromUtf8(opciones[i]), Frame2), QStringLiteral("Option1_%1").arg(i));
        grupo1->addButton(Option1[i], i);
        l2->addWidget(Option1[i]);
    }
    Option1[0]->setChecked(true);

    Frame1 = nombrado(new QGroupBox(QStringLiteral("Selección por Curso"), this), "Frame1");
    IC_Agno = nombrado(new QComboBox(Frame1), "IC_Agno");
    IC_Ensenanza = nombrado(new QComboBox(Frame1), "IC_Ensenanza");
    IC_Nivel = nombrado(new QComboBox(Frame1), "IC_Nivel");
    IC_Letra = nombrado(new QComboBox(Frame1), "IC_Letra");
    Check_Letra = nombrado(new QCheckBox(QStringLiteral("Letra"), Frame1), "Check_Letra");
    Btn_Ver_Lista = nombrado(new QPushButton(QStringLiteral("Ver"), Frame1), "Btn_Ver_Lista");
    auto* l1 = new QGridLayout(Frame1);
    l1->addWidget(new QLabel(QStringLiteral("Año"), Frame1), 0, 0);
    l1->addWidget(new QLabel(QStringLiteral("Enseñanza"), Frame1), 0, 1);
    l1->addWidget(new QLabel(QStringLiteral("Nivel"), Frame1), 0, 2);
    l1->addWidget(Check_Letra, 0, 3);
    l1->addWidget(IC_Agno, 1, 0);
    l1->addWidget(IC_Ensenanza, 1, 1);
    l1->addWidget(IC_Nivel, 1, 2);
    l1->addWidget(IC_Letra, 1, 3);
    l1->addWidget(Btn_Ver_Lista, 1, 4);
    l1->setColumnStretch(1, 3);

    // Builds one person search frame and stores its widgets in the members passed by reference.
    // Ver starts disabled and the frame hidden: elige enables the button once a person is picked,
    // and MuestraSeleccion shows the frame.
    auto cajas = [this](QGroupBox*& frame, const char* nombre, const char* titulo, QLineEdit*& nom, QLineEdit*& run,
                        const char* nNom, const char* nRun, QPushButton*& ver, const char* nVer) {
        frame = nombrado(new QGroupBox(QString::fromUtf8(titulo), this), QString::fromLatin1(nombre));
        nom = nombrado(new QLineEdit(frame), QString::fromLatin1(nNom));
        run = nombrado(new QLineEdit(frame), QString::fromLatin1(nRun));
        ver = nombrado(new QPushButton(QStringLiteral("Ver"), frame), QString::fromLatin1(nVer));
        ver->setEnabled(false);
        auto* l = new QGridLayout(frame);
        l->addWidget(new QLabel(QStringLiteral("Nombre"), frame), 0, 0);
        l->addWidget(nom, 0, 1);
        l->addWidget(new QLabel(QStringLiteral("Run"), frame), 0, 2);
        l->addWidget(run, 0, 3);
        l->addWidget(ver, 0, 4);
        l->setColumnStretch(1, 3);
        frame->hide();
    };
    cajas(Frame4, "Frame4", "Selección por Alumno", Text1, Text2, "Text1", "Text2", Btn_Ver_Alumno, "Btn_Ver_Alumno");
    cajas(Frame5, "Frame5", "Selección por Apoderado", Text3, Text4, "Text3", "Text4", Btn_Ver_Apoderado,
          "Btn_Ver_Apoderado");
    // Position i means the same in listas, textos and busquedas_: 0 student name, 1 student run, 2
    // guardian name, 3 guardian rut. busca and elige choose their query by that number, so the
    // arrays must keep the same order.
    QListWidget** listas[] = {&List1, &List2, &List3, &List4};
    for (int i = 0; i < 4; ++i) {
        *listas[i] = nombrado(new QListWidget(this), QStringLiteral("List%1").arg(i + 1));
        (*listas[i])->hide();
        (*listas[i])->setMaximumHeight(120);
    }

    Frame3 = nombrado(new QGroupBox(QString(), this), "Frame3");
    Grid1 = nombrado(new platform::FlexGrid(Frame3), "Grid1");
    auto* l3 = new QVBoxLayout(Frame3);
    l3->addWidget(Grid1);

    frm_Descuentos = nombrado(new QGroupBox(QStringLiteral("Descuentos"), this), "frm_Descuentos");
    lst_descuentos_nombre = nombrado(new QListWidget(frm_Descuentos), "lst_descuentos_nombre");
    // Several discounts can be selected together; cmd_Grabar_Click sends the ids of all selected
    // entries.
    lst_descuentos_nombre->setSelectionMode(QAbstractItemView::ExtendedSelection);
    cbx_cuota_incorporacion = nombrado(new QComboBox(frm_Descuentos), "cbx_cuota_incorporacion");
    cbx_cuota_incorporacion->setEditable(true);
    cmd_Grabar = nombrado(new QPushButton(QStringLiteral("Grabar descuentos"), frm_Descuentos), "cmd_Grabar");
    auto* ld = new QGridLayout(frm_Descuentos);
    ld->addWidget(lst_descuentos_nombre, 0, 0, 3, 1);
    ld->addWidget(new QLabel(QStringLiteral("Cuota de incorporación"), frm_Descuentos), 0, 1);
    ld->addWidget(cbx_cuota_incorporacion, 1, 1);
    ld->addWidget(cmd_Grabar, 2, 1);
    ld->addWidget(nombrado(new QLabel(QStringLiteral("Presionar CTRL para seleccionar multiples descuentos"), frm_Descuentos),
                        "Label16"),
                  3, 0, 1, 2);
    frm_Descuentos->hide();
    l3->addWidget(frm_Descuentos);

    // Frame8
    Frame8 = nombrado(new QGroupBox(QString(), this), "Frame8");
    Text5 = nombrado(new QLineEdit(QStringLiteral("Text5"), Frame8), "Text5");
    Text6 = nombrado(new QLineEdit(QStringLiteral("00000000-0"), Frame8), "Text6");
    Text7 = nombrado(new QLineEdit(QStringLiteral("00 / 00 / 0000"), Frame8), "Text7");
    for (QLineEdit* t : {Text5, Text6, Text7})
        t->setReadOnly(true);
    Lbl_Anno_Mat = nombrado(new QLabel(QStringLiteral("anno_mat"), Frame8), "Lbl_Anno_Mat");
    Lbl_Anno_Mat->hide();
    Frame10 = nombrado(new QGroupBox(QStringLiteral("Forma de Pago"), Frame8), "Frame10");
    auto* l10 = new QGridLayout(Frame10);
    // The button order is a contract: Btn_Guardar_Cambios_Click casts the index to
    // FormaPagoElegida, and Grid1_DblClick looks the stored word up in a list of the same order.
    // The notes beside the buttons are labels only; no discount is worked out from them here.
    const char* formas[] = {"No Paga", "Cuponera", "Contado", "Cheque"};
    const char* notas[] = {"", "(0% Descuento)", "(6% Descuento)", "(0% Descuento)"};
    // The group is also kept as a member because desmarca needs it each time a row is opened for
    // editing.
    auto* grupo3 = grupo3_ = new QButtonGroup(this);
    for (int i = 0; i < 4; ++i) {
        Option3[i] = nombrado(new QRadioButton(QString::fromLatin1(formas[i]), Frame10), QStringLiteral("Option3_%1").arg(i));
        grupo3->addButton(Option3[i], i);
        l10->addWidget(Option3[i], i, 0);
        l10->addWidget(new QLabel(QString::fromLatin1(notas[i]), Frame10), i, 1);
    }
    Frame9 = nombrado(new QGroupBox(QStringLiteral("Beca"), Frame8), "Frame9");
    auto* l9 = new QVBoxLayout(Frame9);
    // The index is cast to BecaElegida on saving, and Option2_Click treats index 2 as the full
    // scholarship.
    const char* becas[] = {"Sin Beca", "Beca 50%", "Beca 100%"};
    auto* grupo2 = grupo2_ = new QButtonGroup(this);
    for (int i = 0; i < 3; ++i) {
        Option2[i] = nombrado(new QRadioButton(QString::fromLatin1(becas[i]), Frame9), QStringLiteral("Option2_%1").arg(i));
        grupo2->addButton(Option2[i], i);
        l9->addWidget(Option2[i]);
    }
    Frame_contado = nombrado(new QGroupBox(QStringLiteral("Si Forma de  Pago es Contado"), Frame8), "Frame_contado");
    opt_transferencia = nombrado(new QRadioButton(QStringLiteral("Transferencia"), Frame_contado), "opt_transferencia");
    opt_cheques = nombrado(new QRadioButton(QStringLiteral("Cheques"), Frame_contado), "opt_cheques");
    auto* lc = new QHBoxLayout(Frame_contado);
    lc->addWidget(opt_transferencia);
    lc->addWidget(opt_cheques);
    Frame_contado->hide();
    Btn_Guardar_Cambios = nombrado(new QPushButton(QStringLiteral("Guardar Cambios"), Frame8), "Btn_Guardar_Cambios");
    Command4 = nombrado(new QPushButton(QStringLiteral("Cancelar"), Frame8), "Command4");
    auto* l8 = new QGridLayout(Frame8);
    l8->addWidget(new QLabel(QStringLiteral("Nombre:"), Frame8), 0, 0);
    l8->addWidget(Text5, 0, 1, 1, 2);
    l8->addWidget(new QLabel(QStringLiteral("Run:"), Frame8), 1, 0);
    l8->addWidget(Text6, 1, 1);
    l8->addWidget(new QLabel(QStringLiteral("Fecha Matricula:"), Frame8), 2, 0);
    l8->addWidget(Text7, 2, 1);
    l8->addWidget(Frame10, 3, 0, 1, 2);
    l8->addWidget(Frame9, 3, 2);
    l8->addWidget(Frame_contado, 4, 0, 1, 3);
    l8->addWidget(Btn_Guardar_Cambios, 5, 1);
    l8->addWidget(Command4, 5, 2);
    Frame8->hide();

    Frame7 = nombrado(new QGroupBox(QString(), this), "Frame7");
    PBar = nombrado(new QProgressBar(Frame7), "PBar");
    (new QVBoxLayout(Frame7))->addWidget(PBar);
    Frame6 = nombrado(new QGroupBox(QString(), this), "Frame6");
    Command1 = nombrado(new QPushButton(QStringLiteral("Generar Reporte"), Frame6), "Command1");
    Command1->setEnabled(false);
    Command2 = nombrado(new QPushButton(QStringLiteral("Limpiar"), Frame6), "Command2");
    Command3 = nombrado(new QPushButton(QStringLiteral("Salir"), Frame6), "Command3");
    auto* l6 = new QHBoxLayout(Frame6);
    l6->addWidget(Command1);
    l6->addWidget(Command2);
    l6->addWidget(Command3);

    auto* arriba = new QHBoxLayout;
    arriba->addWidget(Frame2);
    auto* seleccion = new QVBoxLayout;
    seleccion->addWidget(Frame1);
    seleccion->addWidget(Frame4);
    seleccion->addWidget(Frame5);
    auto* busqueda = new QHBoxLayout;
    for (QListWidget* l : {List1, List2, List3, List4})
        busqueda->addWidget(l);
    seleccion->addLayout(busqueda);
    arriba->addLayout(seleccion, 1);
    auto* abajo = new QHBoxLayout;
    abajo->addWidget(Frame7, 1);
    abajo->addWidget(Frame6);
    auto* todo = new QVBoxLayout(this);
    todo->addLayout(arriba);
    todo->addWidget(Frame3, 1);
    todo->addWidget(Frame8);  // beside the list, which is disabled while editing
    todo->addLayout(abajo);

    QLineEdit* textos[] = {Text1, Text2, Text3, Text4};
    for (int i = 0; i < 4; ++i) {
        busquedas_[i] = new common::CajaBusqueda(textos[i], {.mayusculas = true});
        connect(busquedas_[i], &common::CajaBusqueda::buscar, this,
                [this, i](const QString& t) { atrapaEnVentana(this, [&] { busca(i, t); }); });
    }
    for (int i = 0; i < 4; ++i)
        connect(*listas[i], &QListWidget::itemDoubleClicked, this,
                [this, i](QListWidgetItem* item) { atrapaEnVentana(this, [&] { elige(i, item->text()); }); });
    // idClicked comes only from the user's clicks. carga() checks the first option by code, which
    // does not reach this handler, so it calls MuestraSeleccion itself.
    connect(grupo1, &QButtonGroup::idClicked, this, [this](int k) {
        atrapaEnVentana(this, [&] {
            for (QLineEdit* t : {Text1, Text2, Text3, Text4})
                t->clear();
            for (QListWidget* l : {List1, List2, List3, List4})
                l->hide();
            MuestraSeleccion(k == 0 ? QStringLiteral("curso") : k == 1 ? QStringLiteral("apoderado") : QStringLiteral("alumno"));
        });
    });
    // activated is raised by a user's choice and not when code fills the combo. With
    // currentIndexChanged, each addItem or setCurrentIndex in the chain could start the queries
    // again halfway through a refill.
    connect(IC_Agno, &QComboBox::activated, this, [this] { atrapaEnVentana(this, [this] { IC_Agno_Click(); }); });
    connect(IC_Ensenanza, &QComboBox::activated, this, [this] { atrapaEnVentana(this, [this] { IC_Ensenanza_Click(); }); });
    connect(IC_Nivel, &QComboBox::activated, this, [this] { atrapaEnVentana(this, [this] { IC_Nivel_Click(); }); });
    connect(Check_Letra, &QCheckBox::clicked, this, [this] { atrapaEnVentana(this, [this] { Check_Letra_Click(); }); });
    connect(Btn_Ver_Lista, &QPushButton::clicked, this, [this] { atrapaEnVentana(this, [this] { Btn_Ver_Lista_Click(); }); });
    connect(Btn_Ver_Alumno, &QPushButton::clicked, this, [this] { atrapaEnVentana(this, [this] { Btn_Ver_Alumno_Click(); }); });
    connect(Btn_Ver_Apoderado, &QPushButton::clicked, this,
            [this] { atrapaEnVentana(this, [this] { Btn_Ver_Apoderado_Click(); }); });
    connect(Command2, &QPushButton::clicked, this, [this] { atrapaEnVentana(this, [this] { Command2_Click(); }); });
    connect(Command3, &QPushButton::clicked, this, &QWidget::close);
    connect(Grid1, &platform::FlexGrid::cellDoubleClicked, this, [this] { atrapaEnVentana(this, [this] { Grid1_DblClick(); }); });
    connect(grupo2, &QButtonGroup::idClicked, this, [this](int i) { Option2_Click(i); });
    connect(grupo3, &QButtonGroup::idClicked, this, [this] { Option3_Click(); });
    connect(Btn_Guardar_Cambios, &QPushButton::clicked, this,
            [this] { atrapaEnVentana(this, [this] { Btn_Guardar_Cambios_Click(); }); });
    connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
    connect(cmd_Grabar, &QPushButton::clicked, this, [this] { atrapaEnVentana(this, [this] { cmd_Grabar_Click(); }); });
    resize(1000, 640);
}

void Form_Tipos_de_Pago::carga()
{
    auto& cn = common::mainConnection();
    IC_Letra->clear();
    // The year combo has to be filled and set before llenaEnsenanzas runs, since every query in
    // the chain reads the year back from the combo's text.
    const AgnosSeleccion agnos = AgnosTiposPago(hoy_());
    IC_Agno->clear();
    for (int a : agnos.agnos)
        IC_Agno->addItem(QString::number(a));
    IC_Agno->setCurrentText(QString::number(agnos.elegido));
    incompleta_ = false;
    IC_Ensenanza->setEnabled(true);
    IC_Nivel->setEnabled(false);
    IC_Letra->setEnabled(false);
    llenaEnsenanzas();
    for (QLineEdit* t : {Text1, Text2, Text3, Text4})
        t->clear();
    Option1[0]->setChecked(true);
    MuestraSeleccion(QStringLiteral("curso"));
    campus_ = CodigoCampus(cn);
    cbx_cuota_incorporacion->clear();
    cbx_cuota_incorporacion->addItems(CuotasIncorporacion(campus_, cn));
    // The combo is editable, so this text is set even when the list from the database has no such
    // entry.
    cbx_cuota_incorporacion->setCurrentText(QStringLiteral("NO"));
    lst_descuentos_nombre->clear();
    // Where the campus rule does not apply the list stays empty; Grid1_DblClick tests the same
    // rule before it opens the discount frame.
    if (aplica(ReglaCampus::MarcoDescuentos, campus_))
        for (const ItemDescuento& d : CatalogoDescuentos(cn)) {
            // Passing the list as parent adds the item and gives the list its ownership. The id in
            // UserRole is what is matched and saved later; the name is only displayed.
            auto* item = new QListWidgetItem(d.nombre, lst_descuentos_nombre);
            item->setData(Qt::UserRole, d.id);
        }
}

int Form_Tipos_de_Pago::agnoElegido() const
{
    // Text that is blank or not a number gives 0.
    return IC_Agno->currentText().trimmed().toInt();
}

QString Form_Tipos_de_Pago::modo() const
{
    return Option1[1]->isChecked() ? QStringLiteral("apoderado")
           : Option1[2]->isChecked() ? QStringLiteral("alumno")
                                     : QStringLiteral("curso");
}

void Form_Tipos_de_Pago::llenaEnsenanzas()
{
    IC_Ensenanza->clear();
    const auto items = EnsenanzasMatriculadas(agnoElegido(), common::mainConnection());
    if (items.empty()) {
        // The lower combos are disabled but not cleared, so incompleta_ is what keeps
        // Btn_Ver_Lista_Click from querying with values of an earlier selection.
        incompleta_ = true;
        IC_Ensenanza->setEnabled(false);
        IC_Nivel->setEnabled(false);
        IC_Letra->setEnabled(false);
        return;
    }
    for (const auto& i : items)
        IC_Ensenanza->addItem(i.texto, i.codigo);
    IC_Ensenanza->setCurrentIndex(0);
    // Cleared before llenaNiveles and not after it, because that call may find no levels and set
    // the flag again. llenaNiveles does the same ahead of llenaLetras.
    incompleta_ = false;
    IC_Nivel->setEnabled(true);
    IC_Letra->setEnabled(false);
    llenaNiveles();
}

void Form_Tipos_de_Pago::llenaNiveles()
{
    IC_Nivel->clear();
    const QStringList niveles =
        NivelesMatriculados(agnoElegido(), IC_Ensenanza->currentData().toString(), common::mainConnection());
    if (niveles.isEmpty()) {
        incompleta_ = true;
        IC_Nivel->setEnabled(false);
        IC_Letra->setEnabled(false);
        return;
    }
    IC_Nivel->addItems(niveles);
    IC_Nivel->setCurrentIndex(0);
    incompleta_ = false;
    // Letters are queried only while the letter filter is on; otherwise the level is the last link
    // needed for a complete selection.
    if (Check_Letra->isChecked()) {
        IC_Letra->setEnabled(true);
        llenaLetras();
    }
}

void Form_Tipos_de_Pago::llenaLetras()
{
    IC_Letra->clear();
    IC_Letra->setEditText(QString());
    const QStringList letras = LetrasCurso(agnoElegido(), IC_Ensenanza->currentData().toString(),
                                           IC_Nivel->currentText(), common::mainConnection());
    if (letras.isEmpty()) {
        incompleta_ = true;
        // Turning the filter off by code raises no clicked signal, so Check_Letra_Click does not
        // run again from here.
        Check_Letra->setChecked(false);
        IC_Letra->setEnabled(false);
        return;
    }
    IC_Letra->addItems(letras);
    IC_Letra->setCurrentIndex(0);
    incompleta_ = false;
}

void Form_Tipos_de_Pago::IC_Agno_Click()
{
    // An earlier year without enrolments may have disabled this combo, and llenaEnsenanzas does
    // not enable it when it finds entries. The enseñanza and level handlers likewise enable the
    // next combo before filling it.
    IC_Ensenanza->setEnabled(true);
    llenaEnsenanzas();
}

void Form_Tipos_de_Pago::IC_Ensenanza_Click()
{
    IC_Nivel->setEnabled(true);
    llenaNiveles();
}

void Form_Tipos_de_Pago::IC_Nivel_Click()
{
    if (!Check_Letra->isChecked())
        return;
    IC_Letra->setEnabled(true);
    llenaLetras();
}

void Form_Tipos_de_Pago::Check_Letra_Click()
{
    if (Check_Letra->isChecked()) {
        // The letter query needs a valid teaching type and level, so the check is refused while
        // either combo is disabled or the chain is incomplete.
        if (IC_Nivel->isEnabled() && IC_Ensenanza->isEnabled() && !incompleta_) {
            IC_Letra->setEnabled(true);
            llenaLetras();
        } else {
            Check_Letra->setChecked(false);
        }
    }
    // Tested again and not written as an else: the box may have been unchecked just above, either
    // by the refusal or by llenaLetras finding no letters.
    if (!Check_Letra->isChecked())
        IC_Letra->setEnabled(false);
}

void Form_Tipos_de_Pago::preparaGrilla(const QString& m)
{
    Frame3->setTitle(QString());
    Grid1->clear();
    // Two rows are the header and one blank row, the state of an empty list. agrega keeps a blank
    // row at the end as the list grows.
    Grid1->setRows(2);
    Grid1->setFixedRows(1);
    if (m == QLatin1String("alumno")) {
        Grid1->setFormatString(kFormatoAlumno);
        Grid1->setFixedCols(1);
        // In student mode all rows belong to one person, who is named in the frame title, so the
        // name and rut columns get no width. Their cells are still filled, and Grid1_DblClick
        // reads them.
        Grid1->setColWidth(1, 0);
        Grid1->setColWidth(2, 0);
        Grid1->setColWidth(9, 3900);
    } else if (m == QLatin1String("apoderado")) {
        Grid1->setFormatString(kFormatoApoderado);
        Grid1->setFixedCols(1);
        Grid1->setColWidth(1, 4000);
        Grid1->setColWidth(2, 1000);
        // Here the guardian is the same for the whole list and is named in the title, so the
        // guardian's two columns are the hidden ones.
        Grid1->setColWidth(9, 0);
        Grid1->setColWidth(10, 0);
    } else {
        Grid1->setFormatString(kFormatoCurso);
        Grid1->setFixedCols(3);
        Grid1->setColWidth(0, 350);
        Grid1->setColWidth(1, 3000);
        Grid1->setColWidth(2, 1000);
        // Year, teaching type and level are the course selection itself and appear in the title.
        // The year cell must still hold its value, because editing and discounts read it from
        // column 4.
        for (int c : {4, 5, 6})
            Grid1->setColWidth(c, 0);
        Grid1->setColWidth(9, 3000);
    }
    Grid1->setRows(2);
}

void Form_Tipos_de_Pago::MuestraSeleccion(const QString& m)
{
    // One selection frame at most is visible, and entering a person mode disables the Ver button
    // of the other one. preparaGrilla then discards the rows listed under the previous mode.
    Frame1->setVisible(m == QLatin1String("curso"));
    Frame5->setVisible(m == QLatin1String("apoderado"));
    Frame4->setVisible(m == QLatin1String("alumno"));
    if (m == QLatin1String("apoderado"))
        Btn_Ver_Alumno->setEnabled(false);
    if (m == QLatin1String("alumno"))
        Btn_Ver_Apoderado->setEnabled(false);
    preparaGrilla(m);
}

void Form_Tipos_de_Pago::agrega(const std::vector<FilaAlumnoPago>& filas)
{
    for (const FilaAlumnoPago& f : filas) {
        // The count runs on across calls, so a list built from several batches is numbered without
        // gaps. It is also the grid row, which is why each Ver handler sets it to 0 after emptying
        // the grid.
        ++numero_;
        const int r = numero_;
        // Room for the header, r data rows and a blank one: for r = 1 that is 3 rows, with row 2
        // blank. std::max keeps the grid from shrinking.
        Grid1->setRows(std::max(Grid1->rows(), r + 2));
        const QStringList celdas{QString::number(r), f.nombreAlu, f.ciAlu, QLocale().toString(f.fecMat, QLocale::ShortFormat),
                                 QString::number(f.annoMat), f.codEns, QString::number(f.numGra),
                                 QString::number(f.becaPorc), f.formaPagoAlu, f.nombreApo, f.rutApo};
        for (int c = 0; c < celdas.size(); ++c)
            Grid1->setTextMatrix(r, c, celdas[c]);
        // Column 3 shows the date as locale text. The real value is stored with the row, so the
        // editor gets the enrolment date without parsing that text.
        Grid1->setRowData(r, f.fecMat);
        // Columns 7 and 8, scholarship and form of payment, are the two that saving an edit
        // rewrites.
        Grid1->setCellBackColor(r, 7, QColor(255, 255, 192));
        Grid1->setCellBackColor(r, 8, QColor(192, 255, 255));
    }
}

void Form_Tipos_de_Pago::Btn_Ver_Lista_Click()
{
    // Leaves the current list untouched when the chain has no complete selection.
    if (incompleta_)
        return;
    auto& cn = common::mainConnection();
    PBar->setRange(0, 1);
    PBar->setValue(0);
    Frame6->setEnabled(false);
    preparaGrilla(QStringLiteral("curso"));
    numero_ = 0;
    const int agno = agnoElegido();
    // With the filter off an empty letter is passed, even if the combo still holds one.
    const QString letra = Check_Letra->isChecked() ? IC_Letra->currentText() : QString();
    Frame3->setTitle(QStringLiteral("AÑO ") + QString::number(agno) + QStringLiteral(", ") + IC_Ensenanza->currentText() +
                     QStringLiteral(" Nivel:") + IC_Nivel->currentText() +
                     (Check_Letra->isChecked() ? QStringLiteral(" LETRA: ") + letra : QString()));
    const QStringList alumnos =
        AlumnosDelCurso(agno, IC_Ensenanza->currentData().toString(), IC_Nivel->currentText(), letra, cn);
    // The maximum is at least 1 because a QProgressBar with the range 0 to 0 shows a busy
    // indicator; an empty course leaves the bar at 0 of 1.
    PBar->setRange(0, std::max<int>(1, alumnos.size()));
    for (int k = 0; k < alumnos.size(); ++k) {
        agrega(TraeFilasAlumno(alumnos[k], agno, cn, true));
        PBar->setValue(k + 1);
    }
    Frame6->setEnabled(true);
    Frame_contado->hide();
}

void Form_Tipos_de_Pago::Btn_Ver_Alumno_Click()
{
    auto& cn = common::mainConnection();
    PBar->setRange(0, 1);
    PBar->setValue(0);
    Frame6->setEnabled(false);
    preparaGrilla(QStringLiteral("alumno"));
    numero_ = 0;
    Frame3->setTitle(Text1->text() + QLatin1Char(' ') + Text2->text());
    const int y = AgnosTiposPago(hoy_()).elegido;
    // Runs from the year after the chosen one down to 2005, newest first: with 2024 chosen it asks
    // for 2025, 2024 and so on, 21 years in all. The query uses the run in Text2, not the name.
    for (int agno = y + 1; agno >= 2005; --agno) {
        const auto filas = TraeFilasAlumno(Text2->text(), agno, cn, false);
        if (filas.empty())
            continue;
        // The total is unknown in advance, so the maximum grows with each year found. Two rows and
        // then one give 2 of 2, then 3 of 3.
        PBar->setMaximum(PBar->value() + static_cast<int>(filas.size()));
        agrega(filas);
        PBar->setValue(numero_);
    }
    Frame6->setEnabled(true);
    Frame_contado->hide();
}

void Form_Tipos_de_Pago::Btn_Ver_Apoderado_Click()
{
    auto& cn = common::mainConnection();
    PBar->setRange(0, 1);
    PBar->setValue(0);
    Frame6->setEnabled(false);
    preparaGrilla(QStringLiteral("apoderado"));
    numero_ = 0;
    Frame3->setTitle(QStringLiteral("APODERADO: ") + Text3->text() + QLatin1Char(' ') + Text4->text());
    const int y = AgnosTiposPago(hoy_()).elegido;
    for (int agno = y + 1; agno >= 2005; --agno) {
        const QStringList alumnos = AlumnosDelApoderado(Text4->text(), agno, cn);
        if (alumnos.isEmpty())
            continue;
        // Counts one row per student at first, and the loop below corrects this as the real rows
        // arrive. With two students, the first with 3 rows and the second with 1, the maximum goes
        // from 2 to 4 and the value from 3 to 4.
        PBar->setMaximum(PBar->value() + static_cast<int>(alumnos.size()));
        for (const QString& a : alumnos) {
            const auto filas = TraeFilasAlumno(a, agno, cn, false);
            // A student without rows is skipped here, as adding 0 - 1 would lower the maximum.
            if (!filas.empty())
                PBar->setMaximum(PBar->maximum() + static_cast<int>(filas.size()) - 1);
            agrega(filas);
            PBar->setValue(std::min(numero_, PBar->maximum()));
        }
    }
    Frame6->setEnabled(true);
    Frame_contado->hide();
}

void Form_Tipos_de_Pago::busca(int caja, const QString& texto)
{
    // Clearing the boxes must not start a search that would match on nothing.
    if (texto.isEmpty())
        return;
    auto& cn = common::mainConnection();
    switch (caja) {
    case 0:
    case 1: {
        const QStringList r = caja == 0 ? BuscaAlumnosMatriculadosPorNombre(texto, cn)
                                        : BuscaAlumnosMatriculadosPorRun(texto, cn);
        QListWidget* lista = caja == 0 ? List1 : List2;
        lista->clear();
        // For students, the lists change visibility only when there is a match. The guardian
        // branch below shows its list even when it is empty.
        if (!r.isEmpty()) {
            lista->addItems(r);
            lista->show();
            (caja == 0 ? List2 : List1)->hide();
        }
        // The text being typed no longer stands for a picked person, so Ver waits until elige
        // fills both boxes again.
        Btn_Ver_Alumno->setEnabled(false);
        break;
    }
    default: {
        const QStringList r = caja == 2 ? BuscaApoderadosConCuotasPorNombre(texto, cn)
                                        : BuscaApoderadosConCuotasPorRut(texto, cn);
        QListWidget* lista = caja == 2 ? List3 : List4;
        lista->clear();
        lista->addItems(r);
        Btn_Ver_Apoderado->setEnabled(false);
        lista->show();
        (caja == 2 ? List4 : List3)->hide();
    }
    }
}

void Form_Tipos_de_Pago::elige(int lista, const QString& e)
{
    auto& cn = common::mainConnection();
    // Whichever list was used, both boxes of the pair end up filled. The second value is looked up
    // from the picked one, because the Ver handlers query by run or rut even when the person was
    // found by name.
    switch (lista) {
    case 0:
        busquedas_[0]->escribeSinBuscar(e);
        busquedas_[1]->escribeSinBuscar(RunDeNombreAlumno(e, cn));
        break;
    case 1:
        busquedas_[1]->escribeSinBuscar(e);
        busquedas_[0]->escribeSinBuscar(NombreDeAlumno(e, cn));
        break;
    case 2:
        busquedas_[2]->escribeSinBuscar(e);
        busquedas_[3]->escribeSinBuscar(RutDeNombreApoderado(e, cn));
        break;
    default:
        busquedas_[3]->escribeSinBuscar(e);
        busquedas_[2]->escribeSinBuscar(NombreDeApoderado(e, cn));
    }
    if (lista < 2) {
        List1->hide();
        List2->hide();
        Btn_Ver_Alumno->setEnabled(true);
    } else {
        List3->hide();
        List4->hide();
        Btn_Ver_Apoderado->setEnabled(true);
    }
}

void Form_Tipos_de_Pago::Command2_Click()
{
    for (QLineEdit* t : {Text1, Text2, Text3, Text4})
        t->clear();
    for (QListWidget* l : {List1, List2, List3, List4})
        l->hide();
    // Clears the search and the rows but stays in the current mode; rebuilding the grid layout is
    // what empties the list.
    MuestraSeleccion(modo());
}

void Form_Tipos_de_Pago::Grid1_DblClick()
{
    // Where this rule applies, a double click assigns discounts and the editor below is not
    // reached, so its checks on role and year do not take part.
    if (aplica(ReglaCampus::MarcoDescuentos, CodigoCampus(common::mainConnection()))) {
        abreDescuentos();
        return;
    }
    const QString cargo = common::loginState().CargoUsuario;
    if (!PuedeEditarTipoPago(cargo))
        return;
    const int r = Grid1->row();
    // The blank last row has no number in column 0, which tells it apart from a student's row.
    if (r < 1 || Grid1->textMatrix(r, 0).isEmpty())
        return;
    // Enrolments of past years cannot be edited: in 2024 a row of 2023 is ignored, while 2024 and
    // 2025 open.
    if (Grid1->textMatrix(r, 4).trimmed().toInt() < hoy_().year())
        return;
    Text5->setText(Grid1->textMatrix(r, 1));
    Text6->setText(Grid1->textMatrix(r, 2));
    Text7->setText(Grid1->textMatrix(r, 3));
    Lbl_Anno_Mat->setText(Grid1->textMatrix(r, 4).trimmed());
    fecMat_ = Grid1->rowData(r).toDate();
    bool ok = false;
    const int beca = Grid1->textMatrix(r, 7).trimmed().toInt(&ok);
    // Without this, a percentage other than 0, 50 or 100 would show the choice left from the row
    // edited before.
    desmarca(grupo2_);
    if (ok && beca == 0) {
        Option2[0]->setChecked(true);
        Frame9->setEnabled(true);
    } else if (ok && (beca == 50 || beca == 100)) {
        Option2[beca == 50 ? 1 : 2]->setChecked(true);
        // A scholarship already granted is locked; only a role accepted by PuedeCambiarBeca gets
        // the frame enabled again just below.
        Frame9->setEnabled(false);
    } else {
        Frame9->setEnabled(true);
    }
    if (PuedeCambiarBeca(cargo))
        Frame9->setEnabled(true);
    // The buttons were set by code, so the handler has to be called by hand. It must run before
    // the form of payment is restored, because it may check or clear Option3 itself, and the row's
    // own value has to win.
    for (int i = 0; i < 3; ++i)
        if (Option2[i]->isChecked())
            Option2_Click(i);
    const QString forma = Grid1->textMatrix(r, 8).trimmed();
    const QStringList palabras{QStringLiteral("ninguna"), QStringLiteral("cuponera"), QStringLiteral("contado"),
                               QStringLiteral("cheque")};
    desmarca(grupo3_);
    // The words follow the order of the Option3 buttons, so "contado" gives index 2. An unknown
    // word gives -1 and leaves all of them unchecked.
    if (const int i = palabras.indexOf(forma); i >= 0)
        Option3[i]->setChecked(true);
    Option3_Click();
    // Disabling the list keeps the current row where it is while Frame8 is open; saving relies on
    // that, since it writes to Grid1->row(). cierraEdicion must enable this same set of frames.
    for (QWidget* w : std::initializer_list<QWidget*>{Frame1, Frame2, Frame3, Frame6, Frame7})
        w->setEnabled(false);
    Frame8->setEnabled(true);
    Frame8->show();
}

void Form_Tipos_de_Pago::Option2_Click(int indice)
{
    // A full scholarship leaves nothing to pay, so "No Paga" is forced and the other forms are
    // locked. Option3_Click is called by hand to hide the cash options if they were showing.
    if (indice == 2) {
        Option3[0]->setEnabled(true);
        Option3[0]->setChecked(true);
        Frame10->setEnabled(false);
        Option3_Click();
    } else {
        // Below 100% "No Paga" is not offered. If it was checked it is cleared, and the user has
        // to choose a form of payment; another choice is kept.
        if (Option3[0]->isChecked())
            desmarca(grupo3_);
        Option3[0]->setEnabled(false);
        Frame10->setEnabled(true);
    }
}

void Form_Tipos_de_Pago::Option3_Click()
{
    Frame_contado->setVisible(Option3[2]->isChecked());
}

void Form_Tipos_de_Pago::Btn_Guardar_Cambios_Click()
{
    auto& cn = common::mainConnection();
    EdicionTipoPago e;
    e.ciAlu = Text6->text().trimmed();
    e.fecMat = fecMat_;
    e.annoMat = Lbl_Anno_Mat->text().toInt();
    // The index is cast straight to the enum, so the buttons and FormaPagoElegida must stay in the
    // same order. With none checked, forma keeps its default and is passed on to ValidaTipoPago;
    // beca works the same way.
    for (int i = 0; i < 4; ++i)
        if (Option3[i]->isChecked())
            e.forma = static_cast<FormaPagoElegida>(i);
    for (int i = 0; i < 3; ++i)
        if (Option2[i]->isChecked())
            e.beca = static_cast<BecaElegida>(i);
    e.cheques = opt_cheques->isChecked();
    e.transferencia = opt_transferencia->isChecked();
    // A returned message means the edit was refused: it is shown, nothing is saved and the editor
    // stays open with the choices made.
    if (const auto falla = ValidaTipoPago(e, common::loginState().AnnoActual.toInt(), cn)) {
        platform::dialogs().message(*falla);
        return;
    }
    Command4->setEnabled(false);
    ResultadoTipoPago r;
    // Cancel is disabled during the save and has to come back on both paths. The exception is
    // passed on to atrapaEnVentana, which wraps this handler where it is connected.
    try {
        r = GuardaTipoPago(e, cn);
    } catch (...) {
        Command4->setEnabled(true);
        throw;
    }
    Command4->setEnabled(true);
    if (r.guardado) {
        // The cells take the values returned by the save, not the buttons' labels, so the next
        // double click can match the stored word again.
        const int fila = Grid1->row();
        Grid1->setTextMatrix(fila, 7, QString::number(r.becaPorc));
        Grid1->setTextMatrix(fila, 8, r.formaPago);
        cierraEdicion();
    }
    // Messages are shown whether or not the save went through; after a refusal the editor is still
    // open behind them.
    muestraTipos(r.avisos);
}

void Form_Tipos_de_Pago::cierraEdicion()
{
    for (QWidget* w : std::initializer_list<QWidget*>{Frame1, Frame2, Frame3, Frame6, Frame7})
        w->setEnabled(true);
    Frame8->hide();
}

void Form_Tipos_de_Pago::Command4_Click()
{
    cierraEdicion();
}

void Form_Tipos_de_Pago::abreDescuentos()
{
    const int r = Grid1->row();
    Text6->setText(Grid1->textMatrix(r, 2));
    const int agno = Grid1->textMatrix(r, 4).trimmed().toInt();
    // The lookup gives at most one discount id for this student and year. The entry carrying that
    // id in UserRole is selected, and without a result this step selects nothing.
    if (const auto id = DescuentoConvenioCaja(Text6->text().trimmed(), agno, common::mainConnection()))
        for (int i = 0; i < lst_descuentos_nombre->count(); ++i)
            if (lst_descuentos_nombre->item(i)->data(Qt::UserRole).toInt() == *id)
                lst_descuentos_nombre->item(i)->setSelected(true);
    frm_Descuentos->setEnabled(true);
    frm_Descuentos->show();
}

void Form_Tipos_de_Pago::cmd_Grabar_Click()
{
    // The row is read again here and not taken from abreDescuentos, because the grid stays enabled
    // while the discount frame is open. The discounts are saved for the row that is current at
    // this moment.
    const int r = Grid1->row();
    if (r < 1 || Grid1->textMatrix(r, 0).isEmpty())
        return;
    Text5->setText(Grid1->textMatrix(r, 1));
    Text6->setText(Grid1->textMatrix(r, 2));
    Text7->setText(Grid1->textMatrix(r, 3));
    Lbl_Anno_Mat->setText(Grid1->textMatrix(r, 4).trimmed());
    SeleccionDescuentos s;
    s.ciAlu = Text6->text().trimmed();
    s.agno = Lbl_Anno_Mat->text().toInt();
    for (int i = 0; i < lst_descuentos_nombre->count(); ++i)
        if (lst_descuentos_nombre->item(i)->isSelected())
            s.descuentos << lst_descuentos_nombre->item(i)->data(Qt::UserRole).toInt();
    s.incorporacion = cbx_cuota_incorporacion->currentText();
    // ValidaDescuentos sees only the collected selection, without a connection, and a refusal
    // leaves the frame open for correction.
    if (const auto falla = ValidaDescuentos(s)) {
        platform::dialogs().message(*falla);
        return;
    }
    const Resultado<bool> res = GrabaDescuentos(s, common::mainConnection());
    // The frame closes only when the save reports true; the messages that came with the result are
    // shown in either case.
    if (res.valor)
        frm_Descuentos->hide();
    muestraTipos(res.avisos);
}

}  // namespace kalmeo::finance
