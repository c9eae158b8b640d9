/*
 * Supplies the parts that cheque windows are put together from: the holder picker, the option
 * buttons, the listing, the lower buttons and the work done on opening. The picker takes its
 * control names, queries and variations from a profile. Typed text goes through a search box to
 * busca, which fills a list; a double click there writes the name and RUN together and enables the
 * "Ver" button. A profile is made by passing the result of a naming function to one of the query
 * functions.
 */
#include "finance/cheques/ui/marco_titular_cheques.h"

#include "common/lookups.h"
#include "common/ui/avisos.h"
#include "common/ui/caja_busqueda.h"
#include "common/ui/listas.h"
#include "finance/cheques/consulta_cheques.h"
#include "finance/cheques/estados_cheques.h"
#include "finance/cheques/seguimiento_cheques.h"
#include "finance/cheques/ui/controles_cheques.h"
#include "finance/cheques/ui/marco_cambio_estado.h"
#include "finance/ledger/plan_apoderado.h"
#include "platform/database.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/grid.h"

#include <QComboBox>
#include <QDate>
#include <QEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <utility>

namespace kalmeo::finance {

// The title is read from the parameter before it is moved into perfil_, because the base class is
// initialised first. After that only perfil_ may be used.
MarcoTitularCheques::MarcoTitularCheques(PerfilTitularCheques perfil, QWidget* ventana)
    : QGroupBox(perfil.titulo, ventana), perfil_(std::move(perfil)), ventana_(ventana)
{
    grillas::nombrado(this, perfil_.marco);
    nombre = grillas::nombrado(new QLineEdit(this), perfil_.nombre);
    run = grillas::nombrado(new QLineEdit(this), perfil_.run);
    listaNombre = grillas::nombrado(new QListWidget(this), perfil_.listaNombre);
    listaRun = grillas::nombrado(new QListWidget(this), perfil_.listaRun);
    ver = grillas::nombrado(new QPushButton(QStringLiteral("Ver"), this), perfil_.ver);
    etiquetaNombre = grillas::nombrado(new QLabel(QStringLiteral("Nombre"), this), perfil_.etiquetaNombre);
    etiquetaRun = grillas::nombrado(new QLabel(QStringLiteral("Run"), this), perfil_.etiquetaRun);
    etiquetaNombre->setBuddy(nombre);
    etiquetaRun->setBuddy(run);

    disposicion = new QGridLayout(this);
    disposicion->addWidget(etiquetaNombre, 0, 0);
    disposicion->addWidget(nombre, 0, 1);
    disposicion->addWidget(etiquetaRun, 0, 2);
    disposicion->addWidget(run, 0, 3);
    disposicion->addWidget(listaNombre, 1, 1);
    disposicion->addWidget(listaRun, 1, 3);
    // The next free column, so that optional boxes push "Ver" to the right: it sits in column 4
    // without them, and in column 8 when the year takes 4 and 5 and the account 6 and 7.
    int col = 4;
    if (perfil_.agno) {
        agno = grillas::nombrado(new QComboBox(this), perfil_.agno);
        agno->setEditable(true);
        disposicion->addWidget(new QLabel(QStringLiteral("Año"), this), 0, col++);
        disposicion->addWidget(agno, 0, col++);
    }
    // Without an account name in the profile these pointers stay null, which is why the loops
    // below and the methods test for it.
    if (perfil_.cuenta) {
        cuenta = grillas::nombrado(new QLineEdit(this), perfil_.cuenta);
        listaCuenta = grillas::nombrado(new QListWidget(this), perfil_.listaCuenta);
        disposicion->addWidget(new QLabel(QStringLiteral("Cta.Cte."), this), 0, col++);
        disposicion->addWidget(cuenta, 0, col);
        disposicion->addWidget(listaCuenta, 1, col++);
    }
    disposicion->addWidget(ver, 0, col);
    disposicion->setColumnStretch(1, 3);

    // Room for a name of forty letters and a whole RUT with its dots, in the boxes and their lists.
    const QFontMetrics letras(nombre->font());
    const int anchoNombre = letras.horizontalAdvance(QString(40, QLatin1Char('N'))) + 16;
    const int anchoRun = letras.horizontalAdvance(QStringLiteral("88.888.888-8")) + 16;
    for (QWidget* w : std::initializer_list<QWidget*>{nombre, listaNombre})
        w->setMinimumWidth(anchoNombre);
    for (QWidget* w : std::initializer_list<QWidget*>{run, listaRun})
        w->setMinimumWidth(anchoRun);
    for (QListWidget* l : {listaNombre, listaRun, listaCuenta}) {
        if (!l)
            continue;
        // The lists start hidden and show up only with the findings of a search.
        l->hide();
        l->setMaximumHeight(140);
    }

    bNombre = new common::CajaBusqueda(nombre, {.mayusculas = perfil_.mayusculas});
    bRun = new common::CajaBusqueda(run, {.mayusculas = perfil_.mayusculas});
    if (cuenta)
        bCuenta = new common::CajaBusqueda(cuenta, {.buscaVacio = true});
    for (common::CajaBusqueda* b : {bNombre, bRun, bCuenta}) {
        if (!b)
            continue;
        // The filter lets the picker notice mouse presses on the boxes and pass them on as the
        // clic signal.
        b->caja()->installEventFilter(this);
        connect(b, &common::CajaBusqueda::buscar, this, [this, b](const QString& texto) {
            common::AtrapaEnVentana(ventana_, [&] { busca(b->caja(), texto); });
        });
    }
    // Ties a list to the method that takes its chosen text; a list the profile does not have is
    // skipped.
    const auto eleccion = [this](QListWidget* lista, void (MarcoTitularCheques::*elige)(const QString&)) {
        if (lista)
            common::EligeConDobleClic(*lista, [this, elige](QListWidgetItem* i) {
                common::AtrapaEnVentana(ventana_, [&] { (this->*elige)(i->text()); });
            });
    };
    eleccion(listaNombre, &MarcoTitularCheques::eligeNombre);
    eleccion(listaRun, &MarcoTitularCheques::eligeRun);
    eleccion(listaCuenta, &MarcoTitularCheques::eligeCuenta);
}

// Only announces the press and then hands the event on, so the box still places its cursor and
// takes the focus as usual.
bool MarcoTitularCheques::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress)
        if (auto* caja = qobject_cast<QLineEdit*>(watched))
            emit clic(caja);
    return QGroupBox::eventFilter(watched, event);
}

// Puts the findings in their list and leaves one list of the name and RUN pair in view. With no
// findings and muestraSinHallazgos off, the list is emptied but what is visible does not change.
void MarcoTitularCheques::muestraHallazgos(QListWidget* lista, const QStringList& textos)
{
    lista->clear();
    if (!textos.isEmpty() || perfil_.muestraSinHallazgos) {
        lista->addItems(textos);
        // Account findings hide both other lists, while name or RUN findings hide only each
        // other's list and leave the account list as it is.
        for (QListWidget* otra : {listaNombre, listaRun, listaCuenta})
            if (otra && otra != lista && (lista == listaCuenta || otra != listaCuenta))
                otra->hide();
        lista->show();
    }
    // A new search means the text in the box is no longer a picked holder, so "Ver" waits for the
    // next choice.
    ver->setEnabled(false);
}

// The optional armada predicate of the profile can silence a box, and its search then does
// nothing.
void MarcoTitularCheques::busca(QLineEdit* caja, const QString& texto)
{
    if (perfil_.armada && !perfil_.armada(caja))
        return;
    // Tested before the empty text: an empty account box still searches, whereas an empty name or
    // RUN box does not.
    if (caja == cuenta) {
        muestraHallazgos(listaCuenta, perfil_.buscaCuentas(texto));
        return;
    }
    if (texto.isEmpty())
        return;
    const bool porRun = caja == run;
    muestraHallazgos(porRun ? listaRun : listaNombre, perfil_.busca(texto, porRun));
}

// The account list is left out; eligeCuenta hides it itself.
void MarcoTitularCheques::ocultaListas()
{
    listaNombre->hide();
    listaRun->hide();
}

// Locks the pair only when both boxes have text. If the lookup of the counterpart came back empty,
// both remain editable.
void MarcoTitularCheques::bloqueaSiCompleto()
{
    if (!nombre->text().isEmpty() && !run->text().isEmpty()) {
        nombre->setReadOnly(true);
        run->setReadOnly(true);
    }
}

// Tells the user the given message when either box is empty, so the caller only has to stop on
// false.
bool MarcoTitularCheques::completo(const QString& mensaje) const
{
    if (!nombre->text().isEmpty() && !run->text().isEmpty())
        return true;
    platform::msgBox(mensaje, platform::Icon::Information);
    return false;
}

// Both boxes are written without starting a search, since a search would fill a list again and
// disable "Ver". The lookup comes before the last steps: if it throws, the lists stay open and
// "Ver" is not enabled.
void MarcoTitularCheques::eligeNombre(const QString& elegido)
{
    bNombre->escribeSinBuscar(elegido);
    bRun->escribeSinBuscar(perfil_.runDeNombre(elegido));
    ocultaListas();
    ver->setEnabled(true);
    bloqueaSiCompleto();
}

void MarcoTitularCheques::eligeRun(const QString& elegido)
{
    bRun->escribeSinBuscar(elegido);
    bNombre->escribeSinBuscar(perfil_.nombreDeRun(elegido));
    ocultaListas();
    ver->setEnabled(true);
    // With the flag off, a holder picked by RUN can still be edited, while one picked by name is
    // locked all the same.
    if (perfil_.bloqueaAlElegirRun)
        bloqueaSiCompleto();
}

void MarcoTitularCheques::eligeCuenta(const QString& elegida)
{
    if (!bCuenta)
        return;
    bCuenta->escribeSinBuscar(elegida);
    ocultaListas();
    listaCuenta->hide();
    ver->setEnabled(true);
}

// Besides emptying the name and RUN boxes, undoes the lock of bloqueaSiCompleto. The account, the
// year, the lists and the state of "Ver" are not touched.
void MarcoTitularCheques::vacia()
{
    for (common::CajaBusqueda* b : {bNombre, bRun}) {
        b->escribeSinBuscar(QString());
        b->caja()->setReadOnly(false);
    }
}

namespace {

// The names of the two pickers' controls: name box, RUN box, their lists and "Ver".
constexpr const char* kNombresPicker[2][5] = {
    {"txt_nom_apo", "txt_rut_apo", "lst_nom_apo", "lst_rut_apo", "Btn_Ver_Apoderado"},
    {"txt_nom_alu", "txt_rut_alu", "lst_nom_alu", "lst_rut_alu", "Btn_Ver_Alumno"}};

// cual is a row of kNombresPicker, 0 or 1, and the order of its five names must match the fields
// filled here. Fields not listed keep the defaults of the profile.
PerfilTitularCheques nombresPicker(int cual, const QString& titulo, std::function<bool(const QLineEdit*)> armada)
{
    const auto& n = kNombresPicker[cual];
    return {.titulo = titulo,
            .nombre = n[0],
            .run = n[1],
            .listaNombre = n[2],
            .listaRun = n[3],
            .ver = n[4],
            .armada = std::move(armada)};
}

}  // namespace

PerfilTitularCheques NombresApoderado(const QString& titulo, std::function<bool(const QLineEdit*)> armada)
{
    return nombresPicker(0, titulo, std::move(armada));
}

PerfilTitularCheques NombresAlumno(const QString& titulo, std::function<bool(const QLineEdit*)> armada)
{
    return nombresPicker(1, titulo, std::move(armada));
}

// Takes the profile by value and returns it with its queries set, leaving the names alone. The
// connection is asked for at each search and not kept in the profile.
PerfilTitularCheques BuscaTitular(PerfilTitularCheques perfil)
{
    perfil.busca = [](const QString& texto, bool porRun) {
        auto& cn = common::mainConnection();
        return porRun ? BuscaTitularesPorRun(texto, cn) : BuscaTitularesPorNombre(texto, cn);
    };
    perfil.runDeNombre = [](const QString& n) { return RunDeTitular(n, common::mainConnection()); };
    perfil.nombreDeRun = [](const QString& r) { return TitularDeRun(r, common::mainConnection()); };
    perfil.buscaCuentas = [](const QString& texto) { return BuscaCuentas(texto, common::mainConnection()); };
    return perfil;
}

// Sets no buscaCuentas, so a profile with an account box has to get that query elsewhere: calling
// an empty std::function throws.
PerfilTitularCheques BuscaApoderado(PerfilTitularCheques perfil)
{
    perfil.busca = [](const QString& texto, bool porRun) {
        return BuscaApoderadosConCheque(texto, porRun, common::mainConnection());
    };
    perfil.runDeNombre = [](const QString& n) { return RutApoderadoDeNombre(n, common::mainConnection()); };
    perfil.nombreDeRun = [](const QString& r) { return NombreApoderado(r, common::mainConnection()); };
    return perfil;
}

PerfilTitularCheques BuscaAlumno(PerfilTitularCheques perfil)
{
    perfil.busca = [](const QString& texto, bool porRun) {
        return BuscaAlumnosConCheque(texto, porRun, common::mainConnection());
    };
    perfil.runDeNombre = [](const QString& n) { return RunAlumnoDeNombre(n, common::mainConnection()); };
    perfil.nombreDeRun = [](const QString& r) { return NombreAlumnoDeRun(r, common::mainConnection()); };
    // A search that finds nothing leaves the visible lists as they are, and a choice by RUN does
    // not lock the boxes.
    perfil.muestraSinHallazgos = false;
    perfil.bloqueaAlElegirRun = false;
    return perfil;
}

// Creates the radio buttons and stores each one through the caller's pointer. alElegir receives
// the position of the button in the list, counted from 0.
QGroupBox* OpcionesCheques(QWidget* ventana, bool enFila, std::initializer_list<std::pair<QRadioButton**, QString>> opciones,
                           std::function<void(int)> alElegir)
{
    auto* marco = new QGroupBox(QStringLiteral("Opciones"), ventana);
    QBoxLayout* l = enFila ? static_cast<QBoxLayout*>(new QHBoxLayout(marco)) : new QVBoxLayout(marco);
    l->addWidget(new QLabel(QStringLiteral("Seleccionar"), marco));
    int i = 0;
    for (const auto& [boton, texto] : opciones) {
        *boton = new QRadioButton(texto, marco);
        (*boton)->setObjectName(QStringLiteral("Option1_%1").arg(i));
        l->addWidget(*boton);
        // toggled fires for the button switched off as well as for the one switched on. Going from
        // option 0 to option 1 therefore calls alElegir once, with 1. A setChecked(true) from code
        // that switches a button on counts as a choice too.
        QObject::connect(*boton, &QRadioButton::toggled, ventana, [alElegir, i](bool elegida) {
            if (elegida)
                alElegir(i);
        });
        ++i;
    }
    return marco;
}

// Connects a grid to its change frame: a double click on a cell opens the frame for that row,
// whatever the column. bloqueados must not contain the change frame or a parent of it, or opening
// it would disable its own buttons. Closing enables every widget of the list, so one that has to
// stay disabled does not belong there.
void EnlazaCambioEstado(QWidget* ventana, platform::FlexGrid* grilla, MarcoCambioEstado* cambio,
                        std::vector<QWidget*> bloqueados)
{
    QObject::connect(grilla, &platform::FlexGrid::cellDoubleClicked, ventana, [ventana, cambio](int fila, int) {
        common::AtrapaEnVentana(ventana, [&] { cambio->abre(fila); });
    });
    QObject::connect(cambio, &MarcoCambioEstado::abierto, ventana, [bloqueados](bool abierto) {
        for (QWidget* w : bloqueados)
            w->setEnabled(!abierto);
    });
}

// The grid and the bar are returned through the caller's pointers, and both belong to the group
// box.
QGroupBox* ListadoCheques(QWidget* ventana, platform::FlexGrid*& grilla, QProgressBar*& progreso, const char* marco)
{
    auto* listado = grillas::nombrado(new QGroupBox(QStringLiteral("Listado de Cheques"), ventana), marco);
    grilla = grillas::nombrado(new platform::FlexGrid(listado), "grid");
    progreso = grillas::nombrado(new QProgressBar(listado), "progreso");
    auto* l = new QVBoxLayout(listado);
    l->addWidget(grilla);
    l->addWidget(progreso);
    return listado;
}

// Returns false when there is nothing to show; the grid then keeps the rows it had.
bool MuestraCheques(platform::FlexGrid& grilla, QProgressBar& progreso, const platform::RecordSet& filas)
{
    if (filas.isEmpty()) {
        platform::msgBox(QStringLiteral("La busqueda no devolvio resultados"), platform::Icon::Information);
        return false;
    }
    // The empty result has already left, so the maximum is at least 1; a range of 0 to 0 would
    // turn the bar into a busy indicator.
    progreso.setRange(0, static_cast<int>(filas.recordCount()));
    // The amount with its thousands, the cheque's dates as the window's date boxes write them; what a
    // cheque lacks, empty.
    common::LlenaGrillaRecordset(grilla, filas,
                                 {.miles = {QStringLiteral("Monto")}, .formatoFecha = QStringLiteral("dd/MM/yyyy"),
                                  .nuloVacio = true});
    progreso.setValue(static_cast<int>(filas.recordCount()));
    // Column 1 holds the folio. It is hidden by its width and not removed, because
    // MarcoCambioEstado reads it from there.
    grilla.setColWidth(1, 0);
    grilla.setColSel(8);
    return true;
}

// "Salir" is connected here to close the window; "Limpiar" is only created, and the window
// connects it to its own cleaning.
QGroupBox* BotonesCheques(QWidget* ventana, QPushButton*& limpiar, QPushButton*& salir)
{
    auto* botones = new QGroupBox(ventana);
    limpiar = grillas::nombrado(new QPushButton(QStringLiteral("Limpiar"), botones), "cmd_limpiar");
    salir = grillas::nombrado(new QPushButton(QStringLiteral("Salir"), botones), "Command3");
    auto* l = new QHBoxLayout(botones);
    l->addWidget(limpiar);
    l->addWidget(salir);
    QObject::connect(salir, &QPushButton::clicked, ventana, &QWidget::close);
    return botones;
}

QStringList AgnosCheques()
{
    QStringList agnos;
    // Runs up to and including next year: during 2024 the list goes from 2005 to 2025, 21 entries.
    for (int a = 2005; a <= QDate::currentDate().year() + 1; ++a)
        agnos << QString::number(a);
    return agnos;
}

// The bulk change runs first, so if it throws, the pending rows are not sent. Sending failures
// come back as messages and are shown one after another instead of stopping the opening.
void PasoAperturaCheques()
{
    auto& cn = common::mainConnection();
    cambio_masivo_cobrados(cn);
    for (const platform::MessageRequest& m : EnviaProtestadosPendientes(cn).fallas)
        platform::dialogs().message(m);
}

}  // namespace kalmeo::finance
