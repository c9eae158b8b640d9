// The tabs that are the edit cycle and little more: teaching types and the five code catalogues.
#include "catalogs/ui/edit_cycle.h"
#include "catalogs/ui/man_tab_tabs.h"
#include "common/lookups.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace kalmeo::catalogs {

using platform::RecordSet;

namespace {

class TiposEnsenanza : public TabFrame {
public:
    explicit TiposEnsenanza(QWidget* parent) : TabFrame(QStringLiteral("Frame_Modalidades"), parent)
    {
        des_ = caja(QStringLiteral("Descripción"), QStringLiteral("txt_des_mod"), 50);
        lista_ = lista(QStringLiteral("lst_des_mod"));
        cod_ = caja(QStringLiteral("Código"), QStringLiteral("Txt_cod_mod"), 3);
        gra_ = caja(QStringLiteral("Nº Grado Máximo"), QStringLiteral("Txt_Num_Gra_Max"), 1);
        botones(QStringLiteral("btn_ace_mod"), QStringLiteral("btn_eli_mod"), QStringLiteral("btn_can_mod"));

        CycleSpec spec;
        spec.table = QStringLiteral("codigos_ensenanza");
        spec.keyColumn = QStringLiteral("cod_ens");
        spec.descColumn = QStringLiteral("des_ens");
        spec.searchOrder = QStringLiteral("cod_ens");
        for (const char* t : {"grados", "matriculas", "matriculas_prox", "unid_educ"})
            spec.guards.push_back({QString::fromLatin1(t), {QStringLiteral("cod_ens")}});
        spec.textoNuevo = QStringLiteral("Ingresando Nuevo Tipo de Enseñanza");
        spec.textoEditando = QStringLiteral("Editando Tipo de Enseñanza Existente");
        spec.textoEncontrado = spec.textoEditando;
        spec.textoDuplicado = QStringLiteral("Código de Enseñanza ya existe");
        spec.eliminarSiempreDeshabilita = true;

        EditCycle::Hooks h;
        h.fill = [this](const RecordSet& rs) { gra_->setText(rs.field(QStringLiteral("num_gra_max")).toString()); };
        h.clear = [this] { gra_->clear(); };
        h.enableLater = [this](bool on) { gra_->setEnabled(on); };
        h.next = [this] { pasaA(gra_); };
        h.requeridos = [this] { return !gra_->text().trimmed().isEmpty(); };
        h.insert = [this](const QString& codigo, const QString& des) {
            common::mainConnection().execute(
                QStringLiteral("INSERT INTO codigos_ensenanza (cod_ens, des_ens, num_gra_max) VALUES (?, ?, ?)"),
                {codigo, des, gra_->text().trimmed()});
        };
        h.update = [this](const QString& codigo, const QString& des) {
            common::mainConnection().execute(
                QStringLiteral("UPDATE codigos_ensenanza SET des_ens = ?, num_gra_max = ? WHERE cod_ens = ?"),
                {des, gra_->text().trimmed(), codigo});
        };
        h.focusHome = [this] { des_->setFocus(); };
        ciclo_ = new EditCycle(spec, {des_, lista_, cod_, status_, aceptar_, eliminar_}, h, this);
    }

    void abre() override { ciclo_->abre(); }

    bool tecla(QWidget* target, QChar c) override
    {
        if (target == gra_) {
            if (c == QLatin1Char('\r')) {
                if (!gra_->text().trimmed().isEmpty())
                    ciclo_->aceptar();
                return true;
            }
            return !esTeclaNumerica(c);
        }
        return ciclo_->tecla(target, c);
    }

private:
    QLineEdit* des_;
    QListWidget* lista_;
    QLineEdit* cod_;
    QLineEdit* gra_;
    EditCycle* ciclo_;
};

// One catalogue of code and description; the five differ only in these data.
struct Catalogo {
    const char* modo;
    const char* frame;
    const char* tabla;
    const char* columnaCodigo;
    const char* columnaDescripcion;
    int largo;
    int anchoCodigo;
    const char* cajaCodigo;
    const char* cajaDescripcion;
    const char* lista;
    const char* aceptar;
    const char* cancelar;
    const char* eliminar;
    const char* estado;
    const char* etiqueta;
    const char* textoNuevo;
    const char* textoEditando;
    const char* textoEncontrado;
    Guard guard;
    bool teclasSimples;   // only A-Z, digits, Backspace, space and a leading "%"
    bool enterSiempre;    // Enter with a description always presses "Aceptar"
    bool descripcionUnica;
};

const std::vector<Catalogo>& catalogos()
{
    static const std::vector<Catalogo> tabla = {
        {"conv", "Frame_conv", "convenios", "cod_conv", "des_conv", 30, 2, "Txt_cod_Conv", "Txt_Des_Conv", "Lst_conv",
         "Btn_Ace_conv", "Btn_Can_Conv", "Btn_Eli_conv", "Label33", "Descripción", "Ingresando Nuevo Convenio.",
         "Editando Convenio existente.", "", {QStringLiteral("apoderados"), {QStringLiteral("cod_conv")}}, true, false,
         false},
        {"lug_acc", "frame_acci", "lugar_accidente", "cod_lug", "lug_lug", 20, 2, "txt_cod_lug", "txt_lug_lug",
         "lst_lug_lug", "btn_ace_lug", "btn_can_lug", "btn_eli_lug", "Label15", "Lugar",
         "Ingresando nuevo Lugar de Accidente.", "Modificando Lugar de Accidente existente",
         "Modificando Registro Existente", {QStringLiteral("enfermeria"), {QStringLiteral("cod_lug")}}, false, true,
         true},
        {"mob", "frame_mov", "mobiliario", "cod_mob", "des_mob", 20, 2, "txt_cod_mov", "txt_des_mov", "lst_des_mov",
         "btn_ace_mov", "btn_can_mov", "btn_eli_mov", "Label13", "Descripción", "Ingresando nuevo Mobiliario.",
         "Modificando registro...", "Modificando Mobiliario Existente",
         {QStringLiteral("salas"), {QStringLiteral("cod_mob")}}, false, true, true},
        {"tip_deu", "Frame_Tip_Deu", "tipo_deuda", "cod_tip_deu", "des_tip_deu", 15, 2, "Txt_cod_deu", "Txt_Des_deu",
         "lst_des_deu", "Btn_Deu_Aceptar", "Btn_Deu_Cancelar", "Btn_Deu_Eliminar", "Label14", "Descripción",
         "Editando Tipo de Deuda.", "Editando Tipo de Deuda existente.", "Modificando Tipo de Deuda Existente.",
         {QStringLiteral("deudas"), {QStringLiteral("cod_tip_deu")}}, true, true, true},
        {"tip_apo", "Frame_Tip_Apo", "tipo_apo", "cod_tipo_apo", "des_tipo_apo", 10, 1, "Txt_cod_TipoApo",
         "Txt_des_tipoapo", "Lst_des_tipoapo", "Btn_Tip_Aceptar", "Btn_Tip_Cancelar", "Btn_Tip_Eliminar", "Label12",
         "Descripción", "Ingresando Nuevo Tipo de Apoderado", "Modificando Tipo de Apoderado existente",
         "Modificando Tipo de Apoderado Existente", {QStringLiteral("apoderados"), {QStringLiteral("cod_tipo_apo")}},
         false, false, true},
    };
    return tabla;
}

class CatalogoFrame : public TabFrame {
public:
    CatalogoFrame(const Catalogo& c, QWidget* parent) : TabFrame(QString::fromLatin1(c.frame), parent), c_(c)
    {
        cod_ = caja(QStringLiteral("Código"), QString::fromLatin1(c.cajaCodigo), c.anchoCodigo);
        des_ = caja(QString::fromUtf8(c.etiqueta), QString::fromLatin1(c.cajaDescripcion), c.largo);
        lista_ = lista(QString::fromLatin1(c.lista));
        botones(QString::fromLatin1(c.aceptar), QString::fromLatin1(c.eliminar), QString::fromLatin1(c.cancelar),
                QString::fromLatin1(c.estado));

        CycleSpec spec;
        spec.table = QString::fromLatin1(c.tabla);
        spec.keyColumn = QString::fromLatin1(c.columnaCodigo);
        spec.descColumn = QString::fromLatin1(c.columnaDescripcion);
        spec.searchOrder = spec.keyColumn;
        spec.guards = {c.guard};
        spec.textoNuevo = QString::fromUtf8(c.textoNuevo);
        spec.textoEditando = QString::fromUtf8(c.textoEditando);
        spec.textoEncontrado = QString::fromUtf8(c.textoEncontrado);
        spec.textoVacios = QStringLiteral("No debe haber ningún campo vacío");
        spec.codigoLibre = true;
        spec.enterAcepta = true;
        spec.enterSiempreAcepta = c.enterSiempre;
        spec.encontradoHabilitaEliminar = false;
        spec.descripcionUnica = c.descripcionUnica;
        spec.recortaBusquedaAceptar = c.enterSiempre;
        const bool convenios = QLatin1String(c.modo) == QLatin1String("conv");
        spec.limpiaEstadoSiempre = convenios;
        spec.agregarLimpiaEstado = convenios;
        spec.estadoNuevoDeshabilitaEliminar = false;
        spec.estadoBusquedaLimpia = false;
        spec.eliminarLimpiaEstado = QLatin1String(c.modo) != QLatin1String("lug_acc");

        EditCycle::Hooks h;
        h.insert = [this](const QString& codigo, const QString& des) {
            common::mainConnection().execute(QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (?, ?)")
                                                 .arg(QString::fromLatin1(c_.tabla),
                                                      QString::fromLatin1(c_.columnaCodigo),
                                                      QString::fromLatin1(c_.columnaDescripcion)),
                                             {codigo.toLongLong(), des});
        };
        h.update = [this](const QString& codigo, const QString& des) {
            common::mainConnection().execute(QStringLiteral("UPDATE %1 SET %3 = ? WHERE %2 = ?")
                                                 .arg(QString::fromLatin1(c_.tabla),
                                                      QString::fromLatin1(c_.columnaCodigo),
                                                      QString::fromLatin1(c_.columnaDescripcion)),
                                             {des, codigo});
        };
        h.focusHome = [this] { des_->setFocus(); };
        ciclo_ = new EditCycle(spec, {des_, lista_, cod_, status_, aceptar_, eliminar_}, h, this);
    }

    void abre() override { ciclo_->abre(); }

    bool tecla(QWidget* target, QChar c) override
    {
        if (target == des_ && c_.teclasSimples && c != QLatin1Char('\r') && !esTeclaDescripcionSimple(c, des_->text()))
            return true;
        return ciclo_->tecla(target, c);
    }

private:
    const Catalogo& c_;
    QLineEdit* cod_;
    QLineEdit* des_;
    QListWidget* lista_;
    EditCycle* ciclo_;
};

}  // namespace

TabFrame* creaTiposEnsenanza(QWidget* parent)
{
    return new TiposEnsenanza(parent);
}

TabFrame* creaCatalogo(const QString& modo, QWidget* parent)
{
    for (const Catalogo& c : catalogos())
        if (modo == QLatin1String(c.modo))
            return new CatalogoFrame(c, parent);
    return nullptr;
}

}  // namespace kalmeo::catalogs
