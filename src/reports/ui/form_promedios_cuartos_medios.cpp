/*
 * Loads a course's averages from the database into a grid and exports that grid as a workbook.
 * BtnGenRep_Click validates the choices, queries and fills the grid; Command2_Click reads the
 * grid's texts back and passes them through HojaCuartos to EntregaHoja, so the export contains
 * what is on screen, decimal commas included. TextosGrilla and EntregaHoja are free functions
 * because the course overview window exports through them too.
 */
#include "reports/ui/form_promedios_cuartos_medios.h"

#include "common/lookups.h"
#include "common/ui/avisos.h"
#include "common/ui/cierre.h"
#include "common/ui/documentos.h"
#include "common/ui/grilla_consulta.h"
#include "common/ui/listas.h"
#include "platform/paths.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/grid.h"
#include "reports/hoja_grilla.h"
#include "reports/promedios_cuartos.h"

#include <QComboBox>
#include <QDir>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace kalmeo::reports {

// Fixed rows and columns are read along with the rest, so each list has cols() entries and an
// index in the result equals the grid's own row and column.
std::vector<QStringList> TextosGrilla(const platform::FlexGrid& grilla)
{
    std::vector<QStringList> textos;
    for (int r = 0; r < grilla.rows(); ++r) {
        QStringList fila;
        for (int c = 0; c < grilla.cols(); ++c)
            fila << grilla.textMatrix(r, c);
        textos.push_back(fila);
    }
    return textos;
}

// The two failures differ in what is left behind. When writing fails there is no finished workbook
// to open, so the function stops; when only opening fails, the file stays on disk and the message
// gives its path.
void EntregaHoja(const platform::SheetModel& hoja, const QString& base)
{
    const QString ruta = common::RutaExportacion(base);
    try {
        platform::writeSheet(hoja, ruta);
    } catch (const platform::FileError& e) {
        platform::msgBox(QStringLiteral("No se pudo escribir el libro %1:\r\n%2").arg(QDir::toNativeSeparators(ruta), e.description()),
                         platform::Icon::Critical);
        return;
    }
    if (!common::AbreDocumento(ruta))
        platform::msgBox(QStringLiteral("No se pudo abrir el libro. Quedó guardado en:\r\n") + QDir::toNativeSeparators(ruta),
                         platform::Icon::Information);
}

Form_promedios_cuartos_medios::Form_promedios_cuartos_medios(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Form_promedios_cuartos_medios"));
    setWindowTitle(QStringLiteral("Promedios cuartos medios"));
    selectores = new BloqueSelectores(VentanaNotas::Cuartos, this);
    MSFlexGrid1 = new platform::FlexGrid(this);
    MSFlexGrid1->setObjectName(QStringLiteral("MSFlexGrid1"));
    MSFlexGrid1->setColWidth(0, 4000);
    BtnGenRep = new QPushButton(QStringLiteral("Cargar Promedios"), this);
    BtnGenRep->setObjectName(QStringLiteral("BtnGenRep"));
    Command2 = new QPushButton(QStringLiteral("Exportar Excel"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    cmd_salir = new QPushButton(QStringLiteral("Salir"), this);
    cmd_salir->setObjectName(QStringLiteral("cmd_salir"));
    auto* botones = new QHBoxLayout;
    botones->addWidget(BtnGenRep);
    botones->addWidget(Command2);
    botones->addStretch();
    botones->addWidget(cmd_salir);
    auto* todo = new QVBoxLayout(this);
    todo->addWidget(selectores);
    todo->addWidget(MSFlexGrid1, 1);
    todo->addLayout(botones);

    connect(selectores, &BloqueSelectores::grillaVaciada, this, [this] { MSFlexGrid1->clear(); });
    connect(BtnGenRep, &QPushButton::clicked, this, [this] { BtnGenRep_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(cmd_salir, &QPushButton::clicked, this, [this] { common::CierraVentana(this); });
    common::AtrapaEnVentana(this, [this] { selectores->Carga(); });
}

void Form_promedios_cuartos_medios::BtnGenRep_Click()
{
    const QString periodo = selectores->Cmd_Per->currentText();
    // Validation comes first because the query below dereferences anno() and uses the period as
    // given.
    if (const std::optional<QString> error = ValidaCuartos(periodo, selectores->cb_agno->currentText())) {
        platform::msgBox(*error, platform::Icon::Warning);
        return;
    }
    common::AtrapaEnVentana(this, [&] {
        auto& cn = common::mainConnection();
        // The teaching code is looked up through the connection from the list's text, so this line
        // can fail like the query and sits inside the same guarded block.
        const data::CursoCuartos curso{*selectores->anno(), codigoEnsenanza(selectores->Cmb_Cod_ens->currentText(), cn),
                                       selectores->Cmb_Grado->currentText().toInt(), selectores->Cmb_Let_Cur->currentText()};
        // A failed statement leaves the grid as it was.
        const platform::RecordSet filas = CargaPromediosCuartos(curso, periodo, cn);
        // With no rows the grid keeps its earlier contents and no message appears.
        if (filas.isEmpty())
            return;
        common::LlenaGrillaRecordset(*MSFlexGrid1, filas);
        // The four years' averages (after each year's "Año" and "Curso") come in the server's
        // notation ("5.8"); the grid shows them, and the workbook reads them back, with the decimal
        // comma the other grade grids use.
        for (int c : {4, 7, 10, 13}) {
            for (int r = 1; r < MSFlexGrid1->rows(); ++r)
                MSFlexGrid1->setTextMatrix(r, c + 1, MSFlexGrid1->textMatrix(r, c + 1).replace(QLatin1Char('.'), QLatin1Char(',')));
        }
    });
}

void Form_promedios_cuartos_medios::Command2_Click()
{
    EntregaHoja(HojaCuartos(TextosGrilla(*MSFlexGrid1)), QStringLiteral("Promedios cuartos medios"));
}

}  // namespace kalmeo::reports
