// "Generar Contratos" and "Cartas Valorización" of the bills window's mass panel.

#include "finance/bills/ui/form_letras_principal.h"

#include "common/conexion.h"
#include "common/ui/avisos.h"
#include "common/ui/form_progress.h"
#include "common/ui/informes.h"
#include "finance/bills/contratos_masivos.h"
#include "finance/contracts/ui/informes_contrato.h"
#include "finance/shared/ui/acceso.h"
#include "platform/ui/dialogs.h"

#include <QComboBox>
#include <QGroupBox>

#include <algorithm>

namespace kalmeo::finance {

namespace {

const QString kErrorImpresionMasiva = QStringLiteral("Ha ocurrido un error durante la impresion, verificar la impresora");

void AvisaMasivo(const QString& texto, platform::Icon icono = platform::Icon::None)
{
    platform::MessageRequest m;
    m.text = texto;
    m.icon = icono;
    platform::dialogs().message(m);
}

// Shows the course's contracts or letters; a print that cannot start is told as the failed print.
void LanzaInformesMasivos(const ResultadoContratosLetras& r)
{
    if (r.impresionFallida) {
        AvisaMasivo(kErrorImpresionMasiva, platform::Icon::Critical);
        return;
    }
    try {
        for (const PedidoInforme& p : r.informes)
            LanzaInforme(p, common::CrystalReport());
    } catch (const std::exception&) {
        AvisaMasivo(kErrorImpresionMasiva, platform::Icon::Critical);
    }
}

// Either run over the last search's marked rows, for the school-year combo's year at the click plus
// one. The whole panel waits while it goes (each control keeps its own state for afterwards); the
// worker's messages, the summary and a failure are told once it is over, outside any transaction.
void CorridaContratosLetras(Form_Letras_Principal& w, bool cartas)
{
    const QString origen = cartas ? QStringLiteral("Form_Letras_Principal.Btn_Cartas_Click")
                                  : QStringLiteral("Form_Letras_Principal.Btn_Contratos_Click");
    const SeleccionMasiva& s = w.seleccion();
    bool esNumero = false;
    const int agnoEscolar = w.cmb_anho_letras_1->currentText().trimmed().toInt(&esNumero);
    if (s.tipo != TipoSeleccionMasiva::Antiguos || !esNumero || agnoEscolar <= 0 ||
        std::none_of(s.antiguos.begin(), s.antiguos.end(), MarcadoParaContrato)) {
        AvisaMasivo(QStringLiteral("Faltan seleccionar campos"));
        return;
    }
    ResultadoContratosLetras r;
    w.Frame_Masivo_Letras->setEnabled(false);
    try {
        common::ProgressRun progreso(cartas ? QStringLiteral("Generando Cartas ...") : QStringLiteral("Generando Contratos ..."),
                                     static_cast<int>(s.antiguos.size()));
        const auto avance = [&progreso](int fila) { progreso.pasoSinEventos(fila); };
        r = cartas ? CartasValorizacion(s, agnoEscolar + 1, *common::ConexionBD, avance)
                   : GeneraContratosMasivos(s, agnoEscolar + 1, *common::ConexionBD, avance);
    } catch (const std::exception& e) {
        w.Frame_Masivo_Letras->setEnabled(true);
        common::AvisaExcepcion(e, origen);
        return;
    }
    w.Frame_Masivo_Letras->setEnabled(true);

    for (const platform::MessageRequest& m : r.avisos)
        platform::dialogs().message(m);
    AvisaMasivo(ResumenContratosLetras(r, cartas),
                r.fallo || !r.omitidos.isEmpty() ? platform::Icon::Warning : platform::Icon::Information);
    if (r.fallo) {
        try {
            std::rethrow_exception(r.fallo);
        } catch (const std::exception& e) {
            common::AvisaExcepcion(e, origen);
        }
        return;
    }
    LanzaInformesMasivos(r);
}

}  // namespace

void Form_Letras_Principal::Btn_Contratos_Click()
{
    CorridaContratosLetras(*this, false);
}

void Form_Letras_Principal::Btn_Cartas_Click()
{
    // Offered to administrators only; asked again at the click, whoever shows the button.
    if (!AdministradorHerramientas())
        return;
    CorridaContratosLetras(*this, true);
}

}  // namespace kalmeo::finance
