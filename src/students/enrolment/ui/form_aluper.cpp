/*
 * Searches for last year's students who are missing from the current year and lists them in a
 * grid. The button's handler is disabled around BtnBusPer_Click, which lays out the headings, runs
 * BuscaAlumnosPerdidos for the year of the login state and copies the result into numbered rows.
 * The search returns both the candidates examined and the students found missing, and the two
 * counts decide which message or progress is shown.
 */
#include "students/enrolment/ui/form_aluper.h"

#include "common/login_state.h"
#include "common/lookups.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/grid.h"
#include "students/admissions/ui/ficha_ui.h"
#include "students/enrolment/alumnos_perdidos.h"

#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace kalmeo::students {

namespace {

// The headings' widths, in characters as the original padded them.
const char* const kCabecerasPerdidos[] = {"Id", "Curso", "RUN", "Nombre", "Situación Final", "Año mat."};
// Matched by position with kCabecerasPerdidos; the loop that writes the headings counts to 6, so
// both arrays and setCols must change together.
const int kAnchosPerdidos[] = {7, 8, 15, 93, 15, 9};

}  // namespace

Form_AluPer::Form_AluPer(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Form_AluPer"));
    setWindowTitle(QStringLiteral("Alumnos perdidos"));
    BtnBusPer = crea<QPushButton>(this, "BtnBusPer", QStringLiteral("Buscar perdidos"));
    MSFlexGrid1 = crea<platform::FlexGrid>(this, "MSFlexGrid1");
    ProgBar1 = crea<QProgressBar>(this, "ProgBar1");
    ProgBar1->setFormat(QStringLiteral("%p%"));
    ProgBar1->setValue(0);
    auto* v = new QVBoxLayout(this);
    v->addWidget(BtnBusPer, 0, Qt::AlignLeft);
    v->addWidget(MSFlexGrid1);
    v->addWidget(ProgBar1);
    connect(BtnBusPer, &QPushButton::clicked, this, [this] {
        // Off while it runs, so a second click cannot start a search over the first one.
        BtnBusPer->setEnabled(false);
        Atrapa(this, [this] { BtnBusPer_Click(); });
        BtnBusPer->setEnabled(true);
    });
    resize(900, 560);
}

void Form_AluPer::BtnBusPer_Click()
{
    MSFlexGrid1->setCols(6);
    MSFlexGrid1->setRows(2);
    MSFlexGrid1->setFixedRows(1);
    MSFlexGrid1->setFixedCols(0);
    MSFlexGrid1->clear();
    const int twipsPorCaracter = 100;
    // Headings come after clear(), which would wipe them. The "Nombre" column, for example, gets
    // 93 * 100 = 9300.
    for (int c = 0; c < 6; ++c) {
        MSFlexGrid1->setTextMatrix(0, c, QString::fromUtf8(kCabecerasPerdidos[c]));
        MSFlexGrid1->setColWidth(c, kAnchosPerdidos[c] * twipsPorCaracter);
    }
    const QString anno = common::loginState().AnnoActual;
    const BusquedaPerdidos b = BuscaAlumnosPerdidos(anno.toInt(), common::mainConnection());
    // Leaving here keeps a maximum of 0 from the bar, which Qt would draw as a busy indicator.
    if (b.candidatos == 0)
        return;
    ProgBar1->setMaximum(b.candidatos);
    ProgBar1->setValue(0);
    const int n = static_cast<int>(b.perdidos.size());
    // One row for the headings and a blank one at the end: 3 students give 5 rows, with the
    // students in rows 1 to 3.
    MSFlexGrid1->setRows(n + 2);
    for (int i = 0; i < n; ++i) {
        const AlumnoPerdido& p = b.perdidos[static_cast<size_t>(i)];
        MSFlexGrid1->setTextMatrix(i + 1, 0, QString::number(i + 1));
        MSFlexGrid1->setTextMatrix(i + 1, 1, p.codEns);
        MSFlexGrid1->setTextMatrix(i + 1, 2, p.ciAlu);
        MSFlexGrid1->setTextMatrix(i + 1, 3, p.nombre);
        MSFlexGrid1->setTextMatrix(i + 1, 5, p.annoMat);
    }
    // The search has already ended, so the bar goes from 0 to full in one step.
    ProgBar1->setValue(b.candidatos);
    if (n == 0)
        platform::msgBox(QStringLiteral("Todos los alumnos del año anterior se encuentran en el año ") + anno);
}

}  // namespace kalmeo::students
