/*
 * Measures whether the texts of a window fit the room they are given, and reports each one that
 * doesn't as a Recorte: a name for the widget, and a line with the pixels needed and had.
 * TextosCortados passes labels, buttons, read-only boxes, combo lists and column headings through
 * one Medicion, which gathers the cuts; ColumnasCortadas does the cells, row headings and corner
 * of tables and trees. Both look only at visible widgets, so the window must be shown and laid out
 * first: on a hidden one both lists come back empty. Room and need are worked out from each
 * widget's own style, font and options, so the figures change with the style and fonts in use.
 * Nothing in the window is altered.
 */
#include "testkit/textos_cortados.h"

#include "platform/ui/grid.h"
#include "platform/ui/heading_fit.h"
#include "platform/ui/merging_header.h"

#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTextLayout>
#include <QTreeView>

#include <algorithm>
#include <cmath>

namespace kalmeo::test {

namespace {

// The part of `w`, in its own coordinates, that its window lets show: what holds it cuts it, except
// inside a part that scrolls, which brings all of it into view; empty when nothing of it shows.
QRect parteVisible(const QWidget* w, const QWidget& ventana)
{
    QRect r = w->rect();
    for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
        auto* area = qobject_cast<const QAbstractScrollArea*>(p->parentWidget());
        // The climb ends at a viewport: w keeps what its holders inside the viewport left of it,
        // and the scroll area is then asked about in turn, which also settles areas nested in one
        // another. The viewport's own size must not cut r, or a row further down would count as
        // hidden.
        if (area && area->viewport() == p)
            return parteVisible(area, ventana).isEmpty() ? QRect() : r;
        // The holder's rectangle is brought into w's coordinates before cutting. A label 100 wide
        // at x = 80 in a box 120 wide gets a holder that runs from -80 to 39, which leaves 40
        // pixels of it.
        r &= QRect(w->mapFrom(p, QPoint(0, 0)), p->size());
        if (p == &ventana)
            break;
    }
    return r;
}

// Gives a cut a name that can be found again: the widget's object name or, without one, the
// nearest named ancestor's, then the class and the text. A nameless QLabel "Total" inside "marco"
// becomes "marco/QLabel«Total»"; with no named ancestor the part before the slash is empty.
QString nombreDe(const QWidget* w, const QString& texto)
{
    if (!w->objectName().isEmpty())
        return w->objectName();
    const QWidget* p = w->parentWidget();
    while (p && p->objectName().isEmpty())
        p = p->parentWidget();
    return (p ? p->objectName() : QString()) + QLatin1Char('/') + QString::fromLatin1(w->metaObject()->className()) +
           QStringLiteral("«%1»").arg(texto);
}

// One pass over one window. Each kind of widget has a method that works out the size its text
// needs and the rectangle its style leaves for it; mide compares the two, and anota keeps the
// failures in recortes, in the order they were measured. The window is held by reference, so it
// must outlive the object.
class Medicion {
public:
    explicit Medicion(const QWidget& ventana) : ventana_(ventana) {}

    // A text of `necesita` pixels laid in `sitio` as `alineacion` says: cut when the room, or what
    // of it the window shows, is narrower (or, less a line's descent, lower) than the text.
    void mide(const QWidget* w, const QString& texto, QSize necesita, QRect sitio, Qt::Alignment alineacion,
              const QString& que = {})
    {
        const QRect visible = parteVisible(w, ventana_);
        // The text is placed first and cut afterwards, because the side it overflows on depends on
        // its alignment: a centred text too wide for its room loses pixels at both ends.
        const QRect texto_en = QStyle::alignedRect(w->layoutDirection(), alineacion, necesita, sitio);
        const QRect muestra = texto_en & sitio & visible;
        // The height is allowed to fall short by the font's descent, the strip below the baseline.
        // A text 16 high with a descent of 4 passes with 12 pixels showing and is reported with
        // 11. The width has no such allowance.
        const int holgura = w->fontMetrics().descent();
        if (muestra.width() < necesita.width() || muestra.height() < necesita.height() - holgura)
            anota(w, texto,
                  QStringLiteral("%1«%2» needs %3x%4 px, shows %5x%6")
                          .arg(que, texto)
                          .arg(necesita.width())
                          .arg(necesita.height())
                          .arg(std::max(0, muestra.width()))
                          .arg(std::max(0, muestra.height())));
    }

    void anota(const QWidget* w, const QString& texto, const QString& detalle)
    {
        recortes.push_back({nombreDe(w, texto), QString::fromLatin1(w->metaObject()->className()) + QLatin1Char(' ') + detalle});
    }

    void etiqueta(const QLabel* l)
    {
        // A label that shows a picture, or only blanks, has nothing to measure.
        const QString texto = l->text();
        if (texto.trimmed().isEmpty())
            return;
        const QFontMetrics fm = l->fontMetrics();
        QRect sitio = l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(), -l->margin());
        // With AutoText the label decides by its content, so the same test Qt offers for it is
        // used here. Taken as plain, the tags would be measured as if they were letters.
        const bool rico = l->textFormat() == Qt::RichText ||
                          (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(texto));
        if (l->wordWrap() || rico) {
            // Laid out by Qt's text layout: its own measure of the text, at the label's width.
            const QSize necesita(l->wordWrap() ? l->width() : l->sizeHint().width(),
                                 l->wordWrap() ? l->heightForWidth(l->width()) : l->sizeHint().height());
            // These measures already take in the label's margins, so they are held against its
            // whole rectangle and not against sitio. A wrapped label asks for exactly its own
            // width, so it is reported for its height or for what a holder cuts from it.
            mide(l, texto, necesita, l->rect(), Qt::AlignLeft | Qt::AlignTop);
            return;
        }
        int sangria = l->indent();
        // A negative indent means that Qt picks it: half the width of an "x" when the label has a
        // frame, none otherwise. Without a frame the value stays negative and the two adjustments
        // below do nothing.
        if (sangria < 0 && l->frameWidth() > 0)
            sangria = fm.horizontalAdvance(QLatin1Char('x')) / 2;
        // The indent goes on the side the text starts from, which is the right in a right-to-left
        // layout; this alignment has that already worked out.
        const Qt::Alignment a = QStyle::visualAlignment(l->layoutDirection(), l->alignment());
        if (sangria > 0 && (a & Qt::AlignLeft))
            sitio.setLeft(sitio.left() + sangria);
        if (sangria > 0 && (a & Qt::AlignRight))
            sitio.setRight(sitio.right() - sangria);
        // Only a label with a buddy turns "&" into an underline. Without one the "&" is drawn as a
        // character and takes up room, so it has to be counted.
        const QSize necesita = fm.size(l->buddy() ? Qt::TextShowMnemonic : 0, texto);
        mide(l, texto, necesita, sitio, l->alignment());
    }

    // Serves push buttons, check boxes and radio buttons. The style says what rectangle is left
    // for the contents, and it needs an option filled in as for drawing to say so.
    void boton(const QAbstractButton* b)
    {
        const QString texto = b->text();
        if (texto.isEmpty())
            return;
        QStyleOptionButton opcion;
        opcion.initFrom(b);
        opcion.text = texto;
        opcion.icon = b->icon();
        opcion.iconSize = b->iconSize();
        QSize necesita = b->fontMetrics().size(Qt::TextShowMnemonic, texto);
        // The icon stands beside the text, with 4 pixels between them, so both must fit in the
        // same room.
        if (!b->icon().isNull())
            necesita.rwidth() += b->iconSize().width() + 4;
        if (auto* p = qobject_cast<const QPushButton*>(b)) {
            // A style may keep a border for the default button, so these features can narrow the
            // contents; they must be set before the style is asked.
            if (p->autoDefault())
                opcion.features |= QStyleOptionButton::AutoDefaultButton;
            if (p->isDefault())
                opcion.features |= QStyleOptionButton::DefaultButton;
            if (p->isFlat())
                opcion.features |= QStyleOptionButton::Flat;
            QRect sitio = b->style()->subElementRect(QStyle::SE_PushButtonContents, &opcion, b);
            // The arrow of a button with a menu takes its width from the text's room.
            if (p->menu())
                sitio.setRight(sitio.right() - b->style()->pixelMetric(QStyle::PM_MenuButtonIndicator, &opcion, b));
            mide(b, texto, necesita, sitio, Qt::AlignCenter);
            return;
        }
        const bool radio = qobject_cast<const QRadioButton*>(b);
        const QRect sitio = b->style()->subElementRect(radio ? QStyle::SE_RadioButtonContents : QStyle::SE_CheckBoxContents,
                                                       &opcion, b);
        const QRect indicador = b->style()->subElementRect(
                radio ? QStyle::SE_RadioButtonIndicator : QStyle::SE_CheckBoxIndicator, &opcion, b);
        // A box or circle pushed partly out of view is a cut of its own, reported even when the
        // text beside it fits. One button can therefore give two entries.
        if ((indicador & parteVisible(b, ventana_)).width() < indicador.width())
            anota(b, texto, QStringLiteral("«%1» its box cut").arg(texto));
        mide(b, texto, necesita, sitio, Qt::AlignLeft | Qt::AlignVCenter);
    }

    void caja(const QLineEdit* e)
    {
        const QString texto = e->displayText();
        // Only read-only boxes are judged: in one that takes typing, the user can move through the
        // text. A box that masks its text has nothing to read whole.
        if (!e->isReadOnly() || texto.isEmpty() || e->echoMode() != QLineEdit::Normal)
            return;
        QStyleOptionFrame opcion;
        opcion.initFrom(e);
        opcion.rect = e->contentsRect();
        opcion.lineWidth = e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opcion, e) : 0;
        opcion.state |= QStyle::State_Sunken | QStyle::State_ReadOnly;
        // Qt keeps two pixels each side between the box's contents and its text.
        const QRect sitio = e->style()
                                    ->subElementRect(QStyle::SE_LineEditContents, &opcion, e)
                                    .marginsRemoved(e->textMargins())
                                    .adjusted(2, 0, -2, 0);
        const QFontMetrics fm = e->fontMetrics();
        mide(e, texto, QSize(fm.horizontalAdvance(texto), fm.height()), sitio,
             (e->alignment() & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter);
    }

    // Measures the widest entry and not the one selected, so a list whose current entry fits is
    // still reported when another would be cut once chosen. Only that widest entry is named.
    void lista(const QComboBox* c)
    {
        QString larga;
        int ancho = 0;
        bool iconos = false;
        const QFontMetrics fm = c->fontMetrics();
        for (int i = 0; i < c->count(); ++i) {
            const int a = fm.horizontalAdvance(c->itemText(i));
            iconos = iconos || !c->itemIcon(i).isNull();
            if (a > ancho) {
                ancho = a;
                larga = c->itemText(i);
            }
        }
        if (larga.isEmpty())
            return;
        // One entry with an icon is enough to add the icon's room to the widest text, even if the
        // widest entry has none.
        if (iconos)
            ancho += c->iconSize().width() + 4;
        QStyleOptionComboBox opcion;
        opcion.initFrom(c);
        opcion.editable = c->isEditable();
        opcion.frame = c->hasFrame();
        opcion.subControls = QStyle::SC_All;
        opcion.currentText = c->currentText();
        // The entry is drawn a pixel in from each side of the field; typed in, two more, as in a box.
        const int margen = c->isEditable() ? 2 + 1 : 1;
        const QRect sitio = c->style()
                                    ->subControlRect(QStyle::CC_ComboBox, &opcion, QStyle::SC_ComboBoxEditField, c)
                                    .adjusted(margen, 0, -margen, 0);
        // The height of 0 leaves the width alone to decide.
        mide(c, larga, QSize(ancho, 0), sitio, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("entry "));
    }

    // A heading of `ancho` pixels over a column (or a group of them): its text, margins and, on the
    // column the grid is sorted by, the arrow.
    void encabezado(const QHeaderView* h, int seccion, const QString& texto, int ancho)
    {
        // A hidden column comes here with a width of 0 and has no heading to cut.
        if (texto.trimmed().isEmpty() || ancho <= 0)
            return;
        QStyleOptionHeader opcion;
        opcion.initFrom(h);
        opcion.orientation = Qt::Horizontal;
        opcion.section = seccion;
        // Qt places each line by the heading's alignment, its blanks too: those on the side it
        // starts from take no room, those on the other push its text out of the heading.
        const Qt::Alignment alineacion = platform::headingAlignment(*h, seccion);
        QStringList lineas;
        for (const QString& l : texto.split(QLatin1Char('\n')))
            lineas << platform::headingLineShown(l, alineacion);
        opcion.text = lineas.join(QLatin1Char('\n'));
        // A heading over selected cells is drawn in bold.
        QFont letra = h->font();
        // Bold letters are usually wider, so a heading that fits only until a cell under it is
        // selected counts as cut.
        letra.setBold(h->highlightSections());
        opcion.fontMetrics = QFontMetrics(letra);
        const QVariant icono = h->model()->headerData(seccion, Qt::Horizontal, Qt::DecorationRole);
        if (icono.canConvert<QIcon>())
            opcion.icon = icono.value<QIcon>();
        if (h->isSortIndicatorShown() && h->sortIndicatorSection() == seccion)
            opcion.sortIndicator = QStyleOptionHeader::SortDown;
        // The style adds its margins and, where the option has one, the sort arrow to the text's
        // width. The need is compared with the section's full width and not with the visible part,
        // since headings scroll along with their columns.
        const int necesita = h->style()->sizeFromContents(QStyle::CT_HeaderSection, &opcion, QSize(), h).width();
        // The cut is put down to the view that holds the header, so that it bears the grid's name.
        if (ancho < necesita)
            anota(h->parentWidget(), texto,
                  QStringLiteral("heading «%1» needs %2 px, has %3").arg(texto).arg(necesita).arg(ancho));
    }

    // Checks only the column headings; the cells belong to columnasCortadas. Views that are
    // neither a table nor a tree, which include the header views themselves, leave h null and are
    // passed over.
    void grilla(const QAbstractItemView* v)
    {
        const QHeaderView* h = nullptr;
        if (auto* t = qobject_cast<const QTableView*>(v))
            h = t->horizontalHeader();
        else if (auto* t = qobject_cast<const QTreeView*>(v))
            h = t->header();
        if (!h || !h->isVisible() || !h->model() || parteVisible(v, ventana_).isEmpty())
            return;
        if (auto* g = qobject_cast<const platform::FlexGrid*>(v); g && encabezadosUnidos(*g)) {
            // Each fixed row is a line of headings, a group of equal texts one heading over its columns.
            for (int r = 0; r < g->fixedRows(); ++r) {
                if (g->rowHeight(r) == 0)
                    continue;
                for (int c = g->fixedCols(); c < g->cols(); ++c) {
                    // Grid columns count the fixed ones and header sections don't, hence the
                    // subtraction throughout. With one fixed column, a group of two that starts at
                    // column 3 takes the widths of sections 2 and 3. A cell that answers 0 columns
                    // gets no heading of its own.
                    const int columnas = g->mergedCols(r, c);
                    int ancho = 0;
                    for (int k = c; k < c + columnas; ++k)
                        ancho += h->isSectionHidden(k - g->fixedCols()) ? 0 : h->sectionSize(k - g->fixedCols());
                    if (columnas > 0)
                        encabezado(h, c - g->fixedCols(), g->textMatrix(r, c), ancho);
                }
            }
            return;
        }
        // A heading over a run of columns has the run's room.
        const auto* unido = qobject_cast<const platform::MergingHeader*>(h);
        for (int s = 0; s < h->count(); ++s) {
            const auto [primera, ultima] = unido ? unido->run(s) : std::pair{s, s};
            // A run is measured once, at its first section. With sections 2 to 4 joined at 40
            // pixels each, section 2 is checked against 120, and 3 and 4 are skipped. Without a
            // merging header each section is a run of itself.
            if (primera != s)
                continue;
            int ancho = 0;
            for (int k = primera; k <= ultima; ++k)
                ancho += h->isSectionHidden(k) ? 0 : h->sectionSize(k);
            encabezado(h, s, h->model()->headerData(s, Qt::Horizontal).toString(), ancho);
        }
    }

    std::vector<Recorte> recortes;

private:
    // True as soon as one heading cell of the fixed rows spans other than exactly one column. When
    // none does, the header's own sections and texts are enough.
    static bool encabezadosUnidos(const platform::FlexGrid& g)
    {
        for (int r = 0; r < g.fixedRows(); ++r)
            for (int c = g.fixedCols(); c < g.cols(); ++c)
                if (g.mergedCols(r, c) != 1)
                    return true;
        return false;
    }

    const QWidget& ventana_;
};


// A view's options for its items and a delegate's for one item, as they set them up to draw it;
// both are protected in Qt.
struct OpcionesDeVista : QAbstractItemView {
    // Naming the member through the derived struct gives access to it, yet the pointer's type
    // belongs to the base class, so it can be applied to any view. The call is still virtual and
    // reaches the view's own override. The struct is never instantiated.
    static void de(const QAbstractItemView& v, QStyleOptionViewItem& o) { (v.*&OpcionesDeVista::initViewItemOption)(&o); }
};
struct OpcionesDeCelda : QStyledItemDelegate {
    static void de(const QStyledItemDelegate& d, QStyleOptionViewItem& o, const QModelIndex& i)
    {
        (d.*&OpcionesDeCelda::initStyleOption)(&o, i);
    }
};

// How a cell's text is cut, as Qt draws it: its lines laid at the width its text has (less the
// margins Qt keeps each side), a line wider than that elided, and the lines after the first
// dropped when less than half of the next one fits in the height.
struct TextoEnCelda {
    int necesita = 0;  // pixels of the widest line
    int tiene = 0;     // pixels the line has
    bool cortado = false;
};

// Lays one cell's text out again as the delegate would draw it, in the rectangle `celda`. A cell
// without text, or with a delegate that isn't a QStyledItemDelegate, comes back as not cut.
TextoEnCelda mideCelda(const QAbstractItemView& v, const QModelIndex& indice, QRect celda)
{
    QStyleOptionViewItem o;
    OpcionesDeVista::de(v, o);
    o.rect = celda;
    o.widget = &v;
    const auto* delegado = qobject_cast<const QStyledItemDelegate*>(v.itemDelegateForIndex(indice));
    if (!delegado)
        return {};
    OpcionesDeCelda::de(*delegado, o, indice);
    if (!(o.features & QStyleOptionViewItem::HasDisplay) || o.text.isEmpty())
        return {};
    const QStyle* estilo = v.style();
    const QRect sitio = estilo->subElementRect(QStyle::SE_ItemViewItemText, &o, &v);
    const int margen = estilo->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &v) + 1;
    const int ancho = sitio.width() - 2 * margen;
    QString texto = o.text;
    // QTextLayout breaks lines at the line separator and not at "\n"; left as it was, a text of
    // several lines would be measured as a single one.
    texto.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextOption opcion;
    opcion.setWrapMode(o.features & QStyleOptionViewItem::WrapText ? QTextOption::WordWrap : QTextOption::ManualWrap);
    QTextLayout disposicion(texto, o.font);
    disposicion.setTextOption(opcion);
    disposicion.beginLayout();
    qreal natural = 0;
    std::vector<qreal> altos;
    for (QTextLine linea = disposicion.createLine(); linea.isValid(); linea = disposicion.createLine()) {
        linea.setLineWidth(ancho);
        natural = std::max(natural, linea.naturalTextWidth());
        altos.push_back(linea.height());
    }
    disposicion.endLayout();
    qreal alto = 0;
    for (qreal a : altos)
        alto += a;
    // Two lines of 16 pixels make 32; less half of the last one, 24. In a cell 20 high the second
    // line is lost, and in one of 24 it stays. A single line is never reported for its height.
    const bool sinLugar = altos.size() > 1 && alto - altos.back() / 2 > sitio.height();
    // What a line of it would need to show whole, wrapped or not.
    qreal enUnaLinea = 0;
    for (const QString& linea : o.text.split(QLatin1Char('\n')))
        enUnaLinea = std::max(enUnaLinea, QFontMetricsF(o.font).horizontalAdvance(linea));
    // A text without line breaks reports its width on one line, so a sentence of 150 pixels
    // wrapped at 100 with no height for its second line reads "needs 150, has 100". With line
    // breaks it reports its widest line, which may be narrower than the room when only the height
    // falls short.
    return {static_cast<int>(std::ceil(std::max(natural, o.text.contains(QLatin1Char('\n')) ? natural : enUnaLinea))),
            ancho, natural > ancho || sinLugar};
}

// The widest cut cell of each column of the grid, and the row headings it shows cut.
void columnasCortadas(const QAbstractItemView& v, const QWidget& ventana, std::vector<Recorte>& recortes)
{
    const QAbstractItemModel* modelo = v.model();
    const auto* tabla = qobject_cast<const QTableView*>(&v);
    const auto* arbol = qobject_cast<const QTreeView*>(&v);
    if (!modelo || (!tabla && !arbol) || parteVisible(&v, ventana).isEmpty())
        return;
    const QHeaderView* cabecera = tabla ? tabla->horizontalHeader() : arbol->header();
    // The rows as the view shows them, a tree's children under their expanded parents.
    std::vector<QModelIndex> filas;
    // Rows scrolled out of sight are taken too. The limit of 5000 rows keeps a large model from
    // making the check endless; rows beyond it are not looked at.
    for (QModelIndex i = modelo->index(0, 0, v.rootIndex()); i.isValid() && filas.size() < 5000;
         i = arbol ? arbol->indexBelow(i) : modelo->index(i.row() + 1, 0, v.rootIndex()))
        if (!(tabla && tabla->isRowHidden(i.row())))
            filas.push_back(i);
    const QString nombre = nombreDe(&v, QString());
    for (int c = 0; c < modelo->columnCount(v.rootIndex()); ++c) {
        if (cabecera->isSectionHidden(c) || cabecera->sectionSize(c) <= 0)
            continue;
        TextoEnCelda peor;
        QString textoPeor;
        int filaPeor = -1, cortadas = 0;
        for (const QModelIndex& fila : filas) {
            const QModelIndex indice = fila.siblingAtColumn(c);
            const QRect celda = v.visualRect(indice);
            if (celda.height() <= 0 || celda.width() <= 0)
                continue;
            const TextoEnCelda t = mideCelda(v, indice, celda);
            if (!t.cortado)
                continue;
            ++cortadas;
            // The first cut cell is taken whatever its figures, because one cut for its height
            // alone can have a need below its room, a negative shortfall. After that only a larger
            // shortfall replaces it, so on a tie the first row stays.
            if (filaPeor < 0 || t.necesita - t.tiene > peor.necesita - peor.tiene) {
                peor = t;
                textoPeor = indice.data().toString();
                // The position in the list of shown rows, found from the element's address, so the
                // loop must go by reference. With the second row of a table hidden, the model's
                // third is reported here as row 2, while the row headings below call it row 3.
                filaPeor = static_cast<int>(&fila - filas.data());
            }
        }
        if (cortadas > 0)
            recortes.push_back({nombre, QStringLiteral("%1 column %2 «%3»: «%4» (row %5) needs %6 px, has %7; %8 of %9 cells cut")
                                                .arg(QString::fromLatin1(v.metaObject()->className()))
                                                .arg(c)
                                                .arg(modelo->headerData(c, Qt::Horizontal).toString().simplified(), textoPeor)
                                                .arg(filaPeor + 1)
                                                .arg(peor.necesita)
                                                .arg(peor.tiene)
                                                .arg(cortadas)
                                                .arg(filas.size())});
    }
    // The row headings: a grid's fixed columns.
    const QHeaderView* lateral = tabla ? tabla->verticalHeader() : nullptr;
    // The corner is measured against the row headings' width, so without them there is nothing
    // left to check.
    if (!lateral || lateral->isHidden())
        return;
    int necesitaMas = 0, filaMas = -1;
    QString textoMas;
    for (int r = 0; r < lateral->count(); ++r) {
        const QString texto = modelo->headerData(r, Qt::Vertical).toString();
        if (lateral->isSectionHidden(r) || texto.trimmed().isEmpty())
            continue;
        QStyleOptionHeader opcion;
        opcion.initFrom(lateral);
        opcion.orientation = Qt::Vertical;
        opcion.section = r;
        opcion.text = texto;
        const int necesita = lateral->style()->sizeFromContents(QStyle::CT_HeaderSection, &opcion, QSize(), lateral).width();
        // Only the widest of the cut headings is kept: widening the column for it makes room for
        // the others as well.
        if (necesita > lateral->width() && necesita > necesitaMas) {
            necesitaMas = necesita;
            filaMas = r;
            textoMas = texto;
        }
    }
    if (filaMas >= 0)
        recortes.push_back({nombre, QStringLiteral("%1 row heading «%2» (row %3) needs %4 px, has %5")
                                            .arg(QString::fromLatin1(v.metaObject()->className()), textoMas)
                                            .arg(filaMas + 1)
                                            .arg(necesitaMas)
                                            .arg(lateral->width())});
    // The corner over the row headings, which a grid's fixed cells of its fixed rows name.
    const auto* g = qobject_cast<const platform::FlexGrid*>(&v);
    if (!g || g->fixedRows() == 0)
        return;
    QStringList lineas;
    for (int r = 0; r < g->fixedRows(); ++r) {
        // Fixed rows of height 0 and fixed columns of width 0 aren't seen, so their texts don't
        // count. The other columns are joined by a blank and the rows by a line break, which makes
        // one heading of several lines.
        if (g->rowHeight(r) == 0)
            continue;
        QStringList partes;
        for (int c = 0; c < g->fixedCols(); ++c)
            if (g->colWidth(c) != 0)
                partes << g->textMatrix(r, c);
        lineas << partes.join(QLatin1Char(' '));
    }
    const QString esquina = lineas.join(QLatin1Char('\n'));
    if (esquina.trimmed().isEmpty())
        return;
    QStyleOptionHeader opcion;
    opcion.initFrom(lateral);
    opcion.text = esquina;
    const int necesita = lateral->style()->sizeFromContents(QStyle::CT_HeaderSection, &opcion, QSize(), lateral).width();
    if (necesita > lateral->width())
        recortes.push_back({nombre, QStringLiteral("%1 corner heading «%2» needs %3 px, has %4")
                                            .arg(QString::fromLatin1(v.metaObject()->className()), esquina)
                                            .arg(necesita)
                                            .arg(lateral->width())});
}

}  // namespace

// Goes through the window's descendants, not the window itself. What is hidden, such as the pages
// of a tab that isn't current, is left out, so a test has to bring each page up and call again.
std::vector<Recorte> TextosCortados(const QWidget& ventana)
{
    Medicion m(ventana);
    for (QWidget* w : ventana.findChildren<QWidget*>()) {
        if (!w->isVisible() || parteVisible(w, ventana).isEmpty())
            continue;
        // The parts of a list or a spin box are measured with it.
        const QWidget* padre = w->parentWidget();
        if (qobject_cast<const QComboBox*>(padre) || qobject_cast<const QAbstractSpinBox*>(padre))
            continue;
        // A widget is measured by the first kind it matches, and one of no listed kind is passed
        // over in silence: an empty result says nothing about texts that a widget paints by
        // itself.
        if (auto* l = qobject_cast<QLabel*>(w))
            m.etiqueta(l);
        else if (qobject_cast<QPushButton*>(w) || qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w))
            m.boton(qobject_cast<QAbstractButton*>(w));
        else if (auto* e = qobject_cast<QLineEdit*>(w))
            m.caja(e);
        else if (auto* c = qobject_cast<QComboBox*>(w))
            m.lista(c);
        else if (auto* v = qobject_cast<QAbstractItemView*>(w))
            m.grilla(v);
    }
    return m.recortes;
}

// Works apart from TextosCortados and leaves the column headings to it, so a window full of grids
// needs both calls. Each column gives at most one entry, with its worst cell and the number of
// cells cut.
std::vector<Recorte> ColumnasCortadas(const QWidget& ventana)
{
    std::vector<Recorte> recortes;
    for (const QAbstractItemView* v : ventana.findChildren<QAbstractItemView*>())
        if (v->isVisible())
            columnasCortadas(*v, ventana, recortes);
    return recortes;
}

}  // namespace kalmeo::test
