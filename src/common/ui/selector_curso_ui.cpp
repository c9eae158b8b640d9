/*
 * Shows the course cascade that a SelectorCurso holds in four combo boxes and a check box. A
 * choice in a list goes by index to the core through actua, which then redraws every list from the
 * core and emits cursoCambiado. The widgets are thus a copy of the core's state, and curso() reads
 * the core rather than the boxes.
 */
#include "common/ui/selector_curso_ui.h"

#include "common/ui/avisos.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QFormLayout>
#include <QSignalBlocker>

namespace kalmeo::common {

namespace {

QComboBox* comboSelectorCurso(QWidget* padre, const char* nombre)
{
    auto* c = new QComboBox(padre);
    c->setObjectName(QString::fromLatin1(nombre));
    c->setEditable(false);
    return c;
}

// The list as the core holds it; its items' keys (the teaching types') as item data, the "K"
// before the code dropped when `sinClave`.
void volcaListaSelector(QComboBox* combo, const SelectorCurso::Lista& lista, bool sinClave = false)
{
    // Clearing and refilling moves the current index several times; blocked, the combo box does
    // not report those passing values.
    const QSignalBlocker bloqueo(combo);
    combo->clear();
    // A text without a matching key gets an empty QVariant, so `claves` may be shorter than
    // `textos`. With `sinClave`, mid(1) turns "K110" into "110".
    for (qsizetype i = 0; i < lista.textos.size(); ++i)
        combo->addItem(lista.textos[i], i < lista.claves.size() ? QVariant(sinClave ? lista.claves[i].mid(1) : lista.claves[i])
                                                                : QVariant());
    combo->setCurrentIndex(lista.elegido);
    combo->setEnabled(lista.habilitada);
}

}  // namespace

// selector_ is built from *fuente_, so fuente_ has to stay declared before it in the class, and
// `fuente` must not be null. The same order destroys selector_ first, while its source still
// exists.
SelectorCursoUi::SelectorCursoUi(std::unique_ptr<FuenteSelectorCurso> fuente, PerfilSelectorCursoUi perfil,
                                 QWidget* parent)
    : QGroupBox(perfil.titulo, parent), fuente_(std::move(fuente)), selector_(*fuente_, perfil.textos),
      ensenanzaSinClave_(perfil.ensenanzaSinClave)
{
    setObjectName(perfil.marco);
    IC_Agno = comboSelectorCurso(this, "IC_Agno");
    IC_Ensenanza = comboSelectorCurso(this, "IC_Ensenanza");
    IC_Nivel = comboSelectorCurso(this, "IC_Nivel");
    IC_Letra = comboSelectorCurso(this, "IC_Letra");
    Check_Letra = new QCheckBox(QStringLiteral("Letra"), this);
    Check_Letra->setObjectName(QStringLiteral("Check_Letra"));
    Check_Letra->setChecked(perfil.textos.letraInicial);
    auto* f = new QFormLayout(this);
    f->addRow(perfil.etiquetaAgno, IC_Agno);
    f->addRow(perfil.etiquetaEnsenanza, IC_Ensenanza);
    f->addRow(perfil.etiquetaNivel, IC_Nivel);
    if (perfil.letraVisible) {
        f->addRow(Check_Letra, IC_Letra);
        // Immediate: the tick runs through actua, so the lists are redrawn and cursoCambiado is
        // emitted. Otherwise the core just stores the tick, with no redraw and no signal. Both use
        // clicked, which setChecked in muestra does not emit.
        if (perfil.textos.letraInmediata)
            connect(Check_Letra, &QCheckBox::clicked, this,
                    [this](bool marcado) { actua([&] { selector_.MarcaCheckLetra(marcado); }); });
        else
            connect(Check_Letra, &QCheckBox::clicked, this, [this](bool marcado) { selector_.FijaCheckLetra(marcado); });
    } else {
        Check_Letra->hide();
        f->addRow(perfil.etiquetaLetra, IC_Letra);
        // Hidden, so only the cascade clears it; an unchecked switch holds the letters off.
        connect(Check_Letra, &QCheckBox::toggled, this, [this](bool marcado) {
            if (!marcado)
                IC_Letra->setEnabled(false);
        });
    }
    // activated comes from the user's choice alone, so the setCurrentIndex calls made while
    // redrawing do not start the cascade again.
    connect(IC_Agno, &QComboBox::activated, this, &SelectorCursoUi::IC_Agno_Click);
    connect(IC_Ensenanza, &QComboBox::activated, this, &SelectorCursoUi::IC_Ensenanza_Click);
    connect(IC_Nivel, &QComboBox::activated, this, &SelectorCursoUi::IC_Nivel_Click);
    connect(IC_Letra, &QComboBox::activated, this, &SelectorCursoUi::IC_Letra_Click);
}

SelectorCursoUi::~SelectorCursoUi() = default;

void SelectorCursoUi::Carga(int agnoReloj)
{
    {
        const QSignalBlocker bloqueo(IC_Letra);
        IC_Letra->clear();
        IC_Letra->setEditText(QString());
    }
    actua([&] { selector_.CargaAgnos(agnoReloj); });
}

void SelectorCursoUi::Carga()
{
    Carga(QDate::currentDate().year());
}

void SelectorCursoUi::IC_Agno_Click(int indice)
{
    actua([&] { selector_.EligeAgno(indice); });
}

void SelectorCursoUi::IC_Ensenanza_Click(int indice)
{
    actua([&] { selector_.EligeEnsenanza(indice); });
}

void SelectorCursoUi::IC_Nivel_Click(int indice)
{
    actua([&] { selector_.EligeNivel(indice); });
}

void SelectorCursoUi::IC_Letra_Click(int indice)
{
    actua([&] { selector_.EligeLetra(indice); });
}

CursoSelector SelectorCursoUi::curso() const
{
    return selector_.curso();
}

// The shared path of the load and the choices. The redraw and the signal come after the step, so
// listeners find the lists already matching the core, also where a failed read left it partway.
void SelectorCursoUi::actua(const std::function<void()>& paso)
{
    AtrapaEnVentana(window(), paso);
    muestra();
    emit cursoCambiado();
}

void SelectorCursoUi::muestra()
{
    volcaListaSelector(IC_Agno, selector_.agnos());
    volcaListaSelector(IC_Ensenanza, selector_.ensenanzas(), ensenanzaSinClave_);
    volcaListaSelector(IC_Nivel, selector_.niveles());
    volcaListaSelector(IC_Letra, selector_.letras());
    // Comes after the letters are filled, since that fill sets whether IC_Letra is enabled. With
    // the switch hidden, going from ticked to unticked here fires toggled, which then disables the
    // letters last.
    Check_Letra->setChecked(selector_.checkLetra());
}

}  // namespace kalmeo::common
