/*
 * Fills and reads the code combos of the admission windows, cleans typed text, reports failures
 * and builds a common window foot. EntradaRut ties two boxes it does not own into one RUT: its
 * event filter turns Enter and focus changes into enterEnCuerpo, saleDeCuerpo and saleDeDigito,
 * and confirmado is emitted only by the last of these. The text rules hang on textEdited, so text
 * set by code goes past them. AbreRenuncia hands its data over through the shared
 * pedidoRenuncia().
 */
#include "students/admissions/ui/ficha_ui.h"

#include "common/ui/anchos.h"
#include "common/ui/avisos.h"
#include "common/ui/window_opener.h"
#include "platform/ui/dialogs.h"
#include "students/admissions/ficha.h"
#include "students/admissions/renuncias.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>

namespace kalmeo::students {

// Appends without clearing, so a second call on the same combo adds to what is there.
void CargaCombo(QComboBox& combo, const std::vector<common::ItemCodigo>& items)
{
    for (const common::ItemCodigo& item : items)
        combo.addItem(item.texto, item.codigo);
}

// Numbers are compared by value, so "01" finds an item coded "1"; a code that is not a number
// needs the exact text. An empty combo ends at -1.
void SeleccionaCodigo(QComboBox& combo, const QString& codigo)
{
    bool numero = false;
    const qint64 buscado = codigo.trimmed().toLongLong(&numero);
    for (int i = 0; i < combo.count(); ++i) {
        const QString dato = combo.itemData(i).toString();
        bool datoNumero = false;
        const qint64 valor = dato.trimmed().toLongLong(&datoNumero);
        if ((numero && datoNumero && valor == buscado) || (!numero && dato == codigo)) {
            combo.setCurrentIndex(i);
            return;
        }
    }
    combo.setCurrentIndex(combo.count() > 0 ? 0 : -1);
}

// The exact search runs first, so where two items differ only in case the one written as asked is
// chosen.
void SeleccionaTexto(QComboBox& combo, const QString& texto)
{
    int i = combo.findText(texto, Qt::MatchExactly | Qt::MatchCaseSensitive);
    // Code tables keep their texts in capitals ("MADRE") where the windows name them "Madre".
    if (i < 0)
        i = combo.findText(texto, Qt::MatchFixedString);
    combo.setCurrentIndex(i >= 0 ? i : (combo.count() > 0 ? 0 : -1));
}

QString CodigoElegido(const QComboBox& combo)
{
    return combo.currentIndex() >= 0 ? combo.currentData().toString() : QString();
}

// Both work on the box's text as it stands, not on the signal's copy: a box can be both upper case
// and filtered, and each must see what the other left.
void Mayusculas(QLineEdit* caja)
{
    QObject::connect(caja, &QLineEdit::textEdited, caja, [caja] {
        const QString texto = caja->text();
        const QString mayusculas = texto.toUpper();
        if (mayusculas != texto) {
            const int cursor = caja->cursorPosition();
            caja->setText(mayusculas);
            // setText leaves the cursor at the end; putting it back lets the user go on typing in
            // the middle of the text.
            caja->setCursorPosition(cursor);
        }
    });
}

void FiltraTeclas(QLineEdit* caja, std::function<bool(QChar)> acepta)
{
    QObject::connect(caja, &QLineEdit::textEdited, caja, [caja, acepta] {
        const QString texto = caja->text();
        QString filtrado;
        for (const QChar c : texto)
            if (acepta(c))
                filtrado += c;
        if (filtrado != texto) {
            // Removed characters shorten the text: "12a" with the cursor at 3 becomes "12" with
            // the cursor at 2.
            const int cursor = std::min<int>(caja->cursorPosition(), filtrado.size());
            caja->setText(filtrado);
            caja->setCursorPosition(cursor);
        }
    });
}

void MuestraFalla(QWidget* ventana, const FallaValidacion& falla)
{
    for (const platform::MessageRequest& m : falla.mensajes)
        platform::dialogs().message(m);
    if (!falla.control.isEmpty())
        if (auto* control = ventana->findChild<QWidget*>(falla.control))
            control->setFocus();
}

// DbError is caught ahead of std::exception to get its own report. Steps that trabajo finished
// before the throw are not undone here.
void Atrapa(QWidget* ventana, const std::function<void()>& trabajo)
{
    try {
        trabajo();
    } catch (const platform::DbError& e) {
        common::AvisaErrorBD(e, ventana->objectName());
    } catch (const std::exception& e) {
        common::AvisaError(QString::fromLocal8Bit(e.what()), ventana->objectName(), QStringLiteral("Error"));
    }
}

void ReservaLugar(QWidget* control)
{
    QSizePolicy politica = control->sizePolicy();
    politica.setRetainSizeWhenHidden(true);
    control->setSizePolicy(politica);
}


// The save button comes back unconnected: the caller gives it its work. Call this once per window,
// since it installs the window's layout.
PieFicha ArmaVentanaFicha(QWidget* ventana, QWidget* panel, const QString& aviso, const QString& guardar,
                          const char* cancelar)
{
    const PieFicha pie{crea<QPushButton>(ventana, "Command1", guardar),
                       crea<QPushButton>(ventana, cancelar, QStringLiteral("&Cancelar"))};
    auto* botones = new QHBoxLayout;
    if (aviso.isEmpty())
        botones->addStretch();
    else
        botones->addWidget(new QLabel(aviso, ventana));
    botones->addWidget(pie.guardar);
    botones->addWidget(pie.cancelar);
    auto* todo = new QVBoxLayout(ventana);
    todo->addWidget(panel);
    todo->addLayout(botones);
    QObject::connect(pie.cancelar, &QPushButton::clicked, ventana, &QWidget::close);
    return pie;
}

void AbreRenuncia(const QString& run, const QString& etapa)
{
    // The request is stored before the window opens, so that it is there to be read from the
    // start.
    pedidoRenuncia() = {run, etapa};
    common::openWindow(QStringLiteral("Form_NFicha_Rechazar"));
}

EntradaRut::EntradaRut(QLineEdit* cuerpo, QLineEdit* digito, Mensajes mensajes, QObject* padre)
    : QObject(padre), cuerpo_(cuerpo), digito_(digito), mensajes_(std::move(mensajes))
{
    common::LimitaCaja(digito_, 1);
    digito_->setMaximumWidth(digito_->fontMetrics().horizontalAdvance(QStringLiteral("WW")) + 16);
    cuerpo_->setMaximumWidth(cuerpo_->fontMetrics().horizontalAdvance(QStringLiteral("0000000000")) + 16);
    FiltraTeclas(cuerpo_, [](QChar c) { return (c.isDigit() && c.unicode() < 128) || c == QLatin1Char(' '); });
    // Slots run in the order they were connected: a typed k is already K when the filter below,
    // which takes only the capital, sees it.
    Mayusculas(digito_);
    FiltraTeclas(digito_, [](QChar c) {
        return (c.isDigit() && c.unicode() < 128) || c == QLatin1Char('K') || c == QLatin1Char(' ');
    });
    cuerpo_->installEventFilter(this);
    digito_->installEventFilter(this);
}

QString EntradaRut::rut() const
{
    return ArmaRut(cuerpo_->text(), digito_->text());
}

void EntradaRut::limpia()
{
    cuerpo_->clear();
    digito_->clear();
}

// A stored value that SeparaRut cannot split leaves both boxes as they were.
void EntradaRut::carga(const QString& rutGuardado)
{
    if (const auto partes = SeparaRut(rutGuardado)) {
        cuerpo_->setText(partes->cuerpo);
        digito_->setText(partes->digito);
    }
}

void EntradaRut::rechaza(const platform::MessageRequest& mensaje, bool vacia)
{
    platform::dialogs().message(mensaje);
    // Emptying comes before the focus change: moving the focus off the digit box runs
    // saleDeDigito, which stays quiet when both boxes are empty.
    if (vacia)
        limpia();
    cuerpo_->setFocus();
}

void EntradaRut::enterEnCuerpo()
{
    const CuerpoRut r = RellenaCuerpoRut(cuerpo_->text());
    if (r.resultado == CuerpoRut::Rellenado)
        cuerpo_->setText(r.texto);
    else if (r.resultado == CuerpoRut::Invalido)
        rechaza(mensajes_.invalido, true);
}

// With a digit present the pair is checked; with an empty digit box the focus is sent there. A
// matching pair passes without emitting confirmado.
void EntradaRut::saleDeCuerpo()
{
    if (!digito_->text().trimmed().isEmpty() && !DigitoCorrecto(cuerpo_->text(), digito_->text())) {
        rechaza(mensajes_.invalido, true);
        return;
    }
    if (digito_->text().isEmpty() && !cuerpo_->text().trimmed().isEmpty())
        digito_->setFocus();
}

// Two blank boxes may be left freely; one blank box is refused like a wrong digit. When
// vaciaConDigitoErroneo is false the text stays for correction, but leaving the body with the
// digit still wrong empties both.
void EntradaRut::saleDeDigito()
{
    const bool cuerpoVacio = cuerpo_->text().trimmed().isEmpty();
    const bool digitoVacio = digito_->text().trimmed().isEmpty();
    if (cuerpoVacio && digitoVacio)
        return;
    if (!cuerpoVacio && !digitoVacio && DigitoCorrecto(cuerpo_->text(), digito_->text())) {
        emit confirmado(rut());
        return;
    }
    rechaza(mensajes_.digitoErroneo.value_or(mensajes_.invalido), mensajes_.vaciaConDigitoErroneo);
}

bool EntradaRut::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == cuerpo_ && evento->type() == QEvent::KeyPress) {
        const auto* tecla = static_cast<QKeyEvent*>(evento);
        if (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) {
            enterEnCuerpo();
            // The key stops here, so the box does not emit returnPressed.
            return true;
        }
    }
    if (evento->type() == QEvent::FocusOut) {
        // A box left because a message box took the focus is not left by the user.
        const auto razon = static_cast<QFocusEvent*>(evento)->reason();
        if (razon != Qt::PopupFocusReason && razon != Qt::ActiveWindowFocusReason) {
            if (objeto == cuerpo_)
                saleDeCuerpo();
            else if (objeto == digito_)
                saleDeDigito();
        }
    }
    return QObject::eventFilter(objeto, evento);
}

}  // namespace kalmeo::students
