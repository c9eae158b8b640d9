/*
 * Runs a window where choosing a period computes a course's matrix from the main database, draws
 * it in the grid and saves it to KalTemp.mdb, from which the reports are printed. Cmd_Per_Click
 * checks the choice and calls construye, which locks the window through habilita and draws through
 * muestra. GenRep prints whatever matrix was saved last, so a build must come before it.
 * BtnGenRep_Click prints the current course or walks the course lists, building and printing in
 * turn. The workbook is made from the grid's texts, not from the matrix.
 */
#include "reports/ui/form_infonotas.h"

#include "common/base_temporal.h"
#include "common/lookups.h"
#include "common/ui/avisos.h"
#include "common/ui/cierre.h"
#include "common/ui/informes.h"
#include "common/ui/window_opener.h"
#include "platform/database.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/grid.h"
#include "reports/hoja_grilla.h"
#include "reports/ui/form_promedios_cuartos_medios.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTime>
#include <QVBoxLayout>

#include <stdexcept>

namespace kalmeo::reports {

namespace {

QPushButton* botonPanorama(QWidget* padre, const char* nombre, const QString& texto)
{
    auto* b = new QPushButton(texto, padre);
    b->setObjectName(QString::fromLatin1(nombre));
    return b;
}

QRadioButton* opcionPanorama(QWidget* padre, const char* nombre, const QString& texto)
{
    auto* b = new QRadioButton(texto, padre);
    b->setObjectName(QString::fromLatin1(nombre));
    return b;
}

}  // namespace

Form_InfoNotas::Form_InfoNotas(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Form_InfoNotas"));
    setWindowTitle(QStringLiteral("Panorama Curso"));
    selectores = new BloqueSelectores(VentanaNotas::Panorama, this);
    MSFlexGrid1 = new platform::FlexGrid(this);
    MSFlexGrid1->setObjectName(QStringLiteral("MSFlexGrid1"));
    ProgBar1 = new QProgressBar(this);
    ProgBar1->setObjectName(QStringLiteral("ProgBar1"));
    BtnGenRep = botonPanorama(this, "BtnGenRep", QStringLiteral("Generar Reportes"));
    cmd_exportar_excel = botonPanorama(this, "cmd_exportar_excel", QStringLiteral("Exportar Excel"));
    BtnConfImp = botonPanorama(this, "BtnConfImp", QStringLiteral("Conf. Impresora"));
    BrnCanPanCur = botonPanorama(this, "BrnCanPanCur", QStringLiteral("Cancelar"));
    // Both start disabled because there is no matrix to print or copy yet; habilita(false), at the
    // end of a build, is what turns them on.
    BtnGenRep->setEnabled(false);
    cmd_exportar_excel->setEnabled(false);
    // Radio buttons exclude one another within one parent, so the destination and the course
    // choice need a group box each; under a shared parent, choosing "Impresora" would uncheck "Un
    // Curso".
    auto* destino = new QGroupBox(QStringLiteral("Destino"), this);
    OptDesPan = opcionPanorama(destino, "OptDesPan", QStringLiteral("Pantalla"));
    OptDesImp = opcionPanorama(destino, "OptDesImp", QStringLiteral("Impresora"));
    auto* fd = new QHBoxLayout(destino);
    fd->addWidget(OptDesPan);
    fd->addWidget(OptDesImp);
    auto* opciones = new QGroupBox(QStringLiteral("Opciones "), this);
    OptOptTod = opcionPanorama(opciones, "OptOptTod", QStringLiteral("Todos"));
    OptOptUno = opcionPanorama(opciones, "OptOptUno", QStringLiteral("Un Curso"));
    auto* fo = new QHBoxLayout(opciones);
    fo->addWidget(OptOptTod);
    fo->addWidget(OptOptUno);
    OptDesPan->setChecked(true);
    OptOptUno->setChecked(true);

    auto* arriba = new QHBoxLayout;
    arriba->addWidget(selectores, 1);
    auto* lado = new QVBoxLayout;
    lado->addWidget(destino);
    lado->addWidget(opciones);
    arriba->addLayout(lado);
    auto* botones = new QHBoxLayout;
    for (QPushButton* b : {BtnGenRep, cmd_exportar_excel, BtnConfImp})
        botones->addWidget(b);
    botones->addStretch();
    botones->addWidget(BrnCanPanCur);
    auto* todo = new QVBoxLayout(this);
    todo->addLayout(arriba);
    todo->addWidget(MSFlexGrid1, 1);
    todo->addWidget(ProgBar1);
    todo->addLayout(botones);
    MSFlexGrid1->setColWidth(0, 4000);

    connect(selectores, &BloqueSelectores::grillaVaciada, this, [this] { MSFlexGrid1->clear(); });
    // This connection drops the result of Cmd_Per_Click, which has already told the user of a
    // failure; BtnGenRep_Click is the caller that acts on the result of construye.
    connect(selectores, &BloqueSelectores::periodoElegido, this, [this] { Cmd_Per_Click(); });
    connect(OptOptTod, &QRadioButton::toggled, this, [this](bool todos) { selectores->FrameCurso->setEnabled(!todos); });
    connect(BtnGenRep, &QPushButton::clicked, this, [this] { BtnGenRep_Click(); });
    connect(cmd_exportar_excel, &QPushButton::clicked, this, [this] { cmd_exportar_excel_Click(); });
    connect(BtnConfImp, &QPushButton::clicked, this,
            [] { common::openWindow(QStringLiteral("Form_cambiar_impresora_predeterminada")); });
    connect(BrnCanPanCur, &QPushButton::clicked, this, [this] { common::CierraVentana(this); });
    // The lists are loaded after the connections are made, so that a signal raised while they load
    // finds its handler in place.
    common::AtrapaEnVentana(this, [this] { selectores->Carga(); });
}

// construye calls this with true before it starts and with false ahead of each later return, so a
// failed build does not leave the window locked. The export button is only switched on here; a
// caller that wants it off must do so after the call.
void Form_InfoNotas::habilita(bool construyendo)
{
    // No selector takes input while a build runs; the three buttons wait for its end.
    selectores->setEnabled(!construyendo);
    for (QPushButton* b : {BtnConfImp, BrnCanPanCur, BtnGenRep})
        b->setEnabled(!construyendo);
    if (!construyendo)
        cmd_exportar_excel->setEnabled(true);
}

bool Form_InfoNotas::Cmd_Per_Click()
{
    // The period list's prompt entry counts as no choice. It has no matrix column behind it, so it
    // is turned away before columnaPeriodo is asked.
    if (selectores->Cmd_Per->currentText() == kSeleccionePeriodo) {
        platform::msgBox(QStringLiteral("Debe seleccionar un Período"), platform::Icon::Warning);
        selectores->Cmd_Per->setFocus();
        return false;
    }
    return construye(selectores->columnaPeriodo());
}

// Builds, shows and saves the matrix of the course in the selectors, and returns true only when
// all three steps succeeded. The column is a parameter rather than read here because the run over
// all courses has to keep the one chosen at its start. Errors are shown here, so callers need only
// stop on false.
bool Form_InfoNotas::construye(const QString& columna)
{
    const std::optional<int> anno = selectores->anno();
    if (!anno) {
        platform::msgBox(QStringLiteral("El año \"%1\" no es válido.").arg(selectores->cb_agno->currentText()),
                         platform::Icon::Warning);
        return false;
    }
    // The lock comes after the year check, so the early return above has nothing to unlock.
    habilita(true);
    bool hecho = false;
    try {
        const PeticionMatriz p{*anno, selectores->CodEnsActual, selectores->Cmb_Grado->currentText().toInt(),
                               selectores->Cmb_Let_Cur->currentText(), columna, selectores->codigoCampus()};
        // The callback gets the work done and the total; its own hecho is a count and hides the
        // bool outside. The maximum is set before the value so that the value falls within the new
        // range. processEvents lets the bar repaint but also delivers pending clicks, which is why
        // the selectors and the build buttons are disabled beforehand.
        const MatrizPanorama m = ConstruyeMatriz(p, common::mainConnection(), [this](int hecho, int total) {
            ProgBar1->setMaximum(total);
            ProgBar1->setValue(hecho);
            QApplication::processEvents();
        });
        // The limit is tested before muestra and GuardaMatriz, so an oversized matrix is neither
        // drawn nor saved. A course with exactly kMaxAsignaturasPanorama subjects still passes.
        // The export button is turned off after habilita(false), since that call turns it on.
        if (m.asignaturas.size() > kMaxAsignaturasPanorama) {
            habilita(false);
            cmd_exportar_excel->setEnabled(false);
            platform::msgBox(QStringLiteral("El curso tiene %1 asignaturas: el panorama admite hasta %2. No se guardó la matriz.")
                                 .arg(m.asignaturas.size())
                                 .arg(kMaxAsignaturasPanorama),
                             platform::Icon::Warning);
            return false;
        }
        // Drawing comes before saving: if the save throws, the grid already shows the new matrix
        // although the method returns false.
        muestra(m);
        GuardaMatriz(m, common::rutaAplicacion() + QStringLiteral("\\KalTemp.mdb"));
        hecho = true;
    } catch (const platform::DbError& e) {
        habilita(false);
        platform::msgBox(QStringLiteral("Error :%1\r%2").arg(e.nativeCode()).arg(e.message()));
        return false;
    } catch (const std::exception& e) {
        habilita(false);
        platform::msgBox(QStringLiteral("Error :\r") + QString::fromUtf8(e.what()));
        return false;
    }
    habilita(false);
    return hecho;
}

// Column 0 holds the student, columns 1 to n the subjects and column n + 1 the average. With 12
// subjects the grid gets 14 columns and the average lands in column 13. Row 0 is the heading, so
// student f goes to row f + 1.
void Form_InfoNotas::muestra(const MatrizPanorama& m)
{
    const int n = static_cast<int>(m.asignaturas.size());
    MSFlexGrid1->clear();
    MSFlexGrid1->setCols(n + 2);
    MSFlexGrid1->setRows(static_cast<int>(m.filas.size()) + 1);
    for (int c = 0; c < n; ++c) {
        MSFlexGrid1->setTextMatrix(0, c + 1, m.asignaturas.at(c));
        MSFlexGrid1->setColWidth(c + 1, 2000);
    }
    MSFlexGrid1->setTextMatrix(0, n + 1, QStringLiteral("Prom."));
    for (size_t f = 0; f < m.filas.size(); ++f) {
        const int r = static_cast<int>(f) + 1;
        MSFlexGrid1->setTextMatrix(r, 0, m.filas[f].alumno);
        // The loop includes n because each row must carry n + 1 cells, the last being the average;
        // a shorter row would be read past its end.
        for (int c = 0; c <= n; ++c) {
            const CeldaMatriz& celda = m.filas[f].celdas[static_cast<size_t>(c)];
            MSFlexGrid1->setTextMatrix(r, c + 1, celda.texto);
            // Cells marked Ninguno keep the grid's own colour; Rojo is drawn red and any other
            // mark blue.
            if (celda.color != ColorCelda::Ninguno)
                MSFlexGrid1->setCellForeColor(r, c + 1, celda.color == ColorCelda::Rojo ? QColor(255, 0, 0) : QColor(0, 0, 255));
        }
    }
}

// Expects a valid year in the selectors, as anno() is dereferenced directly, and the course's
// matrix already in KalTemp.mdb, which the template reads as its data file.
void Form_InfoNotas::GenRep(const QString& periodo)
{
    try {
        auto& cr = common::CrystalReport();
        PeticionInforme p{*selectores->anno(), selectores->CodEnsActual, selectores->Cmb_Cod_ens->currentText(),
                          selectores->Cmb_Grado->currentText().toInt(), selectores->Cmb_Let_Cur->currentText(), periodo,
                          QLocale().toString(QTime::currentTime(), QLocale::ShortFormat)};
        int slot = 0;
        // Each pair takes the next slot, starting from 0, as a quoted text assignment: a name x
        // with the value 7 becomes x = '7'.
        for (const auto& [nombre, valor] : FormulasPanorama(p, common::mainConnection()))
            cr.setFormula(slot++, nombre + QStringLiteral(" = '") + valor + QLatin1Char('\''));
        cr.setWindowTitle(QStringLiteral("Panorama de Curso - %1").arg(p.anno));
        cr.setReportFileName(common::rutaAplicacion() + QStringLiteral("\\rpt\\") +
                             PlantillaPanorama(p.descripcionEnsenanza, p.grado));
        cr.setDataFile(0, common::rutaAplicacion() + QStringLiteral("\\KalTemp.mdb"));
        cr.setDestination(OptDesImp->isChecked() ? 1 : 0);
        // This runs the report with the settings made so far, so the template, data file, formulas
        // and destination must all be set above it.
        cr.setAction(1);
        // The control is shared with other reports, so the slots are emptied to keep this course's
        // values out of the next one.
        common::LimpiaFormulas(cr, 30);
    } catch (const std::exception& e) {
        platform::msgBox(QString::fromUtf8(e.what()), platform::Icon::Critical, QStringLiteral("ERROR "));
    }
}

void Form_InfoNotas::BtnGenRep_Click()
{
    const QString periodo = selectores->Cmd_Per->currentText();
    if (periodo == kSeleccionePeriodo) {
        platform::msgBox(QStringLiteral("Debe seleccionar un Período"), platform::Icon::Warning);
        selectores->Cmd_Per->setFocus();
        return;
    }
    // For one course nothing is rebuilt: the report uses the matrix saved when its period was
    // chosen.
    if (OptOptUno->isChecked()) {
        GenRep(periodo);
        return;
    }
    // Each course's matrix for the chosen period is built and saved before its report; choosing a
    // letter resets the period list, so the period is kept here.
    const QString columna = selectores->columnaPeriodo();
    // Entry 0 is skipped and only entries 1 and 2 are visited; a list of two entries gives a
    // single pass with t = 1. Each Click method is called directly after setCurrentIndex, so that
    // the next inner loop reads its count() once the dependent list has been dealt with.
    for (int t = 1; t <= 2 && t < selectores->Cmb_Cod_ens->count(); ++t) {
        selectores->Cmb_Cod_ens->setCurrentIndex(t);
        selectores->Cmb_Cod_ens_Click();
        for (int g = 0; g < selectores->Cmb_Grado->count(); ++g) {
            selectores->Cmb_Grado->setCurrentIndex(g);
            selectores->Cmb_Grado_Click();
            for (int l = 0; l < selectores->Cmb_Let_Cur->count(); ++l) {
                selectores->Cmb_Let_Cur->setCurrentIndex(l);
                selectores->Cmb_Let_Cur_Click();
                // One failed build ends the whole run, so that GenRep cannot print the previous
                // course's matrix under this course's heading. Reports already issued stay as they
                // are.
                if (!construye(columna))
                    return;
                GenRep(periodo);
            }
        }
    }
}

void Form_InfoNotas::cmd_exportar_excel_Click()
{
    EntregaHoja(HojaPanorama(TextosGrilla(*MSFlexGrid1)), QStringLiteral("Panorama Curso"));
}

}  // namespace kalmeo::reports
