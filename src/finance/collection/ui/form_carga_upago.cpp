/*
 * Shows one of two lists of unpaid debts in a grid and writes that grid to a load workbook. Both
 * listing buttons go through muestraLista, which refills the grid only when the list has rows. The
 * export reads its headings and rows back from the grid's text, so it is given what was last
 * shown, with the headings and the Null words that LlenaGrillaUpago put there. Frame2 is shown
 * while a list is being read and hidden again afterwards.
 */
#include "finance/collection/ui/form_carga_upago.h"

#include "common/lookups.h"
#include "common/ui/avisos.h"
#include "common/ui/centrado.h"
#include "common/ui/documentos.h"
#include "common/ui/grilla_consulta.h"
#include "common/ui/listas.h"
#include "finance/collection/planilla_carga_upago.h"
#include "finance/shared/reglas_campus.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/grid.h"

#include <QApplication>
#include <QDateTime>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include <algorithm>

namespace kalmeo::finance {

namespace {

constexpr int kMargenCargaUpago = 100;   // twips beside a text
constexpr int kFijasCargaUpago = 3;      // Nº, the RUT and the name

// Turns a column name into its heading: Pasaporte is renamed, the listed optional names stay bare
// and the others gain the mark, so Monto would become Monto(*). The comparison is exact, capitals
// included.
QString encabezadoCargaUpago(const QString& nombre)
{
    if (nombre == QLatin1String("Pasaporte")) return QStringLiteral("Rut o Pasaporte(*)");
    static const char* const opcionales[] = {"Celular", "Concepto", "InteresMora", "DiasMora", "DetalleMora", "Tipo"};
    for (const char* o : opcionales)
        if (nombre == QLatin1String(o)) return nombre;
    return nombre + QStringLiteral("(*)");
}

}  // namespace

void LlenaGrillaUpago(const ListaUpago& lista, platform::FlexGrid& grilla, bool numerar)
{
    grilla.setUpdatesEnabled(false);
    // The fixed counts drop to zero before the rows and columns, so at no step does the grid have
    // more fixed rows than rows. For the same reason they are set again only after the new size.
    grilla.setFixedRows(0);
    grilla.setFixedCols(0);
    grilla.setRows(0);
    grilla.setCols(0);
    if (lista.filas.empty()) {
        grilla.setCols(2);
        grilla.setRows(2);
        grilla.setUpdatesEnabled(true);
        return;
    }
    // One more than the list's columns, for the number in column 0; list column k - 1 therefore
    // goes to grid column k. A list of 13 gives 14.
    const int columnas = static_cast<int>(lista.columnas.size()) + 1;
    grilla.setCols(columnas);
    grilla.setRows(static_cast<int>(lista.filas.size()) + 1);
    grilla.setFixedRows(1);
    // The gateway's columns are wider than the cashier's screen: the number, the RUT and the name
    // stay in place while the rest scroll, so the due date is read beside whose debt it is.
    grilla.setFixedCols(std::min(columnas, kFijasCargaUpago));
    const QFontMetrics fm(grilla.font());
    const int dpi = grilla.logicalDpiX();
    const auto ancho = [&](const QString& t) {
        return platform::FlexGrid::pixelsToTwips(fm.horizontalAdvance(t), dpi) + kMargenCargaUpago;
    };
    std::vector<int> anchos(static_cast<size_t>(columnas), 0);
    grilla.setTextMatrix(0, 0, QStringLiteral("Nº"));
    // Without numerar the width stays 0, which hides the column, though the numbers are still
    // written in it.
    anchos[0] = numerar ? ancho(QStringLiteral("Nº")) : 0;
    for (int k = 1; k < columnas; ++k) {
        const QString h = encabezadoCargaUpago(lista.columnas[k - 1]);
        grilla.setTextMatrix(0, k, h);
        anchos[static_cast<size_t>(k)] = ancho(h);
    }
    for (size_t r = 0; r < lista.filas.size(); ++r) {
        const int fila = static_cast<int>(r) + 1;
        const QString numero = QString::number(fila);
        grilla.setTextMatrix(fila, 0, numero);
        if (numerar) anchos[0] = std::max(anchos[0], ancho(numero));
        const auto& valores = lista.filas[r];
        // The second test stops at the end of a row shorter than the headings; its remaining cells
        // are not written.
        for (int k = 1; k < columnas && static_cast<size_t>(k - 1) < valores.size(); ++k) {
            const QString t = valores[static_cast<size_t>(k - 1)].value_or(QStringLiteral("Null"));
            grilla.setTextMatrix(fila, k, t);
            anchos[static_cast<size_t>(k)] = std::max(anchos[static_cast<size_t>(k)], ancho(t));
        }
    }
    // Widths are set once, after the last row, when each entry of anchos holds the widest text of
    // its column.
    for (int k = 0; k < columnas; ++k) grilla.setColWidth(k, anchos[static_cast<size_t>(k)]);
    grilla.setUpdatesEnabled(true);
}

Form_carga_upago::Form_carga_upago(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Form_carga_upago"));
    setWindowTitle(QStringLiteral("Archivo de carga para Upago"));
    abreMarco(this, QStringLiteral("Apoderados con deuda"));
    Command1 = conNombre(new QPushButton(QStringLiteral("Listar apoderados"), Frame1), "Command1");
    Command3 = conNombre(new QPushButton(QStringLiteral("Academias"), Frame1), "Command3");
    cierraMarco(this, {Command1, Command3});
    MSFlexGrid1->setMinimumSize(760, 320);
    // A name as wide as its column stays on one line.
    MSFlexGrid1->setWordWrap(false);
    MSFlexGrid1->setRows(2);
    MSFlexGrid1->setCols(2);

    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
}

void Form_carga_upago::muestraLista(const ListaUpago& lista, const QString& sinFilas)
{
    // A listing that finds nothing leaves the grid as it was, and says so: the grid alone would
    // look like the list just made.
    if (!lista.filas.empty()) {
        LlenaGrillaUpago(lista, *MSFlexGrid1, true);
        // Thirteen columns of the gateway's layout: the window widens to them as far as it may.
        common::CreceHastaVerLaGrilla(this, MSFlexGrid1);
    }
    MSFlexGrid1->viewport()->update();
    if (lista.filas.empty()) {
        // The wait frame is hidden before the box opens; otherwise it would go on showing until
        // the user answered.
        Frame2->hide();
        platform::msgBox(sinFilas + QStringLiteral(" La grilla no cambió."), platform::Icon::Information, windowTitle());
    }
}

void Form_carga_upago::Command1_Click()
{
    Frame2->show();
    // Lets the frame just shown be painted now, because the query that follows runs in this same
    // call.
    QApplication::processEvents();
    common::AtrapaEnVentana(this, [this] {
        auto& cn = common::mainConnection();
        muestraLista(ListaApoderadosUpago(ajustesCargaUpago(cn), cn),
                     QStringLiteral("No hay apoderados con deuda que cargar en Upago."));
    });
    Frame2->hide();
}

void Form_carga_upago::Command3_Click()
{
    Frame2->show();
    QApplication::processEvents();
    common::AtrapaEnVentana(this, [this] {
        auto& cn = common::mainConnection();
        muestraLista(ListaAcademiasUpago(ajustesCargaUpago(cn), cn),
                     QStringLiteral("No hay inscripciones de academias impagas que cargar en Upago."));
    });
    Frame2->hide();
}

void Form_carga_upago::Command2_Click()
{
    common::AtrapaEnVentana(this, [this] {
        QStringList encabezados;
        // Column 0 holds the row number and is left out, so grid column 1 becomes the first column
        // handed to the workbook.
        for (int k = 1; k < MSFlexGrid1->cols(); ++k) encabezados << MSFlexGrid1->textMatrix(0, k);
        std::vector<QStringList> filas;
        for (int r = 1; r < MSFlexGrid1->rows(); ++r) {
            QStringList f;
            for (int k = 1; k < MSFlexGrid1->cols(); ++k) f << MSFlexGrid1->textMatrix(r, k);
            filas.push_back(f);
        }
        const bool uf = CampusUpagoUF(CodigoCampus(common::mainConnection()));
        // A path set beforehand in rutaExportacion is used as it stands, and the export then
        // neither opens the workbook nor announces it.
        const QString ruta = rutaExportacion.isEmpty()
                                 ? RutaPlanillaCargaUpago(common::CarpetaDocumentos(), QDateTime::currentDateTime())
                                 : rutaExportacion;
        pgbar->setMinimum(1);
        // At least 1, so the bar's range is never inverted.
        pgbar->setMaximum(std::max(1, MSFlexGrid1->rows()));
        pgbar->setValue(1);
        const ResultadoPlanillaUpago r =
            PlanillaCargaUpago(ruta, encabezados, filas, uf, [this](int fila) { pgbar->setValue(fila); });
        // A failed workbook ends here with its reason, before the bar is filled.
        if (!r.hecho()) {
            platform::msgBox(r.falla, platform::Icon::Warning, QStringLiteral("ALERTA DE VALIDACIÓN"));
            return;
        }
        // The last row written is one short of the bar's end, which read as a workbook unfinished.
        pgbar->setValue(pgbar->maximum());
        if (rutaExportacion.isEmpty()) {
            common::AbreDocumento(ruta);
            common::AvisaPlanillaGuardada(ruta, std::max(0, MSFlexGrid1->rows() - 1), windowTitle());
        }
    });
}

}  // namespace kalmeo::finance
