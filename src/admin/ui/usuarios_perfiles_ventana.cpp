/*
 * Keeps user profiles and user accounts on two tabs that share one privilege tree, three
 * permission boxes and a status label. busquedaActiva_ steers both tabs: at 1 a typed name is
 * searched and Aceptar creates, at 0 a record is being edited and the change handlers stay quiet.
 * Loading a record fills the tree, marks it and disables the other tab; Aceptar reads the tree and
 * boxes back into text, stores them and returns to searching. Keys arrive through a filter on the
 * whole application. Database work runs inside protegido, which reports errors and lets the
 * handler continue after it.
 */
#include "admin/ui/usuarios_perfiles_ventana.h"

#include "common/ui/anchos.h"
#include "common/ui/avisos.h"
#include "catalogs/ui/edit_cycle.h"
#include "catalogs/ui/form_man_tab.h"
#include "catalogs/mantencion.h"
#include "catalogs/ui/man_tab_frame.h"
#include "common/ui/cierre.h"
#include "common/ui/listas.h"
#include "common/lookups.h"
#include "platform/ui/dialogs.h"
#include "admin/usuarios_perfiles.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace kalmeo::admin {

using catalogs::aviso;
using catalogs::pregunta;
using platform::DbError;

namespace {

const QString kCamposVacios = QStringLiteral("No deben haber campos vacíos");
const QString kUsuarioExiste = QStringLiteral("Nombre de Usuario ya existe");
const QString kNuevo = QStringLiteral("Ingresando Nuevo Registro");
const QString kEditando = QStringLiteral("Editando Registro Existente");
const QString kEditandoLista = QStringLiteral("Editando Registro Existente...");
// The row was deleted, or turned into the other kind, by another workstation meanwhile.
const QString& kYaNoExiste = catalogs::kYaNoExiste;
// These indices must match the order of the addTab calls in the constructor.
constexpr int kTabPerfiles = 0;
constexpr int kTabUsuarios = 1;

// Asks for the connection at each use, so no reference to it is stored in the window.
platform::Connection& cn() { return common::mainConnection(); }

// Every handler reports a failed statement the same way and stops there; the boxes keep their text.
template <typename Paso>
void protegido(const char* origen, Paso paso)
{
    // After a caught error control comes back to the caller, and the lines after the protegido
    // call still run. A handler that must skip them needs a flag of its own, such as terminar. The
    // origin is prefixed, so "BtnAcePer_Click" is reported as "Form_man_tab.BtnAcePer_Click".
    try {
        paso();
    } catch (const DbError& e) {
        common::AvisaErrorBD(e, QStringLiteral("Form_man_tab.") + QLatin1String(origen));
    } catch (const std::exception& e) {
        common::AvisaError(QString::fromLocal8Bit(e.what()), QStringLiteral("Form_man_tab.") + QLatin1String(origen),
                           QStringLiteral("Error"));
    }
}

QLineEdit* caja(QWidget* padre, const char* nombre, int largo)
{
    auto* c = new QLineEdit(padre);
    c->setObjectName(QString::fromLatin1(nombre));
    common::LimitaCaja(c, largo);
    return c;
}

QPushButton* boton(QWidget* padre, const char* nombre, const QString& texto)
{
    auto* b = new QPushButton(texto, padre);
    b->setObjectName(QString::fromLatin1(nombre));
    // Inside a dialog an auto-default button would be pressed by Enter, a key this window uses to
    // move from box to box.
    b->setAutoDefault(false);
    return b;
}

void focoAlFinal(QLineEdit* c)
{
    c->setFocus();
    // Moves the cursor to the end without selecting, so that further typing adds to the name
    // instead of replacing it.
    c->end(false);
}

void focoSeleccionado(QLineEdit* c)
{
    // Enabled first, because a disabled box cannot take the focus.
    c->setEnabled(true);
    c->setFocus();
    c->selectAll();
}

}  // namespace

QWidget* creaFormManTab(const QString& modo)
{
    const bool usuarios = modo == QLatin1String("usu");
    if (usuarios) {
        // Checked before anything is built. The caller gets null after the user has seen the
        // reason, so it must be ready for a null window.
        if (const auto rechazo = rechazoUsuariosPerfiles()) {
            platform::dialogs().message(*rechazo);
            return nullptr;
        }
    }
    auto* ventana = new catalogs::Form_man_tab(modo);
    // No pointer is kept: the frame is the parent and deletes the panel along with itself.
    if (usuarios)
        new UsuariosPerfiles(ventana->frameUsuarios());
    return ventana;
}

UsuariosPerfiles::UsuariosPerfiles(QFrame* frame) : QWidget(frame), frame_(frame)
{
    setObjectName(QStringLiteral("UsuariosPerfiles"));
    // In a grid the panel starts at the first cell and spans all the columns (-1 means up to the
    // edge); a frame without a grid gets a layout of its own.
    if (auto* grid = qobject_cast<QGridLayout*>(frame->layout()))
        grid->addWidget(this, 0, 0, 1, -1);
    else
        (new QVBoxLayout(frame))->addWidget(this);

    auto* columna = new QVBoxLayout(this);
    columna->setContentsMargins(0, 0, 0, 0);
    auto* fila = new QHBoxLayout;
    columna->addLayout(fila, 1);
    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    auto* perfiles = new QWidget;
    auto* usuarios = new QWidget;
    SSTab1->addTab(perfiles, QStringLiteral("Perfiles"));
    SSTab1->addTab(usuarios, QStringLiteral("Usuarios"));
    // The room a larger window gives goes to the tree.
    fila->addWidget(SSTab1, 0);

    auto* derecha = new QVBoxLayout;
    derecha->addWidget(new QLabel(QStringLiteral("Privilegios"), this));
    Trv_Menu = new QTreeWidget(this);
    Trv_Menu->setObjectName(QStringLiteral("Trv_Menu"));
    Trv_Menu->setHeaderHidden(true);
    derecha->addWidget(Trv_Menu, 1);
    Label20 = new QLabel(this);
    Label20->setObjectName(QStringLiteral("Label20"));
    QFont negrita = Label20->font();
    negrita.setBold(true);
    Label20->setFont(negrita);
    fila->addLayout(derecha, 1);
    columna->addWidget(Label20);

    construyePerfiles(perfiles);
    construyeUsuarios(usuarios);

    // Connected after both pages are built: adding the first tab already emits currentChanged, and
    // alCambiarTab uses CmdPer, which construyeUsuarios creates.
    connect(SSTab1, &QTabWidget::currentChanged, this, &UsuariosPerfiles::alCambiarTab);
    connect(Trv_Menu, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item) { alMarcarNodo(item); });

    // The window's own key filter swallows Escape; the name boxes need it first.
    qApp->installEventFilter(this);
    ajustaAlArbol();

    // The state at opening.
    Btn_Usu_Eliminar->setEnabled(false);
    SSTab1->setCurrentIndex(kTabPerfiles);
    vaciaArbol();
    // Starts in search mode, where typing a name looks it up.
    busquedaActiva_ = 1;
    TxtNomPer->setFocus();
}

// The filter comes off before the base destructor deletes the child controls that eventFilter
// compares with.
UsuariosPerfiles::~UsuariosPerfiles() { qApp->removeEventFilter(this); }

void UsuariosPerfiles::ajustaAlArbol()
{
    // Wide enough for the longest caption of the menu tree, every branch open.
    LlenaArbolMenu();
    Trv_Menu->expandAll();
    // The cast is needed because QTreeView makes sizeHintForColumn protected, while it is public
    // in QAbstractItemView. Both borders and a vertical scroll bar are added: a column of 220 with
    // a border of 1 and a bar of 16 gives 238.
    const int ancho = static_cast<const QAbstractItemView*>(Trv_Menu)->sizeHintForColumn(0) + 2 * Trv_Menu->frameWidth() +
                      Trv_Menu->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, Trv_Menu);
    // The tree was filled only to be measured, so it is emptied again.
    vaciaArbol();
    Trv_Menu->setMinimumWidth(ancho);

    // The window was sized for a narrower tree: it grows by what the page lacks, and from then on
    // the frame follows the window, keeping its margins, so a larger window gives a larger tree.
    QWidget* ventana = frame_->parentWidget();
    // When a layout of the window already places the frame, that layout does the resizing and
    // setting the geometry by hand would conflict with it.
    if (!ventana || (ventana->layout() && ventana->layout()->indexOf(frame_) >= 0))
        return;
    const QSize minimo = frame_->minimumSizeHint();
    // Clamped at zero so the window only grows: a minimum of 700 by 400 against a frame of 600 by
    // 420 lacks 100 by 0.
    const QSize falta(std::max(0, minimo.width() - frame_->width()), std::max(0, minimo.height() - frame_->height()));
    // Measured before the resize, or the added space would count as margin. QRect::right() is x +
    // width - 1, hence the extra -1: in a window 800 wide, a frame at x 10 and 600 wide ends at
    // 609 and leaves 190. With the window at 900 the frame becomes 900 - 10 - 190 = 700.
    margenes_ = QMargins(frame_->x(), frame_->y(), ventana->width() - frame_->geometry().right() - 1,
                         ventana->height() - frame_->geometry().bottom() - 1);
    ventana->setMinimumSize(ventana->minimumSize() + falta);
    ventana->resize(ventana->size() + falta);
    frame_->setGeometry(ventana->rect().marginsRemoved(margenes_));
    // Set once the margins are known; from here on eventFilter repeats the same placement on each
    // resize of the window.
    sigueVentana_ = true;
    ventana->installEventFilter(this);
}

void UsuariosPerfiles::construyePerfiles(QWidget* pagina)
{
    auto* forma = new QFormLayout;
    TxtNomPer = caja(pagina, "TxtNomPer", kLargoNombreUsuario);
    TxtCodPer = caja(pagina, "TxtCodPer", 10);
    // The code is drawn by the program; a typed one would send the update to another profile.
    TxtCodPer->setReadOnly(true);
    LstPer = new QListWidget(pagina);
    LstPer->setObjectName(QStringLiteral("LstPer"));
    LstPer->hide();
    forma->addRow(QStringLiteral("Nombre Perfil"), TxtNomPer);
    forma->addRow(QString(), LstPer);
    forma->addRow(QStringLiteral("Cod. Perfil"), TxtCodPer);
    const char* const etiquetas[] = {"Agregar", "Modificar", "Borrar"};
    auto* casillas = new QHBoxLayout;
    for (int i = 0; i < 3; ++i) {
        // A control array: the three boxes share the name and carry their index.
        Check_Perm[i] = new QCheckBox(QString::fromLatin1(etiquetas[i]), pagina);
        Check_Perm[i]->setObjectName(QStringLiteral("Check_Perm"));
        Check_Perm[i]->setProperty("Index", i);
        casillas->addWidget(Check_Perm[i]);
    }
    forma->addRow(casillas);

    BtnAcePer = boton(pagina, "BtnAcePer", QStringLiteral("Aceptar"));
    BtnCanPer = boton(pagina, "BtnCanPer", QStringLiteral("Cancelar"));
    BtnEliPer = boton(pagina, "BtnEliPer", QStringLiteral("Eliminar"));
    auto* botones = new QHBoxLayout;
    for (QPushButton* b : {BtnAcePer, BtnEliPer, BtnCanPer})
        botones->addWidget(b);

    auto* columna = new QVBoxLayout(pagina);
    columna->addLayout(forma);
    columna->addStretch();
    columna->addLayout(botones);

    // textChanged also fires when code sets the text, unlike textEdited. That is why loading a
    // record sets busquedaActiva_ to 0 before it writes the name.
    connect(TxtNomPer, &QLineEdit::textChanged, this, [this] { TxtNomPer_Change(); });
    // One click loads a profile, while the list of users waits for a double click.
    connect(LstPer, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { LstPer_Click(item->text()); });
    connect(BtnAcePer, &QPushButton::clicked, this, [this] { BtnAcePer_Click(); });
    connect(BtnEliPer, &QPushButton::clicked, this, [this] { BtnEliPer_Click(); });
    connect(BtnCanPer, &QPushButton::clicked, this, [this] { cierra(); });
}

void UsuariosPerfiles::construyeUsuarios(QWidget* pagina)
{
    auto* forma = new QFormLayout;
    Txt_Usu_Desc = caja(pagina, "Txt_Usu_Desc", kLargoNombreUsuario);
    lst_usu_desc = new QListWidget(pagina);
    lst_usu_desc->setObjectName(QStringLiteral("lst_usu_desc"));
    lst_usu_desc->hide();
    Txt_Usu_Cod = caja(pagina, "Txt_Usu_Cod", kLargoLogin);
    Txt_Usu_Pas = caja(pagina, "Txt_Usu_Pas", 10);
    Txt_Usu_Pas->setEchoMode(QLineEdit::Password);
    Txt_Usu_Cargo = caja(pagina, "Txt_Usu_Cargo", kLargoCargo);
    CmdPer = new QComboBox(pagina);
    CmdPer->setObjectName(QStringLiteral("CmdPer"));
    forma->addRow(QStringLiteral("Nombre Completo"), Txt_Usu_Desc);
    forma->addRow(QString(), lst_usu_desc);
    forma->addRow(QStringLiteral("Usuario"), Txt_Usu_Cod);
    forma->addRow(QStringLiteral("Password"), Txt_Usu_Pas);
    forma->addRow(QStringLiteral("Cargo"), Txt_Usu_Cargo);
    forma->addRow(QStringLiteral("Perfil"), CmdPer);

    Btn_Usu_Aceptar = boton(pagina, "Btn_Usu_Aceptar", QStringLiteral("Aceptar"));
    Btn_Usu_Cancelar = boton(pagina, "Btn_Usu_Cancelar", QStringLiteral("Cancelar"));
    Btn_Usu_Eliminar = boton(pagina, "Btn_Usu_Eliminar", QStringLiteral("Eliminar"));
    BtnRstPriv = boton(pagina, "BtnRstPriv", QStringLiteral("Restablecer"));
    auto* botones = new QGridLayout;
    botones->addWidget(Btn_Usu_Aceptar, 0, 0);
    botones->addWidget(Btn_Usu_Eliminar, 0, 1);
    botones->addWidget(Btn_Usu_Cancelar, 1, 0);
    botones->addWidget(BtnRstPriv, 1, 1);

    auto* columna = new QVBoxLayout(pagina);
    columna->addLayout(forma);
    columna->addStretch();
    columna->addLayout(botones);

    connect(Txt_Usu_Desc, &QLineEdit::textChanged, this, [this] { Txt_Usu_Desc_Change(); });
    connect(lst_usu_desc, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { cargaUsuario(item->text(), kEditandoLista); });
    // activated comes only from a choice by the user, so filling the combo or setting it to -1
    // from code does not touch the tree.
    connect(CmdPer, qOverload<int>(&QComboBox::activated), this, [this](int i) { CmdPer_Click(i); });
    connect(BtnRstPriv, &QPushButton::clicked, this, [this] { BtnRstPriv_Click(); });
    connect(Btn_Usu_Aceptar, &QPushButton::clicked, this, [this] { Btn_Usu_Aceptar_Click(); });
    connect(Btn_Usu_Eliminar, &QPushButton::clicked, this, [this] { Btn_Usu_Eliminar_Click(); });
    connect(Btn_Usu_Cancelar, &QPushButton::clicked, this, [this] { cierra(); });
}

void UsuariosPerfiles::cierra()
{
    // A frame that has a cancel action of its own decides how to close; otherwise the window is
    // closed directly.
    if (auto* tab = qobject_cast<catalogs::TabFrame*>(frame_); tab && tab->onCancel)
        tab->onCancel();
    else
        common::CierraVentana(frame_);
}

// --- Keys -----------------------------------------------------------------------------------------

bool UsuariosPerfiles::eventFilter(QObject* watched, QEvent* event)
{
    // Returns false so the window still receives its own resize event.
    if (sigueVentana_ && event->type() == QEvent::Resize && watched == frame_->parentWidget()) {
        frame_->setGeometry(frame_->parentWidget()->rect().marginsRemoved(margenes_));
        return false;
    }
    // While the list of users has the focus Aceptar is off, so a name being picked cannot be
    // stored by mistake; leaving the list turns it on again.
    if (watched == lst_usu_desc && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        Btn_Usu_Aceptar->setEnabled(event->type() == QEvent::FocusOut);
        return false;
    }
    // The filter sees the events of the whole application, so everything but key presses leaves
    // here, and the cast below relies on that check.
    if (event->type() != QEvent::KeyPress)
        return false;
    const int tecla = static_cast<QKeyEvent*>(event)->key();
    if (tecla == Qt::Key_Escape)
        return escape(watched);
    // Qt reports the main Enter key and the keypad one as different keys.
    if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter)
        return enter(watched);
    return false;
}

bool UsuariosPerfiles::escape(QObject* watched)
{
    // Returning false for other controls leaves Escape to the window's own filter.
    if (watched != TxtNomPer && watched != Txt_Usu_Desc)
        return false;
    // Clearing emits textChanged, so in search mode the change handler also closes the list.
    static_cast<QLineEdit*>(watched)->clear();
    return true;
}

bool UsuariosPerfiles::enter(QObject* watched)
{
    // A handled key is consumed. A list with no current item matches no branch and falls to the
    // last else, which lets the key through.
    if (watched == TxtNomPer)
        protegido("TxtNomPer_KeyPress", [this] { TxtNomPer_Enter(); });
    else if (watched == LstPer && LstPer->currentItem())
        LstPer_Click(LstPer->currentItem()->text());
    else if (watched == Txt_Usu_Desc)
        protegido("Txt_Usu_Desc_KeyPress", [this] { Txt_Usu_Desc_Enter(); });
    else if (watched == lst_usu_desc && lst_usu_desc->currentItem())
        cargaUsuario(lst_usu_desc->currentItem()->text(), kEditandoLista);
    else if (watched == Txt_Usu_Cod)
        protegido("Txt_Usu_Cod_KeyPress", [this] { Txt_Usu_Cod_Enter(); });
    else if (watched == Txt_Usu_Pas) {
        // With a blank password the focus stays in the box, but the key is consumed all the same.
        if (!Txt_Usu_Pas->text().trimmed().isEmpty())
            Txt_Usu_Cargo->setFocus();
    } else {
        return false;
    }
    return true;
}

// --- Privilege tree -------------------------------------------------------------------------------

void UsuariosPerfiles::vaciaArbol()
{
    marcandoDesdeCodigo_ = true;
    Trv_Menu->clear();
    // clear() deletes the items, so the pointers to them must go at the same time.
    nodos_.clear();
    marcandoDesdeCodigo_ = false;
}

void UsuariosPerfiles::LlenaArbolMenu()
{
    vaciaArbol();
    // Setting text, data and check state emits itemChanged for each node; the flag keeps
    // alMarcarNodo from taking these for ticks by the user.
    marcandoDesdeCodigo_ = true;
    QTreeWidgetItem* raiz = nullptr;
    const auto& nodos = nodosPrivilegio();
    for (int k = 0; k < int(nodos.size()); ++k) {
        const NodoPrivilegio& n = nodos[k];
        // A node that is not a root hangs from the last root seen, so the list has to begin with a
        // root. The order root, child, child, root, child puts 1 and 2 under 0, and 4 under 3.
        auto* item = n.esRaiz ? new QTreeWidgetItem(Trv_Menu) : new QTreeWidgetItem(raiz);
        if (n.esRaiz)
            raiz = item;
        item->setText(0, n.texto);
        item->setData(0, Qt::UserRole, n.clave);
        item->setData(0, Qt::UserRole + 1, k);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(0, Qt::Unchecked);
        // Position k in nodos_ is position k in nodosPrivilegio() and in the vectors of marks.
        // Loading, saving and ticking all depend on that match.
        nodos_.push_back(item);
    }
    marcandoDesdeCodigo_ = false;
}

void UsuariosPerfiles::MarcaArbolPrivilegios(const QString& privilegios)
{
    const std::vector<bool> marcas = marcasDesdePrivilegios(privilegios);
    marcandoDesdeCodigo_ = true;
    // Works on the nodes already present, so the tree must be filled first; on an empty one
    // nothing happens. Nodes beyond the end of the marks keep their state, which is unchecked
    // after LlenaArbolMenu.
    for (size_t k = 0; k < nodos_.size() && k < marcas.size(); ++k)
        nodos_[k]->setCheckState(0, marcas[k] ? Qt::Checked : Qt::Unchecked);
    marcandoDesdeCodigo_ = false;
}

QString UsuariosPerfiles::PrivilegiosDesdeArbol() const
{
    std::vector<bool> marcas;
    // Read in nodos_ order, the same order in which MarcaArbolPrivilegios applies the marks.
    for (const QTreeWidgetItem* item : nodos_)
        marcas.push_back(item->checkState(0) == Qt::Checked);
    return privilegiosDesdeMarcas(marcas);
}

QString UsuariosPerfiles::PermisosDesdeCasillas() const
{
    // The boxes stand on the "Perfiles" page but serve accounts too: muestraUsuario sets them and
    // Btn_Usu_Aceptar_Click reads them through here.
    return permisosDesdeMarcas({Check_Perm[0]->isChecked(), Check_Perm[1]->isChecked(), Check_Perm[2]->isChecked()});
}

void UsuariosPerfiles::marcaCasillas(const QString& permisos)
{
    const auto marcas = marcasDesdePermisos(permisos);
    for (int i = 0; i < 3; ++i)
        Check_Perm[i]->setChecked(marcas[i]);
}

void UsuariosPerfiles::alMarcarNodo(QTreeWidgetItem* item)
{
    if (marcandoDesdeCodigo_)
        return;
    const int k = item->data(0, Qt::UserRole + 1).toInt();
    // The stored index is trusted only if nodos_ holds this very item at that place.
    if (k < 0 || k >= int(nodos_.size()) || nodos_[k] != item)
        return;
    std::vector<bool> marcas;
    for (const QTreeWidgetItem* n : nodos_)
        marcas.push_back(n->checkState(0) == Qt::Checked);
    // marcaPorUsuario adjusts the marks of the other nodes to follow this tick; the loop below
    // then copies the outcome to the tree.
    marcaPorUsuario(marcas, k, item->checkState(0) == Qt::Checked);
    marcandoDesdeCodigo_ = true;
    for (size_t i = 0; i < nodos_.size(); ++i) {
        const Qt::CheckState estado = marcas[i] ? Qt::Checked : Qt::Unchecked;
        // Only nodes that differ are written, and the flag stops each write from entering this
        // method again.
        if (nodos_[i]->checkState(0) != estado)
            nodos_[i]->setCheckState(0, estado);
    }
    marcandoDesdeCodigo_ = false;
}

void UsuariosPerfiles::alCambiarTab(int indice)
{
    if (indice != kTabUsuarios)
        return;
    protegido("SSTab1_Click", [this] {
        // Refilled on each entry to the tab, so profiles just added or renamed on the other one
        // appear. Nothing is preselected, and Btn_Usu_Aceptar_Click refuses an empty combo.
        CmdPer->clear();
        common::LlenaCombo(*CmdPer, entradasPerfiles(cn()));
        CmdPer->setCurrentIndex(-1);
    });
}

// --- "Perfiles" ------------------------------------------------------------------------------------

void UsuariosPerfiles::TxtNomPer_Change()
{
    // While a loaded profile is edited, changing its name is a rename and not a search.
    if (busquedaActiva_ != 1)
        return;
    LstPer->clear();
    if (TxtNomPer->text().isEmpty()) {
        LstPer->hide();
        return;
    }
    protegido("TxtNomPer_Change", [this] {
        const QStringList encontrados = buscaPerfiles(TxtNomPer->text(), cn());
        LstPer->hide();
        if (encontrados.isEmpty()) {
            Label20->setText(kNuevo);
            // No profile matches the text, so there is nothing to delete.
            BtnEliPer->setEnabled(false);
        } else {
            Label20->clear();
            LstPer->addItems(encontrados);
            LstPer->show();
        }
    });
}

void UsuariosPerfiles::TxtNomPer_Enter()
{
    const QString texto = TxtNomPer->text();
    // A name that is in the list already exists and is to be picked from there; only an unknown
    // one goes on to the tree.
    if (texto.isEmpty() || common::ExisteEnLista(*LstPer, texto))
        return;
    // A new profile starts from an unchecked tree, ready to be ticked.
    LlenaArbolMenu();
    LstPer->hide();
    Trv_Menu->setFocus();
}

void UsuariosPerfiles::LstPer_Click(const QString& nombre)
{
    // Set before setText, which would otherwise run the search and empty the list.
    busquedaActiva_ = 0;
    TxtNomPer->setText(nombre);
    protegido("LstPer_Click", [this, nombre] { cargaPerfil(nombre, kEditandoLista); });
}

void UsuariosPerfiles::cargaPerfil(const QString& nombre, const QString& etiqueta)
{
    const std::optional<RegistroUsuario> perfil = perfilPorNombre(nombre, cn());
    if (!perfil)
        return;
    // The marks need the nodes in place, so filling comes before marking.
    LlenaArbolMenu();
    // modificaPerfil and eliminaPerfil later find the row by this code, not by the name, which is
    // what allows a rename.
    TxtCodPer->setText(perfil->codigo);
    MarcaArbolPrivilegios(perfil->privilegios);
    marcaCasillas(perfil->permisos);
    LstPer->hide();
    Label20->setText(etiqueta);
    BtnEliPer->setEnabled(true);
    focoAlFinal(TxtNomPer);
    // The tree and the boxes now belong to this profile, so the other tab is closed to keep an
    // account from loading over them. BtnAcePer_Click opens it again.
    SSTab1->setTabEnabled(kTabUsuarios, false);
}

void UsuariosPerfiles::BtnAcePer_Click()
{
    // Comes before the name is read below, since it may turn the text into upper case.
    if (!revisaTextos({TxtNomPer}))
        return;
    const QString privilegios = PrivilegiosDesdeArbol();
    const QString permisos = PermisosDesdeCasillas();
    const QString nombre = TxtNomPer->text();
    bool terminar = true;
    protegido("BtnAcePer_Click", [&] {
        if (nombre.isEmpty()) {
            aviso(kCamposVacios);
        } else if (busquedaActiva_ == 1) {
            if (perfilPorNombre(nombre, cn())) {
                // A typed name that exists is loaded, not stored.
                busquedaActiva_ = 0;
                cargaPerfil(nombre, kEditando);
                // The profile is now on screen for editing; skipping the closing steps keeps its
                // tree and leaves the other tab disabled.
                terminar = false;
                return;
            }
            if (pregunta(catalogs::kPreguntaCrear)) {
                TxtCodPer->setEnabled(true);
                creaPerfil(nombre, privilegios, permisos, cn());
                aviso(catalogs::kRegistroAgregado);
                TxtCodPer->clear();
                TxtNomPer->clear();
                vaciaArbol();
                Label20->clear();
                marcaCasillas(QString());
                TxtNomPer->setFocus();
            } else {
                focoSeleccionado(TxtNomPer);
                // The new name stays selected for correction, and this branch does its own closing
                // steps.
                terminar = false;
                // The tab state is put back as after any other answer.
                SSTab1->setTabEnabled(kTabUsuarios, true);
                vaciaArbol();
            }
        } else {
            // False means that no row was stored; the boxes keep their text.
            if (!modificaPerfil(TxtCodPer->text(), nombre, privilegios, permisos, cn())) {
                aviso(kYaNoExiste);
                return;
            }
            aviso(QStringLiteral("Perfil modificado exitosamente"));
            TxtCodPer->setEnabled(true);
            TxtCodPer->clear();
            Label20->clear();
            // Back to search mode before the name is cleared, so that TxtNomPer_Change runs and
            // closes the list.
            busquedaActiva_ = 1;
            TxtNomPer->clear();
            marcaCasillas(QString());
        }
    });
    if (!terminar)
        return;
    TxtNomPer->setFocus();
    SSTab1->setTabEnabled(kTabUsuarios, true);
    vaciaArbol();
}

void UsuariosPerfiles::BtnEliPer_Click()
{
    const QString codigo = TxtCodPer->text();
    protegido("BtnEliPer_Click", [&] {
        // A code still used by other records is refused before the user is asked to confirm.
        if (tieneRegistrosAsociados(codigo, cn())) {
            aviso(catalogs::kNoEliminar);
        } else if (pregunta(catalogs::kPreguntaEliminar)) {
            if (!eliminaPerfil(codigo, cn())) {
                aviso(catalogs::kNoEliminar);
                return;
            }
            TxtCodPer->clear();
            // As when saving, search mode comes first so that clearing the name also closes the
            // list.
            busquedaActiva_ = 1;
            TxtNomPer->clear();
            CmdPer->setCurrentIndex(-1);
            marcaCasillas(QString());
        }
    });
    vaciaArbol();
    Label20->clear();
    TxtNomPer->setFocus();
    BtnEliPer->setEnabled(false);
}

// --- "Usuarios" ------------------------------------------------------------------------------------

void UsuariosPerfiles::Txt_Usu_Desc_Change()
{
    if (busquedaActiva_ != 1)
        return;
    lst_usu_desc->clear();
    if (Txt_Usu_Desc->text().isEmpty()) {
        lst_usu_desc->hide();
        // An emptied name starts over: the login box, which a match disables, is opened and
        // cleared.
        Txt_Usu_Cod->setEnabled(true);
        Txt_Usu_Cod->clear();
        return;
    }
    protegido("Txt_Usu_Desc_Change", [this] {
        // Accounts only: a profile loaded here and saved with a password would become an account.
        const QStringList encontrados = buscaCuentas(Txt_Usu_Desc->text(), cn());
        lst_usu_desc->hide();
        if (encontrados.isEmpty()) {
            Label20->setText(kNuevo);
            Btn_Usu_Eliminar->setEnabled(false);
        } else {
            Label20->clear();
            // Some account matches, so the login is expected to come from the chosen row and not
            // from the keyboard.
            Txt_Usu_Cod->setEnabled(false);
            lst_usu_desc->addItems(encontrados);
            lst_usu_desc->show();
        }
    });
}

void UsuariosPerfiles::Txt_Usu_Desc_Enter()
{
    const QString texto = Txt_Usu_Desc->text();
    if (texto.isEmpty() || common::ExisteEnLista(*lst_usu_desc, texto))
        return;
    LlenaArbolMenu();
    // In search mode the login comes next. At 0 it was already given, as when an unknown login was
    // typed first, so the focus goes on to the password. The box is enabled because an earlier
    // match may have disabled it.
    QLineEdit* siguiente = busquedaActiva_ == 1 ? Txt_Usu_Cod : Txt_Usu_Pas;
    siguiente->setEnabled(true);
    siguiente->setFocus();
    lst_usu_desc->hide();
}

void UsuariosPerfiles::Txt_Usu_Cod_Enter()
{
    const QString login = Txt_Usu_Cod->text();
    if (login.isEmpty())
        return;
    // With the name already typed this is a new account: the login only has to be free. Without a
    // name, the login serves to look up an account to edit.
    if (!Txt_Usu_Desc->text().isEmpty()) {
        if (existeCodigo(login, cn())) {
            common::AvisaYSelecciona(*Txt_Usu_Cod, kUsuarioExiste);
        } else {
            Txt_Usu_Pas->setEnabled(true);
            Txt_Usu_Pas->setFocus();
        }
        return;
    }
    const std::optional<RegistroUsuario> fila = registroPorCodigo(login, cn());
    if (fila && fila->perfil) {
        // A profile's code is taken, but a profile is never edited as an account.
        common::AvisaYSelecciona(*Txt_Usu_Cod, kUsuarioExiste);
        return;
    }
    // The login settles which record this is, so typing the name afterwards must not start a
    // search.
    busquedaActiva_ = 0;
    if (!fila) {
        Txt_Usu_Desc->setFocus();
        Label20->setText(kNuevo);
        Btn_Usu_Eliminar->setEnabled(false);
        // Tells Btn_Usu_Aceptar_Click to create rather than modify, although search mode is off.
        registroNuevo_ = 1;
        return;
    }
    Txt_Usu_Cod->setEnabled(false);
    muestraUsuario(*fila, kEditando);
}

void UsuariosPerfiles::cargaUsuario(const QString& nombre, const QString& etiqueta)
{
    // Turned off before setText, so that writing the name does not search again and clear the
    // list.
    busquedaActiva_ = 0;
    Txt_Usu_Desc->setText(nombre);
    protegido("CargaUsuario", [&] {
        if (const std::optional<RegistroUsuario> fila = cuentaPorNombre(nombre, cn()))
            muestraUsuario(*fila, etiqueta);
    });
}

void UsuariosPerfiles::muestraUsuario(const RegistroUsuario& fila, const QString& etiqueta)
{
    busquedaActiva_ = 0;
    // A row read from the table is no new one, whatever login name was tried before it.
    registroNuevo_ = 0;
    // The row as read is kept so that modificaCuenta can find it again after the boxes have been
    // edited.
    cuentaCargada_ = fila;
    Txt_Usu_Desc->setText(fila.nombre);
    LlenaArbolMenu();
    Txt_Usu_Cod->setText(fila.codigo);
    Txt_Usu_Cargo->setText(fila.cargo);
    // The password box starts empty for each account loaded; what is typed there goes to
    // modificaCuenta.
    Txt_Usu_Pas->clear();
    // Kept apart from the tree so that BtnRstPriv_Click can undo later ticks or a change of
    // profile.
    privilegiosCargados_ = fila.privilegios;
    MarcaArbolPrivilegios(fila.privilegios);
    marcaCasillas(fila.permisos);
    lst_usu_desc->hide();
    Label20->setText(etiqueta);
    Btn_Usu_Eliminar->setEnabled(true);
    Btn_Usu_Aceptar->setEnabled(true);
    focoAlFinal(Txt_Usu_Desc);
    // The tree and boxes now belong to this account, so no profile may be loaded until Aceptar
    // opens the tab again.
    SSTab1->setTabEnabled(kTabPerfiles, false);
}

void UsuariosPerfiles::CmdPer_Click(int indice)
{
    // Without a login there is no account for the privileges to belong to.
    if (indice < 0 || Txt_Usu_Cod->text().isEmpty())
        return;
    protegido("CmdPer_Click", [this, indice] {
        // The profile's privileges replace all the marks in the tree; the permission boxes are
        // left as they are.
        LlenaArbolMenu();
        MarcaArbolPrivilegios(privilegiosDeEntradaPerfil(CmdPer->itemText(indice), cn()));
    });
}

void UsuariosPerfiles::BtnRstPriv_Click()
{
    LlenaArbolMenu();
    MarcaArbolPrivilegios(privilegiosCargados_);
}

void UsuariosPerfiles::vaciaUsuario()
{
    Txt_Usu_Cod->clear();
    // Only in search mode does this run Txt_Usu_Desc_Change, which opens the login box. Callers in
    // edit mode have to see to that box themselves.
    Txt_Usu_Desc->clear();
    Txt_Usu_Pas->clear();
    Txt_Usu_Cargo->clear();
    cuentaCargada_.reset();
}

bool UsuariosPerfiles::revisaTextos(std::initializer_list<QLineEdit*> cajas)
{
    for (QLineEdit* c : cajas) {
        // setText resets the modified flag, so values loaded from the table and not edited since
        // are neither checked nor changed to upper case.
        if (!c->isModified())
            continue;
        const QString mayusculas = c->text().toUpper();
        if (const std::optional<QChar> rechazado = catalogs::caracterNoAdmitido(mayusculas, QStringLiteral("-#"))) {
            // Stops at the first box refused; the caller then returns without storing anything.
            common::AvisaYSelecciona(*c, QStringLiteral("Este campo no admite el carácter «%1».").arg(*rechazado));
            return false;
        }
        if (mayusculas != c->text()) {
            // The change to upper case is no new search, so the change handler must not run.
            const QSignalBlocker sinBusqueda(c);
            c->setText(mayusculas);
        }
    }
    return true;
}

void UsuariosPerfiles::Btn_Usu_Aceptar_Click()
{
    if (CmdPer->currentText().isEmpty()) {
        aviso(kCamposVacios);
        CmdPer->setFocus();
        return;
    }
    // The password is not in this list, so it is stored with the letters as typed.
    if (!revisaTextos({Txt_Usu_Desc, Txt_Usu_Cod, Txt_Usu_Cargo}))
        return;
    RegistroUsuario cuenta;
    cuenta.privilegios = PrivilegiosDesdeArbol();
    cuenta.permisos = PermisosDesdeCasillas();
    cuenta.codigo = Txt_Usu_Cod->text();
    cuenta.nombre = Txt_Usu_Desc->text();
    cuenta.cargo = Txt_Usu_Cargo->text();
    // Where the focus goes at the end; null means that a branch has already placed it.
    QWidget* foco = Txt_Usu_Desc;

    // The creation rule; true when the account was stored.
    auto crea = [&] {
        // cuenta and foco are captured by reference, so a login already taken sends the focus to
        // its box.
        switch (creaCuenta(cuenta, Txt_Usu_Pas->text(), cn())) {
        case CreacionCuenta::SinClave:
            aviso(kCamposVacios);
            return false;
        case CreacionCuenta::Existe:
            aviso(kUsuarioExiste);
            foco = Txt_Usu_Cod;
            return false;
        case CreacionCuenta::Creada:
            aviso(catalogs::kRegistroAgregado);
            return true;
        }
        return false;
    };

    bool terminar = true;
    protegido("Btn_Usu_Aceptar_Click", [&] {
        if (cuenta.codigo.isEmpty() || cuenta.nombre.isEmpty()) {
            aviso(kCamposVacios);
        } else if (busquedaActiva_ == 1) {
            // A typed name that already has an account loads that account instead of storing over
            // it, and the early exit keeps its tree on screen.
            if (cuentaPorNombre(cuenta.nombre, cn())) {
                cargaUsuario(cuenta.nombre, kEditando);
                terminar = false;
                return;
            }
            if (pregunta(catalogs::kPreguntaCrear)) {
                if (crea()) {
                    vaciaUsuario();
                    vaciaArbol();
                    Label20->clear();
                    marcaCasillas(QString());
                }
            } else {
                focoSeleccionado(Txt_Usu_Desc);
                // The name is already focused and selected.
                foco = nullptr;
            }
        } else {
            bool guardado = false;
            // Reached with search mode off, either because an unknown login was typed first or
            // because an account was loaded.
            if (registroNuevo_ == 1) {
                guardado = crea();
                if (guardado)
                    registroNuevo_ = 0;
            } else {
                // Found again by the login name it was loaded with, whatever the boxes show.
                guardado = cuentaCargada_ && modificaCuenta(*cuentaCargada_, cuenta, Txt_Usu_Pas->text(), cn());
                // Only this branch gives a notice here, since crea shows its own.
                aviso(guardado ? catalogs::kRegistroModificado : kYaNoExiste);
            }
            if (guardado) {
                // Needed because vaciaUsuario below runs with search mode still off, so clearing
                // the name does not open the login box.
                Txt_Usu_Cod->setEnabled(true);
                Label20->clear();
                vaciaUsuario();
                CmdPer->setCurrentIndex(-1);
                // Left until the boxes are empty, after which the next typed name is searched
                // again.
                busquedaActiva_ = 1;
            }
        }
    });
    if (!terminar)
        return;
    if (foco) {
        foco->setEnabled(true);
        foco->setFocus();
    }
    SSTab1->setTabEnabled(kTabPerfiles, true);
    vaciaArbol();
}

void UsuariosPerfiles::Btn_Usu_Eliminar_Click()
{
    const QString login = Txt_Usu_Cod->text();
    protegido("Btn_Usu_Eliminar_Click", [&] {
        // Checked before asking, so the user is not asked to confirm a deletion that will be
        // refused.
        if (tieneRegistrosAsociados(login, cn())) {
            aviso(catalogs::kNoEliminar);
        } else if (pregunta(catalogs::kPreguntaEliminar)) {
            if (!eliminaCuenta(login, cn())) {
                aviso(catalogs::kNoEliminar);
                return;
            }
            vaciaUsuario();
            busquedaActiva_ = 1;
        }
    });
    // These steps run after each outcome, whether the account was deleted, refused or kept.
    Label20->clear();
    Txt_Usu_Desc->setFocus();
    Btn_Usu_Eliminar->setEnabled(false);
}

}  // namespace kalmeo::admin
