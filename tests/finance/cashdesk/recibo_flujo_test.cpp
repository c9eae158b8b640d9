// The four payment windows' receipt profiles, without a database: their payment forms with codes
// and texts, the warning each form draws against the contracted payment type, and the checks of
// "Agregar al Libro" before anything is read.
#include "finance/cashdesk/caja_electronica.h"

#include <gtest/gtest.h>

using namespace kalmeo;
using namespace kalmeo::finance;
using common::Pesos;

// Named: the unity build joins this file with others.
namespace recibo_flujo_puro {

// The texts are compared whole, so the line breaks and the blank line before the question count as
// much as the words.
const QString kCheques = QStringLiteral("El alumno tiene tipo de pago CHEQUES para el año.\n\n¿Desea Continuar?");
const QString kContado = QStringLiteral("El alumno tiene tipo de pago CONTADO para el año.\nNota: El pago con un solo "
                                        "cheque al día es considerado al contado.\n\n¿Desea Continuar?");
const QString kOtro = QStringLiteral("El alumno tiene otro tipo de pago para el año.\n\n¿Desea Continuar?");
// It differs from kOtro by the note on the single cheque, so a form given the wrong one of the two
// fails the comparison.
const QString kOtroCheque = QStringLiteral("El alumno tiene otro tipo de pago para el año.\nNota: El pago con un solo "
                                           "cheque al día es considerado al contado.\n\n¿Desea Continuar?");

// Each value is its own bit, so a mask from 0 to 7 stands for one combination of the three
// contracted flags; 5, for example, is Cheq with Pac.
enum Bandera { Cheq = 1, Cont = 2, Pac = 4 };

// One expected payment form. Its position in Ventana::formas is the index given to FormaPago and
// to the profile's advertencia, so the rows must keep the profile's order.
struct Forma {
    const char* item;
    const char* tipo;
    const char* proc;
    const char* texto;
    const char* codigo;  // the accounting system's payment code (none for the paper receipt)
    int avisaCon;        // the contracted flags that draw the warning
    const QString* aviso;
};
struct Ventana {
    const char* nombre;
    // A function rather than a reference, so the profile is fetched when a test asks for it and
    // not while the table is built.
    const PerfilRecibo& (*perfil)();
    std::vector<Forma> formas;
};

const std::vector<Ventana>& ventanas()
{
    // Built on the first call and kept until the program ends, so pointers to its entries stay
    // valid. The same form may warn differently per window: "Contado" reacts to Cheq alone in
    // "electronica" but also to Pac in "quenal", with another text.
    static const std::vector<Ventana> v{
        {"electronica",
         PerfilReciboElectronica,
         {{"Contado", "ctdo", "caja", "al Contado", "101", Cheq, &kCheques},
          {"Cheque", "chqe", "caja", "con Cheque(s)", "102", Cont, &kContado},
          {"ZUR", "cobr", "icup", "con Tarjeta de Debito", "103", Cont | Cheq, &kContado},
          {"Upago", "upag", "icup", "con Upago", "109", Cont | Cheq, &kContado},
          {"Transf.", "tran", "caja", "con Transferencia", "108", Cheq, &kCheques}}},
        {"tol",
         PerfilReciboTol,
         {{"Contado", "ctdo", "caja", "al Contado", "101", Cheq, &kCheques},
          {"Cheque", "chqe", "caja", "con Cheque(s)", "102", Cont, &kContado},
          {"T. Credito", "tcre", "caja", "con Tarjeta de Credito", "106", Pac | Cont | Cheq, &kContado},
          {"T. Debito", "tdeb", "caja", "con Tarjeta de Debito", "105", Pac | Cont | Cheq, &kContado},
          {"Upago", "upag", "icup", "con Upago", "109", Pac | Cont | Cheq, &kContado},
          {"Transf.", "tran", "caja", "con Transferencia", "108", Cheq, &kCheques}}},
        {"base",
         PerfilReciboBase,
         {{"Contado", "ctdo", "caja", "al Contado", "", Cheq, &kCheques},
          {"Cheque(s)", "chqe", "caja", "con Cheque(s)", "", Cont, &kContado},
          {"P.A.T.", "pat", "caja", "con P.A.T", "", Cont | Cheq, &kContado},
          {"T. Credito", "tcre", "caja", "con Tarjeta de Credito", "", Cont | Cheq, &kContado},
          {"T. Debito", "tdeb", "caja", "con Tarjeta de Debito", "", Cont | Cheq, &kContado}}},
        {"quenal",
         PerfilReciboQuenal,
         {{"Contado", "ctdo", "caja", "al Contado", "101", Cheq | Pac, &kOtro},
          {"Cheque(s)", "chqe", "caja", "con Cheque(s)", "102", Cont | Pac, &kOtroCheque},
          {"P.A.T.", "pat", "caja", "con PAT", "107", Cheq | Cont, &kOtro},
          {"T / C", "tcre", "caja", "con Tarjeta de Credito", "106", Cont | Cheq | Pac, &kOtroCheque}}},
    };
    return v;
}

TEST(ReciboFlujo, CadaVentanaTieneSusFormasDePagoConSusCodigosYTextos)
{
    for (const Ventana& v : ventanas()) {
        SCOPED_TRACE(v.nombre);
        const PerfilRecibo& p = v.perfil();
        // Stops here on a difference, because the loop below uses the expected table's size to
        // index the profile.
        ASSERT_EQ(p.formas.size(), v.formas.size());
        for (size_t i = 0; i < v.formas.size(); ++i) {
            const FormaPagoCaja* f = FormaPago(p, static_cast<int>(i));
            ASSERT_TRUE(f);
            EXPECT_EQ(f->item, v.formas[i].item);
            EXPECT_EQ(f->tipoPago, v.formas[i].tipo);
            EXPECT_EQ(f->procPago, v.formas[i].proc);
            EXPECT_EQ(f->descripcion, v.formas[i].texto);
            EXPECT_EQ(f->codigoPago, v.formas[i].codigo);
        }
        // Both neighbours of the valid range give no form: -1, which stands for nothing chosen,
        // and the count itself, which is 5 for "electronica".
        EXPECT_FALSE(FormaPago(p, -1));
        EXPECT_FALSE(FormaPago(p, static_cast<int>(v.formas.size())));
    }
}

// Every payment form against every combination of the three contracted flags.
TEST(ReciboFlujo, LaAdvertenciaDeCadaFormaSegunElTipoDePagoContratado)
{
    for (const Ventana& v : ventanas()) {
        const PerfilRecibo& p = v.perfil();
        // Checked before the loops because they call it for each form and mask.
        ASSERT_TRUE(p.advertencia);
        for (size_t i = 0; i < v.formas.size(); ++i) {
            for (int banderas = 0; banderas < 8; ++banderas) {
                SCOPED_TRACE(std::string(v.nombre) + " " + v.formas[i].item + " " + std::to_string(banderas));
                // The initialisers go by position: cheques, contado, PAC. Swapping two would still
                // compile and would test the wrong flag.
                const TipoPagoContratado t{(banderas & Cheq) != 0, (banderas & Cont) != 0, (banderas & Pac) != 0};
                // One shared bit is enough to warn. For "Contado" in "tol" (Cheq), mask 5 gives 5
                // & 1 = 1 and the cheque text, while mask 4 gives 0 and an empty text, meaning no
                // warning.
                const QString esperado = (banderas & v.formas[i].avisaCon) ? *v.formas[i].aviso : QString();
                EXPECT_EQ(p.advertencia(static_cast<int>(i), t), esperado);
            }
        }
    }
}

// Builds a book with a single marked row of 150,000 pesos to pay, so that a refusal depends on the
// folio, forms and amounts passed in. A form of -1 means none chosen.
LibroBoleta libro(const char* folio, int forma1, int forma2, const char* monto1, const char* monto2)
{
    LibroBoleta l;
    l.textoFolio = QString::fromUtf8(folio);
    l.formaPago1 = forma1;
    l.formaPago2 = forma2;
    l.textoMonto1 = QString::fromUtf8(monto1);
    l.textoMonto2 = QString::fromUtf8(monto2);
    FilaDetalleCaja f;
    f.folio = 1;
    f.nombreMes = QStringLiteral("Marzo");
    f.cuota = f.aPagar = Pesos(150000);
    f.estado = QStringLiteral("impg");
    l.filas = {f};
    // The selection is made from the rows, so they must be in place first; only then can row 0 be
    // marked.
    l.seleccion = SeleccionCaja::De(l.filas);
    MarcaDetalles(l.seleccion, 0);
    // The typed amounts are measured against this total: 100.000 and 50000 reach it, 100.000 and
    // 49.999 fall one peso short.
    l.aPagar = Pesos(150000);
    return l;
}

// "Text7" a positive whole number its column holds, the typed amounts as the workstation writes
// them and adding up to the total; with one payment form (an option) the amount is the total.
TEST(ReciboFlujo, LosMontosYElFolioSeRevisanPorPerfil)
{
    struct Caso {
        const char* ventana;
        const char* folio;
        int forma1, forma2;
        const char* monto1;
        const char* monto2;
        const char* foco;  // empty: accepted
    };
    // Some rows isolate one rule: 160.000 with -10.000 does add up to 150.000, yet the negative
    // part is refused and takes the focus. Folio 2147483647 is the largest 32-bit value and
    // passes, one more does not. In "quenal" form 3 is the last option, so 4 counts as no choice.
    // The last row shows that the second form may come before the first in the list.
    const Caso casos[] = {
        {"tol", "17976", 0, -1, "150.000", "", ""},
        {"tol", " 17976 ", 0, 1, "100.000", "50000", ""},
        {"tol", "17976", -1, -1, "150.000", "", "CboFormaPago1"},
        {"tol", "17976", 0, -1, "", "", "TxtMonto1"},
        {"tol", "17976", 0, 1, "150.000", "", "TxtMonto2"},
        {"tol", "17976", 0, -1, "1.23.4", "", "TxtMonto1"},
        {"tol", "17976", 0, -1, "150000,5", "", "TxtMonto1"},
        {"tol", "17976", 0, 1, "100.000", "49.999", "TxtMonto1"},
        {"tol", "17976", 0, 1, "160.000", "-10.000", "TxtMonto2"},
        {"tol", "17976", 0, 1, "-10.000", "160.000", "TxtMonto1"},
        {"tol", "abc", 0, -1, "150.000", "", "Text7"},
        {"tol", "0", 0, -1, "150.000", "", "Text7"},
        {"tol", "-17976", 0, -1, "150.000", "", "Text7"},
        {"tol", "17976.0", 0, -1, "150.000", "", "Text7"},
        {"tol", "2147483648", 0, -1, "150.000", "", "Text7"},
        {"tol", "2147483647", 0, -1, "150.000", "", ""},
        {"base", "43", 1, -1, "", "", ""},
        {"base", "abc", 1, -1, "", "", "Text7"},
        {"base", "43", -1, -1, "", "", "Option1"},
        {"base", "43", 5, -1, "", "", "Option1"},  // the printed window has five options
        {"quenal", "43", 3, -1, "", "", ""},
        {"quenal", "43", 4, -1, "", "", "Option1"},
        {"electronica", "1501", 4, 3, "75.000", "75.000", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.ventana) + " '" + c.folio + "' " + std::to_string(c.forma1) + "/" +
                     std::to_string(c.forma2) + " '" + c.monto1 + "' '" + c.monto2 + "'");
        const Ventana* v = nullptr;
        for (const Ventana& w : ventanas())
            if (std::string(w.nombre) == c.ventana)
                v = &w;
        // A window name mistyped in the table stops the test here instead of dereferencing a null
        // pointer below.
        ASSERT_TRUE(v);
        // The result is empty when the book is accepted; otherwise it carries the control to focus
        // and the message.
        const auto falla = ValidaMontosLibro(libro(c.folio, c.forma1, c.forma2, c.monto1, c.monto2), v->perfil());
        if (!*c.foco) {
            // The streamed message is evaluated only when the expectation fails, which is when
            // there is a result to read.
            EXPECT_FALSE(falla) << falla->mensaje.text.toStdString();
            continue;
        }
        ASSERT_TRUE(falla);
        EXPECT_EQ(falla->foco, c.foco) << falla->mensaje.text.toStdString();
        // The wording is left open here; a refusal only has to say something.
        EXPECT_FALSE(falla->mensaje.text.isEmpty());
    }
}

}  // namespace recibo_flujo_puro
