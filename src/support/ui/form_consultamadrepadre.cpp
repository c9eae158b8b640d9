#include "support/ui/form_consultamadrepadre.h"

#include "common/lookups.h"
#include "common/reloj.h"
#include "common/ui/avisos.h"
#include "common/ui/listas.h"
#include "common/ui/window_opener.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/grid.h"
#include "support/consultas.h"
#include "support/ui/form_consultagral.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace kalmeo::support {

using common::AtrapaEnVentana;

namespace {

const QString kTituloConsultaMadrePadre = QStringLiteral("Consulta Madre/Padre");
const QString kSinPerfilMadrePadre = QStringLiteral("Debe Seleccionar Madre/Padre a consultar");

}  // namespace

Form_ConsultaMadrePadre::Form_ConsultaMadrePadre(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Form_ConsultaMadrePadre"));
    setWindowTitle(kTituloConsultaMadrePadre);

    auto* FraSeleccion = new QGroupBox(QStringLiteral("Seleccióne Consulta"));
    FraSeleccion->setObjectName(QStringLiteral("FraSeleccion"));
    OptMadre = new QRadioButton(QStringLiteral("Madre"));
    OptMadre->setObjectName(QStringLiteral("OptMadre"));
    OptPadre = new QRadioButton(QStringLiteral("Padre"));
    OptPadre->setObjectName(QStringLiteral("OptPadre"));
    auto* hs = new QHBoxLayout(FraSeleccion);
    hs->addWidget(OptMadre);
    hs->addWidget(OptPadre);
    hs->addStretch();

    const MarcoBusqueda marco = CreaMarcoBusqueda(QStringLiteral("Datos de Madre/Padre"), "lst_Nombre", "lst_RutBusqueda");
    txt_NombreCompleto = marco.nombre;
    txt_RutBusqueda = marco.rut;
    lst_Nombre = marco.listaNombre;
    lst_RutBusqueda = marco.listaRut;
    btn_Ver_Apo = BotonConsulta("btn_Ver_Apo", QStringLiteral("Ver"));
    btnOtroApoderado = BotonConsulta("btnOtroApoderado", QStringLiteral("Otro Madre/Padre"));
    btn_Cancelar = BotonConsulta("btn_Cancelar", QStringLiteral("Cancelar"));

    sst_Busqueda = new QTabWidget;
    sst_Busqueda->setObjectName(QStringLiteral("sst_Busqueda"));
    frm_DatosApoderado = new QGroupBox(QStringLiteral("Datos de Madre/Padre"));
    frm_DatosApoderado->setObjectName(QStringLiteral("frm_DatosApoderado"));
    AgregaCajasConsulta(new QGridLayout(frm_DatosApoderado),
                        {{&txt_NombresApo, "txt_NombresApo", "Nombre"},
                         {&txt_RutApo, "txt_RutApo", "Rut"},
                         {&txt_DireccionApo, "txt_DireccionApo", "Dirección"},
                         {&txt_ComunaApo, "txt_ComunaApo", "Comuna"},
                         {&txt_TelefonoApo, "txt_TelefonoApo", "Teléfono"},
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

    auto* botones = new QHBoxLayout;
    botones->addWidget(btn_Ver_Apo);
    botones->addWidget(btnOtroApoderado);
    botones->addWidget(btn_Cancelar);
    auto* g = new QGridLayout(this);
    g->addWidget(FraSeleccion, 0, 0, 1, 2);
    g->addWidget(marco.marco, 1, 0);
    g->addLayout(botones, 1, 1);
    g->addWidget(sst_Busqueda, 2, 0, 1, 2);
    g->setRowStretch(2, 1);
    ColocaListaConsulta(this, lst_Nombre, txt_NombreCompleto);
    ColocaListaConsulta(this, lst_RutBusqueda, txt_RutBusqueda);

    ReglasBusqueda reglas;
    reglas.perfil = [this] { return perfil(); };
    reglas.sinPerfil = kSinPerfilMadrePadre;
    reglas.tituloSinPerfil = kTituloConsultaMadrePadre;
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
    sst_Busqueda->setCurrentIndex(0);
    sst_Busqueda->setEnabled(false);
    frm_DatosApoderado->hide();
    cmd_VerAlumno->hide();
}

void Form_ConsultaMadrePadre::resizeEvent(QResizeEvent* evento)
{
    QWidget::resizeEvent(evento);
    ColocaListaConsulta(this, lst_Nombre, txt_NombreCompleto);
    ColocaListaConsulta(this, lst_RutBusqueda, txt_RutBusqueda);
}

std::optional<PerfilBusqueda> Form_ConsultaMadrePadre::perfil() const
{
    if (OptMadre->isChecked())
        return PerfilBusqueda::Madre;
    if (OptPadre->isChecked())
        return PerfilBusqueda::Padre;
    return std::nullopt;
}

void Form_ConsultaMadrePadre::btn_Ver_Apo_Click()
{
    if (txt_NombreCompleto->text().isEmpty() || txt_RutBusqueda->text().isEmpty()) {
        platform::msgBox(QStringLiteral("Para poder realizar la busqueda debe seleccionar primero Madre o Padre "),
                         platform::Icon::Information);
        return;
    }
    // Both boxes typed with the messages dismissed: there is no kind to look the person up as.
    if (!perfil()) {
        platform::msgBox(kSinPerfilMadrePadre, platform::Icon::Information, kTituloConsultaMadrePadre);
        return;
    }
    busqueda_->Bloquea(true);
    sst_Busqueda->setEnabled(true);
    sst_Busqueda->setCurrentIndex(0);
    frm_DatosApoderado->show();
    AtrapaEnVentana(this, [&] { llenar_apoderado(); });
    AtrapaEnVentana(this, [&] { llenar_alumnos(); });
    btn_Ver_Apo->setEnabled(false);
}

void Form_ConsultaMadrePadre::llenar_apoderado()
{
    const DatosMadrePadre d = LeeMadrePadre(*perfil(), txt_RutBusqueda->text(), common::mainConnection());
    txt_NombresApo->setText(d.nombre);
    txt_RutApo->setText(d.rut);
    txt_DireccionApo->setText(d.direccion);
    txt_ComunaApo->setText(d.comuna);
    txt_TelefonoApo->setText(d.telefono);
    txt_NivelEducacionalApo->setText(d.nivelEducacional);
    txt_OcupacionApo->setText(d.ocupacion);
    txt_LugarTrabajoApo->setText(d.lugarTrabajo);
    txt_FonoTrabajoApo->setText(d.fonoTrabajo);
}

void Form_ConsultaMadrePadre::llenar_alumnos()
{
    const platform::RecordSet rs = HijosMadrePadre(*perfil(), txt_RutBusqueda->text(), common::mainConnection());
    if (rs.isEmpty())
        return;
    common::LlenaGrillaRecordset(*msflex_alumnos, rs);
    SeleccionaFilaConsulta(*msflex_alumnos, 3);
}

void Form_ConsultaMadrePadre::msflex_alumnos_DblClick()
{
    alumno_.Vacia();
    const int fila = msflex_alumnos->row();
    if (fila < 1 || msflex_alumnos->cols() < 4)
        return;
    const QString rut = msflex_alumnos->textMatrix(fila, 1);
    AtrapaEnVentana(this, [&] {
        platform::Connection& cn = common::mainConnection();
        alumno_.Muestra(LeeResumenAlumno(rut, VarianteResumen::CualquierAnno, common::Reloj::Hoy(cn).year(), cn));
    });
    if (!alumno_.apeMat->text().isEmpty())
        cmd_VerAlumno->show();
    msflex_alumnos->setRowSel(fila);
    msflex_alumnos->setColSel(3);
}

void Form_ConsultaMadrePadre::cmd_VerAlumno_Click()
{
    AbreConsultaAlumno(alumno_.rut->text(), alumno_.NombreCompleto());
}

void Form_ConsultaMadrePadre::btnOtroApoderado_Click()
{
    btn_Ver_Apo->setEnabled(true);
    busqueda_->Bloquea(false);
    limpiar();
}

void Form_ConsultaMadrePadre::limpiar()
{
    cmd_VerAlumno->hide();
    VaciaGrillaConsulta(*msflex_alumnos, 2);
    txt_NombreCompleto->clear();
    txt_RutBusqueda->clear();
    alumno_.Vacia();
    for (QLineEdit* e : {txt_NombresApo, txt_RutApo, txt_DireccionApo, txt_ComunaApo, txt_TelefonoApo,
                         txt_NivelEducacionalApo, txt_OcupacionApo, txt_LugarTrabajoApo, txt_FonoTrabajoApo})
        e->clear();
}

}  // namespace kalmeo::support
