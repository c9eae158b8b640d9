#include "catalogs/ui/form_unieduc.h"

#include "catalogs/estructura.h"

#include "common/ui/anchos.h"
#include "common/ui/centrado.h"
#include "common/ui/avisos.h"
#include "common/fechas.h"
#include "common/ui/listas.h"
#include "common/lookups.h"
#include "platform/ui/date_box.h"
#include "platform/ui/dialogs.h"

#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace kalmeo::catalogs {

namespace {

const QDate kFechaNueva(2000, 1, 1);
const QDate kPrimeraFecha(1976, 1, 1);

const char* const kEtiquetasHoras[kHorasUnidad] = {
    "Hora inicio jornada Mañana",         "Hora término jornada Mañana",
    "Hora inicio jornada Tarde",          "Hora término jornada Tarde",
    "Hora inicio jornada Mañana y Tarde", "Hora término jornada Mañana y Tarde",
    "Hora inicio jornada Vesp. y Noct.",  "Hora término jornada Vesp. y Noct."};
const char* const kEtiquetasAlumnos[kAlumnosUnidad] = {
    "Alumnos hombres Origen Indígena en Grupo Diferencial", "Alumnos hombres Origen Indígena Integrados",
    "Alumnas mujeres Origen Indígena en Grupo Diferencial", "Alumnas mujeres Origen Indígena Integradas",
    "Alumnos hombres Origen Indígena en Práctica",          "Alumnos hombres Origen Indígena Egresados",
    "Alumnos hombres Origen Indígena Titulados",            "Alumnas mujeres Origen Indígena en Práctica",
    "Alumnas mujeres Origen Indígena Egresadas",            "Alumnas mujeres Origen Indígena Tituladas"};

// Lists take their value from a pick only: typed characters are swallowed.
class SoloEleccion : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const QString texto = static_cast<QKeyEvent*>(event)->text();
            if (!texto.isEmpty() && texto.front().isPrint())
                return true;
        }
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace

Form_Unieduc::Form_Unieduc(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Form_Unieduc"));
    setWindowTitle(QStringLiteral("Datos de las Unidades Educativas"));
    common::centraAlAbrir(this);

    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    const auto boton = [](QWidget* padre, const char* nombre, const QString& texto) {
        auto* b = new QPushButton(texto, padre);
        b->setObjectName(QString::fromLatin1(nombre));
        return b;
    };
    const auto pagina = [this](const QString& titulo, QGroupBox*& marco, QList<QPushButton*> botones) {
        auto* p = new QWidget;
        marco = new QGroupBox(titulo, p);
        auto* fila = new QHBoxLayout;
        fila->addStretch();
        for (QPushButton* b : botones) {
            b->setParent(p);
            fila->addWidget(b);
        }
        auto* v = new QVBoxLayout(p);
        v->addWidget(marco);
        v->addLayout(fila);
        SSTab1->addTab(p, titulo);
    };
    auto* soloEleccion = new SoloEleccion(this);
    const auto lista = [this, soloEleccion](const char* nombre, const QStringList& fijos) {
        auto* c = new QComboBox(this);
        c->setObjectName(QString::fromLatin1(nombre));
        c->addItems(fijos);
        c->setCurrentIndex(-1);
        c->installEventFilter(soloEleccion);
        return c;
    };
    auto* digitos = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9 ]*")), this);
    const auto numero = [this, digitos](const char* nombre, int largo) {
        auto* c = new QLineEdit(this);
        c->setObjectName(QString::fromLatin1(nombre));
        common::LimitaCaja(c, largo);
        c->setValidator(digitos);
        return c;
    };

    // Page "Principal".
    cmb_rbd_unieduc = lista("cmb_rbd_unieduc", {});
    cmb_nom_est = lista("cmb_nom_est", {});
    cmb_mod_unieduc = lista("cmb_mod_unieduc", {});
    cmb_func_unieduc = lista("cmb_func_unieduc", {QStringLiteral("Funcionando"), QStringLiteral("Cerrado"),
                                                  QStringLiteral("Autorizado sin Matrícula")});
    cmb_cenpad_unieduc = lista("cmb_cenpad_unieduc", {QStringLiteral("SI"), QStringLiteral("NO")});
    cmb_perjur_unieduc = lista("cmb_perjur_unieduc", {QStringLiteral("SI"), QStringLiteral("NO")});
    txt_resautor_unieduc = numero("txt_resautor_unieduc", 8);
    dtp_fec_resautor = new platform::DateBox(this);
    dtp_fec_resautor->setObjectName(QStringLiteral("dtp_fec_resautor"));
    dtp_fec_resautor->setDateRange(kPrimeraFecha, QDate(2100, 12, 31));
    txt_rescierre_unieduc = numero("txt_rescierre_unieduc", 8);
    dtp_fec_rescierre = new platform::DateBox(this);
    dtp_fec_rescierre->setObjectName(QStringLiteral("dtp_fec_rescierre"));
    txt_gruposdif_unieduc = numero("txt_gruposdif_unieduc", 2);
    for (QDateEdit* d : {dtp_fec_resautor, dtp_fec_rescierre}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    }
    btn_otra_unidad = boton(this, "btn_otra_unidad", QStringLiteral("Otra Unidad"));
    btn_eli_unieduc = boton(this, "btn_eli_unieduc", QStringLiteral("Eliminar"));
    btn_can_0 = boton(this, "btn_can_0", QStringLiteral("Cancelar"));
    Btn_sgte_0 = boton(this, "Btn_sgte_0", QStringLiteral("Siguiente"));
    QGroupBox* principal = nullptr;
    pagina(QStringLiteral("Principal"), principal, {btn_otra_unidad, btn_eli_unieduc, btn_can_0, Btn_sgte_0});
    auto* g0 = new QGridLayout(principal);
    const auto fila = [](QGridLayout* g, int f, const QString& etiqueta, QWidget* w) {
        g->addWidget(new QLabel(etiqueta), f, 0);
        g->addWidget(w, f, 1);
    };
    fila(g0, 0, QStringLiteral("Rol Base de Datos"), cmb_rbd_unieduc);
    g0->addWidget(cmb_nom_est, 0, 2);
    fila(g0, 1, QStringLiteral("Tipo de enseñanza"), cmb_mod_unieduc);
    fila(g0, 2, QStringLiteral("Estado de funcionamiento"), cmb_func_unieduc);
    fila(g0, 3, QStringLiteral("Existencia Centro de Padres"), cmb_cenpad_unieduc);
    fila(g0, 4, QStringLiteral("Personalidad Jurídica"), cmb_perjur_unieduc);
    fila(g0, 5, QStringLiteral("Nº Resolución de autorización"), txt_resautor_unieduc);
    fila(g0, 6, QStringLiteral("Fecha Resolución de autorización"), dtp_fec_resautor);
    fila(g0, 7, QStringLiteral("Nº Resolución de cierre"), txt_rescierre_unieduc);
    fila(g0, 8, QStringLiteral("Fecha Resolución de cierre"), dtp_fec_rescierre);
    fila(g0, 9, QStringLiteral("Nº Grupos diferenciales"), txt_gruposdif_unieduc);

    // Page "Horarios".
    btn_otra_unidad2 = boton(this, "btn_otra_unidad2", QStringLiteral("Otra unidad"));
    btn_anterior_1 = boton(this, "btn_anterior_1", QStringLiteral("Anterior"));
    btn_sgte_1 = boton(this, "btn_sgte_1", QStringLiteral("Siguiente"));
    btn_can_1 = boton(this, "btn_can_1", QStringLiteral("Cancelar"));
    QGroupBox* horarios = nullptr;
    pagina(QStringLiteral("Horarios"), horarios, {btn_otra_unidad2, btn_anterior_1, btn_sgte_1, btn_can_1});
    auto* g1 = new QGridLayout(horarios);
    for (int i = 0; i < kHorasUnidad; ++i) {
        horas_[i] = new QTimeEdit(horarios);
        horas_[i]->setObjectName(QString::fromLatin1(kControlesHoras[i]));
        horas_[i]->setDisplayFormat(QStringLiteral("HH:mm"));
        g1->addWidget(new QLabel(QString::fromUtf8(kEtiquetasHoras[i])), i / 2, (i % 2) * 2);
        g1->addWidget(horas_[i], i / 2, (i % 2) * 2 + 1);
    }

    // Page "Alumnos".
    btn_otra_unidad3 = boton(this, "btn_otra_unidad3", QStringLiteral("Otra unidad"));
    btn_anterior_2 = boton(this, "btn_anterior_2", QStringLiteral("Anterior"));
    btn_ace_opc = boton(this, "btn_ace_opc", QStringLiteral("Finalizar"));
    btn_can_opc = boton(this, "btn_can_opc", QStringLiteral("Cancelar"));
    QGroupBox* alumnos = nullptr;
    pagina(QStringLiteral("Alumnos"), alumnos, {btn_otra_unidad3, btn_anterior_2, btn_ace_opc, btn_can_opc});
    auto* g2 = new QGridLayout(alumnos);
    for (int i = 0; i < kAlumnosUnidad; ++i) {
        alumnos_[i] = numero(kControlesAlumnos[i], 4);
        alumnos_[i]->setParent(alumnos);
        fila(g2, i, QString::fromUtf8(kEtiquetasAlumnos[i]), alumnos_[i]);
    }

    (new QVBoxLayout(this))->addWidget(SSTab1);

    connect(cmb_rbd_unieduc, &QComboBox::activated, this, &Form_Unieduc::cmb_rbd_unieduc_Click);
    connect(cmb_nom_est, &QComboBox::activated, this, &Form_Unieduc::cmb_nom_est_Click);
    connect(cmb_mod_unieduc, &QComboBox::activated, this, &Form_Unieduc::cmb_mod_unieduc_Click);
    connect(Btn_sgte_0, &QPushButton::clicked, this, [this] { Siguiente(1); });
    connect(btn_sgte_1, &QPushButton::clicked, this, [this] { Siguiente(2); });
    connect(btn_anterior_1, &QPushButton::clicked, this, [this] { SSTab1->setCurrentIndex(0); });
    connect(btn_anterior_2, &QPushButton::clicked, this, [this] { SSTab1->setCurrentIndex(1); });
    // "Otra Unidad" starts afresh; a statement that fails then is told here, and the window stays.
    for (QPushButton* b : {btn_otra_unidad, btn_otra_unidad2, btn_otra_unidad3})
        connect(b, &QPushButton::clicked, this, [this] {
            try {
                Abre();
            } catch (const std::exception& e) {
                common::AvisaExcepcion(e, objectName());
            }
        });
    for (QPushButton* b : {btn_can_0, btn_can_1, btn_can_opc})
        connect(b, &QPushButton::clicked, this, &QWidget::close);
    connect(btn_ace_opc, &QPushButton::clicked, this, &Form_Unieduc::btn_ace_opc_Click);
    connect(btn_eli_unieduc, &QPushButton::clicked, this, &Form_Unieduc::btn_eli_unieduc_Click);

    // A failure filling the lists reaches the opener, which reports it and leaves the window closed.
    Abre();
}

void Form_Unieduc::Abre()
{
    for (QComboBox* c : {cmb_rbd_unieduc, cmb_nom_est, cmb_mod_unieduc}) {
        c->clear();
        c->setEnabled(true);
    }
    for (QComboBox* c : {cmb_func_unieduc, cmb_cenpad_unieduc, cmb_perjur_unieduc})
        c->setCurrentIndex(-1);
    for (QLineEdit* t : {txt_resautor_unieduc, txt_rescierre_unieduc, txt_gruposdif_unieduc})
        t->clear();
    for (QLineEdit* t : alumnos_)
        t->clear();
    for (QTimeEdit* h : horas_)
        h->setTime(QTime(0, 0));
    dtp_fec_rescierre->setDateRange(kPrimeraFecha, QDate::currentDate());
    dtp_fec_resautor->setDate(kFechaNueva);
    dtp_fec_rescierre->setDate(kFechaNueva);

    platform::Connection& cn = common::mainConnection();
    for (const EstablecimientoUnidad& e : EstablecimientosUnidad(cn)) {
        cmb_rbd_unieduc->addItem(e.rdb);
        cmb_nom_est->addItem(e.nombre);
    }
    common::LlenaCombo(*cmb_mod_unieduc, DescripcionesEnsenanza(cn));
    for (QComboBox* c : {cmb_rbd_unieduc, cmb_nom_est, cmb_mod_unieduc})
        c->setCurrentIndex(-1);

    SSTab1->setTabVisible(1, false);
    SSTab1->setTabVisible(2, false);
    SSTab1->setCurrentIndex(0);
    btn_eli_unieduc->setEnabled(false);
    BusquedaActiva = 1;
}

void Form_Unieduc::cmb_rbd_unieduc_Click()
{
    cmb_nom_est->setCurrentIndex(cmb_rbd_unieduc->currentIndex());
}

void Form_Unieduc::cmb_nom_est_Click()
{
    cmb_rbd_unieduc->setCurrentIndex(cmb_nom_est->currentIndex());
}

void Form_Unieduc::cmb_mod_unieduc_Click()
{
    std::optional<UnidadEducativa> u;
    try {
        platform::Connection& cn = common::mainConnection();
        u = LeeUnidad(cn, cmb_rbd_unieduc->currentText(), CodigoEnsenanza(cmb_mod_unieduc->currentText(), cn));
    } catch (const platform::DbError& e) {
        common::AvisaErrorBD(e, objectName());
        return;
    }
    if (!u) {
        cmb_cenpad_unieduc->setCurrentIndex(-1);
        cmb_perjur_unieduc->setCurrentIndex(-1);
        for (QLineEdit* t : {txt_resautor_unieduc, txt_rescierre_unieduc, txt_gruposdif_unieduc})
            t->clear();
        dtp_fec_resautor->setDate(kFechaNueva);
        dtp_fec_rescierre->setDate(kFechaNueva);
        for (QTimeEdit* h : horas_)
            h->setTime(QTime(0, 0));
        // All ten counts belong to the unit, so a new unit starts without any.
        for (QLineEdit* t : alumnos_)
            t->clear();
        return;
    }
    SSTab1->setTabVisible(1, true);
    SSTab1->setTabVisible(2, true);
    SSTab1->setCurrentIndex(0);
    cmb_rbd_unieduc->setEnabled(false);
    cmb_nom_est->setEnabled(false);
    cmb_mod_unieduc->setEnabled(false);
    if (const int estado = PosicionEstado(u->estado); estado >= 0)
        cmb_func_unieduc->setCurrentIndex(estado);
    cmb_cenpad_unieduc->setCurrentIndex(cmb_cenpad_unieduc->findText(u->centroPadres));
    cmb_perjur_unieduc->setCurrentIndex(cmb_perjur_unieduc->findText(u->personalidadJuridica));
    txt_resautor_unieduc->setText(u->numResAutorizacion);
    txt_rescierre_unieduc->setText(u->numResCierre);
    txt_gruposdif_unieduc->setText(u->gruposDiferenciales);
    dtp_fec_resautor->setDate(u->fecResAutorizacion.isValid() ? u->fecResAutorizacion : kPrimeraFecha);
    dtp_fec_rescierre->setDate(u->fecResCierre.isValid() ? u->fecResCierre : kPrimeraFecha);
    for (int i = 0; i < kHorasUnidad; ++i)
        horas_[i]->setTime(u->horas[i].isValid() ? u->horas[i] : QTime(0, 0));
    for (int i = 0; i < kAlumnosUnidad; ++i)
        alumnos_[i]->setText(u->alumnos[i]);
    btn_eli_unieduc->setEnabled(true);
    BusquedaActiva = 0;
}

void Form_Unieduc::Siguiente(int pagina)
{
    SSTab1->setTabVisible(pagina, true);
    SSTab1->setCurrentIndex(pagina);
}

FormularioUnidad Form_Unieduc::Formulario() const
{
    FormularioUnidad f;
    f.rdb = cmb_rbd_unieduc->currentIndex() >= 0 ? cmb_rbd_unieduc->currentText() : QString();
    f.tipoEnsenanza = cmb_mod_unieduc->currentIndex() >= 0 ? cmb_mod_unieduc->currentText() : QString();
    f.estado = cmb_func_unieduc->currentIndex();
    f.centroPadres = cmb_cenpad_unieduc->currentText();
    f.personalidadJuridica = cmb_perjur_unieduc->currentText();
    f.numResAutorizacion = txt_resautor_unieduc->text();
    f.gruposDiferenciales = txt_gruposdif_unieduc->text();
    for (int i = 0; i < kHorasUnidad; ++i)
        f.horas[i] = horas_[i]->time();
    for (int i = 0; i < kAlumnosUnidad; ++i)
        f.alumnos[i] = alumnos_[i]->text();
    return f;
}

UnidadEducativa Form_Unieduc::Unidad(const QString& codEns) const
{
    UnidadEducativa u;
    u.rdb = cmb_rbd_unieduc->currentText();
    u.codEns = codEns;
    u.estado = CodigoEstado(cmb_func_unieduc->currentIndex());
    u.centroPadres = cmb_cenpad_unieduc->currentText();
    u.personalidadJuridica = cmb_perjur_unieduc->currentText();
    u.numResAutorizacion = txt_resautor_unieduc->text();
    u.fecResAutorizacion = dtp_fec_resautor->date();
    u.numResCierre = txt_rescierre_unieduc->text();
    u.fecResCierre = dtp_fec_rescierre->date();
    u.gruposDiferenciales = txt_gruposdif_unieduc->text();
    for (int i = 0; i < kHorasUnidad; ++i)
        u.horas[i] = horas_[i]->time();
    for (int i = 0; i < kAlumnosUnidad; ++i)
        u.alumnos[i] = alumnos_[i]->text();
    return u;
}

void Form_Unieduc::Enfoca(const FalloUnidad& fallo)
{
    SSTab1->setCurrentIndex(fallo.pagina);
    auto* control = findChild<QWidget*>(fallo.control);
    if (auto* caja = qobject_cast<QLineEdit*>(control)) {
        common::AvisaYSelecciona(*caja, fallo.mensaje);
        return;
    }
    platform::msgBox(fallo.mensaje);
    if (control)
        control->setFocus();
}

void Form_Unieduc::btn_ace_opc_Click()
{
    if (const std::optional<FalloUnidad> fallo = ValidaUnidad(Formulario())) {
        Enfoca(*fallo);
        return;
    }
    const bool nueva = BusquedaActiva == 1;
    if (nueva && platform::msgBox(QStringLiteral("El registro no existe. ¿Desea crearlo?"), platform::Icon::Question, {},
                                  platform::Buttons::YesNo) != platform::Answer::Yes)
        return;
    GrabacionUnidad grabacion;
    try {
        platform::Connection& cn = common::mainConnection();
        grabacion = GrabaUnidad(cn, Unidad(CodigoEnsenanza(cmb_mod_unieduc->currentText(), cn)), nueva);
    } catch (const platform::DbError& e) {
        common::AvisaErrorBD(e, objectName());
        return;
    }
    switch (grabacion) {
    case GrabacionUnidad::Existe:
        platform::msgBox(QStringLiteral("La unidad educativa de ese rol base de datos y tipo de enseñanza ya "
                                        "existe. Elija el tipo de enseñanza de nuevo para modificarla."));
        return;
    case GrabacionUnidad::Modificada:
        BusquedaActiva = 1;
        platform::msgBox(QStringLiteral("Unidad Educativa modificada con éxito"));
        break;
    case GrabacionUnidad::Creada:
        break;
    }
    try {
        Abre();
    } catch (const platform::DbError& e) {
        common::AvisaErrorBD(e, objectName());
    }
}

void Form_Unieduc::btn_eli_unieduc_Click()
{
    if (platform::msgBox(QStringLiteral("El registro y TODOS los datos asociados en otras tablas serán eliminados. "
                                        "¿Desea continuar?"),
                         platform::Icon::Question, {}, platform::Buttons::YesNo) != platform::Answer::Yes)
        return;
    try {
        platform::Connection& cn = common::mainConnection();
        BorraUnidad(cn, cmb_rbd_unieduc->currentText(), CodigoEnsenanza(cmb_mod_unieduc->currentText(), cn));
    } catch (const platform::DbError& e) {
        common::AvisaErrorBD(e, objectName());
        return;
    }
    platform::msgBox(QStringLiteral("Unidad Educativa eliminada"));
    try {
        Abre();
    } catch (const platform::DbError& e) {
        common::AvisaErrorBD(e, objectName());
    }
}

}  // namespace kalmeo::catalogs
