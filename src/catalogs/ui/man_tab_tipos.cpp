// The tabs that are the edit cycle and little more: teaching types and the five code catalogues.
#include "catalogs/man_tab_tipos.h"
#include "catalogs/mantencion.h"
#include "catalogs/ui/edit_cycle.h"
#include "catalogs/ui/man_tab_tabs.h"
#include "common/lookups.h"
#include "common/ui/listas.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace kalmeo::catalogs {

namespace {

// Fetched anew by each callback at the moment it runs, not kept in the frames.
platform::Connection& cnTipos()
{
    return common::mainConnection();
}

// A teaching type can be reached in two ways, by its description through find or by its code
// through lookUp. Both go through fila(), so they give the same row and fill the same box. The
// maximum grade is the one box this tab manages itself; the description, list and code are handed
// to the cycle.
class TiposEnsenanza : public TabFrame {
public:
    explicit TiposEnsenanza(QWidget* parent) : TabFrame(QStringLiteral("Frame_Modalidades"), parent)
    {
        des_ = addBox(QStringLiteral("Descripción"), QStringLiteral("txt_des_mod"), 50);
        lista_ = addList(QStringLiteral("lst_des_mod"));
        cod_ = addBox(QStringLiteral("Código"), QStringLiteral("Txt_cod_mod"), 3);
        gra_ = addBox(QStringLiteral("Nº Grado Máximo"), QStringLiteral("Txt_Num_Gra_Max"), 1);
        addButtons(QStringLiteral("btn_ace_mod"), QStringLiteral("btn_eli_mod"), QStringLiteral("btn_can_mod"));
        setBoxRule(cod_, reglaNumerica());
        setBoxRule(gra_, reglaNumerica());

        CycleSpec spec;
        spec.preset = CyclePreset::TypedCode;
        spec.newText = QStringLiteral("Ingresando Nuevo Tipo de Enseñanza");
        spec.editingText = QStringLiteral("Editando Tipo de Enseñanza Existente");
        spec.foundText = spec.editingText;
        spec.duplicateText = QStringLiteral("Código de Enseñanza ya existe");

        EditCycle::Table t;
        t.search = [](const QString& texto) { return EditCycle::textMatches(BuscaTiposEnsenanza(texto, cnTipos())); };
        t.find = [this](const QString& des) { return fila(LeeTipoEnsenanzaPorDescripcion(des, cnTipos())); };
        t.lookUp = [this](const EditCycle::Key& k) { return fila(LeeTipoEnsenanza(k.value(0), cnTipos())); };
        // Tests only whether the code exists, without loading the row, in contrast to lookUp.
        t.keyTaken = [](const EditCycle::Key& k) { return ExisteTipoEnsenanza(k.value(0), cnTipos()); };
        t.inUse = [](const EditCycle::Key& k) { return TipoEnsenanzaEnUso(k.value(0), cnTipos()); };
        // The code is typed by the user, so the key goes back as it came. The catalogues further
        // down differ: there the database side supplies the number.
        t.create = [this](const EditCycle::Key& k, const QString& des) {
            AgregaTipoEnsenanza({k.value(0), des, gra_->text().trimmed()}, cnTipos());
            return k;
        };
        t.save = [this](const EditCycle::Key& k, const QString& des) {
            return ModificaTipoEnsenanza({k.value(0), des, gra_->text().trimmed()}, cnTipos());
        };
        t.remove = [](const EditCycle::Key& k) { BorraTipoEnsenanza(k.value(0), cnTipos()); };

        EditCycle::Hooks h;
        // The hooks deal with gra_ alone, because it is the box that the cycle does not receive in
        // its widget list.
        h.clear = [this] { gra_->clear(); };
        h.enableFields = [this](bool on) { gra_->setEnabled(on); };
        h.next = [this] { moveTo(gra_); };
        // A grade of blanks counts as missing.
        h.complete = [this] { return !gra_->text().trimmed().isEmpty(); };
        cycle_ = new EditCycle(spec, {des_, lista_, cod_, des_, status_, accept_, remove_}, t, h, this);
    }

    void open() override { cycle_->open(); }

    bool handleKey(QWidget* target, QChar c) override
    {
        if (target == gra_) {
            // Enter accepts only when a grade has been typed, but it is swallowed in both cases,
            // so it never goes on to the cycle's own key handling.
            if (c == QLatin1Char('\r')) {
                if (!gra_->text().trimmed().isEmpty())
                    cycle_->accept();
                return true;
            }
            return !esTeclaNumerica(c);
        }
        return cycle_->handleKey(target, c);
    }

private:
    // Turns a record read either way into a cycle row, and passes "not found" on as nullopt. The
    // closure keeps its own copy of the maximum grade, since the record passed in may be gone when
    // the closure runs.
    std::optional<EditCycle::Row> fila(const std::optional<data::CodigoEnsenanza>& t)
    {
        if (!t)
            return std::nullopt;
        return EditCycle::Row{{t->codEns}, t->desEns, [this, gra = t->numGraMax] { gra_->setText(gra); }};
    }

    QLineEdit* des_;
    QListWidget* lista_;
    QLineEdit* cod_;
    QLineEdit* gra_;
    EditCycle* cycle_;
};

// One catalogue of code and description; the five differ only in these data.
struct DatosCatalogo {
    // Matched exactly by creaCatalogo, so a change here must also be made wherever the mode is
    // requested.
    const char* modo;
    Catalogo catalogo;
    const char* frame;
    // Size given to addBox for the description box, as anchoCodigo is for the code box.
    int largo;
    int anchoCodigo;
    const char* cajaCodigo;
    const char* cajaDescripcion;
    const char* lista;
    const char* aceptar;
    const char* cancelar;
    const char* eliminar;
    const char* estado;
    // The visible texts, this one and those below, are read as UTF-8 because they may hold
    // accents. The control names are read as Latin-1 and must stay plain ASCII.
    const char* etiqueta;
    const char* textoNuevo;
    const char* textoEditando;
    const char* textoEncontrado;
    bool teclasSimples;  // only A-Z, digits, Backspace, space and a leading "%"
    bool enterEnLista;   // Enter on a description that is listed presses "Aceptar" too
};

// The table is static because each CatalogoFrame keeps a reference to its row. A vector built on
// every call would leave that reference dangling, and being const it cannot reallocate its rows
// either.
const std::vector<DatosCatalogo>& catalogos()
{
    static const std::vector<DatosCatalogo> tabla = {
        {"conv", Catalogo::Convenios, "Frame_conv", 30, 2, "Txt_cod_Conv", "Txt_Des_Conv", "Lst_conv", "Btn_Ace_conv",
         "Btn_Can_Conv", "Btn_Eli_conv", "Label33", "Descripción", "Ingresando Nuevo Convenio.",
         "Editando Convenio existente.", "", true, false},
        {"lug_acc", Catalogo::LugaresAccidente, "frame_acci", 20, 2, "txt_cod_lug", "txt_lug_lug", "lst_lug_lug",
         "btn_ace_lug", "btn_can_lug", "btn_eli_lug", "Label15", "Lugar", "Ingresando nuevo Lugar de Accidente.",
         "Modificando Lugar de Accidente existente", "Modificando Registro Existente", false, true},
        {"mob", Catalogo::Mobiliario, "frame_mov", 20, 2, "txt_cod_mov", "txt_des_mov", "lst_des_mov", "btn_ace_mov",
         "btn_can_mov", "btn_eli_mov", "Label13", "Descripción", "Ingresando nuevo Mobiliario.",
         "Modificando registro...", "Modificando Mobiliario Existente", false, true},
        {"tip_deu", Catalogo::TiposDeuda, "Frame_Tip_Deu", 15, 2, "Txt_cod_deu", "Txt_Des_deu", "lst_des_deu",
         "Btn_Deu_Aceptar", "Btn_Deu_Cancelar", "Btn_Deu_Eliminar", "Label14", "Descripción", "Editando Tipo de Deuda.",
         "Editando Tipo de Deuda existente.", "Modificando Tipo de Deuda Existente.", true, true},
        {"tip_apo", Catalogo::TiposApoderado, "Frame_Tip_Apo", 10, 1, "Txt_cod_TipoApo", "Txt_des_tipoapo",
         "Lst_des_tipoapo", "Btn_Tip_Aceptar", "Btn_Tip_Cancelar", "Btn_Tip_Eliminar", "Label12", "Descripción",
         "Ingresando Nuevo Tipo de Apoderado", "Modificando Tipo de Apoderado existente",
         "Modificando Tipo de Apoderado Existente", false, false},
    };
    return tabla;
}

// One class serves all five catalogues: the row of data chooses the table through catalogo, the
// names and texts of the controls, and two differences in key handling. A further catalogue of the
// same shape needs a new row in catalogos() and no new class.
class CatalogoFrame : public TabFrame {
public:
    CatalogoFrame(const DatosCatalogo& c, QWidget* parent) : TabFrame(QString::fromLatin1(c.frame), parent), c_(c)
    {
        cod_ = addBox(QStringLiteral("Código"), QString::fromLatin1(c.cajaCodigo), c.anchoCodigo);
        des_ = addBox(QString::fromUtf8(c.etiqueta), QString::fromLatin1(c.cajaDescripcion), c.largo);
        lista_ = addList(QString::fromLatin1(c.lista));
        addButtons(QString::fromLatin1(c.aceptar), QString::fromLatin1(c.eliminar), QString::fromLatin1(c.cancelar),
                   QString::fromLatin1(c.estado));
        // The same flag governs this rule on the box and the key filter in handleKey, so the two
        // have to stay in step.
        if (c.teclasSimples)
            setBoxRule(des_, reglaDescripcionSimple());

        CycleSpec spec;
        spec.preset = CyclePreset::Catalogue;
        spec.newText = QString::fromUtf8(c.textoNuevo);
        spec.editingText = QString::fromUtf8(c.textoEditando);
        spec.foundText = QString::fromUtf8(c.textoEncontrado);
        spec.emptyText = QStringLiteral("No debe haber ningún campo vacío");

        // The table callbacks capture this value alone and not the frame, since code and
        // description are all they work with and the cycle passes them both.
        const Catalogo cat = c.catalogo;
        EditCycle::Table t;
        t.search = [cat](const QString& texto) { return EditCycle::textMatches(BuscaCodigos(cat, texto, cnTipos())); };
        // The closure of the row is left empty: there is no box beyond the code and the
        // description to fill.
        t.find = [cat](const QString& des) -> std::optional<EditCycle::Row> {
            const std::optional<CodigoCatalogo> fila = LeeCodigoPorDescripcion(cat, des, cnTipos());
            if (!fila)
                return std::nullopt;
            return EditCycle::Row{{QString::number(fila->codigo)}, fila->descripcion, {}};
        };
        t.descriptionTaken = [cat](const QString& des) { return DescripcionRepetida(cat, des, cnTipos()); };
        t.inUse = [cat](const EditCycle::Key& k) { return CodigoEnUso(cat, k.value(0).toLongLong(), cnTipos()); };
        // The incoming key is ignored. AgregaCodigo returns the number of the new row, and that
        // becomes the key: 7 gives "7".
        t.create = [cat](const EditCycle::Key&, const QString& des) {
            return EditCycle::Key{QString::number(AgregaCodigo(cat, des, cnTipos()))};
        };
        // The key is text made by QString::number, so converting it back gives the same number:
        // "7" becomes 7.
        t.save = [cat](const EditCycle::Key& k, const QString& des) {
            return ModificaCodigo(cat, k.value(0).toLongLong(), des, cnTipos());
        };
        t.remove = [cat](const EditCycle::Key& k) { BorraCodigo(cat, k.value(0).toLongLong(), cnTipos()); };

        // No hooks are passed, as this frame has no boxes of its own to clear, enable or check.
        cycle_ = new EditCycle(spec, {des_, lista_, cod_, des_, status_, accept_, remove_}, t, {}, this);
    }

    void open() override { cycle_->open(); }

    // The order matters: refused characters are dropped first, then Enter on a listed description
    // is swallowed where the catalogue asks for it, and only what is left reaches the cycle. That
    // second test applies just while searching, so Enter still works once a row is being edited.
    bool handleKey(QWidget* target, QChar c) override
    {
        if (target == des_ && c != QLatin1Char('\r') && c_.teclasSimples && !esTeclaDescripcionSimple(c, des_->text()))
            return true;
        // These catalogues leave a listed description to be picked from the list.
        if (target == des_ && c == QLatin1Char('\r') && !c_.enterEnLista && cycle_->searching() &&
            common::ExisteEnLista(*lista_, des_->text()))
            return true;
        return cycle_->handleKey(target, c);
    }

private:
    // A reference into the static table of catalogos(), not a copy; never build a frame from a
    // temporary.
    const DatosCatalogo& c_;
    QLineEdit* cod_;
    QLineEdit* des_;
    QListWidget* lista_;
    EditCycle* cycle_;
};

}  // namespace

TabFrame* creaTiposEnsenanza(QWidget* parent)
{
    return new TiposEnsenanza(parent);
}

// The comparison is exact and case-sensitive: "conv" finds its row, "CONV" gives nullptr. Callers
// have to test the result before using it.
TabFrame* creaCatalogo(const QString& modo, QWidget* parent)
{
    for (const DatosCatalogo& c : catalogos())
        if (modo == QLatin1String(c.modo))
            return new CatalogoFrame(c, parent);
    return nullptr;
}

}  // namespace kalmeo::catalogs
