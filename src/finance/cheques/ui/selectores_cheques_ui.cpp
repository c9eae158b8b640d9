#include "finance/cheques/ui/selectores_cheques_ui.h"

#include "common/anchos.h"
#include "common/lookups.h"
#include "common/ui/listas.h"
#include "common/ui/anchos.h"
#include "common/ui/avisos.h"
#include "common/ui/caja_busqueda.h"
#include "common/ui/selector_curso_ui.h"

#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>

#include <optional>

namespace kalmeo::finance {

namespace {

// The campus's course lists, read on the main connection as it stands at each read (the window is
// made before it opens, and a connection given again afterwards is the one to use).
class FuenteCursoCheques final : public common::FuenteSelectorCurso {
public:
    std::vector<common::EnsenanzaSelector> ensenanzas(int agno) override
    {
        return common::FuenteSelectorCursoBD(common::mainConnection())->ensenanzas(agno);
    }
    std::vector<int> niveles(const QString& codEns, int agno) override
    {
        return common::FuenteSelectorCursoBD(common::mainConnection())->niveles(codEns, agno);
    }
    QStringList letras(const QString& codEns, int agno, int numGra) override
    {
        return common::FuenteSelectorCursoBD(common::mainConnection())->letras(codEns, agno, numGra);
    }
};

constexpr int kRolParejaCheques = Qt::UserRole + 1;

// The width of a full name: its three parts and the two blanks between them.
int anchoNombreCheques(const QString& tabla, std::initializer_list<const char*> columnas, platform::Connection& cn)
{
    qint64 ancho = qint64(columnas.size()) - 1;
    for (const char* c : columnas)
        ancho += common::AnchoColumna(tabla, QString::fromLatin1(c), cn).caracteres;
    return static_cast<int>(ancho);
}

}  // namespace

// A search box with its list, its partner and the year box its searches take.
struct SelectoresChequesUi::Par {
    CajaCheques id;
    QLineEdit* caja;
    QListWidget* lista;
    common::CajaBusqueda* busqueda;
    std::optional<CajaCheques> pareja;
    QComboBox* agno;
};

SelectoresChequesUi::SelectoresChequesUi(const PerfilSelectoresCheques& perfil, QWidget* ventana)
    : QObject(ventana), perfil_(perfil), ventana_(ventana)
{
    // The controls, named as the window's; the field each box names in its messages.
    const auto caja = [&](QLineEdit*& c, const char* nombre, const QString& campo) {
        c = new QLineEdit(ventana);
        c->setObjectName(QString::fromLatin1(nombre));
        c->setAccessibleName(campo);
    };
    const auto lista = [&](QListWidget*& l, const char* nombre) {
        l = new QListWidget(ventana);
        l->setObjectName(QString::fromLatin1(nombre));
        l->hide();
    };
    const auto combo = [&](QComboBox*& c, const char* nombre, bool editable, const QString& campo) {
        c = new QComboBox(ventana);
        c->setObjectName(QString::fromLatin1(nombre));
        c->setEditable(editable);
        c->setAccessibleName(campo);
        // A list of years or banks: a typed text stays text, never a new entry.
        c->setInsertPolicy(QComboBox::NoInsert);
    };
    caja(txt_Alumno, "txt_Alumno", QStringLiteral("Nombres del alumno"));
    caja(txt_Rut, "txt_Rut", QStringLiteral("RUT del alumno"));
    lista(lst_Alumnos, "lst_Alumnos");
    lista(lst_RutAlumno, "lst_RutAlumno");
    if (perfil_.apoderado) {
        caja(txt_Apoderados, "txt_Apoderados", QStringLiteral("Nombres del apoderado"));
        caja(txt_RutApo, "txt_RutApo", QStringLiteral("RUT del apoderado"));
        lista(lst_Apoderados, "lst_Apoderados");
        lista(lst_RutApoderado, "lst_RutApoderado");
    }
    caja(txt_Titular, "txt_Titular", QStringLiteral("Titular"));
    lista(lst_Titular, "lst_Titular");
    if (perfil_.rutTitular) {
        caja(txt_RutTitular, "txt_RutTitular", QStringLiteral("RUT del titular"));
        lista(lst_RutTitular, "lst_RutTitular");
    }
    combo(cb_banco, "cb_banco", perfil_.bancoEditable, QStringLiteral("Banco"));
    if (perfil_.agnos) {
        combo(cb_fec_alu, "cb_fec_alu", true, QStringLiteral("Año del alumno"));
        combo(cb_fec_apo, "cb_fec_apo", true, QStringLiteral("Año del apoderado"));
        combo(cb_fec_ban, "cb_fec_ban", true, QStringLiteral("Año del banco"));
        combo(cb_fec_tod, "cb_fec_tod", true, QStringLiteral("Año"));
        lbl_agno = new QLabel(QStringLiteral("2011"), ventana);
        lbl_agno->setObjectName(QStringLiteral("lbl_agno"));
        lbl_agno->hide();
    }

    // The course cascade, placed by the window inside its course frame (which has the caption).
    common::PerfilSelectorCursoUi perfilCurso;
    perfilCurso.marco = QStringLiteral("selector_curso");
    perfilCurso.titulo = QString();
    perfilCurso.textos = PerfilCursoCheques(perfil_);
    perfilCurso.letraVisible = perfil_.letraVisible;
    curso = new common::SelectorCursoUi(std::make_unique<FuenteCursoCheques>(), perfilCurso, ventana);
    curso->setFlat(true);
    curso->setStyleSheet(QStringLiteral("QGroupBox#selector_curso { border: 0px; margin: 0px; padding: 0px; }"));
    curso->layout()->setContentsMargins(0, 0, 0, 0);
    curso->adjustSize();  // at its size until the window's layout takes it

    // The search pairs: the report's holder has no partner.
    const auto par = [&](CajaCheques id, QLineEdit* c, QListWidget* l, std::optional<CajaCheques> pareja,
                         QComboBox* agno) {
        if (!c)
            return;
        auto* b = new common::CajaBusqueda(c);
        pares_.push_back(std::make_unique<Par>(Par{id, c, l, b, pareja, agno}));
        connect(b, &common::CajaBusqueda::buscar, this, [this, id](const QString& texto) { busca(id, texto); });
        const auto pick = [this, id](QListWidgetItem* item) {
            elige(id, item->text(), item->data(kRolParejaCheques).toString());
        };
        common::EligeConDobleClic(*l, pick);
    };
    QComboBox* agnoAlumno = perfil_.alumnosPorAgno ? cb_fec_alu : nullptr;
    par(CajaCheques::Alumno, txt_Alumno, lst_Alumnos, CajaCheques::RutAlumno, agnoAlumno);
    par(CajaCheques::RutAlumno, txt_Rut, lst_RutAlumno, CajaCheques::Alumno, agnoAlumno);
    par(CajaCheques::Apoderado, txt_Apoderados, lst_Apoderados, CajaCheques::RutApoderado, cb_fec_apo);
    par(CajaCheques::RutApoderado, txt_RutApo, lst_RutApoderado, CajaCheques::Apoderado, cb_fec_apo);
    par(CajaCheques::Titular, txt_Titular, lst_Titular,
        perfil_.rutTitular ? std::optional(CajaCheques::RutTitular) : std::nullopt, nullptr);
    par(CajaCheques::RutTitular, txt_RutTitular, lst_RutTitular, CajaCheques::Titular, nullptr);

    // The report year: a pick in a year box copies its text, a typed year only narrows the
    // frame's searches; a year picked in IC_Agno (after its cascade refilled) copies it too.
    for (QComboBox* c : {cb_fec_alu, cb_fec_apo, cb_fec_ban, cb_fec_tod})
        if (c)
            connect(c, &QComboBox::activated, this, [this, c] {
                fijaAgno(EventoAgno::ClicCajaAgno, c->currentText());
                emit seleccionCambiada();
            });
    if (perfil_.agnos)
        connect(curso->IC_Agno, &QComboBox::activated, this,
                [this] { fijaAgno(EventoAgno::ClicIcAgno, curso->IC_Agno->currentText()); });
    connect(curso, &common::SelectorCursoUi::cursoCambiado, this, &SelectoresChequesUi::seleccionCambiada);
    connect(cb_banco, &QComboBox::activated, this, &SelectoresChequesUi::seleccionCambiada);
}

SelectoresChequesUi::~SelectoresChequesUi() = default;

SelectoresChequesUi::Par* SelectoresChequesUi::parDe(CajaCheques caja)
{
    for (const auto& p : pares_)
        if (p->id == caja)
            return p.get();
    return nullptr;
}

void SelectoresChequesUi::Carga(int agnoReloj)
{
    curso->Carga(agnoReloj);
    common::AtrapaEnVentana(ventana_, [&] {
        limita();
        llenaBancos();
    });
    if (!perfil_.agnos)
        return;
    const AgnosInforme agnos = carga_agno(agnoReloj);
    for (QComboBox* c : {cb_fec_alu, cb_fec_ban, cb_fec_tod, cb_fec_apo}) {
        c->addItems(agnos.agnos);
        c->setCurrentText(agnos.agnoInforme);
    }
    lbl_agno->setText(agnos.agnoInforme);
}

void SelectoresChequesUi::limita()
{
    if (limitadas_)
        return;
    platform::Connection& cn = common::mainConnection();
    common::LimitaCajas(QStringLiteral("postulantes"), {{txt_Rut, "ci_alu"}}, cn);
    common::LimitaCaja(txt_Alumno, anchoNombreCheques(QStringLiteral("postulantes"),
                                                      {"ape_pat_alu", "ape_mat_alu", "nom_alu"}, cn));
    if (perfil_.apoderado) {
        common::LimitaCajas(QStringLiteral("apoderados"), {{txt_RutApo, "rut_apo"}}, cn);
        common::LimitaCaja(txt_Apoderados,
                           anchoNombreCheques(QStringLiteral("apoderados"), {"ape1_apo", "ape2_apo", "noms_apo"}, cn));
    }
    common::LimitaCajas(QStringLiteral("fnza_cheques_recibidos"),
                        {{txt_Titular, "nom_titular"}, {txt_RutTitular, "run_titular"}}, cn);
    if (perfil_.bancoEditable)
        common::LimitaCajas(QStringLiteral("fnza_cod_banco"), {{cb_banco, "descripcion"}}, cn);
    for (QComboBox* c : {cb_fec_alu, cb_fec_apo, cb_fec_ban, cb_fec_tod})
        if (c)
            common::LimitaCaja(c, 4);
    limitadas_ = true;
}

void SelectoresChequesUi::llenaBancos()
{
    const QStringList bancos = llena_combo_bancos(common::mainConnection());
    cb_banco->addItems(bancos);
    // Filling chooses nothing: the box's text stays empty until the user picks or types a bank.
    cb_banco->setCurrentIndex(-1);
    if (cb_banco->isEditable())
        cb_banco->setEditText(QString());
}

void SelectoresChequesUi::Limpia()
{
    for (const auto& p : pares_) {
        p->busqueda->escribeSinBuscar(QString());
        p->lista->hide();
    }
    if (perfil_.bancoSeRellena) {
        cb_banco->clear();
        common::AtrapaEnVentana(ventana_, [&] { llenaBancos(); });
    } else {
        cb_banco->setCurrentIndex(-1);
        cb_banco->setEditText(QString());
    }
}

void SelectoresChequesUi::RefrescaBancos()
{
    const QString elegido = cb_banco->currentText();
    cb_banco->clear();
    common::AtrapaEnVentana(ventana_, [&] { llenaBancos(); });
    if (cb_banco->isEditable())
        cb_banco->setEditText(elegido);
    else
        cb_banco->setCurrentIndex(cb_banco->findText(elegido));
}

QString SelectoresChequesUi::agnoInforme() const
{
    return lbl_agno ? lbl_agno->text() : QString();
}

void SelectoresChequesUi::fijaAgno(EventoAgno evento, const QString& texto)
{
    if (lbl_agno)
        lbl_agno->setText(finance::lbl_agno(lbl_agno->text(), evento, texto));
}

void SelectoresChequesUi::busca(CajaCheques caja, const QString& texto)
{
    Par* p = parDe(caja);
    Par* otra = p->pareja ? parDe(*p->pareja) : nullptr;
    if (!BuscaEnPar(texto, otra ? otra->caja->text() : QString()))
        return;
    common::AtrapaEnVentana(ventana_, [&] {
        const std::vector<EntradaCheques> entradas = BuscaEntradasCheques(
            perfil_, caja, texto, p->agno ? p->agno->currentText() : QString(), common::mainConnection());
        p->lista->clear();
        // No match: the list stays empty, shown or hidden as it was.
        if (entradas.empty())
            return;
        for (const EntradaCheques& e : entradas) {
            auto* item = new QListWidgetItem(e.texto, p->lista);
            item->setData(kRolParejaCheques, e.pareja);
            item->setToolTip(e.pareja);  // tells namesakes apart
        }
        colocaLista(p->lista, p->caja);
        p->lista->show();
        p->lista->raise();
    });
}

void SelectoresChequesUi::colocaLista(QListWidget* lista, QLineEdit* caja)
{
    // Over the window, just below its box, as wide as it (or a little wider for names) and as tall
    // as its entries need, up to a few rows.
    const QPoint abajo = ventana_->mapFromGlobal(caja->mapToGlobal(QPoint(0, caja->height())));
    const int ancho = qMax(caja->width(), 220);
    const int filas = qMin(8, qMax(2, lista->count()));
    const int alto = qMin(filas * qMax(1, lista->sizeHintForRow(0)) + 2 * lista->frameWidth() + 2,
                          qMax(60, ventana_->height() - abajo.y() - 4));
    lista->setGeometry(qMax(0, qMin(abajo.x(), ventana_->width() - ancho)), abajo.y(), ancho, alto);
}

void SelectoresChequesUi::elige(CajaCheques caja, const QString& entrada, const QString& pareja)
{
    Par* p = parDe(caja);
    Par* otra = p->pareja ? parDe(*p->pareja) : nullptr;
    // Written without searching: the pair is filled, and the list goes away.
    p->busqueda->escribeSinBuscar(entrada);
    if (otra && !pareja.isEmpty())
        otra->busqueda->escribeSinBuscar(pareja);
    p->lista->hide();
    if (otra)
        otra->lista->hide();
    emit seleccionCambiada();
}

}  // namespace kalmeo::finance
