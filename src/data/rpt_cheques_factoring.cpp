#include "data/rpt_cheques_factoring.h"

#include <stdexcept>

namespace kalmeo::data {

qint64 ArmaRptChequesFactoring(const QDate&, const QDate&, bool, platform::Connection&)
{
    throw std::logic_error("sin construir");
}

}  // namespace kalmeo::data
