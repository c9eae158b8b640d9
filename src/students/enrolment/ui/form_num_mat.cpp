/*
 * Runs the numbering of a year's enrolments from two dates and shows the resulting list.
 * btnComenzar_Click locks the controls, clears the last results and calls NumeraMatriculas, which
 * reports progress through a callback while it works on the interface thread. The grid, total and
 * messages are filled from its result once it returns, and the controls are then unlocked.
 */
#include "students/enrolment/ui/form_num_mat.h"

#include "common/login_state.h"
#include "common/lookups.h"
#include "platform/ui/date_box.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/grid.h"
#include "students/admissions/ui/ficha_ui.h"
#include "students/enrolment/numeros_matricula.h"

#include <QApplication>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace kalmeo::students {

namespace {

// Titles are separated by bars and padded with blanks to a fixed length: Curso has 5 letters and
// gets 5 blanks to reach 10. The order must match the column cases in btnComenzar_Click.
const QString kCabecera = QStringLiteral("Num. Mat.|") + QStringLiteral("Curso").leftJustified(10) + QLatin1Char('|') +
                          QStringLiteral("RUN").leftJustified(15) + QLatin1Char('|') +
                          QStringLiteral(" Nombre").leftJustified(106);

}  // namespace

FormNumMAt::FormNumMAt(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FormNumMAt"));
    setWindowTitle(QStringLiteral("Numeros de matrículas"));
    DTPFecCre = crea<platform::DateBox>(this, "DTPFecCre");
    DTPFecMatIni = crea<platform::DateBox>(this, "DTPFecMatIni");
    const QDate hoy = QDate::currentDate();
    for (QDateEdit* d : {DTPFecCre, DTPFecMatIni}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        // Limits both pickers to 1 February through 31 March of the workstation's current year,
        // fixed when the form is built. The starting date goes through FechaEnRango because today
        // may lie outside those months.
        d->setDateRange(QDate(hoy.year(), 2, 1), QDate(hoy.year(), 3, 31));
        d->setDate(FechaEnRango(hoy));
    }
    btnComenzar = crea<QPushButton>(this, "btnComenzar", QStringLiteral("Comenzar"));
    MSFlexGrid1 = crea<platform::FlexGrid>(this, "MSFlexGrid1");
    MSFlexGrid1->setFormatString(kCabecera);
    lblMod = crea<QLabel>(this, "lblMod", QStringLiteral("-"));
    lblNumMat = crea<QLabel>(this, "lblNumMat", QStringLiteral("-"));
    lblTotMat = crea<QLabel>(this, "lblTotMat", QStringLiteral("0"));
    ProgBar1 = crea<QProgressBar>(this, "ProgBar1");
    ProgBar1->setFormat(QStringLiteral("%p%"));
    auto* f = new QFormLayout;
    f->addRow(QStringLiteral("Fecha de Selección de Registros"), DTPFecCre);
    f->addRow(QStringLiteral("Fecha de Matricula Inicial"), DTPFecMatIni);
    auto* estado = new QHBoxLayout;
    estado->addWidget(lblMod);
    estado->addWidget(lblNumMat);
    estado->addWidget(new QLabel(QStringLiteral("Total"), this));
    estado->addWidget(lblTotMat);
    auto* v = new QVBoxLayout(this);
    v->addLayout(f);
    v->addWidget(btnComenzar);
    v->addWidget(MSFlexGrid1);
    v->addLayout(estado);
    v->addWidget(ProgBar1);
    connect(btnComenzar, &QPushButton::clicked, this, [this] { btnComenzar_Click(); });
    resize(760, 520);
}

void FormNumMAt::btnComenzar_Click()
{
    // One run at a time: the button and the pickers stay off until it ends, also after a failure.
    btnComenzar->setEnabled(false);
    DTPFecCre->setEnabled(false);
    DTPFecMatIni->setEnabled(false);
    MSFlexGrid1->setRows(2);
    MSFlexGrid1->clear();
    // The titles are set again after the clear, so the grid has its header before the run begins.
    MSFlexGrid1->setFormatString(kCabecera);
    ProgBar1->setValue(0);
    Atrapa(this, [this] {
        // The working year comes from the login state, whereas the year in the pickers comes from
        // the workstation clock.
        const ResultadoNumeracion r = NumeraMatriculas(
            DTPFecCre->date(), DTPFecMatIni->date(), common::loginState().AnnoActual.toInt(), common::mainConnection(),
            [this](int hecho, int total) {
                // A QProgressBar with minimum and maximum both 0 shows a busy animation, so a
                // total of 0 is raised to 1.
                ProgBar1->setMaximum(std::max(total, 1));
                ProgBar1->setValue(hecho);
                lblNumMat->setText(QString::number(hecho));
                // The run blocks the event loop, so pending events are handled here to repaint the
                // bar and label. Leaving out user input keeps clicks and keys from acting on the
                // form in the middle of the run.
                QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            });
        // Grid row 0 is the header, so filling starts at row 1, while fila counts from 0 and
        // indexes the result directly: grid row 1 shows filas[0].
        MSFlexGrid1->fillRows(1, static_cast<int>(r.filas.size()), [&r](int fila, int col) {
            const FilaNumeracion& x = r.filas[fila];
            switch (col) {
            case 0: return QString::number(x.numero);
            case 1: return x.curso;
            case 2: return x.run;
            default: return x.nombre;
            }
        });
        // With no results, the blank second row set before the run is removed and just the header
        // remains.
        if (r.filas.empty())
            MSFlexGrid1->setRows(1);
        lblTotMat->setText(QString::number(r.filas.size()));
        lblMod->setText(QStringLiteral("-"));
        lblNumMat->setText(QStringLiteral("-"));
        // Fills the bar whatever the last progress report was, also when the callback was not
        // called at all.
        ProgBar1->setValue(ProgBar1->maximum());
        // Shown last, so the grid and total are already complete behind the dialogs.
        for (const platform::MessageRequest& m : r.mensajes)
            platform::dialogs().message(m);
    });
    btnComenzar->setEnabled(true);
    DTPFecCre->setEnabled(true);
    DTPFecMatIni->setEnabled(true);
}

}  // namespace kalmeo::students
