/*
 * Finds a guardian by RUT or by name and replaces the RUT stored for that guardian. Typing in
 * either search box fills its list, and picking an item loads the guardian into both boxes, locks
 * them and opens the box for the new RUT. Command3_Click then validates, checks for conflicts,
 * asks before a merge and makes the change, and Command5_Click returns the form to searching. The
 * locked RUT box is the only record of the old RUT, so it must not change between the pick and the
 * save.
 */
#include "students/records/ui/form_cambio_rut_apo.h"

#include "common/conexion.h"
#include "common/ui/anchos.h"
#include "common/ui/avisos.h"
#include "common/ui/listas.h"
#include "platform/ui/dialogs.h"
#include "students/admissions/ui/ficha_ui.h"
#include "students/records/cambio_rut_apo.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace kalmeo::students {

namespace {

void avisoCambioRut(const QString& texto)
{
    platform::msgBox(texto, platform::Icon::Information);
}

}  // namespace

Form_cambio_rut_apo::Form_cambio_rut_apo(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Form_cambio_rut_apo"));
    setWindowTitle(QStringLiteral("Cambio de Rut Apoderado"));
    txt_RutBusqueda = crea<QLineEdit>(this, "txt_RutBusqueda");
    txt_NombreCompleto = crea<QLineEdit>(this, "txt_NombreCompleto");
    lst_Rut = crea<QListWidget>(this, "lst_Rut");
    lst_Alumnos = crea<QListWidget>(this, "lst_Alumnos");
    txt_rut_cambio = crea<QLineEdit>(this, "txt_rut_cambio");
    // The same nine characters to which muestraElegido cuts a stored RUT; the two must change
    // together.
    common::LimitaCaja(txt_rut_cambio, 9);
    txt_digito_cambio = crea<QLineEdit>(this, "txt_digito_cambio");
    common::LimitaCaja(txt_digito_cambio, 1);
    Command3 = crea<QPushButton>(this, "Command3", QStringLiteral("Cambiar Rut."));
    Command5 = crea<QPushButton>(this, "Command5", QStringLiteral("Limpiar"));
    Command6 = crea<QPushButton>(this, "Command6", QStringLiteral("Salir"));

    // Adding a box to the layout of a group makes the group its parent, so Qt's object tree owns
    // the widgets and nothing is deleted by hand.
    auto* busqueda = new QGroupBox(QStringLiteral("Busqueda del Apoderado"), this);
    auto* gb = new QGridLayout(busqueda);
    gb->addWidget(new QLabel(QStringLiteral("R.u.t."), busqueda), 0, 0);
    gb->addWidget(txt_RutBusqueda, 0, 1);
    gb->addWidget(lst_Rut, 1, 1);
    gb->addWidget(new QLabel(QStringLiteral("Nombre"), busqueda), 2, 0);
    gb->addWidget(txt_NombreCompleto, 2, 1);
    gb->addWidget(lst_Alumnos, 3, 1);
    auto* cambio = new QGroupBox(QStringLiteral("Cambiar Rut. Apoderado"), this);
    auto* hc = new QHBoxLayout(cambio);
    hc->addWidget(txt_rut_cambio);
    hc->addWidget(new QLabel(QStringLiteral("-"), cambio));
    hc->addWidget(txt_digito_cambio);
    hc->addWidget(Command3);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(Command5);
    botones->addWidget(Command6);
    auto* v = new QVBoxLayout(this);
    v->addWidget(busqueda);
    v->addWidget(cambio);
    v->addLayout(botones);

    // textChanged also fires when code sets the text, so the pick handlers below start these
    // searches again and have to hide the lists afterwards.
    connect(txt_RutBusqueda, &QLineEdit::textChanged, this, [this] { txt_RutBusqueda_Change(); });
    connect(txt_NombreCompleto, &QLineEdit::textChanged, this, [this] { txt_NombreCompleto_Change(); });
    common::EligeConDobleClic(*lst_Rut, [this](QListWidgetItem*) { lst_Rut_Click(); });
    common::EligeConDobleClic(*lst_Alumnos, [this](QListWidgetItem*) { lst_Alumnos_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(Command5, &QPushButton::clicked, this, [this] { Command5_Click(); });
    connect(Command6, &QPushButton::clicked, this, [this] { close(); });

    txt_rut_cambio->setReadOnly(true);
    Command5_Click();
}

// An empty box runs no query and leaves the lists as they are, which is why Command5_Click hides
// them itself. Otherwise both lists are hidden before the query, and lst_Rut comes back only if
// something matches.
void Form_cambio_rut_apo::txt_RutBusqueda_Change()
{
    const QString texto = txt_RutBusqueda->text();
    if (texto.isEmpty())
        return;
    lst_Rut->hide();
    lst_Alumnos->hide();
    common::AtrapaEnVentana(this, [&] {
        const QStringList ruts = BuscaRutsApoderado(texto, *common::ConexionBD);
        lst_Rut->clear();
        lst_Rut->addItems(ruts);
        if (!ruts.isEmpty())
            lst_Rut->show();
    });
}

void Form_cambio_rut_apo::txt_NombreCompleto_Change()
{
    const QString texto = txt_NombreCompleto->text();
    if (texto.isEmpty())
        return;
    // The list is refilled on every change of the text and shown only when there are names to
    // choose from.
    common::AtrapaEnVentana(this, [&] {
        const QStringList nombres = BuscaNombresApoderado(texto, *common::ConexionBD);
        lst_Alumnos->clear();
        lst_Alumnos->addItems(nombres);
        if (!nombres.isEmpty())
            lst_Alumnos->show();
    });
}

void Form_cambio_rut_apo::muestraElegido(const QString& rut)
{
    // The stored RUT cut to the box's nine characters, and its last character as the digit.
    txt_rut_cambio->setText(rut.left(9));
    txt_digito_cambio->setText(rut.right(1));
}

// Text in both boxes is taken to mean that a guardian is loaded. If a lookup finds nothing and the
// other box is empty, the search stays open and the new RUT stays read-only. The lists are hidden
// in either case.
void Form_cambio_rut_apo::bloqueaBusqueda()
{
    if (!txt_NombreCompleto->text().isEmpty() && !txt_RutBusqueda->text().isEmpty()) {
        txt_NombreCompleto->setReadOnly(true);
        txt_RutBusqueda->setReadOnly(true);
        txt_rut_cambio->setReadOnly(false);
    }
    lst_Rut->hide();
    lst_Alumnos->hide();
}

void Form_cambio_rut_apo::lst_Rut_Click()
{
    if (!lst_Rut->currentItem())
        return;
    // The text is copied before anything else, because setting the search box runs
    // txt_RutBusqueda_Change, which clears the list and deletes the item.
    const QString rut = lst_Rut->currentItem()->text();
    common::AtrapaEnVentana(this, [&] {
        txt_RutBusqueda->setText(rut);
        // Hidden after setText, since the search it starts may have shown the list again. Setting
        // the name below can likewise show lst_Alumnos, so that list is hidden after the lookup.
        lst_Rut->hide();
        if (const auto apo = LeeApoderadoPorRut(txt_RutBusqueda->text(), *common::ConexionBD)) {
            txt_NombreCompleto->setText(apo->nombreCompleto);
            muestraElegido(apo->rut);
        }
        lst_Alumnos->hide();
        lst_Rut->clear();
        bloqueaBusqueda();
    });
}

void Form_cambio_rut_apo::lst_Alumnos_Click()
{
    if (!lst_Alumnos->currentItem())
        return;
    // Copied first for the same reason: putting the name in its box runs a search that clears
    // lst_Alumnos.
    const QString nombre = lst_Alumnos->currentItem()->text();
    common::AtrapaEnVentana(this, [&] {
        if (const auto apo = LeeApoderadoPorNombre(nombre, *common::ConexionBD)) {
            txt_NombreCompleto->setText(nombre);
            // This starts a search by RUT that can fill and show lst_Rut; the clear below and
            // bloqueaBusqueda undo it.
            txt_RutBusqueda->setText(apo->rut);
            muestraElegido(apo->rut);
        }
        lst_Rut->clear();
        bloqueaBusqueda();
    });
}

void Form_cambio_rut_apo::Command3_Click()
{
    // A value here is the text of the problem; an empty optional lets the change go on.
    if (const auto falla = ValidaRutCambio(txt_rut_cambio->text(), txt_digito_cambio->text())) {
        avisoCambioRut(*falla);
        return;
    }
    // The old RUT comes from the search box, which is read-only once a guardian is loaded, and not
    // from the editable boxes, which by now hold the new one.
    const QString viejo = txt_RutBusqueda->text();
    const QString nuevo = RutNuevoApoderado(txt_rut_cambio->text(), txt_digito_cambio->text());
    common::AtrapaEnVentana(this, [&] {
        auto& cn = *common::ConexionBD;
        // The review comes before any change. The same RUT or months in conflict end the attempt
        // without a question; only a second guardian who holds the new RUT needs the user's
        // consent.
        const RevisionCambioRut revision = RevisaCambioRut(viejo, nuevo, cn);
        ResultadoCambioRut r;
        if (revision.mismoRut) {
            r.fin = ResultadoCambioRut::Fin::MismoRut;
        } else if (!revision.mesesEnConflicto.isEmpty()) {
            r.fin = ResultadoCambioRut::Fin::MesesEnConflicto;
            r.meses = revision.mesesEnConflicto;
        } else {
            // Any answer but Yes leaves the lambda with nothing changed and no notice, and the
            // form keeps what was typed. The names are simplified so that stray blanks do not
            // break up the question.
            if (revision.otro &&
                platform::msgBox(QStringLiteral("El RUT %1 ya pertenece al apoderado %2. Si continúa, ambos quedarán "
                                                "como un solo apoderado con el RUT %1 y los datos de %3, y los datos "
                                                "personales de %2 se perderán. ¿Desea continuar?")
                                     .arg(nuevo, revision.otro->nombreCompleto.simplified(),
                                          txt_NombreCompleto->text().simplified()),
                                 platform::Icon::Question, {}, platform::Buttons::YesNo) != platform::Answer::Yes)
                return;
            // The third argument says whether another guardian holds the new RUT; when it is true,
            // the user has just accepted the merge.
            r = CambiaRutApoderado(viejo, nuevo, revision.otro.has_value(), cn);
        }
        // Only a finished change resets the form. After any other outcome the boxes keep their
        // text for another try. The notice is built from r, so the reset does not affect it.
        if (r.fin == ResultadoCambioRut::Fin::Hecho)
            Command5_Click();
        avisoCambioRut(r.mensaje());
    });
}

// Clearing a box fires its change handler, which returns at once on empty text, so no search runs
// here. The new RUT stays read-only until bloqueaBusqueda opens it for a loaded guardian.
void Form_cambio_rut_apo::Command5_Click()
{
    txt_rut_cambio->clear();
    txt_RutBusqueda->setReadOnly(false);
    txt_NombreCompleto->setReadOnly(false);
    txt_RutBusqueda->clear();
    txt_NombreCompleto->clear();
    lst_Rut->hide();
    lst_Alumnos->hide();
    txt_rut_cambio->setReadOnly(true);
}

}  // namespace kalmeo::students
