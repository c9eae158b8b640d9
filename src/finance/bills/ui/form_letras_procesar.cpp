// "Generar Letras" of the bills window's mass panel.

#include "finance/bills/ui/form_letras_principal.h"

#include "common/conexion.h"
#include "common/ui/form_progress.h"
#include "common/ui/listas.h"
#include "finance/bills/procesa.h"
#include "finance/bills/procesa_antiguos.h"
#include "finance/bills/ui/hacia_letras_datos.h"
#include "platform/ui/dialogs.h"
#include "platform/values.h"

#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScopeGuard>

namespace kalmeo::finance {

namespace {

bool confirma(const QString& texto)
{
    // Any answer other than Yes counts as a refusal, so a dialog closed in some other way stops
    // the run too.
    return platform::dialogs().message({texto, {}, platform::Icon::Question, platform::Buttons::YesNo}) ==
           platform::Answer::Yes;
}

// What the run left out, after it: the guardians without bills and the students not valued; and the
// guardians whose bills ask less because months were paid already.
QString resumen(const ResultadoCorridaMasiva& r, const QStringList& pagados)
{
    QString texto = QStringLiteral("Se generaron letras para %1 apoderado(s).").arg(r.apoderados);
    if (!r.omitidos.isEmpty())
        texto += QStringLiteral(" Quedaron fuera:\n") + r.omitidos.join(QLatin1Char('\n'));
    if (!pagados.isEmpty())
        texto += QStringLiteral("\nMeses ya pagados, que las letras no cobran:\n") + pagados.join(QLatin1Char('\n'));
    return texto;
}

}  // namespace

// Checks the panel in order (guardians found, folio typed, folio and issue date confirmed) and
// returns at the first refusal, before anything is generated. It then hands the run to Procesa or
// ProcesaAntiguos and reports from the result after the progress window is gone.
void Form_Letras_Principal::Btn_Procesar_Click()
{
    // The count is read from the label's text; the same number is passed on to ProcesaAntiguos.
    const int apoderados = static_cast<int>(platform::val(Lbl_Reg_Encontrados->text().trimmed()));
    if (apoderados <= 0) {
        platform::dialogs().message({QStringLiteral("No hay apoderados para procesar")});
        return;
    }
    if (Txt_Folio_Inicial->text().trimmed().isEmpty()) {
        common::AvisaYSelecciona(*Txt_Folio_Inicial, QStringLiteral("Ingrese Folio Inicial"));
        return;
    }
    if (!confirma(QStringLiteral("Folio ") + Txt_Folio_Inicial->text() + QStringLiteral(" es Correcto"))) {
        Txt_Folio_Inicial->setFocus();
        return;
    }
    if (!confirma(QStringLiteral("Fecha de emisión es correcta : ") + Dtp_Fecha_Emision->text())) {
        Dtp_Fecha_Emision->setFocus();
        return;
    }
    // The kind chosen now, whatever the last search was for.
    const bool nuevos = Opt_Menu_Letras_0->isChecked();
    // With neither option checked there is no kind to run, so the click ends without a message.
    if (!nuevos && !Opt_Menu_Letras_1->isChecked())
        return;

    // The number passed on is one below the typed folio: 501 goes in as 500.
    qint64 FolioLetra = static_cast<qint64>(platform::val(Txt_Folio_Inicial->text())) - 1;
    const int agno = seleccion_.AnnoBusqueda.toInt();
    // A new CorridaLetras replaces the last one before the run, so the paid months shown at the
    // end are not left over from an earlier click.
    corrida_ = CorridaLetras{ColegioLetras_};
    HaciaLetrasDatos destino;
    platform::Connection& cn = *common::ConexionBD;
    ResultadoCorridaMasiva r;
    {
        // Nothing of the panel is pressed again while the run lets the window repaint.
        Frame_Masivo_Letras->setEnabled(false);
        // The guard enables the panel again on leaving the block, also when the run throws.
        const auto habilita = qScopeGuard([this] { Frame_Masivo_Letras->setEnabled(true); });
        const int filas = static_cast<int>(seleccion_.antiguos.size());
        // For new students the number of steps is not known yet: the maximum starts at 0 and the
        // callback sets it to n - 1.
        common::ProgressRun progreso(QStringLiteral("Generando Letras ..."), nuevos ? 0 : filas);
        if (nuevos) {
            r = Procesa(agno, true, FolioLetra, Dtp_Fecha_Emision->date(), corrida_, destino, cn, [&](int i, int n) {
                progreso.window().setMaximum(n - 1);
                progreso.paso(i);
            });
        } else {
            // The year passed here is the one after the year searched, 2025 for a search of 2024,
            // while Procesa gets the searched year itself.
            r = ProcesaAntiguos(seleccion_, agno + 1, FolioLetra, Dtp_Fecha_Emision->date(), apoderados, corrida_,
                                destino, cn, [&](int i) { progreso.paso(i); });
        }
    }
    // An occupied folio takes precedence over the summary. A run that left nobody out and met no
    // paid months ends without a message.
    if (r.folioOcupado)
        platform::dialogs().message({QStringLiteral("Folio No permitido ya que se encuentra en sistema")});
    else if (!r.omitidos.isEmpty() || !corrida_.pagados.isEmpty())
        platform::dialogs().message({resumen(r, corrida_.pagados), {}, platform::Icon::Information});
}

}  // namespace kalmeo::finance
