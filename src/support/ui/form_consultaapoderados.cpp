#include "support/ui/form_consultaapoderados.h"

#include "common/lookups.h"
#include "common/ui/avisos.h"
#include "common/ui/listas.h"
#include "common/ui/window_opener.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/grid.h"
#include "support/consultas.h"
#include "support/ui/form_consultagral.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace kalmeo::support {

using common::AtrapaEnVentana;

Form_ConsultaApoderados::Form_ConsultaApoderados(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Form_ConsultaApoderados"));
    setWindowTitle(QStringLiteral("Consulta Apoderados"));

    const MarcoBusqueda marco = CreaMarcoBusqueda(QStringLiteral("Datos del Apoderado"), "lst_Nombre", "lst_RutBusqueda");
    txt_NombreCompleto = marco.nombre;
    txt_RutBusqueda = marco.rut;
    lst_Nombre = marco.listaNombre;
    lst_RutBusqueda = marco.listaRut;
    btn_Ver_Apo = BotonConsulta("btn_Ver_Apo", QStringLiteral("Ver"));
    btnOtroApoderado = BotonConsulta("btnOtroApoderado", QStringLiteral("Otro Apoderado"));
    btn_Cancelar = BotonConsulta("btn_Cancelar", QStringLiteral("Cancelar"));

    sst_Busqueda = new QTabWidget;
    sst_Busqueda->setObjectName(QStringLiteral("sst_Busqueda"));
    frm_DatosApoderado = new QGroupBox(QStringLiteral("Datos del Apoderado"));
    frm_DatosApoderado->setObjectName(QStringLiteral("frm_DatosApoderado"));
    AgregaCajasConsulta(new QGridLayout(frm_DatosApoderado),
                        {{&txt_ApePatApo, "txt_ApePatApo", "Ap.Pat."},
                         {&txt_ApeMatApo, "txt_ApeMatApo", "Ap.Mat."},
                         {&txt_NombresApo, "txt_NombresApo", "Nombres"},
                         {&txt_RutApo, "txt_RutApo", "Rut"},
                         {&txt_DireccionApo, "txt_DireccionApo", "Dirección"},
                         {&txt_ComunaApo, "txt_ComunaApo", "Comuna"},
                         {&txt_TelefonoApo, "txt_TelefonoApo", "Teléfono"},
                         {&txt_CelularApo, "txt_CelularApo", "Celular"},
                         {&txt_NivelEducacionalApo, "txt_NivelEducacionalApo", "Nivel educ."},
                         {&txt_OcupacionApo, "txt_OcupacionApo", "Ocupación"},
                         {&txt_LugarTrabajoApo, "txt_LugarTrabajoApo", "Lugar trab."},
                         {&txt_FonoTrabajoApo, "txt_FonoTrabajoApo", "Fono trab."}});
    sst_Busqueda->addTab(PaginaMarcoConsulta(frm_DatosApoderado), QStringLiteral("Personal"));

    PaginaAlumnos alumnos = CreaPaginaAlumnos();
    msflex_alumnos = alumnos.grilla;
    alumno_ = alumnos.alumno;
    cmd_VerAlumno = alumnos.verAlumno;
    sst_Busqueda->addTab(alumnos.pagina, QStringLiteral("Alumnos"));

    msflex_matriculas = GrillaConsulta("msflex_matriculas");
    sst_Busqueda->addTab(PaginaGrillaConsulta(QStringLiteral("Listado de Matriculas"), msflex_matriculas),
                         QStringLiteral("Matrícula"));

    auto* botones = new QVBoxLayout;
    botones->addWidget(btn_Ver_Apo);
    botones->addWidget(btnOtroApoderado);
    botones->addWidget(btn_Cancelar);
    auto* g = new QGridLayout(this);
    g->addWidget(marco.marco, 0, 0);
    g->addLayout(botones, 0, 1);
    g->addWidget(sst_Busqueda, 1, 0, 1, 2);
    g->setRowStretch(1, 1);
    ColocaListaConsulta(this, lst_Nombre, txt_NombreCompleto);
    ColocaListaConsulta(this, lst_RutBusqueda, txt_RutBusqueda);

    ReglasBusqueda reglas;
    reglas.perfil = [] { return std::optional<PerfilBusqueda>(PerfilBusqueda::Apoderado); };
    reglas.rutVacioBusca = true;
    reglas.nombreSiempreVisible = true;
    reglas.salirOcultaOtraLista = true;
    busqueda_ = new ConsultaBusqueda(this, txt_NombreCompleto, txt_RutBusqueda, lst_Nombre, lst_RutBusqueda, reglas);

    connect(btn_Ver_Apo, &QPushButton::clicked, this, [this] { btn_Ver_Apo_Click(); });
    connect(btnOtroApoderado, &QPushButton::clicked, this, [this] { btnOtroApoderado_Click(); });
    connect(btn_Cancelar, &QPushButton::clicked, this, [this] { close(); });
    connect(msflex_alumnos, &platform::FlexGrid::cellDoubleClicked, this, [this](int fila, int) {
        msflex_alumnos->setRow(fila);
        msflex_alumnos_DblClick();
    });
    connect(cmd_VerAlumno, &QPushButton::clicked, this, [this] { cmd_VerAlumno_Click(); });

    busqueda_->OcultaListas();
    sst_Busqueda->setCurrentIndex(2);
    sst_Busqueda->setEnabled(false);
    frm_DatosApoderado->hide();
    cmd_VerAlumno->hide();
}

void Form_ConsultaApoderados::resizeEvent(QResizeEvent* evento)
{
    QWidget::resizeEvent(evento);
    ColocaListaConsulta(this, lst_Nombre, txt_NombreCompleto);
    ColocaListaConsulta(this, lst_RutBusqueda, txt_RutBusqueda);
}

void Form_ConsultaApoderados::MuestraApoderadoElegido(const QString& rut, const QString& nombre)
{
    limpiar();
    txt_RutBusqueda->setText(rut);
    txt_NombreCompleto->setText(nombre);
    busqueda_->OcultaListas();
    btn_Ver_Apo_Click();
}

void Form_ConsultaApoderados::btn_Ver_Apo_Click()
{
    if (txt_NombreCompleto->text().isEmpty() || txt_RutBusqueda->text().isEmpty()) {
        platform::msgBox(QStringLiteral("Para poder realizar la busqueda debe seleccionar primero un apoderado"),
                         platform::Icon::Information);
        return;
    }
    busqueda_->Bloquea(true);
    sst_Busqueda->setEnabled(true);
    sst_Busqueda->setCurrentIndex(0);
    frm_DatosApoderado->show();
    AtrapaEnVentana(this, [&] { llenar_apoderado(); });
    AtrapaEnVentana(this, [&] { llenar_alumnos(); });
    AtrapaEnVentana(this, [&] { llenar_matriculas(); });
    btn_Ver_Apo->setEnabled(false);
}

void Form_ConsultaApoderados::llenar_apoderado()
{
    const std::optional<DatosApoderado> a = LeeApoderado(txt_RutBusqueda->text(), {}, common::mainConnection());
    if (!a)
        return;
    txt_ApePatApo->setText(a->apePat);
    txt_ApeMatApo->setText(a->apeMat);
    txt_NombresApo->setText(a->nombres);
    txt_RutApo->setText(a->rut);
    txt_DireccionApo->setText(a->direccion);
    txt_ComunaApo->setText(a->comuna);
    txt_TelefonoApo->setText(a->telefono);
    txt_CelularApo->setText(a->celular);
    txt_NivelEducacionalApo->setText(a->nivelEducacional);
    txt_OcupacionApo->setText(a->ocupacion);
    txt_LugarTrabajoApo->setText(a->lugarTrabajo);
    txt_FonoTrabajoApo->setText(a->fonoTrabajo);
}

void Form_ConsultaApoderados::llenar_alumnos()
{
    const platform::RecordSet rs = AlumnosApoderado(txt_RutBusqueda->text(), common::mainConnection());
    if (rs.isEmpty())
        return;
    common::LlenaGrillaRecordset(*msflex_alumnos, rs);
    SeleccionaFilaConsulta(*msflex_alumnos, 5);
}

void Form_ConsultaApoderados::llenar_matriculas()
{
    const platform::RecordSet rs = MatriculasApoderado(txt_RutBusqueda->text(), common::mainConnection());
    if (rs.isEmpty())
        return;
    common::LlenaGrillaRecordset(*msflex_matriculas, rs);
    SeleccionaFilaConsulta(*msflex_matriculas, 9);
    LimpiaMatriculasConsulta(*msflex_matriculas, 3, 9);
}

void Form_ConsultaApoderados::msflex_alumnos_DblClick()
{
    alumno_.Vacia();
    const int fila = msflex_alumnos->row();
    // Before any search, or after "Otro Apoderado", the grid names no student.
    if (fila < 1 || msflex_alumnos->cols() < 6)
        return;
    const QString rut = msflex_alumnos->textMatrix(fila, 1);
    const int agno = msflex_alumnos->textMatrix(fila, 4).toInt();
    AtrapaEnVentana(this, [&] {
        alumno_.Muestra(LeeResumenAlumno(rut, VarianteResumen::DelAnno, agno, common::mainConnection()));
    });
    if (!alumno_.apeMat->text().isEmpty())
        cmd_VerAlumno->show();
    msflex_alumnos->setRowSel(fila);
    msflex_alumnos->setColSel(5);
}

void Form_ConsultaApoderados::cmd_VerAlumno_Click()
{
    AbreConsultaAlumno(alumno_.rut->text(), alumno_.NombreCompleto());
}

void Form_ConsultaApoderados::btnOtroApoderado_Click()
{
    btn_Ver_Apo->setEnabled(true);
    busqueda_->Bloquea(false);
    limpiar();
}

void Form_ConsultaApoderados::limpiar()
{
    cmd_VerAlumno->hide();
    VaciaGrillaConsulta(*msflex_alumnos, 2);
    VaciaGrillaConsulta(*msflex_matriculas, 2);
    txt_NombreCompleto->clear();
    txt_RutBusqueda->clear();
    alumno_.Vacia();
    for (QLineEdit* e : {txt_ApePatApo, txt_ApeMatApo, txt_NombresApo, txt_RutApo, txt_DireccionApo, txt_ComunaApo,
                         txt_TelefonoApo, txt_CelularApo, txt_NivelEducacionalApo, txt_OcupacionApo,
                         txt_LugarTrabajoApo, txt_FonoTrabajoApo})
        e->clear();
}

}  // namespace kalmeo::support
