// The credits-and-payments frame of the finance reports window: the campus and company choice, the
// query of the bank's payments, the two grids and their reports.

#include "common/base_temporal.h"
#include "common/conexion.h"
#include "common/establecimientos.h"
#include "common/ui/ajustes_externo.h"
#include "common/ui/avisos.h"
#include "common/ui/conectar.h"
#include "common/ui/form_progress.h"
#include "common/ui/grilla_temporal.h"
#include "common/ui/informes.h"
#include "common/ui/window_opener.h"
#include "data/pagos_banco.h"
#include "finance/cashdesk/cuota_2004.h"
#include "finance/cashdesk/ui/form_informesfnza.h"
#include "finance/shared/error_finanzas.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/grid.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QFileInfo>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <map>
#include <utility>

namespace kalmeo::finance {

namespace {

const QColor kCredyAbonosEmpresaElegida(0xFF, 0xFF, 0xC0);

// While a query or a report runs, the window refuses to close (events are handled meanwhile).
class CredyAbonosSinCierre : public QObject {
public:
    explicit CredyAbonosSinCierre(QObject* padre) : QObject(padre) {}
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Close) {
            e->ignore();
            return true;
        }
        return false;
    }
};

// The frame's actions wait while it works (each as it was afterwards); the window stays open until
// it ends.
class CredyAbonosOcupado {
public:
    CredyAbonosOcupado(Form_InformesFnza& w, bool& bandera, const std::vector<QWidget*>& acciones)
        : bandera_(bandera), acciones_(acciones.begin(), acciones.end())
    {
        bandera_ = true;
        filtro_ = new CredyAbonosSinCierre(&w);
        w.installEventFilter(filtro_);
        if (w.parentWidget()) {
            marco_ = w.parentWidget();
            marco_->installEventFilter(filtro_);
        }
        for (const QPointer<QWidget>& a : acciones_) {
            estaban_.push_back(a->isEnabled());
            a->setEnabled(false);
        }
    }
    ~CredyAbonosOcupado()
    {
        for (size_t i = 0; i < acciones_.size(); ++i)
            if (acciones_[i])
                acciones_[i]->setEnabled(estaban_[i]);
        if (marco_)
            marco_->removeEventFilter(filtro_);
        delete filtro_;
        bandera_ = false;
    }
    CredyAbonosOcupado(const CredyAbonosOcupado&) = delete;
    CredyAbonosOcupado& operator=(const CredyAbonosOcupado&) = delete;

private:
    bool& bandera_;
    std::vector<QPointer<QWidget>> acciones_;
    std::vector<bool> estaban_;
    QPointer<QObject> filtro_;
    QPointer<QWidget> marco_;
};

// The external connection lives for one query.
struct CredyAbonosCierraExterna {
    ~CredyAbonosCierraExterna() { common::ConexionExterna.reset(); }
};

// The progress window of a copy or a fill, shown once the work has lasted long enough to be
// watched; the window's events are handled after every row either way.
class CredyAbonosProgreso {
public:
    CredyAbonosProgreso(QString trabajo, int maximo) : trabajo_(std::move(trabajo)), maximo_(maximo) { reloj_.start(); }
    void paso(int posicion)
    {
        if (!progreso_ && reloj_.elapsed() >= kEspera)
            progreso_.emplace(trabajo_, maximo_);
        if (progreso_)
            progreso_->paso(posicion);
        else
            QCoreApplication::processEvents();
    }

private:
    static constexpr qint64 kEspera = 300;  // ms
    QString trabajo_;
    int maximo_;
    QElapsedTimer reloj_;
    std::optional<common::ProgressRun> progreso_;
};

QString credyAbonosEntrada(const QStringList& lista, int indice)
{
    return indice >= 0 && indice < lista.size() ? lista.at(indice) : QString();
}

}  // namespace

void Form_InformesFnza::Cmb_Colegio_Cup_Click()
{
    IndiceColegio = Cmb_Colegio_Cup->currentIndex();
    for (QCheckBox* c : Chk_Empresa)
        c->setEnabled(IndiceColegio >= 0);
    Cmb_Part_Cup->clear();
    CodigosAnexo.clear();
    IndiceAnexo = -1;
    const QString colegio = credyAbonosEntrada(CodigosColegio, IndiceColegio);
    if (colegio.isEmpty())
        return;
    try {
        const AnexosCyA anexos = LeeAnexosCyA(colegio, *common::ConexionBD);
        CodigosAnexo = anexos.codigos;
        Cmb_Part_Cup->addItems(anexos.nombres);
        Cmb_Part_Cup->setCurrentIndex(anexos.nombres.isEmpty() ? -1 : 0);
    } catch (const platform::DbError& e) {
        common::AvisaErrorBD(e, QStringLiteral("Créditos y Abonos"));
    }
}

void Form_InformesFnza::Chk_Empresa_Click(int indice)
{
    const size_t k = static_cast<size_t>(indice);
    const bool marcada = Chk_Empresa[k]->isChecked();
    // The two boxes are one switch: exactly one of them ticked.
    Chk_Empresa[1 - k]->setChecked(!marcada);
    EmpresaAlternativa = (indice == 1) == marcada;

    const QString colegio = credyAbonosEntrada(CodigosColegio, IndiceColegio);
    const QString anexo = credyAbonosEntrada(CodigosAnexo, IndiceAnexo);
    try {
        platform::Connection& cn = *common::ConexionBD;
        Txt_CodConvBci->setText(colegio.isEmpty() ? QString() : ConvenioBciCyA(colegio, cn));
        Txt_CodConvBci_Part->setText(anexo.isEmpty() ? QString() : ConvenioBciCyA(anexo, cn));
    } catch (const platform::DbError& e) {
        common::AvisaErrorBD(e, QStringLiteral("Créditos y Abonos"));
    }
    ComboEmpresa = EmpresaAlternativa ? Cmb_Part_Cup : Cmb_Colegio_Cup;
    const EmpresaCyA e = EmpresaElegidaCyA(EmpresaAlternativa, colegio, anexo);
    ColegioEmpresa = e.colegio;
    CodigoEmpresa = e.codigoEmpresa;
    TipoAlumnoCyA = e.tipoAlumno;
    QComboBox* otro = EmpresaAlternativa ? Cmb_Colegio_Cup : Cmb_Part_Cup;
    QPalette p = ComboEmpresa->palette();
    p.setColor(QPalette::Base, kCredyAbonosEmpresaElegida);
    p.setColor(QPalette::Button, kCredyAbonosEmpresaElegida);
    ComboEmpresa->setPalette(p);
    otro->setPalette(QPalette());
}

void Form_InformesFnza::Opt_TipoCyA_Click(int indice)
{
    if (indice < 0 || indice > 1)
        return;
    Grd_Datos_CyA[static_cast<size_t>(1 - indice)]->setEnabled(false);
    Grd_Datos_CyA[static_cast<size_t>(1 - indice)]->setVisible(false);
    Grd_Datos_CyA[static_cast<size_t>(indice)]->setVisible(true);
    Grd_Datos_CyA[static_cast<size_t>(indice)]->setEnabled(true);
    TipoCyA = indice;
    IniciaGrillaCyA(indice);
}

void Form_InformesFnza::IniciaGrillaCyA(int indice)
{
    if (indice < 0 || indice > 1)
        return;
    platform::FlexGrid& g = *Grd_Datos_CyA[static_cast<size_t>(indice)];
    g.setCols(indice == 0 ? kColumnasCyaDetall : kColumnasCyaSimple);
    g.setRows(2);
    g.setFixedCols(0);
    g.clear();
    g.mergeEqualCells(0);
    g.setFormatString(EncabezadoCyA(indice));
    const std::vector<int> anchos = AnchosCyA(indice);
    for (size_t c = 0; c < anchos.size(); ++c)
        g.setColWidth(static_cast<int>(c), anchos[c]);
}

void Form_InformesFnza::escribeLineasCyA(int indice, const std::vector<QStringList>& lineas)
{
    // Each line goes under the last one written, and one empty row stays after them.
    platform::FlexGrid& g = *Grd_Datos_CyA[static_cast<size_t>(indice)];
    const int primera = FilaCyA + 1;
    g.fillRows(primera, static_cast<int>(lineas.size()) + 1, [&](int i, int col) {
        return static_cast<size_t>(i) < lineas.size() ? lineas[static_cast<size_t>(i)].value(col) : QString();
    });
    FilaCyA += static_cast<int>(lineas.size());
}

void Form_InformesFnza::Btn_CyA_Generar_Click()
{
    if (consultandoCyA_)
        return;
    if (!ComboEmpresa || ComboEmpresa->currentText().isEmpty() || ColegioEmpresa.isEmpty() || Cmb_Mes->currentIndex() < 0) {
        platform::msgBox(QStringLiteral("Faltan opciones por seleccionar"));
        return;
    }
    if (!LeePeriodoCyA(Cmb_anho->currentText().toInt(), Cmb_Mes->currentData().toInt(), Cmb_del_dia->currentText(),
                       Cmb_al_dia->currentText())) {
        platform::msgBox(QStringLiteral("Fecha(s) no válida(s)"));
        return;
    }
    // Every query sets its grid up afresh, one that finds nothing too: no line of the last stays
    // to be reported as this one's.
    FilaCyA = 0;
    IniciaGrillaCyA(TipoCyA);
    {
        CredyAbonosOcupado ocupado(*this, consultandoCyA_,
                                   {Btn_CyA_Generar, btn_CyA_Limpiar, Btn_CyA_Cancelar, Btn_Gen_Rep_CyA,
                                    Opt_TipoCyA[0], Opt_TipoCyA[1], Chk_Empresa[0], Chk_Empresa[1], Cmb_Colegio_Cup,
                                    Cmb_Part_Cup});
        try {
            if (!TablaTemp()) {
                platform::msgBox(QStringLiteral("No fue posible almacenar información bancaria. Vuelva a intentarlo."));
                return;
            }
            if (!DatosExternos()) {
                platform::msgBox(QStringLiteral("No fue posible Rescatar los Datos de Cupones Pagados"));
                return;
            }
            LlenaGrillaCyA();
            // The names just listed may have widened their columns.
            ensanchaGrillasCyA(*Grd_Datos_CyA[static_cast<size_t>(TipoCyA)]);
        } catch (const platform::DbError& e) {
            // The copy's transaction has been undone by now.
            common::AvisaErrorBD(e, QStringLiteral("Créditos y Abonos"));
        } catch (const ErrorFinanzas& e) {
            platform::dialogs().message(e.aviso());
        }
    }
}

void Form_InformesFnza::LlenaGrillaCyA()
{
    // Every query sets its grid up afresh: a shorter one leaves no lines of the last.
    FilaCyA = 0;
    IniciaGrillaCyA(TipoCyA);
    platform::Connection& cn = *common::ConexionBD;
    if (TipoCyA == 0) {
        ListadoDetalladoCyA listado = LeeListadoDetalladoCyA(ColegioEmpresa, cn);
        RsPagosBanco = std::move(listado.pagos);
        if (!RsPagosBanco.empty())
            Cya_Detall(RsPagosBanco, listado.detalles);
    } else {
        RsPagosBanco = LeePagosBanco(ColegioEmpresa, cn);
        if (!RsPagosBanco.empty())
            Cya_Simple();
    }
    RsPagosBanco.clear();
}

bool Form_InformesFnza::TablaTemp()
{
    try {
        data::CreaPagosBanco(*common::ConexionBD);
        return true;
    } catch (const platform::DbError&) {
        return false;
    }
}

bool Form_InformesFnza::DatosExternos()
{
    // The agreement codes as the bank keys its payments; an empty or non-numeric one finds nothing.
    const std::optional<qint64> convenio =
        ConvenioNumericoCyA(EmpresaAlternativa ? Txt_CodConvBci_Part->text() : Txt_CodConvBci->text());
    const std::optional<PeriodoCyA> periodo = LeePeriodoCyA(
        Cmb_anho->currentText().toInt(), Cmb_Mes->currentData().toInt(), Cmb_del_dia->currentText(), Cmb_al_dia->currentText());
    if (!convenio || !periodo)
        return false;
    CriteriosPagosExternos c;
    c.periodo = *periodo;
    c.convenio = *convenio;
    if (EmpresaAlternativa)
        c.cabecera = Txt_CodConvBci->text().trimmed();

    const common::AjustesExterno ext = common::PideAjustesExterno();
    std::vector<data::FilaPagoBanco> filas;
    {
        const CredyAbonosCierraExterna cierra;
        if (!common::ConectarBD(common::ConexionExterna, ext.servidor, ext.baseDatos, ext.usuario, ext.clave, false))
            return false;
        filas = LeePagosExternos(c, *common::ConexionExterna);
    }
    if (filas.empty())
        return false;
    CredyAbonosProgreso progreso(QStringLiteral("Transfiriendo Información Bancaria"), static_cast<int>(filas.size()) - 1);
    data::CopiaPagosBanco(filas, *common::ConexionBD, [&](int i) { progreso.paso(i); });
    return true;
}

void Form_InformesFnza::Cya_Simple()
{
    platform::Connection& cn = *common::ConexionBD;
    const QString tipoAlumno = TipoAlumnoCyA;
    // One reader for the whole fill; each guardian's month of 2004 is read once (the student type,
    // hence the company, is the same for every payment of the fill).
    LectorPlanBD lector(cn);
    std::map<std::pair<QString, int>, common::Pesos> cuotas2004;
    const Cuota2004CyA cuota2004 = [&lector, &cuotas2004, tipoAlumno](const QString& rut, int mes) {
        const std::pair<QString, int> clave{rut, mes};
        auto it = cuotas2004.find(clave);
        if (it == cuotas2004.end())
            it = cuotas2004.emplace(clave, Cuota2004(lector, rut, mes, tipoAlumno)).first;
        return it->second;
    };
    std::vector<QStringList> lineas;
    {
        CredyAbonosProgreso progreso(QStringLiteral("Generando Detalles"), static_cast<int>(RsPagosBanco.size()) - 1);
        for (size_t i = 0; i < RsPagosBanco.size(); ++i) {
            const PagoCyA& p = RsPagosBanco[i];
            if (std::optional<QStringList> l = LineaCyaSimple(p, CuotaDebidaCyA(p, cuota2004)))
                lineas.push_back(std::move(*l));
            progreso.paso(static_cast<int>(i));
        }
    }
    escribeLineasCyA(1, lineas);
}

void Form_InformesFnza::Cya_Detall(const std::vector<PagoCyA>& pagos,
                                   const std::map<ClavePagoCyA, std::vector<DetalleCyA>>& detalles)
{
    static const std::vector<DetalleCyA> kSinDetalles;
    std::vector<QStringList> lineas;
    {
        CredyAbonosProgreso progreso(QStringLiteral("Generando Detalles"), static_cast<int>(pagos.size()) - 1);
        for (size_t i = 0; i < pagos.size(); ++i) {
            const PagoCyA& p = pagos[i];
            const auto d = detalles.find({p.rutCli, p.agno, p.numCup});
            for (QStringList& l : LineasCyaDetall(p, d == detalles.end() ? kSinDetalles : d->second))
                lineas.push_back(std::move(l));
            progreso.paso(static_cast<int>(i));
        }
    }
    escribeLineasCyA(0, lineas);
}

void Form_InformesFnza::ReporteCyA(int indice)
{
    if (indice < 0 || indice > 1 || consultandoCyA_)
        return;
    const ReporteCyAInfo info = InformeCyA(indice);
    const platform::FlexGrid& g = *Grd_Datos_CyA[static_cast<size_t>(indice)];
    try {
        const QString relativa = QStringLiteral("\\rpt\\kaltemp.mdb");
        const QString ruta = common::rutaAplicacion() + relativa;
        QDir().mkpath(QFileInfo(QString(ruta).replace(QLatin1Char('\\'), QLatin1Char('/'))).absolutePath());
        common::CreaBaseTemporal(ruta);
        common::CreaTablaTemporal(ruta, QStringLiteral("Detalles"), QStringLiteral("%1,10").arg(info.columnas));
        // Every row under the header, the trailing empty one too.
        common::CopiaGrillaTemporal2(g, g.rows() - 1, relativa, QStringLiteral("Detalles"));
        const common::DatosEstablecimiento e = common::LeeDatosEstablecimiento(*common::ConexionBD);
        auto& cr = common::CrystalReport();
        const common::LimpiaAlTerminar limpia(cr, 20);
        const QString titulo = QString::fromUtf8(kTituloCyA);
        cr.setWindowTitle(titulo);
        const QString formulas[] = {
            QStringLiteral("nomcol = '") + e.nombre,
            QStringLiteral("dircol = '") + e.direccion,
            QStringLiteral("comunacol = '") + e.localidad,
            QStringLiteral("titulo= '") + titulo,
            QStringLiteral("empresa = '") + (ComboEmpresa ? ComboEmpresa->currentText() : QString()),
            QStringLiteral("anho = '") + Cmb_anho->currentText(),
            QStringLiteral("mes = '") + Cmb_Mes->currentText().toUpper(),
            QStringLiteral("del = '") + Cmb_del_dia->currentText(),
            QStringLiteral("al = '") + Cmb_al_dia->currentText(),
        };
        for (int i = 0; i < 9; ++i)
            cr.setFormula(i, formulas[i] + QLatin1Char('\''));
        cr.setReportFileName(common::rutaAplicacion() + QStringLiteral("\\rpt\\") + info.plantilla);
        cr.setDataFile(0, ruta);
        cr.setWindowState(platform::report::ReportControl::Maximized);
        cr.setSelectionFormula(QString());
        cr.setAction(1);
        cr.setSelectionFormula(QString());
    } catch (const std::exception& e) {
        common::AvisaExcepcion(e, QStringLiteral("Créditos y Abonos"));
    }
}

void Form_InformesFnza::btn_CyA_Limpiar_Click()
{
    if (consultandoCyA_)
        return;
    QWidget* marco = parentWidget() ? parentWidget() : this;
    QObject::connect(marco, &QObject::destroyed, qApp, [] {
        QTimer::singleShot(0, qApp, [] {
            common::openWindow(QStringLiteral("Form_InformesFnza"), {QString::fromLatin1(kModoCredyAbonos)});
        });
    });
    marco->close();
}

}  // namespace kalmeo::finance
