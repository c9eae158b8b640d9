#include "academic/ui/form_consulta_notas.h"

#include "academic/consulta_notas.h"
#include "academic/seleccion_notas.h"
#include "common/login_state.h"
#include "common/lookups.h"
#include "common/ui/avisos.h"
#include "common/ui/centrado.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/grid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kalmeo::academic {

namespace {

const QString kOrigen = QStringLiteral("Form_Consulta_Notas.");

QComboBox* lista(const QString& nombre, QWidget* padre)
{
    auto* c = new QComboBox(padre);
    c->setObjectName(nombre);
    c->setMinimumContentsLength(6);
    c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    return c;
}

// Fills the grid as the result of a query: "Nº" and the row numbers, then one column per field with
// its name in capitals, each as wide as its widest text.
void CargaGrilla(platform::FlexGrid& grilla, const QStringList& campos, const std::vector<QStringList>& filas)
{
    grilla.clear();
    if (filas.empty()) {
        grilla.setRows(2);
        grilla.setCols(2);
        return;
    }
    const QFontMetrics metricas(grilla.font());
    const auto twips = [&](const QString& texto) {
        return platform::FlexGrid::pixelsToTwips(metricas.horizontalAdvance(texto), grilla.logicalDpiX());
    };
    grilla.setCols(static_cast<int>(campos.size()) + 1);
    grilla.setRows(static_cast<int>(filas.size()) + 1);
    grilla.setFixedRows(1);
    grilla.setFixedCols(1);
    grilla.setTextMatrix(0, 0, QStringLiteral("Nº"));
    grilla.setColWidth(0, twips(QStringLiteral("Nº")) + 100);
    std::vector<int> anchos;
    for (int i = 0; i < campos.size(); ++i) {
        grilla.setTextMatrix(0, i + 1, campos[i].toUpper());
        anchos.push_back(twips(campos[i].toUpper()) + 100);
    }
    int anchoNumero = grilla.colWidth(0);
    for (size_t r = 0; r < filas.size(); ++r) {
        const int fila = static_cast<int>(r) + 1;
        grilla.setTextMatrix(fila, 0, QString::number(fila));
        anchoNumero = std::max(anchoNumero, twips(QString::number(fila)) + 500);
        for (int i = 0; i < campos.size(); ++i) {
            const QString& texto = filas[r].value(i);
            grilla.setTextMatrix(fila, i + 1, texto);
            anchos[static_cast<size_t>(i)] = std::max(anchos[static_cast<size_t>(i)], twips(texto) + 500);
        }
    }
    grilla.setColWidth(0, anchoNumero);
    for (int i = 0; i < campos.size(); ++i) {
        grilla.setColWidth(i + 1, anchos[static_cast<size_t>(i)]);
        grilla.setColAlignment(i + 1, Qt::AlignLeft | Qt::AlignVCenter);
    }
}

}  // namespace

Form_Consulta_Notas* Form_Consulta_Notas::Abre()
{
    if (const auto rechazo = RechazoConsultaNotas(common::loginState().CargoUsuario)) {
        platform::dialogs().message(*rechazo);
        return nullptr;
    }
    return new Form_Consulta_Notas;
}

Form_Consulta_Notas::Form_Consulta_Notas(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Form_Consulta_Notas"));
    setWindowTitle(QStringLiteral("Consulta de Notas"));
    auto* raiz = new QVBoxLayout(this);
    auto* marco = new QGroupBox(QStringLiteral("Selección por Curso"), this);
    auto* g = new QGridLayout(marco);
    IC_Agno = lista(QStringLiteral("IC_Agno"), marco);
    IC_Ensenanza = lista(QStringLiteral("IC_Ensenanza"), marco);
    IC_Ensenanza->setMinimumContentsLength(18);
    IC_Nivel = lista(QStringLiteral("IC_Nivel"), marco);
    Check_Letra = new QCheckBox(QStringLiteral("Letra"), marco);
    Check_Letra->setObjectName(QStringLiteral("Check_Letra"));
    Check_Letra->setChecked(true);
    IC_Letra = lista(QStringLiteral("IC_Letra"), marco);
    cb_Asignatura = lista(QStringLiteral("cb_Asignatura"), marco);
    cb_Asignatura->setMinimumContentsLength(22);
    cb_evaluaciones = lista(QStringLiteral("cb_evaluaciones"), marco);
    cb_evaluaciones->setMinimumContentsLength(14);
    Btn_Ver_Lista = new QPushButton(QStringLiteral("Ver"), marco);
    Btn_Ver_Lista->setObjectName(QStringLiteral("Btn_Ver_Lista"));
    g->addWidget(new QLabel(QStringLiteral("Año"), marco), 0, 0);
    g->addWidget(IC_Agno, 1, 0);
    g->addWidget(new QLabel(QStringLiteral("Enseñanza"), marco), 0, 1);
    g->addWidget(IC_Ensenanza, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Nivel"), marco), 0, 2);
    g->addWidget(IC_Nivel, 1, 2);
    g->addWidget(Check_Letra, 0, 3);
    g->addWidget(IC_Letra, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Asignatura"), marco), 0, 4);
    g->addWidget(cb_Asignatura, 1, 4);
    g->addWidget(new QLabel(QStringLiteral("Evaluación"), marco), 0, 5);
    g->addWidget(cb_evaluaciones, 1, 5);
    g->addWidget(Btn_Ver_Lista, 1, 6);
    raiz->addWidget(marco);
    msflex_notas = new platform::FlexGrid(this);
    msflex_notas->setObjectName(QStringLiteral("msflex_notas"));
    raiz->addWidget(msflex_notas, 1);

    connect(IC_Agno, &QComboBox::activated, this, [this] { IC_Agno_Click(); });
    connect(IC_Ensenanza, &QComboBox::activated, this, [this] { IC_Ensenanza_Click(); });
    connect(IC_Nivel, &QComboBox::activated, this, [this] { IC_Nivel_Click(); });
    connect(IC_Letra, &QComboBox::activated, this, [this] { IC_Letra_Click(); });
    connect(Btn_Ver_Lista, &QPushButton::clicked, this, [this] { Btn_Ver_Lista_Click(); });

    common::centraAlAbrir(this);
    try {
        cb_evaluaciones->addItems(EvaluacionesConsulta(common::mainConnection()));
        cb_evaluaciones->setCurrentIndex(cb_evaluaciones->count() > 0 ? 0 : -1);
        CargaAgnos();
    } catch (const platform::DbError& e) {
        common::AvisaErrorBD(e, kOrigen + QStringLiteral("Form_Load"));
    }
}

QString Form_Consulta_Notas::codigoEnsenanza() const
{
    return IC_Ensenanza->currentIndex() < 0 ? QString() : IC_Ensenanza->currentData().toString().mid(1);
}

void Form_Consulta_Notas::CargaAgnos()
{
    const int hoy = QDate::currentDate().year();
    IC_Agno->clear();
    IC_Agno->addItems(AnnosConsulta(hoy));
    IC_Agno->setCurrentIndex(IC_Agno->findText(QString::number(std::max(hoy, 2005))));
    IC_Ensenanza->setEnabled(true);
    IC_Nivel->setEnabled(false);
    IC_Letra->setEnabled(false);
    CargaEnsenanzas();
}

void Form_Consulta_Notas::CargaEnsenanzas()
{
    const auto items = EnsenanzasConsulta(IC_Agno->currentText(), common::mainConnection());
    IC_Ensenanza->clear();
    if (items.empty()) {
        IC_Ensenanza->setEnabled(false);
        IC_Nivel->setEnabled(false);
        IC_Letra->setEnabled(false);
        return;
    }
    for (const auto& i : items)
        IC_Ensenanza->addItem(i.texto, i.codigo);
    IC_Ensenanza->setCurrentIndex(0);
    IC_Nivel->setEnabled(true);
    IC_Letra->setEnabled(false);
    CargaNiveles();
}

void Form_Consulta_Notas::CargaNiveles()
{
    const QStringList niveles = NivelesConsulta(codigoEnsenanza(), IC_Agno->currentText(), common::mainConnection());
    IC_Nivel->clear();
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

void Form_Consulta_Notas::CargaLetras()
{
    IC_Letra->clear();
    const QStringList letras =
        LetrasConsulta(codigoEnsenanza(), IC_Agno->currentText(), IC_Nivel->currentText(), common::mainConnection());
    if (letras.isEmpty()) {
        Check_Letra->setChecked(false);
        IC_Letra->setEnabled(false);
        cb_Asignatura->clear();
        return;
    }
    IC_Letra->addItems(letras);
    IC_Letra->setCurrentIndex(0);
    IC_Letra_Click();
}

void Form_Consulta_Notas::IC_Agno_Click()
{
    try {
        IC_Ensenanza->setEnabled(true);
        CargaEnsenanzas();
    } catch (const platform::DbError& e) {
        common::AvisaErrorBD(e, kOrigen + QStringLiteral("IC_Agno_Click"));
    }
}

void Form_Consulta_Notas::IC_Ensenanza_Click()
{
    try {
        IC_Nivel->setEnabled(true);
        CargaNiveles();
    } catch (const platform::DbError& e) {
        common::AvisaErrorBD(e, kOrigen + QStringLiteral("IC_Ensenanza_Click"));
    }
}

void Form_Consulta_Notas::IC_Nivel_Click()
{
    if (!Check_Letra->isChecked())
        return;
    try {
        IC_Letra->setEnabled(true);
        CargaLetras();
    } catch (const platform::DbError& e) {
        common::AvisaErrorBD(e, kOrigen + QStringLiteral("IC_Nivel_Click"));
    }
}

void Form_Consulta_Notas::IC_Letra_Click()
{
    try {
        const auto items = AsignaturasConsulta(codigoEnsenanza(), IC_Agno->currentText(), IC_Letra->currentText(),
                                               IC_Nivel->currentText(), common::mainConnection());
        cb_Asignatura->clear();
        for (const auto& i : items)
            cb_Asignatura->addItem(i.texto, i.codigo);
        cb_Asignatura->setCurrentIndex(cb_Asignatura->count() > 0 ? 0 : -1);
    } catch (const platform::DbError& e) {
        common::AvisaErrorBD(e, kOrigen + QStringLiteral("IC_Letra_Click"));
    }
}

void Form_Consulta_Notas::Btn_Ver_Lista_Click()
{
    for (const QComboBox* c : {IC_Ensenanza, IC_Agno, IC_Letra, IC_Nivel, cb_evaluaciones, cb_Asignatura})
        if (c->currentText().isEmpty())
            return;
    try {
        const auto filas = ConsultaNotas(IC_Agno->currentText(), codigoEnsenanza(), IC_Nivel->currentText(),
                                         IC_Letra->currentText(), cb_Asignatura->currentData().toInt(),
                                         cb_evaluaciones->currentIndex(), common::mainConnection());
        std::vector<QStringList> textos;
        for (const FilaConsulta& f : filas)
            textos.push_back({f.rut, f.nombre, f.primerSemestre, f.segundoSemestre});
        CargaGrilla(*msflex_notas,
                    {QStringLiteral("R.U.T."), QStringLiteral("nombre"), QStringLiteral("Primer Semestre"),
                     QStringLiteral("Segundo Semestre")},
                    textos);
    } catch (const platform::DbError& e) {
        common::AvisaErrorBD(e, kOrigen + QStringLiteral("Btn_Ver_Lista_Click"));
    }
}

}  // namespace kalmeo::academic
