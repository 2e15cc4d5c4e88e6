#include "plan/frequency_conversion.hpp"

namespace kavolt {

void convertChannelPlan(ChannelTable&) {}  // interim: the conversion chain comes next

}  // namespace kavolt
