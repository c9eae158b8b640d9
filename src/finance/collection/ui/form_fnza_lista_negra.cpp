/*
 * Consults and maintains the records of blocked students and guardians, with four modes chosen by
 * radio buttons and one frame shown per mode at first. A consult mode searches by RUT or name, and
 * its "Ver" button loads a row into the matching entry frame; an entry mode opens that frame empty
 * for a new row. The loaded row is kept beside the boxes, and the change and delete operations
 * receive it together with what the boxes say. LimpiaFormulario is the common reset between modes
 * and after a completed operation. While the window writes its own boxes llenando_ is set, so that
 * its change handlers do not take the writes for typing.
 */
#include "finance/collection/ui/form_fnza_lista_negra.h"

#include "common/anchos.h"
#include "common/conexion.h"
#include "common/fechas.h"
#include "common/login_state.h"
#include "common/lookups.h"
#include "common/ui/anchos.h"
#include "common/ui/avisos.h"
#include "common/ui/caja_busqueda.h"
#include "common/ui/centrado.h"
#include "common/ui/documentos.h"
#include "common/ui/grilla_consulta.h"
#include "common/ui/listas.h"
#include "finance/collection/consulta_lista_negra.h"
#include "finance/collection/planilla_lista_negra.h"
#include "platform/ui/date_box.h"
#include "platform/ui/dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kalmeo::finance {

using platform::Icon;
using platform::MessageRequest;

namespace {

// Names the widget and returns it with its own type. opera finds the box to focus by this name, so
// it has to agree with the control names that the operations report.
template <typename W>
W* listaNegraNombrado(W* w, const char* nombre)
{
    w->setObjectName(QString::fromLatin1(nombre));
    return w;
}

// Created without a parent; the layout that later receives the box gives it one.
QLineEdit* listaNegraCaja(const char* nombre)
{
    return listaNegraNombrado(new QLineEdit, nombre);
}

// Editable unless told otherwise, so a value outside the list can be typed or shown. NoInsert
// keeps typed text from becoming a new item when Enter is pressed.
QComboBox* listaNegraCombo(const char* nombre, bool editable = true)
{
    auto* c = listaNegraNombrado(new QComboBox, nombre);
    c->setEditable(editable);
    c->setInsertPolicy(QComboBox::NoInsert);
    return c;
}

// A label and its box in a grid; the label names the box's field in the width messages.
void listaNegraFila(QGridLayout* grilla, int fila, int col, const QString& rotulo, QWidget* caja, int ancho = 1)
{
    auto* l = new QLabel(rotulo);
    l->setBuddy(caja);
    grilla->addWidget(l, fila, col);
    // The box starts one column after its label and spans ancho columns: at column 0 with a span
    // of 4 it takes columns 1 to 4. Whatever shares the row has to start after that.
    grilla->addWidget(caja, fila, col + 1, 1, ancho);
}

// The key of the picker's item its text selects; empty when the text selects none.
QString listaNegraClave(const QComboBox* c)
{
    // In an editable picker the index can stay on an item while the user types something else, so
    // the item's text is compared with the visible text. Choosing an item and then altering its
    // text yields an empty key, not the key of the item chosen before.
    const int i = c->currentIndex();
    return i >= 0 && c->itemText(i) == c->currentText() ? c->itemData(i).toString() : QString();
}

// Selects the item with this key. An empty or unknown key leaves the current selection as it was,
// which is why the callers keep such a key separately instead of reading it back from the picker.
void listaNegraEligeClave(QComboBox* c, const QString& clave)
{
    const int i = clave.isEmpty() ? -1 : c->findData(clave);
    if (i >= 0)
        c->setCurrentIndex(i);
}

// An editable picker shows the text even when its list lacks it, such as a year outside the
// offered range. A fixed list can only select a match, and without one it ends with no selection.
void listaNegraTexto(QComboBox* c, const QString& texto)
{
    if (c->isEditable())
        c->setEditText(texto);
    else
        c->setCurrentIndex(c->findText(texto));
}

// Fixed height in pixels of the four pick lists under the search boxes.
constexpr int kListaNegraAltoLista = 110;

// The sub-frames both entry frames have alike: the person (with the campus picker), the holder,
// and the year, month, reason and block flag.
QGroupBox* listaNegraPersona(const QString& titulo, QComboBox* colegio, QLineEdit* rut, QLineEdit* digito,
                             QLineEdit* nombres, QLineEdit* paterno, QLineEdit* materno)
{
    // The row counter lets one layout serve both uses. With a campus picker the RUT falls on row 1
    // and the last surname on row 4; with null the campus row is left out and the same boxes take
    // rows 0 to 3.
    auto* marco = new QGroupBox(titulo);
    auto* g = new QGridLayout(marco);
    int fila = 0;
    if (colegio)
        listaNegraFila(g, fila++, 0, QStringLiteral("Colegio"), colegio, 4);
    // The counter does not advance here because the check digit goes on the same row, in column 2
    // beside the RUT box in column 1.
    listaNegraFila(g, fila, 0, QStringLiteral("Rut:"), rut);
    g->addWidget(digito, fila++, 2);
    listaNegraFila(g, fila++, 0, QStringLiteral("Nombres"), nombres, 4);
    listaNegraFila(g, fila++, 0, colegio ? QStringLiteral("Ap.Paterno") : QStringLiteral("Ap. Paterno"), paterno, 4);
    listaNegraFila(g, fila, 0, QStringLiteral("Ap. Materno"), materno, 4);
    return marco;
}

// Year and month share the first row in columns 0 to 3, and the remark spans columns 1 to 3 so
// that it ends level with the month.
QGroupBox* listaNegraMotivo(const QString& titulo, QComboBox* agno, QComboBox* mes, QLineEdit* glosa, QCheckBox* bloqueado)
{
    auto* marco = new QGroupBox(titulo);
    auto* m = new QGridLayout(marco);
    listaNegraFila(m, 0, 0, QStringLiteral("Año"), agno);
    listaNegraFila(m, 0, 2, QStringLiteral("Mes"), mes);
    listaNegraFila(m, 1, 0, QStringLiteral("Observación"), glosa, 3);
    m->addWidget(bloqueado, 2, 1);
    return marco;
}

// Wraps the single permission check box in a titled frame.
QGroupBox* listaNegraPermiso(const QString& titulo, QCheckBox* permiso)
{
    auto* marco = new QGroupBox(titulo);
    (new QHBoxLayout(marco))->addWidget(permiso);
    return marco;
}

}  // namespace

// Opens the shared connection before there is a window, because the constructor already queries
// through it. On failure the message is shown and null is returned, so the caller has to check the
// result. On success the window takes its own share of the connection.
Form_fnza_lista_negra* Form_fnza_lista_negra::Abre(QWidget* parent)
{
    if (auto sinComunes = AbreConexionListaNegra()) {
        platform::dialogs().message(*sinComunes);
        // Drops whatever the failed attempt left, so the global does not keep a connection that
        // could not be used.
        common::ConexionComunes.reset();
        return nullptr;
    }
    return new Form_fnza_lista_negra(common::ConexionComunes, parent);
}

// Needs a non-null connection, which it dereferences while loading the campuses. The order
// matters: widgets first, then length limits, signals, list contents, and last the reset that puts
// everything in its starting state.
Form_fnza_lista_negra::Form_fnza_lista_negra(std::shared_ptr<platform::Connection> comunes, QWidget* parent)
    : QWidget(parent), comunes_(std::move(comunes))
{
    setObjectName(QStringLiteral("form_fnza_lista_negra"));
    setWindowTitle(QStringLiteral("Lista Negra"));

    frame_opciones = listaNegraNombrado(new QGroupBox(QStringLiteral("Selección")), "frame_opciones");
    auto* opciones = new QHBoxLayout(frame_opciones);
    // The order of the captions is the index that Option1_Click switches on: 0 and 1 consult, 2
    // and 3 enter, the student before the guardian in both pairs.
    const char* const textosOpcion[4] = {"Consultar Alumno", "Consultar Apoderado", "Ingresar Alumno", "Ingresar Apoderado"};
    for (int i = 0; i < 4; ++i) {
        Option1[i] = new QRadioButton(QString::fromLatin1(textosOpcion[i]));
        Option1[i]->setObjectName(QStringLiteral("Option1_%1").arg(i));
        opciones->addWidget(Option1[i]);
        // clicked is sent for the user's clicks and not for setChecked, so desmarcaOpciones can
        // uncheck the buttons without starting a mode.
        connect(Option1[i], &QRadioButton::clicked, this, [this, i] { Option1_Click(i); });
    }
    cmd_limpiar = listaNegraNombrado(new QPushButton(QStringLiteral("Limpiar")), "cmd_limpiar");
    cmd_salir = listaNegraNombrado(new QPushButton(QStringLiteral("Salir")), "cmd_salir");
    opciones->addStretch();
    opciones->addWidget(cmd_limpiar);
    opciones->addWidget(cmd_salir);

    // Consult frames, each with its pick lists under the boxes.
    lst_rut_alumno = listaNegraNombrado(new QListWidget, "lst_rut_alumno");
    lst_nombre_alumno = listaNegraNombrado(new QListWidget, "lst_nombre_alumno");
    lst_rut = listaNegraNombrado(new QListWidget, "lst_rut");
    lst_nombre = listaNegraNombrado(new QListWidget, "lst_nombre");
    // The lists are hidden and shown as the user searches; keeping their room while hidden stops
    // the rest of the frame from jumping.
    for (QListWidget* l : {lst_rut_alumno, lst_nombre_alumno, lst_rut, lst_nombre}) {
        l->setFixedHeight(kListaNegraAltoLista);
        QSizePolicy p = l->sizePolicy();
        p.setRetainSizeWhenHidden(true);
        l->setSizePolicy(p);
    }

    frame_consulta_alumno = listaNegraNombrado(new QGroupBox(QStringLiteral("Alumno")), "frame_consulta_alumno");
    txt_rut_alumno = listaNegraCaja("txt_rut_alumno");
    txt_nombre_alumno = listaNegraCaja("txt_nombre_alumno");
    ver_alumno = listaNegraNombrado(new QPushButton(QStringLiteral("Ver")), "ver_alumno");
    {
        auto* g = new QGridLayout(frame_consulta_alumno);
        listaNegraFila(g, 0, 0, QStringLiteral("R.U.T."), txt_rut_alumno);
        listaNegraFila(g, 0, 2, QStringLiteral("Nombre:"), txt_nombre_alumno);
        g->addWidget(ver_alumno, 0, 4);
        // Each list sits in the column of its own search box, the RUT under column 1 and the name
        // under column 3, and the stretch gives spare width to the name.
        g->addWidget(lst_rut_alumno, 1, 1);
        g->addWidget(lst_nombre_alumno, 1, 3);
        g->setColumnStretch(3, 1);
    }

    frame_consulta_apoderado = listaNegraNombrado(new QGroupBox(QStringLiteral("Apoderado")), "frame_consulta_apoderado");
    txt_rut = listaNegraCaja("txt_rut");
    txt_nombre = listaNegraCaja("txt_nombre");
    cb_agnoss = listaNegraCombo("cb_agnoss");
    cb_messs = listaNegraCombo("cb_messs");
    cmd_ver_apoderado = listaNegraNombrado(new QPushButton(QStringLiteral("Ver")), "cmd_ver_apoderado");
    {
        auto* g = new QGridLayout(frame_consulta_apoderado);
        listaNegraFila(g, 0, 0, QStringLiteral("R.U.T."), txt_rut);
        listaNegraFila(g, 0, 2, QStringLiteral("Nombre:"), txt_nombre);
        listaNegraFila(g, 0, 4, QStringLiteral("Año"), cb_agnoss);
        listaNegraFila(g, 0, 6, QStringLiteral("Mes"), cb_messs);
        g->addWidget(cmd_ver_apoderado, 0, 8);
        g->addWidget(lst_rut, 1, 1);
        g->addWidget(lst_nombre, 1, 3);
        g->setColumnStretch(3, 1);
    }

    // Student entry frame.
    frame_ingreso_alumno = listaNegraNombrado(new QGroupBox(QStringLiteral("Ingreso de datos alumno")), "frame_ingreso_alumno");
    // Campus picker of the student; IC1 is the guardian's. Both are editable, so what they show
    // can be text with no key behind it.
    IC2 = listaNegraCombo("IC2");
    txt_rut_alu = listaNegraCaja("txt_rut_alu");
    txt_dig_alu = listaNegraCaja("txt_dig_alu");
    txt_nom_alu = listaNegraCaja("txt_nom_alu");
    txt_ape_pat_alu = listaNegraCaja("txt_ape_pat_alu");
    txt_ape_mat_alu = listaNegraCaja("txt_ape_mat_alu");
    txt_rut_tit = listaNegraCaja("txt_rut_tit");
    txt_dig_titu = listaNegraCaja("txt_dig_titu");
    txt_nom_titu = listaNegraCaja("txt_nom_titu");
    txt_ape_pat_titu = listaNegraCaja("txt_ape_pat_titu");
    txt_ape_mat_titu = listaNegraCaja("txt_ape_mat_titu");
    cb_agnos = listaNegraCombo("cb_agnos");
    cb_mess = listaNegraCombo("cb_mess");
    txt_glosas = listaNegraCaja("txt_glosas");
    Check_blos = listaNegraNombrado(new QCheckBox(QStringLiteral("Bloqueado")), "Check_blos");
    Check1 = listaNegraNombrado(new QCheckBox(QStringLiteral("Permitir")), "Check1");
    cmd_ingresar_alumno = listaNegraNombrado(new QPushButton(QStringLiteral("Ingresar")), "cmd_ingresar_alumno");
    cmd_modificar_alumno = listaNegraNombrado(new QPushButton(QStringLiteral("Modificar")), "cmd_modificar_alumno");
    cmd_eliminar_alumno = listaNegraNombrado(new QPushButton(QStringLiteral("Eliminar")), "cmd_eliminar_alumno");
    {
        auto* v = new QVBoxLayout(frame_ingreso_alumno);
        auto* datos = listaNegraPersona(QStringLiteral("Datos del Alumno"), IC2, txt_rut_alu, txt_dig_alu, txt_nom_alu,
                                        txt_ape_pat_alu, txt_ape_mat_alu);
        auto* titular = listaNegraPersona(QStringLiteral("Datos del titular"), nullptr, txt_rut_tit, txt_dig_titu,
                                          txt_nom_titu, txt_ape_pat_titu, txt_ape_mat_titu);
        auto* motivo = listaNegraMotivo(QStringLiteral("Motivo"), cb_agnos, cb_mess, txt_glosas, Check_blos);
        auto* permitir = listaNegraPermiso(QStringLiteral("Permitir matricula con deuda"), Check1);
        auto* botones = new QHBoxLayout;
        botones->addWidget(cmd_ingresar_alumno);
        botones->addWidget(cmd_modificar_alumno);
        botones->addWidget(cmd_eliminar_alumno);
        auto* arriba = new QHBoxLayout;
        arriba->addWidget(datos);
        arriba->addWidget(titular);
        v->addLayout(arriba);
        auto* abajo = new QHBoxLayout;
        abajo->addWidget(motivo);
        abajo->addWidget(permitir);
        v->addLayout(abajo);
        v->addLayout(botones);
    }

    // Guardian entry frame.
    frame_ingreso_apoderado =
        listaNegraNombrado(new QGroupBox(QStringLiteral("Ingreso de datos apoderado")), "frame_ingreso_apoderado");
    IC1 = listaNegraCombo("IC1");
    txt_rut_apo = listaNegraCaja("txt_rut_apo");
    txt_dig_apo = listaNegraCaja("txt_dig_apo");
    txt_nom_apo = listaNegraCaja("txt_nom_apo");
    txt_ape_pat_apo = listaNegraCaja("txt_ape_pat_apo");
    txt_ape_mat_apo = listaNegraCaja("txt_ape_mat_apo");
    txt_tit = listaNegraCaja("txt_tit");
    txt_dig_tit = listaNegraCaja("txt_dig_tit");
    txt_nom_tit = listaNegraCaja("txt_nom_tit");
    txt_ape_pat_tit = listaNegraCaja("txt_ape_pat_tit");
    txt_ape_mat_tit = listaNegraCaja("txt_ape_mat_tit");
    cb_agno = listaNegraCombo("cb_agno");
    cb_mes = listaNegraCombo("cb_mes");
    txt_glosa = listaNegraCaja("txt_glosa");
    Check_blo = listaNegraNombrado(new QCheckBox(QStringLiteral("Bloqueado")), "Check_blo");
    Check_bl = listaNegraNombrado(new QCheckBox(QStringLiteral("Autorizar")), "Check_bl");
    // The one picker here with a fixed list: a bank can only be one of its items or no selection.
    ICmb_Banco = listaNegraCombo("ICmb_Banco", false);
    txt_nro_cheque = listaNegraCaja("txt_nro_cheque");
    txt_monto = listaNegraCaja("txt_monto");
    txt_telefono = listaNegraCaja("txt_telefono");
    dtp_fecha = listaNegraNombrado(new platform::DateBox, "dtp_fecha");
    dtp_fecha->setCalendarPopup(true);
    dtp_fecha->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    cmd_ingresar_apoderado = listaNegraNombrado(new QPushButton(QStringLiteral("Ingresar")), "cmd_ingresar_apoderado");
    cmd_modificar_apoderado = listaNegraNombrado(new QPushButton(QStringLiteral("Modificar")), "cmd_modificar_apoderado");
    cmd_eliminar_apoderado = listaNegraNombrado(new QPushButton(QStringLiteral("Eliminar")), "cmd_eliminar_apoderado");
    Command1 = listaNegraNombrado(new QPushButton(QStringLiteral("Exportar Excel")), "Command1");
    pgbar = listaNegraNombrado(new QProgressBar, "pgbar");
    pgbar->setValue(0);
    {
        auto* v = new QVBoxLayout(frame_ingreso_apoderado);
        auto* datos = listaNegraPersona(QStringLiteral("Datos del Apoderado"), IC1, txt_rut_apo, txt_dig_apo, txt_nom_apo,
                                        txt_ape_pat_apo, txt_ape_mat_apo);
        auto* titular = listaNegraPersona(QStringLiteral("Datos del titular"), nullptr, txt_tit, txt_dig_tit, txt_nom_tit,
                                          txt_ape_pat_tit, txt_ape_mat_tit);
        auto* detalle = listaNegraMotivo(QStringLiteral("Detalle"), cb_agno, cb_mes, txt_glosa, Check_blo);
        auto* permitir = listaNegraPermiso(QStringLiteral("Permitir matricular con deuda"), Check_bl);
        auto* cheque = new QGroupBox(QStringLiteral("Datos del cheque"));
        auto* c = new QGridLayout(cheque);
        listaNegraFila(c, 0, 0, QStringLiteral("Banco"), ICmb_Banco, 3);
        listaNegraFila(c, 1, 0, QStringLiteral("Nro. Cheque"), txt_nro_cheque);
        listaNegraFila(c, 1, 2, QStringLiteral("Monto"), txt_monto);
        listaNegraFila(c, 2, 0, QStringLiteral("Fecha"), dtp_fecha);
        listaNegraFila(c, 2, 2, QStringLiteral("Telefono"), txt_telefono);
        auto* botones = new QHBoxLayout;
        botones->addWidget(cmd_ingresar_apoderado);
        botones->addWidget(cmd_modificar_apoderado);
        botones->addWidget(cmd_eliminar_apoderado);
        botones->addWidget(Command1);
        auto* arriba = new QHBoxLayout;
        arriba->addWidget(datos);
        arriba->addWidget(titular);
        v->addLayout(arriba);
        auto* medio = new QHBoxLayout;
        medio->addWidget(detalle);
        medio->addWidget(permitir);
        medio->addWidget(cheque);
        v->addLayout(medio);
        v->addLayout(botones);
        v->addWidget(pgbar);
    }

    // A check digit is one character; a RUT's number at most eight digits and its dots.
    for (QLineEdit* c : {txt_dig_alu, txt_dig_titu, txt_dig_apo, txt_dig_tit})
        c->setMaximumWidth(fontMetrics().horizontalAdvance(QStringLiteral("MM")) + 12);
    for (QLineEdit* c : {txt_rut_alu, txt_rut_tit, txt_rut_apo, txt_tit})
        c->setMaximumWidth(fontMetrics().horizontalAdvance(QStringLiteral("00.000.000M")) + 12);
    // The cheque's boxes keep room for what they hold: the window opens with its frames hidden and
    // grows only to the least its controls take, which would squeeze an amount to its last digits.
    txt_monto->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("000.000.000")) + 12);
    for (QLineEdit* c : {txt_nro_cheque, txt_telefono})
        c->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("0000000000")) + 12);

    // This layout gives the frames made without a parent their owner. The four mode frames are
    // stacked, and hiding them is what makes them look like alternatives.
    auto* principal = new QVBoxLayout(this);
    principal->addWidget(frame_opciones);
    principal->addWidget(frame_consulta_alumno);
    principal->addWidget(frame_consulta_apoderado);
    principal->addWidget(frame_ingreso_alumno);
    principal->addWidget(frame_ingreso_apoderado);
    principal->addStretch();

    // Every box takes no more than its column holds (both copies have the same columns); a paste
    // that does not fit is refused, naming the field, and the box keeps what it had.
    platform::Connection& campus = common::mainConnection();
    const QString apoderados = QStringLiteral("fnza_lista_negra_apoderados");
    const QString alumnos = QStringLiteral("fnza_lista_negra_alumnos");
    common::LimitaCajas(apoderados,
                        {{txt_rut, "ci_apo"}, {txt_nombre, "nombre_busqueda"}, {cb_agnoss, "agno"},
                         {txt_nom_apo, "nom_apo"}, {txt_ape_pat_apo, "ape_apo_pat"}, {txt_ape_mat_apo, "ape_apo_mat"},
                         {txt_nom_tit, "nom_tit"}, {txt_ape_pat_tit, "ape_pat_tit"}, {txt_ape_mat_tit, "ape_mat_tit"},
                         {cb_agno, "agno"}, {txt_glosa, "motivo"}, {txt_nro_cheque, "numero_cheque"},
                         {txt_monto, "monto_cheque"}, {txt_telefono, "telefono_cheque"}},
                        campus);
    common::LimitaCajas(alumnos,
                        {{txt_rut_alumno, "ci_alu"}, {txt_nombre_alumno, "nombre_busqueda"},
                         {txt_nom_alu, "nom_alu"}, {txt_ape_pat_alu, "ape_pat_alu"}, {txt_ape_mat_alu, "ape_mat_alu"},
                         {txt_nom_titu, "nom_tit"}, {txt_ape_pat_titu, "ape_pat_tit"}, {txt_ape_mat_titu, "ape_mat_tit"},
                         {cb_agnos, "agno"}, {txt_glosas, "motivo"}},
                        campus);
    // A RUT's number box holds the column less its dash and check digit.
    const auto numeroRut = [&](const QString& tabla, const char* columna) {
        // The column width covers number, dash and check digit, and the last two have a box of
        // their own or none at all. A column of 12 characters would leave 10, just enough for
        // 00.000.000.
        return static_cast<int>(common::AnchoColumna(tabla, QString::fromLatin1(columna), campus).caracteres) - 2;
    };
    common::LimitaCaja(txt_rut_apo, numeroRut(apoderados, "ci_apo"), QStringLiteral("Rut del apoderado"));
    common::LimitaCaja(txt_tit, numeroRut(apoderados, "ci_tit"), QStringLiteral("Rut del titular"));
    common::LimitaCaja(txt_rut_alu, numeroRut(alumnos, "ci_alu"), QStringLiteral("Rut del alumno"));
    common::LimitaCaja(txt_rut_tit, numeroRut(alumnos, "ci_tit"), QStringLiteral("Rut del titular"));
    common::LimitaCaja(txt_dig_apo, 1, QStringLiteral("Dígito verificador del apoderado"));
    common::LimitaCaja(txt_dig_tit, 1, QStringLiteral("Dígito verificador del titular"));
    common::LimitaCaja(txt_dig_alu, 1, QStringLiteral("Dígito verificador del alumno"));
    common::LimitaCaja(txt_dig_titu, 1, QStringLiteral("Dígito verificador del titular"));
    // The longest month name; the consult frame's months are numbers.
    common::LimitaCaja(cb_mes, 10, QStringLiteral("Mes"));
    common::LimitaCaja(cb_mess, 10, QStringLiteral("Mes"));
    common::LimitaCaja(cb_messs, 2, QStringLiteral("Mes"));
    // lineEdit() is null on a fixed list; these pickers were created editable, so it can be used
    // here and in the signal connections below.
    common::LimitaCaja(IC1->lineEdit(), 130, QStringLiteral("Colegio"));
    common::LimitaCaja(IC2->lineEdit(), 130, QStringLiteral("Colegio"));

    // One search helper wraps each consult box. The boolean in the handlers tells students (true)
    // from guardians (false), so that both sides share one implementation.
    busquedaRutAlumno_ = new common::CajaBusqueda(txt_rut_alumno);
    busquedaNombreAlumno_ = new common::CajaBusqueda(txt_nombre_alumno);
    busquedaRut_ = new common::CajaBusqueda(txt_rut);
    busquedaNombre_ = new common::CajaBusqueda(txt_nombre);
    connect(busquedaRutAlumno_, &common::CajaBusqueda::buscar, this, [this](const QString& t) { buscaRuts(true, t); });
    connect(busquedaNombreAlumno_, &common::CajaBusqueda::buscar, this,
            [this](const QString& t) { buscaNombres(true, t); });
    connect(busquedaRut_, &common::CajaBusqueda::buscar, this, [this](const QString& t) { buscaRuts(false, t); });
    connect(busquedaNombre_, &common::CajaBusqueda::buscar, this, [this](const QString& t) { buscaNombres(false, t); });
    // eventFilter notes which consult box the user entered last; without it no box would count as
    // active and the searches would all return at once.
    for (QLineEdit* caja : {txt_rut_alumno, txt_nombre_alumno, txt_rut, txt_nombre})
        caja->installEventFilter(this);
    common::EligeConDobleClic(*lst_nombre_alumno, [this](QListWidgetItem* i) { eligeNombre(true, i); });
    common::EligeConDobleClic(*lst_rut_alumno, [this](QListWidgetItem* i) { eligeRut(true, i); });
    common::EligeConDobleClic(*lst_nombre, [this](QListWidgetItem* i) { eligeNombre(false, i); });
    common::EligeConDobleClic(*lst_rut, [this](QListWidgetItem* i) { eligeRut(false, i); });

    connect(ver_alumno, &QPushButton::clicked, this, &Form_fnza_lista_negra::ver_alumno_Click);
    connect(cmd_ver_apoderado, &QPushButton::clicked, this, &Form_fnza_lista_negra::cmd_ver_apoderado_Click);
    // textChanged also fires when the window itself writes the digit, so both handlers check
    // llenando_ first.
    connect(txt_dig_alu, &QLineEdit::textChanged, this, &Form_fnza_lista_negra::digitoAlumno);
    connect(txt_dig_apo, &QLineEdit::textChanged, this, &Form_fnza_lista_negra::digitoApoderado);
    connect(dtp_fecha, &QDateEdit::dateChanged, this, [this] {
        // A date set while a row is being shown must not count as the user's choice; otherwise a
        // row without a cheque date would be given the one in the box.
        if (!llenando_)
            sinFechaCheque_ = false;
    });
    // activated comes from the user's choice and not from setCurrentIndex, so loading a row keeps
    // the remembered bank and picking one discards it.
    connect(ICmb_Banco, &QComboBox::activated, this, [this] { bancoSinElegir_.reset(); });
    // Pairs each campus picker with the key kept for it. Picking an item or typing in the box
    // drops the kept key, and textEdited ignores text written by code. The handlers hold pointers
    // to members, which live as long as the window.
    for (auto [picker, sinElegir] : {std::pair{IC1, &colegioApoderadoSinElegir_}, std::pair{IC2, &colegioAlumnoSinElegir_}}) {
        connect(picker, &QComboBox::activated, this, [sinElegir] { sinElegir->reset(); });
        connect(picker->lineEdit(), &QLineEdit::textEdited, this, [sinElegir] { sinElegir->reset(); });
    }
    connect(cmd_limpiar, &QPushButton::clicked, this, [this] {
        LimpiaFormulario();
        desmarcaOpciones();
    });
    connect(cmd_salir, &QPushButton::clicked, this, [this] {
        // Inside an MDI area the enclosing subwindow is closed, since closing just this widget
        // would leave its frame behind.
        if (QWidget* marco = parentWidget(); marco && marco->inherits("QMdiSubWindow"))
            marco->close();
        else
            close();
    });
    connect(cmd_ingresar_alumno, &QPushButton::clicked, this, &Form_fnza_lista_negra::cmd_ingresar_alumno_Click);
    connect(cmd_modificar_alumno, &QPushButton::clicked, this, &Form_fnza_lista_negra::cmd_modificar_alumno_Click);
    connect(cmd_eliminar_alumno, &QPushButton::clicked, this, &Form_fnza_lista_negra::cmd_eliminar_alumno_Click);
    connect(cmd_ingresar_apoderado, &QPushButton::clicked, this, &Form_fnza_lista_negra::cmd_ingresar_apoderado_Click);
    connect(cmd_modificar_apoderado, &QPushButton::clicked, this, &Form_fnza_lista_negra::cmd_modificar_apoderado_Click);
    connect(cmd_eliminar_apoderado, &QPushButton::clicked, this, &Form_fnza_lista_negra::cmd_eliminar_apoderado_Click);
    // clicked carries a bool, which does not fit the path parameter; the lambda calls the method
    // with its default.
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });

    // Loading: the campuses (shared), the reset, the years and months, the banks (campus).
    common::AtrapaEnVentana(this, [&] {
        // The same campuses go into both pickers, each item with its key as data; listaNegraClave
        // and listaNegraEligeClave work on that data.
        for (const ItemSelector& c : ColegiosListaNegra(*comunes_)) {
            IC1->addItem(c.texto, c.clave);
            IC2->addItem(c.texto, c.clave);
        }
    });
    // Filling an empty combo box selects its first item, so the selection is removed here.
    // LimpiaFormulario does not touch the two campus pickers.
    IC1->setCurrentIndex(-1);
    IC2->setCurrentIndex(-1);
    const QStringList agnos = AgnosListaNegra(common::loginState().AnnoActual.toInt());
    for (QComboBox* c : {cb_agno, cb_agnos, cb_agnoss})
        c->addItems(agnos);
    for (int m = 1; m <= 12; ++m)
        cb_messs->addItem(QString::number(m));
    // A blank last entry lets the user go back to no month after having picked one.
    cb_messs->addItem(QString());
    for (QComboBox* c : {cb_mes, cb_mess})
        for (int m = 1; m <= 12; ++m)
            c->addItem(common::NombreMes(m));
    common::AtrapaEnVentana(this, [&] {
        // An empty answer returns before the picker is cleared, leaving it as it was.
        const std::vector<ItemSelector> bancos = BancosListaNegra(campus);
        if (bancos.empty())
            return;
        ICmb_Banco->clear();
        for (const ItemSelector& b : bancos)
            ICmb_Banco->addItem(b.texto, b.clave);
        // The preselected bank is a position and not a key, so it is used only when the list is
        // long enough to have it: position n needs at least n + 1 banks. A shorter list starts
        // with no selection.
        ICmb_Banco->setCurrentIndex(static_cast<int>(bancos.size()) > kBancoPreseleccionado ? kBancoPreseleccionado : -1);
    });
    // Has to follow the creation of the search helpers, which it writes through. It also undoes
    // the first-item selection that filling the year and month pickers caused, and hides the mode
    // frames.
    LimpiaFormulario();
    desmarcaOpciones();
    // The window opens as small as its choices; each mode's frames need room it did not have.
    common::CreceConSuContenido(this);
}

Form_fnza_lista_negra::~Form_fnza_lista_negra()
{
    // Closing the window closes the shared connection, unless another window opened its own since.
    if (common::ConexionComunes == comunes_)
        common::ConexionComunes.reset();
}

// Remembers the last consult box that was clicked or focused, separately for students and
// guardians. buscaNombres and buscaRuts compare against it, so a search is answered only for the
// box in use.
bool Form_fnza_lista_negra::eventFilter(QObject* objeto, QEvent* evento)
{
    if (evento->type() == QEvent::MouseButtonPress || evento->type() == QEvent::FocusIn) {
        if (objeto == txt_rut_alumno || objeto == txt_nombre_alumno)
            activaAlumno_ = static_cast<QLineEdit*>(objeto);
        else if (objeto == txt_rut || objeto == txt_nombre)
            activaApoderado_ = static_cast<QLineEdit*>(objeto);
    }
    // The event is noted and not consumed; the box still gets its click or focus.
    return QWidget::eventFilter(objeto, evento);
}

// Leaves no mode selected. An exclusive radio button does not let itself be unchecked while it is
// the chosen one, so exclusivity is lifted for the change and restored right after.
void Form_fnza_lista_negra::desmarcaOpciones()
{
    for (QRadioButton* o : Option1) {
        o->setAutoExclusive(false);
        o->setChecked(false);
        o->setAutoExclusive(true);
    }
}

// Starts from the reset, which hides every mode frame and locks the RUT boxes and buttons, and
// then opens just what the mode needs. The radio button stays checked because the reset leaves the
// buttons alone.
void Form_fnza_lista_negra::Option1_Click(int indice)
{
    LimpiaFormulario();
    switch (indice) {
    case 0:
        frame_consulta_alumno->show();
        break;
    case 1:
        frame_consulta_apoderado->show();
        break;
    case 2:
        // An entry mode unlocks the RUT and enables "Ingresar" alone; the change and delete
        // buttons wait for a row loaded with "Ver".
        txt_rut_alu->setReadOnly(false);
        txt_dig_alu->setReadOnly(false);
        cmd_ingresar_alumno->setEnabled(true);
        frame_ingreso_alumno->show();
        break;
    // Index 3, the guardian's entry, is the remaining case.
    default:
        txt_rut_apo->setReadOnly(false);
        txt_dig_apo->setReadOnly(false);
        cmd_ingresar_apoderado->setEnabled(true);
        frame_ingreso_apoderado->show();
        break;
    }
}

// Returns the window to a state with no mode and no loaded row: frames hidden, operation buttons
// disabled, boxes empty, remembered keys forgotten. It does not touch the radio buttons, so
// callers that want them cleared call desmarcaOpciones as well.
void Form_fnza_lista_negra::LimpiaFormulario()
{
    // Clearing the digit boxes and setting the date send change signals; the flag keeps the
    // handlers from running lookups or changing sinFechaCheque_ meanwhile.
    llenando_ = true;
    for (QGroupBox* f : {frame_consulta_alumno, frame_ingreso_alumno, frame_ingreso_apoderado, frame_consulta_apoderado})
        f->hide();
    for (QPushButton* b : {cmd_eliminar_alumno, cmd_modificar_alumno, cmd_ingresar_alumno, cmd_eliminar_apoderado,
                           cmd_modificar_apoderado, cmd_ingresar_apoderado})
        b->setEnabled(false);
    for (common::CajaBusqueda* b : {busquedaRutAlumno_, busquedaNombreAlumno_, busquedaRut_, busquedaNombre_}) {
        // Emptied without starting a search, and unlocked again in case a pick had made the box
        // read-only.
        b->escribeSinBuscar(QString());
        b->caja()->setReadOnly(false);
    }
    // With no active box the searches return at once until the user enters a consult box again.
    activaAlumno_ = activaApoderado_ = nullptr;
    for (QListWidget* l : {lst_rut_alumno, lst_nombre_alumno, lst_rut, lst_nombre}) {
        l->clear();
        l->hide();
    }
    for (QLineEdit* c : {txt_rut_alu, txt_dig_alu, txt_nom_alu, txt_ape_pat_alu, txt_ape_mat_alu, txt_rut_apo, txt_dig_apo,
                         txt_nom_apo, txt_ape_pat_apo, txt_ape_mat_apo, txt_rut_tit, txt_dig_titu, txt_nom_titu,
                         txt_ape_pat_titu, txt_ape_mat_titu, txt_tit, txt_dig_tit, txt_nom_tit, txt_ape_pat_tit,
                         txt_ape_mat_tit, txt_glosa, txt_glosas, txt_nro_cheque, txt_telefono, txt_monto})
        c->clear();
    // The RUT identifies the row, so it stays locked when a row is viewed; only the entry modes in
    // Option1_Click unlock it.
    for (QLineEdit* c : {txt_rut_alu, txt_dig_alu, txt_rut_apo, txt_dig_apo})
        c->setReadOnly(true);
    for (QComboBox* c : {cb_agno, cb_mes, cb_agnos, cb_mess, cb_agnoss, cb_messs}) {
        // These pickers are editable, so both the selected item and any text typed over it are
        // removed.
        c->setCurrentIndex(-1);
        c->setEditText(QString());
    }
    for (QCheckBox* c : {Check_bl, Check_blo, Check_blos, Check1})
        c->setChecked(false);
    // A new entry starts with today's date and counts it as a real one, hence the flag cleared
    // next to it. Only a loaded row without a date sets that flag.
    dtp_fecha->setDate(QDate::currentDate());
    sinFechaCheque_ = false;
    // A bank or campus key remembered from an earlier row would otherwise be saved with the next
    // one, since cajasApoderado and cajasAlumno prefer it to the picker.
    bancoSinElegir_.reset();
    colegioApoderadoSinElegir_.reset();
    colegioAlumnoSinElegir_.reset();
    // The loaded rows go along with the boxes, so a later change or delete cannot act on a row
    // that is no longer on screen.
    cargaAlumno_ = {};
    cargaApoderado_ = {};
    llenando_ = false;
}

// Fills the name list for one side. Text from a box that is not the active one, or empty text, is
// ignored and the lists stay as they are. The list is shown after a search even with no entries,
// and the RUT list of the same side is hidden so that one pick list is open at a time.
void Form_fnza_lista_negra::buscaNombres(bool alumnos, const QString& texto)
{
    QLineEdit* caja = alumnos ? txt_nombre_alumno : txt_nombre;
    if ((alumnos ? activaAlumno_ : activaApoderado_) != caja || texto.isEmpty())
        return;
    common::AtrapaEnVentana(this, [&] {
        const auto personas =
            BuscaNombresListaNegra(alumnos ? ListaBloqueo::Alumnos : ListaBloqueo::Apoderados, texto, *comunes_);
        QListWidget* nombres = alumnos ? lst_nombre_alumno : lst_nombre;
        nombres->clear();
        for (const PersonaBloqueada& p : personas) {
            // Each entry keeps its own row's RUT: namesakes stay apart.
            auto* item = new QListWidgetItem(p.nombre, nombres);
            // eligeNombre reads the RUT from here, so picking a name needs no further query.
            item->setData(Qt::UserRole, p.rut);
        }
        nombres->show();
        (alumnos ? lst_rut_alumno : lst_rut)->hide();
    });
}

// The counterpart of buscaNombres for RUTs. The entries carry text alone, so eligeRut has to query
// the name of the one picked.
void Form_fnza_lista_negra::buscaRuts(bool alumnos, const QString& texto)
{
    QLineEdit* caja = alumnos ? txt_rut_alumno : txt_rut;
    if ((alumnos ? activaAlumno_ : activaApoderado_) != caja || texto.isEmpty())
        return;
    common::AtrapaEnVentana(this, [&] {
        const QStringList ruts =
            BuscaRutsListaNegra(alumnos ? ListaBloqueo::Alumnos : ListaBloqueo::Apoderados, texto, *comunes_);
        QListWidget* lista = alumnos ? lst_rut_alumno : lst_rut;
        lista->clear();
        lista->addItems(ruts);
        lista->show();
        (alumnos ? lst_nombre_alumno : lst_nombre)->hide();
    });
}

// Puts the picked name and its stored RUT in the two search boxes without starting new searches,
// then closes both lists.
void Form_fnza_lista_negra::eligeNombre(bool alumnos, QListWidgetItem* item)
{
    if (!item)
        return;
    common::CajaBusqueda* nombre = alumnos ? busquedaNombreAlumno_ : busquedaNombre_;
    common::CajaBusqueda* rut = alumnos ? busquedaRutAlumno_ : busquedaRut_;
    nombre->escribeSinBuscar(item->text());
    rut->escribeSinBuscar(item->data(Qt::UserRole).toString());
    (alumnos ? lst_nombre_alumno : lst_nombre)->hide();
    (alumnos ? lst_rut_alumno : lst_rut)->hide();
    // With both halves known the pair is locked, so the RUT and the name cannot drift apart before
    // "Ver"; LimpiaFormulario unlocks them. If either is empty both remain editable.
    if (!nombre->caja()->text().isEmpty() && !rut->caja()->text().isEmpty()) {
        nombre->caja()->setReadOnly(true);
        rut->caja()->setReadOnly(true);
    }
}

// Writes the picked RUT, closes the lists and looks up its name through the shared connection.
void Form_fnza_lista_negra::eligeRut(bool alumnos, QListWidgetItem* item)
{
    if (!item)
        return;
    common::CajaBusqueda* nombre = alumnos ? busquedaNombreAlumno_ : busquedaNombre_;
    common::CajaBusqueda* rut = alumnos ? busquedaRutAlumno_ : busquedaRut_;
    const QString elegido = item->text();
    rut->escribeSinBuscar(elegido);
    (alumnos ? lst_nombre_alumno : lst_nombre)->hide();
    (alumnos ? lst_rut_alumno : lst_rut)->hide();
    common::AtrapaEnVentana(this, [&] {
        // If the lookup fails the name box keeps what it had. The check below looks at the boxes
        // and not at the lookup, so the pair is locked whenever both hold text.
        nombre->escribeSinBuscar(
            NombreListaNegra(alumnos ? ListaBloqueo::Alumnos : ListaBloqueo::Apoderados, elegido, *comunes_));
    });
    if (!nombre->caja()->text().isEmpty() && !rut->caja()->text().isEmpty()) {
        nombre->caja()->setReadOnly(true);
        rut->caja()->setReadOnly(true);
    }
}

// Writes a row into the student's boxes. conColegio is true for a viewed row and false for the
// check-digit lookup, where the campus already chosen for the new entry has to stay.
void Form_fnza_lista_negra::muestraAlumno(const CajasAlumno& c, bool conColegio)
{
    // Writing the digit box below would otherwise call digitoAlumno, which would search and come
    // back here.
    llenando_ = true;
    txt_rut_alu->setText(c.rut);
    txt_dig_alu->setText(c.digito);
    txt_nom_alu->setText(c.nombres);
    txt_ape_pat_alu->setText(c.apellidoPaterno);
    txt_ape_mat_alu->setText(c.apellidoMaterno);
    txt_rut_tit->setText(c.rutTitular);
    txt_dig_titu->setText(c.digitoTitular);
    txt_nom_titu->setText(c.nombresTitular);
    txt_ape_pat_titu->setText(c.apellidoPaternoTitular);
    txt_ape_mat_titu->setText(c.apellidoMaternoTitular);
    listaNegraTexto(cb_mess, c.mes);
    listaNegraTexto(cb_agnos, c.agno);
    txt_glosas->setText(c.motivo);
    Check1->setChecked(c.autorizado);
    Check_blos->setChecked(c.bloqueado);
    if (conColegio) {
        listaNegraEligeClave(IC2, c.colegio);
        // Keeps a campus key that the picker does not hold, so that saving does not lose it. If
        // the row has key 9 and the list ends at 8, findData gives -1, the 9 is kept, and
        // cajasAlumno returns it until the user picks or types a campus.
        colegioAlumnoSinElegir_ = IC2->findData(c.colegio) < 0 ? std::optional(c.colegio) : std::nullopt;
    }
    llenando_ = false;
}

// Writes a row into the guardian's boxes. The two flags are true for a viewed row; the check-digit
// lookup passes false for both, leaving the cheque data and the campus of the entry untouched.
void Form_fnza_lista_negra::muestraApoderado(const CajasApoderado& c, bool conCheque, bool conColegio)
{
    llenando_ = true;
    txt_rut_apo->setText(c.rut);
    txt_dig_apo->setText(c.digito);
    txt_nom_apo->setText(c.nombres);
    txt_ape_pat_apo->setText(c.apellidoPaterno);
    txt_ape_mat_apo->setText(c.apellidoMaterno);
    txt_glosa->setText(c.motivo);
    txt_tit->setText(c.rutTitular);
    txt_dig_tit->setText(c.digitoTitular);
    txt_nom_tit->setText(c.nombresTitular);
    txt_ape_pat_tit->setText(c.apellidoPaternoTitular);
    txt_ape_mat_tit->setText(c.apellidoMaternoTitular);
    listaNegraTexto(cb_mes, c.mes);
    listaNegraTexto(cb_agno, c.agno);
    Check_blo->setChecked(c.bloqueado);
    Check_bl->setChecked(c.autorizado);
    if (conCheque) {
        listaNegraEligeClave(ICmb_Banco, c.banco);
        // A row with no bank, or with one the list lacks, keeps its own value: the picker may
        // still show another bank, and reading it back would change the row without the user
        // having chosen anything.
        if (c.banco.isEmpty() || ICmb_Banco->findData(c.banco) < 0)
            bancoSinElegir_ = c.banco;
        else
            bancoSinElegir_.reset();
        txt_nro_cheque->setText(c.numeroCheque);
        txt_monto->setText(c.monto);
        txt_telefono->setText(c.telefono);
        // A date box cannot be empty, so for a row without a cheque date it goes on showing its
        // previous date, and the flag records that this date is not the row's.
        if (c.fechaCheque.isValid())
            dtp_fecha->setDate(c.fechaCheque);
        sinFechaCheque_ = !c.fechaCheque.isValid();
    }
    if (conColegio) {
        listaNegraEligeClave(IC1, c.colegio);
        colegioApoderadoSinElegir_ = IC1->findData(c.colegio) < 0 ? std::optional(c.colegio) : std::nullopt;
    }
    // Lowered last, once the date and digit boxes have been written and their signals handled.
    llenando_ = false;
}

// Loads the student whose RUT is in the consult box and keeps the whole load in cargaAlumno_,
// which the change and delete operations receive later.
void Form_fnza_lista_negra::ver_alumno_Click()
{
    common::AtrapaEnVentana(this, [&] {
        cargaAlumno_ = VerAlumno(txt_rut_alumno->text(), *comunes_);
        if (cargaAlumno_.mostrada)
            muestraAlumno(CajasDeFila(*cargaAlumno_.mostrada), true);
    });
    // The entry frame opens below the consult frame, which stays visible;
    // cmd_eliminar_alumno_Click still takes the RUT from there.
    frame_ingreso_alumno->show();
    cmd_eliminar_alumno->setEnabled(true);
    cmd_modificar_alumno->setEnabled(true);
}

// The guardian's row is selected by RUT, year and month together, as the consult boxes show them.
// When there is none for that combination the user is told and no box is written.
void Form_fnza_lista_negra::cmd_ver_apoderado_Click()
{
    common::AtrapaEnVentana(this, [&] {
        const VistaApoderado v = VerApoderado(txt_rut->text(), cb_agnoss->currentText(), cb_messs->currentText(), *comunes_);
        cargaApoderado_ = v.carga;
        if (cargaApoderado_.mostrada)
            muestraApoderado(CajasDeFila(*cargaApoderado_.mostrada, true), true, true);
        else
            platform::dialogs().message(
                MessageRequest{QStringLiteral("La busqueda no arrojo resultados para ese mes."), QString(), Icon::Information});
    });
    frame_ingreso_apoderado->show();
    cmd_eliminar_apoderado->setEnabled(true);
    cmd_modificar_apoderado->setEnabled(true);
}

// The check-digit lookup answers what the user types; the window's own writes (a view, the reset)
// would only read again the person it is showing.
void Form_fnza_lista_negra::digitoAlumno()
{
    if (llenando_)
        return;
    common::AtrapaEnVentana(this, [&] {
        // Kept in a local first: with no match the method leaves, and both the typed boxes and the
        // stored load stay unchanged.
        CargaAlumno carga = BuscaAlumnoPorDigito(txt_rut_alu->text(), txt_dig_alu->text(), *comunes_);
        if (!carga.mostrada)
            return;
        muestraAlumno(CajasDeFila(*carga.mostrada), false);
        // Moved only after the row has been shown, since muestraAlumno's argument is read from it.
        cargaAlumno_ = std::move(carga);
    });
}

void Form_fnza_lista_negra::digitoApoderado()
{
    if (llenando_)
        return;
    common::AtrapaEnVentana(this, [&] {
        // The same steps as for the student; the two false flags below keep the cheque and campus
        // already entered.
        CargaApoderado carga = BuscaApoderadoPorDigito(txt_rut_apo->text(), txt_dig_apo->text(), *comunes_);
        if (!carga.mostrada)
            return;
        muestraApoderado(CajasDeFila(*carga.mostrada, false), false, false);
        cargaApoderado_ = std::move(carga);
    });
}

// Gathers the guardian's boxes as they stand, without checking them; the operations receive the
// result and decide. Three values may come from what was remembered at load time instead of from
// the control: the campus, the bank and the cheque date.
CajasApoderado Form_fnza_lista_negra::cajasApoderado() const
{
    CajasApoderado c;
    c.rut = txt_rut_apo->text();
    c.digito = txt_dig_apo->text();
    c.nombres = txt_nom_apo->text();
    c.apellidoPaterno = txt_ape_pat_apo->text();
    c.apellidoMaterno = txt_ape_mat_apo->text();
    // The visible text travels beside the key, so text that matches no campus is still passed on
    // while its key is empty.
    c.textoColegio = IC1->currentText();
    // A row loaded with a campus the picker does not hold keeps it until the user picks one.
    c.colegio = colegioApoderadoSinElegir_ ? *colegioApoderadoSinElegir_ : listaNegraClave(IC1);
    c.rutTitular = txt_tit->text();
    c.digitoTitular = txt_dig_tit->text();
    c.nombresTitular = txt_nom_tit->text();
    c.apellidoPaternoTitular = txt_ape_pat_tit->text();
    c.apellidoMaternoTitular = txt_ape_mat_tit->text();
    c.agno = cb_agno->currentText();
    c.mes = cb_mes->currentText();
    c.motivo = txt_glosa->text();
    c.bloqueado = Check_blo->isChecked();
    c.autorizado = Check_bl->isChecked();
    // A row loaded without a bank the picker holds keeps its own until the user picks one.
    if (bancoSinElegir_)
        c.banco = *bancoSinElegir_;
    else
        c.banco = ICmb_Banco->currentIndex() >= 0 ? ICmb_Banco->currentData().toString() : QString();
    c.numeroCheque = txt_nro_cheque->text();
    c.monto = txt_monto->text();
    c.telefono = txt_telefono->text();
    // A row loaded without a date keeps none until the user picks one.
    c.fechaCheque = sinFechaCheque_ ? QDate() : dtp_fecha->date();
    return c;
}

// The student's counterpart of cajasApoderado, without cheque data.
CajasAlumno Form_fnza_lista_negra::cajasAlumno() const
{
    CajasAlumno c;
    c.rut = txt_rut_alu->text();
    c.digito = txt_dig_alu->text();
    c.nombres = txt_nom_alu->text();
    c.apellidoPaterno = txt_ape_pat_alu->text();
    c.apellidoMaterno = txt_ape_mat_alu->text();
    c.textoColegio = IC2->currentText();
    // A remembered key wins over the picker, which may be showing another campus than the row's.
    c.colegio = colegioAlumnoSinElegir_ ? *colegioAlumnoSinElegir_ : listaNegraClave(IC2);
    c.rutTitular = txt_rut_tit->text();
    c.digitoTitular = txt_dig_titu->text();
    c.nombresTitular = txt_nom_titu->text();
    c.apellidoPaternoTitular = txt_ape_pat_titu->text();
    c.apellidoMaternoTitular = txt_ape_mat_titu->text();
    c.agno = cb_agnos->currentText();
    c.mes = cb_mess->currentText();
    c.motivo = txt_glosas->text();
    c.bloqueado = Check_blos->isChecked();
    c.autorizado = Check1->isChecked();
    return c;
}

// The operation's messages, after its commits; a refusal leaves every box as it was and focuses
// the box it names.
void Form_fnza_lista_negra::opera(const ResultadoListaNegra& r, bool desmarca)
{
    for (const MessageRequest& m : r.mensajes)
        platform::dialogs().message(m);
    // Success resets the whole window, loaded rows included. With desmarca false the mode's radio
    // button stays checked although its frame is now hidden.
    if (r.hecho()) {
        LimpiaFormulario();
        if (desmarca)
            desmarcaOpciones();
        return;
    }
    // Looks the box up by object name among the children; an empty or unknown name leaves the
    // focus alone.
    if (!r.control.isEmpty())
        if (auto* caja = findChild<QWidget*>(r.control))
            caja->setFocus();
}

// Takes both connections, the shared one first and the campus one second, as the other five
// operations do. opera runs inside the guard, so it is skipped when the operation does not return
// a result.
void Form_fnza_lista_negra::cmd_ingresar_alumno_Click()
{
    common::AtrapaEnVentana(this, [&] { opera(InsertaAlumno(cajasAlumno(), *comunes_, common::mainConnection()), true); });
}

// Passes the boxes together with the row as it was loaded, which lets the operation tell what is
// being changed from what it should become.
void Form_fnza_lista_negra::cmd_modificar_alumno_Click()
{
    common::AtrapaEnVentana(this, [&] {
        opera(ModificaAlumno(cajasAlumno(), cargaAlumno_, *comunes_, common::mainConnection()), true);
    });
}

// Deletes by the RUT of the consult frame and the month of the entry frame, plus the loaded row.
// opera must come after these are read, because its reset empties them; as call arguments they are
// evaluated first.
void Form_fnza_lista_negra::cmd_eliminar_alumno_Click()
{
    common::AtrapaEnVentana(this, [&] {
        opera(EliminaAlumno(txt_rut_alumno->text(), cb_mess->currentText(), cargaAlumno_, *comunes_,
                            common::mainConnection()),
              false);
    });
}

void Form_fnza_lista_negra::cmd_ingresar_apoderado_Click()
{
    common::AtrapaEnVentana(this, [&] {
        opera(InsertaApoderado(cajasApoderado(), *comunes_, common::mainConnection()), true);
    });
}

// The guardian's version: boxes and loaded row, then reset with the mode unchecked.
void Form_fnza_lista_negra::cmd_modificar_apoderado_Click()
{
    common::AtrapaEnVentana(this, [&] {
        opera(ModificaApoderado(cajasApoderado(), cargaApoderado_, *comunes_, common::mainConnection()), true);
    });
}

// As for the student, the RUT comes from the consult frame and the month from the entry frame. The
// mode's button stays checked afterwards.
void Form_fnza_lista_negra::cmd_eliminar_apoderado_Click()
{
    common::AtrapaEnVentana(this, [&] {
        opera(EliminaApoderado(txt_rut->text(), cb_mes->currentText(), cargaApoderado_, *comunes_,
                               common::mainConnection()),
              false);
    });
}

// Exports the guardians' list to a workbook. With an empty argument it picks a path and opens the
// file when done; a given path is written to and not opened.
void Form_fnza_lista_negra::Command1_Click(const QString& pedida)
{
    const QString ruta = pedida.isEmpty() ? common::RutaExportacion(QStringLiteral("ListaNegraApoderados")) : pedida;
    pgbar->setValue(0);
    // Set as the last step of the guarded block, so it stays false when the export is cut short
    // and nothing is then opened or announced.
    bool escrita = false;
    common::AtrapaEnVentana(this, [&] {
        const qint64 filas = ExportaListaNegraApoderados(
            ruta,
            [this](qint64 hechas, qint64 total) {
                // One step more than the rows, as the bar always ends one short.
                pgbar->setRange(0, static_cast<int>(total) + 1);
                pgbar->setValue(static_cast<int>(hechas));
            },
            common::mainConnection());
        // Set once more from the returned row count, whatever the last progress report said: 40
        // rows give a range of 0 to 41 with the bar at 40.
        pgbar->setRange(0, static_cast<int>(filas) + 1);
        pgbar->setValue(static_cast<int>(filas));
        escrita = true;
    });
    // The conditions run in order: opening is tried only for a finished file at a path chosen
    // here, and the message with its location appears only if that opening fails.
    if (escrita && pedida.isEmpty() && !common::AbreDocumento(ruta))
        platform::dialogs().message(
            MessageRequest{QStringLiteral("La planilla quedó en ") + ruta, windowTitle(), Icon::Information});
}

}  // namespace kalmeo::finance
