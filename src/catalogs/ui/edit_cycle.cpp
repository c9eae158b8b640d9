#include "catalogs/ui/edit_cycle.h"

#include "common/ui/avisos.h"

#include "common/ui/listas.h"
#include "common/lookups.h"
#include "platform/ui/dialogs.h"
#include "platform/values.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>

#include <cmath>

namespace kalmeo::catalogs {

using platform::Connection;
using platform::DbError;
using platform::Params;
using platform::RecordSet;

void aviso(const QString& texto, const QString& titulo)
{
    platform::msgBox(texto, platform::Icon::None, titulo, platform::Buttons::Ok);
}

bool pregunta(const QString& texto)
{
    return platform::msgBox(texto, platform::Icon::Question, {}, platform::Buttons::YesNo) == platform::Answer::Yes;
}

void muestraError(const DbError& error)
{
    common::AvisaErrorBD(error, QStringLiteral("Mantención de Tablas"));
}

// --- Key preview ----------------------------------------------------------------------------------

bool pasaFiltroVentana(QChar c, const QString& extras)
{
    static const QString acentos = QStringLiteral("ÁÉÍÓÚÑ");
    if ((c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('0') && c <= QLatin1Char('9')))
        return true;
    if (acentos.contains(c))
        return true;
    if (c == QLatin1Char('\b') || c == QLatin1Char('\r') || c == QLatin1Char(' ') || c == QLatin1Char('%'))
        return true;
    return extras.contains(c);
}

bool esTeclaNumerica(QChar c)
{
    return c.isDigit() || c == QLatin1Char('\b') || c == QLatin1Char(' ');
}

bool esTeclaDescripcionSimple(QChar c, const QString& textoActual)
{
    if (c == QLatin1Char('%'))
        return textoActual.isEmpty();
    return (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
           c == QLatin1Char('\b') || c == QLatin1Char(' ');
}

qint64 numeroEntero(const QString& texto)
{
    const std::optional<double> n = platform::readNumber(texto);
    if (!n || !std::isfinite(*n))
        return 0;
    return static_cast<qint64>(std::trunc(*n));
}

KeyPreview::KeyPreview(QWidget* root, QString extras, Handler handler)
    : QObject(root), root_(root), extras_(std::move(extras)), handler_(std::move(handler))
{
    qApp->installEventFilter(this);
}

KeyPreview::~KeyPreview()
{
    qApp->removeEventFilter(this);
}

namespace {

// The character a key press types, as the window's key events named it; null for keys that type
// nothing.
QChar caracterDe(const QKeyEvent& e)
{
    switch (e.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return QLatin1Char('\r');
    case Qt::Key_Backspace:
        return QLatin1Char('\b');
    case Qt::Key_Escape:
        return QChar(27);
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Delete:
        return {};
    default:
        break;
    }
    const QString t = e.text();
    if (t.isEmpty() || !t.at(0).isPrint())
        return {};
    return t.at(0);
}

}  // namespace

bool KeyPreview::eventFilter(QObject* watched, QEvent* event)
{
    if (resending_ || event->type() != QEvent::KeyPress || !root_)
        return false;
    auto* target = qobject_cast<QWidget*>(watched);
    if (!target || (target != root_ && !root_->isAncestorOf(target)))
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    const QChar original = caracterDe(*key);
    if (original.isNull())
        return false;
    const QString upper = QString(original).toUpper();
    const QChar c = upper.size() == 1 ? upper.at(0) : original;
    if (!pasaFiltroVentana(c, extras_))
        return true;
    if (handler_ && handler_(target, c))
        return true;
    if (c != original) {
        // The control must see the capital: hand it a key event that types it instead.
        QKeyEvent capital(QEvent::KeyPress, key->key(), key->modifiers(), QString(c), key->isAutoRepeat(),
                          key->count());
        resending_ = true;
        QApplication::sendEvent(target, &capital);
        resending_ = false;
        return true;
    }
    return false;
}

int twips(int valor)
{
    return valor / 15;
}

// --- Table operations -----------------------------------------------------------------------------

bool tieneAsociados(const std::vector<Guard>& guards, const Params& valores, Connection& cn)
{
    for (const Guard& g : guards) {
        QStringList partes;
        Params usados;
        for (int i = 0; i < g.columns.size(); ++i) {
            partes << g.columns.at(i) + QStringLiteral(" = ?");
            usados << valores.value(i);
        }
        if (common::ExisteRegistro(g.table, partes.join(QStringLiteral(" AND ")), usados, cn))
            return true;
    }
    return false;
}

QStringList buscaDescripciones(const QString& tabla, const QString& columna, const QString& orden,
                               const QString& texto, Connection& cn)
{
    const RecordSet rs = cn.query(
        QStringLiteral("SELECT %2 FROM %1 WHERE %2 LIKE ? ORDER BY %3").arg(tabla, columna, orden),
        {texto + QLatin1Char('%')});
    QStringList result;
    for (qsizetype i = 0; i < rs.recordCount(); ++i)
        result << rs.at(i, 0).toString();
    return result;
}

std::optional<RecordSet> leeFila(const QString& tabla, const QString& columna, const QVariant& valor,
                                 const QString& orden, Connection& cn)
{
    QString sql = QStringLiteral("SELECT * FROM %1 WHERE %2 = ?").arg(tabla, columna);
    if (!orden.isEmpty())
        sql += QStringLiteral(" ORDER BY ") + orden;
    RecordSet rs = cn.query(sql + QStringLiteral(" LIMIT 1"), {valor});
    if (rs.isEmpty())
        return std::nullopt;
    rs.moveFirst();
    return rs;
}

qint64 insertaConCodigoLibre(const QString& tabla, const QString& columnaCodigo,
                             const std::function<void(qint64)>& inserta, Connection& cn)
{
    return common::insertaConCodigo<qint64>([&] { return common::CodigoLibre(tabla, columnaCodigo, cn); }, inserta);
}

// --- The cycle --------------------------------------------------------------------------------------

EditCycle::EditCycle(CycleSpec spec, Widgets widgets, Hooks hooks, QObject* parent)
    : QObject(parent), spec_(std::move(spec)), w_(widgets), h_(std::move(hooks))
{
    QObject::connect(w_.search, &QLineEdit::textChanged, this, [this] { buscar(); });
    QObject::connect(w_.list, &QListWidget::itemDoubleClicked, this, [this] { elegir(); });
    QObject::connect(w_.aceptar, &QPushButton::clicked, this, [this] { aceptar(); });
    QObject::connect(w_.eliminar, &QPushButton::clicked, this, [this] { eliminar(); });
    w_.list->installEventFilter(this);
}

void EditCycle::estado(const QString& texto)
{
    if (w_.status)
        w_.status->setText(texto);
}

void EditCycle::focoInicio()
{
    if (h_.focusHome)
        h_.focusHome();
    else
        w_.search->setFocus();
}

void EditCycle::ponTextoSinBuscar(QLineEdit* caja, const QString& texto)
{
    const QSignalBlocker bloqueo(caja);
    caja->setText(texto);
}

void EditCycle::abre()
{
    busquedaActiva_ = 1;
    estado({});
    w_.eliminar->setEnabled(false);
    w_.list->hide();
    if (spec_.codigoLibre && w_.key)
        w_.key->setEnabled(false);
    if (h_.enableLater)
        h_.enableLater(false);
    w_.search->setFocus();
}

void EditCycle::buscar()
{
    if (busquedaActiva_ != 1)
        return;
    try {
        w_.list->clear();
        const QString texto = w_.search->text();
        if (texto.isEmpty()) {
            w_.list->hide();
            if (w_.key) {
                w_.key->clear();
                w_.key->setEnabled(spec_.claveAbiertaAlVaciar);
            }
            return;
        }
        const QStringList filas =
            buscaDescripciones(spec_.table, spec_.descColumn, spec_.searchOrder, texto, common::mainConnection());
        w_.list->hide();
        if (spec_.codigoLibre && w_.key)
            w_.key->clear();
        if (filas.isEmpty()) {
            estado(spec_.textoNuevo);
            if (spec_.estadoNuevoDeshabilitaEliminar)
                w_.eliminar->setEnabled(false);
            return;
        }
        if (spec_.estadoBusquedaLimpia)
            estado({});
        if (w_.key)
            w_.key->setEnabled(false);
        w_.list->addItems(filas);
        w_.list->show();
        w_.list->raise();
    } catch (const DbError& e) {
        muestraError(e);
    }
}

void EditCycle::cargaFila(const RecordSet& rs, const QString& texto, bool habilitaEliminar)
{
    if (w_.key)
        w_.key->setText(rs.field(spec_.keyColumn).toString());
    ponTextoSinBuscar(w_.search, rs.field(spec_.descColumn).toString());
    w_.list->hide();
    estado(texto);
    if (habilitaEliminar)
        w_.eliminar->setEnabled(true);
    busquedaActiva_ = 0;
    registroNuevo_ = 0;
    w_.search->setFocus();
    w_.search->setCursorPosition(w_.search->text().size());
}

void EditCycle::elegir()
{
    QListWidgetItem* item = w_.list->currentItem();
    if (!item)
        return;
    try {
        busquedaActiva_ = 0;
        const QString texto = item->text();
        ponTextoSinBuscar(w_.search, texto);
        const auto fila = leeFila(spec_.table, spec_.descColumn, texto,
                                  spec_.ordenFila.isEmpty() ? spec_.keyColumn : spec_.ordenFila,
                                  common::mainConnection());
        if (!fila)
            return;
        if (h_.fill)
            h_.fill(*fila);
        if (h_.enableLater)
            h_.enableLater(true);
        if (h_.picked)
            h_.picked();
        cargaFila(*fila, spec_.textoEditando, true);
    } catch (const DbError& e) {
        muestraError(e);
    }
}

void EditCycle::focoLista(bool tiene)
{
    w_.aceptar->setEnabled(!tiene);
}

void EditCycle::enterBusqueda()
{
    const QString texto = w_.search->text().trimmed();
    if (texto.isEmpty())
        return;
    const bool listada = busquedaActiva_ == 1 && common::ExisteEnLista(*w_.list, w_.search->text());
    if (!spec_.enterSiempreAcepta && listada)
        return;
    w_.list->hide();
    if (spec_.enterAcepta || spec_.enterSiempreAcepta) {
        aceptar();
        return;
    }
    if (busquedaActiva_ == 1 && w_.key && !spec_.codigoLibre && spec_.enterVaAClave) {
        w_.key->setEnabled(true);
        w_.key->setFocus();
        return;
    }
    if (h_.next)
        h_.next();
}

void EditCycle::enterCodigo()
{
    if (!w_.key)
        return;
    const QString codigo = w_.key->text().trimmed();
    if (codigo.isEmpty())
        return;
    try {
        Connection& cn = common::mainConnection();
        if (!w_.search->text().trimmed().isEmpty()) {
            if (common::ExisteRegistro(spec_.table, spec_.keyColumn + QStringLiteral(" = ?"), {codigo}, cn)) {
                aviso(spec_.textoDuplicado);
                w_.key->setFocus();
                w_.key->selectAll();
            } else if (h_.next) {
                h_.next();
            }
            return;
        }
        const auto fila = leeFila(spec_.table, spec_.keyColumn, codigo, {}, cn);
        busquedaActiva_ = 0;
        if (!fila) {
            estado(spec_.textoNuevo);
            w_.eliminar->setEnabled(false);
            registroNuevo_ = 1;
            w_.search->setFocus();
            return;
        }
        w_.key->setEnabled(false);
        if (h_.enableLater)
            h_.enableLater(true);
        if (h_.fill)
            h_.fill(*fila);
        cargaFila(*fila, spec_.textoEditando, true);
    } catch (const DbError& e) {
        muestraError(e);
    }
}

void EditCycle::reinicia()
{
    busquedaActiva_ = 1;
    {
        const QSignalBlocker bloqueo(w_.search);
        w_.search->clear();
    }
    w_.list->clear();
    w_.list->hide();
    if (w_.key) {
        w_.key->clear();
        w_.key->setEnabled(spec_.claveAbiertaAlVaciar);
    }
    if (h_.clear)
        h_.clear();
    if (h_.enableLater)
        h_.enableLater(false);
    w_.eliminar->setEnabled(false);
}

void EditCycle::guardaNueva(const QString& descripcion)
{
    Connection& cn = common::mainConnection();
    if (spec_.codigoLibre) {
        insertaConCodigoLibre(
            spec_.table, spec_.keyColumn,
            [&](qint64 codigo) {
                if (w_.key)
                    w_.key->setText(QString::number(codigo));
                h_.insert(QString::number(codigo), descripcion);
            },
            cn);
    } else {
        h_.insert(w_.key ? w_.key->text().trimmed() : QString(), descripcion);
    }
}

void EditCycle::aceptar()
{
    const QString descripcionTrim = w_.search->text().trimmed();
    bool vacio = descripcionTrim.isEmpty();
    if (w_.key && !spec_.codigoLibre && w_.key->text().trimmed().isEmpty())
        vacio = true;
    if (h_.requeridos && !h_.requeridos())
        vacio = true;
    if (vacio) {
        aviso(spec_.textoVacios);
        focoInicio();
        return;
    }
    if (h_.verifica && !h_.verifica())
        return;
    try {
        Connection& cn = common::mainConnection();
        if (busquedaActiva_ == 1) {
            const QString buscada = spec_.recortaBusquedaAceptar ? descripcionTrim : w_.search->text();
            const auto fila = leeFila(spec_.table, spec_.descColumn, buscada,
                                       spec_.ordenFila.isEmpty() ? spec_.keyColumn : spec_.ordenFila, cn);
            if (fila) {
                if (spec_.encontradoLlena && h_.fill)
                    h_.fill(*fila);
                cargaFila(*fila, spec_.limpiaEstadoSiempre ? QString() : spec_.textoEncontrado,
                          spec_.encontradoHabilitaEliminar);
                return;
            }
            if (!pregunta(kPreguntaCrear)) {
                w_.search->setFocus();
                w_.search->selectAll();
                return;
            }
            guardaNueva(descripcionTrim);
            aviso(kRegistroAgregado);
            reinicia();
            if (spec_.agregarLimpiaEstado || spec_.limpiaEstadoSiempre)
                estado({});
            focoInicio();
            return;
        }
        if (registroNuevo_ == 1) {
            guardaNueva(descripcionTrim);
            aviso(kRegistroAgregado);
            registroNuevo_ = 0;
        } else {
            const QString codigo = w_.key ? w_.key->text().trimmed() : QString();
            if (spec_.descripcionUnica &&
                common::ExisteRegistro(spec_.table, spec_.descColumn + QStringLiteral(" = ?"), {descripcionTrim}, cn)) {
                aviso(QStringLiteral("Descripción ya existe"));
                w_.search->setFocus();
                w_.search->selectAll();
                return;
            }
            h_.update(codigo, descripcionTrim);
            aviso(kRegistroModificado);
        }
        reinicia();
        if (spec_.guardarMantieneDescripcion)
            ponTextoSinBuscar(w_.search, descripcionTrim);
        estado({});
        focoInicio();
    } catch (const DbError& e) {
        if (e.isDuplicateKey() && !spec_.textoDuplicado.isEmpty()) {
            aviso(spec_.textoDuplicado);
            if (w_.key && w_.key->isEnabled()) {
                w_.key->setFocus();
                w_.key->selectAll();
            }
            return;
        }
        muestraError(e);
    }
}

void EditCycle::eliminar()
{
    const QString codigo = w_.key ? w_.key->text() : QString();
    try {
        Connection& cn = common::mainConnection();
        if (tieneAsociados(spec_.guards, {codigo.trimmed()}, cn)) {
            aviso(kNoEliminar);
        } else if (pregunta(spec_.textoEliminar)) {
            cn.execute(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(spec_.table, spec_.keyColumn),
                       {codigo.trimmed()});
            reinicia();
        }
    } catch (const DbError& e) {
        muestraError(e);
    }
    if (spec_.eliminarLimpiaEstado)
        estado({});
    if (busquedaActiva_ == 1 || spec_.eliminarSiempreDeshabilita)
        w_.eliminar->setEnabled(false);
    focoInicio();
}

bool EditCycle::tecla(QWidget* target, QChar c)
{
    const bool enter = c == QLatin1Char('\r');
    if (target == w_.list) {
        if (enter)
            elegir();
        return enter;
    }
    if (target == w_.search) {
        if (enter) {
            enterBusqueda();
            return true;
        }
        return false;
    }
    if (w_.key && target == w_.key) {
        if (spec_.codigoLibre)
            return true;  // the code is the system's, never typed
        if (enter) {
            enterCodigo();
            return true;
        }
        return h_.keyAllowed ? !h_.keyAllowed(c) : !esTeclaNumerica(c);
    }
    return false;
}

bool EditCycle::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == w_.list) {
        if (event->type() == QEvent::FocusIn)
            focoLista(true);
        else if (event->type() == QEvent::FocusOut)
            focoLista(false);
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace kalmeo::catalogs
