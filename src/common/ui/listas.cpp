#include "common/ui/listas.h"

#include "common/dinero.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/grid.h"

#include <QComboBox>
#include <QDateTime>
#include <QEvent>
#include <QKeyEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalBlocker>
#include <QVariant>
#include <QStyle>

#include <algorithm>
#include <array>

namespace kalmeo::common {

void AnchoDeEntradas(QComboBox& combo)
{
    combo.setSizeAdjustPolicy(QComboBox::AdjustToContents);
    const auto ajusta = [&combo] { combo.setMinimumWidth(combo.sizeHint().width()); };
    QAbstractItemModel* modelo = combo.model();
    QObject::connect(modelo, &QAbstractItemModel::rowsInserted, &combo, ajusta);
    QObject::connect(modelo, &QAbstractItemModel::rowsRemoved, &combo, ajusta);
    QObject::connect(modelo, &QAbstractItemModel::modelReset, &combo, ajusta);
    QObject::connect(modelo, &QAbstractItemModel::dataChanged, &combo, ajusta);
    ajusta();
}

void LlenaLista(QListWidget& lista, const QStringList& textos)
{
    lista.addItems(textos);
}

void LlenaCombo(QComboBox& combo, const QStringList& textos)
{
    combo.addItems(textos);
}

void LlenaComboCodigos(QComboBox& combo, const std::vector<ItemCodigo>& items, QStringList& codigos)
{
    codigos.clear();
    for (const ItemCodigo& item : items) {
        combo.addItem(item.texto, item.codigo);
        codigos << item.codigo;
    }
}

void LlenaGrilla(platform::FlexGrid& grilla, const QString& titulos, const ArregloGrilla& filas)
{
    grilla.clear();
    const QStringList captions = titulos.split(QLatin1Char(','));
    grilla.setFormatString(captions.join(QLatin1Char('|')));
    // No alignment mark was given: a caption that starts with one is still only text.
    for (int c = 0; c < captions.size(); ++c)
        grilla.setTextMatrix(0, c, captions[c]);
    grilla.setRows(2);
    grilla.setRow(0);
    if (filas.empty())
        return;

    grilla.setRows(static_cast<int>(filas.size()) + 1);
    for (size_t j = 0; j < filas.size(); ++j) {
        const QStringList& fila = filas[j];
        const int mostrados = static_cast<int>(std::min<qsizetype>(captions.size(), fila.size()));
        const int filaGrilla = static_cast<int>(j) + 1;
        for (int i = 0; i < mostrados; ++i)
            grilla.setTextMatrix(filaGrilla, i, fila[i]);
        grilla.setRowData(filaGrilla, fila);
    }
}

namespace {

// How LlenaGrillaRecordset shows each of the fields (by position).
enum class Muestra : char { Texto, Miles, Numero };
std::vector<Muestra> comoSeMuestran(const QStringList& nombres, const OpcionesGrillaRecordset& opciones)
{
    std::vector<Muestra> como(static_cast<size_t>(nombres.size()), Muestra::Texto);
    for (qsizetype i = 0; i < nombres.size(); ++i)
        como[static_cast<size_t>(i)] = opciones.numeradas.contains(nombres[i], Qt::CaseInsensitive) ? Muestra::Numero
                                       : opciones.miles.contains(nombres[i], Qt::CaseInsensitive)   ? Muestra::Miles
                                                                                                     : Muestra::Texto;
    return como;
}

// The text of a field as LlenaGrillaRecordset shows it in the row numbered `numero`.
QString textoDeCampo(const platform::Field& campo, Muestra como, const QString& numero,
                     const OpcionesGrillaRecordset& opciones)
{
    if (como == Muestra::Numero)
        return numero;
    if (campo.isNull())
        return opciones.nuloVacio ? QString() : QStringLiteral("Null");
    if (!opciones.formatoFecha.isEmpty() && campo.kind() == platform::ValueKind::Date) {
        const QDate d = campo.toDate();
        return d.isValid() ? d.toString(opciones.formatoFecha) : QString();
    }
    if (!opciones.formatoFecha.isEmpty() && campo.kind() == platform::ValueKind::DateTime) {
        const QDateTime t = QDateTime::fromString(campo.toString().left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        return t.isValid() ? t.toString(opciones.formatoFecha + QStringLiteral(" HH:mm:ss")) : QString();
    }
    return como == Muestra::Miles ? ConMiles(campo.toString()) : campo.toString();
}

// Amounts stand right-aligned, as in the desk grids, so their thousands line up. A column an earlier
// fill right-aligned for its amounts goes back to the left when the new set shows no amount there; an
// alignment the window gave a column itself stays.
const char* const kColumnasMiles = "kalmeoColumnasMiles";
void alineaMiles(platform::FlexGrid& grilla, const std::vector<Muestra>& como)
{
    const Qt::Alignment derecha = Qt::AlignRight | Qt::AlignVCenter;
    const Qt::Alignment izquierda = Qt::AlignLeft | Qt::AlignVCenter;
    QList<int> antes;
    for (const QVariant& c : grilla.property(kColumnasMiles).toList())
        antes << c.toInt();
    QVariantList ahora;
    for (int c = 1; c < grilla.cols(); ++c) {
        const size_t i = static_cast<size_t>(c - 1);
        if (i < como.size() && como[i] == Muestra::Miles) {
            if (grilla.colAlignment(c) != derecha)
                grilla.setColAlignment(c, derecha);
            ahora << c;
        } else if (antes.contains(c) && grilla.colAlignment(c) == derecha) {
            grilla.setColAlignment(c, izquierda);
        }
    }
    grilla.setProperty(kColumnasMiles, ahora);
}

void anexaGrillaRecordset(platform::FlexGrid& grilla, const platform::RecordSet& filas,
                          const OpcionesGrillaRecordset& opciones)
{
    const int registros = static_cast<int>(filas.recordCount());
    if (registros == 0)
        return;
    const int primera = grilla.rows();
    const int campos = std::min(filas.columnCount(), grilla.cols() - 1);
    const std::vector<Muestra> como = comoSeMuestran(grilla.rowData(0).toStringList(), opciones);
    QString numero;
    grilla.fillRows(primera, registros, [&](int r, int c) {
        if (c == 0)
            return numero = QString::number(primera + r);
        if (c > campos)
            return QString();
        const size_t i = static_cast<size_t>(c - 1);
        return textoDeCampo(filas.at(r, c - 1), i < como.size() ? como[i] : Muestra::Texto, numero, opciones);
    });
    if (opciones.avance)
        for (int r = 1; r <= registros; ++r)
            opciones.avance(r, registros);
}

}  // namespace

void LlenaGrillaRecordset(platform::FlexGrid& grilla, const platform::RecordSet& filas,
                          const OpcionesGrillaRecordset& opciones)
{
    using platform::FlexGrid;
    if (opciones.anexar && grilla.fixedRows() > 0 && grilla.fixedCols() > 0) {
        anexaGrillaRecordset(grilla, filas, opciones);
        return;
    }
    if (opciones.estructura) {
        grilla.setFixedRows(0);
        grilla.setFixedCols(0);
        for (int c = 0; c < grilla.cols(); ++c)
            grilla.setMergeCol(c, false);
        grilla.setRows(0);
        grilla.setCols(0);
        grilla.setRows(2);
        grilla.setCols(2);
        grilla.setFixedRows(1);
    }
    // The rows that go are dropped rather than emptied first.
    grilla.setRows(2);
    grilla.clear();
    if (filas.isEmpty()) {
        grilla.setFixedCols(0);
        grilla.setCols(2);
        alineaMiles(grilla, {});
        return;
    }

    const int campos = filas.columnCount();
    const int registros = static_cast<int>(filas.recordCount());
    grilla.setCols(2);
    grilla.setCols(campos + 1);
    // A grid that shows a listing already (a search run again) has its heading row and "Nº"
    // column: set again, they would only have the view start over.
    if (grilla.fixedRows() != 1)
        grilla.setFixedRows(1);
    if (grilla.fixedCols() != 1)
        grilla.setFixedCols(1);

    const QFontMetrics medida(grilla.font());
    const int dpi = grilla.logicalDpiX();
    // Shaping every cell's text costs far more than filling the grid: a text's width is taken as
    // its characters' advances added up (each character measured once), which kerning narrows
    // rather than widens for the Latin letters these lists hold; the widest text of each column is
    // then measured whole as well. Other scripts are measured whole, text by text.
    std::array<int, 0x300> avance;
    avance.fill(-1);
    auto ancho = [&](const QString& texto) {
        int suma = 0;
        for (const QChar c : texto) {
            const char16_t u = c.unicode();
            if (u >= avance.size())
                return medida.horizontalAdvance(texto);
            int& a = avance[u];
            if (a < 0)
                a = medida.horizontalAdvance(c);
            suma += a;
        }
        return suma;
    };
    // Widths in pixels as they grow, and the text that gave each.
    std::vector<int> anchos(static_cast<size_t>(campos) + 1, 0);
    std::vector<QString> masAnchos(static_cast<size_t>(campos) + 1);
    auto ensancha = [&](int col, const QString& texto) {
        const int w = ancho(texto);
        if (w > anchos[static_cast<size_t>(col)]) {
            anchos[static_cast<size_t>(col)] = w;
            masAnchos[static_cast<size_t>(col)] = texto;
        }
    };

    QStringList nombres;
    for (int i = 0; i < campos; ++i)
        nombres << filas.columnName(i);
    {
        // The headings are told to the view with the rows, below.
        const QSignalBlocker sinAvisos(grilla.model());
        grilla.setTextMatrix(0, 0, QStringLiteral("Nº"));
        ensancha(0, QStringLiteral("Nº"));
        for (int i = 0; i < campos; ++i) {
            const QString& nombre = nombres[i];
            const QString titulo = opciones.titulo ? opciones.titulo(nombre) : nombre.toUpper();
            grilla.setTextMatrix(0, i + 1, titulo);
            ensancha(i + 1, titulo);
        }
    }
    grilla.setRowData(0, nombres);
    const std::vector<Muestra> como = comoSeMuestran(nombres, opciones);
    // Every row in one change of the grid rather than cell by cell.
    QString numero;
    grilla.fillRows(1, registros, [&](int r, int c) {
        // A row's cells are asked for from its first column on.
        if (c == 0)
            numero = QString::number(r + 1);
        QString texto = c == 0 ? numero : textoDeCampo(filas.at(r, c - 1), como[static_cast<size_t>(c - 1)], numero, opciones);
        ensancha(c, texto);
        if (c == campos && opciones.avance)
            opciones.avance(r + 1, registros);
        return texto;
    });
    // Room for the cell's margins and the text's fractional width: the advance of an "M" (a bare
    // 100 twips cut "Devuelto" to "Devue…") and the focus frame's margin on each side, without
    // which the widest text would end in "…".
    const int margen = medida.horizontalAdvance(QLatin1Char('M')) +
                       2 * (grilla.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &grilla) + 1);
    std::vector<int> twips(static_cast<size_t>(campos) + 1);
    for (int c = 0; c <= campos; ++c) {
        const int pixeles = std::max(anchos[static_cast<size_t>(c)],
                                     medida.horizontalAdvance(masAnchos[static_cast<size_t>(c)]));
        twips[static_cast<size_t>(c)] = c == 0 && !opciones.numerar ? 0 : FlexGrid::pixelsToTwips(pixeles + margen, dpi);
    }
    grilla.setColWidths(twips);
    alineaMiles(grilla, como);
}

int AnchoParaVerColumna(const platform::FlexGrid& grilla, int col)
{
    int pixeles = 0;
    for (int f = 0; f < grilla.rows(); ++f) {
        const QFontMetrics letra(f < grilla.fixedRows() ? grilla.horizontalHeader()->font() : grilla.font());
        pixeles = std::max(pixeles, letra.horizontalAdvance(grilla.textMatrix(f, col)));
    }
    const int margen = QFontMetrics(grilla.font()).horizontalAdvance(QLatin1Char('M')) +
                       2 * (grilla.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &grilla) + 1);
    return platform::FlexGrid::pixelsToTwips(pixeles + margen, grilla.logicalDpiX());
}

QString CampoGrillaRecordset(const platform::FlexGrid& grilla, int columna)
{
    if (grilla.rows() < 1)
        return {};
    return grilla.rowData(0).toStringList().value(columna - 1);
}

QString ArrGrilla(const platform::FlexGrid& grilla, int fila, int campo)
{
    if (fila < 0 || fila >= grilla.rows())
        return {};
    return grilla.rowData(fila).toStringList().value(campo - 1);
}

bool ExisteEnLista(const QListWidget& lista, const QString& texto)
{
    return IndiceEnLista(lista, texto) >= 0;
}

int IndiceEnLista(const QListWidget& lista, const QString& texto)
{
    for (int i = 0; i < lista.count(); ++i)
        if (lista.item(i)->text().toUpper() == texto.toUpper())
            return i;
    return -1;
}

int IndiceEnCombo(const QComboBox& combo, const QString& texto)
{
    for (int i = 0; i < combo.count(); ++i)
        if (combo.itemText(i).toUpper() == texto.toUpper())
            return i;
    return -1;
}

void AvisaYSelecciona(QLineEdit& caja, const QString& mensaje)
{
    platform::msgBox(mensaje);
    caja.setEnabled(true);
    caja.setFocus();
    caja.selectAll();
}

namespace {

class EnterEligeEnLista final : public QObject {
public:
    EnterEligeEnLista(QListWidget& lista, std::function<void(QListWidgetItem*)> elige)
        : QObject(&lista), lista_(lista), elige_(std::move(elige))
    {
        lista.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        if (objeto == &lista_ && evento->type() == QEvent::KeyPress) {
            const int tecla = static_cast<QKeyEvent*>(evento)->key();
            if ((tecla == Qt::Key_Return || tecla == Qt::Key_Enter) && lista_.currentItem()) {
                elige_(lista_.currentItem());
                return true;
            }
        }
        return QObject::eventFilter(objeto, evento);
    }

private:
    QListWidget& lista_;
    std::function<void(QListWidgetItem*)> elige_;
};

}  // namespace

void EligeConDobleClic(QListWidget& lista, std::function<void(QListWidgetItem*)> elige)
{
    QObject::connect(&lista, &QListWidget::itemDoubleClicked, &lista, elige);
    new EnterEligeEnLista(lista, std::move(elige));
}

}  // namespace kalmeo::common
