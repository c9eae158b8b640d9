/*
 * Narrows a course down through four dependent boxes: year, teaching type, level and letter. Each
 * load step fills its own box, selects an entry and calls the next step, so one choice refreshes
 * what lies below it. An empty result disables the box and those under it and ends the chain. The
 * click handlers enter the chain at the step after the box the user changed, and curso reads the
 * final selection.
 */
#include "students/enrolment/ui/cascada_curso_ui.h"

#include "common/fecha_servidor.h"
#include "common/lookups.h"
#include "students/admissions/estadisticas.h"
#include "students/admissions/ui/ficha_ui.h"
#include "students/enrolment/alumnos_curso.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>

namespace kalmeo::students {

CascadaCursoUi::CascadaCursoUi(QWidget* parent, const PerfilCascadaCurso& perfil)
    : QGroupBox(QString::fromUtf8(perfil.titulo), parent)
{
    setObjectName(QString::fromLatin1(perfil.marco));
    IC_Agno = crea<QComboBox>(this, "IC_Agno");
    IC_Ensenanza = crea<QComboBox>(this, "IC_Ensenanza");
    IC_Nivel = crea<QComboBox>(this, "IC_Nivel");
    IC_Letra = crea<QComboBox>(this, "IC_Letra");
    Check_Letra = crea<QCheckBox>(this, "Check_Letra", QStringLiteral("Letra"));
    // Must be ticked before the first load below, because CargaNiveles goes on to the letters only
    // while it is.
    Check_Letra->setChecked(true);
    Check_Letra->hide();
    auto* f = new QFormLayout(this);
    f->addRow(QString::fromUtf8(perfil.etiquetaAnno), IC_Agno);
    f->addRow(QString::fromUtf8(perfil.etiquetaEnsenanza), IC_Ensenanza);
    f->addRow(QString::fromUtf8(perfil.etiquetaNivel), IC_Nivel);
    f->addRow(QString::fromUtf8(perfil.etiquetaLetra), IC_Letra);
    // activated fires only on a user's choice, not on setCurrentIndex, so filling the boxes in
    // code does not run these handlers. That is why the load steps call each other directly.
    connect(IC_Agno, &QComboBox::activated, this, [this] { IC_Agno_Click(); });
    connect(IC_Ensenanza, &QComboBox::activated, this, [this] { IC_Ensenanza_Click(); });
    connect(IC_Nivel, &QComboBox::activated, this, [this] { IC_Nivel_Click(); });
    connect(Check_Letra, &QCheckBox::clicked, this, [this] { Check_Letra_Click(); });
    IC_Letra->clear();
    // The first load queries the database during construction, so the main connection must be
    // ready by then.
    Atrapa(this, [&] { CargaAgnos(); });
}

void CascadaCursoUi::CargaAgnos()
{
    platform::Connection& cn = common::mainConnection();
    IC_Agno->clear();
    IC_Agno->addItems(AnnosDesercion(PrimerAnnoEstadisticas(cn), common::FechaServidor(cn)));
    // Selects the last year of the list; with an empty list the index is -1, which means no
    // selection.
    IC_Agno->setCurrentIndex(IC_Agno->count() - 1);
    IC_Ensenanza->setEnabled(true);
    IC_Nivel->setEnabled(false);
    IC_Letra->setEnabled(false);
    CargaEnsenanzas();
}

void CascadaCursoUi::CargaEnsenanzas()
{
    ensenanzas_ = EnsenanzasDesercion(IC_Agno->currentText().trimmed().toInt(), common::mainConnection());
    IC_Ensenanza->clear();
    // The lower boxes are disabled but keep their entries; curso still returns nothing, because
    // the cleared teaching box has index -1.
    if (ensenanzas_.empty()) {
        IC_Ensenanza->setEnabled(false);
        IC_Nivel->setEnabled(false);
        IC_Letra->setEnabled(false);
        return;
    }
    for (const EnsenanzaDesercion& e : ensenanzas_)
        IC_Ensenanza->addItem(e.desEns, e.clave);
    IC_Ensenanza->setCurrentIndex(0);
    IC_Nivel->setEnabled(true);
    IC_Letra->setEnabled(false);
    CargaNiveles();
}

void CascadaCursoUi::CargaNiveles()
{
    const int i = IC_Ensenanza->currentIndex();
    IC_Nivel->clear();
    // The query takes the stored key without its first character, so a four-character key passes
    // its last three. With no teaching type selected the list is empty and no query runs.
    const QStringList niveles =
        i < 0 ? QStringList()
              : NivelesDesercion(IC_Agno->currentText().trimmed().toInt(),
                                 IC_Ensenanza->itemData(i).toString().mid(1), common::mainConnection());
    if (niveles.isEmpty()) {
        IC_Nivel->setEnabled(false);
        IC_Letra->setEnabled(false);
        return;
    }
    IC_Nivel->addItems(niveles);
    IC_Nivel->setCurrentIndex(0);
    if (Check_Letra->isChecked()) {
        IC_Letra->setEnabled(true);
        CargaLetras();
    }
}

void CascadaCursoUi::CargaLetras()
{
    IC_Letra->clear();
    const int i = IC_Ensenanza->currentIndex();
    const QStringList letras =
        i < 0 ? QStringList()
              : LetrasDesercion(IC_Agno->currentText().trimmed().toInt(), IC_Ensenanza->itemData(i).toString().mid(1),
                                IC_Nivel->currentText().trimmed().toInt(), common::mainConnection());
    if (letras.isEmpty()) {
        // setChecked does not emit clicked, so Check_Letra_Click does not run from here.
        Check_Letra->setChecked(false);
        IC_Letra->setEnabled(false);
        return;
    }
    IC_Letra->addItems(letras);
    IC_Letra->setCurrentIndex(0);
}

void CascadaCursoUi::IC_Agno_Click()
{
    // Enabled before loading, because CargaEnsenanzas can only disable this box: after a year
    // without teaching types, it would stay disabled for the next year chosen.
    IC_Ensenanza->setEnabled(true);
    Atrapa(this, [&] { CargaEnsenanzas(); });
}

void CascadaCursoUi::IC_Ensenanza_Click()
{
    IC_Nivel->setEnabled(true);
    Atrapa(this, [&] { CargaNiveles(); });
}

void CascadaCursoUi::IC_Nivel_Click()
{
    // CargaLetras does not enable the box itself, only disables it when there are no letters.
    IC_Letra->setEnabled(true);
    Atrapa(this, [&] { CargaLetras(); });
}

void CascadaCursoUi::Check_Letra_Click()
{
    // The tick has already changed when clicked arrives. A new tick holds only if teaching type
    // and level are both enabled; otherwise it is taken back below.
    if (Check_Letra->isChecked() && IC_Ensenanza->isEnabled() && IC_Nivel->isEnabled()) {
        IC_Letra->setEnabled(true);
        Atrapa(this, [&] { CargaLetras(); });
        return;
    }
    if (Check_Letra->isChecked())
        Check_Letra->setChecked(false);
    IC_Letra->setEnabled(false);
}

std::optional<CursoDesercion> CascadaCursoUi::curso() const
{
    const int i = IC_Ensenanza->currentIndex();
    // Teaching type and level are required, while the letter may be empty and is passed on as it
    // stands.
    if (i < 0 || IC_Nivel->currentText().trimmed().isEmpty())
        return std::nullopt;
    return CursoDesercion{IC_Agno->currentText().trimmed().toInt(), IC_Ensenanza->itemData(i).toString().mid(1),
                          IC_Nivel->currentText().trimmed().toInt(), IC_Letra->currentText()};
}

}  // namespace kalmeo::students
