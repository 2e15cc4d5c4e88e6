#include "plan/entry_screen.hpp"

namespace kavolt {

void enterChannelPlan(Console&, ChannelTable&) {}  // interim

}  // namespace kavolt
