/*
 * Runs a daily listing window whose profile chooses the query, the texts and the export formats.
 * The list button checks the chosen day first, then fills the grid either from one recordset on
 * the main connection or campus by campus. The grid is the sole store between the two buttons: the
 * export takes what it holds at that moment and queries nothing again. Database work runs inside
 * AtrapaEnVentana, and Frame2 stays up while it lasts.
 */
#include "attendance/ui/form_listado_diario.h"

#include "common/conexion.h"
#include "common/lookups.h"
#include "common/ui/avisos.h"
#include "common/ui/centrado.h"
#include "common/ui/grilla_consulta.h"
#include "common/ui/listas.h"
#include "platform/ui/date_box.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/grid.h"

#include <QDateEdit>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

namespace kalmeo::attendance {

namespace {

void avisoDiario(const QString& texto)
{
    platform::msgBox(texto, platform::Icon::Information);
}

}  // namespace

// The profile is copied into perfil_, so the caller's object need not outlive the window. Frame1
// and Command2 come from the inherited MarcoListado and are not assigned here, so abreMarco must
// stay ahead of the controls parented to Frame1, and cierraMarco ahead of the connections.
Form_listado_diario::Form_listado_diario(const PerfilDiario& perfil, QWidget* parent) : QWidget(parent), perfil_(perfil)
{
    setWindowTitle(perfil.titulo);
    setObjectName(perfil.ventana);
    abreMarco(this, perfil.marco);
    Label1 = conNombre(new QLabel(QStringLiteral("Fecha"), Frame1), "Label1");
    DTP_fecha = conNombre(new platform::DateBox(QDate::currentDate(), Frame1), "DTP_fecha");
    DTP_fecha->setCalendarPopup(true);
    Command1 = conNombre(new QPushButton(perfil.boton, Frame1), "Command1");
    cierraMarco(this, {Label1, DTP_fecha, Command1});

    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
}

void Form_listado_diario::Command1_Click()
{
    Frame2->show();
    common::AtrapaEnVentana(this, [this] {
        const DiaInforme dia = DescomponeFecha(DTP_fecha->date());
        auto& cn = common::mainConnection();
        const EstadoDia estado = VerificaDia(perfil_.registro, dia, cn);
        if (estado != EstadoDia::Valido) {
            // Frame2 goes down before the message box, which would otherwise wait for its answer
            // with the frame still up. A day that is not valid also cuts the grid to its heading
            // row; a day without records leaves the earlier listing in place.
            Frame2->hide();
            if (estado == EstadoDia::NoValido) {
                MSFlexGrid1->setRows(1);
                MSFlexGrid1->setCols(6);
            }
            avisoDiario(estado == EstadoDia::SinRegistro ? MensajeSinRegistro(perfil_.registro) : kDiaNoValido);
            return;
        }
        if (perfil_.clase == ClaseListado::Consolidado || perfil_.clase == ClaseListado::Sms) {
            listaCampus(dia);
            return;
        }
        const platform::RecordSet filas = perfil_.clase == ClaseListado::Log ? ConsultaLog(perfil_.registro, dia, cn)
                                                                            : ConsultaEstadoCursos(perfil_.registro, dia, cn);
        Frame2->hide();
        if (filas.isEmpty()) {
            avisoDiario(MensajeSinRegistro(perfil_.registro));
            return;
        }
        common::LlenaGrillaRecordset(*MSFlexGrid1, filas);
        common::CreceHastaVerLaGrilla(this, MSFlexGrid1);
    });
    // Covers the path where a read threw before reaching one of the hides above.
    Frame2->hide();
}

void Form_listado_diario::listaCampus(const DiaInforme& dia)
{
    const AjustesConsolidado a = ajustes ? *ajustes : LeeAjustesConsolidado();
    ConectaSede abre = conecta;
    if (!abre) {
        // The settings are captured by value, so the opener does not lean on this function's
        // locals. A null result tells ListadoCampus that the campus could not be opened.
        abre = [a](const QString& base) -> std::shared_ptr<platform::Connection> {
            if (!common::ConectarBDSinAviso(common::ConexionCentral, a.servidor, base, a.usuario, a.clave))
                return nullptr;
            return common::ConexionCentral;
        };
    }
    // The grid starts anew with the window's own columns, whatever campus comes first.
    const QStringList columnas = ColumnasCampus(perfil_);
    MSFlexGrid1->clear();
    MSFlexGrid1->setRows(1);
    MSFlexGrid1->setCols(int(columnas.size()) + 1);
    MSFlexGrid1->setFixedRows(1);
    MSFlexGrid1->setFixedCols(1);
    MSFlexGrid1->setTextMatrix(0, 0, QStringLiteral("Nº"));
    for (int c = 0; c < columnas.size(); ++c)
        MSFlexGrid1->setTextMatrix(0, c + 1, columnas[c].toUpper());

    const std::vector<ResultadoSede> resultados = ListadoCampus(perfil_, dia, a, abre);
    Frame2->hide();
    QStringList avisos;
    for (const ResultadoSede& r : resultados) {
        // No recordset means the campus could not be read; an empty one means it was read and had
        // nothing. Both become notices kept until the grid is filled, so one failing campus does
        // not stop the others.
        if (!r.filas) {
            avisos << QStringLiteral("No se pudo leer la sede %1: %2").arg(r.sede.nombre, r.falla);
            continue;
        }
        if (r.filas->isEmpty()) {
            avisos << StemSinFilas(perfil_) + r.sede.nombre;
            continue;
        }
        const platform::RecordSet& rs = *r.filas;
        const int primera = MSFlexGrid1->rows();
        MSFlexGrid1->setRows(primera + int(rs.recordCount()));
        for (qsizetype i = 0; i < rs.recordCount(); ++i) {
            const int fila = primera + int(i);
            MSFlexGrid1->setTextMatrix(fila, 0, QString::number(fila));
            // Column 0 holds the row number, hence the shift by one. Fields beyond the window's
            // own columns are dropped, so a campus with a wider result cannot write outside the
            // grid.
            for (int c = 0; c < rs.columnCount() && c + 1 < MSFlexGrid1->cols(); ++c) {
                const platform::Field f = rs.at(i, c);
                MSFlexGrid1->setTextMatrix(fila, c + 1, f.isNull() ? QStringLiteral("Null") : f.toString());
            }
        }
    }
    anchosSegunTextos();
    common::CreceHastaVerLaGrilla(this, MSFlexGrid1);
    for (const QString& aviso : avisos)
        avisoDiario(aviso);
}

// Each column takes its widest text, heading included, plus 8 pixels and then 100 twips. At 96
// dpi, 15 twips to the pixel, a 92 pixel text gives 100 pixels, 1500 twips, and a width of 1600.
void Form_listado_diario::anchosSegunTextos()
{
    const QFontMetrics medida(MSFlexGrid1->font());
    for (int c = 0; c < MSFlexGrid1->cols(); ++c) {
        int ancho = 0;
        for (int r = 0; r < MSFlexGrid1->rows(); ++r)
            ancho = std::max(ancho, medida.horizontalAdvance(MSFlexGrid1->textMatrix(r, c)));
        MSFlexGrid1->setColWidth(c, platform::FlexGrid::pixelsToTwips(ancho + 8, MSFlexGrid1->logicalDpiX()) + 100);
    }
}

void Form_listado_diario::Command2_Click()
{
    common::AtrapaEnVentana(this, [this] {
        common::FormatoExportacion formato;
        // Mobile numbers and RUTs stay text whatever digits they hold; the log's date is a date.
        if (perfil_.clase == ClaseListado::Consolidado || perfil_.clase == ClaseListado::Sms)
            formato.columnasTexto << 0;
        // The text column depends on the register as well as on the profile's class: 6 for
        // Asistencia, 7 otherwise.
        if (perfil_.clase == ClaseListado::Log) {
            formato.columnasFecha << 4;
            formato.columnasTexto << (perfil_.registro == RegistroDiario::Asistencia ? 6 : 7);
        }
        common::ExportaGrillaConBarra(*MSFlexGrid1, *pgbar, rutaExportacion, perfil_.titulo, formato);
    });
}

}  // namespace kalmeo::attendance
