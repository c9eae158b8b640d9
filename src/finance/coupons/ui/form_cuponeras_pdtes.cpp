/*
 * Lists the pending coupon-book cases in a grid and prints what the grid holds. CasosPendientes()
 * reads the cases and adds them row by row, letting events run in between, while imprime() copies
 * the grid's text into a temporary database that the report reads. The flag llenando_ keeps either
 * from starting while a fill is under way. The constructor leaves the grid empty, with its
 * headings set.
 */
#include "finance/coupons/ui/form_cuponeras_pdtes.h"

#include "common/base_temporal.h"
#include "common/conexion.h"
#include "common/establecimientos.h"
#include "common/login_state.h"
#include "common/ui/avisos.h"
#include "common/ui/informes.h"
#include "finance/coupons/archivos_bci.h"
#include "finance/coupons/cuponeras_pendientes.h"
#include "platform/ui/grid.h"

#include <QApplication>
#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QStandardPaths>
#include <QTime>
#include <QVBoxLayout>

namespace kalmeo::finance {

namespace {

const char* const kTituloPendientes = "ALERTAS SEGÚN MOVIMIENTOS DE MATRÍCULA";

}  // namespace

Form_Cuponeras_Pdtes::Form_Cuponeras_Pdtes(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Form_Cuponeras_Pdtes"));
    setWindowTitle(QStringLiteral("Nuevas Cuponeras"));
    auto* marco = new QGroupBox(QStringLiteral("Alertas de Cuponeras según movimientos de matrícula"), this);
    marco->setObjectName(QStringLiteral("Frame_Cup_Pendientes"));
    Grd_Cup_Pendientes = new platform::FlexGrid(marco);
    Grd_Cup_Pendientes->setObjectName(QStringLiteral("Grd_Cup_Pendientes"));
    ProgBar_Pendientes = new QProgressBar(marco);
    ProgBar_Pendientes->setObjectName(QStringLiteral("ProgBar_Pendientes"));
    auto* lm = new QVBoxLayout(marco);
    lm->addWidget(Grd_Cup_Pendientes);
    lm->addWidget(ProgBar_Pendientes);
    Btn_Act_Pendientes = new QPushButton(QStringLiteral("Actualizar"), this);
    Btn_Act_Pendientes->setObjectName(QStringLiteral("Btn_Act_Pendientes"));
    Btn_Imprimir = new QPushButton(QStringLiteral("Imprimir"), this);
    Btn_Imprimir->setObjectName(QStringLiteral("Btn_Imprimir"));
    Btn_Salir = new QPushButton(QStringLiteral("Salir"), this);
    Btn_Salir->setObjectName(QStringLiteral("Btn_Salir"));
    auto* botones = new QHBoxLayout;
    for (QPushButton* b : {Btn_Act_Pendientes, Btn_Imprimir, Btn_Salir})
        botones->addWidget(b);
    auto* l = new QVBoxLayout(this);
    l->addWidget(marco);
    l->addLayout(botones);
    resize(796, 530);  // 11940 x 7950 twips
    connect(Btn_Act_Pendientes, &QPushButton::clicked, this, [this] { common::AtrapaEnVentana(this, [this] { CasosPendientes(); }); });
    connect(Btn_Imprimir, &QPushButton::clicked, this, [this] { common::AtrapaEnVentana(this, [this] { imprime(); }); });
    connect(Btn_Salir, &QPushButton::clicked, this, &QWidget::close);
    IniGrillaPendientes();
}

// The folder depends on the application's user, so people sharing one system account do not write
// to the same file as long as their names yield different folder names. mkpath creates the missing
// folders and succeeds if they already exist.
QString Form_Cuponeras_Pdtes::ArchivoTemporalPendientes()
{
    const QString carpeta = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) +
                            QStringLiteral("/cuptemp/") + ParteNombreArchivo(common::loginState().UsuarioActual);
    QDir().mkpath(carpeta);
    return carpeta + QStringLiteral("/cuptemp.mdb");
}

void Form_Cuponeras_Pdtes::IniGrillaPendientes()
{
    platform::FlexGrid* g = Grd_Cup_Pendientes;
    g->clear();
    // One heading row and one blank row, the state shown before the first fill.
    g->setRows(2);
    g->setCols(11);
    g->setFixedCols(0);
    g->setFixedRows(1);
    g->setFormatString(QStringLiteral("^ Item | Empresa  |Fec.Alerta|^ Acción |^ Desde |^ Hasta |^ Rut Apo |Nombre Apoderado "
                                      "|$ Actual|$ Nuevo|Folio_Mens"));
    // Set after the format string so that these widths stand. The last column gets 0 and is not
    // seen, yet its text stays in the grid and is printed with the rest.
    const int anchos[] = {500, 1800, 800, 1000, 800, 800, 1000, 3500, 900, 900, 0};
    for (int c = 0; c < 11; ++c)
        g->setColWidth(c, anchos[c]);
}

// Refills the grid from the database. Since processEvents below can deliver another request in the
// middle of a fill, the flag turns such a nested call away.
void Form_Cuponeras_Pdtes::CasosPendientes()
{
    if (llenando_)
        return;
    llenando_ = true;
    Btn_Act_Pendientes->setEnabled(false);
    Btn_Imprimir->setEnabled(false);
    // The events let in while filling may close the window.
    struct Fin {
        // A QPointer turns null when the window is destroyed, which lets both the destructor and
        // the loop notice it. As a local object, this restores the buttons and the flag on a
        // normal end, an early return or an exception.
        QPointer<Form_Cuponeras_Pdtes> w;
        ~Fin()
        {
            if (!w)
                return;
            w->llenando_ = false;
            w->Btn_Act_Pendientes->setEnabled(true);
            w->Btn_Imprimir->setEnabled(true);
        }
    } fin{this};
    IniGrillaPendientes();
    // Qualified because the member function of the same name would otherwise be found first.
    const QList<RevisionCuponera> casos = finance::CasosPendientes(*common::ConexionBD);
    ProgBar_Pendientes->setFormat(QStringLiteral("%p% Procesado"));
    ProgBar_Pendientes->setMaximum(static_cast<int>(casos.size()));
    ProgBar_Pendientes->setValue(0);
    for (qsizetype i = 0; i < casos.size(); ++i) {
        const int fila = static_cast<int>(i + 1);
        // Keeps a heading, the rows so far and one blank row: for the first case fila is 1 and the
        // grid has 3 rows.
        Grd_Cup_Pendientes->setRows(fila + 2);
        const QStringList celdas = CeldasPendiente(fila, casos[i]);
        for (int c = 0; c < celdas.size(); ++c)
            Grd_Cup_Pendientes->setTextMatrix(fila, c, celdas[c]);
        ProgBar_Pendientes->setValue(fila);
        // Lets the window repaint and react during a long fill. It may be destroyed here, so the
        // local pointer is checked before another member is touched.
        QApplication::processEvents();
        if (!fin.w)
            return;
    }
}

// Prints the grid as shown, without reading the cases again, so the list matches the last update.
void Form_Cuponeras_Pdtes::imprime()
{
    if (llenando_)
        return;
    std::vector<QStringList> filas;
    // Starts at 1 to skip the headings. The blank closing row is copied too: three cases give rows
    // 1 to 4.
    for (int f = 1; f < Grd_Cup_Pendientes->rows(); ++f) {
        QStringList celdas;
        for (int c = 0; c < 11; ++c)
            celdas << Grd_Cup_Pendientes->textMatrix(f, c);
        filas.push_back(celdas);
    }
    common::TablaTemporal detalles;
    detalles.nombre = QStringLiteral("Detalles");
    // Names run from C1 to C11 while grid columns run from 0 to 10, so grid column 1, the company,
    // becomes C2.
    for (int c = 1; c <= 11; ++c)
        detalles.columnas << QStringLiteral("C%1 TEXT(255)").arg(c);
    for (const QStringList& celdas : filas) {
        QVariantList v;
        // Empty cells are stored as null rather than as empty text.
        for (const QString& t : celdas)
            v << (t.isEmpty() ? QVariant() : QVariant(t));
        while (v.size() < 11)
            v << QVariant();
        detalles.filas.push_back(v);
    }
    const QString ruta = ArchivoTemporalPendientes();
    // The file has to be written before the report runs, because its rows come from there.
    common::CreaBaseConTablas(ruta, {detalles});
    const common::DatosEstablecimiento e = common::LeeDatosEstablecimiento(*common::ConexionBD);
    auto& cr = common::CrystalReport();
    const common::LimpiaAlTerminar limpia(cr, 20);
    const QString titulo = QString::fromUtf8(kTituloPendientes);
    cr.setWindowTitle(titulo);
    cr.setFormula(0, QStringLiteral("nomcol = '") + e.nombre + QLatin1Char('\''));
    cr.setFormula(1, QStringLiteral("dircol = '") + e.direccion + QLatin1Char('\''));
    cr.setFormula(2, QStringLiteral("comunacol = '") + e.localidad + QLatin1Char('\''));
    cr.setFormula(3, QStringLiteral("titulo= '") + titulo + QLatin1Char('\''));
    cr.setFormula(4, QStringLiteral("hora = '") + QTime::currentTime().toString(QStringLiteral("HH:mm:ss")) +
                         QLatin1Char('\''));
    cr.setReportFileName(common::rutaAplicacion() + QStringLiteral("\\rpt\\CuponerasMov.rpt"));
    // Points the report's first table at the file just written for this user.
    cr.setDataFile(0, ruta);
    cr.setWindowState(2);
    // The list is shown, whatever destination the control held from its last use.
    cr.setDestination(0);
    cr.setSelectionFormula(QString());
    // Launches the report, so it follows all the settings above.
    cr.setAction(1);
}

}  // namespace kalmeo::finance
