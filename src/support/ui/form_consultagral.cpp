#include "support/ui/form_consultagral.h"

#include "common/lookups.h"
#include "common/reloj.h"
#include "common/selector_curso.h"
#include "common/ui/avisos.h"
#include "common/ui/listas.h"
#include "common/ui/mayusculas.h"
#include "common/ui/window_opener.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/grid.h"
#include "support/consulta_notas.h"
#include "support/consultas.h"
#include "support/ui/form_consultaapoderados.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

namespace kalmeo::support {

using common::AtrapaEnVentana;

namespace {

QComboBox* agnosConsultaGral(const char* nombre, int primero, int ultimo)
{
    auto* c = new QComboBox;
    c->setObjectName(QString::fromLatin1(nombre));
    c->setEditable(true);
    for (int a = primero; a <= ultimo; ++a)
        c->addItem(QString::number(a));
    c->setCurrentText(QString::number(ultimo));
    return c;
}

QLabel* etiquetaConsultaGral(const char* nombre)
{
    auto* l = new QLabel;
    l->setObjectName(QString::fromLatin1(nombre));
    return l;
}

}  // namespace

Form_ConsultaGral::Form_ConsultaGral(QWidget* parent) : ConsultaPersona(VistaConsulta::Alumno, parent)
{
    common::EscribeEnMayusculas(txt_NombreCompleto);

    // "Personal"
    frm_DatosAlumno = new QGroupBox(QStringLiteral("Datos Alumno"));
    frm_DatosAlumno->setObjectName(QStringLiteral("frm_DatosAlumno"));
    alumno_ = CreaCajasAlumno(new QGridLayout(frm_DatosAlumno));
    sst_Busqueda->addTab(PaginaMarcoConsulta(frm_DatosAlumno), QStringLiteral("Personal"));

    // "Apoderado"
    auto* apoderado = new QWidget;
    auto* datosApo = new QGroupBox(QStringLiteral("Datos del Apoderado"));
    auto* da = new QGridLayout(datosApo);
    apoderado_ = CajasPersona(da, VistaConsulta::Alumno);
    cmd_VerApoderado = BotonConsulta("cmd_VerApoderado", QStringLiteral("Ver Apoderado"));
    da->addWidget(cmd_VerApoderado, apoderado_.filas(), 3);
    auto* listaApo = new QGroupBox(QStringLiteral("Listado de Apoderados"));
    mshflex_Apoderados = GrillaConsulta("mshflex_Apoderados");
    (new QVBoxLayout(listaApo))->addWidget(mshflex_Apoderados);
    auto* va = new QVBoxLayout(apoderado);
    va->addWidget(datosApo);
    va->addWidget(listaApo, 1);
    sst_Busqueda->addTab(apoderado, QStringLiteral("Apoderado"));

    // "Matrícula"
    msflex_matriculas = GrillaConsulta("msflex_matriculas");
    sst_Busqueda->addTab(PaginaGrillaConsulta(QStringLiteral("Listado de Matriculas"), msflex_matriculas),
                         QStringLiteral("Matrícula"));

    platform::Connection& cn = common::mainConnection();
    const int primero = common::PrimerAgnoConsultas(cn);
    const int ultimo = std::max(primero, common::Reloj::Hoy(cn).year());

    // "Académicos"
    auto* academicos = new QWidget;
    cb_agno = agnosConsultaGral("cb_agno", primero, ultimo);
    cmd_VerNotas = BotonConsulta("cmd_VerNotas", QStringLiteral("Ver Notas"));
    frm_Notas = new QGroupBox(QStringLiteral("Notas"));
    frm_Notas->setObjectName(QStringLiteral("frm_Notas"));
    grid_asig = GrillaConsulta("grid_asig");
    lbl_promedio = etiquetaConsultaGral("lbl_promedio");
    auto* vn = new QVBoxLayout(frm_Notas);
    vn->addWidget(grid_asig, 1);
    vn->addWidget(lbl_promedio);
    auto* vac = new QVBoxLayout(academicos);
    auto* fa = new QHBoxLayout;
    fa->addWidget(new QLabel(QStringLiteral("Año")));
    fa->addWidget(cb_agno);
    fa->addWidget(cmd_VerNotas);
    fa->addStretch();
    vac->addLayout(fa);
    vac->addWidget(frm_Notas, 1);
    sst_Busqueda->addTab(academicos, QStringLiteral("Académicos"));

    // "Asistencia"
    auto* asistencia = new QWidget;
    cb_agno_asistencia = agnosConsultaGral("cb_agno_asistencia", primero, ultimo);
    cmd_ver_asistencia = BotonConsulta("cmd_ver_asistencia", QStringLiteral("Ver Asistencia"));
    grilla_asistencia = GrillaConsulta("grilla_asistencia");
    auto* frmAsis = new QGroupBox(QStringLiteral("Asistencia"));
    auto* vas = new QVBoxLayout(frmAsis);
    vas->addWidget(grilla_asistencia, 1);
    lbl_total = etiquetaConsultaGral("lbl_total");
    lbl_asistencia = etiquetaConsultaGral("lbl_asistencia");
    lbl_inasistencia = etiquetaConsultaGral("lbl_inasistencia");
    porc_asist = etiquetaConsultaGral("porc_asist");
    porc_inasist = etiquetaConsultaGral("porc_inasist");
    for (QLabel* l : {lbl_total, lbl_asistencia, lbl_inasistencia, porc_asist, porc_inasist})
        vas->addWidget(l);
    auto* vasis = new QVBoxLayout(asistencia);
    auto* fas = new QHBoxLayout;
    fas->addWidget(new QLabel(QStringLiteral("Año")));
    fas->addWidget(cb_agno_asistencia);
    fas->addWidget(cmd_ver_asistencia);
    fas->addStretch();
    vasis->addLayout(fas);
    vasis->addWidget(frmAsis, 1);
    sst_Busqueda->addTab(asistencia, QStringLiteral("Asistencia"));

    // "Historico"
    auto* historico = new QWidget;
    auto* tipo = new QGroupBox(QStringLiteral("Tipo Consulta"));
    OptFinanciera = new QRadioButton(QStringLiteral("Financiera"));
    OptFinanciera->setObjectName(QStringLiteral("OptFinanciera"));
    OptACademica = new QRadioButton(QStringLiteral("Academica"));
    OptACademica->setObjectName(QStringLiteral("OptACademica"));
    CmdConsultar = BotonConsulta("CmdConsultar", QStringLiteral("Consultar"));
    auto* ht = new QHBoxLayout(tipo);
    ht->addWidget(OptFinanciera);
    ht->addWidget(OptACademica);
    ht->addWidget(CmdConsultar);
    ht->addStretch();
    auto* informe = new QGroupBox(QStringLiteral("Informe Historico"));
    Grilla_Historica = GrillaConsulta("Grilla_Historica");
    (new QVBoxLayout(informe))->addWidget(Grilla_Historica);
    auto* vh = new QVBoxLayout(historico);
    vh->addWidget(tipo);
    vh->addWidget(informe, 1);
    sst_Busqueda->addTab(historico, QStringLiteral("Historico"));

    IniciaConsulta();

    connect(mshflex_Apoderados, &platform::FlexGrid::cellClicked, this,
            [this](int fila, int columna) { mshflex_Apoderados_Click(fila, columna); });
    connect(cmd_VerApoderado, &QPushButton::clicked, this, [this] { cmd_VerApoderado_Click(); });
    connect(cmd_VerNotas, &QPushButton::clicked, this, [this] { cmd_VerNotas_Click(); });
    connect(cmd_ver_asistencia, &QPushButton::clicked, this, [this] { cmd_ver_asistencia_Click(); });
    connect(CmdConsultar, &QPushButton::clicked, this, [this] { CmdConsultar_Click(); });

    frm_DatosAlumno->hide();
    cmd_VerApoderado->hide();
}

void Form_ConsultaGral::MuestraPersona()
{
    frm_DatosAlumno->show();
    alumno_.Habilita(true);
    AtrapaEnVentana(this, [&] { MuestraDatosAlumno(); });
    listaNombre_->hide();
    AtrapaEnVentana(this, [&] { MuestraMatriculasAlumno(); });
    AtrapaEnVentana(this, [&] { MuestraApoderadosAlumno(); });
}

void Form_ConsultaGral::MuestraDatosAlumno()
{
    platform::Connection& cn = common::mainConnection();
    const ResumenAlumno r =
        LeeResumenAlumno(txt_RutBusqueda->text(), VarianteResumen::General, common::Reloj::Hoy(cn).year(), cn);
    if (r.hayDatos)
        sst_Busqueda->setCurrentIndex(0);
    alumno_.Muestra(r);
}

void Form_ConsultaGral::MuestraMatriculasAlumno()
{
    const platform::RecordSet rs = MatriculasAlumno(txt_RutBusqueda->text(), common::mainConnection());
    if (rs.isEmpty())
        return;
    common::LlenaGrillaRecordset(*msflex_matriculas, rs, {.estructura = true});
    SeleccionaFilaConsulta(*msflex_matriculas, 8);
    LimpiaMatriculasConsulta(*msflex_matriculas, 4, 8);
}

void Form_ConsultaGral::MuestraApoderadosAlumno()
{
    const platform::RecordSet rs = ApoderadosAlumno(txt_RutBusqueda->text(), common::mainConnection());
    if (rs.isEmpty())
        return;
    common::LlenaGrillaRecordset(*mshflex_Apoderados, rs, {.estructura = true});
    SeleccionaFilaConsulta(*mshflex_Apoderados, 5);
}

void Form_ConsultaGral::mshflex_Apoderados_Click(int fila, int columna)
{
    // Only the "RUT" column names a guardian.
    if (fila < 1 || columna != 1 || mshflex_Apoderados->cols() < 6)
        return;
    const QString rut = mshflex_Apoderados->textMatrix(fila, columna);
    AtrapaEnVentana(this, [&] {
        const std::optional<DatosApoderado> a = LeeApoderado(rut, txt_RutBusqueda->text(), common::mainConnection());
        if (!a)
            return;
        cmd_VerApoderado->show();
        apoderado_.Muestra(*a);
    });
}

void Form_ConsultaGral::cmd_VerApoderado_Click()
{
    const QString rut = apoderado_.Rut();
    if (rut.isEmpty())
        return;
    const QString nombre = apoderado_.NombreCompleto();
    auto* ventana = qobject_cast<Form_ConsultaApoderados*>(common::openWindow(QStringLiteral("Form_ConsultaApoderados")));
    if (ventana)
        ventana->MuestraApoderadoElegido(rut, nombre);
}

void Form_ConsultaGral::OtraPersona()
{
    Limpia();
    frm_DatosAlumno->hide();
    alumno_.Habilita(false);
    busqueda_->OcultaListas();
    for (platform::FlexGrid* g : {msflex_matriculas, mshflex_Apoderados, Grilla_Historica})
        VaciaGrillaConsulta(*g, 1);
    sst_Busqueda->setEnabled(false);
    sst_Busqueda->setCurrentIndex(0);
}

void Form_ConsultaGral::Limpia()
{
    cmd_VerApoderado->hide();
    for (platform::FlexGrid* g : {grid_asig, msflex_matriculas, mshflex_Apoderados})
        VaciaGrillaConsulta(*g, 2);
    txt_NombreCompleto->clear();
    txt_RutBusqueda->clear();
    alumno_.Vacia();
    apoderado_.Vacia();
    for (QLabel* l : {lbl_promedio, lbl_total, lbl_asistencia, lbl_inasistencia, porc_asist, porc_inasist})
        l->clear();
    VaciaGrillaConsulta(*grilla_asistencia, 2);
    VaciaGrillaConsulta(*Grilla_Historica, 2);
}

void Form_ConsultaGral::cmd_VerNotas_Click()
{
    VaciaGrillaConsulta(*grid_asig, 2);
    AtrapaEnVentana(this, [&] { MuestraNotasAlumno(); });
    VeLasGrillas();
}

void Form_ConsultaGral::MuestraNotasAlumno()
{
    const GrillaNotas g = support::MuestraNotasAlumno(txt_RutBusqueda->text(), cb_agno->currentText(),
                                                      common::mainConnection());
    if (!g.mensaje.isEmpty()) {
        platform::msgBox(g.mensaje, platform::Icon::Information);
        return;
    }
    frm_Notas->setTitle(g.titulo);
    grid_asig->setRows(static_cast<int>(g.filas.size()) + 1);
    grid_asig->setCols(kNotasColumnas);
    grid_asig->setFixedRows(1);
    grid_asig->setFixedCols(1);
    for (int c = 0; c < kNotasColumnas; ++c)
        grid_asig->setTextMatrix(0, c, g.encabezados[static_cast<size_t>(c)]);
    static const std::array<QColor, kNotasColumnas> fondos{
        QColor(), QColor(128, 255, 128), QColor(255, 255, 128), QColor(128, 255, 255), QColor(255, 192, 128),
        QColor(255, 255, 128), QColor(128, 255, 255), QColor(255, 192, 128), QColor()};
    for (size_t i = 0; i < g.filas.size(); ++i) {
        const int r = static_cast<int>(i) + 1;
        for (int c = 0; c < kNotasColumnas; ++c) {
            grid_asig->setTextMatrix(r, c, g.filas[i].celdas[static_cast<size_t>(c)]);
            if (fondos[static_cast<size_t>(c)].isValid())
                grid_asig->setCellBackColor(r, c, fondos[static_cast<size_t>(c)]);
        }
    }
    for (int c : {2, 3, 5, 6})
        grid_asig->setColAlignment(c, Qt::AlignLeft | Qt::AlignVCenter);
    for (int c = 0; c < kNotasColumnas; ++c)
        grid_asig->setColWidth(c, g.anchos[static_cast<size_t>(c)]);
    if (!g.filas.empty()) {
        grid_asig->setRow(1);
        grid_asig->setCol(8);
        grid_asig->setRowSel(1);
        grid_asig->setColSel(1);
    }
    lbl_promedio->setText(g.promedioGeneral);
}

void Form_ConsultaGral::cmd_ver_asistencia_Click()
{
    VaciaGrillaConsulta(*grilla_asistencia, 2);
    AtrapaEnVentana(this, [&] { MuestraAsistenciaAlumno(); });
    VeLasGrillas();
}

void Form_ConsultaGral::MuestraAsistenciaAlumno()
{
    const platform::RecordSet rs =
        AsistenciaAlumno(txt_RutBusqueda->text(), cb_agno_asistencia->currentText(), common::mainConnection());
    if (rs.isEmpty()) {
        platform::msgBox(QStringLiteral("El alumno no posee registro de asistencia para ese año"),
                         platform::Icon::Information);
        return;
    }
    common::LlenaGrillaRecordset(*grilla_asistencia, rs, {.estructura = true});
    grilla_asistencia->setColWidth(1, 0);
    qint64 clases = 0, asistidos = 0, inasistencias = 0;
    for (int r = 1; r < grilla_asistencia->rows(); ++r) {
        clases += grilla_asistencia->textMatrix(r, 3).toLongLong();
        asistidos += grilla_asistencia->textMatrix(r, 4).toLongLong();
        inasistencias += grilla_asistencia->textMatrix(r, 5).toLongLong();
    }
    const TotalesAsistencia t = CalculaTotalesAsistencia(clases, asistidos, inasistencias);
    lbl_total->setText(QStringLiteral("Total de dias de clases : %1").arg(t.clases));
    lbl_asistencia->setText(QStringLiteral("Total de dias asistidos : %1").arg(t.asistidos));
    lbl_inasistencia->setText(QStringLiteral("Total de inasistencias : %1").arg(t.inasistencias));
    porc_asist->setText(QStringLiteral("Porcentaje Asistencia : %1%").arg(t.porcAsistencia));
    porc_inasist->setText(QStringLiteral("Porcentaje Inasistencia : %1%").arg(t.porcInasistencia));
}

void Form_ConsultaGral::CmdConsultar_Click()
{
    if (!OptFinanciera->isChecked() && !OptACademica->isChecked()) {
        platform::msgBox(QStringLiteral("Debe seleccionar tipo de consulta"), platform::Icon::Information,
                         QString::fromUtf8(perfil_.titulo));
        return;
    }
    AtrapaEnVentana(this, [&] { MuestraHistorialAlumno(); });
    VeLasGrillas();
}

void Form_ConsultaGral::MuestraHistorialAlumno()
{
    VaciaGrillaConsulta(*Grilla_Historica, 2);
    const TipoHistorial tipo = OptACademica->isChecked() ? TipoHistorial::Academica : TipoHistorial::Financiera;
    const std::vector<FilaHistorial> filas = HistorialAlumno(txt_RutBusqueda->text(), tipo, common::mainConnection());
    if (filas.empty())
        return;
    static const std::array<const char*, 6> titulos{"Login Usuario", "Nombre Usuario", "IP", "PC", "Fecha", "Acción"};
    static const std::array<int, 6> anchos{1500, 2500, 1500, 1800, 1000, 8500};
    Grilla_Historica->setRows(static_cast<int>(filas.size()) + 1);
    Grilla_Historica->setCols(6);
    Grilla_Historica->setFixedRows(1);
    Grilla_Historica->setFixedCols(0);
    // The widths are the least each column gets: a date or a name wider than its column in this
    // font widens it, so that no row's date or user is cut short. The action keeps its width.
    const QFontMetrics medida(Grilla_Historica->font());
    const int margen = medida.horizontalAdvance(QLatin1Char('M')) +
                       2 * (Grilla_Historica->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr,
                                                                   Grilla_Historica) + 1);
    for (int c = 0; c < 6; ++c) {
        const QString titulo = QString::fromUtf8(titulos[static_cast<size_t>(c)]);
        Grilla_Historica->setTextMatrix(0, c, titulo);
        int pixeles = medida.horizontalAdvance(titulo);
        if (c < 5)
            for (const FilaHistorial& f : filas)
                pixeles = std::max(pixeles, medida.horizontalAdvance(f.celdas[static_cast<size_t>(c)]));
        Grilla_Historica->setColWidth(
            c, std::max(anchos[static_cast<size_t>(c)],
                        platform::FlexGrid::pixelsToTwips(pixeles + margen, Grilla_Historica->logicalDpiX())));
    }
    Grilla_Historica->fillRows(1, static_cast<int>(filas.size()), [&](int r, int c) {
        return filas[static_cast<size_t>(r)].celdas[static_cast<size_t>(c)];
    });
}

void AbreConsultaAlumno(const QString& rut, const QString& nombre)
{
    if (auto* ventana = qobject_cast<Form_ConsultaGral*>(common::openWindow(QStringLiteral("Form_ConsultaGral"))))
        ventana->MuestraAlumnoElegido(rut, nombre);
}

}  // namespace kalmeo::support
