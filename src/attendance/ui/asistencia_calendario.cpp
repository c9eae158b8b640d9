/*
 * Shapes and paints the month grid of the attendance windows and fills their pickers from database
 * reads. The grid steps have an order: PreparaCalendario gives the grid its rows and headings,
 * LlenaCalendario writes a month's day numbers, and MarcaCalendarioCurso reads those numbers back
 * from the cells to find the code of a day. The cell text is therefore what links the last two
 * steps. The combo fillers stand apart and let an exception from a read reach their caller.
 */
#include "attendance/ui/asistencia_calendario.h"

#include "attendance/registros.h"
#include "common/fechas.h"
#include "platform/ui/grid.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QHeaderView>
#include <QStyle>

#include <algorithm>

namespace kalmeo::attendance {

namespace {

// An editable combo can hold typed text that matches no item, so its text is cleared; a fixed one
// shows nothing once its index is -1. The items stay in both cases.
void vaciaTextoCalendario(QComboBox* combo)
{
    if (!combo)
        return;
    if (combo->isEditable())
        combo->setEditText(QString());
    else
        combo->setCurrentIndex(-1);
}

}  // namespace

void PreparaCalendario(const ControlesCalendario& ventana, const QString& anno, platform::Connection& cn)
{
    vaciaTextoCalendario(ventana.cmbListaMeses);
    vaciaTextoCalendario(ventana.cmbModalidad);
    vaciaTextoCalendario(ventana.cmbListaNiveles);
    vaciaTextoCalendario(ventana.cmbListaLetras);
    if (ventana.optFormaGrilla0)
        ventana.optFormaGrilla0->setChecked(true);
    if (ventana.cmbListaMeses)
        LlenaComboMeses(*ventana.cmbListaMeses, anno, cn);

    // Every control may be null, so a window without a grid or without some selector can still use
    // this function.
    if (platform::FlexGrid* g = ventana.gridCalend) {
        g->clear();
        g->setRows(7);
        // The empty part before the first bar is column 0, which puts Monday in column 1 and
        // Sunday in column 7, the numbering the other grid functions count on.
        g->setFormatString(QStringLiteral("|^Lun|^Mar|^Mie|^Jue|^Vie|^Sab|^Dom"));
        g->setFixedRows(1);
        g->setFixedCols(1);
        g->setColWidth(0, 100);
        // A day column is as wide as its heading needs ("Dom" is cut in 370 twips), with the
        // margins the heading keeps beside its text.
        const QHeaderView* cabecera = g->horizontalHeader();
        int ancho = 0;
        for (int c = 1; c <= 7; ++c)
            ancho = std::max(ancho, cabecera->fontMetrics().horizontalAdvance(g->textMatrix(0, c)));
        // A margin on both sides plus one pixel: a heading of 22 pixels with a margin of 4 needs
        // 22 + 8 + 1 = 31. At 96 dpi that is 465 twips, and the 15 added below make 480.
        ancho += 2 * cabecera->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, cabecera) + 1;
        const int twips = std::max(370, platform::FlexGrid::pixelsToTwips(ancho, g->logicalDpiX()) + 15);
        for (int c = 1; c <= 7; ++c)
            g->setColWidth(c, twips);
    }
}

// Six weeks hold any month: 31 days starting on a Sunday end at position 37 of 42. With 30 days
// starting on a Wednesday (primero 3), day 1 goes to row 1, column 3 and day 30 to row 5, column
// 4.
void LlenaCalendario(platform::FlexGrid& grilla, const QString& mes, int anno)
{
    const int numero = common::NumeroMes(mes);
    const int dias = common::DiasDelMes(numero, anno);
    const int primero = common::PrimerDiaSemana(numero, anno);
    int dia = 1;
    bool empezado = false;
    for (int semana = 1; semana <= 6; ++semana) {
        for (int columna = 1; columna <= 7; ++columna) {
            // The looks are reset before the day is written, since the Sunday background set
            // further down would otherwise be lost.
            grilla.setCellBackColor(semana, columna, QColor());
            grilla.setCellForeColor(semana, columna, QColor());
            grilla.setCellFontBold(semana, columna, false);
            grilla.setCellFontItalic(semana, columna, false);
            if (semana == 1 && columna == primero)
                empezado = true;
            if (empezado && dia <= dias) {
                grilla.setRow(semana);
                grilla.setCol(columna);
                grilla.setTextMatrix(semana, columna, QString::number(dia));
                if (columna == 7)
                    grilla.setCellBackColor(semana, columna, QColor(255, 80, 32));
                ++dia;
            } else {
                grilla.setTextMatrix(semana, columna, QString());
            }
        }
    }
}

void MarcaCalendarioCurso(platform::FlexGrid& grilla, const QString& dias)
{
    const QColor grisClaro(224, 224, 224);
    for (int semana = 1; semana <= 6 && semana < grilla.rows(); ++semana) {
        for (int columna = 1; columna <= 6 && columna < grilla.cols(); ++columna) {
            // The day comes from the cell's own text, so LlenaCalendario must have run for the
            // month first. An empty cell gives 0 and is skipped.
            const int dia = grilla.textMatrix(semana, columna).trimmed().toInt();
            if (dia == 0)
                continue;
            const QChar codigo = CodigoDia(dias, dia);
            // A code that is not a digit counts as 0, a day without classes.
            const int valor = codigo.isDigit() ? codigo.digitValue() : 0;
            switch (valor) {
            case 0:
                grilla.setCellFontBold(semana, columna, false);
                grilla.setCellFontItalic(semana, columna, false);
                grilla.setCellForeColor(semana, columna, QColor());
                grilla.setCellBackColor(semana, columna, QColor());
                break;
            case 1:
                grilla.setCellFontBold(semana, columna, true);
                grilla.setCellFontItalic(semana, columna, false);
                grilla.setCellForeColor(semana, columna, QColor());
                grilla.setCellBackColor(semana, columna, QColor());
                break;
            case 2:
                grilla.setCellFontBold(semana, columna, true);
                grilla.setCellFontItalic(semana, columna, false);
                grilla.setCellForeColor(semana, columna, QColor());
                grilla.setCellBackColor(semana, columna, grisClaro);
                break;
            case 4:
                grilla.setCellFontBold(semana, columna, true);
                grilla.setCellFontItalic(semana, columna, true);
                grilla.setCellForeColor(semana, columna, QColor(255, 0, 0));
                grilla.setCellBackColor(semana, columna, grisClaro);
                break;
            default:
                break;
            }
        }
    }
}

// Filling an empty combo makes its first item current, so a caller that wants no month chosen sets
// the index to -1 afterwards, as Form_asist_sub::abre does.
void LlenaComboMeses(QComboBox& lista, const QString& anno, platform::Connection& cn)
{
    lista.clear();
    lista.addItems(MesesConCalendario(anno, cn));
}

void LlenaComboEnsenanzas(QComboBox& lista, const QString& mes, const QString& anno, platform::Connection& cn)
{
    // Read before clearing: if the query throws, the list keeps its previous entries.
    const QStringList ensenanzas = EnsenanzasConCalendario(mes, anno, cn);
    lista.clear();
    lista.addItems(ensenanzas);
}

void LlenaComboGrados(QComboBox& lista, const QString& codEns, const QString& mes, const QString& anno,
                      platform::Connection& cn)
{
    const QStringList grados = GradosConCalendario(codEns, mes, anno, cn);
    lista.clear();
    lista.addItems(grados);
}

}  // namespace kalmeo::attendance
