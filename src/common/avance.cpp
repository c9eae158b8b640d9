/*
 * Turns a row count into progress units and moves a 0 to 100 bar through two callbacks a window
 * may leave unset.
 */
#include "common/avance.h"

#include <algorithm>

namespace kalmeo::common {

qint64 PasoAvance(qint64 n, int k, RedondeoPaso redondeo)
{
    if (n <= 0 || k <= 0)
        return 0;
    const qint64 cociente = n / k;
    if (redondeo == RedondeoPaso::Entero)
        return cociente;
    // Doubling the remainder compares with one half without fractions: 250/100 is a tie and stays
    // at the even 2, while 350/100 goes up to 4.
    const qint64 doble_resto = 2 * (n % k);
    if (doble_resto > k || (doble_resto == k && cociente % 2 != 0))
        return cociente + 1;
    return cociente;
}

int UnidadesAvance(qint64 n, int k, RedondeoPaso redondeo)
{
    // A counter that starts again at 0 each time it reaches the step adds one unit each time.
    const qint64 paso = PasoAvance(n, k, redondeo);
    if (paso <= 0)
        return 0;
    // With n = 350 and k = 100 rounded to even, the step is 4 and the result 87. The cap keeps the
    // value within int.
    return static_cast<int>(std::min<qint64>(n / paso, 1 << 30));
}

void Avance::suma(int unidades) const
{
    if (!valor || !fija || unidades <= 0)
        return;
    const int actual = valor();
    if (actual >= 100)
        return;
    // Added in 64 bits so a large `unidades` cannot overflow before the cut at 100.
    fija(static_cast<int>(std::min<qint64>(qint64(actual) + unidades, 100)));
}

void Avance::etapa(int nuevo) const
{
    if (fija)
        fija(std::clamp(nuevo, 0, 100));
}

}  // namespace kalmeo::common
