/*
 * Shows the test dates in a grid and lets the user add one through a side panel or delete the
 * current row. Saving and deleting go through DefineFechaEvaluacion and EliminaFechaEvaluacion,
 * which hand back a message when they refuse; without one, MuestraFechas reads the list again. The
 * date to be saved is taken from lblFecha[0] and not from the calendar, so a new choice must pass
 * through fechaevalfinal_DateClick. Grid row f shows list element f - 1 below the heading in row
 * 0, and the deletion rebuilds its key from the cell texts.
 */
#include "students/admissions/ui/form_ficha_defeval.h"

#include "common/login_state.h"
#include "common/lookups.h"
#include "common/ui/anchos.h"
#include "common/ui/centrado.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/grid.h"
#include "platform/values.h"
#include "students/admissions/postulacion.h"
#include "students/admissions/ui/ficha_ui.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kalmeo::students {

Form_Ficha_DefEval::Form_Ficha_DefEval(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Form_Ficha_DefEval"));
    setWindowTitle(QStringLiteral("Definicion de Fechas de Evaluación"));
    auto* marco = new QGroupBox(QStringLiteral("Fecha de Evaluación"), this);
    msfgfeceval = crea<platform::FlexGrid>(marco, "msfgfeceval");
    picBOX = crea<QLabel>(marco, "picBOX", QStringLiteral("No Hay Fechas Definidas"));
    picBOX->setAlignment(Qt::AlignCenter);
    picBOX->setStyleSheet(QStringLiteral("font-size: 14pt; color: #888;"));
    // The four columns side by side, as wide as their headings.
    msfgfeceval->setMinimumSize(470, 220);
    ReservaLugar(picBOX);
    auto* cm = new QVBoxLayout(marco);
    cm->addWidget(msfgfeceval);
    cm->addWidget(picBOX);
    Command1 = crea<QPushButton>(this, "Command1", QStringLiteral("&Definir Nueva Fecha"));
    Command3 = crea<QPushButton>(this, "Command3", QStringLiteral("&Eliminar"));

    frmFecha = new QGroupBox(QStringLiteral("Nueva Fecha"), this);
    frmFecha->setObjectName(QStringLiteral("frmFecha"));
    fechaevalfinal = crea<QCalendarWidget>(frmFecha, "fechaevalfinal");
    // Test dates are set from today on.
    fechaevalfinal->setMinimumDate(QDate::currentDate());
    lblFecha[0] = crea<QLabel>(frmFecha, "lblFecha(0)");
    lblFecha[1] = crea<QLabel>(frmFecha, "lblFecha(1)");
    cmbHora = crea<QComboBox>(frmFecha, "cmbHora");
    // The hours run from 08:00 to 22:00. The padding to two digits matters: btn_aceptar_Click
    // parses the text as "HH:mm", so 8 has to read "08:00".
    for (int h = 8; h <= 22; ++h)
        cmbHora->addItem(QStringLiteral("%1:00").arg(h, 2, 10, QLatin1Char('0')));
    cmbagno = crea<QComboBox>(frmFecha, "cmbagno");
    const int anno = common::loginState().AnnoActual.toInt();
    for (int a : {anno, anno + 1})
        cmbagno->addItem(QString::number(a));
    Text1 = crea<QLineEdit>(frmFecha, "Text1");
    common::LimitaCaja(Text1, 5);
    Text1->setText(QStringLiteral("120"));
    // isDigit is also true for the digits of other scripts, so the test below 128 keeps the box to
    // 0 through 9.
    FiltraTeclas(Text1, [](QChar c) { return c.isDigit() && c.unicode() < 128; });
    // An emptied box turns into "1", so the save does not meet a blank number. setText fires
    // textChanged once more, but with "1" the condition is false and the chain ends there.
    connect(Text1, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (t.isEmpty())
            Text1->setText(QStringLiteral("1"));
    });
    btn_aceptar = crea<QPushButton>(frmFecha, "btn_aceptar", QStringLiteral("&Aceptar"));
    btn_cancelar = crea<QPushButton>(frmFecha, "btn_cancelar", QStringLiteral("&Cancelar"));
    auto* ff = new QFormLayout(frmFecha);
    ff->addRow(fechaevalfinal);
    ff->addRow(QStringLiteral("Fecha:"), lblFecha[0]);
    ff->addRow(QString(), lblFecha[1]);
    ff->addRow(QStringLiteral("Hora:"), cmbHora);
    ff->addRow(QStringLiteral("Año De Postulación:"), cmbagno);
    ff->addRow(QStringLiteral("Cupos:"), Text1);
    auto* bf = new QHBoxLayout;
    bf->addWidget(btn_aceptar);
    bf->addWidget(btn_cancelar);
    ff->addRow(bf);
    frmFecha->hide();
    frmFecha->setEnabled(false);

    auto* botones = new QHBoxLayout;
    botones->addWidget(Command1);
    botones->addWidget(Command3);
    auto* izq = new QVBoxLayout;
    izq->addWidget(marco);
    izq->addLayout(botones);
    auto* todo = new QHBoxLayout(this);
    todo->addLayout(izq);
    todo->addWidget(frmFecha);

    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Atrapa(this, [this] { Command3_Click(); }); });
    connect(btn_aceptar, &QPushButton::clicked, this, [this] { Atrapa(this, [this] { btn_aceptar_Click(); }); });
    // The panel is closed before the list is read, so it is gone even if the read throws.
    connect(btn_cancelar, &QPushButton::clicked, this, [this] {
        frmFecha->hide();
        frmFecha->setEnabled(false);
        Atrapa(this, [this] { MuestraFechas(); });
    });
    connect(fechaevalfinal, &QCalendarWidget::clicked, this, [this](const QDate& d) { fechaevalfinal_DateClick(d); });
    // Makes the clicked row the one Command3_Click will delete. A click on row 0, the heading,
    // leaves the current row as it was.
    connect(msfgfeceval, &platform::FlexGrid::cellClicked, this, [this](int fila, int) {
        if (fila > 0)
            msfgfeceval->setRow(fila);
    });
    Atrapa(this, [this] { MuestraFechas(); });
    resize(900, 420);
}

// The dates are fetched before the grid is cleared, so a read that throws leaves the earlier rows
// on screen.
void Form_Ficha_DefEval::MuestraFechas()
{
    const auto fechas = TodasLasFechas(common::mainConnection());
    msfgfeceval->clear();
    msfgfeceval->setFormatString(QStringLiteral("|^Fecha de Evaluación|^Hora de Evaluación|^Año Postulación|^Cupos"));
    msfgfeceval->setRows(int(fechas.size()) + 1);
    // Column 0 gets no width; the data sit in columns 1 to 4, the numbers Command3_Click uses to
    // read them back.
    msfgfeceval->setColWidth(0, 0);
    msfgfeceval->setColWidth(1, 2000);
    msfgfeceval->setColWidth(2, 1700);
    msfgfeceval->setColWidth(3, 1700);
    msfgfeceval->setColWidth(4, 1000);
    for (size_t i = 0; i < fechas.size(); ++i) {
        const int f = int(i) + 1;
        msfgfeceval->setTextMatrix(f, 1, fechas[i].fechaHora.toString(QStringLiteral("dd-MM-yyyy")));
        msfgfeceval->setTextMatrix(f, 2, fechas[i].fechaHora.toString(QStringLiteral("HH:mm")));
        msfgfeceval->setTextMatrix(f, 3, QString::number(fechas[i].anno));
        msfgfeceval->setTextMatrix(f, 4, QString::number(fechas[i].cupos));
    }
    picBOX->setVisible(fechas.empty());
    // The last date becomes the current row: three dates give rows() = 4 and row 3. With no dates
    // this is row 0, which Command3_Click refuses.
    msfgfeceval->setRow(msfgfeceval->rows() - 1);
}

// Copies the date into the labels and moves the year combo to match. The combo holds two years, so
// a date in a third one is not found and the chosen year stays.
void Form_Ficha_DefEval::fechaevalfinal_DateClick(const QDate& fecha)
{
    lblFecha[0]->setText(fecha.toString(QStringLiteral("dd-MM-yyyy")));
    lblFecha[1]->setText(platform::formatDate(fecha, QStringLiteral("Long Date")));
    const int i = cmbagno->findText(QString::number(fecha.year()));
    if (i >= 0)
        cmbagno->setCurrentIndex(i);
}

void Form_Ficha_DefEval::Command1_Click()
{
    frmFecha->show();
    frmFecha->setEnabled(true);
    common::CreceDentroDelArea(this);
    // Called by hand because opening the panel is no click on the calendar; without it the labels
    // would be empty or hold the previous date. It also moves the year combo, so the preset of the
    // year has to follow it.
    fechaevalfinal_DateClick(fechaevalfinal->selectedDate());
    cmbHora->setCurrentIndex(0);
    // The year applied for is preset to the next one, the year tests are usually set for.
    cmbagno->setCurrentIndex(cmbagno->count() - 1);
}

void Form_Ficha_DefEval::btn_aceptar_Click()
{
    // The format must stay the one fechaevalfinal_DateClick writes, or the date comes out invalid.
    const QDate fecha = QDate::fromString(lblFecha[0]->text(), QStringLiteral("dd-MM-yyyy"));
    const QTime hora = QTime::fromString(cmbHora->currentText(), QStringLiteral("HH:mm"));
    if (const auto rechazo =
            DefineFechaEvaluacion(fecha, hora, cmbagno->currentText().toInt(), Text1->text().toInt(), common::mainConnection())) {
        // After a refusal the panel stays open with its entries, ready to be corrected.
        platform::dialogs().message(*rechazo);
        return;
    }
    MuestraFechas();
    frmFecha->hide();
    frmFecha->setEnabled(false);
}

void Form_Ficha_DefEval::Command3_Click()
{
    const int fila = msfgfeceval->row();
    // Row 0 is the heading, so an empty list ends here without touching the database.
    if (fila < 1 || fila >= msfgfeceval->rows())
        return;
    // Date, time and year together are the key of the deletion. They are parsed from the texts
    // MuestraFechas wrote, so the formats in both methods must change together. Qt::UTC keeps the
    // hour as shown, free of the local zone's daylight saving shifts.
    const QDate fecha = QDate::fromString(msfgfeceval->textMatrix(fila, 1), QStringLiteral("dd-MM-yyyy"));
    const QTime hora = QTime::fromString(msfgfeceval->textMatrix(fila, 2), QStringLiteral("HH:mm"));
    const int anno = msfgfeceval->textMatrix(fila, 3).toInt();
    if (const auto rechazo = EliminaFechaEvaluacion(QDateTime(fecha, hora, Qt::UTC), anno, common::mainConnection())) {
        platform::dialogs().message(*rechazo);
        return;
    }
    MuestraFechas();
    // When the last date has gone just the heading remains, rows() is 1 and there is nothing to
    // select.
    if (msfgfeceval->rows() > 1)
        msfgfeceval->selectRow(msfgfeceval->rows() - 2);
}

}  // namespace kalmeo::students
