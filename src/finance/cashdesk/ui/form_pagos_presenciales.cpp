/*
 * Holds two windows, one that records a payment made in person and one that exports such payments
 * to a spreadsheet. In the first, the guardian search fills the student grid, a double click on a
 * student opens the payment panel and locks the choices above it, and the register button collects
 * the widgets into one record, has it validated and stores it. The widgets themselves hold the
 * state between those steps, which is why the locks matter. The second window picks its query by
 * month range or by cut-off date, and writes a file only when rows come back.
 */
#include "finance/cashdesk/ui/form_pagos_presenciales.h"

#include "common/conexion.h"
#include "common/fechas.h"
#include "common/ui/anchos.h"
#include "common/ui/avisos.h"
#include "common/ui/documentos.h"
#include "common/ui/grilla_consulta.h"
#include "finance/cashdesk/pagos_presenciales.h"
#include "finance/ledger/ui/buscador_apoderado.h"
#include "platform/ui/date_box.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/grid.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kalmeo::finance {

using platform::Icon;

namespace {

// Returns the pointer it was given, with its own type, so a widget can be created, named and
// assigned in one expression.
template <typename W>
W* conNombrePresencial(W* w, const char* nombre)
{
    w->setObjectName(QString::fromLatin1(nombre));
    return w;
}

// largo is the limit handed to LimitaCaja for this box.
QLineEdit* cajaPresencial(const char* nombre, int largo)
{
    auto* t = conNombrePresencial(new QLineEdit, nombre);
    common::LimitaCaja(t, largo);
    return t;
}

}  // namespace

Form_Pagos_PresencialesV2::Form_Pagos_PresencialesV2(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Form_Pagos_PresencialesV2"));
    setWindowTitle(QStringLiteral("Pagos Presenciales V2"));
    // The widgets are created without a parent and get one when a layout takes them in. One left
    // out of every layout would be neither shown in the window nor freed with it.
    Text1 = cajaPresencial("Text1", 200);
    Text2 = cajaPresencial("Text2", 15);
    List1 = conNombrePresencial(new QListWidget, "List1");
    List2 = conNombrePresencial(new QListWidget, "List2");
    fraApoderado = conNombrePresencial(new QGroupBox(QStringLiteral("Apoderado")), "fraApoderado");
    auto* apo = new QFormLayout(fraApoderado);
    apo->addRow(QStringLiteral("Nombre"), Text1);
    apo->addRow(QString(), List1);
    apo->addRow(QStringLiteral("Run"), Text2);
    apo->addRow(QString(), List2);
    Combo1 = conNombrePresencial(new QComboBox, "Combo1");
    auto* fraAnno = new QGroupBox(QStringLiteral("Año de Consulta"));
    (new QVBoxLayout(fraAnno))->addWidget(Combo1);
    fraAlumnos = conNombrePresencial(new QGroupBox(QStringLiteral("Alumno(s)")), "fraAlumnos");
    Grilla = conNombrePresencial(new platform::FlexGrid, "Grilla");
    (new QVBoxLayout(fraAlumnos))->addWidget(Grilla);

    fraPago = conNombrePresencial(new QGroupBox, "fraPago");
    Text3 = cajaPresencial("Text3", 20);
    Text4 = cajaPresencial("Text4", 50);
    Text5 = cajaPresencial("Text5", 50);
    Text6 = cajaPresencial("Text6", 50);
    Text7 = cajaPresencial("Text7", 50);
    Text8 = cajaPresencial("Text8", 255);
    Option1 = conNombrePresencial(new QRadioButton(QStringLiteral("Tarjeta Débito")), "Option1");
    Option2 = conNombrePresencial(new QRadioButton(QStringLiteral("Tarjeta Master Card y Visa")), "Option2");
    Option3 = conNombrePresencial(new QRadioButton(QStringLiteral("Transferencia")), "Option3");
    fraMedio = conNombrePresencial(new QGroupBox(QStringLiteral("Seleccione Medio de Pago")), "fraMedio");
    auto* medio = new QVBoxLayout(fraMedio);
    for (QRadioButton* o : {Option1, Option2, Option3})
        medio->addWidget(o);
    Frame_Tarjeta = conNombrePresencial(new QGroupBox(QStringLiteral("Complete los Datos")), "Frame_Tarjeta");
    auto* tarjeta = new QFormLayout(Frame_Tarjeta);
    tarjeta->addRow(QStringLiteral("Número Operación"), Text4);
    tarjeta->addRow(QStringLiteral("Número Autorización"), Text5);
    Frame_Transferencia = conNombrePresencial(new QGroupBox(QStringLiteral("Complete los Datos")), "Frame_Transferencia");
    auto* transf = new QFormLayout(Frame_Transferencia);
    transf->addRow(QStringLiteral("Número de Cuenta"), Text6);
    transf->addRow(QStringLiteral("Número Operación"), Text7);
    auto* fraMonto = new QGroupBox(QStringLiteral("Ingrese Monto a Pagar"));
    (new QVBoxLayout(fraMonto))->addWidget(Text3);
    auto* fraGlosa = conNombrePresencial(new QGroupBox(QStringLiteral("Glosa de Pago")), "Frame_Glosa");
    (new QVBoxLayout(fraGlosa))->addWidget(Text8);
    Btn_Guardar_Cambios = conNombrePresencial(new QPushButton(QStringLiteral("Registrar")), "Btn_Guardar_Cambios");
    Command2 = conNombrePresencial(new QPushButton(QStringLiteral("Cancelar")), "Command2");
    auto* pago = new QVBoxLayout(fraPago);
    for (QWidget* w : std::initializer_list<QWidget*>{fraMonto, fraMedio, Frame_Tarjeta, Frame_Transferencia, fraGlosa})
        pago->addWidget(w);
    auto* botones = new QHBoxLayout;
    botones->addWidget(Btn_Guardar_Cambios);
    botones->addWidget(Command2);
    pago->addLayout(botones);

    auto* todo = new QVBoxLayout(this);
    for (QWidget* w : std::initializer_list<QWidget*>{fraApoderado, fraAnno, fraAlumnos, fraPago})
        todo->addWidget(w);

    // Comes after the two boxes and the two lists, because the search helper is given all four to
    // work with.
    buscador = new BuscadorApoderado(Text1, Text2, List1, List2, this);
    // The helper's actions run through this hook, which reports a failure under this window's name
    // plus the action's. An exception must not travel out of a slot into Qt's event loop.
    buscador->atrapa = [](const char* origen, const std::function<void()>& f) {
        try {
            f();
        } catch (const std::exception& e) {
            common::AvisaExcepcion(e, QStringLiteral("Form_Pagos_PresencialesV2.") + QLatin1String(origen));
        }
    };
    // The students listed belong to the previous guardian once a new search starts, so they cannot
    // be picked until CargaAlumnos finds some for the new one.
    connect(buscador, &BuscadorApoderado::busquedaIniciada, this, [this] { fraAlumnos->setEnabled(false); });
    connect(buscador, &BuscadorApoderado::apoderadoElegido, this, [this] {
        // The grid is reset first because CargaAlumnos only adds rows; without this the former
        // guardian's students would stay listed.
        FormatoGrillaAlumnos();
        CargaAlumnos();
    });
    // activated comes only from the user's own choice, so filling the list and setting its index
    // further down loads nothing.
    connect(Combo1, &QComboBox::activated, this, [this] {
        // With either box empty there is no guardian to load students for, and the new year simply
        // waits for the search.
        if (!Text1->text().isEmpty() && !Text2->text().isEmpty()) {
            FormatoGrillaAlumnos();
            CargaAlumnos();
        }
    });
    connect(Grilla, &platform::FlexGrid::cellDoubleClicked, this, &Form_Pagos_PresencialesV2::Grilla_DblClick);
    // clicked, not toggled: Grilla_DblClick unchecks the options from code, and that must not run
    // eligeMetodo.
    for (QRadioButton* o : {Option1, Option2, Option3})
        connect(o, &QRadioButton::clicked, this, [this, o] { eligeMetodo(o); });
    connect(Btn_Guardar_Cambios, &QPushButton::clicked, this, &Form_Pagos_PresencialesV2::Btn_Guardar_Cambios_Click);
    connect(Command2, &QPushButton::clicked, this, &Form_Pagos_PresencialesV2::Command2_Click);

    List1->hide();
    List2->hide();
    FormatoGrillaAlumnos();
    fraAlumnos->setEnabled(false);
    const ListaAnnosCaja annos = ListaAnnos(QDate::currentDate(), 2005);
    for (int a : annos.annos)
        Combo1->addItem(QString::number(a));
    // Set after the years are added, since the index refers to that list.
    Combo1->setCurrentIndex(annos.seleccion);
    // The panel waits for a student to be double-clicked, and the two data frames inside it for a
    // payment method to be clicked.
    fraPago->hide();
    Frame_Tarjeta->hide();
    Frame_Transferencia->hide();
}

// Leaves a heading row and one blank row. Grilla_DblClick recognises the blank one by its empty
// RUN and ignores it.
void Form_Pagos_PresencialesV2::FormatoGrillaAlumnos()
{
    Grilla->clear();
    Grilla->setCols(3);
    Grilla->setRows(2);
    Grilla->setFixedRows(1);
    Grilla->setFixedCols(0);
    // One heading per column, separated by "|", with "<" for left alignment. The order must match
    // the cells joined in CargaAlumnos and the columns read when the payment is saved.
    Grilla->setFormatString(QStringLiteral("<RUN|<Nombre|<Curso"));
    const int anchos[] = {1200, 4100, 1000};
    for (int c = 0; c < 3; ++c)
        Grilla->setColWidth(c, anchos[c]);
}

void Form_Pagos_PresencialesV2::CargaAlumnos()
{
    // Errors are caught here because the year list's slot calls this method with no handler of its
    // own.
    try {
        const std::vector<AlumnoCaja> alumnos =
            AlumnosPagoPresencial(Text2->text(), Combo1->currentText().toInt(), *common::ConexionBD);
        // Leaves the frame as it was: after a new search it is still disabled, so a guardian
        // without students offers nothing to choose.
        if (alumnos.empty())
            return;
        // Row 0 is the heading, so two students go in at rows 1 and 2. The tab separates the cells
        // of a row.
        int fila = 1;
        for (const AlumnoCaja& a : alumnos)
            Grilla->addItem(QStringList{a.run, a.nombre, a.curso}.join(QLatin1Char('\t')), fila++);
        fraAlumnos->setEnabled(true);
        // Puts the selection on the first student, ready for the keyboard.
        Grilla->setRow(1);
        Grilla->setFocus();
    } catch (const std::exception& e) {
        common::AvisaExcepcion(e, QStringLiteral("Form_Pagos_PresencialesV2.CargaAlumnos"));
    }
}

void Form_Pagos_PresencialesV2::Grilla_DblClick()
{
    // Row 0 is the heading, and a row without a RUN holds no student to pay for.
    if (Grilla->row() < 1 || Grilla->textMatrix(Grilla->row(), 0).isEmpty())
        return;
    // An exclusive group refuses to uncheck its checked button, so exclusivity is lifted for the
    // moment. Each opening of the panel thus starts with no method chosen, and the one used for
    // the previous student is not carried over.
    for (QRadioButton* o : {Option1, Option2, Option3}) {
        o->setAutoExclusive(false);
        o->setChecked(false);
        o->setAutoExclusive(true);
    }
    fraMedio->setEnabled(true);
    // Btn_Guardar_Cambios_Click reads the guardian and the student from these widgets when it
    // saves, not from a copy taken here. If they could change meanwhile, the payment would go to
    // someone else.
    fraApoderado->setEnabled(false);
    fraAlumnos->setEnabled(false);
    // The payment is for the student chosen: the year stays while the panel is open.
    Combo1->setEnabled(false);
    fraPago->show();
}

// Text1 and Text2 are left out: they hold the guardian, who stays chosen after a payment is
// registered.
void Form_Pagos_PresencialesV2::LimpiaCamposPago()
{
    for (QLineEdit* t : {Text3, Text4, Text5, Text6, Text7, Text8})
        t->clear();
}

void Form_Pagos_PresencialesV2::eligeMetodo(QRadioButton* opcion)
{
    // Clears the amount and the text as well as the method's own data. An operation number typed
    // for a card therefore cannot be saved with a transfer, but the method has to be chosen before
    // the rest is filled in. Clicking the option already checked clears the boxes too.
    LimpiaCamposPago();
    // The two conditions are opposites, so exactly one frame shows; debit and credit share the
    // card frame.
    Frame_Tarjeta->setVisible(opcion != Option3);
    Frame_Transferencia->setVisible(opcion == Option3);
}

// Undoes the locks set by Grilla_DblClick; a widget locked there has to be released here too. What
// was typed stays in the boxes until a method is clicked again.
void Form_Pagos_PresencialesV2::Command2_Click()
{
    fraApoderado->setEnabled(true);
    fraAlumnos->setEnabled(true);
    Combo1->setEnabled(true);
    fraPago->hide();
}

void Form_Pagos_PresencialesV2::Btn_Guardar_Cambios_Click()
{
    PagoPresencial p;
    // With no option checked the method is Ninguno, and the decision on it is left to
    // ValidaPagoPresencial, like that on the other fields.
    p.metodo = Option1->isChecked()   ? MetodoPagoPresencial::Debito
               : Option2->isChecked() ? MetodoPagoPresencial::Credito
               : Option3->isChecked() ? MetodoPagoPresencial::Transferencia
                                      : MetodoPagoPresencial::Ninguno;
    // The amount travels as the text typed, with no conversion here, so validation sees exactly
    // what the cashier wrote.
    p.monto = Text3->text();
    p.operacionTarjeta = Text4->text();
    p.autorizacionTarjeta = Text5->text();
    p.cuentaTransferencia = Text6->text();
    p.operacionTransferencia = Text7->text();
    p.glosa = Text8->text();
    p.nombreApoderado = Text1->text();
    p.rutApo = Text2->text();
    const int fila = Grilla->row();
    // Without a student row selected, ciAlu and alumno keep their initial values and the record
    // goes to validation that way.
    if (fila >= 1) {
        p.ciAlu = Grilla->textMatrix(fila, 0);
        p.alumno = Grilla->textMatrix(fila, 1);
    }
    p.agno = Combo1->currentText().toInt();
    // A value here is the message explaining the refusal. The panel and its boxes stay as they
    // are, so the cashier can correct the entry and press again.
    if (const auto rechazo = ValidaPagoPresencial(p)) {
        platform::dialogs().message(*rechazo);
        return;
    }
    // Tested after validation, which needs no connection, and before the pointer is dereferenced
    // below.
    if (!common::ConexionBD) {
        platform::msgBox(QStringLiteral("Error: No hay conexión a la base de datos"), Icon::Critical,
                         QStringLiteral("Error de Conexión"));
        return;
    }
    try {
        RegistraPagoPresencial(p, QDateTime::currentDateTime(), *common::ConexionBD);
    } catch (const platform::DbError& e) {
        // Returns before the boxes are cleared, so the same payment can be tried again without
        // retyping it.
        platform::msgBox(QStringLiteral("Error al registrar el pago: ") + e.message(), Icon::Critical,
                         QStringLiteral("Error"));
        return;
    }
    platform::msgBox(QStringLiteral("Pago registrado correctamente."), Icon::Information,
                     QStringLiteral("Registro Exitoso"));
    // Only the boxes are emptied. The panel stays open with the same student and method, ready for
    // another payment, until Command2_Click closes it.
    LimpiaCamposPago();
}

// ---- Form_Listado_Pagos_PresencialesV2 ----

Form_Listado_Pagos_PresencialesV2::Form_Listado_Pagos_PresencialesV2(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Form_Listado_Pagos_PresencialesV2"));
    setWindowTitle(QStringLiteral("Listado Pagos Presenciales"));
    cb_agno = conNombrePresencial(new QComboBox, "cb_agno");
    // Editable, so a year outside the list can be typed; cmd_generar_Click checks that the text is
    // a number.
    cb_agno->setEditable(true);
    opt_rango = conNombrePresencial(new QRadioButton(QStringLiteral("Rango de meses")), "opt_rango");
    opt_acumulado = conNombrePresencial(new QRadioButton(QStringLiteral("Acumulado")), "opt_acumulado");
    cb_desde = conNombrePresencial(new QComboBox, "cb_desde");
    cb_hasta = conNombrePresencial(new QComboBox, "cb_hasta");
    dtp_fecha = conNombrePresencial(new platform::DateBox, "dtp_fecha");
    dtp_fecha->setCalendarPopup(true);
    cmd_generar = conNombrePresencial(new QPushButton(QStringLiteral("Generar")), "cmd_generar");
    auto* fraAnno = new QGroupBox(QStringLiteral("Seleccione anualidad"));
    (new QFormLayout(fraAnno))->addRow(QStringLiteral("Anualidad"), cb_agno);
    auto* fraModo = new QGroupBox(QStringLiteral("Seleccione una opción"));
    auto* modo = new QHBoxLayout(fraModo);
    modo->addWidget(opt_rango);
    modo->addWidget(opt_acumulado);
    frame_rango = conNombrePresencial(new QGroupBox(QStringLiteral("Rango de meses")), "frame_rango");
    auto* rango = new QFormLayout(frame_rango);
    rango->addRow(QStringLiteral("Desde"), cb_desde);
    rango->addRow(QStringLiteral("Hasta"), cb_hasta);
    frame_acumulado = conNombrePresencial(new QGroupBox(QStringLiteral("Acumulado al")), "frame_acumulado");
    (new QFormLayout(frame_acumulado))->addRow(QStringLiteral("Fecha corte"), dtp_fecha);
    auto* todo = new QVBoxLayout(this);
    for (QWidget* w : std::initializer_list<QWidget*>{fraAnno, fraModo, frame_rango, frame_acumulado, cmd_generar})
        todo->addWidget(w);

    const int anno = QDate::currentDate().year();
    // Runs up to next year: opened in 2025, the list goes from 2023 to 2026.
    for (int a = 2023; a <= anno + 1; ++a)
        cb_agno->addItem(QString::number(a));
    // On an editable list this writes the text itself, so it does not depend on the year being
    // among the items.
    cb_agno->setCurrentText(QString::number(anno));
    dtp_fecha->setDate(QDate::currentDate());
    // If the months cannot be read, the failure is reported and the window still opens. The range
    // option then has nothing to select, while the accumulated one needs only a date.
    try {
        const QStringList meses = MesesPagosPresenciales(*common::ConexionBD);
        cb_desde->addItems(meses);
        cb_hasta->addItems(meses);
    } catch (const std::exception& e) {
        common::AvisaExcepcion(e, QStringLiteral("Form_Listado_Pagos_PresencialesV2.Form_Load"));
    }
    // Filling an empty list selects its first item. Going back to -1 makes the user choose both
    // months, and cmd_generar_Click relies on a negative index to tell that one is missing.
    cb_desde->setCurrentIndex(-1);
    cb_hasta->setCurrentIndex(-1);
    // Neither option is checked at the start, so both frames stay hidden until one is clicked;
    // after that just one shows.
    frame_rango->hide();
    frame_acumulado->hide();
    connect(opt_rango, &QRadioButton::clicked, this, [this] {
        frame_rango->show();
        frame_acumulado->hide();
    });
    connect(opt_acumulado, &QRadioButton::clicked, this, [this] {
        frame_rango->hide();
        frame_acumulado->show();
    });
    connect(cmd_generar, &QPushButton::clicked, this, &Form_Listado_Pagos_PresencialesV2::cmd_generar_Click);
}

void Form_Listado_Pagos_PresencialesV2::cmd_generar_Click()
{
    const QString error = QStringLiteral("Error");
    if (!opt_rango->isChecked() && !opt_acumulado->isChecked()) {
        platform::msgBox(QStringLiteral("Debe seleccionar un tipo de generación (Rango o Acumulado)"), Icon::Warning, error);
        return;
    }
    try {
        // Filled by one of the two queries below; the export that follows is the same for both.
        platform::RecordSet pagos;
        if (opt_rango->isChecked()) {
            if (cb_desde->currentIndex() < 0 || cb_hasta->currentIndex() < 0) {
                platform::msgBox(QStringLiteral("Debe seleccionar un rango de meses"), Icon::Warning, error);
                return;
            }
            // toInt gives 0 for text that is no number, so the flag decides: " 2025 " is accepted
            // once trimmed, "abc" is refused.
            bool ok = false;
            const int agno = cb_agno->currentText().trimmed().toInt(&ok);
            if (!ok) {
                platform::msgBox(QStringLiteral("La anualidad debe ser un año."), Icon::Warning, error);
                return;
            }
            // The lists hold month names, which are turned into numbers for the query.
            pagos = PagosPresencialesPorMeses(agno, common::MesANumero(cb_desde->currentText()), common::MesANumero(cb_hasta->currentText()),
                                              *common::ConexionBD);
        } else {
            // Uses the cut-off date alone; the year chosen above plays no part in this mode.
            pagos = PagosPresencialesAcumulados(dtp_fecha->date(), *common::ConexionBD);
        }
        // Checked before a path is chosen, so an empty result leaves no file behind.
        if (pagos.isEmpty()) {
            platform::msgBox(QStringLiteral("No hay datos para exportar"), Icon::Information, QStringLiteral("Sin Datos"));
            return;
        }
        // A path set beforehand in rutaPedida wins; otherwise one is made from the list's name.
        const QString ruta = rutaPedida.isEmpty() ? common::RutaExportacion(QStringLiteral("Pagos Presenciales")) : rutaPedida;
        common::EscribeListaLibro(ruta, ListaPagosPresenciales(pagos));
        // The order of the test matters: with a requested path the document is not opened at all.
        // Otherwise it is opened, and only if that fails is the user told where the file lies.
        if (rutaPedida.isEmpty() && !common::AbreDocumento(ruta))
            platform::msgBox(QStringLiteral("La planilla quedó en ") + ruta, Icon::Information, windowTitle());
    } catch (const std::exception& e) {
        // A database error carries its own text in message(). Any other exception offers only
        // what(), whose bytes are read in the system's local encoding.
        const auto* db = dynamic_cast<const platform::DbError*>(&e);
        platform::msgBox(QStringLiteral("Error al generar el archivo Excel: ") +
                             (db ? db->message() : QString::fromLocal8Bit(e.what())),
                         Icon::Critical, error);
    }
}

}  // namespace kalmeo::finance
