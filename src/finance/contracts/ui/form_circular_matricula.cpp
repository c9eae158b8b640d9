/*
 * Narrows a course down through four dependent lists, year, teaching type, level and letter, and
 * prints its contracts. A fill queries the database with the choices above it, selects the first
 * entry and calls the next fill itself, because `activated` is not emitted for changes made in
 * code. Btn_Ver_Lista_Click then turns the final choice into notices, a report and a workbook.
 * Database errors are reported by atrapa under the name of the step that failed.
 */
#include "finance/contracts/ui/form_circular_matricula.h"

#include "common/conexion.h"
#include "common/ui/avisos.h"
#include "common/ui/documentos.h"
#include "common/ui/grilla_consulta.h"
#include "finance/contracts/contratos_masivos.h"
#include "finance/contracts/ui/informes_contrato.h"
#include "platform/ui/dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QFormLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace kalmeo::finance {

namespace {

// Runs the action and reports a std::exception with its origin, such as
// "Form_circular_matricula.LlenaNiveles". Nested calls report once, under the inner name, and the
// outer action carries on as if the inner one had returned normally.
template <typename F>
void atrapa(const char* origen, F&& accion)
{
    try {
        accion();
    } catch (const std::exception& e) {
        common::AvisaExcepcion(e, QStringLiteral("Form_circular_matricula.") + QLatin1String(origen));
    }
}

// The combo box starts without a parent; it gets one when its row is added to the form layout of
// the group box.
QComboBox* picker(const char* nombre)
{
    auto* c = new QComboBox;
    c->setObjectName(QLatin1String(nombre));
    return c;
}

}  // namespace

Form_circular_matricula::Form_circular_matricula(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Form_circular_matricula"));
    setWindowTitle(QStringLiteral("Contratos Masivos Particulares"));
    auto* marco = new QGroupBox(QStringLiteral("Selección por Curso"), this);
    IC_Agno = picker("IC_Agno");
    IC_Ensenanza = picker("IC_Ensenanza");
    IC_Nivel = picker("IC_Nivel");
    IC_Letra = picker("IC_Letra");
    Check_Letra = new QCheckBox(QStringLiteral("Letra"));
    Check_Letra->setObjectName(QStringLiteral("Check_Letra"));
    Check_Letra->setChecked(true);
    Btn_Ver_Lista = new QPushButton(QStringLiteral("Imprimir"));
    Btn_Ver_Lista->setObjectName(QStringLiteral("Btn_Ver_Lista"));
    auto* f = new QFormLayout(marco);
    f->addRow(QStringLiteral("Año"), IC_Agno);
    f->addRow(QStringLiteral("Enseñanza"), IC_Ensenanza);
    f->addRow(QStringLiteral("Nivel"), IC_Nivel);
    f->addRow(Check_Letra, IC_Letra);
    f->addRow(Btn_Ver_Lista);
    (new QVBoxLayout(this))->addWidget(marco);
    Cr_circular.setConnectionSource([] { return common::conexionInformes(); });

    // LlenaAgnos: up to next year, this year selected.
    const QStringList annos = AnnosMasivos(QDate::currentDate());
    IC_Agno->addItems(annos);
    // The list ends with next year, so this year is the last but one: with five years, 5 - 2 gives
    // index 3.
    IC_Agno->setCurrentIndex(static_cast<int>(annos.size()) - 2);
    LlenaEnsenanzas();
    connect(IC_Agno, &QComboBox::activated, this, [this] {
        // An earlier year without teaching types may have disabled the list. It is enabled before
        // the fill, which disables it again if this year has none either.
        IC_Ensenanza->setEnabled(true);
        LlenaEnsenanzas();
    });
    connect(IC_Ensenanza, &QComboBox::activated, this, [this] {
        IC_Nivel->setEnabled(true);
        LlenaNiveles();
    });
    connect(IC_Nivel, &QComboBox::activated, this, [this] {
        if (Check_Letra->isChecked()) {
            IC_Letra->setEnabled(true);
            LlenaLetras();
        }
    });
    connect(Btn_Ver_Lista, &QPushButton::clicked, this, &Form_circular_matricula::Btn_Ver_Lista_Click);
}

// Starts the cascade: a non-empty result goes on to LlenaNiveles, which in turn may call
// LlenaLetras. Without types for the year, the type and level lists are disabled and the cascade
// stops.
void Form_circular_matricula::LlenaEnsenanzas()
{
    atrapa("LlenaEnsenanzas", [&] {
        IC_Ensenanza->clear();
        const auto tipos = EnsenanzasMasivos(IC_Agno->currentText().toInt(), *common::ConexionBD);
        if (tipos.empty()) {
            IC_Ensenanza->setEnabled(false);
            IC_Nivel->setEnabled(false);
            return;
        }
        // The item data is the code behind a "K", so a code 110 is kept as "K110". Readers of this
        // data must drop the first character with mid(1), as LlenaNiveles, LlenaLetras and
        // Btn_Ver_Lista_Click do.
        for (const auto& [codigo, nombre] : tipos)
            IC_Ensenanza->addItem(nombre, QStringLiteral("K") + codigo);
        IC_Ensenanza->setCurrentIndex(0);
        IC_Nivel->setEnabled(true);
        LlenaNiveles();
    });
}

// Needs the year and teaching type already selected, since both go into the query. An empty result
// disables the level list and leaves the letters unfilled.
void Form_circular_matricula::LlenaNiveles()
{
    atrapa("LlenaNiveles", [&] {
        IC_Nivel->clear();
        const QString codigo = IC_Ensenanza->currentData().toString().mid(1);
        const QStringList niveles = NivelesMasivos(codigo, IC_Agno->currentText().toInt(), *common::ConexionBD);
        if (niveles.isEmpty()) {
            IC_Nivel->setEnabled(false);
            return;
        }
        IC_Nivel->addItems(niveles);
        IC_Nivel->setCurrentIndex(0);
        if (Check_Letra->isChecked()) {
            IC_Letra->setEnabled(true);
            LlenaLetras();
        }
    });
}

void Form_circular_matricula::LlenaLetras()
{
    // With the box unticked the letter list is left as it is, neither cleared nor queried.
    if (!Check_Letra->isChecked())
        return;
    atrapa("LlenaLetras", [&] {
        IC_Letra->clear();
        IC_Letra->addItems(LetrasMasivos(IC_Ensenanza->currentData().toString().mid(1), IC_Agno->currentText().toInt(),
                                         IC_Nivel->currentText(), *common::ConexionBD));
        if (IC_Letra->count() > 0)
            IC_Letra->setCurrentIndex(0);
    });
}

void Form_circular_matricula::Btn_Ver_Lista_Click()
{
    // An empty level would otherwise reach ContratosMasivos as 0, which is what toInt gives for an
    // empty text.
    if (IC_Nivel->currentText().isEmpty() || IC_Letra->currentText().isEmpty()) {
        platform::msgBox(QStringLiteral("Debe elegir el nivel y la letra del curso."), platform::Icon::Information);
        return;
    }
    atrapa("Btn_Ver_Lista_Click", [&] {
        // The braces fill the request by position: year, type name, level, letter, and last the
        // type code without its "K".
        const ResultadoContratosMasivos r = ContratosMasivos(
            {IC_Agno->currentText().toInt(), IC_Ensenanza->currentText(), IC_Nivel->currentText().toInt(), IC_Letra->currentText(),
             IC_Ensenanza->currentData().toString().mid(1)},
            *common::ConexionBD);
        ResultadoContrato muestra;
        muestra.avisos = r.avisos;
        if (r.informe)
            muestra.informes.push_back(*r.informe);
        // Notices are shown even when there is no report. This comes before the check on the
        // count, so a course without contracts still gets its messages but no workbook, and
        // ultimoLibro_ keeps its previous path.
        MuestraResultado(muestra, Cr_circular);
        if (r.contratos == 0)
            return;
        ultimoLibro_ = common::RutaExportacion(QStringLiteral("contratos_masivos"));
        EscribeLibroMasivo(r.filas, ultimoLibro_);
        // The workbook is already written here, so if it can't be opened the user is told where it
        // is.
        if (!common::AbreDocumento(ultimoLibro_))
            platform::msgBox(QStringLiteral("La planilla quedó en ") + ultimoLibro_, platform::Icon::Information);
    });
}

}  // namespace kalmeo::finance
